/*
 * Checks how the partner shares item effects and code events with its linked character. The
 * fixture's emulated memory holds both characters, and the routines they call are replaced by
 * fakes that append a line to the log. use() and take() clear that log, run one routine for the
 * partner and leave the log and the memory to be compared. The log keeps call order, so a swapped
 * effect and health change fails. Fields not set by a helper carry over between runs, which some
 * tests use on purpose and others reset.
 */
#include "game/game_task/companion/partner_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

class PartnerLinkedReactionsTest : public PartnerTest {
 protected:
  void SetUp() override {
    PartnerTest::SetUp();
    fake_skills();
    // Fails if the skill is asked of the partner instead of the linked character, and answers 0
    // for any id but 40.
    fake_fn(eb::player_skill_value_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), LINKED);
      kit::reg(R_V0) = kit::reg(R_A1) == 40 ? id40 : 0;
    });
    // The register list holds the five integer arguments, the fifth in t0. The scale is a float in
    // f12 and would not show in the log, so it is checked at the call.
    logged(gs::spawn_class06_at_joint::address, "effect", {R_A0, R_A1, R_A2, R_A3, R_T0}, [] {
      EXPECT_EQ(guest_regs.f[12], 4.0f);
      return 0u;
    });
    logged(gt::ailment_clear::address, "poison_end");
    logged(gt::player_condition_timer_11_clear::address, "stun_end");
    logged(gt::cx3_object_dispatch::address, "dispatch", {R_A0, R_A1, R_A2});
    // Both characters share area 3 by default; without a match neither an effect nor a dispatch
    // would happen.
    psp_store_u16(PC + 666, 3);
    psp_store_u16(LINKED + 666, 3);
  }
  // Puts the linked character in group 0 on every call, so a test of another group has to run the
  // routine by hand. The partner's last action is left as the test set it.
  void use(u32 action, u32 item) {
    log.clear();
    psp_store_u8(LINKED + 664, 0);
    psp_store_u8(LINKED + 665, action);
    psp_store_u16(LINKED + 1684, item);
    reg(R_A0) = PC;
    run(gt::linked_item_effect_share::address);
  }
  void take() {
    log.clear();
    reg(R_A0) = PC;
    run(gt::linked_code_event_take::address);
  }
  u32 id40 = 0;
};

// The last four fields are what the partner should hold afterwards: -1 for a bonus and 7 for a
// timer mean untouched, as those are the values preset before the run.
struct ItemCase {
  u32 action, item, id40;
  std::set<u32> skills;
  u32 stun;
  std::vector<std::string> log;
  s32 bonus_a, timer_a, bonus_b, timer_b;
};

