// The shoulder, path, attached, focus and script camera controllers: activation, their state
// machines and the main rules of their views.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/eboot/camera_session/camera_test_world.h"
#include "game/eboot/camera_session/camera_controller.h"

namespace {

using namespace camera_test;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// One full turn in radians. Angles in these controllers are 16-bit, 65536 units to a turn, so a
// test turns units into radians as units * TAU / 65536.
constexpr f32 TAU = 6.2831855f;

// Shared base of the controller tests. It puts fakes in place of the routines the controllers
// call, so that a test picks the blend weight itself and the easing power comes from the host's
// maths library.
class ViewsTest : public CameraWorld {
 protected:
  // The fake reads this through the captured this at call time, so a test can change it between
  // two runs. At 0 the shoulder camera uses its resting offsets alone.
  f32 weight = 0.0f;
  void SetUp() override {
    CameraWorld::SetUp();
    fake_float(eb::camera_blend_weight::address, [this] { return weight; });
    fake_fn(eb::camera_blend_begin::address, [] {});
    // The power routine takes its base in f12 and its exponent in f13, the two registers
    // view_stack_ease loads before the call, so the fake has to read them from the guest
    // registers.
    fake_float(eb::powf_vfpu::address, [] { return std::pow(guest_regs.f[12], guest_regs.f[13]); });
  }
  // Passes the address of controller k in a0, the one argument the init and update routines take.
  // Whatever else they need they read from guest memory, so a test prepares that before it calls
  // this.
  void run(u32 address, u32 k) {
    reg(R_A0) = controller(k);
    call(address);
  }
  // Compares three consecutive floats at a guest address. The fourth, w, is left out; the area
  // view test checks it on its own.
  void near3(u32 a, f32 x, f32 y, f32 z, f32 eps = 1e-3f) {
    EXPECT_NEAR(at(a), x, eps);
    EXPECT_NEAR(at(a + 4), y, eps);
    EXPECT_NEAR(at(a + 8), z, eps);
  }
};

// ---- Script camera slot.

class ScriptSlotTest : public ViewsTest {
 protected:
  static constexpr u32 V = CAM + CAMERA_VIEWS + 5 * CAMERA_CONTROLLER_SIZE;
  static constexpr u32 S = V + CAMERA_CONTROLLER_STATE;
  // Each player call takes one result off the front, so a test has to queue at least as many
  // results as the player calls it causes.
  std::vector<u32> script, shot;  // the results the players give, in order
  void SetUp() override {
    ViewsTest::SetUp();
    // The result reaches script_camera_update in v0, and its sign decides what follows: above 0
    // ends the request, 0 writes the mark 1 at S + 79, below 0 writes 0xFF there. Either of the
    // last two keeps the view alive.
    fake_word(eb::camera_script_step::address, [this] {
      EXPECT_EQ(reg(R_A0), V);
      const u32 r = script.front();
      script.erase(script.begin());
      return r;
    });
    fake_word(eb::camera_shot_step::address, [this] {
      EXPECT_EQ(reg(R_A0), V);
      const u32 r = shot.front();
      shot.erase(shot.begin());
      return r;
    });
    // The request kind table picks the player. An entry of 0xFFFFFFFF means the shot player and
    // any other value the script interpreter, so id 7 runs as a script and id 9 as a shot.
    psp_store_u32(0x08938234 + 4 * 7, 3);
    psp_store_u32(0x08938234 + 4 * 9, 0xFFFFFFFF);
  }
  // Posts a request the way the update looks for it: a non-zero id with its object word. The done
  // flag is cleared as well, so that a 1 found there later must come from the run under test.
  void post(u32 id, u32 parameter) {
    psp_store_u8(CAM + 2688, id);
    psp_store_u32(CAM + 2684, parameter);
    psp_store_u8(CAM + 2730, 0);
  }
};

// The slot is filled with a pattern first, so that a zero read back was written by the init and
// was not there before. The two fields set by hand get known non-zero values for the same reason.
TEST_F(ScriptSlotTest, InitAndAnIdleSlot) {
  pattern_fill(V, CAMERA_CONTROLLER_SIZE);
  psp_store_u16(V + CAMERA_CONTROLLER_BLEND_LEFT, 5);
  psp_store_u8(S + 154, 1);
  run(eb::script_camera_init::address, 5);
  EXPECT_EQ(psp_load_u32(V + CAMERA_CONTROLLER_ROLL), 0u);
  EXPECT_EQ(psp_load_u8(S + 78), 0u);  // no request, no player, no object, no stop
  EXPECT_EQ(psp_load_u8(S + 79), 0u);
  EXPECT_EQ(psp_load_u32(S + 80), 0u);
  EXPECT_EQ(psp_load_u8(S + 155), 0u);
  // The init does not write the run byte, so the fill would still be in it. The update looks for a
  // new request only when that byte is 0; with 1 or 2 it would step a player instead.
  psp_store_u32(V + CAMERA_CONTROLLER_RUN, 0);
  psp_store_u8(CAM + 2688, 0);
  EXPECT_EQ(psp_load_u32(V + CAMERA_CONTROLLER_FOV), 0x3F75BE0Bu);
  EXPECT_EQ(psp_load_u16(V + CAMERA_CONTROLLER_BLEND_LEFT), 0u);
  EXPECT_EQ(psp_load_u8(S + 154), 0u);
  run(eb::script_camera_update::address, 5);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_PRODUCED), 0u);
  EXPECT_EQ(calls(eb::camera_script_step::address), 0u);
}

