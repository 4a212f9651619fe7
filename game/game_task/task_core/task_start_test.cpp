// The task's start: the record's initial fields, the services set up in order, the memory areas
// only when not yet prepared, the fade unless held off, the session's members in network play,
// the GameState fields, and the loading mode installed unless its record is empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs the gameplay task's start on guest memory laid out by hand and checks both the calls it
// makes and the values it stores. SetUp points the global pointer cells at the addresses below,
// replaces the called services with fakes and seeds fields with marker values; start() then runs
// the routine. The fakes append their name and argument registers to log, so comparing one vector
// checks order and arguments together. The memcpy fake does real copying and is read back through
// copies() instead, so copies do not shift positions in log. A test changes its inputs after SetUp
// and before start().
constexpr u32 TASK = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 FILE_STORE = 0x08B10000;
constexpr u32 RENDER = 0x08B20000;
constexpr u32 MEMORY = 0x08C00000;
constexpr u32 OBJECTS = 0x08B30000;
constexpr u32 AREAS = 0x08B40000;
constexpr u32 TASK_OBJECTS = 0x08B50000;
constexpr u32 FADE = 0x08B60000;
constexpr u32 SESSION = 0x08B70000;
constexpr u32 NET_LINK = 0x08B80000;
constexpr u32 PLAYERS = 0x08B90000;
constexpr u32 PLAY_STATUS = 0x08BA0000;
constexpr u32 FILE_SYSTEM = 0x08BB0000;
constexpr u32 WORK = 0x08E00000;
constexpr u32 CAMERA = 0x08BC0000;

class TaskStartTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    // Each pair is a global pointer cell and the object address stored in it. The start reads its
    // objects through these cells, so a cell left out would make it work from a wrong base.
    const u32 pointers[][2] = {{GAME_STATE_PTR, GAME_STATE}, {0x09A4F0D0, FILE_STORE}, {CAMERA_PTR, CAMERA},
                               {RENDER_SYSTEM_PTR, RENDER},  {MEMORY_OBJECT_PTR, MEMORY},
                               {OBJECT_MANAGER_PTR, OBJECTS}, {AREA_MANAGER_PTR, AREAS},
                               {TASK_OBJECT_MANAGER_PTR, TASK_OBJECTS}, {0x089CC01C, FADE},
                               {0x09A0B544, SESSION}, {0x09A1DAEC, NET_LINK}, {PLAYER_MANAGER_PTR, PLAYERS},
                               {PLAY_STATE_PTR, PLAY_STATUS}, {FILE_SYSTEM_PTR, FILE_SYSTEM},
                               {WORK_AREA_PTR, WORK}};
    for (const auto& p : pointers) psp_store_u32(p[0], p[1]);
    // Builds a fake that logs its name and the first args argument registers in decimal. Only
    // registers the start sets for that call should be counted, since the others hold leftovers.
    // The inner lambda copies name and args because it runs long after SetUp has returned.
    auto logged = [this](u32 address, std::string name, int args) {
      fake_fn(address, [this, name, args] {
        std::string s = name;
        const int r[] = {R_A0, R_A1, R_A2, R_A3};
        for (int i = 0; i < args; ++i) s += " " + std::to_string(reg(r[i]));
        log.push_back(s);
      });
    };
    logged(eb::file_entry_table_reset::address, "file_store", 1);
    logged(eb::projection_setup::address, "projection", 1);
    logged(eb::loader_batch_setup::address, "batch", 1);
    logged(eb::memory_object_heap_reset::address, "heap", 1);
    logged(gs::object_manager_release_all::address, "objects", 1);
    logged(eb::memory_object_areas_setup::address, "areas", 3);
    logged(eb::memory_slots_setup_kind1::address, "slots1", 2);
    logged(eb::memory_object_area2_setup::address, "area2", 3);
    logged(eb::memory_slots_setup_kind2::address, "slots2", 2);
    logged(eb::area_manager_task_setup::address, "area_manager", 1);
    logged(gt::task_object_manager_clear::address, "task_objects", 1);
    logged(eb::game_state_half44_clear::address, "half44", 1);
    logged(eb::screen_fade_start::address, "fade", 4);
    logged(eb::net_peers_start::address, "net_peers", 2);
    logged(eb::player_table_reset::address, "players", 1);
    logged(eb::game_state_byte_6af1a_clear::address, "pause_clear", 1);
    // Written out instead of using logged because it also checks memory at the moment of the call:
    // bit 0x2 must be gone and bit 0x200 set before the reset runs, which a check after the start
    // could not show.
    fake_fn(eb::play_status_reset::address, [this] {
      log.push_back("play_status " + std::to_string(reg(R_A0)));
      // The GameState flags are already changed when the play status is reset.
      EXPECT_EQ(psp_load_u32(GAME_STATE + GAME_STATE_FLAGS) & 0x202, 0x200u);
    });
    // The bytes are really moved, so the tests can check the contents of a player slot as well as
    // the call's arguments.
    fake_logged(eb::memcpy::address, "memcpy", [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
      // A member leaving during the copies shortens the loop.
      if (shrink_after_copy) psp_store_u8(SESSION + 3005, 1);
    });
    // The start branches on v0, so this fake must compute a true answer: 1 when any of the three
    // words is nonzero. The a0 check holds the start to testing its stack copy of the mode record,
    // which sits at the bottom of the frame.
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      EXPECT_EQ(reg(R_A0), reg(R_SP));
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0;
    });
    // Words 0x11, 0x12 and 0x13 make the record nonzero, so it is installed unless a test clears
    // it.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(LOADING_MODE_RECORD + 4 * i, 0x11 + i);
    // The task record's fields the start leaves, and those it sets.
    for (u32 a = 0; a < GAME_TASK_SIZE; a += 4) psp_store_u32(TASK + a, 0x5A5A5A5A);
    // 7 is neither the 1 of a present member nor the 0 of an absent one, so a slot flag that was
    // not written can be told apart.
    for (u32 i = 0; i < 6; ++i) psp_store_u8(GAME_STATE + 48 + 140 * i, 7);
    // Bit 0x2 is there to be cleared and 0x1000 to survive: 0x1002 becomes 0x1000, then 0x1200
    // once 0x200 is set.
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 0x1002);
    for (u32 a : {911u, 1048u, 1049u, 1056u, 40u}) psp_store_u8(GAME_STATE + a, 9);
    psp_store_u8(FILE_SYSTEM + 0x2FBDC, 5);
  }
  // Clears log first, so positions in it count from the current run even when a test starts the
  // task several times. The memcpy records are not cleared here.
  void start() {
    log.clear();
    reg(R_A0) = TASK;
    run(gt::game_task_start::address);
  }
  static std::string n(u32 v) { return std::to_string(v); }
  struct Copy {
    u32 to, from, size;
  };
  std::vector<std::string> log;
  // The copies in call_log: to a0, from a1, size a2.
  std::vector<Copy> copies() const {
    std::vector<Copy> out;
    for (const guest_call& c : calls_of(eb::memcpy::address)) out.push_back({c.arg(0), c.arg(1), c.arg(2)});
    return out;
  }
  bool shrink_after_copy = false;
};

