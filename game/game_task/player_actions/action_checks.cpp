// The checks the player's action routines share: the local player's per-frame gauge tick, item
// use and follow-up requests, the two field resets, the special follow-up window and its
// trigger, the (0, 28) entry and the +862 value from the saved list. Main thread only, while the
// task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 ITEM_COOLDOWN_FRAMES = 30;
constexpr u32 INPUT_DRAIN = 0x00F00000;      // in PLAYER_CHARACTER_PAD_PRESSED: any bit drains the state gauge
constexpr u32 INPUT_ITEM_USE = 0x8000;
constexpr u32 INPUT_SPECIAL = 0x4000;
constexpr u32 PAD_ITEM_BLOCKED = 0x100;      // in PLAYER_CHARACTER_PAD_HELD (+1152)
constexpr u32 PAD_REQUEST_32 = 0x200;
constexpr u32 MAIN_ITEM_BLOCKED = 0x1;       // in PLAYER_CHARACTER_MAIN_FLAGS
constexpr u32 GAUGE_DRAIN = 10;
constexpr u32 STATE_FLAG_40 = 0x40;          // in PLAYER_CHARACTER_MIRROR_BITS (+1060), cleared at the gauge's end
constexpr u32 SLOW_FLAGS = 0x02000000 | 0x1200;
constexpr u32 GAUGE_FAST = 40;               // +1182 from here: the (2, 31) and (2, 32) requests
constexpr u32 SPECIAL_GAUGE = 75;            // +1370 needed for the special action
constexpr u32 WINDOW_CLOSED = 50;            // +1088 from here closes the special window
constexpr f32 READY_LEAD = 30.0f;            // frames before the given frame: the readiness test
constexpr f32 TRIGGER_LEAD = 20.0f;          // frames before it: the trigger
constexpr u32 USE_SOUND = 21;
constexpr u32 ITEM_ENDS_GAUGE = 23;

s32 s16_at(u32 address) { return kit::as_signed(kit::sext16(psp_load_u16(address))); }
bool flagged(u32 pc) { return (psp_load_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) != 0; }
bool kind_3_or_9(u32 pc) {
  const u32 kind = psp_load_u8(pc + PLAYER_CHARACTER_KIND);
  return kind == 3 || kind == 9;
}
bool special_ready(u32 pc) {
  return pc_is_local(pc) && (psp_load_u32(pc + PLAYER_CHARACTER_PAD_PRESSED) & INPUT_SPECIAL) != 0 &&
         s16_at(pc + PLAYER_CHARACTER_COUNTER) >= static_cast<s32>(SPECIAL_GAUGE);
}

}  // namespace

// 0x09a908d8 player_timers_1088_reset: clears +1090 and +1088 and sets the item cool-down +1601
// to 30; leaves v1 = 30.
KIT_BODY(player_timers_1088_reset) {
  KIT_ENTER(player_timers_1088_reset);
  psp_store_u16(reg(R_A0) + PLAYER_CHARACTER_ACCUM1_COUNTDOWN, 0);
  psp_store_u16(reg(R_A0) + PLAYER_CHARACTER_ACCUM1, 0);
  reg(R_V1) = ITEM_COOLDOWN_FRAMES;
  psp_store_u8(reg(R_A0) + PLAYER_CHARACTER_ITEM_COOLDOWN, reg(R_V1));
  KIT_RETURN();
}

// 0x09a908f0 player_gauge_4422_clear: the state gauge block +4422, +4420 and +4424 cleared.
KIT_BODY(player_gauge_4422_clear) {
  KIT_ENTER(player_gauge_4422_clear);
  psp_store_u16(reg(R_A0) + PLAYER_CHARACTER_STATE_GAUGE, 0);
  psp_store_u16(reg(R_A0) + PLAYER_CHARACTER_STATE_GAUGE_BLOCK, 0);
  psp_store_u8(reg(R_A0) + PLAYER_CHARACTER_STATE_GAUGE_INTERVAL, 0);
  KIT_RETURN();
}

