// The class-0x19 element groups: spawners, the set-up's placements and element starts, finish
// and destructor.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/game_sub/object_classes_2/class19_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;


// Runs the group's life through guest memory and registers: a spawn ties an object to its owner,
// the set-up places it and starts its elements, and finish and destroy give the slots and the
// object back. The set-up picks its placement and its element start from two tables by the kind
// byte, so the tests aim table entries at the code address under test before they run it. Fields
// are often seeded with odd values first, so that a stored zero can be told from an untouched
// field. Random draws come from the fixture's queue, in the order the code asks.
TEST_F(Class19Test, SpawnersMakeAGroupOnTheOwner) {
  fake_fn(gs::new_managed_class19::address, [this] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    reg(R_V0) = OBJECT;
  });
  fake_fn(gs::managed_object_init::address, [] { guest_regs.r[R_V0] = 0x55; }, {regs(R_V0)});
  // The fixture has already put OWNER here; clearing it means the later owner check can only pass
  // if the spawn wrote the field.
  psp_store_u32(OBJECT + 12, 0);
  // With no owner the spawn must give up before it asks for an object.
  reg(R_A0) = 0;
  run(gs::spawn_class19::address);
  EXPECT_EQ(calls(gs::new_managed_class19::address), 0u);
  // Only the low half reaches the group's yaw: 0x12345678 leaves 0x5678. The kind is cut to a byte
  // in the same way, so 0x108 becomes 8.
  psp_store_u32(OWNER + 500, 0x12345678);
  reg(R_A0) = OWNER;
  reg(R_A1) = 0x108;
  guest_regs.f[12] = 3.0f;
  run(gs::spawn_class19::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), OWNER);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 8u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x5678u);
  EXPECT_EQ(f(OBJECT + 60), 3.0f);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 1u);
  EXPECT_EQ(reg(R_V0), 0x55u);  // as managed_object_init left it
  // The unit entry: scale 1.0.
  reg(R_A0) = OWNER;
  reg(R_A1) = 0;
  guest_regs.f[12] = 3.0f;
  // The 3.0 in f12 is a decoy: this entry has to store 1.0 whatever the caller left there.
  run(gs::spawn_class19_unit_scale::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 60), 0x3F800000u);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 0u);
}

class Class19SetupTest : public Class19Test {
 protected:
  void SetUp() override {
    Class19Test::SetUp();
    fake_fn(gs::managed_slot_set_owner::address, [] { psp_store_u32(guest_regs.r[R_A0] + 36, guest_regs.r[R_A1]); });
    // Slots 48 bytes apart from SLOTS match the fixture's slot(i), so element i can be checked
    // against a known address.
    slot_result = SLOTS;
    slot_stride = 48;
    psp_store_float(OBJECT + 16, 1.0f);
    psp_store_float(OBJECT + 28, 0.5f);
  }
  // Points the kind's two table entries at the wanted code, clears the group's record and runs the
  // set-up. The element count is not touched, so put_kind must come first.
  void setup(u32 kind, u32 placement, u32 start) {
    psp_store_u8(OBJECT + 36, kind);
    psp_store_u32(CLASS19_LIFE_PLACEMENTS + 4 * kind, placement);
    psp_store_u32(CLASS19_LIFE_STARTS + 4 * kind, start);
    put_handler(OBJECT + 76, 0);
    reg(R_A0) = OBJECT;
    run(gs::class19_setup::address);
  }
};

TEST_F(Class19SetupTest, PlacementsPutTheGroupAtTheirJoints) {
  struct Case {
    u32 entry, joint;
    f32 x, y, z;
  };
  // J maps (ox, oy, oz) to (100 + oz, 200 + ox, 300 + oy).
  const Case cases[] = {
      {0x09c98994, 10, 125.0f, 200.0f, 350.0f},
      {0x09c98a08, 11, 100.0f + std::bit_cast<f32>(0x40F66666u), 200.0f + std::bit_cast<f32>(0xC1D33333u),
       300.0f + std::bit_cast<f32>(0x40333333u)},
      {0x09c98b3c, 18, 170.0f, 192.0f, 300.0f},
      {0x09c98bb0, 20, 100.0f, 200.0f, 340.0f},
  };
  // A count of 0 tests the placement alone: no element start runs and no slot is asked for.
  // Through the joint an offset of (-8, 0, 70) becomes (100 + 70, 200 - 8, 300) = (170, 192, 300).
  put_kind(2, 0, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.joint);
    joints.clear();
    setup(2, c.entry, 0x09c98d00);
    EXPECT_EQ(joints, std::vector<u32>{c.joint});
    EXPECT_NEAR(f(OBJECT + 16), c.x, 1e-4f);
    EXPECT_NEAR(f(OBJECT + 20), c.y, 1e-4f);
    EXPECT_NEAR(f(OBJECT + 24), c.z, 1e-4f);
    EXPECT_EQ(f(OBJECT + 28), 0.5f);
    // The fixture gives each record the low half of its own address as handler, so this value
    // tells which record the set-up installed.
    EXPECT_EQ(psp_load_u32(OBJECT + 76), 0x33F8u);
    EXPECT_TRUE(slot_requests().empty());  // no elements
  }
  // Joint 10 with a random yaw first; joint 20 with a random cell and curve after.
  randoms = {0xABCD};
  setup(2, 0x09c98980, 0x09c98d00);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0xABCDu);
  // The draws are used in order: 7 leaves cell 3 and 6 leaves curve 2, their remainders by four.
  randoms = {7, 6};
  setup(2, 0x09c98a94, 0x09c98d00);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 3u);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 2u);
  // Joint 11 without an owner, the unchanged entry and a kind past the table: no joint at all.
  joints.clear();
  psp_store_u32(OBJECT + 12, 0);
  setup(2, 0x09c98a08, 0x09c98d00);
  // The owner goes back in, so that in the next two runs the missing joint call is due to the
  // entry and the kind, not to a null owner.
  psp_store_u32(OBJECT + 12, OWNER);
  setup(2, 0x09c98c1c, 0x09c98d00);
  put_kind(9, 0, 10);
  setup(9, 0x09c98994, 0x09c98d00);
  EXPECT_TRUE(joints.empty());
  // An earlier run left cell 3 here, so 0 shows that a later set-up clears it.
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
}

