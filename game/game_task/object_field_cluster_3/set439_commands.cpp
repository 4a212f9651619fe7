// The routines the action set of numbers 4 to 39 shares: the attack's contact step (recoil or
// hit-stop with a camera effect), the interrupt check and the combo dispatch by cancel class;
// the neutral and stance command handlers and the two fixed requests; and the stance's turn
// toward the stick with its advance. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/kind7_action_calls.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace k7 = kind7;

constexpr u32 CONTACT_CAMERA_KIND = 0;
constexpr u32 STOP_CAMERA_KIND = 1;
constexpr u32 CONTACT_NONE = 0;
constexpr u32 CONTACT_HELD = 1;
constexpr u32 CONTACT_DONE = 2;
constexpr u32 REACTION_NONE = 0;
constexpr u32 REACTION_RECOIL = 1;
constexpr u32 REACTION_STOP_A = 2;
constexpr u32 REACTION_STOP_B = 3;
constexpr u32 RECOIL_ACTION = 24;
constexpr f32 STOP_REWIND = 2.0f;
constexpr u32 REWOUND_BY_STOP = 2;

constexpr u32 CLASS_NO_EVADE_CHECK = 5;
constexpr u32 CLASS_EVADE_ONLY_A = 4;
constexpr u32 CLASS_EVADE_ONLY_B = 6;
constexpr u32 REQUEST_BLEND = 4;
constexpr u32 EVADE_COUNTER_MIN = 75;
constexpr u32 EVADE_ACTION = 28;

// The combo dispatch's follow-up for a command and a cancel class (0: none); STICKED marks the
// choice of 10 (stick to the right) or 9.
constexpr u32 STICKED = 0xFFFFFFFF;
u32 combo_action(u32 command, u32 cancel_class) {
  const bool open = cancel_class <= 3 || cancel_class == CLASS_NO_EVADE_CHECK;
  if (!open) return 0;
  if (command == 1) return cancel_class == 2 || cancel_class == 5 ? 12 : (cancel_class == 3 ? 35 : 0);
  if (command == 2) return cancel_class == 0 ? 10 : (cancel_class == 1 ? 9 : STICKED);
  if (command == 3) return 20;
  return 0;
}

// The stance command's follow-up for commands 1 to 4 by stance 0, 3 and any other.
u32 stance_action(u32 command, u32 stance) {
  constexpr u32 BY_STANCE[3][4] = {{28, 23, 30, 29}, {32, 31, 34, 33}, {16, 15, 18, 17}};
  const u32 column = stance == 0 ? 0 : (stance == 3 ? 1 : 2);
  return BY_STANCE[column][command - 1];
}

}  // namespace

