// The conversation drivers and the topic cases that run in the topic step's frame: the partner
// gone, the opening step, the window still on screen, the topic table and its bound, and the
// flags, rewards, counters and notices of each case, all ending through the conversation end.
#include "game/lobby_task/progress_conversation/topic_step_test_fixture.h"

namespace {

using namespace topic_step_test;

// A zero at PLAYER + 756 is what counts as the partner being gone. The expected log has no
// "update", so this exit is taken before the text window is touched, whatever topic code is
// waiting in the context.
TEST_F(TopicStepTest, PartnerGoneEndsWithoutMarkOrPanel) {
  for (const u32 mode : {0u, 1u, 0x101u, 2u}) {
    SCOPED_TRACE(mode);
    camera_mode = mode;
    psp_store_u32(PLAYER + 756, 0);
    psp_store_u32(CTX + LOBBY_CONTEXT_WORD_4, 40);
    psp_store_u8(CTX + 8, 1);
    step();
    expect_ended();
    Events expected = {"sound 3"};
    // The camera mode is judged by its low byte: 0x101 & 0xFF is 1, so it shakes just as mode 1
    // does, while 0 and 2 do not. The shake comes before the closing sound.
    if ((mode & 0xFF) == 1) expected.insert(expected.begin(), "shake 10");
    EXPECT_EQ(lines(), expected);
  }
}

TEST_F(TopicStepTest, FirstStepOpensTheConversation) {
  logged_args(lt::talk_start::address, "start", {}, [this] {
    EXPECT_EQ(reg(R_A0), CTX);
    EXPECT_EQ(reg(R_A1), CHAR);
    // The stub writes 4 so that the final value tells when the byte was read. Adding one after the
    // handler returns gives 5, while a 0 kept from before the call would give 1.
    psp_store_u8(CTX + LOBBY_CONTEXT_TOPIC_TALK_STEP, 4);  // a start handler that writes the step itself
  });
  step(0);
  EXPECT_EQ(lines(), (Events{"start"}));
  EXPECT_EQ(psp_load_u8(CTX + LOBBY_CONTEXT_TOPIC_TALK_STEP), 5u);  // read again and advanced
  EXPECT_EQ(psp_load_u32(CTX), 36u);
}

TEST_F(TopicStepTest, OtherStepsDoNothing) {
  // 0x80 and 0xFF would turn negative if the step byte were loaded as signed, so they guard
  // against a signed "less than" check letting them through.
  for (const u32 s : {2u, 5u, 0x80u, 0xFFu}) {
    step(s);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(psp_load_u8(CTX + LOBBY_CONTEXT_TOPIC_TALK_STEP), s);
    EXPECT_EQ(psp_load_u32(CTX), 36u);
  }
}

TEST_F(TopicStepTest, OnScreenDrawsThePanel) {
  // The update answer is compared as a whole word, and only 0 and 3 leave this path in these
  // tests. 0x100 has a zero low byte but still keeps the window open, unlike the answer of the
  // give call, which is judged by its low byte.
  for (const u32 answer : {1u, 2u, 4u, 0x100u}) {
    update_answer = answer;
    psp_store_u32(CTX + LOBBY_CONTEXT_WORD_4, 83);
    step();
    EXPECT_EQ(lines(), (Events{"update", "panel code 83"}));
    EXPECT_EQ(psp_load_u32(CTX), 36u);
  }
}

TEST_F(TopicStepTest, CodeOutsideTheTableEndsAndClearsTheMark) {
  // The valid codes are 0 to 102, so 103 is the first one outside. 0x80000000 and 0xFFFFFFFF are
  // negative as signed numbers and would pass a signed check against 103, then index far outside
  // the table; the bound has to be unsigned.
  for (const u32 code : {103u, 104u, 0x80000000u, 0xFFFFFFFFu}) {
    for (const u32 answer : {0u, 3u}) {
      SCOPED_TRACE(code);
      camera_mode = answer == 3 ? 1 : 0;
      psp_store_u32(CTX + LOBBY_CONTEXT_WORD_4, code);
      // The mark is set beforehand so that the zero read after the step proves it was cleared
      // rather than never set.
      psp_store_u8(CHAR + LOBBY_CHARACTER_TALK_MARK, 1);
      update_answer = answer;
      step();
      EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_TALK_MARK), 0u);
      expect_ended();
      Events expected = {"update"};
      if (answer == 3) expected.push_back("shake 10");
      EXPECT_EQ(lines(), ending(expected));
    }
  }
}

