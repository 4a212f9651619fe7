// One frame of the pair-pick dialog: the cursor, pages and picks of steps 0 and 1, the pair's
// confirmation, the payment with its fee, and the drawing of the list, the picks and the
// payment prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Guest addresses picked for the test. SetUp stores them in the global pointers, and the fakes
// compare their first argument with them, so a call made on the wrong object fails inside the
// fake.
constexpr u32 LOBBY = 0x09B40000, MENU = 0x08D00000, TEXTS = 0x08D20000;
// Each text id owns 64 bytes, so a message written here may hold 63 characters and its zero. With
// 16-bit ids the range ends at 0x09400000, below the data tables the fixture fills at 0x09B0 and
// up.
constexpr u32 TEXT_BASE = 0x09000000;  // lobby_msg_text answers TEXT_BASE + 64 * id
constexpr u32 UP = 0x10, RIGHT = 0x20, DOWN = 0x40, LEFT = 0x80, CIRCLE = 0x2000, CROSS = 0x4000;
// The all-ones word is minus one: an empty pick, the group row when nobody has joined, and the
// step's result when the dialog is left.
constexpr u32 NONE = 0xFFFFFFFFu;

// Reads up to the first zero byte with no length limit, so the guest string must be terminated.
std::string guest_string(u32 at) {
  std::string s;
  for (u32 c; (c = psp_load_u8(at)) != 0; ++at) s += static_cast<char>(c);
  return s;
}
// The pointer is advanced on a local copy and the zero is written last. Nothing checks the room at
// the target, which is 63 characters for a text slot.
void put_string(u32 at, const std::string& s) {
  for (const char c : s) psp_store_u8(at++, static_cast<u8>(c));
  psp_store_u8(at, 0);
}

