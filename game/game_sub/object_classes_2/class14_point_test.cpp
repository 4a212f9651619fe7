// The entity point routine: both dispatches, every case block, the joins and the tail's floor
// snap and task object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "kit_gen/game_task.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace gt = game::game_task;

// The tests plant a case address in the routine's point table, run the routine through run_point,
// then compare the output vector and the logged calls with what that case should give. ENTITY, OUT
// and EXTRA are guest blocks the tests fill; WORK_AREA, COLLISION and TOM are pointers SetUp
// stores in globals for the routine to load. BASE and FLOOR are negative while joint heights start
// at 1000, so the height in the output shows which source it came from.
constexpr u32 ENTITY = 0x08D10000, OUT = 0x08D20000, EXTRA = 0x08D20100, WORK_AREA = 0x08D30000,
              COLLISION = 0x08D31000, TOM = 0x08D32000, MATRICES = 0x08D40000;
constexpr f32 BASE = -7.0f, FLOOR = -33.0f;

f32 fl(u32 at) { return psp_load_float(at); }
void put_quad(u32 at, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}

struct Vec {
  f32 x, y, z;
};
// Joint J is at (J, 1000 + J, 2000 + J).
Vec joint(u32 j) { return {static_cast<f32>(j), 1000.0f + static_cast<f32>(j), 2000.0f + static_cast<f32>(j)}; }

// SetUp swaps the routine's callees for fakes that log their arguments. The log vectors hold the
// latest run alone, because run_point clears them. The entity's fields, snap_code, randoms and
// draws carry over from run to run inside a test, so a test that changes one has to set it again
// before relying on another value.
class Class14PointTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    // The fakes check that these globals are really read: COLLISION must arrive as a0 of the floor
    // query and TOM as a0 of the task spawn.
    psp_store_u32(0x09D1A060, COLLISION);
    psp_store_u32(0x09C18FD0, TOM);
    psp_store_u8(ENTITY + 489, 1);
    // Kind 5 is in none of the kind rows or groups tested below, so a test that sets no kind gets
    // no joint or task by kind. The w of 9 in the position quad shows whether a case copies the
    // whole quad or three floats.
    psp_store_u8(ENTITY + 488, 5);
    put_quad(ENTITY + 512, 50.0f, 60.0f, 70.0f, 9.0f);
    psp_store_float(ENTITY + 716, BASE);
    psp_store_float(ENTITY + 552, 2.0f);
    // Three floats are written and the fourth is left alone, so after a joint case the output's w
    // is still the -4 from run_point unless the case stores its own.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ENTITY);
      EXPECT_EQ(reg(R_A1), OUT);
      joints.push_back(reg(R_A2));
      const Vec v = joint(reg(R_A2));
      psp_store_float(reg(R_A1), v.x);
      psp_store_float(reg(R_A1) + 4, v.y);
      psp_store_float(reg(R_A1) + 8, v.z);
    });
    // The height found in OUT is logged before FLOOR is returned in f0. A case therefore has to
    // keep the joint's own height in the output until the query is made, and store the floor
    // height afterwards.
    fake_fn(gs::collision_floor_height_below::address, [this] {
      EXPECT_EQ(reg(R_A0), COLLISION);
      EXPECT_EQ(reg(R_A1), OUT);
      floors.push_back(fl(OUT + 4));
      guest_regs.f[0] = FLOOR;
    });
    fake_fn(gs::point_floor_snap::address, [this] {
      snaps.push_back({reg(R_A0), reg(R_A1), reg(R_A2)});
      reg(R_V0) = snap_code;
    });
    // This repeats the set's eleven kinds, so that kinds inside it (82, 40) and outside it (34,
    // 41) reach different task codes.
    fake_fn(gs::kind_in_set_a::address, [] {
      u32 in = 0;
      for (u32 x : {82u, 78u, 40u, 45u, 15u, 22u, 39u, 20u, 8u, 38u, 6u}) in |= guest_regs.r[R_A0] == x ? 1 : 0;
      guest_regs.r[R_V0] = in;
    });
    fake_fn(gt::spawn_task_object_04::address, [this] {
      EXPECT_EQ(reg(R_A0), TOM);
      EXPECT_EQ(reg(R_A1), ENTITY);
      EXPECT_EQ(reg(R_A2), OUT);
      tasks.push_back(reg(R_A3));
    });
    // The draws cycle through randoms, which must not be empty because its size is the divisor.
    // draws keeps counting across runs, so a test that needs a given first value sets it to 0.
    fake_fn(eb::random16::address, [this] { reg(R_V0) = randoms[draws++ % randoms.size()]; });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), ENTITY);
      matrix_joints.push_back(reg(R_A1));
      reg(R_V0) = MATRICES;
    });
  }
  // Point index `index` reaches the case at `address`; a3 the selector byte.
  u32 run_point(u32 index, u32 address, u32 selector, u32 entity = ENTITY) {
    joints.clear();
    floors.clear();
    snaps.clear();
    tasks.clear();
    matrix_joints.clear();
    // The output starts as -1, -2, -3, -4, so a case that writes nothing is seen as exactly that
    // vector.
    put_quad(OUT, -1.0f, -2.0f, -3.0f, -4.0f);
    // The table has 34 entries. A larger index plants nothing, since the store would land beyond
    // the table.
    if (index < 34) psp_store_u32(CLASS14_POINT_POINT_CASES + 4 * index, address);
    reg(R_A0) = OUT;
    reg(R_A1) = entity;
    // The 0xAB above the index shows that the dispatch looks at the low byte, while the floor snap
    // is handed the whole value: index 34 arrives there as 0xAB22.
    reg(R_A2) = 0xAB00 | index;
    reg(R_A3) = selector;
    reg(R_T0) = EXTRA;
    run(gs::entity_point_position_get::address);
    return reg(R_V0);
  }
  void expect_out(Vec v) {
    EXPECT_NEAR(fl(OUT), v.x, 1e-3);
    EXPECT_NEAR(fl(OUT + 4), v.y, 1e-3);
    EXPECT_NEAR(fl(OUT + 8), v.z, 1e-3);
  }
  struct Snap {
    u32 entity, out, index;
    bool operator==(const Snap&) const = default;
  };
  // The braces make one element of value 0x200, not 512 elements. Its low ten bits are 512, the
  // middle of the spread, so the default draw moves nothing.
  std::vector<u32> joints, tasks, randoms{0x200}, matrix_joints;
  std::vector<f32> floors;
  std::vector<Snap> snaps;
  u32 snap_code = 0, draws = 0;
};

