// em21 surface leaps, actions (4, 17), (4, 18) and (4, 22): straight up through the ground height
// at a fixed speed and back under gravity; then the vertical leap settles at the ground height (end
// in stance 4) or comes down onto the lowest height and hands over to the landing (4, 16), while
// jumps c and d settle below the ground height with motion 130, hold for the step timer and ask
// for a group-2 action. Jumps c and d are heads that jump to the piece of their step, an inner
// entry of their own, from a step table in the overlay's data; the pieces run in the head's frame
// and leave through the shared exit. All three keep the actor in s1 and the em21 work block in s0
// (s0 at +4, s1 at +8, ra at +12 of a 16-byte frame, 48 bytes for jump d, whose effect vector
// lies at +16, a slot picked here). Main thread only, while em21 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/em21.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em21/monster/em21_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"
#include "game_records/em21/globals.h"

namespace game::em21 {
namespace {

constexpr u32 LEAP_FRAME = 16, JUMP_D_FRAME = 48, S0_SLOT = 4, S1_SLOT = 8, RA_SLOT = 12;
// A leap's frame of SIZE bytes: ra, s0 (the work block) and s1 (the actor).
consteval kit::frame_layout leap_frame(u32 size) { return {size, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}}}; }
constexpr u32 VECTOR_SLOT = 16;
constexpr u32 JUMP_STEPS = 6;
constexpr u32 JUMP_C_MARK = 4, JUMP_D_MARK = 2;
constexpr u32 STANCE_AIRBORNE = 2, STANCE_4 = 4, STANCE_LOWEST = 0;
constexpr f32 TAKEOFF_SPEED = 60.0f, GRAVITY = -2.75f;
constexpr f32 AREA_EFFECT_SIZE = 8.0f;
constexpr f32 EFFECT_POSITION[3] = {-150.0f, 50.0f, 140.0f};
constexpr u32 EFFECT_BEHAVIOUR = 34;
constexpr u32 EFFECT_SIZE = 0x3FCCCCCD;  // 1.6
constexpr u32 SOUND = 87, SOUND_JOINT = 35, SOUND_PERIOD = 135;
constexpr u32 BEHAVIOUR_BYTE = 2;
constexpr u32 GAUGE_MARK = 2;

inline u32 actor() { return reg(R_S1); }
inline u32 move_angles() { return kit::add(reg(R_S0), EM21_WORK_MOVE_ANGLES); }
inline f32 height() { return psp_load_float(actor() + GAME_ACTOR_POSITION_Y); }
inline void set_height(f32 y) { psp_store_float(actor() + GAME_ACTOR_POSITION_Y, y); }
inline f32 ground() { return psp_load_float(actor() + GAME_ACTOR_REFERENCE_HEIGHT); }
inline f32 lowest() { return psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT); }
inline void set_stance(u32 s) { psp_store_u8(actor() + GAME_ACTOR_GROUND, s); }
inline u32 stance() { return psp_load_u8(actor() + GAME_ACTOR_GROUND); }
inline u32 step_of() { return steps::step_of(actor()); }
inline void next_step() { steps::set_step(actor(), kit::add(step_of(), 1)); }

// The take-off before its calls: the step on, the action-open bit cleared.
inline void takeoff_head() {
  next_step();
  steps::clear_open_bit(actor());
}
// The take-off after its calls: straight up against gravity.
inline void takeoff_tail() {
  psp_store_float(actor() + GAME_ACTOR_LIFT_A, TAKEOFF_SPEED);
  psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 4, GRAVITY);
  psp_store_u32(move_angles(), 0);
  psp_store_u32(move_angles() + 8, 0);
}

}  // namespace
}  // namespace game::em21

// Move: the yaw into the Y angle word, then MOVER (actor, the angle words).
#define EM21_SL_MOVE(N, MOVER)                                                                            \
  do {                                                                                                    \
    psp_store_u32(::game::em21::move_angles() + 4, psp_load_u32(::game::em21::actor() + GAME_ACTOR_YAW)); \
    ::kit::reg(R_A0) = ::game::em21::actor();                                                             \
    ::kit::reg(R_A1) = ::game::em21::move_angles();                                                       \
    KIT_CALL_NOADDR(N, MOVER);                                                                            \
  } while (0)
#define EM21_SL_EFFECT(N)                                                                       \
  do {                                                                                          \
    ::guest_regs.f[12] = ::game::em21::AREA_EFFECT_SIZE;                                        \
    KIT_CALL_NOADDR_WITH(N, ::game::em21::em21_effect_kind5_with_sound, ::game::em21::actor()); \
  } while (0)
// The take-off: begin the action, motion 126, the velocity cleared, straight up.
#define EM21_SL_TAKEOFF(N)                                                                             \
  ::game::em21::takeoff_head();                                                                        \
  KIT_CALL_NOADDR_WITH(N##1, ::game::game_task::actor_begin_action, ::game::em21::actor());            \
  KIT_CALL_NOADDR_WITH(N##2, ::game::game_task::actor_set_motion, ::game::em21::actor(), 126, 0, 0);   \
  KIT_CALL_NOADDR_WITH(N##3, ::game::eboot::actor_clear_velocity_acceleration, ::game::em21::actor()); \
  ::game::em21::takeoff_tail()
// Jump d's periodic effect: the behaviour call at the fixed vector in the frame, and on
// multiples of 135 of the timer the joint sound.
#define EM21_SL_PERIODIC(N)                                                                                    \
  do {                                                                                                         \
    for (u32 i = 0; i < 3; ++i) {                                                                              \
      psp_store_float(::kit::reg(R_SP) + ::game::em21::VECTOR_SLOT + 4 * i, ::game::em21::EFFECT_POSITION[i]); \
    }                                                                                                          \
    ::kit::reg(R_A0) = ::game::em21::actor();                                                                  \
    ::kit::reg(R_A1) = ::game::em21::EFFECT_BEHAVIOUR;                                                         \
    ::kit::reg(R_A2) = kit::add(::kit::reg(R_SP), ::game::em21::VECTOR_SLOT);                                  \
    ::guest_regs.f[12] = std::bit_cast<f32>(::game::em21::EFFECT_SIZE);                                        \
    KIT_CALL_NOADDR(N##1, ::game::game_task::behaviour_call_by_state_phase);                                   \
    if (kit::as_signed(psp_load_u32(::game::em21::actor() + GAME_ACTOR_STEP_TIMER)) %                          \
            static_cast<s32>(::game::em21::SOUND_PERIOD) == 0) {                                               \
      ::kit::reg(R_A0) = ::game::em21::actor();                                                                \
      ::kit::reg(R_A1) = ::game::em21::SOUND;                                                                  \
      ::kit::reg(R_A2) = ::game::em21::SOUND_JOINT;                                                            \
      KIT_CALL_NOADDR(N##2, ::game::em21::em21_play_sound_at_joint);                                           \
    }                                                                                                          \
  } while (0)

// A head's frame of FRAME bytes: ra, s0 and s1 saved, s1 = the actor, s0 = its work block.
#define EM21_SL_HEAD_OPEN(FRAME)                                       \
  KIT_FRAME_OPEN(::game::em21::leap_frame(FRAME));                     \
  ::kit::reg(R_S1) = ::kit::reg(R_A0);                                 \
  ::kit::reg(R_S0) = kit::add(::kit::reg(R_A0), EM21_MONSTER_WORK)

namespace game::em21 {

// 0x09d24e40 em21_action_vertical_leap: action (4, 17): the leap, then the settle at the ground
// height (the end in stance 4) or the landing on the lowest height with (4, 16).
KIT_BODY(em21_action_vertical_leap) {
  KIT_BEGIN(em21_action_vertical_leap);
  EM21_SL_HEAD_OPEN(LEAP_FRAME);
  if (step_of() == 4) {
    if (steps::decision_set(actor())) {
      set_stance(STANCE_LOWEST);
      set_height(lowest());
      MONSTER_CHANGE_ACTION_NOADDR(1, ::game::em21::actor(), 4, 16, 3);
    }
  } else if (step_of() == 3) {
    reg(R_A0) = actor();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(2, em21_flag20_or_other_area_test);
    if (reg(R_V0) == 1) {
      if (height() <= ground()) {
        set_stance(STANCE_4);
        set_height(ground());
        KIT_CALL_NOADDR_WITH(3, em21_end_action_stance4, ::game::em21::actor());
      } else {
        EM21_SL_MOVE(4, game_task::actor_move_and_accelerate);
        if (stance() == STANCE_AIRBORNE && height() <= ground()) set_stance(STANCE_4);
      }
    } else if (height() < lowest()) {
      next_step();
      set_stance(STANCE_LOWEST);
      set_height(lowest());
      MONSTER_CHANGE_ACTION_NOADDR(5, ::game::em21::actor(), 4, 16, 3);
    }
  } else if (step_of() == 2) {
    EM21_SL_MOVE(6, game_task::actor_move_and_accelerate);
    if (height() <= ground()) {
      next_step();
      set_stance(STANCE_4);
      EM21_SL_EFFECT(7);
    }
  } else if (step_of() == 1) {
    EM21_SL_MOVE(8, game_task::actor_move_by_velocity);
    if (height() > ground()) {
      set_stance(STANCE_AIRBORNE);
      next_step();
      EM21_SL_EFFECT(9);
    }
  } else if (step_of() == 0) {
    EM21_SL_TAKEOFF(1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d250b0 em21_action_jump_c: action (4, 18), the head of six steps, their pieces and the
// shared exit.
KIT_ENTRIES(em21_action_jump_c, inner(0x09d250fc), inner(0x09d2515c), inner(0x09d251b4), inner(0x09d2520c),
            inner(0x09d25280), inner(0x09d252cc), inner(0x09d25300));
KIT_BODY(em21_action_jump_c) {
  KIT_BEGIN(em21_action_jump_c);
  EM21_SL_HEAD_OPEN(LEAP_FRAME);
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_byte_975, ::game::em21::actor(), JUMP_C_MARK);
  reg(R_A1) = step_of();
  if (reg(R_A1) < JUMP_STEPS) KIT_JUMP(psp_load_u32(kit::add(EM21_JUMP_C_STEPS, 4 * reg(R_A1))));
  goto exit;

  KIT_LABEL(0x09d250fc);  // em21_jump_c_takeoff: step 0
  EM21_SL_TAKEOFF(21);
  psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);
  goto exit;

  KIT_LABEL(0x09d2515c);  // em21_jump_c_ascend: step 1, up by the velocity until above the ground height
  EM21_SL_MOVE(31, game_task::actor_move_by_velocity);
  if (height() > ground()) {
    set_stance(STANCE_AIRBORNE);
    next_step();
    EM21_SL_EFFECT(32);
  }
  goto exit;

  KIT_LABEL(0x09d251b4);  // em21_jump_c_descend: step 2, with gravity until at or below the ground height
  EM21_SL_MOVE(41, game_task::actor_move_and_accelerate);
  if (height() <= ground()) {
    next_step();
    set_stance(STANCE_4);
    EM21_SL_EFFECT(42);
  }
  goto exit;

  // em21_jump_c_land: step 3, on with gravity until strictly below the ground height; then at the
  // ground height with motion 130.
  KIT_LABEL(0x09d2520c);
  EM21_SL_MOVE(51, game_task::actor_move_and_accelerate);
  if (height() < ground()) {
    next_step();
    set_height(ground());
    steps::clear_open_bit(actor());
    set_stance(STANCE_4);
    KIT_CALL_NOADDR_WITH(52, ::game::game_task::actor_set_motion, ::game::em21::actor(), 130, 0, 0);
  }
  goto exit;

  KIT_LABEL(0x09d25280);  // em21_jump_c_countdown: step 4, the wait, then (2, 21); the behaviour call
  if (steps::count_ran_out(actor())) {
    next_step();
    MONSTER_CHANGE_ACTION_NOADDR(61, ::game::em21::actor(), 2, 21, 4);
  }
  KIT_CALL_NOADDR_WITH(62, ::game::game_task::kind_scaled_behaviour_call, ::game::em21::actor(), ::game::em21::BEHAVIOUR_BYTE);
  goto exit;

  KIT_LABEL(0x09d252cc);  // em21_jump_c_hold: step 5
  if (steps::decision_set(actor())) MONSTER_CHANGE_ACTION_NOADDR(71, ::game::em21::actor(), 2, 21, 4);
  KIT_CALL_NOADDR_WITH(72, ::game::game_task::kind_scaled_behaviour_call, ::game::em21::actor(), ::game::em21::BEHAVIOUR_BYTE);

exit:
  KIT_LABEL(0x09d25300);  // em21_jump_c_exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d254b8 em21_action_jump_d: action (4, 22), the head of six steps, their pieces and the
// shared exit.
KIT_ENTRIES(em21_action_jump_d, inner(0x09d25504), inner(0x09d25570), inner(0x09d255c8), inner(0x09d2560c),
            inner(0x09d25688), inner(0x09d25734), inner(0x09d257b8));
KIT_BODY(em21_action_jump_d) {
  KIT_BEGIN(em21_action_jump_d);
  EM21_SL_HEAD_OPEN(JUMP_D_FRAME);
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_byte_975, ::game::em21::actor(), JUMP_D_MARK);
  reg(R_A1) = step_of();
  if (reg(R_A1) < JUMP_STEPS) KIT_JUMP(psp_load_u32(kit::add(EM21_JUMP_D_STEPS, 4 * reg(R_A1))));
  goto exit;

  KIT_LABEL(0x09d25504);  // em21_jump_d_takeoff: step 0
  EM21_SL_TAKEOFF(21);
  EM21_SL_EFFECT(22);
  goto exit;

  KIT_LABEL(0x09d25570);  // em21_jump_d_ascend: step 1, up by the velocity until above the ground height
  EM21_SL_MOVE(31, game_task::actor_move_by_velocity);
  if (height() > ground()) {
    set_stance(STANCE_AIRBORNE);
    next_step();
    EM21_SL_EFFECT(32);
  }
  goto exit;

  // em21_jump_d_descend: step 2, with gravity until at or below the ground height (no effect).
  KIT_LABEL(0x09d255c8);
  EM21_SL_MOVE(41, game_task::actor_move_and_accelerate);
  if (height() <= ground()) {
    next_step();
    set_stance(STANCE_4);
  }
  goto exit;

  // em21_jump_d_land: step 3, on with gravity until strictly below the ground height, where it
  // stays; motion 130, the gauge mark and the mode 2.
  KIT_LABEL(0x09d2560c);
  EM21_SL_MOVE(51, game_task::actor_move_and_accelerate);
  if (height() < ground()) {
    next_step();
    steps::clear_open_bit(actor());
    set_stance(STANCE_4);
    KIT_CALL_NOADDR_WITH(52, ::game::game_task::actor_set_motion, ::game::em21::actor(), 130, 0, 0);
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, GAUGE_MARK);
    KIT_CALL_NOADDR_WITH(53, ::game::game_task::actor_set_byte_975, ::game::em21::actor(), JUMP_D_MARK);
  }
  goto exit;

  KIT_LABEL(0x09d25688);  // em21_jump_d_countdown: step 4, the wait, then (2, 25); the periodic effect
  KIT_CALL_NOADDR_WITH(61, ::game::game_task::actor_set_byte_975, ::game::em21::actor(), JUMP_D_MARK);
  if (steps::count_ran_out(actor())) {
    next_step();
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 0);
    MONSTER_CHANGE_ACTION_NOADDR(62, ::game::em21::actor(), 2, 25, 4);
  }
  EM21_SL_PERIODIC(63);
  goto exit;

  KIT_LABEL(0x09d25734);  // em21_jump_d_hold: step 5
  if (steps::decision_set(actor())) MONSTER_CHANGE_ACTION_NOADDR(71, ::game::em21::actor(), 2, 25, 4);
  EM21_SL_PERIODIC(72);

exit:
  KIT_LABEL(0x09d257b8);  // em21_jump_d_exit
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em21
