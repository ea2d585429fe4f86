# Two entry points for a fresh machine: `make run` and `make test`; then
# `make install` and `make uninstall` (PREFIX, DESTDIR).
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
DESTDIR ?=
# The build tool cmake runs is a sub-make: keep its directory lines out of logs.
MAKEFLAGS += --no-print-directory

# Configure and build quietly: a line per step, the output in full on failure.
CONFIGURE = tools/quiet-step "configure $(BUILD)" cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all build build-program run test install uninstall bench clean packages-run packages-test

all: build

packages-run:
	@tools/install-packages run

packages-test:
	@tools/install-packages test

build:
	@$(CONFIGURE)
	@tools/quiet-step "build everything" cmake --build $(BUILD) -j $(JOBS)

# The program alone, without the tests.
build-program:
	@$(CONFIGURE)
	@tools/quiet-step "build quorvant" cmake --build $(BUILD) -j $(JOBS) --target quorvant

# Runs the program in a scratch folder; the sample return data is copied
# there only when the folder has none, so an edited run/DATAZ stays.
run: packages-run build-program
	@mkdir -p run
	@if [ -e run/DATAZ ] || [ -L run/DATAZ ]; then :; else \
	  cp -n data/DATAZ run/DATAZ && echo "== copied the sample data/DATAZ into run/"; fi
	@echo "== start quorvant in run/"
	@cd run && exec "$(abspath $(BUILD))/quorvant"

test: packages-test build
	@tools/run-tests $(BUILD) $(JOBS)

install: packages-run build-program
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

uninstall:
	DESTDIR="$(DESTDIR)" cmake -DPREFIX="$(PREFIX)" -P cmake/uninstall.cmake

clean:
	rm -rf $(BUILD)

# Timings: the computation and the report page (Google Benchmark), and whole
# scripted runs beside /bin/true (wall time by hyperfine, instructions by callgrind);
# the bytes an interactive run sends to a terminal (tmux).
bench:
	@tools/install-packages bench
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQUORVANT_BENCH=ON >/dev/null
	cmake --build build-bench -j $(JOBS)
	build-bench/bench/quorvant_bench
	bench/paired_run.sh build-bench/quorvant
	bench/replan_run.sh build-bench/quorvant
	bench/terminal_bytes.py build-bench/quorvant

# A picture of the client report page for the documentation: a scripted full
# run of the sample data (code AB, three investments, a money-market share of
# 40, two models) in a scratch folder, its page rendered headless.
.PHONY: report-screenshot
report-screenshot: packages-test build-program
	@rm -rf $(BUILD)/report-run && mkdir -p $(BUILD)/report-run docs
	@cp data/DATAZ $(BUILD)/report-run/DATAZ
	@cd $(BUILD)/report-run && printf 'AB\r3\rSMALLGOVT CORP n     40\r4.5\r \r\r12\r5\ry\r\r8\r5\rn ' | ../quorvant
	tools/browse-page screenshot $(BUILD)/report-run/AB.html docs/report.png 1100 3950
