// The full-screen backdrop: the four blocks in chain 2, their words, and the display list's room.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/graphics_base/graphics_system.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/pack_image_info.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

// REGISTRY and PACK are only handles here: the routine passes them on to faked functions and never
// reads through them. GFX is really read and written, since the display list areas lie inside it.
constexpr u32 REGISTRY = 0x08C00000, PACK = 0x08C10000, GFX = 0x08D00000;
constexpr u32 AREA1 = GFX + GRAPHICS_SYSTEM_LIST_AREAS + GRAPHICS_SYSTEM_LIST_AREA_SIZE;  // buffer 1 is current

// One recorded chain append: where the commands start (a1), how many there are (a2) and their
// words as they stood in guest memory at the call.
struct Link { u32 commands, count; std::vector<u32> words; };

// Runs the real drawing routine against fakes of the four functions it calls. The fakes check the
// register arguments and record what they were given, so a test sets the inputs, calls draw and
// then compares the records with guest memory.
class ArcadeBackdropTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(GRAPHICS_SYSTEM_PTR, GFX);
    psp_store_u32(GFX + GRAPHICS_SYSTEM_BUFFER_INDEX, 1);
    // Starting 100 words into the area, not at its beginning, makes the routine's used count 400 /
    // 4 = 100 and shows that blocks go to the write pointer.
    psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, AREA1 + 4 * 100);
    fake_fn(eb::res_registry_find::address, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      EXPECT_EQ(reg(R_A1), 15u);
      reg(R_V0) = PACK;
    });
    fake_fn(eb::tagged_pack_entry_lookup::address, [this] {
      EXPECT_EQ(reg(R_A1), PACK);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 0u);
      picture = reg(R_A2);
      // Returning before any store leaves the descriptor as the routine prepared it, which is how
      // a missing picture is simulated.
      if (!found) return;
      const u32 d = reg(R_T1);
      // The top byte is set on purpose: 0x123456 belongs in the address command, while 0x09 moves
      // down eight bits into the width command as 0x090000.
      psp_store_u32(d + PACK_IMAGE_INFO_PIXELS, 0x09123456);
      psp_store_u32(d + PACK_IMAGE_INFO_FORMAT, 5);
      psp_store_u16(d + PACK_IMAGE_INFO_WIDTH, width);
      psp_store_u16(d + PACK_IMAGE_INFO_HEIGHT, height);
      psp_store_u32(d + PACK_IMAGE_INFO_PALETTE, 0x0A654321);
      psp_store_u32(d + PACK_IMAGE_INFO_PALETTE_FORMAT, 3);
      reg(R_V0) = 1;
    });
    // Answers the smallest n with 2^n at least a1, capped at 11: 272 and 480 give 9, 17 gives 5,
    // and 0 gives 0.
    fake_fn(eb::pow2_exponent_ceil::address, [this] {
      sizes.push_back(reg(R_A1));
      u32 n = 0;
      while (n < 11 && (1u << n) < reg(R_A1)) ++n;
      reg(R_V0) = n;
    });
    fake_fn(eb::gfx_chain_append::address, [this] {
      EXPECT_EQ(reg(R_A0), GFX);
      EXPECT_EQ(reg(R_A3), 2u);
      Link l{reg(R_A1), reg(R_A2), {}};
      for (u32 i = 0; i < reg(R_A2); ++i) l.words.push_back(psp_load_u32(reg(R_A1) + 4 * i));
      links.push_back(l);
    });
  }
  void draw(u32 p) {
    // The routine loads a0 itself before its first call, so a junk value on entry must make no
    // difference.
    reg(R_A0) = 0xDEAD;
    reg(R_A1) = p;
    call(at::arcade_backdrop_draw::address);
  }
  u32 width = 480, height = 272;
  bool found = true;
  // No low byte can equal 0xFFFF, so this value surviving would show that the lookup was not
  // reached.
  u32 picture = 0xFFFF;
  std::vector<u32> sizes;
  std::vector<Link> links;
};

TEST_F(ArcadeBackdropTest, FourBlocksGoToChainTwoInOrder) {
  draw(0x103);
  EXPECT_EQ(picture, 3u);  // the picture number is its low byte
  ASSERT_EQ(links.size(), 4u);
  const u32 at0 = AREA1 + 400;
  // The blend block comes first in the list although the depth block lies lower in the frame.
  EXPECT_EQ(links[0].commands, at0);
  EXPECT_EQ(links[0].words, (std::vector<u32>{0x21000001, 0xDF000032, 0x10000000, 0x08000000}));
  EXPECT_EQ(links[1].commands, at0 + 16);
  EXPECT_EQ(links[1].words, (std::vector<u32>{0x23000000, 0xDE000000, 0x10000000, 0x08000000}));
  EXPECT_EQ(links[2].commands, at0 + 32);
  const std::vector<u32> texture = {
      0xC2000001, 0xC3000005, 0xA0123456, 0xA8090000 | 480, 0xB8000909, 0xC500FF03,
      0xB0654321, 0xB10A0000, 0xC4000020, 0xCB000000, 0x10000000, 0x08000000};
  EXPECT_EQ(links[2].words, texture);
  EXPECT_EQ(sizes, (std::vector<u32>{272, 480}));  // the height's exponent first
  // The sprite: six data words where its vertex address points, then its nine commands.
  const u32 start = at0 + 80;
  // A link points past the block's data: six words are 24 bytes, so the commands begin at start +
  // 24.
  EXPECT_EQ(links[3].commands, start + 24);
  const std::vector<u32> data = {0, 0x0000FFFF, 0xFFF00000, (272u << 16) | 480, 0x01E0FFFF, 0xFFF00000 | 272};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u32(start + 4 * i), data[i]) << i;
  const std::vector<u32> sprite = {0x1E000001, 0xC9000100, 0x50000001, 0x12800116,
                                   0x10000000 | ((start >> 8) & 0xFF0000), 0x01000000 | (start & 0xFFFFFF),
                                   0x04060002, 0x10000000, 0x08000000};
  EXPECT_EQ(links[3].words, sprite);
  EXPECT_EQ(psp_load_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE), start + 4 * 15);  // 4 + 4 + 12 + 15 words
}

