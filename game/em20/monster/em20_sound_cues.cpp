// The em20 sound-cue timeline: the dispatcher refreshes the actor's sound word while the actor is
// in the shown area and picks, by the layer-0 motion code, the cue list of the motion through the
// overlay's table; each cue requests its sound at its joint when layer 0 passes its frame. Two
// lists depend on the actor's kind, two on the switch byte of the em20 block, and one draws three
// of its sounds. Every list runs in the dispatcher's 16-byte frame and leaves through the shared
// end. Main thread only, while em20 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/em20_motion_cases.h"
#include "game_records/em20/globals.h"

namespace game::em20 {

using kit::reg;

namespace {

// The dispatcher's frame: s0 (the em20 block) +4, s1 (the actor) +8, ra +12.
constexpr u32 SC_FRAME = 16, SC_S0 = 4, SC_S1 = 8, SC_RA = 12;
// The first two are the values of the timeline state byte; the third is the selector passed in a2
// when the sound word is fetched.
constexpr u32 NOT_STARTED = 0, RUNNING = 1, BANK_SELECTOR = 2;
// Both candidates of a draw are passed with this same weight, so neither is favoured over the
// other.
constexpr u32 PICK_WEIGHT = 4;

// Valid only after the dispatcher has copied a0 into s1. The lists rely on their callees
// preserving s1, as the MIPS calling convention demands.
inline u32 actor() { return reg(R_S1); }
// Two lists branch on this test; it reads the kind byte afresh, so it needs s1 but no other
// register.
inline bool kind_20_or_39() {
  return psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) == 20 || psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) == 39;
}

}  // namespace

// A cue (FRAME, SOUND, JOINT): actor_motion_frame_sound(the actor, frame, sound, joint). The AT
// forms call at R - 8 (R the resume entry the tables give); the others have no site, numbered N.
// The FIRST forms find the actor in a0 already.
#define SC_CUE_ARGS(FRAME, SOUND, JOINT) \
  reg(R_A1) = (FRAME);                   \
  reg(R_A2) = (SOUND);                   \
  reg(R_A3) = (JOINT)
// a0 is loaded again for each cue because a call may overwrite the argument registers. The macro
// expands to several statements without a block, so under an if it needs braces. N must stay
// unique within the body: the cues use 1 to 552 and the dispatcher's own calls 600 and 601.
#define SC_CUE(N, FRAME, SOUND, JOINT) \
  reg(R_A0) = actor();                 \
  SC_CUE_ARGS(FRAME, SOUND, JOINT);    \
  KIT_CALL_NOADDR(N, game_task::actor_motion_frame_sound)
// For a cue whose a0 was loaded before a branch; used after another call it would pass whatever
// that call left in a0.
#define SC_CUE_FIRST(N, FRAME, SOUND, JOINT) \
  SC_CUE_ARGS(FRAME, SOUND, JOINT);          \
  KIT_CALL_NOADDR(N, game_task::actor_motion_frame_sound)
// The return address of a MIPS call lies 8 bytes after it, past the delay slot. With R =
// 0x09d2d5bc the call stands at 0x09d2d5b4.
#define SC_CUE_AT(R, FRAME, SOUND, JOINT) \
  reg(R_A0) = actor();                    \
  SC_CUE_ARGS(FRAME, SOUND, JOINT);       \
  KIT_CALL((R) - 8u, game_task::actor_motion_frame_sound)
// Joins the two variants: a0 is already the actor, and the call site is derived from the resume
// entry.
#define SC_CUE_FIRST_AT(R, FRAME, SOUND, JOINT) \
  SC_CUE_ARGS(FRAME, SOUND, JOINT);             \
  KIT_CALL((R) - 8u, game_task::actor_motion_frame_sound)

// 0x09d2ce08 em20_sound_cue_dispatch: a0 the actor. The sound word +1036 from the sound bank
// while the actor passes the id test; the first pass of a new actor only starts the timelines;
// then the list of the layer-0 motion code (copied into +1986 when it changed) through the
// overlay's table, codes outside 1001 to 1111 none. The lists and the dispatcher leave through
// the end 0x09d2fe70 (ra reloaded), the dispatcher's no-list path through 0x09d2fe74.
KIT_ENTRIES(em20_sound_cue_dispatch,
           inner(0x09d2cea4), inner(0x09d2ced4), inner(0x09d2cf04), inner(0x09d2cf34), inner(0x09d2cf64),
           inner(0x09d2cfa8), inner(0x09d2cfec), inner(0x09d2d044), inner(0x09d2d0c4), inner(0x09d2d1d0),
           inner(0x09d2d250), inner(0x09d2d2d0), inner(0x09d2d378), inner(0x09d2d40c), inner(0x09d2d4c8),
           inner(0x09d2d534), inner(0x09d2d58c), inner(0x09d2d5bc), inner(0x09d2d5d0), inner(0x09d2d5e4),
           inner(0x09d2d5fc), inner(0x09d2d610), inner(0x09d2d624), inner(0x09d2d638), inner(0x09d2d640),
           inner(0x09d2d6ac), inner(0x09d2d718), inner(0x09d2d734), inner(0x09d2d8e0), inner(0x09d2d988),
           inner(0x09d2d9f4), inner(0x09d2da74), inner(0x09d2dacc), inner(0x09d2dc8c), inner(0x09d2ddd4),
           inner(0x09d2de40), inner(0x09d2deac), inner(0x09d2df54), inner(0x09d2e178), inner(0x09d2e1f8),
           inner(0x09d2e264), inner(0x09d2e284), inner(0x09d2e2a8), inner(0x09d2e2cc), inner(0x09d2e2e0),
           inner(0x09d2e2f4), inner(0x09d2e310), inner(0x09d2e324), inner(0x09d2e340), inner(0x09d2e354),
           inner(0x09d2e370), inner(0x09d2e384), inner(0x09d2e38c), inner(0x09d2e39c), inner(0x09d2e3b0),
           inner(0x09d2e3c4), inner(0x09d2e3d8), inner(0x09d2e3ec), inner(0x09d2e3f4), inner(0x09d2e4c4),
           inner(0x09d2e5bc), inner(0x09d2e628), inner(0x09d2e66c), inner(0x09d2e73c), inner(0x09d2e7d0),
           inner(0x09d2e864), inner(0x09d2e8bc), inner(0x09d2e914), inner(0x09d2ea98), inner(0x09d2eac8),
           inner(0x09d2eaf8), inner(0x09d2ec2c), inner(0x09d2ec84), inner(0x09d2ecb4), inner(0x09d2ed0c),
           inner(0x09d2ed64), inner(0x09d2edbc), inner(0x09d2edec), inner(0x09d2ee6c), inner(0x09d2eec4),
           inner(0x09d2ef1c), inner(0x09d2ef9c), inner(0x09d2f01c), inner(0x09d2f038), inner(0x09d2f108),
           inner(0x09d2f174), inner(0x09d2f1f4), inner(0x09d2f274), inner(0x09d2f330), inner(0x09d2f39c),
           inner(0x09d2f430), inner(0x09d2f4b0), inner(0x09d2f51c), inner(0x09d2f6c4), inner(0x09d2f758),
           inner(0x09d2f800), inner(0x09d2f8bc), inner(0x09d2fa18), inner(0x09d2fafc), inner(0x09d2fc1c),
           inner(0x09d2fc9c), inner(0x09d2fdbc), inner(0x09d2fe70), inner(0x09d2fe74));
