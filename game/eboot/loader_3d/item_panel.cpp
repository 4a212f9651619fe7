// The item selector's bars and slot routines: the three-piece plain and header bars, the top
// layer's header bar and marks, a pouch slot's coloured bar and right-aligned label, and the
// count of selectable pouch slots.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/item_data_table.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 PLAIN_LEFT = 33, PLAIN_MIDDLE = 34, PLAIN_RIGHT = 35;
constexpr u32 HEADER_LEFT = 41, HEADER_MIDDLE = 42, HEADER_RIGHT = 43;
constexpr u32 SLOT_LEFT_PLAIN = 37, SLOT_LEFT = 38, SLOT_MIDDLE = 39, SLOT_RIGHT = 40;
constexpr u32 SLOT_STRIPE = 412, SLOT_CHOSEN_A = 383, SLOT_CHOSEN_B = 384;
constexpr u32 MARK_LOW = 52, MARK_HIGH = 51;
constexpr u32 SECOND_LIST_DRAWN = 0x2;  // ui_flags
constexpr u32 MARK_LOW_PRESSED = 0x10, MARK_HIGH_PRESSED = 0x08;

constexpr u32 NO_SLOT = 0xFF;
constexpr u32 GREY = 128 | 128 << 8 | 128 << 16;
constexpr u32 BARE_NAME_ITEM = 128;
constexpr u32 MARKED_ATTR = 5;

u32 sprite_width(u32 sprite) {
  return kit::sext16(psp_load_u16(UI_SPRITE_TABLE + UI_SPRITE_SIZE * sprite + UI_SPRITE_WIDTH));
}
u32 item_byte(u32 item, u32 offset) { return psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * item + offset); }
u32 character(u32 ctx) { return psp_load_u32(ctx + MENU_CONTEXT_PLAYER); }

}  // namespace

