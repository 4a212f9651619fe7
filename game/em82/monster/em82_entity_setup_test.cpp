// The em82 set-up routine: the two objects attached to the entity, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_sub.h"

namespace {

namespace em = game::em82;
namespace gs = game::game_sub;

constexpr u32 ENTITY = 0x08C00000;

class Em82EntitySetupTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    fake_logged(gs::managed_object_spawn_class_a::address, "class13", [this] { reg(R_V0) = 0x55; });
    fake_logged(gs::spawn_class01_on_entity::address, "class01", [this] { reg(R_V0) = 0x66; });
  }
};

TEST_F(Em82EntitySetupTest, AttachesBothObjects) {
  reg(R_A0) = ENTITY;
  reg(R_A2) = 0x55;  // the first spawn gets a2 = 0 whatever the caller left
  call(em::em82_entity_objects_setup::address);
  ASSERT_EQ(logged_names(), (std::vector<std::string>{"class13", "class01"}));
  EXPECT_EQ(call_log[0].arg(0), ENTITY);
  EXPECT_EQ(call_log[0].arg(1), 34u);
  EXPECT_EQ(call_log[0].arg(2), 0u);
  EXPECT_EQ(call_log[1].arg(0), ENTITY);
  EXPECT_EQ(call_log[1].arg(1), 0u);
  EXPECT_EQ(reg(R_V0), 0x66u);  // as the last call left it
}

}  // namespace
