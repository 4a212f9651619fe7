// The sound-cue timelines of the em75 actors of kinds 75 and 76, in the form of
// sound_timeline_form.h. Their cue lists are constants of the overlay's code: each timeline reads
// them from its routine in the user's em75.ovl when the overlay is switched in and plays those.
// Where that code is not of the form (another version of the game) or disagrees with what is
// known of the lists here (every motion code with its count; for kind 75 87 of its 484 cues, for
// kind 76 90 of its 381), it plays what is known, says once per motion that the rest is not
// given and plays on with what follows. Main thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "game/em75/monster/em75_cue_timelines.h"
#include "game/em75/monster/sound_timeline_form.h"

namespace game::em75 {
namespace {

using namespace cue_form;

// Kind 75. Its one alternative cue (motion 1046 at frame 106) plays sound 100 in action set 6,
// else 51. Motion 1024, which the timeline tests apart, has no cues and is not listed; motion 1070
// plays the list of 1075.
constexpr SoundCue KIND75_CUES[] = {
    /* 0: 1002 */
    {PLAIN, 0, 37, 0, 6, 0, 32, NO_ALT, 0, 0},
    {PLAIN, 0, 7, 0, 20, 0, 3, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 44, 0, 3, NO_ALT, 0, 0},
    /* 3: 1003 */
    gap(2),
    /* 4: 1004 */
    gap(5),
    /* 5: 1005 */
    {PLAIN, 0, 25, 0, 25, 0, 1, NO_ALT, 0, 0},
    {PLAIN, 0, 30, 0, 56, 0, 1, NO_ALT, 0, 0},
    /* 7: 1006 */
    {PLAIN, 0, 30, 0, 25, 0, 1, NO_ALT, 0, 0},
    {PLAIN, 0, 25, 0, 56, 0, 1, NO_ALT, 0, 0},
    /* 9: 1007 */
    gap(4),
    /* 10: 1008 */
    gap(4),
    /* 11: 1009 */
    gap(10),
    /* 12: 1010 */
    gap(4),
    /* 13: 1011 */
    gap(4),
    /* 14: 1012 */
    {PLAIN, 0, 37, 0, 6, 0, 33, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 34, 0, 1, NO_ALT, 0, 0},
    {PLAIN, 0, 7, 0, 18, 0, 1, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 108, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 7, 0, 92, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 7, 0, 128, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 7, 0, 20, 0, 16, NO_ALT, 0, 0},
    {RANGED, 0, 40, 3, 48, 80, 56, NO_ALT, 0, 0},
    {RANGED, 0, 40, 3, 88, 110, 55, NO_ALT, 0, 0},
    /* 23: 1013 */
    {PLAIN, 0, 37, 0, 6, 0, 33, NO_ALT, 0, 0},
    {PLAIN, 0, 7, 0, 34, 0, 1, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 18, 0, 1, NO_ALT, 0, 0},
    {PLAIN, 0, 7, 0, 108, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 92, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 128, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 20, 0, 16, NO_ALT, 0, 0},
    {RANGED, 0, 40, 3, 48, 80, 56, NO_ALT, 0, 0},
    {RANGED, 0, 40, 3, 88, 110, 55, NO_ALT, 0, 0},
    /* 32: 1014 */
    gap(6),
    /* 33: 1015 */
    gap(4),
    /* 34: 1017 */
    {PLAIN, 0, 37, 0, 4, 0, 39, NO_ALT, 0, 0},
    {PLAIN, 1, 37, 0, 68, 0, 32, 32, 1, 2},
    {PLAIN, 0, 7, 0, 48, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 74, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 7, 0, 100, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 37, 0, 38, 0, 34, NO_ALT, 0, 0},
    {PLAIN, 0, 37, 0, 70, 0, 34, NO_ALT, 0, 0},
    {PLAIN, 0, 37, 0, 98, 0, 34, NO_ALT, 0, 0},
    /* 42: 1018 */
    gap(11),
    /* 43: 1019 */
    gap(9),
    /* 44: 1020 */
    {PLAIN, 1, 37, 0, 80, 0, 90, 90, 2, 2},
    {PLAIN, 1, 37, 0, 168, 0, 90, 90, 2, 2},
    {PLAIN, 0, 36, 0, 4, 0, 8, NO_ALT, 0, 0},
    {PLAIN, 0, 7, 0, 10, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 22, 0, 3, NO_ALT, 0, 0},
    {PLAIN, 0, 30, 0, 30, 0, 2, NO_ALT, 0, 0},
    {PLAIN, 0, 25, 0, 30, 0, 5, NO_ALT, 0, 0},
    {PLAIN, 0, 7, 0, 44, 0, 5, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 84, 0, 40, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 144, 0, 40, NO_ALT, 0, 0},
    /* 54: 1021 */
    gap(17),
    /* 55: 1023 */
    gap(9),
    /* 56: 1025 */
    gap(2),
    /* 57: 1030 */
    gap(4),
    /* 58: 1031 */
    gap(4),
    /* 59: 1032 */
    gap(3),
    /* 60: 1034 */
    gap(1),
    /* 61: 1037 */
    gap(5),
    /* 62: 1038 */
    gap(8),
    /* 63: 1040 */
    gap(8),
    {RANGED, 0, 37, 3, 4, 46, 36, NO_ALT, 0, 0},
    {RANGED, 0, 37, 3, 56, 90, 24, NO_ALT, 0, 0},
    gap(2),
    /* 67: 1041 */
    gap(13),
    {RANGED, 0, 37, 3, 70, 100, 24, NO_ALT, 0, 0},
    {RANGED, 0, 37, 3, 104, 142, 24, NO_ALT, 0, 0},
    gap(1),
    /* 71: 1042 */
    gap(1),
    /* 72: 1043 */
    gap(21),
    /* 73: 1045 */
    gap(9),
    /* 74: 1046 */
    {PLAIN, 0, 15, 0, 30, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 7, 0, 56, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 294, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 7, 0, 324, 0, 3, NO_ALT, 0, 0},
    {PLAIN, 0, 30, 0, 52, 0, 5, NO_ALT, 0, 0},
    {PLAIN, 0, 30, 0, 308, 0, 5, NO_ALT, 0, 0},
    {PLAIN, 0, 25, 0, 344, 0, 5, NO_ALT, 0, 0},
    {PLAIN, 0, 37, 0, 38, 0, 32, NO_ALT, 0, 0},
    {PLAIN, 0, 37, 0, 106, 0, 100, 51, 0, 0},
    {PLAIN, 0, 37, 0, 258, 0, 33, NO_ALT, 0, 0},
    {PLAIN, 0, 13, 0, 48, 0, 57, NO_ALT, 0, 0},
    {PLAIN, 0, 5, 0, 52, 0, 62, NO_ALT, 0, 0},
    {PLAIN, 0, 13, 0, 114, 0, 58, NO_ALT, 0, 0},
    {PLAIN, 0, 5, 0, 116, 0, 58, NO_ALT, 0, 0},
    /* 88: 1047 */
    {PLAIN, 0, 7, 0, 18, 0, 3, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 36, 0, 6, NO_ALT, 0, 0},
    {PLAIN, 0, 30, 0, 16, 0, 0, NO_ALT, 0, 0},
    {PLAIN, 0, 25, 0, 18, 0, 6, NO_ALT, 0, 0},
    {PLAIN, 0, 37, 0, 2, 0, 32, NO_ALT, 0, 0},
    {PLAIN, 0, 37, 0, 32, 0, 35, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 32, 0, 54, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 32, 0, 53, NO_ALT, 0, 0},
    /* 96: 1048 */
    gap(7),
    /* 97: 1051 */
    gap(7),
    /* 98: 1052 */
    {PLAIN, 0, 15, 0, 16, 0, 1, NO_ALT, 0, 0},
    {PLAIN, 0, 37, 0, 2, 0, 32, NO_ALT, 0, 0},
    {PLAIN, 0, 40, 0, 74, 0, 12, NO_ALT, 0, 0},
    {PLAIN, 0, 37, 0, 72, 0, 35, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 78, 0, 54, NO_ALT, 0, 0},
    /* 103: 1054 */
    gap(12),
    /* 104: 1057 */
    gap(11),
    /* 105: 1058 */
    gap(14),
    /* 106: 1059 */
    gap(4),
    /* 107: 1060 */
    gap(17),
    /* 108: 1061 */
    gap(15),
    /* 109: 1062 */
    gap(10),
    /* 110: 1065 */
    gap(14),
    /* 111: 1068 */
    gap(17),
    /* 112: 1069 */
    gap(9),
    /* 113: 1070 */
    {PLAIN, 0, 0, 0, 8, 0, 22, NO_ALT, 0, 0},
    {PLAIN, 0, 37, 0, 4, 0, 31, NO_ALT, 0, 0},
    /* 115: 1071 */
    gap(6),
    /* 116: 1072 */
    gap(6),
    /* 117: 1074 */
    gap(9),
    /* 118: 1076 */
    gap(3),
    /* 119: 1077 */
    gap(3),
    /* 120: 1078 */
    gap(4),
    /* 121: 1080 */
    {PLAIN, 0, 7, 0, 10, 0, 5, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 16, 0, 5, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 28, 0, 22, NO_ALT, 0, 0},
    {PLAIN, 0, 37, 0, 32, 0, 32, NO_ALT, 0, 0},
    {PLAIN, 0, 37, 0, 136, 0, 47, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 210, 0, 5, NO_ALT, 0, 0},
    {PLAIN, 0, 7, 0, 232, 0, 5, NO_ALT, 0, 0},
    {PLAIN, 0, 30, 0, 246, 0, 6, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 260, 0, 31, NO_ALT, 0, 0},
    {PLAIN, 0, 37, 0, 366, 0, 32, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 480, 0, 5, NO_ALT, 0, 0},
    /* 132: 1083 */
    gap(20),
    /* 133: 1090 */
    gap(6),
    /* 134: 1095 */
    gap(6),
    /* 135: 1096 */
    gap(10),
    /* 136: 1097 */
    gap(7),
    /* 137: 1098 */
    gap(9),
};
// Each entry gives a motion code, then the first row and the number of rows it plays from
// KIND75_CUES. The row numbers are those in the comments there: 1012 starts at 14 and has 9 rows,
// so it ends at 22 and 1013 starts at 23. A gap takes one row however many cues it stands for:
// 1040 has 4 rows, gap(8), two spans and gap(2), which make 12 cues. Adding or removing a row
// shifts the first row of every list behind it, and a wrong start that still lies inside the table
// is not caught by the bounds check below.
constexpr CueList KIND75_LISTS[] = {
    {1002, ALWAYS, 0, 3}, {1003, ALWAYS, 3, 1}, {1004, ALWAYS, 4, 1}, {1005, ALWAYS, 5, 2}, {1006, ALWAYS, 7, 2},
    {1007, ALWAYS, 9, 1}, {1008, ALWAYS, 10, 1}, {1009, ALWAYS, 11, 1}, {1010, ALWAYS, 12, 1}, {1011, ALWAYS, 13, 1},
    {1012, ALWAYS, 14, 9}, {1013, ALWAYS, 23, 9}, {1014, ALWAYS, 32, 1}, {1015, ALWAYS, 33, 1}, {1017, ALWAYS, 34, 8},
    {1018, ALWAYS, 42, 1}, {1019, ALWAYS, 43, 1}, {1020, ALWAYS, 44, 10}, {1021, ALWAYS, 54, 1},
    {1023, ALWAYS, 55, 1}, {1025, ALWAYS, 56, 1}, {1030, ALWAYS, 57, 1}, {1031, ALWAYS, 58, 1}, {1032, ALWAYS, 59, 1},
    {1034, ALWAYS, 60, 1}, {1037, ALWAYS, 61, 1}, {1038, ALWAYS, 62, 1}, {1040, ALWAYS, 63, 4}, {1041, ALWAYS, 67, 4},
    {1042, ALWAYS, 71, 1}, {1043, ALWAYS, 72, 1}, {1045, ALWAYS, 73, 1}, {1046, ALWAYS, 74, 14},
    {1047, ALWAYS, 88, 8}, {1048, ALWAYS, 96, 1}, {1051, ALWAYS, 97, 1}, {1052, ALWAYS, 98, 5},
    {1054, ALWAYS, 103, 1}, {1057, ALWAYS, 104, 1}, {1058, ALWAYS, 105, 1}, {1059, ALWAYS, 106, 1},
    {1060, ALWAYS, 107, 1}, {1061, ALWAYS, 108, 1}, {1062, ALWAYS, 109, 1}, {1065, ALWAYS, 110, 1},
    {1068, ALWAYS, 111, 1}, {1069, ALWAYS, 112, 1}, {1070, ALWAYS, 113, 2}, {1071, ALWAYS, 115, 1},
    {1072, ALWAYS, 116, 1}, {1074, ALWAYS, 117, 1}, {1075, ALWAYS, 113, 2}, {1076, ALWAYS, 118, 1},
    {1077, ALWAYS, 119, 1}, {1078, ALWAYS, 120, 1}, {1080, ALWAYS, 121, 11}, {1083, ALWAYS, 132, 1},
    {1090, ALWAYS, 133, 1}, {1095, ALWAYS, 134, 1}, {1096, ALWAYS, 135, 1}, {1097, ALWAYS, 136, 1},
    {1098, ALWAYS, 137, 1},
};

// Kind 76: motion 1070 plays the list of 1075 and 1069 that of 1074.
constexpr SoundCue KIND76_CUES[] = {
    /* 0: 1002 */
    {PLAIN, 0, 33, 0, 6, 0, 40, NO_ALT, 0, 0},
    {PLAIN, 0, 6, 0, 34, 0, 3, NO_ALT, 0, 0},
    {PLAIN, 0, 12, 0, 74, 0, 3, NO_ALT, 0, 0},
    {PLAIN, 0, 26, 0, 54, 0, 5, NO_ALT, 0, 0},
    {PLAIN, 0, 20, 0, 90, 0, 5, NO_ALT, 0, 0},
    /* 5: 1003 */
    {PLAIN, 0, 33, 0, 56, 0, 31, NO_ALT, 0, 0},
    {PLAIN, 1, 33, 0, 156, 0, 40, 40, 1, 2},
    {PLAIN, 0, 0, 0, 16, 0, 15, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 110, 0, 17, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 160, 0, 17, NO_ALT, 0, 0},
    {PLAIN, 0, 6, 0, 78, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 12, 0, 142, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 6, 0, 218, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 26, 0, 102, 0, 5, NO_ALT, 0, 0},
    {PLAIN, 0, 20, 0, 166, 0, 5, NO_ALT, 0, 0},
    {PLAIN, 0, 26, 0, 242, 0, 5, NO_ALT, 0, 0},
    /* 16: 1004 */
    gap(8),
    /* 17: 1007 */
    gap(5),
    /* 18: 1008 */
    gap(5),
    /* 19: 1009 */
    gap(14),
    /* 20: 1010 */
    gap(4),
    /* 21: 1017 */
    gap(8),
    /* 22: 1034 */
    {PLAIN, 0, 33, 0, 42, 0, 74, NO_ALT, 0, 0},
    /* 23: 1037 */
    gap(6),
    /* 24: 1038 */
    {PLAIN, 0, 33, 0, 6, 0, 33, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 10, 0, 17, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 106, 0, 12, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 152, 0, 9, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 174, 0, 1, NO_ALT, 0, 0},
    /* 29: 1040 */
    gap(11),
    /* 30: 1042 */
    gap(6),
    /* 31: 1043 */
    gap(17),
    {RANGED, 0, 49, 3, 198, 248, 14, NO_ALT, 0, 0},
    gap(2),
    /* 34: 1046 */
    {RANGED, 0, 33, 3, 216, 526, 81, NO_ALT, 0, 0},
    {PLAIN, 0, 12, 0, 34, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 6, 0, 544, 0, 6, NO_ALT, 0, 0},
    {PLAIN, 0, 12, 0, 552, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 6, 0, 648, 0, 1, NO_ALT, 0, 0},
    {PLAIN, 0, 20, 0, 68, 0, 5, NO_ALT, 0, 0},
    {PLAIN, 0, 20, 0, 684, 0, 5, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 4, 0, 18, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 76, 0, 15, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 534, 0, 18, NO_ALT, 0, 0},
    {PLAIN, 0, 33, 0, 588, 0, 8, NO_ALT, 0, 0},
    {PLAIN, 0, 33, 0, 4, 0, 39, NO_ALT, 0, 0},
    {PLAIN, 0, 33, 0, 568, 0, 21, NO_ALT, 0, 0},
    {PLAIN, 0, 33, 0, 650, 0, 40, NO_ALT, 0, 0},
    {CLASS, 0, 6, 34, 214, 0, 11, NO_ALT, 0, 0},
    {CLASS, 0, 12, 34, 214, 0, 11, NO_ALT, 0, 0},
    /* 50: 1051 */
    gap(9),
    /* 51: 1054 */
    {RANGED, 0, 33, 3, 128, 350, 72, NO_ALT, 0, 0},
    gap(13),
    /* 53: 1055 */
    gap(16),
    /* 54: 1056 */
    gap(13),
    /* 55: 1058 */
    gap(11),
    /* 56: 1060 */
    gap(18),
    /* 57: 1061 */
    gap(12),
    /* 58: 1062 */
    gap(7),
    /* 59: 1065 */
    gap(14),
    /* 60: 1068 */
    {DIRECT, 0, 33, 0, 6, 0, 80, NO_ALT, 0, 0},
    {DIRECT, 0, 33, 0, 120, 0, 36, NO_ALT, 0, 0},
    {DIRECT, 0, 33, 0, 188, 0, 46, NO_ALT, 0, 0},
    {DIRECT, 0, 33, 0, 270, 0, 51, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 4, 0, 18, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 224, 0, 17, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 408, 0, 16, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 400, 0, 12, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 422, 0, 9, NO_ALT, 0, 0},
    {PLAIN, 0, 32, 0, 442, 0, 7, NO_ALT, 0, 0},
    {PLAIN, 0, 12, 0, 22, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 6, 0, 44, 0, 0, NO_ALT, 0, 0},
    {PLAIN, 0, 20, 0, 26, 0, 5, NO_ALT, 0, 0},
    /* 73: 1069 */
    {PLAIN, 0, 33, 0, 4, 0, 89, NO_ALT, 0, 0},
    {PLAIN, 0, 33, 0, 80, 0, 9, NO_ALT, 0, 0},
    {PLAIN, 0, 33, 0, 140, 0, 40, NO_ALT, 0, 0},
    {PLAIN, 0, 49, 0, 6, 0, 14, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 110, 0, 17, NO_ALT, 0, 0},
    {PLAIN, 0, 26, 0, 52, 0, 3, NO_ALT, 0, 0},
    {PLAIN, 0, 26, 0, 54, 0, 7, NO_ALT, 0, 0},
    {PLAIN, 0, 12, 0, 30, 0, 0, NO_ALT, 0, 0},
    {PLAIN, 0, 12, 0, 50, 0, 8, NO_ALT, 0, 0},
    {PLAIN, 0, 6, 0, 90, 0, 4, NO_ALT, 0, 0},
    /* 83: 1070 */
    {PLAIN, 0, 0, 0, 8, 0, 17, NO_ALT, 0, 0},
    {PLAIN, 0, 33, 0, 4, 0, 39, NO_ALT, 0, 0},
    {PLAIN, 0, 6, 0, 54, 0, 0, NO_ALT, 0, 0},
    {PLAIN, 0, 12, 0, 110, 0, 0, NO_ALT, 0, 0},
    /* 87: 1071 */
    {PLAIN, 0, 0, 0, 4, 0, 17, NO_ALT, 0, 0},
    {PLAIN, 0, 33, 0, 80, 0, 39, NO_ALT, 0, 0},
    {PLAIN, 0, 33, 0, 30, 0, 40, NO_ALT, 0, 0},
    {PLAIN, 0, 26, 0, 14, 0, 1, NO_ALT, 0, 0},
    {PLAIN, 0, 6, 0, 94, 0, 1, NO_ALT, 0, 0},
    {PLAIN, 0, 12, 0, 138, 0, 1, NO_ALT, 0, 0},
    /* 93: 1072 */
    {PLAIN, 0, 0, 0, 4, 0, 17, NO_ALT, 0, 0},
    {PLAIN, 0, 33, 0, 80, 0, 39, NO_ALT, 0, 0},
    {PLAIN, 0, 33, 0, 30, 0, 40, NO_ALT, 0, 0},
    {PLAIN, 0, 20, 0, 14, 0, 1, NO_ALT, 0, 0},
    {PLAIN, 0, 12, 0, 94, 0, 2, NO_ALT, 0, 0},
    {PLAIN, 0, 6, 0, 138, 0, 1, NO_ALT, 0, 0},
    /* 99: 1076 */
    {PLAIN, 0, 33, 0, 4, 0, 75, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 30, 0, 17, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 90, 0, 18, NO_ALT, 0, 0},
    /* 102: 1080 */
    {RANGED, 0, 33, 3, 18, 54, 39, NO_ALT, 0, 0},
    {RANGED, 0, 33, 3, 116, 156, 37, NO_ALT, 0, 0},
    {RANGED, 0, 33, 3, 206, 238, 40, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 10, 0, 19, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 102, 0, 19, NO_ALT, 0, 0},
    {PLAIN, 0, 12, 0, 46, 0, 3, NO_ALT, 0, 0},
    {PLAIN, 0, 12, 0, 224, 0, 3, NO_ALT, 0, 0},
    /* 109: 1083 */
    gap(17),
    {RANGED, 0, 33, 3, 4, 72, 42, NO_ALT, 0, 0},
    gap(4),
    /* 112: 1091 */
    gap(14),
    /* 113: 1093 */
    gap(17),
    /* 114: 1094 */
    gap(19),
    /* 115: 1099 */
    gap(21),
};
// Same layout as the kind 75 lists, with rows counted in KIND76_CUES. Codes that share a list
// repeat its row range instead of its cues: 1069 and 1074 both name rows 73 to 82, and 1070 and
// 1075 rows 83 to 86, so an edit to those rows changes both motions. Lists known in part keep
// their gaps in place among the known cues: 1083 has 3 rows, gap(17), one span and gap(4), which
// stand for 22 cues. Turning part of a gap into known cues must lower its number by as many and
// raise the row count here.
constexpr CueList KIND76_LISTS[] = {
    {1002, ALWAYS, 0, 5}, {1003, ALWAYS, 5, 11}, {1004, ALWAYS, 16, 1}, {1007, ALWAYS, 17, 1}, {1008, ALWAYS, 18, 1},
    {1009, ALWAYS, 19, 1}, {1010, ALWAYS, 20, 1}, {1017, ALWAYS, 21, 1}, {1034, ALWAYS, 22, 1}, {1037, ALWAYS, 23, 1},
    {1038, ALWAYS, 24, 5}, {1040, ALWAYS, 29, 1}, {1042, ALWAYS, 30, 1}, {1043, ALWAYS, 31, 3},
    {1046, ALWAYS, 34, 16}, {1051, ALWAYS, 50, 1}, {1054, ALWAYS, 51, 2}, {1055, ALWAYS, 53, 1},
    {1056, ALWAYS, 54, 1}, {1058, ALWAYS, 55, 1}, {1060, ALWAYS, 56, 1}, {1061, ALWAYS, 57, 1}, {1062, ALWAYS, 58, 1},
    {1065, ALWAYS, 59, 1}, {1068, ALWAYS, 60, 13}, {1069, ALWAYS, 73, 10}, {1070, ALWAYS, 83, 4},
    {1071, ALWAYS, 87, 6}, {1072, ALWAYS, 93, 6}, {1074, ALWAYS, 73, 10}, {1075, ALWAYS, 83, 4},
    {1076, ALWAYS, 99, 3}, {1080, ALWAYS, 102, 7}, {1083, ALWAYS, 109, 3}, {1091, ALWAYS, 112, 1},
    {1093, ALWAYS, 113, 1}, {1094, ALWAYS, 114, 1}, {1099, ALWAYS, 115, 1},
};

// Checked at compile time, so a bad table does not build. A list must hold at least one row and
// end inside the cues: over a table of three rows, first 2 with count 1 fits, but first 2 with
// count 2 would need a fourth. Each cue must also leave the fields its form does not read at their
// empty values, such as the end frame and the class of a PLAIN cue. Without that, a number typed
// into the wrong column would be dropped silently.
static_assert(lists_inside(KIND75_CUES, KIND75_LISTS) && lists_inside(KIND76_CUES, KIND76_LISTS));
// The cues are counted through the lists, with a gap counting as the number it stands for, so a
// shared list counts once for each code that names it. The table holds 87 known cues and gaps for
// 397, which is 484; the two cues shared by 1070 and 1075 are counted again and give 486. When a
// gap is replaced by known cues the sum must stay the same, so a cue lost or added by mistake
// stops the build.
static_assert(entries_in(KIND75_CUES, KIND75_LISTS) == 486 && std::size(KIND75_LISTS) == 62);
// Counted the same way: 90 known cues and gaps for 291 make 381. The 10 rows shared by 1069 and
// 1074 and the 4 shared by 1070 and 1075 count twice, which adds 14 and gives 395. The number of
// lists is fixed as well, since a motion code dropped from the table would otherwise fall silent
// without any report.
static_assert(entries_in(KIND76_CUES, KIND76_LISTS) == 395 && std::size(KIND76_LISTS) == 38);

}  // namespace

// The lists are read from the overlay's code of each timeline, each up to the routine after it,
// and checked against what is known of them above.
extern const code_cue_site KIND75_CUE_SITE = {
    "em75_sound_cue_timeline_a", em75_sound_cue_timeline_a::address, em75_sound_cue_timeline_b::address,
    EM75_MONSTER_MOTION_CODE, GAME_ACTOR_ACTION_SET, ACTION_SET_6,
    {eboot::actor_id666_matches_record::address, eboot::sound_bank_select::address},
    em75_motion_frame_cue::address, eboot::random_pick_two_weighted::address,
    game_task::actor_motion_frame_sound_c::address, 0, 0,
    {KIND75_LISTS, std::size(KIND75_LISTS), KIND75_CUES, std::size(KIND75_CUES)}};
// The fields are filled by position, so their order matters. After the two head calls come the
// routines for a frame cue, the weighted pick, a span, a direct cue and a cue with a request
// value. The last two are given here because this kind has DIRECT cues in motion 1068 and CLASS
// cues in motion 1046; the kind 75 table has neither form, and its site holds 0 in both places.
// The known lists at the end serve as both check and fallback: a single cue or count that
// disagrees refuses the whole reading, and the timeline then plays these lists instead.
extern const code_cue_site KIND76_CUE_SITE = {
    "em75_sound_cue_timeline_b", em75_sound_cue_timeline_b::address, em75_motion_sound_timeline_a::address,
    EM75_MONSTER_MOTION_CODE, GAME_ACTOR_ACTION_SET, ACTION_SET_6,
    {eboot::actor_id666_matches_record::address, eboot::sound_bank_select::address},
    em75_motion_frame_cue::address, eboot::random_pick_two_weighted::address,
    game_task::actor_motion_frame_sound_c::address, game_task::actor_motion_frame_sound_d::address,
    game_task::actor_motion_frame_sound_ex::address,
    {KIND76_LISTS, std::size(KIND76_LISTS), KIND76_CUES, std::size(KIND76_CUES)}};

// 0x09d40130 em75_sound_cue_timeline_a: a0 the kind-75 actor; no result.
EM75_SOUND_TIMELINE(em75_sound_cue_timeline_a, table_of(code_cue_lists_get(KIND75_CUE_SITE)))

// 0x09d42c48 em75_sound_cue_timeline_b: a0 the kind-76 actor; no result.
EM75_SOUND_TIMELINE(em75_sound_cue_timeline_b, table_of(code_cue_lists_get(KIND76_CUE_SITE)))

}  // namespace game::em75
