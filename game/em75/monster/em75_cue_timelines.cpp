// The sound-cue timelines of the em75 actors of kinds 75 and 76, in the form of
// sound_timeline_form.h. Every motion code of theirs is listed; the lists and entries known are
// played (for kind 75 87 of its 484 cues, for kind 76 90 of its 381), and where a list's entries
// are not known the timeline says so once per motion and plays on with what follows. Main
// thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "game/em75/monster/sound_timeline_form.h"

namespace game::em75 {
namespace {

using namespace cue_form;

// Kind 75. Its one alternative cue (motion 1046 at frame 106) plays sound 100 in action set 6,
// else 51. Motion 1024, which the timeline tests apart, has no cues and is not listed; motion 1070
// plays the list of 1075.
constexpr SoundCue KIND75_CUES[] = {
    /* 0: the list of every motion none of whose cues is given */ GAP,
    /* 1: 1002 */
    {PLAIN, 0, 37, 0, 6, 0, 32, NO_ALT, 0, 0},
    {PLAIN, 0, 7, 0, 20, 0, 3, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 44, 0, 3, NO_ALT, 0, 0},
    /* 4: 1005 */
    {PLAIN, 0, 25, 0, 25, 0, 1, NO_ALT, 0, 0},
    {PLAIN, 0, 30, 0, 56, 0, 1, NO_ALT, 0, 0},
    /* 6: 1006 */
    {PLAIN, 0, 30, 0, 25, 0, 1, NO_ALT, 0, 0},
    {PLAIN, 0, 25, 0, 56, 0, 1, NO_ALT, 0, 0},
    /* 8: 1012 */
    {PLAIN, 0, 37, 0, 6, 0, 33, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 34, 0, 1, NO_ALT, 0, 0},
    {PLAIN, 0, 7, 0, 18, 0, 1, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 108, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 7, 0, 92, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 7, 0, 128, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 7, 0, 20, 0, 16, NO_ALT, 0, 0},
    {RANGED, 0, 40, 3, 48, 80, 56, NO_ALT, 0, 0},
    {RANGED, 0, 40, 3, 88, 110, 55, NO_ALT, 0, 0},
    /* 17: 1013 */
    {PLAIN, 0, 37, 0, 6, 0, 33, NO_ALT, 0, 0},
    {PLAIN, 0, 7, 0, 34, 0, 1, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 18, 0, 1, NO_ALT, 0, 0},
    {PLAIN, 0, 7, 0, 108, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 92, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 128, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 20, 0, 16, NO_ALT, 0, 0},
    {RANGED, 0, 40, 3, 48, 80, 56, NO_ALT, 0, 0},
    {RANGED, 0, 40, 3, 88, 110, 55, NO_ALT, 0, 0},
    /* 26: 1017 */
    {PLAIN, 0, 37, 0, 4, 0, 39, NO_ALT, 0, 0},
    {PLAIN, 1, 37, 0, 68, 0, 32, 32, 1, 2},
    {PLAIN, 0, 7, 0, 48, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 74, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 7, 0, 100, 0, 4, NO_ALT, 0, 0},
    {PLAIN, 0, 37, 0, 38, 0, 34, NO_ALT, 0, 0},
    {PLAIN, 0, 37, 0, 70, 0, 34, NO_ALT, 0, 0},
    {PLAIN, 0, 37, 0, 98, 0, 34, NO_ALT, 0, 0},
    /* 34: 1020 */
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
    /* 44: 1040 */
    GAP,
    {RANGED, 0, 37, 3, 4, 46, 36, NO_ALT, 0, 0},
    {RANGED, 0, 37, 3, 56, 90, 24, NO_ALT, 0, 0},
    GAP,
    /* 48: 1041 */
    GAP,
    {RANGED, 0, 37, 3, 70, 100, 24, NO_ALT, 0, 0},
    {RANGED, 0, 37, 3, 104, 142, 24, NO_ALT, 0, 0},
    GAP,
    /* 52: 1046 */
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
    /* 66: 1047 */
    {PLAIN, 0, 7, 0, 18, 0, 3, NO_ALT, 0, 0},
    {PLAIN, 0, 15, 0, 36, 0, 6, NO_ALT, 0, 0},
    {PLAIN, 0, 30, 0, 16, 0, 0, NO_ALT, 0, 0},
    {PLAIN, 0, 25, 0, 18, 0, 6, NO_ALT, 0, 0},
    {PLAIN, 0, 37, 0, 2, 0, 32, NO_ALT, 0, 0},
    {PLAIN, 0, 37, 0, 32, 0, 35, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 32, 0, 54, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 32, 0, 53, NO_ALT, 0, 0},
    /* 74: 1052 */
    {PLAIN, 0, 15, 0, 16, 0, 1, NO_ALT, 0, 0},
    {PLAIN, 0, 37, 0, 2, 0, 32, NO_ALT, 0, 0},
    {PLAIN, 0, 40, 0, 74, 0, 12, NO_ALT, 0, 0},
    {PLAIN, 0, 37, 0, 72, 0, 35, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 78, 0, 54, NO_ALT, 0, 0},
    /* 79: 1075 */
    {PLAIN, 0, 0, 0, 8, 0, 22, NO_ALT, 0, 0},
    {PLAIN, 0, 37, 0, 4, 0, 31, NO_ALT, 0, 0},
    /* 81: 1080 */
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
};
constexpr CueList KIND75_LISTS[] = {
    {1002, ALWAYS, 1, 3}, {1003, ALWAYS, 0, 1}, {1004, ALWAYS, 0, 1}, {1005, ALWAYS, 4, 2}, {1006, ALWAYS, 6, 2},
    {1007, ALWAYS, 0, 1}, {1008, ALWAYS, 0, 1}, {1009, ALWAYS, 0, 1}, {1010, ALWAYS, 0, 1}, {1011, ALWAYS, 0, 1},
    {1012, ALWAYS, 8, 9}, {1013, ALWAYS, 17, 9}, {1014, ALWAYS, 0, 1}, {1015, ALWAYS, 0, 1}, {1017, ALWAYS, 26, 8},
    {1018, ALWAYS, 0, 1}, {1019, ALWAYS, 0, 1}, {1020, ALWAYS, 34, 10}, {1021, ALWAYS, 0, 1}, {1023, ALWAYS, 0, 1},
    {1025, ALWAYS, 0, 1}, {1030, ALWAYS, 0, 1}, {1031, ALWAYS, 0, 1}, {1032, ALWAYS, 0, 1}, {1034, ALWAYS, 0, 1},
    {1037, ALWAYS, 0, 1}, {1038, ALWAYS, 0, 1}, {1040, ALWAYS, 44, 4}, {1041, ALWAYS, 48, 4}, {1042, ALWAYS, 0, 1},
    {1043, ALWAYS, 0, 1}, {1045, ALWAYS, 0, 1}, {1046, ALWAYS, 52, 14}, {1047, ALWAYS, 66, 8}, {1048, ALWAYS, 0, 1},
    {1051, ALWAYS, 0, 1}, {1052, ALWAYS, 74, 5}, {1054, ALWAYS, 0, 1}, {1057, ALWAYS, 0, 1}, {1058, ALWAYS, 0, 1},
    {1059, ALWAYS, 0, 1}, {1060, ALWAYS, 0, 1}, {1061, ALWAYS, 0, 1}, {1062, ALWAYS, 0, 1}, {1065, ALWAYS, 0, 1},
    {1068, ALWAYS, 0, 1}, {1069, ALWAYS, 0, 1}, {1070, ALWAYS, 79, 2}, {1071, ALWAYS, 0, 1}, {1072, ALWAYS, 0, 1},
    {1074, ALWAYS, 0, 1}, {1075, ALWAYS, 79, 2}, {1076, ALWAYS, 0, 1}, {1077, ALWAYS, 0, 1}, {1078, ALWAYS, 0, 1},
    {1080, ALWAYS, 81, 11}, {1083, ALWAYS, 0, 1}, {1090, ALWAYS, 0, 1}, {1095, ALWAYS, 0, 1}, {1096, ALWAYS, 0, 1},
    {1097, ALWAYS, 0, 1}, {1098, ALWAYS, 0, 1},
};

// Kind 76: motion 1070 plays the list of 1075 and 1069 that of 1074.
constexpr SoundCue KIND76_CUES[] = {
    /* 0: the list of every motion none of whose cues is given */ GAP,
    /* 1: 1002 */
    {PLAIN, 0, 33, 0, 6, 0, 40, NO_ALT, 0, 0},
    {PLAIN, 0, 6, 0, 34, 0, 3, NO_ALT, 0, 0},
    {PLAIN, 0, 12, 0, 74, 0, 3, NO_ALT, 0, 0},
    {PLAIN, 0, 26, 0, 54, 0, 5, NO_ALT, 0, 0},
    {PLAIN, 0, 20, 0, 90, 0, 5, NO_ALT, 0, 0},
    /* 6: 1003 */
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
    /* 17: 1034 */
    {PLAIN, 0, 33, 0, 42, 0, 74, NO_ALT, 0, 0},
    /* 18: 1038 */
    {PLAIN, 0, 33, 0, 6, 0, 33, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 10, 0, 17, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 106, 0, 12, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 152, 0, 9, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 174, 0, 1, NO_ALT, 0, 0},
    /* 23: 1043 */
    GAP,
    {RANGED, 0, 49, 3, 198, 248, 14, NO_ALT, 0, 0},
    GAP,
    /* 26: 1046 */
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
    /* 42: 1054 */
    {RANGED, 0, 33, 3, 128, 350, 72, NO_ALT, 0, 0}, GAP,
    /* 44: 1068 */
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
    /* 57: 1071 */
    {PLAIN, 0, 0, 0, 4, 0, 17, NO_ALT, 0, 0},
    {PLAIN, 0, 33, 0, 80, 0, 39, NO_ALT, 0, 0},
    {PLAIN, 0, 33, 0, 30, 0, 40, NO_ALT, 0, 0},
    {PLAIN, 0, 26, 0, 14, 0, 1, NO_ALT, 0, 0},
    {PLAIN, 0, 6, 0, 94, 0, 1, NO_ALT, 0, 0},
    {PLAIN, 0, 12, 0, 138, 0, 1, NO_ALT, 0, 0},
    /* 63: 1072 */
    {PLAIN, 0, 0, 0, 4, 0, 17, NO_ALT, 0, 0},
    {PLAIN, 0, 33, 0, 80, 0, 39, NO_ALT, 0, 0},
    {PLAIN, 0, 33, 0, 30, 0, 40, NO_ALT, 0, 0},
    {PLAIN, 0, 20, 0, 14, 0, 1, NO_ALT, 0, 0},
    {PLAIN, 0, 12, 0, 94, 0, 2, NO_ALT, 0, 0},
    {PLAIN, 0, 6, 0, 138, 0, 1, NO_ALT, 0, 0},
    /* 69: 1074 */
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
    /* 79: 1075 */
    {PLAIN, 0, 0, 0, 8, 0, 17, NO_ALT, 0, 0},
    {PLAIN, 0, 33, 0, 4, 0, 39, NO_ALT, 0, 0},
    {PLAIN, 0, 6, 0, 54, 0, 0, NO_ALT, 0, 0},
    {PLAIN, 0, 12, 0, 110, 0, 0, NO_ALT, 0, 0},
    /* 83: 1076 */
    {PLAIN, 0, 33, 0, 4, 0, 75, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 30, 0, 17, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 90, 0, 18, NO_ALT, 0, 0},
    /* 86: 1080 */
    {RANGED, 0, 33, 3, 18, 54, 39, NO_ALT, 0, 0},
    {RANGED, 0, 33, 3, 116, 156, 37, NO_ALT, 0, 0},
    {RANGED, 0, 33, 3, 206, 238, 40, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 10, 0, 19, NO_ALT, 0, 0},
    {PLAIN, 0, 0, 0, 102, 0, 19, NO_ALT, 0, 0},
    {PLAIN, 0, 12, 0, 46, 0, 3, NO_ALT, 0, 0},
    {PLAIN, 0, 12, 0, 224, 0, 3, NO_ALT, 0, 0},
    /* 93: 1083 */
    GAP,
    {RANGED, 0, 33, 3, 4, 72, 42, NO_ALT, 0, 0},
    GAP,
};
constexpr CueList KIND76_LISTS[] = {
    {1002, ALWAYS, 1, 5}, {1003, ALWAYS, 6, 11}, {1004, ALWAYS, 0, 1}, {1007, ALWAYS, 0, 1}, {1008, ALWAYS, 0, 1},
    {1009, ALWAYS, 0, 1}, {1010, ALWAYS, 0, 1}, {1017, ALWAYS, 0, 1}, {1034, ALWAYS, 17, 1}, {1037, ALWAYS, 0, 1},
    {1038, ALWAYS, 18, 5}, {1040, ALWAYS, 0, 1}, {1042, ALWAYS, 0, 1}, {1043, ALWAYS, 23, 3}, {1046, ALWAYS, 26, 16},
    {1051, ALWAYS, 0, 1}, {1054, ALWAYS, 42, 2}, {1055, ALWAYS, 0, 1}, {1056, ALWAYS, 0, 1}, {1058, ALWAYS, 0, 1},
    {1060, ALWAYS, 0, 1}, {1061, ALWAYS, 0, 1}, {1062, ALWAYS, 0, 1}, {1065, ALWAYS, 0, 1}, {1068, ALWAYS, 44, 13},
    {1069, ALWAYS, 69, 10}, {1070, ALWAYS, 79, 4}, {1071, ALWAYS, 57, 6}, {1072, ALWAYS, 63, 6}, {1074, ALWAYS, 69, 10},
    {1075, ALWAYS, 79, 4}, {1076, ALWAYS, 83, 3}, {1080, ALWAYS, 86, 7}, {1083, ALWAYS, 93, 3}, {1091, ALWAYS, 0, 1},
    {1093, ALWAYS, 0, 1}, {1094, ALWAYS, 0, 1}, {1099, ALWAYS, 0, 1},
};

static_assert(lists_inside(KIND75_CUES, KIND75_LISTS) && lists_inside(KIND76_CUES, KIND76_LISTS));

}  // namespace

// 0x09d40130 em75_sound_cue_timeline_a: a0 the kind-75 actor; no result.
EM75_SOUND_TIMELINE(em75_sound_cue_timeline_a, KIND75_LISTS, KIND75_CUES)

// 0x09d42c48 em75_sound_cue_timeline_b: a0 the kind-76 actor; no result.
EM75_SOUND_TIMELINE(em75_sound_cue_timeline_b, KIND76_LISTS, KIND76_CUES)

}  // namespace game::em75
