// The em75 frame handlers of kinds 88 and 76, each reached through the motion-frame dispatcher by
// its motion code and left through the dispatcher's exit: the frames in their order, the flag and
// kind tests, the objects with their arguments, and what the handlers keep in the dispatcher's
// 368-byte frame.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/em75/monster/motion_frame_test_fixture.h"
#include "game_records/game_sub/object_manager.h"

namespace {

using namespace em75_test;

// Motions 1056 to 1085: one frame event each (1080 two alternative frames).
class Em75SingleEventFramesTest : public Em75MotionFrameTest {
 protected:
  // The base SetUp comes first, as it registers the module and sets the actor's kind to 88. Each
  // fake checks the arguments that stay the same for these motions and logs only the one that
  // varies, so a log entry such as c0d@16 stands for a call with a1 = 16, a2 = 7 and f12 = 10.0.
  void SetUp() override {
    Em75MotionFrameTest::SetUp();
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      log.push_back("c14@" + std::to_string(reg(R_A1)));
    });
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 7u);
      EXPECT_EQ(guest_regs.f[12], 10.0f);
      log.push_back("c0d@" + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::spawn_task_object_em75_a::address, [this] {
      EXPECT_EQ(reg(R_A0), TASKS);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log.push_back("task" + std::to_string(reg(R_A2)));
    });
    fake_fn(em::em75_spawn_joint34_effect_pair::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back("pair");
    });
  }
  // Stores the whole flag word, not just one bit, and the word stays in the actor for later runs
  // until it is stored again.
  void run_with_flags(u32 code, u32 flags) {
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, flags);
    run(code);
  }
};

