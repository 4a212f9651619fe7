/*
 * Runs guest action routines of the player character through run_action and compares two results:
 * the log of calls they make and the fields they leave in emulated memory. Engine functions are
 * replaced by fakes that check their argument registers, append a line to the log or hand back a
 * value the test has chosen. The byte at PC + 469 is the step that carries a routine from one
 * frame to the next, so a test writes it to replay a first frame or to enter in the middle.
 * Expected logs are compared whole and in order, so an extra, absent or reordered call fails too.
 */
#include "game/game_task/player_actions/action_routines_test_fixture.h"

#include <bit>

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

// Fixture for the launch arc. Its fakes stand in for the vertical acceleration, the saved list and
// the joint attachment; the saved list answers with saved42, which a test sets before the run.
class LaunchArcTest : public ActionRoutinesTest {
 protected:
  void SetUp() override {
    ActionRoutinesTest::SetUp();
    fake_fn(eb::actor_vertical_accel_set::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      EXPECT_EQ(kit::reg(R_A1), 19u);
      // Derived from the vertical speed at +580, so the routine must have stored that speed before
      // the call: 18 gives -18 / 9 = -2, the value the first test expects at +596.
      psp_store_float(PC + 596, -psp_load_float(PC + 580) / 9.0f);
      log.push_back("vaccel");
    });
    fake_fn(eb::player_save_list_contains::address, [this] {
      EXPECT_EQ(kit::reg(R_A1), 42u);
      kit::reg(R_V0) = saved42;
    });
    logged(game::game_sub::managed_object_attach_joint::address, "attach", 2);
    // Identity orientation: local = world.
    for (u32 r = 0; r < 3; ++r) psp_store_float(PC + 16 + 16 * r + 4 * r, 1.0f);
  }
  Log arc(u32 variant) { return run_action(gt::player_launch_arc_action::address, variant); }
  u32 saved42 = 0;
};

TEST_F(LaunchArcTest, FirstFrameLaunchesByVariant) {
  // All seven words from +576 to +600 start as all ones, so a zero found afterwards was written by
  // the routine and not left over.
  for (u32 a = PC + 576; a < PC + 604; a += 4) psp_store_u32(a, 0xFFFFFFFF);
  psp_store_u8(PC + 471, 5);
  EXPECT_EQ(arc(0), (Log{"refresh", "motion(pc,56,0,0)", "vaccel", "timer(pc,0)", "anim(pc,2,0,0)"}));
  for (u32 a : {PC + 576, PC + 592}) EXPECT_EQ(psp_load_u32(a), 0u);
  EXPECT_EQ(psp_load_u8(PC + 471), 0u);
  EXPECT_EQ(psp_load_float(PC + 584), 20.0f);
  EXPECT_EQ(psp_load_float(PC + 580), 18.0f);
  EXPECT_EQ(psp_load_float(PC + 600), -0.25f);
  EXPECT_EQ(psp_load_float(PC + 596), -2.0f);
  EXPECT_EQ(psp_load_u8(PC + 640), 2u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
  // Back to step 0, so that the next run is a first frame again, now with variant 1. That variant
  // logs no vaccel: its vertical acceleration does not come from the fake.
  psp_store_u8(PC + 469, 0);
  psp_store_u8(PC + 668, 5);
  for (u32 a = PC + 576; a < PC + 604; a += 4) psp_store_u32(a, 0xFFFFFFFF);
  EXPECT_EQ(arc(1), (Log{"refresh", "motion(pc,56,8,32)", "timer(pc,0)", "anim(pc,2,0,0)"}));
  EXPECT_EQ(psp_load_float(PC + 584), 8.0f);
  EXPECT_EQ(psp_load_float(PC + 580), -10.0f);
  // Compared as a bit pattern because this fraction, about -0.727, has no exact float literal to
  // compare with.
  EXPECT_EQ(psp_load_u32(PC + 596), 0xBF3A2E8Cu);
  EXPECT_EQ(psp_load_u8(PC + 668), 0u);
  for (u32 a : {PC + 576, PC + 592, PC + 600}) EXPECT_EQ(psp_load_u32(a), 0u);
}

TEST_F(LaunchArcTest, LaterFramesAddTheAccelerationAndMoveThroughTheRows) {
  arc(0);  // velocity (0, 18, 20), acceleration (0, -2, -0.25)
  // Without the hold, 0 + -1 would leave -1 at +576. The value stays in place for the next frame
  // only.
  psp_store_float(PC + 592, -1.0f);  // a sideways pull: the sideways velocity is held at 0
  // Rows: sideways (0, 0, 1), up (0, 1, 0), forward (1, 0, 0).
  const f32 rows[12] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0};
  for (u32 i = 0; i < 12; ++i) psp_store_float(PC + 16 + 4 * i, rows[i]);
  // Three different start values, and rows that swap the axes, show which velocity reaches which
  // coordinate: forward goes to +512, up to +516 and sideways to +520.
  psp_store_float(PC + 512, 1.0f);
  psp_store_float(PC + 516, 2.0f);
  psp_store_float(PC + 520, 3.0f);
  arc(0);
  EXPECT_EQ(psp_load_float(PC + 576), 0.0f);
  EXPECT_EQ(psp_load_float(PC + 580), 16.0f);   // 18 - 2
  EXPECT_EQ(psp_load_float(PC + 584), 19.75f);  // 20 - 0.25
  // The position moves by the speed after this frame's acceleration, 19.75 and not 20.
  EXPECT_EQ(psp_load_float(PC + 512), 1.0f + 19.75f);
  EXPECT_EQ(psp_load_float(PC + 516), 2.0f + 16.0f);
  EXPECT_EQ(psp_load_float(PC + 520), 3.0f);
  psp_store_float(PC + 592, 0.5f);  // a pull the other way adds up
  arc(0);
  EXPECT_EQ(psp_load_float(PC + 576), 0.5f);
  EXPECT_EQ(psp_load_float(PC + 520), 3.5f);
}

