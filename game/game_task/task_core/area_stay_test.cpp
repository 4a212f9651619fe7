// Area set-up and teardown order, the same-area case, and the exit-zone check's blocked and
// suppressed cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_globals.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the area set-up, the teardown and the exit-zone check over emulated memory, with the
// routines they call replaced by fakes. For set-up and teardown the fakes check their arguments
// and push a name to order, which is then compared with the expected sequence. The zone check goes
// through a table of cases instead, comparing v0, the player's latch byte, the task's zone word
// and the number of calls made.
constexpr u32 TASK = 0x08B10000;
constexpr u32 PLAY_STATUS = 0x08B20000;
constexpr u32 CAMERA = 0x08B21000;
constexpr u32 MODEL_OBJECT = 0x08B22000;
constexpr u32 AREA_MANAGER = 0x08B23000;
constexpr u32 STAGE = 0x08B24000;
constexpr u32 STAGE_VTABLE = 0x08B25000;
constexpr u32 STAGE_AREA_START = 0x08B26000;
constexpr u32 TASK_OBJECTS = 0x08B27000;
constexpr u32 PLAYER_MANAGER = 0x08B28000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 PLAYER = 0x08C00000;
constexpr u32 ZONE = 0x08C10000;

class AreaStayTest : public TaskCoreTest {
 protected:
  // Gives each global pointer its own address, so a call made on the wrong object fails the a0
  // check in log.
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATUS);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(LIGHT_SET_PTR, MODEL_OBJECT);
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER, STAGE);
    psp_store_u32(STAGE, STAGE_VTABLE);
    // Slot 36 of the stage's vtable, through which area_enter_setup makes its one virtual call.
    // The fake for STAGE_AREA_START is attached at the address stored here.
    psp_store_u32(STAGE_VTABLE + 36, STAGE_AREA_START);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASK_OBJECTS);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYER_MANAGER);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  }
  // A fake that logs its name with a0 (and a1 where given).
  void log(u32 address, const char* name, u32 a0, bool with_a1 = false, u32 a1 = 0) {
    // Captures by value because the fake runs long after log has returned.
    fake_fn(address, [this, name, a0, with_a1, a1] {
      EXPECT_EQ(reg(R_A0), a0) << name;
      if (with_a1) {
        EXPECT_EQ(reg(R_A1), a1) << name;
      }
      order.push_back(name);
    });
  }
  std::vector<std::string> order;
};

TEST_F(AreaStayTest, EnterSetsUpInOrder) {
  log(eb::play_status_area_reset::address, "status reset", PLAY_STATUS);
  log(eb::camera_area_reset::address, "camera", CAMERA);
  // The area id arrives in a1 and has to survive the two calls before this one, so the check on
  // 0x2A also covers its saving in s0.
  log(eb::model_halfword348_set::address, "model", MODEL_OBJECT, true, 0x2A);
  log(eb::stage_area_setup::address, "stage", STAGE);
  log(STAGE_AREA_START, "stage virtual", STAGE);
  log(eb::play_status_area_finish::address, "status finish", PLAY_STATUS);
  reg(R_A0) = TASK;
  reg(R_A1) = 0x2A;
  run(gt::area_enter_setup::address);
  EXPECT_EQ(order, (std::vector<std::string>{"status reset", "camera", "model", "stage", "stage virtual",
                                             "status finish"}));
}

TEST_F(AreaStayTest, LeaveKeepsTheAreaDataOnlyForTheSameArea) {
  log(gt::task_objects_destroy_all::address, "task objects", TASK_OBJECTS);
  log(eb::play_status_area_release::address, "status release", PLAY_STATUS);
  log(eb::area_call_pair_a::address, "area records", AREA_MANAGER);
  log(eb::area_manager_clear::address, "area clear", AREA_MANAGER);
  // 0x7 sets the lower bits without 0x8 and 0xF sets them with it, so the result is shown to hang
  // on bit 0x8 alone.
  for (u32 flags : {0u, 0x7u, 0x8u, 0xFu}) {
    SCOPED_TRACE(flags);
    // order keeps growing across runs, so it is emptied for each flag value.
    order.clear();
    psp_store_u32(TASK + GAME_TASK_REQUESTS, flags);
    reg(R_A0) = TASK;
    run(gt::area_leave_teardown::address);
    std::vector<std::string> expected{"task objects", "status release", "area records"};
    if ((flags & 8) == 0) expected.push_back("area clear");
    EXPECT_EQ(order, expected);
  }
}

