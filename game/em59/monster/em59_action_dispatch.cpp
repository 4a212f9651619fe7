// The em59 monster's action dispatch: by the action group +664 to the group's dispatcher, and by
// the action index +665 to the handler of the current action, called once. Groups 1 to 4 switch
// through tables of the overlay's data whose words name case entries (each calls one handler and
// leaves through its dispatcher's epilogue); groups 0, 5 and 6 compare the index in a chain.
// Main thread only, while em59 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em59.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em59/globals.h"

namespace game::em59 {
namespace {

using kit::reg;

constexpr u32 GROUPS = 8;

}  // namespace

// 0x09d251f0 em59_action_dispatch: a0 the monster; the pair copied to +1120/+1121, then the
// group's case entry 0x09d25234 to 0x09d252a4, which calls the group's dispatcher (groups 6 and 7
// the same) and leaves through 0x09d252ac (ra reloaded) / 0x09d252b0. 16-byte frame: ra +12.
KIT_ENTRIES(em59_action_dispatch, inner(0x09d25234), inner(0x09d25244), inner(0x09d25254), inner(0x09d25264),
            inner(0x09d25274), inner(0x09d25284), inner(0x09d25294), inner(0x09d252a4), inner(0x09d252ac),
            inner(0x09d252b0));
constexpr kit::frame_layout EM59_ACTION_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em59_action_dispatch) {
  KIT_BEGIN(em59_action_dispatch);
  KIT_FRAME_OPEN(EM59_ACTION_DISPATCH_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET) >= GROUPS) goto done;
  KIT_JUMP(psp_load_u32(EM59_DISPATCH_TABLE + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET)));

  KIT_LABEL(0x09d25234);  // group 0
  KIT_CALL_NOADDR(1, em59_action_group0_dispatch);
  goto epilogue;
  KIT_LABEL(0x09d25244);  // group 1
  KIT_CALL_NOADDR(2, em59_action_group1_dispatch);
  goto epilogue;
  KIT_LABEL(0x09d25254);  // group 2
  KIT_CALL_NOADDR(3, em59_action_group2_dispatch);
  goto epilogue;
  KIT_LABEL(0x09d25264);  // group 3
  KIT_CALL_NOADDR(4, em59_action_group3_dispatch);
  goto epilogue;
  KIT_LABEL(0x09d25274);  // group 4
  KIT_CALL_NOADDR(5, em59_action_group4_dispatch);
  goto epilogue;
  KIT_LABEL(0x09d25284);  // group 5
  KIT_CALL_NOADDR(6, em59_action_group5_dispatch);
  goto epilogue;
  KIT_LABEL(0x09d25294);  // group 6
  KIT_CALL_NOADDR(7, em59_action_group6_dispatch);
  goto epilogue;
  KIT_LABEL(0x09d252a4);  // group 7: the group-6 dispatcher as well
  KIT_CALL(0x09d252a4, em59_action_group6_dispatch);
epilogue:
  KIT_FRAME_RELOAD_RA();
