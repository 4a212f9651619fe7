// The spread attacks: the triple spread's early class-0x22 object by kind and motion speed and its
// three em75_c objects from the angle table; the fan's motion options, its switch to motion 106
// and its three or five objects 20 degrees apart with the turn rate of a1.
#include "game/em75/monster/step_test_fixture.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"

namespace {

using namespace em75_test;
namespace em = game::em75;
namespace gt = game::game_task;

// Arbitrary value that nothing here reads through; the fake spawn just compares it with a0, which
// shows that the action passes on the pointer held at TASK_OBJECT_MANAGER_PTR.
constexpr u32 MANAGER = 0x08D20000;

// The arguments of one recorded spawn call, from a2 on. The defaulted equality compares the floats
// exactly, so expected values must be the same f32 constants.
struct Object {
  u32 type, a3, t0, t1, t2;
  f32 f12, f13;
  bool operator==(const Object&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Object& o) {
  return os << "{" << o.type << "," << o.a3 << "," << o.t0 << "," << o.t1 << "," << o.t2 << "," << o.f12 << "," << o.f13 << "}";
}

class SpreadAttacksTest : public Em75StepTest {
 protected:
  void SetUp() override {
    Em75StepTest::SetUp();
    noted(em::em75_spawn_class22_on_entity::address, "class22");
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    // Spawns go into objects and not into log, so a release of three or five objects still leaves
    // an empty Log.
    fake_fn(gt::spawn_task_object_em75_c::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
      objects.push_back({guest_regs.r[R_A2], guest_regs.r[R_A3], guest_regs.r[R_T0], guest_regs.r[R_T1],
                         guest_regs.r[R_T2], guest_regs.f[12], guest_regs.f[13]});
    });
    // Three distinct halfwords, so that a wrong stride or a swapped order in reading the table
    // changes the recorded t1 values.
    psp_store_u16(EM75_SPREAD_ANGLES, 0x1111);
    psp_store_u16(EM75_SPREAD_ANGLES + 2, 0x2222);
    psp_store_u16(EM75_SPREAD_ANGLES + 4, 0x3333);
  }
  // Runs the action once from step s. Both records are cleared first, so expectations cover this
  // call alone, while crossed, running and the kind keep what the test set before.
  Log at3(u32 address, u32 s, u32 a1, u32 a2, u32 a3) {
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    objects.clear();
    log.clear();
    step(s);
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    call(address);
    return log;
  }
  std::vector<Object> objects;
};

TEST_F(SpreadAttacksTest, TripleSpreadEarlyObjectFollowsTheMotionSpeed) {
  const u32 F = em::em75_action_triple_spread::address;
  dirty_start();
  EXPECT_EQ(at3(F, 0, 0, 0, 0), Log{motion(45)});
  expect_started();
  // The frame moves with the speed: kind 75 spawns at frame 2 for speed 1.0 and at frame 3 for
  // 1.5, where frame 2 no longer counts. Kind 76 gets no object even at frame 2.
  for (auto [k, speed, frame, makes] : {std::tuple<u32, f32, f32, bool>{75, 1.0f, 2.0f, true}, {75, 1.5f, 3.0f, true},
                                        {75, 1.5f, 2.0f, false}, {76, 1.0f, 2.0f, false}}) {
    kind(k);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, speed);
    crossed = {frame};
    running(true);
    EXPECT_EQ(at3(F, 1, 0, 0, 0), (makes ? Log{{"class22", 0}} : Log{})) << k << " " << speed;
  }
}

TEST_F(SpreadAttacksTest, TripleSpreadReleasesThreeObjectsAtFrame68) {
  const u32 F = em::em75_action_triple_spread::address;
  kind(76);
  // The second row shows that the arguments count as bytes: a1 0x101 arrives as 1, and a2 0x100
  // acts as 0, so the size stays 1.0 and not 1.5.
  for (auto [a1, a2, size] : {std::tuple<u32, u32, f32>{2, 0, 1.0f}, {0x101, 0x100, 1.0f}, {1, 1, 1.5f}}) {
    crossed = {68.0f};
    running(true);
    EXPECT_EQ(at3(F, 1, a1, a2, 0), Log{});
    const u32 v = a1 & 0xFF;
    EXPECT_EQ(objects, (std::vector<Object>{{19, 1, 0, 0x1111, v, 11.0f, size},
                                            {19, 1, 0, 0x2222, v, 11.0f, size},
                                            {19, 1, 0, 0x3333, v, 11.0f, size}}));
    // The release leaves the step alone; it advances to 2 once the motion has ended.
    EXPECT_EQ(step(), 1u);
  }
  crossed = {};
  EXPECT_EQ(at3(F, 1, 0, 0, 0), Log{});
  EXPECT_TRUE(objects.empty());
  running(false);
  EXPECT_EQ(at3(F, 1, 0, 0, 0), Log{FINISH});
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(at3(F, 2, 0, 0, 0), Log{});
}

