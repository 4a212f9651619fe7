// The lobby's current entry (a CurrentEntryBlock of six texts): its lookup by id in the chosen
// group's file or in the download slots, the file's scan, and the entry under the entry screen's
// cursor made current with its title and fee. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/menu_screens/entry_info.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/current_entry_block.h"
#include "game_records/lobby_task/entry_data_header.h"
#include "game_records/lobby_task/entry_list_menu.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// The record of an id that no source knows.
constexpr u32 UNKNOWN_FLAGS = 1, UNKNOWN_VALUE_16 = 90000, UNKNOWN_BYTE_26 = 1, UNKNOWN_BYTE_28 = 2,
              UNKNOWN_BYTE_30 = 1;

u32 text_buffer(u32 i) {
  return psp_load_u32(kit::add(psp_load_u32(CURRENT_ENTRY_INFO + CURRENT_ENTRY_BLOCK_TEXTS), 4 * i));
}

}  // namespace

// 0x09a87d08 entry_info_current: v0 = the current entry.
KIT_BODY(entry_info_current) {
  KIT_ENTER(entry_info_current);
  reg(R_V0) = CURRENT_ENTRY_INFO;
  KIT_RETURN();
}

// 0x09a87d18 entry_info_load: a0 = the EntryListMenu, a1 the id. The current entry filled from
// the group file (ids below 60000) or a download slot, its texts in the game's language; an id
// neither knows gets the default record and the default text six times. v0 = the current
// entry. 32-byte frame (ours): s0 +0 the screen, s1 +4 the source entry, s2 +8 the text base,
// s3 +12 the text (or the id), s4 +16 the text table, ra +20.
constexpr kit::frame_layout ENTRY_INFO_LOAD_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 20}}};
KIT_ENTRIES(entry_info_load);
KIT_BODY(entry_info_load) {
  KIT_BEGIN(entry_info_load);
  KIT_FRAME_OPEN(ENTRY_INFO_LOAD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S3) = reg(R_A1) & 0xFFFF;
  reg(R_A1) = reg(R_S3);
  if (reg(R_S3) < FIRST_DOWNLOAD_ENTRY) {
    KIT_CALL_NOADDR(1, entry_find_builtin);
    reg(R_S2) = psp_load_u32(reg(R_S0) + ENTRY_LIST_MENU_FILE_BASE);
  } else {
    KIT_CALL_NOADDR(2, download_entry_find);
    reg(R_S2) = psp_load_u32(reg(R_S0) + ENTRY_LIST_MENU_DOWNLOAD_SLOT);
  }
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) == 0) {
    for (u32 at = 0; at < CURRENT_ENTRY_BLOCK_SIZE; at += 4) {
      if (at != CURRENT_ENTRY_BLOCK_TEXTS) psp_store_u32(CURRENT_ENTRY_INFO + at, 0);
    }
    psp_store_u32(CURRENT_ENTRY_INFO + CURRENT_ENTRY_BLOCK_FLAGS, UNKNOWN_FLAGS);
    psp_store_u32(CURRENT_ENTRY_INFO + CURRENT_ENTRY_BLOCK_VALUE_16, UNKNOWN_VALUE_16);
    psp_store_u16(CURRENT_ENTRY_INFO + CURRENT_ENTRY_BLOCK_ID, reg(R_S3));
    psp_store_u8(CURRENT_ENTRY_INFO + CURRENT_ENTRY_BLOCK_BYTE_26, UNKNOWN_BYTE_26);
    psp_store_u8(CURRENT_ENTRY_INFO + CURRENT_ENTRY_BLOCK_BYTE_28, UNKNOWN_BYTE_28);
    psp_store_u8(CURRENT_ENTRY_INFO + CURRENT_ENTRY_BLOCK_BYTE_30, UNKNOWN_BYTE_30);
    for (reg(R_S3) = 0; reg(R_S3) < CURRENT_ENTRY_BLOCK_TEXT_COUNT; reg(R_S3) = kit::add(reg(R_S3), 1)) {
      reg(R_A0) = text_buffer(reg(R_S3));
      reg(R_A1) = ENTRY_DEFAULT_TEXT;
      KIT_CALL_NOADDR(3, eboot::strcpy);
    }
    goto done;
  }
  // Field by field the source's bytes 0..19 and 24..47: word copies leave the same bytes.
  for (u32 at = 0; at < CURRENT_ENTRY_BLOCK_SIZE; at += 4) {
    if (at != CURRENT_ENTRY_BLOCK_TEXTS) psp_store_u32(CURRENT_ENTRY_INFO + at, psp_load_u32(reg(R_S1) + at));
  }
  {
    const u32 language = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
    const u32 languages = kit::add(reg(R_S2), psp_load_u32(reg(R_S1) + ENTRY_DATA_HEADER_LANGUAGES));
    reg(R_S4) = kit::add(reg(R_S2), psp_load_u32(kit::add(languages, kit::mul(4, language))));
  }
  for (reg(R_S3) = 0; reg(R_S3) < CURRENT_ENTRY_BLOCK_TEXT_COUNT; reg(R_S3) = kit::add(reg(R_S3), 1)) {
    reg(R_A0) = text_buffer(reg(R_S3));
    reg(R_A1) = kit::add(reg(R_S2), psp_load_u32(kit::add(reg(R_S4), 4 * reg(R_S3))));
    KIT_CALL_NOADDR(4, eboot::strcpy);
  }
