// The screen fade: a resident object that steps its opacity linearly towards the target each
// frame and draws one full-screen rectangle of its colour, alpha-blended, into its draw chain.
// Main thread only.
#include "game/kit/prelude.h"

#include "game/eboot/system_services/resident_machine.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/graphics_system.h"
#include "game_records/eboot/screen_fade.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 STATE_IDLE = 0;
constexpr u32 STATE_FADING_IN = 1;
constexpr u32 STATE_FADING_OUT = 2;
constexpr u32 STATE_COVERED = 3;
constexpr u32 DEFAULT_CHAIN = 17;
constexpr u32 DRAW_CHAINS = 20;


// The render state of the rectangle: no depth test, source-alpha blending, alpha test "not 0".
constexpr u32 STATE_WORDS[8] = {0x23000000, 0xDE000000, 0x21000001, 0xDF000032,
                                0x22000000, 0xDBFF0003, 0x10000000, 0x08000000};
constexpr u32 FRAME = 96;
constexpr u32 FRAME_BUILD = 0;  // six vertex words, then eight command words
constexpr u32 VERTEX_WORDS = 6;
constexpr u32 COMMAND_WORDS = 8;

}  // namespace

// 0x0884d754 screen_fade_start: a0 the fade, a1 length, a2 parameter, a3 direction (1 fades out
// to the colour, anything else fades in); starts from the opacity now on screen.
KIT_BODY(screen_fade_start) {
  KIT_ENTER(screen_fade_start);
  const u32 f = reg(R_A0);
  psp_store_u16(f + SCREEN_FADE_LENGTH, reg(R_A1));
  psp_store_u16(f + SCREEN_FADE_ELAPSED, 0);
  psp_store_u8(f + SCREEN_FADE_PARAMETER, reg(R_A2));
  if (reg(R_A3) == 1) {
    psp_store_u32(f + SCREEN_FADE_STATE, STATE_FADING_OUT);
    psp_store_u8(f + SCREEN_FADE_LEVEL, 255);
  } else {
    psp_store_u32(f + SCREEN_FADE_STATE, STATE_FADING_IN);
    psp_store_u8(f + SCREEN_FADE_LEVEL, 0);
  }
  psp_store_u8(f + SCREEN_FADE_START_LEVEL, psp_load_u8(f + SCREEN_FADE_OPACITY));
  KIT_RETURN();
}

constexpr kit::frame_layout RTL_FADE_START_COLOUR_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
// screen_fade_start_black / _white: a0 the fade, a1 length, a2 direction; a start with
// parameter 0, then the colour. Frame of 16: s0 (the fade) +0, ra +4.
#define RTL_FADE_START_COLOUR(F, LEVEL)           \
  KIT_BODY(F) {                                   \
    KIT_BEGIN(F);                                 \
    KIT_FRAME_OPEN(RTL_FADE_START_COLOUR_FRAME);  \
    reg(R_S0) = reg(R_A0);                        \
    reg(R_A3) = reg(R_A2);                        \
    reg(R_A2) = 0;                                \
    KIT_CALL_NOADDR(1, screen_fade_start);        \
    psp_store_u8(reg(R_S0) + SCREEN_FADE_COLOUR, (LEVEL));  \
    psp_store_u8(reg(R_S0) + (SCREEN_FADE_COLOUR + 1), (LEVEL)); \
    psp_store_u8(reg(R_S0) + (SCREEN_FADE_COLOUR + 2), (LEVEL)); \
    KIT_FRAME_RETURN();                           \
    KIT_END();                                    \
  }

// 0x0884d790 screen_fade_start_black
RTL_FADE_START_COLOUR(screen_fade_start_black, 0)
// 0x0884d7c8 screen_fade_start_white
RTL_FADE_START_COLOUR(screen_fade_start_white, 255)

#undef RTL_FADE_START_COLOUR

