"""Characters: the player's soldier and his ten guns, every enemy of the roster, the boss.

Enemies are seen from above at a slight angle. "moveD" walks down toward the player,
"moveR" walks to the right (the game mirrors it for left), "attackD"/"attackR" strike down
or to the right. Every frame is exactly the nominal box of its type, with the feet on the
anchor line, so the health bar and the shadow the game adds sit where they should.
Every enemy dies with the one shared "npc1_dead" cloud, as the roster asks.
"""
import math

from art import style
from art.pen import Pen, rot

OUT = style.OUTLINE
C = style.color


def smooth(x):
    x = max(0.0, min(1.0, x))
    return x * x * (3 - 2 * x)


def keyed(keys, a):
    """Interpolate a tuple of numbers over keyframes [(time, values)], with smooth steps."""
    for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
        if a <= t1:
            f = smooth((a - t0) / max(1e-6, t1 - t0))
            return tuple(p + (q - p) * f for p, q in zip(v0, v1))
    return keys[-1][1]


# ---------------------------------------------------------------- weapons (local shapes)
# Each weapon is drawn from the hand along the angle phi (screen degrees, 0 = right, 90 = down).

def draw_weapon(pen, kind, hx, hy, phi, k, flip=False):
    """Draw the weapon `kind` held at (hx, hy), pointing along phi, k = size unit."""
    sy = -1 if flip else 1

    def P(pts, col, ow=3):
        pen.poly(rot([(x, y * sy) for x, y in pts], hx, hy, phi), col, ow)

    if kind == "club":
        P([(-3 * k, -2 * k), (14 * k, -3.5 * k), (26 * k, -6 * k), (30 * k, 0), (26 * k, 6 * k), (14 * k, 3.5 * k), (-3 * k, 2 * k)], "wood")
        for x, y in ((20 * k, -5 * k), (25 * k, 4 * k)):
            px, py = rot([(x, y)], hx, hy, phi)[0]
            pen.dot(px, py, 1.2 * k, "wood_dark")
    elif kind == "dagger":
        P([(0, -1.6 * k), (5 * k, -1.6 * k), (5 * k, 1.6 * k), (0, 1.6 * k)], "wood_dark", 2)
        P([(5 * k, -2.5 * k), (18 * k, -1.2 * k), (22 * k, 0), (18 * k, 1.2 * k), (5 * k, 2.5 * k)], "steel", 2)
    elif kind == "hammer":
        P([(-4 * k, -1.8 * k), (24 * k, -1.8 * k), (24 * k, 1.8 * k), (-4 * k, 1.8 * k)], "wood")
        P([(20 * k, -9 * k), (32 * k, -9 * k), (32 * k, 9 * k), (20 * k, 9 * k)], "steel_dark")
    elif kind == "sword":
        P([(-4 * k, -1.5 * k), (3 * k, -1.5 * k), (3 * k, 1.5 * k), (-4 * k, 1.5 * k)], "brown", 2)
        P([(3 * k, -5 * k), (5 * k, -5 * k), (5 * k, 5 * k), (3 * k, 5 * k)], "gold", 2)
        P([(5 * k, -2.4 * k), (28 * k, -2.0 * k), (33 * k, 0), (28 * k, 2.0 * k), (5 * k, 2.4 * k)], "steel")
    elif kind == "staff":
        P([(-10 * k, -1.5 * k), (26 * k, -1.5 * k), (26 * k, 1.5 * k), (-10 * k, 1.5 * k)], "wood")
        px, py = rot([(30 * k, 0)], hx, hy, phi)[0]
        pen.glow(px, py, 9 * k, (120, 255, 120, 200))
        pen.ellipse(px, py, 4.5 * k, 4.5 * k, "lime", 2)
    elif kind == "mace":
        P([(-4 * k, -2 * k), (22 * k, -2 * k), (22 * k, 2 * k), (-4 * k, 2 * k)], "wood_dark")
        px, py = rot([(27 * k, 0)], hx, hy, phi)[0]
        for i in range(8):
            a = math.radians(i * 45 + phi)
            pen.poly([(px + math.cos(a) * 6 * k, py + math.sin(a) * 6 * k),
                      (px + math.cos(a + 0.25) * 11 * k, py + math.sin(a + 0.25) * 11 * k),
                      (px + math.cos(a + 0.5) * 6 * k, py + math.sin(a + 0.5) * 6 * k)], "steel", 2)
        pen.ellipse(px, py, 7 * k, 7 * k, "gunmetal")
    elif kind == "axe":
        P([(-8 * k, -1.8 * k), (30 * k, -1.8 * k), (30 * k, 1.8 * k), (-8 * k, 1.8 * k)], "wood")
        P([(20 * k, -2 * k), (16 * k, -12 * k), (30 * k, -10 * k), (28 * k, -2 * k)], "steel")
        P([(20 * k, 2 * k), (16 * k, 12 * k), (30 * k, 10 * k), (28 * k, 2 * k)], "steel")
    elif kind == "katana":
        P([(-3 * k, -1.3 * k), (4 * k, -1.3 * k), (4 * k, 1.3 * k), (-3 * k, 1.3 * k)], "red_dark", 2)
        P([(4 * k, -1.6 * k), (24 * k, -2.2 * k), (28 * k, -3.4 * k), (24 * k, 0.6 * k), (4 * k, 1.6 * k)], "white", 2)
    elif kind == "fist":
        pen.ellipse(hx, hy, 7 * k, 6.5 * k, "stone")


# ---------------------------------------------------------------- humanoid rig

ROSTER_HUMANOID = {
    # creator prefix: look of the type
    "npc1": dict(skin="lime", cloth="brown", cloth2="wood_dark", head="goblin", weapon="club", build=(1.0, 1.0, 0.9)),
    "npc2": dict(skin="skin_dark", cloth="purple", cloth2="purple_dark", head="hood", weapon="dagger", build=(0.85, 0.8, 1.0)),
    "npc5": dict(skin="orange", cloth="khaki", cloth2="brown", head="ogre", weapon="hammer", build=(1.35, 1.1, 0.8), scale=0.86),
    "npc6": dict(skin="white", cloth="steel_dark", cloth2="gunmetal", head="skull", weapon="sword", build=(0.9, 0.9, 1.0), shield=True),
    "npc7": dict(skin="stone", cloth="stone", cloth2="grey", head="golem", weapon="fist", build=(1.45, 1.05, 0.75), rock=True),
    "npc11": dict(skin="grass_dark", cloth="red", cloth2="gold_dark", head="shaman", weapon="staff", build=(1.0, 1.0, 0.9)),
    "npc12": dict(skin="cyan", cloth="olive", cloth2="olive_dark", head="troll", weapon="mace", build=(1.5, 1.05, 0.75), bomb=True, scale=0.84),
    "npc14": dict(skin="brown", cloth="red_dark", cloth2="gunmetal", head="bull", weapon="axe", build=(1.45, 1.1, 0.8), scale=0.86),
    "npc15": dict(skin="skin", cloth="black", cloth2="red", head="ninja", weapon="katana", build=(0.85, 0.95, 1.05), dual=True),
}


class Figure:
    """Proportions of one humanoid fitted into its box (all values in final pixels)."""

    def __init__(self, W, H, ay, build, scale=1.0):
        self.W, self.H = W, H
        self.feet = H * (1 - ay) - 2
        avail = (self.feet - 6) * scale
        wide, heavy, leggy = build
        self.u = u = avail / 100.0
        self.head_r = 17 * u * (1.1 if heavy > 1.05 else 1.0)
        self.leg = 24 * u * leggy
        self.torso = 100 * u - self.leg - self.head_r * 1.8
        self.body_w = 21 * u * wide
        self.limb = max(4.0, 9.5 * u * (wide ** 0.5))
        self.arm = self.torso * 0.95


