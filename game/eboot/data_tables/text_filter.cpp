// The text word filter: the words of message tables 21 and 22 searched as whole words in an
// upper-cased copy of a 16-bit text and masked with asterisks in the text itself.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/guest_frames.h"

#include "game/eboot/sound_driver/work_area_members.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using data_tables::restore_registers;
using data_tables::save_registers;
using kit::reg;

namespace {

constexpr u32 FILTER_FRAME = 672;   // s0-s4 +8..+24, ra +28, the word +32, the normalised text +160
constexpr u32 FILTER_WORD = 32;     // 64 halfwords
constexpr u32 FILTER_WORD_CHARS = 64;
constexpr u32 FILTER_TEXT = 160;    // 256 halfwords
constexpr u32 FILTER_MODE = 2;      // whole words only

constexpr u32 COUNT_FRAME = 64;     // s0-s7 +8..+36, fp +40, ra +44
constexpr u32 COUNT_REST_LENGTH = 48;  // the normalised text's length from the search start
constexpr u32 COUNT_TOTAL = 52;
constexpr u32 COUNT_TEXT = 56;         // the caller's text
constexpr u32 COUNT_START = 60;        // the normalised text
constexpr u32 MASK_WIDE = 0xFF0A;      // full-width asterisk, modes 0 and 1
constexpr u32 MASK_ASCII = 0x002A;     // '*', mode 2

constexpr u32 NORMALIZE_FRAME = 32;  // s0-s3 +12..+24, ra +28

// Dropped letters of the normalised text (the destination position does not advance).
constexpr u32 DROPPED[] = {257, 275, 283, 297, 299, 322, 333, 339, 353, 361, 363, 367, 382, 462, 464, 466, 468};

// Separators outside the ASCII ranges.
constexpr u32 SEPARATORS[] = {0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00AA, 0x00AB, 0x00B0,
                              0x00B4, 0x00B5, 0x00BB, 0x00BF, 0x00D7, 0x00F7, 0x2018, 0x2019, 0x201A, 0x201C,
                              0x201D, 0x201E, 0x20AC, 0x3000, 0x3001, 0x3002, 0x300C, 0x300D, 0x30FB, 0x30FC,
                              0xFF01, 0xFF03, 0xFF04, 0xFF05, 0xFF06, 0xFF5B, 0xFF5C, 0xFF5D, 0xFF5E, 0xFFE5};

}  // namespace

// 0x088530c4 text_filter_words: a0 GameState (handed on), a1 text, a2 mask switch; v0 = 1 when
// a listed word occurred. s0 the total, s1 the mask switch, s2 the text, s3 a0, s4 the index;
// each table's loop head (0x0885312c, 0x08853198) decodes the word record in a3.
constexpr kit::frame_layout TEXT_FILTER_WORDS_FRAME{FILTER_FRAME, {}};
KIT_ENTRIES(text_filter_words, inner(0x0885312c), inner(0x08853198));
KIT_BODY(text_filter_words) {
  KIT_BEGIN(text_filter_words);
  KIT_FRAME_OPEN(TEXT_FILTER_WORDS_FRAME);
  save_registers(28, 8, 5);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
  KIT_CALL_NOADDR(1, wide_string_length);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_SP) + FILTER_TEXT;
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(2, text_normalize_for_match);
  reg(R_S0) = 0;
  reg(R_S4) = 0;
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, game_data_table21_record);
  reg(R_A3) = reg(R_V0);
  if (reg(R_A3) == 0) goto second_table;
  KIT_LABEL(0x0885312c);
  do {
    reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
    reg(R_A1) = reg(R_SP) + FILTER_WORD;
    reg(R_A2) = FILTER_WORD_CHARS;
    KIT_CALL_NOADDR(4, utf8_to_wide);
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_SP) + FILTER_TEXT;
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = reg(R_SP) + FILTER_WORD;
    reg(R_T0) = reg(R_S1);
    reg(R_T1) = FILTER_MODE;
    KIT_CALL_NOADDR(5, text_count_word);
    reg(R_S0) += reg(R_V0);
    reg(R_S4) += 1;
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S4);
    KIT_CALL_NOADDR(6, game_data_table21_record);
    reg(R_A3) = reg(R_V0);
  } while (reg(R_A3) != 0);
