// ResidentActorX's action group E: the dispatcher, the two thrown sequences step by step (the
// throws, the braking rule, landing, lying, the linked object, the fade-out) and the wait for the
// WorldState's record.
#include "game/game_task/resident_actors_1_3/resx_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

using Events = std::vector<std::string>;

// Plays the two thrown sequences and the record wait frame by frame, with the routines they call
// faked and logged. SetUp fills both step tables, because the sequences jump to their handlers
// through guest memory. The helper frame runs one frame of a sequence and checks its prologue, and
// landing_to_the_end carries either sequence from the airborne step to the final action change.
// WORLD is the address that the record calls must receive, so a test that reaches them first
// stores it at 0x08A62C7C.
constexpr u32 WORLD = 0x08C74000;
// Indexed by step number. The second table has no wind-up entry, so the steps both sequences share
// sit one lower there: airborne is step 2 in the first and step 1 in the second.
constexpr u32 A_STEPS[7] = {0x09ae2b3c, 0x09ae2bac, 0x09ae2da8, 0x09ae2e40, 0x09ae2e94, 0x09ae2ee0, 0x09ae2f20};
constexpr u32 B_STEPS[6] = {0x09ae302c, 0x09ae322c, 0x09ae32a0, 0x09ae32f4, 0x09ae3340, 0x09ae3380};

// Holds the fakes' answers and the checks common to both sequences. Its helpers keep the tests
// down to what differs: the throw itself and the number of the airborne step.
class ResxGroupETest : public ResxTest {
 protected:
  // linked starts at 1 because a result above 0 means the linked object still exists; 0 or less
  // makes the linked step release it.
  u32 reached = 0, landed = 0, linked = 1, mode46 = 0;

