/*
 * These tests run the scripted lobby character routines one frame at a time against faked engine
 * calls, then check the calls logged and the guest memory left behind. ScriptedTest points the
 * game's global pointers at blocks of guest memory and lets each test set what the fakes answer:
 * random draws, animation frames crossed, member state. ResumeTest builds on it for the routine
 * that turns a character to the player and later returns it to its earlier action. State passes
 * from one frame to the next through the character's own fields, so the order of runs within a
 * test matters.
 */
#include "game/lobby_task/lobby_characters/char_test_fixture.h"

#include <cmath>
#include <cstdio>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/aim_result.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/game_sub/globals.h"
#include "game_records/lobby_task/globals.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

// Guest addresses for the blocks the routines reach through global pointers. PLAYER has no pointer
// of its own: it is only what the faked player table lookup returns, so a routine that skips the
// lookup never finds it.
constexpr u32 SCENE = 0x08B80000;
constexpr u32 PLAYERS = 0x08B60000;
constexpr u32 PLAYER = 0x08B68000;
constexpr u32 SELECTOR = 0x08B90000;
constexpr u32 MEMBER_STATE = 0x08B92000;
constexpr u32 OBJECTS = 0x08B94000;

// Rounds to three decimals so that small float errors do not show in the log: 1.5708 becomes
// 1.571. Adding 0.0f turns a negative zero into a positive one, so a rotation of -0 prints as "0"
// and not "-0".
std::string fmt(f32 v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", std::round(v * 1000.0f) / 1000.0f + 0.0f);
  return b;
}

}  // namespace

class ScriptedTest : public CharTest {
 protected:
  // The base SetUp runs first, and the pointers and fakes are laid on top of it. The fakes check
  // their arguments themselves, so a routine that passes the wrong object fails in every test that
  // reaches the call, even where the test looks only at the log.
  void SetUp() override {
    CharTest::SetUp();
    psp_store_u32(GAME_SUB_PROGRESS_PTR, SCENE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(LOBBY_DRAW_COUNT_SOURCE_PTR, SELECTOR);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, MEMBER_STATE);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    fake_fn(ge::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 3u);
      reg(R_V0) = PLAYER;
    });
    // Each draw takes the next value from randoms, and an empty queue gives 0. A test that cares
    // about the outcome has to queue its values before the run.
    logged_line(ge::random16::address, "random", {}, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = next(randoms);
    });
    // The log line carries the frame asked about, taken from the first float argument. The answer
    // is 1 only if crossing holds exactly that frame, so a test decides which cue fires without
    // modelling the animation's progress.
    logged_line(ge::animation_frame_window_test::address, "X", [this](const guest_call& c) {
      return c.name + " " + fmt(c.f[0]);
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      reg(R_V0) = 0;
      for (const f32 f : crossing) {
        if (f == guest_regs.f[12]) reg(R_V0) = 1;
      }
    });
    // Unlike the window test above, this one is answered from anim_frame with a plain "at or past"
    // comparison, and it is not logged. Expected call lists therefore leave it out even where a
    // routine asks several times in a frame.
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      reg(R_V0) = anim_frame >= guest_regs.f[12] ? 1 : 0;
    });
    logged_line(ge::actor_flags_set::address, "flag_set", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    });
    logged_line(ge::actor_flags_clear::address, "flag_clear", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    });
    // Place 2 selects the entry at MEMBER_PLACES + 32, as the entries are 16 bytes long: x, y, z
    // and a yaw word.
    logged_line(gs::gs_member_slot_place_get::address, "place?", {}, [this] {
      EXPECT_EQ(reg(R_A0), MEMBER_STATE);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = 2;
    });
    fake_fn(gs::gs_member_slot_word_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MEMBER_STATE);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = member_state;
    });
    // Only x, y and z are written and w is left as it was. The vector's address is kept so that
    // the effect fake can compare the w it receives with the one already in that vector.
    fake_fn(ge::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A2), 10u);
      joint_vector = reg(R_A1);
      psp_store_float(reg(R_A1), 100.0f);
      psp_store_float(reg(R_A1) + 4, 50.0f);
      psp_store_float(reg(R_A1) + 8, 200.0f);
    });
    // Both float generators give constants so that effect positions and scales can be worked out
    // by hand: 15 x 0.5 = 7.5 for the sideways scatter and 0.8 + 0.4 x 0.25 = 0.9 for the scale.
    fake_fn(ge::random_signed_unit_float::address, [this] { guest_regs.f[0] = 0.5f; });
    fake_fn(ge::random_unit_float::address, [this] { guest_regs.f[0] = 0.25f; });
    // The call takes ten arguments: eight in A0 to A3 and T0 to T3, and the last two on the stack
    // at SP and SP + 4. The fixed ones are checked here, while those that vary are appended to the
    // "effect" line so that tests can compare them as text.
    logged_line(gs::spawn_class21_b::address, "effect", {}, [this] {
      const auto v = [](u32 at) {
        return "(" + fmt(psp_load_float(at)) + " " + fmt(psp_load_float(at + 4)) + " " + fmt(psp_load_float(at + 8)) + ")";
      };
      EXPECT_EQ(reg(R_A1), OBJECTS + 0x19040);
      EXPECT_EQ(reg(R_A2), OBJECTS + 0x19460);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), MOTION1100_RECORD_A);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 4), MOTION1100_RECORD_B);
      EXPECT_EQ(psp_load_u32(reg(R_T1) + 12), psp_load_u32(joint_vector + 12));  // P.w: the joint vector's own
      EXPECT_EQ(psp_load_u32(reg(R_T2) + 12), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_T3) + 12), 0u);
      note(" " + n(reg(R_A0)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " + v(reg(R_T1)) + " " +
                    v(reg(R_T2)) + " " + v(reg(R_T3)));
    });
    // Has to agree with the index 3 that the player table fake expects in A1.
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 3);
    // The member fakes above expect 1 as their second argument, so changing this record number
    // means changing them too.
    psp_store_u16(CHAR + LOBBY_CHARACTER_RECORD, 1);
  }
  // Takes the front value out of the queue. Leftover values stay for the next run, so a test that
  // queues too many shifts the draws that follow.
  static u32 next(std::vector<u32>& v) {
    const u32 r = v.empty() ? 0 : v.front();
    if (!v.empty()) v.erase(v.begin());
    return r;
  }
  // Returns the calls logged during this one frame. Comparing the whole list means an extra call,
  // or two calls in the wrong order, fails the test as surely as a missing one.
  Lines run(u32 routine) { return frame(routine); }
  // Also used on PLAYER, so it relies on the player's position lying at the same offset as a lobby
  // character's. The w component is not touched.
  void put(u32 object, f32 x, f32 y, f32 z) {
    psp_store_float(object + LOBBY_CHARACTER_POSITION, x);
    psp_store_float(object + LOBBY_CHARACTER_POSITION + 4, y);
    psp_store_float(object + LOBBY_CHARACTER_POSITION + 8, z);
  }
  f32 pos(u32 i) const { return psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4 * i); }
  void phase(u32 p) { psp_store_u32(SCENE + GAME_SUB_PROGRESS_EVENT_PHASE, p); }
  u32 scene_phase() const { return psp_load_u32(SCENE + GAME_SUB_PROGRESS_EVENT_PHASE); }
  u32 running() const { return psp_load_u8(SCENE + GAME_SUB_PROGRESS_EVENT_RUNNING); }
  u32 level() const { return psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE); }
  void action(u32 n) { psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_NUMBER, n); }
  std::vector<u32> randoms;
  // Matched by equality, whereas anim_frame is matched by "at or past". The two are independent,
  // and a test sets whichever one its routine asks.
  std::vector<f32> crossing;
  f32 anim_frame = 0.0f;
  u32 member_state = 0;
  u32 joint_vector = 0;
};

