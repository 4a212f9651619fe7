// The quest-result sequence: the opening states, the bookkeeping of state 3, the page chain and
// its skips, the timed pages, the unlock and entry loops, the closing delay and the jingle tail.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_test.h"
#include "game/eboot/model_world/quest_state.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

// Addresses in emulated memory for the objects the sequence reaches through pointers. The gaps
// must exceed the offsets used from each base: GAME_STATE + 0x6AF14 is 0x08B6AF14, still below
// WORK at 0x08C00000.
constexpr u32 RECORD = 0x08A70000;
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 QUEST = 0x08A80000;
constexpr u32 QUEST_RECORD = 0x08A88000;
constexpr u32 PLAYER = 0x08A90000;
constexpr u32 PLAYERS = 0x08A91000;
constexpr u32 SOUND = 0x08A92000;
constexpr u32 FADE = 0x08A93000;
constexpr u32 MENU = 0x08A94000;
constexpr u32 WORK = 0x08C00000;
constexpr u32 SUB_RECORD = 0x08A95000;

// Code addresses for states 0 to 35, in state order. SetUp writes them as the jump table, so entry
// i must stay the code of state i; 36 lies outside the table.
constexpr u32 STATE_LABELS[36] = {
    0x08874cb4, 0x08874cfc, 0x08874d1c, 0x08874d3c, 0x0887535c, 0x088753b4, 0x08875464, 0x088754bc,
    0x08875558, 0x0887559c, 0x088755fc, 0x08875640, 0x088756ac, 0x088756f4, 0x08875768, 0x088757bc,
    0x08875824, 0x08875868, 0x088758f0, 0x08875934, 0x088759e0, 0x08875a54, 0x08875ad0, 0x08875bb0,
    0x08875c8c, 0x08875cd0, 0x08875dc8, 0x08875e0c, 0x08875e8c, 0x08875f6c, 0x08876094, 0x08876180,
    0x08876228, 0x08876308, 0x088763a4, 0x088764b0};

// One recorded callee: its name and its first five argument registers as they stood on entry, so a
// later register write cannot change what a test checks.
struct Call {
  std::string name;
  u32 a0, a1, a2, a3, t0;
};

// Runs the real quest_result_step against fakes of its callees. A test puts the record into a
// state, scripts the answers in result, met, shown and pending_pages, calls step once per call of
// the sequence, and then compares the log and the memory.
class QuestResultTest : public MenuTest {
 protected:
  // Holds the calls of the latest step alone, since step clears it first.
  std::vector<Call> log;
  // Answers stay in force across steps until a test changes them. A name that was never set reads
  // as 0 through operator[].
  std::map<std::string, u32> result;   // v0 of each callee, 0 unless set
  std::map<std::string, u32> result1;  // v1 where it matters
  std::vector<u32> met;                // unlock conditions unlock_condition_met reports
  std::vector<u32> shown;              // entries result_list_entry_shown reports
  // A countdown rather than a fixed answer, because the unlock loop asks again after each page and
  // needs a no to end.
  u32 pending_pages = 0;               // unlock_any_pending answers 1 this many times

