// The reader of a document's embedded settings block: the quoted values after the marker, each
// recognised by its keyword, and the action the game's 21-word action table gives its value (a
// page flag bit, a page string, the alternative index, the page digit, an item record, or the
// plain step on). The table's words are the user's overlay's code addresses; each is bound to its
// action by the constants of the code it leads to, and an action whose code cannot be told apart
// is left out with a notice. Download task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/kit/untranslatable.h"
#include "game_records/download_task/dl_doc_state.h"
#include "game_records/download_task/dl_sprite_item.h"
#include "game_records/download_task/globals.h"
#include "host/core/game_hooks.h"

namespace game::download_task {
namespace {

// The 288-byte frame (chosen here): the value buffer +0, the two-character scratch +256, the
// position word of the item numbers (the copy counter) +260, s0 (the separator in the value)
// +264, s1 (the keyword's value) +268, s2 (the on word's test) +272, s3 (a copy's end) +276, ra
// +284.
constexpr u32 FRAME = 288, BUFFER = 0, SCRATCH = 256, POSITION = 260, SAVE_S0 = 264, SAVE_S1 = 268, SAVE_S2 = 272,
              SAVE_S3 = 276, SAVE_RA = 284;
constexpr kit::frame_layout SETTINGS_FRAME{
    FRAME, {{R_RA, SAVE_RA}, {R_S0, SAVE_S0}, {R_S1, SAVE_S1}, {R_S2, SAVE_S2}, {R_S3, SAVE_S3}}};

constexpr u32 MARKER_CHARS = 12;
constexpr u32 VALUE_BYTES = 256;
constexpr u32 KEYWORDS = 21;
constexpr u32 ON_WORD_CHARS = 2;
constexpr u32 STRING_BYTES = 256;
constexpr u32 MAX_COPY = 255;
constexpr u32 ITEM_RECORDS = 3;
constexpr u32 ITEM_NUMBERS = 8;
constexpr u32 QUOTE = '"', COLON = ':', SEMICOLON = ';', COMMA = ',';

u32 doc() { return psp_load_u32(DL_DOC_STATE_PTR); }
u32 cursor_word() { return doc() + DL_DOC_STATE_READ_POINTER; }
u32 page_string(u32 k) { return doc() + DL_DOC_STATE_PARSER_STRINGS + STRING_BYTES * k; }
u32 buffer() { return kit::add(reg(R_SP), BUFFER); }
u32 sep() { return reg(R_S0); }
u32 sep_char(u32 i) { return psp_load_u8(kit::add(sep(), i)); }
u32 on() { return reg(R_S2); }
bool is_digit(u32 c) { return c >= '0' && c <= '9'; }

// The actions, each known by immediates its code holds: the flag bit's mask, the low half of the
// page string's or the digit's offset in the document state, the halves of the alternative
// index's address, the offset of the first item record.
constexpr u16 low(u32 v) { return static_cast<u16>(v & 0xFFFF); }
constexpr u16 high(u32 v) { return static_cast<u16>((v + 0x8000) >> 16); }
constexpr u16 flag_mask(u32 bit) { return static_cast<u16>(0xFFFF ^ (1u << bit)); }
enum action : u32 {
  FLAG_0, FLAG_1, FLAG_2, FLAG_4, FLAG_5, FLAG_6, FLAG_7, FLAG_8, FLAG_9,
  FLAG_3_PAGE_1, PAGE_2, PAGE_3, PAGE_4, ALT_INDEX, PAGE_DIGIT, ITEM,
};
constexpr u32 FLAG_BITS[] = {0, 1, 2, 4, 5, 6, 7, 8, 9};
constexpr u32 FLAG_3 = 3;
constexpr code_case ACTIONS[] = {
    {"flag bit 0", {flag_mask(0)}, 1},
    {"flag bit 1", {flag_mask(1)}, 1},
    {"flag bit 2", {flag_mask(2)}, 1},
    {"flag bit 4", {flag_mask(4)}, 1},
    {"flag bit 5", {flag_mask(5)}, 1},
    {"flag bit 6", {flag_mask(6)}, 1},
    {"flag bit 7", {flag_mask(7)}, 1},
    {"flag bit 8", {flag_mask(8)}, 1},
    {"flag bit 9", {flag_mask(9)}, 1},
    {"flag bit 3 with page string 1", {flag_mask(FLAG_3), low(DL_DOC_STATE_PARSER_STRINGS)}, 2},
    {"page string 2", {low(DL_DOC_STATE_PARSER_STRINGS + STRING_BYTES)}, 1},
    {"page string 3", {low(DL_DOC_STATE_PARSER_STRINGS + 2 * STRING_BYTES)}, 1},
    {"page string 4", {low(DL_DOC_STATE_PARSER_STRINGS + 3 * STRING_BYTES)}, 1},
    {"alternative index", {high(DL_ALT_INDEX), low(DL_ALT_INDEX)}, 2},
    {"page digit", {low(DL_DOC_STATE_PAGE_OPTION_B)}, 1},
    {"item record", {low(DL_DOC_STATE_SPRITE_ITEMS)}, 1},
};
static_assert(std::size(ACTIONS) == ITEM + 1 && std::size(FLAG_BITS) == FLAG_3_PAGE_1);

}  // namespace

extern const code_case_site DL_SETTINGS_ACTION_SITE = {
    "dl_doc_read_settings' action table", DL_SETTINGS_ACTIONS, KEYWORDS, dl_doc_read_settings::address,
    dl_markup_dispatch::address, ACTIONS, std::size(ACTIONS)};

namespace {

void set_flag(u32 bit) {
  const u32 at = doc() + DL_DOC_STATE_PARSER_HALF_B;
  psp_store_u16(at, (psp_load_u16(at) & ~(1u << bit)) | ((on() & 1) << bit));
}

// Copies the characters from FROM up to the first STOP (or a quote when QUOTE_STOPS) or NUL, at
// most 255, to TO and stores a NUL after them; the count is the frame's copy counter.
void copy_until(u32 to, u32 from, u32 stop, bool quote_stops) {
  const u32 counter = kit::add(reg(R_SP), POSITION);
  psp_store_u32(counter, 0);
  for (;;) {
    const u32 n = psp_load_u32(counter);
    const u32 c = psp_load_u8(kit::add(from, n));
    if (n >= MAX_COPY || c == 0 || c == stop || (quote_stops && c == QUOTE)) break;
    psp_store_u8(kit::add(to, n), c);
    psp_store_u32(counter, kit::add(n, 1));
  }
  psp_store_u8(kit::add(to, psp_load_u32(counter)), 0);
}

// The digit after ':' at s[4], or 0.
u32 digit_setting() {
  if (sep_char(3) != COLON || !is_digit(sep_char(4))) return 0;
  return sep_char(4) - '0';
}

}  // namespace

// 0x09a86b80 dl_doc_read_settings: no arguments, no result.
KIT_BODY(dl_doc_read_settings) {
  KIT_BEGIN(dl_doc_read_settings);
  KIT_FRAME_OPEN(SETTINGS_FRAME);
  psp_store_u32(cursor_word(), kit::add(psp_load_u32(cursor_word()), MARKER_CHARS));

next:
  KIT_CALL_NOADDR_WITH(1, eboot::memset, buffer(), 0, VALUE_BYTES);
  KIT_CALL_NOADDR_WITH(2, dl_doc_read_quoted, buffer(), VALUE_BYTES);
  if (reg(R_V0) != 0) goto done;
  KIT_CALL_NOADDR_WITH(3, dl_keyword_fold_lookup, buffer(), DL_SETTINGS_KEYWORDS, KEYWORDS);
  reg(R_S1) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(4, eboot::strstr, buffer(), DL_SETTINGS_SEPARATOR);
  reg(R_S0) = reg(R_V0);
  if (sep() == 0) goto next;
  psp_store_u8(kit::add(reg(R_SP), SCRATCH), psp_load_u8(DL_FOLD_TABLE + sep_char(1)));
  psp_store_u8(kit::add(reg(R_SP), SCRATCH + 1), psp_load_u8(DL_FOLD_TABLE + sep_char(2)));
  KIT_CALL_NOADDR_WITH(5, eboot::strncmp, kit::add(reg(R_SP), SCRATCH), DL_SETTINGS_ON_WORD, ON_WORD_CHARS);
  reg(R_S2) = reg(R_V0) == 0 ? 1 : 0;
  if (reg(R_S1) >= KEYWORDS) goto next;
  reg(R_S3) = code_case_get(DL_SETTINGS_ACTION_SITE, reg(R_S1));
  if (reg(R_S3) == CODE_CASE_NEXT) goto next;
  if (reg(R_S3) == CODE_CASE_UNKNOWN) {
    kit::not_given(dl_doc_read_settings::address, reg(R_S1), "dl_doc_read_settings",
                   "the settings action its table gives this keyword's value is not told apart by its code");
    goto next;
  }
  if (reg(R_S3) < FLAG_3_PAGE_1) {
    set_flag(FLAG_BITS[reg(R_S3)]);
    goto next;
  }
  if (reg(R_S3) == FLAG_3_PAGE_1) {
    set_flag(FLAG_3);
    KIT_CALL_NOADDR_WITH(6, eboot::memset, page_string(0), 0, STRING_BYTES);
    if (on() == 1 && sep_char(3) == COLON) {
      // the rest of the value: the buffer is cleared past it
      KIT_CALL_NOADDR_WITH(7, eboot::memcpy, page_string(0), kit::add(sep(), 4),
                           kit::sub(kit::add(buffer(), VALUE_BYTES), kit::add(sep(), 4)));
    } else if (on() == 1 && sep_char(3) == SEMICOLON) {
      // The alternative the index chooses: its count of separators passed, each after the last.
      reg(R_S3) = kit::add(sep(), 4);
      psp_store_u32(kit::add(reg(R_SP), POSITION), psp_load_u8(DL_ALT_INDEX));
      while (psp_load_u32(kit::add(reg(R_SP), POSITION)) != 0) {
        KIT_CALL_NOADDR_WITH(8, eboot::strstr, reg(R_S3), DL_SETTINGS_ALT_SEPARATOR);
        if (reg(R_V0) == 0) goto done;  // no such alternative: the rest of the block is not read
        reg(R_S3) = kit::add(reg(R_V0), 1);
        psp_store_u32(kit::add(reg(R_SP), POSITION), kit::sub(psp_load_u32(kit::add(reg(R_SP), POSITION)), 1));
      }
      copy_until(page_string(0), reg(R_S3), SEMICOLON, false);
    } else if (on() == 0 && sep_char(4) == COLON) {
      KIT_CALL_NOADDR_WITH(9, eboot::memcpy, page_string(0), kit::add(sep(), 5),
                           kit::sub(kit::add(buffer(), VALUE_BYTES), kit::add(sep(), 5)));
    }
    goto next;
  }
  if (reg(R_S3) <= PAGE_4) {
    copy_until(page_string(reg(R_S3) - FLAG_3_PAGE_1), kit::add(sep(), 1), QUOTE, false);
    goto next;
  }
  // The digits: 0, then the digit after ':' when there is one.
  if (reg(R_S3) == ALT_INDEX) {
    psp_store_u8(DL_ALT_INDEX, digit_setting());
    goto next;
  }
  if (reg(R_S3) == PAGE_DIGIT) {
    psp_store_u8(doc() + DL_DOC_STATE_PAGE_OPTION_B, digit_setting());
    goto next;
  }
  // The item record: the first free of the three, its name up to the ',', then eight numbers.
  reg(R_S3) = 0;
  for (u32 i = 0; i < ITEM_RECORDS && reg(R_S3) == 0; ++i) {
    const u32 item = doc() + DL_DOC_STATE_SPRITE_ITEMS + DL_SPRITE_ITEM_SIZE * i;
    if (psp_load_u8(item + DL_SPRITE_ITEM_NAME) == 0) reg(R_S3) = item;
  }
  if (reg(R_S3) == 0) goto next;
  {
    u32 n = 0;
    for (;; ++n) {
      const u32 c = psp_load_u8(kit::add(sep(), 1 + n));
      if (c == COMMA) break;
      if (c == 0 || c == QUOTE) {
        psp_store_u8(reg(R_S3) + DL_SPRITE_ITEM_NAME, 0);
        goto next;
      }
      if (n < MAX_COPY) psp_store_u8(reg(R_S3) + DL_SPRITE_ITEM_NAME + n, c);
    }
    const u32 name_length = n < MAX_COPY ? n : MAX_COPY;
    psp_store_u8(reg(R_S3) + DL_SPRITE_ITEM_NAME + name_length, 0);
    psp_store_u32(kit::add(reg(R_SP), POSITION), n + 1);
  }
  {
    static constexpr u32 FIELDS[ITEM_NUMBERS] = {DL_SPRITE_ITEM_WIDTH, DL_SPRITE_ITEM_HEIGHT, DL_SPRITE_ITEM_MOTION,
                                                 DL_SPRITE_ITEM_RANDOM_TURN, DL_SPRITE_ITEM_PERIOD, DL_SPRITE_ITEM_SPEED,
                                                 DL_SPRITE_ITEM_X, DL_SPRITE_ITEM_Y};
    static constexpr bool HALF[ITEM_NUMBERS] = {true, true, false, false, false, false, true, true};
    for (reg(R_S2) = 0; reg(R_S2) < ITEM_NUMBERS; reg(R_S2) = reg(R_S2) + 1) {
      KIT_CALL_NOADDR_WITH(10, dl_parse_list_int, kit::add(reg(R_SP), POSITION), kit::add(sep(), 1));
      if (HALF[reg(R_S2)]) {
        psp_store_u16(reg(R_S3) + FIELDS[reg(R_S2)], reg(R_V0));
      } else {
        psp_store_u8(reg(R_S3) + FIELDS[reg(R_S2)], reg(R_V0));
      }
    }
  }
  goto next;

done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
