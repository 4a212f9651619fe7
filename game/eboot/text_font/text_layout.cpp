// Laid-out text: a text with line feeds and tilde sequences cut into runs, each queued as one
// entry at the pen position the walk keeps (line feeds, colour changes, inline icons, inserted
// numbers, a literal mode), with a budget of shown characters; and the three printf-style calls
// that format a text and lay it out.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/work_area_members.h"
#include "game/eboot/text_font/text_system.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 LAYOUT_BYTES = 768;
constexpr u32 LAYOUT_LAST = 767;
constexpr u32 TILDE = 0x7E;
constexpr u32 LINE_FEED = 0x0A;

// The walk's frame: buffer A at +16, B at +784, the parse result +1552, the character kind
// +1556, the character's length +1560; s0-s7, fp and ra above.
constexpr u32 WALK_FRAME = 1616;
constexpr u32 BUFFER_A = 16, BUFFER_B = 16 + LAYOUT_BYTES;
constexpr u32 CODE = 1552, KIND = 1556, LENGTH = 1560;
constexpr u32 KIND_FULL = 0, KIND_HALF = 1, KIND_LINE_FEED = 2;

constexpr u32 CODE_LITERAL = 0x08, CODE_ICON = 0x04, CODE_INSERT = 0x02, CODE_COLOUR = 0x01;

// s3 says which buffer is read (0: A); the other collects the run.
u32 frame_source_buffer() { return reg(R_SP) + (reg(R_S3) == 0 ? BUFFER_A : BUFFER_B); }
u32 run_buffer() { return reg(R_SP) + (reg(R_S3) == 0 ? BUFFER_B : BUFFER_A); }
u32 decoder() { return psp_load_u32(TEXT_DECODER_PTR); }
u32 code_kind() { return psp_load_u16(reg(R_SP) + CODE) >> 8; }
u32 code_number() { return psp_load_u16(reg(R_SP) + CODE) & 0xFF; }

// The budget runs out: the walk ends at its next step.
void budget_check() {
  if (reg(R_FP) == 0) psp_store_u8(reg(R_S1), 0);
}

}  // namespace

// The run terminated at the run length and queued through the one-string format.
#define LAYOUT_FLUSH(N)                          \
  psp_store_u8(run_buffer() + reg(R_S2), 0);     \
  reg(R_A0) = reg(R_S0);                         \
  reg(R_A1) = ONE_STRING_FORMAT;                 \
  reg(R_A2) = run_buffer();                      \
  KIT_CALL_NOADDR(N, text_printf_here)

// 0x088921fc text_layout: a0 = TextSystem, a1 = budget (s16, negative: no limit), a2 = UTF-8 text.
// s0 TextSystem, s1 the read pointer, s2 the run length, s3 the source buffer, s4/s5 the pen,
// s6 the line's start x, s7 the literal flag, fp the budget; WALK_FRAME bytes, s0-s7 at
// +1564..+1592, fp +1596, ra +1600. A byte that opens no UTF-8 sequence is dropped, a character
// cut short by the terminating zero is copied up to it, and an inserting sequence with no text
// of its own inserts nothing, so the walk always ends and never reads past the text.
constexpr kit::frame_layout TEXT_LAYOUT_FRAME{
    WALK_FRAME, {{R_RA, 1600}, {R_FP, 1596}, {R_S7, 1592}, {R_S6, 1588}, {R_S5, 1584}, {R_S4, 1580}, {R_S3, 1576},
         {R_S2, 1572}, {R_S1, 1568}, {R_S0, 1564}}};
