// The install meter's two sprites, drawn without the front-end image layer: a flat rectangle in
// draw chain 16, and a 58 x 62 cell of the install icon sheet in the MenuContext's current chain.
// Each builds its GE packets in its guest frame and appends them to the current list buffer.
#include <initializer_list>

#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/install.h"

#include "game/demo_sub/front_end/ge_packet.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/pack_image_info.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/install/install_task_work.h"

namespace game::install {

using kit::reg;

namespace {

// install_rect_draw's 160-byte frame: s0..s6 at +0..+24, ra +28, then its three packets, each
// {D, K, the D + K words}.
constexpr u32 RECT_FRAME = 160, RECT_RA = 28;
constexpr u32 DEPTH = 40, BLEND = 72, RECT = 104;
constexpr u32 RECT_CHAIN = 16;
// install_icon_draw's 208-byte frame.
constexpr u32 ICON_FRAME = 208, ICON_S0 = 12, ICON_S1 = 16, ICON_S2 = 20, ICON_S3 = 24, ICON_RA = 28;
constexpr u32 SPRITE = 44, TEXTURE = 120, ICON_TEXTURE = 184;
constexpr u32 CELL_W = 58, CELL_H = 62, CHAINS = 20;
constexpr u32 PLACEHOLDER_BASE = 0x10000000, PLACEHOLDER_JUMP = 0x08000000;

// Writes a packet's head and words into the frame at `at`: D, K, then the words.
void packet_store(u32 at, u32 data, std::initializer_list<u32> words) {
  psp_store_u32(at, data);
  psp_store_u32(at + 4, static_cast<u32>(words.size()) - data);
  u32 p = at + 8;
  for (u32 w : words) {
    psp_store_u32(p, w);
    p += 4;
  }
}
// a0 = the graphics object, then the packet's copy set up (false: no room, dropped).
bool packet_ready(u32 at, u32 base_word) {
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  return ge_packet::begin(reg(R_SP) + at + 8, psp_load_u32(reg(R_SP) + at), psp_load_u32(reg(R_SP) + at + 4), base_word);
}
u32 layer() { return psp_load_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER); }

}  // namespace

