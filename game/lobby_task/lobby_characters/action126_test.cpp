/*
 * Runs lobby_char_action126 one frame at a time against a scene built in guest memory, and checks
 * the calls it makes and the character fields it leaves behind. SetUp fills the step table and the
 * global pointers, and replaces the called guest functions with fakes that log a line or return a
 * value chosen by the test. A test puts the character on a step, prepares the fields that step
 * reads, calls run() and compares the returned lines, the step and the countdown. The scene phase
 * and the fakes' answers persist between frames, so a test has to change them itself to let the
 * routine move on.
 */
#include "game/lobby_task/lobby_characters/char_test_fixture.h"

#include <bit>

#include "game_records/eboot/game_state.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/game_sub/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_scene_state.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

// Guest addresses for the records the routine reaches through global pointers. SetUp stores them
// in those globals, so the pointers and these constants have to agree. PLAYERS and SOUNDS hold no
// data here: the fakes only compare them with the first argument they receive.
constexpr u32 SCENE = 0x08B80000;
constexpr u32 PLAYERS = 0x08B90000;
constexpr u32 PLAYER = 0x08BA0000;
constexpr u32 SCENE_STATE = 0x08BB0000;
constexpr u32 SOUNDS = 0x08BC0000;

// Guest addresses of the step routines, indexed by step number. The order has to match the Step
// enum, because SetUp stores entry i at slot i of the table.
const u32 STEP_ENTRIES[18] = {0x09ac2dc8, 0x09ac2e40, 0x09ac2e60, 0x09ac2e78, 0x09ac2eb8, 0x09ac3180,
                              0x09ac31d0, 0x09ac324c, 0x09ac3288, 0x09ac32e8, 0x09ac33c0, 0x09ac3430,
                              0x09ac3478, 0x09ac34b8, 0x09ac34ec, 0x09ac3514, 0x09ac3534, 0x09ac35d0};
// Step values of the test's table: the routines in address order, one step each.
enum Step : u32 {
  // The values count up from START at 0, which makes TALK_START 10, WAIT_RELEASE 15 and FAST_TURN
  // 17. Some tests check plain numbers such as 10u or 15u, so inserting a name in the middle would
  // shift those too.
  START, WAIT, PLAYER_21, WAIT_PHASE1, TURN_TO_POINT, TURN, WALK_ARRIVE, FADE_OUT, HIDDEN_WAIT_SET,
  REAPPEAR, TALK_START, TALK_WAIT, POSE_1049, PLAYER_22, END_WAIT30, WAIT_RELEASE, TURN_SPEEDUP, FAST_TURN
};

}  // namespace