TEST_F(Class19SetupTest, EachElementStartsAtTheGroupWithItsSlot) {
  put_kind(3, 3, 10);
  // A stale counter, which the set-up must bring back to 0.
  psp_store_u16(OBJECT + 56, 9);
  setup(3, 0x09c98c1c, 0x09c98fa0);  // staggered starts
  ASSERT_EQ(slot_requests().size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(slot_requests()[i].tag, 0x19u);
    EXPECT_EQ(slot_requests()[i].table, 0u);
    EXPECT_EQ(psp_load_u32(element(i)), slot(i));
    EXPECT_EQ(psp_load_u8(slot(i) + 32), i);
    EXPECT_EQ(psp_load_u32(slot(i) + 36), OBJECT);
    // The ages start at -10, -15 and -20. The update adds one before it tests for an age above 0,
    // so element i first shows on its update 5 i + 11.
    EXPECT_EQ(h(element(i) + 66), -5 * static_cast<s16>(i) - 10);
    EXPECT_EQ(psp_load_u16(element(i) + 62), 0x2000u);
    EXPECT_EQ(f(element(i) + 52), 2.0f);
    EXPECT_EQ(f(element(i) + 32), 1.0f);
    EXPECT_EQ(f(element(i) + 44), 0.5f);
    EXPECT_EQ(psp_load_u16(element(i) + 56), i);
  }
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  EXPECT_EQ(psp_load_u32(element(3)), 0u);
  // No slot left: the element's word is 0.
  slot_result = 0;
  setup(3, 0x09c98c1c, 0x09c98d00);
  EXPECT_EQ(psp_load_u32(element(0)), 0u);
}

TEST_F(Class19SetupTest, SetupStartsTheCurveChoiceAndEveryAgeAtZero) {
  put_kind(3, 3, 10);
  // The chosen start leaves the curve choice and the ages alone, so zeros over these seeds must
  // come from the set-up itself.
  psp_store_u8(OBJECT + 42, 3);
  for (u32 i = 0; i < 3; ++i) psp_store_u16(element(i) + 66, 0x7777);
  setup(3, 0x09c98c1c, 0x09c98f68);  // a start that sets only the spin
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(h(element(i) + 66), 0) << i;
}