KIT_BODY(text_layout) {
  KIT_BEGIN(text_layout);
  KIT_FRAME_OPEN(TEXT_LAYOUT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_FP) = kit::sext16(reg(R_A1));
  reg(R_A1) = reg(R_A2);
  reg(R_A0) = reg(R_SP) + BUFFER_A;
  reg(R_A2) = LAYOUT_BYTES;
  KIT_CALL_NOADDR(1, strncpy);
  psp_store_u8(reg(R_SP) + BUFFER_A + LAYOUT_LAST, 0);
  reg(R_A0) = reg(R_SP) + BUFFER_B;
  reg(R_A1) = 0;
  reg(R_A2) = LAYOUT_BYTES;
  KIT_CALL_NOADDR(2, memset);
  reg(R_S3) = 0;
  reg(R_S1) = reg(R_SP) + BUFFER_A;
  reg(R_S2) = 0;
  reg(R_S7) = 0;
  reg(R_S4) = kit::sext16(psp_load_u16(reg(R_S0) + TEXT_SYSTEM_X));
  reg(R_S6) = reg(R_S4);
  reg(R_S5) = kit::sext16(psp_load_u16(reg(R_S0) + TEXT_SYSTEM_Y));
  for (;;) {
    if (psp_load_u8(reg(R_S1)) == 0) break;
    if (psp_load_u8(reg(R_S1)) == TILDE && reg(R_S7) == 0) {
      LAYOUT_FLUSH(3);
      reg(R_S2) = 0;
      KIT_CALL_NOADDR_WITH(4, text_set_position, reg(R_S0), reg(R_S4), reg(R_S5));
      KIT_CALL_NOADDR_WITH(5, text_escape_parse, reg(R_S0), reg(R_S1), reg(R_SP) + CODE, 0, 1);
      reg(R_S1) = reg(R_V0);
      if (code_kind() == CODE_LITERAL) {
        reg(R_S7) = 1;
        continue;
      }
      if (code_kind() == CODE_ICON) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S4);
        reg(R_A2) = reg(R_S5);
        reg(R_A3) = psp_load_u8(reg(R_S0) + TEXT_SYSTEM_CHAR_H);
        reg(R_T0) = psp_load_u8(reg(R_S0) + TEXT_SYSTEM_COLOUR);
        reg(R_T1) = code_number();
        KIT_CALL_NOADDR(6, text_icon_push);
        reg(R_S4) = kit::sext16(reg(R_S4) + psp_load_u8(reg(R_S0) + TEXT_SYSTEM_CHAR_W));
        KIT_CALL_NOADDR_WITH(7, text_set_position, reg(R_S0), reg(R_S4), reg(R_S5));
        if (kit::slt(0, reg(R_FP))) reg(R_FP) -= 1;
        budget_check();
        continue;
      }
      if (code_kind() == CODE_INSERT) {
        reg(R_S3) ^= 1;
        psp_store_u8(frame_source_buffer(), 0);  // a number with no text inserts nothing
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = frame_source_buffer();
        reg(R_A2) = code_number();
        reg(R_A3) = 1;
        KIT_CALL_NOADDR(8, text_escape_insert);
        reg(R_A0) = decoder();
        reg(R_A1) = frame_source_buffer();
        KIT_CALL_NOADDR(9, byte_list_lookup);
        reg(R_A0) = frame_source_buffer();
        reg(R_A1) = reg(R_S1);
        reg(R_A2) = LAYOUT_LAST - reg(R_V0);
        KIT_CALL_NOADDR(10, strncat);
        psp_store_u8(frame_source_buffer() + LAYOUT_LAST, 0);
        reg(R_S1) = frame_source_buffer();
        continue;
      }
      if (code_kind() == CODE_COLOUR) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = code_number();
        KIT_CALL_NOADDR(11, text_set_attr_302);
        continue;
      }
      if (psp_load_u8(reg(R_S1)) == 0) break;
    } else if (psp_load_u8(reg(R_S1)) == TILDE) {
      KIT_CALL_NOADDR_WITH(12, text_escape_parse, reg(R_S0), reg(R_S1), reg(R_SP) + CODE, 0, 1);
      if (code_kind() == CODE_LITERAL) {
        reg(R_S7) = 0;
        reg(R_S1) = reg(R_V0);
        continue;
      }
    }
    // An ordinary character at the read pointer.
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(13, text_first_char_width);
    psp_store_u32(reg(R_SP) + KIND, reg(R_V0) == 2                             ? KIND_FULL
                                    : psp_load_u8(reg(R_S1)) == LINE_FEED ? KIND_LINE_FEED
                                                                              : KIND_HALF);
    if (psp_load_u32(reg(R_SP) + KIND) != KIND_LINE_FEED && kit::slt(0, reg(R_FP))) reg(R_FP) -= 1;
    reg(R_A0) = decoder();
    reg(R_A1) = psp_load_u8(reg(R_S1));
    KIT_CALL_NOADDR(14, utf8_seq_length);
    {
      u32 length = reg(R_V0);
      for (u32 k = 1; k < length; ++k) {
        if (psp_load_u8(reg(R_S1) + k) == 0) {
          length = k;
          break;
        }
      }
      psp_store_u32(reg(R_SP) + LENGTH, length);
    }
    if (psp_load_u32(reg(R_SP) + LENGTH) == 0) {
      reg(R_S1) += 1;  // a byte that starts no character
      budget_check();
      continue;
    }
    if (reg(R_S2) + psp_load_u32(reg(R_SP) + LENGTH) >= LAYOUT_LAST) break;
    for (u32 k = 0; k < psp_load_u32(reg(R_SP) + LENGTH); ++k) {
      psp_store_u8(run_buffer() + reg(R_S2), static_cast<u8>(psp_load_u8(reg(R_S1))));
      reg(R_S1) += 1;
      reg(R_S2) += 1;
    }
    if (psp_load_u32(reg(R_SP) + KIND) == KIND_FULL) {
      reg(R_S4) = kit::sext16(reg(R_S4) + psp_load_u8(reg(R_S0) + TEXT_SYSTEM_CHAR_W));
    } else if (psp_load_u32(reg(R_SP) + KIND) == KIND_HALF) {
      reg(R_S4) = kit::sext16(reg(R_S4) + (psp_load_u8(reg(R_S0) + TEXT_SYSTEM_CHAR_W) >> 1));
    } else {
      psp_store_u8(run_buffer() + reg(R_S2) - 1, 0);
      reg(R_S5) = kit::sext16(reg(R_S5) + psp_load_u8(reg(R_S0) + TEXT_SYSTEM_LINE_H));
      reg(R_S4) = reg(R_S6);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = ONE_STRING_FORMAT;
      reg(R_A2) = run_buffer();
      KIT_CALL_NOADDR(15, text_printf_here);
      reg(R_S2) = 0;
      KIT_CALL_NOADDR_WITH(16, text_set_position, reg(R_S0), reg(R_S6), reg(R_S5));
    }
    budget_check();
  }
  LAYOUT_FLUSH(17);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The three formatting calls: the variadic argument registers go to the top of the frame,