// Each logged_line fake adds one line to the call log, and note appends the arguments to the line
// of the call being served. The tests compare whole lines, so a change in drawing order shows up
// as well as a changed argument.
class PairPickStepTest : public CallLinesOf<RosterTest> {
 protected:
  // The base fixture must be set up first, because the pointers, tables and fakes below are laid
  // over the guest memory it prepares.
  void SetUp() override {
    RosterTest::SetUp();
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    // Entries offered by level: level n offers 4 + n.
    for (u32 n = 1; n <= 9; ++n) psp_store_u8(0x09CCFA1F + n, 4 + n);
    // Level 1 offers five entries, which is the default of a test that sets no level itself.
    level(1);
    // Fees 100, 200, ... for 1..5 joined members.
    for (u32 n = 0; n < 5; ++n) psp_store_u16(0x09CCF518 + 2 * n, 100 * (n + 1));
    // List order: line k shows entry 15 - k; names in row r are 1000 + 16 r + entry.
    for (u32 k = 0; k < 16; ++k) psp_store_u32(ROSTER + LOBBY_ROSTER_LIST_ORDER + 4 * k, 15 - k);
    // Five rows of sixteen halfwords, 32 bytes apart. Row 2, entry 7 gets 1000 + 32 + 7 = 1039, so
    // an expected text id tells both the row and the entry it came from.
    for (u32 r = 0; r < 5; ++r)
      for (u32 c = 0; c < 16; ++c) psp_store_u16(0x09B04F58 + 32 * r + 2 * c, 1000 + 16 * r + c);
    // The ids seen in the expected lines are 900 for the payment prompt, 901 and 902 for the two
    // pick labels, 903 for a pick still missing, 915 for the title and 916 for an empty list line.
    for (u32 k = 0; k < 17; ++k) psp_store_u16(0x09B04F20 + 2 * k, 900 + k);
    // Two dollar signs, so that replacing the first one instead of the last gives a different
    // text.
    put_string(TEXT_BASE + 64 * 900, "Pay $ now? $ total");
    put_string(TEXT_BASE + 64 * 915, "Title");
    // One pair of signed halfwords per language, x shift then y shift. Language 3 gets 30 and -3.
    for (u32 l = 0; l < 7; ++l) {
      psp_store_u16(0x09CCFFB0 + 4 * l, 10 * l);
      psp_store_u16(0x09CCFFB2 + 4 * l, static_cast<u16>(0 - l));
    }
    // The 40 and 200 lead to the 140 that the centring call is expected to receive: 40 + 200 / 2.
    psp_store_u16(0x09CCFF38, 40);
    psp_store_u16(0x09CCFF3C, 200);
    // First row's x and y and the row pitch, so row r is expected at 48, 60 + 18 * r.
    psp_store_u16(0x09CCFF44, 48);
    psp_store_u16(0x09CCFF46, 60);
    psp_store_u16(0x09CCFF48, 18);
    // The text of the first pick belongs at x 300 and y 70 + 5 = 75; the second block of three
    // values puts the other pick at 310, 100 + 6 = 106.
    psp_store_u16(0x09CCFF6C, 300);
    psp_store_u16(0x09CCFF6E, 70);
    psp_store_u32(0x09CCFF70, 5);
    psp_store_u16(0x09CCFF80, 310);
    psp_store_u16(0x09CCFF82, 100);
    psp_store_u32(0x09CCFF84, 6);
    put_string(0x09CCFFD0, "%d");
    put_string(0x09CCFFD8, "[%s]");
    // Text numbers of the two payment options. Choice 0 takes 41 and choice 1 takes 42, which the
    // record fake turns into "opt42".
    psp_store_u16(0x089AC588, 41);
    psp_store_u16(0x089AC58A, 42);

    fake_fn(gs::roster_count_state3::address, [this] { reg(R_V0) = joined; });
    fake_fn(lt::lobby_menu_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      sounds.push_back(reg(R_A1));
    });
    // The amount is printed as a signed number, so a fee of 300 taken from the balance reads "pay
    // -300".
    logged_line(eb::balance_add_clamped::address, "pay", [this](const guest_call& c) {
      return c.name + " " + std::to_string(static_cast<int>(c.arg(1)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = TEXT_BASE + 64 * (reg(R_A1) & 0xFFFF);
    });
    logged_line(eb::text_set_layer::address, "layer", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
    });
    // The layer is checked at the moment of this call, which proves that the step stores 9 in the
    // menu context before it emits the 2D state.
    logged_line(eb::ui_emit_2d_state::address, "2d", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 9u);
    });
    logged_line(eb::text_set_attr_pair::address, "size", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + "x" + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
    });
    // sprintf: the format with one %d or %s filled in.
    fake_fn(eb::sprintf::address, [this] {
      // Only the first percent sign is handled: its two characters give way to a decimal number
      // for d and to a guest string for any other letter. A format without one is copied
      // unchanged.
      std::string f = guest_string(reg(R_A1));
      const auto at = f.find('%');
      if (at != std::string::npos)
        f = f.substr(0, at) + (f[at + 1] == 'd' ? std::to_string(reg(R_A2)) : guest_string(reg(R_A2))) + f.substr(at + 2);
      put_string(reg(R_A0), f);
    });
    // Answers a fixed 150 whatever the text, so positions derived from it can be stated as
    // constants, such as the 138 in the list test.
    logged_line(eb::text_x_centered::address, "centre", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2)) + " " + std::to_string(c.arg(3));
    }, [this] {
      reg(R_V0) = 150;
    });
    logged_line(eb::ui_list_panel_draw::address, "panel", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_T0), 255u);
      EXPECT_EQ(reg(R_T1), 1u);
      // The low twelve bits of the record's address name the panel: 3896 is 0xF38 and 3976 is
      // 0xF88. A null title prints as a dash, and the last number is signed so that a panel
      // without a cursor reads -1.
      note(" " + std::to_string(reg(R_A1) & 0xFFF) + " " + (reg(R_A2) ? guest_string(reg(R_A2)) : "-") + " " +
                    std::to_string(static_cast<int>(reg(R_A3))));
    });
    logged_line(eb::ui_number_text_draw::address, "page", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A1), 0x09CCFF38u);
    });
    logged_line(eb::text_printf_attr::address, "text", {}, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
      note(" " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + " a" +
                    std::to_string(reg(R_A3)) + " " + text_name(reg(R_T0)));
    });
    logged_line(eb::ui_text_line_draw::address, "label", {}, [this] {
      EXPECT_EQ(reg(R_A3), 255u);
      // A record above 0x09F00000 was built on the guest stack, so its address is not fixed and
      // the log says "stack" instead.
      note(" " + (reg(R_A1) >= 0x09F00000 ? std::string("stack") : std::to_string(reg(R_A1) & 0xFFF)) + " " +
                    (reg(R_A2) ? text_name(reg(R_A2)) : "-"));
      // The 20-byte record is copied during the call because the stack frame holding it is
      // released before the test can look. The order is four halfwords, four bytes, two halfwords
      // and a word.
      if (reg(R_A1) >= 0x09F00000)
        element = {psp_load_u16(reg(R_A1)), psp_load_u16(reg(R_A1) + 2), psp_load_u16(reg(R_A1) + 4),
                   psp_load_u16(reg(R_A1) + 6), psp_load_u8(reg(R_A1) + 8), psp_load_u8(reg(R_A1) + 9),
                   psp_load_u8(reg(R_A1) + 10), psp_load_u8(reg(R_A1) + 11), psp_load_u16(reg(R_A1) + 12),
                   psp_load_u16(reg(R_A1) + 14), psp_load_u32(reg(R_A1) + 16)};
    });
    fake_fn(eb::strcpy::address, [this] { put_string(reg(R_A0), guest_string(reg(R_A1))); });
    fake_fn(eb::strcat::address, [this] { put_string(reg(R_A0), guest_string(reg(R_A0)) + guest_string(reg(R_A1))); });
    // Gives the guest address of the last match, or zero when the character is absent; the prompt
    // text without a dollar sign exercises the zero.
    fake_fn(eb::strrchr::address, [this] {
      const std::string s = guest_string(reg(R_A0));
      const auto at = s.rfind(static_cast<char>(reg(R_A1)));
      reg(R_V0) = at == std::string::npos ? 0 : reg(R_A0) + static_cast<u32>(at);
    });
    // All records share one buffer, so the text of an earlier call is overwritten by a later one
    // and must be used before then.
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = 0x08D30000;
      put_string(0x08D30000, "opt" + std::to_string(reg(R_A1)));
    });
    // Format and argument are logged side by side without being merged, as in "[%s] opt42".
    logged_line(eb::text_printf_layout::address, "layout", {}, [this] {
      note(" " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + " " +
                    guest_string(reg(R_A3)) + " " + guest_string(reg(R_T0)));
    });
    logged_line(eb::value_box_draw::address, "box", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
    });
    picks(NONE, NONE);
  }
  // An address on a 64-byte boundary in the message range becomes "#id"; anything else, such as a
  // prompt edited on the stack, is shown by its content in quotes.
  static std::string text_name(u32 at) {
    if (at >= TEXT_BASE && at < TEXT_BASE + 64 * 0x10000 && (at - TEXT_BASE) % 64 == 0)
      return "#" + std::to_string((at - TEXT_BASE) / 64);
    return "'" + guest_string(at) + "'";
  }
  static void level(u32 n) { psp_store_u8(member(0) + ROSTER_RECORD_LEVEL, n); }
  static void set(u32 f, u32 v) { psp_store_u32(ROSTER + f, v); }
  static u32 at(u32 f) { return psp_load_u32(ROSTER + f); }
  static void picks(u32 first, u32 second) {
    set(LOBBY_ROSTER_FIRST_PICK, first);
    set(LOBBY_ROSTER_SECOND_PICK, second);
  }
  // Runs one frame. The pick step, both button words and the logs are set anew, while picks, line,
  // page, choice and level stay as the previous frame left them, so a test can chain calls.
  // PRESSED holds the new presses and REPEAT goes to the latched word that moves the cursor.
  u32 step(u32 pick_step, u32 pressed, u32 repeat = 0) {
    set(LOBBY_ROSTER_PICK_STEP, pick_step);
    psp_store_u32(PAD_PRESSED_WORD, pressed);
    psp_store_u32(PAD_LATCHED_PTR, repeat);
    sounds.clear();
    clear_log();
    reg(R_A0) = ROSTER;
    call(gs::pair_pick_step::address);
    return reg(R_V0);
  }
  // The box is the last call of a drawn frame, so finding it at the end means the whole frame was
  // drawn.
  bool drawn() const { return !lines().empty() && lines().back() == "box"; }
  // With nobody joined there is no fee, so an accepted pair ends the dialog without the payment
  // step.
  u32 joined = 0;
  std::vector<u32> sounds, element;
};

