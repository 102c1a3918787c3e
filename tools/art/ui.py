"""Interface art: HUD, menus, level select, shops, pause/offer/end screens, loading scene,
tutorial pictures, digit atlases and the main-menu pictures.

Pictures that carry words come from lang_frames(lang) (Chinese in WenQuanYi Micro Hei,
English in DejaVu Sans Bold) with the same names in both languages. Panels on which the
game prints numbers keep those places blank: the LABEL_SPACES table lists them, in the
picture's own coordinates with the origin at the bottom left (as the game places labels).
"""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from . import style as S
from . import scenery

P = S.PALETTE
O = S.OUTLINE

# Words printed on pictures: key -> (Chinese, English).
WORDS = {
    "start": ("开始游戏", "START"),
    "more": ("更多游戏", "MORE GAMES"),
    "back": ("返回", "BACK"),
    "ok": ("开始", "GO!"),
    "easy": ("简单", "EASY"),
    "hard": ("困难", "HARD"),
    "nightmare": ("噩梦", "NIGHTMARE"),
    "easy_sub": ("新兵上阵", "For recruits"),
    "hard_sub": ("老兵之选", "For veterans"),
    "nightmare_sub": ("只为英雄", "Heroes only"),
    "type_title": ("选择难度", "CHOOSE DIFFICULTY"),
    "level_title": ("选择关卡", "CHOOSE A LEVEL"),
    "tab_guns": ("枪械", "GUNS"),
    "tab_items": ("道具", "ITEMS"),
    "equipped": ("已装备", "EQUIPPED"),
    "equip": ("装备", "EQUIP"),
    "buy": ("购买", "BUY"),
    "sale": ("特惠", "SALE"),
    "power": ("威力", "Power"),
    "splash": ("范围", "Splash"),
    "speed": ("射速", "Speed"),
    "now_price": ("现价", "Now"),
    "was_price": ("原价", "Was"),
    "price": ("价格", "Price"),
    "top_pick": ("镇店之宝", "TOP PICK"),
    "off": ("%d折", "-%d%%"),
    "now": ("当前", "Now"),
    "next": ("下级", "Next"),
    "lv": ("等级", "Lv"),
    "item1": ("火球术", "Fireball"),
    "item2": ("全屏炸弹", "Big Bomb"),
    "item3": ("冰冻", "Deep Freeze"),
    "item4": ("护甲", "Armour"),
    "item5": ("闪避", "Dodge"),
    "item6": ("反伤", "Thorns"),
    "lock2": ("火球术升到7级\n即可解锁全屏炸弹", "Raise Fireball to level 7\nto unlock the Big Bomb"),
    "lock3": ("全屏炸弹升到20级\n即可解锁冰冻", "Raise Big Bomb to level 20\nto unlock Deep Freeze"),
    "lock5": ("护甲升到10级\n即可解锁闪避", "Raise Armour to level 10\nto unlock Dodge"),
    "lock6": ("闪避升到25级\n即可解锁反伤", "Raise Dodge to level 25\nto unlock Thorns"),
    "offer": ("试用结束，买下这把枪吗？", "Trial over! Keep this gun?"),
    "offer_title": ("限时优惠", "SPECIAL OFFER"),
    "msg_ok": ("确定", "OK"),
    "msg_cancel": ("取消", "CANCEL"),
    "buy_now": ("立即购买", "BUY NOW"),
    "paused": ("暂停", "PAUSED"),
    "to_menu": ("主菜单", "MENU"),
    "continue": ("继续", "CONTINUE"),
    "restart": ("重来", "RETRY"),
    "levels": ("选关", "LEVELS"),
    "revive": ("复活", "REVIVE"),
    "victory": ("胜利！", "VICTORY!"),
    "defeat": ("失败", "DEFEATED"),
    "kills": ("击杀", "Kills"),
    "gold": ("金币", "Gold"),
    "hits": ("连击", "HITS"),
    "wave1": ("第一波 敌军来袭！", "WAVE 1 - HERE THEY COME!"),
    "wave2": ("第二波 坚持住！", "WAVE 2 - HOLD THE LINE!"),
    "wave3": ("最后一波！", "FINAL WAVE!"),
    "boss_down": ("敌军首领已被击败！", "THE WARLORD HAS FALLEN!"),
    "teach11": ("生命和金币在这里\n守住防线别倒下！", "Your health and gold.\nDon't let it run out!"),
    "teach12": ("点击或按住屏幕开火\n敌人沿小路冲向防线", "Tap or hold to shoot!\nEnemies march down the paths."),
    "teach13": ("技能：火球、炸弹、冰冻\n点击图标使用", "Skills: fireball, bomb, ice.\nTap an icon to use it."),
    "teach14": ("用箭头切换\n携带的枪械", "Use the arrows to\nswitch your guns."),
    "teach15": ("拖动瞄准，松手落下火球！", "Drag to aim, let go to drop the fireball!"),
    "teach16": ("干得好！守住防线！", "Well done! Now hold the line!"),
    "teach17": ("点击箭头\n换上新买的枪", "Tap an arrow to\nuse your new gun"),
    "tip1": ("提示：按住屏幕可以持续射击。", "Tip: hold your finger down to keep firing."),
    "tip2": ("提示：每个弹夹都要花金币，瞄准再开火！", "Tip: every magazine costs gold - aim well!"),
    "tip3": ("提示：礼物盒会按战斗时间奖励金币。", "Tip: the gift box pays gold for time in battle."),
    "tip4": ("提示：升级护甲可以减少受到的伤害。", "Tip: upgrade Armour to take less damage."),
    "tip5": ("提示：保持高生命值即可获得三颗星。", "Tip: keep your health high to earn three stars."),
    "help_title": ("游戏帮助", "HOW TO PLAY"),
    "about_title": ("关于", "ABOUT"),
    "game_title": ("坚守防线", "HOLDLINE"),
    "game_sub": ("守住最后一道防线", "Hold the last line"),
}

HELP_LINES = {
    "cn": ["● 敌人从左、上、右三面沿小路冲向你的阵地。",
           "● 点击或按住屏幕，士兵就会朝手指方向开火。",
           "● 每个弹夹都要花金币，基础枪免费。",
           "● 底栏左边是三个技能：火球、炸弹、冰冻。",
           "● 用箭头切换带进战斗的枪械。",
           "● 剩余生命越多，获得的星星越多。",
           "● 在商店购买新枪，升级道具。"],
    "en": ["- Enemies march in from the left, top and right.",
           "- Tap or hold: your soldier fires where you point.",
           "- Magazines cost gold; the basic gun is free.",
           "- Bottom left: fireball, bomb and ice skills.",
           "- The arrows switch between the guns you carry.",
           "- The more health you keep, the more stars.",
           "- Buy guns and upgrade items in the shop."],
}
ABOUT_LINES = {
    "cn": ["坚守防线", "", "一款二维塔防射击游戏", "全部美术、音效均为本项目原创", "", "感谢游玩！"],
    "en": ["HOLDLINE", "", "A 2D defence shooter.", "All art and sound made for this game.", "",
           "Thanks for playing!"],
}

# Places where the game prints labels on our pictures: frame -> list of (x0, y0, x1, y1),
# bottom-left origin, in the picture's own points. The pictures leave them plain.
LABEL_SPACES = {
    "win_bg.png": [(500, 183, 660, 227), (500, 128, 660, 172), (60, 20, 260, 90), (430, 20, 630, 90)],
    "fail_bg.png": [(486, 218, 656, 262), (25, 20, 225, 90), (240, 20, 440, 90), (455, 110, 655, 180)],
    "pause_bg.png": [(34, 30, 235, 100), (273, 30, 474, 100)],
    "shop_bg.png": [(455, 186, 640, 226), (120, 132, 562, 172), (241, 37, 441, 107), (598, 355, 658, 415)],
    "shopMsgBG.png": [(34, 192, 474, 312), (154, 47, 354, 117)],
    "item%d.png": [(216, 99, 292, 123), (216, 56, 292, 80), (154, 12, 292, 36), (18, 8, 120, 36)],
    "leftBanZi.png": [(14, 12, 146, 110), (120, 15, 292, 55), (190, 60, 340, 110), (298, 20, 332, 50)],
    "zi_price.png": [(113, 0, 270, 33), (113, 50, 270, 83)],
    "lb_comb.png": [(0, 30, 112, 74), (28, 70, 220, 96)],
    "talk_kuang.png": [(250, 16, 700, 100)],
    "button_jiangli.png": [(4, 6, 106, 34)],
}

# ------------------------------------------------------------------ helpers


def _kind(lang):
    """The font kind of a language."""
    return "cjk" if lang == "cn" else "bold"


def _w(key, lang):
    """The word of a key in a language."""
    return WORDS[key][0 if lang == "cn" else 1]


def _up(img, y):
    """Image row of a point y measured from the bottom."""
    return img.height - y


def _text(img, cx, cy, s, size, lang, fill="white", outline=2, max_w=None, anchor="mm", ocol=O):
    """A caption centred on (cx, cy) in image coordinates, shrunk to max_w if given."""
    kind = _kind(lang)
    size = int(size)
    if max_w:
        while size > 8 and S.text_size(s, size, kind)[0] + 2 * outline > max_w:
            size -= 1
    _draw(img, (cx, cy), s, size, kind, fill, outline, anchor, ocol)
    return img


