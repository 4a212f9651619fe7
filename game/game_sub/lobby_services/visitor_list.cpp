// The lobby menu's visitor list (mode 2): marking one of visitors 0..2, and moving a visitor to
// another place of the list with its confirmation and the exchange of the two records. Every
// entry after the step's own runs in its 480-byte frame (s0 the LobbyMenuRecord, s1 this frame's
// buttons, s2 scratch) and leaves through visitor_list_return. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/lobby_menu_common.h"
#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/game_sub/lobby_menu_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

constexpr u32 FRAME = 480;
// The working copies of the two records: the target pick's at +32 and +144, the exchange's at
// +256 and +368.
constexpr u32 PICK_COPY_SOURCE = 32;
constexpr u32 PICK_COPY_TARGET = 144;
constexpr u32 SWAP_COPY_SOURCE = 256;
constexpr u32 SWAP_COPY_TARGET = 368;
constexpr u32 NAME_PAIRS = 9;
constexpr u32 IDENTITY_PAIRS = 8;
// First visitor of each page of the list.
constexpr u32 PAGES = 3;
constexpr u32 MARK = 0x02;
constexpr u32 CONFIRMING = 0x10;
// Visitors 0..2 are the lobby's own; a marked one moves among them without a question.
constexpr u32 OWN_VISITORS = 3;
constexpr u32 ROW_NO_VISITOR = 3;
// The marked visitor's two texts: message ids by its name index and by its type.
constexpr u32 SOUND_CHOSEN = 62;
constexpr u32 SOUND_BANK = 3;

constexpr u32 SUB_LIST = 0;
constexpr u32 SUB_TARGET = 1;
constexpr u32 SUB_CONFIRM = 2;
constexpr u32 SUB_EXCHANGE = 3;
constexpr u32 STEP_VARIANTS = 2;
constexpr u32 HELP_MOVE_SOURCE = 14;
constexpr u32 HELP_MOVE_TARGET = 34;
constexpr u32 HELP_CONFIRM = 15;
constexpr u32 HELP_VARIANTS = 12;
constexpr u32 NO = 1;

u32 menu(u32 field) { return kit::add(reg(R_S0), field); }
u32 menu_u8(u32 field) { return psp_load_u8(menu(field)); }
void menu_set(u32 field, u32 value) { psp_store_u8(menu(field), value & 0xFF); }
u32 buttons() { return reg(R_S1); }

// Visitor index of ROW on the current page (the page read signed).
u32 page_visitor(u32 row) {
  return kit::add(psp_load_u8(kit::add(VISITOR_LIST_PAGE_BASES, kit::sext8(menu_u8(LOBBY_MENU_RECORD_PAGE)))), row);
}
u32 signed_visitor(u32 field) { return roster_visitor(kit::sext8(menu_u8(field))); }
u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }

}  // namespace

