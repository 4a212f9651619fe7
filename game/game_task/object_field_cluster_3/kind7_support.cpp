// The routines the kind-7 set's attacks and resolver lean on: the action request with an
// optional turn toward the stick, the flagged requests of actions 19 and 30 or 31, the kind-7
// gauge (scaled changes, the full-gauge hold and effect, the threshold test) and the attack's
// contact reaction, once per contact. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/kind7_action_calls.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace k7 = kind7;

constexpr u32 CONTROL_CAMERA_RELATIVE = 1;
constexpr u32 TURN_STEP = 4096;
constexpr u32 HALF_TURN = 0x8000;
constexpr u32 STICK_RIGHT = 0x800000;  // in the held buttons
constexpr u32 STICK_LEFT = 0x200000;
constexpr u32 REQUEST_BLEND = 4;

constexpr u32 KIND7 = 7;
constexpr u32 GAUGE_FULL = 100;
constexpr u32 GAUGE_HOLD = 900;
constexpr u32 SKILL_GAUGE_UP = 215;
constexpr u32 SKILL_GAUGE_DOWN = 216;
constexpr f32 GAUGE_UP = std::bit_cast<f32>(0x3F99999Au);    // 1.2
constexpr f32 GAUGE_DOWN = std::bit_cast<f32>(0x3F4CCCCDu);  // 0.8
constexpr u32 FULL_EFFECT_KIND = 2;
constexpr u32 FULL_EFFECT_JOINT = 10;
constexpr f32 FULL_EFFECT_SIZE = 4.0f;
constexpr u32 GAUGE_ACTION_FROM = 15;  // gauge for action 30 rather than 31

constexpr u32 RECOIL_ACTION = 3;
constexpr u32 REACTION_RECOIL = 1;
constexpr u32 REACTION_STOP_A = 2;
constexpr u32 REACTION_STOP_B = 3;
constexpr f32 STOP_REWIND = 2.0f;
constexpr u32 REWOUND_BY_STOP = 2;

bool is_kind7(u32 pc) { return psp_load_u8(pc + PLAYER_CHARACTER_KIND) == KIND7; }
s32 gauge_of(u32 pc) { return kit::as_signed(kit::sext16(psp_load_u16(pc + PLAYER_CHARACTER_KIND7_GAUGE))); }

}  // namespace

