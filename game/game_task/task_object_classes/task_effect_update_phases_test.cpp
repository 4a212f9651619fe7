#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_effect_update_test_fixture.h"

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
    psp_store_u16(LIFETIMES + 2 * kind, 100);
    psp_store_u16(LIMITS + 2 * kind, 1000);
  }
  void step(u32 entry) {
    psp_store_u32(KIND_STEPS + 4 * kind, entry);
    update();
  }
  u32 phase() const { return psp_load_u8(OBJECT + 274); }
};

// Ten opening frames, the main phase to the lifetime limit - 30, twenty closing frames; each
// change sets every element's counter back to 0; the closing's end installs its record.
TEST_F(PhasesTest, ThreePhases) {
  psp_store_u16(LIFETIMES + 2 * kind, 45);  // main to 15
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
  psp_store_u16(LIFETIMES + 2 * kind, 1000);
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

}  // namespace