// Follows one script request through the three kinds of result. The queue 0, -1, 1 gives a frame
// with mark 1, a frame with mark 0xFF, and the frame that ends the request and raises the done
// flag.
TEST_F(ScriptSlotTest, ARequestPlaysUntilItsPlayerEnds) {
  post(7, 0xABCD0001);
  // Taking a request clears this as a whole word and not just the blend byte. Starting with all
  // bits set makes a narrower store show up in the check.
  psp_store_u32(V + CAMERA_CONTROLLER_BLEND, 0xFFFFFFFF);
  psp_store_u8(S + 155, 1);  // the last request's end mark
  script = {0, static_cast<u32>(-1), 1};
  run(eb::script_camera_update::address, 5);
  EXPECT_EQ(psp_load_u8(S + 155), 0u);
  // Again from the start, as the rest of the test expects it.
  psp_store_u8(V + CAMERA_CONTROLLER_RUN, 0);
  post(7, 0xABCD0001);
  psp_store_u32(V + CAMERA_CONTROLLER_BLEND, 0xFFFFFFFF);
  script = {0, static_cast<u32>(-1), 1};
  run(eb::script_camera_update::address, 5);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_RUN), 1u);
  EXPECT_EQ(psp_load_u8(S + 78), 7u);
  EXPECT_EQ(psp_load_u32(S + 80), 0xABCD0001u);
  EXPECT_EQ(psp_load_u32(V + CAMERA_CONTROLLER_BLEND), 0u);
  EXPECT_EQ(psp_load_u8(CAM + 2688), 0u);  // taken
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_PRODUCED), 1u);
  EXPECT_EQ(psp_load_u8(S + 79), 1u);
  run(eb::script_camera_update::address, 5);
  EXPECT_EQ(psp_load_u8(S + 79), 0xFFu);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_PRODUCED), 1u);
  // Set while the request is playing, because taking a request clears S + 155 but not S + 154. It
  // is the end of the request that has to clear this one.
  psp_store_u8(S + 154, 1);
  run(eb::script_camera_update::address, 5);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_PRODUCED), 0u);  // the frame it ends
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_RUN), 0u);
  EXPECT_EQ(psp_load_u8(S + 78), 0u);
  EXPECT_EQ(psp_load_u32(S + 80), 0u);
  EXPECT_EQ(psp_load_u8(S + 79), 0u);
  EXPECT_EQ(psp_load_u8(S + 154), 0u);
  EXPECT_EQ(psp_load_u8(CAM + 2730), 1u);
  EXPECT_EQ(calls(eb::camera_shot_step::address), 0u);
}

TEST_F(ScriptSlotTest, AShotRequestThatEndsInItsFirstFrame) {
  post(9, 0x08C00000);
  shot = {1};
  run(eb::script_camera_update::address, 5);
  EXPECT_EQ(calls(eb::camera_shot_step::address), 1u);
  // A shot that ends in its first frame still gives a view for that frame. The update sets the
  // produced byte after the first step whatever the result, and the ending branch resets the run
  // byte without touching it. In a later frame the byte stays 0 from the start of the update, as
  // the script test shows.
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_PRODUCED), 1u);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_RUN), 0u);
  EXPECT_EQ(psp_load_u8(CAM + 2730), 1u);
  EXPECT_EQ(psp_load_u8(S + 78), 0u);
  // An unknown player byte calls nothing and changes nothing.
  psp_store_u8(V + CAMERA_CONTROLLER_RUN, 3);
  run(eb::script_camera_update::address, 5);
  EXPECT_EQ(calls(eb::camera_shot_step::address), 1u);
}

// ---- Focus camera: area view and view stack.

class FocusTest : public ViewsTest {
 protected:
  static constexpr u32 V = CAM + CAMERA_VIEWS + 4 * CAMERA_CONTROLLER_SIZE;
  // The view stack's state lies 16 bytes into the controller's state, where focus_camera_update
  // points a1. The area view's own state starts 12 bytes before it, at V + 164.
  static constexpr u32 C = V + 176;
  // The answer of the actor flag test. At 0 the area view gives up and the update goes on to the
  // view stack, which is what the stack tests rely on.
  u32 flag = 0;
  void SetUp() override {
    ViewsTest::SetUp();
    fake_word(eb::camera_focus_actor_flag_test::address, [this] { return flag; });
    // Leaves an idle stack with no levels, command 0 and an easing length of 15. The counter is
    // not written by the init, so tests that depend on its value set it or push with command 1,
    // which resets it.
    run(eb::focus_camera_init::address, 4);
    // The active slot 0's view, the start of level 0.
    put3(controller(0), 0.0f, 0.0f, 0.0f);
    // The stack copies the active slot's eye, target and field of view into level 0's start on
    // each update, so these values stay the start of the first level for as long as slot 0 is the
    // active one.
    put3(controller(0) + 16, 0.0f, 0.0f, 100.0f);
    put(controller(0) + CAMERA_CONTROLLER_FOV, 1.0f);
    put(controller(0) + CAMERA_CONTROLLER_ROLL, 0.25f);
    // Entry points inside view_stack_update, indexed by a level's kind: 0 is the pair focus, 1, 4
    // and 5 the pad adjustment that runs on into the orbit, 2 the explicit eye and 3 the plain
    // orbit. The update jumps through this table, so each address must be one of its labels.
    const u32 handlers[6] = {0x0888ab0c, 0x0888abec, 0x0888ae68, 0x0888ad84, 0x0888abec, 0x0888abec};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x08931984 + 4 * i, handlers[i]);
    put3(ACTOR + GAME_ACTOR_POSITION, 0.0f, 0.0f, 1000.0f);
  }
  // Prepares a push but does not perform it: the next update sees phase 0 with command 1, resets
  // the counter and raises the level count. The kind, height and distance therefore go into slot
  // n, the current count, which becomes the top level. The requested field of view at C + 80 is a
  // single value shared by the levels.
  void push_orbit(f32 height, f32 distance) {
    psp_store_u8(C + 0, 0);
    psp_store_u8(C + 48, 1);
    const u32 n = psp_load_u32(C + 84);
    psp_store_u8(C + 49 + n, 3);
    put(C + 56 + 4 * n, height);
    put(C + 68 + 4 * n, distance);
    put(C + 80, 0.5f);
    psp_store_u16(C + 52, 15);
  }
};

TEST_F(FocusTest, TheInitClearsTheViewStack) {
  pattern_fill(V, CAMERA_CONTROLLER_SIZE);
  run(eb::focus_camera_init::address, 4);
  EXPECT_EQ(psp_load_u32(V + CAMERA_CONTROLLER_FOV), 0x3F75BE0Bu);
  EXPECT_EQ(psp_load_u32(V + CAMERA_CONTROLLER_ROLL), 0u);
  EXPECT_EQ(psp_load_u32(V + 164), 0u);
  EXPECT_EQ(psp_load_u32(V + 176), 0u);
  // The length must not be left at 0, because view_stack_ease multiplies the counter by 1 /
  // length.
  EXPECT_EQ(psp_load_u16(V + 228), 15u);
  EXPECT_EQ(psp_load_u8(V + 224), 0u);
  EXPECT_EQ(psp_load_u32(V + 260), 0u);
}

