// The item list screen: the GameState's list of up to 32 item stacks handed out into the pouch
// or the item storage, the rest paid out as money. Its reset routines, the seven-state update
// (each state a piece of the update on its 80-byte frame: s4 the MenuContext, s3 the buttons,
// s2 the 8 columns, s5 the rows, s6 the local player, s0 the item under the cursor, s1 its room,
// s7 the countdown switch) and its drawing (pieces on a 96-byte frame: s1 the MenuContext, s0
// the form switch).
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/item_list.h"
#include "game/eboot/menu_screens/menu_sound.h"
#include "game/eboot/menu_screens/menu_text.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 STATE_COUNT = 7;
constexpr u32 MENU_FLAG_HELP = 0x4;              // of MENU_CONTEXT_MENU_FLAGS
constexpr u32 INFO_VIEW = 0x1;                   // of MENU_CONTEXT_ITEM_LIST_FLAGS
constexpr u32 SOUND_OPENING = 17, SOUND_TAKEN = 25, SOUND_PAYOUT = 36;
constexpr u32 COUNTDOWN_FRAMES = 3600;

constexpr u32 DATA_BLOCK_ENTRY_LOOKUP = 0x09A63198;  // game task overlay
constexpr u32 ROW_COLOUR_CHOOSE = 0x8000C040, ROW_COLOUR_LIST = 0x80808080;

u32 at(u32 offset) { return reg(R_S4) + offset; }
u32 list_entry() { return game_state() + GAME_STATE_ITEM_LIST + 4 * psp_load_u8(at(MENU_CONTEXT_ITEM_LIST_CURSOR)); }
void set_state(u32 s) { psp_store_u8(at(MENU_CONTEXT_ITEM_LIST_STATE), s); }
// Back to the choice: the help of the choice under its cursor.
void back_to_choice() {
  set_state(0);
  psp_store_u8(at(MENU_CONTEXT_ITEM_LIST_FLAGS), 0);
  psp_store_u8(at(MENU_CONTEXT_ENTRY_KIND), 6);
  psp_store_u16(at(MENU_CONTEXT_ENTRY_CODE), psp_load_u8(at(MENU_CONTEXT_ITEM_LIST_CHOICE)) + 4);
}
bool info_view() { return (psp_load_u8(at(MENU_CONTEXT_ITEM_LIST_FLAGS)) & INFO_VIEW) != 0; }
void info_view_clear() { psp_store_u8(at(MENU_CONTEXT_ITEM_LIST_FLAGS), psp_load_u8(at(MENU_CONTEXT_ITEM_LIST_FLAGS)) & ~INFO_VIEW); }
void info_view_toggle() { psp_store_u8(at(MENU_CONTEXT_ITEM_LIST_FLAGS), psp_load_u8(at(MENU_CONTEXT_ITEM_LIST_FLAGS)) ^ INFO_VIEW); }

}  // namespace

