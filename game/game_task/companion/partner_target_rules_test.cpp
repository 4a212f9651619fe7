/*
 * Checks how the partner judges an actor as a target: each test writes character fields as raw
 * bytes into guest memory, runs a routine by its address and reads the answer from v0. Random
 * draws and the monster overlays' kind tests are recorded in one log, so a test can check not only
 * the answer but also whether such a call was made. Memory and log persist between runs within a
 * test, so an expectation can depend on fields that earlier steps left behind, and the log has to
 * be cleared before its whole content is compared.
 */
#include "game/game_task/companion/partner_test_fixture.h"

namespace gt = game::game_task;

namespace {

// Starts with partner and actor in the same region, so the region test excludes nothing until a
// test moves the actor to REGION + 1.
class PartnerTargetRulesTest : public PartnerTest {
 protected:
  static constexpr u32 ACTOR = 0x08C40000;
  static constexpr u32 REGION = 7;

  void SetUp() override {
    PartnerTest::SetUp();
    psp_store_u16(PC + 666, REGION);
    psp_store_u16(ACTOR + 666, REGION);
    // The two addresses match the fixed ones the kind rules call for kinds 22 and 59. The lambdas
    // read overlay_answer at call time, so a test can change the answer between runs.
    logged(0x09D1E6E0, "kind22_test", {R_A0}, [this] { return overlay_answer; });
    logged(0x09D26A08, "kind59_test", {R_A0}, [this] { return overlay_answer; });
  }
  // Sets only kind, action and flag word; posture, sub-state, block byte and the two state bytes
  // keep their earlier values. The unflagged word is 0x8 rather than 0, so a routine that tested
  // for any nonzero word instead of bit 0x4 would fail.
  void actor(u32 kind, u32 group, u32 number, bool flagged) {
    psp_store_u8(ACTOR + 488, kind);
    psp_store_u8(ACTOR + 664, group);
    psp_store_u8(ACTOR + 665, number);
    psp_store_u32(ACTOR + 1592, flagged ? 0x4 : 0x8);
  }
  u32 listed(u32 kind, u32 group, u32 number) {
    actor(kind, group, number, false);
    reg(R_A0) = 0;  // the partner is not read
    reg(R_A1) = ACTOR;
    run(gt::target_listed_action_test::address);
    return reg(R_V0);
  }
  u32 excluded_flagged(u32 who = ACTOR) {
    reg(R_A0) = PC;
    reg(R_A1) = who;
    run(gt::companion_reject_marked_target::address);
    return reg(R_V0);
  }
  // The plain predicate's roll scan and kind rules, entered as the predicate hands over.
  void roll_entry(u32 i, u32 who, u32 roll) {
    // Entries are 8 bytes: the actor word at 0 and the roll at 5. The latch byte at 4 is left
    // alone because the exclusion scan does not read it.
    psp_store_u32(PC + 4644 + 8 * i, who);
    psp_store_u8(PC + 4649 + 8 * i, roll);
  }
  u32 overlay_answer = 0;
};

struct ListedCase {
  u32 kind, group, number, listed;
};

TEST_F(PartnerTargetRulesTest, ListedStatesByKindGroupAndNumber) {
  // The rows sit on both sides of each range edge: for kind 48, numbers 13 and 16 fall between
  // 8..12 and 17..21, and 22 and 27 between 17..21 and 28..30. Kinds 0, 49 and 16 show that a
  // listed action means nothing for an unlisted kind.
  const ListedCase cases[] = {
      {15, 3, 7, 1},  {45, 3, 7, 1},  {15, 3, 8, 0},  {15, 2, 7, 0},  {48, 3, 8, 1},  {86, 3, 12, 1},
      {48, 3, 13, 0}, {48, 3, 16, 0}, {48, 3, 17, 1}, {48, 3, 21, 1}, {48, 3, 22, 0}, {48, 3, 27, 0},
      {86, 3, 28, 1}, {86, 3, 30, 1}, {86, 3, 31, 0}, {48, 3, 7, 0},  {67, 3, 8, 1},  {87, 3, 9, 1},
      {67, 3, 10, 0}, {87, 3, 17, 1}, {67, 3, 21, 1}, {67, 3, 22, 0}, {67, 3, 16, 0}, {26, 2, 2, 1},
      {44, 2, 4, 1},  {26, 2, 24, 1}, {44, 2, 26, 1}, {26, 2, 27, 0}, {44, 2, 28, 1}, {26, 2, 3, 0},
      {14, 2, 25, 1}, {43, 2, 28, 1}, {14, 3, 2, 0},  {43, 2, 29, 0}, {51, 2, 4, 1},  {84, 2, 10, 1},
      {51, 2, 17, 1}, {51, 2, 11, 0}, {51, 3, 48, 1}, {84, 3, 50, 1}, {51, 3, 49, 1}, {51, 2, 49, 0},
      {84, 3, 51, 0}, {51, 3, 47, 0}, {83, 2, 34, 1}, {83, 3, 34, 0}, {83, 2, 33, 0}, {0, 3, 7, 0},
      {49, 3, 9, 0},  {16, 3, 7, 0},
  };
  for (const ListedCase& c : cases) {
    EXPECT_EQ(listed(c.kind, c.group, c.number), c.listed) << c.kind << " (" << c.group << ", " << c.number << ")";
  }
}

// engage is the expected v0; drew tells whether the random source must have been called, which the
// answer 0 alone cannot show.
struct EngageCase {
  u32 kind, group, number;
  bool flagged;
  s32 chance;
  u32 draw;
  u32 engage;
  bool drew;
};

TEST_F(PartnerTargetRulesTest, EngageAlwaysWhenListedElseByChanceInGroup3) {
  const EngageCase cases[] = {
      {15, 3, 7, false, 0, 0, 1, false},     // listed, though not flagged
      {30, 3, 1, false, 100, 0, 0, false},   // not flagged
      {27, 3, 1, true, 100, 0, 0, false},    // never by chance
      {28, 3, 1, true, 100, 0, 0, false},
      {31, 3, 1, true, 100, 0, 0, false},
      {68, 3, 1, true, 100, 0, 0, false},
      {77, 3, 1, true, 100, 0, 0, false},
      {30, 2, 1, true, 100, 0, 0, false},    // not in group 3
      {30, 3, 1, true, 50, 49, 1, true},
      {30, 3, 1, true, 50, 50, 0, true},
      {30, 3, 1, true, 50, 0x10000 + 149, 1, true},  // 16 bits of the draw, modulo 100
      {30, 3, 1, true, 0, 0, 0, true},
      {30, 3, 1, true, -5, 0, 0, true},
      {30, 3, 1, true, 100, 99, 1, true},
  };
  for (const EngageCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " chance " << c.chance << " draw " << c.draw);
    log.clear();
    actor(c.kind, c.group, c.number, c.flagged);
    // The chance is a signed byte: -5 is stored as 0xFB, and a draw of 0 must still fail, whereas
    // an unsigned reading of 251 would let it pass.
    psp_store_u8(PC + 4588, static_cast<u32>(c.chance));
    draw = c.draw;
    reg(R_A0) = PC;
    reg(R_A1) = ACTOR;
    run(gt::target_engage_decide::address);
    EXPECT_EQ(reg(R_V0), c.engage);
    // A draw may happen only after the flag, kind and group tests have passed. Chances of 0 and -5
    // still use up a draw although they cannot succeed.
    EXPECT_EQ(log, c.drew ? std::vector<std::string>{"random 0x8d00000 1"} : std::vector<std::string>{});
  }
}

