// The group-2 motion actions: the two-stage twins and their latch, the pulse spawns, the slide
// back with its decaying displacement and hand-over by kind, and the kind-dependent held motion.
#include <gtest/gtest.h>

#include "game/game_task/player_actions/action_group_test_fixture.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Each test runs an action against callees that write their name and arguments to a log, so
// comparing that log checks which calls were made, with what values and in what order. Memory
// fields are read back separately, because an action's direct stores leave no log entry.
class MotionActionTest : public ActionGroupTest {
 protected:
  void SetUp() override {
    ActionGroupTest::SetUp();
    logged(gt::followup_action_select::address, "followup_select", {R_A0});
    logged(gs::spawn_class0d_at_entity_unit::address, "spawn0d", {R_A0, R_A1, R_A2});
    // The answer 0x41 is 65 in decimal. It has to turn up as the fourth value of the sound line,
    // which shows that slide_back_action passes this result on from v0 to a3.
    answers(eb::model_draw_flags::address, "draw_flags", 0x41, {R_A0});
    // The request takes eight values in a0 to a3 and t0 to t3 and a ninth on the stack. The last
    // read goes through the stack pointer as it stands during the call, so it sees the word the
    // action stored at +0 of its own open frame.
    fake_fn(eb::actor_sound_request::address, [this] {
      log.push_back("sound " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " +
                    num(kit::reg(R_A3)) + " " + num(kit::reg(R_T0)) + " " + num(kit::reg(R_T1)) + " " +
                    num(kit::reg(R_T2)) + " " + num(kit::reg(R_T3)) + " " + num(psp_load_u32(kit::reg(R_SP))));
    });
    logged(gt::psp_func_09AA8F10::address, "kind_follow_up", {R_A0});
    logged(gt::psp_func_09BA8E40::address, "kind4_follow_up", {R_A0});
    // These two stores meet both button and gauge conditions of the latch, with the gauge at the
    // lowest value that passes, so a test only has to change the condition it is about.
    psp_store_u16(PC + PLAYER_CHARACTER_COUNTER, 75);
    psp_store_u32(PC + PLAYER_CHARACTER_PAD_PRESSED, PLAYER_CHARACTER_PAD_CROSS);
  }
  void at_step(u32 s) { psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, s); }
  u32 lock() { return psp_load_u16(PC + PLAYER_CHARACTER_HALF_862); }
};

// One row carries the values that differ between the two expansions of the two-stage body, so the
// same checks run on both.
struct Twin {
  u32 address, first, second, p, q;
  f32 latch_frame;
};
const Twin TWINS[] = {{gt::two_stage_motion_action_a::address, 202, 216, 6, 34, 66.0f},
                      {gt::two_stage_motion_action_b::address, 204, 207, 6, 58, 82.0f}};

