// The sprite pieces' four spawners: entry tests, the joint-local offset and the fields.
#include <gtest/gtest.h>

#include "game/game_sub/object_classes_1/class10_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 POSITION = 0x08D28000, OLD_TAIL = 0x08D01000;

class Class10SpawnTest : public Class10Test {
 protected:
  void SetUp() override {
    Class10Test::SetUp();
    // A zero result stands for a full heap, on which a spawner must leave before the append and
    // the init.
    fake_fn(gs::new_managed_class10::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      reg(R_V0) = heap_full ? 0 : OBJECT;
    });
    fake_fn(gs::managed_object_init::address, [this] {
      EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OBJECT);  // appended before the init
      ++inits;
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      // The refusal is 0x100, not 0: only the low byte of the answer counts, so a test of the
      // whole register would wrongly accept it.
      reg(R_V0) = in_area ? 1 : 0x100;
    });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      asked_joint = reg(R_A1);
      reg(R_V0) = joint(reg(R_A1));
    });
    // the position (102, 203, 312): the joint's offset (1, 3, 3) in its axes (2, 1, 4)
    psp_store_float(POSITION, 102.0f);
    psp_store_float(POSITION + 4, 203.0f);
    psp_store_float(POSITION + 8, 312.0f);
    // Only the random-heading spawner at a position copies this fourth float. The others stop
    // after three.
    psp_store_float(POSITION + 12, 9.0f);
    psp_store_u32(MANAGER + 0x19030, OLD_TAIL);
    // The owner's heading. The spawner adds 0x8000 in 16 bits, so 0x9000 becomes 0x1000.
    psp_store_u16(OWNER + 864, 0x9000);
    psp_store_u8(OWNER + 488, 33);
    put_joint(5);
    put_joint(10);
  }
  // Sets the owner's life state and loads the spawner's arguments, with the sound switch on and a
  // size of 1.25. The position is passed by address.
  void on_entity_b(u32 joint_index, u32 kind, u32 mode, u32 life) {
    psp_store_u8(OWNER + 489, life);
    reg(R_A0) = OWNER;
    reg(R_A1) = joint_index;
    reg(R_A2) = kind;
    reg(R_A3) = mode;
    reg(R_T0) = POSITION;
    reg(R_T1) = 1;
    guest_regs.f[12] = 1.25f;
    run(gs::spawn_class10_on_entity_b::address);
  }
  static void expect_offset(f32 x, f32 y, f32 z) {
    EXPECT_EQ(psp_load_float(OBJECT + 16), x);
    EXPECT_EQ(psp_load_float(OBJECT + 20), y);
    EXPECT_EQ(psp_load_float(OBJECT + 24), z);
  }
  bool heap_full = false, in_area = true;
  u32 inits = 0, asked_joint = 0;
};

TEST_F(Class10SpawnTest, OnEntityAtAJoint) {
  // 80 is one of the special players, which adds 0x02 to the 0x20 of mode 0.
  psp_store_u16(OWNER + 486, 80);
  on_entity_b(5, 3, 0, 1);
  EXPECT_EQ(inits, 1u);
  EXPECT_EQ(asked_joint, 5u);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 3u);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), OWNER);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 1.25f);
  EXPECT_EQ(psp_load_u8(OBJECT + 816), 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + 64), 33u);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0x22u);  // mode 0 and a special player
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 5u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x1000u);  // the opposite heading
  // The point minus the joint's origin is (2, 3, 12). Each component is the dot product with an
  // axis over that axis's squared length: 4 / 4 = 1, 3 / 1 = 3 and 48 / 16 = 3.
  expect_offset(1.0f, 3.0f, 3.0f);
  // Both links of the append: the new object points back to the old tail, and the old tail forward
  // to it.
  EXPECT_EQ(psp_load_u32(OBJECT + 4), OLD_TAIL);
  EXPECT_EQ(psp_load_u32(OLD_TAIL + 8), OBJECT);
}

TEST_F(Class10SpawnTest, OnEntityByLifeState) {
  struct Case {
    u32 joint, kind, mode, life;
    u32 flags, joint_byte;
    f32 x, y, z;
  };
  // In life states 0 and 2 the joint passed in (7) is ignored for a fixed one, 10 or 2. Life 0
  // also adds flag 0x01. Modes 1 and 2 set no flag of their own.
  const Case cases[] = {
      {255, 3, 3, 1, 0x10, 255, 102.0f, 203.0f, 312.0f},  // no joint: the position
      {7, 3, 1, 0, 0x01, 10, 1.0f, 3.0f, 3.0f},           // life 0: joint 10
      {7, 8, 2, 0, 0x01, 10, 0.0f, 0.0f, 0.0f},           // kinds 8 and 9: no offset
      {7, 9, 2, 0, 0x01, 10, 0.0f, 0.0f, 0.0f},
      {7, 3, 0, 2, 0x20, 2, 0.5f, 0.5f, 0.5f},            // life 2: joint 2, untouched
      {7, 8, 0, 2, 0x20, 2, 0.0f, 0.0f, 0.0f},
      {7, 9, 0, 2, 0x20, 2, 0.0f, 0.0f, 0.0f},
      {7, 3, 0, 5, 0x20, 255, 102.0f, 203.0f, 312.0f},    // any other life state
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.life * 100 + c.kind);
    // The 0.5 shows which words are written: life 2 with kind 3 leaves the position alone, and no
    // case here touches the fourth word.
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 0.5f);
    psp_store_u8(OBJECT + 64, 0xEE);
    // Not a special player, so flag 0x02 must stay clear even in life state 1.
    psp_store_u16(OWNER + 486, 1);
    on_entity_b(c.joint, c.kind, c.mode, c.life);
    EXPECT_EQ(psp_load_u8(OBJECT + 41), c.flags);
    EXPECT_EQ(psp_load_u8(OBJECT + 43), c.joint_byte);
    EXPECT_EQ(psp_load_u8(OBJECT + 64), c.life == 1 ? 33u : 0u);
    expect_offset(c.x, c.y, c.z);
    EXPECT_EQ(psp_load_float(OBJECT + 28), 0.5f);
  }
}

