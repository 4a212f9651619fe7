// The em20 group-4 actions that hold the monster in one state: a motion with state bytes kept on
// every frame, a wait for the motion's end or a count-down, then their own successor requested
// with mode 3 or 4, and requested again on every later call while the actor-core switch is set.
// Each runs in the handler frame (16 bytes, s0 the actor). Main thread only, while em20 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em20.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em20/monster/em20_forms.h"
#include "game_records/eboot/game_actor.h"

namespace game::em20 {

using kit::reg;
using forms::set_step;
using forms::step_of;

namespace {

constexpr u32 HELD = 5;  // in GAME_ACTOR_SPECIAL_DOWN while a state holds
constexpr u32 EFFECT_JOINT = 34;

inline u32 actor() { return kit::reg(R_S0); }
void hold_special() { psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, HELD); }
void mark_frame() { psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1); }
// The count-down of the slot source halfword: true once it has run out (0 or less as s16).
bool slot_count_down() {
  psp_store_u16(actor() + GAME_ACTOR_SLOT_SOURCE, kit::sub(psp_load_u16(actor() + GAME_ACTOR_SLOT_SOURCE), 1) & 0xFFFF);
  return kit::as_signed(kit::sext16(psp_load_u16(actor() + GAME_ACTOR_SLOT_SOURCE))) <= 0;
}
void begin_plain() {  // step 1 and movement mode 0, the flag word left alone
  set_step(actor(), 1);
  psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
}

}  // namespace

// The repeat of the request (GROUP, SUB, MODE) while the actor-core switch is set; numbered N.
#define EM20_REPEAT(N, GROUP, SUB, MODE)                                 \
  if (forms::controlled(actor())) {                                      \
    MONSTER_CHANGE_ACTION_NOADDR(N, ::kit::reg(R_S0), GROUP, SUB, MODE); \
  }

// 0x09d26230 em20_state_timed_76: a0 the actor. Motion 76 for the timer, then (0, 34) in mode 4;
// the reaction class 4 and the kind-scaled behaviour on every call.
KIT_BODY(em20_state_timed_76) {
  KIT_BEGIN(em20_state_timed_76);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), 4);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 76, 0, 0);
    mark_frame();
  } else if (step_of(actor()) == 1) {
    if (forms::count_down(actor())) {
      set_step(actor(), 2);
      psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 0);
      MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 0, 34, 4);
    }
  } else if (step_of(actor()) == 2) {
    EM20_REPEAT(5, 0, 34, 4);
  }
  KIT_CALL_NOADDR_WITH(6, game_task::kind_scaled_behaviour_call, ::kit::reg(R_S0), 2);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d26338 em20_state_enter_95: a0 the actor. Motion 95 to its end, then (4, 13) in mode 3; the
// reaction class 3 on every call and the special-down byte raised to at least 5.
KIT_BODY(em20_state_enter_95) {
  KIT_BEGIN(em20_state_enter_95);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), 3);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 95, 0, 0);
    mark_frame();
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 0);
  } else if (step_of(actor()) == 1 || step_of(actor()) == 2) {
    if (psp_load_u8(actor() + GAME_ACTOR_SPECIAL_DOWN) < HELD) hold_special();
    if (step_of(actor()) == 1) {
      if (forms::layer_ended(actor(), 0)) {
        set_step(actor(), 2);
        MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 4, 13, 3);
      }
    } else {
      EM20_REPEAT(5, 4, 13, 3);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// A loop on motion 96 (restarted at its end) for the slot-source count-down, then (2, 23) in
// mode 4. RESTART: motion 96 started again with the request and in the repeat, which waits for
// the motion's end.
#define EM20_STATE_LOOP_96(F, RESTART)                                                              \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);                                            \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                            \
    hold_special();                                                                                 \
    if (step_of(actor()) == 0) {                                                                    \
      begin_plain();                                                                                \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 96, 0, 0);     \
      mark_frame();                                                                                 \
    } else if (step_of(actor()) == 1) {                                                             \
      if (forms::layer_ended(actor(), 0)) {                                                         \
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 96, 0, 0);   \
      }                                                                                             \
      if (slot_count_down()) {                                                                      \
        set_step(actor(), 2);                                                                       \
        if (RESTART) {                                                                              \
          KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 96, 0, 0); \
        }                                                                                           \
        MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 2, 23, 4);                                \
      }                                                                                             \
    } else if (step_of(actor()) == 2) {                                                             \
      if (!RESTART) {                                                                               \
        EM20_REPEAT(5, 2, 23, 4);                                                                   \
      } else if (forms::layer_ended(actor(), 0) && forms::controlled(actor())) {                    \
        KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 96, 0, 0);   \
        MONSTER_CHANGE_ACTION_NOADDR(7, ::kit::reg(R_S0), 2, 23, 4);                                \
      }                                                                                             \
    }                                                                                               \
    KIT_FRAME_CLOSE();                                                                              \
    KIT_RETURN();                                                                                   \
    KIT_END();                                                                                      \
  }

