// The equipment shop screen (lobby mode 10): the conversation around the shop menu, the menu's
// thirteen states reached through the overlay's state table, and their common drawing tail. The
// states are blocks of equip_shop_step, run on its frame, and leave through that tail.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/equip_entry.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 INNER_STATES = 13;
constexpr u32 MENU_WINDOW_KIND = 1;
constexpr u32 PANEL_LAYER = 2;
constexpr u32 PAGE_FAREWELL = 3;
constexpr u32 OPTION_ROWS_TOP = 2;
constexpr u32 OPTION_ROWS_CATEGORY = 5;
constexpr u32 STATE_KIND = 2, STATE_GOODS_WAIT = 4, STATE_GOODS = 6, STATE_CONFIRM = 8, STATE_TO_BOX = 10,
              STATE_BOX = 11, STATE_WAIT_REQUESTS = 12, STATE_MODE = 1, STATE_CATEGORY = 3, STATE_BACK_WAIT = 5;
constexpr u32 MSG_STORED = 15;
constexpr u32 SOUND_BOUGHT_AND_EQUIPPED = 15;
constexpr u32 YES = 0, NO = 1;

u32 s0() { return reg(R_S0); }
u32 inner_state() { return kit::sext8(psp_load_u8(s0() + ITEM_SCREEN_STEP)); }
void inner_to(u32 state) { psp_store_u8(s0() + ITEM_SCREEN_STEP, state & 0xFF); }
u32 outer_state(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_PHASE)); }
void flags_set(u32 bits) { psp_store_u32(s0() + ITEM_SCREEN_FLAGS, psp_load_u32(s0() + ITEM_SCREEN_FLAGS) | bits); }
void flags_clear(u32 bits) {
  psp_store_u32(s0() + ITEM_SCREEN_FLAGS, psp_load_u32(s0() + ITEM_SCREEN_FLAGS) & ~bits);
}
// The ShopListEntry the cursor selected.
u32 chosen_entry() {
  return kit::add(psp_load_u32(s0() + ITEM_SCREEN_ENTRIES),
                  kit::mul(psp_load_u32(s0() + ITEM_SCREEN_INDEX), ITEM_LIST_ENTRY_SIZE));
}

}  // namespace

