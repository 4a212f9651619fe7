// The kind-9 action set's combo attacks: motion 1405 with a table-driven start and the window
// [36, 80); motion 1416 (after an optional lead-in 1421) with its late follow-up from frame 46;
// and motions 1406 and 1409 with the window [W, 100), 1409 pushing the character forward. Each
// captures a buffered command, performs its follow-up at once and offers the heading evade.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/kind9_action_calls.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

namespace k7 = kind7;
namespace k9 = kind9;

constexpr u32 C_VARIANTS = 6;
constexpr u32 QUEST_BIT_1000 = 0x1000;
constexpr u32 NEUTRAL_BLEND = 6;

}  // namespace

// 0x09bb2d10 player_kind9_combo_attack_c: a0 = the character, a1 = the variant (0..5 through the
// game's start table). The character in s1, the variant in s0; the start entries, the steps and the
// exits run in it.
constexpr kit::frame_layout PLAYER_KIND9_COMBO_ATTACK_C_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// The inner addresses are the points where the body can be entered, and each has a KIT_LABEL with
// the same value below. The start table's words are used as jump targets, so a changed label has
// to change here too.
KIT_ENTRIES(player_kind9_combo_attack_c, inner(0x09bb2d8c), inner(0x09bb2d90), inner(0x09bb2dc8),
            inner(0x09bb2e14), inner(0x09bb2e78), inner(0x09bb2ebc), inner(0x09bb2ef8), inner(0x09bb2f24),
            inner(0x09bb2f28), inner(0x09bb3124), inner(0x09bb3128));
KIT_BODY(player_kind9_combo_attack_c) {
  KIT_BEGIN(player_kind9_combo_attack_c);
  KIT_FRAME_OPEN(PLAYER_KIND9_COMBO_ATTACK_C_FRAME);
  // Both arguments move to callee-saved registers because the calls below reuse a0 to a3 and v0,
  // and the later steps still need the character and the variant.
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A0);
  if (player_action::step_of(reg(R_S1)) == 2) goto step2_load;
  if (player_action::step_of(reg(R_S1)) == 1) {
    // The step 1 code expects the layer-0 flags in v1 and the step in a1, so both are loaded
    // before the jump.
    reg(R_V1) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_LAYER0_FLAGS);
    reg(R_A1) = 1;
    goto step1;
  }
  // Any step other than 0, 1 and 2 also runs the main step, which takes the layer-0 flags in v0.
  if (player_action::step_of(reg(R_S1)) != 0) {
    reg(R_V0) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_LAYER0_FLAGS);
    goto step2;
  }
  set21::set_substep(reg(R_S1), 0);
  // Clears the command slot for this attack. A value left by an earlier action would otherwise
  // count as captured and be performed as soon as the window opens at frame 36.
  k7::set_aux(reg(R_S1), k9::NO_COMMAND);
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
  // Variants 0 to 5 pick their start from the table, one word each, so variant 5 reads at offset
  // 20. The bound must match the table's length; a larger variant skips the read and takes the
  // plain start.
  if (reg(R_S0) < C_VARIANTS) KIT_JUMP(psp_load_u32(C_START_TABLE + 4 * reg(R_S0)));
  reg(R_V0) = 2;
  goto start_step;

  KIT_LABEL(0x09bb2d8c);  // the plain start
  reg(R_V0) = 2;
start_step:
  KIT_LABEL(0x09bb2d90);  // with v0 = the new step
  // v0 must hold the new step on entry here; both ways in from above load 2, so the plain start
  // goes directly to the main step with motion 1405 from frame 0.
  player_action::set_step(reg(R_S1), reg(R_V0));
  KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1405, 4, 0);
  KIT_CALL_NOADDR_WITH(3, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 63, 0);
  goto exit;

  KIT_LABEL(0x09bb2dc8);  // the lead-in start
  // The lead-in goes to step 1 and plays motion 1010 first; step1 below starts 1405 once that has
  // ended.
  player_action::advance_step(reg(R_S1));
  KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1010, 2, 0);
  k7::set_bits(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS, PLAYER_CHARACTER_ACT_FLAGGED);
  KIT_CALL_NOADDR_WITH(5, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 65, 0);
  goto exit;

  KIT_LABEL(0x09bb2e14);
  // This start and the next two skip the lead-in and begin 1405 at frame 10, which leaves 26
  // frames before the command window opens at 36.
  player_action::set_step(reg(R_S1), 2);
  KIT_CALL_NOADDR_WITH(6, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1405, 6, 10);
  // Variant 3 is told apart here because the table may send it to the same start as others; only
  // the spawn argument differs, 66 against 63.
  KIT_CALL_NOADDR_WITH(7, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), reg(R_S0) == 3 ? 66 : 63, 0);
  goto exit;

  KIT_LABEL(0x09bb2e78);
  player_action::set_step(reg(R_S1), 2);
  KIT_CALL_NOADDR_WITH(8, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1405, 4, 10);
  KIT_CALL_NOADDR_WITH(9, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 63, 0);
  // Of the starts in this body, only this one raises the quest bit.
  k7::set_bits(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS, QUEST_BIT_1000);
  goto exit;

  KIT_LABEL(0x09bb2ebc);
  player_action::set_step(reg(R_S1), 2);
  KIT_CALL_NOADDR_WITH(10, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1405, 6, 10);
  KIT_CALL_NOADDR_WITH(11, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 63, 0);
  goto exit;

