// Icons of the menus: items by id (with the display test's and the equip check's red mark and
// the badge), icons by code, equipment icons by kind and id, the icon cells of resource 11,
// the equipment card with its page count, and the list of game-data texts.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/character_values.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/eboot/ui_drawing/ui_frame.h"
#include "game/eboot/ui_drawing/ui_icons.h"
#include "game/eboot/ui_drawing/ui_packet.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/player_character.h"

namespace game::eboot {

using kit::reg;

namespace {
u32 item_record(u32 id) { return ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * (id & 0xFFFF); }
u32 icon_colour(u32 index) { return UI_ICON_COLOURS + 4 * (index & 0xFF); }
u32 small_icon(u32 width, u32 limit) { return (width & 0xFFFF) < limit ? 1 : 0; }
// The tinted sprite's arguments (x, y, w, h from s2 .. s5) with the colour and the stack words.
void tinted_args(u32 red, u32 green, u32 blue) {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = reg(R_S4);
  reg(R_T0) = reg(R_S5);
  reg(R_T1) = red & 0xFF;
  reg(R_T2) = green & 0xFF;
  reg(R_T3) = blue & 0xFF;
}
void palette_args(u32 index) {
  const u32 c = icon_colour(index);
  tinted_args(psp_load_u8(c), psp_load_u8(c + 1), psp_load_u8(c + 2));
}
constexpr u32 SPRITE_BADGE_SMALL = 238, SPRITE_BADGE_LARGE = 132, SPRITE_RED_MARK = 133;
constexpr u32 ICON_SMALL_BELOW = 21;
constexpr u32 COLOUR_REJECTED = 10;
constexpr u32 NO_ICON = 255;
// The character's first equipment entry (the PlayerCharacter header cannot be included beside the
// MenuContext's, which names one of its fields too).
u32 badge_sprite(u32 width) { return small_icon(width, ICON_SMALL_BELOW) != 0 ? SPRITE_BADGE_SMALL : SPRITE_BADGE_LARGE; }
}  // namespace

// The icon draws keep the context in s0, the item id or colour index in s1, x, y, width and
// height in s2 .. s5. Frame 48: the stack arguments at +0 and +4, s0 +8 .. s7 +36, ra +40.
constexpr kit::frame_layout ICON_FRAME{48, {{R_RA, 40}, {R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20},
                                            {R_S4, 24}, {R_S5, 28}, {R_S6, 32}, {R_S7, 36}}};

// 0x0882e0d0 ui_item_icon_draw: a1 item id, a2 x, a3 y, t0 width, t1 height, t2 half (low byte,
// signed: 0 whole, positive the right half, negative the left). s6 = the half, s7 = the display
// test's answer.
KIT_BODY(ui_item_icon_draw) {
  KIT_ENTER(ui_item_icon_draw);
  KIT_FRAME_OPEN(ICON_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
  reg(R_S6) = kit::sext8(reg(R_T2) & 0xFF);
  if (psp_load_u8(item_record(reg(R_S1)) + ITEM_DATA_TABLE_ICON_SHAPE) != NO_ICON) {
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, item_display_test);
    reg(R_S7) = reg(R_V0) & 0xFF;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(item_record(reg(R_S1)) + ITEM_DATA_TABLE_ICON_SHAPE);
    reg(R_A2) = small_icon(reg(R_S4), ICON_SMALL_BELOW);
    KIT_CALL_NOADDR(2, ui_item_icon_sprite_get);
    palette_args(reg(R_S7) == 0 ? COLOUR_REJECTED : psp_load_u8(item_record(reg(R_S1)) + ITEM_DATA_TABLE_COLOUR));
    if (reg(R_S6) == 0) {
      psp_store_u32(reg(R_SP), reg(R_V0));
      KIT_CALL_NOADDR(3, ui_sprite_draw_rgb);
    } else {
      psp_store_u32(reg(R_SP), kit::as_signed(reg(R_S6)) > 0 ? 0 : 1);
      psp_store_u32(reg(R_SP) + 4, reg(R_V0));
      KIT_CALL_NOADDR(4, ui_sprite_draw_part_rgb);
    }
    if (reg(R_S7) == 0) {
      tinted_args(255, 0, 0);
      psp_store_u32(reg(R_SP), SPRITE_RED_MARK);
      KIT_CALL_NOADDR(5, ui_sprite_draw_rgb);
    } else if ((psp_load_u8(item_record(reg(R_S1)) + ITEM_DATA_TABLE_FLAGS) & 1) != 0) {
      tinted_args(0, 0, 0);
      reg(R_T1) = badge_sprite(reg(R_S4));
      KIT_CALL_NOADDR(6, ui_sprite_draw_at);
    }
  }
  KIT_FRAME_RETURN();
}

// 0x0882e2c0 ui_equip_record_draw: a1 item id, a2 x, a3 y, t0 width, t1 height (signed 16
// bits), t2 mode (low byte; 1 adds the marks), t3 alpha; linear filtering around the icon.
// s6 = the mode, s7 = the alpha.
KIT_BODY(ui_equip_record_draw) {
  KIT_ENTER(ui_equip_record_draw);
  KIT_FRAME_OPEN(ICON_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = kit::sext16(reg(R_T0) & 0xFFFF);
  reg(R_S5) = kit::sext16(reg(R_T1) & 0xFFFF);
  reg(R_S6) = reg(R_T2) & 0xFF;
  reg(R_S7) = reg(R_T3);
  if (psp_load_u8(item_record(reg(R_S1)) + ITEM_DATA_TABLE_ICON_SHAPE) != NO_ICON) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, ge_texfilter_emit);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(item_record(reg(R_S1)) + ITEM_DATA_TABLE_ICON_SHAPE);
    reg(R_A2) = small_icon(reg(R_S4), ICON_SMALL_BELOW);
    KIT_CALL_NOADDR(2, ui_item_icon_sprite_get);
    palette_args(psp_load_u8(item_record(reg(R_S1)) + ITEM_DATA_TABLE_COLOUR));
    psp_store_u32(reg(R_SP), reg(R_S7));
    psp_store_u32(reg(R_SP) + 4, reg(R_V0));
    KIT_CALL_NOADDR(3, ui_sprite_draw_rgb_stackidx);
    if (reg(R_S6) == 1) {
      if ((psp_load_u8(item_record(reg(R_S1)) + ITEM_DATA_TABLE_FLAGS) & 1) != 0) {
        tinted_args(255, 255, 255);
        psp_store_u32(reg(R_SP), reg(R_S7));
        psp_store_u32(reg(R_SP) + 4, badge_sprite(reg(R_S4)));
        KIT_CALL_NOADDR(4, ui_sprite_draw_rgb_stackidx);
      } else if (small_icon(reg(R_S4), ICON_SMALL_BELOW) == 0) {
        // The equip check: the current character's equipment attribute picks the masks.
        {
          const u32 ch = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
          reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
          reg(R_A1) = psp_load_u8(ch + PLAYER_CHARACTER_EQUIP_KIND);
          reg(R_A2) = psp_load_u16(ch + PLAYER_CHARACTER_EQUIP_ID);
        }
        KIT_CALL_NOADDR(5, equip_attr_byte);
        {
          const u32 c = reg(R_V0) & 0xFF;
          const u32 deny = c == 10 ? 2 : (c == 5 || c == 1) ? 4 : 6;
          const u32 ask = c == 10 ? 4 : (c == 5 || c == 1) ? 2 : 0;
          const u32 f = psp_load_u8(item_record(reg(R_S1)) + ITEM_DATA_TABLE_USE_BITS);
          reg(R_V0) = 1;  // marked
          if ((f & deny) == 0) {
            reg(R_V0) = 0;
            if ((f & ask) != 0) reg(R_V0) = 2;  // asks the character's mask
          }
        }
        if (reg(R_V0) == 2) {
          reg(R_A0) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
          KIT_CALL_NOADDR(6, character_equip_mask_get);
          reg(R_V0) = (reg(R_V0) >> (psp_load_u16(item_record(reg(R_S1)) + ITEM_DATA_TABLE_CATEGORY) & 31) & 1) == 0 ? 1 : 0;
        }
        if (reg(R_V0) == 1) {
          tinted_args(255, 0, 0);
          psp_store_u32(reg(R_SP), SPRITE_RED_MARK);
          KIT_CALL_NOADDR(7, ui_sprite_draw_rgb);
        }
      }
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(8, ge_texfilter_emit);
  }
  KIT_FRAME_RETURN();
}

// 0x0882e53c ui_icon_code_draw: a1 icon code (low byte), a2 colour index (low byte), a3 x, t0 y,
// t1 width, t2 height; nothing for code 255.
KIT_BODY(ui_icon_code_draw) {
  KIT_ENTER(ui_icon_code_draw);
  KIT_FRAME_OPEN(ICON_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2) & 0xFF;
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_T0);
  reg(R_S4) = reg(R_T1);
  reg(R_S5) = reg(R_T2);
  if ((reg(R_A1) & 0xFF) != NO_ICON) {
    reg(R_A1) &= 0xFF;
    reg(R_A2) = small_icon(reg(R_S4), ICON_SMALL_BELOW);
    KIT_CALL_NOADDR(1, ui_item_icon_sprite_get);
    palette_args(reg(R_S1));
    psp_store_u32(reg(R_SP), reg(R_V0));
    KIT_CALL_NOADDR(2, ui_sprite_draw_rgb);
  }
  KIT_FRAME_RETURN();
}

