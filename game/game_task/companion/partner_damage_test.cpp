#include "game/game_task/companion/partner_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

class PartnerDamageTest : public PartnerTest {
 protected:
  void SetUp() override {
    PartnerTest::SetUp();
    logged(gt::ailment_clear::address, "poison_end");
    logged(gt::player_condition_timer_11_clear::address, "stun_end");
    logged(eb::object_flag_word_test::address, "flag_test", {R_A0, R_A1},
           [this] { return flagged.count(kit::reg(R_A1)) ? 1u : 0u; });
    logged(eb::object_half_table_test::address, "status_test", {});
  }
  // The components and the status counters, then the long timer and the facing, as the intake
  // hands over when a hit has passed its gate.
  void apply() {
    reg(R_S0) = PC;
    // The component loop uses s1 as its moving read address and s2 as its count up to 9. Both must
    // be reset for each run: an s2 left at 9 would skip the loop.
    reg(R_S1) = PC;
    reg(R_S2) = 0;
    // The size and slots repeat PARTNER_DAMAGE_FRAME: 160 bytes, s0 to s2 from 144, ra at 156. The
    // piece releases this frame itself, so a change to that constant has to be made here too.
    enter_piece(gt::partner_apply_damage_components::address, 160, 156, {{R_S0, 144}, {R_S1, 148}, {R_S2, 152}});
  }
  void stun_and_facing(u32 request) {
    reg(R_S0) = PC;
    // The request goes in through v1, already sign-extended to 32 bits, because this piece does
    // not read +4364 itself.
    reg(R_V1) = request;
    enter_piece(gt::partner_apply_stun_and_facing::address, 160, 156, {{R_S0, 144}, {R_S1, 148}, {R_S2, 152}});
  }
  std::vector<std::string> health_changes() const {
    std::vector<std::string> out;
    for (const std::string& l : log) {
      if (l.rfind("op104 ", 0) == 0) out.push_back(l);
    }
    return out;
  }
  // Masks for which the flag test answers 1; while it is empty, no status amount is blocked by a
  // flag.
  std::set<u32> flagged;
};

// Every component is passed negated, zeros included, as 16-bit signed amounts.
TEST_F(PartnerDamageTest, NineComponentsGoNegatedToTheHealthChange) {
  // 0xFFFD is -3 and comes out as 3. 0x8000 has no positive counterpart in 16 bits, so negating it
  // gives -32768 again.
  const u32 components[9] = {25, 0, 0xFFFD, 0x8000, 7, 0, 0, 1, 0x7FFF};
  for (u32 k = 0; k < 9; ++k) psp_store_u16(PC + 952 + 2 * k, components[k]);
  psp_store_u16(PC + 970, 1);
  apply();
  EXPECT_EQ(health_changes(), (std::vector<std::string>{"op104 -25", "op104 0", "op104 3", "op104 -32768", "op104 -7",
                                                        "op104 0", "op104 0", "op104 -1", "op104 -32767"}));
  EXPECT_EQ(log.back(), "op104 -32767") << "no status call for a plain hit without amounts";
}

// One hit kind with the status values before and after it. The modifiers are signed bytes, so -5
// counts as below the floor of 10 and is raised, where an unsigned reading of 251 would be left
// alone.
struct KindCase {
  u32 kind, stun;
  s32 mod_a, mod_b;
  const char* call;  // the call after the nine components, "" none
  s32 mod_a_after, mod_b_after;
};

