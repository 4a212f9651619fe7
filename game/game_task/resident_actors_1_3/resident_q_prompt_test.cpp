/*
 * These tests run the resident's prompt code on guest memory, with the routines it calls replaced
 * by fakes that check their arguments and log a line. A test sets up prompt records, the handler
 * table and fields at fixed offsets from ACTOR and PLAYER, runs a step, then compares the logged
 * calls and the fields left behind. The byte at PLAYER + 1362 carries the conversation's state:
 * opening a prompt sets 10, an update that shows it sets 5, and closing sets 0, after which
 * updates do nothing. Answers go through a table of handlers indexed by the prompt's type.
 */
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Lines = std::vector<std::string>;

constexpr u32 GS = 0x08C60000;
constexpr u32 PLAYERS = 0x08C62000;
constexpr u32 PLAYER = 0x08C64000;
constexpr u32 WORK = 0x08C66000;
constexpr u32 SOUND_MANAGER = 0x08C68000;
constexpr u32 MENU = 0x08C6A000;
constexpr u32 MESSAGES = 0x08C6C000;
constexpr u32 TEXT = 0x08C6E000;
constexpr u32 NAME = 0x08C6F000;

class QPromptTest : public ActorStepTest {
 protected:
  // The base set-up comes first, then the global pointers are aimed at the scratch addresses
  // above. The fakes capture `this` and read the members when called, so a test can change
  // `confirm`, `fits` or `randoms` between steps without installing anything again.
  void SetUp() override {
    ActorStepTest::SetUp();
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x09A44C5C, MESSAGES);
    psp_store_u8(GS + 40, 1);
    psp_store_u8(GS + 0x6AF10, 2);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = player;
    });
    // The calling convention passes eight integer arguments in A0 to A3 and T0 to T3, so the ninth
    // is read from the stack. The last four must be zero, and the log holds the four that vary.
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_T1), 0u);
      EXPECT_EQ(reg(R_T2), 0u);
      EXPECT_EQ(reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      log("sound " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + str(reg(R_T0)));
    });
    fake_fn(eb::model_draw_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = 0x31;
    });
    // Draws are served in the order queued, and an empty queue gives 0. A test that cares about a
    // draw has to queue one value for every call made before it as well.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
    });
    fake_fn(gt::actor_change_action_seeded::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("seeded " + str(reg(R_A1)) + " " + str(reg(R_A2)));
    });
    // The string routines as the library's.
    fake_fn(eb::strcpy::address, [this] { copy_string(reg(R_A0), reg(R_A1)); });
    // The fake finds the terminator of the destination and copies over it, so the joined text has
    // a single zero at its end.
    fake_fn(eb::strcat::address, [this] {
      u32 end = reg(R_A0);
      while (psp_load_u8(end) != 0) ++end;
      copy_string(end, reg(R_A1));
    });
    // The loop stops at the character or at the terminator, and the comparison after it tells the
    // two apart: a missing character gives a null pointer.
    fake_fn(eb::strchr::address, [this] {
      u32 p = reg(R_A0);
      while (psp_load_u8(p) != 0 && psp_load_u8(p) != reg(R_A1)) ++p;
      reg(R_V0) = psp_load_u8(p) == reg(R_A1) ? p : 0;
    });
    fake_fn(gt::data_block_entry_lookup::address, [this] {
      EXPECT_EQ(reg(R_A0), MESSAGES);
      log("message " + str(reg(R_A1)));
      reg(R_V0) = TEXT;
    });
    fake_fn(eb::game_data_table1_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      log("name " + str(reg(R_A1)));
      reg(R_V0) = NAME;
    });
    fake_fn(eb::byte46_kind_switch::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = switching;
    });
    // The text is copied out during the call, since the buffer belongs to the code under test.
    // `writing` is the result: nonzero means the text is still being typed, and an answer is
    // accepted only once it is 0.
    fake_fn(eb::ui_list_cursor_update::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      shown = read_string(reg(R_A1));
      log("window " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + str(reg(R_T0)));
      reg(R_V0) = writing;
    });
    fake_fn(gt::player_confirm_test::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      reg(R_V0) = confirm;
    });
    fake_fn(gt::resident_q_player_word_4384_is_one::address, [this] {
      log("word4384");
      reg(R_V0) = word4384;
    });
    // The count is logged as signed because a trade takes items away by giving a negative number.
    fake_fn(eb::item_give_local::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      EXPECT_EQ(reg(R_A3), 0u);
      log("give " + str(reg(R_A1)) + " " + std::to_string(static_cast<s32>(reg(R_A2))));
    });
    fake_fn(eb::ui_request_push::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), 1u);
      log("ui " + str(reg(R_A2)) + " " + str(reg(R_A3)));
    });
    fake_fn(eb::ranked_item_best_update::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      log("ranked " + str(reg(R_A1)));
    });
    fake_fn(eb::pouch_count_item::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = carried(reg(R_A1)) ? 2 : 0;
    });
    // The result is a position, so -1 and not 0 stands for no room.
    fake_fn(eb::data_list_search_a::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      log("room " + str(reg(R_A1)));
      reg(R_V0) = room(reg(R_A1)) ? 1 : 0xFFFF;  // read as a signed halfword
    });
    fake_fn(eb::player_save_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      EXPECT_EQ(reg(R_A1), 3u);
      reg(R_V0) = saved;
    });
    // The choice of list is fixed here, so ExchangeSearch only has to fill in one table.
    fake_fn(gt::resident_q_exchange_list_select::address, [this] { reg(R_V0) = RESIDENT_Q_EXCHANGE_LISTS; });
    psp_store_u8(PLAYER + 1362, 10);
    write_string(TEXT, "Hello");
    write_string(NAME, "Gem");
  }
  // The terminator is copied too: the loop tests the byte it has just stored, then moves on.
  void copy_string(u32 to, u32 from) {
    u32 i = 0;
    do {
      psp_store_u8(to + i, psp_load_u8(from + i));
    } while (psp_load_u8(from + i++) != 0);
  }
  static void write_string(u32 at, const std::string& s) {
    for (u32 i = 0; i <= s.size(); ++i) psp_store_u8(at + i, i < s.size() ? s[i] : 0);
  }
  static std::string read_string(u32 at) {
    std::string s;
    for (u32 c; (c = psp_load_u8(at)) != 0; ++at) s += static_cast<char>(c);
    return s;
  }
  // A prompt record is six bytes: the answer type, the prompts that follow the first and second
  // answer, the window style and a 16-bit message number. Record 7 therefore starts at byte 42.
  static void record(u32 n, u32 type, u32 first, u32 second, u32 style, u32 message) {
    psp_store_u8(PROMPTS + 6 * n, type);
    psp_store_u8(PROMPTS + 6 * n + 1, first);
    psp_store_u8(PROMPTS + 6 * n + 2, second);
    psp_store_u8(PROMPTS + 6 * n + 3, style);
    psp_store_u16(PROMPTS + 6 * n + 4, message);
  }
  bool carried(u32 item) const {
    for (u32 c : carry) {
      if (c == item) return true;
    }
    return false;
  }
  bool room(u32 item) const {
    for (u32 c : fits) {
      if (c == item) return true;
    }
    return false;
  }
  // The log is emptied before the step, so what a test takes afterwards comes from this update
  // alone.
  u32 update() {
    events.clear();
    step(gt::resident_q_prompt_update::address);
    return reg(R_V0);
  }
  // Runs the answer handler of answer type 0 (the table's word 0 set to `handler`).
  void answer(u32 handler) {
    // This overwrites the current prompt's record, so the follow-up prompts become 0. A test that
    // needs them has to run the update itself, as BranchContinueAndGiftChoice does.
    record(psp_load_u16(ACTOR + 1136), 0, 0, 0, 0, 0);
    psp_store_u32(ANSWER_HANDLERS, handler);
    // Three things must hold for the answer to be taken in this one update: confirm pressed, the
    // text finished and no delay left.
    confirm = 1;
    writing = 0;
    psp_store_u16(ACTOR + 1992, 0);
    update();
    // PLAYER + 1362 must be nonzero before the call. A closed conversation logs nothing, and
    // erasing two entries from an empty log is undefined behaviour.
    events.erase(events.begin(), events.begin() + 2);  // "message", "window"
  }

  // Used only by the fake that PlayerInReach installs for itself.
  u32 loaded = 1;
  u32 player = PLAYER, switching = 0, writing = 1, confirm = 0, word4384 = 0, saved = 0;
  std::vector<u32> carry, fits;
  std::deque<u32> randoms;
  std::string shown;
};