TEST_F(TaskStartTest, SinglePlayerStart) {
  start();
  // Without network play the fade is followed directly by the player table reset, with no
  // net_peers entry between them.
  const std::vector<std::string> expected = {
      "file_store " + n(FILE_STORE), "projection " + n(CAMERA), "batch " + n(RENDER), "heap " + n(MEMORY),
      "objects " + n(OBJECTS),       "areas " + n(MEMORY) + " " + n(0xA6000) + " " + n(0x6A000),
      "slots1 " + n(MEMORY) + " " + n(0x09BB7180), "area2 " + n(MEMORY) + " 0 0",
      "slots2 " + n(MEMORY) + " " + n(0x09BB7180), "area_manager " + n(AREAS), "task_objects " + n(TASK_OBJECTS),
      "half44 " + n(GAME_STATE),     "fade " + n(FADE) + " 1 0 0", "players " + n(PLAYERS),
      "play_status " + n(PLAY_STATUS), "pause_clear " + n(GAME_STATE)};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_WORD_30), 0u);
  EXPECT_EQ(psp_load_u16(TASK + GAME_TASK_MSG_FILE_ID), 0xFFFFu);
  EXPECT_EQ(psp_load_u8(TASK + GAME_TASK_MSG_LOAD_STATE), 0u);
  // The 0x5A left in the next byte shows that the load state is stored as a single byte.
  EXPECT_EQ(psp_load_u8(TASK + GAME_TASK_MSG_LOAD_STATE + 1), 0x5Au);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_BANK_STEP), 0u);
  EXPECT_EQ(psp_load_u8(TASK + GAME_TASK_END_COMMITTED), 0u);
  EXPECT_EQ(psp_load_u8(TASK + GAME_TASK_LOADED), 0x5Au);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_ZONE), 0u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_REQUESTS), 0u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_STEP), 0u);
  // This word must keep its fill value: the start resets the step but leaves the load step alone.
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_LOAD_STEP), 0x5A5A5A5Au);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_MODE + 4 * i), 0x11 + i);
  EXPECT_EQ(psp_load_u32(GAME_STATE + GAME_STATE_FLAGS), 0x1200u);
  for (u32 a : {911u, 1048u, 1049u}) EXPECT_EQ(psp_load_u8(GAME_STATE + a), 0u) << a;
  EXPECT_EQ(psp_load_u8(GAME_STATE + 1056), 9u);  // network play only
  EXPECT_EQ(psp_load_u8(GAME_STATE + 40), 9u);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u8(GAME_STATE + 48 + 140 * i), 7u) << i;
  EXPECT_EQ(psp_load_u8(NET_LINK + 374), 0u);
  EXPECT_TRUE(copies().empty());
  EXPECT_EQ(psp_load_u8(FILE_SYSTEM + 0x2FBDC), 0u);
}