done:
  KIT_LABEL(0x09d252b0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// A comparison chain: the index +665 in a1, compared in the order of the CHAIN's rows; the
// first that matches calls its handler with a1 as set (the index, or the row's variant).
// 16-byte frame: ra +12.
constexpr kit::frame_layout CHAIN_FRAME{16, {{R_RA, 12}}};

// 0x09d240a0 em59_action_group0_dispatch: a0 the monster; the ground group's twenty indices.
KIT_BODY(em59_action_group0_dispatch) {
  KIT_BEGIN(em59_action_group0_dispatch);
  KIT_FRAME_OPEN(CHAIN_FRAME);
  reg(R_A1) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_A1) == 35) {
    KIT_CALL_NOADDR(1, em59_action_motion34);
  } else if (reg(R_A1) == 34) {
    KIT_CALL_NOADDR(2, em59_action_motion34_chain);
  } else if (reg(R_A1) == 33 || reg(R_A1) == 32) {
    KIT_CALL_NOADDR(3, em59_action_motion70_b);
  } else if (reg(R_A1) == 28) {
    KIT_CALL_NOADDR(4, em59_action_rise_67_b);
  } else if (reg(R_A1) == 27) {
    KIT_CALL_NOADDR(5, em59_action_rest_to_28);
  } else if (reg(R_A1) == 25) {
    KIT_CALL_NOADDR(6, em59_action_motion70);
  } else if (reg(R_A1) == 24) {
    KIT_CALL_NOADDR(7, em59_action_rise_67);
  } else if (reg(R_A1) == 23) {
    KIT_CALL_NOADDR(8, em59_action_rise_37);
  } else if (reg(R_A1) == 20) {
    KIT_CALL_NOADDR(9, em59_action_rest_to_24);
  } else if (reg(R_A1) == 18) {
    KIT_CALL_NOADDR(10, em59_action_rest_regen);
  } else if (reg(R_A1) == 11) {
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(11, em59_action_recover);
  } else if (reg(R_A1) == 10) {
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(12, em59_action_recover);
  } else if (reg(R_A1) == 9) {
    KIT_CALL_NOADDR(13, em59_action_motion33);
  } else if (reg(R_A1) == 5) {
    KIT_CALL_NOADDR(14, em59_action_motion34);
  } else if (reg(R_A1) == 4) {
    KIT_CALL_NOADDR(15, em59_action_motion34_chain);
  } else if (reg(R_A1) == 3) {
    KIT_CALL_NOADDR(16, em59_action_face_target_point);
  } else if (reg(R_A1) == 2) {
    KIT_CALL_NOADDR(17, em59_action_idle_b);
  } else if (reg(R_A1) == 1) {
    KIT_CALL_NOADDR(18, em59_action_idle);
  } else if (reg(R_A1) == 0) {
    KIT_CALL_NOADDR(19, em59_action_layered_hold);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d247d8 em59_action_group5_dispatch: a0 the monster; tested 3, 2, 1, 0.
KIT_BODY(em59_action_group5_dispatch) {
  KIT_BEGIN(em59_action_group5_dispatch);
  KIT_FRAME_OPEN(CHAIN_FRAME);
  reg(R_A1) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_A1) == 3) {
    KIT_CALL_NOADDR(1, em59_action_relocate);
  } else if (reg(R_A1) == 2) {
    KIT_CALL_NOADDR(2, em59_action_drop_and_fade_out);
  } else if (reg(R_A1) == 1) {
    KIT_CALL_NOADDR(3, em59_action_empty_e);
  } else if (reg(R_A1) == 0) {
    KIT_CALL_NOADDR(4, em59_action_fade_out);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24860 em59_action_group6_dispatch: a0 the monster; tested 2, 1, 0.
KIT_BODY(em59_action_group6_dispatch) {
  KIT_BEGIN(em59_action_group6_dispatch);
  KIT_FRAME_OPEN(CHAIN_FRAME);
  reg(R_A1) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_A1) == 2) {
    KIT_CALL_NOADDR(1, em59_action_fly_off);
  } else if (reg(R_A1) == 1) {
    KIT_CALL_NOADDR(2, em59_action_take_off_and_leave);
  } else if (reg(R_A1) == 0) {
    KIT_CALL_NOADDR(3, em59_action_path_walk);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d242e8 em59_action_group1_dispatch: a0 the monster; the approach group (index +665 below 9). The
// case entries 0x09d2431c to 0x09d2438c (one per index, in code order) call their handler and leave
// through the epilogue 0x09d24394. 16-byte frame: ra +12.
constexpr kit::frame_layout EM59_ACTION_GROUP1_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(em59_action_group1_dispatch, inner(0x09d2431c), inner(0x09d2432c), inner(0x09d2433c),
            inner(0x09d2434c), inner(0x09d2435c), inner(0x09d2436c), inner(0x09d2437c), inner(0x09d2438c),
            inner(0x09d24394));
KIT_BODY(em59_action_group1_dispatch) {
  KIT_BEGIN(em59_action_group1_dispatch);
  KIT_FRAME_OPEN(EM59_ACTION_GROUP1_DISPATCH_FRAME);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) >= 9) goto epilogue;
  reg(R_A1) = EM59_GROUP1_SWITCH;
  KIT_JUMP(psp_load_u32(EM59_GROUP1_SWITCH + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER)));

  KIT_LABEL(0x09d2431c);  // index 0: em59_action_approach
  KIT_CALL_NOADDR(1, em59_action_approach);
  goto epilogue;

  KIT_LABEL(0x09d2432c);  // index 1: em59_action_approach_timed
  KIT_CALL_NOADDR(2, em59_action_approach_timed);
  goto epilogue;

  KIT_LABEL(0x09d2433c);  // index 2: em59_action_turn, variant 0
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, em59_action_turn);
  goto epilogue;

  KIT_LABEL(0x09d2434c);  // index 3: em59_action_approach_spawn, variant 0
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, em59_action_approach_spawn);
  goto epilogue;

  KIT_LABEL(0x09d2435c);  // index 4: em59_action_spin
  KIT_CALL_NOADDR(5, em59_action_spin);
  goto epilogue;

  KIT_LABEL(0x09d2436c);  // index 5: em59_action_backstep
  KIT_CALL_NOADDR(6, em59_action_backstep);
  goto epilogue;

  KIT_LABEL(0x09d2437c);  // index 6: em59_action_approach_spawn, variant 1
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(7, em59_action_approach_spawn);
  goto epilogue;

  KIT_LABEL(0x09d2438c);  // index 7: em59_action_turn, variant 1
  reg(R_A1) = 1;
  KIT_CALL(0x09d2438c, em59_action_turn);

