// The em02 monster's frame events: the dispatcher that keeps the layer-0 motion code and the
// sound word up to date and jumps, by that code, into the cue block of the motion; each block
// plays its fixed sound cues at their frames and leaves through the shared epilogue. Main thread
// only, while em02 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em02.h"

#include "game/em02/monster/em02_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace game::em02 {
namespace {

// Motion codes 1001 to 1041 have an entry in the jump table: the dispatcher subtracts 1001 and
// accepts 0 to 40. Raising the count without adding entries to the table would make the dispatcher
// jump through whatever word follows it.
constexpr u32 FIRST_CODE = 1001, BLOCK_COUNT = 41;
// Passed as the third argument of the sound bank call, after the sound manager and the monster's
// area.
constexpr u32 SOUND_SELECTOR = 2;
// Kind and group are tested together in this file. Kind 2 in group 6 skips the first cue block and
// can get the sustained cues of the block at 0x09d26d50; kind 36 in group 6 gets a single cue from
// the block at 0x09d27c48.
constexpr u32 KIND_2 = 2, KIND_36 = 36, EVENT_GROUP = 6;
// The end is exclusive and shared by both sustained cues, while each cue brings its own lower
// bound. A step timer of 85 is still inside the window and 86 is outside.
constexpr u32 WINDOW_STEP = 4, WINDOW_END = 86;
// Used where a ranged cue takes the same falloff for all kinds of monster, in place of the byte
// that kind_falloff reads from the table.
constexpr u32 FIXED_FALLOFF = 10;

// Reads s1 afresh at each use, so it gives the monster only after the body has copied a0 into s1.
// It stays valid across the calls because s1 is a callee-saved register in the MIPS convention;
// before that copy s1 still holds the caller's value.
u32 monster() { return reg(R_S1); }
// The sustained form of a cue of the kind-2 event: in step 4 with the step timer in [low, 86).
bool sustained_window(u32 low) {
  const u32 m = monster();
  // The timer is compared as a signed number, so a stored 0xFFFFFFFF counts as -1 and falls below
  // the lower bound instead of above the upper one.
  const s32 t = kit::as_signed(psp_load_u32(m + GAME_ACTOR_STEP_TIMER));
  // All conditions must hold at once: kind 2, group 6, step 4 and the timer range. With a low of
  // 49 the timers 49 to 85 pass, while 48 and 86 fail and the caller plays the plain cue instead.
  return steps::kind_of(m) == KIND_2 && steps::group_of(m) == EVENT_GROUP && steps::step_of(m) == WINDOW_STEP &&
         t >= kit::as_signed(low) && t < kit::as_signed(WINDOW_END);
}
// Reads one byte per kind, so the kind is the byte offset itself with no scaling, and it is not
// range-checked here. The byte is sign-extended: 0x0A gives 10, and 0xF6 gives -10 as a 32-bit
// word. Both uses sit behind sustained_window, which has already required kind 2, so they read the
// byte at offset 2.
u32 kind_falloff() { return kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_FALLOFFS + steps::kind_of(monster()))); }

}  // namespace
}  // namespace game::em02

