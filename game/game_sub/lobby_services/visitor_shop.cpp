// The lobby menu's shop (mode 1): the served visitor buys an item of the 6 x 6 grid into one of
// its three order slots, or sells an owned item for half its price. Every entry after the
// step's own runs in its 64-byte frame (s5 the LobbyMenuRecord, s0 this frame's buttons) and
// leaves through menu_return_2_frame64 / menu_return_frame64. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/lobby_menu_common.h"
#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/eboot/flag_order_row.h"
#include "game_records/game_sub/lobby_menu_record.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

constexpr u32 FRAME = 64;
// Item ids by category (row) and place (column), and the price of each item id.
// The grid shows the flag order table's rows.
constexpr u32 GRID_COLUMNS = FLAG_ORDER_ROW_SIZE;
constexpr u32 GRID_ENTRIES = 36;
constexpr u32 ORDER_SLOTS = 3;
constexpr u32 POINTS_CAP = 9999;
// Items 10..17 are the special-sale group.
constexpr u32 SPECIAL_ITEMS = 0x0003FC00;
constexpr u32 SOUND_BANK = 3;
constexpr u32 SOUND_PURCHASE = 60;
constexpr u32 SOUND_SALE = 61;

constexpr u32 LIST_FLAGS = 0x25;
constexpr u32 FLAG_PICKER = 0x08;
constexpr u32 FLAG_CONFIRMING = 0x10;
constexpr u32 FLAG_LIST = 0x20;
constexpr u32 SUB_LIST = 0;
constexpr u32 SUB_CONFIRM = 1;
constexpr u32 STEP_PICKER = 3;
constexpr u32 HELP_BUY = 21;
constexpr u32 HELP_SELL = 23;
constexpr u32 HELP_BACK_BUY = 36;
constexpr u32 HELP_BACK_SELL = 37;
constexpr u32 NO = 1;

u32 menu(u32 field) { return kit::add(reg(R_S5), field); }
u32 menu_u8(u32 field) { return psp_load_u8(menu(field)); }
void menu_set(u32 field, u32 value) { psp_store_u8(menu(field), value & 0xFF); }
void menu_flags(u32 set, u32 clear) {
  menu_set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, (menu_u8(LOBBY_MENU_RECORD_DISPLAY_FLAGS) | set) & ~clear);
}
u32 buttons() { return reg(R_S0); }
bool selling() { return menu_u8(LOBBY_MENU_RECORD_VARIANT) != 0; }
u32 served() { return psp_load_u32(menu(LOBBY_MENU_RECORD_SERVED_VISITOR)); }

}  // namespace

// A shop sound effect ID on bank 3 with every further parameter 0.
#define SHOP_EFFECT(N, ID)                                   \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);               \
  reg(R_A1) = SOUND_BANK;                                    \
  reg(R_A2) = (ID);                                          \
  reg(R_A3) = 0;                                             \
  reg(R_T0) = 0;                                             \
  reg(R_T1) = 0;                                             \
  reg(R_T2) = 0;                                             \
  reg(R_T3) = 0;                                             \
  psp_store_u32(reg(R_SP), 0); /* the stack parameter */     \
  KIT_CALL_NOADDR(N, eboot::sound_effect_request)

// 0x09c21d28 shop_menu_step: a0 the LobbyMenuRecord; v0 = 2, or 3 when the shop is left for
// the visitor picker. The list (sub-state 0) and the yes/no confirmation (1); any other
// sub-state only stays. 64-byte frame: s0..s7 +28..+56, ra +60.
constexpr kit::frame_layout SHOP_MENU_STEP_FRAME{
    FRAME, {{R_RA, 60}, {R_S7, 56}, {R_S6, 52}, {R_S5, 48}, {R_S4, 44}, {R_S3, 40}, {R_S2, 36}, {R_S1, 32},
         {R_S0, 28}}};
KIT_ENTRIES(shop_menu_step, inner(0x09c21f84), inner(0x09c2203c), inner(0x09c22078), inner(0x09c221f0),
            inner(0x09c22214), inner(0x09c222a0), inner(0x09c222a4));
