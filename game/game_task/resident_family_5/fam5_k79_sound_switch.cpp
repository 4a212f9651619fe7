// The kind-79 class's motion sound switch: the sound bank refreshed, then the timeline of the
// layer-0 motion id (1001 to 1026) through the table in the game's data. A timeline is a fixed
// list of sound cues (frame, sound, joint), each played in the frame in which the motion passes
// its frame; they run in the switch's frame and leave through its epilogue. Main thread only,
// while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/family5_actor_b.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// Subtracted from the motion id to give the table index, so 1001 is entry 0 and 1026 is entry 25.
// It must match the id that the first word of the table stands for.
constexpr u32 FIRST_TIMELINE = 1001;
// Bounds the index before the table is read, so a larger count needs as many more words in the
// table, each the address of a label in the switch below.
constexpr u32 TIMELINE_COUNT = 26;

}  // namespace
}  // namespace game::game_task

// One cue of a timeline: actor_motion_frame_sound(s1 = the actor, frame F, sound S, joint J).
#define K79_CUE_ARGS(F, S, J) \
  reg(R_A0) = reg(R_S1);      \
  reg(R_A1) = (F);            \
  reg(R_A2) = (S);            \
  reg(R_A3) = (J)
// Loads all four arguments again for every cue, because a call may overwrite a0 to a3 while s1
// survives it. It expands to several statements, so it cannot stand alone under an unbraced if. No
// two cues in the switch share an N; the picked cue pastes a digit on, so 901 gives 9011 and 9012,
// well clear of the plain cues' numbers.
#define K79_CUE(N, F, S, J) \
  K79_CUE_ARGS(F, S, J);    \
  KIT_CALL_NOADDR(N, actor_motion_frame_sound)
