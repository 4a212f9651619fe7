// The em59 action ends: the neutral fields, the idle request passed on as a tail, and the
// group-2 entry's code by the low byte of its mode.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em59.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em59;

constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08C10000, CHANGE = 0x08C20000;

class Em59ActionEndsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em59::kit_register_module);
    psp_store_u32(ACTOR + GAME_ACTOR_VTABLE, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    fake_logged(CHANGE, "change", [this] {
      // The neutral state is in place before the change.
      EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
      EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
      reg(R_V0) = 0x77;
    });
  }
  void dirty() {
    call_log.clear();
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 9);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 7);
  }
  // The (group, number) pairs asked for, group in the high byte; the actor and mode 0 each time.
  std::vector<u32> asked() const {
    std::vector<u32> pairs;
    for (const guest_call& c : call_log) {
      EXPECT_EQ(c.arg(0), ACTOR);
      EXPECT_EQ(c.arg(3), 0u);
      pairs.push_back(c.arg(1) << 8 | c.arg(2));
    }
    return pairs;
  }
};

TEST_F(Em59ActionEndsTest, ReturnToIdleAsksForIdleAsItsLastStep) {
  dirty();
  reg(R_A0) = ACTOR;
  reg(R_A3) = 0x33;  // the mode is set, not left as the caller had it
  call(em::em59_return_to_idle::address);
  EXPECT_EQ(asked(), std::vector<u32>{0x001});
  EXPECT_EQ(reg(R_V0), 0x77u);  // the operation returned straight to our caller
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
}

TEST_F(Em59ActionEndsTest, EnterGroup2ByTheModesLowByte) {
  struct Case {
    u32 mode;
    std::vector<u32> asked;
  };
  const Case CASES[] = {{2, {0x203}}, {1, {0x20F}}, {0, {0x202}}, {258, {0x203}}, {0x100, {0x202}}, {3, {}}, {255, {}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mode);
    dirty();
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.mode;
    reg(R_A3) = 0x33;
    call(em::em59_enter_group2_action::address);
    EXPECT_EQ(asked(), c.asked);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  }
}

}  // namespace
