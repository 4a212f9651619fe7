// em21 action handlers that play one motion or a short chain to its end and hand over through
// the stance-0 end (groups 3 and 4), and the staged sequence of four motions in its four variants
// (two of them timed, with a class-0x18 object and the hand-over to (0, 22)). Handler frames as
// in em21_steps.h; the staged sequence keeps its variant in s1 (s1 at +4). Main thread only,
// while em21 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em21.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em21/monster/em21_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em21/globals.h"

namespace game::em21 {
namespace {

using steps::actor;
using steps::motion_ended;
using steps::set_step;
using steps::step_of;

constexpr u32 TURN_LIMIT = 64, TURN_OPTIONS = 1;
constexpr u32 STAGED_STEPS = 6;
constexpr u32 SET_EVEN[4] = {74, 75, 128, 124}, SET_ODD[4] = {69, 70, 129, 71};
constexpr u32 CLASS18_BYTE = 1, CLASS18_CODE = 34;
constexpr f32 CLASS18_F12 = 150.0f, CLASS18_F13 = 3.0f;

inline u32 variant() { return reg(R_S1); }
inline bool timed() { return kit::as_signed(kit::sext16(variant() & 0xFFFF)) >= 2; }
inline u32 staged_motion(u32 k) { return (variant() & 1) != 0 ? SET_ODD[k] : SET_EVEN[k]; }

}  // namespace
}  // namespace game::em21

// A motion to its end, then the stance-0 end; before the motion step 0 calls START with its
// arguments.
#define EM21_ONE_MOTION(F, MOTION, START, ...)                                                                  \
  KIT_BODY(F) {                                                                                                 \
    KIT_BEGIN(F);                                                                                               \
    KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);                                                         \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                            \
    if (step_of(actor()) == 0) {                                                                                \
      set_step(actor(), 1);                                                                                     \
      ::game::em21::steps::clear_open_bit(actor());                                                             \
      KIT_CALL_NOADDR_WITH(1, START, __VA_ARGS__);                                                              \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), MOTION, 0, 0); \
    } else if (step_of(actor()) == 1) {                                                                         \
      if (motion_ended(actor())) {                                                                              \
        set_step(actor(), 2);                                                                                   \
        KIT_CALL_NOADDR_WITH(3, ::game::em21::em21_end_action_stance0, ::game::em21::steps::actor());           \
      }                                                                                                         \
    }                                                                                                           \
    KIT_FRAME_RETURN();                                                                                         \
    KIT_END();                                                                                                  \
  }

namespace game::em21 {

// 0x09d22be0 em21_action_motion136_end0: a group-3 action: motion 136.
EM21_ONE_MOTION(em21_action_motion136_end0, 136, em21_action_setup, steps::actor(), 0, 0)

// 0x09d230a8 em21_action_turn_sequence: a group-3 action: motions 123, 122 (in stance 1, turning
// toward the target) and 124.
KIT_BODY(em21_action_turn_sequence) {
  KIT_BEGIN(em21_action_turn_sequence);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), 0, 0);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 123, 0, 0);
  } else if (step_of(actor()) == 1) {
    if (motion_ended(actor())) {
      set_step(actor(), 2);
      psp_store_u8(actor() + GAME_ACTOR_GROUND, 1);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 122, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    reg(R_A0) = actor();
    reg(R_A1) = TURN_LIMIT;
    reg(R_A2) = TURN_OPTIONS;
    KIT_CALL_NOADDR(4, game_task::actor_approach_step);
    if (motion_ended(actor())) {
      set_step(actor(), 3);
      psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 124, 0, 0);
    }
  } else if (step_of(actor()) == 3) {
    if (motion_ended(actor())) {
      set_step(actor(), 4);
      KIT_CALL_NOADDR_WITH(6, em21_end_action_stance0, ::game::em21::steps::actor());
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d23698 em21_action_motion60_layers: a group-4 action: motion 60 until the watched layer
// (byte +471) ends, motion 1 restarted meanwhile whenever layer 1 or 2 has stopped.
KIT_BODY(em21_action_motion60_layers) {
  KIT_BEGIN(em21_action_motion60_layers);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::game::em21::steps::actor());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 60, 0, 0);
  } else if (step_of(actor()) == 1) {
    if (!steps::layer_running(actor(), psp_load_u8(actor() + GAME_ACTOR_LAYER_NUMBER))) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, em21_end_action_stance0, ::game::em21::steps::actor());
    } else {
      if (!steps::layer_running(actor(), 1)) KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 1, 0, 0);
      if (!steps::layer_running(actor(), 2)) KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 1, 0, 0);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d23780 em21_action_motion66_end0: a group-4 action: motion 66.
EM21_ONE_MOTION(em21_action_motion66_end0, 66, game_task::actor_begin_action, steps::actor())
// 0x09d23810 em21_action_motion63_end0: a group-4 action: motion 63.
EM21_ONE_MOTION(em21_action_motion63_end0, 63, game_task::actor_begin_action, steps::actor())
// 0x09d238a0 em21_action_motion64_end0: a group-4 action: motion 64.
EM21_ONE_MOTION(em21_action_motion64_end0, 64, game_task::actor_begin_action, steps::actor())