// 0x09d26468 em20_state_loop_96_a: a0 the actor.
EM20_STATE_LOOP_96(em20_state_loop_96_a, true)
// 0x09d26878 em20_state_loop_96_b: a0 the actor; the routine of em20_state_loop_96_a again.
EM20_STATE_LOOP_96(em20_state_loop_96_b, true)
// 0x09d26fa8 em20_state_loop_96_c: a0 the actor; the request and its repeat without a restart.
EM20_STATE_LOOP_96(em20_state_loop_96_c, false)

// 0x09d265a8 em20_state_timed_97: a0 the actor. Motion 97 for the timer, then the slot triple
// and (4, 17) in mode 3; the reaction class 4 and the kind-scaled behaviour on every call.
KIT_BODY(em20_state_timed_97) {
  KIT_BEGIN(em20_state_timed_97);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  hold_special();
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), 4);
  if (step_of(actor()) == 0) {
    begin_plain();
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 97, 0, 0);
    mark_frame();
    KIT_CALL_NOADDR_WITH(3, game_task::actor_begin_action, ::kit::reg(R_S0));
  } else if (step_of(actor()) == 1) {
    if (forms::count_down(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_slot_triple, ::kit::reg(R_S0));
      MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 4, 17, 3);
    }
  } else if (step_of(actor()) == 2) {
    EM20_REPEAT(6, 4, 17, 3);
  }
  KIT_CALL_NOADDR_WITH(7, game_task::kind_scaled_behaviour_call, ::kit::reg(R_S0), 2);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d26e80 em20_state_timed_97_effect: a0 the actor. Motion 97 with a class-0x18 object for
// half the motion plus the timer, then the slot triple and (4, 23) in mode 3.
KIT_BODY(em20_state_timed_97_effect) {
  KIT_BEGIN(em20_state_timed_97_effect);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  hold_special();
  if (step_of(actor()) == 0) {
    begin_plain();
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 97, 0, 0);
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, ::kit::reg(R_S0));
    mark_frame();
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    reg(R_A2) = EFFECT_JOINT;
    reg(R_A3) = kit::trunc_w(psp_load_float(actor() + GAME_ACTOR_LAYER0_END) / 2.0f +
                             static_cast<f32>(kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER))));
    guest_regs.f[12] = 150.0f;
    guest_regs.f[13] = 3.0f;
    KIT_CALL_NOADDR(3, game_sub::spawn_class18);
  } else if (step_of(actor()) == 1) {
    if (forms::count_down(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_slot_triple, ::kit::reg(R_S0));
      MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 4, 23, 3);
    }
  } else if (step_of(actor()) == 2) {
    EM20_REPEAT(6, 4, 23, 3);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// Motion 98 to its end with the gauge-event byte at 2 meanwhile, then the slot triple and (4, 13)
// in mode 3.
#define EM20_STATE_ENTER_98(F)                                                                  \
  KIT_BODY(F) {                                                                                 \
    KIT_BEGIN(F);                                                                               \
    KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);                                        \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                        \
    hold_special();                                                                             \
    if (step_of(actor()) == 0) {                                                                \
      forms::begin_action(actor());                                                             \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 98, 0, 0); \
      psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 2);                                        \
    } else if (step_of(actor()) == 1) {                                                         \
      psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 2);                                        \
      if (forms::layer_ended(actor(), 0)) {                                                     \
        set_step(actor(), 2);                                                                   \
        KIT_CALL_NOADDR_WITH(2, game_task::actor_set_slot_triple, ::kit::reg(R_S0));            \
        psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 0);                                      \
        MONSTER_CHANGE_ACTION_NOADDR(3, ::kit::reg(R_S0), 4, 13, 3);                            \
      }                                                                                         \
    } else if (step_of(actor()) == 2) {                                                         \
      EM20_REPEAT(4, 4, 13, 3);                                                                 \
    }                                                                                           \
    KIT_FRAME_CLOSE();                                                                          \
    KIT_RETURN();                                                                               \
    KIT_END();                                                                                  \
  }

// 0x09d269b8 em20_state_enter_98_a: a0 the actor.
EM20_STATE_ENTER_98(em20_state_enter_98_a)
// 0x09d26ab0 em20_state_enter_98_b: a0 the actor; the routine of em20_state_enter_98_a again.
EM20_STATE_ENTER_98(em20_state_enter_98_b)

}  // namespace game::em20
