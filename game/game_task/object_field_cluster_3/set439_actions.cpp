// The actions of the set of numbers 4 to 39: the held stance with its lead-ins, periodic input
// push and steering windows; the combo attacks with an R follow-up window; the attacks with a
// latched follow-up; the table-driven attack; and the actions of one main motion with lead-ins.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/kind7_action_calls.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/set439_attack_record.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

namespace k7 = kind7;

// Set only when combo attack A leaves the lead-in 1430 for its main motion. The lead-in 1006
// clears QUEST_ENTERED at that point instead.
constexpr u32 QUEST_BIT_1000 = 0x1000;
// Last argument of most action requests made here. The table attack passes 6 instead, and the
// command follow-up passes 12 to its action 37.
constexpr u32 REQUEST_BLEND = 4;
// Last useful argument when an ended attack goes back to the neutral state. Motions 1413 and 1403
// pass 4 there instead of this value.
constexpr u32 NEUTRAL_BLEND = 6;

// The stance.
constexpr u32 STEP_LEAD_IN_1 = 1;
// The lead-ins form a chain: 1 goes on to 2, and 2 goes on to the held step. A start may enter the
// chain at any of the three.
constexpr u32 STEP_LEAD_IN_2 = 2;
constexpr u32 STEP_HELD = 3;
// Written on every call of the stance, so the timer is put back to 2 for as long as the action
// runs.
constexpr u32 STANCE_BUSY = 2;
// Loaded in the starting call after that call's countdown, so the count reaches 0 on the 40th call
// after it. The lead-ins use up part of this count.
constexpr u32 FIRST_PUSH_IN = 40;
// Loaded by the push itself, so later pushes come 60 calls apart while the stance is held by the
// local player.
constexpr u32 PUSH_PERIOD = 60;
// With 4, the flag is up while the count reads 4, 3, 2, 1 and 0, and drops on the next call, when
// the count reads 59.
constexpr u32 SYNC_AHEAD = 4;  // the frames before a push that the sync flag is up
constexpr u32 FLOOR_KIND = 11;
constexpr u32 STEER_STEP = 384;
// Steering distance while the motion is neither 1406 nor 1407; those two use the shorter one
// below.
constexpr f32 STEER_FAR = 3.0f;
constexpr f32 STEER_NEAR = 1.5f;
constexpr u32 MOTION_1406 = 1406;
constexpr u32 MOTION_1407 = 1407;

// The table-driven attack's effect frames (s16 by ending kind).
constexpr u32 TABLE_ATTACK_BUSY = 125;
// Passed with the request for the ending action, in place of REQUEST_BLEND.
constexpr u32 TABLE_ATTACK_BLEND = 6;

// Guest address of a variant's record: table base plus variant times record size. With 12-byte
// records, variant 2 lies 24 bytes after the base. The variant is not range checked, so the caller
// must pass one that has a record.
u32 attack_record(u32 variant) { return kit::add(ATTACK_RECORDS, kit::mul(variant, SET439_ATTACK_RECORD_SIZE)); }
// The follow-up of an ending kind: 1, 2, 3 give 5, 6, 7; any other 4.
u32 ending_action(u32 kind) { return kind == 1 || kind == 2 || kind == 3 ? kind + 4 : 4; }

// Frames of one motion in which the local player's combo dispatch may run. The range is half open:
// from is inside, below is outside.
struct EvadeWindow {
  u32 motion;
  f32 from, below;
};
// Keyed by the motion that is playing, not by the attack's variant, so a two-stage attack is
// matched by its second motion. Each range spans 20 frames.
constexpr EvadeWindow TABLE_ATTACK_WINDOWS[] = {
    {1408, 112, 132}, {1409, 128, 148}, {1410, 108, 128}, {1411, 92, 112}};
// Linear search by motion number. The result points into the static table and stays valid, but it
// is null for a motion without a range, so callers must test it before use.
const EvadeWindow* table_attack_window(u32 motion) {
  for (const EvadeWindow& w : TABLE_ATTACK_WINDOWS) {
    if (w.motion == motion) return &w;
  }
  return nullptr;
}

// Raises the bit that r_pressed_flagged demands. Actions here that never call this take an R press
// only if the bit was already up from elsewhere.
void set_flagged(u32 pc) { k7::set_bits(pc + PLAYER_CHARACTER_ACTION_FLAGS, PLAYER_CHARACTER_ACT_FLAGGED); }
// Needs both the action bit and a new R press in the pad word. A press without the bit is ignored,
// and so is the bit without a press.
bool r_pressed_flagged(u32 pc) {
  return (psp_load_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) != 0 &&
         (psp_load_u32(pc + PLAYER_CHARACTER_PAD_PRESSED) & PLAYER_CHARACTER_PAD_RTRIGGER) != 0;
}
u32 motion_of(u32 pc) { return psp_load_u16(pc + PLAYER_CHARACTER_MOTION_ID); }

}  // namespace

