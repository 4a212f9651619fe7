// The roster menu's top page: the cursor over its six entries, leaving with circle, and with cross
// the entry action that prepares the chosen page and accepts or refuses it.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/roster_menu_state.h"

namespace game::lobby_task {
namespace {

constexpr u32 ORDER_ITEM_COUNT = 8;
constexpr u32 PAD_CROSS = 0x4000, PAD_CIRCLE = 0x2000;
constexpr u32 SOUND_ACCEPTED = 0, SOUND_LEFT = 3, SOUND_REFUSED = 7;
constexpr u32 ENTRIES = 6;
constexpr u32 MENU_APPLY = 2;     // the menu state of the apply sequence
constexpr u32 ORDER_NONE = 0, ORDER_READY = 2;  // GameState OWN_MEMBER_FLAG: the roster order

u32 lobby() { return psp_load_u32(LOBBY_OBJECT_PTR); }
u32 order_state() { return psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_OWN_MEMBER_FLAG); }
void store(u32 field, u32 value) { psp_store_u8(reg(R_S1) + field, value & 0xFF); }

}  // namespace

// 0x09a686f8 roster_menu_top_page: a0 the RosterMenuState; a frame of the top page. The entry
// actions (through ROSTER_ENTRY_TABLE) and the tails run in this 16-byte frame: s0 +4 (the pad
// bits, then the acceptance), s1 +8 (the state), ra +12.
constexpr kit::frame_layout ROSTER_MENU_TOP_PAGE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(roster_menu_top_page, inner(0x09a687c8), inner(0x09a687d4), inner(0x09a687e8), inner(0x09a687f8),
            inner(0x09a68844), inner(0x09a68880), inner(0x09a6888c), inner(0x09a68890), inner(0x09a688ec),
            inner(0x09a688f0));
KIT_BODY(roster_menu_top_page) {
  KIT_BEGIN(roster_menu_top_page);
  KIT_FRAME_OPEN(ROSTER_MENU_TOP_PAGE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_S0) = reg(R_V0) & 0xFFFF;
  {
    const u32 page_state = kit::sext8(psp_load_u8(reg(R_S1) + ROSTER_MENU_STATE_PAGE_STATE));
    if (page_state == 0) {
      // The first frame of a visit: the once-only notice when every member is at the top level.
      reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
      KIT_CALL_NOADDR(2, game_sub::roster_mastery_award);
      store(ROSTER_MENU_STATE_PAGE_STATE, 1);
    } else if (page_state != 1) {
      goto exit;
    }
  }
  if (reg(R_S0) & PAD_CIRCLE) {
    store(ROSTER_MENU_STATE_MENU_STATE, MENU_APPLY);
    store(ROSTER_MENU_STATE_PAGE_FLAG, 0);
    store(ROSTER_MENU_STATE_PAGE_STATE, 0);
    reg(R_A0) = lobby();
    reg(R_A1) = SOUND_LEFT;
    KIT_CALL_NOADDR(3, lobby_menu_sound);
    goto exit;
  }
  if ((reg(R_S0) & PAD_CROSS) == 0) {
    reg(R_A0) = lobby();
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S1) + ROSTER_MENU_STATE_TOP_CURSOR));
    reg(R_A2) = ENTRIES;
    KIT_CALL_NOADDR(4, cursor_step_wrap);
    store(ROSTER_MENU_STATE_TOP_CURSOR, reg(R_V0));
    goto exit;
  }
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  KIT_CALL_NOADDR(5, game_sub::game_state_byte_431868_get);  // the occupied active records
  store(ROSTER_MENU_STATE_RECORD_COUNT, reg(R_V0));
  reg(R_S0) = 0;
  reg(R_V0) = kit::sext8(psp_load_u8(reg(R_S1) + ROSTER_MENU_STATE_TOP_CURSOR));
  if (reg(R_V0) >= ENTRIES) goto result;  // unsigned: a negative cursor refuses too
  KIT_JUMP(psp_load_u32(kit::add(ROSTER_ENTRY_TABLE, kit::mul(reg(R_V0), 4))));

  KIT_LABEL(0x09a687c8);  // roster_enter_status
  store(ROSTER_MENU_STATE_LIST_CURSOR, 0);
  reg(R_S0) = 1;
  goto result;
  KIT_LABEL(0x09a687d4);  // roster_enter_reorder
  store(ROSTER_MENU_STATE_REORDER_CURSOR, 0);
  store(ROSTER_MENU_STATE_PICKED_POSITION, 0xFF);
  reg(R_S0) = 1;
  goto result;
  KIT_LABEL(0x09a687e8);  // roster_enter_setting
  store(ROSTER_MENU_STATE_CHOICE, psp_load_u8(reg(R_S1) + ROSTER_MENU_STATE_SETTING));
  reg(R_S0) = 1;
  goto result;
  KIT_LABEL(0x09a687f8);  // roster_enter_purchase: only while no order is placed
  if (order_state() != ORDER_NONE) goto result;
  store(ROSTER_MENU_STATE_ITEM_CURSOR, 0);
  store(ROSTER_MENU_STATE_CHOICE, 0);
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = ORDER_ITEM_IDS;
  reg(R_A2) = ORDER_ITEM_COUNT;
  reg(R_A3) = kit::add(reg(R_S1), ROSTER_MENU_STATE_ITEM_ROWS);
  KIT_CALL_NOADDR(6, eboot::item_stock_list_build);  // the held ones, packed
  psp_store_u32(reg(R_S1) + ROSTER_MENU_STATE_ITEM_ROW_COUNT, reg(R_V0));
  reg(R_S0) = 1;
  goto result;
  KIT_LABEL(0x09a68844);  // roster_enter_handover: only a ready order
  if (order_state() != ORDER_READY) goto result;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(7, roster_order_handover);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(8, eboot::menu_state_bytes_reset);
  reg(R_S0) = 1;
  goto result;
  KIT_LABEL(0x09a68880);  // roster_enter_transfer
  store(ROSTER_MENU_STATE_CHOICE, 0);
  store(ROSTER_MENU_STATE_WARNING_MODE, 0);
  reg(R_S0) = 1;

  KIT_LABEL(0x09a6888c);  // roster_enter_result
result:
  reg(R_V1) = reg(R_S0) & 0xFF;
  KIT_LABEL(0x09a68890);  // roster_enter_finish: v1 = 1 opens the page next frame
  reg(R_A0) = lobby();
  if (reg(R_V1) == 1) {
    store(ROSTER_MENU_STATE_PAGE_FLAG, kit::add(psp_load_u8(reg(R_S1) + ROSTER_MENU_STATE_PAGE_FLAG), 1));
    store(ROSTER_MENU_STATE_PAGE_STATE, 0);
    reg(R_A1) = SOUND_ACCEPTED;
    KIT_CALL_NOADDR(9, lobby_menu_sound);
  } else {
    reg(R_A1) = SOUND_REFUSED;
    KIT_CALL_NOADDR(10, lobby_menu_sound);
  }
  KIT_LABEL(0x09a688ec);  // roster_top_page_exit
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a688f0);  // the epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
