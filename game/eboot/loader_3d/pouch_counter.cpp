// The HUD's counter of the pouch slot a kind-10 character has selected: a box in the item's
// colour with the tens figure beside it and one sprite per unit.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game/kit/split_frame_close.h"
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

constexpr u32 NO_SELECTION = 255, POUCH_SLOTS = 25;
constexpr u32 SPRITE_TENS_BOX = 374, SPRITE_UNIT = 373, SPRITE_NONE = 382;

// The 64-byte frame: the sprite's stack word +0, s0 +28, s1 +32, s2 +36, s3 +40, ra +44, the
// figure's text +48.
constexpr u32 FRAME = 64, TEXT = 48;

}  // namespace

// ui_sprite_draw_rgb(context, x, y, w, h, the colour record's R, G, B or grey, sprite).
#define COUNTER_SPRITE(N, X, W, GREY, SPRITE)                                  \
  psp_store_u32(reg(R_SP), (SPRITE));                                          \
  reg(R_A0) = reg(R_S3);                                                       \
  reg(R_A1) = (X);                                                             \
  reg(R_A2) = 30;                                                              \
  reg(R_A3) = (W);                                                             \
  reg(R_T0) = 16;                                                              \
  reg(R_T1) = (GREY) ? 128 : psp_load_u8(reg(R_S0));                           \
  reg(R_T2) = (GREY) ? 128 : psp_load_u8(reg(R_S0) + 1);                       \
  reg(R_T3) = (GREY) ? 128 : psp_load_u8(reg(R_S0) + 2);                       \
  KIT_CALL_NOADDR(N, ui_sprite_draw_rgb)

// 0x08842d3c hud_pouch_item_counter_draw: a0 MenuContext. At every entry s3 = the context,
// s0 = the colour record, s1 = the next unit's x and s2 = the units left; the unit loop
// (0x08842e74) starts with v0 = the unit sprite.
constexpr kit::frame_layout HUD_POUCH_ITEM_COUNTER_DRAW_FRAME{FRAME, {
    {R_RA, 44}, {R_S3, 40}, {R_S2, 36}, {R_S1, 32}, {R_S0, 28}}};
KIT_ENTRIES(hud_pouch_item_counter_draw, inner(0x08842e74), inner(0x08842ebc), resume(0x08842ecc),
            inner(0x08842ed0));
KIT_BODY(hud_pouch_item_counter_draw) {
  KIT_BEGIN(hud_pouch_item_counter_draw);
  KIT_FRAME_OPEN(HUD_POUCH_ITEM_COUNTER_DRAW_FRAME);
  reg(R_S3) = reg(R_A0);
  // A slot past the pouch's 25 shows as no selection.
  if (psp_load_u8(psp_load_u32(reg(R_S3) + MENU_CONTEXT_PLAYER) + PLAYER_CHARACTER_BOUND_COPY) >= POUCH_SLOTS) {
    goto none;
  }
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, pouch_slot_ptr);
  {
    const u32 slot = reg(R_V0) + 4 * psp_load_u8(psp_load_u32(reg(R_S3) + MENU_CONTEXT_PLAYER) + PLAYER_CHARACTER_BOUND_COPY);
    const u32 item = psp_load_u16(slot);
    const u32 n = psp_load_u8(slot + 2);
    reg(R_S0) = UI_ICON_COLOURS + 4 * psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * item + ITEM_DATA_TABLE_COLOUR);
    reg(R_S2) = n % 10;
    reg(R_S1) = n / 10;  // the tens until the figure is printed
  }
  KIT_CALL_NOADDR_WITH(2, ui_sprite_draw_rgb, reg(R_S3), 60, 30, 18, 16, ((reg(R_S1) == 0)) ? 128 : psp_load_u8(reg(R_S0)), ((reg(R_S1) == 0)) ? 128 : psp_load_u8(reg(R_S0) + 1), ((reg(R_S1) == 0)) ? 128 : psp_load_u8(reg(R_S0) + 2), ::kit::stacked(SPRITE_TENS_BOX));
  reg(R_A0) = reg(R_SP) + TEXT;
  reg(R_A1) = TENS_FORMAT;
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(3, sprintf);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 80;
  reg(R_A2) = 30;
  reg(R_A3) = 1;
  reg(R_T0) = 0;
  reg(R_T1) = reg(R_SP) + TEXT;
  reg(R_T2) = 1;
  reg(R_T3) = 2;
  KIT_CALL_NOADDR(4, text_print_offset);
  reg(R_S1) = 120;
  reg(R_V0) = SPRITE_UNIT;
  while (reg(R_S2) != 0) {
    KIT_LABEL(0x08842e74);
    KIT_CALL_NOADDR_WITH(5, ui_sprite_draw_rgb, reg(R_S3), reg(R_S1), 30, 12, 16, (false) ? 128 : psp_load_u8(reg(R_S0)), (false) ? 128 : psp_load_u8(reg(R_S0) + 1), (false) ? 128 : psp_load_u8(reg(R_S0) + 2), ::kit::stacked(reg(R_V0)));
    reg(R_S1) += 14;
    reg(R_S2) -= 1;
    reg(R_V0) = SPRITE_UNIT;
  }
  goto exit;
none:
  KIT_LABEL(0x08842ebc);
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 60;
  reg(R_A2) = 32;
  reg(R_A3) = SPRITE_NONE;
  KIT_CALL(0x08842ec4, ui_sprite_draw);  // resumes at the exit, 0x08842ecc
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x08842ed0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef COUNTER_SPRITE

}  // namespace game::eboot
