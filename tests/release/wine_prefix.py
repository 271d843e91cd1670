"""What a Wine prefix holds, as a test sees it: its files under drive_c and its registry as
Wine saves it (user.reg for HKCU, system.reg for HKLM), read after the wine server has
ended and written them out."""

import os
import re
from pathlib import Path


def _unescape(text):
    """Wine's registry files escape as C does, with \\xHHHH for UTF-16 units (fewer digits
    when the next character cannot be read as one)."""
    out = []
    i = 0
    simple = {"n": "\n", "r": "\r", "t": "\t", "a": "\a", "b": "\b", "f": "\f", "v": "\v",
              "e": "\x1b", "\\": "\\", '"': '"', "[": "[", "]": "]", "/": "/"}
    while i < len(text):
        c = text[i]
        if c != "\\" or i + 1 == len(text):
            out.append(c)
            i += 1
            continue
        n = text[i + 1]
        if n == "x":
            digits = re.match(r"[0-9a-fA-F]{1,4}", text[i + 2:])
            out.append(chr(int(digits.group(0), 16)))
            i += 2 + len(digits.group(0))
        elif n in "01234567":
            digits = re.match(r"[0-7]{1,3}", text[i + 1:])
            out.append(chr(int(digits.group(0), 8)))
            i += 1 + len(digits.group(0))
        else:
            out.append(simple.get(n, n))
            i += 2
    return "".join(out)


def _quoted(text, start):
    """The quoted string at text[start] (a '"'), unescaped, and the index after it."""
    i = start + 1
    while text[i] != '"':
        i += 2 if text[i] == "\\" else 1
    return _unescape(text[start + 1:i]), i + 1


def read_registry(path, root):
    """{KEY: {value name: value}} of one of Wine's registry files, keys under ROOT ("HKCU"
    or "HKLM"); strings as str, dwords as int, anything else as its text."""
    keys = {}
    current = None
    lines = Path(path).read_text(encoding="ascii", errors="replace").splitlines()
    i = 0
    while i < len(lines):
        line = lines[i]
        while line.endswith("\\") and i + 1 < len(lines):  # hex data goes on
            i += 1
            line = line[:-1] + lines[i].strip()
        i += 1
        if line.startswith("["):
            name = line[1:line.rindex("]")]
            current = keys.setdefault(root + "\\" + _unescape(name), {})
        elif current is not None and (line.startswith('"') or line.startswith("@=")):
            if line.startswith("@="):
                name, rest = "", line[2:]
            else:
                name, after = _quoted(line, 0)
                rest = line[after + 1:]
            if rest.startswith('"'):
                value = _quoted(rest, 0)[0]
            elif rest.startswith("str("):
                value = _quoted(rest, rest.index(":") + 1)[0]
            elif rest.startswith("dword:"):
                value = int(rest[6:], 16)
            else:
                value = rest
            current[name] = value
    return keys


class Snapshot:
    """The prefix's files and registry at one moment."""

    def __init__(self, prefix):
        prefix = Path(prefix)
        drive = prefix / "drive_c"
        self.files = set()
        for directory, dirs, names in os.walk(drive):
            here = Path(directory).relative_to(drive)
            for name in dirs:
                self.files.add(str(here / name) + "/")
            for name in names:
                self.files.add(str(here / name))
        self.registry = read_registry(prefix / "user.reg", "HKCU")
        self.registry.update(read_registry(prefix / "system.reg", "HKLM"))

    def values(self):
        """Every (key, name, value) of the registry, as a set."""
        return {(key, name, repr(value)) for key, values in self.registry.items()
                for name, value in values.items()}

    def uninstall_entries(self):
        """{key: values} of the "Apps & features" entries, per user and per machine."""
        entries = {}
        for key, values in self.registry.items():
            parent, _, _ = key.rpartition("\\")
            if parent.lower().endswith("\\software\\microsoft\\windows\\currentversion\\uninstall"):
                entries[key] = values
        return entries


def changes(before, after):
    """What happened between two snapshots: files and keys added and removed, values added,
    removed and changed, as lines of text."""
    lines = []
    for path in sorted(after.files - before.files):
        lines.append(f"+ file {path}")
    for path in sorted(before.files - after.files):
        lines.append(f"- file {path}")
    for key in sorted(set(after.registry) - set(before.registry)):
        lines.append(f"+ key  {key}")
        for name, value in after.registry[key].items():
            lines.append(f"+        {name or '(default)'} = {value!r}")
    for key in sorted(set(before.registry) - set(after.registry)):
        # Wine's files leave out a key without values once it has subkeys.
        if not any(k.startswith(key + "\\") for k in after.registry):
            lines.append(f"- key  {key}")
    for key in sorted(set(before.registry) & set(after.registry)):
        old, new = before.registry[key], after.registry[key]
        for name in sorted(set(old) | set(new)):
            if old.get(name) != new.get(name):
                lines.append(f"~ value {key} : {name or '(default)'} "
                             f"{old.get(name)!r} -> {new.get(name)!r}")
    return lines
