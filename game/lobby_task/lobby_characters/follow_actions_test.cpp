/*
 * Runs the three follow routines one frame per call on a character, a lead and a player held in
 * guest memory, and compares the ordered log of calls and the fields left behind. The fixture
 * replaces the collision and the lead lookup, so a test chooses the wall contact, the push and the
 * lead directly. State carries over between calls in a test, so consecutive calls stand for
 * consecutive frames. Several cases sit exactly on a distance limit and others just past it,
 * because the routines depend on which side equality falls.
 */
#include "game/lobby_task/lobby_characters/route_test_fixture.h"

#include "game/lobby_task/lobby_characters/char_steps.h"

namespace lt = game::lobby_task;
namespace gs = game::game_sub;

namespace {

constexpr u32 CHARACTERS = 0x08B80000;
constexpr u32 LEAD = 0x08B90000;

}  // namespace

class FollowTest : public RouteActionTest {
 protected:
  void SetUp() override {
    RouteActionTest::SetUp();
    // Flag 29 keeps lobby_follow_player running but sends lobby_follow_char4 to action 141, so the
    // tests of the lead follower clear it first.
    flags = {29};
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, CHARACTERS);
    // The routine saves PREV_POSITION just before this call, so moving x by push here makes push
    // the very distance that the wall-blocked test measures afterwards.
    logged_line(gs::actor_collision_response::address, "collide", {}, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      EXPECT_EQ(reg(R_A1), 0u);
      psp_store_u32(CHAR + LOBBY_CHARACTER_WALL_CONTACT, wall);
      psp_store_float(CHAR + LOBBY_CHARACTER_POSITION, psp_load_float(CHAR + LOBBY_CHARACTER_POSITION) + push);
    });
    // The lookup leaves no line in the log, so the expected calls of the lead followers do not
    // list it.
    fake_fn(lt::lobby_char_find_id::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTERS);
      EXPECT_EQ(reg(R_A1), 4u);
      reg(R_V0) = lead;
    });
  }
  // Read unsigned, while the routine also tests this half as a signed value: a grace of -1 shows
  // here as 65535.
  u32 grace() const { return psp_load_u16(CHAR + LOBBY_CHARACTER_HALF_1266); }
  u32 blocked() const { return psp_load_u16(CHAR + LOBBY_CHARACTER_HALF_1264); }
  f32 anchor(u32 i) const { return psp_load_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 4 * i); }
  void set_anchor(f32 x, f32 y, f32 z) { put(CHAR + LOBBY_CHARACTER_WALK_TARGET, x, y, z); }
  void kind(u32 k) { psp_store_u16(CHAR + LOBBY_CHARACTER_AREA, k); }
  f32 pos(u32 i) const { return psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4 * i); }
  void lead_motion(u32 code) { psp_store_u16(LEAD + LOBBY_CHARACTER_MOTION_CODE, code); }

  // A lead of 0 makes the lookup find nobody; a wall other than 0 is reported as contact by the
  // collision.
  u32 wall = 0, lead = LEAD;
  f32 push = 0.0f;
};

TEST_F(FollowTest, WithoutFlag29TheFollowerStandsIdleAtOnce) {
  flags.clear();
  // Step 1 would normally steer and collide. The flag test comes before the steps and leaves past
  // the shared tail, so not even the collision is logged.
  set_step(1);
  EXPECT_EQ(entry(lt::lobby_follow_player::address), (Lines{"action 0 131"}));
}

