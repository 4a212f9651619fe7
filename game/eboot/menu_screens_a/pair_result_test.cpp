// The pair result page: the set-up's points and new-best test, the update's count-up, record
// check, payout and confirm, and the drawing's chain, partner and bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"
#include "game/eboot/model_world/quest_state.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

constexpr u32 RECORD = 0x08A70000;
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 QUEST = 0x08A80000;
constexpr u32 SOUND = 0x08A92000;
constexpr u32 MENU = 0x08A94000;
constexpr u32 TEXT = 0x08A93000;
constexpr u32 WORK = 0x08C00000;
constexpr u32 NET = 0x08A98000;
constexpr u32 MESSAGES = 0x08A40000;
// The labels are in step order, since SetUp writes them out as the update's jump table.
constexpr u32 STATE_LABELS[9] = {0x0887a99c, 0x0887a9fc, 0x0887aab0, 0x0887abc8, 0x0887ac28,
                                 0x0887adb4, 0x0887ae20, 0x0887af0c, 0x0887af3c};
// This is the table the drawing tests run with: a higher step enters the chain later, and steps 6
// and 7 both draw only the countdown and the closing block.
constexpr u32 DRAW_STEPS[8] = {0x0887b0dc, 0x0887b12c, 0x0887b1c0, 0x0887b250,
                               0x0887b340, 0x0887b5a0, 0x0887b630, 0x0887b630};
constexpr u32 QUEST_ID = 4003;
constexpr u32 BEST = GAME_STATE + 0x6397C + 4 * QUEST_ID;
// Names are counted from quest 4001, so quest 4003 has the third slot, 36 bytes in.
constexpr u32 BEST_NAME = GAME_STATE + 0x6781C + 18 * 2;

class PairResultTest : public MenuLogTest {
 protected:
  // The faked button query returns this value, so a test presses Cross for the confirm state by
  // setting 0x4000.
  u32 buttons = 0;
  u32 mode_check = 1;

  void SetUp() override {
    MenuLogTest::SetUp();
    context = MENU;
    text_system = TEXT;
    // The two jump tables lie back to back: nine words from 0x089318CC end where the drawing's
    // table begins.
    for (u32 i = 0; i < 9; ++i) psp_store_u32(0x089318CC + 4 * i, STATE_LABELS[i]);
    for (u32 i = 0; i < 8; ++i) psp_store_u32(0x089318F0 + 4 * i, DRAW_STEPS[i]);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(PLAY_STATE_PTR, QUEST);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(0x09A0B544, NET);
    psp_store_u32(0x09A44C5C, 0x5A5A0000);
    psp_store_u16(GAME_STATE + 0x6AF12, QUEST_ID);
    // Each message number is set to the low 12 bits of its own address, and the faked lookup adds
    // it to MESSAGES. A logged text pointer therefore tells which number was read: the one at
    // 0x089B53C6 gives MESSAGES + 0x3C6.
    for (u32 a = 0x089B53A0; a < 0x089B5440; a += 2) psp_store_u16(a, a & 0xFFF);
    fake_fn(game::game_task::data_block_entry_lookup::address, [this] { reg(R_V0) = MESSAGES + reg(R_A1); });
    log_fn(ge::scaled_value_by_record_flags::address, "scaled", {R_A0, R_A1, R_A2}, 777);
    log_fn(ge::banded_slot_insert::address, "log", {R_A2, R_A3, R_T0});
    // The fake checks the sound manager and the zero stack word on every request. The handle it
    // returns names its sound, so the loop sound 8 yields 0x5008, which the log shows as 20488.
    fake_fn(ge::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      log_line("sound", {R_A2}, 0x5000 + reg(R_A2));
    });
    log_fn(ge::voice_call_if_nonzero::address, "end", {R_A1, R_A2});
    log_fn(ge::result_page_open::address, "open", {R_A0});
    log_fn(ge::memcpy::address, "memcpy", {R_A0, R_A1, R_A2});
    // The payment is only logged and no balance changes, so the tests check the amounts passed and
    // what remains in the record.
    fake_fn(ge::counter_696e8_add_capped::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      log_line("pay", {R_A1}, 0);
    });
    fake_fn(ge::buttons_unless_blocked::address, [this] { reg(R_V0) = buttons; });
    fake_fn(ge::record_mode46_check::address, [this] { reg(R_V0) = mode_check; });
  }
  void init() {
    seen.clear();
    reg(R_A0) = RECORD;
    run(ge::pair_result_init::address);
  }
  // The log is cleared before each call, so after a loop of updates it holds only what the last
  // one did.
  u32 update() {
    seen.clear();
    reg(R_A0) = RECORD;
    run(ge::pair_result_update::address);
    return reg(R_V0);
  }
  u32 sub() { return psp_load_u16(RECORD + 164); }
  void points(u32 p0, u32 p1) {
    psp_store_u32(QUEST + 1456, p0);
    psp_store_u32(QUEST + 1460, p1);
  }
};

