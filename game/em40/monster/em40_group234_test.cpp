// The action start routines of groups 2, 3 and 4: the group-2 entries with their distances and
// target set-ups, the group-3 refreshes, timer and height choice, and the group-4 chain.
#include "game/em40/monster/em40_test_fixture.h"

#include <bit>

#include "game_records/eboot/work_area.h"
#include "game_records/em40/globals.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 WORK_AREA = 0x08D80000;
constexpr u32 VIRTUAL_72 = 0x08C31000;

// Common ground for the three groups. A test sends an action number to a start routine, then
// checks the logged calls in order, with the action change among them, and the fields the routine
// wrote.
class GroupStartTest : public ActionStartTest {
 protected:
  void SetUp() override {
    ActionStartTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    // The routine reaches this one through the actor's table of virtual functions, so the slot is
    // pointed at an address of the test's own that logs the call.
    psp_store_u32(VTABLE + GAME_ACTOR_VT_AREA_MOVED, VIRTUAL_72);
    noted(VIRTUAL_72, "virtual 72");
    // Packs the three request fields into one decimal number: mode 2, parameter 2 and index 3 log
    // as 223. They are read at the moment of the call, so the routine must have set them before it
    // asks for the point.
    fake_fn(gt::actor_target_choice_switch::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_TARGET_POINT);
      log.push_back({"target point", psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE) * 100u +
                                         psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM) * 10u +
                                         psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX)});
      for (u32 i = 0; i < 3; ++i) psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4 * i, target[i]);
    });
    // 7 is a marker: a test that still finds it knows that the routine left the timer alone.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 7);
  }
  void place(f32 x, f32 y, f32 z) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION, x);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Z, z);
  }
  // Fills both the point in memory and the array the fake copies from, so a routine finds the same
  // target whether or not it asks for a new choice first.
  void aim(f32 x, f32 y, f32 z) {
    target[0] = x, target[1] = y, target[2] = z;
    for (u32 i = 0; i < 3; ++i) psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4 * i, target[i]);
  }
  // The change actor_change_action makes (the virtual change logs alike: the tests tell them by
  // the fakes' order).
  Call commit(u32 g, u32 n, u32 mode) { return change(g, n, mode); }
  u32 timer() { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }
  f32 forward() { return psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED); }
  // The two values differ in bit 0 alone. The other bits stay set, so a routine that tested a
  // wrong bit would see network play in both cases.
  void network(bool on) { psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, on ? 0xFFFFFFFF : 0xFFFFFFFE); }
  f32 target[3] = {0, 0, 0};
};

// --- group 2 ---------------------------------------------------------------------------------

class Group2Test : public GroupStartTest {
 protected:
  // Points one number's slot in the group-2 jump table at the given entry, 4 bytes per number. A
  // test must do this before start2 for each number whose entry it means to run.
  void through(u32 number, u32 entry) { psp_store_u32(EM40_GROUP2_BEGIN_CASES + 4 * number, entry); }
  void start2(u32 number, u32 mode = 1) { start(em::em40_begin_action_group2::address, number, mode); }
};

TEST_F(Group2Test, KindFortyRunsFaster) {
  through(3, 0x09d1bce4);
  for (u32 kind : {40u, 41u}) {
    log.clear();
    set_byte(GAME_ACTOR_KIND_BYTE, kind);
    start2(3);
    EXPECT_EQ(log, (std::vector<Call>{commit(2, 3, 1)}));
    // Compared as bits, so the float must match exactly: 0x3F90A3D7 is 1.13 and 0x3F800000 is 1.0.
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_MOTION_SPEED), kind == 40 ? 0x3F90A3D7u : 0x3F800000u);
  }
}

TEST_F(Group2Test, NumbersPastTheTableChangeNothing) {
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 3.0f);
  // 25 is the first number without an entry, and the low half of 0x10019 is 25 again. No change is
  // logged, yet the motion speed goes from 3.0 back to 1.0, so the reset does not depend on the
  // number being valid.
  for (u32 n : {25u, 0x10019u, 300u}) start2(n);
  EXPECT_EQ(log, std::vector<Call>{});
  EXPECT_EQ(speed(), 1.0f);
}

