#!/usr/bin/env python3
"""Writes the settings panel, the save-slot list and the notice dialog templates
(content/prefab/SetPanel.json, SaveDataPanel.json, NoticePanel.json).
Laid out on the 1920x1080 reference, matched on height, so wider phones only
add room at the sides. Run from the repository root:
    python3 tools/content_gen/settings_panels.py"""
import json
import os

OUT = os.path.join("content", "prefab")
GOLD = "#ffd24a"
DIM_TEXT = "#c9d3e6"


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def fill_parent():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}


def node(name, comps, children=None, active=True):
    n = {"name": name, "components": comps}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def label(name, size, pos, font=34, color="#ffffff", key=None, align="MiddleCenter", value="", wrap=False,
          stretch=False):
    t = {"type": "Text", "text": value, "fontSize": font, "alignment": align, "color": color,
         "outlineWidth": 2, "outlineColor": "#000000c0", "raycastTarget": False}
    if wrap:
        t["wrap"] = True
        t["lineSpacing"] = 1.15
    comps = [fill_parent() if stretch else rect(size=size, pos=pos), t]
    if key is not None:
        comps.append({"type": "TextKey", "key": key})
    return node(name, comps)


def image(name, size, pos, sprite, color=None, children=None, active=True, sliced=True, raycast=False, extra=None):
    img = {"type": "Image", "sprite": sprite, "imageType": "Sliced" if sliced else "Simple"}
    if color:
        img["color"] = color
    if not raycast:
        img["raycastTarget"] = False
    img.update(extra or {})
    return node(name, [rect(size=size, pos=pos), img], children, active)


def button(name, size, pos, sprite, children=None, colors=None):
    b = {"type": "Button"}
    b.update(colors or {})
    return node(name, [rect(size=size, pos=pos), {"type": "Image", "sprite": sprite, "imageType": "Sliced"}, b],
                children)


# A choice whose current option is the one that cannot be pressed: the current
# one shows bright, the others stay dimmed until pressed.
CHOICE = {"normalColor": "#5f6b80", "highlightedColor": "#7c89a0", "pressedColor": "#9aa6bb",
          "disabledColor": "#ffffff"}


def choice(name, pos, key, size=(200, 78)):
    return button(name, size, pos, "btn_orange", colors=CHOICE,
                  children=[label(name + "Text", size, (0, 0), font=32, key=key, stretch=True)])


def close_button(pos):
    return button("btnclose", (88, 88), pos, "icon_close")


