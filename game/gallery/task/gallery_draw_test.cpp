// The gallery's thumbnail with its unseen badge (the four GE blocks, the cell arithmetic, the
// front-end atlas, the badge's two sizes, a full list and a draw layer of 20 or more) and the
// variant window.
#include "game/gallery/task/gallery_test_fixture.h"

namespace {

using namespace gallery_test;

constexpr u32 PACK18 = 0x09600000, PACK6 = 0x09610000, PIXELS = 0x09123400, PALETTE = 0x09ABCD00;
constexpr u32 LIST0 = GFX + GRAPHICS_SYSTEM_LIST_AREAS;

// One recorded append: the block's address, its length in words and the chain it was put on, which
// the tests compare with the menu's draw layer.
struct Link {
  u32 block, words, chain;
};

// Runs the real thumbnail and window drawing against faked pack lookups. What the code builds is
// read back from emulated memory, while `links` and `lookups` keep the order of its appends and
// image searches.
class GalleryDrawTest : public GalleryTest {
 protected:
  // In order of appending: thumbnail texture, thumbnail sprite, then badge texture and badge
  // sprite when there is a badge.
  std::vector<Link> links;
  std::vector<std::pair<u32, u32>> lookups;  // (pack, image)
  void SetUp() override {
    GalleryTest::SetUp();
    // Ids other than 18 and 6 give 0, so a search in a wrong pack shows in `lookups` as pack 0.
    fake_fn(eb::res_registry_find::address, [this] { reg(R_V0) = reg(R_A1) == 18 ? PACK18 : reg(R_A1) == 6 ? PACK6 : 0; });
    fake_fn(eb::tagged_pack_entry_lookup::address, [this] {
      lookups.push_back({reg(R_A1), reg(R_A2)});
      const u32 info = reg(R_T1);
      // Adding the image number to the pixel address makes the texture words themselves show which
      // image was used.
      psp_store_u32(info + 0, PIXELS + reg(R_A2));
      psp_store_u32(info + 4, 4);
      psp_store_u16(info + 8, 256);
      psp_store_u16(info + 10, 200);
      psp_store_u32(info + 12, PALETTE);
      psp_store_u32(info + 16, 2);
      reg(R_V0) = 1;
    });
    // The height of 200 gets 7 here, though the next power of two is 256 and its exponent 8. The
    // different answer keeps the two size fields apart: 0xB8000708 has the height's 7 above the
    // width's 8.
    fake_fn(eb::pow2_exponent_ceil::address, [this] { reg(R_V0) = reg(R_A1) == 256 ? 8 : 7; });
    fake_fn(eb::gfx_chain_append::address, [this] { links.push_back({reg(R_A1), reg(R_A2), reg(R_A3)}); });
    // Both answers are set by each test through `results`, so the badge rule is tested without
    // real unlock or seen bits.
    fake_fn(gl::gallery_entry_unlocked::address, [this] { reg(R_V0) = results["unlocked"]; });
    fake_fn(gl::gallery_entry_unseen::address, [this] { reg(R_V0) = results["unseen"]; });
    psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, LIST0);
    // Layer 9 must come back as the chain number of every appended block.
    psp_store_u8(MENU + MENU_CONTEXT_DRAW_LAYER, 9);
    set_list(5, 0, 2);
  }
  // Position and size are the ones the list step passes, so only the atlas and the cell vary
  // between tests.
  void thumb(u32 atlas, u32 cell) {
    reg(R_A0) = TASK;
    reg(R_A1) = 272;
    reg(R_A2) = 60;
    reg(R_A3) = 128;
    reg(R_T0) = 96;
    reg(R_T1) = atlas;
    reg(R_T2) = cell;
    call(gl::gallery_thumb_draw::address);
  }
  std::vector<u32> words(u32 at, u32 n) {
    std::vector<u32> w;
    for (u32 i = 0; i < n; ++i) w.push_back(psp_load_u32(at + 4 * i));
    return w;
  }
};

