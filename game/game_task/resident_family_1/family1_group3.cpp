// Group 3 of the family's resident actors' first action tree: its dispatcher and the actions that
// play one motion, spawn a task object when the motion passes a frame and may keep the actor
// turned toward its target point meanwhile, ending in (0, 1) with the motion. Main thread only,
// while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_1/resident_t_actions.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {


using resident_t::layer0_running;
using resident_t::set_step;
using resident_t::step_of;

// Frames: ra at +12, s0 = actor at +8, s1 = the variant selector at +4.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8, S1_SLOT = 4;
// Bounds the jump-table read in the dispatcher, so it has to change together with the table and
// the sixteen case labels. Raising it alone would let the dispatcher jump through a word that has
// no case here.
constexpr u32 GROUP3_COUNT = 16;
// Goes to actor_turn_toward_target in a1 on each frame that turns. The leaps of this group pass
// 256 instead, so changing this value leaves their steering as it is.
constexpr u32 TURN_LIMIT = 128;
// Read only in the TURN_BEFORE_68 mode: while the reached test on this frame still gives 0 the
// actor turns, and from then on it holds its heading although the motion plays on to its end.
constexpr f32 TURN_END_FRAME = 68.0f;
// Used only by the joint spawns. spawn_task_object_16 gets no joint, and its a2 carries the
// subtype, where spawn_task_object_08 has the joint in a2 and the subtype in a3.
constexpr u32 JOINT_HAND = 15;
constexpr u32 SPAWN_WORD = 0xF8E5;
// Subtype 0 doubles as the mark for no object, so a by-kind function can't ask for a real subtype
// 0. The joint branch doesn't test for it and spawns whatever subtype it is given.
constexpr u32 NO_SPAWN = 0;

// Both turning modes also need a nonzero GAME_ACTOR_APPROACH byte. The step sets v0 to 0 before
// the mode is looked at, so TURN_ALWAYS passes the final v0 test without a frame test, while
// TURN_BEFORE_68 replaces v0 with the test's result.
enum Turn : u32 { NO_TURN, TURN_ALWAYS, TURN_BEFORE_68 };

// Subtypes by kind.
u32 motion22_subtype(u32 kind) { return kind == 30 ? 11 : 1; }
// Motion 22 falls back to subtype 1 and so spawns for every kind, but here a kind outside the four
// listed plays the motion without an object. The step evaluates this twice, once for the test and
// once for the argument, so it must stay free of side effects.
u32 motion25_subtype(u32 kind) {
  if (kind == 30) return 14;
  if (kind == 13 || kind == 35 || kind == 16) return 5;
  return NO_SPAWN;
}

}  // namespace

// 0x09b087d0 group3_action_dispatch: a0 = actor, a1 passed on. Leaves through 0x09b088fc (reload
// ra) and 0x09b08900 (release).
constexpr kit::frame_layout GROUP3_ACTION_DISPATCH_FRAME{FRAME, {{R_RA, RA_SLOT}}};
// The sixteen case addresses run from 0x09b08804 to 0x09b088f4 in steps of 16 bytes. The last two
// addresses lie in the shared exit. The jump goes to an address read from guest memory, so an
// address in this list has to match its label in the body.
KIT_ENTRIES(group3_action_dispatch, inner(0x09b08804), inner(0x09b08814), inner(0x09b08824), inner(0x09b08834),
            inner(0x09b08844), inner(0x09b08854), inner(0x09b08864), inner(0x09b08874), inner(0x09b08884),
            inner(0x09b08894), inner(0x09b088a4), inner(0x09b088b4), inner(0x09b088c4), inner(0x09b088d4),
            inner(0x09b088e4), inner(0x09b088f4), inner(0x09b088fc), inner(0x09b08900));
