#!/usr/bin/env python3
"""Fails when a source file includes a header of a folder that its own folder
may not use: the layer order of cmake/layers.txt, bottom first, where each
folder names the folders below it that it uses."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
allowed = {}
for line in (root / "cmake" / "layers.txt").read_text().splitlines():
    m = re.match(r"^([a-z]+):(.*)$", line)
    if m:
        allowed[m.group(1)] = set(m.group(2).split()) | {m.group(1)}

include = re.compile(r'^\s*#\s*include\s*"([^/"]+)/')
faults = []
for folder, may_use in allowed.items():
    for path in sorted((root / folder).glob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        for number, text in enumerate(path.read_text().splitlines(), 1):
            m = include.match(text)
            if m and m.group(1) not in may_use:
                faults.append(f"{path.relative_to(root)}:{number}: {folder}/ may not include {m.group(1)}/")
# A folder of sources that the layer list does not know would escape the check.
for entry in sorted(root.iterdir()):
    if entry.is_dir() and any(entry.glob("*.cpp")) and entry.name not in allowed \
            and entry.name not in ("tests", "fuzz", "bench"):
        faults.append(f"{entry.name}/ holds sources but has no place in cmake/layers.txt")
print("\n".join(faults) if faults else f"layers hold: {', '.join(allowed)}")
sys.exit(1 if faults else 0)
