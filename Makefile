# The set-up commands of the README, and the steps behind them.
#   make run      install what is missing, build the release preset, start the game
#   make test     install what is missing, build dev and asan, run every test of both
#   make package  install what is missing, build the release preset, make the .deb

.PHONY: all setup run test package build-release test-dev test-asan clean

all: build-release

setup:
	@./scripts/setup-debian.sh

build-release: setup
	cmake --preset release
	cmake --build --preset release

run: build-release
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

# build/release/tembrel_<version>_<arch>.deb, its dependencies computed from
# the libraries the program links.
package: build-release
	cd build/release && cpack

clean:
	rm -rf build
