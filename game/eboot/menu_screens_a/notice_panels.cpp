// The timed notice panels of the notice sequence: the award, message and rank panels' set-ups,
// per-frame updates and draws, the network play test and the width-offset text line that the
// result pages share. The panels draw their texts only while the game_task overlay is loaded.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_sound.h"
#include "game/eboot/menu_screens/menu_text.h"
#include "game/eboot/menu_screens_a/notice_text.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/notice_panel_state.h"

namespace game::eboot {

using kit::reg;

namespace {

// Message id halfwords of the panels.

constexpr u32 AWARD_NAME_COUNT = 48;

constexpr u32 RESULT_PAGE_COUNTDOWN_FRAMES = 3600;

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }

// The set-up's fields: step 0, countdown 900, opening delay 10.
void notice_panel_arm(u32 panel) {
  psp_store_u16(panel + NOTICE_PANEL_STATE_STEP, 0);
  psp_store_u16(panel + NOTICE_PANEL_STATE_CLEARED, 0);
  psp_store_u16(panel + NOTICE_PANEL_STATE_COUNTDOWN, NOTICE_PANEL_STATE_COUNTDOWN_FRAMES);
  psp_store_u16(panel + NOTICE_PANEL_STATE_DELAY, NOTICE_PANEL_STATE_DELAY_FRAMES);
}

u32 s16_at(u32 address) { return kit::sext16(psp_load_u16(address)); }

}  // namespace

// The close of an update: step + 1, the confirm sound and v0 = 1.
#define NOTICE_PANEL_CLOSES(N)                                                                                  \
  psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_STEP, kit::add(s16_at(reg(R_S0) + NOTICE_PANEL_STATE_STEP), 1)); \
  KIT_CALL_NOADDR_WITH(N, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));                                                                               \
  reg(R_V0) = 1

constexpr kit::frame_layout NOTICE_PANEL_FRAME{32, {{R_S0, 24}, {R_RA, 28}}};

// The first part of every update: the countdown runs down to 0 in every step, and the opening
// delay steps to 1 when it falls below 1. Goes on at `waiting` in step 1 and at `out` with v0 = 0
// in every other step.
#define NOTICE_PANEL_TICK(waiting, out)                                                                                     \
  KIT_FRAME_OPEN(NOTICE_PANEL_FRAME);                                                                                       \
  reg(R_S0) = reg(R_A0);                                                                                                    \
  if (kit::as_signed(s16_at(reg(R_S0) + NOTICE_PANEL_STATE_COUNTDOWN)) > 0) {                                               \
    psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_COUNTDOWN, kit::sub(s16_at(reg(R_S0) + NOTICE_PANEL_STATE_COUNTDOWN), 1)); \
  }                                                                                                                         \
  reg(R_V0) = 0;                                                                                                            \
  if (s16_at(reg(R_S0) + NOTICE_PANEL_STATE_STEP) == 1) goto waiting;                                                       \
  if (s16_at(reg(R_S0) + NOTICE_PANEL_STATE_STEP) == 0) {                                                                   \
    psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_DELAY, kit::sub(s16_at(reg(R_S0) + NOTICE_PANEL_STATE_DELAY), 1));         \
    if (kit::as_signed(s16_at(reg(R_S0) + NOTICE_PANEL_STATE_DELAY)) < 1) {                                                 \
      psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_STEP, 1);                                                                \
    }                                                                                                                       \
  }                                                                                                                         \
  goto out


// True when the buttons just read hold confirm and the countdown is below 811.
#define NOTICE_CONFIRMED                                    \
  ((reg(R_V0) & 0xFFFF & PAD_CROSS) != 0 &&                 \
   kit::as_signed(s16_at(reg(R_S0) + NOTICE_PANEL_STATE_COUNTDOWN)) < s32{NOTICE_PANEL_STATE_CONFIRM_BELOW})

// 0x0887b7c4 notice_panel_init_a: arms the award panel (step 0, countdown 900, delay 10) and
// goes on in result_page_open with a0 unchanged.
KIT_BODY(notice_panel_init_a) {
  KIT_ENTER(notice_panel_init_a);
  notice_panel_arm(reg(R_A0));
  KIT_TAIL(result_page_open);
}

