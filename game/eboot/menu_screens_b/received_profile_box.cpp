// The lobby window's box of profiles other players have sent: one waiting profile at a time,
// taken into the profile store, looked at on the viewer's nine pages, or deleted after a
// question. Main thread, once a frame; its result never closes the window.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_sound.h"
#include "game/eboot/menu_screens/menu_text.h"
#include "game/eboot/menu_screens_b/lobby_box.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/record_sheet.h"
#include "game_records/eboot/lobby_list_window.h"
#include "game_records/eboot/received_profile_slot.h"

namespace game::eboot {

using kit::reg;

namespace {

// LobbyListWindow fields of the box.

// ReceivedProfileSlot.

constexpr u32 VIEW_PAGES = 9;

constexpr u32 SOUND_OPEN = 27, SOUND_PAGE = 17, SOUND_CONFIRM = 19, SOUND_BACK = 20, SOUND_REFUSED = 21,
              SOUND_STEP = 23;

u32 window() { return reg(R_S0); }
u32 wbyte(u32 field) { return kit::sext8(psp_load_u8(window() + field)); }
void set_wbyte(u32 field, u32 v) { psp_store_u8(window() + field, v & 0xFF); }
u32 slot(u32 k) {
  return window() + LOBBY_LIST_WINDOW_PEER_SLOTS + kit::mul(RECEIVED_PROFILE_SLOT_SIZE, k);
}
u32 current_slot() { return slot(wbyte(LOBBY_LIST_WINDOW_SLOT_INDEX)); }
bool present(u32 k) {
  return (psp_load_u16(slot(k) + RECEIVED_PROFILE_SLOT_PARTS) & 0x3F) ==
         RECEIVED_PROFILE_SLOT_ALL_PARTS;
}

// The next present slot upward from the current one. The search stays within slots 0 to 9: when
// none lies at or above the current slot it starts again at slot 0 (a profile that arrived in a
// lower slot), and with none at all the index stays at 9.
void next_present_slot() {
  while (!present(wbyte(LOBBY_LIST_WINDOW_SLOT_INDEX))) {
    if (kit::as_signed(wbyte(LOBBY_LIST_WINDOW_SLOT_INDEX)) >=
        kit::as_signed(RECEIVED_PROFILE_SLOT_COUNT - 1)) {
      u32 k = 0;
      while (k < RECEIVED_PROFILE_SLOT_COUNT && !present(k)) ++k;
      if (k < RECEIVED_PROFILE_SLOT_COUNT) set_wbyte(LOBBY_LIST_WINDOW_SLOT_INDEX, k);
      return;
    }
    set_wbyte(LOBBY_LIST_WINDOW_SLOT_INDEX, kit::add(wbyte(LOBBY_LIST_WINDOW_SLOT_INDEX), 1));
  }
}

u32 present_slots() {
  u32 n = 0;
  for (u32 k = 0; k < RECEIVED_PROFILE_SLOT_COUNT; ++k) n += present(k) ? 1 : 0;
  return n;
}

// The box emptied: its flags and the lobby object's first word cleared.
void box_emptied() {
  psp_store_u32(psp_load_u32(LOBBY_OBJECT_PTR), 0);
  psp_store_u8(window() + LOBBY_LIST_WINDOW_BOX_FLAG, 0);
  psp_store_u8(window() + LOBBY_LIST_WINDOW_BOX_OPEN, 0);
}

void view_cursors_cleared() {
  set_wbyte(LOBBY_LIST_WINDOW_CURSOR, 0);
  set_wbyte(LOBBY_LIST_WINDOW_ENTRY_CURSOR, 0);
  set_wbyte(LOBBY_LIST_WINDOW_VIEW_TOGGLE, 0);
}

}  // namespace

// A line of text printed as its own format at (x, y).
#define BOX_TEXT(N, x, y, id_address)                 \
  KIT_CALL_NOADDR_WITH(N##0, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(id_address));                    \
  reg(R_A3) = reg(R_V0);                              \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);          \
  reg(R_A1) = (x);                                    \
  reg(R_A2) = (y);                                    \
  KIT_CALL_NOADDR(N##1, text_printf)

// A counter line: the lobby message at `id_address` formatted with `value` into the window's
// line buffer and centred at y.
#define BOX_COUNTER_LINE(N, y, id_address, value) \
  KIT_CALL_NOADDR_WITH(N##0, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(id_address));                \
  reg(R_A1) = reg(R_V0);                          \
  reg(R_A2) = (value);                            \
  reg(R_A0) = window() + LOBBY_LIST_WINDOW_TEXT;  \
  KIT_CALL_NOADDR(N##1, sprintf);                 \
  KIT_CALL_NOADDR_WITH(N##2, ui_text_block_draw_centered, psp_load_u32(MENU_CONTEXT_PTR), 240, y, window() + LOBBY_LIST_WINDOW_TEXT, 14, 16)

// 0x088f2b0c received_profile_box: a0 = the LobbyListWindow, a1 = the buttons; v0 = the START bit
// of the buttons. s0 holds the window, s1 the buttons, s2 the loop index and s3 a count.
constexpr kit::frame_layout RECEIVED_PROFILE_BOX_FRAME{
    40, {{R_RA, 32}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(received_profile_box, inner(0x088f2ba4), inner(0x088f2bec), inner(0x088f2c24),
            inner(0x088f2cb0), inner(0x088f2d18), inner(0x088f2d64), inner(0x088f2d7c),
            inner(0x088f2d80), inner(0x088f2db0), inner(0x088f2de0), inner(0x088f2e88),
            inner(0x088f2fc8), inner(0x088f3144), inner(0x088f3198), inner(0x088f3200),
            inner(0x088f324c), inner(0x088f326c), inner(0x088f33cc), inner(0x088f3444),
            inner(0x088f356c), inner(0x088f35a4), inner(0x088f3610), inner(0x088f366c),
            inner(0x088f3670), inner(0x088f3674));
KIT_BODY(received_profile_box) {
  KIT_BEGIN(received_profile_box);
  KIT_FRAME_OPEN(RECEIVED_PROFILE_BOX_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  if (wbyte(LOBBY_LIST_WINDOW_STATE) == 4) goto state_4;
  if (wbyte(LOBBY_LIST_WINDOW_STATE) == 3) goto state_3;
  if (wbyte(LOBBY_LIST_WINDOW_STATE) == 2) goto state_2;
  if (wbyte(LOBBY_LIST_WINDOW_STATE) == 1) goto state_1;
  if (wbyte(LOBBY_LIST_WINDOW_STATE) != 0) goto drawing_pass;

  // State 0: the box opens on the first present slot.
  set_wbyte(LOBBY_LIST_WINDOW_SLOT_INDEX, 0);
  KIT_LABEL(0x088f2ba4);  // the search for a present slot
  next_present_slot();
  KIT_LABEL(0x088f2bec);
  psp_store_u32(reg(R_SP), 0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 3;
  reg(R_A2) = SOUND_OPEN;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
  KIT_CALL_NOADDR(1, sound_effect_request);
  set_wbyte(LOBBY_LIST_WINDOW_STATE, 1);
  psp_store_u8(window() + LOBBY_LIST_WINDOW_BOX_OPEN, 1);

state_1:
  KIT_LABEL(0x088f2c24);  // state 1: the waiting profile
  if ((reg(R_S1) & PAD_CROSS) != 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = current_slot() + RECEIVED_PROFILE_SLOT_SHEET;
    KIT_CALL_NOADDR(2, profile_store_add);
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(3, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      goto drawing_pass;
    }
    KIT_CALL_NOADDR_WITH(4, memset, current_slot(), 0, RECEIVED_PROFILE_SLOT_SIZE);
    KIT_LABEL(0x088f2cb0);  // the present slots counted
    reg(R_S3) = present_slots();
    if (reg(R_S3) == 0) {
      box_emptied();
    } else {
      KIT_LABEL(0x088f2d18);  // the next present slot
      next_present_slot();
    }
    KIT_LABEL(0x088f2d64);  // taken
    KIT_CALL_NOADDR_WITH(5, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto drawing_pass;
  }
  KIT_LABEL(0x088f2d7c);  // the view, the question or nothing
  if ((reg(R_S1) & PAD_SQUARE) != 0) {
    KIT_LABEL(0x088f2d80);
    set_wbyte(LOBBY_LIST_WINDOW_STATE, 2);
    set_wbyte(LOBBY_LIST_WINDOW_VIEW_PAGE, 0);
    psp_store_u8(window() + LOBBY_LIST_WINDOW_VIEW_READY, 0);
    view_cursors_cleared();
    KIT_CALL_NOADDR_WITH(6, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto drawing_pass;
  }
  KIT_LABEL(0x088f2db0);
  if ((reg(R_S1) & PAD_CIRCLE) != 0) {
    set_wbyte(LOBBY_LIST_WINDOW_STATE, 3);
    set_wbyte(LOBBY_LIST_WINDOW_CHOICE, 0);
    KIT_CALL_NOADDR_WITH(7, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  KIT_LABEL(0x088f2de0);
  goto drawing_pass;

state_2:
  KIT_LABEL(0x088f2e88);  // state 2: the profile on the viewer's pages
  if ((reg(R_S1) & PAD_L) != 0) {
    set_wbyte(LOBBY_LIST_WINDOW_VIEW_PAGE,
              kit::as_signed(kit::sub(wbyte(LOBBY_LIST_WINDOW_VIEW_PAGE), 1)) < 0
                  ? VIEW_PAGES - 1
                  : kit::sub(wbyte(LOBBY_LIST_WINDOW_VIEW_PAGE), 1));
    KIT_CALL_NOADDR_WITH(8, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    view_cursors_cleared();
  } else if ((reg(R_S1) & PAD_R) != 0) {
    set_wbyte(LOBBY_LIST_WINDOW_VIEW_PAGE,
              kit::add(wbyte(LOBBY_LIST_WINDOW_VIEW_PAGE), 1) == VIEW_PAGES
                  ? 0
                  : kit::add(wbyte(LOBBY_LIST_WINDOW_VIEW_PAGE), 1));
    KIT_CALL_NOADDR_WITH(9, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    view_cursors_cleared();
  } else if ((reg(R_S1) & PAD_CIRCLE) != 0) {
    set_wbyte(LOBBY_LIST_WINDOW_STATE, 1);
    KIT_CALL_NOADDR_WITH(10, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else {
    reg(R_A0) = window();
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = current_slot() + RECEIVED_PROFILE_SLOT_SHEET;
    KIT_CALL_NOADDR(11, profile_page_input);
  }
  goto drawing_pass;

state_3:
  KIT_LABEL(0x088f2fc8);  // state 3: the delete question
  if ((reg(R_S1) & PAD_LEFT) != 0) {
    if (psp_load_u8(window() + LOBBY_LIST_WINDOW_CHOICE) == 0) KIT_CALL_NOADDR_WITH(12, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
    set_wbyte(LOBBY_LIST_WINDOW_CHOICE, 1);
  } else if ((reg(R_S1) & PAD_RIGHT) != 0) {
    if (psp_load_u8(window() + LOBBY_LIST_WINDOW_CHOICE) == 1) KIT_CALL_NOADDR_WITH(13, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
    set_wbyte(LOBBY_LIST_WINDOW_CHOICE, 0);
  } else if ((reg(R_S1) & PAD_CROSS) != 0 &&
             psp_load_u8(window() + LOBBY_LIST_WINDOW_CHOICE) != 0) {
    set_wbyte(LOBBY_LIST_WINDOW_STATE, 4);
    KIT_CALL_NOADDR_WITH(14, memset, current_slot(), 0, RECEIVED_PROFILE_SLOT_SIZE);
    KIT_CALL_NOADDR_WITH(15, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & (PAD_CROSS | PAD_CIRCLE)) != 0) {
    set_wbyte(LOBBY_LIST_WINDOW_STATE, 1);
    KIT_CALL_NOADDR_WITH(16, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto drawing_pass;

state_4:
  KIT_LABEL(0x088f3144);  // state 4: the deletion notice
  if ((reg(R_S1) & PAD_CROSS) == 0) goto drawing_pass;
  set_wbyte(LOBBY_LIST_WINDOW_STATE, 1);
  KIT_CALL_NOADDR_WITH(17, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  KIT_LABEL(0x088f3198);  // the present slots counted
  reg(R_S3) = present_slots();
  if (reg(R_S3) == 0) {
    box_emptied();
    goto result;
  }
  KIT_LABEL(0x088f3200);  // the next present slot
  next_present_slot();
  KIT_LABEL(0x088f324c);
  goto drawing_pass;

drawing_pass:
  KIT_LABEL(0x088f326c);  // the drawing pass
  LOBBY_BOX_OPEN(18, 13, 4);
  KIT_CALL_NOADDR_WITH(19, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  KIT_CALL_NOADDR_WITH(20, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  if (wbyte(LOBBY_LIST_WINDOW_STATE) == 1) {
    KIT_CALL_NOADDR_WITH(21, ui_text_draw_style64, psp_load_u32(MENU_CONTEXT_PTR), 120, 76, 240, 128, 255);
    KIT_CALL_NOADDR_WITH(22, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 16, 14);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = 212;
    reg(R_A2) = 104;
    reg(R_A3) = current_slot() + RECEIVED_PROFILE_SLOT_SHEET;
    KIT_CALL_NOADDR(23, text_put_wide_at);
    KIT_CALL_NOADDR_WITH(24, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
    LOBBY_CENTERED_MESSAGE(25, 88, RECEIVED_PROFILE_BOX_MSG_TITLE);
    KIT_LABEL(0x088f33cc);  // the profiles waiting
    reg(R_S3) = present_slots();
    BOX_COUNTER_LINE(26, 136, MSG_WAITING_COUNT, reg(R_S3));
    reg(R_S3) = RECORD_SHEET_ENTRIES;
    reg(R_S2) = 0;
    KIT_LABEL(0x088f3444);  // the store's free places
    for (; reg(R_S2) < RECORD_SHEET_ENTRIES; reg(R_S2) = reg(R_S2) + 1) {
      const u32 entry = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SHEETS + kit::mul(RECORD_SHEET_SIZE, reg(R_S2));
      if (psp_load_u16(entry) != 0) reg(R_S3) = reg(R_S3) - 1;
    }
    BOX_COUNTER_LINE(27, 152, MSG_FREE_COUNT, reg(R_S3));
    {
      // Sprites 51, 53 and 50 at x 149, 219 and 289.
      static constexpr u32 HINT_SPRITES[3] = {51, 53, 50};
      for (reg(R_S2) = 0; reg(R_S2) < 3; reg(R_S2) = reg(R_S2) + 1) {
        reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
        reg(R_A1) = 149 + 70 * reg(R_S2);
        reg(R_A2) = 168;
        reg(R_A3) = HINT_SPRITES[reg(R_S2)];
        KIT_CALL_NOADDR(28, ui_sprite_draw);
      }
    }
    BOX_TEXT(29, 163, 170, MSG_HINT_TAKE);
    BOX_TEXT(30, 233, 170, MSG_HINT_VIEW);
    BOX_TEXT(31, 303, 170, MSG_HINT_DELETE);
    goto result;
  }
  if (wbyte(LOBBY_LIST_WINDOW_STATE) == 2) {
    KIT_LABEL(0x088f356c);  // state 2's drawing: the viewer
    reg(R_A0) = window();
    reg(R_A1) = current_slot() + RECEIVED_PROFILE_SLOT_SHEET;
    reg(R_A2) = wbyte(LOBBY_LIST_WINDOW_VIEW_PAGE);
    KIT_CALL_NOADDR(32, profile_viewer_draw);
    goto result;
  }
  if (wbyte(LOBBY_LIST_WINDOW_STATE) == 3) {
    KIT_LABEL(0x088f35a4);  // state 3's: the question and its two choices
    KIT_CALL_NOADDR_WITH(33, ui_text_draw_style64, psp_load_u32(MENU_CONTEXT_PTR), 120, 76, 240, 128, 255);
    LOBBY_CENTERED_MESSAGE(34, 104, MSG_DELETE);
    reg(R_A0) = 184;
    reg(R_A1) = 168;
    reg(R_A2) = psp_load_u8(window() + LOBBY_LIST_WINDOW_CHOICE);
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(35, menu_item_text_draw);
    goto result;
  }
  if (wbyte(LOBBY_LIST_WINDOW_STATE) == 4) {
    KIT_LABEL(0x088f3610);  // state 4's: the notice
    KIT_CALL_NOADDR_WITH(36, ui_text_draw_style64, psp_load_u32(MENU_CONTEXT_PTR), 120, 76, 240, 128, 255);
    LOBBY_CENTERED_MESSAGE(37, 104, MSG_DELETED);
    reg(R_A0) = 156;
    reg(R_A1) = 168;
    KIT_CALL_NOADDR(38, text_draw_centered_record);
  }
result:
  KIT_LABEL(0x088f366c);  // the end
  reg(R_V0) = reg(R_S1);
  KIT_LABEL(0x088f3670);
  reg(R_V0) = reg(R_V0) & PAD_START;
  KIT_LABEL(0x088f3674);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
