# Timber Isles: one-command set-up on a fresh Debian 12 machine.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
# A checkout is a developer build: the cheats panel (C key, three touches) is in. Release
# packaging configures with -DTIMBER_CHEATS=OFF.
CHEATS ?= ON

.PHONY: all deps configure build run test bench clean format web web-serve web-test

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DTIMBER_CHEATS=$(CHEATS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/timber-isles play

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/*; do [ -x "$$b" ] && "$$b"; done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

# The browser build (Emscripten) in build-web/: scripts/web/setup.sh installs what it needs.
web:
	@bash scripts/web/build.sh

web-serve: web
	@bash scripts/web/serve.sh

web-test: web
	ctest --test-dir build-web --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR)
