// The roster menu's editing pages: reordering the active list, the roster setting, the hand-over
// of a ready order, and placing an order (item, quantity, target record, price and yes/no).
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/roster_menu_state.h"

namespace game::lobby_task {
namespace {

constexpr u32 PAD_UP = 0x10, PAD_RIGHT = 0x20, PAD_DOWN = 0x40, PAD_LEFT = 0x80;
constexpr u32 PAD_CROSS = 0x4000, PAD_CIRCLE = 0x2000;
constexpr u32 SOUND_DECIDE = 0, SOUND_MOVE = 1, SOUND_BACK = 3, SOUND_REFUSED = 7, SOUND_ORDER = 8;
constexpr u32 SWAPPED = 0, UNDECIDED = 2, BACK = 3;
constexpr u32 NONE = 0xFFFFFFFF;  // a picked position of -1
constexpr u32 MENU_APPLY = 2;     // the menu state of the apply sequence
constexpr u32 QUANTITY_CAP = 10;

u32 lobby() { return psp_load_u32(LOBBY_OBJECT_PTR); }
u32 s8_field(u32 field) { return kit::sext8(psp_load_u8(reg(R_S0) + field)); }
u32 u8_field(u32 field) { return psp_load_u8(reg(R_S0) + field); }
u32 u16_field(u32 field) { return psp_load_u16(reg(R_S0) + field); }
void store(u32 field, u32 value) { psp_store_u8(reg(R_S0) + field, value & 0xFF); }
void store16(u32 field, u32 value) { psp_store_u16(reg(R_S0) + field, value & 0xFFFF); }
void sound_args(u32 kind) {
  reg(R_A0) = lobby();
  reg(R_A1) = kind;
}
// Back to the top page.
void leave_page() {
  store(ROSTER_MENU_STATE_PAGE_FLAG, 0);
  store(ROSTER_MENU_STATE_PAGE_STATE, 0);
}
// The apply sequence from its first step.
void start_apply() {
  store(ROSTER_MENU_STATE_MENU_STATE, MENU_APPLY);
  store(ROSTER_MENU_STATE_PAGE_FLAG, 0);
}
u32 item_row(u32 row) {
  return kit::add(reg(R_S0) + ROSTER_MENU_STATE_ITEM_ROWS, kit::mul(row, ROSTER_MENU_STATE_ITEM_ROW_SIZE));
}

}  // namespace

// 0x09a68a48 roster_page_reorder: a0 the RosterMenuState; page 1 by its page state: 0 starts it,
// 1 runs the swap step until it backs out. 16-byte frame: s0 +8 (the state), ra +12.
constexpr kit::frame_layout ROSTER_PAGE_REORDER_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(roster_page_reorder) {
  KIT_BEGIN(roster_page_reorder);
  KIT_FRAME_OPEN(ROSTER_PAGE_REORDER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (s8_field(ROSTER_MENU_STATE_PAGE_STATE) == 0) {
    store(ROSTER_MENU_STATE_PAGE_STATE, 1);
  } else if (s8_field(ROSTER_MENU_STATE_PAGE_STATE) != 1) {
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, roster_reorder_step);
  if (reg(R_V0) == BACK) leave_page();
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a69be8 roster_reorder_step: a0 the RosterMenuState; cross picks a position, then swaps it
// with the cursor's (v0 = 0); circle drops a pick (v0 = 2) or backs out (v0 = 3). 16-byte frame: s0
// +8 (the state), ra +12.
constexpr kit::frame_layout ROSTER_REORDER_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(roster_reorder_step) {
  KIT_BEGIN(roster_reorder_step);
  KIT_FRAME_OPEN(ROSTER_REORDER_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_V0) &= 0xFFFF;
  if (reg(R_V0) & PAD_CROSS) {
    const u32 picked = s8_field(ROSTER_MENU_STATE_PICKED_POSITION);
    const u32 cursor = s8_field(ROSTER_MENU_STATE_REORDER_CURSOR);
    if (s8_field(ROSTER_MENU_STATE_RECORD_COUNT) == 1) goto refused;  // nothing to swap with
    if (picked == NONE) {
      store(ROSTER_MENU_STATE_PICKED_POSITION, cursor);
      sound_args(SOUND_DECIDE);
      KIT_CALL_NOADDR(2, lobby_menu_sound);
      reg(R_V0) = UNDECIDED;
      goto done;
    }
    if (picked == cursor) goto refused;  // the pick stays
    {
      const u32 a = kit::add(reg(R_S0) + ROSTER_MENU_STATE_ORDER_LIST, picked);
      const u32 b = kit::add(reg(R_S0) + ROSTER_MENU_STATE_ORDER_LIST, cursor);
      const u32 first = psp_load_u8(a);
      psp_store_u8(a, psp_load_u8(b));
      psp_store_u8(b, first);
    }
    store(ROSTER_MENU_STATE_PICKED_POSITION, NONE);
    sound_args(SOUND_DECIDE);
    KIT_CALL_NOADDR(3, lobby_menu_sound);
    reg(R_V0) = SWAPPED;
    goto done;
  }
  if (reg(R_V0) & PAD_CIRCLE) {
    const bool picking = s8_field(ROSTER_MENU_STATE_PICKED_POSITION) != NONE;
    store(ROSTER_MENU_STATE_PICKED_POSITION, NONE);
    sound_args(SOUND_BACK);
    KIT_CALL_NOADDR(4, lobby_menu_sound);
    reg(R_V0) = picking ? UNDECIDED : BACK;
    goto done;
  }
  reg(R_A0) = lobby();
  reg(R_A1) = s8_field(ROSTER_MENU_STATE_REORDER_CURSOR);
  reg(R_A2) = s8_field(ROSTER_MENU_STATE_RECORD_COUNT);
  KIT_CALL_NOADDR(5, cursor_step_wrap);
  store(ROSTER_MENU_STATE_REORDER_CURSOR, reg(R_V0));
  reg(R_V0) = UNDECIDED;
  goto done;
refused:
  sound_args(SOUND_REFUSED);
  KIT_CALL_NOADDR(6, lobby_menu_sound);
  reg(R_V0) = UNDECIDED;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a68ab8 roster_page_setting: a0 the RosterMenuState; page 2: the setting cursor between its
// two values; cross on a new value stores it and starts the apply sequence, circle goes back.
// 16-byte frame: s0 +8 (the state), ra +12.
constexpr kit::frame_layout ROSTER_PAGE_SETTING_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(roster_page_setting) {
  KIT_BEGIN(roster_page_setting);
  KIT_FRAME_OPEN(ROSTER_PAGE_SETTING_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_V0) &= 0xFFFF;
  if (reg(R_V0) & PAD_CIRCLE) {
    leave_page();
    sound_args(SOUND_BACK);
    KIT_CALL_NOADDR(2, lobby_menu_sound);
  } else if (reg(R_V0) & PAD_CROSS) {
    if (u8_field(ROSTER_MENU_STATE_SETTING) == u8_field(ROSTER_MENU_STATE_CHOICE)) {
      sound_args(SOUND_REFUSED);
      KIT_CALL_NOADDR(3, lobby_menu_sound);
    } else {
      store(ROSTER_MENU_STATE_SETTING, u8_field(ROSTER_MENU_STATE_CHOICE));
      start_apply();
      sound_args(SOUND_DECIDE);
      KIT_CALL_NOADDR(4, lobby_menu_sound);
    }
  } else {
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = kit::add(reg(R_S0), ROSTER_MENU_STATE_CHOICE);
    reg(R_A3) = 2;
    KIT_CALL_NOADDR(5, eboot::menu_cursor_input);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a69088 roster_page_handover: a0 the RosterMenuState; page 4 runs the main executable's result
// item screen; when it ends the order is done and the apply sequence starts. 16-byte frame: s0 +8
// (the state), ra +12.
constexpr kit::frame_layout ROSTER_PAGE_HANDOVER_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(roster_page_handover) {
  KIT_BEGIN(roster_page_handover);
  KIT_FRAME_OPEN(ROSTER_PAGE_HANDOVER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::item_list_screen_update);
  if ((reg(R_V0) & 0xFF) == 0) {
    psp_store_u8(game_state() + GAME_STATE_OWN_MEMBER_FLAG, 0);
    start_apply();
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

// The quantity step's directions: the new quantity of q below the limit l, and whether the press
// is refused.
struct QuantityStep {
  u32 quantity;
  bool refused;
};
QuantityStep quantity_step(u32 pad, u32 q, u32 l) {
  if (pad & PAD_LEFT) return {1, q < 2};
  if (pad & PAD_RIGHT) return {l, q >= l};
  if (pad & PAD_UP) return {q < l ? q + 1 : l, q >= l};
  return {q >= 2 ? q - 1 : q, q < 2};
}

}  // namespace

// 0x09a68b78 roster_page_purchase: a0 the RosterMenuState; page 3 by its page state: 0 the item
// list, 1 the quantity, 2 the target record and price, 3 yes/no, which places the order and starts
// the apply sequence. Circle steps back (from 0 leaves the page). 16-byte frame: s0 +8 (the
// state), ra +12.
constexpr kit::frame_layout ROSTER_PAGE_PURCHASE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(roster_page_purchase) {
  KIT_BEGIN(roster_page_purchase);
  KIT_FRAME_OPEN(ROSTER_PAGE_PURCHASE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_V0) &= 0xFFFF;
  {
    const u32 pad = reg(R_V0);
    const u32 page_state = s8_field(ROSTER_MENU_STATE_PAGE_STATE);
    if (page_state == 0) {
      if (pad & PAD_CIRCLE) {
        leave_page();
        goto sound_back;
      }
      if (pad & PAD_CROSS) {
        if (!kit::slt(u8_field(ROSTER_MENU_STATE_ITEM_CURSOR), psp_load_u32(reg(R_S0) + ROSTER_MENU_STATE_ITEM_ROW_COUNT))) {
          goto sound_refused;
        }
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = psp_load_u16(item_row(u8_field(ROSTER_MENU_STATE_ITEM_CURSOR)));
        KIT_CALL_NOADDR(2, price_id_index);  // negative: the item cannot be ordered
        if (kit::as_signed(kit::sext8(reg(R_V0))) < 0) goto sound_refused;
        {
          const u32 row = item_row(u8_field(ROSTER_MENU_STATE_ITEM_CURSOR));
          const u32 held = kit::add(psp_load_u16(row + ROSTER_MENU_STATE_ITEM_ROW_POUCH_COUNT),
                                    psp_load_u16(row + ROSTER_MENU_STATE_ITEM_ROW_BOX_COUNT)) & 0xFFFF;
          store16(ROSTER_MENU_STATE_ITEM_ID, psp_load_u16(row));
          store16(ROSTER_MENU_STATE_QUANTITY, 1);
          store16(ROSTER_MENU_STATE_QUANTITY_LIMIT, held > QUANTITY_CAP ? QUANTITY_CAP : held);
        }
        goto next_state;
      }
      {
        const s32 rows = kit::as_signed(psp_load_u32(reg(R_S0) + ROSTER_MENU_STATE_ITEM_ROW_COUNT));
        const u32 groups = static_cast<u32>(rows / 8) + (rows % 8 != 0 ? 1u : 0u);
        reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
        reg(R_A1) = kit::add(reg(R_S0), ROSTER_MENU_STATE_ITEM_CURSOR);
        reg(R_A2) = pad;
        reg(R_A3) = kit::mul(groups, 8) & 0xFF;
      }
      KIT_CALL_NOADDR(3, eboot::menu_grid_cursor_input);
      goto done;
    }
    if (page_state == 1) {
      if (pad & PAD_CIRCLE) {
        store(ROSTER_MENU_STATE_PAGE_STATE, 0);
        goto sound_back;
      }
      if (pad & PAD_CROSS) {
        store(ROSTER_MENU_STATE_PAGE_STATE, 2);
        goto sound_decide;
      }
      if ((pad & (PAD_LEFT | PAD_RIGHT | PAD_UP | PAD_DOWN)) == 0) goto done;
      {
        const u32 q = u16_field(ROSTER_MENU_STATE_QUANTITY);
        const QuantityStep step = quantity_step(pad, q, u16_field(ROSTER_MENU_STATE_QUANTITY_LIMIT));
        store16(ROSTER_MENU_STATE_QUANTITY, step.quantity);
        if (step.refused) goto sound_refused;
        if (step.quantity == q) goto done;
      }
      goto sound_move;
    }
    if (page_state == 2) {
      const u32 count = s8_field(ROSTER_MENU_STATE_RECORD_COUNT);
      if (pad & PAD_CIRCLE) {
        store(ROSTER_MENU_STATE_PAGE_STATE, 1);
        goto sound_back;
      }
      if (pad & PAD_CROSS) {
        const u32 index = s8_field(kit::add(ROSTER_MENU_STATE_ORDER_LIST, s8_field(ROSTER_MENU_STATE_CHOICE)));
        const u32 record = kit::add(game_state() + GAME_STATE_ROSTER_RECORDS, kit::mul(index, ROSTER_RECORD_SIZE));
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = psp_load_u8(record + ROSTER_RECORD_LEVEL);
        reg(R_A2) = u16_field(ROSTER_MENU_STATE_ITEM_ID);
        reg(R_A3) = u8_field(ROSTER_MENU_STATE_QUANTITY);
        KIT_CALL_NOADDR(4, roster_order_price);
        store16(ROSTER_MENU_STATE_PRICE, reg(R_V0));
        if (kit::slt(psp_load_u32(game_state() + GAME_STATE_BALANCE), u16_field(ROSTER_MENU_STATE_PRICE))) {
          goto sound_refused;
        }
        store(ROSTER_MENU_STATE_YES_NO_CHOICE, 0);
        goto next_state;
      }
      if (pad & PAD_UP) {
        u32 target = kit::sub(s8_field(ROSTER_MENU_STATE_CHOICE), 1);
        if (kit::slt(kit::sext8(target), 0)) target = kit::sub(count, 1);
        store(ROSTER_MENU_STATE_CHOICE, target);
      } else if (pad & PAD_DOWN) {
        u32 target = kit::add(s8_field(ROSTER_MENU_STATE_CHOICE), 1);
        if (!kit::slt(kit::sext8(target), count)) target = 0;
        store(ROSTER_MENU_STATE_CHOICE, target);
      } else {
        goto done;
      }
      if (kit::slt(count, 2)) goto done;  // one record: no move to hear
      goto sound_move;
    }
    if (page_state != 3) goto done;
    if ((pad & PAD_CIRCLE) || ((pad & PAD_CROSS) && u8_field(ROSTER_MENU_STATE_YES_NO_CHOICE) != 0)) {
      store(ROSTER_MENU_STATE_PAGE_STATE, 2);
      goto sound_back;
    }
    if ((pad & PAD_CROSS) == 0) {
      reg(R_A0) = u8_field(ROSTER_MENU_STATE_YES_NO_CHOICE);
      reg(R_A1) = pad & (PAD_LEFT | PAD_RIGHT);
      KIT_CALL_NOADDR(5, eboot::menu_button_latch_value);  // right to no, left to yes
      store(ROSTER_MENU_STATE_YES_NO_CHOICE, reg(R_V0));
      goto done;
    }
  }
  start_apply();
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = s8_field(ROSTER_MENU_STATE_CHOICE);
  KIT_CALL_NOADDR(6, roster_order_place);
  sound_args(SOUND_ORDER);
  KIT_CALL_NOADDR(7, lobby_menu_sound);
  goto done;
next_state:
  store(ROSTER_MENU_STATE_PAGE_STATE, kit::add(u8_field(ROSTER_MENU_STATE_PAGE_STATE), 1));
sound_decide:
  sound_args(SOUND_DECIDE);
  KIT_CALL_NOADDR(8, lobby_menu_sound);
  goto done;
sound_back:
  sound_args(SOUND_BACK);
  KIT_CALL_NOADDR(9, lobby_menu_sound);
  goto done;
sound_refused:
  sound_args(SOUND_REFUSED);
  KIT_CALL_NOADDR(10, lobby_menu_sound);
  goto done;
sound_move:
  sound_args(SOUND_MOVE);
  KIT_CALL_NOADDR(11, lobby_menu_sound);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
