// ResidentActorQ's motion sound-cue method: it refreshes the sound bank, follows the layer-0
// motion code in its own halfword and, for codes 1002 to 1014, runs that motion's cue timeline
// through the game's jump table: cues at joint 0 and at the body, some of them picked at random
// on every run. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_action.h"
#include "game/game_task/resident_actors_1_3/resident_actor_q.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// Code of the jump table's first entry: 1002 gives index 0 and 1014 index 12.
constexpr u32 FIRST_CUE_CODE = 1002;

}  // namespace

// Loads a cue call's arguments. AR is the number of the register that holds the actor, not the
// actor itself. The macro expands to several bare statements, so under an if without braces only
// the first would be conditional.
#define CUE_ARGS4(AR, FRAME, SOUND, JOINT) \
  reg(R_A0) = reg(AR);                     \
  reg(R_A1) = (FRAME);                     \
  reg(R_A2) = (SOUND);                     \
  reg(R_A3) = (JOINT)

// The same for cues at the body, which take no joint. A2 is evaluated last, after a0 and a1 are
// written: reg(R_V0) is fine there, but an expression that reads a0 or a1 would see the new
// values.
#define CUE_ARGS3(AR, A1, A2) \
  reg(R_A0) = reg(AR);        \
  reg(R_A1) = (A1);           \
  reg(R_A2) = (A2)

// 0x09afc0c0 resident_q_motion_cues: a0 = the actor. The timelines run in this 16-byte frame (ra
// at +12, s1 the actor at +8, s0 its home record at +4) and leave through 0x09afc8bc (reload ra)
// and 0x09afc8c0 (release); a code outside the table takes 0x09afc8c0 with ra reloaded.
constexpr kit::frame_layout RESIDENT_Q_MOTION_CUES_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// Addresses at which the body can be entered: the thirteen timelines, then the two exits. The jump
// table in guest memory holds such addresses, so a label in the body and its entry here must
// agree.
KIT_ENTRIES(resident_q_motion_cues, inner(0x09afc144), inner(0x09afc160), inner(0x09afc1a0), inner(0x09afc1e0), inner(0x09afc220),
            inner(0x09afc270), inner(0x09afc29c), inner(0x09afc398), inner(0x09afc414), inner(0x09afc4b0),
            inner(0x09afc5b0), inner(0x09afc614), inner(0x09afc6ec), inner(0x09afc8bc), inner(0x09afc8c0));
