# Set-up and everyday commands. Each target installs missing Debian packages first, so a fresh
# Debian 12 machine needs nothing else.

BUILD ?= build
JOBS  ?= $(shell nproc)
# The tests wait much of the time (their displays starting, child processes, disks, servers of their
# own, timers): two tests per processor keep the processors busy meanwhile (on two cores a pass takes
# a fifth less than with one per processor). A test that measures the window's thread runs alone all
# the same (RUN_SERIAL).
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))
CMAKE_FLAGS ?=

.PHONY: deps configure build test run bench sanitize fuzz fuzz-build fuzz-properties clean

deps:
	@scripts/install-deps $(BUILD)

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@scripts/ensure-locale
	@scripts/checkout-unchanged $(BUILD) record
	cd $(BUILD) && ctest -j $(TEST_JOBS) --output-on-failure
	cd $(BUILD) && LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 ctest -j $(TEST_JOBS) --output-on-failure
	@scripts/checkout-unchanged $(BUILD) check

run: build
	@exec $(BUILD)/src/app/qorvane3d

bench: deps
	@cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQOR_BUILD_TESTS=OFF -DQOR_BUILD_BENCH=ON >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS)
	@for b in $(BUILD)-bench/bench/*_bench; do echo "== $$b"; \
		case $$b in *viewport_bench|*viewport_widget_bench|*gpu_photo_bench|*gpu_view_bench|*window_start_bench|*window_waits_bench) scripts/run-with-display $$b;; *) $$b;; esac; done

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer, run under the C
# and the Russian locale, with the hostile-argument and random-use runs at full length (QOR_TEST_LONG);
# then the whole code built once more with clang as the fuzz build, so that both compilers keep
# building it. Not part of CI (it takes long); run it before resolving work on readers.
# intercept_tls_get_addr=0: the leak checker of Debian 12's GCC otherwise records the dynamic TLS of
# libraries loaded at run time (Qt's image format plugins) with a bogus range, and its tracer crashes
# reading it when the program exits ("Tracer caught signal 11", after the tests have passed).
SANITIZE_ENV = QOR_TEST_LONG=1 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0:suppressions=$(CURDIR)/scripts/asan.supp \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$(CURDIR)/scripts/ubsan.supp \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp

sanitize:
	@scripts/install-deps $(BUILD)-sanitize
	@scripts/ensure-locale
	@cmake -S . -B $(BUILD)-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQOR_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && $(SANITIZE_ENV) ctest -j $(JOBS) --output-on-failure
	cd $(BUILD)-sanitize && $(SANITIZE_ENV) LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 ctest -j $(JOBS) --output-on-failure
	@$(MAKE) --no-print-directory fuzz-build

# One libFuzzer program per reader of outside data, built with clang and run for FUZZ_SECONDS each
# (up to JOBS at once); findings land in $(BUILD)-fuzz/fuzz-findings/<name>/. Not part of CI.
FUZZ_SECONDS ?= 60

fuzz-build:
	@scripts/install-deps $(BUILD)-fuzz --fuzz
	@cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
		-DQOR_FUZZ=ON -DQOR_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS)

# The property tests at length, in the normal build (the fuzz build has no tests): the test programs
# that hold them, each property from a seed of this run's own, as many cases as fit in
# FUZZ_PROPERTY_SECONDS (at most FUZZ_CASES), each printed with its seed and cases, and a failure
# with the line that runs it again. A property's suite is named "...Properties".
PROPERTY_TESTS ?= qor_desktop_tests qor_cmd_tests qor_scene_tests qor_ui_tests
FUZZ_CASES ?= 100000
FUZZ_PROPERTY_SECONDS ?= 120
ifeq ($(origin FUZZ_SEED), undefined)
FUZZ_SEED := $(shell od -An -N4 -tu4 /dev/urandom | tr -d ' ')
endif

fuzz-properties: configure
	@cmake --build $(BUILD) -j $(JOBS) --target $(PROPERTY_TESTS)
	@echo "property tests: seed $(FUZZ_SEED), at most $(FUZZ_CASES) cases and $(FUZZ_PROPERTY_SECONDS) s each"
	@scripts/run-properties $(BUILD) $(FUZZ_SEED) $(FUZZ_CASES) $(FUZZ_PROPERTY_SECONDS) $(PROPERTY_TESTS)

fuzz: fuzz-build fuzz-properties
	cd $(BUILD)-fuzz && $(SANITIZE_ENV) ctest -j $(JOBS) --output-on-failure
	@$(SANITIZE_ENV) scripts/run-fuzzers $(BUILD)-fuzz $(FUZZ_SECONDS) $(JOBS)

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-sanitize $(BUILD)-fuzz