// The fields up to zone are inputs; result and those after it are what is expected. latch is the
// start mode byte at 0x2A4, hold the start delay at 0x2E6 and vitals the health halfword at 0x2E4.
struct ZoneCase {
  const char* name;
  u32 game_flags;
  bool present;
  u32 vitals;
  u32 action;
  u32 kind_switch;
  u32 latch;
  u32 hold;
  u32 zone;
  u32 result;
  u32 latch_after;
  bool zone_written;
  int kind_switch_calls;
};

TEST_F(AreaStayTest, ExitZoneCheck) {
  // Health is read as signed, so 0x8000 is -32768 and blocks like 0 does. A blocked player has a
  // latch of 1 cleared but a latch of 2 kept. An unblocked player with a latch of 1 or a hold
  // keeps it, and the zone lookup is skipped. kind_switch counts by its low byte: 0x201 blocks,
  // while 0x100, 0x200 and 0x300 don't.
  const ZoneCase cases[] = {
      {"in a zone", 0, true, 10, 0, 0, 0, 0, ZONE, 1, 0, true, 1},
      {"no zone", 0, true, 10, 0, 0x100, 0, 0, 0, 0, 0, true, 1},  // only the low byte counts
      {"checks off", 0x1, true, 10, 0, 0, 0, 0, ZONE, 0, 0, false, 0},
      {"other flags", 0xFFFFFFFE, true, 10, 0, 0, 0, 0, ZONE, 1, 0, true, 1},
      {"no player", 0, false, 10, 0, 0, 0, 0, ZONE, 0, 0, false, 0},
      {"no vitals clears latch 1", 0, true, 0, 0, 0, 1, 0, ZONE, 0, 0, false, 0},
      {"negative vitals keeps latch 2", 0, true, 0x8000, 0, 0, 2, 0, ZONE, 0, 2, false, 0},
      {"action 4", 0, true, 10, 4, 0, 1, 0, ZONE, 0, 0, false, 0},
      {"kind switch 1", 0, true, 10, 3, 0x201, 1, 0, ZONE, 0, 0, false, 1},
      {"latched", 0, true, 10, 0, 0x200, 1, 0, ZONE, 0, 1, false, 1},
      {"held", 0, true, 10, 0, 0x300, 0, 1, ZONE, 0, 0, false, 1},
  };
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh set-up, since the call counts compared below are for one run
    // and a byte left by the last case could change the outcome.
    TaskCoreTest::TearDown();
    SetUp();
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, c.game_flags);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 3);
    psp_store_u16(PLAYER + 0x2E4, c.vitals);
    psp_store_u8(PLAYER + 0x298, c.action);
    psp_store_u8(PLAYER + 0x2A4, c.latch);
    psp_store_u8(PLAYER + 0x2E6, c.hold);
    // A marker that shows whether the zone word was written. In the "no zone" case it must become
    // 0, while cases that return before the lookup must leave 0x1234.
    psp_store_u32(TASK + GAME_TASK_ZONE, 0x1234);
    const bool present = c.present;
    fake_fn(eb::player_table_get::address, [present] {
      EXPECT_EQ(kit::reg(R_A0), PLAYER_MANAGER);
      EXPECT_EQ(kit::reg(R_A1), 3u);
      kit::reg(R_V0) = present ? PLAYER : 0;
    });
    const u32 kind = c.kind_switch;
    fake_fn(eb::byte46_kind_switch::address, [kind] {
      EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
      EXPECT_EQ(kit::reg(R_A1), 1u);
      kit::reg(R_V0) = kind;
    });
    const u32 zone = c.zone;
    fake_fn(eb::area_zone_at_point::address, [zone] {
      EXPECT_EQ(kit::reg(R_A0), AREA_MANAGER);
      // The player's position is passed by address, as a pointer into the player record.
      EXPECT_EQ(kit::reg(R_A1), PLAYER + 0x200);
      kit::reg(R_V0) = zone;
    });
    reg(R_A0) = TASK;
    run(gt::player_exit_zone_check::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(psp_load_u8(PLAYER + 0x2A4), c.latch_after);
    EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_ZONE), c.zone_written ? c.zone : 0x1234u);
    EXPECT_EQ(calls(eb::byte46_kind_switch::address), c.kind_switch_calls);
    // Bit 0 of the game flags ends the check before the player is even looked up; the other cases
    // look it up once.
    EXPECT_EQ(calls(eb::player_table_get::address), c.game_flags & 1 ? 0 : 1);
  }
}

}  // namespace
