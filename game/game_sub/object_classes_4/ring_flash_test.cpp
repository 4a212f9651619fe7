// The ring flash: the start's pause, the update's hide-and-show cycle with the look table's setup
// blocks and the ring placement, the spawning look's effects, the queueing while shown and the
// camera-facing draw with its fade and parts.
#include <gtest/gtest.h>

#include <bit>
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
#include "game/game_sub/object_classes_4/ring_flash.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the flash's guest routines on a record laid out by hand in emulated memory and checks the
// fields, calls and GE words they leave. Random numbers come from a scripted queue that must hold
// the rolls in the order the update takes them: the look, that look's own setup rolls and the ring
// angle when it shows, then a single roll for the pause when it hides. State, counter, look, turn,
// scale and position live in the record, so a test reaches a chosen point of the cycle by storing
// them and running one routine.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 SLOT_24_FN = 0x08D40000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 CAMERA = 0x08E00000;
constexpr u32 OLD_HANDLER = 0x0A000000;
constexpr double PI = 3.14159265358979323846;

class RingFlashTest : public CallLinesOf<AreaLeafTest> {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // Each word is filled with a marker holding its own offset, so a field that a routine should
    // write does not pass by being zero beforehand. The stores below must follow this fill or it
    // would overwrite them.
    for (u32 a = RECORD; a < RECORD + 80; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    // The handler is three words, and each gets a different value.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24_FN);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u32(CAMERA_PTR, CAMERA);
    // The looks' setup blocks in the order of their code; 4 and 5 go straight to the placement.
    const u32 blocks[6] = {0x09cc675c, 0x09cc678c, 0x09cc67ec, 0x09cc6854, 0x09cc68d0, 0x09cc68d0};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(RING_FLASH_LOOK_TABLE + 4 * i, blocks[i]);
    // Serves the scripted rolls in place of the generator. On an empty queue the ASSERT fails the
    // test and leaves the lambda before front() is reached, so a path that rolls too often is
    // reported.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ASSERT_FALSE(rolls.empty());
      reg(R_V0) = rolls.front();
      rolls.pop_front();
      // Runs after the pop, so a hook that finds the queue empty knows the last scripted roll has
      // just been taken.
      if (on_roll) on_roll();
    });
  }
  static u32 state() { return psp_load_u8(RECORD + AREA_RING_FLASH_STATE); }
  // Read as signed because the hidden count goes below 0 before the flash shows: a stored 0xFFFF
  // is -1 here, not 65,535.
  static s32 counter() { return static_cast<s16>(psp_load_u16(RECORD + AREA_RING_FLASH_COUNTER)); }
  static f32 fl(u32 offset) { return psp_load_float(RECORD + offset); }
  void update() {
    reg(R_A0) = RECORD;
    run(gs::area_ring_flash_update::address);
  }
  std::deque<u32> rolls;
  std::function<void()> on_roll;
};

TEST_F(RingFlashTest, StartHidesItForARandomPause) {
  put_handler(RING_FLASH_RUN_STATE, 0x0B000000);
  fake_fn(SLOT_24_FN, [] {});
  // The expected pause of 7 is the last hex digit of this roll.
  rolls = {0x1237};
  // State, look and turn start at 5 so that their reset to 0 is visible.
  psp_store_u8(RECORD + AREA_RING_FLASH_STATE, 5);
  psp_store_u8(RECORD + AREA_RING_FLASH_LOOK, 5);
  psp_store_u16(RECORD + AREA_RING_FLASH_TURN, 5);
  reg(R_A0) = RECORD;
  run(gs::area_ring_flash_start::address);
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(psp_load_u8(RECORD + AREA_RING_FLASH_LOOK), 0u);
  EXPECT_EQ(counter(), 7);
  EXPECT_EQ(psp_load_u16(RECORD + AREA_RING_FLASH_TURN), 0u);
  EXPECT_EQ(calls(SLOT_24_FN), 1u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0B000000u);
}

// One look's script and result: the roll that picks the look, the rolls its setup takes in order,
// and the height, turn and scale expected afterwards. The turn is compared as the unsigned 16-bit
// field, so a negative one is written in wrapped form, as 1 - 2048 = -2047 = 0xF801.
struct LookCase {
  u32 look_roll;
  std::vector<u32> setup_rolls;
  f32 height;
  u32 turn;
  f32 scale;
};

