#include "game/game_task/companion/partner_test_fixture.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace gt = game::game_task;

namespace {

class PartnerIgnoreRollsTest : public PartnerTest {
 protected:
  static constexpr u32 ACTORS = 0x08C40000;  // actor k at ACTORS + 0x800 k
  static constexpr u32 PARTS = 0x08C4C000;
  static constexpr u32 NO_PARTS = 0x08C4C800;
  static constexpr u32 REGION = 6;

  void SetUp() override {
    PartnerTest::SetUp();
    psp_store_u16(PC + 666, REGION);
    psp_store_u8(PC + 4602, 50);
    // Every kind: one part at the actor's origin with no radius; the table at NO_PARTS is empty.
    for (u32 kind = 0; kind < 90; ++kind) psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_ZONES, PARTS);
    psp_store_u16(PARTS, 127);
    psp_store_u16(PARTS + 40, 0xFFFF);
    psp_store_u16(NO_PARTS, 0xFFFF);
    logged(gt::companion_reject_plain_target::address, "plain", {R_A1}, [this] { return plain_answer; });
  }
  static u32 actor(u32 k) { return ACTORS + 0x800 * k; }
  // Actor k in slot i at distance d along x, of kind `kind`.
  void place(u32 i, u32 k, u32 kind, f32 d, bool flagged = false) {
    slot(i, actor(k));
    psp_store_u16(actor(k) + 666, REGION);
    psp_store_u8(actor(k) + 488, kind);
    psp_store_float(actor(k) + 512, d);
    psp_store_u32(actor(k) + 1592, flagged ? 0x4 : 0);
  }
  void refresh() {
    log.clear();
    reg(R_A0) = PC;
    run(gt::ignore_rolls_refresh::address);
  }
  u32 who(u32 i) const { return psp_load_u32(PC + 4804 + 8 * i); }
  u32 roll(u32 i) const { return psp_load_u8(PC + 4808 + 8 * i); }
  u32 randoms() const {
    u32 n = 0;
    for (const std::string& l : log) n += l.rfind("random", 0) == 0 ? 1 : 0;
    return n;
  }
  u32 plain_answer = 0;
};

TEST_F(PartnerIgnoreRollsTest, NearPlainActorsListedAndDroppedAtTheRange) {
  place(2, 1, 3, 999.0f);
  draw = 10;
  refresh();
  EXPECT_EQ(psp_load_u8(PC + 5586), 1u);
  EXPECT_EQ(who(0), actor(1));
  EXPECT_EQ(roll(0), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"plain 0x8c40800", "random 0x8d00000 1"}));
  EXPECT_EQ(psp_load_float(STACK_TOP - 160 + 16), 999.0f) << "the part's position in the 160-byte frame";
  // Listed: it keeps its roll without a draw.
  draw = 90;
  refresh();
  EXPECT_EQ(randoms(), 0u);
  EXPECT_EQ(roll(0), 1u);
  // At 1000 it is dropped; back within range it is rolled anew.
  place(2, 1, 3, 1000.0f);
  refresh();
  EXPECT_EQ(who(0), 0u);
  place(2, 1, 3, -999.5f);
  refresh();
  EXPECT_EQ(who(0), actor(1));
  EXPECT_EQ(roll(0), 0u);  // 90
}

struct StateCase {
  u32 kind;
  bool flagged;
  u32 status, state_1348, state_1283;
  f32 d;
  bool listed;
};

TEST_F(PartnerIgnoreRollsTest, QualifyingStatesOfEachClass) {
  const StateCase cases[] = {
      {3, false, 0, 0, 0, 10, true},    {70, false, 0, 0, 0, 10, true},   {9, false, 0, 0, 0, 10, true},
      {4, false, 0, 0, 0, 10, true},    {69, false, 0, 0, 0, 10, true},   {3, false, 1, 0, 0, 10, false},
      {5, false, 0, 0, 0, 10, false},   {12, false, 0, 0, 0, 10, true},   {12, false, 5, 2, 0, 10, true},
      {12, false, 0, 1, 0, 10, false},  {30, true, 0, 0, 0, 150000, true}, {30, true, 2, 0, 0, 10, true},
      {30, true, 1, 0, 0, 10, false},   {30, true, 0, 0, 1, 10, false},   {30, true, 0, 0, 0, 200000, false},
      {12, true, 0, 1, 0, 10, true},    // flagged: the kind-12 rule is the plain one's
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " flagged " << c.flagged << " status " << c.status
                                    << " d " << c.d);
    psp_store_u32(PC + 4804, 0);
    place(0, 1, c.kind, c.d, c.flagged);
    psp_store_u8(actor(1) + 1209, c.status);
    psp_store_u8(actor(1) + 1348, c.state_1348);
    psp_store_u8(actor(1) + 1283, c.state_1283);
    refresh();
    EXPECT_EQ(who(0), c.listed ? actor(1) : 0u);
    EXPECT_EQ(randoms(), c.listed ? 1u : 0u);
  }
}

TEST_F(PartnerIgnoreRollsTest, PredicatesAndPartsDecideFirst) {
  place(0, 1, 3, 10.0f);
  refresh();
  ASSERT_EQ(who(0), actor(1));
  plain_answer = 1;  // now excluded: dropped
  refresh();
  EXPECT_EQ(who(0), 0u);
  plain_answer = 0;
  refresh();
  ASSERT_EQ(who(0), actor(1));
  // An actor without a choosable part keeps whatever entry it had, even far off and unqualified.
  psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 3 + ACTOR_KIND_PARAMS_ZONES, NO_PARTS);
  place(0, 1, 3, 5000.0f);
  psp_store_u8(actor(1) + 1209, 1);
  refresh();
  EXPECT_EQ(who(0), actor(1));
  // A flagged actor of another region: its predicate drops it.
  place(1, 2, 30, 10.0f, true);
  refresh();
  ASSERT_EQ(who(1), actor(2));
  psp_store_u16(actor(2) + 666, REGION + 1);
  refresh();
  EXPECT_EQ(who(1), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"plain 0x8c40800"})) << "the plain predicate only for the plain actor";
  // The word after the last slot is not a slot.
  place(20, 3, 3, 10.0f);
  refresh();
  EXPECT_EQ(who(1), 0u);
  EXPECT_EQ(randoms(), 0u);
}

TEST_F(PartnerIgnoreRollsTest, ChanceAndAFullList) {
  psp_store_u8(PC + 4602, 0);
  place(0, 1, 3, 10.0f);
  draw = 0;
  refresh();
  EXPECT_EQ(roll(0), 0u);
  psp_store_u32(PC + 4804, 0);
  psp_store_u8(PC + 4602, 100);
  draw = 99;
  refresh();
  EXPECT_EQ(roll(0), 1u);
  // All 20 entries held by actors that left the list: the newcomer's roll is drawn and lost,
  // and the entries stay.
  for (u32 i = 0; i < 20; ++i) {
    psp_store_u32(PC + 4804 + 8 * i, actor(30 + i));
    psp_store_u8(PC + 4808 + 8 * i, 0);
  }
  refresh();
  EXPECT_EQ(randoms(), 1u);
  for (u32 i = 0; i < 20; ++i) {
    EXPECT_EQ(who(i), actor(30 + i)) << i;
    EXPECT_EQ(roll(i), 0u) << i;
  }
  refresh();
  EXPECT_EQ(randoms(), 1u) << "and again every frame";
}

}  // namespace
