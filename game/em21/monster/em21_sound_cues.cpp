// The em21 sound-cue timeline: for the motion layer 0 plays, every cue row {frame, cue, joint}
// of that motion is offered to the actor core, which plays the cue in the pass in which layer 0
// crosses the frame; the monster's sound bank is refreshed while it is in the current area.
// Main thread only, while em21 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em21.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"

namespace game::em21 {
namespace {

// One cue of a motion. The cue is signed so that the negative DRAWN stands apart from the real
// cues, which start at 0; cue 0 is in use (motion 1010, frame 76), so it can't mean "none".
struct CueRow {
  u32 frame;
  s32 cue;
  u32 joint;
};
// Ties a motion to its rows. The count is written by hand and must equal the length of the row
// array: a larger one would read past the end, a smaller one would leave the last rows unoffered.
struct MotionCues {
  u32 motion;
  const CueRow* rows;
  u32 count;
};

constexpr s32 DRAWN = -2;  // the cue of the row is drawn
constexpr u32 BANK_SELECTOR = 2;
// Both candidates of the draw are cue 33 with weight 2, so either pick means the same cue. The
// code still takes the cue from the call's result.
constexpr u32 DRAWN_CUE = 33, DRAWN_WEIGHT = 2;
constexpr u32 DRAWING_MOTION = 1001;

// Rows {frame, cue, joint} by motion, in the order they are offered (DRAWN: the cue drawn).
constexpr CueRow CUES_1001[] = {{64, 32, 35}, {200, DRAWN, 35}, {410, DRAWN, 35}};
// Traced through the loop, motion 1003 makes two calls in each pass: frame 52, cue 1, joint 20,
// then frame 116, cue 1, joint 26.
constexpr CueRow CUES_1003[] = {{52, 1, 20}, {116, 1, 26}};
constexpr CueRow CUES_1004[] = {{10, 86, 35}, {28, 6, 20}, {52, 6, 26}, {76, 6, 20}, {100, 6, 26}};
constexpr CueRow CUES_1005[] = {{26, 1, 20}, {48, 1, 26}};
// The frames and cues of 1005 with the two joints swapped.
constexpr CueRow CUES_1006[] = {{26, 1, 26}, {48, 1, 20}};
// Rows need not be sorted by frame: 28 comes after 76 here, and both rows at frame 6 are offered,
// cue 89 before cue 4. Reordering rows changes the order of the calls.
constexpr CueRow CUES_1010[] = {{6, 89, 35}, {6, 4, 26}, {76, 0, 20}, {28, 18, 20}};
constexpr CueRow CUES_1011[] = {{14, 11, 6}, {18, 11, 12}, {70, 11, 6}, {66, 11, 12}, {122, 11, 6}, {126, 11, 12}};
constexpr CueRow CUES_1018[] = {{40, 8, 26}, {26, 13, 6}, {30, 13, 12}, {82, 11, 6}, {86, 11, 12}, {136, 11, 6}, {140, 11, 12}, {182, 11, 6}, {186, 11, 12}};
constexpr CueRow CUES_1019[] = {{2, 11, 6}, {6, 11, 12}, {12, 4, 26}, {4, 1, 20}, {14, 9, 0}};
constexpr CueRow CUES_1025[] = {{4, 31, 35}, {108, 34, 35}, {170, 32, 35}, {214, 34, 35}, {276, 31, 35}};
constexpr CueRow CUES_1031[] = {{2, 85, 35}, {182, 85, 35}, {364, 85, 35}};
constexpr CueRow CUES_1032[] = {{4, 87, 35}, {70, 0, 26}, {142, 3, 20}, {4, 23, 0}, {4, 19, 0}};
constexpr CueRow CUES_1033[] = {{70, 85, 35}, {4, 31, 35}, {126, 3, 26}, {182, 3, 20}, {56, 22, 0}};
constexpr CueRow CUES_1034[] = {{36, 87, 35}};
constexpr CueRow CUES_1036[] = {{36, 36, 35}, {56, 34, 35}, {20, 0, 26}, {40, 0, 20}, {60, 21, 34}, {60, 12, 12}, {12, 12, 6}, {166, 0, 26}};
constexpr CueRow CUES_1037[] = {{30, 72, 35}, {12, 12, 26}, {28, 2, 26}, {46, 3, 20}, {72, 1, 26}};
constexpr CueRow CUES_1038[] = {{4, 87, 35}, {72, 22, 0}, {164, 9, 0}, {144, 3, 12}, {136, 14, 6}, {178, 4, 34}};
constexpr CueRow CUES_1043[] = {{8, 35, 35}, {14, 15, 6}, {30, 20, 42}, {42, 0, 26}, {72, 1, 20}};
constexpr CueRow CUES_1047[] = {{74, 81, 35}, {2, 18, 0}, {80, 24, 35}, {20, 40, 35}, {76, 13, 6}, {72, 13, 12}, {180, 19, 6}, {187, 19, 12}, {240, 18, 0}};
constexpr CueRow CUES_1048[] = {{2, 34, 35}, {34, 34, 35}, {64, 34, 35}, {114, 32, 35}, {16, 1, 20}};
// Three rows share frame 48, two of them on joint 20 as well; each is a call of its own, so cues
// are layered by repeating the frame.
constexpr CueRow CUES_1060[] = {{6, 83, 35}, {72, 19, 42}, {48, 6, 26}, {48, 17, 20}, {48, 3, 20}, {116, 3, 20}, {148, 3, 26}, {52, 12, 6}, {56, 13, 12}, {194, 3, 26}};
constexpr CueRow CUES_1061[] = {{6, 83, 35}, {10, 18, 26}, {30, 6, 26}, {46, 4, 20}, {72, 3, 20}, {106, 3, 26}, {172, 3, 26}, {90, 21, 0}};
constexpr CueRow CUES_1062[] = {{4, 79, 35}, {86, 31, 35}, {16, 3, 20}, {4, 13, 6}, {8, 13, 12}, {98, 19, 42}, {126, 3, 26}};
constexpr CueRow CUES_1063[] = {{4, 82, 35}, {4, 19, 0}, {76, 31, 35}};
constexpr CueRow CUES_1064[] = {{4, 82, 35}, {4, 19, 0}, {68, 32, 35}, {120, 3, 26}};
constexpr CueRow CUES_1066[] = {{4, 82, 35}, {4, 19, 0}};
constexpr CueRow CUES_1067[] = {{70, 85, 35}, {70, 23, 0}};
constexpr CueRow CUES_1068[] = {{26, 84, 35}, {46, 8, 0}, {4, 20, 0}, {26, 48, 35}, {26, 46, 35}};
constexpr CueRow CUES_1069[] = {{4, 82, 0}, {4, 19, 42}, {24, 9, 0}, {24, 17, 0}};
constexpr CueRow CUES_1070[] = {{32, 29, 34}, {68, 28, 0}};
constexpr CueRow CUES_1071[] = {{4, 32, 35}, {56, 0, 20}, {62, 1, 26}, {4, 22, 0}};
// Same rows as 1069, and 1075 below repeats 1070. They are separate arrays, so a change to one
// motion doesn't reach its twin.
constexpr CueRow CUES_1074[] = {{4, 82, 0}, {4, 19, 42}, {24, 9, 0}, {24, 17, 0}};
constexpr CueRow CUES_1075[] = {{32, 29, 34}, {68, 28, 0}};
constexpr CueRow CUES_1076[] = {{16, 90, 35}};
constexpr CueRow CUES_1095[] = {{4, 82, 35}, {4, 16, 0}, {10, 18, 0}, {20, 9, 0}, {4, 39, 35}};
constexpr CueRow CUES_1096[] = {{4, 80, 35}, {22, 18, 0}, {72, 18, 0}, {4, 12, 6}, {8, 12, 12}, {48, 19, 0}, {4, 22, 0}};
constexpr CueRow CUES_1097[] = {{4, 82, 35}, {34, 22, 6}, {38, 22, 12}, {98, 4, 34}, {108, 3, 34}, {4, 43, 35}};
constexpr CueRow CUES_1098[] = {{4, 80, 35}, {4, 22, 6}, {8, 22, 12}, {108, 3, 34}, {70, 32, 35}};
constexpr CueRow CUES_1101[] = {{4, 21, 35}, {4, 22, 42}};
constexpr CueRow CUES_1103[] = {{4, 36, 35}, {4, 22, 0}, {32, 21, 20}, {36, 21, 26}, {70, 23, 42}};
constexpr CueRow CUES_1104[] = {{20, 86, 35}, {4, 21, 35}, {34, 48, 42}};
constexpr CueRow CUES_1105[] = {{4, 21, 35}, {30, 48, 42}, {48, 48, 42}};
constexpr CueRow CUES_1106[] = {{4, 22, 0}};
constexpr CueRow CUES_1107[] = {{4, 22, 0}};
constexpr CueRow CUES_1108[] = {{4, 86, 35}, {4, 22, 0}, {48, 48, 42}};
constexpr CueRow CUES_1111[] = {{4, 83, 35}, {4, 23, 0}, {122, 22, 0}};
constexpr CueRow CUES_1112[] = {{88, 81, 35}, {116, 26, 35}, {4, 40, 35}};
constexpr CueRow CUES_1114[] = {{4, 22, 42}};
constexpr CueRow CUES_1115[] = {{4, 22, 42}};
constexpr CueRow CUES_1116[] = {{88, 81, 35}, {116, 24, 35}, {4, 40, 35}};
constexpr CueRow CUES_1117[] = {{88, 81, 35}, {116, 24, 35}, {4, 40, 35}};
constexpr CueRow CUES_1119[] = {{20, 39, 35}, {4, 13, 6}, {8, 13, 12}};
constexpr CueRow CUES_1120[] = {{8, 51, 0}, {4, 22, 35}, {30, 18, 20}, {30, 21, 0}, {30, 20, 0}};
constexpr CueRow CUES_1121[] = {{14, 16, 0}, {10, 9, 0}, {56, 8, 35}, {56, 18, 20}, {30, 32, 35}};
constexpr CueRow CUES_1122[] = {{4, 53, 0}, {50, 53, 0}};
// The five rows of 1120, then two more at frames 54 and 60.
constexpr CueRow CUES_1123[] = {{8, 51, 0}, {4, 22, 35}, {30, 18, 20}, {30, 21, 0}, {30, 20, 0}, {54, 9, 0}, {60, 29, 0}};
constexpr CueRow CUES_1124[] = {{24, 18, 20}, {24, 21, 0}, {54, 0, 20}, {60, 4, 26}, {4, 22, 1}};
constexpr CueRow CUES_1126[] = {{4, 83, 35}, {90, 48, 42}};
// The rows of 1068 without cue 48 at frame 26.
constexpr CueRow CUES_1127[] = {{26, 84, 35}, {46, 8, 0}, {4, 20, 0}, {26, 46, 35}};
constexpr CueRow CUES_1128[] = {{4, 44, 35}, {4, 16, 0}, {50, 9, 35}, {4, 22, 35}};
constexpr CueRow CUES_1129[] = {{4, 82, 35}, {4, 16, 0}, {50, 9, 35}, {4, 22, 35}};
constexpr CueRow CUES_1130[] = {{4, 22, 0}, {134, 23, 0}, {134, 22, 35}};
constexpr CueRow CUES_1131[] = {{4, 23, 0}, {32, 22, 0}, {110, 21, 35}};
constexpr CueRow CUES_1132[] = {{36, 23, 0}, {18, 22, 34}, {70, 22, 34}};
constexpr CueRow CUES_1133[] = {{10, 6, 20}, {4, 31, 35}, {30, 18, 20}, {30, 21, 0}, {30, 20, 0}};
constexpr CueRow CUES_1134[] = {{4, 52, 35}, {30, 48, 0}};
constexpr CueRow CUES_1135[] = {{4, 52, 35}, {30, 48, 0}};
constexpr CueRow CUES_1136[] = {{4, 18, 26}, {10, 3, 26}, {112, 4, 20}, {216, 1, 26}, {264, 3, 20}, {56, 21, 0}, {56, 8, 0}, {4, 31, 35}, {84, 22, 0}};
constexpr CueRow CUES_1137[] = {{4, 87, 35}, {290, 85, 35}};
constexpr CueRow CUES_1138[] = {{26, 83, 35}, {120, 82, 35}};
constexpr CueRow CUES_1139[] = {{88, 81, 35}, {116, 24, 35}, {4, 40, 35}, {4, 12, 6}, {8, 12, 12}, {56, 2, 20}, {62, 4, 26}, {246, 3, 20}, {286, 3, 26}, {244, 12, 0}};
// Searched by motion, not indexed, so gaps are fine: 1002 has no entry and gets no cues. If a
// motion were listed twice, the first entry would win.
constexpr MotionCues MOTIONS[] = {
    {1001, CUES_1001, 3},
    {1003, CUES_1003, 2},
    {1004, CUES_1004, 5},
    {1005, CUES_1005, 2},
    {1006, CUES_1006, 2},
    {1010, CUES_1010, 4},
    {1011, CUES_1011, 6},
    {1018, CUES_1018, 9},
    {1019, CUES_1019, 5},
    {1025, CUES_1025, 5},
    {1031, CUES_1031, 3},
    {1032, CUES_1032, 5},
    {1033, CUES_1033, 5},
    {1034, CUES_1034, 1},
    {1036, CUES_1036, 8},
    {1037, CUES_1037, 5},
    {1038, CUES_1038, 6},
    {1043, CUES_1043, 5},
    {1047, CUES_1047, 9},
    {1048, CUES_1048, 5},
    {1060, CUES_1060, 10},
    {1061, CUES_1061, 8},
    {1062, CUES_1062, 7},
    {1063, CUES_1063, 3},
    {1064, CUES_1064, 4},
    {1066, CUES_1066, 2},
    {1067, CUES_1067, 2},
    {1068, CUES_1068, 5},
    {1069, CUES_1069, 4},
    {1070, CUES_1070, 2},
    {1071, CUES_1071, 4},
    {1074, CUES_1074, 4},
    {1075, CUES_1075, 2},
    {1076, CUES_1076, 1},
    {1095, CUES_1095, 5},
    {1096, CUES_1096, 7},
    {1097, CUES_1097, 6},
    {1098, CUES_1098, 5},
    {1101, CUES_1101, 2},
    {1103, CUES_1103, 5},
    {1104, CUES_1104, 3},
    {1105, CUES_1105, 3},
    {1106, CUES_1106, 1},
    {1107, CUES_1107, 1},
    {1108, CUES_1108, 3},
    {1111, CUES_1111, 3},
    {1112, CUES_1112, 3},
    {1114, CUES_1114, 1},
    {1115, CUES_1115, 1},
    {1116, CUES_1116, 3},
    {1117, CUES_1117, 3},
    {1119, CUES_1119, 3},
    {1120, CUES_1120, 5},
    {1121, CUES_1121, 5},
    {1122, CUES_1122, 2},
    {1123, CUES_1123, 7},
    {1124, CUES_1124, 5},
    {1126, CUES_1126, 2},
    {1127, CUES_1127, 4},
    {1128, CUES_1128, 4},
    {1129, CUES_1129, 4},
    {1130, CUES_1130, 3},
    {1131, CUES_1131, 3},
    {1132, CUES_1132, 3},
    {1133, CUES_1133, 5},
    {1134, CUES_1134, 2},
    {1135, CUES_1135, 2},
    {1136, CUES_1136, 9},
    {1137, CUES_1137, 2},
    {1138, CUES_1138, 2},
    {1139, CUES_1139, 10},
};

// The row list of the motion, or none.
const MotionCues* cues_of(u32 motion) {
  for (const MotionCues& m : MOTIONS) {
    if (m.motion == motion) return &m;
  }
  // Callers must test for null before reading the rows or the count. Any other result points into
  // the constant table and stays valid.
  return nullptr;
}

// Valid once the body has copied a0 to s0, and relies on the calls in between to preserve s0.
u32 monster() { return reg(R_S0); }
// Sign-extended from 16 bits: 1139 stays 1139, but 0xFFFF becomes 0xFFFFFFFF, which equals no
// zero-extended motion id and no table entry.
u32 event_motion() { return kit::sext16(psp_load_u16(kit::add(monster(), EM21_MONSTER_WORK) + EM21_WORK_EVENT_MOTION)); }

}  // namespace

// 0x09d28988 em21_sound_cue_timeline: a0 the monster. 16-byte frame: s1 (the row) +4, s0 (the
// monster) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
// Each pass has three parts: bring the stored event motion up to date, refresh the sound word if
// the area check passes, then offer the rows. The rows are chosen by the stored motion, not by the
// actor's motion id, so the first part must come first.
KIT_BODY(em21_sound_cue_timeline) {
  KIT_BEGIN(em21_sound_cue_timeline);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  // a0 is overwritten to set up the calls below, so the monster is held in s0.
  reg(R_S0) = reg(R_A0);
  // Done before the rows are read, so the first pass of a new motion offers its own rows and not
  // those of the previous one. For ids from 0x8000 up the two sides differ in every pass, and the
  // same halfword is simply stored again.
  if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID) != event_motion()) {
    psp_store_u16(kit::add(monster(), EM21_MONSTER_WORK) + EM21_WORK_EVENT_MOTION, psp_load_u16(monster() + GAME_ACTOR_MOTION_ID));
  }
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  // Just the low byte of the result counts, and it must be exactly 1: 0x101 passes, 0x100 doesn't.
  // Otherwise the sound word keeps its old value, and the rows are still offered.
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(monster() + GAME_ACTOR_AREA);
    reg(R_A2) = BANK_SELECTOR;
    KIT_CALL_NOADDR(2, eboot::sound_group_byte_get);
    psp_store_u32(monster() + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  // Guards the loop, whose condition dereferences the entry.
  if (cues_of(event_motion()) != nullptr) {
    // The row index lives in s1 because it has to survive the calls. The entry is looked up again
    // from the stored motion at each use, so the calls must leave that motion unchanged while the
    // loop runs.
    for (reg(R_S1) = 0; reg(R_S1) < cues_of(event_motion())->count; reg(R_S1) = kit::add(reg(R_S1), 1)) {
      // The draw runs whenever the row is offered, not just when its frame is crossed: motion 1001
      // has two such rows, so each of its passes makes two draws.
      if (cues_of(event_motion())->rows[reg(R_S1)].cue == DRAWN) {
        reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
        reg(R_A1) = DRAWN_CUE;
        reg(R_A2) = DRAWN_WEIGHT;
        reg(R_A3) = DRAWN_CUE;
        reg(R_T0) = DRAWN_WEIGHT;
        KIT_CALL_NOADDR(3, eboot::random_pick_two_weighted);
        reg(R_A2) = reg(R_V0);
      } else {
        reg(R_A2) = static_cast<u32>(cues_of(event_motion())->rows[reg(R_S1)].cue);
      }
      // Set after the draw, which uses a0, a1 and a3 for its own arguments; filled any earlier, a1
      // would carry 33 as the frame.
      reg(R_A0) = monster();
      reg(R_A1) = cues_of(event_motion())->rows[reg(R_S1)].frame;
      reg(R_A3) = cues_of(event_motion())->rows[reg(R_S1)].joint;
      KIT_CALL_NOADDR(4, game_task::actor_motion_frame_sound);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em21
