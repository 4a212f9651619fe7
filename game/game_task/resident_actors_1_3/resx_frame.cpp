// ResidentActorX's frame: set-up and start, the change of action with its per-action
// preparation, the per-frame update with its reactions to the vitals status, the two-level
// action dispatch (groups E and F here; A to D beside their actions) and the destructor.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_1_3/resident_actor_x.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

constexpr f32 LARGE_SIZE = std::bit_cast<f32>(0x402CCCCDu);  // 2.7
constexpr f32 ONE = 1.0f;
constexpr f32 SLOW = std::bit_cast<f32>(0x3F4CCCCDu);        // 0.8
constexpr u32 KIND_OWN_HIT_POINTS = 4;  // keeps its sizes and link; hit-point entry 0
constexpr u32 KIND_GAUGE3_ACTIONS = 5;
constexpr u32 STATUS_REPLACES_IDLE = 1;
constexpr u32 IDLE_REPLACEMENT_KIND4 = 12;
constexpr u32 IDLE_REPLACEMENT = 6;
constexpr u32 PLACED_TIMER = 600;
constexpr u32 TARGETED_TIMER = 1800;
constexpr u32 REACTION_MODE = 2;

// Hit-point entry of a variant: its own for 0 to 3, 0 for 4, 1 for 5, 0 beyond.
u32 hit_point_entry(u32 variant) {
  const s32 v = kit::as_signed(kit::sext16(variant));
  if (v >= 0 && v <= 3) return static_cast<u32>(v);
  return v == 5 ? 1u : 0u;
}

bool large_variant(u32 variant) {
  const u32 v = variant & 0xFFFF;
  return v == 1 || v == 3 || v == 5;
}

// The current pair is one of those the guarded reactions leave alone: (4, 1) or (4, 2).
bool launched(u32 actor) {
  const u32 sub = psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER);
  return psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == 4 && (sub == 1 || sub == 2);
}

bool airborne(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_GROUND) == GAME_ACTOR_IN_THE_AIR; }

}  // namespace

