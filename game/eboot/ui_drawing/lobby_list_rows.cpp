// Rows of the lobby's list screens: the pulsing highlight colour, the count label with its
// bracket sprites, and the required-item row with its pouch, box and needed counts.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/ui_sprite.h"

namespace game::eboot {

constexpr f32 PULSE_AMPLITUDE = 80.0f;
constexpr u32 PULSE_GREEN = 0x0000FF00;
constexpr u32 PULSE_ALPHA_BIAS = 97;  // alpha = g + 159 after the shift

// 0x08838004 ui_green_pulse_colour_get: returns green 255 with an alpha that swings on a 64-frame sine
// cycle between 79 and 239.
KIT_BODY(ui_green_pulse_colour_get) {
  KIT_ENTER(ui_green_pulse_colour_get);
  const u32 phase = (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER) & 63) << 10;
  const f32 s = pulse::vfpu_sine_radians(static_cast<f32>(kit::as_signed(phase)) * pulse::ANGLE16_TO_RADIANS);
  const u32 g = kit::trunc_w(s * PULSE_AMPLITUDE);
  kit::reg(R_V0) = kit::sll(kit::sub(g, PULSE_ALPHA_BIAS), 24) | PULSE_GREEN;
  KIT_RETURN();
}
constexpr u32 COUNT_LABEL_FORMATS[3] = {0x0893B278, 0x0893B280, 0x0893B28C};  // by digit class

// The frame of ui_count_label_draw: the three stack words of ui_sprite_draw_tinted +0 (its first
// stack arguments), the label buffer +32, the saved registers from +160.
constexpr u32 COUNT_LABEL_FRAME = 192;
constexpr u32 COUNT_LABEL_BUFFER = 32;  // 128 bytes

// 0x08837d54 ui_count_label_draw: a0 MenuContext, a1 x, a2 y, a3 index, t0 count (s16); queues
// "index + 1, message, count" and, for a count of 2 or more, two pulsing bracket sprites. The
// context lives in s0, x in s1, y in s2, the count in s3, the colour in s4 and the digit class
// in s5.
constexpr kit::frame_layout UI_COUNT_LABEL_DRAW_FRAME{
    COUNT_LABEL_FRAME, {{R_RA, 184}, {R_S6, 180}, {R_S5, 176}, {R_S4, 172}, {R_S3, 168}, {R_S2, 164}, {R_S1, 160},
         {R_S0, 156}}};
