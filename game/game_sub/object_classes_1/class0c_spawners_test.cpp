// The class-0x0c spawners, destructor and forwarding draw methods.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/managed_objects/effect_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace gt = game::game_task;

constexpr u32 GAME_STATE = 0x08D40000, POINT_TABLES = 0x08D50000, TASK_OBJECT = 0x08D60000, JOINT = 0x08D70000;
constexpr u32 OBJECTS = 0x08E00000;  // the factory hands out 544-byte objects from here
constexpr u32 AREA = 0x1234;

// Fixture for the spawner, destructor and draw tests. It plants the global pointers the code reads
// and fakes the factory, the initialiser, the area check and the task-point calls, while
// managed_object_append runs for real, so count() and tail() show what was appended. The knobs
// heap_full, found and in_area steer the fakes; registered and withdrawn collect the point
// addresses passed to them.
class Class0cSpawnTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    // These two words hold pointers: the first leads to the GameState block, the second to the
    // tables the task-point calls receive in a0.
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09C121B0, POINT_TABLES);
    // The current area id. The task-object spawner compares it with the halfword at +24 of the
    // task object and makes nothing when they differ.
    psp_store_u16(GAME_STATE + 0x6AF0E, AREA);
    // Objects come from consecutive 0x400-byte places and nothing clears them, so resetting made
    // to 0 hands out the same memory with its old bytes. The tests use this to plant stale values
    // that a spawner must overwrite.
    fake_fn(gs::new_managed_class0c::address, [this] {
      if (heap_full) {
        reg(R_V0) = 0;
        return;
      }
      reg(R_V0) = OBJECTS + 0x400 * made;
      // The top byte of the id is the class code that the mark scan compares, so an object without
      // 0x0C there would not be counted.
      psp_store_u32(reg(R_V0) + 32, 0x0C000000 | made);
      ++made;
    });
    // The initialiser is reduced to setting the flags word to 1. Later flag checks build on that
    // bit: 0x05 is 1 plus the slots flag 4, and 0x09 is 1 plus the end flag 8.
    fake_fn(gs::managed_object_init::address, [] { psp_store_u32(guest_regs.r[R_A0] + 72, 1); });
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = in_area; });
    fake_fn(gt::task_set1_add::address, [this] {
      EXPECT_EQ(reg(R_A0), POINT_TABLES);
      registered.push_back(reg(R_A1));
    });
    fake_fn(gt::task_set2_remove::address, [this] {
      EXPECT_EQ(reg(R_A0), POINT_TABLES);
      withdrawn.push_back(reg(R_A1));
    });
  }
  static u32 object(u32 i) { return OBJECTS + 0x400 * i; }
  static void put_actor(u32 yaw) {
    // The spawners load the yaw as a 32-bit word but store 16 bits, so the junk in the upper half
    // must not reach the object.
    psp_store_u32(OWNER + 500, 0xABCD0000 | yaw);
    psp_store_float(OWNER + 512, 100.0f);
    psp_store_float(OWNER + 516, 200.0f);
    psp_store_float(OWNER + 520, 300.0f);
    psp_store_float(OWNER + 524, 1.0f);
    // The actor's area id, which the spawners copy to +512 of the object and, for a published
    // marker, to +24 of the task point.
    psp_store_u16(OWNER + 666, AREA);
  }
  u32 count() const { return psp_load_u32(MANAGER + 0x19034); }
  u32 tail() const { return psp_load_u32(MANAGER + 0x19030); }
  bool heap_full = false, found = true;
  u32 made = 0, in_area = 1, vtable = 0, deleted = 0;
  std::vector<u32> registered, withdrawn;
};

