// demo_sub's module start: the FeResourceState's construction and the static initialisers that
// register the overlay's two static objects with the game's static-destructor list. Main thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"

#include "game_records/demo_sub/globals.h"
#include "game_records/eboot/fe_resource_state.h"
#include "game_records/eboot/globals.h"

namespace game::demo_sub {

using kit::reg;

namespace {

// The static initialiser's frame: ra +12.
constexpr u32 FRAME = 16, SAVE_RA = 12;

}  // namespace

// 0x09c19080 demo_sub_entry_set
KIT_BODY(demo_sub_entry_set) {
  KIT_ENTER(demo_sub_entry_set);
  psp_store_u32(FE_RESOURCE_STATE_PTR, reg(R_A0));
  psp_store_u32(reg(R_A0) + FE_RESOURCE_STATE_WORD_8, 0);
  psp_store_u8(reg(R_A0) + FE_RESOURCE_STATE_FLAGS, 0);
  psp_store_u32(reg(R_A0) + FE_RESOURCE_STATE_STEP, 0);
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
}

// 0x09c1b680 demo_sub_init_res_state
constexpr kit::frame_layout DEMO_SUB_INIT_RES_STATE_FRAME{FRAME, {{R_RA, SAVE_RA}}};
KIT_BODY(demo_sub_init_res_state) {
  KIT_BEGIN(demo_sub_init_res_state);
  KIT_FRAME_OPEN(DEMO_SUB_INIT_RES_STATE_FRAME);
  reg(R_A0) = FE_RESOURCE_STATE;
  KIT_CALL_NOADDR(1, demo_sub_entry_set);
  reg(R_A0) = FE_RESOURCE_STATE;
  reg(R_A1) = fe_res_state_destroy::address;
  reg(R_A2) = FE_RESOURCE_STATE_LINK;
  KIT_CALL_NOADDR(2, eboot::register_static_destructor);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1b6bc demo_sub_init_movie_player
KIT_BODY(demo_sub_init_movie_player) {
  KIT_ENTER(demo_sub_init_movie_player);
  // Only the pointer: the player's fields are set before each playback.
  psp_store_u32(MOVIE_PLAYER, MOVIE_PLAYER_STATE);
  reg(R_A0) = MOVIE_PLAYER_STATE;
  reg(R_A1) = movie_player_destroy::address;
  reg(R_A2) = MOVIE_PLAYER_LINK;
  KIT_TAIL(eboot::register_static_destructor);  // returns to our caller
}

}  // namespace game::demo_sub
