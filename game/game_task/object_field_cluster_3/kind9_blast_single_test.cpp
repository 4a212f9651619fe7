/*
 * Drives the four single-motion action bodies one frame at a time and checks what each frame does.
 * The tests tick a body, or place the character in a step and animation frame first, then compare
 * the recorded calls with the expected lines, so both the calls and their order are pinned.
 * Results that are not calls, such as step, latch, timers, yaw and position, are read back from
 * the character by byte offset, which ties the tests to the record's layout. State carries over
 * between frames inside a test, so later checks depend on earlier ones.
 */
#include "game/game_task/object_field_cluster_3/kind9_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Lines = std::vector<std::string>;

constexpr u32 BLAST = gt::player_kind9_charged_blast::address;
constexpr u32 REFILL = gt::player_kind9_refill_action::address;
constexpr u32 LINK = gt::player_kind9_input_link_action::address;
constexpr u32 SINGLE = gt::player_kind9_single_motion_action::address;

class Kind9BlastSingleTest : public Kind9ActionTest {};

TEST_F(Kind9BlastSingleTest, BlastOpeningAndCharge) {
  fresh();
  tick(BLAST);
  EXPECT_EQ(log, (Lines{"anim 0 1 0", "motion 1407 4 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(PC + 470), 0u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
  EXPECT_EQ(busy(), 2u);
  // The opening effect from frame 42, once.
  psp_store_u16(PC + 1128, 9);
  frame_at(BLAST, 0, 1, 41.5f);
  EXPECT_EQ(calls(), Lines{});
  EXPECT_EQ(busy(), 2u);
  frame_at(BLAST, 0, 1, 42.0f);
  EXPECT_EQ(calls(), Lines{"class1f4"});
  // The effect stays silent at frame 43 because the substep went to 1 at frame 42; the frame test
  // alone would still pass.
  frame_at(BLAST, 0, 1, 43.0f);
  EXPECT_EQ(calls(), Lines{});
  motion_running(false);
  frame_at(BLAST, 0, 1, 43.0f);
  EXPECT_EQ(calls(), (Lines{"blend 1419 1420", "motion 1418 0 0"}));
  EXPECT_EQ(step(), 2u);
  motion_running(true);
  // Charge frames: the local player steers; everyone updates the blend.
  struct Case {
    u32 steering;
    bool remote;
    Lines expected;
  };
  // A right hit skips the left test, so the first row logs one stick line and the second logs two.
  // The remote row logs neither and leaves the aim alone.
  const Case cases[] = {
      {0x800000, false, {"stick 0x800000", "aim -5", "blend 1419 1420"}},
      {0x200000, false, {"stick 0x800000", "stick 0x200000", "aim 5", "blend 1419 1420"}},
      {0, false, {"stick 0x800000", "stick 0x200000", "blend 1419 1420"}},
      {0x800000, true, {"blend 1419 1420"}},
  };
  for (const Case& c : cases) {
    steer = c.steering;
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    psp_store_u32(PC + 1044, 10);
    psp_store_u16(PC + 1128, 9);
    frame_at(BLAST, 0, 2, 10.0f);
    EXPECT_EQ(calls(), c.expected) << c.steering;
    EXPECT_EQ(psp_load_u32(PC + 1044), 11u);
    EXPECT_EQ(busy(), 2u);
    EXPECT_EQ(step(), 2u);
  }
}

TEST_F(Kind9BlastSingleTest, BlastTurnsByTheAimOnThe50thFrame) {
  struct Case {
    s8 aim;
    u32 yaw, yaw_after;
  };
  // Aim 100 turns by -8191, which the 16-bit mask makes 57345 (65536 - 8191). From yaw 70000 the
  // word becomes 127345, while the halfword target keeps 61809.
  const Case cases[] = {
      {0, 1000, 1000},
      {100, 1000, 1000 + 57345},   // -8191.5 truncates to -8191
      {-100, 1000, 1000 + 8192},
      {100, 70000, 70000 + 57345},  // the word grows unwrapped
  };
  for (const Case& c : cases) {
    psp_store_u8(PC + 1662, static_cast<u8>(c.aim));
    psp_store_u32(PC + 500, c.yaw);
    // The charge adds 1 before comparing, so a stored 49 becomes 50 and this frame leaves the
    // charge.
    psp_store_u32(PC + 1044, 49);
    frame_at(BLAST, 0, 2, 10.0f);
    EXPECT_EQ(calls(), (Lines{"blend_clear", "motion 1408 0 0"})) << int(c.aim);
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(busy(), 10u);
    EXPECT_EQ(psp_load_u32(PC + 500), c.yaw_after) << int(c.aim);
    EXPECT_EQ(psp_load_u16(PC + 800), c.yaw_after & 0xFFFF);
  }
}

TEST_F(Kind9BlastSingleTest, BlastFiresAtFrame2AndPushesBackBelow120) {
  set_f(48, 0.5f);
  set_f(56, 1.0f);
  set_f(512, 10.0f);
  set_f(520, 20.0f);
  crossing = {2.0f};
  frame_at(BLAST, 0, 3, 2.0f);
  EXPECT_EQ(calls(), (Lines{"class12 3", "pair 3", "object33 4", "gauge -20 0", "camera 2"}));
  EXPECT_EQ(psp_load_u16(PC + 1650), 3600u);
  EXPECT_EQ(f(512), 10.0f - 2.5f);  // -5 x 0.5
  EXPECT_EQ(f(520), 15.0f);
  skills = {185};
  // Step 4 reaches the blast as well, since that branch takes every step other than 0, 1 and 2.
  frame_at(BLAST, 0, 4, 2.0f);
  EXPECT_EQ(psp_load_u16(PC + 1650), 2700u);
  crossing = {};
  // The two blast frames have moved x from 10 to 5, so it is put back before checking that frame
  // 120 no longer pushes.
  set_f(512, 10.0f);
  frame_at(BLAST, 0, 3, 120.0f);
  EXPECT_EQ(calls(), Lines{});
  EXPECT_EQ(f(512), 10.0f);
  motion_running(false);
  frame_at(BLAST, 0, 3, 50.0f);
  EXPECT_EQ(log, Lines{"change 6"});
}

TEST_F(Kind9BlastSingleTest, RefillAction) {
  for (const u32 v : {0u, 1u}) {
    fresh();
    psp_store_u8(PC + 1660, 1);
    // The refill copies the capacity over the fill: 1 becomes 6 for variant 0, and 1 becomes 0 for
    // variant 1.
    psp_store_u8(PC + 1661, v == 0 ? 6 : 0);
    tick(REFILL, v);
    EXPECT_EQ(log, (Lines{"anim 0 1 0", v == 0 ? "motion 1404 2 0" : "motion 1404 2 6"}));
    EXPECT_EQ(psp_load_u8(PC + 1660), v == 0 ? 6u : 0u);
    EXPECT_EQ(step(), 1u);
  }
  crossing = {44.0f};
  frame_at(REFILL, 0, 1, 44.0f);
  EXPECT_EQ(calls(), Lines{"class1f 3"});
  crossing = {};
  frame_at(REFILL, 0, 1, 45.0f);
  EXPECT_EQ(calls(), Lines{});
  motion_running(false);
  frame_at(REFILL, 0, 1, 45.0f);
  EXPECT_EQ(log, Lines{"change 4"});
}

TEST_F(Kind9BlastSingleTest, InputLinkAction) {
  fresh();
  tick(LINK);
  EXPECT_EQ(log, (Lines{"motion 1417 0 0", "camera 0", "anim 0 1 0"}));
  struct Case {
    f32 frame;
    u32 latched, input, blocked;
    Lines expected;
    u32 latched_after;
  };
  // The window includes 10 and excludes 40. Inputs 1 to 3 pass because input - 1 must be below 3;
  // 4 gives 3 and is refused. With the latch already set the window is not consulted, and only
  // frame 42 matters.
  const Case cases[] = {
      {9.5f, 0, 1, 0, {}, 0},   {10.0f, 0, 1, 0, {}, 1}, {39.5f, 0, 3, 0, {}, 1}, {40.0f, 0, 2, 0, {}, 0},
      {20.0f, 0, 4, 0, {}, 0},  {20.0f, 0, 2, 1, {}, 0}, {41.5f, 1, 0, 0, {}, 1},
      {42.0f, 1, 0, 0, {"action 1 11 12"}, 1},
  };
  for (const Case& c : cases) {
    psp_store_u8(PC + 470, c.latched);
    psp_store_u32(PC + 4384, c.input);
    psp_store_u32(PC + 1556, c.blocked);
    frame_at(LINK, 0, 1, c.frame);
    EXPECT_EQ(calls(), c.expected) << c.frame;
    EXPECT_EQ(psp_load_u8(PC + 470), c.latched_after) << c.frame;
  }
  motion_running(false);
  psp_store_u8(PC + 470, 1);
  // The end check follows the link instead of being its alternative, so one frame can log both
  // requests, the action first.
  frame_at(LINK, 0, 1, 50.0f);
  EXPECT_EQ(calls(), (Lines{"action 1 11 12", "change 4"}));
}

TEST_F(Kind9BlastSingleTest, SingleMotionAction) {
  fresh();
  tick(SINGLE, 0);
  EXPECT_EQ(log, (Lines{"motion 1410 4 0", "anim 0 1 0"}));
  tick(SINGLE, 0);
  EXPECT_EQ(log, Lines{});
  motion_running(false);
  tick(SINGLE, 0);
  EXPECT_EQ(log, Lines{"change 4"});
  tick(SINGLE, 1);
  EXPECT_EQ(log, Lines{"request 2 38 0"});
}

}  // namespace
