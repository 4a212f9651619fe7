// The item-use decision: the local gate and the empty slot, the restricted mode, the pre-check,
// every row's condition and use, the area point items with and without a network session, and
// the items without a use.
#include <gtest/gtest.h>

#include <map>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// The faked pouch lookup returns this address; use() writes the item number at +0 and the count at
// +2.
constexpr u32 SLOT = 0x08C49000;
constexpr u32 SOUND_MANAGER = 0x08D10000;
constexpr u32 AREA_MANAGER = 0x08C40000;
constexpr u32 AREA_OBJECT = 0x08C41000;
constexpr u32 AREA_TABLE = 0x08C42000;
constexpr u32 AREA_OP_160 = 0x08C43000;
constexpr u32 PLAY = 0x08C30000;
constexpr u32 WORK = 0x08D00000;
constexpr u32 NET = 0x08D60000;

using Log = std::vector<std::string>;

// Runs the real decision with every callee that the tests inspect replaced by a logging fake, so a
// test reads the chosen row from the order of the log and from the halfword at +1684.
class PlayerItemUseTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    // Item 154 calls through a function table: manager to object, object to table, and the table's
    // entry at +160 to the fake registered under "op160".
    psp_store_u32(AREA_MANAGER, AREA_OBJECT);
    psp_store_u32(AREA_OBJECT, AREA_TABLE);
    psp_store_u32(AREA_TABLE + 160, AREA_OP_160);
    psp_store_u32(0x08A62C7C, PLAY);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x09A1DAEC, NET);
    logged(eb::pouch_slot_ptr::address, "slot", {R_A0, R_A1}, [] { return SLOT; });
    logged(gt::player_item_refusal::address, "refuse", {R_A0, R_A1});
    logged(gt::cx_object_handler_call::address, "gated", {R_A1, R_A2, R_A3});
    fake_fn(eb::sound_effect_request::address, [this] {
      log.push_back("sound " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A2)) + " " + num(psp_load_u32(kit::reg(R_SP))));
    });
    // These fakes share one shape: log the name with a0 and a1, then return the configured answer.
    // An unset answer is 0, which fails the rows that want 1 but passes those that refuse on a
    // nonzero result, such as the timer tests, "held" and "taken".
    for (auto [address, name] : std::initializer_list<std::pair<u32, const char*>>{
             {gt::item_cond_always::address, "always"},
             {gt::player_condition_timer_12_test::address, "c4370"},
             {gt::player_condition_timer_9_test::address, "c4346"},
             {eb::player_local_pouch_item43_test::address, "has43"},
             {gt::player_zone_claimed_by_other::address, "held"},
             {eb::member_byte_flag::address, "taken"},
             {gt::item_cond_area_code::address, "area_value"},
             {gt::item_cond_away_area::address, "away"},
             {gt::item_cond_away_count::address, "allowed_b"},
             {gt::item_cond_away_unflagged_count::address, "allowed_a"},
             {eb::game_state_byte909_below_2::address, "below2"},
             {gt::item_cond_area_flag_set::address, "flag_set"},
             {gt::item_cond_area_flag_clear::address, "flag_clear"},
             {eb::play_area_flag_check::address, "flag1000"},
             {eb::actor_flag_mask_test::address, "mask"},
             {AREA_OP_160, "op160"}}) {
      // The fake runs long after this loop pass has ended, so it captures its own copy of the
      // name.
      std::string n = name;
      fake_fn(address, [this, n] {
        log.push_back(n + " " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)));
        kit::reg(R_V0) = answers.count(n) ? answers[n] : 0;
      });
    }
    // Stands in for the point query by filling all three outputs, position through a1, angle
    // through a2 and byte through a3, whatever kind it returns. Refusals therefore depend on the
    // kind alone.
    fake_fn(gt::area_point_find::address, [this] {
      log.push_back("find");
      psp_store_float(kit::reg(R_A1), 1.0f);
      psp_store_float(kit::reg(R_A1) + 4, 2.0f);
      psp_store_float(kit::reg(R_A1) + 8, 3.0f);
      psp_store_u16(kit::reg(R_A2), 0x4321);
      psp_store_u8(kit::reg(R_A3), 0xC5);
      kit::reg(R_V0) = kind;
    });
    // The upper byte 0x12 is there to be dropped: the message carries only the low byte, 0x34.
    logged(gt::area_point_slot_find::address, "slot_find", {R_A0}, [] { return 0x1234u; });
    // The message lives in the caller's stack frame, so its two bytes are read during the call and
    // not afterwards.
    fake_fn(eb::net_shared_msg_send::address, [this] {
      log.push_back("send " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)) + " " + num(psp_load_u8(kit::reg(R_A2))) +
                    " " + num(psp_load_u8(kit::reg(R_A2) + 1)));
    });
    logged(eb::actor_glide_to_target_start::address, "glide", {R_A0, R_A1});
    // With the start faked, nothing in these tests writes +1684 for the rows that hand over to it.
    logged(gt::player_item_action_start::address, "start", {R_A0, R_A1});
    // The selected slot index, expected as the second argument of the slot lookup.
    psp_store_u16(PC + 1608, 3);
    // The host index byte, which item 873 copies to the character's +1518 in a network session.
    psp_store_u8(GAME_STATE + 1056, 0x6B);
  }
  // Each call resets the log, the slot and +1684 but keeps the answers, the kind and the state
  // byte, so those carry over between uses in one test.
  void use(u32 item, u32 mode = 0, u32 count = 1) {
    log.clear();
    psp_store_u16(SLOT, item);
    psp_store_u16(SLOT + 2, count);
    psp_store_u16(PC + 1684, 0x7777);
    reg(R_A0) = PC;
    reg(R_A1) = mode;
    run(gt::player_item_use::address);
  }
  Log steps() const { return Log(log.begin() + (log.empty() ? 0 : 1), log.end()); }  // after the slot read
  std::string refused(u32 mode = 0) const { return "refuse " + num(PC) + " " + num(mode); }
  // Builds the complete log line of a predicate, for rows that set a1 themselves. Where a row
  // leaves a1 alone, the tests match only the start of the line.
  std::string q(const char* name, u32 a1) const { return std::string(name) + " " + num(PC) + " " + num(a1); }

  // Full register values, so a test can set bits above the low byte and check that the code masks
  // them off.
  std::map<std::string, u32> answers;
  u32 kind = 0;
};