TEST_F(Class14PointTest, IndexOf34OrMoreOnlySnapsTheCallersVector) {
  snap_code = 0x12345;
  // The snap code comes back as a signed 16-bit value: 0x12345 loses its upper half and gives
  // 0x2345, and 0x8000 further down becomes 0xFFFF8000.
  EXPECT_EQ(run_point(34, 0, 0), 0x2345u);
  expect_out({-1.0f, -2.0f, -3.0f});
  EXPECT_TRUE(joints.empty());
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_EQ(snaps[0], (Snap{ENTITY, OUT, 0xAB22}));
  snap_code = 0x8000;
  EXPECT_EQ(run_point(200, 0, 0), 0xFFFF8000u);
}

TEST_F(Class14PointTest, KindJointByKindAndSelector) {
  struct Case {
    u32 kind, selector;
    s32 joint;  // -1: the position
  };
  // The selector's top bit takes no part in choosing the joint: 0x89 acts as 9 and gives joint 4,
  // and 0x80 acts as 0, giving joint 31 for kind 2. snap_code is still 0 here, which is why no row
  // may create a task object.
  const Case cases[] = {
      {55, 40, 2},  {55, 39, 6},   {55, 38, 10},  {55, 37, -1}, {65, 29, 31}, {54, 25, 31}, {60, 26, -1},
      {87, 37, 13}, {48, 24, 11},  {66, 21, 12},  {73, 22, -1}, {62, 20, 4},  {51, 17, 14}, {84, 19, 16},
      {89, 18, -1}, {89, 20, 4},   {71, 0, 31},   {2, 0x80, 31}, {36, 5, 19},  {5, 9, 4},    {5, 8, -1},   {82, 0x89, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " selector " << c.selector);
    psp_store_u8(ENTITY + 488, c.kind);
    run_point(3, 0x09c8fd94, c.selector);
    if (c.joint < 0) {
      EXPECT_TRUE(joints.empty());
      expect_out({50.0f, BASE, 70.0f});
    } else {
      EXPECT_EQ(joints, (std::vector<u32>{static_cast<u32>(c.joint)}));
      const Vec j = joint(c.joint);
      expect_out({j.x, BASE, j.z});
    }
    EXPECT_TRUE(tasks.empty());
  }
  // Not in its normal life: joint 0 at its own height.
  psp_store_u8(ENTITY + 489, 2);
  run_point(11, 0x09c8fd94, 0);
  EXPECT_EQ(joints, (std::vector<u32>{0}));
  expect_out(joint(0));
}