// The view stack entered on its own (its caller restores s0 itself): an idle stack produces no
// view and hands back the caller's registers.
TEST_F(FocusTest, AnIdleViewStackProducesNothing) {
  // Set beforehand to show that the stack clears it by itself. Through focus_camera_update this
  // would not be visible, since the area view has already cleared the byte by then.
  psp_store_u8(V + CAMERA_CONTROLLER_PRODUCED, 1);
  psp_store_u8(C + FOCUS_CAMERA_STATE_PHASE, 0);
  psp_store_u8(C + FOCUS_CAMERA_STATE_COMMAND, 0);
  reg(R_A0) = V;
  reg(R_A1) = C;
  call(eb::view_stack_update::address);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_PRODUCED), 0u);
}

// Returning: a push goes back to easing in; the last level's drop leaves the counter at 0 even
// from below it; a drop onto a lower level eases that one in again over 15 frames.
TEST_F(FocusTest, TheReturnPhaseStates) {
  // Each row starts in phase 2. Row one: command 1 lowers the counter from 5 to 4 and turns back
  // to phase 1. Row two: 0xFFFF is -1 as a signed value, so it is not lowered further, and
  // dropping the only level resets phase, command and counter but leaves the length at 9. Row
  // three: one level remains, so it becomes current with counter and length both 15.
  struct Case {
    u32 levels, command, counter, length;
    u32 phase_after, command_after, counter_after, length_after, levels_after;
  } const cases[] = {
      {1, 1, 5, 9, 1, 1, 4, 9, 1},
      {1, 0, 0xFFFF, 9, 0, 0, 0, 9, 0},
      {2, 0, 0, 9, 1, 2, 15, 15, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levels * 100 + c.command * 10 + (c.counter & 0xF));
    psp_store_u8(C + FOCUS_CAMERA_STATE_PHASE, 2);
    psp_store_u8(C + FOCUS_CAMERA_STATE_COMMAND, c.command);
    psp_store_u16(C + FOCUS_CAMERA_STATE_COUNTER, c.counter);
    psp_store_u16(C + FOCUS_CAMERA_STATE_LENGTH, c.length);
    psp_store_u32(C + FOCUS_CAMERA_STATE_LEVELS, c.levels);
    // When a level is still on the stack, its handler runs in the same update, so both slots need
    // a kind with a valid table entry.
    for (u32 i = 0; i < 2; ++i) psp_store_u8(C + FOCUS_CAMERA_STATE_KINDS + i, 3);  // orbits
    reg(R_A0) = V;
    reg(R_A1) = C;
    call(eb::view_stack_update::address);
    EXPECT_EQ(psp_load_u8(C + FOCUS_CAMERA_STATE_PHASE), c.phase_after);
    EXPECT_EQ(psp_load_u8(C + FOCUS_CAMERA_STATE_COMMAND), c.command_after);
    EXPECT_EQ(psp_load_u16(C + FOCUS_CAMERA_STATE_COUNTER), c.counter_after);
    EXPECT_EQ(psp_load_u16(C + FOCUS_CAMERA_STATE_LENGTH), c.length_after);
    EXPECT_EQ(psp_load_u32(C + FOCUS_CAMERA_STATE_LEVELS), c.levels_after);
  }
}

TEST_F(FocusTest, TheAreaViewTurnsItsOffsetsWithTheActor) {
  EXPECT_EQ(psp_load_u16(V + 228), 15u);
  flag = 1;
  // The area id 3 selects index byte 2. Offset records are 24 bytes, an eye and a target of 12
  // bytes each, so record 2 has its eye at 48 and its target at 60. The fields of view are 4 bytes
  // each, which puts this one at 8.
  psp_store_u16(STATE + 0x6AF0E, 3);
  psp_store_u8(0x089340E4 + 3, 2);
  put3(0x08933CA0 + 48, 0.0f, 100.0f, -200.0f);
  put3(0x08933CA0 + 60, 10.0f, 0.0f, 0.0f);
  put(0x08934048 + 8, 0.75f);
  // 0x4000 is a quarter turn, with sine 1 and cosine 0, so turn_y maps (x, y, z) to (z, y, -x).
  // The eye offset (0, 100, -200) becomes (-200, 100, 0) and the target offset (10, 0, 0) becomes
  // (0, 0, -10). Added to the actor at (0, 0, 1000) they give the two points checked below.
  psp_store_u16(ACTOR + GAME_ACTOR_HOME_YAW, 0x4000);
  psp_store_u32(ACTOR + 1364, 0x1234);
  put(ACTOR + GAME_ACTOR_POSITION + 12, 7.0f);
  put(V + CAMERA_CONTROLLER_ROLL, 0.5f);
  psp_store_u32(V + 164 + 4, 0xEEEE);
  run(eb::focus_camera_update::address, 4);
  EXPECT_EQ(psp_load_u32(V + 164 + 4), 1u);  // the flag test's answer, kept on a flagged frame too
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_PRODUCED), 1u);
  near3(V, -200.0f, 100.0f, 1000.0f);
  near3(V + 16, 0.0f, 0.0f, 990.0f);
  EXPECT_EQ(at(V + 12), 7.0f);  // the actor's w
  EXPECT_EQ(at(V + CAMERA_CONTROLLER_FOV), 0.75f);
  EXPECT_EQ(at(V + CAMERA_CONTROLLER_ROLL), 0.0f);
  EXPECT_EQ(psp_load_u32(V + 164 + 8), 0x1234u);
  // Put back to a non-zero value for the second flagged frame. The area state byte is already 1 by
  // then, so the entry step that clears the roll and records the actor's word at +1364 is skipped.
  put(V + CAMERA_CONTROLLER_ROLL, 0.5f);
  run(eb::focus_camera_update::address, 4);
  EXPECT_EQ(at(V + CAMERA_CONTROLLER_ROLL), 0.5f);  // cleared on the first frame only
  // Losing the flag clears the area state byte, so the next flagged frame would count as a first
  // one again.
  flag = 0;
  run(eb::focus_camera_update::address, 4);
  EXPECT_EQ(psp_load_u8(V + 164), 0u);
  EXPECT_EQ(psp_load_u32(V + 164 + 4), 0u);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_PRODUCED), 0u);  // the idle view stack gives none
}

