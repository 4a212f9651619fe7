// The player's actions held for a time by a countdown that input on the character's input word
// can shorten: the five-stage mash, the mash timer, the mash gauge and the motion-51 hold.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

// Each action is called once per frame and keeps its progress in the character's memory, where a
// step number picks the branch to run. Step 0 resets flags, counters and the countdown, later
// steps count down, and the three mash actions then hand over through cx_object_update, while the
// motion-51 hold stays and runs the common checks. Bytes +470 and +471 are shared with different
// meanings: inputs counted and stage number in the stage action, calls counted and input cool-down
// in the gauge action, and the cool-down alone in the timer action. An action must therefore pass
// through its step 0 before its later steps can trust them.
constexpr u32 STAGE_TICKS = 300;
constexpr u32 STAGES = 5;
constexpr u32 SKILL_DOUBLE_TARGET = 9, SKILL_SHORT_TIMER = 4, SKILL_LONG_TIMER = 6;
constexpr u32 SKILL_SHORT_GAUGE = 1, SKILL_LONG_GAUGE = 3;
constexpr u32 TIMER_TICKS = 240, LONG_TIMER_TICKS = 480;
constexpr u32 GAUGE_UNITS = 150, LONG_GAUGE_UNITS = 300;
// With input in every frame this lets one in three count: the byte goes 3, 2, 1 and reaches 0 on
// the third frame after, when the next input counts. A timer of 240 then loses 4 in three frames
// and ends after 180.
constexpr u32 INPUT_COOL_DOWN = 3;
constexpr u32 SPAWN_VARIANT_FLAG = 0x40;   // in PLAYER_CHARACTER_MIRROR_BITS (+1060): the extra spawn
constexpr u32 TIMER_SPAWN_PERIOD = 60;
constexpr f32 TIMER_SPAWN_SCALE = std::bit_cast<f32>(0x3F4CCCCDu);  // 0.8
constexpr f32 TIMER_SPAWN_HEIGHT = std::bit_cast<f32>(0x41A00000u);  // 20.0
constexpr f32 GAUGE_SPAWN_SCALE = 0.75f;
constexpr f32 IDLE_FRAME = 170.0f;
constexpr u32 HOLD_STATE_GAUGE = 900;
constexpr u32 HOLD_TICKS = 15;

// The cool-down byte +471 falls by one to 0; an input with it at 0 sets it to 3 and counts.
bool counted_input(u32 pc) {
  // The byte falls before it is tested, so a 1 becomes 0 and an input can count in this same call.
  // The guard keeps 0 from wrapping to 255.
  if (psp_load_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_471) > 0) {
    psp_store_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_471, psp_load_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_471) - 1);
  }
  if (!pa::has_input(pc) || psp_load_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_471) != 0) return false;
  psp_store_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_471, INPUT_COOL_DOWN);
  return true;
}

// A word or halfword less one, stored; the new value as a signed number.
s32 count_down_word(u32 address) {
  // Zero is no floor: 0 is stored as 0xFFFFFFFF and returned as -1. Callers therefore compare the
  // result with 0 by sign and not by equality.
  const u32 left = kit::sub(psp_load_u32(address), 1);
  psp_store_u32(address, left);
  return kit::as_signed(left);
}
// The 16-bit form keeps the same rule. A stored 0xFFFF loads as 65535, and only the sign extension
// turns the 65534 left after the subtraction into -2.
s32 count_down_half(u32 address) {
  const u32 left = kit::sub(psp_load_u16(address), 1);
  psp_store_u16(address, left);
  return kit::as_signed(kit::sext16(left));
}

}  // namespace

