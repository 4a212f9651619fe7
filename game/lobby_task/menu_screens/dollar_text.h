// A text of the list and entry screens whose last '$' stands for a number: the text copied into a
// buffer with the number printed in place of that '$'. Include after the kit headers in a source
// of namespace game::lobby_task. Game thread only.
#pragma once

#include "game/kit/prelude.h"

namespace game::lobby_task::dollar_text {

constexpr u32 DOLLAR = '$';
// The longest text any number format prints for a 32-bit value, with room to spare: a text
// whose length and this exceed its buffer is shown as it stands.
constexpr u32 NUMBER_ROOM = 32;

// The length of the zero-terminated text at `text`, counted up to `limit`.
inline u32 text_length(u32 text, u32 limit) {
  u32 n = 0;
  while (n < limit && psp_load_u8(text + n) != 0) ++n;
  return n;
}

// Whether the text with its number fits a buffer of `bytes`.
inline bool fits(u32 text, u32 bytes) { return text_length(text, bytes) + NUMBER_ROOM <= bytes; }

}  // namespace game::lobby_task::dollar_text

// The text at TEXT (an expression that survives the calls) copied to BUFFER with VALUE printed
// through FORMAT in place of its last '$'; KEEP (a callee-saved register) holds the '$' across
// the calls (calls N1..N4).
#define DOLLAR_TEXT(N, BUFFER, TEXT, KEEP, FORMAT, VALUE)                                       \
  do {                                                                                          \
    ::kit::reg(R_A0) = (BUFFER);                                                                \
    ::kit::reg(R_A1) = (TEXT);                                                                  \
    KIT_CALL_NOADDR(N##1, eboot::strcpy);                                                       \
    ::kit::reg(R_A0) = (BUFFER);                                                                \
    ::kit::reg(R_A1) = ::game::lobby_task::dollar_text::DOLLAR;                                 \
    KIT_CALL_NOADDR(N##2, eboot::strrchr);                                                      \
    ::kit::reg(KEEP) = ::kit::reg(R_V0);                                                        \
    if (::kit::reg(KEEP) != 0) {                                                                \
      ::kit::reg(R_A2) = (VALUE);                                                               \
      ::kit::reg(R_A0) = ::kit::reg(KEEP);                                                      \
      ::kit::reg(R_A1) = (FORMAT);                                                              \
      KIT_CALL_NOADDR(N##3, eboot::sprintf);                                                    \
      ::kit::reg(R_A0) = (BUFFER);                                                              \
      ::kit::reg(R_A1) = ::kit::add(TEXT, ::kit::add(::kit::sub(::kit::reg(KEEP), BUFFER), 1)); \
      KIT_CALL_NOADDR(N##4, eboot::strcat);                                                     \
    }                                                                                           \
  } while (0)