epilogue:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d243a0 em59_action_group2_dispatch: a0 the monster; the flight group (index +665 below 30). The case entries
// 0x09d243d4 to 0x09d245a4 (one per index, in code order) call their handler and leave
// through the epilogue 0x09d245ac / 0x09d245b0. 16-byte frame: ra +12.
KIT_ENTRIES(em59_action_group2_dispatch, inner(0x09d243d4), inner(0x09d243e4), inner(0x09d243f4),
            inner(0x09d24404), inner(0x09d24414), inner(0x09d24424), inner(0x09d24434), inner(0x09d24444),
            inner(0x09d24454), inner(0x09d24464), inner(0x09d24474), inner(0x09d24484), inner(0x09d24494),
            inner(0x09d244a4), inner(0x09d244b4), inner(0x09d244c4), inner(0x09d244d4), inner(0x09d244e4),
            inner(0x09d244f4), inner(0x09d24504), inner(0x09d24514), inner(0x09d24524), inner(0x09d24534),
            inner(0x09d24544), inner(0x09d24554), inner(0x09d24564), inner(0x09d24574), inner(0x09d24584),
            inner(0x09d24594), inner(0x09d245a4), inner(0x09d245ac), inner(0x09d245b0));
constexpr kit::frame_layout EM59_ACTION_GROUP2_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em59_action_group2_dispatch) {
  KIT_BEGIN(em59_action_group2_dispatch);
  KIT_FRAME_OPEN(EM59_ACTION_GROUP2_DISPATCH_FRAME);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) >= 30) goto epilogue;
  reg(R_A1) = EM59_GROUP2_SWITCH;
  KIT_JUMP(psp_load_u32(EM59_GROUP2_SWITCH + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER)));

  KIT_LABEL(0x09d243d4);  // index 0: em59_action_take_off
  KIT_CALL_NOADDR(1, em59_action_take_off);
  goto epilogue;

  KIT_LABEL(0x09d243e4);  // index 1: em59_action_land
  KIT_CALL_NOADDR(2, em59_action_land);
  goto epilogue;

  KIT_LABEL(0x09d243f4);  // index 2: em59_action_hover
  KIT_CALL_NOADDR(3, em59_action_hover);
  goto epilogue;

  KIT_LABEL(0x09d24404);  // index 3: em59_action_none_3
  KIT_CALL_NOADDR(4, em59_action_none_3);
  goto epilogue;

  KIT_LABEL(0x09d24414);  // index 4: em59_action_none_4
  KIT_CALL_NOADDR(5, em59_action_none_4);
  goto epilogue;

  KIT_LABEL(0x09d24424);  // index 5: em59_action_none_5
  KIT_CALL_NOADDR(6, em59_action_none_5);
  goto epilogue;

  KIT_LABEL(0x09d24434);  // index 6: em59_action_waypoint_flight
  KIT_CALL_NOADDR(7, em59_action_waypoint_flight);
  goto epilogue;

  KIT_LABEL(0x09d24444);  // index 7: em59_action_glide_to_target_point
  KIT_CALL_NOADDR(8, em59_action_glide_to_target_point);
  goto epilogue;

  KIT_LABEL(0x09d24454);  // index 8: em59_action_area_change_flight
  KIT_CALL_NOADDR(9, em59_action_area_change_flight);
  goto epilogue;

  KIT_LABEL(0x09d24464);  // index 9: em59_action_fly_to_point
  KIT_CALL_NOADDR(10, em59_action_fly_to_point);
  goto epilogue;

  KIT_LABEL(0x09d24474);  // index 10: em59_action_none_10
  KIT_CALL_NOADDR(11, em59_action_none_10);
  goto epilogue;

  KIT_LABEL(0x09d24484);  // index 11: em59_action_approach_target
  KIT_CALL_NOADDR(12, em59_action_approach_target);
  goto epilogue;

  KIT_LABEL(0x09d24494);  // index 12: em59_action_none_12
  KIT_CALL_NOADDR(13, em59_action_none_12);
  goto epilogue;

  KIT_LABEL(0x09d244a4);  // index 13: em59_action_travel_to_area
  KIT_CALL_NOADDR(14, em59_action_travel_to_area);
  goto epilogue;

  KIT_LABEL(0x09d244b4);  // index 14: em59_action_climb_to_height
  KIT_CALL_NOADDR(15, em59_action_climb_to_height);
  goto epilogue;

  KIT_LABEL(0x09d244c4);  // index 15: em59_action_hover_pause
  KIT_CALL_NOADDR(16, em59_action_hover_pause);
  goto epilogue;

  KIT_LABEL(0x09d244d4);  // index 16: em59_action_turn_to_target
  KIT_CALL_NOADDR(17, em59_action_turn_to_target);
  goto epilogue;

  KIT_LABEL(0x09d244e4);  // index 17: em59_action_patrol_points
  KIT_CALL_NOADDR(18, em59_action_patrol_points);
  goto epilogue;

  KIT_LABEL(0x09d244f4);  // index 18: em59_action_level_out_to_land
  KIT_CALL_NOADDR(19, em59_action_level_out_to_land);
  goto epilogue;

  KIT_LABEL(0x09d24504);  // index 19: em59_action_steer_to_target
  KIT_CALL_NOADDR(20, em59_action_steer_to_target);
  goto epilogue;

  KIT_LABEL(0x09d24514);  // index 20: em59_action_empty_c
  KIT_CALL_NOADDR(21, em59_action_empty_c);
  goto epilogue;

  KIT_LABEL(0x09d24524);  // index 21: em59_action_glide_to_target
  KIT_CALL_NOADDR(22, em59_action_glide_to_target);
  goto epilogue;

  KIT_LABEL(0x09d24534);  // index 22: em59_action_level_out
  KIT_CALL_NOADDR(23, em59_action_level_out);
  goto epilogue;

  KIT_LABEL(0x09d24544);  // index 23: em59_action_empty_d
  KIT_CALL_NOADDR(24, em59_action_empty_d);
  goto epilogue;

  KIT_LABEL(0x09d24554);  // index 24: em59_action_climb
  KIT_CALL_NOADDR(25, em59_action_climb);
  goto epilogue;

  KIT_LABEL(0x09d24564);  // index 25: em59_action_take_off
  KIT_CALL_NOADDR(26, em59_action_take_off);
  goto epilogue;

  KIT_LABEL(0x09d24574);  // index 26: em59_action_climb
  KIT_CALL_NOADDR(27, em59_action_climb);
  goto epilogue;

  KIT_LABEL(0x09d24584);  // index 27: em59_action_turn_to_target
  KIT_CALL_NOADDR(28, em59_action_turn_to_target);
  goto epilogue;

  KIT_LABEL(0x09d24594);  // index 28: em59_action_glide_to_target_point
  KIT_CALL_NOADDR(29, em59_action_glide_to_target_point);
  goto epilogue;

  KIT_LABEL(0x09d245a4);  // index 29: em59_action_land
  KIT_CALL(0x09d245a4, em59_action_land);