TEST_F(PartnerLinkedReactionsTest, ItemsByActionSkillsAndStun) {
  // The names follow the third argument, the one that differs between the effects; the other
  // values are the same in all four.
  const std::string E0 = "effect 0x8c00000 0 0 10 0", E1 = "effect 0x8c00000 0 1 10 0";
  const std::string E2 = "effect 0x8c00000 0 2 10 0", E3 = "effect 0x8c00000 0 3 10 0";
  const ItemCase cases[] = {
      {117, 186, 1, {94, 93}, 0, {E2}, 10, 5400, -1, 7},
      {117, 186, 1, {93}, 0, {E2}, 5, 5400, -1, 7},
      {117, 186, 1, {}, 0, {E2}, -1, 5400, -1, 7},   // the timer restarts, the bonus stays
      {117, 186, 0, {94}, 0, {}, -1, 7, -1, 7},      // without id 40 nothing, not even the effect
      {117, 187, 1, {94}, 0, {E3}, -1, 7, 40, 5400},
      {117, 187, 1, {93}, 0, {E3}, -1, 7, 20, 5400},
      {117, 187, 1, {}, 0, {E3}, -1, 7, -1, 5400},
      {117, 187, 1, {94}, 9, {E3, "stun_end 0x8c00000"}, -1, 7, -1, 7},
      {117, 187, 0, {94}, 0, {}, -1, 7, -1, 7},
      {117, 163, 1, {94, 93}, 0, {E0, "op104 20"}, -1, 7, -1, 7},
      {117, 163, 1, {93}, 0, {E0, "op104 10"}, -1, 7, -1, 7},
      {117, 163, 1, {}, 0, {E0}, -1, 7, -1, 7},
      {117, 163, 0, {94}, 0, {}, -1, 7, -1, 7},
      {117, 7, 1, {94}, 0, {E0, "op104 30"}, -1, 7, -1, 7},
      {117, 7, 1, {93}, 0, {E0, "op104 15"}, -1, 7, -1, 7},
      {117, 37, 0, {}, 0, {E0, "op104 50"}, -1, 7, -1, 7},
      {117, 11, 0, {93}, 0, {"poison_end 0x8c00000", E1}, -1, 7, -1, 7},
      {117, 11, 0, {94}, 0, {"poison_end 0x8c00000", E1}, -1, 7, -1, 7},
      {117, 11, 1, {}, 0, {}, -1, 7, -1, 7},
      {117, 157, 1, {94}, 0, {}, -1, 7, -1, 7},      // a quick-use item used the other way
      {99, 157, 0, {}, 0, {"op104 20", E0}, -1, 7, -1, 7},
      {99, 158, 0, {}, 0, {"poison_end 0x8c00000", E1}, -1, 7, -1, 7},
      {99, 159, 0, {}, 0, {E2}, 10, 5400, -1, 7},
      {99, 160, 0, {}, 0, {E3}, -1, 7, 40, 5400},
      {99, 160, 0, {}, 1, {"stun_end 0x8c00000", E3}, -1, 7, -1, 7},
      {99, 186, 1, {94}, 0, {}, -1, 7, -1, 7},
      {98, 157, 1, {94}, 0, {}, -1, 7, -1, 7},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "action " << c.action << " item " << c.item << " id40 " << c.id40);
    id40 = c.id40;
    skills = c.skills;
    psp_store_u16(PC + 4366, c.stun);
    // 0xFF reads back as -1 through the signed cast below, a value none of the items store, so a
    // skipped write can be told from a written amount.
    psp_store_u8(PC + 980, 0xFF);
    psp_store_u16(PC + 982, 7);
    psp_store_u8(PC + 984, 0xFF);
    psp_store_u16(PC + 986, 7);
    // A last action of 0 makes both 117 and 99 count as newly started; with the item's own action
    // here the case would do nothing.
    psp_store_u8(PC + 5069, 0);
    use(c.action, c.item);
    EXPECT_EQ(log, c.log);
    // Holds for each case, even action 98, because the item is copied before the action is judged.
    EXPECT_EQ(psp_load_u16(PC + 1684), c.item);
    EXPECT_EQ(static_cast<s8>(psp_load_u8(PC + 980)), c.bonus_a);
    EXPECT_EQ(s16_at(PC + 982), c.timer_a);
    EXPECT_EQ(static_cast<s8>(psp_load_u8(PC + 984)), c.bonus_b);
    EXPECT_EQ(s16_at(PC + 986), c.timer_b);
  }
}

TEST_F(PartnerLinkedReactionsTest, ItemGates) {
  use(99, 157);
  // The health change and the effect. This proves that the setup works before the gates below are
  // closed one at a time.
  ASSERT_EQ(log.size(), 2u);
  // The same action as last frame: once per use.
  psp_store_u8(PC + 5069, 99);
  use(99, 157);
  EXPECT_TRUE(log.empty());
  psp_store_u8(PC + 5069, 0);
  // Another group: the item is copied, nothing happens.
  psp_store_u8(LINKED + 664, 2);
  // Set up by hand because use() would put the group back to 0.
  log.clear();
  psp_store_u16(LINKED + 1684, 158);
  reg(R_A0) = PC;
  run(gt::linked_item_effect_share::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u16(PC + 1684), 158u);
  // Another region, or the reactions switched off: not even the item is copied.
  psp_store_u16(PC + 666, 4);
  // Action 99 with item 159 would play an effect if the areas matched, so the empty log comes from
  // the area alone. The item staying at 158 shows that this gate precedes the copy.
  use(99, 159);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u16(PC + 1684), 158u);
  psp_store_u16(PC + 666, 3);
  psp_store_u32(PC + 4380, 0x400);
  use(99, 159);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u16(PC + 1684), 158u);
  // The neighbouring bit must not switch the reactions off; item 159 then logs its single effect.
  psp_store_u32(PC + 4380, 0x200);
  use(99, 159);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(PartnerLinkedReactionsTest, CodeEventTakenOnceAndHandedOver) {
  psp_store_u8(0x09C0BCF8 + 0x04, 7);  // class 7 for code 4
  // The low six bits of 0x44 are 4, the table entry filled above, while bit 0x40 must survive into
  // the partner's copy.
  psp_store_u8(LINKED + 1521, 0x44);
  take();
  EXPECT_TRUE(log.empty()) << "no event";
  EXPECT_EQ(psp_load_u8(PC + 1521), 0u);
  // The extra 0x10 shows that taking the event leaves the other flags alone.
  psp_store_u32(LINKED + 4380, 0x4000 | 0x10);
  take();
  EXPECT_EQ(psp_load_u32(LINKED + 4380), 0x10u);
  EXPECT_EQ(psp_load_u8(PC + 1521), 0x44u);
  // 68 is 0x44, the unreduced code; the closing 1 is the constant third argument.
  EXPECT_EQ(log, (std::vector<std::string>{"dispatch 0x8c00000 68 1"}));
  take();
  EXPECT_TRUE(log.empty()) << "taken once";
  // Skill 186 marks the code; the class is looked up by its low six bits.
  skills = {186};
  psp_store_u32(LINKED + 4380, 0x4000);
  take();
  EXPECT_EQ(psp_load_u8(PC + 1521), 0xC4u);
  // 196 is 0xC4, that is 0x44 with 0x80 added. Class 7 still applies, since the lookup ignores the
  // mark.
  EXPECT_EQ(log, (std::vector<std::string>{"dispatch 0x8c00000 196 1"}));
}

