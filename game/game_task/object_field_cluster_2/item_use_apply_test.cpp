// The item-use routine: the using-up, every item's case in order (for a local and for a remote
// user), the shares onto the local character, the draw of items 237 and 238, the cases of items
// 11, 30, 50 and 181 and the exits that count the use or not.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 PLAYERS = 0x08C60000;
constexpr u32 LOCAL = 0x08C20000;  // the local character when the user is remote
constexpr u32 MENU = 0x08D20000;

using Log = std::vector<std::string>;

// Each routine that the item use calls is replaced by a fake that appends one text line to the
// log, so a test reads both which calls were made and in what order. Of these fakes the health one
// alone writes to character memory, so any other field a test finds changed was stored by the
// routine itself. Memory is not reset between two uses in one test, so a later step sees what an
// earlier one left.
class ItemUseApplyTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u16(LOCAL + 486, LOCAL_INDEX);
    // Health change and restore are virtual calls, so their fakes are reached through the table
    // slots at 104 and 128 and not through a fixed address.
    psp_store_u32(TABLE + 104, VT_FN + 104 * 0x10);
    psp_store_u32(TABLE + 128, VT_FN + 128 * 0x10);
    fake_fn(VT_FN + 104 * 0x10, [this] {
      log.push_back("health " + who(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)));
      // The change is really added to the hit points at 740, in 16 bits, because item 251 and case
      // 181 read them back after the call and work on the result.
      psp_store_u16(kit::reg(R_A0) + 740, psp_load_u16(kit::reg(R_A0) + 740) + kit::reg(R_A1));
    });
    fake_fn(VT_FN + 128 * 0x10, [this] { log.push_back("restore " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2))); });
    logged(eb::player_table_get::address, "player", {R_A0, R_A1}, [this] { return local; });
    fake_fn(game::game_sub::spawn_class06_at_joint::address, [this] {
      // These arguments are the same for every effect object here, so they are checked in the fake
      // and left out of the log, which keeps just the character and the variant.
      EXPECT_EQ(kit::reg(R_A1), 0u);
      EXPECT_EQ(kit::reg(R_A3), 10u);
      EXPECT_EQ(kit::reg(R_T0), 0u);
      EXPECT_EQ(guest_regs.f[12], 4.0f);
      log.push_back("effect " + who(kit::reg(R_A0)) + " " + num(kit::reg(R_A2)));
    });
    one(gt::player_same_area_mask_update::address, "mask");
    logged(eb::byte46_kind_switch::address, "phase", {R_A1}, [this] { return phase; });
    fake_fn(eb::item_give_local::address, [this] {
      log.push_back("give " + who(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " +
                    num(kit::reg(R_A3)));
    });
    fake_fn(gt::effect_duration_scale::address, [this] {
      log.push_back("duration " + who(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)));
      // The result differs from the argument by 1 and has a bit above the low half, so a stored
      // 18001 for an argument of 18000 proves that the routine keeps the scaled result, cut to 16
      // bits, and not the constant it passed.
      kit::reg(R_V0) = 0x10000 + kit::reg(R_A1) + 1;  // only the low half is stored
    });
    fake_fn(eb::ui_request_push::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MENU);
      log.push_back("notice " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)));
    });
    fake_fn(eb::actor_layer_motion_code_set::address, [this] {
      log.push_back("motion " + who(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " +
                    num(kit::reg(R_A3)));
    });
    two(gt::cx_counter_max_step::address, "gmax");
    two(gt::player_heal_modified::address, "heal");
    two(gt::player_gauge_effect_show::address, "gauge_show");
    two(gt::item_effect_variant_show::address, "variant_show");
    // Every question is logged, also those answered with no, so the expected logs fix the order of
    // the questions and where the routine stops asking.
    fake_fn(eb::player_skill_list_contains::address, [this] {
      log.push_back("skill " + num(kit::reg(R_A1)));
      kit::reg(R_V0) = skills.count(kit::reg(R_A1)) ? 1 : 0;
    });
    fake_fn(eb::player_skill_value_get::address, [this] {
      log.push_back("skill_value " + num(kit::reg(R_A1)));
      kit::reg(R_V0) = skill_value;
    });
    for (auto [address, name] : std::initializer_list<std::pair<u32, const char*>>{
             {gt::player_gauge_bonus_roll::address, "roll"},
             {gt::player_gauge_save_list_bonus::address, "save33"},
             {gt::player_set_motion_407::address, "gain"},
             {gt::item_effect_show::address, "show"},
             {gt::player_buff_980_grant::address, "buff_a"},
             {gt::player_buff_984_or_clear_4366::address, "buff_b"},
             {gt::player_gauge_max_up_guarded::address, "max_up"},
             {gt::player_gauge_max_fill::address, "max_fill"},
             {gt::player_restore_150::address, "restore150"},
             {gt::player_heal_20::address, "heal20"},
             {gt::player_heal_20_motion_402::address, "heal20_402"},
             {gt::player_cure_904_chance::address, "cure_chance"},
             {gt::player_condition_timer_11_clear::address, "status_c_end"},
             {gt::ailment_clear::address, "cure"},
             {gt::item_use_count::address, "count"}}) {
      one(address, name);
    }
    fake_fn(gt::pc_status_pair_apply::address, [this] {
      log.push_back("status_a " + who(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)));
    });
    fake_fn(eb::ui_item_give_notify::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MENU);
      log.push_back("draw_give " + who(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)) + " " +
                    num(kit::reg(R_T0)) + " " + num(kit::reg(R_T1)));
    });
    // User and local character start in the same area, which lets the shares happen. A test that
    // wants none moves the user to another area.
    psp_store_u16(PC + 666, 3);
    psp_store_u16(LOCAL + 666, 3);
  }
  // U is the user and L the separate local character. When the user is local both roles fall on
  // PC, which prints as U.
  std::string who(u32 pc) const { return pc == PC ? "U" : pc == LOCAL ? "L" : num(pc); }
  // A fake that logs its name and the character it got.
  void one(u32 address, std::string name) {
    // The name is captured by value because the fake runs long after this call has returned.
    fake_fn(address, [this, name] { log.push_back(name + " " + who(kit::reg(R_A0))); });
  }
  void two(u32 address, std::string name) {
    fake_fn(address, [this, name] { log.push_back(name + " " + who(kit::reg(R_A0)) + " " + num(kit::reg(R_A1))); });
  }
  // The item id goes to 1684 and the random value to 802, where the routine reads them. The log is
  // cleared first, so it holds this one use, but all other fields keep their values from before.
  void use(u32 item, u32 random = 0) {
    log.clear();
    psp_store_u16(PC + 1684, item);
    psp_store_u16(PC + 802, random);
    reg(R_A0) = PC;
    run(gt::item_use_apply::address);
  }
  // Both halves are needed: the user has to count as remote, and the player table has to hand out
  // a different character as the local one.
  void remote_user() {
    make_remote();
    local = LOCAL;
  }
  // The log after the common start (the local character, the mask, the game mode, the give).
  Log steps() const {
    Log out;
    for (const std::string& l : log) {
      // Searching backwards from position 0 matches a prefix only, so "draw_give" stays in the
      // result although it contains "give ".
      if (l.rfind("player ", 0) != 0 && l.rfind("mask ", 0) != 0 && l.rfind("phase ", 0) != 0 &&
          l.rfind("give ", 0) != 0) {
        out.push_back(l);
      }
    }
    return out;
  }

  u32 local = PC;
  // What the game mode question returns. A zero low byte lets the item be used up, anything else
  // there keeps it.
  u32 phase = 0;
  // The answer to the question about skill value 40, which opens the shares of items 7, 163, 186
  // and 187. Any bit counts here: 0x100 opens them, while the same value as the game mode counts
  // as zero.
  u32 skill_value = 0;
};