TEST_F(PlayerItemUseTest, GatesAndTheEmptySlot) {
  // For a character that is not local the decision leaves before the slot lookup, hence an
  // entirely empty log.
  make_remote();
  use(8);
  EXPECT_TRUE(log.empty());
  // Makes the character local again for the rest of the test.
  psp_store_u16(PC + 486, LOCAL_INDEX);
  // The count is compared as a signed halfword: 0x8000 is -32768 and 0xFFFF is -1, so both are
  // refused just like 0.
  for (u32 count : {0u, 0x8000u, 0xFFFFu}) {
    SCOPED_TRACE(count);
    use(8, 1, count);
    EXPECT_EQ(log, (Log{"slot " + num(GAME_STATE) + " 3", refused(1)}));
  }
  // The count is checked before the mode, so an empty slot goes through the common refusal even in
  // mode 2.
  use(90, 2, 0);
  EXPECT_EQ(steps(), (Log{refused(2)}));
}

TEST_F(PlayerItemUseTest, RestrictedMode) {
  answers["always"] = 1;
  use(90, 0x102);  // the mode's low byte
  ASSERT_EQ(steps().size(), 2u);
  // Only the name is compared because the row sets no arguments for this predicate.
  EXPECT_EQ(steps()[0].substr(0, 7), "always ");
  EXPECT_EQ(steps()[1], "gated 0 111 12");
  EXPECT_EQ(psp_load_u16(PC + 1684), 90u);
  // The low byte of 0x100 is 0, so the condition fails. Mode 2 then plays the sound directly and
  // does not call player_item_refusal, which is why "sound" is logged here and not "refuse".
  answers["always"] = 0x100;
  use(90, 2);
  EXPECT_EQ(steps().back(), "sound " + num(SOUND_MANAGER) + " 21 0");
  EXPECT_EQ(psp_load_u16(PC + 1684), 0x7777u);
  // Item 8 has a use in mode 0, but mode 2 turns it away without asking any condition.
  use(8, 2);
  EXPECT_EQ(steps(), (Log{"sound " + num(SOUND_MANAGER) + " 21 0"}));
}

