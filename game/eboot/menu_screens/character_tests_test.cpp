// The character questions of the equipment and item screens: item usability by rule, skill
// applicability by weapon class, equipment categories, armour fit and skill id 1, the small
// tests, and the derived values' caps.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace eb = game::eboot;
namespace gt = game::game_task;

// The tests store inputs in emulated memory, replace the callees with fake_fn lambdas that check
// argument registers, set R_A0 to R_A3 as needed, call the routine by address and read its answer
// from R_V0. Fixtures own the shared fakes, and the lambdas read fixture fields when they run, so
// a test changes a field and calls again without registering anything new. The constants here are
// emulated addresses spaced so that far offsets do not collide: STATE + 0x6AF14 is 0x08AEAF14,
// still below CTX.
constexpr u32 CTX = 0x08B00000;
constexpr u32 STATE = 0x08A80000;
constexpr u32 PLAYER = 0x08B10000;
constexpr u32 EQUIP = 0x08B40000;
constexpr u32 WEAPON_RECORD = 0x08B50000;

class CharacterTestsTest : public MenuTest {
 protected:
  // The routines reach their data through these pointers, so they must be stored before any call.
  // Derived fixtures run this SetUp first and then add their own fakes.
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    // The equipment fakes expect this pointer's value, EQUIP, in R_A0.
    psp_store_u32(0x08A62C54, EQUIP);
    psp_store_u32(CTX + MENU_CONTEXT_PLAYER, PLAYER);
  }
};

// --- player_item_usable ---------------------------------------------------------------------

class ItemUsableTest : public CharacterTestsTest {
 protected:
  void SetUp() override {
    CharacterTestsTest::SetUp();
    // The player is not an argument of the usability call. It comes from player_table_get, which
    // must receive this pointer and the byte at STATE + 40, here 2.
    psp_store_u32(0x09A4F0C4, 0x08B60000);
    psp_store_u8(STATE + 40, 2);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08B60000u);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = PLAYER;
    });
    // Registers a fake that logs its name, keeps its second argument and returns the value set for
    // that name. The inner lambda copies the name pointer, so the name must outlive SetUp, as a
    // string literal does.
    auto answer = [this](u32 address, const char* name) {
      fake_fn(address, [this, name] {
        EXPECT_EQ(reg(R_A0), PLAYER) << name;
        asked.push_back(name);
        // A name without an entry answers 0, so a case needs to list just the tests that should
        // say yes.
        reg(R_V0) = answers.count(name) != 0 ? answers[name] : 0;
        arg1[name] = reg(R_A1);
      });
    };
    answer(gt::item_id_is_23::address, "is23");
    answer(gt::player_action_locked::address, "special");
    answer(gt::player_condition_timer_9_test::address, "timer9");
    answer(gt::item_id_in_timer_9_list::address, "list9");
    answer(gt::player_condition_timer_12_test::address, "timer12");
    answer(gt::item_id_in_blocked_list::address, "list12");
    answer(gt::item_cond_always::address, "true");
    answer(gt::player_zone_36_usable::address, "zone36");
    answer(gt::player_zone_31_32_usable::address, "zone31");
    answer(gt::item_cond_away_count::address, "awaycount");
    answer(gt::item_cond_away_unflagged_count::address, "awayunflagged");
    answer(gt::item_cond_area_flag_clear::address, "flagclear");
    answer(gt::item_cond_area_flag_set::address, "flagset");
    answer(gt::item_cond_away_area::address, "awayarea");
    answer(gt::item_cond_area_code::address, "areacode");
    answer(eb::player_local_pouch_item43_test::address, "item43");
    // This callee has two results: the kind is written as a halfword through R_A1, and R_V0 says
    // whether a point was found. The fake must supply both.
    fake_fn(gt::player_area_point_find::address, [this] {
      asked.push_back("point");
      EXPECT_EQ(reg(R_A1), reg(R_A2) + 30);  // the halfword +46 and the scratch area +16
      psp_store_u16(reg(R_A1), point_kind);
      reg(R_V0) = answers["point"];
    });
    fake_fn(eb::game_state_byte909_below_2::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      asked.push_back("below2");
      reg(R_V0) = answers["below2"];
    });
    psp_store_u32(0x08A62C7C, 0x08B70000);
    fake_fn(eb::play_area_flag_check::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08B70000u);
      asked.push_back("areaflag");
      reg(R_V0) = answers["areaflag"];
    });
    // Builds an object whose first word points to its method table. The routine loads the method
    // address from table + 160 and passes the object itself in R_A0.
    psp_store_u32(0x09A4F060, 0x08B80000);
    psp_store_u32(0x08B80000, 0x08B81000);
    psp_store_u32(0x08B81000 + 160, 0x08B90000);
    fake_fn(0x08B90000, [this] {
      EXPECT_EQ(reg(R_A0), 0x08B80000u);
      asked.push_back("virtual");
      reg(R_V0) = answers["virtual"];
    });
    fake_fn(eb::actor_flag_mask_test::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x80000u);
      asked.push_back("mask");
      reg(R_V0) = answers["mask"];
    });
  }
  // Clears the log first, so asked describes this call alone. The id goes in R_A1, and R_A0 is
  // left unset.
  u32 usable(u32 id) {
    asked.clear();
    reg(R_A1) = id;
    call(eb::player_item_usable::address);
    return reg(R_V0);
  }
  // Tests replace answers as a whole, which turns every earlier answer off. arg1 is not cleared
  // between calls and holds the argument from the last time each test was asked.
  std::map<std::string, u32> answers, arg1;
  std::vector<std::string> asked;
  u32 point_kind = 0;
};