// A push of an orbit level eases in over 15 frames, holds, and a pop eases back and drops it.
TEST_F(FocusTest, TheViewStackPushesHoldsAndPops) {
  push_orbit(50.0f, 200.0f);
  for (u32 k = 0; k <= 15; ++k) {  // the push's own frame has counter 0
    SCOPED_TRACE(k);
    run(eb::focus_camera_update::address, 4);
    EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_PRODUCED), 1u);
    // Uses the same form as view_stack_ease, the counter times the reciprocal of the length, to
    // stay close to its rounding. At k = 5, x is 1/3 and t = 1 - (2/3)^2.25, about 0.598, which
    // gives a field of view of about 0.701.
    const f32 x = static_cast<f32>(k) * (1.0f / 15.0f);
    const f32 t = 1.0f - std::pow(1.0f - x, 2.25f);
    EXPECT_NEAR(at(V + CAMERA_CONTROLLER_FOV), 0.5f * t + 1.0f * (1.0f - t), 1e-5f);
    EXPECT_NEAR(at(V + 16 + 8), 1000.0f * t + 100.0f * (1.0f - t), 1e-2f);
    // The command changes from 1 to 2 in the very frame the counter reaches the length. From then
    // on the counter stays put and the level holds at full weight.
    EXPECT_EQ(psp_load_u8(C + 48), k == 15 ? 2u : 1u);
  }
  // At full weight the eye is 200 from the focus point (0, 50, 1000) toward the start eye.
  const f32 dz = -1000.0f, dy = -50.0f, len = std::sqrt(dz * dz + dy * dy);
  // The direction (0, -50, -1000) has a length of about 1001.25, so the eye ends near (0, 40.01,
  // 800.25): on the line to the start eye, but only 200 along it.
  near3(V, 0.0f, 50.0f + 200.0f * dy / len, 1000.0f + 200.0f * dz / len, 1e-2f);
  // The roll is not eased. It is copied from the active slot in each frame that gives a view.
  EXPECT_EQ(at(V + CAMERA_CONTROLLER_ROLL), 0.25f);
  // Command 3 asks for the pop. The frame that sees it only changes the phase and leaves the
  // counter at 15, which is why the loop below starts at 14.
  psp_store_u8(C + 48, 3);
  run(eb::focus_camera_update::address, 4);  // the phase turns to returning
  EXPECT_EQ(psp_load_u8(C + 0), 2u);
  for (u32 k = 14; k >= 1; --k) {
    run(eb::focus_camera_update::address, 4);
    // Returning uses the falling curve x^2.25 and not the rising one run backwards. At k = 14 the
    // weight is about 0.856.
    EXPECT_NEAR(at(V + CAMERA_CONTROLLER_FOV), 0.5f * std::pow(k / 15.0f, 2.25f) + 1.0f * (1.0f - std::pow(k / 15.0f, 2.25f)),
                1e-5f) << k;
  }
  run(eb::focus_camera_update::address, 4);  // the counter reaches 0: the level is dropped
  // Dropping the last level leaves the update before a handler runs, so the produced byte keeps
  // the 0 written at its start.
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_PRODUCED), 0u);
  EXPECT_EQ(psp_load_u32(C + 84), 0u);
  EXPECT_EQ(psp_load_u8(C + 0), 0u);
  EXPECT_EQ(psp_load_u8(C + 48), 0u);
}

TEST_F(FocusTest, ASecondLevelDropsBackToTheFirstAtFullWeight) {
  push_orbit(50.0f, 200.0f);
  // Only command 1 resets the counter at a push. With command 2 the counter of 15 set below
  // survives and equals the length, so the weight is 1 in the first frame.
  psp_store_u8(C + 48, 2);  // arriving at once
  psp_store_u16(C + 54, 15);
  run(eb::focus_camera_update::address, 4);
  EXPECT_EQ(psp_load_u32(C + 84), 1u);
  // The explicit eye on top.
  psp_store_u8(C + 0, 0);
  psp_store_u8(C + 48, 1);
  psp_store_u8(C + 49 + 1, 2);
  put3(C + 16, 7.0f, 8.0f, 9.0f);
  // On a push above the first level, the start view is taken from this controller's own last
  // output and not from the active slot. A value that no easing step here produces shows where the
  // start came from.
  put(V + CAMERA_CONTROLLER_FOV, 0.625f);  // the slot's own field of view at the push
  run(eb::focus_camera_update::address, 4);
  EXPECT_EQ(psp_load_u32(C + 84), 2u);
  EXPECT_EQ(at(C + FOCUS_CAMERA_STATE_START_FOVS + 4), 0.625f);
  const f32 start_x = at(C + 112 + 16);  // the slot's own output at the push
  EXPECT_NEAR(at(V), start_x, 1e-4f);     // counter 0: the start view
  run(eb::focus_camera_update::address, 4);
  const f32 t = 1.0f - std::pow(1.0f - 1.0f / 15.0f, 2.25f);
  EXPECT_NEAR(at(V), 7.0f * t + start_x * (1.0f - t), 1e-4f);
  // Jumps straight to the last returning frame: the counter goes from 1 to 0 in one update, and
  // the top level is dropped in it.
  psp_store_u8(C + 0, 2);
  psp_store_u8(C + 48, 3);
  psp_store_u16(C + 54, 1);
  run(eb::focus_camera_update::address, 4);
  EXPECT_EQ(psp_load_u32(C + 84), 1u);
  EXPECT_EQ(psp_load_u8(C + 0), 1u);
  EXPECT_EQ(psp_load_u8(C + 48), 2u);
  EXPECT_EQ(psp_load_u16(C + 54), 15u);
  EXPECT_EQ(psp_load_u16(C + 52), 15u);
  // The remaining level gets counter 15 and length 15, so x is 1 and its weight is 1 in the same
  // frame. The requested field of view shows unmixed.
  EXPECT_NEAR(at(V + CAMERA_CONTROLLER_FOV), 0.5f, 1e-6f);
}

