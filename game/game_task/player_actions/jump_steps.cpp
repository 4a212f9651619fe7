// The later entries of the player's jump action: the target scan's loop test, the launch, the
// flight with its landing, the landed and recovery steps and the shared epilogue. They all run
// on the jump routine's 240-byte frame (ra at +44, s4..s0 at +40..+24) with s4 = the character
// and s3 = the variant. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

u32& reg(int r) { return kit::reg(r); }

constexpr u32 JUMP_FRAME = 240;
constexpr u32 FRAME_RA = 44;
constexpr u32 FRAME_ANGLES = 48;         // 0.0, yaw, 0.0 (radians) and a zero word
constexpr u32 FRAME_TARGET = 80;         // the scan's target position
constexpr u32 FRAME_MATRIX = 96;         // the turn, four columns
constexpr u32 FRAME_ANGLE_WORDS = 160;   // 0, the yaw word, 0, 0
constexpr u32 FRAME_LAUNCH = 176;        // the launch velocity before scaling
constexpr u32 FRAME_LOCAL = 192;         // (0, 0, d, 0)
constexpr u32 FRAME_ANGLES_B = 216;      // 0.0, yaw, 0.0 once more

constexpr u32 SCAN_SLOTS = 20;
constexpr u32 VARIANT_TARGET = 2;
constexpr f32 JUMP_DISTANCE = 7.0f;
constexpr f32 LAUNCH_SCALE = 2.0f;
constexpr f32 LAUNCH_UP = 20.0f;
constexpr f32 TARGET_STEPS = 50.0f;
constexpr f32 TARGET_MIN_UP = 15.0f;
constexpr f32 LANDING_MARGIN = 63.0f;
constexpr f32 RECOVERY_WINDOW_FRAME = 76.0f;
constexpr u32 LANDING_SOUND = 66;
constexpr u32 MOTION_TAKE_OFF_BACK = 213, MOTION_TAKE_OFF_FORWARD = 219;
constexpr u32 MOTION_FLIGHT_BACK = 214, MOTION_FLIGHT_FORWARD = 220;
constexpr u32 MOTION_LANDING = 215, MOTION_TURN_AROUND = 216;
constexpr u32 MODE_LANDED = 3;
constexpr u32 RECOVERED_ACTION = 8;
constexpr u32 REMOTE_DONE_FLAG = 0x20000;

bool backward(u32 variant) { return variant == 0 || variant == VARIANT_TARGET; }

}  // namespace

// The exits of the step entries: ra again from the frame, then the shared restore.
#define JUMP_EXIT()                 \
  do {                              \
    kit::restore(R_RA, FRAME_RA);   \
    KIT_TAIL(player_jump_restore_return); \
  } while (0)

// 0x09a8e91c player_jump_scan_test: the loop test of the 20-slot target scan (s1 the slot).
KIT_BODY(player_jump_scan_test) {
  KIT_ENTER(player_jump_scan_test);
  if (kit::slt(reg(R_S1), SCAN_SLOTS)) {
    reg(R_V1) = 0x09C10000;
    KIT_TAIL(player_jump_target_scan);
  }
  reg(R_V1) = 0;
  KIT_TAIL(player_jump_launch);
}

