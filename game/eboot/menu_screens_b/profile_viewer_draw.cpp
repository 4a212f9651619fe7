// The lobby profile viewer's frame: the background and header strip with the page counter, the
// list counts made once per opening, the ring window's reset on arrival at page 8, and the
// current page's routine through the game's page table.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_text.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/record_sheet.h"
#include "game_records/eboot/lobby_list_window.h"
#include "game_records/eboot/sheet_list_entry.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 PAGES = 9;

// LobbyListWindow fields (bytes).
constexpr u32 RING_PAGE = 8;

// ProfileRecord lists.

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 window_byte(u32 field) { return kit::sext8(psp_load_u8(reg(R_S4) + field)); }
void set_window_byte(u32 field, u32 value) { psp_store_u8(reg(R_S4) + field, value & 0xFF); }
bool list_a_used(u32 k) {
  const u32 e = reg(R_S3) + RECORD_SHEET_ENTRY_LIST + SHEET_LIST_ENTRY_SIZE * k;
  return (psp_load_u8(e + SHEET_LIST_ENTRY_FLAGS) & 1) != 0 || (psp_load_u16(e + SHEET_LIST_ENTRY_COUNT) & SHEET_LIST_ENTRY_COUNT_MASK) != 0;
}
bool ring_used(u32 k) { return (psp_load_u32(reg(R_S3) + RECORD_SHEET_RANK_TIMES + 20 * k) >> 15) != 0; }
u32 groups_of_nine(u32 count) { return static_cast<u32>(kit::as_signed(kit::add(count, 8)) / 9); }

}  // namespace

// A page's case block: its routine with a0 the window, a1 the record, a2 the box style, then the
// common end with v1 = 0x10000.
#define VIEWER_CASE(N, LABEL, F)  \
  KIT_LABEL(LABEL);               \
  reg(R_A0) = reg(R_S4);          \
  reg(R_A1) = reg(R_S3);          \
  reg(R_A2) = reg(R_S2);          \
  KIT_CALL_NOADDR(N, F);          \
  reg(R_V1) = 0x10000;            \
  goto tail

// 0x088f6450 profile_viewer_draw: a0 the LobbyListWindow, a1 the ProfileRecord, a2 the page.
// The background, header and caption box; on the first frame after an opening (ready flag clear)
// the group counts of pages 6 and 7, the ring's used count and first index, the pair count and
// the top row; the ring window set afresh on arrival at page 8; then the page's case block through
// the table at 0x08932990 (pages 9 and up draw none) and the common end 0x088f6980 /
// 0x088f6984 (v1 = 0x10000), which stores the page handled. The count loops: 0x088f6544 and
// 0x088f6680 (v1 the count, v0 the entry), 0x088f679c (v0 the ring index), 0x088f67ec; their
// joins 0x088f6580, 0x088f6710 and 0x088f682c; the arrival search 0x088f685c; the page choice
// 0x088f6888 / 0x088f688c. 32-byte frame: s0 +0, s1 +4, s2 +8 (the style), s3 +12 (a1), s4 +16
// (a0), s5 +20 (a2), s6 +24, ra +28.
constexpr kit::frame_layout PROFILE_VIEWER_DRAW_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_RA, 28}}};
KIT_ENTRIES(profile_viewer_draw, inner(0x088f6544), inner(0x088f6580), inner(0x088f6680), inner(0x088f6710),
            inner(0x088f679c), inner(0x088f67ec), inner(0x088f682c), inner(0x088f685c), inner(0x088f6888),
            inner(0x088f688c), inner(0x088f68b0), inner(0x088f68c8), inner(0x088f68e0), inner(0x088f68f8),
            inner(0x088f6910), inner(0x088f6928), inner(0x088f6940), inner(0x088f6958), inner(0x088f6970),
            inner(0x088f6980), inner(0x088f6984));