def _draw(img, xy, s, size, kind, fill, outline=0, anchor="mm", ocol=O):
    """Draw a text. The Chinese face has a single weight and small counters: plain body text
    is thickened by a hairline stroke in its own colour, outlined captions get a thinner rim."""
    if kind != "cjk":
        S.text(img, xy, s, size, fill=fill, kind=kind, outline=outline, anchor=anchor, outline_color=ocol)
    elif outline:
        S.text(img, xy, s, size, fill=fill, kind=kind, outline=min(outline, 2), anchor=anchor, outline_color=ocol)
    else:
        S.text(img, xy, s, size, fill=fill, kind=kind, outline=1, anchor=anchor, outline_color=fill)


def _block_size(lines, size, lang, max_w, outline=0):
    """The one size a block of lines is drawn at: the largest up to `size` at which every line
    fits max_w (a block whose lines shrink each on its own reads as several sizes)."""
    kind = _kind(lang)
    size = int(size)
    while size > 8 and any(S.text_size(s, size, kind)[0] + 2 * outline > max_w for s in lines if s):
        size -= 1
    return size


def _lines(img, x, y, lines, size, lang, fill="dark", spacing=1.35, anchor="la", outline=0, max_w=None):
    """Left-aligned lines of text from (x, y) downward, all at one size that fits max_w."""
    kind = _kind(lang)
    sz = _block_size(lines, size, lang, max_w, outline) if max_w else size
    for i, s in enumerate(lines):
        _draw(img, (x, y + i * size * spacing), s, sz, fill=fill, kind=kind, outline=outline, anchor=anchor)


def _wood_panel(w, h, inner=True, radius=22, body="panel", inner_col="panel_inner"):
    """The house panel: a wooden frame with bolts and a light inner sheet."""
    img = S.canvas(w, h)
    S.rounded_rect(img, (2, 2, w - 3, h - 3), radius, body)
    d = ImageDraw.Draw(img)
    for y in range(16, h - 10, 18):
        d.line([(12, y), (w - 12, y)], fill=S.shade(body, 0.85), width=2)
    if inner:
        S.rounded_rect(img, (16, 16, w - 17, h - 17), max(6, radius - 10), inner_col, shading=False)
        d.rounded_rectangle([20, 20, w - 21, 28], radius=4, fill=S.light(inner_col, 0.4))
    for x, y in ((12, 12), (w - 13, 12), (12, h - 13), (w - 13, h - 13)):
        S.ellipse(img, (x - 5, y - 5, x + 5, y + 5), "steel", outline=2)
    return img


def _ribbon(img, cx, cy, w, h, col, label, lang, size=None, margin=10):
    """A title ribbon with folded ends, centred at (cx, cy); the label keeps `margin` clear of
    each end."""
    x0, x1, y0, y1 = cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2
    S.polygon(img, [(x0 - 26, y0 + 8), (x0 + 6, y0 + 8), (x0 + 6, y1 + 8), (x0 - 26, y1 + 8), (x0 - 14, (y0 + y1) / 2 + 8)],
              S.shade(col, 0.75))
    S.polygon(img, [(x1 + 26, y0 + 8), (x1 - 6, y0 + 8), (x1 - 6, y1 + 8), (x1 + 26, y1 + 8), (x1 + 14, (y0 + y1) / 2 + 8)],
              S.shade(col, 0.75))
    S.rounded_rect(img, (x0, y0, x1, y1), 8, col)
    _text(img, cx, cy, label, size or h * 0.62, lang, max_w=w - 2 * margin, outline=3)


def _button(w, h, col, state, label=None, lang="en", icon=None, radius=None, size=None):
    """A pill button. state: 'n' normal, 'p' pressed (darker, pushed down), 'd' disabled (grey)."""
    img = S.canvas(w, h)
    if state == "d":
        col = P["disabled"]
    if state == "p":
        col = S.shade(col, 0.8)
    depth = 6 if state != "p" else 2
    top = 2 if state != "p" else 6
    r = radius if radius is not None else (h - 8) // 2
    S.rounded_rect(img, (2, top + depth, w - 3, h - 3), r, S.shade(col, 0.6), shading=False)
    S.rounded_rect(img, (2, top, w - 3, h - 3 - depth), r, col)
    cy = (top + h - 3 - depth) / 2
    if icon:
        icon(img, w / 2 if not label else h * 0.55, cy, (h - depth) * 0.32)
    if label:
        tx = w / 2 if not icon else w / 2 + h * 0.25
        _text(img, tx, cy, label, size or h * 0.42, lang, outline=3,
              max_w=w - 24 - (h * 0.6 if icon else 0), fill="white" if state != "d" else (220, 220, 220))
    return img


def _round_button(d, col, icon, state):
    """A round button of diameter d with an icon; state "n" or "p" (pressed)."""
    img = S.canvas(d, d)
    if state == "p":
        col = S.shade(col, 0.8)
    off = 0 if state != "p" else 3
    S.ellipse(img, (2, 6, d - 3, d - 3), S.shade(col, 0.6), shading=False)
    S.ellipse(img, (2, 2 + off, d - 3, d - 7 + off), col)
    icon(img, d / 2, (d - 5) / 2 + off, d * 0.26)
    return img


# ---- small icons drawn into an image at a centre (cx, cy) with a radius r

def _ic_coin(img, cx, cy, r, outline=2):
    """Icon: a gold coin."""
    S.ellipse(img, (cx - r, cy - r, cx + r, cy + r), "gold", outline=outline)
    S.ellipse(img, (cx - r * 0.58, cy - r * 0.58, cx + r * 0.58, cy + r * 0.58), "gold_dark", outline=0, shading=False)
    S.ellipse(img, (cx - r * 0.45, cy - r * 0.45, cx + r * 0.45, cy + r * 0.45), "yellow", outline=0, shading=False)


def _star_points(cx, cy, r, inner=0.45, n=5, rot=-90):
    """The corners of a star polygon."""
    pts = []
    for k in range(2 * n):
        a = math.radians(rot + k * 180 / n)
        rr = r if k % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def _ic_star(img, cx, cy, r, col="yellow", outline=2):
    """Icon: a star."""
    S.polygon(img, _star_points(cx, cy, r), col, outline=outline)


def _ic_lock(img, cx, cy, r, outline=3):
    """Icon: a padlock."""
    d = ImageDraw.Draw(img)
    d.arc([cx - r * 0.55, cy - r * 1.15, cx + r * 0.55, cy - r * 0.05], 180, 360, fill=O, width=int(r * 0.38))
    d.arc([cx - r * 0.55 + 3, cy - r * 1.15 + 3, cx + r * 0.55 - 3, cy - r * 0.05 - 3], 180, 360,
          fill=S.color("steel"), width=max(2, int(r * 0.38) - 6))
    S.rounded_rect(img, (cx - r * 0.85, cy - r * 0.45, cx + r * 0.85, cy + r * 0.85), int(r * 0.22), "gold", outline=outline)
    S.ellipse(img, (cx - r * 0.17, cy - r * 0.05, cx + r * 0.17, cy + r * 0.29), "dark", outline=0, shading=False)
    d.rectangle([cx - r * 0.07, cy + r * 0.2, cx + r * 0.07, cy + r * 0.55], fill=S.color("dark"))


def _ic_arrow(img, cx, cy, r, left, col="white"):
    """Icon: a block arrow pointing left or right."""
    s = -1 if left else 1
    pts = [(cx + s * r, cy), (cx - s * r * 0.2, cy - r * 0.9), (cx - s * r * 0.2, cy - r * 0.38),
           (cx - s * r, cy - r * 0.38), (cx - s * r, cy + r * 0.38), (cx - s * r * 0.2, cy + r * 0.38),
           (cx - s * r * 0.2, cy + r * 0.9)]
    S.polygon(img, pts, col, outline=3)


def _ic_check(img, cx, cy, r):
    """Icon: a check mark."""
    S.line(img, [(cx - r * 0.7, cy), (cx - r * 0.15, cy + r * 0.55), (cx + r * 0.8, cy - r * 0.6)], "white", r * 0.32,
           outline=2)


def _ic_cross(img, cx, cy, r):
    """Icon: a cross (close)."""
    S.line(img, [(cx - r * 0.6, cy - r * 0.6), (cx + r * 0.6, cy + r * 0.6)], "white", r * 0.34, outline=2)
    S.line(img, [(cx - r * 0.6, cy + r * 0.6), (cx + r * 0.6, cy - r * 0.6)], "white", r * 0.34, outline=2)


def _ic_question(img, cx, cy, r):
    """Icon: a question mark (help)."""
    _text(img, cx, cy + 1, "?", r * 2.1, "en", outline=3)


def _ic_info(img, cx, cy, r):
    """Icon: the letter i (about)."""
    _text(img, cx, cy + 1, "i", r * 2.0, "en", outline=3)


def _ic_note(img, cx, cy, r, off=False):
    """Icon: a pair of notes, struck through when off."""
    S.ellipse(img, (cx - r * 0.8, cy + r * 0.25, cx - r * 0.05, cy + r * 0.85), "white", outline=2)
    S.ellipse(img, (cx + r * 0.25, cy + r * 0.05, cx + r * 0.95, cy + r * 0.65), "white", outline=2)
    S.polygon(img, [(cx - r * 0.2, cy + r * 0.55), (cx - r * 0.2, cy - r * 0.8), (cx + r * 0.95, cy - r * 1.0),
                    (cx + r * 0.95, cy + r * 0.35), (cx + r * 0.78, cy + r * 0.35), (cx + r * 0.78, cy - r * 0.55),
                    (cx - r * 0.03, cy - r * 0.42), (cx - r * 0.03, cy + r * 0.55)], "white", outline=2)
    if off:
        S.line(img, [(cx - r, cy - r), (cx + r, cy + r)], "red", r * 0.28, outline=2)


