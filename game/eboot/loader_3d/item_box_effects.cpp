// The item box's two short effects: the pick countdown on the cursor cell and the transfer, whose
// length in frames follows the distance from the taken cell to the icon's landing point.
#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 PICK_FRAMES = 31;
constexpr u32 CELL_DX = 28, CELL_DY = 24, LANDING_DY = 94;
constexpr u32 TRANSFER_SPEED = 0x3FD9999A;  // 1.7f
constexpr u32 TRANSFER_SCALE = 0x3DCCCCCD;  // 0.1f

// trunc.w.s through the unsigned conversion: 2^31 is taken off a value that large first.
u32 trunc_unsigned(f32 t) {
  if (t >= 2147483648.0f) return kit::trunc_w(t - 2147483648.0f) | 0x80000000u;
  return kit::trunc_w(t);
}

}  // namespace

// 0x0884853c item_box_transfer_effect_start: a0 MenuContext, a1 item id, a2 cell; records the
// transfer and its length, 1.7 x 0.1 of the cell's distance from the landing point. The square
// root is the VFPU's, through the 16-byte frame.
constexpr kit::frame_layout ITEM_BOX_TRANSFER_EFFECT_START_FRAME{16, {}};
KIT_BODY(item_box_transfer_effect_start) {
  KIT_ENTER(item_box_transfer_effect_start);
  KIT_FRAME_OPEN(ITEM_BOX_TRANSFER_EFFECT_START_FRAME);
  psp_store_u16(reg(R_A0) + MENU_CONTEXT_TRANSFER_ITEM, reg(R_A1) & 0xFFFF);
  psp_store_u8(reg(R_A0) + MENU_CONTEXT_TRANSFER_CELL, reg(R_A2) & 0xFF);
  const u32 k = psp_load_u8(reg(R_A0) + MENU_CONTEXT_TRANSFER_CELL);
  const f32 dx = static_cast<f32>(kit::as_signed((k & 7) * CELL_DX));
  const f32 dy = static_cast<f32>(kit::as_signed((k >> 3) * CELL_DY - LANDING_DY));
  const f32 q = dy * dy + dx * dx;
  psp_store_float(reg(R_SP), q);
  psp_vfpu_lv_s(0x00, reg(R_SP));
  psp_vfpu_vunary(7, 0x00, 0x00, 1);
  psp_vfpu_sv_s(0x00, reg(R_SP));
  const f32 d = psp_load_float(reg(R_SP));
  const f32 t = d * std::bit_cast<f32>(TRANSFER_SPEED) * std::bit_cast<f32>(TRANSFER_SCALE);
  const u32 n = trunc_unsigned(t);
  psp_store_u8(reg(R_A0) + MENU_CONTEXT_TRANSFER_LEFT, n & 0xFF);
  psp_store_u8(reg(R_A0) + MENU_CONTEXT_TRANSFER_TOTAL, n & 0xFF);
  KIT_FRAME_RETURN();
}

// 0x0884860c item_box_pick_effect_start: a0 MenuContext, a1 the local character; the pick
// countdown 31 on the character's cursor cell.
KIT_BODY(item_box_pick_effect_start) {
  KIT_ENTER(item_box_pick_effect_start);
  psp_store_u16(reg(R_A0) + MENU_CONTEXT_PICK_COUNTDOWN, PICK_FRAMES);
  psp_store_u8(reg(R_A0) + MENU_CONTEXT_PICK_CELL, psp_load_u8(reg(R_A1) + PLAYER_CHARACTER_BOX_CURSOR));
  KIT_RETURN();
}

}  // namespace game::eboot
