// The area data load sequence: steps run on into each other until one waits, the read-ahead copy
// of the area file, the shortened path for the same area, and the finished sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/game_state.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses of the records the load sequence reaches through the pointer globals written in
// SetUp.
constexpr u32 TASK = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 STORE = 0x08B10000;
constexpr u32 FILE_SYSTEM = 0x08B20000;
constexpr u32 FS_VTABLE = 0x08B21000;
constexpr u32 FS_STATUS = 0x08B22000;
constexpr u32 AREA_MANAGER = 0x08B30000;
constexpr u32 PLAY_STATUS = 0x08B40000;
constexpr u32 SOUND_MANAGER = 0x08B50000;
// There is no entry for step 7: the sequence compares with its finished value before it reads the
// table.
constexpr u32 STEPS[7] = {0x09a62c60, 0x09a62cfc, 0x09a62d4c, 0x09a62d84, 0x09a62db4, 0x09a62df0, 0x09a62e20};

// Runs the real load sequence over a small file store in guest memory. The members at the end
// decide which wait holds, and each fake checks the object it is handed, so a wrong record in a0
// fails at the call itself.
class AreaLoadTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    for (u32 i = 0; i < 7; ++i) psp_store_u32(AREA_LOAD_STEPS + 4 * i, STEPS[i]);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    // Area 0x20 asks for file 0x20 + 0x16B0 = 0x16D0, the number expected in the load call.
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0x20);
    psp_store_u32(FILE_CACHE_PTR, STORE);
    psp_store_u32(FILE_SYSTEM_PTR, FILE_SYSTEM);
    psp_store_u32(FILE_SYSTEM, FS_VTABLE);
    psp_store_u32(FS_VTABLE + 0x38, FS_STATUS);
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATUS);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    fake_fn(FS_STATUS, [this] {
      EXPECT_EQ(reg(R_A0), FILE_SYSTEM);
      reg(R_V0) = fs_busy;
    });
    fake_logged(eb::file_entry_load::address, "load", [this] {
      EXPECT_EQ(reg(R_A0), STORE);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
    });
    fake_logged(eb::file_entry_copy::address, "copy", [this] {
      EXPECT_EQ(reg(R_A0), STORE);
    });
    // A nonzero answer means that entry 0 is still being read and holds the sequence at step 1.
    fake_fn(eb::resource_record_check::address, [this] {
      EXPECT_EQ(reg(R_A0), STORE);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = entry_reading;
    });
    fake_logged(eb::area_setup_from_file::address, "setup", [this] {
      EXPECT_EQ(reg(R_A0), AREA_MANAGER);
      EXPECT_EQ(reg(R_A2), 1u);
    });
    fake_logged(eb::play_status_area_load_begin::address, "status_begin", [this] {
      EXPECT_EQ(reg(R_A0), PLAY_STATUS);
    });
    fake_logged(eb::file_read_status::address, "status_poll", [this] {
      EXPECT_EQ(reg(R_A0), PLAY_STATUS);
      reg(R_V0) = status_reading;
    });
    fake_logged(eb::play_status_area_objects_setup::address, "objects", [this] {
      EXPECT_EQ(reg(R_A0), PLAY_STATUS);
    });
    fake_logged(eb::sound_file_voice_call::address, "sound_poll", [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      reg(R_V0) = sound_busy;
    });
    // The area's bank sequence is this part's own and runs for real: its post marks its place.
    fake_logged(eb::voice_layer_update::address, "banks", [this] {
      EXPECT_EQ(reg(R_A1), 6u);
    });
  }
  // Runs the sequence once, as a frame would, and returns v0: 1 when finished, 0 when a step
  // waits. The call log is emptied first, so log() shows this run alone.
  u32 load() {
    call_log.clear();
    reg(R_A0) = TASK;
    run(gt::area_data_load_step::address);
    return reg(R_V0);
  }
  static u32 step() { return psp_load_u32(TASK + GAME_TASK_LOAD_STEP); }
  // Only the entry read waits by default, so a run from step 0 stops at step 1 unless a test
  // clears entry_reading.
  u32 fs_busy = 0, entry_reading = 1, status_reading = 0, sound_busy = 0;
  // The calls in call_log as the test reads them.
  std::vector<std::string> log() const {
    // Keeps the order of the calls and drops those not named here. For a load the number is the
    // file id; for a copy, the destination entry and then the source entry.
    std::vector<std::string> out;
    for (const guest_call& c : call_log) {
      if (c.name == "load") out.push_back("load " + std::to_string(c.arg(2)));
      if (c.name == "copy") out.push_back("copy " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2)));
      if (c.name == "setup") out.push_back("setup " + std::to_string(c.arg(1)));
      if (c.name == "status_begin") out.push_back("status begin");
      if (c.name == "status_poll") out.push_back("status poll");
      if (c.name == "objects") out.push_back("objects");
      if (c.name == "sound_poll") out.push_back("sound poll");
      if (c.name == "banks") out.push_back("banks");
    }
    return out;
  }
};

