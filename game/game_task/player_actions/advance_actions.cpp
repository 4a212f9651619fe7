// The player's forward advance (until the ground ahead drops away), the play-until-done action
// and the airborne arc with its landing by air time. Each frame ends with the periodic spawn.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 MOVE_RESULT = 16, MOVE_LOCAL = 32;  // the vector product's scratch in the frame
constexpr f32 ADVANCE_STEP = 5.0f;
constexpr f32 DROP_DISTANCE = 85.0f;
constexpr f32 DROP_HEIGHT = -60.0f;
constexpr u32 ADVANCE_COUNTDOWN = 20;
constexpr u32 ADVANCE_FORWARD_HOLD = 30;
constexpr u32 ADVANCE_FLAGS = 0x02000200;
constexpr f32 ARC_FORWARD = 20.0f, ARC_UP = 18.0f, ARC_BRAKE_FRAMES = 80.0f;
constexpr u32 ARC_PEAK_FRAMES = 19;
constexpr f32 DROP_FORWARD = 8.0f, DROP_UP = -10.0f;
constexpr u32 HARD_LANDING_TIME = 50, LONG_LANDING_TIME = 30;
constexpr u32 SAVED_SOFT_LANDING = 42;

// The local vector (x, y, z, 0) at sp+32 through the orientation rows into sp+16 (w from the
// local vector), then added to the position: x and z, or all three.
void move_by_local(u32 pc, u32 sp, const f32 v[3], bool height) {
  for (u32 i = 0; i < 3; ++i) psp_store_float(sp + MOVE_LOCAL + 4 * i, v[i]);
  psp_store_float(sp + MOVE_LOCAL + 12, 0.0f);
  f32 out[3];
  pa::orientation_transform(pc, v, out);
  for (u32 i = 0; i < 3; ++i) psp_store_float(sp + MOVE_RESULT + 4 * i, out[i]);
  psp_store_float(sp + MOVE_RESULT + 12, psp_load_float(sp + MOVE_LOCAL + 12));
  for (u32 i = 0; i < 3; ++i) {
    if (i == 1 && !height) continue;
    psp_store_float(pc + PLAYER_CHARACTER_POSITION_QUAD + 4 * i,
                    psp_load_float(pc + PLAYER_CHARACTER_POSITION_QUAD + 4 * i) + psp_load_float(sp + MOVE_RESULT + 4 * i));
  }
}

}  // namespace

#define ADVANCE_RETURN(n)           \
  do {                              \
    PA_PERIODIC_SPAWN(n, R_S0);     \
    KIT_FRAME_RETURN();             \
  } while (0)

// 0x09a90348 player_action_advance: 5.0 forward every frame with the common checks (mode 1) until
// the ground 85 ahead lies more than 60 below, which requests (2, 33) facing the yaw. The character
// in s0; sp+16..+47 the vector product.
constexpr kit::frame_layout PLAYER_ACTION_ADVANCE_FRAME{48, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(player_action_advance) {
  KIT_BEGIN(player_action_advance);
  KIT_FRAME_OPEN(PLAYER_ACTION_ADVANCE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_MOTION_SELECT) == 0 ? 53 : 59, 4, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, ADVANCE_COUNTDOWN);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTDOWN_1584, ADVANCE_FORWARD_HOLD);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(4, eboot::actor_flags_set, kit::reg(R_S0), ADVANCE_FLAGS);
    ADVANCE_RETURN(5);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  guest_regs.f[12] = DROP_DISTANCE;
  guest_regs.f[13] = DROP_HEIGHT;
  KIT_CALL_NOADDR(6, eboot::ground_drop_ahead_test);
  if (reg(R_V0) != 0) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW));
    KIT_CALL_NOADDR_WITH(7, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 2, 33, 0);
    KIT_FRAME_RETURN();
  }
  {
    const f32 local[3] = {0.0f, 0.0f, ADVANCE_STEP};
    move_by_local(reg(R_S0), reg(R_SP), local, false);
  }
  if (kit::as_signed(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER)) > 0) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1));
  }
  KIT_CALL_NOADDR_WITH(8, player_action_common_checks, kit::reg(R_S0), 1);
  ADVANCE_RETURN(9);
  KIT_END();
}