// 0x08831338 ui_equip_icon_draw: a1 kind, a2 id, a3 x, t0 y, t1 width, t2 height, t3 alpha,
// stack 0 the colour variant flag. The reference {kind, id} is built at +44 of the frame;
// s1 = the colour word across the sprite lookup.
constexpr u32 EQUIP_REFERENCE = 44;
KIT_BODY(ui_equip_icon_draw) {
  KIT_ENTER(ui_equip_icon_draw);
  KIT_FRAME_OPEN(ICON_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_T0);
  reg(R_S4) = kit::sext16(reg(R_T1) & 0xFFFF);
  reg(R_S5) = kit::sext16(reg(R_T2) & 0xFFFF);
  reg(R_S6) = reg(R_T3) & 0xFF;
  reg(R_S7) = psp_load_u32(reg(R_SP) + 48) & 0xFF;
  psp_store_u8(reg(R_SP) + EQUIP_REFERENCE + 1, static_cast<u8>(reg(R_A1)));
  psp_store_u16(reg(R_SP) + EQUIP_REFERENCE + 2, static_cast<u16>(reg(R_A2)));
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) &= 0xFF;
  reg(R_A2) &= 0xFFFF;
  KIT_CALL_NOADDR(1, equip_kind_dispatch_b);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_V0) & 0xFF;
  reg(R_A2) = reg(R_S6);
  reg(R_A3) = reg(R_S7);
  KIT_CALL_NOADDR(2, ui_equip_icon_colour_get);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + EQUIP_REFERENCE;
  reg(R_A2) = small_icon(reg(R_S4), 24);
  KIT_CALL_NOADDR(3, ui_equip_icon_sprite_get);
  tinted_args(reg(R_S1) >> 16, reg(R_S1) >> 8, reg(R_S1));
  psp_store_u32(reg(R_SP), reg(R_S1) >> 24);
  psp_store_u32(reg(R_SP) + 4, reg(R_V0));
  KIT_CALL_NOADDR(4, ui_sprite_draw_rgb_stackidx);
  KIT_FRAME_RETURN();
}

