#!/usr/bin/env python3
"""Writes the menu scene of Side Stunt (assets/scenes/menu.json, build position 1).

The menu is one scene of panels over a showroom turntable:

  DailyBonus    the day's reward, shown before the main menu on a new day
  PlayMenu      the main menu: play, store, free coins, settings, credits, quit
  PlayerSelection  the car showroom: browse, buy, select; its dialogs
  LevelType     the world choice: desert or port
  LevelDesert, LevelPort  the paged level grids of the two worlds
  Loading       the loading screen behind a progress bar
  InAppMenu     the upgrade store; its not-enough-coins dialog
  FreeCoins     a rewarded video for coins
  CreditMenu    who made the game
  Settings      volumes, full screen, controls

Every panel fits a 720 x 640 box around the centre of a 1280 x 720 reference canvas
that scales with the shorter side of the window, so it reads the same in a landscape
window and a portrait one. The show cars are the game's car templates without their
physics, so the showroom always shows the cars the levels spawn.

Everything is deterministic: the same script writes the same file.
"""

import copy
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "assets", "scenes")
TEMPLATES = os.path.join(ROOT, "assets", "templates")

CANVAS = "MenuUI"
REFERENCE = [1280, 720]

# Palette.
GOLD = [1, 0.82, 0.2, 1]
WHITE = [1, 1, 1, 1]
SOFT = [0.86, 0.88, 0.92, 1]
PANEL = [0.09, 0.11, 0.17, 0.97]
DIM = [0, 0, 0, 0.55]
ORANGE = [0.9, 0.52, 0.12, 1]
GREEN = [0.2, 0.66, 0.32, 1]
BLUE = [0.22, 0.45, 0.85, 1]
GREY = [0.35, 0.38, 0.46, 1]
RED = [0.78, 0.2, 0.18, 1]
TRACK = [0.2, 0.22, 0.28, 1]

# The showroom: template, price in coins, stat labels and bar fills (speed,
# acceleration, grip), by car index as the level controller spawns them.
CARS = [
    ("Car1", "跑车", 0, [0.95, 0.7, 0.75]),
    ("Car2", "皮卡", 800, [0.75, 0.55, 0.7]),
    ("Car3", "大脚怪兽车", 2000, [0.82, 0.95, 0.9]),
    ("Car4", "沙滩越野车", 3500, [0.88, 0.8, 0.85]),
]
STAT_LABELS = ["速度", "加速", "抓地"]

WORLDS = [("LevelDesert", "desert", "沙漠"), ("LevelPort", "portarea", "港口")]
LEVELS_PER_WORLD = 24
LEVELS_PER_PAGE = 8

DAILY_COINS = [10, 20, 30, 40]

# The upgrade store: stored key (the item's object name), caption, price of each
# step. Every item has five steps; the car reads the steps when a level spawns it.
UPGRADES = [
    ("EngineUpgrade", "引擎", "Engine", [150, 300, 600, 1000, 1600]),
    ("TopSpeedUpgrade", "极速", "TopSpeed", [150, 300, 600, 1000, 1600]),
    ("GripUpgrade", "抓地", "Grip", [100, 200, 400, 700, 1100]),
    ("NitrousUpgrade", "氮气", "Nitrous", [100, 200, 350, 550, 800]),
]
UPGRADE_FILLS = [0, 0.2, 0.4, 0.6, 0.8, 1.0]


# ---------------------------------------------------------------- elements

def layout(offset=(0, 0), size=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "Layout", "anchorMin": list(anchor),
            "anchorMax": list(anchor_max if anchor_max is not None else anchor),
            "pivot": list(pivot), "offset": list(offset), "size": list(size)}


def stretch():
    return layout(anchor=(0, 0), anchor_max=(1, 1))


def image(colour, sprite="rect", raycast=True, **extra):
    component = {"type": "Image", "sprite": sprite, "color": colour, "raycastTarget": raycast}
    if sprite == "rounded":
        component["cornerRadius"] = extra.pop("corner", 16)
    component.update(extra)
    return component


def text(value, size=32, colour=WHITE, alignment="middleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": colour,
            "alignment": alignment, "raycastTarget": False}