// The pair level looks at the point between the focus actor and its second actor (a character:
// 64 above) or its second point (150 above), from the level's start eye.
TEST_F(FocusTest, ThePairLevelFocusesBetweenTwo) {
  // A guest address for the second actor. The test puts it in the pair slot of level 0 and changes
  // its kind byte between the cases.
  constexpr u32 B = 0x08C80000;
  put3(B + GAME_ACTOR_POSITION, 100.0f, 20.0f, 1000.0f);
  put3(C + 16, 0.0f, 40.0f, 0.0f);
  struct Case {
    u32 kind;
    f32 x, y, z;
  };
  // The focus actor stands at (0, 0, 1000). Kind 4 uses the second actor at (100, 20, 1000): the
  // midpoint (50, 10, 1000) raised by 64. Any other kind uses the point at C + 16, (0, 40, 0): the
  // midpoint (0, 20, 500) raised by 150.
  const Case CASES[] = {{4, 50.0f, 10.0f + 64.0f, 1000.0f}, {3, 0.0f, 20.0f + 150.0f, 500.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    psp_store_u8(B + GAME_ACTOR_KIND_BYTE, c.kind);
    // With the level count back at 0, each case pushes level 0 again. Command 2 with counter and
    // length both 15 then gives full weight at once.
    psp_store_u32(C + 84, 0);
    psp_store_u8(C + 0, 0);
    psp_store_u8(C + 48, 2);
    psp_store_u8(C + 49, 0);
    psp_store_u32(C + 4, B);
    psp_store_u16(C + 52, 15);
    psp_store_u16(C + 54, 15);
    put(C + 80, 0.5f);
    run(eb::focus_camera_update::address, 4);
    near3(C + 32, c.x, c.y, c.z);
    // The pair handler copies the level's start eye unblended, so the eye stays put even at weight
    // 1 and only the aim moves.
    near3(V, 0.0f, 0.0f, 0.0f);  // the start eye
  }
}

// One press moves the height by 2 and the distance by 8. Kind 4 keeps its height within 120 to 175
// and kinds 1 and 5 within 40 to 160; the distance stays within 120 to 375. So 174 + 2 stops at
// 175 and 121 - 8 at 120. With both height buttons held, 150 goes up to 152 and back down to 150.
TEST_F(FocusTest, ThePadAdjustsAnOrbitWithinItsLimits) {
  psp_store_u8(CAM + CAMERA_PAD_ADJUST, 1);
  struct Case {
    u32 kind, pad;
    f32 h, d, h_after, d_after;
  };
  const Case CASES[] = {
      {4, 0x10, 174.0f, 200.0f, 175.0f, 200.0f}, {4, 0x40, 121.0f, 200.0f, 120.0f, 200.0f},
      {1, 0x10, 159.0f, 200.0f, 160.0f, 200.0f}, {5, 0x40, 41.0f, 200.0f, 40.0f, 200.0f},
      {1, 0x80, 100.0f, 121.0f, 100.0f, 120.0f}, {1, 0x20, 100.0f, 370.0f, 100.0f, 375.0f},
      {4, 0x50, 150.0f, 200.0f, 150.0f, 200.0f},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.pad);
    // Must come before push_orbit, which picks the slot to fill from the level count.
    psp_store_u32(C + 84, 0);
    push_orbit(c.h, c.d);
    // Must come after push_orbit, which writes kind 3, the orbit without pad adjustment.
    psp_store_u8(C + 49, c.kind);
    psp_store_u32(0x08A62C68, c.pad);
    run(eb::focus_camera_update::address, 4);
    EXPECT_EQ(at(C + 56), c.h_after);
    EXPECT_EQ(at(C + 68), c.d_after);
  }
}

// ---- Shoulder camera.

class ShoulderTest : public ViewsTest {
 protected:
  static constexpr u32 V = CAM + CAMERA_VIEWS + CAMERA_CONTROLLER_SIZE;
  static constexpr u32 S = V + CAMERA_CONTROLLER_STATE;
  static constexpr u32 F = CAM + CAMERA_VIEWS + CAMERA_CONTROLLER_STATE;
  static constexpr u32 ENTRY = 0x08933B00;
  void SetUp() override {
    ViewsTest::SetUp();
    // No hit, so the eye stays where the offsets place it and the sweep's point is not used.
    fake_word(gs::collision_sweep_test::address, [] { return 0u; });
    // A floor far below, so that the clearance rule does not lift the eye unless a test changes
    // this.
    fake_float(eb::camera_floor_height::address, [] { return -1000.0f; });
    // The shoulder camera works from controller 0's heading, distance entry, roll and field of
    // view, and stops when that controller has no view.
    psp_store_u8(controller(0) + CAMERA_CONTROLLER_PRODUCED, 1);
    psp_store_u8(F + FOLLOW_CAMERA_STATE_AUTO_TURN, 1);
    psp_store_u32(F + FOLLOW_CAMERA_STATE_ENTRY, ENTRY);
    put(ENTRY + 8, 300.0f);
    put(ENTRY + 16, 90.0f);
    // The clearance above the floor. The other two entry values are blended in by the weight, so
    // at the weight of 0 used here they have no effect on the view.
    put(ENTRY + 24, 20.0f);
    put3(0x08933AC0, 0.0f, 0.0f, 100.0f);
    // A zero aim shift makes the denominator of the plane intersection 0, and the update then
    // takes the target itself instead of dividing.
    put3(0x08933AD0, 0.0f, 0.0f, 0.0f);
    put3(ACTOR + GAME_ACTOR_POSITION, 10.0f, 20.0f, 30.0f);
    psp_store_u8(ACTOR + PLAYER_CHARACTER_BLEND_SELECTOR, static_cast<u8>(-17));  // 34 x -17 + 584 = 6
    put(controller(0) + CAMERA_CONTROLLER_ROLL, 0.1f);
    put(controller(0) + CAMERA_CONTROLLER_FOV, 0.9f);
  }
};