struct SpecialCase {
  u32 posture, group, number, special;
};

TEST_F(PartnerTargetRulesTest, LinkedSpecialStates) {
  // Posture 2 is enough with any action, as (1, 27) and (4, 4) show; otherwise group and number
  // must match together, so (1, 27) with posture 0 fails.
  const SpecialCase cases[] = {
      {2, 1, 27, 1}, {2, 4, 4, 1}, {0, 0, 27, 1}, {1, 0, 58, 1}, {0, 1, 27, 0},
      {0, 0, 28, 0}, {3, 0, 57, 0}, {1, 2, 58, 0}, {0, 0, 0, 0},
  };
  for (const SpecialCase& c : cases) {
    psp_store_u8(LINKED + 640, c.posture);
    psp_store_u8(LINKED + 664, c.group);
    psp_store_u8(LINKED + 665, c.number);
    reg(R_A0) = PC;
    run(gt::linked_special_action_test::address);
    EXPECT_EQ(reg(R_V0), c.special) << c.posture << " (" << c.group << ", " << c.number << ")";
  }
}

TEST_F(PartnerTargetRulesTest, FlaggedPredicateOpening) {
  EXPECT_EQ(excluded_flagged(0), 0u) << "no actor";
  actor(30, 0, 0, false);
  // The actor is in another region and still gives 0, because the flag is tested before the
  // region.
  psp_store_u16(ACTOR + 666, REGION + 1);
  EXPECT_EQ(excluded_flagged(), 0u) << "a plain actor is not this predicate's";
  actor(30, 0, 0, true);
  EXPECT_EQ(excluded_flagged(), 1u) << "another region";
  psp_store_u16(ACTOR + 666, REGION);
  EXPECT_EQ(excluded_flagged(), 0u);
  actor(30, 5, 0, true);
  EXPECT_EQ(excluded_flagged(), 1u) << "leaving";
  // Group 0 again, or the leaving group would keep the answer at 1 and hide the block byte's
  // effect. Any nonzero block byte counts; 0x80 and 1 are both used here.
  actor(30, 0, 0, true);
  psp_store_u8(ACTOR + 1204, 0x80);
  EXPECT_EQ(excluded_flagged(), 1u) << "blocked";
  psp_store_u8(ACTOR + 1204, 0);
  // A listed state is judged by the region and the leaving group alone.
  actor(48, 3, 8, true);
  // State byte, sub-state 2 with a roll of 0, and block byte would each exclude an actor of kind
  // 48, but a listed state returns before they are read. The region result is taken earlier, so it
  // still counts.
  psp_store_u8(ACTOR + 1555, 1);
  psp_store_u8(ACTOR + 975, 2);
  roll_entry(0, ACTOR, 0);
  psp_store_u8(ACTOR + 1204, 1);
  EXPECT_EQ(excluded_flagged(), 0u);
  psp_store_u16(ACTOR + 666, REGION + 1);
  EXPECT_EQ(excluded_flagged(), 1u);
}

