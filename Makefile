# The two commands of the README: `make run` and `make test`. Both install what is missing first.
# Both, and `make bench`, use the optimised build that ships (the `release` preset, the one the
# Debian package is made from); the sanitizer suite covers the checked build.
PRESET ?= release
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: run test deps build bench fuzz fuzz-run format format-check translations clean

deps:
	@bash scripts/setup-deps.sh

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./$(BUILD_DIR)/app/marovel

# The suite on the optimised build, then the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer (the Xvfb end-to-end tests run in the optimised build only), then a
# short run of each fuzzer.
test: build
	bash scripts/setup-checkers.sh
	ctest --preset $(PRESET) -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS) -LE e2e
	$(MAKE) --no-print-directory fuzz-run FUZZ_SECONDS=10

# Each libFuzzer target for FUZZ_SECONDS, from its seed corpus in fuzz/corpus/.
FUZZ_SECONDS ?= 60
fuzz: deps
	$(MAKE) --no-print-directory fuzz-run

fuzz-run:
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	bash fuzz/run.sh build/fuzz $(FUZZ_SECONDS)

# The benchmarks on the build `make run` starts, then that program against bare Qt windows.
bench: build
	bash scripts/run-bench.sh $(BUILD_DIR)

# The catalogues in resources/translations gather the code's texts afresh; then the check
# lists any text that still lacks its English translation (fill it in with linguist).
translations: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) --target update_translations
	ctest --preset $(PRESET) -R '^translations_finished$$'

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build

.PHONY: web web-site

# The web edition: the site built into build/web (web/ and the generator as WebAssembly), then
# served on http://127.0.0.1:8080/ until interrupted. `make web-site` only builds it.
web: web-site
	python3 scripts/serve-web.py build/web 8080

web-site: deps
	bash scripts/build-web.sh build/web