// 0x0887c708 notice_panel_init_b: arms the message panel as notice_panel_init_a does.
KIT_BODY(notice_panel_init_b) {
  KIT_ENTER(notice_panel_init_b);
  notice_panel_arm(reg(R_A0));
  KIT_TAIL(result_page_open);
}

// 0x0887ccac notice_panel_init_c: arms the rank panel and stores the rank that
// record_highest_of_eight_ids gives in GameState byte +0x44BC. 16-byte frame: s0 +8 (a0), ra +12.
constexpr kit::frame_layout NOTICE_PANEL_INIT_C_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_BODY(notice_panel_init_c) {
  KIT_BEGIN(notice_panel_init_c);
  KIT_FRAME_OPEN(NOTICE_PANEL_INIT_C_FRAME);
  reg(R_S0) = reg(R_A0);
  notice_panel_arm(reg(R_S0));
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, record_highest_of_eight_ids);
  psp_store_u8(game_state() + GAME_STATE_OWN_NAME_COLOUR, reg(R_V0) & 0xFF);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, result_page_open);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0887b7e0 notice_panel_update_a: one frame of the award panel; v0 = 1 in the frame it closes.
// In step 1 the busy flag is tested first, so the buttons are not read while the jingle plays.
// 32-byte frame: the sound's stack word +0, s0 +24 (a0), ra +28.
KIT_BODY(notice_panel_update_a) {
  KIT_BEGIN(notice_panel_update_a);
  NOTICE_PANEL_TICK(waiting, out);
waiting:
  if (psp_load_u8(reg(R_S0) + NOTICE_PANEL_STATE_BUSY) != 0) goto out;
  if (kit::as_signed(s16_at(reg(R_S0) + NOTICE_PANEL_STATE_COUNTDOWN)) >= 1) {
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(1, buttons_unless_blocked);
    if (!NOTICE_CONFIRMED) {
      reg(R_V0) = 0;
      goto out;
    }
  }
  NOTICE_PANEL_CLOSES(2);
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// The update of the message and rank panels: the buttons are read in step 1 before the busy
// flag, which then holds the close back (the outcome is the award panel's in every case).
#define NOTICE_PANEL_UPDATE_LATE_BUSY                                          \
  NOTICE_PANEL_TICK(waiting, out);                                             \
  waiting:                                                                     \
  if (kit::as_signed(s16_at(reg(R_S0) + NOTICE_PANEL_STATE_COUNTDOWN)) >= 1) { \
    reg(R_A0) = game_state();                                                  \
    KIT_CALL_NOADDR(1, buttons_unless_blocked);                                \
    if (!NOTICE_CONFIRMED) {                                                   \
      reg(R_V0) = 0;                                                           \
      goto out;                                                                \
    }                                                                          \
  }                                                                            \
  if (psp_load_u8(reg(R_S0) + NOTICE_PANEL_STATE_BUSY) != 0) {                 \
    reg(R_V0) = 0;                                                             \
    goto out;                                                                  \
  }                                                                            \
  NOTICE_PANEL_CLOSES(2);                                                      \
  out:                                                                         \
  KIT_FRAME_RETURN()

// 0x0887c724 notice_panel_update_b: one frame of the message panel; v0 = 1 in the frame it
// closes. 32-byte frame: the sound's stack word +0, s0 +24 (a0), ra +28.
KIT_BODY(notice_panel_update_b) {
  KIT_BEGIN(notice_panel_update_b);
  NOTICE_PANEL_UPDATE_LATE_BUSY;
  KIT_END();
}

// 0x0887cd04 notice_panel_update_c: one frame of the rank panel, as notice_panel_update_b.
KIT_BODY(notice_panel_update_c) {
  KIT_BEGIN(notice_panel_update_c);
  NOTICE_PANEL_UPDATE_LATE_BUSY;
  KIT_END();
}

#undef NOTICE_PANEL_UPDATE_LATE_BUSY

// 0x0887b8d8 award_list_panel_draw: the award panel, two titles and one centred line per award
// of the last check's 0..47 (+248, +252), 16 pixels apart from y 112. 288-byte frame: s0 +4 (the
// award), s1 +8 (the lines drawn), s2 +12 and s3 +16 (the 64-bit probe, high and low), s4 +20
// (the name entry), s5 +24 (a0), ra +28, the text buffer at +32. At the award loop head
// 0x0887b9d8 s0-s5 are live.
constexpr kit::frame_layout AWARD_LIST_PANEL_DRAW_FRAME{
    288, {{R_S0, 4}, {R_S1, 8}, {R_S2, 12}, {R_S3, 16}, {R_S4, 20}, {R_S5, 24}, {R_RA, 28}}};
KIT_ENTRIES(award_list_panel_draw, inner(0x0887b9d8));
KIT_BODY(award_list_panel_draw) {
  KIT_BEGIN(award_list_panel_draw);
  KIT_FRAME_OPEN(AWARD_LIST_PANEL_DRAW_FRAME);
  reg(R_S5) = reg(R_A0);
  NOTICE_PANEL_OPEN(1);
  KIT_CALL_NOADDR_WITH(2, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_AWARD_TITLE_1));
  KIT_CALL_NOADDR_WITH(3, text_draw_centered, reg(R_S5), 64, reg(R_V0));
  KIT_CALL_NOADDR_WITH(4, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_AWARD_TITLE_2));
  KIT_CALL_NOADDR_WITH(5, text_draw_centered, reg(R_S5), 96, reg(R_V0));
  reg(R_S4) = SHEET_FLAG_NAMES;
  reg(R_S1) = 0;
  reg(R_S3) = 1;
  reg(R_S2) = 0;
  reg(R_S0) = 0;
  KIT_LABEL(0x0887b9d8);  // the award loop
  for (; reg(R_S0) < AWARD_NAME_COUNT; reg(R_S0) = reg(R_S0) + 1) {
    if ((psp_load_u32(reg(R_S5) + NOTICE_PANEL_STATE_AWARDS_LOW) & reg(R_S3)) != 0 ||
        (psp_load_u32(reg(R_S5) + NOTICE_PANEL_STATE_AWARDS_HIGH) & reg(R_S2)) != 0) {
      reg(R_A0) = game_state();
      reg(R_A1) = psp_load_u16(reg(R_S4));
      KIT_CALL_NOADDR(6, game_data_table0_record);
      KIT_CALL_NOADDR_WITH(7, text_draw_centered, reg(R_S5), kit::sext16(kit::mul(kit::add(reg(R_S1), 7), 16)), reg(R_V0));
      reg(R_S1) = reg(R_S1) + 1;
    }
    reg(R_S2) = (reg(R_S2) << 1) | (reg(R_S3) >> 31);
    reg(R_S3) = reg(R_S3) << 1;
    reg(R_S4) = reg(R_S4) + 2;
  }
  NOTICE_PANEL_CLOSE(8, reg(R_S5), reg(R_SP) + 32, NOTICE_PANEL_STATE_COUNTDOWN);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME272_S0_S1_RA{272, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};

