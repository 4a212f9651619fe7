// The scene-select menus' object, whose state is a handler (a member pointer the lobby calls
// once a frame and each handler replaces), its small entries, and the availability of the
// six-entry menu's entries with its move table. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/scene_select_menu.h"
#include "game_records/eboot/ui_list_panel.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// Handler constants of the overlay's data (12-byte member pointers).
constexpr u32 VALID_KINDS = 5;                  // entries 0..4
constexpr u32 SHARED_ENTRY = 3;                 // entry 3 stands for 4 in network play
constexpr u32 NETWORK_ENTRY = 4;
constexpr u32 MODE_OPENING = 55;
constexpr u32 OPEN_SOUND = 9;
constexpr u32 HANDLER_WORDS = 3;
constexpr u32 COPY = 20;  // the handler copy in the 32-byte frames
constexpr u32 CONDITION_A = 5;
constexpr u32 CONDITION_B = 7;
constexpr u32 GRID_CANCEL_COPY = 40;            // the grid step's handler copies
constexpr u32 GRID_CONFIRM_COPY = 52;
constexpr u32 PAD_UP = 0x10;
constexpr u32 PAD_DOWN = 0x40;
constexpr u32 PAD_SIDEWAYS = 0xA0;
constexpr u32 PAD_CROSS = 0x4000;
constexpr u32 PAD_CIRCLE = 0x2000;
constexpr u32 SOUND_MOVE = 23;
constexpr u32 SOUND_CONFIRM = 19;
constexpr u32 SOUND_CANCEL = 20;

// The six-entry menu's data.
constexpr u32 HANDLER_SIX_REQUESTED = 0x09B02D90;
constexpr u32 SIX_COPY_A = 28;                   // the six-entry step's handler copies
constexpr u32 SIX_COPY_B = 40;
constexpr u32 SIX_COPY_C = 52;
constexpr u32 MODE41_CODE = 0xFF;
constexpr u32 LOCKED_MESSAGE = 37;
constexpr u32 LANGUAGES = 7;
constexpr u32 ATTR_NORMAL = 0;
constexpr u32 ATTR_REFUSED = 10;
constexpr u32 ROW_PITCH = 16;
constexpr u32 HINT_SPRITE = 51;
constexpr u32 GLYPH_WIDTH = 7;
constexpr u32 SOUND_REFUSED = 7;
constexpr u32 SOUND_OK = 0;
constexpr u32 SOUND_BACK = 3;
// scene_menu_six_draw's frame: the UiListPanel +40..+79, the language table copy +80..+93.
constexpr u32 SIX_WINDOW = 40;
constexpr u32 SIX_UNITS_COPY = 80;

u32 six_window(u32 field) { return kit::add(reg(R_SP), SIX_WINDOW + field); }
u32 cursor() { return kit::sext8(psp_load_u8(kit::add(reg(R_S0), SCENE_SELECT_MENU_CURSOR))); }

u32 grid_entry() { return kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_GRID_ENTRY); }

u32 menu(u32 field) { return kit::add(reg(R_S0), field); }
u32 lobby() { return psp_load_u32(LOBBY_OBJECT_PTR); }
void copy_words(u32 to, u32 from) {
  for (u32 w = 0; w < HANDLER_WORDS; ++w) psp_store_u32(to + 4 * w, psp_load_u32(from + 4 * w));
}

}  // namespace

// The handler constant at FROM installed on the menu in s0 unless it is null (the copy in the
// frame is tested); N numbers the call.
#define INSTALL_HANDLER(N, FROM) INSTALL_HANDLER_AT(N, FROM, COPY)
// The same with the copy at AT in the frame.
#define INSTALL_HANDLER_AT(N, FROM, AT)                                           \
  copy_words(kit::add(reg(R_SP), (AT)), (FROM));                                  \
  reg(R_A0) = kit::add(reg(R_SP), (AT));                                          \
  KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                   \
  if (reg(R_V0) != 0) copy_words(menu(SCENE_SELECT_MENU_HANDLER), kit::add(reg(R_SP), (AT)))

