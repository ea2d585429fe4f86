#!/usr/bin/env python3
"""Checks on the report page for the C++ tests, with Python's standard
library and Debian's python3-html5lib only.

  report_page_check.py html PAGE   parse PAGE with html5lib in strict mode;
                                   exit 0 if it parses without error and
                                   declares UTF-8, else print why, exit 1
  report_page_check.py png PNG     print the number of distinct colours of an
                                   8-bit RGB or RGBA PNG (exit 1 if unreadable)
"""
import struct
import sys
import zlib


def check_html(path):
    import html5lib  # python3-html5lib

    with open(path, "rb") as f:
        data = f.read()
    parser = html5lib.HTMLParser(strict=True)
    try:
        parser.parse(data)
    except html5lib.html5parser.ParseError as e:
        print("parse error: %s" % e)
        return 1
    encoding = parser.tokenizer.stream.charEncoding[0].name
    if encoding != "utf-8":
        print("encoding taken as %s" % encoding)
        return 1
    return 0


def png_pixels(path):
    """(width, height, channels, rows of bytes) of a non-interlaced 8-bit
    RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind = data[pos + 4 : pos + 8]
        body = data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError("only 8-bit RGB or RGBA without interlacing")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1 : start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def count_colours(path):
    width, _, channels, rows = png_pixels(path)
    colours = set()
    for row in rows:
        for x in range(width):
            colours.add(row[x * channels : x * channels + channels])
    print(len(colours))
    return 0


def main(argv):
    if len(argv) != 3 or argv[1] not in ("html", "png"):
        print(__doc__, file=sys.stderr)
        return 2
    try:
        return check_html(argv[2]) if argv[1] == "html" else count_colours(argv[2])
    except (OSError, ValueError, zlib.error) as e:
        print("cannot check %s: %s" % (argv[2], e))
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
