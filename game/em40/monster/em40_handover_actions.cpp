// The em40 hand-over actions of group 4: a motion until it finishes (or a count set before the
// action runs out), then one fixed follow-up action through the actor's virtual action change
// with a mode, repeated from the last step while +1755 is set. Guest code: only with the CPU
// token.
#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"

namespace game::em40 {

using kit::reg;
using forms::step_of;
using forms::set_step;

namespace {

constexpr u32 SPECIAL_MARK = 5;  // +1520 during these actions
constexpr u32 TURN_HOLD = 5;     // +862 of the turning hand-over
constexpr f32 TURN_PER_FRAME = 936.0f;
constexpr u32 LAST_TURN = 8;
constexpr u32 EFFECT_JOINT = 2;

void mark_special(u32 a) { psp_store_u8(a + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_MARK); }
void ground(u32 a) { psp_store_u8(a + GAME_ACTOR_GROUND, 0); }
// The 16-bit count +1914 lowered by one: true when it has run out (0 or less, signed).
bool loop_count_out(u32 a) {
  psp_store_u16(a + GAME_ACTOR_SLOT_SOURCE, kit::sub(psp_load_u16(a + GAME_ACTOR_SLOT_SOURCE), 1) & 0xFFFF);
  return kit::as_signed(kit::sext16(psp_load_u16(a + GAME_ACTOR_SLOT_SOURCE))) <= 0;
}

}  // namespace

// 0x09d24f58 em40_handover_turn_65: a0 the actor. Motion 65 turning the yaw down by 936 x the
// motion speed per call between frames 52 and 122, then (4, 20) in mode 3.
KIT_BODY(em40_handover_turn_65) {
  KIT_BEGIN(em40_handover_turn_65);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, TURN_HOLD);
  if (step_of(reg(R_S0)) == 0) {
    forms::begin_action(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 65, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    EM40_FRAME_REACHED(3, 52.0f);
    if (reg(R_V0) == 1) {
      EM40_FRAME_REACHED(4, 122.0f);
      if (reg(R_V0) == 0) {
        const u32 turn = kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED) * TURN_PER_FRAME) & 0xFFFF;
        psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), turn));
      }
    }
    if (forms::layer_ended(reg(R_S0), 0)) {
      set_step(reg(R_S0), 2);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), LAST_TURN));
      MONSTER_CHANGE_ACTION_NOADDR(5, reg(R_S0), 4, 20, 3);
    }
  } else if (step_of(reg(R_S0)) == 2 && forms::controlled(reg(R_S0))) {
    MONSTER_CHANGE_ACTION_NOADDR(6, reg(R_S0), 4, 20, 3);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// A timed hand-over: the motion SETUP starts, kept while the step timer runs down, then (GROUP, NUMBER) in MODE; every
// call marks +975 and ends with the kind's effect call at joint 2.
#define EM40_TIMED_HANDOVER(F, PRE, SETUP, AT_END, GROUP, NUMBER, MODE)                      \
  KIT_BODY(F) {                                                                              \
    KIT_BEGIN(F);                                                                            \
    KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);                                     \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                     \
    PRE;                                                                                     \
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, reg(R_S0), 4);                    \
    if (step_of(reg(R_S0)) == 0) {                                                           \
      SETUP;                                                                                 \
    } else if (step_of(reg(R_S0)) == 1) {                                                    \
      if (forms::count_down(reg(R_S0))) {                                                    \
        set_step(reg(R_S0), 2);                                                              \
        AT_END;                                                                              \
        MONSTER_CHANGE_ACTION_NOADDR(5, reg(R_S0), GROUP, NUMBER, MODE);                     \
      }                                                                                      \
    } else if (step_of(reg(R_S0)) == 2 && forms::controlled(reg(R_S0))) {                    \
      MONSTER_CHANGE_ACTION_NOADDR(6, reg(R_S0), GROUP, NUMBER, MODE);                       \
    }                                                                                        \
    KIT_CALL_NOADDR_WITH(7, game_task::kind_scaled_behaviour_call, reg(R_S0), EFFECT_JOINT); \
    KIT_FRAME_CLOSE();                                                                       \
    KIT_RETURN();                                                                            \
    KIT_END();                                                                               \
  }

// 0x09d256c8 em40_handover_timed_76: a0 the actor; motion 76 for the step timer, then (0, 34) in
// mode 4.
EM40_TIMED_HANDOVER(em40_handover_timed_76, (void)0,
                    forms::begin_action(reg(R_S0)); KIT_CALL_NOADDR_WITH(
                        2, game_task::actor_begin_action, ::kit::reg(R_S0));
                    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0),
                                         76, 0,
                                         0); psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1),
                    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 0), 0, 34, 4)
// 0x09d25a40 em40_handover_timed_97: a0 the actor; motion 97 for the step timer, then the slot
// triple and (4, 17) in mode 3.
EM40_TIMED_HANDOVER(em40_handover_timed_97, mark_special(reg(R_S0)),
                    set_step(reg(R_S0), 1); ground(reg(R_S0)); KIT_CALL_NOADDR_WITH(
                        2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 97, 0, 0);
                    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
                    KIT_CALL_NOADDR_WITH(3, game_task::actor_begin_action, ::kit::reg(R_S0)),
                    KIT_CALL_NOADDR_WITH(4, game_task::actor_set_slot_triple,
                                         ::kit::reg(R_S0)), 4, 17, 3)

