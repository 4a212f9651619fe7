// Carrying out a trade of the item screen: the money, the items between the vendor and the pouch
// copy or the item box, the registered items 829 to 859, the notices, and writing the pouch copy
// back. Nothing is checked here: the quantity step and the list marks did that. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game/lobby_task/lobby_scene/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 NOTICE_REGISTERED = 4;
constexpr u32 NOTICE_ITEM_829 = 5;
constexpr u32 NOTICE_ITEM_830 = 6;
constexpr u32 NOTICE_TO_BOX = 10;
constexpr u32 ITEM_829 = 829;
constexpr u32 BOX_ANY_SLOT = 0xFFFF;

u32 item_record(u32 id) { return kit::add(ITEM_DATA_TABLE, kit::mul(id, ITEM_DATA_TABLE_SIZE)); }

}  // namespace

// 0x09a7fd08 item_trade_commit: a0 the screen. 32-byte frame (ours): s0 the screen +0, s1 the item
// id +4, s2 the unit price +8, s3 the quantity +12, ra +16.
constexpr kit::frame_layout ITEM_TRADE_COMMIT_FRAME{
    32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(item_trade_commit) {
  KIT_BEGIN(item_trade_commit);
  KIT_FRAME_OPEN(ITEM_TRADE_COMMIT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u16(current_entry(reg(R_S0)) + ITEM_LIST_ENTRY_ITEM);
  reg(R_S2) = psp_load_u32(current_entry(reg(R_S0)) + ITEM_LIST_ENTRY_PRICE);
  reg(R_S3) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_QUANTITY);
  KIT_CALL_NOADDR_WITH(1, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_TRADE);
  if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_MODE) == ITEM_SCREEN_MODE_BUY) {
    KIT_CALL_NOADDR_WITH(2, eboot::balance_add_clamped, game_state(), kit::neg(kit::mul(reg(R_S2), reg(R_S3))));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(3, id_in_831_859);
    if (reg(R_V0) == 1) {
      reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(4, eboot::item_flag_set);
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(5, eboot::id_table_bits_set);
      reg(R_A0) = lobby_context();
      reg(R_A1) = NOTICE_REGISTERED;
      KIT_CALL_NOADDR(6, lobby_post_msg_throttled);
      goto write_back;
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(7, id_is_829_or_830);
    if (reg(R_V0) == 1) {
      reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(8, eboot::item_flag_set);
      KIT_CALL_NOADDR_WITH(9, lobby_post_msg, lobby_context(),
                           reg(R_S1) == ITEM_829 ? NOTICE_ITEM_829 : NOTICE_ITEM_830);
      goto write_back;
    }
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = kit::sext16(reg(R_S3) & 0xFFFF);
    KIT_CALL_NOADDR(10, eboot::saved_pouch_add);
  } else if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_MODE) == ITEM_SCREEN_MODE_SELL) {
    KIT_CALL_NOADDR_WITH(11, eboot::balance_add_clamped, game_state(), kit::mul(reg(R_S2), reg(R_S3)));
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    if (psp_load_u8(item_record(reg(R_S1)) + ITEM_DATA_TABLE_STACK_LIMIT) == ITEM_DATA_TABLE_SINGLE_PIECE) {
      reg(R_A1) = kit::sext16(psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX) & 0xFFFF);
      KIT_CALL_NOADDR(12, eboot::saved_pouch_slot_clear);
    } else {
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = kit::sext16(kit::neg(reg(R_S3)) & 0xFFFF);
      KIT_CALL_NOADDR(13, eboot::saved_pouch_add);
    }
  } else if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_MODE) == ITEM_SCREEN_MODE_BUY_TO_BOX) {
    KIT_CALL_NOADDR_WITH(14, eboot::balance_add_clamped, game_state(), kit::neg(kit::mul(reg(R_S2), reg(R_S3))));
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S3) & 0xFFFF;
    reg(R_A3) = BOX_ANY_SLOT;
    KIT_CALL_NOADDR(15, eboot::item_store_put);
    KIT_CALL_NOADDR_WITH(16, lobby_post_msg, lobby_context(), NOTICE_TO_BOX);
  }
write_back:
  reg(R_A0) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_OWN_PLAYER);
  KIT_CALL_NOADDR(17, eboot::pouch_load_copy);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
