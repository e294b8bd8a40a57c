#!/usr/bin/python3
# Writes the real-world import fixtures: DXF files made by the ezdxf library (Debian
# package python3-ezdxf) in R12 and R2000 with CR LF line ends and one binary DXF, and
# HPGL from GNU plotutils' graph (package plotutils), and HPGL and DXF (R14 and R12) from
# Inkscape's output extensions (package inkscape, plus python3-cssselect) run on
# inkscape_sign.svg, as Inkscape's "Save as" runs them. Run from this folder.
import subprocess

import ezdxf


def crlf(path):
    with open(path, "rb") as f:
        data = f.read().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
    with open(path, "wb") as f:
        f.write(data)


def r12():
    doc = ezdxf.new("R12")
    mark = doc.blocks.new(name="Mark")
    mark.add_line((0, 0), (10, 0))
    mark.add_circle((0, 0), 2)
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 50), dxfattribs={"linetype": "DASHED"})
    msp.add_circle((50, 50), 25)
    msp.add_arc((0, 0), 30, 350, 10)
    msp.add_polyline2d([(0, 0, 0), (20, 0, 1), (20, 20, 0), (0, 20, 0)], format="xyb",
                       close=True)
    msp.add_text("Sign", dxfattribs={"height": 10}).set_placement((5, 5))
    msp.add_blockref("Mark", (100, 100), dxfattribs={"rotation": 90})
    doc.saveas("ezdxf_r12_crlf.dxf")
    crlf("ezdxf_r12_crlf.dxf")


def r2000(path, fmt="asc"):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (40, 0), (40, 20), (0, 20)], format="xyseb",
                       close=True)
    msp.add_ellipse((100, 100), major_axis=(30, 0), ratio=0.5, start_param=0,
                    end_param=6.283185307179586)
    msp.add_open_spline([(0, 0), (10, 20), (30, 20), (40, 0), (60, 10)], degree=3)
    hatch = msp.add_hatch(color=2)
    hatch.paths.add_polyline_path([(200, 0), (240, 0), (240, 40)], is_closed=True)
    msp.add_mtext("Open Late", dxfattribs={"char_height": 20, "insert": (0, 200)})
    doc.saveas(path, fmt=fmt)


r12()
r2000("ezdxf_r2000_crlf.dxf")
crlf("ezdxf_r2000_crlf.dxf")
r2000("ezdxf_r2000_binary.dxf", fmt="bin")

graph = subprocess.run(["graph", "-T", "hpgl", "--page-size", "a4", "-C", "-m", "1"],
                       input=b"0 0\n1 3\n2 1\n3 4\n4 2\n5 5\n", capture_output=True, check=True)
with open("plotutils_graph.plt", "wb") as f:
    f.write(graph.stdout)

# Inkscape saves HPGL and DXF through these extension scripts; running them directly
# needs no display.
extensions = "/usr/share/inkscape/extensions/"
for script, out in [("hpgl_output.py", "inkscape.plt"), ("dxf_outlines.py", "inkscape_r14.dxf"),
                    ("dxf12_outlines.py", "inkscape_r12.dxf")]:
    made = subprocess.run(["/usr/bin/python3", extensions + script, "inkscape_sign.svg"],
                          capture_output=True, check=True)
    with open(out, "wb") as f:
        f.write(made.stdout)
