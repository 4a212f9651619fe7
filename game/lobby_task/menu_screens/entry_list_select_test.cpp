/*
 * Runs the entry list's frame step and the fee payment against fakes that write a line for each
 * call, then compares those lines with the expected order. The fixture puts a screen, a game state
 * and an entry block at fixed guest addresses, and the fakes check the object pointers they are
 * handed. A test sets the buttons and fields, runs one frame through step(), and reads back the
 * result, the log and the stored fields. Screen memory carries over from one frame to the next
 * within a test, so some cases build on the step, cursor or view left by the last.
 */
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

constexpr u32 SCREEN = 0x08C00000;
constexpr u32 LOBBY = 0x08C10000;
constexpr u32 STATE = 0x08C20000;
constexpr u32 PANEL = 0x08C30000;
constexpr u32 INFO = 0x08C40000;  // what entry_info_current answers

// Signed, so that a fee passed as its negative reads "-1200" in the log.
std::string num(u32 v) { return std::to_string(static_cast<s32>(v)); }

class EntryListSelectTest : public CallLinesTest {
 protected:
  // A logging fake whose line is its name and the entry registers `args` (0 = a0 .. 7 = t3).
  void logged_args(u32 address, const char* name, std::initializer_list<int> args, std::function<void()> body = {}) {
    // The arguments are copied into a vector because the line is built when the fake is called,
    // after the initializer_list's own array has gone.
    logged_line(
        address, name,
        [kept = std::vector<int>(args)](const guest_call& c) {
          std::string line = c.name;
          for (int i : kept) line += " " + num(c.arg(i));
          return line;
        },
        std::move(body));
  }
  // The buttons of the next frame and the requirement test's answer; the fakes read them at the
  // time of the call, so a test may change them between frames.
  u32 pad = 0, met = 1;
  void SetUp() override {
    CallLinesTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(TEXT_PANEL_PTR, PANEL);
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      // Sets bits above the halfword, so the step must cut the answer to 16 bits.
      reg(R_V0) = pad | 0x00FF0000;
    });
    logged_args(lt::entry_info_current::address, "info", {1}, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      reg(R_V0) = INFO;
    });
    logged_line(lt::entry_select::address, "select", {}, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      // Adds the cursor to the line, which shows that it was stored before the selection: "select
      // 2" means that 2 was already in the screen.
      note(" " + num(psp_load_u16(SCREEN + 96)));  // the cursor the selection is made at
    });
    logged_args(lt::entry_requirement_met::address, "requirement", {1, 2}, [this] {
      reg(R_V0) = met;
    });
    logged_args(lt::lobby_menu_sound::address, "sound", {1}, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
    });
    logged_args(lt::lobby_msg_text::address, "msg", {1}, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = 0x08E00000;
    });
    logged_args(gs::text_panel_init::address, "panel", {1, 3}, [this] {
      EXPECT_EQ(reg(R_A0), PANEL);
      EXPECT_EQ(reg(R_A2), 0x08E00000u);
    });
    logged_args(gs::text_panel_clear::address, "panel clear", {}, [this] {
      EXPECT_EQ(reg(R_A0), PANEL);
    });
    logged_args(eb::counter_696f0_add_capped::address, "funds", {1}, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      // A plain wrapping add, enough to take a negated fee off: 5000 + (0 - 1200) leaves 3800.
      psp_store_u32(STATE + 0x696F0, psp_load_u32(STATE + 0x696F0) + reg(R_A1));
    });
    // Starts out with entry 321, group 4 and the browsing step, so a test that wants another step
    // stores it first.
    psp_store_u16(SCREEN + 88, 321);
    psp_store_u8(SCREEN + 90, 4);
    psp_store_u8(SCREEN + 103, 1);
  }
  // Clears the log before the call, so lines() covers this frame alone.
  u32 step() {
    clear_log();
    reg(R_A0) = SCREEN;
    call(lt::entry_list_select_step::address);
    return reg(R_V0);
  }
  // The counts start at 2234 and the fixture's group is 4, so this is the byte at 2238.
  void count(u32 n) { psp_store_u8(SCREEN + 2234 + 4, n); }
  u32 cursor() const { return kit::sext16(psp_load_u16(SCREEN + 96)); }
};