// 0x09ae06a0 resx_setup: a0 = object. The guest gives no frame layout; 16 bytes: ra at +12, s0
// (the object) at +8.
constexpr kit::frame_layout RESX_SETUP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(resx_setup) {
  KIT_BEGIN(resx_setup);
  KIT_FRAME_OPEN(RESX_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 1);
  KIT_CALL_NOADDR_WITH(1, actor_set_flag_1755, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 1, 0, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(3, actor_change_action_seeded);
  reg(R_A0) = reg(R_S0);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_OWN_HIT_POINTS) {
    reg(R_A1) = 0;
  } else {
    if (large_variant(psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT))) {
      for (u32 offset : {GAME_ACTOR_SIZE, GAME_ACTOR_SIZE + 4, GAME_ACTOR_SIZE + 8, GAME_ACTOR_BASE_SCALE}) {
        psp_store_float(reg(R_S0) + offset, LARGE_SIZE);
      }
    }
    KIT_CALL_NOADDR(4, actor_link_1476_by_kind);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = hit_point_entry(psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT));
  }
  KIT_CALL_NOADDR(5, kind_value_scaled);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, reg(R_V0));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0));
  KIT_CALL_NOADDR_WITH(6, actor_apply_size_percent, kit::reg(R_S0));
  psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_X_COUNTDOWN, 0);
  psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_X_CUE_HALF_30, 0);
  psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_X_HOME, psp_load_u32(reg(R_S0) + GAME_ACTOR_POSITION));
  psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_X_CUE_WORD, 0);
  psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_X_HOME_Z, psp_load_u32(reg(R_S0) + GAME_ACTOR_POSITION_Z));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(7, psp_load_u32(psp_load_u32(reg(R_S0) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_OPERATION));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae0618 resx_start: a0 = object. Successive starts of resident actors alternate the first
// sub-action by the parity of the task's counter. 16 bytes: ra at +12, s0 at +8. Its inner entry
// 0x09ae0698 runs the set-up unchanged.
constexpr kit::frame_layout RESX_START_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(resx_start, inner(0x09ae0698));
KIT_BODY(resx_start) {
  KIT_BEGIN(resx_start);
  KIT_FRAME_OPEN(RESX_START_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, resx_setup);
  reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
  KIT_CALL_NOADDR(2, task_turn_counter_next);
  MONSTER_CHANGE_ACTION_NOADDR(3, kit::reg(R_S0), 0, (reg(R_V0) & 1) != 0 ? 3u : 0u, 0);
  KIT_FRAME_RETURN();
  KIT_LABEL(0x09ae0698);
  KIT_TAIL(resx_setup);
  KIT_END();
}

// 0x09ae0830 resx_change_action: a0 = object, a1 = action, a2 = sub-action (low 16 bits of
// each), a3 = mode. The guest gives no frame layout; 32 bytes: ra at +16, s0-s3 (object,
// action, sub-action, mode) at +0..+12. Action 3's six preparation blocks are entered through
// the table RESX_ACTION3_BLOCKS; every branch ends in the common end 0x09ae0a9c/0x09ae0aa0.
constexpr kit::frame_layout RESX_CHANGE_ACTION_FRAME{32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(resx_change_action, inner(0x09ae09bc), inner(0x09ae09d4), inner(0x09ae09ec), inner(0x09ae0a00),
            inner(0x09ae0a14), inner(0x09ae0a2c), inner(0x09ae0a9c), inner(0x09ae0aa0));
KIT_BODY(resx_change_action) {
  KIT_BEGIN(resx_change_action);
  KIT_FRAME_OPEN(RESX_CHANGE_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2) & 0xFFFF;
  reg(R_S3) = reg(R_A3);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, ONE);
  if (reg(R_S1) == 0) {
    if (reg(R_S2) == 13) {
      KIT_CALL_NOADDR_WITH(1, actor_gauge3_raise_threshold, kit::reg(R_S0));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    } else if (reg(R_S2) == 1 && psp_load_u8(reg(R_S0) + GAME_ACTOR_STATUS) == STATUS_REPLACES_IDLE) {
      reg(R_S2) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_OWN_HIT_POINTS ? IDLE_REPLACEMENT_KIND4
                                                                                       : IDLE_REPLACEMENT;
    }
  } else if (reg(R_S1) == 1) {
    if (reg(R_S2) == 4) {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, PLACED_TIMER);
      const u32 row = kit::add(RESX_PLACEMENTS,
                               kit::mul(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT)), RESX_PLACEMENT_ROW));
      for (u32 i = 0; i < 12; i += 4) {
        psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION + i, psp_load_u32(row + i));
        psp_store_u32(reg(R_S0) + GAME_ACTOR_TARGET_POINT + i, psp_load_u32(row + 12 + i));
      }
    } else if (reg(R_S2) >= 1 && reg(R_S2) <= 3) {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, TARGETED_TIMER);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S0) + GAME_ACTOR_TARGET_POINT;
      KIT_CALL_NOADDR(2, actor_resolve_target_point);
    }
  } else if (reg(R_S1) == 3) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S0) + GAME_ACTOR_TARGET_POINT;
    KIT_CALL_NOADDR(3, actor_resolve_target_point);
    if (reg(R_S2) < RESX_ACTION3_BLOCK_COUNT) KIT_JUMP(psp_load_u32(RESX_ACTION3_BLOCKS + 4 * reg(R_S2)));
  } else if (reg(R_S1) == 4) {
    if (reg(R_S2) == 5 && psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_GAUGE3_ACTIONS) {
      KIT_CALL_NOADDR_WITH(4, actor_gauge3_end, kit::reg(R_S0));
    }
  } else if (reg(R_S1) == 5 && reg(R_S2) == 2) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(5, eboot::record_mode46_value);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(6, actor_place_at_spawn, kit::reg(R_S0));
  }
  goto common_end;

  KIT_LABEL(0x09ae09bc);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 90);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, SLOW);
  goto common_end;
  KIT_LABEL(0x09ae09d4);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 90);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, SLOW);
  goto common_end;
  KIT_LABEL(0x09ae09ec);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 90);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, ONE);
  goto common_end;
  KIT_LABEL(0x09ae0a00);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 120);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, ONE);
  goto common_end;
  KIT_LABEL(0x09ae0a14);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 30);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, SLOW);
  goto common_end;
  KIT_LABEL(0x09ae0a2c);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 45);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, SLOW);

common_end:
  KIT_LABEL(0x09ae0a9c);
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09ae0aa0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(7, actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae0ad0 resx_end_action: a0 = object. Back to the pair (0, 1) with the decision request
// raised; the change of action is a tail call, so its return is this routine's.
KIT_BODY(resx_end_action) {
  KIT_ENTER(resx_end_action);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, 0);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_JUMP(action_step::change_action_method(reg(R_A0)));
}

