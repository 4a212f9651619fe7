// The em59 motion-frame events: the event motion code's update, the excluded flight actions, the
// periodic effect's motions, flag and counter, the events of each motion at their frames (the
// first-that-holds tests, the impacts with and without the area), the offset effect turned by
// the yaw, and the effects that need the monster near the ground.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/em59/monster/em59_handler_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

using Log = std::vector<Call>;

// The left operand is taken by value, so joining two expected sequences leaves the shared
// constants such as G1_7_8 unchanged.
Log operator+(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
constexpr u32 EVENTS = em::em59_motion_frame_events::address;
constexpr u32 STATE = 0x08CF0000, MANAGER = 0x08C50000;

// Runs the frame events with the spawns, pair tests and frame tests replaced by fakes that write
// to the log. One call may add several entries, so the expected logs check both the arguments and
// the order of calls.
class Em59FrameEventsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    // Answers the excluded-action tests. The first value of the pair must be 2, and the second is
    // logged and compared with the one pair the test has chosen to match.
    logged(eb::actor_byte_pair_equals::address, "pair", [this] {
      EXPECT_EQ(reg(R_A1), 2u);
      log.back().arg = reg(R_A2);
      reg(R_V0) = reg(R_A2) == excluded ? 1 : 0;
    });
    logged_any(eb::animation_frame_window_test::address, "at", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      // The frame arrives as a float in f12 and is cut to an integer, so it can be looked up in
      // the set of frames that the test declares crossed in this update.
      const u32 f = static_cast<u32>(guest_regs.f[12]);
      log.back().arg = f;
      reg(R_V0) = crossed.count(f) ? 1 : 0;
    });
    logged(em::em59_ground_effect_at_joint::address, "G", [this] {
      log.push_back({"k", reg(R_A2)});
      // Sizes are logged as tenths because a log entry holds an integer: 1048's size of 8.5
      // becomes 85, where a plain cast would lose the half.
      log.push_back({"s", static_cast<u32>(guest_regs.f[12] * 10.0f)});
    });
    logged(gs::spawn_class1c_on_entity_entry::address, "periodic");
    logged_any(gs::spawn_class14_at_entity_point::address, "P", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back({"f", reg(R_A2)});
      // This size already includes the monster's own scale of 2.0 set below, so an entry of 20
      // stands for a size of 1.0 before scaling.
      log.push_back({"s", static_cast<u32>(guest_regs.f[12] * 10.0f)});
    });
    logged_any(gt::spawn_task_object_em59::address, "T", [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), MONSTER);
      log.back().arg = reg(R_A2);
    });
    logged_any(gt::spawn_task_object_07::address, "T07", [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), MONSTER);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_POSITION);
      log.back().arg = reg(R_A3);
    });
    logged(eb::model_joint_position_get::address, "joint", [this] {
      log.back().arg = reg(R_A2);
      psp_store_float(reg(R_A1), 100.0f);
      // A height far from the ground height of -7, so a spawn that kept the joint's y instead of
      // replacing it would fail the C11 check.
      psp_store_float(reg(R_A1) + 4, 999.0f);
      psp_store_float(reg(R_A1) + 8, 300.0f);
    });
    // The field is read when the call happens, so a test can change area between runs without
    // installing the fake again.
    logged(eb::actor_id666_matches_record::address, "area", [this] { reg(R_V0) = area; });
    logged_any(gs::spawn_class11_at_position::address, "C11", [this] {
      log.back().arg = reg(R_A1);
      EXPECT_EQ(reg(R_A2), 10u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      EXPECT_EQ(psp_load_float(reg(R_A0) + 4), -7.0f);  // the ground height
    });
    // The offset and grounded effects run for real (they are this part's): their spawn is faked.
    logged_any(gs::spawn_class0d_at_position_b::address, "0d", [this] {
      log.back().arg = reg(R_A1);
      log.push_back({"s", static_cast<u32>(guest_regs.f[12] * 10.0f)});
      // Rounded rather than cut, since the turned offset comes from float arithmetic and may land
      // just below the whole number.
      log.push_back({"z", static_cast<u32>(std::lround(psp_load_float(reg(R_A0) + 8)))});
    });
    set_fl(GAME_ACTOR_SIZE, 2.0f);
    set_fl(GAME_ACTOR_GROUND_HEIGHT, -7.0f);
    // Has bits above the low 16 on purpose: the C11 spawn is expected to receive 0x1234, the yaw
    // reduced to 16 bits.
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x31234);
  }
  // The events alone: what follows the last pair test (and the periodic effect, which these tests
  // keep off by the motion flags).
  Log events(u32 motion, std::set<u32> frames) {
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, motion);
    crossed = std::move(frames);
    run(EVENTS);
    Log out;
    bool in = false;
    // An entry is copied before the marker is checked, so the pair test for 29 is itself left out.
    // If an earlier pair matches, 29 is never tested and the result is empty.
    for (const Call& e : log) {
      if (in) out.push_back(e);
      if (e.what == "pair" && e.arg == 29) in = true;
    }
    return out;
  }
  // Only the actions among the events (the frame tests dropped).
  static Log actions(const Log& all) {
    // Order is kept, so the result still shows which action came first, but not which frames were
    // asked about.
    Log out;
    for (const Call& e : all) {
      if (e.what != "at") out.push_back(e);
    }
    return out;
  }
  // Zero matches none of the pairs 25 to 29, so by default no action is excluded.
  u32 excluded = 0, area = 1;
  std::set<u32> crossed;
};

