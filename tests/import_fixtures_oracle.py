#!/usr/bin/env python3
"""The import fixtures imported by the program, every figure of the DATAZ it
writes and every line it prints held to figures worked out here on their
own: the file decoded by Python's codecs (UTF-8, else Windows-1252), the CSV
read by Python's csv module, dates by datetime with explicit formats,
returns in exact fractions, each figure and mean rounded by Python's own
formatting, names made with unicodedata's decompositions. The fixtures the
import must refuse are held to the messages worked out the same way.

Usage: import_fixtures_oracle.py QUORVANT_BINARY
"""
import calendar
import codecs
import csv
import io
import subprocess
import sys
import tempfile
import unicodedata
from datetime import datetime
from fractions import Fraction
from pathlib import Path

FIXTURES = Path(__file__).resolve().parent / "fixtures" / "import"
PRICES_HINT = ("the figures look like prices, not returns: add --prices, or --returns-anyway to import them "
               "as they are")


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


def decoded(name):
    """The file's text, and whether it had to be read as Windows-1252."""
    raw = (FIXTURES / name).read_bytes()
    try:
        return codecs.decode(raw, "utf-8-sig"), False
    except UnicodeDecodeError:
        return codecs.decode(raw, "cp1252"), True


def name_of(header):
    """A header's name: accents off by Unicode's decomposition, then
    printable ASCII but "|", upper case, cut to 5."""
    base = "".join(c for c in unicodedata.normalize("NFD", header.strip()) if not unicodedata.combining(c))
    return "".join(c for c in base if " " <= c <= "~" and c != "|").upper().strip()[:5]


class Table:
    """The fixture's table: the header is the first line that the delimiter
    splits into two or more cells of text and whose next line starts with a
    date; the rows are those that start with a date; what lies above and
    below them is counted as lines."""

    def __init__(self, name, delimiter, date_format):
        text, self.windows_1252 = decoded(name)
        lines = text.splitlines()

        def cells(line):
            return next(csv.reader([line], delimiter=delimiter), [])

        def dated(line):
            try:
                datetime.strptime(cells(line)[0].strip(), date_format)
                return True
            except (ValueError, IndexError):
                return False

        first = next(i for i, line in enumerate(lines)
                     if len([c for c in cells(line) if c.strip()]) >= 2 and i + 1 < len(lines) and
                     dated(lines[i + 1]))
        last = max(i for i, line in enumerate(lines) if dated(line))
        last_text = max(i for i, line in enumerate(lines) if line.strip())
        self.above = first if any(line.strip() for line in lines[:first]) else 0
        self.below = last_text - last
        self.header, *self.rows = list(csv.reader(io.StringIO("\n".join(lines[first:last + 1])),
                                                  delimiter=delimiter))

    def preamble(self):
        """The summary's lines before the label column's."""
        lines = ["read as Windows-1252 (not UTF-8)"] if self.windows_1252 else []

        def count(n):
            return f"{n} line{'s' if n != 1 else ''}"

        if self.above and self.below:
            lines.append(f"skipped {count(self.above)} above the header and {self.below} below the data")
        elif self.above:
            lines.append(f"skipped {count(self.above)} above the header")
        elif self.below:
            lines.append(f"skipped {count(self.below)} below the data")
        return lines


def expected_run(name, table, date_format, number, per, prices, names):
    """The DATAZ text, the summary and the warnings an import must give."""
    header = table.header
    rows = sorted(table.rows, key=lambda r: datetime.strptime(r[0], date_format))
    needed = 10 * per + (1 if prices else 0)
    rows = rows[-needed:]
    first_label = rows[needed - 1 - 9 * per][0]
    last_label = rows[-1][0]
    dataz = [f"{len(names)}|IMPORTED FROM {name}, {first_label} TO {last_label}|"]
    summary = table.preamble() + [f'labels from column 1 "{header[0]}"']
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
        summary.append(f'{series_name:<5}  mean {float(mean):7.2f}  from column {column + 1} "{header[column].strip()}"')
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


# name, delimiter, date format, figures, rows per period, prices, options,
# names (None: each header's own, but the market's and the bills')
CASES = [
    ("us_broker_monthly.csv", ",", "%m/%d/%Y", plain, 12, True,
     ["--prices", "--per", "12", "--market", "MSCI World", "--bills", "Cash 3M"], ["S&P", "BONDS", "TBL"]),
    ("german_yearly.csv", ";", "%Y", german, 1, False,
     ["--market", "MSCI Welt", "--bills", "Tagesgeld"], ["S&P", "ANLEI", "TBL", "GOLD"]),
    ("prices_as_returns.csv", ",", "%Y-%m-%d", plain, 1, False, ["--returns-anyway"], ["S&P", "TBL", "MSCI"]),
    ("depot_windows_1252.csv", ";", "%d.%m.%Y", german, 1, False,
     ["--market", "MSCI Welt", "--bills", "Tagesgeld"], None),
    ("annees_utf8.csv", ",", "%Y", plain, 1, False, [], None),
]