TEST_F(PartnerDamageTest, HitKindsRaiseOrEndTheirStatus) {
  const KindCase cases[] = {
      {16, 0, 0, 0, "poison_end 0x8c00000", 0, 0},
      {15, 0, 0, 4, "", 0, 10},
      {15, 0, 0, -5, "", 0, 10},
      {15, 0, 0, 10, "", 0, 10},
      {15, 0, 0, 12, "", 0, 12},
      {15, 9, 0, 4, "stun_end 0x8c00000", 0, 4},  // a running stun is ended instead
      {14, 0, 2, 0, "", 3, 0},
      {14, 0, 3, 0, "", 3, 0},
      {14, 0, 7, 0, "", 7, 0},
      {14, 0, -1, 0, "", 3, 0},
      {13, 0, 0, 0, "", 0, 0},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " a " << c.mod_a << " b " << c.mod_b);
    log.clear();
    psp_store_u16(PC + 970, c.kind);
    psp_store_u16(PC + 4366, c.stun);
    psp_store_u8(PC + 906, static_cast<u32>(c.mod_a));
    psp_store_u8(PC + 907, static_cast<u32>(c.mod_b));
    apply();
    // The nine component calls are logged even when the amounts are zero, so a tenth entry can
    // only be the call made for the kind.
    EXPECT_EQ(log.size(), std::string(c.call).empty() ? 9u : 10u);
    if (!std::string(c.call).empty()) {
      EXPECT_EQ(log.back(), c.call);
    }
    EXPECT_EQ(static_cast<s8>(psp_load_u8(PC + 906)), c.mod_a_after);
    EXPECT_EQ(static_cast<s8>(psp_load_u8(PC + 907)), c.mod_b_after);
  }
}

// The poison amounts of a hit and the state after it. The sum is taken in 16 bits: -3 and 1 add
// 0xFFFE to a count of 2, which wraps to 0.
struct PoisonCase {
  s32 amount, strong;
  bool immune, strong_before;
  s32 count_after;
  bool strong_after;
  s32 tick_after, effect_after;
};

TEST_F(PartnerDamageTest, PoisonAmountsJoinTheCounterUnlessImmune) {
  const PoisonCase cases[] = {
      {5, 0, false, false, 7, false, 30, 30},     // 2 + 5
      {1, 0, false, false, 3, false, 30, 30},     // the least amount
      {0, 3, false, false, 5, true, 30, 20},      // the strong amount sets the bit
      {4, 1, false, true, 7, true, 30, 20},
      {6, 0, false, true, 8, true, 30, 20},       // a strong poison running keeps its pace
      {-3, 1, false, false, 0, true, 30, 20},     // 2 + (-3 + 1)
      {0, 0, false, false, 2, false, 11, 12},     // nothing carried: nothing changes
      {-4, 0, false, false, 2, false, 11, 12},
      {0, -1, false, false, 2, false, 11, 12},
      {5, 2, true, false, 2, false, 11, 12},      // immune: dropped
  };
  for (const PoisonCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "amount " << c.amount << " strong " << c.strong << " immune " << c.immune);
    psp_store_u16(PC + 904, 2);
    // 11 and 12 are values the intake does not write, so finding them afterwards shows that the
    // countdowns were not restarted.
    psp_store_u16(PC + 1106, 11);
    psp_store_u16(PC + 1108, 12);
    psp_store_u16(PC + 912, static_cast<u32>(c.amount));
    psp_store_u16(PC + 4376, static_cast<u32>(c.strong));
    psp_store_u32(PC + 4580, c.immune ? 0x2 : 0x1);
    // Bit 0x10 is unrelated to the strong poison and must survive when 0x8000 is set.
    psp_store_u32(PC + 4380, (c.strong_before ? 0x8000 : 0) | 0x10);
    apply();
    EXPECT_EQ(s16_at(PC + 904), c.count_after);
    EXPECT_EQ(psp_load_u32(PC + 4380), (c.strong_after ? 0x8000u : 0) | 0x10);
    EXPECT_EQ(s16_at(PC + 1106), c.tick_after);
    EXPECT_EQ(s16_at(PC + 1108), c.effect_after);
    const bool dropped = c.immune;
    EXPECT_EQ(s16_at(PC + 912), dropped ? 0 : c.amount);
    EXPECT_EQ(s16_at(PC + 4376), dropped ? 0 : c.strong);
  }
}

