// The put and take drawers: the stored view's flag word, the put screen's quantity, question and
// slot choice with its split hint, and the take screen's table of states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// The tests run the real put and take drawers against guest memory while the helpers they call are
// replaced by fakes that log a name and chosen argument registers. A case writes the state bytes
// with set, calls a drawer through run, and compares the logged lines with an expected list. Since
// the comparison covers the whole ordered list, an extra, missing or reordered call fails as
// surely as a wrong argument. The guest addresses here are distinct, so a check on a pointer
// argument can tell one object from another.
constexpr u32 MENU = 0x08A10000, CONTEXT = 0x08A20000, TEXTS = 0x08A30000, LOBBY = 0x08A40000;
// Repeated here because the drawers keep their own copies in an unnamed namespace of another
// source file.
constexpr u32 GREY = 0x80808080, GREEN = 0x8000C040;

// Prints as signed, so the log and the expectations agree on values with the top bit set: GREY
// reads -2139062144 and cursor 0xFFFFFFFE reads -2.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

class BoxPutTakeDrawTest : public CallLinesTest {
 protected:

  // A logging fake read as WHAT and the entry registers ARGS (a0-a3, t0-t3), in order.
  void logged(u32 address, const char* what, std::vector<int> args) {
    logged_args(address, what, std::move(args));
  }
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    // The message id the split hint loads; it comes back as the last number of the expected text
    // line.
    psp_store_u16(0x09B050A2, 91);
    logged(lt::box_list_draw::address, "list", {R_A1, R_A2, R_A3});
    logged(eb::menu_pouch_line_draw::address, "pouch", {R_A1, R_A2, R_A3, R_T0});
    logged(eb::menu_table_text_draw::address, "table_text", {R_A1});
    // Logged by name alone, so for these the tests check presence and order.
    logged(lt::box_caption_draw::address, "caption", {});
    logged(lt::box_panel_title_draw::address, "side_label", {});
    logged(lt::box_quantity_spinner_draw::address, "counter", {R_A1});
    logged(lt::pair_detail_draw::address, "detail", {R_A1, R_A2});
    logged(lt::item_menu_list_window_draw::address, "menu_list", {R_A1});
    logged(eb::ui_sprite_draw::address, "sprite", {R_A1, R_A2, R_A3});
    logged(eb::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    // Returns a made-up address that encodes the message id, so id 91 gives 0x0CA0005B. The text
    // fake below subtracts the same base to recover 91, which ties the printed string to the id
    // that was looked up.
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = 0x0CA00000 + reg(R_A1);
    });
    logged_line(eb::text_printf_attr::address, "text", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(5) - 0x0CA00000);
    }, [this] {
      // These two arguments are checked here and left out of the logged line, since they are the
      // same for every print.
      EXPECT_EQ(reg(R_A0), TEXTS);
      EXPECT_EQ(reg(R_T0), 0x09B0AE20u);
    });
    // Negative on purpose: a drawer that failed to sign-extend the halfword would log 65534 in
    // place of -2.
    psp_store_u16(MENU + BOX_SCREEN_RECORD_ITEM_CURSOR, 0xFFFE);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_POUCH_SLOT, 7);
  }
  // Writes all five bytes each time, so nothing carries over from the previous case within a test.
  void set(u32 state, u32 step, u32 input, u32 select, u32 splittable = 0) {
    psp_store_u8(MENU + BOX_SCREEN_RECORD_SUB_STATE, state);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_SCREEN_STEP, step);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_INPUT_MODE, input);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_SELECT_DIALOG, select);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_SPLITTABLE, splittable);
  }
  void run(u32 address) {
    // Clearing first lets one test run a drawer several times and compare each run by itself.
    clear_log();
    reg(R_A0) = MENU;
    call(address);
  }
  // The -2 is the cursor stored in SetUp, and the closing 0 is the fourth argument, which is 0 at
  // each list call.
  static std::string list(u32 flags) { return "list -2 " + n(flags) + " 0"; }
  static std::string pouch(u32 colour, u32 style) { return "pouch 7 " + n(colour) + " " + n(style) + " 0"; }
};

