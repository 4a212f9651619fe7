/*
 * Runs the wave and turn channels of the em21 parts frame by frame on a monster laid out in guest
 * memory. The fixture fills the per-part tables with values that differ by table and part, so a
 * wait or angle read back shows which entry was used. The tests write the mode byte directly to
 * steer the channels, while the last two go through em21_parts_set_mode with a faked hit-point
 * fraction. States, waits and ticks persist in the work area, so repeated calls act as successive
 * frames.
 */
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em21.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"
#include "game_records/em21/globals.h"

namespace em = game::em21;
namespace gt = game::game_task;

namespace {

constexpr u32 M = 0x08C00000;
constexpr u32 W = M + EM21_MONSTER_WORK;
// Part j has its list 0x100 * j above the base, which leaves room for 64 entries of 4 bytes.
constexpr u32 LIST_A = 0x08C40000, LIST_B = 0x08C41000;

class Em21PartsTest : public GuestTest {
 protected:
  // Returned in f0 by the fake below; with a maximum of 1000 it puts the mode threshold at 500.
  f32 fraction = 0.5f;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em21::kit_register_module);
    fake_fn(gt::actor_kind_hp_fraction::address, [this] {
      EXPECT_EQ(reg(R_A0), M);
      guest_regs.f[0] = fraction;
    });
    // Part 1, for example, gets first waits 4 and 14, list waits 24 and 34, and turn target
    // 0x2000.
    for (u32 j = 0; j < 4; ++j) {
      psp_store_u32(EM21_PART_LISTS_A + 4 * j, LIST_A + 0x100 * j);
      psp_store_u32(EM21_PART_LISTS_B + 4 * j, LIST_B + 0x100 * j);
      psp_store_u16(EM21_PART_FIRST_WAIT_1 + 2 * j, 3 + j);
      psp_store_u16(EM21_PART_FIRST_WAIT_2 + 2 * j, 13 + j);
      psp_store_u16(EM21_PART_LIST_WAIT_1 + 2 * j, 23 + j);
      psp_store_u16(EM21_PART_LIST_WAIT_2 + 2 * j, 33 + j);
      psp_store_u16(EM21_PART_TURN_TARGETS + 2 * j, 0x1000 * (j + 1));
    }
  }
  void set_mode(u32 m) { psp_store_u8(W + EM21_WORK_MODE, m); }
  // These readers repeat the strides of the work area: 2 bytes per part for states, waits and
  // ticks, 4 for angles and values.
  u32 wave_state(u32 j) const { return psp_load_u8(W + EM21_WORK_SLOT_STATE + 2 * j); }
  u32 turn_state(u32 j) const { return psp_load_u8(W + EM21_WORK_SLOT_BYTE2 + 2 * j); }
  u32 wait(u32 j) const { return psp_load_u16(W + EM21_WORK_SLOT_VALUE + 2 * j); }
  u32 angle(u32 j) const { return psp_load_u16(W + EM21_WORK_SLOT_TURN_X + 4 * j); }
  u32 value(u32 j) const { return psp_load_u16(W + EM21_WORK_SLOT_TURN_Y + 4 * j); }
  u32 tick(u32 j) const { return psp_load_u16(W + EM21_WORK_SLOT_TICK + 2 * j); }
  // An entry holds the last tick it applies to, then the amount added on each of those ticks. From
  // the second entry on, a last tick of 0 ends the list and its value replaces the sum.
  void entry(u32 list, u32 k, u16 last, u16 v) {
    psp_store_u16(list + 4 * k, last);
    psp_store_u16(list + 4 * k + 2, v);
  }
  void wave(u32 j) {
    reg(R_A0) = M;
    reg(R_A1) = j;
    call(em::em21_part_wave_step::address);
  }
  void turn(u32 j) {
    reg(R_A0) = M;
    reg(R_A1) = j;
    call(em::em21_part_turn_step::address);
  }
};

