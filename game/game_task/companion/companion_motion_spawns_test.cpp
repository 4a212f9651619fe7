// The companion's motion-frame spawns: which spawn each crossed frame of a motion makes.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs one tick of the companion's motion-frame spawns with the animation tests faked, and
// compares the resulting spawn calls as text. The crossed set decides which frames the window test
// accepts, and reached answers the separate test behind motion 1017's repeat. Each spawn fake
// turns its argument registers into a log line, so the order of calls is checked along with their
// values. spawns() clears the log and sets the motion before each run.
constexpr u32 C = 0x08C00000;

class CompanionSpawnsTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u8(C + 5065, 1);
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), C + 128);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      // Exact float lookup works here because the frames are small whole numbers.
      kit::reg(R_V0) = crossed.count(guest_regs.f[12]) ? 1 : 0;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.f[12], 146.0f);
      kit::reg(R_V0) = reached;
    });
    fake_fn(eb::random_unit_float::address, [this] {
      log.push_back("random");
      // The repeat adds this draw to its base scale of 2, giving the 2.5 expected below.
      guest_regs.f[0] = 0.5f;
    });
    // The flags say which registers the call uses: a3 and t0 for the first, f12 for the second.
    // The others may hold stale values and are not logged.
    spawn_fake(gs::spawn_class0d_at_entity::address, "A", true, true);
    spawn_fake(gs::spawn_class0d_at_entity_scaled::address, "B", false, true);
    spawn_fake(gs::spawn_class14_at_entity_point::address, "C", false, true);
    spawn_fake(gs::spawn_class14_at_entity_point_b::address, "D", true, true);
    spawn_fake(gt::actor_ground_effect_at_joint::address, "E", false, false);
  }
  // Logs "X p k [v offset] [scale]", the offset as (x y z w) or "none".
  void spawn_fake(u32 address, std::string name, bool variant, bool scale) {
    fake_fn(address, [this, name, variant, scale] {
      EXPECT_EQ(kit::reg(R_A0), C);
      std::ostringstream o;
      o << name << " " << kit::reg(R_A1) << " " << kit::reg(R_A2);
      if (variant) {
        o << " " << kit::reg(R_A3) << " ";
        const u32 v = kit::reg(R_T0);
        if (v == 0) {
          o << "none";
        } else {
          // The offset vector sits in the stack frame at sp + 16 and must stay 16-byte aligned.
          EXPECT_EQ(v % 16, 0u);
          o << "(" << psp_load_float(v) << " " << psp_load_float(v + 4) << " " << psp_load_float(v + 8) << " "
            << psp_load_float(v + 12) << ")";
        }
      }
      if (scale) o << " " << guest_regs.f[12];
      log.push_back(o.str());
    });
  }
  std::vector<std::string> spawns(u32 motion, std::set<f32> frames) {
    crossed = std::move(frames);
    log.clear();
    psp_store_u16(C + 804, motion);
    reg(R_A0) = C;
    run(gt::companion_motion_frame_spawns::address);
    return log;
  }

  std::set<f32> crossed;
  u32 reached = 0;
};

using Lines = std::vector<std::string>;

TEST_F(CompanionSpawnsTest, GroupsSpawnAtTheirFirstCrossedFrame) {
  EXPECT_EQ(spawns(1016, {8, 20}), (Lines{"A 13 3 0 (0 0 -10 0) 0.5", "A 13 3 0 (3 0 -14 0) 0.5"}));
  // Frames 16 and 38 belong to motion 1015's own group, so for 1016 just 48 matches, as the second
  // frame of its second group.
  EXPECT_EQ(spawns(1016, {16, 38, 48}), (Lines{"A 13 3 0 (3 0 -14 0) 0.5"}));
  EXPECT_EQ(spawns(1015, {16, 8, 48}),
            (Lines{"A 13 3 0 none 0.8", "A 13 3 0 (0 0 -10 0) 0.5", "A 13 3 0 (3 0 -14 0) 0.5"}));
  // 30 and 54 are in the same group, which stops at its first match and spawns once.
  EXPECT_EQ(spawns(1012, {30, 54, 110}), (Lines{"A 13 3 0 (-1 0 -16 0) 0.5", "A 15 3 0 (3 0 -16 0) 0.5"}));
  EXPECT_EQ(spawns(1012, {5, 7}), Lines{});
  EXPECT_EQ(spawns(1062, {2, 92}), (Lines{"D 1 30 3 (0 0 0 0) 0.3", "A 3 7 0 none 0.5"}));
  EXPECT_EQ(spawns(1100, {2}), (Lines{"D 1 30 2 (0 0 0 0) 0.4"}));
  EXPECT_EQ(spawns(1024, {2}), (Lines{"B 3 7 0.5"}));
  EXPECT_EQ(spawns(1116, {22}), (Lines{"B 3 7 0.8"}));
  EXPECT_EQ(spawns(1038, {16, 66}), (Lines{"A 15 0 0 (-1 0 -12 0) 0.9", "A 13 0 0 (1 0 -12 0) 0.9"}));
  EXPECT_EQ(spawns(1122, {4, 40}), (Lines{"A 13 0 0 (7 0 11 0) 1", "A 15 0 0 (-2 0 -9 0) 1"}));
  EXPECT_EQ(spawns(1109, {374, 376}), (Lines{"A 13 0 0 (-7 0 -11 0) 0.8", "A 15 0 0 (1 0 -9 0) 0.8"}));
}

TEST_F(CompanionSpawnsTest, GateAndUnlistedMotions) {
  // None of these motions is in the table, so the function returns before testing a frame.
  for (u32 m : {1013u, 1117u, 0u}) EXPECT_EQ(spawns(m, {2, 8, 16}), Lines{}) << m;
  psp_store_u8(C + 5065, 0);
  EXPECT_EQ(spawns(1016, {8, 20}), Lines{});
}

TEST_F(CompanionSpawnsTest, Motion1017RepeatsFromFrame146) {
  psp_store_u32(0x089CC438, GAME_STATE);
  // 5 & 3 is 1, and a nonzero result lets the repeat run.
  psp_store_u16(GAME_STATE + 28, 5);
  reached = 1;
  // Spawns come out in table order, not frame order, and the repeat follows after all groups.
  EXPECT_EQ(spawns(1017, {146, 126, 18, 38}),
            (Lines{"C 3 4 0.5", "C 2 4 0.5", "E 2 1", "C 11 0 0.2", "random", "A 2 0 6 (0 20 0 0) 2.5"}));
  for (u32 counter : {8u, 4u}) {  // low two bits 0: no draw
    psp_store_u16(GAME_STATE + 28, counter);
    EXPECT_EQ(spawns(1017, {}), Lines{}) << counter;
  }
  psp_store_u16(GAME_STATE + 28, 2);
  // With no frame crossed the repeat still spawns, as it depends on reached and the counter alone.
  EXPECT_EQ(spawns(1017, {}), (Lines{"random", "A 2 0 6 (0 20 0 0) 2.5"}));
  psp_store_u16(GAME_STATE + 28, 7);
  // The counter 7 would allow the repeat, so reached alone holds it back. The three groups each
  // spawn, because a match ends the search within its own group only.
  reached = 0;
  EXPECT_EQ(spawns(1017, {158, 166, 176}), (Lines{"E 2 0", "E 2 0", "E 2 0"}));
}

}  // namespace
