"""Site dressing for the level layouts: roads with their kerbs and fences, perimeter fences and
the clutter of a working site, all as instances of the prop templates (data/prefabs/prop_*.json).

Points are (x, z) on the ground. Every helper returns a list of scene objects; the level
generators hang them under a "Site" object of each level. Nothing here may stand on a machine's
path, a zone or a hook's reach: each level says where its props go.
"""
import math

from levelgen import rounded

FENCE_PANEL = 3.5
KERB_RUN = 10.0
ROAD_PIECE = 10.0


def prop(kind, name, x, z, yaw=0.0, scale=None, y=0.0):
    o = {"prefab": "prop_" + kind, "name": name, "position": [rounded(x), y, rounded(z)]}
    if yaw:
        o["rotation"] = [0, rounded(yaw), 0]
    if scale:
        o["scale"] = [rounded(s) for s in scale]
    return o


def _yaw(a, b):
    """The yaw that turns an object's +Z from a towards b."""
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def _pieces(a, b, length):
    """Centres of the ceil(L / length) equal pieces from a to b, and each one's stretch."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    total = math.hypot(dx, dz)
    n = max(1, math.ceil(total / length - 1e-6))
    return [(a[0] + dx * (i + 0.5) / n, a[1] + dz * (i + 0.5) / n) for i in range(n)], total / (n * length)


def fence_line(name, a, b):
    """Mesh fence panels from a to b, each a little shorter when the run is not a whole number
    of panels."""
    yaw = _yaw(a, b) - 90  # the panel lies along its X
    centres, stretch = _pieces(a, b, FENCE_PANEL)
    return [prop("fence", f"{name}{i}", x, z, yaw, [stretch, 1, 1]) for i, (x, z) in enumerate(centres)]


def kerb_line(name, a, b, road_side):
    """Kerb stones from a to b, their splayed face turned to the side of `road_side` (a point
    on the road)."""
    yaw = _yaw(a, b)
    # The kerb's +X after the turn; the splayed face is on its -X.
    t = math.radians(yaw)
    px, pz = math.cos(t), -math.sin(t)
    mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    if (road_side[0] - mid[0]) * px + (road_side[1] - mid[1]) * pz > 0:
        yaw += 180
    centres, stretch = _pieces(a, b, KERB_RUN)
    return [prop("kerb", f"{name}{i}", x, z, yaw, [1, 1, stretch]) for i, (x, z) in enumerate(centres)]


def road_line(name, a, b, width=7.0):
    """Road pieces from a to b, widened from their 7 m to `width`."""
    centres, stretch = _pieces(a, b, ROAD_PIECE)
    yaw = _yaw(a, b)
    return [prop("road", f"{name}{i}", x, z, yaw, [width / 7, 1, stretch])
            for i, (x, z) in enumerate(centres)]


def pad(name, x0, z0, x1, z1):
    """A plain asphalt rectangle between two corners."""
    return prop("road_pad", name, (x0 + x1) / 2, (z0 + z1) / 2,
                scale=[abs(x1 - x0) / 10, 1, abs(z1 - z0) / 10])


def _offset(points, d):
    """The polyline moved `d` to the right of its way (negative: left), mitred at its bends."""
    def line(p, q):
        dx, dz = q[0] - p[0], q[1] - p[1]
        n = math.hypot(dx, dz)
        nx, nz = dz / n, -dx / n
        return (p[0] + nx * d, p[1] + nz * d), (dx / n, dz / n)

    lines = [line(points[i], points[i + 1]) for i in range(len(points) - 1)]
    out = [lines[0][0]]
    for (p1, d1), (p2, d2) in zip(lines, lines[1:]):
        cross = d1[0] * d2[1] - d1[1] * d2[0]
        if abs(cross) < 1e-9:
            out.append(p2)
            continue
        t = ((p2[0] - p1[0]) * d2[1] - (p2[1] - p1[1]) * d2[0]) / cross
        out.append((p1[0] + d1[0] * t, p1[1] + d1[1] * t))
    last_p, last_d = lines[-1]
    end = points[-1]
    seg = math.hypot(end[0] - points[-2][0], end[1] - points[-2][1])
    out.append((last_p[0] + last_d[0] * seg, last_p[1] + last_d[1] * seg))
    return out


def haul_road(name, points, width=8.0, fence_offset=1.5, closed_start=True, closed_end=True,
              fences=True):
    """A site road along a polyline: asphalt with its markings, a pad on every bend, kerbs on
    both edges and mesh fences beyond them (across the ends too where `closed_*`), so a truck
    that runs wide is stopped by the fence instead of leaving the site."""
    objs = []
    for i in range(len(points) - 1):
        objs += road_line(f"{name}Road{i}_", points[i], points[i + 1], width)
    for i, p in enumerate(points[1:-1]):
        yaw = (_yaw(points[i], p) + _yaw(p, points[i + 2])) / 2
        objs.append(prop("road_pad", f"{name}Bend{i}", p[0], p[1], yaw, [width / 10, 1, width / 10]))
    for side, label in ((1, "R"), (-1, "L")):
        kerb = _offset(points, side * (width / 2 + 0.1))
        fence = _offset(points, side * (width / 2 + fence_offset))
        for i in range(len(kerb) - 1):
            mid = ((points[i][0] + points[i + 1][0]) / 2, (points[i][1] + points[i + 1][1]) / 2)
            objs += kerb_line(f"{name}Kerb{label}{i}_", kerb[i], kerb[i + 1], mid)
            if fences:
                objs += fence_line(f"{name}Fence{label}{i}_", fence[i], fence[i + 1])
        if label == "R":
            right = fence
        else:
            left = fence
    if fences and closed_start:
        objs += fence_line(f"{name}FenceStart", left[0], right[0])
    if fences and closed_end:
        objs += fence_line(f"{name}FenceEnd", left[-1], right[-1])
    return objs


def perimeter(name, half, gaps=()):
    """A square of mesh fence `half` metres out from the centre; `gaps` are (side, from, to)
    openings, side one of 'S', 'N', 'W', 'E' and from/to along it."""
    sides = {"S": ((-half, -half), (half, -half)), "N": ((-half, half), (half, half)),
             "W": ((-half, -half), (-half, half)), "E": ((half, -half), (half, half))}
    objs = []
    for side, (a, b) in sides.items():
        along = 0 if side in "SN" else 1
        cuts = sorted((g[1], g[2]) for g in gaps if g[0] == side)
        start = a[along]
        runs = []
        for lo, hi in cuts:
            runs.append((start, lo))
            start = hi
        runs.append((start, b[along]))
        for k, (lo, hi) in enumerate(runs):
            if hi - lo < 1:
                continue
            p, q = list(a), list(b)
            p[along], q[along] = lo, hi
            objs += fence_line(f"{name}{side}{k}_", tuple(p), tuple(q))
    return objs


def compound(name, x, z, yaw):
    """The site's welfare corner: two cabins side by side, toilets and a skip, laid out from
    (x, z) with the cabins' doors facing `yaw`."""
    t = math.radians(yaw)
    # Local frame: +Z where the doors face, +X along the row.
    def at(lx, lz):
        return x + lx * math.cos(t) + lz * math.sin(t), z - lx * math.sin(t) + lz * math.cos(t)
    objs = []
    for i, lx in enumerate((-3.3, 3.3)):
        objs.append(prop("site_office", f"{name}Office{i}", *at(lx, 0), yaw))
    for i, lx in enumerate((7.8, 9.1)):
        objs.append(prop("toilet", f"{name}Toilet{i}", *at(lx, 0.4), yaw))
    objs.append(prop("skip", f"{name}Skip", *at(-8.5, 1.5), yaw + 90))
    return objs


