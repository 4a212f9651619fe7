// The em54 effect spawners: the area test and ground placement of the joint effect with its size,
// the gated forms' class answers, height limit and companion, and the periodic effect's motions,
// flag and period.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the em54 effect routines on a hand-built guest actor, with the functions they call replaced
// by fakes. The fakes check their arguments and append to a shared trace, so comparing that vector
// checks both which calls were made and their order. Gate and area answers come from fixture
// fields that a test sets before spawn(), which clears the trace, loads the argument registers and
// calls the entry. The periodic test calls its routine directly and counts spawns in a local
// instead.
constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08C10000, GATE_A = 0x08C20000, GATE_B = 0x08C30000;
constexpr u32 MANAGER = 0x08C40000, STATE = 0x08C50000;

class Em54EffectSpawnersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + 88, GATE_A);
    psp_store_u32(VTABLE + 96, GATE_B);
    psp_store_float(ACTOR + GAME_ACTOR_SIZE, 1.5f);
    // Differs from the 20 that the joint fake writes as its height, so the position check fails
    // unless the ground height replaced it.
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, -20.0f);
    fake_fn(GATE_A, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      trace.push_back("a");
      reg(R_V0) = gate_a;
      // Overwriting the argument register exposes a routine that fails to save its scale before
      // asking the gate: the spawn would then record a value derived from -1 instead of 12.
      guest_regs.f[12] = -1.0f;  // not kept across a call
    });
    fake_fn(GATE_B, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      trace.push_back("b");
      reg(R_V0) = gate_b;
      guest_regs.f[12] = -1.0f;  // not kept across a call
    });
    // Adds nothing to the trace, so a refused area shows up as an empty one.
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = in_area; });
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFBu);  // joint -5, sign-extended
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A1) + 4 * k, 10.0f * (k + 1));
    });
    fake_fn(gs::spawn_class0d_at_position_b::address, [this] {
      EXPECT_EQ(psp_load_float(reg(R_A0)), 10.0f);
      EXPECT_EQ(psp_load_float(reg(R_A0) + 4), -20.0f);  // on the ground
      EXPECT_EQ(psp_load_float(reg(R_A0) + 8), 30.0f);
      trace.push_back("0d(" + std::to_string(reg(R_A1)) + "," + std::to_string(guest_regs.f[12]) + ")");
    });
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      trace.push_back("14(" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," +
                      std::to_string(guest_regs.f[12]) + ")");
    });
    fake_fn(gt::spawn_task_object_07::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      EXPECT_EQ(reg(R_A2), ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A3), 1u);
      trace.push_back("companion");
    });
  }
  void spawn(u32 entry, u32 companion, f32 y) {
    trace.clear();
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y);
    reg(R_A0) = ACTOR;
    // Bits above the low 16 are set on purpose: 0xFFFB as a signed halfword is -5, the joint
    // expected by the position fake.
    reg(R_A1) = 0x1FFFB;
    // Only the low byte may reach the spawners, which record 7 and not 263.
    reg(R_A2) = 0x107;
    reg(R_A3) = companion;
    guest_regs.f[12] = 12.0f;
    call(entry);
  }
  using T = std::vector<std::string>;
  T trace;
  u32 gate_a = 0, gate_b = 0, in_area = 1;
};

TEST_F(Em54EffectSpawnersTest, TheJointEffect) {
  spawn(em::em54_spawn_effect_at_joint::address, 0, 0.0f);
  EXPECT_EQ(trace, (T{"0d(7," + std::to_string(18.0f) + ")"}));  // 12 x size 1.5
  in_area = 0;
  spawn(em::em54_spawn_effect_at_joint::address, 0, 0.0f);
  EXPECT_TRUE(trace.empty());
}