epilogue:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d245b0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d245b8 em59_action_group3_dispatch: a0 the monster; group 3 (index +665 below 13). The case entries
// 0x09d245ec to 0x09d246ac (one per index, in code order) call their handler and leave
// through the epilogue 0x09d246b4 / 0x09d246b8. 16-byte frame: ra +12.
KIT_ENTRIES(em59_action_group3_dispatch, inner(0x09d245ec), inner(0x09d245fc), inner(0x09d2460c),
            inner(0x09d2461c), inner(0x09d2462c), inner(0x09d2463c), inner(0x09d2464c), inner(0x09d2465c),
            inner(0x09d2466c), inner(0x09d2467c), inner(0x09d2468c), inner(0x09d2469c), inner(0x09d246ac),
            inner(0x09d246b4), inner(0x09d246b8));
constexpr kit::frame_layout EM59_ACTION_GROUP3_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em59_action_group3_dispatch) {
  KIT_BEGIN(em59_action_group3_dispatch);
  KIT_FRAME_OPEN(EM59_ACTION_GROUP3_DISPATCH_FRAME);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) >= 13) goto epilogue;
  reg(R_A1) = EM59_GROUP3_SWITCH;
  KIT_JUMP(psp_load_u32(EM59_GROUP3_SWITCH + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER)));

  KIT_LABEL(0x09d245ec);  // index 0: em59_action_steal_48_49, variant 0
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, em59_action_steal_48_49);
  goto epilogue;

  KIT_LABEL(0x09d245fc);  // index 1: em59_action_steal_41
  KIT_CALL_NOADDR(2, em59_action_steal_41);
  goto epilogue;

  KIT_LABEL(0x09d2460c);  // index 2: em59_action_play_motion_45
  KIT_CALL_NOADDR(3, em59_action_play_motion_45);
  goto epilogue;

  KIT_LABEL(0x09d2461c);  // index 3: em59_action_play_motion_46
  KIT_CALL_NOADDR(4, em59_action_play_motion_46);
  goto epilogue;

  KIT_LABEL(0x09d2462c);  // index 4: em59_action_steal_48_50
  KIT_CALL_NOADDR(5, em59_action_steal_48_50);
  goto epilogue;

  KIT_LABEL(0x09d2463c);  // index 5: em59_action_steal_51
  KIT_CALL_NOADDR(6, em59_action_steal_51);
  goto epilogue;

  KIT_LABEL(0x09d2464c);  // index 6: em59_action_spawn_42_43_44, variant 0
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(7, em59_action_spawn_42_43_44);
  goto epilogue;

  KIT_LABEL(0x09d2465c);  // index 7: em59_action_spawn_42_52_53, variant 0
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(8, em59_action_spawn_42_52_53);
  goto epilogue;

  KIT_LABEL(0x09d2466c);  // index 8: em59_action_leap_back_47
  KIT_CALL_NOADDR(9, em59_action_leap_back_47);
  goto epilogue;

  KIT_LABEL(0x09d2467c);  // index 9: em59_action_spawn_42_43_44, variant 1
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(10, em59_action_spawn_42_43_44);
  goto epilogue;

  KIT_LABEL(0x09d2468c);  // index 10: em59_action_spawn_42_52_53, variant 1
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(11, em59_action_spawn_42_52_53);
  goto epilogue;

  KIT_LABEL(0x09d2469c);  // index 11: em59_action_steal_48_49, variant 1
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(12, em59_action_steal_48_49);
  goto epilogue;

  KIT_LABEL(0x09d246ac);  // index 12: em59_action_play_motion_48_flagged
  KIT_CALL(0x09d246ac, em59_action_play_motion_48_flagged);

