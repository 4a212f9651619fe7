// The item value page: the two totals of the set-up, page turning, the list step, the double
// count and the confirm step, and the drawing of the list's grid with its page mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace ge = game::eboot;
namespace gt = game::game_task;

// Guest addresses at which the fixture places the records. The fakes compare incoming registers
// with GAME_STATE, PAGE and SOUND, so a wrong pointer fails inside the call that received it.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 PAGE = 0x08A70000;
constexpr u32 SOUND = 0x08A40000;
constexpr u32 WORK = 0x08C00000;
constexpr u32 MENU = 0x08A60000;
constexpr u32 TEXT = 0x08A50000;

// Prints the word as signed decimal, which is how the call log writes registers. 0xDEAD0008
// therefore appears as a negative number, and expected strings must be built with this helper to
// match.
std::string s(u32 v) { return std::to_string(static_cast<s32>(v)); }

// Runs the page code against guest memory with its callees faked. Sounds, stops and payments go
// into one list, `events`, so a test checks their order across kinds as well as their arguments.
class ItemValueTest : public MenuLogTest {
 protected:
  std::vector<std::string> events;
  // `handle` is incremented before it is returned, so the first sound of a test gets 0x7001 and
  // the fourth 0x7004. `buttons` is what the faked button read returns until a test changes it.
  u32 handle = 0x7000, buttons = 0;

  void SetUp() override {
    MenuLogTest::SetUp();
    context = MENU;
    text_system = TEXT;
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x08A62D8C, SOUND);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x08A631A8, TEXT);
    psp_store_u32(0x09A44C5C, 0x08A20000);
    // Halving stands in for the real scaling, which makes the scaled total easy to predict: a
    // plain total of 286 gives 143.
    fake_fn(ge::scaled_value_by_record_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), PAGE);
      EXPECT_EQ(reg(R_A2), 1u);
      reg(R_V0) = reg(R_A1) / 2;
    });
    // Besides the logged sound number in A2, the word at the stack pointer must be 0. The returned
    // handle differs for each sound, so a later stop shows which sound it refers to.
    fake_fn(ge::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      events.push_back("sound " + s(reg(R_A2)));
      reg(R_V0) = ++handle;
    });
    fake_fn(ge::voice_call_if_nonzero::address, [this] { events.push_back("stop " + s(reg(R_A1))); });
    fake_fn(ge::balance_add_clamped::address, [this] { events.push_back("first " + s(reg(R_A1))); });
    fake_fn(ge::second_balance_add_clamped::address, [this] { events.push_back("second " + s(reg(R_A1))); });
    fake_fn(ge::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = buttons;
    });
    // The jump table of the update, one handler address per state 0 to 5. It has to be in guest
    // memory before the first update; state 7, reached in a test below, lies beyond its end.
    const u32 STEPS[] = {0x08877250, 0x088772b0, 0x08877310, 0x088773c4, 0x088773f8, 0x08877578};
    for (u32 k = 0; k < 6; ++k) psp_store_u32(0x089317FC + 4 * k, STEPS[k]);
  }
  // Writes list entry k as two halfwords, id then count, four bytes per entry from PAGE + 40. The
  // unit value goes to offset 16 of the id's 24-byte table record, so entries with the same id
  // share one value and the last call sets it.
  void item(u32 k, u16 id, u16 count, u32 value) {
    psp_store_u16(PAGE + 40 + 4 * k, id);
    psp_store_u16(PAGE + 42 + 4 * k, count);
    psp_store_u32(ITEM_DATA_TABLE + 24 * id + 16, value);
  }
  // Sign-extends the halfword, so a field that ran below zero would compare as negative and not as
  // a large number.
  s32 half(u32 offset) { return static_cast<s16>(psp_load_u16(PAGE + offset)); }
  // Runs one update and returns its V0: 0 while the page stays open, 1 once it closes.
  u32 update() {
    reg(R_A0) = PAGE;
    run(ge::item_value_update::address);
    return reg(R_V0);
  }
};

