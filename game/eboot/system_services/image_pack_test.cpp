// Image pack lookup over a pack built in guest memory (magic, counts, kinds, skipping over
// many records, palettes) and the texture-size exponent.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// The descriptor lies 1 MiB past the pack, well beyond the largest pack built here.
constexpr u32 PACK = 0x09000000;
constexpr u32 INFO = 0x09100000;

// Kind 1 is an image and 2 a palette. For a palette the width is its number of colours, and the
// lookup does not read the height.
struct Element {
  u32 kind, format, width, height;
};

class ImagePackTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
  }
  // Writes a pack of `entries` entries (each with the given elements), returns each element's
  // address per entry.
  std::vector<std::vector<u32>> build(u32 entries, const std::vector<Element>& images,
                                      const std::vector<Element>& palettes, u32 kind = 0) {
    // The pack has a 16-byte header with the entry count at +8. Each entry then has its own
    // 16-byte header (length, kind, image count, palette count) followed by its elements. Lengths
    // include the header, so adding one to a record's address gives the next record.
    const u8 MAGIC[4] = {0x2E, 0x54, 0x53, 0x4B};
    for (u32 k = 0; k < 4; ++k) psp_store_u8(PACK + k, MAGIC[k]);
    psp_store_u32(PACK + 8, entries);
    std::vector<std::vector<u32>> at(entries);
    u32 p = PACK + 16;
    for (u32 e = 0; e < entries; ++e) {
      const u32 entry = p;
      psp_store_u32(entry + 4, kind);
      psp_store_u32(entry + 8, static_cast<u32>(images.size()));
      psp_store_u32(entry + 12, static_cast<u32>(palettes.size()));
      p = entry + 16;
      std::vector<Element> all = images;
      // Palettes must follow the images, because the lookup reaches palette n by skipping the
      // image count plus n elements.
      all.insert(all.end(), palettes.begin(), palettes.end());
      for (u32 i = 0; i < all.size(); ++i) {
        // Element 17 of entry 18 takes 16 + 8 + 72 = 96 bytes. A wrong number of skips therefore
        // misses the expected address, and multiples of 4 keep the word loads aligned.
        const u32 length = 16 + 4 * (i % 3) + 4 * e;  // uneven lengths
        psp_store_u32(p, length);
        psp_store_u32(p + 4, all[i].kind);
        // Adding the entry index makes the format tell entries apart; entry 0 keeps the formats as
        // given.
        psp_store_u32(p + 8, all[i].format + e);
        psp_store_u16(p + 12, static_cast<u16>(all[i].width));
        psp_store_u16(p + 14, static_cast<u16>(all[i].height));
        at[e].push_back(p);
        p += length;
      }
      // The entry's length is known only once its elements are written, so it is filled in last.
      psp_store_u32(entry, p - entry);
    }
    return at;
  }
  u32 lookup(u32 entry, u32 image, u32 palette) {
    reg(R_A1) = PACK;
    reg(R_A2) = entry;
    reg(R_A3) = image;
    reg(R_T0) = palette;
    reg(R_T1) = INFO;
    call(eb::tagged_pack_entry_lookup::address);
    return reg(R_V0);
  }
};

TEST_F(ImagePackTest, FindsImageAndPalettePastManyRecords) {
  std::vector<Element> images;
  for (u32 i = 0; i < 20; ++i) images.push_back({1, 4, 100 + i, 200 + i});
  const std::vector<Element> palettes = {{2, 10, 16, 0}, {2, 11, 0xFFFF, 0}};
  // Entry 18 takes both skipping loops: 18 drops to 10 and then 2 in blocks of eight, and two
  // single steps finish. Image 17 goes 17, 9, 1, which also covers the limit of nine for a block.
  const auto at = build(19, images, palettes);
  ASSERT_EQ(lookup(18, 17, 1), 1u);
  EXPECT_EQ(psp_load_u32(INFO + 0), at[18][17] + 16);
  EXPECT_EQ(psp_load_u32(INFO + 4), 4u + 18);
  EXPECT_EQ(psp_load_u16(INFO + 8), 117u);
  EXPECT_EQ(psp_load_u16(INFO + 10), 217u);
  // Palette 1 comes after 20 images, so it is element 21, and its data starts 16 bytes in.
  EXPECT_EQ(psp_load_u32(INFO + 12), at[18][21] + 16);
  EXPECT_EQ(psp_load_u32(INFO + 16), 11u + 18);
  EXPECT_EQ(psp_load_u32(INFO + 20), 0xFFFFFFFFu);  // a count of 0xFFFF is -1

  // A negative entry index passes the count check and selects the first entry.
  ASSERT_EQ(lookup(0xFFFFFFFF, 9, 0), 1u);
  EXPECT_EQ(psp_load_u32(INFO + 0), at[0][9] + 16);
  EXPECT_EQ(psp_load_u32(INFO + 20), 16u);
}

