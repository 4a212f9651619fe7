// The player character's motion sound cues: for the motion animation layer 0 plays, a fixed list
// of cues, each a frame of the motion and a sound requested when layer 0 crosses that frame, and
// the three request routines the cues go through. Main thread only, while the task overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/work_area.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

using kit::reg;

namespace {

constexpr u32 CUE_RANDOM_STREAM = 1;
constexpr u32 CUE_BANK_BASE = 2;          // the bank of a request: the player index + 2

// The request routines run in a 32-byte frame: the request's three stack words at +0, then
// s0 (the character) at +16, s1 (the sound) at +20, s2 at +24 and ra at +28. The guest gives no
// slots of its own.
constexpr u32 REQUEST_FRAME = 32;
// The saved registers start at +16 because request_args writes three argument words at +0, +4 and
// +8. A save slot below +12 would be overwritten by those words, and the caller would get a wrong
// register back.
constexpr u32 REQUEST_S0 = 16;
constexpr u32 REQUEST_S1 = 20;
constexpr u32 REQUEST_S2 = 24;
constexpr u32 REQUEST_RA = 28;

// The timeline's frame: s0 the character, s1 the next cue, s2 the row's end; no slots given.
constexpr u32 CUES_FRAME = 16;
// These four slots fill the 16-byte frame. No argument area is needed: the timeline's calls take
// at most five arguments, a0 to a3 and t0, all in registers.
constexpr u32 CUES_S0 = 0;
constexpr u32 CUES_S1 = 4;
constexpr u32 CUES_S2 = 8;
constexpr u32 CUES_RA = 12;

// The kind selects a branch in the loop of player_motion_sound_cues. The last branch there is a
// plain else, so a new kind without a branch of its own would be handled as CUE_POINT_AT_76.
enum CueKind : u8 {
  CUE_SOUND,              // player_cue_sound_at_frame(frame, sound)
  CUE_VARIANT,            // player_cue_variant_sound_at_frame(frame, sound)
  CUE_SELECTOR,           // the random voice of subsystem 40 at the frame
  CUE_PICK,               // a weighted pick of two sounds (weights in eighths), then a plain cue
  CUE_BANK1,              // the bank-1 cue of the resident objects
  CUE_BANK1_BY_ACTION,    // the same with sound when the action number is 3, else sound_b
  CUE_SOUND_UNLESS_5620,  // a plain cue while byte +5620 is 0
  CUE_SOUND_IF_PAIR,      // a plain cue while the action pair is (1, 28)
  CUE_SOUND_UNLESS_PAIR,  // a plain cue while it is not
  CUE_SOUND_RANDOM3,      // a plain cue of sound + (a draw of stream 1) mod 3
  CUE_POINT_AT_76,        // row 1041: at the frame, sound at the position one draw in four
};

// The meaning of the later fields depends on the kind. CUE_PICK uses all of them: {CUE_PICK, 216,
// 8, 2, 1, 4} offers sound 8 with weight 2 or sound 1 with weight 4 at frame 216.
// CUE_BANK1_BY_ACTION uses sound_b but no weights, and CUE_SOUND_RANDOM3 takes sound as the lowest
// of three. For the other kinds the last three fields are 0.
struct Cue {
  CueKind kind;
  u16 frame;
  u16 sound;
  u16 weight;
  u16 sound_b;
  u16 weight_b;
};

// A row owns the entries from first up to, but not including, first + count: {1120, 7, 14} owns
// CUES[7] to CUES[20], and the next row starts at 21. A count of 0, as for 1121 and 1107, is valid
// and plays nothing.
struct CueRow {
  u16 motion;
  u16 first;
  u16 count;
};

// Group and number must both match. Motion 1036 uses the pair for two opposite cues: sound 36 at
// frame 62 when the action is (1, 28), sound 35 at frame 70 when it is not.
constexpr u32 CUE_PAIR_GROUP = 1;
constexpr u32 CUE_PAIR_NUMBER = 28;
// Only the action number is compared with this, not the group. In motion 1117 number 3 selects
// sound 119 and other numbers select 120.
constexpr u32 CUE_BANK1_ACTION = 3;

// The cue lists, one after another in the order of CUE_ROWS.
constexpr Cue CUES[] = {
    // 1122
    {CUE_VARIANT, 16, 73, 0, 0, 0}, {CUE_VARIANT, 20, 70, 0, 0, 0}, {CUE_VARIANT, 146, 73, 0, 0, 0},
    {CUE_VARIANT, 162, 72, 0, 0, 0}, {CUE_SOUND, 24, 26, 0, 0, 0}, {CUE_SELECTOR, 28, 0, 0, 0, 0},
    {CUE_SELECTOR, 128, 0, 0, 0, 0},
    // 1121
    // 1120
    {CUE_VARIANT, 114, 70, 0, 0, 0}, {CUE_SOUND, 16, 20, 0, 0, 0}, {CUE_SOUND, 28, 20, 0, 0, 0},
    {CUE_SOUND, 36, 20, 0, 0, 0}, {CUE_SOUND, 44, 20, 0, 0, 0}, {CUE_SOUND, 60, 28, 0, 0, 0},
    {CUE_SOUND, 68, 22, 0, 0, 0}, {CUE_SOUND, 80, 22, 0, 0, 0}, {CUE_SOUND, 90, 22, 0, 0, 0},
    {CUE_SOUND, 96, 34, 0, 0, 0}, {CUE_SOUND, 16, 19, 0, 0, 0}, {CUE_SOUND, 34, 19, 0, 0, 0},
    {CUE_SELECTOR, 8, 0, 0, 0, 0}, {CUE_SELECTOR, 108, 0, 0, 0, 0},
    // 1119
    {CUE_SOUND, 4, 34, 0, 0, 0}, {CUE_SOUND, 16, 33, 0, 0, 0}, {CUE_VARIANT, 22, 70, 0, 0, 0},
    {CUE_SOUND, 26, 19, 0, 0, 0}, {CUE_SELECTOR, 8, 0, 0, 0, 0},
    // 1118
    {CUE_VARIANT, 2, 73, 0, 0, 0}, {CUE_VARIANT, 32, 72, 0, 0, 0}, {CUE_VARIANT, 46, 73, 0, 0, 0},
    {CUE_SELECTOR, 74, 0, 0, 0, 0},
    // 1117
    {CUE_SOUND, 6, 44, 0, 0, 0}, {CUE_VARIANT, 48, 72, 0, 0, 0}, {CUE_VARIANT, 88, 72, 0, 0, 0},
    {CUE_SELECTOR, 24, 0, 0, 0, 0}, {CUE_BANK1_BY_ACTION, 70, 119, 0, 120, 0},
    // 1116
    {CUE_SOUND, 4, 33, 0, 0, 0}, {CUE_SOUND, 22, 29, 0, 0, 0}, {CUE_SOUND, 22, 4, 0, 0, 0},
    {CUE_SELECTOR, 12, 0, 0, 0, 0},
    // 1115
    {CUE_VARIANT, 20, 72, 0, 0, 0}, {CUE_VARIANT, 38, 72, 0, 0, 0}, {CUE_VARIANT, 62, 73, 0, 0, 0},
    {CUE_VARIANT, 70, 70, 0, 0, 0}, {CUE_VARIANT, 170, 72, 0, 0, 0}, {CUE_VARIANT, 178, 73, 0, 0, 0},
    {CUE_SOUND, 6, 22, 0, 0, 0}, {CUE_SOUND, 30, 22, 0, 0, 0}, {CUE_SOUND, 138, 19, 0, 0, 0},
    {CUE_SELECTOR, 68, 0, 0, 0, 0}, {CUE_SELECTOR, 162, 0, 0, 0, 0},
    // 1114
    {CUE_VARIANT, 10, 70, 0, 0, 0}, {CUE_VARIANT, 46, 72, 0, 0, 0}, {CUE_VARIANT, 70, 72, 0, 0, 0},
    {CUE_VARIANT, 88, 71, 0, 0, 0}, {CUE_VARIANT, 132, 72, 0, 0, 0}, {CUE_VARIANT, 136, 70, 0, 0, 0},
    {CUE_VARIANT, 150, 73, 0, 0, 0}, {CUE_SOUND, 20, 101, 0, 0, 0}, {CUE_SOUND, 24, 4, 0, 0, 0},
    {CUE_SOUND, 112, 34, 0, 0, 0}, {CUE_SELECTOR, 6, 0, 0, 0, 0}, {CUE_SELECTOR, 114, 0, 0, 0, 0},
    {CUE_SELECTOR, 140, 0, 0, 0, 0},
    // 1110
    {CUE_VARIANT, 32, 73, 0, 0, 0}, {CUE_VARIANT, 72, 72, 0, 0, 0}, {CUE_VARIANT, 76, 71, 0, 0, 0},
    {CUE_SOUND, 36, 44, 0, 0, 0}, {CUE_SELECTOR, 22, 0, 0, 0, 0}, {CUE_SELECTOR, 80, 0, 0, 0, 0},
    // 1109
    {CUE_SOUND, 6, 22, 0, 0, 0}, {CUE_VARIANT, 14, 70, 0, 0, 0}, {CUE_SOUND, 34, 21, 0, 0, 0},
    {CUE_SOUND, 60, 21, 0, 0, 0}, {CUE_SOUND, 96, 10, 0, 0, 0}, {CUE_VARIANT, 134, 71, 0, 0, 0},
    {CUE_SOUND, 152, 43, 0, 0, 0}, {CUE_SOUND, 216, 43, 0, 0, 0}, {CUE_PICK, 216, 8, 2, 1, 4},
    {CUE_SOUND, 268, 43, 0, 0, 0}, {CUE_VARIANT, 324, 72, 0, 0, 0}, {CUE_SOUND, 334, 40, 0, 0, 0},
    {CUE_SOUND, 334, 34, 0, 0, 0}, {CUE_SOUND, 352, 21, 0, 0, 0}, {CUE_VARIANT, 376, 70, 0, 0, 0},
    {CUE_VARIANT, 378, 71, 0, 0, 0}, {CUE_SELECTOR, 106, 0, 0, 0, 0}, {CUE_SELECTOR, 140, 0, 0, 0, 0},
    {CUE_SELECTOR, 210, 0, 0, 0, 0}, {CUE_SELECTOR, 266, 0, 0, 0, 0}, {CUE_SELECTOR, 304, 0, 0, 0, 0},
    {CUE_SELECTOR, 348, 0, 0, 0, 0}, {CUE_SELECTOR, 376, 0, 0, 0, 0},
    // 1108
    {CUE_SOUND, 6, 26, 0, 0, 0}, {CUE_SELECTOR, 10, 0, 0, 0, 0},
    // 1107
    // 1106
    {CUE_SOUND, 6, 22, 0, 0, 0}, {CUE_SOUND, 14, 22, 0, 0, 0}, {CUE_SOUND, 24, 22, 0, 0, 0},
    {CUE_SOUND, 32, 22, 0, 0, 0}, {CUE_SOUND, 40, 22, 0, 0, 0},
    // 1105
    {CUE_SOUND, 8, 32, 0, 0, 0}, {CUE_PICK, 10, 10, 4, 12, 4}, {CUE_SOUND, 16, 22, 0, 0, 0},
    {CUE_SELECTOR, 16, 0, 0, 0, 0},
    // 1104
    {CUE_SOUND, 6, 5, 0, 0, 0}, {CUE_SOUND, 12, 29, 0, 0, 0}, {CUE_SOUND, 46, 29, 0, 0, 0},
    {CUE_SOUND, 66, 28, 0, 0, 0}, {CUE_SOUND, 68, 26, 0, 0, 0}, {CUE_SOUND, 66, 4, 0, 0, 0},
    {CUE_VARIANT, 104, 72, 0, 0, 0}, {CUE_VARIANT, 116, 72, 0, 0, 0}, {CUE_VARIANT, 126, 72, 0, 0, 0},
    {CUE_VARIANT, 152, 73, 0, 0, 0}, {CUE_VARIANT, 156, 73, 0, 0, 0}, {CUE_SELECTOR, 142, 0, 0, 0, 0},
    // 1103
    {CUE_VARIANT, 22, 72, 0, 0, 0}, {CUE_VARIANT, 34, 72, 0, 0, 0}, {CUE_SELECTOR, 16, 0, 0, 0, 0},
    // 1102
    {CUE_SOUND, 14, 21, 0, 0, 0}, {CUE_SOUND, 22, 21, 0, 0, 0},
    // 1101
    {CUE_VARIANT, 4, 70, 0, 0, 0}, {CUE_SELECTOR, 12, 0, 0, 0, 0},
    // 1100
    {CUE_SOUND, 6, 26, 0, 0, 0}, {CUE_SOUND, 8, 13, 0, 0, 0}, {CUE_SOUND, 20, 21, 0, 0, 0},
    {CUE_SOUND, 32, 21, 0, 0, 0}, {CUE_VARIANT, 46, 70, 0, 0, 0},
    // 1094
    {CUE_SOUND, 14, 40, 0, 0, 0}, {CUE_PICK, 32, 41, 4, 42, 4}, {CUE_PICK, 46, 41, 4, 42, 4},
    {CUE_PICK, 60, 41, 4, 42, 4}, {CUE_PICK, 74, 41, 4, 42, 4}, {CUE_PICK, 88, 41, 4, 42, 4},
    {CUE_PICK, 104, 41, 4, 42, 4}, {CUE_PICK, 116, 41, 4, 42, 4}, {CUE_PICK, 130, 41, 4, 42, 4},
    {CUE_PICK, 144, 41, 4, 42, 4}, {CUE_PICK, 158, 41, 4, 42, 4}, {CUE_PICK, 172, 41, 4, 42, 4},
    {CUE_PICK, 184, 41, 4, 42, 4}, {CUE_PICK, 196, 41, 4, 42, 4}, {CUE_PICK, 208, 41, 4, 42, 4},
    {CUE_PICK, 218, 41, 4, 42, 4}, {CUE_SOUND, 10, 34, 0, 0, 0}, {CUE_SOUND, 100, 34, 0, 0, 0},
    {CUE_SOUND, 176, 34, 0, 0, 0}, {CUE_SOUND, 202, 34, 0, 0, 0}, {CUE_VARIANT, 196, 72, 0, 0, 0},
    {CUE_VARIANT, 20, 72, 0, 0, 0}, {CUE_VARIANT, 24, 72, 0, 0, 0}, {CUE_VARIANT, 114, 72, 0, 0, 0},
    {CUE_VARIANT, 118, 72, 0, 0, 0}, {CUE_VARIANT, 190, 72, 0, 0, 0}, {CUE_VARIANT, 196, 72, 0, 0, 0},
    {CUE_VARIANT, 216, 72, 0, 0, 0}, {CUE_VARIANT, 220, 72, 0, 0, 0}, {CUE_SELECTOR, 16, 0, 0, 0, 0},
    // 1093
    {CUE_SOUND_UNLESS_5620, 12, 40, 0, 0, 0}, {CUE_VARIANT, 12, 72, 0, 0, 0}, {CUE_VARIANT, 64, 72, 0, 0, 0},
    {CUE_SOUND, 52, 21, 0, 0, 0}, {CUE_SOUND, 100, 21, 0, 0, 0}, {CUE_SELECTOR, 46, 0, 0, 0, 0},
    {CUE_SELECTOR, 98, 0, 0, 0, 0},
    // 1084
    {CUE_SOUND, 16, 34, 0, 0, 0}, {CUE_SOUND, 20, 21, 0, 0, 0}, {CUE_SOUND, 36, 21, 0, 0, 0},
    {CUE_VARIANT, 46, 72, 0, 0, 0}, {CUE_VARIANT, 50, 72, 0, 0, 0},
    // 1075
    {CUE_SOUND, 14, 11, 0, 0, 0}, {CUE_SELECTOR, 22, 0, 0, 0, 0}, {CUE_SELECTOR, 62, 0, 0, 0, 0},
    // 1074
    {CUE_SOUND, 8, 10, 0, 0, 0}, {CUE_SOUND, 52, 4, 0, 0, 0}, {CUE_SOUND, 54, 33, 0, 0, 0},
    {CUE_SOUND, 54, 32, 0, 0, 0}, {CUE_VARIANT, 22, 71, 0, 0, 0}, {CUE_VARIANT, 30, 71, 0, 0, 0},
    {CUE_VARIANT, 128, 71, 0, 0, 0}, {CUE_VARIANT, 148, 71, 0, 0, 0}, {CUE_SELECTOR, 112, 0, 0, 0, 0},
    // 1073
    {CUE_SOUND, 10, 18, 0, 0, 0},
    // 1072
    {CUE_SOUND, 48, 13, 0, 0, 0}, {CUE_VARIANT, 8, 73, 0, 0, 0}, {CUE_SELECTOR, 60, 0, 0, 0, 0},
    // 1071
    {CUE_VARIANT, 16, 71, 0, 0, 0}, {CUE_VARIANT, 18, 71, 0, 0, 0}, {CUE_SOUND, 36, 12, 0, 0, 0},
    {CUE_SELECTOR, 52, 0, 0, 0, 0},
    // 1070
    {CUE_SOUND, 4, 12, 0, 0, 0}, {CUE_SOUND, 256, 1, 0, 0, 0}, {CUE_SELECTOR, 10, 0, 0, 0, 0},
    {CUE_SELECTOR, 78, 0, 0, 0, 0},
    // 1067
    {CUE_SOUND, 4, 18, 0, 0, 0}, {CUE_SOUND, 156, 29, 0, 0, 0}, {CUE_SELECTOR, 148, 0, 0, 0, 0},
    // 1066
    {CUE_SOUND, 4, 19, 0, 0, 0}, {CUE_SOUND, 64, 26, 0, 0, 0}, {CUE_SOUND, 90, 29, 0, 0, 0},
    {CUE_SELECTOR, 92, 0, 0, 0, 0},
    // 1065
    {CUE_SOUND, 48, 19, 0, 0, 0}, {CUE_SOUND, 4, 6, 0, 0, 0}, {CUE_SELECTOR, 16, 0, 0, 0, 0},
    // 1064
    {CUE_VARIANT, 20, 73, 0, 0, 0}, {CUE_VARIANT, 34, 73, 0, 0, 0}, {CUE_VARIANT, 42, 73, 0, 0, 0},
    {CUE_VARIANT, 70, 73, 0, 0, 0}, {CUE_VARIANT, 84, 73, 0, 0, 0}, {CUE_VARIANT, 108, 73, 0, 0, 0},
    {CUE_SOUND, 140, 19, 0, 0, 0}, {CUE_SELECTOR, 86, 0, 0, 0, 0}, {CUE_SELECTOR, 126, 0, 0, 0, 0},
    // 1063
    {CUE_SOUND, 28, 21, 0, 0, 0}, {CUE_SOUND, 40, 21, 0, 0, 0}, {CUE_SOUND, 52, 21, 0, 0, 0},
    {CUE_SOUND, 64, 21, 0, 0, 0}, {CUE_SOUND, 28, 17, 0, 0, 0}, {CUE_SOUND, 102, 4, 0, 0, 0},
    {CUE_SOUND, 104, 22, 0, 0, 0}, {CUE_VARIANT, 128, 70, 0, 0, 0}, {CUE_VARIANT, 132, 71, 0, 0, 0},
    {CUE_SELECTOR, 130, 0, 0, 0, 0},
    // 1062
    {CUE_PICK, 4, 4, 2, 4, 2}, {CUE_SOUND, 4, 28, 0, 0, 0}, {CUE_SOUND, 46, 29, 0, 0, 0},
    {CUE_PICK, 4, 6, 3, 6, 3}, {CUE_SOUND, 100, 28, 0, 0, 0}, {CUE_SOUND, 10, 26, 0, 0, 0},
    {CUE_SELECTOR, 110, 0, 0, 0, 0},
    // 1061
    {CUE_PICK, 4, 5, 4, 7, 4},
    // 1060
    {CUE_PICK, 4, 5, 4, 7, 4}, {CUE_SOUND, 50, 16, 0, 0, 0}, {CUE_VARIANT, 12, 73, 0, 0, 0},
    {CUE_VARIANT, 22, 73, 0, 0, 0}, {CUE_VARIANT, 22, 73, 0, 0, 0}, {CUE_VARIANT, 32, 73, 0, 0, 0},
    {CUE_VARIANT, 46, 73, 0, 0, 0}, {CUE_VARIANT, 70, 73, 0, 0, 0}, {CUE_SOUND, 210, 28, 0, 0, 0},
    {CUE_SELECTOR, 126, 0, 0, 0, 0}, {CUE_SELECTOR, 160, 0, 0, 0, 0},
    // 1048
    {CUE_SOUND, 30, 37, 0, 0, 0}, {CUE_SOUND, 98, 39, 0, 0, 0}, {CUE_SELECTOR, 76, 0, 0, 0, 0},
    // 1047
    {CUE_PICK, 6, 15, 4, 15, 2}, {CUE_SOUND, 18, 34, 0, 0, 0}, {CUE_VARIANT, 40, 70, 0, 0, 0},
    {CUE_VARIANT, 42, 71, 0, 0, 0}, {CUE_VARIANT, 106, 72, 0, 0, 0}, {CUE_VARIANT, 112, 72, 0, 0, 0},
    {CUE_SELECTOR, 46, 0, 0, 0, 0}, {CUE_SELECTOR, 98, 0, 0, 0, 0},
    // 1042
    {CUE_SOUND, 8, 34, 0, 0, 0}, {CUE_SOUND_RANDOM3, 12, 20, 0, 0, 0}, {CUE_SOUND_RANDOM3, 26, 20, 0, 0, 0},
    {CUE_VARIANT, 40, 72, 0, 0, 0}, {CUE_PICK, 42, 4, 2, 4, 2}, {CUE_VARIANT, 60, 71, 0, 0, 0},
    {CUE_SELECTOR, 48, 0, 0, 0, 0},
    // 1041
    {CUE_POINT_AT_76, 76, 38, 0, 0, 0},
    // 1040
    {CUE_SOUND, 28, 37, 0, 0, 0}, {CUE_SELECTOR, 58, 0, 0, 0, 0},
    // 1038
    {CUE_PICK, 18, 8, 4, 10, 4}, {CUE_PICK, 60, 9, 4, 12, 4}, {CUE_SOUND, 16, 21, 0, 0, 0},
    {CUE_SOUND, 64, 21, 0, 0, 0}, {CUE_VARIANT, 16, 71, 0, 0, 0}, {CUE_VARIANT, 64, 71, 0, 0, 0},
    {CUE_SELECTOR, 54, 0, 0, 0, 0}, {CUE_SELECTOR, 102, 0, 0, 0, 0},
    // 1037
    {CUE_VARIANT, 8, 71, 0, 0, 0}, {CUE_SOUND, 14, 21, 0, 0, 0}, {CUE_SOUND, 22, 21, 0, 0, 0},
    {CUE_SOUND, 30, 21, 0, 0, 0}, {CUE_SOUND, 38, 21, 0, 0, 0}, {CUE_SOUND, 46, 21, 0, 0, 0},
    {CUE_SOUND, 52, 21, 0, 0, 0}, {CUE_SOUND, 68, 45, 0, 0, 0}, {CUE_SOUND, 84, 45, 0, 0, 0},
    {CUE_VARIANT, 114, 73, 0, 0, 0}, {CUE_SELECTOR, 106, 0, 0, 0, 0},
    // 1036
    {CUE_SOUND, 4, 17, 0, 0, 0}, {CUE_VARIANT, 84, 72, 0, 0, 0}, {CUE_VARIANT, 94, 72, 0, 0, 0},
    {CUE_VARIANT, 120, 71, 0, 0, 0}, {CUE_SELECTOR, 126, 0, 0, 0, 0},
    {CUE_SOUND_IF_PAIR, 62, 36, 0, 0, 0}, {CUE_SOUND_UNLESS_PAIR, 70, 35, 0, 0, 0},
    // 1035
    {CUE_VARIANT, 10, 70, 0, 0, 0}, {CUE_SOUND, 14, 33, 0, 0, 0}, {CUE_PICK, 14, 5, 4, 7, 4},
    {CUE_SOUND, 22, 21, 0, 0, 0}, {CUE_SOUND, 30, 21, 0, 0, 0}, {CUE_SOUND, 38, 21, 0, 0, 0},
    {CUE_SOUND, 46, 21, 0, 0, 0}, {CUE_SOUND, 52, 21, 0, 0, 0}, {CUE_SOUND, 60, 21, 0, 0, 0},
    {CUE_SOUND, 68, 21, 0, 0, 0}, {CUE_VARIANT, 82, 70, 0, 0, 0}, {CUE_VARIANT, 108, 73, 0, 0, 0},
    {CUE_SELECTOR, 88, 0, 0, 0, 0},
    // 1034
    {CUE_VARIANT, 8, 70, 0, 0, 0}, {CUE_SOUND, 12, 33, 0, 0, 0}, {CUE_SOUND, 38, 33, 0, 0, 0},
    {CUE_SELECTOR, 30, 0, 0, 0, 0}, {CUE_SELECTOR, 40, 0, 0, 0, 0},
    // 1033
    {CUE_SOUND, 8, 21, 0, 0, 0}, {CUE_VARIANT, 6, 72, 0, 0, 0}, {CUE_SOUND, 38, 33, 0, 0, 0},
    {CUE_SOUND, 38, 26, 0, 0, 0}, {CUE_SELECTOR, 14, 0, 0, 0, 0},
    // 1032
    {CUE_SOUND, 4, 21, 0, 0, 0}, {CUE_VARIANT, 12, 71, 0, 0, 0}, {CUE_PICK, 8, 5, 4, 7, 4},
    {CUE_SOUND, 30, 21, 0, 0, 0}, {CUE_SOUND, 54, 26, 0, 0, 0}, {CUE_SELECTOR, 14, 0, 0, 0, 0},
    // 1031
    {CUE_SOUND, 14, 11, 0, 0, 0}, {CUE_SOUND, 68, 19, 0, 0, 0}, {CUE_SOUND, 82, 19, 0, 0, 0},
    {CUE_SOUND, 94, 19, 0, 0, 0}, {CUE_SOUND, 68, 22, 0, 0, 0}, {CUE_SOUND, 82, 22, 0, 0, 0},
    {CUE_SOUND, 94, 22, 0, 0, 0}, {CUE_SOUND, 112, 28, 0, 0, 0}, {CUE_SOUND, 114, 6, 0, 0, 0},
    {CUE_SELECTOR, 10, 0, 0, 0, 0}, {CUE_SELECTOR, 118, 0, 0, 0, 0},
    // 1024
    {CUE_VARIANT, 16, 73, 0, 0, 0}, {CUE_VARIANT, 26, 73, 0, 0, 0}, {CUE_VARIANT, 36, 73, 0, 0, 0},
    {CUE_VARIANT, 48, 73, 0, 0, 0}, {CUE_VARIANT, 58, 73, 0, 0, 0}, {CUE_VARIANT, 70, 73, 0, 0, 0},
    {CUE_VARIANT, 82, 73, 0, 0, 0}, {CUE_VARIANT, 146, 73, 0, 0, 0}, {CUE_SELECTOR, 130, 0, 0, 0, 0},
    // 1023
    {CUE_VARIANT, 18, 71, 0, 0, 0}, {CUE_VARIANT, 34, 70, 0, 0, 0}, {CUE_SOUND, 42, 11, 0, 0, 0},
    {CUE_SOUND, 112, 15, 0, 0, 0}, {CUE_SOUND, 170, 15, 0, 0, 0}, {CUE_SOUND, 240, 13, 0, 0, 0},
    {CUE_SOUND, 104, 22, 0, 0, 0}, {CUE_VARIANT, 130, 70, 0, 0, 0}, {CUE_SOUND, 138, 22, 0, 0, 0},
    {CUE_VARIANT, 162, 70, 0, 0, 0}, {CUE_SOUND, 168, 22, 0, 0, 0}, {CUE_VARIANT, 190, 70, 0, 0, 0},
    {CUE_SOUND, 200, 22, 0, 0, 0}, {CUE_VARIANT, 224, 70, 0, 0, 0}, {CUE_SOUND, 230, 32, 0, 0, 0},
    {CUE_VARIANT, 292, 70, 0, 0, 0}, {CUE_SELECTOR, 258, 0, 0, 0, 0}, {CUE_SELECTOR, 296, 0, 0, 0, 0},
    // 1022
    {CUE_VARIANT, 2, 71, 0, 0, 0}, {CUE_SOUND, 16, 4, 0, 0, 0}, {CUE_SOUND, 14, 100, 0, 0, 0},
    {CUE_SELECTOR, 4, 0, 0, 0, 0},
    // 1021
    {CUE_SOUND, 2, 22, 0, 0, 0}, {CUE_VARIANT, 14, 70, 0, 0, 0}, {CUE_SOUND, 24, 3, 0, 0, 0},
    {CUE_VARIANT, 72, 70, 0, 0, 0}, {CUE_SELECTOR, 18, 0, 0, 0, 0}, {CUE_SELECTOR, 56, 0, 0, 0, 0},
    {CUE_SELECTOR, 86, 0, 0, 0, 0},
    // 1017
    {CUE_SOUND, 16, 26, 0, 0, 0}, {CUE_SOUND, 36, 26, 0, 0, 0}, {CUE_SOUND, 58, 26, 0, 0, 0},
    {CUE_SOUND, 78, 26, 0, 0, 0}, {CUE_SOUND, 126, 20, 0, 0, 0}, {CUE_VARIANT, 128, 72, 0, 0, 0},
    {CUE_SOUND, 120, 6, 0, 0, 0}, {CUE_SOUND, 156, 27, 0, 0, 0}, {CUE_SELECTOR, 116, 0, 0, 0, 0},
    {CUE_SELECTOR, 130, 0, 0, 0, 0},
    // 1016
    {CUE_PICK, 46, 17, 1, 17, 1}, {CUE_VARIANT, 10, 70, 0, 0, 0}, {CUE_VARIANT, 24, 70, 0, 0, 0},
    {CUE_VARIANT, 38, 70, 0, 0, 0}, {CUE_VARIANT, 50, 70, 0, 0, 0},
    // 1015
    {CUE_PICK, 8, 0, 1, 0, 2}, {CUE_VARIANT, 12, 71, 0, 0, 0}, {CUE_SOUND, 18, 46, 0, 0, 0},
    {CUE_VARIANT, 34, 71, 0, 0, 0}, {CUE_SOUND, 40, 46, 0, 0, 0}, {CUE_SELECTOR, 16, 0, 0, 0, 0},
    {CUE_SELECTOR, 38, 0, 0, 0, 0},
    // 1014
    {CUE_VARIANT, 8, 73, 0, 0, 0}, {CUE_VARIANT, 24, 73, 0, 0, 0}, {CUE_VARIANT, 40, 73, 0, 0, 0},
    {CUE_SELECTOR, 6, 0, 0, 0, 0}, {CUE_SELECTOR, 22, 0, 0, 0, 0}, {CUE_SELECTOR, 36, 0, 0, 0, 0},
    // 1013
    {CUE_PICK, 8, 13, 2, 13, 2}, {CUE_SOUND, 12, 33, 0, 0, 0}, {CUE_VARIANT, 12, 72, 0, 0, 0},
    {CUE_VARIANT, 42, 70, 0, 0, 0}, {CUE_VARIANT, 46, 71, 0, 0, 0}, {CUE_SELECTOR, 30, 0, 0, 0, 0},
    // 1012
    {CUE_PICK, 8, 14, 1, 14, 2}, {CUE_VARIANT, 10, 73, 0, 0, 0}, {CUE_VARIANT, 22, 73, 0, 0, 0},
    {CUE_VARIANT, 32, 73, 0, 0, 0}, {CUE_VARIANT, 46, 73, 0, 0, 0}, {CUE_VARIANT, 56, 73, 0, 0, 0},
    {CUE_VARIANT, 68, 73, 0, 0, 0}, {CUE_VARIANT, 78, 73, 0, 0, 0}, {CUE_VARIANT, 88, 73, 0, 0, 0},
    {CUE_VARIANT, 100, 73, 0, 0, 0}, {CUE_VARIANT, 112, 73, 0, 0, 0}, {CUE_SELECTOR, 12, 0, 0, 0, 0},
    {CUE_SELECTOR, 62, 0, 0, 0, 0},
    // 1011
    {CUE_PICK, 80, 18, 2, 18, 2}, {CUE_VARIANT, 12, 73, 0, 0, 0}, {CUE_VARIANT, 30, 73, 0, 0, 0},
    {CUE_VARIANT, 46, 73, 0, 0, 0}, {CUE_VARIANT, 66, 73, 0, 0, 0}, {CUE_VARIANT, 88, 73, 0, 0, 0},
    {CUE_VARIANT, 118, 73, 0, 0, 0}, {CUE_VARIANT, 140, 73, 0, 0, 0}, {CUE_VARIANT, 152, 73, 0, 0, 0},
    {CUE_VARIANT, 162, 73, 0, 0, 0}, {CUE_VARIANT, 174, 73, 0, 0, 0}, {CUE_VARIANT, 184, 73, 0, 0, 0},
    {CUE_VARIANT, 194, 73, 0, 0, 0}, {CUE_SELECTOR, 6, 0, 0, 0, 0}, {CUE_SELECTOR, 58, 0, 0, 0, 0},
    {CUE_SELECTOR, 126, 0, 0, 0, 0},
    // 1005
    {CUE_VARIANT, 4, 70, 0, 0, 0}, {CUE_SOUND, 14, 3, 0, 0, 0}, {CUE_SELECTOR, 44, 0, 0, 0, 0},
    // 1004
    {CUE_PICK, 14, 9, 2, 9, 2}, {CUE_PICK, 76, 12, 2, 12, 2}, {CUE_PICK, 160, 9, 2, 9, 2},
    {CUE_PICK, 200, 10, 2, 10, 2}, {CUE_VARIANT, 8, 73, 0, 0, 0}, {CUE_VARIANT, 80, 73, 0, 0, 0},
    {CUE_VARIANT, 140, 73, 0, 0, 0}, {CUE_VARIANT, 200, 73, 0, 0, 0}, {CUE_SELECTOR, 4, 0, 0, 0, 0},
    {CUE_SELECTOR, 66, 0, 0, 0, 0}, {CUE_SELECTOR, 152, 0, 0, 0, 0}, {CUE_SELECTOR, 204, 0, 0, 0, 0},
    // 1003
    {CUE_SOUND, 38, 18, 0, 0, 0}, {CUE_VARIANT, 6, 73, 0, 0, 0}, {CUE_VARIANT, 22, 73, 0, 0, 0},
    {CUE_VARIANT, 154, 73, 0, 0, 0}, {CUE_VARIANT, 164, 73, 0, 0, 0}, {CUE_SELECTOR, 18, 0, 0, 0, 0},
    {CUE_SELECTOR, 70, 0, 0, 0, 0}, {CUE_SELECTOR, 106, 0, 0, 0, 0},
    // 1002
    {CUE_SOUND, 18, 1, 0, 0, 0}, {CUE_SOUND, 38, 1, 0, 0, 0}, {CUE_SOUND, 114, 1, 0, 0, 0},
    {CUE_SOUND, 126, 1, 0, 0, 0}, {CUE_SOUND, 152, 1, 0, 0, 0}, {CUE_PICK, 204, 12, 1, 12, 2},
    {CUE_VARIANT, 8, 73, 0, 0, 0}, {CUE_VARIANT, 88, 73, 0, 0, 0}, {CUE_VARIANT, 208, 73, 0, 0, 0},
    {CUE_SELECTOR, 6, 0, 0, 0, 0}, {CUE_SELECTOR, 96, 0, 0, 0, 0}, {CUE_SELECTOR, 210, 0, 0, 0, 0},
    // 1001
    {CUE_PICK, 4, 18, 1, 18, 1},
};

// The 66 motion codes in the order the guest compares them, each with its list in CUES.
constexpr CueRow CUE_ROWS[] = {
    {1122, 0, 7}, {1121, 7, 0}, {1120, 7, 14}, {1119, 21, 5}, {1118, 26, 4}, {1117, 30, 5}, {1116, 35, 4},
    {1115, 39, 11}, {1114, 50, 13}, {1110, 63, 6}, {1109, 69, 23}, {1108, 92, 2}, {1107, 94, 0},
    {1106, 94, 5}, {1105, 99, 4}, {1104, 103, 12}, {1103, 115, 3}, {1102, 118, 2}, {1101, 120, 2},
    {1100, 122, 5}, {1094, 127, 30}, {1093, 157, 7}, {1084, 164, 5}, {1075, 169, 3}, {1074, 172, 9},
    {1073, 181, 1}, {1072, 182, 3}, {1071, 185, 4}, {1070, 189, 4}, {1067, 193, 3}, {1066, 196, 4},
    {1065, 200, 3}, {1064, 203, 9}, {1063, 212, 10}, {1062, 222, 7}, {1061, 229, 1}, {1060, 230, 11},
    {1048, 241, 3}, {1047, 244, 8}, {1042, 252, 7}, {1041, 259, 1}, {1040, 260, 2}, {1038, 262, 8},
    {1037, 270, 11}, {1036, 281, 7}, {1035, 288, 13}, {1034, 301, 5}, {1033, 306, 5}, {1032, 311, 6},
    {1031, 317, 11}, {1024, 328, 9}, {1023, 337, 18}, {1022, 355, 4}, {1021, 359, 7}, {1017, 366, 10},
    {1016, 376, 5}, {1015, 381, 7}, {1014, 388, 6}, {1013, 394, 6}, {1012, 400, 13}, {1011, 413, 16},
    {1005, 429, 3}, {1004, 432, 12}, {1003, 444, 8}, {1002, 452, 12}, {1001, 464, 1},
};

// Keeps a running total of the counts and requires each row to begin exactly there, so the lists
// have neither gaps nor overlaps. The first rows go 0 + 7 = 7, 7 + 0 = 7, 7 + 14 = 21. The check
// cannot tell whether a cue stands under the right motion: a border shifted consistently in two
// neighbouring rows still passes.
constexpr bool rows_cover_cues() {
  u32 next = 0;
  for (const CueRow& row : CUE_ROWS) {
    if (row.first != next) return false;
    next += row.count;
  }
  // The last row starts at 464 and has one cue, so the total must equal the 465 entries of CUES.
  // This catches cues added after the last list without a new count.
  return next == sizeof(CUES) / sizeof(CUES[0]);
}
// Both checks stop the build when the tables drift apart. Adding a cue to motion 1119, for
// example, means raising its count from 5 to 6 and every later first by one; adding a row also
// means changing this 66.
static_assert(sizeof(CUE_ROWS) / sizeof(CUE_ROWS[0]) == 66);
static_assert(rows_cover_cues());

// The pointer word is read again at each use instead of being kept across guest calls, so every
// request takes the manager address that is current at that moment.
u32 sound_manager() { return psp_load_u32(SOUND_MANAGER_PTR); }

// The arguments of sound_effect_request_at for the character in s0: its bank, the sound, the
// variant and mode, t1 = 0, the position, t3 and the stack words (word +1036, 0, 0).
void request_args(u32 sound, u32 variant, u32 mode, u32 position, u32 pass_through) {
  // The character comes from s0, not from a parameter, so a caller must have set s0 first. The
  // other inputs arrive by value, which lets callers pass reg(R_V0) straight from the previous
  // call even though the lines below overwrite the argument registers.
  const u32 pc = reg(R_S0);
  reg(R_A0) = sound_manager();
  // The bank follows from the character's player index: index 0 requests from bank 2, index 3 from
  // bank 5.
  reg(R_A1) = kit::add(psp_load_u16(pc + PLAYER_CHARACTER_PLAYER_INDEX), CUE_BANK_BASE);
  reg(R_A2) = sound;
  reg(R_A3) = variant;
  reg(R_T0) = mode;
  reg(R_T1) = 0;
  reg(R_T2) = position;
  reg(R_T3) = pass_through;
  // The eight argument registers a0 to t3 are used up, so the last three words go on the stack.
  // They belong at the bottom of the open request frame; without that frame these stores would
  // overwrite the caller's stack data.
  psp_store_u32(reg(R_SP), psp_load_u32(pc + PLAYER_CHARACTER_SOUND_PARAM_B));
  psp_store_u32(reg(R_SP) + 4, 0);
  psp_store_u32(reg(R_SP) + 8, 0);
}

// The frame test's arguments: layer 0 of the character in s0, the frame as a float.
void frame_test_args(u32 frame) {
  // Overwrites a0 and a1, so a caller that needs its own arguments after the test must have moved
  // them to saved registers. The frame number itself is a by-value parameter, so passing reg(R_A1)
  // works although a1 is set to 0 here.
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(frame));
}