TEST_F(AreaLoadTest, ReadsTheFileThenRunsOnUntilDone) {
  fs_busy = 1;
  EXPECT_EQ(load(), 0u);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(step(), 0u);
  fs_busy = 0;
  EXPECT_EQ(load(), 0u);
  EXPECT_EQ(log(), (std::vector<std::string>{"load " + std::to_string(0x20 + 0x16B0)}));
  EXPECT_EQ(step(), 1u);  // waits for entry 0
  entry_reading = 0;
  // Entry 0 lies at the start of the store: flag 0x2 marks it loaded and the word at +4 is its
  // buffer, which becomes the set-up's file argument.
  psp_store_u16(STORE + 0, 0x2);
  psp_store_u32(STORE + 4, 0x09000000);
  status_reading = 1;
  EXPECT_EQ(load(), 0u);
  EXPECT_EQ(log(), (std::vector<std::string>{"setup " + std::to_string(0x09000000), "status begin", "status poll"}));
  EXPECT_EQ(step(), 3u);
  status_reading = 0;
  // Step 4 polls the sound before it sets up the objects, so a busy sound must leave "objects" out
  // of the log.
  sound_busy = 1;
  EXPECT_EQ(load(), 0u);
  EXPECT_EQ(log(), (std::vector<std::string>{"status poll", "sound poll"}));
  EXPECT_EQ(step(), 4u);
  sound_busy = 0;
  EXPECT_EQ(load(), 1u);
  // The three sound polls come from step 4, step 5 and the bank sequence, which polls after its
  // post in step 6.
  EXPECT_EQ(log(), (std::vector<std::string>{"sound poll", "objects", "sound poll", "banks", "sound poll"}));
  EXPECT_EQ(step(), 7u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_BANK_STEP), 0u);
  EXPECT_EQ(load(), 1u);  // finished: nothing more
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(step(), 7u);
}

// With the bank step at 1 the post is not repeated, only polled. While the answer's low byte is 0,
// the load stays at step 6.
TEST_F(AreaLoadTest, WaitsForTheAreaBanks) {
  psp_store_u32(TASK + GAME_TASK_LOAD_STEP, 6);
  psp_store_u32(TASK + GAME_TASK_BANK_STEP, 1);  // posted on an earlier frame
  sound_busy = 1;
  EXPECT_EQ(load(), 0u);
  EXPECT_EQ(log(), (std::vector<std::string>{"sound poll"}));
  EXPECT_EQ(step(), 6u);
  sound_busy = 0;
  EXPECT_EQ(load(), 1u);
  EXPECT_EQ(step(), 7u);
}

TEST_F(AreaLoadTest, AnEntryWithoutDataIsSetUpAsZero) {
  psp_store_u32(TASK + GAME_TASK_LOAD_STEP, 1);
  entry_reading = 0;
  // Flag 0x1 without 0x2 is not loaded, so the set-up gets 0 even though the buffer word is
  // filled.
  psp_store_u16(STORE + 0, 0x1);
  psp_store_u32(STORE + 4, 0x09000000);
  // Stops the run at step 4; only the first call matters here.
  sound_busy = 1;
  load();
  EXPECT_EQ(log()[0], "setup 0");
}

TEST_F(AreaLoadTest, ReadAheadEntry) {
  struct Case {
    u32 flags, id;
    bool copied;
  };
  // The sequence cuts the id to 16 bits before comparing. Without that, 0x116AF could never equal
  // the 16-bit id held in the entry.
  const u32 file = 0xFFFF + 0x16B0 - 0x10000;  // area 0xFFFF gives 0x16AF
  // Either flag 0x1 or 0x2 makes entry 21 count as holding its file. With neither, its id is taken
  // as 0xFFFF and the file is loaded afresh, as it is when the id differs.
  const Case cases[] = {
      {0x2, file, true}, {0x1, file, true}, {0x0, file, false}, {0x4, file, false}, {0x2, file + 1, false}};
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0xFFFF);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    psp_store_u32(TASK + GAME_TASK_LOAD_STEP, 0);
    // Entry 21 is looked at only while this byte is nonzero. Entries are 12 bytes, so its flags
    // are at +252 and its file id at +254.
    psp_store_u8(STORE + 532, 1);
    psp_store_u16(STORE + 12 * 21, c.flags);
    psp_store_u16(STORE + 12 * 21 + 2, c.id);
    load();
    EXPECT_EQ(log(), std::vector<std::string>{c.copied ? "copy 0 21" : "load " + std::to_string(0x16AF)});
  }
}

// Request bit 0x8 skips step 3, so the busy status read does not hold the sequence, but step 4
// still waits for the sound. Once that is idle, the object set-up, step 5's poll and the banks are
// passed over, leaving a single poll in the log.
TEST_F(AreaLoadTest, SameAreaSkipsThePlayStatusAndBanks) {
  psp_store_u32(TASK + GAME_TASK_REQUESTS, 0x8);
  psp_store_u32(TASK + GAME_TASK_LOAD_STEP, 2);
  status_reading = 1;
  sound_busy = 1;
  EXPECT_EQ(load(), 0u);
  EXPECT_EQ(log(), (std::vector<std::string>{"status begin", "sound poll"}));  // step 4 still waits
  EXPECT_EQ(step(), 4u);
  sound_busy = 0;
  EXPECT_EQ(load(), 1u);
  EXPECT_EQ(log(), (std::vector<std::string>{"sound poll"}));
  EXPECT_EQ(step(), 7u);
}

}  // namespace