// One pass of a steering window loop: the pair at s2 steers by f20 while the frame lies in it.
#define SET439_STEER_PASS(n)                                                                                                                                                           \
  do {                                                                                                                                                                                 \
    guest_regs.f[12] = (psp_load_float(kit::reg(R_S2))); KIT_CALL_NOADDR_WITH(n##0, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);       \
    if ((kit::reg(R_V0) & 0xFF) != 0) {                                                                                                                                                \
      guest_regs.f[12] = (psp_load_float(kit::reg(R_S2) + 4)); KIT_CALL_NOADDR_WITH(n##1, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0); \
      if ((kit::reg(R_V0) & 0xFF) == 0) {                                                                                                                                              \
        kit::reg(R_A0) = kit::reg(R_S0);                                                                                                                                               \
        kit::reg(R_A1) = STEER_STEP;                                                                                                                                                   \
        guest_regs.f[12] = guest_regs.f[20];                                                                                                                                           \
        KIT_CALL_NOADDR(n##2, player_turn_and_advance);                                                                                                                                \
      }                                                                                                                                                                                \
    }                                                                                                                                                                                  \
    kit::reg(R_S2) = kit::reg(R_S2) + 8;                                                                                                                                               \
  } while (0)

// 0x09bae5e0 player_stance_action: a0 = the character, a1 = the variant, a2 = the lead-in. The
// window end in s3, the window pair in s2, the variant in s1, the character in s0, the steering
// distance in f20.
constexpr kit::frame_layout PLAYER_STANCE_ACTION_FRAME{
    48, {{R_RA, 44}, {R_S3, 40}, {R_S2, 36}, {R_S1, 32}, {R_S0, 28}, {kit::float_reg(20), 20}}};
// Every inner address listed here has a KIT_LABEL of the same value in the body; keep the two in
// step. Values needed past a label are kept in guest registers, not in C++ locals.
KIT_ENTRIES(player_stance_action, inner(0x09bae91c), inner(0x09bae99c), inner(0x09bae9a4), inner(0x09baea24),
            inner(0x09baea2c), inner(0x09baeaa4), inner(0x09baeaa8), inner(0x09baeab8), inner(0x09baeafc),
            inner(0x09baeb00));
// Called once per pass with the step as its state. Step 0 picks the entry point and returns, the
// two lead-in steps only wait for their motion to end, and the held step splits: the local
// player's character pushes, reads R, steers and then asks player_stance_command, while a remote
// copy only replays the floor effect.
KIT_BODY(player_stance_action) {
  KIT_BEGIN(player_stance_action);
  KIT_FRAME_OPEN(PLAYER_STANCE_ACTION_FRAME);
  // The character and the variant move to saved registers because the calls below reuse the
  // argument registers. a2 is not saved, so it may be read only before the first call of the start
  // branch.
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, STANCE_BUSY);
  // The count stops at 0 instead of wrapping. It runs during the lead-ins too, so if they outlast
  // it the first push comes on the first held pass.
  if (k7::aux_of(reg(R_S0)) != 0) k7::set_aux(reg(R_S0), k7::aux_of(reg(R_S0)) - 1);
  // Start branch. The substep and the sync flag are cleared here so that nothing left by an
  // earlier action can pass for a replayed effect or a due push.
  if (player_action::step_of(reg(R_S0)) == 0) {
    player_action::set_step(reg(R_S0), STEP_LEAD_IN_1);
    set_flagged(reg(R_S0));
    set21::set_substep(reg(R_S0), 0);
    k7::set_aux(reg(R_S0), FIRST_PUSH_IN);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_STEP6_CHOICE, 0);
    // Lead-in 4 plays the whole chain: 1432, then 1428 from frame 8, then 1407. Lead-ins 3 and 2
    // join at the second step with 1428 and 1427, and also end in 1407.
    if (reg(R_A2) == 4) {
      KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1432, 4, 0);
    } else if (reg(R_A2) == 3 || reg(R_A2) == 2) {
      player_action::set_step(reg(R_S0), STEP_LEAD_IN_2);
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), reg(R_A2) == 3 ? 1428 : 1427, 4, 0);
    } else {
      // No lead-in: the held motion comes from a table of 16-bit numbers, so variant 2 reads 4
      // bytes after its base. A lead-in argument of 1 differs from 0 only in the third argument of
      // the motion call, 0 instead of 4.
      player_action::set_step(reg(R_S0), STEP_HELD);
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), psp_load_u16(kit::add(STANCE_MOTIONS, kit::sll(reg(R_S1), 1))), reg(R_A2) == 1 ? 0 : 4, 0);
    }
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 1, 0);
    goto exit;
  }
  if (player_action::step_of(reg(R_S0)) == STEP_LEAD_IN_1) {
    if (player_action::motion_ended(reg(R_S0))) {
      player_action::set_step(reg(R_S0), STEP_LEAD_IN_2);
      // This chained start skips the first 8 frames of 1428; a direct start with lead-in 3 plays
      // it from frame 0.
      KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1428, 0, 8);
    }
    goto exit;
  }
  if (player_action::step_of(reg(R_S0)) == STEP_LEAD_IN_2) {
    if (player_action::motion_ended(reg(R_S0))) {
      player_action::set_step(reg(R_S0), STEP_HELD);
      // Every lead-in ends in 1407 whatever the variant is, so the push value, the R action and
      // the steering table below are then those of 1407. The held logic first runs on the next
      // call.
      KIT_CALL_NOADDR_WITH(6, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION_1407, 0, 0);
    }
    goto exit;
  }
  // Only the local player's character may turn input into pushes, requests and steering. Another
  // player's copy skips all of it and follows the sync flag.
  if (!pc_is_local(reg(R_S0))) goto remote;
  // The count is reloaded before the effect and the push, so one expiry gives exactly one of each.
  // The flag is raised in the same pass, which keeps it up without a gap from count 4 down to 0.
  if (k7::aux_of(reg(R_S0)) == 0) {
    k7::set_aux(reg(R_S0), PUSH_PERIOD);
    guest_regs.f[12] = 1.0f; KIT_CALL_NOADDR_WITH(7, ::game::game_sub::spawn_class08_pair_on_floor, kit::reg(R_S0), FLOOR_KIND);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_STEP6_CHOICE, 1);
    // The pushed value tells the three held motions apart: 2 for 1407, 1 for 1406 and 0 for any
    // other.
    KIT_CALL_NOADDR_WITH(9, player_sequence_input_push, kit::reg(R_S0), motion_of(reg(R_S0)) == MOTION_1407 ? 2 : (motion_of(reg(R_S0)) == MOTION_1406 ? 1 : 0));
  } else {
    // Early warning for the remote copies: count 5 stores 0, count 4 stores 1. The unsigned
    // compare is enough because the count is not 0 in this branch.
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_STEP6_CHOICE, k7::aux_of(reg(R_S0)) <= SYNC_AHEAD ? 1 : 0);
  }
  // R leaves the stance for action 27, 26 or 19 by held motion. The pass ends here, so an accepted
  // press neither steers nor reaches the stance command; a push due in the same pass has already
  // gone out.
  if (r_pressed_flagged(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(10, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 1, motion_of(reg(R_S0)) == MOTION_1407 ? 27 : (motion_of(reg(R_S0)) == MOTION_1406 ? 26 : 19), REQUEST_BLEND);
    goto exit;
  }
  // Tested by the motion playing now, not by the variant, since a lead-in may have brought in 1407
  // under any variant.
  if (motion_of(reg(R_S0)) == MOTION_1407) goto windows_1407;
  if (motion_of(reg(R_S0)) == MOTION_1406) goto windows_1406;
  // Three windows of two floats each, start and end, 8 bytes per pair. s3 is the address just past
  // the last pair.
  reg(R_S2) = STANCE_WINDOWS;
  reg(R_S3) = STANCE_WINDOWS + 3 * 8;
  guest_regs.f[20] = STEER_FAR;
  for (;;) {
    KIT_LABEL(0x09bae91c);
    SET439_STEER_PASS(11);
    // The pass advances s2 by 8 before this test, so the loop runs at least once and ends only on
    // an exact match. s3 must therefore lie a whole number of pairs after s2.
    if (reg(R_S2) == reg(R_S3)) break;
  }
  goto hand_off;

windows_1406:
  KIT_LABEL(0x09bae99c);
  reg(R_S2) = STANCE_WINDOWS_1406;
  // Also three pairs, but with the short steering distance. The steering step of 384 is the same
  // for all three tables.
  reg(R_S3) = STANCE_WINDOWS_1406 + 3 * 8;
  guest_regs.f[20] = STEER_NEAR;
  for (;;) {
    KIT_LABEL(0x09bae9a4);
    SET439_STEER_PASS(12);
    if (reg(R_S2) == reg(R_S3)) break;
  }
  goto hand_off;

windows_1407:
  KIT_LABEL(0x09baea24);
  reg(R_S2) = STANCE_WINDOWS_1407;
  // This table has two pairs, not three; a count of three would read 8 bytes past them as another
  // window.
  reg(R_S3) = STANCE_WINDOWS_1407 + 2 * 8;
  guest_regs.f[20] = STEER_NEAR;
  for (;;) {
    KIT_LABEL(0x09baea2c);
    SET439_STEER_PASS(13);
    if (reg(R_S2) == reg(R_S3)) break;
  }

hand_off:
  // The three loops meet here. a0 and a1 are loaded again because the frame tests and the steering
  // call overwrote them. The next label lies after the load of a0, so entering there requires a0
  // to hold the character already.
  KIT_LABEL(0x09baeaa4);
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09baeaa8);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(14, player_stance_command);
  goto exit;

