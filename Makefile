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