def names_of(header, options):
    """Each series column's name: S&P and TBL for the columns the options
    name, the header's own for the rest."""
    chosen = {options[i + 1]: ("S&P" if options[i] == "--market" else "TBL")
              for i in range(len(options) - 1) if options[i] in ("--market", "--bills")}
    return [chosen.get(h, name_of(h)) for h in header[1:]]


def imported(binary, name, options):
    """The run, the DATAZ it wrote, the rows of its DATAZ.names as Python's
    csv reads them, and the files the folder holds."""
    with tempfile.TemporaryDirectory() as folder:
        run = subprocess.run([binary, "--import", str(FIXTURES / name)] + options, cwd=folder,
                             capture_output=True, text=True)
        written = (Path(folder) / "DATAZ").read_bytes().decode() if run.returncode == 0 else ""
        headers_file = Path(folder) / "DATAZ.names"
        headers = (list(csv.reader(io.StringIO(headers_file.read_bytes().decode("utf-8"), newline="")))
                   if headers_file.exists() else [])
        left = sorted(p.name for p in Path(folder).iterdir())
    return run, written, headers, left


def checked(what, pairs):
    """Prints each pair that differs; the number that do."""
    failures = 0
    for part, got, want in pairs:
        if got != want:
            failures += 1
            print(f"{what}: {part} differs:\n  got  {got!r}\n  want {want!r}")
    print(f"{what}: {'checked' if not failures else 'FAILED'}")
    return failures


def refused_prices():
    """Prices imported without --prices or --returns-anyway: refused, with
    the first column that looks like prices and its mean."""
    name = "prices_as_returns.csv"
    table = Table(name, ",", "%Y-%m-%d")
    rows = sorted(table.rows, key=lambda r: datetime.strptime(r[0], "%Y-%m-%d"))[-10:]
    mean = sum(Fraction(five_characters(Fraction(r[1]))) for r in rows) / 10
    return name, [], (f'{FIXTURES / name}: column "{table.header[1]}" (all positive, mean {float(mean):.2f}): '
                      f"{PRICES_HINT}")


def refused_slip():
    """One label among dates that is no date: its line, and why, worked out
    by the calendar."""
    name = "us_monthly_with_a_slip.csv"
    text, _ = decoded(name)
    lines = text.splitlines()
    labels = [next(csv.reader([line]))[0] for line in lines[1:]]
    good = 0
    first_bad = None
    for k, label in enumerate(labels):
        try:
            datetime.strptime(label, "%m/%d/%Y")
            good += 1
        except ValueError:
            first_bad = first_bad if first_bad is not None else k
    assert first_bad is not None and good >= 0.8 * len(labels)
    label = labels[first_bad]
    month, day, year = (int(p) for p in label.split("/"))
    days = calendar.monthrange(year, month)[1]
    assert day > days
    why = f"{calendar.month_name[month]} {year} has {days} days"
    return name, [], f'{FIXTURES / name}:{first_bad + 2}: "{label}" is not a date ({why})'


def refused_utf32():
    name = "returns_utf32.csv"
    raw = (FIXTURES / name).read_bytes()
    assert raw[:4] in (codecs.BOM_UTF32_LE, codecs.BOM_UTF32_BE) and codecs.decode(raw, "utf-32")
    return name, [], f"{FIXTURES / name}: the file is UTF-32: save it as CSV UTF-8"


def main():
    binary = sys.argv[1]
    failures = 0
    for name, delimiter, date_format, number, per, prices, options, names in CASES:
        table = Table(name, delimiter, date_format)
        names = names or names_of(table.header, options)
        dataz, summary, warnings = expected_run(name, table, date_format, number, per, prices, names)
        run, written, headers, _ = imported(binary, name, options)
        # Each series' name, five characters, beside its header as written.
        want_headers = [[f"{n:<5}", h.strip()] for n, h in zip(names, table.header[1:])]
        failures += checked(name, [("status", run.returncode, 0), ("DATAZ", written, dataz),
                                   ("DATAZ.names", headers, want_headers),
                                   ("standard output", run.stdout, summary),
                                   ("standard error", run.stderr, "".join(w + "\n" for w in warnings))])
    for name, options, message in [refused_prices(), refused_slip(), refused_utf32()]:
        run, _, _, left = imported(binary, name, options)
        failures += checked(f"{name} refused", [("status", run.returncode, 4), ("standard output", run.stdout, ""),
                                                ("standard error", run.stderr, f"quorvant: {message}\n"),
                                                ("files written", left, [])])
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
