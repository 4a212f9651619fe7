// Equipment tried on and taken off again: backup and restore, the applies, the slot comparison,
// the weapon set, the unfit armour; the item panel's derived bytes, layout table and slot icon.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace eb = game::eboot;

// These guest addresses sit at least 0x10000 apart, so the largest offset used below, CTX + 4614,
// stays clear of the neighbouring block.
constexpr u32 CTX = 0x08B00000;
constexpr u32 CHARACTER = 0x08B10000;
constexpr u32 EQUIP = 0x08B40000;
constexpr u32 CANDIDATE = 0x08B20000;
constexpr u32 RECORD = 0x08B50000;

std::string n(u32 v) { return std::to_string(v); }

// Gives the twelve bytes of a slot consecutive values, so a byte copied to the wrong place shows
// up. Seed 0x20 yields 0x20 to 0x2B, and the id halfword at +2 is then non-zero, which makes the
// slot count as filled.
void fill_slot(u32 a, u32 seed) {
  for (u32 b = 0; b < 12; ++b) psp_store_u8(a + b, seed + b);
}
std::vector<u32> slot_bytes(u32 a) {
  std::vector<u32> v;
  for (u32 b = 0; b < 12; ++b) v.push_back(psp_load_u8(a + b));
  return v;
}

// The fakes append to `seen`, so a test can check which helpers ran and in what order along with
// the bytes left in memory. Each test starts from a kind 5 weapon, five filled armour slots and no
// unfit armour.
class EquipPreviewTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The global from which the routines load the equipment data pointer; later fakes expect EQUIP
    // back in a0.
    psp_store_u32(0x08A62C54, EQUIP);
    fake_fn(eb::player_skill_slots_reset::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTER);
      seen.push_back("skills");
    });
    fake_fn(eb::player_stat_from_equip::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTER);
      seen.push_back("stat");
    });
    fake_fn(eb::equip_threshold_level::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTER);
      seen.push_back("value " + n(reg(R_A1)));
      // Wider than a byte on purpose: the tests expect 0xAB at CHARACTER + 1522, so only the low
      // byte may be stored.
      reg(R_V0) = 0x1AB;
    });
    fake_fn(eb::equip_armour_fit_test::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      EXPECT_EQ(reg(R_A1), CHARACTER);
      // Turns the slot address in a2 back into an armour index: CHARACTER + 1304 gives 36 / 12 =
      // 3.
      const u32 k = (reg(R_A2) - CHARACTER - 1268) / 12;
      seen.push_back("fit " + n(k));
      // Unfit is 0x100, whose low byte is zero, so a caller that tests the whole register would
      // wrongly take the armour as fitting.
      reg(R_V0) = unfit.count(k) != 0 ? 0x100 : 1;
    });
    // A rotated order, so that a walk in plain index order would fail the check on the "fit"
    // entries.
    for (u32 k = 0; k < 5; ++k) psp_store_u32(0x0893AEB8 + 4 * k, (k + 2) % 5);  // order 2, 3, 4, 0, 1
    fill_slot(CHARACTER + 1256, 0x10);
    // Replaces the filler 0x11 in the kind byte; changing between kinds 5 and 6 is what makes the
    // weapon apply test the armour.
    psp_store_u8(CHARACTER + 1257, 5);
    for (u32 k = 0; k < 5; ++k) fill_slot(CHARACTER + 1268 + 12 * k, 0x20 + 0x10 * k);
    // As a signed halfword this is -16, so the threshold helper must receive it sign-extended, as
    // 0xFFFFFFF0.
    psp_store_u16(CHARACTER + 1548, 0xFFF0);
  }
  std::vector<std::string> seen;
  // Indexes of the armour slots the fit fake rejects.
  std::set<u32> unfit;
};

