// The em01 action change of group 3: the target look-up, each case's choice or fallback, and the
// choice of the point farthest from the target player.
#include "game/em01/monster/em01_test_fixture.h"

#include <cmath>

#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses that the tests fill with psp_store calls. They stand apart so that a pointer
// read from the wrong field cannot match an expected one by chance.
constexpr u32 PLAYERS = 0x08C50000, PLAYER = 0x08C51000, WORK = 0x08C80000;
constexpr u32 KIND = 11, SET = 0x08C52000, POINTS = 0x08C53000;

// Runs the real group-3 head and its cases against faked callees. The fakes for the select, scan,
// switch and change steps write to the log, so a test checks which steps ran and in what order.
// The player look-up and the yaw fake leave no log entry and only check their arguments.
class Em01ChangeGroup3Test : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    // Returns the member `player` as it is at the time of the call, so a test that sets it to 0
    // gets a look-up that finds nobody.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), psp_load_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER));
      reg(R_V0) = player;
    });
    // Logs the group, the number and the mode as full 32-bit values, so a number that keeps its
    // high halfword shows up as such (0x10000 is logged as 65536).
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("change " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    actor_fake(gt::actor_target_yaw_update::address, "select", {});
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), ACTOR + GAME_ACTOR_TARGET_POINT);
      reg(R_V0) = yaw_to;
    });
    // Writes `target_at` as three floats through the pointer in a2 and reports success. The code
    // under test must therefore pass a buffer of its own or an actor field there.
    fake_fn(gt::target_slot_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), psp_load_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER));
      EXPECT_EQ(reg(R_A3), 0u);
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A2) + 4 * k, target_at[k]);
      note("scan");
      reg(R_V0) = 1;
    });
    // The expected a1 is the word stored at SET + 8 at the end of SetUp, so this also checks the
    // walk from the kind byte to the kind's parameters, to the set, to its table.
    fake_fn(gt::actor_id_switch::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0x08C54000u);
      note("switch");
      reg(R_V0) = points;
    });
    // Case k of the table at number k.
    const u32 cases[16] = {em::em01_change_group3_target_case::address, em::psp_func_09D2DC8C::address,
                           em::psp_func_09D2DD38::address, em::psp_func_09D2DD98::address,
                           em::psp_func_09D2DEA4::address, em::psp_func_09D2E040::address,
                           em::psp_func_09D2E058::address, em::psp_func_09D2E310::address,
                           em::psp_func_09D2E398::address, em::psp_func_09D2E3B8::address,
                           em::psp_func_09D2E3EC::address, em::psp_func_09D2E42C::address,
                           em::psp_func_09D2E4DC::address, em::psp_func_09D2E574::address,
                           em::em01_group3_finish::address, em::psp_func_09D2E5B4::address};
    // The table has 40 entries. Numbers 16 to 39 share entry 14, the plain finish, while entry 15
    // leaves without a change.
    for (u32 k = 0; k < 40; ++k) psp_store_u32(EM01_CHANGE_GROUP3_CASES + 4 * k, cases[k < 16 ? k : 14]);
    // Target player 2 also fixes which element of the per-player arrays a case must read, such as
    // byte offset 8 in the ground distances.
    psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 2);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_TABLE_SET, SET);
    psp_store_u32(SET + 8, 0x08C54000);
  }
  // Points are packed 12 bytes apart, three floats with no fourth component, unlike the actor's
  // destination, which has a fourth float at +12.
  static void point(u32 k, f32 x, f32 y, f32 z) {
    psp_store_float(POINTS + 12 * k, x);
    psp_store_float(POINTS + 12 * k + 4, y);
    psp_store_float(POINTS + 12 * k + 8, z);
  }
  // Presets the motion speed to 3 so that the head's reset to 1 can be told from a field nobody
  // wrote.
  Log change(u32 number, u32 mode = 1) {
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 3.0f);
    reg(R_A1) = number;
    reg(R_A2) = mode;
    return run(em::em01_change_action_group3::address);
  }
  static void at(f32 x, f32 y, f32 z) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION, x);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Z, z);
  }
  static void destination(f32 x, f32 y, f32 z) {
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, x);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, y);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, z);
  }
  static u32 timer() { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }
  // Reads the field that cases 3, 11 and 12 fill with a value derived from distance; case 3 clamps
  // it.
  static f32 rate() { return psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT); }
  static void route(u32 mode, u32 param) {
    psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, mode);
    psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_PARAM, param);
  }
  // The fakes read these when they are called, so a test may change them between two runs. A new
  // fixture object per test brings the defaults back.
  u32 player = PLAYER, yaw_to = 0, points = POINTS;
  f32 target_at[3] = {0.0f, 0.0f, 0.0f};
};