// 0x09c20940 visitor_list_menu_step: a0 the LobbyMenuRecord; v0 = 2, or 3 when the list is
// left. Dispatches on the sub-state; sub-state 0 is the row list, whose variant 0 marks one of
// visitors 0..2 (row 3 removes the mark). 480-byte frame: s0 +16, s1 +20, s2 +24, ra +28.
constexpr kit::frame_layout VISITOR_LIST_MENU_STEP_FRAME{FRAME, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(visitor_list_menu_step, inner(0x09c20a64), inner(0x09c20b74), inner(0x09c20b88), inner(0x09c20b9c),
            inner(0x09c20c44), inner(0x09c20c88), inner(0x09c20ce4), inner(0x09c20f0c), inner(0x09c20f38),
            inner(0x09c210ec), inner(0x09c21118), inner(0x09c211ac), inner(0x09c211c0), inner(0x09c211f4),
            inner(0x09c21368), inner(0x09c21504), inner(0x09c21530), inner(0x09c216e4), inner(0x09c21710),
            inner(0x09c218a4), inner(0x09c218d0), inner(0x09c21a8c), inner(0x09c21ab8), inner(0x09c21b70),
            inner(0x09c21b74));
KIT_BODY(visitor_list_menu_step) {
  KIT_BEGIN(visitor_list_menu_step);
  KIT_FRAME_OPEN(VISITOR_LIST_MENU_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = roster_game_state();
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  reg(R_V1) = menu_u8(LOBBY_MENU_RECORD_SUB_STATE);
  if (reg(R_V1) == SUB_TARGET) {
    reg(R_V0) = menu_u8(LOBBY_MENU_RECORD_PAGE);
    reg(R_A1) = PAGES;
    goto visitor_list_pick_target;
  }
  if (reg(R_V1) == SUB_CONFIRM) {
    reg(R_A0) = menu_u8(LOBBY_MENU_RECORD_DISPLAY_FLAGS);
    reg(R_A1) = PAGES;
    goto visitor_list_confirm_swap;
  }
  if (reg(R_V1) == SUB_EXCHANGE) goto visitor_list_swap_records;
  if (reg(R_V1) != SUB_LIST) {
    reg(R_V0) = MENU_RESULT_STAY;
    goto visitor_list_return;
  }
  reg(R_A3) = 4;
  if (menu_u8(LOBBY_MENU_RECORD_VARIANT) == 1) reg(R_A3) = menu_u8(LOBBY_MENU_RECORD_PAGE) != 0 ? 5 : 3;
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = menu(LOBBY_MENU_RECORD_ROW);
  reg(R_A2) = buttons();
  KIT_CALL_NOADDR(2, eboot::menu_cursor_input);
  if ((reg(R_V0) & 0xFF) != 0) goto visitor_list_return_2;
  if ((buttons() & MENU_BUTTON_CROSS) == 0) {
    reg(R_V0) = buttons() & MENU_BUTTON_CIRCLE;
    goto visitor_list_back_or_page;
  }
  if (menu_u8(LOBBY_MENU_RECORD_VARIANT) != 0) {
    reg(R_V0) = 1;
    goto visitor_list_pick_source;
  }
  if (menu_u8(LOBBY_MENU_RECORD_ROW) == ROW_NO_VISITOR) goto none;
  reg(R_V1) = psp_load_u8(roster_visitor(menu_u8(LOBBY_MENU_RECORD_ROW)) + ROSTER_RECORD_STATE);
  if (reg(R_V1) == 0) goto empty;
  if ((reg(R_V1) & MARK) != 0) goto marked;
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = SOUND_BANK;
  reg(R_A2) = SOUND_CHOSEN;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
  psp_store_u32(reg(R_SP), 0);  // the stack parameter
  KIT_CALL_NOADDR(3, eboot::sound_effect_request);
  reg(R_S2) = 0;
  // Three passes over visitors 0..2: each takes a mark off and puts it on the row's visitor, and
  // copies that visitor's two texts.
  for (;;) {
    KIT_LABEL(0x09c20a64);
    {
      const u32 visitor = roster_visitor(reg(R_S2));
      const u32 state = psp_load_u8(visitor + ROSTER_RECORD_STATE);
      if ((state & MARK) != 0) psp_store_u8(visitor + ROSTER_RECORD_STATE, state & ~MARK);
      const u32 chosen = roster_visitor(menu_u8(LOBBY_MENU_RECORD_ROW));
      psp_store_u8(chosen + ROSTER_RECORD_STATE, psp_load_u8(chosen + ROSTER_RECORD_STATE) | MARK);
      reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
      reg(R_A1) = psp_load_u16(kit::add(LOBBY_NAME_IDS, kit::sll(psp_load_u8(chosen + ROSTER_RECORD_NAME_NUMBER), 1)));
    }
    KIT_CALL_NOADDR(4, lobby_task::lobby_msg_text);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = roster_game_state() + GAME_STATE_COMPANION_NAME;
    KIT_CALL_NOADDR(5, eboot::strcpy);
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(kit::add(
        LOBBY_NAME_IDS_ROW5,
        kit::sll(psp_load_u8(roster_visitor(menu_u8(LOBBY_MENU_RECORD_ROW)) + ROSTER_RECORD_TYPE), 1)));
    KIT_CALL_NOADDR(6, lobby_task::lobby_msg_text);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = roster_game_state() + GAME_STATE_SECOND_NAME;
    KIT_CALL_NOADDR(7, eboot::strcpy);
    reg(R_S2) = kit::add(reg(R_S2), 1);
    if (reg(R_S2) == OWN_VISITORS) break;
  }
  goto visitor_list_return_2;

marked:
  KIT_LABEL(0x09c20b74);
  KIT_CALL_NOADDR_WITH(8, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_REFUSED);
  goto visitor_list_return_2;

empty:
  KIT_LABEL(0x09c20b88);
  KIT_CALL_NOADDR_WITH(9, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_REFUSED);
  goto visitor_list_return_2;

none:
  KIT_LABEL(0x09c20b9c);
  reg(R_A0) = roster_game_state();
  KIT_CALL_NOADDR(10, eboot::roster_first_flagged);
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR_WITH(11, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR),
                         MENU_SOUND_REFUSED);
  } else {
    KIT_CALL_NOADDR_WITH(12, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_ACCEPT);
    for (u32 i = 0; i < OWN_VISITORS; ++i) {
      const u32 visitor = roster_visitor(i);
      psp_store_u8(visitor + ROSTER_RECORD_STATE, psp_load_u8(visitor + ROSTER_RECORD_STATE) & ~MARK);
    }
  }
  goto visitor_list_return_2;

  // 0x09c20c44 visitor_list_pick_source: CROSS in the moving list; the row's visitor is the one to
  // move.
visitor_list_pick_source:
  KIT_LABEL(0x09c20c44);
  menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_TARGET);
  menu_set(LOBBY_MENU_RECORD_MOVE_SOURCE, page_visitor(menu_u8(LOBBY_MENU_RECORD_ROW)));
  menu_set(LOBBY_MENU_RECORD_HELP_LINE, HELP_MOVE_TARGET);
  KIT_CALL_NOADDR_WITH(101, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_ACCEPT);
  goto visitor_list_return_2;

  // 0x09c20c88 visitor_list_back_or_page: v0 the CIRCLE bit. CIRCLE goes back to the variant list
  // (v0 = 3); otherwise the moving list turns its pages.
