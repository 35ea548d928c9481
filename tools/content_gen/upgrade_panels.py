#!/usr/bin/env python3
"""Writes the two run offers that complete the upgrade loop into content/prefab/:
the destiny panel (one of three blessings for a video, at the start of a run) and the
extra-reinforcement panel (one of two owned upgrades raised for free, both for a video).
Run from the repository root: python3 tools/content_gen/upgrade_panels.py"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from runend_panels import OUT, button, frame, image, node, panel, rect, text, toggle_row, video_button  # noqa: E402

# Texts of these panels (ids of the language table).
T_DESTINY_TITLE, T_DESTINY_DESC, T_TAKE_ALL = 545, 2400, 2401
T_REINFORCE_TITLE, T_REINFORCE_DESC, T_FREE, T_TAKE_BOTH = 550, 551, 2402, 2403
T_CONTINUE, T_HP, T_ATK, T_CRIT = 537, 408, 409, 410


def blessing(name, label, key, icon, x, tint):
    kids = [image("glow", (300, 300), (0, 60), "panel_light", color=tint),
            image("icon", (190, 190), (0, 60), icon),
            text(label, (320, 70), (0, -100), font=34, color="#ffe9a8", key=key),
            image("cardVideo", (52, 52), (0, -158), "icon_video")]
    return button(name, (360, 400), (x, -10), sprite="rogue_frame_1", children=kids)


def destiny():
    kids = [text("title", (900, 80), (0, 320), font=54, color="#ffd24a", key=T_DESTINY_TITLE),
            text("describe", (1100, 60), (0, 245), font=30, key=T_DESTINY_DESC),
            blessing("btnGetHpBuff", "hptext", T_HP, "ad_icon_health", -410, "#ff6a6a80"),
            blessing("btnGetAtkBuff", "atktext", T_ATK, "ad_icon_attack", 0, "#ffb04a80"),
            blessing("btnGetCritBuff", "crittext", T_CRIT, "ad_icon_crit", 410, "#ffe24a80")] + \
        toggle_row(-312) + [
        video_button("btnWatchAD", (-230, -320), T_TAKE_ALL, size=(400, 96)),
        button("btnContinue", (320, 90), (250, -320), sprite="btn_blue", key=T_CONTINUE),
        button("btnClose", (72, 72), (600, 330), sprite="icon_close")]
    return panel("DestinyPanel", 60, [frame((1320, 800), kids)])


def wrapped(t):
    t["components"][1]["wrap"] = True
    t["components"][1]["lineSpacing"] = 1.1
    return t


def reinforce_card(i, x):
    # Children 0, 1 and 2 are the name, the icon and the description, in that order.
    kids = [text("name", (400, 60), (0, 160), font=36, color="#ffe9a8"),
            image("icon", (170, 170), (0, 45), "rogue_power_up"),
            wrapped(text("describe", (380, 130), (0, -105), font=26, color="#e8e8e8", align="UpperCenter")),
            text("free", (300, 44), (0, -200), font=28, color="#9dff8a", key=T_FREE)]
    return button("item%d" % i, (460, 460), (x, 0), sprite="rogue_frame_1", children=kids)


def reinforce():
    content = node("itemContent", [rect((0.5, 0.5), (1000, 470), (0, 0))],
                   [reinforce_card(0, -250), reinforce_card(1, 250)])
    kids = [text("title", (900, 80), (0, 330), font=54, color="#ffd24a", key=T_REINFORCE_TITLE),
            text("describe", (1100, 60), (0, 262), font=30, key=T_REINFORCE_DESC)] + toggle_row(-322) + [
        video_button("btnWatchAD", (-230, -340), T_TAKE_BOTH, size=(400, 96)),
        button("btnContinue", (320, 90), (250, -340), sprite="btn_blue", key=T_CONTINUE),
        button("btnClose", (72, 72), (560, 340), sprite="icon_close")]
    # The cards sit on the panel's root, over the frame: tools find them as "itemContent/#k".
    return panel("ExtraReinforcePanel", 60, [frame((1240, 820), kids), content])


def main():
    for name, doc in {"DestinyPanel": destiny(), "ExtraReinforcePanel": reinforce()}.items():
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
