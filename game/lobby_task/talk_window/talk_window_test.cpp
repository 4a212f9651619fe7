// The talk window: the talk data block's directory and pages, and the three per-frame updates.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

using Log = std::vector<std::string>;

// Runs the talk window's lookups and its three updates against a small conversation laid out in
// guest memory. The fixture writes a directory with two scripts and puts fakes in place of the
// window, the pad and the sounds; a test then places the conversation, calls one entry and checks
// v0, the logged calls and the lobby object. The state in that object is +44 the script's
// directory entry, +48 the text shown, +52 the typing counter, +56 the cursor, +58 the window's
// last result, +59 the script's id, +60 the page and +62 the page count. The updates change this
// state, so it has to be placed again before each case.
constexpr u32 LOBBY = 0x08C00000;
constexpr u32 STATE = 0x08C40000;
constexpr u32 MENU = 0x08C50000;
constexpr u32 BLOB = 0x08C60002;  // not word-aligned: every entry goes through the copy
// The offsets match the ones the directory holds, counted from the blob's start. 0x08C60002 +
// 0x101 gives 0x08C60103, so this table is unaligned too.
constexpr u32 TABLE5 = BLOB + 0x101;
constexpr u32 TABLE32 = BLOB + 0x201;

class TalkWindowTest : public CallLinesTest {
 protected:
  // What the pad and window fakes return on the next call. A nonzero shown means the window is
  // still typing, and a press then skips the typing instead of answering.
  u32 buttons = 0, shown = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(LOBBY + 0x12D8C, BLOB);
    // Directory: script 5, script 32, end.
    word(BLOB, 5), word(BLOB + 4, 0x101), word(BLOB + 8, 32), word(BLOB + 12, 0x201);
    word(BLOB + 16, 0xFFFFFFFF), word(BLOB + 20, 0);
    // Script 5: three pages (continue, choice, last) with texts after the table.
    word(TABLE5, 2), word(TABLE5 + 4, 24), word(TABLE5 + 8, 1), word(TABLE5 + 12, 30), word(TABLE5 + 16, 0);
    // Text offsets count from the page table, not from the blob: three entries of 8 bytes end at
    // 24, where page 0's text starts.
    word(TABLE5 + 20, 36);
    // Script 32: one page.
    word(TABLE32, 0), word(TABLE32 + 4, 8);
    // The entry used when there is no script. Kind 7 occurs in neither script, so reading it back
    // proves where the entry came from.
    word(TALK_DEFAULT_ENTRY, 7), word(TALK_DEFAULT_ENTRY + 4, 8);
    // Stands in for the guest's memcpy and checks that a whole 8-byte entry, two words, is copied
    // at a time. It copies by bytes because the source may be unaligned.
    fake_fn(eb::memcpy::address, [this] {
      EXPECT_EQ(reg(R_A2), 8u);
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    // The upper half is filled with ones, so an update that looked at more than the low 16 bits
    // would see presses nobody made.
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = 0xFFFF0000 | buttons;
    });
    // Logs the text address, counter, kind and cursor handed to the window. Counter and cursor are
    // printed signed, so a finished counter reads as -1.
    logged_line(eb::ui_text_reveal_update::address, "show", [this](const guest_call& c) {
      return c.name + " " + hex(c.arg(1)) + " at " + std::to_string(static_cast<s32>(c.arg(2))) + " kind " +
                    std::to_string(c.arg(3)) + " choice " + std::to_string(static_cast<s32>(c.arg(4)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      reg(R_V0) = shown;
    });
    logged_line(lt::lobby_menu_sound::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = 0x5A5A;  // a sound's v0 is no answer
    });
  }
  // Stores a little-endian word byte by byte, since the blob's addresses are not word-aligned:
  // 0x101 becomes 01 01 00 00.
  static void word(u32 at, u32 v) {
    for (u32 i = 0; i < 4; ++i) psp_store_u8(at + i, (v >> (8 * i)) & 0xFF);
  }
  static std::string hex(u32 v) {
    char b[16];
    std::snprintf(b, sizeof b, "%x", v);
    return b;
  }
  // Clears the log first, so lines() afterwards holds the calls of this one entry alone.
  u32 ask(u32 entry, u32 a1 = 0, u32 a2 = 0) {
    clear_log();
    reg(R_A0) = LOBBY;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(entry);
    return reg(R_V0);
  }
  // The conversation on script 5, page PAGE, counter TYPING, cursor CHOICE.
  static void at(u32 page, u32 typing = 0, u32 choice = 0) {
    // The field holds the address of the directory entry, not of the page table; script 5's entry
    // is the first, at the blob's start.
    psp_store_u32(LOBBY + 44, BLOB);
    psp_store_u16(LOBBY + 62, 3);
    psp_store_u16(LOBBY + 60, page);
    psp_store_u32(LOBBY + 52, typing);
    psp_store_u8(LOBBY + 56, choice);
  }
  static u32 typing() { return psp_load_u32(LOBBY + 52); }
  static u32 choice() { return psp_load_u8(LOBBY + 56); }
  static u32 page() { return psp_load_u16(LOBBY + 60); }
};