def obj(name, components, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def label(name, value, offset, size, font=32, colour=WHITE, alignment="middleCenter",
          anchor=(0.5, 0.5)):
    return obj(name, [layout(offset, size, anchor), text(value, font, colour, alignment)])


def fill_label(value, font=32, colour=WHITE):
    return obj("Label", [stretch(), text(value, font, colour)])


def zor_button(name, caption, offset, size, colour, kind="EventGenerator", font=32, focus_after=None,
               **fields):
    """A menu button that announces its presses by its name and runs one action.
    `focus_after`: the control that takes the keyboard's focus once it has acted (the
    button's own panel goes away under it)."""
    settings = {"type": "ZorButton", "SelectedButtonType": kind}
    settings.update(fields)
    components = [layout(offset, size), image(colour, "rounded"), settings]
    if focus_after is not None:
        components.append({"type": "Button", "onClick": [{"target": focus_after, "method": "Select"}]})
    return obj(name, components, [fill_label(caption, font)])


def switch_button(name, caption, offset, size, colour, show, hide, font=32):
    """A button that shows one panel and hides another."""
    return zor_button(name, caption, offset, size, colour, "TargetActiveDeactiveParent", font,
                      ObjectToActivate=show, ObjectToDeActivate=hide)


def back_button(name="Back", show=None, hide=None):
    """The on-screen back arrow of a panel. The canvas's BackButton follows its name;
    a panel outside that chain names what the arrow shows and hides instead."""
    action = {"type": "ZorButton", "SelectedButtonType": "EventGenerator"}
    if show is not None:
        action.update(SelectedButtonType="TargetActiveDeactiveParent", ObjectToActivate=show,
                      ObjectToDeActivate=hide)
    return obj(name, [layout((56, -56), (84, 84), anchor=(0, 1)), image(GREY, "rounded", corner=42),
                      action],
               [obj("Arrow", [layout((0, 0), (44, 44)), image(WHITE, "arrow", False, rotation=180)])])


def panel(name, title, children, active=False, size=(720, 640), components=None, back=True):
    """A full-screen panel: a dimmed backdrop, a titled card in the middle and the back
    arrow in the screen's corner (clear of the publisher's floating icon)."""
    card = obj("Card", [layout((0, 0), size), image(PANEL, "rounded", False, corner=24)],
               [label("Title", title, (0, size[1] / 2 - 50), (size[0] - 160, 70), 44, GOLD)] + children)
    corner = [back_button()] if back else []
    return obj(name, [stretch()] + (components or []),
               [obj("Dim", [stretch(), image(DIM, raycast=True)]), card] + corner, active)


def path(*parts):
    return "/".join([CANVAS] + list(parts))


def card_path(panel_name, *parts):
    return path(panel_name, "Card", *parts)


def focus(target):
    """Gives a panel's first control the keyboard and gamepad focus when it opens."""
    return {"type": "setFirstSelectedObject", "objectToSelect": target}


# ---------------------------------------------------------------- showroom cars

def show_car(template):
    """The car of a template as a display object: its meshes, nothing that moves it."""
    with open(os.path.join(TEMPLATES, template + ".json"), encoding="utf-8") as f:
        car = json.load(f)

    def strip(node):
        renderers = [c for c in node.get("components", []) if c["type"] == "MeshRenderer"]
        children = [s for s in (strip(c) for c in node.get("children", [])) if s is not None]
        if not renderers and not children:
            return None
        kept = {"name": node["name"]}
        for key in ("position", "rotation", "scale"):
            if key in node:
                kept[key] = node[key]
        kept["components"] = copy.deepcopy(renderers)
        if children:
            kept["children"] = children
        return kept

    display = {"name": template, "position": [0, 0.55 if template != "Car3" else 1.0, 0],
               "rotation": [0, 0, 0], "components": []}
    display["children"] = [strip(c) for c in car["children"] if strip(c) is not None]
    # The skid marks hang under the car for the levels; the showroom has no road.
    display["children"] = [c for c in display["children"] if c["name"] != "WheelsOnGround"]
    return display


def turntable():
    deck = obj("Deck", [{"type": "MeshRenderer", "mesh": "cylinder", "size": [5.6, 0.2, 5.6],
                         "color": [0.24, 0.26, 0.32], "castShadow": False}])
    deck["position"] = [0, -0.1, 0]
    ring = obj("Ring", [{"type": "MeshRenderer", "mesh": "cylinder", "size": [5.9, 0.12, 5.9],
                         "color": [0.9, 0.52, 0.12], "castShadow": False}])
    ring["position"] = [0, -0.16, 0]
    on_show = {"type": "CarOnShow", "cars": ["Turntable/" + t for t, _, _, _ in CARS],
               "names": [name for _, name, _, _ in CARS],
               "label": path("PlayerSelection", "Controls", "CarName"),
               "showroom": path("PlayerSelection"), "stand": ["Turntable/Deck", "Turntable/Ring"]}
    table = obj("Turntable", [on_show], [deck, ring] + [show_car(t) for t, _, _, _ in CARS])
    table["position"] = [0, 0, 0]
    table["rotation"] = [0, 215, 0]
    return table


def backdrop():
    """The desert the showroom stands in, as the levels have it: rippled sand to the
    horizon, dunes behind, mesas far off in the haze. Looks only: nothing collides."""
    def shape(name, mesh, position, size, colour, texture, tile):
        part = obj(name, [{"type": "MeshRenderer", "mesh": mesh, "size": size, "color": colour,
                           "castShadow": False, "texture": texture, "textureTile": tile}])
        part["position"] = position
        return part

    ground = [shape("Sand", "box", [0, -0.32, 300], [900, 0.2, 620], [0.82, 0.69, 0.47], "sand", 6.0)]
    # Fixed places, not drawn at random: the backdrop stays the same from run to run.
    dunes = [(-38, 34, 44, 8), (-6, 50, 60, 10), (30, 40, 50, 9), (62, 56, 70, 12), (-70, 60, 64, 11),
             (-140, 130, 110, 22), (-30, 150, 120, 26), (90, 140, 100, 20), (190, 120, 110, 24)]
    for i, (x, z, w, h) in enumerate(dunes):
        ground.append(shape("Dune%d" % (i + 1), "sphere", [x, -1.5, z], [w, h, 30], [0.88, 0.72, 0.49],
                            "sand", 8.0))
    mesas = [(-210, 360, 110, 40), (-60, 420, 90, 52), (70, 380, 130, 34), (230, 400, 100, 46)]
    for i, (x, z, w, h) in enumerate(mesas):
        ground.append(shape("Mesa%d" % (i + 1), "box", [x, h / 2 - 1, z], [w, h, 40], [0.72, 0.42, 0.28],
                            "rock", 18.0))
        ground.append(shape("Cap%d" % (i + 1), "box", [x, h + 0.5, z], [w * 1.06, 3, 44], [0.66, 0.38, 0.25],
                            "rock", 18.0))
        ground.append(shape("Scree%d" % (i + 1), "sphere", [x, h * 0.15 - 1, z - 10],
                            [w * 1.5, h * 0.5, 40], [0.8, 0.55, 0.38], "rock", 14.0))
    # A few cacti and rocks beside the turntable, clear of the car and the panels.
    props = [("Cactus", "models/cactus.gltf", [-9.5, 1.3, 9], [1, 2.6, 1], [1, 1, 1], None),
             ("Cactus", "models/cactus.gltf", [11, 1.6, 16], [1.1, 3.2, 1.1], [1, 1, 1], None),
             ("Cactus", "models/cactus.gltf", [-16, 1.1, 22], [0.9, 2.2, 0.9], [1, 1, 1], None),
             ("Rock", "models/rock.gltf", [7.5, 0.2, 6], [2.2, 1.4, 1.8], [0.62, 0.45, 0.33], "rock"),
             ("Rock", "models/rock.gltf", [-6.5, 0.0, 5], [1.4, 0.9, 1.2], [0.62, 0.45, 0.33], "rock")]
    for i, (name, model, position, size, colour, texture) in enumerate(props):
        mesh = {"type": "MeshRenderer", "model": model, "size": size, "color": colour,
                "castShadow": True, "contactShade": 0.5}
        if texture:
            mesh.update({"texture": texture, "textureTile": 2.5})
        prop = obj("%s%d" % (name, i + 1), [mesh])
        prop["position"] = position
        ground.append(prop)
    return obj("Backdrop", [], ground)


def sun():
    # The levels' sun: the show cars are lit and shadowed as on the road.
    light = obj("Sun", [{"type": "Light", "color": [1.0, 0.95, 0.85], "intensity": 1.1,
                         "ambient": [0.42, 0.42, 0.46], "shadows": True}])
    light["rotation"] = [50, -35, 0]
    return light


# ---------------------------------------------------------------- panels

def daily_bonus():
    days = []
    for i, coins in enumerate(DAILY_COINS):
        x = -243 + i * 162
        day = "day%d" % (i + 1)
        button = obj(day, [layout((0, 0), (146, 200)), image(ORANGE, "rounded"),
                           {"type": "Button", "onClick": [
                               {"target": path("DailyBonus"), "method": "OnbuttonClick", "arg": day},
                               {"target": path("PlayMenu", "Play"), "method": "Select"}]}],
                     [label("Day", "第%d天" % (i + 1), (0, 62), (140, 40), 28),
                      obj("Coin", [layout((0, 4), (56, 56)), image(GOLD, "circle", False)]),
                      label("Amount", str(coins), (0, -60), (140, 44), 34, WHITE)])
        lock = obj("Lock", [layout((0, 0), (146, 200)), image([0.05, 0.06, 0.09, 0.78], "rounded")],
                   [obj("Padlock", [layout((0, 0), (64, 64)), image(SOFT, "padlock", False)])])
        days.append(obj("Day%d" % (i + 1), [layout((x, -10), (146, 200))], [button, lock]))
    locks = [path("DailyBonus", "Card", "Day%d" % (i + 1), "Lock") for i in range(len(DAILY_COINS))]
    hint = label("Hint", "每天回来领取金币", (0, -200), (600, 44), 28, SOFT)
    return panel("DailyBonus", "每日奖励", days + [hint], active=True,
                 components=[{"type": "dailyBonus", "mainMenu": path("PlayMenu"),
                              "dailerewardmenu": path("DailyBonus"), "dayLocks": locks},
                             focus(path("DailyBonus", "Card", "Day1", "day1"))])


def play_menu():
    title = label("GameTitle", "SIDE STUNT", (0, 250), (700, 110), 88, GOLD)
    subtitle = label("Subtitle", "侧面特技赛车", (0, 180), (600, 50), 34, WHITE)
    column = [
        switch_button("Play", "开始游戏", (0, 80), (360, 86), GREEN, path("PlayerSelection"),
                      path("PlayMenu"), 40),
        switch_button("Store", "升级商店", (-95, -20), (170, 70), BLUE, path("InAppMenu"),
                      path("PlayMenu"), 28),
        switch_button("GetCoins", "免费金币", (95, -20), (170, 70), ORANGE, path("FreeCoins"),
                      path("PlayMenu"), 28),
        switch_button("OpenSettings", "设置", (-95, -104), (170, 70), GREY, path("Settings"),
                      path("PlayMenu"), 28),
        switch_button("Credits", "制作人员", (95, -104), (170, 70), GREY, path("CreditMenu"),
                      path("PlayMenu"), 28),
        zor_button("MoreGames", "更多游戏", (-95, -188), (170, 70), GREY, "PramoteGame", 28),
        obj("QuitGame", [layout((95, -188), (170, 70)), image(RED, "rounded"),
                         {"type": "Button", "onClick": [{"target": path(), "method": "Back"}]}],
            [fill_label("退出", 28)]),
    ]
    notices = [
        zor_button("Privacy", "隐私政策", (-200, -262), (170, 44), [0, 0, 0, 0], "EventGenerator", 22),
        zor_button("AgeRating", "适龄提示", (200, -262), (170, 44), [0, 0, 0, 0], "EventGenerator", 22),
    ]
    for notice, kind in zip(notices, (0, 1)):
        notice["components"].append({"type": "Button", "onClick": [
            {"target": path("PlayMenu"), "method": "showPri", "arg": kind}]})
    share = obj("ShareShot", [layout((0, -262), (170, 44)), image([0, 0, 0, 0], "rounded"),
                              {"type": "Button", "onClick": [{"target": path(), "method": "Share"}]}],
                [fill_label("分享截图", 22)])
    # Shown from the start, under the daily bonus: the bonus takes the focus after it.
    menu = obj("PlayMenu", [stretch(), focus(path("PlayMenu", "Play"))],
               [title, subtitle] + column + notices + [share])
    return menu


def stat_rows():
    rows = []
    for i, name in enumerate(STAT_LABELS):
        y = 40 - i * 48
        rows.append(obj("Stat%d" % (i + 1), [layout((0, y), (340, 40))], [
            label("Name", name, (-120, 0), (100, 40), 26, SOFT, "middleLeft"),
            obj("Track", [layout((50, 0), (220, 18)), image(TRACK, "rounded", False, corner=9)],
                [obj("Fill", [stretch(), image(GOLD, "rounded", False, corner=9,
                                                 fillMethod="horizontal", fillAmount=0.5)])]),
        ]))
    return rows


def showroom():
    controls = obj("Controls", [stretch()], [
        label("CarName", CARS[0][1], (0, 280), (520, 64), 48, GOLD),
        obj("PricePanel", [layout((0, 218), (300, 56)), image([0, 0, 0, 0.5], "rounded", False, corner=28)],
            [obj("Coin", [layout((-110, 0), (36, 36)), image(GOLD, "circle", False)]),
             label("Price", "免费", (16, 0), (220, 50), 34, WHITE)]),
        obj("Previous", [layout((-310, 20), (96, 96)), image(GREY, "rounded", corner=48),
                         {"type": "ZorButton", "SelectedButtonType": "EventGenerator"}],
            [obj("Arrow", [layout((0, 0), (48, 48)), image(WHITE, "arrow", False, rotation=180)])]),
        obj("Next", [layout((310, 20), (96, 96)), image(GREY, "rounded", corner=48),
                     {"type": "ZorButton", "SelectedButtonType": "EventGenerator"}],
            [obj("Arrow", [layout((0, 0), (48, 48)), image(WHITE, "arrow", False)])]),
        obj("Stats", [layout((-170, -230), (360, 170)), image(PANEL, "rounded", False, corner=18)],
            stat_rows()),
        obj("Select", [layout((190, -200), (260, 84)), image(GREEN, "rounded"),
                       {"type": "ZorButton", "SelectedButtonType": "EventGenerator"}],
            [obj("Label", [stretch(), text("选择", 40)])]),
        back_button(),
    ])
    question = obj("PurchasePopUp", [stretch()], [
        obj("Dim", [stretch(), image(DIM)]),
        obj("Card", [layout((0, 0), (560, 300)), image(PANEL, "rounded", False, corner=24)], [
            obj("Question", [layout((0, 50), (500, 120)), text("", 32, WHITE)]),
            zor_button("Yes", "购买", (-120, -90), (200, 76), GREEN, focus_after=path("PlayerSelection", "Controls", "Select")),
            zor_button("No", "取消", (120, -90), (200, 76), GREY, focus_after=path("PlayerSelection", "Controls", "Select")),
        ]),
    ], active=False)
    question["components"].append(focus(path("PlayerSelection", "PurchasePopUp", "Card", "Yes")))
    broke = obj("InsufficientFundsPopUp", [stretch(), focus(path("PlayerSelection",
                                                                     "InsufficientFundsPopUp", "Card", "Ok"))], [
        obj("Dim", [stretch(), image(DIM)]),
        obj("Card", [layout((0, 0), (560, 300)), image(PANEL, "rounded", False, corner=24)], [
            label("Message", "金币不足", (0, 60), (500, 70), 40, GOLD),
            label("Hint", "完成关卡或观看视频获得金币", (0, 0), (500, 44), 26, SOFT),
            zor_button("Ok", "好的", (0, -90), (220, 76), BLUE, focus_after=path("PlayerSelection", "Controls", "Select")),
        ]),
    ], active=False)
    cars = []
    for i, (template, name, price, bars) in enumerate(CARS):
        cars.append({"playerObject": "Turntable/" + template, "price": price,
                     "info": STAT_LABELS, "percentage": bars})
    selection = {
        "type": "PlayerSelection",
        "AllPlayers": cars,
        "RotationTransform": "Turntable",
        "RotationSpeed": [0, 30, 0],
        "infoTexts": [path("PlayerSelection", "Controls", "Stats", "Stat%d" % (i + 1), "Name")
                      for i in range(len(STAT_LABELS))],
        "fillImages": [path("PlayerSelection", "Controls", "Stats", "Stat%d" % (i + 1), "Track", "Fill")
                       for i in range(len(STAT_LABELS))],
        "priceText": path("PlayerSelection", "Controls", "PricePanel", "Price"),
        "selectButtonText": path("PlayerSelection", "Controls", "Select", "Label"),
        "popUpPriceText": path("PlayerSelection", "PurchasePopUp", "Card", "Question"),
        "NextMenuObject": path("LevelType"),
        "selectionMenu": path("PlayerSelection", "Controls"),
        "purchasePopUp": path("PlayerSelection", "PurchasePopUp"),
        "InsufficientFundsPopUp": path("PlayerSelection", "InsufficientFundsPopUp"),
        "canRotate": True,
    }
    return obj("PlayerSelection", [stretch(), selection,
                                   focus(path("PlayerSelection", "Controls", "Select"))],
               [controls, question, broke], active=False)


def world_choice():
    cards = []
    for i, (panel_name, prefix, caption) in enumerate(WORLDS):
        colour = ORANGE if prefix == "desert" else BLUE
        cards.append(switch_button(prefix.capitalize(), caption, (-160 + i * 320, -20), (280, 300),
                                   colour, path(panel_name), path("LevelType"), 52))
    return panel("LevelType", "选择世界", cards,
                 components=[focus(card_path("LevelType", "Desert"))])


def level_pages():
    """The two worlds' level grids and the loading screen they hand a chosen level to."""
    pages = []
    for panel_name, prefix, caption in WORLDS:
        template = "DesertLevelPage" if prefix == "desert" else "PortAreaLevelPage"
        pages.append({"template": template, "name": panel_name, "active": False,
                      # The page arrows sit above the publisher's banner.
                      "override": {".": {"levelToLoading": {"loadingMenu": path("Loading")}},
                                   "Title": {"Text": {"text": caption}},
                                   "Previous": {"Layout": {"offset": [-130, 112]}},
                                   "Next": {"Layout": {"offset": [130, 112]}}},
                      "components": [image(DIM), focus(path(panel_name, "Page0", "Level01"))],
                      "children": [back_button()]})
    return pages


def loading_screen():
    return {"template": "LoadingScreen", "name": "Loading", "active": False}


def settings():
    close = back_button("SettingsBack", path("PlayMenu"), path("Settings"))
    return obj("Settings", [stretch(), focus(path("Settings", "SettingsBack"))],
               [obj("Dim", [stretch(), image(DIM)]), {"template": "SettingsPanel"}, close],
               active=False)


def upgrade_store():
    rows = []
    for i, (key, caption, short, prices) in enumerate(UPGRADES):
        y = 150 - i * 112
        item = card_path("InAppMenu", key)
        buy = "BUY_" + short
        handler = {"type": "StoreUpgradeHandler", "purchaseCurrency": prices,
                   "ProgressFillAmount": UPGRADE_FILLS, "ProgressFill": item + "/Track/Fill",
                   "CurrentUpgradeCurrency": item + "/Price", "BuyButtonName": buy,
                   "NoCurrenPopUp": path("StoreNoCoins"), "DeactivateMenu": path("InAppMenu"),
                   "OnCompleteDisableObject": item + "/" + buy,
                   "onCompleteStringText": item + "/Price", "stringToWriteOnComplete": "已满级",
                   "UsageString": "stored steps under \"%s\"" % key}
        rows.append(obj(key, [layout((0, y), (640, 96)), image([1, 1, 1, 0.06], "rounded", False),
                              handler], [
            label("Name", caption, (-250, 0), (110, 60), 34, WHITE, "middleLeft"),
            obj("Track", [layout((-40, 0), (240, 22)), image(TRACK, "rounded", False, corner=11)],
                [obj("Fill", [stretch(), image(GOLD, "rounded", False, corner=11,
                                                 fillMethod="horizontal", fillAmount=0)])]),
            obj("Coin", [layout((110, 0), (30, 30)), image(GOLD, "circle", False)]),
            label("Price", str(prices[0]), (170, 0), (90, 50), 28, WHITE, "middleLeft"),
            zor_button(buy, "升级", (262, 0), (100, 64), GREEN, font=28),
        ]))
    return panel("InAppMenu", "升级商店", rows,
                 components=[focus(card_path("InAppMenu", UPGRADES[0][0], "BUY_" + UPGRADES[0][2]))])


def store_no_coins():
    ok = switch_button("StoreOk", "好的", (0, -90), (220, 76), BLUE, path("InAppMenu"),
                       path("StoreNoCoins"))
    card = obj("Card", [layout((0, 0), (560, 300)), image(PANEL, "rounded", False, corner=24)], [
        label("Message", "金币不足", (0, 60), (500, 70), 40, GOLD),
        label("Hint", "完成关卡或观看视频获得金币", (0, 0), (500, 44), 26, SOFT),
        ok,
    ])
    return obj("StoreNoCoins", [stretch(), focus(path("StoreNoCoins", "Card", "StoreOk"))],
               [obj("Dim", [stretch(), image(DIM)]), card], active=False)


def free_coins():
    return panel("FreeCoins", "免费金币", [
        label("Offer", "观看一段视频，获得100金币", (0, 60), (620, 60), 34, WHITE),
        obj("Watch", [layout((0, -80), (320, 90)), image(ORANGE, "rounded"),
                      {"type": "Button", "onClick": [{"target": path("FreeCoins"), "method": "AddGold"}]}],
            [fill_label("观看视频", 38)]),
    ], components=[focus(card_path("FreeCoins", "Watch"))])


def credits():
    lines = ["SIDE STUNT", "", "游戏设计与程序", "Side Stunt 开发组", "",
             "物理  Bullet    声音  OpenAL Soft", "界面  SDL2    存档  SQLite"]
    rows = [label("Line%d" % i, line, (0, 170 - i * 52), (640, 48), 30 if i else 40,
                  GOLD if i == 0 else SOFT) for i, line in enumerate(lines) if line]
    return panel("CreditMenu", "制作人员", rows,
                 components=[{"type": "PatchAd", "IsShowInster": False},
                             focus(path("CreditMenu", "Back"))])


def coin_counter():
    return obj("Purse", [layout((-30, -30), (200, 64), anchor=(1, 1), pivot=(1, 1)),
                         image([0, 0, 0, 0.5], "rounded", False, corner=32),
                         {"type": "TotalCurrency", "TotalCurrencytext": path("Purse", "Value")}],
               [obj("Coin", [layout((-64, 0), (40, 40)), image(GOLD, "circle", False)]),
                label("Value", "0", (24, 0), (120, 56), 36, WHITE, "middleLeft")])


def scene():
    canvas = obj(CANVAS, [
        {"type": "Canvas", "referenceResolution": REFERENCE, "scaleFollowsHeight": 1,
         "scaleFollowsShorterSide": True},
        {"type": "EventSystemChecker"},
        {"type": "MainMenuManager", "playMenu": path("PlayMenu"),
         "carSelection": path("PlayerSelection"), "LevelSelection": path("LevelType"),
         "backButton": path("PlayerSelection", "Controls", "Back")},
        {"type": "BackButton", "MainMenu": path("PlayMenu"), "CreditMenu": path("CreditMenu"),
         "PlayerSelection": path("PlayerSelection"), "InAppMenu": path("InAppMenu"),
         "LevelType": path("LevelType"), "LevelPort": path("LevelPort"),
         "LevelDesert": path("LevelDesert"), "FreeCoins": path("FreeCoins")},
        {"type": "SceneMusic", "music": "MenuMusic"},
        {"type": "ZorShare"},
        {"type": "SaveNotice"},
        # Escape and the pad's B: a dialog's way out first, then the panel's back arrow.
        {"type": "BackKey", "backButtons": [
            path("PlayerSelection", "PurchasePopUp", "Card", "No"),
            path("PlayerSelection", "InsufficientFundsPopUp", "Card", "Ok"),
            path("StoreNoCoins", "Card", "StoreOk"),
            path("Settings", "SettingsBack"),
            path("PlayerSelection", "Controls", "Back"),
            path("LevelType", "Back"), path("LevelDesert", "Back"), path("LevelPort", "Back"),
            path("InAppMenu", "Back"), path("FreeCoins", "Back"), path("CreditMenu", "Back")]},
    ], [
        obj("EventSystem", [{"type": "EventSystem", "firstSelected": path("PlayMenu", "Play")}]),
        play_menu(), showroom(), world_choice()] + level_pages() + [
        loading_screen(), upgrade_store(), store_no_coins(), free_coins(), credits(), settings(), daily_bonus(),
        coin_counter(),
    ])
    camera = obj("Main Camera", [{"type": "Camera", "fieldOfView": 50, "minHorizontalFieldOfView": 72,
                                  "skyTop": [0.33, 0.55, 0.86], "skyHorizon": [0.98, 0.86, 0.66]}])
    camera["tag"] = "MainCamera"
    camera["position"] = [0, 1.9, -7.2]
    camera["rotation"] = [8, 0, 0]
    return {"comment": "Build position 1: the menus. Written by tools/make_menu.py; edit the tool, "
                       "not this file.",
            "objects": [camera, sun(), backdrop(), turntable(), canvas, {"template": "SoundController"}]}


def main(argv):
    out = os.path.join(SCENES, "menu.json")
    with open(out, "w", encoding="utf-8") as f:
        json.dump(scene(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.relpath(out, ROOT))


if __name__ == "__main__":
    main(sys.argv[1:])
