// The village characters' behaviour variants: the per-frame variant update (a handler by kind and
// variant through the variant tables, then the route timer), the action handlers of actions 100
// to 114 through the action table, the route walk, the face-the-player reaction, the fidget
// variant, and the route table's advance with the availability query. Main thread only, while
// the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/lobby_characters/char_steps.h"
#include "game_records/eboot/game_state.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;

namespace {

u32 route_table(u32 ch) { return psp_load_u32(ch + LOBBY_CHARACTER_ROUTE_TABLE); }
// The current route record.
u32 route_record(u32 ch) {
  return kit::add(route_table(ch),
                  kit::mul(kit::sext16(psp_load_u16(ch + LOBBY_CHARACTER_ROUTE_INDEX)), LOBBY_ROUTE_RECORD_SIZE));
}
u32 action_number(u32 ch) { return psp_load_u8(ch + LOBBY_CHARACTER_ACTION_NUMBER); }
u32 talk_type() { return psp_load_u32(cs::talk_context() + LOBBY_CONTEXT_MODE); }
// The turn towards (tx, tz) a tenth at a time, kept in the turn step.
void aim_turn(u32 ch, f32 tx, f32 tz) { psp_store_u16(ch + LOBBY_CHARACTER_TURN_STEP, cs::facing_turn(ch, tx, tz)); }

}  // namespace

// 0x09abea68 lobby_char_variant_update: the reaction mark cleared, the variant's case entry
// (VARIANT_HANDLERS_KIND0 for kind 0, VARIANT_HANDLERS for the rest; a1 = the table) or none,
// then the route step 0x09abeb78: while the action is not 100 or 101 the frames on a timed
// record are counted and the route advances when they are up. 32-byte frame: s0 the character
// +16, ra +28.
constexpr kit::frame_layout LOBBY_CHAR_VARIANT_UPDATE_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(lobby_char_variant_update, inner(0x09abeab0), inner(0x09abeac0), inner(0x09abead0), inner(0x09abeafc),
            inner(0x09abeb0c), inner(0x09abeb1c), inner(0x09abeb2c), inner(0x09abeb3c), inner(0x09abeb4c),
            inner(0x09abeb5c), inner(0x09abeb6c), inner(0x09abeb74), inner(0x09abeb78));
KIT_BODY(lobby_char_variant_update) {
  KIT_BEGIN(lobby_char_variant_update);
  KIT_FRAME_OPEN(LOBBY_CHAR_VARIANT_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_NO_TALK, 0);
  if (psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_KIND) != 0) goto other_kinds;
  reg(R_V0) = psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_BEHAVIOUR_VARIANT);
  if (reg(R_V0) >= 6) goto no_case;
  reg(R_A1) = VARIANT_HANDLERS_KIND0;
  KIT_JUMP(psp_load_u32(VARIANT_HANDLERS_KIND0 + 4 * reg(R_V0)));

// A case entry: its handler on the character, then the route step.
#define VARIANT_CASE(A, N, HANDLER) \
  KIT_LABEL(A);                     \
  reg(R_A0) = reg(R_S0);            \
  KIT_CALL_NOADDR(N, HANDLER);      \
  goto no_case

  VARIANT_CASE(0x09abeab0, 1, lobby_char_fidget_update);
  VARIANT_CASE(0x09abeac0, 2, lobby_char_run_action);
other_kinds:
  KIT_LABEL(0x09abead0);  // kinds other than 0
  reg(R_V0) = psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_BEHAVIOUR_VARIANT);
  if (reg(R_V0) >= 9) goto no_case;
  reg(R_A1) = VARIANT_HANDLERS;
  KIT_JUMP(psp_load_u32(VARIANT_HANDLERS + 4 * reg(R_V0)));
  VARIANT_CASE(0x09abeafc, 3, lobby_char_actions_face_1007);
  VARIANT_CASE(0x09abeb0c, 4, lobby_char_actions_listen);
  VARIANT_CASE(0x09abeb1c, 5, lobby_char_actions_side_turn);
  VARIANT_CASE(0x09abeb2c, 6, lobby_char_actions_face_1029);
  VARIANT_CASE(0x09abeb3c, 7, lobby_char_actions_118_130);
  VARIANT_CASE(0x09abeb4c, 8, lobby_char_actions_random_idle);
  VARIANT_CASE(0x09abeb5c, 9, lobby_char_actions_162_172);
  KIT_LABEL(0x09abeb6c);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(10, lobby_char_actions_132_145);
