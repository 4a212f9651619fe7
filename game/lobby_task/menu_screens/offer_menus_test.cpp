// The item offer conversation's list input, hand-over and confirmation text.
#include <algorithm>
#include <cstring>

#include "game/lobby_task/menu_screens/talk_screen_test_fixture.h"

#include "game_records/eboot/game_state.h"

namespace {

using namespace talk_screen_test;

// Runs the three guest routines of the item offer menus against fakes that sit at the addresses of
// the functions they call. The fakes check the argument registers, and most also add a line to a
// log, so a test compares the order of calls as well as the result register and guest memory. Each
// test writes the record, the lobby fields and the page text first, then goes through run(), which
// empties the log and passes the record. The string fakes really work on guest memory, so the
// composed text can be read back and its length limits tried to the byte.
constexpr u32 RECORD = LOBBY + 0x12B58;
constexpr u32 PAGE = 0x08CD0000;     // talk_page_text's text
constexpr u32 ITEM_RECORD = 0x08CE0000;

// Installs the fakes once per test. The pad read and strrchr are faked without a log line, so the
// expected lists leave them out even though the routines call them.
class OfferMenusTest : public TalkScreenTest {
 protected:
  // The pad word handed back by the fake below; a test sets it before run().
  u32 buttons = 0;
  void SetUp() override {
    TalkScreenTest::SetUp();
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = buttons;
    });
    logged_line(eb::sound_effect_request::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 0u);
      for (int r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      // The first eight arguments travel in a0 to a3 and t0 to t3, so the ninth is read from the
      // stack at sp.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
    });
    logged_line(eb::menu_paged_cursor_input::address, "cursor", [this](const guest_call& c) {
      return c.name + " " + hex(c.arg(2)) + " rows " + std::to_string(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      // The callee gets the address of the cursor byte, not its value, while a3 holds the row
      // count rounded up to whole pages.
      EXPECT_EQ(reg(R_A1), RECORD + 2);
    });
    logged_line(eb::saved_pouch_add::address, "pouch", [](const guest_call& c) {
      // The amount is printed signed, so 0xFFFFFFFF in a2 shows as -1, one piece less.
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(static_cast<s32>(c.arg(2)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
    });
    logged_line(eb::item_store_remove::address, "box", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
    });
    logged_line(eb::pouch_load_copy::address, "refresh", {}, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
    });
    logged_line(lt::talk_page_text::address, "text", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = PAGE;
    });
    logged_line(lt::talk_page_kind::address, "kind", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = 4;
    });
    logged_line(eb::game_data_table1_record::address, "record", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = ITEM_RECORD;
    });
    // The string routines as the game's library does them, on guest memory.
    logged_line(eb::strcpy::address, "strcpy", {}, [this] {
      copy(reg(R_A0), reg(R_A1));
    });
    logged_line(eb::strcat::address, "strcat", {}, [this] {
      copy(reg(R_A0) + length(reg(R_A0)), reg(R_A1));
    });
    // The result is 0 when the mark is absent, which makes offer_confirm_text skip the item. The
    // match is tested before the terminator, as in the C function, so a search for 0 would find
    // the end of the string.
    fake_fn(eb::strrchr::address, [this] {
      u32 last = 0;
      for (u32 p = reg(R_A0);; ++p) {
        if (psp_load_u8(p) == (reg(R_A1) & 0xFF)) last = p;
        if (psp_load_u8(p) == 0) break;
      }
      reg(R_V0) = last;
    });
    logged_line(eb::sprintf::address, "sprintf", {}, [this] {
      EXPECT_EQ(reg(R_A1), u32{OFFER_ITEM_FORMAT});
      EXPECT_EQ(reg(R_A2), ITEM_RECORD);
      // The copy brings its own terminator, so the buffer ends right after the name. That is why
      // the routine looks for the mark again in the page text and appends the rest from there.
      copy(reg(R_A0), ITEM_RECORD);  // the format is "%s" of the item's name
    });
    logged_line(eb::ui_text_reveal_update::address, "show kind", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(3)) + " choice " + std::to_string(static_cast<s32>(c.arg(4)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), u32{OFFER_TEXT_BUFFER});
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFFu);
      // Only the low byte of this result may reach the busy flag: 0x301 must be stored as 1.
      reg(R_V0) = 0x301;
    });
    // The four letters count in the length sums of the buffer test below.
    put(ITEM_RECORD, "Herb");
  }
  // The loop runs to i == s.size(), so the terminator is written too and the string takes size + 1
  // bytes.
  static void put(u32 at, const std::string& s) {
    for (std::size_t i = 0; i <= s.size(); ++i) psp_store_u8(at + i, i < s.size() ? s[i] : 0);
  }
  static std::string get(u32 at) {
    std::string s;
    for (u8 c; (c = psp_load_u8(at + s.size())) != 0;) s += static_cast<char>(c);
    return s;
  }
  static u32 length(u32 at) { return get(at).size(); }
  // The source is read completely before the first write. Nothing limits the length, so the caller
  // has to make sure that the text fits.
  static void copy(u32 to, u32 from) { put(to, get(from)); }
  // Returns v0, which carries an answer only for offer_list_input; the other tests ignore it.
  u32 run(u32 entry) {
    clear_log();
    reg(R_A0) = RECORD;
    call(entry);
    return reg(R_V0);
  }
};