TEST_F(QPromptTest, PlayerInReach) {
  fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = loaded; });
  psp_store_u16(ACTOR + 666, 7);
  psp_store_u16(PLAYER + 666, 7);
  struct Case {
    u32 player, loaded, area;
    f32 x;
    u32 want;
  };
  // The limit is inclusive: 500 is in reach and 500.01 is not. The NaN case fixes the direction of
  // the comparison, since a test for "farther than 500" would be false for NaN and let the player
  // through.
  for (const Case& c : {Case{PLAYER, 1, 7, 500.0f, 1}, Case{PLAYER, 1, 7, 500.01f, 0}, Case{PLAYER, 0, 7, 0.0f, 0},
                        Case{PLAYER, 1, 8, 0.0f, 0}, Case{0, 1, 7, 0.0f, 0}, Case{PLAYER, 1, 7, NAN, 0}}) {
    player = c.player;
    loaded = c.loaded;
    psp_store_u16(PLAYER + 666, c.area);
    psp_store_float(PLAYER + 512, c.x);
    step(gt::resident_q_player_in_reach::address);
    EXPECT_EQ(reg(R_V0), c.want) << c.player << " " << c.loaded << " " << c.area << " " << c.x;
  }
}

TEST_F(QPromptTest, PromptOpenSetsTheAnswerState) {
  // Types 1, 4 and 5 start with a delay of 30 updates before an answer counts; the other types
  // tried start with none.
  for (const auto& [type, delay] : {std::pair{5u, 30u}, {4u, 30u}, {1u, 30u}, {0u, 0u}, {2u, 0u}, {9u, 0u}}) {
    record(7, type, 0, 0, 0, 0);
    psp_store_u8(PLAYER + 1362, 0);
    // The fields start from values that differ from the expected ones, so a store that was left
    // out would show.
    psp_store_u16(ACTOR + 1134, 9);
    psp_store_u16(ACTOR + 1138, 9);
    psp_store_u8(ACTOR + 1991, 0);
    reg(R_A0) = ACTOR;
    // Bits above the low 16 are set on purpose: the prompt number is kept as a halfword, so
    // 0x10007 opens prompt 7.
    reg(R_A1) = 0x10007;
    run(gt::resident_q_prompt_open::address);
    EXPECT_EQ(psp_load_u8(PLAYER + 1362), 10u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1134), 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1136), 7u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1138), 0u);
    // A prompt opens with the cursor on the second answer.
    EXPECT_EQ(psp_load_u8(ACTOR + 1991), 1u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1992), delay) << type;
  }
}

