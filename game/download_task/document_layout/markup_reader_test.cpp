/*
 * Checks the markup reader by running its dispatcher, comment scan and run loop on short texts in
 * guest memory. The fixture builds keyword tables whose handlers are fakes; these and the faked
 * layout calls write to one log, which tests compare along with the cursor, parser fields and
 * pending word. A test places a text with start(), then uses dispatch() for one construct, run()
 * for the loop or in_run_frame() for a step inside it. Parser state and pending word carry over
 * between texts of one test, so tests reset them where that matters.
 */
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_doc_state.h"
#include "game_records/download_task/dl_markup_keyword.h"
#include "game_records/download_task/dl_markup_table.h"
#include "game_records/download_task/globals.h"
#include "game/download_task/document_layout/markup_test_fixture.h"

namespace dl = game::download_task;

namespace {

constexpr u32 DOC = 0x09B00000;
constexpr u32 TEXT = 0x08A00000;
constexpr u32 KEYWORDS = 0x08A10000;  // keyword entries, 16 bytes each
constexpr u32 STRINGS = 0x08A20000;
// The index i is the keyword's id, so keywords with the same id ("<q" and "q", both 18) share one
// handler address; the tests of those check the parser fields, not the log.
constexpr u32 HANDLER = 0x08A30000;   // handler i at HANDLER + 0x100 * i
constexpr u32 OUTER = 0x08000100;     // a stand-in caller that opens the run's frame

void put(u32 at, const std::string& s) { markup_test::write(at, s); }
std::string text(u32 at) { return markup_test::read(at, 600); }
u32 field(u32 offset) { return psp_load_u32(DOC + offset); }

}  // namespace