  // The arguments are logged before v0 and v1 are written. The lambda keeps the name pointer
  // itself, so name must outlive the test; the callers pass string literals.
  void fake(u32 address, const char* name) {
    fake_fn(address, [this, name] {
      log.push_back({name, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
      reg(R_V0) = result[name];
      reg(R_V1) = result1[name];
    }, {regs(R_V0, R_V1)});
  }

  // Builds the smallest world the sequence can run in: the jump table, the global pointers, a
  // default quest with id 10500 and a fake for each callee the tests expect.
  void SetUp() override {
    MenuTest::SetUp();
    for (u32 i = 0; i < 36; ++i) psp_store_u32(0x08931734 + 4 * i, STATE_LABELS[i]);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(PLAY_STATE_PTR, QUEST);
    psp_store_u32(QUEST + 104, QUEST_RECORD);
    psp_store_u16(QUEST_RECORD + 24, 10500);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(0x089CC01C, FADE);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(0x08A62CB4, RECORD);
    psp_store_u32(0x09CFBBC8, SUB_RECORD);
    // Index of the current player; the player_table_get fake below expects to be asked for this
    // same 3 and hands back PLAYER.
    psp_store_u8(GAME_STATE + 40, 3);
    fake_fn(ge::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 3u);
      reg(R_V0) = PLAYER;
    });
    // These three get short names, so tests must use "fade", "buttons" and "sound" as keys and in
    // expected lists. The macro below makes the key equal to the function's own name.
    fake(ge::screen_fade_start_black::address, "fade");
    fake(ge::buttons_unless_blocked::address, "buttons");
    fake(ge::sound_effect_request::address, "sound");
#define QR_FAKE(F) fake(ge::F::address, #F)
    QR_FAKE(voice_channels_op_a);
    QR_FAKE(voice_toggle);
    QR_FAKE(sound_manager_forward_19552);
    QR_FAKE(sound_play_by_category);
    QR_FAKE(sound_jingle_playing);
    QR_FAKE(sound_request_object_d94);
    QR_FAKE(result_milestone_log_update);
    QR_FAKE(menu_player_list_update);
    QR_FAKE(menu_screen_draw_d);
    QR_FAKE(pouch_save_copy);
    QR_FAKE(result_extra_screen_condition);
    QR_FAKE(menu_state_reset_with_flag);
    QR_FAKE(quest_reward_list_clear);
    QR_FAKE(quest_reward_draw_tallied);
    QR_FAKE(quest_reward_draw_by_kind);
    QR_FAKE(result_page_reset);
    QR_FAKE(reward_tally_update);
    QR_FAKE(reward_tally_draw);
    QR_FAKE(reward_payout_init);
    QR_FAKE(reward_payout_update);
    QR_FAKE(reward_payout_draw);
    QR_FAKE(reward_breakdown_init);
    QR_FAKE(reward_breakdown_update);
    QR_FAKE(reward_breakdown_draw);
    QR_FAKE(item_value_init);
    QR_FAKE(item_value_update);
    QR_FAKE(item_value_draw);
    QR_FAKE(reward_deduction_page_init);
    QR_FAKE(reward_deduction_page_update);
    QR_FAKE(reward_deduction_page_draw);
    QR_FAKE(pair_result_init);
    QR_FAKE(pair_result_update);
    QR_FAKE(pair_result_draw);
    QR_FAKE(record_highest_of_eight_ids);
    QR_FAKE(level_notice_init);
    QR_FAKE(timed_notice_update);
    QR_FAKE(timed_notice_draw);
    QR_FAKE(banded_slot_insert);
    QR_FAKE(result_page_timers_init_4);
    QR_FAKE(result_detail_page_draw);
    QR_FAKE(award_conditions_evaluate);
    QR_FAKE(award_notice_init);
    QR_FAKE(award_notice_update);
    QR_FAKE(award_notice_draw);
    QR_FAKE(cleared_quest_count);
    QR_FAKE(record_mode46_check);
    QR_FAKE(milestone_notice_init);
    QR_FAKE(milestone_notice_update);
    QR_FAKE(milestone_notice_draw);
    QR_FAKE(result_page_timers_init);
    QR_FAKE(unlock_notice_page_draw);
    QR_FAKE(result_list_any_shown);
    QR_FAKE(result_page_timers_init_3);
    QR_FAKE(result_list_page_draw);
    QR_FAKE(record_id_flag_test);
    QR_FAKE(result_page_timers_init_2);
    QR_FAKE(flag_notice_page_draw);
    QR_FAKE(record_bit_set_6ade8);
    QR_FAKE(record_bit_clear_6adf0);
    QR_FAKE(progress_flag_set);
    QR_FAKE(sound_entry_set_pair_twice);
    QR_FAKE(voice_channels_op_b);
    QR_FAKE(result_close_mode4);
    QR_FAKE(result_close_flag10);
    QR_FAKE(quest_items_hand_in);
    QR_FAKE(player_item_list_save_copy);
    QR_FAKE(quest_id_listed);
    QR_FAKE(quest_settlement_step);
    QR_FAKE(quest_reward_compute);
    QR_FAKE(session_flag_or_offline);
    QR_FAKE(status_word_bit4_test);
    QR_FAKE(object_word1148_update);
    QR_FAKE(data_lookup_ac_id0);
    QR_FAKE(quest_grade_bit_set);
    QR_FAKE(record_stamp_with_date);
    QR_FAKE(quest_state_kind_switch);
    QR_FAKE(quest_state_player_settle);
    QR_FAKE(quest_state_final_update);
    QR_FAKE(record_id_flag_set);
    QR_FAKE(menu_state_bytes_reset);
#undef QR_FAKE
    // Written out by hand because it lives in game::game_sub, while QR_FAKE prefixes ge::.
    fake(game::game_sub::chance_band_kind_mask_update::address, "chance_band_kind_mask_update");
    // Answers from met, not from result, so one step can get a different answer for each condition
    // number in a1. The call is logged to let a test count how many conditions were asked.
    fake_fn(ge::unlock_condition_met::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      log.push_back({"unlock_condition_met", reg(R_A0), reg(R_A1), 0, 0, 0});
      reg(R_V0) = 0;
      for (u32 c : met) reg(R_V0) |= c == reg(R_A1) ? 1 : 0;
    });
    // Says yes pending_pages times and then no, which lets a test decide on which pass the unlock
    // pages end.
    fake_fn(ge::unlock_any_pending::address, [this] {
      log.push_back({"unlock_any_pending", reg(R_A0), 0, 0, 0, 0});
      reg(R_V0) = pending_pages > 0 ? 1 : 0;
      if (pending_pages > 0) --pending_pages;
    });
    // Not logged, so these queries never appear in a list compared through names().
    fake_fn(ge::result_list_entry_shown::address, [this] {
      reg(R_V0) = 0;
      for (u32 e : shown) reg(R_V0) |= e == reg(R_A1) ? 1 : 0;
    });
    // Returns a value that carries the entry index: entry 7 gives 0x107. The final bookkeeping
    // test can then tell from the argument of record_bit_set_6ade8 which entry it was called for.
    fake_fn(ge::class_word_get::address, [this] { reg(R_V0) = 0x100 + reg(R_A1); });
  }

  // One call of the sequence. The result is 0 while it goes on and 1 on the call that ends it, as
  // the closing delay test shows.
  u32 step() {
    log.clear();
    reg(R_A0) = RECORD;
    call(ge::quest_result_step::address);
    return reg(R_V0);
  }
  u32 state() { return psp_load_u32(RECORD + 160); }
  void set_state(u32 s) { psp_store_u32(RECORD + 160, s); }
  // The word at FADE + 28 tells whether a fade is under way: 2 holds a closing state back, 3 lets
  // it move on. The value found before any call to this helper also counts as finished, which the
  // first pass of FinalBookkeeping relies on.
  void fade_busy(bool busy) { psp_store_u32(FADE + 28, busy ? 2 : 3); }
  std::vector<std::string> names() {
    std::vector<std::string> v;
    for (const auto& c : log) v.push_back(c.name);
    return v;
  }
  // Gives the first call of that name, or nullptr if there was none. The pointer goes into log and
  // is dead after the next step.
  const Call* find(const std::string& name) {
    for (const auto& c : log) {
      if (c.name == name) return &c;
    }
    return nullptr;
  }
};

using Names = std::vector<std::string>;