KIT_BODY(group3_action_dispatch) {
  KIT_BEGIN(group3_action_dispatch);
  // Only ra is saved, because nothing else is needed after a case's call: each case goes straight
  // to the exit.
  KIT_FRAME_OPEN(GROUP3_ACTION_DISPATCH_FRAME);
  // The load is an unsigned byte, so the one upper-bound compare below covers the whole range 0 to
  // 255.
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  // Must come before the table read. A number from 16 to 255 runs no step and leaves through the
  // same exit as the cases, with the actor untouched.
  if (reg(R_V0) >= GROUP3_COUNT) goto tail;
  // Cases that don't set a2 pass this table address on in it. Nothing reads it there: the spawn16
  // steps copy a2 to s1 but use s1 only for joint spawns, and the leaps overwrite a2 before their
  // calls.
  reg(R_A2) = FAMILY1_GROUP3_GROUP3_CASES;
  // Each entry is a four-byte guest address, so action number 5 jumps through the word at table +
  // 20.
  KIT_JUMP(psp_load_u32(FAMILY1_GROUP3_GROUP3_CASES + 4 * reg(R_V0)));
  KIT_LABEL(0x09b08804);
  // a0 still holds the actor from the dispatcher's entry, so a case sets up an argument only when
  // its step takes the variant selector.
  KIT_CALL_NOADDR(1, spawn16_motion22_step);
  goto tail;
  KIT_LABEL(0x09b08814);
  KIT_CALL_NOADDR(2, group3_enter_action_0_1);
  goto tail;
  KIT_LABEL(0x09b08824);
  // The leap steps write to the record in a1, so the dispatcher's caller must pass the family's
  // work record there, and nothing before this call may change a1.
  KIT_CALL_NOADDR(3, group3_leap_kind_spawn_step);
  goto tail;
  KIT_LABEL(0x09b08834);
  KIT_CALL_NOADDR(4, spawn16_motion25_by_kind_step);
  goto tail;
  KIT_LABEL(0x09b08844);
  // Selector 0 gives the spawned object variant 0. The other case for this step passes 1.
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(5, spawn08_motion26_subtype9_step);
  goto tail;
  KIT_LABEL(0x09b08854);
  KIT_CALL_NOADDR(6, group3_long_leap_kind_spawn_step);
  goto tail;
  KIT_LABEL(0x09b08864);
  KIT_CALL_NOADDR(7, group3_high_leap_kind_spawn_step);
  goto tail;
  KIT_LABEL(0x09b08874);
  KIT_CALL_NOADDR(8, spawn16_motion22_turn_step);
  goto tail;
  KIT_LABEL(0x09b08884);
  KIT_CALL_NOADDR(9, group3_leap_fixed_spawn_step);
  goto tail;
  KIT_LABEL(0x09b08894);
  KIT_CALL_NOADDR(10, spawn16_motion25_step);
  goto tail;
  KIT_LABEL(0x09b088a4);
  KIT_CALL_NOADDR(11, group3_long_leap_fixed_spawn_step);
  goto tail;
  KIT_LABEL(0x09b088b4);
  KIT_CALL_NOADDR(12, group3_high_leap_fixed_spawn_step);
  goto tail;
  KIT_LABEL(0x09b088c4);
  KIT_CALL_NOADDR(13, spawn16_motion22_early_turn_step);
  goto tail;
  KIT_LABEL(0x09b088d4);
  // The step compares the selector with 1 and then takes its own VARIANT_1, so this 1 becomes
  // variant 2 in t0 for subtype 9.
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(14, spawn08_motion26_subtype9_step);
  goto tail;
  KIT_LABEL(0x09b088e4);
  // Selector 0 again means variant 0, this time for subtype 23.
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(15, spawn08_motion26_subtype23_step);
  goto tail;
  KIT_LABEL(0x09b088f4);
  // For subtype 23 VARIANT_1 is 1, so here selector and variant happen to be the same number. They
  // remain separate values, as the subtype 9 step shows.
  reg(R_A2) = 1;
  KIT_CALL(0x09b088f4, spawn08_motion26_subtype23_step);  // returns into the case tail, 0x09b088fc
// Reached by the cases and by the out-of-range path. ra has to be reloaded from the frame because
// a case's call replaced it.
tail:
  KIT_FRAME_RELOAD_RA();
  // Entering here skips the reload, so ra must already hold the return address; only the release
  // of the frame is left.
  KIT_LABEL(0x09b08900);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b08a10 group3_enter_action_0_1: a0 = actor. Ends the action at once.
KIT_BODY(group3_enter_action_0_1) {
  KIT_BEGIN(group3_enter_action_0_1);
  // No frame is opened: a0 passes through unchanged, and the tail call returns directly to the
  // dispatcher's call site.
  KIT_TAIL(fam1_enter_action_0_1);
  KIT_END();
}

// One motion with a spawn when it passes SPAWN_FRAME (SUBTYPE(kind) a spawn_task_object_16
// subtype, NO_SPAWN none; JOINT_SPAWN a spawn_task_object_08 of SUBTYPE at the hand joint with
// the variant VARIANT_1 when the selector a2 is 1, else 0), the turn toward the target, and the
// end in (0, 1) when the motion has ended.
constexpr kit::frame_layout RT_SPAWN_MOTION_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}}};
// Each call handles one frame. Step 0 stores step 1, starts the motion and returns, so the frame
// tests begin on the next call; a step above 1 does nothing. Step 1 spawns, then turns, then tests
// for the end, so the final frame can still do the first two. s0 and s1 keep the actor and
// selector across calls, while the argument registers are filled anew for each. The step byte
// stays 1 at the end, and fam1_enter_action_0_1 takes the actor out of this action.
#define RT_SPAWN_MOTION(F, RECORD, SPAWN_FRAME, SUBTYPE, JOINT_SPAWN, VARIANT_1, TURN)                 \
  KIT_BODY(F) {                                                                                        \
    KIT_BEGIN(F);                                                                                      \
    KIT_FRAME_OPEN(RT_SPAWN_MOTION_FRAME);                                                             \
    reg(R_S0) = reg(R_A0);                                                                             \
    reg(R_S1) = reg(R_A2);                                                                             \
    {                                                                                                  \
      const u32 step = step_of(reg(R_S0));                                                             \
      if (step == 0) {                                                                                 \
        set_step(reg(R_S0), 1);                                                                        \
        reg(R_A0) = reg(R_S0);                                                                         \
        reg(R_A1) = (RECORD);                                                                          \
        reg(R_A2) = 0;                                                                                 \
        reg(R_A3) = 0;                                                                                 \
        KIT_CALL_NOADDR(1, actor_set_motion);                                                          \
        goto done;                                                                                     \
      }                                                                                                \
      if (step != 1) goto done;                                                                        \
    }                                                                                                  \
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);                                              \
    reg(R_A1) = 0;                                                                                     \
    freg(12) = (SPAWN_FRAME);                                                                          \
    KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);                                            \
    if (reg(R_V0) != 0) {                                                                              \
      if (JOINT_SPAWN) {                                                                               \
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                                             \
        reg(R_A1) = reg(R_S0);                                                                         \
        reg(R_A2) = JOINT_HAND;                                                                        \
        reg(R_A3) = SUBTYPE(0);                                                                        \
        reg(R_T0) = reg(R_S1) == 1 ? (VARIANT_1) : 0;                                                  \
        reg(R_T1) = SPAWN_WORD;                                                                        \
        reg(R_T2) = 0;                                                                                 \
        KIT_CALL_NOADDR(3, spawn_task_object_08);                                                      \
      } else if (SUBTYPE(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE)) != NO_SPAWN) {                 \
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                                             \
        reg(R_A1) = reg(R_S0);                                                                         \
        reg(R_A2) = SUBTYPE(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE));                            \
        KIT_CALL_NOADDR(4, spawn_task_object_16);                                                      \
      }                                                                                                \
    }                                                                                                  \
    if ((TURN) != NO_TURN && psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) != 0) {                      \
      reg(R_V0) = 0;                                                                                   \
      if ((TURN) == TURN_BEFORE_68) {                                                                  \
        reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);                                          \
        reg(R_A1) = 0;                                                                                 \
        freg(12) = TURN_END_FRAME;                                                                     \
        KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);                                       \
      }                                                                                                \
      if (reg(R_V0) == 0) {                                                                            \
        reg(R_A0) = reg(R_S0);                                                                         \
        reg(R_A1) = TURN_LIMIT;                                                                        \
        reg(R_A2) = 0;                                                                                 \
        KIT_CALL_NOADDR(6, actor_turn_toward_target);                                                  \
      }                                                                                                \
    }                                                                                                  \
    if (!layer0_running(reg(R_S0))) {                                                                  \
      reg(R_A0) = reg(R_S0);                                                                           \
      KIT_CALL_NOADDR(7, fam1_enter_action_0_1);                                                       \
    }                                                                                                  \
  done:                                                                                                \
    KIT_FRAME_RETURN();                                                                                \
    KIT_END();                                                                                         \
  }

