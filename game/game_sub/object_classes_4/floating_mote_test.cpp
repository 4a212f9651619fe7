// The floating mote: the initialiser's four settings, the start's place, lifetime and drift
// direction, the shining pulse and drift, the fade out with its restart or end, and the draw.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/eboot/graphics_base/camera_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/floating_mote.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the mote's guest functions by address on a record in emulated memory and compares the
// fields they leave. SetUp fills that record, the pointers to the work area, display list and
// camera, and a fake random source. A test then queues its rolls in the order the function will
// take them, loads the argument registers and runs the function. Handlers that a run should
// install are planted beforehand as recognisable addresses, so a state change shows as a new word
// in the record. The draw's engine calls are replaced by fakes that check, capture or log their
// arguments.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 SETTINGS = 0x08D10000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 CAMERA = 0x08E00000;
constexpr u32 OLD_HANDLER = 0x0A000000;
constexpr double PI = 3.14159265358979323846;

class FloatingMoteTest : public CallLinesOf<AreaLeafTest> {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // Each word gets a pattern holding its own offset, so a field that a function forgets to write
    // shows up as 0x7777xxxx instead of a believable zero.
    for (u32 a = RECORD; a < RECORD + 128; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    // The handler takes three words; the tests compare only the first, which stays OLD_HANDLER as
    // long as no state is installed.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u32(CAMERA_PTR, CAMERA);
    // The group is wider than a byte on purpose: the colour and alpha calls get the halfword
    // 0x0108, while model_draw gets only its low byte, 8.
    psp_store_u16(RECORD + AREA_FLOATING_MOTE_GROUP, 0x0108);
    // The box sizes cover three cases of the scatter: 64 and 10 are ordinary divisors, and 0.5
    // truncates to a divisor of 0.
    const f32 base[4] = {100, 200, 300, 1}, box[4] = {64, 0.5f, 10, 0};
    for (u32 i = 0; i < 4; ++i) {
      psp_store_float(RECORD + AREA_FLOATING_MOTE_BASE + 4 * i, base[i]);
      psp_store_float(RECORD + AREA_FLOATING_MOTE_BOX + 4 * i, box[i]);
    }
    // Hands out the queued rolls first in, first out. A function that rolls more often than the
    // test expects fails here on the empty queue, and v0 then keeps its old value.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ASSERT_FALSE(rolls.empty());
      reg(R_V0) = rolls.front();
      rolls.pop_front();
    });
  }
  static f32 fl(u32 offset) { return psp_load_float(RECORD + offset); }
  static void options(u32 bits) { psp_store_u32(RECORD + AREA_FLOATING_MOTE_OPTIONS, bits); }
  // One frame of the mote. A shining frame takes two rolls, x before z, which must be queued
  // first; a fading frame takes none.
  void update() {
    reg(R_A0) = RECORD;
    run(gs::area_floating_mote_update::address);
  }
  std::deque<u32> rolls;
};

TEST_F(FloatingMoteTest, InitKeepsItsOptionsGroupBaseAndBox) {
  put_handler(FLOATING_MOTE_START_STATE, 0x0C000000);
  // Eight consecutive words: the first four are read as the base point and the next four as the
  // box, so swapped or overlapping copies would give wrong values.
  for (u32 i = 0; i < 8; ++i) psp_store_u32(SETTINGS + 4 * i, 0x40000000 + i);
  // The placement is no part of the initialiser's work and must survive it; the three fields after
  // it hold junk that must be replaced.
  psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, 0x5151);
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 0x55);
  psp_store_u32(RECORD + AREA_SUB_RECORD_RENDER_NEXT, 0x55);
  psp_store_u32(RECORD + AREA_SUB_RECORD_RENDER_DEPTH, 0x55);
  reg(R_A0) = RECORD;
  reg(R_A1) = 6;
  // The high half is junk, because only the low 16 bits may reach the group field.
  reg(R_A2) = 0xABCD0123;
  reg(R_A3) = SETTINGS;
  reg(R_T0) = SETTINGS + 16;
  run(gs::area_floating_mote_init::address);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_NEXT), 0u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_DEPTH), 0u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0C000000u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_FLOATING_MOTE_OPTIONS), 6u);
  EXPECT_EQ(psp_load_u16(RECORD + AREA_FLOATING_MOTE_GROUP), 0x0123u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(psp_load_u32(RECORD + AREA_FLOATING_MOTE_BASE + 4 * i), 0x40000000 + i);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_FLOATING_MOTE_BOX + 4 * i), 0x40000004 + i);
  }
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), 0x5151u);
}

