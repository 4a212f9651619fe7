// The start menu: opening and closing, the entry list's buttons (the map view switch, the
// chime in network play, opening an entry, closing), an open page's requests, and the two
// dispatchers that reach each entry's open and page-update routines through tables in the
// game's data.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/interface_sound.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 START_MENU_SHOWN = 0x4;               // second flags
constexpr u32 UI_FLAG_4 = 0x4, UI_FLAG_100 = 0x100, UI_FLAG_200 = 0x200, UI_FLAG_800 = 0x800;
constexpr u32 FULL_HUD = 0x1;                       // character status flags
constexpr u32 HUD_HIDE_BITS = 0x33;

constexpr u32 BUTTON_START = 0x0008, BUTTON_TRIANGLE = 0x1000, BUTTON_CIRCLE = 0x2000;
constexpr u32 BUTTON_CROSS = 0x4000, BUTTON_SQUARE = 0x8000;
constexpr u32 SOUND_MAP_VIEW = 9, SOUND_PAGE = 19, SOUND_BACK = 20, SOUND_REFUSED = 21;
constexpr u32 ENTRIES = 12, PAGE_ENTRIES = 11;
constexpr u32 NO_NET_DESCRIPTION_ENTRY = 10, NO_NET_DESCRIPTION = 11;
constexpr u32 CHIME_EVENT = 9;
constexpr u32 REQUEST_CLOSE = 0x0008, REQUEST_LIST = 0x2000;

void clear_bits(u32 address, u32 bits) { psp_store_u32(address, psp_load_u32(address) & ~bits); }
bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }

}  // namespace

// 0x08848d30 start_menu_open: a0 MenuContext; the menu opens on the entry list with the cursor
// where it was.
KIT_BODY(start_menu_open) {
  KIT_ENTER(start_menu_open);
  const u32 ctx = reg(R_A0);
  psp_store_u8(ctx + MENU_CONTEXT_MENU_MODE, 1);
  psp_store_u8(ctx + MENU_CONTEXT_MENU_SUBSTATE, 0);
  psp_store_u8(game_state() + GAME_STATE_MENU_OPEN, 1);
  psp_store_u32(ctx + MENU_CONTEXT_SECOND_FLAGS, psp_load_u32(ctx + MENU_CONTEXT_SECOND_FLAGS) | START_MENU_SHOWN);
  clear_bits(ctx + MENU_CONTEXT_UI_FLAGS, UI_FLAG_800);
  clear_bits(ctx + MENU_CONTEXT_UI_FLAGS, UI_FLAG_200);
  clear_bits(ctx + MENU_CONTEXT_UI_FLAGS, UI_FLAG_100);
  psp_store_u8(ctx + MENU_CONTEXT_OPEN_BYTE_A, 0);
  psp_store_u16(ctx + MENU_CONTEXT_DESCRIPTION, psp_load_u8(ctx + MENU_CONTEXT_MENU_CURSOR));
  psp_store_u8(ctx + MENU_CONTEXT_OPEN_BYTE_B, 0xFF);
  if (!network_play() && psp_load_u8(ctx + MENU_CONTEXT_MENU_CURSOR) == NO_NET_DESCRIPTION_ENTRY) {
    psp_store_u16(ctx + MENU_CONTEXT_DESCRIPTION, NO_NET_DESCRIPTION);
  }
  clear_bits(ctx + MENU_CONTEXT_UI_FLAGS, UI_FLAG_4);
  clear_bits(psp_load_u32(ctx + MENU_CONTEXT_PLAYER) + PLAYER_CHARACTER_MAIN_FLAGS, FULL_HUD);
  clear_bits(ctx + MENU_CONTEXT_HUD_HIDE, HUD_HIDE_BITS);
  KIT_RETURN();
}

// 0x088490c8 menu_context_reset_flags: a0 MenuContext; closes the menu.
KIT_BODY(menu_context_reset_flags) {
  KIT_ENTER(menu_context_reset_flags);
  const u32 ctx = reg(R_A0);
  psp_store_u8(ctx + MENU_CONTEXT_MENU_MODE, 0);
  psp_store_u8(ctx + MENU_CONTEXT_MENU_SUBSTATE, 0);
  psp_store_u8(game_state() + GAME_STATE_MENU_OPEN, 0);
  clear_bits(ctx + MENU_CONTEXT_SECOND_FLAGS, START_MENU_SHOWN);
  clear_bits(ctx + MENU_CONTEXT_UI_FLAGS, UI_FLAG_4);
  clear_bits(ctx + MENU_CONTEXT_UI_FLAGS, UI_FLAG_800);
  clear_bits(ctx + MENU_CONTEXT_UI_FLAGS, UI_FLAG_200);
  clear_bits(ctx + MENU_CONTEXT_UI_FLAGS, UI_FLAG_100);
  KIT_RETURN();
}