// The steps share one backup: it is saved once here, and the last restore must still bring back
// that first state after three applies. The order of the steps therefore matters.
TEST_F(EquipPreviewTest, SaveApplyRestore) {
  const auto weapon = slot_bytes(CHARACTER + 1256);
  std::vector<std::vector<u32>> armour;
  for (u32 k = 0; k < 5; ++k) armour.push_back(slot_bytes(CHARACTER + 1268 + 12 * k));
  // A non-zero start value, so the zero expected below proves that the save clears the flag.
  psp_store_u8(CTX + 4614, 7);
  reg(R_A0) = CTX;
  reg(R_A1) = CHARACTER;
  call(eb::equip_backup_save::address);
  // The backup is contiguous: the weapon at 4542, the armour from 4542 + 12 = 4554, and the flag
  // at 4554 + 5 * 12 = 4614.
  EXPECT_EQ(slot_bytes(CTX + 4542), weapon);
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(slot_bytes(CTX + 4554 + 12 * k), armour[k]);
  EXPECT_EQ(psp_load_u8(CTX + 4614), 0u);
  // a restore with the flag 0 changes nothing
  fill_slot(CHARACTER + 1256, 0x90);
  reg(R_A0) = CTX;
  reg(R_A1) = CHARACTER;
  call(eb::equip_backup_restore::address);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(psp_load_u8(CHARACTER + 1256), 0x90u);
  // The skipped restore left the 0x90 filler in place, so the weapon is put back by hand for the
  // next step.
  fill_slot(CHARACTER + 1256, 0x10);
  psp_store_u8(CHARACTER + 1257, 5);

  // The same weapon but for its present byte: nothing happens.
  fill_slot(CANDIDATE, 0x10);
  psp_store_u8(CANDIDATE, 0x77);
  psp_store_u8(CANDIDATE + 1, 5);
  reg(R_A0) = CTX;
  reg(R_A1) = CHARACTER;
  reg(R_A2) = CANDIDATE;
  call(eb::equip_preview_weapon_apply::address);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(psp_load_u8(CTX + 4614), 0u);
  // Still 0x10 and not 0x77: an equal candidate is not copied at all, not even its present byte.
  EXPECT_EQ(psp_load_u8(CHARACTER + 1256), 0x10u);
  // Another weapon of the same kind: the armour stays.
  psp_store_u16(CANDIDATE + 6, 0x4444);
  reg(R_A0) = CTX;
  reg(R_A1) = CHARACTER;
  reg(R_A2) = CANDIDATE;
  call(eb::equip_preview_weapon_apply::address);
  // No "fit" entry, because both weapons are kind 5. The skills are reset before the stat and the
  // threshold value are worked out.
  EXPECT_EQ(seen, (std::vector<std::string>{"skills", "stat", "value " + n(0xFFFFFFF0)}));
  EXPECT_EQ(slot_bytes(CHARACTER + 1256), slot_bytes(CANDIDATE));
  EXPECT_EQ(psp_load_u8(CHARACTER + 1522), 0xABu);
  // This flag marks that something is tried on; without it the restore returns early.
  EXPECT_EQ(psp_load_u8(CTX + 4614), 1u);
  // The other kind: the unfit armour loses its id, in the table's order; empty slots are skipped.
  seen.clear();
  unfit = {3, 0};
  // A zero id marks slot 4 as empty, so "fit 4" must be absent and the table order 2, 3, 4, 0, 1
  // becomes 2, 3, 0, 1.
  psp_store_u16(CHARACTER + 1268 + 12 * 4 + 2, 0);
  psp_store_u8(CANDIDATE + 1, 6);
  reg(R_A0) = CTX;
  reg(R_A1) = CHARACTER;
  reg(R_A2) = CANDIDATE;
  call(eb::equip_preview_weapon_apply::address);
  EXPECT_EQ(seen, (std::vector<std::string>{"fit 2", "fit 3", "fit 0", "fit 1", "skills", "stat",
                                            "value " + n(0xFFFFFFF0)}));
  EXPECT_EQ(psp_load_u16(CHARACTER + 1268 + 2), 0u);
  EXPECT_EQ(psp_load_u16(CHARACTER + 1268 + 36 + 2), 0u);
  EXPECT_NE(psp_load_u16(CHARACTER + 1268 + 12 + 2), 0u);
  // Slot 3 was filled from seed 0x50, so its byte 4 must still be 0x54.
  EXPECT_EQ(psp_load_u8(CHARACTER + 1268 + 36 + 4), 0x20u + 0x30 + 4);  // only the id goes
  // An armour apply, then the restore: everything back, with the derived values.
  seen.clear();
  fill_slot(CANDIDATE, 0x60);
  // The kind byte picks the armour slot to replace: kind 1 goes to CHARACTER + 1268 + 12.
  psp_store_u8(CANDIDATE + 1, 1);
  psp_store_u8(CTX + 4614, 0);
  reg(R_A0) = CTX;
  reg(R_A1) = CHARACTER;
  reg(R_A2) = CANDIDATE;
  call(eb::equip_preview_armour_apply::address);
  EXPECT_EQ(psp_load_u8(CTX + 4614), 1u);
  // Unlike the weapon apply, the armour apply resets only the skills and leaves the stat and the
  // threshold value alone.
  EXPECT_EQ(seen, (std::vector<std::string>{"skills"}));
  EXPECT_EQ(slot_bytes(CHARACTER + 1268 + 12), slot_bytes(CANDIDATE));
  seen.clear();
  psp_store_u8(CTX + 4614, 1);
  reg(R_A0) = CTX;
  reg(R_A1) = CHARACTER;
  call(eb::equip_backup_restore::address);
  EXPECT_EQ(seen, (std::vector<std::string>{"skills", "stat", "value " + n(0xFFFFFFF0)}));
  EXPECT_EQ(slot_bytes(CHARACTER + 1256), weapon);
  // This also brings back the ids cleared from slots 0 and 3 and the one zeroed by hand in slot 4,
  // since the backup predates them all.
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(slot_bytes(CHARACTER + 1268 + 12 * k), armour[k]) << k;
  EXPECT_EQ(psp_load_u8(CTX + 4614), 0u);
}

