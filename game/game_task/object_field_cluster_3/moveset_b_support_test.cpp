/*
 * Checks move set B's support routines by calling them at their guest addresses with small tables
 * written into guest memory. The load level test adds up a base, a penalty and skill bonuses, with
 * the skill lookup replaced by a fake that answers from a list. The burst and variant tests build
 * two linked tables: mask rows map an equipment id to allowed variant records, and those records
 * hold the shot kinds they accept. Results come back in v0, except for the tilt blend, which is
 * read from the character's fields.
 */
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

class MovesetBSupportTest : public GuestTest {
 protected:
  static constexpr u32 PC = 0x08A00000;
  static constexpr u32 LOAD_LEVEL = 0x09ba4158;
  static constexpr u32 TILT_1408 = 0x09ba4240;
  static constexpr u32 BURST = 0x09ba42e8;
  static constexpr u32 MASK_GET = 0x09ba4330;
  static constexpr u32 RECORD_TEST = 0x09ba4388;
  static constexpr u32 VARIANT_FIND = 0x09ba43f8;
  static constexpr u32 SKILL_LIST = 0x088d6a1c;
  std::vector<u32> skills;
  u32 skill_calls = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(gt::kit_register_module);
    // Stands in for the skill lookup: answers 1, the value the load level routine compares with,
    // for a listed skill, and counts the calls so that tests can tell how many bonus records were
    // visited.
    fake_fn(SKILL_LIST, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      ++skill_calls;
      reg(R_V0) = 0;
      for (u32 s : skills) {
        if (s == reg(R_A1)) reg(R_V0) = 1;
      }
    });
  }
  // The ra check catches a routine that calls others and does not restore its return address from
  // its frame. Routines that read only a0 leave a1 at 0.
  u32 run(u32 routine, u32 a1 = 0) {
    reg(R_A0) = PC;
    reg(R_A1) = a1;
    call(routine);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "ra not restored";
    return reg(R_V0);
  }
  // Writes 8-byte rows, id at +0 and mask at +4, then the end id 999, so rows left by an earlier,
  // longer table are not reached. The 0xFFFF at +2 is filler that must not affect a result.
  void masks(std::vector<std::pair<u16, u32>> rows) {
    u32 at = EQUIP_MASKS;
    for (const auto& [id, mask] : rows) {
      psp_store_u16(at, id);
      psp_store_u16(at + 2, 0xFFFF);
      psp_store_u32(at + 4, mask);
      at += 8;
    }
    psp_store_u16(at, 999);
  }
  // Bit n of the mask accepts shot kind n, taken modulo 32; records are 12 bytes apart.
  void accepts(u32 record, u32 mask) { psp_store_u32(EQUIP_VARIANTS + 12 * record, mask); }
};

TEST_F(MovesetBSupportTest, LoadLevelFromKindEquipmentAndSkills) {
  struct Case {
    u8 base, penalty;
    std::vector<u32> skills;
    u32 want;
  };
  // Bonus rows: skill 30 +3, skill 31 -6, skill 30 again +1; 0 ends.
  psp_store_u8(SKILL_BONUSES + 0, 30);
  psp_store_u16(SKILL_BONUSES + 2, 3);
  psp_store_u8(SKILL_BONUSES + 4, 31);
  // 0xFFFA is -6 as a signed halfword; read unsigned it would push the value far above 8.
  psp_store_u16(SKILL_BONUSES + 6, 0xFFFA);
  psp_store_u8(SKILL_BONUSES + 8, 30);
  psp_store_u16(SKILL_BONUSES + 10, 1);
  // The cases sit on both sides of the limits 5 and 8. Base 200 must count as an unsigned byte,
  // while 3 - 9 must stay negative and give level 0.
  const Case CASES[] = {
      {4, 0, {}, 0},       {5, 0, {}, 1},   {7, 0, {}, 1},  {8, 0, {}, 2},  {200, 0, {}, 2},
      {9, 5, {}, 0},       {3, 9, {}, 0},   // 3 - 9 = -6
      {4, 0, {30}, 2},     // 4 + 3 + 1: a skill listed twice counts twice
      {9, 0, {31}, 0},     // 9 - 6 = 3
      {9, 1, {30, 31}, 1},  // 8 + 3 - 6 + 1 = 6
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << static_cast<u32>(c.base) << " " << static_cast<u32>(c.penalty));
    psp_store_u16(PC + PLAYER_CHARACTER_EQUIP_ID, 12);
    // Kind 6 has a 2-byte entry, with the load base in its second byte.
    psp_store_u8(RATING_BASE_TABLE + 2 * 6 + 1, c.base);
    psp_store_u8(RATING_BASE_TABLE + 2 * 6, 0xEE);  // the shot level's base is not read
    // Equipment id 12 selects the 28-byte record; the penalty is its byte 19.
    psp_store_u8(EQUIP_KIND6_TABLE + 28 * 12 + 19, c.penalty);
    skills = c.skills;
    skill_calls = 0;
    EXPECT_EQ(run(LOAD_LEVEL, 0x106), c.want);  // only the low byte is the kind
    // One call for each of the three records: skill 30 is looked up twice, and the lookup happens
    // whether or not the character has the skill.
    EXPECT_EQ(skill_calls, 3u);
  }
}

