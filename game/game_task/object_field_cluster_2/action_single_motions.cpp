// The short set-0 actions of one motion each: motion 7 then action (0, 24) (another player's
// character holds motion 8 instead), the 55-unit forward step onto the floor ahead, the gauge
// rest of motions 5 and 6, motion 19 with the camera record, the advances of motions 36 and 34,
// motion 30 under the follow-up chooser, the half turn of motion 429 and motions 211/212 with
// the camera record and the task object. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_sub/collision_map/collision_map.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 HOLD_COUNTDOWN = 2;   // PLAYER_CHARACTER_TIMER_698, every frame of the forward step
constexpr f32 STEP_FORWARD = 55.0f;
constexpr u32 REST_GAUGE_STEP = 4;
constexpr u32 REST_FRAMES = 150;    // motion 5's frames before motion 6
constexpr u32 SELECTED_CAMERA_MODE = 0;
constexpr u32 MOTION19_MODE = 0x8000;  // control mode 0, bit 3 of +648 cleared
constexpr u32 SELECTED_CAMERA_MODE_211 = 5;
constexpr u32 FLAG_MOTION30 = 0x02000000;
constexpr u32 SELECT_MODE_LATE = 2;    // the chooser's mode from motion 30's frame 10
constexpr f32 MOTION30_LATE_FRAME = 10.0f;
constexpr f32 MOTION34_END_FRAME = 90.0f;
constexpr u32 HALF_TURN = 0x8000;

// The forward step's 96-byte frame: the floor query's point at +0 and height output at +16, f20
// at +84, s0 (the character) at +88, ra at +92.
constexpr u32 FORWARD_FRAME = 96;
constexpr u32 FORWARD_POINT = 0;
constexpr u32 FORWARD_HEIGHT = 16;
constexpr u32 FORWARD_F20 = 84;

}  // namespace

// The forward step of 3.0 along the yaw.
#define SINGLE_STEP_ALONG(n) KIT_CALL_NOADDR_WITH(n, player_step_along_facing, kit::reg(R_S0), 1)