// Three steps per motion: the frame passed, the frame not passed, and a frame test that answers
// 0x100. The exact match on tested also proves that the handler asks for one frame and no other.
TEST_F(Em75SingleEventFramesTest, EntryFrameHandlers) {
  struct Case {
    u32 code;
    f32 frame;
    std::string action;
  };
  // Several motions share an action string, and with it the trace label: 1056, 1065 and 1068 all
  // give c14@0. In a failure report it is the frame number that tells them apart.
  const Case cases[] = {{1056, 108.0f, "c14@0"}, {1060, 110.0f, "c0d@3"},  {1061, 78.0f, "c14@1"},
                        {1065, 70.0f, "c14@0"},  {1068, 442.0f, "c14@0"}, {1069, 70.0f, "c0d@16"},
                        {1074, 74.0f, "c0d@16"}, {1085, 120.0f, "task30"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    passing = {c.frame};
    run(c.code);
    EXPECT_EQ(tested, std::vector<f32>{c.frame});
    EXPECT_EQ(log, std::vector<std::string>{c.action});
    passing = {};
    run(c.code);
    EXPECT_TRUE(log.empty());
    passing = {c.frame};
    // The low byte of 0x100 is zero, so a handler that looked at the whole register would take it
    // for a pass and spawn. The answer has to go back to 1 before the next case, whose first step
    // expects the event.
    answer = 0x100;  // only the low byte counts
    run(c.code);
    EXPECT_TRUE(log.empty());
    answer = 1;
  }
}

// The effect pair needs both bit 0x20 of the motion flags and a passed frame. The flag is looked
// at first, which shows in tested staying empty when the bit is clear.
TEST_F(Em75SingleEventFramesTest, FlagHandlers) {
  const std::pair<u32, f32> cases[] = {{1071, 103.0f}, {1072, 104.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    passing = {c.second};
    run_with_flags(c.first, 0x20);
    EXPECT_EQ(tested, std::vector<f32>{c.second});
    EXPECT_EQ(log, std::vector<std::string>{"pair"});
    // Every bit except 0x20 is set and the frame would still pass, so only that bit can hold the
    // event back.
    run_with_flags(c.first, 0xFFFFFFDF);  // bit 0x20 clear: no test
    EXPECT_TRUE(tested.empty());
    EXPECT_TRUE(log.empty());
  }
  // 1080: 72.0, else 154.0, one pair.
  passing = {72.0f, 154.0f};
  // Both frames would pass here, yet only 72.0 is asked for: a pass at the first ends the search,
  // so one step can't make two pairs.
  run_with_flags(1080, 0x20);
  EXPECT_EQ(tested, std::vector<f32>{72.0f});
  EXPECT_EQ(log, std::vector<std::string>{"pair"});
  passing = {154.0f};
  // With 72.0 failing, the handler goes on to 154.0. The extra bit 0 in 0x21 must make no
  // difference.
  run_with_flags(1080, 0x21);
  EXPECT_EQ(tested, (std::vector<f32>{72.0f, 154.0f}));
  EXPECT_EQ(log, std::vector<std::string>{"pair"});
  passing = {};
  run_with_flags(1080, 0x20);
  EXPECT_TRUE(log.empty());
  // With the flag word zero not even 72.0 is asked for, whereas the step before, with the flag set
  // and no frame passing, still ran the tests.
  run_with_flags(1080, 0);
  EXPECT_TRUE(tested.empty());
}

// Motions 1043 (its kind-88 branch), 1046, 1051, 1054 and 1055.
class Em75Motions1043To1055Test : public Em75MotionFrameTest {
 protected:
  // The fakes here share one 16-byte block at sp+176 of the dispatcher's frame. The class-0x14
  // spawner gets it zeroed, the joint lookup fills it, and the class-07 spawner reads it, so these
  // fakes check the block's contents as well as the registers.
  void SetUp() override {
    Em75MotionFrameTest::SetUp();
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(guest_regs.f[12], 6.0f);
      log.push_back("c0d@" + std::to_string(reg(R_A1)));
    });
    fake_fn(gs::spawn_class14_at_entity_point_b::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 30u);
      EXPECT_EQ(reg(R_A3), 48u);
      EXPECT_EQ(reg(R_T0), reg(R_SP) + 176);
      for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_u32(reg(R_T0) + 4 * k), 0u);
      EXPECT_EQ(guest_regs.f[12], 1.5f);
      psp_store_float(reg(R_T0), 99.0f);  // the next event must zero it again
      log.push_back("c14");
    });
    // Writes three floats only, as a position has no fourth. The class-07 fake then expects 10,
    // 11, 12 and 0.0, so the fourth word must still hold the zero the handler put there.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 176);
      EXPECT_EQ(reg(R_A2), 48u);
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A1) + 4 * k, 10.0f + k);
      log.push_back("joint48");
    });
    fake_fn(gt::spawn_task_object_07::address, [this] {
      EXPECT_EQ(reg(R_A0), TASKS);
      EXPECT_EQ(reg(R_A1), ACTOR);
      EXPECT_EQ(reg(R_A2), reg(R_SP) + 176);
      EXPECT_EQ(reg(R_A3), 22u);
      EXPECT_EQ(psp_load_float(reg(R_A2)), 10.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 11.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 12.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 12), 0.0f);
      log.push_back("task07");
    });
    fake_fn(gt::spawn_task_object_em75_a::address, [this] {
      EXPECT_EQ(reg(R_A0), TASKS);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log.push_back("task" + std::to_string(reg(R_A2)));
    });
    fake_fn(em::em75_spawn_joint34_effect_pair::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back("pair");
    });
    // 0x3FE66666 is the bit pattern of 1.8f. Comparing bits demands the exact constant, with no
    // rounding allowed.
    fake_fn(em::em75_spawn_class23_on_entity::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(std::bit_cast<u32>(guest_regs.f[12]), 0x3FE66666u);
      log.push_back("c23");
    });
  }
  void run_with_flags(u32 code, u32 flags) {
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, flags);
    run(code);
  }
  // Motion 1043 of kind 88 without bit 0 of +696: the frame-176 event (not passed here), then the
  // branch.
  void branch() {
    // Takes the place of the logging fake, so a task object made at frame 176 fails the test at
    // once instead of turning up as an odd log entry.
    fake_fn(gt::spawn_task_object_em75_a::address, [] { ADD_FAILURE() << "frame 176 is not passed"; });
    // 0xFE has bit 0 clear and every other bit set, which shows that the branch depends on bit 0
    // alone.
    psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, 0xFE);
    run(1043);
    // front() on an empty vector is undefined, so this must be a fatal assertion. It returns from
    // branch() only; the calling test goes on.
    ASSERT_FALSE(tested.empty());
    EXPECT_EQ(tested.front(), 176.0f);
    // Drops the leading 176.0 so that the callers can compare tested with the frames of the branch
    // alone.
    tested.erase(tested.begin());
  }
};