// Scene setup and fakes shared by the tests below. GoogleTest builds a new fixture object for each
// test, so window and talking start from their defaults each time.
class Action126Test : public CharTest {
 protected:
  void SetUp() override {
    CharTest::SetUp();
    // The table has 31 slots and only 18 routines, so slots 18 to 30 repeat entry 15,
    // WAIT_RELEASE. Steps such as 25, which a test only checks by number, therefore still hold a
    // valid target.
    for (u32 i = 0; i < 31; ++i) psp_store_u32(ACTION126_STEPS + 4 * i, STEP_ENTRIES[i < 18 ? i : 15]);
    psp_store_u32(GAME_SUB_PROGRESS_PTR, SCENE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(LOBBY_DRAW_KIND_SOURCE_PTR, SCENE_STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    // This index has to match the 2u that the player_table_get fake expects below.
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
    fake_fn(ge::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = PLAYER;
    });
    logged_line(lt::lobby_set_layer_motion_always::address, "always", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    // The frame asked for is logged from the first float argument, and the answer is the window
    // member, read when the call happens. A test can therefore hold a step with 0 and release it
    // with 1 between two frames.
    logged_line(ge::animation_frame_window_test::address, "window", [this](const guest_call& c) {
      return c.name + " " + std::to_string(static_cast<int>(c.f[0]));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      reg(R_V0) = window;
    });
    for (const u32 f : {u32{lt::player_action_request_21::address}, u32{lt::player_action_request_22::address}}) {
      logged_line(f, f == lt::player_action_request_21::address ? "player 21" : "player 22", {},
                  [this] { EXPECT_EQ(reg(R_A0), PLAYER); });
    }
    // Pointers are logged as the result of a comparison, 1 when they match, so the expected line
    // "talk_start 1 1" means the right talk context and the right character.
    logged_line(lt::talk_start::address, "talk_start", [](const guest_call& c) {
      return c.name + " " + n(c.arg(0) == TALK) + " " + n(c.arg(1) == CHAR);
    });
    logged_line(lt::talk_set_page::address, "page", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2));
    });
    logged_line(lt::talk_update::address, "talk_update", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      reg(R_V0) = talking;
    });
    logged_line(gs::spawn_class0e_at_position::address, "burst", [](const guest_call& c) {
      return c.name + " " + n(c.arg(0) == CHAR + LOBBY_CHARACTER_POSITION) + " " + n(c.arg(1)) + " " +
                    std::to_string(c.f[0]);
    });
    logged_line(gs::spawn_class10_on_entity_b::address, "ring", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(5));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      EXPECT_EQ(reg(R_T0), CHAR + LOBBY_CHARACTER_POSITION);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
    });
    logged_line(lt::lobby_effect_spawn_at_joint::address, "effect", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    // 0x45 is 69 in decimal, the value the speedup test expects as the fourth number of its sound
    // line. A change here has to be repeated there.
    fake_fn(ge::model_draw_flags::address, [this] { reg(R_V0) = 0x45; });
    // The request takes nine arguments. The first eight travel in a0 to a3 and t0 to t3, and the
    // ninth is read from the word at the stack pointer, so the hook must read it while the
    // callee's stack pointer is still in place.
    logged_line(ge::sound_effect_request::address, "sound", {}, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      note(" " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " +
                    n(reg(R_T1)) + " " + n(reg(R_T2)) + " " + n(reg(R_T3)) + " " + n(psp_load_u32(reg(R_SP))));
    });
  }
  // Runs one frame of the action and returns just the lines logged during it. An empty Lines means
  // that no logged fake was called.
  Lines run() { return frame(lt::lobby_char_action126::address); }
  void phase(u32 p) { psp_store_u32(SCENE + GAME_SUB_PROGRESS_EVENT_PHASE, p); }
  u32 running() const { return psp_load_u8(SCENE + GAME_SUB_PROGRESS_EVENT_RUNNING); }
  f32 pos(u32 i) const { return psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4 * i); }
  void scene_id(u32 id) { psp_store_u16(SCENE_STATE + LOBBY_SCENE_STATE_SCENE, id); }
  u32 alpha() const { return psp_load_u8(CHAR + LOBBY_CHARACTER_ALPHA); }
  u32 flags() const { return psp_load_u32(CHAR + LOBBY_CHARACTER_FLAGS); }
  // Defaults that hold the character back: the animation has not reached the frame asked for, and
  // the conversation is still open.
  u32 window = 0;
  u32 talking = 1;
};

