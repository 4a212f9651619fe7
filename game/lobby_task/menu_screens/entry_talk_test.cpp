/*
 * Runs the talk window's three entry points on guest memory and compares the ordered log of calls,
 * and the bytes they leave behind, with what is expected. SetUp points the globals at made-up
 * objects and installs fakes that check the object they receive, log their arguments and answer
 * from the fixture's fields. A test then sets screen and lobby fields by byte offset, clears the
 * log where it will compare it, puts the screen in a0 and makes the call. The string routines are
 * faked as working copies, so the price page is built as real text in guest memory.
 */
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

// The made-up objects lie at least 0x10000 bytes apart, so a small field offset from one never
// lands in another.
constexpr u32 SCREEN = 0x08C00000;
constexpr u32 LOBBY = 0x08C10000;
constexpr u32 MENU = 0x08C20000;
constexpr u32 PAGE_TEXT = 0x08C30000;
constexpr u32 REGISTRY = 0x08C40000;
constexpr u32 DOWNLOADS = 0x08C50000;
constexpr u32 PANEL = 0x08C60000;
constexpr u32 CAMERA = 0x08C70000;

// Numbers are logged as signed, so a fee of 0xFFFFFFFF reads -1.
std::string num(u32 v) { return std::to_string(static_cast<s32>(v)); }

// The loop runs one past the last character to write the terminator, so "$" fills two bytes.
void put_text(u32 at, const std::string& s) {
  for (size_t i = 0; i <= s.size(); ++i) psp_store_u8(at + static_cast<u32>(i), i < s.size() ? s[i] : 0);
}
// Stops at the terminator, or after 4096 bytes if there is none, so a broken string cannot hang
// the test.
std::string get_text(u32 at) {
  std::string s;
  for (u32 i = 0; i < 4096 && psp_load_u8(at + i) != 0; ++i) s += static_cast<char>(psp_load_u8(at + i));
  return s;
}

class EntryTalkTest : public CallLinesTest {
 protected:
  // A logging fake whose line is its name and the entry registers `args` (0 = a0 .. 7 = t3).
  void logged_args(u32 address, const char* name, std::initializer_list<int> args, std::function<void()> body = {}) {
    // The argument list is copied into a vector because an initializer_list does not own its
    // elements, and the fake runs long after this call has returned.
    logged_line(
        address, name,
        [kept = std::vector<int>(args)](const guest_call& c) {
          std::string line = c.name;
          for (int i : kept) line += " " + num(c.arg(i));
          return line;
        },
        std::move(body));
  }
  // What the fakes answer: kind reaches the window in a3, busy is the window's own answer, answer
  // is the choice step's result, and a nonzero below_2 makes the close skip the download buffers.
  u32 kind = 2, busy = 0, answer = 0, below_2 = 0;
  void SetUp() override {
    CallLinesTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(SAVEDATA_SYSTEM_PTR, DOWNLOADS);
    psp_store_u32(TEXT_PANEL_PTR, PANEL);
    psp_store_u32(CAMERA_PTR, CAMERA);
    // The current page number, a halfword; it is the 7 in each "page text 7" and "page kind 7"
    // line.
    psp_store_u16(LOBBY + 60, 7);
    logged_args(lt::talk_page_text::address, "page text", {1}, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = PAGE_TEXT;
    });
    logged_args(lt::talk_page_kind::address, "page kind", {1}, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = kind;
    });
    // The window's text is read when it is typed; the rest of its line comes from the entry registers.
    logged_args(eb::talk_window_type::address, "type", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      // Tells the three sources apart: a null text is "none", the untouched page is "page", and
      // any other address, such as the fee buffer, is shown as its quoted contents.
      const std::string text = reg(R_A1) == 0 ? "none" : reg(R_A1) == PAGE_TEXT ? "page" : "'" + get_text(reg(R_A1)) + "'";
      note(" " + text + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " + num(reg(R_T0)));
      reg(R_V0) = busy;
    });
    logged_args(lt::talk_update_choice::address, "talk", {1}, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = answer;
    });
    // The game's string routines, as they behave.
    fake_fn(eb::strcpy::address, [this] {
      // The do-while copies the terminator too, and copies it even for an empty string.
      u32 i = 0;
      do psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i)); while (psp_load_u8(reg(R_A1) + i++) != 0);
      reg(R_V0) = reg(R_A0);
    });
    fake_fn(eb::strrchr::address, [this] {
      u32 last = 0;
      for (u32 i = 0;; ++i) {
        // The compare comes before the end check, as in the C routine, so the terminator itself
        // can be found; without a match the answer stays 0.
        if (psp_load_u8(reg(R_A0) + i) == (reg(R_A1) & 0xFF)) last = reg(R_A0) + i;
        if (psp_load_u8(reg(R_A0) + i) == 0) break;
      }
      reg(R_V0) = last;
    });
    fake_fn(eb::sprintf::address, [this] {
      // Only the format's address is checked. The output is a fixed "<fee>", so the expected texts
      // do not depend on the real format string.
      EXPECT_EQ(reg(R_A1), ENTRY_FEE_FORMAT);
      put_text(reg(R_A0), "<" + num(reg(R_A2)) + ">");
    });
    fake_fn(eb::strcat::address, [this] {
      u32 end = reg(R_A0);
      while (psp_load_u8(end) != 0) ++end;
      put_text(end, get_text(reg(R_A1)));
    });
    logged_args(eb::res_registry_free_id::address, "free", {1}, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
    });
    // Answers without logging, so this call does not appear in the expected lists of the close
    // test.
    fake_fn(lt::rec_b105_below_2::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      reg(R_V0) = below_2;
    });
    logged_args(eb::resource_free_by_block::address, "free downloads", {}, [this] {
      EXPECT_EQ(reg(R_A0), DOWNLOADS);
    });
    logged_args(gs::text_panel_clear::address, "panel clear", {}, [this] {
      EXPECT_EQ(reg(R_A0), PANEL);
    });
    logged_args(eb::camera_shake_request::address, "camera", {1}, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
    });
  }
  Events text_step(u32 state) {
    // Offset 102 is the state byte. The log is cleared afterwards so that the result holds this
    // one frame's calls.
    psp_store_u8(SCREEN + 102, state);
    clear_log();
    reg(R_A0) = SCREEN;
    call(lt::entry_talk_text_step::address);
    return lines();
  }
};

