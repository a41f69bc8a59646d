# The two commands of the README: `make run` and `make test`. Both install the Debian packages
# that are missing first; `make test` also the checkers its tests run (scripts/setup-checkers.sh).
# Both, and `make bench`, use the optimised build that ships (the `release` preset, the one the
# Debian package is made from); the sanitizer suite covers the checked build.
PRESET ?= release
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: run test test-release test-asan test-fuzz deps configure build bench fuzz fuzz-run \
	format format-check translations clean

deps:
	@bash scripts/setup-deps.sh

configure: deps
	cmake --preset $(PRESET)

# Everything of the optimised build: the program, its tests and the benchmarks.
build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

# Only the program and what it is made of; `make test` builds the rest.
run: configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target marovel
	./$(BUILD_DIR)/app/marovel

# Three stages, each run whatever became of the one before: the suite on the optimised build;
# the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer (without the
# end-to-end and browser tests, which drive the optimised program); a short run of each
# fuzzer. Each stage's result is reported at the end, and `make test` fails if any failed.
TEST_STAGES := release asan fuzz
test: deps
	@failed=0; report=""; \
	for stage in $(TEST_STAGES); do \
	    start=$$(date +%s); \
	    if $(MAKE) --no-print-directory test-$$stage; then result=passed; \
	    else result=FAILED; failed=1; fi; \
	    report="$$report  $$stage: $$result ($$(( ($$(date +%s) - start + 30) / 60 )) min)\n"; \
	done; \
	printf '\nmake test, stage by stage:\n%b' "$$report"; \
	exit $$failed

test-release:
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)
	bash scripts/setup-checkers.sh
	ctest --preset $(PRESET) -j $(JOBS)

test-asan:
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS) -LE 'e2e|web'

test-fuzz:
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

# The C++ with clang-format; the web edition's JavaScript with Prettier (and, in the check,
# ESLint too), both installed by npm ci into web/node_modules when missing.
format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
	bash scripts/setup-js-checkers.sh
	bash scripts/check-js.sh --write

format-check:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
	bash scripts/setup-js-checkers.sh
	bash scripts/check-js.sh

clean:
	rm -rf build

.PHONY: web web-site

# The web edition: the site built into build/web (web/ and the generator as WebAssembly), then
# served on http://127.0.0.1:8080/ until interrupted. `make web-site` only builds it.
web: web-site
	python3 scripts/serve-web.py build/web 8080

web-site: deps
	bash scripts/build-web.sh build/web
