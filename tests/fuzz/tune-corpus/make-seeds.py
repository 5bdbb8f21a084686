#!/usr/bin/env python3
"""Writes the tune-reading fuzz target's seeds beside the game's tune and the tune tests' tunes:
tiny files, each with one of the file format's corners that the file check passes and FluidSynth
must read the same way. Run from this folder: python3 make-seeds.py"""
import os
import sys

sys.dont_write_bytecode = True  # leaves no cache in the tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../support"))
from smf import chunk, delta, header  # noqa: E402


END = b"\x00\xff\x2f\x00"
NOTE = b"\x00\x90\x3c\x64" + delta(240) + b"\x80\x3c\x00"

SEEDS = {
    # Bytes after End of Track, inside the track's length, are never read.
    "after-end-of-track": header(0, 1) + chunk(b"MTrk", NOTE + END + b"\x00\x90\x3c"),
    # Chunks of other types, one of odd length, sit between the tracks.
    "foreign-chunks": header(1, 2) + chunk(b"MTrk", NOTE + END) + chunk(b"XFIH", b"abc") +
    chunk(b"MTrk", NOTE + END),
    "format-2": header(2, 2) + chunk(b"MTrk", NOTE + END) + chunk(b"MTrk", NOTE + END),
    # Delta times of four bytes, the most the format allows.
    "long-deltas": header(0, 1) + chunk(b"MTrk", NOTE + (delta(0x0FFFFFFF) + b"\x90\x3e\x64") * 3 +
                                        END),
    "system-exclusive": header(0, 1) + chunk(b"MTrk", b"\x00\xf0\x05\x7e\x7f\x09\x01\xf7" +
                                             b"\x00\xf0\x00" + NOTE + END),
    # Roland's mode set, then channel 11 made a drum channel ("use for rhythm part").
    "roland-data-sets": header(0, 1) + chunk(b"MTrk", b"\x00\xf0\x0a\x41\x7f\x42\x12\x40\x00\x7f" +
                                             b"\x00\x41\xf7\x00\xf0\x0a\x41\x7f\x42\x12\x40" +
                                             b"\x1a\x15\x01\x10\xf7\x00\x9a\x24\x64" + NOTE + END),
    "meta-events": header(0, 1) + chunk(b"MTrk", b"\x00\xff\x03\x04tune\x00\xff\x20\x01\x05" +
                                        b"\x00\xff\x51\x03\x07\xa1\x20" +
                                        b"\x00\xff\x58\x04\x04\x02\x18\x08" +
                                        b"\x00\xff\x7f\x00" + NOTE + END),
    "every-channel-message": header(0, 1) + chunk(b"MTrk", b"\x00\xb0\x00\x01\x00\xb0\x20\x02" +
                                                  b"\x00\xc0\x05\x00\xd0\x40\x00\xe0\x00\x40" +
                                                  b"\x00\xa0\x3c\x10" + NOTE + b"\x00\x99\x24\x64" +
                                                  END),
    "one-tick-a-beat": header(0, 1, 1) + chunk(b"MTrk", NOTE + END),
}

for name, data in SEEDS.items():
    with open(name + ".mid", "wb") as out:
        out.write(data)