TEST_F(QPromptTest, UpdateShowsTheTextWithTheWantedItem) {
  record(0, 0, 0, 0, 3, 44);
  psp_store_u16(ACTOR + 2002, 55);
  psp_store_u8(ACTOR + 1991, 1);
  psp_store_u8(ACTOR + 1990, 1);
  // The counter goes from 999 to 1000 in the first update and stays there in the second, so both
  // window calls log 1000.
  psp_store_u16(ACTOR + 1138, 999);
  EXPECT_EQ(update(), 0u);
  EXPECT_EQ(take(), (Lines{"message 44", "window 1000 3 1"}));
  EXPECT_EQ(shown, "Hello");
  EXPECT_EQ(psp_load_u8(PLAYER + 1362), 5u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1990), 0u);
  // A # in the message is replaced by the name of the item held in ACTOR + 2002. "Hello" has no
  // mark, which is why the name was not looked up before.
  write_string(TEXT, "Bring #, #.");
  EXPECT_EQ(update(), 0u);
  EXPECT_EQ(take(), (Lines{"message 44", "name 55", "window 1000 3 1"}));
  EXPECT_EQ(shown, "Bring Gem, #.");  // only the first mark
  // Over: nothing is touched.
  psp_store_u8(PLAYER + 1362, 0);
  psp_store_u8(ACTOR + 1990, 1);
  EXPECT_EQ(update(), 0u);
  EXPECT_EQ(take(), Lines{});
  EXPECT_EQ(psp_load_u8(ACTOR + 1990), 1u);
  player = 0;
  EXPECT_EQ(update(), 0u);
  EXPECT_EQ(take(), Lines{});
}

TEST_F(QPromptTest, SwitchClosesTheConversation) {
  switching = 1;
  psp_store_u8(MENU + 1520, 4);
  psp_store_u8(ACTOR + 1990, 1);
  update();
  EXPECT_EQ(take(), Lines{"sound 0 20 0 0"});
  EXPECT_EQ(psp_load_u8(MENU + 1520), 0u);
  EXPECT_EQ(psp_load_u8(PLAYER + 1362), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1990), 0u);
}

