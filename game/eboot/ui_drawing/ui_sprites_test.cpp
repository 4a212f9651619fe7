// The drawing core: the texture set-up words of slots and pack images, the guarded emission's
// layer and room tests, the vertex words of every sprite of the family, the area sprites' direct
// writes with the sprite rectangle's own texture, the rectangles and the filter command.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/ui_drawing/ui_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace ge = game::eboot;
using Words = std::vector<u32>;

// Guest addresses that stand for loaded data. SetUp stores the first two and the work area in the
// globals the routines read, and the fakes check that the slot table, the registry and the pack
// block arrive in the expected argument registers.
constexpr u32 SLOT_TABLE = 0x08A90000;
constexpr u32 REGISTRY = 0x08A94000;
constexpr u32 PACK_BLOCK = 0x09300000;
constexpr u32 WORK_AREA = 0x08C00000;

// The slot for texture ids with bit 15 clear, the pack image for those with it set.
struct Image {
  // One shape serves both sources. The slot fake and the pack fake write these values out in two
  // different record layouts, so a field added here has to be placed in both.
  u32 image, format, width, height, clut, clut_format;
};

// Replaces the texture lookups and the size helper with logged fakes, so a test picks the image
// through slot, pack and slot_in_use and then reads the emitted list words. The routines under
// test still decide which lookup to ask and with which arguments.
class UiSpritesTest : public UiDrawTest {
 protected:
  void SetUp() override {
    UiDrawTest::SetUp();
    psp_store_u32(TEXTURE_SLOT_TABLE_PTR, SLOT_TABLE);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    // The slot record has 16-bit width, height, format and palette format, with the image at +8
    // and the palette at +16. For a slot not in use it returns 0 and leaves the record unwritten,
    // so the caller has to test the result before reading it.
    fake_logged(ge::texture_slot_get::address, "", [this] {
      EXPECT_EQ(reg(R_A0), SLOT_TABLE);
      if (!slot_in_use) {
        reg(R_V0) = 0;
        return;
      }
      const u32 d = reg(R_A2);
      psp_store_u16(d + 4, static_cast<u16>(slot.width));
      psp_store_u16(d + 6, static_cast<u16>(slot.height));
      psp_store_u32(d + 8, slot.image);
      psp_store_u16(d + 12, static_cast<u16>(slot.format));
      psp_store_u32(d + 16, slot.clut);
      psp_store_u16(d + 20, static_cast<u16>(slot.clut_format));
      reg(R_V0) = 1;
    });
    // The last argument of bind is the index of the argument register to collect, here a1, which
    // holds the slot number. The list keeps growing through a test, so expectations on it cover
    // the calls made since SetUp.
    slot_asked.bind(call_log, ge::texture_slot_get::address, 1);
    fake_logged(ge::res_registry_find::address, "", [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      reg(R_V0) = PACK_BLOCK;
    });
    registry_asked.bind(call_log, ge::res_registry_find::address, 1);
    // The pack record is laid out differently from the slot record: image at +0, a 32-bit format
    // at +4, sizes at +8 and +10, palette at +12 and a 32-bit palette format at +16. The output
    // pointer comes in t1, and a2, the entry number, is what pack_asked collects.
    fake_logged(ge::tagged_pack_entry_lookup::address, "", [this] {
      EXPECT_EQ(reg(R_A1), PACK_BLOCK);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 0u);
      const u32 d = reg(R_T1);
      psp_store_u32(d + 0, pack.image);
      psp_store_u32(d + 4, pack.format);
      psp_store_u16(d + 8, static_cast<u16>(pack.width));
      psp_store_u16(d + 10, static_cast<u16>(pack.height));
      psp_store_u32(d + 12, pack.clut);
      psp_store_u32(d + 16, pack.clut_format);
      reg(R_V0) = 1;
    });
    pack_asked.bind(call_log, ge::tagged_pack_entry_lookup::address, 2);
    // Returns the smallest n for which 2^n reaches a1, stopping at 11: 256 gives 8, 272 and 480
    // both give 9, and 10 gives 4. The size word of the texture set-up is built from two of these
    // results.
    fake_logged(ge::pow2_exponent_ceil::address, "", [this] {
      u32 n = 0;
      while (n < 11 && (1u << n) < reg(R_A1)) ++n;
      reg(R_V0) = n;
    });
    sizes_asked.bind(call_log, ge::pow2_exponent_ceil::address, 1);
  }
  // Writes record n of the sprite table, 12 bytes made of six halfwords. A negative u or v may be
  // passed as a wrapped u32, since the low 16 bits are what is kept. For a texture id with bit 15
  // set, the last column is the key the registry is asked for.
  static void row(u32 n, u32 u, u32 v, u32 w, u32 h, u32 texture, u32 palette) {
    const u32 r = UI_SPRITE_TABLE + 12 * n;
    psp_store_u16(r, static_cast<u16>(u));
    psp_store_u16(r + 2, static_cast<u16>(v));
    psp_store_u16(r + 4, static_cast<u16>(w));
    psp_store_u16(r + 6, static_cast<u16>(h));
    psp_store_u16(r + 8, static_cast<u16>(texture));
    psp_store_u16(r + 10, static_cast<u16>(palette));
  }
  // Runs a sprite routine with a0 = the context, the arguments given and the stack words.
  void draw(u32 routine, std::vector<u32> args, std::vector<u32> stack = {}) {
    // Arguments after the context go in a1 to a3 and then t0 to t3, so args may hold at most seven
    // values. Any further ones belong in stack, which is written upward from sp.
    const int regs_[] = {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
    for (std::size_t i = 0; i < args.size(); ++i) reg(regs_[i]) = args[i];
    for (std::size_t i = 0; i < stack.size(); ++i) psp_store_u32(reg(R_SP) + 4 * static_cast<u32>(i), stack[i]);
    reg(R_A0) = CONTEXT;
    call(routine);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);  // ra restored from the frame
  }
  // The vertex words that precede the commands of packet i.
  Words vertices(std::size_t i, u32 n) const { return list_words(packets[i].at - 4 * n, n); }

  // The two defaults differ in image, format, size and palette, so a set-up built from the wrong
  // source shows up in the expected words.
  Image slot{0x09123400, 5, 256, 64, 0x09200000, 3};
  Image pack{0x09123456, 4, 128, 32, 0x09210000, 2};
  // Clearing this makes the texture binding emit nothing, which lets a test look at the sprite
  // packet alone at the start of the list area.
  bool slot_in_use = true;
  callee_arg_list slot_asked, registry_asked, pack_asked, sizes_asked;
};