remote:
  KIT_LABEL(0x09baeab8);  // another player's copy replays the floor effect once per rise of the flag
  // Turns the level of the flag into a single event, with the substep as memory. For flags 0, 1,
  // 1, 0, 1 on successive calls the effect plays on the second and the fifth.
  if (set21::substep_of(reg(R_S0)) == 0 && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_STEP6_CHOICE) != 0) {
    set21::set_substep(reg(R_S0), 1);
    guest_regs.f[12] = 1.0f; KIT_CALL_NOADDR_WITH(15, ::game::game_sub::spawn_class08_pair_on_floor, kit::reg(R_S0), FLOOR_KIND);
  } else if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_STEP6_CHOICE) == 0) {
    // Rearms the replay once the flag has dropped; without this only the first push would show on
    // a remote copy.
    set21::set_substep(reg(R_S0), 0);
  }

exit:
  KIT_LABEL(0x09baeafc);
  // The return address is reloaded apart from the rest of the frame because a label lies between
  // the two. An entry at that label must already have ra loaded.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09baeb00);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// The shared head of the attacks' active step: the contact step, the end of the
// motion into the neutral state and the local-player test; each LEAVEs.
#define SET439_ACTIVE_HEAD(CH, LEAVE)                                                                   \
  do {                                                                                                  \
    KIT_CALL_NOADDR_WITH(20, player_attack_contact_step, kit::reg(CH));                                 \
    if (kit::reg(R_V0) == 1) LEAVE;                                                                     \
    if (player_action::motion_ended(kit::reg(CH))) {                                                    \
      KIT_CALL_NOADDR_WITH(21, ::game::game_task::cx_object_update, kit::reg(CH), 0, NEUTRAL_BLEND, 0); \
      LEAVE;                                                                                            \
    }                                                                                                   \
    if (!pc_is_local(kit::reg(CH))) LEAVE;                                                              \
  } while (0)