class MarkupReaderTest : public markup_test::StringRoutinesTest {
 protected:
  std::vector<std::string> log;
  // The next free string slot and entry. Both only move forward, which keeps the entries of one
  // table adjacent, as the dispatcher's indexing needs.
  u32 next_string = STRINGS;
  u32 next_entry = KEYWORDS;
  // Read when a fake handler runs, not when it is set up, so a test may change it after SetUp(); a
  // negative value makes the dispatcher fail.
  u32 handler_result = 0;
  void SetUp() override {
    StringRoutinesTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    psp_store_u32(DL_DOC_STATE_PTR, DOC);
    // Only A to Z change ('A' 65 becomes 97). NUL must map to itself, because the folded copy
    // takes its terminator from this table.
    for (u32 c = 0; c < 256; ++c) psp_store_u8(DL_FOLD_TABLE + c, (c >= 'A' && c <= 'Z') ? c + 32 : c);
    put(DL_TAG_CLOSE, ">");
    put(DL_COMMENT_END, "-->");
    // Exactly the 12 characters the comment scans compare; a shorter marker would bring its NUL
    // into the comparison.
    put(DL_SETTINGS_MARKER, "<!--settings");
    fake_string_routines();
    fake_fn(dl::dl_doc_close_all::address, [this] {
      EXPECT_EQ(reg(R_A0), DOC + DL_DOC_STATE_READ_POINTER);
      EXPECT_EQ(reg(R_A1), DOC + DL_DOC_STATE_PENDING_TEXT);
      log.push_back("close all");
      // The run loads its own result after this call, so the 0 here does not hide the -1 of a
      // failed handler.
      reg(R_V0) = 0;  // every open block finished
    });
    // Logs the word but leaves it pending, so text on both sides of a preformatted newline stays
    // joined in the buffer.
    fake_fn(dl::dl_layout_step::address, [this] {
      EXPECT_EQ(reg(R_A0), DOC + DL_DOC_STATE_PENDING_TEXT);
      log.push_back("layout " + std::to_string(reg(R_A1)) + " " + word());
    });
    // Must empty the word as well as log it: the reader appends at the current length right after
    // the flush.
    fake_fn(dl::dl_word_flush::address, [this] {
      log.push_back("flush " + std::to_string(field(DL_DOC_STATE_PENDING_LENGTH)));
      psp_store_u32(DOC + DL_DOC_STATE_PENDING_LENGTH, 0);
      psp_store_u8(DOC + DL_DOC_STATE_PENDING_TEXT, 0);
    });
    // Logs the cursor without moving it, so the search for the comment end goes on from the
    // marker.
    fake_fn(dl::dl_doc_read_settings::address, [this] { log.push_back("settings " + std::to_string(cursor() - TEXT)); });
    // table 0: the names; table 5 (after "<b"): its attributes; every table collects text
    table(0, {{"<b", 5}, {"<br", 6}, {"</p", 2}, {"<hr", 26}, {"<q", 18}, {"&amp;", 7}, {"<!--", 0}, {"<fail", 9},
              {"<abcdefghijklmnopq", 10}});
    // The element code picks the table, so a matched "<b" (id 5) makes these the keywords looked
    // up next.
    table(5, {{"x=", 11}, {"q", 18}, {"/end", 2}});
    // These ids can become the element code too. With a count of 0 their tables match nothing, and
    // what follows is plain text to the dispatcher.
    for (u32 id : {6u, 7u, 9u, 11u, 18u, 26u}) table(id, {});
    table(2, {});
    // The run collects characters only under an element whose text mode is 1; table() does not
    // write that field.
    set_text_mode(0, 1);
    set_text_mode(5, 1);
  }
  struct Kw {
    const char* name;
    u32 id;
  };
  // Points table `id` at the next free entries, then fills them in order. The order matters, since
  // the dispatcher takes the first entry that fits.
  void table(u32 id, const std::vector<Kw>& kws) {
    const u32 d = DL_MARKUP_TABLES + DL_MARKUP_TABLE_SIZE * id;
    psp_store_u32(d + DL_MARKUP_TABLE_ENTRIES, next_entry);
    psp_store_u32(d + DL_MARKUP_TABLE_COUNT, static_cast<u32>(kws.size()));
    for (const auto& k : kws) {
      put(next_string, k.name);
      psp_store_u32(next_entry + DL_MARKUP_KEYWORD_TEXT, next_string);
      // The size counts the NUL: "<b" is stored as 3, and the dispatcher subtracts 1 both to
      // compare and to move the cursor.
      psp_store_u32(next_entry + DL_MARKUP_KEYWORD_TEXT_SIZE, static_cast<u32>(std::string(k.name).size()) + 1);
      psp_store_u32(next_entry + DL_MARKUP_KEYWORD_ID, k.id);
      const u32 h = HANDLER + 0x100 * k.id;
      psp_store_u32(next_entry + DL_MARKUP_KEYWORD_HANDLER, h);
      const std::string name = k.name;
      fake_fn(h, [this, name] {
        // The cursor is already past the keyword when the handler runs, so "<b" at the start of a
        // text logs 2.
        log.push_back("handler " + name + " at " + std::to_string(cursor() - TEXT));
        EXPECT_EQ(reg(R_A0), DOC + DL_DOC_STATE_READ_POINTER);
        EXPECT_EQ(reg(R_A1), DOC + DL_DOC_STATE_PENDING_TEXT);
        reg(R_V0) = name == "<fail" ? 0xFFFFFFFF : handler_result;
      });
      // Slots of 32 bytes hold the longest name here, 18 characters and its NUL.
      next_string += 32;
      next_entry += DL_MARKUP_KEYWORD_SIZE;
    }
  }
  void set_text_mode(u32 id, u32 mode) {
    psp_store_u32(DL_MARKUP_TABLES + DL_MARKUP_TABLE_SIZE * id + DL_MARKUP_TABLE_TEXT_MODE, mode);
  }
  u32 cursor() { return field(DL_DOC_STATE_READ_POINTER); }
  std::string word() { return text(DOC + DL_DOC_STATE_PENDING_TEXT); }
  // Sets only the text, cursor and end. Parser state, element code, tag count, comment flag and
  // pending word stay as the last call left them.
  void start(const std::string& t) {
    put(TEXT, t);
    psp_store_u32(DOC + DL_DOC_STATE_READ_POINTER, TEXT);
    psp_store_u32(DOC + DL_DOC_STATE_TEXT_END, TEXT + static_cast<u32>(t.size()));
  }
  u32 dispatch() {
    reg(R_A0) = DOC + DL_DOC_STATE_READ_POINTER;
    // Picks the table from the current element code, as the run does before each dispatch.
    reg(R_A1) = DL_MARKUP_TABLES + DL_MARKUP_TABLE_SIZE * field(DL_DOC_STATE_ELEMENT_CODE);
    reg(R_A2) = DOC + DL_DOC_STATE_PENDING_TEXT;
    call(dl::dl_markup_dispatch::address);
    return reg(R_V0);
  }
  u32 run(u32 budget) {
    reg(R_A0) = budget;
    call(dl::dl_doc_parse_run::address);
    return reg(R_V0);
  }
  // Enters a step of the run inside a frame opened as the run opens it.
  u32 in_run_frame(u32 target, u32 budget, u32 mode) {
    // Repeats the run's own frame (s0 at +0, s1 at +4, ra at +12), because the step leaves through
    // the run's exit, which restores from those slots and returns to the caller of OUTER.
    fake_fn(OUTER, [this, target, budget, mode] {
      const u32 sp = reg(R_SP) - 16;
      reg(R_SP) = sp;
      psp_store_u32(sp + 0, reg(R_S0));
      psp_store_u32(sp + 4, reg(R_S1));
      psp_store_u32(sp + 12, reg(R_RA));
      reg(R_S0) = budget;
      // Needed when entering at the text character, which skips the table read; the next token
      // loads s1 again.
      reg(R_S1) = mode;
      psp_dispatch(target);
    });
    call(OUTER);
    return reg(R_V0);
  }
  // One byte that the reader sign-extends: 0xF6 (246) is read as -10.
  void set_mode(u32 mode) { psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, mode); }
};