TEST_F(PairPickStepTest, TheCursorWrapsOnBothPages) {
  // The last case holds both directions and expects 4 to become 3, so up wins over down.
  const struct {
    u32 page, before, repeat, after;
  } cases[] = {{0, 0, UP, 7}, {0, 3, UP, 2}, {0, 7, DOWN, 0}, {1, 7, DOWN, 0}, {1, 0, UP, 7}, {0, 4, UP | DOWN, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " " << c.repeat);
    set(LOBBY_ROSTER_PICK_PAGE, c.page);
    set(LOBBY_ROSTER_PICK_LINE, c.before);
    // Cross is pressed along with the movement, yet no pick may result: a frame that moves the
    // cursor does nothing else with the buttons.
    EXPECT_EQ(step(0, CROSS, c.repeat), 0u);
    EXPECT_EQ(at(LOBBY_ROSTER_PICK_LINE), c.after);
    EXPECT_EQ(sounds, std::vector<u32>{1});
    EXPECT_EQ(at(LOBBY_ROSTER_FIRST_PICK), NONE);
    EXPECT_TRUE(drawn());
  }
}

TEST_F(PairPickStepTest, CrossPicksOfferedEntries) {
  level(1);  // 5 entries offered
  set(LOBBY_ROSTER_PICK_LINE, 6);
  EXPECT_EQ(step(0, CROSS), 0u);
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(at(LOBBY_ROSTER_PICK_STEP), 0u);
  set(LOBBY_ROSTER_PICK_LINE, 4);
  EXPECT_EQ(step(0, CROSS), 0u);
  EXPECT_EQ(sounds, std::vector<u32>{0});
  EXPECT_EQ(at(LOBBY_ROSTER_FIRST_PICK), 11u);  // line 4 shows entry 15 - 4
  EXPECT_EQ(at(LOBBY_ROSTER_PICK_STEP), 1u);
  // The same entry again is refused; another takes the second pick and resets the choice.
  set(LOBBY_ROSTER_CHOICE, 1);
  // The line is still 4, which shows the entry 11 already taken. Sound 7 marks the refusal and the
  // step stays where it was.
  EXPECT_EQ(step(1, CROSS), 0u);
  EXPECT_EQ(sounds, std::vector<u32>{7});
  EXPECT_EQ(at(LOBBY_ROSTER_PICK_STEP), 1u);
  EXPECT_EQ(at(LOBBY_ROSTER_SECOND_PICK), NONE);
  set(LOBBY_ROSTER_PICK_LINE, 0);
  EXPECT_EQ(step(1, CROSS), 0u);
  EXPECT_EQ(sounds, std::vector<u32>{0});
  EXPECT_EQ(at(LOBBY_ROSTER_SECOND_PICK), 15u);
  EXPECT_EQ(at(LOBBY_ROSTER_PICK_STEP), 2u);
  EXPECT_EQ(at(LOBBY_ROSTER_CHOICE), 0u);
  EXPECT_EQ(at(LOBBY_ROSTER_FIRST_PICK), 11u);
}

