#!/usr/bin/env python3
"""The three import fixtures imported by the program, every figure of the
DATAZ it writes and every line it prints held to figures worked out here on
their own: the CSV read by Python's csv module, dates by explicit formats,
returns in exact fractions, each figure and mean rounded by Python's own
formatting.

Usage: import_fixtures_oracle.py QUORVANT_BINARY
"""
import csv
import io
import subprocess
import sys
import tempfile
from datetime import datetime
from fractions import Fraction
from pathlib import Path

FIXTURES = Path(__file__).resolve().parent / "fixtures" / "import"


def five_characters(value):
    """A return as DATAZ holds it: two decimals if they fit 5 characters,
    else one, else none; a rounded zero without its sign."""
    for decimals in (2, 1, 0):
        text = f"{float(value):.{decimals}f}"
        if text.startswith("-") and set(text[1:]) <= set("0."):
            text = text[1:]
        if len(text) <= 5:
            return text
    raise ValueError(f"{value} does not fit")


def rows_of(name, delimiter):
    text = (FIXTURES / name).read_bytes().decode("utf-8-sig")
    return list(csv.reader(io.StringIO(text, newline=""), delimiter=delimiter))


def expected_run(name, header, rows, date_format, number, label_name, per, prices, names):
    """The DATAZ text, the summary and the warnings an import must give."""
    rows = sorted(rows, key=lambda r: datetime.strptime(r[0], date_format))
    needed = 10 * per + (1 if prices else 0)
    rows = rows[-needed:]
    first_label = rows[needed - 1 - 9 * per][0]
    last_label = rows[-1][0]
    dataz = [f"{len(names)}|IMPORTED FROM {name}, {first_label} TO {last_label}|"]
    summary = [f'labels from column 1 "{label_name}"']
    warnings = []
    rounded = 0
    for column, series_name in enumerate(names, start=1):
        cells = [number(r[column]) for r in rows]
        figures = []
        for p in range(10):
            if prices:
                start, end = cells[p * per], cells[(p + 1) * per]
                value = (end / start - 1) * 100
            else:
                growth = Fraction(1)
                for cell in cells[p * per:(p + 1) * per]:
                    growth *= 1 + cell / 100
                value = (growth - 1) * 100
            figures.append(five_characters(value))
        rounded += sum(1 for f in figures if "." not in f or len(f.split(".")[1]) < 2)
        dataz.append(f"{series_name:<5}|" + "|".join(figures) + "|0|")
        mean = sum(Fraction(f) for f in figures) / 10
        summary.append(f'{series_name:<5}  mean {float(mean):7.2f}  from column {column + 1} "{header[column]}"')
        if not prices and all(c > 0 for c in cells) and mean > 50:
            warnings.append(f'quorvant: warning: column "{header[column]}" looks like prices '
                            f"(all positive, mean {float(mean):.2f}): add --prices if it is")
    closing = f"Wrote DATAZ: {len(names)} series, periods {first_label} to {last_label}"
    if rounded:
        closing += f", {rounded} figure{'s' if rounded > 1 else ''} rounded to fewer than two decimals"
    return "\r\n".join(dataz) + "\r\n", "\n".join(summary + warnings + [closing]) + "\n", warnings


def plain(cell):
    return Fraction(cell.replace(",", ""))


def german(cell):
    return Fraction(cell.replace("%", "").strip().replace(",", "."))


CASES = [
    ("us_broker_monthly.csv", ",", "%m/%d/%Y", plain, 12, True,
     ["--prices", "--per", "12", "--market", "MSCI World", "--bills", "Cash 3M"], ["S&P", "BONDS", "TBL"]),
    ("german_yearly.csv", ";", "%Y", german, 1, False,
     ["--market", "MSCI Welt", "--bills", "Tagesgeld"], ["S&P", "ANLEI", "TBL", "GOLD"]),
    ("prices_as_returns.csv", ",", "%Y-%m-%d", plain, 1, False, ["--returns-anyway"], ["S&P", "TBL", "MSCI"]),
]


def main():
    binary = sys.argv[1]
    failures = 0
    for name, delimiter, date_format, number, per, prices, options, names in CASES:
        header, *rows = rows_of(name, delimiter)
        dataz, summary, warnings = expected_run(name, header, rows, date_format, number, header[0], per, prices,
                                                names)
        with tempfile.TemporaryDirectory() as folder:
            run = subprocess.run([binary, "--import", str(FIXTURES / name)] + options, cwd=folder,
                                 capture_output=True, text=True)
            written = (Path(folder) / "DATAZ").read_bytes().decode() if run.returncode == 0 else ""
        before = failures
        for what, got, want in [("status", run.returncode, 0), ("DATAZ", written, dataz),
                                ("standard output", run.stdout, summary),
                                ("standard error", run.stderr, "".join(w + "\n" for w in warnings))]:
            if got != want:
                failures += 1
                print(f"{name}: {what} differs:\n  got  {got!r}\n  want {want!r}")
        print(f"{name}: {'checked' if failures == before else 'FAILED'}")
    failures += refused_prices(binary)
    return 1 if failures else 0


def refused_prices(binary):
    """Prices imported without --prices or --returns-anyway: refused, with
    the first column that looks like prices and its mean, nothing written."""
    name = "prices_as_returns.csv"
    header, *rows = rows_of(name, ",")
    rows = sorted(rows, key=lambda r: datetime.strptime(r[0], "%Y-%m-%d"))[-10:]
    mean = sum(Fraction(five_characters(Fraction(r[1]))) for r in rows) / 10
    want = (f'quorvant: {FIXTURES / name}: column "{header[1]}" (all positive, mean {float(mean):.2f}): the figures '
            "look like prices, not returns: add --prices, or --returns-anyway to import them as they are\n")
    with tempfile.TemporaryDirectory() as folder:
        run = subprocess.run([binary, "--import", str(FIXTURES / name)], cwd=folder, capture_output=True, text=True)
        left = sorted(p.name for p in Path(folder).iterdir())
    got = (run.returncode, run.stdout, run.stderr, left)
    if got != (4, "", want, []):
        print(f"{name} without --returns-anyway: got {got!r}\n  want {(4, '', want, [])!r}")
        return 1
    print(f"{name} without --returns-anyway: refused")
    return 0


if __name__ == "__main__":
    sys.exit(main())