// Only the character at the cursor counts; the "<b" behind the "a" is not looked for.
TEST_F(MarkupReaderTest, TextCharacterIsNoConstruct) {
  start("a<b");
  EXPECT_EQ(dispatch(), 1u);
  EXPECT_EQ(cursor(), TEXT);
  EXPECT_EQ(field(DL_DOC_STATE_PARSER_STATE), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(MarkupReaderTest, NameMatchCallsTheHandler) {
  // The capital B matches "<b" through the folded copy; the text itself is not changed.
  start("<B x=1>");
  EXPECT_EQ(dispatch(), 0u);
  EXPECT_EQ(cursor(), TEXT + 2);
  EXPECT_EQ(field(DL_DOC_STATE_ELEMENT_CODE), 5u);
  EXPECT_EQ(field(DL_DOC_STATE_PARSER_STATE), 2u);
  EXPECT_EQ(psp_load_u16(DOC + DL_DOC_STATE_PARSER_HALF), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"handler <b at 2"}));
  // the attribute area: the space is no keyword, then x=
  set_text_mode(5, 1);
  EXPECT_EQ(dispatch(), 1u);
  EXPECT_EQ(field(DL_DOC_STATE_PARSER_STATE), 2u);
  // Steps over the space by hand: the dispatcher leaves the cursor on a character it does not
  // consume, and the run is what moves past it.
  psp_store_u32(DOC + DL_DOC_STATE_READ_POINTER, TEXT + 3);
  EXPECT_EQ(dispatch(), 0u);
  EXPECT_EQ(cursor(), TEXT + 5);
  EXPECT_EQ(field(DL_DOC_STATE_ELEMENT_CODE), 11u);
  EXPECT_EQ(field(DL_DOC_STATE_PARSER_STATE), 2u);
  EXPECT_EQ(psp_load_u16(DOC + DL_DOC_STATE_PARSER_HALF), 1u);  // attributes are not counted
}

// Only the entry's own length is compared, so "<b" fits "<br>" and the search stops there. A
// keyword that begins another one hides it when it stands first.
TEST_F(MarkupReaderTest, FirstEntryInTableOrderWins) {
  start("<br>");
  EXPECT_EQ(dispatch(), 0u);
  EXPECT_EQ(field(DL_DOC_STATE_ELEMENT_CODE), 5u);  // "<b" comes before "<br"
}