step1:
  KIT_LABEL(0x09bb2ef8);  // the lead-in plays: a1 = the step, v1 = the layer-0 flags
  if ((reg(R_V1) & PLAYER_CHARACTER_LAYER0_RUNNING) != 0) goto exit;
  // a1 still holds step 1, so the sum gives 2, the main step.
  player_action::set_step(reg(R_S1), kit::add(reg(R_A1), 1));
  // 1405 joins at frame 34, two frames short of the command window. Nothing is spawned here,
  // because the lead-in start already made its spawn with 65.
  KIT_CALL_NOADDR_WITH(12, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1405, 0, 34);
  goto exit;

step2_load:
  KIT_LABEL(0x09bb2f24);
  reg(R_V0) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_LAYER0_FLAGS);
step2:
  KIT_LABEL(0x09bb2f28);  // the main step, with the layer-0 flags in v0
  // The end of the motion is handled before recoil, commands and evade, so a finished attack makes
  // this one request and nothing else. It applies to remote characters too, as the local test
  // comes later.
  if ((reg(R_V0) & PLAYER_CHARACTER_LAYER0_RUNNING) == 0) {
    KIT_CALL_NOADDR_WITH(13, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, NEUTRAL_BLEND, 0);
    goto exit;
  }
  K9_RECOIL(14, R_S1);
  // A requested recoil ends the frame here, so no follow-up or evade is requested on top of it.
  if (reg(R_V0) == 1) goto exit;
  // From here on the code deals with commands and the evade, which only the local player's
  // character takes; a remote one waits for its motion to end.
  if (!pc_is_local(reg(R_S1))) goto exit;
  // Capture is tried only while the slot is empty, so the first command kept is not replaced by a
  // later one.
  if (k7::aux_of(reg(R_S1)) == k9::NO_COMMAND) S21_IN_WINDOW(15, R_S1, 36.0f, 80.0f, K9_CAPTURE(16, R_S1));
  // The slot is read again instead of using an else, so a command captured just above is performed
  // in the same frame.
  if (k7::aux_of(reg(R_S1)) != k9::NO_COMMAND) {
    S21_IN_WINDOW(17, R_S1, 36.0f, 80.0f,
          if (k7::aux_of(reg(R_S1)) == 1) {
            // Command 1 makes this reset call before its request; the other attacks in this file
            // request command 1 without it.
            KIT_CALL_NOADDR_WITH(18, object_reset_4372_and_flag, kit::reg(R_S1));
            // With shots loaded and a positive gauge level this requests (1, 1, 4), otherwise (1,
            // 14, 12). The macro appends a digit to 19, so its calls are numbered 190 to 193 and
            // stay apart from the body's 20 to 22.
            K9_COMMAND1(19, R_S1, 1, 4);
          } else {
            K9_PERFORM(20, R_S1);
          });
  }
  // The frame to test travels in float register 12, so it is set right before the call. This is a
  // reached test and not a window, so the evade is still offered after frame 80, when commands are
  // no longer taken.
  guest_regs.f[12] = (36.0f); KIT_CALL_NOADDR_WITH(21, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) != 0) K9_EVADE(22, R_S1);
exit:
  KIT_LABEL(0x09bb3124);
  // The frame is closed in two parts: an entry at the second label skips the reload and must
  // arrive with ra already restored.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09bb3128);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09bb3660 player_kind9_combo_attack_d: a0 = the character, a1 = the variant (3 and 4 play the