TEST_F(ItemUseApplyTest, UsingUpAndTheStart) {
  use(8);
  EXPECT_EQ(log[0], "player " + num(PLAYERS) + " 2");
  EXPECT_EQ(log[1], "mask U");
  EXPECT_EQ(log[2], "phase 1");
  EXPECT_EQ(log[3], "give U 8 -1 0");
  phase = 0x201;  // a game mode that uses no items up: the low byte
  use(8);
  EXPECT_FALSE(has("give U 8 -1 0"));
  EXPECT_TRUE(has("count U"));
  // The low byte of 0x100 is 0, so the item is used up again. The value stays in place for the
  // loop below, which therefore expects the give too.
  phase = 0x100;
  use(8);
  EXPECT_TRUE(has("give U 8 -1 0"));
  // Ids without a case still pass the common start and lose one item, but the log ends there: no
  // step and no count of the use.
  for (u32 item : {0u, 1u, 23u, 25u, 33u, 57u, 182u, 250u, 869u, 1226u}) {
    SCOPED_TRACE(item);
    use(item);
    EXPECT_EQ(log, (Log{"player " + num(PLAYERS) + " 2", "mask U", "phase 1", "give U " + num(item) + " -1 0"}));
  }
}

TEST_F(ItemUseApplyTest, CasesOfALocalUser) {
  struct Case {
    u32 item;
    Log steps;  // without the count that ends every case
  };
  // The order within a row matters, as the logs are compared whole. Items 14 and 183, for
  // instance, differ in whether the gauge step comes before the duration or after the roll. Items
  // 11, 16, 19, 30, 50, 56, 180, 181, 237, 238 and 251 depend on more than the id and have their
  // own tests below.
  const std::vector<Case> CASES = {
      {7, {"heal U 30", "roll U", "show U"}},
      {8, {"heal U 50", "roll U", "show U"}},
      {9, {"restore 10 0", "roll U", "show U"}},
      {10, {"restore 20 0", "roll U", "show U"}},
      {12, {"duration U 18000", "effect U 7", "notice 0 23 0", "roll U", "gain U"}},
      {13, {"max_up U"}},
      {14, {"gmax U 150", "duration U 10800", "notice 0 24 0", "roll U", "show U"}},
      {15, {"roll U", "effect U 2", "gain U"}},
      {17, {"duration U 600", "roll U", "effect U 2"}},
      {18, {"roll U", "effect U 3", "gain U"}},
      {20, {"duration U 600", "roll U", "effect U 3"}},
      {21, {"duration U 18000", "effect U 5", "notice 0 16 0", "roll U", "gain U"}},
      {22, {"duration U 18000", "effect U 6", "notice 0 17 0", "roll U", "gain U"}},
      {24, {"duration U 300", "effect U 9", "roll U", "gain U"}},
      {31, {"restore150 U"}},
      {870, {"restore150 U"}},
      {32, {"max_fill U"}},
      {34, {"gmax U 75", "roll U", "effect U 4", "gain U"}},
      {865, {"gmax U 75", "roll U", "effect U 4", "gain U"}},
      {37, {"heal U 50", "roll U", "show U"}},
      {47, {"gmax U 75", "gauge_show U 4"}},
      {48, {"gmax U 150", "gauge_show U 4"}},
      {49, {"gmax U 450", "gauge_show U 4"}},
      {51, {"gmax U 75", "duration U 18000", "notice 0 17 0", "gauge_show U 6"}},
      {52, {"gmax U 75", "duration U 18000", "notice 0 16 0", "gauge_show U 5"}},
      {53, {"save33 U", "variant_show U 0"}},
      {54, {"duration U 5400", "notice 0 23 0", "save33 U", "variant_show U 7"}},
      {55, {"duration U 9000", "notice 0 23 0", "save33 U", "variant_show U 7"}},
      {163, {"heal20 U"}},
      {164, {"cure_chance U"}},
      {183, {"duration U 9000", "effect U 6", "notice 0 17 0", "roll U", "gmax U 75", "gain U"}},
      {186, {"buff_a U"}},
      {187, {"buff_b U"}},
      {193, {"duration U 9000", "effect U 5", "notice 0 16 0", "roll U", "gmax U 75", "gain U"}},
      {230, {"save33 U", "heal20_402 U"}},
      {864, {"heal U 30", "roll U", "show U"}},
      {1227, {"duration U 18000", "effect U 5", "notice 0 16 0", "roll U", "save33 U", "variant_show U 4"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.item);
    use(c.item);
    Log expected = c.steps;
    expected.push_back("count U");
    EXPECT_EQ(steps(), expected);
    // steps() drops the give, so the using-up is checked separately for each item.
    EXPECT_TRUE(has("give U " + num(c.item) + " -1 0"));
  }
}

TEST_F(ItemUseApplyTest, FieldsOfTheCases) {
  use(12);
  EXPECT_EQ(psp_load_u16(PC + 1576), 18001u);  // the duration's low half
  use(14);
  EXPECT_EQ(psp_load_u16(PC + 1570), 10801u);
  use(21);
  EXPECT_EQ(psp_load_u16(PC + 1572), 18001u);
  use(22);
  EXPECT_EQ(psp_load_u16(PC + 1574), 18001u);
  use(24);
  EXPECT_EQ(psp_load_u16(PC + 1578), 301u);
  // Items 17 and 20 store a strength byte and, two bytes further, its timer: 25 at 980 with the
  // timer at 982, and 50 at 984 with the timer at 986. The timers read 601 because the fake adds 1
  // to 600.
  use(17);
  EXPECT_EQ(psp_load_u8(PC + 980), 25u);
  EXPECT_EQ(psp_load_u16(PC + 982), 601u);
  use(20);
  EXPECT_EQ(psp_load_u8(PC + 984), 50u);
  EXPECT_EQ(psp_load_u16(PC + 986), 601u);
  EXPECT_EQ(psp_load_u16(PC + 1568), 601u);
  // The 9 is a marker that makes a clearing visible. Items 32 and 34 set the field to 0.
  psp_store_u16(PC + 4370, 9);
  use(32);
  EXPECT_EQ(psp_load_u16(PC + 4370), 0u);
  psp_store_u16(PC + 4370, 9);
  use(34);
  EXPECT_EQ(psp_load_u16(PC + 4370), 0u);
  psp_store_u16(PC + 4370, 9);
  // Item 865 logs the same steps as item 34 but leaves 4370 alone, so the two ids cannot be merged
  // into one case.
  use(865);
  EXPECT_EQ(psp_load_u16(PC + 4370), 9u);
  // Item 53 copies the value at 1052 into the hit points: 20 becomes 80. The fakes it calls write
  // nothing, so the copy is the routine's own.
  psp_store_u16(PC + 740, 20);
  psp_store_u16(PC + 1052, 80);
  use(53);
  EXPECT_EQ(psp_load_u16(PC + 740), 80u);
  use(51);
  EXPECT_EQ(psp_load_u16(PC + 1574), 18001u);
  use(52);
  EXPECT_EQ(psp_load_u16(PC + 1572), 18001u);
}

TEST_F(ItemUseApplyTest, LevelsAndStatusC) {
  struct Case {
    u32 item, level_before, level_after;
    u32 field;
  };
  // An item raises its level to a floor and does not lower a higher one: 3 for item 15, 5 for 16,
  // 10 for 18 and 20 for 19. The level is compared as a signed byte, so 0xFF is -1 and becomes 3,
  // and 0x80 is -128 and becomes 20. Unsigned, both would count as high levels and stay.
  const Case CASES[] = {{15, 0, 3, 906}, {15, 4, 4, 906}, {15, 0xFF, 3, 906}, {16, 3, 5, 906}, {16, 7, 7, 906},
                        {18, 15, 15, 907}, {18, 9, 10, 907}, {19, 15, 20, 907}, {19, 0x80, 20, 907}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.item << " " << c.level_before);
    psp_store_u8(PC + c.field, c.level_before);
    use(c.item);
    EXPECT_EQ(psp_load_u8(PC + c.field), c.level_after);
  }
  psp_store_u16(PC + 4366, 5);
  psp_store_u8(PC + 907, 0);
  use(19);  // status C ends instead of the level
  EXPECT_EQ(steps(), (Log{"status_c_end U", "roll U", "effect U 3", "gain U", "count U"}));
  EXPECT_EQ(psp_load_u8(PC + 907), 0u);
  // The faked end of status C does not clear 4366, so the 5 still stands and item 20 takes the
  // same branch: no duration is asked for and the strength at 984 stays 0.
  psp_store_u8(PC + 984, 0);
  use(20);
  EXPECT_EQ(steps(), (Log{"status_c_end U", "roll U", "effect U 3", "count U"}));
  EXPECT_EQ(psp_load_u8(PC + 984), 0u);
}

