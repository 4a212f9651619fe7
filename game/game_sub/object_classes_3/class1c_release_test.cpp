// Class 0x1c's release: which records' slots go back, in what order, and the kill after them.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game/game_sub/object_classes_3/class1c.h"
#include "game_records/game_sub/managed_object.h"

namespace {

namespace gs = game::game_sub;

constexpr u32 OBJECT = 0x08D00000;
constexpr u32 KILLED = 0xFFFFFFFF;  // marks the kill in the call log

class Class1cReleaseTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    fake_fn(gs::managed_slots_free::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A2), 1u);
      log.push_back(reg(R_A1));
    });
    fake_fn(gs::managed_object_kill::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      log.push_back(KILLED);
    });
  }
  // An object of KIND whose count table entry is COUNT, with slot word SLOTS[i] in record i of
  // the layout (stride, offset) and a decoy in the other layout's slot word.
  static void place(u32 kind, u32 count, const std::vector<u32>& slots, u32 stride, u32 offset) {
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, kind);
    psp_store_u16(CLASS1C_RECORD_COUNTS + 2 * kind, count);
    for (u32 i = 0; i < slots.size(); ++i) {
      psp_store_u32(OBJECT + MANAGED_CLASS1C_RECORDS + stride * i + offset, slots[i]);
    }
  }
  std::vector<u32> log;
};

TEST_F(Class1cReleaseTest, FreesEachHeldSlotInOrderThenKills) {
  struct Case {
    u32 kind, count;
    std::vector<u32> slots;
    std::vector<u32> log;
  };
  const Case cases[] = {
      {0, 3, {0x100, 0, 0x300, 0x400}, {0x100, 0x300, KILLED}},
      {11, 2, {0x111, 0x222, 0x333}, {0x111, 0x222, KILLED}},
      {5, 4, {0x500, 0x600, 0, 0x800, 0x900}, {0x500, 0x600, 0x800, KILLED}},
      {46, 1, {0x4600, 0x4700}, {0x4600, KILLED}},
      {255, 2, {0xFF0, 0xFF1}, {0xFF0, 0xFF1, KILLED}},
      {7, 0, {0x700}, {KILLED}},
      {7, 0xFFFF, {0x700}, {KILLED}},  // a negative count frees nothing
      {0, 0x8000, {0x10}, {KILLED}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " count " << c.count);
    for (u32 a = OBJECT; a < OBJECT + 0x800; a += 4) psp_store_u32(a, 0);
    const bool links = c.kind == 0 || c.kind == 11;
    place(c.kind, c.count, c.slots, links ? CLASS1C_LINK_SIZE : CLASS1C_PARTICLE_SIZE,
          links ? CLASS1C_LINK_SLOT : CLASS1C_PARTICLE_SLOT);
    // Decoys in the other layout's slot words must stay untouched.
    for (u32 i = 0; i < 4; ++i) {
      const u32 other = links ? OBJECT + MANAGED_CLASS1C_RECORDS + CLASS1C_PARTICLE_SIZE * i + CLASS1C_PARTICLE_SLOT
                              : OBJECT + MANAGED_CLASS1C_RECORDS + CLASS1C_LINK_SIZE * i + CLASS1C_LINK_SLOT;
      if (psp_load_u32(other) == 0) psp_store_u32(other, 0xDEC0 + i);
    }
    log.clear();
    // The caller's stack above the frame holds values, so a return address read from the
    // wrong place does not come back as the 0 the call began with.
    for (u32 a = STACK_TOP; a < STACK_TOP + 64; a += 4) psp_store_u32(a, 0x5A5A5A5A);
    reg(R_A0) = OBJECT;
    run(gs::class1c_release::address);
    EXPECT_EQ(log, c.log);
    // The slot words stay as they were.
    if (!c.slots.empty()) {
      const u32 first = OBJECT + MANAGED_CLASS1C_RECORDS + (links ? CLASS1C_LINK_SLOT : CLASS1C_PARTICLE_SLOT);
      EXPECT_EQ(psp_load_u32(first), c.slots[0]);
    }
  }
}

// The freeing routines follow their own layout whatever the kind says; they do not kill.
TEST_F(Class1cReleaseTest, FreeingRoutinesKeepTheirOwnLayout) {
  place(3, 2, {0xA0, 0xA1}, CLASS1C_LINK_SIZE, CLASS1C_LINK_SLOT);
  reg(R_A0) = OBJECT;
  run(gs::class1c_free_link_slots::address);
  EXPECT_EQ(log, (std::vector<u32>{0xA0, 0xA1}));

  log.clear();
  place(0, 3, {0xB0, 0xB1, 0xB2}, CLASS1C_PARTICLE_SIZE, CLASS1C_PARTICLE_SLOT);
  reg(R_A0) = OBJECT;
  run(gs::class1c_free_particle_slots::address);
  EXPECT_EQ(log, (std::vector<u32>{0xB0, 0xB1, 0xB2}));
}

}  // namespace
