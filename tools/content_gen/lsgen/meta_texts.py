"""Texts of the sign-in calendar, achievements list, gift codes, debug panel and
privacy menu (ids 2200-2399).

Owns only the wording of those screens; the ids the code binds are fixed there.
Plain and honest: Last Street is a local single-player game that keeps its data on
the device.
"""

TEXTS = {
    # gift codes
    2200: ("已持有此武器", "You already own this weapon."),
    2201: ("第七基因槽已解锁", "Gene slot 7 is already unlocked."),
    2202: ("第八基因槽已解锁", "Gene slot 8 is already unlocked."),
    2203: ("已领取此礼包", "This gift code has already been redeemed."),
    2204: ("礼包码错误", "That gift code is not valid."),
    2205: ("礼包兑换", "Gift Code"),
    2206: ("请输入礼包码", "Enter a gift code"),
    2207: ("兑换", "Redeem"),
    # sign-in calendar
    2208: ("七日签到", "7-Day Sign-in"),
    2209: ("每天签到领取一份奖励，第7天领取终极大奖；漏签不会重置进度。",
           "Sign in each day for a reward and claim the grand prize on day 7. A missed day resets nothing."),
    # privacy menu
    2210: ("末日街区是一款单机游戏。你的进度、设置和存档只保存在这台设备上，不会上传，也不会与任何人共享。"
           "游戏不需要账号，也不申请额外的权限。",
           "Last Street is a single-player game. Your progress, settings and saves stay on this device; "
           "nothing is uploaded or shared with anyone. The game needs no account and asks for no extra "
           "permissions."),
    # debug panel (developers only)
    2230: ("神陨悲报", "End god mode"),
    2231: ("我就是神", "Become a god"),
    2232: ("调试命令", "Debug commands"),
    2233: ("清空存档并退出", "Wipe all saved data and quit"),
    2234: ("加金币", "Add gold"),
    2235: ("加钻石", "Add diamonds"),
    2237: ("抽一个宝箱", "Draw a chest"),
    2238: ("从该关开始", "Start at level"),
    2239: ("攻击加成", "Set attack bonus"),
    2240: ("签到日期 +1 天", "Sign-in date +1 day"),
}


def add_texts(texts):
    for tid, (zh, en) in TEXTS.items():
        texts.add(tid, zh, en)