TEST_F(ItemUseApplyTest, RemoteUserKeepsTheLocalFields) {
  remote_user();
  psp_store_u16(PC + 666, 4);  // another area: no shares
  struct Case {
    u32 item;
    Log steps;
  };
  // Compared with the local user, items 12, 14 and 51 lose their notice, 12 and 14 also the roll,
  // and 17 and 20 the duration. The effects, the motions and the count remain, so the use still
  // shows on this machine.
  const std::vector<Case> CASES = {
      {12, {"duration U 18000", "effect U 7", "gain U"}},
      {14, {"gmax U 150", "duration U 10800", "show U"}},
      {15, {"roll U", "effect U 2", "gain U"}},
      {17, {"roll U", "effect U 2"}},
      {18, {"effect U 3", "gain U"}},  // the roll of rows 18 and 19 is the local user's only
      {20, {"roll U", "effect U 3"}},
      {51, {"gmax U 75", "duration U 18000", "gauge_show U 6"}},
      {7, {"heal U 30", "roll U", "show U"}},
      {37, {"heal U 50", "roll U", "show U"}},
  };
  // With this timer running a local user of item 18 or 20 would get a status_c_end line. None is
  // expected in the rows, so the branch belongs to the local user.
  psp_store_u16(PC + 4366, 5);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.item);
    use(c.item);
    Log expected = c.steps;
    expected.push_back("count U");
    EXPECT_EQ(steps(), expected);
  }
  // Items 15 and 17 would have put 3 at 906 and 25 at 980 for a local user.
  EXPECT_EQ(psp_load_u8(PC + 906), 0u);
  EXPECT_EQ(psp_load_u8(PC + 980), 0u);
  EXPECT_EQ(psp_load_u16(PC + 4366), 5u);
}