TEST_F(PartnerTargetRulesTest, RollListExcludesInSubstate2) {
  actor(30, 0, 0, true);
  roll_entry(3, ACTOR, 1);
  // A roll of 0 that belongs to another actor must not match.
  roll_entry(5, ACTOR + 4, 0);
  psp_store_u8(ACTOR + 975, 2);
  EXPECT_EQ(excluded_flagged(), 0u) << "rolled 1";
  // Entry 19 is the last of the 20, so the scan has to run to the end and not stop at entry 3,
  // which holds the same actor with a roll of 1.
  roll_entry(19, ACTOR, 0);  // a later entry with roll 0 counts as well
  EXPECT_EQ(excluded_flagged(), 1u);
  psp_store_u8(ACTOR + 975, 1);
  EXPECT_EQ(excluded_flagged(), 0u) << "the roll list is read in sub-state 2 only";
}

struct KindCase {
  u32 kind, group, number, posture, state_1555, state_1321, region;
  u32 excluded;
};

TEST_F(PartnerTargetRulesTest, FlaggedKindRules) {
  // Rows with one state byte set separate the kinds: 48, 86, 51 and 84 look at 1555 only, 15 and
  // 45 at 1321 only, 67 and 87 at either. The last row sets posture and both bytes for kind 30,
  // which has no rule.
  const KindCase cases[] = {
      {79, 0, 8, 0, 0, 0, REGION, 1}, {79, 0, 9, 0, 0, 0, REGION, 0}, {79, 1, 8, 0, 0, 0, REGION, 0},
      {20, 3, 4, 0, 0, 0, REGION, 1}, {39, 3, 32, 0, 0, 0, REGION, 1}, {20, 3, 8, 0, 0, 0, REGION, 0},
      {39, 4, 16, 0, 0, 0, REGION, 1}, {20, 4, 27, 0, 0, 0, REGION, 1}, {20, 4, 24, 0, 0, 0, REGION, 0},
      {39, 3, 7, 0, 0, 0, REGION, 1}, {20, 3, 9, 0, 0, 0, REGION, 1}, {20, 4, 25, 0, 0, 0, REGION, 1},
      {48, 0, 0, 0, 1, 0, REGION, 1}, {86, 0, 0, 0, 0, 1, REGION, 0}, {67, 0, 0, 0, 1, 0, REGION, 1},
      {87, 0, 0, 0, 0, 1, REGION, 1}, {67, 0, 0, 0, 0, 0, REGION, 0}, {14, 0, 0, 4, 0, 0, REGION, 1},
      {43, 0, 0, 3, 0, 0, REGION, 0}, {26, 0, 0, 4, 0, 0, REGION, 1}, {44, 0, 0, 1, 0, 0, REGION, 0},
      {76, 0, 0, 1, 0, 0, REGION, 1}, {88, 0, 0, 4, 0, 0, REGION, 0}, {81, 0, 0, 1, 0, 0, REGION, 1},
      {51, 0, 0, 0, 1, 0, REGION, 1}, {84, 0, 0, 0, 0, 1, REGION, 0}, {83, 2, 29, 0, 0, 0, REGION, 1},
      {83, 2, 30, 0, 0, 0, REGION, 0}, {83, 2, 31, 0, 0, 0, REGION, 1}, {83, 3, 33, 0, 0, 0, REGION, 0},
      {71, 3, 21, 0, 0, 0, REGION, 1}, {71, 3, 20, 0, 0, 0, REGION, 0}, {15, 0, 0, 0, 0, 1, REGION, 1},
      {45, 0, 0, 0, 1, 0, REGION, 0}, {30, 3, 4, 4, 1, 1, REGION, 0},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " (" << c.group << ", " << c.number << ") posture "
                                    << c.posture << " " << c.state_1555 << c.state_1321);
    // Flagged, since the predicate otherwise returns 0 at once. No row is a listed state, as those
    // return before the kind rules.
    actor(c.kind, c.group, c.number, true);
    psp_store_u8(ACTOR + 640, c.posture);
    psp_store_u8(ACTOR + 1555, c.state_1555);
    psp_store_u8(ACTOR + 1321, c.state_1321);
    EXPECT_EQ(excluded_flagged(), c.excluded);
  }
}