// Cursor 0xFF is compared as -1, so it lies below a count of 3 and is accepted. Without cross or
// circle the count is rounded up: 7 gives (7 + 7) / 8 = 1 page or 8 rows, 9 gives 16 / 8 = 2 pages
// or 16 rows, and 0 gives no rows.
TEST_F(OfferMenusTest, ListInput) {
  struct Case {
    u32 buttons, cursor, count, want;
    Log log;
  } const cases[] = {
      {0x4000, 2, 3, 0, {"sound 19"}},
      {0x6000, 3, 3, 2, {"sound 21"}},  // cross wins and refuses the empty row
      {0x4000, 0xFF, 3, 0, {"sound 19"}},
      {0x2000, 0, 3, 3, {"sound 20"}},
      {0x0040, 0, 3, 2, {"cursor 40 rows 8"}},
      {0x0080, 0, 7, 2, {"cursor 80 rows 8"}},
      {0x0010, 0, 8, 2, {"cursor 10 rows 8"}},
      {0x0010, 0, 9, 2, {"cursor 10 rows 16"}},
      {0, 0, 0, 2, {"cursor 0 rows 0"}},
      {0x0001, 0, 3, 2, {"cursor 1 rows 8"}},  // SELECT alone is no answer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.buttons) + " " + std::to_string(c.count));
    buttons = c.buttons;
    psp_store_u8(RECORD + 2, c.cursor);
    psp_store_u32(RECORD + 12, c.count);
    EXPECT_EQ(run(lt::offer_list_input::address), c.want);
    EXPECT_EQ(lines(), c.log);
  }
}

TEST_F(OfferMenusTest, TakeOneFromThePouchListElseTheBox) {
  // Rows are 6 bytes long and start at +16, so cursor 2 selects the row at +28, with its item
  // first and its pouch count 2 bytes on.
  psp_store_u16(RECORD + 16 + 6 * 2, 555);
  for (auto [pouch, want] : {std::pair{1u, Log{"pouch 555 -1", "refresh"}}, {0x8000u, Log{"pouch 555 -1", "refresh"}},
                             {0u, Log{"box 555 1"}}}) {
    // The count is only tested against zero as an unsigned halfword, so 0x8000 still selects the
    // pouch.
    psp_store_u16(RECORD + 16 + 6 * 2 + 2, pouch);
    psp_store_u16(RECORD + 16 + 6 * 2 + 4, 9);
    psp_store_u8(RECORD + 2, 2);
    // Cleared on each pass, because the 555 left by the pass before would hide a missing store.
    psp_store_u16(RECORD + 8, 0);
    run(lt::offer_take_one::address);
    EXPECT_EQ(lines(), want) << pouch;
    EXPECT_EQ(psp_load_u16(RECORD + 8), 555u);
  }
}

