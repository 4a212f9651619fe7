// The game's main (its order of steps) and the teardown of the work area: every pointer word
// cleared, the member destructors in reverse construction order, the scheduler's processes
// destroyed and freed, the release only for a positive 16-bit flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/eboot/sound_driver/work_area_members.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"

namespace {

namespace eb = game::eboot;

// Runs the game's main and the destructors on guest memory, with the functions they call replaced
// by fakes that log a name and check their arguments. SetUp marks the global pointer words,
// fake_members installs the member, process and heap fakes, and destroy calls the teardown with an
// object and a delete flag and returns v0. The order of the log is the order of the teardown, and
// the pointer words show what was cleared. The remaining tests install their own fakes for main,
// the file system and the player manager.
constexpr u32 SCHEDULER = WORK_AREA_BASE + WORK_AREA_PROCESS_SCHEDULER;
// A made-up class table and destructor address for the processes, since the teardown finds their
// destructor through the object's first word.
constexpr u32 PROCESS_VT = 0x08C00000;
constexpr u32 PROCESS_DESTROY = 0x08C10000;

// Every pointer word the teardown clears (the eight destructors clear their own).
constexpr u32 CLEARED_WORDS[] = {
    SAVEDATA_SYSTEM_PTR, EVENT_OBJECT_PTR, EQUIPMENT_DATA_PTR, ITEM_STORAGE_PTR, NOTICE_PANEL_STATE_PTR,
    PLAY_STATE_PTR, CAMERA_PTR, NET_OBJECT_PTR, LOBBY_SESSION_PTR, ADHOC_LAYER_PTR,
    OSK_SYSTEM_PTR, TEXT_DECODER_PTR, TEXT_SYSTEM_PTR, TEXTURE_SLOT_TABLE_PTR, FILE_SYSTEM_PTR,
    INPUT_SYSTEM_PTR, PROCESS_TABLE_PTR, GRAPHICS_SYSTEM_PTR, WORK_AREA_PTR};

class GameMainTest : public GuestTest {
 protected:
  std::vector<std::string> log;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // A nonzero mark, so that a word the teardown misses differs from a cleared one.
    for (u32 word : CLEARED_WORDS) psp_store_u32(word, 0x5EED0000);
  }

  // A member destructor: logs its name and checks it gets its member and the flag -1.
  void member_destructor(u32 address, const char* name, u32 member) {
    fake_fn(address, [this, name, member] {
      log.push_back(name);
      EXPECT_EQ(reg(R_A0), member) << name;
      // The flag is a signed 16-bit value, so the low half alone has to read as -1: take the
      // member down but do not free it, as it lies inside the work area.
      EXPECT_EQ(reg(R_A1) & 0xFFFF, 0xFFFFu) << name;
      reg(R_V0) = reg(R_A0);
    });
  }

  void fake_members() {
    // The offsets are written out as numbers here and below, so a wrong record constant in the
    // teardown would show up as a mismatch.
    member_destructor(eb::file_cache_destroy::address, "object slots", WORK_AREA_BASE + 0xF7A33C);
    member_destructor(eb::menu_context_destroy::address, "menu context", WORK_AREA_BASE + 0xF786A0);
    member_destructor(eb::game_state_destroy::address, "game state", WORK_AREA_BASE + 0xF0D760);
    member_destructor(eb::lighting_destruct::address, "member c58", WORK_AREA_BASE + 0xF0D600);
    fake_fn(eb::array_destroy::address, [this] {
      log.push_back("camera elements");
      // The array begins 0xB0 into the camera and holds 6 elements of 416 bytes, each taken down
      // by the destructor passed in a1.
      EXPECT_EQ(reg(R_A0), WORK_AREA_BASE + 0xF0C830 + 0xB0);
      EXPECT_EQ(reg(R_A1), 0x088129b8u);
      EXPECT_EQ(reg(R_A2), 416u);
      EXPECT_EQ(reg(R_A3), 6u);
    });
    member_destructor(eb::res_registry_destroy::address, "resource registry", WORK_AREA_BASE + 0x6A7590);
    member_destructor(eb::render_system_destruct::address, "render system", WORK_AREA_BASE + 0x6A7368);
    member_destructor(eb::model_object_manager_destruct::address, "memory object", WORK_AREA_BASE + 0x626F00);
    member_destructor(eb::sound_manager_destruct::address, "sound manager", WORK_AREA_BASE + 0xC4A80);
    fake_fn(PROCESS_DESTROY, [this] {
      // The process number comes from address bits 4 to 7: 0x08C20010 is process 1.
      log.push_back("process " + std::to_string((reg(R_A0) >> 4) & 0xF));
      EXPECT_EQ(reg(R_A1), 1u);
    });
    fake_fn(eb::heap_free::address, [this] {
      log.push_back("free " + std::to_string((reg(R_A1) >> 4) & 0xF));
      EXPECT_EQ(reg(R_A0), SCHEDULER + 0x14010);
    });
    fake_fn(eb::operator_delete::address, [this] {
      log.push_back("delete");
      EXPECT_EQ(reg(R_A0), WORK_AREA_BASE);
    });
    // The destructor is the word at +8 of the table; the teardown loads the object's table, then
    // this word, and calls it.
    psp_store_u32(PROCESS_VT + 8, PROCESS_DESTROY);
  }