TEST_F(Group2Test, FastForwardSpeedBecomesEighteen) {
  through(5, 0x09d1bd0c);
  struct Case {
    u32 control;
    f32 forward;
    u32 number;
  };
  // The limit is inclusive: 49.9 keeps number 5 and 50.0 becomes 18. Without control even 80.0
  // keeps 5. The mode is passed on unchanged in all four cases.
  for (const Case& c : {Case{1, 49.9f, 5}, Case{1, 50.0f, 18}, Case{1, 80.0f, 18}, Case{0, 80.0f, 5}}) {
    log.clear();
    set_byte(GAME_ACTOR_CONTROLLED, c.control);
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, c.forward);
    start2(5, 2);
    EXPECT_EQ(log, (std::vector<Call>{commit(2, c.number, 2)})) << c.forward;
  }
}

TEST_F(Group2Test, CruiseAimsAtAWaypointAndTimesTheFlight) {
  through(6, 0x09d1bd3c);
  // The low two bits of the seed give 3, which returns as the request index, the last digit of the
  // 223 logged below.
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 0x1237);  // AND 3 = 3
  place(10.0f, 500.0f, 20.0f);
  // The offsets 60 and 80 give the 100. The points are 1400 apart in height, and counting that
  // would give a timer of 42, so a result of 3 shows that height is left out.
  aim(70.0f, -900.0f, 100.0f);  // horizontally 100.0 away: 100 x 1.5 / 50 = 3
  // Not controlled: only the leg counter.
  start2(6, 0);
  EXPECT_EQ(byte(EM40_MONSTER_LEG_COUNTER), 4u);
  EXPECT_EQ(timer(), 7u);
  // Network play with mode 0: still nothing more.
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  network(true);
  // The network check looks at the low byte of the mode, which is 0 here, while the change still
  // receives the whole 0x100.
  start2(6, 0x100);
  EXPECT_EQ(timer(), 7u);
  EXPECT_EQ(log, (std::vector<Call>{commit(2, 6, 0), commit(2, 6, 0x100)}));
  // Network play with mode 1, and alone with mode 0: the waypoint.
  for (auto [net, mode] : {std::pair{true, 1u}, std::pair{false, 0u}}) {
    log.clear();
    network(net);
    // The marker goes back in before each pass, so the 3 expected below must come from this pass
    // and not from the one before.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 7);
    start2(6, mode);
    EXPECT_EQ(log, (std::vector<Call>{{"target point", 223}, commit(2, 6, mode)}));
    EXPECT_EQ(timer(), 3u);
  }
}

TEST_F(Group2Test, FlightToThePointTimesByTheFullDistance) {
  through(7, 0x09d1be18);
  noted(eb::actor_clear_velocity_acceleration::address, "clear");
  place(0.0f, 0.0f, 0.0f);
  // Here height counts, as 120 and 50 make 130. The quotient 6.5 is cut to 6 before it is
  // multiplied by 3. Multiplying first would give 19 instead of 18.
  aim(0.0f, 120.0f, 50.0f);  // 130.0 away: 3 x trunc(130 / 20) = 18
  start2(7);
  EXPECT_EQ(log, (std::vector<Call>{{"clear", 0}, commit(2, 7, 1)}));
  EXPECT_EQ(forward(), 20.0f);
  EXPECT_EQ(timer(), 18u);
}

