#!/bin/bash
# Writes the seed corpus of pdf_fuzz: small PDFs covering what the reader meets (paths,
# clips, text, images, several pages, turned pages, transparency, patterns, shadings,
# Type 3 fonts, compressed object streams) as Ghostscript and cairo write them, plus the
# reader's test fixtures. Needs ghostscript and poppler-utils. Run from this folder.
set -euo pipefail
out=pdf_corpus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

ps() {  # NAME BODY...: one PostScript page (or more, each ending in showpage)
  local name=$1
  shift
  printf '%s\n' '%!PS' '<< /PageSize [200 200] >> setpagedevice' "$@" >"$work/$name.ps"
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -dAutoRotatePages=/None \
    -dCompressPages=false -sOutputFile="$out/gs_$name.pdf" "$work/$name.ps"
  # The same page as cairo writes it: compressed streams, its own object layout.
  pdftocairo -pdf "$out/gs_$name.pdf" "$out/cairo_$name.pdf"
}

ps paths 'newpath 10 10 moveto 190 10 lineto 190 100 150 190 100 190 curveto closepath stroke' \
  '50 50 40 0 270 arc fill' 'showpage'
ps clip 'newpath 20 20 moveto 180 20 lineto 180 120 lineto 20 120 lineto closepath clip' \
  'newpath 100 100 90 0 360 arc fill' 'showpage'
ps text '/Times-Roman findfont 40 scalefont setfont 10 100 moveto (Kerf) show' \
  '/Helvetica findfont [20 0 10 20 0 0] makefont setfont 10 40 moveto (slant) show' 'showpage'
ps image 'gsave 20 20 translate 100 100 scale 4 4 8 [4 0 0 4 0 0]' \
  '{<00ff00ff ff00ff00 00ff00ff ff00ff00>} image grestore' \
  '10 150 moveto 190 150 lineto stroke' 'showpage'
ps pages '10 10 50 50 rectstroke showpage' '20 20 100 60 rectfill showpage' \
  'newpath 100 100 30 0 360 arc stroke showpage'
ps pattern '<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10' \
  '/YStep 10 /PaintProc { pop 0 0 5 5 rectfill } >> matrix makepattern setpattern' \
  '20 20 160 160 rectfill' 'showpage'
ps shading '<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 200 0]' \
  '/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> shfill' \
  '10 10 180 180 rectstroke' 'showpage'
ps type3 '8 dict begin /FontType 3 def /FontMatrix [.01 0 0 .01 0 0] def' \
  '/FontBBox [0 0 100 100] def /Encoding 256 array def 0 1 255 {Encoding exch /.notdef put} for' \
  'Encoding 65 /box put /BuildChar { pop 100 0 0 0 100 100 setcachedevice' \
  '10 10 80 80 rectfill } def currentdict end /BoxFont exch definefont pop' \
  '/BoxFont findfont 50 scalefont setfont 20 100 moveto (AAA) show' 'showpage'
ps dashes '[6 3] 0 setdash 4 setlinewidth 1 setlinecap 10 10 moveto 190 190 lineto stroke' \
  '[] 0 setdash 2 setlinejoin 10 190 moveto 100 20 lineto 190 190 lineto stroke' 'showpage'

# A turned page and one whose content draws outside the page, assembled by hand.
assemble() {  # NAME PAGE-EXTRA CONTENT
  local name=$1 extra=$2 content=$3
  python3 - "$out/hand_$name.pdf" "$extra" "$content" <<'PY'
import sys
path, extra, content = sys.argv[1:]
objects = ["<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] %s /Contents 4 0 R >>" % extra,
           "<< /Length %d >>\nstream\n%s\nendstream" % (len(content), content)]
pdf = b"%PDF-1.4\n"
offsets = []
for i, body in enumerate(objects):
    offsets.append(len(pdf))
    pdf += b"%d 0 obj\n%s\nendobj\n" % (i + 1, body.encode())
xref = len(pdf)
pdf += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
for offset in offsets:
    pdf += b"%010d 00000 n \n" % offset
pdf += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
open(path, "wb").write(pdf)
PY
}
assemble rotate '/Rotate 90' '10 20 50 30 re S'
assemble outside '' '-50 -50 m 250 150 l S 150 50 100 0 0 c h f'

cp ../tests/data/pdf/*.pdf "$out/"
# libFuzzer names corpus files by their hash; so do we, so that merges never duplicate.
for f in "$out"/*.pdf; do mv "$f" "$out/$(sha1sum "$f" | cut -c1-40)"; done
ls "$out" | wc -l