// 40 is the first number past the table and must reach the change without a table read. For
// 0x10000 only the low halfword picks the case, yet the whole number is passed on.
TEST_F(Em01ChangeGroup3Test, HeadChangesAtOnceForLargeNumbers) {
  EXPECT_EQ(change(40, 3), Log{"change 3,40,3 @0"});
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
  EXPECT_EQ(change(0x10000, 3), (Log{"select @0", "change 3,65536,3 @0"}));  // the low halfword 0
  EXPECT_EQ(change(14, 3), Log{"change 3,14,3 @0"});
  EXPECT_EQ(change(15, 3), Log{});  // straight to the exit
}

// In these rows bit 0 of the seed chooses the variant. For kinds 5 and 50 a set bit 8 moves the
// choice to other numbers: with kind 5, 0x0100 gives 5 and 0x0101 gives 14, while 0x0000 keeps 1
// and 0x0001 gives 26.
TEST_F(Em01ChangeGroup3Test, RandomVariantByKindAndSeed) {
  const struct {
    u32 kind, seed, number;
  } CASES[] = {{11, 0x0101, 26}, {11, 0x0100, 1}, {1, 0x0001, 26}, {5, 0x0100, 5},
               {5, 0x0101, 14},  {5, 0x0001, 26}, {5, 0x0000, 1},   {41, 0x0100, 1},
               {41, 0x0101, 26}, {49, 0x0100, 1}, {49, 0x0101, 26}, {50, 0x0100, 5}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.kind * 0x10000 + c.seed);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, c.seed);
    reg(R_A1) = 0;
    // A table value of 1 means the request is kept, high halfword included, so 0x10001 is
    // expected. A replacement number comes without that high part.
    EXPECT_EQ(change(0x10001), Log{"change 3," + std::to_string(c.number == 1 ? 0x10001 : c.number) + ",1 @0"});
  }
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 5);
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 0x101);
  // With this flag set, a mode whose low byte is 0 keeps the requested number. Mode 1 is still
  // replaced, and an actor that is not controlled keeps its number whatever the mode.
  psp_store_u32(WORK + WORK_AREA_FLAGS, 1);
  EXPECT_EQ(change(1, 0x200), Log{"change 3,1,512 @0"});  // network play, mode's low byte 0
  EXPECT_EQ(change(1, 1), Log{"change 3,14,1 @0"});
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  EXPECT_EQ(change(1, 1), Log{"change 3,1,1 @0"});
}

// Number 2 becomes 34 when the yaw difference lies from 8192 to 57345 in units of 65536 a turn.
// The edges are not symmetric: 57345 is -8191 and counts as turned away, while +8191 does not.
// Kind 5 keeps 2 at 9000, inside the band.
TEST_F(Em01ChangeGroup3Test, FacingTestForKinds37And42) {
  const struct {
    u32 kind, diff, number;
  } CASES[] = {{37, 8191, 2}, {37, 8192, 34}, {42, 57345, 34}, {42, 57346, 2}, {5, 9000, 2}};
  // The yaw has a bit above the low halfword, so the test also covers angles that are not reduced
  // to 16 bits.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x10100);
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.diff);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    yaw_to = 0x10100 + c.diff;
    EXPECT_EQ(change(2), Log{"change 3," + std::to_string(c.number) + ",1 @0"});
  }
}

// The stored value is the level distance held between 2500 and 5000. The target stands 48 higher
// than the actor, and counting that would give about 3000.4 in the second row instead of exactly
// 3000.
TEST_F(Em01ChangeGroup3Test, TargetAndTurnRate) {
  at(0.0f, 7.0f, 0.0f);
  const struct {
    f32 x, stored;
  } CASES[] = {{1200.0f, 2500.0f}, {3000.0f, 3000.0f}, {9000.0f, 5000.0f}};
  for (const auto& c : CASES) {
    target_at[0] = c.x;
    target_at[1] = 55.0f;
    target_at[2] = 0.0f;
    EXPECT_EQ(change(3), (Log{"select @0", "scan @0", "change 3,3,1 @0"}));
    EXPECT_EQ(rate(), c.stored) << c.x;
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT), PLAYER);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT), c.x);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4), 55.0f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 12), 1.0f);
  }
  // Without a player the scan is skipped and the old target object and destination stay, but the
  // distance field is still written, with the lower limit 2500.
  player = 0;
  psp_store_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT, 0x1234);
  destination(9.0f, 9.0f, 9.0f);
  EXPECT_EQ(change(3), (Log{"select @0", "change 3,3,1 @0"}));
  EXPECT_EQ(rate(), 2500.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT), 0x1234u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT), 9.0f);
}