// All seven frames are asked for even after one has passed, so each is an event of its own. Two of
// them pass in one step, and the second c14 call then checks that the block was zeroed again after
// the first left 99.0 in it.
TEST_F(Em75Motions1043To1055Test, Motion1043Branch) {
  const std::vector<f32> frames = {188.0f, 198.0f, 208.0f, 218.0f, 228.0f, 238.0f, 248.0f};
  passing = {198.0f, 248.0f};
  branch();
  EXPECT_EQ(tested, frames);
  EXPECT_EQ(log, (std::vector<std::string>{"c14", "c14", "joint48", "task07"}));
  // At another speed the same frames (none is 2.0).
  for (const f32 speed : {2.0f, 0.5f}) {
    // The base fixture starts at speed 1.0. With no frame passing, these steps compare only the
    // list of frames asked for, which must be the same at double and at half speed.
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, speed);
    passing = {};
    branch();
    EXPECT_EQ(tested, frames);
    EXPECT_TRUE(log.empty());
  }
}

// The frames are asked for in the handler's own order, with 570.0 ahead of 544.0, and the log
// follows that order. The first three frames share the four task objects; 544.0 makes c0d@9 and
// 552.0 makes c0d@15.
TEST_F(Em75Motions1043To1055Test, Motion1046) {
  passing = {234.0f, 532.0f, 570.0f, 544.0f, 552.0f};
  run(1046);
  EXPECT_EQ(tested, (std::vector<f32>{234.0f, 532.0f, 570.0f, 544.0f, 552.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"task11", "task10", "task21", "task22", "c0d@9", "c0d@15"}));
  passing = {544.0f};
  run(1046);
  EXPECT_EQ(log, std::vector<std::string>{"c0d@9"});
}

// In 1051 the flag guards the two alternative frames 252.0 and 464.0, while 84.0 is tested
// whatever the flag says. In 1054 the flag guards 130.0 alone.
TEST_F(Em75Motions1043To1055Test, Motions1051And1054) {
  passing = {252.0f, 464.0f, 84.0f};
  run_with_flags(1051, 0x20);
  // 464.0 is in passing but is not asked for, because 252.0 has already passed. The step still
  // goes on to 84.0, so the alternatives end only their own search and not the handler.
  EXPECT_EQ(tested, (std::vector<f32>{252.0f, 84.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"pair", "task20"}));
  passing = {464.0f};
  run_with_flags(1051, 0x20);
  EXPECT_EQ(tested, (std::vector<f32>{252.0f, 464.0f, 84.0f}));
  EXPECT_EQ(log, std::vector<std::string>{"pair"});
  // 0xFFDF has bit 0x20 clear. Of the three frames only 84.0 is left to ask for, and it isn't in
  // passing, so nothing is made.
  run_with_flags(1051, 0xFFDF);
  EXPECT_EQ(tested, std::vector<f32>{84.0f});
  EXPECT_TRUE(log.empty());
  passing = {130.0f, 40.0f, 72.0f, 158.0f};
  run_with_flags(1054, 0x20);
  EXPECT_EQ(tested, (std::vector<f32>{130.0f, 40.0f, 72.0f, 158.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"pair", "c0d@15", "c0d@9", "c23", "task28"}));
  // The same four frames would pass as in the step before. Without the flag both the test at 130.0
  // and its pair drop out, and the other four objects are unchanged.
  run_with_flags(1054, 0);
  EXPECT_EQ(tested, (std::vector<f32>{40.0f, 72.0f, 158.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"c0d@15", "c0d@9", "c23", "task28"}));
}

// The handler has one event and neither a flag nor a kind test: frame 36.0 makes task object 27,
// and without that frame nothing is made.
TEST_F(Em75Motions1043To1055Test, Motion1055) {
  passing = {36.0f};
  run(1055);
  EXPECT_EQ(tested, std::vector<f32>{36.0f});
  EXPECT_EQ(log, std::vector<std::string>{"task27"});
  passing = {};
  run(1055);
  EXPECT_EQ(tested, std::vector<f32>{36.0f});
  EXPECT_TRUE(log.empty());
}

