// The download document's markup reader: the construct dispatcher that matches tag, entity and
// attribute keywords and calls their handlers, and the reader run that walks the text from its
// cursor, hands constructs to the dispatcher, skips comments (looking for the settings marker in
// the measuring passes) and collects ordinary characters in the word buffer. A run stops once
// its budget of tag names is matched. Runs on the thread that builds the document.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_doc_state.h"
#include "game_records/download_task/dl_markup_keyword.h"
#include "game_records/download_task/dl_markup_table.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

u32 doc() { return psp_load_u32(DL_DOC_STATE_PTR); }
u32 cursor_word() { return doc() + DL_DOC_STATE_READ_POINTER; }
u32 cursor() { return psp_load_u32(cursor_word()); }
void set_cursor(u32 p) { psp_store_u32(cursor_word(), p); }
u32 word_buffer() { return doc() + DL_DOC_STATE_PENDING_TEXT; }
u32 word_length() { return psp_load_u32(doc() + DL_DOC_STATE_PENDING_LENGTH); }

constexpr u32 STATE_TEXT = 0;
constexpr u32 STATE_NAME = 1;
constexpr u32 STATE_ATTRIBUTES = 2;
constexpr u32 MATCH_CHARS = 14;
constexpr u32 WORD_ROOM = 126;      // a word this long is flushed before the next character
constexpr u32 TAB_WORD_ROOM = 123;  // the same for the four blanks of a tab
constexpr u32 FIXED_BLANK = 7;      // the layout's fixed-width blank
constexpr u32 COMMENT_END_CHARS = 3;
constexpr u32 MARKER_CHARS = 12;
constexpr u32 MODE_FIRST_MEASURE = 0xFFFFFFF6;  // -10
constexpr u32 MODE_SETTINGS = 1;

// Tags whose name ends the tag at once; 18 only when matched as a name.
bool closes_tag(u32 id, bool as_name) { return id == 2 || id == 26 || (as_name && id == 18); }

// The cursor's characters lower-cased into the 14-byte buffer at `buffer` (with the text's NUL
// when it ends sooner).
void fold_into(u32 buffer) {
  const u32 p = cursor();
  for (u32 i = 0; i < MATCH_CHARS; ++i) {
    const u32 c = psp_load_u8(p + i);
    psp_store_u8(buffer + i, psp_load_u8(DL_FOLD_TABLE + c));
    if (c == 0) break;
  }
}

void append(u32 c) {
  const u32 n = word_length();
  psp_store_u8(word_buffer() + n, c);
  psp_store_u32(doc() + DL_DOC_STATE_PENDING_LENGTH, kit::add(n, 1));
  psp_store_u8(word_buffer() + n + 1, 0);
}

bool at_text_end() {
  const u32 p = cursor();
  return psp_load_u8(p) == 0 || p >= psp_load_u32(doc() + DL_DOC_STATE_TEXT_END);
}
// The run's tag budget is in s0.
bool budget_left() { return psp_load_u16(doc() + DL_DOC_STATE_PARSER_HALF) < reg(R_S0); }

}  // namespace

// The dispatcher's frame: the folded characters at +16 (14 bytes), s0 (the cursor word) +32,
// s1 (the table) +36, s2 (the handler's argument) +40, s3 (the entry index) +44, s4 (the
// matching entry) +48, ra +60.
#define DISPATCH_BUFFER 16