// 0x09d257d0 em40_handover_motion_95: a0 the actor. Motion 95 with +1520 kept at 5 or more, then
// (4, 13) in mode 3.
KIT_BODY(em40_handover_motion_95) {
  KIT_BEGIN(em40_handover_motion_95);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, reg(R_S0), 3);
  if (step_of(reg(R_S0)) == 0) {
    forms::begin_action(reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 95, 0, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
  } else if (step_of(reg(R_S0)) == 1 || step_of(reg(R_S0)) == 2) {
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN) < SPECIAL_MARK) mark_special(reg(R_S0));
    if (step_of(reg(R_S0)) == 1) {
      if (forms::layer_ended(reg(R_S0), 0)) {
        set_step(reg(R_S0), 2);
        MONSTER_CHANGE_ACTION_NOADDR(4, reg(R_S0), 4, 13, 3);
      }
    } else if (forms::controlled(reg(R_S0))) {
      MONSTER_CHANGE_ACTION_NOADDR(5, reg(R_S0), 4, 13, 3);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// A motion-98 hand-over: motion 98 with +1206 kept at 2, then the slot triple and (4, 13) in
// mode 3.
#define EM40_MOTION98_HANDOVER(F)                                                               \
  KIT_BODY(F) {                                                                                 \
    KIT_BEGIN(F);                                                                               \
    KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);                                        \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                        \
    mark_special(reg(R_S0));                                                                    \
    if (step_of(reg(R_S0)) == 0) {                                                              \
      forms::begin_action(reg(R_S0));                                                           \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 98, 0, 0); \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 2);                                      \
    } else if (step_of(reg(R_S0)) == 1) {                                                       \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 2);                                      \
      if (forms::layer_ended(reg(R_S0), 0)) {                                                   \
        set_step(reg(R_S0), 2);                                                                 \
        KIT_CALL_NOADDR_WITH(2, game_task::actor_set_slot_triple, ::kit::reg(R_S0));            \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);                                    \
        MONSTER_CHANGE_ACTION_NOADDR(3, reg(R_S0), 4, 13, 3);                                   \
      }                                                                                         \
    } else if (step_of(reg(R_S0)) == 2 && forms::controlled(reg(R_S0))) {                       \
      MONSTER_CHANGE_ACTION_NOADDR(4, reg(R_S0), 4, 13, 3);                                     \
    }                                                                                           \
    KIT_FRAME_CLOSE();                                                                          \
    KIT_RETURN();                                                                               \
    KIT_END();                                                                                  \
  }

// 0x09d25e10 em40_handover_motion_98: a0 the actor (action (4, 16)).
EM40_MOTION98_HANDOVER(em40_handover_motion_98)
// 0x09d25f08 em40_handover_motion_98_b: a0 the actor (action (4, 17)).
EM40_MOTION98_HANDOVER(em40_handover_motion_98_b)

// A looped hand-over: motion 96 restarted whenever it finishes while the count +1914 runs down,
// then (2, 23) in mode 4. RESTART_AT_END starts motion 96 at the hand-over and makes the repeat
// wait for the motion's end.
#define EM40_LOOPED_HANDOVER(F, RESTART_AT_END)                                           \
  KIT_BODY(F) {                                                                           \
    KIT_BEGIN(F);                                                                         \
    KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);                                  \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                  \
    mark_special(reg(R_S0));                                                              \
    if (step_of(reg(R_S0)) == 0) {                                                        \
      set_step(reg(R_S0), 1);                                                             \
      ground(reg(R_S0));                                                                  \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 96, 0, 0); \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);                                 \
    } else if (step_of(reg(R_S0)) == 1) {                                                 \
      if (forms::layer_ended(reg(R_S0), 0)) {                                             \
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 96, 0, 0); \
      }                                                                                   \
      if (loop_count_out(reg(R_S0))) {                                                    \
        set_step(reg(R_S0), 2);                                                           \
        if (RESTART_AT_END) {                                                             \
          KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 96, 0, 0); \
        }                                                                                 \
        MONSTER_CHANGE_ACTION_NOADDR(4, reg(R_S0), 2, 23, 4);                             \
      }                                                                                   \
    } else if (step_of(reg(R_S0)) == 2 && (!(RESTART_AT_END) || forms::layer_ended(reg(R_S0), 0)) && \
               forms::controlled(reg(R_S0))) {                                            \
      if (RESTART_AT_END) {                                                               \
        KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 96, 0, 0); \
      }                                                                                   \
      MONSTER_CHANGE_ACTION_NOADDR(6, reg(R_S0), 2, 23, 4);                               \
    }                                                                                     \
    KIT_FRAME_CLOSE();                                                                    \
    KIT_RETURN();                                                                         \
    KIT_END();                                                                            \
  }

// 0x09d25900 em40_handover_looped_96: a0 the actor.
EM40_LOOPED_HANDOVER(em40_handover_looped_96, true)
// 0x09d25cd0 em40_handover_looped_96_b: a0 the actor (action (4, 15)).
EM40_LOOPED_HANDOVER(em40_handover_looped_96_b, true)
// 0x09d26318 em40_handover_looped_96_c: a0 the actor (action (4, 21)); no motion at the hand-over
// and a repeat on every call while +1755 is set.
EM40_LOOPED_HANDOVER(em40_handover_looped_96_c, false)

}  // namespace game::em40
