// The member menu's step machine: the view choice, a short pause, the member list, the yes/no
// confirmations and the commit of a confirmed choice, then the menu drawn for the step left
// behind. Game thread, inside the lobby's frame.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/member_list_entry.h"
#include "game_records/lobby_task/member_list_menu.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 STEPS = 8, ACCEPTED = 0, CANCELLED = 3, LEFT_MENU = 3, RUNNING = 2;
constexpr u32 TAKE_IN_VIEW = 0, PLACED_VIEW = 1, YES = 0, NO = 1, PAUSE_FRAMES = 6;
constexpr u32 QUESTION_OPEN = 0x1;  // in MEMBER_LIST_MENU_FLAGS
constexpr u32 PROMPT_TAKE_IN_NO = 0, PROMPT_PLACED_NO = 1, PROMPT_PRICED = 2, PROMPT_FREE = 3, PROMPT_PLACED = 4,
              PROMPT_REFERENCED = 7;
constexpr u32 ROSTER_MODE_FLAG = 93, REF_ASKS = 1, NO_PLACE = 0xFF, SOUND_ACCEPT = 0;

u32 menu() { return reg(R_S0); }
u32 byte_of(u32 offset) { return psp_load_u8(menu() + offset); }
void set_byte(u32 offset, u32 value) { psp_store_u8(menu() + offset, value); }
void step(u32 value) { set_byte(MEMBER_LIST_MENU_STEP, value); }
u32 selected_entry() {
  return kit::add(menu() + MEMBER_LIST_MENU_ENTRIES,
                  kit::mul(MEMBER_LIST_ENTRY_SIZE, kit::sext8(byte_of(MEMBER_LIST_MENU_LIST_CURSOR))));
}
u32 selected_member() { return selected_entry() + MEMBER_LIST_ENTRY_MEMBER; }
void question(bool open) {
  const u32 flags = psp_load_u16(menu() + MEMBER_LIST_MENU_FLAGS);
  psp_store_u16(menu() + MEMBER_LIST_MENU_FLAGS, open ? flags | QUESTION_OPEN : flags & ~QUESTION_OPEN);
}
u32 state() { return psp_load_u32(GAME_STATE_PTR); }

}  // namespace

// The prompt field takes the text of message id N of the member menu's prompt table.
#define PROMPT(N, INDEX)                                                  \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                             \
  reg(R_A1) = psp_load_u16(MEMBER_MENU_PROMPT_IDS + 2 * (INDEX));         \
  KIT_CALL_NOADDR(N, lobby_msg_text);                                     \
  psp_store_u32(menu() + MEMBER_LIST_MENU_PROMPT, reg(R_V0))

