// The hop and the motion-1114 move: the take-off along the yaw, the task object's variant, the
// linked-object cut to motion 1115 with its kind report, the landing, and the answer 1 at the end.
#include "game/game_task/companion/companion_test_fixture.h"

#include <limits>

#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

constexpr u32 MANAGER = 0x08D10000, QUEST = 0x08D20000;
constexpr u32 LINKED = 0x08C48000, RECORD = 0x08C49000;

class FinishTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(PLAY_STATE_PTR, QUEST);
    // Checking the arguments here covers both moves; the log keeps just the variant, the part that
    // differs between them.
    fake_fn(gt::spawn_task_object_35::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), COMPANION);
      log.push_back("object35 " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::quest_kind_mark::address, [this] {
      EXPECT_EQ(reg(R_A0), QUEST);
      EXPECT_EQ(reg(R_A1), LINKED);
      log.push_back("kind report");
    });
  }
  // Sets up all that linked_check reads, so the result hangs on bit 0 of the object's word. The
  // byte at +919, which picks between carrying on and motion 1115, is left to the test.
  void link(bool passes) {
    psp_store_u8(COMPANION + 1016, 1);
    psp_store_u32(COMPANION + 744, LINKED);
    psp_store_u32(COMPANION + 748, RECORD);
    psp_store_u8(RECORD + 12, 48);
    psp_store_u32(LINKED + 4, passes ? 0x81 : 0x80);
  }
  u32 hop() {
    run(gt::companion_hop_update::address);
    return reg(R_V0);
  }
  u32 in_place() {
    run(gt::companion_motion_1114_update::address);
    return reg(R_V0);
  }
  f32 f(u32 o) const { return psp_load_float(COMPANION + o); }
};

TEST_F(FinishTest, TheHopTakesOffAlongTheYaw) {
  // Yaw 0, 16384 and 0x8000 are 0, 90 and 180 degrees, so the forward speed 5 falls on +z, +x and
  // -z. Byte 1 at +4584 selects variant 1, while 0 and 2 both select 4.
  const struct { u32 yaw; f32 x, z; u32 variant_byte, variant; } cases[] = {
      {0, 0.0f, 5.0f, 1, 1}, {16384, 5.0f, 0.0f, 0, 4}, {0x8000, 0.0f, -5.0f, 2, 4}};
  for (const auto& c : cases) {
    log.clear();
    set_phase(0);
    psp_store_u32(COMPANION + 500, c.yaw);
    psp_store_u8(COMPANION + 4584, c.variant_byte);
    // Nonzero values beforehand, so the zeros expected below prove that the take-off wrote them.
    psp_store_u8(COMPANION + 829, 9);
    psp_store_u8(COMPANION + 5067, 1);
    EXPECT_EQ(hop(), 0u);
    EXPECT_EQ(log, (Log{"motion 1022 0 0", "object35 " + std::to_string(c.variant)}));
    // The sine and cosine of these angles are rounded, so x and z are compared within a tolerance;
    // the upward speed is stored unrotated and is exact.
    EXPECT_NEAR(f(576), c.x, 1e-5);
    EXPECT_EQ(f(580), 30.0f);
    EXPECT_NEAR(f(584), c.z, 1e-5);
    EXPECT_EQ(f(592), 0.0f);
    EXPECT_EQ(f(596), -3.0f);
    EXPECT_EQ(f(600), 0.0f);
    EXPECT_EQ(psp_load_u8(COMPANION + 640), 2u);
    EXPECT_EQ(psp_load_u8(COMPANION + 5067), 0u);
    EXPECT_EQ(psp_load_u8(COMPANION + 829), 0u);
    EXPECT_EQ(psp_load_u16(COMPANION + 1128), 1000u);
    EXPECT_EQ(phase(), 1u);
  }
}

TEST_F(FinishTest, TheHopLandsThenPlays1024AndAnswersOneAtItsEnd) {
  set_phase(1);
  psp_store_u8(COMPANION + 640, 2);
  psp_store_float(COMPANION + 716, 10.0f);
  // Half a unit above the floor at 10: the finished motion is not enough without the landing.
  psp_store_float(COMPANION + 516, 10.5f);
  end_motion();
  EXPECT_EQ(hop(), 0u);  // still above the floor, the motion already over: nothing
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(phase(), 1u);
  // Now below the floor, so the height is raised to 10. Both conditions hold and the step goes
  // from 1 straight to 3.
  psp_store_float(COMPANION + 516, 9.0f);
  psp_store_float(COMPANION + 576, 4.0f);
  EXPECT_EQ(hop(), 0u);  // step 1 with the check failing runs as step 2
  EXPECT_EQ(log, (Log{"motion 1024 4 0"}));
  EXPECT_EQ(f(516), 10.0f);
  EXPECT_EQ(psp_load_u8(COMPANION + 640), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 5067), 1u);
  EXPECT_EQ(f(576), 0.0f);
  EXPECT_EQ(f(596), -5.0f);
  EXPECT_EQ(psp_load_u16(COMPANION + 1128), 0u);
  EXPECT_EQ(phase(), 3u);
  EXPECT_EQ(hop(), 0u);  // motion 1024 plays
  end_motion();
  EXPECT_EQ(hop(), 1u);
  EXPECT_EQ(phase(), 0u);
}