KIT_BODY(resident_q_motion_cues) {
  KIT_BEGIN(resident_q_motion_cues);
  KIT_FRAME_OPEN(RESIDENT_Q_MOTION_CUES_FRAME);
  // Calls may overwrite the argument registers, so the actor is kept in s1 and each cue loads a0
  // from there again.
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A0) + RESIDENT_ACTOR_Q_HOME;
  KIT_CALL_NOADDR(9001, eboot::actor_id666_matches_record);
  // Only the low byte of the answer counts and it must be exactly 1. Otherwise the sound word
  // keeps its last value. This comes before the motion code is looked at, so the bank is refreshed
  // even when no timeline runs.
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(9002, eboot::sound_bank_select);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  {
    const u32 code = psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID);
    // The stored halfword is read with its sign and the motion code without. Below 0x8000 the two
    // compare equal once copied, so the store happens only on a change; from 0x8000 up they always
    // differ and the same value is written again.
    if (kit::sext16(psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_Q_EVENT_MOTION)) != code) {
      psp_store_u16(reg(R_S1) + RESIDENT_ACTOR_Q_EVENT_MOTION, code);
    }
  }
  // Unsigned subtraction lets one comparison reject both sides: code 1001 wraps round to
  // 0xFFFFFFFF and fails the test just as a code past the end does.
  reg(R_V0) = kit::sub(kit::sext16(psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_Q_EVENT_MOTION)), FIRST_CUE_CODE);
  if (reg(R_V0) >= RESIDENT_Q_CUE_COUNT) {
    // The release label does not reload ra, so this path has to do it before it jumps there.
    KIT_FRAME_RELOAD_RA();
    goto release;
  }
  // Each entry is one word: code 1005 gives index 3 and reads the address at +12. Which timeline
  // belongs to which code is decided by that table, not by the order of the labels below.
  KIT_JUMP(psp_load_u32(RESIDENT_Q_CUES + 4 * reg(R_V0)));
  KIT_LABEL(0x09afc144);  // resident_q_cues_09afc144
  CUE_ARGS4(R_S1, 42, 26, 0);
  KIT_CALL_NOADDR(1, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afc160);  // resident_q_cues_09afc160
  // Frames need not be in rising order, as 22, 26 and 6 show. The body and joint cues are called
  // on every run and each makes its own window test, so one that does not fire does not hold up
  // the next.
  CUE_ARGS3(R_S1, 22, 10);
  KIT_CALL_NOADDR(2, resident_q_cue_sound_at_body);
  CUE_ARGS4(R_S1, 26, 27, 0);
  KIT_CALL_NOADDR(3, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 6, 67, 0);
  KIT_CALL_NOADDR(4, resident_q_cue_sound_at_joint);
  goto exit;
  KIT_LABEL(0x09afc1a0);  // resident_q_cues_09afc1a0
  // Frame 4 goes to the window test unchanged whatever the motion speed, since only a cue frame of
  // exactly 2 is scaled there. The next cue uses frame 4 too and is called whether or not this one
  // fired.
  CUE_ARGS3(R_S1, 4, 4);
  KIT_CALL_NOADDR(5, resident_q_cue_sound_at_body);
  CUE_ARGS4(R_S1, 4, 22, 0);
  KIT_CALL_NOADDR(6, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 6, 58, 0);
  KIT_CALL_NOADDR(7, resident_q_cue_sound_at_joint);
  goto exit;
  KIT_LABEL(0x09afc1e0);  // resident_q_cues_09afc1e0
  // The latest body cue is listed first and the earlier step at 28 after it; the calls are made in
  // this order on every run.
  CUE_ARGS3(R_S1, 176, 7);
  KIT_CALL_NOADDR(8, resident_q_cue_sound_at_body);
  CUE_ARGS4(R_S1, 28, 26, 0);
  KIT_CALL_NOADDR(9, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 212, 26, 0);
  KIT_CALL_NOADDR(10, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afc220);  // resident_q_cues_09afc220
  CUE_ARGS3(R_S1, 4, 8);
  KIT_CALL_NOADDR(11, resident_q_cue_sound_at_body);
  CUE_ARGS3(R_S1, 178, 9);
  KIT_CALL_NOADDR(12, resident_q_cue_sound_at_body);
  CUE_ARGS4(R_S1, 92, 28, 0);
  KIT_CALL_NOADDR(13, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 206, 28, 0);
  KIT_CALL_NOADDR(14, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afc270);  // resident_q_cues_09afc270
  CUE_ARGS3(R_S1, 10, 6);
  KIT_CALL_NOADDR(15, resident_q_cue_sound_at_body);
  CUE_ARGS4(R_S1, 26, 26, 0);
  KIT_CALL_NOADDR(16, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afc29c);  // resident_q_cues_09afc29c
  // The draw is made on every run of this timeline, not just when frame 38 is passed, so three
  // draws are used up each game frame. Making them only when a cue fires would change the sequence
  // that other users of the generator see.
  KIT_CALL_NOADDR_WITH(17, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 34, 6, 35, 0);
  // The pick is still in v0 and must be used before the next call overwrites it.
  CUE_ARGS3(R_S1, 38, reg(R_V0));
  KIT_CALL_NOADDR(18, resident_q_cue_sound_at_body);
  KIT_CALL_NOADDR_WITH(19, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 35, 6, 36, 0);
  CUE_ARGS3(R_S1, 128, reg(R_V0));
  KIT_CALL_NOADDR(20, resident_q_cue_sound_at_body);
  KIT_CALL_NOADDR_WITH(21, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 36, 6, 9, 2);
  CUE_ARGS3(R_S1, 182, reg(R_V0));
  KIT_CALL_NOADDR(22, resident_q_cue_sound_at_body);
  // The last two body cues have fixed sounds, 13 at frame 238 and 7 at frame 350, and need no
  // draw.
  CUE_ARGS3(R_S1, 238, 13);
  KIT_CALL_NOADDR(23, resident_q_cue_sound_at_body);
  CUE_ARGS3(R_S1, 350, 7);
  KIT_CALL_NOADDR(24, resident_q_cue_sound_at_body);
  CUE_ARGS4(R_S1, 68, 26, 0);
  KIT_CALL_NOADDR(25, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 178, 26, 0);
  KIT_CALL_NOADDR(26, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 286, 28, 0);
  KIT_CALL_NOADDR(27, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 78, 25, 0);
  KIT_CALL_NOADDR(28, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afc398);  // resident_q_cues_09afc398
  // Two cues share frame 30, this one at the body and sound 27 further down, so both can be
  // requested in the same game frame.
  CUE_ARGS3(R_S1, 30, 5);
  KIT_CALL_NOADDR(29, resident_q_cue_sound_at_body);
  CUE_ARGS4(R_S1, 22, 22, 0);
  KIT_CALL_NOADDR(30, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 164, 23, 0);
  KIT_CALL_NOADDR(31, actor_motion_frame_sound);
  // The joint cue looks up the joint's position only after its frame test passes, so on other
  // frames it costs no more than the test.
  CUE_ARGS4(R_S1, 24, 61, 0);
  KIT_CALL_NOADDR(32, resident_q_cue_sound_at_joint);
  CUE_ARGS4(R_S1, 30, 27, 0);
  KIT_CALL_NOADDR(33, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 122, 28, 0);
  KIT_CALL_NOADDR(34, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afc414);  // resident_q_cues_09afc414
  // Body cues come first, then the joint 0 cues grouped by sound rather than by time: 23 at frames
  // 24 and 116, then 22 at 164, then back to 27 at 36.
  CUE_ARGS3(R_S1, 18, 3);
  KIT_CALL_NOADDR(35, resident_q_cue_sound_at_body);
  CUE_ARGS3(R_S1, 50, 10);
  KIT_CALL_NOADDR(36, resident_q_cue_sound_at_body);
  CUE_ARGS3(R_S1, 98, 13);
  KIT_CALL_NOADDR(37, resident_q_cue_sound_at_body);
  CUE_ARGS4(R_S1, 24, 23, 0);
  KIT_CALL_NOADDR(38, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 116, 23, 0);
  KIT_CALL_NOADDR(39, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 164, 22, 0);
  KIT_CALL_NOADDR(40, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 36, 27, 0);
  KIT_CALL_NOADDR(41, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 126, 28, 0);
  KIT_CALL_NOADDR(42, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afc4b0);  // resident_q_cues_09afc4b0
  // Sound 74 comes three times. At frames 114 and 176 a body cue below uses the same frame, and
  // the joint sound is requested before it.
  CUE_ARGS4(R_S1, 114, 74, 0);
  KIT_CALL_NOADDR(43, resident_q_cue_sound_at_joint);
  CUE_ARGS4(R_S1, 136, 74, 0);
  KIT_CALL_NOADDR(44, resident_q_cue_sound_at_joint);
  CUE_ARGS4(R_S1, 176, 74, 0);
  KIT_CALL_NOADDR(45, resident_q_cue_sound_at_joint);
  // Sound 0 is a real number here, not a mark for silence: the routine passes it on without
  // testing for 0.
  CUE_ARGS3(R_S1, 22, 0);
  KIT_CALL_NOADDR(46, resident_q_cue_sound_at_body);
  CUE_ARGS3(R_S1, 114, 2);
  KIT_CALL_NOADDR(47, resident_q_cue_sound_at_body);
  CUE_ARGS3(R_S1, 176, 3);
  KIT_CALL_NOADDR(48, resident_q_cue_sound_at_body);
  CUE_ARGS4(R_S1, 20, 23, 0);
  KIT_CALL_NOADDR(49, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 26, 27, 0);
  KIT_CALL_NOADDR(50, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 76, 27, 0);
  KIT_CALL_NOADDR(51, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 160, 27, 0);
  KIT_CALL_NOADDR(52, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 32, 22, 0);
  KIT_CALL_NOADDR(53, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 234, 22, 0);
  KIT_CALL_NOADDR(54, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 60, 61, 0);
  KIT_CALL_NOADDR(55, resident_q_cue_sound_at_joint);
  goto exit;
  KIT_LABEL(0x09afc5b0);  // resident_q_cues_09afc5b0
  CUE_ARGS4(R_S1, 80, 74, 0);
  KIT_CALL_NOADDR(56, resident_q_cue_sound_at_joint);
  CUE_ARGS3(R_S1, 4, 12);
  KIT_CALL_NOADDR(57, resident_q_cue_sound_at_body);
  CUE_ARGS3(R_S1, 126, 4);
  KIT_CALL_NOADDR(58, resident_q_cue_sound_at_body);
  CUE_ARGS4(R_S1, 30, 28, 0);
  KIT_CALL_NOADDR(59, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 160, 27, 0);
  KIT_CALL_NOADDR(60, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afc614);  // resident_q_cues_09afc614
  // Sound 14 is in both pairs, so the cues at frames 38 and 108 can play the same sound in one
  // pass through the motion.
  KIT_CALL_NOADDR_WITH(61, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 14, 4, 15, 2);
  CUE_ARGS3(R_S1, 38, reg(R_V0));
  KIT_CALL_NOADDR(62, resident_q_cue_sound_at_body);
  KIT_CALL_NOADDR_WITH(63, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 17, 2, 14, 4);
  CUE_ARGS3(R_S1, 108, reg(R_V0));
  KIT_CALL_NOADDR(64, resident_q_cue_sound_at_body);
  // Sounds 20 and 21 take turns at frames 12, 44, 76 and 106.
  CUE_ARGS4(R_S1, 12, 20, 0);
  KIT_CALL_NOADDR(65, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 44, 21, 0);
  KIT_CALL_NOADDR(66, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 76, 20, 0);
  KIT_CALL_NOADDR(67, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 106, 21, 0);
  KIT_CALL_NOADDR(68, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 20, 26, 0);
  KIT_CALL_NOADDR(69, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 80, 26, 0);
  KIT_CALL_NOADDR(70, actor_motion_frame_sound);
  goto exit;
  KIT_LABEL(0x09afc6ec);  // resident_q_cues_09afc6ec
  CUE_ARGS4(R_S1, 126, 76, 0);
  KIT_CALL_NOADDR(71, resident_q_cue_sound_at_joint);
  CUE_ARGS4(R_S1, 176, 76, 0);
  KIT_CALL_NOADDR(72, resident_q_cue_sound_at_joint);
  CUE_ARGS4(R_S1, 220, 76, 0);
  KIT_CALL_NOADDR(73, resident_q_cue_sound_at_joint);
  // Six draws on every run, one for each body cue from frame 24 to 600. Each result goes straight
  // into the cue after it, so a pair of calls has to be moved as a whole.
  KIT_CALL_NOADDR_WITH(74, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 14, 4, 17, 4);
  CUE_ARGS3(R_S1, 24, reg(R_V0));
  KIT_CALL_NOADDR(75, resident_q_cue_sound_at_body);
  KIT_CALL_NOADDR_WITH(76, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 16, 3, 17, 3);
  CUE_ARGS3(R_S1, 180, reg(R_V0));
  KIT_CALL_NOADDR(77, resident_q_cue_sound_at_body);
  KIT_CALL_NOADDR_WITH(78, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 14, 3, 15, 3);
  CUE_ARGS3(R_S1, 300, reg(R_V0));
  KIT_CALL_NOADDR(79, resident_q_cue_sound_at_body);
  KIT_CALL_NOADDR_WITH(80, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 17, 3, 16, 3);
  CUE_ARGS3(R_S1, 372, reg(R_V0));
  KIT_CALL_NOADDR(81, resident_q_cue_sound_at_body);
  KIT_CALL_NOADDR_WITH(82, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 14, 3, 15, 3);
  CUE_ARGS3(R_S1, 476, reg(R_V0));
  KIT_CALL_NOADDR(83, resident_q_cue_sound_at_body);
  KIT_CALL_NOADDR_WITH(84, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 14, 3, 16, 3);
  CUE_ARGS3(R_S1, 600, reg(R_V0));
  KIT_CALL_NOADDR(85, resident_q_cue_sound_at_body);
  CUE_ARGS4(R_S1, 34, 28, 0);
  KIT_CALL_NOADDR(86, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 254, 26, 0);
  KIT_CALL_NOADDR(87, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 446, 26, 0);
  KIT_CALL_NOADDR(88, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 420, 25, 0);
  KIT_CALL_NOADDR(89, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 440, 25, 0);
  KIT_CALL_NOADDR(90, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 128, 20, 0);
  KIT_CALL_NOADDR(91, actor_motion_frame_sound);
  CUE_ARGS4(R_S1, 290, 21, 0);
  // The one call here that names its own address. A MIPS call returns 8 bytes further on, past the
  // delay slot: 0x09afc8b4 + 8 = 0x09afc8bc, the exit. There is no goto after it, so this timeline
  // has to stay last.
  KIT_CALL(0x09afc8b4, actor_motion_frame_sound);
exit:  // 0x09afc8bc
  // The timelines' calls have overwritten ra, so it is loaded back from the frame before the stack
  // is released.
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09afc8c0);
  // Expects ra to be loaded already, which both ways to this label see to: the exit just above and
  // the path for a code outside the table.
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
