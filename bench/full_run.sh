#!/usr/bin/env bash
# Whole-process timing of a scripted full run (keys piped to standard input)
# on the shipped sample data, with hyperfine.
set -euo pipefail
binary=${1:-build/quorvant}
binary=$(realpath "$binary")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$(dirname "$0")/../data/DATAZ" "$work/DATAZ"
# Code AB, three investments, every screen, a money-market share of 40 and two models.
printf 'AB\r3\rSMALLGOVT CORP n     40\r4.5\r \r\r12\r5\ry\r\r8\r5\rn ' >"$work/keys"
cd "$work"
# Each run starts as a new client: the client files of the run before are removed.
hyperfine --warmup 5 --runs 100 --prepare 'rm -f "AB  "[1-4]' "$binary < keys"
