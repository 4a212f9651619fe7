// The em75 monster's sub-state motion curves: the sub-state set-up with its initialisers, the
// per-frame update that drives the vertical and forward velocity from keyframed curves of the
// overlay's data and moves the monster along its yaw, and the frame-keyed vertical step. Main
// thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em75.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em75/em75_curve_row.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"

namespace game::em75 {
namespace {

using kit::reg;

// Offsets in the monster's own block (actor + 1936), which the routines keep in a register.
constexpr u32 SUBSTATES = 8;
constexpr u32 MOVING_MODE = 2;
constexpr u32 VERTICAL_ENDED = 2, FORWARD_ENDED = 4;
constexpr f32 FALL_FLOOR = -50.0f, FALL_STEP = 1.0f;
// The update's 32-byte frame: s0 the actor +16, s1 the result +20, ra +28.
constexpr u32 UPDATE_FRAME = 32, UPDATE_S0 = 16, UPDATE_S1 = 20, UPDATE_RA = 28;

f32 f(int n) { return guest_regs.f[n]; }

// The slope of the row at `row` (v0 of the guest), as the three evaluators compute it.
f32 slope(u32 row, f32 key, f32 previous_key, f32 step) {
  return (psp_load_float(row + EM75_CURVE_ROW_VALUE) - psp_load_float(row - EM75_CURVE_ROW_SIZE + EM75_CURVE_ROW_VALUE)) /
         ((key - previous_key) / step);
}

// The angle vector (0, yaw, 0) of a move along the yaw.
void yaw_move_angles(u32 actor) {
  psp_store_u32(actor + EM75_MONSTER_MOVE_ANGLES, 0);
  psp_store_u32(actor + EM75_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor + GAME_ACTOR_YAW));
  psp_store_u32(actor + EM75_MONSTER_MOVE_ANGLES + 8, 0);
}

}  // namespace

// 0x09d3d158 em75_table_step: a0 the monster, a1 the curve index. The vertical velocity from the
// curve at the layer-0 frame, then the move along the yaw. Registers as the entries take them:
// a1 the curve, a2 actor + 1936, v1 the row, v0 its offset (0x09d3d1c8) or address (0x09d3d210),
// f5 the frame, f4 0.0, f3 the row's key, f0 the previous key, f2 the step. 0x09d3d230 is the
// search's loop test, 0x09d3d238 / 0x09d3d23c the move, 0x09d3d250 / 0x09d3d254 the exit.
KIT_ENTRIES(em75_table_step, inner(0x09d3d1c8), inner(0x09d3d210), inner(0x09d3d230), inner(0x09d3d238),
            inner(0x09d3d23c), resume(0x09d3d250), inner(0x09d3d254));
constexpr kit::frame_layout EM75_TABLE_STEP_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em75_table_step) {
  KIT_BEGIN(em75_table_step);
  KIT_FRAME_OPEN(EM75_TABLE_STEP_FRAME);
  reg(R_A2) = reg(R_A0) + EM75_MONSTER_ACTION_WORK;
  reg(R_A1) = psp_load_u32(kit::add(EM75_FRAME_CURVES, kit::mul(4, reg(R_A1))));
  if (reg(R_A1) == 0 || psp_load_u8(reg(R_A0) + GAME_ACTOR_ANIMATION_GATE) != 0) {
    KIT_FRAME_RELOAD_RA();
    goto table_release;
  }
  guest_regs.f[5] = psp_load_float(reg(R_A0) + GAME_ACTOR_LAYER0_FRAME);
  guest_regs.f[4] = 0.0f;
  if (f(5) == 0.0f || f(5) == 1.0f) {
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, psp_load_float(reg(R_A1) + EM75_CURVE_ROW_VALUE));
    goto table_move;
  }
  reg(R_V1) = 1;