// Scattered: each lane gets roll mod trunc(size) - size / 2 (a size below 1 keeps the roll);
// otherwise the base point itself. Then the lifetime and the drift's directions.
TEST_F(FloatingMoteTest, StartPlacesItAndRollsItsLifeAndDrift) {
  put_handler(FLOATING_MOTE_RUN_STATE, 0x0B000000);
  options(AREA_FLOATING_MOTE_SCATTERED);
  // Rolls in order of use: x, y, z, lifetime, x direction, z direction. For x, 70 mod 64 is 6,
  // giving 100 + 6 - 32 = 74. For y the division by 0 leaves the whole roll as remainder, giving
  // 200 + 3 - 0.25 = 202.75. For z, 25 mod 10 is 5, giving 300. The lifetime uses the low two bits
  // of 0x0102, and each direction only the lowest bit.
  rolls = {70, 3, 25, 0x0102, 1, 2};
  reg(R_A0) = RECORD;
  run(gs::area_floating_mote_start::address);
  EXPECT_TRUE(rolls.empty());
  EXPECT_EQ(fl(AREA_FLOATING_MOTE_POSITION), 100.0f + 6 - 32);
  EXPECT_EQ(fl(AREA_FLOATING_MOTE_POSITION + 4), 200.0f + 3 - 0.25f);
  EXPECT_EQ(fl(AREA_FLOATING_MOTE_POSITION + 8), 300.0f + 5 - 5);
  // The fourth lane is copied from the base without a roll.
  EXPECT_EQ(fl(AREA_FLOATING_MOTE_POSITION + 12), 1.0f);
  EXPECT_EQ(psp_load_u16(RECORD + AREA_FLOATING_MOTE_LIFETIME), 420u);  // (2 + 5) x 60
  EXPECT_EQ(psp_load_u8(RECORD + AREA_FLOATING_MOTE_X_BACK), 1u);
  EXPECT_EQ(psp_load_u8(RECORD + AREA_FLOATING_MOTE_Z_BACK), 0u);
  EXPECT_EQ(psp_load_u8(RECORD + AREA_FLOATING_MOTE_PHASE), 0u);
  EXPECT_EQ(psp_load_u16(RECORD + AREA_FLOATING_MOTE_COUNTER), 0u);
  EXPECT_EQ(fl(AREA_FLOATING_MOTE_OPACITY), 1.0f);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0B000000u);
  options(0);
  // Without the scatter no place is rolled, so three rolls are enough; a lifetime roll of 3 gives
  // the longest life, (3 + 5) x 60.
  rolls = {3, 0, 0};
  reg(R_A0) = RECORD;
  run(gs::area_floating_mote_start::address);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(RECORD + AREA_FLOATING_MOTE_POSITION + 4 * i), psp_load_u32(RECORD + AREA_FLOATING_MOTE_BASE + 4 * i));
  EXPECT_EQ(psp_load_u16(RECORD + AREA_FLOATING_MOTE_LIFETIME), 480u);
}

