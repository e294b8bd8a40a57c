"""Single-line glyphs from outline fonts: render the glyph, thin it to a one-pixel
skeleton, trace the skeleton as a graph, prune the short spurs that serifs and brush
ends leave, and chain the remaining edges into strokes that run straight through
junctions. Solid shapes and dots of symbols are cut along their outline instead."""

import math

import freetype
import numpy as np
from scipy import ndimage
from skimage.measure import find_contours, label
from skimage.morphology import skeletonize

SIZE = 256                    # pixels per em
MARGIN = 12
PX = 1024 / SIZE              # em units per pixel
BASELINE = SIZE * 900 // 1024  # rows from the em's top to the baseline
NEIGHBOURS = [(-1, -1), (-1, 0), (-1, 1), (0, -1), (0, 1), (1, -1), (1, 0), (1, 1)]
SOLID_RADIUS = 20.0           # a shape thicker than any pen stroke is cut as outline
SIMPLIFY = 0.8                # pixels
SPUR = 1.8                    # times the stroke's half width: a side branch this short is noise
FORK = 3.0                    # the same for the branches of a fork that ends a stroke
HOOK = 11.0                   # pixels: a serif's turn at a stroke end is shorter than this
HOOK_ANGLE = 40.0             # degrees


def render(face, character):
    face.set_pixel_sizes(SIZE, SIZE)
    face.load_char(character, freetype.FT_LOAD_RENDER | freetype.FT_LOAD_NO_HINTING)
    glyph = face.glyph
    bitmap = glyph.bitmap
    canvas = np.zeros((SIZE + 2 * MARGIN, SIZE + 2 * MARGIN), dtype=np.uint8)
    if bitmap.rows == 0 or bitmap.width == 0:
        return canvas.astype(bool)
    raw = bitmap._FT_Bitmap.buffer  # the list that bitmap.buffer builds is slow
    source = np.ctypeslib.as_array(raw, shape=(bitmap.rows * bitmap.pitch,))
    source = source.reshape(bitmap.rows, bitmap.pitch).copy()
    source = source[:, :bitmap.width]
    top = MARGIN + BASELINE - glyph.bitmap_top
    left = MARGIN + glyph.bitmap_left
    r0, c0 = max(top, 0), max(left, 0)
    r1 = min(top + bitmap.rows, canvas.shape[0])
    c1 = min(left + bitmap.width, canvas.shape[1])
    canvas[r0:r1, c0:c1] = source[r0 - top:r1 - top, c0 - left:c1 - left]
    return canvas >= 128


def to_em(point):
    """Pixel centre (row, col) to em units (x, y up from the baseline)."""
    row, col = point
    return ((col - MARGIN + 0.5) * PX, (BASELINE - (row - MARGIN) - 0.5) * PX)


def simplify(points, epsilon=SIMPLIFY):
    """Douglas-Peucker."""
    if len(points) < 3:
        return list(points)
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        first, last = stack.pop()
        (ar, ac), (br, bc) = points[first], points[last]
        dr, dc = br - ar, bc - ac
        length = math.hypot(dr, dc)
        worst, worst_at = -1.0, None
        for i in range(first + 1, last):
            pr, pc = points[i]
            if length == 0:
                d = math.hypot(pr - ar, pc - ac)
            else:
                d = abs(dr * (ac - pc) - dc * (ar - pr)) / length
            if d > worst:
                worst, worst_at = d, i
        if worst_at is not None and worst > epsilon:
            keep[worst_at] = True
            stack.append((first, worst_at))
            stack.append((worst_at, last))
    return [p for p, k in zip(points, keep) if k]


def _turn(a, b, c):
    """Degrees between the directions a->b and b->c."""
    u = (b[0] - a[0], b[1] - a[1])
    v = (c[0] - b[0], c[1] - b[1])
    nu, nv = math.hypot(*u), math.hypot(*v)
    if nu == 0 or nv == 0:
        return 0.0
    cosine = max(-1.0, min(1.0, (u[0] * v[0] + u[1] * v[1]) / (nu * nv)))
    return math.degrees(math.acos(cosine))


def trim_hooks(points):
    """Cut the short sharp turns that serifs leave at the ends of an open stroke."""
    if len(points) < 3 or points[0] == points[-1]:
        return points
    points = list(points)
    for _ in range(2):
        while len(points) >= 3:
            a, b, c = points[-3], points[-2], points[-1]
            if math.hypot(c[0] - b[0], c[1] - b[1]) < HOOK and _turn(a, b, c) > HOOK_ANGLE:
                points.pop()
            else:
                break
        points.reverse()
    return points