// Each argument carries extra high bits to check the narrowing stores: yaw 0xFFFF8001 becomes
// 0x8001, variant 0x105 becomes 5 and style 0x203 becomes 3.
TEST_F(Class0cSpawnTest, AtPositionCopiesTheArguments) {
  for (u32 k = 0; k < 4; ++k) psp_store_u32(0x08D80000 + 4 * k, 0x11110000 + k);
  reg(R_A0) = 0x08D80000;
  reg(R_A1) = 0xFFFF8001;
  reg(R_A2) = 0x105;
  reg(R_A3) = 0x203;
  run(gs::spawn_class0c_at_position::address);
  const u32 o = object(0);
  EXPECT_EQ(psp_load_u8(o + 36), 5u);
  EXPECT_EQ(psp_load_u8(o + 42), 3u);
  EXPECT_EQ(psp_load_u16(o + 58), 0x8001u);
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_u32(o + 16 + 4 * k), 0x11110000 + k);
  // The spawner stores no owner, and the faked initialiser touches only the flags, so the word
  // keeps the zero it had.
  EXPECT_EQ(psp_load_u32(o + 12), 0u);
  EXPECT_EQ(psp_load_u32(o + 72), 1u);  // initialised
  EXPECT_EQ(tail(), o);
  EXPECT_EQ(count(), 1u);
  // With the factory returning 0 the spawner leaves before it touches an object or the list, so
  // the count stays at 1.
  heap_full = true;
  run(gs::spawn_class0c_at_position::address);
  EXPECT_EQ(count(), 1u);
}

TEST_F(Class0cSpawnTest, TaskObjectMarkSupersedesOlderMarks) {
  // Five older objects, newest first: four marks of the owner (one of another style beyond 1
  // and one of another owner in between), a class-0x0b object.
  struct Old {
    u32 id, variant, style, owner;
    bool flagged;
  };
  // Rows run from the newest object to the oldest, and flagged is the expected result. Only class
  // 0x0C, variant 1, style 0 or 1 and the same owner count: ids 100, 102 and 105 are marks one to
  // three and stay, then 107 and 108 are the fourth and fifth and get the end flag. Each of the
  // other rows fails exactly one condition.
  const Old olds[] = {{0x0C000100, 1, 0, OWNER, false}, {0x0C000101, 1, 2, OWNER, false},
                      {0x0C000102, 1, 1, OWNER, false}, {0x0C000103, 1, 1, 0x08D11000, false},
                      {0x0B000104, 1, 1, OWNER, false}, {0x0C000105, 1, 0, OWNER, false},
                      {0x0C000106, 3, 0, OWNER, false}, {0x0C000107, 1, 1, OWNER, true},
                      {0x0C000108, 1, 0, OWNER, true}};
  const u32 base = 0x08F00000;
  u32 prev = 0;
  for (u32 i = 0; i < std::size(olds); ++i) {
    const u32 o = base + 0x400 * i;
    psp_store_u32(o + 32, olds[i].id);
    psp_store_u8(o + 36, olds[i].variant);
    psp_store_u8(o + 42, olds[i].style);
    psp_store_u32(o + 12, olds[i].owner);
    psp_store_u32(o + 72, 1);
    // The word at +4 links to the next older object, which is the direction the scan walks from
    // the tail. The last object keeps a zero link, and that ends the walk.
    if (prev != 0) psp_store_u32(prev + 4, o);
    prev = o;
  }
  psp_store_u32(MANAGER + 0x19030, base);
  psp_store_u32(MANAGER + 0x19034, std::size(olds));
  psp_store_u32(TASK_OBJECT + 16, OWNER);
  psp_store_u16(TASK_OBJECT + 24, AREA);
  for (u32 k = 0; k < 4; ++k) psp_store_float(TASK_OBJECT + 64 + 4 * k, 10.0f + k);
  reg(R_A0) = TASK_OBJECT;
  reg(R_A1) = 1;
  reg(R_A2) = 1;
  run(gs::spawn_class0c_for_task_object::address);
  for (u32 i = 0; i < std::size(olds); ++i) {
    SCOPED_TRACE(i);
    // Superseded marks are only flagged, not unlinked: 0x09 is the initial 1 with the end flag 8
    // added, and the list count below still includes them.
    EXPECT_EQ(psp_load_u32(base + 0x400 * i + 72), olds[i].flagged ? 0x09u : 0x01u);
  }
  // The variant-5 twin is made second but appended first: the mark is the new tail.
  const u32 mark = object(0), twin = object(1);
  EXPECT_EQ(tail(), mark);
  EXPECT_EQ(psp_load_u32(mark + 4), twin);
  EXPECT_EQ(psp_load_u32(twin + 4), base);
  EXPECT_EQ(count(), std::size(olds) + 2);
  EXPECT_EQ(psp_load_u8(mark + 36), 1u);
  EXPECT_EQ(psp_load_u8(mark + 42), 1u);
  EXPECT_EQ(psp_load_u32(mark + 12), OWNER);
  EXPECT_EQ(psp_load_u16(mark + 512), AREA);
  // The last word of the position is copied too: the task object's four floats are 10 to 13, so
  // +28 holds 13.
  EXPECT_EQ(psp_load_float(mark + 28), 13.0f);
  EXPECT_EQ(psp_load_u8(twin + 36), 5u);
  EXPECT_EQ(psp_load_u8(twin + 42), 1u);
  // The twin comes from spawn_class0c_at_position with yaw 0 and no owner, taking only the
  // position and the style from the mark.
  EXPECT_EQ(psp_load_u16(twin + 58), 0u);
  EXPECT_EQ(psp_load_float(twin + 16), 10.0f);
  EXPECT_EQ(psp_load_u32(twin + 12), 0u);
}