// 0x09a907f0 player_action_play_until_done: a1 = variant; motion 57 (variant 0) or 58, then
// the request (2, 30, 2) once it has ended. 16-byte frame: ra at +12, s0 (the character) at +8.
KIT_BODY(player_action_play_until_done) {
  KIT_BEGIN(player_action_play_until_done);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), reg(R_A1) == 0 ? 57 : 58, 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
  } else if (pa::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 2, 30, 2);
  }
  PA_PERIODIC_SPAWN(5, R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a904f0 player_action_airborne_arc: a1 = variant (1 the drop, any other the forward arc).
// Integrates the local velocity through the orientation rows each frame and lands on the ground
// height; the air time +1044 (1 a rising frame, 2 a falling one) picks (0, 38), (2, 34) or (2, 35).
// The character in s0; sp+16..+47 the vector product.
constexpr kit::frame_layout PLAYER_ACTION_AIRBORNE_ARC_FRAME{48, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(player_action_airborne_arc) {
  KIT_BEGIN(player_action_airborne_arc);
  KIT_FRAME_OPEN(PLAYER_ACTION_AIRBORNE_ARC_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::add(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1));
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, PLAYER_CHARACTER_FALLING);
    if (reg(R_A1) == 1) {
      KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 56, 8, 32);
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SPECIAL_STANCE, 0);
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_VELOCITY, 0.0f);
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_VELOCITY + 8, DROP_FORWARD);
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_VELOCITY + 4, DROP_UP);
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_ACCELERATION, 0.0f);
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_ACCELERATION + 8, 0.0f);
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_ACCELERATION + 4, pa::JUMP_GRAVITY);
    } else {
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 56, 0, 0);
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_VELOCITY, 0.0f);
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_VELOCITY + 8, ARC_FORWARD);
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_VELOCITY + 4, ARC_UP);
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_ACCELERATION, 0.0f);
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_ACCELERATION + 8,
                      -(psp_load_float(reg(R_S0) + PLAYER_CHARACTER_VELOCITY + 8) / ARC_BRAKE_FRAMES));
      KIT_CALL_NOADDR_WITH(3, eboot::actor_vertical_accel_set, kit::reg(R_S0), ARC_PEAK_FRAMES);
    }
    KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(5, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 2, 0, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    goto done;
  }
  {
    const u32 pc = reg(R_S0);
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(pc + PLAYER_CHARACTER_VELOCITY + 4 * i,
                      psp_load_float(pc + PLAYER_CHARACTER_VELOCITY + 4 * i) + psp_load_float(pc + PLAYER_CHARACTER_ACCELERATION + 4 * i));
    }
    if (psp_load_float(pc + PLAYER_CHARACTER_VELOCITY) < 0.0f) psp_store_float(pc + PLAYER_CHARACTER_VELOCITY, 0.0f);
    if (psp_load_float(pc + PLAYER_CHARACTER_VELOCITY + 8) < 0.0f) psp_store_float(pc + PLAYER_CHARACTER_VELOCITY + 8, 0.0f);
    const f32 local[3] = {psp_load_float(pc + PLAYER_CHARACTER_VELOCITY), psp_load_float(pc + PLAYER_CHARACTER_VELOCITY + 4),
                          psp_load_float(pc + PLAYER_CHARACTER_VELOCITY + 8)};
    move_by_local(pc, reg(R_SP), local, true);
  }
  if (psp_load_float(reg(R_S0) + PLAYER_CHARACTER_VELOCITY + 4) < 0.0f) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::add(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1));
    if (!(psp_load_float(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT) >= psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Y))) goto done;
    psp_store_float(reg(R_S0) + PLAYER_CHARACTER_Y, psp_load_float(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT));
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SPECIAL_STANCE, 0);
    if (kit::as_signed(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER)) >= static_cast<s32>(HARD_LANDING_TIME)) {
      KIT_CALL_NOADDR_WITH(6, eboot::player_save_list_contains, kit::reg(R_S0), SAVED_SOFT_LANDING);
      if ((reg(R_V0) & 0xFF) == 0) {
        reg(R_A0) = 0;
        reg(R_A1) = reg(R_S0);
        KIT_CALL_NOADDR(7, game_sub::spawn_class1b_on_entity);
        KIT_CALL_NOADDR_WITH(8, player_gauge_4422_clear, kit::reg(R_S0));
        KIT_CALL_NOADDR_WITH(9, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 38, 0);
        goto done;
      }
    }
    KIT_CALL_NOADDR_WITH(10, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 2, kit::as_signed(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER)) < static_cast<s32>(LONG_LANDING_TIME) ? 34 : 35, 2);
  }
done:
  PA_PERIODIC_SPAWN(11, R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
