// Action group 5: the switch and the two collapse sequences.
#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "host/core/game_hooks.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

using Events = std::vector<std::string>;

constexpr u32 ACTOR2 = 0x08C20000;

// The 60 frames-per-second mode for one test, its slot bits from 0.
struct Fps60 {
  Fps60() {
    psp_set_fps60_enabled(true);
    psp_fps60_alternate_reset();
  }
  ~Fps60() {
    psp_set_fps60_enabled(false);
    psp_fps60_alternate_reset();
  }
};

class SubactionsG5Test : public ActorStepTest {
 protected:
  u32 linked_left = 1;  // what actor_update_linked_object answers
  u32 status_calls = 0;

  void SetUp() override {
    ActorStepTest::SetUp();
    psp_fps60_alternate_reset();
    fake_fn(gt::actor_set_status::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      ++status_calls;
    });
    fake_fn(eb::record_sequence_step::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("record step");
    });
    fake_fn(eb::record_mode46_value::address, [this] {
      log("mode46");
      reg(R_V0) = 0;
    });
    fake_throw_moves(nullptr);
    fake_fn(gt::actor_create_linked_object::address, [this] {
      EXPECT_EQ(psp_load_float(ACTOR + 1200), 0.0f);  // the motion already stands still
      EXPECT_EQ(psp_load_u32(ACTOR + 1044), 2400u);
      log("create");
    });
    fake_fn(gt::actor_update_linked_object::address, [this] { reg(R_V0) = linked_left; });
    track(gt::actor_release_linked_object::address, "release");
  }
  f32 f(u32 offset) { return psp_load_float(ACTOR + offset); }
  // Passes until the step byte leaves `s`.
  u32 passes_in(u32 routine, u32 s, u32 limit) {
    u32 n = 0;
    while (step_byte() == s && n < limit) {
      step(routine);
      ++n;
    }
    return n;
  }
};

TEST_F(SubactionsG5Test, SwitchTests6Then5Then4Then0) {
  const struct {
    u32 subaction;
    Events shows;
  } cases[] = {
      {0, {"start 62 0 0", "clear", "record step"}},
      {4, {"mode46"}},
      {5, {}},
      {6, {"create"}},
      {1, {}}, {2, {}}, {3, {}}, {7, {}}, {8, {}}, {255, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subaction);
    events.clear();
    set_step(0);
    psp_store_u32(ACTOR + 1044, 7);
    psp_store_u8(ACTOR + 468, 0);
    psp_store_u8(ACTOR + 665, c.subaction);
    psp_store_u8(ACTOR + 1120, 0xEE);
    step(gt::actor_subaction_switch_g5::address);
    EXPECT_EQ(take(), c.shows);
    EXPECT_EQ(psp_load_u8(ACTOR + 1120), 0xEEu);
    // The fade over 100 passes shows by its countdown, the hidden wait by its mode byte.
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), c.subaction == 5 ? 100u : c.subaction == 6 ? 2400u : 7u);
    EXPECT_EQ(psp_load_u8(ACTOR + 468), c.subaction == 4 ? 2u : 0u);
  }
}

TEST_F(SubactionsG5Test, LaunchedCollapseThrowsHoldsFadesAndHides) {
  psp_store_u16(ACTOR + 864, 0x9000);
  psp_store_u32(ACTOR + 1040, 0xFFFFFFFF);
  psp_store_u32(ACTOR + 1592, 0xFFFFFFFF);
  psp_store_u8(ACTOR + 560, 255);
  psp_store_float(ACTOR + 516, -10.0f);  // below the landing height: clamped on the throw's pass
  psp_store_float(ACTOR + 716, 0.0f);
  psp_store_float(ACTOR + 1200, 0.5f);
  psp_store_u32(ACTOR + 1952, 9);
  psp_store_u32(ACTOR + 1960, 9);
  const u32 routine = gt::actor_subaction_collapse_launched::address;
  step(routine);
  EXPECT_EQ(take(), (Events{"start 62 0 0", "clear", "record step"}));
  EXPECT_EQ(status_calls, 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + 862), 10u);
  EXPECT_EQ(psp_load_u16(ACTOR + 698), 10u);
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x11000u);
  EXPECT_EQ(f(1200), 1.0f);
  EXPECT_EQ(f(576), 0.0f);
  EXPECT_EQ(f(580), 17.0f);
  EXPECT_EQ(f(584), -23.0f);
  EXPECT_EQ(f(592), 0.0f);
  EXPECT_EQ(f(596), -3.15f);
  EXPECT_EQ(f(600), 0.08f);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1952), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1960), 0u);
  EXPECT_EQ(f(516), 0.0f);
  // The fall: y after move k is 17 k - 1.575 k (k - 1): 13.75 after the 11th, -3.9 after the 12th.
  EXPECT_EQ(passes_in(routine, 1, 100), 12u);
  EXPECT_EQ(take(), Events{"start 63 0 0"});
  EXPECT_EQ(f(516), 0.0f);  // the landing pass clamps to the height too
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  playing(true);
  EXPECT_EQ(passes_in(routine, 2, 3), 3u);
  playing(false);
  step(routine);
  EXPECT_EQ(take(), Events{"create"});
  EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0xFFFFFFFEu);
  // The hold: 2400 passes at 30 frames per second while the linked object lives.
  EXPECT_EQ(passes_in(routine, 3, 3000), 2400u);
  EXPECT_EQ(take(), Events{"release"});
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 0u);
  // The fade: 255, 250, ..., 5, 0 in 51 passes, then (5, 4) in mode 4, out of view.
  psp_store_float(ACTOR + 516, -5.0f);
  steps_at_change.clear();
  EXPECT_EQ(step_until_change(routine, 100), 51u);
  EXPECT_EQ(take(), Events{"change 5 4 4"});
  EXPECT_EQ(psp_load_u8(ACTOR + 560), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0xFFFF7FFFu);
  EXPECT_EQ(f(516), 0.0f);
  EXPECT_EQ(psp_load_u16(ACTOR + 862), 10u);
  // A step past the last one: only the per-pass stores and the clamp.
  set_step(5);
  psp_store_float(ACTOR + 516, -1.0f);
  psp_store_u16(ACTOR + 862, 0);
  step(routine);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(f(516), 0.0f);
  EXPECT_EQ(psp_load_u16(ACTOR + 862), 10u);
  psp_store_float(ACTOR + 516, 1.0f);
  step(routine);
  EXPECT_EQ(f(516), 1.0f);  // above the height: left as it is
}

