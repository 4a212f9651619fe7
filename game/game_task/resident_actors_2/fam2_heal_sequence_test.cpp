/*
 * Checks three guest action routines one frame at a time by comparing the ordered log of the calls
 * they make. SetUp puts fakes in place of their callees; these check the actor argument and log
 * the others, while the animation window fake answers from lo and hi instead. Each test seeds
 * actor fields, then frame() sets the window and the motion state, runs the routine once and
 * returns the events. The step byte in actor memory carries over between frames, so the order of
 * the frame() calls matters, except where set_step picks the starting step.
 */
#include <bit>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"

namespace gt = game::game_task;

namespace {

constexpr u32 MODE = 640, FLAGS = 1040, CONTROLLED = 1755, MAX_HP = 1054;

using Events = std::vector<std::string>;

class Fam2HealTest : public ActorStepTest {
 protected:
  // Both at -1 make an empty window, so no frame test can pass before frame() sets a real one.
  f32 lo = -1.0f, hi = -1.0f;  // the frames layer 0 advances over in this frame: [lo, hi)

  void SetUp() override {
    ActorStepTest::SetUp();
    fake_fn(gt::actor_set_byte_975::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("975 " + str(reg(R_A1)));
    });
    fake_fn(gt::actor_set_1604_from_kind::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("1604 " + str(reg(R_A1)));
    });
    fake_fn(gt::actor_load_kind_params::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("params " + str(reg(R_A1)));
    });
    fake_fn(game::eboot::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      const f32 f = guest_regs.f[12];
      // The half-open test gives a cue on a border to one frame: with windows [55, 56) and [56,
      // 57), frame 56 is seen in the second.
      reg(R_V0) = lo <= f && f < hi ? 1 : 0;
    });
    fake_fn(gt::actor_joint_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("sound " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
    });
    fake_fn(game::game_sub::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The stream prints 5.0f as "5" and 2.5f as "2.5", the forms the expected strings use.
      std::ostringstream s;
      s << "spawn " << reg(R_A1) << " " << reg(R_A2) << " " << guest_regs.f[12];
      log(s.str());
    });
    fake_fn(gt::actor_add_hp_clamped::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("heal " + str(reg(R_A1)));
    });
    fake_fn(gt::actor_add_clamped_1176::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("1176 " + str(reg(R_A1)));
    });
    fake_fn(gt::actor_clear_bytes_1323_1353::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("clear1323");
    });
    fake_fn(gt::fam2_resident_enter_action_0_1::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Logging the step byte shows that the routine raises it before the hand-over call.
      log("enter01 step " + str(step_byte()));
    });
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " step " + str(step_byte()));
    });
  }
  // One frame with layer 0 over [from, to) of its motion, playing or at its end.
  Events frame(u32 address, f32 from, f32 to, bool play) {
    lo = from;
    hi = to;
    playing(play);
    step(address);
    return take();
  }
};

