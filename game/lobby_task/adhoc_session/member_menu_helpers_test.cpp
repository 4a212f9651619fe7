// The member menu's view choice pad step, pause tick and placed-list limit refresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/member_list_menu.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Checks the three helpers on guest memory, with their callees replaced by fakes that check the
// object passed and return values the test picks. Most fakes also write a line to a log, so a test
// compares the calls and their order as well as the answer and the bytes stored. The menu record
// lies inside the lobby object's address range, at LOBBY + 0xD80C.
constexpr u32 GAME_STATE = 0x08A00000, LOBBY = 0x09A80000, MENU = LOBBY + 0xD80C, SKIP = 0x09CF0000;

class MemberMenuHelperTest : public CallLinesTest {
 protected:
  // The values the fakes answer with: the pad bits, the placed view's permission and the cursor's
  // new row. They are read at call time, so a test may change them between steps.
  u32 pad = 0, allowed = 1, cursor = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, SKIP);
    // This fake writes no log line, so the expected logs below never list the pad read.
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = pad;
    });
    logged_line(lt::placed_view_allowed::address, "allowed?", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      reg(R_V0) = allowed;
    });
    logged_line(lt::lobby_menu_sound::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
    });
    logged_line(lt::cursor_step_wrap::address, "wrap", [](const guest_call& c) {
      // The cursor is printed as a signed number, which lets a test tell -1 from 255.
      return c.name + " " + std::to_string(static_cast<s32>(c.arg(1))) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = cursor;
    });
  }

  u32 view_step(u32 view) {
    // The log starts empty for each step, so the expected lines cover one call only.
    clear_log();
    psp_store_u8(MENU + MEMBER_LIST_MENU_VIEW, view);
    psp_store_u8(MENU + MEMBER_LIST_MENU_VIEW_LINES, 2);
    // 0x55 is a marker: still finding it after the step proves that the pause was not written.
    psp_store_u16(MENU + MEMBER_LIST_MENU_PAUSE, 0x55);
    reg(R_A0) = MENU;
    call(lt::view_choice_input_step::address);
    return reg(R_V0);
  }
  u32 pause() { return psp_load_u16(MENU + MEMBER_LIST_MENU_PAUSE); }
};

TEST_F(MemberMenuHelperTest, CrossConfirmsTheTakeInView) {
  pad = 0x4000 | 0x2000;  // cross wins over circle
  // None of these views is 1, so the permission is not asked for; 0xFF reads as -1.
  for (u32 view : {0u, 2u, 0xFFu}) {
    EXPECT_EQ(view_step(view), 0u);
    EXPECT_EQ(lines(), (std::vector<std::string>{"sound 0"}));
    EXPECT_EQ(pause(), 6u);
  }
}

TEST_F(MemberMenuHelperTest, ThePlacedViewMayBeRefused) {
  pad = 0x4000;
  // 0x100 has a low byte of 0 and therefore counts as a refusal.
  allowed = 0x100;  // only the low byte counts
  EXPECT_EQ(view_step(1), 2u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"allowed?", "sound 7"}));
  EXPECT_EQ(pause(), 0x55u);
  allowed = 1;
  EXPECT_EQ(view_step(1), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"allowed?", "sound 0"}));
  EXPECT_EQ(pause(), 6u);
}

TEST_F(MemberMenuHelperTest, CircleCancels) {
  // 0x12000 is 0x10000 plus circle's 0x2000, so circle is still seen after the mask.
  pad = 0x12000;  // bits above the low 16 are dropped
  EXPECT_EQ(view_step(0), 3u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"sound 3"}));
  pad = 0x10000;  // no key in the low 16 bits: the cursor step
  EXPECT_EQ(view_step(0), 2u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"wrap 0 2"}));
}

TEST_F(MemberMenuHelperTest, OtherwiseTheCursorMoves) {
  pad = 0x10;
  cursor = 1;
  EXPECT_EQ(view_step(0xFF), 2u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"wrap -1 2"}));
  // The wrap fake's answer is stored as the new view, while the step itself answers 2.
  EXPECT_EQ(psp_load_u8(MENU + MEMBER_LIST_MENU_VIEW), 1u);
  EXPECT_EQ(pause(), 0x55u);
}

TEST_F(MemberMenuHelperTest, PauseTicksDownToZero) {
  struct Case {
    u32 before, after, done;
  };
  // The row starting at 0 pins the wrap to 0xFFFF without a done answer; 0x8000 shows the count is
  // treated as unsigned.
  const Case cases[] = {{6, 5, 0}, {1, 0, 1}, {0, 0xFFFF, 0}, {0x8000, 0x7FFF, 0}};
  for (const Case& c : cases) {
    psp_store_u16(MENU + MEMBER_LIST_MENU_PAUSE, c.before);
    // The halfword after the counter is filled to show that the tick stores 16 bits and no more.
    psp_store_u16(MENU + MEMBER_LIST_MENU_PAUSE + 2, 0x1234);
    reg(R_A0) = MENU;
    call(lt::menu_countdown_tick::address);
    EXPECT_EQ(reg(R_V0), c.done) << c.before;
    EXPECT_EQ(pause(), c.after);
    EXPECT_EQ(psp_load_u16(MENU + MEMBER_LIST_MENU_PAUSE + 2), 0x1234u);
  }
}

TEST_F(MemberMenuHelperTest, LimitTakesTheLowByteOfTheAnswer) {
  fake_fn(gs::placed_list_limit_get::address, [this] {
    EXPECT_EQ(reg(R_A0), SKIP);
    reg(R_V0) = 0x304;
  });
  reg(R_A0) = MENU;
  call(lt::member_menu_limit_update::address);
  EXPECT_EQ(psp_load_u8(MENU + MEMBER_LIST_MENU_PLACED_LIMIT), 4u);
  // A 16-bit store of 0x304 would leave 3 in this neighbouring byte.
  EXPECT_EQ(psp_load_u8(MENU + MEMBER_LIST_MENU_PLACED_LIMIT + 1), 0u);
}

}  // namespace
