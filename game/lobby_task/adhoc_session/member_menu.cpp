// The lobby's member menu mode: the partner's opening talk, the member menu's step machine until
// the player leaves it, the closing talk chosen by the partner, and the way back to free
// movement; with the reset the conversation code runs before it enters the mode. Game thread,
// inside the lobby's frame.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/member_list_menu.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// Drives the member menu as a state machine kept in one byte of the menu record. Each call of
// member_menu_update looks up the player's talk target, does the work of the current state and
// returns, so a talk or the menu spans many calls. The state moves up by one when talk_update or
// member_menu_step reports its end, and member_menu_leave puts it back to 0. The partner's talk id
// picks the menu's source on the way in and the closing page on the way out.
constexpr u32 OPENING = 0, OPENING_TALK = 1, MENU = 2, CLOSING_TALK = 3, LEAVING = 4;
constexpr u32 TALK_DONE = 0, MENU_LEFT = 3;
// The two partners by talk id: the held member's and the offer list's.
constexpr u32 HELD_PARTNER = 7, OFFER_PARTNER = 5;
constexpr u32 HELD_CLOSING_PAGE = 2, FIRST_VISIT_PAGE = 25, OPERATION_PAGE = 3, OFFER_CLOSING_PAGE = 1;
constexpr u32 VISITED_FLAG = 7, CLOSING_OPERATION = 6;
constexpr u32 LEAVE_DELAY = 20;

u32 lobby() { return psp_load_u32(LOBBY_OBJECT_PTR); }
u32 outer_state() { return psp_load_u8(reg(R_S0) + MEMBER_LIST_MENU_OUTER_STATE); }
// Adds one to the stored state, so the five state constants must stay consecutive and in the order
// they are visited.
void next_state() { psp_store_u8(reg(R_S0) + MEMBER_LIST_MENU_OUTER_STATE, kit::add(outer_state(), 1)); }

}  // namespace

// 0x09aef4b8 member_menu_reset
KIT_BODY(member_menu_reset) {
  KIT_ENTER(member_menu_reset);
  // Only these four fields are cleared. The view and its line count are set later by step 0 of
  // member_menu_step.
  psp_store_u8(reg(R_A0) + MEMBER_LIST_MENU_OUTER_STATE, 0);
  psp_store_u8(reg(R_A0) + MEMBER_LIST_MENU_STEP, 0);
  psp_store_u8(reg(R_A0) + MEMBER_LIST_MENU_SOURCE, 0);
  psp_store_u16(reg(R_A0) + MEMBER_LIST_MENU_FLAGS, 0);
  KIT_RETURN();
}

// 0x09aef4d0 member_menu_update
constexpr kit::frame_layout MEMBER_MENU_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(member_menu_update) {
  KIT_BEGIN(member_menu_update);
  // s0 = the menu, s1 = the partner.
  KIT_FRAME_OPEN(MEMBER_MENU_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S1) = psp_load_u32(reg(R_V0) + PLAYER_CHARACTER_TALK_TARGET);
  {
    // A byte outside 0 to 4, negative ones included, matches no state and the call ends without
    // touching the menu.
    const u32 state = kit::sext8(outer_state());
    if (state == OPENING) goto opening;
    if (state == OPENING_TALK) goto opening_talk;
    if (state == MENU) goto menu;
    if (state == CLOSING_TALK) goto closing_talk;
    if (state == LEAVING) goto leaving;
    goto leave;
  }

opening:
  reg(R_A0) = lobby();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, talk_start);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, member_menu_source_set);
  next_state();
  goto leave;

opening_talk:
  reg(R_A0) = lobby();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, talk_update);
  if (reg(R_V0) == TALK_DONE) {
    next_state();
    // member_menu_step answers 3 without changing its step, so an earlier visit leaves step 1
    // behind. Storing 0 makes the new visit set up its view choice again.
    psp_store_u8(reg(R_S0) + MEMBER_LIST_MENU_STEP, 0);
  }
  goto leave;

menu:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, member_menu_step);
  if (reg(R_V0) == MENU_LEFT) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    // The page is set before the state moves on, so the first talk_update of the closing talk
    // already runs with it.
    KIT_CALL_NOADDR(6, member_menu_closing_page);
    next_state();
  }
  goto leave;

closing_talk:
  reg(R_A0) = lobby();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(7, talk_update);
  if (reg(R_V0) == TALK_DONE) next_state();
  goto leave;

leaving:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(8, member_menu_leave);

leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aef610 member_menu_leave
constexpr kit::frame_layout MEMBER_MENU_LEAVE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(member_menu_leave) {
  KIT_BEGIN(member_menu_leave);
  KIT_FRAME_OPEN(MEMBER_MENU_LEAVE_FRAME);
  reg(R_S0) = reg(R_A0);
  // Busy mark, mode and end delay are written through the lobby pointer, while s0 keeps the menu
  // for the state store after the camera call.
  psp_store_u8(lobby() + LOBBY_CONTEXT_BUSY, 0);
  psp_store_u32(lobby() + LOBBY_CONTEXT_MODE, 0);
  psp_store_u16(lobby() + LOBBY_CONTEXT_END_DELAY, LEAVE_DELAY);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::camera_transition_request);
  // With the state back at 0, the next update would begin with the opening again.
  psp_store_u8(reg(R_S0) + MEMBER_LIST_MENU_OUTER_STATE, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aef670 member_menu_source_set
KIT_BODY(member_menu_source_set) {
  KIT_ENTER(member_menu_source_set);
  const u32 talk = psp_load_u8(reg(R_A1) + LOBBY_CHARACTER_TALK_ID);
  // A talk id other than 7 or 5 stores nothing, so the source keeps its earlier value, which is 0
  // after member_menu_reset.
  if (talk == HELD_PARTNER) psp_store_u8(reg(R_A0) + MEMBER_LIST_MENU_SOURCE, 1);
  if (talk == OFFER_PARTNER) psp_store_u8(reg(R_A0) + MEMBER_LIST_MENU_SOURCE, 0);
  KIT_RETURN();
}

// 0x09aef6a0 member_menu_closing_page
constexpr kit::frame_layout MEMBER_MENU_CLOSING_PAGE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(member_menu_closing_page) {
  KIT_BEGIN(member_menu_closing_page);
  KIT_FRAME_OPEN(MEMBER_MENU_CLOSING_PAGE_FRAME);
  {
    const u32 talk = psp_load_u8(reg(R_A1) + LOBBY_CHARACTER_TALK_ID);
    if (talk == HELD_PARTNER) {
      reg(R_A1) = HELD_CLOSING_PAGE;
      goto set_page;
    }
    // Any other partner gets no closing page; talk_set_page is not called.
    if (talk != OFFER_PARTNER) goto leave;
  }
  reg(R_A0) = game_state();
  reg(R_A1) = VISITED_FLAG;
  KIT_CALL_NOADDR(1, eboot::progress_flag_test);
  if (reg(R_V0) != 1) {
    reg(R_A1) = FIRST_VISIT_PAGE;
    goto set_page;
  }
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
  reg(R_A1) = CLOSING_OPERATION;
  KIT_CALL_NOADDR(2, game_sub::record_op_dispatch15);
  // Only the low byte of the answer is compared: 1 picks page 3, any other value page 1.
  reg(R_A1) = (reg(R_V0) & 0xFF) == 1 ? OPERATION_PAGE : OFFER_CLOSING_PAGE;

// Each path that arrives here has already put its page in a1, so a1 must not be written before the
// call.
set_page:
  reg(R_A0) = lobby();
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, talk_set_page);

leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
