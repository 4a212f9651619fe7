// The two-line shadowed text of the lobby panels: a halfword string broken after every 15
// characters, at most two lines 20 pixels apart, each line queued first as its shadow (2 pixels
// right and down, attribute 1) and then as its text (attribute 0). Main thread only, while the
// lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 GLYPH_SIZE = 16;
constexpr u32 LINE_CHARS = 15;
constexpr u32 LINES = 2;
constexpr u32 LINE_STEP = 20;
constexpr u32 SHADOW_OFFSET = 2;
constexpr u32 BUFFER = 32;  // the line buffer's place in the frame

u32 coordinate(u32 v) { return kit::sext16(v & 0xFFFF); }

}  // namespace

// 0x09a89388 text_two_lines_shadow_draw: a1 = x, a2 = y (low 16 bits, signed), a3 = the string
// (a0 is not used). 288-byte frame: ra +28, s5..s0 +24..+4, the 16-halfword line buffer from +32.
// Chosen registers: s0 the string pointer, s1 x, s2 the line's y, s3 the line number, s4 the
// characters copied into the line, s5 1 once the string's 0 was met.
constexpr kit::frame_layout TEXT_TWO_LINES_SHADOW_DRAW_FRAME{
    288, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(text_two_lines_shadow_draw, inner(0x09a893e0), inner(0x09a893e8));
KIT_BODY(text_two_lines_shadow_draw) {
  KIT_BEGIN(text_two_lines_shadow_draw);
  KIT_FRAME_OPEN(TEXT_TWO_LINES_SHADOW_DRAW_FRAME);
  reg(R_S0) = reg(R_A3);
  reg(R_S1) = coordinate(reg(R_A1));
  reg(R_S2) = coordinate(reg(R_A2));
  reg(R_S3) = 0;
  reg(R_S5) = 0;
  reg(R_A0) = text_system();
  reg(R_A1) = GLYPH_SIZE;
  reg(R_A2) = GLYPH_SIZE;
  KIT_CALL_NOADDR(1, eboot::text_set_attr_pair);
  do {
    KIT_LABEL(0x09a893e0);  // a line
    reg(R_S4) = 0;
    do {
      KIT_LABEL(0x09a893e8);  // a character
      if (psp_load_u16(reg(R_S0)) == 0) {
        reg(R_S5) = 1;  // the pointer stays on the 0
        break;
      }
      psp_store_u16(reg(R_SP) + BUFFER + 2 * reg(R_S4), psp_load_u16(reg(R_S0)));
      reg(R_S0) = kit::add(reg(R_S0), 2);
      reg(R_S4) = kit::add(reg(R_S4), 1);
    } while (reg(R_S4) < LINE_CHARS);
    psp_store_u16(reg(R_SP) + BUFFER + 2 * reg(R_S4), 0);
    KIT_CALL_NOADDR_WITH(2, eboot::text_put_wide_at_attr, text_system(),
                         coordinate(kit::add(reg(R_S1), SHADOW_OFFSET)),
                         coordinate(kit::add(reg(R_S2), SHADOW_OFFSET)), 1, reg(R_SP) + BUFFER);
    KIT_CALL_NOADDR_WITH(3, eboot::text_put_wide_at_attr, text_system(), reg(R_S1), reg(R_S2), 0, reg(R_SP) + BUFFER);
    if (reg(R_S5) != 0) break;
    reg(R_S2) = coordinate(kit::add(reg(R_S2), LINE_STEP));
    reg(R_S3) = kit::add(reg(R_S3), 1);
  } while (reg(R_S3) < LINES);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