def _ic_door(img, cx, cy, r):
    """Icon: a door with an arrow (leave the game)."""
    S.rect(img, (cx - r * 0.7, cy - r, cx + r * 0.5, cy + r), "wood", outline=2)
    _ic_arrow(img, cx + r * 0.3, cy, r * 0.75, False)


def _ic_pause(img, cx, cy, r):
    """Icon: two pause bars."""
    for dx in (-0.45, 0.45):
        S.rounded_rect(img, (cx + dx * r - r * 0.25, cy - r * 0.8, cx + dx * r + r * 0.25, cy + r * 0.8), 3, "white",
                       outline=2)


def _ic_gift(img, cx, cy, r, col="red"):
    """Icon: a gift box with a bow."""
    S.rect(img, (cx - r, cy - r * 0.3, cx + r, cy + r), col)
    S.rect(img, (cx - r * 1.15, cy - r * 0.65, cx + r * 1.15, cy - r * 0.15), S.light(col, 0.15), outline=2)
    d = ImageDraw.Draw(img)
    d.rectangle([cx - r * 0.18, cy - r * 0.65, cx + r * 0.18, cy + r], fill=S.color("yellow"), outline=O, width=2)
    S.ellipse(img, (cx - r * 0.75, cy - r * 1.15, cx - r * 0.05, cy - r * 0.6), "yellow", outline=2)
    S.ellipse(img, (cx + r * 0.05, cy - r * 1.15, cx + r * 0.75, cy - r * 0.6), "yellow", outline=2)


def _ic_flame(img, cx, cy, r):
    """Icon: a flame (fireball skill)."""
    S.polygon(img, [(cx, cy - r), (cx + r * 0.55, cy - r * 0.2), (cx + r * 0.7, cy + r * 0.35), (cx + r * 0.4, cy + r * 0.85),
                    (cx, cy + r), (cx - r * 0.4, cy + r * 0.85), (cx - r * 0.7, cy + r * 0.35), (cx - r * 0.45, cy - r * 0.1)],
              "orange")
    S.ellipse(img, (cx - r * 0.35, cy + r * 0.05, cx + r * 0.35, cy + r * 0.85), "yellow", outline=0, shading=False)


def _ic_bomb(img, cx, cy, r):
    """Icon: a round bomb with a lit fuse."""
    S.ellipse(img, (cx - r * 0.85, cy - r * 0.6, cx + r * 0.85, cy + r), "gunmetal")
    S.rect(img, (cx - r * 0.2, cy - r * 0.85, cx + r * 0.3, cy - r * 0.5), "steel", outline=2)
    S.line(img, [(cx + r * 0.05, cy - r * 0.85), (cx + r * 0.5, cy - r * 1.1)], "wood", r * 0.16, outline=1)
    S.glow(img, (cx + r * 0.35, cy - r * 1.35, cx + r * 0.8, cy - r * 0.9), (255, 220, 80, 255), blur=2)


def _ic_snow(img, cx, cy, r):
    """Icon: a snowflake (ice skill)."""
    for k in range(3):
        a = math.radians(90 + k * 60)
        S.line(img, [(cx - r * math.cos(a), cy - r * math.sin(a)), (cx + r * math.cos(a), cy + r * math.sin(a))],
               "ice", r * 0.22, outline=2)
    S.ellipse(img, (cx - r * 0.25, cy - r * 0.25, cx + r * 0.25, cy + r * 0.25), "white", outline=2)


def _ic_shield(img, cx, cy, r, col="blue"):
    """Icon: a shield (armour)."""
    S.polygon(img, [(cx - r, cy - r * 0.8), (cx, cy - r * 1.05), (cx + r, cy - r * 0.8), (cx + r * 0.85, cy + r * 0.3),
                    (cx, cy + r * 1.05), (cx - r * 0.85, cy + r * 0.3)], col)
    S.polygon(img, [(cx, cy - r * 0.7), (cx + r * 0.55, cy - r * 0.5), (cx + r * 0.45, cy + r * 0.2), (cx, cy + r * 0.65)],
              S.light(col, 0.3), outline=0)


def _ic_feather(img, cx, cy, r):
    """Icon: a feather (dodge)."""
    S.polygon(img, [(cx - r * 0.8, cy + r), (cx - r * 0.3, cy + r * 0.1), (cx + r * 0.3, cy - r * 0.7),
                    (cx + r * 0.9, cy - r), (cx + r * 0.6, cy - r * 0.2), (cx, cy + r * 0.4)], "cyan")
    S.line(img, [(cx - r * 0.9, cy + r * 1.05), (cx + r * 0.7, cy - r * 0.8)], "white", 3, outline=1)


def _ic_thorns(img, cx, cy, r):
    """Icon: a shield ringed with spikes (thorns)."""
    _ic_shield(img, cx, cy, r * 0.8, "purple")
    for k in range(8):
        a = math.radians(k * 45)
        x, y = cx + math.cos(a) * r * 0.85, cy + math.sin(a) * r * 0.85
        S.polygon(img, [(x - math.sin(a) * 4, y + math.cos(a) * 4), (x + math.cos(a) * r * 0.35, y + math.sin(a) * r * 0.35),
                        (x + math.sin(a) * 4, y - math.cos(a) * 4)], "steel", outline=2)


ITEM_ICONS = {1: _ic_flame, 2: _ic_bomb, 3: _ic_snow, 4: _ic_shield, 5: _ic_feather, 6: _ic_thorns}
ITEM_COLS = {1: (214, 90, 40), 2: (80, 80, 96), 3: (70, 150, 210), 4: (60, 110, 200), 5: (60, 170, 170), 6: (140, 80, 180)}


# ------------------------------------------------------------------ digit atlases

ATLAS_CHARS = "./0123456789"


def _atlas(cw, ch, fill, outline, kind="bold", scale=1.0, slash="/"):
    """A digit atlas of 12 cells ". / 0-9" of cw x ch, one colour; `slash` is what the '/' cell shows."""
    img = S.canvas(cw * 12, ch)
    size = int(ch * 0.92 * scale)
    f = S.font(size, kind)
    for i, c in enumerate(ATLAS_CHARS):
        cell = S.canvas(cw, ch)
        d = ImageDraw.Draw(cell)
        glyph, gf = (slash, f) if c == "/" else (c, f)
        if glyph != c:  # a wider sign than the slash: smaller until it fits its cell
            s = size
            while s > 6 and d.textbbox((0, 0), glyph, font=gf, stroke_width=outline)[2] > cw:
                s -= 1
                gf = S.font(s, kind)
        d.text((cw / 2, ch / 2), glyph, font=gf, fill=S.color(fill), anchor="mm", stroke_width=outline, stroke_fill=O)
        # keep the glyph inside its own cell
        bb = cell.getchannel("A").getbbox()
        if bb and (bb[2] - bb[0] > cw or bb[3] - bb[1] > ch):
            cell = cell.resize((cw, ch))
        img.alpha_composite(cell, (i * cw, 0))
    return img


def _atlas_gradient(cw, ch, top, bottom, outline):
    """A digit atlas whose glyphs fade from the top colour to the bottom colour."""
    base = _atlas(cw, ch, "white", outline)
    grad = S.vertical_gradient(base.width, base.height, top, bottom)
    a = np.asarray(base).astype(np.float32)
    g = np.asarray(grad).astype(np.float32)
    white = (a[..., 0] > 200) & (a[..., 1] > 200)
    out = a.copy()
    out[white, :3] = g[white, :3]
    return Image.fromarray(out.astype(np.uint8), "RGBA")


def atlases():
    """The five digit atlases by file name."""
    return {
        "lb_zi.png": _atlas_gradient(32, 40, (255, 246, 150), (246, 160, 30), 3),
        "zi1.png": _atlas(22, 34, "white", 3),
        "shopFont.png": _atlas_gradient(32, 41, (255, 250, 210), (250, 200, 60), 3),
        "shop2zi.png": _atlas(14, 20, "white", 2),
        # the item shop prints dodge and thorns as "%d/": their '/' is a percent sign
        "shop2zi2.png": _atlas(14, 20, (120, 255, 120), 2, slash="%"),
    }


# ------------------------------------------------------------------ HUD

def _bottom_bar():
    """The battle's bottom bar; open in the middle where the post, wall and gunner stand."""
    w, h = 960, 90
    img = S.canvas(w, h)
    gap0, gap1 = 336, 624
    for x0, x1 in ((0, gap0), (gap1, w)):
        m = Image.new("L", (w, h), 0)
        d = ImageDraw.Draw(m)
        d.rounded_rectangle([x0 - 30 if x0 == 0 else x0, 8, x1 + 30 if x1 == w else x1, h + 30], radius=26, fill=255)
        S.shape(img, m, (70, 62, 58))
        d2 = ImageDraw.Draw(img)
        for x in range(x0 + 20, x1 - 10, 40):
            d2.line([(x, 22), (x, h)], fill=(60, 52, 48, 255), width=2)
    # dark sockets behind the three skill slots and the gun icon
    for cx in (60, 164, 272):
        S.ellipse(img, (cx - 44, h - 57 - 44, cx + 44, h - 57 + 44), (40, 34, 32), outline=2, shading=False)
    S.rounded_rect(img, (680 - 56, h - 55 - 34, 680 + 56, h - 55 + 34), 14, (40, 34, 32), outline=2, shading=False)
    S.rounded_rect(img, (740, h - 35 - 18, 900, h - 35 + 18), 12, (40, 34, 32), outline=2, shading=False)
    _ic_coin(img, 918, h - 35, 13)
    return img


