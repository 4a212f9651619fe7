// The em01 action changes of groups 0, 1 and 2: the pre-steps, the replacement numbers, the
// preparation cases with their timers and destinations, and the exits that change nothing.
#include "game/em01/monster/em01_test_fixture.h"

#include <cmath>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses picked for the tests: SetUp points WORK_AREA_PTR at WORK, and AREA_MOVED is a
// faked function placed in the actor's vtable.
constexpr u32 WORK = 0x08C80000, AREA_MOVED = 0x08D58000;

// Replaces the functions that the action changes call with fakes that note a name and arguments,
// so a test compares the whole ordered log. A changed order, an extra call or a missing one then
// fails the comparison. What the handlers leave in actor memory is read back separately through
// timer(), motion_speed() and ground().
class Em01ChangeGroupsTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    // Logs the group, number and mode as they reach the common change call, so a replacement made
    // beforehand is visible.
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("change " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    const std::pair<u32, const char*> steps[] = {
        {gt::actor_reset_gauge_block_b::address, "block_b"},
        {gt::actor_gauge0_end::address, "gauge0_end"},
        {gt::actor_reset_gauge_block::address, "block"},
        {gt::actor_gauge0_raise_threshold::address, "gauge0_raise"},
        {gt::actor_gauge1_end::address, "gauge1_end"},
        {gt::actor_gauge1_raise_threshold::address, "gauge1_raise"},
        {gt::actor_gauge2_raise_threshold::address, "gauge2_raise"},
        {gt::actor_gauge3_raise_threshold::address, "gauge3_raise"},
        {eb::actor_clear_velocity_acceleration::address, "still"},
    };
    for (const auto& [address, name] : steps) actor_fake(address, name, {});
    actor_fake(gt::actor_select_slot_triple::address, "slot_triple");
    // The result goes back in f0, the float return register. The fraction member moves the hit
    // point threshold: with a maximum of 100, 0.5 puts it at 50.
    fake_fn(gt::actor_kind_hp_fraction::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("fraction");
      guest_regs.f[0] = fraction;
    });
    // The two float arguments are expected to be the same for each caller, so they are checked
    // here and the log keeps just the integer, which differs by case (0 or 2 in group 1).
    fake_fn(gt::actor_approach_begin::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(guest_regs.f[12], 1000.0f);
      EXPECT_EQ(guest_regs.f[13], 500.0f);
      note("budget " + std::to_string(reg(R_A1)));
    });
    // Logs the request fields as they stand at the moment of the call, which proves that the
    // handler stored them first. Stored afterwards, they would show their old values here.
    fake_fn(gt::actor_target_choice_switch::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_TARGET_POINT);
      note("choose " + std::to_string(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX)) + "," +
           std::to_string(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE)) + "," +
           std::to_string(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM)));
    });
    psp_store_u32(VTABLE + GAME_ACTOR_VT_AREA_MOVED, AREA_MOVED);
    fake_fn(AREA_MOVED, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("slot72");
    });
    psp_store_u32(WORK_AREA_PTR, WORK);
    // Group 1 picks its handler from a nine-word table in guest memory, indexed by the low
    // halfword of the action number. The order here is therefore the case number: g1[5] is the
    // timer case that number 5 reaches.
    const u32 g1[9] = {em::em01_change_group1_hp_case::address, em::psp_func_09D2D6AC::address,
                       em::psp_func_09D2D6B8::address, em::psp_func_09D2D6D0::address,
                       em::em01_change_group1_turn2_case::address, em::em01_change_group1_timer_case::address,
                       em::psp_func_09D2D7E4::address, em::em01_group1_finish::address,
                       em::psp_func_09D2D7F8::address};
    for (u32 k = 0; k < 9; ++k) psp_store_u32(EM01_CHANGE_GROUP1_CASES + 4 * k, g1[k]);
    const u32 g2[10] = {em::psp_func_09D2D86C::address, em::em01_change_group2_random_dest_case::address,
                        em::psp_func_09D2D978::address, em::psp_func_09D2D9D4::address,
                        em::em01_change_group2_redirect_case::address, em::em01_change_group2_slot72_case::address,
                        em::em01_change_group2_timer500_case::address, em::em01_change_group2_dist_timer_case::address,
                        em::em01_change_group2_speed_timer_case::address, em::psp_func_09D2DBEC::address};
    // The table has 27 rows, and rows 10 to 26 share the handler of row 0. Number 27 is the first
    // one past the end.
    for (u32 k = 0; k < 27; ++k) psp_store_u32(EM01_CHANGE_GROUP2_CASES + 4 * k, g2[k < 10 ? k : 0]);
  }
  // Preloads a motion speed of 3.0 and a ground byte of 2, so a reset to 1.0 and 0 can be told
  // from a value that was never written.
  Log change(u32 f, u32 number, u32 mode) {
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 3.0f);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    reg(R_A1) = number;
    reg(R_A2) = mode;
    Log l = run(f);
    return l;
  }
  static void at(f32 x, f32 y, f32 z) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION, x);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Z, z);
  }
  static u32 timer() { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }
  static f32 motion_speed() { return psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED); }
  static u32 ground() { return psp_load_u8(ACTOR + GAME_ACTOR_GROUND); }
  f32 fraction = 0.5f;
};

