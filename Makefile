# Timber Isles: one-command set-up on a fresh Debian 12 machine.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
# A checkout is a developer build: the cheats panel (C key, three touches) is in. Release
# packaging configures with -DTIMBER_CHEATS=OFF.
CHEATS ?= ON
PREFIX ?= /usr/local
# What `make install` and `make package` install and package: a release build without cheats,
# with Debian's hardening and debugging flags, in a folder of its own (the symbols go to the
# -dbgsym package; the installed game is stripped).
RELEASE_DIR ?= $(BUILD_DIR)-release
# Name <address> of the package's maintainer (empty: $$DEBFULLNAME <$$DEBEMAIL>, else the
# project's default); the https address of the game's site, for the software centre.
MAINTAINER ?=
# Debian's compiler and linker flags for packages, with all of its hardening.
BUILDFLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags
WEBSITE ?=
# How long `make fuzz` runs each fuzz target, in seconds.
FUZZ_SECONDS ?= 60
# How many games `make kill-test` kills.
KILLS ?= 200
# make balance: the games it plays per ad policy, and where it leaves them with their charts.
BALANCE_ARGS ?= --seeds 8 --seconds 7200
BALANCE_ADS ?= watch skip none
# ...and the kinds of player it plays as besides the efficient one (with ads watched), each into
# persona-<name>/.
BALANCE_PERSONAS ?= casual no-exchange idle no-upgrades decliner watcher
BALANCE_DIR ?= $(BUILD_DIR)/balance
# make balance-tune: the targets it tunes for, and the mistuned world it starts from (the shipped one
# with a building's price multiplied).
TUNE_TARGETS ?= tools/tune-example.txt
TUNE_MISTUNE ?= Bridge-3 3
TUNE_ARGS ?= --seed 1
TUNE_DIR ?= $(BUILD_DIR)/balance-tune
# matplotlib is Debian's package and lives in Debian's own Python, whatever python3 the PATH finds.
CHART_PYTHON ?= /usr/bin/python3
# ON makes every warning in our code an error, as CI builds.
WERROR ?= OFF
# Debian 12's: another version may lay the same code out differently.
CLANG_FORMAT ?= clang-format-14

.PHONY: all help deps deps-sanitize configure build run test test-sanitize fuzz kill-test bench balance balance-tune \
	release install package package-check screenshots clean format format-check web web-serve web-test

all: build

help:
	@echo "make            build the game, the tests and the benchmarks (into $(BUILD_DIR)/)"
	@echo "make run        build and start the game in a window"
	@echo "make test       build and run every test through CTest"
	@echo "make test-sanitize  the same under AddressSanitizer and UndefinedBehaviorSanitizer (clang)"
	@echo "make fuzz       build the fuzz targets and run each for FUZZ_SECONDS (now $(FUZZ_SECONDS))"
	@echo "make kill-test  kill KILLS (now $(KILLS)) headless games at random moments; every save must load"
	@echo "make bench      build and run the benchmarks"
	@echo "make balance    play the world under each ad policy, draw the charts (into $(BALANCE_DIR)/)"
	@echo "make balance-tune  tune a mistuned world for $(TUNE_TARGETS) (into $(TUNE_DIR)/)"
	@echo "make install    install a release build under PREFIX (now $(PREFIX)); DESTDIR is honoured"
	@echo "make package    build a release .deb in $(RELEASE_DIR)/ (and its -dbgsym package)"
	@echo "make package-check  build it and check it with lintian and appstreamcli"
	@echo "make screenshots  take the metainfo's screenshots into $(RELEASE_DIR)/screenshots/"
	@echo "make deps       install the Debian packages the build needs"
	@echo "make format     format the sources with clang-format, as .clang-format says"
	@echo "make format-check  list the sources that make format would change (fails if there are any)"
	@echo "make web        build the browser version into build-web/ (scripts/web/setup.sh first)"
	@echo "make web-serve  build it and serve the page locally; make web-test runs its tests"
	@echo "make clean      remove $(BUILD_DIR)/ and $(RELEASE_DIR)/"
	@echo "Variables: BUILD_DIR, BUILD_TYPE ($(BUILD_TYPE)), CHEATS ($(CHEATS)), JOBS, PREFIX, MAINTAINER, WEBSITE, BALANCE_ARGS,"
	@echo "           BALANCE_ADS, BALANCE_DIR, WERROR ($(WERROR): ON fails the build on a warning),"
	@echo "           CLANG_FORMAT ($(CLANG_FORMAT))."
	@echo "Other builds (Debug, Release, sanitizers): cmake --list-presets"

