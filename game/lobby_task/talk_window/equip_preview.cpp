// The equipment previews: a candidate piece or a saved set tried on a temporary character built in
// the routine's own frame, the menu context's comparison list rebuilt from it, and the preview's
// flags and page count left in the screen record; and the L/R page step of such a list.
// Guest thread of the lobby task only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/equip_set.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/box_screen_record.h"

namespace game::lobby_task {
namespace {

// Both previews' frame; the temporary character from sp+32.
constexpr kit::frame_layout PREVIEW_FRAME{
    4368, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
constexpr u32 TEMPORARY = 32;
constexpr u32 NO_INDEX = 0xFFFF;
constexpr u32 LINES_PER_PAGE = 5;
constexpr u32 ARMOUR_PIECES = 5;
constexpr u32 FIRST_WEAPON_KIND = 5, SECOND_WEAPON_KIND = 6;
constexpr u32 DESTROY_ALL = 0xFFFFFFFF;

constexpr u32 PAD_RIGHT = 0x20, PAD_LEFT = 0x80, PAD_L = 0x100, PAD_R = 0x200, PAD_TRIANGLE = 0x1000;

void copy_entry(u32 to, u32 from) {
  psp_store_u8(to + 0, psp_load_u8(from + 0));
  psp_store_u8(to + 1, psp_load_u8(from + 1));
  for (u32 i = 2; i < EQUIP_ENTRY_SIZE; i += 2) psp_store_u16(to + i, psp_load_u16(from + i));
}
u32 box_entry(u32 index) {
  return kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_BOX, kit::mul(index, EQUIP_ENTRY_SIZE));
}
u32 armour(u32 character, u32 k) { return character + PLAYER_CHARACTER_ARMOUR + EQUIP_ENTRY_SIZE * k; }

}  // namespace

// 0x09ae8cf0 equip_preview_build: a0 = the screen record, a1 = the current PlayerCharacter,
// a2 = the candidate EquipRecord, a3 = lines per page; v0 = the page count. s0 = the record,
// s1 = the character, s2 = the candidate, s3 = the lines, s4 = the temporary character, s5 the
// armour piece copied.
KIT_ENTRIES(equip_preview_build, inner(0x09ae8d64));
KIT_BODY(equip_preview_build) {
  KIT_BEGIN(equip_preview_build);
  KIT_FRAME_OPEN(PREVIEW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_SP) + TEMPORARY;
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(1, eboot::player_character_construct);
  copy_entry(reg(R_S4) + PLAYER_CHARACTER_EQUIPMENT, reg(R_S1) + PLAYER_CHARACTER_EQUIPMENT);
  reg(R_S5) = 0;
  KIT_LABEL(0x09ae8d64);  // armour piece s5
  while (reg(R_S5) < ARMOUR_PIECES) {
    copy_entry(armour(reg(R_S4), reg(R_S5)), armour(reg(R_S1), reg(R_S5)));
    reg(R_S5) = kit::add(reg(R_S5), 1);
  }
  reg(R_V1) = psp_load_u8(reg(R_S2) + EQUIP_ENTRY_KIND);
  if (reg(R_V1) == FIRST_WEAPON_KIND || reg(R_V1) == SECOND_WEAPON_KIND) {
    copy_entry(reg(R_S4) + PLAYER_CHARACTER_EQUIPMENT, reg(R_S2));
    if (reg(R_V1) != psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_EQUIP_KIND)) {
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = reg(R_S4);
      KIT_CALL_NOADDR(2, eboot::equip_armour_drop_unfit);
    }
  } else {
    copy_entry(armour(reg(R_S4), reg(R_V1)), reg(R_S2));
  }
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(3, eboot::player_skill_slots_reset);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(4, eboot::skill_totals_rebuild);
  copy_entry(reg(R_S0) + BOX_SCREEN_RECORD_PREVIEW_RECORD, reg(R_S2));
  reg(R_V1) = kit::sext8(psp_load_u8(reg(R_S2) + EQUIP_ENTRY_KIND));
  if (reg(R_V1) == FIRST_WEAPON_KIND || reg(R_V1) == SECOND_WEAPON_KIND) {
    reg(R_V0) = 1;
  } else {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = reg(R_S4);
    reg(R_A2) = reg(R_S2);
    KIT_CALL_NOADDR(5, eboot::equip_armour_fit_test);
  }
  psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_WEARABLE, reg(R_V0));
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(6, eboot::skill_totals_page_count);
  psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_PAGE_COUNT, reg(R_V0));
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(7, eboot::armour_has_skill_id1);
  psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_ARMOUR_CHECK, reg(R_V0));
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = DESTROY_ALL;
  KIT_CALL_NOADDR(8, eboot::player_character_destruct);
  reg(R_V0) = psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_PAGE_COUNT);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae8b98 box_equip_preview: a0 = the BoxScreenRecord. The selected piece (or an empty piece
// of the kind the record at +76 names) previewed on the local player, five lines a page.
// s0 = the record; the local copy at sp+16, ra at sp+28.
constexpr kit::frame_layout BOX_EQUIP_PREVIEW_FRAME{32, {{R_RA, 28}, {R_S0, 12}}};
KIT_BODY(box_equip_preview) {
  KIT_BEGIN(box_equip_preview);
  KIT_FRAME_OPEN(BOX_EQUIP_PREVIEW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = psp_load_u32(reg(R_S0) + BOX_SCREEN_RECORD_SELECTED);
  if (reg(R_V1) != 0) {
    for (u32 i = 0; i < EQUIP_ENTRY_SIZE; ++i) psp_store_u8(reg(R_SP) + 16 + i, psp_load_u8(reg(R_V1) + i));
  } else {
    for (u32 i = 0; i < EQUIP_ENTRY_SIZE; ++i) psp_store_u8(reg(R_SP) + 16 + i, 0);
    psp_store_u8(reg(R_SP) + 16 + EQUIP_ENTRY_KIND,
                 psp_load_u8(psp_load_u32(reg(R_S0) + BOX_SCREEN_RECORD_KIND_RECORD) + EQUIP_ENTRY_KIND));
  }
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = reg(R_SP) + 16;
  reg(R_A3) = LINES_PER_PAGE;
  KIT_CALL_NOADDR(2, equip_preview_build);
  psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_LIST_PAGES, reg(R_V0));
  psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_LIST_PAGE, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae8f50 equip_set_skill_preview: a0 = the screen record, a1 = the set (a negative one: the
// six indices at +162). The set put on a temporary character, its skill list built five lines a
// page. s0 = the record, s1 = the index list, s2 = the character, s3 = the armour piece.
KIT_ENTRIES(equip_set_skill_preview, inner(0x09ae9024), inner(0x09ae9120));
KIT_BODY(equip_set_skill_preview) {
  KIT_BEGIN(equip_set_skill_preview);
  KIT_FRAME_OPEN(PREVIEW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::as_signed(reg(R_A1)) >= 0
                  ? kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_SETS, kit::mul(reg(R_A1), EQUIP_SET_SIZE))
                  : reg(R_S0) + BOX_SCREEN_RECORD_WORK_LIST;
  reg(R_S2) = reg(R_SP) + TEMPORARY;
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(1, eboot::player_character_construct);
  if (psp_load_u16(reg(R_S1) + EQUIP_SET_WEAPON) == NO_INDEX) {
    psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_LIST_PAGES, 1);
    psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_LIST_PAGE, 0);
    goto destroy;
  }
  copy_entry(reg(R_S2) + PLAYER_CHARACTER_EQUIPMENT, box_entry(psp_load_u16(reg(R_S1) + EQUIP_SET_WEAPON)));
  reg(R_S3) = 0;
  KIT_LABEL(0x09ae9024);  // armour piece s3
pieces:
  if (reg(R_S3) < ARMOUR_PIECES) {
    reg(R_V1) = psp_load_u16(kit::add(reg(R_S1) + EQUIP_SET_ARMOUR, kit::mul(reg(R_S3), 2)));
    if (reg(R_V1) == NO_INDEX) {
      reg(R_A0) = armour(reg(R_S2), reg(R_S3));
      reg(R_A1) = 0;
      reg(R_A2) = EQUIP_ENTRY_SIZE;
      KIT_CALL_NOADDR(2, eboot::memset);
    } else {
      copy_entry(armour(reg(R_S2), reg(R_S3)), box_entry(reg(R_V1)));
    }
    reg(R_S3) = kit::add(reg(R_S3), 1);
    goto pieces;
  }
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(3, eboot::player_skill_slots_reset);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(4, eboot::skill_totals_rebuild);
  psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_WEARABLE, 1);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = LINES_PER_PAGE;
  KIT_CALL_NOADDR(5, eboot::skill_totals_page_count);
  psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_PAGE_COUNT, reg(R_V0));
  psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_LIST_PAGES, psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_PAGE_COUNT));
  psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_LIST_PAGE, 0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(6, eboot::armour_has_skill_id1);
  psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_ARMOUR_CHECK, reg(R_V0));