TEST_F(EntryListSelectTest, OpeningMakesTheEntryUnderTheCursorCurrent) {
  psp_store_u8(SCREEN + 103, 0);
  // CROSS is down on the opening frame and must not choose: no requirement line may appear.
  pad = 0x4000;
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(lines(), (Events{"info 321", "select 0"}));
  EXPECT_EQ(psp_load_u8(SCREEN + 103), 1u);
}

TEST_F(EntryListSelectTest, CrossChoosesAnEntryWhoseRequirementIsMet) {
  // The ids lie on both sides of 60000, where the flag changes, and at the top of the halfword.
  for (auto [id, level_switch] : {std::pair{59999u, 0u}, std::pair{60000u, 1u}, std::pair{65535u, 1u}}) {
    SCOPED_TRACE(id);
    psp_store_u16(INFO + 24, id);
    psp_store_u8(INFO + 29, 13);
    // CIRCLE and RIGHT are down too, which shows that CROSS is tested before them.
    pad = 0x4000 | 0x2000 | 0x20;
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(lines(), (Events{"info 321", "requirement 13 " + num(level_switch), "sound 0"}));
    EXPECT_EQ(psp_load_u16(SCREEN + 88), id);
    EXPECT_EQ(psp_load_u16(STATE + 0x6AF12), id);
    EXPECT_EQ(psp_load_u8(SCREEN + 103), 1u);
    // The choice has overwritten the screen's id, and the next round expects "info 321" again.
    psp_store_u16(SCREEN + 88, 321);
  }
}

TEST_F(EntryListSelectTest, ARefusedEntryShowsThePanelUntilCross) {
  psp_store_u16(INFO + 24, 700);
  psp_store_u16(ENTRY_REFUSED_NOTICE_ID, 4021);
  met = 0;
  pad = 0x4000;
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(lines(), (Events{"info 321", "requirement 0 0", "msg 4021", "panel 2 18"}));
  EXPECT_EQ(psp_load_u8(SCREEN + 103), 2u);
  // A refusal must leave the id alone in both places, the screen and the game state.
  EXPECT_EQ(psp_load_u16(SCREEN + 88), 321u);
  EXPECT_EQ(psp_load_u16(STATE + 0x6AF12), 0u);
  met = 2;  // only 1 is met
  // The first refusal left step 2, where CROSS would only close the panel, so browsing is put back
  // to reach the requirement test again.
  psp_store_u8(SCREEN + 103, 1);
  step();
  EXPECT_EQ(psp_load_u8(SCREEN + 103), 2u);

  // With three entries a cursor key that got through would move the cursor off 0 and be noticed.
  count(3);
  for (u32 key : {0x20u, 0x80u, 0x2000u, 0x8000u, 0u}) {
    SCOPED_TRACE(key);
    pad = key;
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(lines(), Events{"info 321"});
  }
  EXPECT_EQ(cursor(), 0u);
  EXPECT_EQ(psp_load_u8(SCREEN + 106), 0u);
  // This press closes the panel and no more: the requirement is not tested again in the same
  // frame.
  pad = 0x4000;
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(lines(), (Events{"info 321", "panel clear", "sound 6"}));
  EXPECT_EQ(psp_load_u8(SCREEN + 103), 1u);
}

TEST_F(EntryListSelectTest, CircleBacksOut) {
  // RIGHT and SQUARE are down as well; with no select line in the log, CIRCLE must have come
  // first.
  pad = 0x2000 | 0x20 | 0x8000;
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(lines(), (Events{"info 321", "sound 3"}));
}