def draw_head(pen, kind, p, hx, hy, r, view):
    """Head of the given kind centred on (hx, hy), radius r, facing down (D) or right (R)."""
    skin = p["skin"]
    side = view == "R"
    ex = r * 0.35  # eye spacing
    if kind == "goblin":
        for s in ((-1, 1) if not side else (-1,)):
            pen.poly([(hx + s * r * 0.8, hy - r * 0.1), (hx + s * r * 1.9, hy - r * 0.7), (hx + s * r * 0.7, hy + r * 0.45)], skin)
        pen.ellipse(hx, hy, r, r * 0.95, skin)
    elif kind == "hood":
        pen.poly([(hx - r * 1.05, hy + r * 0.7), (hx - r * (1.3 if side else 0.2), hy - r * 1.6),
                  (hx + r * 1.05, hy + r * 0.7)], p["cloth"])
        pen.ellipse(hx, hy, r * 1.05, r, p["cloth"])
        pen.ellipse(hx + (r * 0.3 if side else 0), hy + r * 0.1, r * 0.7, r * 0.62, "dark", 2, False)
        for s in ((-1, 1) if not side else (1,)):
            pen.dot(hx + (r * 0.5 if side else s * ex), hy + r * 0.05, r * 0.13, "yellow")
        return
    elif kind == "ogre":
        pen.ellipse(hx, hy, r * 1.05, r, skin)
    elif kind == "skull":
        pen.ellipse(hx, hy - r * 0.1, r * 0.95, r * 0.9, "white")
        jx = hx + (r * 0.25 if side else 0)
        pen.rrect((jx - r * 0.45, hy + r * 0.45, jx + r * 0.45, hy + r * 0.85), r * 0.15, "white", 2, False)
        for s in ((-1, 1) if not side else (1,)):
            pen.ellipse(hx + (r * 0.45 if side else s * ex), hy - r * 0.05, r * 0.24, r * 0.28, "black", 1, False)
            pen.dot(hx + (r * 0.45 if side else s * ex), hy - r * 0.05, r * 0.08, "red")
        for i in range(3):
            x = jx - r * 0.22 + i * r * 0.22
            pen.stroke([(x, hy + r * 0.5), (x, hy + r * 0.8)], OUT, 1)
        pen.flat_poly([(hx + (r * 0.55 if side else 0) - r * 0.08, hy + r * 0.3), (hx + (r * 0.55 if side else 0) + r * 0.08, hy + r * 0.3),
                       (hx + (r * 0.55 if side else 0), hy + r * 0.15)], OUT)
        # rusty helmet
        pen.poly([(hx - r * 1.05, hy - r * 0.25), (hx - r * 0.8, hy - r * 0.95), (hx, hy - r * 1.2),
                  (hx + r * 0.8, hy - r * 0.95), (hx + r * 1.05, hy - r * 0.25)], "dirt")
        return
    elif kind == "golem":
        pen.poly([(hx - r, hy - r * 0.8), (hx + r * 0.9, hy - r), (hx + r * 1.05, hy + r * 0.7),
                  (hx - r * 0.85, hy + r * 0.9)], "stone")
        pen.stroke([(hx - r * 0.5, hy - r * 0.8), (hx - r * 0.2, hy - r * 0.3)], style.shade("stone"), 1.2)
        for s in ((-1, 1) if not side else (1,)):
            x = hx + (r * 0.5 if side else s * ex)
            pen.glow(x, hy, r * 0.4, (120, 240, 255, 230))
            pen.dot(x, hy, r * 0.16, "white")
        return
    elif kind == "shaman":
        # feathers behind, then a wooden mask
        for i, col in enumerate(("red", "yellow", "cyan", "yellow", "red")):
            a = math.radians(-150 + i * 30)
            pen.poly([(hx, hy - r * 0.3), (hx + math.cos(a) * r * 2.0 - 3, hy + math.sin(a) * r * 2.0),
                      (hx + math.cos(a) * r * 2.0 + 3, hy + math.sin(a) * r * 2.0)], col, 2)
        pen.ellipse(hx, hy, r * 0.95, r, skin)
        mx = hx + (r * 0.3 if side else 0)
        pen.rrect((mx - r * 0.7, hy - r * 0.75, mx + r * 0.7, hy + r * 0.85), r * 0.35, "wood", 2)
        for s in ((-1, 1) if not side else (1,)):
            pen.flat_poly([(mx + s * r * 0.35 - r * 0.18, hy - r * 0.2), (mx + s * r * 0.35 + r * 0.18, hy - r * 0.2),
                           (mx + s * r * 0.35, hy + r * 0.05)], "yellow")
        pen.stroke([(mx - r * 0.35, hy + r * 0.45), (mx + r * 0.35, hy + r * 0.45)], OUT, 1.3)
        return
    elif kind == "troll":
        pen.poly([(hx - r * 0.2, hy - r * 0.9), (hx, hy - r * 1.7), (hx + r * 0.25, hy - r * 0.9)], "red", 2)
        pen.ellipse(hx, hy, r, r * 0.95, skin)
    elif kind == "bull":
        for s in (-1, 1):
            pen.poly([(hx + s * r * 0.6, hy - r * 0.5), (hx + s * r * 1.8, hy - r * 1.0), (hx + s * r * 2.0, hy - r * 1.8),
                      (hx + s * r * 1.35, hy - r * 0.45), (hx + s * r * 0.7, hy - r * 0.1)], "sand", 2)
        pen.ellipse(hx, hy, r, r * 1.05, skin)
    elif kind == "ninja":
        pen.ellipse(hx, hy, r, r, "black")
        pen.rrect((hx - r * 0.8 + (r * 0.3 if side else 0), hy - r * 0.35, hx + r * 0.8 + (r * 0.3 if side else 0), hy + r * 0.1), r * 0.2, "skin", 1, False)
        for s in ((-1, 1) if not side else (1,)):
            pen.dot(hx + (r * 0.55 if side else s * ex), hy - r * 0.12, r * 0.12, OUT)
        pen.rrect((hx - r * 1.0, hy - r * 0.75, hx + r * 1.0, hy - r * 0.5), 2, "red", 2, False)
        return

    # faces of the fleshy heads
    fx = hx + (r * 0.45 if side else 0)
    eyes = (1,) if side else (-1, 1)
    for s in eyes:
        x = fx + (0 if side else s * ex)
        if kind == "ogre":
            pen.dot(x, hy - r * 0.15, r * 0.13, OUT)
        else:
            pen.ellipse(x, hy - r * 0.15, r * 0.22, r * 0.25, "white", 1, False)
            pen.dot(x + (r * 0.06 if side else 0), hy - r * 0.1, r * 0.1, OUT)
    if kind in ("goblin", "troll"):
        # big nose and a grin
        pen.ellipse(fx + (r * 0.35 if side else 0), hy + r * 0.18, r * (0.28 if kind == "goblin" else 0.35), r * 0.22, style.shade(skin), 1, False)
        pen.stroke([(fx - r * 0.35, hy + r * 0.55), (fx, hy + r * 0.65), (fx + r * 0.35, hy + r * 0.55)], OUT, 1.2)
        pen.flat_poly([(fx - r * 0.12, hy + r * 0.6), (fx - r * 0.02, hy + r * 0.6), (fx - r * 0.07, hy + r * 0.78)], "white")
    elif kind == "ogre":
        pen.stroke([(fx - r * 0.45, hy + r * 0.45), (fx + r * 0.45, hy + r * 0.45)], OUT, 1.5)
        for s in ((-1, 1) if not side else (1,)):
            x = fx + s * r * 0.35 if not side else fx + r * 0.3
            pen.flat_poly([(x - r * 0.1, hy + r * 0.48), (x + r * 0.1, hy + r * 0.48), (x, hy + r * 0.12)], "white")
        pen.stroke([(fx - r * 0.4, hy - r * 0.45), (fx - r * 0.1, hy - r * 0.32)], OUT, 1.3)
        pen.stroke([(fx + r * 0.4, hy - r * 0.45), (fx + r * 0.1, hy - r * 0.32)], OUT, 1.3)
    elif kind == "bull":
        pen.ellipse(fx + (r * 0.35 if side else 0), hy + r * 0.45, r * 0.55, r * 0.4, "skin_dark", 2)
        for s in (-1, 1):
            pen.dot(fx + (r * 0.35 if side else 0) + s * r * 0.2, hy + r * 0.45, r * 0.07, OUT)
        pen.ellipse(fx + (r * 0.35 if side else 0), hy + r * 0.8, r * 0.2, r * 0.15, "gold", 1, False)
        pen.stroke([(fx - r * 0.45, hy - r * 0.4), (fx - r * 0.1, hy - r * 0.25)], OUT, 1.3)
        pen.stroke([(fx + r * 0.45, hy - r * 0.4), (fx + r * 0.1, hy - r * 0.25)], OUT, 1.3)


