// The menus' shared input handlers: vertical and horizontal list cursors, the two-option
// selector, lists in two columns or pages of 8, the column-major grid cursor, and the item pouch
// cursor with its detail toggle. Each moves state in guest memory, plays the move sound on a
// change and leaves the other buttons to its caller. Overlay menus reach them by address.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_sound.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 POUCH_SLOTS = 24;
constexpr u32 PAGE_ROWS = 8;

// The step of a cursor byte on one axis: `back` (UP or LEFT, which wins) wraps 0 to count - 1,
// `forward` wraps count and above to 0. 8-bit arithmetic.
u32 cursor_step(u32 cursor, u32 buttons, u32 count, u32 back, u32 forward) {
  if ((buttons & back) != 0) return cursor == 0 ? (count - 1) & 0xFF : (cursor - 1) & 0xFF;
  if ((buttons & forward) != 0) {
    const u32 next = (cursor + 1) & 0xFF;
    return next >= count ? 0 : next;
  }
  return cursor;
}

// The frame of the handlers: the stack argument word +0, s0 +16 .. s3 +28, ra +32.
constexpr u32 INPUT_FRAME = 40;

}  // namespace

constexpr kit::frame_layout INPUT_LAYOUT{INPUT_FRAME, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_RA, 32}}};

// One axis of a cursor byte: a1 its address, a2 the buttons, a3 the count. v0 = 1 when it moved
// (stored, then sound SOUND), else 0. With LR, a count below 2 stores 0 and reports no move.
#define CURSOR_AXIS(F, BACK, FORWARD, SOUND, LR)                                              \
  KIT_ENTRIES(F);                                                                             \
  KIT_BODY(F) {                                                                               \
    KIT_BEGIN(F);                                                                             \
    KIT_FRAME_OPEN(INPUT_LAYOUT);                                                             \
    {                                                                                         \
      const u32 count = reg(R_A3) & 0xFF;                                                     \
      const u32 cursor = psp_load_u8(reg(R_A1));                                              \
      const u32 next = cursor_step(cursor, reg(R_A2), count, BACK, FORWARD);                  \
      if ((LR) && count < 2) {                                                                \
        psp_store_u8(reg(R_A1), 0);                                                           \
      } else if (next != cursor) {                                                            \
        psp_store_u8(reg(R_A1), next);                                                        \
      }                                                                                       \
      reg(R_S0) = ((LR) && count < 2) || next == cursor ? 0 : 1;                              \
    }                                                                                         \
    if (reg(R_S0) != 0) KIT_CALL_NOADDR_WITH(1, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND, 0, 0, 0, 0, 0, ::kit::stacked(0));                                                 \
    reg(R_V0) = reg(R_S0);                                                                    \
    KIT_FRAME_CLOSE();                                                                        \
    KIT_RETURN();                                                                             \
    KIT_END();                                                                                \
  }

// 0x0881c2e4 menu_cursor_input: UP and DOWN, sound 23.
CURSOR_AXIS(menu_cursor_input, PAD_UP, PAD_DOWN, MENU_SOUND_STEP, false)
// 0x0881c398 menu_cursor_input_lr: LEFT and RIGHT, sound 17.
CURSOR_AXIS(menu_cursor_input_lr, PAD_LEFT, PAD_RIGHT, MENU_SOUND_PAGE, true)
// 0x0881c45c menu_context_input_b: LEFT and RIGHT, sound 23.
CURSOR_AXIS(menu_context_input_b, PAD_LEFT, PAD_RIGHT, MENU_SOUND_STEP, true)
#undef CURSOR_AXIS