TEST_F(ArcadeBackdropTest, WideTexturesStopAtExponentEleven) {
  width = 3000;
  height = 17;
  draw(0);
  ASSERT_EQ(links.size(), 4u);
  // 17 needs 2^5 = 32. For 3000 the search stops at 11 although 2^11 is only 2048, while the width
  // command below still carries the full 3000.
  EXPECT_EQ(links[2].words[4], 0xB8000000u | (5u << 8) | 11u);
  EXPECT_EQ(links[2].words[3], 0xA8090000u | 3000u);
}

TEST_F(ArcadeBackdropTest, ABlockThatDoesNotFitIsLeftOut) {
  // Each block is tested at its own start: used + its words below 65,536.
  struct Case { u32 used; std::vector<u32> counts; } const CASES[] = {
      {65500, {4, 4, 12, 9}},  // the sprite at 65,520 used: 65,535 words
      {65501, {4, 4, 12}},     // at 65,521 it is left out
      {65516, {4, 4}},         // the texture would reach 65,536, the sprite more
      {65525, {4, 4}},
      {65531, {4}},            // the blend block still fits with 65,535 words ...
      {65532, {}},             // ... not with 65,536
  };

  // The counts are commands only, so the sprite shows as 9 though it takes 15 words. A block left
  // out does not move the write pointer: from 65,525 the first two blocks reach 65,533, and the
  // texture and sprite are each tested from there.
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.used);
    links.clear();
    psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, AREA1 + 4 * c.used);
    draw(1);
    std::vector<u32> counts;
    for (const Link& l : links) counts.push_back(l.count);
    EXPECT_EQ(counts, c.counts);
  }
}

TEST_F(ArcadeBackdropTest, AMissingPictureDrawsNothingLeftOver) {
  found = false;
  draw(2);
  ASSERT_EQ(links.size(), 4u);
  EXPECT_EQ(links[2].words[1], 0xC3000000u);
  EXPECT_EQ(links[2].words[2], 0xA0000000u);
  EXPECT_EQ(links[2].words[4], 0xB8000000u);
  // 400 + 80 is the sprite block's start after 4 + 4 + 12 words, and 12 bytes on is its fourth
  // data word, height and width packed together.
  EXPECT_EQ(psp_load_u32(AREA1 + 400 + 80 + 12), 0u);  // the sprite's far corner
}

TEST_F(ArcadeBackdropTest, TheFrameHoldsTheBlocksAndTheDescriptorWhereItsLayoutPutsThem) {
  // A store past the 240-byte frame would overwrite this word, which is checked again at the end.
  psp_store_u32(GuestTest::STACK_TOP, 0x5E5E5E5E);  // the caller's word just above the frame
  draw(0);
  // The frame is read after the routine has returned; freeing it leaves its words in memory.
  const u32 frame = GuestTest::STACK_TOP - 240;
  EXPECT_EQ(psp_load_u32(frame + 20), 0u);   // depth block: no data, four commands
  EXPECT_EQ(psp_load_u32(frame + 24), 4u);
  EXPECT_EQ(psp_load_u32(frame + 28), 0x23000000u);
  EXPECT_EQ(psp_load_u32(frame + 56), 4u);   // blend block
  EXPECT_EQ(psp_load_u32(frame + 60), 0x21000001u);
  EXPECT_EQ(psp_load_u32(frame + 84), 6u);   // sprite block: six data words, nine commands
  EXPECT_EQ(psp_load_u32(frame + 88), 9u);
  EXPECT_EQ(psp_load_u32(frame + 152), 0u);  // texture block: twelve commands
  EXPECT_EQ(psp_load_u32(frame + 156), 12u);
  EXPECT_EQ(psp_load_u32(frame + 160), 0xC2000001u);
  EXPECT_EQ(psp_load_u32(frame + 216 + PACK_IMAGE_INFO_PIXELS), 0x09123456u);
  EXPECT_EQ(psp_load_u16(frame + 216 + PACK_IMAGE_INFO_WIDTH), 480u);
  EXPECT_EQ(psp_load_u32(GuestTest::STACK_TOP), 0x5E5E5E5Eu);
}

}  // namespace