// One layout serves all three request routines. It saves s2 even for player_cue_sound_at_frame,
// which does not use it, so the shared open and close always match.
constexpr kit::frame_layout REQUEST_FRAME_LAYOUT{
    REQUEST_FRAME, {{R_RA, REQUEST_RA}, {R_S0, REQUEST_S0}, {R_S1, REQUEST_S1}, {R_S2, REQUEST_S2}}};
// Has to run before a routine writes s0, s1 or s2. The timeline keeps its character, cue index and
// end index in those registers while it calls these routines, and unsaved values would break its
// loop.
void request_frame_open() { kit::frame<REQUEST_FRAME_LAYOUT>::open(); }
// Each request routine nests its conditions instead of returning early, so every path, silent or
// not, reaches this one restore before KIT_RETURN.
void request_frame_close() { kit::frame<REQUEST_FRAME_LAYOUT>::close(); }

}  // namespace

// 0x09a88338 player_motion_sound_cues: refreshes the area sound word +1036, then runs the cue
// list of layer 0's motion code; once per animation step, reached through a routine pointer.
constexpr kit::frame_layout PLAYER_MOTION_SOUND_CUES_FRAME{
    CUES_FRAME, {{R_RA, CUES_RA}, {R_S0, CUES_S0}, {R_S1, CUES_S1}, {R_S2, CUES_S2}}};
