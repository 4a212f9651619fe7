// The player's jump action (the third leap of action group 2): its set-up with the scan that
// turns the character away from the area's last kind-58 object, the launch, the flight with its
// landing, the landed and recovery steps and the shared epilogue. One guest routine: every step
// is an entry of it that runs on its 240-byte frame (ra at +44, s4..s0 at +40..+24) with s4 =
// the character and s3 = the variant. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/facing_yaw.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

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
constexpr u32 FRAME_JOINT = 192;         // joint 2's position at the set-up
constexpr u32 FRAME_DIRECTION = 64;      // the unit direction away from the target
constexpr u32 FRAME_ANGLE = 228;         // the angle, then its two operands
constexpr u32 FRAME_ANGLE_X = 232;
constexpr u32 FRAME_ANGLE_Y = 236;
constexpr u32 LOCK_RUNNING = 2;          // PLAYER_CHARACTER_HALF_862 while the jump runs
constexpr u32 LOCK_TARGET_JUMP = 10;     // for variant 2
constexpr u32 LAUNCH_JOINT = 2;
constexpr u32 TARGET_KIND = 58;
constexpr u32 TARGET_JOINT = 36;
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

// Lifts the height +516 to joint 2's, read from `joint` (a vector on the guest frame).
void lift_to_joint(u32 pc, u32 joint) {
  const f32 y = psp_load_float(joint + 4);
  if (psp_load_float(pc + PLAYER_CHARACTER_Y) < y) psp_store_float(pc + PLAYER_CHARACTER_Y, y);
}

}  // namespace

// The exits of the step entries: ra again from the frame, then the shared restore.
#define JUMP_EXIT()                 \
  do {                              \
    kit::restore(R_RA, FRAME_RA);   \
    goto restore_return;            \
  } while (0)

// 0x09a8e580 leap_action_c (player_jump_action): a0 = the character, a1 = the variant (0 back,
// 1 forward, 2 toward a target). 240-byte frame: ra at +44, s4 (the character), s3 (the
// variant), s2 (a target faced), s1 (the scan index) and s0 (the slot under test) at +40, +36,
// +32, +28 and +24. Step 0 is the set-up; the other steps go to their entries with t0 = 4,
// a1 = 3 (steps 1, 2, 3, 5 and up), a2 = 2 (steps 1, 2, 5 and up) and v0 = 2 (step 3) or 1
// (steps 1, 5 and up), which they use.
constexpr kit::frame_layout LEAP_ACTION_C_FRAME{
    JUMP_FRAME, {{R_RA, FRAME_RA}, {R_S4, 40}, {R_S3, 36}, {R_S2, 32}, {R_S1, 28}, {R_S0, 24}}};
KIT_ENTRIES(leap_action_c, inner(0x09a8e6b4), inner(0x09a8e91c), inner(0x09a8e928), inner(0x09a8eb64),
            inner(0x09a8eca4), inner(0x09a8ed3c), inner(0x09a8ed40), inner(0x09a8ed90), inner(0x09a8ed94));
KIT_BODY(leap_action_c) {
  KIT_BEGIN(leap_action_c);
  KIT_FRAME_OPEN(LEAP_ACTION_C_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_T0) = 4;
  reg(R_V1) = psp_load_u8(reg(R_S4) + PLAYER_CHARACTER_ACTION_STEP);
  if (reg(R_V1) == 4) goto step_four;
  if (reg(R_V1) != 0) {
    reg(R_A1) = 3;
    if (reg(R_V1) == 3) {
      reg(R_V0) = 2;
      goto recover;
    }
    reg(R_A2) = 2;
    if (reg(R_V1) == 2) {
      psp_store_u16(reg(R_S4) + PLAYER_CHARACTER_HALF_862, LOCK_RUNNING);
      goto landed;
    }
    reg(R_V0) = 1;
    if (reg(R_V1) == 1) goto air;
    goto recover_entry;
  }
  psp_store_u16(reg(R_S4) + PLAYER_CHARACTER_HALF_862, reg(R_S3) == 2 ? LOCK_TARGET_JUMP : LOCK_RUNNING);
  psp_store_u8(reg(R_S4) + PLAYER_CHARACTER_ACTION_STEP, kit::add(psp_load_u8(reg(R_S4) + PLAYER_CHARACTER_ACTION_STEP), 1));
  psp_store_u8(reg(R_S4) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
  psp_store_u32(reg(R_S4) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(reg(R_S4) + PLAYER_CHARACTER_ACTION_FLAGS) & ~PLAYER_CHARACTER_ACT_BIT_10);
  reg(R_A1) = backward(reg(R_S3)) ? MOTION_TAKE_OFF_BACK : MOTION_TAKE_OFF_FORWARD;  // a0 is still the character
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, eboot::actor_layer_motion_code_set);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_SP) + FRAME_JOINT;
  reg(R_A2) = LAUNCH_JOINT;
  KIT_CALL_NOADDR(2, eboot::model_joint_position_get);
  lift_to_joint(reg(R_S4), reg(R_SP) + FRAME_JOINT);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = 2;
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(3, cx_object_anim_step);
  psp_store_u8(reg(R_S4) + PLAYER_CHARACTER_SPECIAL_STANCE, 0);
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(4, eboot::actor_clear_acceleration);
  reg(R_S2) = 0;
  if (reg(R_S3) != VARIANT_TARGET) goto launch;
  reg(R_S1) = 0;
  goto scan_test;

  // 0x09a8e6b4 leap_action_c_face_target (player_jump_target_scan): slot s1 of the scan. A
  // kind-58 object of the current area turns the character so that its local +z points away
  // from the object's joint 36 (kept at +80 of the frame) and sets s2 = 1; then s1 + 1 and the
  // loop test.
  KIT_LABEL(0x09a8e6b4);
