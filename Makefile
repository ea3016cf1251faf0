# Two entry points for a fresh Debian machine: `make run` and `make test`.
# Both configure the build folder once and reuse it; the build re-runs CMake
# by itself when a CMake file changes.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
SECONDS_TO_RUN ?= 3
PREFIX ?= /usr/local

FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 10

.PHONY: run test build deps bench install clean fuzz

run: build
	./$(BUILD_DIR)/tools/velmora/velmora --seconds 7 --press-play --background 2 --foreground 3
	./$(BUILD_DIR)/tools/velmora/velmora --demo --seconds $(SECONDS_TO_RUN)
	for level in 1 3 5 6 7; do ./$(BUILD_DIR)/tools/velmora/velmora --simulate $$level --plays 20 --seed 1 || exit 1; done

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	for b in $(BUILD_DIR)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja

deps:
	./scripts/install-deps.sh

# Builds the fuzz targets with clang in a folder of their own and runs each
# for FUZZ_SECONDS (the unit tests are not part of it).
fuzz:
	./scripts/install-deps.sh --fuzz
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVELMORA_FUZZ=ON \
	  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer" \
	  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers
	./fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR)
