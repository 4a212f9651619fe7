// demo_sub's module start: the FeResourceState's construction and both static initialisers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/demo_sub/globals.h"
#include "game_records/eboot/fe_resource_state.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"

namespace {

namespace ds = game::demo_sub;
namespace eb = game::eboot;

// Runs the guest routines by address and checks the registers, words and bytes they leave behind.
// The fixture replaces the destructor registration with a recorder, so a test sees the arguments
// of each call and the real list is not touched. The construction is tested on a scratch object,
// the initialisers on the overlay's own static objects.
constexpr u32 OBJECT = 0x09400000;

class ModuleStartTest : public GuestTest {
 protected:
  std::vector<std::vector<u32>> registered;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(ds::kit_register_module);
    // Catches both ways in: the ordinary call from demo_sub_init_res_state and the tail jump from
    // demo_sub_init_movie_player.
    fake_fn(eb::register_static_destructor::address,
            [this] { registered.push_back({reg(R_A0), reg(R_A1), reg(R_A2)}); });
  }
};

TEST_F(ModuleStartTest, EntrySetClearsTheState) {
  // Non-zero seeds, so the zeros expected below must come from the routine's own stores.
  psp_store_u8(OBJECT + FE_RESOURCE_STATE_FLAGS, 7);
  psp_store_u32(OBJECT + FE_RESOURCE_STATE_STEP, 3);
  psp_store_u32(OBJECT + FE_RESOURCE_STATE_WORD_8, 1);
  psp_store_u8(OBJECT + 1, 0x5A);
  reg(R_A0) = OBJECT;
  call(ds::demo_sub_entry_set::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(psp_load_u32(FE_RESOURCE_STATE_PTR), OBJECT);
  EXPECT_EQ(psp_load_u8(OBJECT + FE_RESOURCE_STATE_FLAGS), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + FE_RESOURCE_STATE_STEP), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + FE_RESOURCE_STATE_WORD_8), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 1), 0x5Au);  // only the byte of the flags
}

TEST_F(ModuleStartTest, StaticInitialisersRegisterBothObjects) {
  // The 9 turns to 0 only if the initialiser really runs demo_sub_entry_set on the static object.
  psp_store_u32(FE_RESOURCE_STATE + FE_RESOURCE_STATE_STEP, 9);
  call(ds::demo_sub_init_res_state::address);
  EXPECT_EQ(psp_load_u32(FE_RESOURCE_STATE_PTR), FE_RESOURCE_STATE);
  EXPECT_EQ(psp_load_u32(FE_RESOURCE_STATE + FE_RESOURCE_STATE_STEP), 0u);
  call(ds::demo_sub_init_movie_player::address);
  EXPECT_EQ(psp_load_u32(MOVIE_PLAYER), MOVIE_PLAYER_STATE);
  // Compares whole lists, so a missing, repeated or reordered registration fails too.
  EXPECT_EQ(registered,
            (std::vector<std::vector<u32>>{{FE_RESOURCE_STATE, ds::fe_res_state_destroy::address, FE_RESOURCE_STATE_LINK},
                                           {MOVIE_PLAYER_STATE, ds::movie_player_destroy::address, MOVIE_PLAYER_LINK}}));
}

}  // namespace
