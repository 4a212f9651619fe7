// The em33 set-5 actions: (5, 0)'s four steps (motion 44, the linked object and its counted
// timer, the fade-out and the hand-over), its hold values and ground clamp; (5, 1)'s record test
// and its spot by the area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em33.h"
#include "kit_gen/game_task.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em33;
namespace eb = game::eboot;
namespace gt = game::game_task;

using monster_test::MONSTER;
// Runs single updates of both set-5 actions with their callees faked, and compares the call log
// with the fields left in the monster. The three record fakes share one answer field, so the same
// switch opens or closes the timer check of (5, 0) and the record test of (5, 1). Requests for
// another action arrive at the fake placed at CHANGE, which logs the three numbers but changes no
// state. Fields persist between runs inside a test, so each case sets again whatever its outcome
// depends on.
constexpr u32 PLAY = 0x08C10000, STATE = 0x08C20000, VTABLE = 0x08C30000,
              CHANGE = 0x08F00000, AREAS = 0x08C40000;
using Log = std::vector<std::string>;

class Em33Set5ActionsTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em33::kit_register_module, VTABLE, CHANGE);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
    // Called on each update of (5, 0), so it is left out of the log and used to look at the open
    // frame instead: sp must be 16 below its value at entry, with the return address saved at +12.
    fake_fn(gt::actor_set_status::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_SP), entry_sp - 16);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);  // ra +12 of the 16-byte frame
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
    });
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("motion " + std::to_string(reg(R_A1)));
    });
    const struct {
      u32 address;
      const char* name;
    } actor_calls[] = {{gt::actor_create_linked_object::address, "create"},
                       {gt::actor_update_linked_object::address, "update"},
                       {gt::actor_release_linked_object::address, "release"}};
    for (const auto& c : actor_calls) {
      const std::string name = c.name;
      // The name is captured by value because the fake runs long after this loop's local string is
      // gone.
      fake_fn(c.address, [this, name] {
        EXPECT_EQ(reg(R_A0), MONSTER);
        note(name);
      });
    }
    const struct {
      u32 address;
      const char* name;
    } record_calls[] = {{eb::record_sequence_step::address, "sequence"},
                        {eb::record_kind_mode_check::address, "check"},
                        {eb::record_mode46_value::address, "mode46"}};
    for (const auto& c : record_calls) {
      const std::string name = c.name;
      fake_fn(c.address, [this, name] {
        EXPECT_EQ(reg(R_A0), PLAY);
        EXPECT_EQ(reg(R_A1), MONSTER);
        note(name);
        // The sequence call gets the answer too, but the action ignores it there.
        reg(R_V0) = answer;
      });
    }
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("change " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
  }
  void note(const std::string& s) { log.push_back(s); }
  // The stack pointer is taken just before the call, as the status fake measures the frame against
  // it.
  void run(u32 entry, u32 step_value) {
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step_value);
    log.clear();
    reg(R_A0) = MONSTER;
    entry_sp = reg(R_SP);
    call(entry);
  }
  void sequence(u32 step_value) { run(em::em33_linked_object_sequence::address, step_value); }
  Log log;
  // The default of 1 lets the timer count and makes the record test succeed, so only tests of the
  // refusing side need to change it.
  u32 answer = 1, entry_sp = 0;
};

// Only bit 1 of the flags is cleared here, so 0xFF becomes 0xFD. The log also shows that step 1
// does not start in the same update, since no object is created yet.
TEST_F(Em33Set5ActionsTest, SequenceStartsMotion44) {
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  sequence(0);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(log, (Log{"motion 44", "sequence"}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 3u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 10u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), 10u);
}

TEST_F(Em33Set5ActionsTest, LinkedObjectAfterTheMotion) {
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 1);
  sequence(1);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(log, Log{});
  // Now the motion has ended. Bit 0 goes this time, 0xFF to 0xFE, and the log holds no update
  // because the new object is first updated on the next call.
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 0);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
  sequence(1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 1800u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 0.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFEu);
  EXPECT_EQ(log, Log{"create"});
}

// With answer 0 the timer stays at 5 although the object is updated. An answer of 2 counts like 1.
// A timer of 1 or 0 runs out in this update, and the 150 read afterwards is the fade time already
// loaded over it.
TEST_F(Em33Set5ActionsTest, TimerCountsOnlyWhileTheCheckAllows) {
  const struct {
    u32 answer, before;
    Log calls;
    u32 step, after;
  } cases[] = {{0, 5, {"update", "check"}, 2, 5},
               {1, 5, {"update", "check"}, 2, 4},
               {2, 1, {"update", "check", "release"}, 3, 150},
               {1, 0, {"update", "check", "release"}, 3, 150}};
  for (const auto& c : cases) {
    answer = c.answer;
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, c.before);
    sequence(2);
    EXPECT_EQ(log, c.calls) << c.answer << " " << c.before;
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(timer(), c.after);
  }
}