deps:
	@bash scripts/install-deps.sh

deps-sanitize:
	@bash scripts/install-deps.sh --sanitize

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DTIMBER_CHEATS=$(CHEATS) \
		-DTIMBER_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/timber-isles play

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The sanitize preset, in build-sanitize/: any undefined behaviour or leak fails its test; the only
# leaks let through are the system's GL and D-Bus libraries' (tests/lsan.supp).
test-sanitize: deps-sanitize
	@cmake --preset sanitize -DTIMBER_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS, side by side, from the fuzz preset in build-fuzz/; what they
# find is kept in build-fuzz/artifacts/.
fuzz: deps-sanitize
	@cmake --preset fuzz -DTIMBER_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer bash fuzz/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS)

# KILLS headless games killed at random moments; the progress file must load after each.
kill-test: build
	@KILL_TEST_KEEP=$(abspath $(BUILD_DIR))/kill-test-failures bash scripts/kill-test.sh $(BUILD_DIR)/timber-isles $(KILLS)

bench: build
	@for b in $(BUILD_DIR)/bench/*; do [ -x "$$b" ] && "$$b"; done

balance: build
	@bash scripts/install-deps.sh --balance
	@for ads in $(BALANCE_ADS); do \
		./$(BUILD_DIR)/timber-isles balance $(BALANCE_ARGS) --ads $$ads --out $(BALANCE_DIR)/$$ads || exit 1; \
		$(CHART_PYTHON) tools/balance_charts.py $(BALANCE_DIR)/$$ads || exit 1; \
	done
	@for persona in $(BALANCE_PERSONAS); do \
		./$(BUILD_DIR)/timber-isles balance $(BALANCE_ARGS) --persona $$persona --out $(BALANCE_DIR)/persona-$$persona || exit 1; \
		$(CHART_PYTHON) tools/balance_charts.py $(BALANCE_DIR)/persona-$$persona || exit 1; \
	done
	@$(CHART_PYTHON) tools/balance_charts.py --index $(BALANCE_DIR)

balance-tune: build
	@python3 tools/mistune_world.py content $(TUNE_DIR)/mistuned $(TUNE_MISTUNE)
	@./$(BUILD_DIR)/timber-isles balance tune --targets $(TUNE_TARGETS) --content-dir $(TUNE_DIR)/mistuned \
		$(TUNE_ARGS) --out $(TUNE_DIR)
	@./$(BUILD_DIR)/timber-isles config check $(TUNE_DIR)/tuned/GameConfig.dat

release: deps
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DTIMBER_CHEATS=OFF \
		-DTIMBER_BUILD_TESTS=OFF -DTIMBER_BUILD_BENCHMARKS=OFF -DTIMBER_WERROR=$(WERROR) \
		-DCMAKE_CXX_FLAGS="$$($(BUILDFLAGS) --get CXXFLAGS) $$($(BUILDFLAGS) --get CPPFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$($(BUILDFLAGS) --get LDFLAGS)" \
		$(if $(MAINTAINER),-DTIMBER_PACKAGE_MAINTAINER='$(MAINTAINER)') \
		$(if $(WEBSITE),-DTIMBER_WEBSITE='$(WEBSITE)') >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS)

install: release
	cmake --install $(RELEASE_DIR) --prefix $(PREFIX) --strip

package: release
	cd $(RELEASE_DIR) && cpack

# The metainfo's screenshots, from the release game under Xvfb, for the game's site.
screenshots: release
	@bash scripts/make-screenshots.sh $(RELEASE_DIR)/timber-isles $(RELEASE_DIR)/screenshots

# The package and its metainfo as Debian and the software centres judge them: lintian and
# appstreamcli must have nothing to say.
package-check: package
	@bash scripts/install-deps.sh --package-checks
	@bash scripts/check-package.sh $(RELEASE_DIR)

format:
	@bash scripts/install-deps.sh --format
	@git ls-files -z '*.cpp' '*.h' | xargs -0 $(CLANG_FORMAT) -i

format-check:
	@bash scripts/install-deps.sh --format
	@CLANG_FORMAT=$(CLANG_FORMAT) JOBS=$(JOBS) bash scripts/format-check.sh

# The browser build (Emscripten) in build-web/: scripts/web/setup.sh installs what it needs.
web:
	@bash scripts/web/build.sh

web-serve: web
	@bash scripts/web/serve.sh

web-test: web
	ctest --test-dir build-web --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(RELEASE_DIR)
