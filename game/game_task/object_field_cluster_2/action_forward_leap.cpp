// The set-0 forward leap: a wind-up motion, a take-off lifted 100 with a fixed forward speed, a
// fall by velocity and acceleration down to the floor height, and a landing motion that ends in
// action (0, 69) or (0, 44). Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 GAUGE_COST = 0xFFFFFFB5;  // -75
constexpr u32 PHASE_LEAP = 3;           // PLAYER_CHARACTER_HALF_862 while winding up and in the air
constexpr u32 PHASE_LANDING = 2;        // early in the landing
constexpr f32 TAKE_OFF_LIFT = 100.0f;
constexpr f32 TAKE_OFF_SPEED = 16.0f;
constexpr f32 TAKE_OFF_RISE = 3.0f;
constexpr u32 RISE_FRAMES = 8;          // twice the frames of the rise, for actor_arc_gravity_set
constexpr f32 LANDING_LATE_FRAME = 30.0f;
constexpr u32 PAD_FOLLOW = 0x200;       // in PLAYER_CHARACTER_PAD_HELD: the exit to (0, 69)
constexpr u32 SELECTED_CAMERA_MODE = 0;

// The 48-byte frame: the local take-off vector at +0, its turned copy at +16, s0 (the
// character) at +40, ra at +44.
constexpr u32 LEAP_FRAME = 48;
constexpr u32 LEAP_LOCAL = 0;
constexpr u32 LEAP_TURNED = 16;

void set_phase(u32 pc, u32 phase) { psp_store_u16(pc + PLAYER_CHARACTER_HALF_862, phase); }

}  // namespace

// 0x09aa0a80 action_forward_leap: a0 = character (a1 is not read).
constexpr kit::frame_layout ACTION_FORWARD_LEAP_FRAME{LEAP_FRAME, {{R_RA, 44}, {R_S0, 40}}};
KIT_BODY(action_forward_leap) {
  KIT_BEGIN(action_forward_leap);
  KIT_FRAME_OPEN(ACTION_FORWARD_LEAP_FRAME);
  reg(R_S0) = reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 46, 4, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 2, 0, 0);
    KIT_CALL_NOADDR_WITH(3, cx_counter_step_scaled, kit::reg(R_S0), GAUGE_COST);
    KIT_CALL_NOADDR_WITH(4, game_sub::entity_sound_request_alt, kit::reg(R_S0));
    set_phase(reg(R_S0), PHASE_LEAP);
  } else if (pa::step_of(reg(R_S0)) == 1) {
    set_phase(reg(R_S0), PHASE_LEAP);
    if (!pa::motion_ended(reg(R_S0))) goto leave;
    pa::set_step(reg(R_S0), 2);
    KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 47, 0, 0);
    psp_store_float(reg(R_S0) + PLAYER_CHARACTER_Y, psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Y) + TAKE_OFF_LIFT);
    {
      // 16 along the forward axis; the turned vector's height gives way to the fixed rise.
      const f32 v[3] = {0.0f, 0.0f, TAKE_OFF_SPEED};
      f32 d[3];
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_SP) + LEAP_LOCAL + 4 * i, v[i]);
      psp_store_u32(reg(R_SP) + LEAP_LOCAL + 12, 0);
      pa::orientation_transform(reg(R_S0), v, d);
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_SP) + LEAP_TURNED + 4 * i, d[i]);
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_VELOCITY, d[0]);
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_VELOCITY + 8, d[2]);
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_VELOCITY + 4, TAKE_OFF_RISE);
    }
    KIT_CALL_NOADDR_WITH(6, eboot::actor_clear_acceleration, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(7, eboot::actor_arc_gravity_set, kit::reg(R_S0), RISE_FRAMES);
  } else if (pa::step_of(reg(R_S0)) == 2) {
    set_phase(reg(R_S0), PHASE_LEAP);
    KIT_CALL_NOADDR_WITH(8, eboot::actor_motion_integrate, kit::reg(R_S0));
    if (!(psp_load_float(reg(R_S0) + PLAYER_CHARACTER_VELOCITY + 4) <= 0.0f)) goto leave;
    if (!(psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Y) <= psp_load_float(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT))) goto leave;
    pa::set_step(reg(R_S0), 3);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, 0);
    psp_store_float(reg(R_S0) + PLAYER_CHARACTER_Y, psp_load_float(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT));
    KIT_CALL_NOADDR_WITH(9, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 48, 0, 0);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = SELECTED_CAMERA_MODE;
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(10, eboot::camera_shake_from_actor);
  } else if (!pa::motion_ended(reg(R_S0))) {
    guest_regs.f[12] = (LANDING_LATE_FRAME); KIT_CALL_NOADDR_WITH(11, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
    if (reg(R_V0) == 0) set_phase(reg(R_S0), PHASE_LANDING);
  } else {
    set_phase(reg(R_S0), 0);
    if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) == 0 &&
        (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_HELD) & PAD_FOLLOW) != 0) {
      KIT_CALL_NOADDR_WITH(12, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 69, 0);
    } else {
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | PLAYER_CHARACTER_MAIN_NEUTRAL_CALM);
      KIT_CALL_NOADDR_WITH(13, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 44, 0);
    }
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
