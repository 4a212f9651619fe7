// Actor class destructors and small object routines: the family's null object and delete flags,
// the task actor table's destructor, and the texture slots of the file-table entries.
#include <gtest/gtest.h>

#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Checks the deleting destructors, the table destructor and the two texture-slot routines by
// running them against faked callees. The fixture plants the table pointers the routines load and
// replaces the base destructor, the release routine and the file-table lookup. The fakes check the
// registers at the moment of the call, while the tests check v0, memory and call counts
// afterwards. Call counts run on through a test, so loops compare differences.
constexpr u32 OBJECT = 0x08C00000;
constexpr u32 FILE_TABLE = 0x08C10000;
constexpr u32 SLOT_TABLE = 0x08C20000;

class ActorClassesTest : public TaskCoreTest {
 protected:
  u32 stored = 0;  // word +0 when the base destructor ran

  // The base fixture has to be set up first. The fakes and pointers here are then in place for
  // each test, which adds fakes of its own for callees only it reaches.
  void SetUp() override {
    TaskCoreTest::SetUp();
    // Reads word +0 before overwriting it with the base table, as a base destructor would. That
    // way the test can tell that the class's own table was stored before this call and not after
    // it.
    fake_fn(gt::actor_base_destructor::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), OBJECT);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      stored = psp_load_u32(kit::reg(R_A0));
      psp_store_u32(kit::reg(R_A0), GAME_ACTOR_TABLE);
    });
    fake_fn(eb::empty_leaf_0886454c::address, [] { EXPECT_EQ(kit::reg(R_A0), OBJECT); });
    // Literal addresses of the two pointer words. The fakes expect the routines to hand these
    // values on in a0.
    psp_store_u32(0x09A4F0D0, FILE_TABLE);
    psp_store_u32(0x089CBBE0, SLOT_TABLE);
    // Keys 10, 11, 12 sit in entries 0, 1, 2; others are missing.
    fake_fn(eb::record_halfword2_match::address, [] {
      EXPECT_EQ(kit::reg(R_A0), FILE_TABLE);
      const u32 key = kit::reg(R_A1);
      // A miss gives all ones. Upload compares its low byte with 0xFF, while reserve adds 37 to it
      // untested.
      kit::reg(R_V0) = key >= 10 && key <= 12 ? key - 10 : 0xFFFFFFFF;
    });
  }
};

TEST_F(ActorClassesTest, DeletingDestructorsStoreTheirTableAndDeleteByTheFlag) {
  const struct {
    u32 entry, table;
  } classes[] = {
      {gt::psp_func_09AB46F0::address, 0x089BBE7C}, {gt::psp_func_09AB4750::address, 0x089BBD80},
      {gt::psp_func_09AB47B0::address, 0x089BBC84}, {gt::psp_func_09AB4810::address, 0x089BBB88},
      {gt::psp_func_09AB4870::address, 0x089BBA8C}, {gt::psp_func_09AB48D0::address, 0x089BB990},
      {gt::psp_func_09AB4930::address, 0x089BB894}, {gt::psp_func_09AB4990::address, 0x089BB798},
      {gt::psp_func_09AB49F0::address, 0x089BB69C}, {gt::psp_func_09AB4A50::address, 0x089BB5A0},
      {gt::psp_func_09AB4AB0::address, 0x089BB4A4},
  };
  for (const auto& c : classes) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry);
    // A null object must return ahead of the frame and the table store, so even with delete flag 1
    // the base destructor's count stays put.
    const u32 base = calls(gt::actor_base_destructor::address);
    reg(R_A0) = 0;
    reg(R_A1) = 1;
    run(c.entry);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(calls(gt::actor_base_destructor::address), base);

    // Only the low halfword counts, read as signed: 0x10000 gives 0 and 0xFFFF gives -1, so
    // neither frees, while 1 and 0x7FFF (32767) do.
    for (const u32 flag : {0x00010000u, 0xFFFFu, 0u, 1u, 0x7FFFu}) {
      const u32 deletes = calls(eb::empty_leaf_0886454c::address);
      reg(R_A0) = OBJECT;
      reg(R_A1) = flag;
      run(c.entry);
      EXPECT_EQ(reg(R_V0), OBJECT);
      EXPECT_EQ(stored, c.table);
      EXPECT_EQ(psp_load_u32(OBJECT), GAME_ACTOR_TABLE);
      EXPECT_EQ(calls(eb::empty_leaf_0886454c::address) - deletes, flag == 1 || flag == 0x7FFF ? 1u : 0u) << flag;
    }
  }
}

TEST_F(ActorClassesTest, TaskActorTableDestroyClearsThePointer) {
  fake_fn(eb::operator_delete::address, [] { EXPECT_EQ(kit::reg(R_A0), OBJECT); });
  // 0x8001 is negative as a signed halfword and 0x10000 has a zero low half, so of these flags
  // only 1 deletes. The global pointer is cleared whatever the flag.
  for (const u32 flag : {0u, 1u, 0x10000u, 0x8001u}) {
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, OBJECT);
    const u32 before = calls(eb::operator_delete::address);
    reg(R_A0) = OBJECT;
    reg(R_A1) = flag;
    run(gt::task_actor_table_destroy::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(TASK_ACTOR_SLOTS_PTR), 0u);
    EXPECT_EQ(calls(eb::operator_delete::address) - before, flag == 1 ? 1u : 0u) << flag;
  }
  // With a null table the routine returns before its store, so the global pointer must survive.
  psp_store_u32(TASK_ACTOR_SLOTS_PTR, OBJECT);
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  run(gt::task_actor_table_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(TASK_ACTOR_SLOTS_PTR), OBJECT);
}

TEST_F(ActorClassesTest, TextureSlotsFollowTheFileEntries) {
  fake_fn(eb::texture_slot_upload::address, [] {
    EXPECT_EQ(kit::reg(R_A0), SLOT_TABLE);
    EXPECT_EQ(kit::reg(R_A1), 39u);
  });
  // Key 12 is entry 2, giving slot 37 + 2 = 39. Key 99 has no entry and must not reach the upload,
  // which leaves one call for both runs.
  reg(R_A1) = 12;
  run(gt::task_texture_slot_upload::address);
  reg(R_A1) = 99;
  run(gt::task_texture_slot_upload::address);
  EXPECT_EQ(calls(eb::texture_slot_upload::address), 1u);

  u32 slot = 0;
  fake_fn(eb::texture_slot_alloc::address, [&slot] {
    EXPECT_EQ(kit::reg(R_A0), SLOT_TABLE);
    EXPECT_EQ(kit::reg(R_A2), 0x4000u);
    EXPECT_EQ(kit::reg(R_A3), 0xFFFFFFFFu);
    slot = kit::reg(R_A1);
    kit::reg(R_V0) = 0x5A;
  });
  // Key 99 shows the wrap: 0xFFFFFFFF + 37, cut to a byte, is 36, and the allocation still takes
  // place.
  for (const auto& c : {std::pair<u32, u32>{10, 37}, {11, 38}, {99, 36}}) {
    reg(R_A1) = c.first;
    reg(R_A2) = 0x4000;
    run(gt::task_texture_slot_reserve::address);
    EXPECT_EQ(slot, c.second);
    EXPECT_EQ(reg(R_V0), 0x5Au);
  }
}

}  // namespace
