// The install meter's rectangle and icon sprites: their GE packets in the list buffer, the room
// checks and the chains, over faked chain linking, pack lookup and texture sizes.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/graphics_base/graphics_system.h"
#include "game/demo_sub/front_end/call_log.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/install/install_task_work.h"
#include "kit_gen/eboot.h"
#include "kit_gen/install.h"

namespace {

namespace in = game::install;
namespace eb = game::eboot;

// GFX holds the list buffer that the packets are written to and read back from.
constexpr u32 TASK = 0x08A00000, GFX = 0x09000000, MENU = 0x08C50000;
// Both addresses have bits above the low 24, so the split is visible: 0x04100000 must appear as
// 0x100000 in one command word and as 0x04 in bits 16 to 23 of another.
constexpr u32 TEXELS = 0x04100000, PALETTE = 0x08B20140;

// The packets are built and copied by the real code; only chain linking, the pack lookup and the
// size exponent are faked. Each test sets the free space with room(), draws, then reads the words
// back from the list buffer and compares the logged chain calls.
class InstallSpritesTest : public CallLogTest {
 protected:
  // The result of the faked pack lookup; 0 stands for a missing icon sheet and leaves the texture
  // record unwritten.
  u32 lookup = 1;
  void SetUp() override {
    CallLogTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(in::kit_register_module);
    psp_store_u32(GRAPHICS_SYSTEM_PTR, GFX);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    fn("chain", eb::gfx_chain_append::address, 4);
    fake_fn(eb::tagged_pack_entry_lookup::address, [this] {
      events.push_back({"lookup", {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}});
      EXPECT_EQ(reg(R_T1), reg(R_SP) + 184);  // the icon's 208-byte frame keeps the texture at +184
      if (lookup == 0) {
        reg(R_V0) = 0;
        return;
      }
      const u32 t = reg(R_T1);
      psp_store_u32(t, TEXELS);
      psp_store_u32(t + 4, 5);
      // Width and height differ on purpose: exponents 8 and 7 give 0x0708 in the texture size
      // word, and swapping them would give 0x0807.
      psp_store_u16(t + 8, 256);
      psp_store_u16(t + 10, 128);
      psp_store_u32(t + 12, PALETTE);
      psp_store_u32(t + 16, 0xC503);
      reg(R_V0) = 1;
    });
    fake_fn(eb::pow2_exponent_ceil::address, [this] {
      EXPECT_EQ(reg(R_A0), GFX);
      // Smallest n with 2^n at least a1, capped at 11: 128 gives 7 and 256 gives 8.
      u32 n = 0;
      while (n < 11 && (1u << n) < reg(R_A1)) ++n;
      reg(R_V0) = n;
    });
  }
  // Leaves exactly `left` free words at the end of list area 0 and returns the address where the
  // next packet will start.
  u32 room(u32 left) {
    psp_store_u32(GFX + GRAPHICS_SYSTEM_BUFFER_INDEX, 0);
    const u32 free = GFX + GRAPHICS_SYSTEM_LIST_AREAS + 4 * (GRAPHICS_SYSTEM_LIST_AREA_WORDS - left);
    psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, free);
    return free;
  }
  std::vector<u32> words(u32 at, u32 n) {
    std::vector<u32> out;
    for (u32 i = 0; i < n; ++i) out.push_back(psp_load_u32(at + 4 * i));
    return out;
  }
  void rect(u32 x, u32 y, u32 w, u32 h, u32 r, u32 g, u32 b) {
    events.clear();
    reg(R_A0) = TASK;
    reg(R_A1) = x, reg(R_A2) = y, reg(R_A3) = w, reg(R_T0) = h, reg(R_T1) = r, reg(R_T2) = g, reg(R_T3) = b;
    call(in::install_rect_draw::address);
  }
  void icon(u32 x, u32 y, u32 n) {
    events.clear();
    reg(R_A0) = TASK;
    reg(R_A1) = x, reg(R_A2) = y, reg(R_A3) = n;
    call(in::install_icon_draw::address);
  }
};

