#!/usr/bin/env python3
"""Writes the shop hub (ShopPanel: genes, weapons, video offers, overview and the
purchase dialog), the currency-video offer (AdTipsPanel) and the controls
explanation (NewPlayerPanel) into content/prefab/.
Laid out on the 1920x1080 reference, matched on height.
Run from the repository root: python3 tools/content_gen/shop_panels.py"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from runend_panels import button, image, node, panel, rect, text  # noqa: E402

OUT = os.path.join("content", "prefab")
GOLD = "#ffd24a"
DIAMOND = "#7fdcff"
DIM = "#b8c3d9"
WEAPONS = ["weapon_rifle", "weapon_shotgun", "weapon_laser", "weapon_flamethrower", "weapon_grenade",
           "weapon_katana", "weapon_balllaser", "weapon_gatling"]


def labelled(name, size, pos, sprite, key=None, font=34, children=None, active=True, anchor=(0.5, 0.5)):
    """A button whose caption child is called "Text"."""
    return button(name, size, pos, sprite=sprite, key=key, label="" if key is None else None, label_name="Text",
                  font=font, children=children, active=active, anchor=anchor)


def wrap(node_):
    for c in node_["components"]:
        if c["type"] == "Text":
            c["wrap"] = True
            c["lineSpacing"] = 1.1
    return node_


def stretch(name, comps, children=None, active=True):
    return node(name, [rect(stretch=True)] + comps, children, active)


def shade(name="dim"):
    # Far larger than any screen, so a dialog inside a page still dims everything.
    return node(name, [rect(size=(8000, 4000)), {"type": "Image", "sprite": "white", "color": "#000000c0"}])


def dialog(name, size, kids, active=False, shaded=True):
    """A modal box over a dark shade that takes every touch under it."""
    inset = 16
    return stretch(name, [], [shade()] * shaded + [
                              image("backing", (size[0] - 2 * inset, size[1] - 2 * inset), (0, 0), "white",
                                    color="#171d2aff", raycast=True),
                              image("frame", size, (0, 0), "panel_frame", raycast=True, children=kids)], active)


def price_row(name, icon, value_name, pos, color):
    return node(name, [rect(size=(260, 80), pos=pos)],
                [image(name + "icon", (72, 72), (-80, 0), icon),
                 text(value_name, (170, 70), (45, 0), font=46, color=color, align="MiddleLeft", value="0")],
                active=False)


# ---------------------------------------------------------------- the hub

def top_bar():
    back = button("btnback", (120, 120), (90, -75), sprite="icon_back", anchor=(0, 1))
    title = text("shownameText", (600, 90), (0, -75), font=58, color=GOLD, anchor=(0.5, 1))
    wallet = []
    for i, (name, icon, value, color) in enumerate([("goldbox", "icon_gold", "goldText", GOLD),
                                                    ("diabox", "icon_diamond", "diaText", DIAMOND)]):
        wallet.append(image(name, (300, 80), (-200 - 330 * i, -75), "bar_bg", anchor=(1, 1), children=[
            image(name + "icon", (76, 76), (-120, 0), icon),
            text(value, (200, 64), (30, 0), font=38, color=color, align="MiddleLeft", value="0")]))
    return [back, title] + wallet


def tabs():
    kids = []
    for i, (name, sprite, key) in enumerate([("playerinfoButton", "playerinfo1", 84),
                                             ("weaponinfoButton", "weaponinfo2", 85),
                                             ("shopadinfoButton", "allinfo2", 86),
                                             ("allinfoButton", "partnerinfo2", 87)]):
        tab = labelled(name, (240, 96), (0, 180 - 130 * i), sprite, key=key, font=30)
        # The tab art carries its icon on the left; the caption takes the rest.
        caption = tab["children"][0]["components"][0]
        caption["sizeDelta"], caption["anchoredPosition"] = [-70, 0], [30, 0]
        kids.append(tab)
    return node("tabs", [rect(anchor=(0, 0.5), size=(260, 600), pos=(170, -40))], kids)


def purchase_dialog():
    kids = [text("tipsdescribe", (700, 80), (0, 205), font=50, color=GOLD),
            wrap(text("tipsdescribe3", (760, 120), (0, 90), font=36)),
            image("needsprite", (80, 80), (-90, -30), "img_2nd_coin1", active=False),
            text("tipsdescribe2", (240, 80), (50, -30), font=52, color=GOLD, align="MiddleLeft", value="0"),
            price_row("price2_1", "img_2nd_coin1", "tipsdescribe2_1", (-160, -30), GOLD),
            price_row("price2_2", "img_2nd_coin2", "tipsdescribe2_2", (170, -30), DIAMOND),
            labelled("btnclose2", (300, 100), (-170, -185), "btn_blue", key=7),
            labelled("btnGet", (300, 100), (170, -185), "btn_orange", key=39),
            button("btnclose", (84, 84), (420, 250), sprite="icon_close")]
    return dialog("tipspanel", (940, 580), kids)


# ---------------------------------------------------------------- genes

def gene_slot():
    info = image("propertyinfo", (270, 280), (0, 0), "property1", children=[
        image("qualityfx", (300, 310), (0, 0), "panel_light", color="#ffffff80", active=False),
        image("icon", (112, 112), (0, 52), "gene_attack"),
        text("propertyname", (250, 46), (0, -30), font=30),
        wrap(text("propertydescribe", (250, 70), (0, -88), font=24)),
        node("propertystate", [rect(size=(64, 64), pos=(-100, 108))],
             [button("Image", (60, 60), (0, 0), sprite="propertylock1")]),
        button("refreshproperty", (60, 60), (100, 108), sprite="icon_refresh"),
    ])
    lock = image("propertylock", (270, 280), (0, 0), "panel_inner", active=False, children=[
        image("lockicon", (90, 90), (0, 70), "icon_unlock"),
        image("goldicon", (44, 44), (-70, 0), "icon_gold"),
        text("price", (170, 50), (25, 0), font=32, color=GOLD, align="MiddleLeft", value="0"),
        image("diamondicon", (36, 36), (100, 0), "icon_diamond", active=False),
        labelled("buytextbg", (210, 76), (0, -80), "btn_orange", key=82, font=32),
    ])
    unavailable = image("propertyunlock", (270, 280), (0, 0), "panel_inner", color="#8a8f99", active=False,
                        children=[image("lockicon", (90, 90), (0, 60), "icon_lock"),
                                  wrap(text("Text", (240, 100), (0, -60), font=26, color=DIM))])
    return node("propertyitem", [rect(size=(270, 280))], [info, lock, unavailable], active=False)


def hero_model():
    holder = node("weapon", [rect(size=(200, 100), pos=(60, -70))],
                  [image("W_%d" % i, (170, 170), (0, 0), w, active=i == 0) for i, w in enumerate(WEAPONS)])
    return image("model", (220, 220), (-610, 190), "hero_portrait", children=[holder])


def summary_rows(name, pos, size):
    """Eight sum rows; only those with a value show, stacked from the top."""
    rows = [node("row%d" % i, [rect(anchor=(0.5, 1), size=(size[0] - 20, 38)),
                               {"type": "LayoutElement", "preferredWidth": size[0] - 20, "preferredHeight": 38}],
                 [text("Text", (size[0] - 20, 38), (0, 0), font=24, align="MiddleLeft", color="#cfe8ff")],
                 active=False) for i in range(8)]
    return node(name, [rect(size=size, pos=pos),
                       {"type": "VerticalLayoutGroup", "spacing": 4, "childAlignment": "UpperCenter",
                        "padding": [10, 10, 90, 10]}], rows)


def gene_page():
    vip = labelled("RefreshValueVipBtn", (420, 100), (-250, -355), "btn_green", children=[
        image("icon", (120, 46), (-140, 0), "img_ad_vip50")])
    vip["children"][0]["name"] = "RefreshValueVipBtnText"
    vip["children"][0]["components"][0] = rect(size=(270, 90), pos=(55, 0))
    vip["children"][0]["components"][1]["fontSize"] = 26
    wrap(vip["children"][0])
    kids = [
        image("fxui_store_stagelight", (420, 420), (-610, 170), "hud_rage_glow", color="#ffd24a70"),
        hero_model(),
        image("propertyshow", (320, 400), (-610, -180), "panel_inner", children=[
            text("title", (300, 50), (0, 165), font=30, color=GOLD, key=84),
            summary_rows("proinfo", (0, 20), (320, 400))]),
        node("propertyinfo", [rect(size=(1200, 760), pos=(160, 0))], [
            node("propertycontent", [rect(size=(1200, 600), pos=(0, 80))]),
            labelled("btnrefreshallproperty", (380, 100), (250, -355), "btn_orange", key=50,
                     children=[image("icon", (56, 56), (-140, 0), "icon_refresh")]),
            vip,
        ]),
        button("btnHelp", (84, 84), (-730, 390), sprite="icon_help"),
        gene_slot(),
        dialog("freetips", (760, 440), [
            wrap(text("freetipsText", (660, 140), (0, 70), font=38, color=GOLD)),
            labelled("btnFreeUse", (300, 100), (0, -110), "btn_green", key=6),
            button("btnFreeClose", (80, 80), (340, 180), sprite="icon_close")]),
        dialog("halfpricehint", (860, 520), [
            image("vip", (256, 96), (0, 150), "img_ad_vip50"),
            wrap(text("hintText", (740, 190), (0, 0), font=30)),
            labelled("btnHintOk", (300, 100), (0, -185), "btn_orange", key=6)]),
    ]
    return node("playerInfoPanel", [rect(size=(1500, 860), pos=(130, -60))], kids, active=False)


# ---------------------------------------------------------------- weapons

def weapon_item():
    return node("downitem", [rect(size=(190, 170)), {"type": "Image", "sprite": "panel_inner", "imageType": "Sliced"},
                             {"type": "Button"}, {"type": "LayoutElement", "preferredWidth": 190,
                                                  "preferredHeight": 170}], [
        image("statebar", (186, 40), (0, 63), "white", color="#fffc00"),
        text("state", (186, 40), (0, 63), font=20, color="#1c1e26"),
        image("icon", (120, 120), (0, -18), "weapon_rifle"),
        image("hot", (70, 35), (70, 30), "badge_hot"),
        image("select", (200, 180), (0, 0), "frame_select", active=False),
    ], active=False)


def weapon_page():
    path = "weaponinfoPanel/down/Scroll View/Content"
    scroll = node("Scroll View", [rect(size=(1480, 190), pos=(0, 0)),
                                  {"type": "Image", "sprite": "white", "color": "#00000030"}, {"type": "Mask"},
                                  {"type": "ScrollRect", "content": path, "horizontal": True,
                                   "vertical": False}], [
        node("Content", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                          "sizeDelta": [0, 0], "anchoredPosition": [0, 0]},
                         {"type": "HorizontalLayoutGroup", "spacing": 14, "childAlignment": "MiddleLeft",
                          "padding": [12, 12, 0, 0]},
                         {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}])])
    try_btn = labelled("trybtn", (280, 100), (-160, 0), "btn_green", key=96, children=[
        image("video", (50, 50), (-105, 0), "icon_video"),
        text("count", (90, 40), (95, -28), font=22, value="(0/1)")])
    kids = [
        image("fxui_store_stagelight", (520, 520), (-350, 140), "hud_rage_glow", color="#7fdcff70"),
        node("model", [rect(size=(360, 360), pos=(-350, 140))],
             [image(w, (340, 340), (0, 0), w, active=False) for w in WEAPONS]),
        image("buyfx", (420, 420), (-350, 140), "icon_star", color="#ffd24ac0", active=False),
        text("weaponname", (700, 80), (-350, 370), font=54, color=GOLD),
        image("lcard", (400, 240), (230, 250), "wcard_rifle_stats_en"),
        image("rcard", (400, 240), (230, -5), "wcard_rifle_info_en"),
        node("tryandbuybtn", [rect(size=(640, 220), pos=(-350, -140))], [
            text("pricetext", (620, 50), (0, 80), font=30, color=GOLD),
            try_btn,
            labelled("buybtn", (280, 100), (160, 0), "btn_2nd_4", key=91),
            wrap(text("signinnote", (300, 90), (160, 0), font=28, color="#36ffac"))]),
        labelled("usebtn", (320, 100), (-350, -140), "btn_orange", key=94, active=False),
        text("inusenote", (320, 80), (-350, -140), font=36, color="#36ffac", key=153),
        node("right", [rect(size=(240, 220), pos=(640, 130))], [
            image("bg", (240, 220), (0, 0), "panel_inner"),
            text("title", (220, 44), (0, 82), font=28, color=GOLD),
            image("icon", (130, 130), (0, -10), "weapon_rifle"),
            text("num", (50, 44), (-95, 82), font=28, value="1"),
            labelled("change", (160, 56), (0, -82), "btn_blue", key=95, font=26, active=False)]),
        node("down", [rect(size=(1500, 200), pos=(0, -340))], [
            scroll, image("weaponSlideSym", (64, 64), (700, 0), "scroll_hint", active=False)]),
        weapon_item(),
    ]
    return node("weaponinfoPanel", [rect(size=(1500, 860), pos=(130, -60))], kids, active=False)


# ---------------------------------------------------------------- video offers

def ad_item():
    return node("aditem", [rect(size=(330, 600)), {"type": "Image", "sprite": "ad_bg_gold", "imageType": "Simple"},
                           {"type": "LayoutElement", "preferredWidth": 330, "preferredHeight": 600}], [
        image("fx", (300, 300), (0, 120), "panel_light", color="#ffd34d80"),
        image("icon", (190, 190), (0, 120), "ad_icon_gold"),
        text("title", (310, 60), (0, -20), font=34, color=GOLD),
        wrap(text("describe", (300, 110), (0, -105), font=25)),
        text("limit", (300, 44), (0, -185), font=26, color=DIM),
        labelled("btnad", (260, 90), (0, -250), "btn_green", key=188, font=32,
                 children=[image("video", (46, 46), (-90, 0), "icon_video")]),
    ], active=False)


def offers_page():
    scroll = node("Scroll View", [rect(size=(1480, 640), pos=(0, 10)),
                                  {"type": "Image", "sprite": "white", "color": "#00000000"}, {"type": "Mask"},
                                  {"type": "ScrollRect", "content": "shopinfoPanel/Scroll View/Content",
                                   "horizontal": True, "vertical": False}], [
        node("Content", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                          "sizeDelta": [0, 0], "anchoredPosition": [0, 0]},
                         {"type": "HorizontalLayoutGroup", "spacing": 22, "childAlignment": "MiddleLeft",
                          "padding": [16, 16, 0, 0]},
                         {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}])])
    return node("shopinfoPanel", [rect(size=(1500, 860), pos=(130, -60))],
                [scroll, image("shopSlideSym", (64, 64), (700, 10), "scroll_hint", active=False), ad_item()],
                active=False)


# ---------------------------------------------------------------- overview

def overview_page():
    kids = [image("card", (520, 560), (-360, 20), "panel_inner", children=[
                text("title", (480, 60), (0, 230), font=36, color=GOLD, key=2000),
                image("hero", (220, 220), (0, 80), "hero_portrait"),
                image("weaponicon", (200, 200), (0, -110), "weapon_rifle"),
                text("weaponname", (480, 60), (0, -230), font=38)]),
            image("genes", (640, 560), (300, 20), "panel_inner", children=[
                text("title", (600, 60), (0, 230), font=36, color=GOLD, key=84)]),
            summary_rows("proinfo", (300, 0), (600, 480)),
            wrap(text("nogenes", (560, 120), (300, 20), font=30, color=DIM))]
    return node("allinfoPanel", [rect(size=(1500, 860), pos=(130, -60))], kids, active=False)


def shop_panel():
    kids = [stretch("bg", [{"type": "Image", "sprite": "white", "color": "#111723"}]),
            image("dragControl", (1300, 900), (130, -60), "panel_light", color="#3a466060")]
    kids += top_bar() + [tabs(), gene_page(), weapon_page(), offers_page(), overview_page(), purchase_dialog()]
    doc = panel("ShopPanel", 55, kids)
    doc["children"].pop(0)  # the bg is opaque: no shade needed under it
    return doc


# ---------------------------------------------------------------- currency offer

def ad_tips_panel():
    kids = [text("title", (700, 70), (0, 230), font=48, color=GOLD, key=2002),
            image("icon", (170, 170), (0, 110), "img_2nd_coin1"),
            text("quantity", (400, 80), (0, -5), font=62, color=GOLD, value="+0"),
            wrap(text("describe", (720, 100), (0, -95), font=32)),
            labelled("adtipsbtnclose2", (300, 100), (-170, -215), "btn_blue", key=7),
            labelled("adtipsbtnGet", (320, 100), (170, -215), "btn_green", key=6,
                     children=[image("video", (50, 50), (-115, 0), "icon_video")]),
            labelled("btnContinue", (300, 80), (0, -320), "btn_blue", key=537, active=False),
            node("tglWatchAD", [rect(size=(44, 44), pos=(-300, -300)),
                                {"type": "Image", "sprite": "panel_inner", "imageType": "Sliced"},
                                {"type": "Toggle", "isOn": False}], active=False),
            button("adtipsbtnclose", (80, 80), (440, 270), sprite="icon_close")]
    return panel("AdTipsPanel", 75, [dialog("box", (980, 620), kids, active=True, shaded=False)])


# ---------------------------------------------------------------- controls

def controls_page(name, items, active):
    kids = []
    for label_name, key, icon, pos in items:
        kids.append(image(label_name + "Icon", (150, 150), pos, icon))
        kids.append(text(label_name, (360, 60), (pos[0], pos[1] - 110), font=36, color=GOLD, key=key))
    return node(name, [rect(size=(1600, 800), pos=(0, -20))], kids, active=active)


def new_player_panel():
    mobile = controls_page("mobile", [("movement", 14, "joy_ring", (-560, -120)),
                                      ("shoot", 15, "btn_fire", (560, -120)),
                                      ("releaseskill", 13, "skill_0", (300, 160)),
                                      ("chooseweapon", 12, "weapon_rifle", (-300, 160))], True)
    pc = controls_page("pc", [("movement", 14, "joy_dir", (-560, -120)),
                              ("shoot", 15, "btn_aim", (560, -120)),
                              ("releaseskill", 13, "skill_1", (300, 160)),
                              ("chooseweapon", 12, "weapon_rifle", (-300, 160))], False)
    pc["children"] += [text("keysMove", (360, 50), (-560, -290), font=30, value="W A S D"),
                       text("keysShoot", (360, 50), (560, -290), font=30, key=2004),
                       text("keysSkill", (360, 50), (300, -10), font=30, value="Z  X  C")]
    bg = node("Imagebg", [rect(stretch=True), {"type": "Image", "sprite": "white", "color": "#0a0e16f4"},
                          {"type": "Button"}])
    kids = [bg, text("title", (900, 90), (0, 420), font=60, color=GOLD, key=573), mobile, pc,
            text("hint", (900, 60), (0, -470), font=30, color=DIM, key=361)]
    doc = panel("NewPlayerPanel", 80, kids)
    doc["children"].pop(0)
    return doc


def main():
    out = {"ShopPanel": shop_panel(), "AdTipsPanel": ad_tips_panel(), "NewPlayerPanel": new_player_panel()}
    for name, doc in out.items():
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