// State 0 lasts six calls, counted at RECORD + 196: the first quiets the voice channels, calls two
// to five do nothing visible, and the sixth moves to state 1 with the counter at 6. States 1 and 2
// then take one call each.
TEST_F(QuestResultTest, OpeningPause) {
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(names(), (Names{"voice_channels_op_a"}));
  EXPECT_EQ(log[0].a0, SOUND);
  EXPECT_EQ(log[0].a1, 4u);
  EXPECT_EQ(log[0].a2, 0u);
  for (int i = 2; i <= 5; ++i) {
    step();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(state(), 0u);
  }
  step();
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(psp_load_u32(RECORD + 196), 6u);
  step();
  EXPECT_EQ(names(), (Names{"voice_toggle"}));
  EXPECT_EQ(log[0].a1, 1u);
  step();
  EXPECT_EQ(names(), (Names{"sound_manager_forward_19552"}));
  EXPECT_EQ(state(), 3u);
}

// The tail runs after the state's own work and is driven by two bytes: RECORD + 193 arms it and
// RECORD + 195 is a delay. It counts the delay down, starts the jingle once, polls until the
// jingle ends, then makes a last sound request and disarms itself.
TEST_F(QuestResultTest, JingleTail) {
  set_state(36);  // no state: only the tail runs, and the state stays
  step();
  EXPECT_TRUE(log.empty());
  psp_store_u8(RECORD + 193, 1);
  psp_store_u8(RECORD + 195, 4);
  // Runs for left = 3, 2, 1, 0. The unsigned decrement then wraps to 0xFFFFFFFF, where left + 1 is
  // 0 and the loop stops; a plain left >= 0 would never end.
  for (u32 left = 3; left + 1 > 0; --left) {
    EXPECT_EQ(step(), 0u);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(psp_load_u8(RECORD + 195), left);
  }
  // The delay was already 0 before this call, so the jingle starts on the fifth call for a delay
  // of 4. Polling begins only on the call after that.
  step();
  EXPECT_EQ(names(), (Names{"sound_play_by_category"}));
  EXPECT_EQ(log[0].a0, SOUND);
  EXPECT_EQ(log[0].a1, 1u);
  EXPECT_EQ(log[0].a2, 6399u);
  result["sound_jingle_playing"] = 1;
  step();
  EXPECT_EQ(names(), (Names{"sound_jingle_playing"}));
  result["sound_jingle_playing"] = 0;
  step();
  EXPECT_EQ(names(), (Names{"sound_jingle_playing", "sound_request_object_d94"}));
  EXPECT_EQ(log[1].a1, 0u);
  EXPECT_EQ(log[1].a2, 16u);
  EXPECT_EQ(log[1].a3, 127u);
  EXPECT_EQ(psp_load_u8(RECORD + 193), 0u);
  step();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state(), 36u);
}

// With 16 in the delay, fifteen calls return 0 and the sixteenth returns 1 and puts the state back
// to 0, so the record is ready for another run.
TEST_F(QuestResultTest, ClosingDelayEndsTheSequence) {
  set_state(35);
  psp_store_u16(RECORD + 168, 16);
  psp_store_u8(RECORD + 193, 1);  // the tail runs on every call but the last
  psp_store_u8(RECORD + 195, 200);
  for (int i = 1; i < 16; ++i) EXPECT_EQ(step(), 0u) << i;
  // Fifteen tail runs take the byte from 200 to 185. It is still 185 after the sixteenth call,
  // which proves that the ending call returns before it gets to the tail.
  EXPECT_EQ(psp_load_u8(RECORD + 195), 200u - 15);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(names(), (Names{"result_milestone_log_update"}));
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(psp_load_u16(RECORD + 168), 0u);
  EXPECT_EQ(psp_load_u8(RECORD + 195), 200u - 15);
}

// A timed page has three counters: an input lock at RECORD + 168, a blink period at + 170 and a
// timeout at + 172. Cross (0x4000) is held from the start here, so the page would close at once if
// the lock did not hold it.
TEST_F(QuestResultTest, TimedPageLockTimeoutAndJingle) {
  result["buttons"] = 0x4000;
  set_state(22);
  psp_store_u16(RECORD + 168, 90);
  psp_store_u16(RECORD + 170, 1);
  psp_store_u16(RECORD + 172, 900);
  for (int i = 1; i < 90; ++i) {
    step();
    ASSERT_EQ(state(), 22u) << i;
  }
  // While the lock runs the buttons are not even asked for: the 89th call only draws.
  EXPECT_EQ(names(), (Names{"result_detail_page_draw"}));
  step();  // the lock reached 0 before the buttons are read
  EXPECT_EQ(state(), 23u);
  EXPECT_EQ(names(), (Names{"buttons", "fade", "sound", "result_detail_page_draw"}));
  EXPECT_EQ(log[1].a1, 16u);
  EXPECT_EQ(log[1].a2, 1u);
  EXPECT_EQ(log[2].a2, 19u);
  EXPECT_EQ(psp_load_u16(RECORD + 170), 1u);  // the blink period runs only once the lock is out

  // Without Cross the timeout closes the page, but not while the jingle plays.
  result["buttons"] = 0x3FFF;
  // The buttons now hold all bits below Cross. The timeout goes 2 to 1 on the first step, 1 to 0
  // on the second with the jingle still armed, and 0 to -1 on the third, where the page closes
  // because byte 193 has been cleared.
  set_state(22);
  psp_store_u16(RECORD + 168, 0);
  psp_store_u16(RECORD + 172, 2);
  step();
  EXPECT_EQ(state(), 22u);
  psp_store_u8(RECORD + 193, 1);
  // A delay of 50 keeps the tail counting, so no sound call gets into the log compared below.
  psp_store_u8(RECORD + 195, 50);
  step();
  EXPECT_EQ(state(), 22u);
  EXPECT_EQ(names(), (Names{"result_detail_page_draw"}));
  psp_store_u8(RECORD + 193, 0);
  step();
  EXPECT_EQ(state(), 23u);
  EXPECT_EQ(psp_load_u16(RECORD + 172), 0xFFFFu);  // -1: the timeout counts on below 0
}

