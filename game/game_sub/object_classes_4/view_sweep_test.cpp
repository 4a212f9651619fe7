// The view sweep: the start's first wait, the update's waits and active frames ahead of the
// camera, the queueing while active, and the draw's state, projection and one or two passes.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/eboot/graphics_base/camera_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/view_sweep.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 RECORD = 0x08D00000;
constexpr u32 PARAMS = 0x08D10000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 LEAF_TABLE = 0x08D30000;
// Address of a fake function that the leaf's table points to, so the start's call through the
// table can be observed.
constexpr u32 SLOT_24_FN = 0x08D40000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 CAMERA = 0x08E00000;
constexpr u32 OLD_HANDLER = 0x0A000000;

// Puts a record, its function table, a camera and a placement into guest memory and runs the
// sweep's routines on them. The random source is replaced by a fake that returns a value chosen by
// the test and counts its calls, which makes the length of the next wait predictable.
class ViewSweepTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // The named fields are written over this pattern afterwards; whatever a routine leaves alone
    // keeps its recognisable value.
    for (u32 a = RECORD; a < RECORD + 96; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PARAMS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24_FN);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u16(PARAMS + AREA_VIEW_SWEEP_PLACEMENT_GROUP, 0x0203);
    // Numbering the lanes 1 to 16 lets a test name the source of each value: row 2 is 9 to 12 and
    // the position row 13 to 16.
    for (u32 i = 0; i < 16; ++i) psp_store_float(CAMERA + CAMERA_TO_WORLD + 4 * i, static_cast<f32>(i + 1));
    for (u32 i = 0; i < 16; ++i) psp_store_float(CAMERA + CAMERA_PROJECTION + 4 * i, 1000.0f + static_cast<f32>(i));
    psp_store_float(CAMERA + CAMERA_NEAR, 5.0f);
    psp_store_float(CAMERA + CAMERA_FAR, 7000.0f);
    psp_store_float(CAMERA + CAMERA_ASPECT, 1.5f);
    // Checks the work area and stream 1 on each call, then hands back the test's value in v0,
    // where the update reads it.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ++rolls_taken;
      reg(R_V0) = roll;
    });
  }
  static u32 phase() { return psp_load_u8(RECORD + AREA_VIEW_SWEEP_PHASE); }
  static u32 counter() { return psp_load_u16(RECORD + AREA_VIEW_SWEEP_COUNTER); }
  void update() {
    reg(R_A0) = RECORD;
    run(gs::area_view_sweep_update::address);
  }
  // A roll of 0 would give the shortest wait, 1200; the counter shows whether the update asked for
  // a number at all.
  u32 roll = 0, rolls_taken = 0;
};

TEST_F(ViewSweepTest, StartWaitsTwelveHundredFramesTransparent) {
  put_handler(VIEW_SWEEP_RUN_STATE, 0x0B000000);
  u32 slot_calls = 0;
  // Seeing the wait already at 1200 here proves that the start fills the fields before it calls
  // the slot, so a slot function may rely on them.
  fake_fn(SLOT_24_FN, [&] {
    EXPECT_EQ(reg(R_A0), RECORD);
    EXPECT_EQ(psp_load_u16(RECORD + AREA_VIEW_SWEEP_WAIT), 1200u);
    ++slot_calls;
  });
  reg(R_A0) = RECORD;
  run(gs::area_view_sweep_start::address);
  EXPECT_EQ(slot_calls, 1u);
  EXPECT_EQ(phase(), 0u);
  EXPECT_EQ(counter(), 0u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_VIEW_SWEEP_OPACITY), 0u);
  // Checks the second word, which shows that more than the first word of the run state is copied
  // into the record.
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4), 0x0B000001u);
}