// 0x09a61480 install_rect_draw
// a1 x, a2 y, a3 width, t0 height, t1..t3 red, green, blue (0..31); s0 x, s1 y, s2 width,
// s3 height, s4 the colour across the packets.
constexpr kit::frame_layout INSTALL_RECT_DRAW_FRAME{
    RECT_FRAME, {{R_RA, RECT_RA}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(install_rect_draw, inner(0x09a61604), inner(0x09a61644), resume(0x09a61658), inner(0x09a61714),
            inner(0x09a61754), resume(0x09a61768), inner(0x09a6186c), inner(0x09a618ac), resume(0x09a618c0));
KIT_BODY(install_rect_draw) {
  KIT_BEGIN(install_rect_draw);
  KIT_FRAME_OPEN(INSTALL_RECT_DRAW_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_T0);
  reg(R_S4) = (((reg(R_T3) & 0xDF) | 0x20) << 10) | ((reg(R_T2) & 0xFF) << 5) | (reg(R_T1) & 0xFF);
  packet_store(reg(R_SP) + DEPTH, 0, {0x23000000, 0xDE000000, PLACEHOLDER_BASE, PLACEHOLDER_JUMP});
  packet_store(reg(R_SP) + BLEND, 0, {0x21000000, 0xDF000000, PLACEHOLDER_BASE, PLACEHOLDER_JUMP});
  if (!packet_ready(DEPTH, 0)) goto blend;
  for (;;) {
    KIT_LABEL(0x09a61604);
    if (reg(R_T3) >= reg(R_A3)) break;
    ge_packet::copy_word();
  }
  KIT_LABEL(0x09a61644);
  ge_packet::append_args(RECT_CHAIN);
  KIT_CALL(0x09a61650, eboot::gfx_chain_append);
blend:
  if (!packet_ready(BLEND, 0)) goto rectangle;
  for (;;) {
    KIT_LABEL(0x09a61714);
    if (reg(R_T3) >= reg(R_A3)) break;
    ge_packet::copy_word();
  }
  KIT_LABEL(0x09a61754);
  ge_packet::append_args(RECT_CHAIN);
  KIT_CALL(0x09a61760, eboot::gfx_chain_append);
rectangle:
  packet_store(reg(R_SP) + RECT, 4,
               {(reg(R_S0) << 16) | reg(R_S4), reg(R_S1) & 0xFFFF, (kit::add(reg(R_S0), reg(R_S2)) << 16) | reg(R_S4),
                kit::add(reg(R_S1), reg(R_S3)) & 0xFFFF, 0x1E000000, 0x50000001, 0x12800114, 0, 0, 0x04060002,
                PLACEHOLDER_BASE, PLACEHOLDER_JUMP});
  if (!packet_ready(RECT, 3)) goto done;
  for (;;) {
    KIT_LABEL(0x09a6186c);
    if (reg(R_T3) >= reg(R_A3)) break;
    ge_packet::copy_word();
  }
  KIT_LABEL(0x09a618ac);
  ge_packet::append_args(RECT_CHAIN);
  KIT_CALL(0x09a618b8, eboot::gfx_chain_append);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a618e8 install_icon_draw
// a0 the record, a1 x, a2 y, a3 the cell; s0 the record, s1 x, s2 y, s3 the cell.
constexpr kit::frame_layout INSTALL_ICON_DRAW_FRAME{
    ICON_FRAME, {{R_RA, ICON_RA}, {R_S3, ICON_S3}, {R_S2, ICON_S2}, {R_S1, ICON_S1}, {R_S0, ICON_S0}}};
KIT_ENTRIES(install_icon_draw, inner(0x09a61b54), inner(0x09a61b94), resume(0x09a61ba0), inner(0x09a61ba4),
            inner(0x09a61d2c), inner(0x09a61d6c), resume(0x09a61d78), inner(0x09a61d7c));
KIT_BODY(install_icon_draw) {
  KIT_BEGIN(install_icon_draw);
  KIT_FRAME_OPEN(INSTALL_ICON_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = reg(R_S0) + INSTALL_TASK_WORK_ICON_PACK;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = reg(R_SP) + ICON_TEXTURE;
  KIT_CALL_NOADDR(1, eboot::tagged_pack_entry_lookup);
  // Without the icon sheet the texture record is stale: draw nothing then.
  if (reg(R_V0) == 0) goto done;
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = psp_load_u16(reg(R_SP) + ICON_TEXTURE + PACK_IMAGE_INFO_HEIGHT);
  KIT_CALL_NOADDR(2, eboot::pow2_exponent_ceil);
  psp_store_u32(reg(R_SP) + TEXTURE + 8 + 16, reg(R_V0) << 8);  // eh, until the size word is made
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = psp_load_u16(reg(R_SP) + ICON_TEXTURE + PACK_IMAGE_INFO_WIDTH);
  KIT_CALL_NOADDR(3, eboot::pow2_exponent_ceil);
  {
    const u32 t = reg(R_SP) + ICON_TEXTURE;
    const u32 texels = psp_load_u32(t + PACK_IMAGE_INFO_PIXELS), palette = psp_load_u32(t + PACK_IMAGE_INFO_PALETTE);
    packet_store(reg(R_SP) + TEXTURE, 0,
                 {0xC2000001, 0xC3000000 | psp_load_u32(t + PACK_IMAGE_INFO_FORMAT), 0xA0000000 | (texels & 0xFFFFFF),
                  0xA8000000 | ((texels >> 8) & 0xFF0000) | psp_load_u16(t + PACK_IMAGE_INFO_WIDTH),
                  0xB8000000 | psp_load_u32(reg(R_SP) + TEXTURE + 8 + 16) | reg(R_V0),
                  0xC500FF00 | psp_load_u32(t + PACK_IMAGE_INFO_PALETTE_FORMAT), 0xB0000000 | (palette & 0xFFFFFF),
                  0xB1000000 | ((palette >> 8) & 0xFF0000), 0xC4000020, 0xCB000000, PLACEHOLDER_BASE,
                  PLACEHOLDER_JUMP});
  }
  if (layer() >= CHAINS || !packet_ready(TEXTURE, 0)) goto cell;
  for (;;) {
    KIT_LABEL(0x09a61b54);
    if (reg(R_T3) >= reg(R_A3)) break;
    ge_packet::copy_word();
  }
  KIT_LABEL(0x09a61b94);
  ge_packet::append_args(layer());
  KIT_CALL(0x09a61b98, eboot::gfx_chain_append);
cell:
  reg(R_A0) = reg(R_S3) & 3;
  KIT_LABEL(0x09a61ba4);
  {
    // cell n: column n mod 4 and row n div 4, both signed, truncating toward zero
    const u32 col = kit::as_signed(reg(R_S3)) < 0 && reg(R_A0) != 0 ? kit::sub(reg(R_A0), 4) : reg(R_A0);
    const u32 row = static_cast<u32>(kit::as_signed(reg(R_S3)) / 4);
    const u32 u = kit::mul(col, CELL_W) & 0xFFFF, v = kit::mul(row, CELL_H) & 0xFFFF;
    const u32 x = reg(R_S1), y = reg(R_S2);
    packet_store(reg(R_SP) + SPRITE, 8,
                 {(v << 16) | u, 0xFFFFFFFF, (y << 16) | (x & 0xFFFF), 0,
                  (kit::add(v, CELL_H) << 16) | (kit::add(u, CELL_W) & 0xFFFF), 0xFFFFFFFF,
                  (kit::add(y, CELL_H) << 16) | (kit::add(x, CELL_W) & 0xFFFF), 0, 0x1E000001, 0xC9000100,
                  0x50000001, 0x1280011E, 0, 0, 0x04060002, PLACEHOLDER_BASE, PLACEHOLDER_JUMP});
  }
  if (layer() >= CHAINS || !packet_ready(SPRITE, 4)) goto done;
  for (;;) {
    KIT_LABEL(0x09a61d2c);
    if (reg(R_T3) >= reg(R_A3)) break;
    ge_packet::copy_word();
  }
  KIT_LABEL(0x09a61d6c);
  ge_packet::append_args(layer());
  KIT_CALL(0x09a61d70, eboot::gfx_chain_append);
  goto reload;
done:
reload:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a61d7c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::install
