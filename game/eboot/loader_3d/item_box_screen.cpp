// The shared item box screen: the title, the 8 x 4 cells with the icons of the stacks still
// there, the just-taken stack flying out of its cell, the cursor and its pick pulse, the status
// and description lines of the stack under the cursor and its information panel.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game/eboot/loader_3d/item_box.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 ITEM_RECORD_ICON = 5, ITEM_RECORD_COLOUR = 6;
constexpr u32 SPRITE_CURSOR = 73, SPRITE_MARKER = 28;
constexpr u32 GLYPH_ROW_ICONS = 1, NO_ICON = 255;
// This is close to 1 / sqrt(31), so the pulse's scale runs from 1 to about 2 as its root term goes
// from 0 to sqrt(31).
constexpr f32 PULSE_GROWTH = 0.17960416f;

// The 144-byte frame: the draws' stack words +0 and +4, the description +16..+63, s0..s7
// +64..+92, ra +96.
constexpr u32 FRAME = 144, LINE = 16;

// The low three bits of a cell number are its column and the rest its row. Cell 30 is column 6,
// row 3, which gives x = 232 + 168 = 400 and y = 56 + 72 = 128.
u32 cell_x(u32 n) { return 232 + 28 * (n & 7); }
u32 cell_y(u32 n) { return 56 + 24 * (n >> 3); }
u32 item_byte(u32 id, u32 offset) { return psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * id + offset); }
// Each colour entry takes four bytes, of which the draws below read the first three as the colour
// components.
u32 colour_of(u32 id) { return UI_ICON_COLOURS + 4 * item_byte(id, ITEM_RECORD_COLOUR); }
u32 text_number(u32 entry) { return psp_load_u16(TEXT_NUMBERS + 2 * entry); }
f32 vfpu_sqrt(f32 x) { return vfpu_inline::unary(vfpu_inline::VSQRT, x); }

}  // namespace

// 0x08847cb0 item_box_draw: a0 MenuContext. At every entry s0 = the context, s1 = the character,
// s2 = the GameState and s3 = the taken bits; the background loop (0x08847d40) runs with s4 =
// the cell; the icons (0x08847db4) start the rest; the line's text, the item and its count wait
// in s5, s6 and s7.
constexpr kit::frame_layout ITEM_BOX_DRAW_FRAME{
    FRAME, {{R_RA, 96}, {R_S7, 92}, {R_S6, 88}, {R_S5, 84}, {R_S4, 80}, {R_S3, 76}, {R_S2, 72}, {R_S1, 68},
         {R_S0, 64}}};
