// The sound method of Family5ActorB: the sound bank refresh, the motion code copy and the cue
// list of the layer-0 motion, every cue at joint 0. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family5_actor_b.h"

namespace game::game_task {
namespace {

using kit::reg;

constexpr u32 FRAME = 16, RA_SLOT = 12, S1_SLOT = 8, S0_SLOT = 4, END_SLOT = 0;
constexpr u32 BANK_MODE = 1;
constexpr u32 CUE_JOINT = 0;
constexpr u32 EXTRA_VALUE = 7;       // motion 1071's cues hand 7 on in place of the per-kind value
constexpr u32 GATED_MOTION = 1062;   // plays only in action number 9
constexpr u32 GATED_ACTION = 9;

// A cue (frame, sound), a cue with the extra value, or a random cue whose sound is drawn from
// two sounds and their weights in eighths.
enum : u32 { CUE, CUE_EX, PICK };
// One call of the timeline. The last three fields are read for a PICK alone, and the helpers below
// leave them 0 for the other kinds.
struct CueStep {
  u32 kind, frame, sound, weight, other, other_weight;
};
constexpr CueStep cue(u32 frame, u32 sound) { return {CUE, frame, sound, 0, 0, 0}; }
constexpr CueStep cue_ex(u32 frame, u32 sound) { return {CUE_EX, frame, sound, 0, 0, 0}; }
// Both weights are passed on as they are and need not add up to eight. The second may be 0, as in
// motion 1005's step at frame 60.
constexpr CueStep pick(u32 frame, u32 sound, u32 weight, u32 other, u32 other_weight) {
  return {PICK, frame, sound, weight, other, other_weight};
}

// A half-open range of STEPS, from first up to but not including first + count. The ranges are
// plain numbers, so a step added to or taken from one motion means changing its count and the
// first of every list after it.
struct CueList {
  u32 motion, first, count;
};

// The steps stand in call order, which is not always frame order: motion 1072 goes from frame 230
// back to 86. The order must be kept, since it also fixes the order in which the random draws are
// made. The groups follow the same sequence as LISTS.
constexpr CueStep STEPS[] = {
    // 1073
    cue(10, 30), cue(14, 1), cue(30, 2), cue(42, 1),
    // 1072
    cue(2, 47), cue(22, 1), cue(34, 2), cue(44, 1), cue(84, 2), cue(92, 1), cue(116, 2),
    cue(180, 17), cue(196, 16), cue(230, 1), cue(86, 26), cue(118, 26), cue(172, 25),
    // 1071
    cue_ex(18, 41), cue_ex(50, 55), cue_ex(59, 55), cue_ex(77, 55), cue_ex(95, 55),
    cue_ex(113, 55), cue_ex(131, 55), cue_ex(149, 55), cue_ex(158, 55), cue_ex(167, 55),
    cue_ex(185, 55), cue_ex(194, 55), cue_ex(212, 55), cue_ex(230, 55), cue_ex(239, 55),
    cue_ex(257, 55), cue_ex(266, 55), cue_ex(284, 55),
    // 1070
    cue(2, 16), cue(14, 47), cue(24, 10),
    // 1069
    cue(4, 46),
    // 1068
    cue(10, 0), cue(28, 0), cue(42, 0), cue(62, 0), cue(74, 0), cue(92, 0), cue(104, 0),
    cue(118, 0), cue(128, 0), cue(140, 0), cue(150, 0), cue(162, 0), cue(174, 0), cue(192, 3),
    cue(200, 43), cue(214, 12), cue(222, 44),
    // 1067
    cue(12, 29), cue(120, 29), cue(202, 16), cue(230, 17),
    // 1066
    cue(6, 26), cue(12, 19), cue(46, 17),
    // 1065
    cue(4, 25), pick(100, 25, 2, 25, 2),
    // 1064
    cue(26, 19), cue(36, 4), cue(150, 36), cue(80, 1), cue(96, 2), cue(118, 1), cue(144, 2),
    // 1063
    cue(2, 4), cue(30, 23), cue(38, 3), cue(50, 18),
    // 1062
    cue(8, 56), pick(72, 57, 2, 57, 2),
    // 1061
    cue(2, 47), cue(18, 16), cue(56, 4), cue(88, 16), cue(116, 10),
    // 1060
    cue(8, 27), cue(22, 1), cue(34, 2), cue(70, 36),
    // 1031
    cue(6, 1), cue(24, 2), cue(40, 1), cue(58, 2), cue(70, 1), cue(88, 2), cue(100, 1),
    cue(114, 2), cue(126, 1), pick(32, 48, 3, 48, 2), pick(86, 26, 1, 26, 2),
    // 1029
    cue(2, 8), cue(4, 18), cue(56, 23), cue(98, 24), cue(100, 7),
    // 1028
    cue(2, 42), cue(4, 6),
    // 1027
    cue(2, 40), cue(8, 5),
    // 1026
    cue(44, 14), cue(44, 39), cue(86, 50), cue(90, 13), cue(112, 18),
    // 1025
    cue(6, 23), cue(16, 15), cue(38, 15), cue(66, 15), cue(94, 15), cue(122, 15),
    // 1024
    cue(2, 27), cue(6, 9), cue(30, 10), cue(110, 17),
    // 1023
    cue(10, 41), pick(58, 45, 3, 49, 2), cue(24, 5), cue(44, 6),
    // 1021
    cue(8, 40), cue(20, 1), cue(24, 5), cue(86, 2),
    // 1014
    cue(4, 11), cue(32, 30), cue(36, 7), cue(68, 18),
    // 1013
    cue(12, 1), cue(26, 2), cue(42, 1), cue(56, 2), cue(68, 1), cue(82, 2), cue(94, 1),
    cue(106, 2), cue(114, 1), cue(126, 2), cue(18, 5), cue(50, 6), cue(82, 5), cue(114, 6),
    pick(8, 45, 2, 45, 1), pick(68, 45, 1, 45, 2), pick(130, 45, 1, 45, 1),
    // 1012
    cue(10, 1), cue(30, 2),
    // 1011
    cue(46, 34), cue(68, 35), cue(14, 2), cue(20, 1),
    // 1010
    cue(4, 31), cue(40, 32), cue(78, 33), cue(12, 2), cue(20, 1),
    // 1009
    cue(14, 20), cue(50, 21), cue(88, 22), cue(20, 2), cue(160, 1),
    // 1008
    cue(8, 3), cue(12, 38), cue(26, 1), cue(30, 2), cue(46, 1), cue(62, 2),
    // 1007
    cue(8, 3), cue(16, 38), cue(26, 1), cue(30, 2), cue(46, 1), cue(62, 2),
    // 1006
    cue(8, 0), cue(28, 0),
    // 1005
    cue(10, 1), cue(36, 2), cue(58, 1), cue(83, 2), pick(16, 28, 2, 28, 2), pick(60, 36, 1, 36, 0),
    // 1004
    cue(8, 1), cue(24, 2), cue(40, 1), cue(56, 2), cue(70, 1), cue(88, 2), cue(100, 1),
    cue(114, 2), pick(46, 26, 3, 26, 2), pick(88, 39, 3, 39, 2),
    // 1003
    pick(8, 28, 3, 28, 2), pick(64, 36, 2, 36, 2), pick(122, 28, 2, 28, 0),
    pick(152, 36, 1, 36, 1),
    // 1002
    cue(16, 3), cue(22, 29), cue(40, 18),
    // 1001
    pick(12, 36, 1, 36, 1),
};

// Tested from the highest code down, as the method does.
constexpr CueList LISTS[] = {
    {1073, 0, 4},
    {1072, 4, 13},
    {1071, 17, 18},
    {1070, 35, 3},
    {1069, 38, 1},
    {1068, 39, 17},
    {1067, 56, 4},
    {1066, 60, 3},
    {1065, 63, 2},
    {1064, 65, 7},
    {1063, 72, 4},
    {1062, 76, 2},
    {1061, 78, 5},
    {1060, 83, 4},
    {1031, 87, 11},
    {1029, 98, 5},
    {1028, 103, 2},
    {1027, 105, 2},
    {1026, 107, 5},
    {1025, 112, 6},
    {1024, 118, 4},
    {1023, 122, 4},
    {1021, 126, 4},
    {1014, 130, 4},
    {1013, 134, 17},
    {1012, 151, 2},
    {1011, 153, 4},
    {1010, 157, 5},
    {1009, 162, 5},
    {1008, 167, 6},
    {1007, 173, 6},
    {1006, 179, 2},
    {1005, 181, 6},
    {1004, 187, 10},
    {1003, 197, 4},
    {1002, 201, 3},
    {1001, 204, 1},
};

// A plain search from the front. It returns a pointer into the static table, or null for a motion
// without cues. The caller passes the sign-extended code, so 0x8000 arrives as 0xFFFF8000 and
// matches no entry.
const CueList* find_list(u32 motion) {
  for (const CueList& list : LISTS) {
    if (list.motion == motion) return &list;
  }
  return nullptr;
}

}  // namespace

// 0x09b50870 family5b_sound_cue_timeline: a0 the actor. 16-byte frame: the end of the list's
// steps +0, s0 the actor +4, s1 the step index +8, ra +12.
constexpr kit::frame_layout FAMILY5B_SOUND_CUE_TIMELINE_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
// The bank refresh and the motion copy happen before any early exit, so a motion without a list
// still gets both. After that the method walks one range of STEPS and makes a cue call for each
// step. It does not compare frames itself; the frame number goes to the callee with each call.
KIT_BODY(family5b_sound_cue_timeline) {
  KIT_BEGIN(family5b_sound_cue_timeline);
  KIT_FRAME_OPEN(FAMILY5B_SOUND_CUE_TIMELINE_FRAME);
  // The actor moves to s0 because a0 is reused for the sound manager and the calls need not
  // preserve it. The first call still finds the actor in a0.
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  // Only an answer of exactly 1 refreshes the bank. With any other value, 2 or 0x101 included, the
  // old sound word stays and the cues are made all the same.
  if (reg(R_V0) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
    reg(R_A2) = BANK_MODE;
    KIT_CALL_NOADDR(2, eboot::sound_bank_select);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  {
    const u32 a = reg(R_S0);
    const u32 motion = psp_load_u16(a + GAME_ACTOR_MOTION_ID);
    // The motion is zero-extended while the stored copy is sign-extended, so codes from 0x8000 up
    // always compare as different and are stored again. That writes the same halfword and changes
    // nothing.
    if (motion != kit::sext16(psp_load_u16(a + FAMILY5_ACTOR_B_CUE_MOTION))) {
      psp_store_u16(a + FAMILY5_ACTOR_B_CUE_MOTION, motion);
    }
    // The code is read back from the copy, not taken from the motion, and so is sign-extended for
    // the lookup.
    const u32 code = kit::sext16(psp_load_u16(a + FAMILY5_ACTOR_B_CUE_MOTION));
    const CueList* list = find_list(code);
    if (list == nullptr) goto out;
    // This gate comes after the copy, so motion 1062 outside action 9 is still recorded and only
    // its cues are dropped, the random draw among them.
    if (code == GATED_MOTION && psp_load_u8(a + GAME_ACTOR_ACTION_NUMBER) != GATED_ACTION) goto out;
    reg(R_S1) = list->first;
    // The end index goes into the frame's lowest word, below the three saved registers. For motion
    // 1072 s1 starts at 4 and the end is 4 + 13 = 17, the first step of motion 1071.
    psp_store_u32(kit::add(reg(R_SP), END_SLOT), list->first + list->count);
  }
  while (reg(R_S1) < psp_load_u32(kit::add(reg(R_SP), END_SLOT))) {
    // The draw is made on each run of the method, before the step's frame is handed on, so it uses
    // up a random number whichever frame the motion has reached.
    if (STEPS[reg(R_S1)].kind == PICK) {
      const CueStep& step = STEPS[reg(R_S1)];
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      reg(R_A1) = step.sound;
      reg(R_A2) = step.weight;
      reg(R_A3) = step.other;
      reg(R_T0) = step.other_weight;
      KIT_CALL_NOADDR(3, eboot::random_pick_two_weighted);
      // The drawn sound goes straight into the cue's third argument without a check, so an answer
      // of -1 is passed on as well.
      reg(R_A2) = reg(R_V0);
    } else {
      reg(R_A2) = STEPS[reg(R_S1)].sound;
    }
    // The arguments are set only now because a draw has just used a0 to a3 for its own. The sound
    // already sits in a2 and must not be overwritten here.
    const CueStep& step = STEPS[reg(R_S1)];
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = step.frame;
    reg(R_A3) = CUE_JOINT;
    if (step.kind == CUE_EX) {
      reg(R_T0) = EXTRA_VALUE;
      KIT_CALL_NOADDR(4, actor_motion_frame_sound_ex);
    } else {
      KIT_CALL_NOADDR(5, actor_motion_frame_sound);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
// Each exit comes through here, since s0, s1 and ra were saved when the frame was opened and have
// to be restored.
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