// The full run of exclusion tests in their order; a matching pair cuts the sequence short after
// its own entry.
const Log PAIRS = {{"pair", 25}, {"pair", 26}, {"pair", 27}, {"pair", 28}, {"pair", 29}};

TEST_F(Em59FrameEventsTest, MotionCodeExcludedActionsAndThePeriodicEffect) {
  // Starts with a stale motion code, so the check after the run proves that the update wrote the
  // new one.
  psp_store_u16(MONSTER + EM59_MONSTER_CUE_MOTION, 1001);
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1070);
  run(EVENTS);
  EXPECT_EQ(psp_load_u16(MONSTER + EM59_MONSTER_CUE_MOTION), 1070u);
  // Motion 1070 has no events: the log ends with the last pair test, without a single frame test.
  EXPECT_EQ(log, PAIRS);
  // The first, a middle and the last pair. Each uses a different motion (1028, 1030, 1032), so a
  // code left from the previous round would be noticed.
  for (const u32 pair : {25u, 27u, 29u}) {
    excluded = pair;
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1003 + pair);
    run(EVENTS);
    EXPECT_EQ(psp_load_u16(MONSTER + EM59_MONSTER_CUE_MOTION), 1003u + pair);  // still brought up to date
    // The matching test is the last call made: pair 27 leaves 27 - 24 = 3 entries, namely 25, 26
    // and 27.
    EXPECT_EQ(log, Log(PAIRS.begin(), PAIRS.begin() + (pair - 24)));
  }
  excluded = 0;
  // The periodic effect for one of its motions, before the motion's events.
  psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0x20);
  psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, 90);
  const Log got = events(1048, {64});
  EXPECT_EQ(got.front(), (Call{"periodic", 13}));
  EXPECT_EQ(got.back(), (Call{"T", 7}));
  excluded = 28;
  // The flag, counter and crossed frame still hold from above; the match on 28 stops the sequence
  // before 29, so nothing is collected.
  EXPECT_TRUE(events(1048, {64}).empty());
}

TEST_F(Em59FrameEventsTest, EventsOfTheMotionsAtTheirFrames) {
  // The frames are those crossed in the one update, and the actions are what must follow, with the
  // frame tests removed.
  struct Case {
    u32 motion;
    std::set<u32> frames;
    Log actions;
  };
  const Case CASES[] = {
      {1003, {52, 48}, {{"G", 8}, {"k", 20}, {"s", 40}, {"G", 31}, {"k", 20}, {"s", 40}}},
      {1003, {}, {}},
      {1004, {24}, {{"G", 1}, {"k", 7}, {"s", 80}}},
      {1009, {50, 86}, {{"P", 2}, {"f", 41}, {"s", 30}, {"G", 1}, {"k", 7}, {"s", 80}}},  // P: 1.5 x 2.0
      {1010, {60}, {{"P", 19}, {"f", 0}, {"s", 20}}},
      {1011, {64}, {{"G", 1}, {"k", 7}, {"s", 80}}},
      {1016, {22, 92}, {{"P", 1}, {"f", 0}, {"s", 20}, {"G", 1}, {"k", 7}, {"s", 80}}},
      {1017, {32}, {{"P", 11}, {"f", 0}, {"s", 20}, {"T07", 3}}},
      {1041, {66, 68, 102}, {{"T", 2}, {"T", 8}, {"P", 2}, {"f", 43}, {"s", 30}}},
      {1042, {86}, {{"T", 9}}},
      {1045, {42, 48, 52, 50}, {{"T", 3}, {"G", 31}, {"k", 20}, {"s", 80}, {"P", 2}, {"f", 47}, {"s", 30}}},
      {1049, {28, 38}, {{"T", 1}, {"area", 41}, {"joint", 41}, {"0d", 20}, {"s", 160}, {"z", 0}}},
      {1050, {22, 28, 38},
       {{"T", 5}, {"T", 1}, {"G", 31}, {"k", 20}, {"s", 40}, {"area", 41}, {"joint", 41}, {"0d", 20}, {"s", 160}, {"z", 0}}},
      {1051, {30}, {{"area", 41}, {"joint", 41}, {"0d", 20}, {"s", 80}, {"z", 0}}},
      {1062, {64}, {{"G", 1}, {"k", 7}, {"s", 40}}},
      {1065, {12}, {{"P", 11}, {"f", 0}, {"s", 20}}},
      {1068, {468}, {{"P", 0}, {"f", 0}, {"s", 20}}},
      {1074, {54}, {{"P", 0}, {"f", 0}, {"s", 20}}},
      {1075, {54}, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.motion);
    Log got = actions(events(c.motion, c.frames));
    for (Call& e : got) {
      // The yaw here is not a whole turn, so z is not a round number; the table holds 0 and this
      // entry is levelled to match.
      if (e.what == "z") e.arg = 0;  // the offset's turn is checked below
    }
    EXPECT_EQ(got, c.actions);
  }
}

