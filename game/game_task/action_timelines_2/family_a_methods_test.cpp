// The resident monster's periodic sound (reset, kind and flag gates, the 30-step count), its
// cooldown sound, its destructor (null object, the delete flag's sign) and the entries at their
// resume points.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 ROUTER = 0x08D00000;  // opens a method's frame and enters it at `entry`

class FamilyATest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    fake_logged(gt::actor_joint_sound::address, "joint_sound", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = 0x55;
    });
    fake_fn(ROUTER, [this] {
      reg(R_SP) -= 16;
      psp_store_u32(reg(R_SP) + 12, reg(R_RA));
      psp_store_u32(reg(R_SP) + 8, reg(R_S1));
      psp_store_u32(reg(R_SP) + 4, reg(R_S0));
      for (const auto& [r, value] : entry_regs) reg(r) = value;
      psp_dispatch(entry);
    });
  }
  void periodic(u32 mode) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = mode;
    run(gt::actor_periodic_sound_step::address);
  }
  u32 counter() { return psp_load_u8(ACTOR + 2032); }
  // The joint sounds in call_log (a1-a3 of each), in order.
  std::vector<std::vector<u32>> log() const {
    std::vector<std::vector<u32>> out;
    for (const guest_call& c : calls_of(gt::actor_joint_sound::address)) out.push_back({c.arg(1), c.arg(2), c.arg(3)});
    return out;
  }
  u32 entry = 0;
  std::vector<std::pair<int, u32>> entry_regs;
};

TEST_F(FamilyATest, PeriodicSoundEvery30Steps) {
  psp_store_u8(ACTOR + 488, 89);
  psp_store_u32(ACTOR + 1592, 0x20);
  psp_store_u8(ACTOR + 2032, 9);
  periodic(0);
  EXPECT_EQ(counter(), 0u);
  periodic(1);
  EXPECT_EQ(log().size(), 1u);
  EXPECT_EQ(log()[0], (std::vector<u32>{64, 2, 0}));
  EXPECT_EQ(reg(R_V0), 0x55u);
  EXPECT_EQ(counter(), 30u);
  for (int i = 0; i < 29; ++i) periodic(1);
  EXPECT_EQ(log().size(), 1u);
  EXPECT_EQ(counter(), 1u);
  periodic(1);
  EXPECT_EQ(log().size(), 2u);
  // Another kind, or the flag clear: nothing changes, not even the counter.
  for (const auto& [kind, flags] : std::vector<std::pair<u32, u32>>{{88, 0x20}, {90, 0x20}, {89, 0xFFDF}}) {
    psp_store_u8(ACTOR + 488, kind);
    psp_store_u32(ACTOR + 1592, flags);
    psp_store_u8(ACTOR + 2032, 1);
    reg(R_V0) = 0x77;
    periodic(2);
    EXPECT_EQ(counter(), 1u);
    EXPECT_EQ(reg(R_V0), 0x77u);
  }
  EXPECT_EQ(log().size(), 2u);
  // A negative counter (as a signed byte) plays at once.
  psp_store_u8(ACTOR + 488, 89);
  psp_store_u32(ACTOR + 1592, 0x20);
  psp_store_u8(ACTOR + 2032, 0x90);
  periodic(1);
  EXPECT_EQ(log().size(), 3u);
}

TEST_F(FamilyATest, CooldownSound) {
  psp_store_u8(ACTOR + 488, 40);
  psp_store_u8(0x089AA1C8 + 40, 0xF0);
  std::vector<u32> seen;
  int requests = 0;
  fake_fn(eb::model_draw_flags::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    reg(R_V0) = 0x60;
  });
  fake_fn(gt::actor_request_sound::address, [&, this] {
    seen = {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2)};
    ++requests;
    reg(R_V0) = 0;
  });
  reg(R_A0) = ACTOR;
  run(gt::actor_cooldown_sound::address);
  EXPECT_EQ(seen, (std::vector<u32>{ACTOR, 27, 0xFFFFFFF0u, 0x60, 0, ACTOR + 512, 3}));
  EXPECT_EQ(psp_load_u8(ACTOR + 2027), 30u);
  reg(R_A0) = ACTOR;
  run(gt::actor_cooldown_sound::address);
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(calls(eb::model_draw_flags::address), 1);
  EXPECT_EQ(psp_load_u8(ACTOR + 2027), 30u);
  // Resumed after the flags: the request takes v0 as the flags.
  psp_store_u8(ACTOR + 2027, 0);
  entry = 0x09b44b10;
  entry_regs = {{R_S1, ACTOR}, {R_S0, ACTOR + 1936}, {R_V0, 0x44}};
  run(ROUTER);
  EXPECT_EQ(requests, 2);
  EXPECT_EQ(seen[3], 0x44u);
  EXPECT_EQ(psp_load_u8(ACTOR + 2027), 30u);
}

TEST_F(FamilyATest, Destructor) {
  int deletes = 0;
  fake_fn(gt::actor_base_destructor::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR), 0x089BCC44u);
  });
  fake_fn(eb::empty_leaf_0886454c::address, [&deletes, this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    ++deletes;
  });
  for (const auto& [flag, want] : std::vector<std::pair<u32, int>>{{1, 1}, {0, 0}, {0xFFFF, 0}, {0x10000, 0}, {0x7FFF, 1}}) {
    deletes = 0;
    psp_store_u32(ACTOR, 0x12345678);
    reg(R_A0) = ACTOR;
    reg(R_A1) = flag;
    run(gt::resident_monster_destructor::address);
    EXPECT_EQ(reg(R_V0), ACTOR);
    EXPECT_EQ(deletes, want) << flag;
  }
  const int bases = calls(gt::actor_base_destructor::address);
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  run(gt::resident_monster_destructor::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(gt::actor_base_destructor::address), bases);
  // Resumed after the deleter: v0 takes the object in s1.
  entry = 0x09b44ba4;
  entry_regs = {{R_S1, ACTOR}};
  run(ROUTER);
  EXPECT_EQ(reg(R_V0), ACTOR);
}

TEST_F(FamilyATest, PeriodicStepEnteredAtItsReturn) {
  entry = 0x09b44ae0;
  entry_regs = {};
  run(ROUTER);
}

}  // namespace
