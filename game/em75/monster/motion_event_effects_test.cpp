// The joint-37 handlers of motions 1020 and 1021, the countdown and phase handlers of motions 1031
// to 1051, and the countdown and flag-gated handlers of motions 1054 to 1083.
#include <array>

#include "game/em75/monster/motion_event_test_fixture.h"

namespace {

using namespace em75_test;
namespace em = game::em75;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// Runs each handler through update(), which names the motion code and optionally the kind, and
// compares the log it returns with the expected calls in order. The sets crossed and reached
// decide which frame tests succeed, while flags, countdown and random set the state the handlers
// read. Spawners are replaced by fakes that check the argument registers and append to the log, so
// a wrong register fails inside the fake and a wrong order fails in the comparison.
constexpr u32 MATRIX = 0x08C60000;
constexpr u32 GAME_STATE = 0x08D30000;

class MotionEventEffectsTest : public MotionEventTest {
 protected:
  void SetUp() override {
    MotionEventTest::SetUp();
    // Motion 1020 reaches the phase counter through this pointer, so phase() must write into the
    // same block.
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      guest_regs.r[R_V0] = matches;
    });
    // Returns the matrix's address in v0. The handler copies 64 bytes from it, but only the first
    // three floats of its first three rows enter the sum.
    fake_fn(eb::actor_joint_plus208::address, [] {
      EXPECT_EQ(guest_regs.r[R_A1], 37u);
      guest_regs.r[R_V0] = MATRIX;
    });
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], 37u);
      for (u32 i = 0; i < 3; ++i) psp_store_float(guest_regs.r[R_A1] + 4 * i, joint[i]);
    });
    // Logs the point's three coordinates as text and a3 as the number, which is what tells the two
    // otherwise equal spawns apart.
    fake_fn(gs::spawn_class02_on_entity::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.r[R_A2], 9u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      const u32 p = guest_regs.r[R_T0];
      log.push_back({"c02 " + fmt(psp_load_float(p)) + "," + fmt(psp_load_float(p + 4)) + "," + fmt(psp_load_float(p + 8)),
                     guest_regs.r[R_A3]});
    });
    fake_fn(gs::spawn_class0d_at_position_if_matched::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_POSITION);
      log.push_back({"c0d matched " + std::to_string(guest_regs.r[R_A2]) + " x" + fmt(guest_regs.f[12]), 0});
    });
    fake_fn(gs::spawn_class0d_at_position::address, [this] {
      const u32 p = guest_regs.r[R_A0];
      log.push_back({"c0d at " + fmt(psp_load_float(p)) + " " + std::to_string(guest_regs.r[R_A1]) + " x" +
                         fmt(guest_regs.f[12]),
                     0});
    });
    logged(gs::managed_object_spawn_class_b::address, "c15");
    // The identity leaves the offset unturned: joint (10, 0, 0) plus (0, 30, 100) gives (10, 30,
    // 100).
    set_matrix({1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  }
  // Each array is one row, 16 bytes apart. The handler multiplies the offset as a row vector, so
  // r1 is where the 30 goes and r2 where the 100 goes.
  void set_matrix(std::array<f32, 3> r0, std::array<f32, 3> r1, std::array<f32, 3> r2) {
    const std::array<f32, 3> rows[3] = {r0, r1, r2};
    for (u32 r = 0; r < 3; ++r)
      for (u32 c = 0; c < 3; ++c) psp_store_float(MATRIX + 16 * r + 4 * c, rows[r][c]);
  }
  void phase(u32 v) { psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, v); }
  u32 matches = 1, pair_is_0_4 = 0;
  f32 joint[3] = {10.0f, 0.0f, 0.0f};
};