TEST_F(PlayerItemUseTest, RowsWithoutACondition) {
  struct Case {
    u32 item, action, parameter;
  };
  // Both ends of the ranges 157-160 and 57-62 are included, so a bound that is off by one shows
  // up.
  const Case CASES[] = {{157, 98, 0}, {160, 98, 0}, {156, 94, 0}, {57, 14, 12}, {62, 14, 12}, {64, 14, 12}, {66, 14, 12},
                        {74, 14, 12}, {200, 14, 12}, {869, 14, 12}, {71, 11, 12}, {73, 11, 12}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.item);
    use(c.item);
    EXPECT_EQ(steps(), (Log{"gated 0 " + num(c.action) + " " + num(c.parameter)}));
    EXPECT_EQ(psp_load_u16(PC + 1684), c.item);
  }
  for (u32 item : {144u, 145u, 146u, 148u, 149u, 150u, 1225u, 1226u}) {
    SCOPED_TRACE(item);
    use(item);
    EXPECT_TRUE(steps().empty());  // the tools: nothing, not even a sound
  }
  // Mostly numbers next to a range or list: 6 is just below 7-22, 23 lies between 22 and 24, and
  // 161 follows 160. Item 90 is here because its only use is in mode 2.
  for (u32 item : {0u, 6u, 23u, 25u, 63u, 90u, 155u, 161u, 1259u}) {
    SCOPED_TRACE(item);
    use(item, 1);
    EXPECT_EQ(steps(), (Log{refused(1)}));
    EXPECT_EQ(psp_load_u16(PC + 1684), 0x7777u);
  }
}

TEST_F(PlayerItemUseTest, RowsWithACondition) {
  struct Case {
    u32 item;
    const char* predicate;
    u32 pass;  // the answer that lets the item through (the other fails it)
    u32 action, parameter;
  };
  // The timer rows pass on 0 and the others on 1, so the pass value has to match the sense of the
  // test in the code.
  const Case CASES[] = {
      {52, "c4346", 0, 90, 0},         {230, "c4346", 0, 90, 0},     {1227, "c4346", 0, 90, 0},
      {8, "c4346", 0, 88, 0},          {24, "c4346", 0, 88, 0},      {870, "c4346", 0, 88, 0},
      {151, "has43", 1, 76, 0},        {866, "has43", 1, 76, 0},     {79, "away", 1, 46, 12},
      {868, "away", 1, 46, 12},        {91, "allowed_b", 1, 111, 12}, {86, "allowed_a", 1, 111, 12},
      {872, "allowed_a", 1, 111, 12},  {72, "flag1000", 1, 114, 12},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.item);
    // Replacing the whole map leaves the other predicates at 0. Item 52 needs that, as it also
    // goes through the timer 12 pre-check before its own condition.
    answers = {{c.predicate, c.pass}};
    use(c.item);
    EXPECT_EQ(steps().back(), "gated 0 " + num(c.action) + " " + num(c.parameter));
    EXPECT_EQ(psp_load_u16(PC + 1684), c.item);
    answers = {{c.predicate, c.pass ^ 1}};
    use(c.item, 1);
    EXPECT_EQ(steps().back(), refused(1));
    // A row writes +1684 only after its condition has passed, so a refusal must leave the preset
    // value.
    EXPECT_EQ(psp_load_u16(PC + 1684), 0x7777u);
  }
  answers = {{"allowed_a", 1}};
  use(92);
  EXPECT_EQ(steps(), (Log{q("allowed_a", 1), "gated 0 111 12"}));
  answers = {{"flag1000", 1}};
  use(72);
  EXPECT_EQ(steps()[0].rfind("flag1000 " + num(PLAY) + " ", 0), 0u);
}