// Both poses share one pattern and differ in motion code and start frame, the third number of the
// motion line. The first frame requests the motion, remembers the action number in START_ACTION
// and sets the override to 3. The second frame runs with layer 0 stopped and must still log
// nothing, which shows that a finished pose is not requested again.
TEST_F(ScriptedTest, ThePosesRequestTheirMotionOnce) {
  const struct {
    u32 routine, code, start;
  } poses[] = {{lt::lobby_action_pose_1073::address, 1073, 0}, {lt::lobby_action_pose_1049::address, 1049, 86}};
  for (const auto& p : poses) {
    set_step(0);
    action(119);
    EXPECT_EQ(run(p.routine), (Lines{"motion " + std::to_string(p.code) + " 4 " + std::to_string(p.start) + " 0"}));
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_START_ACTION), 119u);
    EXPECT_EQ(level(), 3u);
    EXPECT_EQ(step(), 1u);
    layer0_running(false);
    EXPECT_EQ(run(p.routine), (Lines{}));
  }
}

TEST_F(ScriptedTest, TheIdle1057TakesOneChanceInFourOf1058AfterEachMotion) {
  const u32 r = lt::lobby_action_idle_1057::address;
  EXPECT_EQ(run(r), (Lines{"motion 1057 4 0 0"}));
  EXPECT_EQ(level(), 2u);
  layer0_running(true);
  EXPECT_EQ(run(r), (Lines{}));
  layer0_running(false);
  // Draws of 0, 1 and 2 keep the character in step 1, so the same question comes up again on the
  // next frame.
  for (const u32 v : {0u, 1u, 2u}) {
    randoms = {v};
    EXPECT_EQ(run(r), (Lines{"random"}));
    EXPECT_EQ(step(), 1u);
  }
  // 7 counts as a hit because its low two bits are 3. A value above 3 shows that the draw is
  // reduced to four cases and not compared whole.
  randoms = {7};
  EXPECT_EQ(run(r), (Lines{"random", "motion 1058 4 0 0"}));
  EXPECT_EQ(step(), 2u);
  layer0_running(true);
  EXPECT_EQ(run(r), (Lines{}));
  layer0_running(false);
  // The way back into 1057 starts at frame 130, not at 0 as on the first request.
  EXPECT_EQ(run(r), (Lines{"motion 1057 4 130 0"}));
  EXPECT_EQ(step(), 1u);
}