class _Graph:
    """Skeleton pixels as clusters (junctions and ends) joined by edges of pixels."""

    def __init__(self, skeleton):
        self.pixels = set(zip(*np.nonzero(skeleton)))
        counts = ndimage.convolve(skeleton.astype(np.uint8), np.array(
            [[1, 1, 1], [1, 0, 1], [1, 1, 1]], dtype=np.uint8), mode='constant')
        self.degree = {p: int(counts[p]) for p in self.pixels}
        self.cluster_of = {}
        self.centres = []
        for p in self.pixels:
            if self.degree[p] != 2 and p not in self.cluster_of:
                self._grow_cluster(p)
        self.edges = []   # [cluster at start, cluster at end, points]
        self._trace_edges()

    def _around(self, p):
        r, c = p
        return [(r + dr, c + dc) for dr, dc in NEIGHBOURS if (r + dr, c + dc) in self.pixels]

    def _grow_cluster(self, seed):
        index = len(self.centres)
        members, todo = [], [seed]
        self.cluster_of[seed] = index
        while todo:
            p = todo.pop()
            members.append(p)
            for q in self._around(p):
                if self.degree[q] != 2 and q not in self.cluster_of:
                    self.cluster_of[q] = index
                    todo.append(q)
        self.centres.append((sum(m[0] for m in members) / len(members),
                             sum(m[1] for m in members) / len(members)))

    def _trace_edges(self):
        visited = set()
        for p, start in sorted(self.cluster_of.items()):
            for q in self._around(p):
                if q in self.cluster_of or q in visited:
                    continue
                path, prev, cur = [], p, q
                while cur not in self.cluster_of:
                    visited.add(cur)
                    path.append(cur)
                    ahead = [n for n in self._around(cur) if n != prev and n not in visited]
                    if not ahead:
                        break
                    # Prefer the end of the edge over a pixel that touches it diagonally.
                    ahead.sort(key=lambda n: (n not in self.cluster_of, n))
                    prev, cur = cur, ahead[0]
                end = self.cluster_of.get(cur)
                if end is None:
                    continue
                self.edges.append([start, end,
                                   [self.centres[start]] + path + [self.centres[end]]])
        # Rings without a junction or an end.
        for p in sorted(self.pixels - visited - set(self.cluster_of)):
            if p in visited:
                continue
            path, prev, cur = [], None, p
            while cur is not None and cur not in visited:
                visited.add(cur)
                path.append(cur)
                ahead = [n for n in self._around(cur) if n != prev and n not in visited]
                prev, cur = cur, (ahead[0] if ahead else None)
            if len(path) > 2:
                index = len(self.centres)
                self.centres.append(path[0])
                self.edges.append([index, index, path + [path[0]]])


def _edge_length(points):
    return sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(points, points[1:]))


def _ends(edges):
    count = {}
    for start, end, _ in edges:
        count[start] = count.get(start, 0) + 1
        count[end] = count.get(end, 0) + 1
    return count


def _prune(edges, radius_at, centres):
    """Drop spurs: edges from a junction to a free end shorter than the stroke is wide
    there. Where only one longer edge is left at the junction, the spurs were the fork
    of a serif or brush end: that edge is drawn on as far as the spurs reached."""
    for _ in range(2):
        count = _ends(edges)
        spurs_at = {}
        for index, (start, end, points) in enumerate(edges):
            free = [c for c in (start, end) if count[c] == 1]
            if len(free) != 1 or start == end:
                continue
            junction = end if free[0] == start else start
            spurs_at.setdefault(junction, []).append((_edge_length(points), index))
        drop, reach = set(), {}
        for junction, candidates in spurs_at.items():
            radius = radius_at(centres[junction])
            others = count[junction] - len(candidates)
            if others == 0:
                # A lone stroke ending in a fork: its longest branch is the stroke.
                candidates = sorted(candidates)[:-1]
                others = 1
            fork = [i for length, i in candidates if length < max(4.0, FORK * radius)]
            if others == 1 and len(fork) == len(candidates):
                drop.update(fork)
                reach[junction] = [edges[i][2][-1] if edges[i][0] == junction else edges[i][2][0]
                                   for i in fork]
                continue
            spurs = [i for length, i in candidates if length < max(4.0, SPUR * radius)]
            if others + len(candidates) - len(spurs) >= 2:
                drop.update(spurs)
        if not drop:
            break
        kept = []
        for index, (start, end, points) in enumerate(edges):
            if index in drop:
                continue
            if end in reach:
                points = _extended(points, reach[end])
            if start in reach:
                points = _extended(points[::-1], reach[start])[::-1]
            kept.append([start, end, points])
        edges = kept
    return edges


