// Two menu drawing routines that build their own GE sprite packets (two through-mode vertices and
// a nine-word command sub-list) in the display list and link them into the MenuContext's draw
// layer: a sprite shrunk about its centre by a value, and a sprite drawn as a frame made taller
// in three slices.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/graphics_system.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 DRAW_LAYERS = 20;
constexpr u32 PACKET_WORDS = 15;
constexpr u32 PACKET_COMMANDS = 6;                // the command sub-list from word 6, 9 words
constexpr f32 FULL_VALUE = 99.0f;

// The packet is built at frame +16 (15 words) of both routines.
constexpr u32 PACKET = 16;

u32 s16_at(u32 address) { return kit::sext16(psp_load_u16(address)); }
f32 sqrt_s(f32 x) { return __builtin_sqrtf(x); }  // sqrt.s

// Builds the packet at sp + PACKET: vertex (u0, v0) at (x0, y0) and (u1, v1) at (x1, y1), all
// kept to 16 bits, and the command words but the BASE and vertex address that the emit sets.
void packet_build(u32 u0, u32 v0, u32 x0, u32 y0, u32 u1, u32 v1, u32 x1, u32 y1) {
  const u32 p = reg(R_SP) + PACKET;
  psp_store_u32(p, (u0 & 0xFFFF) | (v0 << 16));
  psp_store_u32(p + 4, 0xFFFF | (x0 << 16));
  psp_store_u32(p + 8, y0 & 0xFFFF);
  psp_store_u32(p + 12, (u1 & 0xFFFF) | (v1 << 16));
  psp_store_u32(p + 16, 0xFFFF | (x1 << 16));
  psp_store_u32(p + 20, y1 & 0xFFFF);
  psp_store_u32(p + 24, 0x1E000001);  // texture mapping on
  psp_store_u32(p + 28, 0xC9000100);  // texture function: modulate, the texture's colour and alpha
  psp_store_u32(p + 32, 0x50000001);  // Gouraud shading
  psp_store_u32(p + 36, 0x12800116);  // vertex type: 16-bit uv, 5551 colour, 16-bit position, through
  psp_store_u32(p + 48, 0x04060002);  // sprites, 2 vertices
  psp_store_u32(p + 52, 0x10000000);  // BASE
  psp_store_u32(p + 56, 0x08000000);  // JUMP
}

// The list in use has room for a packet in a drawn layer.
bool packet_room() {
  if (psp_load_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER) >= DRAW_LAYERS) return false;
  const u32 graphics = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  const u32 start = graphics + GRAPHICS_SYSTEM_LIST_AREAS + GRAPHICS_SYSTEM_LIST_AREA_SIZE * psp_load_u32(graphics + GRAPHICS_SYSTEM_BUFFER_INDEX);
  const u32 used = kit::sra(kit::sub(psp_load_u32(graphics + GRAPHICS_SYSTEM_LIST_FREE), start), 2);
  return kit::add(used, PACKET_WORDS) < GRAPHICS_SYSTEM_LIST_AREA_WORDS;
}

}  // namespace

// Emits the packet at frame +16 when the layer is drawn and the list has room: the BASE and
// vertex address words set from the free pointer A, the 15 words copied there one by one at the
// loop head LOOP (v1 the words left, a0 the source, a1 the GraphicsSystem), then
// gfx_chain_append(GraphicsSystem, A + 24, 9, layer). Goes on at `skip` otherwise.
#define PACKET_EMIT(N, LOOP, skip)                                                                    \
  if (!packet_room()) goto skip;                                                                      \
  reg(R_A1) = psp_load_u32(GRAPHICS_SYSTEM_PTR);                                                      \
  reg(R_T0) = psp_load_u32(reg(R_A1) + GRAPHICS_SYSTEM_LIST_FREE);                                                \
  psp_store_u32(reg(R_SP) + PACKET + 40, 0x10000000 | ((reg(R_T0) >> 8) & 0xFF0000));                 \
  psp_store_u32(reg(R_SP) + PACKET + 44, 0x01000000 | (reg(R_T0) & 0xFFFFFF));                        \
  reg(R_A0) = reg(R_SP) + PACKET;                                                                     \
  reg(R_V1) = PACKET_WORDS;                                                                           \
  KIT_LABEL(LOOP);                                                                                    \
  for (; reg(R_V1) != 0; reg(R_V1) = reg(R_V1) - 1, reg(R_A0) = reg(R_A0) + 4) {                      \
    psp_store_u32(psp_load_u32(reg(R_A1) + GRAPHICS_SYSTEM_LIST_FREE), psp_load_u32(reg(R_A0)));                  \
    psp_store_u32(reg(R_A1) + GRAPHICS_SYSTEM_LIST_FREE, psp_load_u32(reg(R_A1) + GRAPHICS_SYSTEM_LIST_FREE) + 4);            \
  }                                                                                                   \
  reg(R_A3) = psp_load_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER);                      \
  reg(R_A2) = PACKET_WORDS - PACKET_COMMANDS;                                                         \
  reg(R_A0) = reg(R_A1);                                                                              \
  reg(R_A1) = reg(R_T0) + 4 * PACKET_COMMANDS;                                                        \
  KIT_CALL_NOADDR(N, gfx_chain_append);                                                               \
  skip:

// ui_texture_bind(MenuContext, the record's texture and palette).
#define PACKET_BIND(N, record)                         \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);              \
  reg(R_A1) = psp_load_u16((record) + 8);              \
  reg(R_A2) = psp_load_u16((record) + 10);             \
  KIT_CALL_NOADDR(N, ui_texture_bind)

