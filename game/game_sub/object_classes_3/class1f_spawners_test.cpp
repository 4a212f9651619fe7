// The actor particle effect's spawners: their owner tests, kinds, size table and list appends.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// The two object addresses lie 4096 bytes apart, so clearing 752 bytes at one cannot reach the
// other or the old newest object.
constexpr u32 FIRST = 0x08D00000, SECOND = 0x08D01000, OLD_TAIL = 0x08D10000;
constexpr u32 OWNER = 0x08D20000;

// Runs the real spawners over guest memory with three callees faked. The objects vector is the
// heap: the factory fake hands out its front address and returns 0 once it is empty, which is how
// a test stages a full heap.
class Class1fSpawnTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    fake_fn(gs::new_managed_class1f::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      reg(R_V0) = objects.empty() ? 0 : objects.front();
      if (!objects.empty()) {
        // Zeroing the object makes a field the spawner leaves alone read as 0, such as the size
        // for variant 4.
        for (u32 a = 0; a < 752; a += 4) psp_store_u32(objects.front() + a, 0);
        objects.erase(objects.begin());
      }
    });
    fake_fn(gs::managed_object_init::address, [this] {
      inits.push_back(reg(R_A0));
      // A mark standing in for the base's init; the pair test reads it back to show that the later
      // field stores leave it intact.
      psp_store_u32(reg(R_A0) + 72, 1);
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      // The refusal is 0x100, non-zero as a word, so a spawner that tested the whole register
      // would wrongly go on.
      reg(R_V0) = in_area ? 0x101 : 0x100;  // only the low byte counts
    });
    psp_store_u32(MANAGER + 0x19030, OLD_TAIL);
    // The count starts at 6 with no six objects behind it; the tests look at how far it moves, not
    // at a real chain.
    psp_store_u32(MANAGER + 0x19034, 6);
    psp_store_u32(OLD_TAIL + 8, 0);
  }
  void spawn(u32 address, u32 owner, u32 a1) {
    // Cleared per call so that inits lists this spawn's objects alone. The objects vector is not
    // refilled here.
    inits.clear();
    reg(R_A0) = owner;
    reg(R_A1) = a1;
    run(address);
  }
  std::vector<u32> objects = {FIRST, SECOND};
  std::vector<u32> inits;
  bool in_area = true;
};

TEST_F(Class1fSpawnTest, PairMakesKind0WithItsSizeThenKind1WithTheVariant) {
  // 0x103 must act as 3 because the size choice masks to the low byte; 4, 7 and 255 match no size
  // and leave the cleared 0.
  const struct {
    u32 variant, size;
  } cases[] = {{0, 0x3F4CCCCD}, {1, 0x3F99999A}, {2, 0x3F99999A}, {3, 0x40000000}, {4, 0}, {7, 0},
               {0x103, 0x40000000}, {255, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    // The factory fake consumes addresses, so each case needs a fresh pair, and the newest link
    // and count go back to their starting values.
    objects = {FIRST, SECOND};
    psp_store_u32(MANAGER + 0x19030, OLD_TAIL);
    psp_store_u32(MANAGER + 0x19034, 6);
    spawn(gs::spawn_class1f_pair::address, OWNER, c.variant);
    EXPECT_EQ(inits, (std::vector<u32>{FIRST, SECOND}));
    EXPECT_EQ(psp_load_u8(FIRST + 36), 0u);
    EXPECT_EQ(psp_load_u8(SECOND + 36), 1u);
    EXPECT_EQ(psp_load_u32(FIRST + 12), OWNER);
    EXPECT_EQ(psp_load_u32(SECOND + 12), OWNER);
    EXPECT_EQ(psp_load_u32(FIRST + 60), c.size);
    EXPECT_EQ(psp_load_u32(SECOND + 60), 0u);
    EXPECT_EQ(psp_load_u8(FIRST + 43), 0u);
    EXPECT_EQ(psp_load_u8(SECOND + 43), c.variant & 0xFF);
    // Appended in order after the old newest object.
    EXPECT_EQ(psp_load_u32(FIRST + 4), OLD_TAIL);
    EXPECT_EQ(psp_load_u32(OLD_TAIL + 8), FIRST);
    EXPECT_EQ(psp_load_u32(FIRST + 8), SECOND);
    EXPECT_EQ(psp_load_u32(SECOND + 4), FIRST);
    EXPECT_EQ(psp_load_u32(SECOND + 8), 0u);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), SECOND);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 8u);
    EXPECT_EQ(psp_load_u32(SECOND + 72), 1u);
  }
}

