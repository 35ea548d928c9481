#!/usr/bin/env python3
"""Writes the run-end and pause panel templates (revival, settlement, heal and
weapon-trial offers, pause menu, home confirmation), the stand-in video screen
and the start-up gate's "cannot play" panel into content/prefab/.
Run from the repository root: python3 tools/content_gen/runend_panels.py"""
import json
import os

OUT = os.path.join("content", "prefab")


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5), stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def node(name, comps, children=None, active=True):
    n = {"name": name, "components": comps}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def text(name, size, pos, font=32, color="#ffffff", key=None, align="MiddleCenter", value="", anchor=(0.5, 0.5)):
    comps = [rect(anchor, size, pos), {"type": "Text", "text": value, "fontSize": font, "alignment": align,
                                       "color": color, "outlineWidth": 2, "outlineColor": "#000000c0"}]
    if key is not None:
        comps.append({"type": "TextKey", "key": key})
    return node(name, comps)


def image(name, size, pos, sprite, color=None, anchor=(0.5, 0.5), children=None, active=True, raycast=False):
    img = {"type": "Image", "sprite": sprite, "imageType": "Sliced"}
    if color:
        img["color"] = color
    if not raycast:
        img["raycastTarget"] = False
    return node(name, [rect(anchor, size, pos), img], children, active)


def button(name, size, pos, sprite="btn_blue", label=None, label_name=None, key=None, font=34, anchor=(0.5, 0.5),
           children=None, active=True):
    kids = list(children or [])
    if label is not None or key is not None:
        c = text(label_name or (name + "Text"), size, (0, 0), font=font, key=key, value=label or "")
        c["components"][0] = rect((0, 0), (0, 0), (0, 0))
        c["components"][0]["anchorMax"] = [1, 1]
        kids.insert(0, c)
    return node(name, [rect(anchor, size, pos), {"type": "Image", "sprite": sprite, "imageType": "Sliced"},
                       {"type": "Button"}], kids, active)


def panel(name, order, children):
    return {"name": name, "components": [rect(stretch=True), {"type": "Canvas", "sortingOrder": order},
                                         {"type": "CanvasScaler", "referenceResolution": [1920, 1080],
                                          "matchWidthOrHeight": 1}],
            "children": [node("dim", [rect(stretch=True), {"type": "Image", "sprite": "dim_mask",
                                                           "color": "#000000c0", "imageType": "Sliced"}])] + children}


def frame(size, children, name="frame"):
    return image(name, size, (0, 0), "panel_frame", children=children, raycast=True)


def toggle_row(y, tip=True):
    t = text("txtWatchADTip", (700, 44), (0, y + 60), font=26, color="#b8f0b8", key=527)
    if not tip:
        t["active"] = False
    return [
        t,
        node("tglWatchAD", [rect((0.5, 0.5), (44, 44), (-300, y + 60)),
                            {"type": "Image", "sprite": "panel_inner", "imageType": "Sliced"},
                            {"type": "Toggle", "isOn": False}], active=False),
    ]


def video_button(name, pos, key, size=(360, 96)):
    return button(name, size, pos, sprite="btn_orange", key=key, label_name=name + "Caption",
                  children=[image("imgVideoIcon", (56, 56), (-130, 0), "icon_video")])


def offer(name, title, desc, extra):
    kids = [text("title", (800, 80), (0, 250), font=50, color="#ffd24a", key=title),
            text("describe", (800, 90), (0, -80), font=30, key=desc)] + extra + toggle_row(-250) + [
        video_button("btnWatchAD", (0, -200), 538 if name == "x" else 6),
        button("btnContinue", (300, 80), (0, -300), sprite="btn_blue", key=537),
        button("btnClose", (72, 72), (430, 270), sprite="icon_close")]
    return panel(name, 60, [frame((980, 700), kids)])


def revival():
    kids = [text("title", (700, 80), (0, 240), font=54, color="#ffd24a", key=544),
            image("heart", (180, 180), (0, 80), "icon_heart"),
            text("describe", (800, 80), (0, -40), font=32),
            text("txtRevivalTimes", (700, 60), (0, -110), font=30, color="#ffe9a8"),
            button("getbtn", (380, 96), (0, -190), sprite="btn_orange", label="", label_name="getbtnText",
                   children=[image("imgVideoIcon", (56, 56), (-140, 0), "icon_video")]),
            button("closebtn2", (300, 80), (0, -290), sprite="btn_blue", label="", label_name="closebtn2Text"),
            button("closebtn", (72, 72), (-430, 270), sprite="icon_close")]
    return panel("RevivalPanel", 70, [frame((980, 700), kids)])


