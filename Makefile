# The set-up commands of the README, and the steps behind them.
#   make run      install what is missing, build the program (release preset), start it
#   make test     install what is missing, build dev and asan, run every test of both
#   make package  install what is missing, build what the .deb holds (release preset), make it
#   make pictures draw the README's pictures anew into docs/images
# the performance table:
#   make bench    build the release preset, print every figure with its goal, ratio and command
# and the longer reliability runs:
#   make drive    100,000 random matches through the engine (release build)
#   make fuzz     each libFuzzer target for 60 s (clang; FUZZ_SECONDS to change)
#   make memcheck a GUI test under valgrind memcheck, failing on a definite leak
# and, as root with network access, the checks on a fresh Debian 12 root:
#   make deb-check   lintian on the .deb, which fails on any error or warning, and
#                    the .deb installed there, started under Xvfb
#   make fresh-test  a clean clone of HEAD there runs make test && make package

.PHONY: all setup run test package pictures deb-lint deb-check fresh-test build-release test-dev test-asan bench drive fuzz memcheck clean

all: build-release

setup:
	@./scripts/setup-debian.sh

build-release: setup
	cmake --preset release
	cmake --build --preset release

# Only the program: the first window comes as soon as it is built.
run: setup
	cmake --preset release
	cmake --build --preset release --target tembrel
	./build/release/bin/tembrel

test-dev: setup
	cmake --preset dev
	cmake --build --preset dev
	ctest --preset dev

test-asan: setup
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

test: test-dev test-asan

# Xvfb's rows need xvfb-run (Debian package xvfb); without it they say so.
bench: build-release
	./scripts/bench.sh build/release/bin

DRIVER_MATCHES ?= 100000
drive: setup
	cmake --preset release
	cmake --build --preset release --target tst_RandomMatches
	# A long run may take longer than Qt Test's five minutes for one test function.
	QTEST_FUNCTION_TIMEOUT=7200000 TEMBREL_DRIVER_MATCHES=$(DRIVER_MATCHES) \
		./build/release/bin/tst_RandomMatches randomMatches

FUZZ_SECONDS ?= 60
FUZZ_TARGETS = ScoreDart EntryPath
fuzz: setup
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang++ (Debian package clang)" >&2; exit 1; }
	cmake --preset fuzz
	cmake --build --preset fuzz
	for t in $(FUZZ_TARGETS); do \
		mkdir -p build/fuzz/corpus/$$t && \
		./build/fuzz/bin/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
			-print_final_stats=1 -artifact_prefix=build/fuzz/ \
			build/fuzz/corpus/$$t fuzz/seeds/$$t || exit 1; \
	done

MEMCHECK_TEST ?= tst_GameFaultPaths
memcheck: setup
	@command -v valgrind >/dev/null || { echo "make memcheck needs valgrind (Debian package valgrind)" >&2; exit 1; }
	cmake --preset dev
	cmake --build --preset dev --target $(MEMCHECK_TEST)
	QT_QPA_PLATFORM=offscreen valgrind --leak-check=full --errors-for-leak-kinds=definite \
		--error-exitcode=1 ./build/dev/bin/$(MEMCHECK_TEST)

# build/release/tembrel_<version>_<arch>.deb, its dependencies computed from
# the libraries the program links. Builds only what the package holds.
package: setup
	cmake --preset release
	cmake --build --preset release --target tembrel_package_files
	cd build/release && cpack

# The README's pictures, drawn by the program from its real screens at a
# fixed seed, into docs/images (committed).
pictures: setup
	cmake --preset release
	cmake --build --preset release --target pictures

# The scratch folders lie outside build/, so that `make clean` never walks
# into a root that a killed check left mounted.
VERSION := $(shell sed -n 's/^project.Tembrel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
DEB_FILE = build/release/tembrel_$(VERSION)_$(shell dpkg --print-architecture).deb
DEB_CHECK_DIR ?= /var/tmp/tembrel-deb-check
deb-lint: package
	@./scripts/setup-debian.sh --deb-check
	lintian --fail-on error,warning "$(DEB_FILE)"
deb-check: deb-lint
	./scripts/check-deb-install.sh "$(DEB_FILE)" "$(DEB_CHECK_DIR)"

# Needs nothing built here: the fresh root installs and builds for itself.
FRESH_TEST_DIR ?= /var/tmp/tembrel-fresh-test
fresh-test:
	./scripts/fresh-test.sh "$(FRESH_TEST_DIR)"

clean:
	rm -rf build
