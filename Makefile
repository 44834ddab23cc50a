# Two entry points for a fresh Debian machine: `make run` and `make test`.
# Each installs what is missing, configures and builds before it acts.

BUILD       ?= build
BENCH_BUILD ?= build-bench
ASAN_BUILD  ?= build-asan
JOBS        ?= $(shell nproc)
CMAKE_FLAGS ?=
ARGS        ?=

export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: all deps configure build run test bench sanitize sanitize-probe window-picture format clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/korvel-industrial-engineering $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Benchmarks always run from an optimised build of their own.
bench: deps
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKO_BENCH=ON >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bin/*_bench; do echo "== $$b"; \
	  KO_MODEL_DATA_JSON=$(BENCH_BUILD)/generated/model_data.json $$b; done

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	$(MAKE) test BUILD=$(ASAN_BUILD) CMAKE_FLAGS=-DKO_SANITIZE=ON

# The driver's runs over malformed and random request lines, under the
# sanitizers: the quick part of `make sanitize` that CI runs on every change.
sanitize-probe: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DKO_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target ko-probe
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -R '^ko_probe_'

# The README's picture of the window, made again from the program as built
# now: the walk-through under Xvfb cuts it from its answered question.
window-picture: build
	desktop/tests/app/xvfb_walkthrough.sh $(BUILD)/bin/korvel-industrial-engineering $(BUILD)/screenshots
	cp $(BUILD)/screenshots/walkthrough/window.png docs/korvel-window.png

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(BENCH_BUILD) $(ASAN_BUILD)
