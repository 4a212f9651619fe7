// The options screen's level gauge: seven boxes, as many filled as the option's value, the
// others outlined by four lines; green on the highlighted row, white otherwise. Each box or edge
// is a GE packet built in the frame and appended to draw chain 9; one without room is dropped.
#include <initializer_list>

#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/option.h"

#include "game/demo_sub/front_end/ge_packet.h"
#include "game_records/eboot/globals.h"

namespace game::option {

using kit::reg;

namespace {

// The 160-byte frame: s0..s6 at +0..+24, ra +28; the outline packet at +40, the box at +96,
// each {D, K, the D + 8 words}.
constexpr u32 FRAME = 160, RA = 28, OUTLINE = 40, BOX = 96;
constexpr u32 GAUGE_CHAIN = 9, BOXES = 7, BOX_STEP = 14;
constexpr u32 HIGHLIGHT = 3;
constexpr u32 PLACEHOLDER_BASE = 0x10000000, PLACEHOLDER_JUMP = 0x08000000;

void packet_store(u32 at, u32 data, std::initializer_list<u32> words) {
  psp_store_u32(at, data);
  psp_store_u32(at + 4, static_cast<u32>(words.size()) - data);
  u32 p = at + 8;
  for (u32 w : words) {
    psp_store_u32(p, w);
    p += 4;
  }
}
bool packet_ready(u32 at) {
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  return ge_packet::begin(reg(R_SP) + at + 8, psp_load_u32(reg(R_SP) + at), psp_load_u32(reg(R_SP) + at + 4), 3);
}
u32 c16() { return reg(R_S4) == HIGHLIGHT ? 0xAFEB : 0xFFFF; }
// One edge of the outline: the line from (x1, y1) to (x2, y2), box-relative; false: no room.
bool edge(u32 x1, u32 y1, u32 x2, u32 y2) {
  const u32 bx = reg(R_S2), y = reg(R_S5);
  packet_store(reg(R_SP) + OUTLINE, 4,
               {c16() | (kit::add(bx, x1) << 16), kit::add(y, y1) & 0xFFFF, c16() | (kit::add(bx, x2) << 16),
                kit::add(y, y2) & 0xFFFF, 0x1E000000, 0x50000001, 0x12800114, 0, 0, 0x04010002, PLACEHOLDER_BASE,
                PLACEHOLDER_JUMP});
  return packet_ready(OUTLINE);
}

}  // namespace

// 0x09a604f0 option_gauge_draw
// a1 the first box's x, a2 the row's y, a3 the row's attribute, t0 the value; through the loop
// s2 the box's x, s3 its number, s4 the attribute, s5 y, s1 the value, s0 (y + 1) << 16 and
// s6 (y + 11) << 16.
constexpr kit::frame_layout OPTION_GAUGE_DRAW_FRAME{
    FRAME, {{R_RA, RA}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(option_gauge_draw, inner(0x09a60538), inner(0x09a60694), inner(0x09a606bc), inner(0x09a606d4),
            inner(0x09a60818), inner(0x09a60840), resume(0x09a60854), inner(0x09a60930), inner(0x09a60958),
            resume(0x09a6096c), inner(0x09a60a48), inner(0x09a60a70), resume(0x09a60a84), inner(0x09a60b60),
            inner(0x09a60b88), resume(0x09a60b98), inner(0x09a60b9c));
KIT_BODY(option_gauge_draw) {
  KIT_BEGIN(option_gauge_draw);
  KIT_FRAME_OPEN(OPTION_GAUGE_DRAW_FRAME);
  reg(R_S2) = reg(R_A1);
  reg(R_S5) = reg(R_A2);
  reg(R_S4) = reg(R_A3);
  reg(R_S1) = kit::sext8(reg(R_T0));
  reg(R_S3) = 0;
  reg(R_S0) = kit::add(reg(R_S5), 1) << 16;
  reg(R_S6) = kit::add(reg(R_S5), 11) << 16;
  for (;;) {
    KIT_LABEL(0x09a60538);  // a box: filled while its number is below the value
    if (kit::slt(reg(R_S3), reg(R_S1)) != 0) {
      {
        const u32 c8 = reg(R_S4) == HIGHLIGHT ? 0xFF56FF56 : 0xFFFFFFFF;
        packet_store(reg(R_SP) + BOX, 6,
                     {c8, (kit::add(reg(R_S2), 1) & 0xFFFF) | reg(R_S0), 0, c8,
                      (kit::add(reg(R_S2), 12) & 0xFFFF) | reg(R_S6), 0, 0x1E000000, 0x50000001, 0x1280011C, 0, 0,
                      0x04060002, PLACEHOLDER_BASE, PLACEHOLDER_JUMP});
      }
      if (!packet_ready(BOX)) goto next;
      for (;;) {
        KIT_LABEL(0x09a60694);
        if (reg(R_T3) >= reg(R_A3)) break;
        ge_packet::copy_word();
      }
      KIT_LABEL(0x09a606bc);
      ge_packet::append_args(GAUGE_CHAIN);
      KIT_CALL_NOADDR(1, eboot::gfx_chain_append);
      goto next;
    }
    KIT_LABEL(0x09a606d4);  // the outline's top edge
    if (!edge(1, 1, 12, 1)) goto right;
    for (;;) {
      KIT_LABEL(0x09a60818);
      if (reg(R_T3) >= reg(R_A3)) break;
      ge_packet::copy_word();
    }
    KIT_LABEL(0x09a60840);
    ge_packet::append_args(GAUGE_CHAIN);
    KIT_CALL(0x09a6084c, eboot::gfx_chain_append);
  right:
    if (!edge(11, 1, 11, 10)) goto bottom;
    for (;;) {
      KIT_LABEL(0x09a60930);
      if (reg(R_T3) >= reg(R_A3)) break;
      ge_packet::copy_word();
    }
    KIT_LABEL(0x09a60958);
    ge_packet::append_args(GAUGE_CHAIN);
    KIT_CALL(0x09a60964, eboot::gfx_chain_append);
  bottom:
    if (!edge(12, 10, 1, 10)) goto left;
    for (;;) {
      KIT_LABEL(0x09a60a48);
      if (reg(R_T3) >= reg(R_A3)) break;
      ge_packet::copy_word();
    }
    KIT_LABEL(0x09a60a70);
    ge_packet::append_args(GAUGE_CHAIN);
    KIT_CALL(0x09a60a7c, eboot::gfx_chain_append);
  left:
    if (!edge(1, 10, 1, 1)) goto next;
    for (;;) {
      KIT_LABEL(0x09a60b60);
      if (reg(R_T3) >= reg(R_A3)) break;
      ge_packet::copy_word();
    }
    KIT_LABEL(0x09a60b88);
    ge_packet::append_args(GAUGE_CHAIN);
    KIT_CALL(0x09a60b90, eboot::gfx_chain_append);
  next:
    reg(R_S3) = kit::add(reg(R_S3), 1);
    KIT_LABEL(0x09a60b9c);
    reg(R_S2) = kit::add(reg(R_S2), BOX_STEP);
    if (kit::slt(reg(R_S3), BOXES) == 0) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::option
