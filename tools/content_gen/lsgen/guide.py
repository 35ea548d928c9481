"""The first-level operation tutorial, one row per step.

Owns Table_OperationGuide and its texts (dialogue 1601+, tips 1631+), and the
versions of those texts for the keyboard and mouse (id - 1600 + 2500) and for a
game controller (id - 1600 + 2600), which the game shows to a player using them;
2599 and 2699 are the image guides' "tap to continue" for the same two.
Step ids 6 and 7 are the movement steps, 8 manual-aim attack, 9 auto-aim attack; the
firing-mode choice (step 10) branches to its id + 1 (manual) or + 2 (auto).
Never names an element outside the touch panel: the holes need paths that exist.
"""

STICK = "TouchPanel/JoyStick"
AUTO_PAD = "TouchPanel/btnAutoFireAtk"
AIM_PAD = "TouchPanel/btnatk"
HIGHLIGHT_PATHS = (STICK, AUTO_PAD, AIM_PAD)

PLAIN, RECT_HOLE = 0, 2
KEEP = -1
FREEZE = "PauseGame;DontSpawnEnemy;EnemyShallNotMove"
# Resuming play switches spawning back on, so the stop comes after it.
PLAY_WITHOUT_ENEMIES = "ResumeGame;DontSpawnEnemy;EnemyShallNotMove"

TIP_TAP, TIP_STICK, TIP_FIRE, TIP_AIM, TIP_CHOOSE = 1631, 1632, 1633, 1634, 1635
TIPS = {
    TIP_TAP: ("点击任意位置继续", "Tap anywhere to continue"),
    TIP_STICK: ("拖动摇杆移动", "Drag the stick to move"),
    TIP_FIRE: ("按住开火键射击", "Hold the fire pad to shoot"),
    TIP_AIM: ("拖动瞄准键瞄准并射击", "Drag the aim pad to aim and shoot"),
    TIP_CHOOSE: ("选择一种瞄准方式", "Pick an aim mode"),
}
# The firing-mode choice's own hint line, under its two buttons.
CHOOSE_HINT = 1636
TIPS[CHOOSE_HINT] = ("点击一种瞄准方式", "Tap the aim mode you want")

KEYS, PAD = 2500, 2600
IMAGE_TIP_KEYS, IMAGE_TIP_PAD = 2599, 2699
# text id: ((keyboard zh, en), (controller zh, en))
DEVICE_TEXTS = {
    1604: (("敌人倒下时会为技能充能，充满后按 Z、X 或 C 就能清场。",
            "Fallen enemies charge your skills. When one is ready, press Z, X or C to clear the crowd."),
           ("敌人倒下时会为技能充能，充满后按 X、Y 或 LB 键就能清场。",
            "Fallen enemies charge your skills. When one is ready, press X, Y or LB to clear the crowd.")),
    1606: (("用 WASD 或方向键移动。", "Move with WASD or the arrow keys."),
           ("推动左摇杆来移动。", "Push the left stick to move.")),
    1608: (("按住鼠标右键并指向敌人，朝指针方向射击。", "Hold the right mouse button and point: you fire toward the pointer."),
           ("推动右摇杆瞄准并射击。", "Push the right stick to aim and fire.")),
    1609: (("按住空格键射击。", "Hold Space to shoot."),
           ("按住右扳机射击。", "Hold the right trigger to shoot.")),
    1611: (("手动瞄准：按住鼠标右键，指针指向哪里就朝哪里射击。",
            "Manual aim: hold the right mouse button and you fire wherever the pointer is."),
           ("手动瞄准：推动右摇杆，摇杆指向哪里就朝哪里射击。",
            "Manual aim: push the right stick and you fire wherever it points.")),
    1612: (("自动瞄准：按住空格键，主角会自动瞄准最近的敌人。",
            "Auto aim: hold Space and the hero aims at the nearest enemy by himself."),
           ("自动瞄准：按住右扳机，主角会自动瞄准最近的敌人。",
            "Auto aim: hold the right trigger and the hero aims at the nearest enemy by himself.")),
    TIP_TAP: (("点击鼠标或按回车键继续", "Click or press Enter to continue"),
              ("按 A 键继续", "Press A to continue")),
    TIP_STICK: (("用 WASD 或方向键移动", "WASD or the arrow keys to move"),
                ("用左摇杆移动", "Left stick to move")),
    TIP_FIRE: (("按住空格键射击", "Hold Space to shoot"),
               ("按住右扳机射击", "Hold the right trigger to shoot")),
    TIP_AIM: (("按住鼠标右键瞄准并射击", "Hold the right mouse button to aim and shoot"),
              ("推动右摇杆瞄准并射击", "Push the right stick to aim and shoot")),
    TIP_CHOOSE: (("点击一种方式，或按 1、2 键", "Click a mode, or press 1 or 2"),
                 ("按 LB 或 RB 选择一种方式", "Press LB or RB to pick a mode")),
    CHOOSE_HINT: (("按 1 选手动瞄准，按 2 选自动瞄准", "Press 1 for manual aim, 2 for auto aim"),
                  ("LB：手动瞄准    RB：自动瞄准", "LB: manual aim    RB: auto aim")),
}
IMAGE_TIP = (("点击鼠标或按回车键继续", "Click or press Enter to continue"),
             ("按 A 键继续", "Press A to continue"))