// 0x0884d2f8 screen_fade_frame: a0 the fade; steps the opacity, then draws the rectangle into
// the fade's chain. Frame of 96: the vertex and command words at +0, s0 (the fade) +64, s1
// (GraphicsSystem) +68, s2 (the vertex address V) +72, ra +80. At the copy loop t0 counts the
// words copied; at the link and exit entries s0-s2 are as above.
constexpr kit::frame_layout FRAME_OF_SCREEN_FADE_FRAME{FRAME, {{R_S0, 64}, {R_S1, 68}, {R_S2, 72}, {R_RA, 80}}};
KIT_ENTRIES(screen_fade_frame, inner(0x0884d6f4), inner(0x0884d734), resume(0x0884d740), inner(0x0884d744));
KIT_BODY(screen_fade_frame) {
  KIT_BEGIN(screen_fade_frame);
  KIT_FRAME_OPEN(FRAME_OF_SCREEN_FADE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  {
    const u32 f = reg(R_S0);
    const u32 state = psp_load_u32(f + SCREEN_FADE_STATE);
    if (state == STATE_IDLE) goto leave;
    if (state == STATE_FADING_IN || state == STATE_FADING_OUT) {
      const u32 elapsed = kit::sext16(psp_load_u16(f + SCREEN_FADE_ELAPSED)) + 1;
      psp_store_u16(f + SCREEN_FADE_ELAPSED, elapsed);
      // A length of 0 divides by zero as the guest does: infinity or NaN, which converts to the
      // invalid word, so the opacity's low byte is 0xFF and the fade ends covered.
      const u32 length = kit::sext16(psp_load_u16(f + SCREEN_FADE_LENGTH));
      const f32 t = kit::div_s(static_cast<f32>(kit::as_signed(elapsed)), static_cast<f32>(kit::as_signed(length)));
      const u32 a = psp_load_u8(f + SCREEN_FADE_START_LEVEL);
      const u32 b = psp_load_u8(f + SCREEN_FADE_LEVEL);
      f32 opacity;
      if (state == STATE_FADING_OUT) {
        const f32 step = t * static_cast<f32>((b - a) & 0xFF);
        opacity = static_cast<f32>(a) + step;
      } else {
        const f32 step = t * static_cast<f32>((a - b) & 0xFF);
        opacity = static_cast<f32>(a) - step;
      }
      psp_store_u8(f + SCREEN_FADE_OPACITY, kit::trunc_w(opacity) & 0xFF);
    }
    if (static_cast<s32>(kit::sext16(psp_load_u16(f + SCREEN_FADE_ELAPSED))) >=
        static_cast<s32>(kit::sext16(psp_load_u16(f + SCREEN_FADE_LENGTH)))) {
      if (psp_load_u8(f + SCREEN_FADE_OPACITY) == 0) {
        psp_store_u32(f + SCREEN_FADE_STATE, STATE_IDLE);
        goto leave;
      }
      psp_store_u32(f + SCREEN_FADE_STATE, STATE_COVERED);
    }
  }
  // The render state block.
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, gfx_list_ptr_get);
  reg(R_S2) = reg(R_V0);
  for (u32 i = 0; i < 8; ++i) psp_store_u32(reg(R_S2) + 4 * i, STATE_WORDS[i]);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = 8;
  reg(R_A3) = psp_load_u32(reg(R_S0) + SCREEN_FADE_CHAIN);
  KIT_CALL_NOADDR(2, gfx_chain_append);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S2) + 32;
  KIT_CALL_NOADDR(3, gfx_list_ptr_set);
  // The rectangle: two screen-space vertices of the colour, then the sprite commands.
  reg(R_S2) = psp_load_u32(reg(R_S1) + GRAPHICS_SYSTEM_LIST_FREE);
  {
    const u32 f = reg(R_S0);
    const u32 build = reg(R_SP) + FRAME_BUILD;
    const u32 colour = (psp_load_u8(f + SCREEN_FADE_OPACITY) << 24) | (psp_load_u8(f + (SCREEN_FADE_COLOUR + 2)) << 16) |
                       (psp_load_u8(f + (SCREEN_FADE_COLOUR + 1)) << 8) | psp_load_u8(f + SCREEN_FADE_COLOUR);
    const u32 v = reg(R_S2);
    const u32 words[VERTEX_WORDS + COMMAND_WORDS] = {
        colour, 0, 0, colour, (272u << 16) | 480u, 0,  // {colour; x, y, z; pad} twice
        0x1E000000, 0x50000001, 0x1280011C, 0x10000000 | ((v >> 8) & 0xFF0000), 0x01000000 | (v & 0xFFFFFF),
        0x04060002, 0x10000000, 0x08000000};
    for (u32 i = 0; i < VERTEX_WORDS + COMMAND_WORDS; ++i) psp_store_u32(build + 4 * i, words[i]);
    const u32 chain = psp_load_u32(f + SCREEN_FADE_CHAIN);
    const u32 g = reg(R_S1);
    const u32 used = (psp_load_u32(g + GRAPHICS_SYSTEM_LIST_FREE) -
                      (g + GRAPHICS_SYSTEM_LIST_AREAS + GRAPHICS_SYSTEM_LIST_AREA_SIZE * psp_load_u32(g + GRAPHICS_SYSTEM_BUFFER_INDEX))) / 4;
    if (chain >= DRAW_CHAINS || used + VERTEX_WORDS + COMMAND_WORDS >= GRAPHICS_SYSTEM_LIST_AREA_WORDS) goto leave;
  }
  reg(R_T0) = 0;
  KIT_LABEL(0x0884d6f4);  // one word to the list memory
  while (reg(R_T0) < VERTEX_WORDS + COMMAND_WORDS) {
    const u32 free = psp_load_u32(reg(R_S1) + GRAPHICS_SYSTEM_LIST_FREE);
    psp_store_u32(free, psp_load_u32(reg(R_SP) + FRAME_BUILD + 4 * reg(R_T0)));
    psp_store_u32(reg(R_S1) + GRAPHICS_SYSTEM_LIST_FREE, free + 4);
    reg(R_T0) += 1;
  }
  KIT_LABEL(0x0884d734);  // linking the command words; the vertex words stay data
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S2) + 4 * VERTEX_WORDS;
  reg(R_A2) = COMMAND_WORDS;
  reg(R_A3) = psp_load_u32(reg(R_S0) + SCREEN_FADE_CHAIN);
  KIT_CALL(0x0884d738, gfx_chain_append);
