// The item effects on the player character and their finishing steps: the gain motion, the
// effect object at joint 10, heals, timed buffs, gauge-maximum changes and the cure. Every copy
// of the character gets the motion and the effect object; the fields only the local player's
// copy keeps are written for it alone. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_2/player_requests.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

using kit::reg;

namespace {

// The routines' frame (the guest gives no slots): ra at 12, s1 (the variant) at 4, s0 (the
// character) at 0.
constexpr u32 EFFECT_FRAME = 16;
constexpr u32 EFFECT_RA = 12;
constexpr u32 EFFECT_S1 = 4;
constexpr u32 EFFECT_S0 = 0;

constexpr u32 MOTION_GAIN = 407;
constexpr u32 MOTION_LOSS = 408;
constexpr u32 MOTION_HEAL = 402;
constexpr u32 MOTION_BLEND = 4;

constexpr u32 BUFF_DURATION = 5400;
constexpr u32 BUFF_A_STRENGTH = 10;
constexpr u32 BUFF_B_STRENGTH = 40;
constexpr u32 GAUGE_MAX_STEP = 75;
constexpr u32 GAUGE_MAX_FILL = 450;
constexpr u32 RESTORE_AMOUNT = 150;
constexpr u32 HEAL_SMALL = 20;
constexpr u32 UI_GAUGE_MAX_UP = 24;
constexpr u32 SAVED_SURE_CURE = 5;
constexpr u32 SKILL_SURE_GAUGE = 74;

constexpr kit::frame_layout EFFECT_FRAME_LAYOUT{
    EFFECT_FRAME, {{R_RA, EFFECT_RA}, {R_S1, EFFECT_S1}, {R_S0, EFFECT_S0}}};

void motion_args(u32 code) { request_args(reg(R_S0), code, MOTION_BLEND, 0); }

// The buffs' duration field of the local player: effect_duration_scale(5400) stored as 16 bits.
// N numbers the call.
#define BUFF_DURATION_STORE(N, FIELD)                              \
  reg(R_A0) = reg(R_S0);                                           \
  reg(R_A1) = BUFF_DURATION;                                       \
  KIT_CALL_NOADDR(N, effect_duration_scale);                       \
  psp_store_u16(reg(R_S0) + (FIELD), reg(R_V0))

}  // namespace

// 0x09aac790 player_set_motion_407: the gain motion 407 of the character in a0.
KIT_BODY(player_set_motion_407) {
  KIT_ENTER(player_set_motion_407);
  reg(R_A1) = MOTION_GAIN;
  reg(R_A2) = MOTION_BLEND;
  reg(R_A3) = 0;
  KIT_TAIL(eboot::actor_layer_motion_code_set);
}

// 0x09aac7a0 item_effect_show: effect object 0 and the gain motion.
KIT_ENTRIES(item_effect_show);
KIT_BODY(item_effect_show) {
  KIT_BEGIN(item_effect_show);
  KIT_FRAME_OPEN(EFFECT_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  effect_object_args(reg(R_S0), 0);
  KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_joint);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, player_set_motion_407);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aac7e8 player_buff_980_grant: the gauge bonus, buff A (10 for the scaled 5400 frames) for
// the local player, effect object 2 and the gain motion.
KIT_ENTRIES(player_buff_980_grant);
KIT_BODY(player_buff_980_grant) {
  KIT_BEGIN(player_buff_980_grant);
  KIT_FRAME_OPEN(EFFECT_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, player_gauge_bonus_roll);
  if (pc_is_local(reg(R_S0))) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BONUS_A, BUFF_A_STRENGTH);
    BUFF_DURATION_STORE(2, PLAYER_CHARACTER_BONUS_A_TIMER);
  }
  effect_object_args(reg(R_S0), 2);
  KIT_CALL_NOADDR(3, game_sub::spawn_class06_at_joint);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, player_set_motion_407);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aac870 player_buff_984_or_clear_4366: the gauge bonus; for the local player a running
// status C ends, else buff B (40 for the scaled 5400 frames); effect object 3, the gain motion.
KIT_ENTRIES(player_buff_984_or_clear_4366);
KIT_BODY(player_buff_984_or_clear_4366) {
  KIT_BEGIN(player_buff_984_or_clear_4366);
  KIT_FRAME_OPEN(EFFECT_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, player_gauge_bonus_roll);
  if (pc_is_local(reg(R_S0))) {
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STUN_TIMER) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, player_condition_timer_11_clear);
    } else {
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BONUS_B, BUFF_B_STRENGTH);
      BUFF_DURATION_STORE(3, PLAYER_CHARACTER_BONUS_B_TIMER);
    }
  }
  effect_object_args(reg(R_S0), 3);
  KIT_CALL_NOADDR(4, game_sub::spawn_class06_at_joint);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, player_set_motion_407);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aac910 player_gauge_max_up_guarded: the gauge bonus, the maximum +75, the guard for the
