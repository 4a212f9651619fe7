// Class 0x07's release and destructor, and the owner area groups.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;

constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000;

// Replaces managed_slots_free and managed_object_kill with recorders, so the code under test runs
// while its calls collect in order in freed and killed. Each freed slot must come with the manager
// in a0 and 1 in a2.
class Class07Test : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    fake_fn(gs::managed_slots_free::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A2), 1u);
      freed.push_back(reg(R_A1));
    });
    fake_fn(gs::managed_object_kill::address, [this] { killed.push_back(reg(R_A0)); });
  }
  // Stores the owner pointer on each call, so the null-owner check has to run the function by
  // hand.
  u32 group(u32 area) {
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u16(OWNER + 666, area);
    reg(R_A0) = OBJECT;
    run(gs::owner_area_group::address);
    return reg(R_V0);
  }
  std::vector<u32> freed, killed;
};

TEST_F(Class07Test, ReleaseGivesBackTheHeldSlots) {
  struct Case {
    u32 variant;
    u32 slots[3];
    std::vector<u32> freed;
  };
  // Variants 2 and 5 free their nonzero slots in order; a zero word is skipped without ending the
  // walk. Variants 0 and 3 free nothing although all three words are filled.
  const Case cases[] = {
      {2, {0x08E00000, 0, 0x08E00060}, {0x08E00000, 0x08E00060}},
      {5, {0x08E00000, 0x08E00030, 0x08E00060}, {0x08E00000, 0x08E00030, 0x08E00060}},
      {5, {0, 0, 0}, {}},
      {0, {0x08E00000, 0x08E00030, 0x08E00060}, {}},
      {3, {0x08E00000, 0x08E00030, 0x08E00060}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    freed.clear();
    killed.clear();
    psp_store_u8(OBJECT + 36, c.variant);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(OBJECT + 192 + 4 * i, c.slots[i]);
    psp_store_u32(OBJECT + 204, 0x08E00090);  // the word after the three is not a slot
    reg(R_A0) = OBJECT;
    run(gs::class07_release::address);
    EXPECT_EQ(freed, c.freed);
    // The kill happens once for each variant, even when no slot was freed.
    EXPECT_EQ(killed, std::vector<u32>{OBJECT});
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(OBJECT + 192 + 4 * i), c.slots[i]);
  }
}

TEST_F(Class07Test, OwnerAreaGroups) {
  struct Case {
    u32 area, flag, fold, want;
  };
  // A set flag swaps the area for its fold: 300 folded to 8 gives group 4, and 142 folded to 93
  // gives 3 instead of its own 1. With the flag clear the fold is ignored, and a fold of 0xFFFF
  // leaves 142 in group 1.
  const Case cases[] = {
      {8, 0, 0, 4},      {246, 0, 0, 4},   {93, 0, 0, 3},     {237, 0, 0, 3},    {32, 0, 0, 2},
      {256, 0, 0, 2},    {142, 0, 0, 1},   {224, 0, 0, 1},    {95, 0, 0, 0},     {97, 0, 0, 0},
      {0xFFFF, 1, 8, 0},  // no area: itself, group 0
      {300, 1, 8, 4},    {300, 0, 8, 0},   {142, 1, 0xFFFF, 1},  {142, 1, 93, 3}, {241, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.area << " " << c.flag << " " << c.fold);
    // Index 0xFFFF would write 131,070 bytes past each table's base, so that row sets no entries.
    if (c.area != 0xFFFF) {
      psp_store_u16(0x09CE5008 + 2 * c.area, c.flag);
      psp_store_u16(0x09CE5220 + 2 * c.area, c.fold);
    }
    EXPECT_EQ(group(c.area), c.want);
  }
  psp_store_u32(OBJECT + 12, 0);
  reg(R_A0) = OBJECT;
  run(gs::owner_area_group::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(Class07Test, EveryGroupKey) {
  const std::vector<u32> groups[5] = {
      {},
      {142, 145, 212, 213, 214, 215, 217, 218, 219, 222, 223, 224},
      {32,  33,  34,  35,  36,  37,  39,  40,  42,  111, 117, 119, 156, 157, 158, 201, 202, 203, 206, 207,
       208, 209, 210, 211, 226, 228, 230, 231, 233, 234, 248, 249, 250, 251, 252, 253, 254, 255, 256},
      {93, 94, 118, 154, 155, 232, 235, 236, 237},
      {8, 76, 77, 162, 167, 168, 169, 238, 239, 240, 242, 243, 244, 245, 246},
  };
  // Running past the largest key, 256, also checks the gaps: 38, 41 and 241 are in no list and
  // must give 0.
  for (u32 area = 0; area < 300; ++area) {
    u32 want = 0;
    for (u32 g = 1; g < 5; ++g) {
      for (u32 k : groups[g]) {
        if (k == area) want = g;
      }
    }
    EXPECT_EQ(group(area), want) << area;
  }
}

TEST_F(Class07Test, Destructor) {
  std::vector<u32> destructed, deleted;
  fake_fn(gs::managed_object_destruct::address, [&] {
    // The class's own table address must be back in word 0 before the base destructor runs; each
    // pass first fills the word with 0x12345678 to prove the write.
    EXPECT_EQ(psp_load_u32(OBJECT), 0x089BDC88u);
    EXPECT_EQ(reg(R_A1), 0u);
    destructed.push_back(reg(R_A0));
  });
  fake_fn(gs::managed_object_delete::address, [&] { deleted.push_back(reg(R_A0)); });
  // Only the low half of the flag counts, as a signed number above zero: 0xFFFF is -1 and keeps
  // the object, while 0x10001 reads as 1 and deletes it.
  for (u32 flag : {0u, 1u, 0xFFFFu, 0x10001u, 2u}) {
    SCOPED_TRACE(flag);
    destructed.clear();
    deleted.clear();
    psp_store_u32(OBJECT, 0x12345678);
    reg(R_A0) = OBJECT;
    reg(R_A1) = flag;
    run(gs::class07_destruct::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(destructed, std::vector<u32>{OBJECT});
    const bool deletes = flag == 1 || flag == 0x10001 || flag == 2;
    EXPECT_EQ(deleted.size(), deletes ? 1u : 0u);
  }
  reg(R_A0) = 0;
  run(gs::class07_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