TEST_F(ItemUseApplyTest, SharesOntoTheLocalCharacter) {
  remote_user();
  struct Case {
    u32 item, skill_value;
    std::set<u32> skills;
    Log steps;
  };
  // Skill 94 gives the local character the full share and skill 93 half of it: 30 or 15 for item
  // 7, 20 or 10 for item 163. 93 is asked about only when 94 is missing, so a character with both
  // gets the full share. With neither skill the effect object still appears, but no heal follows.
  // For item 7 the share comes after the user's own heal and roll, for 163, 186 and 187 before the
  // user's own step.
  const std::vector<Case> CASES = {
      {7, 1, {94}, {"heal U 30", "roll U", "skill_value 40", "effect L 0", "skill 94", "heal L 30", "show U"}},
      {7, 0x100, {93}, {"heal U 30", "roll U", "skill_value 40", "effect L 0", "skill 94", "skill 93", "heal L 15", "show U"}},
      {7, 1, {}, {"heal U 30", "roll U", "skill_value 40", "effect L 0", "skill 94", "skill 93", "show U"}},
      {7, 0, {94}, {"heal U 30", "roll U", "skill_value 40", "show U"}},
      {163, 1, {93, 94}, {"skill_value 40", "effect L 0", "skill 94", "heal L 20", "heal20 U"}},
      {163, 1, {93}, {"skill_value 40", "effect L 0", "skill 94", "skill 93", "heal L 10", "heal20 U"}},
      {37, 0, {}, {"heal U 50", "roll U", "heal L 50", "effect L 0", "show U"}},  // no skill test
      {186, 1, {94}, {"skill_value 40", "effect L 2", "duration L 5400", "skill 94", "buff_a U"}},
      {186, 1, {93}, {"skill_value 40", "effect L 2", "duration L 5400", "skill 94", "skill 93", "buff_a U"}},
      {187, 1, {94}, {"skill_value 40", "effect L 3", "duration L 5400", "skill 94", "buff_b U"}},
      {187, 1, {93}, {"skill_value 40", "effect L 3", "duration L 5400", "skill 94", "skill 93", "buff_b U"}},
      {187, 0, {93}, {"skill_value 40", "buff_b U"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.item << " " << c.skill_value << " " << c.skills.size());
    skill_value = c.skill_value;
    skills = c.skills;
    use(c.item);
    Log expected = c.steps;
    expected.push_back("count U");
    EXPECT_EQ(steps(), expected);
  }
  // The log does not show the strengths, so items 186 and 187 are used again to read them from the
  // local character: 10 or 5 at 980, and 40 or 20 at 984. The timers are 5400 plus the 1 of the
  // fake.
  skills = {94};
  skill_value = 1;
  use(186);
  EXPECT_EQ(psp_load_u8(LOCAL + 980), 10u);
  EXPECT_EQ(psp_load_u16(LOCAL + 982), 5401u);
  skills = {93};
  use(186);
  EXPECT_EQ(psp_load_u8(LOCAL + 980), 5u);
  skills = {94};
  // The table above left 20 here, so the byte is cleared to show that the 40 is written by this
  // use.
  psp_store_u8(LOCAL + 984, 0);
  use(187);
  EXPECT_EQ(psp_load_u8(LOCAL + 984), 40u);
  skills = {93};
  use(187);
  EXPECT_EQ(psp_load_u8(LOCAL + 984), 20u);
  EXPECT_EQ(psp_load_u16(LOCAL + 986), 5401u);
  psp_store_u16(LOCAL + 4366, 1);  // status C runs on the local character
  psp_store_u8(LOCAL + 984, 0);
  use(187);
  // While status C runs the share merely ends it: neither the duration nor skill 94 or 93 is asked
  // for, and the strength stays 0.
  EXPECT_EQ(steps(), (Log{"skill_value 40", "effect L 3", "status_c_end L", "buff_b U", "count U"}));
  EXPECT_EQ(psp_load_u8(LOCAL + 984), 0u);
  psp_store_u16(PC + 666, 9);  // another area
  use(37);
  EXPECT_EQ(steps(), (Log{"heal U 50", "roll U", "show U", "count U"}));
}

TEST_F(ItemUseApplyTest, RandomValueCases) {
  psp_store_u16(PC + 740, 30);
  psp_store_u16(PC + 1052, 90);
  // The lowest bit of the random value decides. Odd acts as item 53 does and lifts the hit points
  // from 30 to 90. Even goes the other way and pulls the value at 1052 down to the 30 hit points
  // left.
  use(56, 1);
  EXPECT_EQ(steps(), (Log{"save33 U", "variant_show U 0", "count U"}));
  EXPECT_EQ(psp_load_u16(PC + 740), 90u);
  psp_store_u16(PC + 740, 30);
  use(56, 0xFFFE);
  EXPECT_EQ(steps(), (Log{"motion U 408 4 0", "count U"}));
  EXPECT_EQ(psp_load_u16(PC + 1052), 30u);
  // Odd restores 10 and even takes 10 away. The roll, the status and the motion are the same for
  // both.
  use(180, 3);
  EXPECT_EQ(steps(), (Log{"roll U", "status_a U 10 0", "restore 10 0", "motion U 408 4 0", "count U"}));
  use(180, 2);
  EXPECT_EQ(steps(), (Log{"roll U", "status_a U 10 0", "restore -10 0", "motion U 408 4 0", "count U"}));
  // 0x8001 and 0x8000 differ in bit 0 alone, which shows that the high bit plays no part for item
  // 50.
  use(50, 0x8001);
  EXPECT_EQ(steps(), (Log{"gmax U 75", "gauge_show U 4", "count U"}));
  use(50, 0x8000);
  EXPECT_EQ(steps(), (Log{"gmax U -75", "motion U 408 4 0", "count U"}));
}

TEST_F(ItemUseApplyTest, Item251KeepsOneHitPoint) {
  struct Case {
    u32 before, after;
  };
  // The full 10 is passed to the health call each time, and the result is then raised to at least
  // 1: 5 - 10 = -5 gives 1, 12 - 10 gives 2. The comparison is signed: 0xFFF0 is -16, and after
  // the change -26, so it ends at 1 as well.
  const Case CASES[] = {{5, 1}, {10, 1}, {11, 1}, {12, 2}, {100, 90}, {0xFFF0, 1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.before);
    psp_store_u16(PC + 740, c.before);
    use(251);
    EXPECT_EQ(psp_load_u16(PC + 740), c.after);
    EXPECT_EQ(steps(), (Log{"health U -10", "cure_chance U", "count U"}));
  }
}

TEST_F(ItemUseApplyTest, Cases11And30) {
  use(11);
  EXPECT_EQ(steps(), (Log{"roll U", "cure U", "gain U", "effect U 1", "count U"}));
  // Item 30 is the case of item 11 with a heal of 10 in front.
  use(30);
  EXPECT_EQ(steps(), (Log{"heal U 10", "roll U", "cure U", "gain U", "effect U 1", "count U"}));
  remote_user();
  // Here skill 93 is asked about first and 94 second, the reverse of the other shares, and either
  // one gives the same full cure. Skill value 40 is not asked for.
  skills = {93};
  use(11);
  EXPECT_EQ(steps(), (Log{"roll U", "cure U", "gain U", "effect U 1", "skill 93", "cure L", "effect L 1", "count U"}));
  skills = {94};
  use(11);
  EXPECT_EQ(steps(), (Log{"roll U", "cure U", "gain U", "effect U 1", "skill 93", "skill 94", "cure L", "effect L 1",
                          "count U"}));
  skills = {};
  use(11);
  EXPECT_EQ(steps(), (Log{"roll U", "cure U", "gain U", "effect U 1", "skill 93", "skill 94", "count U"}));
  skills = {93};
  use(30);  // the id is not 11: no share
  EXPECT_EQ(steps(), (Log{"heal U 10", "roll U", "cure U", "gain U", "effect U 1", "skill 93", "count U"}));
  psp_store_u16(PC + 666, 8);
  use(11);
  EXPECT_EQ(steps(), (Log{"roll U", "cure U", "gain U", "effect U 1", "count U"}));
}

TEST_F(ItemUseApplyTest, Case181Bands) {
  struct Case {
    u32 random;
    Log steps;
  };
  // The band is the random value modulo 100: 1 to 5 halve the hit points, 6 to 19 lower the gauge,
  // 20 to 46 heal, 47 to 66 and 67 to 86 grant the two buffs, 87 to 96 raise the maximum and 97 to
  // 99 fill it. Rows sit on both edges of most bands, and 199 leaves 99.
  const std::vector<Case> CASES = {
      {5, {"health U -25", "motion U 408 4 0"}},  // 50 / 2
      {6, {"gmax U -75", "motion U 408 4 0"}},   {19, {"gmax U -75", "motion U 408 4 0"}},
      {20, {"heal20 U"}},      {46, {"heal20 U"}},     {65535, {"heal20 U"}},  // 65535 % 100 = 35
      {47, {"buff_a U"}},      {66, {"buff_a U"}},     {67, {"buff_b U"}},     {86, {"buff_b U"}},
      {87, {"max_up U"}},      {96, {"max_up U"}},     {97, {"max_fill U"}},   {199, {"max_fill U"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.random);
    // The first band changes the hit points through the health fake, so they are set again for
    // each row.
    psp_store_u16(PC + 740, 50);
    use(181, c.random);
    Log expected = c.steps;
    expected.push_back("count U");
    EXPECT_EQ(steps(), expected);
  }
  struct Halving {
    u32 health;
    std::string passed;
    u32 mark;
  };
  // The amount is minus half the signed hit points, with the half rounded towards zero. 51 gives
  // -25 and leaves 26. 0xFFFD is -3, whose half is -1, so +1 is passed and -2 (0xFFFE) remains. A
  // plain right shift would round -3 to -2 and differ here.
  const Halving HALVINGS[] = {{1, "0", 1}, {0xFFFD, "1", 0xFFFE}, {51, "-25", 26}, {0xFFFF, "0", 0xFFFF}};
  for (const Halving& h : HALVINGS) {
    SCOPED_TRACE(h.health);
    psp_store_u16(PC + 740, h.health);
    use(181, 101);
    EXPECT_EQ(steps()[0], "health U " + h.passed);
    EXPECT_EQ(psp_load_u16(PC + 1052), h.mark);  // the hit points after the change
  }
}

TEST_F(ItemUseApplyTest, Case181BandZero) {
  struct Case {
    std::set<u32> skills;
    Log asked;  // the skill questions after the status
    u32 status_e, status_f, status_d;
    bool lowers;
  };
  // Skill 187 or 214 keeps the gauge loss and the two 1800 timers away, and 214 is asked about
  // only without 187. Skill 13 guards the third timer separately. The first row leaves 1800 at
  // 4368 and 4370 and the loop does not reset them, so the zeros in the next rows have to be
  // written by the routine.
  const std::vector<Case> CASES = {
      {{}, {"skill 187", "skill 214", "skill 13"}, 1800, 1800, 1800, true},
      {{187}, {"skill 187", "skill 13"}, 0, 0, 1800, false},
      {{214}, {"skill 187", "skill 214", "skill 13"}, 0, 0, 1800, false},
      {{214, 13}, {"skill 187", "skill 214", "skill 13"}, 0, 0, 7, false},
      {{13}, {"skill 187", "skill 214", "skill 13"}, 1800, 1800, 7, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.skills.size());
    skills = c.skills;
    // A 7 that survives shows that skill 13 stopped the write.
    psp_store_u16(PC + 4346, 7);
    use(181, 100);  // 100 % 100 = 0
    Log expected = {"status_a U 10 0", c.asked[0]};
    for (std::size_t i = 1; i < c.asked.size(); ++i) {
      // The gauge loss comes after the last of the two guarding questions and before skill 13, so
      // it is inserted just ahead of that one.
      if (c.asked[i] == "skill 13" && c.lowers) expected.push_back("gmax U -375");
      expected.push_back(c.asked[i]);
    }
    expected.insert(expected.end(), {"motion U 408 4 0", "count U"});
    EXPECT_EQ(steps(), expected);
    EXPECT_EQ(psp_load_u16(PC + 4368), c.status_e);
    EXPECT_EQ(psp_load_u16(PC + 4370), c.status_f);
    EXPECT_EQ(psp_load_u16(PC + 4346), c.status_d);
  }
}

TEST_F(ItemUseApplyTest, DrawOfItems237And238) {
  // 237: weights 30, 50 then the end; 238: the end at once
  const u32 entries[][2] = {{30, 501}, {50, 502}, {0xFFFF, 999}};
  // An entry is four bytes, a weight and then an item id, and a weight of 0xFFFF ends the table.
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u16(DRAW_TABLE_A + 4 * i, entries[i][0]);
    psp_store_u16(DRAW_TABLE_A + 4 * i + 2, entries[i][1]);
  }
  psp_store_u16(DRAW_TABLE_B, 0xFFFF);
  // The draw passes this halfword on sign-extended, so 0xFFFE appears as -2 in the log.
  psp_store_u16(PC + 1610, 0xFFFE);
  struct Case {
    u32 item, random;
    std::string given;  // "" none
  };
  // The draw adds up weights until the sum exceeds the random value modulo 100: 0 to 29 give 501,
  // and 30 to 79 give 502, as 30 + 50 = 80. From 80 on the end is reached and the result is 306,
  // not the 999 stored beside the end mark.
  const std::vector<Case> CASES = {{237, 0, "501"},  {237, 29, "501"}, {237, 30, "502"}, {237, 79, "502"},
                                   {237, 80, "306"}, {237, 199, "306"}, {237, 129, "501"},  // 129 % 100 = 29
                                   {238, 5, "306"}};
  phase = 1;  // used up whatever the game mode
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.item << " " << c.random);
    use(c.item, c.random);
    EXPECT_EQ(steps(), (Log{"save33 U", "draw_give U " + c.given + " -2 3 1", "motion U 408 4 0", "count U"}));
    EXPECT_TRUE(has("give U " + num(c.item) + " -1 0"));
    // The missing line shows that the game mode is not even asked for, as opposed to being asked
    // and ignored.
    EXPECT_FALSE(has("phase 1"));
  }
  use(237, 0x8000 + 30);  // bit 15: the heal, no draw
  EXPECT_EQ(steps(), (Log{"save33 U", "heal20_402 U", "count U"}));
  remote_user();
  use(237, 30);  // another machine draws nothing and keeps its pouch
  EXPECT_EQ(steps(), (Log{"save33 U", "motion U 408 4 0", "count U"}));
  EXPECT_FALSE(has("give U 237 -1 0"));
  // The heal of bit 15 does not depend on who the user is, unlike the draw.
  use(238, 0x8000);
  EXPECT_EQ(steps(), (Log{"save33 U", "heal20_402 U", "count U"}));
}

}  // namespace
