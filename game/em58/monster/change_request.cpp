// The em58 monster's change request (its virtual action change) and the per-group entry
// routines that write each group's start values before the actor core commits the new pair.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/em58_monster.h"
#include "game_records/em58/globals.h"
#include "game_records/eboot/actor_kind_params.h"

namespace game::em58 {

using kit::reg;

namespace {

constexpr u32 GROUP_COUNT = 7;
// The signed halfword of a kind's ActorKindParams added to the gauge-1 threshold per raise.
constexpr u32 NO_TARGET_SLOT = 255;
constexpr u32 ACTION_STEP_TIMER = 600;

void set_motion_speed_1(u32 monster) { psp_store_float(monster + GAME_ACTOR_MOTION_SPEED, 1.0f); }

}  // namespace

// 0x09d1ab28 em58_change_request: a0 = monster, a1 = group, a2 = id, a3 = mode.
// 32-byte frame: s0 = monster +0, s1 = group +4, s2 = id +8, s3 = mode +12, ra +16.
KIT_ENTRIES(em58_change_request, inner(0x09d1abf0), inner(0x09d1ac08), inner(0x09d1ac20),
            inner(0x09d1ac38), inner(0x09d1ac50), inner(0x09d1ac68), inner(0x09d1aca0),
            inner(0x09d1aca4), resume(0x09d1acbc), inner(0x09d1acc0));
constexpr kit::frame_layout EM58_CHANGE_REQUEST_FRAME{32, {{R_RA, 16}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}}};
KIT_BODY(em58_change_request) {
  KIT_BEGIN(em58_change_request);
  KIT_FRAME_OPEN(EM58_CHANGE_REQUEST_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_FINAL_MARKS, psp_load_u8(reg(R_S0) + GAME_ACTOR_FINAL_MARKS) | 1);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, game_task::actor_pick_initial_target);
  } else if ((reg(R_S3) & 0xFF) == 3 || (reg(R_S3) & 0xFF) == 4) {
    goto epilogue;  // only a controlled monster takes the modes that wait for the peer
  }
  {
    const u32 g = reg(R_S1) & 0xFFFF, n = reg(R_S2) & 0xFFFF;
    if (!((g == 0 && n == 1) || (g == 2 && n == 0))) psp_store_u8(reg(R_S0) + EM58_MONSTER_FLAG_BYTE, 0);
    if (g >= GROUP_COUNT) goto epilogue;
    KIT_JUMP(psp_load_u32(EM58_ACTION_GROUP_CASES + 4 * g));
  }
#define EM58_GROUP_CASE(A, N, F) \
  KIT_LABEL(A);                  \
  reg(R_A0) = reg(R_S0);         \
  reg(R_A1) = reg(R_S2);         \
  reg(R_A2) = reg(R_S3);         \
  KIT_CALL_NOADDR(N, F);         \
  goto tail;
  EM58_GROUP_CASE(0x09d1abf0, 2, em58_begin_group0_action)
  EM58_GROUP_CASE(0x09d1ac08, 3, em58_begin_group1_action)
  EM58_GROUP_CASE(0x09d1ac20, 4, em58_begin_group2_action)
  EM58_GROUP_CASE(0x09d1ac38, 5, em58_begin_group3_action)
  EM58_GROUP_CASE(0x09d1ac50, 6, em58_begin_group4_action)
#undef EM58_GROUP_CASE
  KIT_LABEL(0x09d1ac68);  // group 5: a few ids reset the actor first
  if ((reg(R_S2) & 0xFFFF) == 153) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, game_task::actor_action_flags_reset);
  }
  if ((reg(R_S2) & 0xFFFF) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(8, game_task::actor_set_size_percent);
  }
  guest_regs.f[0] = 1.0f;
  goto plain;
  KIT_LABEL(0x09d1aca0);  // group 6
  guest_regs.f[0] = 1.0f;
  KIT_LABEL(0x09d1aca4);  // the plain path: f0 = 1.0
plain:
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, guest_regs.f[0]);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  KIT_CALL(0x09d1acb4, game_task::actor_change_action);  // resumes at the common tail 0x09d1acbc
tail:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1acc0);  // the epilogue
epilogue:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a600 em58_begin_group0_action: a0 = monster, a1 = id, a2 = mode.
KIT_BODY(em58_begin_group0_action) {
  KIT_BEGIN(em58_begin_group0_action);
  set_motion_speed_1(reg(R_A0));
  if ((reg(R_A1) & 0xFFFF) == 4) psp_store_u8(reg(R_A0) + EM58_MONSTER_FORM_INDEX, 2);
  if ((reg(R_A1) & 0xFFFF) == 2) psp_store_u8(reg(R_A0) + GAME_ACTOR_FINAL_MARKS, 0);
  reg(R_A3) = reg(R_A2);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = 0;
  KIT_TAIL(game_task::actor_change_action);
  KIT_END();
}