TEST_F(Class0cSpawnTest, TaskObjectSpawnsThatScanOrMakeNothing) {
  // One older mark of the owner, the fourth newest of four.
  const u32 old = 0x08F00000;
  for (u32 i = 0; i < 4; ++i) {
    const u32 o = old + 0x400 * i;
    psp_store_u32(o + 32, 0x0C000000);
    psp_store_u8(o + 36, 1);
    psp_store_u32(o + 12, OWNER);
    if (i < 3) psp_store_u32(o + 4, o + 0x400);
  }
  psp_store_u32(MANAGER + 0x19030, old);
  psp_store_u32(TASK_OBJECT + 16, OWNER);
  psp_store_u16(TASK_OBJECT + 24, AREA);
  struct Case {
    u32 task_object, area, variant, style, made;
    bool heap_full;
    u32 flags_of_oldest;
  };
  // The made column is also the expected growth of the list. Style 2 skips the scan but still
  // yields two objects, because the twin depends on the variant alone.
  const Case cases[] = {
      {0, AREA, 1, 0, 0, false, 0},                 // no task object
      {TASK_OBJECT, AREA + 1, 1, 0, 0, false, 0},   // another area
      {TASK_OBJECT, AREA, 1, 2, 2, false, 0},       // style 2: no scan
      {TASK_OBJECT, AREA, 2, 0, 1, false, 0},       // variant 2: no scan, no twin
      {TASK_OBJECT, AREA, 1, 0, 0, true, 0x08},     // the scan runs before the factory fails
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant * 10 + c.style);
    made = 0;
    heap_full = c.heap_full;
    // Offset 0xC00 is the fourth object, 3 x 0x400, the first one past the three kept. Its flags
    // start from 0 here, so a superseded mark reads 0x08 and not 0x09.
    psp_store_u32(old + 0xC00 + 72, 0);
    psp_store_u16(TASK_OBJECT + 24, c.area);
    // The tail must go back to the old list before each case. As made restarts at 0, object(0)
    // would otherwise be appended behind itself, and the next scan would follow that link forever.
    psp_store_u32(MANAGER + 0x19030, old);
    psp_store_u32(MANAGER + 0x19034, 4);
    reg(R_A0) = c.task_object;
    reg(R_A1) = c.variant;
    reg(R_A2) = c.style;
    run(gs::spawn_class0c_for_task_object::address);
    EXPECT_EQ(count(), 4 + c.made);
    EXPECT_EQ(psp_load_u32(old + 0xC00 + 72), c.flags_of_oldest);
  }
}