// The low halfword chooses the pre-step, but the whole number goes on to the change call: 0x10028
// has low half 40, so it logs slot_triple and then change 0,65576,7. Numbers 2 and 19 have no
// pre-step.
TEST_F(Em01ChangeGroupsTest, GroupZeroPreStepsByTheLowHalfword) {
  const struct {
    u32 number;
    Log calls;
  } CASES[] = {
      {18, {"block_b"}},       {20, {"gauge0_end"}},   {21, {"gauge0_end"}},   {23, {"block"}},
      {24, {"gauge0_raise"}},  {27, {"gauge1_end"}},   {28, {"gauge1_raise"}}, {29, {"gauge0_end"}},
      {31, {"gauge1_end"}},    {33, {"gauge2_raise"}}, {34, {"gauge3_raise"}}, {40, {"slot_triple 10000"}},
      {0x10028, {"slot_triple 10000"}}, {2, {}}, {19, {}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.number);
    Log expected;
    // The table leaves off the ending that logged entries carry, so it is added before comparing.
    // The pre-step has to come ahead of the change.
    for (const auto& e : c.calls) expected.push_back(e + " @0");
    expected.push_back("change 0," + std::to_string(c.number) + ",7 @0");
    EXPECT_EQ(change(em::em01_change_action_group0::address, c.number, 7), expected);
    EXPECT_EQ(motion_speed(), 1.0f);
    EXPECT_EQ(ground(), 0u);
  }
}

// With status 1, number 1 becomes 17 and the upper half is dropped: 0x10001 also logs 17, not
// 0x10011. Status 0 leaves it at 1, and number 2 stays 2 even with status 1.
TEST_F(Em01ChangeGroupsTest, GroupZeroReplacesOneAndClearsTheCounter) {
  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 1);
  EXPECT_EQ(change(em::em01_change_action_group0::address, 1, 2), Log{"change 0,17,2 @0"});
  EXPECT_EQ(change(em::em01_change_action_group0::address, 0x10001, 2), Log{"change 0,17,2 @0"});
  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 0);
  EXPECT_EQ(change(em::em01_change_action_group0::address, 1, 2), Log{"change 0,1,2 @0"});
  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 1);
  EXPECT_EQ(change(em::em01_change_action_group0::address, 2, 2), Log{"change 0,2,2 @0"});
  psp_store_u8(ACTOR + GAME_ACTOR_COUNTER_1522, 9);
  EXPECT_EQ(change(em::em01_change_action_group0::address, 35, 1), Log{"change 0,35,1 @0"});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_COUNTER_1522), 0u);
}