// 0x0881c520 menu_button_latch: a0 the record with the selector at +1335, a1 the buttons, a2 the
// mask honoured. RIGHT or DOWN moves the first option to the second, UP or LEFT back; sound 23.
KIT_ENTRIES(menu_button_latch);
KIT_BODY(menu_button_latch) {
  KIT_BEGIN(menu_button_latch);
  KIT_FRAME_OPEN(INPUT_LAYOUT);
  {
    const u32 b = reg(R_A1) & reg(R_A2) & 0xFFFF;
    const u32 selector = reg(R_A0) + MENU_CONTEXT_SELECTOR;
    reg(R_S0) = 0;
    if (psp_load_u8(selector) == 0) {
      if ((b & (PAD_RIGHT | PAD_DOWN)) != 0) {
        psp_store_u8(selector, 1);
        reg(R_S0) = 1;
      }
    } else if ((b & (PAD_UP | PAD_LEFT)) != 0) {
      psp_store_u8(selector, 0);
      reg(R_S0) = 1;
    }
  }
  if (reg(R_S0) != 0) KIT_CALL_NOADDR_WITH(1, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x0881c5d8 menu_button_latch_value: a0 the option (low byte tested), a1 the buttons; v0 the new
// option (with sound 23) or a0 as it came. s0 keeps a0 across the sound.
KIT_ENTRIES(menu_button_latch_value);
KIT_BODY(menu_button_latch_value) {
  KIT_BEGIN(menu_button_latch_value);
  KIT_FRAME_OPEN(INPUT_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = (reg(R_S0) & 0xFF) == 0 ? PAD_RIGHT | PAD_DOWN : PAD_UP | PAD_LEFT;
  if ((reg(R_A1) & reg(R_S1)) != 0) {
    KIT_CALL_NOADDR_WITH(1, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_V0) = reg(R_S1) == (PAD_RIGHT | PAD_DOWN) ? 1 : 0;
  } else {
    reg(R_V0) = reg(R_S0);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x0881bf80 menu_list_update: a1 the cursor byte, a2 the buttons, a3 the count, shown as two
// columns of count / 2: UP and DOWN step inside the column, LEFT and RIGHT change column (sound
// 17). s0 the cursor's address, s1 the buttons, s2 the count, s3 the column height.
KIT_ENTRIES(menu_list_update);
KIT_BODY(menu_list_update) {
  KIT_BEGIN(menu_list_update);
  KIT_FRAME_OPEN(INPUT_LAYOUT);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3) & 0xFF;
  reg(R_S3) = reg(R_S2) >> 1;
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S3);
  if (psp_load_u8(reg(R_S0)) < reg(R_S3)) {
    KIT_CALL_NOADDR(1, menu_cursor_input);
  } else {
    psp_store_u8(reg(R_S0), psp_load_u8(reg(R_S0)) - reg(R_S3));
    KIT_CALL_NOADDR(2, menu_cursor_input);
    psp_store_u8(reg(R_S0), psp_load_u8(reg(R_S0)) + reg(R_S3));
  }
  if ((reg(R_S1) & (PAD_LEFT | PAD_RIGHT)) != 0) {
    u32 cursor = psp_load_u8(reg(R_S0));
    if ((reg(R_S1) & PAD_LEFT) != 0) {
      if (cursor < reg(R_S3)) cursor += reg(R_S2);
      cursor -= reg(R_S3);
    } else {
      cursor += reg(R_S3);
      if ((cursor & 0xFF) >= reg(R_S2)) cursor -= reg(R_S2);
    }
    psp_store_u8(reg(R_S0), cursor & 0xFF);
    KIT_CALL_NOADDR_WITH(3, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x0881c098 menu_paged_cursor_input: a0 passed on, a1 the cursor byte, a2 the buttons, a3 the
// count, shown in pages of 8: UP and DOWN wrap inside the page, LEFT and RIGHT turn it (sound
// 17) when there is more than one. s0 the cursor's address, s1 the buttons, s2 the count, s3 the
// page's base; 0x0881c0c4 is the start of the page-base step.
KIT_ENTRIES(menu_paged_cursor_input, inner(0x0881c0c4));
KIT_BODY(menu_paged_cursor_input) {
  KIT_BEGIN(menu_paged_cursor_input);
  KIT_FRAME_OPEN(INPUT_LAYOUT);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3) & 0xFF;
  KIT_LABEL(0x0881c0c4);  // the page's base
  reg(R_S3) = psp_load_u8(reg(R_S0)) & ~(PAGE_ROWS - 1);
  psp_store_u8(reg(R_S0), psp_load_u8(reg(R_S0)) - reg(R_S3));
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = PAGE_ROWS;
  KIT_CALL_NOADDR(1, menu_cursor_input);
  psp_store_u8(reg(R_S0), psp_load_u8(reg(R_S0)) + reg(R_S3));
  if (reg(R_S2) > PAGE_ROWS && (reg(R_S1) & (PAD_LEFT | PAD_RIGHT)) != 0) {
    u32 cursor = psp_load_u8(reg(R_S0));
    if ((reg(R_S1) & PAD_LEFT) != 0) {
      if (cursor < PAGE_ROWS) cursor += reg(R_S2);
      cursor -= PAGE_ROWS;
    } else {
      cursor += PAGE_ROWS;
      if ((cursor & 0xFF) >= reg(R_S2)) cursor -= reg(R_S2);
    }
    psp_store_u8(reg(R_S0), cursor & 0xFF);
    KIT_CALL_NOADDR_WITH(2, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x0881c68c menu_grid_cursor_input: a1 a MenuGridCursor (+4 u16 index, +6 rows per column, +7
// i8 row, +8 column, +9 columns, +10 rows of the last column), a2 the buttons, a3 the column
// sound's choice (low byte 0: 17, else 23). LEFT and RIGHT change column when there are two or
// more (then no vertical step); UP and DOWN wrap inside the column; the index is stored on every
// call. s0 the record, s1 the buttons, s2 the sound choice.
KIT_ENTRIES(menu_grid_cursor_input);
KIT_BODY(menu_grid_cursor_input) {
  KIT_BEGIN(menu_grid_cursor_input);
  KIT_FRAME_OPEN(INPUT_LAYOUT);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3) & 0xFF;
  if ((reg(R_S1) & (PAD_LEFT | PAD_RIGHT)) != 0 && psp_load_u8(reg(R_S0) + 9) >= 2) {
    {
      const u32 columns = psp_load_u8(reg(R_S0) + 9), last_rows = psp_load_u8(reg(R_S0) + 10);
      u32 column = psp_load_u8(reg(R_S0) + 8);
      if ((reg(R_S1) & PAD_LEFT) != 0) {
        column = column == 0 ? columns - 1 : column - 1;
      } else {
        column = column + 1 == columns ? 0 : column + 1;
      }
      const u32 row = kit::sext8(psp_load_u8(reg(R_S0) + 7));
      if (column == columns - 1 && kit::slt(row, last_rows) == 0) psp_store_u8(reg(R_S0) + 7, last_rows - 1);
      psp_store_u8(reg(R_S0) + 8, column);
    }
    KIT_CALL_NOADDR_WITH(1, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, reg(R_S2) == 0 ? MENU_SOUND_PAGE : MENU_SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & (PAD_UP | PAD_DOWN)) != 0) {
    {
      const u32 column = psp_load_u8(reg(R_S0) + 8), columns = psp_load_u8(reg(R_S0) + 9);
      const u32 rows = kit::slt(column, columns - 1) != 0 ? psp_load_u8(reg(R_S0) + 6)
                                                          : psp_load_u8(reg(R_S0) + 10);
      u32 row = kit::sext8(psp_load_u8(reg(R_S0) + 7));
      reg(R_S3) = 0;
      if (rows >= 2) {
        if ((reg(R_S1) & PAD_UP) != 0) {
          row = kit::slt(row - 1, 0) != 0 ? rows - 1 : row - 1;
        } else {
          row = row + 1 == rows ? 0 : row + 1;
        }
        reg(R_S3) = 1;
      }
      psp_store_u8(reg(R_S0) + 7, row);
    }
    if (reg(R_S3) != 0) KIT_CALL_NOADDR_WITH(2, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  psp_store_u16(reg(R_S0) + 4, kit::add(kit::sext8(psp_load_u8(reg(R_S0) + 7)),
                                        kit::mul(psp_load_u8(reg(R_S0) + 8), psp_load_u8(reg(R_S0) + 6))));
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x0881c1c8 menu_pouch_cursor_input: a0 the MenuContext, a1 the pouch cursor, a2 the buttons.
// Moves the cursor over the 24 slots, makes the slot's item the current entry (24 + item id),
// lets SQUARE toggle its detail view and returns the item id (0 for an empty slot). s0 the
// context, s1 the cursor's address, s2 the buttons, s3 the item.
KIT_ENTRIES(menu_pouch_cursor_input);
KIT_BODY(menu_pouch_cursor_input) {
  KIT_BEGIN(menu_pouch_cursor_input);
  KIT_FRAME_OPEN(INPUT_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A3) = POUCH_SLOTS;
  KIT_CALL_NOADDR(1, menu_paged_cursor_input);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S1));
  KIT_CALL_NOADDR(2, pouch_slot_ptr);
  reg(R_S3) = psp_load_u16(reg(R_V0));
  psp_store_u16(reg(R_S0) + MENU_CONTEXT_ENTRY_CODE, reg(R_S3) + 24);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2) & PAD_SQUARE;
  KIT_CALL_NOADDR(3, menu_item_detail_toggle);
  reg(R_V0) = reg(R_S3);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x0881c240 menu_item_detail_toggle: a0 the MenuContext, a1 an item id, a2 the buttons tested.
// SQUARE on an item with a detail view flips +1535 (sound 9). s0 the context.
KIT_ENTRIES(menu_item_detail_toggle);
KIT_BODY(menu_item_detail_toggle) {
  KIT_BEGIN(menu_item_detail_toggle);
  KIT_FRAME_OPEN(INPUT_LAYOUT);
  reg(R_S0) = reg(R_A0);
  {
    const u32 item = reg(R_A1) & 0xFFFF;
    reg(R_S1) = psp_load_u16(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * item + ITEM_DATA_TABLE_REQUIREMENT) != 0 && item != 0 &&
                (reg(R_A2) & PAD_SQUARE) != 0;
  }
  if (reg(R_S1) != 0) {
    KIT_CALL_NOADDR_WITH(1, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DETAIL, 0, 0, 0, 0, 0, ::kit::stacked(0));
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_ENTRY_DETAIL,
                 (psp_load_u8(reg(R_S0) + MENU_CONTEXT_ENTRY_DETAIL) + 1) & 1);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
