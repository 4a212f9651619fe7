// Move set A's charge: the charge hold that counts the held frames and releases into a strike,
// and the charged strike on motion 1428 whose attack object and floor effects follow the charge
// level. Both routines keep the character in s1. Game thread only.
#include "game/kit/prelude.h"

#include "host/core/game_hooks.h"
#include "kit_gen/game_task.h"

#define MA_PC kit::reg(R_S1)
#include "game/game_task/object_field_cluster_3/moveset_a_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 VARIANT_COUNT = 7;
constexpr u32 STEP_COUNT = 7;
constexpr u32 ACTION_FLAG_8 = 0x8;
constexpr u32 HOLD_TIMER_VALUE = 2;           // +1128 on every frame of the hold
constexpr u32 CHARGE_FRAMES = 90;             // the charge timer at 30 frames a second
constexpr u32 CHARGE_FRAMES_60 = 180;
constexpr u32 SKILL_QUICK_CHARGE = 215;
constexpr u32 SKILL_SLOW_CHARGE = 216;
constexpr f32 QUICK_CHARGE = 0.8f;
constexpr f32 SLOW_CHARGE = 1.2f;
constexpr u32 HELD_CHARGE = 2;                // the held command while the charge button is held
constexpr u32 LATCH_RELEASED = 1;             // +470 in the hold phase
constexpr u32 LATCH_EARLY = 2;                // +470 in the lead-in
constexpr u32 EARLY_RELEASE_ACTION = 29;
constexpr u32 HANDLER_MODE = 4;
constexpr u32 FLOOR_EFFECT_HOLD = 8;
constexpr u32 FLOOR_EFFECT_FULL = 4;          // at the start of a level-3 strike
constexpr u32 FLOOR_EFFECT_STRIKE = 10;       // at frame 42 of a level-3 first strike
constexpr u32 FULL_CHARGE = 3;
constexpr u32 TURN = 8192;
constexpr u32 AIM_TURN = 4096;
constexpr u32 DIR_RIGHT = 0x800000;
constexpr u32 DIR_LEFT = 0x200000;
constexpr u32 CHARGE_FOLLOW_UP_SET = 4;
constexpr u32 MARK_ATTACK = 0x800;            // in PLAYER_CHARACTER_QUEST_FLAGS, the move-set marks
constexpr f32 STRIKE_FORWARD[3] = {0.0f, 0.0f, 150.0f};

}  // namespace

