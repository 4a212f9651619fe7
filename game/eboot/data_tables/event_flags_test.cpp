// The rotating event flags (advance, first rare, init, pick, try) over faked progress flags,
// and the progress level's threshold cases.
#include "game/eboot/data_tables/data_tables_test_fixture.h"
#include "game/eboot/sound_driver/work_area_members.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace data_tables_test;

// Indexed by threshold 0 to 14: progress_level_at_least loads its jump target from this table, so
// the order must match the order of its cases.
constexpr u32 LEVEL_CASES[15] = {0x08857aac, 0x08857ac0, 0x08857ad4, 0x08857aec, 0x08857b04,
                                 0x08857b1c, 0x08857b34, 0x08857b4c, 0x08857b64, 0x08857b7c,
                                 0x08857b94, 0x08857bac, 0x08857bc4, 0x08857bdc, 0x08857bf4};

// The flag calls are faked over a set, while the functions under test call each other for real.
// Sets and clears land in the log in call order, even when they change nothing; flag tests leave
// no trace there.
class EventFlagsTest : public DataTablesTest {
 protected:
  void SetUp() override {
    DataTablesTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, 0x08400000);
    // The word event_flags_advance loads into a0 before record_op_dispatch15, whose fake checks
    // for this value.
    psp_store_u32(0x09CFB798, 0x09D00000);
    for (u32 k = 0; k < 15; ++k) psp_store_u32(EVENT_FLAGS_PROGRESS_CASES + 4 * k, LEVEL_CASES[k]);
    fake_fn(eb::progress_flag_set::address, [this] { op('+'); });
    fake_fn(eb::progress_flag_clear::address, [this] { op('-'); });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      // A clear flag answers 0x100, not 0, so a caller that looks beyond the low byte of v0 fails
      // the test.
      reg(R_V0) = flags.count(reg(R_A1)) != 0 ? 1 : 0x100;
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08400000u);
      EXPECT_EQ(reg(R_A1), 1u);
      // The assertion leaves the fake when no draw is queued, so front() is not reached on an
      // empty vector.
      ASSERT_FALSE(draws.empty());
      reg(R_V0) = draws.front();
      draws.erase(draws.begin());
    });
    fake_fn(game::game_sub::record_op_dispatch15::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x09D00000u);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = sub_answer;
    });
  }
  void op(char what) {
    EXPECT_EQ(reg(R_A0), GS);
    log += what + std::to_string(reg(R_A1)) + " ";
    if (what == '+') flags.insert(reg(R_A1));
    else flags.erase(reg(R_A1));
  }
  void conditions(bool settings, u32 sub) {
    // 4 is the highest of the low three bits and 8 the first above them, so both sides of the
    // mask's edge are tried.
    psp_store_u32(GS + 0x6ADF8, settings ? 4 : 0x8);
    sub_answer = sub;
  }
  std::set<u32> flags;
  std::string log;
  std::vector<u32> draws;
  u32 sub_answer = 1;
};

TEST_F(EventFlagsTest, AdvanceSteps) {
  struct Case {
    std::set<u32> before;
    bool settings;
    u32 sub;
    std::vector<u32> draws;
    std::string log;
  };
  // Answers count by their low byte: 0x201 passes as 1 and 0x100 fails as 0. In the last case draw
  // 3 fails the one-in-eight test and logs -48, then 6 is even and picks 7, which clears 48 again.
  const Case CASES[] = {
      {{7, 93, 48}, true, 1, {}, "+37 -93 -48 "},
      {{37, 93}, false, 1, {4}, "+7 -93 -48 "},
      {{37, 7}, true, 0x100, {5}, "-7 +93 -48 "},
      {{37, 7}, true, 0x201, {}, "+49 +48 -7 -93 "},
      {{37, 7}, true, 0, {5}, "-7 +93 -48 "},
      {{37}, true, 1, {}, "+49 +48 -7 -93 "},
      {{37, 49, 7}, true, 1, {0x10008}, "+48 -7 -93 "},
      {{37, 49, 48}, true, 1, {3, 6}, "-48 +7 -93 -48 "},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.log);
    flags = c.before;
    log.clear();
    draws = c.draws;
    conditions(c.settings, c.sub);
    run(eb::event_flags_advance::address, GS);
    EXPECT_EQ(log, c.log);
    // A leftover draw means a branch drew fewer numbers than expected.
    EXPECT_TRUE(draws.empty());
  }
}

