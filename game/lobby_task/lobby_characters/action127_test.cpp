/*
 * Checks lobby_char_action127 step by step: the jump and its bounces, the walks with their poses,
 * the turn to the player, the conversation and the phase-2 shortcut. SetUp writes the step table
 * and pointers into guest memory and puts logging fakes in place of the called functions. Tests
 * choose a step, position and heading, run one or more frames, then compare the logged calls with
 * the fields changed. Most steps are entered directly through set_step, so a test must itself
 * supply what an earlier step would have stored, such as the walk target or the ground height.
 */
#include "game/lobby_task/lobby_characters/char_test_fixture.h"

#include <bit>

#include "game_records/eboot/game_state.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/lobby_task/globals.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;

namespace {

// SCENE is read and written through GAME_SUB_PROGRESS_PTR. PLAYERS is only a handle compared by
// the fake, while PLAYER is a record whose position the face-player test fills in, using the
// character's own offsets.
constexpr u32 SCENE = 0x08B80000;
constexpr u32 PLAYERS = 0x08B90000;
constexpr u32 PLAYER = 0x08BA0000;

// Routine addresses in step order, so index 24 is the motion 1092 step that step 19 jumps to. They
// have to be among the entries registered with lobby_char_action127, since the routine jumps to
// the address it loads from the table.
const u32 STEP_ENTRIES[28] = {
    0x09ac36f0, 0x09ac375c, 0x09ac3780, 0x09ac37b4, 0x09ac382c, 0x09ac388c, 0x09ac38d8,
    0x09ac38f0, 0x09ac3910, 0x09ac3958, 0x09ac3c08, 0x09ac3c30, 0x09ac3c4c, 0x09ac3c94,
    0x09ac3f48, 0x09ac3f70, 0x09ac3f9c, 0x09ac3fe4, 0x09ac4294, 0x09ac42bc, 0x09ac42d8,
    0x09ac4320, 0x09ac45d0, 0x09ac4844, 0x09ac487c, 0x09ac48a4, 0x09ac48f4, 0x09ac491c};

}  // namespace

class Action127Test : public CharTest {
 protected:
  void SetUp() override {
    CharTest::SetUp();
    // Slots 28 to 31 all hold the finish routine. Slot 31 matters most: the phase-2 shortcut
    // selects it and jumps through it in the same call.
    for (u32 i = 0; i < 32; ++i) psp_store_u32(ACTION127_STEPS + 4 * i, i < 28 ? STEP_ENTRIES[i] : 0x09ac491c);
    psp_store_u32(GAME_SUB_PROGRESS_PTR, SCENE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    // The routine loads this index through GAME_STATE_PTR, so that pointer has to lead to
    // GAME_STATE. The value must match the 3u in the player_table_get fake.
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 3);
    logged_line(lt::lobby_set_layer_motion_always::address, "always", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    // The first number logged is 2 when the jump leaves the ground and 0 when it lands. The two
    // bounces make no such call, so their frames log nothing.
    logged_line(ge::actor_byte640_flags_update::address, "ground", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    logged_line(ge::animation_frame_window_test::address, "window", [this](const guest_call& c) {
      return c.name + " " + std::to_string(static_cast<int>(c.f[0]));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = window;
    });
    logged_line(ge::player_table_get::address, "player", {}, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 3u);
      reg(R_V0) = PLAYER;
    });
    logged_line(lt::talk_start::address, "talk_start", [](const guest_call& c) {
      return c.name + " " + n(c.arg(0) == TALK) + " " + n(c.arg(1) == CHAR);
    });
    logged_line(lt::talk_set_page::address, "page", [](const guest_call& c) {
      return c.name + " " + n(c.arg(0) == TALK) + " " + n(c.arg(1)) + " " + n(c.arg(2));
    });
    logged_line(lt::talk_update::address, "talk_update", [](const guest_call& c) {
      return c.name + " " + n(c.arg(0) == TALK) + " " + n(c.arg(1));
    }, [this] {
      reg(R_V0) = talking;
    });
  }
  Lines run() { return frame(lt::lobby_char_action127::address); }
  f32 y() const { return psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4); }
  // Sets x, y and z only. The fourth position word keeps its value, which the shortcut test relies
  // on when it writes that word separately.
  void put(f32 x, f32 y, f32 z) {
    psp_store_float(CHAR + LOBBY_CHARACTER_POSITION, x);
    psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 4, y);
    psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 8, z);
  }
  void target(f32 x, f32 y, f32 z) {
    psp_store_float(CHAR + LOBBY_CHARACTER_WALK_TARGET, x);
    psp_store_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 4, y);
    psp_store_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 8, z);
  }
  void phase(u32 p) { psp_store_u32(SCENE + GAME_SUB_PROGRESS_EVENT_PHASE, p); }
  u32 running() const { return psp_load_u8(SCENE + GAME_SUB_PROGRESS_EVENT_RUNNING); }
  u32 window = 0;
  u32 talking = 1;
};

