#!/usr/bin/env python3
"""Builds and checks the language files in data/Languages/.

    lngtool.py check            check every language file and tips file
    lngtool.py english          write english.lng from entries.tsv
    lngtool.py format FILE...   rewrite language files: UTF-8 BOM, LF line ends,
                                header first, numbered entries in ascending order

The program looks an entry up by searching the first occurrence of "<key>=" anywhere
in the file's text (the lines joined with CR LF), not only at the start of a line, and
takes the text up to the next CR. So "1=" also matches the end of "101=", "11=" or
"201=". The check below runs exactly that search for every key and requires that it
lands at the start of the key's own line.
"""

import re
import struct
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LANG_DIR = ROOT / "data" / "Languages"
ENTRIES_TSV = Path(__file__).resolve().parent / "entries.tsv"
LANGUAGE_FILES = ["english.lng", "german.lng", "french.lng"]
NAMED_KEYS = ["Name", "OLVersion", "Author", "Date", "Time", "Image"]
BOM = b"\xef\xbb\xbf"
MIN_TIPS = 20
MAX_TIPS = 256  # the tip number is one byte wide

# Named header of english.lng; the other files carry their own.
ENGLISH_HEADER = [
    "; Orlavo language file: English (the reference language).",
    "; Each entry is a number or a name, an equals sign and the text.",
    '; In texts, "{#}" starts a new line and "~" stands for a space.',
    "; Keep the numbered entries in ascending order: the program finds an entry by",
    "; searching its number anywhere in the file, so a number must never come after",
    "; a longer number that ends with the same digits.",
    "[Language]",
    "Name=English",
    "OLVersion=5.0.0.1",
    "Author=Fenwold",
    "Date=16 December 2026",
    "Time=21:00",
    "Image=english.bmp",
    "",
    "[Texts]",
]

# printf-style conversions as the program formats them (%d, %s, %%, ...) and the
# named placeholders it replaces itself (%TEXT%, %STYLE%, YEAR).
NAMED_PLACEHOLDER = re.compile(r"%[A-Z]+%|YEAR")
FORMAT_SPEC = re.compile(r"%(?:\d+:)?-?\d*(?:\.\d+)?[dsuxefgnmp%]", re.IGNORECASE)


class Problems:
    def __init__(self):
        self.items = []

    def add(self, where, message):
        self.items.append(f"{where}: {message}")


def read_entries_tsv():
    entries = {}
    for line in ENTRIES_TSV.read_text(encoding="utf-8").splitlines():
        if not line or line.startswith("#"):
            continue
        number, used_for, text = line.split("\t")
        entries[int(number)] = (used_for, text)
    return entries


def split_lines(text):
    """Lines as the program reads them: CR LF, LF or CR end a line; NUL ends the text."""
    text = text.split("\0", 1)[0]
    lines = re.split(r"\r\n|\n|\r", text)
    if lines and lines[-1] == "":
        lines.pop()
    return lines


def lookup_text(lines):
    return "".join(line + "\r\n" for line in lines)


def find_entry(text, key):
    """The program's search: first occurrence of key + "=" anywhere; text up to the
    next CR. Returns (position of the match, raw text) or (-1, None)."""
    pos = text.find(key + "=")
    if pos < 0:
        return -1, None
    start = pos + len(key) + 1
    end = text.find("\r", start)
    return pos, text[start:end if end >= 0 else len(text)]


def expand(raw):
    return raw.replace("{#}", "\r\n").replace("~", " ")


def decode_file(path, problems):
    data = path.read_bytes()
    if not data.startswith(BOM):
        problems.add(path.name, "does not start with a UTF-8 byte-order mark")
    else:
        data = data[len(BOM):]
    if b"\0" in data:
        problems.add(path.name, "holds a NUL byte (it would end the text there)")
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError as err:
        problems.add(path.name, f"is not valid UTF-8 ({err})")
        return data.decode("utf-8", errors="replace")


def parse_language(path, problems):
    """Returns (lines, {key: line index}) and records format problems."""
    lines = split_lines(decode_file(path, problems))
    keys = {}
    for i, line in enumerate(lines):
        where = f"{path.name}:{i + 1}"
        if "=" not in line:
            continue
        if line.startswith((";", "[")) or line.strip() == "":
            problems.add(where, "a comment or header line must not hold '='")
            continue
        key, value = line.split("=", 1)
        if not (re.fullmatch(r"[1-9][0-9]*", key) or key in NAMED_KEYS):
            problems.add(where, f"unknown key {key!r}")
            continue
        if key in keys:
            problems.add(where, f"key {key} appears twice")
            continue
        keys[key] = i
        if value == "":
            problems.add(where, f"entry {key} is empty")
        if value != value.strip(" \t"):
            problems.add(where, f"entry {key} has spaces at an end (write '~' for a space)")
    return lines, keys


def placeholders(text):
    named = sorted(NAMED_PLACEHOLDER.findall(text))
    stripped = NAMED_PLACEHOLDER.sub("", text)
    return {
        "format": [m.lower() for m in FORMAT_SPEC.findall(stripped)],
        "named": named,
        "line breaks": text.count("{#}"),
        "tildes": text.count("~"),
        "accelerators": len(re.findall(r"&(?!&)", text.replace("&&", ""))),
    }


