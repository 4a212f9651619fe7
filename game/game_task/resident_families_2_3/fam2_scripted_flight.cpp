// Family 2's scripted flight (action 3 of group 6): thirteen steps, chosen through the game's
// step table, that place the actor at fixed points with fixed yaws and velocities, fly it for
// counted frames, park it far from the scene between the passes and finally hand it to action
// (5,2) out of view. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

using action_step::count_down;

constexpr u32 STEP_COUNT = 13;
constexpr u32 FLIGHT_HOLD = 5;     // GAME_ACTOR_AREA_POINT_BLOCK and GAME_ACTOR_SCAN_HOLD, every frame
constexpr u32 FLYING = 2;          // in GAME_ACTOR_GROUND
constexpr u32 FLAGS_BIT_1 = 0x2;   // in GAME_ACTOR_COLLISION_FLAGS
constexpr u32 HIDDEN = 0x4;        // in GAME_ACTOR_FLAGS
constexpr f32 PARKED = -10000.0f;
constexpr u32 LANDING_FRAMES = 8;  // the last frames of step 11 that move the actor
constexpr u32 AFTER_NUMBER = 2, AFTER_MODE = 4;  // of set 5, which a1 still holds

void place(u32 actor, f32 x, f32 y, f32 z) {
  psp_store_float(actor + GAME_ACTOR_POSITION, x);
  psp_store_float(actor + GAME_ACTOR_POSITION_Y, y);
  psp_store_float(actor + GAME_ACTOR_POSITION_Z, z);
}
void set_velocity(u32 actor, f32 x, f32 y, f32 z) {
  psp_store_float(actor + GAME_ACTOR_VELOCITY, x);
  psp_store_float(actor + GAME_ACTOR_LIFT_A, y);
  psp_store_float(actor + GAME_ACTOR_FORWARD_SPEED, z);
}
void set_yaw(u32 actor, u32 yaw) { psp_store_u32(actor + GAME_ACTOR_YAW, yaw); }
void turn(u32 actor, u32 by) { set_yaw(actor, kit::add(psp_load_u32(actor + GAME_ACTOR_YAW), by)); }
void next_step(u32 actor) { action_step::advance_step(actor); }
void set_timer(u32 actor, u32 frames) { psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, frames); }
bool timer_out(u32 actor) { return kit::as_signed(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER)) <= 0; }
// The timer less one, stored, ahead of a moving frame.
void decrement(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1));
}

}  // namespace

// 0x09b13fd0 fam2_scripted_flight: a0 = actor. The step +469 (left in a3; a1 = 5, a2 = the table)
// picks the handler through the game's table; the handlers run in this 16-byte frame (ra at +12,
// s0 = the actor at +8) and leave through 0x09b145cc (reload ra) and 0x09b145d0 (restore s0,
// release). A step of 13 or more does nothing more.
constexpr kit::frame_layout FAM2_SCRIPTED_FLIGHT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(fam2_scripted_flight, inner(0x09b14014), inner(0x09b1407c), inner(0x09b140cc), inner(0x09b1416c),
            inner(0x09b14210), inner(0x09b14260), inner(0x09b142e4), inner(0x09b14338), inner(0x09b143bc),
            inner(0x09b14400), inner(0x09b14464), inner(0x09b144f8), inner(0x09b14578), inner(0x09b145cc),
            inner(0x09b145d0));