// Motions 1088, 1090, 1091 and 1093.
class Em75MultiEventFramesTest : public Em75MotionFrameTest {
 protected:
  // The two spot vectors get different values, 1 to 4 for kind 88 and 5 to 8 for kind 76, so the
  // block that reaches the phase call shows which of them the handler copied.
  void SetUp() override {
    Em75MotionFrameTest::SetUp();
    for (u32 k = 0; k < 4; ++k) {
      psp_store_float(EM75_MOTION1088_SPOT_88 + 4 * k, 1.0f + k);
      psp_store_float(EM75_MOTION1088_SPOT_76 + 4 * k, 5.0f + k);
    }
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      log.push_back("c14:" + std::to_string(std::bit_cast<u32>(guest_regs.f[12])));
    });
    // Overwrites all four words with 0x7777 after checking that they were zero. Motion 1090 calls
    // this twice in one step, so the second call fails unless the handler clears the block for
    // each event.
    fake_fn(gs::spawn_class14_at_entity_point_b::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 30u);
      EXPECT_EQ(reg(R_T0), reg(R_SP) + 176);
      for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_u32(reg(R_T0) + 4 * k), 0u);
      EXPECT_EQ(guest_regs.f[12], 1.5f);
      for (u32 k = 0; k < 4; ++k) psp_store_u32(reg(R_T0) + 4 * k, 0x7777);
      log.push_back("c14b:" + std::to_string(reg(R_A1)) + "/" + std::to_string(reg(R_A3)));
    });
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 16u);
      EXPECT_EQ(reg(R_A2), 7u);
      EXPECT_EQ(guest_regs.f[12], 10.0f);
      log.push_back("c0d");
    });
    // The copied vector is logged as whole numbers behind the phase number, as in phase33@1,2,3,4.
    // Each value is added with a comma in front, so substr(1) drops the first comma. 0x3FCCCCCD is
    // the bit pattern of 1.6f.
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), reg(R_SP) + 176);
      EXPECT_EQ(std::bit_cast<u32>(guest_regs.f[12]), 0x3FCCCCCDu);
      std::string block;
      for (u32 k = 0; k < 16; k += 4) block += "," + std::to_string(static_cast<int>(psp_load_float(reg(R_A2) + k)));
      log.push_back("phase" + std::to_string(reg(R_A1)) + "@" + block.substr(1));
    });
    fake_fn(gt::spawn_task_object_em75_a::address, [this] {
      EXPECT_EQ(reg(R_A0), TASKS);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log.push_back("task" + std::to_string(reg(R_A2)));
    });
    // The position argument here is the address inside the actor itself, not a copy in the stack
    // frame as for motion 1043.
    fake_fn(gt::spawn_task_object_07::address, [this] {
      EXPECT_EQ(reg(R_A0), TASKS);
      EXPECT_EQ(reg(R_A1), ACTOR);
      EXPECT_EQ(reg(R_A2), ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A3), 18u);
      log.push_back("task07");
    });
    fake_fn(eb::camera_shake_at_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), 5u);
      EXPECT_EQ(reg(R_A2), ACTOR);
      EXPECT_EQ(reg(R_A3), 1u);
      log.push_back("shake");
    });
  }
  // The kind byte stays in the actor, so a plain run() afterwards still uses the kind of the last
  // run_kind().
  void run_kind(u32 code, u32 kind) {
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    run(code);
  }
};

TEST_F(Em75MultiEventFramesTest, Motion1088) {
  // The fake logs the size as the decimal form of its float bits. 0x3F99999A is 1.2f, for kind 88,
  // and 0x3F800000 is 1.0f, for kind 76.
  const std::string size12 = std::to_string(0x3F99999Au), size10 = std::to_string(0x3F800000u);
  passing = {134.0f, 140.0f};
  // Both frames are in passing, but each kind asks only for its own: 134.0 for kind 88 and 140.0
  // for kind 76. As the action isn't 0/31 yet, there is no reached test in the list.
  run_kind(1088, 88);
  EXPECT_EQ(tested, std::vector<f32>{134.0f});
  EXPECT_EQ(log, std::vector<std::string>{"c14:" + size12});
  run_kind(1088, 76);
  EXPECT_EQ(tested, std::vector<f32>{140.0f});
  EXPECT_EQ(log, std::vector<std::string>{"c14:" + size10});
  // In action 0/31 at or past 360.0: the kind's block every step.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 31);
  passing = {};
  reached = 1;
  run_kind(1088, 88);
  // The entry -360.0 comes from the fixture, which negates the frames of reached tests. It follows
  // the window test, which is made first even when it fails.
  EXPECT_EQ(tested, (std::vector<f32>{134.0f, -360.0f}));
  EXPECT_EQ(log, std::vector<std::string>{"phase33@1,2,3,4"});
  run_kind(1088, 76);
  EXPECT_EQ(log, std::vector<std::string>{"phase37@5,6,7,8"});
  // As with the window test, only the low byte of the answer counts, and that of 0x100 is zero.
  reached = 0x100;
  run_kind(1088, 76);
  EXPECT_TRUE(log.empty());
  // Set back to 1 so that the steps below can lack the phase event only because of the action.
  // They change one half of the pair at a time, 4/31 and then 0/30, and in both the reached test
  // isn't even made.
  reached = 1;
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 4);
  run_kind(1088, 76);
  EXPECT_EQ(tested, std::vector<f32>{140.0f});
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 0);
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 30);
  run_kind(1088, 76);
  EXPECT_EQ(tested, std::vector<f32>{140.0f});
}

