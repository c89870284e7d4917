# Two commands on a fresh machine: `make run` and `make test`.
# Both install what is missing, configure and build; the build lives in build/.

BUILD     ?= build
JOBS      ?= $(shell nproc)
CMAKE_ARGS ?=
SAMPLE    ?= examples/tank.gt
XVFB       = xvfb-run -a -s "-screen 0 1280x1024x24"
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build run test package test-sanitize bench fuzz screenshot clean

all: build

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/kvq $(SAMPLE)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The Debian package, written here: kvq_VERSION_ARCH.deb.
package: build
	cd $(BUILD) && cpack -G DEB -D CPACK_OUTPUT_FILE_PREFIX=$(CURDIR)

test-sanitize: deps
	cmake -S . -B build-sanitize -DKVQ_SANITIZE=ON -DKVQ_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
	  ctest --output-on-failure -j $(JOBS)

bench: build
	./scripts/run-benchmarks.sh $(BUILD)

fuzz: deps
	./scripts/run-fuzzers.sh $(FUZZ_SECONDS)

screenshot: build
	./scripts/screenshot.sh $(BUILD) docs/screenshot.png

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz
