"""Texts of a player's way through the menus: units of the pause menu's stats,
a video that failed and the end of the game
(ids 2750-2899).

Owns only these ids; the rest of the fixed-id texts live in ui_texts.
"""

JOURNEY_TEXTS = {
    # pause menu stat units, glued after a number with a blank
    2750: ("次/秒", "shots/s"),
    2751: ("秒", "s"),
    2752: ("无限", "Unlimited"),
    # a rewarded video that could not be shown
    2754: ("视频暂时无法播放，请稍后再试。", "The video could not be played. Please try again later."),
    # the settlement's title after the final boss
    2756: ("游戏通关", "Game Complete"),
}

# Ids the code reads directly.
JOURNEY_TEXT_IDS = sorted(JOURNEY_TEXTS)


def add_all(texts):
    for tid, (zh, en) in JOURNEY_TEXTS.items():
        texts.add(tid, zh, en)