TEST_F(MarkupReaderTest, TagsThatEndAtTheirName) {
  const struct {
    const char* text;
    u32 id, state;
  } CASES[] = {{"</p>", 2, 0}, {"<hr>", 26, 0}, {"<q>", 18, 0}, {"&amp;", 7, 2}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.text);
    // The previous case left its own id and state; without the reset the next name would be looked
    // up in the wrong table.
    psp_store_u32(DOC + DL_DOC_STATE_PARSER_STATE, 0);
    psp_store_u32(DOC + DL_DOC_STATE_ELEMENT_CODE, 0);
    start(c.text);
    EXPECT_EQ(dispatch(), 0u);
    EXPECT_EQ(field(DL_DOC_STATE_ELEMENT_CODE), c.id);
    EXPECT_EQ(field(DL_DOC_STATE_PARSER_STATE), c.state);
  }
  // in the attribute area 18 keeps the state, 2 ends it
  for (const auto& [t, id, state] : std::vector<std::tuple<const char*, u32, u32>>{{"q", 18, 2}, {"/end", 2, 0}}) {
    psp_store_u32(DOC + DL_DOC_STATE_PARSER_STATE, 2);
    psp_store_u32(DOC + DL_DOC_STATE_ELEMENT_CODE, 5);
    start(t);
    EXPECT_EQ(dispatch(), 0u);
    EXPECT_EQ(field(DL_DOC_STATE_ELEMENT_CODE), id);
    EXPECT_EQ(field(DL_DOC_STATE_PARSER_STATE), state);
  }
}

TEST_F(MarkupReaderTest, UnknownTagsAndEntities) {
  start("<zz a=1>rest");
  EXPECT_EQ(dispatch(), 0u);
  // The ">" is at offset 7 and the cursor goes one past it. An unmatched name does not count
  // against the budget, hence the 0 below.
  EXPECT_EQ(cursor(), TEXT + 8);
  EXPECT_EQ(field(DL_DOC_STATE_PARSER_STATE), 0u);
  EXPECT_EQ(psp_load_u16(DOC + DL_DOC_STATE_PARSER_HALF), 0u);
  start("<zz a=1");
  // With no ">" the cursor goes to the end of the text, 7 characters on, and the result is 1
  // rather than 0.
  EXPECT_EQ(dispatch(), 1u);
  EXPECT_EQ(cursor(), TEXT + 7);
  start("&zz;");
  EXPECT_EQ(dispatch(), 1u);
  // Unlike an unknown tag, an unknown entity is not skipped: its "&" is left to be collected as
  // text.
  EXPECT_EQ(cursor(), TEXT);
  EXPECT_EQ(field(DL_DOC_STATE_PARSER_STATE), 0u);
  start("<abcdefghijklmnopq>");  // longer than the 14 characters compared
  EXPECT_EQ(dispatch(), 0u);
  EXPECT_EQ(cursor(), TEXT + 19);
  start("<");  // shorter than every keyword
  EXPECT_EQ(dispatch(), 1u);
  EXPECT_TRUE(log.empty());
}

TEST_F(MarkupReaderTest, ATableWithANegativeCountHasNoEntries) {
  // The loop compares signed, so 0 < -1 is false at once; an unsigned comparison would walk past
  // the table.
  psp_store_u32(DL_MARKUP_TABLES + DL_MARKUP_TABLE_COUNT, 0xFFFFFFFF);
  start("<b>x");
  EXPECT_EQ(dispatch(), 0u);  // skipped as an unknown tag
  EXPECT_EQ(cursor(), TEXT + 3);
  EXPECT_TRUE(log.empty());
}

