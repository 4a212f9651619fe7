// The stepping scroller: its fixed start and random heading, the slide with its jumps and the
// rectangle, queueing, draw, initialiser and destructor.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/step_scroller.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses for the structures the tests build, far enough apart not to overlap. SLOT_24_FN
// is a fake function's entry and OLD_HANDLER a marker for a handler that was left alone.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 SLOT_24_FN = 0x08D40000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 RENDER_SYSTEM = 0x08D80000;
constexpr u32 OLD_HANDLER = 0x0A000000;

class StepScrollerTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // Fills the record with words that carry their own offset. Later checks look for this pattern,
    // such as 0x77770034 at +52, to prove that a field was not written, so it must run before the
    // stores below.
    for (u32 a = RECORD; a < RECORD + 80; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    set_handler(OLD_HANDLER);
    // The start state calls a function through the record's own table, so the table and its start
    // slot must lead to the fake entry.
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24_FN);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER_SYSTEM);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    // Set for all tests, so that an update which wrongly finds the part outside shows up as
    // 0x0E000000; with an empty constant the old handler would stay and hide it.
    put_handler(STEP_SCROLLER_OUTSIDE_STATE, 0x0E000000);
    // Returns the scripted rolls in order and checks the random stream. With no roll left the
    // ASSERT leaves the lambda alone, and v0 keeps its old value.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ASSERT_FALSE(rolls.empty());
      reg(R_V0) = rolls.front();
      rolls.pop_front();
    });
  }
  // Three consecutive words, so that a partly copied handler can be told from a whole one.
  static void set_handler(u32 seed) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, seed + i);
  }
  static u32 handler(u32 i = 0) { return psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i); }
  static f32 slide() { return psp_load_float(RECORD + AREA_STEP_SCROLLER_SLIDE); }
  static f32 pos(u32 i) { return psp_load_float(RECORD + AREA_STEP_SCROLLER_POSITION + 4 * i); }
  static void place(f32 x, f32 y, f32 z) {
    psp_store_float(RECORD + AREA_STEP_SCROLLER_POSITION, x);
    psp_store_float(RECORD + AREA_STEP_SCROLLER_POSITION + 4, y);
    psp_store_float(RECORD + AREA_STEP_SCROLLER_POSITION + 8, z);
  }
  // Runs one frame. The update opens a 16-byte frame with ra at +12, so the word planted here lies
  // at +16 of that frame, just past the saved registers.
  void update() {
    // The caller's word just above the update's frame: a misplaced ra restore picks it up.
    psp_store_u32(reg(R_SP), 0xA5A5A5A5);
    reg(R_A0) = RECORD;
    run(gs::area_step_scroller_update::address);
  }
  std::deque<u32> rolls;
};

