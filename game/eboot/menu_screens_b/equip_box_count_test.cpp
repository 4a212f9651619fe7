// The equipment box count test over list and class categories, N and the box capacity.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace ge = game::eboot;

constexpr u32 STATE = 0x08B00000;
constexpr u32 BOX = STATE + 0x548;
constexpr u32 IDS = 0x08A40000;
constexpr u32 EQUIP_DATA = 0x08A50000;
constexpr u32 LIST_CATEGORY = 2;   // kind 5, ids {7, 9, 11}
constexpr u32 CLASS_CATEGORY = 3;  // kind 6, no list: class 8 or more
constexpr u32 EMPTY_CATEGORY = 4;  // kind 5, a list of length 0

class EquipBoxCountTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC438, STATE);
    psp_store_u32(0x08A62C54, EQUIP_DATA);
    category(LIST_CATEGORY, 5, IDS, 3);
    category(CLASS_CATEGORY, 6, 0, 3);
    // The list pointer is set although the length is 0: the routine picks its branch by the
    // pointer, so this category matches nothing instead of falling back to the class test.
    category(EMPTY_CATEGORY, 5, IDS, 0);
    psp_store_u16(IDS, 7);
    psp_store_u16(IDS + 2, 9);
    psp_store_u16(IDS + 4, 11);
    fake_fn(ge::equip_box_capacity_hundreds::address, [this] { guest_regs.r[R_V0] = hundreds; });
    fake_fn(ge::equip_kind_dispatch_b::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], EQUIP_DATA);
      EXPECT_EQ(guest_regs.r[R_A1], 6u);
      // Bit 8 is noise that the caller must mask off: id 7 returns 0x107, whose low byte 7 is
      // under 8, so the entry does not qualify.
      guest_regs.r[R_V0] = 0x100 | guest_regs.r[R_A2];  // the id's low byte is its class
    });
  }
  static void category(u32 c, u32 kind, u32 list, u32 length) {
    psp_store_u8(0x089B9140 + c, kind);
    psp_store_u32(0x089B9100 + 4 * c, list);
    psp_store_u16(0x089B9150 + 2 * c, length);
  }
  static void entry(u32 index, u32 kind, u32 id) {
    psp_store_u8(BOX + 12 * index + 1, kind);
    psp_store_u16(BOX + 12 * index + 2, id);
  }
  u32 reaches(u32 c, u32 n) {
    reg(R_A1) = c;
    reg(R_A2) = n;
    call(ge::equip_box_count_reaches::address);
    return reg(R_V0);
  }
  // Box capacity in hundreds, read by the fake at each call, so a test can resize the box between
  // scans; 8 means 800 entries.
  u32 hundreds = 8;
};

TEST_F(EquipBoxCountTest, CountsListedIdsOfTheKind) {
  entry(0, 5, 9);
  entry(3, 4, 7);   // another kind
  entry(5, 5, 8);   // not listed
  entry(9, 5, 11);  // the list's last id
  entry(20, 5, 7);
  // Entries 0, 9 and 20 qualify, so N = 3 is reached at index 20 while N = 4 scans the whole box.
  EXPECT_EQ(reaches(LIST_CATEGORY, 3), 1u);
  EXPECT_EQ(reaches(LIST_CATEGORY, 4), 0u);
  EXPECT_EQ(reaches(0x100 | LIST_CATEGORY, 0x200 | 3), 1u);  // only the low bytes count
  EXPECT_EQ(reaches(EMPTY_CATEGORY, 1), 0u);
  EXPECT_EQ(reaches(EMPTY_CATEGORY, 0), 0u);
  EXPECT_EQ(calls(ge::equip_kind_dispatch_b::address), 0);
}

TEST_F(EquipBoxCountTest, ClassCategoryAsksOnlyEntriesOfItsKind) {
  entry(0, 6, 7);
  entry(1, 6, 8);
  entry(2, 5, 200);
  entry(3, 6, 0x1FF);  // class 255
  EXPECT_EQ(reaches(CLASS_CATEGORY, 2), 1u);
  EXPECT_EQ(reaches(CLASS_CATEGORY, 3), 0u);
  // Each scan asks about entries 0, 1 and 3: the first stops at entry 3 with its second hit, the
  // other runs on to the end.
  EXPECT_EQ(calls(ge::equip_kind_dispatch_b::address), 3 + 3);  // the kind-6 entries only
}

// N is compared only after a hit raises the count, so a box without hits gives 0 even for N = 0;
// after one hit, 1 is not below 0 or -128.
TEST_F(EquipBoxCountTest, ZeroOrNegativeNNeedsOneQualifyingEntry) {
  EXPECT_EQ(reaches(LIST_CATEGORY, 0), 0u);
  EXPECT_EQ(reaches(LIST_CATEGORY, 0xFF), 0u);
  entry(700, 5, 7);
  EXPECT_EQ(reaches(LIST_CATEGORY, 0), 1u);
  EXPECT_EQ(reaches(LIST_CATEGORY, 0x80), 1u);  // -128
}

TEST_F(EquipBoxCountTest, ScansExactlyTheCapacity) {
  hundreds = 9;
  entry(899, 5, 7);
  entry(900, 5, 9);
  EXPECT_EQ(reaches(LIST_CATEGORY, 1), 1u);
  EXPECT_EQ(reaches(LIST_CATEGORY, 2), 0u);
  hundreds = 10;
  EXPECT_EQ(reaches(LIST_CATEGORY, 2), 1u);
  hundreds = 0;
  EXPECT_EQ(reaches(LIST_CATEGORY, 0), 0u);
  // Sign-extended to -1, the capacity becomes -100 and fails the greater-than-zero check ahead of
  // the loop.
  hundreds = 0xFFFF;  // -1: no box
  EXPECT_EQ(reaches(LIST_CATEGORY, 0), 0u);
}

}  // namespace