KIT_BODY(profile_viewer_draw) {
  KIT_BEGIN(profile_viewer_draw);
  KIT_FRAME_OPEN(PROFILE_VIEWER_DRAW_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_S5) = reg(R_A2);
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(1, sheet_theme_get);
  reg(R_S2) = reg(R_V0);
  psp_store_u8(menu_context() + MENU_CONTEXT_DRAW_LAYER, 13);
  reg(R_A0) = text_system();
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(2, text_set_layer);
  reg(R_A0) = menu_context();
  KIT_CALL_NOADDR(3, ui_emit_2d_state);
  reg(R_A0) = menu_context();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(4, ge_texfilter_emit);
  reg(R_A0) = menu_context();
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = 480;
  reg(R_T0) = 272;
  reg(R_T1) = psp_load_u32(BACKGROUNDS + 4 * reg(R_S2));
  KIT_CALL_NOADDR(5, ui_sprite_draw_at);
  reg(R_A0) = menu_context();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(6, ge_texfilter_emit);
  KIT_CALL_NOADDR_WITH(7, ui_sprite_draw_rgba, menu_context(), 342, 15, 255, 255, 255, 128, 345);
  KIT_CALL_NOADDR_WITH(8, ui_sprite_draw_rgba, menu_context(), 358, 15, 255, 255, 255, 128, 346);
  KIT_CALL_NOADDR_WITH(9, ui_sprite_draw_rgba, menu_context(), 374, 15, 255, 255, 255, 128, 346);
  KIT_CALL_NOADDR_WITH(10, ui_sprite_draw_rgba, menu_context(), 390, 15, 255, 255, 255, 128, 346);
  KIT_CALL_NOADDR_WITH(11, ui_sprite_draw_rgba, menu_context(), 406, 15, 255, 255, 255, 128, 346);
  KIT_CALL_NOADDR_WITH(12, ui_sprite_draw_rgba, menu_context(), 422, 15, 255, 255, 255, 128, 346);
  KIT_CALL_NOADDR_WITH(13, ui_sprite_draw_rgba, menu_context(), 438, 15, 255, 255, 255, 128, 346);
  KIT_CALL_NOADDR_WITH(14, ui_sprite_draw_rgba, menu_context(), 454, 15, 255, 255, 255, 128, 347);
  reg(R_A0) = menu_context();
  reg(R_A1) = 370;
  reg(R_A2) = 16;
  reg(R_A3) = 54;
  KIT_CALL_NOADDR(15, ui_sprite_draw);
  reg(R_A0) = menu_context();
  reg(R_A1) = 422;
  reg(R_A2) = 16;
  reg(R_A3) = 55;
  KIT_CALL_NOADDR(16, ui_sprite_draw);
  reg(R_A0) = menu_context();
  reg(R_A1) = 352;
  reg(R_A2) = 16;
  reg(R_A3) = 96;
  reg(R_T0) = 240;
  KIT_CALL_NOADDR(17, ui_highlight_bar_pulse_draw);
  KIT_CALL_NOADDR_WITH(18, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  reg(R_T1) = PAGES;
  KIT_CALL_NOADDR_WITH(19, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), 394, 18, SHEET_PAGE_COUNTER_FORMAT, kit::add(reg(R_S5), 1));
  reg(R_A0) = menu_context();
  reg(R_A1) = 16;
  reg(R_A2) = 12;
  reg(R_A3) = 268;
  reg(R_T0) = 24;
  reg(R_T1) = 255;
  reg(R_T2) = psp_load_u32(SHEET_THEME_BOXES + 4 * reg(R_S2));
  KIT_CALL_NOADDR(20, ui_text_box_draw);
  if (psp_load_u8(reg(R_S4) + LOBBY_LIST_WINDOW_VIEW_READY) != 0) goto arrival;
  reg(R_V1) = 0;
  reg(R_V0) = 0;
  KIT_LABEL(0x088f6544);  // page 6's used entries
  for (; reg(R_V0) < 31; reg(R_V0) = reg(R_V0) + 1) {
    if (list_a_used(reg(R_V0))) reg(R_V1) = reg(R_V1) + 1;
  }
  KIT_LABEL(0x088f6580);
  set_window_byte(LOBBY_LIST_WINDOW_ENTRY_PAGES, groups_of_nine(reg(R_V1) & 0xFF));
  if (reg(R_S5) == 6 && kit::as_signed(window_byte(LOBBY_LIST_WINDOW_CURSOR)) >=
                            kit::as_signed(window_byte(LOBBY_LIST_WINDOW_ENTRY_PAGES))) {
    set_window_byte(LOBBY_LIST_WINDOW_CURSOR, 0);
  }
  reg(R_V1) = 0;
  reg(R_V0) = 0;
  KIT_LABEL(0x088f6680);  // page 7's used words
  for (; reg(R_V0) < 23; reg(R_V0) = reg(R_V0) + 1) {
    if ((psp_load_u32(reg(R_S3) + RECORD_SHEET_TIMES + 4 * reg(R_V0)) >> 15) != 0) reg(R_V1) = reg(R_V1) + 1;
  }
  KIT_LABEL(0x088f6710);
  set_window_byte(LOBBY_LIST_WINDOW_TIME_PAGES, groups_of_nine(reg(R_V1) & 0xFF));
  if (reg(R_S5) == 7 && kit::as_signed(window_byte(LOBBY_LIST_WINDOW_CURSOR)) >=
                            kit::as_signed(window_byte(LOBBY_LIST_WINDOW_TIME_PAGES))) {
    set_window_byte(LOBBY_LIST_WINDOW_CURSOR, 0);
  }
  set_window_byte(LOBBY_LIST_WINDOW_RANK_COUNT, 0);
  set_window_byte(LOBBY_LIST_WINDOW_RING_TOP, 0);
  reg(R_V0) = 0;
  KIT_LABEL(0x088f679c);  // the ring's used entries and the first one
  for (; reg(R_V0) < 20; reg(R_V0) = reg(R_V0) + 1) {
    if (!ring_used(reg(R_V0))) continue;
    if (psp_load_u8(reg(R_S4) + LOBBY_LIST_WINDOW_RANK_COUNT) == 0)
      set_window_byte(LOBBY_LIST_WINDOW_RING_TOP, reg(R_V0));
    set_window_byte(LOBBY_LIST_WINDOW_RANK_COUNT,
                    psp_load_u8(reg(R_S4) + LOBBY_LIST_WINDOW_RANK_COUNT) + 1);
  }
  reg(R_V1) = 0;
  reg(R_V0) = 0;
  KIT_LABEL(0x088f67ec);  // the pairs used
  for (; reg(R_V0) < 13; reg(R_V0) = reg(R_V0) + 1) {
    if (psp_load_u8(reg(R_S3) + RECORD_SHEET_NAMED_ENTRIES + 64 * reg(R_V0)) != 0) reg(R_V1) = reg(R_V1) + 1;
  }
  KIT_LABEL(0x088f682c);
  set_window_byte(LOBBY_LIST_WINDOW_NAMED_COUNT, reg(R_V1));
  set_window_byte(LOBBY_LIST_WINDOW_TOP_ROW, 0);
  psp_store_u8(reg(R_S4) + LOBBY_LIST_WINDOW_VIEW_READY, 1);
arrival:
  if (reg(R_S5) == RING_PAGE && psp_load_u8(reg(R_S4) + LOBBY_LIST_WINDOW_LAST_PAGE) != RING_PAGE) {
    set_window_byte(LOBBY_LIST_WINDOW_RING_TOP, 0);
    reg(R_V0) = 0;
    KIT_LABEL(0x088f685c);  // the first used ring entry
    for (; reg(R_V0) < 20; reg(R_V0) = reg(R_V0) + 1) {
      if (ring_used(reg(R_V0))) {
        set_window_byte(LOBBY_LIST_WINDOW_RING_TOP, reg(R_V0));
        break;
      }
    }
  }
  KIT_LABEL(0x088f6888);  // the page choice
  reg(R_V1) = 0x10000;
  if (reg(R_S5) >= PAGES) goto tail;
  KIT_LABEL(0x088f688c);
  KIT_JUMP(psp_load_u32(PAGE_CASES + 4 * reg(R_S5)));

  VIEWER_CASE(21, 0x088f68b0, profile_page_summary_draw);
  VIEWER_CASE(22, 0x088f68c8, profile_page_chart_draw);
  VIEWER_CASE(23, 0x088f68e0, profile_page_log_draw);
  VIEWER_CASE(24, 0x088f68f8, sheet_named_entry_page_draw);
  VIEWER_CASE(25, 0x088f6910, sheet_item_grid_page_draw);
  VIEWER_CASE(26, 0x088f6928, sheet_flag_grid_page_draw);
  VIEWER_CASE(27, 0x088f6940, sheet_entry_list_page_draw);
  VIEWER_CASE(28, 0x088f6958, sheet_time_list_page_draw);
  VIEWER_CASE(29, 0x088f6970, sheet_rank_list_page_draw);

  KIT_LABEL(0x088f6980);  // profile_page_call_tail
  reg(R_V1) = 0x10000;
tail:
  KIT_LABEL(0x088f6984);
  psp_store_u8(kit::sub(kit::add(reg(R_S4), reg(R_V1)), 0x58D5), reg(R_S5) & 0xFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef VIEWER_CASE

}  // namespace game::eboot
