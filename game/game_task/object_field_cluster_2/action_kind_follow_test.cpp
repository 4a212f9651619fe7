/*
 * Runs the two kind-follow actions one frame at a time against logging stubs, and checks both the
 * calls they make and the character fields they change. A test seeds the step, kind, flags and
 * frame at PC, ticks the action once, then compares the log, where call order counts, or the
 * stored fields. The second fixture derives from the first and swaps only the action address and
 * the step of the main phase, so both share the stubs and the stick mask.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;
namespace gs = game::game_sub;

namespace {

using Log = std::vector<std::string>;

class Motion28KindTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    pc_logged(gt::cx_object_set_862::address, "set_862", {R_A1});
    pc_logged(gt::object_reset_1556::address, "reset_1556", {});
    pc_logged(gt::cx_counter_step_scaled::address, "gauge", {R_A1});
    pc_logged(gs::entity_sound_request_alt::address, "sound", {});
    pc_logged(gs::managed_object_attach_joint::address, "attach", {R_A1});
    pc_logged(gt::moveset_c_enter_action_3::address, "follow_3", {});
    pc_logged(gt::moveset_e_enter_action_11::address, "follow_11", {});
    // The kind-6 follow-up runs for real: its neighbours log.
    pc_logged(gt::object_set_4372_and_flag::address, "reset_4372", {});
    pc_logged(gt::pc_set_action::address, "pca", {R_A1, R_A2, R_A3});
    // Logs the mask that was asked for, then answers 1 in v0 if it shares a bit with stick. A
    // stick of 0xA00000 thus says yes to both 0x800000 and 0x200000, which lets a case show which
    // way is asked first.
    fake_fn(gt::cx_object_step_a::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("stick " + num(kit::reg(R_A1)));
      kit::reg(R_V0) = (kit::reg(R_A1) & stick) != 0 ? 1 : 0;
    });
  }
  void frame(u32 variant) { tick(gt::action_motion28_kind_follow::address, variant); }
  // Enters at step 2, past the start that clears +470, so a case that depends on the sub-step has
  // to store it itself. The default flags1040 of 8 passes the flag test in front of the
  // follow-ups; 0 shuts them off.
  void main_phase(u32 kind, f32 at, u32 flags1040 = 8) {
    set_step(2);
    psp_store_u8(PC + 488, kind);
    psp_store_u32(PC + 1040, flags1040);
    at_frame(at);
  }
  u32 stick = 0;
};

// Motion 1011 needs kind 2 or 8, the flag, and variant 0 or 3. Variant 1 takes the lead-in 22 and
// step 1 before the kind is even read, and variant 3 alone changes the set_862 argument.
TEST_F(Motion28KindTest, FirstFrameSpendsTheGaugeAndStartsTheMotion) {
  const struct {
    u32 variant, kind, flags1040;
    const char* set_862;
    const char* motion;
    u32 step;
  } CASES[] = {
      {0, 0, 8, "set_862 6", "motion 28 2 0", 2},     {3, 0, 0, "set_862 16", "motion 28 2 0", 2},
      {0, 2, 8, "set_862 6", "motion 1011 2 0", 2},   {3, 8, 8, "set_862 16", "motion 1011 2 0", 2},
      {0, 8, 0, "set_862 6", "motion 28 2 0", 2},     {0, 4, 8, "set_862 6", "motion 28 2 0", 2},
      {2, 8, 8, "set_862 6", "motion 28 2 0", 2},     {1, 8, 8, "set_862 6", "motion 22 0 0", 1},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.variant) + " kind " + std::to_string(c.kind));
    set_step(0);
    psp_store_u8(PC + 488, c.kind);
    psp_store_u32(PC + 1040, c.flags1040);
    // Non-zero seeds make the four clears visible; starting from zeros, the checks below would
    // pass even if the action stored nothing.
    psp_store_u32(PC + 1012, 3);
    psp_store_u32(PC + 1044, 3);
    psp_store_u16(PC + 1128, 3);
    psp_store_u8(PC + 470, 3);
    frame(c.variant);
    EXPECT_EQ(log, (Log{c.set_862, "reset_1556", "anim 0 0 0", "gauge -75", "sound", c.motion}));
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
    EXPECT_EQ(psp_load_u16(PC + 1128), 0u);
    EXPECT_EQ(psp_load_u8(PC + 470), 0u);
  }
  // A non-zero +4408 adds one call between the sound and the motion, hence index 5, and is itself
  // cleared on the same frame.
  set_step(0);
  psp_store_u16(PC + 4408, 1);
  frame(0);
  EXPECT_EQ(log[5], "attach 4");
  EXPECT_EQ(psp_load_u16(PC + 4408), 0u);
}

TEST_F(Motion28KindTest, LeadInThenEndByVariant) {
  set_step(1);
  frame(1);
  EXPECT_EQ(log, Log{});
  motion_running(false);
  frame(1);
  EXPECT_EQ(log, (Log{"motion 28 0 6"}));
  EXPECT_EQ(step(), 2u);
  // Step 9 behaves like 2 because the action singles out only steps 0 and 1. The motion is still
  // ended from above, so each variant goes straight to its ending.
  for (u32 s : {2u, 9u}) {
    for (u32 variant : {0u, 1u, 2u, 3u}) {
      set_step(s);
      frame(variant);
      EXPECT_EQ(log, (Log{variant == 2 ? "request 2 30 0" : "change 8"}));
    }
  }
}

TEST_F(Motion28KindTest, Skill188PushesForwardBetweenFrames10And40) {
  // With the skill, x becomes 100 + 10 * 0.5 = 105 and z becomes 100 + 10 * -1 = 90. The middle
  // part of 7 is there to show that +516 is left alone.
  set_f(48, 0.5f);
  set_f(52, 7.0f);
  set_f(56, -1.0f);
  // Remote characters are pushed too, since the push comes before the local-player test that
  // guards the follow-ups.
  for (bool remote : {false, true}) {
    for (f32 at : {9.5f, 10.0f, 39.9f, 40.0f}) {
      SCOPED_TRACE(std::to_string(remote) + " at " + std::to_string(at));
      psp_store_u16(PC + 486, remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
      main_phase(0, at, 0);
      set_f(512, 100.0f);
      set_f(516, 1.0f);
      set_f(520, 100.0f);
      skills = {};
      frame(2);
      EXPECT_EQ(f(512), 100.0f);
      skills = {188};
      frame(2);
      const bool pushed = at >= 10.0f && at < 40.0f;
      EXPECT_EQ(f(512), pushed ? 105.0f : 100.0f);
      EXPECT_EQ(f(516), 1.0f);
      EXPECT_EQ(f(520), pushed ? 90.0f : 100.0f);
    }
  }
}

// After the two passing rows, each row breaks a single condition: frame, pad bit, flag, variant
// (1, then 2) or local player. Keep it so when adding rows, or a failure no longer points at one
// test in the action.
TEST_F(Motion28KindTest, Kind2FollowsUpFromFrame40WithTheButton) {
  const struct {
    u32 variant;
    bool remote;
    u32 flags1040, pad;
    f32 at;
    bool follows;
  } CASES[] = {
      {0, false, 8, 0x200, 40.0f, true},  {3, false, 8, 0x200, 50.0f, true},  {0, false, 8, 0x200, 39.0f, false},
      {0, false, 8, 0x100, 45.0f, false}, {0, false, 0, 0x200, 45.0f, false}, {1, false, 8, 0x200, 45.0f, false},
      {2, false, 8, 0x200, 45.0f, false}, {0, true, 8, 0x200, 45.0f, false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.variant) + " remote " + std::to_string(c.remote) + " at " + std::to_string(c.at));
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    main_phase(2, c.at, c.flags1040);
    psp_store_u32(PC + 1152, c.pad);
    frame(c.variant);
    EXPECT_EQ(has("follow_3"), c.follows);
    // The follow-up is only logged here, and the action stores no step of its own when it hands
    // over.
    EXPECT_EQ(step(), 2u);
  }
}

// Asking and handing over are separate. Asking needs sub-step 0, frames [10, 58) and a window word
// of exactly 2, so 3 fails although it contains that bit. Handing over needs only a non-zero
// sub-step from frame 44 on, so kind 6 at frame 60 still goes through with the word at 0. At frame
// 50 both happen in one tick.
TEST_F(Motion28KindTest, Kinds4And6AskInsideTheWindowAndHandOverFromFrame44) {
  const struct {
    u32 kind, window_word, stick;
    f32 at;
    // The turn is applied at the hand-over, not when asked: sub-step 2 gives 0x10000 + 0x2000 =
    // 0x12000 and 3 gives 0x10000 - 0x2000 = 0x0E000, while rows at frame 20 keep 0x10000.
    u32 sub_before, sub_after, yaw_after;
    const char* follow;
  } CASES[] = {
      {4, 2, 0, 20.0f, 0, 1, 0x10000, nullptr},
      {4, 2, 0x800000, 20.0f, 0, 2, 0x10000, nullptr},
      {6, 2, 0x200000, 20.0f, 0, 3, 0x10000, nullptr},
      {6, 2, 0xA00000, 20.0f, 0, 2, 0x10000, nullptr},
      {4, 2, 0, 50.0f, 0, 1, 0x10000, "follow_11"},
      {4, 2, 0x800000, 50.0f, 0, 2, 0x12000, "follow_11"},
      {6, 2, 0x200000, 50.0f, 0, 3, 0x0E000, "follow_17"},
      {6, 2, 0x200000, 58.0f, 0, 0, 0x10000, nullptr},
      {6, 2, 0x200000, 9.0f, 0, 0, 0x10000, nullptr},
      {4, 1, 0x800000, 20.0f, 0, 0, 0x10000, nullptr},
      {4, 3, 0x800000, 50.0f, 0, 0, 0x10000, nullptr},
      {4, 2, 0, 44.0f, 2, 2, 0x12000, "follow_11"},   // asked before: only the hand-over
      {6, 0, 0, 60.0f, 3, 3, 0x0E000, "follow_17"},
      {6, 0, 0, 43.0f, 3, 3, 0x10000, nullptr},
      {5, 2, 0x800000, 50.0f, 0, 0, 0x10000, nullptr},
      {8, 2, 0x800000, 50.0f, 0, 0, 0x10000, nullptr},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.kind) + " word " + std::to_string(c.window_word) + " stick " + std::to_string(c.stick) +
                 " at " + std::to_string(c.at) + " sub " + std::to_string(c.sub_before));
    main_phase(c.kind, c.at);
    psp_store_u32(PC + 4384, c.window_word);
    psp_store_u8(PC + 470, c.sub_before);
    psp_store_u32(PC + 500, 0x10000);
    psp_store_u16(PC + 800, 0x7777);
    stick = c.stick;
    frame(3);
    EXPECT_EQ(psp_load_u8(PC + 470), c.sub_after);
    EXPECT_EQ(psp_load_u32(PC + 500), c.yaw_after);
    // A turn also copies the low half of the new yaw to +800, so 0x12000 leaves 0x2000 there. If
    // 0x7777 survives, no turn was made.
    EXPECT_EQ(psp_load_u16(PC + 800), c.yaw_after == 0x10000 ? 0x7777u : (c.yaw_after & 0xFFFF));
    EXPECT_EQ(has("follow_11"), c.follow && std::string(c.follow) == "follow_11");
    // The kind-6 request is not stubbed, so it shows up through the action change it makes;
    // follow_17 is just this table's label.
    EXPECT_EQ(has("pca 1 17 4"), c.follow && std::string(c.follow) == "follow_17");
  }
}

TEST_F(Motion28KindTest, StickTestsStopAtTheFirstWay) {
  main_phase(4, 20.0f);
  psp_store_u32(PC + 4384, 2);
  stick = 0x800000;
  frame(0);
  EXPECT_EQ(only("stick"), (Log{"stick 0x800000"}));
  main_phase(4, 20.0f);
  // The first tick left the sub-step at 2, and a non-zero sub-step skips the stick tests
  // altogether.
  psp_store_u8(PC + 470, 0);
  stick = 0;
  frame(0);
  EXPECT_EQ(only("stick"), (Log{"stick 0x800000", "stick 0x200000"}));
}

TEST_F(Motion28KindTest, Kind6FollowUpClearsTheMarkAndChangesTo1_17) {
  psp_store_u32(PC + 4380, 0x1801);
  // The request takes only the character, so a1 holds junk. Of 0x1801 just bit 0x800 may go,
  // leaving 0x1001.
  tick(gt::player_request_action_17::address, 0xDEAD);
  EXPECT_EQ(log, (Log{"reset_4372", "pca 1 17 4"}));
  EXPECT_EQ(psp_load_u32(PC + 4380), 0x1001u);
}

// Here the main phase is step 1, as there is no lead-in. These helpers hide the base ones rather
// than override them, so the tests below must use this fixture to reach the right action.
class Motion1012Test : public Motion28KindTest {
 protected:
  void frame(u32 variant) { tick(gt::action_motion1012_kind_follow::address, variant); }
  void main_phase(u32 kind, f32 at, u32 flags1040 = 8) {
    set_step(1);
    psp_store_u8(PC + 488, kind);
    psp_store_u32(PC + 1040, flags1040);
    at_frame(at);
  }
};

// Kind 7 picks the 1007/1006 pair and the other kinds listed get 1013/1012, with the variant
// choosing within the pair. Unlike the motion-28 start, no reset_1556 is expected.
TEST_F(Motion1012Test, FirstFramePicksTheMotionByVariantAndKind) {
  const struct {
    u32 variant, kind;
    const char* motion;
  } CASES[] = {
      {0, 0, "motion 1013 2 0"}, {1, 0, "motion 1012 2 0"}, {0, 7, "motion 1007 2 0"},
      {1, 7, "motion 1006 2 0"}, {0, 6, "motion 1013 2 0"}, {1, 4, "motion 1012 2 0"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.variant) + " kind " + std::to_string(c.kind));
    set_step(0);
    psp_store_u8(PC + 488, c.kind);
    psp_store_u8(PC + 470, 2);
    psp_store_u16(PC + 1128, 2);
    psp_store_u32(PC + 1012, 2);
    frame(c.variant);
    EXPECT_EQ(log, (Log{"set_862 6", "anim 0 0 0", "gauge -75", "sound", c.motion}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(PC + 470), 0u);
    EXPECT_EQ(psp_load_u16(PC + 1128), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  }
  for (u32 s : {1u, 7u}) {
    set_step(s);
    motion_running(false);
    frame(1);
    EXPECT_EQ(log, (Log{"change 8"}));
  }
}

TEST_F(Motion1012Test, Skill188SideStepsBetweenFrames10And40) {
  set_f(16, 0.5f);
  set_f(20, 3.0f);
  set_f(24, -2.0f);
  for (u32 variant : {0u, 1u}) {
    for (bool remote : {false, true}) {
      for (f32 at : {9.0f, 10.0f, 39.5f, 40.0f}) {
        SCOPED_TRACE(std::to_string(variant) + " remote " + std::to_string(remote) + " at " + std::to_string(at));
        psp_store_u16(PC + 486, remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
        main_phase(7, at);
        set_f(512, 100.0f);
        set_f(516, 1.0f);
        set_f(520, 100.0f);
        skills = {188};
        frame(variant);
        const bool steps = at >= 10.0f && at < 40.0f;
        // The variant sets the side: variant 0 moves x to 100 - 8 * 0.5 = 96 and z to 100 + 16 =
        // 116, variant 1 to 104 and 84.
        const f32 s = variant == 0 ? -8.0f : 8.0f;
        EXPECT_EQ(f(512), steps ? 100.0f + s * 0.5f : 100.0f);
        EXPECT_EQ(f(516), 1.0f);
        EXPECT_EQ(f(520), steps ? 100.0f + s * -2.0f : 100.0f);
        skills = {};
        set_f(512, 100.0f);
        frame(variant);
        EXPECT_EQ(f(512), 100.0f);
      }
    }
  }
}

// Same scheme as the motion-28 table with other limits: asking is open in [10, 48) and the
// hand-over starts at 42. So frame 41 only records the sub-step, 47 asks and hands over in one
// tick, and 48 is too late to ask, yet a sub-step already set still hands over at 60.
TEST_F(Motion1012Test, KindFollowUpsInsideTheirWindowAndFromFrame42) {
  const struct {
    u32 kind, flags1040, window_word, stick;
    bool remote;
    f32 at;
    u32 sub_before, sub_after, yaw_after;
    const char* follow;
  } CASES[] = {
      {4, 8, 2, 0, false, 20.0f, 0, 1, 0x10000, nullptr},
      {6, 8, 2, 0x200000, false, 41.0f, 0, 3, 0x10000, nullptr},
      {6, 8, 2, 0x200000, false, 42.0f, 0, 3, 0x0E000, "pca 1 17 4"},
      {4, 8, 2, 0x800000, false, 47.0f, 0, 2, 0x12000, "follow_11"},
      {4, 8, 2, 0x800000, false, 48.0f, 0, 0, 0x10000, nullptr},
      {4, 8, 0, 0x800000, false, 60.0f, 1, 1, 0x10000, "follow_11"},
      {4, 8, 2, 0x800000, false, 9.0f, 0, 0, 0x10000, nullptr},
      {4, 8, 1, 0x800000, false, 20.0f, 0, 0, 0x10000, nullptr},
      {4, 0, 2, 0x800000, false, 45.0f, 0, 0, 0x10000, nullptr},
      {6, 8, 2, 0x800000, true, 45.0f, 0, 0, 0x10000, nullptr},
      {7, 8, 2, 0x800000, false, 45.0f, 0, 0, 0x10000, nullptr},
      {2, 8, 2, 0x800000, false, 45.0f, 0, 0, 0x10000, nullptr},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.kind) + " word " + std::to_string(c.window_word) + " at " + std::to_string(c.at) +
                 " sub " + std::to_string(c.sub_before));
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    main_phase(c.kind, c.at, c.flags1040);
    psp_store_u32(PC + 4384, c.window_word);
    psp_store_u8(PC + 470, c.sub_before);
    psp_store_u32(PC + 500, 0x10000);
    psp_store_u16(PC + 800, 0x7777);
    stick = c.stick;
    frame(0);
    EXPECT_EQ(psp_load_u8(PC + 470), c.sub_after);
    EXPECT_EQ(psp_load_u32(PC + 500), c.yaw_after);
    EXPECT_EQ(psp_load_u16(PC + 800), c.yaw_after == 0x10000 ? 0x7777u : (c.yaw_after & 0xFFFF));
    EXPECT_EQ(has("follow_11"), c.follow && std::string(c.follow) == "follow_11");
    EXPECT_EQ(has("pca 1 17 4"), c.follow && std::string(c.follow) == "pca 1 17 4");
  }
}

}  // namespace