TEST_F(BoxPutTakeDrawTest, PutStoredViewDrawsOnlyTheList) {
  set(1, 0, 0, 0);
  // Bits above the eleventh are set so that a missing mask would show: 0x1AB is kept, and the flag
  // word becomes 0x6AC000, or 6995968.
  psp_store_u16(MENU + BOX_SCREEN_RECORD_STORED_ITEM, 0xF9AB);  // 11 bits of it
  run(lt::item_box_put_draw::address);
  EXPECT_EQ(lines(), (std::vector<std::string>{list((0xF9ABu & 0x7FF) << 14)}));
  set(2, 0, 0, 0);
  // Sub-state 2 is past the last one the put drawer handles, so the log must stay empty.
  run(lt::item_box_put_draw::address);
  EXPECT_TRUE(lines().empty());
}

TEST_F(BoxPutTakeDrawTest, PutStateZero) {
  set(0, 1, 0, 1);
  // The select byte is 1 as well, which shows that the step takes precedence over it.
  run(lt::item_box_put_draw::address);
  EXPECT_EQ(lines(), (std::vector<std::string>{"counter 1", pouch(GREY, 0), "menu_list 1"}));
  set(0, 0, 0, 1);
  run(lt::item_box_put_draw::address);
  EXPECT_EQ(lines(), (std::vector<std::string>{"caption", pouch(0, 32), "menu_list 1"}));
  // The hint needs both conditions: the second row fails on the input mode, the third on a zero
  // split byte, and the fourth shows that 2 does not count as 1.
  const struct {
    u32 splittable, input;
    bool hint;
  } CASES[] = {{1, 0, true}, {1, 1, false}, {0, 0, false}, {2, 0, false}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.splittable) + " " + std::to_string(c.input));
    set(0, 0, c.input, 0, c.splittable);
    run(lt::item_box_put_draw::address);
    std::vector<std::string> expected = {"table_text 2", "detail " + n(c.input) + " 7"};
    // The hint's three lines belong between the detail and the pouch line, so they are added
    // before the common ending.
    if (c.hint) {
      for (const std::string& l : {std::string("sprite 280 240 52"), std::string("pair 14 14"), std::string("text 298 241 0 91")}) {
        expected.push_back(l);
      }
    }
    expected.push_back(pouch(GREEN, 16));
    expected.push_back("menu_list 1");
    EXPECT_EQ(lines(), expected);
  }
}

TEST_F(BoxPutTakeDrawTest, TakeStates) {
  struct Case {
    const char* name;
    u32 state, input, select;
    std::vector<std::string> expected;
  };
  // Several rows set a byte the state should ignore or outrank: "0 info" has the select byte on,
  // "2" has it on with no caption expected, "3" has it off yet expects one, and "4" has a nonzero
  // input mode. Row "5" covers a sub-state with no branch.
  const Case CASES[] = {
      {"0 info", 0, 1, 1, {list(8)}},
      {"0 question", 0, 0, 1, {"caption", list(256)}},
      {"0 browse", 0, 0, 0, {"side_label", "table_text 0", list(0)}},
      {"1 question", 1, 0, 1, {list(32), "caption", pouch(0, 32)}},
      {"1 slot", 1, 2, 0, {"detail 2 7", list(32), pouch(GREEN, 80)}},
      {"2", 2, 0, 1, {"counter 0", list(32), pouch(GREY, 0)}},
      {"3", 3, 0, 0, {"caption", list(32), pouch(GREY, 0)}},
      {"4", 4, 1, 0, {list(32), pouch(GREY, 64)}},
      {"4 question", 4, 0, 1, {list(32), "caption", pouch(0, 32)}},
      {"5", 5, 0, 0, {}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    set(c.state, 0, c.input, c.select);
    // The step is 0 in every row because the take drawer does not read it.
    run(lt::item_box_take_draw::address);
    EXPECT_EQ(lines(), c.expected);
  }
}

}  // namespace
