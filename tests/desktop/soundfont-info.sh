# The installed soundfont is a part of the General MIDI set it was cut from: its information chunk
# holds the set's own entries (name, format version, sound engine and any other), except the
# software entry ISFT, which names the library that wrote it.
set -euo pipefail
cut=$1 whole=$2
python3 - "$cut" "$whole" <<'PYTHON'
import struct
import sys


def information(path):
    """The entries of a SoundFont's INFO list, by their ids."""
    data = open(path, "rb").read()
    if data[:4] != b"RIFF" or data[8:12] != b"sfbk":
        sys.exit(f"FAIL: {path} is no SoundFont")

    def chunks(start, end):
        """Each chunk from start to end: its id, and where its body starts and ends."""
        while start + 8 <= end:
            size = struct.unpack("<I", data[start + 4:start + 8])[0]
            yield data[start:start + 4], start + 8, start + 8 + size
            start += 8 + size + (size & 1)

    for kind, body, body_end in chunks(12, len(data)):
        if kind == b"LIST" and data[body:body + 4] == b"INFO":
            return {entry: data[begin:stop].rstrip(b"\0")
                    for entry, begin, stop in chunks(body + 4, body_end)}
    sys.exit(f"FAIL: {path} has no information chunk")


cut, whole = (information(path) for path in sys.argv[1:3])
software = cut.pop(b"ISFT", b"")
whole.pop(b"ISFT", None)
if not software.startswith(b"libInstPatch"):
    sys.exit(f"FAIL: the soundfont's ISFT says {software!r}, not the library that wrote it")
if cut != whole:
    sys.exit(f"FAIL: the soundfont's information {cut} is not the set's {whole}")
print(f"ok: the set's information {sorted(k.decode() for k in cut)}, written by {software.decode()}")
PYTHON
