// The em02 monster's timed effects and destructor: the point-26 and kind-71 ticks, the camera
// event's frame rule, the class-0x06 tick, the class-0x18 start with its action, the destructor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em02.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"

namespace {

namespace em = game::em02;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

using monster_test::MONSTER;
constexpr u32 GAME_STATE = 0x08CB0000, WORK_AREA = 0x08CC0000, CAMERA = 0x08CD0000;
constexpr u32 VTABLE = 0x08D10000, REQUEST = 0x08D50000;

// The faked routines append to one shared log, so comparing it checks which calls a routine made,
// with what arguments and in what order.
class Em02EffectTicksTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em02::kit_register_module, VTABLE, REQUEST);
    // The routines reach these blocks through pointer words in guest memory. The fakes below
    // compare arguments with WORK_AREA and CAMERA, so the words must be set before a routine runs.
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(CAMERA_PTR, CAMERA);
    fake_fn(REQUEST, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back("request " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)));
    });
  }
  // The counter is stored as a halfword, so a tick has to fit 16 bits; 0xFFFF is the highest used
  // here.
  void at(u32 tick) { psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, tick); }
  // The cleared case stores 0x1F, not 0: the five bits below 0x20 are set, so a routine that
  // tested one of them instead would show up.
  void set(u32 kind, bool flag) {
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, kind);
    psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, flag ? 0x20 : 0x1F);
  }
  // Loads a0 and nothing else; a routine that takes a1 or a2 needs them set before this call. The
  // log starts empty, so it holds one run's calls.
  void run(u32 routine) {
    log.clear();
    reg(R_A0) = MONSTER;
    call(routine);
  }
  std::vector<std::string> log;
  // What the faked random16 returns in the point-26 test.
  u32 draw = 0;
};

TEST_F(Em02EffectTicksTest, Point26EveryFourthTickWithTheFlag) {
  fake_fn(eb::random16::address, [this] {
    EXPECT_EQ(reg(R_A0), WORK_AREA);
    EXPECT_EQ(reg(R_A1), 1u);
    reg(R_V0) = draw;
  });
  fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 26u);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    log.push_back("point " + std::to_string(reg(R_A2)));
  });
  struct Case {
    u32 kind;
    bool flag;
    u32 tick, draw;
    std::vector<std::string> log;
  };
  // The logged point follows the low bit of the draw: 3 and 5 give 1, 2 gives 0. Tick 0x10000 - 4
  // is 65532, a multiple of 4 near the top of the counter. Kind 71, tick 9 and a cleared flag each
  // suppress the spawn on their own.
  const Case cases[] = {{2, true, 8, 3, {"point 1"}}, {2, true, 8, 2, {"point 0"}}, {2, true, 9, 3, {}},
                        {36, true, 0x10000 - 4, 5, {"point 1"}}, {71, true, 8, 3, {}}, {2, false, 8, 3, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.flag << " " << c.tick);
    set(c.kind, c.flag);
    at(c.tick);
    draw = c.draw;
    run(em::em02_point26_effect_tick::address);
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(Em02EffectTicksTest, Kind71Class1cByMotionAndTick) {
  fake_fn(gs::spawn_class1c_on_entity::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 40u);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    log.push_back("1c");
  });
  // The list has gaps, such as 1007, 1013 and 1014, so a plain range check in the routine would
  // not pass.
  const u32 listed[] = {1001, 1002, 1003, 1004, 1005, 1006, 1008, 1009, 1010, 1011,
                        1012, 1015, 1019, 1030, 1031, 1035, 1036, 1037, 1038};
  set(71, true);
  at(60);
  // The sweep runs from 995 to 1044, past both ends of the list, with kind, flag and tick held at
  // values that allow the spawn.
  for (u32 code = 995; code < 1045; ++code) {
    SCOPED_TRACE(code);
    psp_store_u16(MONSTER + EM02_MONSTER_MOTION_CODE, code);
    run(em::em02_kind71_class1c_tick::address);
    bool expected = false;
    for (u32 l : listed) expected |= l == code;
    EXPECT_EQ(log.size(), expected ? 1u : 0u);
  }
  // Puts back a listed code, since the sweep ended on 1044, which is unlisted and would suppress
  // the spawn in the cases below.
  psp_store_u16(MONSTER + EM02_MONSTER_MOTION_CODE, 1038);
  struct Case {
    u32 kind;
    bool flag;
    u32 tick;
    bool spawns;
  };
  // Ticks 45 and 0xFFFF both leave 15 when divided by 60, so neither spawns, while 0 does. The
  // last two cases use tick 60, which isolates the flag and the kind.
  const Case cases[] = {{71, true, 45, false}, {71, true, 0, true}, {71, true, 0xFFFF, false},
                        {71, false, 60, false}, {2, true, 60, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.tick);
    set(c.kind, c.flag);
    at(c.tick);
    run(em::em02_kind71_class1c_tick::address);
    EXPECT_EQ(log.size(), c.spawns ? 1u : 0u);
  }
  run(em::psp_func_09D26460::address);  // the empty routine after it
  EXPECT_TRUE(log.empty());
}