def draw_torso(pen, p, cx, top, bottom, w, view):
    """Torso between top and bottom, half-width w."""
    cloth, cloth2 = p["cloth"], p["cloth2"]
    if p.get("rock"):
        pen.poly([(cx - w * 1.1, top + 2), (cx + w * 1.05, top), (cx + w * 0.9, bottom), (cx - w * 0.8, bottom + 1)], cloth)
        pen.stroke([(cx - w * 0.3, top + (bottom - top) * 0.2), (cx + w * 0.1, top + (bottom - top) * 0.55),
                    (cx - w * 0.1, bottom - 2)], style.shade(cloth), 1.3)
        pen.glow(cx, top + (bottom - top) * 0.4, w * 0.35, (120, 240, 255, 160))
        return
    tw = w * (0.85 if view == "R" else 1.0)
    pen.rrect((cx - tw, top, cx + tw, bottom), w * 0.6, cloth)
    if p["head"] == "skull":
        for i in range(3):
            y = top + (bottom - top) * (0.25 + 0.2 * i)
            pen.stroke([(cx - tw * 0.6, y), (cx + tw * 0.6, y)], "white", 1.6)
        pen.stroke([(cx, top + 2), (cx, bottom - 2)], "white", 1.6)
    belt_y = top + (bottom - top) * 0.72
    pen.rrect((cx - tw, belt_y, cx + tw, belt_y + max(3, (bottom - top) * 0.14)), 1, cloth2, 2, False)
    if p["head"] == "shaman":
        for i in range(3):
            pen.dot(cx - tw * 0.5 + i * tw * 0.5, top + (bottom - top) * 0.3, max(1.5, w * 0.12), "white")
    if p["head"] == "ninja":
        pen.stroke([(cx - tw * 0.8, top + 2), (cx + tw * 0.8, belt_y)], "gunmetal", 1.5)


def draw_bomb(pen, cx, cy, r, side):
    """The big round bomb the bomber carries on his back, fuse lit."""
    pen.ellipse(cx, cy, r, r * 0.95, "gunmetal")
    pen.rrect((cx - r * 0.95, cy - r * 0.15, cx + r * 0.95, cy + r * 0.15), 2, "red", 2, False)
    pen.rrect((cx - r * 0.28 + side * r * 0.35, cy - r * 1.1, cx + r * 0.28 + side * r * 0.35, cy - r * 0.8), 2, "steel", 2)
    fx, fy = cx + side * r * 0.35, cy - r * 1.1
    pen.line([(fx, fy), (fx + side * r * 0.25, fy - r * 0.35), (fx + side * r * 0.5, fy - r * 0.4)], "wood", 3, 2)
    pen.glow(fx + side * r * 0.55, fy - r * 0.45, 7, (255, 210, 80, 255))
    for k in range(4):
        a = math.radians(k * 90 + 20)
        pen.stroke([(fx + side * r * 0.55, fy - r * 0.45),
                    (fx + side * r * 0.55 + math.cos(a) * 6, fy - r * 0.45 + math.sin(a) * 6)], "yellow", 1.5)


def humanoid(prefix, W, H, ay, view, t=0.0, atk=None):
    """One frame of a humanoid type: view D or R, walk phase t, or attack phase atk."""
    p = ROSTER_HUMANOID[prefix]
    f = Figure(W, H, ay, p["build"], p.get("scale", 1.0))
    pen = Pen(W, H)
    cx = W * ((0.56 if p.get("bomb") else 0.45) if view == "R" else 0.5)
    ph = 2 * math.pi * t
    walking = atk is None
    bob = -abs(math.sin(ph)) * f.u * 3.0 if walking else 0.0
    lean = 0.0
    if not walking:
        crouch = keyed([(0, (0, 0)), (0.45, (-2, -3)), (0.6, (3, 6)), (1, (0, 0))], atk)
        bob, lean = crouch[1] * f.u, crouch[0] * f.u * (1 if view == "R" else 0)
    hip_y = f.feet - f.leg + bob
    sh_y = hip_y - f.torso
    head_y = sh_y - f.head_r * 0.75
    bx = cx + lean
    k = f.u * (1.05 if p["weapon"] in ("hammer", "axe", "mace") else 1.15)
    col_far = style.shade(p["cloth2"], 0.8)
    weapon = p["weapon"]

    if view == "D":
        lift = f.leg * 0.28
        for s, lf in ((-1, max(0, math.sin(ph)) * lift if walking else 0), (1, max(0, -math.sin(ph)) * lift if walking else 0)):
            hx = bx + s * f.body_w * 0.45
            fy = f.feet - lf + (bob * 0.3)
            pen.line([(hx, hip_y), (hx + s * 1.5, fy - f.limb * 0.4)], p["cloth2"], f.limb)
            pen.ellipse(hx + s * 2, fy - f.limb * 0.3, f.limb * 0.75, f.limb * 0.5, "dark", 2)
        if p.get("bomb"):
            draw_bomb(pen, bx, sh_y + f.torso * 0.15, f.body_w * 1.05, 1)
        # arms: psi = arm angle (90 = hanging down), phi = weapon angle
        if walking:
            sw = math.sin(ph) * 14
            arm_keys = ((100 + sw, -70 + sw), (80 - sw, -110 - sw))
        else:
            # raised out to the side (so it stays inside the box), then swung down across the body
            wk = keyed([(0, (75, -65, 1.0)), (0.45, (-50, -80, 0.8)), (0.6, (25, 140, 1.2)), (1, (75, -65, 1.0))], atk)
            arm_keys = ((wk[0], wk[1]), (100, -110))
            k *= wk[2]
        shoulders = {1: (bx + f.body_w * 0.95, sh_y + f.limb * 0.5), -1: (bx - f.body_w * 0.95, sh_y + f.limb * 0.5)}
        hands = {}
        for s, (psi, phi) in zip((1, -1), arm_keys):
            sx, sy = shoulders[s]
            a = math.radians(psi if s == 1 else 180 - psi)
            hands[s] = (sx + math.cos(a) * f.arm * 0.8, sy + math.sin(a) * f.arm * 0.8, phi if s == 1 else 180 - phi)
        # weapon held high goes behind the head; otherwise in front
        behind = False
        if behind:
            draw_weapon(pen, weapon, hands[1][0], hands[1][1], hands[1][2], k)
        draw_torso(pen, p, bx, sh_y, hip_y + f.limb * 0.3, f.body_w, "D")
        for s in (1, -1):
            sx, sy = shoulders[s]
            hx, hy, phi = hands[s]
            pen.line([(sx, sy), (hx, hy)], p["cloth"] if not p.get("rock") else "stone", f.limb * 0.9)
            if p.get("shield") and s == -1:
                pen.ellipse(hx, hy + 2, f.body_w * 0.75, f.body_w * 0.85, "blue")
                pen.ellipse(hx, hy + 2, f.body_w * 0.25, f.body_w * 0.28, "gold", 2)
            elif p.get("dual") and s == -1:
                draw_weapon(pen, weapon, hx, hy, phi, k, True)
            pen.ellipse(hx, hy, f.limb * 0.62, f.limb * 0.62, p["skin"] if weapon != "fist" else "stone", 2)
        draw_head(pen, p["head"], p, bx, head_y, f.head_r, "D")
        if not behind:
            draw_weapon(pen, weapon, hands[1][0], hands[1][1], hands[1][2], k)
            pen.ellipse(hands[1][0], hands[1][1], f.limb * 0.62, f.limb * 0.62, p["skin"] if weapon != "fist" else "stone", 2)
    else:
        stride = f.leg * 0.45
        lift = f.leg * 0.22
        legs = []
        for s in (-1, 1):  # far leg first
            if walking:
                fx = bx + s * stride * math.sin(ph)
                lf = max(0, s * math.cos(ph)) * lift
            else:
                fx, lf = bx + s * stride * 0.35, 0
            legs.append((s, fx, lf))
        if p.get("bomb"):
            draw_bomb(pen, bx - f.body_w * 1.0, sh_y + f.torso * 0.4, f.body_w * 0.9, -1)
        for s, fx, lf in legs[:1]:
            pen.line([(bx, hip_y), (fx, f.feet - lf - f.limb * 0.4)], col_far, f.limb)
            pen.ellipse(fx + f.limb * 0.4, f.feet - lf - f.limb * 0.3, f.limb * 0.85, f.limb * 0.45, "dark", 2)
        # far arm swings against the near leg
        far_psi = 90 + (math.sin(ph) * 30 if walking else -20)
        fsx, fsy = bx - f.body_w * 0.2, sh_y + f.limb * 0.5
        fa = math.radians(far_psi)
        fhx, fhy = fsx + math.cos(fa) * f.arm * 0.8, fsy + math.sin(fa) * f.arm * 0.8
        if p.get("dual"):
            draw_weapon(pen, weapon, fhx, fhy, -40 + (math.sin(ph) * 20 if walking else 0), k)
        if p.get("shield"):
            pass
        else:
            pen.line([(fsx, fsy), (fhx, fhy)], style.shade(p["cloth"] if not p.get("rock") else "stone", 0.8), f.limb * 0.85)
            pen.ellipse(fhx, fhy, f.limb * 0.55, f.limb * 0.55, style.shade(p["skin"], 0.85), 2)
        draw_torso(pen, p, bx, sh_y, hip_y + f.limb * 0.3, f.body_w, "R")
        for s, fx, lf in legs[1:]:
            pen.line([(bx, hip_y), (fx, f.feet - lf - f.limb * 0.4)], p["cloth2"], f.limb)
            pen.ellipse(fx + f.limb * 0.4, f.feet - lf - f.limb * 0.3, f.limb * 0.85, f.limb * 0.45, "dark", 2)
        draw_head(pen, p["head"], p, bx + f.u * 2, head_y, f.head_r, "R")
        if walking:
            sw = -math.sin(ph) * 25
            psi, phi = 70 + sw, -55 + sw * 0.5
        else:
            psi, phi, kk = keyed([(0, (60, -50, 1.0)), (0.45, (-125, -160, 1.0)), (0.6, (15, 25, 1.1)), (1, (60, -50, 1.0))], atk)
            k *= kk
        sx, sy = bx + f.body_w * 0.2, sh_y + f.limb * 0.5
        a = math.radians(psi)
        hx, hy = sx + math.cos(a) * f.arm * 0.85, sy + math.sin(a) * f.arm * 0.85
        draw_weapon(pen, weapon, hx, hy, phi, k)
        pen.line([(sx, sy), (hx, hy)], p["cloth"] if not p.get("rock") else "stone", f.limb * 0.9)
        if p.get("shield"):
            pen.ellipse(bx + f.body_w * 0.7, sh_y + f.torso * 0.5, f.body_w * 0.45, f.body_w * 0.95, "blue")
        pen.ellipse(hx, hy, f.limb * 0.62, f.limb * 0.62, p["skin"] if weapon != "fist" else "stone", 2)
    return pen.finish()


