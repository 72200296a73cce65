#!/usr/bin/env python3
"""Writes the level selection's pieces for the menu scene: one level page per world
(assets/templates/DesertLevelPage.json, PortAreaLevelPage.json) and the loading screen
(assets/templates/LoadingScreen.json). Run it after changing a table below; the files
are committed.

The level buttons show the levels' thumbnails (assets/thumbnails, written by
tools/make_thumbnails.py). Both roots stretch over their parent and are meant to sit under the menu's canvas
(reference 1280 x 720, scaled by the shorter side). Everything that must stay readable
on a portrait phone keeps within 720 canvas units of width.

The menu scene sets the level page's loading screen (levelToLoading.loadingMenu) to
its own copy of LoadingScreen, which the template leaves inactive: the loading screen
starts loading as soon as it shows.
"""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATES = os.path.join(ROOT, "assets", "templates")

# Level name (the scene-name prefix, exact case), title and colours of each world.
WORLDS = {
    "DesertLevelPage": {"level_name": "desert", "title": "DESERT",
                        "button": [0.93, 0.66, 0.3, 1], "title_color": [1, 0.82, 0.2, 1]},
    "PortAreaLevelPage": {"level_name": "portarea", "title": "PORT AREA",
                          "button": [0.36, 0.6, 0.86, 1], "title_color": [0.6, 0.85, 1, 1]},
}
PAGES = 3
COLUMNS, ROWS = 4, 2
BUTTON = [160, 90]  # canvas units: the level's thumbnail, 16:9
GAP = [16, 64]  # the stars sit in the gap below each button
GOLD = [1, 0.8, 0.15, 1]
DIM = [0.25, 0.22, 0.2, 0.8]


def layout(anchor, offset, size, pivot=(0.5, 0.5)):
    return {"type": "Layout", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "offset": list(offset), "size": list(size)}


def stretch():
    return {"type": "Layout", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "offset": [0, 0], "size": [0, 0]}


def text(value, size, color, alignment="middleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color,
            "alignment": alignment, "raycastTarget": False}


def image(sprite, color, **extra):
    part = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": False}
    part.update(extra)
    return part


def stars_row(name, color, path=None):
    """Three stars under a button; `path` names their object for refs."""
    children = []
    for i in range(3):
        children.append({"name": f"Star{i + 1}", "components": [
            layout((0.5, 0.5), ((i - 1) * 36, 0), (32, 32)), image("star", color)]})
    node = {"name": name, "components": [layout((0.5, 0), (0, -24), (120, 36))],
            "children": children}
    if path is not None:
        node["components"].append({"type": "starDisplayer",
                                   "stars": [f"{path}/Stars/Star{i + 1}" for i in range(3)]})
    return node


def level_button(page, slot, number, world):
    column, row = slot % COLUMNS, slot // COLUMNS
    x = (column - (COLUMNS - 1) / 2) * (BUTTON[0] + GAP[0])
    y = ((ROWS - 1) / 2 - row) * (BUTTON[1] + GAP[1])
    name = f"Level{number:02d}"
    path = f"Page{page}/{name}"
    # The button's own image is the level's thumbnail (LevelPage sets it from
    # levelSpr), drawn untinted; the number sits on a badge in its corner.
    return {"name": name, "components": [
        layout((0.5, 0.5), (x, y), BUTTON),
        {"type": "Image", "sprite": thumbnail(world, number), "color": [1, 1, 1, 1],
         "cornerRadius": 12},
        {"type": "Button"}], "children": [
        {"name": "Badge", "components": [layout((0, 1), (22, -22), (38, 38)),
                                         image("circle", world["button"])], "children": [
            {"name": "Number", "components": [stretch(), text(str(number), 24, [1, 1, 1, 1])]}]},
        stars_row("Unfilled Stars", DIM),
        stars_row("Stars", GOLD, path),
        {"name": "Lock", "components": [layout((0.5, 0.5), (0, 0), BUTTON),
                                        image("rounded", [0.08, 0.08, 0.1, 0.6],
                                              cornerRadius=12),
                                        ], "children": [
            {"name": "Padlock", "components": [layout((0.5, 0.5), (0, 0), (48, 48)),
                                               image("padlock", [0.95, 0.95, 0.95, 1],
                                                     preserveAspect=True)]}]},
    ]}