// Every kind against the rows of the kind-joint case, at every selector a row names.
TEST_F(Class14PointTest, KindJointRowsOfEveryKind) {
  struct Row {
    std::vector<u32> kinds;
    std::vector<std::pair<u32, u32>> joints;  // selector, joint
    s32 others;                               // -1: the position
  };
  const Row rows[] = {
      {{55}, {{40, 2}, {39, 6}, {38, 10}}, -1},
      {{65, 64, 60, 54}, {{29, 31}, {25, 31}}, -1},
      {{87, 67, 73, 66, 86, 48}, {{37, 13}, {24, 11}, {21, 12}}, -1},
      {{62, 61, 89, 53, 85, 52, 84, 51}, {{20, 4}, {17, 14}, {19, 16}}, -1},
      {{71, 36, 2}, {{0, 31}}, 19},
  };
  const u32 selectors[] = {40, 39, 38, 29, 25, 37, 24, 21, 20, 17, 19, 0, 9};
  for (u32 kind = 0; kind < 100; ++kind) {
    psp_store_u8(ENTITY + 488, kind);
    const Row* row = nullptr;
    for (const Row& r : rows) {
      if (std::find(r.kinds.begin(), r.kinds.end(), kind) != r.kinds.end()) row = &r;
    }
    for (u32 sel : selectors) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " selector " << sel);
      // Selector 9 gives joint 4 to kinds outside the rows alone. Kind 5 gets joint 4, kind 55
      // falls back to the position, and kind 36 gets its row's other joint, 19.
      s32 want = row ? row->others : (sel == 9 ? 4 : -1);
      if (row) {
        for (const auto& [s, j] : row->joints) {
          if (s == sel) want = static_cast<s32>(j);
        }
      }
      run_point(3, 0x09c8fd94, sel);
      EXPECT_EQ(joints, want < 0 ? std::vector<u32>{} : std::vector<u32>{static_cast<u32>(want)});
    }
  }
}

TEST_F(Class14PointTest, KindJointTaskCodesByPointIndex) {
  struct Case {
    u32 kind, index, selector, code;
  };
  // These are the codes companion_code gives in class14_setup.cpp for 11, 9 and 1. At index 11,
  // kind 82 gives 53, kind 6 from the set 45, and kind 34 outside it 38. Index 3, a selector with
  // its top bit set, and kinds 5 and 71 give no task at all.
  const Case cases[] = {
      {82, 11, 0, 53}, {6, 11, 0, 45}, {34, 11, 0, 38}, {15, 9, 0, 46}, {17, 9, 0, 39}, {8, 1, 0, 44},
      {88, 1, 0, 33},  {76, 9, 9, 39}, {82, 3, 0, 0},   {82, 11, 0x80, 0}, {5, 11, 0, 0}, {71, 11, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " index " << c.index);
    psp_store_u8(ENTITY + 488, c.kind);
    snap_code = 7;
    EXPECT_EQ(run_point(c.index, 0x09c8fd94, c.selector), 7u);
    EXPECT_EQ(tasks, c.code == 0 ? std::vector<u32>{} : std::vector<u32>{c.code});
    // No ground code: no task object either.
    snap_code = 0;
    EXPECT_EQ(run_point(c.index, 0x09c8fd94, c.selector), 0u);
    EXPECT_TRUE(tasks.empty());
  }
}