  void SetUp() override {
    ResxTest::SetUp();
    for (u32 s = 0; s < 7; ++s) psp_store_u32(0x09C0D348 + 4 * s, A_STEPS[s]);
    for (u32 s = 0; s < 6; ++s) psp_store_u32(0x09C0D368 + 4 * s, B_STEPS[s]);
    fake_fn(gt::actor_set_status::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      log("status");
    });
    fake_fn(eb::record_sequence_step::address, [this] {
      EXPECT_EQ(reg(R_A0), WORLD);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("report");
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 10.0f);
      reg(R_V0) = reached;
    });
    fake_fn(eb::actor_clear_acceleration::address, [this] {
      // Zeroes the words for real, so a throw vector stored before this call would not survive to
      // be checked.
      for (u32 o = 592; o <= 604; o += 4) psp_store_u32(ACTOR + o, 0);
      log("clearacc");
    });
    fake_fn(gt::actor_apply_gravity::address, [this] {
      log("gravity");
      reg(R_V0) = landed;
    });
    track(eb::actor_clear_velocity_acceleration::address, "clearvel");
    track(gt::actor_create_linked_object::address, "create");
    fake_fn(gt::actor_update_linked_object::address, [this] {
      log("update");
      // The lying step calls this too but ignores the result; the linked step is the one that acts
      // on it.
      reg(R_V0) = linked;
    });
    track(gt::actor_release_linked_object::address, "release");
    fake_fn(eb::record_mode46_value::address, [this] {
      EXPECT_EQ(reg(R_A0), WORLD);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("mode46");
      reg(R_V0) = mode46;
    });
  }
  Events frame(u32 address) {
    // Cleared first, so that reading 10 afterwards proves this very frame stored both countdowns.
    psp_store_u16(ACTOR + 862, 0);
    psp_store_u16(ACTOR + 698, 0);
    step(address);
    EXPECT_EQ(u16_at(862), 10u);
    EXPECT_EQ(u16_at(698), 10u);
    Events e = take();
    EXPECT_FALSE(e.empty());
    if (!e.empty()) {
      EXPECT_EQ(e.front(), "status");
      // The status call must come first and is then dropped, so lists compared with frame's result
      // leave it out. The dispatcher test calls step directly and therefore lists it.
      e.erase(e.begin());
    }
    return e;
  }
  void expect_vector(u32 offset, f32 x, f32 y, f32 z) {
    EXPECT_NEAR(f(offset), x, 1e-5) << offset;
    // y is a stored constant and must match exactly; x and z are products with a sine or cosine
    // and get a tolerance.
    EXPECT_EQ(f(offset + 4), y) << offset;
    EXPECT_NEAR(f(offset + 8), z, 1e-5) << offset;
  }
  // The steps from the landing on, shared by both sequences: `first` is the airborne step.
  void landing_to_the_end(u32 address, u32 first) {
    // The actor must already be on its airborne step, with the step byte equal to first. On return
    // landed is still 1 and linked is 5, which a caller that loops has to allow for.
    landed = 1;
    EXPECT_EQ(frame(address), (Events{"gravity", "motion 63 6 0", "clearvel"}));
    EXPECT_EQ(step_byte(), first + 1);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u32_at(1044), 150u);
    playing(true);
    EXPECT_EQ(frame(address), Events{});
    playing(false);
    // All low bits are set to show that the landed step clears bit 0 and keeps the others: 0xFF
    // becomes 0xFE.
    psp_store_u32(ACTOR + 1040, 0xFF);
    EXPECT_EQ(frame(address), (Events{"motion 64 0 0", "create"}));
    EXPECT_EQ(u32_at(1040), 0xFEu);
    EXPECT_EQ(u32_at(1044), 60u);
    playing(true);
    EXPECT_EQ(frame(address), (Events{"update"}));
    EXPECT_EQ(step_byte(), first + 2);
    playing(false);
    // The object is updated before the motion is tested, so the frame that ends the lying step
    // logs an update as well.
    EXPECT_EQ(frame(address), (Events{"update"}));
    EXPECT_EQ(u32_at(1044), psp_load_u8(ACTOR + 488) == 4 ? 2400u : 900u);
    // Linked: the object outlives three frames of a countdown of 3; the third frame releases it.
    psp_store_u32(ACTOR + 1044, 3);
    linked = 5;
    EXPECT_EQ(frame(address), (Events{"update"}));
    EXPECT_EQ(frame(address), (Events{"update"}));
    // The countdown reaches 0 here, and the object is released without another update although it
    // still exists.
    EXPECT_EQ(frame(address), (Events{"release"}));
    EXPECT_EQ(step_byte(), first + 4);
    EXPECT_EQ(u32_at(1044), 60u);
    // The fade: 250, 246, ... 4 over 59 frames, 0 and the change on the 60th.
    psp_store_u32(ACTOR + 1592, 0x18001);
    for (u32 i = 1; i < 60; ++i) {
      EXPECT_EQ(frame(address), Events{}) << i;
      // The timer drops before the level is worked out, so the first frame has 59 left: 59 / 60 *
      // 255 = 250.75, cut to 250. With 1 left it is 4.25, cut to 4.
      EXPECT_EQ(u8_at(560), static_cast<u32>(static_cast<f32>(60 - i) / 60.0f * 255.0f)) << i;
    }
    EXPECT_EQ(u8_at(560), 4u);
    EXPECT_EQ(frame(address), (Events{"change 5 2 4"}));
    EXPECT_EQ(u8_at(560), 0u);
    EXPECT_EQ(u32_at(1592), 0x10001u);
  }
};

TEST_F(ResxGroupETest, DispatcherRunsThreeActionsByComparison) {
  psp_store_u32(0x08A62C7C, WORLD);
  const Events first[3] = {{"status", "motion 62 0 0", "report"},
                           {"status", "motion 62 0 10", "report", "clearacc"},
                           {"mode46"}};
  // Actions 3 and 4 have no case and must log nothing.
  for (u32 s = 0; s < 5; ++s) {
    SCOPED_TRACE(s);
    events.clear();
    set_step(0);
    pair(5, s);
    step(gt::resx_group_e_dispatch::address);
    EXPECT_EQ(take(), s < 3 ? first[s] : Events{});
  }
}