TEST_F(MarkupReaderTest, CommentOpenerAndFailingHandler) {
  psp_store_u32(DOC + DL_DOC_STATE_ELEMENT_CODE, 0);
  start("<!-- x -->");
  EXPECT_EQ(dispatch(), 0u);
  EXPECT_EQ(field(DL_DOC_STATE_EMPTY_ELEMENT), 1u);
  // Id 0 raises the comment flag instead of replacing the element code, so the element around the
  // comment stays current.
  EXPECT_EQ(field(DL_DOC_STATE_ELEMENT_CODE), 0u);
  psp_store_u32(DOC + DL_DOC_STATE_PARSER_STATE, 0);
  start("<fail>");
  EXPECT_EQ(dispatch(), 0xFFFFFFFFu);
  // A failure leaves before the state is updated, so it stays at the name state.
  EXPECT_EQ(field(DL_DOC_STATE_PARSER_STATE), 1u);
  EXPECT_EQ(psp_load_u16(DOC + DL_DOC_STATE_PARSER_HALF), 2u);  // counted before the handler
  psp_store_u32(DOC + DL_DOC_STATE_PARSER_STATE, 2);
  psp_store_u32(DOC + DL_DOC_STATE_ELEMENT_CODE, 5);
  // The most negative value: whatever negative result a handler gives, the dispatcher returns -1.
  handler_result = 0x80000000;
  start("x=");
  EXPECT_EQ(dispatch(), 0xFFFFFFFFu);
}

TEST_F(MarkupReaderTest, RunStopsWhenTheBudgetIsUsed) {
  start("ab<b>cd");
  // The tag that uses up the budget is still handled; the loop then stops with the cursor on ">".
  EXPECT_EQ(run(1), 1u);
  EXPECT_EQ(word(), "ab");
  EXPECT_EQ(cursor(), TEXT + 4);
  EXPECT_EQ(field(DL_DOC_STATE_PENDING_LENGTH), 2u);
  // the rest: '>' is text in the attribute area? no keyword: the text collects it
  psp_store_u16(DOC + DL_DOC_STATE_PARSER_HALF, 5);  // each run counts its tags from 0
  EXPECT_EQ(run(5), 0u);
  EXPECT_EQ(word(), "ab>cd");
  EXPECT_EQ(log.back(), "close all");
}

TEST_F(MarkupReaderTest, RunAtTheEndFinishesTheBlocks) {
  // The run tests for the end before its first token, so an empty text still closes the blocks.
  start("");
  EXPECT_EQ(run(1), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"close all"}));
  start("abc");
  psp_store_u32(DOC + DL_DOC_STATE_TEXT_END, TEXT + 1);  // the end word counts too
  EXPECT_EQ(run(1), 0u);
  EXPECT_EQ(word(), "a");
}

TEST_F(MarkupReaderTest, FlowingAndPreformattedText) {
  start("a\tb\nc\r");
  EXPECT_EQ(run(1), 0u);
  EXPECT_EQ(word(), "a b c");
  log.clear();
  // The faked close leaves the word in place, so the test empties it before the second text.
  psp_store_u32(DOC + DL_DOC_STATE_PENDING_LENGTH, 0);
  psp_store_u8(DOC + DL_DOC_STATE_PENDING_TEXT, 0);
  psp_store_u8(DOC + DL_DOC_STATE_PREFORMATTED, 1);
  start("a\nb\tc\r");
  EXPECT_EQ(run(1), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"layout 1 a", "close all"}));
  // The newline went to the layout step and the "\r" was dropped. The literal is split because "c"
  // is a hex digit and would join the last escape.
  EXPECT_EQ(word(), "ab\x07\x07\x07\x07" "c");
  EXPECT_EQ(field(DL_DOC_STATE_PENDING_LENGTH), 7u);
}

TEST_F(MarkupReaderTest, LongWordsAreFlushed) {
  for (const bool pre : {false, true}) {
    SCOPED_TRACE(pre);
    log.clear();
    psp_store_u8(DOC + DL_DOC_STATE_PREFORMATTED, pre ? 1 : 0);
    psp_store_u32(DOC + DL_DOC_STATE_PENDING_LENGTH, 0);
    // The first 126 characters fit; the 127th finds the length at 126, flushes and starts a new
    // word.
    start(std::string(127, 'w'));
    EXPECT_EQ(run(1), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"flush 126", "close all"}));
    EXPECT_EQ(word(), "w");
  }
  log.clear();
  psp_store_u32(DOC + DL_DOC_STATE_PENDING_LENGTH, 0);
  // Preformatted mode is still on from the loop. A tab needs room for four blanks, so it flushes
  // at 123 already.
  start(std::string(123, 'w') + "\t");
  EXPECT_EQ(run(1), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"flush 123", "close all"}));
  EXPECT_EQ(field(DL_DOC_STATE_PENDING_LENGTH), 4u);
  log.clear();
  psp_store_u32(DOC + DL_DOC_STATE_PENDING_LENGTH, 0);
  start(std::string(122, 'w') + "\t");
  EXPECT_EQ(run(1), 0u);
  EXPECT_EQ(field(DL_DOC_STATE_PENDING_LENGTH), 126u);  // 122 + 4, no flush
}

