// The em83 motion-100 action of group 7.
#include "game/em83/monster/em83_handler_test_fixture.h"

namespace {

using namespace em83_test;
namespace em = game::em83;

class Em83Motion100Test : public Em83HandlerTest {
 protected:
  void SetUp() override {
    Em83HandlerTest::SetUp();
    fake_common();
  }
};

TEST_F(Em83Motion100Test, HoldsUntilPermittedAndEnded) {
  // Every bit starts set, so the 0xFD read back below shows that step 0 cleared the bit of value 2
  // and left the others alone.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  EXPECT_EQ(run_at(em::em83_action_motion100_c::address, 0, 16), (Log{"motion(100,0,0)", "stance(4,0)"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(collision(), 0xFDu);
  // Here the motion has ended without permission; the next call has permission with the motion
  // still running. Neither condition alone may end the action.
  controlled(0);
  running(false);
  EXPECT_EQ(run_at(em::em83_action_motion100_c::address, 1, 16), Log{});
  controlled(1);
  running(true);
  EXPECT_EQ(run_at(em::em83_action_motion100_c::address, 1, 16), Log{});
  running(false);
  EXPECT_EQ(run_at(em::em83_action_motion100_c::address, 1, 16), Log{"end4(0)"});
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_at(em::em83_action_motion100_c::address, 2, 16), Log{});
}

}  // namespace