TEST_F(PairPickStepTest, PagesTurnOnlyWithMoreThanEightOffered) {
  // Level 5 offers nine entries and thus a second page; level 4 offers exactly eight and has none.
  // Step 3 keeps its page even with nine offered, and holding left and right together turns one
  // page, not two.
  const struct {
    u32 level, pick_step, repeat, page_after, sounds;
  } cases[] = {{5, 0, RIGHT, 1, 1}, {5, 2, LEFT, 1, 1}, {4, 0, RIGHT, 0, 0}, {5, 3, RIGHT, 0, 0}, {9, 1, LEFT | RIGHT, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << " " << c.pick_step);
    level(c.level);
    set(LOBBY_ROSTER_PICK_PAGE, 0);
    // A second pick is present only from step 2 on, to match the state in which the dialog reaches
    // that step.
    picks(3, c.pick_step >= 2 ? 4 : NONE);
    step(c.pick_step, 0, c.repeat);
    EXPECT_EQ(at(LOBBY_ROSTER_PICK_PAGE), c.page_after);
    EXPECT_EQ(sounds.size(), c.sounds);
  }
}

TEST_F(PairPickStepTest, CircleGoesBackAStep) {
  // Leaving from the first step is the only back move that ends the dialog; it returns minus one
  // and skips the drawing.
  EXPECT_EQ(step(0, CIRCLE), NONE);
  EXPECT_EQ(sounds, std::vector<u32>{3});
  EXPECT_TRUE(lines().empty());  // nothing drawn
  picks(5, NONE);
  EXPECT_EQ(step(1, CIRCLE), 0u);
  EXPECT_EQ(at(LOBBY_ROSTER_FIRST_PICK), NONE);
  EXPECT_EQ(at(LOBBY_ROSTER_PICK_STEP), 0u);
  // Going back from the confirmation drops just the second pick, so the first need not be chosen
  // again.
  picks(5, 6);
  EXPECT_EQ(step(2, CIRCLE), 0u);
  EXPECT_EQ(at(LOBBY_ROSTER_SECOND_PICK), NONE);
  EXPECT_EQ(at(LOBBY_ROSTER_FIRST_PICK), 5u);
  EXPECT_EQ(at(LOBBY_ROSTER_PICK_STEP), 1u);
}

