// The mode-44 item hand-in conversation, the value band and the lobby progress tier.
#include <cmath>
#include <limits>

#include "game/lobby_task/menu_screens/talk_screen_test_fixture.h"

namespace {

using namespace talk_screen_test;

// The talk record's fields that these tests use: the state byte at +4, the count held at +8, the
// asked item's id at +12 and the number of the pouch list it was found in at +14.
constexpr u32 RECORD = LOBBY + 0x12B94;
constexpr u32 PROGRESS = 0x08CD0000;
constexpr u32 CONDITIONS = 0x08CE0000;

class ItemTalkTest : public TalkScreenTest {
 protected:
  // What the faked collect returns in v0. The opening state keeps it at record +8, where state 1
  // later reads it as the count held.
  u32 held = 0;
  void SetUp() override {
    TalkScreenTest::SetUp();
    psp_store_u32(GAME_SUB_PROGRESS_PTR, PROGRESS);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    on(lt::ctl_request_mode52::address, LOBBY, "mode 52");
    logged_line(eb::item_stock_list_build::address, "collect", {}, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), u32{ITEM_TALK_ASKED_ITEM});
      EXPECT_EQ(reg(R_A2), 1u);
      EXPECT_EQ(reg(R_A3), RECORD + 12);
      reg(R_V0) = held;
    });
    // The state byte is read while the panel is being drawn, so the log shows whether the new
    // state was stored before the call. "panel 1 in state 3" from state 2 means that the change to
    // 3 came first.
    logged_line(game::game_sub::item_detail_panel_draw::address, "panel", {}, [this] {
      EXPECT_EQ(reg(R_A0), PROGRESS);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0x80808080u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), RECORD + 12);
      note(" " + std::to_string(reg(R_T1)) + " in state " + std::to_string(psp_load_u8(RECORD + 4)));
    });
    // The amount prints as signed because the pouch takes a delta: removing one item is -1. The
    // box below takes a plain count, so the same removal is 1 there.
    logged_line(eb::saved_pouch_add::address, "pouch", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(static_cast<s32>(c.arg(2)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
    });
    logged_line(eb::item_store_remove::address, "box", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
    });
    logged_line(eb::pouch_load_copy::address, "refresh", {});
    // The answer comes from the queue kept under the whole logged line, so each condition number
    // has its own, such as "cond 122".
    logged_line(game::game_sub::id_condition_checks::address, "cond", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      respond();
    });
  }
  // Runs one update from state s and returns what it logged. An answer left in a queue fails the
  // step, since the update then never asked for it; queue only what the state will consume.
  Log step(u32 s) {
    psp_store_u8(RECORD + 4, s);
    clear_log();
    reg(R_A0) = RECORD;
    call(lt::item_screen_update::address);
    for (const auto& [name, left] : answers) EXPECT_TRUE(left.empty()) << name;
    return lines();
  }
  static u32 state() { return psp_load_u8(RECORD + 4); }
};

// The item is collected before flag 65 is asked, and the count is stored whichever way the flag
// answers. A set flag leads to page 12 and state 3, a clear one to page 5 and state 1.
TEST_F(ItemTalkTest, OpeningCollectsTheItemFirst) {
  for (auto [done, want, next] : {std::tuple{1u, Log{"talk", "collect", "flag? 65", "page 12"}, 3u},
                                  {0u, Log{"talk", "collect", "flag? 65", "page 5"}, 1u}}) {
    held = 1;
    answers["flag? 65"] = {done};
    EXPECT_EQ(step(0), want);
    EXPECT_EQ(state(), next);
    EXPECT_EQ(psp_load_u32(RECORD + 8), 1u);
  }
}

// In state 1, answer 0 goes on to page 10 only with a positive count. The count is signed:
// 0x80000000 is negative and gets page 9, just as 0 does. Answers without a case of their own,
// such as 2, leave the state as it was.
TEST_F(ItemTalkTest, StatesByAnswer) {
  struct Case {
    u32 state, answer, count;
    Log want;
    u32 next;
  } const cases[] = {
      {1, 3, 1, {"update", "page 8"}, 3},
      {1, 0, 1, {"update", "page 10"}, 2},
      {1, 0, 0, {"update", "page 9"}, 3},
      {1, 0, 0x80000000, {"update", "page 9"}, 3},
      {1, 2, 1, {"update"}, 1},
      {2, 3, 1, {"update", "page 8", "panel 1 in state 3"}, 3},
      {2, 0, 1, {"update", "pouch 0 -1", "refresh", "panel 1 in state 4"}, 4},
      {2, 2, 1, {"update", "panel 1 in state 2"}, 2},
      {3, 0, 1, {"update", "camera"}, 0},
      {3, 3, 1, {"update"}, 3},
      {4, 0, 1, {"mode 52"}, 4},
      {5, 0, 1, {}, 5},
      {0xFF, 0, 1, {}, 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.answer));
    // Only states 1 to 3 poll the page. An answer queued for the others would stay unread and fail
    // the step.
    if (c.state >= 1 && c.state <= 3) answers["update"] = {c.answer};
    psp_store_u32(RECORD + 8, c.count);
    psp_store_u16(RECORD + 14, 1);
    // The two lobby words start at values that differ from the expected results, so a missing
    // write shows up.
    psp_store_u32(LOBBY + 52, 5);
    psp_store_u32(LOBBY, 44);
    EXPECT_EQ(step(c.state), c.want);
    EXPECT_EQ(state(), c.next);
    if (c.state == 1 && c.next == 2) {
      EXPECT_EQ(psp_load_u32(LOBBY + 52), 0xFFFFFFFFu);  // page 10 shown whole
    }
    if (c.next == 0) {
      EXPECT_EQ(psp_load_u32(LOBBY), 0u);
    }
  }
}

