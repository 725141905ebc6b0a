# Kelto desktop. `make test` is what CI runs.
SHELL := bash
.SHELLFLAGS := -euo pipefail -c
.DEFAULT_GOAL := build
export NEXT_TELEMETRY_DISABLED := 1

REPO := $(CURDIR)
DEPLOYMENT ?= deployments/production.json
TEST_DEPLOYMENT := deployments/sandbox.json
NATIVE_FLAGS := -G Ninja -Wno-dev

.PHONY: setup web site native build test check format native-test window-test web-test browser-test bench \
  install sandbox run dev tour fuzz

setup:
	scripts/setup

# One export of the interface per deployment, since the hosts it calls are compiled into it:
# build/web/<deployment name>/, remade when the sources or that deployment file change.
WEB_SOURCES := $(shell find web/src web/public web/messages web/next.config.ts web/package.json deployments/site -type f 2>/dev/null)
web_out = $(REPO)/build/web/$(basename $(notdir $(1)))
web_stamp = build/web/$(basename $(notdir $(1))).stamp

build/web/%.stamp: deployments/%.json $(WEB_SOURCES) | setup
	mkdir -p build
	flock build/.web-export.lock env KELTO_DEPLOYMENT=$(REPO)/$< sh -c \
	  'npm run --workspace web build && rm -rf build/web/$* && mkdir -p build/web && cp -r web/out build/web/$*'
	touch $@

web: $(call web_stamp,$(DEPLOYMENT))

# The same sources exported as the public web site (cookies, web push, no connectivity gate) into
# build/site/<deployment name>/. Both exports pass through web/out, so they are made one at a time.
site_stamp = build/site/$(basename $(notdir $(1))).stamp

build/site/%.stamp: deployments/%.json $(WEB_SOURCES) | setup
	mkdir -p build
	flock build/.web-export.lock env KELTO_DEPLOYMENT=$(REPO)/$< KELTO_BUILD_FOR=web sh -c \
	  'npm run --workspace web build && rm -rf build/site/$* && mkdir -p build/site && cp -r web/out build/site/$*'
	touch $@

site: $(call site_stamp,$(DEPLOYMENT))

# $(call native,dir,build-type,deployment,extra-flags): configures and builds one native tree,
# embedding the interface exported for the same deployment.
define native
	cmake -S desktop -B $(1) $(NATIVE_FLAGS) -DCMAKE_BUILD_TYPE=$(2) -DKELTO_DEPLOYMENT=$(REPO)/$(3) \
	  -DKELTO_WEB_OUT=$(call web_out,$(3)) $(4) >/dev/null
	cmake --build $(1)
endef

build: $(call web_stamp,$(DEPLOYMENT))
	$(call native,build/release,Release,$(DEPLOYMENT),-DKELTO_BUILD_TESTS=OFF)
	cp build/release/kelto build/kelto

native: $(call web_stamp,$(TEST_DEPLOYMENT))
	$(call native,build/test,RelWithDebInfo,$(TEST_DEPLOYMENT),)
	$(call native,build/sanitize,Debug,$(TEST_DEPLOYMENT),-DKELTO_SANITIZE=ON)

check: setup
	npx biome check .
	npm run --workspaces --if-present typecheck
	git ls-files 'desktop/*.cpp' 'desktop/*.hpp' | xargs clang-format --dry-run --Werror

format: setup
	npx biome check --write .
	git ls-files 'desktop/*.cpp' 'desktop/*.hpp' | xargs clang-format -i

native-test: native
	ctest --test-dir build/test --output-on-failure -j8
	ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir build/sanitize --output-on-failure -j8
	$(call native,build/tsan,RelWithDebInfo,$(TEST_DEPLOYMENT),-DKELTO_TSAN=ON)
	TSAN_OPTIONS="halt_on_error=1 ignore_noninstrumented_modules=1 suppressions=$(REPO)/desktop/tests/tsan-suppressions.txt" \
	  ctest --test-dir build/tsan --output-on-failure -j8 -R 'UsbScannerRaces|FingerprintRaces|CameraRaces'

web-test: setup
	npm run --workspaces --if-present test

# The web site in Debian's Chromium, headless, against the sandbox serving it on loopback.
browser-test: $(call site_stamp,$(TEST_DEPLOYMENT))
	npm run --workspace e2e test:browser

window-test: native
	xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- npm run --workspace e2e test:window

test: setup check native-test web-test browser-test window-test tour

bench: $(call web_stamp,$(TEST_DEPLOYMENT))
	$(call native,build/bench,Release,$(TEST_DEPLOYMENT),)
	scripts/bench build/bench

install: build
	cmake --install build/release

# The local stand-in for the platform's servers, on https://*.kelto.localhost:8443.
sandbox: setup
	npm run --workspace sandbox start

# The release program built for the sandbox, against the sandbox with its demo school; its window
# keeps its data in build/run/, apart from an installed Kelto's.
run: $(call web_stamp,$(TEST_DEPLOYMENT))
	$(call native,build/run,Release,$(TEST_DEPLOYMENT),-DKELTO_BUILD_TESTS=OFF)
	scripts/run build/run/kelto

# The window on the interface's development server (`next dev`), against the sandbox.
dev: $(call web_stamp,$(TEST_DEPLOYMENT))
	$(call native,build/test,RelWithDebInfo,$(TEST_DEPLOYMENT),)
	scripts/run --dev build/test/kelto-test

# Every page of the export in every locale, light and dark, at the window's smallest size, signed in
# to the demo school (then a flat school and one without payments), as build/tour/<locale>/*.png;
# fails on a console error, policy violation, missing message, dead link or sideways scroll.
tour: $(call web_stamp,$(TEST_DEPLOYMENT))
	$(call native,build/test,RelWithDebInfo,$(TEST_DEPLOYMENT),)
	xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- node --import tsx e2e/window/tour.ts

# The native parsers of outside input under libFuzzer with AddressSanitizer and UBSan, in a clang
# tree of their own, for FUZZ_SECONDS in all. Not part of `make test`.
FUZZ_SECONDS ?= 600
fuzz:
	scripts/setup --fuzz
	CC=clang-14 CXX=clang++-14 cmake -S desktop -B build/fuzz $(NATIVE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKELTO_FUZZ=ON -DKELTO_DEPLOYMENT=$(REPO)/$(TEST_DEPLOYMENT) >/dev/null
	cmake --build build/fuzz --target kelto_fuzzers -j3
	FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz build/fuzz