# ---------------------------------------------------------------- beasts

def boar(W, H, ay, view, t=0.0, atk=None):
    """npc3: a charging wild boar, wide and low."""
    pen = Pen(W, H)
    feet = H * (1 - ay) - 2
    ph = 2 * math.pi * t
    walking = atk is None
    bob = -abs(math.sin(ph)) * 3 if walking else 0
    lunge = keyed([(0, (0,)), (0.4, (-8,)), (0.55, (14,)), (1, (0,))], atk)[0] if not walking else 0
    fur, fur_d = "brown", style.shade("brown", 0.8)
    if view == "R":
        bx = W * 0.47 + lunge
        by = feet - 30 + bob
        legs = [(-38, 0), (-22, math.pi), (24, math.pi), (40, 0)]
        for i, (lx, off) in enumerate(legs):
            sw = math.sin(ph + off) * 9 if walking else (4 if i % 2 else -4)
            lf = max(0, math.cos(ph + off)) * 5 if walking else 0
            col = fur_d if i in (1, 2) else fur
            pen.line([(bx + lx, by + 8), (bx + lx + sw, feet - lf - 3)], col, 10)
            pen.ellipse(bx + lx + sw + 1, feet - lf - 2, 6, 3.5, "dark", 2)
        pen.line([(bx - 52, by - 6), (bx - 62, by - 14 + math.sin(ph * 2) * 3)], fur, 3, 2)
        pen.ellipse(bx - 4, by - 4, 52, 27, fur)
        # bristles along the back
        for i in range(6):
            x = bx - 36 + i * 12
            pen.poly([(x - 5, by - 26), (x + 2, by - 38 - (i % 2) * 3), (x + 6, by - 25)], fur_d, 2)
        hx, hy = bx + 46, by + 2 + (6 if not walking and atk > 0.4 and atk < 0.7 else 0)
        pen.ellipse(hx, hy - 2, 24, 20, fur)
        pen.poly([(hx - 4, hy - 18), (hx - 14, hy - 34), (hx + 6, hy - 20)], fur_d, 2)
        pen.rrect((hx + 14, hy - 7, hx + 32, hy + 10), 6, "pink", 2)
        pen.dot(hx + 27, hy - 1, 1.6, OUT)
        pen.dot(hx + 27, hy + 4, 1.6, OUT)
        pen.poly([(hx + 12, hy + 10), (hx + 24, hy + 2), (hx + 18, hy + 14)], "white", 2)
        pen.ellipse(hx + 5, hy - 9, 4, 4, "white", 1, False)
        pen.dot(hx + 6, hy - 9, 2, OUT)
        pen.stroke([(hx, hy - 15), (hx + 10, hy - 12)], OUT, 1.5)
    else:
        bx = W * 0.5
        by = feet - 34 + bob
        grow = 1.0 + (lunge / 60 if not walking else 0)
        for i, s in enumerate((-1, 1)):
            lf = max(0, math.sin(ph) * s) * 7 if walking else 0
            pen.line([(bx + s * 30, by), (bx + s * 32, feet - lf - 3)], fur_d, 10)
            pen.ellipse(bx + s * 32, feet - lf - 2, 6, 3.5, "dark", 2)
        pen.ellipse(bx, by - 14, 46, 26, fur)
        for i in range(5):
            x = bx - 28 + i * 14
            pen.poly([(x - 6, by - 34), (x, by - 48 - (i % 2) * 4), (x + 6, by - 34)], fur_d, 2)
        for i, s in enumerate((-1, 1)):
            lf = max(0, -math.sin(ph) * s) * 7 if walking else 0
            pen.line([(bx + s * 17, by + 4), (bx + s * 18, feet - lf - 3)], fur, 10)
            pen.ellipse(bx + s * 18, feet - lf - 2, 6, 3.5, "dark", 2)
        hy = by + (8 if not walking and atk > 0.4 and atk < 0.7 else 0)
        r = 24 * grow
        for s in (-1, 1):
            pen.poly([(bx + s * 12, hy - 16), (bx + s * 28, hy - 34), (bx + s * 22, hy - 12)], fur_d, 2)
        pen.ellipse(bx, hy - 6, r, r * 0.85, fur)
        for s in (-1, 1):
            pen.ellipse(bx + s * 9, hy - 14, 4, 4, "white", 1, False)
            pen.dot(bx + s * 9, hy - 13, 2, OUT)
            pen.stroke([(bx + s * 15, hy - 22), (bx + s * 4, hy - 18)], OUT, 1.5)
        pen.rrect((bx - 12 * grow, hy - 2, bx + 12 * grow, hy + 12 * grow), 7, "pink", 2)
        pen.dot(bx - 4, hy + 5, 1.8, OUT)
        pen.dot(bx + 4, hy + 5, 1.8, OUT)
        for s in (-1, 1):
            pen.poly([(bx + s * 12, hy + 6), (bx + s * 22, hy - 8 * grow), (bx + s * 16, hy + 10)], "white", 2)
    return pen.finish()


