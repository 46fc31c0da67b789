#!/usr/bin/env python3
"""Compacts OpenCC text dictionaries (phrases first, then characters) into the table the reader
app converts with: one "key<TAB>value" line per entry, the first candidate only, sorted by UTF-16
code units as Java compares strings, UTF-8. Entries whose value differs in length from their key
are left out: the reader converts text in place, keeping every offset.
Usage: compact-variants.py OUTPUT DICTIONARY.txt...
"""
import sys


def utf16_length(text):
    return len(text.encode("utf-16-le")) // 2


def main(output, dictionaries):
    table = {}
    for name in dictionaries:
        with open(name, encoding="utf-8") as lines:
            for line in lines:
                key, _, values = line.rstrip("\n").partition("\t")
                value = values.split(" ")[0]
                if key and value and key not in table and utf16_length(key) == utf16_length(value):
                    table[key] = value
    with open(output, "w", encoding="utf-8", newline="\n") as out:
        for key in sorted(table, key=lambda k: k.encode("utf-16-be")):
            out.write(key + "\t" + table[key] + "\n")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