TEST_F(UiSpritesTest, TextureBindBuildsTheSetUpOfASlot) {
  reg(R_A0) = CONTEXT;
  // The low byte, 5, is the slot number, and the clear bit 15 selects the slot table. The 99 in a2
  // must then go unused, which the empty registry log confirms.
  reg(R_A1) = 0x10105;  // bits 8-14 and above 16 ignored
  reg(R_A2) = 99;
  call(ge::ui_texture_bind::address);
  EXPECT_EQ(slot_asked, Words{5});
  EXPECT_TRUE(registry_asked.empty());
  EXPECT_EQ(sizes_asked, (Words{64, 256}));  // height first
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].at, AREA);
  EXPECT_EQ(packets[0].chain, 7u);
  // Image and palette addresses are split over two commands: 0xA0 carries the low 24 bits of
  // 0x09123400, and 0xA8 the top byte 09 together with the buffer width 0x100. The 0xB8 word holds
  // the exponents, height 6 above width 8, for 64 and 256.
  EXPECT_EQ(packets[0].words, (Words{0xC2000001, 0xC3000005, 0xA0123400, 0xA8090100, 0xB8000608, 0xC500FF03,
                                     0xB0200000, 0xB1090000, 0xC4000020, 0xCB000000, 0x10000000, 0x08000000}));
  EXPECT_EQ(write_pointer(), AREA + 48);
}

