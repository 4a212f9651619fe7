// The detail area of the forge's upgrade list: the preview of the selected entry, then by the
// view no table, the rows beside the record being upgraded (main pieces' help line by the
// option's arm), or the comparison panel. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/talk_window/workshop.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;
using namespace workshop;

namespace {

// upgrade_detail_refresh's 32-byte frame (ours): s0 the entry +0, s1 its id +4, s2 its kind +8,
// s3 the screen +12, ra +16.
constexpr u32 FRAME = 32;
constexpr u32 OPTION_CODES = 11;
constexpr u32 COMPARE_FLAGS = 16;
constexpr u32 COMPARE_PANEL = 0xA888;  // in the LobbyContext
constexpr u32 COMPARE_PANEL_LINES = 9;

u32 view(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_DETAIL_LEVEL)); }
void second_cursor(u32 screen, u32 range) {
  psp_store_u16(screen + ITEM_SCREEN_DETAIL_PAGE, 0);
  psp_store_u16(screen + ITEM_SCREEN_DETAIL_PAGES, range & 0xFF);
}

}  // namespace

// The rows beside the record being upgraded (view 1).
#define DETAIL_ROWS(N)                                        \
  do {                                                        \
    clear_flags(reg(R_S3), ITEM_SCREEN_FLAG_COMPARING);       \
    psp_store_u16(reg(R_S3) + ITEM_SCREEN_DETAIL_PAGE, 0);    \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);               \
    reg(R_A1) = reg(R_S3) + ITEM_SCREEN_CHOSEN_RECORD;        \
    reg(R_A2) = COMPARE_FLAGS;                                \
    reg(R_A3) = reg(R_S3) + ITEM_SCREEN_PREVIEW_RECORD;       \
    KIT_CALL_NOADDR(N, eboot::ui_table_lookup);               \
    second_cursor(reg(R_S3), reg(R_V0));                      \
  } while (0)

// The comparison panel of the character wearing the preview (view 2).
#define DETAIL_PANEL(N)                                       \
  do {                                                        \
    psp_store_u16(reg(R_S3) + ITEM_SCREEN_DETAIL_PAGE, 0);    \
    reg(R_A0) = kit::add(lobby_context(), COMPARE_PANEL);     \
    reg(R_A1) = psp_load_u32(reg(R_S3) + ITEM_SCREEN_OWN_PLAYER); \
    reg(R_A2) = reg(R_S3) + ITEM_SCREEN_PREVIEW_RECORD;       \
    reg(R_A3) = COMPARE_PANEL_LINES;                          \
    KIT_CALL_NOADDR(N, equip_compare_panel_build);            \
    second_cursor(reg(R_S3), reg(R_V0));                      \
  } while (0)

// An option arm: the help line of message id ID_ADDRESS, then the common exit.
#define DETAIL_ARM(N, ADDRESS, ID_ADDRESS)                    \
  KIT_LABEL(ADDRESS);                                         \
  LOBBY_SET_PROMPT(N, R_S3, ID_ADDRESS);                      \
  goto common_exit

