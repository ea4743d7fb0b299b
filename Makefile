# Quick start: `make play` builds and starts the game, `make test` builds and runs every test.
# Both install the Debian packages the project needs first (scripts/install-deps).

PRESET ?= default
BUILD_DIR = $(if $(filter default,$(PRESET)),build,build-$(PRESET))
JOBS ?= $(shell nproc)

WEB_PORT ?= 8080
FUZZ_SECONDS ?= 60
SOAK_GAMES ?= 1000
SOAK_JOBS ?= $(shell n=$$(nproc); m=$$(awk '/^MemAvailable:/ {print int($$2 / 1572864)}' /proc/meminfo); \
  [ "$$m" -ge 1 ] || m=1; [ "$$m" -ge "$$n" ] || n=$$m; echo $$n)

.PHONY: all deps configure build play test test-web web serve-web bench fuzz soak format clean

all: build

deps:
	@scripts/install-deps

# A tree made before with another compiler (the asan preset builds with clang) fails its first
# configure, in which CMake drops the old cache; the second one starts afresh.
CONFIGURE = cmake --preset $(1) >/dev/null || cmake --preset $(1) >/dev/null

configure: deps
	@$(call CONFIGURE,$(PRESET))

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

# Each fuzz target for FUZZ_SECONDS (the asan tree: clang, address and undefined-behaviour
# sanitizers).
fuzz: deps
	@$(call CONFIGURE,asan)
	@cmake --build --preset asan -j $(JOBS) --target fuzzers
	FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run

# SOAK_GAMES whole games (default 1000) under the address and undefined-behaviour sanitizers,
# shared out over SOAK_JOBS processes: one a core, as many as the free memory holds at 1.5 GiB
# each (an instrumented player on the largest boards).
soak: deps
	@$(call CONFIGURE,asan)
	@cmake --build --preset asan -j $(JOBS) --target soak
	ASAN_OPTIONS=detect_leaks=1 ./build-asan/tests/soak/soak --games $(SOAK_GAMES) --jobs $(SOAK_JOBS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build build-debug build-asan build-tsan build-web