TEST_F(UiSpritesTest, TextureBindOfAPackImageAndOfAMissingSlot) {
  pack = {0x09345678, 4, 480, 272, 0x09210040, 2};
  reg(R_A0) = CONTEXT;
  // Bit 15 selects the pack image, and the entry number that remains is 2. The key 7 for the
  // registry comes from a2.
  reg(R_A1) = 0xF002;  // bits 12-14 ignored
  reg(R_A2) = 7;
  call(ge::ui_texture_bind::address);
  EXPECT_EQ(registry_asked, Words{7});
  EXPECT_EQ(pack_asked, Words{2});
  ASSERT_EQ(packets.size(), 1u);
  // With sizes that are not powers of two, the buffer width stays exact at 0x1E0 (480), while both
  // exponents round up to 9. The 4-bit format also loads 2 palette blocks where the 8-bit slot
  // image loaded 0x20.
  EXPECT_EQ(packets[0].words, (Words{0xC2000001, 0xC3000004, 0xA0345678, 0xA80901E0, 0xB8000909, 0xC500FF02,
                                     0xB0210040, 0xB1090000, 0xC4000002, 0xCB000000, 0x10000000, 0x08000000}));
  slot_in_use = false;
  reg(R_A0) = CONTEXT;
  reg(R_A1) = 3;
  call(ge::ui_texture_bind::address);
  EXPECT_EQ(packets.size(), 1u);  // nothing bound for a slot not in use
  EXPECT_EQ(write_pointer(), AREA + 48);
}

TEST_F(UiSpritesTest, SpriteDrawEmitsTheTextureThenTheSprite) {
  row(5, 16, 32, 24, 8, 0x0003, 0);
  draw(ge::ui_sprite_draw::address, {100, 50, 5});
  ASSERT_EQ(packets.size(), 2u);
  const u32 w = AREA + 48;  // after the texture packet
  // Two corners of three words: u with v above it, the 5551 colour with x above it, then y. The
  // far corner adds the row's size to both pairs, so u goes from 16 to 40 and x from 100 to 124.
  EXPECT_EQ(list_words(w, 6), (Words{0x00200010, 0x0064FFFF, 0x00000032, 0x00280028, 0x007CFFFF, 0x0000003A}));
  EXPECT_EQ(packets[1].at, w + 24);
  EXPECT_EQ(packets[1].count, 9u);
  EXPECT_EQ(packets[1].chain, 7u);
  // The vertices lie in the list just before these commands, and the 0x10 and 0x01 words together
  // point back at them. The 0x04 word draws a sprite primitive from 2 vertices. Six vertex words
  // and nine command words make the 60 bytes by which the write pointer advances.
  EXPECT_EQ(packets[1].words, (Words{0x1E000001, 0xC9000100, 0x50000001, 0x12800116, 0x10080000, 0x01000000 | (w & 0xFFFFFF),
                                     0x04060002, 0x10000000, 0x08000000}));
  EXPECT_EQ(write_pointer(), w + 60);
}

TEST_F(UiSpritesTest, GuardedEmissionTestsTheLayerAndTheRoom) {
  slot_in_use = false;  // no texture packet
  row(1, 0, 0, 8, 8, 0, 0);
  struct Case {
    u32 layer, used;
    bool emitted;
  };
  // Layers below 20 draw. The room limit is counted in words from the start of the list area:
  // 0xFFF0 used still passes, and the 15 words of this sprite then end at 0xFFFF, while 0xFFF1 is
  // refused. A refused draw must leave the write pointer where it was.
  for (const Case c : {Case{19, 0, true}, Case{20, 0, false}, Case{255, 0, false}, Case{0, 0xFFF0, true},
                       Case{0, 0xFFF1, false}}) {
    packets.clear();
    psp_store_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER, static_cast<u8>(c.layer));
    psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, AREA + 4 * c.used);
    draw(ge::ui_sprite_draw::address, {0, 0, 1});
    EXPECT_EQ(packets.size(), c.emitted ? 1u : 0u) << c.layer << " " << c.used;
    EXPECT_EQ(write_pointer(), AREA + 4 * c.used + (c.emitted ? 60 : 0));
  }
  // The second list area counts from its own start.
  packets.clear();
  // The layer is still 0 from the last case, so the two draws below depend on the room test alone.
  // The buffer index decides which area's start the used words are counted from.
  psp_store_u32(GFX + GRAPHICS_SYSTEM_BUFFER_INDEX, 1);
  psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, AREA + GRAPHICS_SYSTEM_LIST_AREA_SIZE + 4 * 0xFFF0);
  draw(ge::ui_sprite_draw::address, {0, 0, 1});
  EXPECT_EQ(packets.size(), 1u);
  psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, AREA + 4 * 0xFFF0);  // below the area: no room
  draw(ge::ui_sprite_draw::address, {0, 0, 1});
  EXPECT_EQ(packets.size(), 1u);
}

