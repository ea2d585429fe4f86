#!/usr/bin/env python3
"""Bytes a whole interactive run sends to a real terminal, against a floor.

Runs the program in a private tmux server (80 x 25, no configuration file),
records every byte it writes to the pane (tmux pipe-pane) and types the keys
of a full run of the sample data one at a time, as a user would, reading the
pane (characters, attributes, cursor) after each key has been drawn. The floor
is worked out from those pane images alone: for each change from one image to
the next, one byte per changed cell, the cheapest cursor move of the terminal
(tmux-256color) for each jump between runs of changed cells (or the cells of
the gap written again, one byte each, when that is cheaper), three bytes for an
erase when a line ends in blanks, and the move to where the cursor stands.

Also measured: the bytes of one typed character, of a Backspace at the end of
a field, and of a resize notice (SIGWINCH) that leaves the size as it was.

Usage: bench/terminal_bytes.py BINARY
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

COLUMNS, LINES = 80, 25

# The full run of the sample data: code AB (a new client), three investments,
# every screen, a money-market share of 40 and two models; a character typed
# and taken back with Backspace in the first name field.
BACKSPACE = "\x7f"
KEYS = "AB\r3\rX" + BACKSPACE + "SMALLGOVT CORP n     40\r4.5\r \r\r12\r5\ry\r\r8\r5\rn "


def digits(n):
    return len(str(n))


def move_cost(x0, y0, x1, y1):
    """The cheapest move of tmux-256color from (x0, y0) to (x1, y1), from 1;
    x0 None: the cursor's place is unknown."""
    if (x0, y0) == (x1, y1):
        return 0

    def vertical(a, b):
        if a == b:
            return 0
        n = abs(b - a)
        one = n if b > a else 2 * n  # \n, or \EM
        return min(one, 3 + digits(n), 3 + digits(b))  # \E[nB or \E[nA, \E[bd

    def horizontal(a, b):
        if a == b:
            return 0
        n = abs(b - a)
        one = 3 * n if b > a else n  # \E[C, or \b
        return min(one, 3 + digits(n), 3 + digits(b))  # \E[nC or \E[nD, \E[bG

    best = 4 + digits(y1) + digits(x1)  # \E[y;xH
    if x0 is not None:
        best = min(best, vertical(y0, y1) + horizontal(x0, x1), 1 + vertical(y0, y1) + horizontal(1, x1))
    return min(best, 3 + vertical(1, y1) + horizontal(1, x1))  # \E[H first


def line_floor(y, before, after, x, cy):
    """The floor for line y from the cursor at (x, cy); the cost and the
    cursor after."""
    changed = [c for c in range(COLUMNS) if before[c] != after[c]]
    if not changed:
        return 0, x, cy
    blank = (" ", "")
    tail = COLUMNS
    while tail > 0 and after[tail - 1] == blank:
        tail -= 1

    def write(cells, x, cy):
        cost = 0
        for c in cells:
            col = c + 1
            if not (cy == y and x == col):
                gap = col - x if cy == y and x is not None and x < col else None
                jump = move_cost(x, cy, col, y)
                cost += min(jump, gap) if gap is not None else jump
            cost += 1
            x, cy = col + 1, y
        return cost, x, cy

    whole = write(changed, x, cy)
    in_tail = [c for c in changed if c >= tail]
    if not in_tail:
        return whole
    cost, x2, y2 = write([c for c in changed if c < tail], x, cy)
    col = in_tail[0] + 1
    gap = col - x2 if y2 == y and x2 is not None and x2 < col else None
    jump = move_cost(x2, y2, col, y)
    erased = cost + (min(jump, gap) if gap is not None else jump) + 3
    return (erased, col, y) if erased < whole[0] else whole


def frame_floor(before, after):
    (cells0, (x, y)), (cells1, cursor) = before, after
    total = 0
    for line in range(LINES):
        cost, x, y = line_floor(line + 1, cells0[line], cells1[line], x, y)
        total += cost
    return total + move_cost(x, y, *cursor)


SGR = re.compile(r"\x1b\[([0-9;]*)m")


def parse_pane(text):
    """The cells of `tmux capture-pane -p -e` output: (character, attributes)."""
    lines = []
    for raw in text.split("\n")[:LINES]:
        cells, attrs, i = [], {}, 0
        while i < len(raw):
            m = SGR.match(raw, i)
            if m:
                params = [int(p) if p else 0 for p in m.group(1).split(";")] if m.group(1) else [0]
                j = 0
                while j < len(params):
                    p = params[j]
                    if p == 0:
                        attrs = {}
                    elif p in (38, 48) and j + 2 < len(params) and params[j + 1] == 5:
                        attrs["fg" if p == 38 else "bg"] = params[j + 2]
                        j += 2
                    elif 30 <= p <= 37 or 90 <= p <= 97:
                        attrs["fg"] = p
                    elif 40 <= p <= 47 or 100 <= p <= 107:
                        attrs["bg"] = p
                    elif p == 39:
                        attrs.pop("fg", None)
                    elif p == 49:
                        attrs.pop("bg", None)
                    elif p in (22, 23, 24, 25, 27):
                        attrs.pop({22: 1, 23: 3, 24: 4, 25: 5, 27: 7}[p], None)
                    else:
                        attrs[p] = True
                    j += 1
                i = m.end()
                continue
            cells.append((raw[i], repr(sorted(attrs.items(), key=str)) if attrs else ""))
            i += 1
        cells += [(" ", "")] * (COLUMNS - len(cells))
        lines.append(cells[:COLUMNS])
    while len(lines) < LINES:
        lines.append([(" ", "")] * COLUMNS)
    return lines