TEST_F(EquipPreviewTest, SlotEqualityIgnoresThePresentByte) {
  constexpr u32 A = 0x08B60000, B = 0x08B60100;
  fill_slot(A, 1);
  // Differs B from A in one byte at a time; 0xEE lies outside the filler values 1 to 12, so every
  // round has a real difference.
  for (u32 b = 0; b < 12; ++b) {
    fill_slot(B, 1);
    psp_store_u8(B + b, 0xEE);
    reg(R_A1) = A;
    reg(R_A2) = B;
    call(eb::equip_slot_equal::address);
    EXPECT_EQ(reg(R_V0), b == 0 ? 1u : 0u) << b;
  }
}

// Each fake returns bits above the width that is kept, and the next fake checks the narrowed
// value. The class index 0x12345 becomes 0x2345, which looks up 0x107, which becomes 7 for the two
// class info reads.
TEST_F(EquipPreviewTest, WeaponSetDerivesTheWeaponsFields) {
  fake_fn(eb::equip_class_index_get::address, [this] {
    EXPECT_EQ(reg(R_A0), EQUIP);
    // The lookup is made on the character's own weapon slot, not on the candidate passed in.
    EXPECT_EQ(reg(R_A1), CHARACTER + 1256);
    reg(R_V0) = 0x12345;
  });
  fake_fn(eb::equip_byte_table_get::address, [this] {
    EXPECT_EQ(reg(R_A1), 0x2345u);
    reg(R_V0) = 0x107;
  });
  fake_fn(eb::equip_class_info_byte0::address, [this] {
    EXPECT_EQ(reg(R_A1), 7u);
    reg(R_V0) = 0x1A1;
  });
  fake_fn(eb::equip_class_info_byte1::address, [this] {
    EXPECT_EQ(reg(R_A1), 7u);
    reg(R_V0) = 0x1A2;
  });
  fake_fn(eb::equip_class5_byte19_get::address, [this] {
    EXPECT_EQ(reg(R_A1), CHARACTER + 1256);
    reg(R_V0) = 0x1A3;
  });
  fill_slot(CANDIDATE, 0x50);
  reg(R_A0) = CHARACTER;
  reg(R_A1) = CANDIDATE;
  call(eb::equip_weapon_set::address);
  EXPECT_EQ(slot_bytes(CHARACTER + 1256), slot_bytes(CANDIDATE));
  EXPECT_EQ(psp_load_u16(CHARACTER + 1332), 0x2345u);
  EXPECT_EQ(psp_load_u8(CHARACTER + 488), 7u);
  EXPECT_EQ(psp_load_u8(CHARACTER + 1523), 0xA1u);
  EXPECT_EQ(psp_load_u8(CHARACTER + 1524), 0xA2u);
  EXPECT_EQ(psp_load_u8(CHARACTER + 1525), 0xA3u);
  EXPECT_EQ(psp_load_u8(CHARACTER + 1522), 0xABu);
  // There is no "skills" entry: setting a weapon does not reset the skill slots itself.
  EXPECT_EQ(seen, (std::vector<std::string>{"stat", "value " + n(0xFFFFFFF0)}));
}

