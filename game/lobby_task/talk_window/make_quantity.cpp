// The slot-item workshop's make quantity: can the player make q items of a recipe entry now
// (funds, every material line times q, room in the item box, q below 100)? And the cost of a
// recipe entry, half the made item's value. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game_records/eboot/equip_recipe.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 QUANTITY_LIMIT = 100;

u32 recipe_line(u32 entry, u32 line) {
  return kit::add(ITEM_RECIPES + EQUIP_RECIPE_SIZE * psp_load_u16(entry + ITEM_LIST_ENTRY_HALF_14),
                  EQUIP_RECIPE_LINE_SIZE * line);
}

}  // namespace

// 0x09aa90c0 item_half_value: a1 the item id; its value halved (the sign kept), 0 becoming 1.
KIT_BODY(item_half_value) {
  KIT_ENTER(item_half_value);
  const u32 half = kit::sra(
      psp_load_u32(kit::add(ITEM_DATA_TABLE + ITEM_DATA_TABLE_BUY_PRICE, kit::mul(reg(R_A1) & 0xFFFF, ITEM_DATA_TABLE_SIZE))), 1);
  reg(R_V0) = half == 0 ? 1 : half;
  KIT_RETURN();
}

// 0x09aa90f8 make_quantity_possible_selected: a0 the screen, a1 the quantity; the answer for the
// selected entry of the active list.
KIT_BODY(make_quantity_possible_selected) {
  KIT_ENTER(make_quantity_possible_selected);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = kit::add(psp_load_u32(reg(R_A0) + ITEM_SCREEN_ENTRIES),
                       kit::mul(psp_load_u32(reg(R_A0) + ITEM_SCREEN_INDEX), ITEM_LIST_ENTRY_SIZE));
  KIT_TAIL(make_quantity_possible);
}

// 0x09aa9110 make_quantity_possible: a0 the screen, a1 the recipe entry, a2 the quantity (its low
// byte, signed; a2 = 0 is never possible); v0 = 1 when that many can be made. 32-byte frame (ours):
// s0 the screen +0, s1 the entry +4, s2 the quantity +8, s3 the material line +12, ra +16.
constexpr kit::frame_layout MAKE_QUANTITY_POSSIBLE_FRAME{
    32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(make_quantity_possible) {
  KIT_BEGIN(make_quantity_possible);
  if (reg(R_A2) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(MAKE_QUANTITY_POSSIBLE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = kit::sext8(reg(R_A2) & 0xFF);
  reg(R_A1) = kit::mul(psp_load_u32(reg(R_S1) + ITEM_LIST_ENTRY_PRICE), reg(R_S2));
  KIT_CALL_NOADDR(1, player_value_at_least);
  if ((reg(R_V0) & 0xFF) == 0) goto refused;
  for (reg(R_S3) = 0; reg(R_S3) < EQUIP_RECIPE_LINES; reg(R_S3) = kit::add(reg(R_S3), 1)) {
    if (psp_load_u16(recipe_line(reg(R_S1), reg(R_S3)) + EQUIP_RECIPE_MATERIAL_ITEM) == 0) continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(recipe_line(reg(R_S1), reg(R_S3)) + EQUIP_RECIPE_MATERIAL_ITEM);
    reg(R_A2) = kit::mul(kit::sext16(psp_load_u16(recipe_line(reg(R_S1), reg(R_S3)) + EQUIP_RECIPE_MATERIAL_COUNT)),
                         reg(R_S2));
    KIT_CALL_NOADDR(2, item_owned_at_least);
    if ((reg(R_V0) & 0xFF) == 0) goto refused;
  }
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_ITEM);
  KIT_CALL_NOADDR(3, eboot::item_box_room);
  if (kit::slt(reg(R_V0), reg(R_S2)) != 0) goto refused;
  reg(R_V0) = kit::slt(reg(R_S2), QUANTITY_LIMIT);
  goto out;
refused:
  reg(R_V0) = 0;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