TEST_F(FollowTest, TheFirstStepPicksAnAnchorAroundThePlayer) {
  player_at(100, 5, 200);
  // The anchor is copied as four whole words before x and z are offset, so this fourth word must
  // arrive unchanged.
  psp_store_u32(PLAYER + PLAYER_CHARACTER_POSITION_QUAD + 12, 0x3F800000);
  psp_store_u32(CHAR + LOBBY_CHARACTER_ACTION_FLAGS, 0x10);
  psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1264, 9);
  // The first draw has a bit above the low 16 to show that it is cut off: 0x10007 counts as 7, not
  // as 65543.
  randoms = {0x10007, 0x0C8};  // 7 odd: +7; 200 mod 100 = 0: z stays
  EXPECT_EQ(entry(lt::lobby_follow_player::address), (Lines{"motion 1003 4 0 0", "random", "random", "collide"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ACTION_FLAGS), 0x11u);
  EXPECT_EQ(anchor(0), 107.0f);
  EXPECT_EQ(anchor(1), 5.0f);
  EXPECT_EQ(anchor(2), 200.0f);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_WALK_TARGET + 12), 0x3F800000u);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_MOVE_TARGET), 107.0f);
  // The sign follows the parity of the draw, so x becomes 100 - 42 = 58.
  randoms = {42, 0};  // 42 even: -42
  set_step(0);
  entry(lt::lobby_follow_player::address);
  EXPECT_EQ(anchor(0), 58.0f);
  EXPECT_EQ(blocked(), 0u);
}

TEST_F(FollowTest, TheApproachStandsStopsOrWalksByTheDistances) {
  // The tests run in a fixed order: the player's action 9 or 10 first, then the character's
  // distance to the anchor, then the player's distance to the anchor. That is why the first two
  // rows ignore a player more than 400 from the anchor. In the third row 230 - 100 = 130 is still
  // near enough to stand; 230.01 sends the step back to 0, and the next frame picks a new anchor.
  struct Case {
    f32 anchor_z, player_z;
    u32 player_action, timer;
    Lines calls;
    u32 step, timer_after;
  };
  // The character at the origin; the anchor on +z at anchor_z; the player on +z at player_z.
  const Case cases[] = {
      {64.9f, 500, 9, 0, {"motion 1001 4 0 0", "collide"}, 2, 0},   // stops beside a player in 9
      {65.0f, 500, 10, 0, {"motion 1003 2 0 0", "collide"}, 1, 0},  // 65.0 is not close enough
      {100, 230, 0, 0, {"motion 1001 4 0 0", "random", "collide"}, 1, 45},  // stands, the timer drawn
      {100, 230.01f, 0, 0, {"collide"}, 0, 0},                     // player too far from the anchor
      {100, 200, 0, 7, {"motion 1001 4 0 0", "collide"}, 1, 6},    // counts the stand down
      {130, 200, 0, 7, {"motion 1003 2 0 0", "collide"}, 1, 7},    // not at the anchor yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anchor_z * 100 + c.player_z);
    set_step(1);
    place(0, 0, 0);
    set_anchor(0, 0, c.anchor_z);
    player_at(0, 0, c.player_z);
    player_action(c.player_action);
    psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1268, c.timer);
    randoms = {0xFFFF};  // 65535 mod 5 = 0: (0 + 3) x 15 = 45
    EXPECT_EQ(entry(lt::lobby_follow_player::address), c.calls);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(half1268(), c.timer_after);
    // The walking speed is set before the distance tests, so it is the same whichever branch a row
    // takes.
    EXPECT_EQ(speed(), 2.5f);
  }
}

TEST_F(FollowTest, TheStandTimerRunsOutIntoAction134) {
  set_step(1);
  set_anchor(0, 0, 10);
  player_at(0, 0, 20);
  kind(66);
  // The count goes from 1 to 0 and the action changes in that same frame. The tail still runs
  // after it, hence the collision behind the action in the log.
  psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1268, 1);
  EXPECT_EQ(entry(lt::lobby_follow_player::address), (Lines{"motion 1001 4 0 0", "action 0 134", "collide"}));
  EXPECT_EQ(speed(), 1.0f);
  // Exactly 15.0 from the anchor the grace goes on, and with it no stand and no collision.
  psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1266, 3);
  psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1268, 5);
  set_anchor(0, 0, 15);
  set_step(1);
  EXPECT_EQ(entry(lt::lobby_follow_player::address), Lines{});
  EXPECT_EQ(half1268(), 5u);
  EXPECT_EQ(grace(), 2u);
}