face_target:
  reg(R_S0) = kit::as_signed(reg(R_S1)) >= 0 && reg(R_S1) < SCAN_SLOTS
                  ? psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_S1))
                  : 0;
  if (reg(R_S0) == 0) goto next_slot;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(101, eboot::actor_id666_matches_record);
  if (reg(R_V0) == 0 || psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) != TARGET_KIND) goto next_slot;
  reg(R_S2) = 1;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + FRAME_TARGET;
  reg(R_A2) = TARGET_JOINT;
  KIT_CALL_NOADDR(102, eboot::model_joint_position_get);
  {
    const u32 sp = reg(R_SP);
    const u32 pc = reg(R_S4);
    const UnitXz n = unit_xz(psp_load_float(pc + PLAYER_CHARACTER_POSITION_QUAD) - psp_load_float(sp + FRAME_TARGET),
                             psp_load_float(pc + PLAYER_CHARACTER_Z) - psp_load_float(sp + FRAME_TARGET + 8));
    psp_store_float(sp + FRAME_DIRECTION, n.x);
    psp_store_float(sp + FRAME_DIRECTION + 4, 0.0f);
    psp_store_float(sp + FRAME_DIRECTION + 8, n.z);
    psp_store_float(sp + FRAME_ANGLE_Y, -n.z);
    psp_store_float(sp + FRAME_ANGLE_X, n.x);
    psp_store_float(sp + FRAME_ANGLE, actor_angle::atan2(-n.z, n.x));
    const u32 yaw = kit::add(unit_units(n), 0x4000);
    psp_store_u32(pc + PLAYER_CHARACTER_YAW, yaw);
    psp_store_u16(pc + PLAYER_CHARACTER_YAW_TARGET, yaw);
  }
next_slot:
  reg(R_S1) = kit::add(reg(R_S1), 1);

  KIT_LABEL(0x09a8e91c);  // player_jump_scan_test: the loop test of the 20-slot scan (s1 the slot)
scan_test:
  if (kit::slt(reg(R_S1), SCAN_SLOTS)) {
    reg(R_V1) = 0x09C10000;
    goto face_target;
  }
  reg(R_V1) = 0;

  // 0x09a8e928 player_jump_launch: the launch velocity along the yaw (or toward the scan's
  // target when s2's low byte is set) and the jump's gravity.
  KIT_LABEL(0x09a8e928);
launch:
  {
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
      const f32 vz = (psp_load_float(sp + FRAME_TARGET + 8) - psp_load_float(pc + PLAYER_CHARACTER_Z)) / TARGET_STEPS;
      psp_store_float(sp + FRAME_LAUNCH + 8, vz);
      psp_store_float(pc + PLAYER_CHARACTER_VELOCITY + 8, vz);
      const f32 vy = (psp_load_float(sp + FRAME_TARGET + 4) - psp_load_float(pc + PLAYER_CHARACTER_Y)) / TARGET_STEPS;
      psp_store_float(sp + FRAME_LAUNCH + 4, vy);
      if (vy <= TARGET_MIN_UP) psp_store_float(sp + FRAME_LAUNCH + 4, TARGET_MIN_UP);
      psp_store_float(pc + PLAYER_CHARACTER_VELOCITY + 4, LAUNCH_SCALE * psp_load_float(sp + FRAME_LAUNCH + 4));
    }
    psp_store_float(pc + PLAYER_CHARACTER_ACCELERATION + 4, pa::JUMP_GRAVITY);
  }
  goto step_four;

  // 0x09a8eb64 player_jump_step_air: step 1, the flight (a2 = 2); lands when falling at the
  // landing height.
  KIT_LABEL(0x09a8eb64);