// Four independent events, one object each. The second step passes 97.0 alone and gets c14b:1/9,
// so no event depends on an earlier one having passed.
TEST_F(Em75MultiEventFramesTest, Motion1090) {
  passing = {40.0f, 88.0f, 97.0f, 116.0f};
  run(1090);
  EXPECT_EQ(tested, (std::vector<f32>{40.0f, 88.0f, 97.0f, 116.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"task31", "c14b:0/15", "c14b:1/9", "c0d"}));
  passing = {97.0f};
  run(1090);
  EXPECT_EQ(log, std::vector<std::string>{"c14b:1/9"});
}

// Kind 88 makes 35 before 36, but kind 76 makes 24 before 23, so the order is part of what is
// checked. The steps after run_kind(1091, 76) all run as kind 76, those of motion 1093 included.
TEST_F(Em75MultiEventFramesTest, Motions1091And1093) {
  passing = {62.0f};
  run(1091);
  EXPECT_EQ(log, (std::vector<std::string>{"task35", "task36"}));
  run_kind(1091, 76);
  EXPECT_EQ(log, (std::vector<std::string>{"task24", "task23"}));
  passing = {};
  run(1091);
  EXPECT_EQ(tested, std::vector<f32>{62.0f});
  EXPECT_TRUE(log.empty());
  passing = {6.0f, 156.0f};
  run(1093);
  EXPECT_EQ(tested, (std::vector<f32>{6.0f, 156.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"task5", "shake", "task07"}));
  // With 6.0 not passed, task5 is missing while the shake and the class-07 object remain, so these
  // two both belong to frame 156.0.
  passing = {156.0f};
  run(1093);
  EXPECT_EQ(log, (std::vector<std::string>{"shake", "task07"}));
}

// These go on from the fixture's addresses in steps of 0x10000, which keeps them apart from ACTOR,
// TASKS and CAMERA.
constexpr u32 CACHE = 0x08C30000, MANAGER = 0x08C40000;

// One recorded call: the argument registers as they stood on entry, and copies of what the
// pointers led to. The copies are needed because the handlers reuse their stack frame, so the
// memory may hold something else by the time the test looks. Vectors that a spawner doesn't take
// stay zero.
struct Spawn {
  std::string name;
  u32 a0, a1, a2, a3, t0, t1, t2;
  f32 point[4];
  f32 rotation[4] = {}, scale[4] = {};  // class 0x21: the vectors at t2 and t3
  u32 words[2] = {};                      // class 0x21: the two words on the stack
};