def check_bmp(path, problems):
    data = path.read_bytes()
    if len(data) < 54 or data[:2] != b"BM":
        problems.add(path.name, "is not a BMP picture")
        return
    width, height = struct.unpack_from("<ii", data, 18)
    if (width, abs(height)) != (24, 17):
        problems.add(path.name, f"is {width}x{abs(height)} pixels, not 24x17")


def check_language(name, english_texts, required, problems):
    path = LANG_DIR / name
    if not path.exists():
        problems.add(name, "missing")
        return {}
    lines, keys = parse_language(path, problems)
    text = lookup_text(lines)
    line_start = {}
    offset = 0
    for i, line in enumerate(lines):
        line_start[i] = offset
        offset += len(line) + 2

    resolved = {}
    for key in NAMED_KEYS + [str(n) for n in sorted(required)]:
        if key not in keys:
            problems.add(name, f"entry {key} is missing")
            continue
        pos, raw = find_entry(text, key)
        own = line_start[keys[key]]
        if pos != own:
            shadow = text[:pos].count("\r\n") + 1
            problems.add(name, f"the search for '{key}=' meets line {shadow} before the entry's own line "
                         f"{keys[key] + 1}")
            continue
        resolved[key] = raw

    for key in keys:
        if key.isdigit() and int(key) not in required:
            problems.add(name, f"entry {key} is not used by the program")

    version = resolved.get("OLVersion")
    if version is not None and not re.fullmatch(r"\d+(\.\d+)*", version.strip()):
        problems.add(name, f"OLVersion {version!r} is not digits separated by points")
    image = resolved.get("Image")
    if image is not None:
        picture = LANG_DIR / image.strip()
        if picture.exists():
            check_bmp(picture, problems)
        else:
            problems.add(name, f"flag picture {image.strip()} is missing")

    if english_texts is not None:
        for n in sorted(required):
            key = str(n)
            if key not in resolved or n not in english_texts:
                continue
            mine, ref = placeholders(resolved[key]), placeholders(english_texts[n])
            for kind in ref:
                if mine[kind] != ref[kind]:
                    problems.add(name, f"entry {n}: {kind} {mine[kind]} differ from english.lng's {ref[kind]}")
            if expand(resolved[key]) == "":
                problems.add(name, f"entry {n} is empty after its escapes")
    check_tips(name, problems)
    return resolved


def check_tips(language_file, problems):
    short = language_file.split(".", 1)[0]
    path = LANG_DIR / f"tips_{short}.txt"
    if not path.exists():
        problems.add(path.name, "missing")
        return
    tips = split_lines(decode_file(path, problems))
    if not MIN_TIPS <= len(tips) <= MAX_TIPS:
        problems.add(path.name, f"holds {len(tips)} tips, not {MIN_TIPS} to {MAX_TIPS}")
    seen = set()
    for i, tip in enumerate(tips):
        where = f"{path.name}:{i + 1}"
        if tip.strip() == "":
            problems.add(where, "empty tip")
        if "<" in tip or ">" in tip:
            problems.add(where, "angle brackets are dropped when a tip is read aloud")
        if tip != tip.strip():
            problems.add(where, "spaces at an end")
        if tip in seen:
            problems.add(where, "repeats an earlier tip")
        seen.add(tip)


def check_menu_accelerators(name, resolved, problems):
    headers = [resolved.get(str(n), "") for n in range(101, 108)]
    letters = [m.group(1).lower() for h in headers for m in [re.search(r"&(\w)", h)] if m]
    if len(letters) != len(set(letters)) or len(letters) != 7:
        problems.add(name, f"menu headers need seven different accelerators, have {letters}")


def check():
    problems = Problems()
    entries = read_entries_tsv()
    required = set(entries)
    english = check_language("english.lng", None, required, problems)
    check_menu_accelerators("english.lng", english, problems)
    for n, (_, text) in entries.items():
        if english.get(str(n)) != text:
            problems.add("english.lng", f"entry {n} differs from entries.tsv")
    english_texts = {n: english[str(n)] for n in required if str(n) in english}
    for name in LANGUAGE_FILES[1:]:
        resolved = check_language(name, english_texts, required, problems)
        check_menu_accelerators(name, resolved, problems)
    for item in problems.items:
        print(item)
    print(f"{len(required)} numbered entries, {len(LANGUAGE_FILES)} languages: "
          f"{'OK' if not problems.items else str(len(problems.items)) + ' problem(s)'}")
    return 0 if not problems.items else 1


def write_language(path, header, numbered):
    body = header + [f"{n}={text}" for n, text in sorted(numbered.items())]
    path.write_bytes(BOM + ("\n".join(body) + "\n").encode("utf-8"))


def write_english():
    entries = read_entries_tsv()
    write_language(LANG_DIR / "english.lng", ENGLISH_HEADER, {n: t for n, (_, t) in entries.items()})
    return 0


def format_files(paths):
    for p in paths:
        path = Path(p)
        data = path.read_bytes()
        if data.startswith(BOM):
            data = data[len(BOM):]
        header, numbered = [], {}
        for line in split_lines(data.decode("utf-8")):
            key = line.split("=", 1)[0]
            if "=" in line and key.isdigit():
                numbered[int(key)] = line.split("=", 1)[1].rstrip()
            elif not numbered:
                header.append(line.rstrip())
        write_language(path, header, numbered)
    return 0


def main(argv):
    if len(argv) >= 2 and argv[1] == "check":
        return check()
    if len(argv) == 2 and argv[1] == "english":
        return write_english()
    if len(argv) >= 3 and argv[1] == "format":
        return format_files(argv[2:])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