// 0x08831418 ui_equip_icon_draw_16: a1 kind, a2 id, a3 x, t0 y, t1 the address of a colour word
// 0xAARRGGBB; the small icon at 16 x 16. s1 = the colour word's address.
KIT_BODY(ui_equip_icon_draw_16) {
  KIT_ENTER(ui_equip_icon_draw_16);
  KIT_FRAME_OPEN(ICON_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_T1);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_T0);
  reg(R_S4) = 16;
  reg(R_S5) = 16;
  psp_store_u8(reg(R_SP) + EQUIP_REFERENCE + 1, static_cast<u8>(reg(R_A1)));
  psp_store_u16(reg(R_SP) + EQUIP_REFERENCE + 2, static_cast<u16>(reg(R_A2)));
  reg(R_A1) = reg(R_SP) + EQUIP_REFERENCE;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(1, ui_equip_icon_sprite_get);
  {
    const u32 colour = psp_load_u32(reg(R_S1));
    tinted_args(colour >> 16, colour >> 8, colour);
    psp_store_u32(reg(R_SP), colour >> 24);
  }
  psp_store_u32(reg(R_SP) + 4, reg(R_V0));
  KIT_CALL_NOADDR(2, ui_sprite_draw_rgb_stackidx);
  KIT_FRAME_RETURN();
}