// On this page the end of a blink period also flips bit 0 of the timeout, before the normal
// decrement of the same call.
TEST_F(QuestResultTest, ResultListPageFlipsItsTimeoutBit) {
  set_state(30);
  psp_store_u16(RECORD + 168, 0);
  psp_store_u16(RECORD + 170, 1);
  psp_store_u16(RECORD + 172, 100);
  step();
  EXPECT_EQ(psp_load_u16(RECORD + 170), 15u);
  // 100 ^ 1 is 101, and the decrement brings it back to 100, so an even timeout loses nothing on
  // this call. An odd one would lose two: 101 becomes 100, then 99.
  EXPECT_EQ(psp_load_u16(RECORD + 172), (100u ^ 1) - 1);
  EXPECT_EQ(names(), (Names{"buttons", "result_list_page_draw"}));
  set_state(22);  // other timed pages do not flip
  psp_store_u16(RECORD + 170, 1);
  psp_store_u16(RECORD + 172, 100);
  step();
  EXPECT_EQ(psp_load_u16(RECORD + 172), 99u);
}

TEST_F(QuestResultTest, PagePairs) {
  // Each update state: the update, the closing fade and the next state once finished, the draw.
  const struct {
    u32 state;
    const char* update;
    const char* draw;
    // True where the sequence looks only at the low byte of the update's answer. An answer of
    // 0x100 then means not finished, while the other states take any non-zero word as finished.
    bool low_byte;
  } CASES[] = {
      {8, "reward_tally_update", "reward_tally_draw", false},
      {10, "reward_payout_update", "reward_payout_draw", false},
      {12, "reward_breakdown_update", "reward_breakdown_draw", true},
      {14, "item_value_update", "item_value_draw", true},
      {16, "reward_deduction_page_update", "reward_deduction_page_draw", false},
      {18, "pair_result_update", "pair_result_draw", false},
      {24, "award_notice_update", "award_notice_draw", false},
      {26, "milestone_notice_update", "milestone_notice_draw", false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.state);
    // Without this, the finished answer of the previous case would stay scripted.
    result.clear();
    set_state(c.state);
    result[c.update] = 0x100;  // non-zero, but its low byte is not 1
    step();
    EXPECT_EQ(state(), c.low_byte ? c.state : c.state + 1);
    result[c.update] = 1;
    set_state(c.state);
    step();
    EXPECT_EQ(state(), c.state + 1);
    Names expected{c.update, "fade", c.draw};
    // The item value page is the one case that saves the pouch, and it does so before the fade is
    // requested.
    if (c.state == 14) expected = {c.update, "pouch_save_copy", "fade", c.draw};
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(log.back().a0, RECORD);
    // The third fade argument gives the direction: 1 when a page closes, 0 when the next one
    // opens.
    EXPECT_EQ(find("fade")->a2, 1u);
    result[c.update] = 0;
    set_state(c.state);
    step();
    EXPECT_EQ(state(), c.state);
    EXPECT_EQ(names(), (Names{c.update, c.draw}));
  }
}

// The odd states from 7 to 21 decide whether the following page is shown. A skipped page makes no
// init or fade call, and the state jumps to the next decision, as from 13 to 15. Without a tally
// the payout is skipped as well, from 7 straight to 11.
TEST_F(QuestResultTest, ClosingStatesChooseTheNextPage) {
  struct Case {
    const char* what;
    // Only the fields a case depends on matter. Quest flag 0x1000000 asks for the tally, but
    // 0x800000 beside it (0x1800000 together) turns it off. detail_count is read as signed, so
    // 0xFFFFFFFF is -1 and shows no detail page.
    u32 state, quest_flags, item_flag, detail_count, level_shown, level;
    u32 next;
    Names calls;
  };
  const Case CASES[] = {
      {"tally shown", 7, 0x1000000, 0, 0, 0, 0, 8, {"fade", "result_page_reset"}},
      {"tally off", 7, 0x1800000, 0, 0, 0, 0, 11, {}},
      {"no tally", 7, 0, 0, 0, 0, 0, 11, {}},
      {"payout", 9, 0, 0, 0, 0, 0, 10, {"fade", "reward_payout_init"}},
      {"breakdown", 11, 0, 0, 0, 0, 0, 12, {"fade", "reward_breakdown_init"}},
      {"item values", 13, 0, 1, 0, 0, 0, 14, {"fade", "item_value_init"}},
      {"no item values", 13, 0, 0, 0, 0, 0, 15, {}},
      {"deduction", 15, 0, 0, 0, 0, 0, 16, {"reward_deduction_page_init", "fade"}},
      {"pair", 17, 0x10, 0, 0, 0, 0, 18, {"pair_result_init", "fade"}},
      {"no pair", 17, 0, 0, 0, 0, 0, 19, {}},
      {"level rose", 19, 0, 0, 0, 4, 5, 20, {"record_highest_of_eight_ids", "level_notice_init", "fade"}},
      {"level kept", 19, 0, 0, 0, 5, 5, 21, {"record_highest_of_eight_ids", "sound_request_object_d94"}},
      {"details", 21, 0, 0, 1, 0, 0, 22, {"result_page_timers_init_4", "fade"}},
      {"no details", 21, 0, 0, 0, 0, 0, 23, {}},
      {"negative details", 21, 0, 0, 0xFFFFFFFF, 0, 0, 23, {}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.what);
    set_state(c.state);
    fade_busy(false);
    psp_store_u32(QUEST + 40, c.quest_flags);
    psp_store_u8(RECORD + 30, c.item_flag);
    psp_store_u32(RECORD + 204, c.detail_count);
    psp_store_u8(GAME_STATE + 0x44BC, c.level_shown);
    // A comparison of the whole word would see 0x305 against 5 in "level kept" and wrongly open
    // the level notice.
    result["record_highest_of_eight_ids"] = 0x300 | c.level;  // only the low byte counts
    // Set to a non-zero value so that the clearing done by state 11 can be seen.
    psp_store_u8(GAME_STATE + 13, 7);
    step();
    EXPECT_EQ(state(), c.next);
    EXPECT_EQ(names(), c.calls);
    if (const Call* f = find("fade")) {
      EXPECT_EQ(f->a2, 0u);
    }
    if (c.state == 11) {
      EXPECT_EQ(psp_load_u8(GAME_STATE + 13), 0u);
    }
    if (const Call* s = find("sound_request_object_d94")) {
      EXPECT_EQ(s->a2, 16u);
      EXPECT_EQ(s->a3, 55u);
    }
    // While the fade runs, a closing state only draws (state 7 the menu screen).
    set_state(c.state);
    fade_busy(true);
    step();
    EXPECT_EQ(state(), c.state);
    EXPECT_EQ(log.size(), 1u);
  }
}

