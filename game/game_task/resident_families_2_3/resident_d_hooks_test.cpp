/*
 * Checks the small per-frame hooks of the resident actors: the periodic joint sound and effect,
 * the timed reaction, the effect attachment and the gated motion-1010 spawn. Each case seeds actor
 * fields and the frame counter, replaces the called routines with logging fakes, runs the hook and
 * compares the log, so argument values and call order are checked together. The gate test leaves
 * the spawn routine real and fakes only what that routine calls.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

class ResidentDHooksTest : public ResidentTest {
 protected:
  static constexpr u32 TASK_OBJECTS = 0x08D80000;
};

// The sound is suppressed only for the full pair of set 2 and action 14; 2/13 and 3/14 still
// sound. A skipped frame must make no call at all, not even the joint lookup.
TEST_F(ResidentDHooksTest, PeriodicSoundEveryNineteenthFrameOutsideAction2_14) {
  struct Case {
    u32 set, action, counter;
    bool sound;
  };
  const Case cases[] = {
      {0, 0, 38, true},    {0, 0, 39, false},  {0, 0, 0, true},     {0, 0, 65531, true},  // 65531 = 19 * 3449
      {0, 0, 65535, false}, {2, 14, 38, false}, {2, 13, 38, true},  {3, 14, 38, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    events.clear();
    pair(c.set, c.action);
    frame(c.counter);
    put8(488, 7);
    // Both tables are indexed by kind, here 7. 0xF0 must reach the request as fffffff0, which
    // shows that the byte is loaded with its sign.
    psp_store_u8(0x089AA1C8 + 7, 0xF0);  // -16
    psp_store_u8(0x089AB79C + 7, 0x05);
    u32 vector = 0;
    fake_fn(ge::model_joint_position_get::address, [&] {
      vector = reg(R_A1);
      log("joint " + hex(reg(R_A0)) + " " + hex(reg(R_A2)));
      psp_store_float(reg(R_A1), 1.5f);
      psp_store_float(reg(R_A1) + 4, 2.5f);
      psp_store_float(reg(R_A1) + 8, 3.5f);
    });
    logged(ge::model_draw_flags::address, "flags", {R_A0}, 0x60);
    fake_fn(gt::actor_request_sound::address, [&] {
      // The request must get the very buffer the lookup filled, so the address is captured in the
      // first fake and compared here.
      EXPECT_EQ(reg(R_T1), vector);
      EXPECT_EQ(psp_load_float(reg(R_T1) + 4), 2.5f);
      log("sound " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          hex(reg(R_T0)) + " " + hex(reg(R_T2)));
    });
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0x123;
    reg(R_A2) = 0xFFFF;  // the lookup takes -1, the request the word as it came
    run(gt::periodic_event_at_joint::address);
    if (c.sound) {
      EXPECT_EQ(events, (std::vector<std::string>{"joint 8c00000 ffffffff", "flags 8c00000",
                                                  "sound 8c00000 123 fffffff0 60 ffff 5"}));
      EXPECT_EQ(vector, STACK_TOP - 32 + 16);
    } else {
      EXPECT_TRUE(events.empty());
    }
  }
}

// 65520 is 60 * 1092, the last multiple a 16-bit counter reaches; 65535 leaves 15 and stays quiet.
TEST_F(ResidentDHooksTest, PeriodicEffectEverySixtiethFrame) {
  for (u32 counter : {0u, 60u, 65520u, 59u, 61u, 65535u}) {
    SCOPED_TRACE(counter);
    events.clear();
    frame(counter);
    fake_fn(gs::spawn_class06_at_position::address, [&] {
      EXPECT_EQ(reg(R_A3), STACK_TOP - 32 + 16);
      // The position passed on is a zero vector of three words built on the stack.
      for (u32 i = 0; i < 12; i += 4) EXPECT_EQ(psp_load_u32(reg(R_A3) + i), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_A3) + 12), stack_pattern(reg(R_A3) + 12));  // the fourth word is left alone
      log("spawn " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + fstr(guest_regs.f[12]));
    });
    step(gt::periodic_effect_spawn_8::address);
    if (counter % 60 == 0) {
      EXPECT_EQ(events, (std::vector<std::string>{"spawn 8c00000 3 8 0.5"}));
    } else {
      EXPECT_TRUE(events.empty());
    }
  }
}

// The class-18 object is spawned in every case, while a change of action needs a controlled actor,
// a held answer other than 1, bit 3 of 1314 clear and air state 0 or 2. Air 0 leads to action 5
// and air 2 to action 4.
TEST_F(ResidentDHooksTest, TimedReactionSpawnsAndInterruptsOnlyAFreeControlledActor) {
  struct Case {
    u32 controlled, held_answer, flags1314, air;
    const char* change;  // nullptr: none
  };
  const Case cases[] = {
      {1, 0, 0, 0, "change 4 5 2"}, {1, 0, 0, 2, "change 4 4 2"}, {1, 0, 0, 1, nullptr},
      {0, 0, 0, 0, nullptr},        {1, 1, 0, 0, nullptr},        {1, 2, 0, 0, "change 4 5 2"},
      {1, 0, 0x8, 0, nullptr},      {1, 0, 0xF7, 2, "change 4 4 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.controlled << c.held_answer << c.flags1314 << c.air);
    events.clear();
    put8(488, 3);
    psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 3 + 340, 0xFFF6);  // -10
    put8(1755, c.controlled);
    put8(1314, c.flags1314);
    put8(640, c.air);
    put8(1206, 0);
    put16(1220, 0);
    logged(gs::spawn_class18::address, "class18", {R_A0, R_A1, R_A2, R_A3}, 0, {12, 13});
    logged(gt::actor_test_bytes_1520_1522::address, "held", {R_A0}, c.held_answer);
    step(gt::timed_reaction_start_8::address);
    std::vector<std::string> want{"class18 8c00000 2 8 fffffff6 f12=20 f13=1"};
    // The held query comes after the control test and before the air state: air 1 still logs it
    // although no change follows.
    if (c.controlled) want.push_back("held 8c00000");
    if (c.change) want.push_back(c.change);
    EXPECT_EQ(events, want);
    EXPECT_EQ(u8_at(1206), 10u);
    EXPECT_EQ(u16_at(1220), 0xFFF6u);
  }
}

TEST_F(ResidentDHooksTest, EmptyMethodTouchesNothing) {
  reg(R_A0) = ACTOR;
  reg(R_A1) = 0x55;
  run(gt::resident_empty_method::address);
  EXPECT_EQ(reg(R_A0), ACTOR);
  EXPECT_EQ(reg(R_A1), 0x55u);
}

// A1 arrives as 0x77 and must be replaced by 0, while A2 is handed on untouched. Class 48 comes
// second and only for kind 80; the neighbour 79 gets class 01 alone.
TEST_F(ResidentDHooksTest, AttachEffectsAddsTheClass48ObjectForKind80) {
  for (u32 kind : {79u, 80u, 0u}) {
    SCOPED_TRACE(kind);
    events.clear();
    put8(488, kind);
    logged(gs::spawn_class01_on_entity::address, "class01", {R_A0, R_A1, R_A2});
    logged(gt::spawn_class48_on_entity::address, "class48", {R_A0});
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0x77;
    reg(R_A2) = 0xABCD;
    run(gt::attach_effects_kind80::address);
    std::vector<std::string> want{"class01 8c00000 0 abcd"};
    if (kind == 80) want.push_back("class48 8c00000");
    EXPECT_EQ(events, want);
  }
}

// Gate 0 becomes 1 without spawning, and 1 spawns and stays 1, so the effect can start on the
// second call at the earliest. Other values neither spawn nor change.
TEST_F(ResidentDHooksTest, GateArmsOnFirstCallThenRunsTheSpawn) {
  put16(804, 1010);
  psp_store_u32(0x09C18FD0, TASK_OBJECTS);
  logged(ge::animation_frame_window_test::address, "window", {R_A0, R_A1}, 1, {12});
  logged(gt::spawn_task_object_14::address, "task14", {R_A0, R_A1, R_A2});
  struct Case {
    u32 gate, gate_after;
    bool spawns;
  };
  for (const Case c : {Case{0, 1, false}, Case{1, 1, true}, Case{2, 2, false}, Case{0xFF, 0xFF, false}}) {
    SCOPED_TRACE(c.gate);
    events.clear();
    put8(1936, c.gate);
    step(gt::frame_effects_gate::address);
    EXPECT_EQ(u8_at(1936), c.gate_after);
    // Two events are the window test and the spawn; the faked window answers 1 and the motion is
    // 1010, so an open gate reaches both.
    EXPECT_EQ(events.size(), c.spawns ? 2u : 0u);
  }
}

// The window is tested only for motion 1010, and the spawn follows only on a nonzero answer. Its
// last argument is 20 for kind 80, logged as hex 14, and 6 for another kind.
TEST_F(ResidentDHooksTest, Motion1010SpawnsAtFrame12ByKind) {
  psp_store_u32(0x09C18FD0, TASK_OBJECTS);
  struct Case {
    u32 motion, kind, window;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {1010, 80, 1, {"window 8c00080 0 f12=12", "task14 8d80000 8c00000 14"}},
      {1010, 81, 1, {"window 8c00080 0 f12=12", "task14 8d80000 8c00000 6"}},
      {1010, 80, 0, {"window 8c00080 0 f12=12"}},
      {1011, 80, 1, {}},
      {0xFC0E, 80, 1, {}},  // -1010 as a signed halfword
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.motion);
    events.clear();
    put8(488, c.kind);
    put16(804, c.motion);
    // The remembered motion starts out different from each case's motion, so the final check
    // proves it was updated, including where the motion is not 1010 and nothing is spawned.
    put16(1942, 0x1234);
    logged(ge::animation_frame_window_test::address, "window", {R_A0, R_A1}, c.window, {12});
    logged(gt::spawn_task_object_14::address, "task14", {R_A0, R_A1, R_A2});
    step(gt::motion1010_spawn::address);
    EXPECT_EQ(events, c.want);
    EXPECT_EQ(u16_at(1942), c.motion);
  }
}

}  // namespace
