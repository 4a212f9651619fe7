// The task's message file: loading by language, the wait for the read, release, and the lookups
// with their "no message" answers and unaligned tables.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Exercises the message file's loader, release and lookups against a faked resource registry and
// file system. The loader is polled: one call starts the read and records the file id, later calls
// ask for the read's status, and 1 is returned once the file is in place. The fakes share
// block_registered, so an allocation or a release changes what the next registry search finds. The
// lookup tests build a small file in that block and check the addresses returned for it.
constexpr u32 TASK = 0x08B10000;
constexpr u32 WORK_AREA = 0x08100000;
constexpr u32 REGISTRY = 0x08B20000;
constexpr u32 FILE_SYSTEM = 0x08B30000;
constexpr u32 FS_VTABLE = 0x08B31000;
constexpr u32 FS_SIZE = 0x08B40000;
constexpr u32 FS_READ = 0x08B40010;
constexpr u32 FS_STATUS = 0x08B40020;
constexpr u32 BLOCK = 0x08C00000;

// Sets up language 2 with no file held, so the first load has to start a read. Tests steer the
// fakes through the fields at the end of the class.
class TaskMsgTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(WORK_AREA + WORK_AREA_LANGUAGE, 2);
    // File ids are 0x300 plus the language number, so the id in a request shows which language was
    // used: 2 gives 0x302.
    for (u32 language = 0; language < 4; ++language) psp_store_u16(TASK_MSG_MSG_FILE_IDS + 2 * language, 0x300 + language);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(FILE_SYSTEM_PTR, FILE_SYSTEM);
    psp_store_u32(FILE_SYSTEM, FS_VTABLE);
    // The loader calls the file system through its function table, at these three offsets for
    // size, read and status.
    psp_store_u32(FS_VTABLE + 0x18, FS_SIZE);
    psp_store_u32(FS_VTABLE + 0x34, FS_READ);
    psp_store_u32(FS_VTABLE + 0x38, FS_STATUS);
    psp_store_u16(TASK + GAME_TASK_MSG_FILE_ID, GAME_TASK_NO_MSG_FILE);

    fake_fn(eb::res_registry_find::address, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      EXPECT_EQ(reg(R_A1), 4u);
      reg(R_V0) = block_registered ? BLOCK : 0;
    });
    fake_fn(eb::res_registry_free_id::address, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      EXPECT_EQ(reg(R_A1), 4u);
      block_registered = false;
    });
    fake_logged(eb::res_registry_alloc::address, "alloc", [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      EXPECT_EQ(reg(R_A1), 4u);
      // A successful allocation registers the block, so a later search finds it. A failed one
      // leaves the registry empty and returns 0.
      block_registered = alloc_succeeds;
      reg(R_V0) = alloc_succeeds ? BLOCK : 0;
    });
    fake_logged(FS_SIZE, "size", [this] {
      EXPECT_EQ(reg(R_A0), FILE_SYSTEM);
      // An arbitrary size, which must come back as a2 of the allocation.
      reg(R_V0) = 0x1234;
    });
    fake_logged(FS_READ, "read");
    fake_fn(FS_STATUS, [this] {
      EXPECT_EQ(reg(R_A0), FILE_SYSTEM);
      // Nonzero means the read is still running; the loader finishes at 0.
      reg(R_V0) = read_pending;
    });
  }

  // One poll of the loader. Its v0 is 1 when the wanted file is in place and 0 otherwise.
  u32 load() {
    reg(R_A0) = TASK;
    run(gt::task_msg_file_load::address);
    return reg(R_V0);
  }
  static u32 held_id() { return psp_load_u16(TASK + GAME_TASK_MSG_FILE_ID); }
  static u32 state() { return psp_load_u8(TASK + GAME_TASK_MSG_LOAD_STATE); }

  bool block_registered = false;
  bool alloc_succeeds = true;
  u32 read_pending = 1;
  // From call_log: the sizes registered (a2 of each alloc), the files sized (a1), and the reads.
  std::vector<u32> allocated() const { return args_of(eb::res_registry_alloc::address, 2); }
  std::vector<u32> sized() const { return args_of(FS_SIZE, 1); }
  std::vector<guest_call> reads() const { return calls_of(FS_READ); }
};

