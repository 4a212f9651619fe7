// The em21 leap to a point, action (4, 15): a ballistic arc timed to reach the target point in
// 30 frames, the fall onto the lowest height with an impact of 100 hit points, 300 frames lying,
// and the rise through two motions (or, at no hit points left, the end sequence (5, 3)). The
// entry picks the step routine, an inner entry of its own, from a step table in the overlay's
// data; the routines run in the entry's 64-byte frame (s0 = the work block at +4, s1 = the actor
// at +8, ra at +12; step 0's vectors at +16 and +32) and leave through the common exit. Main thread only, while em21 holds
// the monster slot.
#include "game/kit/prelude.h"

#include <cmath>

#include "kit_gen/em21.h"

#include "game/em21/monster/em21_steps.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"
#include "game_records/em21/globals.h"
#include "game_records/eboot/actor_kind_params.h"

namespace game::em21 {
namespace {

inline u32 actor() { return reg(R_S1); }
inline u32 step_of() { return psp_load_u8(actor() + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 s) { psp_store_u8(actor() + GAME_ACTOR_STATE_BYTES, s & 0xFF); }
inline void next_step() { set_step(kit::add(step_of(), 1)); }
inline bool motion_running() { return steps::layer_running(actor(), 0); }

constexpr u32 FRAME = 64, S0_SLOT = 4, S1_SLOT = 8, RA_SLOT = 12, FROM_SLOT = 16, TO_SLOT = 32;
constexpr u32 STEPS = 8, WAIT_STEP = 99;
constexpr u32 MODE_MARK = 3;
constexpr u32 FLIGHT_TIME = 30, LIE_TIME = 300;
constexpr f32 GRAVITY = -10.0f;
constexpr u32 HOLD_FLAG = 0x40;
constexpr u32 IMPACT_DAMAGE = 100;
constexpr f32 AREA_EFFECT_SIZE = 8.0f;
constexpr u32 STANCE_AIRBORNE = 2;

inline u32 move_angles() { return kit::add(reg(R_S0), EM21_WORK_MOVE_ANGLES); }

// The flight after the yaw: timer, gravity, the speeds that reach the target in 30 frames.
inline void flight_speeds() {
  psp_store_u32(actor() + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & ~HOLD_FLAG);
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, FLIGHT_TIME);
  psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 4, GRAVITY);
  const f32 n = static_cast<f32>(kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER)));
  psp_store_float(actor() + GAME_ACTOR_LIFT_A,
                  (psp_load_float(actor() + GAME_ACTOR_TARGET_Y) - psp_load_float(actor() + GAME_ACTOR_POSITION_Y)) / n -
                      n * psp_load_float(actor() + GAME_ACTOR_ACCELERATION + 4) / 2.0f);
  const u32 from = kit::add(reg(R_SP), FROM_SLOT), to = kit::add(reg(R_SP), TO_SLOT);
  for (u32 k = 0; k < 3; ++k) {
    psp_store_float(from + 4 * k, psp_load_float(actor() + GAME_ACTOR_POSITION + 4 * k));
    psp_store_float(to + 4 * k, psp_load_float(actor() + GAME_ACTOR_TARGET_POINT + 4 * k));
  }
  psp_store_float(from + 4, 0.0f);
  psp_store_float(to + 4, 0.0f);
  const f32 dx = psp_load_float(to) - psp_load_float(from);
  const f32 dy = psp_load_float(to + 4) - psp_load_float(from + 4);
  const f32 dz = psp_load_float(to + 8) - psp_load_float(from + 8);
  psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, std::sqrt(dx * dx + dy * dy + dz * dz) / n);
}

}  // namespace
}  // namespace game::em21

// The move along the yaw with the acceleration.
#define EM21_LTP_MOVE(N)                                                                                \
  psp_store_u32(::game::em21::move_angles() + 4, psp_load_u32(::game::em21::actor() + GAME_ACTOR_YAW)); \
  ::kit::reg(R_A0) = ::game::em21::actor();                                                             \
  ::kit::reg(R_A1) = kit::add(::game::em21::actor(), EM21_MONSTER_WORK + EM21_WORK_MOVE_ANGLES);        \
  KIT_CALL_NOADDR(N, ::game::game_task::actor_move_and_accelerate)

// A step that waits for layer 0's motion, then steps on and starts RECORD.
#define EM21_LTP_MOTION_STEP(N, RECORD)                                                                \
  if (!::game::em21::motion_running()) {                                                               \
    ::game::em21::next_step();                                                                         \
    KIT_CALL_NOADDR_WITH(N, ::game::game_task::actor_set_motion, ::game::em21::actor(), RECORD, 0, 0); \
  }                                                                                                    \
  goto exit

namespace game::em21 {

// 0x09d24958 em21_action_leap_to_point: action (4, 15), the entry, its step routines and the
// common exit.
constexpr kit::frame_layout FRAME_FRAME_RA_S0_S1{FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(em21_action_leap_to_point, inner(0x09d249a4), inner(0x09d24afc), inner(0x09d24b54), inner(0x09d24bcc),
            inner(0x09d24c70), inner(0x09d24c90), inner(0x09d24cc8), inner(0x09d24d00), inner(0x09d24d30));
KIT_BODY(em21_action_leap_to_point) {
  KIT_BEGIN(em21_action_leap_to_point);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM21_MONSTER_WORK);
  reg(R_A0) = actor();
  reg(R_A1) = MODE_MARK;
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);
  reg(R_A1) = step_of();
  if (reg(R_A1) < STEPS) KIT_JUMP(psp_load_u32(kit::add(EM21_LEAP_TO_POINT_STEPS, 4 * reg(R_A1))));
  goto exit;

