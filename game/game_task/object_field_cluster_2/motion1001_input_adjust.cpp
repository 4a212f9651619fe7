// The local player's steering of the lean idle (motion 1001): the up and down directions move the
// signed lean +1662, left and right the target yaw +800; a first press moves by fixed steps, a
// held direction by the stick's strength, faster after twelve frames at full strength; two
// option bytes invert the axes. Every frame that passes the entry tests ends in the lean blend.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_fields.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 MOTION_LEAN = 1001;
constexpr u32 MODE_UP_DOWN = 5;        // PLAYER_CHARACTER_PAIR_BLOCK after an up/down adjustment
constexpr u32 MODE_ADJUSTING = 10;
constexpr u32 DIR_UP = 0x10, DIR_RIGHT = 0x20, DIR_DOWN = 0x40, DIR_LEFT = 0x80;
constexpr u32 DIR_ANY = 0xF0;
constexpr u32 STICK_SHIFT = 16;        // the stick-direction bits 0xF00000 map onto DIR_*
constexpr u32 STICK_ANY = 0xF00000;
constexpr u32 STRENGTH_LOW = 40, STRENGTH_MID = 90, STRENGTH_FULL = 123;
constexpr u32 HOLD_FAST = 12;          // frames at full strength before the fast steps
constexpr u32 PRESS_LEAN = 5;
constexpr u32 PRESS_TURN = 576;

u32 pad(u32 pc) { return psp_load_u32(pc + PLAYER_CHARACTER_PAD_HELD); }
u32 main_flags(u32 pc) { return psp_load_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS); }
s32 option(u32 offset) { return kit::as_signed(kit::sext8(psp_load_u8(psp_load_u32(GAME_STATE_PTR) + offset))); }
void set_mode(u32 pc, u32 mode) { psp_store_u8(pc + PLAYER_CHARACTER_PAIR_BLOCK, mode); }
void turn(u32 pc, u32 delta) { psp_store_u16(pc + PLAYER_CHARACTER_YAW_TARGET, kit::add(psp_load_u16(pc + PLAYER_CHARACTER_YAW_TARGET), delta)); }

}  // namespace

