# Quick start: `make play` builds and starts the game, `make test` builds and runs every test.
# Both install the Debian packages the project needs first (scripts/install-deps).

PRESET ?= default
BUILD_DIR = $(if $(filter default,$(PRESET)),build,build-$(PRESET))
JOBS ?= $(shell nproc)

FUZZ_SECONDS ?= 60
SOAK_GAMES ?= 1000

.PHONY: all deps configure build play test bench fuzz soak format clean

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

bench: build
	@for b in $(BUILD_DIR)/bench/*/bench_*; do [ -x "$$b" ] && "$$b"; done

# Each fuzz target for FUZZ_SECONDS (clang, address and undefined-behaviour sanitizers).
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target fuzzers
	FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run

# SOAK_GAMES whole games (default 1000) under the address and undefined-behaviour sanitizers.
soak: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS) --target soak
	ASAN_OPTIONS=detect_leaks=1 ./build-asan/tests/soak/soak --games $(SOAK_GAMES)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build build-debug build-asan build-tsan build-fuzz
