// The point shop's item page: the item list of the progress stage with each item's point price and
// whether one can be bought, the list and quantity pad steps, and the purchase into the saved
// pouch (or, for the one-time items, their obtained bits). Main thread only, while the lobby
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/list_menu_item_entry.h"
#include "game_records/lobby_task/list_menu_state.h"

namespace game::lobby_task {
namespace {

// The main executable's item records (24 bytes by item id): the u32 point price at +12.

constexpr u32 PAD_UP = 0x10, PAD_RIGHT = 0x20, PAD_DOWN = 0x40, PAD_LEFT = 0x80;
constexpr u32 PAD_CROSS = 0x4000, PAD_CIRCLE = 0x2000, PAD_SQUARE = 0x8000;
constexpr u32 SOUND_DECIDE = 0, SOUND_MOVE = 1, SOUND_BACK = 3, SOUND_REFUSED = 7, SOUND_PURCHASE = 8,
              SOUND_DETAIL = 14;
constexpr u32 DECIDED = 0, REFUSED = 1, UNDECIDED = 2, BACK = 3;
constexpr u32 ROOM_NONE = 0xFFFFFFFF;   // the saved pouch has neither the item nor a free pair
constexpr u32 ROOM_SINGLES = 255;       // an item of stack 255: bought one at a time
constexpr u32 RAISE_LIMIT = 255;
constexpr u32 ITEM_PAGE_BYTES = 20176;  // LIST_MENU_STATE_ITEM_ROW_LIMIT rows of 16 bytes
constexpr u32 ONE_TIME_ITEM_A = 829;    // posts notice 5; its sibling 830 notice 6
constexpr u32 NOTICE_ONE_TIME = 4, NOTICE_ITEM_A = 5, NOTICE_ITEM_B = 6;

u32 lobby() { return psp_load_u32(LOBBY_OBJECT_PTR); }

u32 selected_row(u32 state) {
  return kit::add(kit::add(state, LIST_MENU_STATE_ITEM_ROWS),
                  kit::mul(psp_load_u32(state + LIST_MENU_STATE_SELECTED_INDEX), LIST_MENU_ITEM_ENTRY_SIZE));
}

u32 quantity(u32 state) { return psp_load_u8(state + LIST_MENU_STATE_QUANTITY); }

void set_quantity(u32 state, u32 q) { psp_store_u8(state + LIST_MENU_STATE_QUANTITY, q & 0xFF); }

// The page's row count in v0 after a call of list_menu_page_rows clamps the cursor row to it.
void clamp_cursor_row(u32 state) {
  const u32 last = kit::sub(reg(R_V0), 1);
  const u32 cursor = kit::sext8(psp_load_u8(state + LIST_MENU_STATE_CURSOR_ROW));
  if (kit::slt(last, cursor)) psp_store_u8(state + LIST_MENU_STATE_CURSOR_ROW, last & 0xFF);
}

void store_selected_index(u32 state) {
  const u32 cursor = kit::sext8(psp_load_u8(state + LIST_MENU_STATE_CURSOR_ROW));
  const u32 page = kit::sext16(psp_load_u16(state + LIST_MENU_STATE_PAGE_INDEX));
  psp_store_u32(state + LIST_MENU_STATE_SELECTED_INDEX, kit::add(cursor, kit::mul(page, LIST_MENU_STATE_PAGE_ROWS)));
}

// The unsigned price as the guest converts it: through a float, so prices of 2^24 and more round.
f32 unsigned_to_float(u32 v) {
  if (v < 0x80000000u) return static_cast<f32>(kit::as_signed(v));
  return static_cast<f32>(kit::as_signed((v >> 1) | (v & 1))) * 2.0f;
}

}  // namespace

// 0x09a65ce8 item_point_price: a1 the item id; v0 = its unit price in points (s32).
KIT_BODY(item_point_price) {
  KIT_ENTER(item_point_price);
  const u32 record = kit::add(ITEM_DATA_TABLE, kit::mul(reg(R_A1) & 0xFFFF, ITEM_DATA_TABLE_SIZE));
  reg(R_V0) = kit::trunc_w(unsigned_to_float(psp_load_u32(record + ITEM_DATA_TABLE_BUY_PRICE)));
  KIT_RETURN();
}

// 0x09a65d40 list_menu_item_can_buy: a0 the ListMenuState, a1 the item id, a2 the quantity (a
// signed byte); v0 = 1 when the saved pouch takes that many and the points cover them, else 0.
// 16-byte frame: s0 +0 (the state), s1 +4 (the id), s2 +8 (the quantity), ra +12.
constexpr kit::frame_layout LIST_MENU_ITEM_CAN_BUY_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_BODY(list_menu_item_can_buy) {
  KIT_BEGIN(list_menu_item_can_buy);
  KIT_FRAME_OPEN(LIST_MENU_ITEM_CAN_BUY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = kit::sext8(reg(R_A2));
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::saved_pouch_room);
  reg(R_V0) = kit::sext16(reg(R_V0));
  if (reg(R_V0) == ROOM_NONE) goto refused;
  if (reg(R_V0) == ROOM_SINGLES) {
    if (reg(R_S2) != 1) goto refused;
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::saved_pouch_count);  // only while not in the saved pouch yet
    if (reg(R_V0) != 0) goto refused;
  } else if (kit::slt(reg(R_V0), reg(R_S2))) {
    goto refused;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, item_point_price);
  reg(R_A1) = kit::mul(reg(R_S2), reg(R_V0));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, points_at_least);
  goto done;
