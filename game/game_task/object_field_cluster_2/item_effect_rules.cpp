// The rules the player character's item effects are built from: a recovery raised or lowered by
// the skills and the save list, a duration scaled by the skills, the gauge-maximum bonuses of a
// consumed item, and the change of the hit-point maximum. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/game_task/object_field_cluster_2/player_requests.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace game::game_task {

using kit::reg;

namespace {

// The routines' frame (the guest gives no slots): ra at 12, s1 (the amount) at 4, s0 (the
// character) at 0.
constexpr u32 RULE_FRAME = 16;
constexpr u32 RULE_RA = 12;
constexpr u32 RULE_S1 = 4;
constexpr u32 RULE_S0 = 0;

constexpr u32 SAVED_RECOVERY_TENTH = 5;
constexpr u32 SKILL_RECOVERY_UP = 151;
constexpr u32 SKILL_RECOVERY_DOWN = 152;
constexpr u32 SKILL_DURATION_LONG = 166;
constexpr u32 SKILL_DURATION_SHORT = 167;
constexpr u32 SKILL_GAUGE_CHANCE = 75;
constexpr u32 SAVED_GAUGE_BONUS = 33;
constexpr u32 GAUGE_BONUS = 75;
constexpr u32 RANDOM_STREAM = 1;

constexpr u32 HEALTH_MAX_LIMIT = 150;

constexpr kit::frame_layout RULE_FRAME_LAYOUT{RULE_FRAME, {{R_RA, RULE_RA}, {R_S1, RULE_S1}, {R_S0, RULE_S0}}};

// A hit-point maximum kept to 1..150 (signed 16 bits).
u32 health_max_clamped(u32 v) {
  v = kit::sext16(v);
  if (!kit::slt(0, v)) return 1;
  if (!kit::slt(v, HEALTH_MAX_LIMIT + 1)) return HEALTH_MAX_LIMIT;
  return v;
}

}  // namespace