// 0x09badff8 player_action_request_with_turn: a0 = the character, a1 = the group, a2 = the action,
// a3 = the blend, t0 = the turn flag (low byte 1 turns first); v0 = the request's answer. The blend
// in s3, the action in s2, the group in s1, the character in s0.
constexpr kit::frame_layout PLAYER_ACTION_REQUEST_WITH_TURN_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(player_action_request_with_turn) {
  KIT_BEGIN(player_action_request_with_turn);
  KIT_FRAME_OPEN(PLAYER_ACTION_REQUEST_WITH_TURN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  if ((reg(R_T0) & 0xFF) == 1) {
    if (psp_load_u8(game_state() + GAME_STATE_STICK_MODE) == CONTROL_CAMERA_RELATIVE) {
      KIT_CALL_NOADDR_WITH(1, object_kind_dispatch, kit::reg(R_S0));
      if (kit::as_signed(reg(R_V0)) > 0) {
        reg(R_A0) = psp_load_u32(CAMERA_PTR);
        KIT_CALL_NOADDR(2, eboot::camera_heading_get);
        const u32 pc = reg(R_S0);
        const u32 target = kit::add(psp_load_u16(pc + PLAYER_CHARACTER_STICK_ANGLE), reg(R_V0)) & 0xFFFF;
        const u32 yaw = psp_load_u32(pc + PLAYER_CHARACTER_YAW);
        const u32 d = kit::sub(target, yaw) & 0xFFFF;
        // Only the increasing side snaps: a target just below the yaw still turns by a step.
        const u32 turned = d + TURN_STEP < 2 * TURN_STEP ? target
                           : d < HALF_TURN               ? kit::add(yaw, TURN_STEP)
                                                         : kit::sub(yaw, TURN_STEP);
        psp_store_u32(pc + PLAYER_CHARACTER_YAW, turned);
        psp_store_u16(pc + PLAYER_CHARACTER_YAW_TARGET, turned & 0xFFFF);
      }
    } else {
      const u32 pc = reg(R_S0);
      const u32 held = psp_load_u32(pc + PLAYER_CHARACTER_PAD_HELD);
      const u32 heading = psp_load_u16(pc + PLAYER_CHARACTER_YAW_TARGET);
      if ((held & STICK_RIGHT) != 0) {
        psp_store_u16(pc + PLAYER_CHARACTER_YAW_TARGET, kit::add(heading, TURN_STEP) & 0xFFFF);
      } else if ((held & STICK_LEFT) != 0) {
        psp_store_u16(pc + PLAYER_CHARACTER_YAW_TARGET, kit::sub(heading, TURN_STEP) & 0xFFFF);
      }
    }
  }
  KIT_CALL_TO_NOADDR_WITH(3, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), reg(R_S1), reg(R_S2), reg(R_S3));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09badf28 player_request_action_19_flagged: a0 = the character; v0 = the request's answer.
// 16-byte frame: ra at +12, s0 (the character) at +8.
KIT_BODY(player_request_action_19_flagged) {
  KIT_BEGIN(player_request_action_19_flagged);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  k7::set_bits(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, k7::QUEST_ENTERED);
  KIT_CALL_NOADDR_WITH(1, object_reset_4372_and_flag, kit::reg(R_S0));
  KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 1, 19, REQUEST_BLEND);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09badf78 player_request_action_30_or_31_flagged: a0 = the character; v0 = the request's
// answer. 16-byte frame: ra at +12, s0 (the character) at +8.
KIT_BODY(player_request_action_30_or_31_flagged) {
  KIT_BEGIN(player_request_action_30_or_31_flagged);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  k7::set_bits(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, k7::QUEST_ENTERED);
  KIT_CALL_NOADDR_WITH(1, object_reset_4372_and_flag, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(2, player_kind7_gauge_at_least, kit::reg(R_S0), GAUGE_ACTION_FROM);
  KIT_CALL_TO_NOADDR_WITH(3, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 1, reg(R_V0) == 1 ? 30 : 31, REQUEST_BLEND);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bae1f8 player_kind7_gauge_add: a0 = the character, a1 = the signed change (scaled by skill
// 215 or 216). Kind 7 only. 16-byte frame: ra at +12, s1 (the character) at +8, s0 (the change)
// at +4.
KIT_BODY(player_kind7_gauge_add) {
  KIT_BEGIN(player_kind7_gauge_add);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (!is_kind7(reg(R_S1))) KIT_FRAME_RETURN();
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::player_skill_list_contains, kit::reg(R_S1), SKILL_GAUGE_UP);
  if (reg(R_V0) == 1) {
    reg(R_S0) = kit::sext16(kit::trunc_w(static_cast<f32>(kit::as_signed(reg(R_S0))) * GAUGE_UP));
  } else {
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::player_skill_list_contains, kit::reg(R_S1), SKILL_GAUGE_DOWN);
    if (reg(R_V0) == 1) {
      reg(R_S0) = kit::sext16(kit::trunc_w(static_cast<f32>(kit::as_signed(reg(R_S0))) * GAUGE_DOWN));
    }
  }
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_KIND7_GAUGE, kit::add(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_KIND7_GAUGE), reg(R_S0)));
  if ((reg(R_S0) & 0x8000) != 0) {
    if (gauge_of(reg(R_S1)) < 0) psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_KIND7_GAUGE, 0);
    KIT_FRAME_RETURN();
  }
  if (gauge_of(reg(R_S1)) < static_cast<s32>(GAUGE_FULL)) KIT_FRAME_RETURN();
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_KIND7_GAUGE, GAUGE_FULL);
  if (pc_is_local(reg(R_S1)) && psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_KIND7_SWITCH) == 0) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    reg(R_A2) = FULL_EFFECT_KIND;
    reg(R_A3) = FULL_EFFECT_JOINT;
    reg(R_T0) = 0;
    guest_regs.f[12] = FULL_EFFECT_SIZE;
    KIT_CALL_NOADDR(3, game_sub::spawn_class06_at_joint);
  }
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_KIND7_SWITCH, GAUGE_HOLD);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bae348 player_kind7_gauge_at_least: a0 = the character, a1 = the threshold (low 16 bits,
// signed); v0 = 1 for a kind-7 character whose gauge has reached it, else 0.
KIT_BODY(player_kind7_gauge_at_least) {
  KIT_ENTER(player_kind7_gauge_at_least);
  const u32 pc = reg(R_A0);
  reg(R_V0) = is_kind7(pc) && gauge_of(pc) >= kit::as_signed(kit::sext16(reg(R_A1))) ? 1 : 0;
  KIT_RETURN();
}

// 0x09bae130 player_attack_contact_react: a0 = the character; v0 = 1 when it requested the
// recoil. Reacts once per contact (+1044 guards). 16-byte frame: ra at +12, s0 (the character)
// at +8.
KIT_BODY(player_attack_contact_react) {
  KIT_BEGIN(player_attack_contact_react);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_ASKED) == 0 || psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER) != 0) {
    reg(R_V0) = 0;
    KIT_FRAME_RETURN();
  }
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 1);
  {
    const u32 reaction = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_KIND);
    if (reaction == REACTION_STOP_A || reaction == REACTION_STOP_B) {
      // The motion again, two frames back.
      KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID), 0, kit::sext16(kit::trunc_w(psp_load_float(reg(R_S0) + PLAYER_CHARACTER_LAYER0_FRAME) - STOP_REWIND)));
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_REWOUND, REWOUND_BY_STOP);
      reg(R_V0) = 0;
    } else if (reaction == REACTION_RECOIL) {
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_OPEN, 0);
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_918, 0);
      KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 1, RECOIL_ACTION, 0);
      reg(R_V0) = 1;
    } else {
      reg(R_V0) = 0;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
