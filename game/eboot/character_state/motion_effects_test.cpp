// The motion effect timeline of a player character and the one-effect spawn on a crossed frame.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "game/eboot/character_state/call_log_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs character_motion_effects_update and actor_frame_effect_spawn on a character at C in guest
// memory and compares the spawn calls they make, in order, with expected text. SetUp puts fakes in
// place of the frame tests, the spawners and the random draw. A test picks their answers through
// crossing, reached and draw, then makes the call; the spawners append to log and the window test
// to windows.
constexpr u32 C = 0x08B00000;
constexpr u32 GS = 0x08A80000;
constexpr u32 WA = 0x08C00000;

class MotionEffectsTest : public CallLogTest {
 protected:
  void SetUp() override {
    CallLogTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x08A631A0, WA);
    const u32 cases[] = {0x088d26d4, 0x088d26ec, 0x088d2704, 0x088d271c, 0x088d2734,
                         0x088d274c, 0x088d2764, 0x088d277c, 0x088d2794};
    for (u32 i = 0; i < 9; ++i) psp_store_u32(0x089323C8 + 4 * i, cases[i]);
    // The asked frame arrives in f12 and is noted even when the answer is 0, so windows shows what
    // was tested and in what order. The set lookup needs an exact float match.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), C + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      windows.push_back(guest_regs.f[12]);
      reg(R_V0) = crossing.count(guest_regs.f[12]) ? 1 : 0;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), C + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = guest_regs.f[12] <= reached ? 1 : 0;
    });
    log_fn(gs::spawn_class0d_at_entity_unit::address, "unit", 2, C);
    // The extra step extends the last log line, so it relies on the entry being there already.
    // Default stream formatting prints 0.7f as 0.7 and 1.0f as 1.
    log_fn(gs::spawn_class0d_at_entity::address, "effect", 4, C, [this] {
      std::ostringstream s;
      s << " " << guest_regs.f[12];
      log.back() += s.str();
    });
    log_fn(gs::managed_object_spawn_class_b::address, "follower", 1, C);
    log_fn(eb::random16::address, "random", 1, WA, [this] { reg(R_V0) = draw; });
  }
  void update(u32 motion) {
    log.clear();
    windows.clear();
    psp_store_u16(C + 1668, motion);
    reg(R_A0) = C;
    call(eb::character_motion_effects_update::address);
  }
  std::set<f32> crossing;
  std::vector<f32> windows;
  f32 reached = 0.0f;
  u32 draw = 4;
};

// One update can be told that several frames were crossed, and each gives its own spawn: motion 3
// logs four lines. Motion 2 with 19 and 21 logs nothing, as neither equals a frame it asks about.
TEST_F(MotionEffectsTest, EffectsOfEachMotionOnItsFrames) {
  struct Case {
    u32 motion;
    std::set<f32> crossing;
    Log want;
  } cases[] = {
      {2, {20}, {"unit 8 20"}},
      {2, {54, 88}, {"unit 5 20", "unit 8 20"}},
      {3, {12, 16, 32, 56}, {"unit 8 0", "unit 5 0", "unit 8 0", "unit 5 0"}},
      {4, {30}, {"unit 8 3"}},
      {4, {12, 50}, {"unit 5 3", "unit 5 3"}},
      {5, {2}, {"effect 8 3 0 0 0.7"}},
      {5, {20, 30}, {"effect 5 3 0 0 0.7", "unit 8 4"}},
      {13, {2}, {"unit 10 7"}},
      {15, {2}, {"unit 8 3"}},
      {19, {2}, {"unit 8 8"}},
      {20, {2}, {"unit 8 8"}},
      {28, {22, 4}, {"unit 10 11", "unit 10 0"}},
      {30, {4}, {"unit 5 4"}},  // the case that always takes body point 5
      {31, {16, 20}, {"unit 2 5", "unit 2 5"}},
      {37, {12, 32}, {"unit 8 20", "unit 5 20"}},
      {38, {4, 20}, {"effect 8 0 0 0 1.5", "effect 5 0 0 0 1.5"}},
      {39, {2, 54}, {"effect 5 3 0 0 0.8", "effect 5 3 0 0 0.8"}},
      {39, {26, 78}, {"effect 8 3 0 0 0.8", "effect 8 3 0 0 0.8"}},
      {42, {18}, {"unit 8 3"}},
      {42, {26, 46}, {"unit 8 3", "unit 8 3"}},
      {50, {30}, {"unit 8 4"}},
      {62, {2}, {"effect 10 7 0 0 0.6"}},
      {413, {274}, {"effect 14 21 0 0 1"}},
      {426, {190}, {"effect 2 23 0 0 0.6"}},
      {432, {78}, {"unit 1 7"}},
      {2, {21, 19}, {}},
      {6, {2, 20, 30}, {}},
      {1, {2}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.motion);
    crossing = k.crossing;
    update(k.motion);
    EXPECT_EQ(log, k.want);
  }
  // With nothing crossed, windows still lists the frames asked. Motion 42 asks 26 before 18, an
  // order its identical log lines cannot reveal.
  crossing = {};
  update(42);
  EXPECT_EQ(windows, (std::vector<f32>{26, 18, 46}));
  update(6);
  EXPECT_TRUE(windows.empty());
}