TEST_F(Group2Test, HoverEntriesAskForTheRisingActionWhenControlled) {
  through(8, 0x09d1be74);
  through(9, 0x09d1be84);
  // Controlled and not aiming by mode 3: only the virtual change (2, 0) in mode 1.
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  // Number 9 makes the replacing change alone, while number 8 below first calls the virtual
  // function. That call comes in both of its branches, with control and without.
  start2(9);
  EXPECT_EQ(log, (std::vector<Call>{change(2, 0, 1)}));
  log.clear();
  start2(8);
  EXPECT_EQ(log, (std::vector<Call>{{"virtual 72", 0}, change(2, 0, 1)}));
  // Mode 3 or no control: the change to the number.
  log.clear();
  // Each of the two conditions is tried alone: number 9 keeps its control but has mode 3, and
  // number 8 has mode 0 but no control. Either one is enough to get the requested number.
  psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_MODE, 3);
  start2(9);
  set_byte(GAME_ACTOR_CONTROLLED, 0);
  psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_MODE, 0);
  start2(8);
  EXPECT_EQ(log, (std::vector<Call>{commit(2, 9, 1), {"virtual 72", 0}, commit(2, 8, 1)}));
}

TEST_F(Group2Test, LongHoverSetsItsTargetByTheMotionFlag) {
  through(10, 0x09d1bec4);
  // Without control no target point is asked for, but the timer is still set to 500.
  start2(10);
  EXPECT_EQ(log, (std::vector<Call>{{"virtual 72", 0}, commit(2, 10, 1)}));
  EXPECT_EQ(timer(), 500u);
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  // One value holds bit 0x200 alone and the other holds all bits but that one, so no other flag
  // can be what decides.
  for (u32 flags : {0x200u, 0xFFFFFDFFu}) {
    log.clear();
    // 5 is a marker for the index: 230 means that it was overwritten with 0, and 205 means that it
    // was kept.
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX, 5);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, flags);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 7);
    start2(10);
    // mode 2, parameter 3 and index 0 with the flag; parameter 0, index kept without.
    EXPECT_EQ(log, (std::vector<Call>{{"target point", flags == 0x200 ? 230u : 205u}, {"virtual 72", 0},
                                      commit(2, 10, 1)}));
    EXPECT_EQ(timer(), 500u);
  }
}

TEST_F(Group2Test, GlideKeepsAForwardSpeed) {
  through(11, 0x09d1bf2c);
  // A negative speed counts as none and is replaced by 20. Without control the timer keeps its
  // marker.
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, -5.0f);
  start2(11);
  EXPECT_EQ(forward(), 20.0f);
  EXPECT_EQ(timer(), 7u);
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  place(0, 0, 0);
  // The height difference of 40 counts: 30, 40 and 0 make 50, and 50 / 20 = 2.5 is cut to 2.
  aim(30.0f, 40.0f, 0.0f);  // 50.0 / 20.0 = 2
  start2(11);
  EXPECT_EQ(timer(), 2u);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 0.0f);  // 0.0 counts as no speed
  start2(11);
  EXPECT_EQ(forward(), 20.0f);
  // A positive speed is kept and is also the divisor for the timer. The call before left 2 in the
  // timer, so the 7 read below is a fresh result and not the marker from SetUp.
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 7.0f);
  start2(11);
  EXPECT_EQ(forward(), 7.0f);
  EXPECT_EQ(timer(), 7u);  // trunc(50 / 7)
}

// The entries for 12 and 14 return without any change of action, so three starts leave one line in
// the log.
TEST_F(Group2Test, EmptyAndPlainEntries) {
  through(12, 0x09d1bf9c);
  through(13, 0x09d1bfa4);
  through(14, 0x09d1bfb8);
  start2(12);
  start2(13);
  start2(14);
  EXPECT_EQ(log, (std::vector<Call>{commit(2, 13, 1)}));
}

// --- group 3 ---------------------------------------------------------------------------------

class Group3Test : public GroupStartTest {
 protected:
  void SetUp() override {
    GroupStartTest::SetUp();
    noted(gt::actor_target_yaw_update::address, "refresh");
    // The position is written where the third argument points, with 99 in X and Z and the chosen
    // height in Y. A routine that read the wrong coordinate would pick its band from 99. The
    // returned 1 reports the player as found.
    fake_fn(gt::target_slot_position_get::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], psp_load_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER));
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      log.push_back({"scan", guest_regs.r[R_A1]});
      for (u32 i = 0; i < 3; ++i) psp_store_float(guest_regs.r[R_A2] + 4 * i, i == 1 ? player_height : 99.0f);
      guest_regs.r[R_V0] = 1;
    });
  }
  void through(u32 number, u32 entry) { psp_store_u32(EM40_GROUP3_BEGIN_CASES + 4 * number, entry); }
  void start3(u32 number, u32 mode = 1) { start(em::em40_begin_action_group3::address, number, mode); }
  f32 player_height = 0.0f;
};

