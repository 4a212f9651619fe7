/*
 * Runs each kind step through a whole update rather than calling it directly. A step's guest
 * address goes into the kind step table, one frame runs, and the result is read back from guest
 * memory. Faked guest functions append to a log, which shows what a step called and in what order.
 * Element 0's counter shows whether the step went on to the tail or left the update early.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_effect_update_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

constexpr u32 INTEGRATE = 0x09b7a7d4, FALL = 0x09b7a7e4, UNTIL_LIMIT = 0x09b7a810, FOLLOW = 0x09b7a84c;
constexpr u32 SPARKS = 0x09b7ac5c, RELEASED = 0x09b7b27c;

class KindStepTest : public TaskEffectUpdateTest {
 protected:
  void SetUp() override {
    TaskEffectUpdateTest::SetUp();
    tables(1);
    psp_store_u32(ELEMENT_STEPS + 4 * kind, NEXT);
    // The sum leaves the velocity as it was while fall is 0, so the clamp sees exactly the value a
    // test stored.
    fake_fn(gt::task_object_integrate::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      log("integrate");
      psp_store_float(OBJECT + 164, psp_load_float(OBJECT + 164) + fall);
    });
  }
  f32 fall = 0.0f;
  // Each call is one full frame, so the effect's age also rises by one and carries over between
  // calls in a test.
  void step(u32 entry) {
    psp_store_u32(KIND_STEPS + 4 * kind, entry);
    update();
  }
};

// Flight runs the element loop after it; a fall is held at -300; a NaN is kept.
TEST_F(KindStepTest, FlightAndFall) {
  step(INTEGRATE);
  EXPECT_EQ(take(), std::vector<std::string>{"integrate"});
  EXPECT_EQ(counter(0), 1);
  struct Case {
    f32 vy, want;
  } const cases[] = {{-310.0f, -300.0f}, {-299.0f, -299.0f}, {-300.0f, -300.0f}};
  for (const Case& c : cases) {
    psp_store_float(OBJECT + 164, c.vy);
    step(FALL);
    EXPECT_EQ(psp_load_float(OBJECT + 164), c.want);
  }
  // NaN <= -300 is false, so the clamp stores nothing; an inverted comparison would turn the NaN
  // into -300.
  psp_store_float(OBJECT + 164, std::numeric_limits<f32>::quiet_NaN());
  step(FALL);
  EXPECT_TRUE(std::isnan(psp_load_float(OBJECT + 164)));
  // With byte +274 at 0 neither the flight nor the clamp runs, so even a speed past the limit
  // stays.
  psp_store_float(OBJECT + 164, -310.0f);
  step(RELEASED);
  EXPECT_EQ(psp_load_float(OBJECT + 164), -310.0f);
  psp_store_u8(OBJECT + 274, 1);
  step(RELEASED);
  EXPECT_EQ(psp_load_float(OBJECT + 164), -300.0f);
  // Three table cases, the NaN and the one released fall; the held step logs nothing.
  EXPECT_EQ(take().size(), 5u);
}

// With a limit of 10: motion on ages 1 to 8, the last flagged on age 8, no loop on 9 and 10.
TEST_F(KindStepTest, IntegrateUntilLimit) {
  psp_store_u16(BURST_LIFE + 2 * kind, 10);
  psp_store_u32(FINISHES + 4 * kind, 0x09b7d7d0);  // the ground pitch reads the last-frame flag
  fake_fn(game::game_sub::collision_probe_a::address, [] { guest_regs.f[0] = 0.0f; });
  // Wrong arguments log a different word, so they fail the comparison of the log below.
  fake_fn(game::game_sub::spawn_class04_at_position::address, [this] {
    log(guest_regs.f[12] == 1.0f && reg(R_A1) == 5 && reg(R_A0) == OBJECT + 64 ? "cue" : "cue?");
  });
  for (u32 age = 1; age <= 10; ++age) {
    SCOPED_TRACE(age);
    psp_store_u8(OBJECT + 20, 7);
    // A stale value, so the cue's 1.0 must have been set during this update.
    guest_regs.f[12] = 9.0f;
    step(UNTIL_LIMIT);
    const std::vector<std::string> e = take();
    if (age < 8) {
      EXPECT_EQ(e, std::vector<std::string>{"integrate"});
    } else if (age == 8) {
      EXPECT_EQ(e, (std::vector<std::string>{"integrate", "cue"}));
    } else {
      EXPECT_TRUE(e.empty());
    }
    // Ages 9 and 10 exceed 10 - 2 = 8 and return before the element loop, so the counter stays at
    // 8.
    EXPECT_EQ(counter(0), static_cast<s32>(age < 9 ? age : 8));
    EXPECT_EQ(psp_load_u8(OBJECT + 20), age == 8 ? 0u : 7u);
  }
}

// Following: the second position follows; a lost, ending or busy owner ends the effect.
TEST_F(KindStepTest, FollowOwner) {
  // Different words in the two state records tell which one was installed.
  psp_store_u32(0x09c016f0 + 4, 0x16F);
  psp_store_u32(0x09c01700 + 4, 0x170);
  for (u32 i = 0; i < 4; ++i) psp_store_float(OBJECT + 64 + 4 * i, 1.0f + i);
  psp_store_u32(OWNER + 4, 1);
  psp_store_u8(OWNER + 664, 6);
  step(FOLLOW);
  EXPECT_EQ(psp_load_float(OBJECT + 80), 1.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 88), 3.0f);
  // Only three words are copied, so the fourth, 4.0 in the source, does not arrive.
  EXPECT_EQ(psp_load_float(OBJECT + 92), 0.0f);
  EXPECT_EQ(counter(0), 1);
  struct Case {
    u32 flags, mode, set, record;
  } const cases[] = {{0, 0, 6, 0x16F}, {1, 3, 6, 0x16F}, {1, 0, 4, 0x170}, {1, 0, 5, 0x170}};
  for (const Case& c : cases) {
    psp_store_u32(OWNER + 4, c.flags);
    psp_store_u8(OWNER + 468, c.mode);
    psp_store_u8(OWNER + 664, c.set);
    psp_store_u8(OBJECT + 20, 7);
    // Cleared so that the record installed by the previous case cannot satisfy this one.
    set_handler(0, 0, 0);
    step(FOLLOW);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
    EXPECT_EQ(handler(1), c.record);
    EXPECT_EQ(counter(0), 1);  // no element loop
  }
}

TEST_F(KindStepTest, SparksOnEvenAges) {
  fake_fn(game::game_sub::spawn_class1c_at_position::address, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT + 64);
    log("spark " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + std::to_string(guest_regs.f[12]));
  });
  psp_store_u8(OWNER + 488, 9);
  step(SPARKS);  // age 1
  EXPECT_EQ(take(), std::vector<std::string>{"integrate"});
  step(SPARKS);
  EXPECT_EQ(take(), (std::vector<std::string>{"integrate", "spark 22 9 2.000000"}));
  // Ages 3 and 4 follow: age 4 is even but the object is now outside the current area, so only the
  // two flights are logged.
  psp_store_u16(OBJECT + 24, 6);
  step(SPARKS);
  step(SPARKS);
  EXPECT_EQ(take().size(), 2u);
}

// The random pair: two draws of stream 1 each frame, the effect unchanged, then the loop.
TEST_F(KindStepTest, RandomPair) {
  // One value more than the step draws, so a third draw would show.
  randoms = {1, 2, 3};
  step(0x09b7a074);
  EXPECT_EQ(randoms, std::vector<u32>{3});
  EXPECT_EQ(counter(0), 1);
  EXPECT_TRUE(take().empty());
}

}  // namespace
