#!/usr/bin/env python3
"""Reads a Slowfire save file knowing nothing but its format, and prints the record inside as
one line of JSON, keys in the file's order. The format: a stream header (byte 00, then the
little-endian 32-bit integers 1, -1, 1 and 0), a string record (byte 06, the 32-bit integer 1,
the length of the text in bytes as a 7-bit varint of 1 to 5 bytes, low group first, high bit
set on every byte but the last, then the UTF-8 JSON text) and the end byte 0B. Exits 1 with
the fault on stderr when the file breaks the format."""
import json
import struct
import sys

STREAM_HEADER = b"\x00" + struct.pack("<iiii", 1, -1, 1, 0)
STRING_RECORD = b"\x06" + struct.pack("<i", 1)
END_OF_MESSAGE = b"\x0b"
MAX_LENGTH_BYTES = 5


class FormatError(Exception):
    pass


def read_varint(data, at):
    value = 0
    for group in range(MAX_LENGTH_BYTES):
        if at >= len(data):
            raise FormatError("the file ends inside the text length")
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << (7 * group)
        if not byte & 0x80:
            if value > 0x7FFFFFFF:
                raise FormatError("the text length does not fit a 32-bit integer")
            return value, at
    raise FormatError("the text length takes more than five bytes")


def unique_keys(pairs):
    record = {}
    for key, value in pairs:
        if key in record:
            raise FormatError(f"the key {key!r} is given twice")
        record[key] = value
    return record


def no_constant(name):
    raise FormatError(f"{name} is no JSON number")


def read_save(data):
    head = len(STREAM_HEADER)
    if data[:head] != STREAM_HEADER:
        raise FormatError("no stream header")
    if data[head:head + len(STRING_RECORD)] != STRING_RECORD:
        raise FormatError("no string record after the header")
    length, at = read_varint(data, head + len(STRING_RECORD))
    text = data[at:at + length]
    if len(text) != length:
        raise FormatError("the text length runs past the end of the file")
    if data[at + length:] != END_OF_MESSAGE:
        raise FormatError("the record does not end with the end byte alone")
    record = json.loads(text.decode("utf-8"), object_pairs_hook=unique_keys, parse_constant=no_constant)
    if not isinstance(record, dict):
        raise FormatError("the text holds no JSON object")
    return record


def main():
    if len(sys.argv) != 2:
        print("usage: read_save.py FILE", file=sys.stderr)
        return 2
    with open(sys.argv[1], "rb") as file:
        data = file.read()
    try:
        record = read_save(data)
    except (FormatError, UnicodeDecodeError, ValueError) as fault:
        print(f"{sys.argv[1]}: {fault}", file=sys.stderr)
        return 1
    json.dump(record, sys.stdout, ensure_ascii=False)
    print()
    return 0


if __name__ == "__main__":
    sys.exit(main())