no_case:
  KIT_LABEL(0x09abeb74);  // a1 = the route table
  reg(R_A1) = route_table(reg(R_S0));
  KIT_LABEL(0x09abeb78);  // the route step
  if (reg(R_A1) != 0 && action_number(reg(R_S0)) != 101 && action_number(reg(R_S0)) != 100) {
    const u32 record = kit::add(reg(R_A1), kit::mul(kit::sext16(psp_load_u16(reg(R_S0) + LOBBY_CHARACTER_ROUTE_INDEX)),
                                                     LOBBY_ROUTE_RECORD_SIZE));
    const u32 frames = psp_load_u32(record + LOBBY_ROUTE_RECORD_FRAMES);
    if (frames != 0) {
      const u32 spent = kit::add(psp_load_u32(reg(R_S0) + LOBBY_CHARACTER_ROUTE_FRAMES), 1);
      psp_store_u32(reg(R_S0) + LOBBY_CHARACTER_ROUTE_FRAMES, spent);
      if (kit::as_signed(spent) >= kit::as_signed(frames)) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 1;
        KIT_CALL_NOADDR(11, lobby_char_route_advance);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
#undef VARIANT_CASE
}

// 0x09abebf0 lobby_char_route_advance: a1's low byte (signed) added to the route index, the end
// marker wrapping to record 0; the record's action requested when its low byte differs from the
// current one; a non-zero a1 restarts the record's frame count. 32-byte frame: s0 the character
// +16, s1 a1 +20, ra +28.
constexpr kit::frame_layout LOBBY_CHAR_ROUTE_ADVANCE_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}}};
KIT_BODY(lobby_char_route_advance) {
  KIT_BEGIN(lobby_char_route_advance);
  KIT_FRAME_OPEN(LOBBY_CHAR_ROUTE_ADVANCE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u16(reg(R_S0) + LOBBY_CHARACTER_ROUTE_INDEX,
                kit::add(kit::sext16(psp_load_u16(reg(R_S0) + LOBBY_CHARACTER_ROUTE_INDEX)), kit::sext8(reg(R_S1))));
  if (psp_load_u32(route_record(reg(R_S0)) + LOBBY_ROUTE_RECORD_ACTION) == LOBBY_ROUTE_RECORD_END) {
    psp_store_u16(reg(R_S0) + LOBBY_CHARACTER_ROUTE_INDEX, 0);
  }
  reg(R_V0) = psp_load_u32(route_record(reg(R_S0)) + LOBBY_ROUTE_RECORD_ACTION);
  if ((reg(R_V0) & 0xFF) != action_number(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(1, lobby_obj_set_motion, kit::reg(R_S0), 0, reg(R_V0) & 0xFFFF);
  }
  if (reg(R_S1) != 0) psp_store_u32(reg(R_S0) + LOBBY_CHARACTER_ROUTE_FRAMES, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abea20 lobby_char_available: 0 for a member's character or while the member-state
// object's word +108 is 7, else 1. 32-byte frame: ra +28.
constexpr kit::frame_layout LOBBY_CHAR_AVAILABLE_FRAME{32, {{R_RA, 28}}};
KIT_BODY(lobby_char_available) {
  KIT_BEGIN(lobby_char_available);
  KIT_FRAME_OPEN(LOBBY_CHAR_AVAILABLE_FRAME);
  if (psp_load_u8(reg(R_A0) + LOBBY_CHARACTER_MEMBER_INDEX) != 0) {
    reg(R_V0) = 0;
  } else {
    reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    KIT_CALL_NOADDR(1, game_sub::object_get_word108);
    reg(R_V0) = reg(R_V0) == 7 ? 0 : 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abeca0 lobby_char_run_action: the handler of action 100 + n through ACTION_HANDLERS_100
// (a1 passed on as found), any other action the idle of variant 0. 32-byte frame: s0 the
// character +16, ra +28; 0x09abed94 reloads ra, 0x09abed98 restores s0 and returns.
constexpr kit::frame_layout LOBBY_CHAR_RUN_ACTION_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(lobby_char_run_action, inner(0x09abecd8), inner(0x09abecdc), inner(0x09abecec), inner(0x09abecfc),
            inner(0x09abed0c), inner(0x09abed1c), inner(0x09abed2c), inner(0x09abed3c), inner(0x09abed4c),
            inner(0x09abed5c), inner(0x09abed6c), inner(0x09abed7c), inner(0x09abed8c), inner(0x09abed94),
            inner(0x09abed98));
KIT_BODY(lobby_char_run_action) {
  KIT_BEGIN(lobby_char_run_action);
  KIT_FRAME_OPEN(LOBBY_CHAR_RUN_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = kit::sub(action_number(reg(R_S0)), 100);
  if (reg(R_V0) < 15) KIT_JUMP(psp_load_u32(ACTION_HANDLERS_100 + 4 * reg(R_V0)));
  reg(R_A1) = 0;
  goto idle;

// A case entry: HANDLER(the character, VARIANT), then the closing steps.
#define ACTION_CASE(A, N, HANDLER, VARIANT) \
  KIT_LABEL(A);                             \
  reg(R_A0) = reg(R_S0);                    \
  reg(R_A1) = (VARIANT);                    \
  KIT_CALL_NOADDR(N, HANDLER);              \
  goto leave

  KIT_LABEL(0x09abecd8);
  reg(R_A1) = 0;
idle:
  KIT_LABEL(0x09abecdc);  // the idle with the a1 it finds
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, lobby_action_idle);
  goto leave;
  ACTION_CASE(0x09abecec, 2, lobby_action_idle, 2);
  ACTION_CASE(0x09abecfc, 3, lobby_action_idle, 3);
  ACTION_CASE(0x09abed0c, 4, lobby_action_play_659, 0);
  ACTION_CASE(0x09abed1c, 5, lobby_action_play_660, 0);
  ACTION_CASE(0x09abed2c, 6, lobby_action_walk_route, 0);
  ACTION_CASE(0x09abed3c, 7, lobby_action_walk_route, 1);
  ACTION_CASE(0x09abed4c, 8, lobby_action_wait_type6, 0);
  ACTION_CASE(0x09abed5c, 9, lobby_action_wait_type6, 1);
  ACTION_CASE(0x09abed6c, 10, lobby_action_face_player, 0);
  ACTION_CASE(0x09abed7c, 11, lobby_action_delay_100, 0);
  KIT_LABEL(0x09abed8c);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(12, lobby_action_warp_next);
leave:
  KIT_LABEL(0x09abed94);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09abed98);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
#undef ACTION_CASE
}

// 0x09abeda0 lobby_action_idle: a1's low byte (signed) the variant. A character of talk id 4 is
// sent to action 100 while the talk type is 14; else step 0 starts the variant's motion (3: pair
// 858, 2: pair 63, 1: layer 0 only 1001, 0: pair 1). 32-byte frame: s0 the character +16, ra +28.
constexpr kit::frame_layout LOBBY_ACTION_IDLE_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_BODY(lobby_action_idle) {
  KIT_BEGIN(lobby_action_idle);
  KIT_FRAME_OPEN(LOBBY_ACTION_IDLE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_LABEL_KIND) == 4 && talk_type() == 14) {
    psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_NEW_TALK_MARK, 0);
    KIT_CALL_NOADDR_WITH(1, lobby_obj_set_motion, kit::reg(R_S0), 0, 100);
  } else if (cs::step_of(reg(R_S0)) == 0) {
    cs::set_step(reg(R_S0), 1);
    const s32 variant = kit::as_signed(kit::sext8(reg(R_A1)));
    if (variant == 3) {
      KIT_CALL_NOADDR_WITH(2, lobby_set_layer_motion_pair, kit::reg(R_S0), 858, 8, 0);
    } else if (variant == 2) {
      KIT_CALL_NOADDR_WITH(3, lobby_set_layer_motion_pair, kit::reg(R_S0), 63, 8, 0);
    } else if (variant == 1) {
      KIT_CALL_NOADDR_WITH(4, psp_func_09ABD108, kit::reg(R_S0), 1001, 8, 0, 0);
    } else if (variant == 0) {
      KIT_CALL_NOADDR_WITH(5, lobby_set_layer_motion_pair, kit::reg(R_S0), 1, 8, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// Step 0 of a play action: step 1 and the pair CODE with BLEND (PRE first).
constexpr kit::frame_layout PLAY_ACTION_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
#define PLAY_ACTION(F, PRE, CODE, BLEND)                                                    \
  KIT_BODY(F) {                                                                             \
    KIT_BEGIN(F);                                                                           \
    KIT_FRAME_OPEN(PLAY_ACTION_FRAME);                                                      \
    reg(R_S0) = reg(R_A0);                                                                  \
    if (cs::step_of(reg(R_S0)) == 0) {                                                      \
      PRE;                                                                                  \
      cs::set_step(reg(R_S0), 1);                                                           \
      KIT_CALL_NOADDR_WITH(1, lobby_set_layer_motion_pair, kit::reg(R_S0), CODE, BLEND, 0); \
    }                                                                                       \
    KIT_FRAME_RETURN();                                                                     \
    KIT_END();                                                                              \
  }

// 0x09abee98 lobby_action_play_659. 32-byte frame: s0 the character +16, ra +28.
PLAY_ACTION(lobby_action_play_659, (void)0, 659, 8)
// 0x09abeee0 lobby_action_play_660: the no-turn flag raised (nothing here lowers it).
PLAY_ACTION(lobby_action_play_660, psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_NO_TURN, 1), 660, 20)

// 0x09abf280 lobby_action_wait_type6: step 0 the pair of the variant (1: 656, 0: 657), step 1
// action 101 once the talk type is 6. 32-byte frame: s0 the character +16, ra +28.
constexpr kit::frame_layout LOBBY_ACTION_WAIT_TYPE6_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_BODY(lobby_action_wait_type6) {
  KIT_BEGIN(lobby_action_wait_type6);
  KIT_FRAME_OPEN(LOBBY_ACTION_WAIT_TYPE6_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(reg(R_S0)) == 0) {
    cs::set_step(reg(R_S0), 1);
    if (kit::sext8(reg(R_A1)) == 1) {
      KIT_CALL_NOADDR_WITH(1, lobby_set_layer_motion_pair, kit::reg(R_S0), 656, 8, 0);
    } else if (kit::sext8(reg(R_A1)) == 0) {
      KIT_CALL_NOADDR_WITH(2, lobby_set_layer_motion_pair, kit::reg(R_S0), 657, 8, 0);
    }
  } else if (cs::step_of(reg(R_S0)) == 1 && talk_type() == 6) {
    KIT_CALL_NOADDR_WITH(3, lobby_obj_set_motion, kit::reg(R_S0), 0, 101);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abf7e8 lobby_action_delay_100: eight frames, then the talk mark down and action 100.
// 32-byte frame: s0 the character +16, ra +28.
constexpr kit::frame_layout LOBBY_ACTION_DELAY_100_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_BODY(lobby_action_delay_100) {
  KIT_BEGIN(lobby_action_delay_100);
  KIT_FRAME_OPEN(LOBBY_ACTION_DELAY_100_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(reg(R_S0)) == 0) {
    cs::set_countdown(reg(R_S0), 8);
    cs::set_step(reg(R_S0), 1);
  } else if (cs::step_of(reg(R_S0)) == 1 && cs::countdown_done(reg(R_S0))) {
    psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_NEW_TALK_MARK, 0);
    KIT_CALL_NOADDR_WITH(1, lobby_obj_set_motion, kit::reg(R_S0), 0, 100);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abf850 lobby_action_warp_next: onto the current route point and on to the next record
// (action 102 without a route). 32-byte frame: s0 the character +16, ra +28.
constexpr kit::frame_layout LOBBY_ACTION_WARP_NEXT_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_BODY(lobby_action_warp_next) {
  KIT_BEGIN(lobby_action_warp_next);
  KIT_FRAME_OPEN(LOBBY_ACTION_WARP_NEXT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (route_table(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR_WITH(1, lobby_obj_set_motion, kit::reg(R_S0), 0, 102);
  } else {
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_u32(reg(R_S0) + LOBBY_CHARACTER_POSITION + i, psp_load_u32(route_record(reg(R_S0)) + i));
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(2, lobby_char_route_advance);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abef30 lobby_action_walk_route: step 0 the walk (variant 1: pair 676, 0: pair 2), then a
// tenth of the turn towards the current route point each frame and the route on within 50.0
// (height included); the character is not moved here. 32-byte frame: s0 the character +16, ra +28.
constexpr kit::frame_layout LOBBY_ACTION_WALK_ROUTE_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_BODY(lobby_action_walk_route) {
  KIT_BEGIN(lobby_action_walk_route);
  KIT_FRAME_OPEN(LOBBY_ACTION_WALK_ROUTE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(reg(R_S0)) == 0) {
    cs::set_step(reg(R_S0), 1);
    if (kit::sext8(reg(R_A1)) == 1) {
      KIT_CALL_NOADDR_WITH(1, lobby_set_layer_motion_pair, kit::reg(R_S0), 676, 4, 0);
    } else if (kit::sext8(reg(R_A1)) == 0) {
      KIT_CALL_NOADDR_WITH(2, lobby_set_layer_motion_pair, kit::reg(R_S0), 2, 4, 0);
    }
  } else if (cs::step_of(reg(R_S0)) == 1) {
    const u32 r = route_record(reg(R_S0));
    aim_turn(reg(R_S0), psp_load_float(r), psp_load_float(r + 8));
    cs::set_yaw(reg(R_S0), kit::add(cs::yaw(reg(R_S0)), cs::turn_step(reg(R_S0))));
    if (cs::distance_to(reg(R_S0), r) <= 50.0f) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(3, lobby_char_route_advance);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abf320 lobby_action_face_player: a 10-frame turn towards the local player (none with the
// no-turn flag, or without a player object), a reaction motion by the current one, the wait for
// the talk logic and 16 frames, a closing motion, the turn back, then the route's action (or
// 102). Every step marks the reaction. 32-byte frame: s0 the character +16, ra +28.
constexpr kit::frame_layout LOBBY_ACTION_FACE_PLAYER_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_BODY(lobby_action_face_player) {
  KIT_BEGIN(lobby_action_face_player);
  KIT_FRAME_OPEN(LOBBY_ACTION_FACE_PLAYER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(reg(R_S0)) > 4) goto leave;
  cs::mark_reaction(reg(R_S0));
  if (cs::step_of(reg(R_S0)) == 0) {
    if (kit::sext8(psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_NO_TURN)) == 1) {
      goto no_turn;
    }
    cs::set_turn_frames(reg(R_S0), 10);
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (reg(R_V0) == 0) goto no_turn;
    aim_turn(reg(R_S0), psp_load_float(reg(R_V0) + LOBBY_CHARACTER_POSITION),
             psp_load_float(reg(R_V0) + LOBBY_CHARACTER_POSITION + 8));
    goto reaction;
  no_turn:
    cs::set_turn_frames(reg(R_S0), 0);
    psp_store_u16(reg(R_S0) + LOBBY_CHARACTER_TURN_AMOUNT, 0);
    psp_store_u16(reg(R_S0) + LOBBY_CHARACTER_TURN_STEP, 0);
  reaction:
    reg(R_V0) = psp_load_u16(reg(R_S0) + LOBBY_CHARACTER_MOTION_CODE);
    if (reg(R_V0) == 858) {
      KIT_CALL_NOADDR_WITH(2, lobby_set_layer_motion_pair, kit::reg(R_S0), 859, 8, 0);
    } else if (reg(R_V0) == 660 || reg(R_V0) == 659) {
      KIT_CALL_NOADDR_WITH(3, lobby_set_layer_motion_pair, kit::reg(R_S0), 661, 8, 0);
    } else {
      KIT_CALL_NOADDR_WITH(4, lobby_set_layer_motion_pair, kit::reg(R_S0), 658, 8, 0);
    }
    cs::set_step(reg(R_S0), 1);
  } else if (cs::step_of(reg(R_S0)) == 1) {
    if (cs::turn_frame(reg(R_S0), false)) cs::set_step(reg(R_S0), 2);
  } else if (cs::step_of(reg(R_S0)) == 2) {
    KIT_CALL_NOADDR_WITH(5, rec_type_flag, cs::talk_context(), kit::reg(R_S0));
    if ((reg(R_V0) & 0xFF) == 1) {
      cs::set_countdown(reg(R_S0), 16);
      cs::set_step(reg(R_S0), 3);
    }
  } else if (cs::step_of(reg(R_S0)) == 3) {
    if (cs::countdown_done(reg(R_S0))) {
      cs::set_turn_frames(reg(R_S0), kit::sext8(psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_NO_TURN)) == 1 ? 0 : 10);
      reg(R_V0) = psp_load_u16(reg(R_S0) + LOBBY_CHARACTER_MOTION_CODE);
      if (reg(R_V0) == 859) {
        KIT_CALL_NOADDR_WITH(6, lobby_set_layer_motion_pair, kit::reg(R_S0), 860, 10, 0);
      } else if (reg(R_V0) != 661) {
        KIT_CALL_NOADDR_WITH(7, lobby_set_layer_motion_pair, kit::reg(R_S0), 1, 10, 0);
      }
      cs::set_step(reg(R_S0), 4);
    }
  } else if (cs::turn_frame(reg(R_S0), true)) {
    KIT_CALL_NOADDR_WITH(8, lobby_obj_set_motion, kit::reg(R_S0), 0, cs::route_action_or(reg(R_S0), 102));
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abf8b8 lobby_char_fidget_update: action 115 the gesture, 100 the paired talk reaction,
// any other the idle loop.
KIT_BODY(lobby_char_fidget_update) {
  KIT_ENTER(lobby_char_fidget_update);
  const u32 action = action_number(reg(R_A0));
  if (action == 115) KIT_TAIL(lobby_action_fidget_gesture);
  if (action == 100) KIT_TAIL(lobby_action_talk_react_pairs);
  KIT_TAIL(lobby_action_fidget_idle);
}

// 0x09abf918 lobby_action_fidget_idle: a wait of 30 to 157 frames in pair 650, then a coin: the
// gesture (action 115) or another wait. 32-byte frame: s0 the character +16, ra +28.
constexpr kit::frame_layout LOBBY_ACTION_FIDGET_IDLE_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_BODY(lobby_action_fidget_idle) {
  KIT_BEGIN(lobby_action_fidget_idle);
  KIT_FRAME_OPEN(LOBBY_ACTION_FIDGET_IDLE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(reg(R_S0)) == 0) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, eboot::random16);
    cs::set_countdown(reg(R_S0), kit::add(reg(R_V0) & 127, 30));
    cs::step_advance(reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, lobby_set_layer_motion_pair, kit::reg(R_S0), 650, 10, 0);
  } else if (cs::step_of(reg(R_S0)) == 1 && cs::countdown_done(reg(R_S0))) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(3, eboot::random16);
    if ((reg(R_V0) & 1) != 0) {
      KIT_CALL_NOADDR_WITH(4, lobby_obj_set_motion, kit::reg(R_S0), 0, 115);
    } else {
      cs::set_step(reg(R_S0), kit::sub(cs::step_of(reg(R_S0)), 1));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abf9e0 lobby_action_fidget_gesture: pair 654, then action 105 once its motion has ended.
// 32-byte frame: s0 the character +16, ra +28.
constexpr kit::frame_layout LOBBY_ACTION_FIDGET_GESTURE_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_BODY(lobby_action_fidget_gesture) {
  KIT_BEGIN(lobby_action_fidget_gesture);
  KIT_FRAME_OPEN(LOBBY_ACTION_FIDGET_GESTURE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(reg(R_S0)) == 0) {
    cs::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, lobby_set_layer_motion_pair, kit::reg(R_S0), 654, 10, 0);
  } else if (cs::step_of(reg(R_S0)) == 1 && cs::layer0_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(2, lobby_obj_set_motion, kit::reg(R_S0), 0, 105);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
