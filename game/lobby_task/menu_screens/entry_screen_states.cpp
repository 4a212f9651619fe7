// The entry screen's states 3 to 24: the group list, the group file read, the entry list, the
// price question and payment, the network question, the options form and the posting; the
// cancel of a held entry with its refund and network request; the direct group of mode 5; the
// download data and its slots. Each handler ends in entry_screen_tail, the common end of every
// state, which types the talk page, draws the lists and closes the frame routine's frame. Game
// thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game/eboot/sound_driver/lobby_session.h"
#include "game/lobby_task/menu_screens/entry_screen_steps.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/globals.h"
#include "game_records/lobby_task/entry_data_header.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/net_session.h"

namespace game::lobby_task {

using namespace entry_screen;
using kit::reg;

namespace {

constexpr u32 CHOSEN = 0, BACKED_OUT = 3;
constexpr u32 POSTED = 0, NOTICE_ACKNOWLEDGED = 1;
constexpr u32 LOADED = 1, GAVE_UP = 2;
constexpr u32 FORM_DONE = 1;
constexpr u32 MOTION_SET = 0, MOTION_ACCEPTED = 116;
constexpr u32 BLOCK_FRAMES = 20;
constexpr u32 VIEWS = 3;
constexpr u32 DOWNLOAD_SLOTS = 6;
constexpr u32 NOTICE_FLAGS = 2, NOTICE_LINES = 18;
constexpr u32 SESSION_CANCEL_HERE = 1;  // the session byte on which a cancel is asked twice or refunded

// The talk pages of the entry screen's script.
constexpr u32 PAGE_READING = 1, PAGE_PRICE = 2, PAGE_NETWORK = 3, PAGE_ACCEPTED = 4,
              PAGE_AFTER_SHORT = 5, PAGE_FAREWELL = 6, PAGE_SHORT = 7, PAGE_ACCEPTED_OFFLINE = 8,
              PAGE_FREE = 9, PAGE_CANCEL_AGAIN = 11, PAGE_CANCELLED = 12;

// The states of the machine.
constexpr u32 GROUPS = 3, READING = 4, LIST_READY = 5, LIST = 6, PRICE = 7, NETWORK = 8, FORM = 9,
              POSTING = 10, CLOSING = 11, SHORT = 12, AFTER_SHORT = 13, FAREWELL = 14,
              CANCEL_AGAIN = 17, SESSION_WAIT = 18, CANCELLED = 19, DIRECT_READING = 21,
              DOWNLOAD = 22, SLOTS = 23, NO_SLOTS = 24;

u32 screen_field(u32 offset) { return kit::add(reg(R_S1), offset); }
void clear_list_cursor() { psp_store_u16(screen_field(ENTRY_LIST_MENU_LIST_CURSOR), 0); }
void clear_view() { psp_store_u8(screen_field(ENTRY_LIST_MENU_VIEW), 0); }
bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & NETWORK_PLAY) != 0; }
u32 session() { return psp_load_u32(LOBBY_SESSION_PTR); }
u32 file_system_busy_slot() {
  return psp_load_u32(psp_load_u32(psp_load_u32(FILE_SYSTEM_PTR) + FILE_SYSTEM_VTABLE) + FILE_SYSTEM_VT_IS_BUSY);
}

// The first step of the cancel questions: while the input block runs, the talk step ignores
// the answer keys (the busy flag set).
void input_block_step() {
  const u32 left = psp_load_u16(screen_field(ENTRY_LIST_MENU_INPUT_BLOCK));
  if (left == 0) return;
  psp_store_u16(screen_field(ENTRY_LIST_MENU_INPUT_BLOCK), kit::sub(left, 1));
  psp_store_u8(reg(R_S0) + LOBBY_CONTEXT_TALK_BUSY, 1);
}

}  // namespace

// The pad of this frame in v0 (buttons_unless_blocked(GameState), low 16 bits).
#define ENTRY_PAD(n)                                    \
  do {                                                  \
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);           \
    KIT_CALL_NOADDR(n, eboot::buttons_unless_blocked);  \
    reg(R_V0) &= 0xFFFF;                                \
  } while (0)

// v0 = the FileSystem's pending-read status, 0 when no read is pending.
#define ENTRY_READ_PENDING(n)                           \
  do {                                                  \
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);          \
    KIT_CALL_TO_NOADDR(n, file_system_busy_slot());     \
  } while (0)