table_search:
  KIT_LABEL(0x09d3d1c8);
  reg(R_V0) = kit::mul(EM75_CURVE_ROW_SIZE, reg(R_V1));
  guest_regs.f[3] = psp_load_float(kit::add(reg(R_A1), reg(R_V0)));
  if (f(5) > f(3) && f(3) != f(4)) {
    reg(R_V1) = reg(R_V1) + 1;
    goto table_loop;
  }
  if (f(3) == f(4)) {  // the end: the velocity stays
    reg(R_V1) = 0;
    goto table_loop;
  }
  reg(R_V0) = kit::add(reg(R_A1), reg(R_V0));
  guest_regs.f[0] = psp_load_float(reg(R_V0) - EM75_CURVE_ROW_SIZE + EM75_CURVE_ROW_KEY);
  guest_regs.f[2] = psp_load_float(reg(R_A0) + GAME_ACTOR_LAYER0_STEP);
  KIT_LABEL(0x09d3d210);
  psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, slope(reg(R_V0), f(3), f(0), f(2)));
  reg(R_V1) = 0;
table_loop:
  KIT_LABEL(0x09d3d230);
  if (reg(R_V1) != 0) goto table_search;
table_move:
  KIT_LABEL(0x09d3d238);
  psp_store_u32(reg(R_A0) + EM75_MONSTER_MOVE_ANGLES, 0);
  KIT_LABEL(0x09d3d23c);
  psp_store_u32(reg(R_A0) + EM75_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_A0) + GAME_ACTOR_YAW));
  psp_store_u32(reg(R_A0) + EM75_MONSTER_MOVE_ANGLES + 8, 0);
  reg(R_A1) = reg(R_A0) + EM75_MONSTER_MOVE_ANGLES;
  KIT_CALL(0x09d3d248, game_task::actor_move_by_velocity);
  KIT_FRAME_RELOAD_RA();
table_release:
  KIT_LABEL(0x09d3d254);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d3d260 em75_substate_set: a0 the monster, a1 the sub-state (its low byte). The switches
// cleared, the sub-state kept, then its initialiser through the table (a1 = actor + 1936), which
// sets the switches and the clock and ends, as a sub-state of 8 or more does at once, by clearing
// the velocity and acceleration.
KIT_ENTRIES(em75_substate_set, inner(0x09d3d29c), inner(0x09d3d2b0), inner(0x09d3d2c4), inner(0x09d3d2d8),
            inner(0x09d3d2f0), inner(0x09d3d300), inner(0x09d3d310));
KIT_BODY(em75_substate_set) {
  KIT_BEGIN(em75_substate_set);
  for (u32 k = 0; k < 3; ++k) psp_store_u8(reg(R_A0) + EM75_MONSTER_SUBSTATE_SWITCHES + k, 0);
  psp_store_u8(reg(R_A0) + EM75_MONSTER_SUBSTATE, reg(R_A1) & 0xFF);
  reg(R_V0) = psp_load_u8(reg(R_A0) + EM75_MONSTER_SUBSTATE);
  if (reg(R_V0) >= SUBSTATES) KIT_TAIL(eboot::actor_clear_velocity_acceleration);
  reg(R_A1) = reg(R_A0) + EM75_MONSTER_ACTION_WORK;
  KIT_JUMP(psp_load_u32(kit::add(EM75_SUBSTATE_STARTS, kit::mul(4, reg(R_V0)))));

#define EM75_SUBSTATE_START(ENTRY, VERTICAL, FORWARD, CLOCK)                                   \
  KIT_LABEL(ENTRY);                                                                            \
  if (VERTICAL) psp_store_u8(reg(R_A1) + EM75_MONSTER_SUBSTATE_VERTICAL_ON - EM75_MONSTER_ACTION_WORK, 1);                               \
  if (FORWARD) psp_store_u8(reg(R_A1) + EM75_MONSTER_SUBSTATE_FORWARD_ON - EM75_MONSTER_ACTION_WORK, 1);                                \
  psp_store_u16(reg(R_A1) + EM75_MONSTER_SUBSTATE_CLOCK - EM75_MONSTER_ACTION_WORK, (CLOCK));                                             \
  goto substate_clear
  EM75_SUBSTATE_START(0x09d3d29c, true, false, 60);
  EM75_SUBSTATE_START(0x09d3d2b0, true, false, 60);
  EM75_SUBSTATE_START(0x09d3d2c4, true, true, 0);
  EM75_SUBSTATE_START(0x09d3d2d8, true, true, 92);
  EM75_SUBSTATE_START(0x09d3d2f0, true, false, 0);
  EM75_SUBSTATE_START(0x09d3d300, true, true, 0);
#undef EM75_SUBSTATE_START
substate_clear:
  KIT_LABEL(0x09d3d310);
  KIT_TAIL(eboot::actor_clear_velocity_acceleration);
  KIT_END();
}

