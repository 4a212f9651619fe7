// One page of one of the lobby's tables (the item table, the equipment table or the sort
// preview) drawn as a grid of ten by ten cells: the panel, the cell frames or backgrounds, the
// icons with their dimming and marks, the page header, and for the entry under the cursor its
// highlight, text line, count, value and name line or information panel, then the page
// indicator and the counter box. It only queues drawing. Main thread only, while the lobby
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_stack.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/table_page_grid.h"
#include "game_records/lobby_task/table_page_panel.h"

namespace game::lobby_task {
namespace {

// The 272-byte frame (its layout is this routine's choice, but for the text buffer in its last
// 48 bytes): the outgoing stack arguments +0 and +4, the icon loop's dim +16, mark sprite +20
// (0: none) and mark colour +24..+26, the count-maxed flag +28, s0..s7 +176..+204, ra +208, the
// page +212, available +216, the text buffer +224. While the function runs: s0 the record, s1 the
// cursor, s2 the flags, s3 the layout, s4 the alpha, s5 the entry table, s6 the cell (the cursor
// entry's value in the last stretch), s7 the text colour of the last stretch.
constexpr u32 ARG_0 = 0, ARG_1 = 4;
// The icon loop fills these slots for one cell at a time. COUNT_MAXED first holds a flag and later
// the width of the text line.
constexpr u32 DIM = 16, MARK_SPRITE = 20, MARK_COLOUR = 24, COUNT_MAXED = 28;
constexpr kit::frame_layout TABLE_PAGE_DRAW_FRAME{
    272, {{R_RA, 208}, {R_S0, 176}, {R_S1, 180}, {R_S2, 184}, {R_S3, 188}, {R_S4, 192}, {R_S5, 196}, {R_S6, 200},
          {R_S7, 204}}};
constexpr u32 PAGE = 212, AVAILABLE = 216, BUFFER = 224;

// A page is ten rows of ten. Table indices are page * 100 + cell, so cell 7 of page 2 is entry
// 207.
constexpr u32 CELLS = 100, COLUMNS = 10;
constexpr u32 FLAG_NAME_LINE = 0x8, FLAG_NAME_STYLE = 0x7, FLAG_EQUIPMENT = 0x10, FLAG_DIM = 0x20;
constexpr u32 FLAG_COUNTER_BOX = 0x80, FLAG_PREVIEW = 0x100, FLAG_DIM_EQUIPPED = 0x200;
constexpr u32 FLAG_FILTER_WEAPONS_ON = 0x400, FLAG_TEST_PRESENT = 0x800, FLAG_TEST_STORAGE = 0x1000;
// The flags leave bits 14 to 24 free, between 0x2000 and 0x02000000, because the selected id is
// packed there; a new flag must not use them.
constexpr u32 FLAG_NO_DETAILS = 0x2000, FLAG_FILTER_WEAPONS_OFF = 0x02000000, FLAG_VALUE = 0x04000000;
constexpr u32 FLAG_WEARABLE = 0x08000000, FLAG_NO_INDICATOR = 0x10000000, FLAG_FILTER_FREE_SLOT = 0x20000000;
constexpr u32 FLAG_FILTER_ANY_ATTACHMENT = 0x40000000, FLAG_HEADER = 0x80000000;
// Any of these four turns on the filter mode of the icon loop, which then tests them one by one in
// a fixed order.
constexpr u32 FILTER_FLAGS = FLAG_FILTER_WEAPONS_ON | FLAG_FILTER_WEAPONS_OFF | FLAG_FILTER_FREE_SLOT | FLAG_FILTER_ANY_ATTACHMENT;
// OPACITY_OUT replaces the page's alpha for item icons that are ruled out, whether the page itself
// is drawn at 255 or at 96.
constexpr u32 ALPHA = 255, ALPHA_DIM = 96, OPACITY_OUT = 80;
constexpr u32 TEXT_COLOUR = 0, TEXT_COLOUR_DIM = 10, HIGHLIGHT_COLOUR = 2, HIGHLIGHT_COLOUR_DIM = 13;
constexpr u32 NO_INDEX = 0xFFFFFFFF;
// The first two are sprite numbers, but SPRITE_WIDE_FROM is a cell width: cells at least 17 wide
// get sprite 141 and narrower ones 364.
constexpr u32 SPRITE_MARK = 141, SPRITE_MARK_SMALL = 364, SPRITE_WIDE_FROM = 17;
constexpr u32 SPRITE_HEADER_LEFT = 54, SPRITE_HEADER_RIGHT = 55, SPRITE_HEADER_EDGE = 52;
constexpr u32 HEADER_PULSE_OPACITY = 240, HEADER_TEXT_ATTR = 5;
constexpr u32 WEAPON_KIND_A = 5, WEAPON_KIND_B = 6;
constexpr u32 NO_TEXT_RECORD = 0;
constexpr u32 COUNT_MAXED_FROM = 99, LETTER_WIDTH = 7, INFO_ITEM_BASE = 24;
constexpr u32 LAYOUT_NO_FILTER = 2;

// These accessors read the saved registers that the body fills at its start, so they mean nothing
// before that. Calls keep s0..s7, which is why the values last through the drawing.
u32 record() { return reg(R_S0); }
u32 cursor() { return reg(R_S1); }
u32 flags() { return reg(R_S2); }
u32 layout() { return reg(R_S3); }
u32 alpha() { return reg(R_S4); }
u32 entries() { return reg(R_S5); }
u32 frame_slot(u32 offset) { return reg(R_SP) + offset; }
u32 menu() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 equipment_data() { return psp_load_u32(EQUIPMENT_DATA_PTR); }
u32 sort_record() { return kit::add(psp_load_u32(LOBBY_OBJECT_PTR), LOBBY_CONTEXT_POINT_SUB_RECORD); }
u32 grid() { return kit::add(TABLE_PAGE_GRIDS, kit::mul(TABLE_PAGE_GRID_SIZE, layout())); }
u32 panel() { return kit::add(TABLE_PAGE_PANELS, kit::mul(TABLE_PAGE_PANEL_SIZE, layout())); }
// Grid fields are signed halfwords. panel_half below returns its field without sign, so its users
// cut the result to 16 bits or extend the sign after the sum.
u32 grid_half(u32 field) { return kit::sext16(psp_load_u16(grid() + field)); }
u32 panel_half(u32 field) { return psp_load_u16(panel() + field); }
u32 page() { return psp_load_u32(frame_slot(PAGE)); }
// The first table index of the page: page 3 starts at 300. Loops add the cell to it, while
// cursor() is already an index into the whole table.
u32 page_start() { return kit::mul(page(), CELLS) & 0xFFFF; }
u32 cell() { return reg(R_S6); }
// An 11-bit item id packed into the flags; 0 means that none is selected. Id 5, for example,
// arrives as 0x14000.
u32 selected_id() { return (flags() >> 14) & 0x7FF; }
bool preview() { return (flags() & FLAG_PREVIEW) != 0; }
bool dim() { return (flags() & FLAG_DIM) != 0; }
// n counts from 1 and the entries are 8 bytes apart, so header_offset(5) reads the halfword at
// +32.
u32 header_offset(u32 n) { return kit::sext16(psp_load_u16(TABLE_PAGE_HEADER_OFFSETS + 8 * (n - 1))); }
u32 item_entry(u32 index) { return kit::add(entries(), kit::mul(ITEM_STACK_SIZE, index)); }
u32 equip_entry(u32 index) { return kit::add(entries(), kit::mul(EQUIP_ENTRY_SIZE, index)); }
bool weapon(u32 entry) {
  const u32 kind = psp_load_u8(entry + EQUIP_ENTRY_KIND);
  return kind == WEAPON_KIND_A || kind == WEAPON_KIND_B;
}

// The rectangle of cell c into a1..t0 (x, y, width, height), x and y taken to 16 bits.
void cell_rect(u32 c, int rx, int ry, int rw, int rh) {
  const u32 g = grid();
  // The column is c % 10 and the row c / 10: cell 37 lies seven column pitches right of the grid's
  // origin and three row pitches below it.
  reg(rx) = kit::add(grid_half(TABLE_PAGE_GRID_X), kit::mul(c % COLUMNS, grid_half(TABLE_PAGE_GRID_COLUMN_PITCH))) & 0xFFFF;
  reg(ry) = kit::add(grid_half(TABLE_PAGE_GRID_Y), kit::mul(c / COLUMNS, grid_half(TABLE_PAGE_GRID_ROW_PITCH))) & 0xFFFF;
  reg(rw) = psp_load_u16(g + TABLE_PAGE_GRID_CELL_WIDTH);
  reg(rh) = psp_load_u16(g + TABLE_PAGE_GRID_CELL_HEIGHT);
}
// A sprite other than 0 is what later makes the icon loop draw the mark, in the colour stored
// here.
void set_mark(u32 sprite, u32 r, u32 g, u32 b) {
  psp_store_u32(frame_slot(MARK_SPRITE), sprite);
  psp_store_u8(frame_slot(MARK_COLOUR), r);
  psp_store_u8(frame_slot(MARK_COLOUR) + 1, g);
  psp_store_u8(frame_slot(MARK_COLOUR) + 2, b);
}
void set_mark_colour_of_data(u32 sprite) {
  set_mark(sprite, psp_load_u8(TABLE_PAGE_MARK_COLOUR), psp_load_u8(TABLE_PAGE_MARK_COLOUR + 1),
           psp_load_u8(TABLE_PAGE_MARK_COLOUR + 2));
}
// The yellow mark, or its dimmed brown with a dimmed icon.
void set_mark_yellow(u32 sprite) {
  // Reads the DIM slot, so the caller must have stored this cell's dimming first.
  if (psp_load_u32(frame_slot(DIM)) == 1) {
    set_mark(sprite, 128, 128, 16);
  } else {
    set_mark(sprite, 255, 255, 0);
  }
}

}  // namespace

// 0x09aec6a0 table_page_draw: a0 the screen record, a1 the cursor (s16, -1 none), a2 the flags,
// a3 the layout (0 to 3).
KIT_ENTRIES(table_page_draw, inner(0x09aec8a0), inner(0x09aec9c0), inner(0x09aecaec), inner(0x09aecb50),
            inner(0x09aecd1c), inner(0x09aed914));
// Sets up s0..s5, draws the panel and then takes one of two routes: item cells with their icons,
// or equipment cells with icons, marks and header. Both meet at last_stretch with the cursor in v1
// and end at the counter box. The order of the calls is the order of layering, as later drawing
// lies on top.
KIT_BODY(table_page_draw) {
  KIT_BEGIN(table_page_draw);
  KIT_FRAME_OPEN(TABLE_PAGE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  // The cursor comes as a halfword, so 0xFFFF becomes -1 and the sign tests below work.
  reg(R_S1) = kit::sext16(reg(R_A1));
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = dim() ? ALPHA_DIM : ALPHA;
  if (preview()) {
    // The preview only swaps the table that is read. Whether its entries count as items or
    // equipment still depends on FLAG_EQUIPMENT.
    reg(R_S5) = kit::add(sort_record(), BOX_SCREEN_RECORD_WORK_LIST);
    // Cursor 250 becomes 50, which also makes the page 0. A negative cursor is left alone, since
    // it means none.
    if (kit::as_signed(cursor()) >= 0) reg(R_S1) = cursor() % CELLS;  // the preview shows its first page
  } else if ((flags() & FLAG_EQUIPMENT) != 0) {
    reg(R_S5) = kit::add(game_state(), GAME_STATE_EQUIP_BOX);
  } else {
    reg(R_S5) = kit::add(game_state(), GAME_STATE_ITEM_BOX);
  }
  reg(R_A0) = menu();
  reg(R_A1) = panel();
  reg(R_A2) = 0;
  reg(R_A3) = alpha();
  KIT_CALL_NOADDR(1, eboot::ui_text_line_draw);
  // The quotient is taken from the lo register: cursor 250 gives page 2. This has to come before
  // the next step, which may drop the cursor while the page is still needed.
  kit::div(cursor(), CELLS);
  psp_store_u32(frame_slot(PAGE), guest_regs.lo & 0xFFFF);
  // With an item id selected there is no cursor entry, so the last stretch skips the highlight and
  // the texts and draws only the indicator and the counter box.
  if (selected_id() != 0) reg(R_S1) = NO_INDEX;
  if ((flags() & FLAG_EQUIPMENT) != 0) {
    // The equipment branch tests v0 for the layout, so it has to be loaded before the jump.
    reg(R_V0) = layout();
    goto equipment;
  }

  // The item-table view: every cell's frame.
  reg(R_S6) = 0;
  KIT_LABEL(0x09aec8a0);
  // The cell number sits in s6, which survives the drawing calls. Every cell gets its frame, empty
  // or not.
  while (cell() < CELLS) {
    reg(R_A0) = menu();
    cell_rect(cell(), R_A1, R_A2, R_A3, R_T0);
    reg(R_T1) = 0;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    // The first eight arguments use a0..a3 and t0..t3; the ninth, the alpha, goes on the stack.
    psp_store_u32(frame_slot(ARG_0), alpha());
    KIT_CALL_NOADDR(2, eboot::ui_fill_rect_8888);
    reg(R_S6) = kit::add(cell(), 1);
  }
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(3, eboot::player_table_get);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(4, eboot::entry_availability_check);
  // Only the low byte of the answer counts: 1 stays 1 and anything else becomes -1. It is worked
  // out once, before the loop, and handed to the tests for each icon.
  psp_store_u32(frame_slot(AVAILABLE), (reg(R_V0) & 0xFF) == 1 ? 1 : 0xFFFFFFFF);

  // The item icons, dimmed where the selected id or the availability test says so.
  reg(R_S6) = 0;
  KIT_LABEL(0x09aec9c0);
  while (cell() < CELLS) {
    // Id 0 marks an empty slot, which keeps its frame but gets no icon.
    if (psp_load_u16(item_entry(kit::add(page_start(), cell()))) != 0) {
      reg(R_T3) = 1;  // the test's answer when no test runs
      // The two tests exclude each other, and this one wins if both flags are set.
      if ((flags() & FLAG_TEST_PRESENT) != 0) {
        reg(R_A0) = 0xFFFF;
        reg(R_A1) = psp_load_u16(item_entry(kit::add(page_start(), cell())));
        reg(R_A2) = psp_load_u32(frame_slot(AVAILABLE));
        KIT_CALL_NOADDR(5, item_present);
        reg(R_T3) = reg(R_V0);
      } else if ((flags() & FLAG_TEST_STORAGE) != 0) {
        reg(R_A0) = record();
        reg(R_A1) = psp_load_u16(record() + BOX_SCREEN_RECORD_GIFT_ITEM_A);
        reg(R_A2) = psp_load_u16(item_entry(kit::add(page_start(), cell())));
        reg(R_A3) = psp_load_u32(frame_slot(AVAILABLE));
        KIT_CALL_NOADDR(6, item_storage_query);
        reg(R_T3) = reg(R_V0);
      }
      {
        const u32 id = psp_load_u16(item_entry(kit::add(page_start(), cell())));
        // Without a selection every id counts as chosen. With id 5 selected, just the stacks of
        // item 5 can keep the full alpha, and only if the test did not answer 0.
        const bool chosen = selected_id() == 0 || selected_id() == id;
        reg(R_T3) = (reg(R_T3) == 0 || !chosen) ? OPACITY_OUT : alpha();
        reg(R_A0) = menu();
        reg(R_A1) = id;
        cell_rect(cell(), R_A2, R_A3, R_T0, R_T1);
        reg(R_T2) = 0;
      }
      KIT_CALL_NOADDR(7, eboot::ui_equip_record_draw);  // the item icon
    }
    reg(R_S6) = kit::add(cell(), 1);
  }
  // last_stretch takes the cursor from v1, so each route has to load it there.
  reg(R_V1) = cursor();
  goto last_stretch;

equipment:
  // The equipment-table view: linear filtering (but for layout 2) and every cell's background.
  KIT_LABEL(0x09aecaec);
  // Layout 2 is drawn without the filter. The others switch it on here, and it is switched off
  // again after the header.
  if (reg(R_V0) != LAYOUT_NO_FILTER) {
    reg(R_A0) = menu();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(8, eboot::ge_texfilter_emit);
  }
  reg(R_S6) = 0;
  KIT_LABEL(0x09aecb50);
  while (cell() < CELLS) {
    // The preview skips the query and counts as not equipped: the query goes by an index into the
    // game state's own table, and the preview's entries come from the work list.
    reg(R_V0) = 0;
    if (!preview()) {
      KIT_CALL_NOADDR_WITH(9, eboot::game_state_halfwords_16418_read, game_state(), kit::add(page_start(), cell()));
    }
    {
      const bool equipped = reg(R_V0) == 1;
      reg(R_A0) = menu();
      cell_rect(cell(), R_A1, R_A2, R_A3, R_T0);
      // An answer of 1 gives the cell a dark blue background of 8, 60, 106; the others are black.
      reg(R_T1) = equipped ? 8 : 0;
      reg(R_T2) = equipped ? 60 : 0;
      reg(R_T3) = equipped ? 106 : 0;
      psp_store_u32(frame_slot(ARG_0), alpha());
    }
    KIT_CALL_NOADDR(10, eboot::ui_fill_rect_8888);
    reg(R_S6) = kit::add(cell(), 1);
  }

  // The icons in the flags' marking mode, each with its mark over it.
  reg(R_S6) = 0;
  KIT_LABEL(0x09aecd1c);
  while (cell() < CELLS) {
    if (psp_load_u8(equip_entry(kit::add(page_start(), cell())) + EQUIP_ENTRY_IN_USE) != 0) {
      // Both slots are cleared for each icon, or a cell without a mark would take over the
      // previous one's.
      psp_store_u32(frame_slot(DIM), 0);
      psp_store_u32(frame_slot(MARK_SPRITE), 0);
      // The modes form one chain and the first match wins: dimmed equipped entries, then wearable,
      // then the filters, then the plain view.
      if ((flags() & FLAG_DIM_EQUIPPED) != 0) {
        KIT_CALL_NOADDR_WITH(11, eboot::game_state_halfwords_16418_read, game_state(), kit::add(page_start(), cell()));
        if (reg(R_V0) == 1) {
          psp_store_u32(frame_slot(DIM), 1);
          set_mark_colour_of_data(SPRITE_MARK);
        }
      } else if ((flags() & FLAG_WEARABLE) != 0) {
        KIT_CALL_NOADDR_WITH(12, eboot::game_state_halfwords_16418_read, game_state(), kit::add(page_start(), cell()));
        if (reg(R_V0) == 1) {
          // Of the equipped entries only kinds 5 and 6 are dimmed. The slot is written before
          // set_mark_yellow, which picks yellow or brown from it.
          psp_store_u32(frame_slot(DIM), weapon(equip_entry(kit::add(page_start(), cell()))) ? 1 : 0);
          set_mark_yellow(SPRITE_MARK_SMALL);
        } else {
          reg(R_A0) = menu();
          reg(R_A1) = equip_entry(kit::add(page_start(), cell()));
          KIT_CALL_NOADDR(13, eboot::equip_entry_fits_current);
          // An entry that is not equipped gets no mark here; it is merely dimmed when the fit test
          // answers 0.
          psp_store_u32(frame_slot(DIM), reg(R_V0) == 0 ? 1 : 0);
        }
      } else if ((flags() & FILTER_FLAGS) != 0) {
        // The two weapon filters are opposites: this one keeps kinds 5 and 6 bright and dims the
        // rest, the next one dims exactly those two.
        if ((flags() & FLAG_FILTER_WEAPONS_ON) != 0) {
          psp_store_u32(frame_slot(DIM), weapon(equip_entry(kit::add(page_start(), cell()))) ? 0 : 1);
        } else if ((flags() & FLAG_FILTER_WEAPONS_OFF) != 0) {
          psp_store_u32(frame_slot(DIM), weapon(equip_entry(kit::add(page_start(), cell()))) ? 1 : 0);
        } else if ((flags() & FLAG_FILTER_FREE_SLOT) != 0) {
          reg(R_A0) = equipment_data();
          reg(R_A1) = equip_entry(kit::add(page_start(), cell()));
          KIT_CALL_NOADDR(14, eboot::game_data_byte1_query);
          // Here, and in the branch below, a 0 from the query dims the icon and any other answer
          // leaves it bright.
          psp_store_u32(frame_slot(DIM), reg(R_V0) == 0 ? 1 : 0);
        } else {
          reg(R_A0) = equipment_data();
          reg(R_A1) = equip_entry(kit::add(page_start(), cell()));
          KIT_CALL_NOADDR(15, eboot::halfword_triple_count);
          psp_store_u32(frame_slot(DIM), reg(R_V0) == 0 ? 1 : 0);
        }
        KIT_CALL_NOADDR_WITH(16, eboot::game_state_halfwords_16418_read, game_state(), kit::add(page_start(), cell()));
        // The filter alone decides the dimming; being equipped only adds the mark, whose colour
        // follows the DIM slot.
        if (reg(R_V0) == 1) set_mark_yellow(SPRITE_MARK);
      } else if (!preview()) {
        KIT_CALL_NOADDR_WITH(17, eboot::game_state_halfwords_16418_read, game_state(), kit::add(page_start(), cell()));
        if (reg(R_V0) == 1) {
          // A cell 16 wide gets the small mark and one 17 wide the large one.
          const bool wide = kit::as_signed(grid_half(TABLE_PAGE_GRID_CELL_WIDTH)) >= static_cast<s32>(SPRITE_WIDE_FROM);
          set_mark_colour_of_data(wide ? SPRITE_MARK : SPRITE_MARK_SMALL);
        }
      }
      {
        const u32 e = equip_entry(kit::add(page_start(), cell()));
        reg(R_A0) = menu();
        reg(R_A1) = psp_load_u8(e + EQUIP_ENTRY_KIND);
        reg(R_A2) = psp_load_u16(e + EQUIP_ENTRY_ID);
        cell_rect(cell(), R_A3, R_T0, R_T1, R_T2);
        reg(R_T3) = alpha();
        // The dimming goes to the icon routine as its ninth argument, separate from the alpha,
        // which stays that of the page.
        psp_store_u32(frame_slot(ARG_0), psp_load_u32(frame_slot(DIM)));
      }
      KIT_CALL_NOADDR(18, eboot::ui_equip_icon_draw);
      // Drawn after the icon so that the mark lies on top. The stack carries two arguments here,
      // the alpha and the sprite number.
      if (psp_load_u32(frame_slot(MARK_SPRITE)) != 0) {
        reg(R_A0) = menu();
        cell_rect(cell(), R_A1, R_A2, R_A3, R_T0);
        reg(R_T1) = psp_load_u8(frame_slot(MARK_COLOUR));
        reg(R_T2) = psp_load_u8(frame_slot(MARK_COLOUR) + 1);
        reg(R_T3) = psp_load_u8(frame_slot(MARK_COLOUR) + 2);
        psp_store_u32(frame_slot(ARG_0), alpha());
        psp_store_u32(frame_slot(ARG_1), psp_load_u32(frame_slot(MARK_SPRITE)));
        KIT_CALL_NOADDR(19, eboot::ui_sprite_draw_rgb_stackidx);
      }
    }
    reg(R_S6) = kit::add(cell(), 1);
  }

  // The page header: two arrows and two edges round the header's text, and the page number.
  if ((flags() & FLAG_WEARABLE) != 0 && (flags() & FLAG_HEADER) != 0) {
    // The header is laid out from both ends of the panel: this sprite starts at X plus offsets 1,
    // 2 and 3, and its partner at X plus offset 5 less offset 4.
    KIT_CALL_NOADDR_WITH(20, eboot::ui_sprite_draw, menu(),
                         (kit::add(kit::add(kit::add(panel_half(TABLE_PAGE_PANEL_X), header_offset(1)), header_offset(2)), header_offset(3))) & 0xFFFF,
                         (panel_half(TABLE_PAGE_PANEL_Y)) & 0xFFFF, SPRITE_HEADER_LEFT);
    KIT_CALL_NOADDR_WITH(21, eboot::ui_sprite_draw, menu(),
                         (kit::sub(kit::add(panel_half(TABLE_PAGE_PANEL_X), header_offset(5)), header_offset(4))) & 0xFFFF,
                         (panel_half(TABLE_PAGE_PANEL_Y)) & 0xFFFF, SPRITE_HEADER_RIGHT);
    // The edges lie one pixel higher. The left one starts at X plus offset 1; the right one is
    // found by taking offsets 4, 3 and 2 back from offset 5.
    KIT_CALL_NOADDR_WITH(22, eboot::ui_sprite_draw, menu(),
                         (kit::add(panel_half(TABLE_PAGE_PANEL_X), header_offset(1))) & 0xFFFF,
                         (kit::sub(panel_half(TABLE_PAGE_PANEL_Y), 1)) & 0xFFFF, SPRITE_HEADER_EDGE);
    KIT_CALL_NOADDR_WITH(23, eboot::ui_sprite_draw, menu(),
                         (kit::sub(kit::sub(kit::sub(kit::add(panel_half(TABLE_PAGE_PANEL_X), header_offset(5)), header_offset(4)),
                                header_offset(3)),
                       header_offset(2))) & 0xFFFF,
                         (kit::sub(panel_half(TABLE_PAGE_PANEL_Y), 1)) & 0xFFFF, SPRITE_HEADER_EDGE);
    reg(R_A0) = menu();
    reg(R_A1) = kit::sext16(panel_half(TABLE_PAGE_PANEL_X));
    reg(R_A2) = kit::sext16(panel_half(TABLE_PAGE_PANEL_Y));
    reg(R_A3) = header_offset(5);
    reg(R_T0) = HEADER_PULSE_OPACITY;
    KIT_CALL_NOADDR(24, eboot::ui_pulse_sprite_pair_draw);
    // The attribute holds for both copies of the header text and is set back to 0 before the page
    // number is printed.
    KIT_CALL_NOADDR_WITH(25, eboot::text_set_attr_302, text_system(), HEADER_TEXT_ATTR);
    KIT_CALL_NOADDR_WITH(26, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(TABLE_PAGE_HEADER_MSG_ID));
    reg(R_T0) = reg(R_V0);
    reg(R_A0) = text_system();
    reg(R_A1) = kit::sext16(kit::add(kit::add(panel_half(TABLE_PAGE_PANEL_X), header_offset(1)), header_offset(2)));
    reg(R_A2) = kit::sext16(kit::add(panel_half(TABLE_PAGE_PANEL_Y), 2));
    reg(R_A3) = TEXT_FORMAT;
    KIT_CALL_NOADDR(27, eboot::text_printf);
    // The message is fetched again for the second copy. Its address comes back in v0 and must
    // reach t0, the first argument behind the format.
    KIT_CALL_NOADDR_WITH(28, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(TABLE_PAGE_HEADER_MSG_ID));
    reg(R_T0) = reg(R_V0);
    reg(R_A0) = text_system();
    reg(R_A1) = kit::sext16(
        kit::sub(kit::sub(kit::add(panel_half(TABLE_PAGE_PANEL_X), header_offset(5)), header_offset(4)), header_offset(3)));
    reg(R_A2) = kit::sext16(kit::add(panel_half(TABLE_PAGE_PANEL_Y), 2));
    reg(R_A3) = TEXT_FORMAT;
    KIT_CALL_NOADDR(29, eboot::text_printf);
    KIT_CALL_NOADDR_WITH(30, eboot::text_set_attr_302, text_system(), 0);
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(31, eboot::table_page_count_get);
    reg(R_T1) = reg(R_V0);
    // The page shown counts from 1 and is taken from the record's own equipment cursor, not from
    // the PAGE slot: cursor 250 prints as 3. The page count from the call above goes beside it in
    // t1.
    reg(R_T0) = kit::add(psp_load_u16(record() + BOX_SCREEN_RECORD_EQUIP_CURSOR) / CELLS, 1);
    reg(R_A0) = text_system();
    reg(R_A1) = kit::sext16(kit::add(panel_half(TABLE_PAGE_PANEL_X), header_offset(6)));
    reg(R_A2) = kit::sext16(kit::add(panel_half(TABLE_PAGE_PANEL_Y), 2));
    reg(R_A3) = TABLE_PAGE_NUMBER_FORMAT;
    KIT_CALL_NOADDR(32, eboot::text_printf);
  }
  // Switches the filter off for every layout, including layout 2 that never switched it on here.
  reg(R_A0) = menu();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(33, eboot::ge_texfilter_emit);
  reg(R_V1) = cursor();

last_stretch:
  // The cursor entry's highlight, text, count, value and name line; the page indicator; the
  // counter box.
  KIT_LABEL(0x09aed914);
  reg(R_S1) = reg(R_V1);
  reg(R_S7) = dim() ? TEXT_COLOUR_DIM : TEXT_COLOUR;
  // There is no cursor either because the caller gave none or because an item id is selected. Only
  // the second case draws the page indicator, and it does so without looking at FLAG_NO_INDICATOR.
  if (kit::as_signed(cursor()) < 0) {
    if (selected_id() != 0) {
      reg(R_A0) = layout();
      reg(R_A1) = page();
      reg(R_A2) = reg(R_S7);
      reg(R_A3) = alpha();
      KIT_CALL_NOADDR(34, page_indicator_draw);
    }
    goto counter_box;
  }
  if ((flags() & (FLAG_PREVIEW | FLAG_NO_DETAILS)) == 0) {
    const u32 c = cursor() % CELLS;  // the page cursor (the cursor is not negative here)
    // The highlight reaches m pixels beyond the cell on all sides: x and y move back by m and both
    // sizes grow by 2 * m, so a 16-wide cell with a margin of 2 gets a 20-wide highlight.
    const u32 m = grid_half(TABLE_PAGE_GRID_HIGHLIGHT_MARGIN);
    reg(R_A0) = kit::sext16(kit::add(kit::sub(grid_half(TABLE_PAGE_GRID_X), m), kit::mul(c % COLUMNS, grid_half(TABLE_PAGE_GRID_COLUMN_PITCH))));
    reg(R_A1) = kit::sext16(kit::add(kit::sub(grid_half(TABLE_PAGE_GRID_Y), m), kit::mul(c / COLUMNS, grid_half(TABLE_PAGE_GRID_ROW_PITCH))));
    reg(R_A2) = kit::add(psp_load_u16(grid() + TABLE_PAGE_GRID_CELL_WIDTH), kit::mul(2, m)) & 0xFFFF;
    reg(R_A3) = kit::add(psp_load_u16(grid() + TABLE_PAGE_GRID_CELL_HEIGHT), kit::mul(2, m)) & 0xFFFF;
    reg(R_T0) = alpha();
    KIT_CALL_NOADDR(35, ui_pulse_sprite_draw);
  }
  KIT_CALL_NOADDR_WITH(36, eboot::text_set_attr_302, text_system(), reg(R_S7));
  if ((flags() & FLAG_NO_INDICATOR) == 0) {
    reg(R_A0) = layout();
    reg(R_A1) = page();
    reg(R_A2) = reg(R_S7);
    reg(R_A3) = alpha();
    KIT_CALL_NOADDR(37, page_indicator_draw);
  }
  // The preview and the view without details leave here, after the indicator, so s6 is never read
  // as a value for them.
  if ((flags() & (FLAG_PREVIEW | FLAG_NO_DETAILS)) != 0) goto counter_box;

  // The entry's text line (the name with its count) and its value, in s6.
  psp_store_u32(frame_slot(COUNT_MAXED), 0);
  if ((flags() & FLAG_EQUIPMENT) == 0) {
    // An empty slot still prints a line, the text of record 0.
    if (psp_load_u16(item_entry(cursor())) == 0) {
      reg(R_A0) = game_state();
      reg(R_A1) = NO_TEXT_RECORD;
      KIT_CALL_NOADDR(38, eboot::game_data_table1_record);
      reg(R_A2) = reg(R_V0);
      reg(R_A0) = frame_slot(BUFFER);
      reg(R_A1) = TEXT_FORMAT;
      KIT_CALL_NOADDR(39, eboot::sprintf);
      // -1 stands for no value; the sign test further down then leaves the number out.
      reg(R_S6) = 0xFFFFFFFF;
    } else {
      reg(R_A0) = game_state();
      reg(R_A1) = psp_load_u16(item_entry(cursor()));
      KIT_CALL_NOADDR(40, eboot::game_data_table1_record);
      reg(R_S6) = reg(R_V0);  // the name, until the value replaces it
      {
        const u32 id = psp_load_u16(item_entry(cursor()));
        // Items held as a single piece use another message than those with a count. The same test
        // below picks the matching format.
        const bool no_count = psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * id + ITEM_DATA_TABLE_STACK_LIMIT) == ITEM_DATA_TABLE_SINGLE_PIECE;
        reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
        reg(R_A1) = psp_load_u16(no_count ? UNIQUE_HELD_MSG_ID : BOX_CAPTION_MSG_ID);
      }
      KIT_CALL_NOADDR(41, lobby_msg_text);
      // The message text is still in v0 and has to be moved before the next call; the name waited
      // in s6 while the message was fetched.
      reg(R_A3) = reg(R_V0);
      reg(R_A2) = reg(R_S6);
      reg(R_A0) = frame_slot(BUFFER);
      {
        const u32 id = psp_load_u16(item_entry(cursor()));
        const s32 count = kit::as_signed(kit::sext16(psp_load_u16(item_entry(cursor()) + ITEM_STACK_COUNT)));
        if (psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * id + ITEM_DATA_TABLE_STACK_LIMIT) == ITEM_DATA_TABLE_SINGLE_PIECE) {
          reg(R_A1) = TABLE_ENTRY_TWO_TEXTS_FORMAT;
        } else if (count < static_cast<s32>(COUNT_MAXED_FROM)) {
          reg(R_A1) = TABLE_ENTRY_COUNT_FORMAT;
          reg(R_T0) = kit::sext16(psp_load_u16(item_entry(cursor()) + ITEM_STACK_COUNT));
        } else {
          reg(R_A1) = TABLE_ENTRY_TWO_TEXTS_FORMAT;
          psp_store_u32(frame_slot(COUNT_MAXED), 1);
        }
      }
      KIT_CALL_NOADDR(42, eboot::sprintf);
      // From here on s6 is the sell price. It can replace the name only now, because sprintf
      // needed the name.
      reg(R_S6) = psp_load_u32(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * psp_load_u16(item_entry(cursor())) +
                                ITEM_DATA_TABLE_SELL_PRICE);
    }
  } else if (psp_load_u8(equip_entry(cursor()) + EQUIP_ENTRY_IN_USE) == 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = NO_TEXT_RECORD;
    KIT_CALL_NOADDR(43, eboot::game_data_table1_record);
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = frame_slot(BUFFER);
    reg(R_A1) = TEXT_FORMAT;
    KIT_CALL_NOADDR(44, eboot::sprintf);
    reg(R_S6) = 0xFFFFFFFF;
  } else {
    reg(R_A0) = equipment_data();
    reg(R_A1) = psp_load_u8(equip_entry(cursor()) + EQUIP_ENTRY_KIND);
    reg(R_A2) = psp_load_u16(equip_entry(cursor()) + EQUIP_ENTRY_ID);
    // The name is looked up by kind and id together; the value below is asked for with the whole
    // entry.
    KIT_CALL_NOADDR(45, eboot::equip_kind_dispatch_a);
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = frame_slot(BUFFER);
    reg(R_A1) = TEXT_FORMAT;
    KIT_CALL_NOADDR(46, eboot::sprintf);
    reg(R_A0) = equipment_data();
    reg(R_A1) = equip_entry(cursor());
    KIT_CALL_NOADDR(47, eboot::game_data_vcall_a);
    reg(R_S6) = reg(R_V0);
  }
  reg(R_A0) = text_system();
  reg(R_A1) = grid_half(TABLE_PAGE_GRID_TEXT_X);
  reg(R_A2) = grid_half(TABLE_PAGE_GRID_TEXT_Y);
  reg(R_A3) = TEXT_FORMAT;
  reg(R_T0) = frame_slot(BUFFER);
  KIT_CALL_NOADDR(48, eboot::text_printf_layout);
  if (psp_load_u32(frame_slot(COUNT_MAXED)) == 1) {
    // The count that did not fit the format follows in the highlight colour.
    reg(R_A0) = text_system();
    reg(R_A1) = frame_slot(BUFFER);
    KIT_CALL_NOADDR(49, eboot::text_string_width);
    psp_store_u32(frame_slot(COUNT_MAXED), reg(R_V0));  // the width, from here on
    KIT_CALL_NOADDR_WITH(50, eboot::text_set_attr_302, text_system(), dim() ? HIGHLIGHT_COLOUR_DIM : HIGHLIGHT_COLOUR);
    reg(R_A0) = text_system();
    // The count starts right behind the line: the width is counted in letters of 7 pixels, so a
    // width of 12 moves it 84 pixels to the right.
    reg(R_A1) = kit::sext16(kit::add(grid_half(TABLE_PAGE_GRID_TEXT_X), kit::mul(LETTER_WIDTH, psp_load_u32(frame_slot(COUNT_MAXED)))));
    reg(R_A2) = grid_half(TABLE_PAGE_GRID_TEXT_Y);
    reg(R_A3) = ITEM_COUNT_FORMAT;
    reg(R_T0) = kit::sext16(psp_load_u16(item_entry(cursor()) + ITEM_STACK_COUNT));
    KIT_CALL_NOADDR(51, eboot::text_printf_layout);
    // Goes back to the normal text colour, or the value below would be printed in the highlight
    // colour.
    KIT_CALL_NOADDR_WITH(52, eboot::text_set_attr_302, text_system(), reg(R_S7));
  }
  if ((flags() & FLAG_VALUE) != 0 && kit::as_signed(reg(R_S6)) >= 0) {
    reg(R_A0) = text_system();
    // The offset is measured from the panel box's right edge. With a text size of 10 it is (7 *
    // 10) >> 1 = 35, plus 16, so the text is placed 51 pixels left of that edge.
    reg(R_A1) = kit::sext16(kit::sub(kit::sub(kit::add(panel_half(TABLE_PAGE_PANEL_BOX_X), panel_half(TABLE_PAGE_PANEL_BOX_WIDTH)),
                                              kit::mul(LETTER_WIDTH, psp_load_u8(panel() + TABLE_PAGE_PANEL_TEXT_SIZE)) >> 1),
                                     16));
    reg(R_A2) = grid_half(TABLE_PAGE_GRID_TEXT_Y);
    reg(R_A3) = TABLE_VALUE_FORMAT;
    reg(R_T0) = reg(R_S6);
    KIT_CALL_NOADDR(53, eboot::text_printf);
  }
  if ((flags() & FLAG_NAME_LINE) != 0) {
    // Both read GameState's own tables, also for the sort preview.
    if ((flags() & FLAG_EQUIPMENT) != 0) {
      const u32 e = kit::add(kit::add(game_state(), GAME_STATE_EQUIP_BOX), kit::mul(EQUIP_ENTRY_SIZE, cursor()));
      // An unused entry draws no name, although its text line was printed above.
      if (psp_load_u8(e + EQUIP_ENTRY_IN_USE) != 0) {
        reg(R_A0) = menu();
        reg(R_A1) = e;
        reg(R_A2) = grid_half(TABLE_PAGE_GRID_NAME_X);
        reg(R_A3) = grid_half(TABLE_PAGE_GRID_NAME_Y);
        reg(R_T0) = flags() & FLAG_NAME_STYLE;
        reg(R_T1) = 0;
        reg(R_T2) = 1;
        KIT_CALL_NOADDR(54, eboot::menu_item_name_draw);
      }
    } else {
      reg(R_A0) = sort_record();
      reg(R_A1) = 1;
      // The item's number on the information panel is its id plus 24, cut to 16 bits: id 10 asks
      // for 34.
      reg(R_A2) = kit::add(psp_load_u16(kit::add(kit::add(game_state(), GAME_STATE_ITEM_BOX),
                                                 kit::mul(ITEM_STACK_SIZE, cursor()))),
                           INFO_ITEM_BASE) & 0xFFFF;
      reg(R_A3) = 0xFFFFFFFF;
      KIT_CALL_NOADDR(55, item_info_panel_draw);
    }
  }

counter_box:
  if ((flags() & FLAG_COUNTER_BOX) != 0) {
    reg(R_A0) = menu();
    // The 80 by 24 box ends at the panel box's right edge and stands directly on its top edge.
    reg(R_A1) = kit::sub(kit::add(panel_half(TABLE_PAGE_PANEL_BOX_X), panel_half(TABLE_PAGE_PANEL_BOX_WIDTH)), 80) & 0xFFFF;
    reg(R_A2) = kit::sub(panel_half(TABLE_PAGE_PANEL_BOX_Y), 24) & 0xFFFF;
    reg(R_A3) = 80;
    reg(R_T0) = 24;
    reg(R_T1) = alpha();
    KIT_CALL_NOADDR(56, eboot::ui_text_draw_style64);
    // Both text settings are made afresh here, because this point is also reached by jumps that
    // set none or left the colour at s7's value.
    KIT_CALL_NOADDR_WITH(57, eboot::text_set_attr_302, text_system(), 0);
    reg(R_A0) = text_system();
    reg(R_A1) = 14;
    reg(R_A2) = 14;
    KIT_CALL_NOADDR(58, eboot::text_set_attr_pair);
    reg(R_A0) = text_system();
    // Relative to the counter box this is 12 pixels in and 6 down: 80 - 68 and 24 - 18. Whoever
    // moves the box must move the number with it.
    reg(R_A1) = kit::sext16(kit::sub(kit::add(panel_half(TABLE_PAGE_PANEL_BOX_X), panel_half(TABLE_PAGE_PANEL_BOX_WIDTH)), 68));
    reg(R_A2) = kit::sext16(kit::sub(panel_half(TABLE_PAGE_PANEL_BOX_Y), 18));
    reg(R_A3) = TABLE_VALUE_FORMAT;
    reg(R_T0) = psp_load_u32(game_state() + GAME_STATE_BALANCE);
    KIT_CALL_NOADDR(59, eboot::text_printf);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
