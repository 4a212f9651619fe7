// The reaction sub-cases of the em15 per-frame update and the status cases that follow them in
// the overlay: each decides the action the frame's status calls for, enters it through the
// actor's change-action operation and ends at the update's common end with v0 = byte +1410.
// They run inside the update's frame (s2 = the actor, s1 = its own fields, s0 = the status) and
// leave those registers alone. Main thread only, while em15 is switched in.
#include "game/kit/prelude.h"

#include "kit_gen/em15.h"

#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"

namespace game::em15 {
namespace {

u32& reg(int r) { return kit::reg(r); }

constexpr u32 GROUP_REACTION = 4;
constexpr u32 MODE_REACTION = 2;
constexpr u32 SUB_STATE_HELD = 2;
constexpr u32 PREFERRED_REACTION = 3;

// The change-action operation of the actor in s2, for (group 4, index) in mode a3.
u32 change_action_of_actor() {
  return psp_load_u32(psp_load_u32(reg(R_S2)) + GAME_ACTOR_VT_ACTION_CHANGE);
}

void pass_reaction(u32 index, u32 mode) {
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = GROUP_REACTION;
  reg(R_A2) = index;
  reg(R_A3) = mode;
}

bool in_action(u32 group, u32 index) {
  return psp_load_u8(reg(R_S2) + GAME_ACTOR_ACTION_SET) == group &&
         psp_load_u8(reg(R_S2) + GAME_ACTOR_ACTION_NUMBER) == index;
}

void case_result() { reg(R_V0) = psp_load_u8(reg(R_S2) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS); }

}  // namespace

// 0x09d1ab94 em15_reaction_enter_4_0
KIT_BODY(em15_reaction_enter_4_0) {
  KIT_BEGIN(em15_reaction_enter_4_0);
  pass_reaction(0, reg(R_A3));
  KIT_CALL_TO_NOADDR(1, change_action_of_actor());
  case_result();
  KIT_TAIL(psp_func_09D1ADB4);
  KIT_END();
}

// 0x09d1abb4 em15_reaction_enter_4_2
KIT_BODY(em15_reaction_enter_4_2) {
  KIT_BEGIN(em15_reaction_enter_4_2);
  pass_reaction(reg(R_A3), reg(R_A3));  // the index is the mode: (4, 2) in mode 2
  KIT_CALL_TO_NOADDR(1, change_action_of_actor());
  case_result();
  KIT_TAIL(psp_func_09D1ADB4);
  KIT_END();
}

// 0x09d1abd4 em15_reaction_enter_4_3
KIT_BODY(em15_reaction_enter_4_3) {
  KIT_BEGIN(em15_reaction_enter_4_3);
  pass_reaction(3, reg(R_A3));
  KIT_CALL_TO_NOADDR(1, change_action_of_actor());
  case_result();
  KIT_TAIL(psp_func_09D1ADB4);
  KIT_END();
}

// 0x09d1abf4 em15_reaction_prefer_4_4
KIT_ENTRIES(em15_reaction_prefer_4_4, inner(0x09d1abf8), inner(0x09d1ac44), inner(0x09d1ac74),
            inner(0x09d1ad8c));
KIT_BODY(em15_reaction_prefer_4_4) {
  KIT_BEGIN(em15_reaction_prefer_4_4);
  reg(R_V0) = PREFERRED_REACTION;

  // em15_reaction_enter_4_4_or_4_5: (4, 4) exactly when v0 is the reaction index in a0.
  KIT_LABEL(0x09d1abf8);
  pass_reaction(reg(R_V0) == reg(R_A0) ? 4 : 5, MODE_REACTION);
  KIT_CALL_TO_NOADDR(1, change_action_of_actor());
  case_result();
  KIT_TAIL(psp_func_09D1ADB4);

  // em15_case_enter_4_0: nothing while the sub-state holds, else (4, 0) with the step cleared.
  KIT_LABEL(0x09d1ac44);
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_GROUND) != SUB_STATE_HELD) {
    pass_reaction(0, MODE_REACTION);
    KIT_CALL_TO_NOADDR(2, change_action_of_actor());
    psp_store_u8(reg(R_S2) + GAME_ACTOR_ACTION_END_FLAG, 0);
  }
  case_result();
  KIT_TAIL(psp_func_09D1ADB4);

  // em15_case_enter_4_18_or_19: (4, 20) when down; else a turn toward the thrown angle's side.
  KIT_LABEL(0x09d1ac74);
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_SPECIAL_DOWN) != 0) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(3, game_task::actor_reset_step_timer_b);
    pass_reaction(20, MODE_REACTION);
    KIT_CALL_TO_NOADDR(4, change_action_of_actor());
  } else if (!in_action(4, 18) && !in_action(4, 19) && !in_action(4, 8) && !in_action(4, 1)) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(5, game_task::actor_reset_step_timer_b);
    {
      const u32 d = kit::sub(psp_load_u16(reg(R_S2) + GAME_ACTOR_THROW_ANGLE),
                             psp_load_u32(reg(R_S2) + GAME_ACTOR_YAW)) & 0xFFFF;
      pass_reaction(d <= 0x8000 ? 18 : 19, MODE_REACTION);
    }
    KIT_CALL_TO_NOADDR(6, change_action_of_actor());
  }
  case_result();
  KIT_TAIL(psp_func_09D1ADB4);

  // em15_case_enter_4_17: the step timer from the kind record, then (4, 17).
  KIT_LABEL(0x09d1ad8c);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(7, game_task::actor_reset_step_timer_d);
  pass_reaction(17, MODE_REACTION);
  KIT_CALL_TO_NOADDR(8, change_action_of_actor());
  case_result();
  KIT_TAIL(psp_func_09D1ADB4);
  KIT_END();
}

}  // namespace game::em15
