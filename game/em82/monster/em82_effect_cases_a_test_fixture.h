// The fixture of the effect-timeline case tests: a case is entered as the game enters it, by the
// motion-event handler's jump (the handler and the common end run for real), and every callee is
// a fake that checks its arguments and writes one line to a log. Layer 0 steps from `from` to `to`:
// crossed F holds for from < F <= to, reached F for F <= to. Entering at a resume entry builds the
// handler's frame by hand.
#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"

namespace em82_cases_a {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000, GAME_STATE = 0x08C40000, WORK_AREA = 0x08C80000;
constexpr u32 MANAGER = 0x08CA0000, MANAGER_STEP = 0x10;  // each task call moves the pointer on
constexpr u32 FIRST_CODE = 1001;

// What layer 0 and the actor show in one run.
struct Scene {
  f32 from = 0.0f, to = 0.0f;  // layer 0's step of this frame
  f32 speed = 1.0f;
  u32 flags = GAME_ACTOR_EMITTING;
  u32 counter = 0;
  u32 draw = 0;
  f32 height = 0.0f, ground = 0.0f;
  u32 reached_junk = 0x100;  // set above the low byte of every reached result
};

inline std::string num(f32 v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

inline std::string hex(u32 v) {
  std::ostringstream s;
  s << std::hex << "0x" << v;
  return s.str();
}

class Em82EffectCaseTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(em::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER + 2, 1);  // the halfword above the counter
    fake_fn(eb::animation_frame_window_test::address, [this] {
      frame_test_registers();
      note("x" + num(guest_regs.f[12]));
      reg(R_V0) = scene.from < guest_regs.f[12] && guest_regs.f[12] <= scene.to ? 1 : 0;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      frame_test_registers();
      note("r" + num(guest_regs.f[12]));
      reg(R_V0) = (guest_regs.f[12] <= scene.to ? 1 : 0) | scene.reached_junk;
    });
    fake_fn(gt::spawn_task_object_em82::address, [this] {
      EXPECT_EQ(reg(R_A0), manager);
      EXPECT_EQ(reg(R_A1), ACTOR);
      note("task " + std::to_string(reg(R_A2)));
      manager += MANAGER_STEP;
      psp_store_u32(TASK_OBJECT_MANAGER_PTR, manager);
      reg(R_V0) = 0x08D00000;
    });
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("pt " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " + num(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("d " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " + num(guest_regs.f[12]));
    });
    fake_fn(em::em82_frame_record_event::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("rec " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
    fake_fn(em::em82_spawn_class14_point11::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("p11");
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      note("rnd");
      reg(R_V0) = scene.draw;
    });
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 34u);
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      const u32 v = reg(R_A2);
      EXPECT_EQ(psp_load_float(v), 0.0f);
      EXPECT_EQ(psp_load_u32(v), 0u);  // +0.0
      EXPECT_EQ(psp_load_float(v + 4), 10.0f);
      EXPECT_EQ(psp_load_float(v + 8), 140.0f);
      EXPECT_EQ(psp_load_u32(v + 12), GuestTest::stack_pattern(v + 12));  // left alone
      note("beh " + std::to_string(v - reg(R_SP)));
    });
    fake_fn(em::em82_end_hook_1::address, [this] { note("hook1"); });
    fake_fn(em::em82_end_hook_2::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("end");
    });
  }

  void frame_test_registers() {
    EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
    EXPECT_EQ(reg(R_A1), 0u);
  }
  void note(const std::string& line) { log += (log.empty() ? "" : ", ") + line; }

  void set_scene(const Scene& s) {
    scene = s;
    log.clear();
    manager = MANAGER;
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, manager);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, s.speed);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, s.flags);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, s.height);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, s.ground);
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, s.counter);
  }

  // One run of the handler on the case at `address`; the log of what it called.
  std::string run(u32 address, const Scene& s) {
    set_scene(s);
    psp_store_u8(ACTOR + EM82_MONSTER_HANDLER_STATE, 1);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, FIRST_CODE);
    psp_store_u32(EM82_MOTION_CASE_TABLE, address);
    reg(R_A0) = ACTOR;
    call(em::em82_motion_event_handler::address);
    return log;
  }

  // Enters the case at a resume entry inside a handler frame built here, with the registers the
  // test has set; the common end releases that frame, so call() reports s1 (the actor given back
  // as the caller's) and sp (64 higher): those two reports are expected.
  std::string enter(u32 entry, const Scene& s) {
    set_scene(s);
    const u32 caller_sp = reg(R_SP), caller_s0 = reg(R_S0), caller_s1 = reg(R_S1);
    reg(R_SP) = caller_sp - 64;
    psp_store_u32(reg(R_SP) + 12, GuestTest::RETURN_POINT);
    psp_store_u32(reg(R_SP) + 8, caller_s1);
    psp_store_u32(reg(R_SP) + 4, caller_s0);
    reg(R_S1) = ACTOR;
    ::testing::TestPartResultArray results;
    {
      ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      call(entry);
    }
    std::string moved;
    for (int k = 0; k < results.size(); ++k) {
      const std::string m = results.GetTestPartResult(k).message();
      bool expected = false;
      for (const char* r : {"s1", "sp"})
        if (m.find(std::string("callee-saved register ") + r + " not restored") != std::string::npos) {
          moved += r;
          expected = true;
        }
      if (!expected) ADD_FAILURE() << m;
    }
    EXPECT_EQ(moved, "s1sp");
    EXPECT_EQ(reg(R_SP), caller_sp);
    EXPECT_EQ(reg(R_S0), caller_s0);
    EXPECT_EQ(reg(R_S1), caller_s1);
    return log;
  }

  Scene scene;
  std::string log;
  u32 manager = MANAGER;
};

// A run of a case and the calls it makes.
struct CaseRun {
  const char* what;
  Scene scene;
  const char* calls;
};

}  // namespace em82_cases_a
