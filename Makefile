# make run   - build and start the program against the built-in simulated box
# make test  - build and run every test through CTest
# make package - build the Debian package (build/vrx2dadaduvad_<version>_<arch>.deb)
# BUILD=dir selects another build directory (default: build)
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test run bench fuzz clean package

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

package: build
	cd $(BUILD) && cpack -G DEB

run: build
	$(BUILD)/vrx2dadaduvad --simulate

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true

clean:
	rm -rf $(BUILD)
