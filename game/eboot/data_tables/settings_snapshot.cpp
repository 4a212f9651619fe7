// The settings block's snapshot and comparison, its three low flags, the key table, and small
// game-state queries: three bits of the flag word, the selected entry's reset and drop, the
// pouch search, the area manager's byte and the first flagged roster entry.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 SNAPSHOT_DISTANCE = GAME_STATE_SETTINGS_SNAPSHOT - GAME_STATE_SETTINGS;
constexpr u32 KEY_TABLE_ENTRIES = 61;

constexpr u32 SELECT_RECORDS = 0x696FC;   // 5 x 112 bytes, RosterEntry layout
constexpr u32 RECORD_ID = 96;             // 16 bytes
constexpr u32 NO_SELECTION = 0xFF;

}  // namespace

// 0x088572e8 settings_snapshot_take: a0 GameState; the block's 14 setting bytes and five flag
// words copied into the snapshot (the two bytes between are left).
KIT_BODY(settings_snapshot_take) {
  KIT_ENTER(settings_snapshot_take);
  for (u32 i = 0; i < 14; ++i) {
    psp_store_u8(reg(R_A0) + GAME_STATE_SETTINGS_SNAPSHOT + i, psp_load_u8(reg(R_A0) + GAME_STATE_SETTINGS + i));
  }
  // The four flag words travel bit-exact through f0 and f1, two at a time.
  for (u32 i = 0; i < 16; i += 8) {
    psp_store_u32(reg(R_A0) + GAME_STATE_FLAG_WORDS + SNAPSHOT_DISTANCE + i, psp_load_u32(reg(R_A0) + GAME_STATE_FLAG_WORDS + i));
    psp_store_u32(reg(R_A0) + GAME_STATE_FLAG_WORDS + SNAPSHOT_DISTANCE + i + 4, psp_load_u32(reg(R_A0) + GAME_STATE_FLAG_WORDS + i + 4));
  }
  psp_store_u32(reg(R_A0) + GAME_STATE_SAVE_FLAG_LAST + SNAPSHOT_DISTANCE, psp_load_u32(reg(R_A0) + GAME_STATE_SAVE_FLAG_LAST));
  KIT_RETURN();
}

// 0x088574a4 settings_snapshot_matches: a0 GameState, a1 mask (1: option bytes 1-13, 2: the 20
// flag bytes); v0 = 1 when the selected parts equal the snapshot. The option loop (0x088574d4)
// and the flag loop (0x08857524) have v1 the byte; 0x08857500 starts the flag part and
// 0x08857550 returns v0.
KIT_ENTRIES(settings_snapshot_matches, inner(0x088574d4), inner(0x08857500), inner(0x08857524), inner(0x08857550));
KIT_BODY(settings_snapshot_matches) {
  KIT_BEGIN(settings_snapshot_matches);
  reg(R_V0) = 0;
  if ((reg(R_A1) & 1) == 0) goto flags;
  reg(R_V1) = 1;
  KIT_LABEL(0x088574d4);
  for (; reg(R_V1) < 14; reg(R_V1) += 1) {
    if (psp_load_u8(reg(R_A0) + GAME_STATE_SETTINGS + reg(R_V1)) != psp_load_u8(reg(R_A0) + GAME_STATE_SETTINGS_SNAPSHOT + reg(R_V1))) goto done;
  }
flags:
  KIT_LABEL(0x08857500);
  if ((reg(R_A1) & 2) == 0) goto same;
  reg(R_V1) = 0;
  KIT_LABEL(0x08857524);
  for (; reg(R_V1) < 20; reg(R_V1) += 1) {
    if (psp_load_u8(reg(R_A0) + GAME_STATE_FLAG_WORDS + reg(R_V1)) !=
        psp_load_u8(reg(R_A0) + GAME_STATE_FLAG_WORDS + SNAPSHOT_DISTANCE + reg(R_V1)))
      goto done;
  }
same:
  reg(R_V0) = 1;
done:
  KIT_LABEL(0x08857550);
  KIT_RETURN();
  KIT_END();
}