def beetle(W, H, ay, view, t=0.0, atk=None):
    """npc4: an armoured horn beetle that scuttles on six legs."""
    pen = Pen(W, H)
    feet = H * (1 - ay) - 2
    ph = 2 * math.pi * t
    walking = atk is None
    shell, shell_d = "blue", "blue_dark"
    snap = keyed([(0, (0,)), (0.4, (-1,)), (0.6, (1,)), (1, (0,))], atk)[0] if not walking else 0
    if view == "R":
        bx, by = W * 0.45 + snap * 6, feet - 24 + (-abs(math.sin(ph * 1.5)) * 2 if walking else 0)
        for i, lx in enumerate((-22, 0, 22)):
            for far in (True, False):
                off = (i + (0.5 if far else 0)) * math.pi
                sw = math.sin(ph * 1.5 + off) * 7 if walking else 0
                lf = max(0, math.cos(ph * 1.5 + off)) * 4 if walking else 0
                col = "dark" if far else "gunmetal"
                pen.line([(bx + lx, by + 4), (bx + lx + sw - 4, by + 12), (bx + lx + sw + 2, feet - lf - 1)], col, 5, 2)
        pen.ellipse(bx - 4, by - 8, 34, 22, shell)
        pen.stroke([(bx - 36, by - 8), (bx + 28, by - 8)], style.shade(shell), 2)
        pen.dot(bx - 16, by - 18, 4, style.light(shell, 0.7))
        hx = bx + 34
        pen.ellipse(hx, by - 2, 13, 11, "gunmetal")
        horn = -40 - snap * 25
        pen.poly(rot([(0, -4), (26, -2), (30, 0), (26, 3), (0, 4)], hx + 6, by - 6, horn), "gold_dark", 2)
        pen.dot(hx + 6, by - 5, 2.5, "yellow")
        pen.dot(hx + 6.5, by - 5, 1.2, OUT)
    else:
        bx, by = W * 0.5, feet - 30 + (-abs(math.sin(ph * 1.5)) * 2 if walking else 0)
        for i, ly in enumerate((-12, 0, 12)):
            for s in (-1, 1):
                off = i * math.pi + (0 if s < 0 else math.pi)
                lf = max(0, math.sin(ph * 1.5 + off)) * 6 if walking else 0
                pen.line([(bx + s * 22, by + ly), (bx + s * 36, by + ly - 6 - lf), (bx + s * 40, by + ly + 12 - lf)], "gunmetal", 5, 2)
        pen.ellipse(bx, by - 6, 28, 26, shell)
        pen.stroke([(bx, by - 32), (bx, by + 18)], style.shade(shell), 2)
        pen.dot(bx - 12, by - 18, 4, style.light(shell, 0.7))
        hy = by + 20 + snap * 4
        pen.ellipse(bx, hy, 16, 11, "gunmetal")
        for s in (-1, 1):
            a = 60 + s * (25 - snap * 20) if s > 0 else 120 - (25 - snap * 20)
            pen.poly(rot([(0, -3), (16, -4), (20, 0), (14, 2), (0, 3)], bx + s * 8, hy + 6, 90 - s * (35 - snap * 25)), "gold_dark", 2)
            pen.dot(bx + s * 7, hy - 3, 3, "yellow")
            pen.dot(bx + s * 7, hy - 2.5, 1.4, OUT)
        pen.poly([(bx - 4, hy - 8), (bx, hy - 26 - snap * 6), (bx + 4, hy - 8)], "gold_dark", 2)
    return pen.finish()


def ghost(W, H, ay, view, t=0.0, atk=None):
    """npc8 (the phasing type): a hooded wraith that floats and casts a dark orb."""
    pen = Pen(W, H)
    feet = H * (1 - ay) - 2
    ph = 2 * math.pi * t
    walking = atk is None
    fl = math.sin(ph) * 4
    bx = W * 0.5 + (4 if view == "R" else 0)
    top = 18 + fl
    body = "purple"
    lay = pen.layer()
    tail = []
    n = 5
    for i in range(n + 1):
        x = bx - 24 + i * 48 / n
        wav = math.sin(ph * 2 + i * 1.3) * 4
        tail.append((x + wav * (1.5 if view == "R" else 0.5), feet - 14 + (6 if i % 2 else 0) + wav * 0.5 + fl))
    pts = [(bx - 18, top + 22), (bx - 8, top + 2), (bx + 8, top + 2), (bx + 18, top + 22), (bx + 26, feet - 20 + fl)] + tail[::-1] + [(bx - 26, feet - 20 + fl)]
    if view == "R":
        pts = [(x - (y - top) * 0.12, y) for x, y in pts]
    lay.poly(pts, body)
    lay.ellipse(bx + (4 if view == "R" else 0), top + 20, 13, 12, "black", 2, False)
    for s in ((-1, 1) if view == "D" else (1,)):
        lay.glow(bx + (9 if view == "R" else s * 5), top + 20, 4, (160, 255, 200, 255))
        lay.dot(bx + (9 if view == "R" else s * 5), top + 20, 1.8, "white")
    # arms: drifting while floating, raised while casting
    if walking:
        raise_, orb = 0.15 + 0.1 * math.sin(ph), 0
    else:
        raise_ = keyed([(0, (0.2,)), (0.5, (1.0,)), (0.75, (1.0,)), (0.85, (0.3,)), (1, (0.2,))], atk)[0]
        orb = keyed([(0, (0,)), (0.2, (0.2,)), (0.7, (1.0,)), (0.8, (1.3,)), (0.86, (0,)), (1, (0,))], atk)[0]
    for s in (-1, 1):
        sx, sy = bx + s * 14, top + 36
        hx = sx + s * (16 - raise_ * 6) + (6 if view == "R" else 0)
        hy = sy + 16 - raise_ * 34
        lay.line([(sx, sy), (hx, hy)], style.shade(body, 0.85), 7, 2)
        lay.poly([(hx - 4, hy - 2), (hx + s * 6, hy - 6), (hx + s * 3, hy + 4)], "white", 2)
    if orb > 0:
        ox, oy = (bx + (10 if view == "R" else 0), top - 2 + (1 - min(orb, 1)) * 10) if orb <= 1 else \
            (bx + (orb - 1) * 60 * (1 if view == "R" else 0), top + (orb - 1) * (0 if view == "R" else 120))
        r = 4 + 8 * min(orb, 1)
        lay.glow(ox, oy, r * 1.8, (150, 60, 220, 220))
        lay.ellipse(ox, oy, r, r, "purple_dark", 2)
        lay.dot(ox - r * 0.3, oy - r * 0.3, r * 0.3, (230, 200, 255, 255))
    pen.put(lay, 0.92)
    return pen.finish()


# ---------------------------------------------------------------- roster table

# prefix: (width, height, anchor y, drawer, frame counts moveD, moveR, attackD, attackR or None)
ROSTER = {
    "npc1": (80, 80, 0.1, "h", 8, 8, 8, 8),
    "npc2": (60, 70, 0.0, "h", 8, 8, 5, 5),
    "npc3": (145, 95, 0.2, boar, 7, 7, 7, 7),
    "npc4": (98, 75, 0.1, beetle, 8, 8, 5, 5),
    "npc5": (115, 110, 0.1, "h", 8, 8, 5, 5),
    "npc6": (90, 100, 0.1, "h", 7, 7, 7, 7),
    "npc7": (110, 105, 0.1, "h", 8, 8, 4, 4),
    "npc8": (100, 100, 0.1, ghost, 8, 8, 20, 20),
    "npc11": (120, 100, 0.0, "h", 9, 10, 10, 10),
    "npc12": (180, 150, 0.0, "h", 8, 8, 4, None),
    "npc14": (160, 130, 0.1, "h", 8, 8, 20, None),
    "npc15": (100, 100, 0.1, "h", 8, 8, 1, None),
}


def enemy_frame(prefix, view, t=0.0, atk=None):
    """One frame of an enemy: view 'D' or 'R', walk phase t or attack phase atk."""
    W, H, ay, drawer = ROSTER[prefix][:4]
    if drawer == "h":
        return humanoid(prefix, W, H, ay, view, t, atk)
    return drawer(W, H, ay, view, t, atk)


def attack_times(n):
    """Where in the strike (0..1) each of n attack frames falls: short attacks keep the key poses."""
    fixed = {1: [0.6], 2: [0.45, 0.6], 3: [0.0, 0.45, 0.6], 4: [0.0, 0.45, 0.6, 0.8], 5: [0.0, 0.3, 0.45, 0.6, 0.8]}
    return fixed.get(n, [i / n for i in range(n)])