// These take KIND and ignore it, so a fixed subtype fits the slot of a by-kind function. As the
// value isn't 0, the NO_SPAWN test lets every kind spawn.
#define RT_SUBTYPE_7(KIND) 7u
// Used only with the joint spawn, where SUBTYPE is given a literal 0 and the actor's kind byte
// isn't read at all.
#define RT_SUBTYPE_9(KIND) 9u
#define RT_SUBTYPE_10(KIND) 10u
#define RT_SUBTYPE_17(KIND) 17u
#define RT_SUBTYPE_23(KIND) 23u

// 0x09b08908 spawn16_motion22_step: a0 = actor. Motion 22; subtype 11 (kind 30) or 1 at frame
// 40; turning up to frame 68.
RT_SPAWN_MOTION(spawn16_motion22_step, 22, 40.0f, motion22_subtype, false, 0, TURN_BEFORE_68)
// 0x09b08cb0 spawn16_motion25_by_kind_step: a0 = actor.
RT_SPAWN_MOTION(spawn16_motion25_by_kind_step, 25, 16.0f, motion25_subtype, false, 0, NO_TURN)
// 0x09b096d8 spawn16_motion25_step: a0 = actor.
RT_SPAWN_MOTION(spawn16_motion25_step, 25, 16.0f, RT_SUBTYPE_10, false, 0, NO_TURN)
// 0x09b093f0 spawn16_motion22_turn_step: a0 = actor.
RT_SPAWN_MOTION(spawn16_motion22_turn_step, 22, 40.0f, RT_SUBTYPE_7, false, 0, TURN_ALWAYS)
// 0x09b09bd0 spawn16_motion22_early_turn_step: a0 = actor.
RT_SPAWN_MOTION(spawn16_motion22_early_turn_step, 22, 40.0f, RT_SUBTYPE_17, false, 0, TURN_BEFORE_68)
// 0x09b08dc0 spawn08_motion26_subtype9_step: a0 = actor, a2 = variant selector.
RT_SPAWN_MOTION(spawn08_motion26_subtype9_step, 26, 80.0f, RT_SUBTYPE_9, true, 2, NO_TURN)
// 0x09b09cb0 spawn08_motion26_subtype23_step: a0 = actor, a2 = variant selector.
RT_SPAWN_MOTION(spawn08_motion26_subtype23_step, 26, 80.0f, RT_SUBTYPE_23, true, 1, NO_TURN)

}  // namespace game::game_task