// 0x08857a34 settings_flags_any_low3: a0 GameState; v0 = 1 when bit 0, 1 or 2 of the
// settings' flags word is set.
KIT_BODY(settings_flags_any_low3) {
  KIT_ENTER(settings_flags_any_low3);
  reg(R_V0) = (psp_load_u32(reg(R_A0) + GAME_STATE_SAVE_FLAG_LAST) & 7) != 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x08857294 key_table_get: a1 index (its low byte, signed); v0 = the key table's word.
KIT_BODY(key_table_get) {
  KIT_ENTER(key_table_get);
  reg(R_V0) = psp_load_u32(kit::add(RESULT_LINE_CONDITIONS, kit::mul(4, kit::sext8(reg(R_A1)))));
  KIT_RETURN();
}

// 0x088572b0 key_table_find: a1 key; v0 = the first entry equal to it, 0 when none. The search
// loop (0x088572bc) has a0 the table position, v0 the index.
KIT_ENTRIES(key_table_find, inner(0x088572bc));
KIT_BODY(key_table_find) {
  KIT_BEGIN(key_table_find);
  reg(R_A0) = RESULT_LINE_CONDITIONS;
  reg(R_V0) = 0;
  KIT_LABEL(0x088572bc);
  for (; reg(R_V0) < KEY_TABLE_ENTRIES; reg(R_V0) += 1, reg(R_A0) += 4) {
    if (psp_load_u32(reg(R_A0)) == reg(R_A1)) goto done;
  }
  reg(R_V0) = 0;
done:
  KIT_RETURN();
  KIT_END();
}

// 0x08856e34 state_flags_035_clear: v0 = 1 when bits 0, 5 and 3 of the GameState's flag word
// are all clear.
KIT_BODY(state_flags_035_clear) {
  KIT_ENTER(state_flags_035_clear);
  reg(R_V0) = (psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 0x29) == 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x088571e8 entry_select_state_reset: a0 GameState; the selection state 0.
KIT_BODY(entry_select_state_reset) {
  KIT_ENTER(entry_select_state_reset);
  psp_store_u8(reg(R_A0) + GAME_STATE_OWN_MEMBER_FLAG, 0);
  KIT_RETURN();
}

// 0x088571f8 entry_select_drop_on_key: a0 GameState, a1 a record; in selection state 2, the
// selection is dropped when the in-use record carries the selected record's id. Frame: s0 the
// GameState +0, ra +12.
KIT_BODY(entry_select_drop_on_key) {
  KIT_BEGIN(entry_select_drop_on_key);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + GAME_STATE_OWN_MEMBER_FLAG) != 2 || psp_load_u8(reg(R_A1)) == 0) goto done;
  reg(R_V1) = psp_load_u8(reg(R_S0) + GAME_STATE_OWN_MEMBER_INDEX);
  if (reg(R_V1) == NO_SELECTION) goto done;
  reg(R_A0) = reg(R_S0) + SELECT_RECORDS + RECORD_ID + ROSTER_RECORD_SIZE * reg(R_V1);
  reg(R_A1) += RECORD_ID;
  reg(R_A2) = 16;
  KIT_CALL_NOADDR(1, memcmp);
  if (reg(R_V0) == 0) psp_store_u8(reg(R_S0) + GAME_STATE_OWN_MEMBER_INDEX, NO_SELECTION);
done:
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08857558 pouch_find_item_slot: a0 GameState, a1 item; v0 = the first of slots 0-23
// holding it, 255 when none. Frame: s0 the item +0, s1 the slot +4, s2 the GameState +8, ra
// +12; the loop (0x0885757c) has a0 the GameState.
KIT_ENTRIES(pouch_find_item_slot, inner(0x0885757c));
KIT_BODY(pouch_find_item_slot) {
  KIT_BEGIN(pouch_find_item_slot);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = 0;
  reg(R_S0) = reg(R_A1) & 0xFFFF;
  KIT_LABEL(0x0885757c);
  for (;;) {
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, pouch_slot_ptr);
    if (psp_load_u16(reg(R_V0)) == reg(R_S0)) {
      reg(R_V0) = reg(R_S1);
      break;
    }
    reg(R_S1) += 1;
    reg(R_A0) = reg(R_S2);
    if (reg(R_S1) >= POUCH_LIVE_SLOTS) {
      reg(R_V0) = 255;
      break;
    }
  }
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08857c2c area_manager_flag_byte: v0 = the area manager's byte +0xA3E8 (a tail call).
KIT_BODY(area_manager_flag_byte) {
  KIT_ENTER(area_manager_flag_byte);
  reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
  KIT_TAIL(area_manager_byte_a3e8_get);
}

// 0x08857c38 roster_first_flagged: a0 GameState; v0 = the first of RosterEntry records 0-2
// whose byte +0 has bit 0x02, 0 when none. It goes on into the search at 0x08857c40 with a1 =
// the first index and v1 = a0 + 112 x a1.
KIT_BODY(roster_first_flagged) {
  KIT_ENTER(roster_first_flagged);
  reg(R_A1) = 0;
  reg(R_V1) = reg(R_A0);
  KIT_TAIL(unit_record_first_active);
}

}  // namespace game::eboot