TEST_F(ScriptedTest, TheTurnSweepGoesAsideAndBackAndRestoresItsPlace) {
  const u32 r = lt::lobby_action_turn_sweep::address;
  put(CHAR, 1.1f, 2.3f, 3.7f);  // no byte of these is 0
  // Wider than 16 bits on purpose. The saved yaw is a half word, 0x8000, so the restore at the end
  // gives 0xFFFF8000: the same direction but a different word from the 0x18000 set here.
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0x18000);
  // This and the next field hold marker values that must come through the restore unchanged.
  psp_store_u32(CHAR + LOBBY_CHARACTER_MOVE_STEP, 0x1234);
  psp_store_u32(CHAR + LOBBY_CHARACTER_PREV_POSITION, 0x5678);
  psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 9);
  layer0_running(true);
  EXPECT_EQ(run(r), (Lines{"motion 1054 12 0 0"}));  // steps 0 and 1 in one call
  EXPECT_EQ(level(), 0u);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_PLACED_YAW), 0x8000u);
  EXPECT_EQ(run(r), (Lines{"X 42"}));
  crossing = {42.0f};
  EXPECT_EQ(run(r), (Lines{"X 42", "motion 1084 14 8 0"}));
  EXPECT_EQ(half(LOBBY_CHARACTER_SWEEP_STEP), -273);
  crossing = {};
  // Five calls more than the turn needs, to show that it stops by itself. The total is 20 x 273 =
  // 5460 units, about 30 degrees where 0x10000 is a full circle.
  for (int i = 0; i < 25; ++i) run(r);  // 20 frames of turn, then none
  EXPECT_EQ(yaw(), 0x18000u - 20 * 273);
  EXPECT_EQ(countdown(), 0);
  crossing = {62.0f};
  EXPECT_EQ(run(r), (Lines{"X 62", "motion 1054 14 44 0"}));
  EXPECT_EQ(step(), 4u);
  crossing = {80.0f};
  EXPECT_EQ(run(r), (Lines{"X 80", "motion 1084 14 8 0"}));
  // Twice the first step and of opposite sign: a full 20 frames would cover 10920 units, carrying
  // the character from one side past the middle to the other.
  EXPECT_EQ(half(LOBBY_CHARACTER_SWEEP_STEP), 546);
  crossing = {};
  for (int i = 0; i < 5; ++i) run(r);  // only 5 of the 20 frames before the cue
  crossing = {62.0f};
  EXPECT_EQ(run(r), (Lines{"X 62", "motion 1054 14 82 0"}));
  // Six steps of 546 have landed, 3276 units: one for each of the five loop calls and one more
  // from the calls around them. The cue moves the routine on although the turn's frames are not
  // used up.
  EXPECT_EQ(yaw(), 0x18000u - 20 * 273 + 6 * 546);
  crossing = {142.0f};
  EXPECT_EQ(run(r), (Lines{"X 142", "motion 1084 14 8 0"}));
  crossing = {62.0f};
  // 3 is not a multiple of 8, so the sweep goes on with motion 1054 and not with the pause that
  // the next test covers.
  randoms = {3};
  EXPECT_EQ(run(r), (Lines{"X 62", "random", "motion 1054 14 144 0"}));
  EXPECT_EQ(step(), 8u);
  // Moves the character away so that the restore can be seen. While layer 0 runs, step 8 only
  // waits. Once it stops, the saved place comes back and the sweep starts over from step 2.
  put(CHAR, 9.0f, 9.0f, 9.0f);
  EXPECT_EQ(run(r), (Lines{}));
  layer0_running(false);
  EXPECT_EQ(run(r), (Lines{"motion 1054 0 0 0"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(pos(0), 1.1f);
  EXPECT_EQ(pos(1), 2.3f);
  EXPECT_EQ(pos(2), 3.7f);
  EXPECT_EQ(yaw(), 0xFFFF8000u);  // the saved half sign-extended
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_MOVE_STEP), 0x1234u);  // only the four words are copied
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_PREV_POSITION), 0x5678u);
}

// Enters at step 7, just before the draw. 8 has its low three bits clear, so the one-in-eight
// pause is taken and the routine goes to step 20. The mark is cleared before a run and checked
// after it, because the pause has to set it again on each frame.
TEST_F(ScriptedTest, OneSweepInEightEndsInAPause) {
  const u32 r = lt::lobby_action_turn_sweep::address;
  set_step(7);
  crossing = {62.0f};
  randoms = {8};
  EXPECT_EQ(run(r), (Lines{"X 62", "random"}));
  EXPECT_EQ(step(), 20u);
  clear_mark();
  EXPECT_EQ(run(r), (Lines{"motion 1031 22 14 0"}));
  EXPECT_EQ(mark(), 1u);
  layer0_running(true);
  clear_mark();
  EXPECT_EQ(run(r), (Lines{}));
  EXPECT_EQ(mark(), 1u);
  layer0_running(false);
  // The largest byte gives a wait of 127 frames, so the draw is not used as it stands. The
  // countdown is then cut to 3 by hand to keep the test short.
  randoms = {0xFF};
  EXPECT_EQ(run(r), (Lines{"random"}));
  EXPECT_EQ(countdown(), 127);
  set_countdown(3);
  EXPECT_EQ(run(r), (Lines{}));
  EXPECT_EQ(run(r), (Lines{}));
  EXPECT_EQ(run(r), (Lines{"motion 1063 4 0 0"}));  // the third call of a wait of 3
  // Layer 0 is still stopped, so motion 1063 counts as finished on the very next call. The routine
  // then rejoins the sweep at step 8 with the same motion and start frame, 144, as when no pause
  // is taken.
  EXPECT_EQ(run(r), (Lines{"motion 1054 14 144 0"}));
  EXPECT_EQ(step(), 8u);
}