// A blocked amount is zeroed, while one that is added or not positive stays in its field. The 908
// amount has no block, so it is added even in action 34.
struct AmountCase {
  u32 action;
  s32 amount_914, amount_908, amount_916;
  std::set<u32> flags;
  s32 after_914, acc_1112, acc_1094, after_916, gauge, hold;
  std::vector<std::string> tests;
};

TEST_F(PartnerDamageTest, StatusAmountsAccumulateUnlessBlocked) {
  const AmountCase cases[] = {
      {0, 4, 3, 6, {}, 4, 14, 13, 6, 26, 150, {"flag_test 0x8c00000 2048", "flag_test 0x8c00000 1024"}},
      {34, 4, 3, 6, {}, 0, 10, 13, 0, 20, 7, {}},  // action 34 asks nothing
      {0, 4, 0, 6, {2048}, 0, 10, 10, 6, 26, 150, {"flag_test 0x8c00000 2048", "flag_test 0x8c00000 1024"}},
      {0, 4, 0, 6, {1024}, 4, 14, 10, 0, 20, 7, {"flag_test 0x8c00000 2048", "flag_test 0x8c00000 1024"}},
      {0, 0, -2, 0, {}, 0, 10, 10, 0, 20, 7, {}},
      {0, -1, 1, -1, {}, -1, 10, 11, -1, 20, 7, {}},
      {0, 1, 1, 1, {}, 1, 11, 11, 1, 21, 150, {"flag_test 0x8c00000 2048", "flag_test 0x8c00000 1024"}},
  };
  for (const AmountCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "action " << c.action << " 914 " << c.amount_914 << " 916 " << c.amount_916);
    log.clear();
    flagged = c.flags;
    psp_store_u8(PC + 665, c.action);
    psp_store_u16(PC + 970, 16);  // the poison's end runs first: the tests get a0 anew
    psp_store_u16(PC + 914, static_cast<u32>(c.amount_914));
    psp_store_u16(PC + 908, static_cast<u32>(c.amount_908));
    psp_store_u16(PC + 916, static_cast<u32>(c.amount_916));
    psp_store_u16(PC + 1112, 10);
    psp_store_u16(PC + 1094, 10);
    psp_store_u16(PC + 1088, 20);
    psp_store_u16(PC + 1090, 7);
    apply();
    std::vector<std::string> tests;
    for (const std::string& l : log) {
      if (l.rfind("flag_test", 0) == 0) tests.push_back(l);
    }
    EXPECT_EQ(tests, c.tests);
    EXPECT_EQ(s16_at(PC + 914), c.after_914);
    EXPECT_EQ(s16_at(PC + 1112), c.acc_1112);
    EXPECT_EQ(s16_at(PC + 1094), c.acc_1094);
    EXPECT_EQ(s16_at(PC + 908), c.amount_908);
    EXPECT_EQ(s16_at(PC + 916), c.after_916);
    EXPECT_EQ(s16_at(PC + 1088), c.gauge);
    EXPECT_EQ(s16_at(PC + 1090), c.hold);
  }
}

TEST_F(PartnerDamageTest, ALongTimerRequestStartsItAndClearsStatusB) {
  psp_store_u16(PC + 4366, 3);
  psp_store_u8(PC + 907, 9);
  psp_store_u8(PC + 984, 5);
  psp_store_u16(PC + 986, 100);
  psp_store_u8(PC + 1529, 2);
  psp_store_u16(PC + 1700, 50);
  psp_store_u32(PC + 1740, 0xFFFFFFFF);
  psp_store_u8(PC + 906, 4);
  stun_and_facing(0);  // no request
  EXPECT_EQ(psp_load_u16(PC + 4366), 3u);
  EXPECT_EQ(psp_load_u8(PC + 907), 9u);
  EXPECT_EQ(psp_load_u32(PC + 1740), 0xFFFFFFFFu);
  // The request is compared as signed, so -1 starts nothing.
  stun_and_facing(0xFFFFFFFF);  // negative
  EXPECT_EQ(psp_load_u16(PC + 4366), 3u);
  stun_and_facing(1);
  EXPECT_EQ(psp_load_u16(PC + 4366), 5400u);
  EXPECT_EQ(psp_load_u8(PC + 907), 0u);
  EXPECT_EQ(psp_load_u8(PC + 984), 0u);
  EXPECT_EQ(psp_load_u16(PC + 986), 0u);
  EXPECT_EQ(psp_load_u8(PC + 1529), 0u);
  EXPECT_EQ(psp_load_u16(PC + 1700), 0u);
  EXPECT_EQ(psp_load_u8(PC + 906), 4u);
  EXPECT_EQ(psp_load_u32(PC + 1740), 0u) << "the status mask is rebuilt";
  // The mask rebuild runs for real here, and its table queries are what is counted.
  EXPECT_EQ(calls(eb::object_half_table_test::address), 15u);
}