TEST_F(ItemValueTest, SetUpTotals) {
  // 3 x 100 - 2 x 7 = 286, since the count is signed. The id 0 of entry 2 stops the sum, so the
  // 1000 of entry 3 must not appear although the list count of 4 includes it.
  item(0, 5, 3, 100);
  item(1, 6, 0xFFFE, 7);   // -2 x 7
  item(2, 0, 9, 0);        // ends the totals
  item(3, 8, 1, 1000);
  psp_store_u32(PAGE + 36, 4);
  // The state fields start with nonzero junk, so the zeros expected afterwards can only come from
  // the set-up.
  psp_store_u8(PAGE + 28, 9);
  psp_store_u8(PAGE + 29, 9);
  psp_store_u32(PAGE + 32, 2);
  for (u32 k = 0; k < 4; ++k) psp_store_u16(PAGE + 164 + 2 * k, 0x55);
  reg(R_A0) = PAGE;
  run(ge::item_value_init::address);
  EXPECT_EQ(psp_load_u32(PAGE + 16), 286u);
  EXPECT_EQ(psp_load_u32(PAGE + 20), 143u);
  EXPECT_EQ(psp_load_u8(PAGE + 28), 0u);
  EXPECT_EQ(psp_load_u8(PAGE + 29), 0u);
  EXPECT_EQ(psp_load_u32(PAGE + 32), 0u);
  // In order: the state at +164, the halfword at +166, the step delay at +168 and the 3600 at
  // +170.
  EXPECT_EQ((std::vector<s32>{half(164), half(166), half(168), half(170)}), (std::vector<s32>{0, 0, 10, 3600}));
  // The count bounds the totals too.
  psp_store_u32(PAGE + 36, 1);
  reg(R_A0) = PAGE;
  run(ge::item_value_init::address);
  // With a count of 1 only 3 x 100 is summed; entry 1 would have brought it back to 286.
  EXPECT_EQ(psp_load_u32(PAGE + 16), 300u);
}

TEST_F(ItemValueTest, PagesTurnFromState2) {
  struct Case { u32 count; u32 page; u32 buttons; u32 turned; bool sound; };
  // Ten entries fill a page, so 10 entries make one page, 11 make two, and 21 and 30 make three.
  // Turning wraps at both ends, and 0x10 is neither turn button.
  const Case CASES[] = {
      {10, 0, 0x80, 0, false},   // one page: nothing moves
      {10, 0, 0x20, 0, false},
      {11, 0, 0x80, 1, true},    // left on the first page: the last
      {11, 1, 0x20, 0, true},    // right on the last: the first
      {30, 1, 0x20, 2, true},
      {30, 1, 0xA0, 0, true},    // left wins
      {21, 1, 0x10, 1, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count * 100 + c.page * 10);
    events.clear();
    psp_store_u32(PAGE + 36, c.count);
    psp_store_u32(PAGE + 32, c.page);
    // State 2 with a delay still running: the single update of each case counts the delay down and
    // does not take the list step, so only the buttons can change anything.
    psp_store_u16(PAGE + 164, 2);
    psp_store_u16(PAGE + 168, 5);
    buttons = c.buttons;
    EXPECT_EQ(update(), 0u);
    EXPECT_EQ(psp_load_u32(PAGE + 32), c.turned);
    EXPECT_EQ(events, c.sound ? std::vector<std::string>{"sound 17"} : std::vector<std::string>{});
  }
  // Below state 2 the buttons are not read for pages.
  events.clear();
  psp_store_u32(PAGE + 36, 30);
  psp_store_u32(PAGE + 32, 0);
  psp_store_u16(PAGE + 164, 1);
  psp_store_u16(PAGE + 168, 5);
  buttons = 0x20;
  EXPECT_EQ(update(), 0u);
  EXPECT_EQ(psp_load_u32(PAGE + 32), 0u);
}

