// The script camera's two players: the camera script interpreter, which runs a byte-coded script
// from game data through the game's opcode table until a command ends the frame, and the shot
// player, which samples a keyframe track from the resident shot pack. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/camera_session/camera_controller.h"
#include "game/eboot/camera_session/camera_maths.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/camera_oscillator.h"
#include "game_records/eboot/camera_move.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

using namespace camera_maths;

// Handlers keep just the low half of this in 16-bit fields, so an operand of 0xFFFE lands as
// 0xFFFE and reads back as -2 where the field is sign-extended.
u32 cmd_s16(u32 cmd) { return kit::sext16(psp_load_u16(cmd + 2)); }

// One key holds its time at +0, field of view and roll in degrees at +4 and +8, the eye at +16 and
// the target at +32. A negative time marks the end of the track.
constexpr u32 SHOT_KEY_SIZE = 48;


// The skip button ends a skippable script or shot while the game allows it.
bool skipped(u32 c) {
  // All three must hold: the slot's skippable byte is set, bit 0 of the pressed buttons is set,
  // and the game state's message variant is zero. Both step functions test this before they look
  // at the slot's state.
  return psp_load_u8(c + CAMERA_MOVE_SKIPPABLE) != 0 && (psp_load_u16(camera() + CAMERA_PAD_PRESSED) & 1) != 0 &&
         psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_MESSAGE_VARIANT) == 0;
}

// A timed section's end: the end values become the start values.
void section_end(u32 c) {
  // The points restart from the view last shown, not from the stored B points, so the next section
  // starts where the picture stands.
  copy_quad(c + CAMERA_MOVE_EYE_A, c + CAMERA_CONTROLLER_EYE);
  copy_quad(c + CAMERA_MOVE_LOOK_A, c + CAMERA_CONTROLLER_TARGET);
  // The angles are two start values followed by two end values, so an end lies 4 bytes on; roll
  // and field of view are adjacent start and end pairs, so theirs lies 2 bytes on. With a roll
  // pair of 0x5101 and 0x6102, both halves hold 0x6102 afterwards.
  for (const u32 o : {CAMERA_MOVE_ANGLES, CAMERA_MOVE_ANGLES + 2, CAMERA_MOVE_ROLL_A, CAMERA_MOVE_FOV_A})
    psp_store_u16(c + o, psp_load_u16(c + o + (o < CAMERA_MOVE_ROLL_A ? 4 : 2)));
  // The four oscillators lie back to back from the sideways one. The step goes to zero and the end
  // amplitude becomes the start amplitude, while the phase stays as it was.
  for (u32 g = 0; g < 4; ++g) {
    psp_store_u16(c + CAMERA_MOVE_OSC_SIDEWAYS + CAMERA_OSCILLATOR_SIZE * g + CAMERA_OSCILLATOR_STEP, 0);
    psp_store_u16(c + CAMERA_MOVE_OSC_SIDEWAYS + CAMERA_OSCILLATOR_SIZE * g + CAMERA_OSCILLATOR_AMPLITUDE_A,
                  psp_load_u16(c + CAMERA_MOVE_OSC_SIDEWAYS + CAMERA_OSCILLATOR_SIZE * g + CAMERA_OSCILLATOR_AMPLITUDE_B));
  }
  psp_store_u8(c + CAMERA_MOVE_EASE_TYPE, 0);
  st(c + CAMERA_MOVE_EASE_POWER, 1.0f);
  // 0xFFFF reads as -1 when sign-extended, which the wait command takes as no timed section.
  psp_store_u16(c + CAMERA_CONTROLLER_BLEND_LEFT, 0xFFFF);
  psp_store_u16(c + CAMERA_CONTROLLER_SECTION_LENGTH, 0xFFFF);
}

// A full turn of 360 becomes 6.2831855, so 30 degrees gives about 0.5236.
f32 degrees_to_radians(f32 d) { return d / 360.0f * 6.2831855f; }

}  // namespace