TEST_F(EventFlagsTest, PickTryAndInit) {
  draws = {2, 0x10001};
  run(eb::event_flags_pick_pair::address, GS);
  run(eb::event_flags_pick_pair::address, GS);
  EXPECT_EQ(log, "+7 -93 -48 -7 +93 -48 ");
  log.clear();
  // 8 & 7 is 0 and gives the rare state; 9 & 7 is 1 and only clears 48.
  draws = {8, 9};
  EXPECT_EQ(run(eb::event_flags_try_rare::address, GS), 1u);
  EXPECT_EQ(run(eb::event_flags_try_rare::address, GS), 0u);
  EXPECT_EQ(log, "+48 -7 -93 -48 ");
  log.clear();
  flags = {37};
  run(eb::event_flags_init::address, GS);
  EXPECT_EQ(log, "-7 +93 -48 +38 +94 +205 ");
  log.clear();
  // Without 37 init chooses 7, and it leaves 37 clear for event_flags_advance to set.
  flags = {};
  run(eb::event_flags_init::address, GS);
  EXPECT_EQ(log, "+7 -93 -48 +38 +94 +205 ");
}

TEST_F(EventFlagsTest, FirstRare) {
  struct Case {
    bool settings;
    std::set<u32> before;
    u32 level;
    std::string log;
  };
  // Level 2 just meets the threshold and 1 just misses it; a refusal at any condition must leave
  // the log empty.
  const Case CASES[] = {{true, {37}, 2, "+49 +48 -7 -93 +50 "}, {false, {37}, 2, ""}, {true, {}, 2, ""},
                        {true, {37}, 1, ""},                   {true, {37, 49}, 5, ""}, {true, {37}, 14, "+49 +48 -7 -93 +50 "}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.level * 100 + c.settings);
    flags = c.before;
    log.clear();
    conditions(c.settings, 1);
    psp_store_u16(GS + 0x4B8, c.level);
    run(eb::event_flags_first_rare::address, GS);
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(EventFlagsTest, ProgressLevel) {
  for (const u32 level : {0u, 1u, 5u, 14u, 200u}) {
    psp_store_u16(GS + 0x4B8, level);
    for (u32 t = 0; t < 15; ++t) {
      // The high half of a1 must be dropped: 0x30005 counts as threshold 5, where unmasked it
      // would exceed 14 and always answer 1.
      EXPECT_EQ(run(eb::progress_level_at_least::address, GS, 0x30000 + t), level >= t ? 1u : 0u) << level << " " << t;
      EXPECT_EQ(reg(R_A0), GS + 0x4A0);
    }
  }
  psp_store_u16(GS + 0x4B8, 0);
  for (u32 k = 0; k < 15; ++k) psp_store_u32(EVENT_FLAGS_PROGRESS_CASES + 4 * k, 0);  // not read for 15 and more
  // With the level at 0, an answer of 1 can come only from the early exit above threshold 14.
  for (const u32 t : {15u, 16u, 0xFFFFu}) EXPECT_EQ(run(eb::progress_level_at_least::address, GS, t), 1u) << t;
  run(eb::progress_level_set_max::address, GS);
  EXPECT_EQ(psp_load_u16(GS + 0x4B8), 14u);
  run(eb::progress_level_clear::address, GS);
  EXPECT_EQ(psp_load_u16(GS + 0x4B8), 0u);
}

}  // namespace
