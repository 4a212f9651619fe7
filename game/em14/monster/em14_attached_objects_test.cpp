// The em14 attached objects and free test.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em14.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em14;
namespace gs = game::game_sub;

constexpr u32 MONSTER = 0x08C00000;

// Registers the em14 module so the bodies under test can be called by address, while the functions
// they call are replaced by fakes that check the argument registers.
class Em14AttachedObjectsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em14::kit_register_module);
  }
};

TEST_F(Em14AttachedObjectsTest, SpawnsBothObjectsEveryCall) {
  std::vector<int> order;
  fake_fn(gs::managed_object_spawn_class_a::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), MONSTER);
    EXPECT_EQ(kit::reg(R_A1), 34u);
    EXPECT_EQ(kit::reg(R_A2), 0u);
    EXPECT_EQ(kit::reg(R_SP), GuestTest::STACK_TOP - 16);  // inside the 16-byte frame
    order.push_back(0x13);
  });
  fake_fn(gs::spawn_class01_on_entity::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), MONSTER);
    EXPECT_EQ(kit::reg(R_A1), 0u);
    order.push_back(0x01);
  });
  // The second pass shows that nothing remembers the first spawn: each call creates both objects
  // again, in the same order.
  for (int k = 0; k < 2; ++k) {
    reg(R_A0) = MONSTER;
    call(em::em14_spawn_attached_objects::address);
  }
  EXPECT_EQ(order, (std::vector<int>{0x13, 0x01, 0x13, 0x01}));
}

TEST_F(Em14AttachedObjectsTest, FreeTest) {
  u32 in_set = 0;
  // The fake captures in_set by reference, so each case below changes its answer without a new
  // registration.
  fake_fn(em::em14_action_in_set::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), MONSTER);
    kit::reg(R_V0) = in_set;
  });
  // 0x100 counts as outside the set because only the low byte is tested, while 0x80 and 1 show
  // that any nonzero part state blocks.
  const struct {
    u32 in_set, mode, part, expect;
  } cases[] = {{0, 4, 0, 1}, {0, 0, 0, 1}, {0x100, 4, 0, 1}, {1, 4, 0, 0}, {0, 2, 0, 0}, {0, 4, 0x80, 0}, {0, 4, 1, 0}};
  for (const auto& c : cases) {
    // Packs the inputs into one number for the failure trace: {1, 4, 0} gives 1040.
    SCOPED_TRACE(c.in_set * 1000 + c.mode * 10 + c.part);
    in_set = c.in_set;
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.mode);
    psp_store_u8(MONSTER + GAME_ACTOR_PART_STATE, c.part);
    reg(R_A0) = MONSTER;
    call(em::em14_action_free_test::address);
    EXPECT_EQ(reg(R_V0), c.expect);
  }
}

}  // namespace