// The ground height is copied from the y just stored, so the position has to be placed first. The
// later jump lands at this height. Phase 1 is already set, yet the step stops at 1, because the
// start routine leaves the call without falling into the wait.
TEST_F(Action127Test, StartMarksTheSceneAndPlacesTheCharacterAtTheStartPoint) {
  psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 2);
  phase(1);  // the wait for it is the next frame's
  EXPECT_EQ(run(), (Lines{"motion 1001 4 0 0"}));
  EXPECT_EQ(running(), 1u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 0u);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION), 11941.0f);
  EXPECT_EQ(y(), 1.0f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 8), 11079.0f);
  EXPECT_EQ(yaw(), 0x9555u);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT), 1.0f);
  EXPECT_EQ(step(), 1u);
}

// Step 1 accepts only phase 1. The shortcut needs a step of at least 2, so phase 2 leaves steps 0
// and 1 to their normal routines, and the start still plays its motion.
TEST_F(Action127Test, WaitsForPhaseOneAndIgnoresPhaseTwoBeforeStepTwo) {
  for (const u32 p : {0u, 2u, 3u}) {
    set_step(1);
    phase(p);
    EXPECT_EQ(run(), (Lines{}));
    EXPECT_EQ(step(), 1u);
  }
  phase(2);
  set_step(0);
  EXPECT_EQ(run(), (Lines{"motion 1001 4 0 0"}));  // the start runs, no final state
  EXPECT_EQ(step(), 1u);
  phase(1);
  EXPECT_EQ(run(), (Lines{}));
  EXPECT_EQ(step(), 2u);
}

// Each frame adds the speed to the height before it changes the speed, so the first frame rises by
// the full 10. After 14 frames the height is 4.5; after 15 it is -6.5, which landing replaces with
// the ground height of 1.0.
TEST_F(Action127Test, TheJumpLandsExactlyOnTheGroundAndBouncesTwice) {
  put(0.0f, 1.0f, 0.0f);
  psp_store_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT, 1.0f);
  set_step(2);
  EXPECT_EQ(run(), (Lines{"ground 2 0 0"}));
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_VERTICAL_SPEED), 10.0f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_VERTICAL_ACCEL), -1.5f);
  EXPECT_EQ(step(), 3u);
  // Up by 10, 8.5, 7, ...: after k frames 1 + 10k - 0.75k(k - 1), at or below 1.0 first for k = 15.
  u32 frames = 0;
  Lines last;
  while (step() == 3 && frames < 100) {
    last = run();
    ++frames;
    if (step() == 3) { EXPECT_GT(y(), 1.0f); }
  }
  EXPECT_EQ(frames, 15u);
  EXPECT_EQ(last, (Lines{"ground 0 0 0"}));
  EXPECT_EQ(y(), 1.0f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_VERTICAL_SPEED), 3.0f);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_VERTICAL_ACCEL), 0xBF4CCCCDu);
  EXPECT_EQ(run(), (Lines{}));  // up by 3.0
  EXPECT_EQ(y(), 4.0f);
  // With speed 3.0 and -0.8 a frame, the height is about 2.6 after 8 frames and falls below the
  // ground on the 9th. The shared frame counter caps the loop, so a bounce that fails to land ends
  // in a failed check and not an endless run.
  while (step() == 4 && frames < 200) {
    run();
    ++frames;
  }
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(y(), 1.0f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_VERTICAL_SPEED), 2.0f);
  while (step() == 5 && frames < 300) {
    EXPECT_EQ(run(), (Lines{}));
    ++frames;
  }
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(y(), 1.0f);
}

