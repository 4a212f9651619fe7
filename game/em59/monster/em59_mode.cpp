// The em59 monster's situation mode and state flag: the mode selection (0, 1 or 2) from its
// action, flags, timed state and motion, the per-update mode keeping with its 31-update hold and
// 900-update period, the small tests it is built from, the state flag's set, clear and test, and
// the activity test. Main thread only, while em59 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em59/em59_monster.h"
#include "game_records/em59/globals.h"

namespace game::em59 {
namespace {

using kit::reg;

constexpr u32 HOLD_IDLE = 0xFFFF;
constexpr u32 HOLD_END = 32;
constexpr u32 PERIOD = 900;
constexpr u32 FIRST_MODE_MOTION = 1041;
constexpr u32 MODE_MOTION_COUNT = 13;  // 1041 to 1053
constexpr u32 MOTION_FLAG_MODE = 0x20;

// The next count of a running hold: 0xFFFF once it would reach 32.
u32 hold_step(u32 hold) {
  const u32 next = kit::add(hold, 1) & 0xFFFF;
  return next >= HOLD_END ? HOLD_IDLE : next;
}

}  // namespace

// actor_byte_pair_equals (a0 = the actor in s0, a1, a2) with the answer's low byte left in v0.
#define EM59_PAIR_IS(N, SET, NUMBER)             \
  do {                                           \
    reg(R_A0) = reg(R_S0);                       \
    reg(R_A1) = (SET);                           \
    reg(R_A2) = (NUMBER);                        \
    KIT_CALL_NOADDR(N, eboot::actor_byte_pair_equals); \
    reg(R_V0) &= 0xFF;                           \
  } while (0)

// 0x09d1d8a8 em59_state_flag_set: a0 the monster.
KIT_BODY(em59_state_flag_set) {
  KIT_ENTER(em59_state_flag_set);
  psp_store_u8(reg(R_A0) + EM59_MONSTER_STATE_FLAG, 1);
  KIT_RETURN();
}

// 0x09d1d8b8 em59_state_flag_clear: a0 the monster.
KIT_BODY(em59_state_flag_clear) {
  KIT_ENTER(em59_state_flag_clear);
  psp_store_u8(reg(R_A0) + EM59_MONSTER_STATE_FLAG, 0);
  KIT_RETURN();
}

// 0x09d1d900 em59_state_flag_test: a0 the monster; v0 = 1 when the flag is raised, else 0.
KIT_BODY(em59_state_flag_test) {
  KIT_ENTER(em59_state_flag_test);
  reg(R_V0) = psp_load_u8(reg(R_A0) + EM59_MONSTER_STATE_FLAG) != 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x09d1d8c0 em59_mode_active_test: a0 the monster; v0 = 1 while the hold runs, else whether the
// selected mode is not 0. 16-byte frame: ra +12.
constexpr kit::frame_layout EM59_MODE_ACTIVE_TEST_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(em59_mode_active_test);
KIT_BODY(em59_mode_active_test) {
  KIT_BEGIN(em59_mode_active_test);
  KIT_FRAME_OPEN(EM59_MODE_ACTIVE_TEST_FRAME);
  if (psp_load_u16(reg(R_A0) + EM59_MONSTER_MODE_HOLD) != HOLD_IDLE) {
    reg(R_V0) = 1;
  } else {
    KIT_CALL_NOADDR(1, em59_mode_select);
    reg(R_V0) = (reg(R_V0) & 0xFF) != 0 ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1dc88 em59_action_5_or_6_1_2: a0 the monster; v0 = 1 in action group 5 or in action
// (6, 1) or (6, 2), else 0. 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM59_ACTION_5_OR_6_1_2_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(em59_action_5_or_6_1_2);
KIT_BODY(em59_action_5_or_6_1_2) {
  KIT_BEGIN(em59_action_5_or_6_1_2);
  KIT_FRAME_OPEN(EM59_ACTION_5_OR_6_1_2_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 1;
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) != 5) {
    EM59_PAIR_IS(1, 6, 1);
    if (reg(R_V0) != 1) {
      EM59_PAIR_IS(2, 6, 2);
      reg(R_V0) = reg(R_V0) == 1 ? 1 : 0;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1dc50 em59_mode_flag_check: a0 the monster; v0 = 2 with bit 0 of +696 clear, else 0 when
// bit 0 of +1908 is set and 1 when not. 16-byte frame: ra +12.
constexpr kit::frame_layout EM59_MODE_FLAG_CHECK_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(em59_mode_flag_check);
KIT_BODY(em59_mode_flag_check) {
  KIT_BEGIN(em59_mode_flag_check);
  KIT_FRAME_OPEN(EM59_MODE_FLAG_CHECK_FRAME);
  if ((psp_load_u8(reg(R_A0) + GAME_ACTOR_FINAL_MARKS) & 1) == 0) {
    reg(R_V0) = 2;
  } else {
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, game_task::actor_flag_1908_test);
    reg(R_V0) = reg(R_V0) == 1 ? 0 : 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1dab0 em59_mode_select: a0 the monster; v0 = its mode 0, 1 or 2, writing nothing. For the
// layer-0 motions 1041 to 1053 it goes on at the overlay's table word: 0x09d1dc14
// em59_mode_select_no (0) or 0x09d1dc1c em59_mode_select_yes (1), both leaving through 0x09d1dc3c
// em59_mode_select_return. 16-byte frame: s0 (the monster) +8, ra +12; the flag check's answer
// is kept in v0 up to the motion table.
constexpr kit::frame_layout EM59_MODE_SELECT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(em59_mode_select, inner(0x09d1dc14), inner(0x09d1dc1c), inner(0x09d1dc3c));
KIT_BODY(em59_mode_select) {
  KIT_BEGIN(em59_mode_select);
  KIT_FRAME_OPEN(EM59_MODE_SELECT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, game_task::actor_in_task_zone);
  if ((reg(R_V0) & 0xFF) == 1) goto no;
  EM59_PAIR_IS(2, 2, 25);
  if (reg(R_V0) == 1) goto flight;
  EM59_PAIR_IS(3, 2, 26);
  if (reg(R_V0) == 1) goto flight;
  EM59_PAIR_IS(4, 2, 27);
  if (reg(R_V0) == 1) goto flight;
  EM59_PAIR_IS(5, 2, 28);
  if (reg(R_V0) == 1) goto flight;
  EM59_PAIR_IS(6, 2, 29);
  if (reg(R_V0) == 1) goto flight;
  if (psp_load_u8(reg(R_S0) + EM59_MONSTER_STATE_FLAG) == 0) goto no;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, em59_action_5_or_6_1_2);
  if ((reg(R_V0) & 0xFF) == 1) goto no;
  EM59_PAIR_IS(8, 1, 4);
  if (reg(R_V0) == 1) goto no;
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_REACTION_CLASS) == 2 || psp_load_u8(reg(R_S0) + GAME_ACTOR_REACTION_CLASS) == 4) goto no;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9, em59_mode_flag_check);
  reg(R_V0) &= 0xFF;
  if (reg(R_V0) == 0) goto done;
  {
    const u32 index = kit::sub(psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID), FIRST_MODE_MOTION);
    if (index < MODE_MOTION_COUNT) KIT_JUMP(psp_load_u32(EM59_MODE_MOTION_TABLE + 4 * index));
  }
  if ((psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_MODE) != 0) reg(R_V0) = 1;
  goto done;
flight:
  reg(R_V0) = 2;
  goto done;
no:
  KIT_LABEL(0x09d1dc14);
  reg(R_V0) = 0;
  goto done;
  KIT_LABEL(0x09d1dc1c);
  reg(R_V0) = 1;
done:
  KIT_LABEL(0x09d1dc3c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1d910 em59_mode_update: a0 the monster; once per update. The period counts down (900 at 0
// or less); while the class's query answers yes the mode is selected afresh and a hold may start,
// otherwise the mode is 0 and a running hold counts on. 16-byte frame: s0 (the monster) +8,
// ra +12.
constexpr kit::frame_layout EM59_MODE_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(em59_mode_update);
KIT_BODY(em59_mode_update) {
  KIT_BEGIN(em59_mode_update);
  KIT_FRAME_OPEN(EM59_MODE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 period = kit::sub(kit::sext16(psp_load_u16(reg(R_S0) + EM59_MONSTER_MODE_PERIOD)), 1);
    psp_store_u16(reg(R_S0) + EM59_MONSTER_MODE_PERIOD, kit::as_signed(kit::sext16(period & 0xFFFF)) <= 0 ? PERIOD : period & 0xFFFF);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S0) + GAME_ACTOR_VTABLE) + EM59_MONSTER_VT_MODE_QUERY));
  if ((reg(R_V0) & 0xFF) == 1) {
    if (psp_load_u16(reg(R_S0) + EM59_MONSTER_MODE_HOLD) != HOLD_IDLE) {
      psp_store_u16(reg(R_S0) + EM59_MONSTER_MODE_HOLD, hold_step(psp_load_u16(reg(R_S0) + EM59_MONSTER_MODE_HOLD)));
    } else if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) == 6 && psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == 0) {
      psp_store_u16(reg(R_S0) + EM59_MONSTER_MODE_HOLD, 1);
    } else {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, em59_mode_select);
      reg(R_V0) &= 0xFF;
      if (reg(R_V0) == 1 ||
          (reg(R_V0) == 2 && (psp_load_u8(reg(R_S0) + EM59_MONSTER_MODE) == 0 ||
                              psp_load_u16(reg(R_S0) + EM59_MONSTER_MODE_PERIOD) == PERIOD))) {
        psp_store_u16(reg(R_S0) + EM59_MONSTER_MODE_HOLD, 1);
      }
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em59_mode_select);
    psp_store_u8(reg(R_S0) + EM59_MONSTER_MODE, reg(R_V0) & 0xFF);
  } else {
    if (psp_load_u8(reg(R_S0) + EM59_MONSTER_MODE) == 2) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, em59_action_5_or_6_1_2);
      if ((reg(R_V0) & 0xFF) == 1) {
        psp_store_u16(reg(R_S0) + EM59_MONSTER_MODE_HOLD, HOLD_IDLE);
      } else if (psp_load_u16(reg(R_S0) + EM59_MONSTER_MODE_HOLD) == HOLD_IDLE) {
        psp_store_u16(reg(R_S0) + EM59_MONSTER_MODE_HOLD, 0);
      }
    }
    if (psp_load_u16(reg(R_S0) + EM59_MONSTER_MODE_HOLD) != HOLD_IDLE) {
      psp_store_u16(reg(R_S0) + EM59_MONSTER_MODE_HOLD, hold_step(psp_load_u16(reg(R_S0) + EM59_MONSTER_MODE_HOLD)));
    }
    psp_store_u8(reg(R_S0) + EM59_MONSTER_MODE, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
