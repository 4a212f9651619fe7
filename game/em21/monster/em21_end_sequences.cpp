// Two em21 end sequences that keep the actor in s1 and its work block in s0: the hold and
// fade-out with a periodic effect and joint sound (6, 0), in a 32-byte frame (s0 +4, s1 +8, ra
// +12, the effect vector at +16), and the leap-and-sink (5, 2), which leaps, sinks under the
// ground height, rests there bobbing while the hold runs, and fades; its steps come from a step
// table in the overlay's data and leave through its exit, in a 16-byte frame (s0 +4, s1 +8, ra
// +12). Main thread only, while em21 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/em21.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em21/monster/em21_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"
#include "game_records/em21/globals.h"

namespace game::em21 {
namespace {

inline u32 actor() { return reg(R_S1); }
inline u32 step_of() { return psp_load_u8(actor() + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 s) { psp_store_u8(actor() + GAME_ACTOR_STATE_BYTES, s & 0xFF); }
inline void next_step() { set_step(kit::add(step_of(), 1)); }
inline bool motion_running() { return steps::layer_running(actor(), 0); }
inline f32 height() { return psp_load_float(actor() + GAME_ACTOR_POSITION_Y); }
inline f32 ground() { return psp_load_float(actor() + GAME_ACTOR_REFERENCE_HEIGHT); }
inline u32 move_angles() { return kit::add(reg(R_S0), EM21_WORK_MOVE_ANGLES); }

constexpr u32 EFFECT_FRAME = 32, SMALL_FRAME = 16, S0_SLOT = 4, S1_SLOT = 8, RA_SLOT = 12, VECTOR_SLOT = 16;
constexpr u32 HOLD_TIME = 1800, FADE_TIME = 150;
constexpr f32 EFFECT_VECTOR[3] = {0.0f, 10.0f, 140.0f};
constexpr u32 EFFECT_BEHAVIOUR = 34, EFFECT_SIZE = 0x3FCCCCCD;  // 1.6
constexpr u32 SOUND = 87, SOUND_JOINT = 35;
constexpr u32 SINK_STEPS = 7;
constexpr u32 COUNTDOWN_MARK = 5, STANCE_AIRBORNE = 2;
constexpr u32 LINKED_BIT = 0x1;
constexpr f32 TAKEOFF_SPEED = 60.0f, GRAVITY = -2.75f, SINK_LIFT = 1.0f, RISE_CAP = 5.0f;
constexpr u32 SINK_DEPTH = 0x43DE2666;  // 444.3
constexpr f32 AREA_EFFECT_SIZE = 8.0f;
constexpr f32 DIP_SPEED = -0.5f, DIP_RISE = 1.0f;
constexpr u32 DIP_FRAMES = 10;

// The fade's frame: the timer down to 0, the opacity from what is left; true at its end.
inline bool fade_over() {
  if (kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER)) > 0) {
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), 1));
  }
  const u32 t = psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER);
  if (kit::as_signed(t) < 1) return true;
  psp_store_u8(actor() + GAME_ACTOR_FADE_LEVEL, kit::trunc_w(static_cast<f32>(kit::as_signed(t)) / 150.0f * 255.0f) & 0xFF);
  return false;
}

}  // namespace
}  // namespace game::em21

#define EM21_ES_MOVE(N, MOVER)                                                                          \
  psp_store_u32(::game::em21::move_angles() + 4, psp_load_u32(::game::em21::actor() + GAME_ACTOR_YAW)); \
  ::kit::reg(R_A0) = ::game::em21::actor();                                                             \
  ::kit::reg(R_A1) = ::game::em21::move_angles();                                                       \
  KIT_CALL_NOADDR(N, MOVER)

#define EM21_ES_EFFECT_B(N)                                    \
  ::guest_regs.f[12] = ::game::em21::AREA_EFFECT_SIZE;         \
  KIT_CALL_NOADDR_WITH(N, ::game::em21::em21_effect_kind5_with_sound, ::game::em21::actor())