KIT_ENTRIES(item_box_draw, inner(0x08847d40), resume(0x08847db4), inner(0x08848510));
// Values that must outlive a call or be present at an inner entry are kept in guest registers.
// Locals stay inside braces between calls, because the jumps to the later labels may not cross an
// initialised variable in the same scope.
KIT_BODY(item_box_draw) {
  KIT_BEGIN(item_box_draw);
  KIT_FRAME_OPEN(ITEM_BOX_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
  reg(R_S2) = game_state();
  // A closed box draws nothing, but the frame is already open, so this exit must still go through
  // the epilogue to restore the saved registers.
  if ((psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_BOX_OPEN) == 0) goto epilogue;
  // With taking switched off every cell shows as taken.
  reg(R_S3) = psp_load_u8(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_ALERT_MODE) != 0
                  ? 0xFFFFFFFF
                  : psp_load_u32(reg(R_S2) + GAME_STATE_ITEM_BOX_TAKEN);
  KIT_CALL_NOADDR_WITH(1, game_data_table0_record, reg(R_S2), text_number(0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = TITLE_PANEL;
  reg(R_A2) = reg(R_V0);
  reg(R_A3) = 0xFF;
  KIT_CALL_NOADDR(2, ui_text_line_draw);
  reg(R_S4) = 0;
  do {
    KIT_LABEL(0x08847d40);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = cell_x(reg(R_S4));
    reg(R_A2) = cell_y(reg(R_S4));
    reg(R_A3) = 22;
    reg(R_T0) = 22;
    reg(R_T1) = 0;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(3, ui_fill_rect);
    reg(R_S4) += 1;
  } while (reg(R_S4) < ITEM_BOX_CELL_TOTAL);
  reg(R_A0) = reg(R_S0);
  // The filter setting 1 covers the icons, cursor and text lines. It is put back to 0 just before
  // the information panel is drawn.
  reg(R_A1) = 1;
  KIT_CALL(0x08847dac, ge_texfilter_emit);  // resumes at the icons, 0x08847db4
  reg(R_S4) = 0;
  do {
    {
      const u32 id = psp_load_u16(reg(R_S2) + GAME_STATE_ITEM_LIST + 4 * reg(R_S4));
      // In a do-while loop, continue jumps to the condition, which also does the increment, so a
      // skipped cell still advances. The 32 cells match the 32 taken bits, keeping the shift
      // within 0 to 31. The id is tested for zero before its record is looked up.
      if (kit::srl(reg(R_S3), reg(R_S4)) & 1 || id == 0 || item_byte(id, ITEM_RECORD_ICON) == NO_ICON) continue;
      KIT_CALL_NOADDR_WITH(5, ui_glyph_table_get, reg(R_S0), item_byte(id, ITEM_RECORD_ICON), GLYPH_ROW_ICONS);
    }
    {
      const u32 colour = colour_of(psp_load_u16(reg(R_S2) + GAME_STATE_ITEM_LIST + 4 * reg(R_S4)));
      // The glyph index returned in v0 is the draw's stack argument and has to be stored before
      // the next call replaces v0.
      psp_store_u32(reg(R_SP), reg(R_V0));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = cell_x(reg(R_S4));
      reg(R_A2) = cell_y(reg(R_S4));
      reg(R_A3) = 22;
      reg(R_T0) = 22;
      reg(R_T1) = psp_load_u8(colour);
      reg(R_T2) = psp_load_u8(colour + 1);
      reg(R_T3) = psp_load_u8(colour + 2);
    }
    KIT_CALL_NOADDR(6, ui_sprite_draw_rgb);
  } while (reg(R_S4) += 1, reg(R_S4) < ITEM_BOX_CELL_TOTAL);

  // The just-taken stack flies from its cell to (232, 150), fading.
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_TRANSFER_LEFT) != 0) {
    KIT_CALL_NOADDR_WITH(7, ui_glyph_table_get, reg(R_S0), item_byte(psp_load_u16(reg(R_S0) + MENU_CONTEXT_TRANSFER_ITEM), ITEM_RECORD_ICON), GLYPH_ROW_ICONS);
    {
      // The remaining count runs down, so t goes from 1 at the cell to 0 at the target and u is
      // its complement. Halfway from cell 30, x is 400 * 0.5 + 232 * 0.5 = 316 and y is 128 * 0.5
      // + 150 * 0.5 = 139.
      const f32 k = static_cast<f32>(psp_load_u8(reg(R_S0) + MENU_CONTEXT_TRANSFER_LEFT));
      const f32 t = k / static_cast<f32>(psp_load_u8(reg(R_S0) + MENU_CONTEXT_TRANSFER_TOTAL));
      const f32 u = 1.0f - t;
      const u32 c = psp_load_u8(reg(R_S0) + MENU_CONTEXT_TRANSFER_CELL);
      // The root keeps the icon opaque for most of a 30-step flight: 30 left gives about 312,
      // clamped to 255. The fade starts at 20 left with 254 and reaches 57 at 1.
      f32 alpha = 57.0f * vfpu_sqrt(k);
      if (alpha > 255.0f) alpha = 255.0f;
      const u32 colour = colour_of(psp_load_u16(reg(R_S0) + MENU_CONTEXT_TRANSFER_ITEM));
      // This draw takes the alpha in the first stack word and the sprite in the second, while the
      // plain colour draw above takes the sprite in the first.
      psp_store_u32(reg(R_SP), kit::trunc_w(alpha) & 0xFF);
      psp_store_u32(reg(R_SP) + 4, reg(R_V0));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::sext16(kit::trunc_w(static_cast<f32>(cell_x(c)) * t + u * 232.0f) & 0xFFFF);
      reg(R_A2) = kit::sext16(kit::trunc_w(static_cast<f32>(cell_y(c)) * t + u * 150.0f) & 0xFFFF);
      reg(R_A3) = 22;
      reg(R_T0) = 22;
      reg(R_T1) = psp_load_u8(colour);
      reg(R_T2) = psp_load_u8(colour + 1);
      reg(R_T3) = psp_load_u8(colour + 2);
    }
    KIT_CALL_NOADDR(8, ui_sprite_draw_rgb_stackidx);
  }
  {
    const u32 c = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_BOX_CURSOR);
    reg(R_A0) = reg(R_S0);
    // Two pixels are added on each side of the 22-pixel cell, which makes the 26-pixel cursor.
    reg(R_A1) = cell_x(c) - 2;
    reg(R_A2) = cell_y(c) - 2;
    reg(R_A3) = 26;
    reg(R_T0) = 26;
    reg(R_T1) = SPRITE_CURSOR;
  }
  KIT_CALL_NOADDR(9, ui_sprite_draw_at);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 235;
  reg(R_A2) = 153;
  reg(R_A3) = SPRITE_MARKER;
  KIT_CALL_NOADDR(10, ui_sprite_draw);
  {
    // The countdown is read as a signed halfword, so zero and negative values both draw no pulse.
    const u32 p = kit::sext16(psp_load_u16(reg(R_S0) + MENU_CONTEXT_PICK_COUNTDOWN));
    if (kit::slt(0, p)) {
      // The pick pulse: a white frame that grows from 32 toward 64 pixels and fades.
      const u32 c = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_BOX_CURSOR);
      // Masking keeps m within 0 to 31, so neither root gets a negative argument. At 31 the frame
      // is 32 pixels with alpha 250; at 15 it is about 55 pixels with alpha 174.
      const f32 m = static_cast<f32>(p & 31);
      const f32 size = (1.0f + vfpu_sqrt(31.0f - m) * PULSE_GROWTH) * 32.0f;
      // The offset grows by half of what the size grows, from 2 at 32 pixels to 18 at 64, so the
      // frame spreads evenly around a fixed centre.
      const f32 off = size * 0.5f - 16.0f + 2.0f;
      psp_store_u32(reg(R_SP), kit::trunc_w(45.0f * vfpu_sqrt(m)) & 0xFF);
      psp_store_u32(reg(R_SP) + 4, SPRITE_CURSOR);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::trunc_w(static_cast<f32>(cell_x(c) - 2) - off);
      reg(R_A2) = kit::trunc_w(static_cast<f32>(cell_y(c) - 2) - off);
      reg(R_A3) = kit::trunc_w(size);
      reg(R_T0) = reg(R_A3);
      reg(R_T1) = 255;
      reg(R_T2) = 255;
      reg(R_T3) = 255;
      KIT_CALL_NOADDR(11, ui_sprite_draw_rgb_stackidx);
    }
  }

  // The stack under the cursor: its status and description lines.
  {
    const u32 c = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_BOX_CURSOR);
    const u32 cell = reg(R_S2) + GAME_STATE_ITEM_LIST + 4 * c;
    // A taken cell is treated as an empty one by clearing the item id. The count in s7 is still
    // loaded but is used only when the id is not zero.
    reg(R_S6) = (kit::srl(reg(R_S3), c & 31) & 1) != 0 ? 0 : psp_load_u16(cell);
    reg(R_S7) = kit::sext16(psp_load_u16(cell + ITEM_STACK_COUNT));
  }
  // With no item there is no room to check and no status line, so the text comes from record 0 and
  // control goes straight to the common drawing of the line.
  if (reg(R_S6) == 0) {
    KIT_CALL_NOADDR_WITH(12, game_data_table1_record, reg(R_S2), 0);
    reg(R_S5) = reg(R_V0);
    goto line;
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S6);
  KIT_CALL_NOADDR(13, data_list_search_a);
  reg(R_S4) = kit::sext16(reg(R_V0) & 0xFFFF);  // the pouch's room
  // From here s4 changes from the room to a status: 0 for none, otherwise the text entry to show.
  // The negative test must come first, because -1 is also below a positive count and would give 2
  // instead of 1. For a stack of 5, room 4 gives 2 and room 5 gives 0.
  if (kit::slt(reg(R_S4), 0)) {
    reg(R_S4) = 1;
  } else if (kit::slt(reg(R_S4), reg(R_S7))) {
    reg(R_S4) = 2;
  } else if (reg(R_S4) == 255) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = reg(R_S6);
    KIT_CALL_NOADDR(14, pouch_count_item);
    // Room 255 alone does not decide the case: the stack is refused only if the pouch already
    // holds one, which matches the input's check before a take.
    reg(R_S4) = reg(R_V0) != 0 ? 2 : 0;
  } else {
    reg(R_S4) = 0;
  }
  if (reg(R_S4) != 0) {
    KIT_CALL_NOADDR_WITH(15, game_data_table0_record, reg(R_S2), text_number(reg(R_S4)));
    reg(R_A0) = text_system();
    reg(R_A1) = 232;
    reg(R_A2) = 178;
    reg(R_A3) = 2;
    reg(R_T0) = NAME_STRING_FORMAT;
    reg(R_T1) = reg(R_V0);
    KIT_CALL_NOADDR(16, text_printf_attr);
  }
  KIT_CALL_NOADDR_WITH(17, game_data_table1_record, reg(R_S2), reg(R_S6));
  reg(R_S5) = reg(R_V0);  // the name
  // The stack limit picks the wording. A limit of 255 uses text entry 3 with the name, a limit of
  // 1 shows the name without a count, and other limits use entry 4 with both the name and the
  // count.
  if (item_byte(reg(R_S6), ITEM_DATA_TABLE_STACK_LIMIT) == 255) {
    KIT_CALL_NOADDR_WITH(18, game_data_table0_record, reg(R_S2), text_number(3));
    reg(R_A0) = reg(R_SP) + LINE;
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = reg(R_S5);
    KIT_CALL_NOADDR(19, sprintf);
  } else if (item_byte(reg(R_S6), ITEM_DATA_TABLE_STACK_LIMIT) == 1) {
    reg(R_A0) = reg(R_SP) + LINE;
    reg(R_A1) = reg(R_S5);
    KIT_CALL_NOADDR(20, sprintf);
  } else {
    KIT_CALL_NOADDR_WITH(21, game_data_table0_record, reg(R_S2), text_number(4));
    reg(R_A0) = reg(R_SP) + LINE;
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = reg(R_S5);
    reg(R_A3) = reg(R_S7);
    KIT_CALL_NOADDR(22, sprintf);
  }
  // From here s5 points into this routine's own frame, so the line has to be drawn before the
  // frame is closed.
  reg(R_S5) = reg(R_SP) + LINE;