TEST_F(TopicStepTest, SecondOptionRunsTheSameCase) {
  // Table entries are 4-byte case addresses, so code 7 lives at offset 28. With answer 3 the step
  // must reach the same case that answer 0 reaches, seen here by flag 385, the first row of
  // FLAG_REWARD_CASES.
  psp_store_u32(TOPIC_TABLE + 4 * 7, 0x09a961dc);
  psp_store_u32(CTX + LOBBY_CONTEXT_WORD_4, 7);
  update_answer = 3;
  step();
  EXPECT_EQ(lines(), ending({"update", "flag 385"}));
}

struct CaseRow {
  u32 address;
  Events given;    // events of the case when the items were given (or when nothing is asked)
  Events refused;  // when give_item_if_room refused; empty: the case gives nothing
};

// Each list is in call order. Where a case gives items, the give comes first and a refusal stops
// it there, so neither a flag is set nor a condition asked. Rows with a condition list the second
// flag too, which relies on the fixture's starting condition answer being one that passes.
const CaseRow FLAG_REWARD_CASES[] = {
    {0x09a961dc, {"flag 385"}, {}},
    {0x09a961f4, {"flag 386"}, {}},
    {0x09a9620c, {"flag 387"}, {}},
    {0x09a96224, {"give 907 x1", "flag 388"}, {"give 907 x1"}},
    {0x09a9625c, {"flag 389"}, {}},
    {0x09a96274, {"give 907 x2", "flag 390"}, {"give 907 x2"}},
    {0x09a962ac, {"flag 391"}, {}},
    {0x09a962c4, {"give 907 x4", "flag 392"}, {"give 907 x4"}},
    {0x09a962fc, {"flag 393"}, {}},
    {0x09a96314, {"give 907 x8", "flag 394"}, {"give 907 x8"}},
    {0x09a9634c, {"flag 395"}, {}},
    {0x09a96364, {"give 914 x1", "flag 396"}, {"give 914 x1"}},
    {0x09a9639c, {"flag 397"}, {}},
    {0x09a963b4, {"give 908 x2", "flag 398"}, {"give 908 x2"}},
    {0x09a963ec, {"flag 399"}, {}},
    {0x09a96404, {"flag 400"}, {}},
    {0x09a9641c, {"flag 401"}, {}},
    {0x09a96434, {"flag 1"}, {}},
    {0x09a9644c, {"flag 1", "flag 219"}, {}},
    {0x09a96474, {"flag 3"}, {}},
    {0x09a9648c, {"flag 5"}, {}},
    {0x09a964a4, {"flag 10"}, {}},
    {0x09a964bc, {"flag 11"}, {}},
    {0x09a964d4, {"flag 92"}, {}},
    {0x09a964ec, {"flag 190"}, {}},
    {0x09a96504, {"flag 191"}, {}},
    {0x09a9651c, {"flag 192"}, {}},
    {0x09a96534, {"give 903 x3", "flag 193"}, {"give 903 x3"}},
    {0x09a9656c, {"flag 194"}, {}},
    {0x09a96584, {"give 904 x1", "flag 195"}, {"give 904 x1"}},
    {0x09a965bc, {"flag 196"}, {}},
    {0x09a965d4, {"give 904 x3", "flag 197"}, {"give 904 x3"}},
    {0x09a9660c, {"flag 198"}, {}},
    {0x09a966ec, {"flag 12"}, {}},
    {0x09a96704, {"flag 28"}, {}},
    {0x09a9671c, {"give 6 x1", "flag 35"}, {"give 6 x1"}},
    {0x09a96754, {"give 912 x1", "flag 36"}, {"give 912 x1"}},
    {0x09a9678c, {"give 913 x1", "flag 45"}, {"give 913 x1"}},
    {0x09a967c4, {"give 223 x5", "flag 82"}, {"give 223 x5"}},
    {0x09a967fc, {"give 944 x5", "flag 83"}, {"give 944 x5"}},
    {0x09a96834, {"give 945 x5", "flag 84"}, {"give 945 x5"}},
    {0x09a9686c, {"give 224 x3", "flag 85"}, {"give 224 x3"}},
    {0x09a968a4, {"give 946 x5", "flag 86"}, {"give 946 x5"}},
    {0x09a968dc, {"give 225 x3", "flag 87", "condition 101", "flag 454"}, {"give 225 x3"}},
    {0x09a96944, {"give 225 x5", "flag 447"}, {"give 225 x5"}},
    {0x09a9697c, {"give 947 x5", "flag 88", "condition 103", "flag 455"}, {"give 947 x5"}},
    {0x09a969e4, {"give 947 x5", "flag 448"}, {"give 947 x5"}},
    {0x09a96a1c, {"give 226 x3", "flag 89", "condition 105", "flag 456"}, {"give 226 x3"}},
    {0x09a96a84, {"give 226 x5", "flag 449"}, {"give 226 x5"}},
    {0x09a96abc, {"give 226 x10", "flag 450"}, {"give 226 x10"}},
    {0x09a96af4, {"give 227 x5", "flag 451"}, {"give 227 x5"}},
    {0x09a96b2c, {"give 228 x3", "flag 452"}, {"give 228 x3"}},
    {0x09a96b64, {"flag 453"}, {}},
    {0x09a96b7c, {"flag 367"}, {}},
};

