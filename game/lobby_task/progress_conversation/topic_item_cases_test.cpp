// The topic cases with notices and item gifts, the item delivery and the conversation end: gift
// counters that never go below 0, pending pairs and stored counts cleared only when given, the
// stage bits of item 918, the delivery's pouch and box shares, and the camera release.
#include <utility>

#include "game/lobby_task/progress_conversation/topic_step_test_fixture.h"

namespace {

using namespace topic_step_test;

// Runs the topic step's item cases against guest memory and compares the calls they make, in
// order, with the expected lines. Each test seeds the partner's records and the context, sets the
// answers the fakes return, closes a topic at a case's address, then checks the calls and the
// stored values. The first fixture ties the partner to record 3. The delivery fixture builds on it
// with fakes for storage, notices and partner points, because that case keeps the conversation
// going while the others run through its end.
constexpr u32 ID = 3;
// Both record groups have a stride of 112 bytes, so id 3 lies 336 (0x150) past each base: STATE +
// 0x6984C here and STATE + 0x69D3C for the saved record.
constexpr u32 TALK_RECORD = STATE + 0x696FC + 112 * ID;
constexpr u32 SAVED_RECORD = STATE + 0x69BEC + 112 * ID;
constexpr u32 REWARD_PAIR = 0x09B58000;

class TopicItemCasesTest : public TopicStepTest {
 protected:
  void SetUp() override {
    TopicStepTest::SetUp();
    // The cases pick the partner's records by this halfword, and it is also the 3 in the expected
    // partner calls.
    psp_store_u16(CHAR + LOBBY_CHARACTER_RECORD, ID);
    logged_args(gs::partner_state_bit_set::address, "bit set", {1, 2}, [this] {
      EXPECT_EQ(reg(R_A0), SUB_OBJECT);
    });
  }
};

TEST_F(TopicItemCasesTest, FlagCases) {
  logged_args(lt::lobby_post_msg::address, "message", {1}, [this] {
    EXPECT_EQ(reg(R_A0), CTX);
  });
  logged_args(eb::state_bits_6ade8_set::address, "6ade8", {1}, [this] {
    EXPECT_EQ(reg(R_A0), STATE);
  });
  logged_args(eb::state_bits_6adf0_clear_by_id::address, "6adf0", {1}, [this] {
    EXPECT_EQ(reg(R_A0), STATE);
  });
  close_topic(12, lt::topic_flags_457_367::address);
  EXPECT_EQ(lines(), ending({"update", "flag 457", "flag 367"}));
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_TALK_MARK), 0u);
  close_topic(13, lt::topic_flag_466_notice::address);
  // The flag comes first, then lobby message 22, then the two state-bit calls, both for 58.
  EXPECT_EQ(lines(), ending({"update", "flag 466", "message 22", "6ade8 58", "6adf0 58"}));
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_TALK_MARK), 0u);
  expect_ended();
}

// The four counters are the bytes at 0x696F8 to 0x696FB, directly below the talk records, so a
// wrong index would hit a neighbour or a record.
TEST_F(TopicItemCasesTest, GiftCountersLoseTenNeverBelowZero) {
  const struct {
    u32 address, item, count, counter;
  } gifts[] = {{0x09a97b84, 916, 2, 0}, {0x09a97bf8, 916, 3, 1}, {0x09a97c6c, 916, 4, 2}, {0x09a97ce0, 917, 2, 3}};
  // The byte is lowered by 10 and then read as signed. 5 becomes -5 and is stored as 0; 0x85
  // becomes 0x7B, still positive, and stays; 0x90 becomes 0x86, which reads as negative, so it
  // ends at 0. The last two rows are refusals: only the low byte of the answer counts, so 0x100 is
  // one too.
  const struct {
    u32 before, given, after;
  } counts[] = {{25, 1, 15}, {10, 1, 0}, {5, 1, 0}, {0x85, 1, 0x7B}, {0x90, 1, 0}, {5, 0, 5}, {40, 0x100, 40}};
  for (const auto& g : gifts) {
    for (const auto& c : counts) {
      SCOPED_TRACE(g.address);
      SCOPED_TRACE(c.before);
      for (u32 i = 0; i < 4; ++i) psp_store_u8(STATE + 0x696F8 + i, 0x33);
      psp_store_u8(STATE + 0x696F8 + g.counter, c.before);
      // A page other than 0, so that the reset shows. The case clears it whether or not the gift
      // was taken.
      psp_store_u16(CTX + 60, 9);
      give_answer = c.given;
      close_topic(80, g.address);
      EXPECT_EQ(lines(), ending({"update", "give " + num(g.item) + " x" + num(g.count)}));
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u8(STATE + 0x696F8 + i), i == g.counter ? c.after : 0x33u);
      EXPECT_EQ(psp_load_u16(CTX + 60), 0u);
    }
  }
}