KIT_BODY(ui_count_label_draw) {
  KIT_ENTER(ui_count_label_draw);
  KIT_FRAME_OPEN(UI_COUNT_LABEL_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S6) = kit::reg(R_A3);
  kit::reg(R_S3) = kit::sext16(kit::reg(R_T0) & 0xFFFF);
  KIT_CALL_NOADDR(1, ui_green_pulse_colour_get);
  kit::reg(R_S4) = kit::reg(R_V0);
  kit::reg(R_S5) = kit::as_signed(kit::reg(R_S3)) / 100 != 0 ? 2 : (kit::as_signed(kit::reg(R_S3)) / 10 != 0 ? 1 : 0);
  kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  kit::reg(R_A1) = psp_load_u16(NUMBER_SEPARATOR_TEXT_ID);
  KIT_CALL_NOADDR(2, lobby_task::lobby_msg_text);
  kit::reg(R_A3) = kit::reg(R_V0);
  kit::reg(R_A0) = kit::reg(R_SP) + COUNT_LABEL_BUFFER;
  kit::reg(R_A1) = COUNT_LABEL_FORMATS[kit::reg(R_S5)];
  kit::reg(R_A2) = kit::add(kit::sext16(kit::reg(R_S6) & 0xFFFF), 1);
  kit::reg(R_T0) = kit::reg(R_S3);
  KIT_CALL_NOADDR(3, sprintf);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 14;
  kit::reg(R_A2) = 14;
  KIT_CALL_NOADDR(4, text_set_attr_pair);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(5, text_set_attr_302);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = kit::reg(R_S1);
  kit::reg(R_A2) = kit::reg(R_S2);
  KIT_CALL_NOADDR(6, text_set_position);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = FORMAT_ONE_STRING;
  kit::reg(R_A2) = kit::reg(R_SP) + COUNT_LABEL_BUFFER;
  KIT_CALL_NOADDR(7, text_printf_here);
  if (kit::slt(kit::reg(R_S3), 2)) goto done;
  // The two brackets, tinted with the colour's bytes (blue, green, red order in t1 to t3).
  for (kit::reg(R_S6) = 0; kit::reg(R_S6) < 2; kit::reg(R_S6) += 1) {
    psp_store_u32(kit::reg(R_SP), kit::reg(R_S4) >> 24);
    psp_store_u32(kit::reg(R_SP) + 4, UI_SPRITE_ARROW);
    psp_store_u32(kit::reg(R_SP) + 8, kit::reg(R_S6) == 0 ? 1 : 0);
    kit::reg(R_A0) = kit::reg(R_S0);
    if (kit::reg(R_S6) == 0)
      kit::reg(R_A1) = kit::sub(kit::sext16(kit::reg(R_S1) & 0xFFFF), kit::sext16(psp_load_u16(COUNT_BRACKET_LEFT))) & 0xFFFF;
    else
      kit::reg(R_A1) = kit::add(kit::add(kit::sext16(kit::reg(R_S1) & 0xFFFF), kit::sext16(psp_load_u16(COUNT_BRACKET_RIGHT))),
                                kit::mul(kit::reg(R_S5), kit::sext16(psp_load_u16(COUNT_BRACKET_STEP)))) &
                       0xFFFF;
    kit::reg(R_A2) = kit::sub(kit::sext16(kit::reg(R_S2) & 0xFFFF), kit::sext16(psp_load_u16(COUNT_BRACKET_TOP))) & 0xFFFF;
    kit::reg(R_A3) = kit::sext16(psp_load_u16(UI_SPRITE_TABLE + UI_SPRITE_SIZE * UI_SPRITE_ARROW + UI_SPRITE_WIDTH));
    kit::reg(R_T0) = kit::sext16(psp_load_u16(UI_SPRITE_TABLE + UI_SPRITE_SIZE * UI_SPRITE_ARROW + UI_SPRITE_HEIGHT));
    kit::reg(R_T1) = (kit::reg(R_S4) >> 16) & 0xFF;
    kit::reg(R_T2) = (kit::reg(R_S4) >> 8) & 0xFF;
    kit::reg(R_T3) = kit::reg(R_S4) & 0xFF;
    KIT_CALL_NOADDR(8, ui_sprite_draw_tinted);
  }
done:
  KIT_FRAME_RETURN();
}

constexpr u32 REQUIREMENT_COUNTS_X = 112;         // from the name to the counts
constexpr u32 REQUIREMENT_BOX_MAX = 999;

// The frame of item_requirement_row_draw: the two strings +16 and +20, the saved registers from
// +24.
constexpr u32 REQUIREMENT_FRAME = 56;
constexpr u32 REQUIREMENT_S1 = 16;
constexpr u32 REQUIREMENT_S2 = 20;

// The name's x (s1 + the layout's distance) plus dx, as a signed 16-bit value.
inline u32 requirement_x(u32 dx) {
  return kit::sext16(kit::add(kit::add(kit::reg(R_S1), kit::sext16(psp_load_u16(REQUIREMENT_NAME_X))), dx) & 0xFFFF);
}

// 0x088380b4 item_requirement_row_draw: a0 MenuContext, a1 x, a2 y, a3 item id (0 none), t0
// needed (s16); draws the icon, the name and the pouch, box and needed counts. The context lives
// in s0, x (signed) in s1, y in s2, the item in s3, the need in s4, the pouch count in s5 and the
// box count in s6.
constexpr kit::frame_layout ITEM_REQUIREMENT_ROW_DRAW_FRAME{
    REQUIREMENT_FRAME, {{R_RA, 52}, {R_S6, 48}, {R_S5, 44}, {R_S4, 40}, {R_S3, 36}, {R_S2, 32}, {R_S1, 28},
         {R_S0, 24}}};