def _bt_arrow(left):
    """The gun-switch arrow button of the bottom bar."""
    img = S.canvas(64, 64)
    S.ellipse(img, (2, 2, 61, 61), "button_green")
    _ic_arrow(img, 32, 31, 19, left)
    return img


def _bomb_icon(slot, phase=None):
    """Skill slot button: 1 screen bomb, 2 fireball, 3 ice. phase 0..1 draws a frame of the
    ready loop: the glow swells and fades once and the sparks turn round once per loop."""
    glow = None if phase is None else 0.5 - 0.5 * math.cos(2 * math.pi * phase)
    d = 84
    img = S.canvas(d, d)
    col = {1: (230, 160, 60), 2: (220, 80, 40), 3: (70, 160, 230)}[slot]
    if glow is not None:
        S.glow(img, (2, 2, d - 2, d - 2), S.light(col, 0.4)[:3] + (int(90 + 140 * glow),), blur=4)
    S.ellipse(img, (6, 6, d - 7, d - 7), col)
    S.ellipse(img, (14, 14, d - 15, d - 15), S.shade(col, 0.55), outline=0, shading=False)
    {1: _ic_bomb, 2: _ic_flame, 3: _ic_snow}[slot](img, d / 2, d / 2, 22)
    if glow is not None:
        dr = ImageDraw.Draw(img)
        a0 = phase * 360
        dr.arc([5, 5, d - 6, d - 6], a0, a0 + 80, fill=(255, 255, 200, 255), width=4)
        dr.arc([5, 5, d - 6, d - 6], a0 + 180, a0 + 260, fill=(255, 255, 200, 255), width=4)
    return img


def _bomb_cover():
    """The cover over a recharging skill slot."""
    d = 84
    img = S.canvas(d, d)
    ImageDraw.Draw(img).ellipse([5, 5, d - 6, d - 6], fill=(20, 20, 30, 150), outline=O, width=2)
    # an hourglass: the slot is recharging
    S.polygon(img, [(30, 24), (54, 24), (44, 42), (54, 60), (30, 60), (40, 42)], (230, 230, 240), outline=2)
    S.polygon(img, [(36, 54), (48, 54), (42, 47)], "sand", outline=0)
    return img


def _blood_bar():
    """The trough of the player health bar."""
    img = S.canvas(142, 49)
    S.rounded_rect(img, (1, 4, 140, 45), 18, (56, 40, 36), shading=False)
    S.rounded_rect(img, (6, 9, 135, 40), 14, (30, 22, 22), outline=0, shading=False)
    return img


def _blood_fill():
    """The red fill of the health bar (cut from the left by the game)."""
    img = S.canvas(133, 49)
    m = Image.new("L", img.size, 0)
    ImageDraw.Draw(m).rounded_rectangle([6, 9, 145, 40], radius=14, fill=255)
    S.shape(img, m, (220, 50, 50), outline=0)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([14, 13, 128, 19], radius=3, fill=(255, 170, 160, 200))
    return img


def _portrait():
    """The soldier portrait beside the health bar."""
    d = 90
    img = S.canvas(d, d)
    S.ellipse(img, (2, 2, d - 3, d - 3), (70, 110, 160))
    S.ellipse(img, (12, 12, d - 13, d - 13), (150, 200, 230), outline=2, shading=False)
    S.ellipse(img, (26, 30, 64, 72), "skin")
    S.polygon(img, [(20, 40), (24, 18), (45, 10), (66, 18), (70, 40), (58, 34), (32, 34)], "army")
    S.rect(img, (18, 38, 72, 44), "olive_dark", outline=2, shading=False)
    dr = ImageDraw.Draw(img)
    dr.ellipse([36, 50, 41, 55], fill=O)
    dr.ellipse([50, 50, 55, 55], fill=O)
    dr.arc([38, 56, 54, 66], 20, 160, fill=O, width=2)
    S.polygon(img, [(28, 70), (62, 70), (72, 86), (18, 86)], "army", outline=2)
    return img


def _lb_comb(lang):
    """The kill-burst title: the word on the right, room for the number and the bonus."""
    img = S.canvas(220, 96)
    # the word on the right; the burst number is printed to its left, the bonus text above
    _text(img, 166, _up(img, 52), _w("hits", lang), 34, lang, fill="yellow", outline=3, max_w=104)
    ImageDraw.Draw(img).line([(118, _up(img, 30)), (214, _up(img, 30))], fill=S.color("orange"), width=4)
    return img


def _jindu_tiao():
    """The trough of the round-progress bar (also the loading bar)."""
    img = S.canvas(368, 30)
    S.rounded_rect(img, (0, 0, 367, 29), 13, (40, 34, 40), shading=False)
    S.rounded_rect(img, (4, 4, 363, 25), 9, (20, 18, 24), outline=0, shading=False)
    return img


def _jindu_bar():
    """The fill of the progress bar (cut from the left by the game)."""
    img = S.canvas(368, 30)
    m = Image.new("L", img.size, 0)
    ImageDraw.Draw(m).rounded_rectangle([4, 4, 363, 25], radius=9, fill=255)
    grad = S.canvas(368, 30)
    dg = ImageDraw.Draw(grad)
    for x in range(368):
        dg.line([(x, 0), (x, 29)], fill=S.mix((230, 70, 50), (110, 200, 70), x / 367))
    for x in range(-30, 368, 22):
        dg.polygon([(x, 29), (x + 10, 29), (x + 24, 0), (x + 14, 0)], fill=(255, 255, 255, 40))
    dg.line([(8, 8), (360, 8)], fill=(255, 255, 255, 110), width=3)
    img.paste(grad, (0, 0), m)
    return img


def _jindu_dian():
    """The flag that marks the end of the progress bar."""
    img = S.canvas(26, 40)
    S.rect(img, (4, 2, 7, 38), "wood_dark", outline=1)
    S.polygon(img, [(7, 3), (24, 9), (7, 16)], "red", outline=2)
    return img


def _button_stop():
    """The pause button."""
    img = S.canvas(72, 72)
    S.rounded_rect(img, (4, 4, 67, 67), 14, "button")
    _ic_pause(img, 36, 36, 16)
    return img


def _button_jiangli(state):
    """The timed-reward gift button; its countdown is printed on the dark plate."""
    img = S.canvas(110, 104)
    col = {"n": "red", "p": "red_dark", "d": (150, 130, 130)}[state]
    S.glow(img, (10, 0, 100, 80), (255, 230, 120, 150 if state != "d" else 0), blur=8)
    _ic_gift(img, 55, 44 + (3 if state == "p" else 0), 26, col)
    # dark plate under the countdown printed at (50, 20)
    S.rounded_rect(img, (4, 70, 106, 98), 12, (40, 30, 30, 200), outline=2, shading=False)
    return img


def _speak_bubble():
    """The speech bubble of enemies and kill bursts."""
    img = S.canvas(132, 72)
    m = Image.new("L", img.size, 0)
    d = ImageDraw.Draw(m)
    d.rounded_rectangle([3, 3, 128, 60], radius=18, fill=255)
    d.polygon([(96, 56), (122, 56), (126, 70)], fill=255)
    S.shape(img, m, "white", outline=2, shading=False)
    return img


def _reward_plate():
    """The dark message plate for one-line messages."""
    img = S.canvas(596, 78)
    # Opaque: a card or a bubble behind the plate must not show through its words.
    S.rounded_rect(img, (2, 2, 593, 75), 30, (30, 24, 30, 255), shading=False)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([10, 8, 585, 14], radius=3, fill=(255, 255, 255, 40))
    for x in (30, 566):
        _ic_star(img, x, 39, 12, "gold")
    return img


def _screen_flash():
    """The red edge flash over the whole screen when the player is hit."""
    yy, xx = np.mgrid[0:640, 0:960].astype(np.float32)
    dd = np.sqrt(((xx - 480) / 480) ** 2 + ((yy - 320) / 320) ** 2)
    a = np.clip((dd - 0.55) / 0.7, 0, 1) ** 1.5 * 200
    arr = np.zeros((640, 960, 4), np.uint8)
    arr[..., 0] = 200
    arr[..., 1] = 10
    arr[..., 2] = 10
    arr[..., 3] = a.astype(np.uint8)
    return Image.fromarray(arr, "RGBA")


def _npc_hp():
    """The enemy health bar (cut from the left by the game)."""
    img = S.canvas(36, 7)
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, 35, 6], fill=O)
    d.rectangle([1, 1, 34, 5], fill=(230, 50, 40, 255))
    d.line([(1, 1), (34, 1)], fill=(255, 150, 140, 255))
    return img


def _shadow():
    """The soft ground shadow under units."""
    img = S.canvas(56, 24)
    ImageDraw.Draw(img).ellipse([2, 2, 53, 21], fill=(0, 0, 0, 60))
    return img.filter(ImageFilter.GaussianBlur(1.5))