// Adds what the derived bytes read: the candidate's data record, the value for 20 and the skill
// list. The candidate is kind 6 against the worn kind 5, so each call goes through a whole try-on
// and restore.
class DerivedBytesTest : public EquipPreviewTest {
 protected:
  void SetUp() override {
    EquipPreviewTest::SetUp();
    psp_store_u32(CTX + MENU_CONTEXT_PLAYER, CHARACTER);
    fake_fn(eb::equip_entry_record::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP);
      EXPECT_EQ(reg(R_A1), CANDIDATE);
      reg(R_V0) = RECORD;
    });
    fake_fn(eb::player_skill_value_get::address, [this] {
      EXPECT_EQ(reg(R_A1), 20u);
      // the character wears the candidate while the values are read
      EXPECT_EQ(psp_load_u16(CHARACTER + 1258), psp_load_u16(CANDIDATE + 2));
      reg(R_V0) = group20;
    });
    fake_fn(eb::player_skill_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTER);
      // Only the low byte carries the answer; 0x200 is non-zero yet means the skill is absent.
      reg(R_V0) = skills.count(reg(R_A1)) != 0 ? 0x201 : 0x200;
    });
    // Code addresses for an indirect jump, written to guest memory because the routine reads its
    // targets from there. The six entries match the six groups, 47 to 52, that change the first
    // byte below.
    const u32 steps[6] = {0x08820C2C, 0x08820C3C, 0x08820C4C, 0x08820C5C, 0x08820C6C, 0x08820C7C};
    for (u32 k = 0; k < 6; ++k) psp_store_u32(0x08930A1C + 4 * k, steps[k]);
    fill_slot(CANDIDATE, 0x80);
    psp_store_u8(CANDIDATE + 1, 6);
  }
  u32 derive() {
    // Both outputs start as 0xEE, so one that is never written cannot pass for a result.
    psp_store_u8(0x08B60000, 0xEE);
    psp_store_u8(0x08B60001, 0xEE);
    reg(R_A0) = CTX;
    reg(R_A1) = CANDIDATE;
    reg(R_A2) = 0x08B60000;
    reg(R_A3) = 0x08B60001;
    call(eb::item_panel_derived_bytes::address);
    return reg(R_V0);
  }
  u32 group20 = 0;
  std::set<u32> skills;
};

// The first byte is the base plus 3, then +1, +2, +3, -1, -2 or -3 for groups 47 to 52: base 2
// with group 49 gives 8. A non-zero group sets flag 1 and caps the result at 9, so base 8 with
// group 49 gives 9 and not 14. Group 60 has no step but still caps. Group 0x100 counts as 0
// because only its low byte is read, so base 9 stays at 12.
TEST_F(DerivedBytesTest, FirstByteByGroup20) {
  const auto weapon = slot_bytes(CHARACTER + 1256);
  struct Case {
    u32 base, group, b1, flags;
  } cases[] = {
      {9, 0, 12, 0}, {2, 47, 6, 1}, {2, 48, 7, 1}, {2, 49, 8, 1}, {2, 50, 4, 1}, {2, 51, 3, 1},
      {2, 52, 2, 1}, {9, 60, 9, 1}, {4, 60, 7, 1}, {8, 49, 9, 1}, {0, 52, 0, 1},  // 0 + 3 - 3
      {0xFF, 52, 9, 1}, {9, 0x100, 12, 0},
  };
  for (const Case& c : cases) {
    psp_store_u8(RECORD + 19, c.base);
    group20 = c.group;
    EXPECT_EQ(derive(), c.flags) << c.base << " " << c.group;
    EXPECT_EQ(psp_load_u8(0x08B60000), c.b1) << c.base << " " << c.group;
    EXPECT_EQ(slot_bytes(CHARACTER + 1256), weapon);  // taken off again
    EXPECT_EQ(psp_load_u8(CTX + 4614), 0u);
  }
}

