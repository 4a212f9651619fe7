// The kind-7 action set's attacks of combo rows 1 and 2: motion 1401 (after an optional prelude
// 1414 or 1415, with an optional advance along the facing) and motion 1402 (after an optional
// prelude 1420). Each fires its hit effect, buffers a combo move in its input window, performs
// it at frame 80 and offers the evade from 80 to 164. Main thread only, while the task overlay
// is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/kind7_action_calls.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace k7 = kind7;

constexpr u32 ROW1_MOTION = 1401;
constexpr u32 ROW1_RECORD = 57;
constexpr u32 ROW1_BUSY = 40;
constexpr u32 PRELUDE_LONG = 3;          // prelude 1415, then 1401 from 48
constexpr u32 PRELUDE_SHORT = 2;         // prelude 1414, then 1401 from 38
constexpr u32 PRELUDE_LONG_MOTION = 1415;
constexpr u32 PRELUDE_SHORT_MOTION = 1414;
constexpr u32 QUEST_BIT_1000 = 0x1000;   // set when the short prelude's attack starts
constexpr f32 ROW1_EFFECT_FROM = 48.0f;
constexpr f32 ROW1_INPUT_FROM = 60.0f;
constexpr f32 ROW1_INPUT_BELOW = 94.0f;
// The window is [40, 56). Of the dispatcher's cases only 0x09baaff0 passes the advance flag, and
// it does so with prelude 0, whose motion starts at 10 and so runs through the whole window.
constexpr f32 ADVANCE_FROM = 40.0f;
constexpr f32 ADVANCE_BELOW = 56.0f;
constexpr f32 ADVANCE_STEP = 7.5f;

constexpr u32 ROW2_MOTION = 1402;
constexpr u32 ROW2_PRELUDE_MOTION = 1420;
constexpr u32 ROW2_RECORD = 58;
constexpr u32 ROW2_BUSY_DIRECT = 70;
constexpr u32 ROW2_BUSY_PRELUDE = 40;
constexpr u32 ROW2_WITH_PRELUDE = 1;
constexpr f32 ROW2_EFFECT_FRAME = 48.0f;
constexpr f32 ROW2_INPUT_FROM = 44.0f;
constexpr f32 ROW2_INPUT_BELOW = 104.0f;

// Commit and evade open on the same frame; the commit is tested first, so a buffered move wins
// over an evade at 80.
constexpr f32 COMMIT_FROM = 80.0f;
constexpr f32 EVADE_FROM = 80.0f;
constexpr f32 EVADE_BELOW = 164.0f;

}  // namespace