TEST_F(ItemValueTest, StepsCountAndClose) {
  psp_store_u32(PAGE + 36, 1);
  psp_store_u16(PAGE + 164, 0);
  psp_store_u16(PAGE + 168, 10);
  psp_store_u16(PAGE + 170, 3600);
  psp_store_u16(PAGE + 174, 1);
  // From 0 the list step's decrement wraps this byte to 255. Starting at 1 would reach 0 and send
  // the page to state 7, as the last part of this test does.
  psp_store_u8(PAGE + 28, 0);
  // One entry per state, 0 to 3: the sounds expected on the update that leaves it. State 3 leaves
  // silently.
  const std::vector<std::vector<std::string>> SOUNDS = {{"sound 16"}, {"sound 17"}, {"sound 17"}, {}};
  for (u32 state = 0; state < 4; ++state) {
    SCOPED_TRACE(state);
    events.clear();
    // A delay of 10 absorbs ten updates with the state unchanged; the eleventh takes the step and
    // reloads the delay. The four states thus use 44 updates.
    for (u32 f = 1; f <= 10; ++f) ASSERT_EQ(update(), 0u);
    EXPECT_EQ(half(164), static_cast<s32>(state));
    EXPECT_EQ(update(), 0u);
    EXPECT_EQ(half(164), static_cast<s32>(state + 1));
    EXPECT_EQ(half(168), 10);  // the next step's delay
    EXPECT_EQ(events, SOUNDS[state]);
  }
  EXPECT_EQ(psp_load_u8(PAGE + 28), 255u);  // the list step lowered it
  EXPECT_EQ(half(174), 0);
  // The plain total 2 and the scaled total 1 count down together.
  psp_store_u32(PAGE + 16, 2);
  psp_store_u32(PAGE + 20, 1);
  events.clear();
  EXPECT_EQ(update(), 0u);
  EXPECT_EQ(update(), 0u);
  EXPECT_EQ(update(), 0u);
  EXPECT_EQ(half(164), 5);
  // 28676 is 0x7004, the handle of the fourth sound, which is sound 8: the sound begun with the
  // count is stopped when the count ends, before sound 25.
  EXPECT_EQ(events, (std::vector<std::string>{"sound 8", "first 1", "second 1", "first 1", "stop 28676", "sound 25"}));
  events.clear();
  // In state 5 the confirm bit from the button read closes the page, and the update returns 1.
  buttons = 0x4000;
  EXPECT_EQ(update(), 1u);
  EXPECT_EQ(events, std::vector<std::string>{"sound 19"});
  // Confirm held pays both totals at once.
  events.clear();
  psp_store_u16(PAGE + 164, 4);
  psp_store_u16(PAGE + 174, 1);
  psp_store_u32(PAGE + 16, 500);
  psp_store_u32(PAGE + 20, 250);
  // The held buttons are read from this word and not through the faked button call, which is set
  // to 0 below to keep the two apart.
  psp_store_u32(0x08A62C6C, 0x4000);
  buttons = 0;
  EXPECT_EQ(update(), 0u);
  // Each balance receives its whole total in one call. With +174 already 1 no sound precedes the
  // payments, unlike the count above, which began with it at 0.
  EXPECT_EQ(events, (std::vector<std::string>{"first 500", "second 250"}));
  // The OR is 0 only if both totals were cleared, so neither can be paid again.
  EXPECT_EQ(psp_load_u32(PAGE + 16) | psp_load_u32(PAGE + 20), 0u);
  // A list byte that reaches 0 in the list step sends the page to state 7 with sound 19.
  events.clear();
  psp_store_u16(PAGE + 164, 2);
  // With no delay left the very next update takes the list step, lowering the byte from 1 to 0.
  psp_store_u16(PAGE + 168, 0);
  psp_store_u8(PAGE + 28, 1);
  EXPECT_EQ(update(), 0u);
  EXPECT_EQ(half(164), 7);
  EXPECT_EQ(events, std::vector<std::string>{"sound 19"});
  events.clear();
  EXPECT_EQ(update(), 0u);  // outside the table: nothing
  EXPECT_TRUE(events.empty());
}

