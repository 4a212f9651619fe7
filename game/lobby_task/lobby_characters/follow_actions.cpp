// The village characters that follow someone: after the own player (action 141, with the stand,
// the stop beside a player in action 9 or 10, the relocation of characters 139 and 66 and the
// wall-blocked count), after the character with id 4 (action 142) and the gestures beside it
// while it plays motion 1030 (action 143). Each keeps the character in s0 in a 32-byte frame
// (route_steering.h). Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_characters/route_steering.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_character.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;
namespace rs = route_steering;
namespace vf = eboot::vfpu_inline;

namespace {

constexpr u32 LEAD_ID = 4;
constexpr u32 LEAD_MOTION = 1030;

u32 ch() { return reg(R_S0); }
u32 kind(u32 c) { return psp_load_u16(c + LOBBY_CHARACTER_AREA); }
u32 anchor(u32 c) { return c + LOBBY_CHARACTER_WALK_TARGET; }
void set_speed(u32 c, f32 v) { psp_store_float(c + LOBBY_CHARACTER_ANIM_SPEED, v); }
f32 speed(u32 c) { return rs::fl(c + LOBBY_CHARACTER_ANIM_SPEED); }
u32 sub_step(u32 c) { return psp_load_u8(c + LOBBY_CHARACTER_ACTION_STEP_2); }
void set_sub_step(u32 c, u32 v) { psp_store_u8(c + LOBBY_CHARACTER_ACTION_STEP_2, v); }
u32 sub_step2(u32 c) { return psp_load_u8(c + LOBBY_CHARACTER_ACTION_STEP_3); }
void set_sub_step2(u32 c, u32 v) { psp_store_u8(c + LOBBY_CHARACTER_ACTION_STEP_3, v); }
void set_half(u32 at, u32 v) { psp_store_u16(at, v); }
// Character 139 or 66 too far from its anchor: put back at its spot, a grace of 200 frames
// without collision, facing the anchor.
void relocate(u32 c, u32 player, f32 ax, f32 az, f32 px, f32 pz) {
  const f32 y = rs::fl(player + PLAYER_CHARACTER_Y);
  psp_store_float(anchor(c), ax);
  psp_store_float(anchor(c) + 4, y);
  psp_store_float(anchor(c) + 8, az);
  set_half(c + LOBBY_CHARACTER_HALF_1266, 200);
  psp_store_float(c + LOBBY_CHARACTER_POSITION, px);
  psp_store_float(c + LOBBY_CHARACTER_POSITION + 4, y);
  psp_store_float(c + LOBBY_CHARACTER_POSITION + 8, pz);
  cs::set_yaw(c, 0);
  psp_store_u16(c + LOBBY_CHARACTER_TURN_AMOUNT, kit::sub(cs::facing_yaw(c, ax, az), cs::yaw(c)));
  cs::set_yaw(c, psp_load_u16(c + LOBBY_CHARACTER_TURN_AMOUNT));
}

}  // namespace

