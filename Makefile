# Two entry points for a fresh Debian machine: `make run` and `make test`.
# Both configure the build folder once and reuse it; the build re-runs CMake
# by itself when a CMake file changes.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
SECONDS_TO_RUN ?= 3
PREFIX ?= /usr/local

.PHONY: run test build deps bench install clean

run: build
	./$(BUILD_DIR)/tools/velmora/velmora --seconds $(SECONDS_TO_RUN)
	./$(BUILD_DIR)/tools/velmora/velmora --simulate 24 --plays 3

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

clean:
	rm -rf $(BUILD_DIR)