// The two bytes are set to 5 and 3 first so that the zeros checked later prove a write. The x and
// z coordinates are compared as bit patterns, which pins the exact float. The start also sets the
// countdown of 60 that the next step uses up.
TEST_F(Action126Test, StartPosesTheCharacterAtPointAAndMarksTheScene) {
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3, 5);
  psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 3);
  EXPECT_EQ(run(), (Lines{"motion 1075 4 0 0"}));
  EXPECT_EQ(running(), 1u);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_POSITION), 0x4640CB33u);
  EXPECT_EQ(pos(1), 1.0f);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_POSITION + 8), 0x45F8E2F6u);
  EXPECT_EQ(yaw(), 42781u);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT), 1.0f);
  EXPECT_EQ(countdown(), 60);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3), 0u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 0u);
  EXPECT_EQ(step(), 1u);
  // The wait: 60 frames, then the player's character's action 21 and the wait for phase 1.
  for (int i = 0; i < 59; ++i) run();
  // 59 frames leave 1 on the countdown, so the step still holds; the 60th frame brings it to 0 and
  // advances. The request for action 21 comes one frame later, from its own step.
  EXPECT_EQ(step(), 1u);
  run();
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run(), (Lines{"player 21"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(run(), (Lines{}));
  phase(1);
  EXPECT_EQ(run(), (Lines{"motion 1036 6 0 0"}));
  EXPECT_EQ(step(), 4u);
}

// Scenes 92, 89 and 88 branch to step 25 with a countdown of 15 and the step-3 byte set to 1; the
// others go on to TURN. Scene 90 lies between listed numbers and still takes the normal way, so
// the choice is by single numbers and not by a range.
TEST_F(Action126Test, TurnToPointAimsAtPointBAndShortScenesGoToStep25) {
  const struct {
    u32 id, step, countdown, held;
  } cases[] = {{92, 25, 15, 1}, {89, 25, 15, 1}, {88, 25, 15, 1}, {90, TURN, 0, 0}, {0, TURN, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    scene_id(c.id);
    set_step(TURN_TO_POINT);
    // The countdown and the step-3 byte are cleared for each case, since a short scene leaves 15
    // and 1 behind that would spoil the zeros expected of the next one.
    set_countdown(0);
    psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3, 0);
    // The step waits for layer 0 to end: while it runs, the frame changes no step and logs
    // nothing.
    layer0_running(true);
    EXPECT_EQ(run(), (Lines{}));
    EXPECT_EQ(step(), u32{TURN_TO_POINT});
    layer0_running(false);
    psp_store_float(CHAR + LOBBY_CHARACTER_POSITION, 13041.0f - 500.0f);  // B straight along +x
    psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 8, 8456.0f);
    psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0x2000);
    psp_store_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 12, 5.0f);
    EXPECT_EQ(run(), (Lines{}));
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_WALK_TARGET), 13041.0f);
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 4), 1.0f);
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 8), 8456.0f);
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 12), 0.0f);
    // Point B lies along +x, which is yaw 0x4000. From a heading of 0x2000 the error is 0x2000, or
    // 8192, and a tenth of it is 819 a frame for 10 frames. The heading itself stays put, as this
    // step only prepares the turn.
    EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_TURN_AMOUNT), 0x2000u);
    EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), 819);
    EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 10);
    EXPECT_EQ(yaw(), 0x2000u);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(countdown(), static_cast<s32>(c.countdown));
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3), c.held);
  }
}

TEST_F(Action126Test, TheTurnAppliesItsFramesThenTheWalkMotionAndArrivalCountsTheHeight) {
  set_step(TURN);
  psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_STEP, 0xFFF6);  // -10
  psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_FRAMES, 1);
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 5);
  EXPECT_EQ(run(), (Lines{"motion 1016 4 0 0"}));  // one frame left: turns and walks at once
  // 5 - 10 gives -5, kept as a full 32-bit value. The heading is not cut to 16 bits, so
  // comparisons have to use the wide number.
  EXPECT_EQ(yaw(), 0xFFFFFFFBu);
  EXPECT_EQ(step(), u32{WALK_ARRIVE});
  psp_store_float(CHAR + LOBBY_CHARACTER_WALK_TARGET, 100.0f);
  psp_store_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 4, 1.0f);
  psp_store_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 8, 100.0f);
  // Arrival is a 3D distance of at most 50.0. An offset of 30 and 41 is about 50.8 away and fails,
  // while 30 and 40 is exactly 50 and passes. Arriving also sets the countdown of 15 that the fade
  // uses.
  const struct {
    f32 dx, dy;
    bool arrives;
  } cases[] = {{30.0f, 41.0f, false}, {30.0f, 40.0f, true}, {50.0f, 0.0f, true}, {50.5f, 0.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dy);
    set_step(WALK_ARRIVE);
    set_countdown(0);
    psp_store_float(CHAR + LOBBY_CHARACTER_POSITION, 100.0f + c.dx);
    psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 4, 1.0f + c.dy);
    psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 8, 100.0f);
    EXPECT_EQ(run(), (Lines{}));
    EXPECT_EQ(step(), c.arrives ? u32{FADE_OUT} : u32{WALK_ARRIVE});
    EXPECT_EQ(countdown(), c.arrives ? 15 : 0);
  }
}