// 0x09a8f620 player_mash_stage_action: five stages of at most 300 frames, each ended early when
// its inputs reach the stage's target; action 6 when the fifth ends. 16-byte frame: ra at +12,
// s1 (the stage's target) at +8, s0 (the character) at +4.
KIT_BODY(player_mash_stage_action) {
  // Step 0 loads the first stage and leaves, so the first countdown comes with the next call. From
  // then on a timer at 0 and a target that is met lead to the same code, which clears the count,
  // lowers the stage number and reloads 300. Without input the five stages take 5 * 300 = 1500
  // calls after the set-up. Early exits go to done because the frame opened here has to be closed
  // there.
  KIT_BEGIN(player_mash_stage_action);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  // Calls may overwrite a0, while s0 survives them under the MIPS calling convention, so the
  // character is kept here.
  reg(R_S0) = reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S0), 0);
    pa::clear_action_flags(reg(R_S0), PLAYER_CHARACTER_ACT_FLAGGED);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 26, 4, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 1);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, STAGE_TICKS);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    // Stages are numbered downwards and the number is also the index into STAGE_TARGETS: entry 5
    // belongs to the first stage, entry 1 to the last. A 0 means that no stage is left.
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, STAGES);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACCUM1_COUNTDOWN, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACCUM1, 0);
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MIRROR_BITS) & SPAWN_VARIANT_FLAG) {
      reg(R_A0) = 0;
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(4, game_sub::spawn_class1b_on_entity);
    }
    KIT_CALL_NOADDR_WITH(5, player_gauge_4422_clear, kit::reg(R_S0));
    // Only the low 16 bits of the yaw word are kept: 0x12345 becomes 0x2345.
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW));
    KIT_CALL_NOADDR_WITH(6, game_sub::spawn_class18_on_player, kit::reg(R_S0), 0);
    goto done;
  }
  // The 300th call of a stage brings this to 0 and ends the stage without looking at the input.
  // Before that, a call without input changes nothing but the timer.
  if (count_down_word(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER) > 0) {
    if (!pa::has_input(reg(R_S0))) goto done;
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) + 1);
    // Both the target and the skill are looked up again at each input, not once per stage. s1
    // carries the target over the skill call.
    reg(R_S1) = kit::sext8(psp_load_u8(STAGE_TARGETS + psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471)));
    KIT_CALL_NOADDR_WITH(7, ::game::eboot::player_skill_list_contains, kit::reg(R_S0), SKILL_DOUBLE_TARGET);
    // The product is cut back to a signed byte, so doubling holds up to 63, which gives 126. A
    // target of 64 becomes 128, read as -128, and the first input then meets it.
    if ((reg(R_V0) & 0xFF) == 1) reg(R_S1) = kit::sext8(kit::mul(reg(R_S1), 2));
    // The count was raised before this test, so a target of 4 is met by the fourth input: 3 < 4
    // goes on, 4 < 4 does not.
    if (kit::slt(psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470), reg(R_S1))) goto done;
  }
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471) - 1);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, STAGE_TICKS);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471) == 0) {
    KIT_CALL_NOADDR_WITH(8, player_timers_1088_reset, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(9, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 6, 0);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8f890 player_mash_timer_action: motion 225, then a 240-frame timer (120 with skill 4, else
// 480 with skill 6) that counted inputs shorten, with spawns at frames 0, 10 and 20 of every 60;
// motion 207 and action 4 at its end. The character in s0; the frame holds the spawn's vector at
// +16.
constexpr kit::frame_layout PLAYER_MASH_TIMER_ACTION_FRAME{32, {{R_RA, 12}, {R_S0, 8}}};
// The steps run 0 to 3 with at most one change per call: start motion 225, wait for its end, run
// the timer, then wait for the end of motion 207. The timer is loaded on leaving step 1, so the
// length of motion 225 is not taken from it, and input during that motion shortens nothing.
KIT_BODY(player_mash_timer_action) {
  KIT_BEGIN(player_mash_timer_action);
  KIT_FRAME_OPEN(PLAYER_MASH_TIMER_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    // Another action may have left a value here, such as a stage number. Clearing it lets the
    // first input of step 2 count at once.
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 1);
    pa::clear_action_flags(reg(R_S0), PLAYER_CHARACTER_ACT_FLAGGED);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_FIRST_COUNTER, 0);
    KIT_CALL_NOADDR_WITH(2, player_timers_1088_reset, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, player_gauge_4422_clear, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 225, 4, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
  } else if (pa::step_of(reg(R_S0)) == 1) {
    if (!pa::motion_ended(reg(R_S0))) goto done;
    pa::set_step(reg(R_S0), 2);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, TIMER_TICKS);
    // Skill 4 is asked first and skill 6 only when it is absent, so a character with both gets 240
    // / 2 = 120 and not 480.
    KIT_CALL_NOADDR_WITH(5, ::game::eboot::player_skill_list_contains, kit::reg(R_S0), SKILL_SHORT_TIMER);
    if ((reg(R_V0) & 0xFF) == 1) {
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER,
                    static_cast<u32>(kit::as_signed(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER)) / 2));
    } else {
      KIT_CALL_NOADDR_WITH(6, ::game::eboot::player_skill_list_contains, kit::reg(R_S0), SKILL_LONG_TIMER);
      if ((reg(R_V0) & 0xFF) == 1) psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, LONG_TIMER_TICKS);
    }
    KIT_CALL_NOADDR_WITH(7, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 210, 0, 154);
  } else if (pa::step_of(reg(R_S0)) == 2) {
    // The result of the extra count is dropped because the regular count below decides the end. An
    // input counted at 1 takes the timer to 0 and then -1 in one call, which is why the end test
    // is <= 0.
    if (counted_input(reg(R_S0))) count_down_word(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER);
    if (count_down_word(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER) <= 0) {
      pa::set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(8, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 207, 0, 0);
      goto done;
    }
    // The spawn takes this vector by address in a3, so it must lie in guest memory. Its 12 bytes
    // at +16 to +27 fit in the 32-byte frame above the saved registers.
    psp_store_float(reg(R_SP) + 16, 0.0f);
    psp_store_float(reg(R_SP) + 20, TIMER_SPAWN_HEIGHT);
    psp_store_float(reg(R_SP) + 24, 0.0f);
    // The division leaves its remainder in hi, which must be read before a call can overwrite it.
    // The dividend is a counter in the game state and not this action's timer, so the pattern need
    // not start with the action: 80 leaves 20 and spawns, 85 leaves 25 and does not.
    kit::div(psp_load_u16(game_state() + 28), TIMER_SPAWN_PERIOD);
    if (guest_regs.hi == 0 || guest_regs.hi == 10 || guest_regs.hi == 20) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 4;
      reg(R_A2) = 20;
      reg(R_A3) = reg(R_SP) + 16;
      guest_regs.f[12] = TIMER_SPAWN_SCALE;
      KIT_CALL_NOADDR(9, game_sub::spawn_class06_at_position);
    }
    KIT_CALL_NOADDR_WITH(10, cx_counter_step_fps, kit::reg(R_S0), 2);
  } else {
    if (pa::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(11, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 4, 0);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8faf0 player_mash_gauge_action: a1 = variant. A gauge of 150 (75 with skill 1, else 300
// with skill 3; a non-zero variant keeps the gauge it finds) counted down every frame and faster
// with counted inputs, with a rare idle motion 223 and a joint spawn every 32 calls; motion 207
// and action 4 when it is used up. 16-byte frame: ra at +12, s1 (the character) at +8, s0 (the
// variant) at +4.
KIT_BODY(player_mash_gauge_action) {
  KIT_BEGIN(player_mash_gauge_action);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  // The variant is read in step 0 only; what later calls pass makes no difference.
  kit::reg(R_S0) = kit::reg(R_A1);
  // This counts calls in whatever step and wraps from 255 to 0. As 256 is a multiple of 32, the
  // spawns keep their spacing over the wrap.
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470, psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470) + 1);
  if (pa::step_of(reg(R_S1)) == 0) {
    pa::set_step(reg(R_S1), 1);
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 0, 1);
    pa::clear_action_flags(reg(R_S1), PLAYER_CHARACTER_ACT_FLAGGED);
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_SECOND_COUNTER, 0);
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_FIRST_COUNTER, 0);
    KIT_CALL_NOADDR_WITH(2, player_timers_1088_reset, kit::reg(R_S1));
    KIT_CALL_NOADDR_WITH(3, player_gauge_4422_clear, kit::reg(R_S1));
    // A non-zero variant skips motion 224 and step 1, asks for no skills and leaves the call
    // counter running, so its first periodic spawn depends on the count it finds.
    if (reg(R_S0) != 0) {
      pa::set_step(reg(R_S1), 2);
      // A negative gauge such as 0xFFF0 (-16) is raised to 0. The action does not end here: the
      // next call counts 0 down to -1 and moves on to step 3.
      if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MASH_GAUGE))) < 1) {
        psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_MASH_GAUGE, 0);
      }
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 210, 2, 150);
      goto done;
    }
    KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 224, 4, 0);
    psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    // This drops the count made at the top of the call. The next call stores 1, so the first
    // periodic spawn comes 32 calls after this one, which makes a spawn of its own.
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    guest_regs.f[12] = GAUGE_SPAWN_SCALE; KIT_CALL_NOADDR_WITH(6, game_sub::spawn_class06_at_joint, reg(R_S1), 5, 0, 2, 0);
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_MASH_GAUGE, GAUGE_UNITS);
    KIT_CALL_NOADDR_WITH(7, ::game::eboot::player_skill_list_contains, kit::reg(R_S1), SKILL_SHORT_GAUGE);
    if ((reg(R_V0) & 0xFF) == 1) {
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_MASH_GAUGE,
                    static_cast<u32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MASH_GAUGE))) / 2));
    } else {
      KIT_CALL_NOADDR_WITH(8, ::game::eboot::player_skill_list_contains, kit::reg(R_S1), SKILL_LONG_GAUGE);
      if ((reg(R_V0) & 0xFF) == 1) psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_MASH_GAUGE, LONG_GAUGE_UNITS);
    }
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HALF_862, 2);
    goto done;
  }
  if (pa::step_of(reg(R_S1)) == 1) {
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HALF_862, 2);
    if (pa::motion_ended(reg(R_S1))) {
      pa::set_step(reg(R_S1), 2);
      KIT_CALL_NOADDR_WITH(9, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 210, 2, 150);
      // Step 2 does not write this field until the gauge runs out, so the 2 stored above would
      // stay in force without this.
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HALF_862, 0);
    }
  } else if (pa::step_of(reg(R_S1)) == 2) {
    // Input in every call takes 4 units in three calls: 150 falls to 2 in 111 calls and is used up
    // in the 112th.
    if (counted_input(reg(R_S1))) count_down_half(reg(R_S1) + PLAYER_CHARACTER_MASH_GAUGE);
    if (count_down_half(reg(R_S1) + PLAYER_CHARACTER_MASH_GAUGE) <= 0) {
      pa::set_step(reg(R_S1), 3);
      KIT_CALL_NOADDR_WITH(10, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 207, 0, 0);
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HALF_862, 2);
      goto done;
    }
    reg(R_V0) = 0;
    // A random number is drawn only when motion 210 has reached frame 170, so other calls leave
    // the generator alone. Its low six bits must all be 0: 0x40 starts the idle motion, 0x41 does
    // not.
    if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID) == 210) {
      guest_regs.f[12] = (IDLE_FRAME); KIT_CALL_NOADDR_WITH(11, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
      if ((reg(R_V0) & 0xFF) != 0) {
        reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
        reg(R_A1) = 1;
        KIT_CALL_NOADDR(12, eboot::random16);
        reg(R_V0) = (reg(R_V0) & 0x3F) == 0 ? 1 : 0;
      } else {
        // The frame test is judged by its low byte alone, but the check below reads the whole
        // register, so bits left above that byte have to be cleared.
        reg(R_V0) = 0;
      }
    }
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(13, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 223, 0, 0);
    } else if (pa::motion_ended(reg(R_S1)) && psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID) == 223) {
      KIT_CALL_NOADDR_WITH(14, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 210, 4, 170);
    }
  } else {
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HALF_862, 2);
    if (pa::motion_ended(reg(R_S1))) {
      KIT_CALL_NOADDR_WITH(15, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, 4, 0);
      // This has to follow the store of 2 above, which would otherwise replace the value it sets.
      KIT_CALL_NOADDR_WITH(16, player_set_862_from_save_list, kit::reg(R_S1));
    }
    goto done;
  }
  // Only steps 1 and 2 get here; the set-up, the call that uses up the gauge and step 3 jump past
  // it.
  if (pa::step_of(reg(R_S1)) < 3 && (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470) & 0x1F) == 0) {
    guest_regs.f[12] = GAUGE_SPAWN_SCALE; KIT_CALL_NOADDR_WITH(17, game_sub::spawn_class06_at_joint, reg(R_S1), 5, 0, 2, 0);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8ff88 player_hold_motion_51_action: a1 = variant. Keeps motion 51, waits 15 frames
// (variant 0, which also resets the state gauge to 900) or none, then runs the common checks for
// the local player every frame. 16-byte frame: ra at +12, s1 (the character) at +8, s0 at +4.
KIT_BODY(player_hold_motion_51_action) {
  KIT_BEGIN(player_hold_motion_51_action);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  // This is checked in each call ahead of the step, so a motion changed in the meantime is put
  // back to 51, while a running 51 is not restarted.
  if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID) != 51) KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 51, 4, 0);
  if (pa::step_of(reg(R_S1)) == 2) goto checks;
  // The set-up falls through to the countdown in the same call. With variant 0 the timer goes from
  // 15 to 14 at once and the checks first run in the fifteenth call; with another variant 0
  // becomes -1 and they run in this one.
  if (pa::step_of(reg(R_S1)) != 1) {
    pa::advance_step(reg(R_S1));
    if (reg(R_S0) != 0) {
      psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, 0);
    } else {
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_SECOND_COUNTER, 0);
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_FIRST_COUNTER, 0);
      KIT_CALL_NOADDR_WITH(2, player_timers_1088_reset, kit::reg(R_S1));
      KIT_CALL_NOADDR_WITH(3, player_gauge_4422_clear, kit::reg(R_S1));
      // The store must come after the gauge clear above, which zeroes the same field.
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_STATE_GAUGE, HOLD_STATE_GAUGE);
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, 0);
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HALF_1568, 0);
      psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, HOLD_TICKS);
    }
    pa::clear_action_flags(reg(R_S1), PLAYER_CHARACTER_ACT_FLAGGED);
  }
  if (count_down_word(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER) > 0) goto done;
  pa::advance_step(reg(R_S1));
checks:
  // A character that is not local goes through the same steps and wait but gets no checks.
  if (pc_is_local(reg(R_S1))) KIT_CALL_NOADDR_WITH(4, player_action_common_checks, kit::reg(R_S1), 0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