// The wait reaches its length on its 1,200th update, which turns active at counter 1 and places
// the record 40 ahead along the camera's view row; the 256th active frame rolls the next wait
// without moving it.
TEST_F(ViewSweepTest, WaitsThenStaysActiveFor255FramesAheadOfTheCamera) {
  // Sets by hand what the start would have set, so this test depends on the update alone.
  psp_store_u8(RECORD + AREA_VIEW_SWEEP_PHASE, 0);
  psp_store_u16(RECORD + AREA_VIEW_SWEEP_COUNTER, 0);
  psp_store_u16(RECORD + AREA_VIEW_SWEEP_WAIT, 1200);
  psp_store_float(RECORD + AREA_VIEW_SWEEP_OPACITY, 0.0f);
  // After 1,199 updates the counter is still below the wait of 1200, so the phase and the opacity
  // must not have changed.
  for (u32 n = 1; n < 1200; ++n) update();
  EXPECT_EQ(phase(), 0u);
  EXPECT_EQ(counter(), 1199u);
  EXPECT_EQ(psp_load_float(RECORD + AREA_VIEW_SWEEP_OPACITY), 0.0f);
  // The counter reaches 1200, is cleared, and the same call goes on into the active branch, which
  // counts to 1. That is why the counter is 1 here and not 0.
  update();
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(counter(), 1u);
  EXPECT_EQ(psp_load_float(RECORD + AREA_VIEW_SWEEP_OPACITY), 1.0f);
  // Row 2 is (9, 10, 11, 12), the position row (13, 14, 15).
  const f32 want[4] = {9 * -40.0f + 13, 10 * -40.0f + 14, 11 * -40.0f + 15, 12};
  // The first three lanes come to -347, -386 and -425. The fourth is row 2's 12 copied as it is,
  // not multiplied by -40.
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(RECORD + AREA_VIEW_SWEEP_POSITION + 4 * i), want[i]) << i;
  // 254 more updates take the counter from 1 to 255, the last value below the limit of 256.
  for (u32 n = 2; n < 256; ++n) update();
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(counter(), 255u);
  // Following this move would put x at 9 * -40 + 99 = -261; it must stay at -347, because the
  // frame that reaches 256 only ends the sweep.
  psp_store_float(CAMERA + CAMERA_TO_WORLD + 48, 99.0f);  // a camera move on the last frame
  // The update keeps the low 10 bits, so 0xFFFF becomes 1023 and gives the longest wait, 1023 +
  // 1200 = 2223.
  roll = 0xFFFF;
  update();
  EXPECT_EQ(rolls_taken, 1u);
  EXPECT_EQ(phase(), 0u);
  EXPECT_EQ(counter(), 0u);
  EXPECT_EQ(psp_load_u16(RECORD + AREA_VIEW_SWEEP_WAIT), 0x3FFu + 1200);
  EXPECT_EQ(psp_load_float(RECORD + AREA_VIEW_SWEEP_POSITION), want[0]);
  // The opacity is left at 1 when the wait begins; what keeps a waiting record off the screen is
  // the phase test in the submit.
  EXPECT_EQ(psp_load_float(RECORD + AREA_VIEW_SWEEP_OPACITY), 1.0f);
  // Phases other than waiting and active match neither branch, so the update must leave the
  // counter alone.
  for (u32 p : {2u, 0xFFu}) {
    psp_store_u8(RECORD + AREA_VIEW_SWEEP_PHASE, p);
    update();
    EXPECT_EQ(counter(), 0u);
  }
}

TEST_F(ViewSweepTest, QueuesInLayerEightOnlyWhileActive) {
  put_handler(VIEW_SWEEP_RUNNING_STATE, OLD_HANDLER);
  fake_queue(RECORD, VIEW_SWEEP_RUNNING_STATE);
  psp_store_u8(RECORD + AREA_VIEW_SWEEP_PHASE, 1);
  EXPECT_EQ(queue(gs::area_view_sweep_submit::address, RECORD), (std::vector<Queued>{{8, RECORD + AREA_VIEW_SWEEP_POSITION, 1}}));
  // Phase 2 is included to show that the submit tests for exactly the active value, not for any
  // nonzero phase.
  for (u32 p : {0u, 2u}) {
    psp_store_u8(RECORD + AREA_VIEW_SWEEP_PHASE, p);
    EXPECT_TRUE(queue(gs::area_view_sweep_submit::address, RECORD).empty()) << p;
  }
  psp_store_u8(RECORD + AREA_VIEW_SWEEP_PHASE, 1);
  // With the phase active again, only the changed third handler word can keep the record out of
  // the queue.
  psp_store_u32(VIEW_SWEEP_RUNNING_STATE + 8, 5);
  EXPECT_TRUE(queue(gs::area_view_sweep_submit::address, RECORD).empty());
}

// Builds the 17 words expected for one projection: the opening word, then 16 floats cut to their
// upper 24 bits. For example, 1000.0 is 0x447A0000 and becomes 0x3F447A00. The base tells the
// sweep's own projection, 300, from the camera's, 1000.
std::vector<u32> projection(f32 base) {
  std::vector<u32> w{0x3E000000};
  for (u32 i = 0; i < 16; ++i) w.push_back(0x3F000000 | (std::bit_cast<u32>(base + static_cast<f32>(i)) >> 8));
  return w;
}