// text_panel_clear on the lobby's shared text panel.
#define ENTRY_PANEL_CLEAR(n)                            \
  do {                                                  \
    reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);           \
    KIT_CALL_NOADDR(n, game_sub::text_panel_clear);     \
  } while (0)

// In mode 5 the character who took the entry plays its accepting motion.
#define ENTRY_ACCEPTED_MOTION(n)                        \
  do {                                                  \
    if (mode() == MODE_SINGLE_GROUP) {                  \
      reg(R_A0) = reg(R_S2);                            \
      reg(R_A1) = MOTION_SET;                           \
      reg(R_A2) = MOTION_ACCEPTED;                      \
      KIT_CALL_NOADDR(n, lobby_obj_set_motion);         \
    }                                                   \
  } while (0)

// session_request_post on the network session.
#define ENTRY_SESSION_POST(n)                           \
  do {                                                  \
    reg(R_A0) = session();                              \
    KIT_CALL_NOADDR(n, eboot::session_request_post);    \
  } while (0)

// A last page: once it is answered (the talk routine's own sound), the screen closes.
#define ENTRY_CLOSING_STATE(F)                                  \
  KIT_ENTRIES(F);                                               \
  KIT_BODY(F) {                                                 \
    KIT_BEGIN(F);                                               \
    ENTRY_TALK_STEP(1, 0);                                      \
    if (reg(R_V0) != 0) ENTRY_ON_SCREEN(2, entry_screen_close); \
    KIT_TAIL(entry_screen_tail);                                \
    KIT_END();                                                  \
  }

// 0x09a867dc entry_state_3: the group list. A group of the files starts its read (page 1); the
// download group starts the download data's load sequence over; backing out ends the talk.
KIT_ENTRIES(entry_state_3);
KIT_BODY(entry_state_3) {
  KIT_BEGIN(entry_state_3);
  ENTRY_ON_SCREEN(1, entry_group_input);
  if (reg(R_V0) == BACKED_OUT) {
    ENTRY_PAGE(2, PAGE_FAREWELL);
    set_state(FAREWELL);
  } else if (reg(R_V0) == CHOSEN) {
    if (psp_load_u8(screen_field(ENTRY_LIST_MENU_CATEGORY)) >= ENTRY_LIST_MENU_DOWNLOAD_GROUP) {
      set_state(DOWNLOAD);
      psp_store_u32(psp_load_u32(SAVEDATA_SYSTEM_PTR) + SAVE_MANAGER_STATE, 0);
    } else {
      ENTRY_ON_SCREEN(3, entry_group_file_request);
      ENTRY_PAGE(4, PAGE_READING);
      set_state(READING);
    }
  }
  KIT_TAIL(entry_screen_tail);
  KIT_END();
}

// 0x09a86864 entry_state_4: page 1 types on (CIRCLE or CROSS shows it whole) until the group's
// file has been read.
KIT_ENTRIES(entry_state_4);
KIT_BODY(entry_state_4) {
  KIT_BEGIN(entry_state_4);
  {
    const u32 typing = psp_load_u32(reg(R_S0) + LOBBY_CONTEXT_TALK_TYPING);
    if (kit::slt(typing, 0) == 0) psp_store_u32(reg(R_S0) + LOBBY_CONTEXT_TALK_TYPING, kit::add(typing, 1));
  }
  ENTRY_PAD(1);
  if ((reg(R_V0) & PAD_CIRCLE_OR_CROSS) != 0) psp_store_u32(reg(R_S0) + LOBBY_CONTEXT_TALK_TYPING, 0xFFFFFFFF);
  ENTRY_READ_PENDING(2);
  if (reg(R_V0) == 0) set_state(LIST_READY);
  KIT_TAIL(entry_screen_tail);
  KIT_END();
}

// 0x09a868cc entry_state_5: page 1 answered: the entry list opens on its first entry.
KIT_ENTRIES(entry_state_5);
KIT_BODY(entry_state_5) {
  KIT_BEGIN(entry_state_5);
  ENTRY_TALK_STEP(1, 2);
  if (reg(R_V0) != 0) {
    set_state(LIST);
    clear_step();
    clear_list_cursor();
    clear_view();
    ENTRY_ON_SCREEN(2, entry_select);
    ENTRY_SOUND(3, SOUND_FORWARD);
  }
  KIT_TAIL(entry_screen_tail);
  KIT_END();
}