// 0x09d3d318 em75_return_zero
KIT_BODY(em75_return_zero) {
  KIT_ENTER(em75_return_zero);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09d3d320 em75_substate_vertical_step: a0 the monster; v0 2 once the vertical curve has ended
// (a fall lowers the vertical velocity toward -50.0, a stop row clears it and the clock), else 0
// with the curve's slope. 0x09d3d38c is the row search (a1 the curve, a2 actor + 1936, a3 the
// row, v1 its offset, f4 0.0, f5 the clock), 0x09d3d448 the return.
KIT_ENTRIES(em75_substate_vertical_step, inner(0x09d3d38c), inner(0x09d3d448));
KIT_BODY(em75_substate_vertical_step) {
  KIT_BEGIN(em75_substate_vertical_step);
  reg(R_V0) = 0;
  reg(R_A2) = reg(R_A0) + EM75_MONSTER_ACTION_WORK;
  reg(R_A1) = psp_load_u32(kit::add(EM75_VERTICAL_CURVES, kit::mul(4, psp_load_u8(reg(R_A0) + EM75_MONSTER_SUBSTATE))));
  if (reg(R_A1) == 0) goto vertical_return;
  guest_regs.f[5] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_A2) + EM75_MONSTER_SUBSTATE_CLOCK - EM75_MONSTER_ACTION_WORK))));
  if (f(5) == 0.0f || f(5) == 1.0f) goto vertical_return;
  guest_regs.f[4] = 0.0f;
  reg(R_A3) = 1;
vertical_search:
  KIT_LABEL(0x09d3d38c);
  reg(R_V1) = kit::mul(EM75_CURVE_ROW_SIZE, reg(R_A3));
  guest_regs.f[3] = psp_load_float(kit::add(reg(R_A1), reg(R_V1)));
  if (f(5) > f(3) && f(3) > f(4)) {
    reg(R_A3) = reg(R_A3) + 1;
    goto vertical_search;
  }
  {
    const u32 actor = reg(R_A2) - EM75_MONSTER_ACTION_WORK, row = kit::add(reg(R_A1), reg(R_V1));
    if (f(3) == f(4)) {  // a fall
      const f32 v = psp_load_float(actor + GAME_ACTOR_LIFT_A);
      if (v > FALL_FLOOR) psp_store_float(actor + GAME_ACTOR_LIFT_A, v - FALL_STEP);
      reg(R_V0) = VERTICAL_ENDED;
    } else if (f(3) < f(4)) {  // a stop
      psp_store_u16(reg(R_A2) + EM75_MONSTER_SUBSTATE_CLOCK - EM75_MONSTER_ACTION_WORK, 0);
      psp_store_float(actor + GAME_ACTOR_LIFT_A, 0.0f);
      reg(R_V0) = VERTICAL_ENDED;
    } else {
      psp_store_float(actor + GAME_ACTOR_LIFT_A, slope(row, f(3), psp_load_float(row - EM75_CURVE_ROW_SIZE + EM75_CURVE_ROW_KEY),
                                                       psp_load_float(actor + GAME_ACTOR_LAYER0_STEP)));
    }
  }
vertical_return:
  KIT_LABEL(0x09d3d448);
  KIT_RETURN();
  KIT_END();
}

