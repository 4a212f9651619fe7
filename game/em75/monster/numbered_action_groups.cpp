// The em75 monster's action dispatchers of groups 5 to 7: by the action number +665 (also handed
// on in a1) each calls the action routine of that number, or nothing for another number. Each
// keeps a 16-byte frame with ra at +12. Main thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

#include "game_records/eboot/game_actor.h"

// A dispatcher's head: its frame and a1 = the action number.
namespace game::em75 {
constexpr kit::frame_layout NUMBER_DISPATCH_FRAME{16, {{R_RA, 12}}};
}  // namespace game::em75
// The routine of action NUMBER; N numbers the call.
#define EM75_NUMBER_CASE(N, NUMBER, ROUTINE) \
  if (kit::reg(R_A1) == (NUMBER)) {          \
    KIT_CALL_NOADDR(N, ROUTINE);             \
  } else

namespace game::em75 {

// 0x09d35140 em75_action_group5_dispatch: a0 the monster; numbers 0 to 4.
KIT_BODY(em75_action_group5_dispatch) {
  KIT_BEGIN(em75_action_group5_dispatch);
  KIT_FRAME_OPEN(NUMBER_DISPATCH_FRAME);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  EM75_NUMBER_CASE(1, 0, em75_action_collapse_a)
  EM75_NUMBER_CASE(2, 1, em75_action_collapse_b)
  EM75_NUMBER_CASE(3, 2, em75_action_collapse_airborne)
  EM75_NUMBER_CASE(4, 3, em75_action_collapse_c)
  EM75_NUMBER_CASE(5, 4, em75_action_reappear_wait)
  {}  // the last case\'s else
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d351e0 em75_action_group6_dispatch: a0 the monster; numbers 0 to 7 (3 runs 0's routine)
// and 153.
KIT_BODY(em75_action_group6_dispatch) {
  KIT_BEGIN(em75_action_group6_dispatch);
  KIT_FRAME_OPEN(NUMBER_DISPATCH_FRAME);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  EM75_NUMBER_CASE(1, 0, em75_action_6_0)
  EM75_NUMBER_CASE(2, 1, em75_action_scene_poses)
  EM75_NUMBER_CASE(3, 2, em75_action_scene_walk_to_point)
  EM75_NUMBER_CASE(4, 3, em75_action_6_0)
  EM75_NUMBER_CASE(5, 4, em75_action_collapse_effects)
  EM75_NUMBER_CASE(6, 5, em75_action_collapse_quiet)
  EM75_NUMBER_CASE(7, 6, em75_action_scene_turn)
  EM75_NUMBER_CASE(8, 7, em75_action_scene_three_layer)
  EM75_NUMBER_CASE(9, 153, em75_action_timed_hold)
  {}  // the last case\'s else
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d352f0 em75_action_group7_dispatch: a0 the monster; number 16 only.
KIT_BODY(em75_action_group7_dispatch) {
  KIT_BEGIN(em75_action_group7_dispatch);
  KIT_FRAME_OPEN(NUMBER_DISPATCH_FRAME);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  EM75_NUMBER_CASE(1, 16, em75_action_descend_and_land)
  {}  // the last case\'s else
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
