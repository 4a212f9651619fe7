/*
 * Drives the routines of action set 2 frame by frame on a fake actor and checks the calls they log
 * and the actor fields they leave. The fixture replaces the animation, yaw and matrix helpers with
 * fakes that check their arguments and return values the test picks. Within a test the actor's
 * memory lasts from call to call, so the order of the checks matters and the step byte is set by
 * hand to enter a given stage.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Events = std::vector<std::string>;

// The fakes capture this and read the members when called, so a test can change heading or window
// between two frames without installing the fakes again.
class Family5bSet2Test : public ResidentTest {
 protected:
  u32 heading = 0;
  u32 window = 0;
  bool quarter_turn = false;
  void SetUp() override {
    ResidentTest::SetUp();
    fake_fn(game::eboot::actor_flags_clear::address, [this] { log("unflag " + hex(reg(R_A1))); });
    fake_fn(game::eboot::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 220.0f);
      reg(R_V0) = window;
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      EXPECT_EQ(reg(R_A2), ACTOR + 1488);
      reg(R_V0) = heading;
    });
  }
  // Runs one frame and returns only that frame's log; the step byte and the other actor fields
  // carry over into the next call.
  Events go(u32 address) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0xA1A1;  // the routines take the actor only
    reg(R_A2) = 0xA2A2;
    reg(R_A3) = 0xA3A3;
    run(address);
    return take();
  }
};

// The routines share the switch's part, so it is told by what each one does on its first frame.
TEST_F(Family5bSet2Test, SwitchCallsTheRoutineOfTheNumber) {
  // Non-zero so that routines 1 and 2 can be told apart: both log nothing, go to step 1 and leave
  // 5 at 862, but only routine 1 stores the heading at 1898.
  heading = 0x1234;
  struct Case {
    u32 number;
    Events events;
    u32 step, scan_hold, turn_target;
  } const cases[] = {
      {0, {"motion 68 0 0"}, 1, 10, 0}, {1, {}, 1, 5, 0x1234}, {2, {}, 1, 5, 0},
      {3, {"change 3 6 4"}, 0, 0, 0},   {4, {}, 0, 0, 0},      {255, {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    pair(2, c.number);
    // The actor is shared by the cases, so what the last one wrote is cleared; otherwise 0x1234
    // from case 1 would still be at 1898 in case 2, which expects 0.
    set_step(0);
    put16(862, 0);
    put16(1898, 0);
    EXPECT_EQ(go(gt::family5b_action_set2_switch::address), c.events);
    EXPECT_EQ(step_byte(), c.step);
    EXPECT_EQ(u16_at(862), c.scan_hold);
    EXPECT_EQ(u16_at(1898), c.turn_target);
  }
}

TEST_F(Family5bSet2Test, FadeOutHidesThePastFrame220ThenAsksForTheTurn) {
  const u32 f = gt::family5b_set2_fade_out::address;
  // Bit 0 is expected to go and the rest to stay: 0xFF becomes 0xFE.
  put32(1040, 0xFF);
  put8(2019, 0);
  put8(560, 255);
  put8(1204, 0);
  set_step(0);
  EXPECT_EQ(go(f), (Events{"motion 68 0 0"}));
  EXPECT_EQ(u8_at(1204), 5u);
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(u32_at(1040), 0xFEu);
  EXPECT_EQ(u16_at(698), 10u);
  EXPECT_EQ(u16_at(862), 10u);
  EXPECT_EQ(u8_at(1397), 2u);
  // With the motion still playing, the frame window alone decides whether the model is hidden.
  playing(true);
  EXPECT_EQ(go(f), Events{});
  EXPECT_EQ(u8_at(2019), 0u);
  EXPECT_EQ(u8_at(560), 255u);
  window = 1;
  EXPECT_EQ(go(f), Events{});
  EXPECT_EQ(u8_at(2019), 1u);
  EXPECT_EQ(u8_at(560), 0u);
  playing(false);
  EXPECT_EQ(go(f), (Events{"change 2 1 4"}));
  // Step 2 repeats the request only while decided.
  set_step(2);
  put8(1755, 0);
  EXPECT_EQ(go(f), Events{});
  put8(1755, 1);
  EXPECT_EQ(go(f), (Events{"change 2 1 4"}));
}

TEST_F(Family5bSet2Test, TurnStepsByA1024UntilWithinOneStep) {
  const u32 t = gt::family5b_set2_turn::address;
  set_step(0);
  put8(640, 1);
  put8(1204, 0);
  // Wider than 16 bits on purpose: the goal kept at 1898 is 0x3000.
  heading = 0x13000;
  EXPECT_EQ(go(t), Events{});
  EXPECT_EQ(u8_at(1204), 5u);
  EXPECT_EQ(u16_at(1898), 0x3000u);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(step_byte(), 1u);
  put32(500, 0x1000);
  EXPECT_EQ(go(t), Events{});
  EXPECT_EQ(u32_at(500), 0x1400u);
  // The gap is 0x3FF, less than one step of 0x400, so the yaw lands on the goal and the next
  // action is requested.
  put32(500, 0x2C01);
  EXPECT_EQ(go(t), (Events{"unflag 20000", "change 2 2 4"}));
  EXPECT_EQ(u32_at(500), 0x3000u);
  // The positive way below half a turn, the negative way from half a turn.
  set_step(1);
  put16(1898, 0x1000);
  // The gap is (0x1000 - 0x9800) & 0xFFFF = 0x7800, below 0x8000, so the yaw goes up.
  put32(500, 0x9800);
  EXPECT_EQ(go(t), Events{});
  EXPECT_EQ(u32_at(500), 0x9C00u);
  // The gap is exactly 0x8000, which counts as the negative way.
  put32(500, 0x9000);
  EXPECT_EQ(go(t), Events{});
  EXPECT_EQ(u32_at(500), 0x8C00u);
  put32(500, 0x2000);
  EXPECT_EQ(go(t), Events{});
  EXPECT_EQ(u32_at(500), 0x1C00u);
  // One unit more than a step from the goal in the low 16 bits, so it still steps, and bit 16 of
  // the yaw survives.
  put32(500, 0x11401);
  EXPECT_EQ(go(t), Events{});
  EXPECT_EQ(u32_at(500), 0x11001u);
  // A gap of exactly 0x400 counts as arrived; the yaw takes the 16-bit goal, which drops bit 16.
  put32(500, 0x11400);
  EXPECT_EQ(go(t), (Events{"unflag 20000", "change 2 2 4"}));
  EXPECT_EQ(u32_at(500), 0x1000u);
  set_step(2);
  put8(1755, 0);
  EXPECT_EQ(go(t), Events{});
  put8(1755, 1);
  EXPECT_EQ(go(t), (Events{"change 2 2 4"}));
}

TEST_F(Family5bSet2Test, WalkMovesTenAlongTheYawUntilWithin300) {
  const u32 w = gt::family5b_set2_walk::address;
  fake_fn(gt::angles16_to_radians::address, [this] {
    EXPECT_EQ(psp_load_u32(reg(R_A1)), 0u);  // only the yaw turns the walk
    EXPECT_EQ(psp_load_u32(reg(R_A1) + 4), u32_at(500));
    EXPECT_EQ(psp_load_u32(reg(R_A1) + 8), 0u);
    for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_A0) + 4 * i, 0.5f * static_cast<f32>(i + 1));
    log("radians");
  });
  // Each turn in place by its own angle of the three (x 0.5, y 1.0, z 1.5).
  fake_fn(gt::matrix_rotate_y::address, [this] {
    // Elements 0, 5, 10 and 15 are the diagonal, so the Y turn must come first, on an identity
    // matrix.
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_float(reg(R_A0) + 4 * i), i % 5 == 0 ? 1.0f : 0.0f) << i;
    EXPECT_EQ(reg(R_A1), reg(R_A0));
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    log("y");
  });
  fake_fn(gt::matrix_rotate_x::address, [this] {
    EXPECT_EQ(reg(R_A1), reg(R_A0));
    EXPECT_EQ(guest_regs.f[12], 0.5f);
    log("x");
  });
  fake_fn(gt::matrix_rotate_z::address, [this] {
    EXPECT_EQ(reg(R_A1), reg(R_A0));
    EXPECT_EQ(guest_regs.f[12], 1.5f);
    if (quarter_turn) {
      // The third row along +x: the step goes along x.
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A0) + 32 + 4 * k, k == 0 ? 1.0f : 0.0f);
    }
    log("z");
  });
  set_step(0);
  put8(640, 2);
  put8(1204, 0);
  EXPECT_EQ(go(w), Events{});
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u8_at(1204), 5u);
  // The goal is 311 ahead in z and 895 higher. One step of 10 leaves 301, the next 291, which is
  // within 300; the height plainly does not count in the distance.
  store_pos(100.0f, 5.0f, 0.0f);
  putf(1488, 100.0f);
  putf(1492, 900.0f);
  putf(1496, 311.0f);
  put8(1591, 0);
  put32(500, 0);
  EXPECT_EQ(go(w), (Events{"radians", "y", "x", "z"}));
  EXPECT_EQ(f_at(520), 10.0f);
  EXPECT_EQ(f_at(516), 5.0f);
  EXPECT_EQ(f_at(1900), 301.0f);
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(go(w), (Events{"radians", "y", "x", "z", "change 2 3 4"}));
  EXPECT_EQ(steps_at_change.back(), 2u) << "arrived: step 2";
  EXPECT_EQ(f_at(1900), 291.0f);
  // The step follows the matrix's third row.
  set_step(1);
  quarter_turn = true;
  store_pos(0.0f, 0.0f, 0.0f);
  putf(1496, 1000.0f);
  go(w);
  EXPECT_EQ(f_at(512), 10.0f);
  EXPECT_EQ(f_at(520), 0.0f);
  quarter_turn = false;
  // Re-aimed by at most 1024 while approaching.
  set_step(1);
  put8(1591, 1);
  // A gap of 0x300 is under the limit and is added whole; bit 16 of the yaw stays, unlike at the
  // end of the turn.
  heading = 0x0300;
  put32(500, 0x10000);
  go(w);
  EXPECT_EQ(u32_at(500), 0x10300u);
  set_step(1);
  heading = 0x4000;
  put32(500, 0);
  go(w);
  EXPECT_EQ(u32_at(500), 0x400u);
  set_step(1);
  // The short way is back by 0x4000, cut to 0x400. Added as 0xFC00 it gives 0xFC00, where a
  // sign-extended addend would give 0xFFFFFC00.
  heading = 0xC000;
  put32(500, 0);
  go(w);
  EXPECT_EQ(u32_at(500), 0xFC00u);  // an unsigned 16-bit addend
  set_step(2);
  put8(1755, 0);
  EXPECT_EQ(go(w), Events{});
  put8(1755, 1);
  EXPECT_EQ(go(w), (Events{"change 2 3 4"}));
}

TEST_F(Family5bSet2Test, FadeInShowsTheModelAndAsksForTheLanding) {
  const u32 f = gt::family5b_set2_fade_in::address;
  // The fields start at values other than the expected ones, so each check proves a store.
  put8(2019, 1);
  put8(560, 0);
  put8(640, 2);
  set_step(0);
  EXPECT_EQ(go(f), (Events{"change 3 6 4"}));
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u8_at(2019), 0u);
  EXPECT_EQ(u8_at(560), 255u);
  // Here the repeated request sits in step 1, not in step 2 as in the other routines.
  set_step(1);
  put8(1755, 0);
  EXPECT_EQ(go(f), Events{});
  put8(1755, 1);
  EXPECT_EQ(go(f), (Events{"change 3 6 4"}));
}

}  // namespace