TEST_F(PairPickStepTest, ThePairIsConfirmed) {
  picks(5, 6);
  // Up or down toggles the choice.
  EXPECT_EQ(step(2, CROSS, DOWN), 0u);
  EXPECT_EQ(at(LOBBY_ROSTER_CHOICE), 1u);
  EXPECT_EQ(sounds, std::vector<u32>{1});
  // Declining resets both picks and the step.
  set(LOBBY_ROSTER_PICK_LINE, 5);
  set(LOBBY_ROSTER_PICK_PAGE, 1);
  // The choice is still 1 from the frame before, which makes this cross a refusal. The line was
  // set to 5 beforehand so that its return to 0 can be seen.
  EXPECT_EQ(step(2, CROSS), 0u);
  EXPECT_EQ(sounds, std::vector<u32>{3});
  EXPECT_EQ(at(LOBBY_ROSTER_FIRST_PICK), NONE);
  EXPECT_EQ(at(LOBBY_ROSTER_SECOND_PICK), NONE);
  EXPECT_EQ(at(LOBBY_ROSTER_PICK_STEP), 0u);
  EXPECT_EQ(at(LOBBY_ROSTER_PICK_LINE), 0u);
  EXPECT_EQ(at(LOBBY_ROSTER_GROUP_ROW), NONE);  // no member joined: 0 - 1
  // Without a fee the accepted pair finishes at once, nothing drawn.
  picks(5, 6);
  set(LOBBY_ROSTER_CHOICE, 0);
  // Result 1 tells the caller that a pair was accepted, and the step goes back to 0 in the same
  // frame.
  EXPECT_EQ(step(2, CROSS), 1u);
  EXPECT_EQ(sounds, std::vector<u32>{0});
  EXPECT_EQ(at(LOBBY_ROSTER_PICK_STEP), 0u);
  EXPECT_TRUE(lines().empty());
  // With a fee the payment is asked for.
  joined = 3;
  // Three joined members make a fee of 300, so accepting returns 0 and moves on to step 3 instead
  // of finishing.
  EXPECT_EQ(step(2, CROSS), 0u);
  EXPECT_EQ(at(LOBBY_ROSTER_PICK_STEP), 3u);
  EXPECT_EQ(at(LOBBY_ROSTER_CHOICE), 0u);
}