second_table:
  reg(R_S4) = 0;
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(7, game_data_table22_record);
  reg(R_A3) = reg(R_V0);
  if (reg(R_A3) == 0) goto done;
  KIT_LABEL(0x08853198);
  do {
    reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
    reg(R_A1) = reg(R_SP) + FILTER_WORD;
    reg(R_A2) = FILTER_WORD_CHARS;
    KIT_CALL_NOADDR(8, utf8_to_wide);
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_SP) + FILTER_TEXT;
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = reg(R_SP) + FILTER_WORD;
    reg(R_T0) = reg(R_S1);
    reg(R_T1) = FILTER_MODE;
    KIT_CALL_NOADDR(9, text_count_word);
    reg(R_S0) += reg(R_V0);
    reg(R_S4) += 1;
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S4);
    KIT_CALL_NOADDR(10, game_data_table22_record);
    reg(R_A3) = reg(R_V0);
  } while (reg(R_A3) != 0);
done:
  reg(R_V0) = reg(R_S0) != 0 ? 1 : 0;
  restore_registers(28, 8, 5);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885320c text_count_word: a0 context, a1 normalised text, a2 the caller's text, a3 word, t0
// mask switch, t1 mode (0 any occurrence, 1 bounded on one side, 2 on both); v0 = the count.
// fp a0, s0 the mode, s1 the mask index, s2 the occurrence, s3 the word's length, s4 the masked
// text position, s5 the mask switch, s6 the search start, s7 the word.
constexpr kit::frame_layout TEXT_COUNT_WORD_FRAME{COUNT_FRAME, {}};
KIT_ENTRIES(text_count_word, inner(0x08853274), inner(0x0885343c), inner(0x08853460), inner(0x0885346c),
            inner(0x08853488), inner(0x0885348c), inner(0x08853494), inner(0x088534b4));