TEST_F(QPromptTest, ConfirmCutsTheTypingShortFromThe11thUpdate) {
  record(0, 0, 0, 0, 0, 0);
  // `writing` keeps its default of 1, so confirm can only speed up the text here and is not taken
  // as an answer.
  confirm = 1;
  psp_store_u16(ACTOR + 1138, 9);  // the 10th update counts 10
  update();
  EXPECT_EQ(psp_load_u16(ACTOR + 1138), 10u);
  update();
  EXPECT_EQ(psp_load_u16(ACTOR + 1138), 1000u);
}

TEST_F(QPromptTest, TwoAnswerDelayAndTheCursor) {
  record(0, 5, 0, 0, 0, 0);
  // Handlers are 4-byte words indexed by type, so type 5 is at byte 20.
  psp_store_u32(ANSWER_HANDLERS + 20, 0x09afa2d0);  // type 5: the close
  writing = 0;
  confirm = 1;
  psp_store_u16(ACTOR + 1992, 2);
  update();
  EXPECT_EQ(psp_load_u16(ACTOR + 1992), 1u);
  EXPECT_EQ(psp_load_u8(PLAYER + 1362), 5u);  // not yet taken
  update();  // the delay reaches 0 and the confirm is taken in the same update
  EXPECT_EQ(psp_load_u8(PLAYER + 1362), 0u);
  // Left and right together on the second answer: to the first and back, two sounds.
  confirm = 0;
  psp_store_u8(PLAYER + 1362, 5);
  psp_store_u8(ACTOR + 1991, 1);
  // 0x80 is left and 0x20 is right. Left is handled first, moving from 1 to 0, and right then
  // moves back to 1. The window call logs 3 because this is the third update of the same prompt.
  psp_store_u32(PLAYER + 1156, 0xA0);
  update();
  EXPECT_EQ(take(), (Lines{"message 0", "window 3 0 1", "sound 0 22 0 49", "sound 0 22 0 49"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 1991), 1u);
  record(0, 2, 0, 0, 0, 0);  // a one-answer prompt: no cursor
  // Left alone would move a two-answer cursor from 1 to 0, so an unchanged 1 shows that the press
  // was ignored.
  psp_store_u32(PLAYER + 1156, 0x80);
  update();
  EXPECT_EQ(psp_load_u8(ACTOR + 1991), 1u);
  record(0, 10, 0, 0, 0, 0);  // no handler for type 10
  confirm = 1;
  psp_store_u8(ACTOR + 1990, 1);
  update();
  EXPECT_EQ(psp_load_u8(PLAYER + 1362), 5u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1990), 0u);
}

TEST_F(QPromptTest, CloseAndGiveHandlers) {
  answer(0x09afa2d0);
  EXPECT_EQ(take(), Lines{"sound 0 20 0 0"});
  EXPECT_EQ(psp_load_u8(PLAYER + 1362), 0u);
  psp_store_u8(PLAYER + 1362, 5);
  // An item number with the top bit set shows the two widenings: the give call gets it
  // zero-extended as 65520, the interface request sign-extended as -16, logged as 4294967280.
  psp_store_u16(ACTOR + 2000, 0xFFF0);
  answer(0x09afa420);
  EXPECT_EQ(take(), (Lines{"sound 0 20 0 0", "give 65520 1", "ui 13 4294967280"}));
}

TEST_F(QPromptTest, ExchangeSearch) {
  // The list is in threes, the item wanted, the common reward and the rare one, and 0xFFFF ends
  // it. The entry for 100 is passed over because the player does not carry it.
  const u16 list[] = {100, 101, 102, 200, 201, 202, 300, 301, 302, 0xFFFF};
  for (u32 i = 0; i < std::size(list); ++i) psp_store_u16(RESIDENT_Q_EXCHANGE_LISTS + 2 * i, list[i]);
  record(10, 0, 0, 0, 0, 0);
  // The player carries 200 and 300; the common reward of 200 does not fit, 300's does.
  carry = {200, 300};
  fits = {301};
  // One draw is used for each carried item. 20 is just outside the rare range, so 201 is tried and
  // has no room; 99 then gives 301, which fits.
  randoms = {20, 99};
  answer(0x09afa308);
  EXPECT_EQ(take(), (Lines{"room 201", "room 301"}));
  EXPECT_EQ(psp_load_u16(ACTOR + 2002), 300u);
  EXPECT_EQ(psp_load_u16(ACTOR + 2000), 301u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1136), 10u);
  // A draw below 20 (modulo 100) gives the rare reward; so does the saved list.
  psp_store_u8(PLAYER + 1362, 5);
  fits = {202};
  // 119 modulo 100 is 19, the highest remainder that still gives the rare reward.
  randoms = {119};
  answer(0x09afa308);
  EXPECT_EQ(take(), Lines{"room 202"});
  psp_store_u8(PLAYER + 1362, 5);
  saved = 1;
  fits = {302};
  answer(0x09afa308);
  EXPECT_EQ(take(), (Lines{"room 202", "room 302"}));
  EXPECT_EQ(psp_load_u16(ACTOR + 2000), 302u);
}