TEST_F(Em02EffectTicksTest, CameraEventFrameRule) {
  f32 tested = 0.0f;
  u32 passes = 1;
  // Keeps the frame number the routine passes in f12 and answers with `passes`, so the test
  // decides whether the frame counts as reached.
  fake_fn(eb::animation_frame_window_test::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
    EXPECT_EQ(reg(R_A1), 0u);
    tested = guest_regs.f[12];
    reg(R_V0) = passes;
  });
  fake_fn(eb::record_2752_set_from_actor::address, [this] {
    EXPECT_EQ(reg(R_A0), CAMERA);
    EXPECT_EQ(reg(R_A2), MONSTER);
    log.push_back("camera " + std::to_string(reg(R_A1)));
  });
  struct Case {
    u32 frame;
    f32 speed, tested;
  };
  // Frame 2 is multiplied by the motion speed: 2 x 1.5 gives 3. Frame 20 at speed 0.5 stays 20
  // rather than 10. 0xFFFFFFFE is read as signed -2 and also stays unscaled, since scaling by 2.0
  // would give -4.
  const Case cases[] = {{2, 0.5f, 1.0f}, {2, 1.0f, 2.0f}, {20, 0.5f, 20.0f}, {2, 1.5f, 3.0f}, {0xFFFFFFFE, 2.0f, -2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame << " " << c.speed);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, c.speed);
    // Set again on each pass, because a call may overwrite the argument registers. The 5 in a2 has
    // to arrive as a1 of the camera call.
    reg(R_A1) = c.frame;
    reg(R_A2) = 5;
    run(em::em02_frame_camera_event::address);
    EXPECT_EQ(tested, c.tested);
    EXPECT_EQ(log, std::vector<std::string>{"camera 5"});
  }
  // With the frame test answering 0, the camera routine must not be called.
  passes = 0;
  reg(R_A1) = 20;
  reg(R_A2) = 2;
  run(em::em02_frame_camera_event::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em02EffectTicksTest, Class06EverySixtiethTick) {
  fake_fn(gs::spawn_class06_at_position::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 3u);
    EXPECT_EQ(reg(R_A2), 51u);
    // a3 points to three consecutive floats, (0, 200, 0), read here while the call is still in
    // progress.
    EXPECT_EQ(psp_load_float(reg(R_A3)), 0.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 4), 200.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 8), 0.0f);
    EXPECT_EQ(guest_regs.f[12], 2.0f);
    log.push_back("06");
  });
  // 59 and 61 sit on either side of a multiple, and 0xFFFF leaves remainder 15; 0 counts as a
  // multiple.
  for (u32 tick : {0u, 60u, 120u, 59u, 61u, 0xFFFFu}) {
    SCOPED_TRACE(tick);
    at(tick);
    run(em::em02_class06_tick_60::address);
    EXPECT_EQ(log.size(), tick % 60 == 0 ? 1u : 0u);
  }
}