def stock(name, items):
    """Stock laid about: (kind, x, z, yaw) each."""
    return [prop(kind, f"{name}{i}", x, z, yaw) for i, (kind, x, z, yaw) in enumerate(items)]


# --- the levels' sites ---------------------------------------------------------------------
# Crane levels: the hook reaches 20 m from the mast, so everything taller than a kerb stands
# at least 22 m out; the access road comes in from the south gate to the mast's foot.

def crane_site():
    return [{"name": "Site", "_note": "Fence, access road and site clutter, all out of the hook's reach.",
             "children":
                 perimeter("Perimeter", 40, gaps=[("S", 5, 15)])
                 + haul_road("Access", [(10, -44), (10, -9)], width=7, fences=False)
                 + compound("Welfare", -27, 22, 125)
                 + stock("Stock", [
                     ("sand_pile", -29, 3, 0), ("gravel_pile", -28, -5, 40),
                     ("pipe_stack", 7, 27, 12), ("rebar", 14.5, 22, 32), ("rebar", 16, 23, 30),
                     ("block_stack", 22, 10, 5), ("block_stack", 23.5, 10.3, -4), ("block_stack", 22.7, 11.7, 12),
                     ("pallet_stack", 21.5, 14.5, 8), ("pallet_stack", 23, 15.2, -10),
                     ("floodlight", -20, -22, 45), ("floodlight", 23, -19, -40), ("floodlight", -12, 34, 160),
                     ("barrier", 4, -30, 90), ("barrier", 16, -30, 90),
                     ("cone", 5.5, -38, 0), ("cone", 14.5, -38, 0)])}]