visitor_list_back_or_page:
  KIT_LABEL(0x09c20c88);
  if (reg(R_V0) != 0) {
    menu_set(LOBBY_MENU_RECORD_STEP, STEP_VARIANTS);
    menu_set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 0);
    menu_set(LOBBY_MENU_RECORD_HELP_LINE, kit::add(HELP_VARIANTS, menu_u8(LOBBY_MENU_RECORD_VARIANT)));
    reg(R_V0) = MENU_RESULT_BACK;
    goto visitor_list_return;
  }
  if (menu_u8(LOBBY_MENU_RECORD_VARIANT) == 1) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = menu(LOBBY_MENU_RECORD_PAGE);
    reg(R_A2) = buttons();
    reg(R_A3) = PAGES;
    KIT_CALL_NOADDR(201, eboot::menu_cursor_input_lr);
    if ((reg(R_V0) & 0xFF) != 0) menu_set(LOBBY_MENU_RECORD_ROW, 0);
  }
  goto visitor_list_return_2;

  // 0x09c20ce4 visitor_list_pick_target: v0 the page on entry. Pages and rows move; CROSS takes
  // the row's visitor as the target and reads both records into working copies, from the
  // source's name on in visitor_list_pick_target_copy_a. s2 holds the page's row count.
visitor_list_pick_target:
  KIT_LABEL(0x09c20ce4);
  reg(R_S2) = reg(R_V0) != 0 ? 5 : 3;
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = menu(LOBBY_MENU_RECORD_PAGE);
  reg(R_A2) = buttons();
  reg(R_A3) = PAGES;
  KIT_CALL_NOADDR(301, eboot::menu_cursor_input_lr);
  if ((reg(R_V0) & 0xFF) != 0) {
    menu_set(LOBBY_MENU_RECORD_ROW, 0);
    goto visitor_list_return_2;
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = menu(LOBBY_MENU_RECORD_ROW);
  reg(R_A2) = buttons();
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(302, eboot::menu_cursor_input);
  if ((reg(R_V0) & 0xFF) != 0) goto visitor_list_return_2;
  if ((buttons() & MENU_BUTTON_CROSS) == 0) {
    reg(R_V0) = buttons() & MENU_BUTTON_CIRCLE;
    goto visitor_list_target_cancel;
  }
  menu_set(LOBBY_MENU_RECORD_MOVE_TARGET, page_visitor(menu_u8(LOBBY_MENU_RECORD_ROW)));
  if (menu_u8(LOBBY_MENU_RECORD_MOVE_SOURCE) == menu_u8(LOBBY_MENU_RECORD_MOVE_TARGET)) goto visitor_list_same_index;
  roster_record_copy_fields(stack(PICK_COPY_SOURCE), signed_visitor(LOBBY_MENU_RECORD_MOVE_SOURCE));
  menu_copy_start(stack(PICK_COPY_SOURCE + ROSTER_RECORD_NAME),
                  signed_visitor(LOBBY_MENU_RECORD_MOVE_SOURCE) + ROSTER_RECORD_NAME, NAME_PAIRS);
  goto visitor_list_pick_target_copy_a;

  // 0x09c20f0c visitor_list_pick_target_copy_a: the copy loops of the two working copies (a0 the
  // destination, a1 the source, a2 the pairs left), then the decision: a move that involves a
  // marked visitor outside visitors 0..2 asks first, with the cursor on No.
visitor_list_pick_target_copy_a:
  KIT_LABEL(0x09c20f0c);
  do menu_copy_pair();
  while (reg(R_A2) != 0);
  menu_copy_start(stack(PICK_COPY_SOURCE + ROSTER_RECORD_IDENTITY),
                  signed_visitor(LOBBY_MENU_RECORD_MOVE_SOURCE) + ROSTER_RECORD_IDENTITY, IDENTITY_PAIRS);
  for (;;) {
    KIT_LABEL(0x09c20f38);
    menu_copy_pair();
    if (reg(R_A2) == 0) break;
  }
  roster_record_copy_fields(stack(PICK_COPY_TARGET), signed_visitor(LOBBY_MENU_RECORD_MOVE_TARGET));
  menu_copy_start(stack(PICK_COPY_TARGET + ROSTER_RECORD_NAME),
                  signed_visitor(LOBBY_MENU_RECORD_MOVE_TARGET) + ROSTER_RECORD_NAME, NAME_PAIRS);
  for (;;) {
    KIT_LABEL(0x09c210ec);
    menu_copy_pair();
    if (reg(R_A2) == 0) break;
  }
  menu_copy_start(stack(PICK_COPY_TARGET + ROSTER_RECORD_IDENTITY),
                  signed_visitor(LOBBY_MENU_RECORD_MOVE_TARGET) + ROSTER_RECORD_IDENTITY, IDENTITY_PAIRS);
  for (;;) {
    KIT_LABEL(0x09c21118);
    menu_copy_pair();
    if (reg(R_A2) == 0) break;
  }
  if (((psp_load_u8(stack(PICK_COPY_SOURCE)) | psp_load_u8(stack(PICK_COPY_TARGET))) & MARK) == 0 ||
      (kit::slt(kit::sext8(menu_u8(LOBBY_MENU_RECORD_MOVE_SOURCE)), OWN_VISITORS) &&
       kit::slt(kit::sext8(menu_u8(LOBBY_MENU_RECORD_MOVE_TARGET)), OWN_VISITORS))) {
    menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_EXCHANGE);
    goto visitor_list_return_2;
  }
  menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_CONFIRM);
  menu_set(LOBBY_MENU_RECORD_HELP_LINE, HELP_CONFIRM);
  menu_set(LOBBY_MENU_RECORD_YES_NO, NO);
  KIT_CALL_NOADDR_WITH(401, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_ACCEPT);
  goto visitor_list_return_2;

  // 0x09c211ac visitor_list_same_index: a visitor cannot move onto itself.