TEST_F(Em54EffectSpawnersTest, TheGatedForms) {
  struct Case {
    u32 a, b, companion;
    f32 y;
    T trace;
  };
  const std::string JOINT = "0d(7," + std::to_string(18.0f) + ")";
  // Gate b is asked only when a answers non-zero, and only two non-zero answers block the spawn.
  // Just the low byte of an answer counts, so 0x100 from b reads as zero. Height is measured from
  // the ground at -20: 980 gives 1000 and passes, 980.5 gives 1000.5 and fails, and NaN must fail
  // too.
  const Case CASES[] = {
      {1, 1, 1, 0.0f, {"a", "b"}},
      {1, 0, 1, 0.0f, {"a", "b", JOINT, "companion"}},
      {0x101, 0x100, 1, 0.0f, {"a", "b", JOINT, "companion"}},
      {0, 1, 1, 0.0f, {"a", JOINT, "companion"}},
      {0, 0, 0, 0.0f, {"a", JOINT}},
      {0, 0, 1, 980.0f, {"a", JOINT, "companion"}},  // exactly 1000 above the ground
      {0, 0, 1, 980.5f, {"a"}},
      {0, 0, 1, NAN, {"a"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.y);
    gate_a = c.a;
    gate_b = c.b;
    spawn(em::em54_spawn_effects_at_joint_a::address, c.companion, c.y);
    EXPECT_EQ(trace, c.trace);
  }
  gate_a = 0;
  // This form spawns the other class with the scale unmultiplied (12, not 18) and the joint as a
  // low byte: 0x1FFFB becomes 251.
  spawn(em::em54_spawn_effects_at_joint_b::address, 1, 0.0f);
  EXPECT_EQ(trace, (T{"a", "14(251,7," + std::to_string(12.0f) + ")", "companion"}));
}

TEST_F(Em54EffectSpawnersTest, ThePeriodicEffect) {
  u32 made = 0;
  // Captures the local counter by reference, so this fake must not be called after the test body
  // ends.
  fake_fn(gs::spawn_class1c_on_entity_entry::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 13u);
    EXPECT_EQ(guest_regs.f[12], 3.0f);
    ++made;
  });
  struct Case {
    u32 motion, flags;
    u16 counter;
    bool made;
  };
  // The counter must be a multiple of 45. 65520 is 45 x 1456 but would be -16 if read as signed,
  // so that case requires an unsigned read. Motion 0x10000 + 1043 matches by its low 16 bits, and
  // flags 0x21 show that bits beside 0x20 don't matter.
  const Case CASES[] = {{1001, 0x20, 0, true},  {1075, 0x20, 45, true}, {0x10000 + 1043, 0x20, 90, true},
                        {1004, 0x20, 0, false}, {1008, 0x20, 0, false}, {1001, 0x00, 0, false},
                        {1030, 0x20, 44, false}, {1030, 0x21, 65520, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.motion << " " << c.counter);
    made = 0;
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, c.flags);
    psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, c.counter);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.motion;
    call(em::em54_motion_periodic_effect::address);
    EXPECT_EQ(made, c.made ? 1u : 0u);
  }
  const std::vector<u32> LISTED = {1001, 1002, 1003, 1005, 1006, 1007, 1011, 1015, 1024,
                                   1026, 1030, 1031, 1034, 1037, 1043, 1070, 1075};
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  // Zero satisfies the period and the flag is set above, leaving the motion code alone to decide
  // each result.
  psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, 0);
  // The sweep starts below the first listed code and ends past the last, so extra matches are
  // caught as well as missing ones.
  for (u32 motion = 995; motion < 1085; ++motion) {
    SCOPED_TRACE(motion);
    made = 0;
    reg(R_A0) = ACTOR;
    reg(R_A1) = motion;
    call(em::em54_motion_periodic_effect::address);
    // A code entered twice in the list would count as 2 and be expected not to spawn, so keep the
    // entries unique.
    EXPECT_EQ(made, std::count(LISTED.begin(), LISTED.end(), motion) == 1 ? 1u : 0u);
  }
}

}  // namespace