TEST_F(SpreadAttacksTest, FanStartAndSwitchByItsArguments) {
  const u32 F = em::em75_action_block_b::address;
  dirty_start();
  EXPECT_EQ(at3(F, 0, 0, 0, 1), Log{motion(105, 0, 6)});
  expect_started();
  // With 2 giving the plain motion like 0, the option depends on a3 being 1, not on its being
  // nonzero.
  for (u32 a3 : {0u, 2u}) EXPECT_EQ(at3(F, 0, 0, 0, a3), Log{motion(105)});
  // a2 = 0: switches at frame 44 without waiting for the end.
  running(true);
  crossed = {};
  EXPECT_EQ(at3(F, 1, 0, 0, 0), Log{});
  crossed = {44.0f};
  EXPECT_EQ(at3(F, 1, 0, 0, 0), Log{motion(106, 0, 4)});
  EXPECT_EQ(step(), 2u);
  // a2 not 0: marks +1945 at frame 98 and waits for the end.
  crossed = {98.0f};
  EXPECT_EQ(at3(F, 1, 0, 1, 0), Log{});
  EXPECT_EQ(byte(EM75_MONSTER_KEEP_PIECES), 1u);
  // Cleared so that the check after the next call proves that the end of the motion does not set
  // the mark again.
  set_byte(EM75_MONSTER_KEEP_PIECES, 0);
  crossed = {};
  running(false);
  EXPECT_EQ(at3(F, 1, 0, 1, 0), Log{motion(106)});
  EXPECT_EQ(byte(EM75_MONSTER_KEEP_PIECES), 0u);
  EXPECT_EQ(step(), 2u);
}

TEST_F(SpreadAttacksTest, FanOfThreeOrFive) {
  const u32 F = em::em75_action_block_b::address;
  // With 65536 as a full turn, a1 from 0 to 4 gives 60, 40, 20, 10 and 5 degrees: 65536 / 6 rounds
  // to 10923.
  const u32 rates[] = {10923, 7282, 3641, 1820, 910};
  for (u32 a1 = 0; a1 < 5; ++a1) {
    SCOPED_TRACE(a1);
    crossed = {46.0f};
    running(true);
    EXPECT_EQ(at3(F, 2, a1, 0, 0), Log{});
    const u32 s = rates[a1];
    // Angles are 16-bit and wrap: 20 degrees is 0x0E39 (3641), and minus 20 is 65536 - 3641 =
    // 0xF1C7.
    EXPECT_EQ(objects, (std::vector<Object>{{44, 3, s, 0xF1C7, 0, 1.0f, 1.3f},
                                            {44, 3, s, 0x0000, 1, 1.0f, 1.3f},
                                            {44, 3, s, 0x0E39, 2, 1.0f, 1.3f}}));
    EXPECT_EQ(at3(F, 2, a1, 1, 0), Log{});
    // A nonzero a2 adds the outer pair at 40 degrees, 0x1C72 and 0xE38E. The last field is the
    // index modulo 3, so it runs 0, 1, 2, 0, 1.
    EXPECT_EQ(objects, (std::vector<Object>{{44, 3, s, 0xE38E, 0, 1.0f, 1.3f},
                                            {44, 3, s, 0xF1C7, 1, 1.0f, 1.3f},
                                            {44, 3, s, 0x0000, 2, 1.0f, 1.3f},
                                            {44, 3, s, 0x0E39, 0, 1.0f, 1.3f},
                                            {44, 3, s, 0x1C72, 1, 1.0f, 1.3f}}));
  }
  crossed = {};
  running(false);
  EXPECT_EQ(at3(F, 2, 0, 0, 0), Log{FINISH});
  EXPECT_TRUE(objects.empty());
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(at3(F, 3, 0, 0, 0), Log{});
}

}  // namespace