// The first entry of table s1 that the folded text begins with, into s4 (0 for none), calls
// N0 and N1; a match runs COUNT, records its id, moves the cursor past it and calls its handler.
#define MATCH_KEYWORD(N, COUNT)                                                                        \
  fold_into(reg(R_SP) + DISPATCH_BUFFER);                                                         \
  reg(R_S4) = 0;                                                                                  \
  for (reg(R_S3) = 0; kit::slt(reg(R_S3), psp_load_u32(reg(R_S1) + DL_MARKUP_TABLE_COUNT)) != 0; \
       reg(R_S3) = kit::add(reg(R_S3), 1)) {                                                      \
    reg(R_V1) = kit::add(psp_load_u32(reg(R_S1) + DL_MARKUP_TABLE_ENTRIES),                       \
                         kit::mul(reg(R_S3), DL_MARKUP_KEYWORD_SIZE));                            \
    reg(R_A0) = reg(R_SP) + DISPATCH_BUFFER;                                                      \
    reg(R_A1) = psp_load_u32(reg(R_V1) + DL_MARKUP_KEYWORD_TEXT);                                 \
    reg(R_A2) = kit::sub(psp_load_u32(reg(R_V1) + DL_MARKUP_KEYWORD_TEXT_SIZE), 1);               \
    KIT_CALL_NOADDR(N##0, eboot::strncmp);                                                        \
    if (reg(R_V0) == 0) {                                                                         \
      reg(R_S4) = kit::add(psp_load_u32(reg(R_S1) + DL_MARKUP_TABLE_ENTRIES),                     \
                           kit::mul(reg(R_S3), DL_MARKUP_KEYWORD_SIZE));                          \
      break;                                                                                      \
    }                                                                                             \
  }                                                                                               \
  if (reg(R_S4) != 0) {                                                                           \
    COUNT;                                                                                        \
    if (psp_load_u32(reg(R_S4) + DL_MARKUP_KEYWORD_ID) == 0) {                                    \
      psp_store_u32(doc() + DL_DOC_STATE_EMPTY_ELEMENT, 1);                                       \
    } else {                                                                                      \
      psp_store_u32(doc() + DL_DOC_STATE_ELEMENT_CODE, psp_load_u32(reg(R_S4) + DL_MARKUP_KEYWORD_ID)); \
    }                                                                                             \
    set_cursor(kit::add(cursor(), kit::sub(psp_load_u32(reg(R_S4) + DL_MARKUP_KEYWORD_TEXT_SIZE), 1))); \
    reg(R_A0) = reg(R_S0);                                                                        \
    reg(R_A1) = reg(R_S2);                                                                        \
    KIT_CALL_TO_NOADDR(N##1, psp_load_u32(reg(R_S4) + DL_MARKUP_KEYWORD_HANDLER));                \
  }

// 0x09a873a0 dl_markup_dispatch: a0 the text cursor's word, a1 the keyword table, a2 the
// handlers' argument -> 0 a construct consumed, 1 none at the cursor (its character is text),
// -1 a handler failed.
constexpr kit::frame_layout DL_MARKUP_DISPATCH_FRAME{
    64, {{R_RA, 60}, {R_S4, 48}, {R_S3, 44}, {R_S2, 40}, {R_S1, 36}, {R_S0, 32}}};
KIT_ENTRIES(dl_markup_dispatch);
KIT_BODY(dl_markup_dispatch) {
  KIT_BEGIN(dl_markup_dispatch);
  KIT_FRAME_OPEN(DL_MARKUP_DISPATCH_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  if (psp_load_u32(doc() + DL_DOC_STATE_PARSER_STATE) == STATE_TEXT) {
    const u32 c = psp_load_u8(cursor());
    if (c != '<' && c != '&') goto no_construct;
    psp_store_u32(doc() + DL_DOC_STATE_PARSER_STATE, STATE_NAME);
  } else if (psp_load_u32(doc() + DL_DOC_STATE_PARSER_STATE) != STATE_NAME) {
    goto attributes;
  }
  // A tag or entity name.
  MATCH_KEYWORD(1, psp_store_u16(doc() + DL_DOC_STATE_PARSER_HALF,
                                  kit::add(psp_load_u16(doc() + DL_DOC_STATE_PARSER_HALF), 1)));
  if (reg(R_S4) != 0) {
    if (kit::slt(reg(R_V0), 0) != 0) goto failed;
    psp_store_u32(doc() + DL_DOC_STATE_PARSER_STATE,
                  closes_tag(psp_load_u32(doc() + DL_DOC_STATE_ELEMENT_CODE), true) ? STATE_TEXT : STATE_ATTRIBUTES);
    goto consumed;
  }
  psp_store_u32(doc() + DL_DOC_STATE_PARSER_STATE, STATE_TEXT);
  if (psp_load_u8(cursor()) == '&') goto no_construct;  // an unknown entity is text
  // An unknown tag is skipped up to its closing text, or to the end of the text.
  reg(R_A0) = cursor();
  reg(R_A1) = DL_TAG_CLOSE;
  KIT_CALL_NOADDR(3, eboot::strstr);
  if (reg(R_V0) != 0) {
    set_cursor(kit::add(reg(R_V0), 1));
    goto consumed;
  }
  reg(R_A0) = cursor();
  KIT_CALL_NOADDR(4, eboot::strlen);
  set_cursor(kit::add(cursor(), reg(R_V0)));
  goto no_construct;
attributes:
  MATCH_KEYWORD(5, (void)0);
  if (reg(R_S4) == 0) goto no_construct;
  if (kit::slt(reg(R_V0), 0) != 0) goto failed;
  if (closes_tag(psp_load_u32(doc() + DL_DOC_STATE_ELEMENT_CODE), false))
    psp_store_u32(doc() + DL_DOC_STATE_PARSER_STATE, STATE_TEXT);
consumed:
  reg(R_V0) = 0;
  goto leave;
no_construct:
  reg(R_V0) = 1;
  goto leave;
failed:
  reg(R_V0) = 0xFFFFFFFFu;
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a876e0 dl_comment_scan: the comment text at the cursor in a measuring pass: in the first
// (loop at 0x09a8771c) up to the comment end or the settings marker, which sets the marker flag;
// the second pass reads the settings (dl_comment_scan_settings). 16-byte frame: ra at +12.
constexpr kit::frame_layout DL_COMMENT_SCAN_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(dl_comment_scan, inner(0x09a8771c));
KIT_BODY(dl_comment_scan) {
  KIT_BEGIN(dl_comment_scan);
  if (psp_load_u8(cursor()) == 0) KIT_RETURN();
  if (kit::sext8(psp_load_u8(doc() + DL_DOC_STATE_PASS_MODE)) == MODE_SETTINGS) KIT_TAIL(dl_comment_scan_settings);
  if (kit::sext8(psp_load_u8(doc() + DL_DOC_STATE_PASS_MODE)) != MODE_FIRST_MEASURE) KIT_RETURN();
  KIT_FRAME_OPEN(DL_COMMENT_SCAN_FRAME);
marker:
  KIT_LABEL(0x09a8771c);  // dl_comment_scan_marker
  if (psp_load_u8(cursor()) == '-') {
    reg(R_A0) = cursor();
    reg(R_A1) = DL_COMMENT_END;
    reg(R_A2) = COMMENT_END_CHARS;
    KIT_CALL_NOADDR(1, eboot::strncmp);
    if (reg(R_V0) == 0) goto leave;
  } else if (psp_load_u8(cursor()) == '<') {
    reg(R_A0) = cursor();
    reg(R_A1) = DL_SETTINGS_MARKER;
    reg(R_A2) = MARKER_CHARS;
    KIT_CALL_NOADDR(2, eboot::strncmp);
    if (reg(R_V0) == 0) {
      psp_store_u8(doc() + DL_DOC_STATE_PARSER_SWITCH, 1);
      goto leave;
    }
  }
  set_cursor(kit::add(cursor(), 1));
  if (psp_load_u8(cursor()) != 0) goto marker;
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a877f0 dl_comment_scan_settings: the second measuring pass's comment scan: up to the
// comment end or the first tag opener; at the settings marker the flag is set and the settings
// read.
constexpr kit::frame_layout COMMENT_SCAN_SETTINGS_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(dl_comment_scan_settings);
KIT_BODY(dl_comment_scan_settings) {
  KIT_BEGIN(dl_comment_scan_settings);
  KIT_FRAME_OPEN(COMMENT_SCAN_SETTINGS_FRAME);
  do {
    if (psp_load_u8(cursor()) == '-') {
      reg(R_A0) = cursor();
      reg(R_A1) = DL_COMMENT_END;
      reg(R_A2) = COMMENT_END_CHARS;
      KIT_CALL_NOADDR(1, eboot::strncmp);
      if (reg(R_V0) == 0) break;
    } else if (psp_load_u8(cursor()) == '<') {
      reg(R_A0) = cursor();
      reg(R_A1) = DL_SETTINGS_MARKER;
      reg(R_A2) = MARKER_CHARS;
      KIT_CALL_NOADDR(2, eboot::strncmp);
      if (reg(R_V0) == 0) {
        psp_store_u8(doc() + DL_DOC_STATE_PARSER_SWITCH, 1);
        KIT_CALL_NOADDR(3, dl_doc_read_settings);
      }
      break;
    }
    set_cursor(kit::add(cursor(), 1));
  } while (psp_load_u8(cursor()) != 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The reader run's 16-byte frame: s0 (the tag budget) at +0, s1 (the element's text mode) at
// +4, ra at +12.
constexpr kit::frame_layout RUN_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};

// One token (calls N0 to N3): the rest of a comment, or a construct through the dispatcher;
// DONE, CHAR (the character at the cursor is text) or FAILED follows.
#define TOKEN_STEP(N, DONE, CHAR, FAILED)                                                          \
  if (psp_load_u32(doc() + DL_DOC_STATE_EMPTY_ELEMENT) != 0) {                                      \
    KIT_CALL_NOADDR(N##0, dl_comment_scan);                                                         \
    reg(R_A0) = cursor();                                                                           \
    reg(R_A1) = DL_COMMENT_END;                                                                     \
    KIT_CALL_NOADDR(N##1, eboot::strstr);                                                           \
    psp_store_u32(doc() + DL_DOC_STATE_PARSER_WORD, reg(R_V0));                                     \
    if (reg(R_V0) != 0) {                                                                           \
      psp_store_u32(doc() + DL_DOC_STATE_EMPTY_ELEMENT, 0);                                         \
      set_cursor(kit::add(reg(R_V0), COMMENT_END_CHARS));                                           \
    } else {                                                                                        \
      reg(R_A0) = cursor();                                                                         \
      KIT_CALL_NOADDR(N##2, eboot::strlen);                                                         \
      set_cursor(kit::add(cursor(), reg(R_V0)));                                                    \
    }                                                                                               \
    DONE;                                                                                           \
  }                                                                                                 \
  reg(R_A1) = kit::add(DL_MARKUP_TABLES,                                                            \
                       kit::mul(psp_load_u32(doc() + DL_DOC_STATE_ELEMENT_CODE), DL_MARKUP_TABLE_SIZE)); \
  reg(R_S1) = psp_load_u32(reg(R_A1) + DL_MARKUP_TABLE_TEXT_MODE);                                  \
  reg(R_A0) = cursor_word();                                                                        \
  reg(R_A2) = word_buffer();                                                                        \
  KIT_CALL_NOADDR(N##3, dl_markup_dispatch);                                                        \
  if (reg(R_V0) == 0) DONE;                                                                         \
  if (kit::slt(reg(R_V0), 0) != 0) FAILED;                                                          \
  CHAR

// The character at the cursor into the word buffer (calls N0 to N3), then the cursor moves on.
#define CHAR_STEP(N)                                                                               \
  reg(R_V1) = psp_load_u8(cursor());                                                                \
  if (reg(R_S1) == 1 && reg(R_V1) != '\r') {                                                        \
    if (psp_load_u8(doc() + DL_DOC_STATE_PREFORMATTED) != 0) {                                      \
      if (reg(R_V1) == '\n') {                                                                      \
        reg(R_A0) = word_buffer();                                                                  \
        reg(R_A1) = 1;                                                                              \
        KIT_CALL_NOADDR(N##0, dl_layout_step);                                                      \
      } else if (reg(R_V1) == '\t') {                                                               \
        if (kit::slt(word_length(), TAB_WORD_ROOM) == 0) {                                          \
          reg(R_A0) = word_buffer();                                                                \
          KIT_CALL_NOADDR(N##1, dl_word_flush);                                                     \
        }                                                                                           \
        for (u32 i = 0; i < 4; ++i) append(FIXED_BLANK);                                            \
      } else {                                                                                      \
        if (kit::slt(word_length(), WORD_ROOM) == 0) {                                              \
          reg(R_A0) = word_buffer();                                                                \
          KIT_CALL_NOADDR(N##2, dl_word_flush);                                                     \
        }                                                                                           \
        append(psp_load_u8(cursor()));                                                              \
      }                                                                                             \
    } else {                                                                                        \
      if (kit::slt(word_length(), WORD_ROOM) == 0) {                                                \
        reg(R_A0) = word_buffer();                                                                  \
        KIT_CALL_NOADDR(N##3, dl_word_flush);                                                       \
      }                                                                                             \
      reg(R_V1) = psp_load_u8(cursor());                                                            \
      append(reg(R_V1) == '\n' || reg(R_V1) == '\t' ? ' ' : reg(R_V1));                             \
    }                                                                                               \
  }                                                                                                 \
  set_cursor(kit::add(cursor(), 1))

// 0x09a87c58 dl_doc_parse_run: a0 the tag budget -> 1 when it is used up with text left, 0 at
// the text's end, -1 when a handler failed; the open blocks are finished at the end. Its steps
// run in its frame and are entered there too: one token (0x09a87c84, dl_doc_parse_token), the
// character at the cursor as text (0x09a87da8, dl_doc_text_char), the loop head (0x09a880d0: the
// budget, then the text's end) and the exit after a handler failed (0x09a87d94).
KIT_ENTRIES(dl_doc_parse_run, inner(0x09a87c84), inner(0x09a87d94), inner(0x09a87da8), inner(0x09a880d0));
KIT_BODY(dl_doc_parse_run) {
  KIT_BEGIN(dl_doc_parse_run);
  KIT_FRAME_OPEN(RUN_FRAME);
  psp_store_u16(doc() + DL_DOC_STATE_PARSER_HALF, 0);
  reg(R_S0) = reg(R_A0) & 0xFFFF;
  goto text_end;
  for (;;) {
    KIT_LABEL(0x09a87c84);  // dl_doc_parse_token
    TOKEN_STEP(2, goto next, goto character, goto failed);
  character:;
    KIT_LABEL(0x09a87da8);  // dl_doc_text_char
    CHAR_STEP(3);
  next:;
    KIT_LABEL(0x09a880d0);  // psp_func_09A880D0
    if (!budget_left()) {
      reg(R_V0) = 1;
      goto leave;
    }
  text_end:
    if (at_text_end()) {
      KIT_CALL_NOADDR_WITH(1, dl_doc_close_all, cursor_word(), word_buffer());
      reg(R_V0) = 0;
      goto leave;
    }
  }
failed:;
  KIT_LABEL(0x09a87d94);  // psp_func_09A87D94
  KIT_CALL_NOADDR_WITH(4, dl_doc_close_all, cursor_word(), word_buffer());
  reg(R_V0) = 0xFFFFFFFFu;
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
