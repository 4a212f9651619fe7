// The em15 preparations of a requested group-0 or group-1 action: the gauge work of the group-0
// indices, the index replacements the status and the hit points call for, the random wait of
// index 41 and the turn budgets of group 1, then the action change.
// Main thread only, while em15 is switched in.
#include <cmath>

#include "game/kit/prelude.h"

#include "kit_gen/em15.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em15 {
namespace {

constexpr u32 RETARGET_AMOUNT = 10000;
constexpr u32 TURN_FLAG = 0x20000;
constexpr u32 STATUS_ONE = 1;
constexpr u32 NO_TARGET = 0;
constexpr u32 BUDGET_CAP = 300;

// The hit-point limit: the maximum times the kind's fraction, truncated, as a signed halfword.
s32 hp_limit(u32 actor, f32 fraction) {
  const f32 max = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(actor + GAME_ACTOR_HIT_POINTS_MAX))));
  return kit::as_signed(kit::sext16(kit::trunc_w(max * fraction)));
}

// The budget without a target: from the action's random value, 90 to 149.
void no_target_budget(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_APPROACH, 0);
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, (psp_load_u16(actor + GAME_ACTOR_ACTION_SEED) % 120 + 180) / 2);
}

u32 distance_budget(f32 distance) {
  kit::div(kit::trunc_w(distance), 7);
  return guest_regs.lo;
}

}  // namespace