// In the first case the last mark is at offset 11. The name is written there and "?" appended,
// while the mark at offset 5 stays in the text.
TEST_F(OfferMenusTest, ConfirmTextReplacesTheLastMark) {
  psp_store_u16(LOBBY + 60, 11);
  // The option is sign-extended before it is passed on, hence "choice -1" in the log.
  psp_store_u8(LOBBY + 56, 0xFF);
  psp_store_u8(RECORD + 2, 1);
  psp_store_u16(RECORD + 16 + 6, 42);
  psp_store_u16(RECORD + 8, 7);  // not the item shown: the cursor's entry is
  struct Case {
    const char* page;
    const char* shown;
    Log calls;
  } const cases[] = {
      {"Give # for #?", "Give # for Herb?", {"strcpy", "record 42", "sprintf", "strcat"}},
      {"No mark here", "No mark here", {"strcpy"}},
      {"#", "Herb", {"strcpy", "record 42", "sprintf", "strcat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    put(PAGE, c.page);
    run(lt::offer_confirm_text::address);
    Log want = {"text 11", "kind 11"};
    want.insert(want.end(), c.calls.begin(), c.calls.end());
    want.push_back("show kind 4 choice -1");
    EXPECT_EQ(lines(), want);
    EXPECT_EQ(get(OFFER_TEXT_BUFFER), c.shown);
    // The lobby keeps the address of the unchanged page text, not that of the composed buffer.
    EXPECT_EQ(psp_load_u32(LOBBY + 48), PAGE);
    EXPECT_EQ(psp_load_u8(LOBBY + 58), 1u);
  }
}

TEST_F(OfferMenusTest, ConfirmTextStaysInsideItsBuffer) {
  psp_store_u32(MODE57_SCREEN_PTR, 0xA5A5A5A5);  // the global after the buffer
  // A page text longer than the buffer is cut at its end.
  put(PAGE, std::string(200, 'x'));
  psp_store_u8(OFFER_TEXT_BUFFER + 127, 'z');  // the last byte: the cut must end the text there
  run(lt::offer_confirm_text::address);
  EXPECT_EQ(get(OFFER_TEXT_BUFFER), std::string(127, 'x'));
  // The rest after the item is cut where the buffer ends.
  std::string rest;
  // Running digits make the place of the cut visible in the result.
  for (u32 i = 0; i < 60; ++i) rest += static_cast<char>('0' + i % 10);
  put(PAGE, std::string(100, 'a') + "#" + rest);
  psp_store_u8(OFFER_TEXT_BUFFER + 127, 'z');
  run(lt::offer_confirm_text::address);
  // The name ends at 104, and 104 + 60 does not fit in 128. Bytes 104 to 126 take 23 digits and
  // byte 127 the terminator.
  EXPECT_EQ(get(OFFER_TEXT_BUFFER), std::string(100, 'a') + "Herb" + rest.substr(0, 23));
  EXPECT_EQ(psp_load_u32(MODE57_SCREEN_PTR), 0xA5A5A5A5u);
  // At the buffer's size exactly: a page of 127 characters fits, one of 128 is cut.
  put(PAGE, std::string(127, 'c'));
  run(lt::offer_confirm_text::address);
  // Entries 0 and 1 are the text and kind lookups, so entry 2 tells whether the page was copied by
  // strcpy or by the cutting loop, which logs nothing.
  EXPECT_EQ(lines()[2], "strcpy");
  EXPECT_EQ(get(OFFER_TEXT_BUFFER), std::string(127, 'c'));
  put(PAGE, std::string(128, 'd'));
  run(lt::offer_confirm_text::address);
  EXPECT_NE(lines()[2], "strcpy");
  EXPECT_EQ(get(OFFER_TEXT_BUFFER), std::string(127, 'd'));
  // The composed text at 127 characters is appended whole; at 128 it is cut.
  for (auto [tail, appended] : {std::pair{22u, true}, {23u, false}}) {
    SCOPED_TRACE(tail);
    // The rest has tail + 1 characters: 104 + 23 = 127 goes through strcat, 104 + 24 = 128 is cut
    // by one. The page itself has at most 125 characters, so strcpy takes it and leaves byte 127
    // alone.
    put(PAGE, std::string(100, 'e') + "#" + rest.substr(0, tail + 1));
    psp_store_u8(OFFER_TEXT_BUFFER + 127, 'z');  // beyond the page's own terminator
    run(lt::offer_confirm_text::address);
    const Lines seen_lines = lines();
    // Both passes end in the same text, so only the call log tells the two branches apart.
    EXPECT_EQ(std::find(seen_lines.begin(), seen_lines.end(), "strcat") != seen_lines.end(), appended);
    EXPECT_EQ(get(OFFER_TEXT_BUFFER), std::string(100, 'e') + "Herb" + rest.substr(0, 23));
    EXPECT_EQ(psp_load_u32(MODE57_SCREEN_PTR), 0xA5A5A5A5u);
  }
  // An empty rest after the last "#" leaves nothing to count beyond its end.
  put(PAGE, "ab#");
  // The rest begins at PAGE + 3, the terminator itself. A start one byte too far would append this
  // 'z'.
  psp_store_u8(PAGE + 4, 'z');
  run(lt::offer_confirm_text::address);
  EXPECT_EQ(get(OFFER_TEXT_BUFFER), "abHerb");
}

}  // namespace
