// The class-0x12 creation, spawners and handler forwarders.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses. The points lie 16 bytes apart, so each holds four floats, and OLD_TAIL lies
// beyond the 720 bytes that clear_object wipes.
constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, POINT_A = 0x08D20000, POINT_B = 0x08D20010, ANGLES = 0x08D20020,
              OLD_TAIL = 0x08D01000;

// Runs the spawners with faked allocation, initialisation and area check. Each successful
// allocation returns the same OBJECT, so a test that spawns repeatedly clears it in between, or
// old values could satisfy the next checks.
class Class12SpawnTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // The id is written at allocation, after any clear_object, so a spawner that overwrote it
    // would show up in the later check of +32.
    fake_fn(gs::new_managed_class12::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      psp_store_u32(OBJECT + 32, 0x12000077);  // the id, which no spawner touches
      reg(R_V0) = heap_full ? 0 : OBJECT;
    });
    fake_fn(gs::managed_object_init::address, [this] { ++inits; });
    // The refusal is 0x100 rather than 0: its low byte is zero, so a spawner passes only if it
    // tests the result as a byte.
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = in_area ? 1 : 0x100;
    });
    // The managed list starts with one entry: its tail pointer at +0x19030, its count at +0x19034.
    psp_store_u32(MANAGER + 0x19030, OLD_TAIL);
    psp_store_u32(MANAGER + 0x19034, 1);
    // A = (0.5, 1, 1.5, 2), four distinct values, so a swapped or skipped component is noticed.
    for (u32 k = 0; k < 4; ++k) psp_store_float(POINT_A + 4 * k, static_cast<f32>(k + 1) * 0.5f);
    // B = A + (3, 4, 0), w far away
    psp_store_float(POINT_B, 0.5f + 3.0f);
    psp_store_float(POINT_B + 4, 1.0f + 4.0f);
    psp_store_float(POINT_B + 8, 1.5f);
    psp_store_float(POINT_B + 12, 99.0f);
    psp_store_u32(OWNER + 500, 0x12348000);
  }
  void clear_object() {
    for (u32 a = OBJECT; a < OBJECT + 720; a += 4) psp_store_u32(a, 0);
  }
  // Switches read by the fakes at call time, so a test can change them between runs.
  bool heap_full = false, in_area = true;
  u32 inits = 0;
};

TEST_F(Class12SpawnTest, CreateAndLink) {
  reg(R_A0) = 0x109;
  run(gs::create_class12::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(inits, 1u);
  // The variant is kept as a byte: 0x109 becomes 9.
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 9u);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 1.0f);
  // Linking goes both ways: the new object points back to the old tail at +4, and the old tail
  // points forward to it at +8.
  EXPECT_EQ(psp_load_u32(OBJECT + 4), OLD_TAIL);
  EXPECT_EQ(psp_load_u32(OLD_TAIL + 8), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 2u);
  heap_full = true;
  reg(R_A0) = 1;
  run(gs::create_class12::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(Class12SpawnTest, PositionSpawners) {
  clear_object();
  reg(R_A0) = POINT_A;
  reg(R_A1) = 9;
  reg(R_A2) = 2;
  reg(R_A3) = 1;
  run(gs::spawn_class12_at_position::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 9u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 2u);
  EXPECT_EQ(psp_load_u8(OBJECT + 96), 1u);
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_float(OBJECT + 16 + 4 * k), static_cast<f32>(k + 1) * 0.5f);
  EXPECT_EQ(psp_load_u32(OBJECT + 32), 0x12000077u);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 1.0f);

  clear_object();
  // Each angle is reduced to the high byte of its low half: 0x1234ABCD gives 0xAB, and 0x7F00
  // gives 0x7F.
  psp_store_u32(ANGLES, 0x1234ABCD);
  psp_store_u32(ANGLES + 4, 0x00007F00);
  reg(R_A0) = POINT_A;
  reg(R_A1) = ANGLES;
  reg(R_A2) = POINT_B;
  reg(R_A3) = 4;
  reg(R_T0) = 6;
  run(gs::spawn_class12_between_points::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 4u);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0xABu);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 0x7Fu);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 6u);
  EXPECT_NEAR(psp_load_float(OBJECT + 60), 2.5f, 1e-6);  // half of 5; w takes no part
  // The position is A's, w included: 2.0, not B's 99.
  EXPECT_EQ(psp_load_float(OBJECT + 28), 2.0f);

  clear_object();
  // A nonzero owner beforehand proves that this spawner clears the field itself.
  psp_store_u32(OBJECT + 12, 0xDEAD);
  reg(R_A0) = POINT_A;
  reg(R_A1) = 11;
  // Angles are stored in 16 bits, so 0x18000 wraps to 0x8000.
  reg(R_A2) = 0x18000;
  reg(R_A3) = 0x4000;
  run(gs::spawn_class12_at_position_angles::address);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0x8000u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x4000u);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), 0u);

  clear_object();
  reg(R_A0) = POINT_A;
  reg(R_A1) = 9;
  reg(R_A2) = 3;
  // The size travels in float register f12 and replaces the 1.0 seen from the other position
  // spawner.
  guest_regs.f[12] = 4.5f;
  run(gs::spawn_class12_at_position_sized::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 3u);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 4.5f);
}