TEST_F(MotionEventEffectsTest, Motion1020AtTheJointsTurnedOffset) {
  // 1 has non-zero low five bits, which keeps the class-0x15 object out of the bursts below.
  phase(1);
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
  crossed = {2.0f};
  const Log burst{{"c02 10,30,100", 0}, {"c02 10,30,100", 1}, {"c0d matched 34 x10", 0}};
  EXPECT_EQ(update(1020), burst);
  // The 30 now goes along +z and the 100 along -y, so the joint's (10, 0, 0) becomes (10, -100,
  // 30).
  set_matrix({1, 0, 0}, {0, 0, 1}, {0, -1, 0});
  EXPECT_EQ(update(1020), (Log{{"c02 10,-100,30", 0}, {"c02 10,-100,30", 1}, {"c0d matched 34 x10", 0}}));
  set_matrix({1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  // The tested frame becomes 2 * 1.5 = 3, so crossing frame 2 no longer fires.
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.5f);
  EXPECT_EQ(update(1020), Log{});
  crossed = {3.0f};
  EXPECT_EQ(update(1020), burst);
  matches = 0;
  EXPECT_EQ(update(1020), Log{});
  // The phase counter's low five bits at 0: the class-0x15 object, frames or not.
  crossed = {};
  // 64 & 31 is 0 and 65 & 31 is 1. This spawn sits outside both the frame test and the record
  // match, but still inside the kind test.
  phase(64);
  EXPECT_EQ(update(1020), (Log{{"c15", 2}}));
  phase(65);
  EXPECT_EQ(update(1020), Log{});
  phase(64);
  EXPECT_EQ(update(1020, 81), Log{});
}

TEST_F(MotionEventEffectsTest, Motion1021BurstsOncePerUpdate) {
  joint[0] = 7.0f;
  const Log burst{{"c15", 1}, {"c02 7,0,0", 0}, {"c0d at 7 20 x4", 0}};
  // A later frame is tested only when the earlier ones were not crossed, so several crossed frames
  // still give one burst.
  for (const std::set<f32>& frames : {std::set<f32>{28.0f}, {60.0f}, {100.0f}, {28.0f, 60.0f}, {28.0f, 60.0f, 100.0f}}) {
    crossed = frames;
    EXPECT_EQ(update(1021), burst);
  }
  crossed = {};
  EXPECT_EQ(update(1021), Log{});
  crossed = {60.0f};
  // Unlike in motion 1020, the class-0x15 object is behind the record match here, so nothing at
  // all is spawned.
  matches = 0;
  EXPECT_EQ(update(1021), Log{});
  matches = 1;
  EXPECT_EQ(update(1021, 81), Log{});
}

TEST_F(MotionEventEffectsTest, Motions1031And1032CountDownWhileTheFlagIsSet) {
  for (u32 code : {1031u, 1032u}) {
    SCOPED_TRACE(code);
    flags(0x20);
    countdown(2);
    EXPECT_EQ(update(code), Log{});
    EXPECT_EQ(countdown(), 1u);
    // The high half must be masked off first: the whole value mod 20 is 15 and would restart the
    // countdown at 25 instead of 29.
    random = 0x10013;  // 0x0013 = 19: 19 mod 20 + 10
    EXPECT_EQ(update(code), (Log{{"effect", 0}}));
    EXPECT_EQ(countdown(), 29u);
    // Zero wraps to 0xFFFF. The effect fires only on the step from 1 to 0, so a countdown already
    // at zero stays silent.
    countdown(0);
    EXPECT_EQ(update(code), Log{});
    EXPECT_EQ(countdown(), 0xFFFFu);
    flags(0);
    countdown(1);
    EXPECT_EQ(update(code), Log{});
    EXPECT_EQ(countdown(), 1u);
  }
}

TEST_F(MotionEventEffectsTest, Motions1034And1037HandTheFixedPointToThePhaseEffect) {
  for (u32 i = 0; i < 4; ++i) psp_store_float(EM75_PHASE_EFFECT_POINT + 4 * i, 5.0f + i);
  psp_store_u32(EM75_PHASE_EFFECT_POINT + 16, 0xFEEDF00D);  // past the vector: not copied
  fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
    EXPECT_EQ(guest_regs.r[R_A1], 37u);
    EXPECT_EQ(guest_regs.f[12], 1.6f);
    // The copy sits 16 bytes above the stack pointer of the 432-byte frame.
    EXPECT_EQ(guest_regs.r[R_A2], GuestTest::STACK_TOP - 432 + 16);  // in the dispatcher's frame
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(guest_regs.r[R_A2] + 4 * i), 5.0f + i);
    EXPECT_NE(psp_load_u32(guest_regs.r[R_A2] + 16), 0xFEEDF00Du);
    log.push_back({"phase", 0});
  });
  EXPECT_EQ(update(1034), (Log{{"phase", 0}}));
  EXPECT_EQ(update(1037), (Log{{"phase", 0}}));
}

TEST_F(MotionEventEffectsTest, Motion1051TaskObjectsCountdownAndEffect) {
  flags(0);
  // With every frame crossed, the log follows the order of the tests in the handler, not the frame
  // order: 150 comes last for kind 75.
  crossed = {122.0f, 258.0f, 238.0f, 284.0f, 150.0f};
  EXPECT_EQ(update(1051, 81), (Log{{"task_a", 14}, {"task_a", 14}}));
  crossed = {122.0f};
  EXPECT_EQ(update(1051, 81), (Log{{"task_a", 14}}));
  crossed = {258.0f};
  EXPECT_EQ(update(1051, 81), (Log{{"task_a", 14}}));
  crossed = {122.0f, 258.0f, 238.0f, 284.0f, 150.0f};
  EXPECT_EQ(update(1051, 75), (Log{{"task_a", 13}, {"task_a", 13}, {"task_a", 14}}));
  flags(0x20);
  // Frame 238 serves twice, for the type-13 task object and for the mode-1 effect. With frame 108
  // not reached, the countdown stays at 5.
  crossed = {238.0f};
  reached = {};
  countdown(5);
  EXPECT_EQ(update(1051, 75), (Log{{"task_a", 13}, {"effect", 1}}));
  EXPECT_EQ(countdown(), 5u);
  crossed = {114.0f, 284.0f};
  EXPECT_EQ(update(1051, 81), (Log{{"effect", 1}}));
  crossed = {};
  reached = {108.0f};
  EXPECT_EQ(update(1051, 75), Log{});
  EXPECT_EQ(countdown(), 4u);
  // Reaching 180 closes the range, so the countdown holds at 4.
  reached = {108.0f, 180.0f};
  EXPECT_EQ(update(1051, 75), Log{});
  EXPECT_EQ(countdown(), 4u);
  reached = {108.0f};
  countdown(1);
  // 3 mod 20 + 10 gives 13.
  random = 3;
  EXPECT_EQ(update(1051, 75), (Log{{"effect", 0}}));
  EXPECT_EQ(countdown(), 13u);
}