// Each look's setup rolls its height, turn and scale; then the angle roll places it on the ring.
TEST_F(RingFlashTest, AFlashTakesItsLooksSetupAndARingPoint) {
  // Look 0 rolls only its turn: 0x0FFF counts as 0x07FF, less 1024 gives 1023. Look 1 rolls height
  // then turn: 0x13FF adds 0x3FF, so the height is 7300 + 1023 = 8323. In look 2 the first roll
  // counts three times: 6000 + 3 x 256 = 6768. Look 3 rolls height then scale, 0.7 + 1023 x 0.0003
  // = 1.0069, and sets its turn to 0.
  const LookCase cases[] = {
      {5, {0x0FFF}, 0.0f, 0x07FF - 1024, 1.0f},                        // look 0
      {6, {0x13FF, 0x0001}, 7300.0f + 0x3FF, 0xF801, 1.0f},             // look 1: 1 - 2048
      {7, {0x0100, 0x1FFF}, 6000.0f + 0x300, 0x0FFF - 2048, 1.0f},     // look 2
      {8, {0x07FF, 0x03FF}, 7000.0f + 0x7FF, 0, 0.7f + 1023 * 0.0003f},  // look 3
      {9, {}, 0.0f, 0x5151, 1.25f},                                    // look 4: placement only
      {0x10004, {}, 0.0f, 0x5151, 1.25f},                              // 65,540 as 16 bits: 4
  };
  for (const LookCase& c : cases) {
    psp_store_u8(RECORD + AREA_RING_FLASH_STATE, 0);
    // With the counter at 0 the next update takes it below 0, so a single call shows the flash.
    psp_store_u16(RECORD + AREA_RING_FLASH_COUNTER, 0);
    // Known values that a look without setup must leave alone: look 4 expects this same turn and
    // scale back, while its height must become 0 although the case before left 9047.
    psp_store_u16(RECORD + AREA_RING_FLASH_TURN, 0x5151);
    psp_store_float(RECORD + AREA_RING_FLASH_SCALE, 1.25f);
    rolls = {c.look_roll};
    rolls.insert(rolls.end(), c.setup_rolls.begin(), c.setup_rolls.end());
    rolls.push_back(0x2000);  // the ring angle: an eighth of a turn
    update();
    // An emptied queue proves the look took exactly its own number of rolls, no fewer.
    EXPECT_TRUE(rolls.empty());
    EXPECT_EQ(state(), 1u);
    EXPECT_EQ(counter(), 7);
    // The roll is cut to 16 bits before the remainder: 0x10004 gives 4, while the uncut 65,540 is
    // a multiple of 5 and would give look 0.
    EXPECT_EQ(psp_load_u8(RECORD + AREA_RING_FLASH_LOOK), (c.look_roll & 0xFFFF) % 5);
    EXPECT_EQ(psp_load_u16(RECORD + AREA_RING_FLASH_TURN), c.turn) << c.look_roll;
    EXPECT_FLOAT_EQ(fl(AREA_RING_FLASH_SCALE), c.scale) << c.look_roll;
    const double t = PI / 4;
    // The sine goes to x and the cosine to z. At an eighth of a turn both are 10,000 + 21,700 x
    // 0.7071, about 25,344.
    EXPECT_NEAR(fl(AREA_RING_FLASH_POSITION), 10000 + 21700 * std::sin(t), 0.02) << c.look_roll;
    EXPECT_EQ(fl(AREA_RING_FLASH_POSITION + 4), c.height) << c.look_roll;
    EXPECT_NEAR(fl(AREA_RING_FLASH_POSITION + 8), 10000 + 21700 * std::cos(t), 0.02) << c.look_roll;
    EXPECT_EQ(fl(AREA_RING_FLASH_POSITION + 12), 0.0f);
  }
}

// Hidden counts below 0 before it shows; shown lasts seven updates, then hides for 1 to 64.
TEST_F(RingFlashTest, TheCycleHidesCountsDownShowsSevenUpdatesAndHidesAgain) {
  psp_store_u8(RECORD + AREA_RING_FLASH_STATE, 0);
  psp_store_u16(RECORD + AREA_RING_FLASH_COUNTER, 2);
  update();
  update();
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(counter(), 0);
  rolls = {0, 0x0400, 0x4000};  // look 0, its turn, the ring angle
  update();  // below 0: shown
  EXPECT_EQ(state(), 1u);
  // Showing sets the counter to 7. Six updates bring it down to 1 with the flash still shown, and
  // the seventh reaches 0 and hides it.
  for (s32 n = 6; n >= 1; --n) {
    update();
    EXPECT_EQ(state(), 1u);
    EXPECT_EQ(counter(), n);
  }
  // Hiding takes one roll: the low six bits of 0xFFFF are 63, plus 1 gives the longest pause, 64.
  rolls = {0xFFFF};
  update();
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(counter(), 64);
  // States other than 0 and 1 leave the counter as it is. The queue is empty here, so a roll in
  // such a state would fail too.
  for (u32 s : {2u, 0xFFu}) {
    psp_store_u8(RECORD + AREA_RING_FLASH_STATE, s);
    update();
    EXPECT_EQ(counter(), 64);
  }
}