def row(name, label, value, y, key_label=None, color="#ffffff", icon=None):
    kids = [text(label, (300, 50), (-120, 0), font=28, align="MiddleLeft", color="#d8d8d8"),
            text(value, (200, 50), (170, 0), font=32, align="MiddleRight", color=color, value="0")]
    if icon:
        kids.append(image(name + "Icon", (44, 44), (-300, 0), icon))
    return node(name, [rect((0.5, 1), (640, 56), (0, y))], kids)


def dead():
    gold_rows = [row("killrow", "killscoreText", "killscorecount", -60),
                 row("killstreakrow", "Killstreakadditiontext", "Killstreakadditioncount", -120),
                 row("noharmrow", "noharmadditiontext", "noharmadditioncount", -180),
                 row("talentrow", "talentadditiontext", "talentadditioncount", -240),
                 row("adrow", "adadditiontext", "adadditioncount", -300),
                 row("allscorerow", "allscoreText", "allscorecounttext", -370, color="#ffd24a", icon="icon_gold")]
    dia_rows = [row("levelrow", "levelscoreText", "levelscorecount", -60),
                row("levelstreakrow", "levelstreakadditiontext", "levelstreakadditioncount", -120),
                row("leveltalentrow", "leveltalentadditiontext", "leveltalentadditioncount", -180),
                row("leveladrow", "leveladadditiontext", "leveladadditioncount", -240),
                row("levelallrow", "levelallscoreText", "levelallscorecounttext", -370, color="#7fe3ff",
                    icon="icon_diamond")]
    kill = node("killcontent", [rect((0.5, 0.5), (640, 460), (-340, 40))], gold_rows)
    level = node("levelcontent", [rect((0.5, 0.5), (640, 460), (340, 40))], dia_rows)
    wallet = [node("goldrow", [rect((0.5, 0.5), (300, 60), (-340, -230))],
                   [image("goldIcon", (50, 50), (-110, 0), "icon_gold"),
                    text("goldcountText", (220, 56), (40, 0), font=38, color="#ffd24a", value="0")]),
              node("diarow", [rect((0.5, 0.5), (300, 60), (340, -230))],
                   [image("diaIcon", (50, 50), (-110, 0), "icon_diamond"),
                    text("diacountText", (220, 56), (40, 0), font=38, color="#7fe3ff", value="0")])]
    pelo = node("PeloContent", [rect((0.5, 0.5), (1200, 110), (0, -340))], [
        button("btnPeloDbReward", (420, 100), (-230, 0), sprite="btn_orange", key=557,
               label_name="PeloDbRewardText", children=[image("imgVideoIcon", (56, 56), (-160, 0), "icon_video")]),
        button("btnPeloHome", (340, 100), (230, 0), sprite="btn_blue", key=5, label_name="PeloHomeText"),
        button("btnPeloShare", (300, 100), (0, -120), sprite="btn_grey", active=False)])
    hidden = [
        button("btnrestart", (260, 80), (-700, -430), sprite="btn_grey", label="", label_name="textrestart",
               active=False),
        button("btnhome", (260, 80), (700, -430), sprite="btn_grey", label="", label_name="texthome", active=False),
        button("AdGoldAddBtn", (300, 80), (-340, -300), sprite="btn_orange", label="", label_name="AdGoldAddBtnText"),
        button("AdDiaAddBtn", (300, 80), (340, -300), sprite="btn_orange", label="", label_name="AdDiaAddBtnText"),
        node("rightBtns", [rect((1, 0.5), (300, 300), (-170, 0))], [
            button("btnUpgradeGene", (260, 90), (0, 60), sprite="btn_green", label="", label_name="txtUpGene",
                   children=[image("mark", (30, 30), (110, 30), "badge_red", active=False)]),
            button("btnUpgradeWeapon", (260, 90), (0, -60), sprite="btn_green", label="", label_name="txtUpWeapon",
                   children=[image("mark", (30, 30), (110, 30), "badge_red", active=False)])]),
        node("AdTips", [rect((0.5, 0.5), (10, 10), (0, 0))], [
            text("adTitle", (10, 10), (0, 0), font=10), text("adDescribe", (10, 10), (0, 0), font=10),
            text("adShow", (10, 10), (0, 0), font=10), text("adCloseText", (10, 10), (0, 0), font=10),
            text("AdGoldTips", (10, 10), (0, 0), font=10), text("AdDiaTips", (10, 10), (0, 0), font=10)],
             active=False),
        node("labels", [rect((0.5, 0.5), (10, 10), (0, 0))], [
            text("txtCharacter", (10, 10), (0, 0), font=10), text("txtWeapon", (10, 10), (0, 0), font=10)],
             active=False),
        button("AdCloseBtn", (10, 10), (0, 0), active=False), button("AdCloseBtn2", (10, 10), (0, 0), active=False),
    ]
    body = [image("panelbg", (1500, 900), (0, 0), "panel_frame", color="#ffffffff"),
            image("Imageover", (620, 110), (0, 400), "panel_title",
                  children=[text("titleText", (600, 100), (0, 0), font=56, color="#ffd24a", key=554)]),
            kill, level] + wallet + [pelo] + hidden + toggle_row(-420, tip=False) + [
        button("SpeedBtn", (200, 80), (620, 400), sprite="btn_green", key=558, label_name="SpeedText")]
    return panel("DeadPanel", 80, body)


