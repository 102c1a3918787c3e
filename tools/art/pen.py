"""Pen: draws in the house style on a canvas twice the final size, then scales down.

Coordinates and widths are given in final pixels; the pen doubles them, so curves and
outlines come out smooth after the downscale. Used by the character and effect modules.
"""
import math

from PIL import Image, ImageDraw, ImageFilter

from art import style

S = 2  # supersampling factor


class Pen:
    """A canvas of w x h final pixels drawn at S times the size."""

    def __init__(self, w, h):
        self.w, self.h = int(w), int(h)
        self.img = style.canvas(self.w * S, self.h * S)

    def _p(self, pts):
        return [(x * S, y * S) for x, y in pts]

    def ellipse(self, cx, cy, rx, ry, col, ow=3, shading=True):
        """Outlined, shaded ellipse centred on (cx, cy)."""
        style.ellipse(self.img, ((cx - rx) * S, (cy - ry) * S, (cx + rx) * S, (cy + ry) * S), col, ow * S, shading)

    def poly(self, pts, col, ow=3, shading=True):
        """Outlined, shaded polygon."""
        style.polygon(self.img, self._p(pts), col, ow * S, shading)

    def line(self, pts, col, width, ow=3):
        """A thick outlined stroke (limbs, shafts)."""
        style.line(self.img, self._p(pts), col, width * S, ow * S)

    def rrect(self, box, r, col, ow=3, shading=True):
        """Outlined, shaded rounded rectangle."""
        x0, y0, x1, y1 = box
        style.rounded_rect(self.img, (x0 * S, y0 * S, x1 * S, y1 * S), r * S, col, ow * S, shading)

    def mask_shape(self, draw_fn, col, ow=3, shading=True):
        """Any shape: draw_fn(draw, S) paints white on an L mask at the doubled size."""
        m = Image.new("L", self.img.size, 0)
        draw_fn(ImageDraw.Draw(m), S)
        style.shape(self.img, m, col, ow * S, shading)

    def dot(self, cx, cy, r, col):
        """A plain filled circle without outline (eyes, rivets, sparks)."""
        d = ImageDraw.Draw(self.img)
        d.ellipse([(cx - r) * S, (cy - r) * S, (cx + r) * S, (cy + r) * S], fill=style.color(col))

    def stroke(self, pts, col, width):
        """A plain line without outline (mouths, cracks, stitches)."""
        d = ImageDraw.Draw(self.img)
        d.line(self._p(pts), fill=style.color(col), width=max(1, int(width * S)), joint="curve")

    def flat_poly(self, pts, col):
        """A plain polygon without outline (marks, glints)."""
        ImageDraw.Draw(self.img).polygon(self._p(pts), fill=style.color(col))

    def glow(self, cx, cy, r, col, blur=None):
        """A soft round glow."""
        b = blur if blur is not None else r * 0.5
        style.glow(self.img, ((cx - r) * S, (cy - r) * S, (cx + r) * S, (cy + r) * S), col, b * S)

    def shadow(self, cx, cy, rx, ry, alpha=60):
        """Ground shadow ellipse."""
        style.ground_shadow(self.img, ((cx - rx) * S, (cy - ry) * S, (cx + rx) * S, (cy + ry) * S), alpha)

    def layer(self):
        """A fresh empty pen of the same size (for parts faded or moved as a whole)."""
        return Pen(self.w, self.h)

    def put(self, other, alpha=1.0, dx=0, dy=0):
        """Composite another pen's drawing onto this one."""
        src = other.img if alpha >= 1.0 else style.fade(other.img, alpha)
        self.img.alpha_composite(src, (int(dx * S), int(dy * S)))

    def finish(self, alpha=1.0):
        """The final picture at w x h."""
        out = self.img.resize((self.w, self.h), Image.LANCZOS)
        if alpha < 1.0:
            out = style.fade(out, alpha)
        return out


def rot(pts, ox, oy, ang_deg, sx=1.0):
    """Rotate local points (x along the part, y across) by ang_deg (clockwise on screen) and move to (ox, oy)."""
    a = math.radians(ang_deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(ox + (x * sx) * ca - y * sa, oy + (x * sx) * sa + y * ca) for x, y in pts]


def blur(img, r):
    """A blurred copy (soft smoke and glows)."""
    return img.filter(ImageFilter.GaussianBlur(r))