// With text mode 0 the characters are dropped, but the cursor must still advance or the run would
// not end.
TEST_F(MarkupReaderTest, ElementsWithoutTextDropTheirCharacters) {
  set_text_mode(0, 0);
  start("abc");
  EXPECT_EQ(run(1), 0u);
  EXPECT_EQ(word(), "");
  EXPECT_EQ(cursor(), TEXT + 3);
}

TEST_F(MarkupReaderTest, CommentsInThePlacingPass) {
  set_mode(0);
  start("<!-- <b> -->z");
  EXPECT_EQ(run(9), 0u);
  EXPECT_EQ(word(), "z");
  // The comment end found by the search: 4 for the opener, 1 blank, 3 for "<b>", 1 blank. The
  // "<b>" inside is not dispatched.
  EXPECT_EQ(field(DL_DOC_STATE_PARSER_WORD), TEXT + 9);
  EXPECT_EQ(field(DL_DOC_STATE_EMPTY_ELEMENT), 0u);
  psp_store_u32(DOC + DL_DOC_STATE_PENDING_LENGTH, 0);
  psp_store_u8(DOC + DL_DOC_STATE_PENDING_TEXT, 0);
  // The state is still the attribute one after the first text; table 0 is current, so "<!--" is
  // matched there as well.
  start("<!-- <b> no end");
  EXPECT_EQ(run(9), 0u);
  EXPECT_EQ(word(), "");
  // The flag stays up when no end is found, so a following run would start inside the comment.
  EXPECT_EQ(field(DL_DOC_STATE_EMPTY_ELEMENT), 1u);
  EXPECT_EQ(field(DL_DOC_STATE_PARSER_WORD), 0u);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_PARSER_SWITCH), 0u);
}

TEST_F(MarkupReaderTest, CommentScanOfTheMeasuringPasses) {
  set_mode(0xF6);  // -10: a tag opener does not stop the scan, the marker is noted
  start("<!-- <b> <!--settings x -->z");
  EXPECT_EQ(run(9), 0u);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_PARSER_SWITCH), 1u);
  EXPECT_EQ(word(), "z");
  psp_store_u8(DOC + DL_DOC_STATE_PARSER_SWITCH, 0);
  start("<!-- - -- -->x<!--settings");  // the comment end stops the scan before the marker
  EXPECT_EQ(run(9), 0u);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_PARSER_SWITCH), 0u);
  psp_store_u8(DOC + DL_DOC_STATE_PARSER_SWITCH, 0);
  // The text before ended inside a comment, so this run starts in one and scans the opener too,
  // which differs from the marker.
  start("<!-- x -->z");
  EXPECT_EQ(run(9), 0u);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_PARSER_SWITCH), 0u);
  set_mode(1);  // the settings pass: the first other tag opener ends the scan
  start("<!-- <b> <!--settings -->");
  EXPECT_EQ(run(9), 0u);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_PARSER_SWITCH), 0u);
  for (const auto& l : log) EXPECT_EQ(l.find("settings"), std::string::npos);
  start("<!-- a<!--settings \"x\" -->");
  EXPECT_EQ(run(9), 0u);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_PARSER_SWITCH), 1u);
  // The scan stops on the marker itself, offset 6 (opener 4, blank, "a"), and the settings are
  // read from there.
  EXPECT_NE(std::find(log.begin(), log.end(), "settings 6"), log.end());
  start("<!-- ab<!--settings -->");  // the scan looks at every character
  EXPECT_EQ(run(9), 0u);
  EXPECT_NE(std::find(log.begin(), log.end(), "settings 7"), log.end());
}

