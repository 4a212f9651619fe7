// The em33 per-update routine: the service order, each reaction through the overlay's table, the
// hit-direction reaction's three ways, the area rule against the next-action countdown, and the
// second action run.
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
#include "game_records/em33/globals.h"

namespace {

namespace em = game::em33;
namespace eb = game::eboot;
namespace gt = game::game_task;

using monster_test::MONSTER;
// CHANGE is the address the fixture receives for the change-action method; the fake installed
// there logs its three arguments.
constexpr u32 STATE = 0x08C20000, VTABLE = 0x08C30000, CHANGE = 0x08F00000,
              AREAS = 0x08C40000;
using Log = std::vector<std::string>;

// Runs the whole routine against logging fakes, with the vitals fake's return code choosing the
// reaction. The log has a fixed head of three entries (tick, flags, status) and, outside the area
// state, a fixed tail of three (next, 1555, dispatch); reaction() and the slices in the tests
// depend on those counts.
class Em33StatusUpdateTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em33::kit_register_module, VTABLE, CHANGE);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 0xFFFF);
    const struct {
      u32 address;
      const char* name;
    } services[] = {{gt::actor_status_tick::address, "tick"},
                    {gt::actor_update_state_flags_b::address, "flags"},
                    {gt::actor_reset_step_timer_a::address, "timer_a"},
                    {gt::actor_reset_step_timer_c::address, "timer_c"},
                    {gt::actor_gauge3_raise_threshold::address, "gauge"},
                    {gt::actor_countdown_1912_tick::address, "next"},
                    {gt::actor_clear_bytes_975_1555::address, "1555"}};
    // These services take just the monster in a0, so one fake body serves them all; the name is
    // captured by value to give each fake its own log entry.
    for (const auto& s : services) {
      const std::string name = s.name;
      fake_fn(s.address, [this, name] {
        EXPECT_EQ(reg(R_A0), MONSTER);
        note(name);
      });
    }
    fake_fn(gt::actor_status_flag_update::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 1u);
      note("status");
    });
    // This fake checks the frame instead of logging: the status byte pointer must be sp + 28, and
    // sp must be 32 below its value at entry. Adding a note here would shift the three-entry head
    // that the slices skip.
    fake_fn(gt::actor_update_vitals::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 28);
      EXPECT_EQ(reg(R_SP), entry_sp - 32);
      reg(R_V0) = code;
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 339u);
      note("flag");
      reg(R_V0) = flag;
    });
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("change " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    // The request to mark the action as changed is used up by the first dispatch, so the second
    // run of the action does not set the byte again and the routine's own clearing can be seen.
    fake_fn(em::em33_action_dispatch::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("dispatch");
      if (change_on_dispatch) {
        change_on_dispatch = false;
        psp_store_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED, 1);
      }
    });
  }
  void note(const std::string& s) { log.push_back(s); }
  // The calls between the vitals step and the join.
  Log reaction() { return Log(log.begin() + 3, log.end() - 3); }
  void run() {
    log.clear();
    reg(R_A0) = MONSTER;
    // Taken before the call, since the vitals fake measures the routine's frame from it.
    entry_sp = reg(R_SP);
    call(em::em33_status_update::address);
  }
  Log log;
  // Code 19 is the first value past the 19 table entries, so by default the routine goes straight
  // to the join without reading the table.
  u32 code = 19, flag = 0, entry_sp = 0;
  bool change_on_dispatch = false;
};

TEST_F(Em33StatusUpdateTest, ServicesInOrder) {
  run();
  EXPECT_EQ(log, (Log{"tick", "flags", "status", "next", "1555", "dispatch"}));
  // 19 is the exact bound and 200 lies far beyond it; both must skip the table, whose slots are
  // not filled in here.
  for (u32 none : {19u, 200u}) {
    code = none;
    run();
    EXPECT_EQ(reaction(), Log{}) << none;
  }
}

TEST_F(Em33StatusUpdateTest, Reactions) {
  const struct {
    u32 entry;
    Log calls;
    bool turned;
  } cases[] = {{em::psp_func_09D1DF64::address, {"change 5,0,2"}, true},
               {em::psp_func_09D1DF98::address, {"timer_a", "change 4,3,2"}, false},
               {em::psp_func_09D1DFC4::address, {"timer_c", "change 0,8,2"}, false},
               {em::psp_func_09D1DFF0::address, {"change 4,5,2"}, true},
               {em::psp_func_09D1E0E8::address, {"gauge"}, false},
               {em::psp_func_09D1E0F0::address, {}, false}};
  for (const auto& c : cases) {
    // Slot 18 is the last valid index, and it is pointed at each entry in turn, so one return code
    // exercises them all. The final row points at the join itself and therefore expects no
    // reaction calls.
    psp_store_u32(EM33_REACTION_CASES + 4 * 18, c.entry);
    code = 0x112;  // only the low byte: 18
    // 0x9000 + 0x8000 = 0x11000 does not fit in 16 bits, so the expected yaw shows that the sum is
    // stored as a full word.
    psp_store_u16(MONSTER + GAME_ACTOR_THROW_ANGLE, 0x9000);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 5);
    run();
    EXPECT_EQ(reaction(), c.calls) << std::hex << c.entry;
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.turned ? 0x11000u : 5u);
  }
}