// Shining n of the lifetime pulses |sin(n pi / 32)|; the last frame turns to fading with 10 to go.
TEST_F(FloatingMoteTest, ShiningPulsesAndDriftsThenFades) {
  options(0);
  psp_store_u8(RECORD + AREA_FLOATING_MOTE_PHASE, 0);
  psp_store_u16(RECORD + AREA_FLOATING_MOTE_COUNTER, 0);
  psp_store_u16(RECORD + AREA_FLOATING_MOTE_LIFETIME, 300);
  psp_store_u8(RECORD + AREA_FLOATING_MOTE_X_BACK, 1);
  psp_store_u8(RECORD + AREA_FLOATING_MOTE_Z_BACK, 0);
  for (u32 i = 0; i < 3; ++i) psp_store_float(RECORD + AREA_FLOATING_MOTE_POSITION + 4 * i, 0.0f);
  // 63 is the largest step, 0.2 + 63 x 0.02 = 1.46, made negative by the x direction. 0x40 has its
  // low six bits clear and so gives the smallest, 0.2. The height moves by half the sum, -0.63.
  rolls = {63, 0x40};
  update();
  EXPECT_NEAR(fl(AREA_FLOATING_MOTE_OPACITY), std::fabs(std::sin(PI / 32)), 1e-6);
  EXPECT_FLOAT_EQ(fl(AREA_FLOATING_MOTE_POSITION), -(0.2f + 63 * 0.02f));
  EXPECT_FLOAT_EQ(fl(AREA_FLOATING_MOTE_POSITION + 8), 0.2f);
  EXPECT_FLOAT_EQ(fl(AREA_FLOATING_MOTE_POSITION + 4), (-(0.2f + 63 * 0.02f) + 0.2f) / 2);
  // The first update brought the counter to 1, so n runs from 2 to 299, the last value below the
  // lifetime of 300.
  for (u32 n = 2; n < 300; ++n) {
    rolls = {0, 0};
    update();
    ASSERT_NEAR(fl(AREA_FLOATING_MOTE_OPACITY), std::fabs(std::sin(n * PI / 32)), 2e-6) << n;
  }
  const f32 last = fl(AREA_FLOATING_MOTE_OPACITY);
  // The frame that turns to fading still drifts and so needs its two rolls, but it leaves the
  // opacity at the value of frame 299.
  rolls = {0, 0};
  update();
  EXPECT_EQ(psp_load_u8(RECORD + AREA_FLOATING_MOTE_PHASE), 1u);
  EXPECT_EQ(psp_load_u16(RECORD + AREA_FLOATING_MOTE_COUNTER), 10u);
  EXPECT_EQ(fl(AREA_FLOATING_MOTE_OPACITY), last);
}

// Fading: nine frames of a tenth less, the tenth ends the run: the restart state or the end.
TEST_F(FloatingMoteTest, FadingEndsInARestartOrTheRecordsEnd) {
  for (u32 opts : {0u, AREA_FLOATING_MOTE_RESTARTS}) {
    options(opts);
    psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
    // The first pass leaves changed flags and the second needs the old handler again, so each pass
    // sets the whole state anew.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    put_handler(FLOATING_MOTE_AGAIN_STATE, 0x0D000000);
    psp_store_u8(RECORD + AREA_FLOATING_MOTE_PHASE, 1);
    psp_store_u16(RECORD + AREA_FLOATING_MOTE_COUNTER, 10);
    psp_store_float(RECORD + AREA_FLOATING_MOTE_OPACITY, 1.0f);
    f32 want = 1.0f;
    for (u32 n = 1; n <= 9; ++n) {
      update();
      // Same arithmetic in the same order as the update, so the floats can be compared exactly;
      // after nine frames about 0.387 is left.
      want = want - want / 10.0f;
      ASSERT_EQ(fl(AREA_FLOATING_MOTE_OPACITY), want) << n;
    }
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
    update();
    // The tenth frame takes the counter to 0 and ends the run without touching the opacity.
    EXPECT_EQ(fl(AREA_FLOATING_MOTE_OPACITY), want);
    // Ending clears the alive bit, 3 to 2, and leaves the handler; restarting keeps the flags and
    // changes the handler.
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), opts ? 3u : 2u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), opts ? 0x0D000000u : OLD_HANDLER);
  }
  // A phase that is neither shining nor fading is left alone, so the counter stays at 5.
  psp_store_u8(RECORD + AREA_FLOATING_MOTE_PHASE, 2);
  psp_store_u16(RECORD + AREA_FLOATING_MOTE_COUNTER, 5);
  update();
  EXPECT_EQ(psp_load_u16(RECORD + AREA_FLOATING_MOTE_COUNTER), 5u);
}