def enemy_frames():
    """Every walk and attack frame of every enemy type, by frame name."""
    out = {}
    for prefix, (W, H, ay, drawer, md, mr, ad, ar) in ROSTER.items():
        for i in range(md):
            out[f"{prefix}_moveD_00{i + 1}.png"] = enemy_frame(prefix, "D", t=i / md)
        for i in range(mr):
            out[f"{prefix}_moveR_00{i + 1}.png"] = enemy_frame(prefix, "R", t=i / mr)
        for i, a in enumerate(attack_times(ad)):
            out[f"{prefix}_attackD_00{i + 1}.png"] = enemy_frame(prefix, "D", atk=a)
        for i, a in enumerate(attack_times(ar or 0)):
            out[f"{prefix}_attackR_00{i + 1}.png"] = enemy_frame(prefix, "R", atk=a)
    return out


def death_frames():
    """npc1_dead: the cartoon dust cloud every enemy vanishes in (13 frames, fading)."""
    out = {}
    rnd = style.rng(1301)
    puffs = [(rnd.uniform(-24, 24), rnd.uniform(-16, 12), rnd.uniform(10, 17)) for _ in range(9)]
    stars = [(rnd.uniform(0, 2 * math.pi), rnd.uniform(18, 30)) for _ in range(5)]
    for i in range(13):
        f = i / 12.0
        pen = Pen(80, 80)
        cx, cy = 40, 44 - f * 10
        grow = min(1.0, 0.35 + f * 2.2)
        if i < 3:
            pen.glow(cx, cy, 30 * grow, (255, 240, 180, 220))
        for j, (dx, dy, r) in enumerate(puffs):
            rr = r * grow * (1.0 - 0.35 * max(0, f - 0.5))
            pen.ellipse(cx + dx * grow, cy + dy * grow - f * 6 * (j % 3), rr, rr * 0.9,
                        style.mix("white", "stone", 0.3 + 0.4 * f), 2)
        for a, d in stars:
            aa = a + f * 2.5
            sx, sy = cx + math.cos(aa) * d * grow, cy - 6 + math.sin(aa) * d * 0.5 * grow
            s = 4.5 * (1 - f * 0.6)
            pen.poly([(sx, sy - s), (sx + s * 0.3, sy - s * 0.3), (sx + s, sy), (sx + s * 0.3, sy + s * 0.3),
                      (sx, sy + s), (sx - s * 0.3, sy + s * 0.3), (sx - s, sy), (sx - s * 0.3, sy - s * 0.3)], "yellow", 1)
        alpha = 1.0 if f < 0.5 else max(0.05, 1.0 - (f - 0.5) * 1.9)
        out[f"npc1_dead_00{i + 1}.png"] = pen.finish(alpha)
    return out


# ---------------------------------------------------------------- player and guns

# gun id: (in-hand frame, icon frame, shop id, length, height, look, barrel height).
# Lengths and barrel heights put each muzzle where the game shows that gun's flash: the gun
# hangs from (15, 9) on the arm and its flash sits at, e.g., (120, 22) for the rifle.
GUNS = {
    1: ("gun.png", "logo_gun.png", 1, 67, 16, "pistol", 3),
    2: ("ak.png", "logo_ak.png", 3, 97, 22, "ak", 13),
    3: ("zhongjiqiang.png", "logo_zhongjiqiang.png", 6, 97, 30, "hmg", 2),
    4: ("pao.png", "logo_pao.png", 5, 84, 34, "cannon", 0),
    5: ("jian.png", "logo_jian.png", 8, 70, 44, "crossbow", 0),
    6: ("huoyan.png", "logo_huoyan.png", 4, 84, 30, "flame", 0),
    7: ("huojianpao.png", "logo_huojianpao.png", 7, 87, 28, "rocket", -1),
    8: ("jiguang.png", "logo_jiguang.png", 2, 67, 24, "laser", 1),
    9: ("lvguang.png", "logo_lvguang.png", 10, 88, 32, "green", 0),
    10: ("languang.png", "logo_languang.png", 9, 82, 30, "blue", 5),
}


def draw_gun(pen, look, x0, cy, L, Hh, ow=3):
    """A gun pointing right, grip at x0, barrel axis at cy, length L, height Hh."""
    h = Hh / 2.0
    if look == "pistol":
        # a long-barrelled service pistol: angled grip, trigger guard, slide, barrel shroud
        pen.poly([(x0 + L * 0.06, cy), (x0 + L * 0.3, cy), (x0 + L * 0.24, cy + h * 1.15), (x0, cy + h * 1.15)], "wood", ow)
        pen.line([(x0 + L * 0.3, cy + h * 0.1), (x0 + L * 0.36, cy + h * 0.75), (x0 + L * 0.46, cy + h * 0.1)],
                 "gunmetal", max(1.5, h * 0.2), max(1, ow - 1))
        pen.rrect((x0 + L * 0.5, cy - h * 0.5, x0 + L, cy - h * 0.02), 2, "steel_dark", ow)
        for i in range(3):
            pen.dot(x0 + L * (0.62 + i * 0.1), cy - h * 0.26, max(0.8, h * 0.1), "black")
        pen.rrect((x0, cy - h * 0.8, x0 + L * 0.6, cy + h * 0.15), 3, "gunmetal", ow)
        pen.rrect((x0 + L * 0.05, cy - h * 0.72, x0 + L * 0.5, cy - h * 0.45), 1, "steel", max(1, ow - 1), False)
    elif look == "ak":
        pen.poly([(x0, cy - h * 0.3), (x0 + L * 0.3, cy - h * 0.4), (x0 + L * 0.3, cy + h * 0.3), (x0 + L * 0.05, cy + h * 0.9), (x0, cy + h * 0.6)], "wood", ow)
        pen.poly([(x0 + L * 0.42, cy + h * 0.1), (x0 + L * 0.55, cy + h * 0.1), (x0 + L * 0.6, cy + h * 1.0), (x0 + L * 0.5, cy + h * 1.0)], "gunmetal", ow)
        pen.rrect((x0 + L * 0.28, cy - h * 0.5, x0 + L * 0.7, cy + h * 0.2), 2, "gunmetal", ow)
        pen.rrect((x0 + L * 0.62, cy - h * 0.3, x0 + L * 0.8, cy + h * 0.15), 2, "wood", ow)
        pen.rrect((x0 + L * 0.7, cy - h * 0.18, x0 + L, cy + h * 0.02), 1, "steel_dark", max(1, ow - 1))
    elif look == "hmg":
        pen.rrect((x0, cy - h * 0.6, x0 + L * 0.45, cy + h * 0.7), 4, "olive", ow)
        pen.rrect((x0 + L * 0.1, cy + h * 0.1, x0 + L * 0.32, cy + h * 1.0), 3, "steel_dark", ow)
        for i in range(3):
            y = cy - h * 0.35 + i * h * 0.3
            pen.rrect((x0 + L * 0.4, y - h * 0.12, x0 + L, y + h * 0.12), 1, "steel", max(1, ow - 1), False)
        pen.rrect((x0 + L * 0.52, cy - h * 0.6, x0 + L * 0.6, cy + h * 0.45), 1, "gunmetal", max(1, ow - 1))
        pen.rrect((x0 + L * 0.9, cy - h * 0.55, x0 + L * 0.98, cy + h * 0.4), 1, "gunmetal", max(1, ow - 1))
    elif look == "cannon":
        pen.rrect((x0, cy - h * 0.5, x0 + L * 0.35, cy + h * 0.6), 4, "wood", ow)
        pen.poly([(x0 + L * 0.25, cy - h * 0.6), (x0 + L * 0.92, cy - h * 0.85), (x0 + L * 0.92, cy + h * 0.85), (x0 + L * 0.25, cy + h * 0.6)], "gunmetal", ow)
        pen.rrect((x0 + L * 0.86, cy - h, x0 + L, cy + h), 3, "steel_dark", ow)
        pen.rrect((x0 + L * 0.5, cy - h * 0.8, x0 + L * 0.56, cy + h * 0.8), 1, "gold", max(1, ow - 1), False)
    elif look == "crossbow":
        pen.rrect((x0, cy - h * 0.18, x0 + L * 0.85, cy + h * 0.18), 2, "wood", ow)
        pts = [(x0 + L * 0.62, cy - h), (x0 + L * 0.82, cy - h * 0.2), (x0 + L * 0.82, cy + h * 0.2), (x0 + L * 0.62, cy + h)]
        pen.line(pts, "wood_dark", max(3, Hh * 0.12), ow)
        pen.stroke([(x0 + L * 0.62, cy - h), (x0 + L * 0.3, cy), (x0 + L * 0.62, cy + h)], "white", 1)
        pen.poly([(x0 + L * 0.3, cy - 2), (x0 + L * 0.95, cy - 2), (x0 + L, cy), (x0 + L * 0.95, cy + 2), (x0 + L * 0.3, cy + 2)], "steel", max(1, ow - 1))
    elif look == "flame":
        pen.ellipse(x0 + L * 0.2, cy - h * 0.25, L * 0.18, h * 0.7, "red", ow)
        pen.rrect((x0 + L * 0.3, cy - h * 0.35, x0 + L * 0.85, cy + h * 0.35), 3, "steel_dark", ow)
        pen.poly([(x0 + L * 0.8, cy - h * 0.5), (x0 + L, cy - h * 0.7), (x0 + L, cy + h * 0.7), (x0 + L * 0.8, cy + h * 0.5)], "gunmetal", ow)
        pen.rrect((x0 + L * 0.4, cy + h * 0.2, x0 + L * 0.5, cy + h * 0.95), 1, "wood", max(1, ow - 1))
        pen.dot(x0 + L * 0.2, cy - h * 0.4, h * 0.2, "yellow")
    elif look == "rocket":
        pen.rrect((x0, cy - h * 0.7, x0 + L * 0.92, cy + h * 0.7), h * 0.6, "army", ow)
        pen.rrect((x0 + L * 0.85, cy - h * 0.85, x0 + L, cy + h * 0.85), 3, "olive_dark", ow)
        pen.poly([(x0 + L * 0.96, cy - h * 0.45), (x0 + L * 1.04, cy), (x0 + L * 0.96, cy + h * 0.45)], "red", max(1, ow - 1))
        pen.rrect((x0 + L * 0.3, cy + h * 0.5, x0 + L * 0.4, cy + h * 1.0), 1, "gunmetal", max(1, ow - 1))
        pen.rrect((x0 + L * 0.45, cy - h * 1.0, x0 + L * 0.6, cy - h * 0.6), 1, "gunmetal", max(1, ow - 1))
        pen.rrect((x0 + L * 0.1, cy - h * 0.7, x0 + L * 0.16, cy + h * 0.7), 1, "yellow", max(1, ow - 1), False)
    elif look in ("laser", "green", "blue"):
        body, glowc = {"laser": ("steel", (255, 80, 80, 255)), "green": ("grass_dark", (120, 255, 120, 255)),
                       "blue": ("blue_dark", (90, 200, 255, 255))}[look]
        pen.rrect((x0 + L * 0.15, cy + h * 0.1, x0 + L * 0.3, cy + h * 1.0), 2, "gunmetal", ow)
        pen.poly([(x0, cy - h * 0.5), (x0 + L * 0.75, cy - h * 0.7), (x0 + L * 0.9, cy - h * 0.3), (x0 + L * 0.9, cy + h * 0.3), (x0 + L * 0.75, cy + h * 0.5), (x0, cy + h * 0.4)], body, ow)
        if look == "green":
            pen.ellipse(x0 + L * 0.9, cy, h * 0.8, h * 0.8, "green", ow)
        elif look == "blue":
            for i in range(3):
                pen.rrect((x0 + L * (0.55 + i * 0.12), cy - h * 0.8, x0 + L * (0.6 + i * 0.12), cy + h * 0.8), 1, "cyan", max(1, ow - 1))
        pen.rrect((x0 + L * 0.86, cy - h * 0.2, x0 + L, cy + h * 0.2), 2, "gunmetal", max(1, ow - 1))
        pen.glow(x0 + L * 0.45, cy - h * 0.05, h * 0.6, glowc)
        pen.rrect((x0 + L * 0.25, cy - h * 0.2, x0 + L * 0.7, cy + h * 0.05), 2, glowc, 1, False)