TEST_F(Em21PartsTest, WaveWaitsPlaysListAAndWaitsAgain) {
  set_mode(1);
  entry(LIST_A + 0x100, 0, 1, 5);
  entry(LIST_A + 0x100, 1, 3, 10);
  entry(LIST_A + 0x100, 2, 0, 0x777);
  wave(1);
  EXPECT_EQ(wave_state(1), 1u);
  EXPECT_EQ(wait(1), 4u);
  // The wait falls from 4 to 1 and the channel keeps waiting, since it leaves this state at 0 or
  // below.
  for (int i = 0; i < 3; ++i) wave(1);
  EXPECT_EQ(wave_state(1), 1u);
  EXPECT_EQ(wait(1), 1u);
  wave(1);  // 0: the list starts
  EXPECT_EQ(wave_state(1), 2u);
  EXPECT_EQ(wait(1), 0u);
  EXPECT_EQ(tick(1), 0u);
  const u32 adds[] = {5, 5, 10, 10};  // ticks 0, 1 under entry 0; 2, 3 under entry 1
  u32 v = 0;
  for (const u32 a : adds) {
    wave(1);
    v += a;
    EXPECT_EQ(value(1), v);
  }
  // Tick 4 is past both last ticks, 1 and 3, so the closing entry overwrites the sum of 30. Mode 1
  // then takes the list wait 23 + 1 = 24.
  wave(1);  // tick 4: the list ends
  EXPECT_EQ(value(1), 0x777u);
  EXPECT_EQ(wave_state(1), 1u);
  EXPECT_EQ(wait(1), 24u);
}

TEST_F(Em21PartsTest, WaveInMode2PlaysListBAndEndsIdleInMode0) {
  set_mode(2);
  // A last tick of 0 in the first entry does not end the list, so this entry still plays on tick
  // 0.
  entry(LIST_B, 0, 0, 7);
  entry(LIST_B, 1, 0, 9);
  wave(0);
  EXPECT_EQ(wait(0), 13u);
  psp_store_u16(W + EM21_WORK_SLOT_VALUE, 1);
  wave(0);
  EXPECT_EQ(wave_state(0), 3u);
  wave(0);  // tick 0 under entry 0
  EXPECT_EQ(value(0), 7u);
  wave(0);  // tick 1: ended, mode 2
  EXPECT_EQ(value(0), 9u);
  EXPECT_EQ(wave_state(0), 1u);
  EXPECT_EQ(wait(0), 33u);
  // Puts the channel back to the closing tick of list B, so that the same ending can be seen in
  // mode 0, where it goes idle instead of waiting.
  psp_store_u8(W + EM21_WORK_SLOT_STATE, 3);
  psp_store_u16(W + EM21_WORK_SLOT_TICK, 1);
  set_mode(0);
  wave(0);
  EXPECT_EQ(wave_state(0), 0u);
  wave(0);  // mode 0 starts nothing
  EXPECT_EQ(wave_state(0), 0u);
}

// From idle, mode 3 starts no wait, so the waiting state is written by hand. Part 2's fields lie
// at +4. When a wait runs out, only mode 2 picks list B.
TEST_F(Em21PartsTest, WaitEndingInMode3PlaysListA) {
  set_mode(3);
  psp_store_u8(W + EM21_WORK_SLOT_STATE + 4, 1);
  psp_store_u16(W + EM21_WORK_SLOT_VALUE + 4, 0);  // 0 - 1: at or below 0
  psp_store_u16(W + EM21_WORK_SLOT_TICK + 4, 9);    // left from the last list
  wave(2);
  EXPECT_EQ(wave_state(2), 2u);
  EXPECT_EQ(wait(2), 0u);  // not the -1 the count reached
  EXPECT_EQ(tick(2), 0u);
}

// Each moving frame covers the remaining distance divided by the frames left. The first has 19
// left, so 0x4000 / 19 = 862 is added going forward; with 1 left the whole rest is covered, which
// absorbs the truncation.
TEST_F(Em21PartsTest, TurnsForwardAndBack) {
  const struct {
    u32 mode, from, to;
    u32 first_step_to;
  } CASES[] = {
      {1, 0xC000, 0, 0xC000 + 0x4000 / 19},  // forward to 0
      {2, 0x3000, 0x1000, 0x3000 - 0x2000 / 19},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.mode);
    set_mode(c.mode);
    psp_store_u16(W + EM21_WORK_SLOT_TURN_X, c.from);
    psp_store_u8(W + EM21_WORK_SLOT_BYTE2, 0);
    turn(0);
    EXPECT_EQ(turn_state(0), c.mode == 1 ? 1u : 2u);
    EXPECT_EQ(angle(0), c.from);  // no move on the start frame
    turn(0);
    EXPECT_EQ(angle(0), c.first_step_to);
    for (int i = 0; i < 18; ++i) turn(0);
    EXPECT_EQ(angle(0), c.to);
    EXPECT_EQ(turn_state(0), c.mode == 1 ? 1u : 2u);
    turn(0);  // the 20th closes the turn
    EXPECT_EQ(turn_state(0), 0u);
    EXPECT_EQ(angle(0), c.to);
  }
}