// 0x09d1a648 em58_begin_group1_action: a0 = monster, a1 = id, a2 = mode. Ids 0 and 1 measure
// the way to the target; id 1 turns into id 0 when the target point lies ahead.
// 32-byte frame: s0 = monster +0, s1 = id +4, s2 = mode +8, ra +12.
constexpr kit::frame_layout EM58_BEGIN_GROUP1_ACTION_FRAME{
    32, {{R_RA, 12}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}}};
KIT_BODY(em58_begin_group1_action) {
  KIT_BEGIN(em58_begin_group1_action);
  KIT_FRAME_OPEN(EM58_BEGIN_GROUP1_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  set_motion_speed_1(reg(R_S0));
  if ((reg(R_S1) & 0xFFFF) <= 1) {
    const u32 m = reg(R_S0);
    if (psp_load_u16(m + GAME_ACTOR_CURRENT_MODE) == 0) {
      psp_store_u8(m + GAME_ACTOR_APPROACH, 0);
      psp_store_float(m + GAME_ACTOR_APPROACH_LEFT, 500.0f);
    } else {
      psp_store_u8(m + GAME_ACTOR_APPROACH, 1);
      const f32 dx = psp_load_float(m + GAME_ACTOR_POSITION) - psp_load_float(m + GAME_ACTOR_TARGET_POINT);
      const f32 dz = psp_load_float(m + GAME_ACTOR_POSITION_Z) - psp_load_float(m + GAME_ACTOR_TARGET_POINT + 8);
      psp_store_float(m + GAME_ACTOR_APPROACH_LEFT, __builtin_sqrtf(dx * dx + dz * dz));
    }
  }
  if ((reg(R_S1) & 0xFFFF) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(1, game_task::yaw_between_points);
    {
      const u32 rel = kit::sub(reg(R_V0), psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)) & 0xFFFF;
      if (rel <= 0x4000 || rel >= 0xC000) reg(R_S1) = 0;
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_FRAME_CLOSE();
  KIT_TAIL(game_task::actor_change_action);
  KIT_END();
}

// 0x09d1a7f0 em58_begin_group2_action: a0 = monster, a1 = id, a2 = mode.
// 32-byte frame: s0 = monster +0, s1 = id +4, s2 = mode +8, ra +12.
constexpr kit::frame_layout EM58_BEGIN_GROUP2_ACTION_FRAME{
    32, {{R_RA, 12}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}}};
KIT_BODY(em58_begin_group2_action) {
  KIT_BEGIN(em58_begin_group2_action);
  KIT_FRAME_OPEN(EM58_BEGIN_GROUP2_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  set_motion_speed_1(reg(R_S0));
  if ((reg(R_S1) & 0xFFFF) == 20) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), EM58_MONSTER_STATE);
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_AREA_MOVED));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, game_task::actor_action_flags_reset);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_SOUND_BANK);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(3, eboot::voice_channel_switch);
  } else if ((reg(R_S1) & 0xFFFF) == 17 || (reg(R_S1) & 0xFFFF) == 18) {
    psp_store_u8(reg(R_S0) + EM58_MONSTER_FORM_INDEX, 2);
  } else if ((reg(R_S1) & 0xFFFF) == 2 || (reg(R_S1) & 0xFFFF) == 3) {
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0 &&
        psp_load_u16(reg(R_S0) + GAME_ACTOR_CURRENT_MODE) == 1 &&
        psp_load_u16(reg(R_S0) + GAME_ACTOR_CURRENT_PARAM) == 0 &&
        psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER) == NO_TARGET_SLOT)
      reg(R_S1) = 0;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_FRAME_CLOSE();
  KIT_TAIL(game_task::actor_change_action);
  KIT_END();
}

// 0x09d1a920 em58_begin_group3_action: a0 = monster, a1 = id, a2 = mode.
KIT_BODY(em58_begin_group3_action) {
  KIT_BEGIN(em58_begin_group3_action);
  set_motion_speed_1(reg(R_A0));
  if ((reg(R_A1) & 0xFFFF) == 9) psp_store_u8(reg(R_A0) + GAME_ACTOR_FINAL_MARKS, 0);
  reg(R_A3) = reg(R_A2);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = 3;
  KIT_TAIL(game_task::actor_change_action);
  KIT_END();
}

// 0x09d1a950 em58_begin_group4_action: a0 = monster, a1 = id, a2 = mode. Actions 0 and 14 start
// a new bout (state 3, a 600-frame step timer); 14 and 15 also step the gauges.
// 32-byte frame: s0 = monster +0, s1 = id +4, s2 = mode +8, ra +12.
constexpr kit::frame_layout EM58_BEGIN_GROUP4_ACTION_FRAME{
    32, {{R_RA, 12}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}}};
