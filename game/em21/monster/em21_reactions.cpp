// The em21 monster's reaction cases: the per-frame update jumps to one of them by the reaction
// code its vitals returned (one dispatches further by the body part that was hit). Each picks the
// new action from the reaction, the stance, the part and the running action, requests it in mode
// 2 and ends in the update's tail. They have no frame of their own: they run in the update's,
// with s0 = the monster and the vitals' status byte at sp+28. Main thread only, while the em21
// overlay is loaded.
#include "game/kit/prelude.h"

#include <initializer_list>

#include "kit_gen/em21.h"

#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em21/globals.h"

namespace game::em21 {
namespace {

u32& reg(int r) { return kit::reg(r); }

constexpr u32 REACTION_MODE = 2;
constexpr u32 REACTION_GROUP = 4;  // the group of most reactions, a1 of the stance branches
constexpr u32 PARTS = 8;
constexpr u32 PART_WITH_OWN_REACTION = 3;
constexpr u32 STATUS_SLOT = 28;  // the vitals' status byte in the update's frame
// The part case per body part 0 to 7, in the overlay's data.

struct Pair {
  u32 group, sub;
};

u32 monster() { return reg(R_S0); }
u32 stance() { return psp_load_u8(monster() + GAME_ACTOR_GROUND); }
bool special() { return psp_load_u8(monster() + GAME_ACTOR_SPECIAL_DOWN) != 0; }

bool running(std::initializer_list<Pair> set) {
  const u32 g = psp_load_u8(monster() + GAME_ACTOR_ACTION_SET);
  const u32 s = psp_load_u8(monster() + GAME_ACTOR_ACTION_NUMBER);
  for (const Pair& p : set) {
    if (p.group == g && p.sub == s) return true;
  }
  return false;
}

void set_request(u32 g, u32 s) {
  reg(R_A0) = monster();
  reg(R_A1) = g;
  reg(R_A2) = s;
  reg(R_A3) = REACTION_MODE;
}

u32 action_change() { return psp_load_u32(psp_load_u32(monster() + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE); }

void clear_action_choice() { psp_store_u8(monster() + GAME_ACTOR_ACTION_END_FLAG, 0); }

}  // namespace

// The monster's change-action virtual operation with (G, S) in mode 2; N numbers the call.
#define EM21_REQUEST(N, G, S) \
  set_request(G, S);          \
  KIT_CALL_TO_NOADDR(N, action_change())

// The step-timer reset TIMER of the actor core for the monster; N numbers the call.
#define EM21_TIMER(N, TIMER) \
  reg(R_A0) = monster();     \
  KIT_CALL_NOADDR(N, TIMER)

// 0x09d1a528 em21_reaction_group5
KIT_BODY(em21_reaction_group5) {
  KIT_BEGIN(em21_reaction_group5);
  if (stance() == 4) {
    EM21_REQUEST(1, 5, 2);
  } else if (stance() != 2) {
    if (special()) {
      EM21_REQUEST(2, 5, 1);
    } else {
      EM21_REQUEST(3, 5, 0);
    }
  }
  KIT_TAIL(em21_update_tail);
  KIT_END();
}

// 0x09d1a5a8 em21_reaction_4_12
KIT_BODY(em21_reaction_4_12) {
  KIT_BEGIN(em21_reaction_4_12);
  if (!special()) {
    reg(R_A0) = monster();
    reg(R_A1) = kit::add(reg(R_SP), STATUS_SLOT);
    KIT_CALL_NOADDR(1, game_task::actor_gauge_1914_set);
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(2, game_task::actor_set_slot_triple);
    EM21_REQUEST(3, 4, 12);
  }
  KIT_TAIL(em21_update_tail);
  KIT_END();
}

// 0x09d1a5ec em21_reaction_gauge3
KIT_BODY(em21_reaction_gauge3) {
  KIT_BEGIN(em21_reaction_gauge3);
  if (stance() == 4) {
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(1, game_task::actor_gauge3_end);
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(2, game_task::actor_gauge3_raise_threshold);
  } else if (special()) {
    EM21_TIMER(3, game_task::actor_reset_step_timer_b);
    EM21_REQUEST(4, 4, 28);
  } else if (!running({{4, 25}, {4, 26}, {4, 6}})) {
    EM21_TIMER(5, game_task::actor_reset_step_timer_b);
    if ((kit::sub(psp_load_u16(monster() + GAME_ACTOR_THROW_ANGLE), psp_load_u32(monster() + GAME_ACTOR_YAW)) &
         0xFFFF) <= 0x8000) {
      EM21_REQUEST(6, 4, 26);
    } else {
      EM21_REQUEST(7, 4, 25);
    }
  }
  KIT_TAIL(em21_update_tail);
  KIT_END();
}

// 0x09d1a708 em21_reaction_4_24
KIT_BODY(em21_reaction_4_24) {
  KIT_BEGIN(em21_reaction_4_24);
  EM21_TIMER(1, game_task::actor_reset_step_timer_d);
  EM21_REQUEST(2, 4, 24);
  KIT_TAIL(em21_update_tail);
  KIT_END();
}

// 0x09d1a734 em21_reaction_4_17
KIT_BODY(em21_reaction_4_17) {
  KIT_BEGIN(em21_reaction_4_17);
  if (stance() == 4 && !running({{4, 18}})) {
    EM21_REQUEST(1, 4, 17);
    reg(R_A0) = monster();
    reg(R_A1) = kit::sext16(psp_load_u16(monster() + GAME_ACTOR_HP_BRACKET));
    KIT_CALL_NOADDR(2, game_task::actor_hp_percent_bracket);
  }
  KIT_TAIL(em21_update_tail);
  KIT_END();
}

// 0x09d1a790 em21_reaction_4_6
KIT_BODY(em21_reaction_4_6) {
  KIT_BEGIN(em21_reaction_4_6);
  if (!running({{4, 6}})) {
    EM21_REQUEST(1, 4, 6);
  }
  KIT_TAIL(em21_update_tail);
  KIT_END();
}

// 0x09d1a7d4 em21_reaction_by_stance_a: stance rows in the order 1, 0, 4.
KIT_BODY(em21_reaction_by_stance_a) {
  KIT_BEGIN(em21_reaction_by_stance_a);
  if (special()) {
    EM21_TIMER(1, game_task::actor_reset_step_timer_a);
    EM21_REQUEST(2, 4, 14);
  } else if (stance() == 1) {
    if (!running({{4, 11}, {4, 6}, {4, 7}})) {
      EM21_TIMER(3, game_task::actor_reset_step_timer_a);
      EM21_REQUEST(4, 4, 7);
    }
  } else if (stance() == 0) {
    if (!running({{4, 11}, {4, 6}, {4, 7}})) {
      EM21_TIMER(5, game_task::actor_reset_step_timer_a);
      EM21_REQUEST(6, 4, 11);
    }
  } else if (stance() == 4) {
    if (!running({{4, 15}, {4, 6}, {4, 18}, {4, 7}})) {
      EM21_TIMER(7, game_task::actor_reset_step_timer_a);
      EM21_REQUEST(8, 4, 18);
    }
  }
  KIT_TAIL(em21_update_tail);
  KIT_END();
}

// 0x09d1a9d4 em21_reaction_by_stance_b: stance rows in the order 4, 1, 0.
KIT_BODY(em21_reaction_by_stance_b) {
  KIT_BEGIN(em21_reaction_by_stance_b);
  if (special()) {
    EM21_TIMER(1, game_task::actor_reset_step_timer_e);
    EM21_REQUEST(2, 6, 0);
  } else if (psp_load_u8(monster() + GAME_ACTOR_COUNTER_1522) != 0) {
    EM21_TIMER(3, game_task::actor_reset_step_timer_e);
    EM21_REQUEST(4, 6, 2);
  } else if (stance() == 4) {
    if (!running({{4, 22}, {4, 6}})) {
      EM21_TIMER(5, game_task::actor_reset_step_timer_e);
      EM21_REQUEST(6, 4, 22);
    }
  } else if (stance() == 1) {
    if (!running({{0, 16}, {4, 6}})) {
      EM21_TIMER(7, game_task::actor_reset_step_timer_e);
      EM21_REQUEST(8, 0, 16);
    }
  } else if (stance() == 0) {
    if (!running({{0, 12}, {4, 6}})) {
      EM21_TIMER(9, game_task::actor_reset_step_timer_e);
      EM21_REQUEST(10, 0, 12);
    }
  }
  KIT_TAIL(em21_update_tail);
  KIT_END();
}

// 0x09d1ab90 em21_reaction_by_stance_c: stance rows in the order 4, 1, 0.
KIT_BODY(em21_reaction_by_stance_c) {
  KIT_BEGIN(em21_reaction_by_stance_c);
  if (psp_load_u8(monster() + GAME_ACTOR_REACTION_1521) == 8) {
    EM21_TIMER(1, game_task::actor_reset_step_timer_c);
    EM21_REQUEST(2, 0, 8);
  } else if (stance() == 4) {
    if (!running({{2, 19}, {4, 6}})) {
      EM21_TIMER(3, game_task::actor_reset_step_timer_c);
      EM21_REQUEST(4, 2, 19);
    }
  } else if (stance() == 1) {
    if (!running({{0, 14}, {4, 6}})) {
      EM21_TIMER(5, game_task::actor_reset_step_timer_c);
      EM21_REQUEST(6, 0, 14);
    }
  } else if (stance() == 0) {
    if (!running({{0, 5}, {4, 6}})) {
      EM21_TIMER(7, game_task::actor_reset_step_timer_c);
      EM21_REQUEST(8, 0, 5);
    }
  }
  KIT_TAIL(em21_update_tail);
  KIT_END();
}

// 0x09d1ad1c em21_reaction_follow_up: the next action of a running one; the action choice is
// cleared after the request.
KIT_BODY(em21_reaction_follow_up) {
  KIT_BEGIN(em21_reaction_follow_up);
  {
    constexpr Pair FOLLOW_UPS[][2] = {{{0, 5}, {0, 6}},   {{0, 8}, {4, 19}},  {{0, 10}, {4, 20}}, {{0, 12}, {0, 13}},
                                      {{0, 14}, {0, 15}}, {{0, 18}, {0, 19}}, {{0, 41}, {0, 42}}, {{2, 19}, {2, 24}},
                                      {{2, 20}, {2, 25}}, {{4, 22}, {2, 25}}};
    u32 found = 0;
    for (const auto& f : FOLLOW_UPS) {
      if (running({f[0]})) {
        set_request(f[1].group, f[1].sub);
        found = 1;
        break;
      }
    }
    if (found == 0) KIT_TAIL(em21_update_tail);
  }
  KIT_CALL_TO_NOADDR(1, action_change());
  clear_action_choice();
  KIT_TAIL(em21_update_tail);
  KIT_END();
}

// 0x09d1af08 em21_reaction_4_17_or_stance
KIT_BODY(em21_reaction_4_17_or_stance) {
  KIT_ENTER(em21_reaction_4_17_or_stance);
  if (stance() == 4) KIT_TAIL(em21_reaction_4_17);
  reg(R_V1) = stance();
  KIT_TAIL(em21_reaction_stance_switch);
}

// 0x09d1af64 em21_reaction_stance
KIT_BODY(em21_reaction_stance) {
  KIT_ENTER(em21_reaction_stance);
  reg(R_V1) = stance();
  KIT_TAIL(em21_reaction_stance_switch);
}

// 0x09d1af68 em21_reaction_stance_switch: v1 = the stance; stances 0 and 3 go on by the body
// part that was hit.
KIT_BODY(em21_reaction_stance_switch) {
  KIT_ENTER(em21_reaction_stance_switch);
  reg(R_A1) = REACTION_GROUP;
  if (reg(R_V1) == 4) KIT_TAIL(em21_reaction_stance4);
  reg(R_A3) = REACTION_MODE;
  if (reg(R_V1) == 2) KIT_TAIL(em21_reaction_stance2);
  if (reg(R_V1) == 1) KIT_TAIL(em21_reaction_stance1);
  if (reg(R_V1) != 3 && reg(R_V1) != 0) KIT_TAIL(em21_update_tail);
  reg(R_A0) = psp_load_u8(monster() + GAME_ACTOR_RECORDED_PART);
  if (reg(R_A0) >= PARTS) {
    reg(R_V0) = reg(R_A0);
    KIT_TAIL(em21_reaction_part_state);
  }
  KIT_JUMP(psp_load_u32(EM21_REACTIONS_PART_TABLE + 4 * reg(R_A0)));
}

// 0x09d1afd4 em21_reaction_part_4_0
KIT_BODY(em21_reaction_part_4_0) {
  KIT_BEGIN(em21_reaction_part_4_0);
  EM21_REQUEST(1, 4, 0);
  KIT_TAIL(em21_update_tail);
  KIT_END();
}

// 0x09d1aff8 em21_reaction_part_4_2
KIT_BODY(em21_reaction_part_4_2) {
  KIT_BEGIN(em21_reaction_part_4_2);
  EM21_REQUEST(1, 4, 2);
  KIT_TAIL(em21_update_tail);
  KIT_END();
}

// 0x09d1b01c em21_reaction_part_4_3
KIT_BODY(em21_reaction_part_4_3) {
  KIT_BEGIN(em21_reaction_part_4_3);
  EM21_REQUEST(1, 4, 3);
  KIT_TAIL(em21_update_tail);
  KIT_END();
}

// 0x09d1b040 em21_reaction_part_state_entry: a0 = the part index.
KIT_BODY(em21_reaction_part_state_entry) {
  KIT_ENTER(em21_reaction_part_state_entry);
  reg(R_V0) = reg(R_A0) & 0xFF;
  KIT_TAIL(em21_reaction_part_state);
}

// 0x09d1b044 em21_reaction_part_state: a0 = the part index, v0 = its low byte. A part in state 0
// or 1 takes (4, 1); otherwise part 3 has a reaction of its own.
KIT_BODY(em21_reaction_part_state) {
  KIT_BEGIN(em21_reaction_part_state);
  if (psp_load_u8(kit::add(monster() + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, kit::mul(reg(R_A0), ACTOR_DAMAGE_GAUGE_SIZE))) < 2) {
    EM21_REQUEST(1, 4, 1);
  } else if (reg(R_V0) == PART_WITH_OWN_REACTION) {
    EM21_REQUEST(2, 4, 23);
  } else {
    EM21_REQUEST(3, 4, 5);
  }
  KIT_TAIL(em21_update_tail);
  KIT_END();
}

// 0x09d1b0cc em21_reaction_stance1: a1 = the group, which is also the sub-action; a3 = the mode.
KIT_BODY(em21_reaction_stance1) {
  KIT_BEGIN(em21_reaction_stance1);
  reg(R_A0) = monster();
  reg(R_A2) = reg(R_A1);
  KIT_CALL_TO_NOADDR(1, action_change());
  KIT_TAIL(em21_update_tail);
  KIT_END();
}

// 0x09d1b0e4 em21_reaction_stance2: a1 = the group, a3 = the mode.
KIT_BODY(em21_reaction_stance2) {
  KIT_BEGIN(em21_reaction_stance2);
  reg(R_A0) = monster();
  reg(R_A2) = 6;
  KIT_CALL_TO_NOADDR(1, action_change());
  KIT_TAIL(em21_update_tail);
  KIT_END();
}

// 0x09d1b0fc em21_reaction_stance4: a1 = the group.
KIT_BODY(em21_reaction_stance4) {
  KIT_BEGIN(em21_reaction_stance4);
  reg(R_A0) = monster();
  reg(R_A2) = 17;
  reg(R_A3) = REACTION_MODE;
  KIT_CALL_TO_NOADDR(1, action_change());
  KIT_TAIL(em21_update_tail);
  KIT_END();
}

// 0x09d1b118 em21_reaction_4_0: the action choice is cleared after the request.
KIT_BODY(em21_reaction_4_0) {
  KIT_BEGIN(em21_reaction_4_0);
  if (stance() != 2) {
    EM21_REQUEST(1, 4, 0);
    clear_action_choice();
  }
  KIT_TAIL(em21_update_tail);
  KIT_END();
}

#undef EM21_REQUEST
#undef EM21_TIMER

}  // namespace game::em21
