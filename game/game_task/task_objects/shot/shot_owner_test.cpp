/*
 * Drives four shot routines by address and checks what they leave in the shot's fields. Each test
 * stores its inputs at fixed offsets from SHOT and OWNER, puts the shot in a0, runs the routine
 * and reads the bytes back. The list, flag and equipment lookups are replaced by fakes that answer
 * from the fixture's members, so a test steers a run by setting those members first. The fakes
 * also check the arguments they receive.
 */
#include <set>
#include <string>

#include "game/game_task/task_objects/shot/shot_object.h"
#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 SHOT = TASK_OBJECT_MANAGER_INSTANCE + 0x400;
constexpr u32 OWNER = 0x08A40000;
constexpr u32 EQUIPMENT = 0x08A48000;

}  // namespace

// The fakes capture this and read the members when called, so a test may change skills, saved,
// flag_word or weapon_class between runs without installing anything again.
class ShotOwnerTest : public TaskObjectsTest {
 protected:
  std::set<u32> skills, saved;
  u32 flag_word = 0;
  u32 weapon_class = 1;
  // The list tests in call_log, each as "skill n" or "saved n" (n its a1).
  std::vector<std::string> tests() const {
    std::vector<std::string> out;
    for (const guest_call& c : call_log) {
      if (c.name == "skill" || c.name == "saved") out.push_back(c.name + " " + std::to_string(c.arg(1)));
    }
    return out;
  }
  // Links the shot to its owner at +16 and stores the equipment pointer. The fakes below expect
  // exactly these two addresses as their first argument.
  void SetUp() override {
    TaskObjectsTest::SetUp();
    psp_store_u32(SHOT + 16, OWNER);
    psp_store_u32(0x08A62C54, EQUIPMENT);
    fake_logged(eb::player_skill_list_contains::address, "skill", [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = skills.count(reg(R_A1));
    });
    fake_logged(eb::player_save_list_contains::address, "saved", [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      // Since 18 and 9 answer 3, their flag cases pass only if the routine takes a non-zero answer
      // other than 1 as found.
      reg(R_V0) = saved.count(reg(R_A1)) != 0 ? (reg(R_A1) == 36 ? 1 : 3) : 0;  // 3: non-zero, not 1
    });
    fake_fn(eb::object_flag_word_test::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 0x2000u);
      reg(R_V0) = flag_word;
    });
    fake_fn(eb::equip_entry_byte_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIPMENT);
      EXPECT_EQ(reg(R_A1), OWNER + 1256);
      reg(R_V0) = weapon_class;
    });
  }
  // Clearing the log first makes tests() describe this run alone. Starting the halfword at 0xFFFF
  // means a result of 0 proves that the routine wrote it, rather than leaving or merging old bits.
  u32 flags() {
    call_log.clear();
    psp_store_u16(SHOT + 294, 0xFFFF);
    reg(R_A0) = SHOT;
    run(gt::shot_collect_modifier_flags::address);
    return psp_load_u16(SHOT + 294);
  }
};

TEST_F(ShotOwnerTest, OwnerWeaponGivesTheAmmoRecord) {
  psp_store_float(OWNER + 896, 1.5f);
  // The stored halfword is wider than the byte kept: 0x1A3 must end as 0xA3 at +292.
  psp_store_u16(OWNER + 1260, 0x1A3);  // ammo byte 0xA3: record 3
  psp_store_u16(OWNER + 1258, 4);
  // Row 4 of the 28-byte rows gives 2, which picks pointer word 2 (byte offset 8) in the next
  // table. Record 3 from there is 72 bytes in, so a record takes 24 bytes.
  psp_store_u8(0x08960B9C + 28 * 4 + 3, 2);
  psp_store_u32(0x08979448 + 8, 0x08A50000);
  // A stale 7, so that the 0 expected below can only come from a write.
  psp_store_u8(SHOT + 297, 7);
  psp_store_u32(reg(R_SP), 0x11111111);  // the caller's word above the frame: a misread ra shows
  reg(R_A0) = SHOT;
  run(gt::shot_read_owner_weapon::address);
  EXPECT_EQ(psp_load_float(SHOT + 280), 1.5f);
  EXPECT_EQ(psp_load_u8(SHOT + 292), 0xA3u);
  EXPECT_EQ(psp_load_u32(SHOT + 288), 0x08A50000u + 72);
  EXPECT_EQ(psp_load_u8(SHOT + 297), 0u);
  weapon_class = 0x102;  // another class (the byte is 2)
  reg(R_A0) = SHOT;
  run(gt::shot_read_owner_weapon::address);
  EXPECT_EQ(psp_load_u8(SHOT + 297), 1u);
  // The high byte is set as in 0x102, yet the result returns to 0: only the low byte of the answer
  // decides.
  weapon_class = 0x101;
  reg(R_A0) = SHOT;
  run(gt::shot_read_owner_weapon::address);
  EXPECT_EQ(psp_load_u8(SHOT + 297), 0u);
}

