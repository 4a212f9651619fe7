/*
 * Drives the kind-9 shot action one frame at a time against logged fakes and compares its calls,
 * in order, and the character fields it leaves. The fixture fills the per-variant tables; each
 * test then seeds step, frame and command, ticks the action and reads the log. Steps 0 and 1 cover
 * the opening motions and the early shot, while step 2 covers the delayed shot, the objects of
 * frame 2 and the three commands.
 */
#include "game/game_task/object_field_cluster_3/kind9_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Lines = std::vector<std::string>;

constexpr u32 SHOT = gt::player_kind9_shot_action::address;

class Kind9ShotActionTest : public Kind9ActionTest {
 protected:
  void SetUp() override {
    Kind9ActionTest::SetUp();
    // The action request, with the character checked: the follow-up entries load it themselves.
    fake_fn(VT_FN + 108 * 0x10, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("action " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)));
    });
    // Seven 16-bit motion codes take 14 bytes, so they end before the byte table 16 bytes on.
    // Variant 4 gets code 1434 and byte 2, logged as "motion 1434 2 0".
    for (u32 v = 0; v < 7; ++v) {
      psp_store_u16(0x09C0BD28 + 2 * v, 1430 + v);
      psp_store_u8(0x09C0BD38 + v, v < 4 ? 4 : 2);
    }
    // Presets: variants 0..3 the window from 32 (24), 4 from 28 (25), 5 and 6 from 32 (26).
    const u32 presets[7] = {0x09bb33d8, 0x09bb33d8, 0x09bb33d8, 0x09bb33d8, 0x09bb33f0, 0x09bb3408, 0x09bb3408};
    const u32 command2[7] = {0x09bb3548, 0x09bb356c, 0x09bb3548, 0x09bb356c, 0x09bb3548, 0x09bb356c, 0x09bb3548};
    for (u32 v = 0; v < 7; ++v) {
      psp_store_u32(0x09C10C60 + 4 * v, presets[v]);
      psp_store_u32(0x09C10C40 + 4 * v, command2[v]);
    }
  }
  // A main-step frame with the command of this frame.
  void main_step(u32 variant, f32 frame, u32 input, u32 aux_value = 1) {
    psp_store_u32(PC + 4384, input);
    frame_at(SHOT, variant, 2, frame, aux_value);
  }
};

