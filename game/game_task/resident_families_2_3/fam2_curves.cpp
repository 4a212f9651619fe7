// Family 2's movement: per-motion curves that turn a motion frame into vertical and forward
// speeds so that the actor's travel follows its animation, and the move by the velocity turned by
// the yaw. Called by the handlers of groups 2 to 5. Main thread only, while the task overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/resident_family_1/curve_read.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/family2_actor.h"
#include "game_records/game_task/family2_work.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 SET_COUNT = 7;
constexpr u32 VERTICAL_ENDED = 2;
constexpr u32 FORWARD_ENDED = 4;

u32 work(u32 actor) { return kit::add(actor, FAMILY2_ACTOR_WORK); }

// The curve step's frame: ra at +12, s0 = actor at +8, s1 = the end flags at +4.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8, S1_SLOT = 4;

}  // namespace

// 0x09b11cb0 fam2_start_move_curves: a0 = actor, a1 = curve set. Sets 0 to 6 switch the vertical
// and forward curves on at the case's start frame (the game's table picks the case); any set
// clears the velocity and acceleration.
KIT_ENTRIES(fam2_start_move_curves, inner(0x09b11cec), inner(0x09b11d04), inner(0x09b11d1c), inner(0x09b11d34),
            inner(0x09b11d4c), inner(0x09b11d64), inner(0x09b11d78), inner(0x09b11d8c));
KIT_BODY(fam2_start_move_curves) {
  KIT_BEGIN(fam2_start_move_curves);
  {
    const u32 w = work(reg(R_A0));
    psp_store_u8(w + FAMILY2_WORK_SIDE_CURVE_ON, 0);
    psp_store_u8(w + FAMILY2_WORK_VERTICAL_CURVE_ON, 0);
    psp_store_u8(w + FAMILY2_WORK_FORWARD_CURVE_ON, 0);
    psp_store_u8(w + FAMILY2_WORK_CURVE_SET, reg(R_A1) & 0xFF);
    const u32 set = psp_load_u8(w + FAMILY2_WORK_CURVE_SET);
    if (set >= SET_COUNT) goto tail;
    KIT_JUMP(psp_load_u32(FAM2_CURVES_SET_CASES + 4 * set));
  }
#define FAM2_CURVES_FROM(CASE, FRAME_NUMBER)                                                   \
  KIT_LABEL(CASE);                                                                             \
  psp_store_u8(work(reg(R_A0)) + FAMILY2_WORK_VERTICAL_CURVE_ON, 1);                           \
  psp_store_u8(work(reg(R_A0)) + FAMILY2_WORK_FORWARD_CURVE_ON, 1);                            \
  psp_store_u16(work(reg(R_A0)) + FAMILY2_WORK_CURVE_FRAME, (FRAME_NUMBER));                   \
  goto tail
  FAM2_CURVES_FROM(0x09b11cec, 10);
  FAM2_CURVES_FROM(0x09b11d04, 10);
  FAM2_CURVES_FROM(0x09b11d1c, 4);
  FAM2_CURVES_FROM(0x09b11d34, 6);
  FAM2_CURVES_FROM(0x09b11d4c, 6);
  FAM2_CURVES_FROM(0x09b11d64, 0);
  FAM2_CURVES_FROM(0x09b11d78, 3);
#undef FAM2_CURVES_FROM
tail:
  KIT_LABEL(0x09b11d8c);
  KIT_TAIL(eboot::actor_clear_velocity_acceleration);
  KIT_END();
}

