# make play: install what is missing, build, start the game.
# make test: install what is missing, build, run every test in a Debug build with sanitizers and
# again in a Release build.
# make fuzz: build the fuzz targets with clang and run each for FUZZ_SECONDS (all at once).
JOBS ?= $(shell nproc)
PLAY_DIR := build/release
TEST_DIR := build/test
RELEASE_TEST_DIR := build/test-release
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 20
FUZZ_MAX_LEN ?= 65536
CTEST := ctest --output-on-failure -j $(JOBS) --timeout 300

.PHONY: play test fuzz deps build-play build-test build-test-release build-fuzz bench clean

play: deps build-play
	./$(PLAY_DIR)/apps/durvant/durvant $(ARGS)

test: deps build-test build-test-release
	$(CTEST) --test-dir $(TEST_DIR)
	$(CTEST) --test-dir $(RELEASE_TEST_DIR)

fuzz: deps build-fuzz
	./fuzz/run $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_MAX_LEN)

bench: deps build-play
	set -e; for b in $$(find $(PLAY_DIR)/bench -type f -name 'bench_*' -perm -u+x | sort); do $$b; done

deps:
	./scripts/install-deps

build-play:
	cmake -S . -B $(PLAY_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDURVANT_BUILD_TESTS=OFF
	cmake --build $(PLAY_DIR) -j $(JOBS)

build-test:
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDURVANT_SANITIZE=ON -DDURVANT_WERROR=ON -DDURVANT_BUILD_BENCH=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

build-test-release:
	cmake -S . -B $(RELEASE_TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDURVANT_WERROR=ON -DDURVANT_BUILD_BENCH=ON
	cmake --build $(RELEASE_TEST_DIR) -j $(JOBS)

build-fuzz:
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DDURVANT_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS)

clean:
	rm -rf build
