/*
 * Drives the family-5 move routines one frame at a time on guest memory and checks what each frame
 * calls and stores. A test poses the actor through raw offsets, picks the step, runs a routine
 * through go() and compares the ordered call log, then reads back the yaw, the goal, the countdown
 * and the step. Callees are replaced by fakes that log themselves, check their arguments or return
 * a value the test controls. Fields and fakes persist between frames, so many expectations rest on
 * what earlier lines in the same test left behind.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Events = std::vector<std::string>;

class Family5bMoveTest : public ResidentTest {
 protected:
  // Bearing that the fixture's yaw fake returns in V0. It is read at the time of the call, so a
  // test can change it between frames to see whether a routine aims again or keeps its first goal.
  u32 heading = 0;
  void SetUp() override {
    ResidentTest::SetUp();
    // Slot v lies at 0x09C0F6E8 + 4 * v, so the last word goes to 0x09C0F700. Slots 5 and 6 repeat
    // slots 1 and 2.
    const u32 entries[7] = {0x09b52f58, 0x09b52f78, 0x09b52f94, 0x09b52fac, 0x09b52fc4, 0x09b52f78, 0x09b52f94};
    for (u32 v = 0; v < 7; ++v) psp_store_u32(0x09C0F6E8 + 4 * v, entries[v]);
    track(gt::family5b_end_action::address, "end");
    track(gt::family5b_shorten_countdown_if_target_gone::address, "shorten");
    // The mask is logged in hex without a prefix, so 0x20000 reads "flag 20000". It shares one log
    // with the tracked calls, which lets a test check their order too.
    fake_fn(game::eboot::actor_flags_set::address, [this] { log("flag " + hex(reg(R_A1))); });
    fake_fn(game::eboot::actor_flags_clear::address, [this] { log("unflag " + hex(reg(R_A1))); });
    // Each call must measure from the actor's position at +512 to the point at +1488. Tests of
    // routines that aim elsewhere have to replace this fake first.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      EXPECT_EQ(reg(R_A2), ACTOR + 1488);
      reg(R_V0) = heading;
    });
  }
  // Runs exactly one frame and returns only that frame's events. Both argument registers are
  // reloaded each time, because a run may overwrite them.
  Events go(u32 variant, u32 address = gt::family5b_move_to_action_point::address) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = variant;
    run(address);
    return take();
  }
};

TEST_F(Family5bMoveTest, StartsByVariant) {
  // Only the low byte of the variant counts: 0x104 behaves as 4, with motion 13 and the bonus 50,
  // while 0x1FF becomes 0xFF and gets the same start as 7, which has no case of its own.
  struct Case {
    u32 variant;
    Events start;
    u32 countdown, bonus;
  } const cases[] = {
      {0, {"motion 12 0 0"}, 210, 0}, {1, {"motion 12 0 0"}, 300, 0}, {2, {"motion 4 0 0"}, 300, 0},
      {3, {"motion 13 0 0"}, 300, 0}, {4, {"motion 13 0 0"}, 300, 50}, {7, {"motion 12 0 0"}, 300, 0},
      {0x1FF, {"motion 12 0 0"}, 300, 0}, {0x104, {"motion 13 0 0"}, 300, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    set_step(0);
    // Cleared for each case, so a 50 left by variant 4 cannot pass for the next case's result.
    put8(1897, 0);
    EXPECT_EQ(go(c.variant), c.start);
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u32_at(1044), c.countdown);
    EXPECT_EQ(u8_at(1897), c.bonus);
  }
}

TEST_F(Family5bMoveTest, ApproachTurnsUntilNearOrOutOfTime) {
  // The radius itself is outside: with the actor at the origin and the point on the z axis, 199
  // ends variant 0 but exactly 200 goes on. Variant 9 falls back to the 200 of variant 0.
  struct Radius {
    u32 variant;
    f32 radius;
  } const radii[] = {{0, 200.0f}, {3, 200.0f}, {4, 300.0f}, {5, 600.0f}, {6, 700.0f}, {9, 200.0f}};
  for (const Radius& r : radii) {
    SCOPED_TRACE(r.variant);
    set_step(1);
    store_pos(0.0f, 0.0f, 0.0f);
    putf(1488, 0.0f);
    putf(1492, 0.0f);
    putf(1496, r.radius - 1.0f);
    put32(1044, 5);
    EXPECT_EQ(go(r.variant), (Events{"end"}));
    EXPECT_EQ(u32_at(1044), 5u);  // arrival before the countdown
    putf(1496, r.radius);
    EXPECT_EQ(go(r.variant), (Events{"shorten"}));
    EXPECT_EQ(u32_at(1044), 4u);
  }
  // At 1000 the point is beyond every radius above, so only the countdown going from 1 to 0 can
  // end the move. The later turn cases also rely on this distance.
  putf(1496, 1000.0f);
  put32(1044, 1);
  EXPECT_EQ(go(0), (Events{"end"}));
  EXPECT_EQ(u32_at(1044), 0u);
  // The capped turn: at most 2048, the negative way for half a turn, stored unreduced.
  struct Turn {
    // From yaw 0x10000, goal 0x4000 is further than one step and gives 0x10800; goal 0xFF00 is
    // only 0x100 back, so it is reached at once. From yaw 0, goal 0xC000 steps back by 2048 and
    // wraps to 0xFFFFF800.
    u32 yaw, goal, after;
  } const turns[] = {
      {0x10000, 0x0100, 0x10100}, {0x10000, 0x4000, 0x10800}, {0x10000, 0x8000, 0xF800},
      {0x10000, 0xFF00, 0xFF00}, {0, 0xC000, 0xFFFFF800}, {0x1234, 0x1234, 0x1234},
  };
  for (const Turn& t : turns) {
    SCOPED_TRACE(hex(t.yaw) + " " + hex(t.goal));
    set_step(1);
    put32(1044, 100);
    put32(500, t.yaw);
    // The junk in the high half shows that just the low 16 bits of the returned bearing become the
    // goal at +1124.
    heading = 0xABCD0000u | t.goal;
    EXPECT_EQ(go(0), (Events{"shorten"}));
    EXPECT_EQ(u32_at(1124), t.goal);
    EXPECT_EQ(u32_at(500), t.after);
  }
  set_step(2);
  EXPECT_TRUE(go(0).empty());
}

TEST_F(Family5bMoveTest, PacingFourPlays) {
  const u32 p = gt::family5b_pace_toward_action_point::address;
  set_step(0);
  // The low values tried here choose the motion: 1 gives motion 8 and 0 gives motion 7.
  put16(802, 1);
  heading = 0x100;
  put32(500, 0);
  EXPECT_EQ(go(0, p), (Events{"motion 8 0 0"}));
  EXPECT_EQ(step_byte(), 2u);
  // The word that other moves use as a frame countdown starts at 4 here, matching the four motions
  // played before the end.
  EXPECT_EQ(u32_at(1044), 4u);
  EXPECT_EQ(u32_at(1124), 0x100u);
  EXPECT_EQ(u32_at(500), 0u);  // no turn on the start frame
  playing(true);
  heading = 0x4000;
  EXPECT_EQ(go(1, p), (Events{"shorten"}));
  EXPECT_EQ(u32_at(500), 2048u);
  // Between plays one frame passes without calls and returns to step 1; the next starts a motion.
  // The seed is changed between those two frames, so the choice must be made on the start frame.
  // The plays run 8, 7, 8, 7.
  for (u32 play = 1; play < 4; ++play) {
    playing(false);
    EXPECT_TRUE(go(0, p).empty());
    EXPECT_EQ(step_byte(), 1u);
    put16(802, play % 2 == 0 ? 1 : 0);
    EXPECT_EQ(go(0, p), (Events{play % 2 == 0 ? "motion 8 0 0" : "motion 7 0 0"}));
  }
  playing(false);
  EXPECT_EQ(go(0, p), (Events{"end"}));
}

TEST_F(Family5bMoveTest, TurnSteerAndHomeTurn) {
  const u32 t = gt::family5b_turn_to_action_point::address;
  set_step(0);
  put32(500, 0);
  // The goal is 4196. Two silent frames bring the yaw to 4096, and the third covers the remaining
  // 100, clears the flag and ends.
  heading = 4096 + 100;
  EXPECT_EQ(go(0, t), (Events{"motion 12 0 0", "flag 20000"}));
  heading = 0;  // the bearing is not recomputed
  EXPECT_TRUE(go(0, t).empty());
  EXPECT_TRUE(go(0, t).empty());
  EXPECT_EQ(u32_at(500), 4096u);
  EXPECT_EQ(go(0, t), (Events{"unflag 20000", "end"}));  // the last 100 fits in one step
  EXPECT_EQ(u32_at(500), 4196u);
  set_step(1);
  put32(1124, 4196);
  EXPECT_EQ(go(0, t), (Events{"unflag 20000", "end"}));  // already facing it
  // Steering: the start bearing, within 100 before the countdown.
  const u32 s = gt::family5b_steer_to_action_point::address;
  // Variant 0x101 acts as 1, so again only the low byte is compared; variant 2 falls back to
  // motion 12.
  for (auto [variant, motion] : {std::pair{0u, 12u}, {1u, 13u}, {0x101u, 13u}, {2u, 12u}}) {
    set_step(0);
    heading = 0x777;
    EXPECT_EQ(go(variant, s), (Events{"motion " + str(motion) + " 0 0"}));
    EXPECT_EQ(u32_at(1044), 300u);
    EXPECT_EQ(u32_at(1124), 0x777u);
  }
  store_pos(0.0f, 0.0f, 0.0f);
  putf(1488, 0.0f);
  putf(1492, 0.0f);
  // At 150 the actor is still outside the radius of 100, so this frame turns and counts 300 down
  // to 299. At 99 the arrival ends the move and leaves 299 untouched.
  putf(1496, 150.0f);
  put32(500, 0);
  EXPECT_TRUE(go(0, s).empty());
  EXPECT_EQ(u32_at(500), 0x777u);
  EXPECT_EQ(u32_at(1044), 299u);
  putf(1496, 99.0f);
  EXPECT_EQ(go(0, s), (Events{"end"}));
  EXPECT_EQ(u32_at(1044), 299u);
  putf(1496, 150.0f);
  put32(1044, 1);
  EXPECT_EQ(go(0, s), (Events{"end"}));
  // The turn toward home: 120 + (seed & 127) frames, at most 256 a frame, the end only while decided.
  const u32 h = gt::family5b_turn_toward_home_point::address;
  set_step(0);
  // The seed 0x1FF masks to 127, so the countdown is 120 + 127 = 247.
  put16(802, 0x1FF);
  EXPECT_EQ(go(1, h), (Events{"motion 4 0 0"}));
  EXPECT_EQ(u32_at(1044), 247u);
  // Home is the point at +1952, so the fixture's fake would fail here. The goal 0x1000 is many
  // steps of 256 away, which keeps the turn capped on every frame below.
  fake_fn(gt::yaw_between_points::address, [this] {
    EXPECT_EQ(reg(R_A2), ACTOR + 1952);
    reg(R_V0) = 0x1000;
  });
  put32(500, 0);
  put8(1755, 1);
  // The first frame counts to 1 and turns to 256; the second reaches 0 and ends without turning.
  // With +1755 cleared, the count stays at 0 instead of wrapping, no end is asked for and the turn
  // resumes to 512.
  put32(1044, 2);
  EXPECT_TRUE(go(1, h).empty());
  EXPECT_EQ(u32_at(500), 256u);
  EXPECT_EQ(go(1, h), (Events{"end"}));
  EXPECT_EQ(u32_at(500), 256u);
  put8(1755, 0);
  EXPECT_TRUE(go(1, h).empty());
  EXPECT_EQ(u32_at(1044), 0u);
  EXPECT_EQ(u32_at(500), 512u);
  set_step(0);
  EXPECT_EQ(go(0, h), (Events{"motion 12 0 0"}));
}

TEST_F(Family5bMoveTest, GoToThePlayersOffsetPoint) {
  const u32 g = gt::family5b_go_to_player_offset_point::address;
  // Variants 1 and 3 give the bonus and 0 and 4 do not; 0x103 shows the high byte is ignored.
  for (auto [variant, bonus] : {std::pair{0u, 0u}, {1u, 50u}, {0x103u, 50u}, {4u, 0u}}) {
    set_step(0);
    put8(1897, 0);
    EXPECT_EQ(go(variant, g), (Events{"motion 13 0 0"}));
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u32_at(1044), 150u);
    EXPECT_EQ(u8_at(1897), bonus);
  }
  static constexpr u32 PLAYERS = 0x08E60000, P = 0x08E70000;
  psp_store_u32(0x09A4F0C4, PLAYERS);
  u32 player = 0;
  fake_fn(game::eboot::player_table_get::address, [this, &player] {
    EXPECT_EQ(reg(R_A0), PLAYERS);
    EXPECT_EQ(reg(R_A1), 2u);
    reg(R_V0) = player;
  });
  // The player index the routine must pass on to player_table_get, which the fake checks as 2.
  put8(1346, 2);
  f32 seen[3] = {};
  fake_fn(gt::yaw_between_points::address, [this, &seen] {
    // The point is copied during the call, since the test regains control only after the routine
    // has returned.
    for (u32 i = 0; i < 3; ++i) seen[i] = psp_load_float(reg(R_A2) + 4 * i);
    reg(R_V0) = 0x11234;  // the goal keeps the low half
  });
  struct Case {
    // The offset is turned by the player's yaw and added to the player's position. Variant 0 is
    // (0, -600): at yaw 0 it gives (1000, 1400), and at a quarter turn, 16384, it becomes (-600,
    // 0) and gives (400, 2000). Without a player the bare offset from the origin is used.
    u32 variant, yaw;
    bool present;
    f32 x, z;
  } const cases[] = {
      {0, 0, false, 0.0f, -600.0f},     {2, 0, false, 600.0f, 0.0f},     {5, 0, false, -600.0f, 0.0f},
      {0xFF, 0, false, 0.0f, -600.0f},  {0, 0, true, 1000.0f, 1400.0f},  {0, 16384, true, 400.0f, 2000.0f},
      {3, 16384, true, 1000.0f, 1400.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.variant) + " " + str(c.yaw));
    set_step(1);
    put32(1044, 100);
    // Far from every point in the table, so no case ends by arrival.
    store_pos(-5000.0f, 0.0f, -5000.0f);
    player = c.present ? P : 0;
    psp_store_u32(P + 500, c.yaw);
    psp_store_float(P + 512, 1000.0f);
    psp_store_float(P + 516, 30.0f);
    psp_store_float(P + 520, 2000.0f);
    EXPECT_EQ(go(c.variant, g), (Events{"shorten"}));
    EXPECT_NEAR(seen[0], c.x, 1e-2);
    EXPECT_NEAR(seen[1], c.present ? 30.0f : 0.0f, 1e-2);
    EXPECT_NEAR(seen[2], c.z, 1e-2);
    EXPECT_EQ(u32_at(1124), 0x1234u);
    EXPECT_EQ(u32_at(1044), 99u);
  }
  // Within 300 of the point, or out of time: the end.
  player = 0;
  // Variant 0 without a player aims at (0, 0, -600), so the actor is 250 away and inside the
  // radius of 300.
  store_pos(0.0f, 0.0f, -350.0f);
  EXPECT_EQ(go(0, g), (Events{"end"}));
  store_pos(0.0f, 0.0f, -300.0f - 300.0f);
  put32(1044, 1);
  EXPECT_EQ(go(0, g), (Events{"end"}));
  // Entered at the clearing loop with a count of 0, the vector keeps its bytes.
  set_step(2);
  EXPECT_TRUE(go(0, g).empty());
}

TEST_F(Family5bMoveTest, MotionSequences) {
  const u32 w = gt::family5b_walk_to_target_then_motions::address;
  fake_fn(gt::actor_approach_begin::address, [this] {
    EXPECT_EQ(reg(R_A1), 2u);
    log("approach " + fstr(guest_regs.f[12]) + " " + fstr(guest_regs.f[13]));
  });
  u32 arrived = 0;
  fake_fn(gt::actor_approach_step::address, [this, &arrived] {
    EXPECT_EQ(reg(R_A1), 64u);
    EXPECT_EQ(reg(R_A2), 0u);
    log("approach_step");
    reg(R_V0) = arrived;
  });
  set_step(0);
  EXPECT_EQ(go(0, w), (Events{"motion 13 0 0", "approach 500 -400"}));
  EXPECT_EQ(u32_at(1044), 300u);
  // A result with a zero low byte does not count as arrival, so the countdown still runs.
  arrived = 0x100;
  EXPECT_EQ(go(0, w), (Events{"approach_step"}));
  EXPECT_EQ(u32_at(1044), 299u);
  // Arrival starts motion 24 in the same frame and skips the countdown, which stays at 299.
  arrived = 1;
  EXPECT_EQ(go(0, w), (Events{"approach_step", "motion 24 0 0"}));
  EXPECT_EQ(u32_at(1044), 299u);
  playing(true);
  EXPECT_TRUE(go(0, w).empty());
  playing(false);
  EXPECT_EQ(go(0, w), (Events{"motion 64 0 0"}));
  EXPECT_EQ(go(0, w), (Events{"end"}));
  EXPECT_EQ(step_byte(), 4u);
  EXPECT_TRUE(go(0, w).empty());
  set_step(1);
  arrived = 0;
  // Running out of time leads to motion 24 just as arrival does, not straight to the end.
  put32(1044, 1);
  EXPECT_EQ(go(0, w), (Events{"approach_step", "motion 24 0 0"}));
  const u32 m = gt::family5b_play_motion_64::address;
  set_step(0);
  // A nonzero ground byte makes the clearing at the start visible. The byte at +1315 is set by the
  // start and cleared again on the end frame.
  put8(640, 2);
  EXPECT_EQ(go(0, m), (Events{"motion 64 0 0"}));
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u8_at(1315), 1u);
  playing(true);
  EXPECT_TRUE(go(0, m).empty());
  playing(false);
  EXPECT_EQ(go(0, m), (Events{"end"}));
  EXPECT_EQ(u8_at(1315), 0u);
}

}  // namespace
