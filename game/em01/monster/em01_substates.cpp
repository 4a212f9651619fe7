// The em01 sub-state machine: the set-up that picks a sub-state's start through the overlay's
// table (each start choosing its curves and its timer's first count), the per-frame update that
// runs the vertical and forward curves over the sub-state's timer and moves the actor, the two
// curve steps, and the frame-keyed vertical curve step of the hover, turn and climb actions.
// Main thread only, while em01 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/move_curve_key.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace game::em01 {
namespace {

using namespace steps;

constexpr u32 STATE_COUNT = 18;
constexpr u32 Y_ENDED = 2, Z_ENDED = 4;
constexpr f32 FALL_FLOOR = -50.0f, FALL_STEP = 1.0f;

inline f32 key(u32 row) { return psp_load_float(row + MOVE_CURVE_KEY_FRAME); }
inline f32 value(u32 row) { return psp_load_float(row + MOVE_CURVE_KEY_VALUE); }

// The slope between the key before ROW and ROW over the frame step D.
inline f32 slope(u32 row, f32 d) { return (value(row) - value(row - MOVE_CURVE_KEY_SIZE)) / ((key(row) - key(row - MOVE_CURVE_KEY_SIZE)) / d); }

inline f32 timer_frames(u32 m) {
  return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(m + EM01_MONSTER_SUBSTATE_FRAME))));
}

}  // namespace
}  // namespace game::em01

// A start: the y curve on, the z curve on when Z, the timer at FIRST; then the default start.
#define EM01_SUBSTATE_START(LABEL, Z, FIRST)                                                       \
  KIT_LABEL(LABEL);                                                                                \
  psp_store_u8(kit::reg(R_V0) + EM01_MONSTER_SUBSTATE_Y_CURVE - EM01_MONSTER_OWN_BLOCK, 1);        \
  if (Z) psp_store_u8(kit::reg(R_V0) + EM01_MONSTER_SUBSTATE_Z_CURVE - EM01_MONSTER_OWN_BLOCK, 1); \
  psp_store_u16(kit::reg(R_V0) + EM01_MONSTER_SUBSTATE_FRAME - EM01_MONSTER_OWN_BLOCK, FIRST);     \
  KIT_TAIL(em01_substate_start_default)

namespace game::em01 {

// 0x09d2eb80 em01_table_step: a0 the actor, a1 the curve index; the vertical speed from the
// curve at layer 0's frame, then a move along the yaw. 0x09d2ebf0 is the search's loop head with
// the row in a2 and the frame in f0; 0x09d2ec60 clears the X angle and 0x09d2ec64 fills the
// others before the move; 0x09d2ec78 follows it, 0x09d2ec7c is the final return. 16-byte frame:
// ra +12.
KIT_ENTRIES(em01_table_step, inner(0x09d2ebf0), inner(0x09d2ec60), inner(0x09d2ec64), resume(0x09d2ec78),
            inner(0x09d2ec7c));
constexpr kit::frame_layout FRAME_OF_EM01_TABLE_STEP{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em01_table_step) {
  KIT_BEGIN(em01_table_step);
  KIT_FRAME_OPEN(FRAME_OF_EM01_TABLE_STEP);
  reg(R_A2) = psp_load_u32(EM01_TABLE_STEP_CURVES + 4 * reg(R_A1));
  if (reg(R_A2) == 0 || psp_load_u8(reg(R_A0) + GAME_ACTOR_ANIMATION_GATE) != 0) goto done;
  guest_regs.f[0] = psp_load_float(reg(R_A0) + GAME_ACTOR_LAYER0_FRAME);
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) {
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, value(reg(R_A2)));
    goto move;
  }
  reg(R_A2) = kit::add(reg(R_A2), MOVE_CURVE_KEY_SIZE);
  for (;;) {
    KIT_LABEL(0x09d2ebf0);
    if (!(key(reg(R_A2)) < guest_regs.f[0] && key(reg(R_A2)) != 0.0f)) break;
    reg(R_A2) = kit::add(reg(R_A2), MOVE_CURVE_KEY_SIZE);
  }
  if (key(reg(R_A2)) != 0.0f) {
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A,
                    slope(reg(R_A2), psp_load_float(reg(R_A0) + GAME_ACTOR_LAYER0_STEP)));
  }