TEST_F(MotionEventEffectsTest, Motion1054ByKindAndPair) {
  fake_fn(eb::actor_byte_pair_equals::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
    EXPECT_EQ(guest_regs.r[R_A1], 0u);
    EXPECT_EQ(guest_regs.r[R_A2], 4u);
    guest_regs.r[R_V0] = pair_is_0_4;
  });
  fake_fn(em::em75_spawn_class23_on_entity::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A1], 0u);
    EXPECT_EQ(guest_regs.r[R_A2], 0u);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    log.push_back({"class23", 0});
  });
  flags(0x20);
  crossed = {142.0f, 132.0f};
  // The pair matters to kind 81 alone; kind 75 gets its class-0x23 object regardless.
  pair_is_0_4 = 0;
  EXPECT_EQ(update(1054, 75), (Log{{"effect", 1}, {"task_a", 17}, {"class23", 0}}));
  EXPECT_EQ(update(1054, 81), (Log{{"effect", 1}, {"task_a", 30}}));
  pair_is_0_4 = 1;
  // Clearing the flag removes the frame-142 effect only; the frame-132 spawns do not depend on it.
  flags(0);
  EXPECT_EQ(update(1054, 81), (Log{{"task_a", 30}, {"class23", 0}}));
}

TEST_F(MotionEventEffectsTest, Motions1062And1080CountInTheirRanges) {
  flags(0x20);
  crossed = {18.0f};
  // The three cases are inside [0, 80), past its end and before its start. The frame-18 effect is
  // independent of the range and appears in each.
  for (auto [r, moves] : {std::pair<std::set<f32>, bool>{{0.0f}, true}, {{0.0f, 80.0f}, false}, {{}, false}}) {
    reached = r;
    countdown(5);
    EXPECT_EQ(update(1062), (Log{{"effect", 1}}));
    EXPECT_EQ(countdown(), moves ? 4u : 5u);
  }
  crossed = {};
  reached = {0.0f};
  countdown(1);
  EXPECT_EQ(update(1062), (Log{{"effect", 0}}));
  EXPECT_EQ(countdown(), 50u);
  flags(0);
  countdown(1);
  crossed = {18.0f};
  EXPECT_EQ(update(1062), Log{});
  EXPECT_EQ(countdown(), 1u);
  // 1080: [60, 180) or else [230, 360), once per update; motion 1083's frame 200 crossed has no
  // effect here.
  flags(0x20);
  crossed = {200.0f};
  // With 60 and 230 reached but not 180, the first range already holds and the second is skipped,
  // so the countdown drops by one, not two.
  for (auto [r, moves] : {std::pair<std::set<f32>, bool>{{60.0f}, true}, {{60.0f, 180.0f}, false},
                          {{60.0f, 180.0f, 230.0f}, true}, {{60.0f, 230.0f}, true}, {{60.0f, 180.0f, 230.0f, 360.0f}, false},
                          {{}, false}}) {
    reached = r;
    countdown(5);
    EXPECT_EQ(update(1080), Log{});
    EXPECT_EQ(countdown(), moves ? 4u : 5u);
  }
  reached = {60.0f};
  countdown(1);
  random = 36;  // 36 mod 35 + 15
  EXPECT_EQ(update(1080), (Log{{"effect", 0}}));
  EXPECT_EQ(countdown(), 16u);
  flags(0);
  countdown(1);
  EXPECT_EQ(update(1080), Log{});
}

TEST_F(MotionEventEffectsTest, Motion1083SpawnsForKind81AndCountsInMode1) {
  flags(0);
  crossed = {10.0f, 52.0f, 78.0f, 200.0f};
  EXPECT_EQ(update(1083, 81), (Log{{"c0d 25 4 x5.5", 0}, {"c0d 11 4 x5.5", 0}, {"c0d 19 4 x5.5", 0}}));
  EXPECT_EQ(update(1083, 75), Log{});
  flags(0x20);
  crossed = {200.0f};
  reached = {0.0f};
  countdown(1);
  // One effect comes from the countdown running out and the other from frame 200, both in mode 1.
  EXPECT_EQ(update(1083, 75), (Log{{"effect", 1}, {"effect", 1}}));
  EXPECT_EQ(countdown(), 30u);
  // At 120 the range is over, so the restarted value of 30 is left untouched.
  reached = {0.0f, 120.0f};
  crossed = {};
  EXPECT_EQ(update(1083, 75), Log{});
  EXPECT_EQ(countdown(), 30u);
}

}  // namespace