line:
  reg(R_A0) = text_system();
  reg(R_A1) = reg(R_S5);
  KIT_CALL_NOADDR(23, text_string_width);
  reg(R_A0) = text_system();
  // A wider text starts further left of 450. The factor is halved before the multiplication, so an
  // odd one loses its remainder: a factor of 7 and a width of 20 give 450 - 3 * 20 = 390.
  reg(R_A1) = kit::sext16((450 - kit::mul(psp_load_u8(WIDTH_FACTOR) >> 1, reg(R_V0))) & 0xFFFF);
  reg(R_A2) = 156;
  reg(R_A3) = 0;
  reg(R_T0) = NAME_STRING_FORMAT;
  reg(R_T1) = reg(R_S5);
  KIT_CALL_NOADDR(24, text_printf_attr);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(25, ge_texfilter_emit);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  // Panel numbers for items start at 24, so an empty or taken cell, with id 0, asks for panel 24
  // itself.
  reg(R_A2) = (reg(R_S6) + 24) & 0xFFFF;
  reg(R_A3) = 0xFFFFFFFF;
  KIT_CALL_NOADDR(26, ui_info_panel_draw);
epilogue:
  KIT_LABEL(0x08848510);
  KIT_FRAME_RETURN();
  KIT_END();
}


}  // namespace game::eboot
