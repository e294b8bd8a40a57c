#!/bin/sh
# Writes the real-world SVG fixtures of the SVG reader's tests with the writers users'
# files come from, as Debian packages them: Inkscape (plain and Inkscape SVG, from
# inkscape_sign.svg), cairo's SVG surface (python3-cairo), the svgwrite library
# (python3-svgwrite) and gnuplot's svg terminal (gnuplot-nox). Run from this folder.
set -eu
inkscape inkscape_sign.svg --export-plain-svg --export-filename=inkscape_plain.svg
# Inkscape SVG after Object to Path: circles and ellipses become arcs, the rounded
# rectangle Bezier curves.
inkscape inkscape_sign.svg \
  --actions='select-all:all;object-to-path;export-filename:inkscape_paths.svg;export-do'
/usr/bin/python3 - <<'PY'
import math
import cairo
import svgwrite

# cairo: a 100 x 60 mm page (cairo counts points), a 50 x 20 mm rectangle at (10, 10) mm,
# a circle of radius 10 mm about (75, 30) mm, a curve, and lettering as glyph symbols.
mm = 72 / 25.4
surface = cairo.SVGSurface("cairo_surface.svg", 100 * mm, 60 * mm)
cr = cairo.Context(surface)
cr.scale(mm, mm)
cr.set_line_width(0.3)
cr.rectangle(10, 10, 50, 20)
cr.stroke()
cr.arc(75, 30, 10, 0, 2 * math.pi)
cr.stroke()
cr.move_to(10, 50)
cr.curve_to(20, 35, 40, 65, 60, 50)
cr.stroke()
cr.select_font_face("DejaVu Sans")
cr.set_font_size(8)
cr.move_to(12, 42)
cr.show_text("Sign")
surface.finish()

# svgwrite: a 100 x 60 mm drawing with user units in mm.
d = svgwrite.Drawing("svgwrite_shapes.svg", size=("100mm", "60mm"), viewBox="0 0 100 60")
g = d.g(id="shapes", stroke="blue", fill="none", transform="translate(5,5)")
g.add(d.rect((0, 0), (40, 20), rx=4, ry=4))
g.add(d.circle((60, 10), 8))
g.add(d.ellipse((60, 35), (15, 6)))
g.add(d.polyline([(0, 30), (10, 40), (20, 30)]))
g.add(d.polygon([(30, 45), (40, 50), (30, 50)]))
g.add(d.path(d="M 0 50 a 5 5 0 0 1 10 0 l 5 0"))
d.defs.add(d.circle((0, 0), 2, id="dot"))
d.add(g)
d.add(d.use("#dot", insert=(90, 50)))
d.add(d.line((0, 0), (10, 0), stroke="red", style="display:none"))
d.save()
PY
gnuplot -e "set terminal svg size 400,300 fixed enhanced font 'DejaVu Sans,10'; set output 'gnuplot_plot.svg'; plot sin(x) title 'sin'"