KIT_BODY(item_requirement_row_draw) {
  KIT_ENTER(item_requirement_row_draw);
  KIT_FRAME_OPEN(ITEM_REQUIREMENT_ROW_DRAW_FRAME);
  for (u32 b = 0; b < 4; ++b) {
    psp_store_u8(kit::reg(R_SP) + REQUIREMENT_S1 + b, psp_load_u8(REQUIREMENT_STRING_1 + b));
    psp_store_u8(kit::reg(R_SP) + REQUIREMENT_S2 + b, psp_load_u8(REQUIREMENT_STRING_2 + b));
  }
  if ((kit::reg(R_A3) & 0xFFFF) == 0) goto done;
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::sext16(kit::reg(R_A1) & 0xFFFF);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3) & 0xFFFF;
  kit::reg(R_S4) = kit::sext16(kit::reg(R_T0) & 0xFFFF);
  kit::reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  kit::reg(R_A1) = kit::reg(R_S3);
  KIT_CALL_NOADDR(1, record_pair_table_lookup);
  kit::reg(R_S5) = kit::sext16(kit::reg(R_V0) & 0xFFFF);
  kit::reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  kit::reg(R_A1) = kit::reg(R_S3);
  KIT_CALL_NOADDR(2, item_box_total_get);
  kit::reg(R_S6) = kit::slt(kit::reg(R_V0), REQUIREMENT_BOX_MAX + 1) ? kit::reg(R_V0) : REQUIREMENT_BOX_MAX;
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S3);
  kit::reg(R_A2) = kit::reg(R_S1) & 0xFFFF;
  kit::reg(R_A3) = kit::sub(kit::sext16(kit::reg(R_S2) & 0xFFFF), 1) & 0xFFFF;
  kit::reg(R_T0) = psp_load_u16(REQUIREMENT_ICON_A);
  kit::reg(R_T1) = psp_load_u16(REQUIREMENT_ICON_B);
  kit::reg(R_T2) = 1;
  kit::reg(R_T3) = 255;
  KIT_CALL_NOADDR(3, ui_equip_record_draw);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, text_set_attr_302);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = requirement_x(0);
  kit::reg(R_A2) = kit::reg(R_S2);
  KIT_CALL_NOADDR(5, text_set_position);
  kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  kit::reg(R_A1) = kit::reg(R_S3);
  KIT_CALL_NOADDR(6, game_data_table1_record);
  kit::reg(R_A2) = kit::reg(R_V0);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = kit::slt(kit::add(kit::reg(R_S5), kit::reg(R_S6)), kit::reg(R_S4)) ? REQUIREMENT_NAME_SHORT : REQUIREMENT_NAME;
  KIT_CALL_NOADDR(7, text_printf_layout_noxy);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = requirement_x(REQUIREMENT_COUNTS_X);
  kit::reg(R_A2) = kit::reg(R_S2);
  KIT_CALL_NOADDR(8, text_set_position);
  if (kit::slt(kit::add(kit::reg(R_S5), kit::reg(R_S6)), kit::reg(R_S4))) {
    kit::reg(R_A1) = REQUIREMENT_COUNTS_ROOM;
  } else {
    kit::reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    kit::reg(R_A1) = kit::reg(R_S3);
    KIT_CALL_NOADDR(9, game_state_pair_12168_check);
    if (kit::slt(kit::reg(R_S5), psp_load_u8(ITEM_DATA_TABLE + kit::mul(ITEM_DATA_TABLE_SIZE, kit::sext16(kit::reg(R_S3))) + ITEM_DATA_TABLE_STACK_LIMIT)))
      kit::reg(R_A1) = kit::reg(R_V0) == 0 ? REQUIREMENT_COUNTS_NO_ROOM : REQUIREMENT_COUNTS_ROOM;
    else
      kit::reg(R_A1) = kit::reg(R_V0) == 0 ? REQUIREMENT_COUNTS_FULL_NO_ROOM : REQUIREMENT_COUNTS_FULL_ROOM;
  }
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A2) = kit::reg(R_S5);
  kit::reg(R_A3) = kit::reg(R_SP) + REQUIREMENT_S1;
  kit::reg(R_T0) = kit::reg(R_S6);
  kit::reg(R_T1) = kit::reg(R_SP) + REQUIREMENT_S2;
  kit::reg(R_T2) = kit::reg(R_S4);
  KIT_CALL_NOADDR(10, text_printf_layout_noxy);
done:
  KIT_FRAME_RETURN();
}

}  // namespace game::eboot