// The calls run in sequence on one actor, so the status byte set halfway stays 1 for those after
// it. Moving a call across that store can change its expected log.
TEST_F(Em01ChangeGroupsTest, GroupOneCases) {
  const u32 f = em::em01_change_action_group1::address;
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 100);
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 50);  // 50 is not below 100 x 0.5
  EXPECT_EQ(change(f, 0, 3), (Log{"fraction @0", "budget 0 @0", "change 1,0,3 @0"}));
  EXPECT_EQ(motion_speed(), 1.0f);
  EXPECT_EQ(ground(), 0u);
  // Number 1 makes no change call; its visible result is the action end flag set to 1.
  EXPECT_EQ(change(f, 1, 3), Log{});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
  EXPECT_EQ(change(f, 2, 3), (Log{"change 1,2,3 @0"}));
  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 1);
  EXPECT_EQ(change(f, 2, 3), (Log{"change 1,5,3 @0"}));
  EXPECT_EQ(change(f, 3, 3), (Log{"budget 2 @0", "change 1,3,3 @0"}));
  // Number 3 ends at 0.7, so its own store has to win over the reset to 1.0 seen for number 0.
  EXPECT_EQ(motion_speed(), 0.7f);
  EXPECT_EQ(change(f, 4, 1), (Log{"budget 2 @0", "change 1,4,1 @0"}));
  EXPECT_EQ(change(f, 6, 1), (Log{"change 1,6,1 @0"}));
  EXPECT_EQ(change(f, 7, 1), (Log{"change 1,7,1 @0"}));
  EXPECT_EQ(change(f, 8, 1), Log{});
  // Number 9 is the first past the nine rows, and 0x2000A has low half 10. Both still get the
  // speed and ground resets, so those must not depend on the range test.
  for (u32 n : {9u, 0x2000Au}) {
    EXPECT_EQ(change(f, n, 1), Log{}) << n;
    EXPECT_EQ(motion_speed(), 1.0f);
    EXPECT_EQ(ground(), 0u);
  }
}

TEST_F(Em01ChangeGroupsTest, GroupOneHitPointCaseReplacesTheNumber) {
  const u32 f = em::em01_change_action_group1::address;
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 100);
  // Row 2 is overwritten with the hit point handler so that number 2 reaches it too. The third
  // case passes 2 and expects 0, which shows that the incoming number is not simply carried
  // through.
  psp_store_u32(EM01_CHANGE_GROUP1_CASES + 4 * 2, em::em01_change_group1_hp_case::address);
  // Below the threshold the result is 6 with either status. Otherwise status 1 gives 4 with budget
  // 2, and status 0 gives 0 with budget 0. The comparison is strict: 49 is below 100 x 0.5, while
  // 50 is not.
  const struct {
    u32 number, hp, status;
    Log calls;
  } CASES[] = {
      {0x10000, 49, 1, {"fraction @0", "change 1,6,4 @0"}},  // below 50: 6 and the timer
      {2, 50, 1, {"fraction @0", "budget 2 @0", "change 1,4,4 @0"}},
      {2, 50, 0, {"fraction @0", "budget 0 @0", "change 1,0,4 @0"}},
      {0x20000, 0xFFFF, 0, {"fraction @0", "change 1,6,4 @0"}},  // -1, signed
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.hp);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, c.hp);
    psp_store_u8(ACTOR + GAME_ACTOR_STATUS, c.status);
    EXPECT_EQ(change(f, c.number, 4), c.calls);
  }
}

// In mode 0 the timer comes from the seed, and both rows fit 90 + seed mod 60: 239 leaves 59,
// giving 149, and 120 leaves 0, giving 90. The rows of modes 1 and 3 fit the distance divided by
// 7, truncated and capped at 300: 700.5 gives 100, 2200 would give 314 and is held to 300, and 6
// gives 0.
TEST_F(Em01ChangeGroupsTest, GroupOneTimerByTheDestination) {
  const u32 f = em::em01_change_action_group1::address;
  const struct {
    u32 mode, seed;
    f32 distance;
    u32 timer, approach;
  } CASES[] = {{0, 239, 0.0f, 149, 0}, {0, 120, 0.0f, 90, 0}, {1, 0, 2100.0f, 300, 1},
               {1, 0, 2200.0f, 300, 1}, {1, 0, 700.5f, 100, 1}, {3, 0, 6.0f, 0, 1}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.distance);
    psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, c.mode);
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, c.seed);
    // The actor stands 500 up while the expected remaining distance is the z offset alone, so
    // height must not enter the measure.
    at(0.0f, 500.0f, 0.0f);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, c.distance);
    // 0x55 is neither expected value, so the check fails if the handler leaves the flag unwritten,
    // in mode 0 as well.
    psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 0x55);
    EXPECT_EQ(change(f, 5, 0), Log{"change 1,5,0 @0"});
    EXPECT_EQ(timer(), c.timer);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), c.approach);
    if (c.approach) { EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), c.distance); }
  }
}

