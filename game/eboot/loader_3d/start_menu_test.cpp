// The start menu: what opening and closing set, the list's buttons and their precedence, the
// chime in network play, a page's requests, and the two table dispatchers with their bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// The addresses keep the fields used by the tests from overlapping. WA sits lower than the rest
// because the network flag is read at WA + 0xF7A57C, which comes to 0x08F7A57C.
constexpr u32 CTX = 0x08A00000, GS = 0x08A20000, SM = 0x08A40000, CHAR = 0x08A60000, WA = 0x08000000;
constexpr u32 LINK = 0x08A79000;
constexpr u32 START = 0x8, TRIANGLE = 0x1000, CIRCLE = 0x2000, CROSS = 0x4000, SQUARE = 0x8000;

class StartMenuTest : public GuestTest {
 protected:
  // The menu code finds its objects through pointers at fixed game addresses, so these stores have
  // to precede any call. The character is reached through the context itself, at +1328.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x08A62D8C, SM);
    psp_store_u32(0x08A631A0, WA);
    psp_store_u32(0x09A1DAEC, LINK);
    psp_store_u32(CTX + 1328, CHAR);
    // Nine arguments arrive: eight in a0-a3 and t0-t3, the ninth in the stack word at sp. Apart
    // from the manager and the sound number they must all be zero, and the number alone goes into
    // the log.
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SM);
      EXPECT_EQ(reg(R_A1), 0u);
      for (int r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      log.push_back("sound " + std::to_string(reg(R_A2)));
    });
    // Writing next_cursor acts as a cursor move during the call, so the update has to read the
    // cursor afterwards to reach the right entry. The log keeps a2 whole, which shows that the
    // list gets the buttons before they are cut to 16 bits.
    fake_fn(eb::menu_list_update::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      EXPECT_EQ(reg(R_A1), CTX + 1405);
      EXPECT_EQ(reg(R_A3), 12u);
      log.push_back("list " + std::to_string(reg(R_A2)));
      psp_store_u8(CTX + 1405, next_cursor);
    });
    fake_fn(eb::net_event_notify::address, [this] {
      EXPECT_EQ(reg(R_A0), LINK);
      EXPECT_EQ(reg(R_A2), 0u);
      log.push_back("event " + std::to_string(reg(R_A1)));
    });
    // Entry 3's open and page routines through the tables.
    psp_store_u32(0x089311A0 + 4 * 3, 0x08849154);
    // The tables hold addresses of labels inside the dispatchers, not of the routines: 0x08849248
    // is the case that calls menu_main_update, as 0x08849154 is the one that calls
    // menu_page_update_f.
    psp_store_u32(0x089311D0 + 4 * 3, 0x08849248);
    // An answer of 0 lets the list move on to the page; any other value is a refusal, which plays
    // sound 21 and leaves the substate at 0.
    fake_fn(eb::menu_page_update_f::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      log.push_back("open " + std::to_string(reg(R_A1)));
      reg(R_V0) = open_answer;
    });
    fake_fn(eb::menu_main_update::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      log.push_back("page " + std::to_string(reg(R_A1)));
      reg(R_V0) = page_answer;
    });
  }

  void update(u32 buttons) {
    reg(R_A0) = CTX;
    reg(R_A1) = buttons;
    call(eb::start_menu_update::address);
  }
  // The menu as start_menu_open leaves it, with the cursor on entry 3.
  void open_list() {
    // The cursor is set before opening because start_menu_open copies it into the description and
    // does not move it. next_cursor gets the same value so that the next list update stays on
    // entry 3.
    psp_store_u8(CTX + 1405, 3);
    next_cursor = 3;
    reg(R_A0) = CTX;
    call(eb::start_menu_open::address);
  }
  // The substate alone cannot tell a closed menu from an open entry list, since it is 0 in both,
  // so the mode, the game state's byte and bit 4 of the second flags are checked too.
  bool closed() {
    return psp_load_u8(CTX + 1325) == 0 && psp_load_u8(CTX + 1404) == 0 && psp_load_u8(GS + 16) == 0 &&
           (psp_load_u32(CTX + 1512) & 4) == 0;
  }

  std::vector<std::string> log;
  u32 next_cursor = 0, open_answer = 0, page_answer = 0;
};

