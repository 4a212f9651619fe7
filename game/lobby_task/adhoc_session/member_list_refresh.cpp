// One showing of the member list: the five entries filled from the store the menu shows, the
// entries that cannot be taken now marked, the prompt chosen and the cursor's range stored. Game
// thread, inside the lobby's frame.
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

constexpr u32 ENTRIES = 5, ROSTER_SLOTS = 13, TAKE_IN_VIEW = 0, PLACED_VIEW = 1;
constexpr u32 SELECTABLE = 0, NOT_SELECTABLE = 1;
constexpr u32 PLACED_ROOM_FLAG = 7, PRICES_FLAG = 37;
constexpr u32 PROMPT_ROOM = 0, PROMPT_PLACED = 1, PROMPT_NO_ROOM = 5, PROMPT_LAST_PLACED = 6;

u32 menu() { return reg(R_S0); }
u32 entry(u32 i) {
  return kit::add(menu() + MEMBER_LIST_MENU_ENTRIES, kit::mul(MEMBER_LIST_ENTRY_SIZE, i));
}
u32 state() { return psp_load_u32(GAME_STATE_PTR); }
// Marks an entry that is selectable; an empty entry stays empty.
void mark(u32 i) {
  if (psp_load_u32(entry(i) + MEMBER_LIST_ENTRY_STATE) == SELECTABLE)
    psp_store_u32(entry(i) + MEMBER_LIST_ENTRY_STATE, NOT_SELECTABLE);
}

}  // namespace

#define MARK_ALL(LOOP_HEAD)                                  \
  reg(R_S1) = 0;                                             \
  KIT_LABEL(LOOP_HEAD);                                      \
  while (reg(R_S1) < ENTRIES) {                              \
    mark(reg(R_S1));                                         \
    reg(R_S1) = kit::add(reg(R_S1), 1);                      \
  }

// The prompt of message id PROMPT of the member menu's table, and the cursor's range of five.
#define FINISH(N, COUNT_ENTRY)                                        \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                         \
  reg(R_A1) = psp_load_u16(kit::add(MEMBER_MENU_PROMPT_IDS, kit::mul(2, reg(R_S2)))); \
  KIT_CALL_NOADDR(N, lobby_msg_text);                                 \
  psp_store_u32(menu() + MEMBER_LIST_MENU_PROMPT, reg(R_V0));         \
  KIT_LABEL(COUNT_ENTRY);                                             \
  psp_store_u8(menu() + MEMBER_LIST_MENU_CURSOR_RANGE, ENTRIES);      \
  goto leave

// 0x09aefda8 member_list_refresh: a0 the MemberListMenu. The entries inside are the loop heads and
// branch targets of the offer list's checks (0x09aefdf8 .. 0x09aeff8c), the held member's
// (0x09aeff98 .. 0x09af00cc), the placed view's (0x09af00d8 .. 0x09af0154) and the common return
// (0x09af015c, 0x09af0160). A 32-byte frame: s0 (the menu) +16, s1 (the entry or slot) +20, s2 (the
// prompt) +24, ra +28.
constexpr kit::frame_layout MEMBER_LIST_REFRESH_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_ENTRIES(member_list_refresh, inner(0x09aefdf8), inner(0x09aefe80), inner(0x09aefebc), inner(0x09aefed4),
            inner(0x09aefee0), inner(0x09aeff3c), inner(0x09aeff78), inner(0x09aeff8c), inner(0x09aeff98),
            inner(0x09aeffc8), inner(0x09af0004), inner(0x09af0018), inner(0x09af0054), inner(0x09af007c),
            inner(0x09af00b8), inner(0x09af00cc), inner(0x09af00d8), inner(0x09af0104), inner(0x09af0140),
            inner(0x09af0154), inner(0x09af015c), inner(0x09af0160));