TEST_F(Class0cSpawnTest, InFrontOfActorTurnsTheOffsetByTheYaw) {
  struct Case {
    u32 yaw;
    f32 dx, dz;
  };
  // The offset is 50 times the sine of the yaw in x and 50 times the cosine in z, with 0x10000 as
  // a full turn. Yaw 0x4000 is a quarter turn, so the object lands 50 along x and 0 along z.
  const Case cases[] = {{0, 0.0f, 50.0f}, {0x4000, 50.0f, 0.0f}, {0x8000, 0.0f, -50.0f}, {0xC000, -50.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    made = 0;
    put_actor(c.yaw);
    // A stale variant byte, so that the check for 5 shows a store and not a leftover from the
    // previous case.
    psp_store_u8(object(0) + 36, 0xEE);
    reg(R_A0) = OWNER;
    reg(R_A1) = 5;
    reg(R_A2) = 2;
    run(gs::spawn_class0c_in_front_of_actor::address);
    const u32 o = object(0);
    EXPECT_EQ(psp_load_u8(o + 36), 5u);
    // The turned axes get a tolerance because the float sine and cosine of a quarter turn need not
    // be exact. The height is a plain 200 + 13 and is compared exactly.
    EXPECT_NEAR(psp_load_float(o + 16), 100.0f + c.dx, 1e-4f);
    EXPECT_EQ(psp_load_float(o + 20), 213.0f);
    EXPECT_NEAR(psp_load_float(o + 24), 300.0f + c.dz, 1e-4f);
    EXPECT_EQ(psp_load_float(o + 28), 1.0f);
    EXPECT_EQ(psp_load_u16(o + 58), c.yaw);
    EXPECT_EQ(psp_load_u32(o + 72), 0x05u);
    EXPECT_EQ(psp_load_u32(o + 12), OWNER);
    EXPECT_EQ(psp_load_u8(o + 42), 2u);
    EXPECT_EQ(psp_load_u16(o + 512), AREA);
  }
  // Variant 5 goes through the same placement, but the marker count and the task point belong to
  // variant 3 alone.
  EXPECT_TRUE(registered.empty());
  EXPECT_EQ(psp_load_u8(GAME_STATE + 909), 0u);
  reg(R_A0) = 0;
  run(gs::spawn_class0c_in_front_of_actor::address);
  EXPECT_EQ(count(), 4u);
}

TEST_F(Class0cSpawnTest, MarkerInFrontPublishesATaskPoint) {
  struct Case {
    u32 local_player, actor_player, count_after;
  };
  // The actor is player 2 in both cases. The marker count goes from 7 to 8 only when the local
  // player is also 2, while the point is published and its serial advanced either way.
  const Case cases[] = {{2, 2, 8}, {1, 2, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.local_player);
    made = 0;
    registered.clear();
    put_actor(0);
    psp_store_u16(OWNER + 486, c.actor_player);
    psp_store_u8(GAME_STATE + 40, c.local_player);
    psp_store_u8(GAME_STATE + 909, 7);
    // The serial byte of player 2, at 59 within 140-byte player records. The point takes the old
    // value 0x41 and the record moves on to 0x42, so it is set again for each case.
    psp_store_u8(GAME_STATE + 59 + 140 * 2, 0x41);
    // The point value comes from a table of halfwords indexed by style, here entry 3.
    psp_store_u16(0x09CE9D30 + 2 * 3, 0xFFF6);
    psp_store_float(object(0) + 480 + 12, 9.0f);  // the point's words from before
    psp_store_u8(object(0) + 480 + 23, 0xEE);
    reg(R_A0) = OWNER;
    reg(R_A1) = 3;
    reg(R_A2) = 3;
    run(gs::spawn_class0c_in_front_of_actor::address);
    const u32 o = object(0), p = o + 480;
    EXPECT_EQ(psp_load_u8(GAME_STATE + 909), c.count_after);
    EXPECT_EQ(psp_load_u8(o + 64), 2u);
    EXPECT_EQ(registered, std::vector<u32>{p});
    EXPECT_EQ(psp_load_float(p), 100.0f);
    EXPECT_EQ(psp_load_float(p + 4), 213.0f);
    EXPECT_NEAR(psp_load_float(p + 8), 350.0f, 1e-4f);
    EXPECT_EQ(psp_load_float(p + 12), 0.0f);
    // The bits of 5000.0f, the range given to each published point.
    EXPECT_EQ(psp_load_u32(p + 16), 0x459C4000u);
    EXPECT_EQ(psp_load_u8(p + 20), 2u);
    EXPECT_EQ(psp_load_u8(p + 21), 0x41u);
    EXPECT_EQ(psp_load_u8(GAME_STATE + 59 + 140 * 2), 0x42u);
    EXPECT_EQ(psp_load_u8(p + 22), 3u);
    EXPECT_EQ(psp_load_u8(p + 23), 0u);
    EXPECT_EQ(psp_load_u16(p + 24), AREA);
    EXPECT_EQ(psp_load_u16(p + 28), 0xFFF6u);
  }
}

TEST_F(Class0cSpawnTest, OnActorPlacesByVariant) {
  put_actor(0x4000);
  // Joint 14 is put at (0, 100, 0) and joint 18 at (0, 120, 20). Their midpoint is (0, 110, 10),
  // and the 15 added to the height gives the expected y of 125.
  fake_fn(eb::model_joint_position_get::address, [] {
    const bool hand = guest_regs.r[R_A2] == 14;
    psp_store_float(guest_regs.r[R_A1], 0.0f);
    psp_store_float(guest_regs.r[R_A1] + 4, hand ? 100.0f : 120.0f);
    psp_store_float(guest_regs.r[R_A1] + 8, hand ? 0.0f : 20.0f);
  });
  // Variant 6: between the hands, 15 up.
  reg(R_A0) = OWNER;
  reg(R_A1) = 6;
  psp_store_u8(object(0) + 36, 0xEE);
  run(gs::spawn_class0c_on_actor::address);
  EXPECT_EQ(psp_load_u8(object(0) + 36), 6u);
  EXPECT_EQ(psp_load_float(object(0) + 16), 0.0f);
  EXPECT_EQ(psp_load_float(object(0) + 20), 125.0f);
  EXPECT_EQ(psp_load_float(object(0) + 24), 10.0f);
  EXPECT_EQ(psp_load_u16(object(0) + 58), 0x4000u);
  EXPECT_EQ(psp_load_u32(object(0) + 12), OWNER);
  EXPECT_EQ(psp_load_u16(object(0) + 512), AREA);
  EXPECT_EQ(tail(), object(0));
  // Variant 2: at the actor's position.
  reg(R_A0) = OWNER;
  reg(R_A1) = 2;
  run(gs::spawn_class0c_on_actor::address);
  EXPECT_EQ(psp_load_float(object(1) + 20), 200.0f);
  EXPECT_EQ(psp_load_float(object(1) + 28), 1.0f);
  EXPECT_EQ(psp_load_u32(object(1) + 72), 1u);
  // Variant 3 (remote player, another area): in front, counted for nobody, no point.
  in_area = 0;
  psp_store_u16(OWNER + 486, 3);
  psp_store_u8(GAME_STATE + 40, 0);
  // This spawner takes no style argument and stores 0 for variant 3, so the stale 9 must go.
  psp_store_u8(object(2) + 42, 9);
  reg(R_A0) = OWNER;
  reg(R_A1) = 3;
  run(gs::spawn_class0c_on_actor::address);
  EXPECT_NEAR(psp_load_float(object(2) + 16), 150.0f, 1e-4f);
  EXPECT_EQ(psp_load_float(object(2) + 20), 213.0f);
  EXPECT_EQ(psp_load_u8(object(2) + 42), 0u);
  EXPECT_EQ(psp_load_u32(object(2) + 72), 5u);
  EXPECT_EQ(psp_load_u8(object(2) + 64), 3u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 909), 0u);
  EXPECT_TRUE(registered.empty());
  // Another area makes nothing for the other variants; neither does a null actor.
  reg(R_A0) = OWNER;
  reg(R_A1) = 6;
  run(gs::spawn_class0c_on_actor::address);
  reg(R_A0) = 0;
  reg(R_A1) = 3;
  run(gs::spawn_class0c_on_actor::address);
  // The three objects are those of variants 6, 2 and 3 above; the two refused calls add none.
  EXPECT_EQ(count(), 3u);
  // The local player's marker is counted.
  in_area = 1;
  psp_store_u8(GAME_STATE + 40, 3);
  reg(R_A0) = OWNER;
  reg(R_A1) = 3;
  run(gs::spawn_class0c_on_actor::address);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 909), 1u);
}