// The lists are jumped to, not called, so they all run on this one frame; its saved s0 and s1 are
// what the caller gets back at the shared end.
constexpr kit::frame_layout FRAME_OF_EM20_SOUND_CUE_DISPATCH{
    SC_FRAME, {{R_RA, SC_RA}, {R_S1, SC_S1}, {R_S0, SC_S0}}};
// Runs once per pass in a fixed order: refresh the sound word, start the timeline state if needed,
// record the motion code, then jump to a list. A list makes all its cue calls on each pass and
// leaves it to the callee to compare frames, so the order of cues inside a list need not follow
// the frame numbers.
KIT_BODY(em20_sound_cue_dispatch) {
  KIT_BEGIN(em20_sound_cue_dispatch);
  KIT_FRAME_OPEN(FRAME_OF_EM20_SOUND_CUE_DISPATCH);
  reg(R_S1) = reg(R_A0);
  // s0 points at a block inside the actor, while the field constants count from the actor's start.
  // That is why the accesses below subtract EM20_MONSTER_MOTION_BLOCK again.
  reg(R_S0) = kit::add(reg(R_A0), EM20_MONSTER_MOTION_BLOCK);
  // The actor is still in a0 from the entry, so no argument is loaded here.
  KIT_CALL_NOADDR(600, eboot::actor_id666_matches_record);
  // Just the low byte of the result counts, and it must be exactly 1. Otherwise the sound word
  // keeps its earlier value, and the rest of the dispatcher still runs.
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(actor() + GAME_ACTOR_AREA);
    reg(R_A2) = BANK_SELECTOR;
    KIT_CALL_NOADDR(601, eboot::sound_group_byte_get);
    // The full 32 bits of v0 are stored. This comes before the cue calls, so a cue in the same
    // pass already finds the refreshed word in the actor.
    psp_store_u32(actor() + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  // State 0 becomes 1 and the pass ends without a cue and without recording the motion code; the
  // next pass does both. The sound word above has been refreshed even so.
  if (psp_load_u8(reg(R_S0) + EM20_MONSTER_TIMELINE_STATE - EM20_MONSTER_MOTION_BLOCK) == NOT_STARTED) {
    psp_store_u8(reg(R_S0) + EM20_MONSTER_TIMELINE_STATE - EM20_MONSTER_MOTION_BLOCK, RUNNING);
    goto end;
  }
  // The left side is zero-extended and the right side sign-extended. For a code of 0x8000 or more
  // they differ even after the copy, so the same halfword is stored again, which changes nothing.
  if (psp_load_u16(actor() + GAME_ACTOR_MOTION_ID) != kit::sext16(psp_load_u16(reg(R_S0) + EM20_MONSTER_MOTION_SEEN - EM20_MONSTER_MOTION_BLOCK))) {
    psp_store_u16(reg(R_S0) + EM20_MONSTER_MOTION_SEEN - EM20_MONSTER_MOTION_BLOCK, psp_load_u16(actor() + GAME_ACTOR_MOTION_ID));
  }
  // One unsigned comparison covers both ends of the range. Code 1000 gives 1000 - 1001, which
  // wraps to 0xFFFFFFFF and is refused; 1111 gives 110, the last index; 1112 gives 111 and is
  // refused.
  if (kit::sub(kit::sext16(psp_load_u16(reg(R_S0) + EM20_MONSTER_MOTION_SEEN - EM20_MONSTER_MOTION_BLOCK)), EM20_MOTION_CASES_FIRST) >= EM20_MOTION_CASES_COUNT) {
    // This path joins the end behind the reload of ra, so it has to reload ra itself.
    KIT_FRAME_RELOAD_RA();
    goto end_ra_loaded;
  }
  // The table holds one 4-byte address per code: 1001 reads offset 0 and 1003 offset 8. The range
  // check above must come first, as nothing here limits the index. A target also has to be among
  // the entries declared for this body.
  KIT_JUMP(psp_load_u32(EM20_SOUND_CUE_CASES +
                        4 * kit::sub(kit::sext16(psp_load_u16(reg(R_S0) + EM20_MONSTER_MOTION_SEEN - EM20_MONSTER_MOTION_BLOCK)), EM20_MOTION_CASES_FIRST)));

  // The simplest shape of a list: the same sound at frames 52 and 116, first at joint 20 and then
  // at joint 26.
  KIT_LABEL(0x09d2cea4);
  SC_CUE(1, 52, 1, 20); SC_CUE(2, 116, 1, 26);
  goto end;

  KIT_LABEL(0x09d2ced4);
  SC_CUE(3, 40, 6, 20); SC_CUE(4, 76, 6, 26);
  goto end;

  KIT_LABEL(0x09d2cf04);
  SC_CUE(5, 25, 1, 20); SC_CUE(6, 56, 1, 26);
  goto end;

  // The mirror of the list before it: the same frames 25 and 56 and the same sound, with joints 20
  // and 26 exchanged. A timing change in one probably belongs in the other too.
  KIT_LABEL(0x09d2cf34);
  SC_CUE(7, 25, 1, 26); SC_CUE(8, 56, 1, 20);
  goto end;

  KIT_LABEL(0x09d2cf64);
  SC_CUE(9, 6, 32, 35); SC_CUE(10, 14, 1, 26); SC_CUE(11, 38, 1, 20);
  goto end;

  // Mirrors the preceding list in the same way: the cue at joint 35 stays, and the cues at frames
  // 14 and 38 exchange joints 26 and 20.
  KIT_LABEL(0x09d2cfa8);
  SC_CUE(12, 6, 32, 35); SC_CUE(13, 14, 1, 20); SC_CUE(14, 38, 1, 26);
  goto end;

  // Two cues share frame 6, at joints 35 and 26, and the cue for frame 28 stands after the one for
  // 76: each call is tested by itself.
  KIT_LABEL(0x09d2cfec);
  SC_CUE(15, 6, 89, 35); SC_CUE(16, 6, 4, 26); SC_CUE(17, 76, 0, 20); SC_CUE(18, 28, 18, 20);
  goto end;

  // Cues in pairs four frames apart at joints 6 and 12. The leading joint alternates: 6 at frame
  // 14, 12 at frame 66, 6 again at frame 122.
  KIT_LABEL(0x09d2d044);
  SC_CUE(19, 14, 11, 6); SC_CUE(20, 18, 11, 12); SC_CUE(21, 70, 11, 6); SC_CUE(22, 66, 11, 12);
  SC_CUE(23, 122, 11, 6); SC_CUE(24, 126, 11, 12);
  goto end;

  // Two strands one after the other: sound 12 at joints 6 and 12 up to frame 64, then groups of
  // sounds 26, 25, 25 at joints 34, 12 and 6, starting again from frame 4.
  KIT_LABEL(0x09d2d0c4);
  SC_CUE(25, 6, 12, 6); SC_CUE(26, 4, 12, 12); SC_CUE(27, 64, 12, 6); SC_CUE(28, 60, 12, 12);
  SC_CUE(29, 4, 26, 34); SC_CUE(30, 6, 25, 12); SC_CUE(31, 10, 25, 6); SC_CUE(32, 36, 26, 34);
  SC_CUE(33, 38, 25, 12); SC_CUE(34, 40, 25, 6); SC_CUE(35, 70, 26, 34); SC_CUE(36, 72, 25, 12);
  SC_CUE(37, 76, 25, 6);
  goto end;

  KIT_LABEL(0x09d2d1d0);
  SC_CUE(38, 14, 15, 6); SC_CUE(39, 18, 15, 12); SC_CUE(40, 44, 15, 6); SC_CUE(41, 40, 15, 12);
  SC_CUE(42, 66, 15, 6); SC_CUE(43, 70, 15, 12);
  goto end;

  // Two groups of three, each running through joints 34, 12 and 6 in steps of four frames: 10, 14,
  // 18 and then 42, 46, 50.
  KIT_LABEL(0x09d2d250);
  SC_CUE(44, 10, 26, 34); SC_CUE(45, 14, 25, 12); SC_CUE(46, 18, 25, 6); SC_CUE(47, 42, 25, 34);
  SC_CUE(48, 46, 25, 12); SC_CUE(49, 50, 25, 6);
  goto end;

  // Four pairs at joints 6 and 12, four frames apart; in the third, joint 12 leads with frame 138
  // against 142.
  KIT_LABEL(0x09d2d2d0);
  SC_CUE(50, 4, 12, 6); SC_CUE(51, 8, 12, 12); SC_CUE(52, 58, 11, 6); SC_CUE(53, 62, 11, 12);
  SC_CUE(54, 142, 11, 6); SC_CUE(55, 138, 11, 12); SC_CUE(56, 212, 11, 6); SC_CUE(57, 216, 11, 12);
  goto end;

  KIT_LABEL(0x09d2d378);
  SC_CUE(58, 8, 79, 35); SC_CUE(59, 46, 81, 35); SC_CUE(60, 82, 81, 35); SC_CUE(61, 28, 6, 20);
  SC_CUE(62, 62, 6, 26); SC_CUE(63, 48, 24, 35); SC_CUE(64, 84, 24, 35);
  goto end;

  // Four pairs four frames apart, the first with sound 13 and the others with 11, plus one single
  // cue at frame 42 that is listed last.
  KIT_LABEL(0x09d2d40c);
  SC_CUE(65, 26, 13, 6); SC_CUE(66, 30, 13, 12); SC_CUE(67, 82, 11, 6); SC_CUE(68, 86, 11, 12);
  SC_CUE(69, 136, 11, 6); SC_CUE(70, 140, 11, 12); SC_CUE(71, 182, 11, 6); SC_CUE(72, 186, 11, 12);
  SC_CUE(73, 42, 7, 26);
  goto end;

  KIT_LABEL(0x09d2d4c8);
  SC_CUE(74, 2, 11, 6); SC_CUE(75, 6, 11, 12); SC_CUE(76, 4, 1, 20); SC_CUE(77, 12, 9, 26);
  SC_CUE(78, 98, 3, 20);
  goto end;

  KIT_LABEL(0x09d2d534);
  SC_CUE(79, 30, 19, 0); SC_CUE(80, 2, 32, 35); SC_CUE(81, 4, 14, 12); SC_CUE(82, 8, 14, 6);
  goto end;

  KIT_LABEL(0x09d2d58c);  // kinds 20 and 39: three cues; every other kind: four
  // Loaded before the kind test because the first cue of both arms is a FIRST form and does not
  // load a0 itself.
  reg(R_A0) = actor();
  if (kind_20_or_39()) {
    SC_CUE_FIRST_AT(0x09d2d5bc, 2, 85, 35);
    SC_CUE_AT(0x09d2d5d0, 182, 85, 35);
    SC_CUE_AT(0x09d2d5e4, 364, 85, 35);
    goto end;
  }
  // The three cues of the other arm again, then sound 56 at frame 126. They are written twice
  // because each call has its own resume entry among the declared ones; merging the arms would
  // leave entries without code.
  SC_CUE_FIRST_AT(0x09d2d5fc, 2, 85, 35);
  SC_CUE_AT(0x09d2d610, 182, 85, 35);
  SC_CUE_AT(0x09d2d624, 364, 85, 35);
  SC_CUE_AT(0x09d2d638, 126, 56, 35);
  goto end;

  // Three cues fall on frame 4: sound 87 at joint 35, and sounds 23 and 19 both at joint 0. Each
  // needs a call of its own, since a call carries one sound.
  KIT_LABEL(0x09d2d640);
  SC_CUE(83, 4, 87, 35); SC_CUE(84, 70, 0, 26); SC_CUE(85, 142, 3, 20); SC_CUE(86, 4, 23, 0);
  SC_CUE(87, 4, 19, 0);
  goto end;

  KIT_LABEL(0x09d2d6ac);
  SC_CUE(88, 4, 87, 35); SC_CUE(89, 70, 45, 35); SC_CUE(90, 126, 3, 26); SC_CUE(91, 182, 3, 20);
  SC_CUE(92, 56, 22, 0);
  goto end;

  KIT_LABEL(0x09d2d718);
  SC_CUE(93, 36, 87, 35);
  goto end;

  // Several strands in sequence, each in rising frame order: joints 20 and 26, then 12 and 6, then
  // joint 0 and joint 35. To find what sounds around one frame, all strands have to be read.
  KIT_LABEL(0x09d2d734);
  SC_CUE(94, 2, 75, 35); SC_CUE(95, 50, 2, 20); SC_CUE(96, 58, 6, 26); SC_CUE(97, 84, 1, 26);
  SC_CUE(98, 104, 4, 20); SC_CUE(99, 124, 17, 26); SC_CUE(100, 204, 6, 26); SC_CUE(101, 210, 2, 26);
  SC_CUE(102, 254, 18, 20); SC_CUE(103, 288, 2, 26); SC_CUE(104, 32, 15, 12); SC_CUE(105, 36, 15, 6);
  SC_CUE(106, 128, 15, 12); SC_CUE(107, 132, 15, 6); SC_CUE(108, 290, 14, 12); SC_CUE(109, 294, 14, 6);
  SC_CUE(110, 2, 21, 0); SC_CUE(111, 48, 33, 35); SC_CUE(112, 128, 34, 35); SC_CUE(113, 184, 36, 35);
  SC_CUE(114, 288, 34, 35);
  goto end;

  KIT_LABEL(0x09d2d8e0);
  SC_CUE(115, 36, 76, 35); SC_CUE(116, 70, 34, 35); SC_CUE(117, 20, 0, 26); SC_CUE(118, 40, 0, 20);
  SC_CUE(119, 60, 21, 34); SC_CUE(120, 60, 12, 12); SC_CUE(121, 12, 12, 6); SC_CUE(122, 166, 0, 26);
  goto end;

  KIT_LABEL(0x09d2d988);
  SC_CUE(123, 30, 72, 35); SC_CUE(124, 12, 12, 26); SC_CUE(125, 28, 2, 26); SC_CUE(126, 46, 3, 20);
  SC_CUE(127, 72, 1, 26);
  goto end;

  KIT_LABEL(0x09d2d9f4);
  SC_CUE(128, 4, 87, 35); SC_CUE(129, 72, 22, 0); SC_CUE(130, 164, 9, 0); SC_CUE(131, 144, 3, 12);
  SC_CUE(132, 136, 14, 6); SC_CUE(133, 178, 4, 34);
  goto end;

  KIT_LABEL(0x09d2da74);
  SC_CUE(134, 2, 87, 35); SC_CUE(135, 2, 23, 0); SC_CUE(136, 64, 3, 26); SC_CUE(137, 102, 16, 26);
  goto end;

  KIT_LABEL(0x09d2dacc);
  SC_CUE(138, 42, 13, 6); SC_CUE(139, 46, 13, 12); SC_CUE(140, 102, 13, 6); SC_CUE(141, 106, 13, 12);
  SC_CUE(142, 136, 10, 6); SC_CUE(143, 140, 10, 12); SC_CUE(144, 140, 39, 35); SC_CUE(145, 2, 19, 0);
  SC_CUE(146, 52, 4, 26); SC_CUE(147, 58, 5, 26); SC_CUE(148, 112, 26, 34); SC_CUE(149, 116, 27, 12);
  SC_CUE(150, 120, 27, 6); SC_CUE(151, 142, 26, 34); SC_CUE(152, 148, 27, 12); SC_CUE(153, 150, 27, 6);
  SC_CUE(154, 176, 26, 34); SC_CUE(155, 180, 27, 12); SC_CUE(156, 184, 27, 6); SC_CUE(157, 176, 26, 34);
  SC_CUE(158, 214, 27, 12); SC_CUE(159, 218, 27, 6);
  goto end;

  // Strands again: joint 35 alone, the pairs at joints 6 and 12 four frames apart up to frame 96,
  // then joints 26 and 20 in turn from frame 18 to 142.
  KIT_LABEL(0x09d2dc8c);
  SC_CUE(160, 12, 39, 35); SC_CUE(161, 2, 15, 6); SC_CUE(162, 6, 15, 12); SC_CUE(163, 22, 14, 6);
  SC_CUE(164, 26, 14, 12); SC_CUE(165, 52, 10, 6); SC_CUE(166, 56, 10, 12); SC_CUE(167, 92, 10, 6);
  SC_CUE(168, 96, 10, 12); SC_CUE(169, 18, 17, 26); SC_CUE(170, 22, 16, 20); SC_CUE(171, 48, 6, 26);
  SC_CUE(172, 52, 8, 20); SC_CUE(173, 92, 6, 26); SC_CUE(174, 112, 6, 20); SC_CUE(175, 142, 6, 26);
  goto end;

  KIT_LABEL(0x09d2ddd4);
  SC_CUE(176, 8, 75, 35); SC_CUE(177, 14, 15, 12); SC_CUE(178, 30, 20, 42); SC_CUE(179, 42, 0, 20);
  SC_CUE(180, 72, 1, 26);
  goto end;

  // The mirror of the list before it: joint 12 becomes 6, and joints 20 and 26 change places,
  // while the cues at joints 35 and 42 are the same.
  KIT_LABEL(0x09d2de40);
  SC_CUE(181, 8, 75, 35); SC_CUE(182, 14, 15, 6); SC_CUE(183, 30, 20, 42); SC_CUE(184, 42, 0, 26);
  SC_CUE(185, 72, 1, 20);
  goto end;

  KIT_LABEL(0x09d2deac);
  SC_CUE(186, 28, 11, 6); SC_CUE(187, 32, 11, 12); SC_CUE(188, 6, 26, 34); SC_CUE(189, 10, 27, 12);
  SC_CUE(190, 14, 27, 6); SC_CUE(191, 38, 26, 34); SC_CUE(192, 42, 27, 12); SC_CUE(193, 50, 27, 6);
  goto end;

  // The longest list, with 27 cues. From the tenth cue on they form six groups that start 30
  // frames apart, at 4, 34, 64, 94, 124 and 154: joints 34 and 12 on the starting frame, joint 6
  // four frames later.
  KIT_LABEL(0x09d2df54);
  SC_CUE(194, 22, 79, 35); SC_CUE(195, 4, 13, 6); SC_CUE(196, 8, 13, 12); SC_CUE(197, 50, 13, 6);
  SC_CUE(198, 54, 13, 12); SC_CUE(199, 98, 11, 6); SC_CUE(200, 102, 11, 12); SC_CUE(201, 152, 11, 6);
  SC_CUE(202, 156, 11, 12); SC_CUE(203, 4, 28, 34); SC_CUE(204, 4, 29, 12); SC_CUE(205, 8, 29, 6);
  SC_CUE(206, 34, 30, 34); SC_CUE(207, 34, 29, 12); SC_CUE(208, 38, 29, 6); SC_CUE(209, 64, 30, 34);
  SC_CUE(210, 64, 29, 12); SC_CUE(211, 68, 29, 6); SC_CUE(212, 94, 28, 34); SC_CUE(213, 94, 27, 12);
  SC_CUE(214, 98, 27, 6); SC_CUE(215, 124, 26, 34); SC_CUE(216, 124, 29, 12); SC_CUE(217, 128, 29, 6);
  SC_CUE(218, 154, 26, 34); SC_CUE(219, 154, 29, 12); SC_CUE(220, 158, 29, 6);
  goto end;

  KIT_LABEL(0x09d2e178);
  SC_CUE(221, 22, 79, 35); SC_CUE(222, 4, 22, 0); SC_CUE(223, 16, 18, 20); SC_CUE(224, 26, 3, 20);
  SC_CUE(225, 76, 18, 20); SC_CUE(226, 22, 24, 35);
  goto end;

  KIT_LABEL(0x09d2e1f8);
  SC_CUE(227, 2, 34, 35); SC_CUE(228, 34, 34, 35); SC_CUE(229, 64, 34, 35); SC_CUE(230, 114, 32, 35);
  SC_CUE(231, 16, 1, 20);
  goto end;

  KIT_LABEL(0x09d2e264);  // kinds 20 and 39: cues, three more by the switch byte, three drawn sounds
  // Needed by the first cue of either arm, so it stands before the branch.
  reg(R_A0) = actor();
  // The test is inverted: kinds 20 and 39 fall through, the others jump ahead to the second arm.
  if (!kind_20_or_39()) goto other_kinds_2e264;
  KIT_LABEL(0x09d2e284);
  SC_CUE_FIRST(232, 4, 22, 0);
  SC_CUE_AT(0x09d2e2a8, 32, 32, 35);
  // The byte must be exactly 1, the value em20_setup stores; with any other value these three cues
  // are left out and the draws below still run.
  if (psp_load_u8(reg(R_S0) + EM20_MONSTER_REACT_SWITCH - EM20_MONSTER_MOTION_BLOCK) == 1) {
    SC_CUE_AT(0x09d2e2cc, 88, 56, 34);
    SC_CUE_AT(0x09d2e2e0, 146, 56, 34);
    SC_CUE_AT(0x09d2e2f4, 198, 56, 34);
  }
  // The draw is made on each pass through this arm, not just when frame 68 is reached, so moving
  // or skipping it would change how often the random source is used. It offers sound 50 or 51.
  KIT_CALL_WITH((0x09d2e310) - 8u, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 50, PICK_WEIGHT, 51, PICK_WEIGHT);
  // Takes the drawn sound straight from v0, so no other call may come between the draw and this
  // cue.
  KIT_CALL_WITH((0x09d2e324) - 8u, game_task::actor_motion_frame_sound, actor(), 68, reg(R_V0), 35);
  // The second draw offers 52 or 51, for frame 182.
  KIT_CALL_WITH((0x09d2e340) - 8u, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 52, PICK_WEIGHT, 51, PICK_WEIGHT);
  KIT_CALL_WITH((0x09d2e354) - 8u, game_task::actor_motion_frame_sound, actor(), 182, reg(R_V0), 35);
  // The third draw offers 52 or 50, for frame 136. Over the three draws, sounds 50, 51 and 52 are
  // each offered twice. The draws are independent calls, so the same sound can come up more than
  // once.
  KIT_CALL_WITH((0x09d2e370) - 8u, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 52, PICK_WEIGHT, 50, PICK_WEIGHT);
  KIT_CALL_WITH((0x09d2e384) - 8u, game_task::actor_motion_frame_sound, actor(), 136, reg(R_V0), 35);
  goto end;
// The arm of the other kinds has its own frames and sounds, with no draw and no look at the switch
// byte. Its first cue in the list is the last in time, at frame 252.
other_kinds_2e264:
  KIT_LABEL(0x09d2e38c);
  SC_CUE_FIRST_AT(0x09d2e39c, 252, 79, 35);
  SC_CUE_AT(0x09d2e3b0, 56, 18, 26);
  SC_CUE_AT(0x09d2e3c4, 88, 6, 26);
  SC_CUE_AT(0x09d2e3d8, 150, 40, 35);
  SC_CUE_AT(0x09d2e3ec, 238, 22, 0);
  goto end;

  KIT_LABEL(0x09d2e3f4);
  SC_CUE(233, 72, 79, 35); SC_CUE(234, 22, 40, 35); SC_CUE(235, 6, 20, 34); SC_CUE(236, 22, 0, 26);
  SC_CUE(237, 58, 15, 6); SC_CUE(238, 62, 15, 12); SC_CUE(239, 106, 11, 6); SC_CUE(240, 110, 11, 12);
  SC_CUE(241, 172, 11, 6); SC_CUE(242, 176, 11, 12);
  goto end;

  // Frame 28 requests sounds 4 and 5 together at joint 26, and frame 132 appears twice at joint
  // 35, with sounds 79 and 41.
  KIT_LABEL(0x09d2e4c4);
  SC_CUE(243, 132, 79, 35); SC_CUE(244, 2, 18, 0); SC_CUE(245, 28, 4, 26); SC_CUE(246, 56, 4, 20);
  SC_CUE(247, 28, 5, 26); SC_CUE(248, 120, 4, 20); SC_CUE(249, 264, 4, 26); SC_CUE(250, 4, 20, 35);
  SC_CUE(251, 64, 40, 35); SC_CUE(252, 132, 41, 35); SC_CUE(253, 10, 12, 12); SC_CUE(254, 16, 12, 6);
  goto end;

  KIT_LABEL(0x09d2e5bc);
  SC_CUE(255, 76, 32, 35); SC_CUE(256, 12, 18, 20); SC_CUE(257, 46, 8, 20); SC_CUE(258, 2, 13, 6);
  SC_CUE(259, 4, 13, 12);
  goto end;

  KIT_LABEL(0x09d2e628);
  SC_CUE(260, 12, 22, 0); SC_CUE(261, 6, 34, 35); SC_CUE(262, 104, 3, 26);
  goto end;

  // Three cues fall on frame 48: sound 6 at joint 26, and sounds 17 and 3 both at joint 20.
  KIT_LABEL(0x09d2e66c);
  SC_CUE(263, 6, 83, 35); SC_CUE(264, 72, 19, 42); SC_CUE(265, 48, 6, 26); SC_CUE(266, 48, 17, 20);
  SC_CUE(267, 48, 3, 20); SC_CUE(268, 116, 3, 20); SC_CUE(269, 148, 3, 26); SC_CUE(270, 196, 3, 26);
  SC_CUE(271, 52, 12, 6); SC_CUE(272, 56, 13, 12);
  goto end;

  KIT_LABEL(0x09d2e73c);
  SC_CUE(273, 6, 83, 35); SC_CUE(274, 10, 18, 26); SC_CUE(275, 38, 6, 26); SC_CUE(276, 78, 4, 20);
  SC_CUE(277, 172, 3, 26); SC_CUE(278, 110, 3, 20); SC_CUE(279, 90, 21, 0);
  goto end;

  KIT_LABEL(0x09d2e7d0);
  SC_CUE(280, 4, 79, 35); SC_CUE(281, 86, 31, 35); SC_CUE(282, 16, 3, 20); SC_CUE(283, 4, 13, 6);
  SC_CUE(284, 8, 13, 12); SC_CUE(285, 98, 19, 42); SC_CUE(286, 126, 3, 26);
  goto end;

  KIT_LABEL(0x09d2e864);
  SC_CUE(287, 4, 82, 35); SC_CUE(288, 4, 19, 0); SC_CUE(289, 76, 31, 35); SC_CUE(290, 14, 0, 26);
  goto end;

  // Opens with the same two cues at frame 4 as the list before it and differs in the rest: frames
  // 118 and 122 here, 76 and 14 there.
  KIT_LABEL(0x09d2e8bc);
  SC_CUE(291, 4, 82, 35); SC_CUE(292, 4, 19, 0); SC_CUE(293, 118, 32, 35); SC_CUE(294, 122, 0, 26);
  goto end;

  // Frames run up to 322, but the strands overlap: frame 62 has sound 4 at joint 44 and, further
  // down, sound 9 at joint 0.
  KIT_LABEL(0x09d2e914);
  SC_CUE(295, 4, 84, 35); SC_CUE(296, 168, 42, 35); SC_CUE(297, 4, 39, 44); SC_CUE(298, 252, 32, 35);
  SC_CUE(299, 304, 39, 35); SC_CUE(300, 62, 4, 44); SC_CUE(301, 18, 18, 20); SC_CUE(302, 44, 6, 26);
  SC_CUE(303, 58, 16, 26); SC_CUE(304, 210, 3, 26); SC_CUE(305, 322, 3, 26); SC_CUE(306, 62, 9, 0);
  SC_CUE(307, 74, 9, 0); SC_CUE(308, 100, 18, 0); SC_CUE(309, 162, 18, 0); SC_CUE(310, 14, 12, 6);
  SC_CUE(311, 18, 12, 12); SC_CUE(312, 286, 13, 6); SC_CUE(313, 290, 13, 12);
  goto end;

  KIT_LABEL(0x09d2ea98);
  SC_CUE(314, 4, 82, 35); SC_CUE(315, 4, 19, 0);
  goto end;

  KIT_LABEL(0x09d2eac8);
  SC_CUE(316, 70, 85, 35); SC_CUE(317, 70, 23, 0);
  goto end;

  // Reaches to frame 402. At frame 264 sounds 9 and 7 are both requested at joint 0.
  KIT_LABEL(0x09d2eaf8);
  SC_CUE(318, 24, 82, 35); SC_CUE(319, 28, 2, 26); SC_CUE(320, 48, 4, 20); SC_CUE(321, 220, 16, 26);
  SC_CUE(322, 30, 22, 0); SC_CUE(323, 264, 9, 0); SC_CUE(324, 264, 7, 0); SC_CUE(325, 276, 23, 0);
  SC_CUE(326, 384, 22, 0); SC_CUE(327, 140, 40, 35); SC_CUE(328, 180, 44, 35); SC_CUE(329, 314, 47, 35);
  SC_CUE(330, 402, 43, 35); SC_CUE(331, 372, 15, 6); SC_CUE(332, 374, 14, 12);
  goto end;

  KIT_LABEL(0x09d2ec2c);
  SC_CUE(333, 4, 82, 0); SC_CUE(334, 4, 19, 42); SC_CUE(335, 24, 9, 0); SC_CUE(336, 24, 17, 0);
  goto end;

  KIT_LABEL(0x09d2ec84);
  SC_CUE(337, 8, 22, 0); SC_CUE(338, 58, 42, 35);
  goto end;

  KIT_LABEL(0x09d2ecb4);
  SC_CUE(339, 4, 22, 35); SC_CUE(340, 30, 32, 35); SC_CUE(341, 48, 1, 20); SC_CUE(342, 70, 1, 26);
  goto end;

  // The mirror of the preceding list: the two cues at joint 35 stay, and frames 48 and 70 exchange
  // joints 20 and 26.
  KIT_LABEL(0x09d2ed0c);
  SC_CUE(343, 4, 22, 35); SC_CUE(344, 30, 32, 35); SC_CUE(345, 48, 1, 26); SC_CUE(346, 70, 1, 20);
  goto end;

  // Has the same four cues as the list at 0x09d2ec2c but is an entry of its own, so a change to
  // one does not reach the other.
  KIT_LABEL(0x09d2ed64);
  SC_CUE(347, 4, 82, 0); SC_CUE(348, 4, 19, 42); SC_CUE(349, 24, 9, 0); SC_CUE(350, 24, 17, 0);
  goto end;

  KIT_LABEL(0x09d2edbc);
  SC_CUE(351, 16, 95, 35); SC_CUE(352, 12, 1, 26);
  goto end;

  KIT_LABEL(0x09d2edec);
  SC_CUE(353, 4, 83, 35); SC_CUE(354, 20, 11, 12); SC_CUE(355, 58, 20, 0); SC_CUE(356, 88, 28, 34);
  SC_CUE(357, 88, 27, 6); SC_CUE(358, 92, 27, 12);
  goto end;

  KIT_LABEL(0x09d2ee6c);
  SC_CUE(359, 10, 9, 0); SC_CUE(360, 10, 7, 42); SC_CUE(361, 12, 17, 0); SC_CUE(362, 4, 44, 35);
  goto end;

  KIT_LABEL(0x09d2eec4);
  SC_CUE(363, 12, 36, 35); SC_CUE(364, 36, 34, 35); SC_CUE(365, 102, 34, 35); SC_CUE(366, 164, 34, 35);
  goto end;

  KIT_LABEL(0x09d2ef1c);
  SC_CUE(367, 38, 85, 35); SC_CUE(368, 2, 22, 34); SC_CUE(369, 100, 23, 34); SC_CUE(370, 200, 32, 35);
  SC_CUE(371, 28, 3, 26); SC_CUE(372, 320, 3, 26);
  goto end;

  // Equal to the list before it except for sound 3 at frames 28 and 320, which comes from joint 20
  // here and from joint 26 there.
  KIT_LABEL(0x09d2ef9c);
  SC_CUE(373, 38, 85, 35); SC_CUE(374, 2, 22, 34); SC_CUE(375, 100, 23, 34); SC_CUE(376, 200, 32, 35);
  SC_CUE(377, 28, 3, 20); SC_CUE(378, 320, 3, 20);
  goto end;

  KIT_LABEL(0x09d2f01c);
  SC_CUE(379, 4, 22, 0);
  goto end;

  KIT_LABEL(0x09d2f038);
  SC_CUE(380, 22, 13, 6); SC_CUE(381, 26, 13, 12); SC_CUE(382, 52, 10, 6); SC_CUE(383, 56, 14, 12);
  SC_CUE(384, 78, 14, 6); SC_CUE(385, 74, 10, 12); SC_CUE(386, 88, 12, 6); SC_CUE(387, 92, 12, 12);
  SC_CUE(388, 32, 5, 26); SC_CUE(389, 28, 0, 20);
  goto end;

  // Frame 4 starts joints 34 and 6 together, and joint 12 follows at frame 8; the later cues at
  // frames 34 and 64 use joint 34 alone.
  KIT_LABEL(0x09d2f108);
  SC_CUE(390, 4, 26, 34); SC_CUE(391, 8, 27, 12); SC_CUE(392, 4, 27, 6); SC_CUE(393, 34, 28, 34);
  SC_CUE(394, 64, 28, 34);
  goto end;

  // Three pairs at joints 6 and 12, four frames apart: 32 and 36, 74 and 78, 124 and 128. The last
  // pair changes from sound 13 to 11.
  KIT_LABEL(0x09d2f174);
  SC_CUE(395, 32, 13, 6); SC_CUE(396, 36, 13, 12); SC_CUE(397, 74, 13, 6); SC_CUE(398, 78, 13, 12);
  SC_CUE(399, 124, 11, 6); SC_CUE(400, 128, 11, 12);
  goto end;

  KIT_LABEL(0x09d2f1f4);
  SC_CUE(401, 4, 17, 35); SC_CUE(402, 16, 6, 20); SC_CUE(403, 16, 15, 6); SC_CUE(404, 20, 15, 12);
  SC_CUE(405, 22, 53, 35); SC_CUE(406, 56, 6, 26);
  goto end;

  KIT_LABEL(0x09d2f274);
  SC_CUE(407, 2, 16, 0); SC_CUE(408, 10, 9, 0); SC_CUE(409, 40, 17, 0); SC_CUE(410, 76, 3, 20);
  SC_CUE(411, 114, 3, 26); SC_CUE(412, 164, 1, 20); SC_CUE(413, 176, 12, 6); SC_CUE(414, 180, 12, 12);
  SC_CUE(415, 204, 1, 26);
  goto end;

  KIT_LABEL(0x09d2f330);
  SC_CUE(416, 4, 16, 0); SC_CUE(417, 10, 18, 0); SC_CUE(418, 20, 9, 0); SC_CUE(419, 4, 39, 35);
  SC_CUE(420, 4, 42, 35);
  goto end;

  // Three cues share frame 4, but they stand first, fourth and last in the list.
  KIT_LABEL(0x09d2f39c);
  SC_CUE(421, 4, 80, 35); SC_CUE(422, 22, 18, 0); SC_CUE(423, 72, 18, 0); SC_CUE(424, 4, 12, 6);
  SC_CUE(425, 8, 12, 12); SC_CUE(426, 48, 19, 0); SC_CUE(427, 4, 22, 0);
  goto end;

  KIT_LABEL(0x09d2f430);
  SC_CUE(428, 4, 82, 35); SC_CUE(429, 34, 22, 6); SC_CUE(430, 38, 22, 12); SC_CUE(431, 98, 4, 34);
  SC_CUE(432, 108, 3, 34); SC_CUE(433, 4, 43, 35);
  goto end;

  KIT_LABEL(0x09d2f4b0);
  SC_CUE(434, 4, 80, 35); SC_CUE(435, 4, 22, 6); SC_CUE(436, 8, 22, 12); SC_CUE(437, 108, 3, 34);
  SC_CUE(438, 70, 32, 35);
  goto end;

  KIT_LABEL(0x09d2f51c);  // five more cues while the switch byte is 1
  SC_CUE(439, 46, 79, 35); SC_CUE(440, 4, 22, 35); SC_CUE(441, 36, 13, 6); SC_CUE(442, 40, 13, 12);
  SC_CUE(443, 146, 52, 35); SC_CUE(444, 178, 51, 35); SC_CUE(445, 210, 52, 35); SC_CUE(446, 38, 18, 20);
  SC_CUE(447, 108, 0, 20); SC_CUE(448, 132, 0, 20); SC_CUE(449, 142, 6, 20); SC_CUE(450, 186, 6, 26);
  SC_CUE(451, 220, 6, 20); SC_CUE(452, 224, 0, 26); SC_CUE(453, 252, 0, 20);
  // Leaves after the fifteen common cues unless the byte is exactly 1. The five that follow repeat
  // sound 56 at joint 34, as the switched cues of the list at 0x09d2e264 do.
  if (psp_load_u8(reg(R_S0) + EM20_MONSTER_REACT_SWITCH - EM20_MONSTER_MOTION_BLOCK) != 1) goto end;
  SC_CUE(454, 120, 56, 34); SC_CUE(455, 152, 56, 34); SC_CUE(456, 186, 56, 34); SC_CUE(457, 222, 56, 34);
  SC_CUE(458, 288, 56, 34);
  goto end;

  KIT_LABEL(0x09d2f6c4);
  SC_CUE(459, 4, 79, 35); SC_CUE(460, 4, 13, 6); SC_CUE(461, 8, 13, 12); SC_CUE(462, 324, 13, 6);
  SC_CUE(463, 36, 13, 12); SC_CUE(464, 54, 6, 26); SC_CUE(465, 54, 7, 20);
  goto end;

  // Sounds 50 and 51 alternate at joint 35 at frames 28, 50, 70 and 90; the cues at joints 26 and
  // 20 are a separate strand.
  KIT_LABEL(0x09d2f758);
  SC_CUE(466, 4, 92, 35); SC_CUE(467, 28, 50, 35); SC_CUE(468, 50, 51, 35); SC_CUE(469, 70, 50, 35);
  SC_CUE(470, 90, 51, 35); SC_CUE(471, 28, 5, 26); SC_CUE(472, 28, 18, 20); SC_CUE(473, 64, 1, 26);
  goto end;

  KIT_LABEL(0x09d2f800);
  SC_CUE(474, 4, 94, 35); SC_CUE(475, 78, 50, 35); SC_CUE(476, 104, 51, 35); SC_CUE(477, 28, 2, 20);
  SC_CUE(478, 52, 6, 26); SC_CUE(479, 76, 6, 20); SC_CUE(480, 100, 6, 26); SC_CUE(481, 36, 13, 6);
  SC_CUE(482, 40, 13, 12);
  goto end;

  // Sound 41 is followed by sound 24 at the same joint four times, at frames 72 and 74, 140 and
  // 148, 232 and 238, 288 and 294. The gap varies, so the pairs cannot be generated with one fixed
  // step.
  KIT_LABEL(0x09d2f8bc);
  SC_CUE(483, 4, 22, 0); SC_CUE(484, 28, 6, 26); SC_CUE(485, 52, 6, 20); SC_CUE(486, 72, 41, 35);
  SC_CUE(487, 74, 24, 35); SC_CUE(488, 140, 41, 35); SC_CUE(489, 148, 24, 35); SC_CUE(490, 258, 4, 20);
  SC_CUE(491, 282, 6, 20); SC_CUE(492, 232, 41, 35); SC_CUE(493, 238, 24, 35); SC_CUE(494, 288, 41, 35);
  SC_CUE(495, 294, 24, 35); SC_CUE(496, 390, 1, 20); SC_CUE(497, 376, 32, 35); SC_CUE(498, 400, 0, 20);
  SC_CUE(499, 420, 0, 26);
  goto end;

  // The alternation of sounds 50 and 51 again, here at frames 50, 74, 96 and 116.
  KIT_LABEL(0x09d2fa18);
  SC_CUE(500, 18, 76, 35); SC_CUE(501, 4, 18, 20); SC_CUE(502, 50, 50, 35); SC_CUE(503, 74, 51, 35);
  SC_CUE(504, 96, 50, 35); SC_CUE(505, 116, 51, 35); SC_CUE(506, 8, 6, 20); SC_CUE(507, 48, 6, 26);
  SC_CUE(508, 90, 1, 26); SC_CUE(509, 16, 13, 6); SC_CUE(510, 20, 12, 12);
  goto end;

  // Sounds 57 and 58 are requested on the same frame and joint, 38 and 34, by two calls. One cue
  // stands at frame 0, the lowest frame used in the lists.
  KIT_LABEL(0x09d2fafc);
  SC_CUE(511, 18, 94, 35); SC_CUE(512, 140, 36, 35); SC_CUE(513, 38, 57, 34); SC_CUE(514, 38, 58, 34);
  SC_CUE(515, 0, 22, 0); SC_CUE(516, 22, 13, 6); SC_CUE(517, 26, 13, 12); SC_CUE(518, 140, 12, 6);
  SC_CUE(519, 144, 12, 12); SC_CUE(520, 34, 5, 26); SC_CUE(521, 34, 5, 20); SC_CUE(522, 134, 1, 26);
  SC_CUE(523, 166, 1, 20); SC_CUE(524, 194, 0, 26);
  goto end;

  KIT_LABEL(0x09d2fc1c);
  SC_CUE(525, 0, 22, 0); SC_CUE(526, 14, 18, 26); SC_CUE(527, 18, 44, 35); SC_CUE(528, 412, 32, 35);
  SC_CUE(529, 200, 55, 35); SC_CUE(530, 304, 22, 34);
  goto end;

  KIT_LABEL(0x09d2fc9c);
  SC_CUE(531, 16, 94, 35); SC_CUE(532, 54, 39, 35); SC_CUE(533, 182, 35, 35); SC_CUE(534, 4, 23, 0);
  SC_CUE(535, 4, 22, 0); SC_CUE(536, 136, 22, 0); SC_CUE(537, 32, 20, 35); SC_CUE(538, 162, 3, 20);
  SC_CUE(539, 204, 6, 26); SC_CUE(540, 218, 6, 20); SC_CUE(541, 68, 12, 12); SC_CUE(542, 84, 13, 6);
  SC_CUE(543, 172, 13, 12); SC_CUE(544, 176, 13, 6);
  goto end;

  // Sound 59 comes four times at joint 44, at frames 64, 120, 174 and 238, apart from the cues of
  // the other joints.
  KIT_LABEL(0x09d2fdbc);  // the last member: its last cue returns into the end
  SC_CUE(545, 70, 93, 35); SC_CUE(546, 128, 54, 35); SC_CUE(547, 52, 4, 20); SC_CUE(548, 246, 1, 26);
  SC_CUE(549, 64, 59, 44); SC_CUE(550, 120, 59, 44); SC_CUE(551, 174, 59, 44); SC_CUE(552, 238, 59, 44);
  // The resume entry of this cue is the shared end itself, 0x09d2fe70, with the call at
  // 0x09d2fe68. There is no goto because control falls into the end, so nothing may be put between
  // this line and the label.
  SC_CUE_AT(0x09d2fe70, 28, 23, 0);
// Every list arrives here with the frame still open and ra not yet reloaded; the pass that merely
// starts the timeline state comes here as well.
end:
  KIT_FRAME_RELOAD_RA();
// Entered with ra already reloaded, from the line above or from the range check. What remains is
// to restore the saved registers and release the 16 bytes.
end_ra_loaded:
  KIT_LABEL(0x09d2fe74);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em20