namespace game::em02 {

// 0x09d266c0 em02_motion_frame_events: a0 the monster. 16-byte frame: s0 (the own block) +4, s1
// (the monster) +8, ra +12. The cue blocks 0x09d26748 .. 0x09d284c0 run in it and leave through
// em02_epilogue_16 (0x09d2854c), which reloads ra; its second entry 0x09d28550 restores s1 and s0
// and closes the frame.
KIT_ENTRIES(em02_motion_frame_events, inner(0x09d26748), inner(0x09d267c0), inner(0x09d2682c),
            inner(0x09d268c0), inner(0x09d26954), inner(0x09d26a10), inner(0x09d26a7c), inner(0x09d26b4c),
            inner(0x09d26be0), inner(0x09d26d50), inner(0x09d26ebc), inner(0x09d26f64), inner(0x09d270ac),
            inner(0x09d2712c), inner(0x09d271ac), inner(0x09d2727c), inner(0x09d272fc), inner(0x09d27390),
            inner(0x09d2744c), inner(0x09d27558), inner(0x09d2763c), inner(0x09d27770), inner(0x09d278a4),
            inner(0x09d27a14), inner(0x09d27a6c), inner(0x09d27b3c), inner(0x09d27c48), inner(0x09d27d18),
            inner(0x09d27dc0), inner(0x09d27e18), inner(0x09d27e84), inner(0x09d27f44), inner(0x09d280a0),
            inner(0x09d28148), inner(0x09d281b4), inner(0x09d282e8), inner(0x09d28368), inner(0x09d283e8),
            inner(0x09d28440), inner(0x09d284c0), inner(0x09d2854c), inner(0x09d28550));
// The offsets are the stack slots of the three saved registers inside the 16 bytes. The open at
// the top and the split close at the bottom both work from this frame, and the cue blocks run
// inside it, so a changed slot or size affects each way out.
constexpr kit::frame_layout FRAME_OF_EM02_MOTION_FRAME_EVENTS{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// Runs in three stages: refresh the monster's copy of the motion code, renew the sound word when
// the record check answers 1, then jump by the code into one cue block. A block passes its whole
// cue list to the sound calls each time it is entered and keeps no note of what has played. The
// labels are also declared as inner entries above, with the same addresses, so the list and the
// labels must change together.
KIT_BODY(em02_motion_frame_events) {
  KIT_BEGIN(em02_motion_frame_events);
  KIT_FRAME_OPEN(FRAME_OF_EM02_MOTION_FRAME_EVENTS);
  // Must come after the frame is opened, which saves the caller's s1, and before the first use of
  // monster(). The cue calls below also take the monster straight from s1.
  reg(R_S1) = reg(R_A0);
  // Computed from a0 while it still holds the monster; a0 is reused for call arguments further
  // down. The caller's s0 is already in the frame at this point.
  reg(R_S0) = kit::add(reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  // Compares two 16-bit values and stores only on a difference, so an unchanged motion causes no
  // write. This has to happen before the dispatch, which reads the monster's copy and not the
  // actor's motion id; otherwise a new motion would still run the cues of the previous one for
  // this pass.
  if (psp_load_u16(monster() + EM02_MONSTER_MOTION_CODE) != psp_load_u16(monster() + GAME_ACTOR_MOTION_ID)) {
    psp_store_u16(monster() + EM02_MONSTER_MOTION_CODE, psp_load_u16(monster() + GAME_ACTOR_MOTION_ID));
  }
  // The argument is set again from s1, so the call does not depend on what a0 has been used for
  // since entry.
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(900, eboot::actor_id666_matches_record);
  // Only the low byte of the result counts, and it must be exactly 1. A result of 0x101 passes,
  // while 2 does not. On any other answer the sound word keeps its old value and the dispatch goes
  // ahead all the same.
  if ((reg(R_V0) & 0xFF) == 1) {
    // The manager is loaded through its global at each call, so a replaced manager is picked up
    // without any cached copy here.
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(monster() + GAME_ACTOR_AREA);
    reg(R_A2) = SOUND_SELECTOR;
    KIT_CALL_NOADDR(901, eboot::sound_bank_select);
    // The result must be taken from v0 straight after the call, since the next call may overwrite
    // that register. It is stored before the dispatch, so the cue calls below run with the new
    // word in the monster.
    psp_store_u32(monster() + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  {
    // The code is reread from the monster after the calls above. It is sign-extended from 16 bits
    // and then reduced by 1001 with wraparound: 1001 gives 0, 1041 gives 40, and 1000 gives
    // 0xFFFFFFFF.
    const u32 k = kit::sub(kit::sext16(psp_load_u16(monster() + EM02_MONSTER_MOTION_CODE)), FIRST_CODE);
    // One unsigned comparison covers both ends of the range. Codes below 1001 have wrapped to huge
    // values and fail together with those from 1042 up, so the table is never read outside its 41
    // entries.
    if (k < BLOCK_COUNT) {
      // Puts the table base in a0 as part of the register state at the jump; the entry address on
      // the next line is worked out from the constant and not from a0.
      reg(R_A0) = EM02_EVENT_BLOCKS;
      // Entries are four-byte addresses: code 1011 gives index 10 and so byte offset 40. The table
      // alone decides which block a code reaches, so the order of the blocks below says nothing
      // about the codes. There are 41 codes but 40 cue blocks, so not each code can have a block
      // to itself.
      KIT_JUMP(psp_load_u32(EM02_EVENT_BLOCKS + 4 * k));
    }
  }
  // Reached when the code has no table entry. The motion code and the sound word have been brought
  // up to date by then; only the cues are left out.
  goto events_done;

  KIT_LABEL(0x09d26748);
  // Kind 2 in group 6 plays none of the four cues below. Other kinds play them, and so does kind 2
  // outside group 6.
  if (steps::kind_of(monster()) == KIND_2 && steps::group_of(monster()) == EVENT_GROUP) goto events_done;
  // The first number in these macros is a running call number that differs for each call in the
  // body. After the monster come the frame and the two values that pick the cue. Nothing here
  // compares the frame with the motion's progress; it is handed to the call, so the order of the
  // lines need not follow the frames, as 280 before 48 shows.
  KIT_CALL_NOADDR_WITH(1, game_task::actor_motion_frame_sound, kit::reg(R_S1), 6, 91, 52);
  KIT_CALL_NOADDR_WITH(2, game_task::actor_motion_frame_sound, kit::reg(R_S1), 280, 84, 52);
  // This shape returns in many blocks: one middle value played first with 34 and a few frames
  // later with 40. Here 9 goes out at frames 48 and 52. When such a cue is retimed, both lines
  // have to move to keep the gap.
  KIT_CALL_NOADDR_WITH(3, game_task::actor_motion_frame_sound, kit::reg(R_S1), 48, 9, 34);
  KIT_CALL_NOADDR_WITH(4, game_task::actor_motion_frame_sound, kit::reg(R_S1), 52, 9, 40);
  // Without this jump control would run on into the next label and play the cues of another motion
  // as well. The same holds for the end of each cue block below.
  goto events_done;

  KIT_LABEL(0x09d267c0);
  KIT_CALL_NOADDR_WITH(5, game_task::actor_motion_frame_sound, kit::reg(R_S1), 20, 82, 52);
  // The two cues with middle value 1 fall at frames 16 and 86, with a different last value each.
  // Each follows a cue of 14 and 11 by four frames, from 12 and from 82, so these four lines form
  // two groups to be retimed together.
  KIT_CALL_NOADDR_WITH(6, game_task::actor_motion_frame_sound, kit::reg(R_S1), 16, 1, 9);
  KIT_CALL_NOADDR_WITH(7, game_task::actor_motion_frame_sound, kit::reg(R_S1), 86, 1, 5);
  KIT_CALL_NOADDR_WITH(8, game_task::actor_motion_frame_sound, kit::reg(R_S1), 12, 14, 11);
  KIT_CALL_NOADDR_WITH(9, game_task::actor_motion_frame_sound, kit::reg(R_S1), 82, 14, 11);
  goto events_done;

  // Has the same cues at the same frames as the next block, except that the last values 5 and 9 at
  // frames 28 and 94 are exchanged. A timing change made in only one of the two blocks would put
  // them out of step.
  KIT_LABEL(0x09d2682c);
  KIT_CALL_NOADDR_WITH(10, game_task::actor_motion_frame_sound, kit::reg(R_S1), 6, 70, 52);
  KIT_CALL_NOADDR_WITH(11, game_task::actor_motion_frame_sound, kit::reg(R_S1), 6, 22, 0);
  KIT_CALL_NOADDR_WITH(12, game_task::actor_motion_frame_sound, kit::reg(R_S1), 96, 42, 52);
  KIT_CALL_NOADDR_WITH(13, game_task::actor_motion_frame_sound, kit::reg(R_S1), 28, 1, 5);
  KIT_CALL_NOADDR_WITH(14, game_task::actor_motion_frame_sound, kit::reg(R_S1), 94, 1, 9);
  KIT_CALL_NOADDR_WITH(15, game_task::actor_motion_frame_sound, kit::reg(R_S1), 60, 26, 17);
  KIT_CALL_NOADDR_WITH(16, game_task::actor_motion_frame_sound, kit::reg(R_S1), 108, 25, 17);
  goto events_done;

  KIT_LABEL(0x09d268c0);
  KIT_CALL_NOADDR_WITH(17, game_task::actor_motion_frame_sound, kit::reg(R_S1), 6, 70, 52);
  KIT_CALL_NOADDR_WITH(18, game_task::actor_motion_frame_sound, kit::reg(R_S1), 6, 22, 0);
  KIT_CALL_NOADDR_WITH(19, game_task::actor_motion_frame_sound, kit::reg(R_S1), 96, 42, 52);
  // Here frame 28 takes 9 and frame 94 takes 5, the reverse of the block above. These two lines
  // are the only difference between the two lists.
  KIT_CALL_NOADDR_WITH(20, game_task::actor_motion_frame_sound, kit::reg(R_S1), 28, 1, 9);
  KIT_CALL_NOADDR_WITH(21, game_task::actor_motion_frame_sound, kit::reg(R_S1), 94, 1, 5);
  KIT_CALL_NOADDR_WITH(22, game_task::actor_motion_frame_sound, kit::reg(R_S1), 60, 26, 17);
  KIT_CALL_NOADDR_WITH(23, game_task::actor_motion_frame_sound, kit::reg(R_S1), 108, 25, 17);
  goto events_done;

  KIT_LABEL(0x09d26954);
  KIT_CALL_NOADDR_WITH(24, game_task::actor_motion_frame_sound, kit::reg(R_S1), 18, 70, 52);
  KIT_CALL_NOADDR_WITH(25, game_task::actor_motion_frame_sound, kit::reg(R_S1), 68, 38, 52);
  KIT_CALL_NOADDR_WITH(26, game_task::actor_motion_frame_sound, kit::reg(R_S1), 34, 3, 29);
  KIT_CALL_NOADDR_WITH(27, game_task::actor_motion_frame_sound, kit::reg(R_S1), 38, 6, 24);
  KIT_CALL_NOADDR_WITH(28, game_task::actor_motion_frame_sound, kit::reg(R_S1), 112, 2, 29);
  // Frame 28 is used twice in this block, by this first half of the 34 and 40 pair and by the cue
  // with 26 and 11 three lines down. They are separate cues, so the repeated frame is no duplicate
  // to be merged.
  KIT_CALL_NOADDR_WITH(29, game_task::actor_motion_frame_sound, kit::reg(R_S1), 28, 9, 34);
  KIT_CALL_NOADDR_WITH(30, game_task::actor_motion_frame_sound, kit::reg(R_S1), 32, 9, 40);
  KIT_CALL_NOADDR_WITH(31, game_task::actor_motion_frame_sound, kit::reg(R_S1), 46, 16, 11);
  KIT_CALL_NOADDR_WITH(32, game_task::actor_motion_frame_sound, kit::reg(R_S1), 28, 26, 11);
  goto events_done;

  KIT_LABEL(0x09d26a10);
  // The cue at frame 46 stands ahead of the one at frame 6. A second cue, with 1 and 5, also names
  // frame 46 at the end of the block.
  KIT_CALL_NOADDR_WITH(33, game_task::actor_motion_frame_sound, kit::reg(R_S1), 46, 70, 52);
  KIT_CALL_NOADDR_WITH(34, game_task::actor_motion_frame_sound, kit::reg(R_S1), 6, 22, 0);
  KIT_CALL_NOADDR_WITH(35, game_task::actor_motion_frame_sound, kit::reg(R_S1), 58, 26, 11);
  KIT_CALL_NOADDR_WITH(36, game_task::actor_motion_frame_sound, kit::reg(R_S1), 128, 1, 9);
  KIT_CALL_NOADDR_WITH(37, game_task::actor_motion_frame_sound, kit::reg(R_S1), 46, 1, 5);
  goto events_done;

  KIT_LABEL(0x09d26a7c);
  KIT_CALL_NOADDR_WITH(38, game_task::actor_motion_frame_sound, kit::reg(R_S1), 24, 35, 52);
  KIT_CALL_NOADDR_WITH(39, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 17, 17);
  // These four cues alternate 9, 5, 9, 5 at frames 36, 68, 98 and 134. The four after them
  // alternate 24, 29, 24, 29 and come slightly earlier, at 30, 62, 92 and 126, so each leads its
  // partner by 6, 6, 6 and 8 frames.
  KIT_CALL_NOADDR_WITH(40, game_task::actor_motion_frame_sound, kit::reg(R_S1), 36, 4, 9);
  KIT_CALL_NOADDR_WITH(41, game_task::actor_motion_frame_sound, kit::reg(R_S1), 68, 4, 5);
  KIT_CALL_NOADDR_WITH(42, game_task::actor_motion_frame_sound, kit::reg(R_S1), 98, 4, 9);
  KIT_CALL_NOADDR_WITH(43, game_task::actor_motion_frame_sound, kit::reg(R_S1), 134, 4, 5);
  KIT_CALL_NOADDR_WITH(44, game_task::actor_motion_frame_sound, kit::reg(R_S1), 30, 2, 24);
  KIT_CALL_NOADDR_WITH(45, game_task::actor_motion_frame_sound, kit::reg(R_S1), 62, 2, 29);
  KIT_CALL_NOADDR_WITH(46, game_task::actor_motion_frame_sound, kit::reg(R_S1), 92, 2, 24);
  KIT_CALL_NOADDR_WITH(47, game_task::actor_motion_frame_sound, kit::reg(R_S1), 126, 2, 29);
  goto events_done;

  KIT_LABEL(0x09d26b4c);
  KIT_CALL_NOADDR_WITH(48, game_task::actor_motion_frame_sound, kit::reg(R_S1), 50, 70, 52);
  // Two cues share frame 4, this one and the next, with different values. The pair with 13 further
  // down keeps the usual four-frame gap, at 80 and 84.
  KIT_CALL_NOADDR_WITH(49, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 15, 17);
  KIT_CALL_NOADDR_WITH(50, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 22, 0);
  KIT_CALL_NOADDR_WITH(51, game_task::actor_motion_frame_sound, kit::reg(R_S1), 102, 4, 5);
  KIT_CALL_NOADDR_WITH(52, game_task::actor_motion_frame_sound, kit::reg(R_S1), 134, 4, 9);
  KIT_CALL_NOADDR_WITH(53, game_task::actor_motion_frame_sound, kit::reg(R_S1), 80, 13, 34);
  KIT_CALL_NOADDR_WITH(54, game_task::actor_motion_frame_sound, kit::reg(R_S1), 84, 13, 40);
  goto events_done;

  KIT_LABEL(0x09d26be0);
  KIT_CALL_NOADDR_WITH(55, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 74, 52);
  KIT_CALL_NOADDR_WITH(56, game_task::actor_motion_frame_sound, kit::reg(R_S1), 52, 42, 52);
  KIT_CALL_NOADDR_WITH(57, game_task::actor_motion_frame_sound, kit::reg(R_S1), 22, 17, 17);
  KIT_CALL_NOADDR_WITH(58, game_task::actor_motion_frame_sound, kit::reg(R_S1), 140, 7, 9);
  // Seven pairs with middle value 10 follow, starting at frames 12, 76, 124, 186, 246, 312 and
  // 384. The second half comes 6 frames later in the first and third pairs, 18 and 130, and 4
  // frames later in the other five, so the gap cannot be replaced by one constant without moving
  // cues.
  KIT_CALL_NOADDR_WITH(59, game_task::actor_motion_frame_sound, kit::reg(R_S1), 12, 10, 34);
  KIT_CALL_NOADDR_WITH(60, game_task::actor_motion_frame_sound, kit::reg(R_S1), 18, 10, 40);
  KIT_CALL_NOADDR_WITH(61, game_task::actor_motion_frame_sound, kit::reg(R_S1), 76, 10, 34);
  KIT_CALL_NOADDR_WITH(62, game_task::actor_motion_frame_sound, kit::reg(R_S1), 80, 10, 40);
  KIT_CALL_NOADDR_WITH(63, game_task::actor_motion_frame_sound, kit::reg(R_S1), 124, 10, 34);
  KIT_CALL_NOADDR_WITH(64, game_task::actor_motion_frame_sound, kit::reg(R_S1), 130, 10, 40);
  KIT_CALL_NOADDR_WITH(65, game_task::actor_motion_frame_sound, kit::reg(R_S1), 186, 10, 34);
  KIT_CALL_NOADDR_WITH(66, game_task::actor_motion_frame_sound, kit::reg(R_S1), 190, 10, 40);
  KIT_CALL_NOADDR_WITH(67, game_task::actor_motion_frame_sound, kit::reg(R_S1), 246, 10, 34);
  KIT_CALL_NOADDR_WITH(68, game_task::actor_motion_frame_sound, kit::reg(R_S1), 250, 10, 40);
  KIT_CALL_NOADDR_WITH(69, game_task::actor_motion_frame_sound, kit::reg(R_S1), 312, 10, 34);
  KIT_CALL_NOADDR_WITH(70, game_task::actor_motion_frame_sound, kit::reg(R_S1), 316, 10, 40);
  KIT_CALL_NOADDR_WITH(71, game_task::actor_motion_frame_sound, kit::reg(R_S1), 384, 10, 34);
  KIT_CALL_NOADDR_WITH(72, game_task::actor_motion_frame_sound, kit::reg(R_S1), 388, 10, 40);
  goto events_done;

  KIT_LABEL(0x09d26d50);
  // The pair at frames 30 and 34 is plain for all monsters. Only the second pair, at 100 and 104,
  // has a sustained form.
  KIT_CALL_NOADDR_WITH(73, game_task::actor_motion_frame_sound, kit::reg(R_S1), 30, 10, 34);
  KIT_CALL_NOADDR_WITH(74, game_task::actor_motion_frame_sound, kit::reg(R_S1), 34, 10, 40);
  // Exactly one of the two forms is called, so the cue is never sent twice in a pass. The
  // sustained call repeats the frame 100 and the values 10 and 34 of the plain one and adds 154,
  // the falloff for the kind and a zero.
  if (sustained_window(49)) {
    KIT_CALL_NOADDR_WITH(75, game_task::actor_motion_frame_sound_c, kit::reg(R_S1), 100, 154, 10, 34, kind_falloff(), 0);
  } else {
    KIT_CALL_NOADDR_WITH(76, game_task::actor_motion_frame_sound, kit::reg(R_S1), 100, 10, 34);
  }
  // Tested again because this half opens at 51 instead of 49. At timers 49 and 50 the first half
  // is sustained and this one is still plain, from 51 to 85 both are sustained, and from 86 on
  // both are plain again.
  if (sustained_window(51)) {
    KIT_CALL_NOADDR_WITH(77, game_task::actor_motion_frame_sound_c, kit::reg(R_S1), 104, 154, 10, 40, kind_falloff(), 0);
  } else {
    KIT_CALL_NOADDR_WITH(78, game_task::actor_motion_frame_sound, kit::reg(R_S1), 104, 10, 40);
  }
  // Stands outside both choices, so it is called in each case, whichever form the pair above took.
  KIT_CALL_NOADDR_WITH(79, game_task::actor_motion_frame_sound, kit::reg(R_S1), 46, 24, 17);
  goto events_done;

  KIT_LABEL(0x09d26ebc);
  KIT_CALL_NOADDR_WITH(80, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 89, 52);
  // Three pairs in a row, each four frames apart: 28 and 32 with middle value 10, then 90 and 94,
  // and 140 and 144, with 12.
  KIT_CALL_NOADDR_WITH(81, game_task::actor_motion_frame_sound, kit::reg(R_S1), 28, 10, 34);
  KIT_CALL_NOADDR_WITH(82, game_task::actor_motion_frame_sound, kit::reg(R_S1), 32, 10, 40);
  KIT_CALL_NOADDR_WITH(83, game_task::actor_motion_frame_sound, kit::reg(R_S1), 90, 12, 34);
  KIT_CALL_NOADDR_WITH(84, game_task::actor_motion_frame_sound, kit::reg(R_S1), 94, 12, 40);
  KIT_CALL_NOADDR_WITH(85, game_task::actor_motion_frame_sound, kit::reg(R_S1), 140, 12, 34);
  KIT_CALL_NOADDR_WITH(86, game_task::actor_motion_frame_sound, kit::reg(R_S1), 144, 12, 40);
  KIT_CALL_NOADDR_WITH(87, game_task::actor_motion_frame_sound, kit::reg(R_S1), 46, 26, 17);
  goto events_done;

  KIT_LABEL(0x09d26f64);
  // Frame 20 is named by three cues of this block, with the values 70 and 52, 5 and 9, and 13 and
  // 40. Frames 16 and 44 are named twice each. A cue is told apart by its frame and both values
  // together, not by its frame alone.
  KIT_CALL_NOADDR_WITH(88, game_task::actor_motion_frame_sound, kit::reg(R_S1), 20, 70, 52);
  KIT_CALL_NOADDR_WITH(89, game_task::actor_motion_frame_sound, kit::reg(R_S1), 122, 75, 52);
  KIT_CALL_NOADDR_WITH(90, game_task::actor_motion_frame_sound, kit::reg(R_S1), 16, 3, 5);
  KIT_CALL_NOADDR_WITH(91, game_task::actor_motion_frame_sound, kit::reg(R_S1), 20, 5, 9);
  KIT_CALL_NOADDR_WITH(92, game_task::actor_motion_frame_sound, kit::reg(R_S1), 26, 8, 0);
  KIT_CALL_NOADDR_WITH(93, game_task::actor_motion_frame_sound, kit::reg(R_S1), 44, 10, 24);
  KIT_CALL_NOADDR_WITH(94, game_task::actor_motion_frame_sound, kit::reg(R_S1), 44, 6, 29);
  KIT_CALL_NOADDR_WITH(95, game_task::actor_motion_frame_sound, kit::reg(R_S1), 142, 2, 29);
  KIT_CALL_NOADDR_WITH(96, game_task::actor_motion_frame_sound, kit::reg(R_S1), 154, 4, 5);
  KIT_CALL_NOADDR_WITH(97, game_task::actor_motion_frame_sound, kit::reg(R_S1), 182, 3, 24);
  // Three pairs close the list: 13 at frames 16 and 20, 10 at 46 and 50, and 13 again at 108 and
  // 112.
  KIT_CALL_NOADDR_WITH(98, game_task::actor_motion_frame_sound, kit::reg(R_S1), 16, 13, 34);
  KIT_CALL_NOADDR_WITH(99, game_task::actor_motion_frame_sound, kit::reg(R_S1), 20, 13, 40);
  KIT_CALL_NOADDR_WITH(100, game_task::actor_motion_frame_sound, kit::reg(R_S1), 46, 10, 34);
  KIT_CALL_NOADDR_WITH(101, game_task::actor_motion_frame_sound, kit::reg(R_S1), 50, 10, 40);
  KIT_CALL_NOADDR_WITH(102, game_task::actor_motion_frame_sound, kit::reg(R_S1), 108, 13, 34);
  KIT_CALL_NOADDR_WITH(103, game_task::actor_motion_frame_sound, kit::reg(R_S1), 112, 13, 40);
  goto events_done;

  // Nearly the same list as the next block, with the same values in the same order. Only two
  // frames differ: the cue with 71 is at 20 here and at 4 there, and the one with 72 is at 86 here
  // and at 88 there.
  KIT_LABEL(0x09d270ac);
  KIT_CALL_NOADDR_WITH(104, game_task::actor_motion_frame_sound, kit::reg(R_S1), 20, 71, 52);
  KIT_CALL_NOADDR_WITH(105, game_task::actor_motion_frame_sound, kit::reg(R_S1), 86, 72, 52);
  KIT_CALL_NOADDR_WITH(106, game_task::actor_motion_frame_sound, kit::reg(R_S1), 94, 27, 52);
  KIT_CALL_NOADDR_WITH(107, game_task::actor_motion_frame_sound, kit::reg(R_S1), 176, 33, 52);
  KIT_CALL_NOADDR_WITH(108, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 23, 0);
  KIT_CALL_NOADDR_WITH(109, game_task::actor_motion_frame_sound, kit::reg(R_S1), 96, 26, 17);
  goto events_done;

  KIT_LABEL(0x09d2712c);
  // This cue and the one below it carry the only frames that differ from the block above. The
  // other four lines match it exactly, so a change to one of those belongs in both blocks.
  KIT_CALL_NOADDR_WITH(110, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 71, 52);
  KIT_CALL_NOADDR_WITH(111, game_task::actor_motion_frame_sound, kit::reg(R_S1), 88, 72, 52);
  KIT_CALL_NOADDR_WITH(112, game_task::actor_motion_frame_sound, kit::reg(R_S1), 94, 27, 52);
  KIT_CALL_NOADDR_WITH(113, game_task::actor_motion_frame_sound, kit::reg(R_S1), 176, 33, 52);
  KIT_CALL_NOADDR_WITH(114, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 23, 0);
  KIT_CALL_NOADDR_WITH(115, game_task::actor_motion_frame_sound, kit::reg(R_S1), 96, 26, 17);
  goto events_done;

  KIT_LABEL(0x09d271ac);
  KIT_CALL_NOADDR_WITH(116, game_task::actor_motion_frame_sound, kit::reg(R_S1), 82, 75, 52);
  KIT_CALL_NOADDR_WITH(117, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 15, 11);
  KIT_CALL_NOADDR_WITH(118, game_task::actor_motion_frame_sound, kit::reg(R_S1), 180, 15, 11);
  KIT_CALL_NOADDR_WITH(119, game_task::actor_motion_frame_sound, kit::reg(R_S1), 30, 28, 52);
  KIT_CALL_NOADDR_WITH(120, game_task::actor_motion_frame_sound, kit::reg(R_S1), 238, 42, 52);
  KIT_CALL_NOADDR_WITH(121, game_task::actor_motion_frame_sound, kit::reg(R_S1), 86, 25, 51);
  // The four cues with middle value 1 are at frames 44, 94, 250 and 300. Only the first ends in 9;
  // the other three end in 5.
  KIT_CALL_NOADDR_WITH(122, game_task::actor_motion_frame_sound, kit::reg(R_S1), 44, 1, 9);
  KIT_CALL_NOADDR_WITH(123, game_task::actor_motion_frame_sound, kit::reg(R_S1), 94, 1, 5);
  KIT_CALL_NOADDR_WITH(124, game_task::actor_motion_frame_sound, kit::reg(R_S1), 250, 1, 5);
  KIT_CALL_NOADDR_WITH(125, game_task::actor_motion_frame_sound, kit::reg(R_S1), 300, 1, 5);
  goto events_done;

  KIT_LABEL(0x09d2727c);
  // Two cues with different middle values are both set for frame 20. They are listed ahead of the
  // pair at frames 12 and 16.
  KIT_CALL_NOADDR_WITH(126, game_task::actor_motion_frame_sound, kit::reg(R_S1), 20, 72, 52);
  KIT_CALL_NOADDR_WITH(127, game_task::actor_motion_frame_sound, kit::reg(R_S1), 20, 27, 52);
  KIT_CALL_NOADDR_WITH(128, game_task::actor_motion_frame_sound, kit::reg(R_S1), 12, 12, 34);
  KIT_CALL_NOADDR_WITH(129, game_task::actor_motion_frame_sound, kit::reg(R_S1), 16, 12, 40);
  KIT_CALL_NOADDR_WITH(130, game_task::actor_motion_frame_sound, kit::reg(R_S1), 92, 12, 34);
  KIT_CALL_NOADDR_WITH(131, game_task::actor_motion_frame_sound, kit::reg(R_S1), 966, 12, 40);
  goto events_done;

  // The block at 0x09d284c0 has the same seven frames and middle values in the same order. It
  // differs in the last value of three cues: 5 here is 9 there at frames 18 and 144, and 29 here
  // is 24 there at frame 44.
  KIT_LABEL(0x09d272fc);
  KIT_CALL_NOADDR_WITH(132, game_task::actor_motion_frame_sound, kit::reg(R_S1), 32, 74, 52);
  KIT_CALL_NOADDR_WITH(133, game_task::actor_motion_frame_sound, kit::reg(R_S1), 148, 33, 52);
  KIT_CALL_NOADDR_WITH(134, game_task::actor_motion_frame_sound, kit::reg(R_S1), 18, 4, 5);
  KIT_CALL_NOADDR_WITH(135, game_task::actor_motion_frame_sound, kit::reg(R_S1), 144, 4, 5);
  KIT_CALL_NOADDR_WITH(136, game_task::actor_motion_frame_sound, kit::reg(R_S1), 44, 26, 29);
  KIT_CALL_NOADDR_WITH(137, game_task::actor_motion_frame_sound, kit::reg(R_S1), 22, 15, 11);
  KIT_CALL_NOADDR_WITH(138, game_task::actor_motion_frame_sound, kit::reg(R_S1), 80, 15, 11);
  goto events_done;

  KIT_LABEL(0x09d27390);
  KIT_CALL_NOADDR_WITH(139, game_task::actor_motion_frame_sound, kit::reg(R_S1), 108, 70, 52);
  KIT_CALL_NOADDR_WITH(140, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 28, 52);
  KIT_CALL_NOADDR_WITH(141, game_task::actor_motion_frame_sound, kit::reg(R_S1), 50, 29, 52);
  KIT_CALL_NOADDR_WITH(142, game_task::actor_motion_frame_sound, kit::reg(R_S1), 56, 26, 51);
  KIT_CALL_NOADDR_WITH(143, game_task::actor_motion_frame_sound, kit::reg(R_S1), 14, 1, 5);
  KIT_CALL_NOADDR_WITH(144, game_task::actor_motion_frame_sound, kit::reg(R_S1), 172, 4, 5);
  // The values 17 and 17 are used three times, at frames 4, 62 and 142. The first shares its frame
  // with the cue of 28 and 52 above, so frame 4 carries two cues.
  KIT_CALL_NOADDR_WITH(145, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 17, 17);
  KIT_CALL_NOADDR_WITH(146, game_task::actor_motion_frame_sound, kit::reg(R_S1), 62, 17, 17);
  KIT_CALL_NOADDR_WITH(147, game_task::actor_motion_frame_sound, kit::reg(R_S1), 142, 17, 17);
  goto events_done;

  KIT_LABEL(0x09d2744c);
  KIT_CALL_NOADDR_WITH(148, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 76, 52);
  KIT_CALL_NOADDR_WITH(149, game_task::actor_motion_frame_sound, kit::reg(R_S1), 170, 78, 52);
  KIT_CALL_NOADDR_WITH(150, game_task::actor_motion_frame_sound, kit::reg(R_S1), 88, 41, 52);
  KIT_CALL_NOADDR_WITH(151, game_task::actor_motion_frame_sound, kit::reg(R_S1), 10, 23, 0);
  KIT_CALL_NOADDR_WITH(152, game_task::actor_motion_frame_sound, kit::reg(R_S1), 16, 1, 9);
  KIT_CALL_NOADDR_WITH(153, game_task::actor_motion_frame_sound, kit::reg(R_S1), 184, 4, 9);
  KIT_CALL_NOADDR_WITH(154, game_task::actor_motion_frame_sound, kit::reg(R_S1), 206, 4, 5);
  KIT_CALL_NOADDR_WITH(155, game_task::actor_motion_frame_sound, kit::reg(R_S1), 20, 17, 11);
  KIT_CALL_NOADDR_WITH(156, game_task::actor_motion_frame_sound, kit::reg(R_S1), 134, 15, 11);
  // Middle value 9 is played as two full pairs, at frames 18 and 22 and again at 122 and 126,
  // which puts the second pair 104 frames after the first.
  KIT_CALL_NOADDR_WITH(157, game_task::actor_motion_frame_sound, kit::reg(R_S1), 18, 9, 34);
  KIT_CALL_NOADDR_WITH(158, game_task::actor_motion_frame_sound, kit::reg(R_S1), 22, 9, 40);
  KIT_CALL_NOADDR_WITH(159, game_task::actor_motion_frame_sound, kit::reg(R_S1), 122, 9, 34);
  KIT_CALL_NOADDR_WITH(160, game_task::actor_motion_frame_sound, kit::reg(R_S1), 126, 9, 40);
  goto events_done;

  KIT_LABEL(0x09d27558);
  KIT_CALL_NOADDR_WITH(161, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 79, 52);
  KIT_CALL_NOADDR_WITH(162, game_task::actor_motion_frame_sound, kit::reg(R_S1), 100, 80, 52);
  // Four cues with middle value 1 switch between 9 and 5 at frames 26, 54, 196 and 226. The second
  // couple starts 170 frames after the first and is 30 frames wide instead of 28.
  KIT_CALL_NOADDR_WITH(163, game_task::actor_motion_frame_sound, kit::reg(R_S1), 26, 1, 9);
  KIT_CALL_NOADDR_WITH(164, game_task::actor_motion_frame_sound, kit::reg(R_S1), 54, 1, 5);
  KIT_CALL_NOADDR_WITH(165, game_task::actor_motion_frame_sound, kit::reg(R_S1), 196, 1, 9);
  KIT_CALL_NOADDR_WITH(166, game_task::actor_motion_frame_sound, kit::reg(R_S1), 226, 1, 5);
  KIT_CALL_NOADDR_WITH(167, game_task::actor_motion_frame_sound, kit::reg(R_S1), 72, 6, 24);
  KIT_CALL_NOADDR_WITH(168, game_task::actor_motion_frame_sound, kit::reg(R_S1), 10, 23, 0);
  KIT_CALL_NOADDR_WITH(169, game_task::actor_motion_frame_sound, kit::reg(R_S1), 32, 9, 34);
  KIT_CALL_NOADDR_WITH(170, game_task::actor_motion_frame_sound, kit::reg(R_S1), 36, 9, 40);
  KIT_CALL_NOADDR_WITH(171, game_task::actor_motion_frame_sound, kit::reg(R_S1), 160, 15, 11);
  goto events_done;

  KIT_LABEL(0x09d2763c);
  // The first three cues, at frames 4, 194 and 120, are the same in the next block. After them the
  // lists part: the pair with 9 is at 32 and 36 here but at 26 and 30 there.
  KIT_CALL_NOADDR_WITH(172, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 79, 52);
  KIT_CALL_NOADDR_WITH(173, game_task::actor_motion_frame_sound, kit::reg(R_S1), 194, 78, 52);
  KIT_CALL_NOADDR_WITH(174, game_task::actor_motion_frame_sound, kit::reg(R_S1), 120, 41, 52);
  KIT_CALL_NOADDR_WITH(175, game_task::actor_motion_frame_sound, kit::reg(R_S1), 22, 20, 9);
  KIT_CALL_NOADDR_WITH(176, game_task::actor_motion_frame_sound, kit::reg(R_S1), 30, 3, 5);
  // Two cues ending in 24 follow each other by four frames, 56 and 60. In the next block the same
  // two values are set for 64 and 66, only two frames apart.
  KIT_CALL_NOADDR_WITH(177, game_task::actor_motion_frame_sound, kit::reg(R_S1), 56, 3, 24);
  KIT_CALL_NOADDR_WITH(178, game_task::actor_motion_frame_sound, kit::reg(R_S1), 60, 6, 24);
  KIT_CALL_NOADDR_WITH(179, game_task::actor_motion_frame_sound, kit::reg(R_S1), 32, 9, 34);
  KIT_CALL_NOADDR_WITH(180, game_task::actor_motion_frame_sound, kit::reg(R_S1), 36, 9, 40);
  KIT_CALL_NOADDR_WITH(181, game_task::actor_motion_frame_sound, kit::reg(R_S1), 74, 16, 11);
  KIT_CALL_NOADDR_WITH(182, game_task::actor_motion_frame_sound, kit::reg(R_S1), 20, 15, 11);
  KIT_CALL_NOADDR_WITH(183, game_task::actor_motion_frame_sound, kit::reg(R_S1), 70, 24, 17);
  KIT_CALL_NOADDR_WITH(184, game_task::actor_motion_frame_sound, kit::reg(R_S1), 168, 1, 9);
  KIT_CALL_NOADDR_WITH(185, game_task::actor_motion_frame_sound, kit::reg(R_S1), 156, 24, 17);
  KIT_CALL_NOADDR_WITH(186, game_task::actor_motion_frame_sound, kit::reg(R_S1), 262, 0, 5);
  goto events_done;

  KIT_LABEL(0x09d27770);
  KIT_CALL_NOADDR_WITH(187, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 79, 52);
  KIT_CALL_NOADDR_WITH(188, game_task::actor_motion_frame_sound, kit::reg(R_S1), 194, 78, 52);
  KIT_CALL_NOADDR_WITH(189, game_task::actor_motion_frame_sound, kit::reg(R_S1), 120, 41, 52);
  // From here on the cues are this block's own, although several reuse values from the block
  // above. The cue with 0 and 5, for example, ends both lists but is at frame 248 here and at 262
  // there.
  KIT_CALL_NOADDR_WITH(190, game_task::actor_motion_frame_sound, kit::reg(R_S1), 30, 6, 9);
  KIT_CALL_NOADDR_WITH(191, game_task::actor_motion_frame_sound, kit::reg(R_S1), 34, 20, 5);
  KIT_CALL_NOADDR_WITH(192, game_task::actor_motion_frame_sound, kit::reg(R_S1), 162, 1, 5);
  KIT_CALL_NOADDR_WITH(193, game_task::actor_motion_frame_sound, kit::reg(R_S1), 64, 3, 24);
  KIT_CALL_NOADDR_WITH(194, game_task::actor_motion_frame_sound, kit::reg(R_S1), 66, 6, 24);
  KIT_CALL_NOADDR_WITH(195, game_task::actor_motion_frame_sound, kit::reg(R_S1), 26, 9, 34);
  KIT_CALL_NOADDR_WITH(196, game_task::actor_motion_frame_sound, kit::reg(R_S1), 30, 9, 40);
  KIT_CALL_NOADDR_WITH(197, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 16, 11);
  KIT_CALL_NOADDR_WITH(198, game_task::actor_motion_frame_sound, kit::reg(R_S1), 70, 15, 11);
  KIT_CALL_NOADDR_WITH(199, game_task::actor_motion_frame_sound, kit::reg(R_S1), 26, 26, 17);
  KIT_CALL_NOADDR_WITH(200, game_task::actor_motion_frame_sound, kit::reg(R_S1), 64, 24, 11);
  KIT_CALL_NOADDR_WITH(201, game_task::actor_motion_frame_sound, kit::reg(R_S1), 248, 0, 5);
  goto events_done;

  KIT_LABEL(0x09d278a4);
  KIT_CALL_NOADDR_WITH(202, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 73, 52);
  // The same cue, 53 with 52, is set for two frames, 112 and 406. The list reaches as far as frame
  // 640 on the last line of this group, so it suits a long motion.
  KIT_CALL_NOADDR_WITH(203, game_task::actor_motion_frame_sound, kit::reg(R_S1), 112, 53, 52);
  KIT_CALL_NOADDR_WITH(204, game_task::actor_motion_frame_sound, kit::reg(R_S1), 406, 53, 52);
  KIT_CALL_NOADDR_WITH(205, game_task::actor_motion_frame_sound, kit::reg(R_S1), 640, 41, 52);
  KIT_CALL_NOADDR_WITH(206, game_task::actor_motion_frame_sound, kit::reg(R_S1), 18, 3, 9);
  KIT_CALL_NOADDR_WITH(207, game_task::actor_motion_frame_sound, kit::reg(R_S1), 130, 1, 5);
  KIT_CALL_NOADDR_WITH(208, game_task::actor_motion_frame_sound, kit::reg(R_S1), 274, 18, 9);
  KIT_CALL_NOADDR_WITH(209, game_task::actor_motion_frame_sound, kit::reg(R_S1), 310, 6, 0);
  KIT_CALL_NOADDR_WITH(210, game_task::actor_motion_frame_sound, kit::reg(R_S1), 92, 10, 34);
  KIT_CALL_NOADDR_WITH(211, game_task::actor_motion_frame_sound, kit::reg(R_S1), 88, 10, 40);
  KIT_CALL_NOADDR_WITH(212, game_task::actor_motion_frame_sound, kit::reg(R_S1), 234, 10, 34);
  KIT_CALL_NOADDR_WITH(213, game_task::actor_motion_frame_sound, kit::reg(R_S1), 238, 10, 40);
  KIT_CALL_NOADDR_WITH(214, game_task::actor_motion_frame_sound, kit::reg(R_S1), 418, 25, 0);
  KIT_CALL_NOADDR_WITH(215, game_task::actor_motion_frame_sound, kit::reg(R_S1), 408, 22, 0);
  KIT_CALL_NOADDR_WITH(216, game_task::actor_motion_frame_sound, kit::reg(R_S1), 88, 26, 17);
  // The values 17 and 11 come at frames 216 and 596, and 26 and 17 at 88 and 230. Repeats like
  // these need one line per frame, since a plain call names just one frame.
  KIT_CALL_NOADDR_WITH(217, game_task::actor_motion_frame_sound, kit::reg(R_S1), 216, 17, 11);
  KIT_CALL_NOADDR_WITH(218, game_task::actor_motion_frame_sound, kit::reg(R_S1), 230, 26, 17);
  KIT_CALL_NOADDR_WITH(219, game_task::actor_motion_frame_sound, kit::reg(R_S1), 596, 17, 11);
  goto events_done;

  KIT_LABEL(0x09d27a14);
  // A short list that is over by frame 8. Three of its four cues are set for frame 4, and only the
  // second half of the pair with 14 comes later.
  KIT_CALL_NOADDR_WITH(220, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 76, 52);
  KIT_CALL_NOADDR_WITH(221, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 14, 34);
  KIT_CALL_NOADDR_WITH(222, game_task::actor_motion_frame_sound, kit::reg(R_S1), 8, 14, 40);
  KIT_CALL_NOADDR_WITH(223, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 24, 17);
  goto events_done;

  KIT_LABEL(0x09d27a6c);
  KIT_CALL_NOADDR_WITH(224, game_task::actor_motion_frame_sound, kit::reg(R_S1), 14, 83, 52);
  KIT_CALL_NOADDR_WITH(225, game_task::actor_motion_frame_sound, kit::reg(R_S1), 14, 8, 0);
  KIT_CALL_NOADDR_WITH(226, game_task::actor_motion_frame_sound, kit::reg(R_S1), 52, 6, 51);
  KIT_CALL_NOADDR_WITH(227, game_task::actor_motion_frame_sound, kit::reg(R_S1), 120, 2, 24);
  KIT_CALL_NOADDR_WITH(228, game_task::actor_motion_frame_sound, kit::reg(R_S1), 134, 2, 29);
  // This cue at frame 280 is listed ahead of those at 220, 166, 138 and 204 below. The last line
  // of a block is therefore not its latest cue, which matters when judging how far a list runs.
  KIT_CALL_NOADDR_WITH(229, game_task::actor_motion_frame_sound, kit::reg(R_S1), 280, 4, 5);
  KIT_CALL_NOADDR_WITH(230, game_task::actor_motion_frame_sound, kit::reg(R_S1), 220, 4, 9);
  KIT_CALL_NOADDR_WITH(231, game_task::actor_motion_frame_sound, kit::reg(R_S1), 166, 21, 0);
  KIT_CALL_NOADDR_WITH(232, game_task::actor_motion_frame_sound, kit::reg(R_S1), 138, 33, 52);
  KIT_CALL_NOADDR_WITH(233, game_task::actor_motion_frame_sound, kit::reg(R_S1), 204, 2, 24);
  goto events_done;

  KIT_LABEL(0x09d27b3c);
  KIT_CALL_NOADDR_WITH(234, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 73, 52);
  KIT_CALL_NOADDR_WITH(235, game_task::actor_motion_frame_sound, kit::reg(R_S1), 296, 86, 52);
  KIT_CALL_NOADDR_WITH(236, game_task::actor_motion_frame_sound, kit::reg(R_S1), 82, 47, 52);
  KIT_CALL_NOADDR_WITH(237, game_task::actor_motion_frame_sound, kit::reg(R_S1), 172, 48, 52);
  // Frame 36 takes two cues at once, one ending in 29 and one in 24.
  KIT_CALL_NOADDR_WITH(238, game_task::actor_motion_frame_sound, kit::reg(R_S1), 36, 3, 29);
  KIT_CALL_NOADDR_WITH(239, game_task::actor_motion_frame_sound, kit::reg(R_S1), 36, 7, 24);
  KIT_CALL_NOADDR_WITH(240, game_task::actor_motion_frame_sound, kit::reg(R_S1), 56, 6, 51);
  KIT_CALL_NOADDR_WITH(241, game_task::actor_motion_frame_sound, kit::reg(R_S1), 134, 22, 0);
  KIT_CALL_NOADDR_WITH(242, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 17, 11);
  // The last four cues all end in 17 and switch between 26 and 24, at frames 24, 96, 142 and 312.
  KIT_CALL_NOADDR_WITH(243, game_task::actor_motion_frame_sound, kit::reg(R_S1), 24, 26, 17);
  KIT_CALL_NOADDR_WITH(244, game_task::actor_motion_frame_sound, kit::reg(R_S1), 96, 24, 17);
  KIT_CALL_NOADDR_WITH(245, game_task::actor_motion_frame_sound, kit::reg(R_S1), 142, 26, 17);
  KIT_CALL_NOADDR_WITH(246, game_task::actor_motion_frame_sound, kit::reg(R_S1), 312, 24, 17);
  goto events_done;

  KIT_LABEL(0x09d27c48);
  // Kind 36 in group 6 gets one cue only and leaves. It carries the same frame and values as the
  // first plain cue, 4, 80 and 52, but goes through a different call.
  if (steps::kind_of(monster()) == KIND_36 && steps::group_of(monster()) == EVENT_GROUP) {
    KIT_CALL_NOADDR_WITH(247, game_task::actor_motion_frame_sound_d, kit::reg(R_S1), 4, 80, 52);
    // Needed so that the same cue is not sent a second time by the plain call below, and so that
    // the six cues after it are left out for this case.
    goto events_done;
  }
  // The ordinary path for all other kinds, and for kind 36 outside group 6. Its seven cues sit on
  // four frames: two each at 4, 140 and 220, and one at 302.
  KIT_CALL_NOADDR_WITH(248, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 80, 52);
  KIT_CALL_NOADDR_WITH(249, game_task::actor_motion_frame_sound, kit::reg(R_S1), 140, 90, 52);
  KIT_CALL_NOADDR_WITH(250, game_task::actor_motion_frame_sound, kit::reg(R_S1), 302, 89, 52);
  KIT_CALL_NOADDR_WITH(251, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 21, 0);
  KIT_CALL_NOADDR_WITH(252, game_task::actor_motion_frame_sound, kit::reg(R_S1), 140, 23, 0);
  KIT_CALL_NOADDR_WITH(253, game_task::actor_motion_frame_sound, kit::reg(R_S1), 220, 3, 29);
  KIT_CALL_NOADDR_WITH(254, game_task::actor_motion_frame_sound, kit::reg(R_S1), 220, 6, 24);
  goto events_done;

  KIT_LABEL(0x09d27d18);
  KIT_CALL_NOADDR_WITH(255, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 80, 52);
  KIT_CALL_NOADDR_WITH(256, game_task::actor_motion_frame_sound, kit::reg(R_S1), 120, 53, 52);
  // This cue and the next share frame 354 and the last value 52, and differ only in the middle
  // value, 50 and 43. The cue with 53 is used on either side of them, at 120 and 430.
  KIT_CALL_NOADDR_WITH(257, game_task::actor_motion_frame_sound, kit::reg(R_S1), 354, 50, 52);
  KIT_CALL_NOADDR_WITH(258, game_task::actor_motion_frame_sound, kit::reg(R_S1), 354, 43, 52);
  KIT_CALL_NOADDR_WITH(259, game_task::actor_motion_frame_sound, kit::reg(R_S1), 430, 53, 52);
  KIT_CALL_NOADDR_WITH(260, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 21, 0);
  KIT_CALL_NOADDR_WITH(261, game_task::actor_motion_frame_sound, kit::reg(R_S1), 80, 24, 17);
  KIT_CALL_NOADDR_WITH(262, game_task::actor_motion_frame_sound, kit::reg(R_S1), 318, 15, 11);
  goto events_done;

  KIT_LABEL(0x09d27dc0);
  // One early cue at frame 8, a late one at 186, and a pair with 9 in between at 22 and 26.
  KIT_CALL_NOADDR_WITH(263, game_task::actor_motion_frame_sound, kit::reg(R_S1), 8, 91, 52);
  KIT_CALL_NOADDR_WITH(264, game_task::actor_motion_frame_sound, kit::reg(R_S1), 186, 33, 52);
  KIT_CALL_NOADDR_WITH(265, game_task::actor_motion_frame_sound, kit::reg(R_S1), 22, 9, 34);
  KIT_CALL_NOADDR_WITH(266, game_task::actor_motion_frame_sound, kit::reg(R_S1), 26, 9, 40);
  goto events_done;

  KIT_LABEL(0x09d27e18);
  KIT_CALL_NOADDR_WITH(267, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 31, 52);
  // The same pair is played twice, at frames 28 and 32 and again 78 frames later at 106 and 110.
  KIT_CALL_NOADDR_WITH(268, game_task::actor_motion_frame_sound, kit::reg(R_S1), 28, 10, 34);
  KIT_CALL_NOADDR_WITH(269, game_task::actor_motion_frame_sound, kit::reg(R_S1), 32, 10, 40);
  KIT_CALL_NOADDR_WITH(270, game_task::actor_motion_frame_sound, kit::reg(R_S1), 106, 10, 34);
  KIT_CALL_NOADDR_WITH(271, game_task::actor_motion_frame_sound, kit::reg(R_S1), 110, 10, 40);
  goto events_done;

  KIT_LABEL(0x09d27e84);
  // Two ranged cues start the block, both with 4 and 200 and differing only in the middle value,
  // 85 and 45. Unlike the ranged cues at 0x09d26d50 they are called without any test of kind,
  // group or timer, and have no plain form to fall back on.
  KIT_CALL_NOADDR_WITH(272, game_task::actor_motion_frame_sound_c, kit::reg(R_S1), 4, 200, 85, 52, FIXED_FALLOFF, 0);
  KIT_CALL_NOADDR_WITH(273, game_task::actor_motion_frame_sound_c, kit::reg(R_S1), 4, 200, 45, 52, FIXED_FALLOFF, 0);
  KIT_CALL_NOADDR_WITH(274, game_task::actor_motion_frame_sound, kit::reg(R_S1), 62, 12, 34);
  KIT_CALL_NOADDR_WITH(275, game_task::actor_motion_frame_sound, kit::reg(R_S1), 66, 12, 40);
  // Two cues ending in 17 and then two ending in 11. The first of each couple is at frame 4, the
  // same frame as the two ranged cues, so four cues of this block name frame 4.
  KIT_CALL_NOADDR_WITH(276, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 15, 17);
  KIT_CALL_NOADDR_WITH(277, game_task::actor_motion_frame_sound, kit::reg(R_S1), 120, 17, 17);
  KIT_CALL_NOADDR_WITH(278, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 24, 11);
  KIT_CALL_NOADDR_WITH(279, game_task::actor_motion_frame_sound, kit::reg(R_S1), 52, 24, 11);
  goto events_done;

  KIT_LABEL(0x09d27f44);
  // The opening resembles that of the block at 0x09d2712c: 71 at frame 4 and 27 at frame 94 agree.
  // The cue with 72 is at 80 here instead of 88, and the one with 33 is at 130 instead of 176, so
  // the lists cannot be merged.
  KIT_CALL_NOADDR_WITH(280, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 71, 52);
  KIT_CALL_NOADDR_WITH(281, game_task::actor_motion_frame_sound, kit::reg(R_S1), 80, 72, 52);
  KIT_CALL_NOADDR_WITH(282, game_task::actor_motion_frame_sound, kit::reg(R_S1), 94, 27, 52);
  KIT_CALL_NOADDR_WITH(283, game_task::actor_motion_frame_sound, kit::reg(R_S1), 130, 33, 52);
  KIT_CALL_NOADDR_WITH(284, game_task::actor_motion_frame_sound, kit::reg(R_S1), 156, 30, 52);
  // Pairs on several frames follow, first with middle value 10 at 56 and 60, then with 12 at 122
  // and 126. The next one, at 180 and 186, is six frames wide instead of four.
  KIT_CALL_NOADDR_WITH(285, game_task::actor_motion_frame_sound, kit::reg(R_S1), 56, 10, 34);
  KIT_CALL_NOADDR_WITH(286, game_task::actor_motion_frame_sound, kit::reg(R_S1), 60, 10, 40);
  KIT_CALL_NOADDR_WITH(287, game_task::actor_motion_frame_sound, kit::reg(R_S1), 122, 12, 34);
  KIT_CALL_NOADDR_WITH(288, game_task::actor_motion_frame_sound, kit::reg(R_S1), 126, 12, 40);
  KIT_CALL_NOADDR_WITH(289, game_task::actor_motion_frame_sound, kit::reg(R_S1), 180, 12, 34);
  KIT_CALL_NOADDR_WITH(290, game_task::actor_motion_frame_sound, kit::reg(R_S1), 186, 12, 40);
  KIT_CALL_NOADDR_WITH(291, game_task::actor_motion_frame_sound, kit::reg(R_S1), 244, 12, 34);
  KIT_CALL_NOADDR_WITH(292, game_task::actor_motion_frame_sound, kit::reg(R_S1), 148, 12, 40);
  KIT_CALL_NOADDR_WITH(293, game_task::actor_motion_frame_sound, kit::reg(R_S1), 62, 7, 5);
  KIT_CALL_NOADDR_WITH(294, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 23, 0);
  KIT_CALL_NOADDR_WITH(295, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 15, 17);
  KIT_CALL_NOADDR_WITH(296, game_task::actor_motion_frame_sound, kit::reg(R_S1), 76, 26, 17);
  goto events_done;

  KIT_LABEL(0x09d280a0);
  // The four cues ending in 52 are spread over the motion at frames 4, 150, 320 and 420. The
  // remaining cues are set between or beside them, and the earliest of the late ones, at 234, is
  // listed last.
  KIT_CALL_NOADDR_WITH(297, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 90, 52);
  KIT_CALL_NOADDR_WITH(298, game_task::actor_motion_frame_sound, kit::reg(R_S1), 150, 80, 52);
  KIT_CALL_NOADDR_WITH(299, game_task::actor_motion_frame_sound, kit::reg(R_S1), 320, 51, 52);
  KIT_CALL_NOADDR_WITH(300, game_task::actor_motion_frame_sound, kit::reg(R_S1), 420, 52, 52);
  KIT_CALL_NOADDR_WITH(301, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 23, 0);
  KIT_CALL_NOADDR_WITH(302, game_task::actor_motion_frame_sound, kit::reg(R_S1), 248, 6, 29);
  KIT_CALL_NOADDR_WITH(303, game_task::actor_motion_frame_sound, kit::reg(R_S1), 266, 8, 51);
  KIT_CALL_NOADDR_WITH(304, game_task::actor_motion_frame_sound, kit::reg(R_S1), 234, 25, 51);
  goto events_done;

  KIT_LABEL(0x09d28148);
  // Two pairs with different middle values, 14 at frames 18 and 22 and 12 at 70 and 74. Frame 22
  // also takes the single cue with 5 and 9 on the last line.
  KIT_CALL_NOADDR_WITH(305, game_task::actor_motion_frame_sound, kit::reg(R_S1), 18, 14, 34);
  KIT_CALL_NOADDR_WITH(306, game_task::actor_motion_frame_sound, kit::reg(R_S1), 22, 14, 40);
  KIT_CALL_NOADDR_WITH(307, game_task::actor_motion_frame_sound, kit::reg(R_S1), 70, 12, 34);
  KIT_CALL_NOADDR_WITH(308, game_task::actor_motion_frame_sound, kit::reg(R_S1), 74, 12, 40);
  KIT_CALL_NOADDR_WITH(309, game_task::actor_motion_frame_sound, kit::reg(R_S1), 22, 5, 9);
  goto events_done;

  KIT_LABEL(0x09d281b4);
  // The first three cues form a group that returns unchanged in the next four blocks: 63 with 51
  // and 64 with 40 at frame 4, then 64 with 34 at frame 8. In this group 40 comes before 34, the
  // reverse of the pairs with 9, 10 and 12 below, so the order must not be evened out.
  KIT_CALL_NOADDR_WITH(310, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 63, 51);
  KIT_CALL_NOADDR_WITH(311, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 64, 40);
  KIT_CALL_NOADDR_WITH(312, game_task::actor_motion_frame_sound, kit::reg(R_S1), 8, 64, 34);
  KIT_CALL_NOADDR_WITH(313, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 34, 51);
  // The three pairs of this block have different gaps: two frames for 38 and 40, four for 78 and
  // 82 and for 158 and 162. Frame 158 also carries the cue with 1 and 9 near the end.
  KIT_CALL_NOADDR_WITH(314, game_task::actor_motion_frame_sound, kit::reg(R_S1), 38, 12, 34);
  KIT_CALL_NOADDR_WITH(315, game_task::actor_motion_frame_sound, kit::reg(R_S1), 40, 12, 40);
  KIT_CALL_NOADDR_WITH(316, game_task::actor_motion_frame_sound, kit::reg(R_S1), 78, 10, 34);
  KIT_CALL_NOADDR_WITH(317, game_task::actor_motion_frame_sound, kit::reg(R_S1), 82, 10, 40);
  KIT_CALL_NOADDR_WITH(318, game_task::actor_motion_frame_sound, kit::reg(R_S1), 158, 9, 34);
  KIT_CALL_NOADDR_WITH(319, game_task::actor_motion_frame_sound, kit::reg(R_S1), 162, 9, 40);
  KIT_CALL_NOADDR_WITH(320, game_task::actor_motion_frame_sound, kit::reg(R_S1), 44, 32, 52);
  KIT_CALL_NOADDR_WITH(321, game_task::actor_motion_frame_sound, kit::reg(R_S1), 36, 18, 5);
  KIT_CALL_NOADDR_WITH(322, game_task::actor_motion_frame_sound, kit::reg(R_S1), 62, 5, 9);
  KIT_CALL_NOADDR_WITH(323, game_task::actor_motion_frame_sound, kit::reg(R_S1), 158, 1, 9);
  KIT_CALL_NOADDR_WITH(324, game_task::actor_motion_frame_sound, kit::reg(R_S1), 84, 6, 0);
  goto events_done;

  KIT_LABEL(0x09d282e8);
  KIT_CALL_NOADDR_WITH(325, game_task::actor_motion_frame_sound, kit::reg(R_S1), 16, 73, 52);
  KIT_CALL_NOADDR_WITH(326, game_task::actor_motion_frame_sound, kit::reg(R_S1), 24, 14, 34);
  KIT_CALL_NOADDR_WITH(327, game_task::actor_motion_frame_sound, kit::reg(R_S1), 28, 14, 40);
  // The group of three starting at frame 4 stands last in this block, after cues for frames 16, 24
  // and 28. It still names the earliest frames of the list.
  KIT_CALL_NOADDR_WITH(328, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 63, 51);
  KIT_CALL_NOADDR_WITH(329, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 64, 40);
  KIT_CALL_NOADDR_WITH(330, game_task::actor_motion_frame_sound, kit::reg(R_S1), 8, 64, 34);
  goto events_done;

  KIT_LABEL(0x09d28368);
  KIT_CALL_NOADDR_WITH(331, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 63, 51);
  KIT_CALL_NOADDR_WITH(332, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 64, 40);
  KIT_CALL_NOADDR_WITH(333, game_task::actor_motion_frame_sound, kit::reg(R_S1), 8, 64, 34);
  // The group is played twice, the second time 30 frames later: 4 becomes 34 and 8 becomes 38. The
  // cue ending in 51 changes its middle value from 63 to 65, while the two with 64 stay the same.
  // The block at 0x09d28440 holds exactly the same six cues.
  KIT_CALL_NOADDR_WITH(334, game_task::actor_motion_frame_sound, kit::reg(R_S1), 34, 65, 51);
  KIT_CALL_NOADDR_WITH(335, game_task::actor_motion_frame_sound, kit::reg(R_S1), 34, 64, 40);
  KIT_CALL_NOADDR_WITH(336, game_task::actor_motion_frame_sound, kit::reg(R_S1), 38, 64, 34);
  goto events_done;

  KIT_LABEL(0x09d283e8);
  KIT_CALL_NOADDR_WITH(337, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 63, 51);
  KIT_CALL_NOADDR_WITH(338, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 64, 40);
  KIT_CALL_NOADDR_WITH(339, game_task::actor_motion_frame_sound, kit::reg(R_S1), 8, 64, 34);
  // Adds a fourth cue to the group, also at frame 4 and also ending in 51, with middle value 34.
  // The block at 0x09d281b4 has the same addition, followed there by many later cues.
  KIT_CALL_NOADDR_WITH(340, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 34, 51);
  goto events_done;

  // Its six cues equal those of the block at 0x09d28368, frame by frame and value by value. The
  // two labels remain separate jump targets, so an edit that should apply to both has to be made
  // twice.
  KIT_LABEL(0x09d28440);
  KIT_CALL_NOADDR_WITH(341, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 63, 51);
  KIT_CALL_NOADDR_WITH(342, game_task::actor_motion_frame_sound, kit::reg(R_S1), 4, 64, 40);
  KIT_CALL_NOADDR_WITH(343, game_task::actor_motion_frame_sound, kit::reg(R_S1), 8, 64, 34);
  KIT_CALL_NOADDR_WITH(344, game_task::actor_motion_frame_sound, kit::reg(R_S1), 34, 65, 51);
  KIT_CALL_NOADDR_WITH(345, game_task::actor_motion_frame_sound, kit::reg(R_S1), 34, 64, 40);
  KIT_CALL_NOADDR_WITH(346, game_task::actor_motion_frame_sound, kit::reg(R_S1), 38, 64, 34);
  goto events_done;

  // The counterpart of the block at 0x09d272fc, with the same frames and middle values. The cues
  // at frames 18 and 144 end in 9 here, and the one at 44 ends in 24.
  KIT_LABEL(0x09d284c0);
  KIT_CALL_NOADDR_WITH(347, game_task::actor_motion_frame_sound, kit::reg(R_S1), 32, 74, 52);
  KIT_CALL_NOADDR_WITH(348, game_task::actor_motion_frame_sound, kit::reg(R_S1), 148, 33, 52);
  KIT_CALL_NOADDR_WITH(349, game_task::actor_motion_frame_sound, kit::reg(R_S1), 18, 4, 9);
  KIT_CALL_NOADDR_WITH(350, game_task::actor_motion_frame_sound, kit::reg(R_S1), 144, 4, 9);
  KIT_CALL_NOADDR_WITH(351, game_task::actor_motion_frame_sound, kit::reg(R_S1), 44, 26, 24);
  KIT_CALL_NOADDR_WITH(352, game_task::actor_motion_frame_sound, kit::reg(R_S1), 22, 15, 11);
  KIT_CALL_NOADDR_WITH(353, game_task::actor_motion_frame_sound, kit::reg(R_S1), 80, 15, 11);
  goto events_done;

// The single way out for the cue blocks, for the two early exits by kind and group, and for codes
// outside the table. All of them arrive with the 16-byte frame still open, so nothing before this
// point may close it.
events_done:
  KIT_LABEL(0x09d2854c);  // em02_epilogue_16
  // The return address has to come back from its slot because the calls above overwrite ra. It is
  // read while the frame is still open, since the slot is addressed inside that frame.
  KIT_FRAME_RELOAD_RA();
  // An entry here skips the reload above, so whoever jumps to this address must already have the
  // right return address in ra. The normal path simply falls through from the line before.
  KIT_LABEL(0x09d28550);  // ra reloaded
  // Restores s1 and s0 and releases the 16 bytes but leaves ra alone, which is what lets both
  // entries share it. After this monster() no longer refers to this monster, so no cue may be
  // added below.
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em02