air:
  if (reg(R_S3) != reg(R_A2)) psp_store_u16(reg(R_S4) + PLAYER_CHARACTER_HALF_862, reg(R_A2));
  if (pa::motion_ended(reg(R_S4))) {
    const u32 code = psp_load_u16(reg(R_S4) + PLAYER_CHARACTER_MOTION_ID);
    if (code == MOTION_TAKE_OFF_BACK || code == MOTION_TAKE_OFF_FORWARD) {
      KIT_CALL_NOADDR_WITH(301, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S4), backward(reg(R_S3)) ? MOTION_FLIGHT_BACK : MOTION_FLIGHT_FORWARD, 0, 0);
    }
  }
  KIT_CALL_NOADDR_WITH(302, eboot::model_object_velocity_step, kit::reg(R_S4));
  if (psp_load_float(reg(R_S4) + PLAYER_CHARACTER_VELOCITY + 4) <= 0.0f &&
      psp_load_float(reg(R_S4) + PLAYER_CHARACTER_Y) <=
          psp_load_float(reg(R_S4) + PLAYER_CHARACTER_FLOOR_HEIGHT) + LANDING_MARGIN) {
    if (reg(R_S3) == VARIANT_TARGET) psp_store_u16(reg(R_S4) + PLAYER_CHARACTER_HALF_862, 2);
    pa::advance_step(reg(R_S4));
    KIT_CALL_NOADDR_WITH(303, eboot::model_draw_flags, kit::reg(R_S4));
    psp_store_u32(reg(R_SP), 0);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = LANDING_SOUND;
    reg(R_A2) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = reg(R_S4) + PLAYER_CHARACTER_POSITION_QUAD;
    reg(R_T2) = 1;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(304, eboot::model_object_sound_request);
    KIT_CALL_NOADDR_WITH(305, game_sub::player_gear_sound_cue, kit::reg(R_S4), 2);
    KIT_CALL_NOADDR_WITH(306, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S4), MOTION_LANDING, 0, 0);
    psp_store_float(reg(R_S4) + PLAYER_CHARACTER_Y, psp_load_float(reg(R_S4) + PLAYER_CHARACTER_FLOOR_HEIGHT));
    psp_store_u8(reg(R_S4) + PLAYER_CHARACTER_FALL_STATE, MODE_LANDED);
  }
  JUMP_EXIT();

  // 0x09a8eca4 player_jump_step_landed: step 2, after the landing motion (a1 = 3, a2 = 2,
  // t0 = 4): the turn-around, the local player's request (3, 2) or the remote step 4.
  KIT_LABEL(0x09a8eca4);
landed:
  if (!pa::motion_ended(reg(R_S4))) JUMP_EXIT();
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S4) + PLAYER_CHARACTER_HEALTH))) > 0) {
    pa::advance_step(reg(R_S4));
    const u32 turned = kit::add(psp_load_u32(reg(R_S4) + PLAYER_CHARACTER_YAW), 0x8000) & 0xFFFF;
    psp_store_u32(reg(R_S4) + PLAYER_CHARACTER_YAW, turned);
    psp_store_u16(reg(R_S4) + PLAYER_CHARACTER_YAW_TARGET, turned);
    KIT_CALL_NOADDR_WITH(401, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S4), MOTION_TURN_AROUND, 0, 0);
    JUMP_EXIT();
  }
  if (pc_is_local(reg(R_S4))) {
    reg(R_A0) = reg(R_S4);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(402, cx_object_handler_call);
    JUMP_EXIT();
  }
  pa::set_step(reg(R_S4), reg(R_T0));
  KIT_CALL_NOADDR_WITH(403, eboot::actor_flags_set, kit::reg(R_S4), REMOTE_DONE_FLAG);
  JUMP_EXIT();

  KIT_LABEL(0x09a8ed3c);  // player_jump_step_recover_entry: steps 5 and up, v0 = 2 for the recovery
recover_entry:
  reg(R_V0) = 2;

  // 0x09a8ed40 player_jump_step_recover: steps 3 and up (v0 = 2): the special window while the
  // motion runs, then the change to action 8.
  KIT_LABEL(0x09a8ed40);
recover:
  psp_store_u16(reg(R_S4) + PLAYER_CHARACTER_HALF_862, reg(R_V0));
  if (!pa::motion_ended(reg(R_S4))) {
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = psp_load_u8(reg(R_S4) + PLAYER_CHARACTER_ACTION_BYTE_470) != 0 ? 1 : 0;
    guest_regs.f[12] = RECOVERY_WINDOW_FRAME;
    KIT_CALL_NOADDR(501, player_frame_window_check);
    psp_store_u8(reg(R_S4) + PLAYER_CHARACTER_ACTION_BYTE_470, reg(R_V0));
    JUMP_EXIT();
  }
  KIT_CALL_NOADDR_WITH(502, ::game::game_task::cx_object_update, kit::reg(R_S4), 0, RECOVERED_ACTION, 0);
  KIT_CALL_NOADDR_WITH(503, player_set_862_from_save_list, kit::reg(R_S4));
  JUMP_EXIT();

  KIT_LABEL(0x09a8ed90);  // player_jump_return: step 4 and the launch's end
step_four:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a8ed94);  // player_jump_restore_return, for the exits that reloaded ra themselves
restore_return:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