def _extended(points, tips):
    """points ending at a junction, drawn on along their own direction."""
    er, ec = points[-1]
    for br, bc in reversed(points[:-1]):
        if math.hypot(er - br, ec - bc) >= 8:
            break
    else:
        return points
    length = math.hypot(er - br, ec - bc)
    ur, uc = (er - br) / length, (ec - bc) / length
    reach = max((tr - er) * ur + (tc - ec) * uc for tr, tc in tips)
    if reach <= 0.5:
        return points
    return points + [(er + reach * ur, ec + reach * uc)]


def _direction(points):
    """Unit direction leaving points[0] along the edge, looking a few pixels ahead."""
    r0, c0 = points[0]
    for r, c in points[1:]:
        if math.hypot(r - r0, c - c0) >= 6:
            break
    d = math.hypot(r - r0, c - c0) or 1.0
    return ((r - r0) / d, (c - c0) / d)


def _chain(edges):
    """Join edges through their clusters, pairing the most nearly straight continuations,
    and always the two edges of a plain corner."""
    at = {}
    for index, (start, end, points) in enumerate(edges):
        at.setdefault(start, []).append((index, 0, _direction(points)))
        at.setdefault(end, []).append((index, 1, _direction(points[::-1])))
    link = {}
    for cluster, items in at.items():
        pairs = []
        for i in range(len(items)):
            for j in range(i + 1, len(items)):
                (ei, si, di), (ej, sj, dj) = items[i], items[j]
                if ei == ej:
                    continue
                cosine = di[0] * dj[0] + di[1] * dj[1]
                if len(items) == 2 or cosine < -0.7:
                    pairs.append((cosine, (ei, si), (ej, sj)))
        for _, a, b in sorted(pairs):
            if a not in link and b not in link:
                link[a], link[b] = b, a
    strokes, used = [], set()

    def walk(index, side):
        points = []
        while index not in used:
            used.add(index)
            run = edges[index][2] if side == 0 else edges[index][2][::-1]
            points.extend(run if not points else run[1:])
            nxt = link.get((index, 1 - side))
            if nxt is None:
                break
            index, side = nxt
        return points

    for index in range(len(edges)):
        for side in (0, 1):
            if index not in used and (index, side) not in link:
                strokes.append(walk(index, side))
    for index in range(len(edges)):
        if index not in used:
            strokes.append(walk(index, 0))
    return strokes


def _axis(component):
    """A dot's stroke: its principal axis through the centre."""
    rows, cols = np.nonzero(component)
    centre = np.array([rows.mean(), cols.mean()])
    coords = np.stack([rows, cols], axis=1) - centre
    if len(coords) < 3:
        return [tuple(centre), tuple(centre + 1)]
    values, vectors = np.linalg.eigh(np.cov(coords.T))
    axis = vectors[:, np.argmax(values)]
    half = max(1.5, 1.7 * math.sqrt(max(values.max(), 0.0)))
    return [tuple(centre - half * axis), tuple(centre + half * axis)]


def _outline(component):
    padded = np.pad(component, 1).astype(float)
    contours = []
    for contour in find_contours(padded, 0.5):
        points = [(r - 1, c - 1) for r, c in contour]
        points = simplify(points)
        if len(points) >= 3:
            if points[0] != points[-1]:
                points.append(points[0])
            contours.append(points)
    return contours


def glyph_strokes(image, solid_as_outline):
    """Strokes of a rendered glyph in pixel coordinates (row, col)."""
    distance = ndimage.distance_transform_edt(image)
    labels = label(image, connectivity=2)
    skeleton = skeletonize(image)
    strokes = []
    for number in range(1, labels.max() + 1):
        component = labels == number
        radius = distance[component].max()
        own = skeleton & component
        length = int(own.sum())
        blob = length < 2.5 * radius
        if solid_as_outline and (radius > SOLID_RADIUS or (blob and radius >= 3)):
            strokes.extend(_outline(component))
            continue
        if blob:
            strokes.append(_axis(component))
            continue
        graph = _Graph(own)

        def radius_at(point):
            r, c = int(round(point[0])), int(round(point[1]))
            return distance[r, c]

        edges = _prune(graph.edges, radius_at, graph.centres)
        for stroke in _chain(edges):
            if len(stroke) >= 2:
                strokes.append(trim_hooks(simplify(stroke)))
    return strokes


def em_strokes(face, character, solid_as_outline):
    image = render(face, character)
    if not image.any():
        return []
    return [[to_em(p) for p in stroke] for stroke in glyph_strokes(image, solid_as_outline)]