// The payout: the list's value added to the money, sound 36, state 6, v0 = 1.
#define ITEM_LIST_PAYOUT(N)                        \
  reg(R_A0) = 0;                                   \
  KIT_CALL_NOADDR(N##0, item_list_total_value);    \
  reg(R_A1) = reg(R_V0);                           \
  reg(R_A0) = game_state();                        \
  KIT_CALL_NOADDR(N##1, counter_696f0_add_capped); \
  KIT_CALL_NOADDR_WITH(N##2, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_PAYOUT, 0, 0, 0, 0, 0, ::kit::stacked(0));                  \
  set_state(6);                                    \
  reg(R_V0) = 1
// The information view's square: on with sound 9, off with sound 20.
#define ITEM_LIST_SQUARE(N)                 \
  info_view_toggle();                       \
  MENU_SOUND(N, info_view() ? MENU_SOUND_DETAIL : MENU_SOUND_CANCEL)
// States 1 and 2's grid: left and right move the column, else up and down the row; a move
// stores the cursor and ends the frame's handling in the countdown tail. Column and row are
// the stack bytes sp+20 and sp+21.
#define ITEM_LIST_GRID(N)                                                                                           \
  psp_store_u8(reg(R_SP) + 20, psp_load_u8(at(MENU_CONTEXT_ITEM_LIST_CURSOR)) & 7);                                 \
  psp_store_u8(reg(R_SP) + 21, psp_load_u8(at(MENU_CONTEXT_ITEM_LIST_CURSOR)) >> 3);                                \
  reg(R_A0) = reg(R_S4);                                                                                            \
  reg(R_A1) = reg(R_SP) + 20;                                                                                       \
  reg(R_A2) = reg(R_S3);                                                                                            \
  reg(R_A3) = reg(R_S2);                                                                                            \
  KIT_CALL_NOADDR(N##0, menu_context_input_b);                                                                      \
  if (reg(R_V0) == 0) {                                                                                             \
    reg(R_A0) = reg(R_S4);                                                                                          \
    reg(R_A1) = reg(R_SP) + 21;                                                                                     \
    reg(R_A2) = reg(R_S3);                                                                                          \
    reg(R_A3) = reg(R_S5);                                                                                          \
    KIT_CALL_NOADDR(N##1, menu_cursor_input);                                                                       \
  }                                                                                                                 \
  if (reg(R_V0) != 0) {                                                                                             \
    psp_store_u8(at(MENU_CONTEXT_ITEM_LIST_CURSOR), psp_load_u8(reg(R_SP) + 21) * 8 + psp_load_u8(reg(R_SP) + 20)); \
    goto timer_tail;                                                                                                \
  }
// States 1 and 2's circle: the information view off, else back to the choice.
#define ITEM_LIST_CIRCLE(N)       \
  if (info_view()) {              \
    info_view_clear();            \
  } else {                        \
    back_to_choice();             \
  }                               \
  KIT_CALL_NOADDR_WITH(N, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));

// 0x08823db0 menu_state_bytes_reset: a0 the MenuContext. The screen's state, choice, flags and
// opening sound cleared, the four-row grid, the countdown at 3600, help 4 of group 6 shown.
KIT_BODY(menu_state_bytes_reset) {
  KIT_ENTER(menu_state_bytes_reset);
  {
    const u32 c = reg(R_A0);
    psp_store_u8(c + MENU_CONTEXT_ITEM_LIST_STATE, 0);
    psp_store_u8(c + MENU_CONTEXT_ITEM_LIST_CHOICE, 0);
    psp_store_u8(c + MENU_CONTEXT_ITEM_LIST_FLAGS, 0);
    psp_store_u8(c + MENU_CONTEXT_ITEM_LIST_OPENED, 0);
    psp_store_u8(c + MENU_CONTEXT_ITEM_LIST_TWO_ROWS, 0);
    psp_store_u32(c + MENU_CONTEXT_ITEM_LIST_COUNTDOWN, COUNTDOWN_FRAMES);
    psp_store_u8(c + MENU_CONTEXT_ENTRY_KIND, 6);
    psp_store_u16(c + MENU_CONTEXT_ENTRY_CODE, 4);
    psp_store_u32(c + MENU_CONTEXT_MENU_FLAGS, psp_load_u32(c + MENU_CONTEXT_MENU_FLAGS) | MENU_FLAG_HELP);
  }
  KIT_RETURN();
}

// 0x08823dec menu_state_bytes_reset_short: the reset, then the two-row grid. 16-byte frame: s0
// +8 (the context), ra +12.
constexpr kit::frame_layout MENU_STATE_BYTES_RESET_SHORT_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(menu_state_bytes_reset_short);
KIT_BODY(menu_state_bytes_reset_short) {
  KIT_BEGIN(menu_state_bytes_reset_short);
  KIT_FRAME_OPEN(MENU_STATE_BYTES_RESET_SHORT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, menu_state_bytes_reset);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_ITEM_LIST_TWO_ROWS, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08823e18 item_list_screen_update: a0 the MenuContext, a1 the countdown switch. The common
// part (buttons, grid rows, opening sound, local player, the item under the cursor and its
// room, the countdown), then the state's piece through the table at 0x08930A40 (the pieces are
// entries of this routine and end in its countdown tail or its return); v0 = 1 while the screen
// goes on, 0 when it is done or its state is out of range. 80-byte frame: s0 +28 .. s7 +56,
// ra +60.
constexpr kit::frame_layout ITEM_LIST_SCREEN_UPDATE_FRAME{
    80, {{R_S0, 28}, {R_S1, 32}, {R_S2, 36}, {R_S3, 40}, {R_S4, 44}, {R_S5, 48}, {R_S6, 52}, {R_S7, 56}, {R_RA, 60}}};
KIT_ENTRIES(item_list_screen_update, inner(0x08823fac), inner(0x088240c8), inner(0x0882447c), inner(0x08824750),
            inner(0x08824930), inner(0x08824a14), inner(0x08824a6c), inner(0x08824a88), inner(0x08824a8c),
            inner(0x08824ae8));
KIT_BODY(item_list_screen_update) {
  KIT_BEGIN(item_list_screen_update);
  KIT_FRAME_OPEN(ITEM_LIST_SCREEN_UPDATE_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S7) = reg(R_A1);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, buttons_unless_blocked);
  reg(R_S3) = reg(R_V0) & 0xFFFF;
  reg(R_S2) = 8;
  reg(R_S5) = psp_load_u8(at(MENU_CONTEXT_ITEM_LIST_TWO_ROWS)) == 0 ? 4 : 2;
  if (psp_load_u8(at(MENU_CONTEXT_ITEM_LIST_OPENED)) == 0) {
    KIT_CALL_NOADDR_WITH(2, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_OPENING, 0, 0, 0, 0, 0, ::kit::stacked(0));
    psp_store_u8(at(MENU_CONTEXT_ITEM_LIST_OPENED), 1);
  }
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(3, player_table_get);
  reg(R_S6) = reg(R_V0);
  reg(R_S0) = psp_load_u16(list_entry());
  psp_store_u8(at(MENU_CONTEXT_ITEM_LIST_BLOCKED), 0xFF);
  if (reg(R_S7) != 0) psp_store_u32(at(MENU_CONTEXT_ITEM_LIST_COUNTDOWN), psp_load_u32(at(MENU_CONTEXT_ITEM_LIST_COUNTDOWN)) - 1);
  reg(R_V1) = psp_load_u8(at(MENU_CONTEXT_ITEM_LIST_STATE));
  if (reg(R_V1) == 2) {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(4, item_store_room);
    reg(R_S1) = reg(R_V0);
    if (reg(R_S1) == 0) psp_store_u8(at(MENU_CONTEXT_ITEM_LIST_BLOCKED), 0);
  } else if (reg(R_V1) == 1 || reg(R_V1) == 3) {
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(5, data_list_search_a);
    reg(R_S1) = kit::sext16(reg(R_V0));
    if (reg(R_S1) == 255 || reg(R_S1) == 0) psp_store_u8(at(MENU_CONTEXT_ITEM_LIST_BLOCKED), 0);
  }
  reg(R_V1) = psp_load_u8(at(MENU_CONTEXT_ITEM_LIST_STATE));
  if (reg(R_V1) < STATE_COUNT) KIT_JUMP(psp_load_u32(ITEM_LIST_SCREEN_STATE_HANDLERS + 4 * reg(R_V1)));
  reg(R_V0) = 0;
  goto update_return;

  // 0x08823fac item_list_state_choose: state 0, the three actions (pouch, storage, finish).
  KIT_LABEL(0x08823fac);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = at(MENU_CONTEXT_ITEM_LIST_CHOICE);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = 3;
  KIT_CALL_NOADDR(101, menu_cursor_input);
  if (reg(R_V0) != 0) {
    psp_store_u16(at(MENU_CONTEXT_ENTRY_CODE), psp_load_u8(at(MENU_CONTEXT_ITEM_LIST_CHOICE)) + 4);
    goto timer_tail;
  }
  if ((reg(R_S3) & PAD_CROSS) != 0) {
    reg(R_V1) = psp_load_u8(at(MENU_CONTEXT_ITEM_LIST_CHOICE));
    if (reg(R_V1) == 0 || reg(R_V1) == 1) {
      psp_store_u8(at(MENU_CONTEXT_ITEM_LIST_CURSOR), 0);
      set_state(reg(R_V1) + 1);
    } else if (reg(R_V1) == 2) {
      KIT_CALL_NOADDR(102, item_list_total_count);
      if (reg(R_V0) == 0) {
        set_state(6);
      } else {
        psp_store_u8(at(MENU_CONTEXT_ITEM_LIST_CONFIRM), 0);
        set_state(4);
      }
    }
    KIT_CALL_NOADDR_WITH(103, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S3) & PAD_CIRCLE) != 0 && psp_load_u8(at(MENU_CONTEXT_ITEM_LIST_CHOICE)) != 2) {
    psp_store_u8(at(MENU_CONTEXT_ITEM_LIST_CHOICE), 2);
    psp_store_u16(at(MENU_CONTEXT_ENTRY_CODE), 6);
    KIT_CALL_NOADDR_WITH(104, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto timer_tail;

  // 0x088240c8 item_list_state_take: state 1, the list grid; cross gives the entry to the local
  // player's pouch (a full pouch leads to the exchange), square the information view, circle back.
  KIT_LABEL(0x088240c8);
  ITEM_LIST_GRID(20);
  if ((reg(R_S3) & PAD_CROSS) != 0) {
    if (reg(R_S0) == 0 || kit::as_signed(kit::sext8(psp_load_u8(at(MENU_CONTEXT_ITEM_LIST_BLOCKED)))) >= 0) {
      KIT_CALL_NOADDR_WITH(202, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      goto timer_tail;
    }
    reg(R_A0) = reg(R_S6);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = kit::sext16(psp_load_u16(list_entry() + 2));
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(203, item_give_local);
    reg(R_V0) = reg(R_V0) & 0xFFFF;
    if (reg(R_V0) == 5) {
      psp_store_u16(at(MENU_CONTEXT_ENTRY_CODE), 1);
      info_view_clear();
      psp_store_u8(at(MENU_CONTEXT_POUCH_CURSOR), 0);
      KIT_CALL_NOADDR_WITH(204, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
      set_state(3);
    } else if (reg(R_V0) == 3) {
      KIT_CALL_NOADDR_WITH(205, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if (reg(R_V0) == 2) {
      reg(R_A0) = game_state();
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(206, notable_item_update);
      psp_store_u16(list_entry() + 2, psp_load_u16(list_entry() + 2) - reg(R_S1));
      KIT_CALL_NOADDR_WITH(207, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if (reg(R_V0) < 2) {
      reg(R_A0) = game_state();
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(208, notable_item_update);
      psp_store_u16(list_entry(), 0);
      psp_store_u16(list_entry() + 2, 0);
      KIT_CALL_NOADDR_WITH(209, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_TAKEN, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((reg(R_S3) & PAD_SQUARE) != 0) {
    ITEM_LIST_SQUARE(210);
  } else if ((reg(R_S3) & PAD_CIRCLE) != 0) {
    ITEM_LIST_CIRCLE(211);
  }
  goto timer_tail;

  // 0x0882447c item_list_state_store: state 2, as state 1 with the item storage: cross stores the
  // entry and keeps what did not fit.
  KIT_LABEL(0x0882447c);
  ITEM_LIST_GRID(30);
  if ((reg(R_S3) & PAD_CROSS) != 0) {
    if (reg(R_S0) == 0 || kit::as_signed(kit::sext8(psp_load_u8(at(MENU_CONTEXT_ITEM_LIST_BLOCKED)))) >= 0) {
      KIT_CALL_NOADDR_WITH(302, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      goto timer_tail;
    }
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = psp_load_u16(list_entry() + 2);
    reg(R_A3) = 0xFFFF;
    KIT_CALL_NOADDR(303, data_record_process);
    reg(R_S1) = reg(R_V0) & 0xFFFF;  // what is left over
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(304, notable_item_update);
    if (reg(R_S1) == 0) {
      psp_store_u16(list_entry(), 0);
      psp_store_u16(list_entry() + 2, 0);
      KIT_CALL_NOADDR_WITH(305, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_TAKEN, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else {
      psp_store_u16(list_entry() + 2, reg(R_S1));
      KIT_CALL_NOADDR_WITH(306, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((reg(R_S3) & PAD_SQUARE) != 0) {
    ITEM_LIST_SQUARE(307);
  } else if ((reg(R_S3) & PAD_CIRCLE) != 0) {
    ITEM_LIST_CIRCLE(308);
  }
  goto timer_tail;

  // 0x08824750 item_list_state_exchange: state 3, a pouch slot to exchange with the list entry
  // under the cursor (the entry's item is marked obtained); circle back to state 1.
  KIT_LABEL(0x08824750);
  if ((reg(R_S3) & PAD_CROSS) != 0) {
    reg(R_S0) = psp_load_u16(list_entry());      // the kept pair: s0 the id, s1 the count
    reg(R_S1) = psp_load_u16(list_entry() + 2);
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u8(at(MENU_CONTEXT_POUCH_CURSOR));
    KIT_CALL_NOADDR(401, pouch_slot_ptr);
    psp_store_u16(list_entry(), psp_load_u16(reg(R_V0)));
    psp_store_u16(list_entry() + 2, psp_load_u16(reg(R_V0) + 2));
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u8(at(MENU_CONTEXT_POUCH_CURSOR));
    KIT_CALL_NOADDR(402, pouch_slot_ptr);
    psp_store_u16(reg(R_V0), reg(R_S0));
    psp_store_u16(reg(R_V0) + 2, reg(R_S1));
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(403, record_bit_6ac54_set);
    set_state(1);
    psp_store_u16(at(MENU_CONTEXT_ENTRY_CODE), 0);
    info_view_clear();
    KIT_CALL_NOADDR_WITH(404, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S3) & PAD_CIRCLE) != 0) {
    if (!info_view()) {
      set_state(1);
      psp_store_u16(at(MENU_CONTEXT_ENTRY_CODE), 0);
    } else {
      info_view_clear();
    }
    KIT_CALL_NOADDR_WITH(405, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S3) & PAD_SQUARE) != 0) {
    ITEM_LIST_SQUARE(406);
  } else {
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = at(MENU_CONTEXT_POUCH_CURSOR);
    reg(R_A2) = reg(R_S3);
    reg(R_A3) = 24;
    KIT_CALL_NOADDR(407, menu_grid_cursor_input);
  }
  goto timer_tail;

  // 0x08824930 item_list_state_confirm: state 4, the two-way question before the payout.
  KIT_LABEL(0x08824930);
  if ((reg(R_S3) & (PAD_LEFT | PAD_RIGHT)) != 0) {
    psp_store_u8(at(MENU_CONTEXT_ITEM_LIST_CONFIRM), psp_load_u8(at(MENU_CONTEXT_ITEM_LIST_CONFIRM)) ^ 1);
    KIT_CALL_NOADDR_WITH(501, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S3) & PAD_CROSS) != 0 && psp_load_u8(at(MENU_CONTEXT_ITEM_LIST_CONFIRM)) == 1) {
    set_state(5);
  } else if ((reg(R_S3) & (PAD_CROSS | PAD_CIRCLE)) != 0) {
    back_to_choice();
    KIT_CALL_NOADDR_WITH(502, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto timer_tail;

  // 0x08824a14 item_list_state_payout: state 5, the payout for one frame.
  KIT_LABEL(0x08824a14);
  ITEM_LIST_PAYOUT(60);
  goto update_return;

  // 0x08824a6c item_list_state_done: state 6, the pouch copied, v0 = 0. Beside it the countdown
  // tail 0x08824a88 (v0 = the countdown; 0x08824a8c: above 0 the screen goes on, else the payout)
  // and the update's return 0x08824ae8 (v0 as it stands).
  KIT_LABEL(0x08824a6c);
  reg(R_A0) = reg(R_S6);
  KIT_CALL_NOADDR(701, pouch_save_copy);
  reg(R_V0) = 0;
  goto update_return;
timer_tail:
  KIT_LABEL(0x08824a88);  // item_list_timer_tail
  reg(R_V0) = psp_load_u32(at(MENU_CONTEXT_ITEM_LIST_COUNTDOWN));
  KIT_LABEL(0x08824a8c);
  if (kit::as_signed(reg(R_V0)) > 0) {
    reg(R_V0) = 1;
  } else {
    ITEM_LIST_PAYOUT(80);
  }
update_return:
  KIT_LABEL(0x08824ae8);  // item_list_update_return
  KIT_FRAME_RETURN();
  KIT_END();
}

// The 2D state on draw layer `layer` with text layer `text_layer`.
#define ITEM_LIST_LAYER(N, layer, text_layer)               \
  psp_store_u8(reg(R_S1) + MENU_CONTEXT_DRAW_LAYER, layer); \
  reg(R_A0) = text_system();                                \
  reg(R_A1) = (text_layer);                                 \
  KIT_CALL_NOADDR(N##0, text_set_layer);                    \
  reg(R_A0) = reg(R_S1);                                    \
  KIT_CALL_NOADDR(N##1, ui_emit_2d_state)
// The prompt box with the message of the u16 id at `id_address`.
#define ITEM_LIST_PROMPT(N, id_address)   \
  KIT_CALL_NOADDR_WITH(N##0, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(id_address)); \
  reg(R_A2) = reg(R_V0);                  \
  reg(R_A0) = reg(R_S1);                  \
  reg(R_A1) = PROMPT_BOX;                 \
  reg(R_A3) = 255;                        \
  KIT_CALL_NOADDR(N##1, ui_text_line_draw)
// A body piece's start: the choice row's colour for the list states and the money panel.
#define ITEM_LIST_BODY_START(N)                                         \
  psp_store_u32(ITEM_LIST_SCREEN_CHOICE_ROW + 16, ROW_COLOUR_LIST);     \
  reg(R_A0) = reg(R_S1);                                                \
  reg(R_A1) = 0;                                                        \
  reg(R_A2) = psp_load_u8(reg(R_S1) + MENU_CONTEXT_ITEM_LIST_TWO_ROWS); \
  KIT_CALL_NOADDR(N, money_panel_draw)
// The list cursor's sprite, only while the information view is off.
#define ITEM_LIST_CURSOR_SPRITE(N)                                                \
  if ((psp_load_u8(reg(R_S1) + MENU_CONTEXT_ITEM_LIST_FLAGS) & INFO_VIEW) == 0) { \
    reg(R_A0) = reg(R_S1);                                                        \
    reg(R_A1) = kit::sext16(psp_load_u16(reg(R_SP) + 92));                        \
    reg(R_A2) = kit::sext16(psp_load_u16(reg(R_SP) + 94));                        \
    reg(R_A3) = 53;                                                               \
    KIT_CALL_NOADDR(N, ui_sprite_draw);                                           \
  }
#define ITEM_LIST_BLOCKED_FLAG() kit::sext8(psp_load_u8(reg(R_S1) + MENU_CONTEXT_ITEM_LIST_BLOCKED))

// 0x08824b14 menu_screen_draw_d: a0 the MenuContext, a1 the form (0 in-game, else lobby). The
// backdrop (in-game), then the prompt piece of the state through 0x08930A78 or the information
// panel, the body piece through 0x08930A5C (the pieces are entries of this routine, each ending
// in its join), and the shared rest from item_list_body_join: the choice row, the countdown text
// (in-game form) and the pouch line (state 3). 96-byte frame: s0 +4 (the form), s1 +8 (the
// context), ra +12; the cursor sprite's x, y at sp+92, +94; the countdown text at sp+28.
constexpr kit::frame_layout MENU_SCREEN_DRAW_D_FRAME{96, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(menu_screen_draw_d, inner(0x08824c8c), inner(0x08824cc0), inner(0x08824cf4), inner(0x08824d78),
            inner(0x08824d94), inner(0x08824dc0), inner(0x08824dd4), inner(0x08824e34), inner(0x08824ed8),
            inner(0x08824f38), inner(0x08824f6c));
KIT_BODY(menu_screen_draw_d) {
  KIT_BEGIN(menu_screen_draw_d);
  KIT_FRAME_OPEN(MENU_SCREEN_DRAW_D_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  ITEM_LIST_LAYER(1, 10, 1);
  if (reg(R_S0) == 0) {
    ITEM_LIST_LAYER(2, 9, 0);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(3, menu_backdrop_draw);
  }
  ITEM_LIST_LAYER(4, 10, 1);
  psp_store_u16(reg(R_SP) + 92, psp_load_u16(CURSOR_SPRITE_XY));
  psp_store_u16(reg(R_SP) + 94, psp_load_u16(CURSOR_SPRITE_XY + 2));
  if ((psp_load_u32(reg(R_S1) + MENU_CONTEXT_MENU_FLAGS) & MENU_FLAG_HELP) == 0) goto prompt_join;
  reg(R_V1) = psp_load_u8(reg(R_S1) + MENU_CONTEXT_ITEM_LIST_STATE);
  if ((psp_load_u8(reg(R_S1) + MENU_CONTEXT_ITEM_LIST_FLAGS) & INFO_VIEW) == 0) {
    if (reg(R_V1) < STATE_COUNT) KIT_JUMP(psp_load_u32(PROMPT_PIECES + 4 * reg(R_V1)));
    goto prompt_join;
  }
  if (reg(R_V1) == 1 || reg(R_V1) == 2) {
    reg(R_V0) = game_state() + GAME_STATE_ITEM_LIST + 4 * psp_load_u8(reg(R_S1) + MENU_CONTEXT_ITEM_LIST_CURSOR);
  } else if (reg(R_V1) != 5 && reg(R_V1) != 6) {
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u8(reg(R_S1) + MENU_CONTEXT_POUCH_CURSOR);
    KIT_CALL_NOADDR(5, pouch_slot_ptr);
  } else {
    goto prompt_join;
  }
  KIT_CALL_NOADDR_WITH(6, menu_help_line_draw, reg(R_S1), 1, (psp_load_u16(reg(R_V0)) + 24) & 0xFFFF, 0xFFFFFFFF);
  goto prompt_join;

  KIT_LABEL(0x08824c8c);  // item_list_prompt_take: state 1's prompt
  ITEM_LIST_PROMPT(101, ITEM_LIST_SCREEN_PROMPT_TEXTS + 2 * 5);
  goto prompt_join;

  KIT_LABEL(0x08824cc0);  // item_list_prompt_store: state 2's prompt
  ITEM_LIST_PROMPT(102, ITEM_LIST_SCREEN_PROMPT_TEXTS + 2 * 6);
  goto prompt_join;

  KIT_LABEL(0x08824cf4);  // item_list_prompt_confirm: state 4's prompt box and its question
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u16(PROMPT_BOX);
  reg(R_A2) = psp_load_u16(PROMPT_BOX + 2);
  reg(R_A3) = psp_load_u16(PROMPT_BOX + 4);
  reg(R_T0) = psp_load_u16(PROMPT_BOX + 6);
  reg(R_T1) = 255;
  KIT_CALL_NOADDR(111, ui_text_draw_style64);
  KIT_CALL_NOADDR_WITH(112, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  KIT_CALL_NOADDR_WITH(113, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((ITEM_LIST_SCREEN_PROMPT_TEXTS + 2 * psp_load_u8(reg(R_S1) + MENU_CONTEXT_ITEM_LIST_CONFIRM))));
  reg(R_A3) = reg(R_V0);
  reg(R_A1) = 224;
  reg(R_A2) = 213;
  reg(R_A0) = text_system();
  KIT_CALL_NOADDR(114, text_printf_layout);
  goto prompt_join;

  KIT_LABEL(0x08824d78);  // item_list_prompt_help: the help line of states 0 and 3, lobby form only
  if (reg(R_S0) != 0) {
    KIT_CALL_NOADDR_WITH(121, menu_help_line_draw, reg(R_S1), psp_load_u8(reg(R_S1) + MENU_CONTEXT_ENTRY_KIND), psp_load_u16(reg(R_S1) + MENU_CONTEXT_ENTRY_CODE), 0xFFFFFFFF);
  }
prompt_join:;
  KIT_LABEL(0x08824d94);  // item_list_prompt_join: the body piece of the state
  reg(R_V1) = psp_load_u8(reg(R_S1) + MENU_CONTEXT_ITEM_LIST_STATE);
  if (reg(R_V1) < STATE_COUNT) KIT_JUMP(psp_load_u32(BODY_PIECES + 4 * reg(R_V1)));
  goto body_join;

  KIT_LABEL(0x08824dc0);  // item_list_body_choose: state 0's choice row colour
  psp_store_u32(ITEM_LIST_SCREEN_CHOICE_ROW + 16, ROW_COLOUR_CHOOSE);
  goto body_join;

  KIT_LABEL(0x08824dd4);  // item_list_body_take: the money, the grid with the blocked flag, the cursor
  ITEM_LIST_BODY_START(131);
  KIT_CALL_NOADDR_WITH(132, item_list_grid_draw, reg(R_S1), psp_load_u8(reg(R_S1) + MENU_CONTEXT_ITEM_LIST_CURSOR), 0, ITEM_LIST_BLOCKED_FLAG());
  ITEM_LIST_CURSOR_SPRITE(133);
  goto body_join;

  KIT_LABEL(0x08824e34);  // item_list_body_store: the money, the grid, the no-room text, the cursor
  ITEM_LIST_BODY_START(141);
  KIT_CALL_NOADDR_WITH(142, item_list_grid_draw, reg(R_S1), psp_load_u8(reg(R_S1) + MENU_CONTEXT_ITEM_LIST_CURSOR), 0, 0xFFFFFFFF);
  if (kit::as_signed(ITEM_LIST_BLOCKED_FLAG()) >= 0) {
    KIT_CALL_NOADDR_WITH(143, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 2);
    KIT_CALL_NOADDR_WITH(144, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((ITEM_LIST_SCREEN_PROMPT_TEXTS + 2 * 7)));
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = 456;
    reg(R_A1) = 180;
    reg(R_A3) = 14;
    KIT_CALL_NOADDR(145, ui_text_box_draw_framed);
  }
  ITEM_LIST_CURSOR_SPRITE(146);
  goto body_join;

  KIT_LABEL(0x08824ed8);  // item_list_body_exchange: the money, the dimmed grid, the cursor
  ITEM_LIST_BODY_START(151);
  KIT_CALL_NOADDR_WITH(152, item_list_grid_draw, reg(R_S1), psp_load_u8(reg(R_S1) + MENU_CONTEXT_ITEM_LIST_CURSOR), 1, ITEM_LIST_BLOCKED_FLAG());
  ITEM_LIST_CURSOR_SPRITE(153);
  goto body_join;

  KIT_LABEL(0x08824f38);  // item_list_body_overview: the money and the grid without a cursor
  ITEM_LIST_BODY_START(161);
  KIT_CALL_NOADDR_WITH(162, item_list_grid_draw, reg(R_S1), 0xFFFFFFFF, 0, 0);
body_join:;
  KIT_LABEL(0x08824f6c);  // item_list_body_join: the choice row, the countdown, the pouch line
  if (psp_load_u8(reg(R_S1) + MENU_CONTEXT_ITEM_LIST_TWO_ROWS) != 0) {
    psp_store_u32(ITEM_LIST_SCREEN_CHOICE_ROW + 12, 0x089B556C);
    psp_store_u16(ITEM_LIST_SCREEN_CHOICE_ROW + 8, 24);
    reg(R_T1) = 4;
  } else if (reg(R_S0) != 0) {
    psp_store_u32(ITEM_LIST_SCREEN_CHOICE_ROW + 12, 0x089AD0FC);
    psp_store_u16(ITEM_LIST_SCREEN_CHOICE_ROW + 8, 22);
    reg(R_T1) = 0;
  } else {
    psp_store_u32(ITEM_LIST_SCREEN_CHOICE_ROW + 12, 0x089B5564);
    psp_store_u16(ITEM_LIST_SCREEN_CHOICE_ROW + 8, 22);
    reg(R_T1) = 4;
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = ITEM_LIST_SCREEN_CHOICE_ROW;
  reg(R_A2) = 0;
  reg(R_A3) = psp_load_u8(reg(R_S1) + MENU_CONTEXT_ITEM_LIST_CHOICE);
  reg(R_T0) = 255;
  KIT_CALL_NOADDR(173, ui_icon_row_draw);
  if (reg(R_S0) == 0) {
    reg(R_A0) = psp_load_u32(MESSAGE_BLOCK_PTR);
    reg(R_A1) = psp_load_u16(COUNTDOWN_FORMAT_ID);
    KIT_CALL_TO_NOADDR(174, DATA_BLOCK_ENTRY_LOOKUP);
    reg(R_A1) = reg(R_V0);
    kit::div(psp_load_u32(reg(R_S1) + MENU_CONTEXT_ITEM_LIST_COUNTDOWN), 30);
    reg(R_A2) = guest_regs.lo;
    reg(R_A0) = reg(R_SP) + 28;
    KIT_CALL_NOADDR(175, sprintf);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = COUNTDOWN_BOX;
    reg(R_A2) = reg(R_SP) + 28;
    reg(R_A3) = 255;
    KIT_CALL_NOADDR(176, ui_text_line_draw);
  }
  if (psp_load_u8(reg(R_S1) + MENU_CONTEXT_ITEM_LIST_STATE) == 3) {
    ITEM_LIST_LAYER(17, 11, 2);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u8(reg(R_S1) + MENU_CONTEXT_POUCH_CURSOR);
    reg(R_A2) = ROW_COLOUR_CHOOSE;
    reg(R_A3) = 16;
    reg(R_T0) = 2;
    KIT_CALL_NOADDR(178, menu_pouch_line_draw);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