// 0x09ae3580 resx_update: a0 = object. The guest gives no frame layout; 16 bytes: ra at +12, s0
// (the object) at +8, the vitals step's scratch byte at +0. A status below 19 jumps through
// RESX_REACTIONS to a reaction (or straight to the tail); each reaction requests at most one
// action, in mode 2, and goes on to the frame tail resx_frame_tail (0x09ae3960; 0x09ae395c first
// reloads the object as the argument).
constexpr kit::frame_layout RESX_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(resx_update, inner(0x09ae35dc), inner(0x09ae3628), inner(0x09ae3688), inner(0x09ae36f4),
            inner(0x09ae3718), inner(0x09ae3784), inner(0x09ae37dc), inner(0x09ae3868), inner(0x09ae38c0),
            inner(0x09ae395c), inner(0x09ae3960));
KIT_BODY(resx_update) {
  KIT_BEGIN(resx_update);
  KIT_FRAME_OPEN(RESX_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_X_COUNTDOWN) != 0) {
    psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_X_COUNTDOWN, psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_X_COUNTDOWN) - 1);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP);
  KIT_CALL_NOADDR(1, actor_update_vitals);
  reg(R_V0) &= 0xFF;
  if (reg(R_V0) >= RESX_REACTION_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(RESX_REACTIONS + 4 * reg(R_V0)));

  KIT_LABEL(0x09ae35dc);  // resx_react_thrown
  MONSTER_CHANGE_ACTION_NOADDR(2, kit::reg(R_S0), 5, airborne(reg(R_S0)) ? 0u : 1u, REACTION_MODE);
  goto tail;

  KIT_LABEL(0x09ae3628);  // resx_react_launch
  if (!launched(reg(R_S0))) MONSTER_CHANGE_ACTION_NOADDR(3, kit::reg(R_S0), 4, 2, REACTION_MODE);
  goto tail;

  KIT_LABEL(0x09ae3688);  // resx_react_gauge2_hold
  if (!launched(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, actor_reset_step_timer_a, kit::reg(R_S0));
    MONSTER_CHANGE_ACTION_NOADDR(5, kit::reg(R_S0), 4, 3, REACTION_MODE);
  }
  goto tail;

  KIT_LABEL(0x09ae36f4);  // resx_react_launch_now
  MONSTER_CHANGE_ACTION_NOADDR(6, kit::reg(R_S0), 4, 2, REACTION_MODE);
  goto tail;

  KIT_LABEL(0x09ae3718);  // resx_react_play_19
  if (!launched(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(7, actor_reset_step_timer_c, kit::reg(R_S0));
    MONSTER_CHANGE_ACTION_NOADDR(8, kit::reg(R_S0), 0, 10, REACTION_MODE);
  }
  goto tail;

  KIT_LABEL(0x09ae3784);  // resx_react_gauge0
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
  KIT_CALL_NOADDR_WITH(9, actor_gauge0_raise_threshold, kit::reg(R_S0));
  MONSTER_CHANGE_ACTION_NOADDR(10, kit::reg(R_S0), 4, airborne(reg(R_S0)) ? 2u : 1u, REACTION_MODE);
  goto tail;

  KIT_LABEL(0x09ae37dc);  // resx_react_by_direction
  if (airborne(reg(R_S0))) {
    MONSTER_CHANGE_ACTION_NOADDR(11, kit::reg(R_S0), 4, 2, REACTION_MODE);
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 4;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(12, eboot::actor_byte_pair_equals);
    MONSTER_CHANGE_ACTION_NOADDR(13, kit::reg(R_S0), 4, reg(R_V0) != 0 ? 1u : 0u, REACTION_MODE);
  }
  goto tail;

  KIT_LABEL(0x09ae3868);  // resx_react_launch_1408
  MONSTER_CHANGE_ACTION_NOADDR(14, kit::reg(R_S0), 4, airborne(reg(R_S0)) ? 2u : 1u, REACTION_MODE);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(15, actor_set_1408_from_kind);
  goto tail;

  KIT_LABEL(0x09ae38c0);  // resx_react_gauge3
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_GAUGE3_ACTIONS) {
    const bool kept = launched(reg(R_S0)) || (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) == 4 &&
                                              psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == 5);
    if (!kept) {
      KIT_CALL_NOADDR_WITH(16, actor_reset_step_timer_b, kit::reg(R_S0));
      MONSTER_CHANGE_ACTION_NOADDR(17, kit::reg(R_S0), 4, 5, REACTION_MODE);
    }
  } else {
    KIT_CALL_NOADDR_WITH(18, actor_gauge3_raise_threshold, kit::reg(R_S0));
  }
  goto tail;

