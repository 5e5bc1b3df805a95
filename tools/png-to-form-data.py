#!/usr/bin/env python3
"""Prints a PNG file as the stored data of a picture property in a text form.

    png-to-form-data.py Picture resources/ErrorSign.png [indent]

prints "Picture.Data = {...}": the graphic class name TPNGImage as a length-prefixed byte string, the PNG file's
size as a 32-bit little-endian count, then the file itself, as a picture stores a PNG image. Paste the output into the form's text.
"""
import struct
import sys


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    prop, path = sys.argv[1], sys.argv[2]
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    name = b"TPNGImage"
    blob = bytes([len(name)]) + name + struct.pack("<I", len(data)) + data
    hexed = blob.hex().upper()
    indent = " " * int(sys.argv[3]) if len(sys.argv) > 3 else "      "
    print(f"{prop}.Data = {{")
    lines = [hexed[i:i + 64] for i in range(0, len(hexed), 64)]
    for i, line in enumerate(lines):
        print(indent + line + ("}" if i == len(lines) - 1 else ""))


if __name__ == "__main__":
    main()