TEST_F(MotionActionTest, TwoStageTwinsPlayTheirMotionsAndHandOver) {
  for (const Twin& t : TWINS) {
    SCOPED_TRACE(t.first);
    log.clear();
    // 9 is a marker that differs from the lock value 2. The action stores the lock before it looks
    // at the step, so the marker must be gone after a call at any step; it is set again below for
    // the waiting call.
    psp_store_u16(PC + PLAYER_CHARACTER_HALF_862, 9);
    // A latch left over from an earlier run must not carry into this one, so it starts at 1 and
    // step 0 has to clear it.
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
    at_step(0);
    run_pc(t.address);
    EXPECT_EQ(log, (std::vector<std::string>{"timer 0", "motion " + std::to_string(t.first) + " 0 0", "anim_step 0 0 1"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), 0u);
    EXPECT_EQ(lock(), 2u);
    log.clear();
    // At step 1 with the motion still playing, the action only writes the lock and returns. Once
    // the motion has ended, the next call starts the second motion and moves the step to 2.
    set_playing(true);
    psp_store_u16(PC + PLAYER_CHARACTER_HALF_862, 9);
    run_pc(t.address);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(lock(), 2u);
    set_playing(false);
    run_pc(t.address);
    EXPECT_EQ(log, (std::vector<std::string>{"motion " + std::to_string(t.second) + " " + std::to_string(t.p) + " " +
                                             std::to_string(t.q)}));
    EXPECT_EQ(step(), 2u);
    log.clear();
    at_step(5);  // any step above 2 behaves as 2
    run_pc(t.address);
    EXPECT_EQ(log, (std::vector<std::string>{"followup_select " + num(PC)}));
  }
}

TEST_F(MotionActionTest, TwoStageLatchNeedsTheLocalPlayersCrossAndGaugeFromTheLatchFrame) {
  struct Case {
    bool local;
    u32 latch, pressed;
    s32 gauge;
    f32 frame_offset;
    bool asks, latched;
  };
  // The first two rows set the latch; each of the others breaks one condition. Gauge 74 is one
  // short, 0xBFFF is every low button bit except cross (0x4000), and offset -0.5 asks at frame
  // 65.5 for a latch frame of 66. Another player's character and a latch already set both return
  // before the frame test, so asks is false there.
  const Case CASES[] = {
      {true, 0, 0x4000, 75, 0.0f, true, true},    {true, 0, 0xFFFF, 200, 5.0f, true, true},
      {true, 0, 0x4000, 74, 0.0f, true, false},   {true, 0, 0x4000, -1, 0.0f, true, false},
      {true, 0, 0xBFFF, 75, 0.0f, true, false},   {true, 0, 0x4000, 75, -0.5f, true, false},
      {false, 0, 0x4000, 75, 0.0f, false, false}, {true, 1, 0x4000, 75, 0.0f, false, true},
  };
  for (const Twin& t : TWINS) {
    for (const Case& c : CASES) {
      SCOPED_TRACE(testing::Message() << t.first << " local " << c.local << " latch " << c.latch << " gauge " << c.gauge
                                      << " offset " << c.frame_offset);
      log.clear();
      psp_store_u16(PC + 486, c.local ? LOCAL_INDEX : LOCAL_INDEX + 1);
      psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, c.latch);
      psp_store_u32(PC + PLAYER_CHARACTER_PAD_PRESSED, c.pressed);
      // The gauge is stored as 16 bits and read back signed. The row with -1 is stored as 0xFFFF
      // and must count as below 75; read as unsigned it would be 65535 and would set the latch.
      psp_store_u16(PC + PLAYER_CHARACTER_COUNTER, static_cast<u32>(c.gauge) & 0xFFFF);
      frame = t.latch_frame + c.frame_offset;
      set_playing(true);
      at_step(2);
      run_pc(t.address);
      EXPECT_EQ(has("reached 0 " + g(t.latch_frame)), c.asks);
      EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), c.latched ? 1u : 0u);
      EXPECT_FALSE(has("followup_select " + num(PC)));
    }
  }
}

TEST_F(MotionActionTest, PulseSpawnsOnEverySeventhTimerFrameBeforeFrameForty) {
  // With all bits set beforehand, the expected 0xFFFFFFEF shows that the start clears bit 0x10 and
  // leaves the other 31 alone.
  psp_store_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS, 0xFFFFFFFF);
  psp_store_u16(PC + PLAYER_CHARACTER_HALF_862, 9);
  psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
  at_step(0);
  run_pc(gt::spawn_pulse_motion_action::address);
  EXPECT_EQ(log, (std::vector<std::string>{"motion 227 0 0", "timer 0", "anim_step 0 0 1"}));
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS), 0xFFFFFFEFu);
  EXPECT_EQ(lock(), 9u);  // the start leaves the lock alone
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), 0u);
  struct Case {
    f32 frame;
    u32 timer;
    bool spawns;
    u32 lock;
  };
  // The timer is divided as a signed number: 0xFFFFFFF9 is -7, and -7 % 7 is 0, so it spawns,
  // while 0xFFFFFFFA is -6 and does not. Timers 7 and 28 are multiples of seven too, but at frames
  // 40 and 64 the first frame test already holds. At frame 64 the lock is no longer written, so
  // the marker 9 stays.
  const Case CASES[] = {{0.0f, 0, true, 2},     {10.0f, 14, true, 2},    {10.0f, 15, false, 2},
                        {39.5f, 0xFFFFFFF9, true, 2}, {39.5f, 0xFFFFFFFA, false, 2}, {40.0f, 7, false, 2},
                        {63.0f, 21, false, 2},  {64.0f, 28, false, 9}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.frame << " timer " << c.timer);
    log.clear();
    frame = c.frame;
    psp_store_u32(PC + PLAYER_CHARACTER_LAYER_TIMER, c.timer);
    psp_store_u16(PC + PLAYER_CHARACTER_HALF_862, 9);
    set_playing(true);
    run_pc(gt::spawn_pulse_motion_action::address);
    // Both frame tests are asked on each playing call, even when nothing spawns, and the spawns
    // must fall between them.
    std::vector<std::string> expected = {"reached 0 40"};
    if (c.spawns) {
      expected.push_back("spawn0d " + num(PC) + " 5 9");
      expected.push_back("spawn0d " + num(PC) + " 8 9");
    }
    expected.push_back("reached 0 64");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(lock(), c.lock);
  }
  log.clear();
  set_playing(false);
  // Every step other than 0 takes the same path, so 3 serves as well as 1. The motion's end is
  // checked before the frame tests, which is why the log holds nothing but the update.
  at_step(3);
  run_pc(gt::spawn_pulse_motion_action::address);
  EXPECT_EQ(log, (std::vector<std::string>{"update 0 4 0"}));
  EXPECT_EQ(lock(), 6u);
}

