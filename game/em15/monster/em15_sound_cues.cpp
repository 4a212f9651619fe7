// The em15 monster's motion sounds: the sound-cue timeline of the layer-0 motion. Each cue asks
// the actor core whether the current animation step crosses its frame and, when it does, for its
// sound at one of the monster's joints. Main thread only, while em15 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em15.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_monster.h"

namespace game::em15 {
namespace {

using kit::reg;

// The four word slots fill the 16-byte frame exactly, so another saved value would need a larger
// frame.
constexpr u32 FRAME = 16, RA_SLOT = 12, S1_SLOT = 8, S0_SLOT = 4, END_SLOT = 0;
// Passed as the third argument when the sound bank is selected.
constexpr u32 SOUND_SELECTOR = 2;
constexpr u32 GUARD_ACTION_SET = 3;  // the guarded tails play only in action set 3
constexpr u32 ALT_ACTION_SET = 6;    // motion 1107's frame-16 cue takes the direct path in set 6
constexpr u32 KIND_15 = 15;          // motion 1113 has one list for kind 15, one for the rest

// A step of a cue list: a cue (frame, sound, joint), the frame-16 cue of motion 1107 whose path
// depends on the action set, a window cue (start, end, sound, joint, value, layer), or the guard
// that ends the list unless the action pair is (3, number).
enum : u32 { CUE, CUE_OR_ALT, WINDOW, PAIR_GUARD };
// One step for all four kinds, with unused fields left 0. The field value has two uses: a window
// passes it on to its sound call, and a guard keeps the required action number in it. The end,
// value and layer of a plain cue are never read.
struct CueStep {
  u32 kind, frame, end, sound, joint, value, layer;
};
constexpr CueStep cue(u32 frame, u32 sound, u32 joint) { return {CUE, frame, 0, sound, joint, 0, 0}; }
// Holds the same data as a plain cue; only the kind differs, and it makes the timeline look at the
// action set before choosing the sound call.
constexpr CueStep cue_or_alt(u32 frame, u32 sound, u32 joint) {
  return {CUE_OR_ALT, frame, 0, sound, joint, 0, 0};
}
// The only step that covers a span of frames, and the only one to use end and layer.
constexpr CueStep window(u32 frame, u32 end, u32 sound, u32 joint, u32 value, u32 layer) {
  return {WINDOW, frame, end, sound, joint, value, layer};
}
// The action number goes into value and not into frame; the action set is not stored, as every
// guard requires set 3.
constexpr CueStep pair_guard(u32 number) { return {PAIR_GUARD, 0, 0, 0, 0, number, 0}; }

// A run of steps for one motion: indexes first up to, but not including, first + count. The count
// includes guards, so 1003 with first 2 and count 10 covers steps 2 to 11, its guard being step 7.
struct CueList {
  u32 motion, kind, first, count;
};

// All lists lie end to end in one array, and LISTS finds them by index only. Adding or removing a
// step therefore shifts the first index of every later list, and the list's own count must change
// too. Steps run in the order written, which is not frame order: 1001 tests frame 370 before 250.
// That order matters around a guard, since only the steps after it depend on the action pair.
// Several cues may share a frame, as in 1032.
constexpr CueStep STEPS[] = {
    // 1001
    cue(370, 87, 35), cue(250, 52, 35),
    // 1003
    cue(34, 53, 35), cue(22, 1, 20), cue(76, 1, 26), cue(138, 1, 20), cue(188, 1, 26),
    pair_guard(11), cue(8, 97, 0), cue(102, 95, 0), cue(112, 97, 0), cue(235, 95, 0),
    // 1005
    cue(24, 1, 20), cue(56, 1, 26),
    // 1006
    cue(24, 1, 26), cue(56, 1, 20),
    // 1007
    cue(6, 32, 35), cue(14, 1, 26), cue(38, 1, 20),
    // 1008
    cue(6, 32, 35), cue(14, 1, 20), cue(38, 1, 26),
    // 1010
    cue(6, 42, 35), cue(6, 4, 26), cue(76, 0, 20), cue(28, 18, 20),
    // 1011
    cue(14, 11, 6), cue(18, 11, 12), cue(70, 11, 6), cue(66, 11, 12), cue(122, 11, 6),
    cue(126, 11, 12),
    // 1015
    cue(4, 12, 6), cue(8, 12, 12), cue(58, 11, 6), cue(62, 11, 12), cue(142, 11, 6),
    cue(138, 11, 12), cue(212, 11, 6), cue(216, 11, 12),
    // 1018
    cue(40, 9, 26), cue(26, 13, 6), cue(30, 13, 12), cue(82, 11, 6), cue(86, 11, 12),
    cue(136, 11, 6), cue(140, 11, 12), cue(182, 11, 6), cue(186, 11, 12),
    // 1019
    cue(2, 11, 6), cue(6, 11, 12), cue(12, 4, 26), cue(4, 1, 20), cue(14, 7, 0),
    // 1031
    cue(2, 85, 35), cue(182, 85, 35), cue(364, 85, 35),
    // 1032
    cue(4, 87, 35), cue(70, 0, 26), cue(142, 3, 20), cue(4, 23, 0), cue(4, 19, 0),
    // 1033
    cue(4, 87, 35), cue(70, 45, 35), cue(126, 3, 26), cue(182, 3, 20), cue(56, 22, 0),
    // 1034
    cue(36, 89, 35),
    // 1035
    cue(20, 36, 35), cue(52, 34, 35), cue(50, 21, 34), cue(44, 0, 20), cue(162, 0, 26),
    // 1037
    cue(30, 72, 35), cue(12, 12, 26), cue(28, 2, 26), cue(46, 3, 20), cue(72, 1, 26),
    // 1038
    cue(4, 87, 35), cue(72, 22, 0), cue(164, 7, 0), cue(144, 3, 12), cue(136, 14, 6),
    cue(178, 4, 34),
    // 1039
    cue(2, 87, 35), cue(2, 23, 0), cue(64, 3, 26), cue(102, 16, 26),
    // 1043
    cue(8, 35, 35), cue(14, 15, 6), cue(30, 20, 42), cue(42, 0, 26), cue(72, 1, 20),
    // 1047
    cue(56, 96, 35), cue(168, 41, 35), cue(50, 32, 34), cue(116, 40, 35), cue(172, 24, 34),
    cue(172, 55, 34), cue(32, 1, 26), cue(50, 22, 20), cue(56, 54, 35), pair_guard(14),
    cue(10, 55, 35), cue(6, 57, 35),
    // 1051
    cue(6, 75, 35), cue(114, 52, 35), cue(186, 52, 35), cue(6, 23, 0),
    // 1054
    window(78, 320, 91, 35, 8, 0), cue(8, 0, 20), cue(40, 1, 26), cue(136, 0, 20), cue(182, 1, 26),
    cue(250, 18, 20), cue(312, 1, 26), cue(84, 22, 0), cue(190, 22, 0),
    // 1059
    cue(12, 22, 0), cue(6, 34, 35), cue(104, 3, 26),
    // 1060
    cue(6, 83, 35), cue(72, 19, 42), cue(34, 6, 26), cue(50, 3, 20), cue(144, 0, 20),
    cue(22, 13, 6), cue(44, 12, 12),
    // 1061
    cue(6, 83, 35), cue(10, 18, 26), cue(38, 6, 26), cue(78, 4, 20), cue(110, 3, 20),
    cue(90, 21, 0), cue(170, 3, 26),
    // 1062
    cue(4, 79, 35), cue(86, 31, 35), cue(16, 3, 20), cue(4, 13, 6), cue(8, 13, 12),
    cue(98, 19, 42), cue(126, 3, 26),
    // 1063
    cue(4, 82, 35), cue(4, 19, 0), cue(76, 31, 35), cue(14, 0, 26),
    // 1064
    cue(4, 82, 35), cue(108, 32, 35), cue(4, 19, 0), cue(4, 18, 26), cue(122, 1, 26),
    cue(150, 0, 20),
    // 1067
    cue(70, 45, 35), cue(70, 23, 0),
    // 1068
    cue(24, 82, 35), cue(28, 2, 26), cue(48, 4, 20), cue(220, 16, 26), cue(30, 22, 0),
    cue(264, 7, 0), cue(276, 23, 0), cue(384, 22, 0), cue(140, 40, 35), cue(180, 44, 35),
    cue(402, 47, 35), cue(372, 15, 6), cue(374, 14, 12),
    // 1069
    cue(4, 82, 35), cue(4, 19, 42), cue(24, 9, 0), cue(24, 17, 0),
    // 1070
    cue(4, 71, 35), cue(8, 22, 0),
    // 1071
    cue(4, 22, 35), cue(30, 32, 35), cue(48, 1, 20), cue(70, 1, 26),
    // 1072
    cue(4, 22, 35), cue(30, 32, 35), cue(48, 1, 26), cue(70, 1, 20),
    // 1074
    cue(4, 82, 35), cue(4, 19, 42), cue(24, 7, 0), cue(24, 17, 0),
    // 1076
    cue(16, 90, 35), cue(12, 0, 26),
    // 1077
    cue(4, 83, 35), cue(20, 11, 12), cue(58, 20, 0),
    // 1078
    cue(16, 84, 35), cue(10, 9, 0), cue(10, 7, 42), cue(12, 17, 0),
    // 1079
    cue(12, 35, 35), cue(36, 34, 35), cue(102, 34, 35), cue(164, 34, 35),
    // 1082
    cue(46, 42, 35), cue(4, 22, 0),
    // 1084
    cue(22, 13, 6), cue(26, 13, 12), cue(52, 10, 6), cue(56, 14, 12), cue(78, 14, 6),
    cue(74, 10, 12), cue(88, 12, 6), cue(92, 12, 12), cue(32, 5, 26), cue(28, 0, 20),
    // 1090
    cue(40, 39, 35), cue(32, 13, 6), cue(36, 13, 12), cue(74, 13, 6), cue(78, 13, 12),
    cue(124, 11, 6), cue(128, 11, 12),
    // 1095
    cue(4, 79, 35), cue(4, 16, 0), cue(10, 18, 0), cue(20, 9, 0), cue(4, 42, 35),
    // 1096
    cue(22, 18, 0), cue(72, 18, 0), cue(4, 12, 6), cue(8, 12, 12), cue(48, 19, 0), cue(4, 40, 35),
    cue(4, 22, 0),
    // 1097
    cue(34, 22, 6), cue(38, 22, 12), cue(98, 4, 34), cue(108, 3, 34), cue(4, 42, 35),
    cue(4, 43, 35),
    // 1098
    cue(4, 22, 6), cue(8, 22, 12), cue(108, 3, 34), cue(4, 33, 35), cue(70, 32, 35),
    // 1100
    cue(4, 89, 35),
    // 1101
    cue(20, 32, 35), cue(22, 1, 26), cue(72, 1, 20), cue(74, 17, 0),
    // 1102
    cue(24, 32, 35), cue(98, 33, 35), cue(22, 1, 26), cue(66, 1, 20), cue(72, 22, 0),
    // 1103
    cue(16, 89, 35),
    // 1104
    cue(24, 32, 35), cue(28, 1, 26), cue(110, 21, 0), cue(92, 13, 6), cue(96, 13, 12),
    cue(112, 6, 26),
    // 1105
    cue(64, 91, 35), cue(44, 22, 0),
    // 1106
    cue(4, 40, 35), cue(60, 36, 35), cue(64, 21, 34), cue(66, 17, 26), cue(68, 6, 26),
    cue(62, 13, 6), cue(66, 13, 12), pair_guard(9), cue(4, 54, 0), cue(64, 55, 0),
    // 1107
    cue(4, 84, 35), cue_or_alt(16, 7, 34), cue(140, 22, 0),
    // 1108
    cue(12, 36, 35), cue(26, 6, 34), cue(22, 17, 26), cue(26, 6, 20),
    // 1109
    cue(4, 36, 35), cue(12, 21, 0),
    // 1110
    cue(4, 22, 0), cue(50, 20, 34), cue(68, 33, 35), cue(246, 49, 35),
    // 1111
    cue(36, 32, 35), cue(50, 22, 0),
    // 1112
    cue(40, 32, 35), cue(140, 33, 35), cue(180, 39, 35), cue(236, 32, 35), cue(178, 21, 34),
    cue(64, 1, 26), cue(150, 1, 20), cue(176, 18, 26), pair_guard(10), cue(4, 54, 0),
    cue(116, 54, 0), cue(170, 55, 0),
    // 1113, kind 15
    cue(4, 32, 35), cue(64, 34, 35), cue(100, 33, 35), cue(64, 1, 20), cue(136, 1, 20),
    // 1113, other kinds
    cue(32, 0, 26), cue(186, 0, 26), cue(20, 34, 35), cue(32, 36, 35), cue(56, 35, 35),
    cue(44, 21, 35), cue(86, 2, 35),
    // 1114
    cue(112, 86, 35), cue(58, 40, 35), cue(20, 1, 26), cue(38, 20, 34), cue(88, 21, 35),
    cue(4, 54, 0), cue(116, 55, 0), cue(194, 54, 0), cue(194, 55, 0),
    // 1115
    cue(52, 1, 26), cue(4, 32, 35), cue(12, 22, 34),
    // 1117
    cue(4, 84, 35), cue(16, 8, 34), cue(146, 22, 0),
    // 1118
    cue(14, 28, 26), cue(20, 28, 20), cue(98, 28, 42), cue(68, 27, 12), cue(96, 27, 6),
    // 1119
    cue(22, 27, 6), cue(2, 27, 12), cue(32, 28, 26), cue(10, 28, 20),
    // 1120
    cue(10, 32, 35), cue(10, 27, 12), cue(56, 27, 6), cue(32, 28, 20), cue(42, 28, 26),
    cue(76, 28, 20),
    // 1121
    cue(10, 32, 35), cue(10, 27, 12), cue(56, 27, 6), cue(32, 28, 20), cue(42, 28, 26),
    cue(76, 28, 20),
};

// motion id, kind (15: kind 15 only, 1: any other kind, 0: every kind), first step, steps
constexpr CueList LISTS[] = {
    {1001, 0, 0, 2},
    {1003, 0, 2, 10},
    {1005, 0, 12, 2},
    {1006, 0, 14, 2},
    {1007, 0, 16, 3},
    {1008, 0, 19, 3},
    {1010, 0, 22, 4},
    {1011, 0, 26, 6},
    {1015, 0, 32, 8},
    {1018, 0, 40, 9},
    {1019, 0, 49, 5},
    {1031, 0, 54, 3},
    {1032, 0, 57, 5},
    {1033, 0, 62, 5},
    {1034, 0, 67, 1},
    {1035, 0, 68, 5},
    {1037, 0, 73, 5},
    {1038, 0, 78, 6},
    {1039, 0, 84, 4},
    {1043, 0, 88, 5},
    {1047, 0, 93, 12},
    {1051, 0, 105, 4},
    {1054, 0, 109, 9},
    {1059, 0, 118, 3},
    {1060, 0, 121, 7},
    {1061, 0, 128, 7},
    {1062, 0, 135, 7},
    {1063, 0, 142, 4},
    {1064, 0, 146, 6},
    {1067, 0, 152, 2},
    {1068, 0, 154, 13},
    {1069, 0, 167, 4},
    {1070, 0, 171, 2},
    {1071, 0, 173, 4},
    {1072, 0, 177, 4},
    {1074, 0, 181, 4},
    {1075, 0, 171, 2},  // 1070's list
    {1076, 0, 185, 2},
    {1077, 0, 187, 3},
    {1078, 0, 190, 4},
    {1079, 0, 194, 4},
    {1082, 0, 198, 2},
    {1084, 0, 200, 10},
    {1090, 0, 210, 7},
    {1095, 0, 217, 5},
    {1096, 0, 222, 7},
    {1097, 0, 229, 6},
    {1098, 0, 235, 5},
    {1100, 0, 240, 1},
    {1101, 0, 241, 4},
    {1102, 0, 245, 5},
    {1103, 0, 250, 1},
    {1104, 0, 251, 6},
    {1105, 0, 257, 2},
    {1106, 0, 259, 10},
    {1107, 0, 269, 3},
    {1108, 0, 272, 4},
    {1109, 0, 276, 2},
    {1110, 0, 278, 4},
    {1111, 0, 282, 2},
    {1112, 0, 284, 12},
    {1113, 15, 296, 5},
    {1113, 1, 301, 7},
    {1114, 0, 308, 9},
    {1115, 0, 317, 3},
    {1117, 0, 320, 3},
    {1118, 0, 323, 5},
    {1119, 0, 328, 4},
    {1120, 0, 332, 6},
    {1121, 0, 338, 6},
};

// The list of a motion id for the monster's kind; nullptr when the id has no cues.
const CueList* find_list(u32 motion, u32 kind) {
  // A plain search from the top in which the first fit wins. Motion 1113 is the one id listed
  // twice, and its two entries exclude each other by kind, so their order does not matter.
  for (const CueList& list : LISTS) {
    if (list.motion != motion) continue;
    // Kind 0 in the list fits every monster. Otherwise both sides must agree on being kind 15 or
    // not: for a monster of kind 45, the 1113 list marked 15 compares false with true and is
    // passed over, while the one marked 1 compares false with false and is taken.
    if (list.kind == 0 || (list.kind == KIND_15) == (kind == KIND_15)) return &list;
  }
  // Also the result for ids in the gaps of the table, such as 1002, and the caller then plays
  // nothing.
  return nullptr;
}

}  // namespace

// 0x09d27d30 em15_sound_cue_timeline: a0 the monster. 16-byte frame: the end of the list's
// steps +0, s0 the monster +4, s1 the step index +8, ra +12.
constexpr kit::frame_layout FRAME_FRAME_RA_S0_S1{FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
// Notes the current motion, selects the sound bank if the actor check says so, then walks the
// motion's list. The walk itself keeps no record of sounds played: all steps are offered on each
// call, and the callees decide from the animation step whether a frame was crossed. The monster in
// s0, the step index in s1 and the end index on the stack are what must outlast the calls.
KIT_BODY(em15_sound_cue_timeline) {
  KIT_BEGIN(em15_sound_cue_timeline);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0_S1);
  // Kept in s0 because a0 is overwritten for every call below.
  reg(R_S0) = reg(R_A0);
  {
    const u32 m = reg(R_S0);
    const u32 motion = psp_load_u16(m + GAME_ACTOR_MOTION_ID);
    // The noted id is sign-extended and the current one is not, so an id of 0x8000 or more
    // compares as different each time and is simply stored again. Either way the field equals the
    // current motion afterwards, and the lookup below relies on that.
    if (motion != kit::sext16(psp_load_u16(m + EM15_MONSTER_CUE_MOTION))) {
      psp_store_u16(m + EM15_MONSTER_CUE_MOTION, motion);
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  // The low byte has to be exactly 1; another nonzero answer also skips the bank selection, and
  // the actor's sound word stays as it was.
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    // The bank is chosen by the area the monster is in, which may differ from one call to the
    // next.
    reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
    reg(R_A2) = SOUND_SELECTOR;
    KIT_CALL_NOADDR(2, eboot::sound_bank_select);
    // Stored before the list is walked, so the sound calls below already find the new word in the
    // actor. It is also stored for a motion without cues, because the lookup comes later.
    psp_store_u32(reg(R_S0) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  {
    // The id and the kind are read from the monster again after the calls above, not carried over
    // from before them.
    const CueList* list = find_list(kit::sext16(psp_load_u16(reg(R_S0) + EM15_MONSTER_CUE_MOTION)),
                                    psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE));
    // Without a list, s1 and the end slot are never set, so the walk must be skipped altogether.
    if (list == nullptr) goto out;
    reg(R_S1) = list->first;
    // One past the last step, kept in the frame because only s0 and s1 are saved for use across
    // calls. For motion 1003 this is 2 + 10 = 12.
    psp_store_u32(kit::add(reg(R_SP), END_SLOT), list->first + list->count);
  }
  // The end is loaded from the stack on each turn. A list with a count of 0 would run no step.
  while (reg(R_S1) < psp_load_u32(kit::add(reg(R_SP), END_SLOT))) {
    const CueStep& step = STEPS[reg(R_S1)];
    // a0 and a1 are the same for all three sound calls, and they are set anew for each step
    // because the previous call may have changed them.
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = step.frame;
    if (step.kind == PAIR_GUARD) {
      // A guard makes no sound. If the set or the number differs, it ends the whole list and does
      // not just skip one step. In motion 1047 the cues at frames 10 and 6 after the guard are
      // reached only with action pair (3, 14), while the nine cues before it are offered for any
      // pair.
      if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) != GUARD_ACTION_SET ||
          psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) != step.value) {
        goto out;
      }
    } else if (step.kind == WINDOW) {
      // A window needs seven arguments, so they run on past a3 into t0 to t2. The first step of
      // motion 1054 passes frames 78 to 320, sound 91, joint 35, value 8 and layer 0.
      reg(R_A2) = step.end;
      reg(R_A3) = step.sound;
      reg(R_T0) = step.joint;
      reg(R_T1) = step.value;
      reg(R_T2) = step.layer;
      KIT_CALL_NOADDR(3, game_task::actor_motion_frame_sound_c);
    } else {
      // Here a2 is the sound and a3 the joint, whereas a window has its end frame in a2; each
      // branch must fill the registers for its own callee.
      reg(R_A2) = step.sound;
      reg(R_A3) = step.joint;
      // Both calls receive the same arguments, and only the callee changes: motion 1107 asks for
      // sound 7 at joint 34 on frame 16 either way. A plain cue ignores action set 6.
      if (step.kind == CUE_OR_ALT && psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) == ALT_ACTION_SET) {
        KIT_CALL_NOADDR(4, game_task::actor_motion_frame_sound_d);
      } else {
        KIT_CALL_NOADDR(5, game_task::actor_motion_frame_sound);
      }
    }
    // A guard that passes comes here as well, so the walk goes on with the step after it.
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
// The one way out for a missing list, a failed guard and a finished walk, so that s0, s1 and ra
// are restored in each case.
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em15