// The alpha drops by 16 a frame for 15 frames. The last frame takes 31 to 15, then forces 0 and
// sets the hidden flag, so the end of the fade depends on the countdown and not on the alpha
// reaching 0.
TEST_F(Action126Test, FadeOutLowersTheAlphaWithWrapThenHides) {
  set_step(FADE_OUT);
  psp_store_u8(CHAR + LOBBY_CHARACTER_ALPHA, 255);
  set_countdown(15);
  for (int i = 0; i < 14; ++i) run();
  EXPECT_EQ(alpha(), 255u - 14 * 16);  // 31
  EXPECT_EQ(step(), u32{FADE_OUT});
  EXPECT_EQ(flags() & LOBBY_CHARACTER_HIDDEN, 0u);
  run();
  EXPECT_EQ(alpha(), 0u);  // 15 before it is set to 0
  EXPECT_EQ(flags() & LOBBY_CHARACTER_HIDDEN, LOBBY_CHARACTER_HIDDEN);
  EXPECT_EQ(step(), u32{HIDDEN_WAIT_SET});
  set_step(FADE_OUT);
  psp_store_u8(CHAR + LOBBY_CHARACTER_ALPHA, 8);
  // With 5 frames left, one run cannot finish the fade, so the wrapped value stays visible instead
  // of being replaced by 0.
  set_countdown(5);
  run();
  EXPECT_EQ(alpha(), 248u);  // 8 - 16 wraps
}

// The scenes that took the step 25 branch wait 117 frames here and the other one 90. The animation
// speed is set to 3.0 first to show that the step puts it back to 1.0.
TEST_F(Action126Test, TheHiddenWaitIsLongerInShortScenes) {
  for (const u32 id : {92u, 89u, 88u, 91u}) {
    SCOPED_TRACE(id);
    scene_id(id);
    set_step(HIDDEN_WAIT_SET);
    psp_store_float(CHAR + LOBBY_CHARACTER_ANIM_SPEED, 3.0f);
    EXPECT_EQ(run(), (Lines{}));
    EXPECT_EQ(countdown(), id == 91 ? 90 : 117);
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_ANIM_SPEED), 1.0f);
    EXPECT_EQ(step(), u32{REAPPEAR});
  }
}

// A countdown of 2 gives one idle frame, then the reappearance on the second. The expected lines
// fix the call order: burst, two rings, then the motion. Flags of 0x7 become 0x3, so bit 0x4 is
// cleared and the two lower bits survive.
TEST_F(Action126Test, ReappearAtPointBWithItsEffectsThenStep10) {
  set_step(REAPPEAR);
  set_countdown(2);
  psp_store_u32(CHAR + LOBBY_CHARACTER_FLAGS, 0x7);
  EXPECT_EQ(run(), (Lines{}));
  EXPECT_EQ(step(), u32{REAPPEAR});
  psp_store_float(CHAR + LOBBY_CHARACTER_POSITION_W, 9.0f);
  EXPECT_EQ(run(), (Lines{"burst 1 0 1.000000", "ring 255 8 0 0", "ring 255 9 0 0", "motion 1048 4 0 0"}));
  EXPECT_EQ(pos(0), 13041.0f);
  EXPECT_EQ(pos(1), 1.0f);
  EXPECT_EQ(pos(2), 8456.0f);
  EXPECT_EQ(pos(3), 0.0f);
  EXPECT_EQ(yaw(), 42781u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 2u);
  EXPECT_EQ(alpha(), 255u);
  EXPECT_EQ(flags(), 0x3u);
  EXPECT_EQ(step(), 10u);
}

