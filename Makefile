# Newcomer entry points: `make play` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: deps build play test bench clean

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja:
	cmake --preset default

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

play: build
	@bash scripts/play

test: build
	bash scripts/run-tests $(BUILD)

bench: build
	$(BUILD)/cw_bench

clean:
	rm -rf $(BUILD)