// 0x0888afec camera_script_step: a0 script slot (s0) -> v0 1 finished, 0 running, -1 paused.
// Starts the request's script from the game's address table with the wanted view as its start
// values. 16-byte frame: ra +12, s0 +8.
constexpr kit::frame_layout FRAME_OF_CAMERA_SCRIPT_STEP{16, {{R_RA, 12}, {R_S0, 8}}};
// The slot's blend byte is the state: 0 start, 1 running, 2 finished. A start goes straight on
// into the interpreter, so the script's first commands run in the same frame.
KIT_BODY(camera_script_step) {
  KIT_BEGIN(camera_script_step);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_SCRIPT_STEP);
  reg(R_S0) = reg(R_A0);
  {
    const u32 c = reg(R_S0);
    // A skip returns before the state is touched, so a script that had not started yet stays at
    // state 0.
    if (skipped(c)) {
      reg(R_V0) = 1;
      goto done;
    }
    const u32 state = psp_load_u8(c + CAMERA_CONTROLLER_BLEND);
    if (state == 2) {
      reg(R_V0) = 1;
      goto done;
    }
    // An unknown state reports running but executes no commands.
    if (state != 0 && state != 1) {
      reg(R_V0) = 0;
      goto done;
    }
    if (state == 0) {
      const u32 cam = camera();
      psp_store_u8(c + CAMERA_CONTROLLER_BLEND, 1);
      const u32 id = psp_load_u8(c + CAMERA_MOVE_REQUEST);
      // The table holds one 4-byte address per script, so request 3 reads the word at +12. Request
      // 255 leaves the resume address already in the slot, which lets a script start from an
      // address placed there beforehand.
      if (id != 255) psp_store_u32(c + CAMERA_MOVE_RESUME, psp_load_u32(SCRIPT_CAMERA_ADDRESSES + 4 * id));
      // The shown view, the start and the end all begin at the wanted view. A script that sets
      // just one end therefore moves from or towards that view.
      for (const u32 to : {c + CAMERA_CONTROLLER_EYE, c + CAMERA_MOVE_EYE_A, c + CAMERA_MOVE_EYE_B})
        copy_quad(to, cam + CAMERA_GOAL_EYE);
      for (const u32 to : {c + CAMERA_CONTROLLER_TARGET, c + CAMERA_MOVE_LOOK_A, c + CAMERA_MOVE_LOOK_B})
        copy_quad(to, cam + CAMERA_GOAL_TARGET);
      psp_store_u32(c + CAMERA_CONTROLLER_ROLL, psp_load_u32(cam + CAMERA_GOAL_ROLL));
      psp_store_u32(c + CAMERA_CONTROLLER_FOV, psp_load_u32(cam + CAMERA_GOAL_FOV));
      // Radians become 16-bit angle units with 65536 to the turn: a roll of 0.5 is stored as 5215.
      // The float roll and field of view above stay in radians.
      const u32 aux = to_angle(ld(cam + CAMERA_GOAL_ROLL)), fov = to_angle(ld(cam + CAMERA_GOAL_FOV));
      psp_store_u16(c + CAMERA_MOVE_ROLL_A, aux);
      psp_store_u16(c + CAMERA_MOVE_ROLL_A + 2, aux);
      psp_store_u16(c + CAMERA_MOVE_FOV_A, fov);
      psp_store_u16(c + CAMERA_MOVE_FOV_A + 2, fov);
      // Of each oscillator just the step is cleared here; phase and amplitudes keep what the slot
      // held until the script sets them.
      for (const u32 o : {CAMERA_MOVE_OSC_SIDEWAYS + CAMERA_OSCILLATOR_STEP, CAMERA_MOVE_OSC_VERTICAL + CAMERA_OSCILLATOR_STEP, CAMERA_MOVE_OSC_ROLL + CAMERA_OSCILLATOR_STEP,
                          CAMERA_MOVE_OSC_FOV + CAMERA_OSCILLATOR_STEP, CAMERA_MOVE_ANGLES, CAMERA_MOVE_ANGLES + 2, CAMERA_MOVE_ANGLES + 4,
                          CAMERA_MOVE_ANGLES + 6})
        psp_store_u16(c + o, 0);
      psp_store_u32(c + CAMERA_MOVE_JITTER, 0);
      psp_store_u8(c + CAMERA_MOVE_EASE_TYPE, 0);
      psp_store_u8(c + CAMERA_MOVE_ANGLE_MODE, 0);
      st(c + CAMERA_MOVE_EASE_POWER, 1.0f);
      psp_store_u8(c + CAMERA_MOVE_KIND, 1);
      psp_store_u8(c + CAMERA_MOVE_EYE_SPACE, 5);
      psp_store_u8(c + CAMERA_MOVE_TARGET_SPACE, 4);
      // The distance commands count in sixteenths, so this default equals an operand of 8192.
      st(c + CAMERA_MOVE_DISTANCE_A, 512.0f);
      st(c + CAMERA_MOVE_DISTANCE_A + 4, 512.0f);
      // No timed section is open until a section command sets these two counters.
      psp_store_u16(c + CAMERA_CONTROLLER_BLEND_LEFT, 0xFFFF);
      psp_store_u16(c + CAMERA_CONTROLLER_SECTION_LENGTH, 0xFFFF);
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, camera_script_run);
  // The comparison has to be signed: a pause returns -1, which as an unsigned number would pass
  // for finished. Results 0 and -1 go back to the caller unchanged and the state stays 1.
  if (kit::as_signed(reg(R_V0)) >= 1) {
    psp_store_u8(reg(R_S0) + CAMERA_CONTROLLER_BLEND, psp_load_u8(reg(R_S0) + CAMERA_CONTROLLER_BLEND) + 1);
    reg(R_V0) = 1;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// One handler of camera_script_run that stores a value of the command and goes on.
#define SCRIPT_STORE(ENTRY, STMT) \
  KIT_LABEL(ENTRY);               \
  STMT;                           \
  goto after

// 0x0888b1c0 camera_script_run: a0 script slot -> v0 1 script over, 0 frame ended by a timed
// section, -1 frame ended by a pause. The game's opcode table dispatches every command to its
// handler entry. 32-byte frame: ra +28, s0 +8 (the slot), s1 +12 (the next command), s2 +16
// (the continue flag), s3 +20 (the result), s4 +24 (the command).
constexpr kit::frame_layout FRAME_OF_CAMERA_SCRIPT_RUN{
    32, {{R_RA, 28}, {R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}}};
// The game's jump table names handlers by these addresses, and each one has its KIT_LABEL in the
// body below. Keep the list and the labels in step.
KIT_ENTRIES(camera_script_run, inner(0x0888b218), inner(0x0888b250), inner(0x0888b25c), inner(0x0888b270),
            inner(0x0888b284), inner(0x0888b298), inner(0x0888b2ac), inner(0x0888b2c0), inner(0x0888b2d4),
            inner(0x0888b2e0), inner(0x0888b2ec), inner(0x0888b2f8), inner(0x0888b304), inner(0x0888b310),
            inner(0x0888b324), inner(0x0888b338), inner(0x0888b344), inner(0x0888b350), inner(0x0888b35c),
            inner(0x0888b368), inner(0x0888b378), inner(0x0888b384), inner(0x0888b390), inner(0x0888b39c),
            inner(0x0888b3a8), inner(0x0888b3b4), inner(0x0888b3c0), inner(0x0888b3cc), inner(0x0888b3d8),
            inner(0x0888b3e4), inner(0x0888b3f0), inner(0x0888b3fc), inner(0x0888b408), inner(0x0888b414),
            inner(0x0888b420), inner(0x0888b42c), inner(0x0888b438), inner(0x0888b44c), inner(0x0888b460),
            inner(0x0888b488), inner(0x0888b49c), inner(0x0888b568), inner(0x0888b57c), inner(0x0888b588),
            inner(0x0888b590), inner(0x0888b5a4), inner(0x0888b5ac), inner(0x0888b5b4), inner(0x0888b5b8),
            inner(0x0888b5d4));
// Commands run one after another within a frame until a wait or pause clears s2, or the script
// ends. What must last between commands sits in s0 to s4 or in the slot, so a handler needs no C++
// local set before the jump.
KIT_BODY(camera_script_run) {
  KIT_BEGIN(camera_script_run);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_SCRIPT_RUN);
  reg(R_S0) = reg(R_A0);
  // Cleared on entry, so a stop flag left by an earlier run cannot end this one.
  psp_store_u8(reg(R_S0) + CAMERA_MOVE_STOP, 0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + CAMERA_MOVE_RESUME);
  reg(R_S2) = 1;
fetch:;
  KIT_LABEL(0x0888b218);
  {
    reg(R_S4) = reg(R_S1);
    // Byte +1 is the command's length in 4-byte words. The next address is worked out before the
    // dispatch so that a handler can replace it, as the wait and the jump to the mark do.
    reg(R_S1) = kit::add(reg(R_S1), 4 * psp_load_u8(reg(R_S4) + 1));
    const u32 opcode = psp_load_u8(reg(R_S4));
    // A command of length 0 would be run again without end; it ends the script as an unknown
    // opcode does.
    if (opcode >= 46 || reg(R_S1) == reg(R_S4)) goto over;
    // The opcode is 0 to 45 here. The table's word is taken as the address to jump to, so it must
    // be one of the entries listed above.
    KIT_JUMP(psp_load_u32(SCRIPT_CAMERA_JUMP_TABLE + 4 * opcode));
  }
// Both names read the saved registers afresh at each use, so they still hold after a call made by
// a handler.
#define C reg(R_S0)
#define CMD reg(R_S4)
  SCRIPT_STORE(0x0888b250, psp_store_u8(C + CAMERA_MOVE_KIND, psp_load_u8(CMD + 2)));
  KIT_LABEL(0x0888b25c);
  // Two byte operands: a halfword of 0x0302 at +2 gives space 2 and joint 3.
  psp_store_u8(C + CAMERA_MOVE_EYE_SPACE, psp_load_u8(CMD + 2));
  psp_store_u8(C + CAMERA_MOVE_JOINT_EYE, psp_load_u8(CMD + 3));
  goto after;
  KIT_LABEL(0x0888b270);
  reg(R_A0) = reg(R_S0);
  // The start and end handlers differ in the destination passed in a1; the slot and the command go
  // along so the helper can read the operand itself.
  reg(R_A1) = C + CAMERA_MOVE_EYE_A;
  reg(R_A2) = CMD;
  KIT_CALL_NOADDR(1, script_eye_point_resolve);
  goto after;
  KIT_LABEL(0x0888b284);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = C + CAMERA_MOVE_EYE_B;
  reg(R_A2) = CMD;
  KIT_CALL_NOADDR(2, script_eye_point_resolve);
  goto after;
  KIT_LABEL(0x0888b298);
  psp_store_u8(C + CAMERA_MOVE_TARGET_SPACE, psp_load_u8(CMD + 2));
  psp_store_u8(C + CAMERA_MOVE_JOINT_LOOK, psp_load_u8(CMD + 3));
  goto after;
  KIT_LABEL(0x0888b2ac);
  reg(R_A0) = reg(R_S0);
  // The target's points follow the same scheme as the eye's, with their own helper.
  reg(R_A1) = C + CAMERA_MOVE_LOOK_A;
  reg(R_A2) = CMD;
  KIT_CALL_NOADDR(3, camera_move_point);  // script_target_point_resolve
  goto after;
  KIT_LABEL(0x0888b2c0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = C + CAMERA_MOVE_LOOK_B;
  reg(R_A2) = CMD;
  KIT_CALL_NOADDR(4, camera_move_point);
  goto after;
  SCRIPT_STORE(0x0888b2d4, psp_store_u8(C + CAMERA_MOVE_ANGLE_MODE, psp_load_u8(CMD + 2)));
  // The four angle handlers go start, end, start, end: offsets 0 and 4 belong to one angle, 2 and
  // 6 to the other.
  SCRIPT_STORE(0x0888b2e0, psp_store_u16(C + CAMERA_MOVE_ANGLES, cmd_s16(CMD)));
  SCRIPT_STORE(0x0888b2ec, psp_store_u16(C + CAMERA_MOVE_ANGLES + 4, cmd_s16(CMD)));
  SCRIPT_STORE(0x0888b2f8, psp_store_u16(C + CAMERA_MOVE_ANGLES + 2, cmd_s16(CMD)));
  SCRIPT_STORE(0x0888b304, psp_store_u16(C + CAMERA_MOVE_ANGLES + 6, cmd_s16(CMD)));
  // The distance is a signed word at +4 in sixteenths, so -32 gives -2.0. Such a command must be
  // at least two words long, or the next fetch would read the operand as a command.
  SCRIPT_STORE(0x0888b310, st(C + CAMERA_MOVE_DISTANCE_A, static_cast<f32>(kit::as_signed(psp_load_u32(CMD + 4))) * 0.0625f));
  SCRIPT_STORE(0x0888b324, st(C + CAMERA_MOVE_DISTANCE_A + 4, static_cast<f32>(kit::as_signed(psp_load_u32(CMD + 4))) * 0.0625f));
  SCRIPT_STORE(0x0888b338, psp_store_u16(C + CAMERA_MOVE_ROLL_A, cmd_s16(CMD)));
  SCRIPT_STORE(0x0888b344, psp_store_u16(C + CAMERA_MOVE_ROLL_A + 2, cmd_s16(CMD)));
  SCRIPT_STORE(0x0888b350, psp_store_u16(C + CAMERA_MOVE_FOV_A, cmd_s16(CMD)));
  SCRIPT_STORE(0x0888b35c, psp_store_u16(C + CAMERA_MOVE_FOV_A + 2, cmd_s16(CMD)));
  KIT_LABEL(0x0888b368);
  // This sets the remaining count and the length together but leaves the loop address alone,
  // unlike the section command further down.
  psp_store_u16(reg(R_S0) + CAMERA_CONTROLLER_BLEND_LEFT, cmd_s16(CMD));
  psp_store_u16(reg(R_S0) + CAMERA_CONTROLLER_SECTION_LENGTH, cmd_s16(CMD));
  goto after;
  // The sixteen oscillator values, two bytes apart.
  SCRIPT_STORE(0x0888b378, psp_store_u16(C + CAMERA_MOVE_OSC_SIDEWAYS + CAMERA_OSCILLATOR_PHASE, cmd_s16(CMD)));
  // Each oscillator takes phase, step, start amplitude and end amplitude in that order, and the
  // pattern repeats for vertical, roll and field of view.
  SCRIPT_STORE(0x0888b384, psp_store_u16(C + CAMERA_MOVE_OSC_SIDEWAYS + CAMERA_OSCILLATOR_STEP, cmd_s16(CMD)));
  SCRIPT_STORE(0x0888b390, psp_store_u16(C + CAMERA_MOVE_OSC_SIDEWAYS + CAMERA_OSCILLATOR_AMPLITUDE_A, cmd_s16(CMD)));
  SCRIPT_STORE(0x0888b39c, psp_store_u16(C + CAMERA_MOVE_OSC_SIDEWAYS + CAMERA_OSCILLATOR_AMPLITUDE_B, cmd_s16(CMD)));
  SCRIPT_STORE(0x0888b3a8, psp_store_u16(C + CAMERA_MOVE_OSC_VERTICAL + CAMERA_OSCILLATOR_PHASE, cmd_s16(CMD)));
  SCRIPT_STORE(0x0888b3b4, psp_store_u16(C + CAMERA_MOVE_OSC_VERTICAL + CAMERA_OSCILLATOR_STEP, cmd_s16(CMD)));
  SCRIPT_STORE(0x0888b3c0, psp_store_u16(C + CAMERA_MOVE_OSC_VERTICAL + CAMERA_OSCILLATOR_AMPLITUDE_A, cmd_s16(CMD)));
  SCRIPT_STORE(0x0888b3cc, psp_store_u16(C + CAMERA_MOVE_OSC_VERTICAL + CAMERA_OSCILLATOR_AMPLITUDE_B, cmd_s16(CMD)));
  SCRIPT_STORE(0x0888b3d8, psp_store_u16(C + CAMERA_MOVE_OSC_ROLL + CAMERA_OSCILLATOR_PHASE, cmd_s16(CMD)));
  SCRIPT_STORE(0x0888b3e4, psp_store_u16(C + CAMERA_MOVE_OSC_ROLL + CAMERA_OSCILLATOR_STEP, cmd_s16(CMD)));
  SCRIPT_STORE(0x0888b3f0, psp_store_u16(C + CAMERA_MOVE_OSC_ROLL + CAMERA_OSCILLATOR_AMPLITUDE_A, cmd_s16(CMD)));
  SCRIPT_STORE(0x0888b3fc, psp_store_u16(C + CAMERA_MOVE_OSC_ROLL + CAMERA_OSCILLATOR_AMPLITUDE_B, cmd_s16(CMD)));
  SCRIPT_STORE(0x0888b408, psp_store_u16(C + CAMERA_MOVE_OSC_FOV + CAMERA_OSCILLATOR_PHASE, cmd_s16(CMD)));
  SCRIPT_STORE(0x0888b414, psp_store_u16(C + CAMERA_MOVE_OSC_FOV + CAMERA_OSCILLATOR_STEP, cmd_s16(CMD)));
  SCRIPT_STORE(0x0888b420, psp_store_u16(C + CAMERA_MOVE_OSC_FOV + CAMERA_OSCILLATOR_AMPLITUDE_A, cmd_s16(CMD)));
  SCRIPT_STORE(0x0888b42c, psp_store_u16(C + CAMERA_MOVE_OSC_FOV + CAMERA_OSCILLATOR_AMPLITUDE_B, cmd_s16(CMD)));
  // A group option byte; only indices 0 to 3 lie inside the state, the others are refused.
  KIT_LABEL(0x0888b438);
  // A halfword of 0x0902 writes 9 to option 2. With index 7 nothing is written and the script
  // simply goes on.
  if (psp_load_u8(CMD + 2) < 4) psp_store_u8(C + CAMERA_MOVE_JITTER + psp_load_u8(CMD + 2), psp_load_u8(CMD + 3));
  goto after;
  KIT_LABEL(0x0888b44c);
  reg(R_A0) = reg(R_S0);
  // The operand is signed, so a byte of 0xFF reaches the helper as -1.
  reg(R_A1) = kit::sext8(psp_load_u8(CMD + 2));
  KIT_CALL_NOADDR(5, camera_move_keep);  // script_channels_hold
  goto after;
  KIT_LABEL(0x0888b460);
  {
    // The top two bits are the ease type and the low 14 the power in steps of 1/1024: 0xC000 |
    // 2048 gives type 3 and power 2.0.
    const u32 u = psp_load_u16(CMD + 2);
    psp_store_u8(C + CAMERA_MOVE_EASE_TYPE, (u >> 14) & 3);
    st(C + CAMERA_MOVE_EASE_POWER, static_cast<f32>(u & 0x3FFF) * (1.0f / 1024.0f));
  }
  goto after;
  KIT_LABEL(0x0888b488);
  psp_store_u16(reg(R_S0) + CAMERA_CONTROLLER_BLEND_LEFT, cmd_s16(CMD));
  psp_store_u16(reg(R_S0) + CAMERA_CONTROLLER_SECTION_LENGTH, cmd_s16(CMD));
  // The loop address is the command after this one. Looping back to the section command itself
  // would reset the count each frame, and the section would not end.
  psp_store_u32(C + CAMERA_MOVE_LOOP, reg(R_S1));
  goto after;
  KIT_LABEL(0x0888b49c);  // the timed section's wait
  // The blend runs before the count drops, so for a length of 1 it sees 1 in the first frame and 0
  // in the last.
  if (psp_load_u8(CMD + 2) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = CMD;
    KIT_CALL_NOADDR(6, camera_move_update);  // script_blend_update
  }
  {
    const u32 c = reg(R_S0);
    const u32 left = kit::sub(psp_load_u16(c + CAMERA_CONTROLLER_BLEND_LEFT), 1);
    psp_store_u16(c + CAMERA_CONTROLLER_BLEND_LEFT, left);
    // A length of 1 takes two frames: the count goes 1 to 0 and the frame ends, then 0 to -1 and
    // the section closes. With a length of zero or below, including the 0xFFFF default, the count
    // alone does not end the wait.
    if (kit::as_signed(kit::sext16(psp_load_u16(c + CAMERA_CONTROLLER_SECTION_LENGTH))) < 1 ||
        kit::as_signed(kit::sext16(left)) >= 0) {
      // The next frame repeats the section's commands from the loop address, and result 0 tells
      // the caller that the script still runs.
      reg(R_S1) = psp_load_u32(c + CAMERA_MOVE_LOOP);
      reg(R_S2) = 0;
      reg(R_S3) = 0;
    } else {
      // With the continue flag still set, the commands after the wait run in this same frame, from
      // the new start values.
      section_end(c);
    }
  }
  goto after;
  KIT_LABEL(0x0888b568);
  // The same blend as in the wait, but without counting down or ending the frame.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = CMD;
  KIT_CALL_NOADDR(7, camera_move_update);
  goto after;
  SCRIPT_STORE(0x0888b57c, psp_store_u8(C + CAMERA_MOVE_COLLIDE, 1));
  // The mark is the address of the command after this one, so a jump back does not set it again.
  SCRIPT_STORE(0x0888b588, psp_store_u32(C + CAMERA_MOVE_MARK, reg(R_S1)));
  KIT_LABEL(0x0888b590);
  // A zero mark makes the command do nothing. A loop back to the mark needs a wait, a pause, an
  // end or a raised stop flag inside it, or the frame would not finish.
  if (psp_load_u32(C + CAMERA_MOVE_MARK) != 0) reg(R_S1) = psp_load_u32(C + CAMERA_MOVE_MARK);
  goto after;
  KIT_LABEL(0x0888b5a4);
over:
  // This path bypasses the store of the resume address, so the slot still points at the command
  // that ended the script.
  reg(R_V0) = 1;
  goto done;
  KIT_LABEL(0x0888b5ac);  // pause: the script goes on after this command next frame
  // s1 already lies past the pause, and the store below saves it as the resume address.
  reg(R_S2) = 0;
  reg(R_S3) = static_cast<u32>(-1);
after:;
  KIT_LABEL(0x0888b5b4);
  // This body only clears the flag; a helper called by a handler can raise it. It is tested before
  // the store, so the resume address stays at the command that raised it.
  if (psp_load_u8(C + CAMERA_MOVE_STOP) != 0) goto over;
  KIT_LABEL(0x0888b5b8);
  // Stored after each completed command, so whichever one ends the frame leaves the right place to
  // go on from.
  psp_store_u32(C + CAMERA_MOVE_RESUME, reg(R_S1));
  if (reg(R_S2) != 0) goto fetch;
  reg(R_V0) = reg(R_S3);
#undef C
#undef CMD
done:;
  KIT_LABEL(0x0888b5d4);
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef SCRIPT_STORE

// 0x0888c9f8 camera_shot_step: a0 script slot -> v0 1 finished, 0 playing. Finds the request's
// shot in the game's shot table and the resident shot pack, holds the start delay, then plays
// the track. 32-byte frame: ra +28, s0 +24 (the slot), s1 +20 (the entry index).
constexpr kit::frame_layout FRAME_OF_CAMERA_SHOT_STEP{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}}};
KIT_ENTRIES(camera_shot_step, inner(0x0888cabc), inner(0x0888cb40), inner(0x0888cb94), inner(0x0888cbbc),
            inner(0x0888cbe4), inner(0x0888cbec), inner(0x0888cbf0));
// The state byte runs 0 find, 1 delay, 2 playing, 3 finished. The stages fall through into one
// another, so a call without delay can find the shot, show its first key and start playing at
// once.
KIT_BODY(camera_shot_step) {
  KIT_BEGIN(camera_shot_step);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_SHOT_STEP);
  reg(R_S0) = reg(R_A0);
  // The default result, which an unknown state returns.
  reg(R_V0) = 0;
  {
    const u32 c = reg(R_S0);
    if (skipped(c)) {
      reg(R_V0) = 1;
      goto ret;
    }
    const u32 state = psp_load_u8(c + CAMERA_CONTROLLER_BLEND);
    if (state == 3) goto finish;
    if (state == 2) goto playing;
    if (state == 1) goto delay;
    if (state != 0) goto ret;
    // Cleared before the search, so when nothing is found an earlier shot's track is not played
    // again.
    psp_store_u32(c + CAMERA_MOVE_RESUME, 0);
    reg(R_S1) = 0;
  }
scan:;
  KIT_LABEL(0x0888cabc);
  {
    // An entry is three halfwords: id, item in the pack, flags. Id 0xFFFF closes the table.
    const u32 e = SHOT_TABLE_CAMERA + 6 * reg(R_S1), id = psp_load_u16(e);
    if (id == 0xFFFF) goto begin;
    const u32 slot = psp_load_u32(FILE_CACHE_PTR);
    // A matching id counts only while the pack is there: bit 1 of the cache's first halfword set
    // and a buffer address that is not zero. Otherwise the scan runs on to the end mark and the
    // shot ends at once.
    if (id != psp_load_u8(reg(R_S0) + CAMERA_MOVE_REQUEST) || (psp_load_u16(slot) & 2) == 0 ||
        psp_load_u32(slot + FILE_CACHE_ENTRIES + FILE_CACHE_ENTRY_BUFFER) == 0) {
      reg(R_S1) = kit::add(reg(R_S1), 1);
      goto scan;
    }
    reg(R_A0) = psp_load_u32(slot + FILE_CACHE_ENTRIES + FILE_CACHE_ENTRY_BUFFER);
    // The item number is offset by 6, so item 1 in the table asks for index 7.
    reg(R_A1) = psp_load_u16(e + 2) + 6;
  }
  KIT_CALL_NOADDR(1, list8_word4_get);
  // A zero result means the pack lacks the item, which the test below treats like a missing table
  // entry. The index is then kept in one byte, which limits usable entries to the first 256.
  psp_store_u32(reg(R_S0) + CAMERA_MOVE_RESUME, reg(R_V0));
  psp_store_u8(reg(R_S0) + CAMERA_MOVE_SHOT, reg(R_S1));
begin:;
  KIT_LABEL(0x0888cb40);
  {
    const u32 c = reg(R_S0);
    // The state stays 0 here, so another call would search again.
    if (psp_load_u32(c + CAMERA_MOVE_RESUME) == 0) {
      reg(R_V0) = 1;
      goto ret;
    }
    if ((psp_load_u16(SHOT_TABLE_CAMERA + 6 * psp_load_u8(c + CAMERA_MOVE_SHOT) + 4) & 4) != 0)
      psp_store_u8(c + CAMERA_MOVE_SKIPPABLE, 1);
    // The script's section counters serve the shot differently: blend left counts played frames
    // upwards, section length counts the start delay down.
    psp_store_u16(c + CAMERA_CONTROLLER_BLEND_LEFT, 0);
    psp_store_u16(c + CAMERA_CONTROLLER_SECTION_LENGTH, psp_load_u8(camera() + CAMERA_REQUEST_OPTION) == 1 ? 0 : 2);
    psp_store_u8(c + CAMERA_CONTROLLER_BLEND, 1);
  }
delay:;
  KIT_LABEL(0x0888cb94);
  // During the delay the frame count is 0, so the first key's view is shown. With a delay of 2,
  // two calls return here and the third passes on to playing.
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, camera_shot_frame);
  {
    const u32 c = reg(R_S0), wait = psp_load_u16(c + CAMERA_CONTROLLER_SECTION_LENGTH);
    if (wait != 0) {
      psp_store_u16(c + CAMERA_CONTROLLER_SECTION_LENGTH, kit::sub(wait, 1));
      reg(R_V0) = 0;
      goto ret;
    }
    psp_store_u8(c + CAMERA_CONTROLLER_BLEND, 2);
  }
