// The camera script interpreter (start, the command table, timed sections, pause, marks, the
// stop flag and the skip button) and the shot player (table scan, start delay, key search,
// actor-relative placement and collision avoidance).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/eboot/camera_session/camera_test_world.h"
#include "game_records/eboot/camera_oscillator.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace camera_test;

constexpr u32 V = CAM + CAMERA_VIEWS + 5 * CAMERA_CONTROLLER_SIZE;
constexpr u32 S = V + CAMERA_CONTROLLER_STATE;
constexpr u32 SCRIPT = 0x08F40000;

// Handler entries by opcode, as a game table could hold them.
enum Op : u32 { BLEND_MODE, EYE_SPACE, CHANNEL_92, FOV_START, SECTION, WAIT, PAUSE, MARK, JUMP_MARK, END, FLAG,
                EASE, GROUP_OPTION, BLEND_A, GROUP_0, OP_COUNT };
const u32 HANDLERS[OP_COUNT] = {0x0888b250, 0x0888b25c, 0x0888b2e0, 0x0888b350, 0x0888b488, 0x0888b49c, 0x0888b5ac,
                                0x0888b588, 0x0888b590, 0x0888b5a4, 0x0888b57c, 0x0888b460, 0x0888b438, 0x0888b310,
                                0x0888b378};

class ScriptTest : public CameraWorld {
 protected:
  u32 at_ = SCRIPT;
  void SetUp() override {
    CameraWorld::SetUp();
    for (u32 i = 0; i < OP_COUNT; ++i) psp_store_u32(SCRIPT_CAMERA_JUMP_TABLE + 4 * i, HANDLERS[i]);
    put3(CAM + CAMERA_GOAL_EYE, 1.0f, 2.0f, 3.0f);
    put3(CAM + CAMERA_GOAL_TARGET, 4.0f, 5.0f, 6.0f);
    put(CAM + CAMERA_GOAL_ROLL, 0.5f);
    put(CAM + CAMERA_GOAL_FOV, 1.0f);
    fake_fn(eb::camera_move_update::address, [] {});
  }
  // Appends a command: opcode, length in words, then the 16-bit or byte arguments at +2.
  u32 cmd(u32 op, u32 words = 1, u32 half = 0) {
    const u32 a = at_;
    psp_store_u8(a, op);
    psp_store_u8(a + 1, words);
    psp_store_u16(a + 2, half);
    at_ += 4 * words;
    return a;
  }
  u32 step() {
    reg(R_A0) = V;
    call(eb::camera_script_step::address);
    return reg(R_V0);
  }
  void start(u32 id = 3) {
    psp_store_u32(0x08938D34 + 4 * id, SCRIPT);
    psp_store_u8(S + 78, id);
    psp_store_u8(V + CAMERA_CONTROLLER_BLEND, 0);
  }
};

TEST_F(ScriptTest, TheStartTakesTheWantedViewAndRunsToTheEnd) {
  start();
  cmd(BLEND_MODE, 1, 7);
  cmd(EYE_SPACE, 1, 0x0302);
  cmd(FOV_START, 1, 0x1234);
  cmd(CHANNEL_92, 1, 0xFFFE);
  {
    const u32 a = cmd(BLEND_A, 2);
    psp_store_u32(a + 4, static_cast<u32>(-32));
  }
  cmd(EASE, 1, 0xC000 | 2048);  // ease 3, exponent 2.0
  cmd(GROUP_OPTION, 1, 0x0902);  // byte +2 = 2, +3 = 9
  cmd(GROUP_OPTION, 1, 0x0907);  // index 7: refused
  cmd(END);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_BLEND), 2u);
  EXPECT_EQ(at(V), 1.0f);
  EXPECT_EQ(at(S + 16 + 8), 3.0f);
  EXPECT_EQ(at(S + 48 + 4), 5.0f);
  EXPECT_EQ(at(V + CAMERA_CONTROLLER_FOV), 1.0f);
  EXPECT_EQ(psp_load_u16(S + 100), static_cast<u32>(0.5f * 10430.378f));  // the aux angle in units
  EXPECT_EQ(psp_load_u16(S + 106), static_cast<u32>(1.0f * 10430.378f));
  EXPECT_EQ(psp_load_u16(S + 104), 0x1234u);
  EXPECT_EQ(psp_load_u8(S + 72), 7u);
  EXPECT_EQ(psp_load_u8(S + 73), 2u);
  EXPECT_EQ(psp_load_u8(S + 75), 3u);
  EXPECT_EQ(psp_load_u8(S + 74), 4u);  // the start value
  EXPECT_EQ(psp_load_u16(S + 92), 0xFFFEu);
  EXPECT_EQ(at(S + 84), -2.0f);
  EXPECT_EQ(at(S + 88), 512.0f);
  EXPECT_EQ(psp_load_u8(S + 152), 3u);
  EXPECT_EQ(at(S + 148), 2.0f);
  EXPECT_EQ(psp_load_u8(S + 142), 9u);
  EXPECT_EQ(psp_load_u8(S + 147), 0u);  // nothing past the four option bytes
  EXPECT_EQ(psp_load_u16(V + CAMERA_CONTROLLER_BLEND_LEFT), 0xFFFFu);
  EXPECT_EQ(psp_load_u32(S + 64), SCRIPT + 4 * 9);  // the end command (at +36) does not store
  EXPECT_EQ(step(), 1u);  // finished: stays finished
}