// lead-in 1421). The motion's end requests (2, 12). 16-byte frame: ra at +12, s1 (the character)
// at +8, s0 (the variant) at +4.
KIT_BODY(player_kind9_combo_attack_d) {
  KIT_BEGIN(player_kind9_combo_attack_d);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (player_action::step_of(reg(R_S1)) == 0) {
    k7::set_aux(reg(R_S1), k9::NO_COMMAND);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
    // Variants 3 and 4 play 1421 first and leave the spawn with 67 to step 1, so that it goes with
    // the start of 1416. The other variants go straight to step 2 and spawn at once.
    if (reg(R_S0) == 3 || reg(R_S0) == 4) {
      player_action::advance_step(reg(R_S1));
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1421, 4, 0);
    } else {
      player_action::set_step(reg(R_S1), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1416, 2, 0);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 67, 0);
    }
    KIT_FRAME_RETURN();
  }
  if (player_action::step_of(reg(R_S1)) == 1) {
    if (!player_action::motion_ended(reg(R_S1))) KIT_FRAME_RETURN();
    player_action::advance_step(reg(R_S1));
    // After the lead-in 1416 starts at frame 8 instead of 0, so 18 frames remain before capture
    // opens at 26, against 26 without the lead-in.
    KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1416, 0, 8);
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 67, 0);
    KIT_FRAME_RETURN();
  }
  // Recoil is tested before the motion's end here, the reverse of the other three attacks, so on
  // the last frame a recoil takes the place of the (2, 12) request.
  K9_RECOIL(7, R_S1);
  if (reg(R_V0) == 1) KIT_FRAME_RETURN();
  // A remote character takes no commands, so apart from recoil its only way out of the main step
  // is the motion's end, requested here before returning.
  if (!pc_is_local(reg(R_S1))) {
    if (player_action::motion_ended(reg(R_S1))) KIT_CALL_NOADDR_WITH(8, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 2, 12, 0);
    KIT_FRAME_RETURN();
  }
  if (k7::aux_of(reg(R_S1)) == k9::NO_COMMAND) {
    // Capture opens at frame 26 and has no upper bound, 20 frames before a follow-up may run. A
    // command captured at frame 30 waits in the slot until 46.
    guest_regs.f[12] = (26.0f); KIT_CALL_NOADDR_WITH(9, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) K9_CAPTURE(10, R_S1);
  }
  if (k7::aux_of(reg(R_S1)) != k9::NO_COMMAND) {
    // The held command is performed only from frame 46. Before that, control falls through to the
    // end check and the evade with the command still kept.
    guest_regs.f[12] = (46.0f); KIT_CALL_NOADDR_WITH(11, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      if (k7::aux_of(reg(R_S1)) == 1) {
        // Requests (1, 12, 4) with shots and a positive gauge level, otherwise (1, 14, 12).
        K9_COMMAND1(12, R_S1, 12, 4);
      } else {
        K9_PERFORM(13, R_S1);
      }
      // Jumps over the end check, so a motion that ends on this very frame does not add (2, 12)
      // after the follow-up request.
      goto evade;
    }
  }
  // Without a follow-up this frame the motion's end requests (2, 12).
  if (player_action::motion_ended(reg(R_S1))) KIT_CALL_NOADDR_WITH(14, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 2, 12, 0);
