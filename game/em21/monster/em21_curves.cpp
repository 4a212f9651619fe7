// The em21 motion curves: keyed vertical and forward speeds over the frames of an action (key
// arrays of the overlay's data, chosen by curve set), and the per-frame step that applies them
// and, in stances 2 and 4, moves the actor along its facing. Main thread only, while em21 holds
// the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em21.h"

#include "game/em21/monster/em21_steps.h"
#include "game_records/eboot/move_curve_key.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"
#include "game_records/em21/globals.h"

namespace game::em21 {
namespace {

constexpr u32 HEIGHT_ONLY_SET = 3, LAST_FULL_SET = 2;
constexpr u32 HEIGHT_ONLY_START = 38;
constexpr u32 HEIGHT_ENDED = 2, FORWARD_ENDED = 4;
constexpr f32 FALL_LIMIT = -50.0f, FALL_STEP = 1.0f;
constexpr u32 STANCE_2 = 2;

inline u32 work(u32 actor) { return kit::add(actor, EM21_MONSTER_WORK); }

// The key array of the actor's set in TABLE, or 0.
inline u32 keys(u32 actor, u32 table) {
  return psp_load_u32(kit::add(table, 4 * psp_load_u8(work(actor) + EM21_WORK_CURVE_SET)));
}
inline f32 key_frame(u32 k, u32 i) { return psp_load_float(kit::add(k, kit::mul(i, MOVE_CURVE_KEY_SIZE)) + MOVE_CURVE_KEY_FRAME); }
inline f32 key_value(u32 k, u32 i) { return psp_load_float(kit::add(k, kit::mul(i, MOVE_CURVE_KEY_SIZE)) + MOVE_CURVE_KEY_VALUE); }

// The curve frame, or 0.0 while layer 0's gate byte is set.
inline f32 curve_frame(u32 actor) {
  if (psp_load_u8(actor + GAME_ACTOR_ANIMATION_GATE) != 0) return 0.0f;
  return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(work(actor) + EM21_WORK_CURVE_FRAME))));
}

// The speed between key k - 1 and key k at layer 0's step.
inline f32 segment_speed(u32 actor, u32 k, u32 i) {
  return (key_value(k, i) - key_value(k, i - 1)) /
         ((key_frame(k, i) - key_frame(k, i - 1)) / psp_load_float(actor + GAME_ACTOR_LAYER0_STEP));
}

}  // namespace

// 0x09d1e058 em21_motion_curve_start: a0 the actor, a1 the curve set; sets 0 to 2 run both curves
// from frame 0, set 3 the height curve from frame 38. Ends in the clearing of the velocity.
KIT_BODY(em21_motion_curve_start) {
  KIT_ENTER(em21_motion_curve_start);
  const u32 w = work(reg(R_A0));
  const u32 set = reg(R_A1) & 0xFF;
  psp_store_u8(w + EM21_WORK_CURVE_HOOK, 0);
  psp_store_u8(w + EM21_WORK_HEIGHT_CURVE, 0);
  psp_store_u8(w + EM21_WORK_FORWARD_CURVE, 0);
  psp_store_u8(w + EM21_WORK_CURVE_SET, set);
  if (set == HEIGHT_ONLY_SET) {
    psp_store_u8(w + EM21_WORK_HEIGHT_CURVE, 1);
    psp_store_u16(w + EM21_WORK_CURVE_FRAME, HEIGHT_ONLY_START);
  } else if (set <= LAST_FULL_SET) {
    psp_store_u8(w + EM21_WORK_HEIGHT_CURVE, 1);
    psp_store_u8(w + EM21_WORK_FORWARD_CURVE, 1);
    psp_store_u16(w + EM21_WORK_CURVE_FRAME, 0);
  }
  KIT_TAIL(eboot::actor_clear_velocity_acceleration);
}

// 0x09d1e0e0 em21_curve_hook: v0 = 0.
KIT_BODY(em21_curve_hook) {
  KIT_ENTER(em21_curve_hook);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09d1e0e8 em21_height_curve_step: a0 the actor; v0 = 2 once the curve has ended (the vertical
// speed then falls by 1.0 a frame down to -50.0), else 0. The key search (0x09d1e164) keeps the
// keys in a1, the key number in a2 and the frame in f0; 0x09d1e200 is the return.
KIT_ENTRIES(em21_height_curve_step, inner(0x09d1e164), inner(0x09d1e200));
KIT_BODY(em21_height_curve_step) {
  KIT_BEGIN(em21_height_curve_step);
  reg(R_V0) = 0;
  reg(R_A1) = keys(reg(R_A0), EM21_HEIGHT_CURVES);
  if (reg(R_A1) == 0) goto done;
  guest_regs.f[0] = curve_frame(reg(R_A0));
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) goto done;
  reg(R_A2) = 1;
  KIT_LABEL(0x09d1e164);
  while (key_frame(reg(R_A1), reg(R_A2)) < guest_regs.f[0] && key_frame(reg(R_A1), reg(R_A2)) != 0.0f) {
    reg(R_A2) = kit::add(reg(R_A2), 1);
  }
  if (key_frame(reg(R_A1), reg(R_A2)) == 0.0f) {
    if (psp_load_float(reg(R_A0) + GAME_ACTOR_LIFT_A) > FALL_LIMIT) {
      psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, psp_load_float(reg(R_A0) + GAME_ACTOR_LIFT_A) - FALL_STEP);
    }
    reg(R_V0) = HEIGHT_ENDED;
    goto done;
  }
  psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, segment_speed(reg(R_A0), reg(R_A1), reg(R_A2)));
