// What the timed sequences' tests share: the neighbours logged, and a run of a whole sequence
// that records, for each step, how many passes it took and what the pass that ended it did.
#pragma once

#include "game/game_task/actor_targets/actor_step_test_fixture.h"

class TimedSequenceTest : public ActorStepTest {
 protected:
  // The state a step leaves: its passes, the events of its last pass and the fields it sets.
  struct StepEnd {
    u32 passes;
    std::vector<std::string> events;
    f32 x, y, z;
    u32 yaw;
    u32 count;
    f32 speed;
    bool hidden;  // flag bit 4 set (and, from the run, whether the shown bit 0x8000 is set)
    bool shown = false;
  };

  void SetUp() override {
    ActorStepTest::SetUp();
    fake_fn(game::game_task::actor_set_layer_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("m " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + str(reg(R_T0)));
    });
    // actor_reset_size_percent runs for real; its gauge block reset shows it ran.
    track(game::game_task::actor_reset_gauge_block::address, "size reset");
    for (u32 a : {u32{game::game_task::actor_add_clamped_1176::address}, u32{game::game_task::actor_add_clamped_1172::address},
                  u32{game::game_task::actor_add_clamped_1180::address}}) {
      fake_fn(a, [] {});
    }
    fake_fn(game::eboot::actor_flags_set::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x20000u);
      log("flag set");
    });
    fake_fn(game::eboot::actor_flags_clear::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x20000u);
      log("flag clear");
    });
    fake_fn(game::eboot::record_sequence_step::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("record step");
    });
    // The actor starts shown, at normal speed.
    psp_store_u32(ACTOR + 1592, 0x8000);
    psp_store_u32(ACTOR + 4, 0);
    psp_store_float(ACTOR + 1200, 1.0f);
  }

  // Motion k on the three layers with blend b and start frame f, as logged.
  static std::vector<std::string> motions(u32 k, u32 b, u32 f) {
    std::vector<std::string> e;
    for (u32 layer = 0; layer < 3; ++layer) {
      e.push_back("m " + str(1000 + 200 * layer + k) + " " + str(b) + " " + str(f) + " " + str(layer));
    }
    return e;
  }
  static std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> e;
    for (const auto& p : parts) e.insert(e.end(), p.begin(), p.end());
    return e;
  }

  // Runs the sequence until its change of action (at most `limit` passes); the yaw each step
  // found on the pass that ended it goes to yaw_before_end.
  std::vector<StepEnd> run_sequence(u32 routine, u32 limit) {
    std::vector<StepEnd> ends;
    u32 passes = 0, total = 0;
    steps_at_change.clear();
    while (steps_at_change.empty() && total < limit) {
      const u32 before = step_byte();
      yaw_before.push_back(psp_load_u32(ACTOR + 500));
      events.clear();
      step(routine);
      ++passes;
      ++total;
      EXPECT_EQ(psp_load_u8(ACTOR + 1204), 5u);
      EXPECT_EQ(psp_load_u16(ACTOR + 862), 5u);
      EXPECT_EQ(psp_load_u16(ACTOR + 698), 5u);
      if (step_byte() != before || !steps_at_change.empty()) {
        ends.push_back({passes, events, psp_load_float(ACTOR + 512), psp_load_float(ACTOR + 516),
                        psp_load_float(ACTOR + 520), psp_load_u32(ACTOR + 500), psp_load_u32(ACTOR + 1044),
                        psp_load_float(ACTOR + 1200), (psp_load_u32(ACTOR + 4) & 4) != 0,
                        (psp_load_u32(ACTOR + 1592) & 0x8000) != 0});
        yaw_before_end.push_back(yaw_before.back());
        passes = 0;
      }
    }
    return ends;
  }
  void expect_end(const StepEnd& got, const StepEnd& want) {
    EXPECT_EQ(got.passes, want.passes);
    EXPECT_EQ(got.events, want.events);
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.z, want.z);
    EXPECT_EQ(got.yaw, want.yaw);
    EXPECT_EQ(got.count, want.count);
    EXPECT_EQ(got.speed, want.speed);
    EXPECT_EQ(got.hidden, want.hidden);
    EXPECT_EQ(got.shown, !want.hidden);
  }

  std::vector<u32> yaw_before, yaw_before_end;
};