refused:
  reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a65aa8 list_menu_items_build: a0 the ListMenuState; rebuilds the item rows from the progress
// stage's id list, the list length, the page count and the page's message. 32-byte frame: s0 +4
// the row, s1 +8 the id, s2 +12 the rows written, s3 +16 the loop count, s4 +20 the id in the list,
// s5 +24 the state, ra +28; the loop is an entry of its own.
constexpr kit::frame_layout LIST_MENU_ITEMS_BUILD_FRAME{
    32, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(list_menu_items_build, inner(0x09a65b44));
KIT_BODY(list_menu_items_build) {
  KIT_BEGIN(list_menu_items_build);
  KIT_FRAME_OPEN(LIST_MENU_ITEMS_BUILD_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_S5), LIST_MENU_STATE_ITEM_ROWS);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = ITEM_PAGE_BYTES;
  KIT_CALL_NOADDR(1, eboot::memset);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(2, eboot::saved_pouch_has_free_pair);
  reg(R_A0) = lobby();
  reg(R_A1) = psp_load_u16(reg(R_V0) == 1 ? ITEM_PAGE_MSG_ID : ITEM_PAGE_FULL_MSG_ID);
  KIT_CALL_NOADDR(3, lobby_msg_text);
  psp_store_u32(reg(R_S5) + LIST_MENU_STATE_MESSAGE_TEXT, reg(R_V0));
  reg(R_A0) = psp_load_u32(ITEM_SCREEN_PTR);
  KIT_CALL_NOADDR(4, lineup_c_get);  // the progress stage's id list
  reg(R_S4) = reg(R_V0);
  reg(R_S2) = 0;
  reg(R_S3) = 0;
  reg(R_S1) = psp_load_u16(reg(R_S4));
  if (reg(R_S1) == 0xFFFF) goto finish;

  KIT_LABEL(0x09a65b44);  // list_menu_items_build_loop
loop:
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(5, eboot::game_data_table1_record);
  psp_store_u32(reg(R_S0) + LIST_MENU_ITEM_ENTRY_NAME_RECORD, reg(R_V0));
  psp_store_u16(reg(R_S0) + LIST_MENU_ITEM_ENTRY_WORD_10, 0);
  psp_store_u16(reg(R_S0) + LIST_MENU_ITEM_ENTRY_ITEM_ID, reg(R_S1));
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(6, item_point_price);
  psp_store_u32(reg(R_S0) + LIST_MENU_ITEM_ENTRY_PRICE, reg(R_V0));
  reg(R_A0) = psp_load_u32(ITEM_SCREEN_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(7, id_in_831_859);
  if (reg(R_V0) != 1) {
    reg(R_A0) = psp_load_u32(ITEM_SCREEN_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(8, id_is_829_or_830);
    if (reg(R_V0) != 1) {
      reg(R_A0) = reg(R_S5);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(9, list_menu_item_can_buy);
      goto status;
    }
  }
  // A one-time item: once obtained it cannot be bought again.
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(10, eboot::item_flag_test);
  if (reg(R_V0) != 0) {
    reg(R_V0) = 0;
  } else {
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = psp_load_u32(reg(R_S0) + LIST_MENU_ITEM_ENTRY_PRICE);
    KIT_CALL_NOADDR(11, points_at_least);
  }
status:
  psp_store_u16(reg(R_S0) + LIST_MENU_ITEM_ENTRY_STATUS, reg(R_V0) == 1 ? 0 : 1);
  reg(R_S0) = kit::add(reg(R_S0), LIST_MENU_ITEM_ENTRY_SIZE);
  reg(R_S4) = kit::add(reg(R_S4), 2);
  reg(R_S2) = kit::add(reg(R_S2), 1);
  reg(R_S3) = kit::add(reg(R_S3), 1);
  reg(R_S1) = psp_load_u16(reg(R_S4));
  if (kit::slt(reg(R_S3), LIST_MENU_STATE_ITEM_ROW_LIMIT) && reg(R_S1) != 0xFFFF) goto loop;
finish:
  psp_store_u32(reg(R_S5) + LIST_MENU_STATE_LIST_LENGTH, reg(R_S2));
  {
    const s32 rows = kit::as_signed(reg(R_S2));
    const u32 pages = static_cast<u32>(rows / 8) + (rows % 8 != 0 ? 1u : 0u);
    psp_store_u16(reg(R_S5) + LIST_MENU_STATE_PAGE_COUNT, pages & 0xFFFF);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a65e48 list_menu_item_input: a0 the ListMenuState; v0 = 0 an item that can be bought taken,
// 1 one that cannot, 3 back, 2 else. Square and circle step the detail view of the cursor row's
// item. 32-byte frame: s0 +12 (the state), s1 +16 (the selected row at entry), s2 +20 (the pad
// bits), s3 +24 (the page's rows), ra +28.
constexpr kit::frame_layout LIST_MENU_ITEM_INPUT_FRAME{
    32, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};
KIT_BODY(list_menu_item_input) {
  KIT_BEGIN(list_menu_item_input);
  KIT_FRAME_OPEN(LIST_MENU_ITEM_INPUT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = selected_row(reg(R_S0));
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, list_menu_page_rows);
  reg(R_S3) = reg(R_V0);
  if (reg(R_S2) & PAD_CIRCLE) {
    reg(R_A0) = lobby();
    reg(R_A1) = SOUND_BACK;
    KIT_CALL_NOADDR(3, lobby_menu_sound);
    if (psp_load_u8(reg(R_S0) + LIST_MENU_STATE_DETAIL_LEVEL) == 0) {
      reg(R_V0) = BACK;
      goto done;
    }
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S1) + LIST_MENU_ITEM_ENTRY_ITEM_ID);
    KIT_CALL_NOADDR(4, eboot::item_word22_nonzero);  // the item has attributes
    psp_store_u8(reg(R_S0) + LIST_MENU_STATE_DETAIL_LEVEL,
                 reg(R_V0) != 0 ? kit::sub(psp_load_u8(reg(R_S0) + LIST_MENU_STATE_DETAIL_LEVEL), 1) & 0xFF : 0);
    goto moved;
  }
  if (reg(R_S2) & PAD_CROSS) {
    reg(R_A0) = lobby();
    if (psp_load_u16(reg(R_S1) + LIST_MENU_ITEM_ENTRY_STATUS) != 0) {
      reg(R_A1) = SOUND_REFUSED;
      KIT_CALL_NOADDR(5, lobby_menu_sound);
      reg(R_V0) = REFUSED;
    } else {
      reg(R_A1) = SOUND_DECIDE;
      KIT_CALL_NOADDR(6, lobby_menu_sound);
      reg(R_V0) = DECIDED;
    }
    goto done;
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = kit::add(reg(R_S0), LIST_MENU_STATE_CURSOR_ROW);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(7, eboot::menu_cursor_input);
  if (reg(R_V0) != 0) goto moved;
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = kit::add(reg(R_S0), LIST_MENU_STATE_PAGE_INDEX);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = psp_load_u8(reg(R_S0) + LIST_MENU_STATE_PAGE_COUNT);
  KIT_CALL_NOADDR(8, eboot::menu_context_input_b);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(9, list_menu_page_rows);
    clamp_cursor_row(reg(R_S0));
    goto moved;
  }
  if (reg(R_S2) & PAD_SQUARE) {
    reg(R_A0) = lobby();
    reg(R_A1) = SOUND_DETAIL;
    KIT_CALL_NOADDR(10, lobby_menu_sound);
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S1) + LIST_MENU_ITEM_ENTRY_ITEM_ID);
    KIT_CALL_NOADDR(11, eboot::item_word22_nonzero);
    {
      const u32 level = psp_load_u8(reg(R_S0) + LIST_MENU_STATE_DETAIL_LEVEL);
      u32 next = level == 0 ? 1 : 0;                          // summary and description
      if (reg(R_V0) == 1) next = level < 2 ? level + 1 : 0;  // and the attributes
      psp_store_u8(reg(R_S0) + LIST_MENU_STATE_DETAIL_LEVEL, next);
    }
  }
moved:
  store_selected_index(reg(R_S0));
  reg(R_V0) = UNDECIDED;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a66060 list_menu_count_input: a0 the ListMenuState; the quantity step of the selected item:
// v0 = 0 taken, 3 back, 2 else. Down and left lower the quantity (left to 1), up and right raise it
// (right to the most that can be bought). 32-byte frame: s0 +12 (the pad bits), s1 +16 (the raise
// step), s2 +20 (the item id), s3 +24 (the state), ra +28; its pieces run in it.
constexpr kit::frame_layout LIST_MENU_COUNT_INPUT_FRAME{
    32, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};
KIT_ENTRIES(list_menu_count_input, inner(0x09a66210), inner(0x09a66274), inner(0x09a66280), inner(0x09a66284));
KIT_BODY(list_menu_count_input) {
  KIT_BEGIN(list_menu_count_input);
  KIT_FRAME_OPEN(LIST_MENU_COUNT_INPUT_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = psp_load_u16(selected_row(reg(R_S3)) + LIST_MENU_ITEM_ENTRY_ITEM_ID);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) & PAD_CROSS) {
    KIT_CALL_NOADDR_WITH(2, lobby_menu_sound, lobby(), SOUND_DECIDE);
    reg(R_V0) = DECIDED;
    goto epilogue;
  }
  if (reg(R_S0) & PAD_CIRCLE) {
    KIT_CALL_NOADDR_WITH(3, lobby_menu_sound, lobby(), SOUND_BACK);
    reg(R_V0) = BACK;
    goto epilogue;
  }
  if (reg(R_S0) & PAD_DOWN) {
    set_quantity(reg(R_S3), kit::sub(quantity(reg(R_S3)), 1));
    if (kit::as_signed(kit::sext8(quantity(reg(R_S3)))) > 0) {
      KIT_CALL_NOADDR_WITH(4, lobby_menu_sound, lobby(), SOUND_MOVE);
    } else {
      KIT_CALL_NOADDR_WITH(5, lobby_menu_sound, lobby(), SOUND_REFUSED);
      set_quantity(reg(R_S3), 1);
    }
    goto count_return;
  }
  if (reg(R_S0) & PAD_UP) {
    KIT_CALL_NOADDR_WITH(6, list_menu_item_can_buy, reg(R_S3), reg(R_S2),
                         kit::sext8(kit::add(quantity(reg(R_S3)), (1))));
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(7, lobby_menu_sound, lobby(), SOUND_MOVE);
      set_quantity(reg(R_S3), kit::add(quantity(reg(R_S3)), 1));
    } else {
      KIT_CALL_NOADDR_WITH(8, lobby_menu_sound, lobby(), SOUND_REFUSED);
    }
    goto count_return;
  }
  if (reg(R_S0) & PAD_LEFT) {
    if (quantity(reg(R_S3)) < 2) {
      KIT_CALL_NOADDR_WITH(9, lobby_menu_sound, lobby(), SOUND_REFUSED);
    } else {
      KIT_CALL_NOADDR_WITH(10, lobby_menu_sound, lobby(), SOUND_MOVE);
      set_quantity(reg(R_S3), 1);
    }
    goto count_return;
  }
  if ((reg(R_S0) & PAD_RIGHT) == 0) goto count_return;
  KIT_CALL_NOADDR_WITH(11, list_menu_item_can_buy, reg(R_S3), reg(R_S2),
                       kit::sext8(kit::add(quantity(reg(R_S3)), (1))));
  if (reg(R_V0) != 1) goto refuse;
  reg(R_S1) = 1;

  KIT_LABEL(0x09a66210);  // list_menu_count_raise_max: s1 the step tried
  for (;;) {
    KIT_CALL_NOADDR_WITH(12, list_menu_item_can_buy, reg(R_S3), reg(R_S2),
                         kit::sext8(kit::add(quantity(reg(R_S3)), (reg(R_S1)))));
    if (reg(R_V0) == 0) {
      set_quantity(reg(R_S3), kit::sub(kit::add(quantity(reg(R_S3)), reg(R_S1)), 1));
      break;
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (reg(R_S1) == RAISE_LIMIT) break;  // a step of 255 is never taken
  }
  KIT_CALL_NOADDR_WITH(13, lobby_menu_sound, lobby(), SOUND_MOVE);
  goto count_return;

  KIT_LABEL(0x09a66274);  // list_menu_count_refuse
refuse:
  reg(R_A0) = lobby();
  reg(R_A1) = SOUND_REFUSED;
  KIT_CALL(0x09a66278, lobby_menu_sound);  // returns into list_menu_count_return
  // 0x09a66280 list_menu_count_return
count_return:
  reg(R_V0) = UNDECIDED;
  KIT_LABEL(0x09a66284);  // list_menu_count_epilogue
epilogue:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a662a0 list_menu_item_buy: a0 the ListMenuState; buys the quantity of the selected row's
// item: the purchase sound, quantity x price off the balance, the items into the saved pouch (a
// one-time item its obtained bit and a notice instead), then the live pouch reloaded. 16-byte
// frame: s0 +4 (the state), s1 +8 (the item id), ra +12.
constexpr kit::frame_layout LIST_MENU_ITEM_BUY_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(list_menu_item_buy) {
  KIT_BEGIN(list_menu_item_buy);
  KIT_FRAME_OPEN(LIST_MENU_ITEM_BUY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u16(selected_row(reg(R_S0)) + LIST_MENU_ITEM_ENTRY_ITEM_ID);
  reg(R_A0) = lobby();
  reg(R_A1) = SOUND_PURCHASE;
  KIT_CALL_NOADDR(1, lobby_menu_sound);
  reg(R_A0) = game_state();
  reg(R_A1) = kit::neg(kit::mul(quantity(reg(R_S0)), psp_load_u32(selected_row(reg(R_S0)) + LIST_MENU_ITEM_ENTRY_PRICE)));
  KIT_CALL_NOADDR(2, eboot::second_balance_add_clamped);
  reg(R_A0) = psp_load_u32(ITEM_SCREEN_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, id_in_831_859);
  if (reg(R_V0) == 1) {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(4, eboot::item_flag_set);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(5, eboot::id_table_bits_set);
    reg(R_A0) = lobby();
    reg(R_A1) = NOTICE_ONE_TIME;
    KIT_CALL_NOADDR(6, lobby_post_msg_throttled);
    goto reload;
  }
  reg(R_A0) = psp_load_u32(ITEM_SCREEN_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(7, id_is_829_or_830);
  if (reg(R_V0) == 1) {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(8, eboot::item_flag_set);
    reg(R_A0) = lobby();
    reg(R_A1) = reg(R_S1) == ONE_TIME_ITEM_A ? NOTICE_ITEM_A : NOTICE_ITEM_B;
    KIT_CALL_NOADDR(9, lobby_post_msg);
    goto reload;
  }
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = quantity(reg(R_S0));
  KIT_CALL_NOADDR(10, eboot::saved_pouch_add);
reload:
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = kit::sext8(psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX));
  KIT_CALL_NOADDR(11, eboot::player_table_get);
  reg(R_A0) = reg(R_V0);
  KIT_CALL_NOADDR(12, eboot::pouch_load_copy);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