// 0x09a9fac8 equip_shop_update: a0 = the EquipShopScreen; one frame of the outer state +32 (the
// conversation, the menu, the closing page, the close). 16-byte frame (ours): s0 the record +8,
// ra +12.
constexpr kit::frame_layout EQUIP_SHOP_UPDATE_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(equip_shop_update);
KIT_BODY(equip_shop_update) {
  KIT_BEGIN(equip_shop_update);
  KIT_FRAME_OPEN(EQUIP_SHOP_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (outer_state(s0()) == 0) {
    KIT_CALL_NOADDR_WITH(1, lobby_menu_record_reset, s0());
    psp_store_u8(s0() + ITEM_SCREEN_MENU_COUNT, 0);
    psp_store_u8(s0() + ITEM_SCREEN_KIND, 1);
    psp_store_u32(s0() + ITEM_SCREEN_QUANTITY, 1);
    KIT_CALL_NOADDR_WITH(2, equip_preview_create, s0());
    reg(R_A0) = lobby_context();
    reg(R_A1) = psp_load_u32(s0() + ITEM_SCREEN_PARTNER);
    KIT_CALL_NOADDR(3, talk_start);
    psp_store_u8(s0() + ITEM_SCREEN_PHASE, kit::add(outer_state(s0()), 1));
  } else if (outer_state(s0()) == 1) {
    KIT_CALL_NOADDR_WITH(4, talk_update, lobby_context(), 0);
    if (reg(R_V0) == STEP_CONFIRMED) psp_store_u8(s0() + ITEM_SCREEN_PHASE, kit::add(outer_state(s0()), 1));
  } else if (outer_state(s0()) == 2) {
    KIT_CALL_NOADDR_WITH(5, equip_shop_step, s0());
    if (reg(R_V0) == STEP_CONFIRMED || reg(R_V0) == STEP_CANCELLED) {
      psp_store_u8(s0() + ITEM_SCREEN_PHASE, kit::add(outer_state(s0()), 1));
      reg(R_A0) = lobby_context();
      reg(R_A1) = PAGE_FAREWELL;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(6, talk_set_page);
    }
  } else if (outer_state(s0()) == 3) {
    KIT_CALL_NOADDR_WITH(7, talk_update, lobby_context(), 0);
    if (reg(R_V0) == STEP_CONFIRMED) psp_store_u8(s0() + ITEM_SCREEN_PHASE, kit::add(outer_state(s0()), 1));
  } else if (outer_state(s0()) == 4) {
    KIT_CALL_NOADDR_WITH(8, equip_preview_destroy, s0());
    KIT_CALL_NOADDR_WITH(9, item_screen_close, s0());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9fc10 equip_shop_step: a0 = the record; the state block of the inner state +33 from
// SHOP_STATE_CASES (a0 = s0 = the record, a1 = the state), which leaves through the common exit
// 0x09aa021c (a0 = s0), the tail 0x09aa0220 (the window and the panel layer drawn, v0 = 2) and
// the return 0x09aa0238; a state outside the table only draws. v0 = 2, or 3 when the player left
// the mode list. One guest routine: the thirteen state blocks, reached only through the table,
// run on its 16-byte frame (ours): s0 +0, s1 +4, s2 +8, ra +12. The calls are numbered by block:
// bnn for state b - 1.
constexpr kit::frame_layout EQUIP_SHOP_STEP_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(equip_shop_step, inner(0x09a9fc50), inner(0x09a9fc5c), inner(0x09a9fcdc), inner(0x09a9fd88),
            inner(0x09a9fe10), inner(0x09a9fe34), inner(0x09a9fe68), inner(0x09a9fef0), inner(0x09a9ff70),
            inner(0x09aa0054), inner(0x09aa0118), inner(0x09aa0174), inner(0x09aa01e4), inner(0x09aa021c),
            inner(0x09aa0220), inner(0x09aa0238));
KIT_BODY(equip_shop_step) {
  KIT_BEGIN(equip_shop_step);
  KIT_FRAME_OPEN(EQUIP_SHOP_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = inner_state();
  if (reg(R_A1) < INNER_STATES) KIT_JUMP(psp_load_u32(SHOP_STATE_CASES + 4 * reg(R_A1)));
  goto tail;

  // 0x09a9fc50 shop_state_open: state 0, the mode list set up; runs on into state 1.
  KIT_LABEL(0x09a9fc50);
  inner_to(kit::add(inner_state(), 1));
  KIT_CALL_NOADDR_WITH(101, option_list_top_set, s0());
  goto shop_state_mode;

  // 0x09a9fc5c shop_state_mode: state 1, the mode list. Backed out, the menu answers 3 at once;
  // buying opens the shop-kind list, selling the equipment-box list.
  KIT_LABEL(0x09a9fc5c);
shop_state_mode:
  KIT_CALL_NOADDR_WITH(201, confirm_cancel_step, s0());
  if (reg(R_V0) == STEP_CANCELLED) goto step_return;
  if (reg(R_V0) == STEP_CONFIRMED) {
    psp_store_u32(s0() + ITEM_SCREEN_PROMPT, 0);
    psp_store_u8(s0() + ITEM_SCREEN_CURSOR_B, 0);
    if (psp_load_u8(s0() + ITEM_SCREEN_MODE) == 0) {
      psp_store_u32(s0() + ITEM_SCREEN_MENU_DATA, SHOP_KIND_LIST);
      flags_set(ITEM_SCREEN_FLAG_KIND_LIST);
      inner_to(kit::add(inner_state(), 1));
    } else {
      reg(R_A0) = s0();
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(202, box_list_build);
      KIT_CALL_NOADDR_WITH(203, ctx_release_resource, s0());
      psp_store_u16(s0() + ITEM_SCREEN_PAGE, 0);
      psp_store_u32(s0() + ITEM_SCREEN_INDEX, 0);
      inner_to(STATE_BOX);
    }
  }
  goto common_exit;

  // 0x09a9fcdc shop_state_kind: state 2, the shop-kind list; back to the mode list or on to the
  // chosen kind's category list.
  KIT_LABEL(0x09a9fcdc);
  KIT_CALL_NOADDR_WITH(301, confirm_cancel_step, s0());
  if (reg(R_V0) == STEP_CANCELLED) {
    KIT_CALL_NOADDR_WITH(302, option_list_top_set, s0());
    flags_clear(ITEM_SCREEN_FLAG_KIND_LIST);
    inner_to(kit::sub(inner_state(), 1));
  } else if (reg(R_V0) == STEP_CONFIRMED) {
    psp_store_u32(s0() + ITEM_SCREEN_PROMPT, 0);
    psp_store_u8(s0() + ITEM_SCREEN_CURSOR_C, 0);
    psp_store_u32(s0() + ITEM_SCREEN_MENU_DATA,
                  psp_load_u8(s0() + ITEM_SCREEN_CURSOR_B) == 0 ? SHOP_CATEGORY_LIST_A : SHOP_CATEGORY_LIST_B);
    psp_store_u8(s0() + ITEM_SCREEN_MENU_COUNT, OPTION_ROWS_CATEGORY);
    flags_clear(ITEM_SCREEN_FLAG_KIND_LIST);
    flags_set(ITEM_SCREEN_FLAG_CATEGORY_LIST);
    inner_to(kit::add(inner_state(), 1));
  }
  goto common_exit;

  // 0x09a9fd88 shop_state_category: state 3, the category list; back to the shop-kind list or on to
  // the list of goods after the countdown.
  KIT_LABEL(0x09a9fd88);
  KIT_CALL_NOADDR_WITH(401, confirm_cancel_step, s0());
  if (reg(R_V0) == STEP_CANCELLED) {
    psp_store_u32(s0() + ITEM_SCREEN_MENU_DATA, SHOP_KIND_LIST);
    psp_store_u8(s0() + ITEM_SCREEN_MENU_COUNT, OPTION_ROWS_TOP);
    flags_clear(ITEM_SCREEN_FLAG_CATEGORY_LIST);
    flags_set(ITEM_SCREEN_FLAG_KIND_LIST);
    inner_to(kit::sub(inner_state(), 1));
  } else if (reg(R_V0) == STEP_CONFIRMED) {
    psp_store_u32(s0() + ITEM_SCREEN_PROMPT, 0);
    psp_store_u8(s0() + ITEM_SCREEN_DRAW_STATE, ITEM_SCREEN_LIST_GOODS);
    KIT_CALL_NOADDR_WITH(402, shop_list_build, s0());
    KIT_CALL_NOADDR_WITH(403, ctx_release_resource, s0());
    psp_store_u16(s0() + ITEM_SCREEN_PAGE, 0);
    psp_store_u32(s0() + ITEM_SCREEN_INDEX, 0);
    inner_to(STATE_GOODS_WAIT);
  }
  goto common_exit;

  // 0x09a9fe10 shop_state_wait_goods: state 4, the countdown before the list of goods.
  KIT_LABEL(0x09a9fe10);
  KIT_CALL_NOADDR_WITH(501, menu_countdown_step, s0());
  if ((reg(R_V0) & 0xFF) == 1) inner_to(STATE_GOODS);
  goto common_exit;

  // 0x09a9fe34 shop_state_wait_back: state 5, the countdown after a list was left: back to the mode
  // list from the sale list, to the category list from the goods.
  KIT_LABEL(0x09a9fe34);
  KIT_CALL_NOADDR_WITH(601, menu_countdown_step_b, s0());
  if ((reg(R_V0) & 0xFF) == 1) {
    inner_to(kit::sext8(psp_load_u8(s0() + ITEM_SCREEN_MODE)) == ITEM_SCREEN_MODE_SELL ? STATE_MODE : STATE_CATEGORY);
  }
  goto common_exit;

  // 0x09a9fe68 shop_state_goods: state 6, the list of goods; a chosen piece asks the purchase
  // question, with the warning first when it does not suit the character.
  KIT_LABEL(0x09a9fe68);
  KIT_CALL_NOADDR_WITH(701, shop_list_input, s0());
  if (reg(R_V0) == STEP_CANCELLED) {
    inner_to(STATE_BACK_WAIT);
  } else if (reg(R_V0) == STEP_CONFIRMED) {
    flags_clear(ITEM_SCREEN_FLAG_COMPARING);
    KIT_CALL_NOADDR_WITH(702, shop_confirm_prepare, s0());
    if (psp_load_u8(s0() + ITEM_SCREEN_DRAW_STATE_B) == 0) {
      psp_store_u8(s0() + ITEM_SCREEN_CHOICE, YES);
      flags_set(ITEM_SCREEN_FLAG_ASKING);
      inner_to(STATE_CONFIRM);
    } else {
      psp_store_u8(s0() + ITEM_SCREEN_CHOICE, NO);
      flags_set(ITEM_SCREEN_FLAG_ASKING);
      inner_to(kit::add(inner_state(), 1));
    }
  }
  goto common_exit;

  // 0x09a9fef0 shop_state_buy_warning: state 7, the warning that the piece does not suit; no goes
  // back to the goods rebuilt, yes on to the purchase question.
  KIT_LABEL(0x09a9fef0);
  KIT_CALL_NOADDR_WITH(801, yes_no_input, s0());
  if (reg(R_V0) == STEP_CANCELLED) {
    KIT_CALL_NOADDR_WITH(802, shop_list_build, s0());
    KIT_CALL_NOADDR_WITH(803, shop_detail_refresh, s0());
    flags_clear(ITEM_SCREEN_FLAG_ASKING);
    inner_to(STATE_GOODS);
  } else if (reg(R_V0) == STEP_CONFIRMED) {
    LOBBY_SET_PROMPT(804, R_S0, ITEM_QUANTITY_TEXT_IDS);
    psp_store_u8(s0() + ITEM_SCREEN_CHOICE, YES);
    flags_set(ITEM_SCREEN_FLAG_ASKING);
    inner_to(STATE_CONFIRM);
  }
  goto common_exit;

  // 0x09a9ff70 shop_state_confirm: state 8, the purchase or sale question. A sale, taken or
  // declined, rebuilds the box list with its pages kept; a purchase asks whether to equip the piece
  // when shop_commit answers 1, else stores it; a declined purchase returns to the goods.
  KIT_LABEL(0x09a9ff70);
  KIT_CALL_NOADDR_WITH(901, confirm_yes_no_step, s0());
  if (reg(R_V0) != STEP_CONFIRMED && reg(R_V0) != STEP_CANCELLED) goto common_exit;
  flags_clear(ITEM_SCREEN_FLAG_ASKING);
  if (psp_load_u8(s0() + ITEM_SCREEN_MODE) != 0) {
    if (reg(R_V0) == STEP_CONFIRMED) KIT_CALL_NOADDR_WITH(902, shop_commit, s0());
    reg(R_A0) = s0();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(903, box_list_build);
    inner_to(STATE_BOX);
  } else if (reg(R_V0) == STEP_CONFIRMED) {
    KIT_CALL_NOADDR_WITH(904, shop_commit, s0());
    if ((reg(R_V0) & 0xFF) == 1) {
      psp_store_u8(s0() + ITEM_SCREEN_CHOICE, YES);
      flags_set(ITEM_SCREEN_FLAG_ASKING);
      inner_to(kit::add(inner_state(), 1));
    } else {
      inner_to(STATE_TO_BOX);
    }
  } else {
    KIT_CALL_NOADDR_WITH(905, shop_list_build, s0());
    KIT_CALL_NOADDR_WITH(906, shop_detail_refresh, s0());
    inner_to(STATE_GOODS);
  }
  goto common_exit;

  // 0x09aa0054 shop_state_equip_ask: state 9, whether to equip the bought piece at once: yes stores
  // and equips it and waits for the request it posts, no only stores it.
  KIT_LABEL(0x09aa0054);
  KIT_CALL_NOADDR_WITH(1001, yes_no_input, s0());
  if (reg(R_V0) == STEP_CANCELLED) {
    flags_clear(ITEM_SCREEN_FLAG_ASKING);
    inner_to(STATE_TO_BOX);
  } else if (reg(R_V0) == STEP_CONFIRMED) {
    KIT_CALL_NOADDR_WITH(1002, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(),
                         SOUND_BOUGHT_AND_EQUIPPED);
    flags_clear(ITEM_SCREEN_FLAG_ASKING);
    KIT_CALL_NOADDR_WITH(1003, eboot::equip_box_add, game_state(), psp_load_u8(chosen_entry() + ITEM_LIST_ENTRY_KIND),
                         psp_load_u16(chosen_entry() + ITEM_LIST_ENTRY_ITEM), 0);
    reg(R_A1) = reg(R_V0) & 0xFFFF;
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(1004, eboot::record_byte168_pair_call);
    KIT_CALL_NOADDR_WITH(1005, equipment_apply, s0());
    LOBBY_SET_PROMPT(1006, R_S0, PUT_ON_TEXT_ID);
    inner_to(STATE_WAIT_REQUESTS);
  }
  goto common_exit;

  // 0x09aa0118 shop_state_to_box: state 10, the bought piece into the equipment box, then the goods
  // rebuilt.
  KIT_LABEL(0x09aa0118);
  reg(R_A0) = lobby_context();
  reg(R_A1) = MSG_STORED;
  KIT_CALL_NOADDR(1101, lobby_post_msg);
  KIT_CALL_NOADDR_WITH(1102, eboot::equip_box_add, game_state(), psp_load_u8(chosen_entry() + ITEM_LIST_ENTRY_KIND),
                       psp_load_u16(chosen_entry() + ITEM_LIST_ENTRY_ITEM), 0);
  psp_store_u8(s0() + ITEM_SCREEN_DRAW_STATE, ITEM_SCREEN_LIST_GOODS);
  KIT_CALL_NOADDR_WITH(1103, shop_list_build, s0());
  inner_to(STATE_GOODS);
  goto common_exit;

  // 0x09aa0174 shop_state_box: state 11, the equipment-box list of the sale; back to the mode list
  // after the countdown, or the sale question for the chosen slot.
  KIT_LABEL(0x09aa0174);
  KIT_CALL_NOADDR_WITH(1201, shop_list_input, s0());
  if (reg(R_V0) == STEP_CANCELLED) {
    psp_store_u8(s0() + ITEM_SCREEN_DRAW_STATE, ITEM_SCREEN_LIST_GOODS);
    flags_clear(ITEM_SCREEN_FLAG_BOX_LIST);
    KIT_CALL_NOADDR_WITH(1202, option_list_top_set, s0());
    inner_to(STATE_BACK_WAIT);
  } else if (reg(R_V0) == STEP_CONFIRMED) {
    KIT_CALL_NOADDR_WITH(1203, shop_confirm_prepare, s0());
    psp_store_u8(s0() + ITEM_SCREEN_DETAIL_LEVEL, 0);
    flags_set(ITEM_SCREEN_FLAG_ASKING);
    inner_to(STATE_CONFIRM);
  }
  goto common_exit;

  // 0x09aa01e4 shop_state_wait_requests: state 12, the wait until the request slot block's first
  // slot is free again; then the own character refreshed and the goods rebuilt; on into the exit.
  KIT_LABEL(0x09aa01e4);
  reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
  KIT_CALL_NOADDR(1301, word_is_nonzero);
  if ((reg(R_V0) & 0xFF) == 0) {
    KIT_CALL_NOADDR_WITH(1302, own_character_refresh, s0());
    psp_store_u8(s0() + ITEM_SCREEN_DRAW_STATE, ITEM_SCREEN_LIST_GOODS);
    KIT_CALL_NOADDR_WITH(1303, shop_list_build, s0());
    inner_to(STATE_GOODS);
  }
  KIT_LABEL(0x09aa021c);  // equip_shop_exit
common_exit:
  reg(R_A0) = s0();
  KIT_LABEL(0x09aa0220);  // equip_shop_tail
tail:
  reg(R_A1) = MENU_WINDOW_KIND;
  KIT_CALL_NOADDR(1304, item_screen_draw);
  reg(R_A0) = s0();
  reg(R_A1) = PANEL_LAYER;
  KIT_CALL_NOADDR(1305, menu_layer_panel_draw);
  reg(R_V0) = STEP_RUNNING;
  KIT_LABEL(0x09aa0238);  // equip_shop_step_return
step_return:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa0250 option_list_top_set: a0 = the record; the mode list with its two rows.
KIT_BODY(option_list_top_set) {
  KIT_ENTER(option_list_top_set);
  psp_store_u32(reg(R_A0) + ITEM_SCREEN_MENU_DATA, SHOP_MODE_LIST);
  psp_store_u8(reg(R_A0) + ITEM_SCREEN_MENU_COUNT, OPTION_ROWS_TOP);
  KIT_RETURN();
}

}  // namespace game::lobby_task