// Adds what the drawing needs: message ids, layout halfwords and logged draw calls. The layout
// values are arbitrary but mostly distinct, so a coordinate in the log can be traced to the
// halfword it came from.
class ItemValueDrawTest : public ItemValueTest {
 protected:
  void SetUp() override {
    ItemValueTest::SetUp();
    // Each message slot holds the low 12 bits of its own address, and the lookup below adds
    // 0x0A000000. A logged text of 0x0A000412 therefore means the slot at 0x089B5412 was read.
    for (u32 a = 0x089B53A0; a < 0x089B5440; a += 2) psp_store_u16(a, a & 0xFFF);
    fake_fn(gt::data_block_entry_lookup::address, [this] { reg(R_V0) = 0x0A000000 + reg(R_A1); });
    fake_fn(ge::text_escaped_width::address, [this] { reg(R_V0) = 0; }, {regs(R_V0, R_T0, R_T1, R_T2, R_T3)});
    // These calls are faked without logging, so they leave no lines between the cells that the
    // grid comparison expects.
    for (u32 a : std::initializer_list<u32>{ge::text_set_layer::address, ge::text_set_attr_302::address, ge::text_set_position::address,
                  ge::text_printf_layout_noxy::address, ge::text_put_wide_at::address, ge::sprintf::address}) {
      fake_fn(a, [] {});
    }
    for (u32 a : std::initializer_list<u32>{ge::ui_emit_2d_state::address, ge::ge_texfilter_draw_by_kind::address,
                  ge::ui_text_box_draw_set64::address, ge::ui_sprite_draw::address}) {
      fake_fn(a, [] {});
    }
    log_text_fn(ge::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    log_text_fn(ge::text_printf::address, "printf", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_text_fn(ge::text_printf_layout::address, "layout", {R_A1, R_A2, R_A3});
    log_ctx_fn(ge::ui_equip_record_draw::address, "icon", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
    log_ctx_fn(ge::ui_highlight_bar_pulse_draw::address, "mark", {R_A1, R_A2, R_A3, R_T0});
    fake_fn(ge::game_data_table1_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = 0x0B000000 + reg(R_A1);
    });
    psp_store_u16(0x089A8820, 30);   // icon x, y
    psp_store_u16(0x089A8822, 60);
    psp_store_u16(0x089A8824, 50);   // name x, y
    psp_store_u16(0x089A8826, 62);
    psp_store_u16(0x089A8828, 200);  // column and row steps
    psp_store_u16(0x089A882A, 20);
    psp_store_u16(0x089A882C, 24);
    psp_store_u16(0x089A882E, 25);
    psp_store_u16(0x089A8838, 150);  // value x, y
    psp_store_u16(0x089A883A, 64);
    // These three come back as the first arguments of the highlight bar, "mark 7 8 9".
    psp_store_u16(0x089A8808, 7);
    psp_store_u16(0x089A880A, 8);
    psp_store_u16(0x089A880C, 9);
    // The draw's own jump table of six states directly follows the update's. Every entry leads to
    // the same code here; the tests use state 5.
    for (u32 k = 0; k < 6; ++k) psp_store_u32(0x08931814 + 4 * k, 0x088776c8);
  }
  // Draws the page once and returns only the log lines from "pair 14 14" through the next "pair 16
  // 16", which bracket the grid. The complete log stays in `seen` for checks outside the grid.
  std::vector<std::string> grid() {
    seen.clear();
    psp_store_u16(PAGE + 164, 5);
    // Starts from layer 2, so the 9 checked after the run must have been written by the draw.
    psp_store_u8(MENU + MENU_CONTEXT_DRAW_LAYER, 2);
    reg(R_A0) = PAGE;
    run(ge::item_value_draw::address);
    EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 9u);  // the notices' layer
    std::vector<std::string> cells;
    bool in = false;
    for (const std::string& l : seen) {
      if (l == "pair 14 14") in = true;
      if (in) cells.push_back(l);
      if (l == "pair 16 16" && in) break;
    }
    return cells;
  }
};

TEST_F(ItemValueDrawTest, GridOfTheShownPage) {
  for (u32 k = 0; k < 12; ++k) item(k, static_cast<u16>(k == 1 ? 0 : 100 + k), static_cast<u16>(k + 1), 10 * k);
  psp_store_u32(PAGE + 36, 12);
  psp_store_u32(PAGE + 32, 0);
  std::vector<std::string> expected = {"pair 14 14"};
  for (u32 k = 0; k < 10; ++k) {
    if (k == 1) continue;  // an empty cell keeps its place
    // Cells fill downwards, five to a column. Entry 7 is column 1, row 2, so its icon is at x 230,
    // y 100.
    const u32 col = k / 5, row = k % 5;
    expected.push_back("icon " + s(100 + k) + " " + s(col * 200 + 30) + " " + s(row * 20 + 60) + " 24 25 1 255");
    // The name call passes no values after the text; 0xDEAD0008 and 0xDEAD0009 are the filler
    // found in T0 and T1, registers 8 and 9.
    expected.push_back("printf " + s(col * 200 + 50) + " " + s(row * 20 + 62) + " " + s(0x0B000000 + 100 + k) + " " +
                       s(0xDEAD0008) + " " + s(0xDEAD0009));
    expected.push_back("printf " + s(col * 200 + 150) + " " + s(row * 20 + 64) + " " + s(0x0A000412) + " " + s(10 * k) + " " +
                       s(k + 1));
  }
  expected.push_back("pair 16 16");
  psp_store_u16(0x089A8846, 150);
  psp_store_u32(PAGE + 16, 11);
  psp_store_u32(PAGE + 20, 22);
  EXPECT_EQ(grid(), expected);
  // The amounts row: the plain and the scaled total still to pay.
  EXPECT_NE(std::find(seen.begin(), seen.end(), "printf 244 150 " + s(0x0A000416) + " 11 22"), seen.end());
  // The mark and the page numbers follow the grid when the list has 11 or more entries.
  bool marked = false;
  // Stops one short of the end because the line after the mark is read too. That line must be the
  // page numbers, page 0 shown as 1 of 2.
  for (size_t i = 0; i + 1 < seen.size(); ++i) {
    if (seen[i] == "mark 7 8 9 240") {
      marked = true;
      EXPECT_EQ(seen[i + 1], "printf 402 48 " + s(0x0A000420) + " 1 2");
    }
  }
  EXPECT_TRUE(marked);
  // The second page starts at entry 10 and walks ten cells past the list's end.
  psp_store_u32(PAGE + 32, 1);
  const std::vector<std::string> second = grid();
  // Two bracketing pairs plus an icon and two text lines for each of entries 10 and 11. The eight
  // cells after them have id 0 and draw nothing.
  ASSERT_EQ(second.size(), 2u + 2 * 3);
  EXPECT_EQ(second[1], "icon 110 30 60 24 25 1 255");
  EXPECT_EQ(second[4], "icon 111 30 80 24 25 1 255");
  // Ten entries: no mark.
  psp_store_u32(PAGE + 36, 10);
  psp_store_u32(PAGE + 32, 0);
  grid();
  // Searching backwards from position 0 can only match at the start, so this tests for the prefix
  // "mark".
  for (const std::string& l : seen) EXPECT_EQ(l.rfind("mark", 0), std::string::npos);
}

}  // namespace