TEST_F(StepScrollerTest, InitInstallsTheStartStateOnlyAndDestructorUnwinds) {
  // With the zero seed the start state constant is empty: the old handler must stay, while the
  // flags and render fields are still set.
  for (u32 seed : {0u, 0x0B000000u}) {
    put_handler(STEP_SCROLLER_START_STATE, seed);
    set_handler(OLD_HANDLER);
    reg(R_A0) = RECORD;
    // Recognisable junk in both argument registers. This initialiser takes no creation argument,
    // so neither value may reach the record.
    reg(R_A1) = 0x5555;
    reg(R_A2) = 0x6666;
    run(gs::area_step_scroller_init::address);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_NEXT), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_DEPTH), 0u);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(handler(i), (seed == 0 ? OLD_HANDLER : seed) + i);
    EXPECT_EQ(psp_load_u32(RECORD + 52), 0x77770034u);  // no argument kept
    EXPECT_EQ(psp_load_u32(RECORD + 40), 0x77770028u);
  }
  // The destructor ignores its flag, so 0 and 1 must give the same result.
  for (u32 flag : {0u, 1u}) {
    // The round before left the base table in the record. Putting another one back keeps the table
    // check from passing without a write.
    psp_store_u32(RECORD, LEAF_TABLE);
    reg(R_A0) = RECORD;
    reg(R_A1) = flag;
    run(gs::area_step_scroller_destruct::address);
    EXPECT_EQ(reg(R_V0), RECORD);
    EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
    reg(R_A0) = 0;
    // Junk in v0 shows that the 0 returned for a null record is set by the destructor.
    reg(R_V0) = 0x1234;
    run(gs::area_step_scroller_destruct::address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
}

TEST_F(StepScrollerTest, StartPlacesAtTheFixedPointWithARandomHeading) {
  for (u32 seed : {0x0C000000u, 0u}) {
    set_handler(OLD_HANDLER);
    put_handler(STEP_SCROLLER_RUN_STATE, seed);
    // The heading is the roll's low halfword, so 0xABCD1234 must be stored as 0x1234.
    rolls = {0xABCD1234};
    u32 slot_calls = 0;
    // Checks the order inside the start state: position, heading and slide are complete when the
    // table's function runs, and the handler changes after it returns. A function that reads the
    // record there depends on this.
    fake_fn(SLOT_24_FN, [&] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(pos(0), 9984.0f);
      // Compared as bits, so a negative zero would not pass.
      EXPECT_EQ(psp_load_u32(RECORD + AREA_STEP_SCROLLER_POSITION + 4), 0u);
      EXPECT_EQ(pos(2), 8250.0f);
      EXPECT_EQ(psp_load_u16(RECORD + AREA_STEP_SCROLLER_HEADING), 0x1234u);
      EXPECT_EQ(psp_load_u32(RECORD + AREA_STEP_SCROLLER_SLIDE), 0u);
      EXPECT_EQ(handler(), OLD_HANDLER);
      ++slot_calls;
    });
    reg(R_A0) = RECORD;
    run(gs::area_step_scroller_start::address);
    EXPECT_TRUE(rolls.empty());
    EXPECT_EQ(slot_calls, 1u);
    EXPECT_EQ(psp_load_u16(RECORD + AREA_STEP_SCROLLER_HEADING + 2), 0x7777u);  // a halfword only
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(handler(i), (seed == 0 ? OLD_HANDLER : seed) + i);
  }
}