// 0x09d23930 em21_action_motion_chain_b: a group-4 action: motions 75, 128 and 124.
KIT_BODY(em21_action_motion_chain_b) {
  KIT_BEGIN(em21_action_motion_chain_b);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), 0, 0);
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, ::game::em21::steps::actor());
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 75, 0, 0);
  } else if (step_of(actor()) == 1) {
    if (motion_ended(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 128, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    if (motion_ended(actor())) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 124, 0, 0);
    }
  } else if (step_of(actor()) == 3) {
    if (motion_ended(actor())) {
      set_step(actor(), 4);
      KIT_CALL_NOADDR_WITH(6, em21_end_action_stance0, ::game::em21::steps::actor());
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d23a48 em21_action_staged_sequence: group-4 actions (4, 23), (4, 5), (4, 26), (4, 25) with
// a1 = the variant 0 to 3: four motions, the timed variants holding the second for the step
// timer. The steps 0x09d23a88 .. 0x09d23cfc through the table, the exit 0x09d23d20/0x09d23d24.
KIT_ENTRIES(em21_action_staged_sequence, inner(0x09d23a88), inner(0x09d23b38), inner(0x09d23b84),
            inner(0x09d23c24), inner(0x09d23c78), inner(0x09d23cfc), inner(0x09d23d20), inner(0x09d23d24));
KIT_BODY(em21_action_staged_sequence) {
  KIT_BEGIN(em21_action_staged_sequence);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_S1_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = step_of(actor());
  if (reg(R_A1) >= STAGED_STEPS) goto exit;
  KIT_JUMP(psp_load_u32(kit::add(EM21_STAGED_SEQUENCE_STEPS, 4 * reg(R_A1))));

  KIT_LABEL(0x09d23a88);  // step 0: the first motion, and the timed variants' class-0x18 object
  set_step(actor(), 1);
  steps::clear_open_bit(actor());
  KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::game::em21::steps::actor());
  KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), staged_motion(0), 0, 0);
  if (timed()) {
    reg(R_A0) = actor();
    reg(R_A1) = CLASS18_BYTE;
    reg(R_A2) = CLASS18_CODE;
    reg(R_A3) = kit::trunc_w(psp_load_float(actor() + GAME_ACTOR_LAYER0_END) / 2.0f +
                             static_cast<f32>(kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER))));
    guest_regs.f[12] = CLASS18_F12;
    guest_regs.f[13] = CLASS18_F13;
    KIT_CALL_NOADDR(3, game_sub::spawn_class18);
  }
  goto exit;

  KIT_LABEL(0x09d23b38);  // step 1: the second motion
  if (motion_ended(actor())) {
    set_step(actor(), 2);
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), staged_motion(1), 0, 0);
    psp_store_u8(actor() + GAME_ACTOR_LAYER_NUMBER, 0);
  }
  goto exit;

  KIT_LABEL(0x09d23b84);  // step 2: the hold (timed) or the second motion's end
  if (timed()) {
    if (steps::count_ran_out(actor())) psp_store_u8(actor() + GAME_ACTOR_LAYER_NUMBER, 1);
  } else if (motion_ended(actor())) {
    psp_store_u8(actor() + GAME_ACTOR_LAYER_NUMBER, 1);
  }
  if (psp_load_u8(actor() + GAME_ACTOR_LAYER_NUMBER) != 0) {
    set_step(actor(), 3);
    KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), staged_motion(2), 0, 0);
  }
  goto exit;

  KIT_LABEL(0x09d23c24);  // step 3: the last motion
  if (motion_ended(actor())) {
    set_step(actor(), 4);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 0);
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), staged_motion(3), 0, 0);
  }
  goto exit;

  KIT_LABEL(0x09d23c78);  // step 4: the end, or the hand-over to (0, 22)
  if (motion_ended(actor())) {
    psp_store_u8(actor() + GAME_ACTOR_LAST_GROUP, psp_load_u8(actor() + GAME_ACTOR_ACTION_SET));
    psp_store_u8(actor() + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER));
    if (timed()) {
      set_step(actor(), 5);
      MONSTER_CHANGE_ACTION_NOADDR(7, ::game::em21::steps::actor(), 0, 22, 4);
    } else {
      KIT_CALL_NOADDR_WITH(8, em21_end_action_stance0, ::game::em21::steps::actor());
    }
  }
  goto exit;

  KIT_LABEL(0x09d23cfc);  // step 5: the hand-over repeated
  if (steps::decision_set(actor())) MONSTER_CHANGE_ACTION_NOADDR(9, ::game::em21::steps::actor(), 0, 22, 4);

exit:
  KIT_LABEL(0x09d23d20);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d23d24);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em21
