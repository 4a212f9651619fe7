// The group B approach, turn and chain actions: each step's calls, the early end of the approach
// with a status, the turn in place by nineteenths, and the objects of the second chain's variant 1.
#include "game/em54/monster/em54_action_test_fixture.h"

#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"

namespace {

using namespace em54_test;
namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Fakes the guest functions these handlers call on top of the shared fixture: each fake checks the
// argument registers that should never vary and logs the one that does, so a test compares a whole
// call sequence, order included, with one list.
class GroupBTurnsTest : public Em54ActionTest {
 protected:
  void SetUp() override {
    Em54ActionTest::SetUp();
    logged(gt::actor_turn_motion_start_toward::address, "turn start");
    // Stands in for the turn's per-call step; what it leaves in v0 decides whether b02 stays in
    // step 1 or goes on to its end.
    fake_fn(gt::actor_turn_with_motion::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back({"turn", guest_regs.r[R_A1]});
      guest_regs.r[R_V0] = turned;
    });
    logged(eb::actor_flags_clear::address, "flags clear");
    // The handler keeps only the low 16 bits of this result as the heading, so tests set headings
    // from 0 to 0xFFFF.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(guest_regs.r[R_A2], ACTOR + GAME_ACTOR_TARGET_POINT);
      log.push_back({"yaw", 0});
      guest_regs.r[R_V0] = heading;
    });
    fake_fn(gs::spawn_class1c_on_entity_angles::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], 9830u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      log.push_back({"class1c", guest_regs.r[R_A1]});
    });
    // The fifth and sixth arguments travel in t0 and t1, not on the stack, which is why they are
    // checked as registers.
    fake_fn(em::em54_spawn_object_a::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], 2u);
      EXPECT_EQ(guest_regs.r[R_A3], 1u);
      EXPECT_EQ(guest_regs.r[R_T0], 10923u);
      EXPECT_EQ(guest_regs.r[R_T1], 0u);
      log.push_back({"object a", guest_regs.r[R_A1]});
    });
  }
  // 0 means the turn is still running; a test sets 1 to let it finish.
  u32 turned = 0;
  u32 heading = 0;
};

TEST_F(GroupBTurnsTest, ApproachThenMotion17) {
  const u32 b01 = em::em54_act_b01::address;
  // A nonzero selector beforehand, so that the 0 expected after step 0 shows the handler wrote it.
  selector(5);
  EXPECT_EQ(run_at(b01, 0), (Calls{motion(37)}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(selector(), 0u);
  // Just bit 1 is clear in the expected word: the start must drop that bit and leave the others
  // alone.
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  EXPECT_EQ(run_at(b01, 1), (Calls{approach()}));
  EXPECT_EQ(step(), 1u);
  approach_v0 = 0x101;  // only the low byte counts
  EXPECT_EQ(run_at(b01, 1), (Calls{approach(), motion(17)}));
  EXPECT_EQ(blend, 146u);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_at(b01, 2), Calls{});
  running(false, 0);
  // The end leaves the step where it was, so a second call ends again.
  EXPECT_EQ(run_at(b01, 2), (Calls{end()}));
  EXPECT_EQ(step(), 2u);
  // No branch handles step 3, so the handler makes no calls there.
  EXPECT_EQ(run_at(b01, 3), Calls{});
}

TEST_F(GroupBTurnsTest, ApproachWithAStatusEndsAtOnce) {
  // Any nonzero status takes this path; motion 17 is then skipped and step 2 is never entered.
  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 3);
  approach_v0 = 1;
  EXPECT_EQ(run_at(em::em54_act_b01::address, 1), (Calls{approach(), end()}));
  EXPECT_EQ(step(), 1u);
  // The result is compared with 1, not tested for nonzero, so 2 counts as still approaching.
  approach_v0 = 2;
  EXPECT_EQ(run_at(em::em54_act_b01::address, 1), (Calls{approach()}));
}