TEST_F(LaunchArcTest, FlightIntegratesAndClampsWithoutGround) {
  // The launch frame neither moves the character nor counts as air time; the totals below come
  // from the 100 flight frames alone.
  arc(0);
  psp_store_float(PC + 716, -1e9f);  // no ground
  psp_store_float(PC + 596, 0.0f);   // keep rising: no landing test at all
  for (u32 f = 0; f < 100; ++f) arc(0);
  EXPECT_EQ(psp_load_float(PC + 584), 0.0f);  // 20 - 0.25 per frame, held at 0 from frame 80
  EXPECT_EQ(psp_load_u32(PC + 1044), 100u);   // rising frames count once
  EXPECT_EQ(psp_load_float(PC + 516), 100 * 18.0f);
  EXPECT_EQ(psp_load_float(PC + 520), 0.25f * 79 * 80 / 2);  // 19.75 + 19.5 + ... + 0.25 + 0
}

// With the skill, landing changes its follow-up at 40 and 60 frames in the air; without it, at 30
// and 50. The longest fall attaches a joint and requests (0,38), but entry 42 in the saved list
// keeps the milder (5,7) at 50 frames.
TEST_F(LaunchArcTest, LandingPicksTheFollowUpByTheAirTime) {
  const struct {
    bool skill;
    u32 air, saved;
    Log tail;
  } CASES[] = {
      {true, 39, 0, {"req(pc,5,8,2)"}},  {true, 40, 0, {"req(pc,5,7,2)"}},
      {true, 59, 0, {"req(pc,5,7,2)"}},  {true, 60, 0, {"attach(pc,4)", "req(pc,0,38,0)"}},
      {false, 29, 0, {"req(pc,5,8,2)"}}, {false, 30, 0, {"req(pc,5,7,2)"}},
      {false, 50, 0, {"attach(pc,4)", "req(pc,0,38,0)"}}, {false, 50, 1, {"req(pc,5,7,2)"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.air * 10 + c.skill);
    has95 = c.skill ? 1 : 0;
    saved42 = c.saved;
    // Step 1 enters the flight directly, so the speeds and heights set here are not overwritten by
    // a launch.
    psp_store_u8(PC + 469, 1);
    psp_store_float(PC + 580, -1.0f);
    psp_store_float(PC + 596, 0.0f);
    psp_store_float(PC + 516, 10.0f);
    psp_store_float(PC + 716, 9.5f);  // reached this frame: 10 - 1 <= 9.5
    psp_store_u32(PC + 1044, c.air - 2);  // + 1 on entry, + 1 while falling
    // Nonzero start values for +4408, +640 and +668 make their clearing visible. Landing clears
    // the last two in each case, but +4408 only together with the attachment.
    psp_store_u16(PC + 4408, 4);
    psp_store_u8(PC + 640, 2);
    psp_store_u8(PC + 668, 5);
    Log expected{"refresh"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(arc(0), expected);
    // The character is put exactly on the ground height; the plain step would have left it at 10 -
    // 1 = 9.
    EXPECT_EQ(psp_load_float(PC + 516), 9.5f);
    EXPECT_EQ(psp_load_u8(PC + 640), 0u);
    EXPECT_EQ(psp_load_u8(PC + 668), 0u);
    // A tail of two calls marks the attachment case, the one that clears +4408.
    EXPECT_EQ(psp_load_u16(PC + 4408), c.tail.size() == 2 ? 0u : 4u);
  }
  // Still above the ground, or the ground height NaN: in the air.
  psp_store_float(PC + 580, -1.0f);
  psp_store_float(PC + 516, 20.0f);
  psp_store_float(PC + 716, 9.5f);
  EXPECT_EQ(arc(0), (Log{"refresh"}));
  // A comparison with NaN is false, so the landing test cannot succeed and the flight goes on.
  psp_store_float(PC + 716, std::bit_cast<f32>(0x7FC00000u));
  EXPECT_EQ(arc(0), (Log{"refresh"}));
}

class PlayUntilDoneTest : public ActionRoutinesTest {};

// Variant 0 plays motion 57 and variant 2 motion 58. After that a nonzero +188 keeps the routine
// waiting, and zero makes it request (5,0).
TEST_F(PlayUntilDoneTest, PlaysMotion57Or58ThenRequestsFiveZero) {
  EXPECT_EQ(run_action(gt::player_motion57_action::address, 0),
            (Log{"refresh", "motion(pc,57,0,0)", "timer(pc,0)", "anim(pc,0,0,0)"}));
  psp_store_u8(PC + 469, 0);
  EXPECT_EQ(run_action(gt::player_motion57_action::address, 2)[1], "motion(pc,58,0,0)");
  psp_store_u16(PC + 188, 1);
  EXPECT_EQ(run_action(gt::player_motion57_action::address, 0), (Log{"refresh"}));
  psp_store_u16(PC + 188, 0);
  EXPECT_EQ(run_action(gt::player_motion57_action::address, 0), (Log{"refresh", "req(pc,5,0,2)"}));
  // The request does not advance the step, so it is made again in each further frame until
  // something else changes the action.
  EXPECT_EQ(run_action(gt::player_motion57_action::address, 0), (Log{"refresh", "req(pc,5,0,2)"}));
}

// Fixture for the stepped action. Each fake checks its arguments and answers with saved14, draw or
// window, so a test steers the branches by setting these before it calls step().
class Step6Test : public ActionRoutinesTest {
 protected:
  void SetUp() override {
    ActionRoutinesTest::SetUp();
    // Six code addresses, one per step from 0 to 5, the last two equal. Steps 6, 7 and 255, used
    // in the last test, lie past this table.
    const u32 cases[6] = {0x09a99c58, 0x09a99d1c, 0x09a99e08, 0x09a99e4c, 0x09a99ea4, 0x09a99ea4};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09C0C930 + 4 * i, cases[i]);
    psp_store_u32(0x08A631A0, 0x08C7C000);  // the WorkArea
    logged(gt::player_timer_4340_start::address, "timer4340", 1);
    fake_fn(eb::player_save_list_contains::address, [this] {
      EXPECT_EQ(kit::reg(R_A1), 14u);
      kit::reg(R_V0) = saved14;
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), 0x08C7C000u);
      EXPECT_EQ(kit::reg(R_A1), 1u);
      // The draw is logged so that a test can tell a draw that failed from one that never took
      // place.
      log.push_back("random");
      kit::reg(R_V0) = draw;
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC + 128);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 114.0f);
      kit::reg(R_V0) = window;
    });
  }
  // Runs one frame from the given step and returns its log. It clears +862 first and expects 3
  // there afterwards, whichever step ran.
  Log step(u32 s) {
    psp_store_u8(PC + 469, static_cast<u8>(s));
    psp_store_u16(PC + 862, 0);
    const Log log = run_action(gt::player_step6_dispatch::address, 0);
    EXPECT_EQ(psp_load_u16(PC + 862), 3u);
    return log;
  }
  u32 saved14 = 0, draw = 0, window = 0;
};

