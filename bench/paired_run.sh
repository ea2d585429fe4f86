#!/usr/bin/env bash
# The whole process of scripted runs on the shipped sample data, each beside
# starting /bin/true:
#   a STAT run;
#   a full run of an existing client whose files do not change;
#   a full run of a new client, which must write and flush its four files.
# Every run writes what it writes in use: alocdump and the report page.
#
# Wall time: one hyperfine invocation holds /bin/true and the three runs.
# Every command starts without a shell, through keys_from (its keys file as
# standard input, then exec), /bin/true included, so all pay the same start.
# Each figure is the median with the quartiles around it; the ratio is of
# medians, to /bin/true's. The processor time (user and system, the mean
# hyperfine reports) is printed beside it: on a machine busy with other work
# it shows the runs' own cost where the wall time also holds the wait for a
# processor.
# Instructions: callgrind over each run, the report page's part beside it.
#
# Usage: bench/paired_run.sh [PROGRAM [KEYS_FROM]]; RUNS sets the number of
# timed runs of each command (default 500).
set -euo pipefail
binary=$(realpath "${1:-build-bench/quorvant}")
keys_from=$(realpath "${2:-$(dirname "$binary")/bench/keys_from}")
runs=${RUNS:-500}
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

summary() {  # summary JSON LABEL...: each command's median and quartiles, and its ratio to the first
  python3 - "$@" <<'PY'
import json, statistics, sys
results = json.load(open(sys.argv[1]))["results"]
labels = sys.argv[2:]
def quartiles(times):
    q = statistics.quantiles(times, n=4)
    return q[0], statistics.median(times), q[2]
def cpu(r):
    return r["user"] + r["system"]
base = statistics.median(results[0]["times"])
for label, r in zip(labels, results):
    lo, mid, hi = quartiles(r["times"])
    ratio = "" if r is results[0] else f" {mid / base:5.2f} x"
    cpu_ratio = "" if r is results[0] else f" {cpu(r) / cpu(results[0]):5.2f} x"
    print(f"  {label:<34} {mid * 1e3:6.3f} ms ({lo * 1e3:.3f}-{hi * 1e3:.3f}){ratio:8}   "
          f"cpu {cpu(r) * 1e3:6.3f} ms{cpu_ratio}")
PY
}

echo "Wall time, $runs runs each: median (quartiles), x /bin/true; processor time:"
# Each command has a step before every timed run, so that all start from
# the same state: for the new client, its files removed; for the others a
# step that does nothing.
hyperfine -N --style none --warmup 20 --runs "$runs" --export-json paired.json \
  --prepare /bin/true --prepare /bin/true --prepare /bin/true --prepare "$new_client_files" \
  "$keys_from stat_keys /bin/true" "$keys_from stat_keys $binary" "$keys_from existing_keys $binary" \
  "$keys_from new_keys $binary" >/dev/null
summary paired.json "/bin/true" "STAT run" "existing client, files unchanged" "new client"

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