TEST_F(Class14PointTest, TheOneJointCases) {
  const std::pair<u32, u32> members[] = {
      {0x09c9051c, 2},  {0x09c90534, 30}, {0x09c9054c, 25}, {0x09c90564, 2},  {0x09c9057c, 1},  {0x09c90594, 23},
      {0x09c905ac, 9},  {0x09c905c4, 27}, {0x09c905dc, 14}, {0x09c905f4, 6},  {0x09c9060c, 10}, {0x09c90624, 8},
      {0x09c9063c, 13}, {0x09c90654, 26}, {0x09c9066c, 31}, {0x09c90684, 39}, {0x09c9069c, 18}, {0x09c906b4, 10},
      {0x09c906cc, 6},  {0x09c906e4, 13}, {0x09c906fc, 31}, {0x09c90714, 41}, {0x09c9072c, 23}, {0x09c90744, 6},
      {0x09c9075c, 9},  {0x09c90774, 8},  {0x09c9078c, 16},
  };
  // The same point index serves for all the addresses, as run_point overwrites its table entry
  // before each run. Each case must take x and z from its one joint, the height from the entity's
  // base, and snap once.
  for (const auto& [address, j] : members) {
    SCOPED_TRACE(testing::Message() << std::hex << address);
    run_point(7, address, 0);
    EXPECT_EQ(joints, (std::vector<u32>{j}));
    expect_out({joint(j).x, BASE, joint(j).z});
    EXPECT_EQ(snaps.size(), 1u);
  }
}

TEST_F(Class14PointTest, SelectorDispatchAndItsDefault) {
  // Selector 20 reaches the second table's entry 16; the selector byte becomes the adjust.
  psp_store_u32(CLASS14_POINT_SELECTOR_CASES + 4 * 16, 0x09c907a8);
  run_point(2, 0x09c90350, 20);
  EXPECT_EQ(joints, (std::vector<u32>{26}));
  // Selector 2 (outside 4..50): joint 26 at index 2, 50 behind (adjust 2); joint 20 otherwise.
  psp_store_u32(ENTITY + 500, 0);
  run_point(2, 0x09c90350, 2);
  EXPECT_EQ(joints, (std::vector<u32>{26}));
  expect_out({26.0f, BASE, 2026.0f - 50.0f});
  run_point(5, 0x09c90350, 51);
  EXPECT_EQ(joints, (std::vector<u32>{20}));
  expect_out({20.0f, BASE, 2020.0f});
  // The default entry and a direct entry without adjust 2 add no offset.
  run_point(2, 0x09c907a4, 0);
  expect_out({26.0f, BASE, 2026.0f});
  // Here the whole selector byte is compared with 2: 0x82 differs from it, so joint 26 stays at z
  // 2026 instead of moving back to 1976.
  run_point(2, 0x09c907a8, 0x82);
  expect_out({26.0f, BASE, 2026.0f});
}

TEST_F(Class14PointTest, AheadSideAndBaseCases) {
  psp_store_u32(ENTITY + 500, 0x4000);  // a quarter turn: ahead is +x
  run_point(1, 0x09c90380, 0);
  // Joint 10 is moved 20 along the heading. At a quarter turn that is +x, so x becomes 30 and z
  // stays 2010.
  expect_out({10.0f + 20.0f, BASE, 2010.0f});
  // Beside: the position quad moved 85 along -z (index 2: +z), keeping its y.
  run_point(3, 0x09c9043c, 0);
  expect_out({50.0f, 60.0f, 70.0f - 85.0f});
  EXPECT_EQ(fl(OUT + 12), 9.0f);
  run_point(2, 0x09c9043c, 0);
  expect_out({50.0f, 60.0f, 70.0f + 85.0f});
  run_point(1, 0x09c9089c, 0);
  expect_out({21.0f, BASE, 2021.0f});
  run_point(1, 0x09c9089c, 3);
  expect_out({27.0f, BASE, 2027.0f});
  run_point(1, 0x09c908d8, 0);
  expect_out({27.0f, BASE, 2027.0f});
  run_point(1, 0x09c90e98, 0);
  expect_out({50.0f, BASE, 70.0f});
  EXPECT_TRUE(floors.empty());
}