TEST_F(PartnerLinkedReactionsTest, CodeEventNotHandedOver) {
  psp_store_u8(LINKED + 1521, 0x02);
  psp_store_u8(0x09C0BCF8 + 0x02, 9);
  struct Block {
    u32 region, group, lock, code_class;
    bool handed;
  };
  // The first row is the passing baseline and the blocked ones change a single value from it.
  // Group 2 and class 22 pass although they lie next to blocked values, which catches a range test
  // used in place of the exact list.
  const Block cases[] = {
      {3, 0, 0, 9, true},  {4, 0, 0, 9, false},  {3, 3, 0, 9, false}, {3, 4, 0, 9, false},
      {3, 2, 0, 9, true},  {3, 0, 1, 9, false},  {3, 0, 0, 0, false}, {3, 0, 0, 11, false},
      {3, 0, 0, 12, false}, {3, 0, 0, 13, false}, {3, 0, 0, 20, false}, {3, 0, 0, 21, false},
      {3, 0, 0, 23, false}, {3, 0, 0, 24, false}, {3, 0, 0, 41, false}, {3, 0, 0, 22, true},
  };
  for (const Block& c : cases) {
    SCOPED_TRACE(testing::Message() << c.region << " " << c.group << " " << c.lock << " class " << c.code_class);
    psp_store_u16(LINKED + 666, c.region);
    psp_store_u8(LINKED + 664, c.group);
    psp_store_u8(LINKED + 676, c.lock);
    psp_store_u8(0x09C0BCF8 + 0x02, c.code_class);
    // Cleared for every case, so the 2 found afterwards was copied in this run and is not left
    // from the one before.
    psp_store_u8(PC + 1521, 0);
    psp_store_u32(LINKED + 4380, 0x4000);
    take();
    EXPECT_EQ(psp_load_u32(LINKED + 4380), 0u);
    EXPECT_EQ(psp_load_u8(PC + 1521), 2u) << "the code is copied in any case";
    // A handed-over code logs one line, the dispatch, as no class here is 3 or 4 and so no effect
    // joins it.
    EXPECT_EQ(log.size(), c.handed ? 1u : 0u);
  }
  // The reactions switched off: the event is cleared and lost, nothing copied.
  psp_store_u16(LINKED + 666, 3);
  psp_store_u8(LINKED + 664, 0);
  psp_store_u8(LINKED + 676, 0);
  psp_store_u8(PC + 1521, 0);
  psp_store_u32(PC + 4380, 0x400);
  // Bit 0x1 stands for the unrelated flags, which stay even when the event itself is thrown away.
  psp_store_u32(LINKED + 4380, 0x4000 | 0x1);
  take();
  EXPECT_EQ(psp_load_u32(LINKED + 4380), 0x1u);
  EXPECT_EQ(psp_load_u8(PC + 1521), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(PartnerLinkedReactionsTest, StunnedPartnerGetsEffect3ForClasses3And4) {
  psp_store_u8(LINKED + 1521, 0x01);
  for (u32 code_class : {3u, 4u, 5u}) {
    for (u32 stunned : {0u, 1u}) {
      SCOPED_TRACE(testing::Message() << "class " << code_class << " stunned " << stunned);
      psp_store_u8(0x09C0BCF8 + 0x01, code_class);
      // 0x7FF has every bit below 0x800 set and must not count as stunned, so the test depends on
      // bit 0x800 and not on the field being nonzero.
      psp_store_u16(PC + 1060, stunned ? 0x801 : 0x7FF);
      psp_store_u32(LINKED + 4380, 0x4000);
      take();
      const bool effect = stunned && code_class != 5;
      std::vector<std::string> expected;
      // Pushed first because the effect has to come before the dispatch; class 5 gets the dispatch
      // alone even when stunned.
      if (effect) expected.push_back("effect 0x8c00000 0 3 10 0");
      expected.push_back("dispatch 0x8c00000 1 1");
      EXPECT_EQ(log, expected);
    }
  }
}

}  // namespace