// Motions 1094 and 1099.
class Em75Motions1094And1099Test : public Em75MotionFrameTest {
 protected:
  void SetUp() override {
    Em75MotionFrameTest::SetUp();
    psp_store_u32(FILE_CACHE_PTR, CACHE);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    psp_store_float(ACTOR + GAME_ACTOR_SIZE + 8, 1.0f);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, -30.0f);
    // Builds a fake that records a call under the given name. The two flags tell which register
    // points at the position, a0 or a2; for c21b it is t1. For other names no pointer is followed,
    // since t1 may be a plain number there, as with task_e.
    auto record = [this](const char* name, bool point_in_a0, bool point_in_a2) {
      return [this, name, point_in_a0, point_in_a2] {
        Spawn s{name, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), {}};
        const u32 p = point_in_a0 ? reg(R_A0) : point_in_a2 ? reg(R_A2) : reg(R_T1);
        if (point_in_a0 || point_in_a2 || std::string(name) == "c21b")
          for (u32 k = 0; k < 4; ++k) s.point[k] = psp_load_float(p + 4 * k);
        if (std::string(name) == "c21b") {
          EXPECT_EQ(reg(R_T1), reg(R_SP) + 176);
          EXPECT_EQ(reg(R_T2), reg(R_SP) + 144);
          EXPECT_EQ(reg(R_T3), reg(R_SP) + 128);
          for (u32 k = 0; k < 4; ++k) {
            s.rotation[k] = psp_load_float(reg(R_T2) + 4 * k);
            s.scale[k] = psp_load_float(reg(R_T3) + 4 * k);
          }
          // The eight argument registers a0 to t3 are used up, so the last two arguments lie at
          // sp+0 and sp+4.
          for (u32 k = 0; k < 2; ++k) s.words[k] = psp_load_u32(reg(R_SP) + 4 * k);
        }
        spawns.push_back(s);
        log.push_back(name);
      };
    };
    // This fake and the one for the pair write to log only. An index into spawns is therefore not
    // an index into log: in motion 1094, spawns[0] is the c0d call, the third entry of the log.
    fake_fn(gt::spawn_task_object_em75_a::address, [this] { log.push_back("task" + std::to_string(reg(R_A2))); });
    fake_fn(gt::spawn_task_object_07::address, record("task07", false, true));
    fake_fn(gt::spawn_task_object_em75_e::address, record("task_e", false, false));
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, record("c0d", false, false));
    fake_fn(gs::spawn_class21_b::address, record("c21b", false, false));
    fake_fn(gs::managed_object_spawn_class_c::address, record("c1c", true, false));
    fake_fn(eb::camera_shake_at_actor::address, record("shake", false, false));
    fake_fn(em::em75_spawn_joint34_effect_pair::address, [this] { log.push_back("pair"); });
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = in_area; });
    // Logs the query itself, so that the tests can see whether and when the handler asks for it.
    fake_fn(gt::actor_halfword_1908_get::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back("1908");
      reg(R_V0) = bit1908;
    });
    fake_fn(eb::record_halfword2_match::address, [this] {
      EXPECT_EQ(reg(R_A0), CACHE);
      EXPECT_EQ(reg(R_A1), psp_load_u8(ACTOR + GAME_ACTOR_KIND_BYTE));  // the kind byte as the key
      reg(R_V0) = slot;
    });
    // Gives the position 100, 200, 300. The 200 must never show up in a spawn point, as the tests
    // expect the ground height -30 in its place.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A2), 2u);
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A1) + 4 * k, 100.0f * (k + 1));
    });
  }
  // Hides the base run() so that the recorded calls are cleared together with log and tested;
  // otherwise the indices into spawns would be off from the second step on.
  void run(u32 code) {
    spawns.clear();
    Em75MotionFrameTest::run(code);
  }
  std::vector<Spawn> spawns;
  // By default the actor is in the area, the halfword query answers zero and the data slot is 2.
  // Frame 152.0 then makes its full set of objects.
  u32 in_area = 1, bit1908 = 0, slot = 2;
};

// Four frames make six objects, and frame 152.0 of motion 1099 plays no part here. The camera gets
// the actor as its third argument, while the class-07 object gets the address of the actor's
// position.
TEST_F(Em75Motions1094And1099Test, Motion1094) {
  passing = {162.0f, 180.0f, 188.0f, 248.0f};
  run(1094);
  EXPECT_EQ(tested, (std::vector<f32>{162.0f, 180.0f, 188.0f, 248.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"task3", "task4", "c0d", "shake", "task07", "task26"}));
  EXPECT_EQ(spawns[0].a0, ACTOR);
  EXPECT_EQ(spawns[0].a1, 2u);
  EXPECT_EQ(spawns[0].a2, 7u);
  EXPECT_EQ(spawns[1].a0, CAMERA);
  EXPECT_EQ(spawns[1].a1, 5u);
  EXPECT_EQ(spawns[1].a2, ACTOR);
  EXPECT_EQ(spawns[1].a3, 1u);
  EXPECT_EQ(spawns[2].a0, TASKS);
  EXPECT_EQ(spawns[2].a2, ACTOR + GAME_ACTOR_POSITION);
  EXPECT_EQ(spawns[2].a3, 18u);
  passing = {};
  run(1094);
  EXPECT_TRUE(log.empty());
}