# The tutorial's truck route, its way points (x, z) as the truck drives it: north from the
# south gate, left at the first bend and right at the second (seen from the cab, with +Z ahead
# +X is on the left), into the bay west of the crane.
TUTORIAL_ROUTE = [(-24, -48), (-24, -29), (-16.5, -22), (-11, -14), (-10, 1)]


def tutorial_site():
    # The sand heap stands out of the start's view: lit, it is the colour of the hints' text.
    return [{"name": "Site", "_note": "The fenced truck route into the bay, the crane's yard and its clutter.",
             "children":
                 haul_road("Route", TUTORIAL_ROUTE, width=8)
                 + perimeter("Perimeter", 52, gaps=[("S", -30, -18)])
                 + compound("Welfare", 27, 22, -125)
                 + stock("Stock", [
                     ("sand_pile", 14, 36, 0), ("gravel_pile", 28, -5, -40),
                     ("pipe_stack", -7, 27, -12), ("rebar", -14.5, 22, -32),
                     ("block_stack", -24, 8, -5), ("block_stack", -25.5, 8.3, 4),
                     ("pallet_stack", -24, 12, -8), ("pallet_stack", -25.5, 12.4, 10),
                     ("floodlight", 20, -22, -45), ("floodlight", -34, -30, 40),
                     ("skip", -34, -10, 0), ("pipe_stack", -36, -42, -80)])}]


def truck_route_site():
    """The haul road north through the site, its laydown pad on the right where the finish is,
    and the road running on north out of the site's far gate."""
    objs = road_line("MainRoad", (0, -12), (0, 85), 8)
    objs.append(pad("LaydownPad", 3.9, 36, 24.1, 80))
    objs += kerb_line("KerbL", (-4.1, -12), (-4.1, 85), (0, 0))
    objs += kerb_line("KerbR", (4.1, -12), (4.1, 36), (0, 0))
    objs += kerb_line("KerbRN", (4.1, 80), (4.1, 85), (0, 0))
    objs += kerb_line("KerbPadS", (4.1, 36), (24.1, 36), (14, 50))
    objs += kerb_line("KerbPadE", (24.1, 36), (24.1, 80), (14, 50))
    objs += kerb_line("KerbPadN", (4.1, 80), (24.1, 80), (14, 50))
    objs += fence_line("FenceL", (-5.5, -13.5), (-5.5, 85))
    objs += fence_line("FenceSouth", (-5.5, -13.5), (5.5, -13.5))
    objs += fence_line("FenceR", (5.5, -13.5), (5.5, 34.5))
    objs += fence_line("FencePadS", (5.5, 34.5), (25.5, 34.5))
    objs += fence_line("FencePadE", (25.5, 34.5), (25.5, 81.5))
    objs += fence_line("FencePadN", (25.5, 81.5), (5.5, 81.5))
    objs += fence_line("FenceRN", (5.5, 81.5), (5.5, 85))
    objs += compound("Welfare", -15, 52, 90)
    objs += stock("Stock", [
        ("pipe_stack", -10, 18, 90), ("rebar", -13, 28, 4), ("rebar", -14.5, 28.5, 2),
        ("sand_pile", 15, 18, 0), ("gravel_pile", 16, 8, 0), ("block_stack", 21, 45, 0),
        ("block_stack", 22.3, 45.4, 6), ("pallet_stack", 21.5, 47.5, -5), ("floodlight", -10, 72, 120),
        ("floodlight", 10, -8, -30), ("skip", -11, 5, 0), ("cone", -2.5, 84, 0), ("cone", 2.5, 84, 0)])
    return [{"name": "Site", "_note": "The fenced haul road and its laydown pad.", "children": objs}]


