# -*- coding: utf-8 -*-
"""The two text tables: localinfo/Utf8CodeInfo.txt (Chinese) and Utf8CodeInfo-en.txt (English).

The game reads a table as UTF-8 lines ending in CR LF; the first line is a header and
is never read; every other line is "KEY TEXT" (the key, one space, the text, which may
hold spaces). Texts are sized for where they show: message plates take one short line
at 36 points, kill bubbles a few words at 16, enemy bubbles one line at 12, and the
story talks fit a 420 x 160 box at 24.
"""
import os

HEADER = {
    "cn": "# Holdline 文本表 KEY TEXT",
    "en": "# Holdline text table KEY TEXT",
}

GUN_NAMES = {  # by the battle's gun id
    1: ("手枪", "Pistol"),
    2: ("突击步枪", "Assault Rifle"),
    3: ("重机枪", "Heavy Machine Gun"),
    4: ("散射炮", "Scatter Cannon"),
    5: ("三连弩", "Triple Crossbow"),
    6: ("火焰喷射器", "Flamethrower"),
    7: ("火箭炮", "Rocket Launcher"),
    8: ("激光枪", "Laser Gun"),
    9: ("绿光炮", "Green Ray"),
    10: ("蓝光枪", "Blue Blaster"),
}

# One story talk per scene. The talk box shows three lines of 24-point text in 420 points, so
# each stays within about 85 Latin letters or 50 Chinese characters.
EVENT_TALKS = [
    ("士兵，哨所交给你了！一大群敌人正朝这里杀来，守住防线，别让他们碰到城墙！",
     "Soldier, this post is yours! Raiders are coming. Keep them off the wall!"),
    ("他们又来了，人更多，个头更大。用金币换更好的枪，哨所绝不能丢！",
     "They are back, bigger and more of them. Buy better guns: hold the post!"),
    ("小心！有些敌人背着炸弹，倒下就会爆炸。趁他们离城墙还远，尽早解决！",
     "Careful! Some carry bombs that blow when they fall. Hit them early!"),
    ("敌人派出了带护盾的战士和会隐身的怪物。别停火，护盾总会破！",
     "Shielded warriors and fading ghosts are coming. Keep firing!"),
    ("敌人的精锐到了，那些大块头越打越凶。关键时刻别忘了用炸弹！",
     "Their elite is here: brutes that rage when hit. Save your bombs!"),
    ("最后一战！敌军首领亲自带队总攻。守住这里，胜利就在眼前！",
     "The last stand! Their warlord leads the attack. Hold, and the war is won!"),
]

# bubbles of a burst of kills, by kill count
HIT_TALKS = {
    10: ("十连杀！继续开火！", "Ten down! Keep firing!"),
    20: ("二十连杀！谁也别想靠近！", "Twenty! Stay back!"),
    50: ("五十连杀！手感火热！", "Fifty! I'm on fire!"),
    100: ("一百连杀！势不可挡！", "A hundred! On a roll!"),
    200: ("两百连杀！还有谁？", "200 down! Who's next?"),
    500: ("五百连杀！一人就是一支军队！", "500! An army of one!"),
    1000: ("一千连杀！防线的传奇！", "1000! A legend!"),
}

# one-line bubbles of the special enemies
ENEMY_TALKS = {
    11: ("护盾给我回血！", "My shield heals me!"),      # shield turns shots into healing
    12: ("要炸一起炸！", "We all go boom!"),             # leaves a bomb when it dies
    13: ("看不见我了吧！", "Can't hit me now!"),     # phases out
    14: ("你惹怒我了！", "Now I'm angry!"),             # stunned, then enraged
    15: ("你的墙归我了！", "Your wall is mine!"),        # first strike at the post
}

MESSAGES = {
    "LoadGame": ("载入中…", "Loading..."),
    "Back": ("退出游戏", "Exit Game"),
    "Areyousureexitgame": ("确定要离开哨所，退出游戏吗？", "Are you sure you want to leave your post and exit?"),
    "Buy1": ("购买成功！", "Purchase complete!"),
    "Buy2": ("金币不足！", "Not enough gold!"),
    "Buy3": ("复活成功！继续战斗！", "Revived! Fight on!"),
    # what a button whose work lives on the phone says on the desktop and in the page
    "NotHere": ("这里无法使用", "Not available here"),
    # a gun of the shop's list that the player has
    "Owned": ("已拥有", "Owned"),
    # the reward plates read Reward1 + amount + Reward2, or Reward1 + gun name
    "Reward1": ("获得", "Got "),
    "Reward2": ("金币！", " gold!"),
    # the win screen's line when the first victory's gift is paid, before the amount
    "FirstWinBonus": ("首胜奖励：", "First victory bonus: "),
    # the name over the boss's health bar
    "BossName": ("符文巨像", "Rune Colossus"),
    # the line at the top of every screen while progress cannot be saved: SaveFailed, then why
    "SaveFailed": ("无法保存进度：", "Progress could not be saved: "),
    "SaveDiskFull": ("磁盘已满", "the disk is full"),
    "SaveFolderReadOnly": ("文件夹是只读的", "the folder is read-only"),
    "SaveFileReadOnly": ("设置文件是只读的", "the settings file is read-only"),
    "SaveFileIsFolder": ("设置文件的位置上是一个文件夹", "settings.sqlite is a folder"),
    "SaveNotAFile": ("设置文件的位置上不是文件", "settings.sqlite is not a file"),
    "SaveNewerVersion": ("设置来自更新版本的游戏", "the settings are from a newer version"),
    "SaveOther": ("设置文件无法写入", "the settings file cannot be written"),
}


def entries(lang):
    """The table's (key, text) pairs in file order for lang "cn" or "en"."""
    i = 0 if lang == "cn" else 1
    out = [(key, pair[i]) for key, pair in MESSAGES.items()]
    out += [("Gun%d" % gun, names[i]) for gun, names in sorted(GUN_NAMES.items())]
    out += [("EventTalk%d" % scene, talk[i]) for scene, talk in enumerate(EVENT_TALKS)]
    out += [("HitTalk%d" % count, talk[i]) for count, talk in sorted(HIT_TALKS.items())]
    out += [("Talk%d" % kind, talk[i]) for kind, talk in sorted(ENEMY_TALKS.items())]
    return out


def render(lang):
    """The bytes of one table file."""
    lines = [HEADER[lang]]
    for key, text in entries(lang):
        if " " in key or not text or "\n" in text or "\r" in text:
            raise ValueError("bad text-table entry %r" % key)
        lines.append("%s %s" % (key, text))
    return ("\r\n".join(lines) + "\r\n").encode("utf-8")


def write(out_dir):
    """Write both tables under out_dir/localinfo/."""
    folder = os.path.join(out_dir, "localinfo")
    os.makedirs(folder, exist_ok=True)
    for lang, name in (("cn", "Utf8CodeInfo.txt"), ("en", "Utf8CodeInfo-en.txt")):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(render(lang))