move:
  KIT_LABEL(0x09d2ec60);
  psp_store_u32(reg(R_A0) + EM01_MONSTER_MOVE_ANGLES, 0);
  KIT_LABEL(0x09d2ec64);
  psp_store_u32(reg(R_A0) + EM01_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_A0) + GAME_ACTOR_YAW));
  psp_store_u32(reg(R_A0) + EM01_MONSTER_MOVE_ANGLES + 8, 0);
  reg(R_A1) = kit::add(reg(R_A0), EM01_MONSTER_MOVE_ANGLES);
  KIT_CALL(0x09d2ec70, game_task::actor_move_by_velocity);
  KIT_FRAME_RELOAD_RA();
done:
  KIT_LABEL(0x09d2ec7c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2ec88 em01_substate_set: a0 the actor, a1 the sub-state (a byte); the flags cleared, the
// number kept, and the sub-state's start through the overlay's table with v0 = actor + 1936 (a
// number of 18 or more takes the default start). The starts follow it: each sets its curves and
// its timer's first count and ends in the default start.
KIT_ENTRIES(em01_substate_set, inner(0x09d2ecc4), inner(0x09d2ecd8), inner(0x09d2ecec), inner(0x09d2ed04),
            inner(0x09d2ed1c), inner(0x09d2ed30), inner(0x09d2ed48), inner(0x09d2ed58), inner(0x09d2ed6c),
            inner(0x09d2ed7c), inner(0x09d2ed90));
KIT_BODY(em01_substate_set) {
  KIT_BEGIN(em01_substate_set);
  for (u32 k = 0; k < 3; ++k) psp_store_u8(reg(R_A0) + EM01_MONSTER_SUBSTATE_BYTES + k, 0);
  psp_store_u8(reg(R_A0) + EM01_MONSTER_SUBSTATE, reg(R_A1) & 0xFF);
  reg(R_V0) = kit::add(reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  if (psp_load_u8(reg(R_A0) + EM01_MONSTER_SUBSTATE) < STATE_COUNT) {
    KIT_JUMP(psp_load_u32(EM01_SUBSTATE_STARTS + 4 * psp_load_u8(reg(R_A0) + EM01_MONSTER_SUBSTATE)));
  }
  KIT_TAIL(em01_substate_start_default);
  EM01_SUBSTATE_START(0x09d2ecc4, false, 38);
  EM01_SUBSTATE_START(0x09d2ecd8, false, 30);
  EM01_SUBSTATE_START(0x09d2ecec, true, 60);
  EM01_SUBSTATE_START(0x09d2ed04, true, 76);
  EM01_SUBSTATE_START(0x09d2ed1c, true, 0);
  EM01_SUBSTATE_START(0x09d2ed30, true, 92);
  EM01_SUBSTATE_START(0x09d2ed48, false, 0);
  EM01_SUBSTATE_START(0x09d2ed58, false, 44);
  EM01_SUBSTATE_START(0x09d2ed6c, false, 0);
  EM01_SUBSTATE_START(0x09d2ed7c, false, 64);
  EM01_SUBSTATE_START(0x09d2ed90, false, 44);
  KIT_END();
}

// 0x09d2eda0 em01_substate_start_default: a0 the actor; the velocity and acceleration cleared.
KIT_BODY(em01_substate_start_default) {
  KIT_BEGIN(em01_substate_start_default);
  KIT_TAIL(eboot::actor_clear_velocity_acceleration);
  KIT_END();
}

// 0x09d2eda8 em01_return_zero: v0 = 0.
KIT_BODY(em01_return_zero) {
  KIT_ENTER(em01_return_zero);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09d2edb0 em01_curve_step_y: a0 the actor; v0 = 2 once the sub-state's vertical curve has run
// out (its end pulling the fall down to -50, a negative key stopping it), else 0 with the vertical
// speed from the curve. 0x09d2ee1c is the search's loop head (the row in a2, the timer in f0),
// 0x09d2eed8 the return with v0 set.
KIT_ENTRIES(em01_curve_step_y, inner(0x09d2ee1c), inner(0x09d2eed8));
KIT_BODY(em01_curve_step_y) {
  KIT_BEGIN(em01_curve_step_y);
  reg(R_V0) = 0;
  reg(R_A2) = psp_load_u32(EM01_SUBSTATE_Y_CURVES + 4 * psp_load_u8(reg(R_A0) + EM01_MONSTER_SUBSTATE));
  if (reg(R_A2) == 0) goto done;
  guest_regs.f[0] = timer_frames(reg(R_A0));
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) goto done;
  reg(R_A2) = kit::add(reg(R_A2), MOVE_CURVE_KEY_SIZE);
  for (;;) {
    KIT_LABEL(0x09d2ee1c);
    if (!(key(reg(R_A2)) < guest_regs.f[0] && key(reg(R_A2)) > 0.0f)) break;
    reg(R_A2) = kit::add(reg(R_A2), MOVE_CURVE_KEY_SIZE);
  }
  if (key(reg(R_A2)) == 0.0f) {
    const f32 v = psp_load_float(reg(R_A0) + GAME_ACTOR_LIFT_A);
    if (!(v <= FALL_FLOOR)) psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, v - FALL_STEP);
    reg(R_V0) = Y_ENDED;
  } else if (key(reg(R_A2)) < 0.0f) {
    psp_store_u16(reg(R_A0) + EM01_MONSTER_SUBSTATE_FRAME, 0);
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, 0.0f);
    reg(R_V0) = Y_ENDED;
  } else {
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, slope(reg(R_A2), psp_load_float(reg(R_A0) + GAME_ACTOR_LAYER0_STEP)));
  }