TEST_F(Em02EffectTicksTest, Class18StartsItsStateAndMayPoseOrPlunge) {
  u32 tested_bytes = 0;
  fake_fn(gs::spawn_class18::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 2u);
    EXPECT_EQ(reg(R_A2), 51u);
    EXPECT_EQ(reg(R_A3), 0xFFFFFF9Cu);  // -100, read signed
    EXPECT_EQ(guest_regs.f[12], 150.0f);
    EXPECT_EQ(guest_regs.f[13], 3.0f);
    log.push_back("18");
  });
  fake_fn(gt::actor_test_bytes_1520_1522::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    log.push_back("test");
    reg(R_V0) = tested_bytes;
  });
  psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 36);
  // Fills the entry for kind 36, the kind stored just above. The halfword 0xFF9C must reach the
  // spawn sign-extended in a3 and the actor's own hold time unchanged.
  psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 36 + ACTOR_KIND_PARAMS_HOLD_TIME, 0xFF9C);
  struct Case {
    u32 controlled, tested, gauge, ground;
    std::vector<std::string> log;
  };
  // An uncontrolled actor stops after the spawn. A gauge of 8 blocks the request but 0xF7, which
  // has every bit except 8, does not, so that single bit decides. Ground 0 asks for (4, 7) and
  // ground 2 for (4, 8).
  const Case cases[] = {
      {0, 0, 0, 0, {"18"}},
      {1, 1, 0, 0, {"18", "test"}},
      {1, 0x101, 0, 2, {"18", "test", "request 4 8 2"}},  // only 1 itself stops it
      {1, 0, 8, 0, {"18", "test"}},
      {1, 0, 0xF7, 0, {"18", "test", "request 4 7 2"}},
      {1, 0, 0, 2, {"18", "test", "request 4 8 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.controlled << " " << c.tested << " " << c.gauge << " " << c.ground);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.controlled);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_FULL, c.gauge);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.ground);
    // Both bytes are reset for each case to values the routine should change, so a result left by
    // the previous case cannot pass for a new one.
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    tested_bytes = c.tested;
    run(em::em02_class18_state_start::address);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 10u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HOLD_TIME), 0xFF9Cu);
    // Three log entries mean that an action was requested; the end flag is cleared in those cases
    // and stays 1 in the others.
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), c.log.size() == 3 ? 0u : 1u);
  }
}

TEST_F(Em02EffectTicksTest, DestroyRunsTheBaseAndTheDeleterOnAPositiveFlag) {
  fake_fn(gt::actor_base_destructor::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 0u);
    // The actor's first word must already hold this value when the base destructor is entered, so
    // the store has to come before the call.
    EXPECT_EQ(psp_load_u32(MONSTER), 0x089BE6B0u);
  });
  fake_fn(eb::empty_leaf_0886454c::address, [this] { EXPECT_EQ(reg(R_A0), MONSTER); });
  struct Case {
    u32 object, flag, bases, deletes;
  };
  // The last two numbers are running totals over the loop, so the order of the cases matters. The
  // flag counts as a signed halfword: 0x8000 is negative and adds no delete, while 0x10001 has low
  // half 1 and adds one. The null object adds to neither total.
  const Case cases[] = {{MONSTER, 0, 1, 0}, {MONSTER, 1, 2, 1}, {MONSTER, 0x8000, 3, 1}, {MONSTER, 0x10001, 4, 2},
                        {0, 1, 4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    // Calls directly instead of through run, which would put MONSTER in a0 and lose the null case.
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    call(em::em02_monster_destroy::address);
    // The object comes back in v0 whether or not the deleter ran, and for null as well.
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(calls(gt::actor_base_destructor::address), c.bases);
    EXPECT_EQ(calls(eb::empty_leaf_0886454c::address), c.deletes);
  }
}

}  // namespace
