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
    fake_fn(gs::managed_object_spawn_class_a::address, [this] {
      EXPECT_EQ(reg(R_A0), ENTITY);
      log.push_back("class13 " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)));
      reg(R_V0) = 0x55;
    });
    fake_fn(gs::spawn_class01_on_entity::address, [this] {
      EXPECT_EQ(reg(R_A0), ENTITY);
      log.push_back("class01 " + std::to_string(reg(R_A1)));
      reg(R_V0) = 0x66;
    });
  }
  std::vector<std::string> log;
};

TEST_F(Em82EntitySetupTest, AttachesBothObjects) {
  reg(R_A0) = ENTITY;
  reg(R_A2) = 0x55;  // the first spawn gets a2 = 0 whatever the caller left
  call(em::em82_entity_objects_setup::address);
  EXPECT_EQ(log, (std::vector<std::string>{"class13 34,0", "class01 0"}));
  EXPECT_EQ(reg(R_V0), 0x66u);  // as the last call left it
}

}  // namespace