// A controlled actor at forward speed 50 or more gets 18 in place of the given number. A NaN speed
// fails that comparison and keeps 0x30000, and so does an uncontrolled actor, even at 90. Low half
// 0 selects row 0, while the upper half passes through to the change call.
TEST_F(Em01ChangeGroupsTest, GroupTwoSpeedTestAndExits) {
  const u32 f = em::em01_change_action_group2::address;
  const struct {
    u32 controlled;
    f32 speed;
    u32 number;
  } CASES[] = {{1, 50.0f, 18}, {1, 49.99f, 0x30000}, {1, NAN, 0x30000}, {0, 90.0f, 0x30000}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.speed);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, c.controlled);
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, c.speed);
    EXPECT_EQ(change(f, 0x30000, 5), Log{"change 2," + std::to_string(c.number) + ",5 @0"});
    EXPECT_EQ(motion_speed(), 1.0f);
    EXPECT_EQ(ground(), 2u);  // group 2 leaves it
  }
  // Row 9 is an exit inside the table, 27 is one past the last row, and 0x1001B has low half 27.
  for (u32 n : {9u, 27u, 0x1001Bu}) EXPECT_EQ(change(f, n, 5), Log{}) << n;
}

// The seed of 7 gives the expected request 3,2,2 and lap count 4. The last call zeroes the lap
// count first, to show that it is written even when an uncontrolled actor chooses no destination.
TEST_F(Em01ChangeGroupsTest, GroupTwoRandomDestination) {
  const u32 f = em::em01_change_action_group2::address;
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 0x7);
  at(0.0f, 0.0f, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 300.0f);
  // A height difference that must not count: with it the distance would be about 1117 and the
  // timer 33.
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, 999.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 400.0f);  // 500 away: 500 x 1.5 / 50 = 15
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(change(f, 1, 0), (Log{"choose 3,2,2 @0", "change 2,1,0 @0"}));
  EXPECT_EQ(timer(), 15u);
  EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_LAP_COUNT), 4u);
  // The call before this store chose a destination with mode 0, so the mode's low byte matters
  // just when the flag is set.
  psp_store_u32(WORK + WORK_AREA_FLAGS, 1);
  EXPECT_EQ(change(f, 1, 0x100), Log{"change 2,1,256 @0"});  // network play, mode's low byte 0
  EXPECT_EQ(change(f, 1, 1), (Log{"choose 3,2,2 @0", "change 2,1,1 @0"}));
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  psp_store_u8(ACTOR + EM01_MONSTER_LAP_COUNT, 0);
  EXPECT_EQ(change(f, 1, 1), Log{"change 2,1,1 @0"});
  EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_LAP_COUNT), 4u);
}

// The quotient is truncated before it is tripled: 130 / 20 = 6.5 becomes 6 and then 18, whereas
// tripling first would give 19. 139.9 still yields 6, and 140 yields 7, hence 21.
TEST_F(Em01ChangeGroupsTest, GroupTwoTravelTimer) {
  const u32 f = em::em01_change_action_group2::address;
  const struct {
    f32 z;
    u32 timer;
  } CASES[] = {{130.0f, 18}, {0.0f, 0}, {139.9f, 18}, {140.0f, 21}};
  for (const auto& c : CASES) {
    // Equal heights of 10 cancel, so the z offset is the whole distance in these rows.
    at(0.0f, 10.0f, 0.0f);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, 10.0f);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, c.z);
    EXPECT_EQ(change(f, 2, 3), (Log{"still @0", "change 2,2,3 @0"}));
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 20.0f);
    EXPECT_EQ(timer(), c.timer) << c.z;
  }
  at(0.0f, 0.0f, 0.0f);  // the height counts: (0, 60, 0) gives 3 x 3
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, 60.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 0.0f);
  change(f, 2, 3);
  EXPECT_EQ(timer(), 9u);
}