// The landing test is a <= comparison, which is false when either side is NaN. The character then
// stays on the bounce step instead of snapping to the ground.
TEST_F(Action127Test, ANaNHeightNeverLands) {
  put(0.0f, std::bit_cast<f32>(0x7FC00000u), 0.0f);
  set_step(5);
  for (int i = 0; i < 3; ++i) run();
  EXPECT_EQ(step(), 5u);
}

// Step 6 only sets the countdown; the counting starts with step 7 on the next frame. The pause
// therefore ends on the 16th frame after entering step 6.
TEST_F(Action127Test, ThePauseCountsFifteenFrames) {
  set_step(6);
  EXPECT_EQ(run(), (Lines{}));
  EXPECT_EQ(countdown(), 15);
  EXPECT_EQ(step(), 7u);
  for (int i = 0; i < 14; ++i) run();
  EXPECT_EQ(step(), 7u);
  run();
  EXPECT_EQ(step(), 8u);
}

// A walk step falls through into its approach, so one call sets the target, starts the motion and
// makes the first turn. The error is 0x4000 - 0x3000 = 4096, a tenth is 409, and the second walk
// doubles that to 818.
TEST_F(Action127Test, EachWalkSetsItsTargetAndTurnsInTheSameFrame) {
  const struct {
    u32 step;
    f32 x, z;
    u32 blend, speed;
  } walks[] = {{8, 12161.0f, 11169.0f, 4, 1}, {12, 12021.0f, 11219.0f, 6, 2}, {16, 12121.0f, 11019.0f, 6, 1},
               {20, 11941.0f, 11079.0f, 6, 1}};
  for (const auto& w : walks) {
    SCOPED_TRACE(w.step);
    // 161 units is outside the arrival distance of 50. Closer than that, the approach would also
    // advance in this call and the step would rise by two.
    put(w.x - 161.0f, 1.0f, w.z);  // the target straight along +x: yaw 0x4000
    psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0x3000);
    set_step(w.step);
    EXPECT_EQ(run(), (Lines{"motion 1012 " + std::to_string(w.blend) + " 0 0"}));
    EXPECT_EQ(step(), w.step + 1);
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_WALK_TARGET), w.x);
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 4), 1.0f);
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 8), w.z);
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 12), 0.0f);
    EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_TURN_AMOUNT), 0x1000u);
    EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), 409 * static_cast<s32>(w.speed));  // 4096 / 10
    EXPECT_EQ(yaw(), 0x3000u + 409 * w.speed);
  }
}

