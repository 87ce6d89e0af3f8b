#!/bin/sh
# Makes the encoded fixtures from the UTF-8 prose in source/ with iconv.
# Run from this folder: sh make.sh
set -e
enc() { # language, iconv name, file suffix
  iconv -f UTF-8 -t "$2" "source/$1.txt" > "$1.$3.txt"
}
enc pl WINDOWS-1250 windows-1250
enc pl ISO-8859-2 iso-8859-2
enc cs WINDOWS-1250 windows-1250
enc hu ISO-8859-2 iso-8859-2
enc ru WINDOWS-1251 windows-1251
enc ru KOI8-R koi8-r
enc ru IBM866 ibm866
enc ru ISO-8859-5 iso-8859-5
enc bg WINDOWS-1251 windows-1251
enc uk KOI8-U koi8-u
enc uk WINDOWS-1251 windows-1251
enc tr WINDOWS-1254 windows-1254
enc lt WINDOWS-1257 windows-1257
enc lv WINDOWS-1257 windows-1257
enc et WINDOWS-1257 windows-1257
enc th WINDOWS-874 windows-874
enc th-plain TIS-620 tis-620
enc el WINDOWS-1253 windows-1253
enc el ISO-8859-7 iso-8859-7
enc he WINDOWS-1255 windows-1255
enc ar WINDOWS-1256 windows-1256
enc de WINDOWS-1252 windows-1252
enc fr WINDOWS-1252 windows-1252
enc es ISO-8859-1 iso-8859-1
enc vi WINDOWS-1258 windows-1258
enc ja SHIFT_JIS shift_jis
enc ja EUC-JP euc-jp
enc ja ISO-2022-JP iso-2022-jp
enc ko EUC-KR euc-kr
enc zh-cn GB18030 gb18030
enc zh-tw BIG5 big5
# UTF-16 without a byte-order mark: NUL bytes in Latin and Cyrillic text, none in CJK.
for lang in en de ru ja zh-cn; do
  enc $lang UTF-16LE utf-16le
  enc $lang UTF-16BE utf-16be
done
# UTF-16 LE with CR LF line ends; Czech has characters whose low byte is CR or LF.
sed 's/$/\r/' source/cs.txt | iconv -f UTF-8 -t UTF-16LE > cs.utf-16le-crlf.txt
# UTF-32 with a byte-order mark.
{ printf '\377\376\000\000'; iconv -f UTF-8 -t UTF-32LE source/ru.txt; } > ru.utf-32le-bom.txt
{ printf '\000\000\376\377'; iconv -f UTF-8 -t UTF-32BE source/ja.txt; } > ja.utf-32be-bom.txt
# UTF-8 with one stray Latin-1 byte: the last line was added by a Latin-1 program.
{ cat source/fr.txt; printf 'Un caf\351 au lait.\n'; } > fr.utf-8-stray-latin-1.txt
