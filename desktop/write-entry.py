#!/usr/bin/env python3
"""Writes the menu entry, or the book service's systemd user unit, naming a path as data.

  write-entry.py TEMPLATE COMMAND OUTPUT                  the desktop entry: @EXEC@ and @TRYEXEC@ in
                                                          TEMPLATE become COMMAND, quoted as the
                                                          Desktop Entry Specification reads it back
  write-entry.py --systemd-unit SERVICE PORT OUTPUT       the unit that runs SERVICE on PORT

Whatever the path holds (spaces, quotes, $( ), &, |), its reader gets the path back unchanged; a unit
is not written (exit 3) for a path with a quote or a backslash, which systemd refuses to run.
"""
import sys


def desktop_string(text):
    """A value of type string: the backslash and the whitespace escapes."""
    text = text.replace("\\", "\\\\")
    return "\\s" + text[1:] if text.startswith(" ") else text


def desktop_exec_argument(text):
    """One argument of Exec: quoted, with the quoting's escapes, then the string's, and %% for %."""
    quoted = "".join("\\" + c if c in '"`$\\' else c for c in text)
    return '"' + desktop_string(quoted).replace("%", "%%") + '"'


def systemd_executable(path):
    """The command of ExecStart: quoted, with %% for specifiers (systemd expands no variables in it)."""
    if any(c in path for c in "\"'\\"):
        sys.exit(3)  # systemd refuses such a program name; the desktop program starts the service itself
    return '"' + path.replace("%", "%%") + '"'


UNIT = """[Unit]
Description=Folvane's book service on this computer (issues the program files of your apps)

[Service]
ExecStart={exec_start}
Restart=on-failure

[Install]
WantedBy=default.target
"""


def main(arguments):
    if any(ord(c) < 0x20 or ord(c) == 0x7F for word in arguments for c in word):
        sys.exit("write-entry.py: a path with a control character cannot be written into an entry")
    if arguments[:1] == ["--systemd-unit"] and len(arguments) == 4:
        service, port, output = arguments[1:]
        exec_start = " ".join([systemd_executable(service), "--port", str(int(port)), "--open-signup"])
        content = UNIT.format(exec_start=exec_start)
    elif len(arguments) == 3:
        template, command, output = arguments
        with open(template, encoding="utf-8") as source:
            content = source.read()
        content = content.replace("@EXEC@", desktop_exec_argument(command)).replace("@TRYEXEC@", desktop_string(command))
    else:
        sys.exit(__doc__)
    with open(output, "w", encoding="utf-8") as target:
        target.write(content)


main(sys.argv[1:])