TEST_F(Action127Test, ApproachesTurnTheShortWayAndArriveWithinFiftyCountingTheHeight) {
  // The tenth is cut to a whole number before the speed multiplies it: -32768 gives -3276, then
  // -6552 at double speed. An error below 10 gives a turn of 0, so the heading can stay slightly
  // off. Only the low 16 bits of the heading count for the error, but the stored heading keeps its
  // higher bits, as 0x1C000 shows.
  const struct {
    u32 step, yaw;
    f32 dx, dy, dz;
    s32 turn;
    u32 yaw_after;
    bool arrives;
  } cases[] = {
      {9, 0x1C000, 100.0f, 0.0f, 0.0f, -3276, 0x1C000u - 3276, false},  // an error of 0x8000: -32768
      {13, 0xC000, 100.0f, 0.0f, 0.0f, -6552, 0xC000u - 6552, false},   // twice as fast
      {17, 0x4005, 30.0f, 30.0f, 0.0f, 0, 0x4005, true},                // 42.4 away; under 10 units no turn
      {21, 0x4000, 30.0f, 45.0f, 0.0f, 0, 0x4000, false},               // 54.1 away through the height
      {21, 0x4000, 30.0f, 40.0f, 0.0f, 0, 0x4000, true},                // exactly 50.0 away
      {9, 0, 0.0f, 0.0f, 80.0f, 0, 0, false},                           // along +z: yaw 1, error 1
      {9, 0x100, 0.0f, 0.0f, 0.0f, (0x4000 - 0x100) / 10, 0x100 + (0x4000 - 0x100) / 10, true},  // on the target: 0x4000
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.step << " " << c.yaw);
    put(500.0f, 1.0f, 700.0f);
    target(500.0f + c.dx, 1.0f + c.dy, 700.0f + c.dz);
    psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, c.yaw);
    set_step(c.step);
    EXPECT_EQ(run(), (Lines{}));
    EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), c.turn);
    EXPECT_EQ(yaw(), c.yaw_after);
    EXPECT_EQ(step(), c.step + (c.arrives ? 1 : 0));
  }
}

// The turn amount is what tells the two facings apart: 11 for a facing of 1, 10 for a facing of 0.
// The turn step would be 1 in both cases.
TEST_F(Action127Test, AlongPlusZTheFacingIsOneNotZero) {
  put(0.0f, 1.0f, 0.0f);
  target(0.0f, 1.0f, 1000.0f);
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0xFFF6);  // 10 short of 0x10000, so 11 short of 1
  set_step(9);
  run();
  EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_TURN_AMOUNT), 11u);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), 1);
}

// The three poses share a motion but end differently. Steps 11 and 19 wait for layer 0 to end,
// while step 15 goes on once the test for frame 64 succeeds. Step 19 then sets step 24, passing
// over the walk home and the turn to the player in 20 to 23.
TEST_F(Action127Test, ArrivalPosesAndTheirWaits) {
  set_step(10);
  EXPECT_EQ(run(), (Lines{"motion 1047 4 0 0"}));
  EXPECT_EQ(step(), 11u);
  layer0_running(true);
  EXPECT_EQ(run(), (Lines{}));
  EXPECT_EQ(step(), 11u);
  layer0_running(false);
  run();
  EXPECT_EQ(step(), 12u);
  for (const u32 s : {14u, 18u}) {
    set_step(s);
    EXPECT_EQ(run(), (Lines{"motion 1047 4 0 0"}));
    EXPECT_EQ(step(), s + 1);
  }
  EXPECT_EQ(run(), (Lines{}));  // step 19, the layer has ended: on to 24
  EXPECT_EQ(step(), 24u);
  layer0_running(true);
  set_step(19);
  run();
  EXPECT_EQ(step(), 19u);
  set_step(15);
  EXPECT_EQ(run(), (Lines{"window 64"}));
  EXPECT_EQ(step(), 15u);
  window = 1;
  EXPECT_EQ(run(), (Lines{"window 64"}));
  EXPECT_EQ(step(), 16u);
}