// 0x09a8e928 player_jump_launch: the launch velocity along the yaw (or toward the scan's target
// when s2's low byte is set) and the jump's gravity.
KIT_BODY(player_jump_launch) {
  KIT_ENTER(player_jump_launch);
  const u32 pc = reg(R_S4);
  const u32 sp = reg(R_SP);
  psp_store_u32(sp + FRAME_ANGLE_WORDS + 4, psp_load_u32(pc + PLAYER_CHARACTER_YAW));
  psp_store_u32(sp + FRAME_ANGLE_WORDS, 0);
  psp_store_u32(sp + FRAME_ANGLE_WORDS + 8, 0);
  psp_store_u32(sp + FRAME_ANGLE_WORDS + 12, 0);
  psp_store_u32(sp + FRAME_ANGLES + 12, 0);
  const f32 yaw = static_cast<f32>(psp_load_u32(pc + PLAYER_CHARACTER_YAW) & 0xFFFF) * pa::ANGLE_UNIT;
  psp_store_float(sp + FRAME_ANGLES, 0.0f);
  psp_store_float(sp + FRAME_ANGLES + 4, yaw);
  psp_store_float(sp + FRAME_ANGLES + 8, 0.0f);
  psp_store_float(sp + FRAME_ANGLES_B + 8, 0.0f);
  psp_store_float(sp + FRAME_ANGLES_B + 4, yaw);
  psp_store_float(sp + FRAME_ANGLES_B, 0.0f);
  pa::yaw_rotation_store(sp + FRAME_MATRIX, yaw);
  if ((reg(R_S2) & 0xFF) == 0) {
    const f32 d = backward(reg(R_S3)) ? -JUMP_DISTANCE : JUMP_DISTANCE;
    f32 turned[3];
    pa::turned_forward(sp + FRAME_MATRIX, sp + FRAME_LOCAL, d, turned);
    psp_store_float(sp + FRAME_LAUNCH, turned[0]);
    psp_store_float(sp + FRAME_LAUNCH + 4, turned[1]);
    psp_store_float(sp + FRAME_LAUNCH + 8, turned[2]);
    psp_store_u32(sp + FRAME_LAUNCH + 12, 0);
    psp_store_float(pc + PLAYER_CHARACTER_VELOCITY, LAUNCH_SCALE * psp_load_float(sp + FRAME_LAUNCH));
    psp_store_float(pc + PLAYER_CHARACTER_VELOCITY + 8, LAUNCH_SCALE * psp_load_float(sp + FRAME_LAUNCH + 8));
    psp_store_float(pc + PLAYER_CHARACTER_VELOCITY + 4, LAUNCH_UP);
  } else {
    const f32 vx = (psp_load_float(sp + FRAME_TARGET) - psp_load_float(pc + PLAYER_CHARACTER_POSITION_QUAD)) / TARGET_STEPS;
    psp_store_float(sp + FRAME_LAUNCH, vx);
    psp_store_float(pc + PLAYER_CHARACTER_VELOCITY, vx);
    const f32 vz = (psp_load_float(sp + FRAME_TARGET + 8) - psp_load_float(pc + PLAYER_CHARACTER_POSITION_QUAD + 8)) / TARGET_STEPS;
    psp_store_float(sp + FRAME_LAUNCH + 8, vz);
    psp_store_float(pc + PLAYER_CHARACTER_VELOCITY + 8, vz);
    const f32 vy = (psp_load_float(sp + FRAME_TARGET + 4) - psp_load_float(pc + PLAYER_CHARACTER_POSITION_QUAD + 4)) / TARGET_STEPS;
    psp_store_float(sp + FRAME_LAUNCH + 4, vy);
    if (vy <= TARGET_MIN_UP) psp_store_float(sp + FRAME_LAUNCH + 4, TARGET_MIN_UP);
    psp_store_float(pc + PLAYER_CHARACTER_VELOCITY + 4, LAUNCH_SCALE * psp_load_float(sp + FRAME_LAUNCH + 4));
  }
  psp_store_float(pc + PLAYER_CHARACTER_ACCELERATION + 4, pa::JUMP_GRAVITY);
  KIT_TAIL(player_jump_return);
}

// 0x09a8eb64 player_jump_step_air: step 1, the flight; lands when falling at the landing height.
// Entered with a2 = 2 from the jump routine's step test.
KIT_BODY(player_jump_step_air) {
  KIT_BEGIN(player_jump_step_air);
  if (reg(R_S3) != reg(R_A2)) psp_store_u16(reg(R_S4) + PLAYER_CHARACTER_HALF_862, reg(R_A2));
  if (pa::motion_ended(reg(R_S4))) {
    const u32 code = psp_load_u16(reg(R_S4) + PLAYER_CHARACTER_MOTION_ID);
    if (code == MOTION_TAKE_OFF_BACK || code == MOTION_TAKE_OFF_FORWARD) {
      PA_MOTION(1, R_S4, backward(reg(R_S3)) ? MOTION_FLIGHT_BACK : MOTION_FLIGHT_FORWARD, 0, 0);
    }
  }
  PA_CALL_CH(2, eboot::model_object_velocity_step, R_S4);
  if (psp_load_float(reg(R_S4) + PLAYER_CHARACTER_VELOCITY + 4) <= 0.0f &&
      psp_load_float(reg(R_S4) + PLAYER_CHARACTER_POSITION_QUAD + 4) <=
          psp_load_float(reg(R_S4) + PLAYER_CHARACTER_FLOOR_HEIGHT) + LANDING_MARGIN) {
    if (reg(R_S3) == VARIANT_TARGET) psp_store_u16(reg(R_S4) + PLAYER_CHARACTER_HALF_862, 2);
    pa::advance_step(reg(R_S4));
    PA_CALL_CH(3, eboot::model_draw_flags, R_S4);
    psp_store_u32(reg(R_SP), 0);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = LANDING_SOUND;
    reg(R_A2) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = reg(R_S4) + PLAYER_CHARACTER_POSITION_QUAD;
    reg(R_T2) = 1;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(4, eboot::model_object_sound_request);
    PA_CALL_CH_A1(5, game_sub::player_gear_sound_cue, R_S4, 2);
    PA_MOTION(6, R_S4, MOTION_LANDING, 0, 0);
    psp_store_float(reg(R_S4) + PLAYER_CHARACTER_POSITION_QUAD + 4, psp_load_float(reg(R_S4) + PLAYER_CHARACTER_FLOOR_HEIGHT));
    psp_store_u8(reg(R_S4) + PLAYER_CHARACTER_FALL_STATE, MODE_LANDED);
  }
  JUMP_EXIT();
  KIT_END();
}