// 0x09a9d9d0 action_motion7_then_24: a0 = character (a1 is not read). 16-byte frame: s0 (the
// character) at +8, ra at +12.
KIT_BODY(action_motion7_then_24) {
  KIT_BEGIN(action_motion7_then_24);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 7, 2, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(3, skill_motion_bonus_apply, kit::reg(R_S0));
  } else if (pa::step_of(reg(R_S0)) != 2 && pa::motion_ended(reg(R_S0))) {
    if (pc_is_local(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 24, 12);
    } else {
      // Another player's character holds motion 8 until its own machine changes the action.
      pa::advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 8, 6, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9dfe0 action_step_forward_55: a0 = character (a1 is not read).
constexpr kit::frame_layout ACTION_STEP_FORWARD_55_FRAME{
    FORWARD_FRAME, {{R_RA, 92}, {R_S0, 88}, {kit::float_reg(20), FORWARD_F20}}};
KIT_BODY(action_step_forward_55) {
  KIT_BEGIN(action_step_forward_55);
  KIT_FRAME_OPEN(ACTION_STEP_FORWARD_55_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, HOLD_COUNTDOWN);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 18, 0, 88);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW));
    guest_regs.f[20] = STEP_FORWARD;
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(reg(R_SP) + FORWARD_POINT + 4 * i,
                      psp_load_float(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD + 4 * i) +
                          guest_regs.f[20] * psp_load_float(reg(R_S0) + PLAYER_CHARACTER_AXIS_Z + 4 * i));
    }
    psp_store_float(reg(R_SP) + FORWARD_POINT + 12, 0.0f);
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = reg(R_SP) + FORWARD_POINT;
    reg(R_A3) = reg(R_SP) + FORWARD_HEIGHT;
    KIT_CALL_NOADDR(2, game_sub::floor_height_query);
    if (reg(R_V0) == 1) {
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_Y, psp_load_float(reg(R_SP) + FORWARD_HEIGHT));
    }
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD + 4 * i,
                      psp_load_float(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD + 4 * i) +
                          guest_regs.f[20] * psp_load_float(reg(R_S0) + PLAYER_CHARACTER_AXIS_Z + 4 * i));
    }
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
  } else if (pa::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 6, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9e9e8 action_gauge_rest: a0 = character (a1 is not read). 16-byte frame: s0 (the
// character) at +8, ra at +12.
KIT_BODY(action_gauge_rest) {
  KIT_BEGIN(action_gauge_rest);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, cx_counter_step_fps, kit::reg(R_S0), REST_GAUGE_STEP);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    pa::clear_action_flags(reg(R_S0), PLAYER_CHARACTER_ACT_FLAGGED);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 5, 4, 0);
    pa::set_step(reg(R_S0), 2);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, REST_FRAMES);
  } else if (pa::step_of(reg(R_S0)) <= 2) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1));
    if (kit::as_signed(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER)) <= 0) {
      pa::advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 6, 4, 0);
    }
  } else if (pa::motion_ended(reg(R_S0))) {
    // The gauge ends full.
    KIT_CALL_NOADDR_WITH(5, cx_counter_step_fps, kit::reg(R_S0), kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTER_MAX)));
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 6, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9eb08 action_motion19_camera: a0 = character (a1 is not read). 16-byte frame: s0 (the
// character) at +8, ra at +12.
KIT_BODY(action_motion19_camera) {
  KIT_BEGIN(action_motion19_camera);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), MOTION19_MODE, 0, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SPECIAL_STANCE, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 19, 2, 0);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = SELECTED_CAMERA_MODE;
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(3, eboot::camera_shake_from_actor);
  } else if (pa::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 8, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9f0f8 action_motion36_advance: a0 = character (a1 is not read). 16-byte frame: s0 (the
// character) at +8, ra at +12.
KIT_BODY(action_motion36_advance) {
  KIT_BEGIN(action_motion36_advance);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 36, 6, 0);
    SINGLE_STEP_ALONG(3);
  } else if (pa::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 6, 0);
  } else {
    SINGLE_STEP_ALONG(5);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9f1a8 action_motion34_advance: a0 = character (a1 is not read). 16-byte frame: s0 (the
// character) at +8, ra at +12. The motion's end is never tested: from frame 90 it asks for
// (0, 39) every frame until the change is made.
KIT_BODY(action_motion34_advance) {
  KIT_BEGIN(action_motion34_advance);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, HOLD_COUNTDOWN);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 2, 0, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SPECIAL_STANCE, 0);
    KIT_CALL_NOADDR_WITH(2, player_face_flagged_contact, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 34, 4, 0);
  } else {
    guest_regs.f[12] = (MOTION34_END_FRAME); KIT_CALL_NOADDR_WITH(4, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
    if (reg(R_V0) == 1) KIT_CALL_NOADDR_WITH(5, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 39, 0);
  }
  SINGLE_STEP_ALONG(6);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9f268 action_motion30_follow: a0 = character (a1 is not read). The character in s0, the
// chooser's mode in s1. The chooser runs also in the frame that returns to idle, and may replace
// that action.
constexpr kit::frame_layout ACTION_MOTION30_FOLLOW_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(action_motion30_follow) {
  KIT_BEGIN(action_motion30_follow);
  KIT_FRAME_OPEN(ACTION_MOTION30_FOLLOW_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | PLAYER_CHARACTER_MAIN_NEUTRAL_CALM);
  reg(R_S1) = 0;
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_flags_set, kit::reg(R_S0), FLAG_MOTION30);
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 30, 4, 0);
  } else if (pa::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 10, 0);
  } else {
    guest_regs.f[12] = (MOTION30_LATE_FRAME); KIT_CALL_NOADDR_WITH(5, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
    if (reg(R_V0) == 1) reg(R_S1) = SELECT_MODE_LATE;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(6, player_input_action_select);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9fec8 action_turn_about_429: a0 = character (a1 is not read). 16-byte frame: s0 (the
// character) at +8, ra at +12.
KIT_BODY(action_turn_about_429) {
  KIT_BEGIN(action_turn_about_429);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, HOLD_COUNTDOWN);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & ~1u);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_YAW, kit::add(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW), HALF_TURN) & 0xFFFF);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW));
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 429, 0, 0);
  } else if (pa::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 6, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa03b0 action_motion211_212_camera: a0 = character (a1 is not read). 16-byte frame: s0
// (the character) at +8, ra at +12. Motion 212 starts only in the frame that crosses 211's end.
KIT_BODY(action_motion211_212_camera) {
  KIT_BEGIN(action_motion211_212_camera);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, HOLD_COUNTDOWN);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 211, 4, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S0), 0);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = SELECTED_CAMERA_MODE_211;
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(4, eboot::camera_shake_from_actor);
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(5, spawn_task_object_20);
  } else if (pa::step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = psp_load_float(reg(R_S0) + PLAYER_CHARACTER_LAYER0_END);
    KIT_CALL_NOADDR(6, eboot::animation_frame_window_test);
    if (reg(R_V0) == 1) {
      pa::set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(7, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 212, 2, 0);
    }
  } else if (pa::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(8, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 4, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