// Any list number other than 0 takes the item from the pouch, 0xFFFF included; only 0 goes to the
// box. The refresh follows either removal.
TEST_F(ItemTalkTest, TakeOneFromThePouchListElseTheBox) {
  for (auto [pouch, want] : {std::pair{1u, Log{"pouch 777 -1", "refresh"}}, {0xFFFFu, Log{"pouch 777 -1", "refresh"}},
                             {0u, Log{"box 777 1", "refresh"}}}) {
    psp_store_u16(RECORD + 12, 777);
    psp_store_u16(RECORD + 14, pouch);
    clear_log();
    reg(R_A0) = RECORD;
    call(lt::item_take_one::address);
    EXPECT_EQ(lines(), want) << pouch;
  }
}

TEST_F(ItemTalkTest, ResetAndClose) {
  psp_store_u32(RECORD + 4, 0xFFFFFFFF);
  reg(R_A0) = RECORD;
  call(lt::item_record_reset::address);
  // The reset clears the state byte and the byte after it, and leaves the upper half of the word
  // alone.
  EXPECT_EQ(psp_load_u32(RECORD + 4), 0xFFFF0000u);
  psp_store_u8(RECORD + 4, 3);
  psp_store_u8(LOBBY + 8, 1);
  psp_store_u32(LOBBY, 44);
  clear_log();
  reg(R_A0) = RECORD;
  call(lt::item_close::address);
  EXPECT_EQ(lines(), (Log{"camera"}));
  EXPECT_EQ(psp_load_u32(RECORD), 0u);
  EXPECT_EQ(psp_load_u8(RECORD + 4), 0u);
  EXPECT_EQ(psp_load_u32(LOBBY), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY + 8), 0u);
  EXPECT_EQ(psp_load_u16(LOBBY + 26), 20u);
}

// The band is the index of the first threshold strictly above the value, and 3 when none of the
// first three is. So 1.0 is already in band 1, and 4.0 stays in band 3 with 3.0. A NaN value fails
// each comparison and also ends in 3.
TEST_F(ItemTalkTest, ValueBands) {
  const float thresholds[4] = {1.0f, 2.0f, 3.0f, 4.0f};
  for (u32 i = 0; i < 4; ++i) psp_store_float(VALUE_BAND_THRESHOLDS + 4 * i, thresholds[i]);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float x;
    u32 band;
  } const cases[] = {{0.5f, 0}, {1.0f, 1}, {1.5f, 1}, {2.9f, 2}, {3.0f, 3}, {3.5f, 3}, {4.0f, 3}, {100.0f, 3},
                     {-INFINITY, 0}, {nan, 3}};
  for (const Case& c : cases) {
    psp_store_float(0x08CF0000, c.x);
    reg(R_A0) = 0x08CF0000;
    call(lt::value_band_index::address);
    EXPECT_EQ(reg(R_V0), c.band) << c.x;
  }
  psp_store_float(VALUE_BAND_THRESHOLDS, nan);  // a NaN threshold never lies above
  psp_store_float(0x08CF0000, 0.5f);
  call(lt::value_band_index::address);
  // The NaN in slot 0 is passed over although 0.5 would lie below the usual 1.0; the next
  // threshold, 2.0, is above it and gives band 1.
  EXPECT_EQ(reg(R_V0), 1u);
}

// The conditions are asked from the highest tier down and the first yes ends the search. Only a
// low byte of exactly 1 is a yes: 0x101 counts, while 2 and 0x100 do not. Conditions 103 and 38
// share tier 2, and 20 and 36 share tier 1.
TEST_F(ItemTalkTest, ProgressTierAsksFromTheTop) {
  struct Case {
    std::vector<u32> answers;
    Log want;
    u32 tier;
  } const cases[] = {
      {{1}, {"cond 122"}, 4},
      {{0x101}, {"cond 122"}, 4},
      {{2, 1}, {"cond 122", "cond 120"}, 3},
      {{0, 0, 1}, {"cond 122", "cond 120", "cond 103"}, 2},
      {{0, 0, 0, 1}, {"cond 122", "cond 120", "cond 103", "cond 38"}, 2},
      {{0, 0, 0, 0, 1}, {"cond 122", "cond 120", "cond 103", "cond 38", "cond 20"}, 1},
      {{0, 0, 0, 0, 0, 1}, {"cond 122", "cond 120", "cond 103", "cond 38", "cond 20", "cond 36"}, 1},
      {{0, 0, 0, 0, 0, 0x100}, {"cond 122", "cond 120", "cond 103", "cond 38", "cond 20", "cond 36"}, 0},
  };
  const char* order[] = {"cond 122", "cond 120", "cond 103", "cond 38", "cond 20", "cond 36"};
  for (const Case& c : cases) {
    answers.clear();
    // Answers are queued only for the conditions that should be asked; the log comparison catches
    // a question too many or too few.
    for (std::size_t i = 0; i < c.answers.size(); ++i) answers[order[i]] = {c.answers[i]};
    clear_log();
    reg(R_A0) = RECORD;
    call(lt::lobby_progress_tier::address);
    EXPECT_EQ(reg(R_V0), c.tier);
    EXPECT_EQ(lines(), c.want);
  }
}

}  // namespace
