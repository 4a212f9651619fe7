// The update tail: the scripted triggers of the four kinds and the counter service they skip while
// armed, the action run once or twice, the posture bytes, and the pop of the update's frame, reached
// through the status step as the game reaches them.
#include "game/em75/monster/step_test_fixture.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_state.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"

namespace {

using namespace em75_test;
namespace em = game::em75;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 GAME_STATE = 0x08D30000;
constexpr u32 MANAGER = 0x08D60000;
constexpr u32 MAP = 7;

class UpdateTailTest : public Em75StepTest {
 protected:
  void SetUp() override {
    Em75StepTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(AREA_MANAGER_PTR, MANAGER);
    psp_store_u32(MANAGER + AREA_MANAGER_ZONE_SET, MAP);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * MAP, 0xFFFF);  // variant 0
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
      log.push_back({"flag", guest_regs.r[R_A1]});
      guest_regs.r[R_V0] = flags_set.count(guest_regs.r[R_A1]) ? 0x101 : 0x100;
    });
    noted(gt::actor_countdown_1912_tick::address, "counter");
    noted(gt::actor_clear_bytes_975_1555::address, "1555");
    fake_fn(gt::actor_byte1403_update::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back({"1403", 0});
      guest_regs.r[R_V0] = latch;
    });
    fake_fn(em::em75_action_group_dispatch::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back({"run", 0});
    });
    // The step's own updaters, seen only by what they hand the checks: the vitals' status code
    // takes the step to its case table (a word naming the checks) or, from 19 on, to the tail.
    for (const u32 f : std::initializer_list<u32>{gt::actor_kind_hp_fraction::address, gt::actor_status_tick::address,
                        gt::actor_update_state_flags_a::address, gt::actor_update_byte_1350::address,
                        gt::actor_adjust_1172_by_kind::address, gt::actor_status_flag_update::address,
                        gt::actor_halfword_1908_get::address}) {
      fake_fn(f, [] { EXPECT_EQ(guest_regs.r[R_A0], ACTOR); });
    }
    fake_fn(
        gt::actor_update_vitals::address,
        [this] {
          EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
          guest_regs.r[R_V0] = status_code;
          guest_regs.r[R_V1] = 0x5A;  // no kind: the checks reload it, the tail takes the step's
        },
        {regs(R_V0, R_V1)});
    psp_store_u32(EM75_STATUS_CASES + 4 * CHECKS_CODE, em::em75_kind_flag_checks::address);
  }
  // One status step whose code leads to the checks (through the table) or straight to the tail.
  Log tail(u32 at_entry = em::em75_kind_flag_checks::address) {
    status_code = at_entry == em::em75_kind_flag_checks::address ? CHECKS_CODE : 19;
    log.clear();
    reg(R_A0) = ACTOR;
    call(em::em75_status_step::address);
    EXPECT_EQ(reg(R_S0), 0x5EED0000u + R_S0);
    EXPECT_EQ(reg(R_S1), 0x5EED0000u + R_S1);
    return log;
  }
  // Kind K stands in area AREA (the current one, its own effective area) while the scene runs.
  void scene(u32 k, u32 scenario, u32 area) {
    kind(k);
    psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, scenario);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, area);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, area);
    psp_store_u8(GAME_STATE + GAME_STATE_SCENE_RUNNING, 1);
  }
  static constexpr u32 CHECKS_CODE = 3;
  u32 status_code = 0, latch = 1;
  std::set<u32> flags_set;
  const Log SERVICE{{"counter", 0}, {"1555", 0}, {"run", 0}};
};

TEST_F(UpdateTailTest, TriggersOfKinds75And81ByScenario) {
  struct Case {
    u32 kind, scenario, flag, area, index;
  };
  for (const Case& c : {Case{75, 11201, 358, 252, 7}, Case{81, 10401, 348, 106, 1}, Case{75, 10004, 347, 109, 0}}) {
    SCOPED_TRACE(c.scenario);
    scene(c.kind, c.scenario, c.area);
    set_byte(GAME_ACTOR_ACTION_SET, 0);
    EXPECT_EQ(tail(), (Log{{"flag", c.flag}, request(6, c.index, 0), {"1555", 0}, {"run", 0}}));
    // In group 6 already: no request, the counter still skipped.
    set_byte(GAME_ACTOR_ACTION_SET, 6);
    EXPECT_EQ(tail(), (Log{{"flag", c.flag}, {"1555", 0}, {"run", 0}}));
    set_byte(GAME_ACTOR_ACTION_SET, 0);
    psp_store_u8(GAME_STATE + GAME_STATE_SCENE_RUNNING, 0);
    EXPECT_EQ(tail(), (Log{{"flag", c.flag}, {"1555", 0}, {"run", 0}}));
    psp_store_u8(GAME_STATE + GAME_STATE_SCENE_RUNNING, 1);
    // Not in the current area, or not the target: no request.
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, c.area + 1);
    EXPECT_EQ(tail(), (Log{{"flag", c.flag}, {"1555", 0}, {"run", 0}}));
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, c.area);
    // The flag set: the counter service runs.
    flags_set = {c.flag};
    Log set{{"flag", c.flag}};
    set.insert(set.end(), SERVICE.begin(), SERVICE.end());
    EXPECT_EQ(tail(), set);
    flags_set.clear();
  }
  scene(75, 12345, 252);
  EXPECT_EQ(tail(), SERVICE);
}