TEST_F(Class12SpawnTest, EntitySpawners) {
  clear_object();
  reg(R_A0) = OWNER;
  reg(R_A1) = 0x10007;
  reg(R_A2) = 5;
  reg(R_A3) = 13;
  guest_regs.f[12] = 0.75f;
  run(gs::spawn_class12_on_entity::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 5u);
  // Taken from the owner's word at +500: 0x12348000 has 0x80 as the high byte of its low half.
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 0x80u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 13u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 7u);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), OWNER);
  EXPECT_EQ(psp_load_float(OBJECT + 100), 0.75f);

  clear_object();
  reg(R_A0) = OWNER;
  // The joint is also cut to 16 bits: 0x12345 becomes 0x2345.
  reg(R_A1) = 0x12345;
  reg(R_A2) = 0;
  guest_regs.f[12] = 1.25f;
  run(gs::spawn_class12_on_entity_joint::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x2345u);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), OWNER);
  EXPECT_EQ(psp_load_float(OBJECT + 100), 1.25f);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 0u);  // neither +42 nor +43
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 0u);

  clear_object();
  // The byte table is read at the index in a1, so entry 3 supplies the 11 expected at +43.
  psp_store_u8(0x09CEE110 + 3, 11);
  reg(R_A0) = OWNER;
  reg(R_A1) = 3;
  run(gs::spawn_class12_on_entity_indexed::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 12u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 14u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 11u);
  EXPECT_EQ(psp_load_float(OBJECT + 100), 1.0f);
}

TEST_F(Class12SpawnTest, NothingWithoutAnEntityOfThisArea) {
  for (u32 spawner : std::initializer_list<u32>{gs::spawn_class12_on_entity::address, gs::spawn_class12_on_entity_joint::address,
                      gs::spawn_class12_on_entity_indexed::address}) {
    SCOPED_TRACE(spawner);
    // A null entity has to be refused before the area check, whose fake expects OWNER in a0.
    reg(R_A0) = 0;
    run(spawner);
    EXPECT_EQ(reg(R_V0), 0u);
    in_area = false;
    reg(R_A0) = OWNER;
    run(spawner);
    EXPECT_EQ(reg(R_V0), 0u);
    in_area = true;
    heap_full = true;
    reg(R_A0) = OWNER;
    run(spawner);
    EXPECT_EQ(reg(R_V0), 0u);
    heap_full = false;
  }
  // No refusal may leave traces: nothing was initialised and the list count is still 1.
  EXPECT_EQ(inits, 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 1u);
}

TEST_F(Class12SpawnTest, HandlerForwarders) {
  std::vector<u32> calls;
  u32 arg = 0;
  fake_fn(eb::member_function_pointer_call::address, [&] {
    // t9 carries the address of the handler record, which tells the two forwarders apart.
    calls.push_back(reg(R_T9));
    EXPECT_EQ(reg(R_A0), OBJECT);
    arg = reg(R_A1);
  });
  // With no handler installed at +176, the forwarder makes no call.
  reg(R_A0) = OBJECT;
  run(gs::class12_call_handler_a::address);
  EXPECT_TRUE(calls.empty());
  put_handler(OBJECT + 176, 0x100);
  put_handler(OBJECT + 188, 0x200);
  reg(R_A0) = OBJECT;
  reg(R_A1) = 0x5107;
  run(gs::class12_call_handler_a::address);
  EXPECT_EQ(arg, 0x5107u);
  reg(R_A0) = OBJECT;
  run(gs::class12_call_handler_b::address);
  EXPECT_EQ(calls, (std::vector<u32>{OBJECT + 176, OBJECT + 188}));
}

TEST_F(Class12SpawnTest, StartByVariant) {
  std::vector<u32> started;
  for (u32 a : std::initializer_list<u32>{gs::class12_fling_setup::address, gs::class12_setup_single_slot::address,
                gs::class12_setup_elements::address}) {
    // The address is captured by value because each fake outlives its loop iteration.
    fake_fn(a, [&started, a] {
      EXPECT_EQ(guest_regs.r[R_A0], OBJECT);
      started.push_back(a);
    });
  }
  // Variant 4 takes the fling setup and 3 the single slot, while 0 and 12 both reach the element
  // setup.
  for (u32 v : {4u, 3u, 0u, 12u}) {
    psp_store_u8(OBJECT + 36, v);
    reg(R_A0) = OBJECT;
    run(gs::class12_start::address);
  }
  EXPECT_EQ(started, (std::vector<u32>{gs::class12_fling_setup::address, gs::class12_setup_single_slot::address,
                                       gs::class12_setup_elements::address, gs::class12_setup_elements::address}));
}

}  // namespace
