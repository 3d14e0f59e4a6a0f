#!/usr/bin/env python3
"""Writes demo.srec: an S0 header, three S3 segments with gaps between them,
and an S7 terminator. The bytes are a fixed pseudo-random run, so the file
is the same every time it is made."""

import pathlib

# (address, length) of each segment; the gaps between them read as 255.
SEGMENTS = [(0x00010000, 2048), (0x00010900, 1536), (0x00011000, 1000)]
ENTRY = 0x00010000
LINE_BYTES = 32


def record(kind, address_bytes, address, data):
    body = [len(data) + address_bytes + 1]
    body += list(address.to_bytes(address_bytes, "big")) + list(data)
    checksum = ~sum(body) & 0xFF
    return kind + "".join(f"{b:02X}" for b in body + [checksum])


def data_bytes(count, seed):
    state = seed
    for _ in range(count):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        yield state >> 16 & 0xFF


def main():
    lines = [record("S0", 2, 0, b"tavrinload demo")]
    for number, (address, length) in enumerate(SEGMENTS):
        data = bytes(data_bytes(length, seed=number + 1))
        for offset in range(0, length, LINE_BYTES):
            lines.append(record("S3", 4, address + offset, data[offset:offset + LINE_BYTES]))
    lines.append(record("S7", 4, ENTRY, b""))
    out = pathlib.Path(__file__).with_name("demo.srec")
    out.write_text("\n".join(lines) + "\n", encoding="ascii")


if __name__ == "__main__":
    main()