namespace game::em21 {

// 0x09d25920 em21_action_hold_fade_effect: action (6, 0): motion 97, the hold of 1800 counted
// frames, the fade; the periodic effect and the joint sound every 135 frames throughout.
constexpr kit::frame_layout FRAME_EFFECT_FRAME_RA_S0_S1{
    EFFECT_FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em21_action_hold_fade_effect) {
  KIT_BEGIN(em21_action_hold_fade_effect);
  KIT_FRAME_OPEN(FRAME_EFFECT_FRAME_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM21_MONSTER_WORK);
  reg(R_A0) = actor();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, game_task::actor_init_bytes_1206_1522);
  if (step_of() == 3) {
    if (fade_over() && steps::decision_set(actor())) {
      MONSTER_CHANGE_ACTION_NOADDR(2, ::game::em21::actor(), 5, 4, 4);
    }
  } else if (step_of() == 2) {
    KIT_CALL_NOADDR_WITH(3, eboot::record_kind_mode_check, psp_load_u32(PLAY_STATE_PTR), ::game::em21::actor());
    if (reg(R_V0) != 0 && steps::count_ran_out(actor())) {
      set_step(3);
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, FADE_TIME);
    }
  } else if (step_of() == 1) {
    if (!motion_running()) {
      set_step(2);
      KIT_CALL_NOADDR_WITH(4, eboot::record_sequence_step_b, psp_load_u32(PLAY_STATE_PTR), ::game::em21::actor());
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, HOLD_TIME);
    }
  } else if (step_of() == 0) {
    set_step(1);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::game::em21::actor(), 97, 0, 0);
    reg(R_A0) = actor();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(6, game_task::actor_load_kind_params);
    KIT_CALL_NOADDR_WITH(7, game_task::actor_clear_halfwords_1108_1220, ::game::em21::actor());
    psp_store_u16(reg(R_S0) + EM21_WORK_COUNTER, 0);
  }
  for (u32 i = 0; i < 3; ++i) psp_store_float(kit::add(reg(R_SP), VECTOR_SLOT + 4 * i), EFFECT_VECTOR[i]);
  reg(R_A0) = actor();
  reg(R_A1) = EFFECT_BEHAVIOUR;
  reg(R_A2) = kit::add(reg(R_SP), VECTOR_SLOT);
  guest_regs.f[12] = std::bit_cast<f32>(EFFECT_SIZE);
  KIT_CALL_NOADDR(8, game_task::behaviour_call_by_state_phase);
  psp_store_u16(reg(R_S0) + EM21_WORK_COUNTER, kit::add(psp_load_u16(reg(R_S0) + EM21_WORK_COUNTER), 1) & 0xFFFF);
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + EM21_WORK_COUNTER))) % 135 == 0) {
    reg(R_A0) = actor();
    reg(R_A1) = SOUND;
    reg(R_A2) = SOUND_JOINT;
    KIT_CALL_NOADDR(9, em21_play_sound_at_joint);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26c18 em21_action_leap_sink_hold: action (5, 2): the leap, the sink under the ground
// height, the rest with its random dips while the hold runs, the fade. Steps 0x09d26c70 ..
// 0x09d26fd8 through the table, the exit 0x09d2707c.
constexpr kit::frame_layout FRAME_SMALL_FRAME_RA_S0_S1{
    SMALL_FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(em21_action_leap_sink_hold, inner(0x09d26c70), inner(0x09d26cc0), inner(0x09d26d18),
            inner(0x09d26d80), inner(0x09d26e1c), inner(0x09d26ea8), inner(0x09d26fd8), inner(0x09d2707c));
KIT_BODY(em21_action_leap_sink_hold) {
  KIT_BEGIN(em21_action_leap_sink_hold);
  KIT_FRAME_OPEN(FRAME_SMALL_FRAME_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM21_MONSTER_WORK);
  psp_store_u16(actor() + GAME_ACTOR_COUNTDOWN_698_, COUNTDOWN_MARK);
  reg(R_A0) = actor();
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, game_task::actor_set_status);
  reg(R_A1) = step_of();
  if (reg(R_A1) >= SINK_STEPS) goto exit;
  KIT_JUMP(psp_load_u32(kit::add(EM21_LEAP_SINK_STEPS, 4 * reg(R_A1))));

  KIT_LABEL(0x09d26c70);  // step 0: straight up against gravity
  next_step();
  steps::clear_open_bit(actor());
  KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::game::em21::actor(), 126, 0, 0);
  KIT_CALL_NOADDR_WITH(3, eboot::actor_clear_velocity_acceleration, ::game::em21::actor());
  psp_store_float(actor() + GAME_ACTOR_LIFT_A, TAKEOFF_SPEED);
  psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 4, GRAVITY);
  psp_store_u32(move_angles(), 0);
  psp_store_u32(move_angles() + 8, 0);
  goto exit;

  KIT_LABEL(0x09d26cc0);  // step 1: up by the velocity until above the ground height
  EM21_ES_MOVE(4, game_task::actor_move_by_velocity);
  if (height() > ground()) {
    next_step();
    psp_store_u8(actor() + GAME_ACTOR_GROUND, STANCE_AIRBORNE);
    EM21_ES_EFFECT_B(5);
  }
  goto exit;

  KIT_LABEL(0x09d26d18);  // step 2: the arc until at or below the ground height
  EM21_ES_MOVE(6, game_task::actor_move_and_accelerate);
  if (height() <= ground()) {
    next_step();
    psp_store_u8(actor() + GAME_ACTOR_GROUND, steps::STANCE_4);
    EM21_ES_EFFECT_B(7);
    KIT_CALL_NOADDR_WITH(8, eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), ::game::em21::actor());
  }
  goto exit;

  KIT_LABEL(0x09d26d80);  // step 3: under the ground height, the sink begins
  if (height() < ground()) {
    next_step();
    psp_store_u8(actor() + GAME_ACTOR_GROUND, steps::STANCE_4);
    psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 4, SINK_LIFT);
    KIT_CALL_NOADDR_WITH(9, ::game::game_task::actor_set_motion, ::game::em21::actor(), 111, 0, 0);
    psp_store_u32(actor() + GAME_ACTOR_DEPTH, SINK_DEPTH);
  } else {
    EM21_ES_MOVE(10, game_task::actor_move_and_accelerate);
    if (psp_load_u8(actor() + GAME_ACTOR_GROUND) == STANCE_AIRBORNE) {
      psp_store_u8(actor() + GAME_ACTOR_GROUND, !(height() >= ground()) ? steps::STANCE_4 : STANCE_AIRBORNE);
    }
  }
  goto exit;

  KIT_LABEL(0x09d26e1c);  // step 4: back up to the ground height at 5.0 at most
  EM21_ES_MOVE(11, game_task::actor_move_and_accelerate);
  if (psp_load_float(actor() + GAME_ACTOR_LIFT_A) >= RISE_CAP) {
    psp_store_float(actor() + GAME_ACTOR_LIFT_A, RISE_CAP);
    psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 4, 0.0f);
  }
  if (height() >= ground()) {
    next_step();
    psp_store_float(actor() + GAME_ACTOR_POSITION_Y, ground());
    psp_store_float(actor() + GAME_ACTOR_MOTION_SPEED, 0.0f);
    psp_store_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP, 0);
    KIT_CALL_NOADDR_WITH(12, game_task::actor_create_linked_object, ::game::em21::actor());
    psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) & ~LINKED_BIT);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, HOLD_TIME);
  }
  goto exit;

  KIT_LABEL(0x09d26ea8);  // step 5: the dips, then the hold
  if (psp_load_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP) == 0) {
    psp_store_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP, 1);
    psp_store_float(actor() + GAME_ACTOR_LIFT_A, DIP_SPEED);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(13, eboot::random16);
    psp_store_u8(actor() + GAME_ACTOR_LAYER_NUMBER, kit::mul(reg(R_V0) & 3, DIP_FRAMES) & 0xFF);
  } else if (psp_load_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP) == 1) {
    EM21_ES_MOVE(14, game_task::actor_move_by_velocity);
    psp_store_u8(actor() + GAME_ACTOR_LAYER_NUMBER, kit::sub(psp_load_u8(actor() + GAME_ACTOR_LAYER_NUMBER), 1) & 0xFF);
    if (kit::as_signed(kit::sext8(psp_load_u8(actor() + GAME_ACTOR_LAYER_NUMBER))) <= 0) {
      psp_store_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP, 2);
      psp_store_float(actor() + GAME_ACTOR_LIFT_A, DIP_RISE);
    }
  } else if (psp_load_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP) == 2) {
    EM21_ES_MOVE(15, game_task::actor_move_by_velocity);
    if (height() >= ground()) {
      psp_store_float(actor() + GAME_ACTOR_POSITION_Y, ground());
      psp_store_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP, 0);
    }
  }
  KIT_CALL_NOADDR_WITH(16, game_task::actor_update_linked_object, ::game::em21::actor());
  KIT_CALL_NOADDR_WITH(17, eboot::record_kind_mode_check, psp_load_u32(PLAY_STATE_PTR), ::game::em21::actor());
  if (reg(R_V0) != 0 && steps::count_ran_out(actor())) {
    next_step();
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, FADE_TIME);
    KIT_CALL_NOADDR_WITH(18, game_task::actor_release_linked_object, ::game::em21::actor());
  }
  goto exit;

  KIT_LABEL(0x09d26fd8);  // step 6: the fade
  if (fade_over() && steps::decision_set(actor())) {
    MONSTER_CHANGE_ACTION_NOADDR(19, ::game::em21::actor(), 5, 4, 4);
  }

exit:
  KIT_LABEL(0x09d2707c);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em21
