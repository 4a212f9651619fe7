// The sprite cluster's five spawners: their entry tests, fields and the list append.
#include <gtest/gtest.h>

#include "game/game_sub/object_classes_1/class0f_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 POSITION = 0x08D20000, OLD_TAIL = 0x08D01000;

// The factory and the base's init are faked, so the tests see the spawner's own writes and the
// list append, with OBJECT as the new object.
class Class0FSpawnTest : public Class0FTest {
 protected:
  void SetUp() override {
    Class0FTest::SetUp();
    fake_fn(gs::new_managed_class0f::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      reg(R_V0) = heap_full ? 0 : OBJECT;
    });
    fake_fn(gs::managed_object_init::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      ++inits;
    });
    // The spawners test just the low byte of the result, so 0x100 must count as a miss although
    // the word isn't 0.
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = in_area ? 0x101 : 0x100; });
    // 1.1 to 4.1: words whose low bytes are not 0.
    for (u32 k = 0; k < 4; ++k) psp_store_float(POSITION + 4 * k, 1.1f + static_cast<f32>(k));
    // The list starts with four objects and OLD_TAIL as its last.
    psp_store_u32(MANAGER + 0x19030, OLD_TAIL);
    psp_store_u32(MANAGER + 0x19034, 4);
  }
  void spawn(u32 address) {
    // The size travels in f12, which the spawner saves in its frame and later copies as a word to
    // +60.
    guest_regs.f[12] = 0.75f;
    psp_store_u32(OBJECT + 12, 0x08D0BAD0);  // a recycled object's owner: every spawner writes its own
    run(address);
  }
  bool heap_full = false, in_area = true;
  u32 inits = 0;
struct Fields {
    u32 kind, variant, angle, owner;
    bool positioned;
  };
  
    static void expect_fields(const Fields& f) {
    EXPECT_EQ(psp_load_u8(OBJECT + 36), f.kind);
    EXPECT_EQ(psp_load_u8(OBJECT + 43), f.variant);
    EXPECT_EQ(psp_load_u16(OBJECT + 58), f.angle);
    EXPECT_EQ(psp_load_u32(OBJECT + 12), f.owner);
    EXPECT_EQ(psp_load_float(OBJECT + 60), 0.75f);
    for (u32 k = 0; k < 4; ++k) {
      // Without a copied position the words read 0.0, since neither the fake factory nor the
      // spawner writes them.
      EXPECT_EQ(psp_load_float(OBJECT + 16 + 4 * k), f.positioned ? 1.1f + static_cast<f32>(k) : 0.0f);
    }
    // appended after the old tail
    EXPECT_EQ(psp_load_u32(OBJECT + 4), OLD_TAIL);
    EXPECT_EQ(psp_load_u32(OBJECT + 8), 0u);
    EXPECT_EQ(psp_load_u32(OLD_TAIL + 8), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 5u);
  }
};


TEST_F(Class0FSpawnTest, AtPositionOwned) {
  reg(R_A0) = POSITION;
  reg(R_A1) = 0x100;  // kind 0
  // Each value is cut to its field's width: 0x12345 becomes 0x2345 in the halfword, as 0x100
  // becomes 0 in the byte. The planted 9 and 0xEE show that both zeroes are written.
  reg(R_A2) = 0x12345;
  reg(R_A3) = OWNER;
  psp_store_u8(OBJECT + 43, 9);
  psp_store_u8(OBJECT + 36, 0xEE);
  spawn(gs::spawn_class0f_at_position_owned::address);
  EXPECT_EQ(inits, 1u);
  expect_fields({0, 0, 0x2345, OWNER, true});
}

TEST_F(Class0FSpawnTest, AtPosition) {
  reg(R_A0) = POSITION;
  reg(R_A1) = 4;
  // Stored as a byte, so 0x201 gives variant 1.
  reg(R_A2) = 0x201;
  spawn(gs::psp_func_09C79288::address);
  expect_fields({4, 1, 0, 0, true});
}

TEST_F(Class0FSpawnTest, OnEntityLeavesThePositionAtZero) {
  reg(R_A0) = OWNER;
  reg(R_A1) = 5;
  reg(R_A2) = 14;
  spawn(gs::spawn_class0f_on_entity::address);
  expect_fields({5, 14, 0, OWNER, false});
}

TEST_F(Class0FSpawnTest, AtPositionFor) {
  reg(R_A0) = POSITION;
  reg(R_A1) = 8;
  reg(R_A2) = 1;
  reg(R_A3) = 0x8123;
  reg(R_T0) = 0;  // stored unchecked
  spawn(gs::spawn_class0f_at_position_for::address);
  expect_fields({8, 1, 0x8123, 0, true});
}

TEST_F(Class0FSpawnTest, AtPositionPhase1) {
  reg(R_A0) = POSITION;
  reg(R_A1) = 2;
  reg(R_A2) = 6;
  spawn(gs::spawn_class0f_at_position_phase1::address);
  expect_fields({2, 6, 1, 0, true});
}

TEST_F(Class0FSpawnTest, NothingWithoutAnOwnerOfThisAreaOrRoom) {
  struct Case {
    u32 spawner, entity;
    bool in_area, heap_full;
  };
  // The first four cases stop at the entity test, before the factory is called; the last four get
  // past it, or have none, and stop when the factory returns 0.
  const Case cases[] = {
      {gs::spawn_class0f_at_position_owned::address, 0, true, false},
      {gs::spawn_class0f_at_position_owned::address, OWNER, false, false},
      {gs::spawn_class0f_on_entity::address, 0, true, false},
      {gs::spawn_class0f_on_entity::address, OWNER, false, false},
      {gs::spawn_class0f_on_entity::address, OWNER, true, true},
      {gs::psp_func_09C79288::address, 0, true, true},
      {gs::spawn_class0f_at_position_for::address, 0, true, true},
      {gs::spawn_class0f_at_position_phase1::address, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spawner);
    in_area = c.in_area;
    heap_full = c.heap_full;
    inits = 0;
    // a0 is the entity for spawn_class0f_on_entity and the position for the others; a3 is the
    // owner only for the owned spawner.
    reg(R_A0) = c.spawner == gs::spawn_class0f_on_entity::address ? c.entity : POSITION;
    reg(R_A1) = 3;
    reg(R_A3) = c.entity;
    spawn(c.spawner);
    EXPECT_EQ(inits, 0u);
    // A kind of 3 was passed in, so a 0 here shows that it was not stored.
    EXPECT_EQ(psp_load_u8(OBJECT + 36), 0u);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OLD_TAIL);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 4u);
  }
}

TEST_F(Class0FSpawnTest, FirstObjectOfAnEmptyList) {
  psp_store_u32(MANAGER + 0x19030, 0);
  psp_store_u32(MANAGER + 0x19034, 0);
  // The planted 0xDEAD shows that the append clears the link to the previous object when the list
  // was empty.
  psp_store_u32(OBJECT + 4, 0xDEAD);
  reg(R_A0) = POSITION;
  spawn(gs::spawn_class0f_at_position_phase1::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 4), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 1u);
}

}  // namespace