TEST_F(EntryTalkTest, NothingBeforeTheTalkHasStarted) {
  // An empty log shows that states 0 and 1 return before even the page is fetched.
  for (u32 s : {0u, 1u}) EXPECT_EQ(text_step(s), Events{});
}

TEST_F(EntryTalkTest, TheTextStepByState) {
  psp_store_u32(LOBBY + 52, 33);
  psp_store_u8(LOBBY + 56, 1);
  const Events fetch = {"page text 7", "page kind 7"};
  for (u32 s = 2; s < 30; ++s) {
    SCOPED_TRACE(s);
    // State 7 is the price page, which has its own tests below.
    if (s == 7) continue;
    // A marker for the busy flag: it survives in the states that type nothing, and also in 10 and
    // 18, where the window's answer is dropped.
    psp_store_u8(LOBBY + 58, 0x5A);
    // Wider than a byte on purpose: only the low byte may reach the flag, so 0x101 is stored as
    // 0x01.
    busy = 0x101;
    Events want = fetch;
    const bool idle = s == 2 || s == 3 || s == 6 || s == 9 || (s >= 20 && s <= 24);
    if (s == 10 || s == 18) {
      // The closing call: null text, frame count 0, page kind 4 in place of the fetched one, and
      // choice 0.
      want.push_back("type none 0 4 0");
    } else if (!idle) {
      // 33 is the frame count at +52, 2 the fetched page kind and 1 the choice at +56.
      want.push_back("type page 33 2 1");
    }
    EXPECT_EQ(text_step(s), want);
    // The page's address is stored in idle states as well, because the fetch comes before the
    // state is looked at.
    EXPECT_EQ(psp_load_u32(LOBBY + 48), PAGE_TEXT);
    EXPECT_EQ(psp_load_u8(LOBBY + 58), idle || s == 10 || s == 18 ? 0x5Au : 0x01u);
  }
}