// Every member of the family: its vertex words for one sprite row (u 16, v 32, w 7, h 8).
TEST_F(UiSpritesTest, FamilyVertexWords) {
  slot_in_use = false;
  row(9, 16, 32, 7, 8, 0, 0);
  psp_store_u32(0x08930B2C + 0, 0x0882c8e4);
  psp_store_u32(0x08930B2C + 4, 0x0882c94c);
  psp_store_u32(0x08930B2C + 8, 0x0882c9b4);
  psp_store_u32(0x08930B2C + 12, 0x0882ca1c);
  psp_store_u32(0x08930B2C + 16, 0x0882ca84);
  psp_store_u32(0x08930B2C + 20, 0x0882caec);
  const u32 x = 100, y = 50;
  // Colours are packed with red lowest. In 5551, 255 red becomes 0x1F and the top bit is set,
  // giving 0x801F; in 8888 the bytes 0x10, 0x20, 0x30, 0x40 give 0x40302010. Components passed as
  // 0x1FF or 0x140 check that the low byte alone counts.
  const u32 red = 0x801F, rgba = 0x40302010;
  struct Case {
    const char* name;
    u32 routine;
    std::vector<u32> args, stack;
    Words vertices;  // empty: no sprite packet
  };
  // Expected words for the 16-bit colour format, three per corner. The corners are given
  // separately so that a flipped case can swap u, v or y between them.
  auto v5551 = [](u32 u1, u32 v1, u32 c, u32 x1, u32 y1, u32 u2, u32 v2, u32 x2, u32 y2) {
    return Words{u1 | v1 << 16, c | x1 << 16, y1, u2 | v2 << 16, c | x2 << 16, y2};
  };
  // The 8888 format needs four words per corner: the colour fills a word of its own, x and y share
  // the next, and a zero word closes the corner.
  auto v8888 = [](u32 u1, u32 v1, u32 c, u32 x1, u32 y1, u32 u2, u32 v2, u32 x2, u32 y2) {
    return Words{u1 | v1 << 16, c, x1 | y1 << 16, 0, u2 | v2 << 16, c, x2 | y2 << 16, 0};
  };
  // The odd width 7 exposes the rounding of the part cases. Part 0 starts at 16 + 7/2 = 19 and
  // part 1 ends there; part 2 covers the last 7/4 = 1 texel and part 3 the first. Each is still
  // stretched to the full 14 by 16. Flip 4 draws unflipped, whereas part 4 and tinted 6 draw
  // nothing. Tinted 2 and 3 swap the screen y, while 4 and 5 swap the texture v. Tinted 0 is
  // passed as 0x100, so its mode is taken from the low byte.
  const std::vector<Case> cases = {
      {"at", ge::ui_sprite_draw_at::address, {x, y, 14, 16, 9}, {}, v5551(16, 32, 0xFFFF, x, y, 23, 40, 114, 66)},
      {"rgb", ge::ui_sprite_draw_rgb::address, {x, y, 14, 16, 255, 0, 0}, {9}, v5551(16, 32, red, x, y, 23, 40, 114, 66)},
      {"rgb white", ge::ui_sprite_draw_rgb::address, {x, y, 14, 16, 0x1FF, 255, 255}, {9},
       v5551(16, 32, 0xFFFF, x, y, 23, 40, 114, 66)},
      {"stackidx", ge::ui_sprite_draw_rgb_stackidx::address, {x, y, 14, 16, 0x10, 0x20, 0x30}, {0x140, 9},
       v8888(16, 32, rgba, x, y, 23, 40, 114, 66)},
      {"part 0", ge::ui_sprite_draw_part_rgb::address, {x, y, 14, 16, 255, 0, 0}, {0, 9},
       v5551(19, 32, red, x, y, 23, 40, 114, 66)},
      {"part 1", ge::ui_sprite_draw_part_rgb::address, {x, y, 14, 16, 255, 0, 0}, {1, 9},
       v5551(16, 32, red, x, y, 19, 40, 114, 66)},
      {"part 2", ge::ui_sprite_draw_part_rgb::address, {x, y, 14, 16, 255, 0, 0}, {2, 9},
       v5551(22, 32, red, x, y, 23, 40, 114, 66)},
      {"part 3", ge::ui_sprite_draw_part_rgb::address, {x, y, 14, 16, 255, 0, 0}, {3, 9},
       v5551(16, 32, red, x, y, 17, 40, 114, 66)},
      {"part 4", ge::ui_sprite_draw_part_rgb::address, {x, y, 14, 16, 255, 0, 0}, {4, 9}, {}},
      {"flip 0", ge::ui_sprite_draw_rgb_flip::address, {x, y, 255, 0, 0, 9, 0}, {},
       v5551(16, 32, red, x, y, 23, 40, 107, 58)},
      {"flip 1", ge::ui_sprite_draw_rgb_flip::address, {x, y, 255, 0, 0, 9, 1}, {},
       v5551(23, 32, red, x, y, 16, 40, 107, 58)},
      {"flip 2", ge::ui_sprite_draw_rgb_flip::address, {x, y, 255, 0, 0, 9, 2}, {},
       v5551(16, 40, red, x, y, 23, 32, 107, 58)},
      {"flip 3", ge::ui_sprite_draw_rgb_flip::address, {x, y, 255, 0, 0, 9, 3}, {},
       v5551(23, 40, red, x, y, 16, 32, 107, 58)},
      {"flip 4", ge::ui_sprite_draw_rgb_flip::address, {x, y, 255, 0, 0, 9, 4}, {},
       v5551(16, 32, red, x, y, 23, 40, 107, 58)},
      {"rgba", ge::ui_sprite_draw_rgba::address, {x, y, 0x10, 0x20, 0x30, 0x40, 9}, {},
       v8888(16, 32, rgba, x, y, 23, 40, 107, 58)},
      {"tinted 0", ge::ui_sprite_draw_tinted::address, {x, y, 14, 16, 0x10, 0x20, 0x30}, {0x40, 9, 0x100},
       v8888(16, 32, rgba, x, y, 23, 40, 114, 66)},
      {"tinted 1", ge::ui_sprite_draw_tinted::address, {x, y, 14, 16, 0x10, 0x20, 0x30}, {0x40, 9, 1},
       v8888(23, 32, rgba, x, y, 16, 40, 114, 66)},
      {"tinted 2", ge::ui_sprite_draw_tinted::address, {x, y, 14, 16, 0x10, 0x20, 0x30}, {0x40, 9, 2},
       v8888(16, 32, rgba, x, 66, 23, 40, 114, y)},
      {"tinted 3", ge::ui_sprite_draw_tinted::address, {x, y, 14, 16, 0x10, 0x20, 0x30}, {0x40, 9, 3},
       v8888(23, 32, rgba, x, 66, 16, 40, 114, y)},
      {"tinted 4", ge::ui_sprite_draw_tinted::address, {x, y, 14, 16, 0x10, 0x20, 0x30}, {0x40, 9, 4},
       v8888(16, 40, rgba, x, y, 23, 32, 114, 66)},
      {"tinted 5", ge::ui_sprite_draw_tinted::address, {x, y, 14, 16, 0x10, 0x20, 0x30}, {0x40, 9, 5},
       v8888(23, 40, rgba, x, y, 16, 32, 114, 66)},
      {"tinted 6", ge::ui_sprite_draw_tinted::address, {x, y, 14, 16, 0x10, 0x20, 0x30}, {0x40, 9, 6}, {}},
      {"localized", ge::ui_sprite_draw_rgba_localized::address, {x, y, 0x10, 0x20, 0x30, 0x40, 9}, {},
       v8888(16, 32, rgba, x, y, 23, 40, 107, 58)},
  };
  for (const Case& c : cases) {
    packets.clear();
    // Going back to the start of the area keeps the vertex address the same in each case, which
    // the check of words[5] relies on.
    psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, AREA);
    draw(c.routine, c.args, c.stack);
    if (c.vertices.empty()) {
      EXPECT_TRUE(packets.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(packets.size(), 1u) << c.name;
    const u32 nv = static_cast<u32>(c.vertices.size());
    EXPECT_EQ(vertices(0, nv), c.vertices) << c.name;
    // The vertex type has to agree with the words written: 0x16 at the end means 16-bit texture
    // coordinates with a 5551 colour, and 0x1E the same with an 8888 colour.
    EXPECT_EQ(packets[0].words[3], nv == 6 ? 0x12800116u : 0x1280011Eu) << c.name;
    EXPECT_EQ(packets[0].words[5], 0x01000000 | (AREA & 0xFFFFFF)) << c.name;
  }
  // The colour bytes of the _ref member come from memory.
  packets.clear();
  psp_store_u32(0x08A91000, 0x40302010);
  draw(ge::ui_sprite_draw_rgba_ref::address, {x, y, 0x08A91000, 9});
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(vertices(0, 8), v8888(16, 32, rgba, x, y, 23, 40, 107, 58));
}

TEST_F(UiSpritesTest, LocalizedSpriteGetsItsExtraPieceFirst) {
  row(47, 16, 32, 24, 8, 0x0003, 0);
  // The order matters: the loop ends with language 2 still stored, and the check of sprite 46
  // after it depends on that.
  for (const u32 language : {1u, 2u}) {
    packets.clear();
    psp_store_u32(WORK_AREA + WORK_AREA_LANGUAGE, language);
    draw(ge::ui_sprite_draw_rgba_localized::address, {100, 50, 255, 255, 255, 128, 47});
    ASSERT_EQ(packets.size(), language == 2 ? 3u : 2u);
    EXPECT_EQ(packets[0].count, 12u);  // the texture
    const u32 c = 0x80FFFFFF;
    if (language == 2) {
      // The extra piece is 12 by 8 texels from (0, 152), placed 104 to the right of the sprite:
      // 100 + 104 = 204. It shares the sprite's colour and its texture packet, so there is a
      // single binding for both pieces.
      EXPECT_EQ(vertices(1, 8), (Words{152u << 16, c, 204 | 50 << 16, 0, 12 | 160u << 16, c, 216 | 58 << 16, 0}));
    }
    EXPECT_EQ(vertices(packets.size() - 1, 8),
              (Words{16 | 32 << 16, c, 100 | 50 << 16, 0, 40 | 40 << 16, c, 124 | 58 << 16, 0}));
  }
  // Language 2 draws the extra piece for sprite 47 only.
  packets.clear();
  row(46, 16, 32, 24, 8, 0x0003, 0);
  draw(ge::ui_sprite_draw_rgba_localized::address, {100, 50, 255, 255, 255, 128, 46});
  EXPECT_EQ(packets.size(), 2u);
}

TEST_F(UiSpritesTest, AreaSpritesBindTheRectangleAndWriteDirectly) {
  // A 16-bit sheet 256 texels wide; the sprite at (40, 20), 24 x 10.
  slot = {0x09100000, 1, 256, 256, 0x09200000, 3};
  row(3, 40, 20, 24, 10, 0x0002, 0);
  for (u32 i = 0; i < 6; ++i) psp_store_u32(0x08930B7C + 4 * i, i < 3 ? 0x08831adc : (i == 4 ? 0x08831aec : 0x08831ae4));
  draw(ge::ui_sprite_draw_area::address, {100, 50, 30, 12, 3});
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[0].at, AREA);
  // The image address is moved to the sprite's place in the sheet. Blocks are 128 bytes, 8 rows
  // high and 8 texels wide at 16 bits, so u 40 is 5 blocks (640 bytes) and v 20 is 2 block rows of
  // 4096 bytes: 8192 + 640 = 8832. The buffer width stays that of the sheet, but the exponents
  // come from the sprite, 4 for 10 and 5 for 24.
  EXPECT_EQ(packets[0].words, (Words{0xC2000001, 0xC3000001, 0xA0100000 + 8832, 0xA8090100, 0xB8000405, 0xC500FF03,
                                     0xB0200000, 0xB1090000, 0xC4000020, 0xCB000000, 0x10000000, 0x08000000}));
  EXPECT_EQ(sizes_asked, (Words{10, 24}));
  const u32 p = AREA + 48;
  // Texture coordinates start at 0 because the binding already points at the sprite. They run to
  // the requested 30 by 12, not the row's 24 by 10, so texels are drawn one to a pixel without
  // stretching.
  EXPECT_EQ(list_words(p, 6), (Words{0, 0xFFFF | 100 << 16, 50, 30 | 12 << 16, 0xFFFF | 130 << 16, 62}));
  EXPECT_EQ(packets[1].at, p + 24);
  EXPECT_EQ(packets[1].words, (Words{0x10080000, 0x01000000 | (p & 0xFFFFFF), 0x1E000001, 0x50000001, 0x12800116,
                                     0x04060002, 0x10000000, 0x08000000}));
  EXPECT_EQ(write_pointer(), p + 56);

  // The 8888 area: an empty packet after the binding, and the 8888 vertices.
  packets.clear();
  psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, AREA);
  draw(ge::ui_sprite_draw_area_rgba::address, {100, 50, 30, 12, 0x10, 0x20, 0x30}, {0x40, 3});
  ASSERT_EQ(packets.size(), 3u);
  EXPECT_EQ(packets[1].at, AREA + 48);
  EXPECT_EQ(packets[1].words, (Words{0x10000000, 0x08000000}));
  // The binding takes 48 bytes and the empty packet 8, so the vertices start at 56. Eight vertex
  // words and eight command words then add 64.
  const u32 q = AREA + 56;
  EXPECT_EQ(list_words(q, 8), (Words{0, 0x40302010, 100 | 50 << 16, 0, 30 | 12 << 16, 0x40302010, 130 | 62 << 16, 0}));
  EXPECT_EQ(packets[2].at, q + 32);
  EXPECT_EQ(packets[2].words[4], 0x1280011Eu);
  EXPECT_EQ(write_pointer(), q + 64);
}