// The lookups cut their arguments down: the script id to a byte, the page to a halfword. The page
// count comes from walking the entries up to the first of kind 0, so script 5 with kinds 2, 1, 0
// has three pages.
TEST_F(TalkWindowTest, ScriptsAndPages) {
  EXPECT_EQ(ask(lt::talk_find_script::address, 5), BLOB);
  EXPECT_EQ(ask(lt::talk_find_script::address, 0x120), BLOB + 8);  // the low byte: 32
  EXPECT_EQ(ask(lt::talk_find_script::address, 6), 0u);
  at(0);
  EXPECT_EQ(ask(lt::talk_page_entry::address, 2), TABLE5 + 16);
  // Only the low halfword counts: 0x10001 is page 1, one 8-byte entry into the table.
  EXPECT_EQ(ask(lt::talk_page_entry::address, 0x10001), TABLE5 + 8);
  EXPECT_EQ(ask(lt::talk_page_entry::address, 7), TABLE5 + 56);  // no bound
  EXPECT_EQ(ask(lt::talk_page_text::address, 1), TABLE5 + 30);
  // Unlike the entry lookup, the text lookup compares the page with the count at +62. Page 3 of 3
  // falls back to page 0, whose offset is 24.
  EXPECT_EQ(ask(lt::talk_page_text::address, 3), TABLE5 + 24);  // beyond the pages: page 0's
  EXPECT_EQ(ask(lt::talk_page_kind::address, 1), 1u);
  EXPECT_EQ(ask(lt::talk_page_kind::address, 2), 0u);
  EXPECT_EQ(ask(lt::talk_page_count::address), 3u);
  psp_store_u32(LOBBY + 44, BLOB + 8);
  EXPECT_EQ(ask(lt::talk_page_count::address), 1u);
  // Without a script every page reads the default entry.
  psp_store_u32(LOBBY + 44, 0);
  EXPECT_EQ(ask(lt::talk_page_entry::address, 2), u32{TALK_DEFAULT_ENTRY});
  EXPECT_EQ(ask(lt::talk_page_kind::address, 2), 7u);
  // The count is 1 although the default entry's kind is 7, so without a script the result does not
  // depend on finding a kind 0.
  EXPECT_EQ(ask(lt::talk_page_count::address), 1u);
  psp_store_u16(LOBBY + 62, 1);
  EXPECT_EQ(ask(lt::talk_page_text::address, 0), TALK_DEFAULT_ENTRY + 8);
}

// Page and cursor are stored in narrow fields: 0x10009 leaves page 9 and 0x101 leaves cursor 1.
// The counter goes back from -1 to 0, so the new page types from its start.
TEST_F(TalkWindowTest, SetPage) {
  psp_store_u32(LOBBY + 52, 0xFFFFFFFF);
  ask(lt::talk_set_page::address, 0x10009, 0x101);
  EXPECT_EQ(page(), 9u);
  EXPECT_EQ(typing(), 0u);
  EXPECT_EQ(choice(), 1u);
}

TEST_F(TalkWindowTest, TypingIsSkippedNotAnswered) {
  at(2, 5);
  shown = 1;
  buttons = 0x4000;
  EXPECT_EQ(ask(lt::talk_update::address), 2u);
  // The counter is raised before the window is called: 5 is stored, 6 is passed. The press is
  // handled after that and sets the counter to -1, which shows the whole text.
  EXPECT_EQ(lines(), (Log{"show " + hex(TABLE5 + 36) + " at 6 kind 0 choice 0"}));
  EXPECT_EQ(typing(), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(LOBBY + 48), TABLE5 + 36);
  EXPECT_EQ(psp_load_u8(LOBBY + 58), 1u);
  // A blocked window counts as typing.
  at(2, 5);
  shown = 0xFFFFFFFF;
  buttons = 0;
  EXPECT_EQ(ask(lt::talk_update::address), 2u);
  EXPECT_EQ(typing(), 6u);
  // The window's result is kept as a byte, so -1 is stored as 0xFF and still counts as busy.
  EXPECT_EQ(psp_load_u8(LOBBY + 58), 0xFFu);
  // -1 stays -1.
  at(2, 0xFFFFFFFF);
  shown = 1;
  // Adding one to -1 would give 0 and start the typing over, so the counter must stay put.
  ask(lt::talk_update::address);
  EXPECT_EQ(typing(), 0xFFFFFFFFu);
}