TEST_F(GalleryDrawTest, ThumbnailOfAViewedEntry) {
  results["unlocked"] = 1;
  thumb(2, 4);
  // Atlas 2 is image 2 of pack 18. A single lookup also proves that no badge image was fetched for
  // a viewed entry.
  EXPECT_EQ(lookups, (std::vector<std::pair<u32, u32>>{{PACK18, 2}}));
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].block, LIST0);
  EXPECT_EQ(links[0].words, 12u);
  EXPECT_EQ(links[0].chain, 9u);
  // Addresses are split over two words: the low 24 bits go in 0xA0 and 0xB0, the top byte in 0xA8
  // and 0xB1, where 0xA8 also carries the buffer width of 256. The block ends in a base and a jump
  // word of 0, which the faked append leaves as they were built.
  EXPECT_EQ(words(LIST0, 12),
            (std::vector<u32>{0xC2000001, 0xC3000004, 0xA0000000 | ((PIXELS + 2) & 0xFFFFFF), 0xA8090000 | 256,
                              0xB8000708, 0xC500FF02, 0xB0000000 | (PALETTE & 0xFFFFFF), 0xB1090000, 0xC4000020,
                              0xCB000000, 0x10000000, 0x08000000}));
  // The texture block takes 12 words, or 48 bytes. Two 16-byte vertices follow it, and the
  // sprite's commands start 32 bytes later.
  const u32 sprite = LIST0 + 48;
  // The appended block starts past the vertices: they are data reached through the vertex address
  // word and must not be run as commands.
  EXPECT_EQ(links[1].block, sprite + 32);
  EXPECT_EQ(links[1].words, 9u);
  // Cell 4: u 85, v 65, to (167, 127); the screen rectangle (272, 60)-(400, 156).
  EXPECT_EQ(words(sprite, 8), (std::vector<u32>{85 | (65u << 16), 0xFFFFFFFF, 272 | (60u << 16), 0, 167 | (127u << 16),
                                                0xFFFFFFFF, 400 | (156u << 16), 0}));
  // The vertex address is split too: bits 24 to 27 go into the base word at bits 16 to 19, the low
  // 24 bits into the 0x01 word. 0x04060002 then draws one sprite from two vertices.
  EXPECT_EQ(words(sprite + 32, 9), (std::vector<u32>{0x1E000001, 0xC9000100, 0x50000001, 0x1280011E,
                                                     0x10000000 | ((sprite >> 8) & 0xFF0000), 0x01000000 | (sprite & 0xFFFFFF),
                                                     0x04060002, 0x10000000, 0x08000000}));
  // The free pointer moves by the vertices as well as the commands: 32 + 9 * 4 = 68 bytes.
  EXPECT_EQ(psp_load_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE), sprite + 68);
}

TEST_F(GalleryDrawTest, FrontEndAtlasUsesImageThree) {
  thumb(5, 0);
  EXPECT_EQ(lookups, (std::vector<std::pair<u32, u32>>{{PACK6, 3}}));
  // The first vertex word packs u in the low half and v in the high half. Cell 0 starts at (1, 1),
  // not at the image's corner.
  EXPECT_EQ(psp_load_u32(LIST0 + 48), 1 | (1u << 16));
}

// The badge is large for frames 0 to 11 and small for 12 to 47, then large again at 48. Both sizes
// use the same 64 by 16 texture area at (0, 144), so the 44 by 11 badge is a scaled copy.
TEST_F(GalleryDrawTest, BadgeOfAnUnseenEntryPulses) {
  results["unlocked"] = 1;
  results["unseen"] = 1;
  struct Case {
    u32 frame;
    u32 x, y, w, h;
  };
  // The frames sit on both sides of each change of size.
  for (const Case c : {Case{0, 342, 62, 64, 16}, Case{11, 342, 62, 64, 16}, Case{12, 351, 64, 44, 11},
                       Case{47, 351, 64, 44, 11}, Case{48, 342, 62, 64, 16}}) {
    SCOPED_TRACE(c.frame);
    links.clear();
    lookups.clear();
    // Rewinding the free pointer gives each case the same room in the list area.
    psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, LIST0);
    psp_store_u32(WORK + WORK_AREA_FRAME_COUNTER, c.frame);
    thumb(1, 0);
    ASSERT_EQ(links.size(), 4u);
    EXPECT_EQ(lookups.back(), (std::pair<u32, u32>{PACK6, 3}));
    // The link points at the commands, and the badge's two vertices lie in the 32 bytes before
    // them.
    const u32 badge = links[3].block - 32;
    EXPECT_EQ(words(badge, 8), (std::vector<u32>{144u << 16, 0xFFFFFFFF, c.x | (c.y << 16), 0, 64 | (160u << 16),
                                                 0xFFFFFFFF, (c.x + c.w) | ((c.y + c.h) << 16), 0}));
  }
}

TEST_F(GalleryDrawTest, NoBadgeForALockedOrSeenEntry) {
  // Locked but unseen, then unlocked but seen: either condition alone must leave just the
  // thumbnail's two blocks.
  for (const auto& c : {std::pair<u32, u32>{0, 1}, std::pair<u32, u32>{1, 0}}) {
    links.clear();
    results["unlocked"] = c.first;
    results["unseen"] = c.second;
    thumb(1, 0);
    EXPECT_EQ(links.size(), 2u);
  }
}

