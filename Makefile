# make play: install what is missing, build, start the game.
# make test: install what is missing, build with sanitizers, run every test.
# make fuzz: build the fuzz targets with clang and run each for FUZZ_SECONDS (all at once).
JOBS ?= $(shell nproc)
PLAY_DIR := build/release
TEST_DIR := build/test
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 20
FUZZ_MAX_LEN ?= 65536

.PHONY: play test fuzz deps build-play build-test build-fuzz bench clean

play: deps build-play
	./$(PLAY_DIR)/apps/durvant/durvant $(ARGS)

test: deps build-test
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS) --timeout 300

fuzz: deps build-fuzz
	./fuzz/run $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_MAX_LEN)

bench: deps build-play
	for b in $(PLAY_DIR)/bench/*/bench_*; do $$b; done

deps:
	./scripts/install-deps

build-play:
	cmake -S . -B $(PLAY_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDURVANT_BUILD_TESTS=OFF
	cmake --build $(PLAY_DIR) -j $(JOBS)

build-test:
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDURVANT_SANITIZE=ON -DDURVANT_WERROR=ON -DDURVANT_BUILD_BENCH=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

build-fuzz:
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DDURVANT_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS)

clean:
	rm -rf build
