// The screen flash: the sprite layout and its second entry, the overlay pass's GE state around
// the stage's overlay, and the words and colours of each flash mode.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/stage_support/area_object.h"
#include "game/eboot/stage_support/stage_support_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_object.h"

namespace {

namespace eb = game::eboot;

// Checks the flash routines through the words they append to the display list and the colours they
// leave in the two sprites. The draw helper stores mode and timer, runs the routine and hands back
// its words. Collecting words also rewinds the cursor, so each collection holds just what was
// written since the one before; the overlay test relies on this to split the pass at the stage's
// own overlay.
constexpr u32 OBJECT = 0x08B20000;
constexpr u32 VTABLE = 0x08B21000;
constexpr u32 LIST = 0x08B50000;
constexpr u32 RENDER = 0x08B70000;
constexpr u32 OWN_OVERLAY = 0x08B40000;
// The sprites lie 24 bytes apart, two vertices of 12 bytes each, so the second ends at +1092.
constexpr u32 SPRITE1 = OBJECT + 1044;
constexpr u32 SPRITE2 = OBJECT + 1068;

class AreaFlashTest : public StageSupportTest {
 protected:
  void SetUp() override {
    StageSupportTest::SetUp();
    psp_store_u32(OBJECT, VTABLE);
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
  }

  // Rewinding here discards what was read, so calling it twice in a row gives an empty second
  // result.
  std::vector<u32> words() {
    std::vector<u32> out;
    for (u32 a = LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) out.push_back(psp_load_u32(a));
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    return out;
  }

  std::vector<u32> draw(u32 mode, u32 timer) {
    psp_store_u16(OBJECT + AREA_OBJECT_FLASH_MODE, mode);
    psp_store_u16(OBJECT + AREA_OBJECT_FLASH_TIMER, timer);
    reg(R_A0) = OBJECT;
    call(eb::area_flash_draw::address);
    return words();
  }
};

// The address is sent in two parts: its top byte goes to bits 16 to 19 and up of the base word,
// giving 0x10080000, and its low 24 bits to the vertex word, 0x01B20414 for the first sprite. Both
// sprites share the base.
constexpr u32 BASE = 0x10000000 | ((OBJECT >> 8) & 0xFF0000);
constexpr u32 VADDR1 = 0x01000000 | (SPRITE1 & 0xFFFFFF);
constexpr u32 VADDR2 = 0x01000000 | (SPRITE2 & 0xFFFFFF);

TEST_F(AreaFlashTest, ResetLaysOutBothSpritesThroughEitherEntry) {
  for (u32 address : std::initializer_list<u32>{eb::area_flash_sprites_reset::address, eb::psp_func_088CC0E4::address}) {
    SCOPED_TRACE(address);
    // Fills from the mode at +928 to the end of the second sprite, so that fields the reset skips
    // stay recognisable.
    for (u32 i = 928; i < 1092; ++i) psp_store_u8(OBJECT + i, 0x77);
    reg(R_A0) = OBJECT;
    call(address);
    EXPECT_EQ(psp_load_u16(OBJECT + AREA_OBJECT_FLASH_MODE), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + AREA_OBJECT_FLASH_TIMER), 0u);
    for (u32 sprite : {SPRITE1, SPRITE2}) {
      EXPECT_EQ(psp_load_u32(sprite), 0x77777777u);  // colours left alone
      EXPECT_EQ(psp_load_u16(sprite + 4), 0u);
      EXPECT_EQ(psp_load_u16(sprite + 6), 0u);
      EXPECT_EQ(psp_load_u16(sprite + 8), 0u);
      EXPECT_EQ(psp_load_u16(sprite + 10), 0x7777u);  // padding
      // The second vertex starts at +12, with x, y and z at +4, +6 and +8 inside it.
      EXPECT_EQ(psp_load_u16(sprite + 16), 480u);
      EXPECT_EQ(psp_load_u16(sprite + 18), 272u);
      EXPECT_EQ(psp_load_u16(sprite + 20), 0u);
    }
    // The byte right behind the timer halfword: a reset that stored a full word there would clear
    // it.
    EXPECT_EQ(psp_load_u8(OBJECT + 932), 0x77u);
  }
}

