// The fixture of the em82 effect-timeline case tests: an actor the motion-event handler dispatches
// to one case, and logging fakes of every callee that check each argument they are handed. The
// frame tests answer from a set of crossed frames and a current frame; the task-object manager and
// the WorkArea words move after each call, so a case that keeps an old one fails.
#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <set>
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

// A row of a case's scenario table: what the animation and the actor show, what the case does.
struct EffectScenario {
  const char* name;
  std::set<f32> crossed;
  f32 frame;
  u32 flags, counter;
  std::vector<std::string> expect;
};

// A resume entry entered with the registers a branch or a call leaves.
struct EffectEntry {
  u32 address;
  u32 v0;
  f32 f12;
  std::vector<std::string> expect;
};

class Em82EffectCaseTest : public GuestTest {
 protected:
  using Log = std::vector<std::string>;
  static constexpr u32 ACTOR = 0x08C00000, GAME_STATE = 0x08C40000;
  static constexpr u32 MANAGER = 0x08D00000, WORK_AREA = 0x08D80000;
  static constexpr u32 MOVE = 0x10;  // how far the two pointer words move after each call

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
    psp_store_u8(ACTOR + EM82_MONSTER_HANDLER_STATE, 1);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1001);
    namespace eb = game::eboot;
    namespace gs = game::game_sub;
    namespace gt = game::game_task;
    namespace em = game::em82;
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      note("X" + fmt(guest_regs.f[12]));
      reg(R_V0) = crossed.count(guest_regs.f[12]) != 0 ? crossed_yes : 0;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      note("R" + fmt(guest_regs.f[12]));
      reg(R_V0) = guest_regs.f[12] <= frame ? reached_yes : reached_no;
    });
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("c14 " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + fmt(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("c0d " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + fmt(guest_regs.f[12]));
    });
    fake_fn(gt::spawn_task_object_em82::address, [this] {
      expect_moved_word(TASK_OBJECT_MANAGER_PTR);
      EXPECT_EQ(reg(R_A1), ACTOR);
      note("task " + std::to_string(reg(R_A2)));
    });
    fake_fn(gt::spawn_task_object_08::address, [this] {
      expect_moved_word(TASK_OBJECT_MANAGER_PTR);
      EXPECT_EQ(reg(R_A1), ACTOR);
      note("t08 " + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)) + "," + std::to_string(reg(R_T0)) +
           "," + std::to_string(reg(R_T1)) + "," + std::to_string(reg(R_T2)));
    });
    fake_fn(eb::random16::address, [this] {
      expect_moved_word(WORK_AREA_PTR);
      EXPECT_EQ(reg(R_A1), 1u);
      note("draw");
      EXPECT_FALSE(draws.empty());
      if (!draws.empty()) {
        reg(R_V0) = draws.front();
        draws.pop_front();
      }
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("match");
      reg(R_V0) = match_v0;
    });
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 6u);
      EXPECT_EQ(reg(R_A2), 6u);
      note("pair");
      reg(R_V0) = pair_v0;
    });
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 16);  // the handler frame's vector
      EXPECT_EQ(reg(R_A2), 34u);
      psp_store_float(reg(R_A1), 1.5f);
      psp_store_float(reg(R_A1) + 4, 2.5f);
      psp_store_float(reg(R_A1) + 8, 3.5f);
      note("joint");
    });
    fake_fn(em::em82_entry_118::address, [this] {
      EXPECT_EQ(reg(R_A0), reg(R_SP) + 16);
      EXPECT_EQ(psp_load_float(reg(R_A0)), 1.5f);
      EXPECT_EQ(psp_load_float(reg(R_A0) + 4), 2.5f);
      EXPECT_EQ(psp_load_float(reg(R_A0) + 8), 3.5f);
      note("e118 " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)) +
           "," + fmt(guest_regs.f[12]));
    });
    fake_fn(em::em82_frame_record_event::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("fre " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)));
    });
    fake_fn(em::em82_end_hook_1::address, [this] { note("hook1"); });
    fake_fn(em::em82_end_hook_2::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("end");
    });
  }

  static std::string fmt(f32 v) {
    if (std::isnan(v)) return "nan";
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
  }
  void note(const std::string& what) { log.push_back(what); }
  // a0 must be the word as it stands now; the word then moves on.
  void expect_moved_word(u32 word) {
    EXPECT_EQ(reg(R_A0), psp_load_u32(word));
    psp_store_u32(word, psp_load_u32(word) + MOVE);
  }
  void counter(u32 value) { psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, value); }
  void flags(u32 value) { psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, value); }

  // The handler dispatches to the case at ENTRY, as the game reaches it.
  Log run(u32 entry) {
    log.clear();
    psp_store_u32(EM82_MOTION_CASE_TABLE, entry);
    reg(R_A0) = ACTOR;
    call(game::em82::em82_motion_event_handler::address);
    return log;
  }
  // Entered at ENTRY inside a handler frame that gives back ra, s0 and s1 as they are; the common
  // end releases a frame call() did not see made, so the one report expected is sp's.
  Log enter(u32 entry) {
    log.clear();
    const u32 caller_sp = reg(R_SP);
    reg(R_SP) = caller_sp - 64;
    reg(R_S1) = ACTOR;
    psp_store_u32(reg(R_SP) + 12, GuestTest::RETURN_POINT);
    psp_store_u32(reg(R_SP) + 8, ACTOR);
    psp_store_u32(reg(R_SP) + 4, reg(R_S0));
    ::testing::TestPartResultArray results;
    {
      ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      call(entry);
    }
    EXPECT_EQ(results.size(), 1);
    for (int k = 0; k < results.size(); ++k) {
      const std::string m = results.GetTestPartResult(k).message();
      EXPECT_NE(m.find("callee-saved register sp not restored"), std::string::npos) << m;
    }
    EXPECT_EQ(reg(R_SP), caller_sp);
    return log;
  }

  // Each scenario through the handler, and each entry through enter(), with WORLD set first.
  void expect_scenarios(u32 entry, const std::vector<EffectScenario>& rows, const std::function<void()>& world = [] {}) {
    for (const EffectScenario& s : rows) {
      SCOPED_TRACE(s.name);
      world();
      crossed = s.crossed;
      frame = s.frame;
      flags(s.flags);
      counter(s.counter);
      EXPECT_EQ(run(entry), s.expect);
    }
  }
  void expect_entries(const std::vector<EffectEntry>& rows, const std::function<void()>& world = [] {}) {
    for (const EffectEntry& e : rows) {
      SCOPED_TRACE(e.address);
      crossed.clear();
      frame = -1.0f;
      world();
      reg(R_V0) = e.v0;
      guest_regs.f[12] = e.f12;
      EXPECT_EQ(enter(e.address), e.expect);
    }
  }

  std::set<f32> crossed;
  f32 frame = -1.0f;  // the current frame the reached test compares with
  u32 crossed_yes = 1, reached_yes = 1, reached_no = 0;
  u32 match_v0 = 1, pair_v0 = 0;
  std::deque<u32> draws;
  Log log;
};

