// The carry-over's item-id lookup: an old save's item id to the same item's current id.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"

#include "game_records/edit_task/globals.h"

namespace game::edit_task {

using kit::reg;

namespace {

constexpr u32 OLD_IDS = 960;  // the table's entries; older ids have no counterpart

}  // namespace

// 0x09a66368 edit_item_id_convert
// a0 is not read; only the table is, nothing is written.
KIT_BODY(edit_item_id_convert) {
  KIT_ENTER(edit_item_id_convert);
  const u32 id = reg(R_A1) & 0xFFFF;
  reg(R_V0) = id < OLD_IDS ? psp_load_u16(EDIT_ITEM_ID_TABLE + 2 * id) : 0;
  KIT_RETURN();
}

}  // namespace game::edit_task
