// The em75 monster's action request and its preparations: the request's own rules, then by the
// action group a preparation block and the actor core's change of action; the group-2 and group-3
// preparations by action code; and the three small routines that spawn for the monster or request
// a scripted action. Main thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/game_task/actor_core/monster_forms.h"

#include <cmath>
#include <initializer_list>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em75.h"

#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/em75_group3_preparations.h"
#include "game_records/em75/globals.h"
#include "game_records/game_task/globals.h"

namespace game::em75 {
namespace {

using kit::reg;

// The request's 32-byte frame: s0 the mode +12, s1 the code +16, s2 the group +20, s3 the actor
// +24, ra +28.
constexpr u32 REQUEST_FRAME = 32, REQUEST_S0 = 12, REQUEST_S1 = 16, REQUEST_S2 = 20, REQUEST_S3 = 24, REQUEST_RA = 28;
// Group 2's 64-byte frame: s0 the mode +0, s1 the code +4, s2 the actor +8, ra +12.
constexpr u32 G2_FRAME = 64, G2_S0 = 0, G2_S1 = 4, G2_S2 = 8, G2_RA = 12;
// Group 3's 32-byte frame: s0 actor + 1936 +12, s1 the mode +16, s2 the code +20, s3 the actor
// +24, ra +28.
constexpr u32 G3_FRAME = 32, G3_S0 = 12, G3_S1 = 16, G3_S2 = 20, G3_S3 = 24, G3_RA = 28;

constexpr u32 GROUPS = 8, GROUP2_CODES = 25;
constexpr f32 WALK_SPEED = 20.0f, FAST_SPEED = 50.0f;
constexpr u32 TARGET_MODE_3 = 3, TIMER_500 = 500;
constexpr u32 MOTION_FLAG_0x200 = 0x200;

u32 kind_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_KIND_BYTE); }
bool controlled(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_CONTROLLED) != 0; }

// The distance to the target point; `ground` leaves both heights out.
f32 target_distance(u32 actor, bool ground) {
  const f32 dx = psp_load_float(actor + GAME_ACTOR_POSITION) - psp_load_float(actor + GAME_ACTOR_TARGET_POINT);
  const f32 dy = ground ? 0.0f : psp_load_float(actor + GAME_ACTOR_POSITION_Y) - psp_load_float(actor + GAME_ACTOR_TARGET_POINT + 4);
  const f32 dz = psp_load_float(actor + GAME_ACTOR_POSITION_Z) - psp_load_float(actor + GAME_ACTOR_TARGET_POINT + 8);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool one_of(u32 v, std::initializer_list<u32> set) {
  for (const u32 s : set)
    if (v == s) return true;
  return false;
}

}  // namespace

// The request's change of action: motion speed 1.0, then actor_change_action (actor, group, code,
// mode).
#define EM75_CHANGE_SETUP()                                                   \
  psp_store_float(kit::reg(R_S3) + GAME_ACTOR_MOTION_SPEED, 1.0f);            \
  kit::reg(R_A0) = kit::reg(R_S3);                                            \
  kit::reg(R_A1) = kit::reg(R_S2);                                            \
  kit::reg(R_A2) = kit::reg(R_S1);                                            \
  kit::reg(R_A3) = kit::reg(R_S0)

// 0x09d3d608 em75_action_request: a0 the monster, a1 the group, a2 the code, a3 the mode. The
// request's rules, the kind parameters, then the group's block (0x09d3d7c8 .. 0x09d3dafc) through
// the table; every block leaves through the exit 0x09d3db4c (the last block's change returns
// into it).
constexpr kit::frame_layout EM75_ACTION_REQUEST_FRAME{
    REQUEST_FRAME, {{R_RA, REQUEST_RA}, {R_S3, REQUEST_S3}, {R_S2, REQUEST_S2}, {R_S1, REQUEST_S1},
         {R_S0, REQUEST_S0}}};
KIT_ENTRIES(em75_action_request, inner(0x09d3d7c8), inner(0x09d3d7e0), inner(0x09d3d7f8), inner(0x09d3d810),
            inner(0x09d3d828), inner(0x09d3d8ac), inner(0x09d3d900), inner(0x09d3dafc), resume(0x09d3db4c));