TEST_F(UiSpritesTest, SpriteRectangleBaseByFormat) {
  struct Case {
    const char* name;
    bool packed;
    // The expected byte distance from the start of the sheet, as a u32 that may wrap for a sprite
    // above it.
    u32 format, u, v, base_offset;
  };
  // q by format: 8 for 0-2, 16 for 5, 32 for 4 (the tables), 4 for 6 and above.
  for (u32 i = 0; i < 6; ++i) {
    const u32 slot_target = i == 4 ? 0x08831aec : (i == 5 ? 0x08831ae4 : 0x08831adc);
    const u32 pack_target = i == 4 ? 0x0883192c : (i == 5 ? 0x08831924 : 0x0883191c);
    // Slot and pack images go through separate tables, filled here for formats 0 to 5. The cases
    // with formats 6 and 7 have no entry in them.
    psp_store_u32(0x08930B7C + 4 * i, slot_target);
    psp_store_u32(0x08930B94 + 4 * i, pack_target);
  }
  // Each offset is whole block rows plus whole blocks of 128 bytes. For 4-bit, v 8 is 8 rows of
  // 128 bytes, or 4 * 256, and u 64 is 2 blocks of 32 texels. The v of -9 rounds toward zero to
  // -8, so it gives -8 rows of 512 bytes, which is -16 * 256; rounding down would give twice that.
  const std::vector<Case> cases = {
      {"slot 16-bit", false, 1, 40, 20, 16 * 2 * 256 + 128 * 5},
      {"slot v -9", false, 0, 8, static_cast<u32>(-9), static_cast<u32>(-16 * 256) + 128},
      {"slot 4-bit", false, 4, 64, 8, 4 * 256 + 128 * 2},
      {"slot 8-bit", false, 5, 32, 16, 8 * 2 * 256 + 128 * 2},
      {"slot 32-bit", false, 6, 8, 8, 32 * 256 + 128 * 2},
      {"pack 16-bit", true, 2, 40, 20, 16 * 2 * 256 + 128 * 5},
      {"pack 4-bit", true, 4, 64, 8, 4 * 256 + 128 * 2},
      {"pack 8-bit", true, 5, 32, 16, 8 * 2 * 256 + 128 * 2},
      {"pack 32-bit", true, 7, 8, 8, 32 * 256 + 128 * 2},
  };
  for (const Case& c : cases) {
    packets.clear();
    psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, AREA);
    const Image img{0x09100000, c.format, 256, 256, 0x09200000, 3};
    slot = img;
    pack = img;
    // Both ids have 1 in the low bits, so bit 15 alone decides the source. The 5 in the last
    // column is the registry key expected after the loop.
    row(3, c.u, c.v, 24, 10, c.packed ? 0x8001 : 0x0001, 5);
    reg(R_A0) = CONTEXT;
    // This routine takes the address of a table record, not its number: 36 is 3 * 12, the row just
    // written.
    reg(R_A1) = UI_SPRITE_TABLE + 36;
    for (u32 k = 0; k < 48; k += 4) psp_store_u32(AREA + k, 0);  // not the last case's words
    call(ge::ui_sprite_texture_bind::address);
    ASSERT_EQ(packets.size(), 1u) << c.name;
    EXPECT_EQ(packets[0].words[0], 0xC2000001u) << c.name;
    const u32 a = 0x09100000 + c.base_offset;
    EXPECT_EQ(packets[0].words[1], 0xC3000000 | c.format) << c.name;
    EXPECT_EQ(packets[0].words[2], 0xA0000000 | (a & 0xFFFFFF)) << c.name;
    // The shift brings the top address byte down to bits 16 to 23, beside the buffer width of 256.
    // For v -9 the address is 0x090FF080, so the borrow must have reached the upper bits of the
    // low part.
    EXPECT_EQ(packets[0].words[3], 0xA8000000 | ((a >> 8) & 0xFF0000) | 256) << c.name;
    EXPECT_EQ(packets[0].words[8], c.format == 4 ? 0xC4000002u : 0xC4000020u) << c.name;
    EXPECT_EQ(packets[0].chain, 7u);
    EXPECT_EQ(write_pointer(), AREA + 48) << c.name;
  }
  EXPECT_EQ(registry_asked, (Words{5, 5, 5, 5}));
  EXPECT_EQ(pack_asked, (Words{1, 1, 1, 1}));
}