def _talk_box():
    """The story talk box: the commander on the left, a white sheet for the words."""
    w, h = 720, 140
    img = S.canvas(w, h)
    S.rounded_rect(img, (2, 2, w - 3, h - 3), 24, (60, 90, 130))
    S.rounded_rect(img, (240, 12, w - 14, h - 12), 14, "white", shading=False)
    # the commander on the left, the talk text is printed on the white sheet
    S.ellipse(img, (30, 10, 210, 190), (90, 130, 180), outline=3, shading=False)
    S.polygon(img, [(64, 136), (176, 136), (200, 160), (40, 160)], "olive", outline=3)
    S.ellipse(img, (86, 36, 154, 112), "skin")
    S.polygon(img, [(78, 60), (84, 28), (120, 14), (156, 28), (162, 60), (146, 50), (94, 50)], "olive")
    S.rect(img, (76, 54, 164, 62), "olive_dark", outline=2, shading=False)
    _ic_star(img, 120, 36, 8, "gold")
    d = ImageDraw.Draw(img)
    d.ellipse([102, 74, 110, 82], fill=O)
    d.ellipse([130, 74, 138, 82], fill=O)
    d.line([(108, 98), (132, 98)], fill=O, width=3)
    d.line([(98, 68), (112, 66)], fill=O, width=3)
    d.line([(128, 66), (142, 68)], fill=O, width=3)
    return img


def _introduce(n, lang):
    """The round card n (0 to 3) shown over the battle."""
    w, h = 560, 140
    img = S.canvas(w, h)
    col = [(60, 130, 200), (220, 150, 40), (200, 60, 50), (120, 70, 170)][n]
    S.rounded_rect(img, (20, 24, w - 21, h - 25), 20, (30, 26, 34, 220), shading=False)
    # The words stay 40 clear of the ribbon's ends, where the stars sit.
    _ribbon(img, w / 2, h / 2, w - 110, 62, col, _w(["wave1", "wave2", "wave3", "boss_down"][n], lang), lang, size=30,
            margin=40)
    for x in (52, w - 52):
        _ic_star(img, x, h / 2, 16, "gold")
    return img


def _hand():
    """The pointing hand of the tutorials; the fingertip is at the bottom centre."""
    w, h = 64, 84
    img = S.canvas(w, h)
    skin = (255, 220, 190)
    S.rounded_rect(img, (26, 40, 40, 82), 7, skin)            # pointing finger, down
    S.rounded_rect(img, (12, 6, 54, 50), 14, skin)            # palm / fist
    for k in range(3):
        S.rounded_rect(img, (40, 16 + k * 11, 58, 28 + k * 11), 5, skin, outline=2)
    S.rect(img, (14, 0, 52, 10), "button", outline=2)
    return img


def _ok_glow():
    """The glow around the OK button during the first shop tutorial step."""
    img = S.canvas(220, 110)
    for k in range(4):
        S.glow(img, (10 + k * 6, 8 + k * 5, 210 - k * 6, 102 - k * 5), (255, 240, 120, 70), blur=8)
    ImageDraw.Draw(img).rounded_rectangle([14, 14, 205, 95], radius=36, outline=(255, 245, 160, 255), width=4)
    return img


# ------------------------------------------------------------------ tutorial pictures

def _caption_card(w, h, lines, lang, arrow=None, size=22, arrow_x=0.3, text_x=0.5):
    """A tutorial caption on a dark card; arrow 'down'/'up' points at what it explains, from
    arrow_x of the width; text_x moves the words aside (of a hand drawn over the card)."""
    img = S.canvas(w, h)
    top, bot = 4, h - 4
    if arrow == "down":
        bot = h - 26
    if arrow == "up":
        top = 26
    S.rounded_rect(img, (4, top, w - 5, bot), 16, (34, 30, 44, 235), shading=False)
    S.rounded_rect(img, (10, top + 6, w - 11, bot - 6), 12, (34, 30, 44, 0), outline=2, shading=False)
    if arrow == "down":
        ax = w * arrow_x
        S.polygon(img, [(ax - 18, bot - 3), (ax + 18, bot - 3), (ax, h - 2)], "yellow")
    if arrow == "up":
        S.polygon(img, [(w * 0.5 - 18, top + 3), (w * 0.5 + 18, top + 3), (w * 0.5, 2)], "yellow")
    n = len(lines)
    cy = (top + bot) / 2
    tw = w - 36 - 2 * abs(text_x - 0.5) * w
    sz = _block_size(lines, size, lang, tw, outline=2)  # every line of the card at one size
    for i, s in enumerate(lines):
        _text(img, w * text_x, cy + (i - (n - 1) / 2) * size * 1.35, s, sz, lang, fill="white", outline=2)
    return img


def _teach(n, lang):
    """The tutorial caption picture teach_n."""
    words = _w("teach%d" % n, lang).split("\n")
    return {
        11: lambda: _caption_card(290, 110, words, lang, "up"),
        12: lambda: _caption_card(460, 110, words, lang),
        13: lambda: _caption_card(270, 120, words, lang, "down", size=20),
        14: lambda: _caption_card(260, 110, words, lang, "down", arrow_x=0.5),
        15: lambda: _caption_card(520, 80, words, lang),
        16: lambda: _caption_card(440, 90, words, lang, size=28),
        17: lambda: _beside_hand(_caption_card(240, 96, words, lang), 340, 100),
    }[n]()


def _beside_hand(card, w, left):
    """The card on a wider clear picture, `left` points in, so the pointing hand the game shows
    at the picture's left part stays in view."""
    img = S.canvas(w, card.height)
    img.alpha_composite(card, (left, 0))
    return img


# ------------------------------------------------------------------ end screens, pause, offers

def _panel_title(img, lang, key, col, y=34, w=300):
    """The title ribbon at the top of a panel."""
    _ribbon(img, img.width / 2, y, w, 52, col, _w(key, lang), lang, size=30)


def _caption_left_of(img, x_right, y_up, key, lang, size=28, icon=None):
    """A caption that ends at x_right, centred on the label line y_up (bottom origin)."""
    kind = _kind(lang)
    s = _w(key, lang) + ":"
    tw = S.text_size(s, size, kind)[0]
    _draw(img, (x_right - 8, _up(img, y_up)), s, size, fill=(90, 60, 40), kind=kind, outline=0, anchor="rm")
    if icon:
        icon(img, x_right - 8 - tw - 24, _up(img, y_up), 14)


def _win_bg(lang):
    """The win panel: title, trophy, captions for the kill and gold numbers."""
    w, h = 690, 460
    img = _wood_panel(w, h)
    _panel_title(img, lang, "victory", (230, 160, 40))
    # a trophy on the left, the star badge and halo go on the right at (511, 321)
    S.ellipse(img, (70, _up(img, 205) + 20, 250, _up(img, 205) + 44), (0, 0, 0, 40), outline=0, shading=False)
    S.rect(img, (120, _up(img, 230), 200, _up(img, 205)), "wood", outline=3)
    S.rect(img, (146, _up(img, 290), 174, _up(img, 230)), "gold_dark", outline=3)
    S.ellipse(img, (78, _up(img, 380), 118, _up(img, 320)), (0, 0, 0, 0), outline=6, shading=False)
    S.ellipse(img, (202, _up(img, 380), 242, _up(img, 320)), (0, 0, 0, 0), outline=6, shading=False)
    S.polygon(img, [(96, _up(img, 390)), (224, _up(img, 390)), (206, _up(img, 320)), (160, _up(img, 284)),
                    (114, _up(img, 320))], "gold")
    _ic_star(img, 160, _up(img, 345), 20, "white")
    _caption_left_of(img, 498, 205, "kills", lang, icon=lambda im, x, y, r: _ic_star(im, x, y, r, "red"))
    _caption_left_of(img, 498, 150, "gold", lang, icon=_ic_coin)
    return img


def _fail_bg(lang):
    """The fail panel: title, broken shield, caption for the kill number."""
    w, h = 680, 440
    img = _wood_panel(w, h, body=(80, 60, 60))
    _panel_title(img, lang, "defeat", (120, 110, 130))
    # a cracked shield in the upper left, the kill count on the right
    _ic_shield(img, 170, _up(img, 290), 70, (130, 130, 150))
    d = ImageDraw.Draw(img)
    d.line([(160, _up(img, 350)), (184, _up(img, 300)), (164, _up(img, 270)), (186, _up(img, 230))], fill=O, width=5)
    _caption_left_of(img, 484, 240, "kills", lang, icon=lambda im, x, y, r: _ic_star(im, x, y, r, "red"))
    return img


def _pause_bg(lang):
    """The pause panel."""
    w, h = 508, 300
    img = _wood_panel(w, h)
    _panel_title(img, lang, "paused", "button", w=240)
    S.ellipse(img, (w / 2 - 50, 90, w / 2 + 50, 190), "button")
    _ic_pause(img, w / 2, 140, 26)
    return img


def _shop_bg(lang):
    """The gun-trial offer panel (a loose file in both languages)."""
    w, h = 682, 432
    img = _wood_panel(w, h)
    _ribbon(img, 320, 50, 320, 54, (220, 80, 60), _w("offer_title", lang), lang, size=30)
    # a display stand where the gun on trial is shown
    S.rounded_rect(img, (190, _up(img, 318), 440, _up(img, 232)), 18, (250, 242, 214), outline=2, shading=False)
    return img


def _shop_msg_bg():
    """The panel of the locked-item message."""
    w, h = 508, 340
    img = _wood_panel(w, h)
    _ic_lock(img, w / 2, 58, 26)
    return img


