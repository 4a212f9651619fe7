// The item effects and their finishing steps: each routine's calls in order with their
// arguments, the local player's fields, the status C and cure branches, the skill-74 gauge rule
// and the variant byte.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;

// Runs each item effect on the fixture's character and checks the calls it makes, their order and
// their arguments. The rules, the gauge step, the spawn and the motion setter are fakes that only
// log and answer. Effects that call one another, such as the gauge fill calling the restore, run
// for real, so their inner calls land in the same log. The string helpers build the expected
// lines, and fields the effects write themselves are read back from memory.
constexpr u32 MENU = 0x08D20000;

class ItemEffectsTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x089CBBEC, MENU);
    // The restore goes through slot 128 of the character's virtual table, so the slot must hold
    // the address faked on the next line.
    psp_store_u32(TABLE + 128, VT_FN + 128 * 0x10);
    logged(VT_FN + 128 * 0x10, "op128", {R_A1, R_A2});
    // Written out by hand because the spawn also takes a float in f12, which is logged after the
    // integer registers. The cast drops any fraction.
    fake_fn(game::game_sub::spawn_class06_at_joint::address, [this] {
      log.push_back("effect " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " +
                    num(kit::reg(R_A3)) + " " + num(kit::reg(R_T0)) + " " +
                    std::to_string(static_cast<int>(guest_regs.f[12])));
    });
    logged(game::eboot::actor_layer_motion_code_set::address, "motion", {R_A0, R_A1, R_A2, R_A3});
    logged(gt::player_gauge_bonus_roll::address, "bonus", {R_A0});
    // The answer is wider than 16 bits on purpose: the timers must read back as 0x2345, the low
    // half.
    logged(gt::effect_duration_scale::address, "duration", {R_A0, R_A1}, [] { return 0x12345u; });
    logged(gt::cx_counter_max_step::address, "max_step", {R_A0, R_A1});
    logged(gt::player_condition_timer_11_clear::address, "status_c_end", {R_A0});
    logged(gt::player_condition_timer_12_test::address, "countdown", {R_A0}, [this] { return countdown; });
    logged(gt::ailment_clear::address, "cure", {R_A0});
    logged(gt::player_heal_modified::address, "heal", {R_A0, R_A1});
    logged(game::eboot::ui_request_push::address, "notice", {R_A0, R_A1, R_A2, R_A3});
    logged(game::eboot::player_save_list_contains::address, "saved", {R_A0, R_A1}, [this] { return saved; });
    logged(game::eboot::player_skill_list_contains::address, "skill", {R_A0, R_A1}, [this] { return skill; });
  }
  // Clearing the log first keeps each expectation to one effect's calls. Only some effects read
  // a1, as the variant of the effect object.
  void effect(u32 address, u32 a1 = 0) {
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = a1;
    run(address);
  }
  std::string p() const { return num(PC); }
  // Apart from the character and the variant, the spawn arguments are the same for every effect
  // here, with 10 as the joint.
  std::string object(u32 variant) const { return "effect " + p() + " 0 " + num(variant) + " 10 0 4"; }
  std::string motion(u32 code) const { return "motion " + p() + " " + num(code) + " 4 0"; }
  std::vector<std::string> shown() const { return {object(0), motion(407)}; }

  u32 countdown = 0;
  u32 saved = 0;
  u32 skill = 0;
};

TEST_F(ItemEffectsTest, MotionAndShow) {
  // The value in a1 is junk that the routine must replace with 407.
  effect(gt::player_set_motion_407::address, 0xAAAA);
  EXPECT_EQ(log, (std::vector<std::string>{motion(407)}));
  effect(gt::item_effect_show::address);
  EXPECT_EQ(log, shown());
}

TEST_F(ItemEffectsTest, BuffsForTheLocalPlayer) {
  // A zero at +4366 sends the second effect to buff B; a non-zero value makes it end status C and
  // skip the buff.
  psp_store_u16(PC + 4366, 0);
  effect(gt::player_buff_980_grant::address);
  EXPECT_EQ(log, (std::vector<std::string>{"bonus " + p(), "duration " + p() + " 5400", object(2), motion(407)}));
  EXPECT_EQ(psp_load_u8(PC + 980), 10u);
  EXPECT_EQ(psp_load_u16(PC + 982), 0x2345u);
  effect(gt::player_buff_984_or_clear_4366::address);
  EXPECT_EQ(log, (std::vector<std::string>{"bonus " + p(), "duration " + p() + " 5400", object(3), motion(407)}));
  EXPECT_EQ(psp_load_u8(PC + 984), 40u);
  EXPECT_EQ(psp_load_u16(PC + 986), 0x2345u);
  // The call before left 40 and 0x2345 in these fields, so they get other values to show that the
  // status C branch writes neither.
  psp_store_u8(PC + 984, 0);
  psp_store_u16(PC + 986, 7);
  psp_store_u16(PC + 4366, 1);  // status C ends instead
  effect(gt::player_buff_984_or_clear_4366::address);
  EXPECT_EQ(log, (std::vector<std::string>{"bonus " + p(), "status_c_end " + p(), object(3), motion(407)}));
  EXPECT_EQ(psp_load_u8(PC + 984), 0u);
  EXPECT_EQ(psp_load_u16(PC + 986), 7u);
}