// The attack step of the combo attacks: the contact step, the end of the motion, and for the
// local player the R latch in [LATCH_FROM, FOLLOW_FROM), the latched follow-up FOLLOW from
// FOLLOW_FROM, the interrupt window [70, 80) and the combo window [80, 104) of class CLASS.
#define SET439_COMBO_STEP(CH, LATCH_FROM, FOLLOW_FROM, FOLLOW, CLASS, LEAVE)                                                                              \
  do {                                                                                                                                                    \
    SET439_ACTIVE_HEAD(CH, LEAVE);                                                                                                                        \
    S21_IN_WINDOW(22, CH, LATCH_FROM, FOLLOW_FROM,                                                                                                        \
              if (set21::substep_of(kit::reg(CH)) == 0 && r_pressed_flagged(kit::reg(CH)))                                                                \
                  set21::set_substep(kit::reg(CH), 1));                                                                                                   \
    guest_regs.f[12] = (FOLLOW_FROM); KIT_CALL_NOADDR_WITH(23, ::game::eboot::animation_frame_reached_test, kit::reg(CH) + PLAYER_CHARACTER_ANIMATOR, 0); \
    if ((kit::reg(R_V0) & 0xFF) != 0 && set21::substep_of(kit::reg(CH)) != 0) {                                                                           \
      FOLLOW;                                                                                                                                             \
      LEAVE;                                                                                                                                              \
    }                                                                                                                                                     \
    S21_IN_WINDOW(24, CH, 70.0f, 80.0f, KIT_CALL_NOADDR_WITH(25, player_action_interrupt_check, kit::reg(CH), CLASS); LEAVE);                             \
    S21_IN_WINDOW(26, CH, 80.0f, 104.0f, KIT_CALL_NOADDR_WITH(27, player_combo_dispatch, kit::reg(CH), CLASS));                                           \
  } while (0)