TEST_F(ShoulderTest, ItTakesOverWhileTheAutomaticTurnRuns) {
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x8000);  // facing -z: straight behind is heading 0
  psp_store_u16(S + SHOULDER_CAMERA_STATE_YAW_GOAL, 0xF800);  // a last run's leftovers
  psp_store_u16(S + SHOULDER_CAMERA_STATE_YAW, 0x0100);
  psp_store_u8(CAM + CAMERA_FOLLOW_ACTIVE, 1);
  run(eb::shoulder_camera_update::address, 1);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_RUN), 1u);
  // The start writes this goal over the leftover. The actor's yaw with its top bit flipped is 0,
  // which lies in the dead zone, so the swing rule does not change it afterwards.
  EXPECT_EQ(psp_load_u16(S + SHOULDER_CAMERA_STATE_YAW_GOAL), 2048u);
  EXPECT_EQ(psp_load_u8(CAM + CAMERA_FOLLOW_ACTIVE), 0u);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_PRODUCED), 1u);
  EXPECT_EQ(psp_load_u8(CAM + CAMERA_VIEW_INDEX), 1u);
  EXPECT_EQ(psp_load_u16(S + SHOULDER_CAMERA_STATE_PITCH), 6u);
  EXPECT_EQ(psp_load_u16(V + CAMERA_CONTROLLER_BLEND_LEFT), 9u);
  // The start sets 1 and the same update turns it into 2, so the blend weight is already asked for
  // in the first frame.
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_BLEND), 2u);
  // Weight 0: the resting offsets; the yaw offset swings 6/64 of the way to +2048.
  EXPECT_EQ(psp_load_u16(S + SHOULDER_CAMERA_STATE_YAW), 192u);
  EXPECT_NEAR(at(S + 16 + 4), 20.0f + 170.0f, 1e-3f);
  const f32 yaw = 192.0f * TAU / 65536.0f;
  // 192 units are about 0.0184 radians, so the offset of 100 lands near x = 11.84 and z = 129.98.
  // The pitch of 6 units is about 0.0006 radians and hardly changes either, well within the
  // tolerance.
  EXPECT_NEAR(at(V), 10.0f + 100.0f * std::sin(yaw), 0.05f);
  EXPECT_NEAR(at(V + 8), 30.0f + 100.0f * std::cos(yaw), 0.05f);
  EXPECT_EQ(at(V + CAMERA_CONTROLLER_ROLL), 0.1f);
  EXPECT_EQ(at(V + CAMERA_CONTROLLER_FOV), 0.9f);
  // A zero aim shift: the aim point is the target itself.
  near3(V + 16, 10.0f, 190.0f, 30.0f);
  // Running, the pitch closes a quarter of the way to its goal: 100 + (6 - 100) / 4, rounded down.
  psp_store_u16(S + SHOULDER_CAMERA_STATE_PITCH, 100);
  run(eb::shoulder_camera_update::address, 1);
  // The difference of -94 is shifted right by 2 with its sign kept, which gives -24. A division
  // that drops the fraction would give -23 and a pitch of 77.
  EXPECT_EQ(psp_load_u16(S + SHOULDER_CAMERA_STATE_PITCH), 76u);
  // The first frame without the automatic turn stops it.
  psp_store_u8(F + FOLLOW_CAMERA_STATE_AUTO_TURN, 0);
  run(eb::shoulder_camera_update::address, 1);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_PRODUCED), 0u);
  EXPECT_EQ(psp_load_u32(V + CAMERA_CONTROLLER_RUN), 0u);
  // Controller 0 without a view stops it too, even running.
  psp_store_u8(V + CAMERA_CONTROLLER_RUN, 2);
  psp_store_u8(controller(0) + CAMERA_CONTROLLER_PRODUCED, 0);
  run(eb::shoulder_camera_update::address, 1);
  EXPECT_EQ(psp_load_u32(V + CAMERA_CONTROLLER_RUN), 0u);
}

TEST_F(ShoulderTest, ItDoesNotStartWithoutTheAutomaticTurnAndKeepsAboveTheFloor) {
  // From rest, the update stops before it writes the view index, so the view that is shown stays
  // selected.
  psp_store_u8(F + FOLLOW_CAMERA_STATE_AUTO_TURN, 0);
  run(eb::shoulder_camera_update::address, 1);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_PRODUCED), 0u);
  EXPECT_EQ(psp_load_u8(CAM + CAMERA_VIEW_INDEX), 0u);
  psp_store_u8(F + FOLLOW_CAMERA_STATE_AUTO_TURN, 1);
  // The floor at 500 plus the clearance of 20 is above the eye's height of about 190, so the eye
  // is raised to exactly 520.
  fake_float(eb::camera_floor_height::address, [] { return 500.0f; });
  run(eb::shoulder_camera_update::address, 1);
  EXPECT_EQ(at(V + 4), 520.0f);  // the entry's clearance above the floor
}

TEST_F(ShoulderTest, TheYawOffsetGoalHasDeadZones) {
  struct Case {
    u32 d;
    u32 goal;
  };
  // The border values of the swing rule: 257 to 0x77FF asks for -2048 and 0x8801 to 0xFEFF for
  // +2048. 0x7777 is a marker that must survive in the zones where the goal is not written.
  const Case CASES[] = {{256, 0x7777}, {257, 0xF800}, {0x77FF, 0xF800}, {0x7800, 0x7777}, {0x8800, 0x7777},
                        {0x8801, 2048}, {0xFEFF, 2048}, {0xFF00, 0x7777}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.d);
    // A run byte of 2 avoids the start, which would overwrite both the marker and the yaw.
    psp_store_u8(V + CAMERA_CONTROLLER_RUN, 2);
    psp_store_u16(S + SHOULDER_CAMERA_STATE_YAW, 0);
    psp_store_u16(F + FOLLOW_CAMERA_STATE_HEADING, 0);
    psp_store_u16(S + SHOULDER_CAMERA_STATE_YAW_GOAL, 0x7777);
    // The update flips the same bit again, and with heading and yaw both 0 the difference it
    // computes is exactly c.d.
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, c.d ^ 0x8000);
    run(eb::shoulder_camera_update::address, 1);
    EXPECT_EQ(psp_load_u16(S + SHOULDER_CAMERA_STATE_YAW_GOAL), c.goal);
    // From 0 toward -2048 the step is -2048 * 6 / 64 = -192, stored as 0xFF40. The marker 0x7777
    // counts as a positive goal, so in the dead zones the yaw still moves by +192.
    EXPECT_EQ(psp_load_u16(S + SHOULDER_CAMERA_STATE_YAW), c.goal == 0xF800 ? 0xFF40u : 0xC0u);  // 6/64 of 2048
  }
}

// ---- Path camera.

class PathCameraTest : public ViewsTest {
 protected:
  static constexpr u32 V = CAM + CAMERA_VIEWS + 2 * CAMERA_CONTROLLER_SIZE;
  static constexpr u32 W = V + CAMERA_CONTROLLER_STATE;
  void SetUp() override {
    ViewsTest::SetUp();
    psp_store_u8(CAM + CAMERA_VIEW_INDEX, 2);
    psp_store_u8(SETUP + CAMERA_SETUP_RECORD_EYE_KIND, 1);
    put3(SETUP + 32, 0.0f, 0.0f, 0.0f);
    put(SETUP + 80, 1.0f);
    put(SETUP + 84, 0.3f);
    // Writes the anchor to the address in a1, straight ahead of the eye at the origin, so the goal
    // for both angles is 0.
    fake_fn(eb::camera_anchor_point_resolve::address, [this] { put3(reg(R_A1), 0.0f, 0.0f, 1000.0f); });
    fake_float(eb::range_map_clamped::address, [] { return 0.9599311f; });
    put(CAM + CAMERA_FOV, 0.9599311f);
    pattern_fill(V, CAMERA_CONTROLLER_SIZE);  // no field the start leaves unset reads as 0
    // Must follow the fill, which would otherwise leave its pattern in the run byte and make the
    // camera look already started.
    psp_store_u8(V + CAMERA_CONTROLLER_RUN, 0);
  }
};