TEST_F(ScriptedTest, Action128RidesAlongWithThePlayerAndReactsByTheSelector) {
  const u32 r = lt::lobby_char_action128::address;
  phase(1);  // the wait for it is the next call's
  psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 3);
  EXPECT_EQ(run(r), (Lines{"motion 1001 4 0 0"}));
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 0u);
  phase(0);
  EXPECT_EQ(running(), 1u);
  EXPECT_EQ(pos(0), 7730.0f);
  EXPECT_EQ(yaw(), 0x8000u);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT), 110.0f);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(run(r), (Lines{}));
  psp_store_u32(PLAYER + PLAYER_CHARACTER_MAIN_FLAGS, PLAYER_CHARACTER_MAIN_PAIR_BLOCK);
  // With the character at x 7730 and height 110, this makes the offset (30, 10, 80). The routine
  // keeps it in WALK_TARGET when the pair flag is seen, and the ride is then worked out from it.
  put(PLAYER, 7700.0f, 100.0f, 9500.0f);
  psp_store_u32(PLAYER + PLAYER_CHARACTER_YAW, 0x2000);
  phase(1);
  EXPECT_EQ(run(r), (Lines{"motion 1093 4 0 0"}));
  EXPECT_EQ(step(), 2u);  // the flag is looked at from the next call
  psp_store_float(CHAR + LOBBY_CHARACTER_POSITION_W, 6.0f);
  psp_store_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 12, -1.0f);
  run(r);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_WALK_TARGET), 30.0f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 8), 80.0f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 12), 6.0f);
  psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 4, 0.0f);  // the ride sets the height too
  // The player turns a quarter: the offset (0, 10, 80) turned becomes (80, 10, 0).
  psp_store_float(CHAR + LOBBY_CHARACTER_WALK_TARGET, 0.0f);
  // 0x6000 - 0x2000 = 0x4000, a quarter turn since the offset was taken. The new position is the
  // player's plus the turned offset: x 7700 + 80, height 100 + 10, z 9500 + 0. The w comes from
  // the player's own position.
  psp_store_u32(PLAYER + PLAYER_CHARACTER_YAW, 0x6000);
  psp_store_float(PLAYER + PLAYER_CHARACTER_POSITION_QUAD + 12, 5.0f);
  run(r);
  EXPECT_NEAR(pos(0), 7780.0f, 1e-3f);
  EXPECT_EQ(pos(1), 110.0f);
  EXPECT_NEAR(pos(2), 9500.0f, 1e-3f);
  EXPECT_EQ(pos(3), 5.0f);
  EXPECT_EQ(yaw(), 0u);  // along +x from the player: no quarter turn added
  EXPECT_EQ(step(), 3u);
  // Clearing the flag ends the ride: the character leaves the player for a fixed place and goes to
  // step 4 to wait for the result. The yaw 0x8E39 is 200 degrees.
  psp_store_u32(PLAYER + PLAYER_CHARACTER_MAIN_FLAGS, 0);
  run(r);
  EXPECT_EQ(pos(0), 8250.0f);
  EXPECT_EQ(yaw(), 0x8E39u);
  EXPECT_EQ(step(), 4u);
  const struct {
    u32 selector;
    std::string motion;
    u32 step;
  } reactions[] = {{2, "motion 1003 4 0 0", 10}, {1, "motion 1070 4 0 0", 21}, {0, "motion 1094 4 0 0", 21},
                   {0xFF, "motion 1031 4 0 0", 21}};
  // Each case goes back to step 4. Phase 2 must hold the character still and phase 3 must start
  // the reaction without changing the phase. Only selector 2 leads to step 10. The others, 0xFF
  // among them, end at step 21.
  for (const auto& c : reactions) {
    SCOPED_TRACE(c.selector);
    psp_store_u8(SELECTOR + AIM_RESULT_RESULT_BAND, c.selector);
    set_step(4);
    phase(2);
    EXPECT_EQ(run(r), (Lines{}));
    phase(3);
    EXPECT_EQ(run(r), (Lines{c.motion}));
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(scene_phase(), 3u);
  }
}

TEST_F(ScriptedTest, Action128TurnsPhase4Into5AndRunsTheNewStepAtOnce) {
  const u32 r = lt::lobby_char_action128::address;
  psp_store_u8(SELECTOR + AIM_RESULT_RESULT_BAND, 2);
  set_step(4);
  phase(4);
  psp_store_u8(SCENE + GAME_SUB_PROGRESS_EVENT_RUNNING, 1);
  layer0_running(true);
  EXPECT_EQ(run(r), (Lines{"motion 1003 4 0 0"}));
  EXPECT_EQ(scene_phase(), 5u);
  EXPECT_EQ(step(), 10u);
  EXPECT_EQ(running(), 0u);  // step 10 ran in the same call
  // The step is still 10 from the call above, so this shows phase 4 being taken from a later step
  // too. With layer 0 stopped, a request for 1001 comes out ahead of the reaction.
  phase(4);
  psp_store_u8(SCENE + GAME_SUB_PROGRESS_EVENT_RUNNING, 1);
  layer0_running(false);
  EXPECT_EQ(run(r), (Lines{"motion 1001 0 0 0", "motion 1003 4 0 0"}));
  EXPECT_EQ(scene_phase(), 5u);
  EXPECT_EQ(running(), 0u);
  set_step(3);  // below 4: phase 4 stays
  phase(4);
  psp_store_u32(PLAYER + PLAYER_CHARACTER_MAIN_FLAGS, PLAYER_CHARACTER_MAIN_PAIR_BLOCK);
  run(r);
  EXPECT_EQ(scene_phase(), 4u);
  // The phase is still 4, left there by the step 3 run. From step 20 the change to 5 is made as
  // well, but the request is 1001 and not the motion that selector 2 would pick.
  set_step(20);
  EXPECT_EQ(run(r), (Lines{"motion 1001 4 0 0"}));
  EXPECT_EQ(step(), 21u);
  EXPECT_EQ(scene_phase(), 5u);
}

TEST_F(ScriptedTest, Action129OpensTheSceneAndHandsOnPhase1) {
  const u32 r = lt::lobby_char_action129::address;
  action(129);
  psp_store_u8(CHAR + LOBBY_CHARACTER_ALPHA, 255);
  EXPECT_EQ(run(r), (Lines{"motion 1092 4 0 0"}));
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_START_ACTION), 129u);
  EXPECT_EQ(pos(0), 15310.0f);
  EXPECT_EQ(pos(1), -18.0f);
  EXPECT_EQ(yaw(), 0xD1C8u);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT), -18.0f);
  EXPECT_EQ(running(), 1u);
  EXPECT_EQ(step(), 1u);
  // Phase 1 must not be handed on while motion 1092 plays, since Action 128 starts its own motion
  // when it sees that phase. It is set on the first frame after layer 0 stops.
  layer0_running(true);
  run(r);
  EXPECT_EQ(scene_phase(), 0u);
  layer0_running(false);
  run(r);
  EXPECT_EQ(scene_phase(), 1u);
  EXPECT_EQ(step(), 2u);
  // Set again so that the clearing seen below can only come from step 2, which also takes alpha to
  // 0 and raises the hidden flag.
  psp_store_u8(SCENE + GAME_SUB_PROGRESS_EVENT_RUNNING, 1);
  run(r);
  EXPECT_EQ(running(), 0u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_ALPHA), 0u);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_FLAGS) & LOBBY_CHARACTER_HIDDEN, LOBBY_CHARACTER_HIDDEN);
  // Phase 2 at the first call: hidden at once, phase 3.
  set_step(0);
  psp_store_u32(CHAR + LOBBY_CHARACTER_FLAGS, 0);
  psp_store_u8(CHAR + LOBBY_CHARACTER_ALPHA, 255);
  put(CHAR, 1.0f, 1.0f, 1.0f);
  phase(2);
  EXPECT_EQ(run(r), (Lines{}));
  EXPECT_EQ(scene_phase(), 3u);
  EXPECT_EQ(step(), 2u);
  // The position set above is untouched: with phase 2 on entry the opening placement is skipped
  // along with its motion.
  EXPECT_EQ(pos(0), 1.0f);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_ALPHA), 0u);
}