visitor_list_same_index:
  KIT_LABEL(0x09c211ac);
  KIT_CALL_NOADDR_WITH(501, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_REFUSED);
  goto visitor_list_return_2;

  // 0x09c211c0 visitor_list_target_cancel: v0 the CIRCLE bit; CIRCLE drops the visitor to move.
visitor_list_target_cancel:
  KIT_LABEL(0x09c211c0);
  if (reg(R_V0) != 0) {
    menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_LIST);
    menu_set(LOBBY_MENU_RECORD_MOVE_SOURCE, MENU_NONE);
    menu_set(LOBBY_MENU_RECORD_HELP_LINE, HELP_MOVE_SOURCE);
    KIT_CALL_NOADDR_WITH(601, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_BACK);
  }
  goto visitor_list_return_2;

  // 0x09c211f4 visitor_list_confirm_swap: a0 the display flags. Yes takes the marks off both
  // visitors and exchanges them next frame; No and CIRCLE drop the move; LEFT and RIGHT move the
  // cursor (the first that moves it wins).
visitor_list_confirm_swap:
  KIT_LABEL(0x09c211f4);
  menu_set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, reg(R_A0) | CONFIRMING);
  if ((buttons() & MENU_BUTTON_CROSS) != 0) {
    if (menu_u8(LOBBY_MENU_RECORD_YES_NO) == 0) {
      for (const u32 field : {LOBBY_MENU_RECORD_MOVE_SOURCE, LOBBY_MENU_RECORD_MOVE_TARGET}) {
        const u32 visitor = signed_visitor(field);
        psp_store_u8(visitor + ROSTER_RECORD_STATE, psp_load_u8(visitor + ROSTER_RECORD_STATE) & ~MARK);
      }
      menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_EXCHANGE);
      menu_set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, menu_u8(LOBBY_MENU_RECORD_DISPLAY_FLAGS) & ~CONFIRMING);
      goto visitor_list_return_2;
    }
    menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_LIST);
    goto dropped;
  }
  if ((buttons() & MENU_BUTTON_CIRCLE) != 0) {
    menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_LIST);
  dropped:
    menu_set(LOBBY_MENU_RECORD_MOVE_SOURCE, MENU_NONE);
    menu_set(LOBBY_MENU_RECORD_MOVE_TARGET, MENU_NONE);
    menu_set(LOBBY_MENU_RECORD_HELP_LINE, HELP_MOVE_SOURCE);
    menu_set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, menu_u8(LOBBY_MENU_RECORD_DISPLAY_FLAGS) & ~CONFIRMING);
    KIT_CALL_NOADDR_WITH(701, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_BACK);
    goto visitor_list_return_2;
  }
  if ((buttons() & MENU_BUTTON_LEFT) != 0 && menu_u8(LOBBY_MENU_RECORD_YES_NO) != 0) {
    KIT_CALL_NOADDR_WITH(702, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_MOVE);
    menu_set(LOBBY_MENU_RECORD_YES_NO, 0);
  } else if ((buttons() & MENU_BUTTON_RIGHT) != 0 && menu_u8(LOBBY_MENU_RECORD_YES_NO) != NO) {
    KIT_CALL_NOADDR_WITH(703, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_MOVE);
    menu_set(LOBBY_MENU_RECORD_YES_NO, NO);
  }
  goto visitor_list_return_2;

  // 0x09c21368 visitor_list_swap_records: the exchange. The source visitor is read into a working
  // copy; visitor_list_swap_copy_1 goes on from its name.