TEST_F(PartnerTargetRulesTest, OverlayTestsOfKinds22And59) {
  for (u32 kind : {22u, 59u}) {
    const std::string name = kind == 22 ? "kind22_test 0x8c40000" : "kind59_test 0x8c40000";
    actor(kind, 0, 0, true);
    psp_store_u8(ACTOR + 1555, 1);  // no other rule applies to these kinds
    psp_store_u8(ACTOR + 640, 4);
    log.clear();
    overlay_answer = 0;
    EXPECT_EQ(excluded_flagged(), 0u);
    EXPECT_EQ(log, std::vector<std::string>{name});
    overlay_answer = 0x101;  // a byte result: 1
    EXPECT_EQ(excluded_flagged(), 1u);
    // Only a low byte of exactly 1 excludes; other nonzero answers do not.
    overlay_answer = 2;
    EXPECT_EQ(excluded_flagged(), 0u);
    // After the region test has already excluded it, the overlay is still asked.
    log.clear();
    // The overlay still answers 2, so the 1 comes from the region test alone.
    psp_store_u16(ACTOR + 666, REGION + 1);
    EXPECT_EQ(excluded_flagged(), 1u);
    EXPECT_EQ(log, std::vector<std::string>{name});
    psp_store_u16(ACTOR + 666, REGION);
    // The same through the roll scan.
    psp_store_u8(ACTOR + 975, 2);
    roll_entry(0, ACTOR, 0);
    log.clear();
    EXPECT_EQ(excluded_flagged(), 1u);
    EXPECT_EQ(log, std::vector<std::string>{name});
    // Both kinds use the same actor and roll list; without this reset kind 59 would start out
    // excluded by the roll.
    psp_store_u8(ACTOR + 975, 0);
    roll_entry(0, 0, 0);
  }
}

}  // namespace