# --- the excavator levels' sites ------------------------------------------------------------
# Each machine works at the site's middle; its arm reaches about 9 m (the compact one 4 m), so
# everything taller than a kerb stands 12 m or more from where it works, and nothing stands on
# the ways it drives.

def _strip(name, x, z, size, color, yaw=0.0):
    """A flat marking on the ground (a trench, a slab): drawn, not solid."""
    o = {"name": name, "position": [rounded(x), 0.01, rounded(z)],
         "components": [{"type": "MeshRenderer", "mesh": "box", "size": size, "color": color}]}
    if yaw:
        o["rotation"] = [0, rounded(yaw), 0]
    return o


def _stub(name, x, z, size, yaw=0.0, color=(0.62, 0.6, 0.56)):
    """A broken piece of wall left standing: solid."""
    o = {"name": name, "position": [rounded(x), rounded(size[1] / 2), rounded(z)],
         "components": [{"type": "BoxCollider", "size": size},
                        {"type": "MeshRenderer", "mesh": "box", "size": size, "color": list(color)}]}
    if yaw:
        o["rotation"] = [0, rounded(yaw), 0]
    return o


def pipe_yard_site():
    """The pipe-laying yard: the truck came in on the road from the west gate; the pipe store
    and the open trench the pipes go to lie east, the welfare corner south-west."""
    objs = road_line("Access", (-44, 5), (8, 5), 7)
    objs += kerb_line("KerbN", (-44, 8.6), (-6, 8.6), (-20, 5))
    objs += kerb_line("KerbS", (-44, 1.4), (-6, 1.4), (-20, 5))
    objs += perimeter("Perimeter", 44, gaps=[("W", 0.5, 9.5)])
    objs += compound("Welfare", -24, -24, 45)
    objs.append(_strip("Trench", 26, 16, [24, 0.02, 1.4], [0.2, 0.16, 0.12]))
    objs.append(_strip("TrenchEdge", 26, 17.2, [24, 0.02, 1.0], [0.42, 0.33, 0.24]))
    objs += stock("Stock", [
        ("pipe_stack", 16, -12, 0), ("pipe_stack", 19.5, -12, 0), ("pipe_stack", 16, -16.5, 0),
        ("gravel_pile", 26, 21, 0), ("gravel_pile", 33, 21.5, 30),
        ("barrier", 17, 14.6, 0), ("barrier", 21, 14.6, 0), ("barrier", 25, 14.6, 0),
        ("barrier", 29, 14.6, 0), ("barrier", 33, 14.6, 0),
        ("floodlight", -14, 16, 140), ("floodlight", 24, -24, -40),
        ("skip", -12, -14, 90), ("rebar", 12, -22, 10),
        ("cone", -40, 1.8, 0), ("cone", -40, 8.2, 0), ("block_stack", -16, 14, 0)])
    return [{"name": "Site", "_note": "Access road, fence, pipe store, trench and welfare corner, all out of the arm's reach.",
             "children": objs}]