// State 4 stays as long as menu_player_list_update answers non-zero, and it still draws on the
// call that leaves. State 5 goes to 6 only if the extra screen condition holds, otherwise straight
// to 7.
TEST_F(QuestResultTest, MenuScreens) {
  set_state(4);
  result["menu_player_list_update"] = 1;
  step();
  EXPECT_EQ(names(), (Names{"menu_player_list_update", "menu_screen_draw_d"}));
  EXPECT_EQ(log[0].a0, MENU);
  EXPECT_EQ(log[0].a1, 1u);
  EXPECT_EQ(log[1].a1, 0u);
  result["menu_player_list_update"] = 0;
  step();
  EXPECT_EQ(state(), 5u);
  EXPECT_EQ(names(), (Names{"menu_player_list_update", "fade", "pouch_save_copy", "menu_screen_draw_d"}));
  EXPECT_EQ(log[2].a0, PLAYER);
  fade_busy(false);
  step();  // no second screen
  EXPECT_EQ(state(), 7u);
  set_state(5);
  result["result_extra_screen_condition"] = 1;
  step();
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(names(), (Names{"result_extra_screen_condition", "fade", "menu_state_reset_with_flag",
                            "quest_reward_list_clear", "quest_reward_draw_tallied", "quest_reward_draw_by_kind"}));
  EXPECT_EQ(log[3].a0, QUEST);
  step();
  EXPECT_EQ(state(), 7u);
}

// The level is logged on the call that finishes the notice, ahead of its last draw. It is cut to a
// byte first: the answer 0x106 is logged as 6.
TEST_F(QuestResultTest, LevelNoticeLogsTheLevel) {
  set_state(20);
  result["timed_notice_update"] = 1;
  result["record_highest_of_eight_ids"] = 0x106;
  step();
  EXPECT_EQ(state(), 21u);
  EXPECT_EQ(names(), (Names{"timed_notice_update", "fade", "record_highest_of_eight_ids", "banded_slot_insert",
                            "timed_notice_draw"}));
  const Call* b = find("banded_slot_insert");
  EXPECT_EQ(b->a0, GAME_STATE);
  EXPECT_EQ(b->a1, QUEST + 1668);
  EXPECT_EQ(b->a2, 27u);
  EXPECT_EQ(b->a3, 6u);
}

// RECORD + 31 is the index of the detail page shown, starting from 0. With three pages state 23
// goes back to 22 for indexes 1 and 2, and after the third it evaluates the awards instead.
TEST_F(QuestResultTest, DetailPagesThenAwards) {
  psp_store_u32(RECORD + 204, 3);
  fade_busy(false);
  for (u32 page = 1; page < 3; ++page) {
    set_state(23);
    step();
    EXPECT_EQ(state(), 22u);
    EXPECT_EQ(psp_load_u8(RECORD + 31), page);
  }
  set_state(23);
  step();  // the third page shown: the award check, nothing granted
  EXPECT_EQ(state(), 25u);
  EXPECT_EQ(names(), (Names{"award_conditions_evaluate"}));
  set_state(23);
  // Puts the index back on the last page, so state 23 takes the award branch again.
  psp_store_u8(RECORD + 31, 2);
  psp_store_u32(RECORD + 248, 0x55);
  // The award answer is a pair of words, v0 and v1, stored at RECORD + 248 and + 252. Here only v1
  // is set, which must be enough to open the award page, and the old 0x55 must give way to the v0
  // of 0.
  result1["award_conditions_evaluate"] = 0x80;
  step();
  EXPECT_EQ(state(), 24u);
  EXPECT_EQ(psp_load_u32(RECORD + 248), 0u);
  EXPECT_EQ(psp_load_u32(RECORD + 252), 0x80u);
  EXPECT_EQ(names(), (Names{"award_conditions_evaluate", "fade", "award_notice_init"}));
}

// The count has to hit a milestone exactly: 192 opens the notice and 193 does not, though both are
// above the 40 noted earlier. A count still equal to that 40 opens nothing, and neither does a
// failed mode check.
TEST_F(QuestResultTest, MilestoneCounts) {
  const struct {
    u32 count, mode_check, next;
  } CASES[] = {{192, 1, 26}, {193, 1, 27}, {70, 1, 26}, {356, 1, 26}, {192, 0, 27}, {40, 1, 27}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.count);
    set_state(25);
    // The count from before this stage; state 3 stores it, as FullPathInOrder checks with 77.
    psp_store_u32(RECORD + 256, 40);
    result["cleared_quest_count"] = c.count;
    result["record_mode46_check"] = c.mode_check;
    step();
    EXPECT_EQ(state(), c.next);
    EXPECT_EQ(find("milestone_notice_init") != nullptr, c.next == 26);
  }
}

TEST_F(QuestResultTest, UnlockNoticesOnlyWhenPending) {
  set_state(27);
  step();
  EXPECT_EQ(state(), 29u);
  EXPECT_EQ(names(), (Names{"unlock_any_pending"}));
  set_state(27);
  pending_pages = 1;
  step();
  EXPECT_EQ(state(), 28u);
  EXPECT_EQ(names(), (Names{"unlock_any_pending", "fade", "result_page_timers_init"}));
}