// Skill 217 wins over everything and gives 1 with flag 4. Otherwise level bit 0x10 adds 1, and
// skill 54 adds 4 or, failing that, skill 53 adds 2, both with flag 2 and a cap of 6. So 5 + 1 + 4
// ends at 6, while 7 + 1 without a skill stays 8.
TEST_F(DerivedBytesTest, SecondByteBySkills) {
  struct Case {
    u32 base, level_bits;
    std::set<u32> skills;
    u32 b2, flags;
  } cases[] = {
      {3, 0, {217, 54}, 1, 4}, {3, 0x10, {}, 4, 0},       {7, 0x10, {}, 8, 0},   {5, 0x10, {54}, 6, 2},
      {1, 0, {54, 53}, 5, 2},  {1, 0, {53}, 3, 2},        {4, 0, {53}, 6, 2},    {5, 0, {53}, 6, 2},
      {2, 0x20, {}, 2, 0},
  };
  // With this base and `group20` left at 0, the first byte adds no flag, so the flags checked here
  // come from the second byte alone.
  psp_store_u8(RECORD + 19, 1);
  for (const Case& c : cases) {
    psp_store_u8(RECORD + 11, c.base);
    psp_store_u16(CANDIDATE + 4, c.level_bits);
    skills = c.skills;
    EXPECT_EQ(derive(), c.flags) << c.base << " " << c.level_bits;
    EXPECT_EQ(psp_load_u8(0x08B60001), c.b2) << c.base << " " << c.level_bits;
  }
}

// For a shown kind 6, a non-zero slot count moves the result 4 bytes on (0x0893AC60 to
// 0x0893AC64), while flag 0x10 or 0x100 moves it 8 bytes back (0x0893AC60 to 0x0893AC58,
// 0x0893AC4C to 0x0893AC44). The value 0xEF has neither bit and so changes nothing for kind 3.
// Class 0x10A must be read as 10.
TEST_F(EquipPreviewTest, PanelLayoutTable) {
  constexpr u32 SHOWN = 0x08B60000, OTHER = 0x08B60100;
  u32 cls = 0;
  std::vector<std::string> calls;
  fake_fn(eb::equip_used_slot_count::address, [&] {
    EXPECT_EQ(reg(R_A0), EQUIP);
    calls.push_back(reg(R_A1) == SHOWN ? "count shown" : "count other");
    // The fake reads the count from the slot's halfword at +6, so each case sets it with a plain
    // store.
    reg(R_V0) = reg(R_A1) == SHOWN ? psp_load_u16(SHOWN + 6) : psp_load_u16(OTHER + 6);
  });
  fake_fn(eb::equip_attr_byte::address, [&] {
    EXPECT_EQ(reg(R_A1), 6u);
    EXPECT_EQ(reg(R_A2), 0x321u);
    calls.push_back("class");
    reg(R_V0) = cls;
  });
  psp_store_u16(SHOWN + 2, 0x321);
  struct Case {
    bool shown, other;
    u32 shown_kind, shown_filled, other_kind, other_filled, flags, cls, table;
  } cases[] = {
      {false, false, 0, 0, 0, 0, 0xFFF, 0, 0x0893AC84}, {false, true, 0, 0, 2, 0, 0, 0, 0x0893AC7C},
      {false, true, 0, 0, 5, 0, 0, 0, 0x0893AC84},       {false, true, 0, 0, 5, 1, 0, 0, 0x0893AC7C},
      {false, true, 0, 0, 6, 0, 0x100, 0, 0x0893AC7C},   {true, false, 5, 0, 0, 0, 0x10, 0, 0x0893AC30},
      {true, true, 5, 0, 5, 0, 0x10, 0, 0x0893AC38},     {true, false, 5, 2, 0, 0, 0, 0, 0x0893AC3C},
      {true, true, 5, 0, 2, 1, 0, 0, 0x0893AC30},        {true, false, 5, 0, 0, 0, 0x100, 0, 0x0893AC30},
      {true, false, 6, 0, 0, 0, 0, 0x10A, 0x0893AC60},   {true, false, 6, 1, 0, 0, 0, 10, 0x0893AC64},
      {true, false, 6, 0, 0, 0, 0x10, 10, 0x0893AC58},   {true, false, 6, 0, 0, 0, 0, 9, 0x0893AC4C},
      {true, false, 6, 3, 0, 0, 0, 9, 0x0893AC50},       {true, false, 6, 0, 0, 0, 0x100, 9, 0x0893AC44},
      {true, true, 3, 0, 3, 0, 0, 0, 0x0893AC6C},        {true, false, 3, 0, 0, 0, 0, 0, 0x0893AC74},
      {true, false, 3, 0, 0, 0, 0x10, 0, 0x0893AC6C},    {true, false, 3, 1, 0, 0, 0xEF, 0, 0x0893AC74},
  };
  for (const Case& c : cases) {
    calls.clear();
    psp_store_u8(SHOWN + 1, c.shown_kind);
    psp_store_u16(SHOWN + 6, c.shown_filled);
    psp_store_u8(OTHER + 1, c.other_kind);
    psp_store_u16(OTHER + 6, c.other_filled);
    cls = c.cls;
    reg(R_A0) = CTX;
    reg(R_A1) = c.shown ? SHOWN : 0;
    reg(R_A2) = c.flags;
    reg(R_A3) = c.other ? OTHER : 0;
    call(eb::item_panel_kind_table::address);
    EXPECT_EQ(reg(R_V0), c.table) << c.shown << c.other << " " << c.shown_kind << " " << c.flags;
    if (!c.shown && !c.other) {
      EXPECT_TRUE(calls.empty());
    }
    if (c.shown) {
      // Counts are asked for whatever the shown kind is, the shown slot first; the class is looked
      // up only for kind 6.
      std::vector<std::string> want = {"count shown"};
      if (c.other) want.push_back("count other");
      if (c.shown_kind == 6) want.push_back("class");
      EXPECT_EQ(calls, want);
    }
  }
}

