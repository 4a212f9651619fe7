// The point shop menu's per-frame state machine: the top page, the offer and item pages with their
// transitions and questions, the talk row, then the drawing. Main thread only, while the lobby
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/list_menu_state.h"

namespace game::lobby_task {
namespace {

constexpr u32 DECIDED = 0, UNDECIDED = 2, BACK = 3;
constexpr u32 TRANSITION_FRAMES = 6;
constexpr u32 TOP_ROWS = 3;
constexpr u32 TALK_ROW_PAGE = 31;  // the talk page of the menu's third row

u32 lobby() { return psp_load_u32(LOBBY_OBJECT_PTR); }

u32 state_byte() { return psp_load_u8(reg(R_S0) + LIST_MENU_STATE_STATE); }
void set_state(u32 state) { psp_store_u8(reg(R_S0) + LIST_MENU_STATE_STATE, state & 0xFF); }
void step_state(u32 delta) { set_state(kit::add(state_byte(), delta)); }

void set_yes_no_shown(bool shown) {
  const u32 flags = psp_load_u16(reg(R_S0) + LIST_MENU_STATE_FLAGS);
  psp_store_u16(reg(R_S0) + LIST_MENU_STATE_FLAGS,
                shown ? flags | LIST_MENU_STATE_FLAG_YES_NO : flags & (0xFFFF ^ LIST_MENU_STATE_FLAG_YES_NO));
}

void start_transition() { psp_store_u16(reg(R_S0) + LIST_MENU_STATE_TRANSITION_COUNTER, TRANSITION_FRAMES); }

// A page opened from the top page starts on its first row.
void reset_page_position() {
  psp_store_u16(reg(R_S0) + LIST_MENU_STATE_PAGE_INDEX, 0);
  psp_store_u8(reg(R_S0) + LIST_MENU_STATE_CURSOR_ROW, 0);
  psp_store_u32(reg(R_S0) + LIST_MENU_STATE_SELECTED_INDEX, 0);
}

// a0, a1 for lobby_msg_text of the message id at `id_address`.
void message_args(u32 id_address) {
  reg(R_A0) = lobby();
  reg(R_A1) = psp_load_u16(id_address);
}

}  // namespace

// 0x09a64290 list_menu_update: a0 the ListMenuState; one frame of the point shop menu by its
// state (through LIST_MENU_STATE_CASES), then its drawing; v0 = 2 while open, 3 when the top page
// was left. The states and tails run in this 16-byte frame: s0 +8 (the state), ra +12.
constexpr kit::frame_layout LIST_MENU_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(list_menu_update, inner(0x09a642c8), inner(0x09a642e4), inner(0x09a64398), inner(0x09a643d0),
            inner(0x09a643f0), inner(0x09a64454), inner(0x09a644d0), inner(0x09a644f4), inner(0x09a64550),
            inner(0x09a645c0), inner(0x09a64628), inner(0x09a6462c), inner(0x09a64638));
KIT_BODY(list_menu_update) {
  KIT_BEGIN(list_menu_update);
  KIT_FRAME_OPEN(LIST_MENU_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (state_byte() >= LIST_MENU_STATE_STATES) goto tail;
  KIT_JUMP(psp_load_u32(kit::add(LIST_MENU_STATE_CASES, kit::mul(state_byte(), 4))));

  KIT_LABEL(0x09a642c8);  // list_menu_state_init
  psp_store_u8(reg(R_S0) + LIST_MENU_STATE_TOP_ROW_COUNT, TOP_ROWS);
  psp_store_u8(reg(R_S0) + LIST_MENU_STATE_TOP_CURSOR, 0);
  step_state(1);
  goto tail;

  KIT_LABEL(0x09a642e4);  // list_menu_state_top
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, list_menu_top_input);
  if (reg(R_V0) == BACK) goto epilogue;  // left: not drawn this frame
  if (reg(R_V0) != DECIDED) goto tail;
  {
    const u32 row = kit::sext8(psp_load_u8(reg(R_S0) + LIST_MENU_STATE_TOP_CURSOR));
    if (row == 0) {
      reset_page_position();
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, list_menu_offers_build);
      goto opened;
    }
    if (row == 1) {
      reset_page_position();
      psp_store_u8(reg(R_S0) + LIST_MENU_STATE_DETAIL_LEVEL, 0);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, list_menu_items_build);
      goto opened;
    }
    if (row != 2) goto tail;
  }
  reg(R_A0) = lobby();
  reg(R_A1) = TALK_ROW_PAGE;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(4, talk_set_page);
  set_state(6);
  goto tail;