// Follows one load from the request to the idle state, then polls again with the same language.
TEST_F(TaskMsgTest, LoadReadsTheLanguagesFileThenWaitsForTheRead) {
  EXPECT_EQ(load(), 0u);
  EXPECT_EQ(sized(), std::vector<u32>{0x302});
  EXPECT_EQ(allocated(), std::vector<u32>{0x1234});
  ASSERT_EQ(reads().size(), 1u);
  const guest_call r = reads()[0];
  EXPECT_EQ(r.arg(0), FILE_SYSTEM);
  EXPECT_EQ(r.arg(1), 0x302u);
  EXPECT_EQ(r.arg(2), BLOCK);
  // The length argument with all bits set asks for the whole file.
  EXPECT_EQ(r.arg(3), 0xFFFFFFFFu);
  EXPECT_EQ(r.arg(4), 0u);  // t0-t2
  EXPECT_EQ(r.arg(5), 0u);
  EXPECT_EQ(r.arg(6), 1u);
  // The id is recorded when the read starts, not when it ends. It is the load state of 1 that
  // keeps the next call from taking the file as ready.
  EXPECT_EQ(held_id(), 0x302u);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(calls(eb::res_registry_free_id::address), 0);  // nothing was registered

  EXPECT_EQ(load(), 0u);  // still reading
  EXPECT_EQ(state(), 1u);
  read_pending = 0;
  EXPECT_EQ(load(), 1u);
  EXPECT_EQ(state(), 0u);
  // Two status calls for three polls: the first poll starts the read and returns 0 without asking
  // for its status.
  EXPECT_EQ(calls(FS_STATUS), 2);

  EXPECT_EQ(load(), 1u);  // the same language: no file-system call
  EXPECT_EQ(reads().size(), 1u);
  EXPECT_EQ(calls(FS_SIZE), 1);
  EXPECT_EQ(calls(FS_STATUS), 2);
  // The held id is compared before the registry is searched, so the repeated call causes no second
  // search.
  EXPECT_EQ(calls(eb::res_registry_find::address), 1);
}

// The held id 0x302 no longer matches language 1, whose file is 0x301. The old block has to be
// freed before the new allocation because both use registry id 4.
TEST_F(TaskMsgTest, ANewLanguageFreesTheHeldBlockAndReadsAgain) {
  psp_store_u16(TASK + GAME_TASK_MSG_FILE_ID, 0x302);
  block_registered = true;
  psp_store_u32(WORK_AREA + WORK_AREA_LANGUAGE, 1);
  EXPECT_EQ(load(), 0u);
  EXPECT_EQ(calls(eb::res_registry_free_id::address), 1);
  EXPECT_EQ(sized(), std::vector<u32>{0x301});
  EXPECT_EQ(held_id(), 0x301u);
  EXPECT_EQ(state(), 1u);
}

TEST_F(TaskMsgTest, OtherStatesAndAFailedAllocationChangeNothing) {
  // The loader acts on states 0 and 1. With any other value it returns 0 and leaves the state and
  // the id as they are.
  for (u32 s : {2u, 0xFFu}) {
    psp_store_u8(TASK + GAME_TASK_MSG_LOAD_STATE, s);
    EXPECT_EQ(load(), 0u);
    EXPECT_EQ(state(), s);
    EXPECT_EQ(held_id(), GAME_TASK_NO_MSG_FILE);
  }
  EXPECT_EQ(calls(FS_STATUS) + calls(FS_SIZE) + calls(eb::res_registry_find::address), 0);

  psp_store_u8(TASK + GAME_TASK_MSG_LOAD_STATE, 0);
  // After a failed allocation neither the id nor the state may change. Otherwise the next call
  // would wait for a read that was never started.
  alloc_succeeds = false;
  EXPECT_EQ(load(), 0u);
  EXPECT_EQ(reads().size(), 0u);
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(held_id(), GAME_TASK_NO_MSG_FILE);
  alloc_succeeds = true;
  EXPECT_EQ(load(), 0u);  // tried again on the next frame
  EXPECT_EQ(reads().size(), 1u);
}

