// The lobby window's member request screen: the player marks up to three members of the lobby
// session, confirms, the screen sends each a request and waits up to 300 frames for their
// answers, then shows the answers in four groups, one page each. Main thread, once a frame.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_sound.h"
#include "game/eboot/menu_screens_b/lobby_box.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_list_window.h"
#include "game_records/eboot/panel_row.h"

namespace game::eboot {

using kit::reg;

namespace {

// Runs one frame of a state machine whose state, cursor row, choice, mark count and timer persist
// in the window between frames. A first jump table picks the input step, which may change the
// state; most steps then meet in a shared drawing pass, which draws the rows and a box and jumps
// through a second table by the new state. The end of the wait and a page turn draw for themselves
// and skip that pass, so they return START without the close bit. Values needed across calls stay
// in s0 to s3.
constexpr u32 STATES = 8;

// LobbyListWindow fields of the screen.
constexpr u32 REPLY_FRAMES = 300;

// PanelRow.

constexpr u32 SOUND_CONFIRM = 19, SOUND_BACK = 20, SOUND_REFUSED = 21, SOUND_STEP = 23;

// The frame: the request payload at sp + 16.
constexpr u32 PAYLOAD = 16;

// Reads s0, so this helper and those built on it work only after the body has copied a0 there.
u32 window() { return reg(R_S0); }
u32 wbyte(u32 field) { return psp_load_u8(window() + field); }
void set_wbyte(u32 field, u32 v) { psp_store_u8(window() + field, v & 0xFF); }
// The sign extension lets a step up from row 0, stored as 0xFF, read back as -1 for the wrap test.
u32 cursor() { return kit::sext8(wbyte(LOBBY_LIST_WINDOW_ROW)); }
// Does no range check: r has to be 0 to 2, which the wrap in state 1 ensures for the cursor.
u32 row(u32 r) { return window() + LOBBY_LIST_WINDOW_REQUEST_ROWS + PANEL_ROW_SIZE * r; }
// Passing 0xFFFFFFFF takes one away through 32-bit wraparound. The count has to match the rows
// with the marked status, because CROSS in state 1 looks at the count alone.
void add_marked(u32 by) {
  psp_store_u32(window() + LOBBY_LIST_WINDOW_REQUEST_MARKED,
                kit::add(psp_load_u32(window() + LOBBY_LIST_WINDOW_REQUEST_MARKED), by));
}

}  // namespace

// An answer group: the marked members whose answer is `code`; none, the next state at once
// (at `empty`); CROSS turns the page, drawing the next frame's panels itself.
#define REQUEST_GROUP(N, code, next, empty)            \
  reg(R_A0) = window();                                \
  reg(R_A1) = (code);                                  \
  KIT_CALL_NOADDR(N##0, member_reply_count);           \
  if (kit::as_signed(reg(R_V0)) < 1) {                 \
    set_wbyte(LOBBY_LIST_WINDOW_STATE, next);          \
    goto empty;                                        \
  }                                                    \
  if ((reg(R_S1) & PAD_CROSS) == 0) goto drawing_pass; \
  set_wbyte(LOBBY_LIST_WINDOW_STATE, next);            \
  KIT_CALL_NOADDR_WITH(N##1, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));                     \
  KIT_CALL_NOADDR_WITH(N##2, three_row_panel_draw, window(), window() + LOBBY_LIST_WINDOW_REQUEST_ROWS, cursor()); \
  reg(R_A0) = window();                                \
  reg(R_A1) = (code);                                  \
  KIT_CALL_NOADDR(N##3, member_reply_panel_draw);      \
  goto start_only

// 0x088f2224 member_request_screen: a0 = the LobbyListWindow, a1 = the buttons; v0 = START of the
// buttons ORed with 0x2000 in the frame the player leaves. s0 holds the window, s1 the buttons,
// s2 the close bit and s3 the row in the send loop.
constexpr kit::frame_layout MEMBER_REQUEST_SCREEN_FRAME{
    48, {{R_RA, 40}, {R_S3, 36}, {R_S2, 32}, {R_S1, 28}, {R_S0, 24}}};
// Each address here has its KIT_LABEL in the body, in the same order, and the two jump tables lead
// to some of them. Keep the list and the labels in step.
KIT_ENTRIES(member_request_screen, inner(0x088f2274), inner(0x088f228c), inner(0x088f24d8),
            inner(0x088f25a8), inner(0x088f2630), inner(0x088f268c), inner(0x088f2764),
            inner(0x088f27e0), inner(0x088f2860), inner(0x088f28e0), inner(0x088f2958),
            inner(0x088f295c), inner(0x088f29d0), inner(0x088f2a40), inner(0x088f2a9c),
            inner(0x088f2ab0), inner(0x088f2ac4), inner(0x088f2ad8), inner(0x088f2ae4),
            inner(0x088f2ae8), inner(0x088f2aec));
KIT_BODY(member_request_screen) {
  KIT_BEGIN(member_request_screen);
  KIT_FRAME_OPEN(MEMBER_REQUEST_SCREEN_FRAME);
  reg(R_S0) = reg(R_A0);
  // Only the low 16 bits are buttons; whatever the caller left in the upper half is dropped.
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = 0;
  // Keeps a state of 8 or more from reading past the eight-word table; such a frame only draws.
  if (wbyte(LOBBY_LIST_WINDOW_STATE) >= STATES) goto drawing_pass;
  KIT_JUMP(psp_load_u32(INPUT_STEPS + 4 * wbyte(LOBBY_LIST_WINDOW_STATE)));

  KIT_LABEL(0x088f2274);  // state 0: the rows filled from the session
  reg(R_A0) = window();
  reg(R_A1) = window() + LOBBY_LIST_WINDOW_REQUEST_ROWS;
  KIT_CALL_NOADDR(1, member_rows_fill);
  // The count goes back to zero with the refilled rows, so marks from an earlier round do not
  // carry over. State 0 then runs on into state 1, and a button pressed in this first frame
  // already acts.
  psp_store_u32(window() + LOBBY_LIST_WINDOW_REQUEST_MARKED, 0);
  set_wbyte(LOBBY_LIST_WINDOW_ROW, 0);
  set_wbyte(LOBBY_LIST_WINDOW_STATE, 1);

  KIT_LABEL(0x088f228c);  // state 1: members marked
  // UP wins when both directions are down. The step is stored first and wrapped below, so the
  // sound plays on a wrap too.
  if ((reg(R_S1) & PAD_UP) != 0) {
    set_wbyte(LOBBY_LIST_WINDOW_ROW, kit::sub(cursor(), 1));
    KIT_CALL_NOADDR_WITH(2, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & PAD_DOWN) != 0) {
    set_wbyte(LOBBY_LIST_WINDOW_ROW, kit::add(cursor(), 1));
    KIT_CALL_NOADDR_WITH(3, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  // Wraps both ways over three rows: -1 becomes 2 and 3 becomes 0. It must come before the SQUARE
  // branch, which indexes a row with the cursor.
  if (kit::as_signed(cursor()) < 0) set_wbyte(LOBBY_LIST_WINDOW_ROW, 2);
  if (kit::as_signed(cursor()) >= 3) set_wbyte(LOBBY_LIST_WINDOW_ROW, 0);
  if ((reg(R_S1) & PAD_CROSS) != 0) {
    if (kit::as_signed(psp_load_u32(window() + LOBBY_LIST_WINDOW_REQUEST_MARKED)) < 1) {
      KIT_CALL_NOADDR_WITH(4, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else {
      // Choice 0 is the answer that goes back, so pressing CROSS again at once returns to the
      // marking instead of sending.
      set_wbyte(LOBBY_LIST_WINDOW_CHOICE, 0);
      set_wbyte(LOBBY_LIST_WINDOW_STATE, 2);
      KIT_CALL_NOADDR_WITH(5, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((reg(R_S1) & PAD_SQUARE) != 0) {
    // Reads the row after any move made in this same frame, so DOWN with SQUARE acts on the new
    // row.
    const u32 status = psp_load_u16(row(cursor()) + PANEL_ROW_STATUS);
    if (status == PANEL_ROW_NONE || status == PANEL_ROW_UNAVAILABLE) {
      KIT_CALL_NOADDR_WITH(6, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if (status == PANEL_ROW_MEMBER) {
      // Status and count change together here and in the branch below, which takes each remaining
      // status as marked and undoes it.
      psp_store_u16(row(cursor()) + PANEL_ROW_STATUS, PANEL_ROW_MARKED);
      add_marked(1);
      KIT_CALL_NOADDR_WITH(7, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else {
      psp_store_u16(row(cursor()) + PANEL_ROW_STATUS, PANEL_ROW_MEMBER);
      add_marked(0xFFFFFFFF);
      KIT_CALL_NOADDR_WITH(8, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((reg(R_S1) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(9, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_S2) = PAD_CIRCLE;
  }
  goto drawing_pass;

  KIT_LABEL(0x088f24d8);  // state 2: the question
  // Either direction ends the step before CROSS is looked at, so LEFT with CROSS moves the choice
  // and sends nothing. The sound plays only if the choice changes.
  if ((reg(R_S1) & PAD_LEFT) != 0) {
    if (wbyte(LOBBY_LIST_WINDOW_CHOICE) == 0) KIT_CALL_NOADDR_WITH(10, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
    set_wbyte(LOBBY_LIST_WINDOW_CHOICE, 1);
    goto drawing_pass;
  }
  if ((reg(R_S1) & PAD_RIGHT) != 0) {
    if (wbyte(LOBBY_LIST_WINDOW_CHOICE) == 1) KIT_CALL_NOADDR_WITH(11, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
    set_wbyte(LOBBY_LIST_WINDOW_CHOICE, 0);
    goto drawing_pass;
  }
  if ((reg(R_S1) & PAD_CROSS) != 0 && wbyte(LOBBY_LIST_WINDOW_CHOICE) != 0) {
    set_wbyte(LOBBY_LIST_WINDOW_STATE, 3);
    psp_store_u32(window() + LOBBY_LIST_WINDOW_REQUEST_TIMER, REPLY_FRAMES);
    // Set ahead of the label, so entering at the label goes on with the row in s3 instead of
    // starting over. The counter lives in s3 because the calls in the loop would not preserve a
    // temporary register.
    reg(R_S3) = 0;
    KIT_LABEL(0x088f25a8);  // the requests sent to the marked rows
    for (; reg(R_S3) < PANEL_ROW_COUNT; reg(R_S3) = reg(R_S3) + 1) {
      if (psp_load_u16(row(reg(R_S3)) + PANEL_ROW_STATUS) != PANEL_ROW_MARKED) continue;
      // The payload is two words at sp + 16 to sp + 23, exactly the room below the saved s0 at sp
      // + 24; a third word would overwrite it.
      psp_store_u32(reg(R_SP) + PAYLOAD, 0);
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(12, random16);
      // Each marked row gets its own random number, cut to 16 bits: 0x12345 is sent as 0x2345.
      psp_store_u32(reg(R_SP) + PAYLOAD + 4, reg(R_V0) & 0xFFFF);
      reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
      reg(R_A1) = row(reg(R_S3)) + PANEL_ROW_ADDRESS;
      reg(R_A2) = 0;
      reg(R_A3) = reg(R_SP) + PAYLOAD;
      KIT_CALL_NOADDR(13, lobby_member_message_send);
    }
    KIT_LABEL(0x088f2630);  // the requests sent
    KIT_CALL_NOADDR_WITH(14, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto drawing_pass;
  }
  // CROSS arrives here only with choice 0, since the branch above took the other. Going to state 1
  // and not 0 keeps the marks, because the rows are not filled again.
  if ((reg(R_S1) & (PAD_CROSS | PAD_CIRCLE)) != 0) {
    set_wbyte(LOBBY_LIST_WINDOW_STATE, 1);
    KIT_CALL_NOADDR_WITH(15, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto drawing_pass;

  KIT_LABEL(0x088f268c);  // state 3: the answers awaited
  // Counted down before the test, and the wait ends below zero: from 300, the 300th frame reaches
  // 0 and still waits, the 301st reaches -1 and moves on.
  psp_store_u32(window() + LOBBY_LIST_WINDOW_REQUEST_TIMER,
                kit::sub(psp_load_u32(window() + LOBBY_LIST_WINDOW_REQUEST_TIMER), 1));
  reg(R_A0) = window();
  KIT_CALL_NOADDR(16, member_replies_complete);
  if (reg(R_V0) == 0 &&
      kit::as_signed(psp_load_u32(window() + LOBBY_LIST_WINDOW_REQUEST_TIMER)) >= 0)
    goto drawing_pass;
  // The state is already 4, so the shared pass would draw an answer group that has not been
  // counted yet. This frame therefore draws the waiting box itself.
  set_wbyte(LOBBY_LIST_WINDOW_STATE, 4);
  KIT_CALL_NOADDR_WITH(17, three_row_panel_draw, window(), window() + LOBBY_LIST_WINDOW_REQUEST_ROWS, cursor());
  LOBBY_BOX_OPEN(18, 14, 5);
  KIT_CALL_NOADDR_WITH(19, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  KIT_CALL_NOADDR_WITH(20, ui_text_draw_style64, psp_load_u32(MENU_CONTEXT_PTR), 120, 76, 240, 128, 255);
  LOBBY_CENTERED_MESSAGE(21, 104, MSG_WAITING);
  goto start_only;

  KIT_LABEL(0x088f2764);  // state 4: the answers of code 2
  // An empty group falls into the next one within the same frame, with the same buttons. With no
  // answers of code 2 but one of code 1, the frame ends in state 5 showing that group, and a CROSS
  // held then turns that page.
  REQUEST_GROUP(22, 2, 5, group_5);
group_5:
  KIT_LABEL(0x088f27e0);  // state 5: code 1
  REQUEST_GROUP(23, 1, 6, group_6);
group_6:
  KIT_LABEL(0x088f2860);  // state 6: code 3
  REQUEST_GROUP(24, 3, 7, group_7);
group_7:
  KIT_LABEL(0x088f28e0);  // state 7: code 0, those that never answered among them
  // Both ways out store state 0, so the next frame fills the rows afresh. If the group is empty,
  // this frame goes through the drawing pass as state 0.
  REQUEST_GROUP(25, 0, 0, drawing_pass);

drawing_pass:
  KIT_LABEL(0x088f2958);  // the drawing pass
  // Applies to each path that reaches the pass, so CIRCLE is reported from the question and the
  // wait as well as from the marking.
  if ((reg(R_S1) & PAD_CIRCLE) != 0) reg(R_S2) = PAD_CIRCLE;
  KIT_LABEL(0x088f295c);
  KIT_CALL_NOADDR_WITH(26, three_row_panel_draw, window(), window() + LOBBY_LIST_WINDOW_REQUEST_ROWS, cursor());
  LOBBY_BOX_OPEN(27, 14, 5);
  // Reads the state again because the input step may have changed it; the content drawn belongs to
  // the new state.
  if (wbyte(LOBBY_LIST_WINDOW_STATE) >= STATES) goto result;
  KIT_JUMP(psp_load_u32(STATE_DRAWINGS + 4 * wbyte(LOBBY_LIST_WINDOW_STATE)));

  KIT_LABEL(0x088f29d0);  // state 2's drawing: the question and its two choices
  KIT_CALL_NOADDR_WITH(28, ui_text_draw_style64, psp_load_u32(MENU_CONTEXT_PTR), 120, 76, 240, 128, 255);
  LOBBY_CENTERED_MESSAGE(29, 104, MEMBER_REQUEST_SCREEN_MSG_QUESTION);
  reg(R_A0) = 184;
  reg(R_A1) = 168;
  reg(R_A2) = wbyte(LOBBY_LIST_WINDOW_CHOICE);
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(30, menu_item_text_draw);
  goto result;
  KIT_LABEL(0x088f2a40);  // state 3's: the wait
  KIT_CALL_NOADDR_WITH(31, ui_text_draw_style64, psp_load_u32(MENU_CONTEXT_PTR), 120, 76, 240, 128, 255);
  LOBBY_CENTERED_MESSAGE(32, 104, MSG_WAITING);
  goto result;
  KIT_LABEL(0x088f2a9c);  // states 4 to 7: their answer groups
  // The codes 2, 1, 3 and 0 of these four drawings have to match those the input steps count for
  // states 4 to 7, or a page would show a group other than the one it was opened for.
  KIT_CALL_NOADDR_WITH(33, member_reply_panel_draw, window(), 2);
  goto result;
  KIT_LABEL(0x088f2ab0);
  KIT_CALL_NOADDR_WITH(34, member_reply_panel_draw, window(), 1);
  goto result;
  KIT_LABEL(0x088f2ac4);
  KIT_CALL_NOADDR_WITH(35, member_reply_panel_draw, window(), 3);
  goto result;
  KIT_LABEL(0x088f2ad8);
  KIT_CALL_NOADDR_WITH(36, member_reply_panel_draw, window(), 0);

result:
  KIT_LABEL(0x088f2ae4);  // the end: START and the close bit
  // START and CIRCLE together give both bits, 0x2008.
  reg(R_V0) = reg(R_S1) & PAD_START;
  KIT_LABEL(0x088f2ae8);
  reg(R_V0) = reg(R_V0) | reg(R_S2);
  goto done;
start_only:
  // Leaves s2 out, so the same buttons give only 0x8 on a frame that drew itself.
  reg(R_V0) = reg(R_S1) & PAD_START;
done:
  KIT_LABEL(0x088f2aec);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