KIT_BODY(em75_action_request) {
  KIT_BEGIN(em75_action_request);
  KIT_FRAME_OPEN(EM75_ACTION_REQUEST_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1) & 0xFFFF;
  reg(R_S1) = reg(R_A2) & 0xFFFF;
  reg(R_S0) = reg(R_A3);
  psp_store_u8(reg(R_S3) + EM75_MONSTER_KEEP_PIECES, 0);
  psp_store_u8(reg(R_S3) + EM75_MONSTER_PIECE_RULE, 0);
  if (kind_of(reg(R_S3)) == 88)
    psp_store_u32(reg(R_S3) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_S3) + GAME_ACTOR_COLLISION_FLAGS) | 1);
  if (controlled(reg(R_S3))) {
    KIT_CALL_NOADDR_WITH(1, game_task::actor_pick_initial_target, kit::reg(R_S3));
    {
      const u32 m = psp_load_u8(reg(R_S3) + GAME_ACTOR_GROUND);
      if (m == 0 && reg(R_S2) == 2 && one_of(reg(R_S1), {1, 2, 8, 9, 10, 11, 13, 14, 15, 16, 18, 19, 22, 24})) {
        reg(R_S2) = 0;
        reg(R_S1) = 1;
      }
      if (kind_of(reg(R_S3)) == 81 && m == 4 && reg(R_S2) == 3 && reg(R_S1) != 26) reg(R_S1) = 26;
    }
  } else if ((reg(R_S0) & 0xFF) == 3 || (reg(R_S0) & 0xFF) == 4) {
    goto request_exit;
  }
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, game_task::actor_load_kind_params);
  if (reg(R_S2) >= GROUPS) goto request_exit;
  KIT_JUMP(psp_load_u32(kit::add(EM75_GROUP_REQUESTS, kit::mul(4, reg(R_S2)))));

#define EM75_GROUP_BLOCK(ENTRY, N, F)  \
  KIT_LABEL(ENTRY);                    \
  reg(R_A0) = reg(R_S3);               \
  reg(R_A1) = reg(R_S1);               \
  reg(R_A2) = reg(R_S0);               \
  KIT_CALL_NOADDR(N, F);               \
  goto request_exit
  EM75_GROUP_BLOCK(0x09d3d7c8, 3, em75_enter_action_set0);
  EM75_GROUP_BLOCK(0x09d3d7e0, 4, em75_enter_action_set1);
  EM75_GROUP_BLOCK(0x09d3d7f8, 5, em75_change_action_group2);
  EM75_GROUP_BLOCK(0x09d3d810, 6, em75_change_action_group3);
