// The motion sound timelines of ResidentActorA and of its part-phasing sibling: once per update
// the actor's sound bank is refreshed for the current area, then the layer-0 motion code picks a
// fixed list of frame cues, each of which plays its sound when layer 0 passes its frame in this
// update. The lists are the routines' own code, one call per cue in the game's order. Main
// thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_steps.h"
#include "game/game_task/resident_actors_2/fam2_actions.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/resident_actor_p.h"
#include "game_records/game_task/resident_part_phaser.h"

namespace game::game_task {
namespace {

// Used for two separate decisions: alone it selects the bank column, and together with the action
// set it selects the positioned cues. A kind-8 actor outside that set keeps column 2 but plays
// code 1025 through the ordinary cues.
constexpr u32 KIND_8 = 8;          // takes bank column 2 and the positioned cues of code 1025
constexpr u32 POSITIONED_SET = 6;  // the action set of those cues
// Passed unchanged by both sustained cues, those of codes 1104 and 1108.
constexpr u32 SUSTAINED_VALUE = 7;
// Goes into f12, the first float argument register, before each class-0x14 spawn. The animation
// test uses the same register for its frame number, so the two values take turns there.
constexpr f32 CLASS14_SIZE = 0.5f;
constexpr u32 CLASS14_FLAGS = 4;
// The same in all four class-0x0d spawns of code 1017; only the argument after it changes, 7 at
// the first and 3 at the other three.
constexpr u32 CLASS0D_FIRST = 2;

// Both bytes have to match, since an action number only has a meaning within its set. The bytes
// are read at the time of the call, so the answer follows an action change even while the same
// motion keeps playing.
bool action_is(u32 actor, u32 set, u32 number) {
  return psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == set && psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER) == number;
}
// The kind alone is not enough: a kind-8 actor in another set, or another kind in set 6, gets
// false and takes the ordinary cues.
bool positioned_1025(u32 actor) {
  return psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) == KIND_8 && psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == POSITIONED_SET;
}
// The layer-0 motion code copied into the timeline's key halfword when it differs from the key
// read signed; the key read back signed.
s32 refresh_key(u32 actor, u32 key_offset) {
  // Read as an unsigned halfword, while the stored key is read with its sign. For codes below
  // 0x8000, which include every code handled below, the two readings agree.
  const u32 code = psp_load_u16(actor + GAME_ACTOR_MOTION_ID);
  // An unchanged code skips the store. From 0x8000 up the comparison can never be equal: 0x8001 is
  // compared with 0xFFFF8001, so the halfword is written again on each update with the value it
  // already holds.
  if (code != kit::sext16(psp_load_u16(actor + key_offset))) psp_store_u16(actor + key_offset, code);
  // The result comes from the stored key and not from the code just read, so the timeline acts on
  // what the actor's record now contains. A stored 0x8001 returns as -32767, which matches none of
  // the branches.
  return kit::as_signed(kit::sext16(psp_load_u16(actor + key_offset)));
}

}  // namespace

// The bank refresh (calls N1, N2) for the actor in s0: for an actor of the current area, the
// sound manager's bank for its area in column COLUMN.
#define TIMELINE_BANK_REFRESH(N, COLUMN)                                           \
  do {                                                                             \
    KIT_CALL_NOADDR_WITH(N##1, eboot::actor_id666_matches_record, kit::reg(R_S0)); \
    if (reg(R_V0) == 1) {                                                          \
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                                 \
      reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);                       \
      reg(R_A2) = (COLUMN);                                                        \
      KIT_CALL_NOADDR(N##2, eboot::sound_bank_select);                             \
      psp_store_u32(reg(R_S0) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));               \
    }                                                                              \
  } while (0)