TEST_F(ScriptedTest, Action125PosesAndReleasesItsSceneAfterFrame86) {
  const u32 r = lt::lobby_char_action125::address;
  action(125);
  psp_store_u8(CHAR + LOBBY_CHARACTER_START_ACTION, 9);
  // An odd w shows that the placement writes x, y and z only. The finished position, w included,
  // is also copied to WALK_TARGET, from which step 15 of the resume routine puts the character
  // back.
  psp_store_float(CHAR + LOBBY_CHARACTER_POSITION_W, 7.0f);
  EXPECT_EQ(run(r), (Lines{"motion 1049 0 86 0", "flag_set 131072"}));
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_START_ACTION), 125u);
  EXPECT_EQ(pos(0), 10619.0f);
  EXPECT_EQ(pos(3), 7.0f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 12), 7.0f);
  EXPECT_EQ(yaw(), 25486u);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT), -23.0f);
  EXPECT_EQ(level(), 3u);
  EXPECT_EQ(running(), 1u);
  EXPECT_EQ(step(), 1u);
  // Cleared by hand to show that only the entry step sets it and step 1 does not set it again.
  psp_store_u8(SCENE + GAME_SUB_PROGRESS_EVENT_RUNNING, 0);
  EXPECT_EQ(run(r), (Lines{}));
  EXPECT_EQ(running(), 0u);  // step 1 touches nothing
  // Already in motion 1048: no request, no override; the restart then the release at frame 86.
  set_step(0);
  psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 1048);
  EXPECT_EQ(run(r), (Lines{"flag_set 131072"}));
  EXPECT_EQ(level(), 0u);
  EXPECT_EQ(step(), 2u);
  layer0_running(true);
  EXPECT_EQ(run(r), (Lines{}));
  layer0_running(false);
  // A non-zero marker: the routine drops its route table in the same call that restarts the
  // motion.
  psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_TABLE, 0x1234);
  EXPECT_EQ(run(r), (Lines{"motion 1049 6 0 0"}));
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ROUTE_TABLE), 0u);
  // 1049 now plays from frame 0, so the release waits for frame 86, the very frame at which the
  // direct entry starts it. Passing it clears the flag set on entry, and the next call clears the
  // running byte.
  EXPECT_EQ(run(r), (Lines{"X 86"}));
  crossing = {86.0f};
  EXPECT_EQ(run(r), (Lines{"X 86", "flag_clear 131072"}));
  EXPECT_EQ(step(), 4u);
  psp_store_u8(SCENE + GAME_SUB_PROGRESS_EVENT_RUNNING, 1);
  run(r);
  EXPECT_EQ(running(), 0u);
}

TEST_F(ScriptedTest, Action169PlacesTheAvatarOnceAndFollowsTheMemberState) {
  const u32 r = lt::lobby_char_action169::address;
  action(169);
  // Entry 2 of the places, 2 x 16 = 32 bytes in, to match the place number the fake returns.
  psp_store_float(MEMBER_PLACES + 32, 11.0f);
  psp_store_float(MEMBER_PLACES + 36, 12.0f);
  psp_store_float(MEMBER_PLACES + 40, 13.0f);
  psp_store_u32(MEMBER_PLACES + 44, 0xFFFF9ABC);  // the yaw half, zero-extended
  // The fives here and in w are markers: placing the character has to zero the angles and w, not
  // leave them from the last action.
  psp_store_u32(CHAR + LOBBY_CHARACTER_ANGLE_496, 5);
  psp_store_u32(CHAR + LOBBY_CHARACTER_ANGLE_504, 5);
  psp_store_u32(CHAR + LOBBY_CHARACTER_ANGLE_508, 5);
  psp_store_float(CHAR + LOBBY_CHARACTER_POSITION_W, 5.0f);
  EXPECT_EQ(run(r), (Lines{"place?"}));
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ANGLE_504), 0u);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ANGLE_508), 0u);
  EXPECT_EQ(pos(3), 0.0f);
  EXPECT_EQ(pos(0), 11.0f);
  EXPECT_EQ(pos(2), 13.0f);
  EXPECT_EQ(yaw(), 0x9ABCu);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ANGLE_496), 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(level(), 2u);  // state 0
  set_step(0);  // already placed for 169: only the step
  EXPECT_EQ(run(r), (Lines{}));
  EXPECT_EQ(step(), 1u);
  member_state = 7;
  // State 7 has no override of its own, so the 9 must survive. State 0 above wrote 2.
  psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 9);
  EXPECT_EQ(run(r), (Lines{}));
  EXPECT_EQ(level(), 9u);
}

