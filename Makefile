# Two entry points for a fresh Debian machine: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
SECONDS_TO_RUN ?= 3

.PHONY: run test build deps bench clean

run: build
	./$(BUILD_DIR)/tools/velmora/velmora --boot --seconds 7 --press-play --background 2 --foreground 3
	./$(BUILD_DIR)/tools/velmora/velmora --seconds $(SECONDS_TO_RUN)
	./$(BUILD_DIR)/tools/velmora/velmora --simulate 24 --plays 3

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	for b in $(BUILD_DIR)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

deps:
	./scripts/install-deps.sh

clean:
	rm -rf $(BUILD_DIR)
