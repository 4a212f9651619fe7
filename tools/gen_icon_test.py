"""gen_icon: the palette text, the file's directory, the BMP rows bottom first in B, G, R, A and
the AND mask of the see-through pixels, the half-size copy, and the refused pictures."""
import struct
import unittest

import gen_icon

# 4 x 4: row 0 red, see-through, green, blue; rows 1-3 distinct so that a flipped or shifted
# picture shows.
SOURCE = """# a test picture
= . 00000000
= R FF000080
= G 00FF00FF
= B 0000FFFF
= W FFFFFFFF
R.GB
WWWW
GGG.
BRWG
"""


class GenIcon(unittest.TestCase):
    def test_directory_and_both_images(self):
        data = gen_icon.ico(gen_icon.parse(SOURCE))
        self.assertEqual(struct.unpack_from("<HHH", data, 0), (0, 1, 2))
        # 4 x 4: header 40 + pixels 4 * 4 * 4 + mask 4 rows of 4 bytes = 120; 2 x 2: 40 + 16 + 8 = 64.
        self.assertEqual(struct.unpack_from("<BBBBHHII", data, 6), (4, 4, 0, 0, 1, 32, 120, 38))
        self.assertEqual(struct.unpack_from("<BBBBHHII", data, 22), (2, 2, 0, 0, 1, 32, 64, 158))
        self.assertEqual(len(data), 38 + 120 + 64)
        header = struct.unpack_from("<IiiHHIIiiII", data, 38)
        self.assertEqual(header, (40, 4, 8, 1, 32, 0, 80, 0, 0, 0, 0))

    def test_rows_bottom_first_in_bgra_with_the_mask(self):
        data = gen_icon.ico(gen_icon.parse(SOURCE))
        pixels = data[38 + 40:38 + 40 + 64]
        # The first row stored is the picture's last: B, R, W, G.
        self.assertEqual(pixels[0:16], bytes((255, 0, 0, 255, 0, 0, 255, 128, 255, 255, 255, 255, 0, 255, 0, 255)))
        # The last row stored is the first: R (alpha 0x80), see-through, G, B.
        self.assertEqual(pixels[48:64], bytes((0, 0, 255, 128, 0, 0, 0, 0, 0, 255, 0, 255, 255, 0, 0, 255)))
        mask = data[38 + 40 + 64:38 + 120]
        # Bottom first: no see-through pixel; row 2 has its fourth; row 0 its second.
        self.assertEqual(mask, bytes((0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0)))

    def test_half_size_takes_every_other_pixel(self):
        rows = gen_icon.parse(SOURCE)
        self.assertEqual(gen_icon.half(rows), [[0xFF000080, 0x00FF00FF], [0x00FF00FF, 0x00FF00FF]])

    def test_refused_pictures(self):
        cases = {
            "unknown character": "= . 00000000\n.x\n..\n",
            "ragged row": "= . 00000000\n..\n.\n",
            "not square": "= . 00000000\n....\n....\n",
            "odd size": "= . 00000000\n...\n...\n...\n",
            "bad palette": "= .. 00000000\n..\n..\n",
            "palette not hexadecimal": "= . 0000000Z\n..\n..\n",
            "empty": "= . 00000000\n",
        }
        for name, text in cases.items():
            with self.subTest(name):
                with self.assertRaises(gen_icon.IconError):
                    gen_icon.parse(text)


if __name__ == "__main__":
    unittest.main()