// 0x0882fd68 ui_icon_cell_find: a1 key (low byte); v0 = the first of the 62 rows that carries
// it, or 0. The search keeps the row in v0 and the rows left in v1.
KIT_ENTRIES(ui_icon_cell_find, inner(0x0882fd78));
KIT_BODY(ui_icon_cell_find) {
  KIT_BEGIN(ui_icon_cell_find);
  reg(R_A1) &= 0xFF;
  reg(R_V0) = UI_ICON_CELL_ROWS;
  reg(R_V1) = AWARD_TABLE_ENTRY_COUNT;
  KIT_LABEL(0x0882fd78);
  do {
    if (psp_load_u8(reg(R_V0) + AWARD_TABLE_ENTRY_ID) == reg(R_A1)) KIT_RETURN();
    reg(R_V0) = kit::add(reg(R_V0), AWARD_TABLE_ENTRY_SIZE);
    reg(R_V1) = kit::sub(reg(R_V1), 1);
  } while (reg(R_V1) != 0);
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x0882fda4 ui_icon_cell_framed_draw: a1 x, a2 y, a3 key; the frame sprite 175 at 88 x 64 and
// the key's cell inside it. Frame 32: ra +12, s0 +16 .. s3 +28; s0 = the context, s1 = x, s2 = y,
// s3 = the key.
constexpr kit::frame_layout UI_ICON_CELL_FRAMED_DRAW_FRAME{32, {{R_RA, 12}}};
KIT_BODY(ui_icon_cell_framed_draw) {
  KIT_ENTER(ui_icon_cell_framed_draw);
  KIT_FRAME_OPEN(UI_ICON_CELL_FRAMED_DRAW_FRAME);
  ui_save_range(R_S0, R_S3, 16);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_A3) = 88;
  reg(R_T0) = 64;
  reg(R_T1) = 175;
  KIT_CALL_NOADDR(1, ui_sprite_draw_at);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(2, ui_icon_cell_find);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S1), 20) & 0xFFFF;
    reg(R_A2) = kit::add(reg(R_S2), 7) & 0xFFFF;
    reg(R_A3) = psp_load_u8(reg(R_V0) + AWARD_TABLE_ENTRY_U);
    reg(R_T0) = psp_load_u8(reg(R_V0) + AWARD_TABLE_ENTRY_V);
    KIT_CALL_NOADDR(3, ui_icon_cell_draw);
  }
  ui_restore_range(R_S0, R_S3, 16);
  KIT_FRAME_RETURN();
}

// 0x0882fe34 ui_icon_cell_draw: a1 x, a2 y, a3 u, t0 v (low 16 bits each); the 36 x 36 cell at
// (u, v) of pack entry 2 of resource 11 stretched over 51 x 51 pixels, white, with linear
// filtering. Frame 96: the packet at +0 (15 words), s0 +64 .. s4 +80, ra +84.
constexpr kit::frame_layout UI_ICON_CELL_DRAW_FRAME{96, {{R_RA, 84}}};
KIT_ENTRIES(ui_icon_cell_draw, inner(0x08830000));
KIT_BODY(ui_icon_cell_draw) {
  KIT_BEGIN(ui_icon_cell_draw);
  KIT_FRAME_OPEN(UI_ICON_CELL_DRAW_FRAME);
  ui_save_range(R_S0, R_S4, 64);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2) & 0xFFFF;
  reg(R_S3) = reg(R_A3) & 0xFFFF;
  reg(R_S4) = reg(R_T0) & 0xFFFF;
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, ge_texfilter_emit);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = UI_ICON_CELL_TEXTURE;
  reg(R_A2) = UI_ICON_CELL_RESOURCE;
  KIT_CALL_NOADDR(2, ui_texture_bind);
  {
    const u32 u = reg(R_S3), v = reg(R_S4), x = reg(R_S1), y = reg(R_S2);
    const u32 words[6] = {ui_pair(u, v),           ui_pair(0xFFFF, x),           y,
                          ui_pair(u + 36, v + 36), ui_pair(0xFFFF, kit::add(x, 51)), kit::add(y, 51) & 0xFFFF};
    ui_store_words(reg(R_SP), words, 6);
    ui_textured_commands(reg(R_SP) + 24, GE_VTYPE_TEXTURED_5551);
  }
  if (ui_packet_reserve(reg(R_S0), reg(R_SP), 6, UI_TEXTURED_COMMANDS, UI_TEXTURED_BASE_WORD)) {
    UI_PACKET_COPY(0x08830000);
    UI_PACKET_LINK(3);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, ge_texfilter_emit);
  ui_restore_range(R_S0, R_S4, 64);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
