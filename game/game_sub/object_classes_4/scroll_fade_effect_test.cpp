// The scrolling fade effect: its initialiser's copies, the start, the 20-frame life with its
// slide, the queueing, the faded and turned draw with its GE words, and the destructor.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/scroll_fade_effect.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Drives the scrolling fade effect's guest routines one at a time on a hand-built record: init
// fills it, start resets the frame count and slide, update advances both until the alive bit
// falls, submit queues it and draw turns the same fields into a matrix, an opacity and GE words.
// The engine calls that submit and draw make are faked, and the fakes check the registers and how
// far the GE list has grown. Each test stores the fields it needs, so none depends on another
// having run.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 SOURCE = 0x08D10000;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 RENDER_SYSTEM = 0x08D80000;
constexpr u32 OLD_HANDLER = 0x0A000000;

// Holds one record whose words start as markers with their own offset in the low half and 0x7777
// in the high half. Later checks rely on this: an untouched halfword still reads as 0x7777 or as
// its offset.
class ScrollFadeEffectTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    for (u32 a = RECORD; a < RECORD + 96; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    set_handler(OLD_HANDLER);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER_SYSTEM);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
  }
  // Stores three consecutive values, so a handler that was copied only in part or in the wrong
  // order is noticed.
  static void set_handler(u32 seed) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, seed + i);
  }
  static u32 handler(u32 i = 0) { return psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i); }
  static f32 slide() { return psp_load_float(RECORD + AREA_SCROLL_FADE_EFFECT_SLIDE); }
  void update() {
    reg(R_A0) = RECORD;
    run(gs::area_scroll_fade_effect_update::address);
  }
};

TEST_F(ScrollFadeEffectTest, InitCopiesThePositionGroupAndYaw) {
  // A state whose handler starts with 0 is not installed: the record keeps its old three words.
  // With 0x0B000000 all three are replaced.
  for (u32 seed : {0u, 0x0B000000u}) {
    put_handler(SCROLL_FADE_START_STATE, seed);
    set_handler(OLD_HANDLER);
    for (u32 i = 0; i < 4; ++i) psp_store_u32(SOURCE + 4 * i, 0x44000000 + i);
    reg(R_A0) = RECORD;
    reg(R_A1) = SOURCE;
    // Group and yaw are stored as halfwords, so the upper halves here must be dropped: 0xABCD1234
    // leaves 0x1234, and 0x00050168 leaves 0x0168, a yaw of 360 degrees.
    reg(R_A2) = 0xABCD1234;
    reg(R_A3) = 0x00050168;
    run(gs::area_scroll_fade_effect_init::address);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_NEXT), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_DEPTH), 0u);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(handler(i), (seed == 0 ? OLD_HANDLER : seed) + i);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(RECORD + AREA_SCROLL_FADE_EFFECT_POSITION + 4 * i), 0x44000000u + i);
    EXPECT_EQ(psp_load_u16(RECORD + AREA_SCROLL_FADE_EFFECT_PART), 0x1234u);
    EXPECT_EQ(psp_load_u16(RECORD + AREA_SCROLL_FADE_EFFECT_FRAME), 0x7777u);  // left for the start
    EXPECT_EQ(psp_load_u16(RECORD + AREA_SCROLL_FADE_EFFECT_YAW), 0x0168u);
    // The halfword after the yaw keeps its marker, which shows that the yaw store is 16 bits wide.
    EXPECT_EQ(psp_load_u16(RECORD + AREA_SCROLL_FADE_EFFECT_YAW + 2), 0x7777u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), 0x77770034u);  // nothing at +52
  }
  for (u32 flag : {0u, 1u}) {
    // The destructor replaces this word, so it is set again for each flag value; the flag must
    // make no difference.
    psp_store_u32(RECORD, LEAF_TABLE);
    reg(R_A0) = RECORD;
    reg(R_A1) = flag;
    run(gs::area_scroll_fade_effect_destruct::address);
    EXPECT_EQ(reg(R_V0), RECORD);
    EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
    reg(R_A0) = 0;
    // A non-zero value beforehand proves that the destructor itself returns 0 for a null record.
    reg(R_V0) = 0x1234;
    run(gs::area_scroll_fade_effect_destruct::address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
}

TEST_F(ScrollFadeEffectTest, StartResetsAndInstallsTheRunningStateWithoutSlot24) {
  // The table's start slot is left at 0 because this start is expected to do its work without it,
  // whereas the ring flash's start calls its slot once.
  psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, 0);
  for (u32 seed : {0x0C000000u, 0u}) {
    set_handler(OLD_HANDLER);
    put_handler(SCROLL_FADE_RUN_STATE, seed);
    // Non-zero values left over from an earlier run, so the reset of both fields can be seen.
    psp_store_u16(RECORD + AREA_SCROLL_FADE_EFFECT_FRAME, 9);
    psp_store_float(RECORD + AREA_SCROLL_FADE_EFFECT_SLIDE, 0.4f);
    reg(R_A0) = RECORD;
    run(gs::area_scroll_fade_effect_start::address);
    EXPECT_EQ(psp_load_u16(RECORD + AREA_SCROLL_FADE_EFFECT_FRAME), 0u);
    EXPECT_EQ(psp_load_u16(RECORD + AREA_SCROLL_FADE_EFFECT_YAW), 0x0054u);  // the yaw is left alone
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SCROLL_FADE_EFFECT_SLIDE), 0u);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(handler(i), (seed == 0 ? OLD_HANDLER : seed) + i);
  }
}