TEST_F(TopicStepTest, FlagAndRewardCases) {
  u32 code = 0;
  for (const CaseRow& c : FLAG_REWARD_CASES) {
    SCOPED_TRACE(c.address);
    // The code is just a free table slot for the case address and has no tie to the case itself.
    // The remainder keeps it within 0 to 102, so adding rows can't push it past the bound.
    code = (code + 1) % 103;
    give_answer = 0x4401;  // judged by the low byte: given
    close_topic(code, c.address);
    EXPECT_EQ(lines(), ending(Events{"update"} + c.given));
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_TALK_MARK), 0u);
    expect_ended();
    // A case that gives nothing never looks at the give answer, so a second run would log its flag
    // again instead of stopping early.
    if (c.refused.empty()) continue;
    // 0x4400 is nonzero as a word but its low byte is 0, so it must count as refused. Testing the
    // full register would take it for a success.
    give_answer = 0x4400;
    close_topic(code, c.address);
    EXPECT_EQ(lines(), ending(Events{"update"} + c.refused));
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_TALK_MARK), 0u);
  }
}

TEST_F(TopicStepTest, SecondFlagNeedsItsCondition) {
  // A nonzero answer is not enough to pass: 2 and 0x100 are turned down just like 0. The items and
  // the first flag stand either way, since they come before the condition is asked.
  for (const u32 answer : {0u, 2u, 0x100u}) {
    condition_answer = answer;
    close_topic(41, 0x09a9697c);
    EXPECT_EQ(lines(), ending({"update", "give 947 x5", "flag 88", "condition 103"}));
  }
}

class TopicMiscCasesTest : public TopicStepTest {
 protected:
  void SetUp() override {
    TopicStepTest::SetUp();
    // The number list picks the argument registers that go into the log line, so {1} logs A1, as
    // in "counter 1500". A0 is checked in the lambda instead, because it holds an object address.
    logged_args(lt::talk_members_clear_marks::address, "clear marks", {}, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
    });
    logged_args(gs::id_condition_set_1208::address, "level", {}, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
    });
    logged_args(eb::counter_696f0_add_capped::address, "counter", {1}, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
    });
    logged_args(lt::lobby_post_msg::address, "message", {1}, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
    });
  }
};

TEST_F(TopicMiscCasesTest, FlagsWithMarksCountersAndMessages) {
  close_topic(0, 0x09a960fc);
  EXPECT_EQ(lines(), ending({"update", "flag 383", "clear marks", "level"}));
  close_topic(1, 0x09a96128);
  EXPECT_EQ(lines(), ending({"update", "counter 1500", "sound 8", "message 1", "flag 0", "flag 384"}));
  close_topic(2, 0x09a96178);
  // This case joins the two before it: the counter, sound, message and flag 0 of the second, then
  // the whole of the first. Flag 384 is not set here.
  EXPECT_EQ(lines(),
            ending({"update", "counter 1500", "sound 8", "message 1", "flag 0", "flag 383", "clear marks", "level"}));
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_TALK_MARK), 0u);
}

class TopicStoreEntryTest : public TopicStepTest {
 protected:
  u32 entry_answer = 0;
  u32 notice_buffer = 0;
  void SetUp() override {
    TopicStepTest::SetUp();
    // Two 16-bit text ids stand side by side. They show up in decimal in the log, 0x123 as "text
    // 291" and 0x456 as "text 1110".
    psp_store_u16(NO_ROOM_NOTICE_TEXT_IDS, 0x123);
    psp_store_u16(NO_ROOM_NOTICE_TEXT_IDS + 2, 0x456);
    logged_args(eb::store_entry_list_add::address, "entry", {1, 2, 3}, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = entry_answer;
    });
    logged_args(eb::ui_request_push::address, "push", {1, 2, 3}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
    });
    logged_args(lt::lobby_msg_text::address, "text", {1}, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_OBJ);
      // The returned pointer carries the text id in its low half, so the format stub can tell
      // which text landed in which argument: 0x123 comes back as 0x09B60123.
      reg(R_V0) = 0x09B60000 + reg(R_A1);
    });
    logged_args(eb::game_data_table7_record::address, "record", {1}, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = 0x09B70000;
    });
    logged_args(eb::sprintf::address, "format", {}, [this] {
      EXPECT_EQ(reg(R_A1), NO_ROOM_NOTICE_FORMAT);
      EXPECT_EQ(reg(R_A2), 0x09B60123u);
      EXPECT_EQ(reg(R_A3), 0x09B70000u);
      EXPECT_EQ(reg(R_T0), 0x09B60456u);
      // The scratch area of the topic step's 288-byte frame, above its saved registers.
      EXPECT_EQ(reg(R_A0), reg(R_SP) + 32);
      // Kept for the notice stub, which checks that the text just formatted is the one posted.
      // This only works when the format call comes before the notice.
      notice_buffer = reg(R_A0);
    });
    logged_args(eb::ui_request_push_alloc::address, "notice", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), notice_buffer);
    });
  }
};