// The start resets the move over whatever an earlier script left: the angles, oscillations,
// jitter, ease and kinds, the section length and the shown roll.
TEST_F(ScriptTest, TheStartResetsTheMove) {
  pattern_fill(V, CAMERA_CONTROLLER_SIZE);
  start();
  cmd(END);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(at(V + CAMERA_CONTROLLER_ROLL), 0.5f);
  const u32 aux = static_cast<u32>(0.5f * 10430.378f), fov = static_cast<u32>(1.0f * 10430.378f);
  EXPECT_EQ(psp_load_u16(V + CAMERA_MOVE_ROLL_A), aux);
  EXPECT_EQ(psp_load_u16(V + CAMERA_MOVE_ROLL_A + 2), aux);
  EXPECT_EQ(psp_load_u16(V + CAMERA_MOVE_FOV_A), fov);
  EXPECT_EQ(psp_load_u16(V + CAMERA_MOVE_FOV_A + 2), fov);
  for (const u32 o : {CAMERA_MOVE_OSC_SIDEWAYS + 2, CAMERA_MOVE_OSC_VERTICAL + 2, CAMERA_MOVE_OSC_ROLL + 2,
                      CAMERA_MOVE_OSC_FOV + 2, CAMERA_MOVE_ANGLES, CAMERA_MOVE_ANGLES + 2, CAMERA_MOVE_ANGLES + 4,
                      CAMERA_MOVE_ANGLES + 6}) {
    EXPECT_EQ(psp_load_u16(V + o), 0u) << o;
  }
  EXPECT_EQ(psp_load_u32(V + CAMERA_MOVE_JITTER), 0u);
  EXPECT_EQ(psp_load_u8(V + CAMERA_MOVE_EASE_TYPE), 0u);
  EXPECT_EQ(psp_load_u8(V + CAMERA_MOVE_ANGLE_MODE), 0u);
  EXPECT_EQ(at(V + CAMERA_MOVE_EASE_POWER), 1.0f);
  EXPECT_EQ(psp_load_u8(V + CAMERA_MOVE_KIND), 1u);
  EXPECT_EQ(psp_load_u8(V + CAMERA_MOVE_EYE_SPACE), 5u);
  EXPECT_EQ(psp_load_u8(V + CAMERA_MOVE_TARGET_SPACE), 4u);
  EXPECT_EQ(psp_load_u16(V + CAMERA_CONTROLLER_BLEND_LEFT), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(V + CAMERA_CONTROLLER_SECTION_LENGTH), 0xFFFFu);
}

