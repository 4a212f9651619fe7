// The slot characters' action dispatcher (actions 100, 101 and 148 to 172, the floor height kept
// with the slot in slot mode 1) and their default action, the behaviour dispatcher (the spot
// placement and the behaviour cases), with the behaviours that start a route by the spot, the
// general idle fidget and the two idle loops with their routes. Main thread only, while the
// lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_characters/route_steering.h"
#include "game_records/eboot/game_state.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/slot_spot_point.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;
namespace rs = route_steering;

namespace {

constexpr u32 BEHAVIOURS = 18;

u32 ch() { return reg(R_S0); }
u32 slot_mode() { return psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_ROSTER_MODE); }
u32 slot_of(u32 c) { return psp_load_u16(c + LOBBY_CHARACTER_RECORD); }
u32 sub_step(u32 c) { return psp_load_u8(c + LOBBY_CHARACTER_ACTION_STEP_2); }
void set_sub_step(u32 c, u32 v) { psp_store_u8(c + LOBBY_CHARACTER_ACTION_STEP_2, v); }
// The position from waypoint 0 of the route the character holds.
void place_on_first_waypoint(u32 c) {
  const u32 w = psp_load_u32(c + LOBBY_CHARACTER_ROUTE_TABLE) + LOBBY_ROUTE_RECORD_POSITION;
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(c + LOBBY_CHARACTER_POSITION + i, psp_load_u32(w + i));
}
u32 first_waypoint_action(u32 c) {
  return psp_load_u16(psp_load_u32(c + LOBBY_CHARACTER_ROUTE_TABLE) + LOBBY_ROUTE_RECORD_ACTION);
}

}  // namespace

// The routine of an action with the character in a0 (and A1), then on to the floor step.
#define SLOT_ACTION(N, F, A1) \
  {                           \
    reg(R_A0) = ch();         \
    reg(R_A1) = (A1);         \
    KIT_CALL_NOADDR(N, F);    \
    goto floor;               \
  }

// 0x09acb910 lobby_char_actions_100_172: the routine of the action number (the behaviour
// dispatcher for every number without one), then in slot mode 1 the floor height: the character's
// own height once its slot is placed, else -100.0. 32-byte frame (route_steering.h).
KIT_ENTRIES(lobby_char_actions_100_172);
KIT_BODY(lobby_char_actions_100_172) {
  KIT_BEGIN(lobby_char_actions_100_172);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 a = psp_load_u8(ch() + LOBBY_CHARACTER_ACTION_NUMBER);
    if (a == 100) SLOT_ACTION(1, lobby_talk_reaction_by_behaviour, reg(R_A1));
    if (a == 101) SLOT_ACTION(2, lobby_delay_to_action100, reg(R_A1));
    if (a == 148) SLOT_ACTION(3, lobby_act148_update, reg(R_A1));
    if (a == 149) SLOT_ACTION(4, lobby_act149_update, reg(R_A1));
    if (a == 150) SLOT_ACTION(5, lobby_row_wait_cue_motion, 0);
    if (a == 151) SLOT_ACTION(6, lobby_slot_pose_action, reg(R_A1));
    if (a == 152) SLOT_ACTION(7, lobby_row_wait_cue_motion, 1);
    if (a == 153) SLOT_ACTION(8, lobby_row_wait_cue_motion, 2);
    if (a == 154) SLOT_ACTION(9, lobby_slot_delay_motion, reg(R_A1));
    if (a == 155) SLOT_ACTION(10, lobby_row_variant_action, reg(R_A1));
    if (a == 156) SLOT_ACTION(11, lobby_slot_scene_action, reg(R_A1));
    if (a == 157 || a == 170) SLOT_ACTION(12, lobby_seq157_dispatch, reg(R_A1));
    if (a == 158) SLOT_ACTION(13, lobby_route_walk_a, reg(R_A1));
    if (a == 159) SLOT_ACTION(14, lobby_route_walk_b, reg(R_A1));
    if (a == 160) SLOT_ACTION(15, lobby_route_walk_c, reg(R_A1));
    if (a == 161) SLOT_ACTION(16, lobby_route_walk_d, reg(R_A1));
    if (a == 162) SLOT_ACTION(17, lobby_route_motion_then_advance, reg(R_A1));
    if (a == 163) SLOT_ACTION(18, lobby_waypoint_gesture_a, reg(R_A1));
    if (a == 164) SLOT_ACTION(19, lobby_waypoint_gesture_b, reg(R_A1));
    if (a == 165) SLOT_ACTION(20, lobby_route_motion_then_advance_b, reg(R_A1));
    if (a == 166) SLOT_ACTION(21, lobby_route_random_motions, reg(R_A1));
    if (a == 167) SLOT_ACTION(22, lobby_route_motion_then_advance_c, reg(R_A1));
    if (a == 168) SLOT_ACTION(23, lobby_route_turn_to_waypoint, reg(R_A1));
    if (a == 171 || a == 172) SLOT_ACTION(24, lobby_act171_update, reg(R_A1));
  }
  SLOT_ACTION(25, lobby_behaviour_dispatch, reg(R_A1));