TEST_F(ItemEffectsTest, RemoteCopiesGetOnlyTheShow) {
  make_remote();
  psp_store_u16(PC + 4366, 1);
  for (u32 address : {u32{gt::player_buff_980_grant::address}, u32{gt::player_buff_984_or_clear_4366::address}}) {
    SCOPED_TRACE(address);
    effect(address);
    // The three calls are the bonus, the effect object and the motion; a duration or status call
    // would make it four.
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(log.back(), motion(407));
  }
  EXPECT_EQ(psp_load_u8(PC + 980), 0u);
  EXPECT_EQ(psp_load_u8(PC + 984), 0u);
  EXPECT_EQ(psp_load_u16(PC + 4366), 1u);
  effect(gt::player_gauge_max_up_guarded::address);
  EXPECT_EQ(log, (std::vector<std::string>{"bonus " + p(), "max_step " + p() + " 75", "duration " + p() + " 5400",
                                           object(0), motion(407)}));
  // The guard timer is stored before the local-player test, so a remote copy gets it too and lacks
  // only the notice.
  EXPECT_EQ(psp_load_u16(PC + 1570), 0x2345u);
}

TEST_F(ItemEffectsTest, GaugeMaximumAndRestores) {
  effect(gt::player_gauge_max_up_guarded::address);
  EXPECT_EQ(log, (std::vector<std::string>{"bonus " + p(), "max_step " + p() + " 75", "duration " + p() + " 5400",
                                           "notice " + num(MENU) + " 0 24 0", object(0), motion(407)}));
  EXPECT_EQ(psp_load_u16(PC + 1570), 0x2345u);
  const std::vector<std::string> restore = {"bonus " + p(), "op128 150 0", "heal " + p() + " 150", object(0),
                                            motion(407)};
  effect(gt::player_restore_150::address);
  EXPECT_EQ(log, restore);
  effect(gt::player_gauge_max_fill::address);
  // The fill is the step of 450 followed by the complete restore, including the restore's own
  // bonus roll.
  std::vector<std::string> fill = {"max_step " + p() + " 450"};
  fill.insert(fill.end(), restore.begin(), restore.end());
  EXPECT_EQ(log, fill);
  effect(gt::player_heal_20::address);
  EXPECT_EQ(log, (std::vector<std::string>{"bonus " + p(), "heal " + p() + " 20", object(0), motion(407)}));
}

TEST_F(ItemEffectsTest, CureByRandomBitOrSaveList) {
  const std::vector<std::string> cured = {"cure " + p(), motion(407), object(1), "bonus " + p()};
  psp_store_u16(PC + 802, 0x8001);
  effect(gt::player_cure_904_chance::address);
  EXPECT_EQ(log, cured);  // the bit decides without the save list
  // Every bit but bit 0 is set, so a test of any other bit would skip the save list and fail here.
  psp_store_u16(PC + 802, 0xFFFE);
  // The low byte is 0, so this passes only if the whole answer is tested; the skill 74 answer is
  // instead masked to its low byte.
  saved = 0x100;  // any non-zero answer
  effect(gt::player_cure_904_chance::address);
  std::vector<std::string> asked = {"saved " + p() + " 5"};
  asked.insert(asked.end(), cured.begin(), cured.end());
  EXPECT_EQ(log, asked);
  saved = 0;
  effect(gt::player_cure_904_chance::address);
  EXPECT_EQ(log, (std::vector<std::string>{"saved " + p() + " 5", motion(408)}));
}

TEST_F(ItemEffectsTest, FinishingSteps) {
  struct Case {
    u32 skill, countdown;
    std::vector<std::string> gauge;
  };
  // With skill 74 a running countdown leaves neither the step nor the roll, because the roll
  // belongs to the branch without the skill. An answer of 0x101 counts as 1 after the mask.
  const std::vector<Case> CASES = {
      {1, 0, {"skill " + p() + " 74", "countdown " + p(), "max_step " + p() + " 75"}},
      {1, 1, {"skill " + p() + " 74", "countdown " + p()}},
      {0x101, 0, {"skill " + p() + " 74", "countdown " + p(), "max_step " + p() + " 75"}},
      {0, 0, {"skill " + p() + " 74", "bonus " + p()}},
      {2, 0, {"skill " + p() + " 74", "bonus " + p()}},  // the answer must be 1
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.skill << " " << c.countdown);
    skill = c.skill;
    countdown = c.countdown;
    effect(gt::player_gauge_effect_show::address, 0x104);  // the low byte: variant 4
    std::vector<std::string> expected = c.gauge;
    expected.insert(expected.end(), {object(4), motion(402)});
    EXPECT_EQ(log, expected);
  }
  // Only the low byte of a1 reaches the spawn, so 0x307 gives effect object 7.
  effect(gt::item_effect_variant_show::address, 0x307);
  EXPECT_EQ(log, (std::vector<std::string>{"bonus " + p(), object(7), motion(407)}));
  effect(gt::player_heal_20_motion_402::address);
  // The bonus comes last here, while player_heal_20 rolls it before the heal.
  EXPECT_EQ(log, (std::vector<std::string>{"heal " + p() + " 20", object(0), motion(402), "bonus " + p()}));
}

}  // namespace