evade:
  // Both paths arrive here. The evade opens at frame 36, ten frames before the follow-up, so it
  // can be taken while a command is still waiting.
  guest_regs.f[12] = (36.0f); KIT_CALL_NOADDR_WITH(15, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) != 0) K9_EVADE(16, R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The active phase of the attacks on 1406 and 1409 from the recoil check on: for the local
// player the window [W, 100) captures and performs, command 1 giving STRONG with shots and gauge,
// and the heading evade from W. NOADDR numbers from 20.
#define K9_WINDOW_PHASE(CH, W, STRONG, LEAVE)                                                                                                   \
  do {                                                                                                                                          \
    if (!pc_is_local(kit::reg(CH))) LEAVE;                                                                                                      \
    if (k7::aux_of(kit::reg(CH)) == k9::NO_COMMAND) S21_IN_WINDOW(20, CH, W, 100.0f, K9_CAPTURE(21, CH));                                       \
    if (k7::aux_of(kit::reg(CH)) != k9::NO_COMMAND) {                                                                                           \
      S21_IN_WINDOW(22, CH, W, 100.0f,                                                                                                          \
            if (k7::aux_of(kit::reg(CH)) == 1) {                                                                                                \
              K9_COMMAND1(23, CH, STRONG, 4);                                                                                                   \
            } else {                                                                                                                            \
              K9_PERFORM(24, CH);                                                                                                               \
            });                                                                                                                                 \
    }                                                                                                                                           \
    guest_regs.f[12] = (W); KIT_CALL_NOADDR_WITH(25, ::game::eboot::animation_frame_reached_test, kit::reg(CH) + PLAYER_CHARACTER_ANIMATOR, 0); \
    if ((kit::reg(R_V0) & 0xFF) != 0) K9_EVADE(26, CH);                                                                                         \
  } while (0)

// 0x09bb3cd8 player_kind9_combo_attack_a: a0 = the character, a1 = the variant (1 and 2 start
// motion 1406 at frame 20). 16-byte frame: ra at +12, s1 (the character) at +8, s0 (the variant)
// at +4.
KIT_BODY(player_kind9_combo_attack_a) {
  KIT_BEGIN(player_kind9_combo_attack_a);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (player_action::step_of(reg(R_S1)) == 0) {
    player_action::set_step(reg(R_S1), 1);
    set21::set_substep(reg(R_S1), 0);
    // Empties the command slot, so the window phase cannot perform a command left by the previous
    // action.
    k7::set_aux(reg(R_S1), k9::NO_COMMAND);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
    // Variants 1 and 2 start ten frames further in, 34 frames before the window at 54 instead of
    // 44, and get the shorter action timer, 20 against 25.
    if (reg(R_S0) == 1 || reg(R_S0) == 2) {
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1406, 4, 20);
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, 20);
    } else {
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1406, 4, 10);
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, 25);
    }
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 64, 0);
    KIT_FRAME_RETURN();
  }
  // There is no lead-in, so every step but 0 comes here. The end is tested before recoil, which
  // leaves one request on the final frame.
  if (player_action::motion_ended(reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(5, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, 4, 0);
    KIT_FRAME_RETURN();
  }
  K9_RECOIL(6, R_S1);
  if (reg(R_V0) == 1) KIT_FRAME_RETURN();
  // Commands are taken in [54, 100), with action 13 as the strong form of command 1, and the evade
  // is offered from 54 on. The last argument is the statement run for a remote character, so it
  // must leave the body. The macro numbers its calls from 20 up, so this body's own numbers have
  // to stay below that.
  K9_WINDOW_PHASE(R_S1, 54.0f, 13, KIT_FRAME_RETURN());
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb4098 player_kind9_combo_attack_b: a0 = the character, a1 = the variant (1 plays the
// lead-in 1010). Motion 1409 pushes the character along its facing below frame 44. 16-byte frame:
// ra at +12, s1 (the character) at +8, s0 (the variant) at +4.
KIT_BODY(player_kind9_combo_attack_b) {
  KIT_BEGIN(player_kind9_combo_attack_b);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (player_action::step_of(reg(R_S1)) == 0) {
    // All variants begin with a timer of 40; the last branch below replaces it with 33.
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, 40);
    k7::set_bits(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS, PLAYER_CHARACTER_ACT_FLAGGED);
    set21::set_substep(reg(R_S1), 0);
    k7::set_aux(reg(R_S1), k9::NO_COMMAND);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
    // Variant 0 starts 1409 at frame 10, variant 1 plays 1010 first, and any other starts 1409 at
    // frame 24. A later start leaves less of the push, which stops at frame 44.
    if (reg(R_S0) == 0) {
      player_action::set_step(reg(R_S1), 2);
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1409, 4, 10);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 70, 0);
    } else if (reg(R_S0) == 1) {
      player_action::set_step(reg(R_S1), 1);
      // No spawn accompanies the lead-in; step 1 makes it when 1409 begins.
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1010, 2, 0);
    } else {
      player_action::set_step(reg(R_S1), 2);
      KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1409, 4, 24);
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 109, 0);
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, 33);
    }
    KIT_FRAME_RETURN();
  }
  if (player_action::step_of(reg(R_S1)) == 1) {
    if (!player_action::motion_ended(reg(R_S1))) KIT_FRAME_RETURN();
    player_action::set_step(reg(R_S1), 2);
    // Joining at frame 42 leaves only the stretch from 42 to 44 for the push, against 10 to 44 for
    // variant 0.
    KIT_CALL_NOADDR_WITH(7, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1409, 0, 42);
    KIT_CALL_NOADDR_WITH(8, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 70, 0);
    // Only the path through the lead-in clears this quest flag; the direct starts leave it as it
    // was.
    k7::clear_bits(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS, k7::QUEST_ENTERED);
    KIT_FRAME_RETURN();
  }
  if (player_action::motion_ended(reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(9, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, 4, 0);
    KIT_FRAME_RETURN();
  }
  K9_RECOIL(10, R_S1);
  if (reg(R_V0) == 1) KIT_FRAME_RETURN();
  // A frame number alone does not tell which motion it belongs to, so the motion id is checked
  // before the frame decides on the push.
  if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID) == 1409) {
    guest_regs.f[12] = (44.0f); KIT_CALL_NOADDR_WITH(11, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    // A zero result means frame 44 is not reached yet, and the character moves 4 units along its
    // facing: a facing of x 0.5 and z 1.0 adds 2 and 4. This stands before the local test in the
    // window phase, so remote characters are pushed as well.
    if ((reg(R_V0) & 0xFF) == 0) k9::push_along_facing(reg(R_S1), 4.0f);
  }
  // The same phase as the attack on 1406, opening later: commands in [78, 100), the evade from 78,
  // and action 12 as the strong form. The push is over by then, since it ends at 44.
  K9_WINDOW_PHASE(R_S1, 78.0f, 12, KIT_FRAME_RETURN());
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
