// The material test of the workshop's lists: does the player own at least a number of an item,
// the item box and the pouch list counted together? Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"

namespace game::lobby_task {

using kit::reg;

// 0x09aa48f8 item_owned_at_least: a1 the item (0 is always met), a2 the count (signed); v0 = 1
// when the pouch list's and the item box's counts reach it. 16-byte frame (ours): s0 +0 (the item,
// then the pouch count), s1 the count +4, ra +8.
constexpr kit::frame_layout ITEM_OWNED_AT_LEAST_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(item_owned_at_least) {
  KIT_BEGIN(item_owned_at_least);
  if ((reg(R_A1) & 0xFFFF) == 0) {
    reg(R_V0) = 1;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(ITEM_OWNED_AT_LEAST_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  KIT_CALL_NOADDR(1, eboot::record_pair_table_lookup);
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_S0) = kit::sext16(reg(R_V0) & 0xFFFF);
  KIT_CALL_NOADDR(2, eboot::item_box_count);
  reg(R_V0) = kit::slt(kit::add(reg(R_V0), reg(R_S0)), reg(R_S1)) ? 0 : 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