destroy:
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = DESTROY_ALL;
  KIT_CALL(0x09ae9118, eboot::player_character_destruct);  // resumes at the shared exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae9318 list_page_step_lr: a0 = a record with the pad enable at +96, a1 = the cursor byte,
// a2 = the pad word, a3 = the entry count, t0 = the mode. L steps back, R forward, not while
// triangle is held; the step itself is the menu context's.
KIT_BODY(list_page_step_lr) {
  KIT_ENTER(list_page_step_lr);
  u32 held = psp_load_u16(PAD_HELD_PTR), pressed = psp_load_u16(PAD_PRESSED_WORD);
  if (psp_load_u8(reg(R_A0) + BOX_SCREEN_RECORD_PAD_ENABLE) == 0) held = pressed = 0;
  const u32 mode = reg(R_T0) & 0xFF;
  u32 mask = 0;
  if (mode == 0 || (mode == 1 && !((pressed & PAD_TRIANGLE) != 0 && (pressed & (PAD_L | PAD_R)) != 0))) {
    if ((held & PAD_TRIANGLE) == 0) {
      if ((reg(R_A2) & PAD_L) != 0) {
        mask = PAD_LEFT;
      } else if ((reg(R_A2) & PAD_R) != 0) {
        mask = PAD_RIGHT;
      }
    }
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A2) = mask;
  KIT_TAIL(eboot::menu_context_input_b);
}

}  // namespace game::lobby_task