TEST_F(PairResultTest, InitTakesThePointsAndTestsTheBest) {
  const struct {
    // The total is 100 in each case. A best of 99 is beaten from either player slot and a best of
    // 100 is not. The last case shows that the comparison is unsigned, since a signed one would
    // read 0xFFFFFFFF as -1 and report a new best.
    u32 slot, best;
    u32 own, partner, new_best;
  } CASES[] = {{0, 99, 60, 40, 1}, {1, 99, 40, 60, 1}, {0, 100, 60, 40, 0}, {0, 0xFFFFFFFF, 60, 40, 0}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.best);
    points(60, 40);
    psp_store_u8(GAME_STATE + 40, c.slot);
    psp_store_u32(BEST, c.best);
    // Leftover counts are planted first, so the zeros expected below prove that the set-up clears
    // them.
    psp_store_u32(RECORD + 184, 5);
    psp_store_u32(RECORD + 188, 5);
    init();
    EXPECT_EQ(psp_load_u32(RECORD + 176), c.own);
    EXPECT_EQ(psp_load_u32(RECORD + 180), c.partner);
    EXPECT_EQ(psp_load_u32(RECORD + 184), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + 188), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + 288), 100u);
    EXPECT_EQ(psp_load_u32(RECORD + 20), 777u);
    EXPECT_EQ(psp_load_u16(RECORD + 172), c.new_best);
    EXPECT_EQ(psp_load_u16(RECORD + 164), 0u);
    EXPECT_EQ(psp_load_u16(RECORD + 168), 10u);
    EXPECT_EQ(psp_load_u16(RECORD + 170), 3600u);
    // The order matters too: the reward is computed before the new best is entered, and without a
    // new best nothing else is called.
    std::vector<std::string> expected{"scaled " + std::to_string(RECORD) + " 100 0"};
    if (c.new_best) expected.push_back("log 10 100 0");
    EXPECT_EQ(seen, expected);
  }
}