done:
  KIT_LABEL(0x09d2eed8);
  KIT_RETURN();
  KIT_END();
}

// 0x09d2eee0 em01_curve_step_z: a0 the actor; v0 = 4 once the sub-state's forward curve has run
// out, else 0 with the forward speed from the curve. 0x09d2ef4c is the search's loop head (the row
// in a2, the timer in f0), 0x09d2efc0 the return with v0 set.
KIT_ENTRIES(em01_curve_step_z, inner(0x09d2ef4c), inner(0x09d2efc0));
KIT_BODY(em01_curve_step_z) {
  KIT_BEGIN(em01_curve_step_z);
  reg(R_V0) = 0;
  reg(R_A2) = psp_load_u32(EM01_SUBSTATE_Z_CURVES + 4 * psp_load_u8(reg(R_A0) + EM01_MONSTER_SUBSTATE));
  if (reg(R_A2) == 0) goto done;
  guest_regs.f[0] = timer_frames(reg(R_A0));
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) goto done;
  reg(R_A2) = kit::add(reg(R_A2), MOVE_CURVE_KEY_SIZE);
  for (;;) {
    KIT_LABEL(0x09d2ef4c);
    if (!(key(reg(R_A2)) < guest_regs.f[0] && key(reg(R_A2)) != 0.0f)) break;
    reg(R_A2) = kit::add(reg(R_A2), MOVE_CURVE_KEY_SIZE);
  }
  if (key(reg(R_A2)) == 0.0f) {
    reg(R_V0) = Z_ENDED;
  } else {
    psp_store_float(reg(R_A0) + GAME_ACTOR_FORWARD_SPEED,
                    slope(reg(R_A2), psp_load_float(reg(R_A0) + GAME_ACTOR_LAYER0_STEP)));
  }
done:
  KIT_LABEL(0x09d2efc0);
  KIT_RETURN();
  KIT_END();
}

// 0x09d2efc8 em01_substate_update: a0 the actor; the sub-state's curves that run, the timer
// advanced by the whole frame step, and in the air the move along the yaw; v0 = the curves'
// ends (2 vertical, 4 forward). 16-byte frame: s1 (the ends so far) +4, s0 (the actor) +8, ra +12.
KIT_BODY(em01_substate_update) {
  KIT_BEGIN(em01_substate_update);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_S1_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  reg(R_S1) = 0;
  if (psp_load_u8(actor() + EM01_MONSTER_SUBSTATE_EXTRA_STEP) != 0) {
    KIT_CALL_NOADDR(1, em01_return_zero);
    reg(R_S1) = reg(R_V0) & 0xFF;
  }
  if (psp_load_u8(actor() + EM01_MONSTER_SUBSTATE_Y_CURVE) != 0) {
    KIT_CALL_NOADDR_WITH(2, em01_curve_step_y, ::kit::reg(R_S0));
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  if (psp_load_u8(actor() + EM01_MONSTER_SUBSTATE_Z_CURVE) != 0) {
    KIT_CALL_NOADDR_WITH(3, em01_curve_step_z, ::kit::reg(R_S0));
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  psp_store_u16(actor() + EM01_MONSTER_SUBSTATE_FRAME,
                kit::add(psp_load_u16(actor() + EM01_MONSTER_SUBSTATE_FRAME),
                         kit::trunc_w(psp_load_float(actor() + GAME_ACTOR_LAYER0_STEP))) & 0xFFFF);
  if (psp_load_u8(actor() + GAME_ACTOR_GROUND) == 2) {
    psp_store_u32(actor() + EM01_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(actor() + EM01_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));
    psp_store_u32(actor() + EM01_MONSTER_MOVE_ANGLES + 8, 0);
    reg(R_A0) = actor();
    reg(R_A1) = kit::add(actor(), EM01_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(4, game_task::actor_move_and_accelerate);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