// 0x09a90900 player_action_common_checks: a1 = mode (1 holds the (2, 30) request back while the
// countdown +1044 runs). For the local player's character: the state gauge's drain, the item use,
// the gauge's end (2, 28) or the follow-ups (2, 30), (2, 31), (2, 32), and the special action (0,
// 126). The character in s1, the mode in s0; sp+0 is the sound request's ninth argument.
constexpr kit::frame_layout PLAYER_ACTION_COMMON_CHECKS_FRAME{32, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
KIT_BODY(player_action_common_checks) {
  KIT_BEGIN(player_action_common_checks);
  KIT_FRAME_OPEN(PLAYER_ACTION_COMMON_CHECKS_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  if (!pc_is_local(reg(R_S1))) goto done;
  {
    const u32 pc = reg(R_S1);
    const u32 interval = kit::sext8(psp_load_u8(pc + PLAYER_CHARACTER_STATE_GAUGE_INTERVAL));
    if (interval != 0) {
      psp_store_u8(pc + PLAYER_CHARACTER_STATE_GAUGE_INTERVAL, kit::sub(interval, 1));
    } else if ((psp_load_u32(pc + PLAYER_CHARACTER_PAD_PRESSED) & INPUT_DRAIN) != 0 && s16_at(pc + PLAYER_CHARACTER_STATE_GAUGE) > 0) {
      psp_store_u16(pc + PLAYER_CHARACTER_STATE_GAUGE, kit::sub(psp_load_u16(pc + PLAYER_CHARACTER_STATE_GAUGE), GAUGE_DRAIN));
      if (s16_at(pc + PLAYER_CHARACTER_STATE_GAUGE) < 0) psp_store_u16(pc + PLAYER_CHARACTER_STATE_GAUGE, 0);
      psp_store_u8(pc + PLAYER_CHARACTER_STATE_GAUGE_INTERVAL, 1);
    }
  }
  if (!flagged(reg(R_S1)) && (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_PAD_PRESSED) & INPUT_ITEM_USE) != 0 &&
      (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_PAD_HELD) & PAD_ITEM_BLOCKED) == 0 &&
      psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ITEM_COOLDOWN) == 0 &&
      (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS) & MAIN_ITEM_BLOCKED) == 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_POUCH_SLOT);
    KIT_CALL_NOADDR(1, eboot::pouch_slot_ptr);
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE, psp_load_u16(reg(R_V0)));
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ITEM_NOTICE, psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ITEM_NOTICE) | 1);
    KIT_CALL_NOADDR_WITH(2, cx_item_id_is_23, kit::reg(R_S1), psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE));
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE);
      reg(R_A2) = kit::neg(1);
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(3, eboot::item_give_local);
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_STATE_GAUGE, 0);
    } else {
      psp_store_u32(reg(R_SP), 0);
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      reg(R_A1) = 0;
      reg(R_A2) = USE_SOUND;
      reg(R_A3) = 0;
      reg(R_T0) = 0;
      reg(R_T1) = 0;
      reg(R_T2) = 0;
      reg(R_T3) = 0;
      KIT_CALL_NOADDR(4, eboot::sound_effect_request);
    }
  }
  if (s16_at(reg(R_S1) + PLAYER_CHARACTER_STATE_GAUGE) <= 0) {
    KIT_CALL_NOADDR_WITH(5, player_gauge_4422_clear, kit::reg(R_S1));
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_MIRROR_BITS, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MIRROR_BITS) & ~STATE_FLAG_40);
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 2, 28, 0);
    goto done;
  }
  if (kit::as_signed(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_STICK_MAGNITUDE)) < static_cast<s32>(GAUGE_FAST)) {
    KIT_CALL_NOADDR_WITH(7, eboot::actor_flag_mask_test, kit::reg(R_S1), SLOW_FLAGS);
    if (reg(R_V0) != 0 &&
        !(kit::sext16(reg(R_S0)) == 1 && psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER) != 0)) {
      KIT_CALL_NOADDR_WITH(8, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 2, 30, 0);
    }
  } else {
    KIT_CALL_NOADDR_WITH(9, cx_object_set_800, kit::reg(R_S1));
    if (!flagged(reg(R_S1)) && (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_PAD_HELD) & PAD_REQUEST_32) != 0 &&
        s16_at(reg(R_S1) + PLAYER_CHARACTER_COUNTDOWN_1584) == 0) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 2;
      reg(R_A2) = 32;
      KIT_CALL_NOADDR(10, eboot::actor_byte_pair_equals);
      if (reg(R_V0) == 0) KIT_CALL_NOADDR_WITH(11, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 2, 32, 0);
    } else {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 2;
      reg(R_A2) = 31;
      KIT_CALL_NOADDR(12, eboot::actor_byte_pair_equals);
      if (reg(R_V0) == 0 && s16_at(reg(R_S1) + PLAYER_CHARACTER_COUNTDOWN_1584) == 0) KIT_CALL_NOADDR_WITH(13, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 2, 31, 0);
    }
  }
  if ((psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_PAD_PRESSED) & INPUT_SPECIAL) != 0 &&
      s16_at(reg(R_S1) + PLAYER_CHARACTER_COUNTER) >= static_cast<s32>(SPECIAL_GAUGE)) {
    KIT_CALL_TO_NOADDR_WITH(14, psp_load_u32(psp_load_u32(kit::reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S1), 0, 126, 4);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a90c20 player_set_862_from_save_list: +862 = 24, 18, 12 or 6 by the saved entries 34 and
// 35. 16-byte frame: ra at +12, s0 (the character) at +8.
KIT_BODY(player_set_862_from_save_list) {
  KIT_BEGIN(player_set_862_from_save_list);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::player_save_list_contains, kit::reg(R_S0), 34);
  if ((reg(R_V0) & 0xFF) != 0) {
    KIT_CALL_NOADDR_WITH(2, eboot::player_save_list_contains, kit::reg(R_S0), 35);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, (reg(R_V0) & 0xFF) != 0 ? 24 : 18);
  } else {
    KIT_CALL_NOADDR_WITH(3, eboot::player_save_list_contains, kit::reg(R_S0), 35);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, (reg(R_V0) & 0xFF) != 0 ? 12 : 6);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a90c98 player_special_ready: v0 = 1 for the local player's character with the special
// input and +1370 at 75 or more, else 0.
KIT_BODY(player_special_ready) {
  KIT_ENTER(player_special_ready);
  reg(R_V0) = special_ready(reg(R_A0)) ? 1 : 0;
  KIT_RETURN();
}

// 0x09a90cf0 player_special_enter: the special follow-up (0, 37, 4), except for kinds 3 and 9
// in the flagged stance. 16-byte frame: ra at +12, s0 (the character) at +8.
KIT_BODY(player_special_enter) {
  KIT_BEGIN(player_special_enter);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, object_kind_dispatch, kit::reg(R_S0));
  if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(2, cx_object_set_800, kit::reg(R_S0));
  if (!flagged(reg(R_S0)) || !kind_3_or_9(reg(R_S0))) KIT_CALL_TO_NOADDR_WITH(3, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 0, 37, 4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a90d98 player_frame_window_check: a1 = flag, f12 = a frame of layer 0. From 30 frames before
// it the readiness test may set the flag; from 20 frames before it a set flag triggers the special
// follow-up. v0 = the flag, or 0 once +1088 reaches 50. The character in s1, the flag in s0, the
// frame in f20.
constexpr kit::frame_layout PLAYER_FRAME_WINDOW_CHECK_FRAME{
    32, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}, {kit::float_reg(20), 12}}};