TEST_F(PairPickStepTest, ThePaymentIsConfirmed) {
  joined = 3;  // a fee of 300
  picks(5, 6);
  // Left selects 0 and right selects 1, with a sound only when the choice changes; left wins if
  // both are pressed. Circle on 0 first moves to 1, and circle or cross on 1 returns to step 2.
  // Only cross on 0 pays.
  const struct {
    u32 choice, pressed, result, choice_after, step_after;
    std::vector<u32> sounds;
  } cases[] = {
      {1, LEFT | RIGHT, 0, 0, 3, {1}}, {0, LEFT, 0, 0, 3, {}},       {0, RIGHT, 0, 1, 3, {1}},  {1, RIGHT, 0, 1, 3, {}},
      {1, CROSS, 0, 0, 2, {3}},        {0, CIRCLE, 0, 1, 3, {3}},    {1, CIRCLE, 0, 0, 2, {3}}, {0, CROSS, 1, 0, 0, {0, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.choice << " " << c.pressed);
    set(LOBBY_ROSTER_CHOICE, c.choice);
    // Up, down and left are latched in every case without effect, so this step reads new presses
    // only: choice 1 with right pressed stays 1 despite the latched left.
    EXPECT_EQ(step(3, c.pressed, UP | DOWN | LEFT), c.result);
    EXPECT_EQ(at(LOBBY_ROSTER_CHOICE), c.choice_after);
    EXPECT_EQ(at(LOBBY_ROSTER_PICK_STEP), c.step_after);
    EXPECT_EQ(sounds, c.sounds);
    // The payment is the sole logged call, so nothing is drawn in the frame that finishes the
    // dialog.
    if (c.result == 1) { EXPECT_EQ(lines(), std::vector<std::string>{"pay -300"}); }
  }
  // Neither paying nor stepping back from the payment clears the picks, so they can still be read
  // after the result.
  EXPECT_EQ(at(LOBBY_ROSTER_FIRST_PICK), 5u);
  EXPECT_EQ(at(LOBBY_ROSTER_SECOND_PICK), 6u);
}

TEST_F(PairPickStepTest, TheListShowsThePageWithItsPicks) {
  level(8);  // 12 offered
  set(LOBBY_ROSTER_GROUP_ROW, 2);
  set(LOBBY_ROSTER_PICK_PAGE, 1);
  set(LOBBY_ROSTER_PICK_LINE, 2);
  psp_store_u32(WORK_AREA + WORK_AREA_LANGUAGE, 3);
  picks(NONE, NONE);
  EXPECT_EQ(step(0, 0), 0u);
  std::vector<std::string> expected = {"layer 0", "2d", "size 14x14", "centre 140 14", "panel 3896 Title 2", "page 1"};
  // Page 1 shows entry words 8..11 (entries 7..4), then four empty lines greyed.
  for (u32 r = 0; r < 8; ++r)
    expected.push_back("text 48," + std::to_string(60 + 18 * r) + (r < 4 ? " a0 #" + std::to_string(1032 + 7 - r) : " a10 #916"));
  // No pick is made yet, so the first label is followed by the placeholder 903 in attribute 3, and
  // the second label is not drawn at all.
  expected.insert(expected.end(), {"label 3936 #901", "text 300,75 a3 #903", "box"});
  EXPECT_EQ(lines(), expected);
  EXPECT_EQ(psp_load_u16(0x09CCFF5C), 138u);  // 150 - 12
  // The layout shift of language 3: (30, -3).
  EXPECT_EQ(psp_load_u16(0x09CCFF88), 180u);
  EXPECT_EQ(psp_load_u16(0x09CCFF8C), 126u);
  EXPECT_EQ(psp_load_u16(0x09CCFF94), 221u);
  EXPECT_EQ(psp_load_u16(0x09CCFFA4), 186u);
  EXPECT_EQ(psp_load_u16(0x09CCFFA8), 114u);
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 9u);
}