done:
  KIT_LABEL(0x09d1e200);
  KIT_RETURN();
  KIT_END();
}

// 0x09d1e208 em21_forward_curve_step: a0 the actor; v0 = 4 once the curve has ended (the forward
// speed then keeps its value), else 0. The key search is 0x09d1e284 (registers as in the height
// curve), the return 0x09d1e2f8.
KIT_ENTRIES(em21_forward_curve_step, inner(0x09d1e284), inner(0x09d1e2f8));
KIT_BODY(em21_forward_curve_step) {
  KIT_BEGIN(em21_forward_curve_step);
  reg(R_V0) = 0;
  reg(R_A1) = keys(reg(R_A0), EM21_FORWARD_CURVES);
  if (reg(R_A1) == 0) goto done;
  guest_regs.f[0] = curve_frame(reg(R_A0));
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) goto done;
  reg(R_A2) = 1;
  KIT_LABEL(0x09d1e284);
  while (key_frame(reg(R_A1), reg(R_A2)) < guest_regs.f[0] && key_frame(reg(R_A1), reg(R_A2)) != 0.0f) {
    reg(R_A2) = kit::add(reg(R_A2), 1);
  }
  if (key_frame(reg(R_A1), reg(R_A2)) == 0.0f) {
    reg(R_V0) = FORWARD_ENDED;
    goto done;
  }
  psp_store_float(reg(R_A0) + GAME_ACTOR_FORWARD_SPEED, segment_speed(reg(R_A0), reg(R_A1), reg(R_A2)));
done:
  KIT_LABEL(0x09d1e2f8);
  KIT_RETURN();
  KIT_END();
}

// 0x09d1e300 em21_motion_curve_step: a0 the actor; the enabled curves, the frame counter, and in
// stances 2 and 4 the move along the yaw. v0 = the hook's low byte (0). The result lives in s1
// (frame: s1 at +4, s0 at +8, ra at +12).
KIT_BODY(em21_motion_curve_step) {
  KIT_BEGIN(em21_motion_curve_step);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_S1_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = 0;
  if (psp_load_u8(work(steps::actor()) + EM21_WORK_CURVE_HOOK) != 0) {
    KIT_CALL_NOADDR_WITH(1, em21_curve_hook, ::game::em21::steps::actor());
    reg(R_S1) = reg(R_V0) & 0xFF;
  }
  if (psp_load_u8(work(steps::actor()) + EM21_WORK_HEIGHT_CURVE) != 0) KIT_CALL_NOADDR_WITH(2, em21_height_curve_step, ::game::em21::steps::actor());
  if (psp_load_u8(work(steps::actor()) + EM21_WORK_FORWARD_CURVE) != 0) KIT_CALL_NOADDR_WITH(3, em21_forward_curve_step, ::game::em21::steps::actor());
  psp_store_u16(work(steps::actor()) + EM21_WORK_CURVE_FRAME,
                kit::add(psp_load_u16(work(steps::actor()) + EM21_WORK_CURVE_FRAME),
                         kit::trunc_w(psp_load_float(steps::actor() + GAME_ACTOR_LAYER0_STEP))) & 0xFFFF);
  if (psp_load_u8(steps::actor() + GAME_ACTOR_GROUND) == STANCE_2 ||
      psp_load_u8(steps::actor() + GAME_ACTOR_GROUND) == steps::STANCE_4) {
    const u32 angles = kit::add(work(steps::actor()), EM21_WORK_MOVE_ANGLES);
    psp_store_u32(angles, 0);
    psp_store_u32(angles + 4, psp_load_u32(steps::actor() + GAME_ACTOR_YAW));
    psp_store_u32(angles + 8, 0);
    reg(R_A0) = steps::actor();
    reg(R_A1) = angles;
    KIT_CALL_NOADDR(4, game_task::actor_move_and_accelerate);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em21
