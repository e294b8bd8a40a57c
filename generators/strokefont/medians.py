"""Kai hanzi from the centre lines of the hanzi-writer-data package (1024-unit em, y up,
baseline at 0). Those lines stop short of the stroke ends, so an end that comes close to
another stroke, ahead of it or right beside it, is drawn on to meet that stroke (this
closes boxes such as the corners of 口), and any other end is drawn on most of the way
to the edge of its own brush stroke."""

import json
import math
import os
import re

from charset import to_cell

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'node_modules',
                    'hanzi-writer-data')
JOIN_AHEAD = 75.0    # em units an end may be drawn on towards another stroke
JOIN_ANY = 28.0      # closer than this an end joins in any direction
AHEAD_COS = math.cos(math.radians(65))
EXTEND_SHARE = 0.7   # of the way from a free end to the edge of its brush stroke
EXTEND_MAX = 70.0


def available():
    return os.path.isdir(DATA)


def _nearest_on_segment(p, a, b):
    ax, ay = a
    vx, vy = b[0] - ax, b[1] - ay
    length2 = vx * vx + vy * vy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * vx + (p[1] - ay) * vy) / length2))
    return (ax + t * vx, ay + t * vy)


def _join_target(end, before, others):
    """The point of another stroke that this end should reach, or None."""
    tx, ty = end[0] - before[0], end[1] - before[1]
    tlen = math.hypot(tx, ty) or 1.0
    best, best_distance = None, None
    for stroke in others:
        segments = zip(stroke, stroke[1:]) if len(stroke) > 1 else [(stroke[0], stroke[0])]
        for a, b in segments:
            q = _nearest_on_segment(end, a, b)
            dx, dy = q[0] - end[0], q[1] - end[1]
            distance = math.hypot(dx, dy)
            if distance < 1.0:
                return None
            ahead = (dx * tx + dy * ty) / (distance * tlen) >= AHEAD_COS
            if distance <= JOIN_ANY or (ahead and distance <= JOIN_AHEAD):
                if best_distance is None or distance < best_distance:
                    best, best_distance = q, distance
    return best


def outline_polygon(path, steps=8):
    """The brush outline of an SVG path of M, L, Q, C and Z commands, flattened."""
    tokens = re.findall(r'[MLQCZ]|-?\d+(?:\.\d+)?', path)
    points, i, command = [], 0, None
    while i < len(tokens):
        if tokens[i] in 'MLQCZ':
            command = tokens[i]
            i += 1
            if command == 'Z':
                continue
        count = {'M': 1, 'L': 1, 'Q': 2, 'C': 3}[command]
        values = [float(v) for v in tokens[i:i + 2 * count]]
        i += 2 * count
        controls = [points[-1] if points else (values[0], values[1])]
        controls += list(zip(values[0::2], values[1::2]))
        if count == 1:
            points.append(controls[-1])
            continue
        for k in range(1, steps + 1):
            t = k / steps
            row = controls
            while len(row) > 1:
                row = [((1 - t) * a[0] + t * b[0], (1 - t) * a[1] + t * b[1])
                       for a, b in zip(row, row[1:])]
            points.append(row[0])
    return points


def _extend_to_outline(end, before, polygon):
    tx, ty = end[0] - before[0], end[1] - before[1]
    tlen = math.hypot(tx, ty)
    if tlen == 0 or len(polygon) < 3:
        return None
    tx, ty = tx / tlen, ty / tlen
    nearest = None
    for a, b in zip(polygon, polygon[1:] + polygon[:1]):
        ex, ey = b[0] - a[0], b[1] - a[1]
        denominator = tx * ey - ty * ex
        if abs(denominator) < 1e-9:
            continue
        wx, wy = a[0] - end[0], a[1] - end[1]
        s = (wx * ey - wy * ex) / denominator
        u = (wx * ty - wy * tx) / denominator
        if s > 0 and 0 <= u <= 1 and (nearest is None or s < nearest):
            nearest = s
    if nearest is None:
        return None
    reach = min(EXTEND_SHARE * nearest, EXTEND_MAX)
    return (end[0] + reach * tx, end[1] + reach * ty) if reach >= 4 else None


def join_ends(strokes, outlines=None):
    joined = []
    for index, stroke in enumerate(strokes):
        others = [s for i, s in enumerate(strokes) if i != index]
        stroke = [tuple(p) for p in stroke]
        polygon = outlines[index] if outlines else []
        if len(stroke) >= 2:
            start = _join_target(stroke[0], stroke[1], others)
            if start is None:
                start = _extend_to_outline(stroke[0], stroke[1], polygon)
            end = _join_target(stroke[-1], stroke[-2], others)
            if end is None:
                end = _extend_to_outline(stroke[-1], stroke[-2], polygon)
            if start is not None:
                stroke.insert(0, start)
            if end is not None:
                stroke.append(end)
        joined.append(stroke)
    return joined


def kai_hanzi(character):
    """Strokes in cell units, or None when the package has no such character."""
    path = os.path.join(DATA, character + '.json')
    if not os.path.exists(path):
        return None
    with open(path, encoding='utf-8') as source:
        data = json.load(source)
    outlines = [outline_polygon(path) for path in data['strokes']]
    return [[to_cell(x, y) for x, y in stroke] for stroke in join_ends(data['medians'], outlines)]