// 0x09af1c28 resident_a_motion_sound_timeline: a0 = actor. Bank column 2 for kind 8, else 1.
// Code 1001 draws two picks on every update; 1025 plays through the positioned path for a
// kind-8 actor in set 6; 1120's first cue plays only in action (2,29); 1104 and 1108 start a
// sustained sound. The guest gives no frame layout; 16 bytes: ra at +12, s0 (the actor) at +0.
KIT_BODY(resident_a_motion_sound_timeline) {
  // The routine runs in three stages: refresh the bank word, bring the timeline's key up to date,
  // then run the one branch that belongs to the key. It keeps no note of cues already played; each
  // cue is asked again on every update and decides by its own frame.
  KIT_BEGIN(resident_a_motion_sound_timeline);
  // The frame keeps the caller's ra and s0, because the routine makes calls and uses s0 for
  // itself. It is closed once at the end, so a branch that returned early would leave the guest
  // stack and both registers unrestored.
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  // The calls below are free to overwrite a0, whereas s0 is preserved across calls by convention.
  // For that reason everything after this line takes the actor from s0.
  kit::reg(R_S0) = kit::reg(R_A0);
  // The first argument is pasted in front of 1 and 2, giving the call numbers 1001 and 1002, clear
  // of the cue calls, which run from 1 to 291. The column expression is evaluated only after the
  // area check has returned, so it has to read the actor from s0. If the check does not return 1,
  // the actor's bank word keeps its earlier value.
  TIMELINE_BANK_REFRESH(100, psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_8 ? 2 : 1);
  // Done on every update, whether or not the bank was refreshed, so an actor outside the current
  // area still follows its motion code and still runs its cues.
  const s32 key = refresh_key(reg(R_S0), RESIDENT_ACTOR_P_TIMELINE_MOTION_CODE);
  // The branches exclude one another, and a code without a branch, such as 1002, falls through to
  // the end without any cue. A new code needs a branch of its own; nothing here handles ranges or
  // defaults.
  if (key == 1001) {
    // The arguments after the actor are the frame, the sound and the joint. This cue asks for
    // sound 32 at joint 35 when layer 0 passes frame 64.
    KIT_CALL_NOADDR_WITH(1, resident_a_frame_joint_sound, reg(R_S0), 64, 32, 35, 0);
    // The sound is drawn before the cue looks at its frame, so a draw happens on each update of
    // this motion and only the one made as frame 200 passes can be heard. Moving the draw behind a
    // frame test would change how many draws are made.
    KIT_CALL_NOADDR_WITH(2, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 45, 2, 45, 2);
    // Takes the pick straight from v0. Another call placed between the draw and this one would
    // replace that value, so each draw has to stay directly ahead of its cue.
    KIT_CALL_NOADDR_WITH(3, resident_a_frame_joint_sound, reg(R_S0), 200, reg(R_V0), 35, 0);
    KIT_CALL_NOADDR_WITH(4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 33, 4, 33, 4);
    KIT_CALL_NOADDR_WITH(5, resident_a_frame_joint_sound, reg(R_S0), 410, reg(R_V0), 35, 0);
  } else if (key == 1003) {
    KIT_CALL_NOADDR_WITH(6, resident_a_frame_joint_sound, reg(R_S0), 52, 1, 20, 0);
    KIT_CALL_NOADDR_WITH(7, resident_a_frame_joint_sound, reg(R_S0), 116, 1, 26, 0);
  } else if (key == 1004) {
    // After the opening sound at frame 10, sound 6 comes every 24 frames, at 28, 52, 76 and 100,
    // and alternates between joints 20 and 26.
    KIT_CALL_NOADDR_WITH(8, resident_a_frame_joint_sound, reg(R_S0), 10, 86, 35, 0);
    KIT_CALL_NOADDR_WITH(9, resident_a_frame_joint_sound, reg(R_S0), 28, 6, 20, 0);
    KIT_CALL_NOADDR_WITH(10, resident_a_frame_joint_sound, reg(R_S0), 52, 6, 26, 0);
    KIT_CALL_NOADDR_WITH(11, resident_a_frame_joint_sound, reg(R_S0), 76, 6, 20, 0);
    KIT_CALL_NOADDR_WITH(12, resident_a_frame_joint_sound, reg(R_S0), 100, 6, 26, 0);
  } else if (key == 1005) {
    KIT_CALL_NOADDR_WITH(13, resident_a_frame_joint_sound, reg(R_S0), 4, 33, 35, 0);
    KIT_CALL_NOADDR_WITH(14, resident_a_frame_joint_sound, reg(R_S0), 26, 1, 20, 0);
    KIT_CALL_NOADDR_WITH(15, resident_a_frame_joint_sound, reg(R_S0), 56, 1, 26, 0);
  } else if (key == 1006) {
    // The same three cues as for code 1005. Both branches are written out with their own call
    // numbers, so a change meant for both motions has to be made twice.
    KIT_CALL_NOADDR_WITH(16, resident_a_frame_joint_sound, reg(R_S0), 4, 33, 35, 0);
    KIT_CALL_NOADDR_WITH(17, resident_a_frame_joint_sound, reg(R_S0), 26, 1, 20, 0);
    KIT_CALL_NOADDR_WITH(18, resident_a_frame_joint_sound, reg(R_S0), 56, 1, 26, 0);
  } else if (key == 1010) {
    // Frame 6 carries two cues at different joints, and both run when it passes. The list is not
    // sorted by frame, since 76 stands before 28; as each cue checks only its own frame, the order
    // matters just for cues that come due in the same update.
    KIT_CALL_NOADDR_WITH(19, resident_a_frame_joint_sound, reg(R_S0), 6, 89, 35, 0);
    KIT_CALL_NOADDR_WITH(20, resident_a_frame_joint_sound, reg(R_S0), 6, 4, 26, 0);
    KIT_CALL_NOADDR_WITH(21, resident_a_frame_joint_sound, reg(R_S0), 76, 0, 20, 0);
    KIT_CALL_NOADDR_WITH(22, resident_a_frame_joint_sound, reg(R_S0), 28, 18, 20, 0);
  } else if (key == 1011) {
    KIT_CALL_NOADDR_WITH(23, resident_a_frame_joint_sound, reg(R_S0), 4, 32, 35, 0);
    // Sound 11 comes in pairs four frames apart, one at joint 6 and one at joint 12. The middle
    // pair runs the other way round: 14 then 18, 66 then 70 with joint 12 first, and 122 then 126.
    KIT_CALL_NOADDR_WITH(24, resident_a_frame_joint_sound, reg(R_S0), 14, 11, 6, 0);
    KIT_CALL_NOADDR_WITH(25, resident_a_frame_joint_sound, reg(R_S0), 18, 11, 12, 0);
    KIT_CALL_NOADDR_WITH(26, resident_a_frame_joint_sound, reg(R_S0), 70, 11, 6, 0);
    KIT_CALL_NOADDR_WITH(27, resident_a_frame_joint_sound, reg(R_S0), 66, 11, 12, 0);
    KIT_CALL_NOADDR_WITH(28, resident_a_frame_joint_sound, reg(R_S0), 122, 11, 6, 0);
    KIT_CALL_NOADDR_WITH(29, resident_a_frame_joint_sound, reg(R_S0), 126, 11, 12, 0);
  } else if (key == 1017) {
    KIT_CALL_NOADDR_WITH(30, resident_a_frame_joint_sound, reg(R_S0), 6, 79, 35, 0);
    KIT_CALL_NOADDR_WITH(31, resident_a_frame_joint_sound, reg(R_S0), 28, 6, 20, 0);
    KIT_CALL_NOADDR_WITH(32, resident_a_frame_joint_sound, reg(R_S0), 56, 6, 26, 0);
  } else if (key == 1018) {
    KIT_CALL_NOADDR_WITH(33, resident_a_frame_joint_sound, reg(R_S0), 56, 7, 26, 0);
    // Four pairs, at 26 and 30, 82 and 86, 136 and 140, 182 and 186, each with joint 6 four frames
    // ahead of joint 12. The first pair uses sound 13, the other three sound 11.
    KIT_CALL_NOADDR_WITH(34, resident_a_frame_joint_sound, reg(R_S0), 26, 13, 6, 0);
    KIT_CALL_NOADDR_WITH(35, resident_a_frame_joint_sound, reg(R_S0), 30, 13, 12, 0);
    KIT_CALL_NOADDR_WITH(36, resident_a_frame_joint_sound, reg(R_S0), 82, 11, 6, 0);
    KIT_CALL_NOADDR_WITH(37, resident_a_frame_joint_sound, reg(R_S0), 86, 11, 12, 0);
    KIT_CALL_NOADDR_WITH(38, resident_a_frame_joint_sound, reg(R_S0), 136, 11, 6, 0);
    KIT_CALL_NOADDR_WITH(39, resident_a_frame_joint_sound, reg(R_S0), 140, 11, 12, 0);
    KIT_CALL_NOADDR_WITH(40, resident_a_frame_joint_sound, reg(R_S0), 182, 11, 6, 0);
    KIT_CALL_NOADDR_WITH(41, resident_a_frame_joint_sound, reg(R_S0), 186, 11, 12, 0);
  } else if (key == 1019) {
    // All five cues fall within the first 14 frames. A motion that began beyond frame 14 would
    // pass none of them.
    KIT_CALL_NOADDR_WITH(42, resident_a_frame_joint_sound, reg(R_S0), 2, 11, 6, 0);
    KIT_CALL_NOADDR_WITH(43, resident_a_frame_joint_sound, reg(R_S0), 6, 11, 12, 0);
    KIT_CALL_NOADDR_WITH(44, resident_a_frame_joint_sound, reg(R_S0), 12, 4, 26, 0);
    KIT_CALL_NOADDR_WITH(45, resident_a_frame_joint_sound, reg(R_S0), 4, 1, 20, 0);
    KIT_CALL_NOADDR_WITH(46, resident_a_frame_joint_sound, reg(R_S0), 14, 9, 0, 0);
  } else if (key == 1025) {
    // Both arms hold the same five frames, sounds and joint; only the routine that plays them
    // differs, and the positioned one takes no last argument. A change to a frame or sound of this
    // motion therefore belongs in both arms. The choice is made anew on each update, so a change
    // of action set during the motion switches the path for the cues still to come.
    if (positioned_1025(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(47, actor_motion_frame_sound_d, reg(R_S0), 4, 31, 35);
      KIT_CALL_NOADDR_WITH(48, actor_motion_frame_sound_d, reg(R_S0), 108, 34, 35);
      KIT_CALL_NOADDR_WITH(49, actor_motion_frame_sound_d, reg(R_S0), 170, 32, 35);
      KIT_CALL_NOADDR_WITH(50, actor_motion_frame_sound_d, reg(R_S0), 214, 34, 35);
      KIT_CALL_NOADDR_WITH(51, actor_motion_frame_sound_d, reg(R_S0), 276, 39, 35);
    } else {
      KIT_CALL_NOADDR_WITH(52, resident_a_frame_joint_sound, reg(R_S0), 4, 31, 35, 0);
      KIT_CALL_NOADDR_WITH(53, resident_a_frame_joint_sound, reg(R_S0), 108, 34, 35, 0);
      KIT_CALL_NOADDR_WITH(54, resident_a_frame_joint_sound, reg(R_S0), 170, 32, 35, 0);
      KIT_CALL_NOADDR_WITH(55, resident_a_frame_joint_sound, reg(R_S0), 214, 34, 35, 0);
      KIT_CALL_NOADDR_WITH(56, resident_a_frame_joint_sound, reg(R_S0), 276, 39, 35, 0);
    }
  } else if (key == 1031) {
    // One sound spread over a long motion: 85 at frames 2, 182 and 364, always at joint 35.
    KIT_CALL_NOADDR_WITH(57, resident_a_frame_joint_sound, reg(R_S0), 2, 85, 35, 0);
    KIT_CALL_NOADDR_WITH(58, resident_a_frame_joint_sound, reg(R_S0), 182, 85, 35, 0);
    KIT_CALL_NOADDR_WITH(59, resident_a_frame_joint_sound, reg(R_S0), 364, 85, 35, 0);
  } else if (key == 1032) {
    KIT_CALL_NOADDR_WITH(60, resident_a_frame_joint_sound, reg(R_S0), 4, 87, 35, 0);
    KIT_CALL_NOADDR_WITH(61, resident_a_frame_joint_sound, reg(R_S0), 70, 0, 26, 0);
    KIT_CALL_NOADDR_WITH(62, resident_a_frame_joint_sound, reg(R_S0), 142, 3, 20, 0);
    // This cue and the next share frame 4 with the first one of the branch, so three sounds start
    // together there: 87 at joint 35, then 30 and 19 at joint 0.
    KIT_CALL_NOADDR_WITH(63, resident_a_frame_joint_sound, reg(R_S0), 4, 30, 0, 0);
    KIT_CALL_NOADDR_WITH(64, resident_a_frame_joint_sound, reg(R_S0), 4, 19, 0, 0);
  } else if (key == 1033) {
    KIT_CALL_NOADDR_WITH(65, resident_a_frame_joint_sound, reg(R_S0), 70, 85, 35, 0);
    KIT_CALL_NOADDR_WITH(66, resident_a_frame_joint_sound, reg(R_S0), 4, 32, 35, 0);
    KIT_CALL_NOADDR_WITH(67, resident_a_frame_joint_sound, reg(R_S0), 126, 3, 26, 0);
    KIT_CALL_NOADDR_WITH(68, resident_a_frame_joint_sound, reg(R_S0), 182, 3, 20, 0);
    KIT_CALL_NOADDR_WITH(69, resident_a_frame_joint_sound, reg(R_S0), 56, 29, 0, 0);
  } else if (key == 1034) {
    KIT_CALL_NOADDR_WITH(70, resident_a_frame_joint_sound, reg(R_S0), 36, 87, 35, 0);
  } else if (key == 1036) {
    KIT_CALL_NOADDR_WITH(71, resident_a_frame_joint_sound, reg(R_S0), 36, 36, 35, 0);
    KIT_CALL_NOADDR_WITH(72, resident_a_frame_joint_sound, reg(R_S0), 20, 0, 26, 0);
    KIT_CALL_NOADDR_WITH(73, resident_a_frame_joint_sound, reg(R_S0), 40, 0, 20, 0);
    // Frame 60 has two cues, sound 21 at joint 34 and sound 12 at joint 12. In the second, the
    // sound and joint arguments merely have the same value; the order of the arguments is still
    // sound, then joint.
    KIT_CALL_NOADDR_WITH(74, resident_a_frame_joint_sound, reg(R_S0), 60, 21, 34, 0);
    KIT_CALL_NOADDR_WITH(75, resident_a_frame_joint_sound, reg(R_S0), 60, 12, 12, 0);
    KIT_CALL_NOADDR_WITH(76, resident_a_frame_joint_sound, reg(R_S0), 12, 12, 6, 0);
    KIT_CALL_NOADDR_WITH(77, resident_a_frame_joint_sound, reg(R_S0), 166, 0, 26, 0);
  } else if (key == 1037) {
    KIT_CALL_NOADDR_WITH(78, resident_a_frame_joint_sound, reg(R_S0), 30, 32, 35, 0);
    KIT_CALL_NOADDR_WITH(79, resident_a_frame_joint_sound, reg(R_S0), 12, 12, 26, 0);
    KIT_CALL_NOADDR_WITH(80, resident_a_frame_joint_sound, reg(R_S0), 28, 2, 26, 0);
    KIT_CALL_NOADDR_WITH(81, resident_a_frame_joint_sound, reg(R_S0), 46, 3, 20, 0);
    KIT_CALL_NOADDR_WITH(82, resident_a_frame_joint_sound, reg(R_S0), 72, 1, 26, 0);
  } else if (key == 1038) {
    // The first four arguments keep their usual order although the frames do not: 4, 72, 164, 144,
    // 136, 178. When reading the motion as it plays, the sound at 136 comes before those at 144
    // and 164.
    KIT_CALL_NOADDR_WITH(83, resident_a_frame_joint_sound, reg(R_S0), 4, 87, 35, 0);
    KIT_CALL_NOADDR_WITH(84, resident_a_frame_joint_sound, reg(R_S0), 72, 22, 0, 0);
    KIT_CALL_NOADDR_WITH(85, resident_a_frame_joint_sound, reg(R_S0), 164, 9, 0, 0);
    KIT_CALL_NOADDR_WITH(86, resident_a_frame_joint_sound, reg(R_S0), 144, 3, 12, 0);
    KIT_CALL_NOADDR_WITH(87, resident_a_frame_joint_sound, reg(R_S0), 136, 14, 6, 0);
    KIT_CALL_NOADDR_WITH(88, resident_a_frame_joint_sound, reg(R_S0), 178, 4, 34, 0);
  } else if (key == 1043) {
    KIT_CALL_NOADDR_WITH(89, resident_a_frame_joint_sound, reg(R_S0), 8, 35, 35, 0);
    KIT_CALL_NOADDR_WITH(90, resident_a_frame_joint_sound, reg(R_S0), 14, 15, 6, 0);
    KIT_CALL_NOADDR_WITH(91, resident_a_frame_joint_sound, reg(R_S0), 30, 20, 42, 0);
    KIT_CALL_NOADDR_WITH(92, resident_a_frame_joint_sound, reg(R_S0), 42, 0, 26, 0);
    KIT_CALL_NOADDR_WITH(93, resident_a_frame_joint_sound, reg(R_S0), 72, 1, 20, 0);
  } else if (key == 1047) {
    // Sound 18 at joint 0 opens the motion at frame 2 and returns at 240. In between lie two pairs
    // at joints 6 and 12: sound 13 at 76 and 72, and sound 19 at 180 and 187, seven frames apart
    // and not four.
    KIT_CALL_NOADDR_WITH(94, resident_a_frame_joint_sound, reg(R_S0), 2, 18, 0, 0);
    KIT_CALL_NOADDR_WITH(95, resident_a_frame_joint_sound, reg(R_S0), 80, 24, 35, 0);
    KIT_CALL_NOADDR_WITH(96, resident_a_frame_joint_sound, reg(R_S0), 20, 40, 35, 0);
    KIT_CALL_NOADDR_WITH(97, resident_a_frame_joint_sound, reg(R_S0), 74, 41, 35, 0);
    KIT_CALL_NOADDR_WITH(98, resident_a_frame_joint_sound, reg(R_S0), 76, 13, 6, 0);
    KIT_CALL_NOADDR_WITH(99, resident_a_frame_joint_sound, reg(R_S0), 72, 13, 12, 0);
    KIT_CALL_NOADDR_WITH(100, resident_a_frame_joint_sound, reg(R_S0), 180, 19, 6, 0);
    KIT_CALL_NOADDR_WITH(101, resident_a_frame_joint_sound, reg(R_S0), 187, 19, 12, 0);
    KIT_CALL_NOADDR_WITH(102, resident_a_frame_joint_sound, reg(R_S0), 240, 18, 0, 0);
  } else if (key == 1048) {
    // Sound 34 repeats at frames 2, 34 and 64, and sound 32 takes its place at 114.
    KIT_CALL_NOADDR_WITH(103, resident_a_frame_joint_sound, reg(R_S0), 2, 34, 35, 0);
    KIT_CALL_NOADDR_WITH(104, resident_a_frame_joint_sound, reg(R_S0), 34, 34, 35, 0);
    KIT_CALL_NOADDR_WITH(105, resident_a_frame_joint_sound, reg(R_S0), 64, 34, 35, 0);
    KIT_CALL_NOADDR_WITH(106, resident_a_frame_joint_sound, reg(R_S0), 114, 32, 35, 0);
    KIT_CALL_NOADDR_WITH(107, resident_a_frame_joint_sound, reg(R_S0), 16, 1, 20, 0);
  } else if (key == 1059) {
    KIT_CALL_NOADDR_WITH(108, resident_a_frame_joint_sound, reg(R_S0), 12, 29, 0, 0);
    KIT_CALL_NOADDR_WITH(109, resident_a_frame_joint_sound, reg(R_S0), 6, 34, 35, 0);
    KIT_CALL_NOADDR_WITH(110, resident_a_frame_joint_sound, reg(R_S0), 104, 3, 26, 0);
  } else if (key == 1060) {
    KIT_CALL_NOADDR_WITH(111, resident_a_frame_joint_sound, reg(R_S0), 6, 83, 35, 0);
    KIT_CALL_NOADDR_WITH(112, resident_a_frame_joint_sound, reg(R_S0), 148, 34, 35, 0);
    KIT_CALL_NOADDR_WITH(113, resident_a_frame_joint_sound, reg(R_S0), 72, 19, 42, 0);
    // Three cues share frame 48, one at joint 26 and two at joint 20. Sounds 17 and 3 thus start
    // in the same update at the same joint, in the order of the calls.
    KIT_CALL_NOADDR_WITH(114, resident_a_frame_joint_sound, reg(R_S0), 48, 6, 26, 0);
    KIT_CALL_NOADDR_WITH(115, resident_a_frame_joint_sound, reg(R_S0), 48, 17, 20, 0);
    KIT_CALL_NOADDR_WITH(116, resident_a_frame_joint_sound, reg(R_S0), 48, 3, 20, 0);
    KIT_CALL_NOADDR_WITH(117, resident_a_frame_joint_sound, reg(R_S0), 116, 3, 20, 0);
    KIT_CALL_NOADDR_WITH(118, resident_a_frame_joint_sound, reg(R_S0), 148, 3, 26, 0);
    KIT_CALL_NOADDR_WITH(119, resident_a_frame_joint_sound, reg(R_S0), 192, 3, 26, 0);
    KIT_CALL_NOADDR_WITH(120, resident_a_frame_joint_sound, reg(R_S0), 52, 12, 6, 0);
    KIT_CALL_NOADDR_WITH(121, resident_a_frame_joint_sound, reg(R_S0), 56, 13, 12, 0);
  } else if (key == 1061) {
    // The first cue matches that of code 1060, but the rest of the list is its own. The frames run
    // 6, 10, 38, 78, 110, 90, 172, so the cue at 90 is heard before the one at 110 written above
    // it.
    KIT_CALL_NOADDR_WITH(122, resident_a_frame_joint_sound, reg(R_S0), 6, 83, 35, 0);
    KIT_CALL_NOADDR_WITH(123, resident_a_frame_joint_sound, reg(R_S0), 10, 18, 26, 0);
    KIT_CALL_NOADDR_WITH(124, resident_a_frame_joint_sound, reg(R_S0), 38, 6, 26, 0);
    KIT_CALL_NOADDR_WITH(125, resident_a_frame_joint_sound, reg(R_S0), 78, 4, 20, 0);
    KIT_CALL_NOADDR_WITH(126, resident_a_frame_joint_sound, reg(R_S0), 110, 3, 20, 0);
    KIT_CALL_NOADDR_WITH(127, resident_a_frame_joint_sound, reg(R_S0), 90, 21, 0, 0);
    KIT_CALL_NOADDR_WITH(128, resident_a_frame_joint_sound, reg(R_S0), 172, 3, 26, 0);
  } else if (key == 1062) {
    KIT_CALL_NOADDR_WITH(129, resident_a_frame_joint_sound, reg(R_S0), 4, 79, 35, 0);
    KIT_CALL_NOADDR_WITH(130, resident_a_frame_joint_sound, reg(R_S0), 86, 31, 35, 0);
    KIT_CALL_NOADDR_WITH(131, resident_a_frame_joint_sound, reg(R_S0), 16, 3, 20, 0);
    KIT_CALL_NOADDR_WITH(132, resident_a_frame_joint_sound, reg(R_S0), 4, 13, 6, 0);
    KIT_CALL_NOADDR_WITH(133, resident_a_frame_joint_sound, reg(R_S0), 8, 13, 12, 0);
    KIT_CALL_NOADDR_WITH(134, resident_a_frame_joint_sound, reg(R_S0), 98, 19, 42, 0);
  } else if (key == 1063) {
    // Codes 1063, 1064 and 1066 open alike, with a sound at joint 35 and sound 19 at joint 0, both
    // on frame 4. Code 1066 consists of just the first two cues of this branch.
    KIT_CALL_NOADDR_WITH(135, resident_a_frame_joint_sound, reg(R_S0), 4, 82, 35, 0);
    KIT_CALL_NOADDR_WITH(136, resident_a_frame_joint_sound, reg(R_S0), 4, 19, 0, 0);
    KIT_CALL_NOADDR_WITH(137, resident_a_frame_joint_sound, reg(R_S0), 14, 1, 26, 0);
    KIT_CALL_NOADDR_WITH(138, resident_a_frame_joint_sound, reg(R_S0), 76, 31, 35, 0);
  } else if (key == 1064) {
    KIT_CALL_NOADDR_WITH(139, resident_a_frame_joint_sound, reg(R_S0), 4, 42, 35, 0);
    KIT_CALL_NOADDR_WITH(140, resident_a_frame_joint_sound, reg(R_S0), 4, 19, 0, 0);
    KIT_CALL_NOADDR_WITH(141, resident_a_frame_joint_sound, reg(R_S0), 68, 32, 35, 0);
    KIT_CALL_NOADDR_WITH(142, resident_a_frame_joint_sound, reg(R_S0), 122, 3, 26, 0);
  } else if (key == 1066) {
    KIT_CALL_NOADDR_WITH(143, resident_a_frame_joint_sound, reg(R_S0), 4, 82, 35, 0);
    KIT_CALL_NOADDR_WITH(144, resident_a_frame_joint_sound, reg(R_S0), 4, 19, 0, 0);
  } else if (key == 1067) {
    KIT_CALL_NOADDR_WITH(145, resident_a_frame_joint_sound, reg(R_S0), 70, 85, 35, 0);
    KIT_CALL_NOADDR_WITH(146, resident_a_frame_joint_sound, reg(R_S0), 70, 30, 0, 0);
  } else if (key == 1068) {
    KIT_CALL_NOADDR_WITH(147, resident_a_frame_joint_sound, reg(R_S0), 26, 86, 35, 0);
    // The last argument is 1 in three cues of this routine: here and in the second cue of codes
    // 1116 and 1117. In all three the cue directly before it has the same frame and joint. Sharing
    // a frame and joint does not call for a 1 by itself, though, as code 1112 has two such cues on
    // frame 52 and passes 0 for both.
    KIT_CALL_NOADDR_WITH(148, resident_a_frame_joint_sound, reg(R_S0), 26, 48, 35, 1);
    KIT_CALL_NOADDR_WITH(149, resident_a_frame_joint_sound, reg(R_S0), 46, 9, 0, 0);
    KIT_CALL_NOADDR_WITH(150, resident_a_frame_joint_sound, reg(R_S0), 4, 20, 0, 0);
  } else if (key == 1069) {
    // Code 1074 below has the same four cues, except that its first one plays at joint 0 where
    // this one uses joint 35.
    KIT_CALL_NOADDR_WITH(151, resident_a_frame_joint_sound, reg(R_S0), 4, 82, 35, 0);
    KIT_CALL_NOADDR_WITH(152, resident_a_frame_joint_sound, reg(R_S0), 4, 19, 42, 0);
    KIT_CALL_NOADDR_WITH(153, resident_a_frame_joint_sound, reg(R_S0), 24, 9, 0, 0);
    KIT_CALL_NOADDR_WITH(154, resident_a_frame_joint_sound, reg(R_S0), 24, 17, 0, 0);
  } else if (key == 1070) {
    // Code 1075 repeats this list with sound 44 in place of 84 for the cue at frame 4, and places
    // that cue third. The other four cues are the same in frame, sound and joint.
    KIT_CALL_NOADDR_WITH(155, resident_a_frame_joint_sound, reg(R_S0), 4, 84, 35, 0);
    KIT_CALL_NOADDR_WITH(156, resident_a_frame_joint_sound, reg(R_S0), 20, 8, 0, 0);
    KIT_CALL_NOADDR_WITH(157, resident_a_frame_joint_sound, reg(R_S0), 36, 4, 34, 0);
    KIT_CALL_NOADDR_WITH(158, resident_a_frame_joint_sound, reg(R_S0), 70, 8, 0, 0);
    KIT_CALL_NOADDR_WITH(159, resident_a_frame_joint_sound, reg(R_S0), 42, 18, 0, 0);
  } else if (key == 1071) {
    KIT_CALL_NOADDR_WITH(160, resident_a_frame_joint_sound, reg(R_S0), 4, 32, 35, 0);
    KIT_CALL_NOADDR_WITH(161, resident_a_frame_joint_sound, reg(R_S0), 62, 1, 20, 0);
    KIT_CALL_NOADDR_WITH(162, resident_a_frame_joint_sound, reg(R_S0), 56, 6, 26, 0);
    KIT_CALL_NOADDR_WITH(163, resident_a_frame_joint_sound, reg(R_S0), 4, 29, 0, 0);
  } else if (key == 1074) {
    KIT_CALL_NOADDR_WITH(164, resident_a_frame_joint_sound, reg(R_S0), 4, 82, 0, 0);
    KIT_CALL_NOADDR_WITH(165, resident_a_frame_joint_sound, reg(R_S0), 4, 19, 42, 0);
    KIT_CALL_NOADDR_WITH(166, resident_a_frame_joint_sound, reg(R_S0), 24, 9, 0, 0);
    KIT_CALL_NOADDR_WITH(167, resident_a_frame_joint_sound, reg(R_S0), 24, 17, 0, 0);
  } else if (key == 1075) {
    KIT_CALL_NOADDR_WITH(168, resident_a_frame_joint_sound, reg(R_S0), 20, 8, 0, 0);
    KIT_CALL_NOADDR_WITH(169, resident_a_frame_joint_sound, reg(R_S0), 36, 4, 34, 0);
    KIT_CALL_NOADDR_WITH(170, resident_a_frame_joint_sound, reg(R_S0), 4, 44, 35, 0);
    KIT_CALL_NOADDR_WITH(171, resident_a_frame_joint_sound, reg(R_S0), 70, 8, 0, 0);
    KIT_CALL_NOADDR_WITH(172, resident_a_frame_joint_sound, reg(R_S0), 42, 18, 0, 0);
  } else if (key == 1076) {
    // Just two cues, far apart: a motion replaced before frame 102 plays only the first.
    KIT_CALL_NOADDR_WITH(173, resident_a_frame_joint_sound, reg(R_S0), 16, 82, 35, 0);
    KIT_CALL_NOADDR_WITH(174, resident_a_frame_joint_sound, reg(R_S0), 102, 43, 35, 0);
  } else if (key == 1079) {
    // One cue of sound 36 at frame 12, then sound 34 at frames 36, 102 and 164, all of them at
    // joint 35.
    KIT_CALL_NOADDR_WITH(175, resident_a_frame_joint_sound, reg(R_S0), 12, 36, 35, 0);
    KIT_CALL_NOADDR_WITH(176, resident_a_frame_joint_sound, reg(R_S0), 36, 34, 35, 0);
    KIT_CALL_NOADDR_WITH(177, resident_a_frame_joint_sound, reg(R_S0), 102, 34, 35, 0);
    KIT_CALL_NOADDR_WITH(178, resident_a_frame_joint_sound, reg(R_S0), 164, 34, 35, 0);
  } else if (key == 1101) {
    // Two cues on frame 4 at joints 35 and 42. Code 1102 has a single cue, again on frame 4 at
    // joint 42, but with sound 23 instead of 22.
    KIT_CALL_NOADDR_WITH(179, resident_a_frame_joint_sound, reg(R_S0), 4, 71, 35, 0);
    KIT_CALL_NOADDR_WITH(180, resident_a_frame_joint_sound, reg(R_S0), 4, 22, 42, 0);
  } else if (key == 1102) {
    KIT_CALL_NOADDR_WITH(181, resident_a_frame_joint_sound, reg(R_S0), 4, 23, 42, 0);
  } else if (key == 1103) {
    KIT_CALL_NOADDR_WITH(182, resident_a_frame_joint_sound, reg(R_S0), 4, 36, 35, 0);
    KIT_CALL_NOADDR_WITH(183, resident_a_frame_joint_sound, reg(R_S0), 4, 22, 0, 0);
    KIT_CALL_NOADDR_WITH(184, resident_a_frame_joint_sound, reg(R_S0), 32, 21, 20, 0);
    KIT_CALL_NOADDR_WITH(185, resident_a_frame_joint_sound, reg(R_S0), 36, 21, 26, 0);
    KIT_CALL_NOADDR_WITH(186, resident_a_frame_joint_sound, reg(R_S0), 70, 23, 42, 0);
  } else if (key == 1104) {
    // This routine takes one number more than the ordinary cue between the actor and the sound.
    // The two numbers are 20 and 140 here and 4 and 124 for code 1108, a difference of 120 in
    // both, while sound 86 and joint 35 stay the same.
    KIT_CALL_NOADDR_WITH(187, actor_motion_frame_sound_c, reg(R_S0), 20, 140, 86, 35, SUSTAINED_VALUE, 0);
    KIT_CALL_NOADDR_WITH(188, resident_a_frame_joint_sound, reg(R_S0), 4, 21, 35, 0);
    KIT_CALL_NOADDR_WITH(189, resident_a_frame_joint_sound, reg(R_S0), 34, 48, 42, 0);
  } else if (key == 1105) {
    KIT_CALL_NOADDR_WITH(190, resident_a_frame_joint_sound, reg(R_S0), 4, 21, 35, 0);
    KIT_CALL_NOADDR_WITH(191, resident_a_frame_joint_sound, reg(R_S0), 30, 48, 42, 0);
    KIT_CALL_NOADDR_WITH(192, resident_a_frame_joint_sound, reg(R_S0), 48, 48, 42, 0);
    KIT_CALL_NOADDR_WITH(193, resident_a_frame_joint_sound, reg(R_S0), 4, 29, 34, 0);
  } else if (key == 1106) {
    // Codes 1106 and 1107 play the same single cue, each from its own branch.
    KIT_CALL_NOADDR_WITH(194, resident_a_frame_joint_sound, reg(R_S0), 4, 22, 0, 0);
  } else if (key == 1107) {
    KIT_CALL_NOADDR_WITH(195, resident_a_frame_joint_sound, reg(R_S0), 4, 22, 0, 0);
  } else if (key == 1108) {
    KIT_CALL_NOADDR_WITH(196, actor_motion_frame_sound_c, reg(R_S0), 4, 124, 86, 35, SUSTAINED_VALUE, 0);
    KIT_CALL_NOADDR_WITH(197, resident_a_frame_joint_sound, reg(R_S0), 4, 22, 0, 0);
    KIT_CALL_NOADDR_WITH(198, resident_a_frame_joint_sound, reg(R_S0), 48, 48, 42, 0);
    KIT_CALL_NOADDR_WITH(199, resident_a_frame_joint_sound, reg(R_S0), 4, 22, 34, 0);
  } else if (key == 1112) {
    // Frame 52 starts sounds 81 and 24 together at joint 35. Sound 22 at joint 0 appears twice, at
    // 106 and at 4, the later frame being written first.
    KIT_CALL_NOADDR_WITH(200, resident_a_frame_joint_sound, reg(R_S0), 52, 81, 35, 0);
    KIT_CALL_NOADDR_WITH(201, resident_a_frame_joint_sound, reg(R_S0), 52, 24, 35, 0);
    KIT_CALL_NOADDR_WITH(202, resident_a_frame_joint_sound, reg(R_S0), 106, 22, 0, 0);
    KIT_CALL_NOADDR_WITH(203, resident_a_frame_joint_sound, reg(R_S0), 4, 22, 0, 0);
    KIT_CALL_NOADDR_WITH(204, resident_a_frame_joint_sound, reg(R_S0), 4, 25, 0, 0);
  } else if (key == 1113) {
    KIT_CALL_NOADDR_WITH(205, resident_a_frame_joint_sound, reg(R_S0), 4, 91, 35, 0);
    KIT_CALL_NOADDR_WITH(206, resident_a_frame_joint_sound, reg(R_S0), 2, 22, 42, 0);
  } else if (key == 1114) {
    KIT_CALL_NOADDR_WITH(207, resident_a_frame_joint_sound, reg(R_S0), 4, 22, 42, 0);
  } else if (key == 1115) {
    KIT_CALL_NOADDR_WITH(208, resident_a_frame_joint_sound, reg(R_S0), 4, 22, 42, 0);
  } else if (key == 1116) {
    // Code 1117 has the same seven cues in the same order, so the two branches have to be changed
    // together if the motions are to stay alike. The cues at the bottom of the list, on frames 26
    // and 4, are the first to be heard.
    KIT_CALL_NOADDR_WITH(209, resident_a_frame_joint_sound, reg(R_S0), 122, 81, 35, 0);
    KIT_CALL_NOADDR_WITH(210, resident_a_frame_joint_sound, reg(R_S0), 122, 24, 35, 1);
    KIT_CALL_NOADDR_WITH(211, resident_a_frame_joint_sound, reg(R_S0), 162, 24, 35, 0);
    KIT_CALL_NOADDR_WITH(212, resident_a_frame_joint_sound, reg(R_S0), 192, 24, 35, 0);
    KIT_CALL_NOADDR_WITH(213, resident_a_frame_joint_sound, reg(R_S0), 26, 25, 35, 0);
    KIT_CALL_NOADDR_WITH(214, resident_a_frame_joint_sound, reg(R_S0), 26, 26, 35, 0);
    KIT_CALL_NOADDR_WITH(215, resident_a_frame_joint_sound, reg(R_S0), 4, 40, 35, 0);
  } else if (key == 1117) {
    KIT_CALL_NOADDR_WITH(216, resident_a_frame_joint_sound, reg(R_S0), 122, 81, 35, 0);
    KIT_CALL_NOADDR_WITH(217, resident_a_frame_joint_sound, reg(R_S0), 122, 24, 35, 1);
    KIT_CALL_NOADDR_WITH(218, resident_a_frame_joint_sound, reg(R_S0), 162, 24, 35, 0);
    KIT_CALL_NOADDR_WITH(219, resident_a_frame_joint_sound, reg(R_S0), 192, 24, 35, 0);
    KIT_CALL_NOADDR_WITH(220, resident_a_frame_joint_sound, reg(R_S0), 26, 25, 35, 0);
    KIT_CALL_NOADDR_WITH(221, resident_a_frame_joint_sound, reg(R_S0), 26, 26, 35, 0);
    KIT_CALL_NOADDR_WITH(222, resident_a_frame_joint_sound, reg(R_S0), 4, 40, 35, 0);
  } else if (key == 1118) {
    KIT_CALL_NOADDR_WITH(223, resident_a_frame_joint_sound, reg(R_S0), 38, 76, 35, 0);
    KIT_CALL_NOADDR_WITH(224, resident_a_frame_joint_sound, reg(R_S0), 4, 22, 20, 0);
  } else if (key == 1119) {
    KIT_CALL_NOADDR_WITH(225, resident_a_frame_joint_sound, reg(R_S0), 4, 35, 35, 0);
    KIT_CALL_NOADDR_WITH(226, resident_a_frame_joint_sound, reg(R_S0), 66, 19, 34, 0);
  } else if (key == 1120) {
    // The action is checked before the cue is called, so in any other action sound 91 is left out
    // and the four cues after it still run. Since the check is repeated on each update, what
    // counts is the action at the moment frame 4 passes.
    if (action_is(reg(R_S0), 2, 29)) KIT_CALL_NOADDR_WITH(227, resident_a_frame_joint_sound, reg(R_S0), 4, 91, 35, 0);
    KIT_CALL_NOADDR_WITH(228, resident_a_frame_joint_sound, reg(R_S0), 4, 22, 35, 0);
    KIT_CALL_NOADDR_WITH(229, resident_a_frame_joint_sound, reg(R_S0), 30, 18, 20, 0);
    KIT_CALL_NOADDR_WITH(230, resident_a_frame_joint_sound, reg(R_S0), 30, 21, 0, 0);
    KIT_CALL_NOADDR_WITH(231, resident_a_frame_joint_sound, reg(R_S0), 30, 20, 0, 0);
  } else if (key == 1121) {
    KIT_CALL_NOADDR_WITH(232, resident_a_frame_joint_sound, reg(R_S0), 14, 16, 0, 0);
    KIT_CALL_NOADDR_WITH(233, resident_a_frame_joint_sound, reg(R_S0), 10, 9, 0, 0);
    KIT_CALL_NOADDR_WITH(234, resident_a_frame_joint_sound, reg(R_S0), 56, 8, 35, 0);
    KIT_CALL_NOADDR_WITH(235, resident_a_frame_joint_sound, reg(R_S0), 56, 18, 20, 0);
    KIT_CALL_NOADDR_WITH(236, resident_a_frame_joint_sound, reg(R_S0), 30, 32, 35, 0);
  } else if (key == 1122) {
    // Sound 53 plays at frames 4, 50 and 70, and frame 4 adds sound 22 at the same joint.
    KIT_CALL_NOADDR_WITH(237, resident_a_frame_joint_sound, reg(R_S0), 4, 53, 0, 0);
    KIT_CALL_NOADDR_WITH(238, resident_a_frame_joint_sound, reg(R_S0), 4, 22, 0, 0);
    KIT_CALL_NOADDR_WITH(239, resident_a_frame_joint_sound, reg(R_S0), 50, 53, 0, 0);
    KIT_CALL_NOADDR_WITH(240, resident_a_frame_joint_sound, reg(R_S0), 70, 53, 0, 0);
  } else if (key == 1123) {
    KIT_CALL_NOADDR_WITH(241, resident_a_frame_joint_sound, reg(R_S0), 8, 52, 0, 0);
    KIT_CALL_NOADDR_WITH(242, resident_a_frame_joint_sound, reg(R_S0), 28, 21, 0, 0);
    KIT_CALL_NOADDR_WITH(243, resident_a_frame_joint_sound, reg(R_S0), 56, 9, 0, 0);
  } else if (key == 1124) {
    KIT_CALL_NOADDR_WITH(244, resident_a_frame_joint_sound, reg(R_S0), 24, 18, 20, 0);
    KIT_CALL_NOADDR_WITH(245, resident_a_frame_joint_sound, reg(R_S0), 24, 21, 0, 0);
    KIT_CALL_NOADDR_WITH(246, resident_a_frame_joint_sound, reg(R_S0), 54, 0, 20, 0);
    KIT_CALL_NOADDR_WITH(247, resident_a_frame_joint_sound, reg(R_S0), 60, 4, 26, 0);
    KIT_CALL_NOADDR_WITH(248, resident_a_frame_joint_sound, reg(R_S0), 4, 22, 0, 0);
  } else if (key == 1126) {
    KIT_CALL_NOADDR_WITH(249, resident_a_frame_joint_sound, reg(R_S0), 4, 83, 35, 0);
    KIT_CALL_NOADDR_WITH(250, resident_a_frame_joint_sound, reg(R_S0), 90, 48, 42, 0);
  } else if (key == 1127) {
    // The last cue in the list, sound 46, falls on the same frame and joint as this first one. The
    // two calls are separated by cues for other frames, which has no effect on their both running
    // when frame 26 passes.
    KIT_CALL_NOADDR_WITH(251, resident_a_frame_joint_sound, reg(R_S0), 26, 84, 35, 0);
    KIT_CALL_NOADDR_WITH(252, resident_a_frame_joint_sound, reg(R_S0), 46, 8, 0, 0);
    KIT_CALL_NOADDR_WITH(253, resident_a_frame_joint_sound, reg(R_S0), 4, 20, 0, 0);
    KIT_CALL_NOADDR_WITH(254, resident_a_frame_joint_sound, reg(R_S0), 26, 46, 35, 0);
  } else if (key == 1128) {
    KIT_CALL_NOADDR_WITH(255, resident_a_frame_joint_sound, reg(R_S0), 4, 84, 35, 0);
    KIT_CALL_NOADDR_WITH(256, resident_a_frame_joint_sound, reg(R_S0), 4, 16, 0, 0);
    KIT_CALL_NOADDR_WITH(257, resident_a_frame_joint_sound, reg(R_S0), 50, 9, 0, 0);
    KIT_CALL_NOADDR_WITH(258, resident_a_frame_joint_sound, reg(R_S0), 4, 29, 0, 0);
  } else if (key == 1129) {
    // Close to code 1128 but not the same: the opening sound is 82 and not 84, the cue at frame 50
    // plays at joint 35 and not 0, and the last cue is sound 22 at joint 35 and not 29 at joint 0.
    KIT_CALL_NOADDR_WITH(259, resident_a_frame_joint_sound, reg(R_S0), 4, 82, 35, 0);
    KIT_CALL_NOADDR_WITH(260, resident_a_frame_joint_sound, reg(R_S0), 4, 16, 0, 0);
    KIT_CALL_NOADDR_WITH(261, resident_a_frame_joint_sound, reg(R_S0), 50, 9, 35, 0);
    KIT_CALL_NOADDR_WITH(262, resident_a_frame_joint_sound, reg(R_S0), 4, 22, 35, 0);
  } else if (key == 1130) {
    KIT_CALL_NOADDR_WITH(263, resident_a_frame_joint_sound, reg(R_S0), 4, 29, 0, 0);
    // Frame 134 starts two sounds, 29 at joint 0 and 47 at joint 35. Sound 29 has already been
    // played once at frame 4.
    KIT_CALL_NOADDR_WITH(264, resident_a_frame_joint_sound, reg(R_S0), 134, 29, 0, 0);
    KIT_CALL_NOADDR_WITH(265, resident_a_frame_joint_sound, reg(R_S0), 134, 47, 35, 0);
  } else if (key == 1131) {
    KIT_CALL_NOADDR_WITH(266, resident_a_frame_joint_sound, reg(R_S0), 4, 23, 0, 0);
    KIT_CALL_NOADDR_WITH(267, resident_a_frame_joint_sound, reg(R_S0), 32, 22, 0, 0);
    KIT_CALL_NOADDR_WITH(268, resident_a_frame_joint_sound, reg(R_S0), 110, 21, 35, 0);
  } else if (key == 1133) {
    KIT_CALL_NOADDR_WITH(269, resident_a_frame_joint_sound, reg(R_S0), 10, 8, 20, 0);
    KIT_CALL_NOADDR_WITH(270, resident_a_frame_joint_sound, reg(R_S0), 4, 31, 35, 0);
    KIT_CALL_NOADDR_WITH(271, resident_a_frame_joint_sound, reg(R_S0), 10, 18, 20, 0);
  } else if (key == 1134) {
    // Code 1135 repeats these three cues unchanged. Two of the three lie on frame 4, at joints 35
    // and 34.
    KIT_CALL_NOADDR_WITH(272, resident_a_frame_joint_sound, reg(R_S0), 4, 52, 35, 0);
    KIT_CALL_NOADDR_WITH(273, resident_a_frame_joint_sound, reg(R_S0), 30, 48, 0, 0);
    KIT_CALL_NOADDR_WITH(274, resident_a_frame_joint_sound, reg(R_S0), 4, 22, 34, 0);
  } else if (key == 1135) {
    KIT_CALL_NOADDR_WITH(275, resident_a_frame_joint_sound, reg(R_S0), 4, 52, 35, 0);
    KIT_CALL_NOADDR_WITH(276, resident_a_frame_joint_sound, reg(R_S0), 30, 48, 0, 0);
    KIT_CALL_NOADDR_WITH(277, resident_a_frame_joint_sound, reg(R_S0), 4, 22, 34, 0);
  } else if (key == 1136) {
    // Nine cues up to frame 264. The first five run in frame order at joints 26 and 20; the
    // remaining four start over at 56, 56, 4 and 84, so sound 31 at frame 4 sounds together with
    // the first cue of the list.
    KIT_CALL_NOADDR_WITH(278, resident_a_frame_joint_sound, reg(R_S0), 4, 18, 26, 0);
    KIT_CALL_NOADDR_WITH(279, resident_a_frame_joint_sound, reg(R_S0), 18, 6, 26, 0);
    KIT_CALL_NOADDR_WITH(280, resident_a_frame_joint_sound, reg(R_S0), 102, 4, 20, 0);
    KIT_CALL_NOADDR_WITH(281, resident_a_frame_joint_sound, reg(R_S0), 216, 1, 26, 0);
    KIT_CALL_NOADDR_WITH(282, resident_a_frame_joint_sound, reg(R_S0), 264, 3, 20, 0);
    KIT_CALL_NOADDR_WITH(283, resident_a_frame_joint_sound, reg(R_S0), 56, 21, 0, 0);
    KIT_CALL_NOADDR_WITH(284, resident_a_frame_joint_sound, reg(R_S0), 56, 37, 0, 0);
    KIT_CALL_NOADDR_WITH(285, resident_a_frame_joint_sound, reg(R_S0), 4, 31, 35, 0);
    KIT_CALL_NOADDR_WITH(286, resident_a_frame_joint_sound, reg(R_S0), 84, 29, 0, 0);
  } else if (key == 1137) {
    // The two cues are 286 frames apart, at 4 and 290, so the second is heard only if the motion
    // is left to run that far.
    KIT_CALL_NOADDR_WITH(287, resident_a_frame_joint_sound, reg(R_S0), 4, 87, 35, 0);
    KIT_CALL_NOADDR_WITH(288, resident_a_frame_joint_sound, reg(R_S0), 290, 85, 35, 0);
  } else if (key == 1138) {
    KIT_CALL_NOADDR_WITH(289, resident_a_frame_joint_sound, reg(R_S0), 4, 82, 35, 0);
    KIT_CALL_NOADDR_WITH(290, resident_a_frame_joint_sound, reg(R_S0), 80, 81, 35, 0);
    KIT_CALL_NOADDR_WITH(291, resident_a_frame_joint_sound, reg(R_S0), 158, 84, 35, 0);
  }
  // Every branch, and also a code without one, arrives here, so the frame opened at the top is
  // closed exactly once on each path.
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af83c0 resident_b_motion_sound_timeline: a0 = actor; every cue at joint 0. Code 1036's last
// cue depends on action (0,15); 1017 also spawns class-0x14 and class-0x0d objects at seven
// frames; a code without cues calls the empty routine. 16 bytes: ra at +12, s1 (the class block)
// at +4, s0 (the actor) at +0.
KIT_BODY(resident_b_motion_sound_timeline) {
  KIT_BEGIN(resident_b_motion_sound_timeline);
  // This layout saves s1 in addition to ra and s0, because the body writes s1 just below and the
  // caller must get its own value back.
  KIT_FRAME_OPEN(FAM2_S1_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = kit::add(reg(R_S0), RESIDENT_PART_PHASER_CLASS_BLOCK);
  // The column is fixed at 1, without the kind check made by the other timeline. The call numbers
  // become 1001 and 1002 again, clear of the numbers 1 to 251 used below.
  TIMELINE_BANK_REFRESH(100, 1);
  // The key lives at another offset than in the other timeline, since the two actors have
  // different records. Passing the wrong offset would overwrite an unrelated halfword.
  const s32 key = refresh_key(reg(R_S0), RESIDENT_PART_PHASER_TIMELINE_MOTION_CODE);
  // The branches work as in the first timeline, but the cues take only frame, sound and joint,
  // with no further argument. The code numbers overlap with those above and stand for separate
  // lists: 1001 has three cues there and one here.
  if (key == 1001) {
    // Drawn on each update of this motion, although the result is used only when frame 4 passes.
    // Outside that update the sound number is handed over and nothing is heard.
    KIT_CALL_NOADDR_WITH(1, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 18, 1, 18, 1);
    KIT_CALL_NOADDR_WITH(2, actor_motion_frame_sound, reg(R_S0), 4, reg(R_V0), 0);
  } else if (key == 1002) {
    // Two sounds are interwoven: sound 1 at frames 18, 38, 114, 126 and 152, and sound 30 at 8, 88
    // and 208. They are grouped by sound, so the earliest cue, at frame 8, stands seventh in the
    // list.
    KIT_CALL_NOADDR_WITH(3, actor_motion_frame_sound, reg(R_S0), 18, 1, 0);
    KIT_CALL_NOADDR_WITH(4, actor_motion_frame_sound, reg(R_S0), 38, 1, 0);
    KIT_CALL_NOADDR_WITH(5, actor_motion_frame_sound, reg(R_S0), 114, 1, 0);
    KIT_CALL_NOADDR_WITH(6, actor_motion_frame_sound, reg(R_S0), 126, 1, 0);
    KIT_CALL_NOADDR_WITH(7, actor_motion_frame_sound, reg(R_S0), 152, 1, 0);
    KIT_CALL_NOADDR_WITH(8, actor_motion_frame_sound, reg(R_S0), 204, 12, 0);
    KIT_CALL_NOADDR_WITH(9, actor_motion_frame_sound, reg(R_S0), 8, 30, 0);
    KIT_CALL_NOADDR_WITH(10, actor_motion_frame_sound, reg(R_S0), 88, 30, 0);
    KIT_CALL_NOADDR_WITH(11, actor_motion_frame_sound, reg(R_S0), 208, 30, 0);
  } else if (key == 1003) {
    KIT_CALL_NOADDR_WITH(12, actor_motion_frame_sound, reg(R_S0), 38, 18, 0);
    KIT_CALL_NOADDR_WITH(13, actor_motion_frame_sound, reg(R_S0), 6, 30, 0);
    KIT_CALL_NOADDR_WITH(14, actor_motion_frame_sound, reg(R_S0), 22, 30, 0);
    KIT_CALL_NOADDR_WITH(15, actor_motion_frame_sound, reg(R_S0), 154, 30, 0);
    KIT_CALL_NOADDR_WITH(16, actor_motion_frame_sound, reg(R_S0), 164, 30, 0);
  } else if (key == 1004) {
    // Four draws alternate with four cues, and each cue consumes the v0 left by the draw just
    // before it. Grouping the draws at the top would leave only the last result for all four. The
    // four calls of sound 30 after them use fixed numbers and do not depend on v0.
    KIT_CALL_NOADDR_WITH(17, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 9, 2, 9, 2);
    KIT_CALL_NOADDR_WITH(18, actor_motion_frame_sound, reg(R_S0), 14, reg(R_V0), 0);
    KIT_CALL_NOADDR_WITH(19, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 2, 12, 2);
    KIT_CALL_NOADDR_WITH(20, actor_motion_frame_sound, reg(R_S0), 76, reg(R_V0), 0);
    // The same arguments as the first draw of this branch, yet a draw of its own, so the sounds at
    // frames 14 and 160 may differ.
    KIT_CALL_NOADDR_WITH(21, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 9, 2, 9, 2);
    KIT_CALL_NOADDR_WITH(22, actor_motion_frame_sound, reg(R_S0), 160, reg(R_V0), 0);
    KIT_CALL_NOADDR_WITH(23, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 10, 2, 10, 2);
    KIT_CALL_NOADDR_WITH(24, actor_motion_frame_sound, reg(R_S0), 200, reg(R_V0), 0);
    KIT_CALL_NOADDR_WITH(25, actor_motion_frame_sound, reg(R_S0), 8, 30, 0);
    KIT_CALL_NOADDR_WITH(26, actor_motion_frame_sound, reg(R_S0), 80, 30, 0);
    KIT_CALL_NOADDR_WITH(27, actor_motion_frame_sound, reg(R_S0), 140, 30, 0);
    KIT_CALL_NOADDR_WITH(28, actor_motion_frame_sound, reg(R_S0), 200, 30, 0);
  } else if (key == 1005) {
    KIT_CALL_NOADDR_WITH(29, actor_motion_frame_sound, reg(R_S0), 4, 23, 0);
    KIT_CALL_NOADDR_WITH(30, actor_motion_frame_sound, reg(R_S0), 14, 3, 0);
  } else if (key == 1011) {
    // One drawn sound at frame 80 over twelve cues of sound 30 between frames 12 and 194. The
    // twelve are unevenly spaced, from 10 to 30 frames apart, so they cannot be replaced by a loop
    // with a fixed step.
    KIT_CALL_NOADDR_WITH(31, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 18, 2, 18, 2);
    KIT_CALL_NOADDR_WITH(32, actor_motion_frame_sound, reg(R_S0), 80, reg(R_V0), 0);
    KIT_CALL_NOADDR_WITH(33, actor_motion_frame_sound, reg(R_S0), 12, 30, 0);
    KIT_CALL_NOADDR_WITH(34, actor_motion_frame_sound, reg(R_S0), 30, 30, 0);
    KIT_CALL_NOADDR_WITH(35, actor_motion_frame_sound, reg(R_S0), 46, 30, 0);
    KIT_CALL_NOADDR_WITH(36, actor_motion_frame_sound, reg(R_S0), 66, 30, 0);
    KIT_CALL_NOADDR_WITH(37, actor_motion_frame_sound, reg(R_S0), 88, 30, 0);
    KIT_CALL_NOADDR_WITH(38, actor_motion_frame_sound, reg(R_S0), 118, 30, 0);
    KIT_CALL_NOADDR_WITH(39, actor_motion_frame_sound, reg(R_S0), 140, 30, 0);
    KIT_CALL_NOADDR_WITH(40, actor_motion_frame_sound, reg(R_S0), 152, 30, 0);
    KIT_CALL_NOADDR_WITH(41, actor_motion_frame_sound, reg(R_S0), 162, 30, 0);
    KIT_CALL_NOADDR_WITH(42, actor_motion_frame_sound, reg(R_S0), 174, 30, 0);
    KIT_CALL_NOADDR_WITH(43, actor_motion_frame_sound, reg(R_S0), 184, 30, 0);
    KIT_CALL_NOADDR_WITH(44, actor_motion_frame_sound, reg(R_S0), 194, 30, 0);
  } else if (key == 1012) {
    // The drawn sound comes at frame 8, and ten cues of sound 30 follow from frame 10 to 112, at
    // gaps of 10 to 14 frames.
    KIT_CALL_NOADDR_WITH(45, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 14, 2, 14, 2);
    KIT_CALL_NOADDR_WITH(46, actor_motion_frame_sound, reg(R_S0), 8, reg(R_V0), 0);
    KIT_CALL_NOADDR_WITH(47, actor_motion_frame_sound, reg(R_S0), 10, 30, 0);
    KIT_CALL_NOADDR_WITH(48, actor_motion_frame_sound, reg(R_S0), 22, 30, 0);
    KIT_CALL_NOADDR_WITH(49, actor_motion_frame_sound, reg(R_S0), 32, 30, 0);
    KIT_CALL_NOADDR_WITH(50, actor_motion_frame_sound, reg(R_S0), 46, 30, 0);
    KIT_CALL_NOADDR_WITH(51, actor_motion_frame_sound, reg(R_S0), 56, 30, 0);
    KIT_CALL_NOADDR_WITH(52, actor_motion_frame_sound, reg(R_S0), 68, 30, 0);
    KIT_CALL_NOADDR_WITH(53, actor_motion_frame_sound, reg(R_S0), 78, 30, 0);
    KIT_CALL_NOADDR_WITH(54, actor_motion_frame_sound, reg(R_S0), 88, 30, 0);
    KIT_CALL_NOADDR_WITH(55, actor_motion_frame_sound, reg(R_S0), 100, 30, 0);
    KIT_CALL_NOADDR_WITH(56, actor_motion_frame_sound, reg(R_S0), 112, 30, 0);
  } else if (key == 1013) {
    KIT_CALL_NOADDR_WITH(57, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 2, 13, 2);
    KIT_CALL_NOADDR_WITH(58, actor_motion_frame_sound, reg(R_S0), 8, reg(R_V0), 0);
    // This cue and the next both fall on frame 12, with sounds 33 and 25.
    KIT_CALL_NOADDR_WITH(59, actor_motion_frame_sound, reg(R_S0), 12, 33, 0);
    KIT_CALL_NOADDR_WITH(60, actor_motion_frame_sound, reg(R_S0), 12, 25, 0);
    KIT_CALL_NOADDR_WITH(61, actor_motion_frame_sound, reg(R_S0), 42, 23, 0);
    KIT_CALL_NOADDR_WITH(62, actor_motion_frame_sound, reg(R_S0), 46, 24, 0);
  } else if (key == 1014) {
    KIT_CALL_NOADDR_WITH(63, actor_motion_frame_sound, reg(R_S0), 8, 30, 0);
    KIT_CALL_NOADDR_WITH(64, actor_motion_frame_sound, reg(R_S0), 24, 30, 0);
    KIT_CALL_NOADDR_WITH(65, actor_motion_frame_sound, reg(R_S0), 40, 30, 0);
  } else if (key == 1015) {
    KIT_CALL_NOADDR_WITH(66, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 0, 2, 0, 2);
    KIT_CALL_NOADDR_WITH(67, actor_motion_frame_sound, reg(R_S0), 8, reg(R_V0), 0);
    // After the drawn sound, 24 and then 34 play six frames apart, first at 12 and 18 and again at
    // 34 and 40.
    KIT_CALL_NOADDR_WITH(68, actor_motion_frame_sound, reg(R_S0), 12, 24, 0);
    KIT_CALL_NOADDR_WITH(69, actor_motion_frame_sound, reg(R_S0), 18, 34, 0);
    KIT_CALL_NOADDR_WITH(70, actor_motion_frame_sound, reg(R_S0), 34, 24, 0);
    KIT_CALL_NOADDR_WITH(71, actor_motion_frame_sound, reg(R_S0), 40, 34, 0);
  } else if (key == 1016) {
    KIT_CALL_NOADDR_WITH(72, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 17, 1, 17, 1);
    KIT_CALL_NOADDR_WITH(73, actor_motion_frame_sound, reg(R_S0), 46, reg(R_V0), 0);
    // Sound 23 at frames 10, 24, 38 and 50. The drawn sound, although first in the list, belongs
    // to frame 46 and is heard between the last two.
    KIT_CALL_NOADDR_WITH(74, actor_motion_frame_sound, reg(R_S0), 10, 23, 0);
    KIT_CALL_NOADDR_WITH(75, actor_motion_frame_sound, reg(R_S0), 24, 23, 0);
    KIT_CALL_NOADDR_WITH(76, actor_motion_frame_sound, reg(R_S0), 38, 23, 0);
    KIT_CALL_NOADDR_WITH(77, actor_motion_frame_sound, reg(R_S0), 50, 23, 0);
  } else if (key == 1017) {
    // The eight sounds of this motion come first, then the seven spawns. The spawns need their own
    // frame tests because the cue routine only plays sounds. Sound and spawn are not tied
    // together: frame 58 has both, whereas the spawns at 18 and 38 come two frames after the
    // sounds at 16 and 36.
    KIT_CALL_NOADDR_WITH(78, actor_motion_frame_sound, reg(R_S0), 16, 26, 0);
    KIT_CALL_NOADDR_WITH(79, actor_motion_frame_sound, reg(R_S0), 36, 26, 0);
    KIT_CALL_NOADDR_WITH(80, actor_motion_frame_sound, reg(R_S0), 58, 26, 0);
    KIT_CALL_NOADDR_WITH(81, actor_motion_frame_sound, reg(R_S0), 78, 26, 0);
    KIT_CALL_NOADDR_WITH(82, actor_motion_frame_sound, reg(R_S0), 126, 20, 0);
    KIT_CALL_NOADDR_WITH(83, actor_motion_frame_sound, reg(R_S0), 128, 25, 0);
    KIT_CALL_NOADDR_WITH(84, actor_motion_frame_sound, reg(R_S0), 120, 6, 0);
    KIT_CALL_NOADDR_WITH(85, actor_motion_frame_sound, reg(R_S0), 156, 27, 0);
    // The frame number travels in f12, not in the argument list, so it has to be set directly
    // before each test. The listed arguments are the animator inside the actor and layer 0. A
    // nonzero v0 means that the window contains the frame.
    guest_regs.f[12] = (18.0f); KIT_CALL_NOADDR_WITH(86, eboot::animation_frame_window_test, kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    // f12 still belongs to the frame test at this point, so the size 0.5 must be loaded before the
    // spawn; without that the spawn could receive a frame number such as 18 as its size.
    if (reg(R_V0) != 0) { guest_regs.f[12] = CLASS14_SIZE; KIT_CALL_NOADDR_WITH(87, game_sub::spawn_class14_at_entity_point, reg(R_S0), 3, CLASS14_FLAGS); }
    guest_regs.f[12] = (58.0f); KIT_CALL_NOADDR_WITH(88, eboot::animation_frame_window_test, kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) { guest_regs.f[12] = CLASS14_SIZE; KIT_CALL_NOADDR_WITH(89, game_sub::spawn_class14_at_entity_point, reg(R_S0), 3, CLASS14_FLAGS); }
    // The argument after the actor is 2 for this spawn and 3 for those at frames 18 and 58. Frame
    // 58 is tested before 38, which matters only if one update passes both.
    guest_regs.f[12] = (38.0f); KIT_CALL_NOADDR_WITH(90, eboot::animation_frame_window_test, kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) { guest_regs.f[12] = CLASS14_SIZE; KIT_CALL_NOADDR_WITH(91, game_sub::spawn_class14_at_entity_point, reg(R_S0), 2, CLASS14_FLAGS); }
    // The first of the four class-0x0d spawns, on the same frame as sound 20 above. It passes 7 as
    // its last argument where the later three pass 3. No float is loaded before the spawn, as this
    // call is given none.
    guest_regs.f[12] = (126.0f); KIT_CALL_NOADDR_WITH(92, eboot::animation_frame_window_test, kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(93, game_sub::spawn_class0d_linked, reg(R_S0), CLASS0D_FIRST, 7);
    // The same spawn follows at frames 158, 166 and 176, each behind its own test. f12 is loaded
    // again each time, since the calls in between need not preserve it. An update long enough to
    // pass two of these frames would make both spawns.
    guest_regs.f[12] = (158.0f); KIT_CALL_NOADDR_WITH(94, eboot::animation_frame_window_test, kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(95, game_sub::spawn_class0d_linked, reg(R_S0), CLASS0D_FIRST, 3);
    guest_regs.f[12] = (166.0f); KIT_CALL_NOADDR_WITH(96, eboot::animation_frame_window_test, kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(97, game_sub::spawn_class0d_linked, reg(R_S0), CLASS0D_FIRST, 3);
    guest_regs.f[12] = (176.0f); KIT_CALL_NOADDR_WITH(98, eboot::animation_frame_window_test, kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(99, game_sub::spawn_class0d_linked, reg(R_S0), CLASS0D_FIRST, 3);
  } else if (key == 1021) {
    // Sound 23 is heard twice, at frames 14 and 72, with sound 3 between them at 24.
    KIT_CALL_NOADDR_WITH(100, actor_motion_frame_sound, reg(R_S0), 2, 22, 0);
    KIT_CALL_NOADDR_WITH(101, actor_motion_frame_sound, reg(R_S0), 14, 23, 0);
    KIT_CALL_NOADDR_WITH(102, actor_motion_frame_sound, reg(R_S0), 24, 3, 0);
    KIT_CALL_NOADDR_WITH(103, actor_motion_frame_sound, reg(R_S0), 72, 23, 0);
  } else if (key == 1022) {
    KIT_CALL_NOADDR_WITH(104, actor_motion_frame_sound, reg(R_S0), 2, 24, 0);
    KIT_CALL_NOADDR_WITH(105, actor_motion_frame_sound, reg(R_S0), 6, 33, 0);
    KIT_CALL_NOADDR_WITH(106, actor_motion_frame_sound, reg(R_S0), 16, 4, 0);
  } else if (key == 1023) {
    // The list restarts in time after six cues: those run from frame 18 to 240, and the seventh
    // goes back to 104. From there sounds 22 and 23 take turns four times, at 104 and 130, 138 and
    // 162, 168 and 190, 200 and 224, until sound 32 at 230 and a last 23 at 292.
    KIT_CALL_NOADDR_WITH(107, actor_motion_frame_sound, reg(R_S0), 18, 24, 0);
    KIT_CALL_NOADDR_WITH(108, actor_motion_frame_sound, reg(R_S0), 34, 23, 0);
    KIT_CALL_NOADDR_WITH(109, actor_motion_frame_sound, reg(R_S0), 42, 11, 0);
    KIT_CALL_NOADDR_WITH(110, actor_motion_frame_sound, reg(R_S0), 112, 15, 0);
    KIT_CALL_NOADDR_WITH(111, actor_motion_frame_sound, reg(R_S0), 170, 15, 0);
    KIT_CALL_NOADDR_WITH(112, actor_motion_frame_sound, reg(R_S0), 240, 13, 0);
    KIT_CALL_NOADDR_WITH(113, actor_motion_frame_sound, reg(R_S0), 104, 22, 0);
    KIT_CALL_NOADDR_WITH(114, actor_motion_frame_sound, reg(R_S0), 130, 23, 0);
    KIT_CALL_NOADDR_WITH(115, actor_motion_frame_sound, reg(R_S0), 138, 22, 0);
    KIT_CALL_NOADDR_WITH(116, actor_motion_frame_sound, reg(R_S0), 162, 23, 0);
    KIT_CALL_NOADDR_WITH(117, actor_motion_frame_sound, reg(R_S0), 168, 22, 0);
    KIT_CALL_NOADDR_WITH(118, actor_motion_frame_sound, reg(R_S0), 190, 23, 0);
    KIT_CALL_NOADDR_WITH(119, actor_motion_frame_sound, reg(R_S0), 200, 22, 0);
    KIT_CALL_NOADDR_WITH(120, actor_motion_frame_sound, reg(R_S0), 224, 23, 0);
    KIT_CALL_NOADDR_WITH(121, actor_motion_frame_sound, reg(R_S0), 230, 32, 0);
    KIT_CALL_NOADDR_WITH(122, actor_motion_frame_sound, reg(R_S0), 292, 23, 0);
  } else if (key == 1024) {
    // Sound 30 alone, eight times: seven cues 10 to 12 frames apart from 16 to 82, then one more
    // after a gap, at 146.
    KIT_CALL_NOADDR_WITH(123, actor_motion_frame_sound, reg(R_S0), 16, 30, 0);
    KIT_CALL_NOADDR_WITH(124, actor_motion_frame_sound, reg(R_S0), 26, 30, 0);
    KIT_CALL_NOADDR_WITH(125, actor_motion_frame_sound, reg(R_S0), 36, 30, 0);
    KIT_CALL_NOADDR_WITH(126, actor_motion_frame_sound, reg(R_S0), 48, 30, 0);
    KIT_CALL_NOADDR_WITH(127, actor_motion_frame_sound, reg(R_S0), 58, 30, 0);
    KIT_CALL_NOADDR_WITH(128, actor_motion_frame_sound, reg(R_S0), 70, 30, 0);
    KIT_CALL_NOADDR_WITH(129, actor_motion_frame_sound, reg(R_S0), 82, 30, 0);
    KIT_CALL_NOADDR_WITH(130, actor_motion_frame_sound, reg(R_S0), 146, 30, 0);
  } else if (key == 1031) {
    KIT_CALL_NOADDR_WITH(131, actor_motion_frame_sound, reg(R_S0), 14, 11, 0);
    // Frames 68, 82 and 94 each start two sounds, 19 from this group of three calls and 22 from
    // the next. Moving one of these frames means changing it in both groups.
    KIT_CALL_NOADDR_WITH(132, actor_motion_frame_sound, reg(R_S0), 68, 19, 0);
    KIT_CALL_NOADDR_WITH(133, actor_motion_frame_sound, reg(R_S0), 82, 19, 0);
    KIT_CALL_NOADDR_WITH(134, actor_motion_frame_sound, reg(R_S0), 94, 19, 0);
    KIT_CALL_NOADDR_WITH(135, actor_motion_frame_sound, reg(R_S0), 68, 22, 0);
    KIT_CALL_NOADDR_WITH(136, actor_motion_frame_sound, reg(R_S0), 82, 22, 0);
    KIT_CALL_NOADDR_WITH(137, actor_motion_frame_sound, reg(R_S0), 94, 22, 0);
    KIT_CALL_NOADDR_WITH(138, actor_motion_frame_sound, reg(R_S0), 112, 28, 0);
    KIT_CALL_NOADDR_WITH(139, actor_motion_frame_sound, reg(R_S0), 114, 6, 0);
  } else if (key == 1032) {
    KIT_CALL_NOADDR_WITH(140, actor_motion_frame_sound, reg(R_S0), 4, 21, 0);
    KIT_CALL_NOADDR_WITH(141, actor_motion_frame_sound, reg(R_S0), 12, 24, 0);
    // The two pairs of arguments differ here, 5, 4 and 7, 4, where the earlier draws in this
    // routine pass the same pair twice. The drawn sound belongs to frame 8 and so is heard before
    // the one at frame 12 listed above it.
    KIT_CALL_NOADDR_WITH(142, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 5, 4, 7, 4);
    KIT_CALL_NOADDR_WITH(143, actor_motion_frame_sound, reg(R_S0), 8, reg(R_V0), 0);
    KIT_CALL_NOADDR_WITH(144, actor_motion_frame_sound, reg(R_S0), 30, 21, 0);
    KIT_CALL_NOADDR_WITH(145, actor_motion_frame_sound, reg(R_S0), 54, 26, 0);
  } else if (key == 1033) {
    // Frame 38 starts sounds 33 and 26 together. Code 1034 also has sound 33 on that frame, but
    // without the 26.
    KIT_CALL_NOADDR_WITH(146, actor_motion_frame_sound, reg(R_S0), 8, 21, 0);
    KIT_CALL_NOADDR_WITH(147, actor_motion_frame_sound, reg(R_S0), 6, 25, 0);
    KIT_CALL_NOADDR_WITH(148, actor_motion_frame_sound, reg(R_S0), 38, 33, 0);
    KIT_CALL_NOADDR_WITH(149, actor_motion_frame_sound, reg(R_S0), 38, 26, 0);
  } else if (key == 1034) {
    KIT_CALL_NOADDR_WITH(150, actor_motion_frame_sound, reg(R_S0), 8, 23, 0);
    KIT_CALL_NOADDR_WITH(151, actor_motion_frame_sound, reg(R_S0), 12, 33, 0);
    KIT_CALL_NOADDR_WITH(152, actor_motion_frame_sound, reg(R_S0), 38, 33, 0);
  } else if (key == 1035) {
    KIT_CALL_NOADDR_WITH(153, actor_motion_frame_sound, reg(R_S0), 10, 23, 0);
    KIT_CALL_NOADDR_WITH(154, actor_motion_frame_sound, reg(R_S0), 14, 33, 0);
    // The drawn sound shares frame 14 with sound 33 from the call above. The draw must follow that
    // call and not precede it, because v0 would not be certain to survive the cue in between.
    KIT_CALL_NOADDR_WITH(155, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 5, 4, 7, 4);
    KIT_CALL_NOADDR_WITH(156, actor_motion_frame_sound, reg(R_S0), 14, reg(R_V0), 0);
    // Seven cues of sound 21 from frame 22 to 68, eight frames apart except for the step from 46
    // to 52. Code 1037 has a similar run that starts at 14 and ends at 52.
    KIT_CALL_NOADDR_WITH(157, actor_motion_frame_sound, reg(R_S0), 22, 21, 0);
    KIT_CALL_NOADDR_WITH(158, actor_motion_frame_sound, reg(R_S0), 30, 21, 0);
    KIT_CALL_NOADDR_WITH(159, actor_motion_frame_sound, reg(R_S0), 38, 21, 0);
    KIT_CALL_NOADDR_WITH(160, actor_motion_frame_sound, reg(R_S0), 46, 21, 0);
    KIT_CALL_NOADDR_WITH(161, actor_motion_frame_sound, reg(R_S0), 52, 21, 0);
    KIT_CALL_NOADDR_WITH(162, actor_motion_frame_sound, reg(R_S0), 60, 21, 0);
    KIT_CALL_NOADDR_WITH(163, actor_motion_frame_sound, reg(R_S0), 68, 21, 0);
    KIT_CALL_NOADDR_WITH(164, actor_motion_frame_sound, reg(R_S0), 82, 23, 0);
    KIT_CALL_NOADDR_WITH(165, actor_motion_frame_sound, reg(R_S0), 108, 30, 0);
  } else if (key == 1036) {
    KIT_CALL_NOADDR_WITH(166, actor_motion_frame_sound, reg(R_S0), 4, 17, 0);
    KIT_CALL_NOADDR_WITH(167, actor_motion_frame_sound, reg(R_S0), 84, 25, 0);
    KIT_CALL_NOADDR_WITH(168, actor_motion_frame_sound, reg(R_S0), 94, 25, 0);
    KIT_CALL_NOADDR_WITH(169, actor_motion_frame_sound, reg(R_S0), 120, 24, 0);
    // The two cues have different frames as well as sounds, 62 with 36 and 70 with 35, and the
    // action is looked up on each update. If the action changes between those frames, both sounds
    // can be heard, or neither: leaving (0,15) after 62 lets the cue at 70 play too.
    if (action_is(reg(R_S0), 0, 15)) {
      KIT_CALL_NOADDR_WITH(170, actor_motion_frame_sound, reg(R_S0), 62, 36, 0);
    } else {
      KIT_CALL_NOADDR_WITH(171, actor_motion_frame_sound, reg(R_S0), 70, 35, 0);
    }
  } else if (key == 1037) {
    KIT_CALL_NOADDR_WITH(172, actor_motion_frame_sound, reg(R_S0), 8, 24, 0);
    KIT_CALL_NOADDR_WITH(173, actor_motion_frame_sound, reg(R_S0), 14, 21, 0);
    KIT_CALL_NOADDR_WITH(174, actor_motion_frame_sound, reg(R_S0), 22, 21, 0);
    KIT_CALL_NOADDR_WITH(175, actor_motion_frame_sound, reg(R_S0), 30, 21, 0);
    KIT_CALL_NOADDR_WITH(176, actor_motion_frame_sound, reg(R_S0), 38, 21, 0);
    KIT_CALL_NOADDR_WITH(177, actor_motion_frame_sound, reg(R_S0), 46, 21, 0);
    KIT_CALL_NOADDR_WITH(178, actor_motion_frame_sound, reg(R_S0), 52, 21, 0);
    // The run of sound 21 is followed by sound 31 at frames 68 and 84 and by sound 30 at 114.
    KIT_CALL_NOADDR_WITH(179, actor_motion_frame_sound, reg(R_S0), 68, 31, 0);
    KIT_CALL_NOADDR_WITH(180, actor_motion_frame_sound, reg(R_S0), 84, 31, 0);
    KIT_CALL_NOADDR_WITH(181, actor_motion_frame_sound, reg(R_S0), 114, 30, 0);
  } else if (key == 1038) {
    // Two draws with different arguments, one for frame 18 and one for 60. Sounds 21 and 24 then
    // accompany them at fixed frames, both on 16 and both on 64.
    KIT_CALL_NOADDR_WITH(182, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 8, 4, 10, 4);
    KIT_CALL_NOADDR_WITH(183, actor_motion_frame_sound, reg(R_S0), 18, reg(R_V0), 0);
    KIT_CALL_NOADDR_WITH(184, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 9, 4, 12, 4);
    KIT_CALL_NOADDR_WITH(185, actor_motion_frame_sound, reg(R_S0), 60, reg(R_V0), 0);
    KIT_CALL_NOADDR_WITH(186, actor_motion_frame_sound, reg(R_S0), 16, 21, 0);
    KIT_CALL_NOADDR_WITH(187, actor_motion_frame_sound, reg(R_S0), 64, 21, 0);
    KIT_CALL_NOADDR_WITH(188, actor_motion_frame_sound, reg(R_S0), 16, 24, 0);
    KIT_CALL_NOADDR_WITH(189, actor_motion_frame_sound, reg(R_S0), 64, 24, 0);
  } else if (key == 1060) {
    KIT_CALL_NOADDR_WITH(190, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 5, 4, 7, 4);
    KIT_CALL_NOADDR_WITH(191, actor_motion_frame_sound, reg(R_S0), 4, reg(R_V0), 0);
    KIT_CALL_NOADDR_WITH(192, actor_motion_frame_sound, reg(R_S0), 50, 16, 0);
    KIT_CALL_NOADDR_WITH(193, actor_motion_frame_sound, reg(R_S0), 12, 30, 0);
    KIT_CALL_NOADDR_WITH(194, actor_motion_frame_sound, reg(R_S0), 22, 30, 0);
    KIT_CALL_NOADDR_WITH(195, actor_motion_frame_sound, reg(R_S0), 22, 30, 0);
    KIT_CALL_NOADDR_WITH(196, actor_motion_frame_sound, reg(R_S0), 32, 30, 0);
    KIT_CALL_NOADDR_WITH(197, actor_motion_frame_sound, reg(R_S0), 46, 30, 0);
    KIT_CALL_NOADDR_WITH(198, actor_motion_frame_sound, reg(R_S0), 70, 30, 0);
    KIT_CALL_NOADDR_WITH(199, actor_motion_frame_sound, reg(R_S0), 210, 28, 0);
  } else if (key == 1061) {
    // The only cue of this code is the drawn one. Code 1060 opens with the same draw and the same
    // frame, then adds fixed sounds.
    KIT_CALL_NOADDR_WITH(200, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 5, 4, 7, 4);
    KIT_CALL_NOADDR_WITH(201, actor_motion_frame_sound, reg(R_S0), 4, reg(R_V0), 0);
  } else if (key == 1062) {
    // Two separate draws of this branch feed frame 4, this one and the one after the cue at 46.
    // Together with the fixed sound 28, three sounds are requested when that frame passes.
    KIT_CALL_NOADDR_WITH(202, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 2, 4, 2);
    KIT_CALL_NOADDR_WITH(203, actor_motion_frame_sound, reg(R_S0), 4, reg(R_V0), 0);
    KIT_CALL_NOADDR_WITH(204, actor_motion_frame_sound, reg(R_S0), 4, 28, 0);
    KIT_CALL_NOADDR_WITH(205, actor_motion_frame_sound, reg(R_S0), 46, 29, 0);
    KIT_CALL_NOADDR_WITH(206, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 6, 3, 6, 3);
    KIT_CALL_NOADDR_WITH(207, actor_motion_frame_sound, reg(R_S0), 4, reg(R_V0), 0);
    KIT_CALL_NOADDR_WITH(208, actor_motion_frame_sound, reg(R_S0), 100, 28, 0);
    KIT_CALL_NOADDR_WITH(209, actor_motion_frame_sound, reg(R_S0), 10, 26, 0);
    KIT_CALL_NOADDR_WITH(210, actor_motion_frame_sound, reg(R_S0), 52, 26, 0);
  } else if (key == 1063) {
    // Sound 21 every 12 frames, at 28, 40, 52 and 64, with sound 17 added on the first of them.
    KIT_CALL_NOADDR_WITH(211, actor_motion_frame_sound, reg(R_S0), 28, 21, 0);
    KIT_CALL_NOADDR_WITH(212, actor_motion_frame_sound, reg(R_S0), 40, 21, 0);
    KIT_CALL_NOADDR_WITH(213, actor_motion_frame_sound, reg(R_S0), 52, 21, 0);
    KIT_CALL_NOADDR_WITH(214, actor_motion_frame_sound, reg(R_S0), 64, 21, 0);
    KIT_CALL_NOADDR_WITH(215, actor_motion_frame_sound, reg(R_S0), 28, 17, 0);
    KIT_CALL_NOADDR_WITH(216, actor_motion_frame_sound, reg(R_S0), 102, 4, 0);
    KIT_CALL_NOADDR_WITH(217, actor_motion_frame_sound, reg(R_S0), 104, 22, 0);
    KIT_CALL_NOADDR_WITH(218, actor_motion_frame_sound, reg(R_S0), 128, 23, 0);
    KIT_CALL_NOADDR_WITH(219, actor_motion_frame_sound, reg(R_S0), 132, 24, 0);
  } else if (key == 1064) {
    KIT_CALL_NOADDR_WITH(220, actor_motion_frame_sound, reg(R_S0), 20, 30, 0);
    KIT_CALL_NOADDR_WITH(221, actor_motion_frame_sound, reg(R_S0), 34, 30, 0);
    KIT_CALL_NOADDR_WITH(222, actor_motion_frame_sound, reg(R_S0), 42, 30, 0);
    KIT_CALL_NOADDR_WITH(223, actor_motion_frame_sound, reg(R_S0), 70, 30, 0);
    KIT_CALL_NOADDR_WITH(224, actor_motion_frame_sound, reg(R_S0), 84, 30, 0);
    KIT_CALL_NOADDR_WITH(225, actor_motion_frame_sound, reg(R_S0), 108, 30, 0);
    // The only cue of this code that does not play sound 30; it comes 32 frames after the last of
    // those.
    KIT_CALL_NOADDR_WITH(226, actor_motion_frame_sound, reg(R_S0), 140, 19, 0);
  } else if (key == 1065) {
    // The cue at frame 48 is listed before the one at frame 4, so the second call is the first to
    // be heard.
    KIT_CALL_NOADDR_WITH(227, actor_motion_frame_sound, reg(R_S0), 48, 19, 0);
    KIT_CALL_NOADDR_WITH(228, actor_motion_frame_sound, reg(R_S0), 4, 6, 0);
  } else if (key == 1066) {
    KIT_CALL_NOADDR_WITH(229, actor_motion_frame_sound, reg(R_S0), 4, 19, 0);
    KIT_CALL_NOADDR_WITH(230, actor_motion_frame_sound, reg(R_S0), 64, 26, 0);
    KIT_CALL_NOADDR_WITH(231, actor_motion_frame_sound, reg(R_S0), 90, 29, 0);
  } else if (key == 1067) {
    KIT_CALL_NOADDR_WITH(232, actor_motion_frame_sound, reg(R_S0), 4, 18, 0);
    KIT_CALL_NOADDR_WITH(233, actor_motion_frame_sound, reg(R_S0), 156, 29, 0);
  } else if (key == 1070) {
    KIT_CALL_NOADDR_WITH(234, actor_motion_frame_sound, reg(R_S0), 4, 12, 0);
    // Frame 256 lies 252 frames after the first cue, so a shorter or interrupted motion plays only
    // sound 12.
    KIT_CALL_NOADDR_WITH(235, actor_motion_frame_sound, reg(R_S0), 256, 1, 0);
  } else if (key == 1071) {
    // Sound 24 is requested on frames 16 and 18. These are two cues, and an update that passes
    // both frames requests the sound twice.
    KIT_CALL_NOADDR_WITH(236, actor_motion_frame_sound, reg(R_S0), 16, 24, 0);
    KIT_CALL_NOADDR_WITH(237, actor_motion_frame_sound, reg(R_S0), 18, 24, 0);
    KIT_CALL_NOADDR_WITH(238, actor_motion_frame_sound, reg(R_S0), 36, 12, 0);
  } else if (key == 1072) {
    KIT_CALL_NOADDR_WITH(239, actor_motion_frame_sound, reg(R_S0), 48, 13, 0);
    KIT_CALL_NOADDR_WITH(240, actor_motion_frame_sound, reg(R_S0), 8, 30, 0);
  } else if (key == 1073) {
    KIT_CALL_NOADDR_WITH(241, actor_motion_frame_sound, reg(R_S0), 10, 18, 0);
  } else if (key == 1074) {
    KIT_CALL_NOADDR_WITH(242, actor_motion_frame_sound, reg(R_S0), 8, 10, 0);
    KIT_CALL_NOADDR_WITH(243, actor_motion_frame_sound, reg(R_S0), 52, 4, 0);
    // Frame 54 starts sounds 33 and 32 together, two frames after sound 4. The four cues of sound
    // 24 below begin earlier, at frame 22, and go on to 148.
    KIT_CALL_NOADDR_WITH(244, actor_motion_frame_sound, reg(R_S0), 54, 33, 0);
    KIT_CALL_NOADDR_WITH(245, actor_motion_frame_sound, reg(R_S0), 54, 32, 0);
    KIT_CALL_NOADDR_WITH(246, actor_motion_frame_sound, reg(R_S0), 22, 24, 0);
    KIT_CALL_NOADDR_WITH(247, actor_motion_frame_sound, reg(R_S0), 30, 24, 0);
    KIT_CALL_NOADDR_WITH(248, actor_motion_frame_sound, reg(R_S0), 128, 24, 0);
    KIT_CALL_NOADDR_WITH(249, actor_motion_frame_sound, reg(R_S0), 148, 24, 0);
  } else if (key == 1075) {
    KIT_CALL_NOADDR_WITH(250, actor_motion_frame_sound, reg(R_S0), 14, 11, 0);
  } else {
    // Reached by every code that has no branch above, for example 1006. The call stands in for the
    // missing cues and still receives the actor as its argument.
    KIT_CALL_NOADDR_WITH(251, resident_b_empty_routine, kit::reg(R_S0));
  }
  // As in the first timeline, all branches meet here, so ra, s0 and s1 are restored on each path.
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