playing:;
  KIT_LABEL(0x0888cbbc);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, camera_shot_frame);
  // The count rises after the sample, so playing begins at time 0. Just the low byte of the result
  // is tested.
  if ((reg(R_V0) & 0xFF) == 0) {
    psp_store_u16(reg(R_S0) + CAMERA_CONTROLLER_BLEND_LEFT, kit::add(psp_load_u16(reg(R_S0) + CAMERA_CONTROLLER_BLEND_LEFT), 1));
    reg(R_V0) = 0;
    goto ret;
  }
  psp_store_u8(reg(R_S0) + CAMERA_CONTROLLER_BLEND, 3);
finish:;
  KIT_LABEL(0x0888cbe4);
  // Later calls in state 3 come straight here and keep reporting finished.
  psp_store_u16(reg(R_S0) + CAMERA_CONTROLLER_BLEND_LEFT, 0);
  reg(R_V0) = 1;
ret:;
  KIT_LABEL(0x0888cbec);
  // The return address is reloaded apart from the other registers because the point after it,
  // 0x0888cbf0, is an entry of its own.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x0888cbf0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x0888cc10 camera_shot_frame: a0 script slot -> v0 1 when the track is over. The view at
// twice the frame counter, between the keys around it, then placed off the reference actor and
// kept out of walls and above the floor. 64-byte frame: ra +60, s0 +56 (the slot), s1 +52 (its
// state), s2 +48 (the key), s3 +44 (the shot entry); the scratch point +16.
constexpr kit::frame_layout FRAME_OF_CAMERA_SHOT_FRAME{
    64, {{R_RA, 60}, {R_S0, 56}, {R_S1, 52}, {R_S2, 48}, {R_S3, 44}}};