TEST_F(FinishTest, TheLandingTestIsOrderedAndTheFloorSetOnlyWhenAirborne) {
  set_phase(2);
  // A comparison with NaN is false, so the companion has not landed and step 2 stays.
  psp_store_float(COMPANION + 716, std::numeric_limits<f32>::quiet_NaN());
  end_motion();
  EXPECT_EQ(hop(), 0u);
  EXPECT_EQ(phase(), 2u);
  psp_store_float(COMPANION + 716, 10.0f);
  psp_store_float(COMPANION + 516, 3.0f);
  // Mode 3 with height 3 under a floor of 10 still counts as landed, so the hop moves on to step
  // 3.
  psp_store_u8(COMPANION + 640, 3);  // not airborne: landed, but not set on the floor
  EXPECT_EQ(hop(), 0u);
  EXPECT_EQ(f(516), 3.0f);
  EXPECT_EQ(psp_load_u8(COMPANION + 640), 3u);
  EXPECT_EQ(phase(), 3u);
}

TEST_F(FinishTest, TheLinkedCheckCutsTheHopOverTo1115) {
  // With 0 at +919 the hop flies on into step 2, keeping speed 4 and timer 1000. With 1 it halts,
  // both become 0, and motion 1115 starts before the kind is reported.
  const struct { u32 cut; Log log; u32 next; } cases[] = {
      {0, {"kind report"}, 2},
      {1, {"motion 1115 8 0", "kind report"}, 4},
  };
  for (const auto& c : cases) {
    log.clear();
    set_phase(1);
    link(true);
    psp_store_u8(COMPANION + 919, c.cut);
    psp_store_u32(COMPANION + 4576, 0x80);
    psp_store_float(COMPANION + 576, 4.0f);
    psp_store_u16(COMPANION + 1128, 1000);
    EXPECT_EQ(hop(), 0u);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(phase(), c.next);
    EXPECT_EQ(f(576), c.cut ? 0.0f : 4.0f);
    EXPECT_EQ(psp_load_u16(COMPANION + 1128), c.cut ? 0u : 1000u);
  }
  log.clear();  // step 4: ends once landed and the motion is over
  psp_store_float(COMPANION + 516, 1.0f);
  EXPECT_EQ(hop(), 0u);
  end_motion();
  // Step 9 behaves like step 4. With the motion over, height 1 still answers 0 and height 0 on the
  // floor answers 1.
  for (u32 p : {4u, 9u}) {
    set_phase(p);
    psp_store_float(COMPANION + 516, 1.0f);
    EXPECT_EQ(hop(), 0u);
    psp_store_float(COMPANION + 516, 0.0f);
    EXPECT_EQ(hop(), 1u);
    EXPECT_EQ(phase(), 0u);
  }
}

TEST_F(FinishTest, EachTestOfTheLinkedCheckCanFailIt) {
  // Each row breaks one condition: the enable byte, the object, the record type 48, or bit 0 of
  // the state, which 2 lacks.
  const struct { u32 enable, linked, type, state; } cases[] = {
      {0, LINKED, 48, 1}, {1, 0, 48, 1}, {1, LINKED, 47, 1}, {1, LINKED, 48, 2}};
  for (const auto& c : cases) {
    log.clear();
    set_phase(1);
    psp_store_u8(COMPANION + 1016, c.enable);
    psp_store_u32(COMPANION + 744, c.linked);
    psp_store_u32(COMPANION + 748, RECORD);
    psp_store_u8(RECORD + 12, c.type);
    psp_store_u32(LINKED + 4, c.state);
    // The motion has to be playing, since a failed check falls through to the end test and would
    // otherwise finish the move.
    psp_store_u16(COMPANION + 188, 1);
    EXPECT_EQ(in_place(), 0u);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(phase(), 1u);
  }
}

TEST_F(FinishTest, MotionInPlaceEndsWithItsMotion) {
  psp_store_u8(COMPANION + 829, 9);
  EXPECT_EQ(in_place(), 0u);
  // Variant 5 comes from a byte at +4584 other than 1; storing 1 there below gives variant 3.
  EXPECT_EQ(log, (Log{"motion 1114 2 0", "object35 5"}));
  EXPECT_EQ(psp_load_u8(COMPANION + 829), 0u);
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(in_place(), 0u);
  end_motion();
  EXPECT_EQ(in_place(), 1u);
  EXPECT_EQ(phase(), 0u);

  log.clear();
  psp_store_u8(COMPANION + 4584, 1);
  EXPECT_EQ(in_place(), 0u);
  EXPECT_EQ(log, (Log{"motion 1114 2 0", "object35 3"}));
  const struct { u32 cut; Log log; u32 next; } cases[] = {{0, {}, 2}, {1, {"motion 1115 8 0"}, 3}};
  for (const auto& c : cases) {
    log.clear();
    set_phase(1);
    link(true);
    psp_store_u8(COMPANION + 919, c.cut);
    // Without bit 0x80 the report is skipped, so the log holds at most the cut motion.
    psp_store_u32(COMPANION + 4576, 0);  // no kind report
    EXPECT_EQ(in_place(), 0u);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(phase(), c.next);
  }
  // Any step past 1 ends with its motion, even 200, with no height set because this move has no
  // landing test.
  for (u32 p : {2u, 3u, 200u}) {
    set_phase(p);
    end_motion();
    EXPECT_EQ(in_place(), 1u);
  }
}

}  // namespace
