// The em20 vitals reactions: by the actor's current action and a few state bytes each may start
// a new action (mode 2) through the start-action operation, then goes on at the frame tail. All
// run in em20_update's frame (s1 the actor, s0 its work block, the status byte at sp+28).
// Main thread only, while em20 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em20.h"

#include "game/em20/monster/em20_react_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em20 {
namespace {

using kit::reg;
inline u32 actor() { return kit::reg(R_S1); }

constexpr u32 STATUS_BYTE = 28;  // in em20_update's frame
constexpr u32 AIRBORNE = 2;      // GAME_ACTOR_GROUND
constexpr u32 MOTION_HOLD = 0x20;  // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 KIND_A = 20, KIND_B = 39;

bool in_pair(u32 group, u32 sub) {
  return psp_load_u8(actor() + GAME_ACTOR_ACTION_SET) == group &&
         psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER) == sub;
}
bool switch_a() { return psp_load_u8(actor() + GAME_ACTOR_SPECIAL_DOWN) != 0; }
bool switch_b() { return psp_load_u8(actor() + GAME_ACTOR_COUNTER_1522) != 0; }
bool airborne() { return psp_load_u8(actor() + GAME_ACTOR_GROUND) == AIRBORNE; }
bool motion_held() { return (psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & MOTION_HOLD) != 0; }
bool kind_apart() {
  const u32 kind = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE);
  return kind == KIND_A || kind == KIND_B;
}

}  // namespace
}  // namespace game::em20

// actor_hp_percent_bracket(actor, the last bracket); N numbers the call.
#define EM20_HP_BRACKET(N)                                                                       \
  ::kit::reg(R_A0) = ::kit::reg(R_S1);                                                           \
  ::kit::reg(R_A1) = ::kit::sext16(psp_load_u16(::kit::reg(R_S1) + GAME_ACTOR_HP_BRACKET));      \
  KIT_CALL_NOADDR(N, game_task::actor_hp_percent_bracket)