TEST_F(InstallSpritesTest, RectangleSendsDepthBlendAndSpritePacketsToChainSixteen) {
  const u32 p = room(1000);
  u32 sp_seen = 0;
  answers["chain"] = [&] {
    sp_seen = reg(R_SP);
    return 0u;
  };
  rect(40, 140, 400, 8, 28, 0, 0);
  EXPECT_EQ(sp_seen, STACK_TOP - 160);  // the rectangle's 160-byte frame
  answers.erase("chain");
  EXPECT_EQ(words(p, 4), (std::vector<u32>{0x23000000, 0xDE000000, 0x10000000, 0x08000000}));
  EXPECT_EQ(words(p + 16, 4), (std::vector<u32>{0x21000000, 0xDF000000, 0x10000000, 0x08000000}));
  // Bit 15 is set whatever the colour; red fills the low five bits, with green and blue above it.
  // The two four-word packets before this one take 32 bytes.
  const u32 q = p + 32, colour = 0x8000 | 28;
  // Each vertex is x over colour, then y, so the far corner is 440 = 40 + 400 and 148 = 140 + 8.
  // The two words built as zero now hold the address of the copied vertices.
  EXPECT_EQ(words(q, 12), (std::vector<u32>{(40u << 16) | colour, 140, (440u << 16) | colour, 148, 0x1E000000,
                                            0x50000001, 0x12800114, gfx_link_base(q), 0x01000000 | (q & 0xFFFFFF),
                                            0x04060002, 0x10000000, 0x08000000}));
  // A chain entry starts at the commands, past the vertex data: the last packet has 12 words, 4 of
  // them data, so 8 are linked from q + 16.
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"chain", {GFX, p, 4, 16}},
                                             {"chain", {GFX, p + 16, 4, 16}},
                                             {"chain", {GFX, q + 16, 8, 16}}}));
  EXPECT_EQ(psp_load_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE), p + 4 * 20);
  rect(0, 0x1100, 0, 8, 31, 31, 31);  // width 0: both vertices at one x; all three still sent
  // 80 bytes skip the first rectangle's 20 words, 32 the new depth and blend packets, and 12 lead
  // to the second vertex's y, 0x1100 + 8.
  EXPECT_EQ(psp_load_u32(p + 80 + 32 + 12), 0x1108u);
  EXPECT_EQ(named("chain").size(), 3u);
  EXPECT_EQ(psp_load_u32(p + 80 + 32) & 0xFFFF, 0xFFFFu);  // 0x8000 | 31 << 10 | 31 << 5 | 31
}

TEST_F(InstallSpritesTest, RectanglePacketsThatDoNotFitAreDropped) {
  struct Case {
    u32 left, sent;
  };
  // A packet must leave at least one word free. With 20 words, the two small packets leave 12 and
  // the 12-word rectangle is dropped; with 21 it goes through.
  const Case cases[] = {{12, 2}, {8, 1}, {4, 0}, {21, 3}, {20, 2}};
  for (const Case& c : cases) {
    const u32 p = room(c.left);
    rect(1, 2, 3, 4, 5, 6, 7);
    EXPECT_EQ(named("chain").size(), c.sent) << c.left;
    // A dropped packet takes no space, so the free pointer advances by 4 words for each small
    // packet sent, or by 20 when the rectangle is sent too.
    EXPECT_EQ(psp_load_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE), p + 4 * (c.sent == 3 ? 20 : 4 * c.sent)) << c.left;
  }
}

TEST_F(InstallSpritesTest, IconSendsTheTextureAndTheCellSprite) {
  psp_store_u8(MENU + MENU_CONTEXT_DRAW_LAYER, 11);
  const u32 p = room(1000);
  icon(8, 156, 7);  // cell 7: column 3, row 1
  EXPECT_EQ(named("lookup")[0].args, (std::vector<u32>{GFX, TASK + INSTALL_TASK_WORK_ICON_PACK, 0, 0, 0}));
  EXPECT_EQ(words(p, 12), (std::vector<u32>{0xC2000001, 0xC3000005, 0xA0100000, 0xA8040000 | 256, 0xB8000708,
                                            0xC500FF00 | 0xC503, 0xB0B20140, 0xB1080000, 0xC4000020, 0xCB000000,
                                            0x10000000, 0x08000000}));
  const u32 q = p + 48;
  // Cell 7 starts at u = 3 x 58 = 174 and v = 62 in the sheet. Adding 58 and 62 gives the far
  // corners: 232 and 124 in the sheet, 66 and 218 on screen.
  EXPECT_EQ(words(q, 17), (std::vector<u32>{(62u << 16) | 174, 0xFFFFFFFF, (156u << 16) | 8, 0,
                                            (124u << 16) | 232, 0xFFFFFFFF, (218u << 16) | 66, 0, 0x1E000001,
                                            0xC9000100, 0x50000001, 0x1280011E, gfx_link_base(q),
                                            0x01000000 | (q & 0xFFFFFF), 0x04060002, 0x10000000, 0x08000000}));
  EXPECT_EQ(named("chain"), (std::vector<LoggedCall>{{"chain", {GFX, p, 12, 11}}, {"chain", {GFX, q + 32, 9, 11}}}));
  icon(0, 0, 4);  // cell 4: column 0 of row 1
  // The second icon begins after the first one's 17-word sprite packet, 68 bytes; 48 more skip its
  // own texture packet.
  EXPECT_EQ(psp_load_u32(q + 68 + 48), (62u << 16) | 0);
}

TEST_F(InstallSpritesTest, IconNeedsAChainBelowTwentyAndTheSheet) {
  const u32 p = room(1000);
  psp_store_u8(MENU + MENU_CONTEXT_DRAW_LAYER, 20);
  icon(8, 156, 0);
  EXPECT_TRUE(named("chain").empty());
  EXPECT_EQ(psp_load_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE), p);
  // 19 is the highest chain accepted, so the empty log below can only come from the failed lookup.
  psp_store_u8(MENU + MENU_CONTEXT_DRAW_LAYER, 19);
  lookup = 0;
  icon(8, 156, 0);
  EXPECT_TRUE(named("chain").empty());
  lookup = 1;
  // The texture takes 12 words, and the 8 left cannot hold the 17-word sprite. Each packet is
  // checked separately, so the texture is still linked.
  room(20);  // room for the texture packet only
  icon(8, 156, 0);
  EXPECT_EQ(named("chain").size(), 1u);
}

}  // namespace
