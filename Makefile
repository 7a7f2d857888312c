# Newcomer entry points: `make play` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: deps deps-play build play play-online test bench package sanitize sanitize-unit tsan-ads clean web web-test serve-web

# Everything: what building and playing need, and what the tests and checks add.
deps:
	@bash scripts/install-deps

deps-play:
	@bash scripts/install-deps play

$(BUILD)/build.ninja:
	cmake --preset default

# A build folder first configured by `make play`, before the test libraries were there, is
# configured again so that it builds the tests too.
build: deps $(BUILD)/build.ninja
	@grep -q '^GTest_DIR:PATH=.*NOTFOUND' $(BUILD)/CMakeCache.txt && cmake --preset default || true
	cmake --build $(BUILD) -j $(JOBS)

# Only the game; only what playing it needs.
play: deps-play $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target cranework
	@bash scripts/play

# The game against the development server on loopback: real ads at every break point.
play-online: build
	@bash scripts/play-online $(BUILD)

test: build
	bash scripts/run-tests $(BUILD)

bench: build
	$(BUILD)/cw_bench

# A Debian package of the game for /usr: $(BUILD)/cranework_VERSION_ARCH.deb
package: build
	cd $(BUILD) && cpack -G DEB

# The whole suite under AddressSanitizer and UBSan, in a build folder of its own, with every GL
# call checked (a failing one aborts its test).
# Undefined behaviour stops the test that meets it instead of printing a line and passing.
SANITIZE = -fsanitize=address,undefined -fno-sanitize-recover=undefined
build-asan/build.ninja:
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCW_WERROR=ON -DCW_GL_CHECKS=ON \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE) -fno-omit-frame-pointer" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE)"

sanitize: deps build-asan/build.ninja
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=0 bash scripts/run-tests build-asan

# The in-process test binaries alone under the sanitizers, as shuffled shards (CI runs it).
sanitize-unit: deps build-asan/build.ninja
	cmake --build build-asan -j $(JOBS) --target cw_platform_tests cw_tests
	ASAN_OPTIONS=detect_leaks=0 python3 scripts/shuffled-shards --seed $(or $(CW_TEST_SEED),1) \
	  --shards $(JOBS) --logs build-asan/test-logs build-asan/cw_platform_tests build-asan/cw_tests

# The ad tests under ThreadSanitizer (build-tsan).
tsan-ads: deps
	bash scripts/tsan-ads $(JOBS)

# The browser build in build-web/ (index.html, .js, .wasm, .data). Its libraries are built once
# from Debian's source packages into build-web-deps/ by scripts/web-deps.
WEB_ENV = NODE_PATH=/usr/share/nodejs
web:
	bash scripts/web-deps $(JOBS)
	$(WEB_ENV) emcmake cmake -S . -B build-web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release
	$(WEB_ENV) cmake --build build-web-cmake -j $(JOBS)

# The browser build played in headless Chromium, touches only; screenshots in build-web/test-screens/.
# The ads part plays against the desktop build's development server; the phone's run sets its
# frame times beside the desktop's cw_bench.
web-test: web $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target devserver cw_bench
	BUILD=$(BUILD) bash scripts/web-test

# Serves the browser build to phones on the same network, compressed: open
# http://<this machine>:$(WEB_PORT)/ (install and offline play need https:// or localhost).
WEB_PORT ?= 8080
serve-web: web
	python3 scripts/serve-web --port $(WEB_PORT) --bind 0.0.0.0 build-web

clean:
	rm -rf $(BUILD)

# libFuzzer targets (clang) for the outside inputs of analytics, the promotion feed and ads, each
# run for FUZZ_SECONDS; found crashes are left in build-fuzz/.
FUZZ_SECONDS ?= 30
FUZZ_CXX ?= clang++
FUZZ_FLAGS = -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc -I/usr/include/stb

.PHONY: fuzz-tracking-queue fuzz-promo-feed fuzz-vast fuzz-gltf fuzz-scene

build-fuzz/tracking_queue_fuzz: fuzz/tracking_queue_fuzz.cpp src/platform/services/tracking_queue.cpp src/platform/core/log.cpp src/platform/core/context.cpp
	@mkdir -p build-fuzz
	$(FUZZ_CXX) $(FUZZ_FLAGS) $^ -lsqlite3 -o $@

fuzz-tracking-queue: build-fuzz/tracking_queue_fuzz
	@mkdir -p build-fuzz/corpus-tracking-queue
	cd build-fuzz && ./tracking_queue_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 corpus-tracking-queue

build-fuzz/promo_feed_fuzz: fuzz/promo_feed_fuzz.cpp src/promo/promo_feed.cpp
	@mkdir -p build-fuzz
	$(FUZZ_CXX) $(FUZZ_FLAGS) $^ -lpugixml -o $@

fuzz-promo-feed: build-fuzz/promo_feed_fuzz
	@mkdir -p build-fuzz/corpus-promo-feed
	cd build-fuzz && ./promo_feed_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=65536 \
	  -dict=../fuzz/promo_feed.dict corpus-promo-feed ../fuzz/seeds/promo-feed

# The ad server's VAST documents; the SDK caps them at 256 KB, the inputs stay well inside.
build-fuzz/vast_fuzz: fuzz/vast_fuzz.cpp src/platform/ads/vast_document.cpp
	@mkdir -p build-fuzz
	$(FUZZ_CXX) $(FUZZ_FLAGS) $^ -lpugixml -o $@

fuzz-vast: build-fuzz/vast_fuzz
	@mkdir -p build-fuzz/corpus-vast
	cd build-fuzz && ./vast_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=5 \
	  corpus-vast ../fuzz/seeds/vast

# The model loader: any bytes as a .glb or .gltf file (the target writes each input to a file of
# its own). Seeds: a model of the game's and a small text glTF.
build-fuzz/gltf_fuzz: fuzz/gltf_fuzz.cpp src/platform/model/gltf_loader.cpp src/platform/model/model.cpp
	@mkdir -p build-fuzz
	$(FUZZ_CXX) $(FUZZ_FLAGS) -DGLM_ENABLE_EXPERIMENTAL $^ -ltinygltf -o $@

fuzz-gltf: build-fuzz/gltf_fuzz
	@mkdir -p build-fuzz/corpus-gltf
	cd build-fuzz && ./gltf_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=5 \
	  corpus-gltf ../fuzz/seeds/gltf

# The scene and level reader, with the engine and the game's components: too many sources for
# one command, so a clang build folder of its own (build-fuzz-cmake, CW_FUZZ=ON). clang 14 cannot
# put -fsanitize=function's prologue beside the fuzzer's coverage in coroutines, so that one
# check is left out.
FUZZ_CMAKE_FLAGS = -g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function \
  -fno-sanitize-recover=undefined
build-fuzz-cmake/build.ninja:
	CC=clang CXX=$(FUZZ_CXX) cmake -S . -B build-fuzz-cmake -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCW_FUZZ=ON -DCMAKE_CXX_FLAGS="$(FUZZ_CMAKE_FLAGS)"

fuzz-scene: build-fuzz-cmake/build.ninja
	cmake --build build-fuzz-cmake -j $(JOBS) --target scene_fuzz
	@mkdir -p build-fuzz/corpus-scene
	cd build-fuzz && ../build-fuzz-cmake/scene_fuzz -max_total_time=$(FUZZ_SECONDS) \
	  -max_len=65536 -timeout=5 corpus-scene ../fuzz/seeds/scene
