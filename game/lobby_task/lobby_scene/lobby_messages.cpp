// The lobby message file's lookups, the menu sounds, the posted notices and the small shared
// steps of the lobby's screens. Game thread only (the holder of the CPU token).
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/lobby_msg_file.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 NOTICES = 23;
constexpr u32 NOTICE_COOLDOWN = 90;  // frames between two throttled notices
constexpr u32 TABLE20_SIZE = 20;
constexpr u32 MENU_SOUND_KINDS = 20;
constexpr u32 CURSOR_SOUND = 1;       // lobby_menu_sound kind of a cursor move
constexpr u32 PAD_UP = 0x0010;
constexpr u32 PAD_DOWN = 0x0040;

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }

}  // namespace

// 0x09a7b6d8 lobby_msg_table: a1 the table number; v0 its address in the message file of
// registry block 4 (the block is not tested: callers run after the file is loaded).
constexpr kit::frame_layout LOBBY_MSG_TABLE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(lobby_msg_table) {
  KIT_ENTER(lobby_msg_table);
  KIT_FRAME_OPEN(LOBBY_MSG_TABLE_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = LOBBY_MSG_FILE_REGISTRY_BLOCK;
  KIT_CALL_NOADDR(1, eboot::res_registry_find);
  reg(R_V0) = kit::add(reg(R_V0),
                       psp_load_u32(kit::add(kit::add(reg(R_V0), LOBBY_MSG_FILE_TABLE_OFFSETS), kit::sll(reg(R_S0), 2))));
  KIT_FRAME_RETURN();
}

// 0x09a7b720 lobby_msg_lookup: a1 the table, a2 the message id (its low 16 bits); v0 the text's
// address, 0 for id 0xFFFF or an entry of 0xFFFFFFFF. A table may start at any byte, so its entry
// is copied into the aligned scratch word sp+28 first.
constexpr kit::frame_layout LOBBY_MSG_LOOKUP_FRAME{32, {{R_RA, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(lobby_msg_lookup) {
  KIT_ENTER(lobby_msg_lookup);
  KIT_FRAME_OPEN(LOBBY_MSG_LOOKUP_FRAME);
  reg(R_S1) = reg(R_A2);  // the id
  KIT_CALL_NOADDR(1, lobby_msg_table);
  reg(R_S0) = reg(R_V0);  // the table
  reg(R_S1) &= 0xFFFF;
  reg(R_V0) = 0;
  if (reg(R_S1) != LOBBY_MSG_FILE_NO_MESSAGE) {
    reg(R_A0) = stack(28);
    reg(R_A1) = kit::add(reg(R_S0), kit::sll(reg(R_S1), 2));
    reg(R_A2) = 4;
    KIT_CALL_NOADDR(2, eboot::memcpy);
    reg(R_V1) = psp_load_u32(stack(28));
    reg(R_V0) = 0;
    if (reg(R_V1) != 0xFFFFFFFFu) reg(R_V0) = kit::add(reg(R_S0), reg(R_V1));
  }
  KIT_FRAME_RETURN();
}

// The text routines: a1 the id; they hand it on as a2 with their table in a1 and continue in the
// lookup without a frame, so its result goes straight back to their caller.
#define LOBBY_MSG_TEXT(F, TABLE) \
  KIT_BODY(F) {                  \
    KIT_ENTER(F);                \
    reg(R_A2) = reg(R_A1);       \
    reg(R_A1) = (TABLE);         \
    KIT_TAIL(lobby_msg_lookup);  \
  }

// 0x09a7b790 lobby_msg_text
LOBBY_MSG_TEXT(lobby_msg_text, 0)
// 0x09a7b7a0 lobby_msg_text_t1
LOBBY_MSG_TEXT(lobby_msg_text_t1, 1)
// 0x09a7b7b0 lobby_msg_text_t2
LOBBY_MSG_TEXT(lobby_msg_text_t2, 2)
// 0x09a7b7c0 lobby_msg_text_t3
LOBBY_MSG_TEXT(lobby_msg_text_t3, 3)

// 0x09a7b7d0 lobby_table20_entry: a1 the record index (not range-tested).
KIT_BODY(lobby_table20_entry) {
  KIT_ENTER(lobby_table20_entry);
  reg(R_V0) = kit::add(LOBBY_TABLE20, kit::mul(reg(R_A1), TABLE20_SIZE));
  KIT_RETURN();
}

// 0x09a7b178 lobby_post_msg: a1 the notice number 0..22 (others do nothing); v0 the request's
// sequence number on the menu context's UI queue, 255 when the queue is full.
constexpr kit::frame_layout LOBBY_POST_MSG_FRAME{16, {{R_RA, 12}}};
KIT_BODY(lobby_post_msg) {
  KIT_ENTER(lobby_post_msg);
  KIT_FRAME_OPEN(LOBBY_POST_MSG_FRAME);
  if (kit::sltu(reg(R_A1), NOTICES) != 0) {
    reg(R_A1) = psp_load_u16(kit::add(NOTICE_IDS, kit::sll(reg(R_A1), 1)));
    KIT_CALL_NOADDR(1, lobby_msg_text);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    KIT_CALL_NOADDR(2, eboot::ui_request_push_word);
  }
  KIT_FRAME_RETURN();
}

// 0x09a7b100 lobby_post_msg_throttled: a0 the record with the cool-down halfword +24, a1 the
// notice; v0 1 when posted (the cool-down then starts at 90, even when the queue was full).
constexpr kit::frame_layout LOBBY_POST_MSG_THROTTLED_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(lobby_post_msg_throttled) {
  KIT_ENTER(lobby_post_msg_throttled);
  KIT_FRAME_OPEN(LOBBY_POST_MSG_THROTTLED_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0;
  if (kit::sltu(reg(R_A1), NOTICES) != 0 && psp_load_u16(kit::add(reg(R_S0), LOBBY_CONTEXT_MSG_COOLDOWN)) == 0) {
    reg(R_A1) = psp_load_u16(kit::add(NOTICE_IDS, kit::sll(reg(R_A1), 1)));
    KIT_CALL_NOADDR(1, lobby_msg_text);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    KIT_CALL_NOADDR(2, eboot::ui_request_push_word);
    psp_store_u16(kit::add(reg(R_S0), LOBBY_CONTEXT_MSG_COOLDOWN), NOTICE_COOLDOWN);
    reg(R_V0) = 1;
  }
  KIT_FRAME_RETURN();
}

// 0x09a7ba50 lobby_menu_sound: a1 the kind (unsigned; 20 or more is silent). The case comes from
// the overlay's table of code addresses; every case makes one effect request with the stack word
// sp+0 and a3, t0..t3 at 0 and goes on to the shared exit 0x09a7be50 (ra back) / 0x09a7be54.
KIT_ENTRIES(lobby_menu_sound, inner(0x09a7ba7c), inner(0x09a7bab0), inner(0x09a7bae4), inner(0x09a7bb18),
            inner(0x09a7bb4c), inner(0x09a7bb80), inner(0x09a7bbb4), inner(0x09a7bbe8), inner(0x09a7bc1c),
            inner(0x09a7bc50), inner(0x09a7bc84), inner(0x09a7bcb8), inner(0x09a7bcec), inner(0x09a7bd20),
            inner(0x09a7bd54), inner(0x09a7bd88), inner(0x09a7bdbc), inner(0x09a7bdf0), inner(0x09a7be24),
            resume(0x09a7be50), inner(0x09a7be54));

// One case: the request for BANK and ID; N numbers its call.
#define MENU_SOUND_ARGUMENTS(BANK, ID)                   \
  psp_store_u32(stack(0), 0);                            \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);           \
  reg(R_A1) = (BANK);                                    \
  reg(R_A2) = (ID);                                      \
  reg(R_A3) = 0;                                         \
  reg(R_T0) = 0;                                         \
  reg(R_T1) = 0;                                         \
  reg(R_T2) = 0;                                         \
  reg(R_T3) = 0
#define MENU_SOUND_CASE(N, ENTRY, BANK, ID)        \
  KIT_LABEL(ENTRY);                                \
  MENU_SOUND_ARGUMENTS(BANK, ID);                  \
  KIT_CALL_NOADDR(N, eboot::sound_effect_request); \
  goto done

constexpr kit::frame_layout LOBBY_MENU_SOUND_FRAME{32, {{R_RA, 28}}};
KIT_BODY(lobby_menu_sound) {
  KIT_BEGIN(lobby_menu_sound);
  KIT_FRAME_OPEN(LOBBY_MENU_SOUND_FRAME);
  if (kit::sltu(reg(R_A1), MENU_SOUND_KINDS) != 0) {
    KIT_JUMP(psp_load_u32(kit::add(MENU_SOUND_CASES, kit::sll(reg(R_A1), 2))));
  }
  goto done;
  MENU_SOUND_CASE(1, 0x09a7ba7c, 0, 19);
  MENU_SOUND_CASE(2, 0x09a7bab0, 0, 20);
  MENU_SOUND_CASE(3, 0x09a7bae4, 0, 23);
  MENU_SOUND_CASE(4, 0x09a7bb18, 1, 128);
  MENU_SOUND_CASE(5, 0x09a7bb4c, 0, 19);
  MENU_SOUND_CASE(6, 0x09a7bb80, 0, 36);
  MENU_SOUND_CASE(7, 0x09a7bbb4, 0, 17);
  MENU_SOUND_CASE(8, 0x09a7bbe8, 1, 135);
  MENU_SOUND_CASE(9, 0x09a7bc1c, 7, 113);
  MENU_SOUND_CASE(10, 0x09a7bc50, 1, 133);
  MENU_SOUND_CASE(11, 0x09a7bc84, 0, 17);
  MENU_SOUND_CASE(12, 0x09a7bcb8, 1, 129);
  MENU_SOUND_CASE(13, 0x09a7bcec, 1, 137);
  MENU_SOUND_CASE(14, 0x09a7bd20, 1, 130);
  MENU_SOUND_CASE(15, 0x09a7bd54, 0, 21);
  MENU_SOUND_CASE(16, 0x09a7bd88, 0, 16);
  MENU_SOUND_CASE(17, 0x09a7bdbc, 1, 150);
  MENU_SOUND_CASE(18, 0x09a7bdf0, 1, 151);
  // The last case lies right before the exit: its call returns into it.
  KIT_LABEL(0x09a7be24);
  MENU_SOUND_ARGUMENTS(1, 145);
  KIT_CALL(0x09a7be48, eboot::sound_effect_request);  // returns to the shared exit 0x09a7be50
done:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a7be54);
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

// 0x09a7be60 cursor_step_wrap: a1 the index, a2 the count; v0 the index after this frame's up
// (wins) or down, wrapping at both ends; a move plays the cursor sound when count >= 2.
constexpr kit::frame_layout CURSOR_STEP_WRAP_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(cursor_step_wrap) {
  KIT_ENTER(cursor_step_wrap);
  KIT_FRAME_OPEN(CURSOR_STEP_WRAP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);  // the index
  reg(R_S2) = reg(R_A2);  // the count
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  if ((reg(R_V0) & PAD_UP) != 0) {
    if (kit::slt(reg(R_S2), 2) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = CURSOR_SOUND;
      KIT_CALL_NOADDR(2, lobby_menu_sound);
    }
    reg(R_V0) = reg(R_S1) == 0 ? kit::sub(reg(R_S2), 1) : kit::sub(reg(R_S1), 1);
  } else if ((reg(R_V0) & PAD_DOWN) != 0) {
    if (kit::slt(reg(R_S2), 2) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = CURSOR_SOUND;
      KIT_CALL_NOADDR(3, lobby_menu_sound);
    }
    reg(R_V0) = kit::add(reg(R_S1), 1);
    if (kit::slt(reg(R_V0), reg(R_S2)) == 0) reg(R_V0) = 0;
  } else {
    reg(R_V0) = reg(R_S1);
  }
  KIT_FRAME_RETURN();
}

// 0x09a7bf18 lobby_format_value: a1 the value, a2 the buffer (sized by the caller); v0 what
// sprintf gives, as a tail call.
KIT_BODY(lobby_format_value) {
  KIT_ENTER(lobby_format_value);
  reg(R_A0) = reg(R_A2);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = LOBBY_VALUE_FORMAT;
  KIT_TAIL(eboot::sprintf);
}

// 0x09a7c4e0 lobby_countdown_clear: a0 the LobbyContext.
KIT_BODY(lobby_countdown_clear) {
  KIT_ENTER(lobby_countdown_clear);
  psp_store_u16(kit::add(reg(R_A0), LOBBY_CONTEXT_MODE20_COUNTDOWN), 0);
  KIT_RETURN();
}

}  // namespace game::lobby_task