// directly below the caller's stack arguments; the text is formatted into a cleared 768-byte
// buffer (UTF-8) and laid out with no budget. FRAME bytes: the buffer at +16, s1 (the format)
// +788, s0 (TextSystem) +792, ra +796; FIRST_ARG the frame offset of the first variadic word.
#define TEXT_LAYOUT_PRINTF_TAIL(FRAME, FIRST_ARG)  \
  reg(R_A0) = reg(R_SP) + 16;                      \
  reg(R_A1) = 0;                                   \
  reg(R_A2) = LAYOUT_BYTES;                        \
  KIT_CALL_NOADDR(3, memset);                      \
  reg(R_A0) = reg(R_S0);                           \
  reg(R_A1) = reg(R_SP) + 16;                      \
  reg(R_A2) = LAYOUT_BYTES;                        \
  reg(R_A3) = reg(R_S1);                           \
  reg(R_T0) = reg(R_SP) + (FIRST_ARG);             \
  reg(R_T1) = 1;                                   \
  KIT_CALL_NOADDR(4, text_vformat);                \
  reg(R_A0) = reg(R_S0);                           \
  reg(R_A1) = 0xFFFFFFFF;                          \
  reg(R_A2) = reg(R_SP) + 16;                      \
  KIT_CALL_NOADDR(5, text_layout);                 \
  kit::restore(R_S0, 792);                         \
  kit::restore(R_S1, 788);                         \
  kit::restore(R_RA, 796);                         \
  kit::frame_close(FRAME);                         \
  KIT_RETURN()

void store_args(u32 at, std::initializer_list<int> regs) {
  for (int r : regs) {
    psp_store_u32(at, kit::reg(r));
    at += 4;
  }
}

// 0x08892004 text_printf_layout_noxy: a1 = format, its arguments from a2 on; laid out from the
// current position. 832-byte frame, the variadic words at +808.
constexpr kit::frame_layout TEXT_PRINTF_LAYOUT_NOXY_FRAME{832, {}};
KIT_BODY(text_printf_layout_noxy) {
  KIT_BEGIN(text_printf_layout_noxy);
  KIT_FRAME_OPEN(TEXT_PRINTF_LAYOUT_NOXY_FRAME);
  store_args(reg(R_SP) + 808, {R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
  kit::save(R_RA, 796);
  kit::save(R_S0, 792);
  kit::save(R_S1, 788);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  TEXT_LAYOUT_PRINTF_TAIL(832, 808);
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME816{816, {}};

// 0x088920a8 text_printf_layout: a1 = x, a2 = y, a3 = format, its arguments from t0 on; the
// position stays set. 816-byte frame, the variadic words at +800.
KIT_BODY(text_printf_layout) {
  KIT_BEGIN(text_printf_layout);
  KIT_FRAME_OPEN(FRAME816);
  store_args(reg(R_SP) + 800, {R_T0, R_T1, R_T2, R_T3});
  kit::save(R_RA, 796);
  kit::save(R_S0, 792);
  kit::save(R_S1, 788);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A3);
  KIT_CALL_NOADDR(1, text_set_position);
  TEXT_LAYOUT_PRINTF_TAIL(816, 800);
  KIT_END();
}

// 0x08892148 text_printf_layout_attr: a1 = x, a2 = y, a3 = colour index, t0 = format, its
// arguments from t1 on; position and colour stay set. 816-byte frame, the variadic words at
// +804, the colour index in s2 (+784).
KIT_BODY(text_printf_layout_attr) {
  KIT_BEGIN(text_printf_layout_attr);
  KIT_FRAME_OPEN(FRAME816);
  store_args(reg(R_SP) + 804, {R_T1, R_T2, R_T3});
  kit::save(R_RA, 796);
  kit::save(R_S0, 792);
  kit::save(R_S1, 788);
  kit::save(R_S2, 784);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_T0);
  reg(R_S2) = reg(R_A3);
  KIT_CALL_NOADDR(1, text_set_position);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(2, text_set_attr_302);
  kit::restore(R_S2, 784);
  TEXT_LAYOUT_PRINTF_TAIL(816, 804);
  KIT_END();
}

}  // namespace game::eboot