TEST_F(StartMenuTest, OpenSetsTheMenuAndCloseClearsIt) {
  struct Case {
    u32 network, cursor, description;
  };
  // Only cursor 10 without network play gets another description, 11. With the network bit set it
  // keeps 10, and cursor 11 reaches description 11 by the plain copy.
  const Case cases[] = {{0, 10, 11}, {1, 10, 10}, {0, 4, 4}, {0, 11, 11}, {1, 0, 0}};
  for (const Case& c : cases) {
    psp_store_u32(WA + 0xF7A57C, c.network);
    // With all bits set beforehand, the result shows exactly which ones are cleared: 0x800, 0x200,
    // 0x100 and 0x4 make 0xB04, and 0xFFFFFFFF without them is 0xFFFFF4FB.
    psp_store_u32(CTX + 1320, 0xFFFFFFFF);
    psp_store_u32(CTX + 1512, 0x10);
    psp_store_u32(CTX + 4500, 0xFF);
    psp_store_u32(CHAR + 1556, 0x203);
    psp_store_u8(CTX + 1404, 1);
    psp_store_u8(CTX + 1405, c.cursor);
    psp_store_u8(CTX + 1534, 7);
    psp_store_u8(CTX + 1535, 7);
    reg(R_A0) = CTX;
    call(eb::start_menu_open::address);
    EXPECT_EQ(psp_load_u8(CTX + 1325), 1u);
    EXPECT_EQ(psp_load_u8(CTX + 1404), 0u);
    EXPECT_EQ(psp_load_u8(GS + 16), 1u);
    EXPECT_EQ(psp_load_u32(CTX + 1512), 0x14u);
    EXPECT_EQ(psp_load_u32(CTX + 1320), 0xFFFFF4FBu);
    EXPECT_EQ(psp_load_u8(CTX + 1534), 0u);
    EXPECT_EQ(psp_load_u8(CTX + 1535), 0xFFu);
    EXPECT_EQ(psp_load_u16(CTX + 1532), c.description) << c.network << " " << c.cursor;
    EXPECT_EQ(psp_load_u8(CTX + 1405), c.cursor);
    EXPECT_EQ(psp_load_u32(CHAR + 1556), 0x202u);
    // Opening clears the bits of 0x33 and no others, so 0xFF becomes 0xCC.
    EXPECT_EQ(psp_load_u32(CTX + 4500), 0xCCu);

    // Opening has already cleared these bits and the substate, so both are filled again; otherwise
    // the checks below would pass even if closing did nothing to them.
    psp_store_u32(CTX + 1320, 0xFFFFFFFF);
    psp_store_u8(CTX + 1404, 1);
    reg(R_A0) = CTX;
    call(eb::menu_context_reset_flags::address);
    EXPECT_TRUE(closed());
    EXPECT_EQ(psp_load_u32(CTX + 1512), 0x10u);
    EXPECT_EQ(psp_load_u32(CTX + 1320), 0xFFFFF4FBu);
    // Closing leaves this word as opening left it; only start_menu_open writes it.
    EXPECT_EQ(psp_load_u32(CTX + 4500), 0xCCu);
  }
}