TEST_F(Step6Test, OpeningAndTheUseCounter) {
  // The counter goes up by one and stops at 7. From 4 on, a draw of 1 lifts it straight to 7 and
  // starts the timer: 3 becomes 4, then 7. A counter already at 7 or above starts the timer
  // without a draw.
  const struct {
    u32 counter, saved, draw;
    Log tail;
    u32 after;
  } CASES[] = {
      {7, 0, 0, {"timer4340(pc)"}, 7}, {9, 0, 0, {"timer4340(pc)"}, 7},
      {2, 0, 0, {}, 3},                  // below 4 after the step: no draw
      {3, 0, 1, {"random", "timer4340(pc)"}, 7},
      {3, 0, 2, {"random"}, 4},
      {3, 1, 1, {}, 4},                  // entry 14 in the saved list: no draw
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.counter);
    psp_store_u8(PC + 1519, static_cast<u8>(c.counter));
    // A leftover choice from an earlier use; the opening must clear it, or step 1 of a remote copy
    // would act on it.
    psp_store_u8(PC + 4425, 2);
    saved14 = c.saved;
    draw = c.draw;
    Log expected{"refresh", "motion(pc,51,4,0)"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(step(0), expected);
    EXPECT_EQ(psp_load_u8(PC + 1519), c.after);
    EXPECT_EQ(psp_load_u8(PC + 469), 1u);
    EXPECT_EQ(psp_load_u8(PC + 1362), 60u);
    EXPECT_EQ(psp_load_u32(PC + 1044), 60u);
    EXPECT_EQ(psp_load_u8(PC + 4425), 0u);
  }
  // With 51 already in +804 the opening starts no motion. Counter 0 keeps the draw and the timer
  // out of the log as well.
  psp_store_u16(PC + 804, 51);
  psp_store_u8(PC + 1519, 0);
  EXPECT_EQ(step(0), (Log{"refresh"}));
}