KIT_BODY(em58_begin_group4_action) {
  KIT_BEGIN(em58_begin_group4_action);
  KIT_FRAME_OPEN(EM58_BEGIN_GROUP4_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  set_motion_speed_1(reg(R_S0));
  if ((reg(R_S1) & 0xFFFF) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FINAL_MARKS, 0);
    psp_store_u8(reg(R_S0) + EM58_MONSTER_STATE, 3);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, game_task::actor_area_halfword1360_set);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, ACTION_STEP_TIMER);
    psp_store_u8(reg(R_S0) + EM58_MONSTER_FORM_INDEX, 0);
    psp_store_u8(reg(R_S0) + EM58_MONSTER_REACTION_STATE, 0);
    psp_store_u8(reg(R_S0) + EM58_MONSTER_COUNTDOWN, 10);
    goto change;
  }
  if ((reg(R_S1) & 0xFFFF) == 1) {
    psp_store_u8(reg(R_S0) + EM58_MONSTER_FORM_INDEX, 0);
    psp_store_u8(reg(R_S0) + EM58_MONSTER_REACTION_STATE, 0);
    psp_store_u8(reg(R_S0) + EM58_MONSTER_COUNTDOWN, 10);
    goto change;
  }
  if ((reg(R_S1) & 0xFFFF) == 2) {
    psp_store_u8(reg(R_S0) + EM58_MONSTER_REACTION_STATE, 1);
    goto change;
  }
  if ((reg(R_S1) & 0xFFFF) == 3) {
    psp_store_u8(reg(R_S0) + EM58_MONSTER_REACTION_STATE, 2);
    goto change;
  }
  if ((reg(R_S1) & 0xFFFF) == 4) {
    psp_store_u8(reg(R_S0) + EM58_MONSTER_FORM_INDEX, 1);
    psp_store_u8(reg(R_S0) + EM58_MONSTER_REACTION_STATE, 0);
    goto change;
  }
  if ((reg(R_S1) & 0xFFFF) == 5) {
    psp_store_u8(reg(R_S0) + EM58_MONSTER_FORM_INDEX, 0);
    psp_store_u8(reg(R_S0) + EM58_MONSTER_REACTION_STATE, 0);
    goto change;
  }
  if ((reg(R_S1) & 0xFFFF) == 14) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FINAL_MARKS, 0);
    psp_store_u8(reg(R_S0) + EM58_MONSTER_FORM_INDEX, 0);
    psp_store_u8(reg(R_S0) + EM58_MONSTER_REACTION_STATE, 0);
    psp_store_u8(reg(R_S0) + EM58_MONSTER_STATE, 3);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, game_task::actor_area_halfword1360_set);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, ACTION_STEP_TIMER);
    KIT_CALL_NOADDR(3, game_task::game_flag_20000000_set);
    {
      const u32 m = reg(R_S0);
      const u32 limit = (reg(R_V0) & 0xFFFF) == 1 ? 6 : 4;
      const u32 raises = psp_load_u8(m + GAME_ACTOR_GAUGE1_RAISES);
      if (raises < limit) {
        psp_store_u8(m + GAME_ACTOR_GAUGE1_RAISES, kit::add(raises, 1));
        const u32 kind = psp_load_u8(m + GAME_ACTOR_KIND_BYTE);
        const u32 step = kit::sext16(psp_load_u16(
            ACTOR_KIND_PARAMS + kit::mul(kind, ACTOR_KIND_PARAMS_SIZE) + ACTOR_KIND_PARAMS_GAUGE1_RAISE));
        psp_store_u16(m + GAME_ACTOR_GAUGE1_THRESHOLD,
                      kit::add(psp_load_u16(m + GAME_ACTOR_GAUGE1_THRESHOLD), step) & 0xFFFF);
      }
    }
    goto gauges;
  }
  if ((reg(R_S1) & 0xFFFF) == 15) {
    goto gauges;
  }
  goto change;
gauges:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, game_task::actor_gauge1_raise_threshold);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, game_task::actor_reset_gauge_block);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, game_task::actor_gauge_dispatch);
change:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 4;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_FRAME_CLOSE();
  KIT_TAIL(game_task::actor_change_action);
  KIT_END();
}

// 0x09d1b748 em58_enter_action_0_1: a0 = monster; back to the idle action through the
// monster's own change request.
KIT_BODY(em58_enter_action_0_1) {
  KIT_BEGIN(em58_enter_action_0_1);
  set_motion_speed_1(reg(R_A0));
  psp_store_u32(reg(R_A0) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_A0) + GAME_ACTOR_COLLISION_FLAGS) & ~2u);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, 0);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  KIT_END();
}

}  // namespace game::em58