TEST_F(ShotOwnerTest, ModifierFlagsFromSkillsAndSavedBonuses) {
  EXPECT_EQ(flags(), 0u);
  // With nothing held, every lookup is made. Skill 210 is asked again after each miss of 55, 56
  // and 57, as it stands in for any of them, hence 0x0007 for 210 alone below.
  EXPECT_EQ(tests(), (std::vector<std::string>{"skill 55", "skill 210", "skill 56", "skill 210", "skill 57",
                                               "skill 210", "skill 67", "skill 172", "skill 171", "saved 36",
                                               "saved 18", "saved 9", "skill 68"}));
  // Skill 172 wins over 171. Saved 36 shifts the outcome: with no skill it gives 0x0010, and with
  // 171 it cancels 0x0020 to leave 0.
  const struct {
    std::set<u32> skills, saved;
    u32 flags;
  } CASES[] = {
      {{210}, {}, 0x0007},
      {{55}, {}, 0x0001},
      {{56}, {}, 0x0002},
      {{57, 67}, {}, 0x000C},
      {{172, 171}, {}, 0x0010},
      {{171}, {}, 0x0020},
      {{171}, {36}, 0x0000},
      {{}, {36}, 0x0010},
      {{}, {18}, 0x0040},
      {{}, {9}, 0x0080},
      {{68}, {}, 0x0100},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.flags);
    skills = c.skills;
    saved = c.saved;
    EXPECT_EQ(flags(), c.flags);
  }
  skills = {55};
  // Run only for its log; the returned flags are not needed.
  flags();
  EXPECT_EQ(tests()[1], "skill 56");  // a first skill found skips the second test
}

TEST_F(ShotOwnerTest, ChargedOwnerStateSetsAOrB) {
  flag_word = 1;
  psp_store_u8(GAME_STATE + 40, 2);
  psp_store_u16(OWNER + 486, 2);  // the local player: its stance byte
  psp_store_u8(OWNER + 1542, 1);
  EXPECT_EQ(flags(), 0x0200u);
  psp_store_u8(OWNER + 1542, 3);
  EXPECT_EQ(flags(), 0x0400u);
  // 0x102 shares its low byte with the local player's 2, so the owner counts as another player
  // only if the whole halfword is compared.
  psp_store_u16(OWNER + 486, 0x102);  // another player: its status bit
  // Back to the stance that gives A, so the later 0x0400 can come only from the status bit
  // 0x80000.
  psp_store_u8(OWNER + 1542, 1);
  EXPECT_EQ(flags(), 0x0200u);
  psp_store_u32(OWNER + 1556, 0xFFF7FFFF);  // all other bits: still A
  EXPECT_EQ(flags(), 0x0200u);
  psp_store_u32(OWNER + 1556, 0x80000);
  EXPECT_EQ(flags(), 0x0400u);
  flag_word = 2;  // only an answer of 1 counts
  EXPECT_EQ(flags(), 0u);
}

