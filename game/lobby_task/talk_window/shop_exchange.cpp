// The equipment shop's exchange: the purchase or sale question set up for the chosen row, one
// frame of the yes/no answer, and the commit that pays or takes the price. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 KIND_WEAPON_A = 5, KIND_WEAPON_B = 6;
constexpr u32 PAD_CROSS = 0x4000, PAD_CIRCLE = 0x2000, PAD_RIGHT = 0x20, PAD_LEFT = 0x80;
constexpr u32 YES = 0, NO = 1;
constexpr u32 PREVIEW_RELOAD = 1;
// shop_commit's frame: the test record +20.
constexpr u32 COMMIT_RECORD = 20;

u32 mode(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_MODE)); }
u32 equipment_data() { return psp_load_u32(EQUIPMENT_DATA_PTR); }
bool weapon(u32 kind) { return kind == KIND_WEAPON_A || kind == KIND_WEAPON_B; }

}  // namespace

// 0x09aa06b0 shop_confirm_prepare: a0 = the EquipShopScreen; the sale question in mode 1, the
// purchase question in mode 0, nothing in any other. 16-byte frame: ra +12.
constexpr kit::frame_layout SHOP_CONFIRM_PREPARE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(shop_confirm_prepare);
KIT_BODY(shop_confirm_prepare) {
  KIT_BEGIN(shop_confirm_prepare);
  KIT_FRAME_OPEN(SHOP_CONFIRM_PREPARE_FRAME);
  if (mode(reg(R_A0)) == ITEM_SCREEN_MODE_SELL) {
    KIT_CALL_NOADDR(1, shop_sell_confirm_prepare);
  } else if (mode(reg(R_A0)) == ITEM_SCREEN_MODE_BUY) {
    KIT_CALL_NOADDR(2, shop_buy_confirm_prepare);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa0700 shop_buy_confirm_prepare: a0 = the record; the detail records of the chosen piece,
// the purchase question, and its warning when an armour piece does not suit the character.
// 16-byte frame: s0 the record +0, s1 the entry +4, s2 the kind +8, ra +12.
constexpr kit::frame_layout SHOP_BUY_CONFIRM_PREPARE_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(shop_buy_confirm_prepare);
KIT_BODY(shop_buy_confirm_prepare) {
  KIT_BEGIN(shop_buy_confirm_prepare);
  KIT_FRAME_OPEN(SHOP_BUY_CONFIRM_PREPARE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = current_entry(reg(R_S0));
  psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE, ITEM_SCREEN_LIST_QUESTION);
  psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGE, 0);
  reg(R_S2) = psp_load_u8(reg(R_S1) + ITEM_LIST_ENTRY_KIND);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(1, equipped_record_copy);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_ITEM);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, equip_preview_set);
  psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE_B, 0);
  LOBBY_SET_PROMPT(3, R_S0, ITEM_QUANTITY_TEXT_IDS);
  if (!weapon(reg(R_S2))) {
    reg(R_A0) = equipment_data();
    reg(R_A1) = kit::add(reg(R_S0), ITEM_SCREEN_TEXT_B);
    KIT_CALL_NOADDR(4, eboot::equip_fits_player);
    if ((reg(R_V0) & 0xFF) == 0) {
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE_B, 1);
      LOBBY_SET_PROMPT(5, R_S0, SHOP_UNSUITED_TEXT_ID);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa07e0 shop_sell_confirm_prepare: a0 = the record; the sale question on yes, or for a piece
// with a slot word set on no with its own text; a piece that sells for nothing says so. 16-byte
// frame: s0 the record +0, s1 the entry +4, s2 the box record +8, ra +12.
constexpr kit::frame_layout SHOP_SELL_CONFIRM_PREPARE_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(shop_sell_confirm_prepare);
KIT_BODY(shop_sell_confirm_prepare) {
  KIT_BEGIN(shop_sell_confirm_prepare);
  KIT_FRAME_OPEN(SHOP_SELL_CONFIRM_PREPARE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = current_entry(reg(R_S0));
  reg(R_S2) = kit::add(game_state() + GAME_STATE_EQUIP_BOX,
                       kit::mul(psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX), EQUIP_ENTRY_SIZE));
  psp_store_u8(reg(R_S0) + ITEM_SCREEN_CHOICE, YES);
  LOBBY_SET_PROMPT(1, R_S0, ITEM_QUANTITY_TEXT_IDS + 2);
  if (psp_load_u32(reg(R_S1) + ITEM_LIST_ENTRY_PRICE) == 0) LOBBY_SET_PROMPT(2, R_S0, ITEM_UNSELLABLE_TEXT_ID);
  reg(R_A0) = equipment_data();
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(3, eboot::equip_used_slot_count);
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_CHOICE, NO);
    LOBBY_SET_PROMPT(4, R_S0, SHOP_SLOTTED_SALE_TEXT_ID);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa08b8 yes_no_input: a0 = the record; one frame of the yes/no cursor +40. v0 = 0 yes, 3 no,
// 2 undecided (a first circle on yes only moves the cursor to no). 16-byte frame: s0 the record
// +8, ra +12.
constexpr kit::frame_layout YES_NO_INPUT_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(yes_no_input);
KIT_BODY(yes_no_input) {
  KIT_BEGIN(yes_no_input);
  KIT_FRAME_OPEN(YES_NO_INPUT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::buttons_unless_blocked, ::game::game_state());
  reg(R_V0) = reg(R_V0) & 0xFFFF;
  {
    const u32 cursor = kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_CHOICE));
    if ((reg(R_V0) & PAD_CROSS) != 0) {
      if (cursor == YES) {
        KIT_CALL_NOADDR_WITH(2, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(),
                             KIND_CONFIRM);
        reg(R_V0) = STEP_CONFIRMED;
      } else {
        KIT_CALL_NOADDR_WITH(3, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_BACK);
        reg(R_V0) = STEP_CANCELLED;
      }
    } else if ((reg(R_V0) & PAD_CIRCLE) != 0) {
      if (cursor != YES) {
        KIT_CALL_NOADDR_WITH(4, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_BACK);
        reg(R_V0) = STEP_CANCELLED;
      } else {
        KIT_CALL_NOADDR_WITH(5, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_BACK);
        psp_store_u8(reg(R_S0) + ITEM_SCREEN_CHOICE, NO);
        reg(R_V0) = STEP_RUNNING;
      }
    } else if ((reg(R_V0) & PAD_RIGHT) != 0) {
      if (cursor != NO) {
        KIT_CALL_NOADDR_WITH(6, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_MOVE);
        psp_store_u8(reg(R_S0) + ITEM_SCREEN_CHOICE, NO);
      }
      reg(R_V0) = STEP_RUNNING;
    } else if ((reg(R_V0) & PAD_LEFT) != 0) {
      if (cursor != YES) {
        KIT_CALL_NOADDR_WITH(7, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_MOVE);
        psp_store_u8(reg(R_S0) + ITEM_SCREEN_CHOICE, YES);
      }
      reg(R_V0) = STEP_RUNNING;
    } else {
      reg(R_V0) = STEP_RUNNING;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa1288 shop_commit: a0 = the record; the exchange carried out. A sale adds the price, drops
// the slot from the saved sets and empties it unless it is equipped (v0 = 1); a purchase takes the
// price, posts the first-purchase notices and answers 1 when the piece suits the character (its
// text then set), else 0. 32-byte frame: s0 the record +4, s1 the result +8, ra +12, the test
// record +20.
constexpr kit::frame_layout SHOP_COMMIT_FRAME{32, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(shop_commit);
KIT_BODY(shop_commit) {
  KIT_BEGIN(shop_commit);
  KIT_FRAME_OPEN(SHOP_COMMIT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = kit::add(reg(R_SP), COMMIT_RECORD);
  reg(R_A1) = 0;
  reg(R_A2) = EQUIP_ENTRY_SIZE;
  KIT_CALL_NOADDR(1, eboot::memset);
  psp_store_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = PREVIEW_RELOAD;
  KIT_CALL_NOADDR(2, equip_preview_set_mode);
  psp_store_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_SHOWN, 0);
  reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
  KIT_CALL_NOADDR(3, char_queue_drop_pending);
  KIT_CALL_NOADDR_WITH(4, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_TRADE);
  reg(R_S1) = 1;
  if (mode(reg(R_S0)) == ITEM_SCREEN_MODE_SELL) {
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u32(current_entry(reg(R_S0)) + ITEM_LIST_ENTRY_PRICE);
    KIT_CALL_NOADDR(5, eboot::balance_add_clamped);
    reg(R_A0) = kit::add(lobby_context(), LOBBY_CONTEXT_POINT_SUB_RECORD);
    reg(R_A1) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX) & 0xFFFF;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(6, equip_sets_drop_ref);
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX) & 0xFFFF;
    KIT_CALL_NOADDR(7, eboot::equip_box_remove);
  } else if (mode(reg(R_S0)) == ITEM_SCREEN_MODE_BUY) {
    psp_store_u8(reg(R_SP) + COMMIT_RECORD + EQUIP_ENTRY_KIND, psp_load_u8(current_entry(reg(R_S0)) + ITEM_LIST_ENTRY_KIND));
    psp_store_u16(reg(R_SP) + COMMIT_RECORD + EQUIP_ENTRY_ID, psp_load_u16(current_entry(reg(R_S0)) + ITEM_LIST_ENTRY_ITEM));
    reg(R_A0) = equipment_data();
    reg(R_A1) = kit::add(reg(R_SP), COMMIT_RECORD);
    KIT_CALL_NOADDR(8, eboot::equip_fits_player);
    if ((reg(R_V0) & 0xFF) == 1) {
      LOBBY_SET_PROMPT(9, R_S0, SHOP_BOUGHT_TEXT_ID);
      {
        const u32 kind = psp_load_u8(reg(R_SP) + COMMIT_RECORD + EQUIP_ENTRY_KIND);
        if (weapon(kind) && kind != psp_load_u8(game_state() + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_KIND)) {
          LOBBY_SET_PROMPT(10, R_S0, SHOP_BOUGHT_SWITCH_TEXT_ID);
        }
      }
    } else {
      reg(R_S1) = 0;
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_SP), COMMIT_RECORD);
    KIT_CALL_NOADDR(11, equip_first_make_notices);
    reg(R_A0) = game_state();
    reg(R_A1) = kit::neg(psp_load_u32(current_entry(reg(R_S0)) + ITEM_LIST_ENTRY_PRICE));
    KIT_CALL_NOADDR(12, eboot::balance_add_clamped);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