// Variant 4 reads the item id from the actor, finds its record, and uses the size class at +2 of
// that record to choose a hold pose. The pose is turned by the joint matrix, and its offset gives
// the position.
TEST_F(Class0cSpawnTest, OnActorHoldsTheItemAtTheHand) {
  put_actor(0);
  psp_store_u16(OWNER + 4410, 0x77);
  const u32 record = 0x08D90000;
  fake_fn(gs::id_entry_find::address, [this, record] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A1), 0x77u);
    reg(R_V0) = found ? record : 0;
  });
  fake_fn(eb::actor_joint_plus208::address, [this] {
    EXPECT_EQ(reg(R_A0), OWNER);
    EXPECT_EQ(reg(R_A1), 14u);
    reg(R_V0) = JOINT;
  });
  // The joint: identity, at (1, 2, 3).
  for (u32 i = 0; i < 4; ++i) psp_store_float(JOINT + 20 * i, 1.0f);
  psp_store_float(JOINT + 48, 1.0f);
  psp_store_float(JOINT + 52, 2.0f);
  psp_store_float(JOINT + 56, 3.0f);
  // The placement (class0c_offset_point) runs for real: the identity joint adds the offset.
  struct Case {
    u32 size_class;
    std::vector<f32> offset;
    f32 sx, sy, sz;
    u32 ax, ay, az;
  };
  const Case cases[] = {
      {2, {3.3f, -24.0f, 4.0f}, 2.5f, 3.0f, 2.0f, 0xBE7A35DE, 0x40373094, 0x3FA0D97C},
      {1, {8.9f, -25.0f, 4.6f}, 1.0f, 1.0f, 1.0f, 0xBF71463B, 0xC051FF7E, 0x4003CEA9},
      {0, {5.5f, -28.0f, 12.0f}, 1.0f, 1.3f, 1.0f, 0xBF71463B, 0xC051FF7E, 0x4003CEA9},
  };
  namespace mm = eb::model_math;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size_class);
    made = 0;
    psp_store_u8(record + 2, c.size_class);
    reg(R_A0) = OWNER;
    reg(R_A1) = 4;
    run(gs::spawn_class0c_on_actor::address);
    const u32 o = object(0);
    EXPECT_EQ(psp_load_u16(o + 176), 0x77u);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_float(o + 16 + 4 * k), (k == 0 ? 1.0f : k == 1 ? 2.0f : 3.0f) + c.offset[k]);
    // The identity joint leaves diag x Rx x Ry x Rz.
    mm::mat4 m = mm::scale(c.sx, c.sy, c.sz);
    m = mm::rotate3(m, mm::rot_x(std::bit_cast<f32>(c.ax)));
    m = mm::rotate3(m, mm::rot_y(std::bit_cast<f32>(c.ay)));
    m = mm::rotate3(m, mm::rot_z(std::bit_cast<f32>(c.az)));
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_float(o + 96 + 4 * i), m.m[i]) << i;
  }
  // A turned joint turns the pose: the joint's rows swap x and y.
  for (u32 k = 0; k < 48; k += 4) psp_store_float(JOINT + k, 0.0f);
  psp_store_float(JOINT + 4, 1.0f);
  psp_store_float(JOINT + 16, 1.0f);
  psp_store_float(JOINT + 40, 1.0f);
  made = 0;
  psp_store_u8(record + 2, 2);
  reg(R_A0) = OWNER;
  reg(R_A1) = 4;
  run(gs::spawn_class0c_on_actor::address);
  {
    mm::mat4 m = mm::scale(2.5f, 3.0f, 2.0f);
    m = mm::rotate3(m, mm::rot_x(std::bit_cast<f32>(0xBE7A35DEu)));
    m = mm::rotate3(m, mm::rot_y(std::bit_cast<f32>(0x40373094u)));
    m = mm::rotate3(m, mm::rot_z(std::bit_cast<f32>(0x3FA0D97Cu)));
    for (u32 r = 0; r < 3; ++r) {
      // The pose is multiplied by the joint on its right, so the swap shows in the columns: column
      // 0 of the result is column 1 of the pose, and the reverse. With the factors in the other
      // order the rows would change places instead.
      EXPECT_EQ(psp_load_float(object(0) + 96 + 16 * r), m.at(r, 1));
      EXPECT_EQ(psp_load_float(object(0) + 96 + 16 * r + 4), m.at(r, 0));
    }
  }
  // No record: at the actor's position, an identity pose.
  found = false;
  made = 0;
  reg(R_A0) = OWNER;
  reg(R_A1) = 4;
  run(gs::spawn_class0c_on_actor::address);
  EXPECT_EQ(psp_load_float(object(0) + 16), 100.0f);
  EXPECT_EQ(psp_load_float(object(0) + 96), 1.0f);
  EXPECT_EQ(psp_load_float(object(0) + 100), 0.0f);
}

