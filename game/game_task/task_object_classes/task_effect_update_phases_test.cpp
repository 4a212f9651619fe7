#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_effect_update_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

class PhasesTest : public TaskEffectUpdateTest {
 protected:
  void SetUp() override {
    TaskEffectUpdateTest::SetUp();
    psp_store_u32(OWNER + 4, 1);
    psp_store_u16(OWNER + 804, 0x42);
    psp_store_u16(OBJECT + 288, 0x42);
    psp_store_u32(OBJECT + 148, 0x3ABCD);
    psp_store_u32(0x09c016a0 + 4, 0x6A0);
    psp_store_u32(0x09c016b0 + 4, 0x6B0);
    psp_store_u32(0x09c01710 + 4, 0x710);
    psp_store_u32(0x09c01720 + 4, 0x720);
    fake_fn(gt::task_effect_attach_to_owner_joint::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      log("attach");
    });
    tables(9);
    psp_store_u16(BURST_LIFE + 2 * kind, 100);
    psp_store_u16(TASK_EFFECT_UPDATE_TIME_LIMITS + 2 * kind, 1000);
  }
  void step(u32 entry) {
    psp_store_u32(KIND_STEPS + 4 * kind, entry);
    psp_store_u16(OBJECT + 102, 0);  // each frame sets it from the yaw again
    update();
  }
  u32 phase() const { return psp_load_u8(OBJECT + 274); }
};

// Ten opening frames, the main phase to the lifetime limit - 30, twenty closing frames; each
// change sets every element's counter back to 0; the closing's end installs its record.
TEST_F(PhasesTest, ThreePhases) {
  psp_store_u16(BURST_LIFE + 2 * kind, 45);  // main to 15
  for (u32 frame = 1; frame <= 10; ++frame) step(0x09b79874);
  EXPECT_EQ(phase(), 0u);
  EXPECT_EQ(counter(8), 10);
  step(0x09b79874);
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + 282), 0u);
  for (u32 i = 0; i < 9; ++i) EXPECT_EQ(counter(i), 1) << i;  // cleared, then ticked
  EXPECT_EQ(psp_load_u16(OBJECT + 102), 0xABCDu);
  for (u32 frame = 1; frame <= 15; ++frame) step(0x09b79874);
  EXPECT_EQ(phase(), 1u);
  step(0x09b79874);
  EXPECT_EQ(phase(), 2u);
  EXPECT_EQ(counter(0), 1);
  EXPECT_EQ(take().size(), 27u);  // attached every frame
  psp_store_u16(BURST_LIFE + 2 * kind, 1000);
  for (u32 frame = 1; frame <= 20; ++frame) step(0x09b79874);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 99u);
  step(0x09b79874);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
  EXPECT_EQ(handler(1), 0x6B0u);
  EXPECT_EQ(counter(0), 21);  // no element loop on the end
}

// The owner gone, ending or in another action ends the effect at once with the lost record.
TEST_F(PhasesTest, OwnerLost) {
  struct Case {
    u32 flags, mode, motion;
  } const cases[] = {{0, 0, 0x42}, {1, 3, 0x42}, {1, 0, 0x43}};
  for (const Case& c : cases) {
    psp_store_u32(OWNER + 4, c.flags);
    psp_store_u8(OWNER + 468, c.mode);
    psp_store_u16(OWNER + 804, c.motion);
    set_handler(0, 0, 0);
    step(0x09b7a95c);
    EXPECT_EQ(handler(1), 0x710u);
    EXPECT_EQ(counter(0), 0);
    EXPECT_TRUE(take().empty());
  }
  psp_store_u32(OWNER + 4, 1);
  psp_store_u8(OWNER + 468, 0);
  psp_store_u16(OWNER + 804, 0x8000);
  psp_store_u16(OBJECT + 288, 0x8000);
  set_handler(0, 0, 0);
  step(0x09b79874);
  EXPECT_EQ(handler(1), 0x6A0u);
}

// The short twin's main phase keeps the element limit 2 whatever the lifetime limit; a phase byte
// of 3 or more runs the closing phase.
TEST_F(PhasesTest, ShortTwinAndLatePhases) {
  psp_store_u8(OBJECT + 274, 1);
  psp_store_u16(element(0) + 18, 2);
  step(0x09b7a95c);
  EXPECT_EQ(counter(0), 3);  // 3 above the limit 2: frozen (kind 5), not stepped
  psp_store_u8(OBJECT + 274, 7);
  psp_store_u16(OBJECT + 282, 20);
  step(0x09b7a95c);
  EXPECT_EQ(handler(1), 0x720u);
}