// 0x09a62d78 scene_menu_open: a0 the SceneSelectMenu, a1 the entry (its byte). The lobby goes to
// mode 55 with the menu's first handler. s0 the menu (+8), ra +12, the handler copy +20..+31.
constexpr kit::frame_layout SCENE_MENU_OPEN_FRAME{32, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(scene_menu_open) {
  KIT_ENTER(scene_menu_open);
  KIT_FRAME_OPEN(SCENE_MENU_OPEN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = reg(R_A1) & 0xFF;
  if (reg(R_V1) == SHARED_ENTRY && (psp_load_u32(kit::add(psp_load_u32(WORK_AREA_PTR), WORK_AREA_FLAGS)) & 1) != 0) {
    reg(R_V1) = NETWORK_ENTRY;
  }
  psp_store_u8(menu(SCENE_SELECT_MENU_ENTRY), reg(R_V1));
  reg(R_A0) = lobby();
  reg(R_A1) = OPEN_SOUND;
  KIT_CALL_NOADDR(1, lobby_menu_sound);
  psp_store_u32(kit::add(lobby(), LOBBY_CONTEXT_MODE), MODE_OPENING);
  psp_store_u8(kit::add(lobby(), LOBBY_CONTEXT_BUSY), 1);
  INSTALL_HANDLER(2, HANDLER_OPEN);
  KIT_FRAME_RETURN();
}

// 0x09a62e58 scene_menu_kind_valid: a1 an entry (its byte); v0 1 for 0..4.
KIT_BODY(scene_menu_kind_valid) {
  KIT_ENTER(scene_menu_kind_valid);
  reg(R_V0) = (reg(R_A1) & 0xFF) < VALID_KINDS ? 1 : 0;
  KIT_RETURN();
}

// 0x09a62eb8 scene_menu_run_handler: a0 the SceneSelectMenu; its handler runs when it is set and
// its result comes back in v0. s0 the menu (+8), ra +12.
constexpr kit::frame_layout SCENE_MENU_RUN_HANDLER_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(scene_menu_run_handler) {
  KIT_ENTER(scene_menu_run_handler);
  KIT_FRAME_OPEN(SCENE_MENU_RUN_HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = menu(SCENE_SELECT_MENU_HANDLER);
  KIT_CALL_NOADDR(1, eboot::vec3_bits_nonzero);
  if (reg(R_V0) != 0) {
    reg(R_T9) = menu(SCENE_SELECT_MENU_HANDLER);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::member_function_pointer_call);
  }
  KIT_FRAME_RETURN();
}

// 0x09a62ef8 scene_menu_reset: a0 the SceneSelectMenu (a handler): the cursor to 0 and the next
// handler. s0 the menu (+8), ra +12, the handler copy +20..+31.
constexpr kit::frame_layout SCENE_MENU_RESET_FRAME{32, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(scene_menu_reset) {
  KIT_ENTER(scene_menu_reset);
  KIT_FRAME_OPEN(SCENE_MENU_RESET_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(menu(SCENE_SELECT_MENU_CURSOR), 0);
  INSTALL_HANDLER(1, HANDLER_RESET);
  KIT_FRAME_RETURN();
}

// 0x09a63548 scene_menu_close: a0 the SceneSelectMenu (a handler): the lobby back to mode 0 and
// the closing handler stored as it is (no null test).
KIT_BODY(scene_menu_close) {
  KIT_ENTER(scene_menu_close);
  psp_store_u8(kit::add(lobby(), LOBBY_CONTEXT_BUSY), 0);
  psp_store_u32(kit::add(lobby(), LOBBY_CONTEXT_MODE), 0);
  copy_words(kit::add(reg(R_A0), SCENE_SELECT_MENU_HANDLER), NULL_MEMBER_POINTER);
  KIT_RETURN();
}

// 0x09a639c0 scene_menu_area_id_copy: a0 the SceneSelectMenu.
KIT_BODY(scene_menu_area_id_copy) {
  KIT_ENTER(scene_menu_area_id_copy);
  psp_store_u16(kit::add(reg(R_A0), SCENE_SELECT_MENU_AREA_ID),
                psp_load_u16(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_AREA_ID)));
  KIT_RETURN();
}

// 0x09a639e0 scene_menu_clear: a0 the SceneSelectMenu.
KIT_BODY(scene_menu_clear) {
  KIT_ENTER(scene_menu_clear);
  psp_store_u8(kit::add(reg(R_A0), SCENE_SELECT_MENU_CURSOR), 0);
  psp_store_u8(kit::add(reg(R_A0), SCENE_SELECT_MENU_ENTRY), 0);
  psp_store_u16(kit::add(reg(R_A0), SCENE_SELECT_MENU_WORD_22), 0);
  KIT_RETURN();
}

// 0x09a63908 scene_menu_entry_available: a1 an entry (its byte); v0 1 when the game's progress
// allows it. The entry's case comes from the overlay's table (0x09a63938 always,
// 0x09a63940 condition 5, 0x09a6395c the state word, 0x09a63974 condition 7, 0x09a63990 the
// record test, 0x09a639ac none); all return through 0x09a639b0. ra +12 of the 16-byte frame.
constexpr kit::frame_layout SCENE_MENU_ENTRY_AVAILABLE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(scene_menu_entry_available, inner(0x09a63938), inner(0x09a63940), inner(0x09a6395c), inner(0x09a63974),
            inner(0x09a63990), inner(0x09a639ac), inner(0x09a639b0));
KIT_BODY(scene_menu_entry_available) {
  KIT_BEGIN(scene_menu_entry_available);
  KIT_FRAME_OPEN(SCENE_MENU_ENTRY_AVAILABLE_FRAME);
  reg(R_V1) = reg(R_A1) & 0xFF;
  if (reg(R_V1) < SCENE_SELECT_MENU_ENTRY_COUNT) KIT_JUMP(psp_load_u32(kit::add(AVAILABILITY_CASES, kit::sll(reg(R_V1), 2))));
  goto none;

  KIT_LABEL(0x09a63938);  // always
  reg(R_V0) = 1;
  goto done;
  KIT_LABEL(0x09a63940);  // condition 5
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
  reg(R_A1) = CONDITION_A;
  KIT_CALL_NOADDR(1, game_sub::id_condition_checks);
  reg(R_V0) = (reg(R_V0) & 0xFF) != 0 ? 1 : 0;
  goto done;
  KIT_LABEL(0x09a6395c);  // the state word
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  KIT_CALL_NOADDR(2, game_sub::game_state_word_696f4_nonzero);
  reg(R_V0) = (reg(R_V0) & 0xFF) != 0 ? 1 : 0;
  goto done;
  KIT_LABEL(0x09a63974);  // condition 7
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
  reg(R_A1) = CONDITION_B;
  KIT_CALL_NOADDR(3, game_sub::id_condition_checks);
  reg(R_V0) = (reg(R_V0) & 0xFF) != 0 ? 1 : 0;
  goto done;
  KIT_LABEL(0x09a63990);  // the record test: exactly 1
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(4, eboot::record_op1_check);
  reg(R_V0) = reg(R_V0) == 1 ? 1 : 0;
  goto done;
none:
  KIT_LABEL(0x09a639ac);
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x09a639b0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a63848 scene_menu_entry_selectable: a0 the SceneSelectMenu, a1 an entry (its byte); v0 1
// when it is available and the move table allows it from the current entry (entry 4 from entry
// 4 also needs GameState SETTING_SWITCH). s0 the entry (+4), s1 the menu (+8), ra +12.
constexpr kit::frame_layout SCENE_MENU_ENTRY_SELECTABLE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(scene_menu_entry_selectable) {
  KIT_ENTER(scene_menu_entry_selectable);
  KIT_FRAME_OPEN(SCENE_MENU_ENTRY_SELECTABLE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  KIT_CALL_NOADDR(1, scene_menu_entry_available);
  if ((reg(R_V0) & 0xFF) != 1) {
    reg(R_V0) = 0;
  } else {
    reg(R_V1) = psp_load_u8(kit::add(reg(R_S1), SCENE_SELECT_MENU_ENTRY));
    reg(R_A1) = reg(R_S0) & 0xFF;
    if (reg(R_V1) == 4 && reg(R_A1) == 4 &&
        psp_load_u8(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_SETTING_SWITCH)) == 0) {
      reg(R_V0) = 0;
    } else {
      const u32 row = kit::add(SCENE_MENU_MOVE_TABLE, kit::mul(reg(R_V1), SCENE_SELECT_MENU_ENTRY_COUNT));
      reg(R_V0) = psp_load_u8(kit::add(row, reg(R_A1))) != 0 ? 1 : 0;
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09a631a8 scene_menu_grid_step: a0 the SceneSelectMenu (a handler). The two-column list's
// highlight (GameState GRID_ENTRY) moves up and down within a column and sideways between them;
// confirm requests the scene of the menu's cursor entry, cancel leaves; the list is drawn last in
// every frame. s0 the menu (+24), ra +28, the sound's stack word +0, the handler copies +40 and
// +52 of the 64-byte frame.
constexpr kit::frame_layout SCENE_MENU_GRID_STEP_FRAME{64, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(scene_menu_grid_step) {
  KIT_ENTER(scene_menu_grid_step);
  KIT_FRAME_OPEN(SCENE_MENU_GRID_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 n = kit::sext8(psp_load_u8(kit::add(psp_load_u32(LOBBY_SESSION_PTR), NET_SESSION_SCAN_COUNT)));
    const u32 h = kit::sra(kit::add(n, kit::srl(n, 31)), 1);  // n / 2 toward zero
    const u32 p = kit::sext8(psp_load_u8(grid_entry()));
    const u32 d = psp_load_u32(PAD_LATCHED_PTR);
    reg(R_V1) = 1;  // a direction was handled
    if ((d & PAD_UP) != 0) {
      psp_store_u8(grid_entry(), (p == 0 ? kit::sub(h, 1) : p == h ? kit::sub(n, 1) : kit::sub(p, 1)) & 0xFF);
    } else if ((d & PAD_DOWN) != 0) {
      psp_store_u8(grid_entry(), (p == kit::sub(h, 1) ? 0 : p == kit::sub(n, 1) ? h : kit::add(p, 1)) & 0xFF);
    } else if ((d & PAD_SIDEWAYS) != 0) {
      psp_store_u8(grid_entry(), (kit::slt(p, h) != 0 ? kit::add(p, h) : kit::sub(p, h)) & 0xFF);
    } else {
      reg(R_V1) = 0;
    }
  }
  if (reg(R_V1) != 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_MOVE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((psp_load_u32(PAD_PRESSED_WORD) & PAD_CROSS) != 0) {
    reg(R_A0) = lobby();
    reg(R_A1) = psp_load_u8(kit::add(ENTRY_CODES, kit::sext8(psp_load_u8(menu(SCENE_SELECT_MENU_CURSOR)))));
    KIT_CALL_NOADDR(2, lobby_table20_entry);
    reg(R_A2) = psp_load_u8(kit::add(reg(R_V0), 2)) & 1;
    reg(R_A0) = lobby();
    reg(R_A1) = psp_load_u8(kit::add(ENTRY_CODES, kit::sext8(psp_load_u8(menu(SCENE_SELECT_MENU_CURSOR)))));
    KIT_CALL_NOADDR(3, ctl_request_mode16);
    psp_store_u8(kit::add(psp_load_u32(NETLINK_PEER_TABLE_PTR), SCENE_REQUEST_CONTROLLER_MAIN_SELECT), 1);
    INSTALL_HANDLER_AT(4, HANDLER_GRID_CONFIRM, GRID_CONFIRM_COPY);
    KIT_CALL_NOADDR_WITH(5, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((psp_load_u32(PAD_PRESSED_WORD) & PAD_CIRCLE) != 0) {
    INSTALL_HANDLER_AT(6, HANDLER_GRID_CANCEL, GRID_CANCEL_COPY);
    KIT_CALL_NOADDR_WITH(7, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  reg(R_A0) = psp_load_u32(NETLINK_PEER_TABLE_PTR);
  reg(R_A1) = kit::sext8(psp_load_u8(grid_entry()));
  KIT_CALL_NOADDR(8, grid_list_panel_draw);
  KIT_FRAME_RETURN();
}

// A scene request with the code of the entry the cursor stands on; N numbers three calls.
#define REQUEST_SCENE(N, CODE)                                       \
  reg(R_A0) = lobby();                                               \
  reg(R_A1) = (CODE);                                                \
  KIT_CALL_NOADDR(N##1, lobby_table20_entry);                        \
  reg(R_A2) = psp_load_u8(kit::add(reg(R_V0), 2)) & 1;               \
  reg(R_A0) = lobby();                                               \
  reg(R_A1) = (CODE);                                                \
  KIT_CALL_NOADDR(N##2, ctl_request_mode16)

// 0x09a62f68 scene_menu_six_step: a0 the SceneSelectMenu (a handler). Confirm on an allowed entry
// requests its scene (or mode 41) and hands over to the next handler, confirm on the current
// entry only hands over, cancel leaves; otherwise the cursor moves and the menu is drawn. All
// paths leave through the epilogue 0x09a63198. s0 the menu (+8), ra +12, handler copies +28,
// +40 and +52 of the 64-byte frame.
constexpr kit::frame_layout SCENE_MENU_SIX_STEP_FRAME{64, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(scene_menu_six_step, inner(0x09a63198));
KIT_BODY(scene_menu_six_step) {
  KIT_BEGIN(scene_menu_six_step);
  KIT_FRAME_OPEN(SCENE_MENU_SIX_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_V1) = reg(R_V0) & 0xFFFF;
  if ((reg(R_V1) & PAD_CROSS) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(menu(SCENE_SELECT_MENU_CURSOR));
    KIT_CALL_NOADDR(2, scene_menu_entry_selectable);
    if ((reg(R_V0) & 0xFF) != 1) {
      reg(R_A0) = lobby();
      reg(R_A1) = SOUND_REFUSED;
      KIT_CALL_NOADDR(3, lobby_menu_sound);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, scene_menu_six_draw);
      goto out;
    }
    reg(R_A0) = lobby();
    reg(R_A1) = SOUND_OK;
    KIT_CALL_NOADDR(5, lobby_menu_sound);
    if (psp_load_u8(kit::add(ENTRY_CODES, cursor())) == MODE41_CODE) {
      reg(R_A0) = lobby();
      KIT_CALL_NOADDR(6, ctl_request_mode41);
    } else if (psp_load_u8(menu(SCENE_SELECT_MENU_ENTRY)) != cursor()) {
      REQUEST_SCENE(7, psp_load_u8(kit::add(ENTRY_CODES, cursor())));
    } else {
      INSTALL_HANDLER_AT(8, HANDLER_SIX_CURRENT, SIX_COPY_A);
      goto out;
    }
    psp_store_u8(kit::add(psp_load_u32(NETLINK_PEER_TABLE_PTR), SCENE_REQUEST_CONTROLLER_MAIN_SELECT), 0);
    INSTALL_HANDLER_AT(9, HANDLER_SIX_REQUESTED, SIX_COPY_B);
    goto out;
  }
  if ((reg(R_V1) & PAD_CIRCLE) != 0) {
    reg(R_A0) = lobby();
    reg(R_A1) = SOUND_BACK;
    KIT_CALL_NOADDR(10, lobby_menu_sound);
    INSTALL_HANDLER_AT(11, HANDLER_SIX_CANCEL, SIX_COPY_C);
    goto out;
  }
  reg(R_A0) = lobby();
  reg(R_A1) = cursor();
  reg(R_A2) = SCENE_SELECT_MENU_ENTRY_COUNT;
  KIT_CALL_NOADDR(12, cursor_step_wrap);
  psp_store_u8(menu(SCENE_SELECT_MENU_CURSOR), reg(R_V0) & 0xFF);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(13, scene_menu_six_draw);
out:
  KIT_LABEL(0x09a63198);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a63588 scene_menu_six_draw: a0 the SceneSelectMenu. The window with its title centred,
// the six rows (refused entries in attribute 10, unavailable ones as message 37) and the hint.
// The language table is copied into the frame first (loop head 0x09a635bc), the rows loop head
// is 0x09a636d0. s5 the menu, s1 the row, s0 the row's message number address, s3 y, s2 the
// attribute, s4 the message number; s0..s5 at +4..+24, ra +28 of the 96-byte frame.
constexpr kit::frame_layout SCENE_MENU_SIX_DRAW_FRAME{
    96, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(scene_menu_six_draw, inner(0x09a635bc), inner(0x09a636d0));
KIT_BODY(scene_menu_six_draw) {
  KIT_BEGIN(scene_menu_six_draw);
  KIT_FRAME_OPEN(SCENE_MENU_SIX_DRAW_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_A0) = kit::add(reg(R_SP), SIX_UNITS_COPY);
  reg(R_A1) = SIX_UNITS;
  reg(R_V1) = LANGUAGES;
  KIT_LABEL(0x09a635bc);
  while (reg(R_V1) != 0) {
    psp_store_u16(reg(R_A0), psp_load_u16(reg(R_A1)));
    reg(R_A0) = kit::add(reg(R_A0), 2);
    reg(R_A1) = kit::add(reg(R_A1), 2);
    reg(R_V1) = kit::sub(reg(R_V1), 1);
  }
  if (psp_load_u8(SIX_UNITS_SET) == 0) {
    psp_store_u16(SIX_TEMPLATE_UNIT,
                  psp_load_u16(kit::add(kit::add(reg(R_SP), SIX_UNITS_COPY),
                                        kit::sll(psp_load_u32(kit::add(psp_load_u32(WORK_AREA_PTR), WORK_AREA_LANGUAGE)), 1))));
    psp_store_u8(SIX_UNITS_SET, 1);
  }
  psp_store_u8(kit::add(psp_load_u32(MENU_CONTEXT_PTR), MENU_CONTEXT_DRAW_LAYER), 10);
  reg(R_A0) = text_system();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  reg(R_A0) = six_window(0);
  reg(R_A1) = SIX_TEMPLATE;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(3, eboot::ui_layout_copy_offset);
  reg(R_A0) = lobby();
  reg(R_A1) = psp_load_u16(SIX_TITLE_ID);
  KIT_CALL_NOADDR(4, lobby_msg_text);
  reg(R_S4) = reg(R_V0);  // the title until the rows
  reg(R_A0) = text_system();
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(5, eboot::text_string_width);
  psp_store_u16(six_window(UI_LIST_PANEL_TITLE_X),
                kit::add(psp_load_u16(six_window(UI_LIST_PANEL_X)),
                         kit::sra(kit::sub(kit::sext16(psp_load_u16(six_window(UI_LIST_PANEL_WIDTH))), kit::mul(GLYPH_WIDTH, reg(R_V0))), 1)) &
                    0xFFFF);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = six_window(0);
  reg(R_A2) = reg(R_S4);
  reg(R_A3) = kit::sext8(psp_load_u8(kit::add(reg(R_S5), SCENE_SELECT_MENU_CURSOR)));
  reg(R_T0) = 255;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(6, eboot::ui_window_draw);
  reg(R_S1) = 0;
  reg(R_S0) = SCENE_MENU_ROW_MESSAGES;
  reg(R_S3) = kit::sext16(psp_load_u16(six_window(UI_LIST_PANEL_FIRST_LINE)));
  KIT_LABEL(0x09a636d0);
  while (reg(R_S1) < SCENE_SELECT_MENU_ENTRY_COUNT) {
    reg(R_S2) = ATTR_REFUSED;
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(7, scene_menu_entry_available);
    if ((reg(R_V0) & 0xFF) != 0) {
      reg(R_S4) = psp_load_u8(reg(R_S0));
      reg(R_A0) = reg(R_S5);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(8, scene_menu_entry_selectable);
      if ((reg(R_V0) & 0xFF) == 1) reg(R_S2) = ATTR_NORMAL;
    } else {
      reg(R_S4) = LOCKED_MESSAGE;
    }
    reg(R_A0) = lobby();
    reg(R_A1) = psp_load_u16(kit::add(SPOT_MESSAGE_IDS, kit::sll(reg(R_S4), 1)));
    KIT_CALL_NOADDR(9, lobby_msg_text);
    reg(R_T1) = reg(R_V0);
    reg(R_A0) = text_system();
    reg(R_A1) = kit::sext16(psp_load_u16(six_window(UI_LIST_PANEL_TEXT_X)));
    reg(R_A2) = reg(R_S3);
    reg(R_A3) = reg(R_S2);
    reg(R_T0) = SIX_FORMAT;
    KIT_CALL_NOADDR(10, eboot::text_printf_attr);
    reg(R_S3) = kit::add(reg(R_S3) & 0xFFFF, ROW_PITCH);
    reg(R_S0) = kit::add(reg(R_S0), 1);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(BUTTON_RECORD_ID);
  KIT_CALL_NOADDR(11, eboot::game_data_table0_record);
  reg(R_S4) = reg(R_V0);  // the hint
  reg(R_A0) = text_system();
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(12, eboot::text_string_width);
  reg(R_S1) = kit::sext16(kit::sub(kit::sub(kit::add(psp_load_u16(six_window(UI_LIST_PANEL_X)), psp_load_u16(six_window(UI_LIST_PANEL_WIDTH))),
                                             kit::mul(GLYPH_WIDTH, reg(R_V0))),
                                    28) &
                          0xFFFF);
  reg(R_S3) = kit::sext16(kit::add(psp_load_u16(six_window(UI_LIST_PANEL_FIRST_LINE)),
                                   kit::mul(6, psp_load_u16(six_window(UI_LIST_PANEL_LINE_PITCH)))) &
                          0xFFFF);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = kit::sub(reg(R_S3), 1);
  reg(R_A3) = HINT_SPRITE;
  KIT_CALL_NOADDR(13, eboot::ui_sprite_draw);
  reg(R_T1) = reg(R_S4);
  reg(R_A0) = text_system();
  reg(R_A1) = kit::add(reg(R_S1), 16);
  reg(R_A2) = kit::add(reg(R_S3), 1);
  reg(R_A3) = ATTR_NORMAL;
  reg(R_T0) = SIX_FORMAT;
  KIT_CALL_NOADDR(14, eboot::text_printf_attr);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