TEST_F(ResxGroupETest, HighThrowRunsFromWindUpToFadeOut) {
  psp_store_u32(0x08A62C7C, WORLD);
  // Kind 4 lies for 2400 frames and other kinds for 900, so the sequence is run with one of each.
  for (u32 kind : {1u, 4u}) {
    SCOPED_TRACE(kind);
    psp_store_u8(ACTOR + 488, kind);
    psp_store_u16(ACTOR + 864, 0);
    // A full turn of yaw: the relative direction is still 0, and the motion is 62.
    psp_store_u32(ACTOR + 500, 0x10000);
    psp_store_u8(ACTOR + 640, 2);
    set_step(0);
    EXPECT_EQ(frame(gt::resx_action_thrown_a::address), (Events{"motion 62 0 0", "report"}));
    EXPECT_EQ(u8_at(640), 0u);
    // The first pass leaves this at 1, which would launch the second pass without its wind-up
    // frame.
    reached = 0;
    EXPECT_EQ(frame(gt::resx_action_thrown_a::address), Events{});  // the wind-up
    EXPECT_EQ(step_byte(), 1u);
    reached = 1;
    EXPECT_EQ(frame(gt::resx_action_thrown_a::address), (Events{"clearacc"}));
    // The local vectors are turned by +864 + 0x8000, here half a turn with cosine -1: -19 becomes
    // 19 and 0.4 becomes -0.4.
    expect_vector(576, 0.0f, 20.0f, 19.0f);
    expect_vector(592, 0.0f, -2.08f, -0.4f);
    EXPECT_EQ(u8_at(640), 2u);
    // Airborne: velocity z opposes its acceleration and keeps it; x, 0, loses it.
    psp_store_float(ACTOR + 592, 1.0f);
    landed = 0;
    EXPECT_EQ(frame(gt::resx_action_thrown_a::address), (Events{"gravity"}));
    EXPECT_EQ(f(592), 0.0f);
    EXPECT_EQ(f(600), -0.4f);
    // Now velocity and acceleration on z are both negative, so the -0.4 no longer brakes and is
    // dropped.
    psp_store_float(ACTOR + 584, -1.0f);
    EXPECT_EQ(frame(gt::resx_action_thrown_a::address), (Events{"gravity"}));
    EXPECT_EQ(f(600), 0.0f);
    landing_to_the_end(gt::resx_action_thrown_a::address, 2);
  }
}

TEST_F(ResxGroupETest, FlatThrowStartsAtOnceAndSharesTheLaterSteps) {
  psp_store_u32(0x08A62C7C, WORLD);
  psp_store_u16(ACTOR + 864, 0);
  psp_store_u32(ACTOR + 500, 0);
  psp_store_u8(ACTOR + 488, 4);
  set_step(0);
  EXPECT_EQ(frame(gt::resx_action_thrown_b::address), (Events{"motion 62 0 10", "report", "clearacc"}));
  EXPECT_EQ(u8_at(640), 2u);
  expect_vector(576, 0.0f, 8.0f, 21.0f);
  expect_vector(592, 0.0f, -1.09f, 0.28f);
  // Only z is tested: an x acceleration that does not oppose the motion stays.
  psp_store_float(ACTOR + 592, 1.0f);
  // The same sign as the acceleration, so a test of x would clear it; the high throw's airborne
  // step does test x.
  psp_store_float(ACTOR + 576, 1.0f);
  landed = 0;
  EXPECT_EQ(frame(gt::resx_action_thrown_b::address), (Events{"gravity"}));
  EXPECT_EQ(f(592), 1.0f);
  EXPECT_EQ(f(600), 0.0f);  // 0.28 along a velocity of 21: dropped at once
  landing_to_the_end(gt::resx_action_thrown_b::address, 1);
}