def _jinbubuzu(key, lang):
    """A printed message of up to two lines (the item lock messages)."""
    lines = _w(key, lang).split("\n")
    img = S.canvas(440, 120)
    for i, s in enumerate(lines):
        _text(img, 220, 60 + (i - (len(lines) - 1) / 2) * 40, s, 28, lang, fill=(90, 50, 30), outline=0, max_w=430)
    return img


def _offer_text(lang):
    """The printed question of the gun-trial offer."""
    img = S.canvas(520, 44)
    _text(img, 260, 22, _w("offer", lang), 28, lang, fill=(90, 50, 30), outline=0, max_w=510)
    return img


def _zi_jiage(lang):
    """The "Price:" caption; the price is printed right of it."""
    img = S.canvas(120, 36)
    s = _w("price", lang) + ":"
    _draw(img, (116, 18), s, 26, fill=(90, 50, 30), kind=_kind(lang), outline=0, anchor="rm")
    return img


def _win_quan():
    """The rotating halo behind the win stars."""
    d = 240
    img = S.canvas(d, d)
    layer = S.canvas(d, d)
    dr = ImageDraw.Draw(layer)
    for k in range(12):
        a0 = math.radians(k * 30)
        a1 = math.radians(k * 30 + 14)
        dr.polygon([(d / 2, d / 2), (d / 2 + math.cos(a0) * d / 2, d / 2 + math.sin(a0) * d / 2),
                    (d / 2 + math.cos(a1) * d / 2, d / 2 + math.sin(a1) * d / 2)], fill=(250, 176, 40, 190))
    mask = Image.new("L", (d, d), 0)
    ImageDraw.Draw(mask).ellipse([0, 0, d - 1, d - 1], fill=255)
    mask = mask.filter(ImageFilter.GaussianBlur(14))
    img.paste(layer, (0, 0), Image.fromarray((np.asarray(layer)[..., 3].astype(np.float32) *
                                               np.asarray(mask).astype(np.float32) / 255).astype(np.uint8), "L"))
    return img


def _win_star(n):
    """The win badge with n of three stars lit."""
    w, h = 250, 110
    img = S.canvas(w, h)
    pos = [(50, 66, 34), (125, 50, 46), (200, 66, 34)]
    for i, (x, y, r) in enumerate(pos):
        filled = i < n
        _ic_star(img, x, y, r, "gold" if filled else (90, 80, 80), outline=3)
    return img


# ------------------------------------------------------------------ menus and shops

def _menu_button(w, h, col, key, lang, state):
    """A labelled pill button."""
    return _button(w, h, col, state, _w(key, lang), lang)


def _difficulty_card(key, lang, state):
    """A difficulty card (easy, hard, nightmare) with its rank badges."""
    w, h = 260, 300
    img = S.canvas(w, h)
    col = {"easy": (80, 176, 64), "hard": (230, 150, 40), "nightmare": (170, 50, 60)}[key]
    if state == "p":
        col = S.shade(col, 0.8)
    off = 4 if state == "p" else 0
    S.rounded_rect(img, (4, 10, w - 5, h - 5), 26, S.shade(col, 0.55), shading=False)
    S.rounded_rect(img, (4, 4 + off, w - 5, h - 11 + off), 26, col)
    S.rounded_rect(img, (22, 24 + off, w - 23, 170 + off), 18, S.light(col, 0.55), shading=False)
    n = {"easy": 1, "hard": 2, "nightmare": 3}[key]
    for k in range(n):
        x = w / 2 + (k - (n - 1) / 2) * 62
        S.polygon(img, [(x - 22, 60 + off), (x + 22, 60 + off), (x + 24, 120 + off), (x, 140 + off), (x - 24, 120 + off)],
                  S.shade(col, 0.7))
        _ic_star(img, x, 98 + off, 14, "gold")
    _text(img, w / 2, 206 + off, _w(key, lang), 38, lang, outline=3, max_w=w - 30)
    _text(img, w / 2, 250 + off, _w(key + "_sub", lang), 20, lang, fill=S.light(col, 0.8), outline=2, max_w=w - 30)
    return img


def _title_plate(key, lang, w=380, h=72):
    """A screen title on a ribbon."""
    img = S.canvas(w + 60, h + 16)
    _ribbon(img, (w + 60) / 2, (h + 16) / 2 - 4, w, h - 14, (200, 90, 50), _w(key, lang), lang, size=32)
    return img


def _flat_lit(img, box, radius, col, outline=3):
    """A wide flat shape: fill, a highlight strip along the top and a shade strip along the bottom."""
    x0, y0, x1, y1 = box
    S.rounded_rect(img, box, radius, col, outline=outline, shading=False)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([x0 + 8, y0 + 5, x1 - 8, y0 + 10], radius=2, fill=S.light(col, 0.3))
    d.rounded_rectangle([x0 + 6, y1 - 9, x1 - 6, y1 - 4], radius=2, fill=S.shade(col, 0.8))


def _board(w, h, col=(110, 76, 48)):
    """A wooden board across the top or bottom of the menus and shops."""
    img = S.canvas(w, h)
    _flat_lit(img, (-4, 4, w + 3, h - 5), 0, col)
    d = ImageDraw.Draw(img)
    for y in range(16, h - 10, 20):
        d.line([(0, y), (w, y)], fill=S.shade(col, 0.85), width=2)
    for x in range(40, w, 120):
        S.ellipse(img, (x - 5, h / 2 - 5, x + 5, h / 2 + 5), "steel", outline=2)
    return img


def _big_arrow(left, state):
    """The scene carousel arrow of the level select."""
    w, h = 84, 116
    img = S.canvas(w, h)
    col = "button" if state == "n" else S.shade("button", 0.8)
    off = 0 if state == "n" else 3
    s = -1 if left else 1
    cx = w / 2
    pts = [(cx + s * 36, h / 2 + off), (cx - s * 30, 6 + off), (cx - s * 30, h - 8 + off)]
    S.polygon(img, pts, col, outline=4)
    return img


def _lock_big():
    """The lock over locked scenes and levels."""
    img = S.canvas(96, 110)
    _ic_lock(img, 48, 64, 40, outline=3)
    return img


def _selected_mark():
    """The check badge on the selected level."""
    img = S.canvas(70, 70)
    S.ellipse(img, (3, 3, 66, 66), "button_green")
    _ic_check(img, 35, 36, 22)
    return img


def _small_star():
    """A star of a won level."""
    img = S.canvas(40, 40)
    _ic_star(img, 20, 21, 18, "gold")
    return img


def _item_button(k, lang, state):
    """Item shop button (300 x 170): icon and name at the top, captions for the numbers."""
    w, h = 300, 170
    img = S.canvas(w, h)
    locked = state == "d"
    col = ITEM_COLS[k] if not locked else (130, 130, 130)
    if state == "p":
        col = S.shade(col, 0.8)
    off = 3 if state == "p" else 0
    S.rounded_rect(img, (3, 8, w - 4, h - 3), 20, S.shade(col, 0.5), shading=False)
    S.rounded_rect(img, (3, 3 + off, w - 4, h - 8 + off), 20, col)
    S.rounded_rect(img, (12, _up(img, 135) + off, w - 13, _up(img, 8) + off), 12, (40, 34, 40, 150), outline=0,
                   shading=False)
    # icon in a round socket at the top left, name beside it
    S.ellipse(img, (14, 6 + off, 84, 76 + off), S.light(col, 0.35))
    ITEM_ICONS[k](img, 49, 41 + off, 22)
    _text(img, 190, 26 + off, _w("item%d" % k, lang), 28, lang, outline=3, max_w=190)
    cap = (255, 240, 200) if not locked else (200, 200, 200)
    for y_up, key in ((111, "now"), (68, "next")):
        _draw(img, (212, _up(img, y_up) + off), _w(key, lang) + ":", 20, fill=cap, kind=_kind(lang), outline=2,
               anchor="rm")
    _ic_coin(img, 140, _up(img, 24) + off, 10)
    if k in (2, 3, 5, 6) and locked:
        _ic_lock(img, 49, 46 + off, 22)
    return img


def _lv(lang):
    """The level caption of the item buttons."""
    img = S.canvas(48, 26)
    _text(img, 24, 13, _w("lv", lang), 18, lang, fill="yellow", outline=2, max_w=46)
    return img


def _coin(d):
    """A coin picture of diameter d."""
    img = S.canvas(d, d)
    _ic_coin(img, d / 2, d / 2, d / 2 - 2, outline=2)
    return img


def _left_banzi():
    """The gun list item board, darker where the price is printed."""
    w, h = 352, 122
    img = S.canvas(w, h)
    _flat_lit(img, (2, 2, w - 3, h - 3), 16, (120, 84, 52))
    S.rounded_rect(img, (118, _up(img, 56), 294, _up(img, 14)), 10, (60, 40, 28, 170), outline=0, shading=False)
    return img


def _gun_box(state):
    """The frame around a gun icon, normal or selected."""
    w, h = 132, 94
    img = S.canvas(w, h)
    col = (70, 90, 110) if state == "n" else (110, 150, 80)
    S.rounded_rect(img, (2, 2, w - 3, h - 3), 14, col)
    S.rounded_rect(img, (9, 9, w - 10, h - 10), 10, S.shade(col, 0.7), outline=0, shading=False)
    return img


def _state_button(kind, lang, state):
    """The gun state button: equipped, equip or buy."""
    col = {"selectButton": "button_green", "noselectButton": "button", "bugButton": "orange"}[kind]
    key = {"selectButton": "equipped", "noselectButton": "equip", "bugButton": "buy"}[kind]
    icon = {"selectButton": _ic_check, "noselectButton": None, "bugButton": _ic_coin}[kind]
    return _button(150, 50, col, state, _w(key, lang), lang, icon=icon, size=20)