// scaled 5400 frames (on every copy), the local player's notice 24, then the effect shown.
KIT_ENTRIES(player_gauge_max_up_guarded);
KIT_BODY(player_gauge_max_up_guarded) {
  KIT_BEGIN(player_gauge_max_up_guarded);
  KIT_FRAME_OPEN(EFFECT_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, player_gauge_bonus_roll);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = GAUGE_MAX_STEP;
  KIT_CALL_NOADDR(2, cx_counter_max_step);
  BUFF_DURATION_STORE(3, PLAYER_CHARACTER_GUARD_TIMER);
  if (pc_is_local(reg(R_S0))) {
    request_args(psp_load_u32(MENU_CONTEXT_PTR), 0, UI_GAUGE_MAX_UP, 0);
    KIT_CALL_NOADDR(4, eboot::ui_request_push);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, item_effect_show);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aac998 player_gauge_max_fill: the maximum +450 (so 450), then the whole restore of 150.
KIT_ENTRIES(player_gauge_max_fill);
KIT_BODY(player_gauge_max_fill) {
  KIT_BEGIN(player_gauge_max_fill);
  KIT_FRAME_OPEN(EFFECT_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = GAUGE_MAX_FILL;
  KIT_CALL_NOADDR(1, cx_counter_max_step);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, player_restore_150);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aac9c8 player_restore_150: the gauge bonus, the virtual restore (150, 0), a heal of 150
// and the effect shown.
KIT_ENTRIES(player_restore_150);
KIT_BODY(player_restore_150) {
  KIT_BEGIN(player_restore_150);
  KIT_FRAME_OPEN(EFFECT_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, player_gauge_bonus_roll);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = RESTORE_AMOUNT;
  reg(R_A2) = 0;
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + PLAYER_CHARACTER_VT_RESTORE));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = RESTORE_AMOUNT;
  KIT_CALL_NOADDR(3, player_heal_modified);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, item_effect_show);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aaca18 player_heal_20: the gauge bonus, a heal of 20 and the effect shown.
KIT_ENTRIES(player_heal_20);
KIT_BODY(player_heal_20) {
  KIT_BEGIN(player_heal_20);
  KIT_FRAME_OPEN(EFFECT_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, player_gauge_bonus_roll);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = HEAL_SMALL;
  KIT_CALL_NOADDR(2, player_heal_modified);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, item_effect_show);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aaca50 player_cure_904_chance: with bit 0 of the action's random value, or else save-list
// entry 5, status A ends with the gain motion, effect object 1 and the gauge bonus; otherwise
// only the loss motion.
KIT_ENTRIES(player_cure_904_chance);
KIT_BODY(player_cure_904_chance) {
  KIT_BEGIN(player_cure_904_chance);
  KIT_FRAME_OPEN(EFFECT_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_802) & 1;
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SAVED_SURE_CURE;
    KIT_CALL_NOADDR(1, eboot::player_save_list_contains);
  }
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, ailment_clear);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, player_set_motion_407);
    effect_object_args(reg(R_S0), 1);
    KIT_CALL_NOADDR(4, game_sub::spawn_class06_at_joint);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, player_gauge_bonus_roll);
  } else {
    motion_args(MOTION_LOSS);
    KIT_CALL_NOADDR(6, eboot::actor_layer_motion_code_set);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aacae0 player_gauge_effect_show: skill 74 makes the maximum's rise of 75 sure (none while
// the 4370 countdown runs), else the gauge bonus roll; effect object a1, the heal motion 402.
KIT_ENTRIES(player_gauge_effect_show);
KIT_BODY(player_gauge_effect_show) {
  KIT_BEGIN(player_gauge_effect_show);
  KIT_FRAME_OPEN(EFFECT_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = SKILL_SURE_GAUGE;
  KIT_CALL_NOADDR(1, eboot::player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, player_condition_timer_12_test);
    if (reg(R_V0) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = GAUGE_MAX_STEP;
      KIT_CALL_NOADDR(3, cx_counter_max_step);
    }
  } else {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, player_gauge_bonus_roll);
  }
  effect_object_args(reg(R_S0), reg(R_S1));
  KIT_CALL_NOADDR(5, game_sub::spawn_class06_at_joint);
  motion_args(MOTION_HEAL);
  KIT_CALL_NOADDR(6, eboot::actor_layer_motion_code_set);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aacb88 item_effect_variant_show: the gauge bonus, effect object a1 and the gain motion.
KIT_ENTRIES(item_effect_variant_show);
KIT_BODY(item_effect_variant_show) {
  KIT_BEGIN(item_effect_variant_show);
  KIT_FRAME_OPEN(EFFECT_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, player_gauge_bonus_roll);
  effect_object_args(reg(R_S0), reg(R_S1));
  KIT_CALL_NOADDR(2, game_sub::spawn_class06_at_joint);
  motion_args(MOTION_GAIN);
  KIT_CALL_NOADDR(3, eboot::actor_layer_motion_code_set);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aacbf0 player_heal_20_motion_402: a heal of 20, effect object 0, the heal motion, then the
// gauge bonus.
KIT_ENTRIES(player_heal_20_motion_402);
KIT_BODY(player_heal_20_motion_402) {
  KIT_BEGIN(player_heal_20_motion_402);
  KIT_FRAME_OPEN(EFFECT_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = HEAL_SMALL;
  KIT_CALL_NOADDR(1, player_heal_modified);
  effect_object_args(reg(R_S0), 0);
  KIT_CALL_NOADDR(2, game_sub::spawn_class06_at_joint);
  motion_args(MOTION_HEAL);
  KIT_CALL_NOADDR(3, eboot::actor_layer_motion_code_set);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, player_gauge_bonus_roll);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