// Fifty steps of 0.01 stay below 0.5; the 51st restarts the slide and jumps 330 ahead.
TEST_F(StepScrollerTest, SlideJumpsAheadOnThe51stUpdate) {
  // The heading counts 65,536 to a full turn, and the jump is 330 times its sine in x and its
  // cosine in z. 0x4000 is a quarter turn and moves +330 in x; 0x2000 is 45 degrees and moves 330
  // * 0.7071 = 233.345 in both.
  struct Case {
    u32 heading;
    f32 dx, dz;
  };
  const Case cases[] = {{0, 0.0f, 330.0f}, {0x4000, 330.0f, 0.0f}, {0x8000, 0.0f, -330.0f},
                        {0xC000, -330.0f, 0.0f}, {0x2000, 233.345f, 233.345f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    psp_store_u16(RECORD + AREA_STEP_SCROLLER_HEADING, c.heading);
    psp_store_float(RECORD + AREA_STEP_SCROLLER_SLIDE, 0.0f);
    // Chosen so that a jump in any of these directions stays inside the rectangle: x runs from
    // 9,670 to 10,330 and z from 7,670 to 8,330. The handler check after the jump relies on it.
    place(10000.0f, 55.0f, 8000.0f);
    set_handler(OLD_HANDLER);
    // The slide must stay above 0 as well as below 0.5, since a restart that came too early would
    // set it back to 0.
    for (u32 n = 1; n <= 50; ++n) {
      update();
      ASSERT_GT(slide(), 0.0f) << n;
      ASSERT_LT(slide(), 0.5f) << n;
      ASSERT_EQ(pos(0), 10000.0f) << n;
    }
    update();
    EXPECT_EQ(slide(), 0.0f);
    // Floats near 10,000 are about 0.001 apart and the rotation is rounded too, so x and z get a
    // tolerance. The jump adds nothing to y, which must match exactly.
    EXPECT_NEAR(pos(0), 10000.0f + c.dx, 0.01);
    EXPECT_EQ(pos(1), 55.0f);
    EXPECT_NEAR(pos(2), 8000.0f + c.dz, 0.01);
    EXPECT_EQ(handler(), OLD_HANDLER);  // still inside
  }
  // Exactly 0.49 + 0.01 in single precision and anything above also jumps.
  for (f32 start : {0.49f, 0.6f, 0.5f}) {
    psp_store_u16(RECORD + AREA_STEP_SCROLLER_HEADING, 0);
    psp_store_float(RECORD + AREA_STEP_SCROLLER_SLIDE, start);
    place(10000.0f, 0.0f, 8000.0f);
    update();
    // Works out the outcome with the same single-precision sum as the update, so the test does not
    // assume how 0.49 + 0.01 rounds. A start of 0.5 or 0.6 jumps on the first update.
    const bool jumps = !(start + 0.01f < 0.5f);
    EXPECT_EQ(slide(), jumps ? 0.0f : start + 0.01f) << start;
    EXPECT_EQ(pos(2), jumps ? 8330.0f : 8000.0f) << start;
  }
}

// Inside when 7,500 <= x <= 12,500 and 7,000 <= z <= 9,500, the edges included; y is not tested.
TEST_F(StepScrollerTest, LeavingTheRectangleInstallsTheOutsideState) {
  struct Case {
    f32 x, y, z;
    bool inside;
  };
  // The first two cases sit on opposite corners, and the next four are 0.01 past one edge each.
  // Heights of a million either way must make no difference.
  const Case cases[] = {{7500.0f, 0.0f, 7000.0f, true},     {12500.0f, -1e6f, 9500.0f, true},
                        {7499.99f, 0.0f, 8000.0f, false},   {12500.01f, 0.0f, 8000.0f, false},
                        {10000.0f, 0.0f, 6999.99f, false},  {10000.0f, 0.0f, 9500.01f, false},
                        {10000.0f, 1e6f, 8000.0f, true},    {0.0f, 0.0f, 0.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.z);
    // Far enough below 0.5 that this update does not jump, so the rectangle is tested against
    // exactly the position placed here.
    psp_store_float(RECORD + AREA_STEP_SCROLLER_SLIDE, 0.1f);
    place(c.x, c.y, c.z);
    set_handler(OLD_HANDLER);
    update();
    EXPECT_EQ(slide(), 0.1f + 0.01f);  // the slide goes on either way
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(handler(i), (c.inside ? OLD_HANDLER : 0x0E000000u) + i);
    EXPECT_EQ(pos(0), c.x);
  }
  // A zero outside constant leaves the handler.
  put_handler(STEP_SCROLLER_OUTSIDE_STATE, 0);
  place(0.0f, 0.0f, 0.0f);
  set_handler(OLD_HANDLER);
  update();
  EXPECT_EQ(handler(), OLD_HANDLER);
}

TEST_F(StepScrollerTest, SubmitQueuesInLayer7OnlyWhileRunning) {
  put_handler(STEP_SCROLLER_RUNNING_STATE, 0x0D000000);
  // Stands in for the handler comparison: a1 is the address of the state constant, not its value,
  // and v0 is 1 when any of the three words differs.
  fake_fn(eb::member_pointer_differs::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], RECORD + AREA_SUB_RECORD_HANDLER);
    EXPECT_EQ(guest_regs.r[R_A1], STEP_SCROLLER_RUNNING_STATE);
    u32 differ = 0;
    for (u32 i = 0; i < 12; i += 4) differ |= psp_load_u32(guest_regs.r[R_A0] + i) ^ psp_load_u32(guest_regs.r[R_A1] + i);
    guest_regs.r[R_V0] = differ != 0 ? 1 : 0;
  });
  u32 queued = 0;
  // a3 is the address of the position inside the record, at +64, not a copy of it. The literal
  // offset also pins the record's layout.
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
    EXPECT_EQ(reg(R_A1), 7u);
    EXPECT_EQ(reg(R_A2), RECORD);
    EXPECT_EQ(reg(R_A3), RECORD + 64);
    EXPECT_EQ(reg(R_T0), 0u);
    ++queued;
  });
  // Three handler words, then the number of insertions expected. The second row differs in the
  // first word and the third in the last, so a comparison that skips either one fails.
  const u32 cases[][4] = {{0x0D000000, 0x0D000001, 0x0D000002, 1}, {0x0C000000, 0x0D000001, 0x0D000002, 0},
                          {0x0D000000, 0x0D000001, 0x0D000003, 0}};
  for (const auto& c : cases) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, c[i]);
    queued = 0;
    reg(R_A0) = RECORD;
    run(gs::area_step_scroller_submit::address);
    EXPECT_EQ(queued, c[3]);
  }
}