// The local player decides by the lookup and records the choice at +4425: 1 for motion 54, 2 for
// the request. A remote copy makes no lookup and follows that byte, staying in step 1 for other
// values.
TEST_F(Step6Test, ChoiceOfTheLocalPlayerAndItsReplay) {
  listed = 0xFFFF;
  EXPECT_EQ(step(1), (Log{"refresh", "find", "motion(pc,54,4,0)"}));
  EXPECT_EQ(psp_load_u8(PC + 469), 2u);
  EXPECT_EQ(psp_load_u8(PC + 4425), 1u);
  listed = 1120;
  psp_store_u8(PC + 1362, 5);
  psp_store_u8(PC + 4425, 0);
  EXPECT_EQ(step(1), (Log{"refresh", "find"}));  // waits for the countdown
  EXPECT_EQ(psp_load_u8(PC + 4425), 0u);
  psp_store_u8(PC + 1362, 0);
  EXPECT_EQ(step(1), (Log{"refresh", "find", "req(pc,5,0,0)"}));
  EXPECT_EQ(psp_load_u8(PC + 4425), 2u);
  EXPECT_EQ(psp_load_u8(PC + 469), 1u);
  make_remote();
  const struct {
    u32 choice;
    Log expected;
    u32 after;
  } CASES[] = {{1, {"refresh", "motion(pc,54,4,0)"}, 2}, {2, {"refresh", "req(pc,5,0,0)"}, 1},
               {0, {"refresh"}, 1}, {0xFF, {"refresh"}, 1}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.choice);
    psp_store_u8(PC + 4425, static_cast<u8>(c.choice));
    EXPECT_EQ(step(1), c.expected);
    EXPECT_EQ(psp_load_u8(PC + 469), c.after);
    EXPECT_EQ(psp_load_u8(PC + 4425), c.choice);
  }
}

TEST_F(Step6Test, FrameWaitMotionOneAndTheEnd) {
  psp_store_u16(PC + 4408, 4);
  // The low byte is zero, so this counts as no hit: the answer is read as a byte.
  window = 0x100;
  EXPECT_EQ(step(2), (Log{"refresh"}));
  window = 1;
  // The refresh is logged only while the step waits; the frame that finds the window goes on
  // without it.
  EXPECT_EQ(step(2), (Log{}));
  EXPECT_EQ(psp_load_u8(PC + 469), 3u);
  EXPECT_EQ(psp_load_u16(PC + 4408), 0u);
  psp_store_u16(PC + 188, 1);
  EXPECT_EQ(step(3), (Log{}));
  psp_store_u16(PC + 188, 0);
  EXPECT_EQ(step(3), (Log{"motion(pc,1,-6,0)"}));
  EXPECT_EQ(psp_load_u8(PC + 469), 4u);
  make_remote();
  step(3);
  EXPECT_EQ(psp_load_u8(PC + 469), 5u);  // a remote copy steps twice
  // Step values past the table share one ending: they wait while +1362 is nonzero and make the
  // update call once it is zero.
  for (u32 s : {6u, 7u, 255u}) {
    SCOPED_TRACE(s);
    psp_store_u8(PC + 1362, 1);
    EXPECT_EQ(step(s), (Log{}));
    psp_store_u8(PC + 1362, 0);
    EXPECT_EQ(step(s), (Log{"update(pc,0,2,0)"}));
  }
}

}  // namespace