TEST_F(Class1fSpawnTest, PairMakesExactlyTwo) {
  constexpr u32 THIRD = 0x08D02000;
  objects = {FIRST, SECOND, THIRD};
  // Had the pair asked for a third object, the factory fake would have zeroed this pattern.
  psp_store_u32(THIRD + 36, 0xEEEEEEEE);
  spawn(gs::spawn_class1f_pair::address, OWNER, 0);
  EXPECT_EQ(inits, (std::vector<u32>{FIRST, SECOND}));
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), SECOND);
  EXPECT_EQ(psp_load_u32(THIRD + 36), 0xEEEEEEEEu);
}

TEST_F(Class1fSpawnTest, PairStopsAtAFullHeapAndKeepsTheFirst) {
  // With one address the second pass gets 0 from the factory. The first object is already appended
  // by then, so the count goes from 6 to 7 and stays.
  objects = {FIRST};
  spawn(gs::spawn_class1f_pair::address, OWNER, 1);
  EXPECT_EQ(inits, (std::vector<u32>{FIRST}));
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), FIRST);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 7u);
  EXPECT_EQ(psp_load_u32(FIRST + 8), 0u);
}

TEST_F(Class1fSpawnTest, OwnerTestsComeFirst) {
  const struct {
    u32 address, a1;
  } spawners[] = {{gs::spawn_class1f_pair::address, 0},
                  {gs::spawn_class1f_kind23::address, 2},
                  {gs::spawn_class1f_kind4::address, 0}};
  for (const auto& s : spawners) {
    SCOPED_TRACE(testing::Message() << std::hex << s.address);
    // The two refusals are staged apart: first a valid owner outside the area, then owner 0 with
    // the area test set to pass, so the zero test alone can stop it.
    in_area = false;
    spawn(s.address, OWNER, s.a1);
    EXPECT_TRUE(inits.empty());
    in_area = true;
    spawn(s.address, 0, s.a1);
    EXPECT_TRUE(inits.empty());
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OLD_TAIL);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 6u);
  }
}

TEST_F(Class1fSpawnTest, SingleKinds) {
  const struct {
    u32 address, owner, a1;
    bool made;
    u32 kind;
  } cases[] = {
      {gs::spawn_class1f_kind23::address, OWNER, 2, true, 2},
      {gs::spawn_class1f_kind23::address, OWNER, 3, true, 3},
      {gs::spawn_class1f_kind23::address, OWNER, 0x103, true, 3},
      {gs::spawn_class1f_kind23::address, OWNER, 4, false, 0},
      {gs::spawn_class1f_kind23::address, OWNER, 1, false, 0},
      {gs::spawn_class1f_kind4::address, OWNER, 9, true, 4},
      {gs::spawn_class1f_kind5::address, OWNER, 9, true, 5},
      {gs::spawn_class1f_kind5::address, 0, 9, true, 5},  // no owner test at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.address << " a1 " << c.a1);
    objects = {FIRST};
    psp_store_u32(MANAGER + 0x19030, OLD_TAIL);
    psp_store_u32(MANAGER + 0x19034, 6);
    psp_store_u32(OLD_TAIL + 8, 0);
    // With owner 0 the area answer is also a refusal, so kind 5 being made shows that neither test
    // is applied.
    in_area = c.owner != 0;
    spawn(c.address, c.owner, c.a1);
    if (!c.made) {
      EXPECT_TRUE(inits.empty());
      EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OLD_TAIL);
      continue;
    }
    EXPECT_EQ(inits, (std::vector<u32>{FIRST}));
    EXPECT_EQ(psp_load_u8(FIRST + 36), c.kind);
    EXPECT_EQ(psp_load_u32(FIRST + 12), c.owner);
    EXPECT_EQ(psp_load_u32(FIRST + 60), 0u);
    EXPECT_EQ(psp_load_u8(FIRST + 43), 0u);
    EXPECT_EQ(psp_load_u32(FIRST + 4), OLD_TAIL);
    EXPECT_EQ(psp_load_u32(FIRST + 8), 0u);
    EXPECT_EQ(psp_load_u32(OLD_TAIL + 8), FIRST);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), FIRST);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 7u);
  }
}

TEST_F(Class1fSpawnTest, FirstObjectOfAnEmptyListAndAFullHeap) {
  // With no old newest object the link-back is skipped, so both links of the new object stay 0 and
  // the count goes from 0 to 1.
  psp_store_u32(MANAGER + 0x19030, 0);
  psp_store_u32(MANAGER + 0x19034, 0);
  spawn(gs::spawn_class1f_kind5::address, OWNER, 0);
  EXPECT_EQ(psp_load_u32(FIRST + 4), 0u);
  EXPECT_EQ(psp_load_u32(FIRST + 8), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), FIRST);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 1u);
  // The owner is valid here, so kind 4 gets as far as the factory and stops there, leaving the
  // list as kind 5 left it.
  objects.clear();
  spawn(gs::spawn_class1f_kind4::address, OWNER, 0);
  EXPECT_TRUE(inits.empty());
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), FIRST);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 1u);
}

}  // namespace