// 0x09aa4cd0 motion1001_input_adjust: a0 = character. The character in s0, s1 (the strength level,
// then the lean step k), the directions in s2, the turn step in s3.
constexpr kit::frame_layout MOTION1001_INPUT_ADJUST_FRAME{
    32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(motion1001_input_adjust) {
  KIT_BEGIN(motion1001_input_adjust);
  if (!pc_is_local(reg(R_A0)) || psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_GAUGE_FROZEN) != 1 ||
      psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_MOTION_ID) != MOTION_LEAN) {
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(MOTION1001_INPUT_ADJUST_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_PAIR_BLOCK) != 0 || (main_flags(reg(R_S0)) & PLAYER_CHARACTER_MAIN_TRIGGER_HOLD) != 0) {
    set_mode(reg(R_S0), MODE_ADJUSTING);
  }
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_PAIR_BLOCK) == 0) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_AIM_HOLD_FRAMES, 0);
    if ((main_flags(reg(R_S0)) & PLAYER_CHARACTER_MAIN_INPUT_BLOCKED) != 0 || (main_flags(reg(R_S0)) & PLAYER_CHARACTER_MAIN_BIT_8000) == 0) {
      goto blend;
    }
    // The first press: fixed steps.
    if ((pad(reg(R_S0)) & (DIR_UP | DIR_DOWN)) != 0) {
      reg(R_S1) = option(GAME_STATE_STEER_OPTION) == 1 || option(GAME_STATE_STEER_OPTION) == 2
                      ? kit::neg(PRESS_LEAN) : PRESS_LEAN;
      KIT_CALL_NOADDR_WITH(1, eboot::actor_signed_gauge_add, reg(R_S0), (pad(reg(R_S0)) & DIR_UP) != 0 ? reg(R_S1) : kit::neg(reg(R_S1)));
      set_mode(reg(R_S0), MODE_UP_DOWN);
    }
    {
      const bool inverted = (main_flags(reg(R_S0)) & PLAYER_CHARACTER_MAIN_BIT_8000) != 0 && option(GAME_STATE_STEER_OPTION) == 2;
      if ((pad(reg(R_S0)) & DIR_LEFT) != 0) {
        set_mode(reg(R_S0), MODE_ADJUSTING);
        turn(reg(R_S0), inverted ? kit::neg(PRESS_TURN) : PRESS_TURN);
      }
      if ((pad(reg(R_S0)) & DIR_RIGHT) != 0) {
        set_mode(reg(R_S0), MODE_ADJUSTING);
        turn(reg(R_S0), inverted ? PRESS_TURN : kit::neg(PRESS_TURN));
      }
    }
    goto blend;
  }
  // Held: the strength level in s1 and the directions in s2, from the stick and the pad.
  reg(R_S1) = 0;
  reg(R_S2) = 0;
  if ((pad(reg(R_S0)) & STICK_ANY) != 0) {
    const u32 m = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STICK_MAGNITUDE);
    if (m >= STRENGTH_LOW) {
      reg(R_S1) = m < STRENGTH_MID ? 1 : m < STRENGTH_FULL ? 2 : 3;
      reg(R_S2) = (pad(reg(R_S0)) & STICK_ANY) >> STICK_SHIFT;
    }
  }
  KIT_CALL_NOADDR_WITH(2, eboot::character_equip_flag40_test, kit::reg(R_S0));
  if (reg(R_V0) == 0 && (pad(reg(R_S0)) & DIR_ANY) != 0) {
    reg(R_S2) |= pad(reg(R_S0)) & DIR_ANY;
    reg(R_S1) = 3;
  }
  if (reg(R_S1) == 0) goto blend;
  if (reg(R_S1) == 3) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_AIM_HOLD_FRAMES, kit::add(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_AIM_HOLD_FRAMES), 1));
  } else {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_AIM_HOLD_FRAMES, 0);
  }
  // The steps: k (lean) in s1, a (turn) in s3.
  if (reg(R_S1) == 1) {
    reg(R_S1) = 1;
    reg(R_S3) = 128;
  } else if (reg(R_S1) == 2 || kit::as_signed(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_AIM_HOLD_FRAMES)) < static_cast<s32>(HOLD_FAST)) {
    reg(R_S1) = 2;
    reg(R_S3) = 215;
  } else {
    reg(R_S1) = 4;
    reg(R_S3) = 400;
  }
  if ((reg(R_S2) & (DIR_UP | DIR_DOWN)) != 0) {
    if (option(GAME_STATE_AIM_OPTION) == 1 || option(GAME_STATE_AIM_OPTION) == 2) reg(R_S1) = kit::neg(reg(R_S1));
    if ((reg(R_S2) & DIR_UP) != 0) KIT_CALL_NOADDR_WITH(3, eboot::actor_signed_gauge_add, reg(R_S0), reg(R_S1));
    if ((reg(R_S2) & DIR_DOWN) != 0) KIT_CALL_NOADDR_WITH(4, eboot::actor_signed_gauge_add, reg(R_S0), kit::neg(reg(R_S1)));
    set_mode(reg(R_S0), MODE_UP_DOWN);
  }
  if ((reg(R_S2) & DIR_LEFT) != 0) {
    set_mode(reg(R_S0), MODE_ADJUSTING);
    turn(reg(R_S0), option(GAME_STATE_AIM_OPTION) == 2 ? kit::neg(reg(R_S3)) : reg(R_S3));
  }
  if ((reg(R_S2) & DIR_RIGHT) != 0) {
    set_mode(reg(R_S0), MODE_ADJUSTING);
    turn(reg(R_S0), option(GAME_STATE_AIM_OPTION) == 2 ? reg(R_S3) : kit::neg(reg(R_S3)));
  }
blend:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1005;
  reg(R_A2) = 1006;
  KIT_CALL_NOADDR(5, player_aim_blend_set);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