// A new anchor around the object at AROUND (a register): its four position words with x and z
// each moved by a draw (route_steering's offset).
#define FOLLOW_NEW_ANCHOR(N, AROUND)                                                            \
  rs::copy4(ch() + LOBBY_CHARACTER_MOVE_TARGET, reg(AROUND) + LOBBY_CHARACTER_POSITION);        \
  KIT_CALL_NOADDR_WITH(N##0, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);                  \
  rs::offset_by_draw(ch() + LOBBY_CHARACTER_MOVE_TARGET, reg(R_V0));                            \
  KIT_CALL_NOADDR_WITH(N##1, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);                  \
  rs::offset_by_draw(ch() + LOBBY_CHARACTER_MOVE_TARGET + 8, reg(R_V0));                        \
  rs::copy4(anchor(ch()), ch() + LOBBY_CHARACTER_MOVE_TARGET)
// The lead character (id 4) into s1; none sends the character to action 131.
#define FOLLOW_FIND_LEAD(N)                                                   \
  reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);                         \
  reg(R_A1) = LEAD_ID;                                                        \
  KIT_CALL_NOADDR(N##0, lobby_char_find_id);                                  \
  reg(R_S1) = reg(R_V0);                                                      \
  if (reg(R_S1) == 0) {                                                       \
    KIT_CALL_NOADDR_WITH(N##1, lobby_obj_set_motion, kit::reg(R_S0), 0, 131); \
    goto leave;                                                               \
  }

// 0x09ac9958 lobby_follow_player (action 141): only while progress flag 29 is set (else action
// 131). Walks to an anchor near the own player (s1), stands while the player stays near it, picks
// a new one when the player leaves, and gives up into action 134 after the stand time, after a
// stop beside a player in action 9 or 10, or when a wall has blocked it on 121 frames in a row.
KIT_ENTRIES(lobby_follow_player);
KIT_BODY(lobby_follow_player) {
  KIT_BEGIN(lobby_follow_player);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 29);
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR_WITH(2, lobby_obj_set_motion, kit::reg(R_S0), 0, 131);
    goto leave;
  }
  RS_OWN_PLAYER(3, R_S1);
  if (cs::step_of(ch()) == 0) {
    set_half(ch() + LOBBY_CHARACTER_HALF_1264, 0);
    psp_store_u32(ch() + LOBBY_CHARACTER_ACTION_FLAGS, psp_load_u32(ch() + LOBBY_CHARACTER_ACTION_FLAGS) | 1);
    cs::set_step(ch(), 1);
    KIT_CALL_NOADDR_WITH(4, psp_func_09ABD108, kit::reg(R_S0), 1003, 4, 0, 0);
    FOLLOW_NEW_ANCHOR(5, R_S1);
  } else if (cs::step_of(ch()) == 1) {
    set_speed(ch(), kind(ch()) == 66 ? 1.0f : 2.5f);
    rs::steer_to_point(ch(), anchor(ch()));
    {
      const f32 d = cs::distance_to(ch(), anchor(ch()));
      if (d < 15.0f) set_half(ch() + LOBBY_CHARACTER_HALF_1266, 0);
      if (d < 5000.0f && rs::half_at(ch() + LOBBY_CHARACTER_HALF_1266) > 0) goto tail;
      if (d > 5000.0f) {
        if (kind(ch()) == 139) relocate(ch(), reg(R_S1), 10270.0f, 11420.0f, 10010.0f, 11336.0f);
        if (kind(ch()) == 66) relocate(ch(), reg(R_S1), 2300.0f, 1200.0f, 2778.0f, 1214.0f);
        goto tail;
      }
      const u32 a = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_NUMBER);
      if (a == 9 || a == 10) {
        if (d < 65.0f) {
          cs::set_step(ch(), 2);
          KIT_CALL_NOADDR_WITH(6, psp_func_09ABD108, kit::reg(R_S0), 1001, 4, 0, 0);
        } else {
          KIT_CALL_NOADDR_WITH(7, psp_func_09ABD108, kit::reg(R_S0), 1003, 2, 0, 0);
        }
        goto tail;
      }
      if (!(d < 130.0f)) {
        KIT_CALL_NOADDR_WITH(8, psp_func_09ABD108, kit::reg(R_S0), 1003, 2, 0, 0);
        goto tail;
      }
    }
    if (vf::distance(anchor(ch()), reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD) > 130.0f) {
      cs::set_step(ch(), kit::sub(cs::step_of(ch()), 1));
      goto tail;
    }
    KIT_CALL_NOADDR_WITH(9, psp_func_09ABD108, kit::reg(R_S0), 1001, 4, 0, 0);
    if (psp_load_u16(ch() + LOBBY_CHARACTER_HALF_1268) != 0 && psp_load_u16(ch() + LOBBY_CHARACTER_HALF_1266) == 0) {
      set_half(ch() + LOBBY_CHARACTER_HALF_1268, kit::sub(psp_load_u16(ch() + LOBBY_CHARACTER_HALF_1268), 1));
      if (psp_load_u16(ch() + LOBBY_CHARACTER_HALF_1268) == 0) {
        set_speed(ch(), 1.0f);
        KIT_CALL_NOADDR_WITH(10, lobby_obj_set_motion, kit::reg(R_S0), 0, 134);
      }
    } else {
      KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      set_half(ch() + LOBBY_CHARACTER_HALF_1268, kit::mul(kit::add((reg(R_V0) & 0xFFFF) % 5, 3), 15));
    }
  } else if (cs::step_of(ch()) == 2) {
    if (cs::layer0_ended(ch())) {
      cs::set_step(ch(), 3);
      KIT_CALL_NOADDR_WITH(12, psp_func_09ABD108, kit::reg(R_S0), 1007, 10, 0, 0);
    }
  } else if (cs::step_of(ch()) == 3) {
    if (cs::layer0_ended(ch())) {
      KIT_CALL_NOADDR_WITH(13, lobby_obj_set_motion, kit::reg(R_S0), 0, 134);
    }
  }
tail:
  rs::copy4(ch() + LOBBY_CHARACTER_PREV_POSITION, ch() + LOBBY_CHARACTER_POSITION);
  if (rs::half_at(ch() + LOBBY_CHARACTER_HALF_1266) > 0) {
    set_half(ch() + LOBBY_CHARACTER_HALF_1266, kit::sub(psp_load_u16(ch() + LOBBY_CHARACTER_HALF_1266), 1));
  }
  if (psp_load_u16(ch() + LOBBY_CHARACTER_HALF_1266) == 0) {
    reg(R_A0) = ch();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(14, game_sub::actor_collision_response);
  }
  if (psp_load_u32(ch() + LOBBY_CHARACTER_WALL_CONTACT) == 0 ||
      vf::distance(ch() + LOBBY_CHARACTER_POSITION, ch() + LOBBY_CHARACTER_PREV_POSITION) <= 1.0f) {
    set_half(ch() + LOBBY_CHARACTER_HALF_1264, 0);
  } else {
    set_half(ch() + LOBBY_CHARACTER_HALF_1264, kit::add(psp_load_u16(ch() + LOBBY_CHARACTER_HALF_1264), 1));
  }
  if (rs::half_at(ch() + LOBBY_CHARACTER_HALF_1264) >= 121) {
    set_half(ch() + LOBBY_CHARACTER_HALF_1264, 0);
    set_speed(ch(), 1.0f);
    KIT_CALL_NOADDR_WITH(15, lobby_obj_set_motion, kit::reg(R_S0), 0, 134);
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aca5f8 lobby_follow_char4 (action 142): walks after the lead character (s1) to anchors
// near it, 2.5 to 5.0 times as fast (faster beyond 300.0 of the anchor), put beside the lead when
// more than 5000.0 away; action 143 once the lead plays 1030, 141 once progress flag 29 is set.
KIT_ENTRIES(lobby_follow_char4);
KIT_BODY(lobby_follow_char4) {
  KIT_BEGIN(lobby_follow_char4);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  FOLLOW_FIND_LEAD(1);
  if (psp_load_u16(reg(R_S1) + LOBBY_CHARACTER_MOTION_CODE) == LEAD_MOTION) {
    set_speed(ch(), 1.0f);
    KIT_CALL_NOADDR_WITH(2, lobby_obj_set_motion, kit::reg(R_S0), 0, 143);
    goto leave;
  }
  KIT_CALL_NOADDR_WITH(3, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 29);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(4, lobby_obj_set_motion, kit::reg(R_S0), 0, 141);
    goto leave;
  }
  if (cs::step_of(ch()) == 0) {
    set_speed(ch(), 2.5f);
    psp_store_u32(ch() + LOBBY_CHARACTER_ACTION_FLAGS, psp_load_u32(ch() + LOBBY_CHARACTER_ACTION_FLAGS) & ~1u);
    cs::set_step(ch(), 1);
    KIT_CALL_NOADDR_WITH(5, psp_func_09ABD108, kit::reg(R_S0), 1003, 4, 0, 0);
    FOLLOW_NEW_ANCHOR(6, R_S1);
  } else if (cs::step_of(ch()) == 1) {
    rs::steer_to_point(ch(), anchor(ch()));
    const f32 d = cs::distance_to(ch(), anchor(ch()));
    if (d <= 300.0f) {
      const f32 s = speed(ch()) - 0.05f;
      set_speed(ch(), s < 2.5f ? 2.5f : s);
    } else {
      const f32 s = speed(ch()) + 0.05f;
      set_speed(ch(), s > 5.0f ? 5.0f : s);
    }
    if (d > 5000.0f) {
      psp_store_float(ch() + LOBBY_CHARACTER_POSITION, rs::fl(reg(R_S1) + LOBBY_CHARACTER_POSITION) + 200.0f);
      psp_store_u32(ch() + LOBBY_CHARACTER_POSITION + 4, psp_load_u32(reg(R_S1) + LOBBY_CHARACTER_POSITION + 4));
      psp_store_u32(ch() + LOBBY_CHARACTER_POSITION + 8, psp_load_u32(reg(R_S1) + LOBBY_CHARACTER_POSITION + 8));
      cs::set_yaw(ch(), psp_load_u16(ch() + LOBBY_CHARACTER_TURN_AMOUNT));
    } else if (d < 130.0f && vf::distance(anchor(ch()), reg(R_S1) + LOBBY_CHARACTER_POSITION) > 130.0f) {
      cs::set_step(ch(), 0);
    }
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09acabf8 lobby_gesture_beside_char4 (action 143): while the lead (s1) plays 1030, 30 frames,
// motion 1007 turning to the own player (s2), then random gestures (1020, 1006, 1009) and rests
// (1074 for 100 to 355 frames, up in 1073); back to action 142 once the lead stops.
KIT_ENTRIES(lobby_gesture_beside_char4);
KIT_BODY(lobby_gesture_beside_char4) {
  KIT_BEGIN(lobby_gesture_beside_char4);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  FOLLOW_FIND_LEAD(1);
  if (psp_load_u16(reg(R_S1) + LOBBY_CHARACTER_MOTION_CODE) != LEAD_MOTION) {
    if (cs::step_of(ch()) == 1) {
      KIT_CALL_NOADDR_WITH(2, lobby_obj_set_motion, kit::reg(R_S0), 0, 142);
      goto leave;
    }
    if (sub_step(ch()) == 0 && sub_step2(ch()) == 1) set_sub_step2(ch(), 2);
  }
  RS_OWN_PLAYER(3, R_S2);
  if (cs::step_of(ch()) == 0) {
    set_half(ch() + LOBBY_CHARACTER_HALF_1268, 0);
    cs::set_step(ch(), 1);
    set_sub_step(ch(), 0);
    set_sub_step2(ch(), 0);
  } else if (cs::step_of(ch()) == 1) {
    if (sub_step(ch()) == 0) {
      set_half(ch() + LOBBY_CHARACTER_HALF_1268, kit::add(psp_load_u16(ch() + LOBBY_CHARACTER_HALF_1268), 1));
      if (psp_load_u16(ch() + LOBBY_CHARACTER_HALF_1268) == 30) {
        set_speed(ch(), 1.0f);
        KIT_CALL_NOADDR_WITH(4, psp_func_09ABD108, kit::reg(R_S0), 1007, 10, 0, 0);
        set_sub_step(ch(), 1);
      }
    } else if (sub_step(ch()) == 1) {
      const u32 d = kit::sext16(kit::sub(cs::facing_yaw(ch(), rs::fl(reg(R_S2) + PLAYER_CHARACTER_POSITION_QUAD),
                                                        rs::fl(reg(R_S2) + PLAYER_CHARACTER_Z)),
                                         cs::yaw(ch())));
      kit::div(d, 10);
      cs::set_yaw(ch(), kit::add(cs::yaw(ch()), guest_regs.lo));
      if (cs::layer0_ended(ch())) {
        cs::set_step(ch(), 2);
        set_sub_step(ch(), 1);
      }
    } else if (sub_step(ch()) == 2) {
      KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      reg(R_S2) = reg(R_V0) & 0x63;  // the player is not needed again this frame
      cs::set_step(ch(), 2);
      if (reg(R_S2) >= 1 && reg(R_S2) <= 3) {
        set_sub_step(ch(), 1);
        set_sub_step2(ch(), 0);
        KIT_CALL_NOADDR_WITH(6, psp_func_09ABD108, kit::reg(R_S0),
                             reg(R_S2) == 3 ? 1020 : (reg(R_S2) == 2 ? 1006 : 1009), 10, 0, 0);
      } else if (reg(R_S2) == 0 && sub_step2(ch()) != 2) {
        set_sub_step(ch(), 0);
        set_sub_step2(ch(), 0);
        KIT_CALL_NOADDR_WITH(7, psp_func_09ABD108, kit::reg(R_S0), 1074, 14, 0, 0);
      } else {
        cs::set_step(ch(), 1);
        set_sub_step(ch(), 2);
      }
    }
  } else if (cs::step_of(ch()) == 2) {
    if (sub_step(ch()) == 1) {
      if (cs::layer0_ended(ch())) {
        cs::set_step(ch(), 1);
        set_sub_step(ch(), 2);
      }
    } else if (sub_step(ch()) == 0) {
      if (sub_step2(ch()) == 0) {
        set_sub_step2(ch(), 1);
        KIT_CALL_NOADDR_WITH(8, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
        set_half(ch() + LOBBY_CHARACTER_HALF_1268, kit::add(reg(R_V0) & 255, 100));
        KIT_CALL_NOADDR_WITH(9, psp_func_09ABD108, kit::reg(R_S0), 1074, 14, 0, 0);
      } else if (sub_step2(ch()) == 1) {
        set_half(ch() + LOBBY_CHARACTER_HALF_1268, kit::sub(psp_load_u16(ch() + LOBBY_CHARACTER_HALF_1268), 1));
        if (rs::half_at(ch() + LOBBY_CHARACTER_HALF_1268) <= 0) set_sub_step2(ch(), 2);
      } else if (sub_step2(ch()) == 2) {
        KIT_CALL_NOADDR_WITH(12, psp_func_09ABD108, kit::reg(R_S0), 1073, 4, 0, 0);
        set_sub_step(ch(), 1);
      }
    }
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
