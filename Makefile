# make play: install what is missing, build, start the game.
# make test: install what is missing, build with sanitizers, run every test.
JOBS ?= $(shell nproc)
PLAY_DIR := build/release
TEST_DIR := build/test

.PHONY: play test deps build-play build-test bench clean

play: deps build-play
	./$(PLAY_DIR)/apps/durvant/durvant $(ARGS)

test: deps build-test
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS) --timeout 300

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

clean:
	rm -rf build