// Release is called in the middle of a load here. Both resets matter: a state left at 1 would make
// the next load ask for a status instead of reading, and an id left at 0x302 would make it report
// a freed file as ready.
TEST_F(TaskMsgTest, ReleaseForgetsTheFileSoTheNextLoadReadsIt) {
  psp_store_u16(TASK + GAME_TASK_MSG_FILE_ID, 0x302);
  psp_store_u8(TASK + GAME_TASK_MSG_LOAD_STATE, 1);
  block_registered = true;
  reg(R_A0) = TASK;
  run(gt::task_msg_file_release::address);
  EXPECT_EQ(calls(eb::res_registry_free_id::address), 1);
  EXPECT_EQ(held_id(), GAME_TASK_NO_MSG_FILE);
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(load(), 0u);
  EXPECT_EQ(reads().size(), 1u);
}

// Places two tables in the block and registers it, so the lookups can run without a load.
class TaskMsgLookupTest : public TaskMsgTest {
 protected:
  static constexpr u32 TABLE0 = BLOCK + 0x20;
  static constexpr u32 TABLE1 = BLOCK + 0x41;  // odd: its entries are read byte by byte

  void SetUp() override {
    TaskMsgTest::SetUp();
    block_registered = true;
    // The file header holds table offsets counted from the start of the block, table 0 at 8 and
    // table 1 at 12.
    psp_store_u32(BLOCK + 8, TABLE0 - BLOCK);
    psp_store_u32(BLOCK + 12, TABLE1 - BLOCK);
    // Entries are offsets from the start of their table, and 0xFFFFFFFF marks a number without a
    // message.
    const u32 table0[] = {0x100, 0x104, 0xFFFFFFFF, 0x10C, 0x110, 0x114};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(TABLE0 + 4 * i, table0[i]);
    const u32 table1[] = {0x200, 0xFFFFFFFF, 0x12345678};
    // Written low byte first, so 0x12345678 is stored as 78 56 34 12, the order in which the
    // lookup puts the bytes together.
    for (u32 i = 0; i < 3; ++i)
      for (u32 b = 0; b < 4; ++b) psp_store_u8(TABLE1 + 4 * i + b, table1[i] >> (8 * b));
  }
  u32 lookup(u32 address, u32 a1, u32 a2 = 0) {
    reg(R_A0) = TASK;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    run(address);
    return reg(R_V0);
  }
};

// Only the low 16 bits of the number count: 0x10005 is message 5, at table 0 plus 0x114, and
// 0x1FFFF becomes 0xFFFF, which means no message.
TEST_F(TaskMsgLookupTest, MessagesByTableAndNumber) {
  struct Case {
    u32 table, number, expected;
  };
  const Case cases[] = {
      {0, 0, TABLE0 + 0x100},  {0, 1, TABLE0 + 0x104},          {0, 2, 0},
      {0, 0x10005, TABLE0 + 0x114},                             {0, 0xFFFF, 0},
      {0, 0x1FFFF, 0},         {1, 0, TABLE1 + 0x200},          {1, 1, 0},
      {1, 2, TABLE1 + 0x12345678},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.table << ":" << c.number);
    EXPECT_EQ(lookup(gt::task_msg_entry_lookup::address, c.table, c.number), c.expected);
    const u32 fixed = c.table == 0 ? u32{gt::task_msg_entry0_lookup::address} : u32{gt::data_block_entry_lookup::address};
    // The fixed entries take the number in a1 and move it to a2 themselves, so the 0x77 passed
    // there must have no effect.
    EXPECT_EQ(lookup(fixed, c.number, 0x77), c.expected);
  }
  EXPECT_EQ(lookup(gt::task_msg_table_base::address, 1), TABLE1);
}

// With no block registered the table base is 0 and no offset is added to it, so the lookups return
// 0 instead of a small bogus address.
TEST_F(TaskMsgLookupTest, NoFileGivesNoMessage) {
  block_registered = false;
  EXPECT_EQ(lookup(gt::task_msg_table_base::address, 0), 0u);
  EXPECT_EQ(lookup(gt::task_msg_entry_lookup::address, 0, 1), 0u);
  EXPECT_EQ(lookup(gt::data_block_entry_lookup::address, 0), 0u);
}

}  // namespace