def _tab(key, lang, active):
    """A shop tab, active or not."""
    col = (230, 150, 40) if active else (110, 90, 70)
    return _button(200, 72, col, "n", _w(key, lang), lang, radius=18, size=30)


def _scroll_track():
    """The track of the gun list scroll bar."""
    img = S.canvas(40, 380)
    S.rounded_rect(img, (8, 2, 31, 377), 11, (60, 44, 34), shading=False)
    return img


def _scroll_knob():
    """The knob of the gun list scroll bar."""
    img = S.canvas(34, 46)
    S.rounded_rect(img, (2, 2, 31, 43), 12, "gold")
    d = ImageDraw.Draw(img)
    for y in (16, 23, 30):
        d.line([(10, y), (23, y)], fill=O, width=2)
    return img


def _rating_labels(lang):
    # the rating bars start 77 points right of this picture's left edge
    """The captions of the three rating bars."""
    img = S.canvas(90, 120)
    kind = _kind(lang)
    for i, key in enumerate(("power", "splash", "speed")):
        s, size = _w(key, lang), 22
        while size > 10 and S.text_size(s, size, kind)[0] + 4 > 70:
            size -= 1
        _draw(img, (74, 20 + i * 40), s, size, fill="white", kind=kind, outline=2, anchor="rm")
    return img


