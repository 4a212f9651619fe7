// The set-0 short motion action: one short motion chosen by the variant (and for some variants
// by the kind), two 10-frame countdowns and the kind routine's answer decide when it ends or
// chains to another action; then a follow-up by the variant. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/work_area.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

// Bounds the variant's jump table. The test against it is unsigned, so 0xFFFFFFFF counts as past
// the table and takes the default motion.
constexpr u32 VARIANT_COUNT = 10;
constexpr u32 KIND_COUNT = 11;
// Start value of both countdowns. The starting frame also runs the body, so both already read 9
// when that frame ends.
constexpr u32 COUNTDOWN_FRAMES = 10;

constexpr u32 MOTION_SHORT_STEP = 3;
constexpr u32 MOTION_KIND_STEP = 1004;
constexpr u32 MOTION_HOLD = 1011;

constexpr u32 ACT_BIT_4 = 0x10;     // in PLAYER_CHARACTER_ACTION_FLAGS: the kind-6 forward step
constexpr u32 PAD_BIT_9 = 0x200;    // in PLAYER_CHARACTER_PAD_HELD: keeps the hold of motion 1011
constexpr u32 MAIN_BIT_2 = 0x4;     // in PLAYER_CHARACTER_MAIN_FLAGS, set with the (0, 44) request

constexpr u32 FLAG_STEP_MOTION = 0x1000;
constexpr u32 FLAG_SHORT_STEP = 0x2000000;
constexpr u32 FLAG_HOLD = 0x8000;

// Reads the id afresh at each test, so a motion set by an earlier call in the same frame is seen.
u32 motion_of(u32 pc) { return psp_load_u16(pc + PLAYER_CHARACTER_MOTION_ID); }

// The local offset (0, 0, d) turned by the orientation: d times the third row, x and z only.
void step_forward(u32 pc, f32 d) {
  // With d = 2 and an axis x of 0.5, x grows by 1.0. The height is left alone, so the step does
  // not follow a slope.
  psp_store_float(pc + PLAYER_CHARACTER_POSITION_QUAD, psp_load_float(pc + PLAYER_CHARACTER_POSITION_QUAD) + d * psp_load_float(pc + PLAYER_CHARACTER_AXIS_Z));
  psp_store_float(pc + PLAYER_CHARACTER_Z, psp_load_float(pc + PLAYER_CHARACTER_Z) + d * psp_load_float(pc + PLAYER_CHARACTER_AXIS_Z + 4 * 2));
}

}  // namespace

// 0x09a9b948 action_short_motion_countdown: a0 = character, a1 = variant. The character in s1, the
// variant in s0, the kind routine's answer in s2. The motion entries and the body 0x09a9bb44 run in
// this frame.
constexpr kit::frame_layout ACTION_SHORT_MOTION_COUNTDOWN_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}, {R_S2, 0}}};
// The jumps below take their targets from tables in memory, so an address that a slot may hold
// needs both an entry here and a matching label in the body.
KIT_ENTRIES(action_short_motion_countdown, inner(0x09a9b9c8), inner(0x09a9b9cc), inner(0x09a9b9f0),
            inner(0x09a9ba1c), inner(0x09a9ba20), inner(0x09a9ba38), inner(0x09a9ba54), inner(0x09a9ba70),
            inner(0x09a9ba8c), inner(0x09a9baa8), inner(0x09a9bac8), inner(0x09a9bb04), inner(0x09a9bb20),
            inner(0x09a9bb40), inner(0x09a9bb44));