class SlideTest : public MotionActionTest {
 protected:
  // The two components form a vector of length 1 (0.36 + 0.64), so a displacement d moves x by
  // 0.6d and z by 0.8d.
  static constexpr f32 AXIS_X = 0.6f, AXIS_Z = 0.8f;
  void SetUp() override {
    MotionActionTest::SetUp();
    psp_store_float(PC + 48, AXIS_X);
    // The axis gets a large y component on purpose: the slide must ignore it, and if it were
    // applied the height would change visibly.
    psp_store_float(PC + 52, 5.0f);
    psp_store_float(PC + 56, AXIS_Z);
  }
  // One sliding call at frame f; the displacement along the local z axis.
  f32 slide(u32 variant, u32 kind, f32 f) {
    psp_store_u8(PC + PLAYER_CHARACTER_KIND, kind);
    // The frame is needed in two places: the cosine reads this field of the character, while the
    // faked frame test answers from the fixture's own frame value. They must agree, or the limit
    // and the curve would be tested at different frames.
    psp_store_float(PC + PLAYER_CHARACTER_LAYER0_FRAME, f);
    frame = f;
    psp_store_float(PC + 512, 100.0f);
    psp_store_float(PC + 516, 7.0f);
    psp_store_float(PC + 520, 200.0f);
    set_playing(true);
    at_step(1);
    log.clear();
    run_pc(gt::slide_back_action::address, variant);
    EXPECT_EQ(psp_load_float(PC + 516), 7.0f);
    const f32 dx = psp_load_float(PC + 512) - 100.0f;
    const f32 dz = psp_load_float(PC + 520) - 200.0f;
    EXPECT_NEAR(dx * AXIS_Z, dz * AXIS_X, 1e-3);  // along the axis
    return dx / AXIS_X;
  }
};