// 0x09b11d98 fam2_move_curve_x_step: the side curve moves nothing; v0 = 0.
KIT_BODY(fam2_move_curve_x_step) {
  KIT_ENTER(fam2_move_curve_x_step);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09b11da0 fam2_move_curve_y_step: a0 = actor, a1 = work record; v0 = 0, or 2 once the vertical
// curve has ended (the speed then keeps its value).
KIT_ENTRIES(fam2_move_curve_y_step, inner(0x09b11e10), inner(0x09b11e84));
KIT_BODY(fam2_move_curve_y_step) {
  KIT_BEGIN(fam2_move_curve_y_step);
  CURVE_READ(FAM2_CURVES_VERTICAL_CURVES, FAMILY2_WORK_CURVE_SET, FAMILY2_WORK_CURVE_FRAME, GAME_ACTOR_LIFT_A,
             VERTICAL_ENDED, 0x09b11e10, {})
  KIT_LABEL(0x09b11e84);
  KIT_RETURN();
  KIT_END();
}

// 0x09b11e90 fam2_move_curve_z_step: a0 = actor, a1 = work record; v0 = 0, or 4 once the forward
// curve has ended.
KIT_ENTRIES(fam2_move_curve_z_step, inner(0x09b11f00), inner(0x09b11f74));
KIT_BODY(fam2_move_curve_z_step) {
  KIT_BEGIN(fam2_move_curve_z_step);
  CURVE_READ(FAM2_CURVES_FORWARD_CURVES, FAMILY2_WORK_CURVE_SET, FAMILY2_WORK_CURVE_FRAME, GAME_ACTOR_FORWARD_SPEED,
             FORWARD_ENDED, 0x09b11f00, {})
  KIT_LABEL(0x09b11f74);
  KIT_RETURN();
  KIT_END();
}

// 0x09b11f80 fam2_step_move_curves: a0 = actor; v0 = the end flags of the curves that are on. The
// curve frame advances by the layer's whole frames after the reading; in flight (movement mode 2)
// the actor moves along its yaw.
constexpr kit::frame_layout FAM2_STEP_MOVE_CURVES_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}}};
KIT_BODY(fam2_step_move_curves) {
  KIT_BEGIN(fam2_step_move_curves);
  KIT_FRAME_OPEN(FAM2_STEP_MOVE_CURVES_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  if (psp_load_u8(work(reg(R_S0)) + FAMILY2_WORK_SIDE_CURVE_ON) != 0) {
    KIT_CALL_NOADDR(1, fam2_move_curve_x_step);
    reg(R_S1) = reg(R_V0);
  }
  if (psp_load_u8(work(reg(R_S0)) + FAMILY2_WORK_VERTICAL_CURVE_ON) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = work(reg(R_S0));
    KIT_CALL_NOADDR(2, fam2_move_curve_y_step);
    reg(R_S1) |= reg(R_V0);
  }
  if (psp_load_u8(work(reg(R_S0)) + FAMILY2_WORK_FORWARD_CURVE_ON) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = work(reg(R_S0));
    KIT_CALL_NOADDR(3, fam2_move_curve_z_step);
    reg(R_S1) |= reg(R_V0);
  }
  {
    const u32 frame = work(reg(R_S0)) + FAMILY2_WORK_CURVE_FRAME;
    psp_store_u16(frame, kit::add(psp_load_u16(frame), kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_LAYER0_STEP))) &
                             0xFFFF);
  }
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == GAME_ACTOR_IN_THE_AIR) {
    const u32 angles = work(reg(R_S0)) + FAMILY2_WORK_MOVE_ANGLES;
    psp_store_u32(angles, 0);
    psp_store_u32(angles + 4, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    psp_store_u32(angles + 8, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = angles;
    KIT_CALL_NOADDR(4, actor_move_and_accelerate);
  }
  reg(R_V0) = reg(R_S1) & 0xFF;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b12058 fam2_move_by_velocity_yaw: a0 = actor. The position moves by the velocity turned about
// the vertical axis by the yaw (y unchanged); the velocity stays.
KIT_BODY(fam2_move_by_velocity_yaw) {
  KIT_ENTER(fam2_move_by_velocity_yaw);
  {
    const u32 a = reg(R_A0);
    const f32 yaw = static_cast<f32>(kit::as_signed(psp_load_u32(a + GAME_ACTOR_YAW)));
    const f32 theta = yaw * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f;
    const f32 s = vec::vsin(theta), c = vec::vcos(theta);
    const f32 vx = psp_load_float(a + GAME_ACTOR_VELOCITY);
    const f32 vy = psp_load_float(a + GAME_ACTOR_LIFT_A);
    const f32 vz = psp_load_float(a + GAME_ACTOR_FORWARD_SPEED);
    psp_store_float(a + GAME_ACTOR_POSITION, psp_load_float(a + GAME_ACTOR_POSITION) + (vx * c + vz * s));
    psp_store_float(a + GAME_ACTOR_POSITION_Y, psp_load_float(a + GAME_ACTOR_POSITION_Y) + vy);
    psp_store_float(a + GAME_ACTOR_POSITION_Z, psp_load_float(a + GAME_ACTOR_POSITION_Z) + (vz * c - vx * s));
  }
  KIT_RETURN();
}

}  // namespace game::game_task
