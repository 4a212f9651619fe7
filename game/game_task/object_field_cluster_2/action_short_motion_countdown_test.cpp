/*
 * Runs the short motion action one frame at a time on a character laid out in emulated memory, and
 * checks the calls it makes and the fields it leaves. The routines it calls are replaced by fakes
 * that write a line to a shared log, so call order and arguments can be compared as text. A test
 * first sets the step, motion, kind, timers and the kind routine's answer, then runs a frame and
 * reads the log. Step 0 exercises the start and the body together, while step 1 exercises the body
 * alone. The jump tables are filled with chosen entries before each test, so the expected motions
 * depend on that setup.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

#include <set>
#include <string>
#include <vector>
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {


// Adds to the base fixture the two jump tables, the fakes this action needs and a settable answer
// for the flag test.
class ActionShortMotionTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    // The slots as a game's data may hold them: every motion entry is named by some slot.
    const u32 BY_VARIANT[10] = {0x09a9b9c8, 0x09a9b9f0, 0x09a9bac8, 0x09a9ba8c, 0x09a9baa8,
                                0x09a9bb04, 0x09a9bb20, 0x09a9bb40, 0x09a9b9cc, 0x09a9b9f0};
    // Variants 1 and 9 both lead to the choice by kind, and variant 7 goes straight to the timer
    // clear, so it starts no motion.
    for (u32 v = 0; v < 10; ++v) psp_store_u32(VARIANT_MOTION_TABLE + 4 * v, BY_VARIANT[v]);
    const u32 BY_KIND[11] = {0x09a9ba1c, 0x09a9ba20, 0x09a9ba38, 0x09a9ba54, 0x09a9ba70, 0x09a9ba8c,
                             0x09a9ba1c, 0x09a9bb04, 0x09a9ba20, 0x09a9ba54, 0x09a9ba70};
    for (u32 k = 0; k < 11; ++k) psp_store_u32(KIND_MOTION_TABLE + 4 * k, BY_KIND[k]);
    // With bit 0 clear there is no network play, so the body also runs for a character that is not
    // local.
    psp_store_u32(WORK + 0xF7A57C, 0);
    fake_fn(gt::player_change_action::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("direct " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)));
      // The action reads this byte back after a request. With (1, 7, 4) it becomes 1 and the
      // follow-up is skipped; with (0, 44, 0) it stays 0.
      psp_store_u8(PC + 664, kit::reg(R_A1));  // carried out: the new set is in place
    });
    // Unlike the fake above, this one only records the call, so the group byte keeps its value and
    // the follow-up still runs.
    pc_logged(gt::cx_object_update::address, "change", {R_A1, R_A2, R_A3});
    pc_logged(gt::player_follow_up_select::address, "follow", {R_A1, R_A2});
    pc_logged(gt::player_follow_up_select_b::address, "follow_b", {});
    fake_fn(eb::object_flag_word_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      EXPECT_EQ(kit::reg(R_A1), 1u);
      log.push_back("flag_test");
      kit::reg(R_V0) = flag_answer;
    });
  }
  void frame(u32 variant) { tick(gt::action_short_motion_countdown::address, variant); }
  // The first frame's log from its motion start to before the body's kind routine.
  std::vector<std::string> start(u32 variant, u32 kind = 0) {
    set_step(0);
    psp_store_u8(PC + 488, kind);
    // 5 is neither 0, which could end the action, nor below 3, which would chain motion 3 to
    // action 44.
    kind_answer = 5;  // the body then only counts down
    frame(variant);
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& l : log) {
      // The three checks depend on their order: the stop comes before the copy, and the marker is
      // tested after it, so neither boundary line is in the result.
      if (l == "kind_dispatch") break;
      if (in) out.push_back(l);
      if (l == "flags_set 4096") in = true;
    }
    return out;
  }
  using Log = std::vector<std::string>;
  // The default of 0 keeps the kind-8 step off unless a case asks for it.
  u32 flag_answer = 0;
};

TEST_F(ActionShortMotionTest, FirstFrameSetsTheCountdownsAndTheControlMode) {
  // Nonzero values are planted first, so the zeros expected later prove that the start cleared
  // them.
  psp_store_u32(PC + 1012, 77);
  psp_store_u8(PC + 470, 5);
  set_step(0);
  kind_answer = 5;
  frame(0);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(PC + 470), 0u);
  EXPECT_EQ(psp_load_u8(PC + 471), 9u);       // 10, less the body's first count
  EXPECT_EQ(psp_load_u32(PC + 1044), 9u);
  EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "anim 0 0 0");
  EXPECT_EQ(log[1], "flags_set 4096");
}

// Covers the entries through both tables, then the values past each table's end, which must use
// the defaults.
TEST_F(ActionShortMotionTest, EachMotionEntryStartsItsMotion) {
  const struct {
    u32 variant, kind;
    Log calls;
  } CASES[] = {
      {0, 0, {"motion 3 6 0", "flags_set 0x2000000"}},     // 0x09a9b9c8
      {8, 0, {"motion 3 6 0", "flags_set 0x2000000"}},     // 0x09a9b9cc
      {10, 0, {"motion 3 6 0", "flags_set 0x2000000"}},    // past the table
      {0xFFFFFFFF, 0, {"motion 3 6 0", "flags_set 0x2000000"}},
      {1, 0, {"motion 1004 4 0"}},                          // by kind: 0x09a9ba1c
      {1, 1, {"motion 1004 4 0"}},                          // 0x09a9ba20
      {1, 2, {"motion 1004 4 0"}},                          // 0x09a9ba38
      {1, 3, {"motion 1004 8 0"}},                          // 0x09a9ba54
      {9, 4, {"motion 1004 6 0"}},                          // 0x09a9ba70
      {1, 5, {"motion 10 6 0"}},                            // 0x09a9ba8c
      {1, 7, {"motion 49 6 0"}},                            // 0x09a9bb04
      {1, 11, {"motion 1004 4 0"}},                         // kinds from 11
      {1, 255, {"motion 1004 4 0"}},
      {3, 0, {"motion 10 6 0"}},
      {5, 0, {"motion 49 6 0"}},
      {6, 0, {"flags_set 32768", "motion 1011 4 0"}},
      {7, 0, {}},                                           // 0x09a9bb40: no motion
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.variant);
    SCOPED_TRACE(c.kind);
    psp_store_u16(PC + 804, 0);
    // Planted again for each case, since the previous one left 0 here; every entry has to clear
    // it, the one without a motion included.
    psp_store_u32(PC + 1012, 77);
    EXPECT_EQ(start(c.variant, c.kind), c.calls);
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  }
}

TEST_F(ActionShortMotionTest, ControlModeAndCountdownEntries) {
  psp_store_u8(PC + 640, 0);
  EXPECT_EQ(start(4), (Log{"motion 10 2 0"}));
  EXPECT_EQ(psp_load_u8(PC + 640), 1u);
  // Any motion other than 3 will do here: the entry then starts motion 3 with 0 and 38.
  psp_store_u16(PC + 804, 0);
  EXPECT_EQ(start(2), (Log{"motion 3 0 38", "flags_set 0x2000000"}));
  EXPECT_EQ(psp_load_u16(PC + 1584), 30u);
  psp_store_u16(PC + 804, 3);  // already motion 3: not started again
  EXPECT_EQ(start(2), (Log{"flags_set 0x2000000"}));
}

// The timer reads 9 when the body tests it, so the request comes from the low answer and not from
// the countdown. Motion 3 must already be readable at +804 by then.
TEST_F(ActionShortMotionTest, ShortStepAsksForActionFortyFourOnTheFirstFrameWhenTheAnswerIsLow) {
  set_step(0);
  kind_answer = 0;
  frame(0);
  EXPECT_TRUE(has("direct 0 44 0"));
  EXPECT_NE(psp_load_u32(PC + 1556) & 4, 0u);
  set_step(0);
  // The lowest answer that does not chain, one above the limit of 2.
  kind_answer = 3;
  psp_store_u32(PC + 1556, 0);
  frame(0);
  EXPECT_FALSE(has("direct 0 44 0"));
  EXPECT_EQ(psp_load_u32(PC + 1556) & 4, 0u);
}

// Brings the timer to 0 in a single frame with answer 0 and checks the one request that each
// motion makes.
TEST_F(ActionShortMotionTest, CountdownEndsByTheMotion) {
  const struct {
    u32 motion, variant, kind, countdown471;
    Log ends;
  } CASES[] = {
      {1004, 0, 3, 0, {"change 0 -3 0"}},   // the kind's blend byte
      {1004, 1, 4, 0, {"change 0 12 0"}},
      {1004, 9, 3, 0, {"direct 1 7 4"}},
      {3, 0, 0, 5, {"change 0 4 0"}},
      {3, 0, 0, 0, {"direct 0 44 0"}},
      {1011, 0, 0, 0, {"request 2 12 0"}},
      {49, 0, 0, 0, {"change 0 4 0"}},
  };
  // 0xFD is -3 as a signed byte, which is what the first case expects in its request.
  psp_store_u8(END_BLEND_BY_KIND + 3, 0xFD);
  psp_store_u8(END_BLEND_BY_KIND + 4, 12);
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.motion);
    SCOPED_TRACE(c.variant);
    set_step(1);
    // An earlier case may have left group 1 here through the faked change, which would wrongly
    // suppress the follow-up.
    psp_store_u8(PC + 664, 0);
    psp_store_u16(PC + 804, c.motion);
    psp_store_u8(PC + 488, c.kind);
    // One more than the expected value, because the body counts down before it tests: 6 becomes 5,
    // and 1 becomes 0.
    psp_store_u8(PC + 471, c.countdown471 + 1);
    psp_store_u32(PC + 1044, 1);  // runs out in this frame
    psp_store_u32(PC + 1556, 0);
    kind_answer = 0;
    frame(c.variant);
    Log ends;
    for (const std::string& l : log) {
      if (l.rfind("change", 0) == 0 || l.rfind("direct", 0) == 0 || l.rfind("request", 0) == 0) ends.push_back(l);
    }
    EXPECT_EQ(ends, c.ends);
    EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
    EXPECT_EQ(psp_load_u8(PC + 471), c.countdown471);
    EXPECT_EQ(psp_load_u32(PC + 1556) & 4, c.ends[0] == "direct 0 44 0" ? 4u : 0u);
    EXPECT_FALSE(has("set_800"));
    // The follow-up runs only while the set is still 0.
    const bool stays = psp_load_u8(PC + 664) == 0;
    EXPECT_EQ(has("follow 1 0") || has("follow 0 0"), stays);
  }
}

TEST_F(ActionShortMotionTest, CountdownsStopAtZero) {
  set_step(1);
  psp_store_u16(PC + 804, 49);
  psp_store_u8(PC + 471, 0);
  psp_store_u32(PC + 1044, 0xFFFFFFFB);  // -5 does not count down
  kind_answer = 1;
  frame(0);
  EXPECT_EQ(psp_load_u8(PC + 471), 0u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 0xFFFFFFFBu);
  EXPECT_EQ(only("change"), Log{});  // R is not 0: no end
  // The same motion and answer with a positive timer do count down, from 2 to 1.
  psp_store_u32(PC + 1044, 2);
  frame(0);
  EXPECT_EQ(psp_load_u32(PC + 1044), 1u);
}

// Keeps the timer above 0, so the cases go through the branch for a running action, even the two
// with answer 0.
TEST_F(ActionShortMotionTest, RunningActionHoldsAndAnswers) {
  const struct {
    u32 motion, answer, flags1040, held, byte480;
    Log calls;
  } CASES[] = {
      {1011, 5, 8, 0x200, 0, {"set_800"}},                       // held: stays
      {1011, 5, 8, 0, 0, {"request 2 12 0", "set_800"}},
      {1011, 5, 0, 0x200, 0, {"request 2 12 0", "set_800"}},
      {3, 2, 0, 0, 0, {"direct 0 44 0", "set_800"}},
      {3, 3, 0, 0, 0, {"set_800"}},
      {3, 0, 0, 0, 0, {"direct 0 44 0"}},                       // countdown still running
      {49, 0, 0, 0, 1, {"direct 0 59 0"}},
      {49, 4, 0, 0, 7, {"direct 0 59 0", "set_800"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.motion);
    SCOPED_TRACE(c.answer);
    set_step(1);
    psp_store_u8(PC + 664, 0);
    psp_store_u16(PC + 804, c.motion);
    psp_store_u32(PC + 1040, c.flags1040);
    psp_store_u32(PC + 1152, c.held);
    psp_store_u8(PC + 480, c.byte480);
    psp_store_u32(PC + 1044, 5);
    kind_answer = c.answer;
    frame(0);
    Log calls;
    for (const std::string& l : log) {
      // Drops the lines common to the cases, leaving only the requests and the set_800 call in
      // their order.
      if (l != "kind_dispatch" && l.rfind("follow", 0) != 0) calls.push_back(l);
    }
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(ActionShortMotionTest, FollowUpByVariantForTheLocalPlayer) {
  const struct {
    u32 variant;
    const char* follow;
  } CASES[] = {{0, "follow 0 0"}, {2, "follow 0 0"}, {7, "follow 0 0"}, {8, "follow_b"}, {9, "follow 1 0"}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.variant);
    set_step(1);
    psp_store_u16(PC + 804, 49);
    psp_store_u32(PC + 1044, 5);
    kind_answer = 1;
    frame(c.variant);
    ASSERT_FALSE(log.empty());
    // The follow-up is the action's last call, so it must be the last line of the log.
    EXPECT_EQ(log.back(), c.follow);
  }
}

// The variant, kind, motion and flag bit would all allow the kind-6 step, so an unmoved position
// shows that the local test alone prevents it.
TEST_F(ActionShortMotionTest, OtherPlayersNeitherStepNorFollowAndDoNothingDuringNetworkPlay) {
  make_remote();
  set_step(1);
  psp_store_u16(PC + 804, 1004);
  psp_store_u8(PC + 488, 6);
  psp_store_u32(PC + 1040, 16);
  psp_store_u32(PC + 1044, 5);
  kind_answer = 1;
  frame(2);
  EXPECT_EQ(log, (Log{"kind_dispatch", "set_800"}));
  EXPECT_EQ(f(512), 0.0f);
  psp_store_u32(WORK + 0xF7A57C, 1);
  frame(2);
  EXPECT_EQ(log, Log{});
  // The first frame took the timer from 5 to 4; the network frame left it there.
  EXPECT_EQ(psp_load_u32(PC + 1044), 4u);
}

TEST_F(ActionShortMotionTest, VariantTwoStepsForwardEveryFrameItsConditionsHold) {
  // +48 and +56 are the x and z parts of the forward axis, and +512 to +520 hold the position,
  // whose middle value must not change.
  set_f(48, 0.5f);
  set_f(56, -0.25f);
  set_f(512, 10.0f);
  set_f(516, 3.0f);
  set_f(520, 20.0f);
  psp_store_u16(PC + 804, 1004);
  psp_store_u32(PC + 1044, 5);
  kind_answer = 1;
  set_step(1);
  // Kind 6 with bit 4 of +1040: by 2.0 on every frame.
  psp_store_u8(PC + 488, 6);
  psp_store_u32(PC + 1040, 16);
  frame(2);
  frame(2);
  EXPECT_EQ(f(512), 12.0f);  // 10 + 2 * (2 * 0.5)
  EXPECT_EQ(f(520), 19.0f);  // 20 + 2 * (2 * -0.25)
  EXPECT_EQ(f(516), 3.0f);
  // The first row moves by 8 * 0.5 = 4.0. Each later row breaks a condition, such as a flag answer
  // of 2 where only 1 counts, and must leave x at 0.
  const struct {
    u32 variant, kind, motion, flags1040, byte1527, flag_answer;
    f32 x;
  } CASES[] = {
      {2, 8, 1004, 0, 1, 1, 4.0f},   // kind 8: by 8.0
      {2, 8, 1004, 0, 0, 1, 0.0f},
      {2, 8, 1004, 0, 1, 0, 0.0f},
      {2, 8, 1004, 0, 1, 2, 0.0f},
      {2, 8, 3, 0, 1, 1, 0.0f},
      {1, 8, 1004, 0, 1, 1, 0.0f},
      {2, 6, 1004, 0, 1, 1, 0.0f},   // kind 6 without bit 4
      {2, 6, 1011, 16, 1, 1, 0.0f},
      {2, 5, 1004, 16, 1, 1, 0.0f},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.kind);
    SCOPED_TRACE(c.motion);
    // Steps add up in memory, so x goes back to 0 before each row.
    set_f(512, 0.0f);
    psp_store_u8(PC + 488, c.kind);
    psp_store_u16(PC + 804, c.motion);
    psp_store_u32(PC + 1040, c.flags1040);
    psp_store_u8(PC + 1527, c.byte1527);
    psp_store_u32(PC + 1152, 0x200);
    flag_answer = c.flag_answer;
    psp_store_u32(PC + 1044, 5);
    kind_answer = 5;
    frame(c.variant);
    EXPECT_EQ(f(512), c.x);
  }
}

}  // namespace
