# Two commands on a fresh machine: `make run` and `make test`.
# Each installs the packages it needs and no others (scripts/install-deps.sh),
# configures and builds; the build lives in build/. `make run` builds the
# programs alone, the other targets the tests and benchmarks too.

BUILD     ?= build
JOBS      ?= $(shell nproc)
CMAKE_ARGS ?=
SAMPLE    ?= examples/tank.gt
FUZZ_SECONDS ?= 60

.PHONY: all deps-run deps-test deps-fuzz build build-all run test package test-sanitize bench \
        fuzz screenshot clean

all: build-all

deps-run deps-test deps-fuzz: deps-%:
	./scripts/install-deps.sh $*

build: deps-run
	cmake -S . -B $(BUILD) -DKVQ_TESTS=OFF -DKVQ_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

build-all: deps-test
	cmake -S . -B $(BUILD) -DKVQ_TESTS=ON -DKVQ_BENCH=ON $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/kvq $(SAMPLE)

test: build-all
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

# The Debian package, written here: kvq_VERSION_ARCH.deb.
package: build
	./scripts/install-deps.sh package
	cd $(BUILD) && cpack -G DEB -D CPACK_OUTPUT_FILE_PREFIX=$(CURDIR)

test-sanitize: deps-test
	cmake -S . -B build-sanitize -DKVQ_SANITIZE=ON -DKVQ_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
	  ctest --output-on-failure --no-tests=error -j $(JOBS)

bench: build-all
	./scripts/run-benchmarks.sh $(BUILD)

fuzz: deps-fuzz
	./scripts/run-fuzzers.sh $(FUZZ_SECONDS)

screenshot: build-all
	./scripts/screenshot.sh $(BUILD) docs/screenshot.png

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz
