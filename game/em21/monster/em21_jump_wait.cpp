// The em21 jump-and-wait actions (2, 19) and (2, 20): a jump straight up, the fall back to the
// ground height, the landing, then a wait with a ground effect and a sound before the hand-over
// to (2, 24) or (2, 25). Each handler is a head that picks the piece of its step from a step
// table in the overlay's data; the pieces are inner entries of the handler and run in its 32-byte
// frame (the effect position at +0, s1 = the work area at +20, s0 = the actor at +24, ra at +28)
// and leave through the shared exit. Main thread only, while em21 holds the monster slot.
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

using steps::actor;
using steps::set_step;
using steps::step_of;

constexpr u32 HEAD_FRAME = 32, POSITION_SLOT = 0, HEAD_S1_SLOT = 20, HEAD_S0_SLOT = 24, HEAD_RA_SLOT = 28;
constexpr u32 JUMP_A_STEPS = 6, JUMP_B_STEPS = 7;
constexpr u32 MARK = 2;
constexpr u32 STANCE_AIRBORNE = 2;
constexpr f32 TAKEOFF_SPEED = 60.0f, GRAVITY = -2.75f;
constexpr f32 EFFECT_POSITION[3] = {-150.0f, 50.0f, 140.0f};
constexpr u32 EFFECT_BEHAVIOUR = 34;
constexpr u32 EFFECT_SIZE = 0x3FCCCCCD;  // 1.6
constexpr u32 SOUND = 87, SOUND_JOINT = 35, SOUND_PERIOD = 135;
constexpr u32 HANDOVER_GROUP = 2, HANDOVER_MODE = 4;
constexpr f32 AREA_EFFECT_SIZE = 8.0f;

inline u32 move_angles() { return kit::add(reg(R_S1), EM21_WORK_MOVE_ANGLES); }
inline f32 height() { return psp_load_float(actor() + GAME_ACTOR_POSITION_Y); }
inline f32 ground() { return psp_load_float(actor() + GAME_ACTOR_REFERENCE_HEIGHT); }
inline void mark() { psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, MARK); }
inline void next_step() { set_step(actor(), kit::add(step_of(actor()), 1)); }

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

// The take-off: begin the action, motion 126, straight up.
#define EM21_TAKEOFF(N)                                                                                       \
  ::game::em21::takeoff_head();                                                                               \
  KIT_CALL_NOADDR_WITH(N##1, ::game::game_task::actor_begin_action, ::game::em21::steps::actor());            \
  KIT_CALL_NOADDR_WITH(N##2, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 126, 0, 0);   \
  KIT_CALL_NOADDR_WITH(N##3, ::game::eboot::actor_clear_velocity_acceleration, ::game::em21::steps::actor()); \
  ::game::em21::takeoff_tail()

// The move, by the velocity only or with the acceleration (MOVER).
#define EM21_JUMP_MOVE(N, MOVER)                                                              \
  psp_store_u32(::game::em21::move_angles() + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));     \
  ::kit::reg(R_A0) = actor();                                                                 \
  ::kit::reg(R_A1) = ::game::em21::move_angles();                                             \
  KIT_CALL_NOADDR(N, MOVER)

#define EM21_EFFECT_B(N)                                       \
  ::guest_regs.f[12] = ::game::em21::AREA_EFFECT_SIZE;         \
  KIT_CALL_NOADDR_WITH(N, ::game::em21::em21_effect_kind5_with_sound, ::game::em21::steps::actor())

// The ground effect at the fixed position and, on multiples of 135 of the timer, the sound.
#define EM21_SPAWN_AND_SOUND(N)                                                                                \
  for (u32 i = 0; i < 3; ++i) {                                                                                \
    psp_store_float(::kit::reg(R_SP) + ::game::em21::POSITION_SLOT + 4 * i, ::game::em21::EFFECT_POSITION[i]); \
  }                                                                                                            \
  ::kit::reg(R_A0) = actor();                                                                                  \
  ::kit::reg(R_A1) = ::game::em21::EFFECT_BEHAVIOUR;                                                           \
  ::kit::reg(R_A2) = kit::add(::kit::reg(R_SP), ::game::em21::POSITION_SLOT);                                  \
  ::guest_regs.f[12] = std::bit_cast<f32>(::game::em21::EFFECT_SIZE);                                          \
  KIT_CALL_NOADDR(N##1, ::game::game_task::behaviour_call_by_state_phase);                                     \
  if (kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER)) % 135 == 0) {                              \
    ::kit::reg(R_A0) = actor();                                                                                \
    ::kit::reg(R_A1) = ::game::em21::SOUND;                                                                    \
    ::kit::reg(R_A2) = ::game::em21::SOUND_JOINT;                                                              \
    KIT_CALL_NOADDR(N##2, ::game::em21::em21_play_sound_at_joint);                                             \
  }

#define EM21_HANDOVER(N, ACTION) MONSTER_CHANGE_ACTION_NOADDR(N, ::game::em21::steps::actor(), ::game::em21::HANDOVER_GROUP, ACTION, ::game::em21::HANDOVER_MODE)

// The landing: the step on, the open bit cleared, stance 4, motion 130.
#define EM21_LANDING(N)                                                     \
  ::game::em21::next_step();                                                \
  ::game::em21::steps::clear_open_bit(actor());                             \
  psp_store_u8(actor() + GAME_ACTOR_GROUND, ::game::em21::steps::STANCE_4); \
  KIT_CALL_NOADDR_WITH(N, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 130, 0, 0)

// The head's frame: ra, s0 and s1 saved, s0 = the actor, s1 = its work area.

// The shared exit: what the head saved put back, the frame released.
namespace game::em21 {

constexpr kit::frame_layout JUMP_HEAD_FRAME{
    ::game::em21::HEAD_FRAME, {{R_RA, ::game::em21::HEAD_RA_SLOT}, {R_S0, ::game::em21::HEAD_S0_SLOT},
         {R_S1, ::game::em21::HEAD_S1_SLOT}}};

// 0x09d21b48 em21_action_jump_a: action (2, 19), the head of six steps, their pieces and the
// shared exit.
KIT_ENTRIES(em21_action_jump_a, inner(0x09d21b94), inner(0x09d21bf4), inner(0x09d21c5c), inner(0x09d21cc8),
            inner(0x09d21d34), inner(0x09d21de4), inner(0x09d21e68));
KIT_BODY(em21_action_jump_a) {
  KIT_BEGIN(em21_action_jump_a);
  KIT_FRAME_OPEN(JUMP_HEAD_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  ::kit::reg(R_S1) = kit::add(::kit::reg(R_A0), EM21_MONSTER_WORK);
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_byte_975, actor(), ::game::em21::MARK);
  reg(R_A1) = step_of(actor());
  if (reg(R_A1) < JUMP_A_STEPS) KIT_JUMP(psp_load_u32(kit::add(EM21_JUMP_A_STEPS, 4 * reg(R_A1))));
  goto exit;

  KIT_LABEL(0x09d21b94);  // em21_jump_a_takeoff: step 0
  EM21_TAKEOFF(2);
  mark();
  goto exit;

  KIT_LABEL(0x09d21bf4);  // em21_jump_a_ascend: step 1, up by the velocity until above the ground height
  EM21_JUMP_MOVE(3, game_task::actor_move_by_velocity);
  KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_byte_975, actor(), ::game::em21::MARK);
  mark();
  if (height() > ground()) {
    psp_store_u8(actor() + GAME_ACTOR_GROUND, STANCE_AIRBORNE);
    next_step();
    EM21_EFFECT_B(5);
  }
  goto exit;

  KIT_LABEL(0x09d21c5c);  // em21_jump_a_descend: step 2, with gravity until at or below the ground height
  EM21_JUMP_MOVE(6, game_task::actor_move_and_accelerate);
  KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_byte_975, actor(), ::game::em21::MARK);
  mark();
  if (height() <= ground()) {
    next_step();
    psp_store_u8(actor() + GAME_ACTOR_GROUND, steps::STANCE_4);
    EM21_EFFECT_B(8);
  }
  goto exit;

  KIT_LABEL(0x09d21cc8);  // em21_jump_a_land: step 3, the landing motion once at or below the ground height
  KIT_CALL_NOADDR_WITH(9, ::game::game_task::actor_set_byte_975, actor(), ::game::em21::MARK);
  mark();
  if (height() <= ground()) {
    EM21_LANDING(10);
  }
  goto exit;

  KIT_LABEL(0x09d21d34);  // em21_jump_a_countdown: step 4, the wait, then (2, 24)
  KIT_CALL_NOADDR_WITH(11, ::game::game_task::actor_set_byte_975, actor(), ::game::em21::MARK);
  mark();
  if (steps::count_ran_out(actor())) {
    next_step();
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 0);
    EM21_HANDOVER(12, 24);
  }
  EM21_SPAWN_AND_SOUND(13);
  goto exit;

  KIT_LABEL(0x09d21de4);  // em21_jump_a_hold: step 5, the hand-over repeated while the decision byte is set
  if (steps::decision_set(actor())) EM21_HANDOVER(14, 24);
  EM21_SPAWN_AND_SOUND(15);

exit:
  KIT_LABEL(0x09d21e68);  // em21_jump_a_exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21e80 em21_action_jump_b: action (2, 20), the head of seven steps, their pieces and the
// shared exit.
KIT_ENTRIES(em21_action_jump_b, inner(0x09d21ecc), inner(0x09d21f24), inner(0x09d21f3c), inner(0x09d21f94),
            inner(0x09d21fd8), inner(0x09d22048), inner(0x09d220ec), inner(0x09d22170));
KIT_BODY(em21_action_jump_b) {
  KIT_BEGIN(em21_action_jump_b);
  KIT_FRAME_OPEN(JUMP_HEAD_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  ::kit::reg(R_S1) = kit::add(::kit::reg(R_A0), EM21_MONSTER_WORK);
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_byte_975, actor(), ::game::em21::MARK);
  reg(R_A1) = step_of(actor());
  if (reg(R_A1) < JUMP_B_STEPS) KIT_JUMP(psp_load_u32(kit::add(EM21_JUMP_B_STEPS, 4 * reg(R_A1))));
  goto exit;

  KIT_LABEL(0x09d21ecc);  // em21_jump_b_takeoff: step 0
  EM21_TAKEOFF(2);
  goto exit;

  KIT_LABEL(0x09d21f24);  // em21_jump_b_burst: step 1, the area effect, then on into the ascend of step 2
  next_step();
  EM21_EFFECT_B(3);

  KIT_LABEL(0x09d21f3c);  // em21_jump_b_ascend: step 2, up by the velocity until above the ground height
  EM21_JUMP_MOVE(4, game_task::actor_move_by_velocity);
  if (height() > ground()) {
    psp_store_u8(actor() + GAME_ACTOR_GROUND, STANCE_AIRBORNE);
    next_step();
    EM21_EFFECT_B(5);
  }
  goto exit;

  KIT_LABEL(0x09d21f94);  // em21_jump_b_descend: step 3, with gravity until at or below the ground height
  EM21_JUMP_MOVE(6, game_task::actor_move_and_accelerate);
  if (height() <= ground()) {
    next_step();
    psp_store_u8(actor() + GAME_ACTOR_GROUND, steps::STANCE_4);
  }
  goto exit;

  KIT_LABEL(0x09d21fd8);  // em21_jump_b_land: step 4, on with gravity until strictly below the ground height
  EM21_JUMP_MOVE(7, game_task::actor_move_and_accelerate);
  if (height() < ground()) {
    EM21_LANDING(8);
    mark();
  }
  goto exit;

  KIT_LABEL(0x09d22048);  // em21_jump_b_countdown: step 5, the wait, then (2, 25)
  mark();
  if (steps::count_ran_out(actor())) {
    next_step();
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 0);
    EM21_HANDOVER(9, 25);
  }
  EM21_SPAWN_AND_SOUND(10);
  goto exit;

  KIT_LABEL(0x09d220ec);  // em21_jump_b_hold: step 6, the hand-over repeated while the decision byte is set
  if (steps::decision_set(actor())) EM21_HANDOVER(11, 25);
  EM21_SPAWN_AND_SOUND(12);

exit:
  KIT_LABEL(0x09d22170);  // em21_jump_b_exit
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em21