// State 29 records conditions as bits in the word at GAME_STATE + 0x696E4, at most two per pass,
// and returns to state 28 while something is pending. Five met conditions therefore take three
// passes: 2 and 5, then 9 and 11, then 20.
TEST_F(QuestResultTest, UnlockNoticesTwoConditionsPerPage) {
  met = {2, 5, 9, 11, 20};
  // A bit above the 27 conditions. It has to survive each pass, which shows that new bits are
  // added to the word and do not replace it.
  psp_store_u32(GAME_STATE + 0x696E4, 0x80000000);
  set_state(27);
  pending_pages = 1;
  step();
  EXPECT_EQ(state(), 28u);
  const u32 masks[] = {0x80000000 | 1u << 2 | 1u << 5, 0x80000000 | 1u << 2 | 1u << 5 | 1u << 9 | 1u << 11,
                       0x80000000 | 1u << 2 | 1u << 5 | 1u << 9 | 1u << 11 | 1u << 20};
  for (u32 page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    // The fake reports every met condition; the page records from condition 0 each pass.
    met.erase(met.begin(), met.begin() + std::min<size_t>(page == 0 ? 0 : 2, met.size()));
    set_state(29);
    // The first two passes find one more page pending and go back to 28. The last finds none and
    // moves on to the list page, state 30.
    pending_pages = page < 2 ? 1 : 0;
    result["result_list_any_shown"] = 1;
    step();
    EXPECT_EQ(psp_load_u32(GAME_STATE + 0x696E4), masks[page]);
    EXPECT_EQ(state(), page < 2 ? 28u : 30u);
  }
  // Nothing met: the loop asks all 27 conditions, and no shown list skips the list page.
  met.clear();
  set_state(29);
  result["result_list_any_shown"] = 0;
  step();
  EXPECT_EQ(state(), 31u);
  u32 asked = 0;
  for (const auto& c : log) asked += c.name == "unlock_condition_met" ? 1 : 0;
  EXPECT_EQ(asked, 27u);
  EXPECT_EQ(log.back().name, "result_list_any_shown");
}

// Bit 1 (value 2) of the byte at GAME_STATE + 0x6AC3D marks the notice as shown. It opens only if
// the record flag is set and the bit is clear: 0xFD has every other bit set and still opens it,
// ending as 0xFF.
TEST_F(QuestResultTest, FlagNoticePageShownOnce) {
  const struct {
    u32 bits, flagged, next31;
    u32 bits_after;
  } CASES[] = {{0x00, 1, 32, 0x02}, {0x02, 1, 33, 0x02}, {0x00, 0, 33, 0x00}, {0xFD, 1, 32, 0xFF}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.bits);
    psp_store_u8(GAME_STATE + 0x6AC3D, c.bits);
    result["record_id_flag_test"] = c.flagged;
    set_state(31);
    step();
    EXPECT_EQ(state(), c.next31);
    // The flag query may be left out when the notice was already shown, so it is checked only if
    // made. Its id, 10510, is not that of the default quest, 10500.
    if (const Call* t = find("record_id_flag_test")) {
      EXPECT_EQ(t->a1, 10510u);
    }
    set_state(33);
    step();
    EXPECT_EQ(state(), 34u);
    EXPECT_EQ(psp_load_u8(GAME_STATE + 0x6AC3D), c.bits_after);
  }
}

// The gain is the value at GAME_STATE + 0x696E8 minus the start value kept at RECORD + 264.
// Progress flag 200 needs at least 5000, and quest flag 0x10 or 0x1000000 rules it out. The
// difference is signed: 0x80000000 is negative and does not qualify.
TEST_F(QuestResultTest, FinalBookkeeping) {
  const struct {
    u32 flags, gain;
    bool flag_set;
  } CASES[] = {{0, 5000, true}, {0, 4999, false}, {0x10, 6000, false}, {0x1000000, 6000, false},
               {0, 0x80000000, false}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.gain);
    shown = {0, 7, 60};
    psp_store_u32(QUEST + 40, c.flags);
    psp_store_u32(RECORD + 264, 1000);
    psp_store_u32(GAME_STATE + 0x696E8, 1000 + c.gain);
    set_state(34);
    step();
    EXPECT_EQ(state(), 35u);
    // Loads the delay that state 35 then counts down.
    EXPECT_EQ(psp_load_u16(RECORD + 168), 16u);
    std::vector<u32> set, cleared;
    for (const auto& l : log) {
      if (l.name == "record_bit_set_6ade8") set.push_back(l.a1);
      if (l.name == "record_bit_clear_6adf0") cleared.push_back(l.a1);
    }
    // The shown entries 0, 7 and 60 become 0x100, 0x107 and 0x13C through the class_word_get fake.
    // An entry that is not shown must cause neither a set nor a clear.
    EXPECT_EQ(set, (std::vector<u32>{0x100, 0x107, 0x100 + 60}));
    EXPECT_EQ(cleared, set);
    const Call* p = find("progress_flag_set");
    EXPECT_EQ(p != nullptr, c.flag_set);
    if (p) {
      EXPECT_EQ(p->a1, 200u);
    }
    EXPECT_EQ(find("sound_entry_set_pair_twice")->a1, 16u);
  }
  // Unlike the closing states of the page chain, state 34 does not draw while it waits for the
  // fade.
  set_state(34);
  fade_busy(true);
  step();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state(), 34u);
}

// Starts in state 3 with the mode check passing, which selects the full bookkeeping. The kind 12
// at PLAYER + 488 is why the tests below look at the 16-bit counter at offset 24: 2 * 12.
class QuestBookkeepingTest : public QuestResultTest {
 protected:
  void SetUp() override {
    QuestResultTest::SetUp();
    set_state(3);
    result["record_mode46_check"] = 1;
    psp_store_u8(PLAYER + 488, 12);
  }
};