TEST_F(Class14PointTest, FloorCases) {
  psp_store_u32(ENTITY + 500, 0);
  struct Case {
    u32 index, address, selector, joint;
    f32 ahead;
  };
  // Joint 38 needs both index 6 and a selector of 64, 65 or 54. Index 6 with 63, or index 5 with
  // 64, takes joint 35. With yaw 0 ahead is +z, so the first row ends at z 2038 + 60 = 2098.
  const Case cases[] = {
      {6, 0x09c908f4, 64, 38, 60.0f}, {6, 0x09c908f4, 65, 38, 60.0f}, {6, 0x09c908f4, 54, 38, 60.0f},
      {6, 0x09c908f4, 63, 35, 60.0f}, {5, 0x09c908f4, 64, 35, 60.0f}, {1, 0x09c90a2c, 64, 35, 30.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector * 100 + c.index);
    run_point(c.index, c.address, c.selector);
    EXPECT_EQ(joints, (std::vector<u32>{c.joint}));
    EXPECT_EQ(floors, (std::vector<f32>{1000.0f + c.joint}));
    expect_out({static_cast<f32>(c.joint), FLOOR, 2000.0f + c.joint + c.ahead});
  }
  // About 80 ahead with a random spread: x first, then z; 5 below the floor.
  randoms = {0x0000, 0x03FF};
  draws = 0;
  run_point(1, 0x09c90b14, 0);
  EXPECT_EQ(draws, 2u);
  expect_out({35.0f + 0.1f * -512.0f, FLOOR - 5.0f, 2035.0f + 80.0f + 0.1f * 511.0f});
}

TEST_F(Class14PointTest, KindJointFloorBySelectorOrKind) {
  struct Case {
    u32 kind, selector;
    s32 joint;
    u32 code;
  };
  // Selectors 48 and 11 choose the joint before the kind is looked at: kind 82 with selector 11
  // gets joint 30 and no task. With selector 0 kind 40 from the set gives code 48 and kind 41
  // gives 32. Selector 0x80 keeps joint 41 but makes no task.
  const Case cases[] = {{5, 48, 25, 0},   {82, 11, 30, 0},   {40, 0, 41, 48},     {41, 0, 41, 32},
                        {41, 0x80, 41, 0}, {36, 0, 1, 0},     {5, 0, -1, 0}};
  snap_code = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.selector);
    psp_store_u8(ENTITY + 488, c.kind);
    run_point(8, 0x09c90c64, c.selector);
    if (c.joint < 0) {
      EXPECT_TRUE(joints.empty());
      expect_out({-1.0f, -2.0f, -3.0f});
    } else {
      EXPECT_EQ(joints, (std::vector<u32>{static_cast<u32>(c.joint)}));
      expect_out({joint(c.joint).x, FLOOR, joint(c.joint).z});
    }
    EXPECT_EQ(tasks, c.code == 0 ? std::vector<u32>{} : std::vector<u32>{c.code});
  }
}

// Every kind against the two groups: group A gets joint 41 on the floor and a task code, group
// B joint 1, any other kind nothing.
TEST_F(Class14PointTest, KindJointFloorGroupsOfEveryKind) {
  const std::vector<u32> a = {82, 78, 40, 34, 44, 26, 22, 46, 21, 39, 20, 47, 17, 45,
                              15, 43, 14, 49, 41, 11, 8,  38, 6,  37, 42, 1};
  snap_code = 1;
  for (u32 kind = 0; kind < 100; ++kind) {
    SCOPED_TRACE(kind);
    psp_store_u8(ENTITY + 488, kind);
    run_point(8, 0x09c90c64, 0);
    const bool in_a = std::find(a.begin(), a.end(), kind) != a.end();
    const bool in_b = kind == 71 || kind == 36 || kind == 2;
    EXPECT_EQ(joints, in_a ? std::vector<u32>{41} : in_b ? std::vector<u32>{1} : std::vector<u32>{});
    EXPECT_EQ(tasks.size(), in_a ? 1u : 0u);
    // The kind-joint case's task codes take the same group and 88 and 76.
    run_point(1, 0x09c8fd94, 0);
    EXPECT_EQ(tasks.size(), in_a || kind == 88 || kind == 76 ? 1u : 0u);
  }
}