// Flag 0x20 together with a zero answer from the halfword query selects task 34 for kind 88 and 9
// for kind 76; otherwise it is 33 or 8. The query is made only when the flag is set. The same flag
// alone guards the pair at 384.0, as the case with bit1908 = 2 still gets it.
TEST_F(Em75Motions1094And1099Test, Motion1099FrameTaskObjects) {
  struct Case {
    u32 kind, flags, bit1908;
    std::string task;
  };
  const Case cases[] = {{88, 0x20, 0, "task34"}, {88, 0x20, 2, "task33"}, {88, 0, 0, "task33"},
                        {76, 0x20, 0, "task9"},  {76, 0, 0, "task8"}};
  // Out of the area the handler skips frame 152.0, which keeps that frame out of the expected
  // lists below.
  in_area = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, c.flags);
    bit1908 = c.bit1908;
    passing = {130.0f, 384.0f};
    run(1099);
    std::vector<std::string> expected;
    if (c.flags) expected.push_back("1908");
    expected.push_back(c.task);
    if (c.flags) expected.push_back("pair");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(tested, c.flags ? (std::vector<f32>{130.0f, 384.0f}) : std::vector<f32>{130.0f});
  }
}

// With yaw 0 the push-out isn't turned, so the numbers can be followed by hand. The push 10, 20,
// 30 times the size 2.0 is 20, 40, 60, which is added to the joint's x and z and to the ground
// height: 120, 10, 360.
TEST_F(Em75Motions1094And1099Test, Motion1099Frame152) {
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0);
  for (u32 k = 0; k < 4; ++k) psp_store_float(EM75_MOTION1099_PUSH + 4 * k, 10.0f * (k + 1));
  psp_store_float(ACTOR + GAME_ACTOR_SIZE + 8, 2.0f);
  passing = {152.0f};
  run(1099);
  EXPECT_EQ(tested, (std::vector<f32>{130.0f, 152.0f, 152.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"c21b", "c1c", "task_e", "task_e", "task_e", "task07"}));
  const Spawn& e = spawns[0];
  EXPECT_EQ(e.a0, 0x100Cu);
  // Slot 2 leads to +64 in the models and +32 in the draws, which fits 32 and 16 bytes per slot.
  EXPECT_EQ(e.a1, MANAGER + OBJECT_MANAGER_SET2_MODELS + 64);
  EXPECT_EQ(e.a2, MANAGER + OBJECT_MANAGER_SET2_DRAWS + 32);
  EXPECT_EQ(e.a3, 6u);
  EXPECT_EQ(e.t0, 10u);
  EXPECT_EQ(e.point[0], 100.0f + 20.0f);
  EXPECT_EQ(e.point[1], -30.0f + 40.0f);
  EXPECT_EQ(e.point[2], 300.0f + 60.0f);
  for (u32 k = 0; k < 4; ++k) {
    // 0x40490FDB is the float nearest to pi, so at yaw 0 the object is turned half round about y.
    // The scale stays 1.0 although the actor's size is 2.0; the size acts on the distances only.
    EXPECT_EQ(std::bit_cast<u32>(e.rotation[k]), k == 1 ? 0x40490FDBu : 0u);
    EXPECT_EQ(e.scale[k], k == 3 ? 0.0f : 1.0f);
  }
  EXPECT_EQ(e.words[0], 0x09d58a10u);
  EXPECT_EQ(e.words[1], 0x09d58a58u);
  const Spawn& c = spawns[1];
  EXPECT_EQ(c.a1, 0u);
  EXPECT_EQ(c.a2, 44u);
  EXPECT_EQ(c.a3, 88u);
  EXPECT_EQ(c.point[0], 100.0f);
  EXPECT_EQ(c.point[1], -30.0f);
  // The point lies 800 ahead times the size 2.0, which is 1600. It starts from the joint and not
  // from the pushed-out point, so x is 100 and not 120.
  EXPECT_EQ(c.point[2], 300.0f + 1600.0f);
  // The t0 and t1 arguments of the three task_e calls in order. As 16-bit numbers 0x1555 and
  // 0xEAAC are opposites but for one unit, since they add up to 0x10001; the pairs checked further
  // down do the same.
  const u32 t[3][2] = {{0x071C, 0}, {0, 0x1555}, {0, 0xEAAC}};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(spawns[2 + i].a2, 3u);
    EXPECT_EQ(spawns[2 + i].a3, 0u);
    EXPECT_EQ(spawns[2 + i].t0, t[i][0]);
    EXPECT_EQ(spawns[2 + i].t1, t[i][1]);
    EXPECT_EQ(spawns[2 + i].t2, 0u);
  }
  EXPECT_EQ(spawns[5].a3, 17u);
  // The class-07 object stands at the same z as the c1c object, 300 + 1600.
  EXPECT_EQ(spawns[5].point[2], 1900.0f);
  // The action pair chooses the second-class objects; kind 76 makes none.
  struct Pair {
    u32 set, number, count, t2;
  };
  // 6/6 keeps three objects but passes 1 in t2, 6/31 and 0/32 make two, and 6/7 stands for the
  // ordinary case with three.
  const Pair pairs[] = {{6, 6, 3, 1}, {6, 31, 2, 0}, {0, 32, 2, 0}, {6, 7, 3, 0}};
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.number);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, p.set);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, p.number);
    run(1099);
    u32 count = 0;
    for (const Spawn& s : spawns)
      if (s.name == "task_e") {
        ++count;
        EXPECT_EQ(s.t2, p.t2);
      }
    EXPECT_EQ(count, p.count);
  }
  // The action set is still 6 from the last pair of the loop, so this step runs as 6/31 and the
  // one after it as 6/32.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 31);
  run(1099);
  EXPECT_EQ(spawns[2].t1, 0x5555u);
  EXPECT_EQ(spawns[3].t1, 0xAAACu);
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 32);
  run(1099);
  EXPECT_EQ(spawns[2].t0, 0x038Eu);
  EXPECT_EQ(spawns[2].t1, 0x6E39u);
  EXPECT_EQ(spawns[3].t1, 0x91C8u);
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 76);
  run(1099);
  EXPECT_EQ(log, (std::vector<std::string>{"c21b", "c1c", "task07"}));
  // The flag condition makes the class-7 object kind 19.
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 88);
  // The halfword query still answers zero, so the condition that chose task 34 at frame 130.0
  // holds here too and turns the 17 seen above into 19.
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  run(1099);
  EXPECT_EQ(spawns.back().a3, 19u);
  // No data slot: no effect object, the rest still made; out of the area: nothing after step 3.
  slot = 0xFF;
  run(1099);
  EXPECT_EQ(log.front(), "c1c");
  in_area = 0x100;  // the low byte counts
  run(1099);
  EXPECT_TRUE(spawns.empty());
  // Here the low byte isn't zero and the actor still counts as outside, so a nonzero answer is not
  // enough; the default 1 is let through.
  in_area = 2;
  run(1099);
  EXPECT_TRUE(spawns.empty());
}

