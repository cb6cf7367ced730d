# The two commands: `make run` shows the keys of the bundled sample registry,
# `make test` runs the whole test suite in the normal and the sanitizer build.
JOBS ?= $(shell nproc)

.PHONY: run test deps build build-sanitize clean

deps:
	@scripts/install-dependencies.sh

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

build-sanitize: deps
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		build/default/app/mirabex $(ARGS); \
	else \
		build/default/cli/mirabex-cli report $(ARGS); \
	fi

# The Windows tests cross-build with as many jobs as the rest.
test: build build-sanitize
	CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS) ctest --preset default -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

clean:
	rm -rf build