TEST_F(Class19SetupTest, StartEntries) {
  put_kind(4, 1, 10);
  struct Case {
    u32 entry;
    std::vector<u32> draws;
    u16 spin, step;
    f32 factor;
    u16 random;
  };
  // Where a step is drawn, the range is centred on zero: 0 gives 0 - 512 = -512, 0x3FF gives 1023
  // - 512 = 511, and 0xFF gives 255 - 128 = 127. Factors build on the fixture's group scale of
  // 2.0, so 6.0 is three times it.
  const Case cases[] = {
      {0x09c98d0c, {}, 0, 0, 6.0f, 0},
      {0x09c98d24, {0x1234, 0}, 0x1234, static_cast<u16>(-512), 2.0f, 0},
      {0x09c98d24, {0x1234, 0x3FF}, 0x1234, 511, 2.0f, 0},
      {0x09c98d5c, {5, 0xFF}, 5, 127, 6.0f, 0},
      {0x09c98d9c, {5, 0x200, 0x3FF}, 5, 0, 2.0f * (0x3FF * std::bit_cast<f32>(0x399D4952u) + 0.5f), 0},
      {0x09c98e08, {0x3FF, 0x3FF, 9}, 0, static_cast<u16>(-1), 2.0f * (0x3FF * std::bit_cast<f32>(0x39D1B718u) +
                                                                  std::bit_cast<f32>(0x3F4CCCCDu)), 9},
      {0x09c98e78, {5, 0x1FF, 0xBEEF}, 5, 255, 2.0f, 0xBEEF},
      {0x09c98ec4, {}, 0x2000, 0, 2.0f, 0},  // subtype 0
      {0x09c98ef8, {}, 0, 0, 2.0f, 0},
      {0x09c98f68, {}, 0, 0, 2.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::hex);
    SCOPED_TRACE(c.entry);
    draws = 0;
    // Spin and step are seeded, so an expected 0 there has to be written by the start; the random
    // field begins at 0 and may simply be left.
    psp_store_u16(element(0) + 62, 0x7777);
    psp_store_u16(element(0) + 64, 0x7777);
    psp_store_u16(element(0) + 68, 0);
    randoms.assign(c.draws.begin(), c.draws.end());
    setup(4, 0x09c98c1c, c.entry);
    // An empty queue hands out 0 without failing, so only this count catches a draw too many.
    EXPECT_EQ(draws, c.draws.size());
    EXPECT_EQ(psp_load_u16(element(0) + 62), c.spin);
    EXPECT_EQ(psp_load_u16(element(0) + 64), c.step);
    EXPECT_FLOAT_EQ(f(element(0) + 52), c.factor);
    EXPECT_EQ(psp_load_u16(element(0) + 68), c.random);
  }
  // The scale vector entry.
  setup(4, 0x09c98c1c, 0x09c98fc8);
  EXPECT_EQ(psp_load_u32(element(0) + 16), 0x3E99999Au);
  EXPECT_EQ(psp_load_u32(element(0) + 24), 0x3E99999Au);
}

TEST_F(Class19SetupTest, SubtypeStartsAfterTheIndexedAge) {
  put_kind(5, 8, 10);
  // Element i's age is the table's number less 10: 20 - 10 = 10 for the first and 27 - 10 = 17 for
  // the last.
  for (u32 i = 0; i < 8; ++i) psp_store_u16(0x09CF2AC8 + 2 * i, 20 + i);
  // Seven entries for eight elements: index 7 lies past the table, so its spin keeps the seed.
  // Entries shared by two subtypes still tell them apart, as 0 and 1 end with spins 0x2000 and 0.
  const u32 by_subtype[7] = {0x09c98ec4, 0x09c98ec4, 0x09c98f68, 0x09c98f68, 0x09c98ef8, 0x09c98ef8, 0x09c98f5c};
  for (u32 s = 0; s < 7; ++s) psp_store_u32(SUBTYPE_STARTS + 4 * s, by_subtype[s]);
  for (u32 i = 0; i < 8; ++i) psp_store_u16(element(i) + 62, 0x7777);
  randoms = {0x4321, 0x5432};
  setup(5, 0x09c98c1c, 0x09c98cb4);
  const u16 spins[8] = {0x2000, 0, 0, 0x4000, 0x4321, 0x5432, 0, 0x7777};  // subtype 7: the age only
  for (u32 i = 0; i < 8; ++i) {
    EXPECT_EQ(h(element(i) + 66), static_cast<s16>(20 + i - 10)) << i;
    EXPECT_EQ(psp_load_u16(element(i) + 62), spins[i]) << i;
  }
}

TEST_F(Class19Test, FinishFreesTheSlotsAndDestroy) {
  put_kind(1, 3, 10);
  psp_store_u8(OBJECT + 36, 1);
  // Element 1 has no slot and element 3 lies past the count of 3, so only slots 0 and 2 may be
  // freed, one a call.
  psp_store_u32(element(0), slot(0));
  psp_store_u32(element(2), slot(2));
  psp_store_u32(element(3), slot(3));  // past the count
  std::vector<u32> freed;
  fake_fn(gs::managed_slots_free::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A2), 1u);
    freed.push_back(reg(R_A1));
  });
  fake_fn(gs::managed_object_kill::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  reg(R_A0) = OBJECT;
  run(gs::class19_finish::address);
  EXPECT_EQ(freed, (std::vector<u32>{slot(0), slot(2)}));
  EXPECT_EQ(calls(gs::managed_object_kill::address), 1u);
  // Finish leaves the slot pointer in the element, so the word is no sign that the slot is still
  // owned.
  EXPECT_EQ(psp_load_u32(element(0)), slot(0));
  u32 deletes = 0;
  fake_fn(gs::managed_object_destruct::address, [] { EXPECT_EQ(psp_load_u32(OBJECT), 0x089BDF58u); });
  fake_fn(gs::managed_object_delete::address, [&] { ++deletes; });
  // One delete over these three flags means that being nonzero is not enough to delete; the object
  // comes back in v0 each time.
  for (u32 flag : {1u, 0u, 0x8000u}) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = flag;
    run(gs::class19_destroy::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
  }
  EXPECT_EQ(deletes, 1u);
}

}  // namespace