  u32 destroy(u32 object, u32 flag) {
    reg(R_A0) = object;
    reg(R_A1) = flag;
    call(eb::work_area_destroy::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "the caller's return address was not restored";
    return reg(R_V0);
  }
};

TEST_F(GameMainTest, TeardownTakesMembersDownInReverseOrder) {
  fake_members();
  // Processes in slots 1 and 3 (bits 4-7 name them); slots 0 and 2 are empty.
  const u32 processes[] = {0, 0x08C20010, 0, 0x08C20030};
  for (u32 n = 0; n < 4; ++n) {
    psp_store_u32(SCHEDULER + 4 * n, processes[n]);
    if (processes[n] != 0) psp_store_u32(processes[n], PROCESS_VT);
  }
  // The file system's first word. The inline teardown stores three class tables there in turn,
  // most derived first, so the base loader's table must be the one left at the end.
  psp_store_u32(WORK_AREA_BASE + 0x94200, 0x12345678);

  EXPECT_EQ(destroy(WORK_AREA_BASE, 0xFFFFFFFF), WORK_AREA_BASE);
  // There is no delete at the end because the flag is -1. Each process is destroyed before its
  // storage is freed, and empty slots log nothing.
  const std::vector<std::string> expected = {
      "object slots", "menu context", "game state", "member c58", "camera elements",
      "resource registry", "render system", "memory object", "sound manager",
      "process 1", "free 1", "process 3", "free 3"};
  EXPECT_EQ(log, expected);
  for (u32 word : CLEARED_WORDS) EXPECT_EQ(psp_load_u32(word), 0u) << std::hex << word;
  for (u32 n = 0; n < 4; ++n) EXPECT_EQ(psp_load_u32(SCHEDULER + 4 * n), 0u) << n;
  EXPECT_EQ(psp_load_u32(WORK_AREA_BASE + 0x94200), LOADER_BASE_VTABLE);
}

TEST_F(GameMainTest, ReleaseOnlyForPositiveLowHalf) {
  fake_members();
  // The low 16 bits decide, read as signed: 0x00010000 has a low half of 0 and 0x8000 is -32768,
  // so neither releases, while 0x7FFF is 32767 and does.
  struct Case {
    u32 flag;
    bool released;
  } const CASES[] = {{0xFFFFFFFF, false}, {0, false}, {0x00010000, false},
                     {0x8000, false},     {1, true},  {0x7FFF, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.flag);
    log.clear();
    EXPECT_EQ(destroy(WORK_AREA_BASE, c.flag), WORK_AREA_BASE);
    // The next line reads the last entry, which is undefined on an empty log.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back() == "delete", c.released);
    EXPECT_EQ(std::count(log.begin(), log.end(), "delete"), c.released ? 1 : 0);
  }
}

TEST_F(GameMainTest, TeardownOfNoObjectDoesNothing) {
  fake_members();
  for (u32 flag : {0xFFFFFFFFu, 1u}) {
    EXPECT_EQ(destroy(0, flag), 0u);
    EXPECT_TRUE(log.empty());
    // The null check comes before the first clear, so the marks from SetUp must all survive, even
    // with a flag that asks for release.
    for (u32 word : CLEARED_WORDS) EXPECT_EQ(psp_load_u32(word), 0x5EED0000u) << std::hex << word;
  }
}

TEST_F(GameMainTest, FileSystemDestructorLeavesRootTable) {
  static constexpr u32 FS = WORK_AREA_BASE + 0x94200;
  fake_fn(eb::operator_delete::address, [this] { EXPECT_EQ(reg(R_A0), FS); });
  struct Case {
    u32 flag, deletes;
  } const CASES[] = {{0xFFFF, 0}, {0x10000, 0}, {1, 1}};
  // The call counter runs on through the whole test, so the expected count is summed up: 0, 0,
  // then 1.
  u32 deletes = 0;
  for (const Case& c : CASES) {
    psp_store_u32(FS, 0x12345678);
    psp_store_u32(FILE_SYSTEM_PTR, FS);
    reg(R_A0) = FS;
    reg(R_A1) = c.flag;
    call(eb::file_system_destroy::address);
    EXPECT_EQ(reg(R_V0), FS);
    EXPECT_EQ(psp_load_u32(FS), LOADER_BASE_VTABLE);
    EXPECT_EQ(psp_load_u32(FILE_SYSTEM_PTR), 0u);
    deletes += c.deletes;
    EXPECT_EQ(calls(eb::operator_delete::address), deletes) << std::hex << c.flag;
  }
  // The word is set again because the runs above cleared it; a null object must leave it in place.
  psp_store_u32(FILE_SYSTEM_PTR, FS);
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(eb::file_system_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(FILE_SYSTEM_PTR), FS);
}

TEST_F(GameMainTest, MainSetsPriorityThenInitialisesRunsAndTearsDown) {
  std::vector<std::string> order;
  fake_hle(game::imports::sceKernelChangeThreadPriority::nid, [&] {
    order.push_back("priority");
    EXPECT_EQ(reg(R_A0), 0u);
    EXPECT_EQ(reg(R_A1), 48u);
    reg(R_V0) = 0x80020001;  // an error, ignored
  });
  fake_fn(eb::eboot_static_init::address, [&] {
    order.push_back("init");
    // The pointer word holds the mark from SetUp until now, so the run gets the work area only if
    // main loads the word after the static initialisers.
    psp_store_u32(WORK_AREA_PTR, WORK_AREA_BASE);
  });
  fake_fn(eb::game_run::address, [&] {
    order.push_back("run");
    EXPECT_EQ(reg(R_A0), WORK_AREA_BASE);
  });
  fake_fn(eb::eboot_static_exit::address, [&] {
    order.push_back("exit");
    // Leaves a value in v0 that main has to replace with its own 0.
    reg(R_V0) = 0x1234;
  });
  reg(R_V0) = 0xFFFF;
  call(eb::game_main::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(order, (std::vector<std::string>{"priority", "init", "run", "exit"}));
}

TEST_F(GameMainTest, PlayerManagerDestructorKeepsTheConvention) {
  fake_fn(eb::operator_delete::address, [this] { EXPECT_EQ(reg(R_A0), PLAYER_MANAGER_OBJECT); });
  struct Case {
    // The deletes are running totals: only the third case releases, and the null object returns
    // early with v0 = 0 and keeps the total at 1.
    u32 object, flag, result, deletes;
  } const CASES[] = {{PLAYER_MANAGER_OBJECT, 0xFFFFFFFF, PLAYER_MANAGER_OBJECT, 0}, {PLAYER_MANAGER_OBJECT, 0x10000, PLAYER_MANAGER_OBJECT, 0},
                     {PLAYER_MANAGER_OBJECT, 1, PLAYER_MANAGER_OBJECT, 1},          {0, 1, 0, 1}};
  for (const Case& c : CASES) {
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    call(eb::psp_func_088DCEEC::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(calls(eb::operator_delete::address), c.deletes) << std::hex << c.flag;
  }
}

}  // namespace
