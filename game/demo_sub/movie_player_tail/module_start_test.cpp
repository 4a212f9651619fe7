// demo_sub's module start (the FeResourceState's construction and both static initialisers) and
// the movie player's state-step dispatcher with its shared return.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/demo_sub/globals.h"
#include "game_records/demo_sub/movie_player_state.h"
#include "game_records/eboot/fe_resource_state.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"

namespace {

namespace ds = game::demo_sub;
namespace eb = game::eboot;

constexpr u32 OBJECT = 0x09400000, HANDLER = 0x09410000;

class ModuleStartTest : public GuestTest {
 protected:
  std::vector<std::vector<u32>> registered;
  u32 returns = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(ds::kit_register_module);
    fake_fn(eb::register_static_destructor::address,
            [this] { registered.push_back({reg(R_A0), reg(R_A1), reg(R_A2)}); });
    // The state handlers' shared return (another part's): ra and s0 back from the 16-byte frame.
    fake_fn(ds::movie_state_return::address, [this] {
      ++returns;
      reg(R_RA) = psp_load_u32(reg(R_SP) + 12);
      reg(R_S0) = psp_load_u32(reg(R_SP) + 8);
      reg(R_SP) += 16;
    });
  }
};

TEST_F(ModuleStartTest, EntrySetClearsTheState) {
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
  psp_store_u32(FE_RESOURCE_STATE + FE_RESOURCE_STATE_STEP, 9);
  call(ds::demo_sub_init_res_state::address);
  EXPECT_EQ(psp_load_u32(FE_RESOURCE_STATE_PTR), FE_RESOURCE_STATE);
  EXPECT_EQ(psp_load_u32(FE_RESOURCE_STATE + FE_RESOURCE_STATE_STEP), 0u);
  call(ds::demo_sub_init_movie_player::address);
  EXPECT_EQ(psp_load_u32(MOVIE_PLAYER), MOVIE_PLAYER_STATE);
  EXPECT_EQ(registered,
            (std::vector<std::vector<u32>>{{FE_RESOURCE_STATE, ds::fe_res_state_destroy::address, FE_RESOURCE_STATE_LINK},
                                           {MOVIE_PLAYER_STATE, ds::movie_player_destroy::address, MOVIE_PLAYER_LINK}}));
}

TEST_F(ModuleStartTest, StateStepRunsTheHandlerInItsFrame) {
  u32 seen_s0 = 0, seen_a1 = 0, seen_ra = 0;
  for (u32 s = 0; s < 8; ++s) psp_store_u32(MOVIE_STATE_TABLE + 4 * s, HANDLER + 16 * s);
  // A handler runs with the player in s0 inside the 16-byte frame and ends at the shared return.
  fake_fn(HANDLER + 16 * 5, [&] {
    seen_s0 = reg(R_S0);
    seen_a1 = reg(R_A1);
    seen_ra = psp_load_u32(reg(R_SP) + 12);
    psp_store_u8(reg(R_S0) + MOVIE_PLAYER_STATE_STATE, 6);
    reg(R_RA) = psp_load_u32(reg(R_SP) + 12);
    reg(R_S0) = psp_load_u32(reg(R_SP) + 8);
    reg(R_SP) += 16;
  });
  psp_store_u8(OBJECT + MOVIE_PLAYER_STATE_STATE, 5);
  reg(R_A0) = OBJECT;
  call(ds::movie_state_step::address);
  EXPECT_EQ(seen_s0, OBJECT);
  EXPECT_EQ(seen_a1, MOVIE_STATE_TABLE);
  EXPECT_EQ(seen_ra, RETURN_POINT);
  EXPECT_EQ(psp_load_u8(OBJECT + MOVIE_PLAYER_STATE_STATE), 6u);
}

TEST_F(ModuleStartTest, StateEightOrMoreRunsNoHandler) {
  for (u32 s : {8u, 255u}) {
    psp_store_u8(OBJECT + MOVIE_PLAYER_STATE_STATE, s);
    reg(R_A0) = OBJECT;
    call(ds::movie_state_step::address);
    EXPECT_EQ(psp_load_u8(OBJECT + MOVIE_PLAYER_STATE_STATE), s);
  }
  EXPECT_EQ(returns, 2u);
}

}  // namespace