KIT_BODY(member_list_refresh) {
  KIT_BEGIN(member_list_refresh);
  KIT_FRAME_OPEN(MEMBER_LIST_REFRESH_FRAME);
  reg(R_S0) = reg(R_A0);
  if (kit::sext8(psp_load_u8(menu() + MEMBER_LIST_MENU_VIEW)) == PLACED_VIEW) goto placed_view;
  if (kit::sext8(psp_load_u8(menu() + MEMBER_LIST_MENU_VIEW)) != TAKE_IN_VIEW) goto leave;
  if (psp_load_u8(menu() + MEMBER_LIST_MENU_SOURCE) != 0) goto held_member;

  // The offer list: what the money cannot pay is marked, then the room decides.
  reg(R_A0) = menu();
  KIT_CALL_NOADDR(1, offer_table_fill);
  reg(R_S1) = 0;
  KIT_LABEL(0x09aefdf8);  // the price check
  while (reg(R_S1) < ENTRIES) {
    if (psp_load_u32(entry(reg(R_S1)) + MEMBER_LIST_ENTRY_STATE) == SELECTABLE) {
      reg(R_A1) = psp_load_u32(entry(reg(R_S1)) + MEMBER_LIST_ENTRY_PRICE);
      KIT_CALL_NOADDR(2, counter_696f0_at_least);
      if ((reg(R_V0) & 0xFF) == 0) psp_store_u32(entry(reg(R_S1)) + MEMBER_LIST_ENTRY_STATE, NOT_SELECTABLE);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  KIT_CALL_NOADDR_WITH(3, eboot::progress_flag_test, state(), PLACED_ROOM_FLAG);
  if ((reg(R_V0) & 0xFF) == 1) {
    KIT_CALL_NOADDR_WITH(4, game_sub::game_state_byte_431868_get, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    if (kit::as_signed(kit::sext8(reg(R_V0))) < kit::as_signed(psp_load_u8(menu() + MEMBER_LIST_MENU_PLACED_LIMIT)))
      goto room_in_placed_list;
    MARK_ALL(0x09aefe80);
    reg(R_S2) = PROMPT_NO_ROOM;
    goto offer_finish;
  room_in_placed_list:
    KIT_LABEL(0x09aefebc);
    reg(R_S2) = PROMPT_ROOM;
    goto offer_finish;
  }
  KIT_LABEL(0x09aefed4);  // a free slot of the member roster
  reg(R_S1) = 0;
  KIT_LABEL(0x09aefee0);
  while (reg(R_S1) < ROSTER_SLOTS) {
    if (psp_load_u8(kit::add(state() + GAME_STATE_SAVED_RECORDS, kit::mul(ROSTER_RECORD_SIZE, reg(R_S1))) +
                    ROSTER_RECORD_STATE) == 0)
      goto roster_slot_free;
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  MARK_ALL(0x09aeff3c);
  reg(R_S2) = PROMPT_NO_ROOM;
  goto offer_finish;
roster_slot_free:
  KIT_LABEL(0x09aeff78);
  reg(R_S2) = PROMPT_ROOM;
offer_finish:
  FINISH(5, 0x09aeff8c);

held_member:
  KIT_LABEL(0x09aeff98);  // the held member: entry 0 at no price, taken only with prices on and room
  reg(R_A0) = menu();
  KIT_CALL_NOADDR(6, offer_table_fill);
  KIT_CALL_NOADDR_WITH(7, eboot::progress_flag_test, state(), PRICES_FLAG);
  if ((reg(R_V0) & 0xFF) == 0) {
    MARK_ALL(0x09aeffc8);
    reg(R_S2) = PROMPT_NO_ROOM;
    goto held_finish;
  }
  KIT_LABEL(0x09af0004);
  if (psp_load_u8(menu() + MEMBER_LIST_MENU_PLACED_LIMIT) == 1) {
    MARK_ALL(0x09af0018);
    reg(R_S2) = PROMPT_NO_ROOM;
    goto held_finish;
  }
  KIT_LABEL(0x09af0054);
  KIT_CALL_NOADDR_WITH(8, game_sub::game_state_byte_431868_get, psp_load_u32(RANK_SKIP_OBJECT_PTR));
  if (kit::as_signed(kit::sext8(reg(R_V0))) < kit::as_signed(psp_load_u8(menu() + MEMBER_LIST_MENU_PLACED_LIMIT)))
    goto held_room;
  MARK_ALL(0x09af007c);
  reg(R_S2) = PROMPT_NO_ROOM;
  goto held_finish;
held_room:
  KIT_LABEL(0x09af00b8);
  reg(R_S2) = PROMPT_ROOM;
held_finish:
  FINISH(9, 0x09af00cc);

placed_view:
  KIT_LABEL(0x09af00d8);  // the placed view: the last placed member cannot be taken back
  reg(R_A0) = menu();
  KIT_CALL_NOADDR(10, offer_table_fill_from_list_b);
  KIT_CALL_NOADDR_WITH(11, game_sub::game_state_byte_431868_get, psp_load_u32(RANK_SKIP_OBJECT_PTR));
  if (kit::sext8(reg(R_V0)) == 1) {
    MARK_ALL(0x09af0104);
    reg(R_S2) = PROMPT_LAST_PLACED;
    goto placed_finish;
  }
  KIT_LABEL(0x09af0140);
  reg(R_S2) = PROMPT_PLACED;
placed_finish:
  FINISH(12, 0x09af0154);

leave:
  KIT_LABEL(0x09af015c, 0x09af0160);  // the common return
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef MARK_ALL
#undef FINISH

}  // namespace game::lobby_task
