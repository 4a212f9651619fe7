// The numbers the icon drawers need: the UiSpriteTable index of an item or equipment icon, the
// tint of an equipment icon and the text colour of a name, from small tables of the game's data.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {
constexpr u32 EQUIP_ID_LIMIT = 1501;
}  // namespace

// 0x088303b8 ui_item_icon_sprite_get: a1 item icon code (low 16 bits), a2 size row (low byte).
KIT_BODY(ui_item_icon_sprite_get) {
  KIT_ENTER(ui_item_icon_sprite_get);
  reg(R_V0) = psp_load_u16(ITEM_ICON_SPRITES + 112 * (reg(R_A2) & 0xFF) + 2 * (reg(R_A1) & 0xFFFF));
  KIT_RETURN();
}

// 0x0883029c ui_equip_icon_sprite_get: a1 an EquipEntry (byte +1 kind, u16 +2 id), a2 size row;
// ids of 1501 and above give 113 or 225, kinds 5 and 6 go by the equipment's attribute byte,
// the other kinds by the kind. Frame 16: s0 +0, ra +4; s0 = the size row.
constexpr kit::frame_layout UI_EQUIP_ICON_SPRITE_GET_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(ui_equip_icon_sprite_get) {
  KIT_ENTER(ui_equip_icon_sprite_get);
  {
    const u32 row = reg(R_A2) & 0xFF, id = psp_load_u16(reg(R_A1) + 2), kind = psp_load_u8(reg(R_A1) + 1);
    if (id >= EQUIP_ID_LIMIT) {
      reg(R_V0) = row == 0 ? 113 : 225;
      KIT_RETURN();
    }
    if (kind - 5 >= 2) {
      reg(R_V0) = psp_load_u8(EQUIP_KIND_SPRITES + 5 * row + kind);
      KIT_RETURN();
    }
  }
  KIT_FRAME_OPEN(UI_EQUIP_ICON_SPRITE_GET_FRAME);
  reg(R_S0) = reg(R_A2) & 0xFF;
  reg(R_A2) = psp_load_u16(reg(R_A1) + 2);
  reg(R_A1) = psp_load_u8(reg(R_A1) + 1);
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  KIT_CALL_NOADDR(1, equip_attr_byte);
  reg(R_V0) = psp_load_u16(EQUIP_ATTR_SPRITES + 22 * reg(R_S0) + 2 * (reg(R_V0) & 0xFF));
  KIT_FRAME_RETURN();
}

// 0x08830354 ui_equip_icon_colour_get: a1 colour code, a2 alpha, a3 second-set flag (low bytes);
// v0 = the colour word 0xAARRGGBB.
KIT_BODY(ui_equip_icon_colour_get) {
  KIT_ENTER(ui_equip_icon_colour_get);
  {
    const u32 code = (reg(R_A3) & 0xFF) != 0 ? (reg(R_A1) + 10) & 0xFF : reg(R_A1) & 0xFF;
    const u32 i = psp_load_u8(EQUIP_COLOUR_INDEX + code);
    reg(R_V0) = psp_load_u32(EQUIP_COLOURS + 4 * i) | (reg(R_A2) & 0xFF) << 24;
  }
  KIT_RETURN();
}

// 0x088303a0 ui_byte_table_get: a1 code (low byte); v0 = the name's text colour code.
KIT_BODY(ui_byte_table_get) {
  KIT_ENTER(ui_byte_table_get);
  reg(R_V0) = psp_load_u8(NAME_COLOURS + (reg(R_A1) & 0xFF));
  KIT_RETURN();
}

}  // namespace game::eboot