TEST_F(ImagePackTest, StandAloneFormatsTakeNoPalette) {
  const std::vector<Element> images = {{1, 1, 8, 8}, {1, 3, 8, 8}};
  const auto at = build(1, images, {{2, 10, 16, 0}});
  for (u32 image : {0u, 1u}) {
    SCOPED_TRACE(image);
    // The filler proves that the zeros expected below were written by the lookup.
    for (u32 k = 0; k < 24; k += 4) psp_store_u32(INFO + k, 0xAAAAAAAA);
    ASSERT_EQ(lookup(0, image, 99), 1u);  // the palette index is not checked
    EXPECT_EQ(psp_load_u32(INFO + 12), 0u);
    EXPECT_EQ(psp_load_u32(INFO + 16), 0u);
    EXPECT_EQ(psp_load_u32(INFO + 20), 0u);
  }
}

TEST_F(ImagePackTest, RefusalsLeaveTheDescriptorAlone) {
  struct Case {
    const char* what;
    u32 entry, image, palette;
    u32 poke_at, poke_value;  // one word changed before the lookup (0: none)
  };
  // Image slot 1 holds a palette and palette slot 1 an image, so an index within range can still
  // fail on the kind. Slot 0 of each is valid, leaving one cause per refusal.
  const auto at = build(2, {{1, 4, 8, 8}, {2, 4, 8, 8}}, {{2, 10, 16, 0}, {1, 10, 16, 0}});
  // An entry's kind sits 12 bytes before its first element. The magic words are little-endian, so
  // 0x4B53542F alters only the first byte and 0x4C53542E only the last.
  const Case CASES[] = {
      {"entry index equal to the count", 2, 0, 0, 0, 0},
      {"image index equal to the count", 0, 2, 0, 0, 0},
      {"negative image index", 0, 0xFFFFFFFF, 0, 0, 0},
      {"palette index equal to the count", 0, 0, 2, 0, 0},
      {"image slot not of kind 1", 0, 1, 0, 0, 0},
      {"palette slot not of kind 2", 0, 0, 1, 0, 0},
      {"entry kind not 0", 1, 0, 0, at[1][0] - 12, 1},
      {"magic byte 0", 0, 0, 0, PACK, 0x4B53542F},
      {"magic byte 3", 0, 0, 0, PACK, 0x4C53542E},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    u32 saved = 0;
    if (c.poke_at) {
      // The old word is put back after the case, so that no change carries over into the next one.
      saved = psp_load_u32(c.poke_at);
      psp_store_u32(c.poke_at, c.poke_value);
    }
    for (u32 k = 0; k < 24; k += 4) psp_store_u32(INFO + k, 0xAAAAAAAA);
    EXPECT_EQ(lookup(c.entry, c.image, c.palette), 0u);
    for (u32 k = 0; k < 24; k += 4) EXPECT_EQ(psp_load_u32(INFO + k), 0xAAAAAAAAu);
    if (c.poke_at) psp_store_u32(c.poke_at, saved);
  }
  // Entry 1 had its kind changed above, so finding it now also shows that the word was restored.
  EXPECT_EQ(lookup(1, 0, 0), 1u);  // the pack itself is sound
}

TEST_F(ImagePackTest, ExponentOfTheSmallestPowerOfTwo) {
  // 256 is exactly 2^8 and gives 8, while 257 needs 9. Sizes above 2048 stop at 11, and 0xFFFFFFFF
  // does so only because the comparison is unsigned: as -1 it would give 0.
  const u32 CASES[][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {256, 8}, {257, 9}, {2048, 11}, {5000, 11}, {0xFFFFFFFF, 11}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c[0]);
    reg(R_A1) = c[0];
    call(eb::pow2_exponent_ceil::address);
    EXPECT_EQ(reg(R_V0), c[1]);
  }
}

}  // namespace