TEST_F(ResxGroupETest, ThrowDirectionPicksTheMotionAndTurnsTheVelocity) {
  psp_store_u32(0x08A62C7C, WORLD);
  struct Case {
    u32 yaw, direction, record;
  };
  // The test is direction minus yaw in 16 bits against 0x8000. 0x0FFF - 0x1000 wraps to 0xFFFF and
  // gives 67, while the whole turns in 0x30000 drop out and leave 0x4000, giving 62.
  const Case cases[] = {{0, 0, 62}, {0, 0x7FFF, 62}, {0, 0x8000, 67}, {0x1000, 0x0FFF, 67}, {0x30000, 0x4000, 62}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.yaw << " " << c.direction);
    psp_store_u32(ACTOR + 500, c.yaw);
    psp_store_u16(ACTOR + 864, c.direction);
    set_step(0);
    EXPECT_EQ(frame(gt::resx_action_thrown_a::address), (Events{"motion " + str(c.record) + " 0 0", "report"}));
    set_step(0);
    EXPECT_EQ(frame(gt::resx_action_thrown_b::address),
              (Events{"motion " + str(c.record) + " 0 10", "report", "clearacc"}));
  }
  // Half a turn: velocity z -21 keeps its opposing acceleration 0.28.
  psp_store_u16(ACTOR + 864, 0x8000);
  set_step(0);
  frame(gt::resx_action_thrown_b::address);
  expect_vector(576, 0.0f, 8.0f, -21.0f);
  landed = 0;
  frame(gt::resx_action_thrown_b::address);
  EXPECT_EQ(f(600), 0.28f);
  // A quarter turn throws along x.
  psp_store_u16(ACTOR + 864, 0x4000);
  set_step(0);
  frame(gt::resx_action_thrown_b::address);
  expect_vector(576, 21.0f, 8.0f, 0.0f);
  // Enters the high throw at its wind-up step, so the launch runs without a start frame.
  set_step(1);
  reached = 1;
  frame(gt::resx_action_thrown_a::address);
  // 0x4000 + 0x8000 is three quarters of a turn with sine -1, which puts +19 and -0.4 on x.
  expect_vector(576, 19.0f, 20.0f, 0.0f);
  expect_vector(592, -0.4f, -2.08f, 0.0f);
}

TEST_F(ResxGroupETest, LinkedObjectGoneStartsTheFadeNextFrame) {
  linked = 0;
  set_step(5);
  // Plenty of time is left, so the release must come from the update's answer of 0 and not from
  // the countdown.
  psp_store_u32(ACTOR + 1044, 900);
  EXPECT_EQ(frame(gt::resx_action_thrown_a::address), (Events{"update", "release"}));
  EXPECT_EQ(step_byte(), 6u);
  EXPECT_EQ(u32_at(1044), 60u);
  EXPECT_EQ(frame(gt::resx_action_thrown_a::address), Events{});
  EXPECT_EQ(u8_at(560), 250u);
}

TEST_F(ResxGroupETest, StepsBeyondTheTableRunOnlyThePrologue) {
  // One past the last entry of each table: 7 for the first sequence, 6 for the second. The step is
  // compared with the table's size before the jump, but after the prologue, which frame still
  // checks.
  set_step(7);
  EXPECT_EQ(frame(gt::resx_action_thrown_a::address), Events{});
  set_step(6);
  EXPECT_EQ(frame(gt::resx_action_thrown_b::address), Events{});
  EXPECT_EQ(step_byte(), 6u);
}

TEST_F(ResxGroupETest, AwaitRecordWaitsOnStepZeroOnly) {
  psp_store_u32(0x08A62C7C, WORLD);
  set_step(0);
  mode46 = 0;
  step(gt::resx_action_await_record::address);
  EXPECT_EQ(take(), (Events{"mode46"}));
  EXPECT_EQ(u8_at(468), 2u);
  // Set to 1 to show that the frame which finds a record asks for the change and leaves the mode
  // byte alone.
  psp_store_u8(ACTOR + 468, 1);
  mode46 = 1;
  step(gt::resx_action_await_record::address);
  EXPECT_EQ(take(), (Events{"mode46", "change 0 1 0"}));
  EXPECT_EQ(u8_at(468), 1u);
  set_step(1);
  // With no record on offer, a step 1 that still asked would log the query and set the mode byte
  // to 2.
  mode46 = 0;
  step(gt::resx_action_await_record::address);
  EXPECT_EQ(take(), Events{});
  EXPECT_EQ(u8_at(468), 1u);
}

}  // namespace
