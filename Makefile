# Entry points. Each target installs what is missing, configures and builds.
JOBS ?= $(shell nproc)
CMAKE_GEN := -G Ninja
# Fuzzing: seconds per target in `make test` and in `make fuzz`; processes per target in `make fuzz`.
FUZZ_SMOKE_SECONDS ?= 20
FUZZ_SECONDS ?= 600
FUZZ_WORKERS ?= 1

.PHONY: all deps run test bench gallery fuzz fuzz-build clean

all: test

deps:
	@scripts/install-deps

# The game in a window (an X display is needed: under Xvfb, `xvfb-run -a make run`); options go in
# RUN_ARGS, for example `make run RUN_ARGS=--auto-login`.
run: deps
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS) --target game
	cd build/release && ./game $(RUN_ARGS)

test: deps
	cmake -S . -B build/debug $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build/debug -j $(JOBS)
	cd build/debug && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B build/asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DVELMONT_SANITIZE=ON
	cmake --build build/asan -j $(JOBS) --target data_tests engine_tests platform_tests
	cd build/asan && ctest --output-on-failure -j $(JOBS) -L 'sanitized|platform'
	$(MAKE) --no-print-directory fuzz-build
	fuzz/run build/fuzz $(FUZZ_SMOKE_SECONDS) smoke

bench: deps
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS) --target benchmarks
	cd build/release && for b in bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

# Every scene and template file rendered headless at half size into build/gallery/, with a contact sheet.
gallery: deps
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS) --target gallery
	cd build/release && ./gallery --out ../gallery

# libFuzzer targets of the table reader and the save file, built with clang (see fuzz/README.md).
fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMONT_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS)

fuzz: fuzz-build
	fuzz/run build/fuzz $(FUZZ_SECONDS) long $(FUZZ_WORKERS)

clean:
	rm -rf build
