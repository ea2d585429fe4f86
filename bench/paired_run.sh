#!/usr/bin/env bash
# The whole process of scripted runs on the shipped sample data, each beside
# starting /bin/true:
#   a STAT run;
#   a full run of an existing client whose files do not change;
#   a full run of a new client, which must write and flush its four files.
# Every run writes what it writes in use: alocdump and the report page.
#
# Wall time: hyperfine invocations that each hold /bin/true and the three
# runs, a short series of runs of each, one invocation after another. Every
# command starts without a shell, through keys_from (its keys file as
# standard input, then exec), /bin/true included, so all pay the same start.
# A machine shared with other work drifts over seconds; within one short
# invocation the four commands meet nearly the same machine, so each
# invocation gives its own ratios to /bin/true, and the figures printed are
# the medians of those, with their quartiles. The times are the medians of
# the invocations' medians. The processor time (user and system, the mean
# hyperfine reports) is printed beside it, as a ratio of the sums.
# Then the same four taken strictly in turn (bench/alternate_runs), one run
# of each per round, each started straight from that program with its keys
# file as standard input: the closest pairing, and a check on the first.
# Instructions: callgrind over each run, the report page's part beside it.
#
# Usage: bench/paired_run.sh [PROGRAM [KEYS_FROM [ALTERNATE_RUNS]]]; ROUNDS
# sets the number of invocations (default 25), RUNS the timed runs of each
# command in each (default 40), TURNS the rounds taken in turn (default 1000).
set -euo pipefail
binary=$(realpath "${1:-build-bench/quorvant}")
keys_from=$(realpath "${2:-$(dirname "$binary")/bench/keys_from}")
alternate_runs=$(realpath "${3:-$(dirname "$binary")/bench/alternate_runs}")
rounds=${ROUNDS:-25}
runs=${RUNS:-40}
turns=${TURNS:-1000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$(dirname "$0")/../data/DATAZ" "$work/DATAZ"
cd "$work"
printf 'STAT3\rSMALLGOVT CORP n   ' >stat_keys
# Code AB, three investments, every screen, a money-market share of 40 and two models.
plan='3\rSMALLGOVT CORP n     40\r4.5\r \r\r12\r5\ry\r\r8\r5\rn '
printf "AB\r$plan" >new_keys
printf "AB\rP$plan" >existing_keys
"$binary" <new_keys >/dev/null  # the existing client's files, as that run leaves them
new_client_files="rm -f 'AB  1' 'AB  2' 'AB  3' 'AB  4'"

summary() {  # summary LABEL...: over the round-*.json files, each command's median time and its ratio to the first
  python3 - "$@" <<'PY'
import glob, json, statistics, sys
labels = sys.argv[1:]
rounds = [json.load(open(f))["results"] for f in sorted(glob.glob("round-*.json"))]
def quartiles(values):
    q = statistics.quantiles(values, n=4)
    return q[0], statistics.median(values), q[2]
def cpu(r):
    return r["user"] + r["system"]
for c, label in enumerate(labels):
    times = [statistics.median(r[c]["times"]) for r in rounds]
    line = f"  {label:<34} {statistics.median(times) * 1e3:6.3f} ms"
    if c > 0:
        ratios = [statistics.median(r[c]["times"]) / statistics.median(r[0]["times"]) for r in rounds]
        lo, mid, hi = quartiles(ratios)
        cpu_ratio = sum(cpu(r[c]) for r in rounds) / sum(cpu(r[0]) for r in rounds)
        line += f"   {mid:5.2f} x ({lo:.2f}-{hi:.2f})   cpu {cpu_ratio:5.2f} x"
    print(line)
PY
}

echo "Wall time, $rounds invocations of $runs runs each: median; x /bin/true, median (quartiles) of the invocations' ratios; processor time x /bin/true:"
# Each command has a step before every timed run, so that all start from
# the same state: for the new client, its files removed; for the others a
# step that does nothing.
for round in $(seq -w "$rounds"); do
  hyperfine -N --style none --warmup 5 --runs "$runs" --export-json "round-$round.json" \
    --prepare /bin/true --prepare /bin/true --prepare /bin/true --prepare "$new_client_files" \
    "$keys_from stat_keys /bin/true" "$keys_from stat_keys $binary" "$keys_from existing_keys $binary" \
    "$keys_from new_keys $binary" >/dev/null 2>&1
done
summary "/bin/true" "STAT run" "existing client, files unchanged" "new client"

echo "Wall time, $turns rounds of one run of each in turn: median (quartiles), x /bin/true:"
"$alternate_runs" "$turns" -l "/bin/true" stat_keys /bin/true -- -l "STAT run" stat_keys "$binary" -- \
  -l "existing client, files unchanged" existing_keys "$binary" -- \
  -l "new client" -r 'AB  1' -r 'AB  2' -r 'AB  3' -r 'AB  4' new_keys "$binary"

instructions() {  # instructions LABEL KEYS PROGRAM: the run's count and the report page's part of it
  valgrind --tool=callgrind --callgrind-out-file=callgrind.out "$3" <"$2" >/dev/null 2>callgrind.log
  python3 - "$1" <<'PY'
import re, subprocess, sys
log = open("callgrind.log").read()
total = int(re.search(r"Collected : (\d+)", log).group(1))
annotated = subprocess.run(["callgrind_annotate", "--inclusive=yes", "callgrind.out"],
                           capture_output=True, text=True).stdout
page = next((int(line.split()[0].replace(",", "")) for line in annotated.splitlines()
             if "build_report_page" in line), None)
part = "" if page is None else f"   report page {page:>10,} ({page / total:.0%})"
print(f"  {sys.argv[1]:<34} {total:>10,}{part}")
PY
}

echo "Instructions (callgrind):"
instructions "/bin/true" stat_keys /bin/true
instructions "STAT run" stat_keys "$binary"
instructions "existing client, files unchanged" existing_keys "$binary"
eval "$new_client_files"
instructions "new client" new_keys "$binary"