// The look space command takes its two bytes; the section-length command sets both counters. A
// stop flag an earlier run left does not stop this one.
TEST_F(ScriptTest, LookSpaceAndSectionLengthCommands) {
  psp_store_u32(SCRIPT_CAMERA_JUMP_TABLE + 4 * FLAG, 0x0888b298);
  psp_store_u32(SCRIPT_CAMERA_JUMP_TABLE + 4 * MARK, 0x0888b368);
  start();
  step();  // the start: an empty script ends at once
  at_ = SCRIPT;
  cmd(FLAG, 1, 0x0902);
  cmd(MARK, 1, 0x0123);
  cmd(END);
  psp_store_u32(S + 64, SCRIPT);
  psp_store_u8(V + CAMERA_CONTROLLER_BLEND, 1);
  psp_store_u8(V + CAMERA_MOVE_STOP, 1);
  psp_store_u8(V + CAMERA_MOVE_TARGET_SPACE, 0x77);
  psp_store_u8(V + CAMERA_MOVE_JOINT_LOOK, 0x77);
  step();
  EXPECT_EQ(psp_load_u8(V + CAMERA_MOVE_TARGET_SPACE), 2u);
  EXPECT_EQ(psp_load_u8(V + CAMERA_MOVE_JOINT_LOOK), 9u);
  EXPECT_EQ(psp_load_u16(V + CAMERA_CONTROLLER_BLEND_LEFT), 0x0123u);
  EXPECT_EQ(psp_load_u16(V + CAMERA_CONTROLLER_SECTION_LENGTH), 0x0123u);
}

// A section of length L runs its commands in L + 1 frames; a pause resumes after itself.
TEST_F(ScriptTest, TimedSectionsPausesAndMarks) {
  start();
  cmd(SECTION, 1, 1);
  const u32 wait = cmd(WAIT);
  cmd(PAUSE);
  cmd(MARK);
  cmd(FLAG);
  cmd(JUMP_MARK);
  (void)wait;
  EXPECT_EQ(step(), 0u);  // frame 1 of the section: C+148 1 -> 0
  EXPECT_EQ(psp_load_u16(V + CAMERA_CONTROLLER_BLEND_LEFT), 0u);
  EXPECT_EQ(psp_load_u32(S + 64), SCRIPT + 4);  // resumes at the command after the start
  put3(V, 9.0f, 8.0f, 7.0f);
  psp_store_u16(S + 96, 0x55);
  psp_store_u8(S + 142, 0x77);  // an option byte after the groups
  // Roll and field of view: the B values become A.
  psp_store_u16(V + CAMERA_MOVE_ROLL_A, 0x5101);
  psp_store_u16(V + CAMERA_MOVE_ROLL_A + 2, 0x6102);
  psp_store_u16(V + CAMERA_MOVE_FOV_A, 0x5203);
  psp_store_u16(V + CAMERA_MOVE_FOV_A + 2, 0x6204);
  for (u32 g = 0; g < 4; ++g) {  // the four oscillators: steps stop, the B amplitudes become A
    const u32 o = V + CAMERA_MOVE_OSC_SIDEWAYS + CAMERA_OSCILLATOR_SIZE * g;
    psp_store_u16(o + CAMERA_OSCILLATOR_PHASE, 0x10 + g);
    psp_store_u16(o + CAMERA_OSCILLATOR_STEP, 0x20 + g);
    psp_store_u16(o + CAMERA_OSCILLATOR_AMPLITUDE_A, 0x30 + g);
    psp_store_u16(o + CAMERA_OSCILLATOR_AMPLITUDE_B, 0x40 + g);
  }
  EXPECT_EQ(static_cast<s32>(step()), -1);  // frame 2 ends the section, goes on to the pause
  EXPECT_EQ(psp_load_u16(V + CAMERA_MOVE_ROLL_A), 0x6102u);
  EXPECT_EQ(psp_load_u16(V + CAMERA_MOVE_FOV_A), 0x6204u);
  for (u32 g = 0; g < 4; ++g) {
    const u32 o = V + CAMERA_MOVE_OSC_SIDEWAYS + CAMERA_OSCILLATOR_SIZE * g;
    EXPECT_EQ(psp_load_u16(o + CAMERA_OSCILLATOR_PHASE), 0x10 + g) << g;
    EXPECT_EQ(psp_load_u16(o + CAMERA_OSCILLATOR_STEP), 0u) << g;
    EXPECT_EQ(psp_load_u16(o + CAMERA_OSCILLATOR_AMPLITUDE_A), 0x40 + g) << g;
    EXPECT_EQ(psp_load_u16(o + CAMERA_OSCILLATOR_AMPLITUDE_B), 0x40 + g) << g;
  }
  EXPECT_EQ(at(S + 0), 9.0f);              // the output became the start values
  EXPECT_EQ(psp_load_u16(S + 92), 0x55u);
  EXPECT_EQ(psp_load_u16(V + CAMERA_CONTROLLER_SECTION_LENGTH), 0xFFFFu);
  EXPECT_EQ(psp_load_u8(S + 142), 0x77u);
  EXPECT_EQ(psp_load_u32(S + 64), SCRIPT + 12);
  // After the pause: set the mark, the flag, jump to the mark, which loops until the stop flag.
  psp_store_u32(S + 144, 0);
  psp_store_u8(S + 153, 0);
  psp_store_u32(SCRIPT_CAMERA_JUMP_TABLE + 4 * JUMP_MARK, 0x0888b44c);  // now a channel hold command
  fake_fn(eb::camera_move_keep::address, [] { psp_store_u8(guest_regs.r[R_A0] + 160 + 153, 1); });
  EXPECT_EQ(step(), 1u);  // the stop flag ends the script without storing
  EXPECT_EQ(psp_load_u8(S + 155), 1u);
  EXPECT_EQ(psp_load_u32(S + 144), SCRIPT + 16);
  EXPECT_EQ(psp_load_u32(S + 64), SCRIPT + 20);
}

