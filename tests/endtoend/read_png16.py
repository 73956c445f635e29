#!/usr/bin/env python3
"""Decodes a 16-bit greyscale PNG with nothing but zlib and struct, checking
every chunk's CRC, and writes its samples as raw 16-bit little-endian values
(the .r16 layout: top row first) to stdout."""
import struct
import sys
import zlib


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def main(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("no PNG signature")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) != crc:
            sys.exit("bad CRC in " + kind.decode())
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (16, 0, 0):
        sys.exit("not a 16-bit grey PNG: depth %d, colour type %d" % (depth, colour))
    raw = zlib.decompress(idat)
    stride, bpp = width * 2, 2
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            up_left = previous[i - bpp] if i >= bpp else 0
            predicted = [0, left, up, (left + up) // 2, paeth(left, up, up_left)][kind]
            line[i] = (line[i] + predicted) & 0xFF
        rows.append(line)
        previous = line
    out = bytearray()
    for line in rows:
        for i in range(0, stride, 2):
            out += bytes((line[i + 1], line[i]))
    sys.stdout.buffer.write(bytes(out))


main(sys.argv[1])