epilogue:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d246b8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d246c0 em59_action_group4_dispatch: a0 the monster; group 4 (index +665 below 14). The case entries
// 0x09d246f4 to 0x09d247c4 (one per index, in code order) call their handler and leave
// through the epilogue 0x09d247cc / 0x09d247d0. 16-byte frame: ra +12.
KIT_ENTRIES(em59_action_group4_dispatch, inner(0x09d246f4), inner(0x09d24704), inner(0x09d24714),
            inner(0x09d24724), inner(0x09d24734), inner(0x09d24744), inner(0x09d24754), inner(0x09d24764),
            inner(0x09d24774), inner(0x09d24784), inner(0x09d24794), inner(0x09d247a4), inner(0x09d247b4),
            inner(0x09d247c4), inner(0x09d247cc), inner(0x09d247d0));
constexpr kit::frame_layout EM59_ACTION_GROUP4_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em59_action_group4_dispatch) {
  KIT_BEGIN(em59_action_group4_dispatch);
  KIT_FRAME_OPEN(EM59_ACTION_GROUP4_DISPATCH_FRAME);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) >= 14) goto epilogue;
  reg(R_A1) = EM59_GROUP4_SWITCH;
  KIT_JUMP(psp_load_u32(EM59_GROUP4_SWITCH + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER)));

  KIT_LABEL(0x09d246f4);  // index 0: em59_action_play_motion_63
  KIT_CALL_NOADDR(1, em59_action_play_motion_63);
  goto epilogue;

  KIT_LABEL(0x09d24704);  // index 1: em59_action_play_motion_61
  KIT_CALL_NOADDR(2, em59_action_play_motion_61);
  goto epilogue;

  KIT_LABEL(0x09d24714);  // index 2: em59_action_two_motion_73_62, variant 0
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, em59_action_two_motion_73_62);
  goto epilogue;

  KIT_LABEL(0x09d24724);  // index 3: em59_action_timed_73_66_67, variant 0
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, em59_action_timed_73_66_67);
  goto epilogue;

  KIT_LABEL(0x09d24734);  // index 4: em59_action_spin_74_75
  KIT_CALL_NOADDR(5, em59_action_spin_74_75);
  goto epilogue;

  KIT_LABEL(0x09d24744);  // index 5: em59_action_timed_73_66_67, variant 1
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(6, em59_action_timed_73_66_67);
  goto epilogue;

  KIT_LABEL(0x09d24754);  // index 6: em59_action_empty_a
  KIT_CALL_NOADDR(7, em59_action_empty_a);
  goto epilogue;

  KIT_LABEL(0x09d24764);  // index 7: em59_action_empty_b
  KIT_CALL_NOADDR(8, em59_action_empty_b);
  goto epilogue;

  KIT_LABEL(0x09d24774);  // index 8: em59_action_fall_and_land, variant 0
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(9, em59_action_fall_and_land);
  goto epilogue;

  KIT_LABEL(0x09d24784);  // index 9: em59_action_fall_and_land, variant 1
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(10, em59_action_fall_and_land);
  goto epilogue;

  KIT_LABEL(0x09d24794);  // index 10: em59_action_play_motion_61_b
  KIT_CALL_NOADDR(11, em59_action_play_motion_61_b);
  goto epilogue;

  KIT_LABEL(0x09d247a4);  // index 11: em59_action_timed_motion_69
  KIT_CALL_NOADDR(12, em59_action_timed_motion_69);
  goto epilogue;

  KIT_LABEL(0x09d247b4);  // index 12: em59_action_two_motion_73_62, variant 1
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(13, em59_action_two_motion_73_62);
  goto epilogue;

  KIT_LABEL(0x09d247c4);  // index 13: em59_action_fall_and_land, variant 2
  reg(R_A1) = 2;
  KIT_CALL(0x09d247c4, em59_action_fall_and_land);

epilogue:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d247d0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em59