TEST_F(PathCameraTest, InactiveOrWithoutAnEyeKind) {
  psp_store_u8(CAM + CAMERA_VIEW_INDEX, 1);
  // All four bytes are non-zero, so the check shows that the whole word is cleared and not just
  // its first byte.
  psp_store_u32(V + CAMERA_CONTROLLER_RUN, 0x01010101);
  psp_store_u8(V + CAMERA_CONTROLLER_PRODUCED, 1);
  run(eb::path_camera_update::address, 2);
  EXPECT_EQ(psp_load_u32(V + CAMERA_CONTROLLER_RUN), 0u);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_PRODUCED), 0u);
  psp_store_u8(CAM + CAMERA_VIEW_INDEX, 2);
  psp_store_u8(SETUP + CAMERA_SETUP_RECORD_EYE_KIND, 0);
  psp_store_u32(V + CAMERA_CONTROLLER_RUN, 0x01010101);
  run(eb::path_camera_update::address, 2);
  EXPECT_EQ(psp_load_u8(CAM + CAMERA_VIEW_INDEX), 0u);
  EXPECT_EQ(psp_load_u32(V + CAMERA_CONTROLLER_RUN), 0u);
  // The start while another view is shown: only the start's own roll and field of view.
  psp_store_u8(CAM + CAMERA_VIEW_INDEX, 1);
  run(eb::path_camera_init::address, 2);
  EXPECT_EQ(psp_load_u32(V + CAMERA_CONTROLLER_ROLL), 0u);
  EXPECT_EQ(at(V + CAMERA_CONTROLLER_FOV), 0.9599311f);
}

// The start form takes the angles directly; then the angles lag inside the dead zones.
TEST_F(PathCameraTest, TheAnglesFollowLazilyInsideTheDeadZone) {
  put(CAM + CAMERA_FOV, 0.75f);  // the start form takes the shown field of view
  run(eb::path_camera_init::address, 2);  // runs on into the update: the start form
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_RUN), 1u);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_BLEND), 0u);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_PRODUCED), 1u);
  EXPECT_EQ(at(W + 12), 1.0f);
  EXPECT_EQ(psp_load_u16(W + 90), 0u);
  EXPECT_EQ(psp_load_u16(W + 88), 0u);
  near3(V + 16, 0.0f, 0.0f, 1000.0f);
  EXPECT_EQ(at(V + CAMERA_CONTROLLER_FOV), 0.75f);
  EXPECT_EQ(psp_load_u16(W + 80), 0u);  // the nudge and the lean start at 0
  EXPECT_EQ(psp_load_u16(W + 82), 0u);
  put(CAM + CAMERA_FOV, 0.9599311f);
  struct Case {
    f32 ty;           // the target's height at distance 1000
    s16 pitch_before;
    s16 pitch, nudge;
  };
  // Pitch = atan2(-y, 1000) in 16-bit units; half-width 500, nudge 50.
  const Case CASES[] = {{0.0f, -600, -500, 50}, {0.0f, 600, 500, -25}, {0.0f, 300, 300, 7}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.pitch_before);
    psp_store_u16(W + 88, static_cast<u16>(c.pitch_before));
    psp_store_u16(W + 80, 7);
    psp_store_u16(W + 90, 0);
    put(W + 64, 0.9599311f);
    run(eb::path_camera_update::address, 2);
    EXPECT_EQ(static_cast<s16>(psp_load_u16(W + 88)), c.pitch);
    EXPECT_EQ(static_cast<s16>(psp_load_u16(W + 80)), c.nudge);
  }
  // Yaw 1200 beyond the current one with Y = 1104: moves by 96, the lean 96 - 24.
  psp_store_u16(W + 88, 0);
  psp_store_u16(W + 90, static_cast<u16>(-1200));
  put(W + 64, 0.9599311f);
  run(eb::path_camera_update::address, 2);
  EXPECT_EQ(static_cast<s16>(psp_load_u16(W + 90)), -1104);
  EXPECT_EQ(psp_load_u16(W + 82), 72u);
  // The setup-changed flag takes the angles directly.
  psp_store_u8(CAM + 2699, 1);
  run(eb::path_camera_update::address, 2);
  EXPECT_EQ(psp_load_u16(W + 90), 0u);
  EXPECT_EQ(psp_load_u16(W + 82), 0u);
  EXPECT_EQ(at(V + CAMERA_CONTROLLER_ROLL), 0.3f);
}

TEST_F(PathCameraTest, TheBlendCapturesTheShownViewFirst) {
  run(eb::path_camera_init::address, 2);
  psp_store_u8(V + CAMERA_CONTROLLER_BLEND, 1);
  put3(CAM + CAMERA_GOAL_EYE, 100.0f, 0.0f, 0.0f);
  put(CAM + CAMERA_GOAL_FOV, 0.5f);
  put(CAM + CAMERA_GOAL_ROLL, 0.2f);
  // At one half, goal and own view count equally: the eye lies midway between x = 100 and x = 0,
  // and the roll is 0.25.
  weight = 0.5f;
  run(eb::path_camera_update::address, 2);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_BLEND), 2u);
  EXPECT_NEAR(at(V + CAMERA_CONTROLLER_ROLL), 0.5f * 0.2f + 0.5f * 0.3f, 1e-5f);  // the shown roll in
  EXPECT_EQ(at(W + 32), 100.0f);
  EXPECT_NEAR(at(V), 50.0f, 1e-4f);
  EXPECT_NEAR(at(V + CAMERA_CONTROLLER_FOV), 0.5f * 0.5f + 0.9599311f * 0.5f, 1e-5f);
}

// ---- Attached camera.