// 0x09d3d450 em75_substate_forward_step: a0 the monster; v0 4 once the forward curve has ended,
// else 0 with the curve's slope as the forward velocity. 0x09d3d4bc is the row search (a1 the
// curve, a2 the row, v1 its offset, f4 0.0, f5 the clock), 0x09d3d530 the return.
KIT_ENTRIES(em75_substate_forward_step, inner(0x09d3d4bc), inner(0x09d3d530));
KIT_BODY(em75_substate_forward_step) {
  KIT_BEGIN(em75_substate_forward_step);
  reg(R_V0) = 0;
  reg(R_A1) = psp_load_u32(kit::add(EM75_FORWARD_CURVES, kit::mul(4, psp_load_u8(reg(R_A0) + EM75_MONSTER_SUBSTATE))));
  if (reg(R_A1) == 0) goto forward_return;
  guest_regs.f[5] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_A0) + EM75_MONSTER_SUBSTATE_CLOCK))));
  if (f(5) == 0.0f || f(5) == 1.0f) goto forward_return;
  guest_regs.f[4] = 0.0f;
  reg(R_A2) = 1;
forward_search:
  KIT_LABEL(0x09d3d4bc);
  reg(R_V1) = kit::mul(EM75_CURVE_ROW_SIZE, reg(R_A2));
  guest_regs.f[3] = psp_load_float(kit::add(reg(R_A1), reg(R_V1)));
  if (f(5) > f(3) && f(3) != f(4)) {
    reg(R_A2) = reg(R_A2) + 1;
    goto forward_search;
  }
  if (f(3) == f(4)) {
    reg(R_V0) = FORWARD_ENDED;
  } else {
    const u32 row = kit::add(reg(R_A1), reg(R_V1));
    psp_store_float(reg(R_A0) + GAME_ACTOR_FORWARD_SPEED,
                    slope(row, f(3), psp_load_float(row - EM75_CURVE_ROW_SIZE + EM75_CURVE_ROW_KEY),
                          psp_load_float(reg(R_A0) + GAME_ACTOR_LAYER0_STEP)));
  }
forward_return:
  KIT_LABEL(0x09d3d530);
  KIT_RETURN();
  KIT_END();
}

// 0x09d3d538 em75_substate_update: a0 the monster; v0 the ended bits of the running curves (s1
// across the calls). The clock advances by the truncated frame step; in mode 2 the monster moves
// along its yaw with its acceleration.
constexpr kit::frame_layout EM75_SUBSTATE_UPDATE_FRAME{
    UPDATE_FRAME, {{R_RA, UPDATE_RA}, {R_S1, UPDATE_S1}, {R_S0, UPDATE_S0}}};
KIT_BODY(em75_substate_update) {
  KIT_BEGIN(em75_substate_update);
  KIT_FRAME_OPEN(EM75_SUBSTATE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  if (psp_load_u8(reg(R_S0) + EM75_MONSTER_SUBSTATE_EXTRA_STEP) != 0) {
    KIT_CALL_NOADDR(1, em75_return_zero);
    reg(R_S1) = reg(R_V0) & 0xFF;
  }
  if (psp_load_u8(reg(R_S0) + EM75_MONSTER_SUBSTATE_VERTICAL_ON) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em75_substate_vertical_step);
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  if (psp_load_u8(reg(R_S0) + EM75_MONSTER_SUBSTATE_FORWARD_ON) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em75_substate_forward_step);
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  psp_store_u16(reg(R_S0) + EM75_MONSTER_SUBSTATE_CLOCK,
                kit::add(kit::sext16(psp_load_u16(reg(R_S0) + EM75_MONSTER_SUBSTATE_CLOCK)),
                         kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_LAYER0_STEP))) & 0xFFFF);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == MOVING_MODE) {
    yaw_move_angles(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S0) + EM75_MONSTER_MOVE_ANGLES;
    KIT_CALL_NOADDR(4, game_task::actor_move_and_accelerate);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