TEST_F(TopicItemCasesTest, PendingRewardClearedWhenGiven) {
  // Two entries of the topic step share this behaviour, so both run the same checks.
  for (const u32 address : {0x09a97d54u, 0x09a9800cu}) {
    for (const u32 given : {1u, 0u}) {
      SCOPED_TRACE(address);
      psp_store_u16(TALK_RECORD + 18, 907);
      psp_store_u16(TALK_RECORD + 20, 0xFFFE);  // -2, passed on signed
      psp_store_u16(CTX + 60, 9);
      give_answer = given;
      close_topic(82, address);
      // The count is sign-extended from 16 bits before the call: 0xFFFE arrives as 0xFFFFFFFE.
      Events expected = {"update", "give 907 x" + num(0xFFFFFFFE)};
      if (given) expected.push_back("bit set 3 1");
      EXPECT_EQ(lines(), ending(expected));
      // A refused gift leaves the pair pending and sets no state bit, yet the conversation still
      // ends and the page is reset.
      EXPECT_EQ(psp_load_u16(TALK_RECORD + 18), given ? 0u : 907u);
      EXPECT_EQ(psp_load_u16(TALK_RECORD + 20), given ? 0u : 0xFFFEu);
      EXPECT_EQ(psp_load_u16(CTX + 60), 0u);
      EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_TALK_MARK), 0u);
    }
  }
}

// One entry serves four topic codes and chooses the count and the bits from the code, so here the
// code passed to close_topic matters.
TEST_F(TopicItemCasesTest, Item918StagesByTopicCode) {
  const struct {
    u32 code, count, set, cleared;
  } cases[] = {
      {101, 3, 0x40, 0x80}, {100, 2, 0x10, 0x20}, {99, 2, 0x04, 0x08}, {96, 1, 0x01, 0x02},
  };
  // Two stage words with every bit the other way, so each bit a case sets or clears, and each it
  // must leave, shows.
  for (const auto& c : cases) {
    for (const auto& [given, before] : {std::pair{1u, 0x5AAAu}, {1u, 0xA555u}, {0u, 0x5AAAu}}) {
      SCOPED_TRACE(c.code);
      SCOPED_TRACE(before);
      psp_store_u16(SAVED_RECORD + 32, before);
      psp_store_u16(CTX + 60, 9);
      psp_store_u8(CTX + 8, 1);  // busy until the conversation ends
      give_answer = given;
      close_topic(c.code, lt::topic_item_918_stages::address);
      EXPECT_EQ(lines(), ending({"update", "give 918 x" + num(c.count)}));
      expect_ended();
      // For code 101, 0x5AAA gains 0x40 and loses 0x80, giving 0x5A6A; 0xA555 already has 0x40 set
      // and 0x80 clear, so it stays the same.
      EXPECT_EQ(psp_load_u16(SAVED_RECORD + 32), given ? (before | c.set) & ~c.cleared : before);
      EXPECT_EQ(psp_load_u16(CTX + 60), 0u);
      EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_TALK_MARK), 0u);
    }
  }
}

TEST_F(TopicItemCasesTest, StoredItemsEmptiedWhenGiven) {
  const struct {
    u32 address, item, offset;
  } cases[] = {{0x09a98158, 1044, 36}, {0x09a981b0, 1045, 37}};
  for (const auto& c : cases) {
    // A count of 0 is still offered, and 200 is passed on whole: these cases have no cap at 99,
    // unlike the stored gifts 919 and 920.
    for (const u32 stored : {0u, 7u, 200u}) {
      for (const u32 given : {1u, 0u}) {
        SCOPED_TRACE(c.item);
        psp_store_u8(SAVED_RECORD + 36, 0x11);
        psp_store_u8(SAVED_RECORD + 37, 0x11);
        psp_store_u8(SAVED_RECORD + c.offset, stored);
        psp_store_u16(CTX + 60, 9);
        give_answer = given;
        close_topic(97, c.address);
        EXPECT_EQ(lines(), ending({"update", "give " + num(c.item) + " x" + num(stored)}));
        EXPECT_EQ(psp_load_u8(SAVED_RECORD + c.offset), given ? 0u : stored);
        // The offsets are 36 and 37, which add up to 73, so 73 minus one gives the other.
        EXPECT_EQ(psp_load_u8(SAVED_RECORD + 73 - c.offset), 0x11u);  // the other count
        EXPECT_EQ(psp_load_u16(CTX + 60), 0u);
      }
    }
  }
}