TEST_F(StartMenuTest, ListButtonsInTheirOrder) {
  struct Case {
    const char* what;
    u32 network, timer, buttons, open_answer;
    std::vector<std::string> log;
    bool closed;
    u32 substate, map_view, timer_after;
  };
  // Square is tested first and ends the frame, then triangle, then cross, then circle or start.
  // The timer is signed: 0xFFFF and 0x8000 are negative and let the chime go out, while 0 and 4
  // refuse it. A refusal does not end the frame, so cross or circle held with triangle still acts
  // after sound 21.
  const Case cases[] = {
      {"nothing", 0, 0xFFFF, 0, 0, {"list 0"}, false, 0, 0, 0xFFFF},
      {"start and circle", 0, 0xFFFF, START | CIRCLE, 0, {"list 8200", "sound 20"}, true, 0, 0, 0xFFFF},
      {"square with cross", 0, 0xFFFF, SQUARE | CROSS, 0, {"list 49152", "sound 9"}, true, 0, 1, 0xFFFF},
      {"cross opens", 0, 0xFFFF, 0xFFFF0000 | CROSS | CIRCLE, 0,
       {"list " + std::to_string(0xFFFF0000u | CROSS | CIRCLE), "open 3", "sound 19"}, false, 1, 0, 0xFFFF},
      {"cross refused", 0, 0xFFFF, CROSS, 5, {"list 16384", "open 3", "sound 21"}, false, 0, 0, 0xFFFF},
      {"triangle offline", 0, 0xFFFF, TRIANGLE, 0, {"list 4096"}, false, 0, 0, 0xFFFF},
      {"triangle chimes", 1, 0x8000, TRIANGLE | CROSS, 0, {"list 20480", "event 9"}, true, 0, 0, 0},
      {"triangle running", 1, 4, TRIANGLE | CROSS, 0, {"list 20480", "sound 21", "open 3", "sound 19"}, false, 1,
       0, 4},
      {"triangle running, circle", 1, 0, TRIANGLE | CIRCLE, 0, {"list 12288", "sound 21", "sound 20"}, true, 0, 0,
       0},
  };
  for (const Case& c : cases) {
    log.clear();
    psp_store_u32(WA + 0xF7A57C, c.network);
    open_list();
    // Player index 2 selects the timer at 1388 + 2 * 2. The other three hold 0xFFFF, so a write to
    // the wrong player's timer shows up below.
    psp_store_u8(GS + 40, 2);
    for (u32 i = 0; i < 4; ++i) psp_store_u16(CTX + 1388 + 2 * i, i == 2 ? c.timer : 0xFFFF);
    psp_store_u8(CTX + 1398, 0);
    // The 9 is there to be overwritten: the byte turns 0 only when an entry accepts and its page
    // opens.
    psp_store_u8(CTX + 1413, 9);
    open_answer = c.open_answer;
    next_cursor = 3;
    update(c.buttons);
    EXPECT_EQ(log, c.log) << c.what;
    EXPECT_EQ(closed(), c.closed) << c.what;
    EXPECT_EQ(psp_load_u8(CTX + 1404), c.substate) << c.what;
    EXPECT_EQ(psp_load_u8(CTX + 1398), c.map_view) << c.what;
    EXPECT_EQ(psp_load_u16(CTX + 1388 + 4), c.timer_after) << c.what;
    for (u32 i : {0u, 1u, 3u}) EXPECT_EQ(psp_load_u16(CTX + 1388 + 2 * i), 0xFFFFu);
    EXPECT_EQ(psp_load_u8(CTX + 1413), c.substate == 1 ? 0u : 9u) << c.what;
  }
}

// The change from 10 to 11 belongs to start_menu_open alone. A list update copies the cursor as it
// is, so the same entry reads 10 after one frame.
TEST_F(StartMenuTest, ListUpdateShowsTheNewCursorsDescription) {
  psp_store_u32(WA + 0xF7A57C, 0);
  psp_store_u8(CTX + 1405, 10);
  reg(R_A0) = CTX;
  call(eb::start_menu_open::address);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 11u);
  next_cursor = 10;
  update(0);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 10u);
  next_cursor = 7;
  update(0);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 7u);
}