// 0x09bb0a10 player_attack_contact_step: a0 = the character; v0 = 1 when it requested the
// recoil. +471 is the contact state: 0 none yet, 1 held, 2 done. 16-byte frame: ra at +12, s0
// (the character) at +8.
KIT_BODY(player_attack_contact_step) {
  KIT_BEGIN(player_attack_contact_step);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (k7::aux_of(reg(R_S0)) != CONTACT_NONE) {
    if (k7::aux_of(reg(R_S0)) == CONTACT_HELD && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_HOLD_BYTE) == 0) {
      k7::set_aux(reg(R_S0), CONTACT_DONE);
    }
    reg(R_V0) = 0;
    KIT_FRAME_RETURN();
  }
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_ASKED) == 0) {
    reg(R_V0) = 0;
    KIT_FRAME_RETURN();
  }
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = CONTACT_CAMERA_KIND;
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::record_2752_set_from_actor);
  {
    const u32 reaction = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_KIND);
    if (reaction == REACTION_NONE) {
      k7::set_aux(reg(R_S0), CONTACT_HELD);
    } else if (reaction == REACTION_RECOIL) {
      k7::set_aux(reg(R_S0), CONTACT_HELD);
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_OPEN, 0);
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_918, 0);
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 1, RECOIL_ACTION, 0);
      reg(R_V0) = 1;
      KIT_FRAME_RETURN();
    } else if (reaction == REACTION_STOP_A || reaction == REACTION_STOP_B) {
      k7::set_aux(reg(R_S0), CONTACT_HELD);
      // The motion again, two frames back.
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID), 0, kit::sext16(kit::trunc_w(psp_load_float(reg(R_S0) + PLAYER_CHARACTER_LAYER0_FRAME) - STOP_REWIND)));
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_REWOUND, REWOUND_BY_STOP);
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = STOP_CAMERA_KIND;
      reg(R_A2) = reg(R_S0);
      KIT_CALL_NOADDR(4, eboot::record_2752_set_from_actor);
    }
  }
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb04e0 player_action_interrupt_check: a0 = the character, a1 = the cancel class; v0 = 1
// when the action may not be left this frame. 16-byte frame: ra at +12, s1 (the character) at
// +8, s0 (the class) at +4.
KIT_BODY(player_action_interrupt_check) {
  KIT_BEGIN(player_action_interrupt_check);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, cx_object_flag_check, kit::reg(R_S1));
  if (reg(R_V0) == 0) {
    reg(R_V0) = 1;
    KIT_FRAME_RETURN();
  }
  if (reg(R_S0) != CLASS_NO_EVADE_CHECK) {
    KIT_CALL_NOADDR_WITH(2, player_evade_input_check, kit::reg(R_S1));
    if (reg(R_V0) == 1) KIT_FRAME_RETURN();
  }
  k7::clear_bits(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS, k7::QUEST_ENTERED);
  KIT_CALL_NOADDR_WITH(3, object_reset_4372_and_flag, kit::reg(R_S1));
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb02c0 player_combo_dispatch: a0 = the character, a1 = the cancel class. The buffered
// command's follow-up for the class, once the interrupt check lets the action go. 16-byte frame:
// ra at +12, s1 (the character) at +8, s0 (the class) at +4.
KIT_BODY(player_combo_dispatch) {
  KIT_BEGIN(player_combo_dispatch);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, player_action_interrupt_check, kit::reg(R_S1), reg(R_S0));
  if (reg(R_V0) == 1) KIT_FRAME_RETURN();
  if (reg(R_S0) == CLASS_EVADE_ONLY_A || reg(R_S0) == CLASS_EVADE_ONLY_B) KIT_FRAME_RETURN();
  k7::clear_bits(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS, k7::QUEST_ENTERED);
  KIT_CALL_NOADDR_WITH(2, object_reset_4372_and_flag, kit::reg(R_S1));
  if (combo_action(psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STATE_4384), reg(R_S0)) == STICKED) {
    KIT_CALL_NOADDR_WITH(3, player_stick_direction_test, kit::reg(R_S1), set21::STICK_RIGHT);
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, reg(R_V0) == 1 ? 10 : 9, REQUEST_BLEND);
  } else if (combo_action(psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STATE_4384), reg(R_S0)) != 0) {
    KIT_CALL_NOADDR_WITH(5, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, combo_action(psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STATE_4384), reg(R_S0)), REQUEST_BLEND);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb01a8 player_neutral_command: a0 = the character. The set's neutral-state handler.
