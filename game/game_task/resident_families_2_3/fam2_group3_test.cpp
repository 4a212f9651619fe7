#include <cmath>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 MANAGER = 0x08B60000;
constexpr u32 TABLE = 0x09C0E100;

struct Call {
  u32 fn, a0, a1, a2;
  f32 f12;
};

class Family2Group3Test : public TaskCoreTest {
 protected:
  std::vector<Call> log;
  u32 crossed = 0;

  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(0x09C18FD0, MANAGER);
    for (const u32 fn : std::initializer_list<u32>{
             gt::actor_set_motion::address, gt::fam2_start_move_curves::address, gt::fam2_step_move_curves::address,
             gt::fam2_enter_action_2_3::address, ge::actor_clear_velocity_acceleration::address,
             ge::actor_step_velocity_acceleration::address, gt::spawn_task_object_14::address}) {
      fake_fn(fn, [this, fn] { log_call(fn); });
    }
    fake_fn(ge::animation_frame_window_test::address, [this] {
      log_call(ge::animation_frame_window_test::address);
      reg(R_V0) = crossed;
    });
  }
  void log_call(u32 fn) { log.push_back({fn, reg(R_A0), reg(R_A1), reg(R_A2), guest_regs.f[12]}); }
  void step(u32 fn, u32 s) {
    log.clear();
    psp_store_u8(ACTOR + 469, s);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0x5555;
    run(fn);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  std::vector<u32> fns() const {
    std::vector<u32> f;
    for (const Call& c : log) f.push_back(c.fn);
    return f;
  }
  f32 f(u32 o) const { return psp_load_float(ACTOR + o); }
  void height(f32 y, f32 floor) {
    psp_store_float(ACTOR + 516, y);
    psp_store_float(ACTOR + 716, floor);
  }
};

TEST_F(Family2Group3Test, SwitchCallsTheCasesHandlerWithItsDirection) {
  const u32 handlers[10] = {gt::fam2_curve_flight_motion10::address, gt::fam2_advance_and_spawn_a::address,
                            gt::fam2_take_off_and_land_g3::address,  gt::fam2_turn_to_target_motion9::address,
                            gt::fam2_advance_and_spawn_b::address,   gt::fam2_circle_flight::address,
                            gt::fam2_play_motion_11::address,        gt::fam2_back_off_choose_side::address,
                            gt::fam2_side_turn::address,             gt::fam2_side_turn::address};
  const u32 a1[10] = {TABLE, TABLE, TABLE, TABLE, TABLE, TABLE, TABLE, TABLE, 0, 1};
  for (const u32 h : handlers) fake_fn(h, [this, h] { log_call(h); });
  for (u32 a = 0; a < 10; ++a) psp_store_u32(TABLE + 4 * a, 0x09b1214c + 16 * (9 - a));
  psp_store_u32(TABLE + 40, 0x09b1214c);
  for (u32 action = 0; action < 12; ++action) {
    SCOPED_TRACE(action);
    psp_store_u8(ACTOR + 665, action);
    step(gt::fam2_group3_run_action::address, 0);
    if (action >= 10) {
      EXPECT_TRUE(log.empty());
      continue;
    }
    // This part's own handlers run for real: their first frame starts their motion.
    const u32 c = 9 - action;
    const bool own = c == 0 || c == 1 || c == 4;
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].fn, own ? u32{gt::actor_set_motion::address} : handlers[c]);
    EXPECT_EQ(log[0].a0, ACTOR);
    EXPECT_EQ(log[0].a1, own ? (c == 0 ? 10u : 11u) : a1[c]);
    if (!own) {
      EXPECT_EQ(log.size(), 1u);
    }
  }
}