// Id 100 gives 1 when no gate stops it, so each 0 for it below comes from the gate under test.
TEST_F(ItemUsableTest, GatesBeforeTheRules) {
  // Id 23: only while the special state holds, and then the id test's answer comes back.
  answers = {{"is23", 1}, {"special", 1}};
  EXPECT_EQ(usable(23), 1u);
  EXPECT_EQ(arg1["is23"], 23u);
  answers = {{"is23", 1}};
  EXPECT_EQ(usable(23), 0u);
  answers = {{"is23", 0x101}, {"special", 0x201}};  // both read as bytes
  EXPECT_EQ(usable(23), 1u);
  answers = {};
  // A nonzero byte at +480 refuses the item by itself, with every faked test answering 0.
  psp_store_u8(PLAYER + 480, 1);
  EXPECT_EQ(usable(100), 0u);
  psp_store_u8(PLAYER + 480, 0);
  // A timer and its list must both say yes to refuse the item. With timer 9 running but the id not
  // listed, or the id listed for timer 12 but that timer off, the item stays usable.
  answers = {{"timer9", 1}, {"list9", 1}};
  EXPECT_EQ(usable(100), 0u);
  answers = {{"timer9", 1}, {"list9", 0}};
  EXPECT_EQ(usable(100), 1u);
  answers = {{"timer12", 1}, {"list12", 1}};
  EXPECT_EQ(usable(100), 0u);
  EXPECT_EQ(arg1["list12"], 100u);
  answers = {{"timer12", 0}, {"list12", 1}};
  EXPECT_EQ(usable(100), 1u);
  // The action mode: only id 90, through the always-true test.
  psp_store_u8(PLAYER + 668, 1);
  answers = {{"true", 1}};
  EXPECT_EQ(usable(90), 1u);
  EXPECT_EQ(usable(91), 0u);
  psp_store_u8(PLAYER + 668, 0);
  // The always-true fake still answers 1 here, so the 0 shows that id 90 does not use it outside
  // the action mode.
  EXPECT_EQ(usable(90), 0u);
}

TEST_F(ItemUsableTest, RulesByItemId) {
  // Each case lets one test answer and expects that answer back unchanged, such as 7 for id 1260.
  // The area code is different: it is judged as a signed halfword, so 0x7FFF is positive and gives
  // 1, while 0x18000 is cut to 0x8000, is negative and gives 0. Id 0x10000 + 80 follows the rule
  // of id 80 because the id is cut to 16 bits.
  struct Case {
    u32 id;
    const char* test;
    u32 answer, result;
  } cases[] = {
      {1260, "zone36", 7, 7},      {154, "virtual", 5, 5},        {72, "areaflag", 3, 3},
      {873, "zone31", 2, 2},       {45, "below2", 1, 1},          {44, "below2", 0, 0},
      {91, "awaycount", 9, 9},     {872, "awayunflagged", 4, 4},  {86, "awayunflagged", 1, 1},
      {85, "flagclear", 6, 6},     {152, "item43", 1, 1},         {866, "item43", 0, 0},
      {80, "flagset", 8, 8},       {0x10000 + 80, "flagset", 8, 8}, {868, "awayarea", 11, 11},
      {79, "awayarea", 0, 0},      {871, "areacode", 0x7FFF, 1},  {78, "areacode", 0x18000, 0},
  };
  for (const Case& c : cases) {
    answers = {{c.test, c.answer}};
    EXPECT_EQ(usable(c.id), c.result) << c.id;
    // The result alone would not tell one test answering 0 from another, so the last name in the
    // log must be the expected rule.
    EXPECT_EQ(asked.back(), c.test) << c.id;
  }
  // These values come from the last case that used each test: id 79, id 86 and id 91. The second
  // argument is a 1, not the item id.
  EXPECT_EQ(arg1["awayarea"], 1u);
  EXPECT_EQ(arg1["awayunflagged"], 1u);
  EXPECT_EQ(arg1["awaycount"], 1u);
}