TEST_F(PairResultTest, WholeCourseWithANewBest) {
  points(120, 60);
  psp_store_u32(BEST, 10);
  psp_store_u32(WORK + 0xF7A57C, 1);
  psp_store_u8(GAME_STATE + 40, 0);
  init();
  // The faked reward of 777 is replaced by 2, so that one frame pays a single unit and the next
  // pays the rest.
  psp_store_u32(RECORD + 20, 2);
  for (int i = 0; i < 9; ++i) update();  // the wait: ten frames
  EXPECT_EQ(sub(), 0u);
  update();
  EXPECT_EQ(sub(), 1u);
  EXPECT_EQ(seen, (std::vector<std::string>{"sound 16"}));
  for (int i = 0; i < 10; ++i) update();  // preparing: the step is 120 / 60
  EXPECT_EQ(sub(), 2u);
  EXPECT_EQ(psp_load_u16(RECORD + 168), 2u);
  EXPECT_EQ(seen, (std::vector<std::string>{"sound 17"}));
  update();
  EXPECT_EQ(seen, (std::vector<std::string>{"sound 8"}));
  EXPECT_EQ(psp_load_u32(RECORD + 184), 2u);
  EXPECT_EQ(psp_load_u32(RECORD + 188), 2u);
  // With the first call these make 60 steps of 2. The own count reaches 120 on the last of them,
  // while the partner's has stood at 60 since the thirtieth.
  for (int i = 0; i < 59; ++i) update();
  EXPECT_EQ(psp_load_u32(RECORD + 184), 120u);
  EXPECT_EQ(psp_load_u32(RECORD + 188), 60u);  // stopped at its target
  EXPECT_EQ(sub(), 2u);
  // The targets were reached on the call before, and only this one finds nothing left to count and
  // ends the sound.
  update();
  EXPECT_EQ(sub(), 3u);
  EXPECT_EQ(seen, (std::vector<std::string>{"end 20488 0", "sound 17"}));
  for (int i = 0; i < 10; ++i) update();
  EXPECT_EQ(sub(), 4u);
  for (int i = 0; i < 10; ++i) update();  // the record check
  EXPECT_EQ(sub(), 5u);
  // As player 0 the partner's name comes from offset 3216, and it goes to the slot of quest 4003.
  EXPECT_EQ(seen, (std::vector<std::string>{"open " + std::to_string(RECORD), "memcpy " + std::to_string(BEST_NAME) + " " +
                                                                                  std::to_string(NET + 3216) + " 18"}));
  EXPECT_EQ(psp_load_u32(BEST), 180u);
  EXPECT_EQ(psp_load_u8(RECORD + 193), 1u);
  EXPECT_EQ(psp_load_u16(RECORD + 168), 90u);
  // A hundred calls outlast the 90-frame delay, so it is the busy byte alone that still holds the
  // state. The faked open call does not clear it, and the test does so by hand.
  for (int i = 0; i < 100; ++i) update();  // the jingle plays on
  EXPECT_EQ(sub(), 5u);
  psp_store_u8(RECORD + 193, 0);
  update();
  EXPECT_EQ(sub(), 6u);
  // With the old handle overwritten, the 20488 expected at the payout's end can only come from the
  // handle that the payout stored itself.
  psp_store_u32(RECORD + 200, 0x1111);  // the count's handle, ended long ago
  update();  // the payout: the loop sound, one unit
  EXPECT_EQ(seen, (std::vector<std::string>{"sound 8", "pay 1"}));
  psp_store_u32(0x08A62C6C, 0x4000);
  update();  // Cross held: the rest
  EXPECT_EQ(seen, (std::vector<std::string>{"pay 1"}));
  EXPECT_EQ(psp_load_u32(RECORD + 20), 0u);
  // The reward is already 0, so this call pays nothing, ends the sound and moves on.
  update();
  EXPECT_EQ(seen, (std::vector<std::string>{"end 20488 0", "sound 25"}));
  EXPECT_EQ(sub(), 7u);
  for (int i = 0; i < 10; ++i) update();  // a silent wait
  EXPECT_EQ(sub(), 8u);
  EXPECT_TRUE(seen.empty());
  // The pad word still holds Cross from the payout, yet the page stays, because the confirm state
  // takes its buttons from the faked query. The countdown is also far from 0 after these few
  // hundred calls.
  EXPECT_EQ(update(), 0u);
  buttons = 0x4000;
  EXPECT_EQ(update(), 1u);
  EXPECT_EQ(seen, (std::vector<std::string>{"sound 19"}));
  EXPECT_EQ(sub(), 9u);
  // The confirm left the step at 9, so the result of 1 is not given twice.
  EXPECT_EQ(update(), 0u);  // past the table: nothing
  EXPECT_TRUE(seen.empty());
}

TEST_F(PairResultTest, RecordCheckWithoutANewBestSkipsTheJingle) {
  psp_store_u16(RECORD + 164, 4);
  // A delay of 1 falls to 0 in the next update, so the state acts at once. Other tests here use
  // the same shortcut.
  psp_store_u16(RECORD + 168, 1);
  psp_store_u16(RECORD + 172, 0);
  update();
  EXPECT_EQ(sub(), 6u);
  EXPECT_EQ(seen, (std::vector<std::string>{"sound 16"}));
}

