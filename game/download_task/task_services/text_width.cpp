// The download screens' text measures in half-width columns (a full-width character counts two),
// the width-bounded copy that never splits a character, and the append of the mode text to the
// task's start text. Characters are decoded by the document layer and classed by the font
// layer. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

// The width routines' 16-byte frame.
constexpr u32 WIDTH_FRAME = 16, WIDTH_S0 = 0, WIDTH_S1 = 4, WIDTH_S2 = 8, WIDTH_RA = 12;

// utf8_copy_to_width's 64-byte frame.
constexpr u32 COPY_FRAME = 64, COPY_S0 = 8, COPY_S1 = 12, COPY_S2 = 16, COPY_S3 = 20, COPY_S4 = 24, COPY_S5 = 28,
              COPY_S6 = 32, COPY_S7 = 36, COPY_FP = 40, COPY_RA = 44, COPY_DEST = 60;

// dl_append_mode_text's 272-byte frame: s0 +4, s1 +8, ra +12, the work buffer at +16.
constexpr u32 APPEND_FRAME = 272, APPEND_S0 = 4, APPEND_S1 = 8, APPEND_RA = 12, APPEND_WORK = 16;
constexpr u32 TEXT_BUFFER = 256;

// The bytes a character takes by its first byte, as the width routines step: a four-byte lead
// byte and a stray continuation byte both step 3.
u32 width_step(u32 first) { return first < 0x80 ? 1 : (first & 0xE0) == 0xC0 ? 2 : 3; }

}  // namespace

constexpr kit::frame_layout WIDTH_LAYOUT{
    WIDTH_FRAME, {{R_RA, WIDTH_RA}, {R_S2, WIDTH_S2}, {R_S1, WIDTH_S1}, {R_S0, WIDTH_S0}}};