KIT_BODY(action_short_motion_countdown) {
  KIT_BEGIN(action_short_motion_countdown);
  KIT_FRAME_OPEN(ACTION_SHORT_MOTION_COUNTDOWN_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  // Step 0 marks a fresh start. Later frames skip the setup, or the countdowns would be refilled
  // every frame and could not run out.
  if (pa::step_of(reg(R_S1)) != 0) goto body;
  pa::set_step(reg(R_S1), 1);
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_471, COUNTDOWN_FRAMES);
  psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, COUNTDOWN_FRAMES);
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 0, 0);
  KIT_CALL_NOADDR_WITH(2, eboot::actor_flags_set, kit::reg(R_S1), FLAG_STEP_MOTION);
  // The slot holds a code address, not a motion number. Several variants may share one entry, and
  // an entry may lead on to the choice by kind.
  if (reg(R_S0) < VARIANT_COUNT) KIT_JUMP(psp_load_u32(VARIANT_MOTION_TABLE + 4 * reg(R_S0)));

  // Variants from 10 take the short step motion.
  KIT_LABEL(0x09a9b9c8, 0x09a9b9cc);
  KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), MOTION_SHORT_STEP, 6, 0);
  KIT_CALL_NOADDR_WITH(4, eboot::actor_flags_set, kit::reg(R_S1), FLAG_SHORT_STEP);
  goto clear_timer;

  KIT_LABEL(0x09a9b9f0);  // by kind; kinds from 11 as 0x09a9ba20
  // A kind of 11 or more must not index the table, so it falls through to the default entry below.
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_KIND) < KIND_COUNT) {
    KIT_JUMP(psp_load_u32(KIND_MOTION_TABLE + 4 * psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_KIND)));
  }
  KIT_LABEL(0x09a9ba1c, 0x09a9ba20);
  KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), MOTION_KIND_STEP, 4, 0);
  goto clear_timer;

  KIT_LABEL(0x09a9ba38);
  KIT_CALL_NOADDR_WITH(6, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), MOTION_KIND_STEP, 4, 0);
  goto clear_timer;

  // Differs from the two entries above only in the motion call's third argument, 8 instead of 4.
  KIT_LABEL(0x09a9ba54);
  KIT_CALL_NOADDR_WITH(7, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), MOTION_KIND_STEP, 8, 0);
  goto clear_timer;

  KIT_LABEL(0x09a9ba70);
  KIT_CALL_NOADDR_WITH(8, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), MOTION_KIND_STEP, 6, 0);
  goto clear_timer;

  KIT_LABEL(0x09a9ba8c);
  KIT_CALL_NOADDR_WITH(9, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 10, 6, 0);
  goto clear_timer;

  KIT_LABEL(0x09a9baa8);
  KIT_CALL_NOADDR_WITH(10, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 10, 2, 0);
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_FALL_STATE, 1);
  goto clear_timer;

  KIT_LABEL(0x09a9bac8);
  // This entry loads a separate 30-frame value. It is written on every start, even when the motion
  // below is already running.
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_COUNTDOWN_1584, 30);
  // A character already in motion 3 keeps its place in it; restarting would throw it back to the
  // values 0 and 38 given here.
  if (motion_of(reg(R_S1)) != MOTION_SHORT_STEP) KIT_CALL_NOADDR_WITH(11, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), MOTION_SHORT_STEP, 0, 38);
  KIT_CALL_NOADDR_WITH(12, eboot::actor_flags_set, kit::reg(R_S1), FLAG_SHORT_STEP);
  goto clear_timer;

  KIT_LABEL(0x09a9bb04);
  KIT_CALL_NOADDR_WITH(13, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 49, 6, 0);
  goto clear_timer;

  KIT_LABEL(0x09a9bb20);
  KIT_CALL_NOADDR_WITH(14, eboot::actor_flags_set, kit::reg(R_S1), FLAG_HOLD);
  KIT_CALL_NOADDR_WITH(15, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), MOTION_HOLD, 4, 0);

clear_timer:
  // Shared tail of the motion entries, and a jump target itself: a variant whose slot points here
  // starts no motion and keeps the current one.
  KIT_LABEL(0x09a9bb40);
  psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_LAYER_TIMER, 0);