TEST_F(PlayerItemUseTest, PreCheckOfTheGaugeItems) {
  answers = {{"c4370", 1}};
  for (u32 item : {13u, 14u, 47u, 52u, 181u, 183u, 193u, 865u}) {
    SCOPED_TRACE(item);
    use(item);
    // Exactly two steps mean that the pre-check refused before the row's own condition was asked.
    ASSERT_EQ(steps().size(), 2u);
    EXPECT_EQ(steps()[0].rfind("c4370 " + num(PC) + " ", 0), 0u);
    EXPECT_EQ(steps()[1], refused(0));
  }
  // The pre-check refuses only when the low byte is 1, so 0x100 gets through.
  answers = {{"c4370", 0x100}, {"c4346", 1}};
  use(52);  // the pre-check passes, the row's counter fails
  EXPECT_EQ(steps().back(), refused(0));
  answers = {{"c4370", 0}, {"c4346", 0}};
  use(52);
  EXPECT_EQ(steps().back(), "gated 0 90 0");
  answers = {{"c4370", 1}};
  use(8);  // not in the pre-check
  EXPECT_EQ(steps().back(), "gated 0 88 0");
}

TEST_F(PlayerItemUseTest, SpecialRows) {
  answers = {{"op160", 1}};
  use(154);
  // The row sets only a0, so the a1 in this line is just what the register held after the slot
  // lookup.
  EXPECT_EQ(steps(), (Log{"op160 " + num(AREA_OBJECT) + " " + num(0xDEAD0005), "gated 0 101 0"}));
  EXPECT_EQ(psp_load_u16(PC + 1684), 0x7777u);  // untouched
  // State byte 1 selects action 102 instead of 101, and it stays set for the item 154 uses below.
  psp_store_u8(PC + 640, 1);
  use(154);
  EXPECT_EQ(steps().back(), "gated 0 102 0");
  // Low byte 1 passes here, while 2 is refused below: the test is for exactly 1, not for nonzero.
  answers = {{"op160", 0x101}};
  use(154);
  EXPECT_EQ(steps().back(), "gated 0 102 0");
  answers = {{"op160", 2}};
  use(154);
  EXPECT_EQ(steps().back(), refused(0));
  // 0x17FFF keeps 0x7FFF, which is 32767 and passes; 0xFFFF further down is -1 and is refused.
  // Zero counts as a valid value.
  for (u32 v : {0u, 5u, 0x17FFFu}) {  // the value's low half as a signed halfword
    SCOPED_TRACE(v);
    answers = {{"area_value", v}};
    use(78);
    EXPECT_EQ(steps().back(), "gated 0 46 12");
  }
  answers = {{"area_value", 0xFFFF}};
  use(871);
  EXPECT_EQ(steps().back(), refused(0));
  psp_store_u8(PC + 1523, 0);
  use(153);
  EXPECT_EQ(steps(), (Log{"gated 0 97 0"}));
  psp_store_u8(PC + 1523, 1);
  use(867);
  EXPECT_EQ(steps(), (Log{refused(0)}));
  answers = {};
  use(69);
  EXPECT_EQ(steps(), (Log{"mask " + num(PC) + " 0x2000600", "gated 0 11 12"}));
  EXPECT_EQ(psp_load_u16(PC + 1684), 69u);
  // 0x400 is one of the bits in the mask 0x02000600, and its low byte is 0. Getting action 14
  // shows that this result is tested as a whole register, unlike the byte-masked predicates.
  answers = {{"mask", 0x400}};
  use(70);
  EXPECT_EQ(steps().back(), "gated 0 14 12");
}

TEST_F(PlayerItemUseTest, ItemActionStartRows) {
  struct Case {
    u32 item;
    const char* predicate;
  };
  const Case CASES[] = {{43, "below2"}, {46, "below2"}, {80, "flag_set"}, {84, "flag_clear"}, {89, "flag_clear"}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.item);
    answers = {{c.predicate, 1}};
    use(c.item);
    EXPECT_EQ(steps().back(), "start " + num(PC) + " " + num(c.item));
    EXPECT_EQ(psp_load_u16(PC + 1684), 0x7777u);  // the start writes it
    // With no answers set, all three predicates return 0 and the start is not reached.
    answers = {};
    use(c.item);
    EXPECT_EQ(steps().back(), refused(0));
  }
  answers = {{"below2", 1}};
  use(44);
  EXPECT_EQ(steps()[0].rfind("below2 " + num(GAME_STATE) + " ", 0), 0u);
}

