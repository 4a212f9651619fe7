// The materials of a forge: the material lines of the chosen recipe or upgrade taken from the
// player, each from the pouch first and the rest from the item storage. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/eboot/equip_recipe.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/upgrade_record.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 KIND_MAIN_A = 5;
constexpr u32 MAKE = 0;
constexpr u32 UPGRADE = 1;

u32 selected(u32 screen) {
  return kit::add(psp_load_u32(screen + ITEM_SCREEN_ENTRIES),
                  kit::mul(psp_load_u32(screen + ITEM_SCREEN_INDEX), ITEM_LIST_ENTRY_SIZE));
}
u32 variant(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_MODE)); }
u32 mode(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_CURSOR_B)); }
u32 record(u32 table, u32 size, u32 index) { return kit::add(table, kit::mul(index, size)); }

}  // namespace

// The material lines from s2 on (s0 counts them, up to COUNT): each line with an item is taken.
#define TAKE_LINES(N, COUNT)                                                   \
  for (reg(R_S0) = 0; reg(R_S0) < (COUNT); reg(R_S0) = kit::add(reg(R_S0), 1)) { \
    if (psp_load_u16(reg(R_S2)) != 0) {                                        \
      reg(R_A1) = psp_load_u16(reg(R_S2));                                     \
      reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S2) + 2));                    \
      KIT_CALL_NOADDR(N, item_take_pouch_first);                               \
    }                                                                          \
    reg(R_S2) = kit::add(reg(R_S2), EQUIP_RECIPE_LINE_SIZE);                   \
  }

// 0x09aa5a80 forge_materials_consume: a0 the screen; the material lines of the selected entry by
// the variant +36 and the mode +37 (other values take nothing). 16-byte frame: s0 the line count
// +0, s1 the screen +4, s2 the line +8, ra +12. The line loops start with s2 at the first line:
// 0x09aa5b00 a recipe's, 0x09aa5b9c an upgrade's; 0x09aa5b30 chooses a main piece's upgrade
// table, 0x09aa5bcc the part pieces' step, 0x09aa5c10 and 0x09aa5c40 their make and upgrade.
constexpr kit::frame_layout FORGE_MATERIALS_CONSUME_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(forge_materials_consume, inner(0x09aa5b00), inner(0x09aa5b30), inner(0x09aa5b9c), inner(0x09aa5bcc),
            inner(0x09aa5c10), inner(0x09aa5c40), inner(0x09aa5c64), inner(0x09aa5c68));
KIT_BODY(forge_materials_consume) {
  KIT_BEGIN(forge_materials_consume);
  KIT_FRAME_OPEN(FORGE_MATERIALS_CONSUME_FRAME);
  reg(R_S1) = reg(R_A0);
  if (variant(reg(R_S1)) == 1) goto part_pieces;
  if (variant(reg(R_S1)) != 0) goto exit;
  if (mode(reg(R_S1)) == UPGRADE) goto main_upgrade;
  if (mode(reg(R_S1)) != MAKE) goto exit;
  reg(R_S2) = record(MAIN_RECIPES, EQUIP_RECIPE_SIZE, psp_load_u16(selected(reg(R_S1)) + ITEM_LIST_ENTRY_HALF_14)) +
              EQUIP_RECIPE_MATERIAL_ITEM;
  KIT_LABEL(0x09aa5b00);  // a recipe's four lines
  TAKE_LINES(1, EQUIP_RECIPE_LINES);
  goto exit;

main_upgrade:
  KIT_LABEL(0x09aa5b30);
  if (psp_load_u8(selected(reg(R_S1)) + ITEM_LIST_ENTRY_KIND) == KIND_MAIN_A) {
    reg(R_S2) = record(MAIN_UPGRADES, UPGRADE_RECORD_SIZE, psp_load_u16(selected(reg(R_S1)) + ITEM_LIST_ENTRY_ITEM));
  } else {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u8(selected(reg(R_S1)) + ITEM_LIST_ENTRY_KIND);
    reg(R_A2) = psp_load_u16(selected(reg(R_S1)) + ITEM_LIST_ENTRY_ITEM);
    KIT_CALL_NOADDR(2, equip_class_is_10);
    if (reg(R_V0) != 1) goto exit;
    reg(R_S2) = record(CLASS10_UPGRADES, UPGRADE_RECORD_SIZE, psp_load_u16(selected(reg(R_S1)) + ITEM_LIST_ENTRY_ITEM));
  }
  KIT_LABEL(0x09aa5b9c);  // an upgrade's four lines
  TAKE_LINES(3, UPGRADE_RECORD_LINES);
  goto exit;

part_pieces:
  KIT_LABEL(0x09aa5bcc);
  if (mode(reg(R_S1)) == UPGRADE) goto part_upgrade;
  if (mode(reg(R_S1)) != MAKE) goto exit;
  KIT_LABEL(0x09aa5c10);  // the recipe of the outer list's entry at the selected index
  reg(R_S2) = record(EQUIP_RECIPES, EQUIP_RECIPE_SIZE,
                     psp_load_u16(kit::add(reg(R_S1) + ITEM_SCREEN_ENTRY_ARRAY,
                                           kit::mul(psp_load_u32(reg(R_S1) + ITEM_SCREEN_INDEX), ITEM_LIST_ENTRY_SIZE)) +
                                  ITEM_LIST_ENTRY_HALF_14)) +
              EQUIP_RECIPE_MATERIAL_ITEM;
  TAKE_LINES(4, EQUIP_RECIPE_LINES);
  goto exit;

part_upgrade:
  KIT_LABEL(0x09aa5c40);  // only the tier's first line
  reg(R_S2) = record(LEVEL_TIER_UPGRADES, UPGRADE_RECORD_SIZE, psp_load_u16(selected(reg(R_S1)) + ITEM_LIST_ENTRY_HALF_14));
  TAKE_LINES(5, 1);

exit:
  KIT_LABEL(0x09aa5c64);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09aa5c68);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09aa5c80 item_take_pouch_first: a1 the item (0: nothing), a2 the count (s16); the pouch's
// count of the item first, the rest from the item storage. 16-byte frame (ours): s0 the item +0,
// s1 the count, then what the storage gives, +4, ra +8.
constexpr kit::frame_layout ITEM_TAKE_POUCH_FIRST_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(item_take_pouch_first) {
  KIT_BEGIN(item_take_pouch_first);
  if ((reg(R_A1) & 0xFFFF) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(ITEM_TAKE_POUCH_FIRST_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = kit::sext16(reg(R_A2) & 0xFFFF);
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  KIT_CALL_NOADDR(1, eboot::record_pair_table_lookup);
  reg(R_V0) = kit::sext16(reg(R_V0) & 0xFFFF);
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = reg(R_S0);
  if (kit::slt(reg(R_V0), reg(R_S1)) != 0) {
    reg(R_A2) = kit::neg(reg(R_V0));
    reg(R_S1) = kit::sub(reg(R_S1), reg(R_V0));
    KIT_CALL_NOADDR(2, eboot::pouch_count_add);
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(3, eboot::item_store_remove);
  } else {
    reg(R_A2) = kit::neg(reg(R_S1));
    KIT_CALL_NOADDR(4, eboot::pouch_count_add);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