TEST_F(Group3Test, RefreshEntriesSetSpeedsAndTheRepeatCount) {
  struct Case {
    u32 entry;
    u32 speed_bits;
    u32 repeat;
    bool refresh;
  };
  // The bit patterns are 1.0, 1.33, 1.28 and 1.25. Number 2 is pointed at each entry in turn, so
  // the differences between rows come from the entry and not from the number.
  const Case CASES[] = {
      {0x09d1c028, 0x3F800000, 0, true},  {0x09d1c038, 0x3FAA3D71, 0, true}, {0x09d1c050, 0x3FA3D70A, 0, true},
      {0x09d1c058, 0x3FA3D70A, 0, false}, {0x09d1c068, 0x3F800000, 1, true}, {0x09d1c07c, 0x3FA00000, 1, true},
      {0x09d1c4f8, 0x3F800000, 1, true},  {0x09d1c570, 0x3FA3D70A, 1, true}, {0x09d1c5f4, 0x3FA3D70A, 1, true},
      {0x09d1c670, 0x3F800000, 0, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.entry);
    log.clear();
    set_byte(EM40_MONSTER_REPEAT_COUNT, 0);
    through(2, c.entry);
    start3(2, 4);
    std::vector<Call> want;
    // The refresh, where there is one, must come before the change of action.
    if (c.refresh) want.push_back({"refresh", 0});
    want.push_back(commit(3, 2, 4));
    EXPECT_EQ(log, want);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_MOTION_SPEED), c.speed_bits);
    EXPECT_EQ(byte(EM40_MONSTER_REPEAT_COUNT), c.repeat);
  }
}

// Unlike group 2, a number without an entry here still changes the action, and the motion speed is
// reset to 1.0 as well.
TEST_F(Group3Test, NumbersPastTheTableStillChange) {
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 2.0f);
  start3(45);
  EXPECT_EQ(log, (std::vector<Call>{commit(3, 45, 1)}));
  EXPECT_EQ(speed(), 1.0f);
}

TEST_F(Group3Test, ApproachTimerByTheTarget) {
  through(6, 0x09d1c098);
  // 255 stands for no target player. The timer then gets a fixed 150 and the approach flag is
  // cleared, but the distance left keeps its old 5.0.
  set_byte(GAME_ACTOR_TARGET_PLAYER, 255);
  set_byte(GAME_ACTOR_APPROACH, 1);
  psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 5.0f);
  start3(6);
  EXPECT_EQ(timer(), 150u);
  EXPECT_EQ(byte(GAME_ACTOR_APPROACH), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 5.0f);
  set_byte(GAME_ACTOR_TARGET_PLAYER, 2);
  place(0.0f, 40.0f, 0.0f);
  // 180 and 240 make 300, with the height difference of 540 left out. The same 300 is stored as
  // the distance left, and the approach flag is set.
  aim(180.0f, -500.0f, 240.0f);  // horizontally 300.0: 300 / 30 + 30 = 40
  start3(6);
  EXPECT_EQ(timer(), 40u);
  EXPECT_EQ(byte(GAME_ACTOR_APPROACH), 1u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 300.0f);
}

// One situation for the height choice: the distance to the player, the actor's own height y, the
// player's height h and the band expected from them.
struct BandCase {
  f32 distance, y, h;
  u32 band;  // 0 low, 1 middle, 2 high
};