KIT_BODY(player_frame_window_check) {
  KIT_BEGIN(player_frame_window_check);
  KIT_FRAME_OPEN(PLAYER_FRAME_WINDOW_CHECK_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  guest_regs.f[20] = guest_regs.f[12];
  if (s16_at(reg(R_S1) + PLAYER_CHARACTER_ACCUM1) >= static_cast<s32>(WINDOW_CLOSED)) {
    reg(R_V0) = 0;
    goto done;
  }
  if ((reg(R_S0) & 0xFF) == 0) {
    guest_regs.f[12] = (guest_regs.f[20] - READY_LEAD); KIT_CALL_NOADDR_WITH(1, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      KIT_CALL_NOADDR_WITH(2, player_special_ready, kit::reg(R_S1));
      if ((reg(R_V0) & 0xFF) == 1) reg(R_S0) = 1;
    }
  }
  if ((reg(R_S0) & 0xFF) == 1) {
    guest_regs.f[12] = (guest_regs.f[20] - TRIGGER_LEAD); KIT_CALL_NOADDR_WITH(3, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_NOADDR_WITH(4, player_special_enter, kit::reg(R_S1));
  }
  reg(R_V0) = reg(R_S0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a90e80 player_try_action_0_28: the local player's character with +470 set and the window
// open enters (0, 28, 4); any other character gets the plain update to action 4 and +862 = 6.
// 16-byte frame: ra at +12, s0 (the character) at +8.
KIT_BODY(player_try_action_0_28) {
  KIT_BEGIN(player_try_action_0_28);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pc_is_local(reg(R_S0)) && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) != 0 &&
      s16_at(reg(R_S0) + PLAYER_CHARACTER_ACCUM1) < static_cast<s32>(WINDOW_CLOSED) &&
      !(flagged(reg(R_S0)) && kind_3_or_9(reg(R_S0)))) {
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STICK_MAGNITUDE) >= GAUGE_FAST) KIT_CALL_NOADDR_WITH(1, cx_object_set_800, kit::reg(R_S0));
    KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 0, 28, 4);
  } else {
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 4, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, 6);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