KIT_ENTRIES(camera_shot_frame, inner(0x0888cc98), inner(0x0888ce18));
// Each call searches the track from its first key, so the frame count is the whole playback
// position. The saved key pointer then tells at the end whether the track is over.
KIT_BODY(camera_shot_frame) {
  KIT_BEGIN(camera_shot_frame);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_SHOT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_S0) + CAMERA_CONTROLLER_STATE;
  reg(R_S2) = psp_load_u32(reg(R_S0) + CAMERA_MOVE_RESUME);
  reg(R_S3) = SHOT_TABLE_CAMERA + 6 * psp_load_u8(reg(R_S0) + CAMERA_MOVE_SHOT);
  if ((psp_load_u16(reg(R_S3) + 4) & 2) != 0) {
    reg(R_A0) = camera();
    reg(R_A1) = reg(R_SP) + 16;
    KIT_CALL_NOADDR(1, camera_get_position);
    // The camera's current position becomes the start of the first sweep. It has to be copied out
    // now, since both sweeps reuse the scratch point for their hits.
    copy_quad(reg(R_S0) + CAMERA_MOVE_EYE_A, reg(R_SP) + 16);
  }
  // A track that opens with the end mark gives no new view and is reported over at once.
  if (kit::as_signed(psp_load_u32(reg(R_S2))) < 0) goto place;