def thumbnail(world, number):
    """The picture of a level: assets/thumbnails/<level>.png, by tools/make_thumbnails.py."""
    return f"thumbnails/{world['level_name']}{number:02d}"


def arrow(name, x, rotation):
    return {"name": name, "components": [
        layout((0.5, 0), (x, 70), (110, 80)),
        {"type": "Image", "sprite": "arrow", "color": [1, 1, 1, 1], "rotation": rotation,
         "preserveAspect": True},
        {"type": "Button"}]}


def level_page(name, world):
    per_page = COLUMNS * ROWS
    pages, buttons, pictures = [], [], []
    for page in range(PAGES):
        children = []
        for slot in range(per_page):
            number = page * per_page + slot + 1
            button = level_button(page, slot, number, world)
            children.append(button)
            buttons.append(f"Page{page}/{button['name']}")
            pictures.append(thumbnail(world, number))
        pages.append({"name": f"Page{page}", "components": [
            layout((0.5, 0.5), (0, -10), (COLUMNS * (BUTTON[0] + GAP[0]),
                                          ROWS * (BUTTON[1] + GAP[1])))],
            "children": children})
    return {
        "comment": f"The level page of the {world['title'].lower()} world: "
                   f"{PAGES} pages of {per_page} level buttons. Written by "
                   "tools/make_menu_templates.py.",
        "name": name,
        "components": [
            stretch(),
            {"type": "LevelPage", "LevelName": world["level_name"],
             "Pages": [f"Page{page}" for page in range(PAGES)], "pre": "Previous",
             "next": "Next", "LevelBtns": buttons, "levelSpr": pictures},
            {"type": "levelToLoading"},
        ],
        "children": [
            {"name": "Title", "components": [layout((0.5, 1), (0, -70), (700, 90)),
                                             text(world["title"], 64, world["title_color"])]},
            *pages,
            arrow("Previous", -130, 180),
            arrow("Next", 130, 0),
        ],
    }


def loading_screen():
    return {
        "comment": "The loading screen of the level selection: loads the level stored under "
                   "LevelToLoad as soon as it shows. Written by tools/make_menu_templates.py.",
        "name": "LoadingScreen",
        "active": False,
        "components": [
            stretch(),
            # Covers the menu, and takes its clicks, while the level loads.
            {"type": "Image", "sprite": "rect", "color": [0.05, 0.06, 0.1, 0.92]},
            {"type": "Loading", "currentType": "LoadFromPlayerPrefence", "value": "LevelToLoad",
             "progressBarFillImage": "Panel/Bar/Fill", "loadinTextCount": "Panel/Percent",
             "errorText": "Panel/Error"},
        ],
        "children": [
            {"name": "Panel", "components": [
                layout((0.5, 0.5), (0, 0), (640, 320)),
                image("rounded", [0.14, 0.16, 0.24, 1], cornerRadius=24)], "children": [
                {"name": "Title", "components": [layout((0.5, 1), (0, -60), (600, 80)),
                                                 text("LOADING", 56, [1, 0.82, 0.2, 1])]},
                {"name": "Bar", "components": [layout((0.5, 0.5), (0, -10), (540, 40)),
                                               image("rounded", [0.05, 0.05, 0.08, 1],
                                                     cornerRadius=12)], "children": [
                    {"name": "Fill", "components": [
                        stretch(),
                        image("rounded", [0.3, 0.8, 1, 1], cornerRadius=12,
                              fillMethod="horizontal", fillAmount=0)]}]},
                {"name": "Percent", "components": [layout((0.5, 0), (0, 80), (300, 50)),
                                                   text("0%", 36, [1, 1, 1, 1])]},
                {"name": "Error", "active": False, "components": [
                    layout((0.5, 0), (0, 34), (620, 40)),
                    text("", 24, [1, 0.45, 0.4, 1])]},
            ]},
        ],
    }


def write(name, content):
    with open(os.path.join(TEMPLATES, name + ".json"), "w", encoding="utf-8") as out:
        json.dump(content, out, indent=1, ensure_ascii=False)
        out.write("\n")


def main():
    for name, world in WORLDS.items():
        write(name, level_page(name, world))
    write("LoadingScreen", loading_screen())


if __name__ == "__main__":
    main()