// A cue whose sound is drawn first, on every pass: A with weight WA or B with weight WB (in
// eighths), else none.
#define K79_PICKED_CUE(N, F, A, WA, B, WB, J)          \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);        \
  reg(R_A1) = (A);                                    \
  reg(R_A2) = (WA);                                   \
  reg(R_A3) = (B);                                    \
  reg(R_T0) = (WB);                                   \
  KIT_CALL_NOADDR(N##1, eboot::random_pick_two_weighted); \
  reg(R_A2) = reg(R_V0);                              \
  reg(R_A0) = reg(R_S1);                              \
  reg(R_A1) = (F);                                    \
  reg(R_A3) = (J);                                    \
  KIT_CALL_NOADDR(N##2, actor_motion_frame_sound)

namespace game::game_task {

// 0x09b57148 fam5_k79_motion_sound_switch: a0 actor. The actor in s1, the actor + 1936 in s0; the
// 26 timelines from 0x09b571cc run in it and leave through 0x09b57fb8 (fam5_epilogue_ra_s1_s0), an
// id without one through 0x09b57fbc (fam5_epilogue_s1_s0).
constexpr kit::frame_layout FAM5_K79_MOTION_SOUND_SWITCH_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// The list has to stay in step with the body: an address for each timeline label the table can
// jump to, the point after the last cue's call, and the exit that skips the ra reload. A timeline
// that is added, dropped or moved changes both places.
KIT_ENTRIES(fam5_k79_motion_sound_switch, inner(0x09b571cc), inner(0x09b5727c), inner(0x09b57310), inner(0x09b573f4),
            inner(0x09b57438), inner(0x09b57558), inner(0x09b5759c), inner(0x09b575e0), inner(0x09b57624),
            inner(0x09b57668), inner(0x09b576c0), inner(0x09b577b8), inner(0x09b57810), inner(0x09b57854),
            inner(0x09b57898), inner(0x09b578dc), inner(0x09b579e8), inner(0x09b57b1c), inner(0x09b57bec),
            inner(0x09b57c94), inner(0x09b57cec), inner(0x09b57d38), inner(0x09b57d98), inner(0x09b57e18),
            inner(0x09b57e98), inner(0x09b57f04), resume(0x09b57fb8), inner(0x09b57fbc));
// One pass refreshes the bank word, copies the current motion id into the family block, and turns
// that copy into a table index. A jump through the table lands on one timeline, which offers all
// its cues to actor_motion_frame_sound and goes to the shared exit. Nothing comes back to the code
// above the labels, so whatever must happen on every pass has to stand before the jump.
KIT_BODY(fam5_k79_motion_sound_switch) {
  KIT_BEGIN(fam5_k79_motion_sound_switch);
  KIT_FRAME_OPEN(FAM5_K79_MOTION_SOUND_SWITCH_FRAME);
  // The calls below may overwrite a0, so the actor is kept in s1, which every cue macro reads.
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), FAMILY5_ACTOR_B_BLOCK);
  // a0 still holds the actor here; code put in before this call must leave it so.
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  // Only an answer of exactly 1 refreshes the bank word. With another answer the actor keeps the
  // word it had, and the cues still run.
  if (reg(R_V0) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(2, eboot::sound_group_byte_get);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  // The left side is zero-extended and the right side sign-extended, so the two agree for equal
  // ids below 0x8000. An id from 0x8000 up, such as 0xFFFF, compares as different on each pass and
  // just stores the same value again.
  if (psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID) != kit::sext16(psp_load_u16(reg(R_S1) + FAMILY5_ACTOR_B_CUE_MOTION))) {
    psp_store_u16(reg(R_S1) + FAMILY5_ACTOR_B_CUE_MOTION, psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID));
  }
  // The copy equals the current motion id by now. Motion 1004 gives 3, while 1000 wraps to
  // 0xFFFFFFFF and 0 to 0xFFFFFC17, so ids below the range turn into huge indexes.
  reg(R_V1) = kit::sub(kit::sext16(psp_load_u16(reg(R_S1) + FAMILY5_ACTOR_B_CUE_MOTION)), FIRST_TIMELINE);
  // One unsigned compare rejects ids on both sides of the range: 1027 gives 26, which is not below
  // 26, and the wrapped values fail too. Index 3 reads the word at table + 12.
  if (reg(R_V1) < TIMELINE_COUNT) KIT_JUMP(psp_load_u32(FAM5_K79_SOUND_SWITCH_TIMELINES + 4 * reg(R_V1)));
  // Reached only without a timeline. This path reloads ra itself, then joins the exit behind the
  // epilogue's own reload.
  KIT_FRAME_RELOAD_RA();
  goto restore_saved;

  KIT_LABEL(0x09b571cc);  // 7 cues
  // Both choices are sound 11 with weight 2, so in the macro's eighths it is drawn in 4 of 8
  // passes and otherwise nothing is. The draw is made whether or not frame 64 is due, so it uses
  // the random source on each pass of this motion.
  K79_PICKED_CUE(901, 64, 11, 2, 11, 2, 21);
  K79_CUE(11, 72, 28, 8);
  K79_CUE(12, 76, 29, 14);
  K79_CUE(13, 148, 28, 8);
  K79_CUE(14, 152, 29, 14);
  K79_CUE(15, 222, 28, 8);
  K79_CUE(16, 224, 29, 14);
  goto epilogue;
  KIT_LABEL(0x09b5727c);  // 7 cues
  // The cues here are not sorted by frame: 118 stands before 80, and 116 after 152. The order
  // written is the order of the calls, and the test compares it cue by cue.
  K79_CUE(17, 2, 0, 21);
  K79_CUE(18, 118, 1, 21);
  K79_CUE(19, 80, 26, 3);
  K79_CUE(20, 104, 32, 14);
  K79_CUE(21, 152, 32, 14);
  K79_CUE(22, 116, 2, 21);
  K79_CUE(23, 244, 27, 21);
  goto epilogue;
  KIT_LABEL(0x09b57310);  // 11 cues
  K79_CUE(24, 6, 28, 8);
  K79_CUE(25, 10, 29, 14);
  K79_CUE(26, 22, 11, 21);
  K79_CUE(27, 38, 28, 8);
  K79_CUE(28, 42, 29, 14);
  K79_CUE(29, 88, 28, 8);
  K79_CUE(30, 92, 29, 14);
  K79_CUE(31, 128, 28, 8);
  K79_CUE(32, 132, 29, 14);
  K79_CUE(33, 222, 28, 8);
  K79_CUE(34, 224, 29, 14);
  goto epilogue;
  KIT_LABEL(0x09b573f4);  // 3 cues
  // Motions 1004 and 1006 to 1009 have these same three cues, each under its own label. A change
  // meant for all of them has to be made five times.
  K79_CUE(35, 0, 20, 3);
  K79_CUE(36, 21, 20, 3);
  K79_CUE(37, 43, 20, 3);
  goto epilogue;
  KIT_LABEL(0x09b57438);  // 14 cues
  // Sound 20 repeats every 21 or 22 frames up to 127, then restarts its spacing at 138, with the
  // two pairs of sounds 28 and 29 set between by frame.
  K79_CUE(38, 0, 20, 3);
  K79_CUE(39, 16, 28, 8);
  K79_CUE(40, 20, 29, 14);
  K79_CUE(41, 21, 20, 3);
  K79_CUE(42, 43, 20, 3);
  K79_CUE(43, 64, 20, 3);
  K79_CUE(44, 78, 28, 8);
  K79_CUE(45, 82, 29, 14);
  K79_CUE(46, 85, 20, 3);
  K79_CUE(47, 106, 20, 3);
  K79_CUE(48, 127, 20, 3);
  K79_CUE(49, 138, 20, 3);
  K79_CUE(50, 159, 20, 3);
  K79_CUE(51, 180, 20, 3);
  goto epilogue;
  KIT_LABEL(0x09b57558);  // 3 cues
  K79_CUE(52, 0, 20, 3);
  K79_CUE(53, 21, 20, 3);
  K79_CUE(54, 43, 20, 3);
  goto epilogue;
  KIT_LABEL(0x09b5759c);  // 3 cues
  K79_CUE(55, 0, 20, 3);
  K79_CUE(56, 21, 20, 3);
  K79_CUE(57, 43, 20, 3);
  goto epilogue;
  KIT_LABEL(0x09b575e0);  // 3 cues
  K79_CUE(58, 0, 20, 3);
  K79_CUE(59, 21, 20, 3);
  K79_CUE(60, 43, 20, 3);
  goto epilogue;
  KIT_LABEL(0x09b57624);  // 3 cues
  K79_CUE(61, 0, 20, 3);
  K79_CUE(62, 21, 20, 3);
  K79_CUE(63, 43, 20, 3);
  goto epilogue;
  KIT_LABEL(0x09b57668);  // 4 cues
  K79_CUE(64, 6, 3, 21);
  K79_CUE(65, 44, 28, 8);
  K79_CUE(66, 48, 29, 14);
  K79_CUE(67, 108, 30, 8);
  goto epilogue;
  KIT_LABEL(0x09b576c0);  // 12 cues
  K79_CUE(68, 18, 4, 21);
  K79_CUE(69, 28, 34, 29);
  K79_CUE(70, 48, 25, 25);
  K79_CUE(71, 68, 34, 25);
  K79_CUE(72, 128, 28, 8);
  K79_CUE(73, 132, 29, 14);
  K79_CUE(74, 188, 28, 8);
  K79_CUE(75, 192, 29, 14);
  K79_CUE(76, 242, 28, 8);
  K79_CUE(77, 246, 29, 14);
  K79_CUE(78, 290, 28, 8);
  K79_CUE(79, 294, 29, 14);
  goto epilogue;
  KIT_LABEL(0x09b577b8);  // 4 cues
  K79_CUE(80, 20, 5, 21);
  K79_CUE(81, 0, 20, 3);
  K79_CUE(82, 21, 20, 3);
  K79_CUE(83, 43, 20, 3);
  goto epilogue;
  KIT_LABEL(0x09b57810);  // 3 cues
  K79_CUE(84, 2, 5, 21);
  K79_CUE(85, 4, 28, 8);
  K79_CUE(86, 8, 29, 14);
  goto epilogue;
  KIT_LABEL(0x09b57854);  // 3 cues
  K79_CUE(87, 20, 6, 21);
  K79_CUE(88, 72, 28, 8);
  K79_CUE(89, 76, 29, 14);
  goto epilogue;
  KIT_LABEL(0x09b57898);  // 3 cues
  K79_CUE(90, 4, 5, 21);
  K79_CUE(91, 8, 28, 8);
  K79_CUE(92, 12, 29, 14);
  goto epilogue;
  KIT_LABEL(0x09b578dc);  // 13 cues
  K79_CUE(93, 6, 7, 21);
  K79_CUE(94, 14, 30, 8);
  K79_CUE(95, 18, 30, 8);
  K79_CUE(96, 34, 8, 21);
  K79_CUE(97, 38, 28, 8);
  // Frame 48 is offered before frame 42; the two cues are separate calls with their own frame,
  // sound and joint.
  K79_CUE(98, 48, 21, 32);
  K79_CUE(99, 42, 29, 14);
  K79_CUE(100, 72, 28, 8);
  K79_CUE(101, 76, 29, 14);
  K79_CUE(102, 104, 28, 8);
  K79_CUE(103, 108, 29, 14);
  K79_CUE(104, 144, 28, 8);
  K79_CUE(105, 148, 29, 14);
  goto epilogue;
  KIT_LABEL(0x09b579e8);  // 15 cues
  K79_CUE(106, 24, 9, 21);
  K79_CUE(107, 58, 28, 8);
  K79_CUE(108, 66, 29, 14);
  K79_CUE(109, 110, 38, 3);
  K79_CUE(110, 120, 28, 8);
  K79_CUE(111, 124, 29, 14);
  K79_CUE(112, 140, 4, 21);
  K79_CUE(113, 154, 41, 8);
  // Two pairs overlap here: sounds 41 and 42 at frames 154 and 158, and sounds 43 and 44 two
  // frames later, at 156 and 160. Joints 8 and 14 alternate.
  K79_CUE(114, 158, 42, 14);
  K79_CUE(115, 156, 43, 8);
  K79_CUE(116, 160, 44, 14);
  K79_CUE(117, 204, 28, 8);
  K79_CUE(118, 210, 29, 14);
  K79_CUE(119, 250, 28, 8);
  K79_CUE(120, 254, 29, 14);
  goto epilogue;
  KIT_LABEL(0x09b57b1c);  // 10 cues
  K79_CUE(121, 2, 22, 3);
  K79_CUE(122, 12, 2, 21);
  K79_CUE(123, 16, 28, 8);
  K79_CUE(124, 20, 29, 14);
  K79_CUE(125, 44, 28, 8);
  K79_CUE(126, 48, 29, 14);
  K79_CUE(127, 68, 28, 8);
  K79_CUE(128, 72, 29, 14);
  K79_CUE(129, 100, 28, 8);
  K79_CUE(130, 104, 29, 14);
  goto epilogue;
  KIT_LABEL(0x09b57bec);  // 8 cues
  K79_CUE(131, 0, 22, 3);
  K79_CUE(132, 2, 3, 21);
  K79_CUE(133, 18, 32, 3);
  K79_CUE(134, 50, 28, 8);
  K79_CUE(135, 54, 29, 14);
  K79_CUE(136, 64, 20, 3);
  K79_CUE(137, 84, 20, 3);
  K79_CUE(138, 98, 20, 3);
  goto epilogue;
  KIT_LABEL(0x09b57c94);  // 4 cues
  K79_CUE(139, 4, 0, 21);
  K79_CUE(140, 14, 26, 3);
  K79_CUE(141, 34, 33, 14);
  K79_CUE(142, 66, 32, 14);
  goto epilogue;
  KIT_LABEL(0x09b57cec);  // 2 cues
  K79_CUE(143, 2, 23, 3);
  // Weights 5 and 3 fill all eight eighths, so a pass draws either sound 10 or sound 2 and is
  // never left without one, unlike the picks weighted 2 and 2.
  K79_PICKED_CUE(902, 48, 10, 5, 2, 3, 21);
  goto epilogue;
  KIT_LABEL(0x09b57d38);  // 3 cues
  K79_CUE(145, 4, 10, 21);
  K79_PICKED_CUE(903, 108, 11, 2, 11, 2, 21);
  K79_CUE(147, 222, 10, 21);
  goto epilogue;
  KIT_LABEL(0x09b57d98);  // 6 cues
  K79_CUE(148, 4, 0, 21);
  // This cue and the next share frame 116 and joint 21, so sounds 14 and 15 fall due in the same
  // pass.
  K79_CUE(149, 116, 14, 21);
  K79_CUE(150, 116, 15, 21);
  K79_CUE(151, 158, 26, 3);
  K79_CUE(152, 178, 27, 21);
  K79_CUE(153, 244, 13, 21);
  goto epilogue;
  KIT_LABEL(0x09b57e18);  // 6 cues
  K79_CUE(154, 6, 3, 21);
  K79_CUE(155, 30, 4, 21);
  K79_CUE(156, 22, 34, 29);
  K79_CUE(157, 44, 25, 25);
  K79_CUE(158, 64, 34, 29);
  K79_CUE(159, 76, 4, 21);
  goto epilogue;
  KIT_LABEL(0x09b57e98);  // 5 cues
  K79_CUE(160, 8, 32, 14);
  K79_CUE(161, 10, 1, 21);
  K79_CUE(162, 48, 31, 8);
  K79_CUE(163, 90, 2, 21);
  K79_CUE(164, 144, 27, 21);
  goto epilogue;
  KIT_LABEL(0x09b57f04);  // 9 cues
  K79_CUE(165, 14, 12, 21);
  K79_CUE(166, 44, 28, 8);
  K79_CUE(167, 52, 29, 14);
  K79_CUE(168, 98, 28, 8);
  K79_CUE(169, 106, 29, 14);
  K79_CUE(170, 158, 28, 8);
  K79_CUE(171, 166, 29, 14);
  K79_CUE(172, 224, 28, 8);
  // The arguments are split from the call because the last call names its own address. A MIPS call
  // returns 8 bytes on, so 0x09b57fb0 resumes at 0x09b57fb8, the resume entry listed above.
  K79_CUE_ARGS(230, 29, 14);
  KIT_CALL(0x09b57fb0, actor_motion_frame_sound);  // runs on into the epilogue
// All 26 timelines meet here. Nothing from here on sets v0, so the last cue's result reaches the
// caller.
epilogue:
  KIT_FRAME_RELOAD_RA();
restore_saved:
  KIT_LABEL(0x09b57fbc);
  // ra must be reloaded by now on both paths, since its saved copy lies in the 16 bytes being
  // released.
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