opened:
  start_transition();
  set_state(2);
  goto tail;

  KIT_LABEL(0x09a64398);  // list_menu_state_open_wait
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, list_menu_timer_step);
  if (reg(R_V0) == 1) set_state(psp_load_u8(reg(R_S0) + LIST_MENU_STATE_TOP_CURSOR) == 0 ? 4 : 7);
  goto tail;

  KIT_LABEL(0x09a643d0);  // list_menu_state_back_wait
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, list_menu_timer_step);
  if (reg(R_V0) == 1) set_state(1);
  goto tail;

  KIT_LABEL(0x09a643f0);  // list_menu_state_offers
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, list_menu_offer_input);
  if (reg(R_V0) == BACK) goto left_page;
  if (reg(R_V0) != DECIDED) goto tail;
  message_args(PURCHASE_QUESTION_MSG_ID);
  KIT_CALL_NOADDR(8, lobby_msg_text);
  psp_store_u32(reg(R_S0) + LIST_MENU_STATE_MESSAGE_TEXT, reg(R_V0));
  goto ask;

  KIT_LABEL(0x09a64454);  // list_menu_state_offer_confirm
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9, list_menu_yes_no_input);
  if (reg(R_V0) == BACK) {
    set_yes_no_shown(false);
    message_args(OFFER_PAGE_MSG_ID);
    KIT_CALL_NOADDR(10, lobby_msg_text);
    psp_store_u32(reg(R_S0) + LIST_MENU_STATE_MESSAGE_TEXT, reg(R_V0));
    set_state(4);
    goto tail;
  }
  if (reg(R_V0) != DECIDED) goto tail;
  set_yes_no_shown(false);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(11, list_menu_offer_buy);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(12, list_menu_offers_build);
  set_state(4);
  goto tail;

  KIT_LABEL(0x09a644d0);  // list_menu_state_talk
  reg(R_A0) = lobby();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(13, talk_update);
  if (reg(R_V0) == 0) set_state(1);
  goto tail;

  KIT_LABEL(0x09a644f4);  // list_menu_state_items
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(14, list_menu_item_input);
  if (reg(R_V0) == BACK) goto left_page;
  if (reg(R_V0) != DECIDED) goto tail;
  psp_store_u8(reg(R_S0) + LIST_MENU_STATE_QUANTITY, 1);
  message_args(QUANTITY_PROMPT_MSG_ID);
  KIT_CALL_NOADDR(15, lobby_msg_text);
  psp_store_u32(reg(R_S0) + LIST_MENU_STATE_MESSAGE_TEXT, reg(R_V0));
  step_state(1);
  goto tail;

  KIT_LABEL(0x09a64550);  // list_menu_state_item_count
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(16, list_menu_count_input);
  if (reg(R_V0) == BACK) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(17, list_menu_items_build);
    step_state(0xFFFFFFFF);
    goto tail;
  }
  if (reg(R_V0) != DECIDED) goto tail;
  message_args(PURCHASE_QUESTION_MSG_ID);
  KIT_CALL_NOADDR(18, lobby_msg_text);
  psp_store_u32(reg(R_S0) + LIST_MENU_STATE_MESSAGE_TEXT, reg(R_V0));
  goto ask;

  KIT_LABEL(0x09a645c0);  // list_menu_state_item_confirm
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(19, list_menu_yes_no_input);
  if (reg(R_V0) == BACK) {
    set_yes_no_shown(false);
  } else {
    if (reg(R_V0) != DECIDED) goto tail;
    set_yes_no_shown(false);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(20, list_menu_item_buy);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(21, list_menu_items_build);
  set_state(7);
  goto tail;

  // The yes/no question of states 4 and 8: yes first, the window shown, the next state.
ask:
  psp_store_u8(reg(R_S0) + LIST_MENU_STATE_YES_NO_CHOICE, 0);
  set_yes_no_shown(true);
  step_state(1);
  goto tail;
left_page:
  start_transition();
  set_state(3);

  KIT_LABEL(0x09a64628);  // list_menu_update_tail
tail:
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09a6462c);  // list_menu_update_draw_return
  KIT_CALL_NOADDR(22, list_menu_draw_dispatch);
  reg(R_V0) = UNDECIDED;
  KIT_LABEL(0x09a64638);  // list_menu_update_epilogue
epilogue:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