TEST_F(Class14PointTest, JointMatrixCases) {
  // A joint turned a quarter about y: x axis (0, 0, -1), y axis (0, 1, 0), z axis (1, 0, 0), at
  // (100, 200, 300).
  const f32 m[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 100, 200, 300, 1};
  for (u32 i = 0; i < 16; ++i) psp_store_float(MATRICES + 4 * i, m[i]);
  psp_store_u8(ENTITY + 488, 5);
  // Kind 5 reads joint 36 and kind 36 reads joint 51. The 160 is 80 times the 2.0 stored at entity
  // + 552. Since the joint's z axis points along +x here, the move shows in x.
  run_point(1, 0x09c90eb4, 0);
  EXPECT_EQ(matrix_joints, (std::vector<u32>{36}));
  expect_out({100.0f + 160.0f, 200.0f, 300.0f});  // 80 x 2.0 along its z axis
  psp_store_u8(ENTITY + 488, 36);
  run_point(1, 0x09c90eb4, 0);
  EXPECT_EQ(matrix_joints, (std::vector<u32>{51}));
  run_point(1, 0x09c90fc8, 0);
  EXPECT_EQ(matrix_joints, (std::vector<u32>{51}));
  expect_out({100.0f + 151.9f, 200.0f - 23.7f, 300.0f});
  psp_store_u8(ENTITY + 488, 71);
  run_point(1, 0x09c90fc8, 0);
  expect_out({100.0f + 151.9f, 200.0f - 23.7f, 300.0f});
  psp_store_u8(ENTITY + 488, 6);
  run_point(1, 0x09c90fc8, 0);
  EXPECT_EQ(matrix_joints, (std::vector<u32>{36}));
  expect_out({100.0f + 100.0f, 200.0f, 300.0f});
  // Joint 2 moved 65 to the side along the entity's yaw (not the joint's), at base height.
  EXPECT_EQ(fl(OUT + 12), -4.0f);  // the output's w stays
  psp_store_u32(ENTITY + 500, 0x4000);
  run_point(1, 0x09c910f8, 0);
  EXPECT_EQ(matrix_joints, (std::vector<u32>{2}));
  // Yaw 0x4000 puts the side direction on z, giving 365 for selector 0 and 235 for selector 1. The
  // joint's own height of 200 gives way to the base.
  expect_out({100.0f, BASE, 300.0f + 65.0f});
  run_point(1, 0x09c910f8, 1);
  expect_out({100.0f, BASE, 300.0f - 65.0f});
}

TEST_F(Class14PointTest, ExtraOffsetCase) {
  put_quad(EXTRA, 5.0f, 6.0f, 7.0f, 8.0f);
  psp_store_u32(ENTITY + 500, 0x8000);  // a half turn
  run_point(30, 0x09c911f0, 12);
  EXPECT_EQ(joints, (std::vector<u32>{12}));
  // The half turn reverses the offset's x and z, so joint 12 ends at (7, 2005). The offset's y of
  // 6 is dropped for the base height, while its w of 8 is kept.
  expect_out({12.0f - 5.0f, BASE, 2012.0f - 7.0f});
  EXPECT_EQ(fl(OUT + 12), 8.0f);
  // No entity: the caller's vector as it is.
  run_point(30, 0x09c911f0, 12, 0);
  EXPECT_TRUE(joints.empty());
  expect_out({5.0f, 6.0f, 7.0f});
  EXPECT_EQ(fl(OUT + 12), 8.0f);
  // The floor snap still runs without an entity: it receives 0 in a0 and the whole index value,
  // 0xAB00 | 30 = 0xAB1E.
  EXPECT_EQ(snaps[0], (Snap{0, OUT, 0xAB1E}));
}

}  // namespace