#undef EM75_GROUP_BLOCK

  // Preparation by code (table A).
  KIT_LABEL(0x09d3d828);
  if (reg(R_S1) == 153) {
    KIT_CALL_NOADDR_WITH(7, game_task::actor_action_flags_reset, kit::reg(R_S3));
  } else if (one_of(reg(R_S1), {0, 1, 2, 6})) {
    KIT_CALL_NOADDR_WITH(8, game_task::actor_reset_size_percent, kit::reg(R_S3));
  }
  EM75_CHANGE_SETUP();
  KIT_CALL_NOADDR(9, game_task::actor_change_action);
  goto request_exit;

  // Code 4: placed from the area table when the record says so.
  KIT_LABEL(0x09d3d8ac);
  if (reg(R_S1) == 4) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(10, eboot::record_mode46_value);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(11, game_task::actor_place_at_spawn, kit::reg(R_S3));
  }
  EM75_CHANGE_SETUP();
  KIT_CALL_NOADDR(12, game_task::actor_change_action);
  goto request_exit;

  // Preparation by code (table B).
  KIT_LABEL(0x09d3d900);
  if (reg(R_S1) == 4) {
    KIT_CALL_NOADDR_WITH(13, game_task::actor_gauge_dispatch, kit::reg(R_S3));
    psp_store_u8(reg(R_S3) + GAME_ACTOR_FINAL_MARKS, psp_load_u8(reg(R_S3) + GAME_ACTOR_FINAL_MARKS) | 1);
    psp_store_u8(reg(R_S3) + GAME_ACTOR_PART_STATE, kit::add(psp_load_u8(reg(R_S3) + GAME_ACTOR_PART_STATE), 1) & 0xFF);
    if (kind_of(reg(R_S3)) == 81) KIT_CALL_NOADDR_WITH(14, game_task::actor_state_apply,
                                                       kit::reg(R_S3));
  } else if (one_of(reg(R_S1), {11, 14, 26})) {
    KIT_CALL_NOADDR_WITH(15, game_task::actor_gauge2_end, kit::reg(R_S3));
  } else if (reg(R_S1) == 12) {
    psp_store_u8(reg(R_S3) + GAME_ACTOR_SPECIAL_DOWN, 50);
    KIT_CALL_NOADDR_WITH(16, game_task::actor_gauge_dispatch, kit::reg(R_S3));
  } else if (reg(R_S1) == 15) {
    if (kind_of(reg(R_S3)) != 81) KIT_CALL_NOADDR_WITH(17, game_task::actor_state_apply,
                                                       kit::reg(R_S3));
  } else if (reg(R_S1) == 17 || reg(R_S1) == 27) {
    KIT_CALL_NOADDR_WITH(18, game_task::actor_gauge2_raise_threshold, kit::reg(R_S3));
  } else if (reg(R_S1) == 18) {
    KIT_CALL_NOADDR_WITH(19, game_task::actor_gauge0_raise_threshold, kit::reg(R_S3));
  } else if (reg(R_S1) == 19) {
    KIT_CALL_NOADDR_WITH(20, game_task::actor_gauge1_raise_threshold, kit::reg(R_S3));
  } else if (reg(R_S1) == 20 || reg(R_S1) == 21) {
    KIT_CALL_NOADDR_WITH(21, game_task::actor_gauge3_end, kit::reg(R_S3));
  } else if (reg(R_S1) == 22) {
    KIT_CALL_NOADDR_WITH(22, game_task::actor_gauge3_raise_threshold, kit::reg(R_S3));
  } else if (reg(R_S1) == 23) {
    KIT_CALL_NOADDR_WITH(23, game_task::actor_gauge_dispatch, kit::reg(R_S3));
  } else if (reg(R_S1) == 28) {
    KIT_CALL_NOADDR_WITH(24, game_task::actor_gauge_dispatch, kit::reg(R_S3));
    psp_store_u8(reg(R_S3) + GAME_ACTOR_HIT_LOCKOUT, 2);
  }
  EM75_CHANGE_SETUP();
  KIT_CALL_NOADDR(25, game_task::actor_change_action);
  goto request_exit;

  // Code 16: to the area's height, airborne.
  KIT_LABEL(0x09d3dafc);
  if (reg(R_S1) == 16) {
    psp_store_float(reg(R_S3) + GAME_ACTOR_POSITION_Y,
                    psp_load_float(kit::add(AREA_HEIGHTS, kit::mul(4, psp_load_u16(reg(R_S3) + GAME_ACTOR_AREA)))));
    psp_store_u8(reg(R_S3) + GAME_ACTOR_GROUND, 2);
  }
  EM75_CHANGE_SETUP();
  KIT_CALL(0x09d3db44, game_task::actor_change_action);
request_exit:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d3cd48 em75_change_action_group2: a0 the monster, a1 the code, a2 the mode. Motion speed
// 1.0, then for codes below 25 the code's block through the table (s2 the actor, s1 the code, s0
// the mode, a2 actor + 1936), which ends at the change of action 0x09d3d050 / 0x09d3d054 or
// returns without one (0x09d3d048); 0x09d3d064 is the exit.
constexpr kit::frame_layout EM75_CHANGE_ACTION_GROUP2_FRAME{
    G2_FRAME, {{R_RA, G2_RA}, {R_S2, G2_S2}, {R_S1, G2_S1}, {R_S0, G2_S0}}};