class JointPhasesTest : public PhasesTest {
 protected:
  void SetUp() override {
    PhasesTest::SetUp();
    psp_store_u8(OWNER + 488, 9);
    psp_store_u8(OBJECT + 290, 3);
    psp_store_u16(OBJECT + 280, 6);
    psp_store_u32(ELEMENT_STEPS + 4 * kind, 0x09b7bd60);  // hold: shows the track index
    tables(1);
    for (u32 a : {0x09c016c0u, 0x09c016d0u, 0x09c016e0u, 0x09c01730u, 0x09c01740u, 0x09c01750u}) psp_store_u32(a + 4, a & 0xFFF);
    fake_fn(game::game_sub::spawn_class11_at_joint::address, [this] {
      log("joint " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
    });
    fake_fn(game::game_sub::spawn_class11_at_position_c::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT + 80);
      EXPECT_EQ(reg(R_A3), 0xABCDu);
      log("spark " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + std::to_string(guest_regs.f[12]));
    });
    fake_fn(game::game_sub::spawn_class1c_at_position_angles::address, [this] {
      log("c " + str(reg(R_A3)) + " " + str(reg(R_T0)) + " " + std::to_string(guest_regs.f[12]));
    });
  }
  std::vector<std::string> run_frames(u32 entry, u32 n) {
    for (u32 i = 0; i < n; ++i) step(entry);
    std::vector<std::string> e = take();
    e.erase(std::remove(e.begin(), e.end(), "attach"), e.end());
    return e;
  }
};

// The owner's yaw copy +102 is taken again after the attachment to the joint has turned the effect.
TEST_F(JointPhasesTest, YawAfterTheAttachment) {
  fake_fn(gt::task_effect_attach_to_owner_joint::address, [] { psp_store_u32(OBJECT + 148, 0x51234); });
  for (u32 entry : {0x09b7a1ccu, 0x09b7acc4u}) {
    SCOPED_TRACE(entry);
    psp_store_u32(OBJECT + 148, 0x3ABCD);
    psp_store_u8(OBJECT + 274, 0);
    psp_store_u16(OBJECT + 282, 0);
    run_frames(entry, 1);
    EXPECT_EQ(psp_load_u16(OBJECT + 102), 0x1234u);
  }
}

// Phase 0 twelve frames (the joint spawn and the elements' spin set at its end), phase 1 eight,
// phase 2 the byte +290 + 1, phase 3 fourteen; sparks every fourth age in phases 1 and 2.
TEST_F(JointPhasesTest, FourPhases) {
  psp_store_u8(element(0) + 16, 1);
  psp_store_u16(element(0) + 24, 0x1234);
  EXPECT_TRUE(run_frames(0x09b7a1cc, 11).empty());
  EXPECT_EQ(samples.back().track, 5u);  // phase 0's tracks from 5
  EXPECT_EQ(run_frames(0x09b7a1cc, 1), (std::vector<std::string>{"joint 6 7 0", "spark 0 9 1.000000"}));  // age 12
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(psp_load_u16(element(0) + 24), 0u);
  EXPECT_EQ(psp_load_u16(element(0) + 30), 4096u);
  EXPECT_EQ(samples.back().track, 6u);
  EXPECT_EQ(run_frames(0x09b7a1cc, 7).size(), 1u);  // ages 13 to 19: a spark at 16
  EXPECT_EQ(phase(), 1u);
  run_frames(0x09b7a1cc, 1);
  EXPECT_EQ(phase(), 2u);
  EXPECT_EQ(counter(0), 1);
  run_frames(0x09b7a1cc, 3);
  EXPECT_EQ(phase(), 2u);
  EXPECT_TRUE(samples.empty());  // the counter 4 above phase 2's limit +290 = 3
  EXPECT_EQ(psp_load_u16(OBJECT + 102), 0xABCDu);
  psp_store_u8(OBJECT + 20, 7);
  const std::vector<std::string> change = run_frames(0x09b7a1cc, 1);
  EXPECT_EQ(phase(), 3u);
  EXPECT_EQ(change.front(), "spark 6 9 1.000000");
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 255u);
  EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
  EXPECT_EQ(samples.back().track, 8u);
  run_frames(0x09b7a1cc, 13);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 99u);
  run_frames(0x09b7a1cc, 1);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
  EXPECT_EQ(handler(1), 0x6D0u);
}