class AttachedTest : public ViewsTest {
 protected:
  static constexpr u32 V = CAM + CAMERA_VIEWS + 3 * CAMERA_CONTROLLER_SIZE;
  static constexpr u32 W = V + CAMERA_CONTROLLER_STATE;
  static constexpr u32 FOV_45_BITS = 0x3F490FDB, FOV_55_BITS = 0x3F75BE0B;  // 45 and 55 degrees
  // The fakes read these at call time, so a test changes the mode, the zoom flag or the menu state
  // between updates simply by assigning to them.
  u32 mode = 1, test_a = 0, zoom = 0, menu = 0;
  void SetUp() override {
    ViewsTest::SetUp();
    fake_word(eb::attached_camera_mode::address, [this] { return mode; });
    fake_word(gt::motion_state_test_a::address, [this] { return test_a; });
    fake_word(eb::character_equip_flag40_test::address, [this] { return zoom; });
    fake_word(eb::menu_context_active_test::address, [this] { return menu; });
    fake_fn(eb::camera_euler_frame::address, [] {
      // Writes an identity matrix to a1, then the position that t0 points at into its last row.
      // With no rotation, the expected points are plain sums of the actor's position and the
      // offsets.
      for (u32 i = 0; i < 16; ++i) psp_store_float(guest_regs.r[R_A1] + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
      for (u32 i = 0; i < 3; ++i) psp_store_u32(guest_regs.r[R_A1] + 48 + 4 * i, psp_load_u32(guest_regs.r[R_T0] + 4 * i));
    });
    psp_store_u32(ACTOR + 1556, 0x1000);
    put3(ACTOR + GAME_ACTOR_POSITION, 10.0f, 20.0f, 30.0f);
    pattern_fill(V, CAMERA_CONTROLLER_SIZE);
    psp_store_u8(V + CAMERA_CONTROLLER_RUN, 0);
    run(eb::attached_camera_init::address, 3);
    EXPECT_EQ(psp_load_u32(V + CAMERA_CONTROLLER_ROLL), 0u);
    EXPECT_EQ(psp_load_u32(V + CAMERA_CONTROLLER_FOV), FOV_45_BITS);
    EXPECT_EQ(psp_load_u32(W + ATTACHED_CAMERA_STATE_FOV_0), FOV_45_BITS);
    EXPECT_EQ(psp_load_u32(W + ATTACHED_CAMERA_STATE_FOV), FOV_45_BITS);
    put3(0x08933C20 + 32, 1.0f, 2.0f, 3.0f);
    put3(0x08933C20 + 32 + 16, 4.0f, 5.0f, 6.0f);
  }
};

TEST_F(AttachedTest, ModeOneZoomsBetweenItsLimitsAndPlacesTheOffsets) {
  put(W + 96, 0.53f);
  psp_store_u16(CAM + CAMERA_PAD_HELD, 0x80);
  run(eb::attached_camera_update::address, 3);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_RUN), 1u);
  EXPECT_EQ(at(W + 96), 0.5235988f);  // clamped, not 0.5077
  EXPECT_EQ(at(V + CAMERA_CONTROLLER_FOV), 0.5235988f);
  near3(V, 11.0f, 22.0f, 33.0f);  // (1, 0, 3) in the frame, then the height 2
  // The target's height adds to the eye's: 20 + 2 + 5 = 27, while x and z take only the target's
  // own offset.
  near3(V + 16, 14.0f, 27.0f, 36.0f);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_PRODUCED), 1u);
  psp_store_u16(CAM + CAMERA_PAD_HELD, 0xA0);  // both: lowered, clamped, then raised
  run(eb::attached_camera_update::address, 3);
  EXPECT_NEAR(at(W + 96), 0.5235988f + 0.02234021f, 1e-6f);
  menu = 1;
  run(eb::attached_camera_update::address, 3);
  EXPECT_NEAR(at(W + 96), 0.5235988f + 0.02234021f, 1e-6f);  // a menu owns the pad
}

TEST_F(AttachedTest, WithoutTheFlagOrAtAModeZeroStartThereIsNoView) {
  psp_store_u32(ACTOR + 1556, 0);
  psp_store_u32(V + CAMERA_CONTROLLER_RUN, 0x0101);
  psp_store_u8(V + CAMERA_CONTROLLER_PRODUCED, 1);
  run(eb::attached_camera_update::address, 3);
  EXPECT_EQ(psp_load_u32(V + CAMERA_CONTROLLER_RUN), 0u);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_PRODUCED), 0u);
  psp_store_u32(ACTOR + 1556, 0x1000);
  // Mode 0 together with a true motion test must not start the camera, even though the actor's
  // flag is set again.
  mode = 0;
  test_a = 1;
  run(eb::attached_camera_update::address, 3);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_RUN), 0u);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_PRODUCED), 0u);
}

// The first update sets each mode up: the zoom flag and limit, the mark and the field of view.
TEST_F(AttachedTest, TheFirstUpdateSetsEachModeUp) {
  // The last three columns are the expected state. Modes 2 and 3 get mark 17 and no zoom, mode 1
  // zooms with mark 0, and mode 0 has mark 1 and zooms only when the equipment flag is set.
  struct Case {
    u32 mode, zoom_flag, zoom, mark, zoom_max;
  } const cases[] = {{2, 0, 0, 17, 0}, {3, 0, 0, 17, 0}, {1, 0, 1, 0, FOV_55_BITS}, {0, 1, 1, 1, FOV_55_BITS},
                     {0, 0, 0, 1, 0}};
  // Mode 0's frame: from joint 14's matrix (an identity at the origin here).
  constexpr u32 JOINT = 0x08E80000;
  for (u32 i = 0; i < 16; ++i) psp_store_float(JOINT + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  fake_word(gt::motion_state_test_b::address, [] { return 0u; });
  fake_word(eb::actor_joint_plus208::address, [] { return JOINT; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.zoom_flag);
    // Back to 0, so each row goes through the setup of a first update again.
    psp_store_u8(V + CAMERA_CONTROLLER_RUN, 0);
    psp_store_u8(W + ATTACHED_CAMERA_STATE_ZOOM, 0x77);  // an earlier start's leftovers
    psp_store_u8(W + ATTACHED_CAMERA_STATE_MARK, 0x77);
    // Rows that zoom start from a junk limit that must become 55 degrees. The others start from 0
    // and must still hold 0, which shows that no limit is set for them.
    psp_store_u32(W + ATTACHED_CAMERA_STATE_ZOOM_MAX, c.zoom_max == 0 ? 0 : 0x77777777);
    psp_store_u32(V + CAMERA_CONTROLLER_FOV, 0);
    psp_store_u32(W + ATTACHED_CAMERA_STATE_FOV_0, FOV_45_BITS);
    psp_store_u32(W + ATTACHED_CAMERA_STATE_FOV, FOV_45_BITS);
    mode = c.mode;
    zoom = c.zoom_flag;
    run(eb::attached_camera_update::address, 3);
    EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_RUN), 1u);
    EXPECT_EQ(psp_load_u8(W + ATTACHED_CAMERA_STATE_ZOOM), c.zoom);
    EXPECT_EQ(psp_load_u8(W + ATTACHED_CAMERA_STATE_MARK), c.mark);
    EXPECT_EQ(psp_load_u32(W + ATTACHED_CAMERA_STATE_ZOOM_MAX), c.zoom_max);
    EXPECT_EQ(psp_load_u32(V + CAMERA_CONTROLLER_FOV), FOV_45_BITS);
  }
}

}  // namespace