search:;
  KIT_LABEL(0x0888cc98);
  {
    const u32 c = reg(R_S0), k = reg(R_S2);
    // Keys are timed at two units per frame, so frame 1 samples time 2.
    const u32 t = kit::mul(2, kit::sext16(psp_load_u16(c + CAMERA_CONTROLLER_BLEND_LEFT)));
    const u32 time = psp_load_u32(k);
    // An exact hit copies the whole 16-byte points, while the interpolation below writes x, y and
    // z and leaves the fourth word alone.
    if (time == t) {
      copy_quad(c + CAMERA_CONTROLLER_EYE, k + 16);
      copy_quad(c + CAMERA_CONTROLLER_TARGET, k + 32);
      st(c + CAMERA_CONTROLLER_ROLL, -degrees_to_radians(ld(k + 8)));
      st(c + CAMERA_CONTROLLER_FOV, degrees_to_radians(ld(k + 4)));
      goto place;
    }
    if (kit::slt(t, time)) {
      // The key before this one is there as long as the track opens at time 0, as no sampled time
      // then lies before the first key.
      const u32 p = k - SHOT_KEY_SIZE;
      // Between keys at 0 and 4, time 2 gives 0.5: an eye x of 0 and 40 becomes 20, and a field of
      // view of 30 and 60 degrees becomes 45.
      const f32 f = static_cast<f32>(kit::as_signed(kit::sub(t, psp_load_u32(p)))) /
                    static_cast<f32>(kit::as_signed(kit::sub(time, psp_load_u32(p))));
      for (u32 i = 0; i < 3; ++i) {
        st(c + CAMERA_CONTROLLER_EYE + 4 * i, lerp(ld(p + 16 + 4 * i), ld(k + 16 + 4 * i), f));
        st(c + CAMERA_CONTROLLER_TARGET + 4 * i, lerp(ld(p + 32 + 4 * i), ld(k + 32 + 4 * i), f));
      }
      st(c + CAMERA_CONTROLLER_ROLL, -degrees_to_radians(lerp(ld(p + 8), ld(k + 8), f)));
      st(c + CAMERA_CONTROLLER_FOV, degrees_to_radians(lerp(ld(p + 4), ld(k + 4), f)));
      goto place;
    }
    // Past the last key s2 rests on the end mark and the slot keeps the view it had, while the
    // result below turns to 1.
    reg(R_S2) = kit::add(k, SHOT_KEY_SIZE);
    if (kit::as_signed(psp_load_u32(reg(R_S2))) >= 0) goto search;
  }