TEST_F(QPromptTest, GiftDrawByWeight) {
  // Pairs of weight and item, ended by 0xFFFF. The running sums are 30, 80 and 100, and the first
  // sum not below the draw picks the item.
  const u16 gifts[] = {30, 500, 50, 501, 20, 502, 0xFFFF, 0};
  for (u32 i = 0; i < std::size(gifts); ++i) psp_store_u16(RESIDENT_Q_PROMPT_GIFTS + 2 * i, gifts[i]);
  record(9, 1, 0, 0, 0, 0);
  record(12, 0, 0, 0, 0, 0);
  struct Case {
    u32 draw;
    u32 fit;
    u32 prompt;
    Lines calls;
  };
  // The draw is taken modulo 101, so 0 to 100 can occur: 181 leaves 80, the last value for 501,
  // while modulo 100 would leave 81 and pick 502. The case of 81 does pick 502, which has no room,
  // so prompt 12 opens and the action is not changed.
  for (const Case& c : {Case{30, 500, 9, {"room 500", "seeded 0 9"}}, Case{31, 501, 9, {"room 501", "seeded 0 9"}},
                        Case{101 + 80, 501, 9, {"room 501", "seeded 0 9"}}, Case{81, 0, 12, {"room 502"}},
                        Case{0, 500, 9, {"room 500", "seeded 0 9"}}}) {
    psp_store_u16(ACTOR + 1136, 3);
    psp_store_u8(PLAYER + 1362, 0);
    fits = {c.fit};
    // The second draw decides the gift. The 7 is used up before it; were it the deciding one,
    // every case would pick 500.
    randoms = {7, c.draw};
    events.clear();
    step(gt::resident_q_gift_draw::address);
    EXPECT_EQ(take(), c.calls) << c.draw;
    EXPECT_EQ(psp_load_u16(ACTOR + 1136), c.prompt);
    EXPECT_EQ(psp_load_u8(PLAYER + 1362), 10u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1992), c.prompt == 9 ? 30u : 0u);
    if (c.prompt == 9) {
      EXPECT_EQ(psp_load_u16(ACTOR + 2000), c.fit);
    }
  }
  // Weights short of the draw: no gift, the prompt in place opened again.
  psp_store_u16(RESIDENT_Q_PROMPT_GIFTS + 8, 5);  // 30 + 50 + 5 = 85
  // Byte 8 of the table is the weight of 502. With the sum now 85, a draw of 90 runs into the end
  // marker.
  psp_store_u16(ACTOR + 1136, 3);
  randoms = {0, 90};
  events.clear();
  step(gt::resident_q_gift_draw::address);
  EXPECT_EQ(take(), Lines{});
  EXPECT_EQ(psp_load_u16(ACTOR + 1136), 3u);
}