// Only a record whose look byte is 5 spawns: two class-0x11 effects, the debris burst and a
// third effect, in this order, at its new position.
TEST_F(RingFlashTest, TheSpawningLookMakesItsFourEffects) {
  // The logged line keeps what differs between the calls, argument 2 and the first float, while
  // the second lambda checks the registers that are the same for both effects.
  logged_line(gs::spawn_class11_at_position::address, "effect", [](const guest_call& c) {
    return c.name + " " + std::to_string(c.arg(2)) + " " + std::to_string(c.f[0]);
  }, [&] {
    EXPECT_EQ(reg(R_A0), RECORD + AREA_RING_FLASH_POSITION);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A3), 0u);
  });
  logged_line(gs::spawn_debris_burst::address, "burst", [](const guest_call& c) {
    return c.name + " " + std::to_string(c.f[0]);
  }, [&] {
    EXPECT_EQ(reg(R_A0), RECORD + AREA_RING_FLASH_POSITION);
    EXPECT_EQ(reg(R_A1), 0u);
    // The angle roll of 0 puts the point at z = 10,000 + 21,700 = 31,700. Finding it here shows
    // that the position is stored before the effects are spawned from it.
    EXPECT_NEAR(fl(AREA_RING_FLASH_POSITION + 8), 10000.0f + 21700.0f, 0.01f);  // placed first
  });
  psp_store_u8(RECORD + AREA_RING_FLASH_STATE, 0);
  psp_store_u16(RECORD + AREA_RING_FLASH_COUNTER, 0);
  rolls = {4, 0};
  // The look byte read back after the placement: as a record whose look is 5.
  on_roll = [&] {
    // A roll modulo 5 gives 0 to 4, so look 5 cannot come from the script. Look 4 takes no setup
    // rolls, which makes the angle the last one; the byte is changed at that moment, after the
    // update has stored its look and before it reads it back.
    if (rolls.empty()) psp_store_u8(RECORD + AREA_RING_FLASH_LOOK, 5);
  };
  update();
  EXPECT_EQ(lines(), (std::vector<std::string>{"effect 4 0.150000", "effect 9 1.000000", "burst 1.000000", "effect 11 1.000000"}));
  // The same rolls without the hook leave look 4 in the record, and nothing may be spawned.
  on_roll = nullptr;
  clear_log();
  psp_store_u8(RECORD + AREA_RING_FLASH_STATE, 0);
  psp_store_u16(RECORD + AREA_RING_FLASH_COUNTER, 0);
  rolls = {4, 0};
  update();
  EXPECT_TRUE(lines().empty());
}

TEST_F(RingFlashTest, QueuesOnlyWhileShownInLayerSixOrSeven) {
  // Gives the running state the handler value SetUp put in the record, so the record counts as
  // running and only its state byte decides.
  put_handler(RING_FLASH_RUNNING_STATE, OLD_HANDLER);
  fake_queue(RECORD, RING_FLASH_RUNNING_STATE);
  for (u32 look : {0u, 4u, 5u}) {
    psp_store_u8(RECORD + AREA_RING_FLASH_LOOK, look);
    psp_store_u8(RECORD + AREA_RING_FLASH_STATE, 1);
    EXPECT_EQ(queue(gs::area_ring_flash_submit::address, RECORD),
              (std::vector<Queued>{{look == 5 ? 7u : 6u, RECORD + AREA_RING_FLASH_POSITION, 0}}));
    psp_store_u8(RECORD + AREA_RING_FLASH_STATE, 0);
    EXPECT_TRUE(queue(gs::area_ring_flash_submit::address, RECORD).empty());
  }
}