TEST_F(PlayerItemUseTest, AreaPointItems) {
  struct Case {
    u32 item, kind;
    std::map<std::string, u32> answers;
    // "refuse" stands for the complete refusal line, which contains the character's address and is
    // built when compared.
    std::string last;
  };
  // Only the low 16 bits of the kind count: 0x10017 gives 0x17, which is 23. For 873 a nonzero low
  // byte from "held" refuses, so 0x101 does too.
  const std::vector<Case> CASES = {
      {1260, 36, {}, "gated 0 46 12"},        {1260, 36, {{"taken", 1}}, "refuse"},
      {1260, 35, {}, "refuse"},               {136, 23, {}, "gated 0 79 0"},
      {143, 0x10017, {}, "gated 0 79 0"},     {140, 22, {}, "refuse"},
      {873, 30, {}, "refuse"},                {873, 31, {{"held", 0x101}}, "refuse"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.item << " " << c.kind);
    kind = c.kind;
    answers = c.answers;
    use(c.item);
    EXPECT_EQ(steps().back(), c.last == "refuse" ? refused(0) : c.last);
  }
  // Items 136-143 also take the point's angle as the yaw target at +800.
  kind = 23;
  use(137);
  EXPECT_EQ(psp_load_u16(PC + 800), 0x4321u);
  EXPECT_EQ(psp_load_u16(PC + 1684), 137u);
  // Drops the answers left by the last table case, so that "taken" returns 0 for this use.
  answers = {};
  kind = 36;
  use(1260);
  EXPECT_TRUE(has("taken " + num(PLAY) + " 0"));
}

TEST_F(PlayerItemUseTest, Item873AloneAndInANetworkSession) {
  kind = 32;
  // Cleared first because the point's byte is stored as a zero-extended halfword: 0xC5 must end up
  // as 0x00C5.
  psp_store_u16(PC + 802, 0);
  use(873);
  ASSERT_EQ(steps().size(), 4u);
  EXPECT_EQ(steps()[0], "find");
  EXPECT_EQ(steps()[1].rfind("held " + num(PC) + " ", 0), 0u);
  EXPECT_EQ(steps()[2], "glide " + num(PC) + " 20");
  EXPECT_EQ(steps()[3], "gated 0 54 32");
  EXPECT_EQ(psp_load_float(PC + 1616), 1.0f);
  EXPECT_EQ(psp_load_float(PC + 1620), 2.0f);
  EXPECT_EQ(psp_load_float(PC + 1624), 3.0f);
  EXPECT_EQ(psp_load_u16(PC + 800), 0x4321u);
  EXPECT_EQ(psp_load_u16(PC + 802), 0xC5u);
  EXPECT_EQ(psp_load_u16(PC + 1684), 0x7777u);
  // This word switches the next use to the network branch, which sends the slot message and
  // requests action 127 instead of starting the glide.
  psp_store_u32(WORK + 0xF7A57C, 1);
  // A value the faked query never returns, so a write of the target position in the network branch
  // would be noticed.
  psp_store_float(PC + 1616, 9.0f);
  // 31 and 32 are the two kinds that item 873 accepts; the first half used 32.
  kind = 31;
  use(873);
  EXPECT_EQ(steps().back(), "gated 0 127 0");
  EXPECT_TRUE(has("slot_find " + num(PC)));
  EXPECT_TRUE(has("send " + num(NET) + " 3 0 52"));  // the slot's low byte 0x34
  EXPECT_EQ(psp_load_u8(PC + 1518), 0x6Bu);
  EXPECT_EQ(psp_load_float(PC + 1616), 9.0f);  // not moved
}

}  // namespace