KIT_ENTRIES(em75_change_action_group2, inner(0x09d3cd9c), inner(0x09d3cdc0), inner(0x09d3cdf0), inner(0x09d3ce4c),
            inner(0x09d3ce5c), inner(0x09d3ce9c), inner(0x09d3cf04), inner(0x09d3cf50), inner(0x09d3cfd8),
            inner(0x09d3d048), inner(0x09d3d050), inner(0x09d3d054), resume(0x09d3d064));
KIT_BODY(em75_change_action_group2) {
  KIT_BEGIN(em75_change_action_group2);
  KIT_FRAME_OPEN(EM75_CHANGE_ACTION_GROUP2_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S0) = reg(R_A2);
  psp_store_float(reg(R_S2) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  if (reg(R_S1) >= GROUP2_CODES) goto g2_exit;
  reg(R_A0) = reg(R_S2);
  reg(R_A2) = reg(R_S2) + EM75_MONSTER_ACTION_WORK;
  KIT_JUMP(psp_load_u32(kit::add(EM75_GROUP2_PREPARATIONS, kit::mul(4, reg(R_S1)))));

  KIT_LABEL(0x09d3cd9c);  // a status of 1 takes code 3
  if (controlled(reg(R_S2)) && psp_load_u8(reg(R_S2) + GAME_ACTOR_STATUS) == 1) reg(R_S1) = 3;
  goto g2_change;

  KIT_LABEL(0x09d3cdc0);  // a fast run takes code 18
  if (controlled(reg(R_S2)) && !(psp_load_float(reg(R_S2) + GAME_ACTOR_FORWARD_SPEED) < FAST_SPEED)) reg(R_S1) = 18;
  goto g2_change;

  KIT_LABEL(0x09d3cdf0);  // a walk to the target: speed 20, three times its frames
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(1, eboot::actor_clear_velocity_acceleration);
  psp_store_float(reg(R_S2) + GAME_ACTOR_FORWARD_SPEED, WALK_SPEED);
  psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER,
                kit::mul(3, kit::trunc_w(target_distance(reg(R_S2), false) / psp_load_float(reg(R_S2) + GAME_ACTOR_FORWARD_SPEED))));
  goto g2_change;

  KIT_LABEL(0x09d3ce4c);  // the area-moved operation, then the hand-over test
  reg(R_A0) = reg(R_S2);
  KIT_CALL_TO(0x09d3ce54, psp_load_u32(psp_load_u32(reg(R_S2)) + GAME_ACTOR_VT_AREA_MOVED));
  // (0x09d3ce5c) Under control and not in target mode 3, the request (2, 1, 1) replaces this one.
  if (!controlled(reg(R_S2)) || psp_load_u16(reg(R_S2) + GAME_ACTOR_CURRENT_MODE) == TARGET_MODE_3) goto g2_change;
  MONSTER_CHANGE_ACTION_NOADDR(2, reg(R_S2), 2, 1, 1);
  goto g2_exit;

  KIT_LABEL(0x09d3ce9c);  // the target slots chosen anew, 500 frames, the area-moved operation
  if (controlled(reg(R_S2))) {
    psp_store_u16(reg(R_S2) + GAME_ACTOR_REQUEST_MODE, 2);
    if ((psp_load_u32(reg(R_S2) + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_0x200) != 0) {
      psp_store_u16(reg(R_S2) + GAME_ACTOR_REQUEST_PARAM, 3);
      psp_store_u16(reg(R_S2) + GAME_ACTOR_REQUEST_INDEX, 0);
    } else {
      psp_store_u16(reg(R_S2) + GAME_ACTOR_REQUEST_PARAM, 0);
    }
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = reg(R_S2) + GAME_ACTOR_TARGET_POINT;
    KIT_CALL_NOADDR(3, game_task::actor_copy_slots_1284_to_1290);
  }
  psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, TIMER_500);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S2)) + GAME_ACTOR_VT_AREA_MOVED));
  goto g2_change;

  KIT_LABEL(0x09d3cf04);  // the same slots only with motion flag 0x200, 500 frames
  if (controlled(reg(R_S2))) {
    if ((psp_load_u32(reg(R_S2) + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_0x200) != 0) {
      psp_store_u16(reg(R_S2) + GAME_ACTOR_REQUEST_MODE, 2);
      psp_store_u16(reg(R_S2) + GAME_ACTOR_REQUEST_PARAM, 3);
      psp_store_u16(reg(R_S2) + GAME_ACTOR_REQUEST_INDEX, 0);
    }
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = reg(R_S2) + GAME_ACTOR_TARGET_POINT;
    KIT_CALL_NOADDR(5, game_task::actor_copy_slots_1284_to_1290);
  }
  psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, TIMER_500);
  goto g2_change;

  KIT_LABEL(0x09d3cf50);  // the group-2 marker; frames for the ground distance at 50 a frame
  psp_store_u8(reg(R_A2) + (EM75_MONSTER_GROUP2_MARKER - EM75_MONSTER_ACTION_WORK), 1);
  if (controlled(reg(R_S2)))
    psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, kit::trunc_w(target_distance(reg(R_S2), true) * 1.5f / FAST_SPEED));
  goto g2_change;

  KIT_LABEL(0x09d3cfd8);  // at least the walking speed; frames for the distance
  if (psp_load_float(reg(R_S2) + GAME_ACTOR_FORWARD_SPEED) <= 0.0f)
    psp_store_float(reg(R_S2) + GAME_ACTOR_FORWARD_SPEED, WALK_SPEED);
  if (controlled(reg(R_S2)))
    psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER,
                  kit::trunc_w(target_distance(reg(R_S2), false) / psp_load_float(reg(R_S2) + GAME_ACTOR_FORWARD_SPEED)));
  goto g2_change;

  KIT_LABEL(0x09d3d048);  // no change of action
  goto g2_exit;