// The quest id picks one of seven counters by range. Ids 60000 to 60999 are split by the grade
// byte instead: 6 to 8 count in 2, 9 in 6, and 5 or 0xFF in 1. The edge ids, such as 1999 and 2000
// or 22999 and 23000, pin the limits.
TEST_F(QuestBookkeepingTest, ClearCountedByCategoryAndKind) {
  const struct {
    u32 id, grade, category;
  } CASES[] = {{10500, 0, 0}, {2500, 0, 2}, {3500, 0, 6}, {4500, 0, 3}, {11500, 0, 5}, {21000, 0, 4},
               {61500, 0, 4}, {1500, 0, 1}, {60500, 5, 1}, {60500, 7, 2}, {60500, 9, 6}, {60500, 0xFF, 1},
               {7000, 0, 255}, {15000, 0, 255}, {30000, 0, 255}, {62000, 0, 255}, {0, 0, 1}, {1999, 0, 1},
               {2000, 0, 2}, {9999, 0, 255}, {19999, 0, 255}, {20000, 0, 4}, {22999, 0, 4}, {23000, 0, 255},
               {60000, 8, 2}, {60999, 6, 2}, {61000, 0, 4}, {61999, 0, 4}, {65535, 0, 255}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.id);
    for (u32 i = 0; i < 7; ++i) psp_store_u16(GAME_STATE + 0x67778 + 2 * i, 0);
    psp_store_u16(QUEST_RECORD + 24, c.id);
    psp_store_u8(QUEST_RECORD + 26, c.grade);
    set_state(3);
    psp_store_u16(GAME_STATE + 0x67D80 + 24, 5);
    step();
    EXPECT_EQ(state(), 4u);
    // Category 255 matches no index, so for such ids all seven counters must stay 0. The kind
    // counter below still goes from 5 to 6.
    for (u32 i = 0; i < 7; ++i) EXPECT_EQ(psp_load_u16(GAME_STATE + 0x67778 + 2 * i), i == c.category ? 1u : 0u) << i;
    EXPECT_EQ(psp_load_u16(GAME_STATE + 0x67D80 + 24), 6u);
  }
}

// The cap is tested before the addition. Otherwise the kind counter would reach 10000, a full
// hundred, and the insert checked as absent would be made.
TEST_F(QuestBookkeepingTest, CountersStopAtTheirCaps) {
  psp_store_u16(GAME_STATE + 0x67778, 9999);
  psp_store_u16(GAME_STATE + 0x67D80 + 24, 9999);
  step();
  EXPECT_EQ(psp_load_u16(GAME_STATE + 0x67778), 9999u);
  EXPECT_EQ(psp_load_u16(GAME_STATE + 0x67D80 + 24), 9999u);
  EXPECT_EQ(find("banded_slot_insert"), nullptr);
}

// The new count is logged when it is a multiple of 100, and what is logged is the number of
// hundreds: 99 becomes 100 and logs 1, 9899 becomes 9900 and logs 99. A count going from 100 to
// 101 logs nothing.
TEST_F(QuestBookkeepingTest, KindCountHundredsAreLogged) {
  const struct {
    u32 before;
    bool logged;
  } CASES[] = {{99, true}, {199, true}, {100, false}, {9899, true}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.before);
    set_state(3);
    psp_store_u16(GAME_STATE + 0x67D80 + 24, c.before);
    step();
    const Call* b = find("banded_slot_insert");
    ASSERT_EQ(b != nullptr, c.logged);
    if (b) {
      EXPECT_EQ(b->a1, QUEST + 1668);
      EXPECT_EQ(b->a2, 16u);
      EXPECT_EQ(b->a3, 12u);
      EXPECT_EQ(b->t0, (c.before + 1) / 100);
    }
  }
}

// Turns on the optional branches together and compares the complete call list, so a logged call
// that is added, dropped or moved in state 3 fails here.
TEST_F(QuestBookkeepingTest, FullPathInOrder) {
  psp_store_u32(GAME_STATE + 0x6AF14, 4);
  psp_store_u16(GAME_STATE + 0x6AF12, 0x8123);
  psp_store_u32(RECORD + 296, 3);
  psp_store_u32(QUEST + 40, 0x10);
  psp_store_u32(QUEST + 1464, 0x0F);
  psp_store_u32(QUEST + 1468, 0xF0);
  psp_store_u32(GAME_STATE + 0x677F8, 0x100);
  psp_store_u32(GAME_STATE + 0x677FC, 0x200);
  result["status_word_bit4_test"] = 1;
  result["result_extra_screen_condition"] = 1;
  result["data_lookup_ac_id0"] = 0x08A96000;
  result["cleared_quest_count"] = 77;
  // Stale values left on purpose: state 3 must clear the page index, or the detail pages would
  // start in the middle, and the halfword at GAME_STATE + 10 too.
  psp_store_u8(RECORD + 31, 9);
  psp_store_u16(GAME_STATE + 10, 0xFFFF);
  psp_store_u32(FADE + 44, 0x00ABCDEF);  // a coloured fade before: the colour goes to black
  step();
  EXPECT_EQ(names(), (Names{"voice_channels_op_b", "quest_items_hand_in", "quest_reward_compute",
                            "result_close_mode4", "status_word_bit4_test", "result_close_flag10",
                            "quest_settlement_step", "record_mode46_check", "quest_state_kind_switch",
                            "cleared_quest_count", "result_extra_screen_condition", "data_lookup_ac_id0",
                            "chance_band_kind_mask_update", "record_id_flag_set", "quest_grade_bit_set",
                            "quest_state_player_settle", "fade", "menu_state_bytes_reset", "record_stamp_with_date",
                            "quest_state_final_update"}));
  EXPECT_EQ(psp_load_u8(RECORD + 31), 0u);
  EXPECT_EQ(psp_load_u16(GAME_STATE + 10), 0u);
  EXPECT_EQ(psp_load_u32(RECORD + 256), 77u);
  EXPECT_EQ(find("chance_band_kind_mask_update")->a0, SUB_RECORD);
  EXPECT_EQ(find("chance_band_kind_mask_update")->a1, 0x08A96000u);
  // Here the 16-bit id is passed zero-extended. The network test sees the same id reach
  // quest_id_listed sign-extended, as 0xFFFF8123.
  EXPECT_EQ(find("record_id_flag_set")->a1, 0x8123u);
  EXPECT_EQ(find("quest_grade_bit_set")->a2, 3u);
  // The two quest words are merged into the stored ones by OR: 0x100 with 0x0F gives 0x10F, and
  // 0x200 with 0xF0 gives 0x2F0.
  EXPECT_EQ(psp_load_u32(GAME_STATE + 0x677F8), 0x10Fu);
  EXPECT_EQ(psp_load_u32(GAME_STATE + 0x677FC), 0x2F0u);
  EXPECT_EQ(psp_load_u32(FADE + 44) & 0xFFFFFF, 0u);
  EXPECT_EQ(psp_load_u8(FADE + 47), 255u);
  EXPECT_EQ(find("fade")->a1, 16u);
  EXPECT_EQ(find("fade")->a2, 0u);
  // Set here and cleared again by state 11.
  EXPECT_EQ(psp_load_u8(GAME_STATE + 13), 1u);
  const Call* stamp = find("record_stamp_with_date");
  EXPECT_EQ(stamp->a1, QUEST + 1668);
  EXPECT_EQ(stamp->a2, 4u);
  EXPECT_EQ(stamp->a3, 10500u);
  EXPECT_EQ(find("voice_channels_op_b")->a1, 1u);
  EXPECT_EQ(find("voice_channels_op_b")->a2, 1u);
}