TEST_F(TopicStoreEntryTest, AddedEntrySetsTheFlag) {
  // Only the low 16 bits of the answer count, and 0xFFFF there means no room. 0xFFFE is the
  // nearest value that still succeeds, and 0x10000 reads as 0, so it also counts as added.
  for (const u32 answer : {0u, 5u, 0xFFFEu, 0x10000u}) {
    entry_answer = answer;
    close_topic(9, 0x09a96624);
    EXPECT_EQ(lines(), ending({"update", "entry 1 435 0", "flag 199", "push 8 0 435"}));
  }
}

TEST_F(TopicStoreEntryTest, NoRoomPostsTheNotice) {
  // 0x7FFFF differs from 0xFFFF as a word but has the same low half, so both mean no room. Flag
  // 199 then stays unset and the menu gets the formatted notice instead of the "push 8 0 435"
  // request.
  for (const u32 answer : {0xFFFFu, 0x7FFFFu}) {
    entry_answer = answer;
    close_topic(9, 0x09a96624);
    EXPECT_EQ(lines(), ending({"update", "entry 1 435 0", "text 291", "record 435", "text 1110", "format", "notice"}));
  }
}

class TalkPlainStepTest : public TopicStepTest {};

TEST_F(TalkPlainStepTest, StepsByTheStepByte) {
  logged_args(lt::talk_start::address, "start", {}, [this] {
    EXPECT_EQ(reg(R_A0), CTX);
    EXPECT_EQ(reg(R_A1), CHAR);
  });
  logged_args(lt::talk_text_step::address, "text", {}, [this] {
    EXPECT_EQ(reg(R_A0), CTX);
    reg(R_V0) = 0;
  });
  // With a partner, step 0 starts the talk, moves to 1 and returns 2; step 1 returns 0, as the
  // text stub does, and stays; other steps return 2 and change nothing. Without a partner the
  // result is 3 and the mode drops to 0, but the step byte is left as it was, even at step 0.
  const struct {
    u32 partner, step, result, step_after, mode_after;
    Events events;
  } cases[] = {
      {CHAR, 0, 2, 1, 6, {"start"}},       {CHAR, 1, 0, 1, 6, {"text"}},  {CHAR, 2, 2, 2, 6, {}},
      {CHAR, 0xFF, 2, 0xFF, 6, {}},        {0, 1, 3, 1, 0, {}},           {0, 0, 3, 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    clear_log();
    psp_store_u32(PLAYER + 756, c.partner);
    // The mode starts nonzero so that the drop to 0 in the rows without a partner can be seen.
    psp_store_u32(CTX, 6);
    psp_store_u8(CTX + 57, c.step);
    reg(R_A0) = CTX;
    call(lt::talk_plain_step::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(lines(), c.events);
    EXPECT_EQ(psp_load_u8(CTX + 57), c.step_after);
    EXPECT_EQ(psp_load_u32(CTX), c.mode_after);
  }
}

TEST_F(TalkPlainStepTest, TopicRequestSetsModeCodeAndStep) {
  // The nonzero fill makes cleared bytes visible, and the two bytes on either side of the cleared
  // four catch a store that is too wide or misplaced.
  for (u32 i = 0; i < 8; ++i) psp_store_u8(CTX + 18 + i, 0xAA);
  reg(R_A0) = CTX;
  reg(R_A1) = 77;
  call(lt::topic_request::address);
  EXPECT_EQ(psp_load_u32(CTX), 36u);
  EXPECT_EQ(psp_load_u32(CTX + 4), 77u);
  const u32 bytes[] = {0xAA, 0xAA, 0, 0, 0, 0, 0xAA, 0xAA};  // +18..+25: only +20..+23 cleared
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u8(CTX + 18 + i), bytes[i]) << i;
}

}  // namespace