// From the start: 19 updates slide by 0.05 each, the 20th clears only the alive bit.
TEST_F(ScrollFadeEffectTest, LivesTwentyUpdates) {
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
  psp_store_u16(RECORD + AREA_SCROLL_FADE_EFFECT_FRAME, 0);
  psp_store_float(RECORD + AREA_SCROLL_FADE_EFFECT_SLIDE, 0.0f);
  f32 expect = 0.0f;
  for (u32 n = 1; n <= 19; ++n) {
    update();
    // Adds the same float step by step as the update does. A product such as 0.05 x n could round
    // differently and break the exact comparison.
    expect += std::bit_cast<f32>(0x3D4CCCCDu);
    ASSERT_EQ(slide(), expect) << n;
    ASSERT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u) << n;
    ASSERT_EQ(psp_load_u16(RECORD + AREA_SCROLL_FADE_EFFECT_FRAME), n);
  }
  // The count reaches 20, which ends the record before the slide is touched: flags 3 become 2 and
  // the slide stays near 0.95.
  update();
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 2u);
  EXPECT_EQ(slide(), expect);
  EXPECT_EQ(psp_load_u16(RECORD + AREA_SCROLL_FADE_EFFECT_FRAME), 20u);

  struct Case {
    u32 frame, flags;
    f32 slide;
    u32 flags_after;
    f32 slide_after;
  };
  // The count is stepped first and then compared as a signed halfword. From 25 it becomes 26 and
  // the record ends, losing only bit 0 of its flags and keeping its slide. From 0x7FFF it becomes
  // 0x8000, which is -32,768 and so below 20; from 0xFFF0 it becomes -15.
  const Case cases[] = {
      {18, 0xFFFFFFFF, 0.97f, 0xFFFFFFFF, 1.0f},  // clamped at 1
      {18, 3, 0.95f, 3, 1.0f},
      {25, 0xFFFFFFFF, 0.2f, 0xFFFFFFFE, 0.2f},
      {0x7FFF, 3, 0.2f, 3, 0.25f},  // the count wraps negative: still alive
      {0xFFF0, 3, 0.0f, 3, std::bit_cast<f32>(0x3D4CCCCDu)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    psp_store_u16(RECORD + AREA_SCROLL_FADE_EFFECT_FRAME, c.frame);
    psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, c.flags);
    psp_store_float(RECORD + AREA_SCROLL_FADE_EFFECT_SLIDE, c.slide);
    update();
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), c.flags_after);
    EXPECT_FLOAT_EQ(slide(), c.slide_after);
  }
}

TEST_F(ScrollFadeEffectTest, SubmitQueuesInLayer7OnlyWhileRunning) {
  put_handler(SCROLL_FADE_RUNNING_STATE, 0x0D000000);
  // Stands in for the handler comparison whose result submit branches on: it returns 1 if at least
  // one of the three words differs, else 0.
  fake_fn(eb::member_pointer_differs::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], RECORD + AREA_SUB_RECORD_HANDLER);
    EXPECT_EQ(guest_regs.r[R_A1], SCROLL_FADE_RUNNING_STATE);
    u32 differ = 0;
    for (u32 i = 0; i < 12; i += 4) differ |= psp_load_u32(guest_regs.r[R_A0] + i) ^ psp_load_u32(guest_regs.r[R_A1] + i);
    guest_regs.r[R_V0] = differ != 0 ? 1 : 0;
  });
  u32 queued = 0;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
    EXPECT_EQ(reg(R_A1), 7u);
    EXPECT_EQ(reg(R_A2), RECORD);
    // The depth point handed over is the position inside the record, at offset 64, not a copy.
    EXPECT_EQ(reg(R_A3), RECORD + 64);
    EXPECT_EQ(reg(R_T0), 0u);
    ++queued;
  });
  // Three handler words and the number of insertions expected. A difference in just the first or
  // just the last word is enough to keep the record out of the list.
  const u32 cases[][4] = {{0x0D000000, 0x0D000001, 0x0D000002, 1}, {0x0C000000, 0x0D000001, 0x0D000002, 0},
                          {0x0D000000, 0x0D000001, 0x0D000003, 0}};
  for (const auto& c : cases) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, c[i]);
    queued = 0;
    reg(R_A0) = RECORD;
    run(gs::area_scroll_fade_effect_submit::address);
    EXPECT_EQ(queued, c[3]);
  }
}