TEST_F(StepScrollerTest, DrawTurnsPart10ToTheHeadingWithTheSlideAsVOffset) {
  struct Case {
    u32 heading;
    f32 slide;
  };
  // 0xF000 is loaded as a signed halfword, so the draw turns by -22.5 degrees.
  const Case cases[] = {{0, 0.0f}, {0x4000, 0.25f}, {0x2AAA, 0.49f}, {0xF000, 0.01f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    psp_store_u16(RECORD + AREA_STEP_SCROLLER_HEADING, c.heading);
    psp_store_float(RECORD + AREA_STEP_SCROLLER_SLIDE, c.slide);
    place(9000.0f, -12.5f, 7100.0f);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    // The reference angle is taken from the unsigned heading in double precision. For 0xF000 that
    // is 337.5 degrees, which has the same sine and cosine as -22.5.
    const f64 t = c.heading * 2.0 * M_PI / 65536.0, co = std::cos(t), si = std::sin(t);
    // Stored by rows with the position in the last one, so the heading leaves y alone: the second
    // row stays 0, 1, 0.
    const f64 want[16] = {co, 0, -si, 0, 0, 1, 0, 0, si, 0, co, 0, 9000.0, -12.5, 7100.0, 1.0};
    u32 loads = 0, draws = 0;
    fake_fn(eb::world_matrix_scaled_load::address, [&] {
      const u32 l = reg(R_A0);
      // The matrix lies at the bottom of the draw's frame, so this holds as long as the frame size
      // stays a multiple of 16, as 80 is.
      EXPECT_EQ(l % 16, 0u);
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      // The v offset is written before the matrix load. The faked calls add no words, so the
      // cursor ends at +8 after the closing command.
      EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 4);
      for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(psp_load_float(l + 4 * i), want[i], 1e-5) << "entry " << i;
      ++loads;
    });
    fake_fn(eb::model_draw::address, [&] {
      // The matrix must be loaded before the model is drawn, and once.
      EXPECT_EQ(loads, 1u);
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), MODEL_SET);
      EXPECT_EQ(reg(R_A3), 10u);
      ++draws;
    });
    reg(R_A0) = RECORD;
    run(gs::area_step_scroller_draw::address);
    EXPECT_EQ(draws, 1u);
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 8);
    // The command carries the top 24 bits of the float: a slide of 0.25 is 0x3E800000, which gives
    // 0x4B3E8000. The second word sets the offset back to 0.
    EXPECT_EQ(psp_load_u32(GE_LIST), 0x4B000000u | (std::bit_cast<u32>(c.slide) >> 8));
    EXPECT_EQ(psp_load_u32(GE_LIST + 4), 0x4B000000u);
  }
}

}  // namespace