TEST_F(SlideTest, StartPlaysTheKindsMotionWithSoundAndFlags) {
  struct Case {
    u32 variant, kind;
    const char* motion;
  };
  // Variant 7 must act like variant 1. In variant 0 only kind 0 has its own motion; in variant 1
  // only kind 1 does.
  const Case CASES[] = {{0, 0, "motion 1414 2 0"}, {0, 1, "motion 1415 0 48"}, {0, 9, "motion 1415 0 48"},
                        {1, 1, "motion 1419 0 0"}, {1, 0, "motion 1415 0 0"},  {7, 1, "motion 1419 0 0"},
                        {1, 4, "motion 1415 0 0"}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.variant << " " << c.kind);
    log.clear();
    psp_store_u8(PC + PLAYER_CHARACTER_KIND, c.kind);
    // Bit 0x100 is there to show that the sliding flag 0x8 is added to the existing flags, giving
    // 0x108, and does not replace them.
    psp_store_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS, 0x100);
    at_step(0);
    run_pc(gt::slide_back_action::address, c.variant);
    EXPECT_EQ(log, (std::vector<std::string>{c.motion, "timer 0", "draw_flags " + num(PC),
                                             "sound " + num(PC) + " 103 0 65 0 " + num(PC + 512) + " 1 0 0",
                                             "anim_step 0 0 1", "flags_set 2", "flags_set 32768"}));
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS), 0x108u);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(SlideTest, DisplacementDecaysAlongAQuarterCosine) {
  struct Case {
    u32 variant, kind;
    f32 frame, d;
    const char* limit;  // the frame test asked, or none
  };
  // At kind 0, variant 1, frame 52 is half of the span 104, so the angle is 45 degrees and -22 x
  // 0.7071 gives -15.5563. Kind 3 in variant 0 has no limit: at frame 100 the angle is 90 x 52 /
  // 40 = 117 degrees, the cosine turns negative and the displacement becomes +9.0798. Kinds 1, 3
  // and 9 in variant 1 stop at frame 90 although their span is 104. Kinds 5 and 7 there match no
  // branch and stay put.
  const Case CASES[] = {
      {0, 0, 0.0f, -20.0f, "30"},    {0, 0, 29.0f, -2.9346f, "30"}, {0, 0, 30.0f, 0.0f, "30"},
      {0, 3, 48.0f, -20.0f, nullptr}, {0, 3, 88.0f, 0.0f, nullptr},  {0, 3, 100.0f, 9.0798f, nullptr},
      {0, 3, 8.0f, 0.0f, nullptr},   {1, 4, 0.0f, -18.0f, "94"},    {1, 4, 93.0f, -0.3008f, "94"},
      {1, 4, 94.0f, 0.0f, "94"},      {1, 0, 0.0f, -22.0f, "104"},   {1, 0, 52.0f, -15.5563f, "104"},
      {1, 0, 104.0f, 0.0f, "104"},    {1, 1, 89.0f, -3.5940f, "90"}, {1, 9, 89.0f, -3.5940f, "90"},
      {1, 3, 0.0f, -16.0f, "90"},     {1, 3, 90.0f, 0.0f, "90"},     {1, 5, 10.0f, 0.0f, nullptr},
      {1, 7, 10.0f, 0.0f, nullptr},   {2, 0, 0.0f, -22.0f, "104"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "variant " << c.variant << " kind " << c.kind << " frame " << c.frame);
    EXPECT_NEAR(slide(c.variant, c.kind, c.frame), c.d, 2e-3);
    EXPECT_EQ(has(std::string("reached 0 ") + (c.limit ? c.limit : "")), c.limit != nullptr);
    EXPECT_EQ(log.size(), c.limit ? 1u : 0u);  // no hand-over while the motion plays
  }
}

TEST_F(SlideTest, MotionEndHandsOverByKind) {
  struct Case {
    u32 kind;
    const char* call;
  };
  const Case CASES[] = {{4, "update 0 6 0"},        {9, "handler_call 2 12 0"}, {3, "handler_call 2 12 0"},
                        {0, "update 0 10 0"},       {1, "update 0 10 0"},       {7, "update 0 10 0"}};
  for (u32 variant : {0u, 1u}) {
    for (const Case& c : CASES) {
      SCOPED_TRACE(testing::Message() << variant << " " << c.kind);
      psp_store_u8(PC + PLAYER_CHARACTER_KIND, c.kind);
      frame = 200.0f;
      psp_store_float(PC + PLAYER_CHARACTER_LAYER0_FRAME, 200.0f);
      set_playing(false);
      at_step(1);
      log.clear();
      run_pc(gt::slide_back_action::address, variant);
      // Only the last entry is compared, because some combinations of kind and variant log a frame
      // test before the hand-over. The action still applies its displacement on the call in which
      // the motion ends.
      EXPECT_EQ(log.back(), c.call);
      EXPECT_EQ(step(), 1u);
    }
  }
}