TEST_F(SubactionsG5Test, HoldEndsOnTheLinkedObjectOrTheCount) {
  const struct {
    u32 routine, hold_step;
  } collapses[] = {{gt::actor_subaction_collapse_launched::address, 3},
                   {gt::actor_subaction_collapse_in_place::address, 1}};
  for (const auto& c : collapses) {
    for (u32 left : {0u, 0xFFFFFFFFu}) {  // the linked object reports 0 or less: the hold ends
      set_step(c.hold_step);
      psp_store_u32(ACTOR + 1044, 500);
      linked_left = left;
      events.clear();
      step(c.routine);
      EXPECT_EQ(take(), Events{"release"});
      EXPECT_EQ(step_byte(), c.hold_step + 1);
      EXPECT_EQ(psp_load_u32(ACTOR + 1044), 499u);
    }
    // A count that reaches 0 ends it without asking the object.
    linked_left = 1;
    set_step(c.hold_step);
    psp_store_u32(ACTOR + 1044, 1);
    fake_fn(gt::actor_update_linked_object::address, [] { ADD_FAILURE() << "asked with the count out"; });
    step(c.routine);
    EXPECT_EQ(take(), Events{"release"});
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), 0u);
    fake_fn(gt::actor_update_linked_object::address, [this] { reg(R_V0) = linked_left; });
  }
}

TEST_F(SubactionsG5Test, LaunchedHoldCountsEverySecondPassAt60Fps) {
  Fps60 fps60;
  set_step(3);
  psp_store_u32(ACTOR + 1044, 2400);
  // The first alternation of slot 3 answers 1: the first pass counts.
  step(gt::actor_subaction_collapse_launched::address);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 2399u);
  step(gt::actor_subaction_collapse_launched::address);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 2399u);
  EXPECT_EQ(passes_in(gt::actor_subaction_collapse_launched::address, 3, 6000) + 2, 4799u);
  // The collapse in place counts every pass at any rate.
  set_step(1);
  psp_store_u32(ACTOR + 1044, 2400);
  EXPECT_EQ(passes_in(gt::actor_subaction_collapse_in_place::address, 1, 6000), 2400u);
}

TEST_F(SubactionsG5Test, TwoCollapsesShareTheOneSlot3Bit) {
  Fps60 fps60;
  psp_store_u32(ACTOR2, VT);
  for (u32 a : {ACTOR, ACTOR2}) {
    psp_store_u8(a + 469, 3);
    psp_store_u32(a + 1044, 100);
  }
  for (int i = 0; i < 10; ++i) {
    for (u32 a : {ACTOR, ACTOR2}) {
      reg(R_A0) = a;
      run(gt::actor_subaction_collapse_launched::address);
    }
  }
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 90u);    // counts on every pass
  EXPECT_EQ(psp_load_u32(ACTOR2 + 1044), 100u);  // on none
}

TEST_F(SubactionsG5Test, CollapseInPlaceHoldsFadesAndHides) {
  psp_store_u32(ACTOR + 1040, 0xFFFFFFFF);
  psp_store_u32(ACTOR + 1592, 0xFFFFFFFF);
  psp_store_u8(ACTOR + 560, 255);
  psp_store_float(ACTOR + 516, -10.0f);
  psp_store_float(ACTOR + 716, 0.0f);
  psp_store_float(ACTOR + 1200, 1.0f);
  const u32 routine = gt::actor_subaction_collapse_in_place::address;
  step(routine);
  EXPECT_EQ(take(), Events{"create"});
  EXPECT_EQ(status_calls, 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + 862), 5u);
  EXPECT_EQ(psp_load_u16(ACTOR + 698), 5u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0xFFFFFFFEu);
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(passes_in(routine, 1, 3000), 2400u);
  EXPECT_EQ(take(), Events{"release"});
  EXPECT_EQ(step_until_change(routine, 100), 51u);
  EXPECT_EQ(take(), Events{"change 5 4 4"});
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0xFFFF7FFFu);
  EXPECT_EQ(f(516), -10.0f);  // no clamp to the landing height
  EXPECT_EQ(status_calls, 1u + 2400u + 51u);
  set_step(3);
  step(routine);
  EXPECT_TRUE(events.empty());
}

}  // namespace