// The level is timer / 150 * 255, cut to a whole number after the count: 150 becomes 149 and gives
// 253, 76 becomes 75 and gives 127 from 127.5. 0xFFFFFFF0 is -16 as a signed number, so it counts
// as run out and is not lowered further.
TEST_F(Em33Set5ActionsTest, FadeOutThenHandOver) {
  const struct {
    u32 before, after, alpha, controlled;
    Log calls;
  } cases[] = {{150, 149, 253, 1, {}},   {2, 1, 1, 1, {}},  {1, 0, 77, 1, {"change 5,1,4"}},
               {1, 0, 77, 0, {}},        {0, 0, 77, 1, {"change 5,1,4"}}, {0xFFFFFFF0, 0xFFFFFFF0, 77, 1, {"change 5,1,4"}},
               {76, 75, 127, 0, {}}};
  for (const auto& c : cases) {
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, c.before);
    // 77 is a marker: finding it again proves the level is not written once the timer has run out.
    psp_store_u8(MONSTER + GAME_ACTOR_FADE_LEVEL, 77);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.controlled);
    sequence(3);
    EXPECT_EQ(timer(), c.after) << c.before;
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FADE_LEVEL), c.alpha) << c.before;
    EXPECT_EQ(log, c.calls) << c.before;
    // The step stays at 3 even after a hand-over, since the action itself does not advance it and
    // the fake does nothing to it.
    EXPECT_EQ(step(), 3u);
  }
}

// Step 7 has no branch of its own, so it shows that the clamp does not depend on the step. The
// layer flag is set to keep step 1 waiting.
TEST_F(Em33Set5ActionsTest, GroundClampInEveryStep) {
  for (u32 s : {0u, 1u, 7u}) {
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 12.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 11.5f);
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 1);
    sequence(s);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 12.0f) << s;
  }
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 13.0f);
  // The clamp works one way: a monster above the ground is not pulled down.
  sequence(7);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 13.0f);
}

// Each row gives the area, its table entry and the size variant. The second spot needs a resulting
// area of 9 and a variant other than 1: area 3 with entry 9 gets it, area 9 with entry 4 does not.
// The 16-bit store cuts 0x10009 to 9.
TEST_F(Em33Set5ActionsTest, PlacementByArea) {
  // Area 90 counts as 91 under the map variant.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 90, 0);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 90, 91);
  const struct {
    u32 g, entry, variant;
    u32 x, yaw, area;
  } cases[] = {
      {4, 0xFFFF, 0, 0x463AB39A, 0x8A76, 7},    {9, 0xFFFF, 0, 0x467936CD, 0xDA3D, 91},
      {9, 0xFFFF, 1, 0x463AB39A, 0x8A76, 91},   {3, 9, 0, 0x467936CD, 0xDA3D, 91},
      {9, 4, 0, 0x463AB39A, 0x8A76, 7},         {3, 0x10009, 0, 0x467936CD, 0xDA3D, 91},
  };
  for (const auto& c : cases) {
    psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, c.g);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * c.g, c.entry);
    psp_store_u16(MONSTER + GAME_ACTOR_SIZE_VARIANT, c.variant);
    // 7 stands for an untouched area id; it must survive whenever the resulting area is not 9, and
    // become 91 when it is, even if variant 1 picks the first spot.
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 7);
    run(em::em33_area_placement::address, 0);
    EXPECT_EQ(log, (Log{"mode46", "change 0,1,0"})) << c.g;
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION), c.x) << c.g << " " << c.entry;
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION_Y), 0x447C8000u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.yaw);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_AREA), c.area);
  }
  // The rows compare only x and y, so z is zeroed and the last row run again to show that the
  // third word is written too.
  psp_store_u32(MONSTER + GAME_ACTOR_POSITION_Z, 0);
  run(em::em33_area_placement::address, 0);
  EXPECT_NE(psp_load_u32(MONSTER + GAME_ACTOR_POSITION_Z), 0u);
}

// Without an entry the mode becomes 2 and no action change is asked for. Past step 0 even the
// record is not consulted, so the log stays empty although the answer is 1 again.
TEST_F(Em33Set5ActionsTest, PlacementWithoutRecordEntryOrPastStepZero) {
  answer = 0;
  run(em::em33_area_placement::address, 0);
  EXPECT_EQ(log, Log{"mode46"});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_MODE), 2u);
  answer = 1;
  run(em::em33_area_placement::address, 1);
  EXPECT_EQ(log, Log{});
}

}  // namespace