TEST_F(ItemUsableTest, NearbyPointKindAndWarmth) {
  // A found value whose low halfword is 0xFFFF means no point, so 0x1FFFF fails even with the
  // right kind. With a point found, ids 1226 and 150 pass on kind 4, and ids 1225 and 145 on kind
  // 3. The kind 0x10003 is stored as a halfword and so reads back as 3.
  struct Case {
    u32 id, found, kind, result;
  } cases[] = {
      {1226, 0, 4, 1}, {150, 0, 4, 1}, {148, 0, 3, 0}, {149, 0xFFFF, 4, 0}, {1225, 0, 3, 1},
      {144, 0, 4, 0},  {146, 0x1FFFF, 3, 0},  {145, 0, 0x10003, 1},
  };
  for (const Case& c : cases) {
    answers = {{"point", c.found}};
    point_kind = c.kind;
    EXPECT_EQ(usable(c.id), c.result) << c.id;
  }
  // These ids depend on the byte at +1523: 1 refuses them and 2 allows them.
  for (u32 id : {229u, 867u, 153u}) {
    psp_store_u8(PLAYER + 1523, 1);
    EXPECT_EQ(usable(id), 0u);
    psp_store_u8(PLAYER + 1523, 2);
    EXPECT_EQ(usable(id), 1u);
  }
}

TEST_F(ItemUsableTest, OtherIdsByItemKindAndZone) {
  constexpr u32 ID = 500;
  // Item records are 24 bytes long and the item's kind is at +5. For id 500 that is 12005 bytes
  // past the table start. Kind 3 is usable at once, and the next check shows that the mask test is
  // not even asked.
  psp_store_u8(0x0899D198 + 24 * ID + 5, 3);
  EXPECT_EQ(usable(ID), 1u);
  EXPECT_TRUE(std::find(asked.begin(), asked.end(), "mask") == asked.end());
  // Kind 4 needs either the 0x80000 mask test to answer nonzero or a zone record whose halfword at
  // +2 is 23. A null record pointer at +1364 counts as no match.
  psp_store_u8(0x0899D198 + 24 * ID + 5, 4);
  answers = {{"mask", 0x80000}};
  EXPECT_EQ(usable(ID), 1u);
  answers = {};
  EXPECT_EQ(usable(ID), 0u);  // no zone record
  psp_store_u32(PLAYER + 1364, 0x08BA0000);
  psp_store_u16(0x08BA0002, 23);
  EXPECT_EQ(usable(ID), 1u);
  psp_store_u16(0x08BA0002, 24);
  EXPECT_EQ(usable(ID), 0u);
}

// --- active_skill_applies and equip_category_test ---------------------------------------------

