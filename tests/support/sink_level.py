#!/usr/bin/env python3
"""The level of a tune in a recording of the silent sink, for the real-window tests that listen.

Usage: sink_level.py RECORDING [FROM SECONDS]

RECORDING is raw 16-bit little-endian stereo at 44100 frames a second, as parec writes it. Prints
how many seconds of sound it holds and the RMS level in dB of SECONDS of that sound from FROM
seconds after its first sound (0.5 and 3; "silent" where that stretch is all zeros, "short" where
the recording does not reach its end yet).

Sound is what the tune put on the sink: the silence before the first sound is not, nor is any run
of 64 or more frames (1.5 ms) of exact zeros on both channels after it, where a loaded machine
left the sink without the tune's next samples for a moment and the sink played nothing. A tune
played by the synthesizer sounds on through its notes' release and reverb, and its dithered
output is never exact zeros that long while it sounds; so the same tune measures the same to a
tenth of a dB whatever the machine's load.
"""

import array
import math
import re
import sys

RATE = 44100
FRAME = 4  # bytes: two channels of 16 bits
GAP_FRAMES = 64


def sound(data):
    """The recording's frames of sound, as bytes, with the silences described above cut out."""
    data = data[: len(data) // FRAME * FRAME]
    first = len(data.rstrip(b"\x00")) and len(data) - len(data.lstrip(b"\x00"))
    data = data[first // FRAME * FRAME :]
    pieces, at = [], 0
    for gap in re.finditer(rb"\x00{%d,}" % (GAP_FRAMES * FRAME), data):
        # Only whole frames are silent: round the run inward to the frames' bounds.
        start = -(-gap.start() // FRAME) * FRAME
        end = gap.end() // FRAME * FRAME
        if end - start >= GAP_FRAMES * FRAME:
            pieces.append(data[at:start])
            at = end
    pieces.append(data[at:])
    return b"".join(pieces)


def main(argv):
    if len(argv) not in (2, 4):
        sys.exit(__doc__)
    begin, length = (float(argv[2]), float(argv[3])) if len(argv) == 4 else (0.5, 3.0)
    with open(argv[1], "rb") as recording:
        frames = sound(recording.read())
    seconds = len(frames) / FRAME / RATE
    first, last = round(begin * RATE) * FRAME, round((begin + length) * RATE) * FRAME
    if len(frames) < last:
        level = "short"
    else:
        samples = array.array("h")
        samples.frombytes(frames[first:last])
        if sys.byteorder != "little":
            samples.byteswap()
        total = sum(s * s for s in samples)
        level = "%.1f" % (10 * math.log10(total / len(samples) / 32768**2)) if total else "silent"
    print("%.3f %s" % (seconds, level))


if __name__ == "__main__":
    main(sys.argv)
