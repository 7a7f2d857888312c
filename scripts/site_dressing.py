"""Site dressing for the level layouts: roads with their kerbs and fences, perimeter fences and
the clutter of a working site, all as instances of the prop templates (data/prefabs/prop_*.json).

Points are (x, z) on the ground. Every helper returns a list of scene objects; place_levels.py
hangs them under a "Site" object of each level. Nothing here may stand on a machine's path, a
zone or a hook's reach: each level says where its props go.
"""
import math

FENCE_PANEL = 3.5
KERB_RUN = 10.0
ROAD_PIECE = 10.0


def _r(v):
    return round(v, 3)


def prop(kind, name, x, z, yaw=0.0, scale=None, y=0.0):
    o = {"prefab": "prop_" + kind, "name": name, "position": [_r(x), y, _r(z)]}
    if yaw:
        o["rotation"] = [0, _r(yaw), 0]
    if scale:
        o["scale"] = [_r(s) for s in scale]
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


# The tutorial's truck route, its way points (x, z) as the truck drives it.
TUTORIAL_ROUTE = [(24, -48), (24, -29), (16.5, -22), (11, -14), (10, 1)]


def tutorial_site():
    # The sand heap stands out of the start's view: lit, it is the colour of the hints' text.
    return [{"name": "Site", "_note": "The fenced truck route into the bay, the crane's yard and its clutter.",
             "children":
                 haul_road("Route", TUTORIAL_ROUTE, width=8)
                 + perimeter("Perimeter", 52, gaps=[("S", 18, 30)])
                 + compound("Welfare", -27, 22, 125)
                 + stock("Stock", [
                     ("sand_pile", -14, 36, 0), ("gravel_pile", -28, -5, 40),
                     ("pipe_stack", 7, 27, 12), ("rebar", 14.5, 22, 32),
                     ("block_stack", 24, 8, 5), ("block_stack", 25.5, 8.3, -4),
                     ("pallet_stack", 24, 12, 8), ("pallet_stack", 25.5, 12.4, -10),
                     ("floodlight", -20, -22, 45), ("floodlight", 34, -30, -40),
                     ("skip", 34, -10, 0), ("pipe_stack", 36, -42, 80)])}]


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
