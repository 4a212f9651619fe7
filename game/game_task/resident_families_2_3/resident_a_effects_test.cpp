/*
 * Runs the resident's effect routines against faked callees: a spawn timed by the frame counter, a
 * reaction that can end in an action change, and a sound placed at a model joint. Each test writes
 * actor fields and registers, runs one routine and compares the ordered call log with the expected
 * list, so a missing, extra or swapped call fails. Records built on the stack are checked inside
 * the fakes, while the routine's frame is still in use.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

class ResidentAEffectsTest : public ResidentTest {};

// 65520 is 60 * 1092 and must spawn, 65535 leaves 15 and must not; 59 and 61 guard both sides of a
// multiple.
TEST_F(ResidentAEffectsTest, PeriodicEffectEverySixtiethFrame) {
  for (u32 counter : {0u, 60u, 65520u, 59u, 61u, 65535u}) {
    SCOPED_TRACE(counter);
    events.clear();
    frame(counter);
    fake_fn(gs::spawn_class06_at_position::address, [this] {
      EXPECT_EQ(reg(R_A3), STACK_TOP - 32 + 16);
      EXPECT_EQ(psp_load_float(reg(R_A3)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A3) + 4), 20.0f);
      EXPECT_EQ(psp_load_float(reg(R_A3) + 8), 0.0f);
      // The fourth word must still hold the stack's fill: only the first three words of the record
      // are written.
      EXPECT_EQ(psp_load_u32(reg(R_A3) + 12), stack_pattern(reg(R_A3) + 12));
      log("spawn " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + fstr(guest_regs.f[12]));
    });
    step(gt::resident_a_periodic_effect_spawn::address);
    EXPECT_EQ(take(), counter % 60 == 0 ? Events{"spawn 8c00000 3 e 1.2"} : Events{});
  }
}

TEST_F(ResidentAEffectsTest, TimedReactionClearsTheDecisionThenChangesInSet4) {
  struct Case {
    u32 controlled, held, flags1314, air;
    const char* change;
  };
  // An answer of 1 from the held test blocks the change, but 3 lets it through. Bit 0x8 of byte
  // 1314 blocks too, while 0xF7, all the other bits, does not. Byte 640 picks the action: 2 gives
  // 1; 0, 1 and 7 give 5.
  const Case cases[] = {
      {1, 0, 0, 2, "change 4 1 2"}, {1, 0, 0, 0, "change 4 5 2"}, {1, 0, 0, 1, "change 4 5 2"},
      {1, 0, 0, 7, "change 4 5 2"}, {0, 0, 0, 2, nullptr},        {1, 1, 0, 2, nullptr},
      {1, 0, 0x8, 2, nullptr},      {1, 3, 0xF7, 0, "change 4 5 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.controlled << c.held << c.flags1314 << c.air);
    events.clear();
    put8(488, 9);
    // The sign bit is set on purpose: the spawn must receive ffff8001, while the field at 1220
    // keeps the half-word 8001.
    psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 9 + 340, 0x8001);
    put8(1755, c.controlled);
    put8(1314, c.flags1314);
    put8(640, c.air);
    put8(1205, 1);
    logged(gs::spawn_class18::address, "class18", {R_A0, R_A1, R_A2, R_A3}, 0, {12, 13});
    logged(gt::actor_test_bytes_1520_1522::address, "held", {R_A0}, c.held);
    step(gt::resident_a_timed_reaction_start::address);
    Events want{"class18 8c00000 2 e ffff8001 f12=50 f13=1"};
    if (c.controlled) want.push_back("held 8c00000");
    if (c.change) want.push_back(c.change);
    EXPECT_EQ(take(), want);
    EXPECT_EQ(u8_at(1206), 10u);
    EXPECT_EQ(u16_at(1220), 0x8001u);
    // The byte falls to 0 only when a change follows; a blocked reaction leaves it at 1.
    EXPECT_EQ(u8_at(1205), c.change ? 0u : 1u);
  }
  reg(R_A0) = ACTOR;
  run(gt::resident_a_empty_method::address);
}

TEST_F(ResidentAEffectsTest, FrameCuedSoundAtAJoint) {
  constexpr u32 JOINT = 0x08D60000;
  put8(488, 4);
  psp_store_u8(0x089AA1C8 + 4, 0x80);  // -128
  struct Case {
    f32 speed;
    u32 frame;
    f32 tested;
    u32 window;
  };
  // The tested frame is not simply frame times speed: 2 at 0.5 gives 1, yet 20 at 0.5 stays 20.
  // 0xFFFFFFFE must be read as -2.
  const Case cases[] = {
      {1.0f, 2, 2.0f, 1},   {0.5f, 2, 1.0f, 1},  {0.5f, 20, 20.0f, 1}, {1.5f, 3, 3.0f, 1},
      {1.5f, 2, 3.0f, 1},   {2.0f, 0xFFFFFFFE, -2.0f, 1},             {1.0f, 7, 7.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " " << c.frame);
    events.clear();
    putf(1200, c.speed);
    fake_fn(ge::animation_frame_window_test::address, [this, c] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], c.tested);
      log("window");
      reg(R_V0) = c.window;
    });
    fake_fn(ge::model_joint_at::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      log("joint " + hex(reg(R_A1)));
      reg(R_V0) = JOINT;
    });
    psp_store_float(JOINT + 256, 1.0f);
    psp_store_float(JOINT + 260, 2.0f);
    psp_store_float(JOINT + 264, 3.0f);
    psp_store_float(JOINT + 268, 4.0f);
    logged(ge::model_draw_flags::address, "flags", {R_A0}, 0x40);
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_T1), STACK_TOP - 32 + 16);
      EXPECT_EQ(psp_load_float(reg(R_T1)), 1.0f);
      EXPECT_EQ(psp_load_float(reg(R_T1) + 4), 2.0f);
      EXPECT_EQ(psp_load_float(reg(R_T1) + 8), 3.0f);
      EXPECT_EQ(psp_load_u32(reg(R_T1) + 12), stack_pattern(reg(R_T1) + 12));  // left as the stack held it
      log("sound " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          hex(reg(R_T0)) + " " + hex(reg(R_T2)));
      reg(R_V0) = 0x5150;
    });
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.frame;
    reg(R_A2) = 0x33;
    reg(R_A3) = 0xFFFF0007;
    // A stale value in f12, so a routine that forgot to load the tested frame would fail the check
    // in the window fake.
    guest_regs.f[12] = 99.0f;
    run(gt::fire_frame_event_at_joint::address);
    if (c.window) {
      EXPECT_EQ(take(), (Events{"window", "joint ffff0007", "flags 8c00000", "sound 8c00000 33 ffffff80 40 0 5"}));
      EXPECT_EQ(reg(R_V0), 0x5150u);
    } else {
      EXPECT_EQ(take(), (Events{"window"}));
      EXPECT_EQ(reg(R_V0), 0u);
    }
  }
}

}  // namespace
