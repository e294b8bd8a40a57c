#!/usr/bin/env python3
"""Judges the SVG import against a public SVG test suite's reference renderings.

Each case is NAME.svg with NAME.png, what a correct renderer shows. The import's cut lines
(printed by svg_cut_lines) are drawn onto the reference's canvas, and the case agrees when
  - the lines run where the reference shows something: at most 2 % of their pixels lie further
    than a few pixels from any ink (no extra lines, as from unclipped content), and
  - the reference's edges are cut: at most 5 % of them lie further from a line than that line
    lies inside the ink plus a few pixels (a filled shape's outline runs on its edge; a
    stroke's centre line lies half the stroke's width inside it).
Colours do not count: the cutter cuts every colour.

  svg_suite.py --tool svg_cut_lines --suite DIR [--cases LIST] [--write LIST] [--verbose]

With --cases only the listed cases run and each must agree (exit 1 otherwise); without it every
case runs and the agreement count is printed. --write stores the agreeing cases' names. Cases in
svg_suite/different.txt (beside the case list) are ones we deliberately do differently; they are
counted apart. Exit 77 (skipped) when the suite or numpy is missing.
"""

import argparse
import multiprocessing
import os
import subprocess
import sys

FOLDERS = ["shapes", "structure", "masking", "painting/marker"]
# The references are judged at half their size (250 px): the judgement is as good and four
# times as quick. How far a line may stray from the ink, in those pixels.
SHRINK = 2
SLACK = 2.0
MAX_EXTRA = 0.02
MAX_MISSING = 0.05

try:
    import numpy as np
    from PIL import Image, ImageDraw
    from scipy import ndimage
except ImportError:
    print("svg_suite: numpy, scipy and PIL are needed; skipped")
    sys.exit(77)


def cut_lines(tool, svgs):
    """For each file, the page (mm) and the paths (mm, y down) the import makes, or None
    when it was refused."""
    run = subprocess.run([tool] + svgs, capture_output=True, text=True, timeout=600)
    results, current = {}, None
    for line in run.stdout.splitlines():
        words = line.split()
        if not words:
            continue
        if words[0] == "file":
            current = line[5:]
            results[current] = None
        elif words[0] == "refused":
            results[current] = None
        elif words[0] == "page":
            results[current] = ((float(words[1]), float(words[2])), [])
        elif words[0] == "path" and results.get(current):
            values = [float(v) for v in words[1:]]
            results[current][1].append(list(zip(values[0::2], values[1::2])))
    return results


def judge(task):
    """(agrees, extra, missing) of one case, given its reference and the import's lines."""
    png, result = task
    reference = np.asarray(Image.open(png).convert("RGBA"))[:, :, 3]
    h, w = reference.shape[0] // SHRINK, reference.shape[1] // SHRINK
    reference = reference[:h * SHRINK, :w * SHRINK].reshape(h, SHRINK, w, SHRINK).max(axis=(1, 3))
    height, width = reference.shape
    ink = reference > 64
    if result is None:
        return (not ink.any()), 0.0, 1.0 if ink.any() else 0.0
    page, paths = result
    if page is None or page[0] <= 0 or page[1] <= 0:
        return False, 1.0, 1.0
    sx, sy = width / page[0], height / page[1]
    canvas = Image.new("1", (width, height), 0)
    draw = ImageDraw.Draw(canvas)
    for path in paths:
        points = [(x * sx, y * sy) for x, y in path]
        if all(abs(x) < 1e6 and abs(y) < 1e6 for x, y in points):
            draw.line(points, fill=1, width=1)
    lines = np.asarray(canvas, dtype=bool)
    if not lines.any():
        return (not ink.any()), 0.0, 1.0 if ink.any() else 0.0
    if not ink.any():
        return False, 1.0, 0.0
    # Lines away from all ink.
    to_ink = ndimage.distance_transform_edt(~ink)
    extra = float((to_ink[lines] > SLACK).mean())
    # Edges of the ink not reached by the nearest line's reach.
    edges = ink & ~ndimage.binary_erosion(ink)
    depth = ndimage.distance_transform_edt(ink)  # how far inside the ink each pixel lies
    to_line, (iy, ix) = ndimage.distance_transform_edt(~lines, return_indices=True)
    reach = depth[iy, ix] + SLACK
    missing = float((to_line[edges] > reach[edges]).mean())
    return extra <= MAX_EXTRA and missing <= MAX_MISSING, extra, missing


def all_cases(suite):
    cases = []
    for folder in FOLDERS:
        root = os.path.join(suite, "tests", folder)
        for directory, _, files in os.walk(root):
            for name in files:
                if name.endswith(".svg"):
                    path = os.path.join(directory, name)
                    cases.append(os.path.relpath(path, os.path.join(suite, "tests"))[:-4])
    return sorted(cases)


def read_list(path):
    """Case names, one a line; '#' starts a comment, and text after the name is its reason."""
    names = []
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.split("#", 1)[0].strip()
                if line:
                    names.append(line.split()[0])
    return names


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--suite", required=True)
    parser.add_argument("--cases")
    parser.add_argument("--write")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    if not os.path.isdir(os.path.join(args.suite, "tests")):
        print(f"svg_suite: no suite at {args.suite}; skipped")
        return 77
    here = os.path.dirname(args.cases) if args.cases else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "import", "tests", "svg_suite")
    different = set(read_list(os.path.join(here, "different.txt")))
    cases = read_list(args.cases) if args.cases else all_cases(args.suite)
    agreeing, failing = [], []
    present = []
    for case in cases:
        base = os.path.join(args.suite, "tests", case)
        if os.path.exists(base + ".svg") and os.path.exists(base + ".png"):
            present.append(case)
        else:
            failing.append(case)
            print(f"missing case: {case}")
    svgs = [os.path.join(args.suite, "tests", case + ".svg") for case in present]
    lines = cut_lines(args.tool, svgs)
    tasks = [(os.path.join(args.suite, "tests", case + ".png"), lines.get(svg))
             for case, svg in zip(present, svgs)]
    with multiprocessing.Pool(2) as pool:
        verdicts = pool.map(judge, tasks, chunksize=8)
    for case, (agrees, extra, missing) in zip(present, verdicts):
        (agreeing if agrees else failing).append(case)
        if args.verbose or (args.cases and not agrees):
            mark = "ok  " if agrees else ("diff" if case in different else "FAIL")
            print(f"{mark} {case}: extra {extra:.3f} missing {missing:.3f}")
    counted = [c for c in cases if c not in different]
    agreed = [c for c in agreeing if c not in different]
    print(f"svg_suite: {len(agreed)} of {len(counted)} cases agree with the reference "
          f"({len(cases) - len(counted)} done differently on purpose)")
    if args.write:
        with open(args.write, "w", encoding="utf-8") as f:
            f.write("# The suite's cases the import agrees with (scripts/svg_suite.py --write).\n")
            for case in agreeing:
                f.write(case + "\n")
    if args.cases and failing:
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