leave:
  KIT_LABEL(0x0884d744);  // exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0884d25c screen_fade_reset: a0 the fade; idle defaults, chain 17, and the member-function
// record installed when one of its words is non-zero. Frame of 32: s0 (the fade) +0, ra +4,
// the record buffer at +20.
constexpr kit::frame_layout FRAME_OF_SCREEN_FADE_RESET{32, {{R_S0, 0}, {R_RA, 4}}};
KIT_BODY(screen_fade_reset) {
  KIT_BEGIN(screen_fade_reset);
  KIT_FRAME_OPEN(FRAME_OF_SCREEN_FADE_RESET);
  reg(R_S0) = reg(R_A0);
  {
    const u32 f = reg(R_S0);
    psp_store_u32(f + SCREEN_FADE_STATE, STATE_IDLE);
    psp_store_u32(f + SCREEN_FADE_CHAIN, DEFAULT_CHAIN);
    psp_store_u16(f + SCREEN_FADE_LENGTH, 0);
    psp_store_u16(f + SCREEN_FADE_ELAPSED, 0);
    psp_store_u8(f + SCREEN_FADE_PARAMETER, 0);
    psp_store_u8(f + SCREEN_FADE_LEVEL, 255);
    psp_store_u8(f + SCREEN_FADE_OPACITY, 0);
    psp_store_u8(f + (SCREEN_FADE_COLOUR + 2), 0);
    psp_store_u8(f + (SCREEN_FADE_COLOUR + 1), 0);
    psp_store_u8(f + SCREEN_FADE_COLOUR, 0);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(reg(R_SP) + 20 + 4 * i, psp_load_u32(SCREEN_FADE_RESET_RECORD + 4 * i));
  }
  reg(R_A0) = reg(R_SP) + 20;
  KIT_CALL_NOADDR(1, vec3_bits_nonzero);
  if (reg(R_V0) != 0) {
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(reg(R_S0) + GAME_PROCESS_HANDLER + 4 * i, psp_load_u32(reg(R_SP) + 20 + 4 * i));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0884d804 screen_fade_destroy: a0 the fade or 0, a1 delete flag; withdraws the fade's
// address and runs the delete hook when the flag's low half is positive; v0 = a0. Frame of 16:
// s0 +0, ra +4.
constexpr kit::frame_layout FRAME_OF_SCREEN_FADE_DESTROY{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_BODY(screen_fade_destroy) {
  KIT_BEGIN(screen_fade_destroy);
  reg(R_V0) = reg(R_A0);
  if (reg(R_A0) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME_OF_SCREEN_FADE_DESTROY);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0), SCREEN_FADE_VTABLE);
  psp_store_u32(SCREEN_FADE_PTR, 0);
  psp_store_u32(reg(R_S0), RESIDENT_MACHINE_VTABLE);
  if (static_cast<s32>(kit::sext16(reg(R_A1))) > 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, noop_call);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
