"""The content tools' own parts: the PNG reader every filter of the game's
screenshots goes through, the course counts of the level report and the stretch of
course a thumbnail frames, each on a small course made here; and the models in the
repository, which must be what the model tool writes."""

import json
import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))

import level_report  # noqa: E402
import make_models  # noqa: E402
import make_thumbnails  # noqa: E402
import pngfile  # noqa: E402


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def filtered_png(path, width, height, pixels, kind):
    """Writes RGB `pixels` with every row filtered by `kind` (0 to 4), as encoders do."""
    stride, raw, previous = width * 3, b"", bytes(width * 3)
    for y in range(height):
        row = pixels[y * stride:(y + 1) * stride]
        out = bytearray()
        for i, value in enumerate(row):
            left = row[i - 3] if i >= 3 else 0
            up = previous[i]
            corner = previous[i - 3] if i >= 3 else 0
            guess = [0, left, up, (left + up) >> 1, paeth(left, up, corner)][kind]
            out.append((value - guess) & 255)
        raw += bytes([kind]) + bytes(out)
        previous = row

    def chunk(name, data):
        return struct.pack(">I", len(data)) + name + data + struct.pack(">I", zlib.crc32(name + data))

    with open(path, "wb") as file:
        file.write(pngfile.SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2,
                                                                  0, 0, 0)) +
                   chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class PngFiles(unittest.TestCase):
    def test_every_row_filter_reads_back_the_pixels_written(self):
        width, height = 7, 5
        pixels = bytes((x * 37 + y * 91 + c * 53) % 256 for y in range(height)
                       for x in range(width) for c in range(3))
        with tempfile.TemporaryDirectory() as folder:
            for kind, name in enumerate(["none", "sub", "up", "average", "paeth"]):
                with self.subTest(filter=name):
                    path = os.path.join(folder, name + ".png")
                    filtered_png(path, width, height, pixels, kind)
                    self.assertEqual(pngfile.read(path), (width, height, 3, bytearray(pixels)))

    def test_what_it_writes_it_reads(self):
        for channels in (3, 4):
            with self.subTest(channels=channels), tempfile.TemporaryDirectory() as folder:
                pixels = bytearray(range(4 * 3 * channels))
                path = os.path.join(folder, "round.png")
                pngfile.write(path, 4, 3, pixels, channels)
                self.assertEqual(pngfile.read(path), (4, 3, channels, pixels))


# A small course: the spawn at 4 m, a group 100 m along holding a pit, a table top,
# a bomb and a pendulum, and the finish inside another group.
COURSE = {"objects": [
    {"name": "SpawnPoint", "position": [4, 1, 0]},
    {"name": "Level", "position": [100, 0, 0], "children": [
        {"name": "ground_pit_3", "position": [10, -3, 0]},
        {"name": "ground_top_4", "position": [30, 1, 0]},
        {"name": "ground_ramp_5", "position": [26, 0, 0]},
        {"template": "Bomb", "position": [12, -2, 0]},
        {"template": "Pendulum", "position": [40, 0, 0]},
        {"template": "Coin", "position": [5, 1, 0]},
        {"template": "SpinningCoin", "position": [6, 1, 0]},
        {"template": "CHECKPOINT", "position": [20, 0, 0]},
    ]},
    {"name": "End", "position": [200, 0, 0], "children": [
        {"template": "FinishFireworks", "name": "Finish", "position": [24, 0, 0]}]},
]}


class Courses(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.scene = os.path.join(self.folder.name, "course.json")
        with open(self.scene, "w", encoding="utf-8") as out:
            json.dump(COURSE, out)

    def tearDown(self):
        self.folder.cleanup()

    def test_the_report_counts_what_the_course_holds(self):
        self.assertEqual(level_report.course_of(self.scene), {
            "length": 220.0, "jumps": 2, "hazards": 2, "moving": 1, "checkpoints": 1, "coins": 2})

    def test_the_thumbnail_frames_the_moving_piece_past_the_start(self):
        # The pendulum at 140 m weighs most; the window starts a little before it.
        x = make_thumbnails.camera_x(self.scene)
        self.assertLessEqual(x - make_thumbnails.WINDOW / 2, 140)
        self.assertGreater(x + make_thumbnails.WINDOW / 2, 140)


class Models(unittest.TestCase):
    def test_the_shipped_models_are_what_the_tool_writes(self):
        made = make_models.models()
        for suffix in (".gltf", ".bin"):
            shipped = sorted(name[:-len(suffix)] for name in os.listdir(make_models.MODELS)
                             if name.endswith(suffix))
            self.assertEqual(sorted(made), shipped, f"the {suffix} files")
        for name, model in made.items():
            with self.subTest(model=name):
                text, blob = make_models.files_of(name, model)
                with open(os.path.join(make_models.MODELS, name + ".gltf"), encoding="utf-8") as file:
                    self.assertTrue(file.read() == text, f"{name}.gltf differs: run tools/make_models.py")
                with open(os.path.join(make_models.MODELS, name + ".bin"), "rb") as file:
                    self.assertTrue(file.read() == blob, f"{name}.bin differs: run tools/make_models.py")

    def test_shared_corners_are_stored_once(self):
        # Two triangles of one quad: four corners, six indices.
        model = make_models.Model()
        model.grid(model.part("p", [1, 1, 1]), [[[0, 0, 0], [0, 1, 0]], [[1, 0, 0], [1, 1, 0]]],
                   [[[0, 0, -1]] * 2] * 2)
        document, blob = model.gltf("quad")
        counts = [accessor["count"] for accessor in document["accessors"]]
        self.assertEqual(counts, [4, 4, 6])
        self.assertEqual(document["buffers"], [{"byteLength": len(blob), "uri": "quad.bin"}])


if __name__ == "__main__":
    unittest.main()
