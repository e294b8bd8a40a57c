#!/bin/sh
# Writes the PDF fixtures of the PDF reader's tests with programs users' files come from,
# as Debian 12 packages them. Run from this folder. Most test PDFs are drawn by the tests
# themselves through cairo; these are the ones other writers make.
set -eu
# Ghostscript's pdfwrite (package ghostscript), encrypted with the user password "user".
printf '%%!PS\nnewpath 72 72 moveto 144 72 lineto 144 144 lineto closepath stroke\nshowpage\n' |
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sOwnerPassword=owner \
    -sUserPassword=user -sOutputFile=gs_encrypted.pdf -
# Ghostscript's ps2pdf (package ghostscript) from a PostScript label: a frame, a filled
# disc and KERF in Helvetica Bold (Ghostscript embeds its own substitute, as print shops ask).
printf '%s\n' '%!PS' '<< /PageSize [288 144] >> setpagedevice' \
  '/Helvetica-Bold findfont 36 scalefont setfont 20 50 moveto (KERF) show' \
  'newpath 10 10 moveto 278 10 lineto 278 134 lineto 10 134 lineto closepath 2 setlinewidth stroke' \
  'newpath 240 100 20 0 360 arc closepath fill' 'showpage' >ghostscript_label.ps
ps2pdf -dPDFSETTINGS=/prepress ghostscript_label.ps ghostscript_label.pdf
rm ghostscript_label.ps
# LibreOffice 7.4 (packages libreoffice-draw-nogui, libreoffice-impress-nogui): a Draw
# drawing and a two-slide Impress presentation, written here as flat ODF.
soffice --headless --convert-to pdf libreoffice_sign.fodg libreoffice_slide.fodp >/dev/null
