// The download entries of the lobby (ids from 60000 on) in the six slots of the save image, the
// copy of a slot into the quest data area, and an entry's rank from its flags. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/quest_context.h"
#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game/lobby_task/menu_screens/entry_info.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/current_entry_block.h"
#include "game_records/lobby_task/entry_data_header.h"
#include "game_records/lobby_task/entry_list_menu.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 SLOT_ABSENT = 0x1000000;  // in an entry's flags: the slot lookup skips it
constexpr u32 RANK_5 = 0x400000, RANK_4 = 0x10;

}  // namespace

// 0x09a88368 entry_lookup_noop
KIT_BODY(entry_lookup_noop) {
  KIT_ENTER(entry_lookup_noop);
  KIT_RETURN();
}

// 0x09a88370 download_slot_entry: a0 = the EntryListMenu, a1 the slot; v0 = the slot's entry
// record, 0 when the slot is absent or empty or its entry is marked absent. A slot that holds
// data is kept in the screen's +120 first.
KIT_BODY(download_slot_entry) {
  KIT_ENTER(download_slot_entry);
  const u32 slot = reg(R_A1) & 0xFF;
  const u32 downloads = psp_load_u32(SAVEDATA_SYSTEM_PTR);
  reg(R_V0) = 0;
  if (psp_load_u8(kit::add(downloads, SAVE_MANAGER_RECORD_NAMES + SAVE_MANAGER_RECORD_NAME_BYTES * slot)) == 0)
    KIT_RETURN();
  const u32 at = kit::add(psp_load_u32(downloads + SAVE_MANAGER_IMAGE_BUFFER),
                          kit::add(kit::mul(slot, SAVE_IMAGE_RECORD_BYTES), SAVE_IMAGE_RECORDS));
  if (psp_load_u32(at) == 0) KIT_RETURN();
  psp_store_u32(reg(R_A0) + ENTRY_LIST_MENU_DOWNLOAD_SLOT, at);
  const u32 entry = kit::add(at, psp_load_u32(at));
  if ((psp_load_u32(entry + CURRENT_ENTRY_BLOCK_FLAGS) & SLOT_ABSENT) == 0) reg(R_V0) = entry;
  KIT_RETURN();
}

// 0x09a88400 download_entry_find: a0 = the EntryListMenu, a1 the id; v0 = the entry of the
// first slot that holds it, or 0. The slot loop's head 0x09a88424 takes a0 the screen, a1 the
// slot, s0 the id, s1 the slot counter and s2 the screen. 16-byte frame (ours): s0 +0, s1 +4, s2
// +8, ra +12.
constexpr kit::frame_layout DOWNLOAD_ENTRY_FIND_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(download_entry_find, inner(0x09a88424));
KIT_BODY(download_entry_find) {
  KIT_BEGIN(download_entry_find);
  KIT_FRAME_OPEN(DOWNLOAD_ENTRY_FIND_FRAME);
  reg(R_S0) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = 0;
  reg(R_A1) = 0;
  for (;;) {
    KIT_LABEL(0x09a88424);
    KIT_CALL_NOADDR(1, download_slot_entry);
    if (reg(R_V0) != 0 && psp_load_u16(reg(R_V0) + ENTRY_DATA_HEADER_ID) == reg(R_S0)) break;
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_V0) = 0;
    if (reg(R_S1) >= SAVE_IMAGE_RECORD_COUNT) break;
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = reg(R_S1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a88478 download_entry_copy_out: a0 = the EntryListMenu. A download entry's slot copied
// into the quest data area. When no slot holds the id (the slot of +120 would be whatever was
// found last) nothing is copied. 16-byte frame (ours): s0 +8 the screen, ra +12.
constexpr kit::frame_layout DOWNLOAD_ENTRY_COPY_OUT_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(download_entry_copy_out);
KIT_BODY(download_entry_copy_out) {
  KIT_BEGIN(download_entry_copy_out);
  if (psp_load_u16(reg(R_A0) + ENTRY_LIST_MENU_ENTRY_ID) < FIRST_DOWNLOAD_ENTRY) KIT_RETURN();
  KIT_FRAME_OPEN(DOWNLOAD_ENTRY_COPY_OUT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = psp_load_u16(reg(R_S0) + ENTRY_LIST_MENU_ENTRY_ID);
  KIT_CALL_NOADDR(1, download_entry_find);
  if (reg(R_V0) != 0) {
    reg(R_A0) = QUEST_DATA_AREA;
    reg(R_A1) = psp_load_u32(reg(R_S0) + ENTRY_LIST_MENU_DOWNLOAD_SLOT);
    reg(R_A2) = SEALED_RECORD_BLOCK_BYTES;
    KIT_CALL_NOADDR(2, eboot::memcpy);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a884c8 entry_rank_from_flags: a1 = an entry record; v0 = its rank 0..5 from its flags word:
// 5 and 4 by their own bits, else the highest of bits 3..1 (bit 0 alone and none give 0). The
// bit scan 0x09a884f8 takes a0 the flags and v0 the bit; 0x09a88520 is the return.
KIT_ENTRIES(entry_rank_from_flags, inner(0x09a884f8), inner(0x09a88520));
KIT_BODY(entry_rank_from_flags) {
  KIT_BEGIN(entry_rank_from_flags);
  reg(R_A0) = psp_load_u32(reg(R_A1) + CURRENT_ENTRY_BLOCK_FLAGS);
  if ((reg(R_A0) & RANK_5) != 0) {
    reg(R_V0) = 5;
    goto done;
  }
  if ((reg(R_A0) & RANK_4) != 0) {
    reg(R_V0) = 4;
    goto done;
  }
  reg(R_V0) = 3;
  for (;;) {
    KIT_LABEL(0x09a884f8);
    if (reg(R_V0) == 0 || ((reg(R_A0) >> (reg(R_V0) & 31)) & 1) != 0) break;
    reg(R_V0) = kit::sub(reg(R_V0), 1);
  }
done:
  KIT_LABEL(0x09a88520);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
