// The actions of the first village character type (action 100 and 131 to 145) and their
// dispatcher: the idle stand, the route step and route walk, the facing of the area point, the
// rest until the own player has gone, the approach to the addressing player, the three event
// reactions, the pausing route walk, the fixed post and the route choice by the lobby event.
// Every routine here keeps the character in s0 in a 32-byte frame (route_steering.h).
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/stage_support/area_object.h"
#include "game/lobby_task/lobby_characters/route_steering.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;
namespace vf = eboot::vfpu_inline;
using route_steering::fl;
using route_steering::REACH;
using route_steering::waypoint;
using route_steering::waypoint_action;
using route_steering::store_turn;
using route_steering::steer_to_waypoint;
using route_steering::timed_turn_over;
using route_steering::half_countdown_done;

namespace {

u32 ch() { return reg(R_S0); }
bool player_in_action_9_or_10(u32 player) {
  const u32 a = psp_load_u8(player + PLAYER_CHARACTER_ACTION_NUMBER);
  return a == 9 || a == 10;
}

}  // namespace

// The own player's (s1) action change (virtual slot 27) with A1, A2 and A3.
#define FT_PLAYER_ACTION(N, A1, A2, A3) \
  reg(R_A0) = reg(R_S1);                \
  reg(R_A1) = (A1);                     \
  reg(R_A2) = (A2);                     \
  reg(R_A3) = (A3);                     \
  KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(reg(R_A0)) + PLAYER_CHARACTER_VT_SET_ACTION))