done:
  reg(R_V0) = CURRENT_ENTRY_INFO;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a88328 entry_find_builtin: a0 = the EntryListMenu, a1 the id; v0 = the first entry of the
// group file's offset list with that id, or 0 (an offset of 0 ends the list). The scan's head
// 0x09a88344 takes v0 the candidate, a1 the id, a2 the list word read, a3 the base.
KIT_ENTRIES(entry_find_builtin, inner(0x09a88344));
KIT_BODY(entry_find_builtin) {
  KIT_BEGIN(entry_find_builtin);
  reg(R_A2) = psp_load_u32(reg(R_A0) + ENTRY_LIST_MENU_CATEGORY_BUFFER);
  if (psp_load_u32(reg(R_A2)) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  reg(R_A3) = psp_load_u32(reg(R_A0) + ENTRY_LIST_MENU_FILE_BASE);
  reg(R_V0) = kit::add(reg(R_A3), psp_load_u32(reg(R_A2)));
  reg(R_A1) &= 0xFFFF;
  for (;;) {
    KIT_LABEL(0x09a88344);
    if (psp_load_u16(reg(R_V0) + ENTRY_DATA_HEADER_ID) == reg(R_A1)) KIT_RETURN();
    reg(R_A2) = kit::add(reg(R_A2), 4);
    if (psp_load_u32(reg(R_A2)) == 0) {
      reg(R_V0) = 0;
      KIT_RETURN();
    }
    reg(R_V0) = kit::add(reg(R_A3), psp_load_u32(reg(R_A2)));
  }
  KIT_END();
}

// 0x09a87c50 entry_select: a0 = the EntryListMenu. The entry under the cursor of the group row
// made current (unless an entry is held: the current one stays), its title into the GameState
// and its fee into the screen. 16-byte frame (ours): s0 +8 the screen, ra +12.
constexpr kit::frame_layout ENTRY_SELECT_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(entry_select);
KIT_BODY(entry_select) {
  KIT_BEGIN(entry_select);
  KIT_FRAME_OPEN(ENTRY_SELECT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  KIT_CALL_NOADDR(1, lobby_flag_or_mode_3to5);
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, entry_info_current);
  } else {
    {
      const u32 row = kit::add(reg(R_S0), ENTRY_LIST_MENU_ID_ROWS +
                                              ENTRY_LIST_MENU_ROW_STRIDE * psp_load_u8(reg(R_S0) + ENTRY_LIST_MENU_ROW_GROUP));
      const u32 cursor = kit::sext16(psp_load_u16(reg(R_S0) + ENTRY_LIST_MENU_LIST_CURSOR));
      reg(R_A1) = psp_load_u16(kit::add(row, kit::mul(2, cursor)));
    }
    psp_store_u16(reg(R_S0) + ENTRY_LIST_MENU_ENTRY_ID, reg(R_A1));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, entry_info_load);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, entry_info_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_POSTED_RECORD);
  KIT_CALL_NOADDR(5, eboot::strcpy);
  psp_store_u32(reg(R_S0) + ENTRY_LIST_MENU_FEE, psp_load_u32(CURRENT_ENTRY_INFO + CURRENT_ENTRY_BLOCK_FEE));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