def mune():
    stats = [("maxhp", "maxhpText"), ("movespeed", "movespeedText"), ("atk", "atkText"), ("atkspeed", "atkspeedText"),
             ("crit", "critvalue"), ("guncount", "guncounttext"), ("gunchangespeed", "gunchangespeedText"),
             ("atkcrit", "atkcritText"), ("atkrange", "atkrangeText")]
    rows = []
    for i, (label, value) in enumerate(stats):
        y = 175 - i * 48
        rows.append(text(label, (260, 46), (-160, y), font=28, align="MiddleLeft", color="#d8d8d8"))
        rows.append(text(value, (260, 46), (150, y), font=30, align="MiddleRight", color="#ffe9a8"))
    stats_box = image("stats", (640, 580), (-330, 20), "panel_inner",
                      children=[text("statsTitle", (500, 50), (0, 245), font=34, color="#ffd24a", key=564)] + rows)
    btns = []
    for i, (b, sprite) in enumerate([("btnresume", "btn_green"), ("btnrestart", "btn_blue"), ("btnset", "btn_blue"),
                                     ("btnsave", "btn_blue"), ("btnhome", "btn_red")]):
        btns.append(button(b, (360, 84), (330, 200 - i * 100), sprite=sprite, label="", label_name="Text"))
    btns.append(button("RoguePanel", (360, 70), (-330, -340), sprite="btn_orange", key=559,
                       label_name="RoguePanelText"))
    return panel("MunePanel", 55, [frame((1400, 860), [text("title", (600, 90), (0, 370), font=56,
                                                             color="#ffd24a", key=563), stats_box] + btns)])


def close_tips():
    kids = [text("Text", (760, 160), (0, 60), font=34),
            button("btn1", (300, 90), (-180, -150), sprite="btn_blue", label="", label_name="Text1"),
            button("btn2", (300, 90), (180, -150), sprite="btn_red", label="", label_name="Text2"),
            button("close", (72, 72), (400, 200), sprite="icon_close")]
    return panel("CloseGameTipsPanel", 65, [frame((900, 500), kids)])


def video_screen():
    return {"name": "AdVideoScreen",
            "components": [rect(stretch=True), {"type": "Canvas", "sortingOrder": 1000},
                           {"type": "CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1},
                           {"type": "AdVideoScreen"}],
            "children": [
                node("bg", [rect(stretch=True), {"type": "Image", "sprite": "white", "color": "#101018ff"}]),
                image("frame", (1100, 620), (0, 20), "panel_inner", color="#2a3550ff", children=[
                    image("spinner", (220, 220), (0, 60), "icon_play"),
                    text("countdown", (300, 140), (0, -170), font=96, color="#ffd24a", value="3")]),
                button("btnSkip", (240, 84), (760, 440), sprite="btn_grey", key=539, label_name="SkipText")]}


def close_panel():
    return {"name": "AAClosePanel",
            "components": [rect(stretch=True), {"type": "Canvas", "sortingOrder": 2000},
                           {"type": "CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}],
            "children": [node("bg", [rect(stretch=True), {"type": "Image", "sprite": "white", "color": "#000000e0"}], [
                text("title", (900, 100), (0, 160), font=56, color="#ffd24a", key=576),
                text("info", (1100, 140), (0, 10), font=34, key=577),
                button("Button", (360, 96), (0, -180), sprite="btn_red", key=578, label_name="ButtonText")])]}


def main():
    out = {
        "RevivalPanel": revival(),
        "DeadPanel": dead(),
        "RecoverHpPanel": offer("RecoverHpPanel", 548, 549, [image("imgHeart", (200, 200), (0, 100), "icon_heart")]),
        "WeaponTrialPanel": offer("WeaponTrialPanel", 546, 547,
                                  [image("imgWponIcon", (360, 200), (0, 100), "img_pelomesh_wpon1")]),
        "MunePanel": mune(),
        "CloseGameTipsPanel": close_tips(),
        "AdVideoScreen": video_screen(),
        "AAClosePanel": close_panel(),
    }
    for name, doc in out.items():
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
