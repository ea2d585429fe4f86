# Two entry points for a fresh machine: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run test bench clean packages-run packages-test

all: build

packages-run:
	tools/install-packages run

packages-test:
	tools/install-packages test

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# Runs the program in a scratch folder beside a copy of the sample return data.
run: packages-run build
	mkdir -p run
	cp -f data/DATAZ run/DATAZ
	cd run && ../$(BUILD)/quorvant

test: packages-test build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)

# Timings: the computation (Google Benchmark) and a whole scripted run (hyperfine).
bench:
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQUORVANT_BENCH=ON >/dev/null
	cmake --build build-bench -j $(JOBS)
	build-bench/bench/quorvant_bench
	bench/full_run.sh build-bench/quorvant

# A picture of the client report page for the documentation: the page of the
# sample run's figures, rendered headless.
.PHONY: report-screenshot
report-screenshot: packages-test build
	mkdir -p docs
	$(BUILD)/tests/report_sample_page tests/fixtures/sample_run.alocdump $(BUILD)/AB.html
	tools/browse-page screenshot $(BUILD)/AB.html docs/report.png 1100 3950