TEST_F(MovesetBSupportTest, LoadLevelStopsAtTheEndRecord) {
  psp_store_u8(SKILL_BONUSES + 0, 30);
  psp_store_u16(SKILL_BONUSES + 2, 9);
  psp_store_u8(SKILL_BONUSES + 4, 0);   // the first halfword 0 ends the table,
  psp_store_u8(SKILL_BONUSES + 5, 0);
  psp_store_u16(SKILL_BONUSES + 6, 9);  // whatever follows
  psp_store_u8(SKILL_BONUSES + 8, 30);
  psp_store_u16(SKILL_BONUSES + 10, 9);
  skills = {30};
  EXPECT_EQ(run(LOAD_LEVEL, 0), 2u);  // 0 + 9
  EXPECT_EQ(skill_calls, 1u);
  psp_store_u8(SKILL_BONUSES + 0, 0);   // a skill id of 0 with a non-zero second byte is a record
  // The end test reads a halfword, here 0x0100, but the skill id is its low byte, 0. The record
  // therefore counts, its bonus of 9 gives level 2, and the zero halfword at +4 ends the table.
  psp_store_u8(SKILL_BONUSES + 1, 1);
  skills = {0};
  skill_calls = 0;
  EXPECT_EQ(run(LOAD_LEVEL, 0), 2u);
  EXPECT_EQ(skill_calls, 1u);
}

TEST_F(MovesetBSupportTest, TiltBlend1408RunsOnLayerOneAlone) {
  struct Case {
    u8 tilt;
    u32 on1, code1, weight;
  };
  // The tilt is a signed byte: 0x9C is -100 and 0x80 is -128, whose size 128 is capped at 100. The
  // sign only picks 1509 or 1510.
  const Case CASES[] = {{1, 1, 1509, 1}, {100, 1, 1509, 100}, {101, 1, 1509, 100}, {127, 1, 1509, 100},
                        {0xFF, 1, 1510, 1}, {0x9C, 1, 1510, 100}, {0x80, 1, 1510, 100}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(static_cast<u32>(c.tilt));
    psp_store_u8(PC + PLAYER_CHARACTER_BLEND_SELECTOR, c.tilt);
    // The two flags start opposite to the expected result, so both have to be written.
    psp_store_u8(PC + PLAYER_CHARACTER_BLEND_ENABLED, 1);
    psp_store_u8(PC + PLAYER_CHARACTER_BLEND_ENABLED + 1, 0);
    psp_store_u16(PC + PLAYER_CHARACTER_BLEND_MOTION, 0);
    psp_store_u16(PC + PLAYER_CHARACTER_BLEND_WEIGHT + 4, 200);  // the layers past 1 keep their weights
    run(TILT_1408);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_BLEND_WEIGHT + 4), 200u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_BLEND_ENABLED), 0u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_BLEND_ENABLED + 1), c.on1);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_BLEND_MOTION), 1408u);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_BLEND_MOTION + 2), c.code1);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_BLEND_WEIGHT), c.weight);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_BLEND_WEIGHT + 2), c.weight);
  }
  // With no tilt the routine clears both flags and returns before it touches motion or weights.
  psp_store_u8(PC + PLAYER_CHARACTER_BLEND_SELECTOR, 0);
  psp_store_u8(PC + PLAYER_CHARACTER_BLEND_ENABLED, 1);
  psp_store_u8(PC + PLAYER_CHARACTER_BLEND_ENABLED + 1, 1);
  psp_store_u16(PC + PLAYER_CHARACTER_BLEND_MOTION, 7);
  run(TILT_1408);
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_BLEND_ENABLED), 0u);
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_BLEND_ENABLED + 1), 0u);
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_BLEND_MOTION), 7u);  // the rest untouched
}

TEST_F(MovesetBSupportTest, BurstMaskOfTheFirstRecordWithTheId) {
  // Id 12 has two rows; the scan stops at the first, so 0x40 must not show up in the result.
  masks({{3, 0x10}, {12, 0x20}, {12, 0x40}});
  psp_store_u16(PC + PLAYER_CHARACTER_EQUIP_ID, 12);
  psp_store_u8(PC + PLAYER_CHARACTER_KIND, 5);
  EXPECT_EQ(run(MASK_GET), 0x20u);
  psp_store_u16(PC + PLAYER_CHARACTER_EQUIP_ID, 3);
  EXPECT_EQ(run(MASK_GET), 0x10u);
  psp_store_u16(PC + PLAYER_CHARACTER_EQUIP_ID, 4);
  EXPECT_EQ(run(MASK_GET), 0u);
  psp_store_u16(PC + PLAYER_CHARACTER_EQUIP_ID, 12);
  // Id 12 does have a mask, so the 0 comes from the character's kind alone.
  for (u8 kind : {0, 1, 4, 6}) {
    psp_store_u8(PC + PLAYER_CHARACTER_KIND, kind);
    EXPECT_EQ(run(MASK_GET), 0u);
  }
  psp_store_u8(PC + PLAYER_CHARACTER_KIND, 5);
  masks({});
  EXPECT_EQ(run(MASK_GET), 0u);
  // The end id is tested before a row is compared, so a character with id 999 does not read a mask
  // from the end row.
  psp_store_u16(PC + PLAYER_CHARACTER_EQUIP_ID, 999);  // the end id never matches
  EXPECT_EQ(run(MASK_GET), 0u);
}