TEST_F(Em33StatusUpdateTest, HitDirectionReaction) {
  psp_store_u32(EM33_REACTION_CASES + 4 * 5, em::psp_func_09D1E024::address);
  code = 5;
  // With yaw 0x1000, a hit of 0x5000 gives d = 0x4000, the first value that counts as a side, and
  // 0xD000 gives d = 0xC000, the first value past the other side. The middle rows keep a side hit
  // but force the fallback through a part value of 0, one of 0x8000 (negative as a signed
  // halfword), or a nonzero ground byte.
  const struct {
    u32 hit, yaw, part, selector;
    std::string change;
    bool turned;
  } cases[] = {{0x1000, 0x1000, 1, 0, "change 4,2,2", true},   {0x5000, 0x1000, 1, 0, "change 4,0,2", false},
               {0x9000, 0x1000, 1, 0, "change 4,1,2", false},  {0xD000, 0x1000, 1, 0, "change 4,2,2", true},
               {0x5000, 0x1000, 0, 0, "change 4,2,2", true},   {0x5000, 0x1000, 0x8000, 0, "change 4,2,2", true},
               {0x5000, 0x1000, 1, 3, "change 4,2,2", true},   {0x4FFF, 0x10000, 1, 0, "change 4,0,2", false},
               {0x3FFF, 0, 1, 0, "change 4,2,2", true},        {0xBFFF, 0, 1, 0, "change 4,1,2", false},
               {0xC000, 0, 1, 0, "change 4,2,2", true}};
  for (const auto& c : cases) {
    psp_store_u16(MONSTER + GAME_ACTOR_THROW_ANGLE, c.hit);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    psp_store_u16(MONSTER + GAME_ACTOR_PART_0, c.part);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.selector);
    run();
    EXPECT_EQ(reaction(), Log{c.change}) << std::hex << c.hit << " " << c.yaw;
    // The turned yaw keeps its carry: a hit of 0xD000 leaves 0x15000. The side reactions must
    // leave the yaw word untouched.
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.turned ? c.hit + 0x8000 : c.yaw) << std::hex << c.hit;
  }
}

TEST_F(Em33StatusUpdateTest, AreaRuleInItsAreaState) {
  // Area 109 by the map variant; the monster's own id is 40.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 40, 0);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 40, 109);
  psp_store_u16(STATE + GAME_STATE_PLAY_DATA, 10402);
  // With the flag clear, the countdown is skipped even when a later condition refuses the walk, so
  // those rows lack "next". The set flag brings the countdown back, and set 6 keeps a walk already
  // under way from being restarted.
  const struct {
    u32 area, shown, scene, set, flag;
    Log calls;
  } cases[] = {
      {40, 40, 1, 0, 0, {"flag", "change 6,1,1", "1555", "dispatch"}},
      {40, 41, 1, 0, 0, {"flag", "1555", "dispatch"}},
      {40, 40, 0, 0, 0, {"flag", "1555", "dispatch"}},
      {40, 40, 1, 6, 0, {"flag", "1555", "dispatch"}},
      {40, 40, 1, 0, 1, {"flag", "next", "1555", "dispatch"}},
      {0xFFFF, 0xFFFF, 1, 0, 0, {"flag", "1555", "dispatch"}},
      {109, 109, 1, 0, 0, {"flag", "1555", "dispatch"}},  // 109 itself counts as its counterpart (0)
  };
  for (const auto& c : cases) {
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, c.area);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, c.shown);
    psp_store_u8(STATE + GAME_STATE_SCENE_RUNNING, c.scene);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, c.set);
    flag = c.flag;
    run();
    // The slice keeps the tail, because here the presence or absence of "next" is part of what is
    // tested.
    EXPECT_EQ(Log(log.begin() + 3, log.end()), c.calls) << c.area << " " << c.shown << " " << c.scene << " " << c.set;
  }
  // One off the area state's number: the flag is not even asked, and the countdown runs.
  psp_store_u16(STATE + GAME_STATE_PLAY_DATA, 10401);
  run();
  EXPECT_EQ(Log(log.begin() + 3, log.end()), (Log{"next", "1555", "dispatch"}));
}

TEST_F(Em33StatusUpdateTest, ChangedActionRunsAgain) {
  change_on_dispatch = true;
  run();
  EXPECT_EQ(Log(log.end() - 2, log.end()), (Log{"dispatch", "dispatch"}));
  // The byte must be cleared after the second dispatch, or the next update would run the action
  // twice again.
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED), 0u);
}

}  // namespace