// The rows are (s x Rz(turn)) x the camera's axes with the position as row 3; the blend colour
// dims over the last three updates; the part switches from 2 x look + 3 to + 4 below 6.
TEST_F(RingFlashTest, DrawFacesTheViewFadesAndSwitchesPart) {
  // Rows are the camera's axes in world space, stored 16 bytes apart. Since they differ from the
  // identity, a draw that ignored the camera would fail.
  const double k[3][3] = {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}};  // the camera turned a quarter
  for (u32 r = 0; r < 3; ++r) {
    for (u32 c = 0; c < 3; ++c) psp_store_float(CAMERA + CAMERA_TO_WORLD + 16 * r + 4 * c, static_cast<f32>(k[r][c]));
  }
  std::vector<f32> m;
  u32 part = 0;
  // Copies the matrix while the call is being made. Each draw replaces the copy, so the checks
  // after the loop see the one from the last pass.
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
    m.clear();
    for (u32 i = 0; i < 16; ++i) m.push_back(psp_load_float(reg(R_A0) + 4 * i));
  });
  fake_fn(eb::model_draw::address, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), MODEL_SET);
    part = reg(R_A3);
  });
  psp_store_u8(RECORD + AREA_RING_FLASH_LOOK, 2);
  psp_store_float(RECORD + AREA_RING_FLASH_SCALE, 2.0f);
  psp_store_u16(RECORD + AREA_RING_FLASH_TURN, 0xC000);  // minus a quarter turn
  for (u32 i = 0; i < 3; ++i) psp_store_float(RECORD + AREA_RING_FLASH_POSITION + 4 * i, 100.0f * static_cast<f32>(i + 1));
  // Indexed by the counter: 255 x n / 4 rounded down for 1 to 3 (63, 127, 191), full from 4 on.
  // Entry 0 is not used.
  const u32 fades[8] = {0, 63, 127, 191, 255, 255, 255, 255};
  for (u32 n = 1; n <= 7; ++n) {
    psp_store_u16(RECORD + AREA_RING_FLASH_COUNTER, n);
    // Rewinding the list cursor puts each pass's words at GE_LIST again, where they are read
    // below.
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    reg(R_A0) = RECORD;
    run(gs::area_ring_flash_draw::address);
    // For look 2 the parts are 7 and 8. The counter falls from 7, so 7 and 6 draw part 7 and 5
    // down to 1 draw part 8.
    EXPECT_EQ(part, n < 6 ? 8u : 7u) << n;
    const std::vector<u32> words{psp_load_u32(GE_LIST), psp_load_u32(GE_LIST + 4), psp_load_u32(GE_LIST + 8),
                                 psp_load_u32(GE_LIST + 12)};
    // The product copies the fade byte into all three colour channels: 63 = 0x3F gives 0xE03F3F3F.
    // The last two words put white and the standard alpha test back.
    EXPECT_EQ(words, (std::vector<u32>{0xDBFF0006, 0xE0000000 | fades[n] * 0x10101, 0xE0FFFFFF, 0xDBFF8007})) << n;
  }
  const double a = -PI / 2;
  const double rz[3][3] = {{std::cos(a), std::sin(a), 0}, {-std::sin(a), std::cos(a), 0}, {0, 0, 1}};
  ASSERT_EQ(m.size(), 16u);
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) {
      double s = 0;
      // Row vectors: the turn is applied first, then the camera. With minus a quarter turn the
      // first row is -2 times the camera's second axis, (0, -2, 0), and the second is 2 times its
      // first, (0, 0, 2).
      for (u32 q = 0; q < 3; ++q) s += 2.0 * rz[i][q] * k[q][j];
      EXPECT_NEAR(m[4 * i + j], s, 1e-5) << i << j;
    }
    EXPECT_EQ(m[4 * i + 3], 0.0f);
  }
  EXPECT_EQ(m[12], 100.0f);
  EXPECT_EQ(m[13], 200.0f);
  EXPECT_EQ(m[14], 300.0f);
  EXPECT_EQ(m[15], 1.0f);
}

// Init must replace the marker in the flags with 3 and install the start state; the destructor
// must leave the base node's table in the record's first word.
TEST_F(RingFlashTest, InitAndDestructorFollowTheFamily) {
  put_handler(RING_FLASH_START_STATE, 0x0C000000);
  reg(R_A0) = RECORD;
  run(gs::area_ring_flash_init::address);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0C000000u);
  reg(R_A0) = RECORD;
  run(gs::area_ring_flash_destruct::address);
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
}

}  // namespace