TEST_F(TopicItemCasesTest, ConversationEndReleasesTheCamera) {
  // Only a low byte of 1 in the camera check's answer leads to the request: 0x301 does, 0 and 2 do
  // not.
  for (const u32 mode : {1u, 0x301u, 0u, 2u}) {
    camera_mode = mode;
    close_topic(12, lt::topic_flags_457_367::address);
    Events expected = {"update", "flag 457", "flag 367"};
    if ((mode & 0xFF) == 1) expected.push_back("shake 10");
    EXPECT_EQ(lines(), ending(expected));
  }
}

// The fakes read pouch_left, box_left and points_answer when they are called, so a test sets them
// before it calls deliver. They stand for the state after the items were taken; the counts before
// that come from the context.
class TopicItemDeliveryTest : public TopicItemCasesTest {
 protected:
  u32 pouch_left = 0, box_left = 0, points_answer = 0;
  void SetUp() override {
    TopicItemCasesTest::SetUp();
    // Differs from the 300 that deliver puts in the partner's record, which shows the source of
    // each id: the pouch call and the notice use the record's item, while the box call and both
    // left-over counts use this one.
    psp_store_u16(CTX + 0x12DA4, 301);      // the item the counts were taken for
    psp_store_u16(REWARD_PAIR, 950);
    psp_store_u16(REWARD_PAIR + 2, 0xFFFD);
    logged_args(eb::pouch_list_count_add::address, "pouch", {1, 2}, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
    });
    // The copy needs the player's object, which the case holds only until the left-over pouch
    // count takes over its register.
    logged_args(eb::pouch_load_copy::address, "copy", {}, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
    });
    logged_args(eb::box_list_item_remove::address, "box", {1, 2}, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
    });
    fake_fn(eb::record_pair_table_lookup::address, [this] {
      EXPECT_EQ(reg(R_A1), 301u);
      reg(R_V0) = pouch_left;
    });
    fake_fn(eb::box_list_item_count::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), 301u);
      reg(R_V0) = box_left;
    });
    logged_args(eb::ui_request_push::address, "notice", {1, 2, 3}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
    });
    logged_args(gs::partner_points_add::address, "points", {1, 2}, [this] {
      EXPECT_EQ(reg(R_A0), SUB_OBJECT);
      EXPECT_EQ(psp_load_u16(TALK_RECORD + 18), 0u);  // the request is cleared first
      EXPECT_EQ(psp_load_u16(TALK_RECORD + 20), 0u);
      reg(R_V0) = points_answer;
    });
    logged_args(gs::partner_level_notice::address, "level", {1}, [this] {
      EXPECT_EQ(reg(R_A0), SUB_OBJECT);
    });
    logged_args(gs::partner_state_bit_clear::address, "bit clear", {1, 2}, [this] {
      EXPECT_EQ(reg(R_A0), SUB_OBJECT);
    });
    logged_args(gs::reward_pair_pick::address, "pick", {1, 2}, [this] {
      EXPECT_EQ(reg(R_A0), SUB_OBJECT);
      reg(R_V0) = REWARD_PAIR;
    });
  }
  // One delivery of item 300: answer, pouch and box counts, the number requested. The
  // conversation goes on.
  void deliver(u32 answer, u32 pouch, u32 box, u32 need) {
    psp_store_u8(CTX + 56, answer);
    psp_store_u16(CTX + 0x12DA6, pouch);
    psp_store_u16(CTX + 0x12DA8, box);
    psp_store_u16(TALK_RECORD + 18, 300);
    psp_store_u16(TALK_RECORD + 20, need);
    // Set beforehand so that leaving through the conversation end, which clears the mark, would be
    // noticed below.
    psp_store_u8(CHAR + LOBBY_CHARACTER_TALK_MARK, 1);
    close_topic(83, lt::topic_item_delivery::address);  // not the follow-up's code
    EXPECT_EQ(psp_load_u32(CTX), 36u);
    EXPECT_EQ(psp_load_u8(CTX + LOBBY_CONTEXT_TOPIC_TALK_STEP), 1u);
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_TALK_MARK), 1u);  // no conversation end
  }
  // A refusal opens topic 84 at page 30 and keeps the request, so the partner still waits for item
  // 300.
  void expect_refused(const Events& first) {
    EXPECT_EQ(lines(), Events{"update"} + first);
    EXPECT_EQ(psp_load_u32(CTX + LOBBY_CONTEXT_WORD_4), 84u);
    EXPECT_EQ(psp_load_u16(CTX + 60), 30u);
    EXPECT_EQ(psp_load_u16(TALK_RECORD + 18), 300u);
  }
  // The events of a completed delivery after the item calls.
  static Events completed(u32 notice, bool level_rose) {
    Events e = {"notice 1 " + num(notice) + " 300", "points 3 15"};
    if (level_rose) e.push_back("level 3");
    return e + Events{"bit clear 3 3", "bit set 3 5", "pick 3 1"};
  }
  // Topic 85 opens at page 28, and the picked pair now fills the fields the request held; 0xFFFD
  // is copied unchanged as a halfword.
  void expect_completed() {
    EXPECT_EQ(psp_load_u32(CTX + LOBBY_CONTEXT_WORD_4), 85u);
    EXPECT_EQ(psp_load_u16(CTX + 60), 28u);
    EXPECT_EQ(psp_load_u16(TALK_RECORD + 18), 950u);
    EXPECT_EQ(psp_load_u16(TALK_RECORD + 20), 0xFFFDu);
  }
};