// Only the player's x and z are needed, as the facing ignores height. Ten frames of -819 turn by
// -8190 out of -8192, so the final heading is 2 units short of exact. The bit 0x10000 in the
// heading is kept throughout.
TEST_F(Action127Test, FacePlayerPreparesATenFrameTurnThatTheNextStepApplies) {
  put(1000.0f, 1.0f, 1000.0f);
  psp_store_float(PLAYER + LOBBY_CHARACTER_POSITION, 1000.0f);
  psp_store_float(PLAYER + LOBBY_CHARACTER_POSITION + 8, 1500.0f);  // along +z: facing 1
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0x10000 + 0x2001);
  set_step(22);
  EXPECT_EQ(run(), (Lines{"player", "motion 1001 4 0 0"}));
  EXPECT_EQ(yaw(), 0x12001u);  // not turned yet
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), -819);  // (1 - 0x2001) / 10
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 10);
  EXPECT_EQ(step(), 23u);
  for (int i = 0; i < 9; ++i) run();
  EXPECT_EQ(step(), 23u);
  run();
  EXPECT_EQ(step(), 24u);
  EXPECT_EQ(yaw(), 0x12001u - 8190);
}

// Step 25 repeats the frame 222 test until it succeeds, then opens the conversation before
// choosing page 12. Step 26 updates it until the fake returns 0. The finish step never advances,
// so setting the running byte again is undone on the next frame.
TEST_F(Action127Test, TheEndingPlays1092ThenTheConversationUntilItIsClosed) {
  set_step(24);
  EXPECT_EQ(run(), (Lines{"motion 1092 4 0 0"}));
  EXPECT_EQ(step(), 25u);
  EXPECT_EQ(run(), (Lines{"window 222"}));
  EXPECT_EQ(step(), 25u);
  window = 1;
  EXPECT_EQ(run(), (Lines{"window 222", "talk_start 1 1", "page 1 12 0"}));
  EXPECT_EQ(step(), 26u);
  EXPECT_EQ(run(), (Lines{"talk_update 1 0"}));
  EXPECT_EQ(step(), 26u);
  talking = 0;
  run();
  EXPECT_EQ(step(), 27u);
  psp_store_u8(SCENE + GAME_SUB_PROGRESS_EVENT_RUNNING, 1);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(run(), (Lines{}));
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(step(), 27u);
    psp_store_u8(SCENE + GAME_SUB_PROGRESS_EVENT_RUNNING, 1);
  }
}

// Step 2 is the lowest that takes the shortcut, and 27 and 31 show that finished characters take
// it too. The call itself writes phase 3, so phase 2 has to be set again for each case. Unlike
// action 126, this shortcut clears the fourth position word.
TEST_F(Action127Test, PhaseTwoFromStepTwoOnJumpsToTheFinalStateAndRunsStep31) {
  for (const u32 s : {2u, 9u, 27u, 31u}) {
    SCOPED_TRACE(s);
    phase(2);
    set_step(s);
    put(1.0f, 2.0f, 3.0f);
    psp_store_float(CHAR + LOBBY_CHARACTER_POSITION_W, 4.0f);
    psp_store_u8(SCENE + GAME_SUB_PROGRESS_EVENT_RUNNING, 1);
    EXPECT_EQ(run(), (Lines{"always 1092 0 222 0"}));
    EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_POSITION), 0x463A2ACDu);
    EXPECT_EQ(y(), 1.0f);
    EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_POSITION + 8), 0x462D8E00u);
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION_W), 0.0f);
    EXPECT_EQ(yaw(), 0xA6C6u);
    EXPECT_EQ(psp_load_u32(SCENE + GAME_SUB_PROGRESS_EVENT_PHASE), 3u);
    EXPECT_EQ(step(), 31u);
    EXPECT_EQ(running(), 0u);  // step 31's routine ran: here the finish
  }
}

// The range check comes before the table is read, so a step of 32 returns without a jump and the
// running byte stays 1. The phase must not be 2 here: the shortcut is tested first and would turn
// even step 32 into 31.
TEST_F(Action127Test, AStepOf32OrMoreOnlyReturns) {
  for (const u32 s : {32u, 200u}) {
    set_step(s);
    psp_store_u8(SCENE + GAME_SUB_PROGRESS_EVENT_RUNNING, 1);
    EXPECT_EQ(run(), (Lines{}));
    EXPECT_EQ(step(), s);
    EXPECT_EQ(running(), 1u);
  }
}