TEST_F(MovesetBSupportTest, BurstRecordTest) {
  struct Case {
    const char* what;
    u32 mask;
    u8 kind;
    u32 want;
  };
  accepts(0, 0x1);         // kind 0
  accepts(2, 0x8);         // kind 3
  accepts(21, 0x80000000);  // kind 31 (and 63)
  // Record 22 lies past the 22 usable ones and accepts every kind, so a scan that read it would
  // return 1 where the cases expect 0.
  accepts(22, 0xFFFFFFFF);
  // Mask 0x6 allows records 1 and 2; record 1 accepts nothing, so the scan moves on to 2. With
  // bits 21 and 22 set, record 21 refuses kind 3 and bit 22 then ends the scan with 0.
  const Case CASES[] = {
      {"record 2 takes kind 3", 0x4, 3, 1},
      {"record 2 refuses kind 0, record 0 not allowed", 0x4, 0, 0},
      {"passed over to record 2", 0x6, 3, 1},
      {"record 21", 1u << 21, 31, 1},
      {"kind 63 tests bit 31", 1u << 21, 63, 1},
      {"bit 22 ends the test", (1u << 22) | (1u << 21), 3, 0},
      {"only bit 22", 1u << 22, 3, 0},
      {"bit 31", 1u << 31, 3, 0},
      {"no mask", 0, 3, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    psp_store_u8(PC + PLAYER_CHARACTER_BOUND_CATEGORY, c.kind);
    EXPECT_EQ(run(RECORD_TEST, c.mask), c.want);
  }
}

TEST_F(MovesetBSupportTest, BurstAvailable) {
  // Mask 0x4 allows record 2 only, and that record accepts kind 3 only, so changing either the
  // shot kind or the character's kind turns the answer to 0.
  masks({{12, 0x4}});
  accepts(2, 0x8);
  psp_store_u16(PC + PLAYER_CHARACTER_EQUIP_ID, 12);
  psp_store_u8(PC + PLAYER_CHARACTER_BOUND_CATEGORY, 3);
  psp_store_u8(PC + PLAYER_CHARACTER_KIND, 5);
  EXPECT_EQ(run(BURST), 1u);
  psp_store_u8(PC + PLAYER_CHARACTER_BOUND_CATEGORY, 4);
  EXPECT_EQ(run(BURST), 0u);
  psp_store_u8(PC + PLAYER_CHARACTER_BOUND_CATEGORY, 3);
  psp_store_u8(PC + PLAYER_CHARACTER_KIND, 1);
  EXPECT_EQ(run(BURST), 0u);
}

TEST_F(MovesetBSupportTest, EquipVariantFind) {
  struct Case {
    const char* what;
    std::vector<std::pair<u16, u32>> rows;
    u8 kind;
    u32 want;
  };
  accepts(1, 0x2);          // kind 1
  accepts(4, 0x4);          // kind 2
  accepts(21, 0x4);         // kind 2
  accepts(22, 0xFFFFFFFF);
  // Mask 0x12 allows records 1 and 4. Unlike the burst mask lookup, this search goes on to later
  // rows with the same id, until a set bit of 22 or more stops it. Result 0 also stands for no
  // match, so the matching cases use records from 1 up.
  const Case CASES[] = {
      {"first allowed match", {{12, 0x12}}, 1, 1},
      {"skips a record that refuses", {{12, 0x12}}, 2, 4},
      {"later record with the same id", {{12, 0x2}, {7, 0x10}, {12, 0x10}}, 2, 4},
      {"bit 22 ends the whole search", {{12, (1u << 22) | 0x2}, {12, 0x10}}, 2, 0},
      {"record 21", {{12, 1u << 21}}, 2, 21},
      {"no id", {{7, 0x12}}, 1, 0},
      {"empty table", {}, 1, 0},
      {"kind 33 tests bit 1", {{12, 0x2}}, 33, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    masks(c.rows);
    psp_store_u16(PC + PLAYER_CHARACTER_EQUIP_ID, 12);
    psp_store_u8(PC + PLAYER_CHARACTER_BOUND_CATEGORY, c.kind);
    EXPECT_EQ(run(VARIANT_FIND), c.want);
  }
}
