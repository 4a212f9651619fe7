// The pair outcome's lines and effects through the overlay's effect tables, the pair index
// and sign, the dialog's fee and reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "kit_gen/lobby_task.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace lt = game::lobby_task;

constexpr u32 LOBBY = 0x09B40000, MENU = 0x08D00000;
// Only ids are encoded here and no text is stored, because the fakes below compare these addresses
// and never read through them.
constexpr u32 TEXT_BASE = 0x0A000000;  // lobby_msg_text answers TEXT_BASE + id

// The fakes collect what the routines post and format, and the routines are run directly on roster
// fields and outcome records written by the tests.
class PairPickTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = TEXT_BASE + (reg(R_A1) & 0xFFFF);
    });
    fake_fn(eb::ui_request_push_word::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      posted.push_back("word " + std::to_string(reg(R_A1) - TEXT_BASE));
    });
    // Instead of formatting, this keeps the format and two arguments, writes a one-letter line and
    // remembers its buffer, so the next fake can tell that this very line was posted.
    fake_fn(eb::sprintf::address, [this] {
      formatted = {reg(R_A1), reg(R_A2), reg(R_A3)};
      psp_store_u8(reg(R_A0), 'L');
      psp_store_u8(reg(R_A0) + 1, 0);
      line_at = reg(R_A0);
    });
    // The buffer's content is checked during the call, because it need not outlive the routine
    // that formatted it.
    fake_fn(eb::ui_request_push_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), line_at);
      EXPECT_EQ(psp_load_u8(reg(R_A1)), u32{'L'});
      posted.push_back("line");
    });
    // Message ids: effect entry k is 100 + k, outcome message m is 500 + m.
    for (u32 k = 0; k < 30; ++k) psp_store_u16(0x09B04F20 + 2 * k, 100 + k);
    for (u32 m = 0; m < 20; ++m) psp_store_u16(0x09B04FF8 + 2 * m, 500 + m);
  }
  // A row holds 28 records of 6 bytes, one for each unordered pair of seven categories, equal ones
  // included: 7 * 8 / 2 = 28. Row 2, pair 9 lies at 336 + 54 = 390.
  static u32 outcome_at(u32 row, u32 pair) { return PAIR_OUTCOMES + 168 * row + 6 * pair; }
  // Two effects of a kind byte and an amount byte, then the message number as a halfword. The
  // amounts are signed bytes, so 0xFE means -2.
  static void set_outcome(u32 row, u32 pair, u32 kind_a, u32 amount_a, u32 kind_b, u32 amount_b, u32 message) {
    const u32 e = outcome_at(row, pair);
    psp_store_u8(e, kind_a);
    psp_store_u8(e + 1, amount_a);
    psp_store_u8(e + 2, kind_b);
    psp_store_u8(e + 3, amount_b);
    psp_store_u16(e + 4, message);
  }
  // Kept in call order, so the test sees that the outcome message is posted before the effect
  // line.
  std::vector<std::string> posted;
  std::vector<u32> formatted;
  u32 line_at = 0;
};