// 0x09a86918 entry_state_6: the entry list. A chosen entry asks its price (page 2, or page 9
// for a free one); backing out returns to the group list, or in mode 5 ends the talk.
KIT_ENTRIES(entry_state_6);
KIT_BODY(entry_state_6) {
  KIT_BEGIN(entry_state_6);
  ENTRY_ON_SCREEN(1, entry_list_select_step);
  if (reg(R_V0) == BACKED_OUT) {
    if (mode() != MODE_SINGLE_GROUP) {
      set_state(GROUPS);
      clear_list_cursor();
    } else {
      ENTRY_PAGE(2, PAGE_FAREWELL);
      set_state(FAREWELL);
      ENTRY_SOUND(3, SOUND_BACK);
    }
  } else if (reg(R_V0) == CHOSEN) {
    ENTRY_PAGE(4, kit::slt(0, psp_load_u32(screen_field(ENTRY_LIST_MENU_FEE))) != 0 ? PAGE_PRICE : PAGE_FREE);
    set_state(PRICE);
  }
  KIT_TAIL(entry_screen_tail);
  KIT_END();
}

// 0x09a869b8 entry_state_7: the answer to the price page. Yes pays the fee: funds short show
// page 7; a paid entry ends the talk in modes 0 and 1, and in the others is copied out of its
// download slot and then asks the network question or, offline, ends with the paid sound.
KIT_ENTRIES(entry_state_7);
KIT_BODY(entry_state_7) {
  KIT_BEGIN(entry_state_7);
  ENTRY_TALK_STEP(1, 2);
  if (reg(R_V0) == 0) KIT_TAIL(entry_screen_tail);
  if (talk_choice() != 0) {
    set_state(AFTER_SHORT);
    ENTRY_PAGE(2, PAGE_AFTER_SHORT);
    ENTRY_SOUND(3, SOUND_BACK);
    KIT_TAIL(entry_screen_tail);
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u16(screen_field(ENTRY_LIST_MENU_ENTRY_ID));
  KIT_CALL_NOADDR(4, entry_fee_pay);
  if (reg(R_V0) != 0) {
    ENTRY_PAGE(5, PAGE_SHORT);
    set_state(SHORT);
    ENTRY_SOUND(6, SOUND_SHORT);
    KIT_TAIL(entry_screen_tail);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, lobby_entry_flag_set);
  ENTRY_ON_SCREEN(8, rec_b105_below_2);
  if (reg(R_V0) != 0) {
    ENTRY_PAGE(9, PAGE_ACCEPTED);
    set_state(CLOSING);
    KIT_TAIL(entry_screen_tail);
  }
  ENTRY_ON_SCREEN(10, download_entry_copy_out);
  if (network_play()) {
    ENTRY_PAGE(11, PAGE_NETWORK);
    set_state(NETWORK);
    KIT_TAIL(entry_screen_tail);
  }
  ENTRY_ACCEPTED_MOTION(12);
  ENTRY_PAGE(13, PAGE_ACCEPTED_OFFLINE);
  set_state(CLOSING);
  ENTRY_EFFECT(14, EFFECT_PAID);
  KIT_TAIL(entry_screen_tail);
  KIT_END();
}

// 0x09a86b34 entry_state_8: the network question: yes fills the options form first, no posts
// the entry at once.
KIT_ENTRIES(entry_state_8);
KIT_BODY(entry_state_8) {
  KIT_BEGIN(entry_state_8);
  ENTRY_TALK_STEP(1, 2);
  if (reg(R_V0) != 0) {
    if (talk_choice() == 0) {
      set_state(FORM);
      clear_step();
      ENTRY_SOUND(2, SOUND_FORWARD);
    } else {
      set_state(POSTING);
      clear_step();
      ENTRY_SOUND(3, SOUND_BACK);
    }
  }
  KIT_TAIL(entry_screen_tail);
  KIT_END();
}

// 0x09a86b98 entry_state_9: the options form, until it is done.
KIT_ENTRIES(entry_state_9);
KIT_BODY(entry_state_9) {
  KIT_BEGIN(entry_state_9);
  ENTRY_ON_SCREEN(1, options_form_step);
  if (reg(R_V0) == FORM_DONE) {
    set_state(POSTING);
    clear_step();
  }
  KIT_TAIL(entry_screen_tail);
  KIT_END();
}

// 0x09a86bc4 entry_state_10: the posting to the network session. Posted: the accepted page (8
// without options, else 4); a failure acknowledged gives the fee back and ends the talk.
KIT_ENTRIES(entry_state_10);
KIT_BODY(entry_state_10) {
  KIT_BEGIN(entry_state_10);
  ENTRY_ON_SCREEN(1, entry_session_post_step);
  if (reg(R_V0) == NOTICE_ACKNOWLEDGED) {
    ENTRY_PANEL_CLEAR(2);
    ENTRY_PAGE(3, PAGE_FAREWELL);
    set_state(FAREWELL);
    ENTRY_ON_SCREEN(4, entry_fee_refund);
  } else if (reg(R_V0) == POSTED) {
    ENTRY_PANEL_CLEAR(5);
    ENTRY_ACCEPTED_MOTION(6);
    ENTRY_PAGE(7, psp_load_u8(screen_field(ENTRY_LIST_MENU_SELECTOR)) == 0 ? PAGE_ACCEPTED_OFFLINE : PAGE_ACCEPTED);
    set_state(CLOSING);
  }
  KIT_TAIL(entry_screen_tail);
  KIT_END();
}

// 0x09a86c80 entry_state_11: the last page after an accepted entry.
ENTRY_CLOSING_STATE(entry_state_11)

// 0x09a86ca8 entry_state_12: the funds-short page, then page 5.
KIT_ENTRIES(entry_state_12);
KIT_BODY(entry_state_12) {
  KIT_BEGIN(entry_state_12);
  ENTRY_TALK_STEP(1, 0);
  if (reg(R_V0) != 0) {
    ENTRY_PAGE(2, PAGE_AFTER_SHORT);
    set_state(AFTER_SHORT);
  }
  KIT_TAIL(entry_screen_tail);
  KIT_END();
}

// 0x09a86cdc entry_state_13: page 5: yes returns to the entry list with its cursor, no ends the
// talk.
KIT_ENTRIES(entry_state_13);
KIT_BODY(entry_state_13) {
  KIT_BEGIN(entry_state_13);
  ENTRY_TALK_STEP(1, 2);
  if (reg(R_V0) != 0) {
    if (talk_choice() == 0) {
      set_state(LIST);
      clear_step();
      ENTRY_SOUND(2, SOUND_FORWARD);
    } else {
      ENTRY_PAGE(3, PAGE_FAREWELL);
      set_state(FAREWELL);
      ENTRY_SOUND(4, SOUND_BACK);
    }
  }
  KIT_TAIL(entry_screen_tail);
  KIT_END();
}

// 0x09a86d48 entry_state_14: the farewell page.
ENTRY_CLOSING_STATE(entry_state_14)

// 0x09a86d70 entry_state_16: the cancel question of a held entry. SQUARE turns the list's view
// while it is open. Yes cancels: the fee comes back offline and in modes 0 and 1; in network
// play the session is asked to drop the entry, with a second question first when the entry was
// posted with options, and the refund only where the session byte allows it.
KIT_ENTRIES(entry_state_16);
KIT_BODY(entry_state_16) {
  KIT_BEGIN(entry_state_16);
  input_block_step();
  ENTRY_TALK_STEP(1, 2);
  if (reg(R_V0) == 0) {
    ENTRY_PAD(2);
    if ((reg(R_V0) & PAD_SQUARE) != 0) {
      {
        const u32 view = kit::add(psp_load_u8(screen_field(ENTRY_LIST_MENU_VIEW)), 1) & 0xFF;
        psp_store_u8(screen_field(ENTRY_LIST_MENU_VIEW), view == VIEWS ? 0 : view);
      }
      ENTRY_SOUND(3, SOUND_ACK);
    }
    KIT_TAIL(entry_screen_tail);
  }
  if (talk_choice() != 0) {
    ENTRY_PAGE(4, PAGE_FAREWELL);
    set_state(FAREWELL);
    ENTRY_SOUND(5, SOUND_BACK);
    KIT_TAIL(entry_screen_tail);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, lobby_entry_flag_clear);
  ENTRY_ON_SCREEN(7, rec_b105_below_2);
  if (reg(R_V0) != 0) {
    ENTRY_ON_SCREEN(8, entry_fee_refund);
    ENTRY_PAGE(9, PAGE_NETWORK);
    set_state(FAREWELL);
    KIT_TAIL(entry_screen_tail);
  }
  if (!network_play()) {
    ENTRY_ON_SCREEN(10, entry_fee_refund);
    ENTRY_PAGE(11, PAGE_CANCELLED);
    set_state(FAREWELL);
    ENTRY_EFFECT(12, EFFECT_CANCELLED);
    KIT_TAIL(entry_screen_tail);
  }
  psp_store_u8(screen_field(ENTRY_LIST_MENU_CANCEL_SOUND), 0);
  if (psp_load_u8(session() + NET_SESSION_HOST_FLAG) != SESSION_CANCEL_HERE) {
    set_state(SESSION_WAIT);
    ENTRY_SOUND(13, SOUND_CANCEL_ASK);
    ENTRY_SESSION_POST(14);
  } else if (psp_load_u8(screen_field(ENTRY_LIST_MENU_SELECTOR)) != 0) {
    ENTRY_PAGE(15, PAGE_CANCEL_AGAIN);
    set_state(CANCEL_AGAIN);
    psp_store_u16(screen_field(ENTRY_LIST_MENU_INPUT_BLOCK), BLOCK_FRAMES);
    ENTRY_SOUND(16, SOUND_CANCEL_ASK);
    psp_store_u8(screen_field(ENTRY_LIST_MENU_CANCEL_SOUND), 1);
  } else {
    ENTRY_ON_SCREEN(17, entry_fee_refund);
    ENTRY_SESSION_POST(18);
    set_state(SESSION_WAIT);
    psp_store_u8(screen_field(ENTRY_LIST_MENU_CANCEL_SOUND), 1);
  }
  KIT_TAIL(entry_screen_tail);
  KIT_END();
}

// 0x09a86f7c entry_state_17: the second cancel question: yes gives the fee back and asks the
// session to drop the entry.
KIT_ENTRIES(entry_state_17);
KIT_BODY(entry_state_17) {
  KIT_BEGIN(entry_state_17);
  input_block_step();
  ENTRY_TALK_STEP(1, 2);
  if (reg(R_V0) != 0) {
    if (talk_choice() != 0) {
      ENTRY_PAGE(2, PAGE_FAREWELL);
      set_state(FAREWELL);
      ENTRY_SOUND(3, SOUND_BACK);
    } else {
      ENTRY_ON_SCREEN(4, entry_fee_refund);
      ENTRY_SESSION_POST(5);
      set_state(SESSION_WAIT);
    }
  }
  KIT_TAIL(entry_screen_tail);
  KIT_END();
}

// 0x09a87008 entry_state_18: the wait until the session has no request outstanding, then the
// cancelled page (with the cancel sound where the road asked for it).
KIT_ENTRIES(entry_state_18);
KIT_BODY(entry_state_18) {
  KIT_BEGIN(entry_state_18);
  if (psp_load_u32(session() + NET_SESSION_REQUESTS) == 0) {
    ENTRY_PANEL_CLEAR(1);
    if (psp_load_u8(screen_field(ENTRY_LIST_MENU_CANCEL_SOUND)) != 0) ENTRY_EFFECT(2, EFFECT_CANCELLED);
    ENTRY_PAGE(3, PAGE_CANCELLED);
    set_state(CANCELLED);
  }
  KIT_TAIL(entry_screen_tail);
  KIT_END();
}

// 0x09a87080 entry_state_19: the cancelled page.
ENTRY_CLOSING_STATE(entry_state_19)

// 0x09a870a8 entry_state_20: mode 5 reads its one group's file at once.
KIT_ENTRIES(entry_state_20);
KIT_BODY(entry_state_20) {
  KIT_BEGIN(entry_state_20);
  psp_store_u8(screen_field(ENTRY_LIST_MENU_CATEGORY), 0);
  psp_store_u8(screen_field(ENTRY_LIST_MENU_ROW_GROUP), 0);
  ENTRY_ON_SCREEN(1, entry_group_file_request);
  set_state(DIRECT_READING);
  KIT_TAIL(entry_screen_tail);
  KIT_END();
}

// 0x09a870c8 entry_state_21: the file read, the entry list opens (no sound).
KIT_ENTRIES(entry_state_21);
KIT_BODY(entry_state_21) {
  KIT_BEGIN(entry_state_21);
  ENTRY_READ_PENDING(1);
  if (reg(R_V0) == 0) {
    set_state(LIST);
    clear_step();
    clear_list_cursor();
    clear_view();
    ENTRY_ON_SCREEN(2, entry_select);
  }
  KIT_TAIL(entry_screen_tail);
  KIT_END();
}

// 0x09a8710c entry_state_22: the download data's load sequence: loaded, the slots are scanned;
// given up at its retry prompt, back to the group list.
KIT_ENTRIES(entry_state_22);
KIT_BODY(entry_state_22) {
  KIT_BEGIN(entry_state_22);
  reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
  KIT_CALL_NOADDR(1, eboot::download_data_load_step);
  if (reg(R_V0) == GAVE_UP) {
    set_state(GROUPS);
    clear_list_cursor();
  } else if (reg(R_V0) == LOADED) {
    set_state(SLOTS);
  }
  KIT_TAIL(entry_screen_tail);
  KIT_END();
}

// 0x09a87150 entry_state_23: the ids of the usable download slots packed into the download
// row, then the entry list (page 1) or, with none, the notice panel. The loop (head 0x09a87160
// entry_state_23_loop) keeps s2 the slot, s3 the ids found, s4 the next free place of the row.
KIT_ENTRIES(entry_state_23, inner(0x09a87160));
KIT_BODY(entry_state_23) {
  KIT_BEGIN(entry_state_23);
  reg(R_S2) = 0;
  reg(R_S3) = 0;
  reg(R_S4) = screen_field(ENTRY_LIST_MENU_ID_ROWS + ENTRY_LIST_MENU_ROW_STRIDE * ENTRY_LIST_MENU_DOWNLOAD_GROUP);
  for (;;) {
    KIT_LABEL(0x09a87160);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(1, download_slot_entry);
    if (reg(R_V0) != 0) {
      psp_store_u16(reg(R_S4), psp_load_u16(reg(R_V0) + ENTRY_DATA_HEADER_ID));
      reg(R_S4) = kit::add(reg(R_S4), 2);
      reg(R_S3) = kit::add(reg(R_S3), 1);
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
    if (kit::slt(reg(R_S2), DOWNLOAD_SLOTS) == 0) break;
  }
  psp_store_u8(screen_field(ENTRY_LIST_MENU_GROUP_COUNTS + ENTRY_LIST_MENU_DOWNLOAD_GROUP), reg(R_S3));
  if (reg(R_S3) != 0) {
    ENTRY_PAGE(2, PAGE_READING);
    set_state(LIST_READY);
    KIT_TAIL(entry_screen_tail);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(DOWNLOAD_NONE_NOTICE_ID);
  KIT_CALL_NOADDR(3, lobby_msg_text);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  reg(R_A1) = NOTICE_FLAGS;
  reg(R_A3) = NOTICE_LINES;
  KIT_CALL_NOADDR(4, game_sub::text_panel_init);
  set_state(NO_SLOTS);
  KIT_TAIL(entry_screen_tail);
  KIT_END();
}

// 0x09a871ec entry_state_24: the no-slot notice stays until CROSS, then the group list. Then
// 0x09a8722c entry_screen_tail, the common end of every state (0x09a87230 with a0 the screen
// already set): the talk page typed, the lists drawn, the frame routine's frame closed.
KIT_ENTRIES(entry_state_24, inner(0x09a8722c), inner(0x09a87230));
KIT_BODY(entry_state_24) {
  KIT_BEGIN(entry_state_24);
  ENTRY_PAD(1);
  if ((reg(R_V0) & PAD_CROSS) != 0) {
    ENTRY_PANEL_CLEAR(2);
    ENTRY_SOUND(3, SOUND_ACK);
    set_state(GROUPS);
    clear_list_cursor();
  }
  KIT_LABEL(0x09a8722c);
  reg(R_A0) = reg(R_S1);
  KIT_LABEL(0x09a87230);
  KIT_CALL_NOADDR(4, entry_talk_text_step);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(5, entry_screen_lists_draw);
  kit::restore(R_S0, SAVE_S0);
  kit::restore(R_S1, SAVE_S1);
  kit::restore(R_S2, SAVE_S2);
  kit::restore(R_S3, SAVE_S3);
  kit::restore(R_S4, SAVE_S4);
  kit::restore(R_RA, SAVE_RA);
  kit::frame_close(FRAME);
  (void)kit_sp_entry;  // the frame released is entry_screen_frame's
  ::kit::guest_return(kit_self::address, 0);
  return;
  KIT_END();
}

// 0x09a87260 rec_set_b105: a0 = the EntryListMenu, a1 the mode (its low byte is kept).
KIT_BODY(rec_set_b105) {
  KIT_ENTER(rec_set_b105);
  psp_store_u8(reg(R_A0) + ENTRY_LIST_MENU_LIST_SET, reg(R_A1));
  KIT_RETURN();
}

}  // namespace game::lobby_task