tail:
  KIT_LABEL(0x09ae395c);
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09ae3960);  // resx_frame_tail
  KIT_CALL_NOADDR_WITH(19, actor_countdown_1912_tick, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(20, actor_clear_bytes_975_1555, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(21, resx_dispatch_action, kit::reg(R_S0));
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_CHANGED) != 0) {
    KIT_CALL_NOADDR_WITH(22, resx_dispatch_action, kit::reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae39a0 resx_dispatch_action: a0 = object. The action below 8 selects through RESX_ACTIONS
// one of eight case blocks, each calling one group dispatcher with the object. 16 bytes: ra at
// +12.
constexpr kit::frame_layout RESX_DISPATCH_ACTION_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(resx_dispatch_action, inner(0x09ae39d4), inner(0x09ae39e4), inner(0x09ae39f4), inner(0x09ae3a04),
            inner(0x09ae3a14), inner(0x09ae3a24), inner(0x09ae3a34), inner(0x09ae3a44));
KIT_BODY(resx_dispatch_action) {
  KIT_BEGIN(resx_dispatch_action);
  KIT_FRAME_OPEN(RESX_DISPATCH_ACTION_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET);
  if (reg(R_V0) < RESX_ACTION_COUNT) KIT_JUMP(psp_load_u32(RESX_ACTIONS + 4 * reg(R_V0)));
  goto leave;

  KIT_LABEL(0x09ae39d4);
  KIT_CALL_NOADDR(1, resx_group_a_dispatch);
  goto leave;
  KIT_LABEL(0x09ae39e4);
  KIT_CALL_NOADDR(2, resx_group_b_dispatch);
  goto leave;
  KIT_LABEL(0x09ae39f4);
  KIT_CALL_NOADDR(3, resx_group_a_dispatch);
  goto leave;
  KIT_LABEL(0x09ae3a04);
  KIT_CALL_NOADDR(4, resx_group_c_dispatch);
  goto leave;
  KIT_LABEL(0x09ae3a14);
  KIT_CALL_NOADDR(5, resx_group_d_dispatch);
  goto leave;
  KIT_LABEL(0x09ae3a24);
  KIT_CALL_NOADDR(6, resx_group_e_dispatch);
  goto leave;
  KIT_LABEL(0x09ae3a34);
  KIT_CALL_NOADDR(7, resx_group_f_dispatch);
  goto leave;
  KIT_LABEL(0x09ae3a44);
  KIT_CALL_NOADDR(8, resx_group_d_dispatch);

leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae34b8 resx_group_e_dispatch: a0 = object; sub-actions 0 to 2 by comparison.
KIT_BODY(resx_group_e_dispatch) {
  KIT_ENTER(resx_group_e_dispatch);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) == 0) KIT_TAIL(resx_action_thrown_a);
  if (reg(R_V0) == 1) KIT_TAIL(resx_action_thrown_b);
  if (reg(R_V0) == 2) KIT_TAIL(resx_action_await_record);
  KIT_RETURN();
}

// 0x09ae3520 resx_empty_op_a
KIT_BODY(resx_empty_op_a) {
  KIT_ENTER(resx_empty_op_a);
  KIT_RETURN();
}

// 0x09ae3528 resx_empty_op_b
KIT_BODY(resx_empty_op_b) {
  KIT_ENTER(resx_empty_op_b);
  KIT_RETURN();
}

// 0x09ae3530 resx_group_f_dispatch: a0 = object; sub-actions 0 and 1 by comparison, both empty.
KIT_BODY(resx_group_f_dispatch) {
  KIT_ENTER(resx_group_f_dispatch);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) == 0) KIT_TAIL(resx_empty_op_a);
  if (reg(R_V0) == 1) KIT_TAIL(resx_empty_op_b);
  KIT_RETURN();
}

// 0x09adfb58 resx_destroy: a0 = object, a1 = flags; v0 = the object.
RESIDENT_DESTROY_BODY(resx_destroy, RESIDENT_ACTOR_X_VTABLE)

}  // namespace game::game_task