TEST_F(EntryListSelectTest, RightAndLeftMoveAndWrapTheCursor) {
  struct Case {
    u32 count, from, key, to;
    bool sound;
  };
  // Covers the plain moves, the wrap at both ends, and a group of one, where the cursor stays and
  // no sound is due. The count of 80 wraps from 79 to 0.
  const Case cases[] = {
      {3, 0, 0x20, 1, true}, {3, 2, 0x20, 0, true},  {3, 0, 0x80, 2, true}, {3, 1, 0x80, 0, true},
      {1, 0, 0x20, 0, false}, {1, 0, 0x80, 0, false}, {80, 79, 0x20, 0, true},
      {3, 1, 0xA0, 2, true},  // RIGHT is tested before LEFT
  };
  for (const Case& c : cases) {
    // Packs the case into one number for the failure message: count 3, from 2, key 0x20 shows as
    // 30232.
    SCOPED_TRACE(c.count * 10000 + c.from * 100 + c.key);
    count(c.count);
    psp_store_u16(SCREEN + 96, c.from);
    pad = c.key;
    EXPECT_EQ(step(), 2u);
    Events want = {"info 321", "select " + num(c.to)};
    if (c.sound) want.push_back("sound 1");
    EXPECT_EQ(lines(), want);
    EXPECT_EQ(cursor(), c.to);
  }
}

TEST_F(EntryListSelectTest, SquareTurnsTheView) {
  pad = 0x8000;
  // The view starts at 0 and is not reset between the frames, so the four presses go once round
  // and one further.
  for (u32 v : {1u, 2u, 0u, 1u}) {
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(lines(), (Events{"info 321", "sound 6"}));
    EXPECT_EQ(psp_load_u8(SCREEN + 106), v);
  }
}

TEST_F(EntryListSelectTest, AFrameWithoutItsButtonsChangesNothing) {
  count(3);
  // Starts from the middle of three entries, so a move either way would show without a wrap.
  psp_store_u16(SCREEN + 96, 1);
  for (u32 key : {0u, 0x0001u, 0x0010u, 0x0040u, 0x1000u}) {
    SCOPED_TRACE(key);
    pad = key;
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(lines(), Events{"info 321"});
    EXPECT_EQ(cursor(), 1u);
    EXPECT_EQ(psp_load_u8(SCREEN + 106), 0u);
  }
}

TEST_F(EntryListSelectTest, AnotherStepOnlyRuns) {
  // 3 is just past the last known step, and 0xFF reads as -1 once sign-extended; CROSS must do
  // nothing in either.
  for (u32 s : {3u, 0xFFu}) {
    psp_store_u8(SCREEN + 103, s);
    pad = 0x4000;
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(lines(), Events{"info 321"});
    EXPECT_EQ(psp_load_u8(SCREEN + 103), s);
  }
}

TEST_F(EntryListSelectTest, TheFeeIsPaidWhenTheFundsReachIt) {
  struct Case {
    u32 funds, fee, result, funds_after, held;
  };
  // Exact funds pay and leave 0; one short is refused and changes nothing. A fee of 0 still goes
  // through the whole payment, sound included.
  const Case cases[] = {
      {1000, 1000, 0, 0, 1000}, {999, 1000, 1, 999, 7},   {5000, 1200, 0, 3800, 1200},
      {0, 0, 0, 0, 0},          {5, 0xFFFFFFFF, 0, 6, 0xFFFFFFFF},
      {0x80000000, 1, 1, 0x80000000, 7},  // the funds compare signed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.funds);
    psp_store_u32(STATE + 0x696F0, c.funds);
    // A marker in the held fee: it is still 7 after a refusal and is replaced by the fee after a
    // payment.
    psp_store_u32(STATE + 0x47C, 7);
    psp_store_u32(INFO + 4, c.fee);
    clear_log();
    reg(R_A0) = SCREEN;
    // Differs from the screen's own 321, so "info 555" shows that the id comes from the argument.
    reg(R_A1) = 555;
    call(lt::entry_fee_pay::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(psp_load_u32(STATE + 0x696F0), c.funds_after);
    EXPECT_EQ(psp_load_u32(STATE + 0x47C), c.held);
    // A refusal ends after the entry lookup. A payment changes the funds first and then plays the
    // sound.
    const Events want = c.result ? Events{"info 555"} : Events{"info 555", "funds " + num(0u - c.fee), "sound 8"};
    EXPECT_EQ(lines(), want);
  }
}

}  // namespace
