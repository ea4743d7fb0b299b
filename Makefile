# Quick start: `make play` builds and starts the game, `make test` builds and runs every test.
# Both install the Debian packages the project needs first (scripts/install-deps).

PRESET ?= default
BUILD_DIR = $(if $(filter default,$(PRESET)),build,build-$(PRESET))
JOBS ?= $(shell nproc)

WEB_PORT ?= 8080

.PHONY: all deps configure build play test test-web web serve-web bench format clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

play: build
	./$(BUILD_DIR)/puzzle $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)
	@# The browser tests (default preset), where Emscripten and Chromium are installed.
	@if [ "$(PRESET)" = default ] && command -v emcc >/dev/null 2>&1 && command -v chromium >/dev/null 2>&1; then \
	  $(MAKE) --no-print-directory test-web; \
	else \
	  echo "Browser tests skipped: no emcc or chromium (scripts/install-deps installs them as root)"; \
	fi

# build-web/web: the page, puzzle.js, puzzle.wasm and the assets package. The assets come from
# the host build's tools, so their target is built there first.
web: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target assets -j $(JOBS)
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS)

serve-web: web
	@python3 apps/web/serve.py build-web/web $(WEB_PORT)

# Headless Chromium against the served build; compares with the desktop executable's menu.
test-web: web
	@cmake --build --preset default --target puzzle -j $(JOBS)
	@node tests/web/run.mjs

bench: build
	@for b in $(BUILD_DIR)/bench/*/bench_*; do [ -x "$$b" ] && "$$b"; done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build build-debug build-asan build-web