TEST_F(FollowTest, TheCollisionReturnsOnTheFrameTheGraceRunsOut) {
  // No branch handles step 5, so only the shared tail runs. It counts the grace down before
  // testing it for zero: 2 becomes 1 without a collision, then 1 becomes 0 and the collision runs
  // on that very frame.
  set_step(5);
  psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1266, 2);
  EXPECT_EQ(entry(lt::lobby_follow_player::address), Lines{});
  EXPECT_EQ(entry(lt::lobby_follow_player::address), (Lines{"collide"}));
  EXPECT_EQ(grace(), 0u);
  psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1266, 0xFFFF);  // a negative grace is not counted
  // The collision needs a grace of exactly 0, so a negative one, which is never counted down,
  // keeps it off.
  EXPECT_EQ(entry(lt::lobby_follow_player::address), Lines{});
  EXPECT_EQ(grace(), 0xFFFFu);
}

TEST_F(FollowTest, TheGraceSkipsTheStandUntilTheAnchorIsReached) {
  set_step(1);
  psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1266, 10);
  set_anchor(0, 0, 20);
  player_at(0, 0, 20);
  // At 20 from the anchor the grace sends the frame straight to the tail, although both character
  // and player are near enough for the stand.
  EXPECT_EQ(entry(lt::lobby_follow_player::address), Lines{});
  EXPECT_EQ(grace(), 9u);
  set_anchor(0, 0, 14.9f);  // within 15.0: the grace ends, the stand test runs, the collision too
  EXPECT_EQ(entry(lt::lobby_follow_player::address), (Lines{"motion 1001 4 0 0", "random", "collide"}));
  EXPECT_EQ(grace(), 0u);
}

TEST_F(FollowTest, FarCharacters139And66ArePutBackAtTheirSpot) {
  struct Case {
    u32 kind;
    f32 ax, az, px, pz;
  };
  const Case cases[] = {{139, 10270, 11420, 10010, 11336}, {66, 2300, 1200, 2778, 1214}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    kind(c.kind);
    set_step(1);
    place(0, 0, 0);
    set_anchor(0, 0, 5000.01f);
    // The height of 33 goes to both the anchor and the character, since the relocation takes y
    // from the player and only x and z from its fixed spot.
    player_at(1, 33, 1);
    EXPECT_EQ(entry(lt::lobby_follow_player::address), Lines{});  // the grace: no collision
    EXPECT_EQ(anchor(0), c.ax);
    EXPECT_EQ(anchor(1), 33.0f);
    EXPECT_EQ(anchor(2), c.az);
    EXPECT_EQ(pos(0), c.px);
    EXPECT_EQ(pos(1), 33.0f);
    EXPECT_EQ(pos(2), c.pz);
    // The relocation sets 200 and the tail of the same frame already counts one off.
    EXPECT_EQ(grace(), 199u);
    // The yaw is zeroed before the turn is computed, so the turn amount equals the full facing.
    // For 139 the direction is 10270 - 10010 = 260 on x and 11420 - 11336 = 84 on z.
    const u32 facing = game::lobby_task::char_steps::facing_of(c.ax - c.px, c.az - c.pz);
    EXPECT_EQ(yaw(), facing);
    EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_TURN_AMOUNT), facing);
  }
  // Another kind keeps steering; exactly 5000.0 is no relocation.
  kind(3);
  place(0, 0, 0);
  set_anchor(0, 0, 6000);
  // The relocations above left a grace of 199, which would hold back the collision expected here.
  psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1266, 0);
  EXPECT_EQ(entry(lt::lobby_follow_player::address), (Lines{"collide"}));
  EXPECT_EQ(pos(2), 0.0f);
  kind(139);
  set_anchor(0, 0, 5000);
  psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1266, 0);
  EXPECT_EQ(entry(lt::lobby_follow_player::address), (Lines{"motion 1003 2 0 0", "collide"}));
  EXPECT_EQ(pos(2), 0.0f);
  // Exactly 5000.0 with the grace running also goes on to the distance tests.
  psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1266, 5);
  EXPECT_EQ(entry(lt::lobby_follow_player::address), (Lines{"motion 1003 2 0 0"}));
  // The last frame of the grace still skips them, and the collision comes back.
  set_anchor(0, 0, 20);
  // The distance tests see the grace still at 1 and are skipped; the tail then takes it to 0 and
  // lets the collision run.
  psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1266, 1);
  EXPECT_EQ(entry(lt::lobby_follow_player::address), (Lines{"collide"}));
}

