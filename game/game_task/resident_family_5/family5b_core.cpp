// Family5ActorB's class routines around its actions: the change of action with its per-set
// preparations, the end action back to the idle (0, 1), the countdown cut when the target player is
// gone, the start and the marker query. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family5_actor_b.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 SET_COUNT = 7;
constexpr u32 START_COUNT = 6;
constexpr u32 KIND_79 = 79;

u32 action_change_of(u32 a) { return psp_load_u32(psp_load_u32(a) + GAME_ACTOR_VT_ACTION_CHANGE); }
void change_args(u32 a, u32 set, u32 number) {
  reg(R_A0) = a;
  reg(R_A1) = set;
  reg(R_A2) = number;
  reg(R_A3) = 0;
}
void kind_motion_args(u32 a, u32 record) {
  reg(R_A0) = a;
  reg(R_A1) = record;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}
void target_args(u32 a) {
  reg(R_A0) = a;
  reg(R_A1) = kit::add(a, GAME_ACTOR_TARGET_POINT);
}

}  // namespace

// 0x09b521f8 family5b_change_action: a0 = actor (s0), a1 = set (s1), a2 = number (s2), a3 = mode
// (s3). The marker cleared, the set's preparation from the game's table, then the actor core's
// change with the arguments as given (0x09b52448); 0x09b52460 returns.
constexpr kit::frame_layout FAMILY5B_CHANGE_ACTION_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(family5b_change_action, inner(0x09b52250), inner(0x09b522e4), resume(0x09b522f0), inner(0x09b52388),
            inner(0x09b523b8), inner(0x09b52418), inner(0x09b52448), inner(0x09b5244c), resume(0x09b52460));
KIT_BODY(family5b_change_action) {
  KIT_BEGIN(family5b_change_action);
  KIT_FRAME_OPEN(FAMILY5B_CHANGE_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  psp_store_u16(reg(R_S0) + FAMILY5_ACTOR_B_MARKER, 0);
  if ((reg(R_S1) & 0xFFFF) < SET_COUNT) KIT_JUMP(psp_load_u32(FAMILY5B_CORE_SET_PREPARATIONS + 4 * (reg(R_S1) & 0xFFFF)));
  goto final;

  // Set preparation: the gauges by the requested number.
  KIT_LABEL(0x09b52250);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S0);
  {
    const u32 n = reg(R_S2) & 0xFFFF;
    if (n == 10) {
      KIT_CALL_NOADDR(1, actor_gauge0_raise_threshold);
    } else if (n == 9) {
      KIT_CALL_NOADDR(2, actor_gauge0_end);
    } else if (n == 13) {
      KIT_CALL_NOADDR(3, actor_gauge2_raise_threshold);
    } else if (n == 11) {
      KIT_CALL_NOADDR(4, actor_gauge3_raise_threshold);
    } else if (n == 8) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, 5);
    }
  }
  goto final;

  // Set preparation: the target point, then the leaving number's own.
  KIT_LABEL(0x09b522e4);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  target_args(reg(R_S0));
  KIT_CALL(0x09b522e8, actor_resolve_target_point);  // runs on into 0x09b522f0
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == 2) {
    target_args(reg(R_S0));
    KIT_CALL_NOADDR(6, actor_resolve_target_point);
    {
      const u32 a = reg(R_S0);
      psp_store_u8(a + GAME_ACTOR_APPROACH, 1);
      const vec::Vec3 p = vec::load3(a + GAME_ACTOR_POSITION), t = vec::load3(a + GAME_ACTOR_TARGET_POINT);
      psp_store_float(a + GAME_ACTOR_APPROACH_LEFT, vec::distance({p.x, 0.0f, p.z}, {t.x, 0.0f, t.z}));
    }
  } else if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == 1) {
    target_args(reg(R_S0));
    KIT_CALL_NOADDR(7, actor_resolve_target_point);
  }
  goto final;

  // Set preparation: numbers 12 to 14 end the action while the actor is not ready.
  KIT_LABEL(0x09b52388);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  if ((reg(R_S2) & 0xFFFF) >= 12 && (reg(R_S2) & 0xFFFF) <= 14 &&
      psp_load_u8(reg(R_S0) + FAMILY5_ACTOR_B_READY) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(8, family5b_end_action);
    goto leave;
  }
  goto final;

  // Set preparation: more gauges by the requested number.
  KIT_LABEL(0x09b523b8);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S0);
  if ((reg(R_S2) & 0xFFFF) == 1) {
    KIT_CALL_NOADDR(9, actor_gauge0_raise_threshold);
  } else if ((reg(R_S2) & 0xFFFF) == 3) {
    KIT_CALL_NOADDR(10, actor_gauge2_end);
  } else if ((reg(R_S2) & 0xFFFF) == 5) {
    KIT_CALL_NOADDR(11, actor_gauge3_end);
  }
  goto final;

  // Set preparation: number 2 places the actor when its record allows.
  KIT_LABEL(0x09b52418);
  if ((reg(R_S2) & 0xFFFF) == 2) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(12, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(13, actor_place_at_spawn);
    }
  }