KIT_BODY(text_count_word) {
  KIT_BEGIN(text_count_word);
  KIT_FRAME_OPEN(TEXT_COUNT_WORD_FRAME);
  save_registers(44, 8, 8);
  kit::save(R_FP, 40);
  reg(R_FP) = reg(R_A0);
  psp_store_u32(reg(R_SP) + COUNT_START, reg(R_A1));
  psp_store_u32(reg(R_SP) + COUNT_TEXT, reg(R_A2));
  reg(R_S7) = reg(R_A3);
  reg(R_S5) = reg(R_T0);
  reg(R_S0) = kit::sext8(reg(R_T1));
  psp_store_u32(reg(R_SP) + COUNT_TOTAL, 0);
  reg(R_S2) = reg(R_A1);
  KIT_LABEL(0x08853494);
  for (;;) {
    reg(R_S6) = reg(R_S2);
    reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
    reg(R_A1) = reg(R_S6);
    reg(R_A2) = reg(R_S7);
    KIT_CALL_NOADDR(1, wide_string_find);
    reg(R_S2) = reg(R_V0);
    if (reg(R_S2) == 0) break;
    reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
    reg(R_A1) = reg(R_S6);
    KIT_CALL_NOADDR(2, wide_string_length);
    psp_store_u32(reg(R_SP) + COUNT_REST_LENGTH, reg(R_V0));
    KIT_LABEL(0x08853274);
    reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
    reg(R_A1) = reg(R_S7);
    KIT_CALL_NOADDR(3, wide_string_length);
    reg(R_S3) = reg(R_V0);
    if (reg(R_S0) == 0) goto counted;
    // Bounded before: at the text's start or after a separator; mode 1 needs one side only.
    if (reg(R_S2) == psp_load_u32(reg(R_SP) + COUNT_START)) goto bounded_before;
    reg(R_A0) = reg(R_FP);
    reg(R_A1) = psp_load_u16(reg(R_S2) - 2);
    KIT_CALL_NOADDR(4, char_is_separator);
    if ((reg(R_V0) & 0xFF) != 0) goto bounded_before;
    if (reg(R_S0) != 1) goto not_counted;
    goto after;
  bounded_before:
    if (reg(R_S0) == 1) goto counted;
  after:
    // Bounded after: at the text's end or before a separator.
    if (kit::add((reg(R_S2) - reg(R_S6)) >> 1, reg(R_S3)) == psp_load_u32(reg(R_SP) + COUNT_REST_LENGTH)) goto counted;
    reg(R_A0) = reg(R_FP);
    reg(R_A1) = psp_load_u16(reg(R_S2) + 2 * reg(R_S3));
    KIT_CALL_NOADDR(5, char_is_separator);
    if ((reg(R_V0) & 0xFF) != 0) goto counted;
  not_counted:
    reg(R_S2) += 2;
    continue;
  counted:
    if (reg(R_S5) == 0) goto count;
    // The mask lands at the occurrence's index in the normalised text.
    reg(R_S4) = psp_load_u32(reg(R_SP) + COUNT_TEXT) + (reg(R_S2) - psp_load_u32(reg(R_SP) + COUNT_START));
    reg(R_S1) = 0;
    if (reg(R_S0) == 2) goto ascii_mask;
    KIT_LABEL(0x0885343c);
    for (; kit::slt(reg(R_S1), reg(R_S3)); reg(R_S1) += 1) psp_store_u16(reg(R_S4) + 2 * reg(R_S1), MASK_WIDE);
    goto count;
  ascii_mask:
    KIT_LABEL(0x08853460);
    reg(R_S1) = 0;
    KIT_LABEL(0x0885346c);
    for (; kit::slt(reg(R_S1), reg(R_S3)); reg(R_S1) += 1) psp_store_u16(reg(R_S4) + 2 * reg(R_S1), MASK_ASCII);
  count:
    KIT_LABEL(0x08853488);
    reg(R_S2) += 2 * reg(R_S3);
    KIT_LABEL(0x0885348c);
    psp_store_u32(reg(R_SP) + COUNT_TOTAL, psp_load_u32(reg(R_SP) + COUNT_TOTAL) + 1);
  }
  KIT_LABEL(0x088534b4);
  reg(R_V0) = psp_load_u32(reg(R_SP) + COUNT_TOTAL);
  kit::restore(R_FP, 40);
  restore_registers(44, 8, 8);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088534e8 char_is_separator: a1 character; v0 = 1 for punctuation, digits, spaces and the
// listed symbols of the other ranges.
KIT_BODY(char_is_separator) {
  KIT_ENTER(char_is_separator);
  const u32 c = reg(R_A1) & 0xFFFF;
  bool separator = (c >= 0x20 && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7F) ||
                   (c >= 0xFF08 && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40);
  for (const u32 s : SEPARATORS) separator = separator || c == s;
  reg(R_V0) = separator ? 1 : 0;
  KIT_RETURN();
}

// 0x088538b4 text_normalize_for_match: a1 destination, a2 source, a3 n characters; the n
// characters with lower-case letters folded up, two letters mapped and some dropped, then the
// terminator; nothing for a negative n. s0 the index, s1 n, s2 the source position, s3 the
// destination position; 0x088538e0 is the per-character step.
constexpr kit::frame_layout TEXT_NORMALIZE_FOR_MATCH_FRAME{NORMALIZE_FRAME, {}};
KIT_ENTRIES(text_normalize_for_match, inner(0x088538e0));
KIT_BODY(text_normalize_for_match) {
  KIT_BEGIN(text_normalize_for_match);
  KIT_FRAME_OPEN(TEXT_NORMALIZE_FOR_MATCH_FRAME);
  save_registers(28, 12, 4);
  if (kit::slt(reg(R_A3), 0)) goto done;
  reg(R_S0) = 0;
  reg(R_S1) = reg(R_A3);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A1);
  KIT_LABEL(0x088538e0);
  while (kit::slt(reg(R_S0), reg(R_S1))) {
    reg(R_A1) = psp_load_u16(reg(R_S2));
    KIT_CALL_NOADDR(1, char_is_lower_ascii);
    {
      const u32 c = psp_load_u16(reg(R_S2));
      u32 d = c;
      if ((reg(R_V0) & 0xFF) != 0) d = c - 32;
      if ((c >= 224 && c <= 239) || (c >= 240 && c <= 246) || (c >= 248 && c <= 254)) d = c - 32;
      if (c == 305) d = 448;
      if (c == 255) d = 376;
      bool dropped = false;
      for (const u32 x : DROPPED) dropped = dropped || c == x;
      if (!dropped) {
        psp_store_u16(reg(R_S3), d);
        reg(R_S3) += 2;
      }
    }
    reg(R_S2) += 2;
    reg(R_S0) += 1;
  }
  psp_store_u16(reg(R_S3), psp_load_u16(reg(R_S2)));
done:
  restore_registers(28, 12, 4);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