#define PACKET_FRAME_OPEN      \
  kit::frame_open(96);         \
  kit::save(R_S0, 76);         \
  kit::save(R_S1, 80);         \
  kit::save(R_S2, 84);         \
  kit::save(R_RA, 88);         \
  reg(R_S0) = reg(R_A1);       \
  reg(R_S1) = reg(R_A2);       \
  reg(R_S2) = reg(R_A3)

#define PACKET_FRAME_CLOSE     \
  kit::restore(R_S0, 76);      \
  kit::restore(R_S1, 80);      \
  kit::restore(R_S2, 84);      \
  kit::restore(R_RA, 88);      \
  kit::frame_close(96);        \
  KIT_RETURN()

// 0x088f4210 ui_value_sprite_draw: a1 x, a2 y, a3 a value 0..99 (a0 is not read). The sprite of
// 0x089b8410 drawn whole into its cell at (x, y) shrunk about the centre to sqrt(value / 99) of
// its sides (99: full size). 96-byte frame: the packet at +16, s0 +76 (x), s1 +80 (y), s2 +84
// (the value), ra +88; 0x088f44b4 is the packet copy's loop head.
KIT_ENTRIES(ui_value_sprite_draw, inner(0x088f44b4));
KIT_BODY(ui_value_sprite_draw) {
  KIT_BEGIN(ui_value_sprite_draw);
  PACKET_FRAME_OPEN;
  PACKET_BIND(1, VALUE_SPRITE);
  {
    const f32 scale = sqrt_s(static_cast<f32>(kit::as_signed(reg(R_S2))) / FULL_VALUE);
    const u32 w = s16_at(VALUE_SPRITE + 4);
    const u32 h = s16_at(VALUE_SPRITE + 6);
    const u32 mx = static_cast<u32>(kit::as_signed(kit::sub(w, kit::trunc_w(static_cast<f32>(kit::as_signed(w)) * scale))) / 2);
    const u32 my = static_cast<u32>(kit::as_signed(kit::sub(h, kit::trunc_w(static_cast<f32>(kit::as_signed(h)) * scale))) / 2);
    const u32 u = s16_at(VALUE_SPRITE);
    const u32 v = s16_at(VALUE_SPRITE + 2);
    packet_build(u, v, kit::add(reg(R_S0), mx), kit::add(reg(R_S1), my), kit::add(u, w), kit::add(v, h),
                 kit::sub(kit::add(reg(R_S0), w), mx), kit::sub(kit::add(reg(R_S1), h), my));
  }
  PACKET_EMIT(2, 0x088f44b4, done);
  PACKET_FRAME_CLOSE;
  KIT_END();
}

// 0x088f4518 ui_frame_vertical_draw: a1 x, a2 y, a3 the extra rows e (a0 is not read). The
// sprite of 0x08939f58 (w x h) drawn h + e rows tall in three slices, each its own packet: the
// top half, then e rows of the texture from its middle, then the bottom half. 96-byte frame as
// ui_value_sprite_draw's; the slices' copy loops are 0x088f470c, 0x088f4888 and 0x088f4a08.
KIT_ENTRIES(ui_frame_vertical_draw, inner(0x088f470c), inner(0x088f4888), inner(0x088f4a08));
KIT_BODY(ui_frame_vertical_draw) {
  KIT_BEGIN(ui_frame_vertical_draw);
  PACKET_FRAME_OPEN;
  PACKET_BIND(1, UI_PACKETS_FRAME_SPRITE);
  {
    const u32 u = s16_at(UI_PACKETS_FRAME_SPRITE), v = s16_at(UI_PACKETS_FRAME_SPRITE + 2);
    const u32 w = s16_at(UI_PACKETS_FRAME_SPRITE + 4), half = static_cast<u32>(kit::as_signed(s16_at(UI_PACKETS_FRAME_SPRITE + 6)) / 2);
    packet_build(u, v, reg(R_S0), reg(R_S1), kit::add(u, w), kit::add(v, half), kit::add(reg(R_S0), w),
                 kit::add(reg(R_S1), half));
  }
  PACKET_EMIT(2, 0x088f470c, top_done);
  {
    const u32 u = s16_at(UI_PACKETS_FRAME_SPRITE), v = s16_at(UI_PACKETS_FRAME_SPRITE + 2);
    const u32 w = s16_at(UI_PACKETS_FRAME_SPRITE + 4), half = static_cast<u32>(kit::as_signed(s16_at(UI_PACKETS_FRAME_SPRITE + 6)) / 2);
    packet_build(u, kit::add(v, half), reg(R_S0), kit::add(reg(R_S1), half), kit::add(u, w),
                 kit::add(kit::add(v, half), reg(R_S2)), kit::add(reg(R_S0), w), kit::add(kit::add(reg(R_S1), half), reg(R_S2)));
  }
  PACKET_EMIT(3, 0x088f4888, middle_done);
  {
    const u32 u = s16_at(UI_PACKETS_FRAME_SPRITE), v = s16_at(UI_PACKETS_FRAME_SPRITE + 2);
    const u32 w = s16_at(UI_PACKETS_FRAME_SPRITE + 4), h = s16_at(UI_PACKETS_FRAME_SPRITE + 6);
    const u32 half = static_cast<u32>(kit::as_signed(h) / 2);
    packet_build(u, kit::add(v, half), reg(R_S0), kit::add(kit::add(reg(R_S1), half), reg(R_S2)), kit::add(u, w),
                 kit::add(v, h), kit::add(reg(R_S0), w), kit::add(kit::add(reg(R_S1), h), reg(R_S2)));
  }
  PACKET_EMIT(4, 0x088f4a08, bottom_done);
  PACKET_FRAME_CLOSE;
  KIT_END();
}

#undef PACKET_FRAME_CLOSE
#undef PACKET_FRAME_OPEN
#undef PACKET_BIND
#undef PACKET_EMIT

}  // namespace game::eboot
