#!/usr/bin/env python3
"""Writes the sign-in calendar, achievements, gift code, debug and policy panel
templates (content/prefab/SignInPanel.json, TaskPanel.json, GiftPanel.json,
GMPanel.json, CadpaPanel.json, InformationPanel.json, PrivacyPanel.json,
PrivacyNotifyPanel.json) in the skin of the settings panels.
Run from the repository root: python3 tools/content_gen/meta_panels.py"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from settings_panels import (DIM_TEXT, GOLD, OUT, button, close_button, fill_parent, framed, image, label,  # noqa: E402
                             node, panel, rect, title_bar)


def text_button(name, size, pos, sprite, key, label_name=None, font=34):
    return button(name, size, pos, sprite,
                  children=[label(label_name or (name + "Text"), size, (0, 0), font=font, key=key, stretch=True)])


def named_close(name, pos):
    return button(name, (88, 88), pos, "icon_close")


# ---- sign-in calendar ------------------------------------------------------------------

def day_item(name, size, pos, seventh=False):
    w, h = size
    kids = [
        image("imgTodayGrey", (w + 24, h + 24), (0, 0), "panel_light", color="#ffd24a90", active=False),
        image("imgTodayFrame", (w + 8, h + 8), (0, 0), "frame_select", active=False),
        label("txtDay", (w - 20, 56), (0, h / 2 - 40), font=32, color=GOLD),
        image("imgRewardIcon", (128, 128), (0, 20 if not seventh else 60), "img_d_stuff2", sliced=False),
        label("txtReward", (w - 20, 56), (0, -h / 2 + 44), font=28, color="#ffffff"),
    ]
    if seventh:
        kids += [label("txtRewardTitle", (w - 30, 64), (0, -90), font=38, color=GOLD),
                 label("txtRewardDes", (w - 40, 150), (0, -200), font=28, color=DIM_TEXT, wrap=True)]
    kids += [image("imgMask", (w, h), (0, 0), "white", color="#000000a0", sliced=False, active=False),
             image("imgCheck", (96, 96), (0, 10), "img_check", sliced=False, active=False)]
    return button(name, size, pos, "panel_inner", children=kids)


def sign_in_panel():
    cell, gap = (250, 270), 20
    xs = [-(cell[0] + gap), 0, cell[0] + gap]

    def row(name, y, first_day):
        return node(name, [rect(size=(3 * cell[0] + 2 * gap, cell[1]), pos=(-230, y))],
                    [day_item("day%d" % (first_day + i), cell, (x, 0)) for i, x in enumerate(xs)])

    toggle = node("tglWatchAD", [rect(size=(64, 64), pos=(-560, -370)),
                                 {"type": "Image", "sprite": "checkbox_off"},
                                 {"type": "Toggle", "isOn": False, "graphic": "frame/tglWatchAD/check"}],
                  [image("check", (64, 64), (0, 0), "checkbox_on", sliced=False)], active=False)
    body = [title_bar(2208, width=620, y=360),
            label("txtHint", (1300, 50), (0, 280), font=30, color=DIM_TEXT, key=2209),
            row("firstRowHLayout", 100, 1), row("secondRowHLayout", -195, 4),
            day_item("SignInSevenItem", (380, 570), (480, -48), seventh=True),
            toggle, close_button((705, 345))]
    body[-1]["name"] = "btnClose"
    p = panel("SignInPanel", 70, framed((1520, 800), (0, -10), body))
    # A tap on the shade outside the frame closes the calendar too.
    p["children"][0]["components"].append({"type": "Button"})
    p["children"][0]["name"] = "btnMask"
    return p


# ---- achievements ----------------------------------------------------------------------

def task_item():
    w, h = 1080, 150
    return node("Item", [rect(size=(w, h)), {"type": "LayoutElement", "preferredWidth": w, "preferredHeight": h}], [
        image("imgBg", (w, h), (0, 0), "img_achv_lv1_2"),
        image("imgIconBg", (120, 120), (-w / 2 + 80, 0), "img_achv_lv1_1", sliced=False),
        image("imgIcon", (96, 96), (-w / 2 + 80, 0), "ach_kill_any", sliced=False),
        label("txtTitle", (520, 56), (-120, 34), font=36, align="MiddleLeft"),
        label("txtDes", (520, 48), (-120, -28), font=28, align="MiddleLeft", color=DIM_TEXT),
        image("progressBg", (300, 30), (330, -20), "bar_bg", children=[
            node("imgProgress", [fill_parent(), {"type": "Image", "sprite": "bar_gold", "imageType": "Filled",
                                                 "fillMethod": "Horizontal", "fillAmount": 0,
                                                 "raycastTarget": False}])]),
        label("txtProgress", (300, 50), (330, 28), font=32, color=GOLD),
        image("imgDone", (64, 64), (w / 2 - 50, 30), "img_check", sliced=False, active=False),
    ], active=False)


def grade_count(i, x):
    return [image("medal%d" % i, (84, 84), (x, 0), "medal_%d" % i, sliced=False),
            label("TaskShow%dText" % i, (90, 60), (x + 80, 0), font=38, color=GOLD, value="0", align="MiddleLeft")]


def currency(icon, text_name, x):
    return [image(text_name + "Icon", (60, 60), (x, 0), icon, sliced=False),
            label(text_name, (200, 56), (x + 140, 0), font=34, value="0", align="MiddleLeft")]


def task_panel():
    top = node("topBar", [rect(size=(1400, 90), pos=(0, 330))],
               currency("icon_gold", "GoldText", -640) + currency("icon_diamond", "DiaText", -330) +
               [c for i, x in enumerate((160, 340, 520), start=1) for c in grade_count(i, x)])
    scroll = node("Scroll View", [rect(size=(1120, 600), pos=(0, -60)), {"type": "Image", "sprite": "white",
                                                                         "color": "#00000040"},
                                  {"type": "Mask"},
                                  {"type": "ScrollRect", "content": "frame/Scroll View/TaskContent",
                                   "horizontal": False}], [
        node("TaskContent", [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                              "sizeDelta": [0, 0], "anchoredPosition": [0, 0]},
                             {"type": "VerticalLayoutGroup", "spacing": 14, "childAlignment": "UpperCenter",
                              "padding": [0, 0, 12, 12], "childControlWidth": False, "childControlHeight": False},
                             {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])])
    body = [title_bar(166, y=430), top, scroll, task_item(), named_close("CloseBtn", (725, 415))]
    body[0]["children"][0]["name"] = "titlebgText"
    del body[0]["children"][0]["components"][2]
    return panel("TaskPanel", 64, framed((1560, 940), (0, -10), body))


# ---- gift codes ------------------------------------------------------------------------

def input_field(name, size, pos, limit=32, content="Standard", font=38):
    return node(name, [rect(size=size, pos=pos), {"type": "Image", "sprite": "panel_inner", "imageType": "Sliced"},
                       {"type": "InputField", "characterLimit": limit, "contentType": content,
                        "textComponent": "%s/%s/Text" % ("{path}", name),
                        "placeholder": "%s/%s/txtPlaceholder" % ("{path}", name)}], [
        label("txtPlaceholder", (size[0] - 40, size[1]), (0, 0), font=font - 4, color="#8a93a8"),
        label("Text", (size[0] - 40, size[1]), (0, 0), font=font),
    ])


def gift_panel():
    body = [title_bar(2205, y=270),
            image("giftIcon", (150, 150), (0, 120), "icon_gift", sliced=False),
            input_field("InputField", (720, 100), (0, -20)),
            text_button("btnConfirm", (340, 100), (0, -180), "btn_orange", 2207, label_name="txtConfirm", font=38)]
    body[0]["children"][0]["name"] = "txtTitle"
    del body[0]["children"][0]["components"][2]
    body.append(named_close("btnClose", (445, 250)))
    for ch in body:
        fix_input(ch, "frame")
    return panel("GiftPanel", 66, framed((980, 640), (0, 0), body))


def fix_input(n, parent_path):
    path = parent_path + "/" + n["name"]
    for c in n.get("components", []):
        for k in ("textComponent", "placeholder"):
            if k in c:
                c[k] = c[k].replace("{path}/" + n["name"], path)
    for ch in n.get("children", []):
        fix_input(ch, path)


# ---- debug panel -----------------------------------------------------------------------

def gm_row(y, field, btn, key):
    return [input_field(field, (300, 76), (-190, y), limit=10, content="IntegerNumber", font=32),
            text_button(btn, (300, 76), (150, y), "btn_blue", key, font=28)]


def gm_panel():
    commands = [
        text_button("btnClear", (640, 76), (0, 250), "btn_red", 2233, font=28),
        *gm_row(160, "inputCoinValue", "btnAddCoin", 2234),
        *gm_row(70, "inputDiamondValue", "btnAddDiamond", 2235),
        text_button("btnTempCommand", (300, 76), (-170, -20), "btn_blue", 2237, font=28),
        button("btnGod", (300, 76), (170, -20), "btn_orange",
               children=[label("txtGod", (300, 76), (0, 0), font=28, stretch=True)]),
        *gm_row(-110, "inputLevel", "btnSetLevel", 2238),
        *gm_row(-200, "inputAttackAdd", "btnSetAttackAdd", 2239),
        text_button("btnSetSignInOffset", (640, 76), (0, -290), "btn_green", 2240, font=28),
    ]
    cmd = node("commandList", [rect(size=(760, 680), pos=(0, -390))],
               [image("cmdBacking", (728, 648), (0, 0), "white", color="#171d2aff", sliced=False, raycast=True),
                image("cmdFrame", (760, 680), (0, 0), "panel_frame")] + commands, active=False)
    p = {"name": "GMPanel",
         "components": [fill_parent(), {"type": "Canvas", "sortingOrder": 95},
                        {"type": "CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}],
         # No shade: the menu under the debug panel stays usable.
         # Top centre, over the logo: clear of every pop-up's close button.
         "children": [node("gmRoot", [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                       "pivot": [0.5, 1], "sizeDelta": [760, 80], "anchoredPosition": [0, -6]}],
                           [text_button("btnExpand", (420, 70), (0, 0), "btn_grey", 2232, font=28), cmd])]}
    for ch in p["children"][0]["children"]:
        fix_input(ch, "gmRoot")
    return p


# ---- policy panels ---------------------------------------------------------------------

def titled(name, key, size, order, kids, close="btn_close"):
    body = [title_bar(key, y=size[1] / 2 - 10)]
    body[0]["children"][0]["name"] = "text_title"
    del body[0]["children"][0]["components"][2]
    body += kids + [named_close(close, (size[0] / 2 - 35, size[1] / 2 - 35))]
    return panel(name, order, framed(size, (0, 0), body))


def cadpa_panel():
    scroll = node("Scroll View", [rect(size=(900, 540), pos=(90, -40)), {"type": "Mask"},
                                  {"type": "ScrollRect", "content": "frame/Scroll View/Content", "horizontal": False}], [
        node("Content", [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                          "sizeDelta": [0, 540], "anchoredPosition": [0, 0]}],
             [label("text_info", (0, 0), (0, 0), font=34, wrap=True, align="UpperLeft", stretch=True)])])
    return titled("CadpaPanel", 18, (1240, 760), 72,
                  [image("ageIcon", (120, 120), (-470, 160), "icon_age", sliced=False), scroll])


def information_panel():
    rows = [("text_certified", "text_certifieds"), ("text_gname", "text_gnames"),
            ("text_download", "text_downloads"), ("text_version", "text_versions")]
    kids = []
    for i, (k, v) in enumerate(rows):
        y = 190 - i * 95
        kids += [label(k, (330, 70), (-260, y), font=34, color=DIM_TEXT, align="MiddleRight"),
                 label(v, (520, 70), (200, y), font=36, align="MiddleLeft")]
    kids += [image("line", (960, 4), (0, -200), "white", color="#ffffff30", sliced=False),
             label("text_msg", (960, 90), (0, -260), font=32, color=GOLD, wrap=True)]
    return titled("InformationPanel", 27, (1120, 760), 76, kids)


def privacy_panel():
    names = [("btn_privacy", "text_privacy", "btn_blue"), ("btn_agreement", "text_agreement", "btn_blue"),
             ("btn_information", "text_information", "btn_blue"), ("btn_sdks", "text_sdks", "btn_blue"),
             ("btn_authority", "text_authority", "btn_blue"), ("btn_collection", "text_collection", "btn_blue")]
    kids = [image("privacyIcon", (110, 110), (0, 200), "icon_privacy", sliced=False),
            label("text_summary", (940, 200), (0, 40), font=32, wrap=True, color=DIM_TEXT)]
    for i, (b, t, sprite) in enumerate(names):
        y = -150 - (i // 3) * 110 if i else -170
        x = 0 if i == 0 else (-330 + ((i - 1) % 3) * 330)
        btn = button(b, (440 if i == 0 else 300, 90), (x, y if i == 0 else -280 - ((i - 1) // 3) * 100), sprite,
                     children=[label(t, (420, 80), (0, 0), font=32, stretch=True)])
        kids.append(btn)
    return titled("PrivacyPanel", 38, (1120, 780), 74, kids)


def privacy_notify_panel():
    kids = [image("privacyIcon", (110, 110), (0, 170), "icon_privacy", sliced=False),
            node("textNotify", [rect(size=(900, 240), pos=(0, -10)),
                                {"type": "Text", "text": "", "fontSize": 34, "alignment": "UpperLeft",
                                 "color": "#ffffff", "outlineWidth": 2, "outlineColor": "#000000c0",
                                 "wrap": True, "lineSpacing": 1.2}]),
            text_button("btnLeft", (360, 96), (-210, -220), "btn_grey", 346, label_name="textLeft", font=32),
            text_button("btnRight", (360, 96), (210, -220), "btn_orange", 347, label_name="textRight", font=36)]
    body = [title_bar(412, width=680, y=300)] + kids
    body[0]["children"][0]["name"] = "textTitle"
    del body[0]["children"][0]["components"][2]
    return panel("PrivacyNotifyPanel", 98, framed((1080, 680), (0, 0), body))


def main():
    out = {"SignInPanel": sign_in_panel(), "TaskPanel": task_panel(), "GiftPanel": gift_panel(),
           "GMPanel": gm_panel(), "CadpaPanel": cadpa_panel(), "InformationPanel": information_panel(),
           "PrivacyPanel": privacy_panel(), "PrivacyNotifyPanel": privacy_notify_panel()}
    for name, tpl in out.items():
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(tpl, f, ensure_ascii=False, indent=1)
            f.write("\n")
    print("wrote " + ", ".join(sorted(out)))


if __name__ == "__main__":
    main()