floor:
  if (slot_mode() == 1) {
    KIT_CALL_NOADDR_WITH(26, game_sub::gs_char_slot_byte9_get, psp_load_u32(RANK_SKIP_OBJECT_PTR), slot_of(ch()));
    psp_store_float(ch() + LOBBY_CHARACTER_GROUND_HEIGHT,
                    reg(R_V0) == 0 ? -100.0f : rs::fl(ch() + LOBBY_CHARACTER_POSITION + 4));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A behaviour case: the routine with the character, then the common return.
#define BEHAVIOUR_CASE(ENTRY, N, F) \
  KIT_LABEL(ENTRY);                 \
  reg(R_A0) = ch();                 \
  KIT_CALL_NOADDR(N, F);            \
  goto common_return

// 0x09acbc70 lobby_behaviour_dispatch: at step 0 the slot mode hands the character to action 149,
// 157, 170 or 148, or (mode 1) places it on its spot first; then the case of the slot's behaviour
// number from BEHAVIOUR_CASES. 16-byte frame: s0 +8, ra +12; 0x09acbf54 is the cases' common
// return (ra reloaded, s0 restored, the frame released).
constexpr kit::frame_layout LOBBY_BEHAVIOUR_DISPATCH_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(lobby_behaviour_dispatch, inner(0x09acbe3c), inner(0x09acbe4c), inner(0x09acbe5c), inner(0x09acbe6c),
            inner(0x09acbe7c), inner(0x09acbe8c), inner(0x09acbe9c), inner(0x09acbeac), inner(0x09acbebc),
            inner(0x09acbecc), inner(0x09acbedc), inner(0x09acbeec), inner(0x09acbefc), inner(0x09acbf0c),
            inner(0x09acbf1c), inner(0x09acbf2c), inner(0x09acbf3c), inner(0x09acbf4c), inner(0x09acbf54));
KIT_BODY(lobby_behaviour_dispatch) {
  KIT_BEGIN(lobby_behaviour_dispatch);
  KIT_FRAME_OPEN(LOBBY_BEHAVIOUR_DISPATCH_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    if (slot_mode() == 1) {
      KIT_CALL_NOADDR_WITH(1, game_sub::gs_char_slot_spot, psp_load_u32(RANK_SKIP_OBJECT_PTR), slot_of(ch()));
      {
        const u32 e = kit::add(LOBBY_SPOT_POINTS, kit::mul(reg(R_V0), SLOT_SPOT_POINT_SIZE));
        for (u32 i = 0; i < 12; i += 4) psp_store_u32(ch() + LOBBY_CHARACTER_POSITION + i, psp_load_u32(e + SLOT_SPOT_POINT_POSITION + i));
        psp_store_u32(ch() + LOBBY_CHARACTER_POSITION_W, 0);
        psp_store_u32(ch() + LOBBY_CHARACTER_ANGLE_496, 0);
        cs::set_yaw(ch(), psp_load_u16(e + SLOT_SPOT_POINT_YAW));
        psp_store_u32(ch() + LOBBY_CHARACTER_ANGLE_504, 0);
        psp_store_u32(ch() + LOBBY_CHARACTER_ANGLE_508, 0);
      }
      KIT_CALL_NOADDR_WITH(2, game_sub::gs_char_slot_behaviour, psp_load_u32(RANK_SKIP_OBJECT_PTR), slot_of(ch()));
      if (reg(R_V0) != 4) {
        KIT_CALL_NOADDR_WITH(3, game_sub::gs_char_slot_behaviour, psp_load_u32(RANK_SKIP_OBJECT_PTR), slot_of(ch()));
        if (reg(R_V0) != 5) goto placed;
      }
      reg(R_A0) = ch();
      guest_regs.f[12] = 1.5f;
      KIT_CALL_NOADDR(4, game_sub::spawn_class1e_on_owner);
    placed:
      reg(R_A0) = ch();
      KIT_CALL_NOADDR(5, lobby_char_head_track_player);
      reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
      reg(R_A1) = slot_of(ch());
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(6, game_sub::gs_char_slot_byte9_set);
      cs::step_advance(ch());
    } else if (slot_mode() == 3 || slot_mode() == 4 || slot_mode() == 5 || slot_mode() == 2) {
      KIT_CALL_NOADDR_WITH(7, lobby_obj_set_motion, kit::reg(R_S0), 0,
                           slot_mode() == 3 ? 149 : (slot_mode() == 4 ? 157 : (slot_mode() == 5 ? 170 : 148)));
      goto common_return;
    }
  }
  KIT_CALL_NOADDR_WITH(8, game_sub::gs_char_slot_behaviour, psp_load_u32(RANK_SKIP_OBJECT_PTR), slot_of(ch()));
  if (reg(R_V0) < BEHAVIOURS) KIT_JUMP(psp_load_u32(BEHAVIOUR_CASES + 4 * reg(R_V0)));
  goto common_return;
  BEHAVIOUR_CASE(0x09acbe3c, 10, lobby_idle_fidget_loop);
  BEHAVIOUR_CASE(0x09acbe4c, 11, lobby_idle_hold_motion_a);
  BEHAVIOUR_CASE(0x09acbe5c, 12, lobby_idle_loop_rare_break);
  BEHAVIOUR_CASE(0x09acbe6c, 13, lobby_idle_hold_motion_b);
  BEHAVIOUR_CASE(0x09acbe7c, 14, lobby_look_around);
  BEHAVIOUR_CASE(0x09acbe8c, 15, lobby_look_around_with_rest);
  BEHAVIOUR_CASE(0x09acbe9c, 16, lobby_hold_spot_motion);
  BEHAVIOUR_CASE(0x09acbeac, 17, lobby_spot_route_start_a);
  BEHAVIOUR_CASE(0x09acbebc, 18, lobby_spot_route_start_b);
  BEHAVIOUR_CASE(0x09acbecc, 19, lobby_spot_route_start_c);
  BEHAVIOUR_CASE(0x09acbedc, 20, lobby_spot_route_start_d);
  BEHAVIOUR_CASE(0x09acbeec, 21, lobby_spot_route_start_e);
  BEHAVIOUR_CASE(0x09acbefc, 22, lobby_spot_route_start_f);
  BEHAVIOUR_CASE(0x09acbf0c, 23, lobby_idle_loop_three);
  BEHAVIOUR_CASE(0x09acbf1c, 24, lobby_idle_loop_two);
  BEHAVIOUR_CASE(0x09acbf2c, 25, lobby_face_front_wait_then_idle);
  BEHAVIOUR_CASE(0x09acbf3c, 26, lobby_face_front_then_idle);
  BEHAVIOUR_CASE(0x09acbf4c, 27, lobby_sound_motion_loop);
common_return:
  KIT_LABEL(0x09acbf54);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A spot route starter: the route of the slot's spot (R5, R4, R2, R1, R0; 0 keeps the route the
// character holds, Y1 and Y0 the yaws of spots 1 and 0, 0 none), the character on its waypoint 0
// in that waypoint's action, and the walking motion MOTION. A character still without a route is
// left where it stands, in its action.
#define SPOT_ROUTE_START(F, R5, R4, R2, R1, Y1, R0, Y0, MOTION)                                                           \
  KIT_ENTRIES(F);                                                                                                         \
  KIT_BODY(F) {                                                                                                           \
    KIT_BEGIN(F);                                                                                                         \
    KIT_FRAME_OPEN(route_steering::STEER_FRAME);                                                                          \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                                      \
    KIT_CALL_NOADDR_WITH(1, game_sub::gs_char_slot_spot, psp_load_u32(RANK_SKIP_OBJECT_PTR), slot_of(ch()));              \
    {                                                                                                                     \
      const u32 spot = reg(R_V0);                                                                                         \
      const u32 route = spot == 5 ? (R5) : spot == 4 ? (R4) : spot == 2 ? (R2) : spot == 1 ? (R1) : spot == 0 ? (R0) : 0; \
      if (route != 0) psp_store_u32(ch() + LOBBY_CHARACTER_ROUTE_TABLE, route);                                           \
      if (spot == 1 && (Y1) != 0) cs::set_yaw(ch(), (Y1));                                                                \
      if (spot == 0 && (Y0) != 0) cs::set_yaw(ch(), (Y0));                                                                \
    }                                                                                                                     \
    if (psp_load_u32(ch() + LOBBY_CHARACTER_ROUTE_TABLE) != 0) {                                                          \
      place_on_first_waypoint(ch());                                                                                      \
      KIT_CALL_NOADDR_WITH(2, lobby_obj_set_motion, kit::reg(R_S0), 0, first_waypoint_action(ch()));                      \
    }                                                                                                                     \
    psp_store_u32(ch() + LOBBY_CHARACTER_ROUTE_FRAMES, 0);                                                                \
    psp_store_u16(ch() + LOBBY_CHARACTER_ROUTE_INDEX, 0);                                                                 \
    psp_store_u8(ch() + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);                                                             \
    KIT_CALL_NOADDR_WITH(3, psp_func_09ABD108, kit::reg(R_S0), MOTION, 4, 0, 0);                                          \
    KIT_FRAME_RETURN();                                                                                                   \
    KIT_END();                                                                                                            \
  }

// 0x09acccb8 lobby_spot_route_start_a
SPOT_ROUTE_START(lobby_spot_route_start_a, SPOT_ROUTE_A5, SPOT_ROUTE_A4, SPOT_ROUTE_A2, SPOT_ROUTE_A1, 0x4000,
                 SPOT_ROUTE_A0, 0xC001, 1011)
// 0x09accdd0 lobby_spot_route_start_b
SPOT_ROUTE_START(lobby_spot_route_start_b, SPOT_ROUTE_B5, 0, SPOT_ROUTE_B2, 0, 0, 0, 0, 1014)
// 0x09acce90 lobby_spot_route_start_c
SPOT_ROUTE_START(lobby_spot_route_start_c, SPOT_ROUTE_C5, SPOT_ROUTE_C4, SPOT_ROUTE_C2, 0, 0, 0, 0, 1014)
// 0x09accf68 lobby_spot_route_start_d
SPOT_ROUTE_START(lobby_spot_route_start_d, SPOT_ROUTE_D5, 0, SPOT_ROUTE_D2, 0, 0, 0, 0, 1015)

// 0x09acd028 lobby_spot_route_start_e: only spot 4 has a route, with the yaw 0xA38E.
KIT_ENTRIES(lobby_spot_route_start_e);
KIT_BODY(lobby_spot_route_start_e) {
  KIT_BEGIN(lobby_spot_route_start_e);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_sub::gs_char_slot_spot, psp_load_u32(RANK_SKIP_OBJECT_PTR), slot_of(ch()));
  if (reg(R_V0) == 4) {
    psp_store_u32(ch() + LOBBY_CHARACTER_ROUTE_TABLE, SPOT_ROUTE_E4);
    cs::set_yaw(ch(), 0xA38E);
  }
  if (psp_load_u32(ch() + LOBBY_CHARACTER_ROUTE_TABLE) != 0) {
    place_on_first_waypoint(ch());
    KIT_CALL_NOADDR_WITH(2, lobby_obj_set_motion, kit::reg(R_S0), 0, first_waypoint_action(ch()));
  }
  psp_store_u32(ch() + LOBBY_CHARACTER_ROUTE_FRAMES, 0);
  psp_store_u16(ch() + LOBBY_CHARACTER_ROUTE_INDEX, 0);
  psp_store_u8(ch() + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);
  KIT_CALL_NOADDR_WITH(3, psp_func_09ABD108, kit::reg(R_S0), 1001, 4, 0, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09acd0d8 lobby_spot_route_start_f
SPOT_ROUTE_START(lobby_spot_route_start_f, SPOT_ROUTE_F5, SPOT_ROUTE_F4, SPOT_ROUTE_F2, SPOT_ROUTE_F1, 0x4000,
                 SPOT_ROUTE_F0, 0xC001, 1077)

// animation_frame_window_test(the character's animator, layer 0, FRAME_NO): v0 1 once passed.
#define SLOT_PASSED(N, FRAME_NO)                             \
  reg(R_A0) = kit::add(ch(), LOBBY_CHARACTER_ANIMATOR);      \
  reg(R_A1) = 0;                                             \
  guest_regs.f[12] = (FRAME_NO);                             \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test)

// 0x09acbf68 lobby_idle_fidget_loop: motion 1044 looping, at its frame 336 one time in three the
// fidget 1045 (back to 1044 at its frame 140 one time in two) or 1046 after 1044 has ended. The
// end check after the choice applies to the sub-step just chosen, as the game does.
KIT_ENTRIES(lobby_idle_fidget_loop);
KIT_BODY(lobby_idle_fidget_loop) {
  KIT_BEGIN(lobby_idle_fidget_loop);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (sub_step(ch()) == 0) {
    psp_store_u8(ch() + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, kit::reg(R_S0), 1001, 8, 0, 0);
    set_sub_step(ch(), 1);
  } else if (sub_step(ch()) == 1) {
    KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, kit::reg(R_S0), 1044, 4, 0, 0);
    set_sub_step(ch(), 2);
  } else if (sub_step(ch()) == 2 || sub_step(ch()) == 3) {
    if (sub_step(ch()) == 2) {
      SLOT_PASSED(3, 336.0f);
      if (reg(R_V0) != 0) {
        KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
        const u32 r = (reg(R_V0) & 0xFFFF) % 3;
        set_sub_step(ch(), r == 2 ? 20 : (r == 1 ? 10 : 3));
      }
    }
    if (cs::layer0_ended(ch())) set_sub_step(ch(), kit::sub(sub_step(ch()), 1));
  } else if (sub_step(ch()) == 10) {
    KIT_CALL_NOADDR_WITH(5, psp_func_09ABD108, kit::reg(R_S0), 1045, 14, 0, 0);
    set_sub_step(ch(), 11);
  } else if (sub_step(ch()) == 11) {
    SLOT_PASSED(6, 140.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      if ((reg(R_V0) & 1) == 1) {
        KIT_CALL_NOADDR_WITH(8, psp_func_09ABD108, kit::reg(R_S0), 1044, 8, 34, 0);
        set_sub_step(ch(), 2);
      } else {
        set_sub_step(ch(), 12);
      }
    }
  } else if (sub_step(ch()) == 12) {
    if (cs::layer0_ended(ch())) set_sub_step(ch(), kit::sub(sub_step(ch()), 1));
  } else if (sub_step(ch()) == 20) {
    if (cs::layer0_ended(ch())) {
      KIT_CALL_NOADDR_WITH(9, psp_func_09ABD108, kit::reg(R_S0), 1046, 4, 0, 0);
      set_sub_step(ch(), 21);
    }
  } else if (sub_step(ch()) == 21) {
    if (cs::layer0_ended(ch())) {
      KIT_CALL_NOADDR_WITH(10, psp_func_09ABD108, kit::reg(R_S0), 1044, 4, 34, 0);
      set_sub_step(ch(), 2);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// An idle loop on its own route: placed on the route's waypoint 0 in its action, then the base
// motion BASE (blend BLEND) looping and, when it has ended, by a draw's low two bits: 2 the break
// at sub-step SUB2, 1 the break at sub-step SUB1 (1: none); the breaks at 10 (motion M10) and 20
// (motion M20, 0: not used) play out back to the base. In lobby state 6 every call hands the
// character to action 101.
#define IDLE_LOOP(F, ROUTE, BASE, BLEND, SUB2, SUB1, M10, M20)                                       \
  KIT_ENTRIES(F);                                                                                    \
  KIT_BODY(F) {                                                                                      \
    KIT_BEGIN(F);                                                                                    \
    KIT_FRAME_OPEN(route_steering::STEER_FRAME);                                                     \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                 \
    if (sub_step(ch()) == 0) {                                                                       \
      psp_store_u32(ch() + LOBBY_CHARACTER_ROUTE_TABLE, (ROUTE));                                    \
      place_on_first_waypoint(ch());                                                                 \
      KIT_CALL_NOADDR_WITH(1, lobby_obj_set_motion, kit::reg(R_S0), 0, first_waypoint_action(ch())); \
      psp_store_u32(ch() + LOBBY_CHARACTER_ROUTE_FRAMES, 0);                                         \
      psp_store_u16(ch() + LOBBY_CHARACTER_ROUTE_INDEX, 0);                                          \
      set_sub_step(ch(), 1);                                                                         \
    } else if (sub_step(ch()) == 1) {                                                                \
      psp_store_u8(ch() + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);                                      \
      KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, kit::reg(R_S0), BASE, BLEND, 0, 0);                 \
      set_sub_step(ch(), 2);                                                                         \
    } else if (sub_step(ch()) == 2) {                                                                \
      if (cs::layer0_ended(ch())) {                                                                  \
        KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);                    \
        const u32 r = reg(R_V0) & 3;                                                                 \
        set_sub_step(ch(), r == 2 ? (SUB2) : (r == 1 ? (SUB1) : 1));                                 \
      }                                                                                              \
    } else if (sub_step(ch()) == 10) {                                                               \
      KIT_CALL_NOADDR_WITH(4, psp_func_09ABD108, kit::reg(R_S0), M10, 4, 0, 0);                      \
      set_sub_step(ch(), 11);                                                                        \
    } else if (sub_step(ch()) == 20 && (M20) != 0) {                                                 \
      KIT_CALL_NOADDR_WITH(5, psp_func_09ABD108, kit::reg(R_S0), M20, 4, 0, 0);                      \
      set_sub_step(ch(), 21);                                                                        \
    } else if (sub_step(ch()) == 11 || (sub_step(ch()) == 21 && (M20) != 0)) {                       \
      if (cs::layer0_ended(ch())) set_sub_step(ch(), 1);                                             \
    }                                                                                                \
    if (psp_load_u32(cs::talk_context() + LOBBY_CONTEXT_MODE) == 6) {                                \
      KIT_CALL_NOADDR_WITH(6, lobby_obj_set_motion, kit::reg(R_S0), 0, 101);                         \
    }                                                                                                \
    KIT_FRAME_RETURN();                                                                              \
    KIT_END();                                                                                       \
  }

// 0x09acd1f0 lobby_idle_loop_three: 1049 with the breaks 1050 and 1051.
IDLE_LOOP(lobby_idle_loop_three, IDLE_LOOP_THREE_ROUTE, 1049, 10, 20, 10, 1050, 1051)
// 0x09acd3f0 lobby_idle_loop_two: 1052 with the break 1053.
IDLE_LOOP(lobby_idle_loop_two, IDLE_LOOP_TWO_ROUTE, 1052, 8, 10, 1, 1053, 0)

}  // namespace game::lobby_task