// Answer 2 means the conversation goes on, 3 that the second choice was taken, and 0 the first
// choice or the end of the last page. An answer or a page turn leaves the counter at 0; otherwise
// it goes from 9 to 10. Quiet silences the sound of an accepted answer but not those of the moving
// cursor. Cancel on a choice page takes two presses: with cursor 0 it moves to 1 and returns 2,
// and with cursor 1 it returns 3.
TEST_F(TalkWindowTest, UpdateAnswers) {
  struct Case {
    u32 page, choice, buttons, quiet, want;
    Log sounds;
    u32 page_after, choice_after, typing_after;
  } const cases[] = {
      {0, 1, 0x4000, 0, 2, {}, 1, 0, 0},           // a continue page turns
      {0, 1, 0x2000, 0, 2, {}, 1, 0, 0},
      {1, 1, 0x4000, 0, 3, {"sound 3"}, 1, 1, 0},  // choice page, second answer
      {1, 0, 0x4000, 0, 0, {"sound 0"}, 1, 0, 0},
      {1, 0, 0x4000, 1, 0, {}, 1, 0, 0},           // quiet
      {2, 0, 0x4000, 0, 0, {"sound 3"}, 2, 0, 0},  // last page
      {2, 0, 0x6000, 1, 0, {}, 2, 0, 0},
      {1, 1, 0x2000, 0, 3, {"sound 3"}, 1, 1, 0},
      {1, 0, 0x2000, 1, 2, {"sound 3"}, 1, 1, 10},  // cancel first moves the cursor, also quiet
      {2, 0, 0x2000, 0, 0, {"sound 3"}, 2, 0, 0},
      {1, 1, 0x0080, 0, 2, {"sound 1"}, 1, 0, 10},
      {1, 0, 0x0080, 0, 2, {}, 1, 0, 10},
      {1, 1, 0x00A0, 1, 2, {"sound 1"}, 1, 0, 10},  // left wins over right
      {1, 0, 0x0020, 1, 2, {"sound 1"}, 1, 1, 10},
      {1, 1, 0x0020, 0, 2, {}, 1, 1, 10},
      {2, 0, 0x0080, 0, 2, {}, 2, 0, 10},
      {1, 0, 0x0010, 0, 2, {}, 1, 0, 10},
      {1, 0, 0x0001, 0, 2, {}, 1, 0, 10},  // SELECT alone is no answer
  };
  shown = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " " + std::to_string(c.choice) + " " + hex(c.buttons));
    at(c.page, 9, c.choice);
    buttons = c.buttons;
    EXPECT_EQ(ask(lt::talk_update::address, c.quiet), c.want);
    // Kept in one variable so that both iterators below belong to the same container. The first
    // line is the window call, and what follows it are the sounds.
    const Lines seen_lines = lines();
    Log sounds(seen_lines.begin() + 1, seen_lines.end());
    EXPECT_EQ(sounds, c.sounds);
    EXPECT_EQ(page(), c.page_after);
    EXPECT_EQ(choice(), c.choice_after);
    EXPECT_EQ(typing(), c.typing_after);
  }
}

// Here 1 means closed and 0 still open, so the choice taken has to be read from the cursor at +56.
// Bit 0 of the argument ignores the pad, bit 1 silences the sound of an accepted answer. The
// window is not called, which is why the log holds nothing but sounds.
TEST_F(TalkWindowTest, UpdateChoiceAnswersWithoutTyping) {
  struct Case {
    u32 page, choice, buttons, bits, busy, want;
    Log sounds;
    u32 choice_after, typing_after;
  } const cases[] = {
      {1, 1, 0x4000, 0, 0, 1, {"sound 3"}, 1, 0},
      {1, 0, 0x4000, 0, 0, 1, {"sound 0"}, 0, 0},
      {0, 0, 0x4000, 0, 0, 1, {"sound 3"}, 0, 0},  // a continue page is only closed
      {0, 0, 0x4000, 2, 0, 1, {}, 0, 0},
      {1, 1, 0x2000, 0, 0, 1, {"sound 3"}, 1, 0},
      {1, 0, 0x2000, 2, 0, 0, {"sound 3"}, 1, 10},
      {2, 0, 0x2000, 0, 0, 1, {"sound 3"}, 0, 0},
      {1, 1, 0x0080, 0, 0, 0, {"sound 1"}, 0, 10},
      {1, 0, 0x0020, 0, 0, 0, {"sound 1"}, 1, 10},
      {1, 0, 0x4000, 1, 0, 0, {}, 0, 10},           // the pad ignored
      {1, 0, 0x4000, 0, 1, 0, {}, 0, 0xFFFFFFFF},   // busy: the press skips
      {1, 0, 0x4000, 1, 1, 0, {}, 0, 10},
      {1, 0, 0x0010, 0, 0, 0, {}, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " " + std::to_string(c.choice) + " " + hex(c.buttons) + " " +
                 std::to_string(c.bits));
    at(c.page, 9, c.choice);
    // This update takes the busy state from the byte left at +58 rather than from a window call of
    // its own.
    psp_store_u8(LOBBY + 58, c.busy);
    // A marker value: the text address and the page must come through unchanged, even when a
    // continue page is closed.
    psp_store_u32(LOBBY + 48, 0x1234);
    buttons = c.buttons;
    EXPECT_EQ(ask(lt::talk_update_choice::address, c.bits), c.want);
    EXPECT_EQ(lines(), c.sounds);
    EXPECT_EQ(choice(), c.choice_after);
    EXPECT_EQ(typing(), c.typing_after);
    EXPECT_EQ(page(), c.page);
    EXPECT_EQ(psp_load_u32(LOBBY + 48), 0x1234u);
  }
}