TEST_F(MotionEffectsTest, FollowerOnOneDrawInFour) {
  crossing = {30};
  draw = 8;
  update(44);
  EXPECT_EQ(log, (Log{"unit 5 4", "random 1", "follower 0"}));
  draw = 9;
  update(45);
  EXPECT_EQ(log, (Log{"unit 8 4", "random 1"}));
  // 2 is even but not a multiple of four, so testing the lowest bit alone would fail.
  draw = 2;
  update(44);
  EXPECT_EQ(log, (Log{"unit 5 4", "random 1"}));
  crossing = {};
  update(44);
  EXPECT_TRUE(log.empty());  // no draw outside the crossing update
}

TEST_F(MotionEffectsTest, CountAndTickMotionsNeedNoFrame) {
  // Counts that spawn are multiples of 3 read as signed: 0xFFFFFFFD is -3 and spawns, 0xFFFFFFFF
  // is -1 and does not. Read unsigned, 0xFFFFFFFF and 0x80000001 would divide by 3 and 0xFFFFFFFD
  // would not.
  for (const auto& [count, spawns] : std::vector<std::pair<u32, bool>>{
           {0, true}, {3, true}, {0xFFFFFFFD, true}, {0xFFFFFFFF, false}, {4, false}, {0x80000001, false}}) {
    SCOPED_TRACE(count);
    psp_store_u32(C + 1012, count);
    update(32);
    EXPECT_EQ(log, spawns ? Log{"unit 2 5"} : Log{});
    EXPECT_TRUE(windows.empty());
  }
  for (const auto& [tick, spawns] : std::vector<std::pair<u32, bool>>{{0, true}, {64, true}, {33, false}, {16, false}}) {
    SCOPED_TRACE(tick);
    psp_store_u16(GS + 28, tick);
    update(431);
    EXPECT_EQ(log, spawns ? Log{"effect 20 22 0 0 1"} : Log{});
    // Motion 60 needs both the tick and the frame: 17 is too early at each tick, 18 is enough when
    // the tick allows it. The previous pass left 18 here.
    reached = 17.0f;
    update(60);
    EXPECT_TRUE(log.empty());
    reached = 18.0f;
    update(60);
    EXPECT_EQ(log, spawns ? Log{"effect 14 26 0 0 0.4"} : Log{});
  }
}

// The 12 in a1 reaches the spawner except at index 2, which logs 5 instead. The index counts by
// its low 16 bits: 0x10003 acts as 3, and 0xFFFFFFFF spawns nothing.
TEST_F(MotionEffectsTest, DirectSpawnByIndex) {
  struct Case {
    u32 index;
    bool crossed;
    Log want;
  } cases[] = {
      {0, true, {"unit 12 0"}},     {1, true, {"unit 12 3"}},  {2, true, {"unit 5 4"}},
      {3, true, {"unit 12 4"}},     {4, true, {"unit 12 5"}},  {5, true, {"unit 12 6"}},
      {6, true, {"unit 12 7"}},     {7, true, {"unit 12 8"}},  {8, true, {"unit 12 20"}},
      {0x10003, true, {"unit 12 4"}}, {9, true, {}},           {0xFFFF, true, {}},
      {0xFFFFFFFF, true, {}},       {0, false, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.index);
    crossing = k.crossed ? std::set<f32>{33.5f} : std::set<f32>{};
    log.clear();
    reg(R_A0) = C;
    reg(R_A1) = 12;
    reg(R_A2) = k.index;
    guest_regs.f[12] = 33.5f;
    call(eb::actor_frame_effect_spawn::address);
    EXPECT_EQ(log, k.want);
  }
}

}  // namespace