// The talk page on screen refreshed from the lobby's talk fields, unless progress flag 29 is set.
#define FT_TALK_REFRESH(N)                                                                 \
  KIT_CALL_NOADDR_WITH(N##0, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 29); \
  if (reg(R_V0) == 0) {                                                                    \
    psp_store_u32(cs::talk_context() + LOBBY_CONTEXT_TALK_TYPING, 0xFFFFFFFF);             \
    reg(R_A0) = cs::talk_context();                                                        \
    reg(R_A1) = psp_load_u16(reg(R_A0) + LOBBY_CONTEXT_TALK_PAGE);                         \
    KIT_CALL_NOADDR(N##1, talk_page_text);                                                 \
    psp_store_u32(cs::talk_context() + LOBBY_CONTEXT_TALK_PAGE_TEXT, reg(R_V0));           \
    reg(R_A0) = cs::talk_context();                                                        \
    reg(R_A1) = psp_load_u16(reg(R_A0) + LOBBY_CONTEXT_TALK_PAGE);                         \
    KIT_CALL_NOADDR(N##2, talk_page_kind);                                                 \
    reg(R_A3) = reg(R_V0);                                                                 \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                            \
    reg(R_A1) = psp_load_u32(cs::talk_context() + LOBBY_CONTEXT_TALK_PAGE_TEXT);           \
    reg(R_A2) = psp_load_u32(cs::talk_context() + LOBBY_CONTEXT_TALK_TYPING);              \
    reg(R_T0) = psp_load_u8(cs::talk_context() + LOBBY_CONTEXT_TALK_CHOICE);               \
    KIT_CALL_NOADDR(N##3, eboot::ui_list_cursor_update);                                   \
    psp_store_u8(cs::talk_context() + LOBBY_CONTEXT_TALK_BUSY, reg(R_V0));                 \
  }

// 0x09ac78f8 lobby_char_actions_100_145: the routine of the action number; 131 and every number
// without one of its own stand idle.
KIT_BODY(lobby_char_actions_100_145) {
  KIT_ENTER(lobby_char_actions_100_145);
  const u32 a = psp_load_u8(reg(R_A0) + LOBBY_CHARACTER_ACTION_NUMBER);
  if (a == 100) KIT_TAIL(lobby_approach_and_face_player);
  if (a == 132) KIT_TAIL(lobby_route_step_to_next);
  if (a == 133 || a == 134) {
    reg(R_A1) = a == 134 ? 1 : 0;
    KIT_TAIL(lobby_rest_until_player_leaves);
  }
  if (a == 135) KIT_TAIL(lobby_event_427_reaction);
  if (a == 136) KIT_TAIL(lobby_event_428_talk_a);
  if (a == 137) KIT_TAIL(lobby_event_428_talk_b);
  if (a == 138) KIT_TAIL(lobby_face_area_point);
  if (a == 139) KIT_TAIL(lobby_route_walk_e);
  if (a == 140) KIT_TAIL(lobby_route_walk_pausing);
  if (a == 141) KIT_TAIL(lobby_follow_player);
  if (a == 142) KIT_TAIL(lobby_follow_char4);
  if (a == 143) KIT_TAIL(lobby_gesture_beside_char4);
  if (a == 144) KIT_TAIL(lobby_stand_at_post);
  if (a == 145) KIT_TAIL(lobby_choose_route_by_event);
  KIT_TAIL(lobby_stand_idle);
}

// 0x09ac7ac0 lobby_stand_idle: motion 1001 once, then nothing.
KIT_ENTRIES(lobby_stand_idle);
KIT_BODY(lobby_stand_idle) {
  KIT_BEGIN(lobby_stand_idle);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    cs::set_step(ch(), 1);
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, kit::reg(R_S0), 1001, 2, 0, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac7b10 lobby_route_step_to_next: on to the next waypoint (the end marker wraps to the first)
// and walked there in motion 1003, steering a tenth a frame; within 50.0 its action takes over.
KIT_ENTRIES(lobby_route_step_to_next);
KIT_BODY(lobby_route_step_to_next) {
  KIT_BEGIN(lobby_route_step_to_next);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    psp_store_u8(ch() + LOBBY_CHARACTER_NO_TALK, 1);
    cs::set_step(ch(), 1);
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, kit::reg(R_S0), 1001, 8, 0, 0);
  } else if (cs::step_of(ch()) == 1) {
    psp_store_u8(ch() + LOBBY_CHARACTER_NO_TALK, 1);
    psp_store_u16(ch() + LOBBY_CHARACTER_ROUTE_INDEX, kit::add(psp_load_u16(ch() + LOBBY_CHARACTER_ROUTE_INDEX), 1));
    if (waypoint_action(ch()) == LOBBY_ROUTE_RECORD_END) psp_store_u16(ch() + LOBBY_CHARACTER_ROUTE_INDEX, 0);
    psp_store_u32(ch() + LOBBY_CHARACTER_ROUTE_FRAMES, 0);
    cs::set_step(ch(), 2);
    KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, kit::reg(R_S0), 1003, 8, 0, 0);
  } else if (cs::step_of(ch()) == 2) {
    psp_store_u8(ch() + LOBBY_CHARACTER_NO_TALK, 1);
    steer_to_waypoint(ch());
    if (cs::distance_to(ch(), waypoint(ch())) <= REACH) {
      KIT_CALL_NOADDR_WITH(3, lobby_obj_set_motion, kit::reg(R_S0), 0, waypoint_action(ch()) & 0xFFFF);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac9198 lobby_route_walk_e: the route walked in motion 1015, steering a tenth a frame, each
// waypoint within 50.0 handed to the route advance.
KIT_ENTRIES(lobby_route_walk_e);
KIT_BODY(lobby_route_walk_e) {
  KIT_BEGIN(lobby_route_walk_e);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    cs::set_step(ch(), 1);
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, kit::reg(R_S0), 1015, 2, 0, 0);
  } else if (cs::step_of(ch()) == 1) {
    steer_to_waypoint(ch());
    if (cs::distance_to(ch(), waypoint(ch())) <= REACH) {
      reg(R_A0) = ch();
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(2, lobby_char_route_advance);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac8e48 lobby_face_area_point: a ten-frame turn towards the current area's point in motion
// 1015, held 700 frames, then motion 1001. The area's descriptor is asked on every call; the
// point record lives in s1.
KIT_ENTRIES(lobby_face_area_point);
KIT_BODY(lobby_face_area_point) {
  KIT_BEGIN(lobby_face_area_point);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
  reg(R_S1) = psp_load_u32(reg(R_V0) + STAGE_DESCRIPTOR_ENTRIES);
  if (cs::step_of(ch()) == 0) {
    cs::set_step(ch(), 1);
    cs::set_turn_frames(ch(), 10);
    store_turn(ch(), fl(reg(R_S1) + STAGE_DESC_ENTRY_POSITION), fl(reg(R_S1) + STAGE_DESC_ENTRY_POSITION + 8));
    KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, kit::reg(R_S0), 1015, 2, 0, 0);
  } else if (cs::step_of(ch()) == 1) {
    if (timed_turn_over(ch())) {
      cs::set_countdown(ch(), 0);
      cs::set_step(ch(), 2);
    }
  } else if (cs::step_of(ch()) == 2) {
    const u32 count = kit::add(psp_load_u32(ch() + LOBBY_CHARACTER_ACTION_COUNTDOWN), 1);
    cs::set_countdown(ch(), count);
    if (kit::as_signed(count) >= 700) {
      cs::set_step(ch(), 3);
      KIT_CALL_NOADDR_WITH(3, psp_func_09ABD108, kit::reg(R_S0), 1001, 4, 0, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac7eb8 lobby_rest_until_player_leaves: a1 = the variant (0 action 133, 1 action 134, in
// s2). Rests in motion 1074 with the rest flag set until the own player has gone more than 130.0
// from the anchor (in lobby state 15: until the player's action is neither 9 nor 10; without
// progress flag 29: at once), gets up in 1073 and hands over to action 141 30 frames after it.
KIT_ENTRIES(lobby_rest_until_player_leaves);
KIT_BODY(lobby_rest_until_player_leaves) {
  KIT_BEGIN(lobby_rest_until_player_leaves);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S2) = reg(R_A1);
  RS_OWN_PLAYER(1, R_S1);
  if (cs::step_of(ch()) == 0) {
    cs::set_step(ch(), 1);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_flags_set, reg(R_S0), LOBBY_CHARACTER_FLAG_SET_HOLD);
    if (reg(R_S2) == 1) {
      KIT_CALL_NOADDR_WITH(3, psp_func_09ABD108, kit::reg(R_S0), 1074, 14, 0, 0);
    } else if (reg(R_S2) == 0) {
      KIT_CALL_NOADDR_WITH(4, psp_func_09ABD108, kit::reg(R_S0), 1074, 0, 88, 0);
    }
  } else if (cs::step_of(ch()) == 1) {
    if (psp_load_u32(cs::talk_context() + LOBBY_CONTEXT_MODE) == 15) {
      if (player_in_action_9_or_10(reg(R_S1))) goto leave;
    } else {
      KIT_CALL_NOADDR_WITH(5, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 29);
      if (reg(R_V0) != 0 &&
          vf::distance(reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD, ch() + LOBBY_CHARACTER_WALK_TARGET) <= 130.0f) {
        goto leave;
      }
    }
    KIT_CALL_NOADDR_WITH(6, eboot::actor_flags_clear, reg(R_S0), LOBBY_CHARACTER_FLAG_SET_HOLD);
    KIT_CALL_NOADDR_WITH(7, psp_func_09ABD108, kit::reg(R_S0), 1073, 4, 0, 0);
    cs::set_step(ch(), 2);
  } else if (cs::step_of(ch()) == 2) {
    if (cs::layer0_ended(ch())) {
      KIT_CALL_NOADDR_WITH(8, psp_func_09ABD108, kit::reg(R_S0), 1001, 10, 0, 0);
      psp_store_u16(ch() + LOBBY_CHARACTER_HALF_1268, 30);
      cs::set_step(ch(), 3);
    }
  } else if (cs::step_of(ch()) == 3) {
    if (half_countdown_done(ch() + LOBBY_CHARACTER_HALF_1268)) {
      KIT_CALL_NOADDR_WITH(9, lobby_obj_set_motion, kit::reg(R_S0), 0, 141);
    }
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac8130 lobby_approach_and_face_player (action 100): a ten-frame turn towards the object
// that addressed the character in motion 1002, a step back to 78.0 from the own player (a
// 20-frame glide in motion 1010) once it stands closer, then facing the player a fifth a frame;
// the talk page refreshed on every call.
KIT_ENTRIES(lobby_approach_and_face_player);
KIT_BODY(lobby_approach_and_face_player) {
  KIT_BEGIN(lobby_approach_and_face_player);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(ch() + LOBBY_CHARACTER_NO_TALK, 1);
  RS_OWN_PLAYER(1, R_S1);
  if (cs::step_of(ch()) == 0) {
    psp_store_float(ch() + LOBBY_CHARACTER_ANIM_SPEED, 1.0f);
    cs::set_step(ch(), 1);
    FT_PLAYER_ACTION(2, 0, 31, 0);
    cs::set_turn_frames(ch(), 10);
    {
      const u32 t = psp_load_u32(ch() + LOBBY_CHARACTER_ADDRESSER);
      store_turn(ch(), fl(t + LOBBY_CHARACTER_POSITION), fl(t + LOBBY_CHARACTER_POSITION + 8));
    }
    KIT_CALL_NOADDR_WITH(3, psp_func_09ABD108, kit::reg(R_S0), 1002, 2, 0, 0);
  } else if (cs::step_of(ch()) == 1) {
    if (timed_turn_over(ch())) cs::set_step(ch(), 2);
  } else if (cs::step_of(ch()) == 2) {
    const u32 p = reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD;
    if (vf::distance(p, ch() + LOBBY_CHARACTER_POSITION) < 78.0f) {
      const f32 dx = fl(ch() + LOBBY_CHARACTER_POSITION) - fl(p);
      const f32 dy = fl(ch() + LOBBY_CHARACTER_POSITION + 4) - fl(p + 4);
      const f32 dz = fl(ch() + LOBBY_CHARACTER_POSITION + 8) - fl(p + 8);
      const f32 squares = dx * dx + dy * dy + dz * dz;
      const f32 scale = squares == 0.0f ? 0.0f : vf::unary(vf::VRSQ, squares);
      psp_store_float(ch() + LOBBY_CHARACTER_MOVE_TARGET, fl(p) + 78.0f * (dx * scale));
      psp_store_float(ch() + LOBBY_CHARACTER_MOVE_TARGET + 4, fl(ch() + LOBBY_CHARACTER_POSITION + 4));
      psp_store_float(ch() + LOBBY_CHARACTER_MOVE_TARGET + 8, fl(p + 8) + 78.0f * (dz * scale));
      psp_store_float(ch() + LOBBY_CHARACTER_MOVE_TARGET + 12, 0.0f);
      reg(R_A0) = ch();
      reg(R_A1) = 20;
      KIT_CALL_NOADDR(4, lobby_obj_move_setup);
      KIT_CALL_NOADDR_WITH(5, psp_func_09ABD108, kit::reg(R_S0), 1010, 4, 0, 0);
      cs::set_step(ch(), 3);
    }
  } else if (cs::step_of(ch()) == 3) {
    const u32 d = kit::sext16(kit::sub(cs::facing_yaw(ch(), fl(reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD),
                                                      fl(reg(R_S1) + PLAYER_CHARACTER_Z)),
                                       cs::yaw(ch())));
    kit::div(d, 5);
    cs::set_yaw(ch(), kit::add(cs::yaw(ch()), guest_regs.lo));
  }
  FT_TALK_REFRESH(6);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac8848 lobby_event_427_reaction (action 135): event kind 1 and progress flag 427, motion
// 1014 at three times its speed for 20 frames, 1018 with the own player's reaction, 1001, then,
// once the player's action is 0, action 139 on its own route (character 139) or 138. Marks are
// thrown off every 3 to 7 frames while the step is below 3.
KIT_ENTRIES(lobby_event_427_reaction);
KIT_BODY(lobby_event_427_reaction) {
  KIT_BEGIN(lobby_event_427_reaction);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (cs::step_of(ch()) < 3 && half_countdown_done(ch() + LOBBY_CHARACTER_HALF_1268)) {
    reg(R_A0) = ch();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, game_sub::spawn_class19_on_entity_unit);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(2, eboot::random16);
    psp_store_u16(ch() + LOBBY_CHARACTER_HALF_1268, kit::add((reg(R_V0) & 0xFFFF) % 5, 3));
  }
  RS_OWN_PLAYER(3, R_S1);
  if (cs::step_of(ch()) == 0) {
    psp_store_u8(cs::talk_context() + LOBBY_CONTEXT_PROGRESS_STAGE, 1);
    KIT_CALL_NOADDR_WITH(4, eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 427);
    cs::set_step(ch(), 1);
    psp_store_float(ch() + LOBBY_CHARACTER_ANIM_SPEED, 3.0f);
    KIT_CALL_NOADDR_WITH(5, psp_func_09ABD108, kit::reg(R_S0), 1014, 4, 38, 0);
    cs::set_countdown(ch(), 20);
  } else if (cs::step_of(ch()) == 1) {
    if (cs::countdown_done(ch())) {
      cs::set_step(ch(), 2);
      psp_store_float(ch() + LOBBY_CHARACTER_ANIM_SPEED, 1.0f);
      KIT_CALL_NOADDR_WITH(6, psp_func_09ABD108, kit::reg(R_S0), 1018, 4, 0, 0);
      FT_PLAYER_ACTION(7, 0, 30, 1);
    }
  } else if (cs::step_of(ch()) == 2) {
    if (cs::layer0_ended(ch())) {
      KIT_CALL_NOADDR_WITH(8, psp_func_09ABD108, kit::reg(R_S0), 1001, 4, 0, 0);
      cs::set_step(ch(), 3);
    }
  } else if (cs::step_of(ch()) == 3) {
    if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_NUMBER) == 0) {
      if (psp_load_u16(ch() + LOBBY_CHARACTER_AREA) == 139) {
        psp_store_u32(ch() + LOBBY_CHARACTER_ROUTE_TABLE, psp_load_u32(EVENT427_ROUTE));
        KIT_CALL_NOADDR_WITH(9, lobby_obj_set_motion, kit::reg(R_S0), 0, 139);
        psp_store_u32(ch() + LOBBY_CHARACTER_ROUTE_FRAMES, 0);
        psp_store_u16(ch() + LOBBY_CHARACTER_ROUTE_INDEX, 0);
      } else {
        KIT_CALL_NOADDR_WITH(10, lobby_obj_set_motion, kit::reg(R_S0), 0, 138);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// Step 0 of the event-428 talks: event kind 2, progress flag 428 and, unless flag 29 is set, page
// 5 of the character's talk script prepared.
#define FT_EVENT428_OPEN(N)                                                                  \
  psp_store_u8(cs::talk_context() + LOBBY_CONTEXT_PROGRESS_STAGE, 2);                        \
  KIT_CALL_NOADDR_WITH(N##0, eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 428);   \
  KIT_CALL_NOADDR_WITH(N##1, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 29);   \
  if (reg(R_V0) == 0) {                                                                      \
    reg(R_A0) = cs::talk_context();                                                          \
    reg(R_A1) = psp_load_u8(ch() + LOBBY_CHARACTER_TALK_ID);                                 \
    KIT_CALL_NOADDR(N##2, talk_find_script);                                                 \
    psp_store_u32(cs::talk_context() + LOBBY_CONTEXT_TALK_SCRIPT, reg(R_V0));                \
    psp_store_u16(cs::talk_context() + LOBBY_CONTEXT_TALK_PAGE, 5);                          \
    psp_store_u32(cs::talk_context() + LOBBY_CONTEXT_TALK_TYPING, 0);                        \
    psp_store_u8(cs::talk_context() + LOBBY_CONTEXT_TALK_CHOICE, 0);                         \
  }                                                                                          \
  cs::set_step(ch(), 1)
// The event's close: motion 1001 with BLEND, the camera shake, the lobby state reset, step NEXT,
// and (once) progress flag 29 with lobby message 14.
#define FT_EVENT428_CLOSE(N, BLEND, NEXT)                                                   \
  KIT_CALL_NOADDR_WITH(N##0, psp_func_09ABD108, kit::reg(R_S0), 1001, BLEND, 0, 0);         \
  reg(R_A0) = psp_load_u32(CAMERA_PTR);                                                     \
  reg(R_A1) = 0;                                                                            \
  KIT_CALL_NOADDR(N##1, eboot::camera_shake_request);                                       \
  psp_store_u8(cs::talk_context() + LOBBY_CONTEXT_BUSY, 0);                                 \
  psp_store_u32(cs::talk_context() + LOBBY_CONTEXT_MODE, 0);                                \
  cs::set_step(ch(), (NEXT));                                                               \
  KIT_CALL_NOADDR_WITH(N##2, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 29);  \
  if (reg(R_V0) == 0) {                                                                     \
    KIT_CALL_NOADDR_WITH(N##3, eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR), 29); \
    reg(R_A0) = cs::talk_context();                                                         \
    reg(R_A1) = 14;                                                                         \
    KIT_CALL_NOADDR(N##4, lobby_post_msg);                                                  \
  }
// The hand-over to action 141 with the relocation grace of 16 frames.
#define FT_EVENT428_END(N)                                               \
  KIT_CALL_NOADDR_WITH(N, lobby_obj_set_motion, kit::reg(R_S0), 0, 141); \
  psp_store_u16(ch() + LOBBY_CHARACTER_HALF_1266, 16)

// 0x09ac8a48 lobby_event_428_talk_a (action 136): page 5 shown, motion 1011 with a mark, 1007
// held 100 frames, the event's close, and action 141 once 1001 has played.
KIT_ENTRIES(lobby_event_428_talk_a);
KIT_BODY(lobby_event_428_talk_a) {
  KIT_BEGIN(lobby_event_428_talk_a);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    FT_EVENT428_OPEN(1);
    KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, kit::reg(R_S0), 1011, 4, 0, 0);
    reg(R_A0) = ch();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(3, game_sub::spawn_class19_on_entity_unit);
  } else if (cs::step_of(ch()) == 1) {
    if (cs::layer0_ended(ch())) {
      KIT_CALL_NOADDR_WITH(4, psp_func_09ABD108, kit::reg(R_S0), 1007, 6, 0, 0);
      cs::set_step(ch(), 2);
      cs::set_countdown(ch(), 100);
    }
  } else if (cs::step_of(ch()) == 2) {
    if (cs::countdown_done(ch())) {
      FT_EVENT428_CLOSE(5, 24, 3);
    }
  } else if (cs::step_of(ch()) == 3) {
    if (cs::layer0_ended(ch())) {
      FT_EVENT428_END(6);
    }
  }
  FT_TALK_REFRESH(7);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac8c68 lobby_event_428_talk_b (action 137): action 136 without its wait: motion 1075 with
// a mark of scale 3.0, the close once it has played, action 141 once 1001 has.
KIT_ENTRIES(lobby_event_428_talk_b);
KIT_BODY(lobby_event_428_talk_b) {
  KIT_BEGIN(lobby_event_428_talk_b);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    FT_EVENT428_OPEN(1);
    KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, kit::reg(R_S0), 1075, 4, 0, 0);
    reg(R_A0) = ch();
    reg(R_A1) = 0;
    guest_regs.f[12] = 3.0f;
    KIT_CALL_NOADDR(3, game_sub::spawn_class19_on_entity);
  } else if (cs::step_of(ch()) == 1) {
    if (cs::layer0_ended(ch())) {
      FT_EVENT428_CLOSE(4, 4, 2);
    }
  } else if (cs::step_of(ch()) == 2) {
    if (cs::layer0_ended(ch())) {
      FT_EVENT428_END(5);
    }
  }
  FT_TALK_REFRESH(6);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The leg's end of the pausing walk: the waypoint's action goes on (the walk restarts at step 0
// when it is this action), the leg counter cleared.
#define FT_PAUSING_LEG_END(N)                                                                         \
  if ((waypoint_action(ch()) & 0xFF) == psp_load_u8(ch() + LOBBY_CHARACTER_ACTION_NUMBER)) {          \
    cs::set_step(ch(), 0);                                                                            \
  } else {                                                                                            \
    KIT_CALL_NOADDR_WITH(N, lobby_obj_set_motion, kit::reg(R_S0), 0, waypoint_action(ch()) & 0xFFFF); \
  }                                                                                                   \
  psp_store_u32(ch() + LOBBY_CHARACTER_ROUTE_FRAMES, 0)
// 0x09ac94c0 lobby_route_walk_pausing (action 140): the route walked in motion 1003, one waypoint
// in two (by a random bit) followed by a pause of 310 to 341 frames in motion 1007; the route's
// end wraps to its first waypoint without a pause.
KIT_ENTRIES(lobby_route_walk_pausing);
KIT_BODY(lobby_route_walk_pausing) {
  KIT_BEGIN(lobby_route_walk_pausing);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    cs::set_step(ch(), 1);
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, kit::reg(R_S0), 1003,
                         psp_load_u16(ch() + LOBBY_CHARACTER_MOTION_CODE) == 1007 ? 8 : 4, 0, 0);
  } else if (cs::step_of(ch()) == 1) {
    steer_to_waypoint(ch());
    if (cs::distance_to(ch(), waypoint(ch())) > REACH) goto leave;
    psp_store_u16(ch() + LOBBY_CHARACTER_ROUTE_INDEX, kit::add(psp_load_u16(ch() + LOBBY_CHARACTER_ROUTE_INDEX), 1));
    if (waypoint_action(ch()) == LOBBY_ROUTE_RECORD_END) {
      psp_store_u16(ch() + LOBBY_CHARACTER_ROUTE_INDEX, 0);
    } else {
      KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      if ((reg(R_V0) & 1) != 0) {
        cs::set_step(ch(), 2);
        KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
        cs::set_countdown(ch(), kit::add(reg(R_V0) & 31, 310));
        KIT_CALL_NOADDR_WITH(4, psp_func_09ABD108, kit::reg(R_S0), 1007, 10, 0, 0);
        goto leave;
      }
    }
    FT_PAUSING_LEG_END(5);
  } else if (cs::step_of(ch()) == 2) {
    if (cs::countdown_done(ch())) {
      FT_PAUSING_LEG_END(6);
    }
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09acb1a0 lobby_stand_at_post (action 144): placed once at (1960.0, y, 948.0) facing 0x9000 in
// motion 1001, without a route.
KIT_ENTRIES(lobby_stand_at_post);
KIT_BODY(lobby_stand_at_post) {
  KIT_BEGIN(lobby_stand_at_post);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::actor_flags_clear, reg(R_S0), LOBBY_CHARACTER_FLAG_SET_HOLD);
    psp_store_u16(ch() + LOBBY_CHARACTER_MOTION_CODE, 0);
    KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, kit::reg(R_S0), 1001, 0, 0, 0);
    psp_store_float(ch() + LOBBY_CHARACTER_POSITION, 1960.0f);
    psp_store_float(ch() + LOBBY_CHARACTER_POSITION + 8, 948.0f);
    cs::set_yaw(ch(), 0x9000);
    psp_store_u32(ch() + LOBBY_CHARACTER_ROUTE_TABLE, 0);
    cs::set_step(ch(), 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09acb228 lobby_choose_route_by_event (action 145): in lobby event 2 the follow route and
// action 141, otherwise the pausing walk's route and action 140, from its first waypoint.
KIT_ENTRIES(lobby_choose_route_by_event);
KIT_BODY(lobby_choose_route_by_event) {
  KIT_BEGIN(lobby_choose_route_by_event);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(cs::talk_context() + LOBBY_CONTEXT_PROGRESS_STAGE) == 2) {
    psp_store_u32(ch() + LOBBY_CHARACTER_ROUTE_TABLE, psp_load_u32(SPECIAL_ROUTES));
    KIT_CALL_NOADDR_WITH(1, lobby_obj_set_motion, kit::reg(R_S0), 0, 141);
  } else {
    psp_store_u32(ch() + LOBBY_CHARACTER_ROUTE_TABLE, psp_load_u32(PAUSING_WALK_ROUTE));
    KIT_CALL_NOADDR_WITH(2, lobby_obj_set_motion, kit::reg(R_S0), 0, 140);
  }
  psp_store_u32(ch() + LOBBY_CHARACTER_ROUTE_FRAMES, 0);
  psp_store_u16(ch() + LOBBY_CHARACTER_ROUTE_INDEX, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