class SkillAppliesTest : public CharacterTestsTest {
 protected:
  void SetUp() override {
    CharacterTestsTest::SetUp();
    // The weapon entry starts at PLAYER + 1256. This is its byte +1, and the halfword 33 at its +2
    // is the id that the equip_attr_byte fake expects.
    psp_store_u8(PLAYER + 1257, 5);
    psp_store_u16(PLAYER + 1258, 33);
    fake_fn(eb::equip_attr_byte::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP);
      EXPECT_EQ(reg(R_A2), slot_id);
      // Bit 0x100 is added on purpose: the caller must keep the low byte alone, or the class check
      // in the next fake fails.
      reg(R_V0) = 0x100 | klass;
    });
    fake_fn(eb::equip_class_info_byte1::address, [this] {
      EXPECT_EQ(reg(R_A1), klass);
      reg(R_V0) = 0x100 | flags;
    });
    fake_fn(eb::equip_entry_record::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP);
      EXPECT_EQ(reg(R_A1), entry_slot);
      reg(R_V0) = WEAPON_RECORD;
    });
    fake_fn(eb::player_skill_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      reg(R_V0) = has.count(reg(R_A1)) != 0 ? 1 : 0;
    });
    fake_fn(eb::skill_category_mask::address, [this] { reg(R_V0) = skill_mask; });
    fake_fn(eb::equip_row_code_match::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      EXPECT_EQ(reg(R_A1), PLAYER);
      EXPECT_EQ(reg(R_A2), WEAPON_RECORD);
      // Offset 1591 is 1588 + 3, the skill byte that applies() writes, so the skill in question
      // must be passed on as the fourth argument.
      EXPECT_EQ(reg(R_A3), psp_load_u8(PLAYER + 1591));
      reg(R_V0) = support;
    });
    fake_fn(eb::data_record10_find::address, [this] { reg(R_V0) = attribute_index; });
    // Records are 10 bytes apart, so index 2 lies at 0x08BB0014.
    fake_fn(eb::data_record10_get::address, [this] { reg(R_V0) = 0x08BB0000 + 10 * reg(R_A1); });
    // the four exclusion lists
    const std::vector<std::vector<u32>> lists = {{40, 41, 0}, {42, 0}, {43, 0}, {44, 45, 0}};
    // Each list starts 8 bytes after the one before and ends with a zero byte, so a list can hold
    // at most seven skills.
    for (u32 l = 0; l < 4; ++l)
      for (u32 k = 0; k < lists[l].size(); ++k) psp_store_u8(0x08938694 + 8 * l + k, lists[l][k]);
  }
  // The skill id is not passed directly. It is placed in the player's active slot 3, and the
  // routine gets the slot number, whose upper bits it must drop.
  u32 applies(u32 skill) {
    psp_store_u8(PLAYER + 1588 + 3, skill);
    reg(R_A0) = CTX;
    reg(R_A1) = PLAYER;
    reg(R_A2) = 0x103;  // slot 3, as a byte
    call(eb::active_skill_applies::address);
    return reg(R_V0);
  }
  // With these defaults no attribute record is found, as index 0xFFFFFFFF means none, and the
  // support check says yes. Tests change just the fields their rule depends on, and the fakes see
  // the new values at the next call.
  u32 klass = 1, flags = 4, skill_mask = 0, support = 1, attribute_index = 0xFFFFFFFF, slot_id = 33;
  // Points at the weapon entry inside the player. The category test redirects it, because that
  // routine is given an entry of its own.
  u32 entry_slot = PLAYER + 1256;
  std::map<u32, u32> has;
};

TEST_F(SkillAppliesTest, ExclusionListsByClassFlags) {
  // Class and flags choose which lists count. With flags 2, class 1 is refused 40 and 41 from the
  // first list and 43 from the third, while class 10 is refused 42 from the second. With flags 0
  // the fourth list refuses 44 and 45, and 40 passes.
  struct Case {
    u32 klass, flags, skill, result;
  } cases[] = {
      {1, 2, 40, 0}, {1, 2, 41, 0}, {10, 2, 42, 0}, {1, 2, 42, 1}, {1, 2, 43, 0}, {10, 2, 43, 1},
      {1, 0, 44, 0}, {1, 0, 45, 0}, {1, 0, 40, 1},  {1, 4, 99, 1}, {3, 6, 1, 1},
  };
  for (const Case& c : cases) {
    klass = c.klass;
    flags = c.flags;
    EXPECT_EQ(applies(c.skill), c.result) << c.klass << " " << c.flags << " " << c.skill;
  }
}

TEST_F(SkillAppliesTest, WeaponRecordAndMaskRules) {
  flags = 2 | 4;
  klass = 10;
  // For class 10, skill 31 follows the weapon record's byte +17, while skill 22 follows the
  // support check. The support answer 0x100 has a zero low byte and therefore counts as no.
  psp_store_u8(WEAPON_RECORD + 17, 0);
  EXPECT_EQ(applies(31), 0u);
  psp_store_u8(WEAPON_RECORD + 17, 1);
  EXPECT_EQ(applies(31), 1u);
  support = 0x100;
  EXPECT_EQ(applies(22), 0u);
  support = 1;
  EXPECT_EQ(applies(24), 1u);
  klass = 3;
  struct Case {
    u32 skill, mask, result;
  } cases[] = {{31, 0x8000, 1}, {31, 0x7FFF, 0}, {24, 0x40, 1}, {24, 0x3F, 0}, {23, 0x08, 1},
               {23, 0x7, 0},    {22, 0x1, 1},    {22, 0x38, 0}};
  for (const Case& c : cases) {
    // The mask is split between its two sources, the skill_category_mask answer and the record
    // word at +24. Bit 0x8000 for skill 31 comes from the record and bit 0x40 for skill 24 from
    // the fake, so dropping either source breaks a case.
    skill_mask = c.mask & 0xFF;
    psp_store_u32(WEAPON_RECORD + 24, c.mask & ~0xFFu);
    EXPECT_EQ(applies(c.skill), c.result) << c.skill << " " << c.mask;
  }
  // Skill 21 is refused while the player's list contains 217, and applies again once it does not.
  has = {{217, 1}};
  EXPECT_EQ(applies(21), 0u);
  has = {};
  EXPECT_EQ(applies(21), 1u);
}

