// The em14 group-4 handlers that keep the monster in s1 and a second value in s0: the timed
// sequence by its variant, the two drops to the floor (s0 the em14 block) and motion 105 or 97
// with its countdown by its mode; the first and the last attach a class-0x18 object. 16-byte
// frames: s1 +8, s0 +4, ra +12. Main thread only, while em14 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#define EM14_M ::kit::reg(R_S1)
#define EM14_M_REG R_S1
#include "game/game_task/actor_core/monster_forms.h"
#include "game/em14/monster/em14_handler_steps.h"
#include "game/em14/monster/em14_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em14/em14_monster.h"

namespace game::em14 {
namespace {

using namespace steps;
using handler::floor_height;
using handler::height;
using handler::monster;
using handler::set_state;
using handler::start;

inline u32 step() { return step_of(monster()); }
inline bool motion_ended() { return !layer_running(monster(), 0); }
inline u32 second() { return reg(R_S0); }  // the variant or mode, or the em14 block
inline bool odd_variant() { return (second() & 1) != 0; }
inline bool attaching_variant() { return second() == 2 || second() == 3; }

// The handlers' frame: the monster in s1 and in s0 the value the handler keeps beside it.
constexpr kit::frame_layout VARIANT_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};

}  // namespace
}  // namespace game::em14

// spawn_class18(monster, 1, 34, the count, 150.0, 3.0): the count is the layer-0 end frame / 2
// plus the timer, truncated.
#define EM14_ATTACH_CLASS18(N)                                                                \
  do {                                                                                        \
    ::kit::reg(R_A0) = EM14_M;                                                                \
    ::kit::reg(R_A1) = 1;                                                                     \
    ::kit::reg(R_A2) = 34;                                                                    \
    ::kit::reg(R_A3) = ::kit::trunc_w(                                                        \
        psp_load_float(EM14_M + GAME_ACTOR_LAYER0_END) / 2.0f +                               \
        static_cast<f32>(::kit::as_signed(psp_load_u32(EM14_M + GAME_ACTOR_STEP_TIMER))));    \
    guest_regs.f[12] = 150.0f;                                                                \
    guest_regs.f[13] = 3.0f;                                                                  \
    KIT_CALL_NOADDR(N, ::game::game_sub::spawn_class18);                                      \
  } while (0)

// The drop to the floor: motion 77 falling (at least 50 down, 10 more each call) until on the
// floor, then motions 78 and 71 and action 0/1. MARK_1206 marks +1206 on every call.
#define EM14_DROP_TO_FLOOR(F, MARK_1206)                                                                                                                                    \
  KIT_BODY(F) {                                                                                                                                                             \
    KIT_BEGIN(F);                                                                                                                                                           \
    KIT_FRAME_OPEN(::game::em14::VARIANT_FRAME);                                                                                                                            \
    ::kit::reg(R_S1) = ::kit::reg(R_A0);                                                                                                                                    \
    ::kit::reg(R_S0) = ::kit::add(::kit::reg(R_A0), EM14_MONSTER_OWN_BLOCK);                                                                                                \
    if (MARK_1206) psp_store_u8(EM14_M + GAME_ACTOR_GAUGE_EVENT, 2);                                                                                                        \
    if (::game::em14::step() == 0) {                                                                                                                                        \
      ::game::em14::handler::start(2);                                                                                                                                      \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_begin_action, EM14_M);                                                                                               \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM14_M, 77, 0, 0);                                                                                       \
      if (psp_load_float(EM14_M + GAME_ACTOR_LIFT_A) > -50.0f) {                                                                                                            \
        psp_store_float(EM14_M + GAME_ACTOR_LIFT_A, -50.0f);                                                                                                                \
      }                                                                                                                                                                     \
      psp_store_float(EM14_M + GAME_ACTOR_ACCELERATION + 4, -10.0f);                                                                                                        \
      psp_store_u32(::game::em14::second() + (EM14_MONSTER_MOVE_ANGLES - EM14_MONSTER_OWN_BLOCK), 0);                                                                       \
      psp_store_u32(::game::em14::second() + (EM14_MONSTER_MOVE_ANGLES + 8 - EM14_MONSTER_OWN_BLOCK), 0);                                                                   \
    } else if (::game::em14::step() == 1) {                                                                                                                                 \
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_move_and_accelerate, EM14_M, ::kit::add(::game::em14::second(), EM14_MONSTER_MOVE_ANGLES - EM14_MONSTER_OWN_BLOCK)); \
      if (::game::em14::handler::height() <= ::game::em14::handler::floor_height()) {                                                                                       \
        ::game::em14::steps::set_step(EM14_M, 2);                                                                                                                           \
        psp_store_float(EM14_M + GAME_ACTOR_POSITION_Y, ::game::em14::handler::floor_height());                                                                             \
        ::game::em14::handler::set_state(0);                                                                                                                                \
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, EM14_M, 78, 0, 0);                                                                                     \
        KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_clear_velocity_acceleration, EM14_M);                                                                                  \
      }                                                                                                                                                                     \
    } else if (::game::em14::step() == 2 && ::game::em14::motion_ended()) {                                                                                                 \
      ::game::em14::steps::set_step(EM14_M, 3);                                                                                                                             \
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, EM14_M, 71, 0, 0);                                                                                       \
    } else if (::game::em14::step() == 3 && ::game::em14::motion_ended()) {                                                                                                 \
      ::game::em14::steps::set_step(EM14_M, 4);                                                                                                                             \
      KIT_CALL_NOADDR_WITH(7, ::game::em14::em14_enter_action_0_1, EM14_M);                                                                                                 \
      KIT_CALL_NOADDR_WITH(8, ::game::eboot::actor_clear_velocity_acceleration, EM14_M);                                                                                    \
    }                                                                                                                                                                       \
    KIT_FRAME_RETURN();                                                                                                                                                     \
    KIT_END();                                                                                                                                                              \
  }

