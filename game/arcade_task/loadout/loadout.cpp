// The switch of the user's character between its own loadout and an arcade entry's preset one:
// the backup and restore of the own saved pouch and equipment, the apply of a preset loadout
// (also into the own player record, slot 0), and the publish of that record to the session.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/arcade_task/arcade_loadout.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_record.h"

namespace game::arcade_task {

using kit::reg;

namespace {

constexpr u32 POUCH_BYTES = 96, WEAPON_BYTES = 12, PIECES_BYTES = 60;
constexpr u32 BACKUP_WEAPON = POUCH_BYTES, BACKUP_PIECES = POUCH_BYTES + WEAPON_BYTES;
constexpr u32 POUCH_PAIRS = 24, LOADOUT_ITEMS = 20, PIECES = 5;
constexpr u32 CHARACTER_ID_BYTES = 8;
constexpr u32 PUBLISHED_BYTES = PLAYER_RECORD_SIZE - PLAYER_RECORD_LOOKS;  // +16 .. +139
// The own player record, slot 0, is the first of the GameState's player records.
constexpr u32 OWN_RECORD = GAME_STATE_PLAYER_RECORDS;

u32 state() { return psp_load_u32(GAME_STATE_PTR); }
u32 at(u32 offset) { return kit::add(state(), offset); }

// One 12-byte equipment record: two bytes, then five halfwords.
void copy_equipment(u32 to, u32 from) {
  psp_store_u8(to, psp_load_u8(from));
  psp_store_u8(kit::add(to, 1), psp_load_u8(kit::add(from, 1)));
  for (u32 h = 2; h < PLAYER_RECORD_EQUIPMENT_SIZE; h += 2)
    psp_store_u16(kit::add(to, h), psp_load_u16(kit::add(from, h)));
}

}  // namespace

// The three copies between the own loadout and the backup area; TO_BACKUP chooses the way.
#define LOADOUT_COPIES(TO_BACKUP)                                                              \
  for (reg(R_S0) = 0; reg(R_S0) < 3; reg(R_S0) = kit::add(reg(R_S0), 1)) {                     \
    reg(R_S1) = reg(R_S0) == 0   ? GAME_STATE_SAVED_POUCH                                      \
                : reg(R_S0) == 1 ? GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT                                  \
                                 : GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE;                                      \
    reg(R_V1) = reg(R_S0) == 0 ? 0 : reg(R_S0) == 1 ? BACKUP_WEAPON : BACKUP_PIECES;           \
    reg(R_A0) = at(kit::add(GAME_STATE_SAVED_POUCH_COPY, reg(R_V1)));                          \
    reg(R_A1) = at(reg(R_S1));                                                                 \
    if (!(TO_BACKUP)) {                                                                        \
      reg(R_A2) = reg(R_A0);                                                                   \
      reg(R_A0) = reg(R_A1);                                                                   \
      reg(R_A1) = reg(R_A2);                                                                   \
    }                                                                                          \
    reg(R_A2) = reg(R_S0) == 0 ? POUCH_BYTES : reg(R_S0) == 1 ? WEAPON_BYTES : PIECES_BYTES;   \
    KIT_CALL_NOADDR(1, eboot::memcpy);                                                         \
  }

// 0x09a6bdf8 arcade_loadout_backup: the own saved pouch, weapon and five pieces into the backup
// area. 16-byte frame: ra +12, s1 +8, s0 +4 (s0 the copy, s1 its source's offset).
constexpr kit::frame_layout FRAME_OF_ARCADE_LOADOUT_BACKUP{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(arcade_loadout_backup) {
  KIT_ENTER(arcade_loadout_backup);
  KIT_FRAME_OPEN(FRAME_OF_ARCADE_LOADOUT_BACKUP);
  LOADOUT_COPIES(true);
  KIT_FRAME_RETURN();
}

// 0x09a6c3b0 arcade_loadout_restore: the backup area back into the own loadout; no test that a
// backup was taken. 16-byte frame as the backup's.
constexpr kit::frame_layout FRAME_OF_ARCADE_LOADOUT_RESTORE{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(arcade_loadout_restore) {
  KIT_ENTER(arcade_loadout_restore);
  KIT_FRAME_OPEN(FRAME_OF_ARCADE_LOADOUT_RESTORE);
  LOADOUT_COPIES(false);
  KIT_FRAME_RETURN();
}

// 0x09a6c048 arcade_loadout_apply: a0 the task, a1 the entry id, a2 the loadout's slot (low
// byte, signed). 16-byte frame, ra +12, s0 +8 (the slot). Its steps run in that frame:
// 0x09a6c21c arcade_loadout_apply_armor (t0 the loadout, a3 = a1 the own record + 16, t1 k: the
// five pieces into the own record with their colours, exactly five passes), 0x09a6c2b8
// arcade_loadout_items_clear (the 24 pairs of the saved pouch cleared, eight a pass), and the
// item copy: 0x09a6c318 arcade_loadout_items_copy_one (v1 the item id: one pair into the saved
// pouch, then the next n) and its loop head 0x09a6c330 arcade_loadout_items_copy (a0 the
// GameState's +1184 + 4 n, a1 n, a2 the loadout's item n: items until the twentieth or the first
// count of 0 or less). Then the own record's fields, and the frame is freed.
constexpr kit::frame_layout FRAME_OF_ARCADE_LOADOUT_APPLY{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(arcade_loadout_apply, inner(0x09a6c21c), inner(0x09a6c2b8), inner(0x09a6c318), inner(0x09a6c330));
KIT_BODY(arcade_loadout_apply) {
  KIT_BEGIN(arcade_loadout_apply);
  KIT_FRAME_OPEN(FRAME_OF_ARCADE_LOADOUT_APPLY);
  reg(R_S0) = kit::sext8(reg(R_A2) & 0xFF);
  reg(R_A1) &= 0xFFFF;
  KIT_CALL_NOADDR(1, arcade_entry_data);
  reg(R_T0) = kit::add(reg(R_V0), kit::mul(reg(R_S0), ARCADE_LOADOUT_SIZE));  // the loadout
  copy_equipment(at(GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT), kit::add(reg(R_T0), ARCADE_LOADOUT_EQUIPMENT));
  for (u32 k = 0; k < PIECES; ++k) {
    copy_equipment(kit::add(at(GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE), PLAYER_RECORD_EQUIPMENT_SIZE * k),
                   kit::add(reg(R_T0), ARCADE_LOADOUT_EQUIPMENT + PLAYER_RECORD_EQUIPMENT_SIZE * (k + 1)));
  }
  copy_equipment(at(OWN_RECORD + PLAYER_RECORD_EQUIPMENT), kit::add(reg(R_T0), ARCADE_LOADOUT_EQUIPMENT));
  reg(R_A1) = at(OWN_RECORD + PLAYER_RECORD_LOOKS);
  reg(R_A3) = reg(R_A1);
  reg(R_A2) = at(GAME_STATE_CHARACTER);
  reg(R_T2) = reg(R_A2);
  reg(R_T1) = 0;
  KIT_LABEL(0x09a6c21c);  // arcade_loadout_apply_armor
  do {
    copy_equipment(kit::add(kit::add(reg(R_A3), PLAYER_RECORD_EQUIPMENT - PLAYER_RECORD_LOOKS),
                            kit::mul(kit::add(reg(R_T1), 1), PLAYER_RECORD_EQUIPMENT_SIZE)),
                   kit::add(kit::add(reg(R_T0), ARCADE_LOADOUT_EQUIPMENT),
                            kit::mul(kit::add(reg(R_T1), 1), PLAYER_RECORD_EQUIPMENT_SIZE)));
    for (u32 b = 0; b < 4; ++b) {
      psp_store_u8(kit::add(kit::add(reg(R_A3), PLAYER_RECORD_COLOURS - PLAYER_RECORD_LOOKS + b),
                            kit::sll(reg(R_T1), 2)),
                   psp_load_u8(kit::add(at(GAME_STATE_LOCAL_COLOURS + b), kit::sll(reg(R_T1), 2))));
    }
    reg(R_T1) = kit::add(reg(R_T1), 1);
  } while (kit::slt(reg(R_T1), PIECES) != 0);
  reg(R_A1) = at(GAME_STATE_CHARACTER);
  reg(R_A2) = 0;
  KIT_LABEL(0x09a6c2b8);  // arcade_loadout_items_clear
  do {
    for (u32 i = 0; i < 8; ++i) {
      psp_store_u32(kit::add(kit::add(reg(R_A1), GAME_STATE_SAVED_POUCH - GAME_STATE_CHARACTER),
                             kit::add(kit::sll(reg(R_A2), 2), 4 * i)),
                    0);
    }
    reg(R_A2) = kit::add(reg(R_A2), 8);
  } while (kit::slt(reg(R_A2), POUCH_PAIRS) != 0);
  reg(R_A0) = at(GAME_STATE_CHARACTER);
  reg(R_A1) = 0;
  reg(R_A2) = kit::add(reg(R_T0), ARCADE_LOADOUT_ITEMS);
  goto copy_head;
  KIT_LABEL(0x09a6c318);  // arcade_loadout_items_copy_one
  for (;;) {
    psp_store_u16(kit::add(reg(R_A0), GAME_STATE_SAVED_POUCH - GAME_STATE_CHARACTER), reg(R_V1));
    psp_store_u16(kit::add(reg(R_A0), GAME_STATE_SAVED_POUCH - GAME_STATE_CHARACTER + 2),
                  psp_load_u16(kit::add(reg(R_A2), 2)));
    reg(R_A1) = kit::add(reg(R_A1), 1);
    reg(R_A0) = kit::add(reg(R_A0), 4);
    reg(R_A2) = kit::add(reg(R_A2), 4);
    KIT_LABEL(0x09a6c330);  // arcade_loadout_items_copy
  copy_head:
    if (kit::slt(reg(R_A1), LOADOUT_ITEMS) == 0) break;
    if (kit::slt(0, kit::sext16(psp_load_u16(kit::add(reg(R_A2), 2)))) == 0) break;
    reg(R_V1) = psp_load_u16(reg(R_A2));
  }
  {
    const u32 record = at(OWN_RECORD);
    psp_store_u8(kit::add(record, PLAYER_RECORD_IN_USE), 1);
    psp_store_u8(kit::add(record, PLAYER_RECORD_LOOKS), psp_load_u8(at(GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS)));
    psp_store_u8(kit::add(record, PLAYER_RECORD_PROFILE), psp_load_u8(at(GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_B)));
    psp_store_u8(kit::add(record, PLAYER_RECORD_PROFILE + 1), psp_load_u8(at(GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_MID)));
    psp_store_u8(kit::add(record, PLAYER_RECORD_PROFILE + 2), psp_load_u8(at(GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_A)));
    psp_store_u32(kit::add(record, PLAYER_RECORD_PROFILE_COLOUR), psp_load_u32(at(GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR)));
    psp_store_u8(kit::add(record, PLAYER_RECORD_LOOKS_2), psp_load_u8(at(GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS_2)));
  }
  reg(R_A0) = at(OWN_RECORD + PLAYER_RECORD_CHARACTER_ID);
  reg(R_A1) = at(GAME_STATE_CHARACTER_ID);
  reg(R_A2) = CHARACTER_ID_BYTES;
  KIT_CALL_NOADDR(401, eboot::memcpy);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6b490 arcade_own_record_publish: the own record's bytes +16 .. +139 to the session's
// peers, by a tail call.
KIT_BODY(arcade_own_record_publish) {
  KIT_ENTER(arcade_own_record_publish);
  reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
  reg(R_A1) = at(OWN_RECORD + PLAYER_RECORD_LOOKS);
  reg(R_A2) = PUBLISHED_BYTES;
  KIT_TAIL(eboot::own_member_data_publish);
}

}  // namespace game::arcade_task