// Whether the record turns and which kind remains. A running action timer skips both steps except
// for kind 7, and the change to kind 2 needs a posture of exactly 2. Kind 4 turns the record but
// keeps its number.
struct FacingCase {
  u32 kind, action_timer, posture;
  bool faces;
  u32 kind_after;
};

TEST_F(PartnerDamageTest, FacingTurnsAgainstThePushAndLaunchedHitsBecomeKind2) {
  const FacingCase cases[] = {
      {1, 0, 0, true, 1},    {7, 5, 0, true, 7},    {1, 5, 2, false, 1},  // a running action timer
      {11, 0, 0, false, 11}, {14, 0, 0, false, 14}, {15, 0, 2, false, 15}, {16, 0, 2, false, 16},
      {21, 0, 2, false, 21}, {1, 0, 2, true, 2},    {4, 0, 2, true, 4},    {2, 0, 2, true, 2},
      {5, 0, 1, true, 5},    {9, 0, 3, true, 9},    {7, 0, 2, true, 2},
  };
  for (const FacingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " timer " << c.action_timer << " posture " << c.posture);
    psp_store_u16(PC + 970, c.kind);
    psp_store_u16(PC + 1128, c.action_timer);
    psp_store_u8(PC + 640, c.posture);
    // The value is wider than 16 bits so that the check shows the whole word being replaced by the
    // angle, not just its low half.
    psp_store_u32(PC + 500, 0x12345);
    psp_store_u16(PC + 800, 0x1111);
    psp_store_u16(PC + 864, 0x9000);
    stun_and_facing(0);
    EXPECT_EQ(psp_load_u32(PC + 500), c.faces ? 0x1000u : 0x12345u);  // 0x9000 + 0x8000, 16 bits
    EXPECT_EQ(psp_load_u16(PC + 800), c.faces ? 0x1000u : 0x1111u);
    EXPECT_EQ(psp_load_u16(PC + 970), c.kind_after);
  }
}

// The two inner entries: the reload of ra, and the restores alone.
TEST_F(PartnerDamageTest, ReturnEntriesRestoreTheIntakesFrame) {
  // Kind 1 would turn the record if the facing step ran, so an unchanged +500 shows that both
  // entries start after it.
  psp_store_u16(PC + 970, 1);
  psp_store_u32(PC + 500, 0x77);
  enter_piece(0x09a832fc, 160, 156, {{R_S0, 144}, {R_S1, 148}, {R_S2, 152}});
  // The second entry lies past the reload of ra, so ra is set directly and its stack slot is not
  // filled. The frame is built by hand, with a marker in the s0 slot to prove the restore.
  reg(R_RA) = 0;
  const u32 sp = STACK_TOP - 160;
  psp_store_u32(sp + 144, 0x5A000010);
  reg(R_SP) = sp;
  psp_call_guest(0x09a83300);
  EXPECT_EQ(reg(R_SP), STACK_TOP);
  EXPECT_EQ(reg(R_S0), 0x5A000010u);
  EXPECT_EQ(psp_load_u32(PC + 500), 0x77u) << "nothing of the facing runs";
}

}  // namespace
