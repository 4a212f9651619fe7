// The lobby's talk window: the talk data block's directory and page tables, the current page, and
// the three per-frame updates that type a page through the main executable's message routine and
// read the pad (skip, turn a continue page, answer a choice). Every talk-data entry is read through
// an 8-byte copy on the routine's own guest stack, since the block need not be word-aligned.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 ENTRY = 8;  // bytes of a directory or page entry
constexpr u32 END_OF_DIRECTORY = 0xFFFFFFFF;
constexpr u32 KIND_CHOICE = 1, KIND_CONTINUE = 2;
constexpr u32 PAD_CROSS = 0x4000, PAD_CIRCLE = 0x2000, PAD_LEFT = 0x80, PAD_RIGHT = 0x20;
constexpr u32 SOUND_FIRST = 0, SOUND_MOVE = 1, SOUND_CLOSE = 3;
constexpr u32 ANSWER_FIRST = 0, ANSWER_RUNNING = 2, ANSWER_SECOND = 3;
constexpr u32 FILLED_SCRIPT = 32;
constexpr u32 PAGE_BOTH_INSERTS = 366, PAGE_SECOND_INSERT_A = 365, PAGE_SECOND_INSERT_B = 367,
              PAGE_FIRST_INSERT = 368;
// The frame every routine here keeps: the 8-byte copy +0, s0 +12, s1 +16, s2 +20, s3 +24, ra +28.
constexpr u32 FRAME = 32, COPY = 0;

u32 ctx() { return reg(R_S0); }
u32 copy_word(u32 i) { return psp_load_u32(reg(R_SP) + COPY + 4 * i); }
u32 typing() { return psp_load_u32(ctx() + LOBBY_CONTEXT_TALK_TYPING); }
void set_typing(u32 v) { psp_store_u32(ctx() + LOBBY_CONTEXT_TALK_TYPING, v); }
u32 choice() { return kit::sext8(psp_load_u8(ctx() + LOBBY_CONTEXT_TALK_CHOICE)); }
void set_choice(u32 v) { psp_store_u8(ctx() + LOBBY_CONTEXT_TALK_CHOICE, v); }
u32 page() { return psp_load_u16(ctx() + LOBBY_CONTEXT_TALK_PAGE); }
// A continue page turned: the next page, typed from its start, the cursor on the first answer.
void turn_page() {
  psp_store_u16(ctx() + LOBBY_CONTEXT_TALK_PAGE, kit::add(page(), 1) & 0xFFFF);
  set_typing(0);
  set_choice(0);
}

}  // namespace

constexpr kit::frame_layout TALK_FRAME{FRAME, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};

// s2 = the pressed buttons (call N).
#define TALK_READ_PAD(N)                                       \
  do {                                                         \
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                  \
    KIT_CALL_NOADDR(N, eboot::buttons_unless_blocked);         \
    reg(R_S2) = reg(R_V0) & 0xFFFF;                            \
  } while (0)
// The page typed through the message routine, its busy byte kept in +58 (call N).
#define TALK_TYPE_PAGE(N)                                                          \
  do {                                                                             \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                    \
    reg(R_A1) = psp_load_u32(ctx() + LOBBY_CONTEXT_TALK_PAGE_TEXT);                \
    reg(R_A2) = typing();                                                          \
    reg(R_A3) = reg(R_S3);                                                         \
    reg(R_T0) = choice();                                                          \
    KIT_CALL_NOADDR(N, eboot::ui_text_reveal_update);                              \
    psp_store_u8(ctx() + LOBBY_CONTEXT_TALK_BUSY, reg(R_V0) & 0xFF);               \
  } while (0)
// lobby_menu_sound(LobbyContext, KIND) (call N).
#define TALK_SOUND(N, KIND)                      \
  do {                                           \
    reg(R_A0) = ctx();                           \
    reg(R_A1) = (KIND);                          \
    KIT_CALL_NOADDR(N, lobby_menu_sound);        \
  } while (0)

