// The fixture of the family-4 action routines' tests: the family fixture with the finishing
// routines, the kind predicates, the frame tests and the neighbours the actions call as logging
// fakes. `crossed` holds the frames the window test finds passed; `frame_now` is layer 0's
// current frame for the reached test.
#pragma once

#include <set>

#include "game/game_task/resident_family_4/family4_test_fixture.h"

class Family4ActionTest : public Family4Test {
 protected:
  std::set<f32> crossed;
  f32 frame_now = 0.0f;

  void SetUp() override {
    Family4Test::SetUp();
    namespace gt = game::game_task;
    namespace ge = game::eboot;
    track(gt::family4_finish_action::address, "finish");
    track(gt::family4_finish_action_b::address, "finish_b");
    fake_fn(gt::family4_kind_is_51_61_84::address, [this] { reg(R_V0) = in({51, 61, 84}); });
    fake_fn(gt::family4_kind_is_52_62_85::address, [this] { reg(R_V0) = in({52, 62, 85}); });
    fake_fn(gt::family4_kind_is_53_89::address, [this] { reg(R_V0) = in({53, 89}); });
    fake_fn(gt::family4_kind_is_61_62::address, [this] { reg(R_V0) = in({61, 62}); });
    fake_fn(ge::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = crossed.count(guest_regs.f[12]) ? 1 : 0;
    });
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = guest_regs.f[12] <= frame_now ? 1 : 0;
    });
  }
  u32 in(std::initializer_list<u32> kinds) {
    for (u32 k : kinds) {
      if (u8_at(488) == k) return 1;
    }
    return 0;
  }
  // One call at step `s` with layer 0 playing or over; returns the events.
  std::vector<std::string> at(u32 fn, u32 s, bool over, u32 variant = 0) {
    set_step(s);
    playing(!over);
    actor_call(fn, variant);
    return take();
  }
};