// Commit the confirmed choice, then a new limit and a new list.
#define COMMIT_AND_REFRESH(N)                                   \
  KIT_CALL_NOADDR_WITH(N##0, member_list_commit, menu());       \
  KIT_CALL_NOADDR_WITH(N##1, member_menu_limit_update, menu()); \
  KIT_CALL_NOADDR_WITH(N##2, member_list_refresh, menu())

// 0x09aef798 member_menu_step: a0 the MemberListMenu; v0 3 when the player left the menu, else 2.
// The step handlers are the entries of the table MEMBER_MENU_STEPS (0x09aef7d4 .. 0x09aefbdc, by
// step); 0x09aefc94 draws the menu and answers 2, 0x09aefca0 returns with the answer chosen. A
// 16-byte frame: s0 (the menu) +0, s1 (a step's answer) +4, ra +8.
constexpr kit::frame_layout MEMBER_MENU_STEP_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};
KIT_ENTRIES(member_menu_step, inner(0x09aef7d4), inner(0x09aef7f0), inner(0x09aef83c), inner(0x09aef860),
            inner(0x09aef880), inner(0x09aef96c), inner(0x09aef9f0), inner(0x09aefbdc), inner(0x09aefc94),
            inner(0x09aefca0));
KIT_BODY(member_menu_step) {
  KIT_BEGIN(member_menu_step);
  KIT_FRAME_OPEN(MEMBER_MENU_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  if (byte_of(MEMBER_LIST_MENU_STEP) >= STEPS) goto draw;
  KIT_JUMP(psp_load_u32(MEMBER_MENU_STEPS + 4 * byte_of(MEMBER_LIST_MENU_STEP)));

  KIT_LABEL(0x09aef7d4);  // set up the view choice
  set_byte(MEMBER_LIST_MENU_VIEW_LINES, 2);
  set_byte(MEMBER_LIST_MENU_VIEW, TAKE_IN_VIEW);
  step(1);
  goto draw;

  KIT_LABEL(0x09aef7f0);  // the view choice
  KIT_CALL_NOADDR_WITH(1, view_choice_input_step, menu());
  if (reg(R_V0) == CANCELLED) {
    reg(R_V0) = LEFT_MENU;  // nothing is drawn in this frame
    goto leave;
  }
  if (reg(R_V0) == ACCEPTED) {
    KIT_CALL_NOADDR_WITH(2, member_menu_limit_update, menu());
    KIT_CALL_NOADDR_WITH(3, member_list_refresh, menu());
    set_byte(MEMBER_LIST_MENU_LIST_CURSOR, 0);
    set_byte(MEMBER_LIST_MENU_ROSTER_PAGE, 0);
    step(2);
  }
  goto draw;

  KIT_LABEL(0x09aef83c);  // the pause before the list
  KIT_CALL_NOADDR_WITH(4, menu_countdown_tick, menu());
  if (reg(R_V0) == 1) step(4);
  goto draw;

  KIT_LABEL(0x09aef860);  // the pause before the view choice
  KIT_CALL_NOADDR_WITH(5, menu_countdown_tick, menu());
  if (reg(R_V0) == 1) step(1);
  goto draw;

  KIT_LABEL(0x09aef880);  // the member list
  KIT_CALL_NOADDR_WITH(6, member_list_input_step, menu());
  if (reg(R_V0) == CANCELLED) {
    psp_store_u16(menu() + MEMBER_LIST_MENU_PAUSE, PAUSE_FRAMES);
    step(3);
  } else if (reg(R_V0) == ACCEPTED && kit::sext8(byte_of(MEMBER_LIST_MENU_VIEW)) == PLACED_VIEW) {
    PROMPT(7, PROMPT_PLACED);
    set_byte(MEMBER_LIST_MENU_ANSWER, NO);
    question(true);
    step(6);
  } else if (reg(R_V0) == ACCEPTED && kit::sext8(byte_of(MEMBER_LIST_MENU_VIEW)) == TAKE_IN_VIEW) {
    PROMPT(8, psp_load_u32(selected_entry() + MEMBER_LIST_ENTRY_PRICE) == 0 ? PROMPT_FREE : PROMPT_PRICED);
    set_byte(MEMBER_LIST_MENU_ANSWER, YES);
    question(true);
    step(5);
  }
  goto draw;

  KIT_LABEL(0x09aef96c);  // the take-in confirmation
  KIT_CALL_NOADDR_WITH(9, yes_no_input_step, menu());
  if (reg(R_V0) == CANCELLED) {
    question(false);
    PROMPT(10, PROMPT_TAKE_IN_NO);
    step(4);
  } else if (reg(R_V0) == ACCEPTED) {
    question(false);
    COMMIT_AND_REFRESH(11);
    step(4);
  }
  goto draw;

  KIT_LABEL(0x09aef9f0);  // the placed-view confirmation
  KIT_CALL_NOADDR_WITH(12, yes_no_input_step, menu());
  if (reg(R_V0) == CANCELLED) {
    question(false);
    PROMPT(13, PROMPT_PLACED_NO);
    step(4);
    goto draw;
  }
  if (reg(R_V0) != ACCEPTED) goto draw;
  if (byte_of(MEMBER_LIST_MENU_SOURCE) == 0) {
    reg(R_A0) = state();
    reg(R_A1) = ROSTER_MODE_FLAG;
    KIT_CALL_NOADDR(14, eboot::progress_flag_test);
    if ((reg(R_V0) & 0xFF) == 1 && kit::sext8(byte_of(MEMBER_LIST_MENU_VIEW)) == PLACED_VIEW) {
      // Roster mode: the choice is committed without a new list or limit.
      question(false);
      KIT_CALL_NOADDR_WITH(15, member_list_commit, menu());
      step(4);
      goto draw;
    }
  }
  // The member the place reference names asks a second question first.
  reg(R_S1) = 0;
  if (psp_load_u8(state() + GAME_STATE_OWN_MEMBER_FLAG) == REF_ASKS &&
      psp_load_u8(selected_member() + ROSTER_RECORD_STATE) != 0 &&
      psp_load_u8(state() + GAME_STATE_OWN_MEMBER_INDEX) != NO_PLACE) {
    reg(R_A0) = selected_member() + ROSTER_RECORD_IDENTITY;
    reg(R_A1) = kit::add(state() + GAME_STATE_ROSTER_RECORDS,
                         kit::mul(ROSTER_RECORD_SIZE, psp_load_u8(state() + GAME_STATE_OWN_MEMBER_INDEX))) +
                ROSTER_RECORD_IDENTITY;
    reg(R_A2) = 16;
    KIT_CALL_NOADDR(16, eboot::memcmp);
    if (reg(R_V0) == 0) reg(R_S1) = 1;
  }
  if (reg(R_S1) == 1) {
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = SOUND_ACCEPT;
    KIT_CALL_NOADDR(17, lobby_menu_sound);
    PROMPT(18, PROMPT_REFERENCED);
    set_byte(MEMBER_LIST_MENU_ANSWER, NO);
    question(true);
    step(7);
    goto draw;
  }
  question(false);
  reg(R_A0) = state();
  reg(R_A1) = selected_member();
  KIT_CALL_NOADDR(19, eboot::entry_select_drop_on_key);
  COMMIT_AND_REFRESH(20);
  step(4);
  goto draw;

  KIT_LABEL(0x09aefbdc);  // the second confirmation for the referenced member
  KIT_CALL_NOADDR_WITH(21, yes_no_input_step, menu());
  if (reg(R_V0) == CANCELLED) {
    question(false);
    PROMPT(22, PROMPT_PLACED_NO);
    step(4);
  } else if (reg(R_V0) == ACCEPTED) {
    question(false);
    reg(R_A0) = state();
    KIT_CALL_NOADDR(23, eboot::entry_select_state_reset);
    COMMIT_AND_REFRESH(24);
    step(4);
  }

draw:
  reg(R_A0) = menu();
  KIT_LABEL(0x09aefc94);  // the menu drawn for the step now held, and the answer 2
  KIT_CALL_NOADDR(25, exchange_screen_step);
  reg(R_V0) = RUNNING;

  KIT_LABEL(0x09aefca0);  // return with the answer chosen
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef PROMPT
#undef COMMIT_AND_REFRESH

}  // namespace game::lobby_task