TEST_F(Kind9ShotActionTest, StartSpendsAShotAndFiresByVariant) {
  struct Case {
    u32 variant;
    bool fires;
    u32 step_after;
  };
  const Case cases[] = {{0, true, 2}, {1, true, 2}, {2, true, 2}, {3, false, 1}, {4, false, 2}, {5, false, 1}, {6, false, 1}};
  for (const Case& c : cases) {
    fresh();
    // A count of 0 does not stop the start: the byte wraps to 255 and variants 0 to 2 still fire.
    psp_store_u8(PC + 1660, 0);
    tick(SHOT, c.variant);
    Lines want = {"anim 0 1 0", "motion " + std::to_string(1430 + c.variant) + " " + (c.variant < 4 ? "4" : "2") + " 0"};
    if (c.fires) want.insert(want.end(), {"shot", "cost"});
    EXPECT_EQ(log, want) << c.variant;
    EXPECT_EQ(step(), c.step_after) << c.variant;
    EXPECT_EQ(psp_load_u8(PC + 1660), 255u);  // 8-bit
    EXPECT_EQ(psp_load_u8(PC + 470), 0u);
    EXPECT_EQ(aux(), 0u);
    // The word at +1044 is cleared along with the shot; without one it keeps the 5 from fresh().
    EXPECT_EQ(psp_load_u32(PC + 1044), c.fires ? 0u : 5u);
  }
  // Step 1: the second motion once the opening has ended, then the shot.
  const u32 second[3][2] = {{3, 1401}, {5, 1402}, {6, 1403}};
  for (const auto& s : second) {
    set_step(1);
    motion_running(true);
    tick(SHOT, s[0]);
    EXPECT_EQ(log, Lines{});
    motion_running(false);
    psp_store_u32(PC + 1044, 5);
    tick(SHOT, s[0]);
    EXPECT_EQ(log, (Lines{"motion " + std::to_string(s[1]) + " 0 0", "shot", "cost"}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
  }
}

TEST_F(Kind9ShotActionTest, DelayedShotAndFrame2Objects) {
  make_remote();
  // A non-zero byte at +190 holds the shot back, and the same frame fires once it is 0.
  // make_remote does not stop this shot, though it does stop the request of command 1.
  psp_store_u8(PC + 190, 1);
  main_step(4, 10.0f, 0, 0);
  EXPECT_EQ(calls(), Lines{});
  psp_store_u8(PC + 190, 0);
  main_step(4, 10.0f, 0, 0);
  EXPECT_EQ(calls(), (Lines{"shot", "cost"}));
  EXPECT_EQ(aux(), 1u);
  main_step(4, 10.0f, 0, 1);
  EXPECT_EQ(calls(), Lines{});  // once
  struct Case {
    u32 selector, area;
    Lines expected;
  };
  // Selector 5 behaves as 5 mod 3 = 2 and gives pair size 1. With an area answer of 0 nothing is
  // spawned.
  const Case cases[] = {
      {0, 1, {"in_area", "class12 2", "pair 0"}},
      {1, 1, {"in_area", "class12 2", "pair 2"}},
      {5, 1, {"in_area", "class12 2", "pair 1"}},
      {0, 0, {"in_area"}},
  };
  crossing = {2.0f};
  for (const Case& c : cases) {
    in_area = c.area;
    psp_store_u8(PC + 1525, c.selector);
    main_step(2, 2.0f, 0);
    EXPECT_EQ(calls(), c.expected) << c.selector;
  }
  motion_running(false);
  // Frame 2 still counts as crossed, yet the unfiltered log holds just the change: the motion's
  // end is handled before the frame tests.
  main_step(2, 2.0f, 0);
  EXPECT_EQ(log, Lines{"change 6"});
}

TEST_F(Kind9ShotActionTest, Command1InThePresetsWindow) {
  struct Case {
    u32 variant;
    f32 frame;
    u32 shots, lvl;
    Lines expected;
  };
  // The shot count is tested before the gauge: with no shots action 14 is requested without asking
  // the gauge, while with shots and level 0 the gauge is asked first.
  const Case cases[] = {
      {0, 31.5f, 1, 1, {}},
      {0, 32.0f, 1, 1, {"gauge_pos", "request 1 24 12"}},
      {3, 32.0f, 1, 1, {"gauge_pos", "request 1 24 12"}},
      {4, 28.0f, 1, 1, {"gauge_pos", "request 1 25 12"}},
      {5, 69.5f, 1, 1, {"gauge_pos", "request 1 26 12"}},
      {6, 69.5f, 1, 0, {"gauge_pos", "request 1 14 12"}},
      {6, 69.5f, 0, 1, {"request 1 14 12"}},
      {0, 70.0f, 1, 1, {}},  // past the window: command 1 does nothing after 30 either
      {9, 32.0f, 1, 1, {"gauge_pos", "request 1 24 12"}},  // past the table: from 32, action 24
  };
  for (const Case& c : cases) {
    psp_store_u8(PC + 1660, c.shots);
    level = c.lvl;
    main_step(c.variant, c.frame, 1);
    EXPECT_EQ(calls(), c.expected) << c.variant << " " << c.frame;
  }
  make_remote();
  main_step(0, 40.0f, 1);
  EXPECT_EQ(only("request"), Lines{});
}

TEST_F(Kind9ShotActionTest, Commands2And3FromFrame30) {
  struct Case {
    u32 variant;
    f32 frame;
    u32 input, stick, sector_answer;
    Lines expected;
  };
  // For variant 1 a stick value of 119 gives action 2 without a sector test. At 120 the test runs:
  // answer 1 leads to action 29, but answer 2 falls back to action 2.
  const Case cases[] = {
      {0, 29.5f, 2, 0, 0, {}},
      {0, 30.0f, 2, 0, 0, {"action 1 28 12"}},
      {9, 30.0f, 2, 0, 0, {"action 1 28 12"}},   // past the table: the request of 28
      {1, 39.5f, 2, 0, 0, {}},
      {1, 40.0f, 2, 119, 0, {"action 1 2 12"}},
      {1, 40.0f, 2, 120, 1, {"sector 0", "action 1 29 12"}},
      {1, 40.0f, 2, 120, 2, {"sector 0", "action 1 2 12"}},
      {0, 30.0f, 3, 0, 0, {"action 1 4 12"}},
      {3, 30.0f, 3, 0, 0, {"action 1 4 12"}},
      {4, 30.0f, 3, 0, 0, {"action 1 4 12"}},
      {1, 30.0f, 3, 0, 0, {}},
      {0, 30.0f, 4, 0, 0, {}},
  };
  for (const Case& c : cases) {
    psp_store_u16(PC + 1182, c.stick);
    sector = c.sector_answer;
    main_step(c.variant, c.frame, c.input);
    EXPECT_EQ(calls(), c.expected) << c.variant << " " << c.frame << " " << c.input;
  }
}

}  // namespace
