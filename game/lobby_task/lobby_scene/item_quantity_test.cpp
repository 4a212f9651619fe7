// The prompt of a chosen entry, the quantity chooser and the sort question.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/lobby_task/lobby_scene/item_screen_test_fixture.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000, UP = 0x10, DOWN = 0x40, LEFT = 0x80, RIGHT = 0x20;
// ITEM does not fit in a byte, so an id cut to eight bits on its way to item_qty_allowed would
// fail the check in the fake.
constexpr u32 ITEM = 300, TEXTS = 0x09A00000;

// Message lookup and the quantity check are replaced by fakes. The check follows the predicate in
// allowed, and each quantity asked for is logged in asked, so tests see both the result and the
// probes behind it.
class ItemQuantityTest : public ItemScreenTest {
 protected:
  void SetUp() override {
    ItemScreenTest::SetUp();
    // Index 2 together with the id in entry 2 makes that the current entry, so reading entry 0 by
    // mistake would yield another id.
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 2);
    psp_store_u16(entry(2) + ITEM_LIST_ENTRY_ITEM, ITEM);
    psp_store_u32(item(ITEM) + ITEM_DATA_TABLE_SELL_PRICE, 40);
    // Each text id is set to the low half of its own address. The fake lookup adds TEXTS, so a
    // prompt reveals which id was loaded, and text_of computes the same value for the comparison.
    for (u32 at : {ITEM_CHOSEN_PROMPT_ID, ITEM_CHOSEN_SELL_PROMPT_ID, ITEM_QUANTITY_TEXT_IDS,
                   ITEM_QUANTITY_TEXT_IDS + 2, ITEM_QUANTITY_TEXT_IDS + 4, ITEM_SELL_PROMPT_ID,
                   ITEM_UNSELLABLE_TEXT_ID})
      psp_store_u16(at, at & 0xFFFF);
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT);
      reg(R_V0) = TEXTS + reg(R_A1);
    });
    fake_fn(lt::item_qty_allowed::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      EXPECT_EQ(reg(R_A1), ITEM);
      asked.push_back(reg(R_A2));
      reg(R_V0) = allowed(reg(R_A2)) ? 1 : 0;
    });
  }
  static u32 text_of(u32 id_address) { return TEXTS + (id_address & 0xFFFF); }
  static u32 prompt() { return psp_load_u32(SCREEN + ITEM_SCREEN_PROMPT); }
  static u32 q() { return psp_load_u32(SCREEN + ITEM_SCREEN_QUANTITY); }
  // Both logs are emptied before the run, so what a test reads afterwards belongs to this one
  // step.
  u32 step(u32 buttons, u32 quantity) {
    pad = buttons;
    call_log.clear();
    asked.clear();
    psp_store_u32(SCREEN + ITEM_SCREEN_QUANTITY, quantity);
    return run(lt::item_qty_step::address);
  }
  // Compared as signed, so a quantity that wraps to a negative byte passes the limit of 5; the
  // step up from 127 below relies on it.
  std::function<bool(u32)> allowed = [](u32 n) { return kit::as_signed(n) <= 5; };
  std::vector<u32> asked;
};

// 0x5555 is written before each run and must survive in mode 3, for which no prompt is set.
TEST_F(ItemQuantityTest, PromptOfAChosenEntryFollowsTheMode) {
  const struct {
    u32 mode, text;
  } cases[] = {{0, text_of(ITEM_CHOSEN_PROMPT_ID)}, {1, text_of(ITEM_CHOSEN_SELL_PROMPT_ID)},
               {2, text_of(ITEM_CHOSEN_PROMPT_ID)}, {3, 0x5555}};
  for (const auto& c : cases) {
    set_mode(c.mode);
    psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0x5555);
    run(lt::item_prompt_set::address);
    EXPECT_EQ(prompt(), c.text) << c.mode;
  }
}

// A sell price of 0 changes the text only in mode 1; in mode 0 the usual text stays. Mode 2 shares
// the text of mode 0.
TEST_F(ItemQuantityTest, CrossConfirmsWithTheModesText) {
  const struct {
    u32 mode, unit_value, text;
  } cases[] = {{0, 40, text_of(ITEM_QUANTITY_TEXT_IDS)},       {1, 40, text_of(ITEM_QUANTITY_TEXT_IDS + 2)},
               {2, 40, text_of(ITEM_QUANTITY_TEXT_IDS)},       {1, 0, text_of(ITEM_UNSELLABLE_TEXT_ID)},
               {0, 0, text_of(ITEM_QUANTITY_TEXT_IDS)}};
  for (const auto& c : cases) {
    set_mode(c.mode);
    psp_store_u32(item(ITEM) + ITEM_DATA_TABLE_SELL_PRICE, c.unit_value);
    psp_store_u8(SCREEN + ITEM_SCREEN_CHOICE, 1);
    psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x40);
    // Down is held as well, yet the quantity stays 3 because cross is tested first.
    EXPECT_EQ(step(CROSS | DOWN, 3), 0u);
    EXPECT_EQ(prompt(), c.text) << c.mode;
    EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_CHOICE), 0u);
    // The asking flag, 8, is added and the 0x40 set beforehand is kept.
    EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_FLAGS), 0x48u);
    EXPECT_EQ(q(), 3u);
    EXPECT_EQ(sounds(), (std::vector<u32>{0}));
  }
}

