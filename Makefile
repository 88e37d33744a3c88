# A thin front over the CMake presets. PRESET=release (default) or asan.
PRESET ?= release
BUILD := build/$(PRESET)
FRAMES ?= 600

.PHONY: deps configure build test play bench fuzz clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

# CTEST_ARGS selects tests, e.g. CTEST_ARGS="-R Player"
test: build
	@ctest --preset $(PRESET) $(CTEST_ARGS)

# Only the player: the tests and benchmarks are not needed to play.
play: configure
	@cmake --build --preset $(PRESET) --target airturn
	@$(BUILD)/app/airturn

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

clean:
	@rm -rf build

# make fuzz [FUZZ_TIME=seconds]: builds the libFuzzer targets with clang and runs each that long
# (60 s by default), keeping what they find under build/fuzz/corpus.
FUZZERS := $(basename $(notdir $(wildcard fuzz/fuzz_*.cpp)))
fuzz:
	@cmake --preset fuzz >/dev/null && cmake --build --preset fuzz --target $(FUZZERS)
	@for f in $(FUZZERS); do n=$${f#fuzz_}; mkdir -p build/fuzz/corpus/$$n; echo "== $$f"; \
	  build/fuzz/fuzz/$$f -max_total_time=$(or $(FUZZ_TIME),60) -dict=fuzz/$$n.dict \
	    build/fuzz/corpus/$$n fuzz/corpus/$$n || exit 1; done

# make web: the browser build into build/web (index.html, airturn.js/.wasm/.data). Its libraries
# are built once by scripts/build-web-deps into WEB_DEPS_CACHE (empty: build/web-deps) and reused
# while their versions stay the same. make web-play serves it on WEB_HOST:WEB_PORT.
WEB_DEPS_CACHE ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/airturn-web-deps
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080
.PHONY: web web-play
web: deps
	@prefix=$$(scripts/build-web-deps "$(WEB_DEPS_CACHE)" | tail -1) && \
	  cmake --preset web -DAIRTURN_WEB_DEPS="$$prefix" >/dev/null && cmake --build --preset web

web-play: web
	@python3 scripts/serve-web build/web --host $(WEB_HOST) --port $(WEB_PORT)