// Every motion with every frame of the table crossed at once: each case runs its own events (the
// first-that-holds tests at their first frame) and nothing of the next case.
TEST_F(Em59FrameEventsTest, EveryMotionWithAllItsFramesCrossed) {
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x10000);  // a full turn: the offsets point along +z
  // With a z scale of 1, the logged z is the joint's 300 plus the bare offset: 500 means an offset
  // of 200, and 650 one of 350.
  set_fl(GAME_ACTOR_SIZE + 8, 1.0f);
  // With all these frames crossed, alternative frames for one effect must still make it once,
  // while separate effects of a motion must all appear, as the four ground effects of 1003 do.
  const std::set<u32> ALL = {12, 22, 24, 26, 28, 30, 32, 36, 38, 40, 42, 44, 48, 50, 52, 54, 60, 62, 64, 66, 68,
                             70, 72, 74, 84, 86, 92, 102, 110, 160, 162, 166, 182, 256, 258, 354, 356, 468};
  const Log G1_7_8 = {{"G", 1}, {"k", 7}, {"s", 80}};
  const Log P0 = {{"P", 0}, {"f", 0}, {"s", 20}};
  // The common end of motions 1046 and 1048. C11 depends on the area test and gets 0 here, the low
  // 16 bits of the yaw 0x10000; T07 does not depend on that test.
  const Log SLAM_END = {{"joint", 16}, {"area", 0xDEAD0005}, {"C11", 0}, {"T07", 3}};
  struct Case {
    u32 motion;
    Log actions;
  };
  const Case CASES[] = {
      {1003, {{"G", 8}, {"k", 20}, {"s", 40}, {"G", 13}, {"k", 20}, {"s", 40}, {"G", 26}, {"k", 20}, {"s", 40},
              {"G", 31}, {"k", 20}, {"s", 40}}},
      {1004, G1_7_8},
      {1007, G1_7_8},
      {1009, Log{{"P", 2}, {"f", 41}, {"s", 30}} + G1_7_8},
      {1010, {{"P", 19}, {"f", 0}, {"s", 20}}},
      {1011, G1_7_8},
      {1016, Log{{"P", 1}, {"f", 0}, {"s", 20}} + G1_7_8},
      {1017, {{"P", 11}, {"f", 0}, {"s", 20}, {"T07", 3}}},
      {1018, {{"P", 1}, {"f", 0}, {"s", 20}, {"T07", 3}}},
      {1019, G1_7_8},
      {1041, {{"T", 2}, {"T", 8}, {"P", 2}, {"f", 43}, {"s", 30}}},
      {1042, {{"T", 9}}},
      {1045, {{"T", 3}, {"G", 31}, {"k", 20}, {"s", 80}, {"P", 2}, {"f", 47}, {"s", 30}}},
      {1046, Log{{"T", 4}, {"G", 16}, {"k", 12}, {"s", 80}} + SLAM_END},
      {1048, Log{{"G", 16}, {"k", 7}, {"s", 85}} + SLAM_END + Log{{"T", 7}}},
      {1049, {{"T", 1}, {"area", 41}, {"joint", 41}, {"0d", 20}, {"s", 160}, {"z", 500}}},
      {1050, {{"T", 5}, {"T", 1}, {"G", 31}, {"k", 20}, {"s", 40}, {"area", 41}, {"joint", 41}, {"0d", 20}, {"s", 160},
              {"z", 500}}},
      {1051, {{"T", 1}, {"area", 41}, {"joint", 41}, {"0d", 20}, {"s", 80}, {"z", 650}}},
      {1062, {{"G", 1}, {"k", 7}, {"s", 40}}},
      {1065, {{"P", 11}, {"f", 0}, {"s", 20}}},
      {1066, G1_7_8},
      {1068, P0},
      {1071, P0},
      {1073, P0},
      {1074, P0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.motion);
    EXPECT_EQ(actions(events(c.motion, ALL)), c.actions);
  }
}