TEST_F(SkillAppliesTest, AttributeRecordRewritesWeaponBytes) {
  flags = 4;
  attribute_index = 2;
  // This is the record for index 2. It holds two type and value pairs, at +2 and +4 and at +6 and
  // +8. A type with any of its low three bits set sends its value to weapon byte +16, and type
  // 0x8, which has none of them, to byte +14.
  const u32 r = 0x08BB0000 + 20;
  psp_store_u16(r + 2, 0x8);  // type without 7: value into +14
  psp_store_u16(r + 4, 0x1FF);
  psp_store_u16(r + 6, 0x3);  // into +16
  psp_store_u16(r + 8, 0x77);
  EXPECT_EQ(applies(31), 1u);
  EXPECT_EQ(calls(eb::equip_entry_record::address), 2u);  // the weapon's record, then again
  // The value 0x1FF is stored as a byte, so 0xFF remains.
  EXPECT_EQ(psp_load_u8(WEAPON_RECORD + 14), 0xFFu);
  EXPECT_EQ(psp_load_u8(WEAPON_RECORD + 16), 0x77u);
  // The low byte of 0x100 is 0, so the rewrite clears weapon byte +14 and skill 31 no longer
  // applies.
  psp_store_u16(r + 4, 0x100);
  EXPECT_EQ(applies(31), 0u);  // byte +14 now 0
  // With no attribute record the weapon bytes are left alone, and the 5 stored next is enough for
  // skill 31.
  attribute_index = 0xFFFFFFFF;
  psp_store_u8(WEAPON_RECORD + 14, 5);
  EXPECT_EQ(applies(31), 1u);
}

TEST_F(SkillAppliesTest, ClassRulesForNamedSkills) {
  // With flag 4 clear, class 1 gets skill 17 if bit 0x80 is set at PLAYER + 1260, but the same bit
  // does not give it skill 16, nor class 2 skill 18. With flag 4 set, 16 and 18 apply without the
  // bit. Skill 66 is refused to class 3, and to class 10 when record byte +11 is 4 but not when it
  // is 3; class 9 passes even with 4.
  struct Case {
    u32 klass, flags, weapon_bits, record11, skill, result;
  } cases[] = {
      {1, 0, 0x80, 0, 17, 1}, {1, 0, 0x00, 0, 17, 0}, {2, 0, 0x80, 0, 18, 0}, {2, 4, 0x00, 0, 18, 1},
      {1, 0, 0x80, 0, 16, 0}, {1, 4, 0x00, 0, 16, 1}, {10, 4, 0, 4, 66, 0},  {10, 4, 0, 3, 66, 1},
      {9, 4, 0, 4, 66, 1},    {5, 4, 0, 0, 66, 1},    {1, 4, 0, 0, 66, 1},   {3, 4, 0, 0, 66, 0},
  };
  for (const Case& c : cases) {
    klass = c.klass;
    flags = c.flags;
    psp_store_u16(PLAYER + 1260, c.weapon_bits);
    psp_store_u8(WEAPON_RECORD + 11, c.record11);
    EXPECT_EQ(applies(c.skill), c.result) << c.klass << " " << c.skill;
  }
}