// 16-byte frame: ra at +12, s0 (the character) at +8.
KIT_BODY(player_neutral_command) {
  KIT_BEGIN(player_neutral_command);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  k7::clear_bits(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, k7::QUEST_ENTERED);
  KIT_CALL_NOADDR_WITH(1, object_reset_4372_and_flag, kit::reg(R_S0));
  {
    const u32 command = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STATE_4384);
    if (command == 0) {
      if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & PLAYER_CHARACTER_PAD_CROSS) != 0 &&
          !kit::slt(kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTER)), EVADE_COUNTER_MIN)) {
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, EVADE_ACTION, REQUEST_BLEND);
      }
    } else if (command == 1) {
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 1, 11, REQUEST_BLEND);
    } else if (command == 2) {
      KIT_CALL_NOADDR_WITH(4, player_stick_direction_test, kit::reg(R_S0), set21::STICK_RIGHT);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 1, reg(R_V0) == 1 ? 10 : 9, REQUEST_BLEND);
    } else if (command == 3) {
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 1, 20, REQUEST_BLEND);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb0568 player_stance_command: a0 = the character, a1 = the stance variant. 16-byte frame:
// ra at +12, s1 (the character) at +8, s0 (the stance) at +4.
KIT_BODY(player_stance_command) {
  KIT_BEGIN(player_stance_command);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, cx_object_flag_check, kit::reg(R_S1));
  if (reg(R_V0) == 0) KIT_FRAME_RETURN();
  KIT_CALL_NOADDR_WITH(2, player_evade_input_check, kit::reg(R_S1));  // its answer is not read
  k7::clear_bits(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS, k7::QUEST_ENTERED);
  KIT_CALL_NOADDR_WITH(3, object_reset_4372_and_flag, kit::reg(R_S1));
  if (kit::sub(psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STATE_4384), 1) < 4) {
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, stance_action(psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STATE_4384), reg(R_S0)), REQUEST_BLEND);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb0730 player_request_action_25_flagged: a0 = the character. 16-byte frame: ra at +12, s0
// (the character) at +8.
KIT_BODY(player_request_action_25_flagged) {
  KIT_BEGIN(player_request_action_25_flagged);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  k7::set_bits(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, k7::QUEST_ENTERED);
  KIT_CALL_NOADDR_WITH(1, object_reset_4372_and_flag, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 1, 25, REQUEST_BLEND);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb0778 player_request_action_14_or_38: a0 = the character, a1 = the flag (0: action 14
// unflagged, else 38 flagged). 16-byte frame: ra at +12, s1 (the character) at +8, s0 (the flag)
// at +4.
KIT_BODY(player_request_action_14_or_38) {
  KIT_BEGIN(player_request_action_14_or_38);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, object_reset_4372_and_flag, kit::reg(R_S1));
  if (reg(R_S0) == 0) {
    k7::clear_bits(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS, k7::QUEST_ENTERED);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, 14, REQUEST_BLEND);
  } else {
    k7::set_bits(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS, k7::QUEST_ENTERED);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, 38, REQUEST_BLEND);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb07f8 player_turn_and_advance: a0 = the character, a1 = the largest turn step (low 16 bits,
// signed), f12 = the distance. The step in s1, the character in s0, f20 (the distance, kept across
// the calls).
constexpr kit::frame_layout PLAYER_TURN_AND_ADVANCE_FRAME{
    32, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}, {kit::float_reg(20), 16}}};
KIT_BODY(player_turn_and_advance) {
  KIT_BEGIN(player_turn_and_advance);
  KIT_FRAME_OPEN(PLAYER_TURN_AND_ADVANCE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1));
  guest_regs.f[20] = guest_regs.f[12];
  KIT_CALL_NOADDR_WITH(1, object_kind_dispatch, kit::reg(R_S0));
  if (kit::as_signed(reg(R_V0)) > 0) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    KIT_CALL_NOADDR(2, eboot::camera_heading_get);
    const u32 pc = reg(R_S0);
    const u32 step = reg(R_S1);
    const u32 target = kit::add(psp_load_u16(pc + PLAYER_CHARACTER_STICK_ANGLE), reg(R_V0)) & 0xFFFF;
    const u32 yaw = psp_load_u32(pc + PLAYER_CHARACTER_YAW);
    const u32 d = kit::sub(target, yaw) & 0xFFFF;
    // Only the increasing side snaps: a target just below the yaw is passed by one step.
    const u32 turned = kit::slt(kit::add(d, step), kit::add(step, step)) ? target
                       : d < 0x8000                                    ? kit::add(yaw, step)
                                                                        : kit::sub(yaw, step);
    psp_store_u32(pc + PLAYER_CHARACTER_YAW, turned);
    psp_store_u16(pc + PLAYER_CHARACTER_YAW_TARGET, turned & 0xFFFF);
    player_action::yaw_rotation_store(pc + PLAYER_CHARACTER_ORIENTATION_ROWS,
                                      static_cast<f32>(turned & 0xFFFF) * player_action::ANGLE_UNIT);
    const f32 forward[3] = {0.0f, 0.0f, guest_regs.f[20]};
    f32 moved[3];
    player_action::orientation_transform(pc, forward, moved);
    psp_store_float(pc + PLAYER_CHARACTER_POSITION_QUAD, psp_load_float(pc + PLAYER_CHARACTER_POSITION_QUAD) + moved[0]);
    psp_store_float(pc + PLAYER_CHARACTER_Z, psp_load_float(pc + PLAYER_CHARACTER_Z) + moved[2]);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
