#!/usr/bin/env python3
"""Does a real browser read our CSS texts back as the colour they were written for?

Writes the program's texts (notation_texts, built with the native preset) for
every STRIDE-th colour, has headless Chromium paint each one into a canvas
pixel and reads the pixels back, then counts the texts per notation whose
pixel is not the colour they were written for. Plain python3 and Debian's
chromium; no driver: the page writes its answers into the DOM, which
--dump-dom prints.

    python3 browser_check.py                   # every 97th colour, every CSS notation
    python3 browser_check.py --stride 1 css-lab css-lch     # all 16,777,216 colours
    python3 browser_check.py --text "color(rec2020 0.2 0.3 0.4)"   # what it paints

Exits non-zero when --fail-on names notations that missed any colour.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", "..", ".."))

CHROMIUM_FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                  "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync"]

# Each text fills one pixel of a canvas 1024 wide; the page prints the pixels
# as six hexadecimal digits each, between two marks.
PAGE = """<!DOCTYPE html><html><body><pre id="out"></pre><script>
const texts = %s;
const width = 1024, height = Math.max(1, Math.ceil(texts.length / width));
const canvas = document.createElement("canvas");
canvas.width = width; canvas.height = height;
const ctx = canvas.getContext("2d", {willReadFrequently: true});
for (let i = 0; i < texts.length; ++i) {
  ctx.fillStyle = "#000000";
  ctx.fillStyle = texts[i];
  ctx.fillRect(i %% width, Math.floor(i / width), 1, 1);
}
const pixels = ctx.getImageData(0, 0, width, height).data;
const hex = [];
for (let i = 0; i < texts.length; ++i) {
  const p = 4 * i;
  hex.push(((pixels[p] << 16) | (pixels[p + 1] << 8) | pixels[p + 2]).toString(16).padStart(6, "0"));
}
document.getElementById("out").textContent = "BEGIN" + hex.join("") + "END";
</script></body></html>
"""


def chromium():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    sys.exit("no chromium: apt-get install chromium")


def paint(texts, workdir):
    """The sRGB colour, as six hex digits, Chromium paints for each text."""
    page = os.path.join(workdir, "page.html")
    with open(page, "w", encoding="utf-8") as f:
        f.write(PAGE % json.dumps(texts))
    profile = tempfile.mkdtemp(dir=workdir)
    try:
        out = subprocess.run([chromium(), *CHROMIUM_FLAGS, "--user-data-dir=" + profile,
                              "--dump-dom", "file://" + page],
                             capture_output=True, text=True, timeout=3600, check=False).stdout
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    start, end = out.find("BEGIN"), out.find("END")
    if start < 0 or end < 0:
        sys.exit("chromium gave no answer")
    digits = out[start + 5:end]
    return [digits[i:i + 6].upper() for i in range(0, len(digits), 6)]


def notation_texts(build, stride, keys):
    tool = os.path.join(build, "tests", "unit", "colour", "notation_texts")
    if not os.path.exists(tool):
        sys.exit("build the native preset first: %s is missing" % tool)
    proc = subprocess.Popen([tool, str(stride), *keys], stdout=subprocess.PIPE, text=True)
    for line in proc.stdout:
        colour, key, text = line.rstrip("\n").split(" ", 2)
        yield colour, key, text
    proc.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("keys", nargs="*", help="notation keys (default: every CSS notation)")
    parser.add_argument("--stride", type=int, default=97)
    parser.add_argument("--chunk", type=int, default=400000, help="texts per page")
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "native"))
    parser.add_argument("--text", action="append", help="only say what Chromium paints for this")
    parser.add_argument("--fail-on", nargs="*", default=[],
                        help="notations that must come back exactly")
    parser.add_argument("--examples", type=int, default=3)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as workdir:
        if args.text:
            for text, colour in zip(args.text, paint(args.text, workdir)):
                print("#%s  %s" % (colour, text))
            return 0
        total = defaultdict(int)
        wrong = defaultdict(int)
        examples = defaultdict(list)
        batch = []

        def flush():
            painted = paint([t for _, _, t in batch], workdir)
            for (colour, key, text), got in zip(batch, painted):
                total[key] += 1
                if got != colour:
                    wrong[key] += 1
                    if len(examples[key]) < args.examples:
                        examples[key].append("%s gives #%s for #%s" % (text, got, colour))
            batch.clear()

        for item in notation_texts(args.build, args.stride, args.keys):
            batch.append(item)
            if len(batch) >= args.chunk:
                flush()
        if batch:
            flush()

    print("%-16s %10s %8s %8s" % ("notation", "texts", "missed", "share"))
    for key in total:
        print("%-16s %10d %8d %7.3f%%" % (key, total[key], wrong[key],
                                         100.0 * wrong[key] / total[key]))
    for key in total:
        for line in examples[key]:
            print("  " + line)
    failing = [k for k in args.fail_on if wrong.get(k, 0) > 0]
    if failing:
        print("missed in: " + ", ".join(failing))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
