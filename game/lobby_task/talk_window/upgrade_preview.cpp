// The upgrade list's preview: the record being upgraded as the selected entry would leave it
// (a main piece that takes slots by the entry's option arm, a part piece one level up, any other
// main piece a fresh record of the entry's piece), and the level-up list of a part piece.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/talk_window/equip_entry.h"
#include "game/lobby_task/talk_window/slot_lists.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/upgrade_record.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 OPTION_CODES = 11;
constexpr u32 FIRST_MAIN_KIND = 5;
constexpr u32 LEVEL_MASK = 0xF;
constexpr u32 MARKS_MASK = 0xF0;
constexpr u32 TOP_LEVEL = 4;

u32 selected(u32 screen) {
  return kit::add(psp_load_u32(screen + ITEM_SCREEN_ENTRIES),
                  kit::mul(psp_load_u32(screen + ITEM_SCREEN_INDEX), ITEM_LIST_ENTRY_SIZE));
}

}  // namespace

// 0x09aa5470 upgrade_option_status_apply: a1 the status halfword, a2 the option code; v0 = the
// status after the arm OPTION_ARMS names for the code (codes of 11 or more: unchanged). Each arm
// ends at the shared return 0x09aa5544, which is also the arm that changes nothing.
KIT_ENTRIES(upgrade_option_status_apply, inner(0x09aa549c), inner(0x09aa54d0), inner(0x09aa54e4), inner(0x09aa54f0),
            inner(0x09aa5504), inner(0x09aa5510), inner(0x09aa551c), inner(0x09aa5528), inner(0x09aa553c),
            inner(0x09aa5544));
KIT_BODY(upgrade_option_status_apply) {
  KIT_BEGIN(upgrade_option_status_apply);
  reg(R_V0) = reg(R_A1) & 0xFFFF;
  if ((reg(R_A2) & 0xFFFF) >= OPTION_CODES) goto done;
  KIT_JUMP(psp_load_u32(OPTION_ARMS + 4 * (reg(R_A2) & 0xFFFF)));
  KIT_LABEL(0x09aa549c);  // level + 1, at most 4; the marks kept, the high byte cleared
  {
    const u32 level = reg(R_A1) & LEVEL_MASK;
    reg(R_V0) = (reg(R_A1) & MARKS_MASK) | (level >= TOP_LEVEL ? TOP_LEVEL : level + 1);
  }
  goto done;
  KIT_LABEL(0x09aa54d0);  // set 0x10, clear 0x20
  reg(R_V0) = ((reg(R_A1) | 0x10) & ~0x20u) & 0xFFFF;
  goto done;
  KIT_LABEL(0x09aa54e4);  // clear 0x10
  reg(R_V0) = reg(R_A1) & ~0x10u & 0xFFFF;
  goto done;
  KIT_LABEL(0x09aa54f0);  // set 0x20, clear 0x10 and 0x80
  reg(R_V0) = ((reg(R_A1) | 0x20) & ~0x90u) & 0xFFFF;
  goto done;
  KIT_LABEL(0x09aa5504);  // clear 0x20
  reg(R_V0) = reg(R_A1) & ~0x20u & 0xFFFF;
  goto done;
  KIT_LABEL(0x09aa5510);  // set 0x40
  reg(R_V0) = (reg(R_A1) | 0x40) & 0xFFFF;
  goto done;
  KIT_LABEL(0x09aa551c);  // clear 0x40
  reg(R_V0) = reg(R_A1) & ~0x40u & 0xFFFF;
  goto done;
  KIT_LABEL(0x09aa5528);  // set 0x80, clear 0x20
  reg(R_V0) = ((reg(R_A1) | 0x80) & ~0x20u) & 0xFFFF;
  goto done;
  KIT_LABEL(0x09aa553c);  // clear 0x80
  reg(R_V0) = reg(R_A1) & ~0x80u & 0xFFFF;
done:
  KIT_LABEL(0x09aa5544);
  KIT_RETURN();
  KIT_END();
}

// 0x09aa5550 upgrade_preview_apply: a0 the screen; the preview record of the selected upgrade.
// 32-byte frame (ours): s0 the screen +0, s1 the entry +4, s2 the kind +8, s3 the id +12, ra +16.
constexpr kit::frame_layout UPGRADE_PREVIEW_APPLY_FRAME{
    32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(upgrade_preview_apply) {
  KIT_BEGIN(upgrade_preview_apply);
  KIT_FRAME_OPEN(UPGRADE_PREVIEW_APPLY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = selected(reg(R_S0));
  reg(R_S2) = psp_load_u8(reg(R_S1) + ITEM_LIST_ENTRY_KIND);
  reg(R_S3) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_ITEM);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(1, equip_class_takes_slots);
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(reg(R_S0) + ITEM_SCREEN_CHOSEN_RECORD + EQUIP_ENTRY_VALUE);
    reg(R_A2) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_HALF_14);
    KIT_CALL_NOADDR(2, upgrade_option_status_apply);
    equip_entry_copy(reg(R_S0) + ITEM_SCREEN_CHOSEN_RECORD, reg(R_S0) + ITEM_SCREEN_PREVIEW_RECORD);
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_PREVIEW_RECORD + EQUIP_ENTRY_VALUE, reg(R_V0) & 0xFFFF);
  } else if (reg(R_S2) < FIRST_MAIN_KIND) {
    equip_entry_copy(reg(R_S0) + ITEM_SCREEN_CHOSEN_RECORD, reg(R_S0) + ITEM_SCREEN_PREVIEW_RECORD);
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_PREVIEW_RECORD + EQUIP_ENTRY_VALUE,
                  kit::add(psp_load_u16(reg(R_S0) + ITEM_SCREEN_CHOSEN_RECORD + EQUIP_ENTRY_VALUE), 1) & 0xFFFF);
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S3);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(3, equip_preview_set);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa4570 part_upgrade_list_build: a0 the screen; the inner list with the next level of the
// chosen part piece (none without a limit or at it): its price, name, tier, greyed when its
// material or the funds are short. 48-byte frame: the record's copy +16 (ours: s0 the screen +28,
// s1 the entry +32, s2 the tier +36, s3 the entries +40, ra +44).
constexpr kit::frame_layout PART_UPGRADE_LIST_BUILD_FRAME{
    48, {{R_RA, 44}, {R_S3, 40}, {R_S2, 36}, {R_S1, 32}, {R_S0, 28}}};