visitor_list_swap_records:
  KIT_LABEL(0x09c21368);
  roster_record_copy_fields(stack(SWAP_COPY_SOURCE), signed_visitor(LOBBY_MENU_RECORD_MOVE_SOURCE));
  menu_copy_start(stack(SWAP_COPY_SOURCE + ROSTER_RECORD_NAME),
                  signed_visitor(LOBBY_MENU_RECORD_MOVE_SOURCE) + ROSTER_RECORD_NAME, NAME_PAIRS);
  goto visitor_list_swap_copy_1;

  // 0x09c21504 visitor_list_swap_copy_1: the exchange's copy loops (a0 the destination, a1 the
  // source, a2 the pairs left): both visitors into their working copies, then each copy over the
  // other visitor; the bytes that belong to no member stay with their record. Then the setting
  // bytes follow their visitors and the list starts over.
visitor_list_swap_copy_1:
  KIT_LABEL(0x09c21504);
  do menu_copy_pair();
  while (reg(R_A2) != 0);
  menu_copy_start(stack(SWAP_COPY_SOURCE + ROSTER_RECORD_IDENTITY),
                  signed_visitor(LOBBY_MENU_RECORD_MOVE_SOURCE) + ROSTER_RECORD_IDENTITY, IDENTITY_PAIRS);
  for (;;) {
    KIT_LABEL(0x09c21530);
    menu_copy_pair();
    if (reg(R_A2) == 0) break;
  }
  roster_record_copy_fields(stack(SWAP_COPY_TARGET), signed_visitor(LOBBY_MENU_RECORD_MOVE_TARGET));
  menu_copy_start(stack(SWAP_COPY_TARGET + ROSTER_RECORD_NAME),
                  signed_visitor(LOBBY_MENU_RECORD_MOVE_TARGET) + ROSTER_RECORD_NAME, NAME_PAIRS);
  for (;;) {
    KIT_LABEL(0x09c216e4);
    menu_copy_pair();
    if (reg(R_A2) == 0) break;
  }
  menu_copy_start(stack(SWAP_COPY_TARGET + ROSTER_RECORD_IDENTITY),
                  signed_visitor(LOBBY_MENU_RECORD_MOVE_TARGET) + ROSTER_RECORD_IDENTITY, IDENTITY_PAIRS);
  for (;;) {
    KIT_LABEL(0x09c21710);
    menu_copy_pair();
    if (reg(R_A2) == 0) break;
  }
  roster_record_copy_fields(signed_visitor(LOBBY_MENU_RECORD_MOVE_SOURCE), stack(SWAP_COPY_TARGET));
  menu_copy_start(signed_visitor(LOBBY_MENU_RECORD_MOVE_SOURCE) + ROSTER_RECORD_NAME,
                  stack(SWAP_COPY_TARGET + ROSTER_RECORD_NAME), NAME_PAIRS);
  for (;;) {
    KIT_LABEL(0x09c218a4);
    menu_copy_pair();
    if (reg(R_A2) == 0) break;
  }
  menu_copy_start(signed_visitor(LOBBY_MENU_RECORD_MOVE_SOURCE) + ROSTER_RECORD_IDENTITY,
                  stack(SWAP_COPY_TARGET + ROSTER_RECORD_IDENTITY), IDENTITY_PAIRS);
  for (;;) {
    KIT_LABEL(0x09c218d0);
    menu_copy_pair();
    if (reg(R_A2) == 0) break;
  }
  roster_record_copy_fields(signed_visitor(LOBBY_MENU_RECORD_MOVE_TARGET), stack(SWAP_COPY_SOURCE));
  menu_copy_start(signed_visitor(LOBBY_MENU_RECORD_MOVE_TARGET) + ROSTER_RECORD_NAME,
                  stack(SWAP_COPY_SOURCE + ROSTER_RECORD_NAME), NAME_PAIRS);
  for (;;) {
    KIT_LABEL(0x09c21a8c);
    menu_copy_pair();
    if (reg(R_A2) == 0) break;
  }
  menu_copy_start(signed_visitor(LOBBY_MENU_RECORD_MOVE_TARGET) + ROSTER_RECORD_IDENTITY,
                  stack(SWAP_COPY_SOURCE + ROSTER_RECORD_IDENTITY), IDENTITY_PAIRS);
  for (;;) {
    KIT_LABEL(0x09c21ab8);
    menu_copy_pair();
    if (reg(R_A2) == 0) break;
  }
  {
    const u32 from = menu(kit::add(LOBBY_MENU_RECORD_SETTING_MIRROR, kit::sext8(menu_u8(LOBBY_MENU_RECORD_MOVE_SOURCE))));
    const u32 to = menu(kit::add(LOBBY_MENU_RECORD_SETTING_MIRROR, kit::sext8(menu_u8(LOBBY_MENU_RECORD_MOVE_TARGET))));
    const u32 kept = psp_load_u8(from);
    psp_store_u8(from, psp_load_u8(to));
    psp_store_u8(to, kept);
  }
  menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_LIST);
  menu_set(LOBBY_MENU_RECORD_MOVE_SOURCE, MENU_NONE);
  menu_set(LOBBY_MENU_RECORD_MOVE_TARGET, MENU_NONE);
  menu_set(LOBBY_MENU_RECORD_HELP_LINE, HELP_MOVE_SOURCE);
  for (u32 i = 0; i < OWN_VISITORS; ++i)
    psp_store_u8(roster_game_state() + GAME_STATE_RECORD_MARKS + i, menu_u8(LOBBY_MENU_RECORD_SETTING_MIRROR + i));
  KIT_CALL_NOADDR_WITH(901, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_ACCEPT);
  goto visitor_list_return_2;

  // 0x09c21b70 visitor_list_return_2: v0 = 2; 0x09c21b74 visitor_list_return releases the step's
  // frame with v0 as set.
visitor_list_return_2:
  KIT_LABEL(0x09c21b70);
  reg(R_V0) = MENU_RESULT_STAY;
visitor_list_return:
  KIT_LABEL(0x09c21b74);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