TEST_F(UpdateTailTest, EffectiveAreaByTheMapVariant) {
  // Area 300 belongs to side 1; with variant 0 it counts as its counterpart 252.
  scene(75, 11201, 300);
  psp_store_u16(AREA_SIDE_TABLE + 2 * 300, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 300, 252);
  EXPECT_EQ(tail(), (Log{{"flag", 358}, request(6, 7, 0), {"1555", 0}, {"run", 0}}));
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 300, 0xFFFF);  // keeps its own number
  EXPECT_EQ(tail(), (Log{{"flag", 358}, {"1555", 0}, {"run", 0}}));
  // Variant 1: side 1 stands for itself.
  psp_store_u16(MAP_VARIANT_TABLE + 2 * MAP, 3);
  scene(75, 11201, 252);
  psp_store_u16(AREA_SIDE_TABLE + 2 * 252, 1);
  EXPECT_EQ(tail(), (Log{{"flag", 358}, request(6, 7, 0), {"1555", 0}, {"run", 0}}));
}

TEST_F(UpdateTailTest, TriggersOfKinds76And88FireThroughTheLatch) {
  for (auto [k, flag, area, index] : {std::tuple<u32, u32, u32, u32>{76, 352, 88, 2}, {88, 355, 80, 6}}) {
    SCOPED_TRACE(k);
    scene(k, 0, area);
    latch = 1;
    EXPECT_EQ(tail(), (Log{{"flag", flag}, {"1403", 0}, request(6, index, 0), {"1555", 0}, {"run", 0}}));
    latch = 0;
    EXPECT_EQ(tail(), (Log{{"flag", flag}, {"1403", 0}, {"1555", 0}, {"run", 0}}));
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, area + 1);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, area + 1);
    EXPECT_EQ(tail(), (Log{{"flag", flag}, {"1555", 0}, {"run", 0}}));
    flags_set = {flag};
    Log set{{"flag", flag}};
    set.insert(set.end(), SERVICE.begin(), SERVICE.end());
    EXPECT_EQ(tail(), set);
    flags_set.clear();
  }
  scene(90, 0, 88);
  EXPECT_EQ(tail(), SERVICE);
}

TEST_F(UpdateTailTest, SecondRunAndTheEntryWithTheKindLoaded) {
  kind(90);
  set_byte(GAME_ACTOR_ACTION_CHANGED, 1);
  EXPECT_EQ(tail(), (Log{{"counter", 0}, {"1555", 0}, {"run", 0}, {"run", 0}}));
  EXPECT_EQ(byte(GAME_ACTOR_ACTION_CHANGED), 0u);
  EXPECT_EQ(tail(em::em75_update_tail::address), SERVICE);
}

TEST_F(UpdateTailTest, PostureBytes) {
  struct Case {
    u32 kind, posture, group;
    s32 flag;
    bool marks, marks_1216;
  };
  for (const Case& c : {Case{88, 1, 0, 0, true, true}, Case{76, 1, 0, 0, true, true}, Case{76, 4, 0, 0, true, false},
                        Case{81, 4, 0, 0, true, false}, Case{81, 1, 0, 0, false, false}, Case{75, 4, 0, 0, false, false},
                        Case{75, 0, 2, 1, false, true}, Case{75, 0, 2, 2, false, false}, Case{75, 0, 3, 1, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.kind << " posture " << c.posture << " group " << c.group);
    kind(c.kind);
    psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, 0);
    flags_set = {352, 355};
    set_byte(GAME_ACTOR_GROUND, c.posture);
    set_byte(GAME_ACTOR_ACTION_SET, c.group);
    set_byte(EM75_MONSTER_GROUP2_FLAG, static_cast<u32>(c.flag));
    set_byte(GAME_ACTOR_SLOPE_HOLD, 0);
    set_byte(GAME_ACTOR_ENTRY_REFUSED, 0);
    set_byte(GAME_ACTOR_HIT_LOCKOUT, 0);
    tail();
    EXPECT_EQ(byte(GAME_ACTOR_SLOPE_HOLD), c.marks ? 2u : 0u);
    EXPECT_EQ(byte(GAME_ACTOR_ENTRY_REFUSED), c.marks ? 2u : 0u);
    EXPECT_EQ(byte(GAME_ACTOR_HIT_LOCKOUT), c.marks_1216 ? 2u : 0u);
  }
}

}  // namespace
