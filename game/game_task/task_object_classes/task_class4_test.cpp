/*
 * Checks the destructor, the four inits and two factories of a task class, each run by its guest
 * address with callees faked. A test plants old values in the object, the owner or both, loads the
 * argument registers, runs the routine and compares memory fields with what should be set, cleared
 * or kept. An init pushes the object onto a linked list whose head sits in the manager, so the
 * head is put back before a further link check. The factories pass through an area check, a point
 * search and an allocation before construction and init, and a failure at one of these leaves no
 * object for that point.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 VT = 0x08CA0000, NODE = 0x08C5A000, OLD_HEAD = 0x08C4F000, POINT = 0x08C6A000;

using Events = std::vector<std::string>;

class TaskClass4Test : public TaskClassTest {
 protected:
  // Holds the skill numbers the owner is said to have. The fake logs each question, so a test sees
  // both the answer's effect and the order of asking.
  std::vector<u32> skills;
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(MANAGER + 0x502c, OLD_HEAD);
    logged(gt::task_slot_free::address, "free", {R_A0, R_A1});
    logged(gt::task_object_destruct::address, "base", {R_A0, R_A1});
    logged(gt::task_object_delete::address, "delete", {R_A0});
    fake_fn(eb::player_skill_list_contains::address, [this] {
      log("skill " + hex(reg(R_A0)) + " " + str(reg(R_A1)));
      reg(R_V0) = 0;
      for (u32 s : skills) {
        if (s == reg(R_A1)) reg(R_V0) = 1;
      }
    });
    psp_store_u16(OWNER + 486, 0x0102);
    psp_store_u8(OWNER + 489, 4);
    psp_store_u16(OWNER + 666, 12);
    // The init splits this halfword: the low byte 3 ends up at object offset 138 and the high byte
    // 0xA5 at offset 208.
    psp_store_u16(OWNER + 802, 0xA503);
    psp_store_float(OWNER + 512, 1000.0f);
    psp_store_float(OWNER + 516, 2000.0f);
    psp_store_float(OWNER + 520, 3000.0f);
  }
  void init_a(u32 variant, u32 index) {
    // An earlier init has left OBJECT itself as the head. Without this reset the object would be
    // linked in front of itself and expect_linked() would fail.
    psp_store_u32(MANAGER + 0x502c, OLD_HEAD);
    psp_store_u8(OBJECT + 139, 9);  // the index starts at 0
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    reg(R_A2) = variant;
    reg(R_A3) = index;
    run(gt::task_class_4_init_a::address);
  }
  // Describes a push at the front of a doubly linked list: the object points on to the old head,
  // the old head points back to the object, and the manager names the object as head.
  void expect_linked() {
    EXPECT_EQ(psp_load_u32(OBJECT + 4), OLD_HEAD);
    EXPECT_EQ(psp_load_u32(OLD_HEAD + 8), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x502c), OBJECT);
  }
};

// The node goes back before the base destructor runs, and a zero node pointer skips that step. The
// base gets 0 in place of the caller's 1, and the delete follows as a call of its own. A null
// object returns 0 without a call.
TEST_F(TaskClass4Test, DestructGivesTheNodeBack) {
  for (u32 node : {NODE, 0u}) {
    psp_store_u32(OBJECT, VT);
    psp_store_u32(OBJECT + 132, node);
    reg(R_A0) = OBJECT;
    reg(R_A1) = 1;
    run(gt::task_class_4_destruct::address);
    Events want;
    if (node) want.push_back("free " + hex(MANAGER) + " " + hex(NODE));
    want.push_back("base " + hex(OBJECT) + " 0");
    want.push_back("delete " + hex(OBJECT));
    EXPECT_EQ(take(), want);
    EXPECT_EQ(psp_load_u32(OBJECT), TASK_CLASS_4_TABLE);
    EXPECT_EQ(reg(R_V0), OBJECT);
  }
  reg(R_A0) = 0;
  run(gt::task_class_4_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(take().empty());
}

// The muzzle pair: the side offset 36.2 (index 0) or -36.2 (index 1, 3 frames late), 100 up and
// 75 ahead along the owner's yaw; the pitch from the aim tilt; skills 184 (110) or 185 (120).
TEST_F(TaskClass4Test, InitAMuzzle) {
  // A quarter turn (16384) carries the offset (36.2, 75) to (75, -36.2). Tilt 100 gives -8192, 45
  // degrees. Tilt 0x9C is -100 as a signed byte and gives -59165, which is 6371 less a full turn
  // of 65536, so about 35 degrees the other way.
  const struct {
    u32 index, yaw, tilt;
    f32 dx, dz;
    u32 pitch, age;
  } cases[] = {{0, 0, 0x9C, 36.2f, 75.0f, 0u - 59165u, 0},
               {1, 0, 100, -36.2f, 75.0f, 0u - 8192u, 0xFFFD},
               {0, 16384, 0, 75.0f, -36.2f, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index * 10 + c.tilt);
    psp_store_u32(OWNER + 500, c.yaw);
    psp_store_u8(OWNER + 4425, c.tilt);
    // With only 185 present both skills are asked and byte 119 becomes 120. When the owner has
    // both, 184 answers first, 185 is never asked and the byte is 110.
    skills = {185};
    init_a(0, c.index);
    EXPECT_EQ(take(), (Events{"skill " + hex(OWNER) + " 184", "skill " + hex(OWNER) + " 185"}));
    EXPECT_EQ(psp_load_u8(OBJECT + 12), 22u);
    EXPECT_EQ(psp_load_u8(OBJECT + 13), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 21), 2u);
    EXPECT_EQ(psp_load_u8(OBJECT + 15), 4u);
    EXPECT_EQ(psp_load_u32(OBJECT + 16), OWNER);
    EXPECT_EQ(psp_load_u16(OBJECT + 24), 12u);
    EXPECT_EQ(psp_load_u8(OBJECT + 138), 3u);
    EXPECT_EQ(psp_load_u16(OBJECT + 208), 0xA5u);
    EXPECT_EQ(psp_load_u8(OBJECT + 139), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 144), c.pitch);
    EXPECT_EQ(psp_load_u32(OBJECT + 148), c.yaw);
    EXPECT_EQ(psp_load_u16(OBJECT + 102), c.yaw & 0xFFFF);
    // A late shot starts with a negative age: 0xFFFD is -3, so three steps pass before it reaches
    // 0.
    EXPECT_EQ(psp_load_u16(OBJECT + 194), c.age);
    EXPECT_NEAR(psp_load_float(OBJECT + 64), 1000.0f + c.dx, 1e-2);
    EXPECT_NEAR(psp_load_float(OBJECT + 68), 2100.0f, 1e-2);
    EXPECT_NEAR(psp_load_float(OBJECT + 72), 3000.0f + c.dz, 1e-2);
    EXPECT_EQ(psp_load_u8(OBJECT + 119), 120u);
    expect_linked();
  }
  skills = {184, 185};
  init_a(0, 0);
  EXPECT_EQ(take(), Events{"skill " + hex(OWNER) + " 184"});
  EXPECT_EQ(psp_load_u8(OBJECT + 119), 110u);
}

// The emplacement: the row of the owner's index in its area's tables, pitch 0xF05C, the row's
// yaw, the offset (0, 50, 255) turned; no emplacement for the area: the state, the link only.
TEST_F(TaskClass4Test, InitAEmplacement) {
  const struct {
    u32 area, points, yaws;
  } areas[] = {{12, 0x09C04F80, 0x09C18FD8}, {25, 0x09C04F98, 0x09C04FB0}, {176, 0x09C04FB8, 0x09C04FD0}};
  for (const auto& a : areas) {
    SCOPED_TRACE(a.area);
    psp_store_u16(OWNER + 666, a.area);
    psp_store_u16(OWNER + 802, 0x0001);
    // The owner's index is 1 here. Points take three floats, 12 bytes a row, and yaws one
    // halfword, so row 1 lies at offsets 12 and 2.
    psp_store_float(a.points + 12, 10.0f);
    psp_store_float(a.points + 16, 20.0f);
    psp_store_float(a.points + 20, 30.0f);
    psp_store_u16(a.yaws + 2, 0);
    skills = {};
    psp_store_u8(OBJECT + 119, 0);
    psp_store_u32(OBJECT + 148, 0x5555);  // the row's yaw replaces it
    init_a(1, 0);
    EXPECT_EQ(take().size(), 2u);
    EXPECT_EQ(psp_load_u32(OBJECT + 144), 0xF05Cu);
    EXPECT_EQ(psp_load_u32(OBJECT + 148), 0u);
    // 0xF05C of 65536 is about 338 degrees, or -22. The offset (0, 50, 255) turned by it is near
    // (0, 141.9, 217.7), which puts the shot at about (10, 161.9, 247.7).
    const f32 p = static_cast<f32>(static_cast<s32>(0xF05C)) * 360.0f / 65536.0f / 360.0f * 6.2831855f;
    EXPECT_NEAR(psp_load_float(OBJECT + 64), 10.0f, 1e-3);
    EXPECT_NEAR(psp_load_float(OBJECT + 68), 20.0f + 50.0f * std::cos(p) - 255.0f * std::sin(p), 0.05);
    EXPECT_NEAR(psp_load_float(OBJECT + 72), 30.0f + 50.0f * std::sin(p) + 255.0f * std::cos(p), 0.05);
    EXPECT_EQ(psp_load_u8(OBJECT + 119), 0u);
  }
  // Area 13 has no tables, so the init asks for no skill and leaves the position and the halfword
  // at 102 alone. It copies the state record and still links the object.
  psp_store_u16(OWNER + 666, 13);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(NO_EMPLACEMENT_STATE + 4 * i, 0x90 + i);
  for (u32 i = 0; i < 16; ++i) psp_store_u32(OBJECT + 64 + 4 * i, 0);
  psp_store_u16(OBJECT + 102, 0x77);
  init_a(1, 0);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(psp_load_u32(OBJECT + 120), 0x90u);
  EXPECT_EQ(psp_load_float(OBJECT + 64), 0.0f);
  EXPECT_EQ(psp_load_u16(OBJECT + 102), 0x77u);
  expect_linked();
}

// Variant 7 starts at 0xFFD3, which is -45, so 45 frames late. The halfword at 102 takes the low
// half of the yaw word already in the object, 0x5678.
TEST_F(TaskClass4Test, InitAOtherVariants) {
  psp_store_u32(OBJECT + 148, 0x12345678);
  init_a(7, 0);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(psp_load_u16(OBJECT + 194), 0xFFD3u);
  EXPECT_EQ(psp_load_u16(OBJECT + 102), 0x5678u);
  // Index 1 brings no delay here, unlike for variant 0, and the age left by the variant 7 init is
  // overwritten with 0.
  init_a(4, 1);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(psp_load_u16(OBJECT + 194), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 119), 0u);
}

// The fields set to 9, 0x44 and 0x99 are leftovers that the inits must clear or, for byte 139 in
// init d, keep.
TEST_F(TaskClass4Test, InitsBCD) {
  for (u32 i = 0; i < 4; ++i) psp_store_float(POINT + 4 * i, 5.0f + i);
  psp_store_u8(OBJECT + 21, 9);
  psp_store_u8(OBJECT + 138, 9);
  psp_store_u32(OBJECT + 16, OWNER);
  psp_store_u32(OBJECT + 144, 0x44);
  psp_store_u16(OBJECT + 194, 0x99);
  reg(R_A0) = OBJECT;
  reg(R_A1) = POINT;
  reg(R_A2) = 0x108;
  // These arguments carry bits above the width of their fields. The checks expect them cut:
  // variant 0x108 to 8, area 0x10019 to 0x19, yaw 0x18000 to 0x8000 and index 0x203 to 3.
  reg(R_A3) = 0x10019;
  reg(R_T0) = 0x18000;
  reg(R_T1) = 0x203;
  run(gt::task_class_4_init_b::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 13), 8u);
  EXPECT_EQ(psp_load_u32(OBJECT + 16), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 24), 0x19u);
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x8000u);
  EXPECT_EQ(psp_load_u16(OBJECT + 102), 0x8000u);
  EXPECT_EQ(psp_load_u8(OBJECT + 139), 3u);
  EXPECT_EQ(psp_load_float(OBJECT + 76), 8.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + 15), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 21), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 144), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 194), 0u);
  expect_linked();
  // Clears 60 words, the 240 bytes that a factory allocates for an object, so that no value from
  // init b can satisfy the checks on init c.
  for (u32 i = 0; i < 60; ++i) psp_store_u32(OBJECT + 4 * i, 0);
  psp_store_u32(MANAGER + 0x502c, OLD_HEAD);
  psp_store_u8(OBJECT + 21, 9);
  psp_store_u8(OBJECT + 138, 9);
  psp_store_u32(OBJECT + 144, 0x44);
  psp_store_u16(OBJECT + 194, 0x99);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OWNER;
  reg(R_A2) = 3;
  reg(R_A3) = 0x1F7;
  reg(R_T0) = POINT;
  reg(R_T1) = 0x1234;
  run(gt::task_class_4_init_c::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 12), 22u);
  EXPECT_EQ(psp_load_u8(OBJECT + 15), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 16), OWNER);
  EXPECT_EQ(psp_load_u16(OBJECT + 24), 12u);
  EXPECT_EQ(psp_load_u8(OBJECT + 139), 0xF7u);
  EXPECT_EQ(psp_load_u8(OBJECT + 21), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x1234u);
  EXPECT_EQ(psp_load_u16(OBJECT + 102), 0x1234u);
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 144), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 194), 0u);
  EXPECT_EQ(psp_load_float(OBJECT + 72), 7.0f);
  // Init c takes three floats of the point, so the fourth stays 0, while inits b and d bring over
  // its 8.
  EXPECT_EQ(psp_load_float(OBJECT + 76), 0.0f);
  expect_linked();
  psp_store_u32(OWNER + 500, 0xABCD1234);
  // The age is -20 times the index: 0, 0xFFEC and 0xFFD8. The owner's yaw reaches only the
  // halfword at 102, cut to 0x1234, and the word at 148 is set to 0.
  for (u32 index : {0u, 1u, 2u}) {
    psp_store_u8(OBJECT + 139, 9);
    psp_store_u8(OBJECT + 21, 9);
    psp_store_u8(OBJECT + 138, 9);
    psp_store_u32(OBJECT + 16, 0);
    psp_store_u16(OBJECT + 102, 0);
    psp_store_u16(OBJECT + 24, 0);
    psp_store_u32(OBJECT + 144, 0x44);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    reg(R_A2) = POINT;
    reg(R_A3) = 6;
    reg(R_T0) = index;
    run(gt::task_class_4_init_d::address);
    EXPECT_EQ(psp_load_u8(OBJECT + 13), 6u);
    EXPECT_EQ(psp_load_u16(OBJECT + 194), (0x10000u - 20u * index) & 0xFFFF);
    EXPECT_EQ(psp_load_u16(OBJECT + 102), 0x1234u);
    EXPECT_EQ(psp_load_u32(OBJECT + 148), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 16), OWNER);
    EXPECT_EQ(psp_load_u16(OBJECT + 24), 12u);
    EXPECT_EQ(psp_load_u32(OBJECT + 144), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 139), 9u);
    EXPECT_EQ(psp_load_u8(OBJECT + 21), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 138), 0u);
    EXPECT_EQ(psp_load_float(OBJECT + 76), 8.0f);
  }
}

// The factory: an owner in the current area with a zone point gets one shot there (init c with
// the point and its yaw); otherwise nothing.
TEST_F(TaskClass4Test, SpawnAtTheZonePoint) {
  for (u32 mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE(mode);
    // Mode 0 fails the area check, so the zone search is not even called. Mode 1 passes it but
    // finds no point, and mode 2 passes both.
    fake_fn(eb::actor_id666_matches_record::address, [this, mode] { reg(R_V0) = mode == 0 ? 0 : 1; });
    fake_fn(gt::task_class_4_find_zone_point::address, [this, mode] {
      log("zone " + hex(reg(R_A0)));
      // The outputs are filled in mode 1 as well, so a factory that trusted them without looking
      // at the returned 0 would be caught.
      psp_store_float(reg(R_A1), 11.0f);
      psp_store_u16(reg(R_A2), 0x4321);
      reg(R_V0) = mode == 2 ? 1 : 0;
    });
    fake_fn(eb::heap_alloc::address, [this] { reg(R_V0) = OBJECT; });
    fake_fn(eb::memset::address, [] {});
    fake_fn(gt::task_object_placement::address, [this] { reg(R_V0) = reg(R_A1); });
    fake_fn(gt::task_class_4_construct::address, [this] {
      log("construct");
      reg(R_V0) = reg(R_A0);
    });
    for (u32 i = 0; i < 60; ++i) psp_store_u32(OBJECT + 4 * i, 0);
    reg(R_A1) = OWNER;
    reg(R_A2) = 5;
    reg(R_A3) = 2;
    run(gt::spawn_task_object_22::address);
    Events want;
    if (mode >= 1) want.push_back("zone " + hex(OWNER + 512));
    if (mode == 2) want.push_back("construct");
    EXPECT_EQ(take(), want);
    // init c ran with the point and its yaw
    EXPECT_EQ(psp_load_u8(OBJECT + 12), mode == 2 ? 22u : 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 13), mode == 2 ? 5u : 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 139), mode == 2 ? 2u : 0u);
    EXPECT_EQ(psp_load_float(OBJECT + 64), mode == 2 ? 11.0f : 0.0f);
    EXPECT_EQ(psp_load_u32(OBJECT + 148), mode == 2 ? 0x4321u : 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 16), mode == 2 ? OWNER : 0u);
    EXPECT_EQ(reg(R_V0), mode == 2 ? OBJECT : 0u);
  }
}

// The pair factory: for each index whose spawn point is found, a variant-6 zone there, 20
// frames later per index; a failed allocation skips its index; nothing outside the area.
TEST_F(TaskClass4Test, SpawnPairAtTheSpawnPoints) {
  // The third case has room for index 0 alone: that object is made, yet the result is 0 because it
  // follows the last allocation. The second case finds no point for index 0 and still goes on to
  // index 1.
  const struct {
    bool area;
    u32 points;  // bit i: index i has a point
    u32 room;    // bit i: the heap gives index i its block
    u32 made, result;
  } cases[] = {{true, 3, 3, 3, OBJECT + 0x400}, {true, 2, 3, 2, OBJECT + 0x400}, {true, 3, 1, 1, 0},
               {false, 3, 3, 0, 0}, {true, 0, 3, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points * 10 + c.room);
    fake_fn(eb::actor_id666_matches_record::address, [this, c] { reg(R_V0) = c.area ? 1 : 0; });
    // Shared by reference between the two fakes below: the point search records the index, and the
    // allocator uses it to choose the block. The fakes are set up again for each case because this
    // variable is new each time.
    u32 index = 0;
    fake_fn(gt::task_object_init_by_kind::address, [this, c, &index] {
      index = reg(R_A2);
      log("point " + str(index));
      psp_store_float(reg(R_A1), 40.0f + index);
      reg(R_V0) = (c.points >> index) & 1;
    });
    fake_fn(eb::heap_alloc::address, [this, c, &index] {
      EXPECT_EQ(reg(R_A1), 240u);
      // The blocks lie 0x400 apart, more than the 240 bytes asked for, so the two objects cannot
      // overlap and each can be checked alone.
      reg(R_V0) = (c.room >> index) & 1 ? OBJECT + 0x400 * index : 0;
    });
    fake_fn(eb::memset::address, [] {});
    fake_fn(gt::task_object_placement::address, [this] { reg(R_V0) = reg(R_A1); });
    fake_fn(gt::task_class_4_construct::address, [this] { reg(R_V0) = reg(R_A0); });
    for (u32 i = 0; i < 0x800; i += 4) psp_store_u32(OBJECT + i, 0);
    reg(R_A1) = OWNER;
    run(gt::spawn_task_object_23::address);
    Events want;
    if (c.area) want = {"point 0", "point 1"};
    EXPECT_EQ(take(), want);
    EXPECT_EQ(reg(R_V0), c.result);  // the last block taken (0 when none)
    for (u32 i = 0; i < 2; ++i) {
      const u32 o = OBJECT + 0x400 * i;
      const bool made = ((c.made >> i) & 1) != 0;
      EXPECT_EQ(psp_load_u8(o + 12), made ? 22u : 0u) << i;
      EXPECT_EQ(psp_load_u8(o + 13), made ? 6u : 0u);
      EXPECT_EQ(psp_load_float(o + 64), made ? 40.0f + i : 0.0f);
      EXPECT_EQ(psp_load_u16(o + 194), made ? (0x10000u - 20u * i) & 0xFFFF : 0u);
    }
  }
}

}  // namespace