KIT_BODY(shop_menu_step) {
  KIT_BEGIN(shop_menu_step);
  KIT_FRAME_OPEN(SHOP_MENU_STEP_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_A0) = roster_game_state();
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_S0) = reg(R_V0) & 0xFFFF;
  reg(R_V1) = menu_u8(LOBBY_MENU_RECORD_SUB_STATE);
  if (reg(R_V1) == SUB_CONFIRM) goto confirm;
  if (reg(R_V1) != SUB_LIST) goto menu_return_2_frame64;

  menu_set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, LIST_FLAGS);
  menu_set(LOBBY_MENU_RECORD_HELP_LINE, MENU_NONE);
  reg(R_A3) = GRID_COLUMNS;
  if (selling()) {
    reg(R_A2) = psp_load_u32(served() + ROSTER_RECORD_OWNED_ITEMS);
    reg(R_A3) = psp_load_u32(served() + ROSTER_RECORD_OWNED_ITEMS + 4);
    KIT_CALL_NOADDR(2, mask_count36);
    reg(R_A3) = reg(R_V0) & 0xFF;
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = menu(LOBBY_MENU_RECORD_CURSOR);
  reg(R_A2) = buttons();
  KIT_CALL_NOADDR(3, eboot::menu_cursor_input);
  if ((reg(R_V0) & 0xFF) != 0) goto menu_return_2_frame64;
  if ((buttons() & MENU_BUTTON_CROSS) != 0) {
    if (selling()) {
      menu_set(LOBBY_MENU_RECORD_HELP_LINE, HELP_SELL);
      KIT_CALL_NOADDR_WITH(4, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR),
                           MENU_SOUND_ACCEPT);
      menu_set(LOBBY_MENU_RECORD_YES_NO, NO);
    } else {
      if (menu_u8(kit::add(LOBBY_MENU_RECORD_BLOCKED_PLACES, menu_u8(LOBBY_MENU_RECORD_CURSOR))) != 0) {
        KIT_CALL_NOADDR_WITH(5, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR),
                             MENU_SOUND_REFUSED);
        goto menu_return_2_frame64;
      }
      menu_set(LOBBY_MENU_RECORD_CHOSEN_ITEM,
               psp_load_u8(kit::add(kit::add(FLAG_ORDER_TABLE, kit::mul(kit::sext8(menu_u8(LOBBY_MENU_RECORD_SECOND_ROW)), FLAG_ORDER_ROW_SIZE)),
                                    menu_u8(LOBBY_MENU_RECORD_CURSOR))));
      menu_set(LOBBY_MENU_RECORD_HELP_LINE, HELP_BUY);
      KIT_CALL_NOADDR_WITH(6, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR),
                           MENU_SOUND_ACCEPT);
      menu_set(LOBBY_MENU_RECORD_YES_NO, 0);
    }
    menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_CONFIRM);
    menu_flags(0, FLAG_LIST);
    goto menu_return_2_frame64;
  }
  if ((buttons() & MENU_BUTTON_CIRCLE) != 0) {
    menu_set(LOBBY_MENU_RECORD_STEP, STEP_PICKER);
    menu_flags(FLAG_PICKER, 0);
    menu_set(LOBBY_MENU_RECORD_HELP_LINE, selling() ? HELP_BACK_SELL : HELP_BACK_BUY);
    reg(R_V0) = MENU_RESULT_BACK;
    goto menu_return_frame64;
  }
  if (!selling()) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = menu(LOBBY_MENU_RECORD_SECOND_ROW);
    reg(R_A2) = buttons();
    reg(R_A3) = GRID_COLUMNS;
    KIT_CALL_NOADDR(7, eboot::menu_cursor_input_lr);
  }
  goto menu_return_2_frame64;

confirm:
  menu_flags(FLAG_CONFIRMING, 0);
  if ((buttons() & MENU_BUTTON_CROSS) == 0) {
    reg(R_V1) = buttons();
    reg(R_A1) = 1;
    goto shop_confirm_input;
  }
  menu_set(LOBBY_MENU_RECORD_HELP_LINE, MENU_NONE);
  if (menu_u8(LOBBY_MENU_RECORD_YES_NO) != 0) {
    menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_LIST);
    goto shop_confirm_no;
  }
  if (selling()) goto shop_sell_begin;
  SHOP_EFFECT(8, SOUND_PURCHASE);
  reg(R_A0) = served();
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  goto shop_place_order;

  // 0x09c21f84 shop_place_order: a0 the served visitor, a1 the slot counter. The chosen item goes
  // into the first free order slot with its price taken from the points and its grade by the
  // price; with no free slot nothing is stored.
shop_place_order:
  KIT_LABEL(0x09c21f84);
  for (; reg(R_A1) < ORDER_SLOTS; reg(R_A1) = kit::add(reg(R_A1), 1)) {
    const u32 slot = kit::add(kit::add(reg(R_A0), ROSTER_RECORD_ORDER_ITEMS), reg(R_A1));
    if (!kit::slt(kit::sext8(psp_load_u8(slot)), 0)) continue;
    const u32 item = menu_u8(LOBBY_MENU_RECORD_CHOSEN_ITEM);
    const u32 price = psp_load_u8(kit::add(ITEM_PRICES, item));
    psp_store_u8(slot, item);
    psp_store_u32(reg(R_A0) + ROSTER_RECORD_VISITOR_POINTS,
                  kit::sub(psp_load_u32(reg(R_A0) + ROSTER_RECORD_VISITOR_POINTS), price));
    psp_store_u8(kit::add(kit::add(reg(R_A0), ROSTER_RECORD_ORDER_COUNTDOWNS), reg(R_A1)),
                 price < 50 ? 1 : (price < 100 ? 2 : 3));
    break;
  }
  menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_LIST);
  menu_flags(FLAG_LIST, 0);
  goto menu_return_2_frame64;

  // 0x09c2203c shop_sell_begin: the sale sound, then the walk over the grid (s7 the cursor, s1 the
  // served visitor, s2 the grid entry, s3 the owned entries passed).