// The mode argument stays 3 throughout while the current mode field varies, so the field decides.
// With field 5 and a controlled actor the log shows next 2,1,1 and no change; without either
// condition the change goes ahead with the number as given.
TEST_F(Em01ChangeGroupsTest, GroupTwoRedirect) {
  const u32 f = em::em01_change_action_group2::address;
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 5);
  EXPECT_EQ(change(f, 4, 3), Log{"next 2,1,1 @0"});
  // Number 3 calls the vtable function before the redirect, not after it.
  EXPECT_EQ(change(f, 3, 3), (Log{"slot72 @0", "next 2,1,1 @0"}));
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 3);
  EXPECT_EQ(change(f, 4, 3), Log{"change 2,4,3 @0"});
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 5);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  EXPECT_EQ(change(f, 4, 3), Log{"change 2,4,3 @0"});
}

// Bit 0x200 of the motion flags selects the request. Number 5 with the bit clear still writes mode
// 2 and param 0 but leaves the index at 9; number 6 with it clear writes nothing yet still calls
// the choice. An uncontrolled actor skips the writes and the choice, but its timer becomes 500 all
// the same.
TEST_F(Em01ChangeGroupsTest, GroupTwoFixedTimers) {
  const u32 f = em::em01_change_action_group2::address;
  const struct {
    u32 number, controlled, route;
    Log calls;
    u32 index, mode, param;
  } CASES[] = {
      {5, 1, 0x200, {"choose 0,2,3 @0", "slot72 @0", "change 2,5,0 @0"}, 0, 2, 3},
      {5, 1, 0, {"choose 9,2,0 @0", "slot72 @0", "change 2,5,0 @0"}, 9, 2, 0},
      {5, 0, 0x200, {"slot72 @0", "change 2,5,0 @0"}, 9, 7, 7},
      {6, 1, 0x200, {"choose 0,2,3 @0", "change 2,6,0 @0"}, 0, 2, 3},
      {6, 1, 0, {"choose 9,7,7 @0", "change 2,6,0 @0"}, 9, 7, 7},
      {6, 0, 0x200, {"change 2,6,0 @0"}, 9, 7, 7},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.number * 10 + c.controlled);
    // 9, 7 and 7 differ from the values the handlers store, so an untouched field can be
    // recognised.
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX, 9);
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_MODE, 7);
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM, 7);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, c.controlled);
    // 0x1000 is set in each row, so a handler that tested the whole word instead of the one bit
    // would fail.
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, c.route | 0x1000);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 77);
    EXPECT_EQ(change(f, c.number, 0), c.calls);
    EXPECT_EQ(timer(), 500u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), c.index);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE), c.mode);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM), c.param);
  }
}

// The steps share one actor: speed, target and timer carry over from call to call, so their order
// matters.
TEST_F(Em01ChangeGroupsTest, GroupTwoDistanceTimers) {
  const u32 f = em::em01_change_action_group2::address;
  at(0.0f, 0.0f, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 300.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 400.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 77);
  EXPECT_EQ(change(f, 7, 0), Log{"change 2,7,0 @0"});
  EXPECT_EQ(timer(), 77u);  // not controlled: no timer
  EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_LAP_COUNT), 1u);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  change(f, 7, 0);
  // 500 x 1.5 / 50 = 15, the same sum as in the random destination case.
  EXPECT_EQ(timer(), 15u);
  // A speed of -3 has to be replaced by 20 before the division, or the timer could not come out as
  // 25.
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, -3.0f);
  change(f, 8, 0);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 20.0f);
  EXPECT_EQ(timer(), 25u);  // 500 / 20
  // A speed of 100 is kept, and the height counts here: 1300 / 100 = 13, where the flat distance
  // of 500 would give 5.
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 100.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, 1200.0f);  // 1300 in space
  change(f, 8, 0);
  EXPECT_EQ(timer(), 13u);
  // Without control the timer is skipped but the speed is not: 0 is still raised to 20, while 13
  // stays from the call before. A fresh timer would be 1300 / 20 = 65.
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 0.0f);
  change(f, 8, 0);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 20.0f);
  EXPECT_EQ(timer(), 13u);
}

}  // namespace
