#!/usr/bin/env python3
"""Writes the tutorial panel templates into content/prefab/: OperationGuidePanel
(the operation tutorial's dimming layers, hole masks, guide character with its
dialogue, tip and advance button) and GuidePanel (the shop's image guides), and
adds the key hint line to ChooseFiringModePanel.
Run from the repository root: python3 tools/content_gen/guide_panels.py"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from runend_panels import OUT, image, node, rect, text  # noqa: E402

DIM = "#000000c0"
CLEAR = "#00000000"



def stretch_image(name, color, raycast, extra=None, graphic="Image", active=True):
    g = {"type": graphic, "color": color}
    if graphic == "Image":
        g["sprite"] = "dim_mask"
        g["imageType"] = "Sliced"
    if not raycast:
        g["raycastTarget"] = False
    comps = [rect(stretch=True), g] + (extra or [])
    return node(name, comps, active=active)


def canvas_root(name, order, children):
    return {"name": name,
            "components": [rect(stretch=True), {"type": "Canvas", "sortingOrder": order},
                           {"type": "CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}],
            "children": children}


def dialogue(text_name, text_size, frame_size):
    """The guide character with the frame of its line, near the top of the screen,
    clear of the stick and the fire pad."""
    line = text(text_name, text_size, (90, 0), font=38, align="MiddleLeft")
    line["components"][1]["wrap"] = True
    line["components"][1]["lineSpacing"] = 1.15
    frame = image("imgInfoBg", frame_size, (60, 0), "panel_frame", children=[line])
    portrait = image("imgPortrait", (220, 220), (-frame_size[0] / 2 - 20, 10), "hero_portrait")
    ring = image("imgPortraitRing", (236, 236), (-frame_size[0] / 2 - 20, 10), "panel_frame", color="#ffc83d")
    return node("imgCharacter", [rect((0.5, 1), (frame_size[0] + 260, 260), (0, -250))], [frame, ring, portrait])


def operation_guide_panel():
    # Drawn over the HUD and the controls (5, 10), under the draft (40) and the
    # firing-mode choice (60) that a step opens.
    tip = text("txtTip", (1100, 70), (0, 170), font=36, color="#ffe27a", anchor=(0.5, 0))
    next_btn = node("btnNextStep", [rect(stretch=True), {"type": "Image", "sprite": "dim_mask", "color": CLEAR,
                                                          "imageType": "Sliced"}, {"type": "Button", "transition": "None"}])
    return canvas_root("OperationGuidePanel", 30, [
        stretch_image("imgCommonMaskBg", "#000000a0", True),
        stretch_image("imgCircleMaskBg", DIM, False, graphic="HoleDimImage", active=False),
        stretch_image("imgRectMaskBg", DIM, False, graphic="HoleDimImage", active=False),
        stretch_image("circleHoleMask", CLEAR, True, [{"type": "CircleHoleMask"}], active=False),
        stretch_image("rectHoleMask", CLEAR, True, [{"type": "RectHoleMask"}], active=False),
        dialogue("txtDialogue", (1000, 200), (1180, 230)),
        tip,
        next_btn,
    ])


def guide_panel():
    # Over the shop and its purchase dialog, under message boxes (90).
    slots = [image("imgGuide%d" % i, (192, 192), (0, 0), "dim_mask", active=False) for i in range(3)]
    note = text("txtGuideNote", (900, 120), (0, 0), font=36, color="#ffe27a")
    note["components"][1]["wrap"] = True
    char = dialogue("txtGuideInfo", (1000, 200), (1180, 230))
    # The character's frame and its line are separate switches on this panel.
    info_bg = char["children"][0]
    txt = info_bg.pop("children")[0]
    txt["components"][0] = rect((0.5, 1), (1000, 200), (150, -250))
    char_only = node("imgCharacter", [rect((0.5, 1), (260, 260), (-720, -250))],
                     [image("imgPortraitRing", (236, 236), (0, 0), "panel_frame", color="#ffc83d"),
                      image("imgPortrait", (220, 220), (0, 0), "hero_portrait")])
    info_bg["components"][0] = rect((0.5, 1), (1180, 230), (120, -250))
    tip = text("txtTip", (1100, 70), (0, 90), font=34, color="#ffe27a", anchor=(0.5, 0))
    mask = node("imgMask", [rect(stretch=True), {"type": "Image", "sprite": "dim_mask", "color": "#000000ff",
                                                  "imageType": "Sliced"}, {"type": "Button", "transition": "None"}])
    bg = image("imgGuideBg", (640, 360), (0, 80), "img_yindao1_0")
    return canvas_root("GuidePanel", 75, [
        mask, bg, node("guideContent", [rect(stretch=True)], slots), info_bg, char_only, txt, note, tip,
    ])


def add_choose_hint():
    path = os.path.join(OUT, "ChooseFiringModePanel.json")
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    doc["children"] = [c for c in doc["children"] if c["name"] != "txtHint"]
    doc["children"].append(text("txtHint", (1400, 60), (0, -445), font=32, color="#ffe27a"))
    return doc


def main():
    out = {
        "OperationGuidePanel": operation_guide_panel(),
        "GuidePanel": guide_panel(),
        "ChooseFiringModePanel": add_choose_hint(),
    }
    for name, doc in out.items():
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
