// Small routines the player character's action handlers call while an action runs: the two
// starters of a follow-up action of group 1 once the running action has opened its window, the
// lock timer lengthened by skills, a frame counter with a cue and a frame-cued sound with a random
// variant. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 FOLLOWUP_START = 1;   // PLAYER_CHARACTER_FOLLOWUP_KIND values
constexpr u32 FOLLOWUP_REWIND_A = 2;
constexpr u32 FOLLOWUP_REWIND_B = 3;
constexpr u32 REWOUND = 2;          // PLAYER_CHARACTER_REWOUND once the motion stepped back
constexpr f32 REWIND_FRAMES = 2.0f;
constexpr u32 SKILL_LOCK_LONG = 162;   // +6 frames of lock
constexpr u32 SKILL_LOCK_SHORT = 161;  // +4 frames
constexpr u32 HOLD_COUNTER_MAX = 1000;
constexpr u32 HOLD_CUE_AT = 60;
constexpr u32 HOLD_CUE_SOUND = 9;
constexpr u32 RANDOM_SOUND_BASE = 80;  // + 2 x COMPANION_CHARACTER_LOOK_VARIANT + a random bit

}  // namespace

// 0x09a8b4d0 followup_action_start: a0 = the character, a1 = an action of group 1; v0 = 1 when the
// open window (+829 asked, +919 = 1) started it through the handler hub, after the camera took the
// character. The character in s0, the action in s1.
constexpr kit::frame_layout FOLLOWUP_ACTION_START_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(followup_action_start) {
  KIT_BEGIN(followup_action_start);
  KIT_FRAME_OPEN(FOLLOWUP_ACTION_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = 0;
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_ASKED) == 0 ||
      psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_KIND) != FOLLOWUP_START) {
    goto done;
  }
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::record_2752_set_from_actor);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_OPEN, 0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_918, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, cx_object_handler_call);
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8b550 followup_action_start_once: a0 = the character, a1 = an action of group 1; acts once
// per action (+471 set on the first call that finds a follow-up asked): window kind 1 starts the
// action through the virtual action change (v0 = 1), kinds 2 and 3 rewind layer 0's motion by two
// frames (v0 = 0). The character in s0.
constexpr kit::frame_layout FOLLOWUP_ACTION_START_ONCE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(followup_action_start_once) {
  KIT_BEGIN(followup_action_start_once);
  KIT_FRAME_OPEN(FOLLOWUP_ACTION_START_ONCE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_ASKED) == 0 || psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471) != 0) {
    reg(R_V0) = 0;
    goto done;
  }
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
  reg(R_V1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_KIND);
  if (reg(R_V1) == FOLLOWUP_START) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_OPEN, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_918, 0);
    reg(R_A2) = reg(R_A1);
    reg(R_A1) = 1;
    reg(R_A3) = 0;
    KIT_CALL_TO_NOADDR(1, pc_set_action_fn(reg(R_S0)));
    reg(R_V0) = 1;
    goto done;
  }
  if (reg(R_V1) == FOLLOWUP_REWIND_A || reg(R_V1) == FOLLOWUP_REWIND_B) {
    reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID);
    reg(R_A2) = 0;
    reg(R_A3) = kit::sext16(kit::trunc_w(psp_load_float(reg(R_S0) + PLAYER_CHARACTER_LAYER0_FRAME) - REWIND_FRAMES));
    KIT_CALL_NOADDR(2, eboot::actor_layer_motion_code_set);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_REWOUND, REWOUND);
  }
  reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8b618 cx_object_set_862: a0 = the character, a1 = a lock time; +862 = a1 + 6 with skill 162,
// else + 4 with skill 161, else a1 (16 bits). The character in s0, the time in s1.
constexpr kit::frame_layout CX_OBJECT_SET_862_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(cx_object_set_862) {
  KIT_BEGIN(cx_object_set_862);
  KIT_FRAME_OPEN(CX_OBJECT_SET_862_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_A1) = SKILL_LOCK_LONG;
  KIT_CALL_NOADDR(1, eboot::player_skill_list_contains);
  if (reg(R_V0) != 0) {
    reg(R_S1) = kit::add(reg(R_S1), 6);
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SKILL_LOCK_SHORT;
    KIT_CALL_NOADDR(2, eboot::player_skill_list_contains);
    if (reg(R_V0) != 0) reg(R_S1) = kit::add(reg(R_S1), 4);
  }
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8b418 hold_counter_step: a0 = the character; counts +1650 up to 1000 and on reaching 60
// asks cue sound 9 at the character (a tail jump into the entity sound request).
KIT_BODY(hold_counter_step) {
  KIT_ENTER(hold_counter_step);
  const u32 pc = reg(R_A0);
  const u32 c = kit::sext16(psp_load_u16(pc + PLAYER_CHARACTER_KIND_TIMER));
  if (kit::as_signed(c) >= kit::as_signed(HOLD_COUNTER_MAX)) {
    psp_store_u16(pc + PLAYER_CHARACTER_KIND_TIMER, HOLD_COUNTER_MAX);
    KIT_RETURN();
  }
  psp_store_u16(pc + PLAYER_CHARACTER_KIND_TIMER, kit::add(c, 1));
  if (kit::add(c, 1) == HOLD_CUE_AT) {
    reg(R_A1) = HOLD_CUE_SOUND;
    reg(R_A2) = 0;
    reg(R_A3) = pc + PLAYER_CHARACTER_POSITION_QUAD;
    reg(R_T0) = 1;
    reg(R_T1) = 10;
    KIT_TAIL(game_sub::entity_sound_request);
  }
  KIT_RETURN();
}

// 0x09a8ace0 character_random_sound_at_frame: a0 = the character, a1 = a frame; when layer 0
// crosses that frame in the current area, plays sound 80 + 2 x variant +4590 + a random bit at the
// character. The frame holds the three stack words of the request at +0..+8, s0 (the character) at
// +16, s1 (the sound id) at +20, ra at +28.
constexpr kit::frame_layout CHARACTER_RANDOM_SOUND_AT_FRAME_FRAME{32, {{R_RA, 28}, {R_S0, 16}, {R_S1, 20}}};
KIT_BODY(character_random_sound_at_frame) {
  KIT_BEGIN(character_random_sound_at_frame);
  KIT_FRAME_OPEN(CHARACTER_RANDOM_SOUND_AT_FRAME_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if (reg(R_V0) != 1) goto done;
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(reg(R_S1)));
  KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);
  if (reg(R_V0) == 0) goto done;
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(3, eboot::random16);
  reg(R_S1) = kit::add(kit::add(RANDOM_SOUND_BASE, kit::mul(2, kit::sext8(psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_LOOK_VARIANT)))),
                       reg(R_V0) & 1);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, eboot::model_draw_flags);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = kit::add(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX), 2);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = 0;
  reg(R_T0) = reg(R_V0);
  reg(R_T1) = 0;
  reg(R_T2) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;
  reg(R_T3) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_SOUND_PARAM_A);
  psp_store_u32(reg(R_SP), psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_SOUND_PARAM_B));
  psp_store_u32(reg(R_SP) + 4, 0);
  psp_store_u32(reg(R_SP) + 8, 0);
  KIT_CALL_NOADDR(5, eboot::sound_effect_request_at);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