TEST_F(UiSpritesTest, RectanglesAndTheFilter) {
  draw(ge::ui_fill_rect::address, {10, 20, 30, 40, 0, 0, 0});
  // A rectangle of zero size is still emitted, with both corners at the same point.
  draw(ge::ui_fill_rect::address, {10, 20, 0, 0, 255, 255, 255});
  // An x of 0xFFFF acts as -1: the far corner is 0xFFFF + 30 wrapped to 16 bits, which is 29.
  draw(ge::ui_fill_rect_8888::address, {0xFFFF, 20, 30, 40, 0x10, 0x20, 0x30}, {0x140});
  ASSERT_EQ(packets.size(), 3u);
  EXPECT_EQ(vertices(0, 4), (Words{0x8000 | 10 << 16, 20, 0x8000 | 40 << 16, 60}));
  // Rectangles switch texturing off with the 0x1E word, and their vertex type has no texture
  // coordinates. That leaves two words per corner in 5551 and three in 8888, hence packets of 12,
  // 12 and 14 words in all.
  EXPECT_EQ(packets[0].words, (Words{0x1E000000, 0x50000001, 0x12800114, 0x10080000, 0x01000000 | (AREA & 0xFFFFFF),
                                     0x04060002, 0x10000000, 0x08000000}));
  EXPECT_EQ(vertices(1, 4), (Words{0xFFFF | 10 << 16, 20, 0xFFFF | 10 << 16, 20}));
  EXPECT_EQ(vertices(2, 6), (Words{0x40302010, 0xFFFF | 20 << 16, 0, 0x40302010, 29 | 60 << 16, 0}));
  EXPECT_EQ(packets[2].words[2], 0x1280011Cu);
  EXPECT_EQ(write_pointer(), AREA + 4 * (12 + 12 + 14));

  packets.clear();
  // Any nonzero flag should select the same filter word, so 2 is tried as well as 1.
  for (const u32 flag : {0u, 1u, 2u}) {
    reg(R_A0) = CONTEXT;
    reg(R_A1) = flag;
    call(ge::ge_texfilter_emit::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  }
  ASSERT_EQ(packets.size(), 3u);
  EXPECT_EQ(packets[0].words, (Words{0xC6000000, 0x10000000, 0x08000000}));
  EXPECT_EQ(packets[1].words[0], 0xC6000101u);
  EXPECT_EQ(packets[2].words[0], 0xC6000101u);
  EXPECT_EQ(packets[2].chain, 7u);
  // A draw layer of 20 drops the direct writes too.
  psp_store_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER, 20);
  const u32 before = write_pointer();
  reg(R_A0) = CONTEXT;
  reg(R_A1) = 1;
  call(ge::ge_texfilter_emit::address);
  // The area sprite would bind its texture first, as the slot is in use here. The unchanged packet
  // count and write pointer show that the layer test stops the binding as well as the sprite.
  draw(ge::ui_sprite_draw_area::address, {100, 50, 30, 12, 3});
  EXPECT_EQ(packets.size(), 3u);
  EXPECT_EQ(write_pointer(), before);
}

}  // namespace
