// The em82 group-0 dispatcher: each served index runs its action once, the others nothing.
#include <gtest/gtest.h>

#include <map>

#include "game/kit/guest_test.h"
#include "kit_gen/em82.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em82;

constexpr u32 MONSTER = 0x08C00000;

class Em82Group0DispatchTest : public GuestTest {
 protected:
  // The base fixture is set up before the em82 module is registered with it.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
  }
};

// Replaces every action with a fake that records its own address, then drives the dispatcher with
// each possible index byte.
TEST_F(Em82Group0DispatchTest, EachIndexRunsItsAction) {
  // The expected routing, written out independently of the dispatcher. Indexes 8, 34 and 36 name
  // one address, so the 27 entries cover 25 different actions.
  const std::map<u32, u32> actions = {
      {0, em::em82_action_wait_timer::address},
      {1, em::em82_action_base_motion::address},
      {5, em::em82_action_layer1_motion_24::address},
      {6, em::em82_action_layer1_motion_25_sounds::address},
      {7, em::em82_action_layer1_motion_25::address},
      {8, em::em82_action_motion_62_b::address},
      {9, em::em82_action_motion_114::address},
      {10, em::em82_action_turn_to_point::address},
      {12, em::em82_action_motion_29::address},
      {13, em::em82_action_layer1_motion_20_sounds::address},
      {14, em::em82_action_recover::address},
      {17, em::em82_action_motion_51::address},
      {18, em::em82_action_regenerate_timed::address},
      {19, em::em82_action_motion_79_to_40::address},
      {20, em::em82_action_timed_loop_to_24::address},
      {23, em::em82_action_motion_33_emit::address},
      {24, em::em82_action_motion_37_emit::address},
      {25, em::em82_action_motion_62::address},
      {26, em::em82_action_recover_plain::address},
      {27, em::em82_action_timed_loop_to_28::address},
      {28, em::em82_action_motion_37_to_25::address},
      {29, em::em82_action_timed_effect_to_4_18::address},
      {31, em::em82_action_timed_effect_to_4_19::address},
      {33, em::em82_action_layer1_motion_100::address},
      {34, em::em82_action_motion_62_b::address},
      {36, em::em82_action_motion_62_b::address},
      {40, em::em82_action_motion_59_restore_kind::address},
  };
  // Holds the address of the last action run, with 0 standing for none.
  u32 ran = 0;
  for (const auto& a : actions) {
    // The pair is captured by value because the fake runs after this loop has ended. The shared
    // action is faked three times, but each fake records the same address.
    fake_fn(a.second, [&ran, a] {
      EXPECT_EQ(kit::reg(R_A0), MONSTER);
      ran = a.second;
    });
  }
  // Covers the whole range of the index byte, so the gaps between cases and everything above 40
  // are tested too.
  for (u32 index = 0; index < 256; ++index) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, index);
    // Without this reset, an index that runs nothing would still show the previous action.
    ran = 0;
    reg(R_A0) = MONSTER;
    call(em::em82_action_group0::address);
    const auto it = actions.find(index);
    EXPECT_EQ(ran, it == actions.end() ? 0u : it->second) << index;
  }
  // The count adds up over all 256 dispatches. It shows one call per index, which the recorded
  // address alone could not tell from a repeated call.
  EXPECT_EQ(calls(em::em82_action_motion_62_b::address), 3u);  // 8, 34 and 36 share it
}

}  // namespace