// 0x09bab120 player_kind7_attack_row1: a0 = the character, a1 = the prelude (2 or 3; any other
// value starts at once), a2 = the advance flag. The advance flag in s2, the character in s1, the
// prelude in s0.
constexpr kit::frame_layout PLAYER_KIND7_ATTACK_ROW1_FRAME{48, {{R_RA, 40}, {R_S2, 36}, {R_S1, 32}, {R_S0, 28}}};
// Step 0 is the start phase and any other step is the active phase. A start with a prelude stays
// in step 0 over several calls, with the substep telling whether the prelude is already playing.
// The arguments move to saved registers because the calls below may overwrite a0 to a2, while
// prelude and advance flag are needed after them.
KIT_BODY(player_kind7_attack_row1) {
  KIT_BEGIN(player_kind7_attack_row1);
  KIT_FRAME_OPEN(PLAYER_KIND7_ATTACK_ROW1_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  if (player_action::step_of(reg(R_S1)) == 0) {
    // Runs once per attack: a direct start leaves step 0 in this same call, and a prelude start
    // leaves substep 0.
    if (set21::substep_of(reg(R_S1)) == 0) {
      k7::set_bits(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS, PLAYER_CHARACTER_MAIN_BIT_800);
      k7::set_bits(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS, PLAYER_CHARACTER_ACT_FLAGGED);
      // A bit left over from an earlier attack would suppress this attack's hit effect.
      k7::clear_bits(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS, k7::QUEST_EFFECT_ONCE);
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S1), 0);  // still on the halfwords of the motion set before
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, ROW1_BUSY);
    }
    if (reg(R_S0) == PRELUDE_LONG || reg(R_S0) == PRELUDE_SHORT) {
      const bool long_prelude = reg(R_S0) == PRELUDE_LONG;
      if (set21::substep_of(reg(R_S1)) == 0) {
        set21::set_substep(reg(R_S1), 1);
        KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), long_prelude ? PRELUDE_LONG_MOTION : PRELUDE_SHORT_MOTION, 2, 0);
      } else if (player_action::motion_ended(reg(R_S1))) {
        // Reached only once the prelude has ended; until then the calls change nothing here. From
        // the next call on the active phase runs.
        player_action::set_step(reg(R_S1), 1);
        // The long prelude enters 1401 at 48, the very frame of the hit effect, while the short
        // one enters at 38 and has ten frames to go before it.
        KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), ROW1_MOTION, long_prelude ? 0 : 2, long_prelude ? 48 : 38);
        KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S1), 0);
        KIT_CALL_NOADDR_WITH(6, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), ROW1_RECORD, 0);
        // Every path that leaves step 0 also arms the attack, so a new start path must do the same
        // before the active phase is entered.
        k7::arm_attack(reg(R_S1));
        if (reg(R_S0) == PRELUDE_LONG) {
          k7::clear_bits(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS, k7::QUEST_ENTERED);
        } else {
          k7::set_bits(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS, QUEST_BIT_1000);
        }
      }
    } else {
      // Any prelude value other than 2 or 3 lands here, and the main motion starts in the first
      // call, from frame 10.
      player_action::set_step(reg(R_S1), 1);
      k7::arm_attack(reg(R_S1));
      KIT_CALL_NOADDR_WITH(7, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), ROW1_MOTION, 4, 10);
      KIT_CALL_NOADDR_WITH(8, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), ROW1_RECORD, 0);
    }
    // The start phase ends the call here, so contact, input and evade are first tested on the call
    // after the step changes.
    goto leave;
  }
  // Tested before all else, so a finished motion hands over to neutral and no window is evaluated
  // on it.
  if (player_action::motion_ended(reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(9, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, k7::NEUTRAL_BLEND, 0);
    goto leave;
  }
  K7_CONTACT(10, R_S1);
  // The contact step leaves its answer in v0, which the next call overwrites, so it is read at
  // once. A 1 ends this call before the effect, input and evade tests.
  if (reg(R_V0) == 1) goto leave;
  guest_regs.f[12] = (ROW1_EFFECT_FROM); KIT_CALL_NOADDR_WITH(11, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  // The frame test keeps holding once 48 is passed, so without the bit the effect would spawn on
  // every later call. Only the low byte of v0 carries the test's answer.
  if ((reg(R_V0) & 0xFF) != 0 && (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS) & k7::QUEST_EFFECT_ONCE) == 0) {
    k7::set_bits(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS, k7::QUEST_EFFECT_ONCE);
    KIT_CALL_NOADDR_WITH(12, ::game::game_sub::managed_object_spawn_for_actor, kit::reg(R_S1), 9, 5, 0);
  }
  // A move already buffered closes the input, so the first one stands. The two frame tests
  // together mean [60, 94): frame 70 passes the first and fails the second, while 94 passes both
  // and is too late. A move buffered at 85 can still be performed in this same call, because the
  // commit is tested further down.
  if (k7::aux_of(reg(R_S1)) == k7::NO_MOVE) {
    guest_regs.f[12] = (ROW1_INPUT_FROM); KIT_CALL_NOADDR_WITH(13, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      guest_regs.f[12] = (ROW1_INPUT_BELOW); KIT_CALL_NOADDR_WITH(14, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
      if ((reg(R_V0) & 0xFF) == 0) K7_BUFFER(15, R_S1, 1);
    }
  }
  guest_regs.f[12] = (ADVANCE_FROM); KIT_CALL_NOADDR_WITH(16, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) != 0) {
    guest_regs.f[12] = (ADVANCE_BELOW); KIT_CALL_NOADDR_WITH(17, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    // The step is added per call and is not scaled by time. If the motion advances one frame per
    // call, frames 40 to 55 give 16 steps of 7.5, or 120 units in total.
    if ((reg(R_V0) & 0xFF) == 0 && reg(R_S2) != 0) {
      // (0, 0, 7.5) through the orientation read transposed: a step along the facing.
      const f32 offset[3] = {0.0f, 0.0f, ADVANCE_STEP};
      f32 moved[3];
      player_action::orientation_transform(reg(R_S1), offset, moved);
      // Only the first and third components are added; moved[1] is dropped, so the advance leaves
      // the middle coordinate as it was.
      psp_store_float(reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD, psp_load_float(reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD) + moved[0]);
      psp_store_float(reg(R_S1) + PLAYER_CHARACTER_Z, psp_load_float(reg(R_S1) + PLAYER_CHARACTER_Z) + moved[2]);
    }
  }
  guest_regs.f[12] = (COMMIT_FROM); KIT_CALL_NOADDR_WITH(18, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  // Leaving after the commit keeps the evade from being offered in the same call, when a new
  // action may already have been requested.
  if ((reg(R_V0) & 0xFF) != 0 && k7::aux_of(reg(R_S1)) != k7::NO_MOVE) {
    K7_COMMIT(19, R_S1, 1);
    goto leave;
  }
  // Reached only while no move is buffered; the pair of tests means [80, 164).
  guest_regs.f[12] = (EVADE_FROM); KIT_CALL_NOADDR_WITH(20, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) != 0) {
    guest_regs.f[12] = (EVADE_BELOW); KIT_CALL_NOADDR_WITH(21, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) == 0) K7_EVADE(22, R_S1);
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bab600 player_kind7_attack_row2: a0 = the character, a1 = the variant (1 plays the
// prelude; any other value starts at once). 16-byte frame: ra at +12, s1 (the character) at
// +8, s0 (the variant) at +4.
KIT_BODY(player_kind7_attack_row2) {
  // Follows the same two phases as row 1, but the direct start is decided first and needs no
  // substep. The dispatcher passes variant 0 or 1, and only 1 goes through the prelude.
  KIT_BEGIN(player_kind7_attack_row2);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (player_action::step_of(reg(R_S1)) == 0) {
    if (reg(R_S0) != ROW2_WITH_PRELUDE) {
      player_action::set_step(reg(R_S1), 1);
      k7::arm_attack(reg(R_S1));
      k7::set_bits(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS, PLAYER_CHARACTER_MAIN_BIT_800);
      K7_MOTION(1, R_S1, ROW2_MOTION, 4, 10);
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), ROW2_RECORD, 0);
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, ROW2_BUSY_DIRECT);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
    } else if (set21::substep_of(reg(R_S1)) == 0) {
      set21::set_substep(reg(R_S1), 1);
      k7::set_bits(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS, PLAYER_CHARACTER_MAIN_BIT_800);
      k7::set_bits(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS, PLAYER_CHARACTER_ACT_FLAGGED);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
      K7_MOTION(5, R_S1, ROW2_PRELUDE_MOTION, 2, 0);
      // The timer is written as the prelude starts and is not renewed when 1402 takes over, so
      // these 40 cover both motions, against 70 for the direct start.
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, ROW2_BUSY_PRELUDE);
    } else if (player_action::motion_ended(reg(R_S1))) {
      player_action::advance_step(reg(R_S1));
      // Entering at 24 instead of the direct start's 10 still comes before the input window at 44
      // and the effect at 48, so both starts meet the same active phase.
      K7_MOTION(6, R_S1, ROW2_MOTION, 0, 24);
      KIT_CALL_NOADDR_WITH(7, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), ROW2_RECORD, 0);
      k7::arm_attack(reg(R_S1));
    }
    KIT_FRAME_RETURN();
  }
  if (player_action::motion_ended(reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(8, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, k7::NEUTRAL_BLEND, 0);
    KIT_FRAME_RETURN();
  }
  K7_CONTACT(9, R_S1);
  if (reg(R_V0) == 1) KIT_FRAME_RETURN();
  // No once bit guards this spawn, unlike row 1. It relies on the window test, so swapping in the
  // reached test would spawn the effect again on each later call.
  guest_regs.f[12] = (ROW2_EFFECT_FRAME); KIT_CALL_NOADDR_WITH(12, ::game::eboot::animation_frame_window_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_NOADDR_WITH(13, ::game::game_sub::managed_object_spawn_for_actor, kit::reg(R_S1), 8, 5, 0);
  // Handles input in [44, 104), the commit from 80 and the evade in [80, 164) for combo row 2. The
  // last argument is the statement used to leave early, so it must release this routine's frame.
  K7_WINDOWS(8, R_S1, 2, ROW2_INPUT_FROM, ROW2_INPUT_BELOW, COMMIT_FROM, EVADE_FROM, EVADE_BELOW,
             KIT_FRAME_RETURN());
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