// 0x0887c81c message_panel_draw: the message panel, a centred title and a block of lines centred
// on x 240. 272-byte frame: s0 +4 (a0), s1 +8 (the MenuContext), ra +12, the text buffer at +16.
KIT_BODY(message_panel_draw) {
  KIT_BEGIN(message_panel_draw);
  KIT_FRAME_OPEN(FRAME272_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = menu_context();
  NOTICE_PANEL_OPEN(1);
  KIT_CALL_NOADDR_WITH(2, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(RESULT_TITLE_MESSAGE_ID));
  KIT_CALL_NOADDR_WITH(3, sprintf, reg(R_SP) + 16, NOTICE_ONE_STRING_FORMAT, reg(R_V0));
  KIT_CALL_NOADDR_WITH(4, text_draw_centered, reg(R_S0), 64, reg(R_SP) + 16);
  KIT_CALL_NOADDR_WITH(5, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_BLOCK));
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 240;
  reg(R_A2) = 96;
  reg(R_T0) = 16;
  reg(R_T1) = 16;
  KIT_CALL_NOADDR(6, ui_text_block_centred_draw);
  NOTICE_PANEL_CLOSE(7, reg(R_S0), reg(R_SP) + 16, NOTICE_PANEL_STATE_COUNTDOWN);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0887cdfc rank_panel_draw: the rank panel, a title, the rank line (GameState byte +0x44BC + 1)
// at y 112 and a second line at y 96. 272-byte frame: s0 +4 (a0), s1 +8 (the MenuContext), ra
// +12, the text buffer at +16, which every line must fit.
KIT_BODY(rank_panel_draw) {
  KIT_BEGIN(rank_panel_draw);
  KIT_FRAME_OPEN(FRAME272_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = menu_context();
  NOTICE_PANEL_OPEN(1);
  KIT_CALL_NOADDR_WITH(2, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(RESULT_TITLE_MESSAGE_ID));
  KIT_CALL_NOADDR_WITH(3, sprintf, reg(R_SP) + 16, NOTICE_ONE_STRING_FORMAT, reg(R_V0));
  KIT_CALL_NOADDR_WITH(4, text_draw_centered, reg(R_S0), 64, reg(R_SP) + 16);
  KIT_CALL_NOADDR_WITH(5, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_RANK_LINE));
  KIT_CALL_NOADDR_WITH(6, sprintf, reg(R_SP) + 16, reg(R_V0), psp_load_u8(game_state() + GAME_STATE_OWN_NAME_COLOUR) + 1);
  KIT_CALL_NOADDR_WITH(7, text_draw_centered, reg(R_S0), 112, reg(R_SP) + 16);
  KIT_CALL_NOADDR_WITH(8, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_RANK_SECOND));
  KIT_CALL_NOADDR_WITH(9, sprintf, reg(R_SP) + 16, NOTICE_ONE_STRING_FORMAT, reg(R_V0));
  KIT_CALL_NOADDR_WITH(20, text_draw_centered, reg(R_S0), 96, reg(R_SP) + 16);
  NOTICE_PANEL_CLOSE(30, reg(R_S0), reg(R_SP) + 16, NOTICE_PANEL_STATE_COUNTDOWN);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef NOTICE_CONFIRMED
#undef NOTICE_PANEL_TICK
#undef NOTICE_PANEL_CLOSES

// 0x0887ca08 offline_or_session_flag_test: 1 outside network play (the LobbySession is not
// read); in network play 1 only when the session's byte +4822 is 1. A leaf.
KIT_BODY(offline_or_session_flag_test) {
  KIT_ENTER(offline_or_session_flag_test);
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) == 0) {
    reg(R_V0) = 1;
  } else {
    reg(R_V0) = psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_HOST_FLAG) == 1 ? 1 : 0;
  }
  KIT_RETURN();
}

