// The em33 motion-frame effects: the motion copy, each motion's rows by frame, the speed-scaled
// burst frame, the one-of-two frame test, the release variant; the class-0x06 pulse; and the
// class-0x18 spawn with its guarded action (4, 4).
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em33.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em33/em33_monster.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em33;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// CHANGE is only an address for a fake method; the virtual call reaches it through the slot
// written into VTABLE.
constexpr u32 MONSTER = 0x08C00000, MANAGER = 0x08C10000, STATE = 0x08C20000, VTABLE = 0x08C30000,
              CHANGE = 0x08F00000;
using Log = std::vector<std::string>;

// %g rounds to six significant digits, so 0.6f prints as "0.6" despite its inexact binary value,
// and 2.0f prints as "2".
std::string num(f32 v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

// The fakes check the arguments that are the same for each call and note the varying ones as short
// strings, so a test compares one list that shows both what was made and in which order.
class Em33MotionEffectsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em33::kit_register_module);
    // The routines load these two pointers from global words on use, so the words must be filled
    // before a call.
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(GAME_STATE_PTR, STATE);
    // Speed 1.0 makes the speed-scaled row ask for frame 2; a speed of 0 would turn that into
    // frame 0.
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      tested.push_back(guest_regs.f[12]);
      // Frames are matched by exact float equality, which holds here because the requested values
      // are whole numbers or twice an exactly representable speed.
      reg(R_V0) = crossed.count(guest_regs.f[12]) ? answer : 0;
    });
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("0d " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " + num(guest_regs.f[12]));
    });
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 23u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      // The vector lies in the caller's stack frame, so it has to be read while the call is still
      // running.
      note("behaviour " + num(psp_load_float(reg(R_A2))) + "," + num(psp_load_float(reg(R_A2) + 4)) + "," +
           num(psp_load_float(reg(R_A2) + 8)));
    });
    fake_fn(gs::spawn_class04_timed_on_entity::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 8u);
      EXPECT_EQ(reg(R_A2), 64u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      note("burst " + std::to_string(reg(R_A3)));
    });
    fake_fn(gt::spawn_task_object_05::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), MONSTER);
      note("task05 " + std::to_string(reg(R_A2)));
    });
    fake_fn(em::em33_spawn_class37::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("emitter " + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::spawn_task_object_08::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), MONSTER);
      EXPECT_EQ(reg(R_A2), 23u);
      EXPECT_EQ(reg(R_A3), 8u);
      EXPECT_EQ(reg(R_T1), 0u);
      EXPECT_EQ(reg(R_T2), 0u);
      note("task08 " + std::to_string(reg(R_T0)));
    });
  }
  void note(const std::string& s) { log.push_back(s); }
  // Plays one call with the given motion, where frames are the values the faked frame test reports
  // as crossed. The motion copy is not reset between runs; the check at the end shows that the
  // routine brought it up to date.
  void run(u32 motion, std::set<f32> frames) {
    crossed = frames;
    tested.clear();
    log.clear();
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, motion);
    reg(R_A0) = MONSTER;
    call(em::em33_motion_effects::address);
    EXPECT_EQ(psp_load_u16(MONSTER + EM33_MONSTER_MOTION_SEEN), motion & 0xFFFF);
  }
  Log log;
  // Each frame value asked for, in order, crossed or not; it shows whether a row's second frame
  // was tried.
  std::vector<f32> tested;
  std::set<f32> crossed;
  // What the frame test returns for a crossed frame; a test can set another non-zero value to show
  // that the routine compares with 1.
  u32 answer = 1;
};

TEST_F(Em33MotionEffectsTest, RowsByMotionAndFrame) {
  // Calls are expected in row order: motion 1014 at frame 12 makes the point-11 effect before the
  // point-7 one. Motion 1001 has no row, 1067 fires without a frame test, and 1010 at frame 5
  // matches its motion but neither of its frames.
  const struct {
    u32 motion;
    std::set<f32> frames;
    Log calls;
  } cases[] = {
      {1001, {12.0f}, {}},
      {1067, {}, {"behaviour 0,0,10"}},
      {1044, {320.0f}, {"0d 2 7 2"}},
      {1063, {44.0f}, {"0d 2 6 2.5"}},
      {1024, {14.0f}, {"task05 12"}},
      {1018, {26.0f}, {"0d 22 3 0.9"}},
      {1017, {20.0f, 24.0f}, {"task05 11", "0d 22 3 0.9"}},
      {1015, {34.0f}, {"0d 21 3 0.6"}},
      {1022, {34.0f}, {"0d 17 3 0.6"}},
      {1014, {12.0f}, {"0d 11 3 0.6", "0d 7 3 0.6"}},
      {1045, {16.0f}, {"0d 11 3 0.6", "0d 7 3 0.6"}},
      {1012, {12.0f}, {"0d 17 3 0.9"}},
      {1013, {12.0f}, {"0d 17 3 0.9"}},
      {1011, {12.0f, 18.0f}, {"0d 21 3 0.7", "0d 17 3 0.7"}},
      {1010, {4.0f, 28.0f}, {"0d 21 3 0.6", "0d 17 3 0.6"}},
      {1010, {5.0f}, {}},
  };
  for (const auto& c : cases) {
    run(c.motion, c.frames);
    EXPECT_EQ(log, c.calls) << c.motion;
  }
  answer = 2;  // only an answer of 1 fires a row
  run(1044, {320.0f});
  EXPECT_EQ(log, Log{});
}