TEST_F(ShotOwnerTest, LevelTableSetsCodeByteAndPower) {
  // The eight words serve codes 9 to 16, indexed by code minus 9. They all start on the case that
  // returns at once, then codes 10 and 16 get their own.
  for (u32 i = 0; i < 8; ++i) psp_store_u32(0x09C0FD20 + 4 * i, 0x09B70C9C);
  psp_store_u32(0x09C0FD20 + 4 * 1, 0x09B70B5C);  // code 10
  psp_store_u32(0x09C0FD20 + 4 * 7, 0x09B70B68);  // code 16
  // Each entry has a non-zero high byte that must be dropped. The first table serves code 10, the
  // second code 16, and the third gives byte +39 for both.
  for (u32 i = 0; i < 5; ++i) {
    psp_store_u16(0x09BFED68 + 2 * i, 0x100 + 0x10 + i);
    psp_store_u16(0x09BFED78 + 2 * i, 0x200 + 0x20 + i);
    psp_store_u16(0x09BFEDA0 + 2 * i, 0x300 + 0x30 + i);
  }
  const f32 FACTORS[] = {0.5f, 2.0f, 0.001f, 100.0f, 1.5f};
  for (u32 i = 0; i < 5; ++i) psp_store_float(0x09BFED88 + 4 * i, FACTORS[i]);
  // The new power is the float at +272 times the level's factor, cut to a whole number and held
  // within 1 to 255: 101 x 0.5 gives 50, 101 x 0.001 gives 1, and 101 x 100 gives 255. Roll 1 adds
  // 0x80 to the code byte and roll 2 adds 0x40, so 0x11 becomes 0x91.
  const struct {
    u32 code, level, roll;
    f32 power;
    u32 element, byte39, power_byte;
  } CASES[] = {
      {10, 0, 0, 101.0f, 0x10, 0x30, 50},   // truncated
      {10, 1, 1, 101.0f, 0x91, 0x31, 202},  // bonus bit
      {0xC0 | 16, 2, 2, 101.0f, 0x62, 0x32, 1},  // malus bit; the high bits of the code ignored; 1 at the least
      {16, 3, 0, 101.0f, 0x23, 0x33, 255},
      {16, 4, 0, 0.0f, 0x24, 0x34, 9},  // no float power: the power byte kept
      {11, 0, 0, 101.0f, 11, 0xEE, 9},  // a case that returns at once
      {8, 0, 0, 101.0f, 8, 0xEE, 9},    // below the codes
      {17, 0, 0, 101.0f, 17, 0xEE, 9},  // above them
      {10, 5, 0, 101.0f, 10, 0xEE, 9},  // beyond the levels
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.code * 100 + c.level);
    // 9 and 0xEE are marks: where a case expects them back, the routine must have left those bytes
    // alone.
    psp_store_u8(SHOT + 30, 9);
    psp_store_u8(SHOT + 39, 0xEE);
    psp_store_u8(SHOT + 43, c.code);
    psp_store_u8(SHOT + 241, c.level);
    psp_store_u8(SHOT + 296, c.roll);
    psp_store_float(SHOT + 272, c.power);
    reg(R_A0) = SHOT;
    run(gt::shot_apply_level_table::address);
    EXPECT_EQ(psp_load_u8(SHOT + 43), c.element);
    EXPECT_EQ(psp_load_u8(SHOT + 39), c.byte39);
    EXPECT_EQ(psp_load_u8(SHOT + 30), c.power_byte);
  }
  // The float at +272 still holds 101 from the last case, and code and level are valid, so the
  // zero power byte alone stops the routine.
  psp_store_u8(SHOT + 30, 0);  // no power: nothing
  psp_store_u8(SHOT + 43, 10);
  psp_store_u8(SHOT + 241, 0);
  reg(R_A0) = SHOT;
  run(gt::shot_apply_level_table::address);
  EXPECT_EQ(psp_load_u8(SHOT + 43), 10u);
  EXPECT_EQ(psp_load_u8(SHOT + 30), 0u);
}