TEST_F(PairResultTest, NewBestOfflineAndCapped) {
  // The sums lie on both sides of the cap: 1000000 is cut to 999999, and 999999 is kept.
  // 0x80000000 is negative as a signed number and passes uncut. The network case uses slot 1, so
  // the name is read from 3016 and not 3216.
  const struct {
    bool network;
    u32 slot, sum, stored;
    std::string copy;
  } CASES[] = {{false, 0, 1000000, 999999, ""},
               {true, 1, 999999, 999999, "memcpy " + std::to_string(BEST_NAME) + " " + std::to_string(NET + 3016) + " 18"},
               {false, 0, 0x80000000, 0x80000000, ""}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.sum);
    psp_store_u32(WORK + 0xF7A57C, c.network ? 1 : 0);
    psp_store_u8(GAME_STATE + 40, c.slot);
    // A nonzero first byte is planted so that the offline cases can show it being cleared.
    psp_store_u8(BEST_NAME, 0x41);
    psp_store_u16(RECORD + 164, 4);
    psp_store_u16(RECORD + 168, 1);
    psp_store_u16(RECORD + 172, 1);
    psp_store_u32(RECORD + 288, c.sum);
    update();
    EXPECT_EQ(psp_load_u32(BEST), c.stored);
    if (c.copy.empty()) {
      EXPECT_EQ(psp_load_u8(BEST_NAME), 0u);
      EXPECT_EQ(seen, (std::vector<std::string>{"open " + std::to_string(RECORD)}));
    } else {
      EXPECT_EQ(seen, (std::vector<std::string>{"open " + std::to_string(RECORD), c.copy}));
    }
  }
}

TEST_F(PairResultTest, SmallAndEmptyCounts) {
  // Both targets 0: the count finishes on its first call.
  psp_store_u16(RECORD + 164, 2);
  psp_store_u32(RECORD + 176, 0);
  psp_store_u32(RECORD + 180, 0);
  update();
  EXPECT_EQ(sub(), 3u);
  // A larger target below 60 still counts, one a frame.
  psp_store_u16(RECORD + 164, 1);
  psp_store_u16(RECORD + 168, 1);
  psp_store_u32(RECORD + 176, 3);
  psp_store_u32(RECORD + 180, 59);
  psp_store_u32(RECORD + 184, 0);
  psp_store_u32(RECORD + 188, 0);
  update();
  // 59 / 60 truncates to 0, and the update raises the step to 1. The counts then need 59 frames,
  // with the smaller one held at 3 after the third.
  EXPECT_EQ(psp_load_u16(RECORD + 168), 1u);
  for (int i = 0; i < 59; ++i) update();
  EXPECT_EQ(psp_load_u32(RECORD + 184), 3u);
  EXPECT_EQ(psp_load_u32(RECORD + 188), 59u);
  update();
  EXPECT_EQ(sub(), 3u);
  // The countdown out confirms without Cross.
  psp_store_u16(RECORD + 164, 8);
  // A countdown of 1 is lowered to 0 at the start of the update, so the confirm state sees it run
  // out on this same call, although no button is set.
  psp_store_u16(RECORD + 170, 1);
  EXPECT_EQ(update(), 1u);
}