body:
  // Runs in every frame of the action, the starting one included, so an end or a chain can already
  // be asked for in the first frame.
  KIT_LABEL(0x09a9bb44);
  // During network play another player's character is driven by its own machine.
  if (!pc_is_local(reg(R_S1)) && (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0) {
    // Leaves before the kind routine and the countdowns, so neither value moves on such a frame.
    goto leave;
  }
  KIT_CALL_NOADDR_WITH(16, object_kind_dispatch, kit::reg(R_S1));
  // Only the low byte of the answer counts. It is kept in s2 because the later calls may overwrite
  // v0.
  reg(R_S2) = reg(R_V0) & 0xFF;
  // The test for zero keeps the byte from wrapping from 0 to 255.
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_471) != 0) {
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_471, kit::sub(psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_471), 1));
  }
  // The signed test leaves 0 and negative values as they are. A value of -5 stays -5 and so does
  // not meet the zero test below.
  if (kit::as_signed(psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER)) > 0) {
    psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER), 1));
  }
  // Both conditions are needed. With a nonzero answer the action goes on through the other branch,
  // even after the timer has reached 0.
  if (reg(R_S2) == 0 && psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER) == 0) {
    // The countdown has run out: end by the motion.
    if (motion_of(reg(R_S1)) == MOTION_KIND_STEP) {
      if (reg(R_S0) == 9) {
        KIT_CALL_NOADDR_WITH(17, player_change_action, reg(R_S1), 1, 7, 4);
      } else {
        reg(R_A0) = reg(R_S1);
        reg(R_A1) = 0;
        // The table byte is signed: 0xFD is passed as -3. Without the sign extension the call
        // would receive 253.
        reg(R_A2) = kit::sext8(psp_load_u8(END_BLEND_BY_KIND + psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_KIND)));
        reg(R_A3) = 0;
        KIT_CALL_NOADDR(18, cx_object_update);
      }
    } else if (motion_of(reg(R_S1)) == MOTION_SHORT_STEP) {
      // Both countdowns start at 10 and drop together, so after an undisturbed start this byte is
      // 0 here too and action (0, 44) is taken.
      if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_471) != 0) {
        KIT_CALL_NOADDR_WITH(19, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, 4, 0);
      } else {
        // Set before the request, so the bit is already in place while player_change_action runs.
        psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS) | MAIN_BIT_2);
        KIT_CALL_NOADDR_WITH(20, player_change_action, reg(R_S1), 0, 44, 0);
      }
    } else if (motion_of(reg(R_S1)) == MOTION_HOLD) {
      KIT_CALL_NOADDR_WITH(21, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 2, 12, 0);
    } else {
      KIT_CALL_NOADDR_WITH(22, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, 4, 0);
    }
    // A change that has put the character in another group ends the frame here, so the follow-up
    // cannot override it. A change within group 0 still lets the follow-up run.
    if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP) != 0) goto leave;
  } else {
    if (motion_of(reg(R_S1)) == MOTION_HOLD) {
      // The hold lasts only while both the action flag and the pad bit are set; losing either one
      // asks for (2, 12).
      if ((psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) == 0 ||
          (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_PAD_HELD) & PAD_BIT_9) == 0) {
        KIT_CALL_NOADDR_WITH(23, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 2, 12, 0);
      }
    } else if (motion_of(reg(R_S1)) == MOTION_SHORT_STEP) {
      // Answers 0 to 2 chain at once. Answer 0 arrives here only while the timer is not yet 0.
      if (reg(R_S2) < 3) {
        psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS) | MAIN_BIT_2);
        KIT_CALL_NOADDR_WITH(24, player_change_action, reg(R_S1), 0, 44, 0);
      }
    }
    // Tested after the motion cases, so (0, 59) may be asked for in the same frame as one of their
    // requests, and then comes last.
    if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_GROUND_LOCK) != 0) KIT_CALL_NOADDR_WITH(25, player_change_action, reg(R_S1), 0, 59, 0);
    if (reg(R_S2) != 0) KIT_CALL_NOADDR_WITH(26, cx_object_set_800, kit::reg(R_S1));
  }
  // The follow-up, for the local player only.
  if (!pc_is_local(reg(R_S1))) goto leave;
  if (reg(R_S0) == 2) {
    if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_KIND) == 8 && motion_of(reg(R_S1)) == MOTION_KIND_STEP) {
      KIT_CALL_NOADDR_WITH(27, eboot::object_flag_word_test, kit::reg(R_S1), 1);
      // The test's result must be exactly 1; another nonzero result gives no step. The step
      // repeats on each frame in which the conditions hold.
      if (reg(R_V0) == 1 && psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_STATUS_BYTES_A) != 0) step_forward(reg(R_S1), 8.0f);
    }
    if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_KIND) == 6 && motion_of(reg(R_S1)) == MOTION_KIND_STEP &&
        (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS) & ACT_BIT_4) != 0) {
      step_forward(reg(R_S1), 2.0f);
    }
  }
  if (reg(R_S0) == 8) {
    KIT_CALL_NOADDR_WITH(28, player_follow_up_select_b, kit::reg(R_S1));
  } else {
    reg(R_A0) = reg(R_S1);
    // Variant 9 shares this chooser with the other variants and is told apart only by the 1 in the
    // second argument.
    reg(R_A1) = reg(R_S0) == 9 ? 1 : 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(29, player_follow_up_select);
  }
leave:
  // The early exits jump here instead of returning, so the saved registers and the stack pointer
  // are restored on those paths too.
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