TEST_F(Group3Test, HeightChoiceByBand) {
  // What counts is h minus y, and the limits widen with distance. At 1000, up to 50 is low and up
  // to 150 is middle. At 1500, -150 is low and 300 is still middle. At 2000.1, -200 is low and 400
  // is still middle. For example, at 1500 with y = 100, h = 401 gives 301, which is high.
  const BandCase CASES[] = {
      {1000.0f, 0.0f, 50.0f, 0},   {1000.0f, 0.0f, 50.1f, 1},  {1000.0f, 0.0f, 150.0f, 1},
      {1000.0f, 0.0f, 150.1f, 2},  {1500.0f, 100.0f, -50.0f, 0}, {1500.0f, 100.0f, 400.0f, 1},
      {1500.0f, 100.0f, 401.0f, 2}, {2000.0f, 100.0f, 400.0f, 1}, {2000.1f, 0.0f, -200.0f, 0},
      {2000.1f, 0.0f, 400.0f, 1},  {2000.1f, 0.0f, 400.5f, 2},
  };
  // The replacement numbers, indexed by band. Numbers 20 and 7 share one entry but get different
  // results, so that entry also looks at the number it was asked for. In the high band 20 becomes
  // 15, 7 becomes 9 and 21 becomes 31.
  const u32 column_a[3] = {8, 14, 15}, column_a7[3] = {8, 7, 9}, column_b[3] = {16, 30, 31};
  through(20, 0x09d1c12c);
  through(7, 0x09d1c12c);
  through(21, 0x09d1c338);
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 1);
  set_byte(GAME_ACTOR_TARGET_PLAYER, 3);
  for (const BandCase& c : CASES) {
    SCOPED_TRACE(c.distance * 1000 + c.h);
    // Ground distances are kept per player, 4 bytes each, so this has to be slot 3 to match the
    // target player set above.
    psp_store_float(ACTOR + GAME_ACTOR_PLAYER_GROUND_DISTANCES + 4 * 3, c.distance);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, c.y);
    player_height = c.h;
    for (auto [number, want] : {std::pair{20u, column_a[c.band]}, std::pair{7u, column_a7[c.band]},
                                std::pair{21u, column_b[c.band]}}) {
      log.clear();
      // Cleared before each start so that the 1 checked below belongs to this start alone.
      set_byte(EM40_MONSTER_REPEAT_COUNT, 0);
      start3(number);
      EXPECT_EQ(log, (std::vector<Call>{{"scan", 3}, {"refresh", 0}, commit(3, want, 1)})) << number;
      EXPECT_EQ(byte(EM40_MONSTER_REPEAT_COUNT), 1u) << number;
    }
  }
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_MOTION_SPEED), 0x3FA00000u);  // entry B: 1.25
  EXPECT_EQ(byte(EM40_MONSTER_REPEAT_COUNT), 1u);
}

TEST_F(Group3Test, HeightChoiceGate) {
  struct Case {
    const char* name;
    u32 control, net, mode, current_mode, current_param, slot;
  };
  // Each row closes the gate for the reason in its name. In the network row the mode is 0x100,
  // whose low byte is 0.
  const Case CASES[] = {
      {"no control", 0, 0, 1, 1, 0, 3},   {"network mode 0", 1, 1, 0x100, 1, 0, 3},
      {"mode 2", 1, 1, 2, 2, 0, 3},        {"parameter 1", 1, 0, 1, 1, 1, 3},
      {"no player", 1, 0, 1, 1, 0, 255},
  };
  through(20, 0x09d1c12c);
  // High enough to pick the high band, so a gate that failed to hold would show as number 15 in
  // place of 20.
  player_height = 1000.0f;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    log.clear();
    set_byte(GAME_ACTOR_CONTROLLED, c.control);
    network(c.net != 0);
    psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, c.current_mode);
    psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_PARAM, c.current_param);
    set_byte(GAME_ACTOR_TARGET_PLAYER, c.slot);
    start3(20, c.mode);
    // There is no "scan" in the log: with the gate closed the player's position is not even
    // fetched, and the requested number goes through after the usual refresh.
    EXPECT_EQ(log, (std::vector<Call>{{"refresh", 0}, commit(3, 20, c.mode)}));
  }
  // Network play with mode 1 passes the gate.
  log.clear();
  network(true);
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 1);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_PARAM, 0);
  set_byte(GAME_ACTOR_TARGET_PLAYER, 0);
  start3(20, 1);
  EXPECT_EQ(log.back(), commit(3, 15, 1));
}

