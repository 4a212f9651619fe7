// The forms of what every monster overlay does through game_task's actor interface: the change of
// action through the actor's class table, the call rows of an action-table dispatcher and the
// deleting destructor. A guest call places a resume label, so a call form is a macro; a motion
// (game_task::actor_set_motion) and a motion-frame sound cue (game_task::actor_motion_frame_sound)
// are plain calls, written as KIT_CALL_WITH / KIT_CALL_NOADDR_WITH at the site. Only with the CPU
// token, as the bodies that use them.
#pragma once

#include "game_records/eboot/game_actor.h"

namespace game::game_task {

// The change of action of `actor`: the word at GAME_ACTOR_VT_ACTION_CHANGE of its class table,
// read before its arguments (a0 the actor, a1 the group, a2 the number, a3 the mode) are set, as
// the guest loads the target from the actor it passes.
inline u32 action_change_call(u32 actor, u32 group, u32 number, u32 mode) {
  const u32 target = psp_load_u32(psp_load_u32(actor + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE);
  kit::arguments(actor, group, number, mode);
  return target;
}

// The frame of the deleting destructor: s0 the object +4, s1 the flags +8, ra +12.
inline constexpr kit::frame_layout DELETING_DESTRUCTOR_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};

}  // namespace game::game_task

// The change of action (WHO, GROUP, NUMBER, MODE) through WHO's class table, the call at site P;
// each value is read once, before any register is set.
#define MONSTER_CHANGE_ACTION(P, WHO, GROUP, NUMBER, MODE) \
  KIT_CALL_TO(P, ::game::game_task::action_change_call((WHO), (GROUP), (NUMBER), (MODE)))
// The same where the tables give the call no site (n numbers it in the body).
#define MONSTER_CHANGE_ACTION_NOADDR(n, WHO, GROUP, NUMBER, MODE) \
  KIT_CALL_TO_NOADDR(n, ::game::game_task::action_change_call((WHO), (GROUP), (NUMBER), (MODE)))

// An action-table dispatch: a1 = TABLE, then on to the case entry the table's word INDEX names
// (the rows below read a1 as the table when they give their handler no value of their own).
#define MONSTER_TABLE_JUMP(TABLE, INDEX)                                                   \
  do {                                                                                     \
    ::kit::reg(R_A1) = (TABLE);                                                            \
    KIT_JUMP(psp_load_u32(::kit::add(::kit::reg(R_A1), ::kit::mul(4u, (INDEX)))));        \
  } while (0)
// A call row at case entry LABEL: HANDLER with the registers as the dispatch left them (a1 = the
// optional value when one is given), then on to EXIT; n numbers the call, which has no site.
#define MONSTER_TABLE_ROW(LABEL, n, HANDLER, EXIT, ...) \
  KIT_LABEL(LABEL);                                     \
  __VA_OPT__(::kit::reg(R_A1) = (__VA_ARGS__);)         \
  KIT_CALL_NOADDR(n, HANDLER);                          \
  goto EXIT
// The last row, whose call returns straight into the exit at LABEL + 8 (its resume entry).
#define MONSTER_TABLE_LAST_ROW(LABEL, HANDLER, ...) \
  KIT_LABEL(LABEL);                                 \
  __VA_OPT__(::kit::reg(R_A1) = (__VA_ARGS__);)     \
  KIT_CALL(LABEL, HANDLER)

// The body of a deleting destructor F: a0 the object or 0, a1 the flags; v0 = a0. For an object
// it puts the class's table CLASS_TABLE back in the field VTABLE_FIELD (GAME_ACTOR_VTABLE,
// TASK_OBJECT_VTABLE), runs the base destructor BASE with (object, 0) and, when the flags' low
// halfword read signed is above 0, DELETE with the object. Both calls have no site.
#define MONSTER_DELETING_DESTRUCTOR(F, VTABLE_FIELD, CLASS_TABLE, BASE, DELETE)               \
  KIT_BODY(F) {                                                                               \
    KIT_BEGIN(F);                                                                             \
    KIT_FRAME_OPEN(::game::game_task::DELETING_DESTRUCTOR_FRAME);                             \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                      \
    ::kit::reg(R_S1) = ::kit::reg(R_A1);                                                      \
    if (::kit::reg(R_S0) != 0) {                                                              \
      psp_store_u32(::kit::reg(R_S0) + (VTABLE_FIELD), (CLASS_TABLE));                        \
      KIT_CALL_NOADDR_WITH(1, BASE, ::kit::reg(R_S0), 0u);                                    \
      if (::kit::as_signed(::kit::sext16(::kit::reg(R_S1) & 0xFFFF)) > 0) {                   \
        KIT_CALL_NOADDR_WITH(2, DELETE, ::kit::reg(R_S0));                                    \
      }                                                                                       \
    }                                                                                         \
    ::kit::reg(R_V0) = ::kit::reg(R_S0);                                                      \
    KIT_FRAME_RETURN();                                                                       \
    KIT_END();                                                                                \
  }

// The same destructor where the guest tests for no object before it opens the frame: v0 = 0 and
// back at once for a0 = 0, else the frame, the class table, BASE with (object, 0) and, for flags
// whose low halfword read signed is above 0, DELETE with the object.
#define MONSTER_CHECKED_DELETING_DESTRUCTOR(F, VTABLE_FIELD, CLASS_TABLE, BASE, DELETE)       \
  KIT_BODY(F) {                                                                               \
    KIT_BEGIN(F);                                                                             \
    if (::kit::reg(R_A0) == 0) {                                                              \
      ::kit::reg(R_V0) = 0;                                                                   \
      KIT_RETURN();                                                                           \
    }                                                                                         \
    KIT_FRAME_OPEN(::game::game_task::DELETING_DESTRUCTOR_FRAME);                             \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                      \
    ::kit::reg(R_S1) = ::kit::reg(R_A1);                                                      \
    psp_store_u32(::kit::reg(R_S0) + (VTABLE_FIELD), (CLASS_TABLE));                          \
    KIT_CALL_NOADDR_WITH(1, BASE, ::kit::reg(R_S0), 0u);                                      \
    if (::kit::as_signed(::kit::sext16(::kit::reg(R_S1) & 0xFFFF)) > 0) {                     \
      KIT_CALL_NOADDR_WITH(2, DELETE, ::kit::reg(R_S0));                                      \
    }                                                                                         \
    ::kit::reg(R_V0) = ::kit::reg(R_S0);                                                      \
    KIT_FRAME_RETURN();                                                                       \
    KIT_END();                                                                                \
  }
