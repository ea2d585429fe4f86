#!/usr/bin/env python3
"""Writes the three import fixtures: files of the kinds advisers are given,
made up here from fixed seeds, not copied from anywhere.

- us_broker_monthly.csv: a US broker's download of monthly closing prices,
  newest first, dated 12/31/2022 back to 01/31/2011, the index's prices
  with thousands separators ("1,523.45", quoted), CR LF line ends.
- german_yearly.csv: a German yearly sheet as a spreadsheet saves it as
  "CSV UTF-8": byte-order mark, semicolons, decimal commas, "12,07 %",
  years 2013 to 2024 under "Jahr".
- prices_as_returns.csv: yearly prices, dated YYYY-MM-DD, to be imported
  without --prices by mistake.
"""
import calendar
import random
from pathlib import Path

HERE = Path(__file__).resolve().parent


def us_broker_monthly():
    rng = random.Random(2022)
    months = [(y, m) for y in range(2011, 2023) for m in range(1, 13)]
    index, bonds, cash = 1180.0, 100.0, 10.0
    rows = []
    for y, m in months:
        index *= 1 + rng.uniform(-0.06, 0.075)
        bonds *= 1 + rng.uniform(-0.02, 0.024)
        cash *= 1 + rng.uniform(0.0, 0.002)
        day = calendar.monthrange(y, m)[1]
        rows.append((f"{m:02d}/{day:02d}/{y}", f'"{index:,.2f}"', f"{bonds:.2f}", f"{cash:.4f}"))
    lines = ["Date,MSCI World,Bonds,Cash 3M"] + [",".join(r) for r in reversed(rows)]
    (HERE / "us_broker_monthly.csv").write_bytes(("\r\n".join(lines) + "\r\n").encode())


def german(value, percent):
    text = f"{value:.2f}".replace(".", ",")
    return text + " %" if percent else text


def german_yearly():
    rng = random.Random(2013)
    lines = ["Jahr;MSCI Welt;Anleihen;Tagesgeld;Gold"]
    for k, year in enumerate(range(2013, 2025)):
        lines.append(";".join([str(year), german(rng.uniform(-18, 27), True), german(rng.uniform(-12, 9), k % 2 == 0),
                               german(rng.uniform(0, 3.5), False), german(rng.uniform(-25, 30), True)]))
    (HERE / "german_yearly.csv").write_bytes(("\ufeff" + "\r\n".join(lines) + "\r\n").encode())


def prices_as_returns():
    rng = random.Random(1948)
    sp, tbl, world = 1426.19, 100.0, 1338.5
    lines = ["Date,S&P,TBL,MSCI World"]
    for year in range(2012, 2025):
        lines.append(f"{year}-12-31,{sp:.2f},{tbl:.2f},{world:.2f}")
        sp *= 1 + rng.uniform(-0.2, 0.3)
        tbl *= 1 + rng.uniform(0.0, 0.05)
        world *= 1 + rng.uniform(-0.2, 0.3)
    (HERE / "prices_as_returns.csv").write_bytes(("\n".join(lines) + "\n").encode())


if __name__ == "__main__":
    us_broker_monthly()
    german_yearly()
    prices_as_returns()