// The second pass draws for counters 0 to 128 only; the v offsets sweep 1 - t / 256 and 1 - t /
// 128.
TEST_F(ViewSweepTest, DrawSweepsTheTextureInOneOrTwoPasses) {
  std::vector<f32> matrix;
  fake_line(eb::world_matrix_scaled_load::address, "matrix", 0, [&] {
    EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
    // The fake runs once per pass of the loop below, so the old matrix has to go first or the size
    // check would see 32 values.
    matrix.clear();
    for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(reg(R_A0) + 4 * i));
  });
  fake_line(eb::matrix_perspective::address, "projection", 0, [&] {
    EXPECT_EQ(reg(R_A0), CAMERA);
    EXPECT_EQ(guest_regs.f[12], std::bit_cast<f32>(0x3F5F66F4u));
    EXPECT_EQ(guest_regs.f[13], 1.5f);
    EXPECT_EQ(guest_regs.f[14], 5.0f);
    EXPECT_EQ(guest_regs.f[15], 7000.0f);
    for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_A1) + 4 * i, 300.0f + static_cast<f32>(i));
  });
  fake_line(eb::model_part_alpha_set::address, "alpha", {R_A1, R_A2}, [&] { EXPECT_EQ(reg(R_A0), MODEL); });
  // The two setters log different names, so the comparison also fixes their order.
  for (const auto& [a, name] : {std::pair{u32{eb::model_part_color_set::address}, "colour"},
                                std::pair{u32{eb::model_part_color2_set::address}, "colour2"}}) {
    fake_line(a, name, {R_A1}, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A2), 255u);
      EXPECT_EQ(reg(R_A3), 255u);
      EXPECT_EQ(reg(R_T0), 255u);
    });
  }
  fake_line(eb::model_draw::address, "draw", 0, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), MODEL_SET);
    // The draw gets only the low byte of group 0x0203, while the setters log the whole value as
    // 515.
    EXPECT_EQ(reg(R_A3), 3u);
  });
  for (u32 i = 0; i < 3; ++i) psp_store_float(RECORD + AREA_VIEW_SWEEP_POSITION + 4 * i, -10.0f - static_cast<f32>(i));
  // The counters cover both sides of the limit: 0 and 128 draw twice, 129 and 255 once. 255 is
  // also the highest counter an active frame reaches.
  for (u32 t : {0u, 128u, 129u, 255u}) {
    clear_lines();
    // Rewinds the list, so each round's words start at the same address and none remain from the
    // round before.
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u16(RECORD + AREA_VIEW_SWEEP_COUNTER, t);
    // Opacity 0 in the first round must give alpha 0 and still make both draws, since the draw
    // itself does not test the opacity.
    psp_store_float(RECORD + AREA_VIEW_SWEEP_OPACITY, t == 0 ? 0.0f : 1.0f);
    reg(R_A0) = RECORD;
    run(gs::area_view_sweep_draw::address);
    const bool second = t < 129;
    std::vector<std::string> want{"matrix", "projection", "alpha 515 " + std::to_string(t == 0 ? 0 : 255), "colour 515",
                                  "colour2 515", "draw"};
    if (second) want.push_back("draw");
    EXPECT_EQ(lines(), want) << t;
    std::vector<u32> words{0xDBFF0006, 0xE7000001, 0xDE000001};
    const std::vector<u32> own = projection(300);
    words.insert(words.end(), own.begin(), own.end());
    words.push_back(0x4B000000 | (std::bit_cast<u32>(1.0f - static_cast<f32>(t) * 0.00390625f) >> 8));
    // At 128 the first pass has the offset 1 - 128 / 256 = 0.5, and the second has 1 - 128 / 128 =
    // 0, the end of its faster sweep. The two words are adjacent because the faked calls between
    // them add nothing to the list.
    if (second) words.push_back(0x4B000000 | (std::bit_cast<u32>(1.0f - static_cast<f32>(t) * 0.0078125f) >> 8));
    // The state words come back before the camera's projection; this order is part of the expected
    // list.
    words.insert(words.end(), {0x4B000000, 0xE7000000, 0xDE000005, 0xDBFF8007});
    const std::vector<u32> camera = projection(1000);
    words.insert(words.end(), camera.begin(), camera.end());
    std::vector<u32> got;
    for (u32 a = GE_LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) got.push_back(psp_load_u32(a));
    EXPECT_EQ(got, words) << t;
    ASSERT_EQ(matrix.size(), 16u);
    // Twelve lanes are compared, so the fourth lane of the three axis rows is expected unchanged
    // as well. Only x, y and z of the last row come from the record; its fourth lane keeps the
    // camera's 16.
    for (u32 i = 0; i < 12; ++i) EXPECT_EQ(matrix[i], static_cast<f32>(i + 1));
    EXPECT_EQ(matrix[12], -10.0f);
    EXPECT_EQ(matrix[13], -11.0f);
    EXPECT_EQ(matrix[14], -12.0f);
    EXPECT_EQ(matrix[15], 16.0f);
  }
}

TEST_F(ViewSweepTest, InitAndDestructorFollowTheFamily) {
  put_handler(VIEW_SWEEP_START_STATE, 0x0C000000);
  reg(R_A0) = RECORD;
  reg(R_A1) = PARAMS + 0x40;
  run(gs::area_view_sweep_init::address);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), PARAMS + 0x40);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0C000000u);
  reg(R_A0) = RECORD;
  run(gs::area_view_sweep_destruct::address);
  EXPECT_EQ(reg(R_V0), RECORD);
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
  // The destructor accepts a zero record and must hand that zero back in v0, just as it returned
  // the record's address above.
  reg(R_A0) = 0;
  run(gs::area_view_sweep_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