TEST_F(GalleryDrawTest, BlocksThatDoNotFitAreDropped) {
  results["unlocked"] = results["unseen"] = 1;
  // A block fits while the free words exceed its own: 12, 17, 12 and 17 words in turn.
  for (const auto& c : {std::pair<u32, size_t>{12, 0}, std::pair<u32, size_t>{13, 1}, std::pair<u32, size_t>{30, 2},
                        std::pair<u32, size_t>{42, 3}, std::pair<u32, size_t>{59, 4}}) {
    SCOPED_TRACE(c.first);
    links.clear();
    // With index 1 the limit has to be worked out from the second list area, so a limit tied to
    // the first would fail here.
    psp_store_u32(GFX + GRAPHICS_SYSTEM_BUFFER_INDEX, 1);
    // Leaves exactly c.first free words of the area's 0x10000. With 30, the first block leaves 18,
    // the second needs 17 and fits, and the last word is too little for the third.
    psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, LIST0 + GRAPHICS_SYSTEM_LIST_AREA_SIZE + 4 * (0x10000 - c.first));
    thumb(1, 0);
    EXPECT_EQ(links.size(), c.second);
  }
}

TEST_F(GalleryDrawTest, DrawLayerTwentyOrMoreAppendsNothing) {
  results["unlocked"] = results["unseen"] = 1;
  for (u32 layer : {20u, 255u}) {
    psp_store_u8(MENU + MENU_CONTEXT_DRAW_LAYER, layer);
    thumb(1, 0);
    EXPECT_TRUE(links.empty());
    // A refused layer must not use up list space either.
    EXPECT_EQ(psp_load_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE), LIST0);
  }
  // Layer 19 is the highest that still draws.
  psp_store_u8(MENU + MENU_CONTEXT_DRAW_LAYER, 19);
  thumb(1, 0);
  EXPECT_EQ(links.size(), 4u);
}

TEST_F(GalleryDrawTest, VariantWindow) {
  note(eb::text_set_layer::address, "layer", 2);
  note(eb::ui_emit_2d_state::address, "2d", 1);
  note(eb::text_set_attr_pair::address, "attr", 3);
  note(eb::text_set_attr_302::address, "attr302", 2);
  note(eb::ui_text_box_draw_set158::address, "box158", 6);
  note(eb::ui_glow_bar_pulse_draw::address, "bar", 8);
  // The returned address contains the text id, so each printf line in the log shows which text it
  // was given.
  note(eb::game_data_table0_record::address, "text", 2, [this] { reg(R_V0) = 0x09500000 + reg(R_A1); });
  note(eb::text_printf::address, "printf", 4);
  psp_store_u16(GALLERY_VARIANT_TEXT_IDS, 80);
  psp_store_u16(GALLERY_VARIANT_TEXT_IDS + 2, 81);
  for (s32 v : {0, 1}) {
    SCOPED_TRACE(v);
    seen.clear();
    // The variant byte moves nothing but the bar: x is 168 for variant 0 and 168 + 56 = 224 for
    // variant 1, half of the 112-wide window. Both labels keep their places.
    set_byte(GALLERY_TASK_VARIANT, v);
    reg(R_A0) = TASK;
    reg(R_A1) = 168;
    reg(R_A2) = 122;
    reg(R_A3) = 112;
    reg(R_T0) = 32;
    call(gl::gallery_variant_popup_draw::address);
    // The window goes one layer above the list's 9 and leaves the menu on that layer.
    EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 10u);
    EXPECT_EQ(seen, (Log{"layer " + signed_text(TEXTS) + " 1", "2d " + signed_text(MENU),
                         "attr " + signed_text(TEXTS) + " 14 14", "attr302 " + signed_text(TEXTS) + " 0",
                         "box158 " + signed_text(MENU) + " 168 122 112 32 255",
                         "bar " + signed_text(MENU) + (v == 0 ? " 168" : " 224") + " 130 56 16 0 128 0",
                         "text " + signed_text(GAME) + " 80",
                         "printf " + signed_text(TEXTS) + " 182 131 " + signed_text(0x09500000 + 80),
                         "text " + signed_text(GAME) + " 81",
                         "printf " + signed_text(TEXTS) + " 231 131 " + signed_text(0x09500000 + 81)}));
  }
}

}  // namespace
