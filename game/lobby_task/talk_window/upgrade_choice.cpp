// The choice of an upgrade entry: the help line (the upgrade's question, or the conflict of an
// option with a mark the record already has), the confirm layout, the preview, and whether the
// player could use a part piece's result. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 FIRST_MAIN_KIND = 5;
constexpr u32 LIST_CONFIRM = 5;
constexpr u32 UNUSABLE = 2;

// The options that conflict with a mark of the record being upgraded, with their texts.
struct OptionConflict {
  u32 option, mask, text_id;
};
constexpr OptionConflict CONFLICTS[] = {{9, 0x80, OPTION9_CONFLICT_TEXT_ID},
                                        {7, 0x20, OPTION7_CONFLICT_TEXT_ID},
                                        {3, 0x10, OPTION3_CONFLICT_TEXT_ID},
                                        {1, 0x20, OPTION1_CONFLICT_TEXT_ID}};

u32 selected(u32 screen) {
  return kit::add(psp_load_u32(screen + ITEM_SCREEN_ENTRIES),
                  kit::mul(psp_load_u32(screen + ITEM_SCREEN_INDEX), ITEM_LIST_ENTRY_SIZE));
}
// The option's conflict row, or null.
const OptionConflict* conflict_of(u32 option) {
  for (const auto& c : CONFLICTS) {
    if (c.option == option) return &c;
  }
  return nullptr;
}

}  // namespace

// 0x09aa51f0 upgrade_list_choose: a0 the screen; the verdict +42: 2 when a part piece's preview
// could not be used by the player, else 0. 16-byte frame (ours): s0 the screen +0, s1 the entry
// +4, s2 the help text's message id address +8, ra +12.
constexpr kit::frame_layout UPGRADE_LIST_CHOOSE_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(upgrade_list_choose) {
  KIT_BEGIN(upgrade_list_choose);
  KIT_FRAME_OPEN(UPGRADE_LIST_CHOOSE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = selected(reg(R_S0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_S1) + ITEM_LIST_ENTRY_KIND);
  reg(R_A2) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_ITEM);
  KIT_CALL_NOADDR(1, equip_class_takes_slots);
  if (reg(R_V0) == 1) {
    reg(R_S2) = OPTION_TEXT_ID;
    if (conflict_of(psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_HALF_14)) != nullptr) {
      reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
      reg(R_A1) = kit::sext16(psp_load_u32(reg(R_S0) + ITEM_SCREEN_BOX_INDEX) & 0xFFFF);
      reg(R_A2) = conflict_of(psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_HALF_14))->mask;
      KIT_CALL_NOADDR(2, eboot::custom_option_test);
      if (reg(R_V0) != 0) reg(R_S2) = conflict_of(psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_HALF_14))->text_id;
    }
  } else {
    reg(R_S2) = psp_load_u8(reg(R_S1) + ITEM_LIST_ENTRY_KIND) < FIRST_MAIN_KIND ? UPGRADE_NOTICE_TEXT_ID : MAIN_UPGRADE_TEXT_ID;
  }
  LOBBY_SET_PROMPT(3, R_S0, reg(R_S2));
  psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE, LIST_CONFIRM);
  psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGE, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, upgrade_preview_apply);
  psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE_B, 0);
  if (psp_load_u8(reg(R_S1) + ITEM_LIST_ENTRY_KIND) < FIRST_MAIN_KIND) {
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = reg(R_S0) + ITEM_SCREEN_PREVIEW_RECORD;
    KIT_CALL_NOADDR(5, eboot::equip_record_usable);
    if ((reg(R_V0) & 0xFF) == 0) {
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE_B, UNUSABLE);
      LOBBY_SET_PROMPT(6, R_S0, UNUSABLE_TEXT_ID);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