// The (4, 15) rules up to their final start; the caller makes that start after the bracket call
// N3 (airborne: (4, 8) at N2). Ends the routine at label `done`.
#define EM20_REACT_4_15_RULES(N)                       \
  if (in_pair(4, 15) || switch_a()) goto done;         \
  if (airborne()) {                                    \
    if (!motion_held()) {                              \
      EM20_HP_BRACKET(N##1);                           \
    }                                                  \
    EM20_START(N##2, 4, 8);                            \
    goto done;                                         \
  }                                                    \
  if (motion_held() || kind_apart()) goto done;        \
  EM20_HP_BRACKET(N##3)

namespace game::em20 {

// 0x09d1a588 em20_react_group5: (5, 2) airborne, else (5, 1) with switch A, else (5, 0).
KIT_BODY(em20_react_group5) {
  KIT_BEGIN(em20_react_group5);
  if (airborne()) {
    EM20_START(1, 5, 2);
  } else if (switch_a()) {
    EM20_START(2, 5, 1);
  } else {
    EM20_START(3, 5, 0);
  }
  KIT_TAIL(em20_frame_tail_entry);
  KIT_END();
}

// 0x09d1a5fc em20_react_4_12: unless switch A, the gauge from the status byte, the slot triple
// and (4, 12).
KIT_BODY(em20_react_4_12) {
  KIT_BEGIN(em20_react_4_12);
  if (!switch_a()) {
    reg(R_A0) = actor();
    reg(R_A1) = kit::add(reg(R_SP), STATUS_BYTE);
    KIT_CALL_NOADDR(1, game_task::actor_gauge_1914_set);
    EM20_ON_ACTOR(2, game_task::actor_set_slot_triple);
    EM20_START(3, 4, 12);
  }
  KIT_TAIL(em20_frame_tail_entry);
  KIT_END();
}

// 0x09d1a640 em20_react_4_21: (4, 22) with switch A; else (4, 21) unless in it or in (4, 8).
KIT_BODY(em20_react_4_21) {
  KIT_BEGIN(em20_react_4_21);
  if (switch_a()) {
    EM20_ON_ACTOR(1, game_task::actor_reset_step_timer_b);
    EM20_START(2, 4, 22);
  } else if (!in_pair(4, 21) && !in_pair(4, 8)) {
    EM20_ON_ACTOR(3, game_task::actor_reset_step_timer_b);
    EM20_START(4, 4, 21);
  }
  KIT_TAIL(em20_frame_tail_entry);
  KIT_END();
}

// 0x09d1a6e0 em20_react_4_24: (4, 24) always.
KIT_BODY(em20_react_4_24) {
  KIT_BEGIN(em20_react_4_24);
  EM20_ON_ACTOR(1, game_task::actor_reset_step_timer_d);
  EM20_START(2, 4, 24);
  KIT_TAIL(em20_frame_tail_entry);
  KIT_END();
}

// 0x09d1a70c em20_react_4_15: (4, 8) airborne, else (4, 15) on the ground unless the motion
// holds or the kind is 20 or 39.
KIT_BODY(em20_react_4_15) {
  KIT_BEGIN(em20_react_4_15);
  EM20_REACT_4_15_RULES(1);
  EM20_START(4, 4, 15);
done:
  KIT_TAIL(em20_frame_tail_entry);
  KIT_END();
}

// 0x09d1a7ec em20_react_4_8: (4, 8) unless already in it.
KIT_BODY(em20_react_4_8) {
  KIT_BEGIN(em20_react_4_8);
  if (!in_pair(4, 8)) {
    EM20_START(1, 4, 8);
  }
  KIT_TAIL(em20_frame_tail_entry);
  KIT_END();
}

// 0x09d1a830 em20_react_4_11: (4, 14) with switch A; else (4, 11) unless in it or in (4, 8).
KIT_BODY(em20_react_4_11) {
  KIT_BEGIN(em20_react_4_11);
  if (switch_a()) {
    EM20_ON_ACTOR(1, game_task::actor_reset_step_timer_a);
    EM20_START(2, 4, 14);
  } else if (!in_pair(4, 11) && !in_pair(4, 8)) {
    EM20_ON_ACTOR(3, game_task::actor_reset_step_timer_a);
    EM20_START(4, 4, 11);
  }
  KIT_TAIL(em20_frame_tail_entry);
  KIT_END();
}

// 0x09d1a8d0 em20_react_0_27: (6, 4) or (6, 5) when a reaction switch is set; else (0, 27)
// unless in it or in (4, 8).
KIT_BODY(em20_react_0_27) {
  KIT_BEGIN(em20_react_0_27);
  EM20_ON_ACTOR(1, game_task::actor_test_bytes_1520_1522);
  if ((reg(R_V0) & 0xFF) == 1) {
    EM20_ON_ACTOR(2, game_task::actor_reset_step_timer_e);
    if (switch_a()) {
      EM20_START(3, 6, 4);
    } else {
      EM20_START(4, 6, 5);
    }
  } else if (!in_pair(0, 27) && !in_pair(4, 8)) {
    EM20_ON_ACTOR(5, game_task::actor_reset_step_timer_e);
    EM20_START(6, 0, 27);
  }
  KIT_TAIL(em20_frame_tail_entry);
  KIT_END();
}

// 0x09d1a9b4 em20_react_0_20: (0, 29) with switch A, (0, 20) with switch B, else (0, 20) unless
// in it or in (4, 8).
KIT_BODY(em20_react_0_20) {
  KIT_BEGIN(em20_react_0_20);
  if (switch_a()) {
    EM20_ON_ACTOR(1, game_task::actor_reset_step_timer_c);
    EM20_START(2, 0, 29);
  } else if (switch_b() || (!in_pair(0, 20) && !in_pair(4, 8))) {
    EM20_ON_ACTOR(3, game_task::actor_reset_step_timer_c);
    EM20_START(4, 0, 20);
  }
  KIT_TAIL(em20_frame_tail_entry);
  KIT_END();
}

// 0x09d1aa84 em20_react_by_sub_action: by the sub-action alone; each start clears the
// action-over flag, and 18 takes the hit-point bracket too.
KIT_BODY(em20_react_by_sub_action) {
  KIT_BEGIN(em20_react_by_sub_action);
  {
    const u32 sub = psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER);
    if (sub == 31) {
      EM20_START(1, 4, 19);
    } else if (sub == 29) {
      EM20_START(2, 4, 18);
    } else if (sub == 27) {
      EM20_START(3, 0, 28);
    } else if (sub == 21 || sub == 20) {
      EM20_START(4, 0, 24);
    } else if (sub == 18) {
      EM20_START(5, 0, 23);
      psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
      EM20_HP_BRACKET(6);
      goto done;
    } else {
      goto done;
    }
  }
  psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
done:
  KIT_TAIL(em20_frame_tail_entry);
  KIT_END();
}

// 0x09d1ab8c em20_react_4_4: (4, 4) always.
KIT_BODY(em20_react_4_4) {
  KIT_BEGIN(em20_react_4_4);
  EM20_START(1, 4, 4);
  KIT_TAIL(em20_frame_tail_entry);
  KIT_END();
}

// 0x09d1abb0 em20_react_4_15_b: the (4, 15) rules, whose final start is the next routine's.
KIT_BODY(em20_react_4_15_b) {
  KIT_BEGIN(em20_react_4_15_b);
  EM20_REACT_4_15_RULES(1);
  KIT_TAIL(em20_react_start_4_15);
done:
  KIT_TAIL(em20_frame_tail_entry);
  KIT_END();
}

// 0x09d1ac68 em20_react_start_4_15: (4, 15) always.
KIT_BODY(em20_react_start_4_15) {
  KIT_BEGIN(em20_react_start_4_15);
  EM20_START(1, 4, 15);
  KIT_TAIL(em20_frame_tail_entry);
  KIT_END();
}

}  // namespace game::em20