TEST_F(MarkupReaderTest, CommentScanOnItsOwn) {
  start("");
  // An empty text returns before the mode is looked at, so both measuring modes do nothing.
  set_mode(1);
  call(dl::dl_comment_scan::address);  // at the text's end: nothing
  set_mode(0xF6);
  call(dl::dl_comment_scan::address);
  start(" - x");
  // Neither measuring mode, so the scan returns with the cursor unmoved.
  set_mode(2);
  call(dl::dl_comment_scan::address);
  EXPECT_EQ(cursor(), TEXT);
  set_mode(0xF6);
  call(dl::dl_comment_scan::address);
  EXPECT_EQ(cursor(), TEXT + 4);  // to the text's end
  start("ab");
  set_mode(1);
  call(dl::dl_comment_scan::address);
  EXPECT_EQ(cursor(), TEXT + 2);
  EXPECT_TRUE(log.empty());
}

TEST_F(MarkupReaderTest, HandlerFailureEndsTheRun) {
  start("a<fail>b");
  EXPECT_EQ(run(9), 0xFFFFFFFFu);
  // The blocks are closed after a failure too, and the "b" behind the tag is not read.
  EXPECT_EQ(log, (std::vector<std::string>{"handler <fail at 6", "close all"}));
  EXPECT_EQ(word(), "a");
}

TEST_F(MarkupReaderTest, StepsEnteredInTheRunsFrame) {
  start("xy<b>z");
  // Entering a step skips the run's opening, which would have zeroed the tag count.
  psp_store_u16(DOC + DL_DOC_STATE_PARSER_HALF, 0);
  EXPECT_EQ(in_run_frame(dl::dl_doc_text_char::address, 1, 1), 1u);  // x, y, then <b uses the budget
  EXPECT_EQ(word(), "xy");
  EXPECT_EQ(cursor(), TEXT + 4);
  // The count is still 1, so the loop head stops before reading another token.
  EXPECT_EQ(in_run_frame(dl::psp_func_09A880D0::address, 1, 1), 1u);  // the budget is used up
  psp_store_u16(DOC + DL_DOC_STATE_PARSER_HALF, 0);
  EXPECT_EQ(in_run_frame(dl::dl_doc_parse_token::address, 5, 1), 0u);  // '>' and z, then the end
  EXPECT_EQ(word(), "xy>z");
  EXPECT_EQ(log.back(), "close all");
  log.clear();
  start("<fail>");
  // The "<b" above left the attribute state and table 5, where "<fail" is no keyword.
  psp_store_u32(DOC + DL_DOC_STATE_PARSER_STATE, 0);
  psp_store_u32(DOC + DL_DOC_STATE_ELEMENT_CODE, 0);
  EXPECT_EQ(in_run_frame(dl::dl_doc_parse_token::address, 5, 1), 0xFFFFFFFFu);
  EXPECT_EQ(log, (std::vector<std::string>{"handler <fail at 5", "close all"}));
  log.clear();
  EXPECT_EQ(in_run_frame(dl::psp_func_09A87D94::address, 5, 1), 0xFFFFFFFFu);
  EXPECT_EQ(log, (std::vector<std::string>{"close all"}));
  start("<!-- -->q");
  psp_store_u32(DOC + DL_DOC_STATE_PARSER_STATE, 0);
  // With the flag up the token step does not dispatch: it searches for the comment end from offset
  // 0, finds it at 5 and goes on at "q".
  psp_store_u32(DOC + DL_DOC_STATE_EMPTY_ELEMENT, 1);
  psp_store_u32(DOC + DL_DOC_STATE_ELEMENT_CODE, 0);  // "<fail" left its id, whose text is dropped
  psp_store_u32(DOC + DL_DOC_STATE_PENDING_LENGTH, 0);
  psp_store_u16(DOC + DL_DOC_STATE_PARSER_HALF, 0);
  EXPECT_EQ(in_run_frame(dl::dl_doc_parse_token::address, 5, 1), 0u);
  EXPECT_EQ(word(), "q");
}