// Kept at namespace scope because EXPECT_EQ binds its arguments by reference: a lambda capturing
// only `this` can use this constant, but not the local SLOT.
constexpr u32 ICON_SLOT = 0x08B60000;

TEST_F(EquipPreviewTest, SlotIconInItsClassColourOrGrey) {
  constexpr u32 SLOT = ICON_SLOT;
  psp_store_u8(SLOT + 1, 4);
  psp_store_u16(SLOT + 2, 77);
  fake_fn(eb::equip_class_byte_get::address, [this] {
    EXPECT_EQ(reg(R_A1), 4u);
    EXPECT_EQ(reg(R_A2), 77u);
    seen.push_back("class");
    // The colour fake expects 3, the low byte of this value.
    reg(R_V0) = 0x203;
  });
  fake_fn(eb::ui_equip_icon_colour_get::address, [this] {
    EXPECT_EQ(reg(R_A0), CTX);
    EXPECT_EQ(reg(R_A1), 3u);
    EXPECT_EQ(reg(R_A2), 255u);
    EXPECT_EQ(reg(R_A3), 0u);
    seen.push_back("colour");
    // The draw receives the lower three bytes in this order, 0x11, 0x22, 0x33, or 17, 34, 51; the
    // top byte 0x80 is not passed on.
    reg(R_V0) = 0x80112233;
  });
  fake_fn(eb::ui_equip_icon_sprite_get::address, [this] {
    EXPECT_EQ(reg(R_A1), ICON_SLOT);
    EXPECT_EQ(reg(R_A2), 0u);
    reg(R_V0) = 113;
  });
  fake_fn(eb::ui_sprite_draw_rgb_flip::address, [this] {
    EXPECT_EQ(reg(R_A0), CTX);
    seen.push_back("draw " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " +
                   n(reg(R_T1)) + " " + n(reg(R_T2)) + " " + n(reg(R_T3)));
  });
  // Flag 8 gives the grey 128, 128, 128 and skips the colour lookup, while 0x107 has that bit
  // clear and takes the class colour. The class is read in both cases.
  for (u32 flags : {0x107u, 0x8u}) {
    seen.clear();
    reg(R_A0) = CTX;
    reg(R_A1) = SLOT;
    // The position reaches the draw as an unsigned halfword: -10 becomes 0xFFF6, logged as 65526.
    reg(R_A2) = 0xFFFFFFF6;  // -10
    reg(R_A3) = 40;
    reg(R_T0) = flags;
    call(eb::equip_slot_icon_draw::address);
    if (flags == 0x8)
      EXPECT_EQ(seen, (std::vector<std::string>{"class", "draw 65526 40 128 128 128 113 0"}));
    else
      EXPECT_EQ(seen, (std::vector<std::string>{"class", "colour", "draw 65526 40 17 34 51 113 0"}));
  }
}

}  // namespace