def street_works_site():
    """Street works: the road runs east-west past the works; the rings were set down at the
    works' east end and the shaft is dug in the road 10 m west of them, inside barriers."""
    objs = road_line("Street", (-44, -2.6), (44, -2.6), 8)
    objs += kerb_line("KerbN", (-44, 1.5), (-16, 1.5), (0, -2.6))
    objs += kerb_line("KerbNE", (8, 1.5), (44, 1.5), (0, -2.6))
    objs += kerb_line("KerbS", (-44, -6.7), (44, -6.7), (0, -2.6))
    objs.append(_strip("Dig", -10, -2.6, [3.2, 0.02, 3.2], [0.33, 0.26, 0.19]))
    objs += stock("Works", [
        ("barrier", -15, -6.2, 0), ("barrier", -11, -6.2, 0), ("barrier", -7, -6.2, 0),
        ("barrier", -3, -6.2, 0), ("barrier", 1, -6.2, 0), ("barrier", 4.5, -6.2, 0),
        ("barrier", -16.2, -4, 90), ("barrier", -16.2, 0, 90), ("barrier", 5.8, -4.5, 90),
        ("cone", -20, -3.5, 0), ("cone", -24, -4.5, 0), ("cone", -28, -5.5, 0),
        ("cone", 9, -3.5, 0), ("cone", 13, -4.5, 0), ("cone", 17, -5.5, 0)])
    objs += perimeter("Perimeter", 44, gaps=[("W", -6.5, 1.5), ("E", -6.5, 1.5)])
    objs += compound("Welfare", 16, 16, 200)
    objs += stock("Stock", [
        ("pallet_stack", -14, 13, 0), ("pallet_stack", -12.4, 13.3, 10), ("block_stack", -10.5, 13, -5),
        ("pipe_stack", -22, 14, 90), ("gravel_pile", -24, -16, 0), ("sand_pile", -16, -17, 0),
        ("floodlight", -4, 12, 180), ("floodlight", 12, -14, -30), ("skip", 4, 14, 0)])
    return [{"name": "Site", "_note": "The street with its kerbs, the barriered works round the shaft and the way from the rings to it, and the site clutter beyond.",
             "children": objs}]


def demolition_site():
    """A building coming down: the ground slab and the stubs of its walls east of the machine,
    rubble heaps, a heras fence round the site and the welfare corner by the gate."""
    objs = [_strip("GroundSlab", 20, -3, [16, 0.04, 18], [0.5, 0.5, 0.48])]
    for i, (x, z, sx, sz, h, yaw) in enumerate([
            (12.4, -10, 0.4, 4.5, 1.6, 0), (12.4, 4, 0.4, 3.5, 0.9, 0), (27.6, -6, 0.4, 10, 2.6, 0),
            (27.6, 5.5, 0.4, 2.5, 1.2, 0), (17, -11.8, 9, 0.4, 2.2, 0), (24, 5.8, 6, 0.4, 0.7, 0)]):
        objs.append(_stub(f"Wall{i}", x, z, [sx, h, sz], yaw))
    objs += stock("Rubble", [
        ("gravel_pile", 18, -4, 0), ("gravel_pile", 22, 1, 50), ("gravel_pile", 15, 12, 10),
        ("block_stack", 21, -9, 12), ("rebar", 19, 3.5, 35), ("rebar", 23.5, -3, -20)])
    objs += perimeter("Perimeter", 40, gaps=[("W", -6, 4)])
    objs += road_line("Access", (-40, -1), (-8, -1), 7)
    objs += compound("Welfare", -22, 20, 160)
    objs += stock("Stock", [
        ("skip", -14, -12, 0), ("skip", -10, -12, 0), ("floodlight", -12, 12, 135),
        ("floodlight", 30, 18, -135), ("barrier", -8, -5, 90), ("barrier", -8, 3, 90),
        ("cone", -36, -4, 0), ("cone", -36, 2, 0), ("toilet", -18, -20, 0)])
    return [{"name": "Site", "_note": "The building's slab and wall stubs, rubble, fence and welfare corner, all out of the arm's reach.",
             "children": objs}]