// 0x09a8eca4 player_jump_step_landed: step 2, after the landing motion. Entered with a1 = 3,
// a2 = 2 and t0 = 4 from the step test: the local player's request (3, 2) and the remote step 4.
KIT_BODY(player_jump_step_landed) {
  KIT_BEGIN(player_jump_step_landed);
  if (!pa::motion_ended(reg(R_S4))) JUMP_EXIT();
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S4) + PLAYER_CHARACTER_HEALTH))) > 0) {
    pa::advance_step(reg(R_S4));
    const u32 turned = kit::add(psp_load_u32(reg(R_S4) + PLAYER_CHARACTER_YAW), 0x8000) & 0xFFFF;
    psp_store_u32(reg(R_S4) + PLAYER_CHARACTER_YAW, turned);
    psp_store_u16(reg(R_S4) + PLAYER_CHARACTER_YAW_TARGET, turned);
    PA_MOTION(1, R_S4, MOTION_TURN_AROUND, 0, 0);
    JUMP_EXIT();
  }
  if (pc_is_local(reg(R_S4))) {
    reg(R_A0) = reg(R_S4);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, cx_object_handler_call);
    JUMP_EXIT();
  }
  pa::set_step(reg(R_S4), reg(R_T0));
  PA_CALL_CH_A1(3, eboot::actor_flags_set, R_S4, REMOTE_DONE_FLAG);
  JUMP_EXIT();
  KIT_END();
}

// 0x09a8ed3c player_jump_step_recover_entry: steps 5 and up, v0 = 2 for the recovery step.
KIT_BODY(player_jump_step_recover_entry) {
  KIT_ENTER(player_jump_step_recover_entry);
  reg(R_V0) = 2;
  KIT_TAIL(player_jump_step_recover);
}

// 0x09a8ed40 player_jump_step_recover: steps 3 and up (v0 = 2): the special window while the
// motion runs, then the change to action 8.
KIT_BODY(player_jump_step_recover) {
  KIT_BEGIN(player_jump_step_recover);
  psp_store_u16(reg(R_S4) + PLAYER_CHARACTER_HALF_862, reg(R_V0));
  if (!pa::motion_ended(reg(R_S4))) {
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = psp_load_u8(reg(R_S4) + PLAYER_CHARACTER_ACTION_BYTE_470) != 0 ? 1 : 0;
    guest_regs.f[12] = RECOVERY_WINDOW_FRAME;
    KIT_CALL_NOADDR(1, player_frame_window_check);
    psp_store_u8(reg(R_S4) + PLAYER_CHARACTER_ACTION_BYTE_470, reg(R_V0));
    JUMP_EXIT();
  }
  PA_CHANGE(2, R_S4, RECOVERED_ACTION);
  PA_CALL_CH(3, player_set_862_from_save_list, R_S4);
  JUMP_EXIT();
  KIT_END();
}

// 0x09a8ed90 player_jump_return: the jump routine's epilogue; 0x09a8ed94 restores s4..s0 and
// frees the frame for the exits that have reloaded ra themselves.
KIT_ENTRIES(player_jump_return, inner(0x09a8ed94));
KIT_BODY(player_jump_return) {
  KIT_BEGIN(player_jump_return);
  kit::restore(R_RA, FRAME_RA);
  KIT_LABEL(0x09a8ed94);
  kit::restore(R_S4, 40);
  kit::restore(R_S3, 36);
  kit::restore(R_S2, 32);
  kit::restore(R_S1, 28);
  kit::restore(R_S0, 24);
  kit::frame_close(JUMP_FRAME);
  // The frame freed is the jump routine's: its balance was that routine's to keep.
  (void)kit_sp_entry;
  ::kit::guest_return(kit_self::address, 0);
  return;
  KIT_END();
}

}  // namespace game::game_task
