// Tip triggers and unlocking: the trigger dispatcher with its 17 cases, the unlock routines that
// set a tip's progress flags in the GameState once and leave it pending in the MenuContext, the
// tip state's reset and the tip set table's look-ups. Only on the main thread.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/short_regs.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/sound_driver/tip_tables.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/tip_unlock_record.h"

namespace game::eboot {
namespace {

using namespace short_regs;

bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }
u32 current_set() { return kit::sext8(psp_load_u8(s0() + MENU_CONTEXT_TIP_CURRENT_SET)); }
void flag_args(u32 flag) {
  a0() = game_state();
  a1() = flag;
}
bool answered_one() { return (v0() & 0xFF) == 1; }

constexpr u32 TRIGGERS = 19;

}  // namespace

// 0x088966c0 tip_trigger: a0 = MenuContext, a1 = trigger (low 16 bits); v0 = 1 when a tip became
// pending. s0 the context, s1 the trigger. 16-byte frame: s0 +4, s1 +8, ra +12. Each case's
// unlock call returns to the result tail, which reloads the chosen item into v1.
KIT_ENTRIES(tip_trigger, inner(0x0889677c), inner(0x08896794), inner(0x088967ac), inner(0x088967bc),
            inner(0x088967d4), inner(0x088967ec), inner(0x08896804), inner(0x08896820), inner(0x08896838),
            inner(0x08896854), inner(0x08896870), inner(0x08896888), inner(0x088968a0), inner(0x088968b8),
            inner(0x088968d0), inner(0x088968ec), inner(0x08896908), inner(0x08896924), inner(0x0889692c),
            inner(0x08896930), inner(0x08896948));