  KIT_LABEL(0x09d249a4);  // em21_leap_to_point_takeoff: step 0, the take-off toward the target point
  set_step(1);
  steps::clear_open_bit(actor());
  reg(R_A0) = actor();
  reg(R_A1) = steps::STANCE_4;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, em21_action_setup);
  KIT_CALL_NOADDR_WITH(3, eboot::actor_clear_velocity_acceleration, ::game::em21::actor());
  KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::game::em21::actor(), 126, 0, 0);
  reg(R_A0) = actor();
  reg(R_A1) = kit::add(actor(), GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(actor(), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(5, game_task::yaw_between_points);
  psp_store_u32(actor() + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
  flight_speeds();
  reg(R_A0) = actor();
  reg(R_A1) = 1;
  reg(R_A2) = kit::sext16(psp_load_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) +
                                       ACTOR_KIND_PARAMS_STATUS_TIMER));
  KIT_CALL_NOADDR(6, game_task::actor_set_status);
  psp_store_u32(move_angles(), 0);
  psp_store_u32(move_angles() + 8, 0);
  KIT_CALL_NOADDR_WITH(7, game_task::actor_begin_action, ::game::em21::actor());
  psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 0);
  goto exit;

  KIT_LABEL(0x09d24afc);  // em21_leap_to_point_ascend: step 1, up to the ground height (stance 2, area effect)
  EM21_LTP_MOVE(8);
  if (psp_load_float(actor() + GAME_ACTOR_POSITION_Y) >= psp_load_float(actor() + GAME_ACTOR_REFERENCE_HEIGHT)) {
    set_step(2);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, STANCE_AIRBORNE);
    guest_regs.f[12] = AREA_EFFECT_SIZE;
    KIT_CALL_NOADDR_WITH(9, em21_effect_kind5_with_sound, ::game::em21::actor());
  }
  goto exit;

  KIT_LABEL(0x09d24b54);  // em21_leap_to_point_descend: step 2, down until falling below the lowest height
  EM21_LTP_MOVE(10);
  if (psp_load_float(actor() + GAME_ACTOR_LIFT_A) < 0.0f &&
      psp_load_float(actor() + GAME_ACTOR_POSITION_Y) < psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT)) {
    set_step(3);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    psp_store_float(actor() + GAME_ACTOR_POSITION_Y, psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT));
    KIT_CALL_NOADDR_WITH(11, ::game::game_task::actor_set_motion, ::game::em21::actor(), 121, 0, 0);
  }
  goto exit;

  KIT_LABEL(0x09d24bcc);  // em21_leap_to_point_impact: step 3, the impact once motion 121 has ended
  if (motion_running()) goto exit;
  reg(R_A0) = actor();
  reg(R_A1) = kit::add(actor(), GAME_ACTOR_POSITION);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(12, game_task::actor_emit_object_and_sound);
  psp_store_u16(actor() + GAME_ACTOR_HIT_POINTS, kit::sub(psp_load_u16(actor() + GAME_ACTOR_HIT_POINTS), IMPACT_DAMAGE) & 0xFFFF);
  if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0 &&
      kit::as_signed(kit::sext16(psp_load_u16(actor() + GAME_ACTOR_HIT_POINTS))) < 1) {
    psp_store_u16(actor() + GAME_ACTOR_HIT_POINTS, 0);
    set_step(WAIT_STEP);
    reg(R_A0) = actor();
    reg(R_A1) = 5;
    reg(R_A2) = 3;
    reg(R_A3) = 3;
    KIT_CALL_TO_NOADDR(13, steps::change_method(actor()));
    goto exit;
  }
  next_step();
  KIT_CALL_NOADDR_WITH(14, ::game::game_task::actor_set_motion, ::game::em21::actor(), 75, 0, 0);
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, LIE_TIME);
  goto exit;

  KIT_LABEL(0x09d24c70);  // em21_leap_to_point_lie: step 4, 300 frames lying
  if (steps::count_ran_out(actor())) set_step(5);
  goto exit;

  KIT_LABEL(0x09d24c90);  // em21_leap_to_point_motion128: step 5, motion 128
  EM21_LTP_MOTION_STEP(15, 128);

  KIT_LABEL(0x09d24cc8);  // em21_leap_to_point_motion124: step 6, motion 124
  EM21_LTP_MOTION_STEP(16, 124);

  KIT_LABEL(0x09d24d00);  // em21_leap_to_point_finish: step 7, the hit-point bracket and the idle loop
  if (!motion_running()) {
    set_step(8);
    reg(R_A0) = actor();
    reg(R_A1) = kit::sext16(psp_load_u16(actor() + GAME_ACTOR_HP_BRACKET));
    KIT_CALL_NOADDR(17, game_task::actor_add_damage_points);
    KIT_CALL_NOADDR_WITH(18, em21_end_action_stance0, ::game::em21::actor());
  }

exit:
  KIT_LABEL(0x09d24d30);  // em21_leap_to_point_exit
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em21