TEST_F(ScriptedTest, Action169State5AlternatesTheMotionsAndTheOverride) {
  const u32 r = lt::lobby_char_action169::address;
  action(169);
  psp_store_u8(CHAR + LOBBY_CHARACTER_START_ACTION, 169);
  set_step(1);
  member_state = 5;
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 1104);
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, 4);
  layer0_running(true);
  EXPECT_EQ(run(r), (Lines{}));
  layer0_running(false);
  EXPECT_EQ(run(r), (Lines{"motion 1105 4 0 0"}));
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2), 5u);
  // The test stores the new motion code itself, since the frames that follow depend on 1105 being
  // the current motion.
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 1105);
  layer0_running(true);
  // The override is 1 in three windows of motion 1105, from 524 up to 580, 583 up to 587 and 591
  // up to 838, and 3 elsewhere. Each edge is tried on both sides, the start belonging to the
  // window and the end not.
  const struct {
    f32 frame;
    u32 level;
  } frames[] = {{0.0f, 3}, {523.0f, 3}, {524.0f, 1}, {579.0f, 1}, {580.0f, 3}, {582.0f, 3}, {583.0f, 1},
                {586.0f, 1}, {587.0f, 3}, {590.0f, 3}, {591.0f, 1}, {837.0f, 1}, {838.0f, 3}, {-1.0f, 3}};
  for (const auto& f : frames) {
    anim_frame = f.frame;
    run(r);
    EXPECT_EQ(level(), f.level) << f.frame;
  }
  // Frame 600 lies in the third window and would give 1, but the switch back to motion 1104 sets
  // the override to 3.
  anim_frame = 600.0f;
  layer0_running(false);
  EXPECT_EQ(run(r), (Lines{"motion 1104 4 0 0"}));
  EXPECT_EQ(level(), 3u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2), 4u);
}

TEST_F(ScriptedTest, Action169State3SpawnsAnEffectForEachListedFramePassed) {
  const u32 r = lt::lobby_char_action169::address;
  action(169);
  psp_store_u8(CHAR + LOBBY_CHARACTER_START_ACTION, 169);
  set_step(1);
  member_state = 3;
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 1100);
  // The list ends at the first entry below zero. -0.0 does not compare as below zero, so the walk
  // goes past it to 30 and stops at -1.
  const f32 list[] = {10.0f, 20.0f, -0.0f, 30.0f, -1.0f};
  for (u32 i = 0; i < 5; ++i) psp_store_float(MOTION1100_FRAMES + 4 * i, list[i]);
  psp_store_float(MOTION1100_OFFSET, 5.0f);
  psp_store_float(MOTION1100_OFFSET + 4, 6.0f);
  psp_store_float(MOTION1100_OFFSET + 8, 7.0f);
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0x4000);  // R = (O.z, O.y, -O.x)
  crossing = {20.0f, 30.0f};
  // One draw for each effect, in list order. The draw is an angle in units of 0x10000 to the
  // circle, so 0x4000 gives a roll of 1.571 radians and 0 gives none.
  randoms = {0x4000, 0};
  // P = (100 + 7 + 15 x 0.5, 50 + 6, 200 - 5); roll a quarter turn; s = 0.8 + 0.4 x 0.25.
  const std::string effect20 = "effect 8461 35 10 (114.5 56 195) (0 0 1.571) (0.9 0.9 1)";
  const std::string effect30 = "effect 8461 35 10 (114.5 56 195) (0 0 0) (0.9 0.9 1)";
  EXPECT_EQ(run(r), (Lines{"X 10", "X 20", "random", effect20, "X 0", "X 30", "random", effect30}));  // -0.0 goes on
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 1101);
  EXPECT_EQ(run(r), (Lines{}));
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 1100);
  // A negative first entry is an empty list: no frame is asked about and nothing is spawned.
  psp_store_float(MOTION1100_FRAMES, -2.0f);
  EXPECT_EQ(run(r), (Lines{}));
}

// Fixture for the resume routine, which reads the remembered action, held in START_ACTION, to
// choose how to break off what the character was doing and how to take it up again. The route
// advance is logged with its signed argument, so a step of -1 can be told from 255.
class ResumeTest : public ScriptedTest {
 protected:
  void SetUp() override {
    ScriptedTest::SetUp();
    logged_line(lt::lobby_char_route_advance::address, "advance", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    psp_store_u8(CHAR + LOBBY_CHARACTER_ALPHA, 255);
  }
  // Runs one frame and checks that the routine set the mark in it, on every step a test visits.
  // The mark is cleared first, so one left by an earlier frame cannot satisfy the check.
  Lines resume() {
    clear_mark();
    Lines calls = run(lt::lobby_action_face_player_resume::address);
    EXPECT_EQ(mark(), 1u);
    return calls;
  }
  void remember(u32 a) { psp_store_u8(CHAR + LOBBY_CHARACTER_START_ACTION, a); }
};

TEST_F(ResumeTest, ThePreludeDependsOnTheRememberedAction) {
  // One row for each remembered action and current motion, with the calls, step and override
  // expected after one frame. An override of 9 means it was left alone. Step 100 starts the
  // reaction at once, while lower steps first wait or finish a motion. For action 120 the motion
  // decides: 1054 may be broken off directly, 1031 needs 1063 first, and 1001 stays at step 0.
  const struct {
    u32 remembered, code;
    Lines calls;
    u32 step, level;
  } cases[] = {
      {125, 0, {"motion 1048 4 203 0"}, 15, 2}, {124, 0, {}, 5, 9},   {123, 0, {}, 100, 9},
      {122, 0, {}, 100, 9},                     {118, 0, {}, 100, 9}, {121, 0, {"motion 1059 4 0 0"}, 10, 2},
      {119, 0, {"motion 1055 4 0 0"}, 10, 2},   {120, 1054, {}, 100, 9}, {120, 1063, {}, 10, 9},
      {120, 1084, {}, 10, 9},                   {120, 1031, {"motion 1063 4 0 0"}, 10, 9},
      {120, 1001, {}, 0, 9},                    {117, 0, {}, 100, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.remembered << " " << c.code);
    remember(c.remembered);
    psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, c.code);
    psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 9);
    psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, 7);
    set_step(0);
    EXPECT_EQ(resume(), c.calls);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(level(), c.level);
    if (c.remembered == 118) { EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2), 0u); }
    if (c.remembered == 123 || c.remembered == 122) {
      EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2), 1u);
    }
  }
  remember(169);
  member_state = 0;
  set_step(0);
  psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 9);
  EXPECT_EQ(resume(), (Lines{"motion 1047 4 0 0"}));
  EXPECT_EQ(step(), 10u);
  EXPECT_EQ(level(), 2u);
  // In member state 2 there is no motion to finish and no turn to make, so the routine goes
  // straight to step 108, where it waits for the talk to end.
  member_state = 2;
  set_step(0);
  EXPECT_EQ(resume(), (Lines{}));
  EXPECT_EQ(step(), 108u);
}