class Pane:
    def __init__(self, binary, work):
        self.server = f"quorvant-bytes-{os.getpid()}"
        self.work = work
        self.out = os.path.join(work, "sent")
        start = f"while [ ! -e {work}/go ]; do sleep 0.01; done; cd {work} && exec {binary}"
        self.tmux("-f", "/dev/null", "new-session", "-d", "-s", "main", "-x", str(COLUMNS), "-y", str(LINES),
                  "sh", "-c", start)
        self.tmux("set-option", "-g", "status", "off")
        self.tmux("set-option", "-g", "remain-on-exit", "on")
        self.tmux("pipe-pane", "-t", "main", "-o", f"cat > {self.out}")
        while not os.path.exists(self.out):
            time.sleep(0.01)
        open(os.path.join(work, "go"), "w").close()

    def tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.server, *args], check=True, capture_output=True, text=True).stdout

    def image(self):
        text = self.tmux("capture-pane", "-p", "-e", "-t", "main")
        x, y = self.tmux("display-message", "-p", "-t", "main", "#{cursor_x} #{cursor_y}").split()
        return parse_pane(text), (int(x) + 1, int(y) + 1)

    def sent(self):
        return os.path.getsize(self.out)

    def settled(self, previous, timeout=3.0, showing=None):
        """The pane image once it differs from `previous` (and shows the text
        `showing`) and has stopped changing, with the bytes the pane has had
        by then."""
        deadline = time.monotonic() + timeout

        def waiting(image):
            if showing is not None:
                return not any(showing in "".join(c for c, _ in line) for line in image[0])
            return image == previous

        image = self.image()
        while waiting(image) and time.monotonic() < deadline:
            time.sleep(0.01)
            image = self.image()
        while True:
            size = self.sent()
            time.sleep(0.03)
            again = self.image()
            if again == image and self.sent() == size:
                return image, size
            image = again

    def pid(self):
        return int(self.tmux("display-message", "-p", "-t", "main", "#{pane_pid}").strip())

    def ended(self):
        return self.tmux("display-message", "-p", "-t", "main", "#{pane_dead}").strip() == "1"

    def close(self):
        socket = self.tmux("display-message", "-p", "#{socket_path}").strip()
        subprocess.run(["tmux", "-L", self.server, "kill-server"], capture_output=True)
        if socket:
            try:
                os.remove(socket)
            except OSError:
                pass


def main():
    binary = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else "build/quorvant")
    work = tempfile.mkdtemp(prefix="quorvant-bytes-")
    pane = None
    try:
        shutil.copy(os.path.join(os.path.dirname(__file__), "..", "data", "DATAZ"), os.path.join(work, "DATAZ"))
        pane = Pane(binary, work)
        blank = ([[(" ", "")] * COLUMNS for _ in range(LINES)], (1, 1))
        # The sign-on line shows for 0.4 s before the first screen.
        sign_on, _ = pane.settled(blank, showing="Orvellan Financial Systems")
        image, sent = pane.settled(sign_on, showing="CLIENT FILE CODE")
        floor = frame_floor(blank, sign_on) + frame_floor(sign_on, image)
        per_key = {}
        for i, key in enumerate(KEYS):
            pane.tmux("send-keys", "-t", "main", "-l", key)
            after, now = pane.settled(image)
            floor += frame_floor(image, after)
            per_key.setdefault(key, []).append(now - sent)
            image, sent = after, now
            if i == 4:  # the first name field, before X and Backspace
                pid = pane.pid()
                os.kill(pid, signal.SIGWINCH)
                time.sleep(0.3)
                resize_bytes = pane.sent() - sent
                sent = pane.sent()
        deadline = time.monotonic() + 10
        while not pane.ended() and time.monotonic() < deadline:
            time.sleep(0.02)
        time.sleep(0.1)
        total = pane.sent()
        typed = per_key["X"][0]
        backspace = per_key[BACKSPACE][0]
        print(f"terminal bytes of an interactive full run (tmux 80 x 25): {total}")
        print(f"  floor from the cells that changed: {floor}; ratio {total / floor:.2f}")
        print(f"  a typed character: {typed} bytes; a Backspace at the end of a field: {backspace} bytes;"
              f" a resize notice at the same size: {resize_bytes} bytes")
    finally:
        if pane:
            pane.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