TEST_F(Em33MotionEffectsTest, Motion1043) {
  // Each frame of the motion is crossed at once, yet the first row fires a single time. The
  // release variant is 17 because the action number is neither 16 nor 17 here.
  run(1043, {36.0f, 76.0f, 72.0f, 2.0f, 37.0f, 70.0f, 84.0f});
  EXPECT_EQ(log, (Log{"0d 11 0 1", "0d 17 0 1", "burst 1043", "task05 23", "emitter 1043", "task08 17"}));
  EXPECT_EQ(tested, (std::vector<f32>{36.0f, 72.0f, 2.0f, 37.0f, 70.0f, 84.0f}));  // 76 only when 36 is not crossed
  // Frame 36 fails, so the same row falls back to frame 76 and makes the same effect.
  run(1043, {76.0f});
  EXPECT_EQ(log, Log{"0d 11 0 1"});
  // The burst frame becomes 2 * 0.5 = 1, so crossing frame 1 is now enough.
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
  run(1043, {1.0f});
  EXPECT_EQ(log, Log{"burst 1043"});
}

TEST_F(Em33MotionEffectsTest, ReleaseVariant) {
  // Action 17 with bit 0x20 gives 16 + 2 = 18, and action 18 with 0x21 gives 17 + 2 = 19. Flags
  // 0xDF hold each low bit except 0x20, so the base of 17 stays.
  const struct {
    u32 action, flags, variant;
  } cases[] = {{16, 0, 16}, {17, 0x20, 18}, {15, 0, 17}, {18, 0x21, 19}, {0, 0xDF, 17}};
  for (const auto& c : cases) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, c.action);
    psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, c.flags);
    run(1043, {84.0f});
    EXPECT_EQ(log, Log{"task08 " + std::to_string(c.variant)}) << c.action;
  }
}

TEST_F(Em33MotionEffectsTest, MotionCopyIsReadSigned) {
  // 0x8413 sign-extends to 0xFFFF8413, which equals no row's motion; code that dropped the top bit
  // would take it for 1043 and fire.
  run(0x8000 + 1043, {36.0f});
  EXPECT_EQ(log, Log{});
  // With the copy already equal to the current motion the store is skipped, but the rows must
  // still run: they do not depend on a motion change.
  psp_store_u16(MONSTER + EM33_MONSTER_MOTION_SEEN, 1043);
  run(1043, {36.0f});
  EXPECT_EQ(log, Log{"0d 11 0 1"});
}

TEST_F(Em33MotionEffectsTest, PulseEverySixtyTicks) {
  u32 made = 0;
  fake_fn(gs::spawn_class06_at_position::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 3u);
    EXPECT_EQ(reg(R_A2), 23u);
    EXPECT_EQ(psp_load_float(reg(R_A3)), 0.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 4), 50.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 8), 0.0f);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    ++made;
  });
  const struct {
    // 65520 is 60 * 1092, the largest multiple that fits the 16-bit counter; 65535 leaves a
    // remainder of 15 and makes nothing.
    u32 tick, made;
  } cases[] = {{0, 1}, {60, 1}, {65520, 1}, {59, 0}, {61, 0}, {65535, 0}};
  for (const auto& c : cases) {
    psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, c.tick);
    made = 0;
    reg(R_A0) = MONSTER;
    call(em::em33_class06_pulse::address);
    EXPECT_EQ(made, c.made) << c.tick;
  }
}

TEST_F(Em33MotionEffectsTest, Class18ThenAction44WhenAllowed) {
  constexpr u32 KIND = 33;
  psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, KIND);
  // A negative hold time shows both widths: the spawn receives it sign-extended as 0xFFFFFFF0,
  // while the actor's 16-bit field keeps 0xFFF0.
  psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_HOLD_TIME, 0xFFF0);
  // The monster's first word is its method table pointer, so the action change takes two loads:
  // the table, then the slot.
  psp_store_u32(MONSTER, VTABLE);
  psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
  // Captured by reference below, so each case can set the answer without installing the fake
  // again.
  u32 test_answer = 0;
  fake_fn(gs::spawn_class18::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 2u);
    EXPECT_EQ(reg(R_A2), 23u);
    EXPECT_EQ(reg(R_A3), 0xFFFFFFF0u);
    EXPECT_EQ(guest_regs.f[12], 50.0f);
    EXPECT_EQ(guest_regs.f[13], 1.5f);
    note("18");
  });
  fake_fn(gt::actor_test_bytes_1520_1522::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    note("test");
    reg(R_V0) = test_answer;
  });
  fake_fn(CHANGE, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 4u);
    EXPECT_EQ(reg(R_A2), 4u);
    EXPECT_EQ(reg(R_A3), 2u);
    note("change");
  });
  // An uncontrolled monster stops before the byte test is even called. Answer 2 does not block,
  // since only 1 does, and gauges 0xF7 have each bit but 8, so the change goes ahead; 8 alone
  // stops it.
  const struct {
    u32 controlled, answer, gauges;
    Log calls;
  } cases[] = {{1, 0, 0, {"18", "test", "change"}}, {0, 0, 0, {"18"}}, {1, 1, 0, {"18", "test"}},
               {1, 2, 0xF7, {"18", "test", "change"}}, {1, 0, 8, {"18", "test"}}};
  for (const auto& c : cases) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.controlled);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_FULL, c.gauges);
    // The non-zero start value makes the clearing visible, and resetting the gauge event to 0
    // makes each case prove its own write of 10.
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 9);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    test_answer = c.answer;
    reg(R_A0) = MONSTER;
    call(em::em33_class18_and_action_4_4::address);
    EXPECT_EQ(log, c.calls) << c.controlled << c.answer << c.gauges;
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 10u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HOLD_TIME), 0xFFF0u);
    // The end flag is cleared just before the action change, so it must keep its 9 whenever a
    // guard stops the routine. back() is valid because each case expects at least the spawn.
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), c.calls.back() == "change" ? 0u : 9u);
  }
}

}  // namespace