def _rating_bg():
    """The trough of a gun rating bar."""
    img = S.canvas(464, 38)
    S.rounded_rect(img, (0, 0, 463, 37), 14, (40, 30, 30), shading=False)
    d = ImageDraw.Draw(img)
    for x in range(3 + 454 // 5, 460, 454 // 5):
        d.line([(x, 6), (x, 31)], fill=(70, 60, 60, 255), width=2)
    return img


def _rating_fill():
    """The fill of a gun rating bar (cut from the left by the game)."""
    img = S.canvas(454, 34)
    m = Image.new("L", img.size, 0)
    ImageDraw.Draw(m).rounded_rectangle([0, 4, 460, 29], radius=10, fill=255)
    grad = S.canvas(454, 34)
    dg = ImageDraw.Draw(grad)
    for x in range(454):
        dg.line([(x, 0), (x, 33)], fill=S.mix((250, 220, 60), (230, 70, 40), x / 453))
    dg.line([(6, 9), (450, 9)], fill=(255, 255, 255, 120), width=3)
    img.paste(grad, (0, 0), m)
    return img


def _badge(text, lang, col, w=150, h=90, size=32):
    """A slanted ribbon badge with a word."""
    img = S.canvas(w, h)
    S.polygon(img, [(6, 10), (w - 6, 4), (w - 14, h / 2), (w - 4, h - 8), (10, h - 4), (18, h / 2)], col)
    _text(img, w / 2, h / 2, text, size, lang, fill="white", outline=3, max_w=w - 40)
    return img


def _zhe_price(n, lang):
    """The discount badge of discount number n."""
    pct = (70, 75, 80, 85)[n]
    txt = ("%d折" % (pct // 10) if pct % 10 == 0 else "%.1f折" % (pct / 10)) if lang == "cn" else "-%d%%" % (100 - pct)
    return _badge(txt, lang, "red", size=38)


def _zi_price(lang):
    """The captions of the sale price (lower row) and the full price (upper row)."""
    img = S.canvas(270, 86)
    for y_up, key, col in ((16, "now_price", (255, 240, 120)), (66, "was_price", (200, 200, 200))):
        _draw(img, (106, _up(img, y_up)), _w(key, lang) + ":", 24, fill=col, kind=_kind(lang), outline=2, anchor="rm")
    return img


def _xiabanzi():
    """The panel of the three carried-gun slots."""
    w, h = 452, 100
    img = S.canvas(w, h)
    _flat_lit(img, (2, 2, w - 3, h - 3), 18, (80, 60, 44))
    return img


def _shop_exit():
    """The round close button of panels."""
    img = S.canvas(62, 62)
    S.ellipse(img, (3, 3, 58, 58), "button_red")
    _ic_cross(img, 31, 30, 18)
    return img


def _help_bg(lang):
    """The help panel with its lines."""
    w, h = 680, 440
    img = _wood_panel(w, h)
    _panel_title(img, lang, "help_title", "button", w=320)
    _lines(img, 50, 92, HELP_LINES[lang], 24, lang, fill=(70, 46, 30), spacing=1.6, max_w=w - 100)
    return img


def _about_bg(lang):
    """The about panel."""
    w, h = 686, 444
    img = _wood_panel(w, h)
    _panel_title(img, lang, "about_title", "button", w=240)
    for i, s in enumerate(ABOUT_LINES[lang]):
        if s:
            _text(img, w / 2, 130 + i * 44, s, 34 if i == 0 else 24, lang, fill=(70, 46, 30) if i else (200, 90, 50),
                  outline=0 if i else 2)
    return img


# ------------------------------------------------------------------ big pictures

def _scene_with_decor(scene):
    """A scene background with the decor of its first level and the wall."""
    bg = scenery.background(scene).convert("RGBA")
    for name in scenery.SCENE_PREVIEW_DECOR[scene]:
        x, y = scenery.DECOR_POS[name]
        d = scenery.decor(name)
        S.paste(bg, d, x - d.width // 2, (640 - y) - d.height // 2)
    S.paste(bg, scenery.wall(), scenery.WALL_POS[0], 640 - scenery.WALL_SIZE[1])
    return bg


def _emblem(img, cx, cy, r):
    """Shield with crossed rifles: the game's emblem."""
    for s in (-1, 1):
        # barrel toward the top corner, wooden stock toward the bottom one
        S.line(img, [(cx, cy), (cx + s * r * 1.45, cy - r * 1.1)], "gunmetal", r * 0.1)
        S.polygon(img, [(cx - s * r * 0.2, cy + r * 0.1), (cx - s * r * 1.25, cy + r * 0.9),
                        (cx - s * r * 1.1, cy + r * 1.12), (cx - s * r * 0.05, cy + r * 0.32)], "wood")
        S.rect(img, (cx + s * r * 1.0 - r * 0.08, cy - r * 0.86, cx + s * r * 1.0 + r * 0.08, cy - r * 0.7),
               "steel", outline=2)
    _ic_shield(img, cx, cy, r, (60, 110, 70))
    _ic_star(img, cx, cy - r * 0.05, r * 0.45, "gold", outline=3)


def _load_picture(n, lang):
    """A loading card (720 x 480, shown at the screen centre): a battlefield under the emblem,
    darker where the progress bar runs (design y 160..190, card rows 370..400), and a tip."""
    scene = [1, 2, 3, 4, 5][n - 1]
    w, h = 720, 480
    bg = _scene_with_decor(scene).crop((120, 80, 120 + w, 80 + h)).filter(ImageFilter.GaussianBlur(2.0))
    a = np.asarray(bg).astype(np.float32)
    a[..., :3] *= 0.6
    yy = np.arange(h, dtype=np.float32)[:, None]
    band = np.exp(-((yy - 385) / 60) ** 2)
    a[..., :3] *= (1 - 0.55 * band)[..., None]
    pic = Image.fromarray(a.astype(np.uint8), "RGBA")
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, w - 1, h - 1], radius=28, fill=255)
    img = S.canvas(w, h)
    img.paste(pic, (0, 0), mask)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([2, 2, w - 3, h - 3], radius=27, outline=O, width=5)
    d.rounded_rectangle([8, 8, w - 9, h - 9], radius=22, outline=S.color("panel_light"), width=3)
    _emblem(img, w / 2, 175, 95)
    _text(img, w / 2, 440, _w("tip%d" % n, lang), 24, lang, fill="white", outline=3, max_w=w - 60)
    return img


def _main_bg(lang):
    """The main menu picture with the title."""
    bg = _scene_with_decor(0).filter(ImageFilter.GaussianBlur(1.2))
    a = np.asarray(bg).astype(np.float32)
    a[..., :3] *= 0.8
    img = Image.fromarray(a.astype(np.uint8), "RGBA")
    _emblem(img, 480, 200, 90)
    title = _w("game_title", lang)
    _text(img, 480, 360, title, 96, lang, fill=(255, 220, 90), outline=6, max_w=700)
    _text(img, 480, 440, _w("game_sub", lang), 34, lang, fill="white", outline=4, max_w=600)
    return img.convert("RGB")


def _shop_bg1():
    """The wooden wall behind the menus and shops. The screens centre it at (480, 240), so it is
    taller than the screen: it reaches the top edge and runs past the bottom one."""
    w, h = 960, 800
    arr = np.zeros((h, w, 3), np.float32)
    base = np.array([96, 70, 50], np.float32)
    n = scenery._noise(w, h, 77, 40, octaves=2)
    arr[:] = base * (0.85 + 0.3 * n[..., None])
    img = Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGB").convert("RGBA")
    d = ImageDraw.Draw(img)
    for y in range(0, h, 64):
        d.line([(0, y), (w, y)], fill=(60, 42, 30, 255), width=4)
        off = 0 if (y // 64) % 2 == 0 else 60
        for x in range(off, w, 120):
            d.line([(x, y), (x, y + 64)], fill=(60, 42, 30, 255), width=3)
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    v = 1 - 0.45 * (((xx - 480) / 480) ** 2 + ((yy - 320) / 400) ** 2)
    a = np.asarray(img).astype(np.float32)
    a[..., :3] *= np.clip(v, 0.4, 1)[..., None]
    return Image.fromarray(a.astype(np.uint8), "RGBA").convert("RGB")


def _rate(state):
    """The rate button, normal or pressed."""
    return _round_button(80, (230, 160, 40), lambda im, x, y, r: _ic_star(im, x, y, r * 1.1, "yellow"), state)


# ------------------------------------------------------------------ module contract

def common_frames():
    """Interface frames without words, for the shared sheets."""
    f = {}
    f["bottom_bar.png"] = _bottom_bar()
    f["bt_left.png"] = _bt_arrow(True)
    f["bt_right.png"] = _bt_arrow(False)
    for slot in (1, 2, 3):
        f["logo_bomb%d.png" % slot] = _bomb_icon(slot)
        for i in range(1, 11):
            f["logo_bomb%d_00%d.png" % (slot, i)] = _bomb_icon(slot, phase=(i - 1) / 10.0)
    f["logo_bomb0.png"] = _bomb_cover()
    f["blood_bar.png"] = _blood_bar()
    f["logo_person.png"] = _portrait()
    f["jindu_tiao.png"] = _jindu_tiao()
    f["jindu_dian.png"] = _jindu_dian()
    f["button_stop.png"] = _button_stop()
    f["button_jiangli.png"] = _button_jiangli("n")
    f["button_jiangli1.png"] = _button_jiangli("p")
    f["button_jiangli2.png"] = _button_jiangli("d")
    f["speak_class.png"] = _speak_bubble()
    f["talk_kuang.png"] = _talk_box()
    f["win_quan.png"] = _win_quan()
    for n in (1, 2, 3):
        f["win_star%d.png" % n] = _win_star(n)
    f["shopMsgBG.png"] = _shop_msg_bg()
    # menus
    f["help.png"] = _round_button(80, "button", _ic_question, "n")
    f["help1.png"] = _round_button(80, "button", _ic_question, "p")
    f["about.png"] = _round_button(80, "button", _ic_info, "n")
    f["about1.png"] = _round_button(80, "button", _ic_info, "p")
    f["exit.png"] = _round_button(80, "button_red", _ic_door, "n")
    f["exit1.png"] = _round_button(80, "button_red", _ic_door, "p")
    f["musicopen.png"] = _round_button(80, "button_green", _ic_note, "n")
    f["musicopen1.png"] = _round_button(80, "button_green", _ic_note, "p")
    off = lambda im, x, y, r: _ic_note(im, x, y, r, off=True)
    f["musicclose.png"] = _round_button(80, (130, 130, 130), off, "n")
    f["musicclose1.png"] = _round_button(80, (130, 130, 130), off, "p")
    f["shop_exit.png"] = _shop_exit()
    f["shangbanzi.png"] = _board(960, 124)
    f["bottombanzi.png"] = _board(960, 100)
    f["leftButton.png"] = _big_arrow(True, "n")
    f["leftButton1.png"] = _big_arrow(True, "p")
    f["rightButton.png"] = _big_arrow(False, "n")
    f["rightButton1.png"] = _big_arrow(False, "p")
    f["dasuozi.png"] = _lock_big()
    f["selected.png"] = _selected_mark()
    f["select_star1.png"] = _small_star()
    # shops
    f["bigjinbi.png"] = _coin(46)
    f["jb.png"] = _coin(30)
    f["zi_gold.png"] = _coin(32)
    f["leftBanZi.png"] = _left_banzi()
    f["gunkuangzi.png"] = _gun_box("n")
    f["gunkuangzi1.png"] = _gun_box("p")
    f["huadongtiao.png"] = _scroll_track()
    f["huadonganniu.png"] = _scroll_knob()
    f["xuecaoBG.png"] = _rating_bg()
    f["xiabanzi.png"] = _xiabanzi()
    return f


def lang_frames(lang):
    """Interface frames with words, drawn in the language lang ("cn" or "en")."""
    f = {}
    f["lb_comb.png"] = _lb_comb(lang)
    for n in range(1, 6):
        f["load_a%d.png" % n] = _load_picture(n, lang)
    for n in range(4):
        f["Introduce%d.png" % n] = _introduce(n, lang)
    for n in range(11, 18):
        f["teach_%d.png" % n] = _teach(n, lang)
    f["win_bg.png"] = _win_bg(lang)
    f["fail_bg.png"] = _fail_bg(lang)
    f["pause_bg.png"] = _pause_bg(lang)
    f["pause_backmenu0.png"] = _menu_button(200, 70, (110, 90, 70), "to_menu", lang, "n")
    f["pause_backgame0.png"] = _menu_button(200, 70, "button_green", "continue", lang, "n")
    f["win_restart.png"] = _menu_button(200, 70, "button", "restart", lang, "n")
    f["fail_select.png"] = _menu_button(200, 70, (110, 90, 70), "levels", lang, "n")
    f["fail_fuhuo.png"] = _button(200, 70, "orange", "n", _w("revive", lang) + " 1000", lang, icon=_ic_coin)
    f["jinbubuzu10.png"] = _offer_text(lang)
    for k in (2, 3, 5, 6):
        f["jinbubuzu%d.png" % k] = _jinbubuzu("lock%d" % k, lang)
    f["zi_jiage.png"] = _zi_jiage(lang)
    f["shopMsgButton1.png"] = _menu_button(200, 70, "button_green", "msg_ok", lang, "n")
    f["shopMsgButton1_1.png"] = _menu_button(200, 70, "button_green", "msg_ok", lang, "p")
    f["shopMsgButton2.png"] = _menu_button(200, 70, "button_red", "msg_cancel", lang, "n")
    f["shopMsgButton2_1.png"] = _menu_button(200, 70, "button_red", "msg_cancel", lang, "p")
    # menus
    f["startGame.png"] = _menu_button(204, 84, "button_green", "start", lang, "n")
    f["startGame1.png"] = _menu_button(204, 84, "button_green", "start", lang, "p")
    f["moreGame.png"] = _menu_button(204, 84, "button", "more", lang, "n")
    f["moreGame1.png"] = _menu_button(204, 84, "button", "more", lang, "p")
    f["help_bg.png"] = _help_bg(lang)
    f["typeTitle.png"] = _title_plate("type_title", lang)
    f["xuanzechangjing.png"] = _title_plate("level_title", lang)
    for key in ("easy", "hard", "nightmare"):
        f["%s.png" % key] = _difficulty_card(key, lang, "n")
        f["%s1.png" % key] = _difficulty_card(key, lang, "p")
    f["back.png"] = _button(180, 70, (200, 90, 50), "n", _w("back", lang), lang,
                            icon=lambda im, x, y, r: _ic_arrow(im, x, y, r, True))
    f["back1.png"] = _button(180, 70, (200, 90, 50), "p", _w("back", lang), lang,
                             icon=lambda im, x, y, r: _ic_arrow(im, x, y, r, True))
    f["ok.png"] = _button(180, 70, "button_green", "n", _w("ok", lang), lang)
    f["ok1.png"] = _button(180, 70, "button_green", "p", _w("ok", lang), lang)
    # shops
    f["shopButton1.png"] = _tab("tab_items", lang, False)
    f["shopButton1_1.png"] = _tab("tab_items", lang, True)
    f["shopButton2.png"] = _tab("tab_guns", lang, False)
    f["shopButton2_1.png"] = _tab("tab_guns", lang, True)
    for k in range(1, 7):
        f["item%d.png" % k] = _item_button(k, lang, "n")
        f["item%d_1.png" % k] = _item_button(k, lang, "p")
        f["item%d_0.png" % k] = _item_button(k, lang, "d")
    f["lv.png"] = _lv(lang)
    for kind in ("selectButton", "noselectButton", "bugButton"):
        f["%s.png" % kind] = _state_button(kind, lang, "n")
        f["%s1.png" % kind] = _state_button(kind, lang, "p")
    f["tehui.png"] = _badge(_w("sale", lang), lang, "red", w=58, h=32, size=16)
    f["shanghaijiage.png"] = _rating_labels(lang)
    for n in range(4):
        f["zhePrice_%d.png" % n] = _zhe_price(n, lang)
    f["zi_223.png"] = _badge(_w("top_pick", lang), lang, "purple", size=28)
    f["zi_price.png"] = _zi_price(lang)
    return f


def files():
    """Loose interface pictures by file name."""
    out = dict(atlases())
    out["blood.png"] = _blood_fill()
    out["jindu_bar.png"] = _jindu_bar()
    out["reward_bg.png"] = _reward_plate()
    out["xiaoguo_blood.png"] = _screen_flash()
    out["npc1_hp.png"] = _npc_hp()
    out["yingzi.png"] = _shadow()
    out["shouzhi.png"] = _hand()
    out["ok123.png"] = _ok_glow()
    out["xuecao.png"] = _rating_fill()
    out["rate.png"] = _rate("n")
    out["rate1.png"] = _rate("p")
    out["shop_bg.png"] = _shop_bg("cn")
    out["shop_bg-en.png"] = _shop_bg("en")
    out["about_bg.png"] = _about_bg("cn")
    out["about_bg-en.png"] = _about_bg("en")
    out["mainBg.jpg"] = _main_bg("cn")
    out["mainBg-en.jpg"] = _main_bg("en")
    out["shopbg1.jpg"] = _shop_bg1()
    return out