final:
  KIT_LABEL(0x09b52448);
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09b5244c);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  KIT_CALL(0x09b52458, actor_change_action);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b52478 family5b_end_action: a0 = actor (s0). Speed 1.0, the run marked done, the idle (0, 1)
// through the class's change, and the pair it leaves copied into +1120/+1121.
constexpr kit::frame_layout FAMILY5B_END_ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family5b_end_action) {
  KIT_ENTER(family5b_end_action);
  KIT_FRAME_OPEN(FAMILY5B_END_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  change_args(reg(R_S0), 0, 1);
  KIT_CALL_TO_NOADDR(1, action_change_of(reg(R_S0)));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER));
  KIT_FRAME_RETURN();
}

// 0x09b52190 family5b_shorten_countdown_if_target_gone: a0 = actor (s0). A countdown of 16 or more
// is cut to 15 when the target player's slot is empty or holds a player of another group.
constexpr kit::frame_layout FAMILY5B_SHORTEN_COUNTDOWN_IF_TARGET_GONE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family5b_shorten_countdown_if_target_gone) {
  KIT_ENTER(family5b_shorten_countdown_if_target_gone);
  KIT_FRAME_OPEN(FAMILY5B_SHORTEN_COUNTDOWN_IF_TARGET_GONE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) >= 16 &&
      (reg(R_V0) == 0 || psp_load_u16(reg(R_V0) + GAME_ACTOR_AREA) != psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA))) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 15);
  }
  KIT_FRAME_RETURN();
}

// 0x09b51ff0 family5b_start: a0 = actor (s0). The set-up, then the first motion and action: kind 79
// by its watch variant, other kinds by the start variant's entry of the game's table (0x09b52128
// for variants outside 0..5); 0x09b52140 returns.
constexpr kit::frame_layout FAMILY5B_START_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(family5b_start, inner(0x09b520b4), inner(0x09b520ec), inner(0x09b52128), inner(0x09b52140),
            inner(0x09b52144));
KIT_BODY(family5b_start) {
  KIT_BEGIN(family5b_start);
  KIT_FRAME_OPEN(FAMILY5B_START_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, family5b_setup);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_79) {
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_STAGE_VARIANT) != 0) goto motion_15;
    goto motion_1;
  }
  {
    const u32 v = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT));
    if (v < START_COUNT) KIT_JUMP(psp_load_u32(FAMILY5B_CORE_START_ENTRIES + 4 * v));
  }
  goto no_motion;

motion_15:
  KIT_LABEL(0x09b520b4);
  kind_motion_args(reg(R_S0), 15);
  KIT_CALL_NOADDR(2, actor_set_motion_from_kind_table);
  change_args(reg(R_S0), 0, 8);
  KIT_CALL_TO_NOADDR(3, action_change_of(reg(R_S0)));
  goto leave;

motion_1:
  KIT_LABEL(0x09b520ec);
  kind_motion_args(reg(R_S0), 1);
  KIT_CALL_NOADDR(4, actor_set_motion_from_kind_table);
  change_args(reg(R_S0), 0, 1);
  KIT_CALL_TO_NOADDR(5, action_change_of(reg(R_S0)));
  goto leave;

no_motion:
  KIT_LABEL(0x09b52128);
  change_args(reg(R_S0), 1, 8);
  KIT_CALL_TO_NOADDR(6, action_change_of(reg(R_S0)));
leave:
  KIT_LABEL(0x09b52140);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b52144);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b52158 family5b_marker_state_query: a0 = actor. v0 = -1 while it is off the ground or in
// sets 4 to 6, else 1 when the marker is set and 0 when it is not.
KIT_BODY(family5b_marker_state_query) {
  KIT_ENTER(family5b_marker_state_query);
  {
    const u32 set = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET);
    if (psp_load_u8(reg(R_A0) + GAME_ACTOR_GROUND) != 0 || set == 4 || set == 5 || set == 6) {
      reg(R_V0) = 0xFFFFFFFFu;
    } else {
      reg(R_V0) = psp_load_u16(reg(R_A0) + FAMILY5_ACTOR_B_MARKER) != 0 ? 1 : 0;
    }
  }
  KIT_RETURN();
}

}  // namespace game::game_task