def gun_in_hand(gid):
    """The gun as the soldier holds it: pointing right, grip at the left edge, barrel `up` px above mid-height."""
    name, _, _, L, Hh, look, up = GUNS[gid]
    W, H = L + 6, Hh + 8 + 2 * abs(up)
    pen = Pen(W, H)
    draw_gun(pen, look, 2, H / 2 - up, L, Hh)
    return pen.finish()


def gun_icon(gid, w=100, h=56, ow=2):
    """A gun fitted into w x h, tilted a little, for the bottom bar and the shop list."""
    _, _, _, L, Hh, look, _ = GUNS[gid]
    k = min((w - 10) / L, (h - 8) / (Hh * 1.5))
    pen = Pen(w, h)
    pen.glow(w / 2, h / 2, min(w, h) * 0.45, (255, 255, 220, 90))
    draw_gun(pen, look, (w - L * k) / 2, h / 2, L * k, Hh * k, ow)
    return pen.finish()


def gun_picture(gid, w=320, h=170):
    """The big shop picture of a gun: large, on a soft spotlight."""
    _, _, _, L, Hh, look, _ = GUNS[gid]
    k = min((w - 30) / L, (h - 40) / (Hh * 1.6))
    pen = Pen(w, h)
    pen.glow(w / 2, h / 2, h * 0.48, (255, 250, 210, 140))
    pen.shadow(w / 2, h / 2 + Hh * k * 0.75, L * k * 0.45, 8, 50)
    draw_gun(pen, look, (w - L * k) / 2, h / 2, L * k, Hh * k, 4)
    return pen.finish()


def empty_slot_icon(w=100, h=56):
    """logo_gun_0.png: an empty carry slot (a faint gun outline)."""
    pen = Pen(w, h)
    lay = pen.layer()
    draw_gun(lay, "pistol", 22, h / 2, 56, 22, 2)
    pen.put(lay, 0.25)
    return pen.finish()


def player_body():
    """body.png: the soldier's torso and arms seen from above, aiming right (the game turns it)."""
    W, H = 46, 44
    pen = Pen(W, H)
    # image coordinates: head at (15, 14), gun grip at (15, 35) - the node places them there
    pen.line([(13, 10), (24, 24), (33, 33)], "army", 7)          # left arm reaching to the barrel
    pen.ellipse(14, 22, 11, 19, "army")                           # shoulders, seen from above
    pen.rrect((6, 14, 12, 30), 2, "olive_dark", 2, False)        # backpack strap
    pen.line([(14, 35), (24, 36), (30, 35)], "army", 7)           # right arm on the grip
    pen.ellipse(33, 34, 3.6, 3.6, "skin", 2)
    pen.ellipse(30, 35.5, 3.6, 3.6, "skin", 2)
    return pen.finish()


def player_foot():
    """foot.png: the soldier's boots and legs under him."""
    W, H = 26, 20
    pen = Pen(W, H)
    pen.shadow(13, 14, 12, 5, 60)
    for x in (7, 19):
        pen.line([(x, 3), (x, 12)], "olive_dark", 7)
        pen.ellipse(x, 14, 5, 4, "dark", 2)
    return pen.finish()


def player_heads():
    """headR_001 ... headR_006: the helmeted head from above, glancing around while he aims."""
    out = {}
    for i in range(6):
        a = math.sin(i / 6 * 2 * math.pi)
        pen = Pen(26, 26)
        cx, cy = 13, 13
        pen.ellipse(cx + 3, cy + a * 2.0, 6, 4.5, "skin", 2)                # face under the rim, looking ahead
        pen.ellipse(cx - 0.5, cy + a * 0.7, 10, 10, "army")                   # helmet turns with the face
        pen.ellipse(cx - 0.5, cy, 6.5, 6.5, "olive", 1, False)
        pen.stroke([(cx - 8, cy + 4), (cx + 8, cy - 4)], "olive_dark", 1.2)   # helmet net
        pen.stroke([(cx - 8, cy - 4), (cx + 8, cy + 4)], "olive_dark", 1.2)
        pen.dot(cx - 4 + a * 1.5, cy - 4 + a, 1.8, style.light("army", 0.6))  # glint moves as he turns
        out[f"headR_00{i + 1}.png"] = pen.finish()
    return out