g2_change:
  KIT_LABEL(0x09d3d050);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 2;
  KIT_LABEL(0x09d3d054);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL(0x09d3d05c, game_task::actor_change_action);
g2_exit:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d3d080 em75_change_action_group3: a0 the monster, a1 the code, a2 the mode. Motion speed
// 1.0; codes 60 to 107 through the table to a block that marks the group-3 variant (s3 the actor,
// s2 the code, s1 the mode, s0 actor + 1936), then the change of action at the join 0x09d3d128.
constexpr kit::frame_layout EM75_CHANGE_ACTION_GROUP3_FRAME{
    G3_FRAME, {{R_RA, G3_RA}, {R_S3, G3_S3}, {R_S2, G3_S2}, {R_S1, G3_S1}, {R_S0, G3_S0}}};
KIT_ENTRIES(em75_change_action_group3, inner(0x09d3d0f0), inner(0x09d3d0fc), inner(0x09d3d108), inner(0x09d3d114),
            inner(0x09d3d120), inner(0x09d3d128));
KIT_BODY(em75_change_action_group3) {
  KIT_BEGIN(em75_change_action_group3);
  KIT_FRAME_OPEN(EM75_CHANGE_ACTION_GROUP3_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1) & 0xFFFF;
  reg(R_S1) = reg(R_A2);
  reg(R_S0) = reg(R_A0) + EM75_MONSTER_ACTION_WORK;
  psp_store_float(reg(R_S3) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  if (kit::sub(reg(R_S2), EM75_GROUP3_PREPARATIONS_FIRST) < EM75_GROUP3_PREPARATIONS_COUNT)
    KIT_JUMP(psp_load_u32(kit::add(EM75_GROUP3_PREPARATIONS, kit::mul(4, kit::sub(reg(R_S2), EM75_GROUP3_PREPARATIONS_FIRST)))));
  goto g3_change;
#define EM75_GROUP3_VARIANT(ENTRY, VARIANT)                                                               \
  KIT_LABEL(ENTRY);                                                                                       \
  psp_store_u8(reg(R_S0) + (EM75_MONSTER_GROUP3_VARIANT - EM75_MONSTER_ACTION_WORK), (VARIANT));          \
  goto g3_change
  EM75_GROUP3_VARIANT(0x09d3d0f0, 1);
  EM75_GROUP3_VARIANT(0x09d3d0fc, 2);
  EM75_GROUP3_VARIANT(0x09d3d108, 3);
  EM75_GROUP3_VARIANT(0x09d3d114, 1);
  EM75_GROUP3_VARIANT(0x09d3d120, 2);
#undef EM75_GROUP3_VARIANT
g3_change:
  KIT_LABEL(0x09d3d128);
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 3;
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S1);
  KIT_CALL_NOADDR(1, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d3db68 em75_spawn_class06_periodic: a0 the monster. A class-0x06 object every 60 frames of
// the game's counter, its effect and vector by kind. 32-byte frame: the vector at +0, ra +28.
constexpr kit::frame_layout EM75_SPAWN_CLASS06_PERIODIC_FRAME{32, {{R_RA, 28}}};
KIT_BODY(em75_spawn_class06_periodic) {
  KIT_BEGIN(em75_spawn_class06_periodic);
  KIT_FRAME_OPEN(EM75_SPAWN_CLASS06_PERIODIC_FRAME);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % 60 == 0) {
    const bool first_pair = kind_of(reg(R_A0)) == 75 || kind_of(reg(R_A0)) == 81;
    psp_store_float(reg(R_SP), 0.0f);
    psp_store_float(reg(R_SP) + 4, 100.0f);
    psp_store_float(reg(R_SP) + 8, first_pair ? 0.0f : 100.0f);
    reg(R_A1) = 3;
    reg(R_A2) = first_pair ? 36 : 32;
    reg(R_A3) = reg(R_SP);
    guest_regs.f[12] = 2.0f;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d3dbf8 em75_spawn_class18_and_request: a0 the monster. The class-0x18 object with the kind's
// hold time, then under control and without a reaction or gauge 2 the group-4 request (9 in mode
// 2, else 10). 16-byte frame: s0 the monster +8, ra +12.
constexpr kit::frame_layout EM75_SPAWN_CLASS18_AND_REQUEST_FRAME{
    16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em75_spawn_class18_and_request) {
  KIT_BEGIN(em75_spawn_class18_and_request);
  KIT_FRAME_OPEN(EM75_SPAWN_CLASS18_AND_REQUEST_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 10);
  reg(R_A3) = kit::sext16(psp_load_u16(kit::add(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_HOLD_TIME,
                                                kit::mul(ACTOR_KIND_PARAMS_SIZE, kind_of(reg(R_S0))))));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME, reg(R_A3) & 0xFFFF);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = 35;
  guest_regs.f[12] = 150.0f;
  guest_regs.f[13] = 3.0f;
  KIT_CALL_NOADDR(1, game_sub::spawn_class18);
  if (controlled(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, game_task::actor_test_bytes_1520_1522);
    if ((reg(R_V0) & 0xFF) != 1 && (psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & 8) == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
      MONSTER_CHANGE_ACTION_NOADDR(3, reg(R_S0), 4,
                                   psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == 2 ? 9 : 10, 2);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d3dcf0 em75_request_group0_code21: a0 the monster. (0, 21) in mode 4; kinds 76 and 88 not in
// mode 1 begin their action first (0x09d3dd20, a0 the mode), and not at all in mode 1. 0x09d3dd38
// is the request (t9 the class table). 16-byte frame: s0 the monster +8, ra +12.
constexpr kit::frame_layout EM75_REQUEST_GROUP0_CODE21_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(em75_request_group0_code21, inner(0x09d3dd20), inner(0x09d3dd38));
KIT_BODY(em75_request_group0_code21) {
  KIT_BEGIN(em75_request_group0_code21);
  KIT_FRAME_OPEN(EM75_REQUEST_GROUP0_CODE21_FRAME);
  reg(R_S0) = reg(R_A0);
  if (kind_of(reg(R_S0)) == 76 || kind_of(reg(R_S0)) == 88) {
    reg(R_A0) = psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND);
    KIT_LABEL(0x09d3dd20);
    if (reg(R_A0) == 1) goto g0_21_exit;
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, game_task::actor_begin_action);
  }
  reg(R_T9) = psp_load_u32(reg(R_S0));
  KIT_LABEL(0x09d3dd38);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 21;
  reg(R_A3) = 4;
  KIT_CALL_TO_NOADDR(2, psp_load_u32(reg(R_T9) + GAME_ACTOR_VT_ACTION_CHANGE));
g0_21_exit:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
