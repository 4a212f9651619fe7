// The player character's input gates: the stick's direction taken relative to the character's
// facing (and the camera in the camera-relative control mode), the cross-button action choices
// built on it, the right-trigger test and the gate that says whether input counts at all.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr s32 ACTION_GAUGE_MIN = 75;  // PLAYER_CHARACTER_COUNTER needed for a directional action
constexpr u32 SECTOR_LOW = 23666;     // 130 degrees
constexpr u32 SECTOR_HIGH = 41870;    // 230 degrees

bool stick_tilted(u32 pc) { return (psp_load_u32(pc + PLAYER_CHARACTER_PAD_HELD) & PLAYER_CHARACTER_PAD_STICK_BITS) != 0; }
bool camera_relative() { return psp_load_u8(game_state() + GAME_STATE_STICK_MODE) == 1; }
bool gauge_short(u32 pc) { return static_cast<s16>(psp_load_u16(pc + PLAYER_CHARACTER_COUNTER)) < ACTION_GAUGE_MIN; }
// The stick's angle turned by `base`, and in the camera-relative mode into the character's frame
// with the camera's yaw (v0 of camera_view_yaw, only then read).
u32 relative_stick(u32 pc, u32 base, u32 camera_yaw) {
  u32 r = kit::add(psp_load_u16(pc + PLAYER_CHARACTER_STICK_ANGLE), base) & 0xFFFF;
  if (camera_relative()) {
    r = kit::add(kit::sub(kit::add(r, camera_yaw & 0xFFFF), psp_load_u32(pc + PLAYER_CHARACTER_YAW) & 0xFFFF), 0x4000) & 0xFFFF;
  }
  return r;
}

}  // namespace

// A
constexpr kit::frame_layout STICK_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};

// v0 = the camera's yaw when the stick is camera-relative (0 otherwise, and then unused).
#define CAMERA_YAW_IF_RELATIVE(N)                 \
  reg(R_V0) = 0;                                  \
  if (camera_relative()) {                        \
    reg(R_A0) = psp_load_u32(CAMERA_PTR);         \
    KIT_CALL_NOADDR(N, eboot::camera_view_yaw);   \
  }

// The start of a stick choice's action: (0, s1) with argument 4 through the character's
// virtual action change, then object_set_4372_and_flag; v0 = 1.
#define START_STICK_ACTION(N)                                  \
  reg(R_A0) = reg(R_S0);                                       \
  reg(R_A1) = 0;                                               \
  reg(R_A2) = reg(R_S1);                                       \
  reg(R_A3) = 4;                                               \
  KIT_CALL_TO_NOADDR(N##1, pc_set_action_fn(reg(R_S0)));       \
  reg(R_A0) = reg(R_S0);                                       \
  KIT_CALL_NOADDR(N##2, object_set_4372_and_flag);             \
  reg(R_V0) = 1

// 0x09a8af58 cx_object_flag_check: a0 = the character; v0 = 1 when it may act on input. The
// character across the mode test in s0.
constexpr kit::frame_layout CX_OBJECT_FLAG_CHECK_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(cx_object_flag_check) {
  KIT_BEGIN(cx_object_flag_check);
  KIT_FRAME_OPEN(CX_OBJECT_FLAG_CHECK_FRAME);
  reg(R_S0) = reg(R_A0);
  if (!pc_is_local(reg(R_S0)) && network_play()) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_A0) = game_state();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::byte46_kind_switch);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_V0) = (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_INPUT_BLOCKED) != 0 ? 0 : 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8b000 stick_sector_action_start: a0 = the character; v0 = 1 when cross started action
// 28, 49 or 50 by the stick's sector. 16-byte frame: ra at +12, s0 (the character) at +8, s1
// (the action) at +4.
KIT_BODY(stick_sector_action_start) {
  KIT_BEGIN(stick_sector_action_start);
  KIT_FRAME_OPEN(STICK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0;
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & PLAYER_CHARACTER_PAD_CROSS) == 0 || gauge_short(reg(R_S0))) goto done;
  reg(R_S1) = 28;
  if (stick_tilted(reg(R_S0))) {
    CAMERA_YAW_IF_RELATIVE(1);
    const u32 r = relative_stick(reg(R_S0), 0x4000, reg(R_V0));
    reg(R_S1) = r < SECTOR_LOW ? 49 : r < SECTOR_HIGH ? 28 : 50;
  }
  START_STICK_ACTION(2);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8b160 stick_quadrant_action_if_pressed: a0 = the character; v0 = 0 unless cross went down,
