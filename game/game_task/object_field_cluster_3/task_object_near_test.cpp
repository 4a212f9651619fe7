// The nearby task-object test: the radius of each subtype at and just past its edge, the height
// bound, the classes and subtypes that never match, and a walk that goes on past a match.
#include <gtest/gtest.h>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;

constexpr u32 MANAGER = 0x08C20000;
constexpr u32 OBJECT = 0x08C00000;   // the queried object, position at +512
constexpr u32 TASKS = 0x08C10000;    // task objects, 0x100 apart

class TaskObjectNearTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(0x09C18FD0, MANAGER);
    place(OBJECT + 512, 1000.0f, 50.0f, -2000.0f);
  }
  static void place(u32 at, f32 x, f32 y, f32 z) {
    psp_store_float(at, x);
    psp_store_float(at + 4, y);
    psp_store_float(at + 8, z);
    psp_store_float(at + 12, 1.0f);
  }
  // Links task objects i = 0..n-1 in order; object i is at `TASKS + 0x100 i`.
  void link(u32 n) {
    psp_store_u32(MANAGER + 0x502C, n == 0 ? 0 : TASKS);
    for (u32 i = 0; i < n; ++i) psp_store_u32(TASKS + 0x100 * i + 4, i + 1 < n ? TASKS + 0x100 * (i + 1) : 0);
  }
  static void task(u32 i, u32 cls, u32 subtype, f32 dx, f32 dy, f32 dz) {
    const u32 t = TASKS + 0x100 * i;
    psp_store_u8(t + 12, cls);
    psp_store_u8(t + 13, subtype);
    place(t + 64, 1000.0f + dx, 50.0f + dy, -2000.0f + dz);
  }
  u32 query() {
    reg(R_A0) = OBJECT;
    run(gt::task_global_query::address);
    return reg(R_V0);
  }
};

TEST_F(TaskObjectNearTest, EmptyListReadsNoObject) {
  link(0);
  psp_store_u32(MANAGER + 0x502C, 0);
  EXPECT_EQ(query(), 0u);
}

TEST_F(TaskObjectNearTest, RadiusPerSubtypeIsInclusive) {
  struct Case {
    u32 cls, subtype;
    f32 dx, dy, dz;
    u32 expected;
  };
  const Case CASES[] = {
      {10, 1, 600.0f, 600.0f, 0.0f, 1},     {10, 1, 600.01f, 0.0f, 0.0f, 0}, {10, 1, 0.0f, 600.01f, 0.0f, 0},
      {10, 1, 0.0f, -600.0f, 0.0f, 1},      {10, 1, 0.0f, -600.01f, 0.0f, 0}, {10, 1, 360.0f, 0.0f, -480.0f, 1},
      {10, 6, 450.0f, 0.0f, 0.0f, 0},       {10, 0, 450.0f, 0.0f, 0.0f, 1},  {10, 7, 0.0f, 0.0f, -450.0f, 1},
      {10, 6, 0.0f, 0.0f, 440.0f, 1},       {10, 0, 0.0f, 500.0f, 0.0f, 1},  {10, 7, 0.0f, 500.5f, 0.0f, 0},
      {10, 0, 300.0f, 0.0f, 400.0f, 1},     {10, 0, 300.0f, 0.0f, 400.1f, 0},
      {10, 2, 0.0f, 0.0f, 0.0f, 0},         {10, 3, 0.0f, 0.0f, 0.0f, 0},    {10, 4, 0.0f, 0.0f, 0.0f, 0},
      {10, 5, 0.0f, 0.0f, 0.0f, 0},         {10, 8, 0.0f, 0.0f, 0.0f, 0},    {10, 255, 0.0f, 0.0f, 0.0f, 0},
      {9, 0, 0.0f, 0.0f, 0.0f, 0},          {11, 1, 0.0f, 0.0f, 0.0f, 0},    {0, 0, 0.0f, 0.0f, 0.0f, 0},
      {10, 0, 0.0f, 1e6f, 0.0f, 0},
  };
  link(1);
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "class " << c.cls << " subtype " << c.subtype << " d " << c.dx << " "
                                    << c.dy << " " << c.dz);
    task(0, c.cls, c.subtype, c.dx, c.dy, c.dz);
    EXPECT_EQ(query(), c.expected);
  }
}

TEST_F(TaskObjectNearTest, NanPositionFailsBothTests) {
  link(1);
  task(0, 10, 0, 0.0f, 0.0f, 0.0f);
  psp_store_u32(TASKS + 68, 0x7FC00000);  // y NaN: the height test fails
  EXPECT_EQ(query(), 0u);
  task(0, 10, 0, 0.0f, 0.0f, 0.0f);
  psp_store_u32(TASKS + 64, 0x7FC00000);  // x NaN: the distance test fails
  EXPECT_EQ(query(), 0u);
}

TEST_F(TaskObjectNearTest, WalksTheWholeListAndLeavesMemoryAlone) {
  link(4);
  task(0, 10, 2, 0.0f, 0.0f, 0.0f);
  task(1, 10, 6, 10.0f, 0.0f, 0.0f);     // the match
  task(2, 10, 0, 5000.0f, 0.0f, 0.0f);   // far: does not undo it
  task(3, 3, 0, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(query(), 1u);
  task(1, 10, 6, 5000.0f, 0.0f, 0.0f);
  task(3, 10, 7, 0.0f, -20.0f, 0.0f);    // the last object matches
  EXPECT_EQ(query(), 1u);
  task(3, 10, 7, 0.0f, -2000.0f, 0.0f);
  EXPECT_EQ(query(), 0u);
  // the object's and the task objects' positions are read, never written
  EXPECT_EQ(psp_load_float(OBJECT + 516), 50.0f);
  EXPECT_EQ(psp_load_float(TASKS + 0x300 + 68), -1950.0f);
}

}  // namespace