// The follow-up range of the strikes: the check with set 4, then the charge spent.
#define CH_STRIKE_FOLLOW_UP(N)                                                                                                          \
  guest_regs.f[12] = (48.0f); KIT_CALL_NOADDR_WITH(N##0, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);    \
  if (kit::reg(R_V0) == 1) {                                                                                                            \
    guest_regs.f[12] = (102.0f); KIT_CALL_NOADDR_WITH(N##1, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0); \
    if (kit::reg(R_V0) != 1) {                                                                                                          \
      kit::reg(R_A0) = MA_PC;                                                                                                           \
      kit::reg(R_A1) = CHARGE_FOLLOW_UP_SET;                                                                                            \
      KIT_CALL_NOADDR(N##2, moveset_a_follow_up_check);                                                                                 \
      ch_spend_charge(MA_PC);                                                                                                           \
    }                                                                                                                                   \
  }

namespace {

inline void ch_spend_charge(u32 pc) {
  psp_store_u16(pc + PLAYER_CHARACTER_KIND_TIMER, 0);
  psp_store_u8(pc + PLAYER_CHARACTER_NET_1550, 0);
}
inline s32 ch_level(u32 pc) { return kit::as_signed(kit::sext8(psp_load_u8(pc + PLAYER_CHARACTER_NET_1550))); }

}  // namespace

// 0x09ba1f60 moveset_a_charge_hold: a0 the character, a1 the variant (0..3, 5, 6). A lead-in by
// variant (the blocks of the table at 0x09c10798), then the hold: while the local player keeps the
// charge command held past the variant's frame F1 the held frames count up in +1650 and the timer
// +1044 down; a release (or the timer's end) at the release frame F2 stores the charge level and
// changes to the release action 26, 27 or 28. The variant in s0, the character in s1; in the hold
// phase F1 is in f12 and F2 in f20.
constexpr kit::frame_layout MOVESET_A_CHARGE_HOLD_FRAME{
    32, {{kit::float_reg(20), 12}, {R_S0, 20}, {R_S1, 24}, {R_RA, 28}}};
KIT_ENTRIES(moveset_a_charge_hold, inner(0x09ba2098), inner(0x09ba20cc), inner(0x09ba20e8), inner(0x09ba2104),
            inner(0x09ba212c), inner(0x09ba2168), inner(0x09ba2198), inner(0x09ba22ec), inner(0x09ba22f0),
            inner(0x09ba24f0), inner(0x09ba24f4));
KIT_BODY(moveset_a_charge_hold) {
  KIT_BEGIN(moveset_a_charge_hold);
  KIT_FRAME_OPEN(MOVESET_A_CHARGE_HOLD_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  psp_store_u16(MA_PC + PLAYER_CHARACTER_ACTION_TIMER, HOLD_TIMER_VALUE);
  kit::reg(R_V0) = psp_load_u8(MA_PC + PLAYER_CHARACTER_ACTION_STEP);
  if (kit::reg(R_V0) == 1) goto lead_in_step;
  if (kit::reg(R_V0) != 0) goto hold_phase;

  psp_store_u8(MA_PC + PLAYER_CHARACTER_ACTION_STEP, 1);
  psp_store_u8(MA_PC + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
  psp_store_u8(MA_PC + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
  kit::reg(R_A0) = MA_PC;
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = 1;
  kit::reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, cx_object_anim_step);
  psp_store_u32(MA_PC + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(MA_PC + PLAYER_CHARACTER_ACTION_FLAGS) | ACTION_FLAG_8);
  kit::reg(R_V0) = fps60_enabled() ? CHARGE_FRAMES_60 : CHARGE_FRAMES;
  psp_store_u32(MA_PC + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(MA_PC + PLAYER_CHARACTER_MAIN_FLAGS) | PLAYER_CHARACTER_MAIN_BIT_800);
  ch_spend_charge(MA_PC);
  psp_store_u32(MA_PC + PLAYER_CHARACTER_STEP_TIMER, kit::reg(R_V0));
  kit::reg(R_A0) = MA_PC;
  kit::reg(R_A1) = SKILL_QUICK_CHARGE;
  KIT_CALL_NOADDR(2, eboot::player_skill_list_contains);
  if (kit::reg(R_V0) == 1) {
    psp_store_u32(MA_PC + PLAYER_CHARACTER_STEP_TIMER,
                  kit::trunc_w(static_cast<f32>(kit::as_signed(psp_load_u32(MA_PC + PLAYER_CHARACTER_STEP_TIMER))) * QUICK_CHARGE));
  } else {
    kit::reg(R_A0) = MA_PC;
    kit::reg(R_A1) = SKILL_SLOW_CHARGE;
    KIT_CALL_NOADDR(3, eboot::player_skill_list_contains);
    if (kit::reg(R_V0) == 1) {
      psp_store_u32(MA_PC + PLAYER_CHARACTER_STEP_TIMER,
                    kit::trunc_w(static_cast<f32>(kit::as_signed(psp_load_u32(MA_PC + PLAYER_CHARACTER_STEP_TIMER))) * SLOW_CHARGE));
    }
  }
  psp_store_u8(MA_PC + PLAYER_CHARACTER_STEP6_CHOICE, 0);
  if (kit::reg(R_S0) < VARIANT_COUNT) KIT_JUMP(psp_load_u32(HOLD_LEAD_INS + 4 * kit::reg(R_S0)));

  KIT_LABEL(0x09ba2098);  // no lead-in: motion 1401 and straight to the hold
  ma_step_on(MA_PC);
  KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, MA_PC, 1401, 4, 0);
  KIT_CALL_NOADDR_WITH(5, eboot::actor_layer_motion_timer_update, MA_PC, 0);
  goto epilogue;

  KIT_LABEL(0x09ba20cc);
  KIT_CALL_NOADDR_WITH(6, eboot::actor_layer_motion_code_set, MA_PC, 1431, 2, 0);
  goto epilogue;

  KIT_LABEL(0x09ba20e8);
  KIT_CALL_NOADDR_WITH(7, eboot::actor_layer_motion_code_set, MA_PC, 1420, 4, 0);
  goto epilogue;

  KIT_LABEL(0x09ba2104);  // motion 1418 held as it is
  ma_step_on(MA_PC);
  KIT_CALL_NOADDR_WITH(8, eboot::actor_layer_motion_code_set, MA_PC, 1418, 4, 0);
  goto epilogue;

  KIT_LABEL(0x09ba212c);  // an eighth of a turn to the left, held as it is
  ma_step_on(MA_PC);
  ma_turn_to(MA_PC, kit::add(psp_load_u32(MA_PC + PLAYER_CHARACTER_YAW), TURN));
  KIT_CALL_NOADDR_WITH(9, eboot::actor_layer_motion_code_set, MA_PC, 1424, 0, 0);
  goto epilogue;

  KIT_LABEL(0x09ba2168);  // an eighth of a turn to the right
  ma_turn_to(MA_PC, kit::sub(psp_load_u32(MA_PC + PLAYER_CHARACTER_YAW), TURN));
  KIT_CALL_NOADDR_WITH(10, eboot::actor_layer_motion_code_set, MA_PC, 1426, 0, 0);
  goto epilogue;

lead_in_step:
  KIT_LABEL(0x09ba2198);  // step 1: the lead-in's end starts the hold motion
  if (kit::reg(R_S0) == 6 || kit::reg(R_S0) == 2) {
    if (ma_motion_running(MA_PC)) goto epilogue;
    psp_store_u8(MA_PC + PLAYER_CHARACTER_ACTION_STEP, 2);
    if (kit::reg(R_S0) == 6) {
      KIT_CALL_NOADDR_WITH(11, eboot::actor_layer_motion_code_set, MA_PC, 1401, 0, 52);
    } else {
      KIT_CALL_NOADDR_WITH(12, eboot::actor_layer_motion_code_set, MA_PC, 1401, 2, 50);
    }
    goto epilogue;
  }
  if (!ma_motion_running(MA_PC)) {
    ma_step_on(MA_PC);
    KIT_CALL_NOADDR_WITH(13, eboot::actor_layer_motion_code_set, MA_PC, 1401, 0, 56);
    goto epilogue;
  }
  // A release before frame 10 of the lead-in gives the uncharged release once frame 10 comes.
  if (pc_is_local(MA_PC) && psp_load_u8(MA_PC + PLAYER_CHARACTER_ACTION_BYTE_470) == 0) {
    guest_regs.f[12] = (10.0f); KIT_CALL_NOADDR_WITH(14, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
    if (kit::reg(R_V0) != 1 && psp_load_u32(MA_PC + PLAYER_CHARACTER_HELD_COMMAND) != HELD_CHARGE) {
      psp_store_u8(MA_PC + PLAYER_CHARACTER_ACTION_BYTE_470, LATCH_EARLY);
    }
  }
  if (psp_load_u8(MA_PC + PLAYER_CHARACTER_ACTION_BYTE_470) == LATCH_EARLY) {
    guest_regs.f[12] = (10.0f); KIT_CALL_NOADDR_WITH(15, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
    if (kit::reg(R_V0) == 1) {
      psp_store_u8(MA_PC + PLAYER_CHARACTER_NET_1550, 0);
      psp_store_float(MA_PC + PLAYER_CHARACTER_FACTOR_1692, 1.0f);
      KIT_CALL_NOADDR_WITH(16, cx_object_handler_call, MA_PC, 1, EARLY_RELEASE_ACTION, HANDLER_MODE);
    }
  }
  goto epilogue;

hold_phase:
  KIT_LABEL(0x09ba22ec);  // step 2 and on: the variant's window start F1 and release frame F2
  if (kit::reg(R_S0) == 3) {
    guest_regs.f[12] = 0.0f;
    guest_regs.f[20] = 24.0f;
  } else if (kit::reg(R_S0) == 5) {
    guest_regs.f[12] = 2.0f;
    guest_regs.f[20] = 26.0f;
  } else {
    guest_regs.f[12] = 34.0f;
    guest_regs.f[20] = 58.0f;
  }
  KIT_LABEL(0x09ba22f0);  // F1 in f12, F2 in f20
  if (!pc_is_local(MA_PC)) {
    // Another player's character repeats the floor effect that its own side has marked.
    guest_regs.f[12] = (guest_regs.f[12]); KIT_CALL_NOADDR_WITH(17, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
    if (kit::reg(R_V0) == 1 && psp_load_u8(MA_PC + PLAYER_CHARACTER_ACTION_BYTE_471) == 0 &&
        psp_load_u8(MA_PC + PLAYER_CHARACTER_STEP6_CHOICE) == 1) {
      psp_store_u8(MA_PC + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
      guest_regs.f[12] = 1.0f; KIT_CALL_NOADDR_WITH(18, game_sub::spawn_class08_pair_on_floor, MA_PC, FLOOR_EFFECT_HOLD);
    }
    goto epilogue;
  }
  guest_regs.f[12] = (guest_regs.f[12]); KIT_CALL_NOADDR_WITH(19, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
  if (kit::reg(R_V0) == 1) {
    if (psp_load_u32(MA_PC + PLAYER_CHARACTER_HELD_COMMAND) != HELD_CHARGE) {
      psp_store_u8(MA_PC + PLAYER_CHARACTER_ACTION_BYTE_470, LATCH_RELEASED);
    }
    if (psp_load_u8(MA_PC + PLAYER_CHARACTER_ACTION_BYTE_471) == 0 && psp_load_u8(MA_PC + PLAYER_CHARACTER_ACTION_BYTE_470) == 0) {
      psp_store_u8(MA_PC + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
      guest_regs.f[12] = 1.0f; KIT_CALL_NOADDR_WITH(20, game_sub::spawn_class08_pair_on_floor, MA_PC, FLOOR_EFFECT_HOLD);
      psp_store_u8(MA_PC + PLAYER_CHARACTER_STEP6_CHOICE, 1);
    }
    if (psp_load_u8(MA_PC + PLAYER_CHARACTER_ACTION_BYTE_470) != 0) {
      psp_store_float(MA_PC + PLAYER_CHARACTER_FACTOR_1692, 1.0f);
    } else {
      psp_store_float(MA_PC + PLAYER_CHARACTER_FACTOR_1692, 0.5f);
      psp_store_u16(MA_PC + PLAYER_CHARACTER_KIND_TIMER, kit::add(psp_load_u16(MA_PC + PLAYER_CHARACTER_KIND_TIMER), 1) & 0xFFFF);
      psp_store_u32(MA_PC + PLAYER_CHARACTER_STEP_TIMER, kit::sub(psp_load_u32(MA_PC + PLAYER_CHARACTER_STEP_TIMER), 1));
      if (kit::as_signed(psp_load_u32(MA_PC + PLAYER_CHARACTER_STEP_TIMER)) <= 0) {
        psp_store_u8(MA_PC + PLAYER_CHARACTER_ACTION_BYTE_470, LATCH_RELEASED);
      }
    }
  }
  guest_regs.f[12] = (guest_regs.f[20]); KIT_CALL_NOADDR_WITH(21, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
  if (kit::reg(R_V0) == 1 && psp_load_u8(MA_PC + PLAYER_CHARACTER_ACTION_BYTE_470) == LATCH_RELEASED) {
    kit::reg(R_A0) = MA_PC;
    KIT_CALL_NOADDR(22, eboot::player_skill_condition);
    psp_store_u8(MA_PC + PLAYER_CHARACTER_NET_1550, kit::reg(R_V0) & 0xFF);
    psp_store_float(MA_PC + PLAYER_CHARACTER_FACTOR_1692, 1.0f);
    if (kit::reg(R_S0) == 5) {
      KIT_CALL_NOADDR_WITH(23, cx_object_handler_call, MA_PC, 1, 28, HANDLER_MODE);
    } else if (kit::reg(R_S0) == 3) {
      KIT_CALL_NOADDR_WITH(24, cx_object_handler_call, MA_PC, 1, 27, HANDLER_MODE);
    } else {
      KIT_CALL_NOADDR_WITH(25, cx_object_handler_call, MA_PC, 1, 26, HANDLER_MODE);
    }
  }

epilogue:
  KIT_LABEL(0x09ba24f0);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ba24f4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09ba2508 moveset_a_charged_1428_sequence: a0 the character, a1 the variant (0..3). An optional
// lead-in, the strike on motion 1428 with the charge level's attack object (a full charge adds
// floor effects), aimed a sixteenth of a turn by the direction input, and a second strike after a
// rewinding reaction. The step read at entry (a2) picks the block through the table at 0x09c107b8.
// The variant in s0, the character in s1; the frame holds the forward point at +16.
constexpr kit::frame_layout MOVESET_A_CHARGED_1428_SEQUENCE_FRAME{80, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(moveset_a_charged_1428_sequence, inner(0x09ba2548), inner(0x09ba26b8), inner(0x09ba2748),
            inner(0x09ba2940), inner(0x09ba296c), inner(0x09ba2b3c), inner(0x09ba2b68), inner(0x09ba2bfc),
            inner(0x09ba2c00));
KIT_BODY(moveset_a_charged_1428_sequence) {
  KIT_BEGIN(moveset_a_charged_1428_sequence);
  KIT_FRAME_OPEN(MOVESET_A_CHARGED_1428_SEQUENCE_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_A2) = psp_load_u8(MA_PC + PLAYER_CHARACTER_ACTION_STEP);
  if (kit::reg(R_A2) >= STEP_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(STRIKE_STEPS + 4 * kit::reg(R_A2)));

  KIT_LABEL(0x09ba2548);  // step 0: set-up, the lead-in or the strike, the level's effect and the aim
  psp_store_u8(MA_PC + PLAYER_CHARACTER_ACTION_STEP, 1);
  psp_store_u8(MA_PC + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
  kit::reg(R_A0) = MA_PC;
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = 1;
  kit::reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, cx_object_anim_step);
  psp_store_u16(MA_PC + PLAYER_CHARACTER_ACTION_TIMER, MA_HOLD_VALUE);
  psp_store_u32(MA_PC + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(MA_PC + PLAYER_CHARACTER_MAIN_FLAGS) | PLAYER_CHARACTER_MAIN_BIT_800);
  if (kit::reg(R_S0) == 3) {
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, MA_PC, 1410, 0, 0);
    KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_timer_update, MA_PC, 0);
  } else if (kit::reg(R_S0) == 2) {
    KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, MA_PC, 1430, 0, 0);
    KIT_CALL_NOADDR_WITH(5, eboot::actor_layer_motion_timer_update, MA_PC, 0);
  } else if (kit::reg(R_S0) == 1) {
    KIT_CALL_NOADDR_WITH(6, eboot::actor_layer_motion_code_set, MA_PC, 1429, 0, 0);
    KIT_CALL_NOADDR_WITH(7, eboot::actor_layer_motion_timer_update, MA_PC, 0);
  } else {
    psp_store_u8(MA_PC + PLAYER_CHARACTER_ACTION_STEP, 2);
    KIT_CALL_NOADDR_WITH(8, eboot::actor_layer_motion_code_set, MA_PC, 1428, 2, 0);
    KIT_CALL_NOADDR_WITH(9, eboot::actor_layer_motion_timer_update, MA_PC, 0);
    kit::reg(R_A0) = MA_PC;
    KIT_CALL_NOADDR(10, moveset_a_spawn_charged_attack_object);
  }
  if (ch_level(MA_PC) >= static_cast<s32>(FULL_CHARGE)) {
    guest_regs.f[12] = 1.0f; KIT_CALL_NOADDR_WITH(11, game_sub::spawn_class08_pair_on_floor, MA_PC, FLOOR_EFFECT_FULL);
  }
  if (ch_level(MA_PC) <= 0) goto epilogue;
  kit::reg(R_A0) = MA_PC;
  kit::reg(R_A1) = DIR_RIGHT;
  KIT_CALL_NOADDR(12, cx_object_step_a);
  if (kit::reg(R_V0) == 1) {
    psp_store_u16(MA_PC + PLAYER_CHARACTER_YAW_TARGET, kit::add(psp_load_u32(MA_PC + PLAYER_CHARACTER_YAW), AIM_TURN) & 0xFFFF);
  } else {
    kit::reg(R_A0) = MA_PC;
    kit::reg(R_A1) = DIR_LEFT;
    KIT_CALL_NOADDR(13, cx_object_step_a);
    if (kit::reg(R_V0) == 1) {
      psp_store_u16(MA_PC + PLAYER_CHARACTER_YAW_TARGET, kit::sub(psp_load_u32(MA_PC + PLAYER_CHARACTER_YAW), AIM_TURN) & 0xFFFF);
    }
  }
  goto epilogue;

  KIT_LABEL(0x09ba26b8);  // step 1: the lead-in's end starts the strike
  if (ma_motion_running(MA_PC)) goto epilogue;
  psp_store_u8(MA_PC + PLAYER_CHARACTER_ACTION_STEP, 2);
  KIT_CALL_NOADDR_WITH(14, eboot::actor_layer_motion_timer_update, MA_PC, 0);
  if (kit::reg(R_S0) == 1) {
    KIT_CALL_NOADDR_WITH(15, eboot::actor_layer_motion_code_set, MA_PC, 1428, 2, 8);
  } else if (kit::reg(R_S0) == 3) {
    KIT_CALL_NOADDR_WITH(16, eboot::actor_layer_motion_code_set, MA_PC, 1428, 0, 32);
  } else {
    KIT_CALL_NOADDR_WITH(17, eboot::actor_layer_motion_code_set, MA_PC, 1428, 0, 10);
  }
  kit::reg(R_A0) = MA_PC;
  KIT_CALL_NOADDR(18, moveset_a_spawn_charged_attack_object);
  goto epilogue;

  KIT_LABEL(0x09ba2748);  // step 2: the first strike
  if (!ma_motion_running(MA_PC)) {
    KIT_CALL_NOADDR_WITH(19, cx_object_update, MA_PC, 0, 8, 0);
    goto epilogue;
  }
  MA_REACTION_STEP(20, 1, 1, reaction_taken)
  if (psp_load_u8(MA_PC + PLAYER_CHARACTER_ACTION_BYTE_471) == 0) {
    guest_regs.f[12] = (42.0f); KIT_CALL_NOADDR_WITH(21, eboot::animation_frame_window_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
    if (kit::reg(R_V0) == 1) {
      if (ch_level(MA_PC) == static_cast<s32>(FULL_CHARGE)) {
        guest_regs.f[12] = 1.0f; KIT_CALL_NOADDR_WITH(22, game_sub::spawn_class08_pair_on_floor, MA_PC, FLOOR_EFFECT_STRIKE);
        KIT_CALL_NOADDR_WITH(23, eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR), 0, MA_PC);
      } else {
        MA_FORWARD_EFFECT(24, STRIKE_FORWARD)
      }
    }
  }
  CH_STRIKE_FOLLOW_UP(25)
  goto epilogue;

  KIT_LABEL(0x09ba2940);  // step 3: held after the first strike's reaction
  MA_HOLD_STEP(26)
  goto epilogue;

  KIT_LABEL(0x09ba296c);  // step 4: the second strike
  if (!ma_motion_running(MA_PC)) {
    KIT_CALL_NOADDR_WITH(27, cx_object_update, MA_PC, 0, 8, 0);
    goto epilogue;
  }
  MA_REACTION_STEP(28, 1, 1, reaction_taken)
  if (psp_load_u8(MA_PC + PLAYER_CHARACTER_ACTION_BYTE_471) == 0) {
    guest_regs.f[12] = (42.0f); KIT_CALL_NOADDR_WITH(29, eboot::animation_frame_window_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
    if (kit::reg(R_V0) == 1) {
      MA_FORWARD_EFFECT(30, STRIKE_FORWARD)
    }
  }
  CH_STRIKE_FOLLOW_UP(31)
  goto epilogue;

reaction_taken:  // a strike's reaction spends the charge whatever the resolver did
  ch_spend_charge(MA_PC);
  goto epilogue;

  KIT_LABEL(0x09ba2b3c);  // step 5: held after the second strike's reaction
  MA_HOLD_STEP(32)
  goto epilogue;

tail:
  KIT_LABEL(0x09ba2b68);  // step 6 and on: the rewound strike runs to its end
  if (!ma_motion_running(MA_PC)) {
    KIT_CALL_NOADDR_WITH(33, cx_object_update, MA_PC, 0, 6, 0);
  } else {
    CH_STRIKE_FOLLOW_UP(34)
  }

epilogue:
  KIT_LABEL(0x09ba2bfc);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ba2c00);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09ba3100 moveset_a_spawn_charged_attack_object: a0 the character. The charge level (+1550,
// signed) picks the damage percentage +4336 and the attack object (3: 130 and 93, 2: 120 and 92, 1:
// 110 and 91, else 100 and 3); the attack mark is cleared. The character in s0.
constexpr kit::frame_layout MOVESET_A_SPAWN_CHARGED_ATTACK_OBJECT_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(moveset_a_spawn_charged_attack_object);
KIT_BODY(moveset_a_spawn_charged_attack_object) {
  KIT_BEGIN(moveset_a_spawn_charged_attack_object);
  KIT_FRAME_OPEN(MOVESET_A_SPAWN_CHARGED_ATTACK_OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_V1) = kit::sext8(psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_NET_1550));
  if (kit::reg(R_V1) == 3) {
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_PROFILE_PAIR, 130);
    kit::reg(R_A2) = 93;
  } else if (kit::reg(R_V1) == 2) {
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_PROFILE_PAIR, 120);
    kit::reg(R_A2) = 92;
  } else if (kit::reg(R_V1) == 1) {
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_PROFILE_PAIR, 110);
    kit::reg(R_A2) = 91;
  } else {
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_PROFILE_PAIR, 100);
    kit::reg(R_A2) = 3;
  }
  kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  kit::reg(R_A1) = kit::reg(R_S0);
  kit::reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, spawn_task_object_01);
  psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) & ~MARK_ATTACK);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