TEST_F(Em59FrameEventsTest, FirstFrameThatHoldsEndsTheTests) {
  // 1045's ground effect tests 44, 48, 52 in turn: from 48 on, 52 is not tested.
  const Log got = events(1045, {48});
  // 42 is not crossed, so T(3) is missing. 44 fails and 48 holds, which makes the ground effect
  // and skips 52; the test of 50 belongs to the next effect and still runs.
  const Log want = {{"at", 42}, {"at", 44}, {"at", 48}, {"G", 31}, {"k", 20}, {"s", 80}, {"at", 50}};
  EXPECT_EQ(got, want);
  // 1048 makes a Slam and a T(7) when one update crosses 64 and 66.
  const Log slam = actions(events(1048, {64, 66}));
  EXPECT_EQ(slam, (Log{{"G", 16}, {"k", 7}, {"s", 85}, {"joint", 16}, {"area", 0xDEAD0005},
                       {"C11", 0x1234}, {"T07", 3}, {"T", 7}}));
  // Without the area only the C11 spawn drops out; the ground effect before it and T07 after it
  // remain.
  area = 0;
  EXPECT_EQ(actions(events(1046, {84})),
            (Log{{"G", 16}, {"k", 12}, {"s", 80}, {"joint", 16}, {"area", 0xDEAD0005}, {"T07", 3}}));
  area = 0x100;  // only the low byte counts
  EXPECT_EQ(actions(events(1046, {84})),
            (Log{{"G", 16}, {"k", 12}, {"s", 80}, {"joint", 16}, {"area", 0xDEAD0005}, {"T07", 3}}));
}

// Calls the effect helpers directly. Position and size go into fields instead of the log, so they
// can be compared as floats.
class Em59FrameEffectsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    logged(eb::actor_id666_matches_record::address, "area", [this] { reg(R_V0) = area; });
    logged(eb::model_joint_position_get::address, "joint", [this] {
      log.back().arg = reg(R_A2);
      psp_store_float(reg(R_A1), 100.0f);
      psp_store_float(reg(R_A1) + 4, 999.0f);
      psp_store_float(reg(R_A1) + 8, 300.0f);
    });
    logged_any(gs::spawn_class0d_at_position_b::address, "spawn", [this] {
      log.back().arg = reg(R_A1);
      // Copied while the spawn is being called, so the test need not know where the caller keeps
      // the position.
      for (u32 i = 0; i < 3; ++i) at[i] = psp_load_float(reg(R_A0) + 4 * i);
      size = guest_regs.f[12];
    });
    logged(em::em59_ground_effect_at_joint::address, "G", [this] { size = guest_regs.f[12]; });
    logged_any(gs::spawn_class14_at_entity_point::address, "P", [this] {
      log.push_back({"f", reg(R_A2)});
      size = guest_regs.f[12];
    });
    logged_any(gt::spawn_task_object_07::address, "T07", [this] { log.back().arg = reg(R_A3); });
    logged(gs::spawn_class1c_on_entity_entry::address, "C1C", [this] { size = guest_regs.f[12]; });
    // A different scale on each axis lets a result show which one was applied.
    set_fl(GAME_ACTOR_SIZE, 2.0f);
    set_fl(GAME_ACTOR_SIZE + 4, 3.0f);
    set_fl(GAME_ACTOR_SIZE + 8, 4.0f);
    set_fl(GAME_ACTOR_GROUND_HEIGHT, -7.0f);
    psp_store_float(OFFSET, 0.0f);
    psp_store_float(OFFSET + 4, 0.0f);
    psp_store_float(OFFSET + 8, 200.0f);
  }
  static constexpr u32 OFFSET = 0x08CF1000;
  u32 area = 1;
  f32 at[3] = {};
  // Keeps its value from the last spawn, so the tests check it only in cases where an effect was
  // made.
  f32 size = 0.0f;
};