constexpr kit::frame_layout TIP_TRIGGER_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(tip_trigger) {
  KIT_BEGIN(tip_trigger);
  KIT_FRAME_OPEN(TIP_TRIGGER_FRAME);
  s0() = a0();
  s1() = a1() & 0xFFFF;
  if (network_play() || (psp_load_u32(game_state() + GAME_STATE_FLAGS) & GAME_STATE_TIPS_ENABLED) == 0) goto none;
  a0() = game_state();
  a1() = 0;
  KIT_CALL_NOADDR(1, byte46_kind_switch);
  if (answered_one()) goto none;
  psp_store_u8(s0() + MENU_CONTEXT_TIP_CHOSEN_ITEM, 0xFF);
  if (s1() >= TRIGGERS) goto none;
  KIT_JUMP(psp_load_u32(TIP_TRIGGERS_TRIGGER_TABLE + 4 * s1()));

#define TIP_CASE_TABLE(ENTRY, TABLE, N) \
  KIT_LABEL(ENTRY);                     \
  a0() = s0();                          \
  a1() = TABLE;                         \
  KIT_CALL_NOADDR(N, tip_unlock_from_table); \
  goto result
#define TIP_CASE_SINGLE(ENTRY, FLAG, SET, ITEM, N) \
  KIT_LABEL(ENTRY);                                \
  a0() = s0();                                     \
  a1() = FLAG;                                     \
  a2() = SET;                                      \
  a3() = ITEM;                                     \
  KIT_CALL_NOADDR(N, tip_unlock_single);           \
  goto result

  TIP_CASE_TABLE(0x0889677c, UNLOCKS_A, 2);
  TIP_CASE_TABLE(0x08896794, UNLOCKS_B, 3);
  KIT_LABEL(0x088967ac);
  a0() = s0();
  KIT_CALL_NOADDR(4, tip_unlock_special);
  goto result;
  TIP_CASE_SINGLE(0x088967bc, 103, 1, 3, 5);
  TIP_CASE_SINGLE(0x088967d4, 104, 1, 4, 6);
  TIP_CASE_TABLE(0x088967ec, UNLOCKS_F, 7);
  TIP_CASE_SINGLE(0x08896804, 119, 3, 3, 8);
  TIP_CASE_TABLE(0x08896820, UNLOCKS_G, 9);
  TIP_CASE_SINGLE(0x08896838, 121, 3, 5, 10);
  TIP_CASE_SINGLE(0x08896854, 122, 3, 6, 11);
  TIP_CASE_TABLE(0x08896870, UNLOCKS_D, 12);
  TIP_CASE_SINGLE(0x08896888, 107, 1, 7, 13);
  TIP_CASE_TABLE(0x088968a0, UNLOCKS_E, 14);
  TIP_CASE_TABLE(0x088968b8, UNLOCKS_C, 15);
  TIP_CASE_SINGLE(0x088968d0, 132, 6, 2, 16);
  TIP_CASE_SINGLE(0x088968ec, 144, 7, 10, 17);
  TIP_CASE_SINGLE(0x08896908, 145, 7, 11, 18);
#undef TIP_CASE_TABLE
#undef TIP_CASE_SINGLE

none:;
  KIT_LABEL(0x08896924);
  v0() = 0;
  goto epilogue;
result:;
  KIT_LABEL(0x0889692c);
  kit::reg(R_V1) = kit::sext8(psp_load_u8(s0() + MENU_CONTEXT_TIP_CHOSEN_ITEM));
  KIT_LABEL(0x08896930);
  if (kit::slt(kit::reg(R_V1), 0)) goto none;
  psp_store_u8(s0() + MENU_CONTEXT_TIP_PENDING, 1);
  psp_store_u8(s0() + MENU_CONTEXT_TIP_ITEM, psp_load_u8(s0() + MENU_CONTEXT_TIP_CHOSEN_ITEM));
  v0() = 1;
epilogue:;
  KIT_LABEL(0x08896948);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889695c tip_unlock_from_table: a0 = MenuContext, a1 = an unlock table; v0 = 1 when the first
// record of the current tip set unlocked its tip now. s0 the context, s1 the record, s2 the tip
// set while scanning, then the extra flag's offset. 32-byte frame: s0 +16, s1 +20, s2 +24,
// ra +28.
constexpr kit::frame_layout TIP_UNLOCK_FROM_TABLE_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(tip_unlock_from_table, inner(0x08896984), inner(0x08896a38), inner(0x08896a3c));
KIT_BODY(tip_unlock_from_table) {
  KIT_BEGIN(tip_unlock_from_table);
  KIT_FRAME_OPEN(TIP_UNLOCK_FROM_TABLE_FRAME);
  s0() = a0();
  s1() = a1();
  if (kit::slt(kit::sext16(psp_load_u16(s1() + TIP_UNLOCK_RECORD_TRIGGER_FLAG)), 0)) goto none;
  s2() = current_set();
  KIT_LABEL(0x08896984);  // the scan for the current tip set
  while (kit::slt(psp_load_u16(s1() + TIP_UNLOCK_RECORD_TIP_SET), s2())) {
    s1() = s1() + TIP_UNLOCK_RECORD_SIZE;
    if (kit::slt(kit::sext16(psp_load_u16(s1() + TIP_UNLOCK_RECORD_TRIGGER_FLAG)), 0)) goto none;
  }
  if (psp_load_u16(s1() + TIP_UNLOCK_RECORD_TIP_SET) != s2()) goto none;
  flag_args(kit::sext16(psp_load_u16(s1() + TIP_UNLOCK_RECORD_TRIGGER_FLAG)));
  KIT_CALL_NOADDR(1, progress_flag_test);
  if (answered_one()) goto none;
  flag_args(kit::sext16(psp_load_u16(s1() + TIP_UNLOCK_RECORD_TRIGGER_FLAG)));
  KIT_CALL_NOADDR(2, progress_flag_set);
  psp_store_u8(s0() + MENU_CONTEXT_TIP_CHOSEN_ITEM, psp_load_u8(s1() + TIP_UNLOCK_RECORD_ITEM));
  for (s2() = 0; s2() < 3; s2() = s2() + 1) {
    const u32 extra = psp_load_u8(s1() + TIP_UNLOCK_RECORD_EXTRA_FLAGS + s2());
    if (extra == 0) continue;
    flag_args(TIP_UNLOCK_RECORD_EXTRA_FLAG_BASE + extra);
    KIT_CALL_NOADDR(3, progress_flag_set);
  }
  v0() = 1;
  goto epilogue;
none:;
  KIT_LABEL(0x08896a38);
  v0() = 0;
epilogue:;
  KIT_LABEL(0x08896a3c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08896a50 tip_unlock_single: a0 = MenuContext, a1 = trigger flag, a2 = tip set (low 16 bits
// each), a3 = item (low byte); v0 = 1 when it unlocked the tip now. s0 the context, s1 the flag,
// s2 the item. 16-byte frame: s0 +0, s1 +4, s2 +8, ra +12.
constexpr kit::frame_layout TIP_UNLOCK_SINGLE_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(tip_unlock_single) {
  KIT_BEGIN(tip_unlock_single);
  v0() = 0;
  if ((a2() & 0xFFFF) != kit::sext8(psp_load_u8(a0() + MENU_CONTEXT_TIP_CURRENT_SET))) KIT_RETURN();
  KIT_FRAME_OPEN(TIP_UNLOCK_SINGLE_FRAME);
  s0() = a0();
  s1() = a1() & 0xFFFF;
  s2() = a3() & 0xFF;
  flag_args(s1());
  KIT_CALL_NOADDR(1, progress_flag_test);
  if (answered_one()) {
    v0() = 0;
  } else {
    flag_args(s1());
    KIT_CALL_NOADDR(2, progress_flag_set);
    psp_store_u8(s0() + MENU_CONTEXT_TIP_CHOSEN_ITEM, s2());
    v0() = 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08896ad4 tip_unlock_special: a0 = MenuContext; the special unlocks of tip sets 7 (flags 135
// to 143, item 1) and 1 (flag 102, item 2). v0 = 1 when it unlocked now. s0 the context, s1 the
// flag being set. 16-byte frame: s0 +4, s1 +8, ra +12.
constexpr kit::frame_layout TIP_UNLOCK_SPECIAL_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(tip_unlock_special) {
  KIT_BEGIN(tip_unlock_special);
  KIT_FRAME_OPEN(TIP_UNLOCK_SPECIAL_FRAME);
  s0() = a0();
  v0() = 0;
  if (current_set() == 7) {
    flag_args(135);
    KIT_CALL_NOADDR(1, progress_flag_test);
    if (answered_one()) {
      v0() = 0;
    } else {
      for (s1() = 135; s1() <= 143; s1() = s1() + 1) {
        flag_args(s1());
        KIT_CALL_NOADDR(2, progress_flag_set);
      }
      psp_store_u8(s0() + MENU_CONTEXT_TIP_CHOSEN_ITEM, 1);
      v0() = 1;
    }
  } else if (current_set() == 1) {
    flag_args(102);
    KIT_CALL_NOADDR(3, progress_flag_test);
    if (answered_one()) {
      v0() = 0;
    } else {
      flag_args(102);
      KIT_CALL_NOADDR(4, progress_flag_set);
      psp_store_u8(s0() + MENU_CONTEXT_TIP_CHOSEN_ITEM, 2);
      v0() = 1;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08896c10 tip_set_count: a1 = tip set (low byte); v0 = its number of tips.
KIT_BODY(tip_set_count) {
  KIT_ENTER(tip_set_count);
  v0() = psp_load_u8(TIP_SET_INFO + TIP_SET_INFO_SIZE * (a1() & 0xFF) + TIP_SET_INFO_TIP_COUNT);
  KIT_RETURN();
}

// 0x08896c2c tip_unlocked: a1 = tip set, a2 = item (low bytes); v0 = 1 when the item's unlock
// flag is set.
KIT_BODY(tip_unlocked) {
  KIT_ENTER(tip_unlocked);
  const u32 flag = psp_load_u16(TIP_SET_INFO + TIP_SET_INFO_SIZE * (a1() & 0xFF) + TIP_SET_INFO_UNLOCK_FLAG) + (a2() & 0xFF);
  flag_args(flag);
  KIT_TAIL(progress_flag_test);
}

// 0x08895ea0 tip_state_reset: a0 = MenuContext. The tip set follows the game's progress id when
// tips are on (firing trigger 0 for it), else it is set 1. 16-byte frame: s0 +8 the context,
// ra +12.
constexpr kit::frame_layout TIP_STATE_RESET_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(tip_state_reset) {
  KIT_BEGIN(tip_state_reset);
  KIT_FRAME_OPEN(TIP_STATE_RESET_FRAME);
  s0() = a0();
  for (u32 at : {MENU_CONTEXT_TIP_BYTE_4351, MENU_CONTEXT_TIP_BYTE_4350, MENU_CONTEXT_TIP_BYTE_4349, MENU_CONTEXT_TIP_LIST_STATE,
                 MENU_CONTEXT_TIP_BYTE_4365, MENU_CONTEXT_TIP_BYTE_4364, MENU_CONTEXT_TIP_PENDING, MENU_CONTEXT_TIP_POPUP_STATE}) {
    psp_store_u8(s0() + at, 0);
  }
  if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & GAME_STATE_TIPS_ENABLED) == 0) {
    psp_store_u8(s0() + MENU_CONTEXT_TIP_CURRENT_SET, 1);
  } else {
    psp_store_u8(s0() + MENU_CONTEXT_TIP_CURRENT_SET, psp_load_u16(game_state() + GAME_STATE_PLAY_DATA) - TIP_SET_PROGRESS_BASE);
    a0() = s0();
    a1() = 0;
    KIT_CALL_NOADDR(1, tip_trigger);
  }
  a0() = s0();
  a1() = psp_load_u8(s0() + MENU_CONTEXT_TIP_CURRENT_SET);
  KIT_CALL_NOADDR(2, tip_set_count);
  psp_store_u8(s0() + MENU_CONTEXT_TIP_SET_TIPS, v0());
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