// --- group 4 ---------------------------------------------------------------------------------

TEST_F(GroupStartTest, GroupFourChainByNumber) {
  struct Case {
    u32 number;
    std::vector<const char*> calls;
  };
  logged(gt::actor_gauge_dispatch::address, "dispatch");
  logged(gt::actor_gauge3_raise_threshold::address, "raise3");
  logged(gt::actor_gauge3_end::address, "end3");
  logged(gt::actor_state_apply::address, "state");
  logged(gt::actor_update_1908::address, "1908");
  logged(gt::actor_gauge1_raise_threshold::address, "raise1");
  logged(gt::actor_gauge0_raise_threshold::address, "raise0");
  logged(gt::actor_gauge2_raise_threshold::address, "raise2");
  logged(gt::actor_gauge2_end::address, "end2");
  // The calls each number makes before its change of action. 15 and 300 have none, so just the
  // change is expected for them.
  const Case CASES[] = {
      {24, {"dispatch"}}, {23, {"raise3"}}, {22, {"end3"}},  {21, {"end3"}},    {20, {"state", "1908"}},
      {19, {"raise1"}},   {18, {"raise0"}}, {17, {"raise2"}}, {16, {"dispatch"}}, {14, {"end2"}},
      {12, {"dispatch"}}, {11, {"end2"}},   {15, {}},         {300, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.number);
    log.clear();
    start(em::em40_begin_action_group4::address, c.number, 2);
    // This stops the test at a wrong length, because the loop below indexes the log by the
    // expected calls. The extra entry is the change itself, which must come last.
    ASSERT_EQ(log.size(), c.calls.size() + 1);
    for (size_t i = 0; i < c.calls.size(); ++i) EXPECT_EQ(log[i].what, c.calls[i]);
    EXPECT_EQ(log.back(), commit(4, c.number, 2));
  }
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(GroupStartTest, GroupFourBytes) {
  noted(gt::actor_gauge_dispatch::address, "dispatch");
  // This fake logs nothing and instead checks the argument 5. That number 20 reaches it exactly
  // once is counted further down.
  fake_fn(gt::actor_update_1908::address, [] { EXPECT_EQ(guest_regs.r[R_A1], 5u); });
  noted(gt::actor_state_apply::address, "state");
  start(em::em40_begin_action_group4::address, 16, 0);
  EXPECT_EQ(byte(GAME_ACTOR_HIT_LOCKOUT), 2u);
  start(em::em40_begin_action_group4::address, 12, 0);
  EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 50u);
  // Number 4 is started twice to tell two kinds of update apart. Setting bit 0 a second time
  // leaves 0x81, while the part state rises by 1 on each start, from 255 over 0 to 1.
  set_byte(GAME_ACTOR_FINAL_MARKS, 0x80);
  set_byte(GAME_ACTOR_PART_STATE, 0xFF);
  start(em::em40_begin_action_group4::address, 4, 0);
  start(em::em40_begin_action_group4::address, 4, 0);
  EXPECT_EQ(byte(GAME_ACTOR_FINAL_MARKS), 0x81u);
  EXPECT_EQ(byte(GAME_ACTOR_PART_STATE), 1u);  // 255 + 2, 8-bit
  start(em::em40_begin_action_group4::address, 20, 0);
  EXPECT_EQ(calls(gt::actor_update_1908::address), 1);
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 2.0f);
  // Taken as number 4, this raises the part state once more, from 1 to 2. The motion speed of 2.0
  // is back at 1.0 afterwards, so group 4 resets it too.
  start(em::em40_begin_action_group4::address, 0x10004, 0);  // the low 16 bits: number 4
  EXPECT_EQ(byte(GAME_ACTOR_PART_STATE), 2u);
  EXPECT_EQ(speed(), 1.0f);
}

}  // namespace