// 0x0887d02c text_printf_width_offset: a0 x, a1 y, a2 the text (also the format), a3 the width
// factor; queues the text at x - (columns x factor) / 2 (signed, toward zero), both coordinates
// as signed 16-bit values, with the caller's t0-t3 as its arguments. The guest keeps no copy of
// t0-t3 across the measure: they reach the formatter as text_escaped_width leaves them. 32-byte
// frame: s0 +12 (the text), s1 +16 (y), s2 +20 (x), s3 +24 (the factor), ra +28.
constexpr kit::frame_layout TEXT_PRINTF_WIDTH_OFFSET_FRAME{
    32, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};
KIT_BODY(text_printf_width_offset) {
  KIT_BEGIN(text_printf_width_offset);
  KIT_FRAME_OPEN(TEXT_PRINTF_WIDTH_OFFSET_FRAME);
  reg(R_S0) = reg(R_A2);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A0);
  reg(R_S3) = reg(R_A3);
  reg(R_A0) = text_system();
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, text_escaped_width);
  reg(R_A1) = kit::sext16(kit::sub(reg(R_S2), static_cast<u32>(kit::as_signed(kit::mul(reg(R_V0), reg(R_S3))) / 2)));
  reg(R_A2) = kit::sext16(reg(R_S1));
  reg(R_A3) = reg(R_S0);
  reg(R_A0) = text_system();
  KIT_CALL_NOADDR(2, text_printf_layout);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0887d0b4 tally_screen_reset: opens a result page's timers: step 0, countdown 3600 (two
// minutes), delay 10. A leaf.
KIT_BODY(tally_screen_reset) {
  KIT_ENTER(tally_screen_reset);
  psp_store_u16(reg(R_A0) + NOTICE_PANEL_STATE_STEP, 0);
  psp_store_u16(reg(R_A0) + NOTICE_PANEL_STATE_CLEARED, 0);
  psp_store_u16(reg(R_A0) + NOTICE_PANEL_STATE_COUNTDOWN, RESULT_PAGE_COUNTDOWN_FRAMES);
  psp_store_u16(reg(R_A0) + NOTICE_PANEL_STATE_DELAY, NOTICE_PANEL_STATE_DELAY_FRAMES);
  KIT_RETURN();
}

}  // namespace game::eboot