// Results are 2 for running and 3 for cancelled; sounds are 1 for a move, 3 for back and 7 for
// refused. The limit is 5, so up from 5 is refused and right from 2 lands on 5. Down from 0 goes
// through -1 and ends at 1.
TEST_F(ItemQuantityTest, QuantityMovesWithinWhatIsAllowed) {
  const struct {
    u32 buttons, before, result, after;
    std::vector<u32> sounds;
  } cases[] = {
      {CIRCLE | UP, 3, 3, 3, {3}},
      {DOWN, 3, 2, 2, {1}},
      {DOWN, 1, 2, 1, {7}},
      {DOWN, 0, 2, 1, {7}},
      {DOWN | UP, 3, 2, 2, {1}},  // down is asked before up
      {UP, 4, 2, 5, {1}},
      {UP, 5, 2, 5, {7}},
      {LEFT, 1, 2, 1, {7}},
      {LEFT, 5, 2, 1, {1}},
      {LEFT | RIGHT, 5, 2, 1, {1}},
      {RIGHT, 2, 2, 5, {1}},
      {RIGHT, 5, 2, 5, {7}},
      {0, 4, 2, 4, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(step(c.buttons, c.before), c.result) << c.buttons << " " << c.before;
    EXPECT_EQ(q(), c.after) << c.buttons << " " << c.before;
    EXPECT_EQ(sounds(), c.sounds) << c.buttons << " " << c.before;
  }
  // Up passes the next quantity as a signed byte.
  step(UP, 127);
  EXPECT_EQ(asked, (std::vector<u32>{0xFFFFFF80u}));
  // Only the argument is narrowed to a byte; the stored quantity is the full word.
  EXPECT_EQ(q(), 128u);
}

TEST_F(ItemQuantityTest, RightSearchesUpwardsFromTheNextQuantity) {
  step(RIGHT, 2);
  // The 3 appears twice: once for the check whether right may move at all, and again as the first
  // step of the search, which ends when 6 is refused.
  EXPECT_EQ(asked, (std::vector<u32>{3, 3, 4, 5, 6}));
  allowed = [](u32) { return true; };  // every step passes: the quantity stays
  step(RIGHT, 1);
  EXPECT_EQ(q(), 1u);
  // One check up front plus steps 1 to 254 of the search. The last one asks for 1 + 254 = 255,
  // which as a signed byte is -1.
  EXPECT_EQ(asked.size(), 255u);
  EXPECT_EQ(asked.back(), kit::sext8(1 + 254));
  EXPECT_EQ(sounds(), (std::vector<u32>{1}));
}

// Each fake appends its number to order, which pins the sequence: sort the pouch, request the
// sound, rebuild the list.
TEST_F(ItemQuantityTest, SortQuestionYesSortsAndRebuilds) {
  std::vector<int> order;
  fake_fn(eb::pouch_compact_keep_selection::address, [&] {
    EXPECT_EQ(reg(R_A0), MENU);
    EXPECT_EQ(reg(R_A1), 1u);
    order.push_back(1);
  });
  fake_fn(eb::sound_effect_request::address, [&] {
    EXPECT_EQ(reg(R_A0), SOUNDS);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 19u);
    for (u32 r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
    // The ninth argument is read at the stack pointer as it stands during the call.
    EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
    order.push_back(2);
  });
  fake_fn(lt::item_list_build::address, [&] {
    EXPECT_EQ(reg(R_A0), SCREEN);
    // Checked inside the fake because row and prompt must already be set when the rebuild starts,
    // not merely by the end of the step.
    EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ROW), 0u);
    EXPECT_EQ(prompt(), text_of(ITEM_SELL_PROMPT_ID));
    order.push_back(3);
  });
  psp_store_u16(SCREEN + ITEM_SCREEN_ROW, 4);
  psp_store_u16(SCREEN + ITEM_SCREEN_PAGE, 2);
  psp_store_u8(SCREEN + ITEM_SCREEN_CHOICE, 0);
  // Cross is tested before left, so the extra button has no effect.
  pad = CROSS | LEFT;
  EXPECT_EQ(run(lt::item_yes_no_step::address), 0u);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGE), 0u);
  // The sorting sound goes through sound_effect_request, so no menu sound may be logged on this
  // path.
  EXPECT_TRUE(sounds().empty());
}

// Circle cancels even while yes is selected. Left and right sound only when they change the
// choice, and up does nothing. The prompt 0x5555 must survive wherever the question stays open.
TEST_F(ItemQuantityTest, SortQuestionNoOrCircleOnlyTellsTheSellPrompt) {
  const struct {
    u32 choice, buttons, result, choice_after;
    std::vector<u32> sounds;
    bool prompt;
  } cases[] = {
      {1, CROSS, 3, 1, {3}, true},  {0, CIRCLE, 3, 0, {3}, true}, {1, CIRCLE, 3, 1, {3}, true},
      {1, LEFT, 2, 0, {1}, false},  {0, LEFT, 2, 0, {}, false},   {0, RIGHT, 2, 1, {1}, false},
      {1, RIGHT, 2, 1, {}, false},  {0, UP, 2, 0, {}, false},
  };
  for (const auto& c : cases) {
    psp_store_u8(SCREEN + ITEM_SCREEN_CHOICE, c.choice);
    psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0x5555);
    pad = c.buttons;
    call_log.clear();
    EXPECT_EQ(run(lt::item_yes_no_step::address), c.result) << c.buttons;
    EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_CHOICE), c.choice_after) << c.buttons;
    EXPECT_EQ(sounds(), c.sounds) << c.buttons;
    EXPECT_EQ(prompt(), c.prompt ? text_of(ITEM_SELL_PROMPT_ID) : 0x5555u) << c.buttons;
  }
}

}  // namespace