TEST_F(ScrollFadeEffectTest, DrawFadesTurnsAndPutsTheStandardWordsBack) {
  struct Case {
    u32 frame, yaw;
    f32 slide;
    u32 alpha;
  };
  // Opacity is 255 less the low byte of the truncated frame x 12.75. Frame 1 gives 12.75, cut to
  // 12, so 243; frame 10 gives 127, so 128; frame 20 gives 255, so 0. Past the normal life the low
  // byte wraps: frame 21 gives 267, whose low byte 11 leaves 244. The yaw of 450 must give the
  // same matrix as 90.
  const Case cases[] = {{0, 0, 0.0f, 255},     {1, 90, 0.05f, 243},  {19, 180, 0.95f, 13},
                        {10, 450, 0.5f, 128},  {20, 30, 1.0f, 0},
                        {21, 0, 0.0f, 244},    // 267 keeps its low byte 11
                        {0xFFFF, 0, 0.0f, 11}};  // -1: -12 keeps its low byte 0xF4
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame << " " << c.yaw);
    psp_store_u16(RECORD + AREA_SCROLL_FADE_EFFECT_FRAME, c.frame);
    psp_store_u16(RECORD + AREA_SCROLL_FADE_EFFECT_YAW, c.yaw);
    // A group number above 255 tells the two calls apart: the opacity call receives all 16 bits,
    // 0x0321, while the model draw receives only the low byte, 0x21.
    psp_store_u16(RECORD + AREA_SCROLL_FADE_EFFECT_PART, 0x0321);
    psp_store_float(RECORD + AREA_SCROLL_FADE_EFFECT_SLIDE, c.slide);
    // The fourth value, 103, must not reach the matrix, whose last entry is a constant 1.
    for (u32 i = 0; i < 4; ++i) psp_store_float(RECORD + AREA_SCROLL_FADE_EFFECT_POSITION + 4 * i, 100.0f + static_cast<f32>(i));
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    const f64 a = c.yaw / 360.0 * 2.0 * M_PI, co = std::cos(a), si = std::sin(a);
    const f64 want[16] = {co, 0, -si, 0, 0, 1, 0, 0, si, 0, co, 0, 100.0, 101.0, 102.0, 1.0};
    std::vector<u32> order;
    fake_fn(eb::world_matrix_scaled_load::address, [&] {
      const u32 l = reg(R_A0);
      EXPECT_EQ(l % 16, 0u);
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      // Two words, 8 bytes, must already be in the list: the depth-write and alpha-test settings
      // come before the matrix.
      EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 8);
      for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(psp_load_float(l + 4 * i), want[i], 1e-5) << "entry " << i;
      order.push_back(1);
    });
    fake_fn(eb::model_part_alpha_set::address, [&] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0x0321u);
      EXPECT_EQ(reg(R_A2), c.alpha);
      order.push_back(2);
    });
    fake_fn(eb::model_draw::address, [&] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), MODEL_SET);
      EXPECT_EQ(reg(R_A3), 0x21u);
      // The third word, the slide as the v offset, has to be in the list before the model is
      // drawn, or the texture would not move with it.
      EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 12);
      order.push_back(3);
    });
    reg(R_A0) = RECORD;
    run(gs::area_scroll_fade_effect_draw::address);
    EXPECT_EQ(order, (std::vector<u32>{1, 2, 3}));
    // The slide travels as the top 24 bits of its float: 0.05 is 0x3D4CCCCD, so the word is
    // 0x4B3D4CCC. The last three words undo the first three settings, so later draws do not
    // inherit them.
    const u32 words[] = {0xE7000001, 0xDBFF0006, 0x4B000000u | (std::bit_cast<u32>(c.slide) >> 8), 0x4B000000,
                         0xE7000000, 0xDBFF8007};
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 24);
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u32(GE_LIST + 4 * i), words[i]) << "word " << i;
  }
}

}  // namespace