TEST_F(Fam2HealTest, HealSequenceRunsItsSteps) {
  const u32 heal = gt::fam2_action_heal_sequence_79_59::address;
  // Mode 3 and both low flag bits are seeded so that the checks after the first frame can tell a
  // cleared field from an untouched one: the mode drops to 0 and 0x3 becomes 0x1, so bit 0 must
  // survive.
  psp_store_u8(ACTOR + MODE, 3);
  psp_store_u32(ACTOR + FLAGS, 0x3);
  psp_store_u16(ACTOR + MAX_HP, 30);
  EXPECT_EQ(frame(heal, 0, 0, true), (Events{"975 3", "motion 79 0 0", "1604 1", "params 1", "1176 222"}));
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  EXPECT_EQ(frame(heal, 0, 1, true), (Events{"975 3", "1176 222"}));
  // The end of motion 79 starts motion 59 and heals in the same frame: 5 percent of 30 is 1.5, cut
  // to 1.
  EXPECT_EQ(frame(heal, 1, 2, false), (Events{"975 3", "motion 59 0 0", "heal 1", "1176 222"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(frame(heal, 1, 2, true), (Events{"975 3", "1176 222"}));
  EXPECT_EQ(frame(heal, 1, 2, false),
            (Events{"975 3", "1604 0", "params 0", "clear1323", "enter01 step 3", "1176 222"}));
  // Step 3 keeps only the two calls made on every frame, so a motion that is still over does not
  // repeat the hand-over.
  EXPECT_EQ(frame(heal, 1, 2, false), (Events{"975 3", "1176 222"}));
}

TEST_F(Fam2HealTest, HealIsFivePercentTruncated) {
  struct Case {
    u32 max_hp, heal;
  };
  // Max HP is read as a signed halfword, so 0xFFC4 gives a negative heal, logged as unsigned
  // 0xFFFFFFFD. 19 gives 0.95, and the heal call is still made with 0.
  const Case cases[] = {{30, 1}, {19, 0}, {200, 10}, {0xFFC4, 0xFFFFFFFD}};  // -60: -3
  for (const Case& c : cases) {
    // The heal raises the step to 2, so each case goes back to step 1, where the ended motion
    // triggers it at once.
    set_step(1);
    psp_store_u16(ACTOR + MAX_HP, c.max_hp);
    EXPECT_EQ(frame(gt::fam2_action_heal_sequence_79_59::address, 0, 0, false),
              (Events{"975 3", "motion 59 0 0", "heal " + str(c.heal), "1176 222"}));
  }
}

// The cue groups: each fires once when any of its frames is crossed, in the order of the groups.
TEST_F(Fam2HealTest, CueGroupsFireOncePerFrame) {
  struct Case {
    f32 from, to;
    Events cues;
  };
  const std::string big = "spawn 7 0 5", bursts = "spawn 7 0 2.5";
  // Group order is not frame order: over [50, 220) the bursts of frames 210 and 218 come before
  // the spawn 8 of frame 52. [210, 219) crosses both burst frames and still logs one.
  const Case cases[] = {
      {56, 57, {"sound 38 35 0", big}},
      {55.5f, 56, {}},
      {108, 109, {"sound 38 35 0", big}},
      {126, 139, {"sound 38 35 0", big, "spawn 6 0 1"}},  // 126, 130 and 138 in one window
      {138, 139, {"sound 38 35 0", big}},
      {170, 171, {"sound 38 35 0", big, "spawn 15 0 1"}},
      {210, 211, {bursts}},
      {218, 219, {bursts}},
      {210, 219, {bursts}},
      {52, 53, {"spawn 8 0 1"}},
      {106, 107, {"spawn 6 0 1"}},
      {130, 131, {"spawn 6 0 1"}},
      {124, 125, {"spawn 6 1 1"}},
      {192, 193, {"spawn 16 0 1"}},
      {50, 220, {"sound 38 35 0", big, bursts, "spawn 8 0 1", "spawn 6 0 1", "spawn 6 1 1", "spawn 15 0 1",
                 "spawn 16 0 1"}},
  };
  for (const Case& c : cases) {
    set_step(1);
    Events want{"975 3"};
    for (const auto& e : c.cues) want.push_back(e);
    want.push_back("1176 222");
    EXPECT_EQ(frame(gt::fam2_action_heal_sequence_79_59::address, c.from, c.to, true), want) << c.from;
  }
}

TEST_F(Fam2HealTest, Motion79Until200HandsOverTo40) {
  const u32 f = gt::fam2_action_motion_79_until_200::address;
  psp_store_u8(ACTOR + MODE, 3);
  psp_store_u32(ACTOR + FLAGS, 0x2);
  EXPECT_EQ(frame(f, 0, 0, true), (Events{"975 3", "motion 79 0 0", "1604 1", "params 1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0u);
  EXPECT_EQ(frame(f, 199, 200, false), Events{"975 3"});  // the motion's end is not watched
  // The step is already 2 when the request is made, and the next frame over the same window logs
  // no second one.
  EXPECT_EQ(frame(f, 200, 201, true), (Events{"975 3", "change 0 40 4 step 2"}));
  EXPECT_EQ(frame(f, 200, 201, true), Events{"975 3"});
  // A nonzero +1755 makes step 2 repeat the request whatever the window, as [0, 0) holds no frame
  // 200. Step 3 ignores both.
  psp_store_u8(ACTOR + CONTROLLED, 1);
  EXPECT_EQ(frame(f, 0, 0, true), (Events{"975 3", "change 0 40 4 step 2"}));
  set_step(3);
  EXPECT_EQ(frame(f, 200, 201, true), Events{"975 3"});
}

TEST_F(Fam2HealTest, Finish79Then59) {
  const u32 f = gt::fam2_action_finish_79_then_59::address;
  psp_store_u8(ACTOR + MODE, 3);
  psp_store_u32(ACTOR + FLAGS, 0x2);
  // Step 0 acts at once and does not use up the motion's end. Unlike the other two actions, this
  // one leaves mode and flags as seeded and makes no 975 call.
  EXPECT_EQ(frame(f, 0, 0, false), (Events{"1604 0", "params 0"}));
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 3u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x2u);
  EXPECT_EQ(frame(f, 0, 0, true), Events{});
  // Each ended motion moves the action one step on: step 1 starts motion 59, step 2 hands over
  // with the byte at 3, and step 3 stays idle.
  EXPECT_EQ(frame(f, 0, 0, false), Events{"motion 59 0 0"});
  EXPECT_EQ(frame(f, 0, 0, true), Events{});
  EXPECT_EQ(frame(f, 0, 0, false), Events{"enter01 step 3"});
  EXPECT_EQ(frame(f, 0, 0, false), Events{});
}

}  // namespace