TEST_F(FollowTest, TheStopEndsInAction134AfterMotion1007) {
  set_step(2);
  layer0_running(true);
  EXPECT_EQ(entry(lt::lobby_follow_player::address), (Lines{"collide"}));
  layer0_running(false);
  // The stand and the wall exits reset the speed to 1.0 but this exit does not, so a different
  // value is stored to make that visible.
  psp_store_float(CHAR + LOBBY_CHARACTER_ANIM_SPEED, 2.5f);
  EXPECT_EQ(entry(lt::lobby_follow_player::address), (Lines{"motion 1007 10 0 0", "collide"}));
  EXPECT_EQ(step(), 3u);
  // Layer 0 still counts as ended because the logged motion call does not start it again, so step
  // 3 finishes on its first frame.
  EXPECT_EQ(entry(lt::lobby_follow_player::address), (Lines{"action 0 134", "collide"}));
  EXPECT_EQ(speed(), 2.5f);  // left unchanged
}

TEST_F(FollowTest, A121FramePushByAWallEndsTheAction) {
  set_step(5);
  wall = 1;
  push = 1.5f;
  // Each frame has contact and a move of 1.5, above the 1.0 limit, so 120 frames bring the count
  // to 120, one short of the exit at 121.
  for (u32 i = 1; i < 121; ++i) EXPECT_EQ(entry(lt::lobby_follow_player::address), (Lines{"collide"}));
  EXPECT_EQ(blocked(), 120u);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_PREV_POSITION), pos(0) - 1.5f);
  // The count is updated after the collision, so the action follows it in the log, the reverse of
  // the stand running out.
  EXPECT_EQ(entry(lt::lobby_follow_player::address), (Lines{"collide", "action 0 134"}));
  EXPECT_EQ(blocked(), 0u);
  EXPECT_EQ(speed(), 1.0f);
  // A push of 1.0 or no contact resets the count.
  for (const auto& [w, p] : {std::pair{1u, 1.0f}, std::pair{0u, 5.0f}}) {
    psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1264, 50);
    wall = w;
    push = p;
    entry(lt::lobby_follow_player::address);
    EXPECT_EQ(blocked(), 0u);
  }
}

TEST_F(FollowTest, TheLeadFollowersLeaveWithoutALeadForTheLeadsMotionOrFlag29) {
  for (const u32 routine : {u32{lt::lobby_follow_char4::address}, u32{lt::lobby_gesture_beside_char4::address}}) {
    lead = 0;
    EXPECT_EQ(entry(routine), (Lines{"action 0 131"}));
  }
  lead = LEAD;
  // Flag 29 is still set here, so action 143 shows that the lead's motion is tested before the
  // flag.
  lead_motion(1030);
  psp_store_float(CHAR + LOBBY_CHARACTER_ANIM_SPEED, 4.0f);
  EXPECT_EQ(entry(lt::lobby_follow_char4::address), (Lines{"action 0 143"}));
  EXPECT_EQ(speed(), 1.0f);
  lead_motion(1003);
  EXPECT_EQ(entry(lt::lobby_follow_char4::address), (Lines{"action 0 141"}));
  flags.clear();
  // The gesture routine returns to action 142 only from step 1; in step 2 it first finishes the
  // gesture or rest under way.
  set_step(1);
  EXPECT_EQ(entry(lt::lobby_gesture_beside_char4::address), (Lines{"action 0 142"}));
}