// TALK_START remembers all four position words when the conversation opens, and TALK_WAIT writes
// them back on a frame while it is open. Moving the character to 99.0 in between shows this,
// because the next run returns it to 10, 11, 12 and 13.
TEST_F(Action126Test, TheConversationHoldsTheCharacterWhereItStoodUntilClosed) {
  set_step(TALK_START);
  for (u32 i = 0; i < 4; ++i) psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 4 * i, 10.0f + i);
  EXPECT_EQ(run(), (Lines{"window 390"}));
  EXPECT_EQ(step(), u32{TALK_START});
  window = 1;
  EXPECT_EQ(run(), (Lines{"window 390", "talk_start 1 1", "page 12 0"}));
  EXPECT_EQ(step(), u32{TALK_WAIT});
  for (u32 i = 0; i < 4; ++i) psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 4 * i, 99.0f);
  EXPECT_EQ(run(), (Lines{"talk_update 0"}));
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(pos(i), 10.0f + i);
  EXPECT_EQ(step(), u32{TALK_WAIT});
  talking = 0;
  run();
  EXPECT_EQ(step(), u32{POSE_1049});
  // POSE_1049 waits for layer 0 to end before it starts its motion, so a motion still playing is
  // not cut off.
  layer0_running(true);
  EXPECT_EQ(run(), (Lines{}));
  layer0_running(false);
  EXPECT_EQ(run(), (Lines{"motion 1049 4 0 0"}));
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 2u);
  EXPECT_EQ(step(), u32{PLAYER_22});
  // The earlier 1 would let PLAYER_22 pass at once, so the answer goes back to 0 to show the wait
  // for frame 110 first.
  window = 0;
  EXPECT_EQ(run(), (Lines{"window 110"}));
  window = 1;
  EXPECT_EQ(run(), (Lines{"window 110", "player 22"}));
  EXPECT_EQ(step(), u32{END_WAIT30});
}

// The countdown of 30 starts only after layer 0 has ended. 29 frames leave the running byte set
// and the 30th clears it. The step never advances, and the countdown goes below 0, so the release
// must hold for negative counts as well.
TEST_F(Action126Test, TheEndWaitsThirtyFramesAndReleasesTheSceneEveryFrameAfter) {
  set_step(END_WAIT30);
  layer0_running(true);
  run();
  EXPECT_EQ(step(), u32{END_WAIT30});
  layer0_running(false);
  run();
  EXPECT_EQ(countdown(), 30);
  EXPECT_EQ(step(), u32{WAIT_RELEASE});
  psp_store_u8(SCENE + GAME_SUB_PROGRESS_EVENT_RUNNING, 1);
  for (int i = 0; i < 29; ++i) run();
  EXPECT_EQ(running(), 1u);
  run();
  EXPECT_EQ(running(), 0u);
  psp_store_u8(SCENE + GAME_SUB_PROGRESS_EVENT_RUNNING, 1);
  run();
  EXPECT_EQ(running(), 0u);
  EXPECT_EQ(countdown(), -1);
  EXPECT_EQ(step(), u32{WAIT_RELEASE});
}