KIT_BODY(part_upgrade_list_build) {
  KIT_BEGIN(part_upgrade_list_build);
  KIT_FRAME_OPEN(PART_UPGRADE_LIST_BUILD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = 0;
  reg(R_A2) = EQUIP_ENTRY_SIZE;
  KIT_CALL_NOADDR(1, eboot::memset);
  reg(R_A0) = reg(R_S0) + ITEM_SCREEN_INNER_LIST;
  reg(R_A1) = 0;
  reg(R_A2) = slot_lists::LIST_BYTES;
  KIT_CALL_NOADDR(2, eboot::memset);
  psp_store_u32(reg(R_S0) + ITEM_SCREEN_ENTRIES, reg(R_S0) + ITEM_SCREEN_INNER_LIST);
  reg(R_S3) = 0;
  equip_entry_copy(kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_BOX,
                            kit::mul(psp_load_u32(reg(R_S0) + ITEM_SCREEN_BOX_INDEX), EQUIP_ENTRY_SIZE)),
                   reg(R_SP) + 16);
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(3, eboot::part_level_limit);
  if ((reg(R_V0) & 0xFF) == 0 || psp_load_u16(reg(R_SP) + 16 + EQUIP_ENTRY_VALUE) >= (reg(R_V0) & 0xFF)) goto end;
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(4, eboot::part_level_tier);
  reg(R_S2) = kit::sext8(reg(R_V0) & 0xFF);
  reg(R_S1) = reg(R_S0) + ITEM_SCREEN_INNER_LIST;
  psp_store_u16(reg(R_S1) + ITEM_LIST_ENTRY_MARK, 0);
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = psp_load_u8(reg(R_SP) + 16 + EQUIP_ENTRY_KIND);
  reg(R_A2) = psp_load_u16(reg(R_SP) + 16 + EQUIP_ENTRY_ID);
  KIT_CALL_NOADDR(5, eboot::equip_kind_dispatch_a);
  psp_store_u32(reg(R_S1) + ITEM_LIST_ENTRY_RECORD, reg(R_V0));
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(6, eboot::part_level_price);
  psp_store_u32(reg(R_S1) + ITEM_LIST_ENTRY_PRICE, reg(R_V0));
  psp_store_u16(reg(R_S1) + ITEM_LIST_ENTRY_KIND, psp_load_u8(reg(R_SP) + 16 + EQUIP_ENTRY_KIND));
  psp_store_u16(reg(R_S1) + ITEM_LIST_ENTRY_ITEM, psp_load_u16(reg(R_SP) + 16 + EQUIP_ENTRY_ID));
  psp_store_u16(reg(R_S1) + ITEM_LIST_ENTRY_HALF_14, reg(R_S2) & 0xFFFF);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(kit::add(LEVEL_TIER_UPGRADES + UPGRADE_RECORD_MATERIAL_ITEM, kit::mul(reg(R_S2), UPGRADE_RECORD_SIZE)));
  reg(R_A2) = kit::sext16(psp_load_u16(kit::add(LEVEL_TIER_UPGRADES + UPGRADE_RECORD_MATERIAL_COUNT,
                                                kit::mul(reg(R_S2), UPGRADE_RECORD_SIZE))));
  KIT_CALL_NOADDR(7, item_owned_at_least);
  if (reg(R_V0) == 0) psp_store_u16(reg(R_S1) + ITEM_LIST_ENTRY_MARK, ITEM_LIST_ENTRY_MARK_GREYED);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(reg(R_S1) + ITEM_LIST_ENTRY_PRICE);
  KIT_CALL_NOADDR(8, player_value_at_least);
  if (reg(R_V0) == 0) psp_store_u16(reg(R_S1) + ITEM_LIST_ENTRY_MARK, ITEM_LIST_ENTRY_MARK_GREYED);
  reg(R_S3) = 1;
end:
  psp_store_u32(reg(R_S0) + ITEM_SCREEN_COUNT, reg(R_S3));
  psp_store_u16(reg(R_S0) + ITEM_SCREEN_PAGES, 1);
  psp_store_u16(reg(R_S0) + ITEM_SCREEN_PAGE, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