// 0x08848e04 start_menu_update: a0 MenuContext, a1 pad trigger bits; one frame of the entry
// list or of an open page. Frame: the sound's stack word +0, s0 +4 (the context), s1 +8 (the
// buttons), ra +12.
constexpr kit::frame_layout START_MENU_UPDATE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(start_menu_update) {
  KIT_ENTER(start_menu_update);
  KIT_FRAME_OPEN(START_MENU_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_MENU_SUBSTATE) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_MENU_CURSOR);
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(1, start_menu_entry_update);
    if ((reg(R_V0) & REQUEST_CLOSE) != 0) {
      KIT_CALL_NOADDR_WITH(2, menu_context_reset_flags, reg(R_S0));
      KIT_CALL_NOADDR_WITH(3, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if ((reg(R_V0) & REQUEST_LIST) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, start_menu_open);
      KIT_CALL_NOADDR_WITH(5, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_MENU_SUBSTATE) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S0) + MENU_CONTEXT_MENU_CURSOR;
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = ENTRIES;
    KIT_CALL_NOADDR(6, menu_list_update);
    reg(R_S1) &= 0xFFFF;
    psp_store_u16(reg(R_S0) + MENU_CONTEXT_DESCRIPTION, psp_load_u8(reg(R_S0) + MENU_CONTEXT_MENU_CURSOR));
    if ((reg(R_S1) & BUTTON_SQUARE) != 0) {
      psp_store_u8(reg(R_S0) + MENU_CONTEXT_MAP_VIEW, psp_load_u8(reg(R_S0) + MENU_CONTEXT_MAP_VIEW) ^ 1);
      KIT_CALL_NOADDR_WITH(7, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_MAP_VIEW, 0, 0, 0, 0, 0, ::kit::stacked(0));
      KIT_CALL_NOADDR_WITH(8, menu_context_reset_flags, reg(R_S0));
      goto done;
    }
    if (network_play() && (reg(R_S1) & BUTTON_TRIANGLE) != 0) {
      const u32 timer = reg(R_S0) + MENU_CONTEXT_CHIME_TIMERS + 2 * psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
      if (kit::slt(kit::sext16(psp_load_u16(timer)), 0)) {
        psp_store_u16(timer, 0);
        reg(R_A0) = psp_load_u32(NET_OBJECT_PTR);
        reg(R_A1) = CHIME_EVENT;
        reg(R_A2) = 0;
        KIT_CALL_NOADDR(9, net_event_notify);
        KIT_CALL_NOADDR_WITH(10, menu_context_reset_flags, reg(R_S0));
        goto done;
      }
      KIT_CALL_NOADDR_WITH(11, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    if ((reg(R_S1) & BUTTON_CROSS) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_MENU_CURSOR);
      KIT_CALL_NOADDR(12, start_menu_entry_open);
      if (reg(R_V0) == 0) {
        psp_store_u8(reg(R_S0) + MENU_CONTEXT_MENU_SUBSTATE, psp_load_u8(reg(R_S0) + MENU_CONTEXT_MENU_SUBSTATE) + 1);
        psp_store_u8(reg(R_S0) + MENU_CONTEXT_PAGE_BYTE, 0);
        KIT_CALL_NOADDR_WITH(13, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else {
        KIT_CALL_NOADDR_WITH(14, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
    } else if ((reg(R_S1) & (BUTTON_CIRCLE | BUTTON_START)) != 0) {
      KIT_CALL_NOADDR_WITH(15, menu_context_reset_flags, reg(R_S0));
      KIT_CALL_NOADDR_WITH(16, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  }
done:
  KIT_FRAME_RETURN();
}

// One table target: the routine with a0 and a1 as they came, then the shared exit.
#define OPEN_CASE(N, MEMBER, ROUTINE)                 \
  KIT_LABEL(MEMBER);                                  \
  KIT_CALL_NOADDR(N, ROUTINE);                        \
  goto open_exit

// 0x08849120 start_menu_entry_open: a0 MenuContext, a1 entry; v0 0 when the entry's open
// routine accepts (also for an entry of 12 or more), else what it returned. The 16-byte frame
// holds ra at +0; the table targets return through 0x08849208 (ra back) and 0x0884920c.
constexpr kit::frame_layout START_MENU_ENTRY_OPEN_FRAME{16, {{R_RA, 0}}};
KIT_ENTRIES(start_menu_entry_open, inner(0x08849154), inner(0x08849164), inner(0x08849174), inner(0x08849184),
            inner(0x08849194), inner(0x088491a4), inner(0x088491b4), inner(0x088491c4), inner(0x088491d4),
            inner(0x088491e4), inner(0x088491f4), inner(0x08849204), inner(0x08849208), inner(0x0884920c));
KIT_BODY(start_menu_entry_open) {
  KIT_BEGIN(start_menu_entry_open);
  KIT_FRAME_OPEN(START_MENU_ENTRY_OPEN_FRAME);
  reg(R_V0) = 0;
  if ((reg(R_A1) & 0xFF) >= ENTRIES) goto open_exit;
  KIT_JUMP(psp_load_u32(OPEN_TABLE + 4 * (reg(R_A1) & 0xFF)));
  OPEN_CASE(1, 0x08849154, menu_page_update_f);
  OPEN_CASE(2, 0x08849164, menu_selection_confirm);
  OPEN_CASE(3, 0x08849174, menu_page_update_e);
  OPEN_CASE(4, 0x08849184, menu_open_check_reset);
  OPEN_CASE(5, 0x08849194, tip_list_open);
  OPEN_CASE(6, 0x088491a4, pause_open);
  OPEN_CASE(7, 0x088491b4, menu_context_close_sub);
  OPEN_CASE(8, 0x088491c4, menu_context_close);
  OPEN_CASE(9, 0x088491d4, menu_context_reset_a);
  OPEN_CASE(10, 0x088491e4, options_page_open);
  OPEN_CASE(11, 0x088491f4, menu_page_confirm_open);
  KIT_LABEL(0x08849204);  // the entry that always refuses
  reg(R_V0) = 0xFFFFFFFF;
open_exit:
  KIT_LABEL(0x08849208);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x0884920c);
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

// One table target: the page-update routine with a0 and the buttons from a2, its v0 cut to 16
// bits, then the shared epilogue.
#define UPDATE_CASE(N, MEMBER, ROUTINE)               \
  KIT_LABEL(MEMBER);                                  \
  reg(R_A1) = reg(R_A2);                              \
  KIT_CALL_NOADDR(N, ROUTINE);                        \
  reg(R_V0) &= 0xFFFF;                                \
  goto update_epilogue

// 0x08849214 start_menu_entry_update: a0 MenuContext, a1 entry, a2 pad trigger bits; v0 the
// page's 16-bit requests (0 for an entry of 11 or more). ra at +0 of the 16-byte frame; the
// table targets return through 0x088492f4.
constexpr kit::frame_layout START_MENU_ENTRY_UPDATE_FRAME{16, {{R_RA, 0}}};
KIT_ENTRIES(start_menu_entry_update, inner(0x08849248), inner(0x08849258), inner(0x08849268), inner(0x08849278),
            inner(0x08849288), inner(0x08849298), inner(0x088492a8), inner(0x088492b8), inner(0x088492c8),
            inner(0x088492d8), inner(0x088492e8), inner(0x088492f4));
KIT_BODY(start_menu_entry_update) {
  KIT_BEGIN(start_menu_entry_update);
  KIT_FRAME_OPEN(START_MENU_ENTRY_UPDATE_FRAME);
  reg(R_V0) = 0;
  if ((reg(R_A1) & 0xFF) >= PAGE_ENTRIES) goto update_epilogue;
  KIT_JUMP(psp_load_u32(UPDATE_TABLE + 4 * (reg(R_A1) & 0xFF)));
  UPDATE_CASE(1, 0x08849248, menu_main_update);
  UPDATE_CASE(2, 0x08849258, menu_pouch_page_update);
  UPDATE_CASE(3, 0x08849268, menu_page_update_c);
  UPDATE_CASE(4, 0x08849278, menu_cell_cursor_run);
  UPDATE_CASE(5, 0x08849288, tip_list_input);
  UPDATE_CASE(6, 0x08849298, pause_update);
  UPDATE_CASE(7, 0x088492a8, menu_page_update_b);
  UPDATE_CASE(8, 0x088492b8, menu_page_update_a);
  UPDATE_CASE(9, 0x088492c8, menu_page_update_d);
  UPDATE_CASE(10, 0x088492d8, options_page_update);
  UPDATE_CASE(11, 0x088492e8, menu_page_confirm_update);
update_epilogue:
  KIT_LABEL(0x088492f4);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef OPEN_CASE
#undef UPDATE_CASE

}  // namespace game::eboot