// Heights are judged relative to the actor's 100. Up to distance 1000, +50 still gives 24 and
// +50.5 gives 4; up to 2000, -150 gives 24 and -149 gives 4; beyond that, -200 gives 24 and +400
// still gives 4. A NaN distance falls into the last band, as its comparisons are false.
TEST_F(Em01ChangeGroup3Test, HeightBandByTheGroundDistance) {
  at(0.0f, 100.0f, 0.0f);
  route(1, 0);
  const struct {
    f32 distance, height;
    u32 number;
  } CASES[] = {
      {1000.0f, 150.0f, 24}, {1000.0f, 150.5f, 4},  {1000.0f, 250.5f, 25},
      {1000.5f, -50.0f, 24}, {2000.0f, -49.0f, 4},  {2000.0f, 400.5f, 25},
      {2001.0f, -100.0f, 24}, {2001.0f, 500.0f, 4}, {NAN, 500.5f, 25},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.height);
    // Offset 8 is the float of player 2, the target set in SetUp.
    psp_store_float(ACTOR + GAME_ACTOR_PLAYER_GROUND_DISTANCES + 8, c.distance);
    target_at[1] = c.height;
    psp_store_u8(ACTOR + EM01_MONSTER_VOLLEY_COUNT, 0);
    EXPECT_EQ(change(4), (Log{"scan @0", "select @0", "change 3," + std::to_string(c.number) + ",1 @0"}));
    EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_VOLLEY_COUNT), 1u);
  }
  // Each row breaks one condition: mode 1, parameter 0, controlled, player found. The last height
  // and distance of the loop above are still in place and would give 25, so an unchanged 4 proves
  // that the band test was skipped.
  const struct {
    u32 mode, param, controlled, player;
  } KEEPS[] = {{2, 0, 1, PLAYER}, {1, 1, 1, PLAYER}, {1, 0, 0, PLAYER}, {1, 0, 1, 0}};
  for (const auto& k : KEEPS) {
    route(k.mode, k.param);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, k.controlled);
    player = k.player;
    EXPECT_EQ(change(4), (Log{"select @0", "change 3,4,1 @0"}));
  }
}

TEST_F(Em01ChangeGroup3Test, MarkAndSelect) {
  // Starts from 7 to show that the count is set to 1 and not increased.
  psp_store_u8(ACTOR + EM01_MONSTER_VOLLEY_COUNT, 7);
  EXPECT_EQ(change(5), (Log{"select @0", "change 3,5,1 @0"}));
  EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_VOLLEY_COUNT), 1u);
}

// The rows put the aim origin at height 65, 35 below the actor's 100, and shorten the level
// distance by 225: 1225 gives d = 1000. The result goes to the step timer as a signed angle,
// negative for a destination above the origin.
TEST_F(Em01ChangeGroup3Test, AimAngleFromTheDestination) {
  at(0.0f, 100.0f, 0.0f);
  route(1, 0);
  const struct {
    f32 z, y;
    u32 timer;
  } CASES[] = {
      {1225.0f, 65.0f, 0},             // dy 0
      {1225.0f, 1065.0f, 0xFFFFE000},  // dy = d: a quarter of a half turn, -8192
      {1225.0f, 2065.0f, 0xFFFFE000},  // above the limit: -8192
      {200.0f, 65.0f, 0},              // d becomes 10
      {200.0f, 55.0f, 8191},           // dy -10 against 10: trunc(-8192 + 0.5) = -8191
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.y);
    destination(0.0f, c.y, c.z);
    EXPECT_EQ(change(6), (Log{"select @0", "change 3,6,1 @0"}));
    EXPECT_EQ(timer(), c.timer);
  }
  // Presets 5 to tell a written 0 from an untouched field: another mode clears the timer, while an
  // actor that is not controlled leaves it alone.
  route(2, 0);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 5);
  change(6);
  EXPECT_EQ(timer(), 0u);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 5);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  change(6);
  EXPECT_EQ(timer(), 5u);
}

// The target and the actor both stand at the origin, so the same 500 serves for the choice of the
// point and for the travel time. When not controlled, the pick is skipped and only the change
// remains.
TEST_F(Em01ChangeGroup3Test, FarPointAndTravelTimer) {
  at(0.0f, 0.0f, 0.0f);
  point(0, 300.0f, 0.0f, 400.0f);  // the farthest: 500 away, 500 x 1.5 / 50 = 15
  EXPECT_EQ(change(7), (Log{"switch @0", "scan @0", "change 3,7,1 @0"}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT), 300.0f);
  EXPECT_EQ(timer(), 15u);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  EXPECT_EQ(change(7), Log{"change 3,7,1 @0"});
}