KIT_BODY(fam2_scripted_flight) {
  KIT_BEGIN(fam2_scripted_flight);
  KIT_FRAME_OPEN(FAM2_SCRIPTED_FLIGHT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = FLIGHT_HOLD;
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, reg(R_A1));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, reg(R_A1));
  reg(R_A3) = action_step::step_of(reg(R_S0));
  reg(R_A2) = FAM2_SCRIPTED_FLIGHT_STEPS;
  if (reg(R_A3) >= STEP_COUNT) goto epilogue;
  KIT_JUMP(psp_load_u32(FAM2_SCRIPTED_FLIGHT_STEPS + 4 * reg(R_A3)));

  KIT_LABEL(0x09b14014);  // fam2_flight_place_start: one frame, then the 190-frame wait
  action_step::set_step(reg(R_S0), kit::add(reg(R_A3), 1));
  KIT_CALL_NOADDR_WITH(1, actor_set_size_percent, reg(R_S0));
  psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~FLAGS_BIT_1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, FLYING);
  KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 2, 0, 0);
  place(reg(R_S0), 11447.0f, 153.0f, 8839.0f);
  set_yaw(reg(R_S0), 0x89F5);
  set_timer(reg(R_S0), 190);
  goto epilogue;

  KIT_LABEL(0x09b1407c);  // fam2_flight_wait_launch
  if (!count_down(reg(R_S0))) {
    next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, eboot::actor_clear_velocity_acceleration, reg(R_S0));
    set_velocity(reg(R_S0), -0.1f, 2.7f, 0.6f);
    set_timer(reg(R_S0), 254);
  }
  goto epilogue;

  KIT_LABEL(0x09b140cc);  // fam2_flight_leg_a: 145 units a frame toward lower yaws
  decrement(reg(R_S0));
  KIT_CALL_NOADDR_WITH(4, actor_move_by_velocity, reg(R_S0), kit::add(reg(R_S0), GAME_ACTOR_PITCH));
  turn(reg(R_S0), 0xFF6F);
  if (timer_out(reg(R_S0))) {
    next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(5, actor_set_motion, kit::reg(R_S0), 1, 0, 0);
    place(reg(R_S0), 11534.0f, 788.0f, 10929.0f);
    set_yaw(reg(R_S0), 0xA88A);
    KIT_CALL_NOADDR_WITH(6, eboot::actor_clear_velocity_acceleration, reg(R_S0));
    set_velocity(reg(R_S0), 0.0f, -3.0f, 10.0f);
    set_timer(reg(R_S0), 182);
  }
  goto epilogue;

  KIT_LABEL(0x09b1416c);  // fam2_flight_leg_b: 63 units a frame toward lower yaws
  decrement(reg(R_S0));
  KIT_CALL_NOADDR_WITH(7, actor_move_by_velocity, reg(R_S0), kit::add(reg(R_S0), GAME_ACTOR_PITCH));
  turn(reg(R_S0), 0xFFC1);
  if (timer_out(reg(R_S0))) {
    next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(8, actor_set_motion, kit::reg(R_S0), 1, 0, 0);
    place(reg(R_S0), 12785.0f, 343.0f, 12101.0f);
    set_yaw(reg(R_S0), 4642);
    KIT_CALL_NOADDR_WITH(9, eboot::actor_clear_velocity_acceleration, reg(R_S0));
    set_velocity(reg(R_S0), 0.0f, 1.0f, 12.0f);
    set_timer(reg(R_S0), 121);
  }
  goto epilogue;

  KIT_LABEL(0x09b14210);  // fam2_flight_leg_c_hide: then parked below the scene
  decrement(reg(R_S0));
  KIT_CALL_NOADDR_WITH(10, actor_move_by_velocity, reg(R_S0), kit::add(reg(R_S0), GAME_ACTOR_PITCH));
  turn(reg(R_S0), 382);
  if (timer_out(reg(R_S0))) {
    next_step(reg(R_S0));
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, PARKED);
    set_timer(reg(R_S0), 35);
  }
  goto epilogue;

  KIT_LABEL(0x09b14260);  // fam2_flight_wait_relaunch
  if (!count_down(reg(R_S0))) {
    next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(11, actor_set_motion, kit::reg(R_S0), 1, 0, 0);
    place(reg(R_S0), std::bit_cast<f32>(0x4647C400u), std::bit_cast<f32>(0x43ABE666u), std::bit_cast<f32>(0x463D1666u));
    set_yaw(reg(R_S0), 4642);
    KIT_CALL_NOADDR_WITH(12, eboot::actor_clear_velocity_acceleration, reg(R_S0));
    set_velocity(reg(R_S0), -2.0f, 3.5f, 18.0f);
    set_timer(reg(R_S0), 71);
  }
  goto epilogue;

  KIT_LABEL(0x09b142e4);  // fam2_flight_leg_d_hide: 436 units a frame toward lower yaws, then parked aside
  decrement(reg(R_S0));
  KIT_CALL_NOADDR_WITH(13, actor_move_by_velocity, reg(R_S0), kit::add(reg(R_S0), GAME_ACTOR_PITCH));
  turn(reg(R_S0), 0xFE4C);
  if (timer_out(reg(R_S0))) {
    next_step(reg(R_S0));
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION, PARKED);
    set_timer(reg(R_S0), 86);
  }
  goto epilogue;

  KIT_LABEL(0x09b14338);  // fly_past_step7: the wait left by the previous step
  if (!count_down(reg(R_S0))) {
    next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(14, actor_set_layer_motion, reg(R_S0), 1002, 0, 0, 0);
    place(reg(R_S0), 9739.2f, 768.3f, 9295.7f);
    set_yaw(reg(R_S0), 11469);
    KIT_CALL_NOADDR_WITH(15, eboot::actor_clear_velocity_acceleration, reg(R_S0));
    set_velocity(reg(R_S0), 0.0f, -3.0f, 3.0f);
    set_timer(reg(R_S0), 41);
  }
  goto epilogue;

  KIT_LABEL(0x09b143bc);  // fly_past_step8: moves on every frame, the last included
  decrement(reg(R_S0));
  KIT_CALL_NOADDR_WITH(16, actor_move_by_velocity, reg(R_S0), kit::add(reg(R_S0), GAME_ACTOR_PITCH));
  if (timer_out(reg(R_S0))) {
    next_step(reg(R_S0));
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION, PARKED);
    set_timer(reg(R_S0), 29);
  }
  goto epilogue;

  KIT_LABEL(0x09b14400);  // fly_past_step9
  if (!count_down(reg(R_S0))) {
    next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(17, actor_set_motion, kit::reg(R_S0), 1, 0, 0);
    place(reg(R_S0), 9519.083f, 715.66f, 6975.73f);
    set_yaw(reg(R_S0), 52157);
    set_timer(reg(R_S0), 18);
  }
  goto epilogue;

  KIT_LABEL(0x09b14464);  // fly_past_step10: one velocity step short of the landing point
  if (!count_down(reg(R_S0))) {
    next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(18, actor_set_motion, kit::reg(R_S0), 1, 0, 0);
    KIT_CALL_NOADDR_WITH(19, eboot::actor_clear_velocity_acceleration, reg(R_S0));
    psp_store_float(reg(R_S0) + GAME_ACTOR_VELOCITY, -100.0f);
    psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, 200.0f);
    place(reg(R_S0), 7831.9f - psp_load_float(reg(R_S0) + GAME_ACTOR_VELOCITY),
          226.7f - psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A), 8794.3f);
    set_yaw(reg(R_S0), 52157);
    set_timer(reg(R_S0), 25);
  }
  goto epilogue;

  KIT_LABEL(0x09b144f8);  // fly_past_step11: an eighth of the velocity on each of the last 8 frames
  decrement(reg(R_S0));
  if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) < static_cast<s32>(LANDING_FRAMES)) {
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION,
                    psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION) + psp_load_float(reg(R_S0) + GAME_ACTOR_VELOCITY) * 0.125f);
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y,
                    psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) + psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) / 8.0f);
  }
  if (timer_out(reg(R_S0))) {
    next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(20, actor_set_layer_motion, reg(R_S0), 1015, 5, 0, 0);
    set_timer(reg(R_S0), 75);
  }
  goto epilogue;

  KIT_LABEL(0x09b14578);  // fly_past_step12: out of view, faded out, then (5,2) with a1 as the switch left it
  if (!count_down(reg(R_S0))) {
    next_step(reg(R_S0));
    action_step::leave_view(reg(R_S0));
    psp_store_u32(reg(R_S0) + GAME_ACTOR_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_FLAGS) | HIDDEN);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A2) = AFTER_NUMBER;
    reg(R_A3) = AFTER_MODE;
    KIT_CALL_TO_NOADDR(21, action_step::change_action_method(reg(R_S0)));
  }

epilogue:
  KIT_LABEL(0x09b145cc);  // fam2_scripted_flight_return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b145d0);  // its second entry, ra already reloaded
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
