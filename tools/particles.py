"""Particle emitters: the flamethrower's flame jet and the gun shop's purchase sparkle.

Each emitter is an XML plist of the engine's emitter values with its small white
texture beside it (the particle colours tint it). Angles are degrees counter-clockwise
from +x with y up; sizes are in points.

The flame: the beam sprite carries the emitter rotated by 90 degrees clockwise at the
gun end of its 200 x 60 box, so an emission angle of 90 (straight up in the emitter's
own frame) points along the gun, and speed x life spans the box's 200 points.
"""
import math
import os

from PIL import Image, ImageChops, ImageDraw, ImageFilter

FIRE_GUN = {
    "duration": -1.0,  # burns as long as the beam lives; the beam removes it
    "emissionRate": 360.0,
    "maxParticles": 160,
    "particleLifespan": 0.42,
    "particleLifespanVariance": 0.08,
    "speed": 500.0,
    "speedVariance": 60.0,
    "angle": 90.0,
    "angleVariance": 9.0,
    "gravityx": 0.0,
    "gravityy": 0.0,
    "startParticleSize": 46.0,
    "startParticleSizeVariance": 10.0,
    "finishParticleSize": 14.0,
    "finishParticleSizeVariance": 6.0,
    "startColorRed": 1.0,
    "startColorGreen": 0.82,
    "startColorBlue": 0.32,
    "startColorAlpha": 0.7,
    "startColorVarianceRed": 0.0,
    "startColorVarianceGreen": 0.1,
    "startColorVarianceBlue": 0.1,
    "startColorVarianceAlpha": 0.05,
    "finishColorRed": 0.9,
    "finishColorGreen": 0.16,
    "finishColorBlue": 0.04,
    "finishColorAlpha": 0.0,
    "finishColorVarianceRed": 0.1,
    "finishColorVarianceGreen": 0.06,
    "finishColorVarianceBlue": 0.0,
    "finishColorVarianceAlpha": 0.0,
    "sourcePositionVariancex": 5.0,
    "sourcePositionVariancey": 3.0,
    "blendAdditive": True,
    "textureFileName": "particle_fire.png",
}

PURCHASE_SPARKLE = {
    "duration": 0.2,  # one burst, then the system ends by itself
    "emissionRate": 300.0,
    "maxParticles": 60,
    "particleLifespan": 0.9,
    "particleLifespanVariance": 0.3,
    "speed": 170.0,
    "speedVariance": 70.0,
    "angle": 90.0,
    "angleVariance": 180.0,
    "gravityx": 0.0,
    "gravityy": -260.0,
    "startParticleSize": 30.0,
    "startParticleSizeVariance": 10.0,
    "finishParticleSize": 8.0,
    "finishParticleSizeVariance": 4.0,
    "startColorRed": 1.0,
    "startColorGreen": 0.86,
    "startColorBlue": 0.3,
    "startColorAlpha": 1.0,
    "startColorVarianceRed": 0.0,
    "startColorVarianceGreen": 0.1,
    "startColorVarianceBlue": 0.2,
    "startColorVarianceAlpha": 0.0,
    "finishColorRed": 1.0,
    "finishColorGreen": 0.62,
    "finishColorBlue": 0.1,
    "finishColorAlpha": 0.0,
    "finishColorVarianceRed": 0.0,
    "finishColorVarianceGreen": 0.1,
    "finishColorVarianceBlue": 0.0,
    "finishColorVarianceAlpha": 0.0,
    "sourcePositionVariancex": 20.0,
    "sourcePositionVariancey": 12.0,
    "blendAdditive": True,
    "textureFileName": "particle_star.png",
}

EMITTERS = {"fireGun.plist": FIRE_GUN, "goumaijiangli.plist": PURCHASE_SPARKLE}

INTEGER_KEYS = {"maxParticles"}


def plist(values):
    """An Apple XML plist of one emitter, keys in a fixed order."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for key in sorted(values):
        value = values[key]
        lines.append("\t<key>%s</key>" % key)
        if isinstance(value, bool):
            lines.append("\t<%s/>" % ("true" if value else "false"))
        elif key in INTEGER_KEYS:
            lines.append("\t<integer>%d</integer>" % value)
        elif isinstance(value, str):
            lines.append("\t<string>%s</string>" % value)
        else:
            lines.append("\t<real>%s</real>" % repr(float(value)))
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def fire_texture(size=32):
    """A soft round puff: white, alpha falling off from the centre."""
    img = Image.new("RGBA", (size, size), (255, 255, 255, 0))
    px = img.load()
    c = (size - 1) / 2.0
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - c, y - c) / (size / 2.0)
            a = max(0.0, 1.0 - d) ** 1.6
            px[x, y] = (255, 255, 255, int(round(255 * a)))
    return img


def star_texture(size=32):
    """A four-pointed sparkle star with a soft glow, white so the colours tint it."""
    scale = 4
    big = size * scale
    glow = Image.new("L", (big, big), 0)
    draw = ImageDraw.Draw(glow)
    c = big / 2.0
    draw.ellipse([c - big * 0.22, c - big * 0.22, c + big * 0.22, c + big * 0.22], fill=110)
    glow = glow.filter(ImageFilter.GaussianBlur(big * 0.08))
    star = Image.new("L", (big, big), 0)
    draw = ImageDraw.Draw(star)
    points = []
    for i in range(8):
        r = big * (0.48 if i % 2 == 0 else 0.1)
        ang = math.pi / 2 + i * math.pi / 4
        points.append((c + r * math.cos(ang), c - r * math.sin(ang)))
    draw.polygon(points, fill=255)
    alpha = ImageChops.lighter(star, glow)
    alpha = alpha.resize((size, size), Image.LANCZOS)
    img = Image.new("RGBA", (size, size), (255, 255, 255, 0))
    img.putalpha(alpha)
    return img


TEXTURES = {"particle_fire.png": fire_texture, "particle_star.png": star_texture}


def write(out_dir):
    """Write both emitters and their textures into out_dir."""
    os.makedirs(out_dir, exist_ok=True)
    for name, values in EMITTERS.items():
        with open(os.path.join(out_dir, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(plist(values))
    for name, make in TEXTURES.items():
        make().save(os.path.join(out_dir, name), format="PNG")
