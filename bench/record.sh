#!/usr/bin/env bash
# Recording speed against the raw chain "espeak-ng -w" then "lame" with the same settings,
# measured in the same run on a document of 100,000 characters:
#   record_mp3_ratio  the record dialog's MP3 recording ("/R /F /FFORMAT MP3 /C", whole run)
#   record_pause_s    the dialog's 100 ms pause after each chunk, included in the above
#   export_mp3_ratio  "--export" to MP3 (encoded while spoken)
set -euo pipefail
BUILD="${1:?build folder}"
ORLAVO="$BUILD/bin/orlavo"
[ -x "$ORLAVO" ] || exit 0
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/.local/share" XDG_CONFIG_HOME="$WORK/home/.config"
export XDG_RUNTIME_DIR="$WORK/run" QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
DOC="$WORK/doc.txt"
python3 - "$DOC" <<'PY'
import sys
s = "The quick brown fox jumps over the lazy dog while the reader listens to every word. "
text = (s * (100000 // len(s) + 1))[:100000]
open(sys.argv[1], "w").write(text)
PY
now() { date +%s.%N; }
elapsed() { python3 -c "print(f'{$2 - $1:.3f}')"; }
ratio() { python3 -c "print(f'{$1 / $2:.3f}')"; }

# The dialog's defaults: 44.1 kHz 16-bit stereo WAV, MP3 joint stereo 192 kbps at 44.1 kHz.
t0=$(now)
espeak-ng -w "$WORK/raw.wav" -f "$DOC"
lame --quiet -m j -b 192 --resample 44.1 "$WORK/raw.wav" "$WORK/raw.mp3"
t1=$(now)
raw_dialog=$(elapsed "$t0" "$t1")
"$ORLAVO" "$DOC" /R /F "$WORK/record.mp3" /FFORMAT MP3 /C 2>/dev/null
t2=$(now)
record=$(elapsed "$t1" "$t2")
chunks=$(python3 -c "
import sys
t = open('$DOC').read(); n = 0; i = 0
while i < len(t):
    j = t.find(' ', i + 249); i = len(t) if j < 0 else j + 1; n += 1
print(n)")
pause=$(python3 -c "print(f'{$chunks * 0.1:.3f}')")

# The export's settings: mono 64 kbps at the engine's 22.05 kHz.
t3=$(now)
espeak-ng -w "$WORK/raw2.wav" -f "$DOC"
lame --quiet -m m -b 64 --resample 22.05 "$WORK/raw2.wav" "$WORK/raw2.mp3"
t4=$(now)
raw_export=$(elapsed "$t3" "$t4")
"$ORLAVO" --export "$DOC" "$WORK/export.mp3" 2>/dev/null
t5=$(now)
export_time=$(elapsed "$t4" "$t5")

echo "record_mp3_s $record s"
echo "record_raw_chain_s $raw_dialog s"
echo "record_mp3_ratio $(ratio "$record" "$raw_dialog") ratio"
echo "record_pause_s $pause s"
echo "export_mp3_s $export_time s"
echo "export_raw_chain_s $raw_export s"
echo "export_mp3_ratio $(ratio "$export_time" "$raw_export") ratio"