TEST_F(FollowTest, TheLeadFollowerAnchorsNearTheLeadAndRampsItsSpeed) {
  flags.clear();
  put(LEAD + LOBBY_CHARACTER_POSITION, 300, 0, 0);
  // Only bit 0 is cleared: 0x13 becomes 0x12. The player follower sets the same bit instead.
  psp_store_u32(CHAR + LOBBY_CHARACTER_ACTION_FLAGS, 0x13);
  randoms = {1, 4};  // +1 on x, -4 on z
  EXPECT_EQ(entry(lt::lobby_follow_char4::address), (Lines{"motion 1003 4 0 0", "random", "random"}));
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ACTION_FLAGS), 0x12u);
  EXPECT_EQ(speed(), 2.5f);
  EXPECT_EQ(anchor(0), 301.0f);
  EXPECT_EQ(anchor(2), -4.0f);
  // 301 away: faster, by 0.05 a frame up to 5.0.
  EXPECT_EQ(entry(lt::lobby_follow_char4::address), Lines{});
  EXPECT_FLOAT_EQ(speed(), 2.55f);
  // 4.99 + 0.05 would be 5.04, so the upper limit applies.
  psp_store_float(CHAR + LOBBY_CHARACTER_ANIM_SPEED, 4.99f);
  entry(lt::lobby_follow_char4::address);
  EXPECT_EQ(speed(), 5.0f);
  set_anchor(0, 0, 300);  // 300.0: slower, not below 2.5
  // 2.52 - 0.05 would be 2.47, so the lower limit applies. A distance of exactly 300.0 counts as
  // near.
  psp_store_float(CHAR + LOBBY_CHARACTER_ANIM_SPEED, 2.52f);
  entry(lt::lobby_follow_char4::address);
  EXPECT_EQ(speed(), 2.5f);
  // Near the anchor with the lead gone more than 130.0 from it: a new anchor next frame.
  set_anchor(0, 0, 129);
  // The lead is 259 - 129 = 130 from the anchor, which does not exceed the limit, so the anchor
  // stays. At 259.5 the gap is 130.5 and the step drops to 0.
  put(LEAD + LOBBY_CHARACTER_POSITION, 0, 0, 259);
  entry(lt::lobby_follow_char4::address);
  EXPECT_EQ(step(), 1u);
  put(LEAD + LOBBY_CHARACTER_POSITION, 0, 0, 259.5f);
  entry(lt::lobby_follow_char4::address);
  EXPECT_EQ(step(), 0u);
  set_step(2);
  EXPECT_EQ(entry(lt::lobby_follow_char4::address), Lines{});
}

TEST_F(FollowTest, AFarLeadFollowerIsPutBesideTheLead) {
  flags.clear();
  set_step(1);
  put(LEAD + LOBBY_CHARACTER_POSITION, 100, 20, 30);
  set_anchor(0, 0, 5001);
  psp_store_float(CHAR + LOBBY_CHARACTER_ANIM_SPEED, 3.0f);
  entry(lt::lobby_follow_char4::address);
  // Only x is shifted, 100 + 200 = 300; y and z are the lead's own.
  EXPECT_EQ(pos(0), 300.0f);
  EXPECT_EQ(pos(1), 20.0f);
  EXPECT_EQ(pos(2), 30.0f);
  EXPECT_EQ(yaw(), 1u);  // facing +z from the origin: 1 by the truncation
  // The speed is adjusted before the character is moved, so this frame still gains its 0.05.
  EXPECT_FLOAT_EQ(speed(), 3.05f);
  // The jump leaves the anchor alone; a new one is picked only after the step has gone back to 0.
  EXPECT_EQ(anchor(2), 5001.0f);
}

