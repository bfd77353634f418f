# Thin wrappers over the CMake presets. `make run ARGS="--size 720x1280"` passes options on.
JOBS ?= $(shell nproc)
PRESET ?= dev

define build
	@scripts/install-packages.sh $(3)
	@test -f build/$(1)/build.ninja || cmake --preset $(1)
	cmake --build build/$(1) -j $(JOBS) --target $(2)
endef

.PHONY: run test check format bench screenshots art clean

run:
	$(call build,release,corvane,play)
	build/release/bin/corvane $(ARGS)

test:
	$(call build,$(PRESET),all,play develop)
	ctest --test-dir build/$(PRESET) -j $(JOBS) --timeout 900 --output-on-failure $(ARGS)

check:
	@scripts/install-packages.sh develop
	scripts/format.sh --dry-run -Werror
	scripts/check-includes.py

format:
	@scripts/install-packages.sh develop
	scripts/format.sh -i

bench:
	$(call build,release,corvane-bench corvane-bench-game,play develop)
	build/release/bin/corvane-bench $(ARGS)
	$(if $(DISPLAY)$(WAYLAND_DISPLAY),,xvfb-run -a -s "-screen 0 1280x1024x24") build/release/bin/corvane-bench-game

# `make screenshots LANGUAGE=ja` takes them in another language, into build/screenshots/ja. Only a LANGUAGE given
# here counts, not the variable of the environment.
screenshots:
	$(call build,release,corvane-drive,play)
	scripts/screenshots.sh build/release/bin/corvane-drive build/screenshots $(if $(filter command line,$(origin LANGUAGE)),$(LANGUAGE))

art:
	@scripts/install-packages.sh art
	/usr/bin/python3 art/build.py $(ARGS)

clean:
	rm -rf build