place:;
  KIT_LABEL(0x0888ce18);
  {
    const u32 flags = psp_load_u16(reg(R_S3) + 4);
    const u32 a = psp_load_u32(reg(R_S0) + CAMERA_MOVE_PARAMETER);
    // Flag 1 makes the keys relative to the actor, and is ignored when the slot names none.
    if ((flags & 1) != 0 && a != 0) {
      // The yaw has 65536 units to the turn, so 0x4000 is 90 degrees.
      const f32 theta = degrees_to_radians(static_cast<f32>(kit::as_signed(psp_load_u32(a + GAME_ACTOR_YAW))) * 360.0f / 65536.0f);
      const f32 s = vsin(theta), co = vcos(theta);
      const Vec3 p = load3(a + GAME_ACTOR_POSITION);
      for (u32 k = 0; k < 2; ++k) {
        // The eye is at +0 of the slot and the target at +16, so the two passes move both.
        const u32 v = reg(R_S0) + 16 * k;
        const Vec3 o = load3(v);
        // A turn about the y axis, then the actor's position. At 90 degrees a target of (0, 0,
        // 100) becomes (100, 0, 0), and an actor at x 1000 puts it at 1100.
        store3(v, {o.x * co + o.z * s + p.x, o.y + p.y, o.z * co - o.x * s + p.z});
      }
    }
    if ((flags & 2) == 0) goto result;
  }
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  // The first sweep goes from the camera's position to the new eye, and a hit replaces the eye
  // with the scratch point.
  reg(R_A1) = reg(R_S0) + CAMERA_MOVE_EYE_A;
  reg(R_A2) = reg(R_S0) + CAMERA_CONTROLLER_EYE;
  reg(R_A3) = reg(R_SP) + 16;
  reg(R_T0) = COLLISION_MASK_EYE;
  freg(12) = 28.0f;
  KIT_CALL_NOADDR(2, game_sub::collision_sweep_test);
  if ((reg(R_V0) & 0xFF) != 0) copy_quad(reg(R_S0) + CAMERA_CONTROLLER_EYE, reg(R_SP) + 16);
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  // The second sweep runs from the target to the eye as the first one left it, so the order
  // matters.
  reg(R_A1) = reg(R_S0) + CAMERA_CONTROLLER_TARGET;
  reg(R_A2) = reg(R_S0) + CAMERA_CONTROLLER_EYE;
  reg(R_A3) = reg(R_SP) + 16;
  reg(R_T0) = COLLISION_MASK_EYE;
  freg(12) = 28.0f;
  KIT_CALL_NOADDR(3, game_sub::collision_sweep_test);
  if ((reg(R_V0) & 0xFF) != 0) copy_quad(reg(R_S0) + CAMERA_CONTROLLER_EYE, reg(R_SP) + 16);
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  // The floor is looked up last, under the eye the sweeps settled on.
  reg(R_A1) = reg(R_S0) + CAMERA_CONTROLLER_EYE;
  KIT_CALL_NOADDR(4, game_sub::collision_floor_height_below);
  // The eye stays at least 28 above the floor: over a floor at 0, a y of 0 becomes 28. The negated
  // comparison also stores when either side is not a number.
  if (!(freg(0) + 28.0f <= ld(reg(R_S0) + CAMERA_CONTROLLER_EYE + 4))) st(reg(R_S0) + CAMERA_CONTROLLER_EYE + 4, freg(0) + 28.0f);
result:
  reg(R_V0) = kit::as_signed(psp_load_u32(reg(R_S2))) < 0 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