# ---------------------------------------------------------------- boss

def boss_body():
    """boss_shenti.png: a scorpion demon seen from above, head toward the player (bottom)."""
    W, H = 131, 233
    pen = Pen(W, H)
    cx = W / 2
    # back plates (top of the picture = rear), then the thorax and the head at the bottom
    for i, (y, r) in enumerate(((40, 26), (66, 32), (94, 38), (124, 42))):
        pen.ellipse(cx, y, r, 17, "purple_dark" if i % 2 else "purple")
    pen.ellipse(cx, 160, 46, 34, "red_dark")
    for s in (-1, 1):
        pen.poly([(cx + s * 20, 140), (cx + s * 40, 122), (cx + s * 32, 146)], "gold", 2)
    head_y = 200
    pen.ellipse(cx, head_y, 34, 26, "red")
    for s in (-1, 1):
        pen.poly([(cx + s * 8, head_y + 20), (cx + s * 20, head_y + 30), (cx + s * 14, head_y + 18)], "white", 2)
        pen.glow(cx + s * 13, head_y - 4, 7, (255, 240, 90, 255))
        pen.ellipse(cx + s * 13, head_y - 4, 6, 4.5, "yellow", 2)
        pen.dot(cx + s * 13, head_y - 3, 2, OUT)
        pen.poly([(cx + s * 20, head_y - 18), (cx + s * 34, head_y - 38), (cx + s * 28, head_y - 14)], "sand", 2)
    pen.stroke([(cx - 12, head_y + 12), (cx, head_y + 16), (cx + 12, head_y + 12)], OUT, 1.6)
    return pen.finish()


def boss_legs():
    """boss_tui1..3: one armoured leg stepping (the game mirrors it for the left side)."""
    out = {}
    for i in range(3):
        pen = Pen(70, 40)
        lift = (0, -6, 3)[i]
        knee = (34, 8 + lift)
        foot = (62 + (0, 4, -3)[i], 30 + lift * 0.5)
        pen.line([(4, 20), knee], "purple_dark", 9)
        pen.line([knee, foot], "purple", 7)
        pen.poly([(foot[0] - 4, foot[1] - 3), (foot[0] + 6, foot[1] + 2), (foot[0] - 3, foot[1] + 5)], "sand", 2)
        out[f"boss_tui{i + 1}.png"] = pen.finish()
    return out


def _boss_arm(pen, sx, sy, ang1, ang2, side):
    """A pincer arm from the shoulder (sx, sy): upper angle ang1, claw angle ang2."""
    ex, ey = sx + math.cos(math.radians(ang1)) * 40, sy + math.sin(math.radians(ang1)) * 40
    pen.line([(sx, sy), (ex, ey)], "red_dark", 12)
    cx, cy = ex + math.cos(math.radians(ang2)) * 20, ey + math.sin(math.radians(ang2)) * 20
    pen.line([(ex, ey), (cx, cy)], "red", 12)
    for s in (-1, 1):
        a = math.radians(ang2 + s * 28)
        pen.poly([(cx, cy), (cx + math.cos(a) * 24 - s * 3, cy + math.sin(a) * 24),
                  (cx + math.cos(a + s * 0.6) * 12, cy + math.sin(a + s * 0.6) * 12)], "sand", 2)


def boss_hands():
    """boss_zuoshou1..4 (left) and boss_youshou1..4 (right): the pincers swipe down at the player."""
    out = {}
    W, H = 90, 110
    for i in range(4):
        swing = (0, -25, 30, 12)[i]
        # left hand: shoulder at anchor (0.725, 0.742) -> image (65, 28)
        pen = Pen(W, H)
        _boss_arm(pen, 65, 28, 125 - swing * 0.4, 100 + swing, -1)
        out[f"boss_zuoshou{i + 1}.png"] = pen.finish()
        pen = Pen(W, H)
        # right hand: shoulder at anchor (0.333, 0.74) -> image (30, 29)
        _boss_arm(pen, 30, 29, 55 + swing * 0.4, 80 - swing, 1)
        out[f"boss_youshou{i + 1}.png"] = pen.finish()
    return out


def boss_tail():
    """boss_weiba1..6: the sting raised over the back, drawn back, then whipped down at the player."""
    out = {}
    W, H = 120, 180
    px, py = 88, 180 * (1 - 0.47)  # anchor (0.737, 0.47)
    # (first segment angle, bend per joint, segment length): raised and curled, cocked, whipped
    # down over the body at the player, fully out, then rising again
    poses = [(-100, 28, 17), (-95, 34, 17), (-90, 40, 16), (40, -15, 12), (70, -6, 12), (-40, 25, 16)]
    for i, (start, bend, seg) in enumerate(poses):
        pen = Pen(W, H)
        pts = [(px, py)]
        ang = float(start)
        x, y = px, py
        for j in range(5):
            x += math.cos(math.radians(ang)) * seg
            y += math.sin(math.radians(ang)) * seg
            pts.append((x, y))
            ang -= bend
        for j, (qx, qy) in enumerate(pts[:-1]):
            pen.ellipse(qx, qy, 14 - j * 1.5, 12 - j * 1.2, "purple" if j % 2 else "purple_dark")
        tx, ty = pts[-1]
        a = math.radians(ang + bend)
        pen.poly([(tx + math.cos(a + 1.6) * 8, ty + math.sin(a + 1.6) * 8), (tx + math.cos(a) * 24, ty + math.sin(a) * 24),
                  (tx + math.cos(a - 1.6) * 8, ty + math.sin(a - 1.6) * 8)], "yellow")
        if i in (3, 4):
            pen.glow(tx + math.cos(a) * 18, ty + math.sin(a) * 18, 10, (255, 255, 150, 220))
        out[f"boss_weiba{i + 1}.png"] = pen.finish()
    return out


def boss_rune():
    """boss_zhaohuan1..4: the summoning rune on its back flares up."""
    out = {}
    for i in range(4):
        pen = Pen(60, 60)
        g = (0.3, 0.7, 1.0, 0.6)[i]
        pen.glow(30, 30, 14 + 14 * g, (120, 255, 160, int(120 + 120 * g)))
        pen.ellipse(30, 30, 18, 18, "green", 2, False)
        pen.ellipse(30, 30, 12, 12, "grass_dark", 2, False)
        for k in range(5):
            a = math.radians(k * 72 + i * 18 - 90)
            b = math.radians((k + 2) * 72 + i * 18 - 90)
            pen.stroke([(30 + math.cos(a) * 16, 30 + math.sin(a) * 16), (30 + math.cos(b) * 16, 30 + math.sin(b) * 16)],
                       style.light("lime", g * 0.8), 1.6)
        out[f"boss_zhaohuan{i + 1}.png"] = pen.finish()
    return out


def boss_base():
    """boss_dipan.png: the dark magic circle the boss stands on."""
    pen = Pen(200, 150)
    pen.glow(100, 75, 70, (120, 40, 160, 160), 20)
    pen.ellipse(100, 75, 92, 66, (70, 30, 100, 200), 3, False)
    pen.ellipse(100, 75, 74, 52, (110, 50, 150, 140), 2, False)
    for k in range(8):
        a = math.radians(k * 45)
        pen.dot(100 + math.cos(a) * 83, 75 + math.sin(a) * 59, 4, "purple")
    return pen.finish()


# ---------------------------------------------------------------- module contract

def common_frames():
    """Every character frame of the common sheets."""
    out = {}
    out.update(enemy_frames())
    out.update(death_frames())
    out["body.png"] = player_body()
    out["foot.png"] = player_foot()
    out.update(player_heads())
    for gid, (frame, icon, shop, *_rest) in GUNS.items():
        out[frame] = gun_in_hand(gid)
        out[icon] = gun_icon(gid)
        out[f"logo_gun_{shop}.png"] = gun_icon(gid)
        out[f"gun{shop}.png"] = gun_picture(gid)
    out["logo_gun_0.png"] = empty_slot_icon()
    out["boss_shenti.png"] = boss_body()
    out.update(boss_legs())
    out.update(boss_hands())
    out.update(boss_tail())
    out.update(boss_rune())
    out["boss_dipan.png"] = boss_base()
    return out


def files():
    """No loose pictures: the enemies' shadow and health bar are drawn with the interface."""
    return {}