constexpr kit::frame_layout PANEL_THREE_PIECE_BAR_FRAME{
    32, {{R_RA, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
// The three-piece bars: a0 context, a1 x, a2 y, a3 width, t0 height; x and width as unsigned
// halfwords; the left cap is taken as wide as sprite CAP. s0 context, s1 x, s2 y, s3 width, s4
// height; frame s0 +0 .. s4 +16, ra +20.
#define PANEL_THREE_PIECE_BAR(LEFT, MIDDLE, RIGHT, CAP)                                           \
  KIT_FRAME_OPEN(PANEL_THREE_PIECE_BAR_FRAME);                                                  \
  reg(R_S0) = reg(R_A0);                                                                        \
  reg(R_S1) = reg(R_A1) & 0xFFFF;                                                               \
  reg(R_S2) = reg(R_A2);                                                                        \
  reg(R_S3) = reg(R_A3) & 0xFFFF;                                                               \
  reg(R_S4) = reg(R_T0);                                                                        \
  KIT_CALL_NOADDR_WITH(1, ui_sprite_draw, reg(R_S0), reg(R_S1), reg(R_S2), (LEFT));             \
  KIT_CALL_NOADDR_WITH(2, ui_sprite_draw_at, reg(R_S0), (reg(R_S1) + sprite_width(CAP)) & 0xFFFF, \
                  reg(R_S2), \
                  (reg(R_S3) - sprite_width(CAP) - sprite_width(RIGHT)) & 0xFFFF, \
                  reg(R_S4), (MIDDLE));                                                                                                    \
  KIT_CALL_NOADDR_WITH(3, ui_sprite_draw, reg(R_S0), (reg(R_S1) + reg(R_S3) - sprite_width(RIGHT)) & 0xFFFF, reg(R_S2), (RIGHT)); \
  KIT_FRAME_CLOSE()

// 0x0884711c ui_plain_bar_draw: both caps are as wide as sprite 35.
KIT_BODY(ui_plain_bar_draw) {
  KIT_ENTER(ui_plain_bar_draw);
  PANEL_THREE_PIECE_BAR(PLAIN_LEFT, PLAIN_MIDDLE, PLAIN_RIGHT, PLAIN_RIGHT);
  KIT_RETURN();
}

// 0x08847418 ui_header_bar_draw: caps of sprites 41 and 43, each its own width.
KIT_BODY(ui_header_bar_draw) {
  KIT_ENTER(ui_header_bar_draw);
  PANEL_THREE_PIECE_BAR(HEADER_LEFT, HEADER_MIDDLE, HEADER_RIGHT, HEADER_LEFT);
  KIT_RETURN();
}

// 0x08846fac item_panel_top_draw: a0 MenuContext; in a frame whose second-selector list was
// drawn, the header bar and the two marks, each 2 pixels lower while its button bit is set.
// s0 the context.
constexpr kit::frame_layout ITEM_PANEL_TOP_DRAW_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(item_panel_top_draw) {
  KIT_ENTER(item_panel_top_draw);
  if ((psp_load_u32(reg(R_A0) + MENU_CONTEXT_UI_FLAGS) & SECOND_LIST_DRAWN) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(ITEM_PANEL_TOP_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = psp_load_u16(ITEM_PANEL_HEADER_X);
  reg(R_A2) = psp_load_u16(HEADER_Y);
  reg(R_A3) = psp_load_u16(HEADER_W);
  reg(R_T0) = psp_load_u16(HEADER_H);
  KIT_CALL_NOADDR(1, ui_header_bar_draw);
  KIT_CALL_NOADDR_WITH(2, ui_sprite_draw, reg(R_S0), psp_load_u16(MARK_X), psp_load_u16(MARK_LOW_Y) +
                   ((psp_load_u8(character(reg(R_S0)) + PLAYER_CHARACTER_ITEM_NOTICE) & MARK_LOW_PRESSED) != 0 ? 2 : 0), MARK_LOW);
  KIT_CALL_NOADDR_WITH(3, ui_sprite_draw, reg(R_S0), psp_load_u16(MARK_X), psp_load_u16(MARK_HIGH_Y) +
                   ((psp_load_u8(character(reg(R_S0)) + PLAYER_CHARACTER_ITEM_NOTICE) & MARK_HIGH_PRESSED) != 0 ? 2 : 0), MARK_HIGH);
  KIT_FRAME_RETURN();
}

// ui_sprite_draw_rgb(s0, X, s2, W, s4, the colour in s6, stack word 0 = SPRITE).
#define PANEL_SPRITE_RGB(N, X, W, SPRITE)             \
  reg(R_A0) = reg(R_S0);                              \
  reg(R_A1) = (X);                                    \
  reg(R_A2) = reg(R_S2);                              \
  reg(R_A3) = (W);                                    \
  reg(R_T0) = reg(R_S4);                              \
  reg(R_T1) = reg(R_S6) & 0xFF;                       \
  reg(R_T2) = reg(R_S6) >> 8 & 0xFF;                  \
  reg(R_T3) = reg(R_S6) >> 16 & 0xFF;                 \
  psp_store_u32(reg(R_SP), (SPRITE));                 \
  KIT_CALL_NOADDR(N, ui_sprite_draw_rgb)

// 0x088471d8 pouch_slot_bar_draw: a0 MenuContext, a1 x, a2 y, a3 width, t0 height, t1 slot
// (0xFF none); the bar in the colour of the slot's item. Frame: the sprite's stack word +0,
// s0-s6 +4..+28, ra +32; s0 context, s1 x, s2 y, s3 width (x and width signed halfwords), s4
// height, s5 slot, s6 the colour (red | green << 8 | blue << 16).
constexpr kit::frame_layout POUCH_SLOT_BAR_DRAW_FRAME{
    48, {{R_RA, 32}, {R_S6, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(pouch_slot_bar_draw) {
  KIT_ENTER(pouch_slot_bar_draw);
  KIT_FRAME_OPEN(POUCH_SLOT_BAR_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1));
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = kit::sext16(reg(R_A3));
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1) & 0xFF;
  reg(R_S6) = GREY;
  if (reg(R_S5) != NO_SLOT) {
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S5);
    KIT_CALL_NOADDR(1, pouch_slot_ptr);
    {
      const u32 colour = UI_ICON_COLOURS + 4 * item_byte(psp_load_u16(reg(R_V0)), ITEM_DATA_TABLE_COLOUR);
      reg(R_S6) = psp_load_u8(colour) | psp_load_u8(colour + 1) << 8 | psp_load_u8(colour + 2) << 16;
    }
  }
  KIT_CALL_NOADDR_WITH(2, ui_sprite_draw_at, reg(R_S0), kit::sext16(reg(R_S1) + sprite_width(SLOT_LEFT)), reg(R_S2), kit::sext16(reg(R_S3) - sprite_width(SLOT_LEFT) - sprite_width(SLOT_RIGHT)), reg(R_S4), SLOT_MIDDLE);
  KIT_CALL_NOADDR_WITH(3, ui_sprite_draw_at, reg(R_S0), kit::sext16(reg(R_S1) + reg(R_S3) - sprite_width(SLOT_RIGHT)), reg(R_S2), kit::sext16(sprite_width(SLOT_RIGHT)), reg(R_S4), SLOT_RIGHT);
  if (psp_load_u8(character(reg(R_S0)) + PLAYER_CHARACTER_KIND) == POUCH_KIND_CHARACTER) {
    KIT_CALL_NOADDR_WITH(4, ui_sprite_draw_at, reg(R_S0), reg(R_S1), reg(R_S2), kit::sext16(sprite_width(SLOT_LEFT)), reg(R_S4), SLOT_LEFT_PLAIN);
    if (reg(R_S5) != NO_SLOT) {
      reg(R_A0) = game_state();
      reg(R_A1) = reg(R_S5);
      KIT_CALL_NOADDR(5, pouch_slot_ptr);
      if (psp_load_u16(reg(R_V0)) != BARE_NAME_ITEM) {
        KIT_CALL_NOADDR_WITH(6, ui_sprite_draw_rgb, reg(R_S0), kit::sext16(reg(R_S1) + 1), reg(R_S2), 16, reg(R_S4), reg(R_S6) & 0xFF, reg(R_S6) >> 8 & 0xFF, reg(R_S6) >> 16 & 0xFF, ::kit::stacked(SLOT_STRIPE));
        if (psp_load_u8(character(reg(R_S0)) + PLAYER_CHARACTER_BOUND_COPY) == reg(R_S5)) {
          KIT_CALL_NOADDR_WITH(7, ui_sprite_draw, reg(R_S0), kit::sext16(reg(R_S1) + 3), reg(R_S2), SLOT_CHOSEN_A);
          KIT_CALL_NOADDR_WITH(8, ui_sprite_draw, reg(R_S0), kit::sext16(reg(R_S1) + 12), reg(R_S2), SLOT_CHOSEN_B);
        }
      }
    }
  } else {
    PANEL_SPRITE_RGB(9, reg(R_S1), kit::sext16(sprite_width(SLOT_LEFT)), SLOT_LEFT);
  }
  KIT_FRAME_RETURN();
}

// 0x088474dc pouch_slot_label_draw: a0 MenuContext, a1 slot (0xFF none), a2 y; v0 1 when the
// slot's name (and count) was queued right-aligned, else 0. Frame: the 32-byte label +16,
// s0-s4 +48..+64, ra +68, the count's low byte +72; s0 context, s1 slot, s2 y, s3 the item id, s4 the name, later the x
// offset of item 128.
constexpr kit::frame_layout POUCH_SLOT_LABEL_DRAW_FRAME{
    80, {{R_RA, 68}, {R_S4, 64}, {R_S3, 60}, {R_S2, 56}, {R_S1, 52}, {R_S0, 48}}};
KIT_BODY(pouch_slot_label_draw) {
  KIT_ENTER(pouch_slot_label_draw);
  if ((reg(R_A1) & 0xFF) == NO_SLOT) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(POUCH_SLOT_LABEL_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, pouch_slot_ptr);
  reg(R_S3) = psp_load_u16(reg(R_V0));
  reg(R_S4) = psp_load_u8(reg(R_V0) + 2);  // the count's low byte
  if ((item_byte(reg(R_S3), ITEM_DATA_TABLE_USE_BITS) & 0x6) == 0 || reg(R_S4) == 0) {
    reg(R_V0) = 0;
    goto done;
  }
  {
    const u32 c = character(reg(R_S0));
    u32 attr;
    if (psp_load_u8(c + PLAYER_CHARACTER_KIND) == POUCH_KIND_CHARACTER) {
      attr = psp_load_u8(c + PLAYER_CHARACTER_BOUND_COPY) == reg(R_S1) ? MARKED_ATTR : 0;
    } else {
      attr = item_byte(reg(R_S3), ITEM_DATA_TABLE_CATEGORY) == psp_load_u8(c + PLAYER_CHARACTER_CLASS) ? 0 : MARKED_ATTR;
    }
    reg(R_A0) = text_system();
    reg(R_A1) = attr;
  }
  KIT_CALL_NOADDR(2, text_set_attr_302);
  // The count's low byte goes to the frame's top while s4 holds the name.
  psp_store_u32(reg(R_SP) + 72, reg(R_S4));
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(3, game_data_table1_record);
  reg(R_S4) = reg(R_V0);
  if (reg(R_S3) == BARE_NAME_ITEM) {
    reg(R_A0) = reg(R_SP) + 16;
    reg(R_A1) = NAME_STRING_FORMAT;
    reg(R_A2) = reg(R_S4);
    KIT_CALL_NOADDR(4, sprintf);
  } else if (item_byte(reg(R_S3), ITEM_DATA_TABLE_STACK_LIMIT) == ITEM_DATA_TABLE_SINGLE_PIECE) {
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(SINGLE_FORMAT_TEXT);
    KIT_CALL_NOADDR(5, game_data_table0_record);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = reg(R_SP) + 16;
    reg(R_A2) = reg(R_S4);
    KIT_CALL_NOADDR(6, sprintf);
  } else {
    reg(R_A0) = reg(R_SP) + 16;
    reg(R_A1) = NAME_COUNT_FORMAT;
    reg(R_A2) = reg(R_S4);
    reg(R_A3) = psp_load_u32(reg(R_SP) + 72);
    KIT_CALL_NOADDR(7, sprintf);
  }
  reg(R_S4) = reg(R_S3) == BARE_NAME_ITEM ? 4 : 0;
  reg(R_A0) = text_system();
  reg(R_A1) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(8, text_string_width);
  reg(R_A1) = kit::sext16(psp_load_u16(LABEL_RIGHT) - reg(R_S4) - kit::sra(kit::mul(14, reg(R_V0)), 2));
  reg(R_A0) = text_system();
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = NAME_STRING_FORMAT;
  reg(R_T0) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(9, text_printf);
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
}

// 0x0884706c pouch_selectable_count: v0 how many of pouch slots 0-23 hold at least one of an
// item whose kind byte is 1. s0 the slot, s1 the count (both signed halfwords), s2 the slot's
// record; the loop 0x08847088 is entered with s0 and s1 live.
constexpr kit::frame_layout POUCH_SELECTABLE_COUNT_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(pouch_selectable_count, inner(0x08847088));
KIT_BODY(pouch_selectable_count) {
  KIT_BEGIN(pouch_selectable_count);
  KIT_FRAME_OPEN(POUCH_SELECTABLE_COUNT_FRAME);
  reg(R_S0) = 0;
  reg(R_S1) = 0;
  KIT_LABEL(0x08847088);
  while (kit::slt(reg(R_S0), POUCH_LIVE_SLOTS)) {
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, pouch_slot_ptr);
    reg(R_S2) = reg(R_V0);
    if (!kit::slt(kit::sext16(psp_load_u16(reg(R_S2) + 2)), 1) && psp_load_u16(reg(R_S2)) != 0) {
      reg(R_A0) = game_state();
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(2, pouch_slot_item_data);
      if (psp_load_u8(reg(R_V0) + ITEM_DATA_TABLE_USE_BITS) == 1) reg(R_S1) = kit::sext16(reg(R_S1) + 1);
    }
    reg(R_S0) = kit::sext16(reg(R_S0) + 1);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef PANEL_THREE_PIECE_BAR
#undef PANEL_SPRITE_RGB

}  // namespace game::eboot