TEST_F(PairPickTest, AnnouncePostsTheMessageAndTheEffectTexts) {
  psp_store_u32(ROSTER + LOBBY_ROSTER_GROUP_ROW, 2);
  psp_store_u32(ROSTER + LOBBY_ROSTER_PAIR_INDEX, 9);
  struct Case {
    u32 kind_a, amount_a, kind_b, amount_b;
    std::vector<u32> texts;  // effect entries, 0 for none
  } const cases[] = {
      {0, 0, 0, 0, {}},
      {2, 5, 0, 0, {5}},              // kind + 3
      {3, 0xFF, 0, 0, {13}},          // negative, kind 3: kind + 10
      {2, 0xFB, 0, 0, {6}},           // negative, another kind: entry 6
      {0, 0, 3, 0xFE, {6}},           // negative second kind 3 with a first kind of 0
      {4, 1, 3, 0xFE, {7, 13}},       // ... with a first kind of 4
      {1, 0, 12, 1, {4, 15}},         // a kind past the cases still has its text
      {0, 0, 2, 0, {5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind_a << " " << c.amount_a << " " << c.kind_b << " " << c.amount_b);
    // Message 7 gives text id 507, which is the "word 507" expected in every case.
    set_outcome(2, 9, c.kind_a, c.amount_a, c.kind_b, c.amount_b, 7);
    posted.clear();
    formatted.clear();
    run(gs::pair_outcome_announce::address);
    std::vector<std::string> want = {"word 507"};
    // When both kinds are 0 there is nothing to describe and only the message is posted.
    if (!c.texts.empty()) want.push_back("line");
    EXPECT_EQ(posted, want);
    if (c.texts.size() == 1) {
      // The third argument is compared with itself, since the format for a single effect has no
      // second text and the register may hold anything.
      EXPECT_EQ(formatted, (std::vector<u32>{0x09CCFFD8, TEXT_BASE + 100 + c.texts[0], formatted[2]}));
    }
    if (c.texts.size() == 2) {
      // Two effects share one line through a different format. Kinds 1 and 12 take entries 4 and
      // 15, so the arguments are ids 104 and 115.
      EXPECT_EQ(formatted, (std::vector<u32>{0x09CCFFE0, TEXT_BASE + 100 + c.texts[0], TEXT_BASE + 100 + c.texts[1]}));
    }
  }
}

TEST_F(PairPickTest, ApplyAddsBothEffectsThroughTheCaseTables) {
  // Addresses of the cases inside the routine, by kind. The routine jumps through the tables in
  // guest memory, so they must be filled before it runs.
  const u32 first[10] = {0x09c1daac, 0x09c1d9f0, 0x09c1da04, 0x09c1da18, 0x09c1da2c,
                         0x09c1da4c, 0x09c1da60, 0x09c1da74, 0x09c1da88, 0x09c1da9c};
  const u32 second[10] = {0x09c1db94, 0x09c1dad8, 0x09c1daec, 0x09c1db00, 0x09c1db14,
                          0x09c1db34, 0x09c1db48, 0x09c1db5c, 0x09c1db70, 0x09c1db84};
  for (u32 k = 0; k < 10; ++k) {
    // The two tables of ten words lie back to back, the second effect's first: 0x09CF93A0 + 40 =
    // 0x09CF93C8.
    psp_store_u32(0x09CF93C8 + 4 * k, first[k]);
    psp_store_u32(0x09CF93A0 + 4 * k, second[k]);
  }
  psp_store_u32(ROSTER + LOBBY_ROSTER_GROUP_ROW, 1);
  psp_store_u32(ROSTER + LOBBY_ROSTER_PAIR_INDEX, 3);
  // The byte of kind k (4: the s16) before and after.
  const u32 offsets[10] = {0, 0x6993A, 0x6993B, 0x6993C, 0x69938, 0x6993D, 0x6993E, 0x6993F, 0x69940, 0x69941};
  // Kind 10 is one past the tables and must change nothing, like kind 0.
  for (u32 a = 0; a < 11; ++a) {
    for (u32 b = 0; b < 11; ++b) {
      SCOPED_TRACE(testing::Message() << "kinds " << a << " " << b);
      // The cleared range reaches beyond the fields on both sides, so that a write next to them
      // can be noticed.
      for (u32 o = 0x69936; o < 0x69944; ++o) psp_store_u8(GAME_STATE + o, 0);
      // Starting close to the signed maximum shows that the sum wraps and is not clamped: 0x7FFE +
      // 15 = 0x800D.
      psp_store_u16(GAME_STATE + 0x69938, 0x7FFE);
      set_outcome(1, 3, a, 0xFE, b, 5, 0);  // -2 and +5
      run(gs::pair_outcome_apply::address);
      EXPECT_EQ(reg(R_A0), GAME_STATE + GAME_STATE_ROSTER_MODE);
      // The expected state is worked out separately. Kind 4 counts three times its amount, so -2
      // and 5 become -6 and 15, and the same kind twice adds up: a byte gets 0xFE + 5 = 3 after
      // wrapping.
      u32 half = 0x7FFE, bytes[10] = {};
      if (a == 4) half = (half - 6) & 0xFFFF;
      if (b == 4) half = (half + 15) & 0xFFFF;
      if (a >= 1 && a <= 9 && a != 4) bytes[a] = (bytes[a] + 0xFE) & 0xFF;
      if (b >= 1 && b <= 9 && b != 4) bytes[b] = (bytes[b] + 5) & 0xFF;
      EXPECT_EQ(psp_load_u16(GAME_STATE + 0x69938), half);
      for (u32 k = 1; k < 10; ++k)
        if (k != 4) { EXPECT_EQ(psp_load_u8(GAME_STATE + offsets[k]), bytes[k]) << k; }
      EXPECT_EQ(psp_load_u8(GAME_STATE + 0x69936), 0u);
      EXPECT_EQ(psp_load_u8(GAME_STATE + 0x69942), 0u);
    }
  }
}

TEST_F(PairPickTest, SignGivesThePairIndexAndTheFirstAmountsSign) {
  psp_store_u32(ROSTER + LOBBY_ROSTER_GROUP_ROW, 3);
  // Row 3 starts at 3 * 16 = 48. The categories repeat every seven entries, so entry 7 has
  // category 0 and entry 13 has category 6.
  for (u32 c = 0; c < 16; ++c) psp_store_u8(ITEM_CATEGORIES + 48 + c, c % 7);
  // The index is the sum of 7, 6, 5 and so on for each category below the lower one, plus the
  // difference. Categories 2 and 5 give 7 + 6 + 3 = 16, in either order.
  const struct {
    u32 first, second, pair;
    u32 amount, sign;
  } cases[] = {
      {2, 5, 16, 1, 1}, {5, 2, 16, 0xFF, 0xFFFFFFFF}, {0, 0, 0, 0, 0}, {6, 6, 27, 0x7F, 1},
      {7, 13, 6, 0x80, 0xFFFFFFFF},  // categories 0 and 6
      {1, 1, 7, 3, 1}, {3, 4, 19, 0, 0},
  };
  for (const auto& c : cases) {
    psp_store_u32(ROSTER + LOBBY_ROSTER_FIRST_PICK, c.first);
    psp_store_u32(ROSTER + LOBBY_ROSTER_SECOND_PICK, c.second);
    // Only the first effect's amount decides the sign: 0x7F gives 1, 0x80 gives minus one and 0
    // gives 0.
    psp_store_u8(outcome_at(3, c.pair) + 1, c.amount);
    run(gs::pair_outcome_sign::address);
    EXPECT_EQ(psp_load_u32(ROSTER + LOBBY_ROSTER_PAIR_INDEX), c.pair) << c.first << " " << c.second;
    EXPECT_EQ(reg(R_V0), c.sign);
  }
  // Categories past the seven still sum: 9 and 9 sum 7+6+...+(-1) plus 0.
  psp_store_u8(ITEM_CATEGORIES + 48 + 0, 9);
  psp_store_u8(ITEM_CATEGORIES + 48 + 1, 9);
  psp_store_u32(ROSTER + LOBBY_ROSTER_FIRST_PICK, 0);
  psp_store_u32(ROSTER + LOBBY_ROSTER_SECOND_PICK, 1);
  run(gs::pair_outcome_sign::address);
  EXPECT_EQ(psp_load_u32(ROSTER + LOBBY_ROSTER_PAIR_INDEX), 27u);
  psp_store_u8(ITEM_CATEGORIES + 48 + 0, 8);
  psp_store_u8(ITEM_CATEGORIES + 48 + 1, 10);
  run(gs::pair_outcome_sign::address);
  EXPECT_EQ(psp_load_u32(ROSTER + LOBBY_ROSTER_PAIR_INDEX), 30u);  // 28 + 2
}

TEST_F(PairPickTest, CostAndReset) {
  // The fifth fee has its top bit set, to show that the halfword is sign extended: 0xFFF0 comes
  // back as 0xFFFFFFF0.
  for (u32 n = 0; n < 5; ++n) psp_store_u16(0x09CCF518 + 2 * n, n == 4 ? 0xFFF0 : 100 * (n + 1));
  // Marks just before and just after the five fees. Counts 0 and 6 would read them if the range
  // were not checked, but both must give 0.
  psp_store_u16(0x09CCF516, 77);
  psp_store_u16(0x09CCF522, 88);
  const std::pair<u32, u32> costs[] = {{0, 0}, {1, 100}, {4, 400}, {5, 0xFFFFFFF0}, {6, 0}, {0xFFFFFFFF, 0}};
  for (const auto& [n, fee] : costs) {
    run(gs::pair_pick_cost::address, n);
    EXPECT_EQ(reg(R_V0), fee) << n;
  }
  // Counts from the member records, so the reset test controls the number through the states it
  // stores.
  fake_fn(gs::roster_count_state3::address, [] {
    u32 n = 0;
    for (u32 i = 0; i < 5; ++i) n += psp_load_u8(member(i) + ROSTER_RECORD_STATE) == 3 ? 1 : 0;
    guest_regs.r[R_V0] = n;
  });
  for (const auto& [states, row] : std::vector<std::pair<std::vector<u32>, u32>>{
           {{3, 1, 3, 0, 3}, 2}, {{1, 1, 0, 0, 0}, 0xFFFFFFFF}}) {
    member_states(states);
    // Fills seven words with a mark beforehand, so a field that the reset writes can be told from
    // one that it leaves alone.
    for (const u32 o : {112u, 116u, 120u, 124u, 128u, 132u, 136u}) psp_store_u32(ROSTER + o, 0x55);
    run(gs::pair_pick_reset::address);
    EXPECT_EQ(psp_load_u32(ROSTER + LOBBY_ROSTER_PICK_STEP), 0u);
    EXPECT_EQ(psp_load_u32(ROSTER + LOBBY_ROSTER_FIRST_PICK), 0xFFFFFFFFu);
    EXPECT_EQ(psp_load_u32(ROSTER + LOBBY_ROSTER_SECOND_PICK), 0xFFFFFFFFu);
    EXPECT_EQ(psp_load_u32(ROSTER + LOBBY_ROSTER_PICK_PAGE), 0u);
    // The row is the joined count less one: three members in state 3 give row 2, and none gives
    // minus one.
    EXPECT_EQ(psp_load_u32(ROSTER + LOBBY_ROSTER_GROUP_ROW), row);
    EXPECT_EQ(psp_load_u32(ROSTER + LOBBY_ROSTER_PICK_LINE), 0u);
    // The mark survives, so the reset does not touch the choice; a caller that needs it at 0 must
    // clear it.
    EXPECT_EQ(psp_load_u32(ROSTER + LOBBY_ROSTER_CHOICE), 0x55u);
  }
}

}  // namespace