// 0x09a9f320 talk_find_script: a0 = the LobbyContext, a1 = the script id (low byte); v0 = its
// directory entry in the talk data block, or 0.
KIT_ENTRIES(talk_find_script);
KIT_BODY(talk_find_script) {
  KIT_BEGIN(talk_find_script);
  KIT_FRAME_OPEN(TALK_FRAME);
  reg(R_S1) = reg(R_A1) & 0xFF;
  reg(R_S2) = psp_load_u32(reg(R_A0) + LOBBY_CONTEXT_TALK_DATA);
  for (;;) {
    KIT_CALL_NOADDR_WITH(1, eboot::memcpy, kit::add(reg(R_SP), COPY), reg(R_S2), ENTRY);
    if (copy_word(0) == END_OF_DIRECTORY) {
      reg(R_V0) = 0;
      break;
    }
    if (copy_word(0) == reg(R_S1)) {
      reg(R_V0) = reg(R_S2);
      break;
    }
    reg(R_S2) = kit::add(reg(R_S2), ENTRY);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09a9f3b0 talk_page_entry: a0 = the LobbyContext, a1 = the page (low 16 bits); v0 = that page's
// entry in the current script's page table (no bound), or TALK_DEFAULT_ENTRY without a script.
KIT_ENTRIES(talk_page_entry);
KIT_BODY(talk_page_entry) {
  KIT_BEGIN(talk_page_entry);
  if (psp_load_u32(reg(R_A0) + LOBBY_CONTEXT_TALK_SCRIPT) == 0) {
    reg(R_V0) = TALK_DEFAULT_ENTRY;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(TALK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  KIT_CALL_NOADDR_WITH(1, eboot::memcpy, kit::add(reg(R_SP), COPY), psp_load_u32(ctx() + LOBBY_CONTEXT_TALK_SCRIPT),
                       ENTRY);
  reg(R_V0) = kit::add(kit::add(psp_load_u32(ctx() + LOBBY_CONTEXT_TALK_DATA), copy_word(1)), kit::mul(reg(R_S1), ENTRY));
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09a9f420 talk_page_text: a0 = the LobbyContext, a1 = the page (low 16 bits; one beyond the
// script's pages reads page 0); v0 = the page's text.
KIT_ENTRIES(talk_page_text);
KIT_BODY(talk_page_text) {
  KIT_BEGIN(talk_page_text);
  KIT_FRAME_OPEN(TALK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  if (reg(R_S1) >= psp_load_u16(ctx() + LOBBY_CONTEXT_TALK_PAGE_COUNT)) reg(R_S1) = 0;
  KIT_CALL_NOADDR_WITH(1, talk_page_entry, ctx(), reg(R_S1));
  KIT_CALL_NOADDR_WITH(2, eboot::memcpy, kit::add(reg(R_SP), COPY), reg(R_V0), ENTRY);
  KIT_CALL_NOADDR_WITH(3, talk_page_entry, ctx(), 0);
  reg(R_V0) = kit::add(reg(R_V0), copy_word(1));
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09a9f480 talk_page_kind: a0 = the LobbyContext, a1 = the page (no bound); v0 = its kind.
KIT_ENTRIES(talk_page_kind);
KIT_BODY(talk_page_kind) {
  KIT_BEGIN(talk_page_kind);
  KIT_FRAME_OPEN(TALK_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, talk_page_entry, ctx(), reg(R_A1));
  KIT_CALL_NOADDR_WITH(2, eboot::memcpy, kit::add(reg(R_SP), COPY), reg(R_V0), ENTRY);
  reg(R_V0) = copy_word(0);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09a9f850 talk_page_count: a0 = the LobbyContext; v0 = the pages of the current script: the
// texts begin right after the page table.
KIT_ENTRIES(talk_page_count);
KIT_BODY(talk_page_count) {
  KIT_BEGIN(talk_page_count);
  KIT_FRAME_OPEN(TALK_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, talk_page_entry, ctx(), 0);
  KIT_CALL_NOADDR_WITH(2, eboot::memcpy, kit::add(reg(R_SP), COPY), reg(R_V0), ENTRY);
  reg(R_V0) = kit::srl(copy_word(1), 3) & 0xFFFF;
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09a9f840 talk_set_page: a0 = the LobbyContext, a1 = the page, a2 = the choice; the page typed
// from its start.
KIT_BODY(talk_set_page) {
  KIT_ENTER(talk_set_page);
  psp_store_u16(reg(R_A0) + LOBBY_CONTEXT_TALK_PAGE, reg(R_A1) & 0xFFFF);
  psp_store_u32(reg(R_A0) + LOBBY_CONTEXT_TALK_TYPING, 0);
  psp_store_u8(reg(R_A0) + LOBBY_CONTEXT_TALK_CHOICE, reg(R_A2) & 0xFF);
  KIT_RETURN();
}

// 0x09a9f0c0 talk_update: a0 = the LobbyContext, a1 = quiet (no sound when a page is closed or
// answered); one frame of the page: typed, skipped, turned, or answered. v0 = 2 while the
// conversation goes on, 0 closed with the first answer or on a last page, 3 with the second.
// s0 the LobbyContext, s1 quiet, s2 the buttons, s3 the page kind.
KIT_ENTRIES(talk_update);
KIT_BODY(talk_update) {
  KIT_BEGIN(talk_update);
  KIT_FRAME_OPEN(TALK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  TALK_READ_PAD(1);
  if (kit::as_signed(typing()) >= 0) set_typing(kit::add(typing(), 1));
  KIT_CALL_NOADDR_WITH(2, talk_page_text, ctx(), page());
  psp_store_u32(ctx() + LOBBY_CONTEXT_TALK_PAGE_TEXT, reg(R_V0));
  KIT_CALL_NOADDR_WITH(3, talk_page_kind, ctx(), page());
  reg(R_S3) = reg(R_V0);
  TALK_TYPE_PAGE(4);
  reg(R_V0) = ANSWER_RUNNING;
  if (psp_load_u8(ctx() + LOBBY_CONTEXT_TALK_BUSY) != 0) {
    if ((reg(R_S2) & (PAD_CROSS | PAD_CIRCLE)) != 0) set_typing(0xFFFFFFFF);
  } else if ((reg(R_S2) & PAD_CROSS) != 0) {
    if (reg(R_S3) == KIND_CONTINUE) {
      turn_page();
    } else {
      set_typing(0);
      const bool second = reg(R_S3) == KIND_CHOICE && choice() == 1;
      reg(R_V1) = second ? ANSWER_SECOND : ANSWER_FIRST;
      if (reg(R_S1) == 0) {
        reg(R_S2) = reg(R_V1);  // the answer, kept across the sound
        KIT_CALL_NOADDR_WITH(5, lobby_menu_sound, ctx(), reg(R_S3) == KIND_CHOICE && reg(R_V1) == ANSWER_FIRST ? SOUND_FIRST : SOUND_CLOSE);
        reg(R_V1) = reg(R_S2);
      }
      reg(R_V0) = reg(R_V1);
    }
  } else if ((reg(R_S2) & PAD_CIRCLE) != 0) {
    if (reg(R_S3) == KIND_CONTINUE) {
      turn_page();
    } else if (reg(R_S3) == KIND_CHOICE && choice() != 1) {
      set_choice(1);
      KIT_CALL_NOADDR_WITH(6, lobby_menu_sound, ctx(), SOUND_CLOSE);
      reg(R_V0) = ANSWER_RUNNING;
    } else {
      set_typing(0);
      if (reg(R_S1) == 0) KIT_CALL_NOADDR_WITH(7, lobby_menu_sound, ctx(), SOUND_CLOSE);
      reg(R_V0) = reg(R_S3) == KIND_CHOICE ? ANSWER_SECOND : ANSWER_FIRST;
    }
  } else if ((reg(R_S2) & PAD_LEFT) != 0) {
    if (reg(R_S3) == KIND_CHOICE && choice() != 0) {
      set_choice(0);
      KIT_CALL_NOADDR_WITH(8, lobby_menu_sound, ctx(), SOUND_MOVE);
    }
    reg(R_V0) = ANSWER_RUNNING;
  } else if ((reg(R_S2) & PAD_RIGHT) != 0) {
    if (reg(R_S3) == KIND_CHOICE && choice() != 1) {
      set_choice(1);
      KIT_CALL_NOADDR_WITH(9, lobby_menu_sound, ctx(), SOUND_MOVE);
    }
    reg(R_V0) = ANSWER_RUNNING;
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09a9f4b0 talk_update_choice: a0 = the LobbyContext, a1 = option bits (bit 0 ignore the pad, bit
// 1 quiet); the answer of a page the caller types itself, read from the busy byte as its last
// writer left it. v0 = 1 once the page is closed or answered (the choice byte holds the answer),
// else 0; a continue page is only reported closed. s0 the LobbyContext, s1 the bits, s2 the
// buttons, s3 the page kind.
KIT_ENTRIES(talk_update_choice);
KIT_BODY(talk_update_choice) {
  KIT_BEGIN(talk_update_choice);
  KIT_FRAME_OPEN(TALK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  TALK_READ_PAD(1);
  KIT_CALL_NOADDR_WITH(2, talk_page_kind, ctx(), page());
  reg(R_S3) = reg(R_V0);
  if (kit::as_signed(typing()) >= 0) set_typing(kit::add(typing(), 1));
  reg(R_V0) = 0;
  if (psp_load_u8(ctx() + LOBBY_CONTEXT_TALK_BUSY) != 0) {
    if ((reg(R_S1) & 1) == 0 && (reg(R_S2) & (PAD_CROSS | PAD_CIRCLE)) != 0) set_typing(0xFFFFFFFF);
  } else if ((reg(R_S1) & 1) != 0) {
    // the pad is ignored
  } else if ((reg(R_S2) & PAD_CROSS) != 0) {
    set_typing(0);
    if ((reg(R_S1) & 2) == 0) {
      TALK_SOUND(3, reg(R_S3) == KIND_CHOICE && choice() != 1 ? SOUND_FIRST : SOUND_CLOSE);
    }
    reg(R_V0) = 1;
  } else if ((reg(R_S2) & PAD_CIRCLE) != 0) {
    if (reg(R_S3) == KIND_CHOICE && choice() != 1) {
      set_choice(1);
      KIT_CALL_NOADDR_WITH(4, lobby_menu_sound, ctx(), SOUND_CLOSE);
      reg(R_V0) = 0;
    } else {
      set_typing(0);
      if ((reg(R_S1) & 2) == 0) KIT_CALL_NOADDR_WITH(5, lobby_menu_sound, ctx(), SOUND_CLOSE);
      reg(R_V0) = 1;
    }
  } else if ((reg(R_S2) & PAD_LEFT) != 0) {
    if (reg(R_S3) == KIND_CHOICE && choice() != 0) {
      set_choice(0);
      KIT_CALL_NOADDR_WITH(6, lobby_menu_sound, ctx(), SOUND_MOVE);
    }
    reg(R_V0) = 0;
  } else if ((reg(R_S2) & PAD_RIGHT) != 0) {
    if (reg(R_S3) == KIND_CHOICE && choice() != 1) {
      set_choice(1);
      KIT_CALL_NOADDR_WITH(7, lobby_menu_sound, ctx(), SOUND_MOVE);
    }
    reg(R_V0) = 0;
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09a9ee50 talk_update_basic: a0 = the LobbyContext; one frame of the page without answers or
// sounds: typed, skipped, a continue page turned. Script 32's pages 365 to 368 show their text
// with the LobbyContext's inserts filled in. v0 = 2 while the conversation goes on, 0 closed on a
// page that is not a continue page. s0 the LobbyContext, s2 the buttons, s3 the page kind.
KIT_ENTRIES(talk_update_basic);
KIT_BODY(talk_update_basic) {
  KIT_BEGIN(talk_update_basic);
  KIT_FRAME_OPEN(TALK_FRAME);
  reg(R_S0) = reg(R_A0);
  TALK_READ_PAD(1);
  if (kit::as_signed(typing()) >= 0) set_typing(kit::add(typing(), 1));
  KIT_CALL_NOADDR_WITH(2, talk_page_text, ctx(), page());
  psp_store_u32(ctx() + LOBBY_CONTEXT_TALK_PAGE_TEXT, reg(R_V0));
  KIT_CALL_NOADDR_WITH(3, talk_page_kind, ctx(), page());
  reg(R_S3) = reg(R_V0);
  if (psp_load_u8(ctx() + LOBBY_CONTEXT_TALK_ID) == FILLED_SCRIPT &&
      page() >= PAGE_SECOND_INSERT_A && page() <= PAGE_FIRST_INSERT) {
    // s1 = the first insert's record, then the second's in the frame's copy word 1.
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(TALK_INSERT_RECORDS + 2 * psp_load_u16(ctx() + LOBBY_CONTEXT_INSERT_INDEX_FIRST));
    KIT_CALL_NOADDR(4, eboot::game_data_table0_record);
    reg(R_S1) = reg(R_V0);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(TALK_INSERT_RECORDS + 2 * psp_load_u16(ctx() + LOBBY_CONTEXT_INSERT_INDEX_SECOND));
    KIT_CALL_NOADDR(5, eboot::game_data_table0_record);
    reg(R_A0) = kit::add(ctx(), LOBBY_CONTEXT_TALK_FILL_BUFFER);
    reg(R_A1) = psp_load_u32(ctx() + LOBBY_CONTEXT_TALK_PAGE_TEXT);
    if (page() == PAGE_BOTH_INSERTS) {
      reg(R_A2) = reg(R_S1);
      reg(R_A3) = reg(R_V0);
    } else if (page() == PAGE_FIRST_INSERT) {
      reg(R_A2) = reg(R_S1);
    } else {
      reg(R_A2) = reg(R_V0);
    }
    KIT_CALL_NOADDR(6, eboot::sprintf);
    psp_store_u32(ctx() + LOBBY_CONTEXT_TALK_PAGE_TEXT, kit::add(ctx(), LOBBY_CONTEXT_TALK_FILL_BUFFER));
  }
  TALK_TYPE_PAGE(7);
  reg(R_V0) = ANSWER_RUNNING;
  if (psp_load_u8(ctx() + LOBBY_CONTEXT_TALK_BUSY) != 0) {
    if ((reg(R_S2) & (PAD_CROSS | PAD_CIRCLE)) != 0) set_typing(0xFFFFFFFF);
  } else if ((reg(R_S2) & (PAD_CROSS | PAD_CIRCLE)) != 0) {
    if (reg(R_S3) == KIND_CONTINUE) {
      turn_page();
    } else {
      reg(R_V0) = ANSWER_FIRST;
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