TEST_F(GroupBTurnsTest, TurnWithTheTurningTable) {
  const u32 b02 = em::em54_act_b02::address;
  selector(5);
  EXPECT_EQ(run_at(b02, 0), (Calls{{"turn start", EM54_TURN_MOTION_TABLE}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(selector(), 0u);
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  EXPECT_EQ(run_at(b02, 1), (Calls{{"turn", EM54_TURN_MOTION_TABLE}}));
  EXPECT_EQ(step(), 1u);
  turned = 1;
  // The flag must be cleared before the action end is called; the log fixes that order.
  EXPECT_EQ(run_at(b02, 1), (Calls{{"turn", EM54_TURN_MOTION_TABLE}, {"flags clear", 0x20000}, end()}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_at(b02, 2), Calls{});
}

TEST_F(GroupBTurnsTest, TurnInPlaceMotionByTheDifference) {
  struct Case {
    u32 yaw, heading, motion;
    s32 turn;
  };
  // The difference is (heading - yaw) & 0xFFFF. Below 9103 or from 56434 (0xDC72) up it gives
  // motion 7, up to 0x7FFF motion 8, the rest motion 9. From 0x8000 up, 65536 is taken off: 56433
  // becomes -9103. For yaw 100 and heading 50 it is 65486, so motion 7 and -50. Yaws with high
  // bits set show that only the low half matters.
  const Case cases[] = {
      {0, 0, 7, 0},          {0, 9102, 7, 9102},     {0, 9103, 8, 9103},         {0x10000, 0x7FFF, 8, 0x7FFF},
      {0, 0x8000, 9, -32768}, {0, 56433, 9, -9103},  {0, 56434, 7, -9102},       {100, 50, 7, -50},
      {0xFFFF0000, 5, 7, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    word(GAME_ACTOR_YAW, c.yaw);
    heading = c.heading;
    EXPECT_EQ(run_at(em::em54_act_b03::address, 0), (Calls{{"yaw", 0}, motion(c.motion)}));
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), c.heading);
    EXPECT_EQ(static_cast<s32>(word(EM54_MONSTER_TURN_STEP)), c.turn);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(selector(), 0u);
  }
}

TEST_F(GroupBTurnsTest, TurnInPlaceTurnsByNineteenthsBetweenFrames16And54) {
  const u32 b03 = em::em54_act_b03::address;
  word(EM54_MONSTER_TURN_STEP, static_cast<u32>(-380));  // -380 / 19 = -20
  word(GAME_ACTOR_YAW, 10);
  // Motion 8 is matched by the code 1008; the plain number would not match, as the next test shows
  // with 7.
  motion_code(1008);
  current = 15.0f;
  // Before frame 16 the second frame check is not even made, and the yaw stays.
  EXPECT_EQ(run_at(b03, 1), (Calls{reached(16)}));
  EXPECT_EQ(word(GAME_ACTOR_YAW), 10u);
  current = 16.0f;
  EXPECT_EQ(run_at(b03, 1), (Calls{reached(16), reached(54)}));
  EXPECT_EQ(word(GAME_ACTOR_YAW), 0xFFF6u);  // (10 - 20) & 0xFFFF
  // Frame 54 is already outside the window: the start is inclusive, the end exclusive.
  current = 54.0f;
  EXPECT_EQ(run_at(b03, 1), (Calls{reached(16), reached(54)}));
  EXPECT_EQ(word(GAME_ACTOR_YAW), 0xFFF6u);
  // Truncated toward zero: 18 turns nothing, 37 one unit.
  current = 20.0f;
  // The yaw carries over from case to case, so the order matters: 37 / 19 adds 1 to reach 0xFFF7,
  // then -37 / 19 takes it back to 0xFFF6.
  for (auto [turn, yaw] : {std::pair<s32, u32>{18, 0xFFF6}, std::pair<s32, u32>{-18, 0xFFF6},
                           std::pair<s32, u32>{37, 0xFFF7}, std::pair<s32, u32>{-37, 0xFFF6}}) {
    word(EM54_MONSTER_TURN_STEP, static_cast<u32>(turn));
    run_at(b03, 1);
    EXPECT_EQ(word(GAME_ACTOR_YAW), yaw) << turn;
  }
  word(EM54_MONSTER_TURN_STEP, 19 * 100);
  word(GAME_ACTOR_YAW, 0xFFF0);
  // The other two turn motions must turn as well: 1900 / 19 is 100 a call, 200 over both.
  for (u32 code : {1007u, 1009u}) {
    motion_code(code);
    run_at(b03, 1);
  }
  EXPECT_EQ(word(GAME_ACTOR_YAW), 0xB8u);  // (0xFFF0 + 200) & 0xFFFF
}

TEST_F(GroupBTurnsTest, TurnInPlaceWithAnotherMotionOnlyEnds) {
  const u32 b03 = em::em54_act_b03::address;
  word(EM54_MONSTER_TURN_STEP, 1900);
  word(GAME_ACTOR_YAW, 7);
  current = 30.0f;
  // The neighbours on both sides of the accepted codes, and 7 without the 1000; none may reach the
  // frame checks or the yaw.
  for (u32 code : {1006u, 1010u, 7u}) {
    motion_code(code);
    EXPECT_EQ(run_at(b03, 1), Calls{}) << code;
  }
  running(false, 0);
  // The end depends on layer 0 alone, so it comes even though the motion is none of the three.
  EXPECT_EQ(run_at(b03, 1), (Calls{end()}));
  EXPECT_EQ(word(GAME_ACTOR_YAW), 7u);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_at(b03, 2), Calls{});
}

TEST_F(GroupBTurnsTest, WalkToTarget) {
  const u32 b04 = em::em54_act_b04::address;
  EXPECT_EQ(run_at(b04, 0), (Calls{motion(4)}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(run_at(b04, 1), (Calls{approach()}));
  EXPECT_EQ(step(), 1u);
  running(false, 1);
  // The motion change does not cost an approach step: both happen in the same call, motion first.
  EXPECT_EQ(run_at(b04, 1), (Calls{motion(20), approach()}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_at(b04, 2), (Calls{approach()}));
  approach_v0 = 1;
  // Layer 1 is still ended here, yet motion 20 is not set again, since that check belongs to step
  // 1.
  EXPECT_EQ(run_at(b04, 2), (Calls{approach(), motion(24)}));
  EXPECT_EQ(step(), 3u);
  running(true, 1);
  EXPECT_EQ(run_at(b04, 3), Calls{});
  running(false, 1);
  EXPECT_EQ(run_at(b04, 3), (Calls{end()}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(run_at(b04, 4), Calls{});
}

TEST_F(GroupBTurnsTest, WalkToTargetSkipsMotion20WhenTheApproachEndsFirst) {
  approach_v0 = 1;
  // Layer 1 has not ended, so step 1 jumps straight to 3.
  EXPECT_EQ(run_at(em::em54_act_b04::address, 1), (Calls{approach(), motion(24)}));
  EXPECT_EQ(step(), 3u);
}

TEST_F(GroupBTurnsTest, MotionChains) {
  struct Case {
    u32 handler, layer;
    std::vector<u32> motions;
  };
  const Case cases[] = {{em::em54_act_b05::address, 0, {25, 26}}, {em::em54_act_b06::address, 1, {25, 26, 31}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    selector(9);
    EXPECT_EQ(run_at(c.handler, 0), (Calls{motion(c.motions[0])}));
    EXPECT_EQ(selector(), 0u);
    EXPECT_EQ(collision(), 0xFFFFFFFDu);
    // Step s waits for motions[s - 1] to end and then sets motions[s], or calls the end after the
    // last one.
    for (u32 s = 1; s <= c.motions.size(); ++s) {
      running(true, c.layer);
      // The other layer is ended on purpose: a handler waiting on the wrong layer would move on
      // too early and fail here.
      running(false, 1 - c.layer);
      EXPECT_EQ(run_at(c.handler, s), Calls{});
      running(false, c.layer);
      const Calls next = s < c.motions.size() ? Calls{motion(c.motions[s])} : Calls{end()};
      EXPECT_EQ(run_at(c.handler, s), next);
      EXPECT_EQ(step(), s + 1);
    }
    EXPECT_EQ(run_at(c.handler, c.motions.size() + 1), Calls{});
  }
}

TEST_F(GroupBTurnsTest, ChainWithTheSelectorChange) {
  const u32 b07 = em::em54_act_b07::address;
  selector(9);
  EXPECT_EQ(run_at(b07, 0, 1), (Calls{motion(25)}));
  EXPECT_EQ(selector(), 0u);
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(run_at(b07, 1, 1), (Calls{crossed(56)}));
  crossing = 56.0f;
  // Variant 0x101 must act as variant 1, because only the low byte is compared.
  EXPECT_EQ(run_at(b07, 1, 0x101), (Calls{crossed(56), {"class1c", 10}, {"object a", 37}}));
  // The crossing is still set, so it is the variant that stops the release; the frame is not even
  // asked for.
  EXPECT_EQ(run_at(b07, 1, 0), Calls{});  // variant 0 releases nothing
  EXPECT_EQ(run_at(b07, 1, 2), Calls{});
  running(false, 1);
  EXPECT_EQ(run_at(b07, 1, 0), (Calls{motion(27)}));
  EXPECT_EQ(selector(), 1u);
  EXPECT_EQ(step(), 2u);
  running(true, 1);
  EXPECT_EQ(run_at(b07, 2, 0), Calls{});
  running(false, 1);
  EXPECT_EQ(run_at(b07, 2, 0), (Calls{motion(11)}));
  EXPECT_EQ(blend, 28u);
  EXPECT_EQ(step(), 3u);
  running(true, 1);
  EXPECT_EQ(run_at(b07, 3, 0), Calls{});
  running(false, 1);
  EXPECT_EQ(run_at(b07, 3, 0), (Calls{end()}));
  EXPECT_EQ(step(), 4u);
  // The selector set on entering step 2 is still 1 after the end; no later step puts it back to 0.
  EXPECT_EQ(selector(), 1u);
  EXPECT_EQ(run_at(b07, 4, 0), Calls{});
}

TEST_F(GroupBTurnsTest, ChainWaitsOnLayer1ForTheFirstMotion) {
  // Layer 0 ending must not move step 1 on; the second half reverses the layers and shows that
  // step 2 follows layer 1 too.
  running(false, 0);
  EXPECT_EQ(run_at(em::em54_act_b07::address, 1, 0), Calls{});
  running(false, 1);
  running(true, 0);
  EXPECT_EQ(run_at(em::em54_act_b07::address, 2, 0), (Calls{motion(11)}));
}

}  // namespace
