// What the record sheet's page drawers share: the RecordSheetView fields the pages read, the
// theme tables, the texts they fetch and the calls they make, and the frame every page opens
// with. The pages only draw (draw layer 13, text layer 4) and run while the lobby task overlay
// is loaded: every message text comes from it. The macros are used inside translated bodies; N
// numbers the calls in the body (a macro that makes several appends a digit; the pages number
// those from 901 on, their single calls below 900).
#pragma once

#include "game/eboot/menu_screens/menu_text.h"
#include "game/eboot/menu_screens_b/lobby_box.h"
#include "game/eboot/menu_screens_b/record_sheet_list.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

// Game data of every page.
constexpr u32 SHEET_PAGE_LAYER = 13;
constexpr u32 SHEET_TEXT_LAYER = 4;
constexpr u32 SHEET_DETAIL_WIDTH = 240;
constexpr u32 SHEET_DETAIL_HEIGHT = 80;
constexpr u32 SHEET_SPRITE_PROMPT = 53;
constexpr u32 SHEET_SPRITE_CURSOR = 73;
constexpr u32 SHEET_SPRITE_CELL = 258;

// The flag grid page's tables: 48 flag bits, 24 to a page of 3 rows of 8 cells.

namespace game::eboot::sheet_page {

inline u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
inline u32 language() { return psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE); }
inline u32 box_word(u32 theme) { return psp_load_u32(SHEET_THEME_BOXES + 4 * theme); }
// A position as the drawing services take it: the low 16 bits, signed.
inline u32 pos(u32 v) { return kit::sext16(v); }

// The page drawers' register saves: s0..s7 from `base` on, then fp and ra.
inline void save_registers(u32 base) {
  for (u32 k = 0; k < 8; ++k) kit::save(R_S0 + static_cast<int>(k), base + 4 * k);
  kit::save(R_FP, base + 32);
  kit::save(R_RA, base + 36);
}
inline void restore_registers(u32 base) {
  for (u32 k = 0; k < 8; ++k) kit::restore(R_S0 + static_cast<int>(k), base + 4 * k);
  kit::restore(R_FP, base + 32);
  kit::restore(R_RA, base + 36);
}

// One step of the guest's halfword copy of a layout table into the frame: a0 the destination,
// a1 the source, v1 the halfwords left.
inline void copy_halfword() {
  psp_store_u16(kit::reg(R_A0), psp_load_u16(kit::reg(R_A1)));
  kit::reg(R_A0) = kit::add(kit::reg(R_A0), 2);
  kit::reg(R_A1) = kit::add(kit::reg(R_A1), 2);
  kit::reg(R_V1) = kit::sub(kit::reg(R_V1), 1);
}

}  // namespace game::eboot::sheet_page

// v0 = the lobby message whose u16 id is at `id_address`.
#define SHEET_MESSAGE(N, id_address) KIT_CALL_NOADDR_WITH(N, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(id_address))

// v0 = the game-data table 0 record whose u16 id is at `id_address`.
#define SHEET_TEXT0(N, id_address) KIT_CALL_NOADDR_WITH(N, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(id_address))

// text_printf(TextSystem, x, y, text) with the text as its own format.
#define SHEET_PRINT(N, x, y, text)                  \
  kit::reg(R_A3) = (text);                          \
  kit::reg(R_A1) = (x);                             \
  kit::reg(R_A2) = (y);                             \
  kit::reg(R_A0) = text_system();       \
  KIT_CALL_NOADDR(N, text_printf)

// The lobby message at `id_address` printed at (x, y).
#define SHEET_PRINT_MESSAGE(N, x, y, id_address)    \
  SHEET_MESSAGE(N##0, id_address);                  \
  SHEET_PRINT(N##1, x, y, kit::reg(R_V0))

// The table-0 text at `id_address` printed at (x, y).
#define SHEET_PRINT_TEXT0(N, x, y, id_address)      \
  SHEET_TEXT0(N##0, id_address);                    \
  SHEET_PRINT(N##1, x, y, kit::reg(R_V0))

// A text split into lines, centred on x, in 14 x 16 cells (ui_text_lines_centered_draw).
#define SHEET_CENTRED(N, x, y, text)                \
  kit::reg(R_A3) = (text);                          \
  kit::reg(R_A0) = sheet_page::menu_context();      \
  kit::reg(R_A1) = (x);                             \
  kit::reg(R_A2) = (y);                             \
  kit::reg(R_T0) = 14;                              \
  kit::reg(R_T1) = 16;                              \
  KIT_CALL_NOADDR(N, ui_text_block_centred_draw)

// The guest's copy of a layout table of `count` halfwords from `source` into the frame at
// `destination`, its loop headed by the registered entry `entry`.
#define SHEET_COPY_TABLE(entry, destination, source, count) \
  kit::reg(R_A0) = (destination);                           \
  kit::reg(R_A1) = (source);                                \
  kit::reg(R_V1) = (count);                                 \
  do {                                                      \
    KIT_LABEL(entry);                                       \
    sheet_page::copy_halfword();                            \
  } while (kit::reg(R_V1) != 0)

// The page's draw layer and text layer, and the 2D state.
#define SHEET_PAGE_OPEN(N) LOBBY_BOX_OPEN(N, SHEET_PAGE_LAYER, SHEET_TEXT_LAYER)

// The page title: the lobby message at `id_address` centred on x 154 at y 17.
#define SHEET_TITLE(N, id_address)                  \
  SHEET_MESSAGE(N##0, id_address);                  \
  SHEET_CENTRED(N##1, 154, 17, kit::reg(R_V0))