TEST_F(ResumeTest, TheReactionTurnsToThePlayerAndBackThenTheWayBack) {
  remember(119);
  route({0x8B, 0x8C, 0xFFFFFFFF}, 1);
  put(CHAR, 0.0f, 0.0f, 0.0f);
  put(PLAYER, 100.0f, 0.0f, 0.0f);  // facing 0x4000
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0x3000);
  psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 3);
  set_step(100);
  const u32 lookups = calls(ge::player_table_get::address);
  EXPECT_EQ(resume(), (Lines{"flag_set 131072", "motion 1001 10 0 0"}));
  EXPECT_EQ(calls(ge::player_table_get::address), lookups + 1);
  EXPECT_EQ(level(), 0u);
  // The turn needed is 0x4000 - 0x3000 = 4096 units over 10 frames. The division drops the
  // fraction, so the step is 409 and the turn ends after 4090 units, 6 short of the player.
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), 409);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(resume(), (Lines{}));
  EXPECT_EQ(resume(), (Lines{"motion 1071 4 0 0"}));
  EXPECT_EQ(step(), 102u);
  EXPECT_EQ(yaw(), 0x3000u + 4090);
  EXPECT_EQ(resume(), (Lines{"X 90"}));
  crossing = {90.0f};
  EXPECT_EQ(resume(), (Lines{"X 90", "motion 1070 4 0 0"}));
  EXPECT_EQ(resume(), (Lines{"talk?"}));
  talk_over = 1;
  EXPECT_EQ(resume(), (Lines{"talk?"}));
  EXPECT_EQ(step(), 104u);
  // Fifteen quiet frames, and the sixteenth starts the turn back.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(resume(), (Lines{}));
  EXPECT_EQ(resume(), (Lines{"motion 1001 10 0 0"}));
  for (int i = 0; i < 9; ++i) EXPECT_EQ(resume(), (Lines{}));
  EXPECT_EQ(resume(), (Lines{"flag_clear 131072"}));
  // Exactly the first heading: the way back undoes the same 10 steps of 409, so the 6 units lost
  // to rounding do not build up from one talk to the next.
  EXPECT_EQ(yaw(), 0x3000u);
  EXPECT_EQ(step(), 106u);
  EXPECT_EQ(resume(), (Lines{"motion 1056 4 0 0"}));
  EXPECT_EQ(level(), 2u);
  EXPECT_EQ(step(), 230u);
  layer0_running(true);
  EXPECT_EQ(resume(), (Lines{}));
  layer0_running(false);
  EXPECT_EQ(resume(), (Lines{"action 0 140"}));  // the route record's action, 0x8C
}

TEST_F(ResumeTest, WithTheNoTurnFlagTheReactionDoesNotTurn) {
  remember(119);
  psp_store_u8(CHAR + LOBBY_CHARACTER_NO_TURN, 1);
  // Left-over turn values that must be zeroed. Otherwise the following step would go on turning by
  // them although the character may not turn. The player is not looked up either.
  psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_AMOUNT, 5);
  psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_STEP, 5);
  psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_FRAMES, 5);
  set_step(100);
  const u32 lookups = calls(ge::player_table_get::address);
  resume();
  EXPECT_EQ(calls(ge::player_table_get::address), lookups);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_AMOUNT), 0);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), 0);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 0);
}

TEST_F(ResumeTest, TheWaysBackByTheRememberedAction) {
  // Step 106 is where the reaction is over and the way back is chosen. Of these rows only action
  // 121 asks for a motion and sets the override. The rest just move to the step that carries on.
  const struct {
    u32 remembered;
    Lines calls;
    u32 step;
  } cases[] = {{124, {}, 200}, {123, {}, 220}, {118, {}, 220}, {121, {"motion 1057 4 0 0"}, 230}, {120, {}, 210},
               {117, {}, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remembered);
    remember(c.remembered);
    set_step(106);
    psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 9);
    EXPECT_EQ(resume(), c.calls);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(level(), c.remembered == 121 ? 2u : 9u);
  }
  remember(169);
  member_state = 0;
  set_step(106);
  psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 9);
  EXPECT_EQ(resume(), (Lines{"motion 1048 4 0 0"}));
  EXPECT_EQ(step(), 205u);
  EXPECT_EQ(level(), 2u);
  // The member's way back takes two motions: 1048 has to end before 1073 is requested, and only
  // then is the next action chosen at step 200.
  layer0_running(false);
  EXPECT_EQ(resume(), (Lines{"motion 1073 4 0 0"}));
  EXPECT_EQ(step(), 200u);
  EXPECT_EQ(resume(), (Lines{"action 0 117"}));  // no route table
  member_state = 1;
  set_step(106);
  resume();
  EXPECT_EQ(step(), 200u);
}

