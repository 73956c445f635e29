#!/usr/bin/env python3
"""Writes the sample level shown in the screenshots: islands of hills in water,
bases of the four players and some neutral objects, not yet symmetrical.
Usage: sample-level.py OUT.DAT
       sample-level.py --hand-edit MIRRORED.DAT OUT.DAT

The second form edits a mirrored level as a designer might in the game's own
editor: a hill raised in one corner, two single cells nudged, one object moved
and one copy given to another player."""
import math
import random
import sys

SIZE = 192137
TABLE = 81987
SLOT = 55


def level():
    data = bytearray(SIZE)
    rng = random.Random(7)
    hills = [(rng.uniform(0, 128), rng.uniform(0, 128), rng.uniform(8, 22), rng.uniform(250, 900))
             for _ in range(14)]
    for r in range(128):
        for c in range(128):
            h = 0.0
            for (hr, hc, radius, top) in hills:
                # wrap-around distances: the map is a globe seen from its poles
                dr = min(abs(r - hr), 128 - abs(r - hr))
                dc = min(abs(c - hc), 128 - abs(c - hc))
                d = math.hypot(dr, dc)
                if d < radius:
                    h = max(h, top * (1 - (d / radius) ** 2))
            h = int(h - 60) if h > 60 else 0
            data[256 * r + 2 * c] = h & 0xFF
            data[256 * r + 2 * c + 1] = h >> 8
    slot = 0
    for owner in range(4):
        for _ in range(6):
            put(data, slot, 2, 1, owner, rng.randrange(256), rng.randrange(256), rng.randrange(8))
            slot += 1
    for _ in range(12):
        put(data, slot, 3, 1, 255, rng.randrange(256), rng.randrange(256), 0)
        slot += 1
    return data


def put(data, slot, kind, subtype, owner, x, y, facing):
    at = TABLE + SLOT * slot
    data[at] = subtype
    data[at + 1] = kind
    data[at + 2] = owner
    data[at + 4] = x
    data[at + 6] = y
    if kind == 2:
        data[at + 8] = facing


def hand_edit(data):
    for r in range(100, 120):  # a hill raised, and the water beside it left as it was
        for c in range(100, 120):
            at = 256 * r + 2 * c
            h = data[at] | data[at + 1] << 8
            h = h + 150 if h else 0
            data[at] = h & 0xFF
            data[at + 1] = h >> 8
    for r, c in ((30, 90), (75, 12)):  # two single cells nudged, easy to miss
        data[256 * r + 2 * c] = (data[256 * r + 2 * c] + 40) & 0xFF
    data[TABLE + SLOT * 3 + 4] = (data[TABLE + SLOT * 3 + 4] + 20) % 256  # a kept object moved
    # the last player-owned object of the table, a copy, goes to the next player
    last = max(s for s in range(2000) if data[TABLE + SLOT * s + 2] < 4 and data[TABLE + SLOT * s + 1])
    data[TABLE + SLOT * last + 2] = (data[TABLE + SLOT * last + 2] + 1) % 4
    return data


if __name__ == "__main__":
    args = sys.argv[1:]
    if args[:1] in (["-h"], ["--help"]):
        print(__doc__)
        sys.exit(0)
    # A name that looks like an option is no file to write.
    if (len(args) != 1 or args[0].startswith("-")) and not (len(args) == 3 and args[0] == "--hand-edit"):
        sys.stderr.write(__doc__ + "\n")
        sys.exit(2)
    if sys.argv[1] == "--hand-edit":
        with open(sys.argv[2], "rb") as source:
            edited = hand_edit(bytearray(source.read()))
        with open(sys.argv[3], "wb") as out:
            out.write(edited)
    else:
        with open(sys.argv[1], "wb") as out:
            out.write(level())