TEST_F(QPromptTest, TradeByThePromptAnswered) {
  psp_store_u16(ACTOR + 2002, 70);
  psp_store_u16(ACTOR + 2000, 80);
  // These two bytes show up in the sounds below as the first and third numbers, 6 and 9.
  psp_store_u8(ACTOR + 1526, 6);
  psp_store_u8(0x089AA1D2, 9);
  struct Case {
    u32 answered, opened, count;
  };
  // The prompt answered sets how many of the wanted item are taken and which prompt follows.
  // Prompt 16, for example, takes 30 of item 70, gives one of item 80 and opens 15.
  for (const Case& c : {Case{6, 7, 1}, Case{10, 11, 1}, Case{14, 15, 20}, Case{16, 15, 30}, Case{17, 15, 20},
                        Case{18, 15, 10}}) {
    psp_store_u16(ACTOR + 1136, c.answered);
    // Reset in each round, because the prompt opened by the trade before it puts the cursor back
    // on the second answer.
    psp_store_u8(ACTOR + 1991, 0);
    answer(0x09afa484);
    EXPECT_EQ(take(), (Lines{"word4384", "seeded 0 9", "sound 6 33 9 49", "give 70 -" + str(c.count), "give 80 1",
                             "ranked 80", "ui 16 70", "ui 13 80"}))
        << c.answered;
    EXPECT_EQ(psp_load_u16(ACTOR + 1136), c.opened);
  }
  psp_store_u16(ACTOR + 1136, 6);
  psp_store_u8(ACTOR + 1991, 1);  // the second answer
  answer(0x09afa484);
  EXPECT_EQ(take(), (Lines{"word4384", "sound 6 32 9 49"}));
  EXPECT_EQ(psp_load_u16(ACTOR + 1136), 8u);
  // With this result the handler stops after its first check: no sound, no items and no new
  // prompt.
  word4384 = 1;
  answer(0x09afa484);
  EXPECT_EQ(take(), Lines{"word4384"});
}

TEST_F(QPromptTest, BranchContinueAndGiftChoice) {
  psp_store_u8(0x089AA1D2, 9);
  psp_store_u16(ACTOR + 1136, 20);
  struct Case {
    u32 handler, cursor, first, second;
    Lines calls;
    u32 prompt, lock;
  };
  // A follow-up of 255 closes the conversation and leaves prompt 20 in place, while 0 is an
  // ordinary prompt number, as the third case shows. The handler at 0x09afa8b0 uses the first
  // follow-up wherever the cursor is. The action changes only when the first answer leads to
  // another prompt.
  const Case cases[] = {
      {0x09afa768, 0, 33, 34, {"word4384", "sound 0 33 9 49", "seeded 0 9"}, 33, 10},
      {0x09afa768, 0, 255, 34, {"word4384", "sound 0 33 9 49", "sound 0 20 0 0"}, 20, 0},
      {0x09afa768, 1, 33, 0, {"word4384", "sound 0 32 9 49"}, 0, 10},
      {0x09afa768, 1, 33, 255, {"word4384", "sound 0 32 9 49", "sound 0 20 0 0"}, 20, 0},
      {0x09afa8b0, 1, 40, 41, {}, 40, 10},
      {0x09afa8b0, 0, 255, 41, {"sound 0 20 0 0"}, 20, 0},
      {0x09afa694, 1, 0, 0, {"word4384", "sound 0 32 9 49", "sound 0 20 0 0"}, 20, 0},
  };
  for (const Case& c : cases) {
    psp_store_u16(ACTOR + 1136, 20);
    psp_store_u8(PLAYER + 1362, 5);
    psp_store_u8(ACTOR + 1991, c.cursor);
    psp_store_u32(ANSWER_HANDLERS, c.handler);
    record(20, 0, c.first, c.second, 0, 0);
    confirm = 1;
    writing = 0;
    psp_store_u16(ACTOR + 1992, 0);
    update();
    Lines got = take();
    got.erase(got.begin(), got.begin() + 2);
    EXPECT_EQ(got, c.calls) << std::hex << c.handler << " " << c.cursor;
    EXPECT_EQ(psp_load_u16(ACTOR + 1136), c.prompt) << std::hex << c.handler << " " << c.cursor;
    EXPECT_EQ(psp_load_u8(PLAYER + 1362), c.lock);
  }
}

TEST_F(QPromptTest, RandomPrompts) {
  // The first handler opens 16 plus the draw modulo 20: 65362 leaves 2 and gives 18. The second
  // fits 36 plus the draw modulo 22, where 20 gives 56 and 65362, being 22 times 2971, gives 36.
  // The draw is cut to 16 bits first: 0x1FFFF becomes 65535, which leaves 15 and gives 31, where
  // the full value would leave 11.
  for (const auto& [handler, draw, prompt] : {std::tuple{0x09afa904u, 20u, 16u}, {0x09afa904u, 65362u, 18u},
                                             {0x09afa938u, 20u, 56u}, {0x09afa938u, 65362u, 36u},
                                             {0x09afa904u, 0x1FFFFu, 31u}}) {
    psp_store_u16(ACTOR + 1136, 0);
    randoms = {draw};
    answer(handler);
    EXPECT_EQ(psp_load_u16(ACTOR + 1136), prompt) << handler << " " << draw;
  }
}

}  // namespace
