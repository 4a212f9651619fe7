// The fixture of the step routines' tests: an actor whose class's change-action method is a fake
// that records the change (and resets the step, as actor_change_action does), and an event log
// of the neighbours that the step routines call. Motion starts through
// actor_set_motion_with_layer1 (which runs for real) log as "start", direct ones as "motion".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "kit_gen/game_sub.h"

class ActorStepTest : public TaskCoreTest {
 protected:
  static constexpr u32 ACTOR = 0x08C00000;
  static constexpr u32 VT = 0x08C7C000;
  static constexpr u32 CHANGE = 0x08C7D000;  // the class's change-action method, slot +136
  static constexpr u32 PLAY = 0x08C74000;    // the object behind 0x08A62C7C

  std::vector<std::string> events;
  std::vector<u32> steps_at_change;  // the step byte the change-action method found

  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(ACTOR, VT);
    psp_store_u32(VT + 136, CHANGE);
    psp_store_u32(0x08A62C7C, PLAY);
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
      steps_at_change.push_back(step_byte());
      psp_store_u8(ACTOR + 469, 0);
    });
    const u32 layer1_site = kit::synthetic_return(game::game_task::actor_set_motion_with_layer1::address, 1);
    fake_fn(game::game_task::actor_set_motion::address, [this, layer1_site] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log((reg(R_RA) == layer1_site ? "start " : "motion ") + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " +
          str(reg(R_A3)));
    });
  }

  // The neighbours of the throws: the velocity and acceleration cleared (logged "clear"), and the
  // move without the rotation (position += velocity, then velocity += acceleration; logged as
  // `move_event` when given), along the yaw copied into the move angles.
  void fake_throw_moves(const char* move_event) {
    fake_fn(game::eboot::actor_clear_velocity_acceleration::address, [this] {
      for (u32 o = 576; o <= 604; o += 4) psp_store_u32(ACTOR + o, 0);
      log("clear");
    });
    fake_fn(game::game_task::actor_move_and_accelerate::address, [this, move_event] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 1952);
      EXPECT_EQ(psp_load_u32(ACTOR + 1956), psp_load_u32(ACTOR + 500));
      for (u32 i = 0; i < 12; i += 4) {
        psp_store_float(ACTOR + 512 + i, psp_load_float(ACTOR + 512 + i) + psp_load_float(ACTOR + 576 + i));
        psp_store_float(ACTOR + 576 + i, psp_load_float(ACTOR + 576 + i) + psp_load_float(ACTOR + 592 + i));
      }
      if (move_event != nullptr) log(move_event);
    });
  }

  static std::string str(u32 v) { return std::to_string(v); }
  void log(const std::string& e) { events.push_back(e); }
  // A neighbour that only logs its name (and checks that it gets the actor).
  void track(u32 address, const std::string& name) {
    fake_fn(address, [this, name] {
      EXPECT_EQ(reg(R_A0), ACTOR) << name;
      log(name);
    });
  }
  void playing(bool on) { psp_store_u16(ACTOR + 188, on ? 0x8001 : 0x8000); }
  void step(u32 address) {
    reg(R_A0) = ACTOR;
    run(address);
  }
  // Runs the routine n times (or until it changes the action), with layer 0 playing or over.
  u32 step_until_change(u32 address, u32 limit) {
    const size_t before = steps_at_change.size();
    u32 n = 0;
    while (steps_at_change.size() == before && n < limit) {
      step(address);
      ++n;
    }
    return n;
  }
  u32 step_byte() { return psp_load_u8(ACTOR + 469); }
  void set_step(u32 s) { psp_store_u8(ACTOR + 469, s); }
  std::vector<std::string> take() {
    std::vector<std::string> e;
    e.swap(events);
    return e;
  }
};