class PairResultDrawTest : public PairResultTest {
 protected:
  void SetUp() override {
    PairResultTest::SetUp();
    // Position i is 100 + 10 * i, so a coordinate in the log can be traced to its entry: the bar's
    // border uses entries 8 to 11, which are 180, 190, 200 and 210.
    for (u32 i = 0; i < 12; ++i) psp_store_u16(0x089A8920 + 2 * i, 100 + 10 * i);
    // Each name offset equals its language number, so the name line's x is 244 plus the language.
    for (u32 i = 0; i < 7; ++i) psp_store_u16(0x089A8938 + 2 * i, i);
    log_text_fn(ge::text_set_layer::address, "layer", {R_A1});
    log_text_fn(ge::text_set_attr_302::address, "attr", {R_A1});
    log_text_fn(ge::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    log_text_fn(ge::text_set_position::address, "position", {R_A1, R_A2});
    log_text_fn(ge::text_printf::address, "printf", {R_A1, R_A2, R_A3, R_T0});
    log_text_fn(ge::text_printf_layout::address, "layout", {R_A1, R_A2, R_A3, R_T0});
    log_text_fn(ge::text_printf_layout_noxy::address, "noxy", {R_A1, R_A2});
    log_text_fn(ge::text_put_wide_at::address, "wide", {R_A1, R_A2, R_A3});
    // The fixed results of 3 columns here and 4 characters for the name length make the
    // right-aligned positions predictable: 24 and 32 units left of their edges.
    log_text_fn(ge::text_measure_lines::address, "measure", {R_A1}, 3);
    log_ctx_fn(ge::ui_emit_2d_state::address, "2d", {});
    log_ctx_fn(ge::ui_sprite_draw::address, "sprite", {R_A1, R_A2, R_A3});
    log_ctx_fn(ge::ui_fill_rect::address, "fill", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
    log_ctx_fn(ge::ui_sprite_border_draw::address, "border", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_fn(ge::wide_string_length::address, "length", {R_A1}, 4);
    log_fn(ge::result_panels_draw::address, "panels", {R_A0});
    log_fn(ge::text_draw_centered::address, "centered", {R_A1, R_A2});
    log_fn(ge::ui_text_draw_right_aligned::address, "right", {R_A0, R_A1, R_A2, R_A3});
    log_fn(ge::sprintf::address, "sprintf", {R_A1, R_A2});
    log_fn(ge::indexed_table_ptr_or_overlay_call::address, "quest_name", {R_A1}, 0x08A60000);
    psp_store_u32(RECORD + 176, 30);
    psp_store_u32(RECORD + 180, 10);
    // The counted points equal the full points, as after a finished count-up, so the two bar parts
    // together fill the inner width.
    psp_store_u32(RECORD + 184, 30);
    psp_store_u32(RECORD + 188, 10);
    psp_store_u32(RECORD + 288, 40);
    psp_store_u32(RECORD + 20, 5);
    // A countdown of 95 is printed as 3 in the closing block's test.
    psp_store_u16(RECORD + 170, 95);
    psp_store_u32(BEST, 1234);
    psp_store_u32(GAME_STATE + 0x696E8, 4321);
    psp_store_u32(WORK + 0xF7A574, 2);
  }
  void draw(u32 substate) {
    psp_store_u16(RECORD + 164, substate);
    seen.clear();
    reg(R_A0) = RECORD;
    run(ge::pair_result_draw::address);
  }
  // Values are written as signed numbers, so the negative width of the partner's bar part can be
  // matched as -49.
  static std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
  // Lines are matched by their beginning. An expectation that ends in a number needs a space after
  // it to be exact, or 65 would also match 650.
  size_t count(const std::string& prefix) {
    return std::count_if(seen.begin(), seen.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
};

TEST_F(PairResultDrawTest, ClosingBlockOnly) {
  draw(6);
  // The full log is compared here, so this also fixes the order of the set-up calls that come
  // before the jump and run for every step.
  const std::vector<std::string> expected = {
      "layer 0", "2d", "panels " + n(RECORD), "attr 0", "pair 16 16",
      "position 252 242", "noxy " + n(MESSAGES + 0x3C6) + " 3",
      "right " + n(246) + " 15 " + n(MESSAGES + 0x3C8) + " 16",
      "wide " + n(246) + " 15 " + n(GAME_STATE + 1184),
      "right 244 178 " + n(MESSAGES + 0x40C) + " 16",
      "right 244 210 " + n(MESSAGES + 0x418) + " 16",
      "printf 244 210 " + n(0x089A891C) + " 4321",
  };
  EXPECT_EQ(seen, expected);
  // The layer is written straight to the menu record, not through a logged call, so it is checked
  // in memory.
  EXPECT_EQ(psp_load_u8(MENU + 1332), 9u);
}

TEST_F(PairResultDrawTest, NameLineByLanguage) {
  for (u32 language = 0; language < 7; ++language) {
    SCOPED_TRACE(language);
    psp_store_u32(WORK + 0xF7A574, language);
    draw(6);
    EXPECT_EQ(count("wide " + n(244 + language) + " 15 "), 1u);
  }
}

TEST_F(PairResultDrawTest, WholeChainWithPartner) {
  psp_store_u32(WORK + 0xF7A57C, 1);
  // One nonzero halfword is enough for the partner to count as named. The network flag alone would
  // leave the points and the name undrawn.
  psp_store_u16(NET + 3216, 0x41);
  psp_store_u16(RECORD + 172, 1);
  draw(9);  // past the table: the whole chain
  EXPECT_EQ(count("sprite 28 240 51"), 1u);
  EXPECT_EQ(count("printf 244 178 " + n(0x089A891C) + " 1234"), 1u);
  EXPECT_EQ(count("centered 194 " + n(MESSAGES + 0x40E)), 1u);
  EXPECT_EQ(count("printf 244 128 " + n(0x089A891C) + " 40"), 1u);
  EXPECT_EQ(count("printf 244 144 " + n(0x089A891C) + " 5"), 1u);
  EXPECT_EQ(count("right 244 128 " + n(MESSAGES + 0x3CC) + " 16"), 1u);
  EXPECT_EQ(count("right 244 144 " + n(MESSAGES + 0x43C) + " 16"), 1u);
  // The partner's points right-aligned at P6 = 160: 3 characters measured.
  EXPECT_EQ(count("layout 140 150 " + n(0x089A8870)), 1u);
  EXPECT_EQ(count("layout " + n(160 - 24) + " 170 " + n(0x089A8870)), 1u);
  EXPECT_EQ(count("wide 100 110 " + n(GAME_STATE + 1184)), 1u);
  EXPECT_EQ(count("wide " + n(120 - 32) + " 130 " + n(NET + 3216)), 1u);
  EXPECT_EQ(count("border 180 190 200 210 255"), 1u);
  // The bar's inner width 196: 30 of 40 is 147, 10 of 40 is 49, leftwards from the right end.
  EXPECT_EQ(count("fill 182 192 147 206 255 0 0"), 1u);
  // The partner's part starts 2 inside the right end, at 378, and its 49 units run leftwards. With
  // the own part's 147 they make up the inner width of 196.
  EXPECT_EQ(count("fill " + n(180 + 200 - 2) + " 192 -49 206 0 0 255"), 1u);
  EXPECT_EQ(count("centered 48"), 1u);
  EXPECT_EQ(count("centered 140 " + n(0x08A60000)), 1u);
  EXPECT_EQ(count("noxy " + n(MESSAGES + 0x40A)), 1u);
  EXPECT_EQ(count("printf 244 210"), 1u);
}

TEST_F(PairResultDrawTest, NoPartnerAndNoSum) {
  psp_store_u32(RECORD + 184, 0);
  psp_store_u32(RECORD + 188, 0);
  psp_store_u32(RECORD + 176, 0);
  psp_store_u32(RECORD + 180, 0);
  draw(4);  // the names and the bar on
  // The network flag is not set in this first half, so no partner name is measured or drawn. The
  // sum of 0 leaves both bar parts out, but the border is still drawn.
  EXPECT_EQ(count("wide"), 2u);    // the own name and the closing name line
  EXPECT_EQ(count("length"), 0u);
  EXPECT_EQ(count("fill"), 0u);
  EXPECT_EQ(count("border"), 1u);
  psp_store_u32(WORK + 0xF7A57C, 1);  // network play, but an empty partner name
  // Entering at step 3 brings in the points section, where the empty partner name leaves only the
  // own points printed.
  draw(3);
  EXPECT_EQ(count("measure"), 0u);
  EXPECT_EQ(count("layout"), 1u);
}

TEST_F(PairResultDrawTest, BarRoundsHalfUp) {
  // 1 of 3 over 196 is 65.33: 65; 2 of 3 is 130.67: 131.
  psp_store_u32(RECORD + 176, 1);
  psp_store_u32(RECORD + 180, 2);
  psp_store_u32(RECORD + 184, 1);
  psp_store_u32(RECORD + 188, 2);
  draw(4);
  EXPECT_EQ(count("fill 182 192 65 "), 1u);
  // The two lengths are rounded separately, and 65 and 131 still add up to the inner width of 196.
  EXPECT_EQ(count("fill 378 192 -131 "), 1u);
}

}  // namespace
