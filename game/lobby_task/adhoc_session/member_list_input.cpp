// The member list menu's pad steps: the list cursor (or the member roster by pages in roster
// mode) with its accept, refusal and cancel, and the two-way confirmation that follows an accepted
// choice. Game thread, inside the lobby's frame.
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

constexpr u32 LEFT = 0x0080, RIGHT = 0x0020, CIRCLE = 0x2000, CROSS = 0x4000;
constexpr u32 ACCEPTED = 0, REFUSED = 1, UNDECIDED = 2, CANCELLED = 3;
constexpr u32 PLACED_VIEW = 1, ROSTER_MODE_FLAG = 93, ROSTER_PAGES = 3;
constexpr u32 SOUND_ACCEPT = 0, SOUND_MOVE = 1, SOUND_CANCEL = 3, SOUND_REFUSED = 7;

u32 menu() { return reg(R_S0); }
u32 byte_of(u32 offset) { return psp_load_u8(menu() + offset); }
u32 page() { return kit::sext8(byte_of(MEMBER_LIST_MENU_ROSTER_PAGE)); }

}  // namespace

#define ANSWER(VALUE)  \
  do {                 \
    reg(R_V0) = (VALUE); \
    goto leave;        \
  } while (0)

// 0x09af0178 member_list_input_step: a0 the MemberListMenu; v0 0 accepted, 1 refused, 2 nothing
// decided, 3 cancelled. A 16-byte frame: s0 (the menu) +0, s1 (the pad) +4, s2 (1 in roster mode)
// +8, ra +12.
constexpr kit::frame_layout MEMBER_LIST_INPUT_STEP_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_BODY(member_list_input_step) {
  KIT_ENTER(member_list_input_step);
  KIT_FRAME_OPEN(MEMBER_LIST_INPUT_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  if ((reg(R_S1) & CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(2, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_CANCEL);
    ANSWER(CANCELLED);
  }
  // Roster mode: the offer list's source, progress flag 93 and the placed view.
  reg(R_S2) = 0;
  if (byte_of(MEMBER_LIST_MENU_SOURCE) == 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = ROSTER_MODE_FLAG;
    KIT_CALL_NOADDR(3, eboot::progress_flag_test);
    if ((reg(R_V0) & 0xFF) == 1 && kit::sext8(byte_of(MEMBER_LIST_MENU_VIEW)) == PLACED_VIEW) reg(R_S2) = 1;
  }
  if ((reg(R_S1) & CROSS) != 0) {
    bool take;
    if (reg(R_S2) != 0) {
      const u32 slot = kit::add(psp_load_u8(kit::add(MEMBER_ROSTER_PAGE_FIRST_SLOTS, page())),
                                byte_of(MEMBER_LIST_MENU_LIST_CURSOR));
      take = psp_load_u8(kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SAVED_RECORDS,
                                  kit::mul(ROSTER_RECORD_SIZE, slot)) + ROSTER_RECORD_STATE) != 0;
    } else {
      const u32 entry = kit::add(menu() + MEMBER_LIST_MENU_ENTRIES,
                                 kit::mul(MEMBER_LIST_ENTRY_SIZE, kit::sext8(byte_of(MEMBER_LIST_MENU_LIST_CURSOR))));
      take = psp_load_u32(entry + MEMBER_LIST_ENTRY_STATE) == 0;
    }
    if (take) {
      KIT_CALL_NOADDR_WITH(4, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_ACCEPT);
      ANSWER(ACCEPTED);
    }
    KIT_CALL_NOADDR_WITH(5, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_REFUSED);
    ANSWER(reg(R_S2) != 0 ? UNDECIDED : REFUSED);  // an empty roster slot is not a refusal
  }
  if (reg(R_S2) != 0) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = menu() + MEMBER_LIST_MENU_LIST_CURSOR;
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = psp_load_u8(kit::add(MEMBER_ROSTER_PAGE_SLOT_COUNTS, page()));
    KIT_CALL_NOADDR(6, eboot::menu_cursor_input);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = menu() + MEMBER_LIST_MENU_ROSTER_PAGE;
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = ROSTER_PAGES;
    KIT_CALL_NOADDR(7, eboot::menu_cursor_input_lr);
    if (reg(R_V0) != 0) psp_store_u8(menu() + MEMBER_LIST_MENU_LIST_CURSOR, 0);
    ANSWER(UNDECIDED);
  }
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = kit::sext8(byte_of(MEMBER_LIST_MENU_LIST_CURSOR));
  reg(R_A2) = byte_of(MEMBER_LIST_MENU_CURSOR_RANGE);
  KIT_CALL_NOADDR(8, cursor_step_wrap);
  psp_store_u8(menu() + MEMBER_LIST_MENU_LIST_CURSOR, reg(R_V0));
  reg(R_V0) = UNDECIDED;

leave:
  KIT_FRAME_RETURN();
}

// 0x09af03b8 yes_no_input_step: a0 the record whose signed byte +8 is the choice (0 yes, 1 no); v0
// 0 yes confirmed, 2 nothing decided, 3 no or cancelled. Circle first moves the choice to no and
// cancels only from there; the confirming cross plays no sound. A 16-byte frame: s0 (the record)
// +0, s1 (the pad) +4, ra +12.
constexpr kit::frame_layout YES_NO_INPUT_STEP_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_BODY(yes_no_input_step) {
  KIT_ENTER(yes_no_input_step);
  KIT_FRAME_OPEN(YES_NO_INPUT_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  if ((reg(R_S1) & CROSS) != 0) {
    if (kit::sext8(byte_of(MEMBER_LIST_MENU_ANSWER)) == 0) ANSWER(ACCEPTED);
    KIT_CALL_NOADDR_WITH(2, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_CANCEL);
    ANSWER(CANCELLED);
  }
  if ((reg(R_S1) & CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(3, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_CANCEL);
    if (kit::sext8(byte_of(MEMBER_LIST_MENU_ANSWER)) == 1) ANSWER(CANCELLED);
    psp_store_u8(menu() + MEMBER_LIST_MENU_ANSWER, 1);
    ANSWER(UNDECIDED);
  }
  if ((reg(R_S1) & LEFT) != 0) {
    if (kit::sext8(byte_of(MEMBER_LIST_MENU_ANSWER)) != 0) {
      KIT_CALL_NOADDR_WITH(4, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_MOVE);
      psp_store_u8(menu() + MEMBER_LIST_MENU_ANSWER, 0);
    }
    ANSWER(UNDECIDED);
  }
  if ((reg(R_S1) & RIGHT) != 0 && kit::sext8(byte_of(MEMBER_LIST_MENU_ANSWER)) != 1) {
    KIT_CALL_NOADDR_WITH(5, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_MOVE);
    psp_store_u8(menu() + MEMBER_LIST_MENU_ANSWER, 1);
  }
  reg(R_V0) = UNDECIDED;

leave:
  KIT_FRAME_RETURN();
}

#undef ANSWER

}  // namespace game::lobby_task