// With a player found, the cases change at once; without one, a controlled actor asks for a
// different action, logged as "next" instead of "change". Case 8 sets the count to 2 for seed 1
// and to 1 for seed 0.
TEST_F(Em01ChangeGroup3Test, FallbacksWithoutATarget) {
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 1);
  EXPECT_EQ(change(8), Log{"change 3,8,1 @0"});
  EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_VOLLEY_COUNT), 2u);
  // A stale value, so that finding PLAYER afterwards proves the case stored the look-up's result.
  psp_store_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT, 0x1234);
  EXPECT_EQ(change(10), Log{"change 3,10,1 @0"});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT), PLAYER);
  psp_store_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT, 0x1234);
  EXPECT_EQ(change(13), Log{"change 3,13,1 @0"});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT), PLAYER);
  player = 0;
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 0);
  EXPECT_EQ(change(8), Log{"next 2,2,1 @0"});
  EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_VOLLEY_COUNT), 1u);
  EXPECT_EQ(timer(), 200u);
  EXPECT_EQ(change(9), Log{"next 2,2,1 @0"});
  EXPECT_EQ(change(10), Log{"next 2,2,1 @0"});
  EXPECT_EQ(change(13), Log{"next 0,1,1 @0"});
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);  // not controlled: remembered as none
  EXPECT_EQ(change(10), Log{"change 3,10,1 @0"});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT), 0u);
}

// For number 11 the stored value is the distance less 500, so 300 gives -200 and 0 gives -500. The
// approach flag is preset to the opposite of the expected value in both loops, which makes its
// write visible.
TEST_F(Em01ChangeGroup3Test, ApproachTimers) {
  at(0.0f, 0.0f, 0.0f);
  const struct {
    u32 number;
    f32 x;
    f32 rate;
    u32 timer;
  } CASES[] = {{11, 300.0f, -200.0f, 40}, {11, 0.0f, -500.0f, 30}, {12, 200.0f, 900.0f, 60}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.x);
    destination(c.x, 0.0f, 0.0f);
    psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 0);
    EXPECT_EQ(change(c.number), Log{"change 3," + std::to_string(c.number) + ",1 @0"});
    EXPECT_EQ(rate(), c.rate);
    EXPECT_EQ(timer(), c.timer);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), 1u);
  }
  // Without a player both numbers clear the approach flag and use a fixed timer of 150, whatever
  // the destination.
  player = 0;
  for (u32 n : {11u, 12u}) {
    psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 1);
    change(n);
    EXPECT_EQ(timer(), 150u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), 0u);
  }
}

// Calls the point picker directly with the same fakes, so a log here holds no "change" entry.
class Em01FarPointTest : public Em01ChangeGroup3Test {
 protected:
  Log pick() { return run(em::em01_pick_point_far_from_target::address); }
};

// The distances from the target at the origin are 100, 300, 300 and 10. Point 2 equals the best so
// far and must not replace it, so the lower index stays. The pick is written to both the request
// and the current fields.
TEST_F(Em01FarPointTest, TakesTheFarthestPointLowestOnATie) {
  point(0, 100.0f, 1.0f, 0.0f);
  point(1, 0.0f, 2.0f, 300.0f);
  point(2, -300.0f, 3.0f, 0.0f);  // ties with 1: 1 kept
  point(3, 0.0f, 9999.0f, 10.0f);  // heights do not count
  EXPECT_EQ(pick(), (Log{"switch @0", "scan @0"}));
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE), 2u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CURRENT_MODE), 2u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM), 2u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CURRENT_PARAM), 2u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT), 0.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4), 2.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8), 300.0f);
  point(3, 0.0f, 0.0f, -400.0f);
  // Point 2 is about 316 away here, so the order is 1, 2, 3. Moving the target to z = 1 leaves
  // point 1 at 299 and lets 3 win.
  target_at[2] = -100.0f;  // from (0, 0, -100): 3 is 300 away, 1 is 400
  pick();
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), 1u);
  target_at[2] = 1.0f;  // 3 is 401 away
  pick();
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), 3u);
}

// A null point list ends the pick before the scan and gives the fixed destination (1000, 0, 1000).
// The 7 stored first shows that the height is overwritten too.
TEST_F(Em01FarPointTest, NoTargetOrNoPoints) {
  points = 0;
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, 7.0f);
  EXPECT_EQ(pick(), Log{"switch @0"});
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT), 1000.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4), 0.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8), 1000.0f);
  // `player` is still set, so it is the index 255 itself that means no target. The switch is not
  // called and another action is requested instead.
  psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 255);
  EXPECT_EQ(pick(), Log{"next 2,6,1 @0"});
}

}  // namespace