// In network play a listed quest gets its clear flag only if session_flag_or_offline answers yes;
// a quest that is not listed always gets it. Listed means a low byte of exactly 1, so 0x101 counts
// as listed and 2 does not.
TEST_F(QuestBookkeepingTest, NetworkPlayClearFlag) {
  psp_store_u32(WORK + 0xF7A57C, 1);
  psp_store_u16(GAME_STATE + 0x6AF12, 0x8123);
  psp_store_u32(GAME_STATE + 0x6AF14, 4);  // no grade bit in network play
  const struct {
    u32 listed, session;
    bool flag_set;
  } CASES[] = {{1, 0, false}, {1, 1, true}, {0x101, 0, false}, {0, 0, true}, {2, 0, true}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.listed);
    set_state(3);
    result["quest_id_listed"] = c.listed;
    result["session_flag_or_offline"] = c.session;
    step();
    EXPECT_EQ(find("record_id_flag_set") != nullptr, c.flag_set);
    EXPECT_EQ(find("quest_grade_bit_set"), nullptr);
    EXPECT_EQ(find("quest_id_listed")->a1, 0xFFFF8123u);
    EXPECT_EQ(state(), 4u);
  }
}

// Mode 7 at GAME_STATE + 46 skips the reward pages and goes from state 3 to 27. The two counters
// return to the values kept in the record, so the gain that state 34 works out from RECORD + 264
// starts at 0.
TEST_F(QuestBookkeepingTest, ShortModeRestoresTheCounters) {
  psp_store_u8(GAME_STATE + 46, 7);
  psp_store_u32(RECORD + 260, 111);
  psp_store_u32(RECORD + 264, 222);
  psp_store_u8(GAME_STATE + 0x6A5EA, 254);
  // With the delay at 0 an armed tail would start the jingle, so the absence of a sound call in
  // the list below proves the early return.
  psp_store_u8(RECORD + 193, 1);  // the tail does not run on this call
  step();
  EXPECT_EQ(state(), 27u);
  EXPECT_EQ(psp_load_u32(GAME_STATE + 0x696F0), 111u);
  EXPECT_EQ(psp_load_u32(GAME_STATE + 0x696E8), 222u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 0x6A5EA), 255u);
  EXPECT_EQ(names(), (Names{"voice_channels_op_b", "quest_items_hand_in", "status_word_bit4_test",
                            "object_word1148_update", "status_word_bit4_test", "player_item_list_save_copy",
                            "fade", "record_stamp_with_date"}));
  EXPECT_EQ(find("fade")->a1, 1u);
  EXPECT_EQ(find("record_stamp_with_date")->a2, 0u);
  EXPECT_EQ(psp_load_u8(RECORD + 195), 0u);
  // A second run at 255 shows that the byte counter holds there and does not wrap to 0.
  set_state(3);
  step();
  EXPECT_EQ(psp_load_u8(GAME_STATE + 0x6A5EA), 255u);
}

// When the mode check fails, no clear is counted, so the category counter stays at 3. State 3
// jumps to 12 and has to call reward_breakdown_init itself, because state 11, which normally does
// it, is passed over.
TEST_F(QuestBookkeepingTest, UnrankedQuestGoesToTheBreakdown) {
  result["record_mode46_check"] = 0;
  psp_store_u16(GAME_STATE + 0x67778, 3);
  step();
  EXPECT_EQ(state(), 12u);
  EXPECT_EQ(names(), (Names{"voice_channels_op_b", "quest_items_hand_in", "status_word_bit4_test",
                            "quest_settlement_step", "record_mode46_check", "pouch_save_copy",
                            "reward_breakdown_init", "record_stamp_with_date", "quest_state_final_update"}));
  EXPECT_EQ(find("record_stamp_with_date")->a2, 1u);
  EXPECT_EQ(find("record_mode46_check")->a1, 1u);
  EXPECT_EQ(psp_load_u16(GAME_STATE + 0x67778), 3u);
}

}  // namespace
