// The entry screen's talk window: the typing step its common end runs after every state (the
// price page with the fee in place of its last '$'), the talk step with a choice of state 2, and
// the close that frees the screen's buffers and hands the lobby back to mode 0. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/menu_screens/dollar_text.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/entry_list_menu.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 WINDOW_CLOSE = 4;
constexpr u32 PRICE_STATE = 7;
constexpr u32 TALK_TEXT_BYTES = 256;  // ENTRY_TALK_TEXT, up to the next lobby global
constexpr u32 READ_BUFFER_ID = 25;
constexpr u32 MODE_SINGLE_GROUP = 5;
constexpr u32 CLOSE_DELAY = 20;

// States whose frame shows no typed page: the talk window is idle or another panel is up.
constexpr u32 IDLE_STATES = 1u << 2 | 1u << 3 | 1u << 6 | 1u << 9 | 1u << 20 | 1u << 21 | 1u << 22 | 1u << 23 | 1u << 24;
bool page_idle(u32 state) { return state < 32 && ((IDLE_STATES >> state) & 1) != 0; }

}  // namespace

// Types the page `text` (a register) in the talk window: the frame count, the page kind in s2 and
// the choice of the lobby context in s1; the window's answer is its busy flag.
#define ENTRY_TYPE_PAGE(n, text)                                              \
  do {                                                                        \
    reg(R_A1) = (text);                                                       \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                               \
    reg(R_A2) = psp_load_u32(reg(R_S1) + LOBBY_CONTEXT_TALK_TYPING);          \
    reg(R_A3) = reg(R_S2);                                                    \
    reg(R_T0) = psp_load_u8(reg(R_S1) + LOBBY_CONTEXT_TALK_CHOICE);           \
    KIT_CALL_NOADDR(n, eboot::talk_window_type);                              \
    psp_store_u8(reg(R_S1) + LOBBY_CONTEXT_TALK_BUSY, reg(R_V0));             \
  } while (0)