KIT_ENTRIES(player_motion_sound_cues);
// Every cue of the matching row is offered on every call; the frame tests further down decide
// which of them sound. Nothing records that a cue has played, so playing once depends on the frame
// window test. Two cues on one frame are both requested in table order, as in motion 1116 with
// sounds 29 and 4 at frame 22.
KIT_BODY(player_motion_sound_cues) {
  KIT_BEGIN(player_motion_sound_cues);
  KIT_FRAME_OPEN(PLAYER_MOTION_SOUND_CUES_FRAME);
  reg(R_S0) = reg(R_A0);
  // The character is still in a0 from entry, so no argument is set. It is copied to s0 first
  // because a0 need not survive the call.
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  // On any other answer the word +1036 keeps its previous value. The request routines ask the same
  // question before they sound, so a character that fails it here is normally silent as well.
  if (reg(R_V0) == 1) {
    reg(R_A0) = sound_manager();
    reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(2, eboot::sound_group_byte_get);
    // Stored before the loop because request_args reads +1036 for each request. Moving the refresh
    // below the cues would send this step's sounds out with the word of an earlier step.
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_SOUND_PARAM_B, reg(R_V0));
  }
  // Start and end are equal by default, so a motion code without a row gives an empty range and
  // the loop below does not run.
  reg(R_S1) = 0;
  reg(R_S2) = 0;
  for (const CueRow& row : CUE_ROWS) {
    // The codes in the table are all different, so stopping at the first match loses nothing and
    // the row order does not affect the result.
    if (row.motion == psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID)) {
      reg(R_S1) = row.first;
      // The end is exclusive: the row of motion 1117 gives 30 + 5 = 35, and the loop covers cues
      // 30 to 34.
      reg(R_S2) = row.first + row.count;
      break;
    }
  }
  // The index and end live in s1 and s2, which guest routines preserve across calls. The lists are
  // not sorted by frame (motion 1122 runs 16, 20, 146, 162, 24), so the loop cannot stop early at
  // a cue that is still ahead.
  while (reg(R_S1) < reg(R_S2)) {
    const Cue& cue = CUES[reg(R_S1)];
    const u32 pc = reg(R_S0);
    // These four arguments suit the branches that call a cue routine directly. A branch that makes
    // another call first has to set a0 to a2 again afterwards, because the call may change them.
    reg(R_A0) = pc;
    reg(R_A1) = cue.frame;
    reg(R_A2) = cue.sound;
    reg(R_A3) = 0;
    if (cue.kind == CUE_SOUND) {
      KIT_CALL_NOADDR(3, player_cue_sound_at_frame);
    } else if (cue.kind == CUE_VARIANT) {
      KIT_CALL_NOADDR(4, player_cue_variant_sound_at_frame);
    } else if (cue.kind == CUE_SELECTOR) {
      KIT_CALL_NOADDR(5, character_random_sound_at_frame);
    } else if (cue.kind == CUE_PICK) {
      // The pick is made on every pass while the motion plays, before it is known whether the
      // frame was crossed; the plain cue then does that test with the chosen sound. For {CUE_PICK,
      // 10, 10, 4, 12, 4} the result is sound 10 or 12, heard only at frame 10.
      reg(R_A0) = sound_manager();
      reg(R_A1) = cue.sound;
      reg(R_A2) = cue.weight;
      reg(R_A3) = cue.sound_b;
      reg(R_T0) = cue.weight_b;
      KIT_CALL_NOADDR(6, eboot::random_pick_two_weighted);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = CUES[reg(R_S1)].frame;
      reg(R_A2) = reg(R_V0);
      KIT_CALL_NOADDR(7, player_cue_sound_at_frame);
    } else if (cue.kind == CUE_BANK1 || cue.kind == CUE_BANK1_BY_ACTION) {
      // a2 already holds the first sound from the common setup, so only the other case has to
      // replace it.
      if (cue.kind == CUE_BANK1_BY_ACTION && psp_load_u8(pc + PLAYER_CHARACTER_ACTION_NUMBER) != CUE_BANK1_ACTION) {
        reg(R_A2) = cue.sound_b;
      }
      KIT_CALL_NOADDR(8, game_sub::cue_sound_at_frame_class16);
    } else if (cue.kind == CUE_SOUND_UNLESS_5620 || cue.kind == CUE_SOUND_IF_PAIR ||
               cue.kind == CUE_SOUND_UNLESS_PAIR) {
      const bool pair = psp_load_u8(pc + PLAYER_CHARACTER_ACTION_GROUP) == CUE_PAIR_GROUP &&
                        psp_load_u8(pc + PLAYER_CHARACTER_ACTION_NUMBER) == CUE_PAIR_NUMBER;
      // Each kind looks at its own condition only: CUE_SOUND_UNLESS_5620 ignores the action pair,
      // and the two pair kinds ignore byte +5620. The conditions are read afresh on each step, so
      // what counts is the state when the frame is crossed, not when the motion began.
      const bool plays = cue.kind == CUE_SOUND_UNLESS_5620 ? psp_load_u8(pc + COMPANION_CHARACTER_RESTARTED_1093) == 0
                         : cue.kind == CUE_SOUND_IF_PAIR   ? pair
                                                           : !pair;
      // The memory reads above leave the argument registers alone, so the common setup is still
      // valid for this call.
      if (plays) KIT_CALL_NOADDR(9, player_cue_sound_at_frame);
    } else if (cue.kind == CUE_SOUND_RANDOM3) {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = CUE_RANDOM_STREAM;
      KIT_CALL_NOADDR(10, eboot::random16);
      // With base 20 the result is 20, 21 or 22; a draw of 65535 leaves remainder 0 and gives 20.
      // The draw precedes the frame test inside the plain cue, so it happens on every step of
      // motion 1042 for both of its random cues, even when nothing sounds.
      reg(R_A2) = kit::add(CUES[reg(R_S1)].sound, (reg(R_V0) & 0xFFFF) % 3);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = CUES[reg(R_S1)].frame;
      KIT_CALL_NOADDR(11, player_cue_sound_at_frame);
    } else {
      // The frame is tested here because player_sound_at_point has no frame test of its own.
      // Unlike the CUE_SOUND_RANDOM3 branch, this one draws a random number only once the frame
      // has been crossed.
      frame_test_args(cue.frame);
      KIT_CALL_NOADDR(12, eboot::animation_frame_window_test);
      if (reg(R_V0) != 0) {
        reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
        reg(R_A1) = CUE_RANDOM_STREAM;
        KIT_CALL_NOADDR(13, eboot::random16);
        // The low two bits are zero for one value in four: a draw of 8 plays the sound, while 9,
        // 10 and 11 stay silent.
        if ((reg(R_V0) & 3) == 0) {
          reg(R_A0) = reg(R_S0);
          // Here a1 is the sound and a2 the address of the position, not the frame and sound that
          // the other cue routines take, so the common setup cannot be reused.
          reg(R_A1) = CUES[reg(R_S1)].sound;
          reg(R_A2) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;
          KIT_CALL_NOADDR(14, player_sound_at_point);
        }
      }
    }
    // Must stay after the branches, because several of them read CUES at this index again after a
    // guest call.
    reg(R_S1) = reg(R_S1) + 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8aab8 player_cue_sound_at_frame: a1 = frame, a2 = sound; silent while +1130 is set.
KIT_ENTRIES(player_cue_sound_at_frame);
// Three conditions guard the request, in this order: the +1130 byte, the frame window, then the
// area match. While the byte is set none of the guest routines is called.
KIT_BODY(player_cue_sound_at_frame) {
  KIT_BEGIN(player_cue_sound_at_frame);
  request_frame_open();
  reg(R_S0) = reg(R_A0);
  // The sound is needed again after three calls and so moves to s1. The frame in a1 needs no saved
  // register, since the first call uses it up.
  reg(R_S1) = reg(R_A2);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_REWOUND) == 0) {
    frame_test_args(reg(R_A1));
    KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, eboot::actor_id666_matches_record);
      if (reg(R_V0) == 1) {
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(3, eboot::object_sound_flags);
        // v0 still holds the answer of object_sound_flags and becomes the mode. It is read before
        // request_args fills the registers, so no other guest call may come between the two.
        request_args(reg(R_S1), 0, reg(R_V0), reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD,
                     psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_SOUND_PARAM_A));
        KIT_CALL_NOADDR(4, eboot::sound_effect_request_at);
      }
    }
  }
  request_frame_close();
  KIT_RETURN();
  KIT_END();
}