TEST_F(TopicItemDeliveryTest, SecondAnswerRefuses) {
  // The choice is tested as a whole byte against 0, so 0x80 refuses as 1 does, although 20 items
  // would cover the 5 requested.
  for (const u32 answer : {1u, 0x80u}) {
    deliver(answer, 10, 10, 5);
    expect_refused({"bit set 3 4", "sound 3"});
  }
}

TEST_F(TopicItemDeliveryTest, TooFewRefuses) {
  // 2 + 2 is less than 5. The accepting sound 0 has already played by then, but no storage call
  // follows.
  deliver(0, 2, 2, 5);
  expect_refused({"bit set 3 4", "sound 0"});
  deliver(0, 0, 0, 1);
  expect_refused({"bit set 3 4", "sound 0"});
}

TEST_F(TopicItemDeliveryTest, PouchFirstThenBox) {
  // In the first row the pouch gives its 3 and the box the other 2; 8 remain, so the notice is 16.
  // With an empty pouch both pouch calls are skipped. A need of 0 still makes them, with a change
  // of 0, but skips the box. The fifth row reports 1 left although 2 + 2 - 4 is 0, which shows
  // that the notice follows the counts read afterwards.
  const struct {
    u32 pouch, box, need, left_pouch, left_box;
    bool level;
    Events items;
    u32 notice;
  } cases[] = {
      {3, 10, 5, 0, 8, false, {"pouch 300 " + num(-3u), "copy", "box 301 2"}, 16},
      {7, 0, 5, 2, 0, true, {"pouch 300 " + num(-5u), "copy"}, 16},
      {5, 0, 5, 0, 0, false, {"pouch 300 " + num(-5u), "copy"}, 17},
      {0, 5, 5, 0, 0, true, {"box 301 5"}, 17},
      {2, 2, 4, 0, 1, false, {"pouch 300 " + num(-2u), "copy", "box 301 2"}, 16},
      {4, 0, 0, 4, 0, false, {"pouch 300 0", "copy"}, 16},
      {4, 1, 5, 0, 0, false, {"pouch 300 " + num(-4u), "copy", "box 301 1"}, 17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pouch);
    pouch_left = c.left_pouch;
    box_left = c.left_box;
    // Only the low byte tells of a level rise, so 0x200 means none.
    points_answer = c.level ? 0x201 : 0x200;
    deliver(0, c.pouch, c.box, c.need);
    EXPECT_EQ(lines(), (Events{"update", "bit set 3 4", "sound 0"} + c.items + completed(c.notice, c.level)));
    expect_completed();
  }
}

// The counts left are read as a signed pouch count and the box count: a sum of 0 only when both
// are empty.
TEST_F(TopicItemDeliveryTest, NoticeByWhatIsLeft) {
  pouch_left = 0xFFFF0000;  // a pouch answer of 0 in its low 16 bits
  box_left = 0;
  deliver(0, 5, 0, 5);
  EXPECT_EQ(lines(),
            (Events{"update", "bit set 3 4", "sound 0", "pouch 300 " + num(-5u), "copy"} + completed(17, false)));
}

}  // namespace