// 0x09aa4e38 upgrade_detail_refresh: a0 the screen; the preview first, then part pieces continue
// at 0x09aa50d8 (upgrade_detail_refresh_part) with a0 the view, main pieces by the view (view 2 at
// 0x09aa509c, upgrade_detail_compare_view, with v1 the flag word); all end in the common exit
// (0x09aa51d4 reloads ra, 0x09aa51d8 releases the frame and returns).
constexpr kit::frame_layout UPGRADE_DETAIL_REFRESH_FRAME{
    FRAME, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(upgrade_detail_refresh, inner(0x09aa4f68), inner(0x09aa4f84), inner(0x09aa4fa0), inner(0x09aa4fbc),
            inner(0x09aa4fd8), inner(0x09aa4ff4), inner(0x09aa5010), inner(0x09aa502c), inner(0x09aa5048),
            inner(0x09aa5064), inner(0x09aa5080), inner(0x09aa509c), inner(0x09aa50d8), inner(0x09aa51d4),
            inner(0x09aa51d8));
KIT_BODY(upgrade_detail_refresh) {
  KIT_BEGIN(upgrade_detail_refresh);
  KIT_FRAME_OPEN(UPGRADE_DETAIL_REFRESH_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S0) = kit::add(psp_load_u32(reg(R_S3) + ITEM_SCREEN_ENTRIES),
                       kit::mul(psp_load_u32(reg(R_S3) + ITEM_SCREEN_INDEX), ITEM_LIST_ENTRY_SIZE));
  reg(R_S1) = psp_load_u16(reg(R_S0) + ITEM_LIST_ENTRY_ITEM);
  reg(R_S2) = psp_load_u8(reg(R_S0) + ITEM_LIST_ENTRY_KIND);
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(1, upgrade_preview_apply);
  if (kit::sext8(psp_load_u8(reg(R_S3) + ITEM_SCREEN_MODE)) != 0) {
    reg(R_A0) = view(reg(R_S3));
    goto part;
  }
  if (view(reg(R_S3)) == 0) {
    clear_flags(reg(R_S3), ITEM_SCREEN_FLAG_COMPARING);
    second_cursor(reg(R_S3), 0);
    LOBBY_SET_PROMPT(2, R_S3, MAIN_UPGRADE_LIST_TEXT_ID);
  } else if (view(reg(R_S3)) == 1) {
    DETAIL_ROWS(3);
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(4, equip_class_takes_slots);
    if (reg(R_V0) == 0) {
      LOBBY_SET_PROMPT(5, R_S3, MAIN_UPGRADE_LIST_TEXT_ID);
    } else if (psp_load_u16(reg(R_S0) + ITEM_LIST_ENTRY_HALF_14) < OPTION_CODES) {
      KIT_JUMP(psp_load_u32(DETAIL_ARMS + 4 * psp_load_u16(reg(R_S0) + ITEM_LIST_ENTRY_HALF_14)));
    }
  } else if (view(reg(R_S3)) == 2) {
    reg(R_V1) = flags(reg(R_S3));
    goto compare;
  }
  goto common_exit;
  DETAIL_ARM(6, 0x09aa4f68, OPTION_HELP_IDS + 0);
  DETAIL_ARM(7, 0x09aa4f84, OPTION_HELP_IDS + 2);
  DETAIL_ARM(8, 0x09aa4fa0, OPTION_HELP_IDS + 4);
  DETAIL_ARM(9, 0x09aa4fbc, OPTION_HELP_IDS + 6);
  DETAIL_ARM(10, 0x09aa4fd8, OPTION_HELP_IDS + 8);
  DETAIL_ARM(11, 0x09aa4ff4, OPTION_HELP_IDS + 10);
  DETAIL_ARM(12, 0x09aa5010, OPTION_HELP_IDS + 12);
  DETAIL_ARM(13, 0x09aa502c, OPTION_HELP_IDS + 14);
  DETAIL_ARM(14, 0x09aa5048, OPTION_HELP_IDS + 16);
  DETAIL_ARM(15, 0x09aa5064, OPTION_HELP_IDS + 18);
  DETAIL_ARM(16, 0x09aa5080, OPTION_HELP_IDS + 20);

  // The comparison panel of a main piece, no help line.
compare:
  KIT_LABEL(0x09aa509c);  // upgrade_detail_compare_view
  psp_store_u32(reg(R_S3) + ITEM_SCREEN_FLAGS, reg(R_V1) | ITEM_SCREEN_FLAG_COMPARING);
  DETAIL_PANEL(17);
  psp_store_u32(reg(R_S3) + ITEM_SCREEN_PROMPT, 0);
  goto common_exit;

  // The part pieces' views by a0 (the comparison panel without rows for a piece the character
  // cannot wear).
part:
  KIT_LABEL(0x09aa50d8);  // upgrade_detail_refresh_part
  if (reg(R_A0) == 2) {
    set_flags(reg(R_S3), ITEM_SCREEN_FLAG_COMPARING);
    DETAIL_PANEL(18);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = psp_load_u32(reg(R_S3) + ITEM_SCREEN_OWN_PLAYER);
    reg(R_A2) = reg(R_S3) + ITEM_SCREEN_PREVIEW_RECORD;
    KIT_CALL_NOADDR(19, eboot::equip_wearable_by_char);
    if (reg(R_V0) == 0) psp_store_u16(reg(R_S3) + ITEM_SCREEN_DETAIL_PAGES, 0);
    psp_store_u32(reg(R_S3) + ITEM_SCREEN_PROMPT, 0);
  } else if (reg(R_A0) == 1) {
    DETAIL_ROWS(20);
    LOBBY_SET_PROMPT(21, R_S3, PART_UPGRADE_LIST_TEXT_ID);
  } else if (reg(R_A0) == 0) {
    clear_flags(reg(R_S3), ITEM_SCREEN_FLAG_COMPARING);
    second_cursor(reg(R_S3), 0);
    LOBBY_SET_PROMPT(22, R_S3, PART_UPGRADE_LIST_TEXT_ID);
  }
common_exit:
  KIT_LABEL(0x09aa51d4);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09aa51d8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
