#!/usr/bin/env bash
# The document converter against the tools underneath it, in the same run, on documents
# of 100 pages made here with LibreOffice from one text:
#   convert_pdf_pages_per_s  conv_f on the PDF (pages per second)
#   convert_docx_ms          conv_f on the DOCX
#   convert_overhead_pct     conv_f's time over the PDF library's alone on the same PDF
#                            (bench/floor_pdf: poppler's C++ library called directly, as
#                            conv_f's PDF reader calls it)
# Each figure is the best of seven runs, the programs taking turns.
set -euo pipefail
BUILD="${1:?build folder}"
CONV="$BUILD/bin/Plugin/conv_f"
FLOOR="$BUILD/bench/floor_pdf"
[ -x "$CONV" ] && [ -x "$FLOOR" ] || exit 0
command -v soffice >/dev/null || exit 0
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export HOME="$WORK/home" ORLAVO_ATOM_FOLDER="$WORK/atoms" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$ORLAVO_ATOM_FOLDER"
PAGES=100
python3 - "$WORK/doc.html" "$PAGES" <<'PY'
import sys
path, pages = sys.argv[1], int(sys.argv[2])
s = "The quick brown fox jumps over the lazy dog while the reader listens to every word. "
out = ["<html><body>"]
for p in range(pages):
    out.append("<p>" + s * 30 + "</p>")
    out.append('<p style="page-break-after: always">' + s * 4 + "</p>")
out.append("</body></html>")
open(path, "w").write("\n".join(out))
PY
(cd "$WORK" && soffice --headless -env:UserInstallation="file://$WORK/lo" --convert-to pdf doc.html >/dev/null 2>&1 &&
  soffice --headless -env:UserInstallation="file://$WORK/lo" --convert-to 'docx:MS Word 2007 XML' doc.html >/dev/null 2>&1) || exit 0
[ -s "$WORK/doc.pdf" ] && [ -s "$WORK/doc.docx" ] || exit 0
pages=$(pdfinfo "$WORK/doc.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
pages=${pages:-$PAGES}

# The best wall time in seconds of each command, the commands taking turns (seven rounds),
# so that a change of the machine's load falls on both alike. Commands are separated by
# a lone "--".
best() {
  python3 - "$@" <<'PY'
import subprocess, sys, time
commands, current = [], []
for a in sys.argv[1:]:
    if a == "--":
        commands.append(current)
        current = []
    else:
        current.append(a)
commands.append(current)
best = [None] * len(commands)
for _ in range(7):
    for i, c in enumerate(commands):
        t = time.perf_counter()
        subprocess.run(c, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        t = time.perf_counter() - t
        best[i] = t if best[i] is None else min(best[i], t)
print(" ".join(f"{b:.6f}" for b in best))
PY
}
read -r conv_pdf raw_pdf conv_docx < <(best "$CONV" /f "$WORK/doc.pdf" /t "$WORK/pdf.txt" /h bench -- \
  "$FLOOR" "$WORK/doc.pdf" "$WORK/raw.txt" -- "$CONV" /f "$WORK/doc.docx" /t "$WORK/docx.txt" /h bench)
python3 -c "print(f'convert_pdf_pages_per_s {$pages / $conv_pdf:.1f} pages/s')"
python3 -c "print(f'convert_docx_ms {$conv_docx * 1000:.1f} ms')"
python3 -c "print(f'convert_overhead_pct {($conv_pdf - $raw_pdf) / $raw_pdf * 100:.1f} %')"