TEST_F(Em59FrameEffectsTest, OffsetEffectTurnedByTheYaw) {
  struct Case {
    u32 yaw;
    f32 x, z;
  };
  // The scale follows the world axis after the turn. At yaw 0 the offset of 200 adds 200 x 4 to z,
  // giving 1100. At 16384, a quarter turn, it adds 200 x 2 to x, giving 500; scaling before the
  // turn would have given 900.
  const Case CASES[] = {{0, 100.0f, 300.0f + 200.0f * 4.0f}, {16384, 100.0f + 200.0f * 2.0f, 300.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.yaw);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    // Callers count on f20 surviving the call, so a marker value is placed here and checked
    // afterwards.
    guest_regs.f[20] = 5.5f;
    // Only the low byte reaches the spawn: 0x114 arrives as 0x14.
    reg(R_A2) = 0x114;
    reg(R_A3) = OFFSET;
    guest_regs.f[12] = 8.0f;
    run(em::em59_ground_effect_at_joint_offset::address, 41);
    EXPECT_EQ(log, (Log{{"area", 41}, {"joint", 41}, {"spawn", 0x14}}));
    EXPECT_NEAR(at[0], c.x, 0.01f);
    EXPECT_EQ(at[1], -7.0f);  // 3.0 x 0 + the ground height
    EXPECT_NEAR(at[2], c.z, 0.01f);
    EXPECT_EQ(size, 16.0f);
    EXPECT_EQ(guest_regs.f[20], 5.5f);
  }
  area = 0;
  // A failed area test ends the helper at once: the joint is not read and nothing is spawned.
  run(em::em59_ground_effect_at_joint_offset::address, 41);
  EXPECT_EQ(log, (Log{{"area", 41}}));
}

TEST_F(Em59FrameEffectsTest, GroundedEffectsWithinAThousand) {
  struct Case {
    f32 y;
    u32 flag;
    bool made;
  };
  // Height is measured from the ground at -7: 993 is exactly 1000 above it and still counts, 993.5
  // is 1000.5 above and does not. The last two rows have a zero low byte in the flag, so the
  // effect is made without the T07 task.
  const Case CASES[] = {{993.0f, 1, true}, {993.5f, 1, false}, {0.0f, 0x100, true}, {0.0f, 0, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_fl(GAME_ACTOR_POSITION_Y, c.y);
    const bool task = (c.flag & 0xFF) != 0;
    reg(R_A2) = 20;
    reg(R_A3) = c.flag;
    guest_regs.f[12] = 8.0f;
    run(em::em59_ground_effect_if_grounded::address, 1);
    EXPECT_EQ(log, (c.made ? (task ? Log{{"G", 1}, {"T07", 3}} : Log{{"G", 1}}) : Log{}));
    // The ground effect passes its size on as given, unlike the point effect below, where 1.5
    // becomes 3.0 through the scale of 2.0.
    if (c.made) { EXPECT_EQ(size, 8.0f); }
    // Both arguments carry extra high bits: 0x141 must arrive as 0x41, and the point 0x102 as 2.
    reg(R_A2) = 0x141;
    reg(R_A3) = c.flag;
    guest_regs.f[12] = 1.5f;
    run(em::em59_point_effect_if_grounded::address, 0x102);
    EXPECT_EQ(log, (c.made ? (task ? Log{{"P", 2}, {"f", 0x41}, {"T07", 3}} : Log{{"P", 2}, {"f", 0x41}}) : Log{}));
    if (c.made) { EXPECT_EQ(size, 3.0f); }
  }
}

TEST_F(Em59FrameEffectsTest, PeriodicEffectByMotionFlagAndCounter) {
  struct Case {
    u32 code, flags, counter;
    bool made;
  };
  // The rows that fail each break one condition: a motion without the effect, the flag down, or a
  // counter of 44. Counters 0, 45 and 90 all make it.
  const Case CASES[] = {
      {1001, 0x20, 0, true},  {1075, 0x20, 90, true}, {1048, 0x20, 45, true}, {1003, 0x20, 0, false},
      {1001, 0x00, 0, false}, {1001, 0x20, 44, false}, {0x103E9, 0x20, 0, true},  // the low 16 bits: 1001
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, c.flags);
    psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, c.counter);
    // The motion code is passed as an argument here, so the monster's own motion field need not be
    // set.
    run(em::em59_periodic_class1c_by_motion::address, c.code);
    EXPECT_EQ(log, (c.made ? Log{{"C1C", 13}} : Log{}));
    if (c.made) { EXPECT_EQ(size, 4.0f); }
  }
}

}  // namespace