// Phase 0's tracks step by 2: a waiting first element moves the second's track from 5 to 7.
TEST_F(JointPhasesTest, PhaseTracks) {
  tables(2);
  psp_store_u16(element(0) + 18, 0xFF00);
  run_frames(0x09b7a1cc, 1);
  ASSERT_EQ(samples.size(), 1u);
  EXPECT_EQ(samples[0].track, 7u);
}

// The strict twin's phase 1 lasts eight frames.
TEST_F(JointPhasesTest, StrictPhaseOneLength) {
  psp_store_u8(OBJECT + 274, 1);
  psp_store_u16(OBJECT + 282, 0);
  run_frames(0x09b7acc4, 7);
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + 282), 7u);
  run_frames(0x09b7acc4, 1);
  EXPECT_EQ(phase(), 2u);
}

// The strict twin: phase 0's end sets the elements' spin; phase 3 ends on its fourteenth frame;
// phase 1 drops its objects too.
TEST_F(JointPhasesTest, StrictPhases) {
  psp_store_u8(element(0) + 16, 2);
  psp_store_u16(OBJECT + 282, 11);
  psp_store_u16(OBJECT + 194, 1);
  EXPECT_EQ(run_frames(0x09b7acc4, 1), (std::vector<std::string>{"c 36 9 1.000000"}));  // age 2, now phase 1
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + 282), 0u);  // the new phase counts from 0
  EXPECT_EQ(psp_load_u16(OBJECT + 102), 0xABCDu);
  EXPECT_EQ(psp_load_u16(element(0) + 30), 4096u);
  psp_store_u8(OBJECT + 274, 2);
  psp_store_u16(OBJECT + 282, 3);
  psp_store_u8(OBJECT + 20, 7);
  run_frames(0x09b7acc4, 1);  // phase 2's end: let go, state byte cleared
  EXPECT_EQ(phase(), 3u);
  EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 255u);
  psp_store_u8(OBJECT + 274, 3);
  psp_store_u16(OBJECT + 282, 12);
  run_frames(0x09b7acc4, 1);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 99u);
  run_frames(0x09b7acc4, 1);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
  EXPECT_EQ(handler(1), 0x740u);
  psp_store_u8(OBJECT + 274, 5);
  psp_store_u8(OBJECT + 20, 7);
  run_frames(0x09b7acc4, 1);
  EXPECT_EQ(handler(1), 0x750u);
  EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
}

// The lenient twin lets a lost owner go and runs on; 1114 is accepted; action class 4 ends it.
TEST_F(JointPhasesTest, LenientOwner) {
  psp_store_u16(OWNER + 804, 1114);
  run_frames(0x09b7a1cc, 1);
  EXPECT_EQ(calls(gt::task_effect_attach_to_owner_joint::address), 1);
  psp_store_u16(OWNER + 804, 1081);
  run_frames(0x09b7a1cc, 1);
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 255u);
  EXPECT_EQ(calls(gt::task_effect_attach_to_owner_joint::address), 1);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 99u);
  psp_store_u8(OWNER + 664, 4);
  psp_store_u8(OBJECT + 20, 7);
  run_frames(0x09b7a1cc, 1);
  EXPECT_EQ(handler(1), 0x6C0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 20), 7u);
  psp_store_u8(OWNER + 664, 0);
  psp_store_u8(OBJECT + 274, 4);
  run_frames(0x09b7a1cc, 1);
  EXPECT_EQ(handler(1), 0x6E0u);
}

// The strict twin ends on a lost owner (1081 accepted) and drops class-c objects on even ages,
// shrinking through phase 3.
TEST_F(JointPhasesTest, StrictTwin) {
  psp_store_u16(OWNER + 804, 1081);
  run_frames(0x09b7acc4, 1);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 99u);
  psp_store_u8(OBJECT + 274, 3);
  psp_store_u16(OBJECT + 194, 1);  // phase 0 counted +282 to 1: this frame is phase 3's second
  EXPECT_EQ(run_frames(0x09b7acc4, 1), (std::vector<std::string>{"c 36 9 " + std::to_string(1.0f - 2.0f / 13.0f)}));
  psp_store_u8(OBJECT + 139, 1);
  EXPECT_TRUE(run_frames(0x09b7acc4, 1).empty());  // odd age
  EXPECT_EQ(run_frames(0x09b7acc4, 1),
            (std::vector<std::string>{"c 36 9 " + std::to_string(std::bit_cast<f32>(0x3F333333u) * (1.0f - 4.0f / 13.0f))}));
  psp_store_u16(OWNER + 804, 1114);
  psp_store_u8(OBJECT + 20, 7);
  run_frames(0x09b7acc4, 1);
  EXPECT_EQ(handler(1), 0x730u);
  EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
}

}  // namespace