TEST_F(MotionActionTest, HeldMotionStartsByKindAndVariant) {
  struct Case {
    u32 kind, variant;
    const char* motion;  // or none
  };
  // Kinds 3, 4 and 9 differ only for variants above 1, where 9 plays 1005 with 4 4 and the other
  // two play 1006. Rows without a motion still expect the animation step and the flag, since those
  // run after the choice by kind.
  const Case CASES[] = {
      {0, 0, "motion 1412 3 0"}, {0, 1, "motion 1412 6 40"}, {0, 2, "motion 1412 6 40"}, {7, 0, "motion 1412 3 0"},
      {7, 5, "motion 1412 6 40"}, {1, 0, nullptr},           {1, 1, "motion 1418 2 0"},  {1, 2, "motion 1418 2 0"},
      {3, 0, "motion 1005 2 0"}, {3, 1, "motion 1006 2 0"},  {3, 2, "motion 1006 2 0"},  {4, 0, "motion 1005 2 0"},
      {4, 2, "motion 1006 2 0"}, {9, 0, "motion 1005 2 0"},  {9, 1, "motion 1006 2 0"},  {9, 2, "motion 1005 4 4"},
      {9, 7, "motion 1005 4 4"}, {2, 1, nullptr},            {5, 0, nullptr},            {10, 2, nullptr},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.variant);
    log.clear();
    psp_store_u8(PC + PLAYER_CHARACTER_KIND, c.kind);
    psp_store_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS, 0x10);
    at_step(0);
    run_pc(gt::kind_motion_hold_action::address, c.variant);
    std::vector<std::string> expected;
    if (c.motion) expected.push_back(c.motion);
    expected.push_back("anim_step 0 0 0");
    expected.push_back("flags_set 32768");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS), 0x18u);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(MotionActionTest, HeldMotionInputExitThenKindFollowUps) {
  struct Case {
    u32 kind;
    bool local, network;
    u32 timer, held, motion;
    bool playing;
    std::vector<std::string> expected;
  };
  const std::string exit = "handler_call 2 8 0";
  const std::string follow = "kind_follow_up " + num(PC);
  const std::string follow4 = "kind4_follow_up " + num(PC);
  // The button exit comes first and needs timer 19 or more, button 0x200 up, and a local character
  // or no network play. 0xFFFFFDFF holds every button but that one, and timer 0xFFFFFFFF is -1, so
  // below 19. A finished motion 1005 starts 1006 and the follow-up may still run in the same call.
  // Below 19 only kind 4 has a follow-up of its own; kinds 1 and 5 have none.
  const Case CASES[] = {
      {0, true, false, 19, 0, 0, true, {exit}},
      {3, false, false, 19, 0xFFFFFDFF, 0, true, {exit}},
      {0, true, true, 19, 0, 0, true, {exit}},
      {0, false, true, 19, 0, 0, true, {follow}},
      {0, true, false, 18, 0, 0, true, {}},
      {7, true, false, 19, 0x200, 0, true, {follow}},
      {0, true, false, 0xFFFFFFFF, 0, 0, true, {}},
      {3, true, false, 19, 0x200, 1005, false, {"motion 1006 2 0", follow}},
      {9, true, false, 18, 0x200, 1005, false, {"motion 1006 2 0"}},
      {4, true, false, 18, 0x200, 1005, false, {"motion 1006 2 0", follow4}},
      {4, true, false, 18, 0x200, 1005, true, {follow4}},
      {4, true, false, 18, 0x200, 1006, false, {follow4}},
      {4, false, true, 25, 0, 1006, false, {follow}},
      {1, true, false, 19, 0x200, 1005, false, {}},
      {5, true, false, 30, 0x200, 0, false, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " local " << c.local << " network " << c.network
                                    << " timer " << c.timer << " held " << c.held << " motion " << c.motion);
    log.clear();
    psp_store_u8(PC + PLAYER_CHARACTER_KIND, c.kind);
    psp_store_u16(PC + 486, c.local ? LOCAL_INDEX : LOCAL_INDEX + 1);
    set_network(c.network);
    psp_store_u32(PC + PLAYER_CHARACTER_LAYER_TIMER, c.timer);
    psp_store_u32(PC + PLAYER_CHARACTER_PAD_HELD, c.held);
    psp_store_u16(PC + PLAYER_CHARACTER_MOTION_ID, c.motion);
    set_playing(c.playing);
    at_step(1);
    // The variant matters only at step 0, so 0 is passed for every row here.
    run_pc(gt::kind_motion_hold_action::address, 0);
    EXPECT_EQ(log, c.expected);
  }
}

}  // namespace
