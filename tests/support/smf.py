"""The bytes of a standard MIDI file, for the scripts that write the tests' tunes."""


def delta(ticks):
    """A variable-length quantity, as the file format writes delta times."""
    out = [ticks & 0x7F]
    ticks >>= 7
    while ticks:
        out.insert(0, 0x80 | (ticks & 0x7F))
        ticks >>= 7
    return bytes(out)


def header(fmt, tracks, division=480):
    return chunk(b"MThd", fmt.to_bytes(2, "big") + tracks.to_bytes(2, "big") +
                 division.to_bytes(2, "big"))


def chunk(kind, body):
    return kind + len(body).to_bytes(4, "big") + body