TEST_F(EntryTalkTest, ThePricePageShowsTheFeeInPlaceOfItsLastDollar) {
  struct Case {
    const char* page;
    u32 fee;
    const char* typed;
  };
  // In the second page only the last of three dollars changes. The page without a dollar still
  // appears quoted, which shows that it is typed from the buffer and not from the page.
  const Case cases[] = {
      {"It costs $z.", 1500, "'It costs <1500>z.'"},
      {"$ now $ then $!", 20, "'$ now $ then <20>!'"},
      {"$", 0xFFFFFFFF, "'<-1>'"},
      {"No price here.", 5, "'No price here.'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    put_text(PAGE_TEXT, c.page);
    psp_store_u32(SCREEN + 108, c.fee);
    psp_store_u32(LOBBY + 52, 4);
    psp_store_u8(LOBBY + 56, 0);
    busy = 1;
    EXPECT_EQ(text_step(7), (Events{"page text 7", "page kind 7", std::string("type ") + c.typed + " 4 2 0"}));
    EXPECT_EQ(psp_load_u8(LOBBY + 58), 1u);
    EXPECT_EQ(get_text(PAGE_TEXT), c.page);  // the page itself is not touched
  }
}

TEST_F(EntryTalkTest, APricePageTooLongForTheBufferIsTypedAsItStands) {
  // 231 characters would fit in 256 bytes as they stand, but not with the room kept for the
  // number, so the page is typed from its own address.
  std::string page(230, 'a');
  page += "$";
  put_text(PAGE_TEXT, page);
  // A marker right behind the 256-byte buffer; it changes if the fee text runs over the end.
  psp_store_u32(ENTRY_TALK_TEXT + 256, 0x12345678);  // the next global
  EXPECT_EQ(text_step(7), (Events{"page text 7", "page kind 7", "type page 0 2 0"}));
  EXPECT_EQ(psp_load_u32(ENTRY_TALK_TEXT + 256), 0x12345678u);
  page.resize(223);
  put_text(PAGE_TEXT, page + "$");  // 224 characters and room for the number: replaced
  const Events got = text_step(7);
  // An assertion and not an expectation, since the next line would otherwise index past a shorter
  // log.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[2], "type '" + page + "<0>' 0 2 0");
}

TEST_F(EntryTalkTest, ChoiceStepOpensTypesAndEndsOnTheAnswer) {
  psp_store_u32(LOBBY + 52, 9);
  psp_store_u8(LOBBY + 56, 1);
  kind = 1;
  busy = 1;
  // Both steps must give the same frame: step 0 moves to 1 and types at once, without losing a
  // frame.
  for (u32 step : {0u, 1u}) {
    SCOPED_TRACE(step);
    psp_store_u8(SCREEN + 103, step);
    answer = 0;
    clear_log();
    reg(R_A0) = SCREEN;
    call(lt::entry_talk_choice_step::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(lines(), (Events{"page text 7", "page kind 7", "type page 9 1 1", "talk 2"}));
    EXPECT_EQ(psp_load_u8(SCREEN + 103), 1u);
    EXPECT_EQ(psp_load_u8(LOBBY + 58), 1u);
  }
  // The step is still 1 from the loop. An answer of 3 must come back as plain 1, since v0 only
  // tells that the page was answered.
  answer = 3;
  reg(R_A0) = SCREEN;
  call(lt::entry_talk_choice_step::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u8(SCREEN + 103), 0u);
}

TEST_F(EntryTalkTest, ChoiceStepOfAnotherStepAnswersZeroUntyped) {
  // 0xFF and 0x80 are negative as signed bytes and must be turned away just like 2. The page is
  // still fetched, but nothing is typed and the step keeps its value.
  for (u32 step : {2u, 0xFFu, 0x80u}) {
    SCOPED_TRACE(step);
    psp_store_u8(SCREEN + 103, step);
    // With the choice fake ready to answer 1, a result of 0 shows that it was not asked.
    answer = 1;
    clear_log();
    reg(R_A0) = SCREEN;
    call(lt::entry_talk_choice_step::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(lines(), (Events{"page text 7", "page kind 7"}));
    EXPECT_EQ(psp_load_u8(SCREEN + 103), step);
  }
}

TEST_F(EntryTalkTest, CloseFreesTheBuffersAndHandsTheLobbyBack) {
  struct Case {
    u32 mode, below, buffer;
    Events want;
  };
  // Buffer 25 is freed only where the pointer is set, whatever the mode. The last row has below_2
  // at 0 like modes 2 and 4, so only the separate test for mode 5 keeps the downloads from being
  // freed.
  const Case cases[] = {
      {0, 1, 0x08D00000, {"free 25", "panel clear", "camera 0"}},
      {1, 1, 0, {"panel clear", "camera 0"}},
      {2, 0, 0x08D00000, {"free 25", "free downloads", "panel clear", "camera 0"}},
      {4, 0, 0, {"free downloads", "panel clear", "camera 0"}},
      {5, 0, 0x08D00000, {"free 25", "panel clear", "camera 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    psp_store_u8(SCREEN + 105, c.mode);
    // The state and the lobby fields start at values other than the expected ones, so each check
    // below proves a write by the close.
    psp_store_u8(SCREEN + 102, 14);
    psp_store_u32(SCREEN + 112, c.buffer);
    below_2 = c.below;
    psp_store_u32(LOBBY + 0, 2);
    psp_store_u8(LOBBY + 8, 1);
    psp_store_u16(LOBBY + 26, 0);
    clear_log();
    reg(R_A0) = SCREEN;
    call(lt::entry_screen_close::address);
    EXPECT_EQ(lines(), c.want);
    // The pointer is cleared after the free, so closing twice would not free the buffer again.
    EXPECT_EQ(psp_load_u32(SCREEN + 112), 0u);
    EXPECT_EQ(psp_load_u8(SCREEN + 102), 0u);
    EXPECT_EQ(psp_load_u32(LOBBY + 0), 0u);
    EXPECT_EQ(psp_load_u8(LOBBY + 8), 0u);
    EXPECT_EQ(psp_load_u16(LOBBY + 26), 20u);
  }
}

}  // namespace