TEST_F(ScriptTest, AWaitWithoutASectionNeverEndsAndTheSkipButtonWins) {
  start();
  cmd(WAIT);
  psp_store_u32(S + 68, SCRIPT);  // the loop address an earlier section left
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(step(), 0u) << i;
  EXPECT_EQ(psp_load_u32(S + 64), psp_load_u32(S + 68));
  // The skip test comes first, even before the start.
  psp_store_u8(V + CAMERA_CONTROLLER_BLEND, 0);
  psp_store_u8(S + 154, 1);
  psp_store_u16(CAM + CAMERA_PAD_PRESSED, 1);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_BLEND), 0u);
  psp_store_u8(STATE + 1152, 1);  // the game forbids skipping
  EXPECT_EQ(step(), 0u);
  // Request 255 keeps the resume address; an opcode of 46 ends the script.
  psp_store_u8(S + 154, 0);
  psp_store_u8(V + CAMERA_CONTROLLER_BLEND, 0);
  psp_store_u8(S + 78, 255);
  psp_store_u32(S + 64, SCRIPT + 0x100);
  psp_store_u8(SCRIPT + 0x100, 46);
  psp_store_u8(SCRIPT + 0x101, 1);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(S + 64), SCRIPT + 0x100);
}

// ---- The shot player.

class ShotTest : public CameraWorld {
 protected:
  static constexpr u32 SLOT = 0x08F50000;
  static constexpr u32 PACK = 0x08F60000;
  static constexpr u32 TRACK = 0x08F70000;
  u32 hit = 0;
  void SetUp() override {
    CameraWorld::SetUp();
    psp_store_u32(0x09A4F0D0, SLOT);
    psp_store_u16(SLOT, 2);
    psp_store_u32(SLOT + 4, PACK);
    // The table: id 5 (item 1, flags), id 6 (item 2), end.
    const u16 table[] = {5, 1, 0, 6, 2, 0, 0xFFFF, 0, 0};
    for (u32 i = 0; i < 9; ++i) psp_store_u16(0x0893843C + 2 * i, table[i]);
    fake_word(eb::list8_word4_get::address, [this] { return reg(R_A1) == 7 ? TRACK : 0u; });
    fake_fn(eb::camera_get_position::address, [] { psp_store_float(guest_regs.r[R_A1], 77.0f); });
    fake_word(game::game_sub::collision_sweep_test::address, [this] {
      if (hit == 0) return 0u;
      put3(reg(R_A3), 1.0f, 2.0f, 3.0f);
      return 1u;
    });
    fake_float(game::game_sub::collision_floor_height_below::address, [] { return 0.0f; });
    key(0, 0, 30.0f, 10.0f, 0.0f, 100.0f);
    key(1, 4, 60.0f, 20.0f, 40.0f, 200.0f);
    psp_store_u32(TRACK + 96, static_cast<u32>(-1));
    psp_store_u8(S + 78, 5);
    psp_store_u8(V + CAMERA_CONTROLLER_BLEND, 0);
  }
  void key(u32 i, u32 time, f32 fov, f32 aux, f32 x, f32 tz) {
    const u32 k = TRACK + 48 * i;
    psp_store_u32(k, time);
    put(k + 4, fov);
    put(k + 8, aux);
    put3(k + 16, x, 0.0f, 0.0f);
    put3(k + 32, 0.0f, 0.0f, tz);
  }
  u32 step() {
    reg(R_A0) = V;
    call(eb::camera_shot_step::address);
    return reg(R_V0);
  }
};

