// The sound behaviour: once, the positioned sound 36 of bank 3 with motion 1089; then on every
// frame the bank's sound kept at the character's position. Main thread only, while the lobby
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 BANK = 3;
constexpr u32 SOUND = 36;
constexpr u32 VOLUME = 10;
constexpr u32 POSITION_MODE = 2;
constexpr u32 MOTION = 1089;

u32 sub_step(u32 c) { return psp_load_u8(c + LOBBY_CHARACTER_ACTION_STEP_2); }
u32 sound_manager() { return psp_load_u32(SOUND_MANAGER_PTR); }

}  // namespace

// 0x09acd670 lobby_sound_motion_loop: a0 = the character. 32-byte frame (chosen: the three
// stacked arguments at +0..+8, s0 = the character at +16, ra at +20).
constexpr kit::frame_layout LOBBY_SOUND_MOTION_LOOP_FRAME{32, {{R_S0, 16}, {R_RA, 20}}};
KIT_ENTRIES(lobby_sound_motion_loop);
KIT_BODY(lobby_sound_motion_loop) {
  KIT_BEGIN(lobby_sound_motion_loop);
  KIT_FRAME_OPEN(LOBBY_SOUND_MOTION_LOOP_FRAME);
  reg(R_S0) = reg(R_A0);
  if (sub_step(reg(R_S0)) == 0) {
    reg(R_A0) = sound_manager();
    reg(R_A1) = BANK;
    reg(R_A2) = VOLUME;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(1, eboot::voice_op_by_t0);
    for (u32 i = 0; i < 12; i += 4) psp_store_u32(reg(R_SP) + i, 0);
    reg(R_A0) = sound_manager();
    reg(R_A1) = BANK;
    reg(R_A2) = SOUND;
    reg(R_A3) = 0;
    reg(R_T0) = VOLUME;
    reg(R_T1) = 0;
    reg(R_T2) = reg(R_S0) + LOBBY_CHARACTER_POSITION;
    reg(R_T3) = POSITION_MODE;
    KIT_CALL_NOADDR(2, eboot::sound_effect_request_at);
    psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = MOTION;
    reg(R_A2) = 4;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(3, psp_func_09ABD108);
    psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_ACTION_STEP_2, 1);
  } else if (sub_step(reg(R_S0)) == 1) {
    psp_store_u32(reg(R_SP), 0);
    reg(R_A0) = sound_manager();
    reg(R_A1) = BANK;
    reg(R_A2) = 0;
    reg(R_A3) = VOLUME;
    reg(R_T0) = 0;
    reg(R_T1) = reg(R_S0) + LOBBY_CHARACTER_POSITION;
    reg(R_T2) = POSITION_MODE;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(4, eboot::sound_effect_request_at_b);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