// The current page's text into the lobby context and its kind into s2.
#define ENTRY_PAGE_FETCH(n)                                                   \
  do {                                                                        \
    reg(R_A0) = reg(R_S1);                                                    \
    reg(R_A1) = psp_load_u16(reg(R_S1) + LOBBY_CONTEXT_TALK_PAGE);            \
    KIT_CALL_NOADDR(n##1, talk_page_text);                                    \
    psp_store_u32(reg(R_S1) + LOBBY_CONTEXT_TALK_PAGE_TEXT, reg(R_V0));       \
    reg(R_A0) = reg(R_S1);                                                    \
    reg(R_A1) = psp_load_u16(reg(R_S1) + LOBBY_CONTEXT_TALK_PAGE);            \
    KIT_CALL_NOADDR(n##2, talk_page_kind);                                    \
    reg(R_S2) = reg(R_V0);                                                    \
  } while (0)

// 0x09a87268 entry_talk_text_step: a0 = the EntryListMenu. One frame of the talk window by the
// screen's state. 32-byte frame (its layout is ours): s0 +12 the screen, s1 +16 the lobby
// context, s2 +20 the page kind, s3 +24 the fee's place in the price page, ra +28.
constexpr kit::frame_layout ENTRY_TALK_TEXT_STEP_FRAME{
    32, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};
KIT_ENTRIES(entry_talk_text_step);
KIT_BODY(entry_talk_text_step) {
  KIT_BEGIN(entry_talk_text_step);
  if (psp_load_u8(reg(R_A0) + ENTRY_LIST_MENU_STATE) < 2) KIT_RETURN();
  KIT_FRAME_OPEN(ENTRY_TALK_TEXT_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(LOBBY_OBJECT_PTR);
  ENTRY_PAGE_FETCH(1);
  {
    const u32 state = psp_load_u8(reg(R_S0) + ENTRY_LIST_MENU_STATE);
    if (state == 10 || state == 18) {
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = 0;
      reg(R_A2) = 0;
      reg(R_A3) = WINDOW_CLOSE;
      reg(R_T0) = 0;
      KIT_CALL_NOADDR(2, eboot::talk_window_type);
      goto done;
    }
    if (page_idle(state)) goto done;
    if (state != PRICE_STATE) goto type_page;
  }
  // The price page: its last '$' becomes the fee. A page too long for the buffer with the
  // number is typed as it stands, so that nothing is written past the buffer.
  if (!dollar_text::fits(psp_load_u32(reg(R_S1) + LOBBY_CONTEXT_TALK_PAGE_TEXT), TALK_TEXT_BYTES)) goto type_page;
  DOLLAR_TEXT(3, ENTRY_TALK_TEXT, psp_load_u32(reg(R_S1) + LOBBY_CONTEXT_TALK_PAGE_TEXT), R_S3, ENTRY_FEE_FORMAT,
              psp_load_u32(reg(R_S0) + ENTRY_LIST_MENU_FEE));
  ENTRY_TYPE_PAGE(7, ENTRY_TALK_TEXT);
  goto done;

type_page:
  ENTRY_TYPE_PAGE(8, psp_load_u32(reg(R_S1) + LOBBY_CONTEXT_TALK_PAGE_TEXT));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a87508 entry_talk_choice_step: a0 = the EntryListMenu. The page typed and its answer
// taken; v0 = 1 on the frame it is answered (the step +103 back at 0), else 0; a step other
// than 0 (opening) or 1 (open) answers 0 untyped. 32-byte frame (ours): s0 +16 the screen, s1
// +20 the lobby context, s2 +24 the page kind, ra +28.
constexpr kit::frame_layout ENTRY_TALK_CHOICE_STEP_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_ENTRIES(entry_talk_choice_step);
KIT_BODY(entry_talk_choice_step) {
  KIT_BEGIN(entry_talk_choice_step);
  KIT_FRAME_OPEN(ENTRY_TALK_CHOICE_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(LOBBY_OBJECT_PTR);
  ENTRY_PAGE_FETCH(1);
  {
    const u32 step = kit::sext8(psp_load_u8(reg(R_S0) + ENTRY_LIST_MENU_HOST_STEP));
    if (step == 0) {
      psp_store_u8(reg(R_S0) + ENTRY_LIST_MENU_HOST_STEP, 1);
    } else if (step != 1) {
      reg(R_V0) = 0;
      goto done;
    }
  }
  ENTRY_TYPE_PAGE(2, psp_load_u32(reg(R_S1) + LOBBY_CONTEXT_TALK_PAGE_TEXT));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(3, talk_update_choice);
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_S0) + ENTRY_LIST_MENU_HOST_STEP, 0);
    reg(R_V0) = 1;
  } else {
    reg(R_V0) = 0;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a875c8 entry_screen_close: a0 = the EntryListMenu. The read buffer freed (and in modes 2
// to 4 the download data's buffers), the text panel hidden, the lobby back in mode 0 with its
// end delay, the camera returned and the state at 0 for the next opening. 16-byte frame (ours):
// s0 +8 the screen, ra +12.
constexpr kit::frame_layout ENTRY_SCREEN_CLOSE_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(entry_screen_close);
KIT_BODY(entry_screen_close) {
  KIT_BEGIN(entry_screen_close);
  KIT_FRAME_OPEN(ENTRY_SCREEN_CLOSE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u32(reg(R_S0) + ENTRY_LIST_MENU_CATEGORY_BUFFER) != 0) {
    reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
    reg(R_A1) = READ_BUFFER_ID;
    KIT_CALL_NOADDR(1, eboot::res_registry_free_id);
    psp_store_u32(reg(R_S0) + ENTRY_LIST_MENU_CATEGORY_BUFFER, 0);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, rec_b105_below_2);
  if (reg(R_V0) == 0 && psp_load_u8(reg(R_S0) + ENTRY_LIST_MENU_LIST_SET) != MODE_SINGLE_GROUP) {
    reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
    KIT_CALL_NOADDR(3, eboot::resource_free_by_block);
  }
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  KIT_CALL_NOADDR(4, game_sub::text_panel_clear);
  {
    const u32 lobby = psp_load_u32(LOBBY_OBJECT_PTR);
    psp_store_u8(lobby + LOBBY_CONTEXT_BUSY, 0);
    psp_store_u16(lobby + LOBBY_CONTEXT_END_DELAY, CLOSE_DELAY);
    psp_store_u32(lobby + LOBBY_CONTEXT_MODE, 0);
  }
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(5, eboot::camera_shake_request);
  psp_store_u8(reg(R_S0) + ENTRY_LIST_MENU_STATE, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