TEST_F(FollowTest, TheGesturesRunTheirCycleBesideTheLead) {
  lead_motion(1030);
  set_step(0);
  psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1268, 9);
  set_sub(5);
  set_sub2(5);
  EXPECT_EQ(entry(lt::lobby_gesture_beside_char4::address), Lines{});
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(sub(), 0u);
  EXPECT_EQ(sub2(), 0u);
  // These 29 frames only count. The next one reaches 30 and starts motion 1007.
  for (u32 i = 1; i < 30; ++i) EXPECT_EQ(entry(lt::lobby_gesture_beside_char4::address), Lines{});
  psp_store_float(CHAR + LOBBY_CHARACTER_ANIM_SPEED, 2.0f);
  EXPECT_EQ(entry(lt::lobby_gesture_beside_char4::address), (Lines{"motion 1007 10 0 0"}));
  EXPECT_EQ(speed(), 1.0f);
  EXPECT_EQ(sub(), 1u);
  // Turning a tenth to the player each frame, without the turn fields.
  player_at(100, 0, 0);
  layer0_running(true);
  entry(lt::lobby_gesture_beside_char4::address);
  // The player on +x is a quarter turn away, 16384 of 65536, and 16384 / 10 gives 1638 in whole
  // numbers.
  EXPECT_EQ(yaw(), 1638u);
  EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_TURN_AMOUNT), 0u);
  layer0_running(false);
  entry(lt::lobby_gesture_beside_char4::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(sub(), 1u);
  entry(lt::lobby_gesture_beside_char4::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(sub(), 2u);
  // The draws, masked with 0x63.
  struct Draw {
    // The mask keeps bits 0, 1, 5 and 6, so a draw gives 0 to 3 or one of twelve values from 32
    // up. Those from 32 up select nothing and leave the state as it was, so the next frame draws
    // again. For example, 0x103 masks to 3 and plays 1020, while 0x82 masks to 2 and plays 1006.
    u32 r, sub2_before;
    Lines calls;
    u32 step, sub, sub2;
  };
  const Draw draws[] = {
      {0x103, 5, {"random", "motion 1020 10 0 0"}, 2, 1, 0}, {0x82, 5, {"random", "motion 1006 10 0 0"}, 2, 1, 0},
      {0x101, 5, {"random", "motion 1009 10 0 0"}, 2, 1, 0},
      {0x20, 5, {"random"}, 1, 2, 5},                        // 32: draw again
      {0x04, 2, {"random"}, 1, 2, 2},                        // 0 after a rest: draw again
  };
  for (const Draw& d : draws) {
    SCOPED_TRACE(d.r);
    set_step(1);
    set_sub(2);
    set_sub2(d.sub2_before);
    randoms = {d.r};
    EXPECT_EQ(entry(lt::lobby_gesture_beside_char4::address), d.calls);
    EXPECT_EQ(step(), d.step);
    EXPECT_EQ(sub(), d.sub);
    EXPECT_EQ(sub2(), d.sub2);
  }
}

TEST_F(FollowTest, TheRestLastsItsDrawnTimeAndIsCutShortWhenTheLeadStops) {
  lead_motion(1030);
  set_step(1);
  set_sub(2);
  set_sub2(1);
  randoms = {0x80};  // 0x80 & 0x63 = 0: the rest
  // Motion 1074 is requested here and once more on the next frame, when the length of the rest is
  // drawn.
  EXPECT_EQ(entry(lt::lobby_gesture_beside_char4::address), (Lines{"random", "motion 1074 14 0 0"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(sub(), 0u);
  EXPECT_EQ(sub2(), 0u);
  randoms = {0x1FF};
  EXPECT_EQ(entry(lt::lobby_gesture_beside_char4::address), (Lines{"random", "motion 1074 14 0 0"}));
  EXPECT_EQ(half1268(), 355u);  // 255 + 100
  EXPECT_EQ(sub2(), 1u);
  // The rest ends on the frame its count reaches 0: 2 becomes 1 and goes on, 1 becomes 0 and moves
  // the second sub-step to 2. The rising motion 1073 follows one frame later.
  psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1268, 2);
  entry(lt::lobby_gesture_beside_char4::address);
  EXPECT_EQ(sub2(), 1u);
  entry(lt::lobby_gesture_beside_char4::address);
  EXPECT_EQ(sub2(), 2u);
  EXPECT_EQ(entry(lt::lobby_gesture_beside_char4::address), (Lines{"motion 1073 4 0 0"}));
  // The second sub-step stays at 2 after the rest, which keeps a draw of 0 from starting another
  // rest until a gesture has cleared it.
  EXPECT_EQ(sub(), 1u);
  // A counting rest is cut short once the lead stops playing 1030.
  set_sub(0);
  set_sub2(1);
  psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1268, 50);
  // The check on the lead comes before the steps and moves the second sub-step from 1 to 2, so
  // 1073 plays in this same frame and the remaining 50 frames are dropped.
  lead_motion(1001);
  EXPECT_EQ(entry(lt::lobby_gesture_beside_char4::address), (Lines{"motion 1073 4 0 0"}));
  EXPECT_EQ(sub(), 1u);
  set_step(3);
  EXPECT_EQ(entry(lt::lobby_gesture_beside_char4::address), Lines{});
}