TEST_F(Class0cSpawnTest, DestructorUndoesTheCounts) {
  fake_fn(gs::managed_object_destruct::address, [this] {
    EXPECT_EQ(reg(R_A1), 0u);
    // The vtable word is sampled at the moment of the call, because the class's own vtable must be
    // back in place before the base destructor runs.
    vtable = psp_load_u32(reg(R_A0));
  });
  fake_fn(gs::managed_object_delete::address, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    ++deleted;
  });
  struct Case {
    u32 variant, owner_player, flag, count_after, deletes;
    bool withdrawn;
  };
  // The local player is 2 and the count starts at 5, so only a variant-3 object owned by player 2
  // lowers it to 4. The flag is read as a signed halfword and deletes when above zero: 1 and 2
  // delete, while 0 and 0x8001, which is negative, do not.
  const Case cases[] = {
      {3, 2, 1, 4, 1, false}, {3, 1, 0, 5, 0, false}, {1, 2, 0, 5, 0, true}, {1, 2, 0x8001, 5, 0, true},
      {5, 2, 2, 5, 1, false},
  };
  psp_store_u8(GAME_STATE + 40, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant * 100 + c.flag);
    withdrawn.clear();
    deleted = 0;
    vtable = 0;
    psp_store_u8(GAME_STATE + 909, 5);
    psp_store_u32(OBJECT, 0x12345678);
    psp_store_u8(OBJECT + 36, c.variant);
    psp_store_u8(OBJECT + 64, c.owner_player);
    reg(R_A0) = OBJECT;
    reg(R_A1) = c.flag;
    run(gs::managed_class0c_destroy::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(vtable, 0x089BDD50u);
    EXPECT_EQ(psp_load_u8(GAME_STATE + 909), c.count_after);
    EXPECT_EQ(withdrawn, c.withdrawn ? std::vector<u32>{OBJECT + 480} : std::vector<u32>{});
    EXPECT_EQ(deleted, c.deletes);
  }
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  run(gs::managed_class0c_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // The null call returns 0 before any work, so the base destructor ran once for each case and no
  // more.
  EXPECT_EQ(calls(gs::managed_object_destruct::address), std::size(cases));
}