// The end angle follows the direction already under way, not the mode: state 1 closes at 0
// although mode 2 would turn toward the target.
TEST_F(Em21PartsTest, TurnClosingSetsTheEndAngleWhereverTheAngleStands) {
  const struct {
    u32 state, end;
  } CASES[] = {{1, 0}, {2, 0x2000}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.state);
    set_mode(2);
    psp_store_u8(W + EM21_WORK_SLOT_BYTE2 + 2, c.state);  // part 1, target 0x2000
    psp_store_u8(W + EM21_WORK_SLOT_TURN_FRAMES + 1, 1);   // the last frame of the turn
    psp_store_u16(W + EM21_WORK_SLOT_TURN_X + 4, 0x1234);
    turn(1);
    EXPECT_EQ(angle(1), c.end);
    EXPECT_EQ(turn_state(1), 0u);
  }
}

// Turning back always subtracts, even when the target is above the angle. From 0x1000 to 0x3000
// the distance is 0xE000 modulo 0x10000, so the first step is 57344 / 19 = 3018 downward.
TEST_F(Em21PartsTest, TurnBackGoesDownwardThroughZero) {
  set_mode(3);
  psp_store_u16(W + EM21_WORK_SLOT_TURN_X + 8, 0x1000);  // part 2, target 0x3000
  turn(2);
  turn(2);
  EXPECT_EQ(angle(2), (0x1000u - 0xE000u / 19u) & 0xFFFFu);
  for (int i = 0; i < 19; ++i) turn(2);
  EXPECT_EQ(angle(2), 0x3000u);
  EXPECT_EQ(turn_state(2), 0u);
}

TEST_F(Em21PartsTest, NoTurnStartsWhereThereIsNothingToTurn) {
  set_mode(1);
  turn(0);  // angle 0 already
  EXPECT_EQ(turn_state(0), 0u);
  set_mode(2);
  psp_store_u16(W + EM21_WORK_SLOT_TURN_X, 0x1000);
  turn(0);  // at its target
  EXPECT_EQ(turn_state(0), 0u);
  // Mode 0 starts no turn, even though 0x5000 is neither 0 nor the part's target.
  set_mode(0);
  psp_store_u16(W + EM21_WORK_SLOT_TURN_X, 0x5000);
  turn(0);
  EXPECT_EQ(turn_state(0), 0u);
}

// A single update starts both channels of each part. The waits still hold their full 3 + j because
// the starting frame does not count down.
TEST_F(Em21PartsTest, UpdateStepsEveryPart) {
  set_mode(1);
  for (u32 j = 0; j < 4; ++j) psp_store_u16(W + EM21_WORK_SLOT_TURN_X + 4 * j, 0x100);
  reg(R_A0) = M;
  call(em::em21_parts_update::address);
  for (u32 j = 0; j < 4; ++j) {
    EXPECT_EQ(wave_state(j), 1u);
    EXPECT_EQ(wait(j), 3u + j);
    EXPECT_EQ(turn_state(j), 1u);
  }
}

// The threshold is 1000 * 0.5 = 500. Equality counts as low, so 500 turns mode 1 into 2 but leaves
// mode 3 alone. Modes 0 and 2 are not compared, and 0x101 is stored as the byte 1.
TEST_F(Em21PartsTest, SetModeFollowsTheHitPoints) {
  const struct {
    u32 mode;
    u16 hp;
    u32 after;
  } CASES[] = {{1, 500, 2}, {1, 499, 2}, {1, 501, 1}, {3, 500, 3}, {3, 501, 0}, {0, 1, 0}, {2, 9999, 2},
               {0x101, 600, 1}};
  psp_store_u16(M + GAME_ACTOR_HIT_POINTS_MAX, 1000);
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.mode);
    psp_store_u16(M + GAME_ACTOR_HIT_POINTS, c.hp);
    reg(R_A0) = M;
    reg(R_A1) = c.mode;
    call(em::em21_parts_set_mode::address);
    EXPECT_EQ(psp_load_u8(W + EM21_WORK_MODE), c.after);
  }
}

TEST_F(Em21PartsTest, SetModeComparesSigned) {
  fraction = -0.5f;  // value -500
  psp_store_u16(M + GAME_ACTOR_HIT_POINTS_MAX, 1000);
  // As signed 16 bits this is -501, below the threshold of -500, so mode 1 becomes 2. Read
  // unsigned as 65035 it would lie above the threshold and the mode would stay 1.
  psp_store_u16(M + GAME_ACTOR_HIT_POINTS, 0xFE0B);  // -501
  reg(R_A0) = M;
  reg(R_A1) = 1;
  call(em::em21_parts_set_mode::address);
  EXPECT_EQ(psp_load_u8(W + EM21_WORK_MODE), 2u);
}

}  // namespace