// 0x09a8ab70 player_cue_variant_sound_at_frame: a1 = frame, a2 = sound (a3 not read); the area
// test comes first and there is no +1130 gate. s2 holds the frame, then the variant.
KIT_ENTRIES(player_cue_variant_sound_at_frame);
// Differs from the plain cue in taking the variant from the sound system, through a byte of the
// character, instead of passing 0. Because it has no +1130 gate, such cues can still sound while
// plain ones are held back.
KIT_BODY(player_cue_variant_sound_at_frame) {
  KIT_BEGIN(player_cue_variant_sound_at_frame);
  request_frame_open();
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  // The area test runs before the frame test here, so the frame has to survive a call and cannot
  // stay in a1.
  reg(R_S2) = reg(R_A1);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if (reg(R_V0) == 1) {
    frame_test_args(reg(R_S2));
    KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      reg(R_A0) = sound_manager();
      reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_RANDOM_VARIANT);
      KIT_CALL_NOADDR(3, eboot::area_bank_param_get);
      // The frame is no longer needed once the window test has passed, so s2 is free for the
      // variant. It has to sit in a saved register because object_sound_flags is called before the
      // request is built. Only the low byte of the answer is kept.
      reg(R_S2) = reg(R_V0) & 0xFF;
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, eboot::object_sound_flags);
      request_args(reg(R_S1), reg(R_S2), reg(R_V0), reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD,
                   psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_SOUND_PARAM_A));
      KIT_CALL_NOADDR(5, eboot::sound_effect_request_at);
    }
  }
  request_frame_close();
  KIT_RETURN();
  KIT_END();
}

// 0x09a8ac40 player_sound_at_point: a1 = sound, a2 = the position; no frame test, and word +1036
// as both pass-through words.
KIT_ENTRIES(player_sound_at_point);
// Requests the sound on each call that passes the area match, so the caller must decide when. The
// timeline does this for motion 1041 with a frame test and a draw.
KIT_BODY(player_sound_at_point) {
  KIT_BEGIN(player_sound_at_point);
  request_frame_open();
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  // Holds the address of the position, not the coordinates, so the memory behind it must stay
  // valid until the request is made.
  reg(R_S2) = reg(R_A2);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::object_sound_flags);
    // The position is the caller's, where the other two routines use the character's own. The word
    // for t3 also differs: they pass SOUND_PARAM_A there, while this call repeats the
    // SOUND_PARAM_B word that request_args puts on the stack.
    request_args(reg(R_S1), 0, reg(R_V0), reg(R_S2), psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_SOUND_PARAM_B));
    KIT_CALL_NOADDR(3, eboot::sound_effect_request_at);
  }
  request_frame_close();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