TEST_F(Class0cSpawnTest, DrawMethodsForwardToTheirRecords) {
  std::vector<std::vector<u32>> forwarded;
  // Only the final call is faked; the test for a set record runs for real. The call receives the
  // address of the record in t9, not its contents, with the object and the caller's a1 beside it.
  fake_fn(eb::member_function_pointer_call::address, [&] {
    forwarded.push_back({reg(R_T9), reg(R_A0), reg(R_A1)});
  });
  const u32 slot = 0x08D31000;
  struct Case {
    u32 fn, field;
  };
  const Case cases[] = {{gs::class0c_draw_slot::address, OBJECT + 516}, {gs::class0c_draw::address, OBJECT + 528}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    forwarded.clear();
    // Clears both records, at +516 and +528, so that the one set for the previous case cannot be
    // forwarded.
    for (u32 k = 0; k < 36; k += 4) psp_store_u32(OBJECT + 516 + k, 0);
    reg(R_A0) = OBJECT;
    reg(R_A1) = slot;
    run(c.fn);
    EXPECT_TRUE(forwarded.empty());
    psp_store_u32(c.field + 8, 0x80000000);  // -0.0 in one word counts as set
    reg(R_A0) = OBJECT;
    reg(R_A1) = slot;
    run(c.fn);
    const std::vector<std::vector<u32>> expected = {{c.field, OBJECT, slot}};
    EXPECT_EQ(forwarded, expected);
  }
}

}  // namespace
