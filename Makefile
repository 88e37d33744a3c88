# A thin front over the CMake presets. PRESET=release (default) or asan.
PRESET ?= release
BUILD := build/$(PRESET)
FRAMES ?= 600

.PHONY: deps configure build test play bench clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

test: build
	@ctest --preset $(PRESET)

play: build
	@$(BUILD)/app/airturn

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

clean:
	@rm -rf build