// The plain variant turns a page of kind 2 and returns 0 for a press on any of the other pages,
// without regard to the cursor.
TEST_F(TalkWindowTest, BasicUpdate) {
  struct Case {
    u32 page, buttons, busy, want, page_after;
  } const cases[] = {
      {0, 0x4000, 0, 2, 1}, {0, 0x2000, 0, 2, 1}, {1, 0x4000, 0, 0, 1}, {2, 0x2000, 0, 0, 2},
      {2, 0x0080, 0, 2, 2}, {2, 0x4000, 1, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " " + hex(c.buttons));
    // The cursor starts at 1 so that its reset to 0 on a page turn can be seen.
    at(c.page, 3, 1);
    shown = c.busy;
    buttons = c.buttons;
    EXPECT_EQ(ask(lt::talk_update_basic::address), c.want);
    EXPECT_EQ(page(), c.page_after);
    EXPECT_EQ(lines().size(), 1u);  // typed, never a sound
    EXPECT_EQ(choice(), c.page_after != c.page ? 0u : 1u);
    // An answer does not reset the counter here, unlike in talk_update: it is 4, from 3 + 1, and
    // becomes 0 only when the page turns.
    EXPECT_EQ(typing(), c.busy ? 0xFFFFFFFFu : c.page_after != c.page ? 0u : 4u);
  }
}

// Some pages of script 32 are formats, filled in with one or two records before they are shown.
// The halfwords at 0x12C88 and 0x12C8A index a table of halfwords: index 3 is byte 6 and gives 30,
// index 4 is byte 8 and gives 40. The record fake turns these into 8d0001e and 8d00028.
TEST_F(TalkWindowTest, BasicUpdateFillsInScript32) {
  psp_store_u16(LOBBY + 0x12C88, 3);
  psp_store_u16(LOBBY + 0x12C8A, 4);
  psp_store_u16(TALK_INSERT_RECORDS + 6, 30);
  psp_store_u16(TALK_INSERT_RECORDS + 8, 40);
  fake_fn(eb::game_data_table0_record::address, [this] {
    EXPECT_EQ(reg(R_A0), STATE);
    reg(R_V0) = 0x08D00000 + reg(R_A1);
  });
  logged_line(eb::sprintf::address, "sprintf", {}, [this] {
    EXPECT_EQ(reg(R_A0), LOBBY + 0x12C8C);
    EXPECT_EQ(reg(R_A1), TABLE32);  // the zero entries of these pages: text offset 0
    // The second insert is logged for page 366 only, the one page here that takes both records.
    note(" " + hex(reg(R_A2)) + (page() == 366 ? " " + hex(reg(R_A3)) : std::string()));
  });
  psp_store_u32(LOBBY + 44, BLOB + 8);
  // The count must lie above the pages tested, or the text lookup would fall back to page 0.
  psp_store_u16(LOBBY + 62, 400);
  for (auto [page_, want] : {std::pair{366u, "sprintf 8d0001e 8d00028"}, {365u, "sprintf 8d00028"},
                             {367u, "sprintf 8d00028"}, {368u, "sprintf 8d0001e"}, {369u, ""}, {364u, ""}}) {
    SCOPED_TRACE(page_);
    // The directory entry stays that of script 32 for both ids, so it is the byte at +59 that
    // decides whether a page is filled in.
    for (u32 id : {32u, 31u}) {
      psp_store_u8(LOBBY + 59, id);
      psp_store_u16(LOBBY + 60, page_);
      shown = 1;
      ask(lt::talk_update_basic::address);
      const bool filled = id == 32 && std::string(want).size() > 0;
      EXPECT_EQ(lines().front(), filled ? std::string(want) : lines().front());
      EXPECT_EQ(lines().size(), filled ? 2u : 1u);
      // A filled page is shown from the buffer in the lobby object, the others straight from the
      // script.
      EXPECT_EQ(psp_load_u32(LOBBY + 48), filled ? LOBBY + 0x12C8C : TABLE32);
    }
  }
}

}  // namespace