TEST_F(StartMenuTest, PageRequestsCloseOrReturnToTheList) {
  struct Case {
    u32 answer;
    std::vector<std::string> sounds;
    bool closed;
    bool reopened;
  };
  // Close is tested before the return to the list, so 0x2008 closes. Bits above the low 16 are
  // dropped by the dispatcher: 0x12000 acts as 0x2000, and 0x10000 asks for nothing.
  const Case cases[] = {
      {0x0008, {"sound 20"}, true, false},  {0x2000, {"sound 20"}, false, true},
      {0x2008, {"sound 20"}, true, false},  {0x10008, {"sound 20"}, true, false},
      {0x12000, {"sound 20"}, false, true}, {0x4000, {}, false, false},
      {0x10000, {}, false, false},        {0x0001, {}, false, false},
  };
  for (const Case& c : cases) {
    log.clear();
    open_list();
    psp_store_u8(CTX + 1404, 1);
    // This word separates the two outcomes, as returning to the list runs start_menu_open, which
    // clears 0x33 to 0, while closing leaves it alone.
    psp_store_u32(CTX + 4500, 0x33);
    page_answer = c.answer;
    // The value is wider than 16 bits to show that a page gets the buttons uncut, unlike the
    // list's own button tests.
    update(0x12345);
    std::vector<std::string> expect = {"page " + std::to_string(0x12345)};
    expect.insert(expect.end(), c.sounds.begin(), c.sounds.end());
    EXPECT_EQ(log, expect) << c.answer;
    EXPECT_EQ(closed(), c.closed) << c.answer;
    EXPECT_EQ(psp_load_u8(CTX + 1404), c.closed || c.reopened ? 0u : 1u) << c.answer;
    EXPECT_EQ(psp_load_u32(CTX + 4500), c.reopened ? 0u : 0x33u) << c.answer;
  }
}

// Substates other than 0 and 1 match neither branch of the update, so even buttons that would
// close the list have no effect.
TEST_F(StartMenuTest, OtherSubstatesDoNothing) {
  open_list();
  psp_store_u8(CTX + 1404, 2);
  update(CIRCLE | CROSS | SQUARE);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(CTX + 1325), 1u);
}

TEST_F(StartMenuTest, DispatchersIndexTheirTablesWithinBounds) {
  // Entry 11 points at the label that returns 0xFFFFFFFF without calling a routine, which is why
  // its log stays empty.
  psp_store_u32(0x089311A0 + 4 * 11, 0x08849204);
  psp_store_u32(0x089311A0 + 4 * 0, 0x08849164);
  psp_store_u32(0x089311D0 + 4 * 10, 0x088492b8);
  fake_fn(eb::menu_selection_confirm::address, [this] {
    log.push_back("confirm " + std::to_string(reg(R_A1)));
    reg(R_V0) = 0;
  });
  fake_fn(eb::menu_page_update_a::address, [this] {
    log.push_back("page_a " + std::to_string(reg(R_A1)));
    reg(R_V0) = 0xFFFF2008;
  });
  struct Case {
    u32 entry;
    bool update;
    u32 result;
    std::vector<std::string> log;
  };
  // The bound and the index use only the low byte of the entry: 0x10C counts as 12 and returns 0
  // with no call, and 0x103 picks slot 3, yet the routine still receives 259. The update table
  // ends one entry earlier, so 11 is already out of range there.
  const Case cases[] = {
      {3, false, 7, {"open 3"}},       {0, false, 0, {"confirm 0"}},   {11, false, 0xFFFFFFFF, {}},
      {12, false, 0, {}},              {0x10C, false, 0, {}},          {0x103, false, 7, {"open 259"}},
      {3, true, 0x8001, {"page 77"}},  {10, true, 0x2008, {"page_a 77"}}, {11, true, 0, {}},
      {0x10B, true, 0, {}},
  };
  open_answer = 7;
  // The high half must vanish on the way back, leaving 0x8001; the open dispatcher passes its
  // answer on uncut.
  page_answer = 0xABCD8001;
  for (const Case& c : cases) {
    log.clear();
    reg(R_A0) = CTX;
    reg(R_A1) = c.entry;
    reg(R_A2) = 77;
    call(c.update ? u32{eb::start_menu_entry_update::address} : u32{eb::start_menu_entry_open::address});
    EXPECT_EQ(reg(R_V0), c.result) << c.entry << " " << c.update;
    EXPECT_EQ(log, c.log) << c.entry << " " << c.update;
  }
}

}  // namespace