TEST_F(SkillAppliesTest, Skill98ByJumpTableAndActiveValueConflicts) {
  flags = 4;
  // The class is the index into this table of ten code addresses. Entry 3 leads to the branch that
  // answers 0 and the others to the branch that answers 1. Class 11 lies past the end, so it must
  // get its 1 without a table read.
  for (u32 k = 0; k < 10; ++k) psp_store_u32(0x08930A94 + 4 * k, k == 3 ? 0x0882803C : 0x08828044);
  klass = 3;
  EXPECT_EQ(applies(98), 0u);
  klass = 4;
  EXPECT_EQ(applies(98), 1u);
  klass = 11;
  EXPECT_EQ(applies(98), 1u);
  klass = 1;
  // Owning the conflict skill blocks certain others: 208 blocks 2 and 5 but not 1 or 6. Some
  // conflicts also need a flag: 209 blocks 12 with flags 5 but not with flags 4. Skill 5 is
  // blocked by either 208 or 214.
  struct Case {
    u32 flags, skill, conflict, result;
  } cases[] = {
      {4, 2, 208, 0},  {4, 5, 208, 0},  {4, 6, 208, 1},  {4, 1, 208, 1},  {5, 12, 209, 0}, {4, 12, 209, 1},
      {5, 35, 209, 0}, {6, 22, 210, 0}, {4, 63, 211, 0}, {4, 87, 211, 0}, {4, 70, 212, 0}, {4, 43, 212, 0},
      {4, 50, 213, 0}, {4, 7, 213, 0},  {4, 39, 214, 0}, {4, 75, 214, 0}, {4, 5, 214, 0},  {4, 75, 213, 1},
      {4, 10, 210, 1}, {6, 25, 210, 1}, {4, 12, 209, 1}, {1 | 4, 11, 209, 1},
  };
  for (const Case& c : cases) {
    flags = c.flags;
    // Mask 7 includes bit 0x1 and support is still 1, so skill 22 is not held back by those rules
    // and its 0 comes from owning 210.
    skill_mask = 7;
    has = {{c.conflict, 1}};
    EXPECT_EQ(applies(c.skill), c.result) << c.skill << " " << c.conflict;
  }
}