# id: (next, dialogue zh, dialogue en, tip, hasRole, mask, path, wait, tap, before, after, pause)
STEPS = {
    1: (2, "欢迎来到末日街区！尸群马上就到，我先教你怎么活下去。",
        "Welcome to Last Street! The horde is almost here, so let me show you how to survive.",
        TIP_TAP, True, PLAIN, "", 0, True, FREEZE, "", False),
    2: (3, "消灭僵尸可以获得经验，每次升级都能挑选一张强化卡。",
        "Zombies you kill give experience, and every level-up lets you pick an upgrade card.",
        TIP_TAP, True, PLAIN, "", 0, True, "", "", False),
    3: (4, "击杀会积攒怒气，怒气满时你会进入狂暴状态，变得又快又强。",
        "Kills fill your rage bar. When it is full you go berserk: faster and stronger.",
        TIP_TAP, True, PLAIN, "", 0, True, "", "", False),
    4: (5, "敌人倒下时会为技能充能，充满后点击技能按钮就能清场。",
        "Fallen enemies charge your skills. When one is ready, tap its button to clear the crowd.",
        TIP_TAP, True, PLAIN, "", 0, True, "", "", False),
    5: (6, "先来试试移动吧。", "First, let's try moving.",
        TIP_TAP, True, PLAIN, "", 0, True, "", "", False),
    6: (7, "拖动左下角的摇杆来移动。", "Drag the stick at the bottom left to move.",
        TIP_STICK, True, RECT_HOLE, STICK, 0.5, False, PLAY_WITHOUT_ENEMIES, "", False),
    7: (10, "很好！汽车和围栏会挡住去路，记得绕开它们。",
        "Good! Cars and fences block the way, so steer around them.",
        TIP_STICK, True, RECT_HOLE, STICK, 1.5, False, "", "", False),
    10: (11, "现在选择你喜欢的瞄准方式，之后可以随时在战斗中切换。",
         "Now choose how you like to aim. You can switch at any time in a fight.",
         TIP_CHOOSE, True, PLAIN, "", 0, False, "PauseGame;ChooseFiringMode", "", False),
    11: (8, "手动瞄准：拖动右下角的瞄准键，朝哪里拖就朝哪里射击。",
         "Manual aim: drag the aim pad at the bottom right and you fire where you drag.",
         TIP_TAP, True, PLAIN, "", 0, True, "", "", False),
    12: (9, "自动瞄准：按住开火键，主角会自动瞄准最近的敌人。",
         "Auto aim: hold the fire pad and the hero aims at the nearest enemy by himself.",
         TIP_TAP, True, PLAIN, "", 0, True, "", "", False),
    8: (13, "试着拖动瞄准键开火。", "Try dragging the aim pad to fire.",
        TIP_AIM, True, RECT_HOLE, AIM_PAD, 0.5, False, PLAY_WITHOUT_ENEMIES, "", False),
    9: (13, "试着按住开火键射击。", "Try holding the fire pad to shoot.",
        TIP_FIRE, True, RECT_HOLE, AUTO_PAD, 0.5, False, PLAY_WITHOUT_ENEMIES, "", False),
    # Play runs and enemies come while the guide waits for the first target.
    13: (14, "僵尸来了！准备战斗！", "Zombies incoming! Get ready!",
         TIP_TAP, True, PLAIN, "", 0, True, "SpawnEnemy;EnemyShallMove", "", True),
    14: (-1, "就是现在，消灭它们！", "Now take them down!",
         TIP_TAP, True, PLAIN, "", 0, True, "PauseGame", "ResumeGame", False),
}


def dialogue_id(step):
    return 1600 + step


def rows():
    out = []
    for sid in sorted(STEPS):
        nxt, _zh, _en, tip, role, mask, path, wait, tap, before, after, pause = STEPS[sid]
        out.append({"id": sid, "nextStep": nxt, "desId": dialogue_id(sid), "tipId": tip,
                    "isPause": pause, "hasRole": role, "maskType": mask,
                    "highLightNodeName": path, "waitTime": wait, "maskClickForward": tap,
                    "beforeEvent": before, "afterEvent": after})
    return out


def add_texts(texts):
    for sid, step in STEPS.items():
        texts.add(dialogue_id(sid), step[1], step[2])
    for tid, (zh, en) in TIPS.items():
        texts.add(tid, zh, en)
    for tid, (keys, pad) in DEVICE_TEXTS.items():
        texts.add(tid - 1600 + KEYS, *keys)
        texts.add(tid - 1600 + PAD, *pad)
    texts.add(IMAGE_TIP_KEYS, *IMAGE_TIP[0])
    texts.add(IMAGE_TIP_PAD, *IMAGE_TIP[1])


def tables():
    return {"OperationGuide": rows()}