// The width loop over the text at s1 into s2: every character is classed, ASCII included.
#define WIDTH_LOOP(N, HEAD)                                         \
  KIT_LABEL(HEAD);                                                  \
  for (;;) {                                                        \
    reg(R_S0) = psp_load_u8(reg(R_S1));                             \
    if (reg(R_S0) == 0) break;                                      \
    reg(R_A0) = reg(R_S1);                                          \
    KIT_CALL_NOADDR(N##0, utf8_decode_char);                        \
    reg(R_A0) = reg(R_V0) & 0xFFFF;                                 \
    reg(R_S1) = kit::add(reg(R_S1), width_step(reg(R_S0)));         \
    KIT_CALL_NOADDR(N##1, char_width_class_thunk);                  \
    reg(R_S2) = kit::add(reg(R_S2), reg(R_V0) == 0 ? 2 : 1);        \
  }                                                                 \
  reg(R_V0) = reg(R_S2)

// 0x09a95a00 utf8_display_width
KIT_ENTRIES(utf8_display_width, inner(0x09a95a1c));
KIT_BODY(utf8_display_width) {
  KIT_BEGIN(utf8_display_width);
  KIT_FRAME_OPEN(WIDTH_LAYOUT);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = 0;
  WIDTH_LOOP(1, 0x09a95a1c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a95a88 dl_text_width
KIT_ENTRIES(dl_text_width, inner(0x09a95ab4), inner(0x09a95b08), inner(0x09a95b18));
KIT_BODY(dl_text_width) {
  KIT_BEGIN(dl_text_width);
  KIT_FRAME_OPEN(WIDTH_LAYOUT);
  if (psp_load_u8(DL_TEXT_ENCODING) != 0) goto bytewise;
  reg(R_S2) = 0;
  reg(R_S1) = reg(R_A0);
  WIDTH_LOOP(1, 0x09a95ab4);
  goto done;
bytewise:
  KIT_LABEL(0x09a95b08);  // the byte count
  KIT_CALL_NOADDR(2, eboot::strlen);
  reg(R_S2) = reg(R_V0);
done:
  KIT_LABEL(0x09a95b18);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a958a0 utf8_copy_to_width
// s5 the source, s4 the unit, s0 the source length, s2 the byte index, s1 the width, fp the
// bytes accepted, s7 the effective limit (limit - unit), s6 two units; index, width and count
// are 16-bit.
constexpr kit::frame_layout UTF8_COPY_TO_WIDTH_FRAME{
    COPY_FRAME, {{R_RA, COPY_RA}, {R_FP, COPY_FP}, {R_S7, COPY_S7}, {R_S6, COPY_S6}, {R_S5, COPY_S5}, {R_S4, COPY_S4},
         {R_S3, COPY_S3}, {R_S2, COPY_S2}, {R_S1, COPY_S1}, {R_S0, COPY_S0}}};
KIT_ENTRIES(utf8_copy_to_width, inner(0x09a95904), inner(0x09a95928), inner(0x09a95974), inner(0x09a9597c),
            inner(0x09a959ac), inner(0x09a959b0));
KIT_BODY(utf8_copy_to_width) {
  KIT_BEGIN(utf8_copy_to_width);
  KIT_FRAME_OPEN(UTF8_COPY_TO_WIDTH_FRAME);
  psp_store_u32(reg(R_SP) + COPY_DEST, reg(R_A0));
  reg(R_S5) = reg(R_A1);
  reg(R_S3) = reg(R_A2);
  reg(R_S4) = reg(R_A3);
  reg(R_S1) = 0;
  reg(R_FP) = 0;
  reg(R_A0) = reg(R_A1);
  KIT_CALL_NOADDR(1, eboot::strlen);
  reg(R_S0) = reg(R_V0) & 0xFFFF;
  reg(R_S2) = 0;
  if (reg(R_S0) == 0) goto copy;
  reg(R_S7) = kit::sub(reg(R_S3), reg(R_S4));
  reg(R_S6) = kit::mul(reg(R_S4), 2);
  reg(R_V0) = 0;
step:
  KIT_LABEL(0x09a95904);  // a character at index v0
  reg(R_A0) = kit::add(reg(R_S5), reg(R_V0));
  reg(R_V1) = kit::sext8(psp_load_u8(reg(R_A0)));
  if ((reg(R_V1) & 0x80) == 0) {
    reg(R_V0) = reg(R_S4) & 0xFFFF;  // ASCII is not classed
    goto ascii;
  }
  reg(R_S3) = reg(R_V1) & 0xFF;
  KIT_CALL_NOADDR(2, utf8_decode_char);
  reg(R_A0) = reg(R_V0) & 0xFFFF;
  reg(R_V0) = kit::add(reg(R_S2), 1);
  KIT_LABEL(0x09a95928);  // s2 to the character's last byte, one more per leading one-bit
  reg(R_S2) = reg(R_V0) & 0xFFFF;
  for (;;) {
    reg(R_S3) = kit::mul(reg(R_S3) & 0x7F, 2);
    if ((reg(R_S3) & 0x80) == 0) break;
    reg(R_S2) = kit::add(reg(R_S2), 1) & 0xFFFF;
  }
  reg(R_S2) = kit::sub(reg(R_S2), 1) & 0xFFFF;
  KIT_CALL_NOADDR(3, char_width_class_thunk);
  reg(R_S1) = kit::add((reg(R_V0) == 0 ? reg(R_S6) : reg(R_S4)) & 0xFFFF, reg(R_S1)) & 0xFFFF;
  goto fit;
ascii:
  KIT_LABEL(0x09a95974);
  reg(R_S1) = kit::add(reg(R_V0), reg(R_S1)) & 0xFFFF;
fit:
  KIT_LABEL(0x09a9597c);
  reg(R_V0) = reg(R_S1);
  if (!kit::slt(reg(R_S7), reg(R_V0))) {
    reg(R_S2) = kit::add(reg(R_S2), 1) & 0xFFFF;
    reg(R_FP) = reg(R_S2);
    if (kit::slt(reg(R_S2), reg(R_S0))) {
      reg(R_V0) = reg(R_S2);
      goto step;
    }
  }
copy:
  KIT_LABEL(0x09a959ac);
  reg(R_A0) = psp_load_u32(reg(R_SP) + COPY_DEST);
  KIT_LABEL(0x09a959b0);
  reg(R_S0) = reg(R_FP) & 0xFFFF;
  reg(R_A1) = reg(R_S5);
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(4, eboot::memcpy);
  psp_store_u8(kit::add(psp_load_u32(reg(R_SP) + COPY_DEST), reg(R_S0)), 0);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a95b30 dl_append_mode_text
constexpr kit::frame_layout DL_APPEND_MODE_TEXT_FRAME{
    APPEND_FRAME, {{R_RA, APPEND_RA}, {R_S1, APPEND_S1}, {R_S0, APPEND_S0}}};
KIT_BODY(dl_append_mode_text) {
  KIT_BEGIN(dl_append_mode_text);
  KIT_FRAME_OPEN(DL_APPEND_MODE_TEXT_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = reg(R_SP) + APPEND_WORK;
  reg(R_A1) = DL_MODE_TEXT_FORMAT;
  reg(R_A2) = psp_load_u32(DL_TEXT_LANGUAGE);
  KIT_CALL_NOADDR(1, eboot::sprintf);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(2, eboot::strlen);
  reg(R_S0) = kit::sub(TEXT_BUFFER, reg(R_V0));  // the room left
  reg(R_A0) = reg(R_SP) + APPEND_WORK;
  KIT_CALL_NOADDR(3, eboot::strlen);
  reg(R_V0) = kit::add(reg(R_V0), 1);
  if (reg(R_S0) < reg(R_V0)) {
    reg(R_V0) = 0;
  } else {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(4, eboot::strlen);
    reg(R_S0) = reg(R_V0);
    reg(R_A0) = reg(R_SP) + APPEND_WORK;
    KIT_CALL_NOADDR(5, eboot::strlen);
    reg(R_A2) = reg(R_V0);
    reg(R_A1) = reg(R_S0);
    reg(R_A0) = DL_MODE_TEXT_TRACE;
    KIT_CALL_NOADDR(6, eboot::printf);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_SP) + APPEND_WORK;
    KIT_CALL_NOADDR(7, eboot::strcat);
    reg(R_V0) = 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