// 0x09aace80 player_heal_modified: a positive recovery a1 gains a tenth with save-list entry 5,
// then a quarter with skill 151 or loses one with skill 152; the hit points change through the
// virtual PLAYER_CHARACTER_VT_HEALTH_CHANGE. Zero and negative amounts pass unchanged.
KIT_ENTRIES(player_heal_modified);
KIT_BODY(player_heal_modified) {
  KIT_BEGIN(player_heal_modified);
  KIT_FRAME_OPEN(RULE_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (kit::as_signed(kit::sext16(reg(R_S1))) > 0) {
    reg(R_A1) = SAVED_RECOVERY_TENTH;
    KIT_CALL_NOADDR(1, eboot::player_save_list_contains);
    reg(R_V1) = kit::sext16(reg(R_S1));
    if (reg(R_V0) != 0) {
      kit::div(reg(R_V1), 10);
      reg(R_V1) = kit::sext16(kit::add(reg(R_V1), guest_regs.lo));
    }
    reg(R_S1) = reg(R_V1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SKILL_RECOVERY_UP;
    KIT_CALL_NOADDR(2, eboot::player_skill_list_contains);
    if (reg(R_V0) != 0) {
      kit::div(reg(R_S1), 4);
      reg(R_S1) = kit::sext16(kit::add(reg(R_S1), guest_regs.lo));
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = SKILL_RECOVERY_DOWN;
      KIT_CALL_NOADDR(3, eboot::player_skill_list_contains);
      if (reg(R_V0) != 0) {
        kit::div(reg(R_S1), 4);
        reg(R_S1) = kit::sext16(kit::sub(reg(R_S1), guest_regs.lo));
      }
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_A0)) + PLAYER_CHARACTER_VT_HEALTH_CHANGE));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aaccf8 effect_duration_scale: v0 = a1 x 1.5 with skill 166, else 2 a1 / 3 with skill 167,
// else a1; the scaled values as signed 16 bits.
KIT_ENTRIES(effect_duration_scale);
KIT_BODY(effect_duration_scale) {
  KIT_BEGIN(effect_duration_scale);
  KIT_FRAME_OPEN(RULE_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = SKILL_DURATION_LONG;
  KIT_CALL_NOADDR(1, eboot::player_skill_list_contains);
  if (reg(R_V0) != 0) {
    reg(R_V0) = kit::sext16(kit::trunc_w(static_cast<f32>(kit::as_signed(reg(R_S1))) * 1.5f));
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SKILL_DURATION_SHORT;
    KIT_CALL_NOADDR(2, eboot::player_skill_list_contains);
    if (reg(R_V0) != 0) {
      kit::div(kit::mul(2, kit::sext16(reg(R_S1))), 3);
      reg(R_V0) = kit::sext16(guest_regs.lo);
    } else {
      reg(R_V0) = reg(R_S1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aacc58 player_gauge_bonus_roll: while no 4370 countdown runs, the local player with skill
// 75 raises the gauge maximum by 75 on one draw of stream 1 in three.
KIT_ENTRIES(player_gauge_bonus_roll);
KIT_BODY(player_gauge_bonus_roll) {
  KIT_BEGIN(player_gauge_bonus_roll);
  KIT_FRAME_OPEN(RULE_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, player_condition_timer_12_test);
  if (reg(R_V0) != 0 || !pc_is_local(reg(R_S0))) goto leave;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SKILL_GAUGE_CHANCE;
  KIT_CALL_NOADDR(2, eboot::player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) != 1) goto leave;
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = RANDOM_STREAM;
  KIT_CALL_NOADDR(3, eboot::random16);
  kit::divu(reg(R_V0) & 0xFFFF, 3);
  if (guest_regs.hi != 0) goto leave;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = GAUGE_BONUS;
  KIT_CALL_NOADDR(4, cx_counter_max_step);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aacda0 player_hp_max_change: for the local player, the hit-point maximum += a1 within
// 1..150, the hit points (and the shown ones) and the recoverable mark lowered to it; with a2's
// low byte 0 the base maximum moves the same way.
KIT_BODY(player_hp_max_change) {
  KIT_ENTER(player_hp_max_change);
  const u32 pc = reg(R_A0);
  if (pc_is_local(pc)) {
    const u32 max = health_max_clamped(kit::add(psp_load_u16(pc + PLAYER_CHARACTER_HEALTH_MAX), reg(R_A1)));
    psp_store_u16(pc + PLAYER_CHARACTER_HEALTH_MAX, max);
    if (kit::slt(max, kit::sext16(psp_load_u16(pc + PLAYER_CHARACTER_HEALTH)))) {
      psp_store_u16(pc + PLAYER_CHARACTER_HEALTH, max);
      psp_store_u16(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_SHOWN_HEALTH, max);
    }
    if (kit::slt(max, kit::sext16(psp_load_u16(pc + PLAYER_CHARACTER_HEALTH_HIGH)))) psp_store_u16(pc + PLAYER_CHARACTER_HEALTH_HIGH, max);
    if ((reg(R_A2) & 0xFF) == 0) {
      psp_store_u16(pc + PLAYER_CHARACTER_BASE_HEALTH_MAX,
                    health_max_clamped(kit::add(psp_load_u16(pc + PLAYER_CHARACTER_BASE_HEALTH_MAX), reg(R_A1))));
    }
  }
  KIT_RETURN();
}

// 0x09aacf70 player_gauge_save_list_bonus: while no 4370 countdown runs, save-list entry 33
// raises the gauge maximum by 75 (the step itself is the local player's only).
KIT_ENTRIES(player_gauge_save_list_bonus);
KIT_BODY(player_gauge_save_list_bonus) {
  KIT_BEGIN(player_gauge_save_list_bonus);
  KIT_FRAME_OPEN(RULE_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, player_condition_timer_12_test);
  if (reg(R_V0) != 0) goto leave;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SAVED_GAUGE_BONUS;
  KIT_CALL_NOADDR(2, eboot::player_save_list_contains);
  if (reg(R_V0) == 0) goto leave;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = GAUGE_BONUS;
  KIT_CALL_NOADDR(3, cx_counter_max_step);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