// The effect and the sound fire on the frame that brings the countdown to 7, hence the start at 8.
// At 0 the turn step doubles and the frame count halves, dropping the remainder: 5 frames become
// 2, which cover 4 old steps rather than 5.
TEST_F(Action126Test, TheSpeedupFiresAtSevenAndDoublesTheTurnAtItsEnd) {
  set_step(TURN_SPEEDUP);
  set_countdown(8);
  psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_STEP, 0x4001);
  psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_FRAMES, 5);
  EXPECT_EQ(run(), (Lines{"effect 10 2", "sound 7 116 0 69 1 0 0 0"}));
  EXPECT_EQ(step(), u32{TURN_SPEEDUP});
  for (int i = 0; i < 6; ++i) EXPECT_EQ(run(), (Lines{}));
  EXPECT_EQ(run(), (Lines{}));  // 0: the turn doubled and halved
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), -32766);  // 0x8002 in 16 bits
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 2);
  EXPECT_EQ(step(), u32{FAST_TURN});
  set_step(TURN_SPEEDUP);
  // Starting at 1 passes straight to 0 without meeting 7, so no effect is logged. Halving -3 to -1
  // rounds towards zero, where an arithmetic shift right would give -2.
  set_countdown(1);
  psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_FRAMES, 0xFFFD);  // -3 halves to -1
  EXPECT_EQ(run(), (Lines{}));
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), -1);
  EXPECT_EQ(step(), u32{FAST_TURN});
}

// The turn is applied before the end check, so the second frame adds its 100 and starts the walk
// in the same run. The step reached is 18, one past the last name in the enum.
TEST_F(Action126Test, TheFastTurnEndsWithTheWalkAtSpeedOneAndAHalf) {
  set_step(FAST_TURN);
  psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_STEP, 100);
  psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_FRAMES, 2);
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0);
  EXPECT_EQ(run(), (Lines{}));
  EXPECT_EQ(yaw(), 100u);
  EXPECT_EQ(run(), (Lines{"motion 1012 4 0 0"}));
  EXPECT_EQ(yaw(), 200u);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_ANIM_SPEED), 1.5f);
  EXPECT_EQ(step(), u32{FAST_TURN} + 1);
}

// The shortcut acts from a step that would otherwise wait on the conversation, and with layer 0
// still running. It clears the countdown of 44, so the release routine finishes in the same call
// instead of 44 frames later. It also moves the phase to 3, which keeps the next frame from
// repeating it.
TEST_F(Action126Test, PhaseTwoPutsTheCharacterAtItsFinalPoseOnceAndRunsStep15) {
  phase(2);
  set_step(TALK_WAIT);
  psp_store_u32(CHAR + LOBBY_CHARACTER_FLAGS, 0x6);
  psp_store_u8(CHAR + LOBBY_CHARACTER_ALPHA, 0);
  psp_store_float(CHAR + LOBBY_CHARACTER_POSITION_W, 9.0f);
  layer0_running(true);
  set_countdown(44);
  psp_store_u8(SCENE + GAME_SUB_PROGRESS_EVENT_RUNNING, 1);
  EXPECT_EQ(run(), (Lines{"always 1049 0 86 0"}));  // step 15's routine: the release countdown
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_POSITION), 0x4640CB33u);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_POSITION + 8), 0x45F8E2F6u);
  EXPECT_EQ(pos(1), 1.0f);
  EXPECT_EQ(pos(3), 9.0f);  // the fourth word stays
  EXPECT_EQ(yaw(), 42781u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 2u);
  EXPECT_EQ(alpha(), 255u);
  EXPECT_EQ(flags(), 0x2u);
  EXPECT_EQ(psp_load_u32(SCENE + GAME_SUB_PROGRESS_EVENT_PHASE), 3u);
  EXPECT_EQ(countdown(), -1);  // 0, then step 15's countdown
  EXPECT_EQ(running(), 0u);
  EXPECT_EQ(step(), 15u);
  EXPECT_EQ(run(), (Lines{}));  // phase 3 now: no shortcut again
}

// 31 is the first number past the table's 31 slots, so it must not be used as an index. The
// heading of 77 and the unchanged step show that the frame left both alone.
TEST_F(Action126Test, AStepOf31OrMoreRunsNothing) {
  for (const u32 s : {31u, 255u}) {
    set_step(s);
    psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 77);
    EXPECT_EQ(run(), (Lines{}));
    EXPECT_EQ(step(), s);
    EXPECT_EQ(yaw(), 77u);
  }
}