TEST_F(ShotTest, TheDelayHoldsTheFirstKeyThenTheTrackPlaysAndEnds) {
  psp_store_u8(CAM + 2682, 0);  // two frames of delay
  psp_store_u8(S + 156, 0x77);  // an earlier shot's number and frame count
  psp_store_u16(V + CAMERA_CONTROLLER_BLEND_LEFT, 0x55);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u32(S + 64), TRACK);
  EXPECT_EQ(psp_load_u8(S + 156), 0u);
  EXPECT_EQ(psp_load_u16(V + CAMERA_CONTROLLER_BLEND_LEFT), 0u);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_BLEND), 1u);
  EXPECT_EQ(at(V), 0.0f);
  EXPECT_NEAR(at(V + CAMERA_CONTROLLER_FOV), 30.0f / 360.0f * 6.2831855f, 1e-6f);
  EXPECT_NEAR(at(V + CAMERA_CONTROLLER_ROLL), -10.0f / 360.0f * 6.2831855f, 1e-6f);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(step(), 0u);  // the delay ends: time 0 sampled twice, the counter 1
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_BLEND), 2u);
  EXPECT_EQ(psp_load_u16(V + CAMERA_CONTROLLER_BLEND_LEFT), 1u);
  put(V + 12, 5.0f);
  EXPECT_EQ(step(), 0u);  // T = 2: halfway to the key at 4
  EXPECT_NEAR(at(V), 20.0f, 1e-4f);
  EXPECT_EQ(at(V + 12), 5.0f);  // x, y and z only
  EXPECT_NEAR(at(V + 16 + 8), 150.0f, 1e-4f);
  EXPECT_NEAR(at(V + CAMERA_CONTROLLER_FOV), 45.0f / 360.0f * 6.2831855f, 1e-6f);
  EXPECT_EQ(step(), 0u);  // T = 4: the key itself
  EXPECT_EQ(at(V), 40.0f);
  EXPECT_EQ(step(), 1u);  // past the last key
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_BLEND), 3u);
  EXPECT_EQ(psp_load_u16(V + CAMERA_CONTROLLER_BLEND_LEFT), 0u);
  EXPECT_EQ(at(V), 40.0f);
}

TEST_F(ShotTest, AMissingShotOrPackEndsAtOnce) {
  psp_store_u8(S + 78, 6);  // item 2 + 6 = 8: not in the pack
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_BLEND), 0u);
  psp_store_u8(S + 78, 9);  // not in the table
  psp_store_u32(S + 64, TRACK);  // an earlier shot's track is not played again
  EXPECT_EQ(step(), 1u);
  psp_store_u8(S + 78, 5);
  psp_store_u16(SLOT, 0);  // no pack
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(calls(eb::list8_word4_get::address), 1u);
}

// Entered on its own (its caller restores s1 itself), a frame hands back the caller's s0-s3.
TEST_F(ShotTest, AFrameKeepsTheCallersRegisters) {
  EXPECT_EQ(step(), 0u);
  reg(R_A0) = V;
  call(eb::camera_shot_frame::address);
  EXPECT_EQ(reg(R_V0) & 0xFF, 0u);
}

TEST_F(ShotTest, ActorRelativePlacementAndCollisionAvoidance) {
  psp_store_u16(0x0893843C + 4, 3 | 4);  // actor-relative, collision, skippable
  psp_store_u8(CAM + 2682, 1);           // no delay
  constexpr u32 A = 0x08F80000;
  psp_store_u32(S + 80, A);
  psp_store_u32(A + 500, 0x4000);  // a quarter turn
  put3(A + 512, 1000.0f, 0.0f, 0.0f);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u8(S + 154), 1u);
  EXPECT_EQ(at(S + 0), 77.0f);  // the camera position as the sweep's start
  // The target (0, 0, 100) turned a quarter: (100, 0, 0), plus the actor.
  EXPECT_NEAR(at(V + 16), 1100.0f, 1e-3f);
  EXPECT_NEAR(at(V + 16 + 8), 0.0f, 1e-3f);
  EXPECT_EQ(at(V + 4), 28.0f);  // lifted 28 above the floor at 0
  hit = 1;
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(at(V), 1.0f);
  EXPECT_EQ(at(V + 4), 28.0f);
  EXPECT_EQ(at(V + 8), 3.0f);
}

}  // namespace
