// Two per-character helpers of the text layout: a character's advance (half for half-width
// characters) and the test for the Latin capitals with a diacritic, whose glyphs are raised.
#include "game/kit/prelude.h"

namespace game::eboot {
namespace {

// The capitals with a mark from 0x100 to 0x1FF.
constexpr u32 EXTENDED_CAPITALS[] = {0x0100, 0x0112, 0x011A, 0x0128, 0x012A, 0x014C, 0x0160, 0x0168,
                                     0x016A, 0x016E, 0x0178, 0x017D, 0x01CD, 0x01CF, 0x01D1, 0x01D3};

bool accented_capital(u32 c) {
  if (c < 0xA0 || c >= 0x200) return false;
  if (c >= 0xC0 && c <= 0xDD) return c != 0xC7 && c != 0xD7;
  for (const u32 k : EXTENDED_CAPITALS) {
    if (c == k) return true;
  }
  return false;
}

}  // namespace

// 0x088952a4 text_char_advance: a2 = half-width indication, a3 = the font's advance (low byte).
KIT_BODY(text_char_advance) {
  KIT_ENTER(text_char_advance);
  const u32 w = kit::reg(R_A3) & 0xFF;
  kit::reg(R_V0) = kit::reg(R_A2) != 0 ? w >> 1 : w;
  KIT_RETURN();
}

// 0x088952e4 char_is_accented_capital: a1 = character code (low 16 bits); v0 = 1 or 0.
KIT_BODY(char_is_accented_capital) {
  KIT_ENTER(char_is_accented_capital);
  kit::reg(R_V0) = accented_capital(kit::reg(R_A1) & 0xFFFF) ? 1 : 0;
  KIT_RETURN();
}

}  // namespace game::eboot