TEST_F(ShotOwnerTest, PowerScaledByMultipliersFlagsAndRoll) {
  const u32 CASE_WORDS[] = {0x09B704E8, 0x09B704E8, 0x09B70528, 0x09B7054C, 0x09B70570, 0x09B70600, 0x09B70728};
  for (u32 k = 0; k < 29; ++k) psp_store_u32(0x09C0FCA8 + 4 * k, 0x09B70728);
  // Starts at 1, so the first element of CASE_WORDS is only a filler that lines the others up with
  // their kinds.
  for (u32 k = 1; k < 7; ++k) psp_store_u32(0x09C0FCA8 + 4 * k, CASE_WORDS[k]);
  // This is kind 4's case, which scales the element by a. Kind 29 with a = 2 must keep element 50;
  // reading this word would make it 100.
  psp_store_u32(0x09C0FCA8 + 4 * 29, 0x09B70570);  // past the table's end: never used
  // Power is multiplied by a, b and the flag factors, cut to 16 bits, then limited to 1 to 255:
  // 65,800 leaves 264 and so gives 255. Kind 1 with 0x0041 gets 1.1 twice, 100 to 121. Roll 1
  // multiplies by 1.25 and sets 0x80 in the code byte; roll 2 multiplies by 0.75 and sets 0x40.
  const struct {
    u32 kind, type, flags, saved36, roll;
    f32 a, b;
    u32 power, element;
    u32 power_out, element_out, code_out;
  } CASES[] = {
      {6, 11, 0xFFFF, 1, 1, 9.0f, 1.5f, 100, 100, 150, 100, 0x05},  // type 11: the shot multiplier alone
      {6, 11, 0, 0, 0, 1.0f, 65536.0f, 1, 7, 1, 7, 0x05},           // 65,536: 0 in 16 bits, lifted to 1
      {6, 11, 0, 0, 0, 1.0f, 65800.0f, 1, 7, 255, 7, 0x05},
      {6, 0, 0, 0, 1, 1.0f, 1.0f, 200, 100, 250, 100, 0x85},         // bonus roll
      {3, 0, 0x0004, 0, 1, 1.0f, 1.0f, 200, 100, 255, 100, 0x85},    // 1.3 x 1.25
      {3, 0, 0x0003, 0, 0, 1.0f, 1.0f, 100, 100, 100, 100, 0x05},    // another case's flags
      {1, 0, 0x0041, 0, 0, 1.0f, 1.0f, 100, 100, 121, 100, 0x05},
      {1, 0, 0x0040, 0, 0, 1.0f, 1.0f, 100, 100, 110, 100, 0x05},
      {2, 0, 0x0002, 0, 0, 1.0f, 1.0f, 100, 100, 110, 100, 0x05},
      {4, 0, 0, 0, 0, 2.0f, 1.0f, 100, 0, 200, 1, 0x05},             // element by m, lifted to 1
      {4, 0, 0, 0, 0, 2.0f, 1.0f, 100, 50, 200, 100, 0x05},
      {5, 0, 0x0088, 0, 0, 1.0f, 1.0f, 100, 100, 100, 126, 0x05},    // 1.125 twice
      {5, 0, 0x0080, 0, 0, 1.0f, 1.0f, 100, 100, 100, 112, 0x05},
      {15, 0, 0x0100, 0, 0, 1.0f, 2.0f, 100, 100, 200, 120, 0x05},   // kinds 15..18: not by the shot multiplier
      {19, 0, 0x0100, 0, 0, 1.0f, 2.0f, 100, 100, 200, 240, 0x05},
      {14, 0, 0x0100, 0, 0, 1.0f, 1.0f, 100, 100, 100, 100, 0x05},
      {18, 0, 0, 0, 0, 1.0f, 1.0f, 100, 0, 100, 0, 0x05},            // stays 0
      {40, 0, 0x0600, 0, 0, 1.0f, 1.0f, 100, 100, 100, 115, 0x05},   // state A wins
      {40, 0, 0x0400, 0, 0, 1.0f, 1.0f, 100, 100, 100, 120, 0x05},
      {40, 0, 0x00FF, 1, 0, 1.0f, 1.0f, 100, 100, 104, 100, 0x05},   // no case above 28; saved 36 (1.05 a shade low)
      {29, 0, 0, 0, 0, 2.0f, 1.0f, 100, 50, 200, 50, 0x05},
      {6, 0, 0, 0, 2, 1.0f, 1.0f, 100, 100, 75, 100, 0x45},          // malus roll
      {6, 0, 0, 0, 1, 1.0f, 1.0f, 0, 100, 0, 100, 0x05},             // no power: no roll
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.kind * 10000 + c.flags);
    psp_store_u8(SHOT + 13, c.kind);
    psp_store_u8(SHOT + 31, c.type);
    psp_store_u16(SHOT + 294, c.flags);
    saved = c.saved36 != 0 ? std::set<u32>{36} : std::set<u32>{};
    psp_store_u8(SHOT + 296, c.roll);
    psp_store_float(SHOT + 280, c.a);
    psp_store_float(SHOT + 284, c.b);
    psp_store_u8(SHOT + 30, c.power);
    psp_store_u8(SHOT + 42, c.element);
    psp_store_u8(SHOT + 43, 0x05);
    // f20 must survive the call, so it holds a known value that is checked again after the run.
    guest_regs.f[20] = 3.0f;
    reg(R_A0) = SHOT;
    run(gt::shot_apply_power_modifiers::address);
    EXPECT_EQ(psp_load_u8(SHOT + 30), c.power_out);
    EXPECT_EQ(psp_load_u8(SHOT + 42), c.element_out);
    EXPECT_EQ(psp_load_u8(SHOT + 43), c.code_out);
    EXPECT_EQ(guest_regs.f[20], 3.0f);
  }
}