TEST_F(Em75Motions1094And1099Test, Motion1099TurnsThePushOutByTheYaw) {
  // The size stays at the 1.0 from SetUp, so the distances 10 and 800 come through unscaled and
  // only the turn changes the points.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0xFFFFC000);  // a signed quarter turn back; unsigned 0xC000
  for (u32 k = 0; k < 4; ++k) psp_store_float(EM75_MOTION1099_PUSH + 4 * k, 0.0f);
  psp_store_float(EM75_MOTION1099_PUSH + 8, 10.0f);
  passing = {152.0f};
  run(1099);
  // 0xC000 unsigned is three quarters of a turn: z 10 goes to x -10; the signed -0x4000 takes
  // the 800 ahead to x -800 as well.
  EXPECT_NEAR(spawns[0].point[0], 100.0f - 10.0f, 1e-3);
  EXPECT_NEAR(spawns[0].point[2], 300.0f, 1e-3);
  // The tolerance is ten times wider than for the push because the rounding error of the sine and
  // cosine grows with the distance, 800 against 10.
  EXPECT_NEAR(spawns[1].point[0], 100.0f - 800.0f, 1e-2);
  EXPECT_NEAR(spawns[1].point[2], 300.0f, 1e-2);
  // The spawner gets the yaw cut to its low 16 bits, 0xC000, and not the sign-extended word stored
  // in the actor.
  EXPECT_EQ(spawns[1].a1, 0xC000u);
}

}  // namespace