// 0x09baeb20 player_combo_attack_a: a0 = the character, a1 = the variant (3 and 4 play a
// lead-in). 16-byte frame: ra at +12, s1 (the character) at +8, s0 (the variant) at +4.
KIT_BODY(player_combo_attack_a) {
  // Step 0 starts, step 1 waits for a lead-in, step 2 is the attack. Variants other than 3 and 4
  // go from 0 straight to 2.
  KIT_BEGIN(player_combo_attack_a);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (player_action::step_of(reg(R_S1)) == 0) {
    // Without this bit the R latch of the attack step would ignore every press unless some other
    // action had left the bit up.
    set_flagged(reg(R_S1));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, 50);
    // The substep is the R latch of this attack. A value left over from the previous action would
    // fire the follow-up at frame 60 without a press.
    set21::set_substep(reg(R_S1), 0);
    k7::set_aux(reg(R_S1), 0);
    // The two lead-in variants spawn no task object yet; it comes with motion 1401, so that it is
    // not tied to the lead-in. The direct start spawns it at once.
    if (reg(R_S0) == 4) {
      player_action::set_step(reg(R_S1), 1);
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1430, 4, 0);
    } else if (reg(R_S0) == 3) {
      player_action::set_step(reg(R_S1), 1);
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1006, 2, 0);
    } else {
      player_action::set_step(reg(R_S1), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1401, 4, 0);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 81, 0);
    }
    // Shared by all three starts, after the motion has been set. In the direct start this puts it
    // after the spawn, while the later K7_MOTION calls run it before the spawn.
    KIT_CALL_NOADDR_WITH(6, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S1), 0);
    KIT_FRAME_RETURN();
  }
  if (player_action::step_of(reg(R_S1)) == 1) {
    if (!player_action::motion_ended(reg(R_S1))) KIT_FRAME_RETURN();
    player_action::set_step(reg(R_S1), 2);
    // Variant 3 joins 1401 at frame 26, 14 frames before the R latch opens at 40; variant 4 joins
    // at frame 10, 30 frames before it. The spawned object and the quest bit differ as well.
    if (reg(R_S0) == 3) {
      K7_MOTION(7, R_S1, 1401, 0, 26);
      KIT_CALL_NOADDR_WITH(8, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 99, 0);
      k7::clear_bits(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS, k7::QUEST_ENTERED);
    } else {
      K7_MOTION(9, R_S1, 1401, 0, 10);
      KIT_CALL_NOADDR_WITH(10, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 81, 0);
      k7::set_bits(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS, QUEST_BIT_1000);
    }
    KIT_FRAME_RETURN();
  }
  // R in [40, 60) only latches; the request waits for frame 60, after the object reset. The latch
  // is not cleared here, so later passes repeat the request while this action is still running.
  // Frames 60 to 70 without a latch do nothing, and the interrupt range ends the pass before any
  // combo dispatch.
  SET439_COMBO_STEP(R_S1, 40.0f, 60.0f,
                    KIT_CALL_NOADDR_WITH(11, object_reset_4372_and_flag, kit::reg(R_S1)); KIT_CALL_NOADDR_WITH(12, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, 22, REQUEST_BLEND),
                    0, KIT_FRAME_RETURN());
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09baef08 player_combo_attack_b: a0 = the character (a1 is not read). 16-byte frame: ra at
// +12, s0 (the character) at +8.
KIT_BODY(player_combo_attack_b) {
  // Same attack step as combo attack A but with no lead-in, so step 1 is already the attack and
  // any step other than 0 runs it.
  KIT_BEGIN(player_combo_attack_b);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (player_action::step_of(reg(R_S0)) == 0) {
    player_action::set_step(reg(R_S0), 1);
    // Clears the R latch for the new attack. The flag that R needs is not raised in this function,
    // so a press counts only if the bit is already up.
    set21::set_substep(reg(R_S0), 0);
    k7::set_aux(reg(R_S0), 0);
    K7_MOTION(1, R_S0, 1402, 4, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 82, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 1, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, 50);
    KIT_FRAME_RETURN();
  }
  // The latch range is two frames later than in attack A, [42, 62), and the follow-up is action 36
  // with no object reset before it. The interrupt and combo ranges are the same, with class 1.
  SET439_COMBO_STEP(R_S0, 42.0f, 62.0f, KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 1, 36, REQUEST_BLEND), 1, KIT_FRAME_RETURN());
  KIT_FRAME_RETURN();
  KIT_END();
}

// The R follow-up window [32, 70): R with bit 8 of +1040 latches; a latch requests action 39,
// else the combo dispatch of class CLASS runs.
#define SET439_R_WINDOW(CH, CLASS)                                                                                     \
  S21_IN_WINDOW(22, CH, 32.0f, 70.0f,                                                                                  \
            if (set21::substep_of(kit::reg(CH)) == 0 && r_pressed_flagged(kit::reg(CH)))                               \
                set21::set_substep(kit::reg(CH), 1);                                                                   \
            if (set21::substep_of(kit::reg(CH)) != 0) {                                                                \
              KIT_CALL_NOADDR_WITH(23, ::game::game_task::cx_object_handler_call, kit::reg(CH), 1, 39, REQUEST_BLEND); \
            } else {                                                                                                   \
              KIT_CALL_NOADDR_WITH(24, player_combo_dispatch, kit::reg(CH), CLASS);                                    \
            })

