// The recipe catalogue's kind ranges (where each part kind's recipes start and end) and the
// random result of a main-piece recipe with an extended id. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/equip_recipe.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"
#include "game_records/lobby_task/random_result_row.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 PART_KINDS = 5;
constexpr u32 END_KIND = 0xFF;
constexpr u32 NOT_CHOSEN = 0xFFFFFFFF;  // s2 until a row matches

u32 recipe_kind(u32 index) { return psp_load_u8(kit::add(EQUIP_RECIPES, kit::mul(index, EQUIP_RECIPE_SIZE))); }
// Entry k of the ranges: first at +4k, last at +4k + 2. Kinds outside 0..4 have none.
void set_range(u32 kind, u32 half, u32 index) {
  if (kind < PART_KINDS) psp_store_u16(RECIPE_KIND_RANGES + 4 * kind + 2 * half, index & 0xFFFF);
}

}  // namespace

// 0x09aa6ab8 recipe_kind_ranges_build: the first and last index of each part kind's recipes in
// EQUIP_RECIPES, whose records of one kind stand together until the 0xFF end. A kind that does
// not occur keeps {0, 0}; a kind outside 0..4 is skipped, so that every write stays inside the
// five ranges. 16-byte frame (ours): ra +0.
constexpr kit::frame_layout RECIPE_KIND_RANGES_BUILD_FRAME{16, {{R_RA, 0}}};
KIT_BODY(recipe_kind_ranges_build) {
  KIT_BEGIN(recipe_kind_ranges_build);
  KIT_FRAME_OPEN(RECIPE_KIND_RANGES_BUILD_FRAME);
  reg(R_A0) = RECIPE_KIND_RANGES;
  reg(R_A1) = 0;
  reg(R_A2) = 4 * PART_KINDS;
  KIT_CALL_NOADDR(1, eboot::memset);
  {
    u32 current = recipe_kind(0);
    set_range(current, 0, 0);
    for (u32 i = 0; current != END_KIND; i = kit::add(i, 1)) {
      const u32 kind = recipe_kind(i);
      if (kind == current) continue;
      set_range(current, 1, kit::sub(i, 1));
      current = kind;
      set_range(kind, 0, i);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa6410 recipe_random_result: a0 the screen; rolls 0..99 on the random stream 2 and takes,
// from the last RANDOM_RESULT_ROWS row whose key is the selected recipe's first material, the
// kind and the id of the roll's column into the preview record and the selected entry. Without a
// matching row nothing is chosen and the entry and the preview are left as they are.
// 32-byte frame (ours): s0 the entry +0, s1 the id +4, s2 the kind +8, s3 the roll +12, s4 the
// screen +16, s5 the key +20, ra +24. The row loop (0x09aa64a4) keeps the row in v1.
constexpr kit::frame_layout RECIPE_RANDOM_RESULT_FRAME{
    32, {{R_RA, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(recipe_random_result, inner(0x09aa64a4), inner(0x09aa64e0));
KIT_BODY(recipe_random_result) {
  KIT_BEGIN(recipe_random_result);
  KIT_FRAME_OPEN(RECIPE_RANDOM_RESULT_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S0) = kit::add(psp_load_u32(reg(R_S4) + ITEM_SCREEN_ENTRIES),
                       kit::mul(psp_load_u32(reg(R_S4) + ITEM_SCREEN_INDEX), ITEM_LIST_ENTRY_SIZE));
  reg(R_S1) = 0;
  reg(R_S2) = NOT_CHOSEN;
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  KIT_CALL_NOADDR(1, eboot::random16_stream2_saved);
  kit::divu(reg(R_V0) & 0xFFFF, 100);
  reg(R_S3) = guest_regs.hi;
  reg(R_S5) = psp_load_u16(kit::add(MAIN_RECIPES + EQUIP_RECIPE_MATERIAL_ITEM,
                                    kit::mul(psp_load_u16(reg(R_S0) + ITEM_LIST_ENTRY_HALF_14), EQUIP_RECIPE_SIZE)));
  reg(R_V1) = RANDOM_RESULT_ROWS;
  KIT_LABEL(0x09aa64a4);  // the rows: every matching row replaces the choice
  for (; psp_load_u16(reg(R_V1) + RANDOM_RESULT_ROW_KEY) != 0; reg(R_V1) = kit::add(reg(R_V1), RANDOM_RESULT_ROW_SIZE)) {
    if (psp_load_u16(reg(R_V1) + RANDOM_RESULT_ROW_KEY) != reg(R_S5)) continue;
    reg(R_S2) = psp_load_u8(reg(R_V1) + RANDOM_RESULT_ROW_KIND);
    reg(R_S1) = psp_load_u16(reg(R_V1) + (reg(R_S3) < RANDOM_RESULT_ROW_RARE_ROLL_END         ? RANDOM_RESULT_ROW_RARE_ID
                                          : reg(R_S3) < RANDOM_RESULT_ROW_UNCOMMON_ROLL_END ? RANDOM_RESULT_ROW_UNCOMMON_ID
                                                                       : RANDOM_RESULT_ROW_COMMON_ID));
  }
  if (reg(R_S2) == NOT_CHOSEN) goto out;
  KIT_LABEL(0x09aa64e0);  // s2 the kind, s1 the id, s4 the screen, s0 the entry
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, equip_preview_set);
  psp_store_u16(reg(R_S0) + ITEM_LIST_ENTRY_KIND, reg(R_S2) & 0xFF);
  psp_store_u16(reg(R_S0) + ITEM_LIST_ENTRY_ITEM, reg(R_S1) & 0xFFFF);
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