TEST_F(Family2Group3Test, CurveFlightEndsWithItsMotion) {
  step(gt::fam2_curve_flight_motion10::address, 0);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_set_motion::address, gt::fam2_start_move_curves::address}));
  EXPECT_EQ(log[0].a1, 10u);
  EXPECT_EQ(log[1].a1, 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
  struct Row {
    f32 y, after;
    u16 layer;
    bool ends;
  };
  const Row rows[] = {{5.0f, 10.0f, 1, false}, {10.0f, 10.0f, 1, false}, {1010.0f, 1010.0f, 0, true},
                      {1011.0f, 991.0f, 0xFFFE, true}};
  for (const Row& r : rows) {
    height(r.y, 10.0f);
    psp_store_u16(ACTOR + 188, r.layer);
    step(gt::fam2_curve_flight_motion10::address, 1);
    EXPECT_EQ(f(516), r.after);
    const std::vector<u32> expected =
        r.ends ? std::vector<u32>{gt::fam2_step_move_curves::address, gt::fam2_enter_action_2_3::address}
               : std::vector<u32>{gt::fam2_step_move_curves::address};
    EXPECT_EQ(fns(), expected);
    EXPECT_EQ(psp_load_u8(ACTOR + 469), 1u);
  }
  step(gt::fam2_curve_flight_motion10::address, 2);
  EXPECT_TRUE(log.empty());
}

TEST_F(Family2Group3Test, ForwardFlightsSpawnByKindAndSizeAtFrame34) {
  for (const auto& [fn, second] : {std::pair<u32, bool>{gt::fam2_advance_and_spawn_a::address, false},
                                   std::pair<u32, bool>{gt::fam2_advance_and_spawn_b::address, true}}) {
    SCOPED_TRACE(second);
    for (const auto& [yaw, x, z] : {std::tuple<u32, f32, f32>{0, 0.0f, 2.0f}, {0x4000, 2.0f, 0.0f},
                                    {0xFFFFC000, -2.0f, 0.0f}, {0x8000, 0.0f, -2.0f}}) {
      psp_store_u32(ACTOR + 500, yaw);
      for (u32 o = 576; o < 608; o += 4) psp_store_float(ACTOR + o, 7.0f);
      step(fn, 0);
      EXPECT_EQ(fns(), std::vector<u32>{gt::actor_set_motion::address});
      EXPECT_EQ(log[0].a1, 11u);
      EXPECT_NEAR(f(576), x, 1e-5);
      EXPECT_EQ(f(580), 0.0f);
      EXPECT_NEAR(f(584), z, 1e-5);
      for (u32 o = 592; o < 604; o += 4) EXPECT_EQ(f(o), 0.0f) << o;
      EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
    }
    struct Row {
      u32 kind;
      u32 size;
      u32 spawned;
    };
    const Row rows[] = {{80, 2, second ? 23u : 22u}, {80, 0, second ? 23u : 22u}, {20, 2, second ? 17u : 16u},
                        {20, 1, second ? 15u : 12u}, {20, 0, second ? 14u : 7u},   {20, 3, second ? 14u : 7u},
                        {20, 0xFFFF, second ? 14u : 7u}, {20, 0x10002, second ? 17u : 16u}};
    for (const Row& r : rows) {
      SCOPED_TRACE(r.kind * 100 + r.size);
      psp_store_u8(ACTOR + 488, r.kind);
      psp_store_u16(ACTOR + 1198, r.size);
      crossed = 1;
      psp_store_u16(ACTOR + 188, 1);
      height(0.0f, 5.0f);
      step(fn, 1);
      EXPECT_EQ(fns(), (std::vector<u32>{ge::actor_step_velocity_acceleration::address,
                                         ge::animation_frame_window_test::address, gt::spawn_task_object_14::address}));
      EXPECT_EQ(log[1].a0, ACTOR + 128);
      EXPECT_EQ(log[1].a1, 0u);
      EXPECT_EQ(log[1].f12, 34.0f);
      EXPECT_EQ(log[2].a0, MANAGER);
      EXPECT_EQ(log[2].a1, ACTOR);
      EXPECT_EQ(log[2].a2, r.spawned);
      EXPECT_EQ(f(516), 5.0f);
    }
    crossed = 0;
    psp_store_u16(ACTOR + 188, 0);
    height(2000.0f, 0.0f);
    step(fn, 1);
    EXPECT_EQ(fns(), (std::vector<u32>{ge::actor_step_velocity_acceleration::address,
                                       ge::animation_frame_window_test::address,
                                       ge::actor_clear_velocity_acceleration::address, gt::fam2_enter_action_2_3::address}));
    EXPECT_EQ(f(516), 1980.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + 469), 1u);
    step(fn, 2);
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