// 0x09baf1c0 player_attack_r_followup: a0 = the character (a1 is not read). 16-byte frame: ra
// at +12, s0 (the character) at +8.
KIT_BODY(player_attack_r_followup) {
  // One start step, then the attack. R and the combo dispatch share the range [32, 70): as long as
  // nothing is latched the dispatch runs on each pass, and a latch replaces it with the request.
  KIT_BEGIN(player_attack_r_followup);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (player_action::step_of(reg(R_S0)) == 0) {
    player_action::set_step(reg(R_S0), 1);
    set21::set_substep(reg(R_S0), 0);
    k7::set_aux(reg(R_S0), 0);
    K7_MOTION(1, R_S0, 1404, 4, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 83, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 1, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, 30);
    KIT_FRAME_RETURN();
  }
  // Order matters: a contact step that returns 1 ends the pass even if the motion is over, and the
  // motion's end is handled before the local test so that remote copies go back to neutral too.
  SET439_ACTIVE_HEAD(R_S0, KIT_FRAME_RETURN());
  // The latch is tested again right after it is set, so a press at frame 32 requests action 39 in
  // the same pass. From frame 70 on even a standing latch has no effect.
  SET439_R_WINDOW(R_S0, 2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09baf3f0 player_lead_in_attack_r_followup: a0 = the character, a1 = the variant (0 has the R
// window; others only the evade in [32, 52)). 16-byte frame: ra at +12, s1 (the character) at +8,
// s0 (the variant) at +4.
KIT_BODY(player_lead_in_attack_r_followup) {
  // Motion 1416 leads into the attack motion 1404. The variant plays no part until the attack
  // step, where it chooses what the local player may do.
  KIT_BEGIN(player_lead_in_attack_r_followup);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (player_action::step_of(reg(R_S1)) == 0) {
    player_action::set_step(reg(R_S1), 1);
    set21::set_substep(reg(R_S1), 0);
    k7::set_aux(reg(R_S1), 0);
    // Only the motion starts here; the task object waits for 1404 in the next step.
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1416, 4, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, 30);
    KIT_FRAME_RETURN();
  }
  if (player_action::step_of(reg(R_S1)) == 1) {
    if (!player_action::motion_ended(reg(R_S1))) KIT_FRAME_RETURN();
    player_action::set_step(reg(R_S1), 2);
    // 1404 is joined at frame 12, so 20 of its frames remain before the window opens at 32. The
    // direct attack plays it from 0 and spawns object 83 instead of 84.
    K7_MOTION(3, R_S1, 1404, 0, 12);
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 84, 0);
    KIT_FRAME_RETURN();
  }
  SET439_ACTIVE_HEAD(R_S1, KIT_FRAME_RETURN());
  // Variant 0 takes the shared R window with class 3. Any other variant never looks at R and has a
  // range 18 frames shorter, ending at 52, with class 6.
  if (reg(R_S0) == 0) {
    SET439_R_WINDOW(R_S1, 3);
  } else {
    S21_IN_WINDOW(25, R_S1, 32.0f, 52.0f, KIT_CALL_NOADDR_WITH(26, player_combo_dispatch, kit::reg(R_S1), 6));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bafff8 player_attack_command_followup: a0 = the character (a1 is not read). A command in
// [2, 30) of motion 1429 latches action 37 from frame 32; the motion's end plays 1401 from 68.
// 16-byte frame: ra at +12, s0 (the character) at +8.
KIT_BODY(player_attack_command_followup) {
  // Step 1 plays 1429 and listens for a command, step 2 plays out 1401. There is no contact step
  // and no local test here, so the same path runs for every copy of the character.
  KIT_BEGIN(player_attack_command_followup);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (player_action::step_of(reg(R_S0)) == 0) {
    player_action::set_step(reg(R_S0), 1);
    // The substep latches a command here, not an R press, and has to start clear or action 37
    // would follow unasked.
    set21::set_substep(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1429, 0, 0);
    KIT_FRAME_RETURN();
  }
  if (player_action::step_of(reg(R_S0)) == 1) {
    // The end of the motion is tested first, so a latch that has not been used by then is dropped:
    // step 2 never reads it.
    if (player_action::motion_ended(reg(R_S0))) {
      player_action::set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1401, 0, 68);
    } else if (set21::substep_of(reg(R_S0)) != 0) {
      // A latched command waits for frame 32, then sets action 37 through the function table that
      // the character's first word points to.
      guest_regs.f[12] = (32.0f); KIT_CALL_NOADDR_WITH(4, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
      if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_TO_NOADDR_WITH(5, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 1, 37, 12);
    } else {
      // Subtracting 1 and comparing unsigned accepts states 1 to 3 in one test: 3 gives 2 and
      // passes, 4 gives 3 and fails, 0 wraps to the largest value and fails. Blocked input refuses
      // all of them. Latching and acting fall on separate passes, which costs nothing because
      // listening ends at 30 and the action waits for 32.
      S21_IN_WINDOW(6, R_S0, 2.0f, 30.0f,
                if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_INPUT_BLOCKED) == 0 &&
                    kit::sub(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STATE_4384), 1) < 3) set21::set_substep(reg(R_S0), 1));
    }
    KIT_FRAME_RETURN();
  }
  if (player_action::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(7, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, NEUTRAL_BLEND, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09baf848 player_table_attack: a0 = the character, a1 = the variant (its 12-byte record in the
// game's data, unchecked). 16-byte frame: ra at +12, s1 (the character) at +8, s0 (the variant)
// at +4.
KIT_BODY(player_table_attack) {
  // The variant's record supplies the motions, the object and the ending. A two-stage record plays
  // motion A to its end and then B; a single-stage one treats A as the attack itself.
  KIT_BEGIN(player_table_attack);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (player_action::step_of(reg(R_S1)) == 0) {
    // Here the substep is no latch: it marks that the camera effect of this attack has already
    // been given.
    set21::set_substep(reg(R_S1), 0);
    k7::set_aux(reg(R_S1), 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
    KIT_CALL_NOADDR_WITH(2, game_sub::entity_sound_request_alt, kit::reg(R_S1));
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), kit::sext16(psp_load_u16(attack_record(reg(R_S0)) + SET439_ATTACK_RECORD_MOTION_A)), 4, 0);
    // A single-stage attack spawns its object with motion A and goes to step 2 at once. Motion B
    // and its start frame are then never read.
    if (psp_load_u8(attack_record(reg(R_S0)) + SET439_ATTACK_RECORD_TWO_STAGE) == 0) {
      player_action::set_step(reg(R_S1), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), psp_load_u8(attack_record(reg(R_S0)) + SET439_ATTACK_RECORD_OBJECT), 0);
    } else {
      player_action::set_step(reg(R_S1), 1);
    }
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, TABLE_ATTACK_BUSY);
    KIT_FRAME_RETURN();
  }
  if (player_action::step_of(reg(R_S1)) == 1) {
    if (!player_action::motion_ended(reg(R_S1))) KIT_FRAME_RETURN();
    player_action::set_step(reg(R_S1), 2);
    // The record's halfwords are signed and are widened before use. B starts at the record's own
    // frame, for example 1409 from frame 14.
    KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), kit::sext16(psp_load_u16(attack_record(reg(R_S0)) + SET439_ATTACK_RECORD_MOTION_B)), 0, kit::sext16(psp_load_u16(attack_record(reg(R_S0)) + SET439_ATTACK_RECORD_B_START)));
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), psp_load_u8(attack_record(reg(R_S0)) + SET439_ATTACK_RECORD_OBJECT), 0);
    KIT_FRAME_RETURN();
  }
  // Written out instead of using the shared head, because the end leads to an action rather than
  // to neutral and the effect has to run before the local test.
  KIT_CALL_NOADDR_WITH(7, player_attack_contact_step, kit::reg(R_S1));
  if (reg(R_V0) == 1) KIT_FRAME_RETURN();
  if (player_action::motion_ended(reg(R_S1))) {
    // The ending kind picks the next action: kind 1 requests 5, kind 3 requests 7, and a kind
    // outside 1 to 3, such as 7, requests 4.
    KIT_CALL_NOADDR_WITH(8, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, ending_action(kit::sext16(psp_load_u16(attack_record(reg(R_S0)) + SET439_ATTACK_RECORD_ENDING))), TABLE_ATTACK_BLEND);
    KIT_FRAME_RETURN();
  }
  {
    // The same ending kind also indexes a table of signed 16-bit frames. An entry of 0 means no
    // effect, and the frame test is then skipped altogether.
    const u32 ending = kit::sext16(psp_load_u16(attack_record(reg(R_S0)) + SET439_ATTACK_RECORD_ENDING));
    const u32 effect_frame = kit::sext16(psp_load_u16(kit::add(ATTACK_EFFECT_FRAMES, kit::sll(ending, 1))));
    if (effect_frame != 0) {
      guest_regs.f[12] = (static_cast<f32>(kit::as_signed(effect_frame))); KIT_CALL_NOADDR_WITH(9, ::game::eboot::animation_frame_window_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
      // The substep holds the effect to one per attack, even if the frame test should succeed on
      // more than one pass.
      if ((reg(R_V0) & 0xFF) != 0 && set21::substep_of(reg(R_S1)) == 0) {
        set21::set_substep(reg(R_S1), 1);
        KIT_CALL_NOADDR_WITH(10, ::game::eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR), 0, kit::reg(R_S1));
      }
    }
  }
  // Placed after the effect, so a remote copy still gets the camera call but never dispatches a
  // combo.
  if (!pc_is_local(reg(R_S1))) KIT_FRAME_RETURN();
  // Guards the two lookups below, which use the pointer without a test. An attack whose motion is
  // not in the table has no combo range at all.
  if (table_attack_window(motion_of(reg(R_S1))) == nullptr) KIT_FRAME_RETURN();
  S21_IN_WINDOW(11, R_S1, table_attack_window(motion_of(reg(R_S1)))->from,
            table_attack_window(motion_of(reg(R_S1)))->below, KIT_CALL_NOADDR_WITH(12, player_combo_dispatch, kit::reg(R_S1), 4));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09baf6d0 player_action_1412: a0 = the character, a1 = the variant (0 starts at once; others
// play the lead-in 1431). Ends into action (1, 5). 16-byte frame: ra at +12, s1 (the character)
// at +8, s0 (the variant) at +4.
KIT_BODY(player_action_1412) {
  // Step 1 is the lead-in and step 2 the main motion. There is no contact step and no local test,
  // so every copy moves on when its own motion ends.
  KIT_BEGIN(player_action_1412);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  // Stands before the step test so that it is written on every call, which keeps the timer at 2
  // for the whole action.
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, 2);
  if (player_action::step_of(reg(R_S1)) == 0) {
    player_action::set_step(reg(R_S1), 1);
    set21::set_substep(reg(R_S1), 0);
    set_flagged(reg(R_S1));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
    if (reg(R_S0) == 0) {
      // Replaces the step 1 stored above, so the direct start never passes through the wait for a
      // lead-in.
      player_action::set_step(reg(R_S1), 2);
      K7_MOTION(2, R_S1, 1412, 2, 0);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 94, 0);
    } else {
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1431, 4, 0);
      // A pending request is used up here: it is cleared first and then answered with a single
      // attach call. The direct start does not look at it.
      if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_REQUEST) != 0) {
        psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_REQUEST, 0);
        KIT_CALL_NOADDR_WITH(5, game_sub::managed_object_attach_joint, kit::reg(R_S1), 4);
      }
    }
    KIT_FRAME_RETURN();
  }
  if (player_action::step_of(reg(R_S1)) == 1) {
    if (!player_action::motion_ended(reg(R_S1))) KIT_FRAME_RETURN();
    player_action::set_step(reg(R_S1), 2);
    // After the lead-in, 1412 is joined at frame 38 instead of 0, with the same object 94.
    K7_MOTION(6, R_S1, 1412, 0, 38);
    KIT_CALL_NOADDR_WITH(7, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 94, 0);
    // Done only on the way out of the lead-in; the direct start leaves this quest bit as it was.
    k7::clear_bits(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS, k7::QUEST_ENTERED);
    KIT_FRAME_RETURN();
  }
  if (player_action::motion_ended(reg(R_S1))) KIT_CALL_NOADDR_WITH(8, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, 5, REQUEST_BLEND);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bafc70 player_action_1413: a0 = the character, a1 = the variant (1 and 2 play the lead-ins
// 1414 and 1415; other values but 0 start nothing). 16-byte frame: ra at +12, s1 (the character)
// at +8, s0 (the variant) at +4.
KIT_BODY(player_action_1413) {
  // Step 1 waits for a lead-in, step 2 runs 1413. Unlike the combo attacks it has no contact step,
  // and it does not write the action timer.
  KIT_BEGIN(player_action_1413);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (player_action::step_of(reg(R_S1)) == 0) {
    set21::set_substep(reg(R_S1), 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
    KIT_CALL_NOADDR_WITH(2, game_sub::entity_sound_request_alt, kit::reg(R_S1));
    // The step is set inside each branch, so a variant above 2 plays the sound and raises the flag
    // but leaves the step at 0.
    if (reg(R_S0) == 2) {
      player_action::set_step(reg(R_S1), 1);
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1415, 2, 0);
    } else if (reg(R_S0) == 1) {
      player_action::set_step(reg(R_S1), 1);
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1414, 2, 0);
    } else if (reg(R_S0) == 0) {
      player_action::set_step(reg(R_S1), 2);
      K7_MOTION(5, R_S1, 1413, 2, 0);
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 95, 0);
    }
    set_flagged(reg(R_S1));
    KIT_FRAME_RETURN();
  }
  if (player_action::step_of(reg(R_S1)) == 1) {
    if (!player_action::motion_ended(reg(R_S1))) KIT_FRAME_RETURN();
    player_action::set_step(reg(R_S1), 2);
    // Both lead-ins join 1413 at frame 26 and spawn the object only now, as the direct start does
    // at frame 0.
    K7_MOTION(7, R_S1, 1413, 0, 26);
    KIT_CALL_NOADDR_WITH(8, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 95, 0);
    KIT_FRAME_RETURN();
  }
  if (player_action::motion_ended(reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(9, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, 4, 0);
    KIT_FRAME_RETURN();
  }
  // The range has a start but no upper frame: from 66 on the dispatch runs on each pass, until the
  // end test above takes over.
  if (pc_is_local(reg(R_S1))) {
    guest_regs.f[12] = (66.0f); KIT_CALL_NOADDR_WITH(10, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_NOADDR_WITH(11, player_combo_dispatch, kit::reg(R_S1), 5);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bafe50 player_action_1403: a0 = the character (a1 is not read). 16-byte frame: ra at +12,
// s0 (the character) at +8.
KIT_BODY(player_action_1403) {
  // One start step, then a single active step with two timed events and a combo range. No substep
  // is used, so nothing here has to be cleared first.
  KIT_BEGIN(player_action_1403);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (player_action::step_of(reg(R_S0)) == 0) {
    player_action::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 1, 0);
    K7_MOTION(2, R_S0, 1403, 2, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 85, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, 60);
    KIT_FRAME_RETURN();
  }
  // Comes before the timed events, so a pass that finds the motion over gives neither of them and
  // only returns to neutral.
  if (player_action::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 4, 0);
    KIT_FRAME_RETURN();
  }
  // The two events are tested separately, so one pass that covers both frames gives both, the
  // object before the camera call. They precede the local test and so also run on remote copies.
  guest_regs.f[12] = (84.0f); KIT_CALL_NOADDR_WITH(5, ::game::eboot::animation_frame_window_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_NOADDR_WITH(6, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 86, 0);
  guest_regs.f[12] = (86.0f); KIT_CALL_NOADDR_WITH(7, ::game::eboot::animation_frame_window_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_NOADDR_WITH(8, ::game::eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR), 2, kit::reg(R_S0));
  // Only the combo range [100, 154) is kept to the local player; it uses class 4, as the table
  // attack does.
  if (pc_is_local(reg(R_S0))) {
    S21_IN_WINDOW(9, R_S0, 100.0f, 154.0f, KIT_CALL_NOADDR_WITH(10, player_combo_dispatch, kit::reg(R_S0), 4));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