TEST_F(AreaFlashTest, InvertModes) {
  EXPECT_TRUE(draw(0, 5).empty());
  // A marker: mode 1 must not touch the second sprite, which belongs to the darkening.
  psp_store_u32(SPRITE2, 0x12345678);
  EXPECT_EQ(draw(1, 2), (std::vector<u32>{0x1280011C, 0xE0FFFFFF, 0xE1FFFFFF, 0xDF0001AA, BASE,
                                          VADDR1, 0x04060002, 0xDF000032}));
  EXPECT_EQ(psp_load_u32(SPRITE1), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(SPRITE1 + 12), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(SPRITE2), 0x12345678u);
  // Darkening: alpha 255 - (int)(t x 127.5).
  const struct {
    // The product is truncated, then cut to 8 bits: t = 1 gives 127 and alpha 128, t = 2 gives 255
    // and alpha 0, and t = 3 gives 382, which wraps to 126 and alpha 129.
    u32 timer, alpha;
  } cases[] = {{2, 0}, {1, 128}, {0, 255}, {3, 255 - (382 & 255)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timer);
    // The black sprite has to come before the invert words; after them it would be blended with
    // the subtract equation.
    EXPECT_EQ(draw(2, c.timer),
              (std::vector<u32>{0x1280011C, BASE, VADDR2, 0x04060002, 0xE0FFFFFF, 0xE1FFFFFF,
                                0xDF0001AA, BASE, VADDR1, 0x04060002, 0xDF000032}));
    EXPECT_EQ(psp_load_u32(SPRITE2), c.alpha << 24);
    EXPECT_EQ(psp_load_u32(SPRITE2 + 12), c.alpha << 24);
    EXPECT_EQ(psp_load_u32(SPRITE1), 0xFFFFFFFFu);
  }
}

TEST_F(AreaFlashTest, WhiteFadeOutFollowsASine) {
  const struct {
    // Alpha grows with the timer. At 0 the angle is 0xC000, three quarters of a turn, where the
    // sine is -1 and alpha 0; at 60 it is about 330 degrees, so (1 - 0.5) x 255 truncates to 127.
    // Modes 0xFFFF and 7 show that whatever is not 0, 1 or 2 takes this path.
    u32 mode, timer, alpha;
  } cases[] = {{3, 90, 254}, {3, 60, 127}, {3, 30, 34}, {3, 1, 0}, {3, 0, 0}, {0xFFFF, 60, 127},
               {7, 45, 74}};  // 57342 / 65536 turn, about 315 degrees: (1 - 0.7071) x 255
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timer);
    // Cleared so that a colour left by the previous case cannot pass the check.
    psp_store_u32(SPRITE1, 0);
    const std::vector<u32> got = draw(c.mode, c.timer);
    EXPECT_EQ(got, (std::vector<u32>{0x1280011C, 0xDF000032, BASE, VADDR1, 0x04060002, 0xDF000032}));
    EXPECT_EQ(psp_load_u32(SPRITE1), c.alpha << 24 | 0xFFFFFF);
    EXPECT_EQ(psp_load_u32(SPRITE1 + 12), c.alpha << 24 | 0xFFFFFF);
  }
}

TEST_F(AreaFlashTest, OverlayPassWrapsTheStageOverlayAndTheFlash) {
  psp_store_u32(VTABLE + AREA_OBJECT_VT_OWN_OVERLAY, OWN_OVERLAY);
  std::vector<u32> at_overlay;
  fake_fn(OWN_OVERLAY, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    at_overlay = words();
  });
  // Writes a marker word, which makes the preset's place in the sequence visible: straight after
  // the first word.
  fake_fn(eb::ge_write_preset::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER);
    EXPECT_EQ(reg(R_A1), 0u);
    ge_emit(0xAAAA0000);
  });
  // A flash mode alone is not enough: the first call has mode 1 but no request and must draw
  // nothing.
  psp_store_u16(OBJECT + AREA_OBJECT_FLASH_MODE, 1);
  reg(R_A0) = OBJECT;
  call(eb::area_overlay_pass::address);
  EXPECT_TRUE(words().empty());  // no request
  EXPECT_EQ(calls(OWN_OVERLAY), 0u);
  psp_store_u8(OBJECT + AREA_OBJECT_OVERLAY_REQUEST, 1);
  reg(R_A0) = OBJECT;
  reg(R_A1) = 0x5A5A;  // the preset index is set, not inherited
  call(eb::area_overlay_pass::address);
  EXPECT_EQ(at_overlay, (std::vector<u32>{0x20000001, 0xAAAA0000, 0x22000000, 0x17000000, 0x21000001,
                                          0xDF000032, 0x23000000, 0xDE000000, 0x1E000000, 0x50000001}));
  // What follows the stage's overlay: the eight words of the mode 1 flash, then the four that
  // restore the state.
  EXPECT_EQ(words(), (std::vector<u32>{0x1280011C, 0xE0FFFFFF, 0xE1FFFFFF, 0xDF0001AA, BASE, VADDR1,
                                       0x04060002, 0xDF000032, 0xDE000005, 0x23000001, 0x22000001,
                                       0x20000000}));
  // The request lasts for one pass and has to be set again for the next.
  EXPECT_EQ(psp_load_u8(OBJECT + AREA_OBJECT_OVERLAY_REQUEST), 0u);
}

}  // namespace