shop_sell_begin:
  KIT_LABEL(0x09c2203c);
  SHOP_EFFECT(201, SOUND_SALE);
  reg(R_S7) = menu_u8(LOBBY_MENU_RECORD_CURSOR);
  reg(R_S1) = served();
  reg(R_S2) = 0;
  reg(R_S3) = 0;
  reg(R_V0) = 1;
  goto shop_sell_item;

  // 0x09c22078 shop_sell_item: the owned grid entry of the cursor's rank is sold for half its
  // price (points at most 9999) and leaves the owned set; a sale from the special group marks the
  // special sale. A cursor past the owned entries sells nothing. Then back to the visitor picker.
  // s4/s6 hold the entry's mask across the walk.
shop_sell_item:
  KIT_LABEL(0x09c22078);
  while (reg(R_S2) < GRID_ENTRIES) {
    reg(R_A0) = 1;
    reg(R_A1) = 0;
    reg(R_A2) = psp_load_u8(kit::add(FLAG_ORDER_TABLE, reg(R_S2)));
    KIT_CALL_NOADDR(301, eboot::u64_shift_left);
    reg(R_S4) = reg(R_V0);
    reg(R_S6) = reg(R_V1);
    if ((reg(R_S4) & psp_load_u32(reg(R_S1) + ROSTER_RECORD_OWNED_ITEMS)) != 0 ||
        (reg(R_S6) & psp_load_u32(reg(R_S1) + ROSTER_RECORD_OWNED_ITEMS + 4)) != 0) {
      if (reg(R_S3) == reg(R_S7)) break;
      reg(R_S3) = kit::add(reg(R_S3), 1);
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }
  if (reg(R_S2) < GRID_ENTRIES) {
    const u32 item = psp_load_u8(kit::add(FLAG_ORDER_TABLE, reg(R_S2)));
    const u32 points = kit::add(psp_load_u32(reg(R_S1) + ROSTER_RECORD_VISITOR_POINTS),
                                kit::srl(psp_load_u8(kit::add(ITEM_PRICES, item)), 1));
    psp_store_u32(reg(R_S1) + ROSTER_RECORD_VISITOR_POINTS, points < 10000 ? points : POINTS_CAP);
    psp_store_u32(reg(R_S1) + ROSTER_RECORD_OWNED_ITEMS,
                  psp_load_u32(reg(R_S1) + ROSTER_RECORD_OWNED_ITEMS) & ~reg(R_S4));
    psp_store_u32(reg(R_S1) + ROSTER_RECORD_OWNED_ITEMS + 4,
                  psp_load_u32(reg(R_S1) + ROSTER_RECORD_OWNED_ITEMS + 4) & ~reg(R_S6));
    if ((reg(R_S4) & SPECIAL_ITEMS) != 0) menu_set(LOBBY_MENU_RECORD_SPECIAL_SALE, 1);
  }
  menu_set(LOBBY_MENU_RECORD_STEP, STEP_PICKER);
  menu_flags(FLAG_PICKER, FLAG_CONFIRMING);
  menu_set(LOBBY_MENU_RECORD_HELP_LINE, HELP_BACK_SELL);
  goto menu_return_2_frame64;

  // 0x09c221f0 shop_confirm_no: No in the confirmation, back to the list.
shop_confirm_no:
  KIT_LABEL(0x09c221f0);
  menu_flags(FLAG_LIST, 0);
  KIT_CALL_NOADDR_WITH(401, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_ACCEPT);
  goto menu_return_2_frame64;

  // 0x09c22214 shop_confirm_input: the confirmation without CROSS: CIRCLE goes back to the list,
  // LEFT moves the cursor to Yes, else RIGHT to No. 0x09c222a0 menu_return_2_frame64
  // (v0 = 2) and 0x09c222a4 menu_return_frame64 release the step's frame.
shop_confirm_input:
  KIT_LABEL(0x09c22214);
  if ((buttons() & MENU_BUTTON_CIRCLE) != 0) {
    menu_set(LOBBY_MENU_RECORD_HELP_LINE, MENU_NONE);
    menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_LIST);
    menu_flags(FLAG_LIST, 0);
    KIT_CALL_NOADDR_WITH(501, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_BACK);
  } else if ((buttons() & MENU_BUTTON_LEFT) != 0) {
    if (menu_u8(LOBBY_MENU_RECORD_YES_NO) != 0) {
      KIT_CALL_NOADDR_WITH(502, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR),
                           MENU_SOUND_MOVE);
      menu_set(LOBBY_MENU_RECORD_YES_NO, 0);
    }
  } else if ((buttons() & MENU_BUTTON_RIGHT) != 0 && menu_u8(LOBBY_MENU_RECORD_YES_NO) != NO) {
    KIT_CALL_NOADDR_WITH(503, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_MOVE);
    menu_set(LOBBY_MENU_RECORD_YES_NO, NO);
  }
menu_return_2_frame64:
  KIT_LABEL(0x09c222a0);
  reg(R_V0) = MENU_RESULT_STAY;
menu_return_frame64:
  KIT_LABEL(0x09c222a4);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef SHOP_EFFECT

}  // namespace game::game_sub