TEST_F(SkillAppliesTest, EquipmentCategories) {
  constexpr u32 SLOT = 0x08BC0000, BYTES = 0x08BC0100;
  psp_store_u8(SLOT + 1, 2);
  psp_store_u16(SLOT + 2, 33);
  entry_slot = SLOT;
  // Runs the routine on a separate entry and five given bytes. The category carries an extra 0x100
  // to show that only its low byte counts.
  auto test = [&](u32 category, std::vector<u32> five) {
    for (u32 k = 0; k < 5; ++k) psp_store_u8(BYTES + k, five[k]);
    reg(R_A0) = CTX;
    reg(R_A1) = SLOT;
    reg(R_A2) = 0x100 | category;
    reg(R_A3) = BYTES;
    call(eb::equip_category_test::address);
    return reg(R_V0);
  };
  const std::vector<u32> plain = {1, 2, 3, 4, 5};
  // Each of these categories is refused when one of the five bytes equals the category minus one,
  // such as 6 for category 7. The value is tried in the last and first positions, so the scan must
  // cover both ends.
  struct Scan {
    u32 category, value;
  } scans[] = {{7, 6}, {11, 10}, {20, 19}, {28, 27}, {40, 39}};
  for (const Scan& s : scans) {
    EXPECT_EQ(test(s.category, plain), 1u) << s.category;
    EXPECT_EQ(test(s.category, {1, 2, 3, 4, s.value}), 0u) << s.category;
    EXPECT_EQ(test(s.category, {s.value, 2, 3, 4, 5}), 0u) << s.category;
  }
  // For category 48, classes 1 and 5 need a bit such as 0x200 or 0x800 from either mask source;
  // 0x1FF and 0x1000 lie on either side and do not help. Classes 2 and 8 pass without a mask, and
  // class 3 fails even with 0xE00. Category 22 goes by class, 23, 45, 18 and 36 are tried by
  // flags, category 0 is refused and 99 passes.
  struct Case {
    u32 category, klass, flags, mask, record, result;
  } cases[] = {
      {48, 1, 0, 0x200, 0, 1},  {48, 5, 0, 0, 0x800, 1}, {48, 1, 0, 0x1FF, 0x1000, 0}, {48, 2, 0, 0, 0, 1},
      {48, 8, 0, 0, 0, 1},      {48, 3, 0, 0xE00, 0, 0},  {22, 1, 0, 0, 0, 1},           {22, 5, 0, 0, 0, 1},
      {22, 2, 0, 0, 0, 0},      {23, 0, 1, 0, 0, 1},      {45, 0, 2, 0, 0, 0},           {18, 0, 2, 0, 0, 1},
      {36, 0, 1, 0, 0, 0},      {0, 0, 7, 0, 0, 0},       {99, 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    klass = c.klass;
    flags = c.flags;
    skill_mask = c.mask;
    psp_store_u32(WEAPON_RECORD + 24, c.record);
    EXPECT_EQ(test(c.category, plain), c.result) << c.category << " " << c.klass;
  }
}

// --- the small tests and the derived values ----------------------------------------------------

TEST_F(CharacterTestsTest, SmallTests) {
  // Weapon kind 6 or a nonzero byte at +1522 is enough, so kind 5 with 3 there passes.
  struct Case {
    u32 kind, derived, result;
  } cases[] = {{6, 0, 1}, {5, 0, 0}, {5, 3, 1}, {6, 9, 1}};
  for (const Case& c : cases) {
    psp_store_u8(PLAYER + 1257, c.kind);
    psp_store_u8(PLAYER + 1522, c.derived);
    reg(R_A1) = PLAYER;
    call(eb::char_weapon_kind6_or_1522_test::address);
    EXPECT_EQ(reg(R_V0), c.result);
  }
  // Either bit 0 of the lobby word or bit 4 of the status allows selection. 0xFB has every low bit
  // but that one and is refused.
  struct Gate {
    u32 lobby, status, result;
  } gates[] = {{1, 0, 1}, {0, 4, 1}, {0, 0xFB, 0}, {0x3, 0, 1}};
  for (const Gate& g : gates) {
    psp_store_u32(STATE + 0x6AF14, g.lobby);
    // In the lobby cases the player pointer is null, so the answer must come before any use of the
    // player.
    psp_store_u32(CTX + MENU_CONTEXT_PLAYER, g.lobby & 1 ? 0 : PLAYER);
    psp_store_u32(PLAYER + 1556, g.status);
    reg(R_A0) = CTX;
    call(eb::menu_selection_allowed::address);
    EXPECT_EQ(reg(R_V0), g.result) << g.lobby << " " << g.status;
  }
  call(eb::menu_true::address);
  EXPECT_EQ(reg(R_V0), 1u);
}

TEST_F(CharacterTestsTest, ArmourFitAndSkillIdOne) {
  constexpr u32 ARMOUR = 0x08BD0000, RECORD = 0x08BD0100;
  fake_fn(eb::equip_entry_record::address, [&] {
    EXPECT_EQ(reg(R_A0), EQUIP);
    EXPECT_EQ(reg(R_A1), ARMOUR);
    reg(R_V0) = RECORD;
  });
  // Two bits of the fit byte must be set together. Choice 0 needs 1 and choice 1 needs 2; weapon
  // kind 3 needs 8 and kind 5 needs 4. So 1 | 8 fits choice 0 with kind 3 but fails with kind 5.
  struct Case {
    u32 choice, weapon_kind, fit, result;
  } cases[] = {{0, 3, 1 | 8, 1}, {1, 3, 1 | 8, 0}, {1, 3, 2 | 8, 1}, {0, 5, 1 | 4, 1},
               {0, 5, 1 | 8, 0}, {0, 3, 8, 0},      {2, 5, 0xFF, 1}};
  for (const Case& c : cases) {
    psp_store_u8(STATE + 1203, c.choice);
    psp_store_u8(PLAYER + 1257, c.weapon_kind);
    psp_store_u8(RECORD + 4, c.fit);
    reg(R_A1) = PLAYER;
    reg(R_A2) = ARMOUR;
    call(eb::equip_armour_fit_test::address);
    EXPECT_EQ(reg(R_V0), c.result) << c.choice << " " << c.weapon_kind << " " << c.fit;
  }
  // Armour kinds 4, 3, 2, 1, 0 in that order, each kind's records in a table of its own.
  for (u32 k = 0; k < 5; ++k) {
    // The order table yields kinds, and the kind then indexes both the record tables and the worn
    // entries, which are 12 bytes apart. The first kind visited is 4, with its table at 0x08BE4000
    // and worn id 4.
    psp_store_u32(0x0893AEB8 + 4 * k, 4 - k);
    psp_store_u32(0x08978474 + 4 * k, 0x08BE0000 + 0x1000 * k);
    psp_store_u16(PLAYER + 1270 + 12 * k, k);  // worn id k
  }
  reg(R_A1) = PLAYER;
  call(eb::armour_has_skill_id1::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // Records are 40 bytes long, with five id and points pairs from +30, so the fifth id is at 30 +
  // 2 * 4 = 38.
  psp_store_u8(0x08BE2000 + 40 * 2 + 38, 1);  // kind 2, id 2, the fifth pair
  call(eb::armour_has_skill_id1::address);
  EXPECT_EQ(reg(R_V0), 1u);
  psp_store_u8(0x08BE2000 + 40 * 2 + 38, 0);
  psp_store_u8(0x08BE2000 + 40 * 2 + 31, 1);  // a points byte, not an id
  psp_store_u8(0x08BE4000 + 40 * 3 + 30, 1);  // kind 4 wears id 4: record 3 is not worn
  call(eb::armour_has_skill_id1::address);
  EXPECT_EQ(reg(R_V0), 0u);
  psp_store_u8(0x08BE0000 + 30, 1);  // kind 0 wears id 0: record 0
  call(eb::armour_has_skill_id1::address);
  EXPECT_EQ(reg(R_V0), 1u);
}

TEST_F(CharacterTestsTest, DerivedValuesCapsAndUpdates) {
  std::vector<std::string> seen;
  fake_fn(eb::equip_weapon_set::address, [&] {
    EXPECT_EQ(reg(R_A1), PLAYER + 1256);
    seen.push_back("weapon");
  });
  fake_fn(eb::player_skill_slots_reset::address, [&] { seen.push_back("skills"); });
  u32 bonus = 0;
  fake_fn(eb::player_skill9_adjust_get::address, [&] {
    EXPECT_EQ(reg(R_A0), CTX);
    EXPECT_EQ(reg(R_A1), PLAYER);
    seen.push_back("bonus");
    reg(R_V0) = bonus;
  });
  psp_store_u32(PLAYER, 0x08BF0000);
  // The player's first word points to its method table, and the methods at +92, +96 and +100 are
  // faked. Each logs bytes +906 and +907 as they stand when it runs, which exposes the order of
  // stores and calls. k is captured by value because the fakes run after this loop has ended.
  for (u32 k = 0; k < 3; ++k) {
    psp_store_u32(0x08BF0000 + 92 + 4 * k, 0x08BF1000 + 16 * k);
    fake_fn(0x08BF1000 + 16 * k, [&, k] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      seen.push_back("virtual " + std::to_string(k) + " " + std::to_string(psp_load_u8(PLAYER + 906)) + " " +
                     std::to_string(psp_load_u8(PLAYER + 907)));
    });
  }
  // The first result is 100 + bonus + handicap, the handicap being a signed byte, capped at 150:
  // 100 + 30 + 40 gives 150. It has no floor at zero: 100 - 30 - 90 is -20, stored as 0xFFEC. The
  // kept value is 300 plus the signed rate, held between 75 and 450: 0xFF06 is -250, and 50
  // becomes 75.
  struct Case {
    u32 bonus, handicap, rate, high, kept;
  } cases[] = {
      {30, 40, 0, 150, 300},        {0xFFFFFFE2, 0xA6, 0xFF06, 0xFFEC, 75}, {20, 30, 200, 150, 450},
      {10, 20, 150, 130, 450},      {0, 0, 0xFF00, 100, 75},                {0, 0, 150 - 1, 100, 449},
  };
  for (const Case& c : cases) {
    seen.clear();
    bonus = c.bonus;
    psp_store_u8(STATE + 0x6993C, c.handicap);
    psp_store_u16(STATE + 0x69938, c.rate);
    psp_store_u8(STATE + 0x6993A, 7);
    psp_store_u8(STATE + 0x6993B, 9);
    // The previous case left 9 here. Without this reset the first method would log 9 and the order
    // check would fail.
    psp_store_u8(PLAYER + 907, 0);
    // Both bytes start at 1 so that the later check proves the routine clears them.
    psp_store_u8(PLAYER + 980, 1);
    psp_store_u8(PLAYER + 984, 1);
    reg(R_A0) = CTX;
    reg(R_A1) = PLAYER;
    call(eb::character_derived_values_set::address);
    EXPECT_EQ(psp_load_u16(PLAYER + 740), c.high) << c.bonus;
    EXPECT_EQ(psp_load_u16(PLAYER + 1054), c.high) << c.bonus;
    EXPECT_EQ(psp_load_u16(PLAYER + 1582), c.kept) << c.rate;
    EXPECT_EQ(psp_load_u8(PLAYER + 980) | psp_load_u8(PLAYER + 984), 0u);
    // Byte +906 must be set before the first method runs, and +907 between the first and the
    // second, hence 7 0 and then 7 9.
    EXPECT_EQ(seen, (std::vector<std::string>{"weapon", "skills", "bonus", "virtual 0 7 0", "virtual 1 7 9",
                                              "virtual 2 7 9"}));
  }
}

}  // namespace