TEST_F(FloatingMoteTest, DrawsTheCameraFacingBillboardAtItsOpacity) {
  // Sixteen different values show which camera elements reach the billboard: the three axes do,
  // but the camera's own translation and fourth column must not.
  for (u32 i = 0; i < 16; ++i) psp_store_float(CAMERA + CAMERA_TO_WORLD + 4 * i, 1.0f + static_cast<f32>(i));
  for (u32 i = 0; i < 3; ++i) psp_store_float(RECORD + AREA_FLOATING_MOTE_POSITION + 4 * i, 5.0f * static_cast<f32>(i + 1));
  psp_store_float(RECORD + AREA_FLOATING_MOTE_OPACITY, 0.5f);
  std::vector<f32> m;
  // The matrix lies in the draw's stack frame, so it is copied out during the call, while that
  // frame is still open.
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
    m.clear();
    for (u32 i = 0; i < 16; ++i) m.push_back(psp_load_float(reg(R_A0) + 4 * i));
  });
  for (u32 a : {u32{eb::model_part_color_set::address}, u32{eb::model_part_color2_set::address}}) {
    logged_line(a, "colour", {}, [this] {
      EXPECT_EQ(reg(R_A1), 0x0108u);
      EXPECT_EQ(reg(R_T0), 255u);
    });
  }
  logged_line(eb::model_part_alpha_set::address, "alpha", [](const guest_call& c) {
    return c.name + " " + std::to_string(c.arg(2));
  });
  logged_line(eb::model_draw::address, "draw", [](const guest_call& c) {
    return c.name + " " + std::to_string(c.arg(3));
  }, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A2), MODEL_SET);
  });
  for (u32 opts : {0u, AREA_FLOATING_MOTE_SCALED}) {
    options(opts);
    clear_log();
    // Rewinds the list so that each pass compares only its own four command words.
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    reg(R_A0) = RECORD;
    run(gs::area_floating_mote_draw::address);
    // 0.5 x 255 is 127.5, which the conversion cuts to 127.
    EXPECT_EQ(lines(), (std::vector<std::string>{"colour", "colour", "alpha 127", "draw 8"}));
    // The scaled option shrinks the axes by the opacity; the position below must stay unscaled in
    // both passes.
    const f32 s = opts ? 0.5f : 1.0f;
    ASSERT_EQ(m.size(), 16u);
    for (u32 r = 0; r < 3; ++r) {
      for (u32 i = 0; i < 3; ++i) EXPECT_EQ(m[4 * r + i], s * (1.0f + static_cast<f32>(4 * r + i)));
      EXPECT_EQ(m[4 * r + 3], 0.0f);
    }
    EXPECT_EQ(m[12], 5.0f);
    EXPECT_EQ(m[14], 15.0f);
    EXPECT_EQ(m[15], 1.0f);
    std::vector<u32> words;
    for (u32 a = GE_LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) words.push_back(psp_load_u32(a));
    EXPECT_EQ(words, (std::vector<u32>{0xDBFF0006, 0xE7000001, 0xDBFF8007, 0xE7000000}));
  }
  // Makes the running state's handler equal to the one SetUp put in the record, the condition
  // under which the submit queues anything.
  put_handler(FLOATING_MOTE_RUNNING_STATE, OLD_HANDLER);
  fake_queue(RECORD, FLOATING_MOTE_RUNNING_STATE);
  EXPECT_EQ(queue(gs::area_floating_mote_submit::address, RECORD), (std::vector<Queued>{{7, RECORD + AREA_FLOATING_MOTE_POSITION, 0}}));
  reg(R_A0) = RECORD;
  run(gs::area_floating_mote_destruct::address);
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
}

}  // namespace