namespace game::em14 {

// 0x09d23ce8 psp_func_09D23CE8: a1's low byte the variant v: motions 69, 70, 71 (74, 75, 72 for
// an odd v) with the timer between; v 2 and 3 attach the class-0x18 object and end by 0/35
// (mode 4), repeated, the others by action 0/1.
KIT_BODY(psp_func_09D23CE8) {
  KIT_BEGIN(psp_func_09D23CE8);
  KIT_FRAME_OPEN(VARIANT_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1) & 0xFF;
  if (step() == 0) {
    start(0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, monster());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM14_M, odd_variant() ? 74 : 69, 0, 0);
    if (attaching_variant()) EM14_ATTACH_CLASS18(3);
  } else if (step() == 1) {
    if (motion_ended()) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, EM14_M, odd_variant() ? 75 : 70, 0, 0);
      if (!attaching_variant()) handler::set_countdown(120);
    }
  } else if (step() == 2) {
    if (count_ran_out(monster())) {
      set_step(monster(), 3);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, EM14_M, odd_variant() ? 72 : 71, 0, 0);
    }
  } else if (step() == 3) {
    if (motion_ended()) {
      psp_store_u8(monster() + GAME_ACTOR_LAST_GROUP, psp_load_u8(monster() + GAME_ACTOR_ACTION_SET));
      psp_store_u8(monster() + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(monster() + GAME_ACTOR_ACTION_NUMBER));
      if (attaching_variant()) {
        set_step(monster(), 4);
        MONSTER_CHANGE_ACTION_NOADDR(6, EM14_M, 0, 35, 4);
      } else {
        KIT_CALL_NOADDR_WITH(7, em14_enter_action_0_1, monster());
      }
    }
  } else if (step() == 4) {
    EM14_REPEAT(8, 0, 35, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d241c0 em14_drop_to_floor: the drop to the floor.
EM14_DROP_TO_FLOOR(em14_drop_to_floor, false)

// 0x09d24338 em14_drop_to_floor_b: the drop to the floor with +1206 marked on every call.
EM14_DROP_TO_FLOOR(em14_drop_to_floor_b, true)

// 0x09d24770 psp_func_09D24770: a1's low byte the mode m: motion 105 (kept when it plays, or
// skipped for a 1096-1098 motion) then motion 97 for the timer; then the slot triple and 4/23
// (m 1) or 4/17 (mode 3), repeated. m 0 marks +975 and runs the kind's periodic spawn, m 1
// attaches the class-0x18 object with motion 97.
KIT_BODY(psp_func_09D24770) {
  KIT_BEGIN(psp_func_09D24770);
  KIT_FRAME_OPEN(VARIANT_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1) & 0xFF;
  if (second() == 0) KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, EM14_M, 4);
  if (step() == 0) {
    set_step(monster(), 1);
    KIT_CALL_NOADDR_WITH(2, em14_motion_1096_1098_test, monster());
    if (reg(R_V0) == 1) {
      set_state(0);
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, EM14_M, 97, 0, 0);
      if (second() == 1) EM14_ATTACH_CLASS18(4);
    } else {
      set_state(4);
      if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID) != 1105) KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, EM14_M, 105, 0, 0);
    }
    handler::clear_flag_bit_1();
    KIT_CALL_NOADDR_WITH(6, game_task::actor_begin_action, monster());
    psp_store_u8(monster() + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step() == 1) {
    set_state(gate_open(monster()) ? 0 : 4);
    if (motion_ended()) {
      set_state(0);
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, EM14_M, 97, 0, 0);
      if (second() == 1) EM14_ATTACH_CLASS18(8);
    }
  } else if (step() == 2) {
    if (count_ran_out(monster())) {
      set_step(monster(), 3);
      KIT_CALL_NOADDR_WITH(9, game_task::actor_set_slot_triple, monster());
      MONSTER_CHANGE_ACTION_NOADDR(10, EM14_M, 4, second() == 1 ? 23 : 17, 3);
    }
  } else if (step() == 3) {
    EM14_REPEAT(11, 4, second() == 1 ? 23 : 17, 3);
  }
  if (second() != 1) KIT_CALL_NOADDR_WITH(12, game_task::kind_scaled_behaviour_call, EM14_M, 2);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em14
