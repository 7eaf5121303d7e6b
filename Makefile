# Kurvato: one-command set-up, build, tests and demo on Debian.
#   make demo    installs what is missing, builds, writes the demo installation
#                and opens the viewer on it (with no display: runs its batch jobs)
#   make check   installs what is missing, builds, checks the layering, runs
#                every test, then every fuzz target for a few seconds
#                (CHECK_FUZZ_SECONDS)
#   make fuzz    builds the fuzz targets with clang and runs each FUZZ_SECONDS
#   make install / make package / make package-check: see below
#   make format / make check-format / make tidy / make analyze: the house
#                style, see below
# Every configuration comes from CMakePresets.json (default, sanitize, fuzz);
# BUILD, ASAN_BUILD and FUZZ_BUILD move its folder.
# SKIP_DEPS=1 installs nothing (where apt is not available, or without
# root): the packages scripts/install-deps.sh names must be there already.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
CHECK_FUZZ_SECONDS ?= 5
SANITIZE_SOAK_SECONDS ?= 60
JOBS       ?= $(shell nproc)
# The compiler cache names files relative to the checkout, so a clone in
# another folder (CI's) reuses what this one compiled.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
# Read by scripts/install-deps.sh, which every target that installs calls.
SKIP_DEPS ?=
export SKIP_DEPS

PREFIX     ?= /usr/local

.PHONY: all deps build check check-sanitize fuzz demo bench clean install package package-check \
        format check-format tidy analyze

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake --preset default -B $(BUILD)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The short fuzz runs replay every seed and past crash, so a regression in a
# reader shows up here too; they run side by side, one per processor.
check: build
	@bash scripts/check-layers.sh
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	FUZZ_JOBS=$(JOBS) $(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(CHECK_FUZZ_SECONDS)

# The whole test suite once more under AddressSanitizer and
# UndefinedBehaviorSanitizer (benchmarks are not built there), with the random
# session on the main window running for a minute (SANITIZE_SOAK_SECONDS).
# This build takes the portable paths instead of the machine tricks
# (KURVATO_PORTABLE), so both are tested on every run.
check-sanitize: deps
	cmake --preset sanitize -B $(ASAN_BUILD)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen KURVATO_SOAK_SECONDS=$(SANITIZE_SOAK_SECONDS) \
	  ASAN_OPTIONS=detect_leaks=0:handle_abort=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS seconds (FUZZ_TARGETS and FUZZ_JOBS
# narrow and widen it); clang and its fuzzer runtime are installed first.
fuzz:
	@bash scripts/install-deps.sh --with-fuzz
	FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz.sh

demo: build
	@bash scripts/demo.sh $(BUILD)

bench: build
	@bash scripts/bench.sh $(BUILD)

# The program with its desktop entry, icon, AppStream data, manual page and
# README under $(PREFIX) (DESTDIR is honoured); builds only what is installed.
install: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target kurvato kurvato_docs
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

# The Debian package, written to $(BUILD)/package/.
package: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target kurvato kurvato_docs
	cd $(BUILD) && cpack

# Builds the package afresh, unpacks it into a clean tree and runs a batch job
# with the unpacked program; also runs lintian when it is installed.
package-check: deps $(BUILD)/build.ninja
	bash scripts/test-package.sh $(BUILD) $(if $(shell command -v lintian),--lintian)

# Rewrites every C++ file to .clang-format; check-format only reports.
format:
	@bash scripts/install-deps.sh --with-style
	@bash scripts/check-format.sh --fix

check-format:
	@bash scripts/install-deps.sh --with-style
	@bash scripts/check-format.sh

# clang-tidy with .clang-tidy over the sources of $(BUILD); fails on any finding.
tidy: build
	@bash scripts/install-deps.sh --with-style
	@TIDY_JOBS=$(JOBS) bash scripts/check-tidy.sh $(BUILD)

# clang's path-exploring analyzer over the program's own sources (src/);
# fails on any finding. Left out, as noise here:
#   optin.performance.Padding: a struct's layout follows its meaning; the
#     structs kept per row are packed by hand already;
#   security.FloatLoopCounter: the demo steps through values in floating
#     point on purpose;
#   cplusplus.NewDeleteLeaks: widgets and timers are owned by their Qt
#     parent, which the analyzer cannot see.
ANALYZER_CHECKS = -*,clang-analyzer-*,-clang-analyzer-optin.performance.Padding,$\
  -clang-analyzer-security.FloatLoopCounter,-clang-analyzer-cplusplus.NewDeleteLeaks
analyze: build
	@bash scripts/install-deps.sh --with-style
	@TIDY_JOBS=$(JOBS) TIDY_FOLDERS=src TIDY_CHECKS='$(ANALYZER_CHECKS)' bash scripts/check-tidy.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