// else stick_quadrant_action_start's answer.
constexpr kit::frame_layout STICK_QUADRANT_ACTION_IF_PRESSED_FRAME{16, {{R_RA, 12}}};
KIT_BODY(stick_quadrant_action_if_pressed) {
  KIT_BEGIN(stick_quadrant_action_if_pressed);
  KIT_FRAME_OPEN(STICK_QUADRANT_ACTION_IF_PRESSED_FRAME);
  reg(R_V0) = 0;
  if ((psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_PAD_PRESSED) & PLAYER_CHARACTER_PAD_CROSS) != 0) {
    KIT_CALL_NOADDR(1, stick_quadrant_action_start);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8b190 stick_quadrant_action_start: a0 = the character; v0 = 1 when it started action 107,
// 108, 109 or 110 by the stick's quadrant. 16-byte frame: ra at +12, s0 (the character) at +8,
// s1 (the action) at +4.
KIT_BODY(stick_quadrant_action_start) {
  KIT_BEGIN(stick_quadrant_action_start);
  KIT_FRAME_OPEN(STICK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0;
  if (gauge_short(reg(R_S0))) goto done;
  reg(R_S1) = 109;
  if (stick_tilted(reg(R_S0))) {
    CAMERA_YAW_IF_RELATIVE(1);
    const u32 r = relative_stick(reg(R_S0), 0x2000, reg(R_V0));
    reg(R_S1) = r < 0x6000 ? 108 : r < 0xC001 ? 107 : 110;
  }
  START_STICK_ACTION(2);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8b478 cx_object_set_800: a0 = the character; unless the camera is locked, +800 = the stick's
// direction as a world yaw. The character in s0.
constexpr kit::frame_layout CX_OBJECT_SET_800_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(cx_object_set_800) {
  KIT_BEGIN(cx_object_set_800);
  KIT_FRAME_OPEN(CX_OBJECT_SET_800_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  KIT_CALL_NOADDR(1, eboot::camera_lock_test);
  if (reg(R_V0) != 1) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    KIT_CALL_NOADDR(2, eboot::camera_view_yaw);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, kit::add(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STICK_ANGLE), reg(R_V0)) & 0xFFFF);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8b690 cx_object_step_a: a0 = the character, a1 = a direction mask (0x200000 or
// 0x800000); v0 = 1 when that direction is held. 16-byte frame: ra at +12, s0 (the character)
// at +8, s1 (the mask) at +4.
KIT_BODY(cx_object_step_a) {
  KIT_BEGIN(cx_object_step_a);
  KIT_FRAME_OPEN(STICK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (!camera_relative()) {
    reg(R_V0) = (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_HELD) & reg(R_S1)) != 0 ? 1 : 0;
    goto done;
  }
  reg(R_A1) = game_state();
  KIT_CALL_NOADDR(1, object_kind_dispatch);
  if (kit::as_signed(reg(R_V0)) < 1) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  KIT_CALL_NOADDR(2, eboot::camera_view_yaw);
  {
    const u32 r = relative_stick(reg(R_S0), 0x4000, reg(R_V0));
    if (reg(R_S1) == 0x200000) {
      reg(R_V0) = r >= 0x1000 && r <= 0x7000 ? 1 : 0;
    } else {
      reg(R_V0) = r >= 0x9000 && r <= 0xE000 ? 1 : 0;
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8b798 stick_sector_test: a0 = the character, a1 = a sector (0 the middle, 1 the high
// side, 2 the low side of stick_sector_action_start's choice); v0 = 1 when the stick points
// there. 16-byte frame: ra at +12, s0 (the character) at +8, s1 (the sector) at +4.
KIT_BODY(stick_sector_test) {
  KIT_BEGIN(stick_sector_test);
  KIT_FRAME_OPEN(STICK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = 0;
  if (!stick_tilted(reg(R_S0))) goto done;
  CAMERA_YAW_IF_RELATIVE(1);
  {
    const u32 r = relative_stick(reg(R_S0), 0x4000, reg(R_V0));
    const u32 sector = r < SECTOR_LOW ? 2 : r < SECTOR_HIGH ? 0 : 1;
    reg(R_V0) = sector == reg(R_S1) ? 1 : 0;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8bae0 trigger_input_test: a0 = the character; v0 = 1 when the right-trigger action is
// asked for: a press, or in the tap-or-hold mode a short tap on release (unless one tap is to be
// swallowed) or a long hold while PLAYER_CHARACTER_MAIN_TRIGGER_HOLD allows it.
KIT_BODY(trigger_input_test) {
  KIT_ENTER(trigger_input_test);
  const u32 pc = reg(R_A0);
  if (psp_load_u8(game_state() + GAME_STATE_TRIGGER_MODE) != 1) {
    reg(R_V0) = (psp_load_u32(pc + PLAYER_CHARACTER_PAD_PRESSED) & PLAYER_CHARACTER_PAD_RTRIGGER) != 0 ? 1 : 0;
    KIT_RETURN();
  }
  const bool long_hold = kit::as_signed(psp_load_u32(pc + PLAYER_CHARACTER_TRIGGER_HOLD)) >= 10;
  if ((psp_load_u32(pc + PLAYER_CHARACTER_PAD_WORD_3) & PLAYER_CHARACTER_PAD_RTRIGGER) != 0) {
    const u32 flags = psp_load_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS);
    if (long_hold) {
      reg(R_V0) = 0;
    } else if ((flags & PLAYER_CHARACTER_QUEST_TAP_SWALLOW) == 0) {
      reg(R_V0) = 1;
    } else {
      psp_store_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS, flags & ~PLAYER_CHARACTER_QUEST_TAP_SWALLOW);
      reg(R_V0) = 0;
    }
    KIT_RETURN();
  }
  reg(R_V0) = long_hold && (psp_load_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_TRIGGER_HOLD) != 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x09a8bb90 object_set_4372_and_flag: a0 = the character; clears PLAYER_CHARACTER_QUEST_BIT_1000 and sets the
// factor +4372 to 1.0.
KIT_BODY(object_set_4372_and_flag) {
  KIT_ENTER(object_set_4372_and_flag);
  const u32 pc = reg(R_A0);
  psp_store_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS) & ~PLAYER_CHARACTER_QUEST_BIT_1000);
  psp_store_float(pc + PLAYER_CHARACTER_FACTOR_4372, 1.0f);
  KIT_RETURN();
}

}  // namespace game::game_task