def panel(name, order, children):
    return {"name": name,
            "components": [fill_parent(), {"type": "Canvas", "sortingOrder": order},
                           {"type": "CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}],
            # The shade takes every touch, so nothing under the panel reacts.
            "children": [node("dim", [fill_parent(), {"type": "Image", "sprite": "white", "color": "#000000c8"}])] +
            children}


def framed(size, pos, children):
    """The panel frame over an opaque backing: the frame sprite is see-through
    and whatever panel lies under this one must not show through it. The
    backing sits inside the rounded corners."""
    inset = 16
    backing = image("backing", (size[0] - 2 * inset, size[1] - 2 * inset), pos, "white", color="#171d2aff",
                    sliced=False, raycast=True)
    return [backing, image("frame", size, pos, "panel_frame", raycast=True, children=children)]


def title_bar(key, width=560, y=0):
    return image("titlebar", (width, 100), (0, y), "panel_title",
                 children=[label("title", (width - 60, 90), (0, 2), font=46, color=GOLD, key=key)])


def slider(name, y):
    track_w = 700
    return node(name, [rect(size=(track_w, 30), pos=(210, y)),
                       {"type": "Image", "sprite": "slider_bg", "imageType": "Sliced"},
                       {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1,
                        "fillRect": "./Fill Area/Fill", "handleRect": "./Handle Slide Area/Handle",
                        "normalColor": "#ffffff", "highlightedColor": "#ffffff", "pressedColor": "#e8e8e8"}], [
        node("Fill Area", [fill_parent()], [
            node("Fill", [fill_parent(), {"type": "Image", "sprite": "slider_fill", "imageType": "Sliced",
                                          "color": "#ffb347", "raycastTarget": False}])]),
        node("Handle Slide Area", [fill_parent()], [
            node("Handle", [rect(size=(64, 64)), {"type": "Image", "sprite": "slider_handle",
                                                   "raycastTarget": False}])]),
    ])


def setting_row(icon, key, y):
    return [image(icon + "Icon", (72, 72), (-470, y), icon, sliced=False),
            label(icon + "Label", (240, 64), (-290, y), font=36, key=key, align="MiddleLeft")]


def set_panel():
    level_x = [-95, 100, 295, 490]
    rows = setting_row("icon_sound", 511, 250) + [slider("soundslider", 250)]
    rows += setting_row("icon_music", 512, 140) + [slider("musicslider", 140)]
    rows += [image("icon_settingsIcon", (72, 72), (-470, 15), "icon_settings", sliced=False),
             label("renderLabel", (240, 64), (-290, 15), font=36, key=514, align="MiddleLeft")]
    rows += [choice("screenlevel%d" % i, (x, 15), 517 + i, size=(180, 78)) for i, x in enumerate(level_x)]
    rows += [image("screenbar", (765, 22), (197, -50), "bar_bg", children=[
        node("screenvalue", [fill_parent(), {"type": "Image", "sprite": "slider_fill", "imageType": "Filled",
                                             "fillMethod": "Horizontal", "fillAmount": 1, "color": GOLD,
                                             "raycastTarget": False}])])]
    rows += [image("icon_langIcon", (72, 72), (-470, -150), "icon_info", sliced=False),
             label("langeLabel", (240, 64), (-290, -150), font=36, key=513, align="MiddleLeft"),
             choice("btnlange0", (2, -150), 515, size=(375, 78)),
             choice("btnlange1", (392, -150), 516, size=(375, 78))]
    rows += [image("line", (1040, 4), (0, -240), "white", color="#ffffff30", sliced=False)]
    rows += [button("btn_privacy", (440, 90), (0, -320), "btn_blue", children=[
        image("privacyIcon", (56, 56), (-160, 0), "icon_privacy", sliced=False),
        label("text_privacy", (330, 80), (30, 0), font=34)])]
    body = framed((1240, 860), (0, -10), [title_bar(506, y=425)] + rows + [close_button((585, 395))])
    return panel("SetPanel", 62, body)


def slot(i, x):
    info = node("save%d" % i, [fill_parent()], [
        image("killIcon", (64, 64), (-120, -20), "icon_kill", sliced=False),
        label("killLabel", (160, 56), (0, -20), font=30, key=523, align="MiddleLeft", color=DIM_TEXT),
        label("textkill", (140, 56), (110, -20), font=40, align="MiddleRight", color=GOLD, value="0"),
        image("levelIcon", (64, 64), (-120, -110), "icon_star", sliced=False),
        label("levelLabel", (160, 56), (0, -110), font=30, key=525, align="MiddleLeft", color=DIM_TEXT),
        label("textlevel", (140, 56), (110, -110), font=40, align="MiddleRight", color=GOLD, value="1"),
    ], active=False)
    return button("btnsave%d" % i, (420, 560), (x, -30), "panel_inner", children=[
        image("slotBadge", (120, 120), (0, 165), "icon_save", sliced=False),
        label("slotNumber", (120, 60), (0, 75), font=40, value=str(i + 1), color="#ffffff"),
        info,
        label("textsave%d" % i, (360, 80), (0, -70), font=36, key=521, color=DIM_TEXT),
    ])


def save_panel():
    body = framed((1520, 820), (0, -10), [title_bar(522, y=405)] +
                  [slot(i, x) for i, x in enumerate((-480, 0, 480))] + [close_button((705, 375))])
    return panel("SaveDataPanel", 62, body)


def reward_slot(i, x):
    return node("reward%d" % i, [rect(size=(180, 200), pos=(x, 0))], [
        image("icon", (120, 120), (0, 30), "img_2nd_coin1", sliced=False),
        label("value", (180, 56), (0, -70), font=36, color=GOLD, value="0"),
    ], active=False)


def notice_panel():
    kids = [
        label("textinfo", (900, 380), (0, 55), font=32, wrap=True),
        label("textTitle", (800, 80), (0, 225), font=46, color=GOLD),
        label("textTip", (860, 90), (0, 130), font=32, wrap=True),
        node("rewardPar", [rect(size=(700, 200), pos=(0, -10))],
             [reward_slot(i, x) for i, x in enumerate((-220, 0, 220))]),
        button("btnleft", (330, 96), (-190, -235), "btn_orange",
               children=[label("textleft", (330, 96), (0, 0), font=36, stretch=True)]),
        button("btnright", (330, 96), (190, -235), "btn_blue",
               children=[label("textright", (330, 96), (0, 0), font=36, stretch=True)]),
    ]
    return panel("NoticePanel", 90, framed((1040, 640), (0, 0), kids))


def main():
    out = {"SetPanel": set_panel(), "SaveDataPanel": save_panel(), "NoticePanel": notice_panel()}
    for name, tpl in out.items():
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(tpl, f, ensure_ascii=False, indent=1)
            f.write("\n")
    print("wrote " + ", ".join(sorted(out)))


if __name__ == "__main__":
    main()