TEST_F(PairPickStepTest, BothPicksGreyTheOtherLines) {
  level(4);  // 8 offered: no page number
  set(LOBBY_ROSTER_GROUP_ROW, 0);
  set(LOBBY_ROSTER_PICK_LINE, 3);
  set(LOBBY_ROSTER_CHOICE, 1);
  picks(14, 10);
  EXPECT_EQ(step(2, 0), 0u);
  std::vector<std::string> expected = {"layer 0", "2d", "size 14x14", "centre 140 14", "panel 3896 Title -1"};
  for (u32 r = 0; r < 8; ++r) {
    const u32 entry = 15 - r;
    expected.push_back("text 48," + std::to_string(60 + 18 * r) + ((entry == 14 || entry == 10) ? " a5" : " a10") + " #" +
                       std::to_string(1000 + entry));
  }
  expected.insert(expected.end(), {"label 3936 #901", "text 300,75 a0 #1014", "label 3956 #902", "text 310,106 a0 #1010",
                                   "panel 3976 - 1", "box"});
  EXPECT_EQ(lines(), expected);
  EXPECT_EQ(psp_load_u32(0x09CCFFA0), 0x8000C040u);
}

TEST_F(PairPickStepTest, TheSecondPickWaitsWithItsPlaceholder) {
  picks(12, NONE);
  EXPECT_EQ(step(1, 0), 0u);
  ASSERT_GE(lines().size(), 4u);
  const Lines seen_lines = lines();
  // Only the tail of the log is compared, since the list itself is covered by the other drawing
  // tests.
  EXPECT_EQ(std::vector<std::string>(seen_lines.end() - 5, seen_lines.end()),
            (std::vector<std::string>{"label 3936 #901", "text 300,75 a0 #1012", "label 3956 #902", "text 310,106 a3 #903", "box"}));
}

TEST_F(PairPickStepTest, ThePaymentPromptReplacesTheLastDollar) {
  // The cases cover a text with two signs, where the first must survive, a text with none, which
  // is shown as it is, and a text that is nothing but the sign.
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {{"Pay $ now? $ total", "Pay $ now? 300 total"}, {"No fee sign", "No fee sign"}, {"$", "300"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    joined = 3;
    picks(2, 9);
    set(LOBBY_ROSTER_CHOICE, 1);
    put_string(TEXT_BASE + 64 * 900, c.text);
    EXPECT_EQ(step(3, 0), 0u);
    ASSERT_GE(lines().size(), 5u);
    // The pair's choice panel stays at 0 although the choice is 1, because in this step the choice
    // belongs to the payment options; it shows in "opt42" below.
    EXPECT_EQ(lines()[lines().size() - 5], "panel 3976 - 0");
    EXPECT_EQ(lines()[lines().size() - 4], "label stack -");
    EXPECT_EQ(lines()[lines().size() - 3], std::string("text 224,209 a0 '") + c.shown + "'");
    EXPECT_EQ(lines()[lines().size() - 2], "layout 320,241 [%s] opt42");
    EXPECT_EQ(psp_load_u32(0x09CCFFA0), 0x80808080u);
    // The ninth and tenth values, 224 and 209, are also the position at which the prompt text is
    // drawn.
    EXPECT_EQ(element, (std::vector<u32>{216, 200, 256, 64, 14, 14, 0, 0, 224, 209, 16}));
  }
}

}  // namespace