TEST_F(Class10SpawnTest, KindSixStandsAtThePosition) {
  randoms = {0x4567};
  // Life state 0 would add flag 0x01 and use joint 10, but kind 6 finishes before the life state
  // is looked at. The flags are therefore just mode 3's 0x10.
  on_entity_b(5, 6, 3, 0);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x4567u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 255u);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0x10u);
  expect_offset(102.0f, 203.0f, 312.0f);
  EXPECT_EQ(asked_joint, 0u);
}

TEST_F(Class10SpawnTest, NothingWithoutTheAreaOrRoom) {
  in_area = false;
  on_entity_b(5, 3, 0, 1);
  heap_full = true;
  in_area = true;
  on_entity_b(5, 3, 0, 1);
  reg(R_A0) = POSITION;
  run(gs::spawn_class10_at_position::address);
  // The arguments need no values here: with the heap full, the spawner leaves before it reads the
  // position.
  run(gs::spawn_class10_at_position_random::address);
  in_area = false;
  heap_full = false;
  reg(R_A0) = OWNER;
  run(gs::spawn_class10_on_entity::address);
  EXPECT_EQ(inits, 0u);
  // An unchanged tail proves that no refused spawn reached the list.
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OLD_TAIL);
}

TEST_F(Class10SpawnTest, AtPosition) {
  reg(R_A0) = POSITION;
  reg(R_A1) = 13;
  reg(R_A2) = 0x1234;
  reg(R_A3) = 10;
  reg(R_T0) = 1;
  guest_regs.f[12] = 1.0f;
  run(gs::spawn_class10_at_position::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 13u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x1234u);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 10u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 255u);
  EXPECT_EQ(psp_load_u8(OBJECT + 816), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), 0u);
  expect_offset(102.0f, 203.0f, 312.0f);
  // The source's fourth float is 9.0, so the 0 shows that it was not copied.
  EXPECT_EQ(psp_load_float(OBJECT + 28), 0.0f);
}

TEST_F(Class10SpawnTest, OnEntityLookSelector) {
  struct Case {
    u32 selector, life;
    u32 variant, colour_kind;
  };
  // A listed selector (16, 9, 37) sets the variant and keeps the colour kind at 0. Selector 1 is
  // not listed, so life state 1 passes on the owner's 33, while 5 with life state 0 gets neither.
  // Only the low 16 bits count: 0x10011 is read as 17, which is listed.
  const Case cases[] = {{1, 1, 0, 33}, {16, 1, 1, 0}, {9, 1, 1, 0}, {37, 1, 1, 0}, {5, 0, 0, 0}, {0x10011, 1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    randoms = {0x0777};
    psp_store_u8(OWNER + 489, c.life);
    reg(R_A0) = OWNER;
    reg(R_A1) = POSITION;
    reg(R_A2) = 5;
    reg(R_A3) = 0;
    reg(R_T0) = c.selector;
    reg(R_T1) = 1;
    guest_regs.f[12] = 1.0f;
    psp_store_u8(OBJECT + 36, 0xEE);
    run(gs::spawn_class10_on_entity::address);
    EXPECT_EQ(psp_load_u8(OBJECT + 36), 5u);
    EXPECT_EQ(psp_load_u8(OBJECT + 42), c.variant);
    EXPECT_EQ(psp_load_u8(OBJECT + 64), c.colour_kind);
    EXPECT_EQ(psp_load_u32(OBJECT + 12), OWNER);
    EXPECT_EQ(psp_load_u8(OBJECT + 816), 1u);
    EXPECT_EQ(psp_load_u8(OBJECT + 41), 0x20u);
    EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x0777u);
    EXPECT_EQ(psp_load_u8(OBJECT + 43), 255u);
    expect_offset(102.0f, 203.0f, 312.0f);
  }
}

TEST_F(Class10SpawnTest, AtPositionRandomCopiesFourFloats) {
  randoms = {0xBEEF};
  // Owner, colour kind and kind start out wrong, so the values below must come from the spawner
  // itself.
  psp_store_u8(OBJECT + 64, 9);
  psp_store_u32(OBJECT + 12, OWNER);
  psp_store_u8(OBJECT + 36, 0xEE);
  reg(R_A0) = POSITION;
  reg(R_A1) = 6;
  reg(R_A2) = 1;
  guest_regs.f[12] = 1.0f;
  run(gs::spawn_class10_at_position_random::address);
  EXPECT_EQ(psp_load_float(OBJECT + 28), 9.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 6u);
  EXPECT_EQ(psp_load_u8(OBJECT + 64), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0xBEEFu);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 255u);
  EXPECT_EQ(psp_load_u8(OBJECT + 816), 1u);
}

}  // namespace