TEST_F(ResumeTest, TheTurnSweepsYawIsTurnedBackToAndTheRouteAdvances) {
  remember(120);
  psp_store_u16(CHAR + LOBBY_CHARACTER_PLACED_YAW, 0x8000);  // saved -32768
  // 256 units past the saved yaw once that half is sign-extended. The routine must read it as a
  // signed value, or the difference would be off by a full circle.
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0xFFFF8000u + 256);
  set_step(210);
  EXPECT_EQ(resume(), (Lines{}));
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), -25);  // -256 / 10
  EXPECT_EQ(step(), 211u);
  // Ten steps of -25 make -250, so the heading stops 6 units from the saved yaw. No last step
  // makes up the difference.
  for (int i = 0; i < 10; ++i) resume();
  EXPECT_EQ(yaw(), 0xFFFF8000u + 6);
  EXPECT_EQ(step(), 212u);
  EXPECT_EQ(resume(), (Lines{"action 0 117"}));
  EXPECT_EQ(step(), 1u);  // the new action goes on at its step 1
  // The byte is passed on as a signed number, so 0xFF reaches the route advance as -1.
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, 0xFF);
  set_step(220);
  EXPECT_EQ(resume(), (Lines{"advance -1"}));
  set_step(5);
  talk_over = 1;
  EXPECT_EQ(resume(), (Lines{"talk?"}));
  EXPECT_EQ(step(), 200u);
  set_step(15);
  // Four different values, 1.5 to 4.5, so that a component copied from or to the wrong place would
  // show. Step 15 puts them back as the position while it waits for the talk to end.
  for (u32 i = 0; i < 4; ++i) psp_store_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 4 * i, 1.5f + i);
  talk_over = 0;
  EXPECT_EQ(resume(), (Lines{"talk?"}));
  EXPECT_EQ(pos(0), 1.5f);
  EXPECT_EQ(pos(3), 4.5f);
  EXPECT_EQ(step(), 15u);
  set_step(250);
  EXPECT_EQ(resume(), (Lines{}));
}

TEST_F(ResumeTest, AMemberGoesStraightToTheReleaseAndTheTailFollowsItsState) {
  remember(169);
  member_state = 5;
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 1105);
  layer0_running(true);
  // In the window from 583 up to 587, so the override is 1. The tail applies the same windows as
  // Action 169 while the main steps wait.
  anim_frame = 585.0f;
  set_step(108);
  EXPECT_EQ(resume(), (Lines{"talk?"}));
  EXPECT_EQ(level(), 1u);
  anim_frame = 900.0f;  // past every window: 3
  EXPECT_EQ(resume(), (Lines{"talk?"}));
  EXPECT_EQ(level(), 3u);
  anim_frame = 585.0f;
  talk_over = 1;
  resume();
  EXPECT_EQ(step(), 106u);
  EXPECT_EQ(countdown(), 16);
  // In the gap from 587 up to 591. Step 250 does nothing of its own, so what is logged from here
  // on comes from the tail.
  anim_frame = 589.0f;
  layer0_running(false);
  set_step(250);
  EXPECT_EQ(resume(), (Lines{"motion 1104 4 0 0"}));
  EXPECT_EQ(level(), 3u);
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 1104);
  EXPECT_EQ(resume(), (Lines{"motion 1105 4 0 0"}));
  // Member state 3 in motion 1100: the effect of each listed frame passed.
  member_state = 3;
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 1100);
  psp_store_float(MOTION1100_FRAMES, 10.0f);
  psp_store_float(MOTION1100_FRAMES + 4, -1.0f);
  crossing = {10.0f};
  randoms = {0};
  EXPECT_EQ(resume(), (Lines{"X 10", "random", "effect 8461 35 10 (107.5 50 200) (0 0 0) (0.9 0.9 1)"}));  // no offset
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 1101);  // another motion: no effect
  EXPECT_EQ(resume(), (Lines{}));
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 1100);
  remember(125);  // not a member: no tail
  EXPECT_EQ(resume(), (Lines{}));
}

TEST_F(ResumeTest, AMembersTurnEndsInMotion1070AndStep103) {
  remember(169);
  member_state = 1;
  set_step(101);
  // One frame left, so this single call finishes the turn. A member then skips motion 1071 and its
  // wait for frame 90 at step 102.
  psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_FRAMES, 1);
  EXPECT_EQ(resume(), (Lines{"motion 1070 4 0 0"}));
  EXPECT_EQ(step(), 103u);
}

TEST_F(ResumeTest, Step103PlaysMotion1092ForAMemberOnPages16And19) {
  remember(169);
  member_state = 0;
  // Pages 19 and 16 bring motion 1092 and step 107, and page 15 stays at step 103. The end of the
  // talk is asked about in the same frame either way, after any motion request.
  for (const u32 page : {19u, 16u, 15u}) {
    SCOPED_TRACE(page);
    psp_store_u16(TALK + LOBBY_CONTEXT_TALK_PAGE, page);
    set_step(103);
    talk_over = 0;
    EXPECT_EQ(resume(), (page == 15 ? Lines{"talk?"} : Lines{"motion 1092 4 0 0", "talk?"}));
    EXPECT_EQ(step(), page == 15 ? 103u : 107u);
  }
  talk_over = 1;  // already released in that frame: 103 to 108 at once
  psp_store_u16(TALK + LOBBY_CONTEXT_TALK_PAGE, 19);
  set_step(103);
  EXPECT_EQ(resume(), (Lines{"motion 1092 4 0 0", "talk?"}));
  EXPECT_EQ(step(), 108u);
  // Step 107 waits for motion 1092 to end before it asks about the talk. As talk_over is still 1,
  // the first call after that goes on to step 104.
  set_step(107);
  layer0_running(true);
  EXPECT_EQ(resume(), (Lines{}));
  layer0_running(false);
  EXPECT_EQ(resume(), (Lines{"talk?"}));
  EXPECT_EQ(step(), 104u);
}