// 0x09d1d850 em15_enter_group0
// s3 = the actor, s2 = the index, s1 = the mode, s0 = the hit points for index 1.
constexpr kit::frame_layout FRAME_32_RA_S0_S1_S2_S3{32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(em15_enter_group0) {
  KIT_BEGIN(em15_enter_group0);
  KIT_FRAME_OPEN(FRAME_32_RA_S0_S1_S2_S3);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  psp_store_float(reg(R_S3) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  reg(R_A0) = reg(R_S3);
  if ((reg(R_S2) & 0xFFFF) == 41) {
    psp_store_u8(reg(R_S3) + GAME_ACTOR_ACTION_END_FLAG, 0);
    psp_store_u8(reg(R_S3) + GAME_ACTOR_AREA_POINT_BLOCK, 5);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, eboot::random16);
    psp_store_u32(reg(R_S3) + GAME_ACTOR_STEP_TIMER, kit::mul((reg(R_V0) & 0xFFFF) % 5 + 10, 30));
  } else if ((reg(R_S2) & 0xFFFF) == 40) {
    reg(R_A1) = RETARGET_AMOUNT;
    KIT_CALL_NOADDR(2, game_task::actor_select_slot_triple);
  } else if ((reg(R_S2) & 0xFFFF) == 34) {
    KIT_CALL_NOADDR(3, game_task::actor_gauge3_raise_threshold);
  } else if ((reg(R_S2) & 0xFFFF) == 33) {
    psp_store_u8(reg(R_S3) + GAME_ACTOR_COUNTER_1522, 0);
  } else if ((reg(R_S2) & 0xFFFF) == 31 || (reg(R_S2) & 0xFFFF) == 27) {
    KIT_CALL_NOADDR(4, game_task::actor_gauge1_end);
  } else if ((reg(R_S2) & 0xFFFF) == 29 || (reg(R_S2) & 0xFFFF) == 21 || (reg(R_S2) & 0xFFFF) == 20) {
    KIT_CALL_NOADDR(5, game_task::actor_gauge0_end);
  } else if ((reg(R_S2) & 0xFFFF) == 28) {
    KIT_CALL_NOADDR(6, game_task::actor_gauge1_raise_threshold);
  } else if ((reg(R_S2) & 0xFFFF) == 24) {
    KIT_CALL_NOADDR(7, game_task::actor_gauge0_raise_threshold);
  } else if ((reg(R_S2) & 0xFFFF) == 23) {
    KIT_CALL_NOADDR(8, game_task::actor_reset_gauge_block);
  } else if ((reg(R_S2) & 0xFFFF) == 22) {
    KIT_CALL_NOADDR(9, game_task::actor_gauge2_raise_threshold);
  } else if ((reg(R_S2) & 0xFFFF) == 18) {
    KIT_CALL_NOADDR(10, game_task::actor_reset_gauge_block_b);
  } else if ((reg(R_S2) & 0xFFFF) == 7) {
    if (psp_load_u8(reg(R_S3) + GAME_ACTOR_STATUS) == STATUS_ONE) reg(R_S2) = 8;
  } else if ((reg(R_S2) & 0xFFFF) == 1) {
    reg(R_S0) = kit::sext16(psp_load_u16(reg(R_S3) + GAME_ACTOR_HIT_POINTS));
    KIT_CALL_NOADDR(11, game_task::actor_kind_hp_fraction);
    if (!(kit::as_signed(reg(R_S0)) < hp_limit(reg(R_S3), guest_regs.f[0])) &&
        psp_load_u8(reg(R_S3) + GAME_ACTOR_STATUS) == STATUS_ONE) {
      reg(R_S2) = 17;
    }
  }
  psp_store_u8(reg(R_S3) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S1);
  KIT_CALL_NOADDR(12, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1dad8 em15_enter_group1
// s3 = the actor, s2 = the index, s1 = the mode, s0 = the hit points for index 0. The 80-byte
// frame keeps the copies of the target point and the position at +32 and +48 and the distance
// at +76.
constexpr kit::frame_layout FRAME_80_RA_S0_S1_S2_S3{80, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(em15_enter_group1) {
  KIT_BEGIN(em15_enter_group1);
  KIT_FRAME_OPEN(FRAME_80_RA_S0_S1_S2_S3);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  psp_store_u8(reg(R_S3) + GAME_ACTOR_GROUND, 0);
  psp_store_float(reg(R_S3) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  if ((reg(R_S2) & 0xFFFF) == 3) {
    if (psp_load_u8(reg(R_S3) + GAME_ACTOR_STATUS) == STATUS_ONE) reg(R_S2) = 5;
  } else if ((reg(R_S2) & 0xFFFF) == 0) {
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = TURN_FLAG;
    KIT_CALL_NOADDR(1, eboot::actor_flags_clear);
    reg(R_S0) = kit::sext16(psp_load_u16(reg(R_S3) + GAME_ACTOR_HIT_POINTS));
    reg(R_A0) = reg(R_S3);
    KIT_CALL_NOADDR(2, game_task::actor_kind_hp_fraction);
    if (kit::as_signed(reg(R_S0)) < hp_limit(reg(R_S3), guest_regs.f[0])) {
      reg(R_S2) = 6;
    } else {
      reg(R_A0) = reg(R_S3);
      reg(R_A1) = 0;
      guest_regs.f[12] = 1000.0f;
      guest_regs.f[13] = 500.0f;
      KIT_CALL_NOADDR(3, game_task::actor_approach_begin);
      if (psp_load_u16(reg(R_S3) + GAME_ACTOR_CURRENT_MODE) == NO_TARGET) {
        no_target_budget(reg(R_S3));
      } else {
        psp_store_u8(reg(R_S3) + GAME_ACTOR_APPROACH, 1);
        psp_store_u32(reg(R_S3) + GAME_ACTOR_STEP_TIMER,
                      distance_budget(psp_load_float(reg(R_S3) + GAME_ACTOR_APPROACH_LEFT)));
      }
    }
  }
  if ((reg(R_S2) & 0xFFFF) == 6) {
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = TURN_FLAG;
    KIT_CALL_NOADDR(4, eboot::actor_flags_clear);
    if (psp_load_u16(reg(R_S3) + GAME_ACTOR_CURRENT_MODE) == NO_TARGET) {
      no_target_budget(reg(R_S3));
    } else {
      psp_store_u8(reg(R_S3) + GAME_ACTOR_APPROACH, 1);
      const u32 target = kit::add(reg(R_SP), 32), here = kit::add(reg(R_SP), 48);
      for (u32 i = 0; i < 16; i += 4) {
        psp_store_u32(target + i, psp_load_u32(reg(R_S3) + GAME_ACTOR_TARGET_POINT + i));
        psp_store_u32(here + i, psp_load_u32(reg(R_S3) + GAME_ACTOR_POSITION + i));
      }
      psp_store_float(target + 4, 0.0f);
      psp_store_float(here + 4, 0.0f);
      const f32 dx = psp_load_float(here) - psp_load_float(target);
      const f32 dy = psp_load_float(here + 4) - psp_load_float(target + 4);
      const f32 dz = psp_load_float(here + 8) - psp_load_float(target + 8);
      const f32 d = std::sqrt(dx * dx + dy * dy + dz * dz);
      psp_store_float(kit::add(reg(R_SP), 76), d);
      psp_store_float(reg(R_S3) + GAME_ACTOR_APPROACH_LEFT, d);
      psp_store_u32(reg(R_S3) + GAME_ACTOR_STEP_TIMER, distance_budget(d));
    }
    if (kit::as_signed(psp_load_u32(reg(R_S3) + GAME_ACTOR_STEP_TIMER)) >= 301) {
      psp_store_u32(reg(R_S3) + GAME_ACTOR_STEP_TIMER, BUDGET_CAP);
    }
  }
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 1;
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S1);
  KIT_CALL_NOADDR(5, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em15