TEST_F(TaskStartTest, PreparedAreasNoFadeAndAnEmptyModeRecord) {
  // A nonzero byte here skips two calls, "areas" and "slots1"; "area2" and "slots2" are made
  // either way.
  psp_store_u8(MEMORY + 0x800A4, 1);
  // 0xA holds 0x8, which suppresses the fade, and 0x2, which the start clears. The result is 0xA
  // without 0x2, plus 0x200, giving 0x208.
  psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 0xA);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(LOADING_MODE_RECORD + 4 * i, 0);
  start();
  const std::vector<std::string> expected = {
      "file_store " + n(FILE_STORE), "projection " + n(CAMERA), "batch " + n(RENDER), "heap " + n(MEMORY),
      "objects " + n(OBJECTS), "area2 " + n(MEMORY) + " 0 0", "slots2 " + n(MEMORY) + " " + n(0x09BB7180),
      "area_manager " + n(AREAS), "task_objects " + n(TASK_OBJECTS), "half44 " + n(GAME_STATE),
      "players " + n(PLAYERS), "play_status " + n(PLAY_STATUS), "pause_clear " + n(GAME_STATE)};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(psp_load_u32(GAME_STATE + GAME_STATE_FLAGS), 0x208u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_MODE + 4 * i), 0x5A5A5A5Au);
  // The step is reset even when no mode is installed, because that store comes after the branch.
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_STEP), 0u);
}

TEST_F(TaskStartTest, NetworkStartTakesTheSessionMembers) {
  // Network play depends on bit 0 alone; 0x3 sets a neighbouring bit as well.
  psp_store_u32(WORK + 0xF7A57C, 0x3);
  // Byte b of member i is i * 31 + b, so a copy from the wrong member or offset gives a different
  // value.
  for (u32 i = 0; i < 6; ++i)
    for (u32 b = 0; b < 200; ++b) psp_store_u8(SESSION + 3008 + 200 * i + b, (i * 31 + b) & 0xFF);
  struct Case {
    u32 count;
    bool shrink;
    u32 copied;
  } cases[] = {{0, false, 0}, {3, false, 3}, {6, false, 6}, {7, false, 7}, {3, true, 1}};
  for (const Case& c : cases) {
    // Drops the copies of the previous case; otherwise copies() would add them to this case's
    // number.
    forget(eb::memcpy::address);
    for (u32 i = 0; i < 6; ++i) psp_store_u8(GAME_STATE + 48 + 140 * i, 7);
    psp_store_u8(GAME_STATE + 48 + 140 * 6, 7);  // beyond the six slots
    psp_store_u8(SESSION + 3004, 2);
    psp_store_u8(SESSION + 3005, c.count);
    psp_store_u8(NET_LINK + 374, 0);
    shrink_after_copy = c.shrink;
    start();
    EXPECT_EQ(log.at(12), "fade " + n(FADE) + " 1 0 0");
    EXPECT_EQ(log.at(13), "net_peers " + n(NET_LINK) + " " + n(SESSION + 3004)) << c.count;
    EXPECT_EQ(log.at(14), "players " + n(PLAYERS));
    // Must be an ASSERT: the loop below indexes copies() up to c.copied, which a shorter list
    // would not allow.
    ASSERT_EQ(copies().size(), c.copied) << c.count;
    for (u32 i = 0; i < c.copied; ++i) {
      // Slot i begins at 48 + 140 * i with its flag, and the copied part starts 16 bytes later.
      // For slot 0 the 124 bytes fill 64 to 187, ending just before slot 1 at 188.
      EXPECT_EQ(copies()[i].to, GAME_STATE + 64 + 140 * i);
      EXPECT_EQ(copies()[i].from, SESSION + 3040 + 200 * i);
      EXPECT_EQ(copies()[i].size, 124u);
    }
    for (u32 i = 0; i < 6; ++i)
      EXPECT_EQ(psp_load_u8(GAME_STATE + 48 + 140 * i), i < c.copied ? 1u : 0u) << c.count << " " << i;
    EXPECT_EQ(psp_load_u8(GAME_STATE + 48 + 140 * 6), c.count == 7 ? 1u : 7u);
    EXPECT_EQ(psp_load_u8(GAME_STATE + 40), 2u);
    EXPECT_EQ(psp_load_u8(GAME_STATE + 1056), 0u);
    EXPECT_EQ(psp_load_u8(NET_LINK + 374), 1u);
  }
  // The last case copies member 0 only, so slot 2 still holds bytes from earlier cases. Its byte 5
  // came from byte 32 + 5 of member 2: 62 + 37 = 99.
  EXPECT_EQ(psp_load_u8(GAME_STATE + 64 + 140 * 2 + 5), (2 * 31 + 32 + 5) & 0xFFu);
}

}  // namespace
