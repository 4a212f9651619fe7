// The sound-cue timelines of kinds 81 and 88: the mirror and the bank word, every motion's cue list
// in call order with each form's arguments (the alternatives on the action set, the picks, the
// conditional lists of kind 81), and the point cue's fixed point.
#include "game/em75/monster/sound_timeline_test_fixture.h"

namespace {

using namespace em75_timeline_test;

// The actor state a row needs before its motion runs; state() turns each name into field values.
// SET6 is action set 6 alone, PAIR_0_33 is set 0 with action number 33, and the two STEP names are
// set 6 with step 1 at timer 178 or step 2 at timer 87. ALWAYS asks for nothing, which leaves all
// four fields at 0 unless the Set column asks for set 6.
enum When { ALWAYS, SET6, PAIR_0_33, STEP1_178, STEP2_87 };
// Which side of an action-set alternative a row describes. Only SET6_SIDE changes the actor; ANY
// and OTHER both add nothing and differ just for the reader. OTHER marks a motion that also has a
// SET6_ row, ANY one that has no such partner in this column.
enum Set { ANY, SET6_SIDE, OTHER };
// Both enums are unscoped, so their names share one scope and SET6 is already taken by When. The
// kind 88 rows use this short alias instead.
constexpr Set SET6_ = SET6_SIDE;

// One row of a list table: the motion id, the state it runs in and the full text the run must
// produce. The state is rewritten for each row, so a motion can appear several times, as 1001 does
// with three states.
struct Case {
  u32 code;
  When when;
  Set set;
  // The cues as form(arguments) in call order, one space apart. The whole string is compared, so
  // an added, dropped or swapped cue fails. Rows must not be sorted by the first argument: kind
  // 81's motion 1010 goes 12, 82, 14, 54.
  const char* expected;
};

// Adds the table states and one entry point per kind to the shared fixture. A test first puts the
// actor in a state, then calls kind81 or kind88, which runs that kind's timeline and hands back
// its cues as text.
class Em75SoundTimelinesTest : public Em75SoundTimelineTest {
 protected:
  // Writes all four fields on every call, so nothing carries over from the row before. For {1001,
  // STEP1_178, ANY} it stores set 6, number 0, step 1 and timer 178; for {1099, ALWAYS, SET6_} it
  // stores set 6 and zeros elsewhere.
  void state(When when, Set set) {
    // || binds tighter than ?:, so the whole chain of tests picks between 6 and 0. The two STEP
    // states belong in it because their special cues also need set 6.
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, set == SET6_ || when == SET6 || when == STEP1_178 || when == STEP2_87 ? 6 : 0);
    // The 0 for other states matters: set 0 with number 33 is the pair that switches motion 1062,
    // so a leftover 33 would give its ALWAYS row the wrong list.
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, when == PAIR_0_33 ? 33 : 0);
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, when == STEP1_178 ? 1 : when == STEP2_87 ? 2 : 0);
    // A full word, unlike the three single bytes above.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, when == STEP1_178 ? 178 : when == STEP2_87 ? 87 : 0);
  }
  // Kind 81 goes with timeline a and kind 88 with timeline b. Their lists are separate, so the
  // same id can differ between them, as 1002 does, or exist in one only, as 1003 does for kind 88.
  std::string kind81(u32 code) { return timeline(em::em75_motion_sound_timeline_a::address, code); }
  std::string kind88(u32 code) { return timeline(em::em75_motion_sound_timeline_b::address, code); }
};

// Every motion's list (each side of an alternative, each state of a conditional motion), with the
// picks answering 77.
const Case KIND88_CASES[] = {
    {1099, ALWAYS, OTHER, "plain(10,40,33) plain(288,62,33) plain(48,4,6) plain(62,3,12) plain(316,3,12) plain(376,0,6) plain(22,6,26) plain(60,5,20) plain(364,5,26) plain(400,5,20) plain(50,64,6) plain(64,64,12) plain(318,64,12) plain(378,64,6) plain(4,17,0) plain(122,18,0) plain(206,18,0) plain(292,17,0) plain(126,13,33) plain(154,10,49) plain(170,8,49) plain(172,29,49) plain(334,64,49) plain(120,25,33) plain(140,23,33) plain(142,67,33)"},
    {1099, ALWAYS, SET6_, "plain(10,40,33) plain(288,62,33) plain(48,4,6) plain(62,3,12) plain(316,3,12) plain(376,0,6) plain(22,6,26) plain(60,5,20) plain(364,5,26) plain(400,5,20) plain(50,64,6) plain(64,64,12) plain(318,64,12) plain(378,64,6) plain(4,17,0) plain(122,18,0) plain(206,18,0) plain(292,17,0) plain(126,13,33) plain(154,10,49) plain(170,8,49) plain(172,29,49) plain(334,64,49) plain(120,25,33) plain(140,23,33) plain(142,54,33)"},
    {1094, ALWAYS, ANY, "plain(102,50,33) plain(366,61,33) plain(18,0,12) plain(168,4,6) plain(192,4,12) plain(336,0,12) plain(376,1,6) plain(440,0,12) plain(36,5,20) plain(50,5,26) plain(20,64,12) plain(170,65,6) plain(194,65,12) plain(338,64,12) plain(378,64,6) plain(442,64,12) plain(12,18,0) plain(78,18,0) plain(84,19,0) plain(148,18,0) plain(316,18,0) plain(256,26,49) plain(256,29,49) plain(258,64,49) class(198,11,33,34) plain(196,9,0)"},
    {1093, ALWAYS, ANY, "plain(110,36,33) plain(172,39,33) plain(294,45,33) plain(370,61,33) plain(132,4,6) plain(156,4,12) plain(276,4,6) plain(328,3,12) plain(382,3,6) plain(430,3,12) plain(252,5,26) plain(394,5,26) plain(278,64,6) plain(330,64,12) plain(384,64,6) plain(432,64,12) plain(230,18,0) plain(362,18,0) plain(4,13,0) plain(108,23,0) plain(112,67,33) plain(168,8,0) plain(6,68,0) plain(22,68,0) plain(26,68,0) plain(48,68,0) plain(68,68,0) plain(96,27,6) plain(96,24,0)"},
    {1091, ALWAYS, ANY, "plain(20,1,6) plain(86,1,6) plain(142,6,12) plain(152,6,12) plain(24,26,6) plain(100,26,12) plain(200,27,6) plain(250,27,12) plain(10,17,0) plain(214,18,0) plain(30,13,6) plain(114,13,12) plain(156,13,6) plain(188,13,6) plain(160,28,6) plain(156,68,6) plain(188,68,6) plain(70,23,0) plain(12,25,33) plain(68,21,33) plain(74,67,33)"},
    {1090, ALWAYS, OTHER, "plain(54,36,33) plain(56,27,33) plain(226,40,33) plain(310,61,33) plain(90,2,12) plain(104,4,6) plain(244,1,12) plain(296,3,6) plain(342,0,12) plain(242,5,20) plain(246,64,12) plain(298,64,6) plain(344,64,12) plain(286,18,0) plain(200,12,12) plain(258,12,6) plain(2,28,0) plain(40,26,0) plain(50,23,0) plain(52,67,0) plain(100,9,0) plain(104,26,0)"},
    {1090, ALWAYS, SET6_, "plain(54,36,33) plain(56,27,33) plain(226,40,33) plain(310,61,33) plain(90,2,12) plain(104,4,6) plain(244,1,12) plain(296,3,6) plain(342,0,12) plain(242,5,20) plain(246,64,12) plain(298,64,6) plain(344,64,12) plain(286,18,0) plain(200,12,12) plain(258,12,6) plain(2,53,0) plain(40,26,0) plain(50,23,0) plain(52,54,0) plain(100,9,0) plain(104,52,0)"},
    {1089, ALWAYS, ANY, "plain(2,38,33) plain(108,40,33) plain(190,63,33) plain(40,0,12) plain(100,1,6) plain(138,1,12) plain(190,3,6) plain(238,3,12) plain(60,5,26) plain(136,5,20) plain(192,5,26) plain(42,64,12) plain(102,64,6) plain(140,64,12) plain(192,64,6) plain(240,64,12) plain(190,18,0) plain(210,18,0)"},
    {1088, ALWAYS, ANY, "plain(40,86,33) plain(168,37,33) plain(314,36,33) plain(366,39,33) plain(106,4,12) plain(136,4,6) plain(332,0,12) plain(348,0,6) plain(108,65,12) plain(138,65,6) plain(334,64,12) plain(350,64,6) plain(266,18,0) plain(138,12,6) plain(212,12,6) plain(238,12,12) plain(350,12,6) plain(148,8,33) plain(38,26,0) plain(40,28,0) plain(40,67,0) plain(330,7,0)"},
    {1087, ALWAYS, OTHER, "plain(28,26,33) plain(30,27,33) plain(10,18,0) plain(56,18,0) plain(42,15,5) plain(42,15,13) plain(54,28,0)"},
    {1087, ALWAYS, SET6_, "plain(28,26,33) plain(30,27,33) plain(10,18,0) plain(56,18,0) plain(42,15,5) plain(42,15,13) plain(54,53,0)"},
    {1086, ALWAYS, ANY, "plain(62,39,33) plain(4,2,12) plain(4,1,6) plain(150,3,6) plain(198,3,12) plain(138,5,20) plain(172,5,26) plain(6,65,12) plain(6,64,6) plain(152,64,6) plain(200,64,12) plain(4,12,12) plain(6,13,6) plain(6,14,0) plain(14,4,0) plain(14,26,0)"},
    {1085, ALWAYS, ANY, "plain(8,41,33) plain(138,46,33) plain(28,4,6) plain(68,4,12) plain(30,5,26) plain(48,5,20) plain(30,64,6) plain(70,64,12) plain(128,18,0) class(144,11,20,34) class(144,11,26,34) plain(124,8,0) plain(124,23,0) plain(46,26,49) plain(46,29,49) plain(48,64,49)"},
    {1084, ALWAYS, OTHER, "plain(100,47,33) plain(218,47,33) plain(86,18,0) plain(154,17,0) plain(216,18,0) plain(74,15,5) plain(74,15,13) plain(212,15,5) plain(212,15,13) plain(8,26,0) plain(10,67,0) plain(20,27,33) plain(56,26,0) plain(60,28,0) plain(138,28,0) plain(204,26,33) plain(210,27,33)"},
    {1084, ALWAYS, SET6_, "plain(100,47,33) plain(218,47,33) plain(86,18,0) plain(154,17,0) plain(216,18,0) plain(74,15,5) plain(74,15,13) plain(212,15,5) plain(212,15,13) plain(8,52,0) plain(10,54,0) plain(20,27,33) plain(56,52,0) plain(60,53,0) plain(138,53,0) plain(204,52,33) plain(210,27,33)"},
    {1083, ALWAYS, ANY, "ranged(4,72,36,33,3,0) plain(120,39,33) plain(282,47,33) plain(32,3,6) plain(52,1,12) plain(92,4,6) plain(148,3,12) plain(210,4,6) plain(324,0,12) plain(354,0,6) plain(154,5,20) plain(222,5,26) plain(34,64,6) plain(54,64,12) plain(94,64,6) plain(150,64,12) plain(212,64,6) plain(326,64,12) plain(356,64,6) plain(46,17,0) plain(96,18,0) plain(224,18,0) plain(320,18,0) plain(6,12,6) plain(30,12,12)"},
    {1080, ALWAYS, ANY, "ranged(12,40,39,33,3,0) ranged(112,130,62,33,3,0) ranged(148,168,39,33,3,0) plain(46,1,12) plain(224,3,12) plain(48,64,12) plain(226,64,12) plain(10,18,0) plain(102,18,0)"},
    {1076, ALWAYS, ANY, "plain(4,35,33) plain(174,5,20) plain(30,17,0) plain(90,18,0) plain(140,17,0) plain(164,18,0) plain(208,18,0)"},
    {1075, ALWAYS, ANY, "plain(66,39,33) plain(54,0,12) plain(110,0,6) plain(8,18,0) plain(62,18,0)"},
    {1074, ALWAYS, ANY, "plain(4,89,33) plain(140,40,33) plain(36,3,6) plain(90,2,12) plain(92,64,12) plain(40,12,6) plain(64,14,0) plain(144,12,49) plain(62,7,0) plain(80,8,33) plain(82,26,33)"},
    {1072, ALWAYS, ANY, "plain(80,39,33) plain(30,40,33) plain(58,0,6) plain(94,3,12) plain(138,3,6) plain(86,5,20) plain(96,64,12) plain(4,18,0) plain(48,18,0) plain(16,12,49) plain(84,12,49)"},
    {1071, ALWAYS, ANY, "plain(30,40,33) plain(80,62,33) plain(58,0,12) plain(94,3,6) plain(138,3,12) plain(86,5,26) plain(96,64,6) plain(4,18,0) plain(48,18,0) plain(16,12,49) plain(84,12,49)"},
    {1070, ALWAYS, ANY, "plain(66,39,33) plain(54,0,6) plain(110,0,12) plain(8,18,0) plain(62,18,0)"},
    {1069, ALWAYS, ANY, "plain(4,89,33) plain(140,40,33) plain(36,3,12) plain(90,2,6) plain(92,64,6) plain(40,12,12) plain(64,14,0) plain(144,12,49) plain(62,7,0) plain(80,8,33) plain(82,26,33)"},
    {1068, ALWAYS, ANY, "plain(6,80,33) plain(42,62,33) plain(134,50,33) plain(192,62,33) direct(270,51,33) plain(22,4,12) plain(44,3,6) plain(24,64,12) plain(46,64,6) plain(4,18,0) plain(224,17,0) plain(266,19,0) plain(382,14,20) plain(430,14,26) plain(428,7,0) plain(442,9,33) plain(442,29,33) plain(444,64,33)"},
    {1065, ALWAYS, ANY, "plain(4,86,33) plain(118,3,12) plain(124,2,6) plain(72,6,26) plain(108,6,20) plain(4,17,0) plain(28,19,0) plain(106,13,0) plain(154,14,0) plain(110,7,0) plain(118,8,0) plain(2,22,52)"},
    {1062, ALWAYS, ANY, "plain(12,45,33) plain(88,41,33) plain(178,39,33) plain(10,19,0) plain(130,18,0) plain(154,18,0) plain(190,18,0)"},
    {1061, ALWAYS, ANY, "plain(4,90,33) plain(228,79,33) plain(316,87,33) plain(42,4,12) plain(54,4,6) plain(238,0,12) plain(310,0,6) plain(30,5,20) plain(78,5,26) plain(202,5,26) plain(282,5,20) plain(44,64,12) plain(56,64,6) plain(40,17,0) plain(84,18,0) plain(142,18,0) plain(162,17,0) plain(240,18,0) plain(314,17,0)"},
    {1060, ALWAYS, ANY, "plain(4,76,33) plain(272,38,33) plain(322,47,33) plain(48,4,6) plain(62,4,12) plain(274,0,12) plain(342,3,6) plain(44,6,26) plain(94,5,20) plain(274,5,26) plain(360,5,20) plain(50,64,6) plain(64,64,12) plain(88,17,0) plain(124,19,0) plain(214,17,0) plain(266,18,0) plain(106,7,0) plain(110,8,0) plain(110,26,0)"},
    {1058, ALWAYS, ANY, "plain(102,80,33) plain(38,3,6) plain(112,4,12) plain(168,3,6) plain(62,5,26) plain(136,5,20) plain(190,5,26) plain(40,64,6) plain(114,64,12) plain(170,64,6) plain(4,19,0) plain(60,18,0)"},
    {1056, ALWAYS, ANY, "plain(4,90,33) plain(188,40,33) plain(272,39,33) plain(54,1,6) plain(94,3,12) plain(14,5,26) plain(56,64,6) plain(96,64,12) plain(16,19,0) plain(96,12,6) plain(190,64,49) plain(108,7,0) plain(112,8,0)"},
    {1055, ALWAYS, ANY, "plain(4,42,33) plain(122,48,33) plain(362,63,33) plain(6,2,12) plain(38,2,6) plain(316,0,12) plain(360,1,6) plain(12,5,20) plain(30,5,26) plain(286,5,20) plain(8,65,12) plain(40,65,6) plain(318,64,12) plain(362,64,6) plain(4,17,0) plain(64,19,0) plain(82,18,0) plain(142,19,0) plain(290,18,0) plain(326,18,0) class(140,69,0,17)"},
    {1054, ALWAYS, ANY, "ranged(144,362,84,33,8,0) plain(144,70,33) plain(410,79,33) plain(38,4,12) plain(72,2,6) plain(380,0,12) plain(412,0,6) plain(442,5,6) plain(66,5,26) plain(398,5,26) plain(444,5,20) plain(40,64,12) plain(74,64,6) plain(382,64,12) plain(414,64,6) plain(4,17,0) plain(120,19,0) plain(216,18,0) plain(260,19,0) plain(342,17,0) plain(160,26,49) plain(160,29,49) plain(278,26,49) plain(278,29,49) plain(280,64,49)"},
    {1051, ALWAYS, ANY, "plain(26,40,33) plain(138,32,33) plain(212,61,33) ranged(264,476,70,33,8,0) plain(2,18,0) plain(38,19,0) plain(140,18,0) plain(200,19,0) plain(234,18,0) plain(380,18,0) plain(434,18,0) plain(92,26,49) plain(92,29,49) plain(92,64,49)"},
    {1046, ALWAYS, ANY, "plain(84,43,33) ranged(206,530,71,33,8,0) plain(34,1,12) plain(544,3,6) plain(552,4,12) plain(648,0,6) plain(68,5,20) plain(684,5,20) plain(36,64,12) plain(546,64,6) plain(554,64,12) plain(650,64,6) plain(4,18,0) plain(92,19,0) plain(534,18,0) class(214,11,6,34) class(214,11,12,34) plain(554,9,0)"},
    {1043, ALWAYS, ANY, "plain(14,36,33) plain(312,61,33) plain(16,3,12) plain(46,3,6) plain(292,0,6) plain(352,0,12) plain(74,5,26) plain(112,5,20) plain(324,5,26) plain(382,5,20) plain(18,64,12) plain(48,64,6) plain(294,64,6) plain(354,64,12) plain(12,18,0) plain(134,17,49) plain(268,18,0) plain(308,18,49) plain(118,19,49) plain(184,29,49) plain(184,26,49) plain(184,64,49) ranged(184,248,11,52,3,0) ranged(200,248,10,49,3,0) ranged(200,248,66,49,3,0) ranged(274,360,10,49,3,0) ranged(274,360,11,49,3,0)"},
    {1042, ALWAYS, ANY, "plain(24,80,33) plain(18,3,6) plain(32,3,12) plain(50,0,6) plain(20,64,6) plain(34,64,12) plain(4,18,0) plain(38,25,33) plain(56,21,33)"},
    {1040, ALWAYS, ANY, "plain(22,80,33) plain(140,61,33) plain(68,2,12) plain(92,2,6) plain(196,0,12) plain(244,0,6) plain(228,5,26) plain(274,5,20) plain(70,65,12) plain(94,65,6) plain(198,64,12) plain(246,64,6) plain(4,19,0) plain(122,18,0) plain(56,13,0) plain(22,25,33) plain(58,21,33) plain(78,20,33)"},
    {1038, ALWAYS, ANY, "plain(6,33,33) plain(10,19,0) plain(84,18,0) plain(94,12,5) plain(108,13,6) plain(144,14,6) plain(106,7,0) plain(160,8,0) plain(160,26,0)"},
    {1037, ALWAYS, ANY, "plain(94,63,33) plain(218,62,33) plain(176,3,12) plain(230,0,6) plain(74,5,26) plain(118,5,20) plain(178,64,12) plain(232,64,6) plain(30,19,0) plain(178,18,0)"},
    {1034, ALWAYS, ANY, "plain(60,74,33) plain(70,19,0) plain(160,18,0)"},
    {1017, ALWAYS, ANY, "plain(52,40,33) pick(62,4,62,2) plain(130,77,33) plain(94,4,6) plain(136,4,12) plain(188,4,6) plain(110,5,26) plain(156,5,20) plain(96,64,6) plain(138,64,12) plain(190,64,6) plain(50,17,6) plain(110,18,12) plain(158,17,6) plain(158,18,12)"},
    {1010, ALWAYS, ANY, "plain(44,37,33) plain(28,4,6) plain(136,4,12) plain(30,64,6) plain(138,64,12) plain(20,18,0) plain(48,18,0) plain(52,12,20) plain(134,19,0)"},
    {1009, ALWAYS, ANY, "plain(22,85,33) plain(320,89,33) plain(6,1,12) plain(76,4,6) plain(294,0,6) plain(388,1,12) plain(32,5,20) plain(260,5,26) plain(314,5,20) plain(8,64,12) plain(78,65,6) plain(296,64,6) plain(390,64,12) plain(26,18,0) plain(214,18,0) plain(60,14,0) plain(62,7,0) plain(66,8,0)"},
    {1008, ALWAYS, ANY, "plain(18,40,33) plain(30,1,6) plain(92,0,12) plain(64,5,20) plain(76,5,26) plain(32,64,6) plain(96,64,12) plain(40,18,0) plain(62,17,13)"},
    {1007, ALWAYS, ANY, "plain(18,40,33) plain(30,1,12) plain(92,0,6) plain(64,5,26) plain(76,5,20) plain(32,64,12) plain(96,64,6) plain(40,18,0) plain(62,17,5)"},
    {1004, ALWAYS, ANY, "plain(2,87,33) plain(36,72,33) plain(8,1,6) plain(32,4,12) plain(132,6,6) plain(30,5,20) plain(64,5,26) plain(156,5,20) plain(10,64,6) plain(34,65,12) plain(134,64,6) plain(40,18,0) plain(106,18,0) plain(34,14,12)"},
    {1003, ALWAYS, ANY, "plain(2,62,33) plain(56,40,33) pick(39,4,62,4) plain(156,77,33) plain(78,1,6) plain(142,1,12) plain(218,1,6) plain(102,5,26) plain(166,5,20) plain(242,5,26) plain(80,64,6) plain(144,64,12) plain(220,64,6) plain(22,18,5) plain(98,18,13) plain(168,18,5) plain(244,18,13)"},
    {1002, ALWAYS, ANY, "plain(6,61,33) plain(34,0,6) plain(74,0,12) plain(54,5,26) plain(90,5,20) plain(36,64,6) plain(76,64,12)"},
};
// Kind 81 expresses its alternatives through the When column and leaves Set at ANY. Motion 1001
// keeps its cue's arguments and changes only the form, 1051 goes from nine plain cues to four
// direct ones in set 6, and 1062 swaps its opening cues while the last four stay. A 77 right after
// a pick is the pick's answer, not a fixed sound. Some ids mirror each other: 1069 and 1074 match
// except that 7 and 15, and 25 and 30, trade places in the last argument.
const Case KIND81_CASES[] = {
    {1001, STEP1_178, ANY, "pick(54,4,55,4) point(18,77,37)"},
    {1001, STEP2_87, ANY, "pick(54,4,55,4) direct(18,77,37)"},
    {1001, ALWAYS, ANY, "pick(54,4,55,4) plain(18,77,37)"},
    {1002, ALWAYS, ANY, "plain(20,1,7) plain(44,1,15) plain(30,5,30) plain(50,5,25)"},
    {1005, ALWAYS, ANY, "pick(54,3,55,2) plain(4,77,37) plain(25,5,25) plain(56,5,30)"},
    {1006, ALWAYS, ANY, "pick(54,2,55,3) plain(4,77,37) plain(25,5,30) plain(56,5,25)"},
    {1007, ALWAYS, ANY, "pick(54,4,55,4) plain(4,77,37) plain(20,3,15) plain(46,5,30) plain(50,5,25) plain(58,1,7)"},
    {1008, ALWAYS, ANY, "pick(54,4,55,4) plain(4,77,37) plain(20,3,7) plain(46,5,25) plain(50,5,30) plain(58,1,15)"},
    {1009, ALWAYS, ANY, "plain(4,53,37) plain(4,4,15) plain(46,1,15) plain(62,0,7)"},
    {1010, ALWAYS, ANY, "plain(12,71,37) plain(82,3,15) plain(14,3,7) plain(54,18,25)"},
    {1011, ALWAYS, ANY, "plain(8,11,7) plain(12,11,15) plain(30,25,7) plain(50,25,15)"},
    {1014, ALWAYS, ANY, "plain(10,26,36) plain(14,25,15) plain(18,25,7) plain(42,25,36) plain(46,25,15) plain(50,25,7)"},
    {1015, ALWAYS, ANY, "plain(12,10,7) plain(16,10,15)"},
    {1017, ALWAYS, ANY, "plain(12,51,37) pick(65,4,66,4) plain(72,77,37) plain(60,4,7) plain(82,4,15) plain(102,4,7) plain(54,6,30) plain(76,6,25) plain(98,6,30)"},
    {1018, ALWAYS, ANY, "plain(6,53,37) plain(66,44,37) plain(22,3,15) plain(58,19,0) plain(104,12,7) plain(108,12,15) plain(150,14,7) plain(154,14,15) plain(54,9,25)"},
    {1019, ALWAYS, ANY, "plain(8,53,37) plain(82,54,37) plain(6,5,25) plain(12,3,7) plain(18,4,15) plain(106,1,15) plain(130,0,7) plain(12,18,0) plain(16,9,0)"},
    {1023, ALWAYS, ANY, "plain(14,51,37) plain(4,11,15) plain(10,12,7) plain(30,21,0) plain(30,25,15) plain(34,25,7) plain(72,25,15) plain(76,25,7)"},
    {1031, ALWAYS, ANY, "plain(26,4,15) plain(42,1,7) plain(24,5,30) plain(36,6,25)"},
    {1032, ALWAYS, ANY, "plain(4,55,37) plain(26,0,15) plain(30,6,30) plain(46,5,25)"},
    {1034, ALWAYS, ANY, "plain(28,47,37) plain(148,39,37)"},
    {1037, ALWAYS, ANY, "plain(45,95,37) plain(38,5,30) plain(108,3,15) plain(118,1,7)"},
    {1038, ALWAYS, ANY, "plain(20,37,37) plain(100,22,0) plain(172,7,0) plain(140,16,0) plain(178,4,36)"},
    {1040, ALWAYS, ANY, "plain(24,45,37) plain(66,46,37) plain(78,57,37) plain(116,52,37) plain(18,3,15) plain(30,1,7) plain(80,4,15) plain(86,1,7) plain(142,1,15) plain(166,0,7) plain(154,5,30) plain(182,5,25)"},
    {1051, SET6, ANY, "direct(8,50,37) direct(58,43,37) direct(174,55,37) direct(220,56,37)"},
    {1051, ALWAYS, ANY, "plain(8,50,37) plain(58,38,37) plain(124,51,37) plain(174,55,37) plain(220,56,37) plain(122,63,40) plain(260,63,40) plain(130,101,40) plain(270,101,40)"},
    {1052, ALWAYS, ANY, "plain(2,51,37) plain(70,50,37) plain(16,1,15) plain(72,20,0) plain(70,14,15) plain(74,14,7) plain(72,9,0)"},
    {1054, ALWAYS, ANY, "plain(8,52,37) ranged(126,240,43,37,3,0) plain(244,50,37) plain(72,50,37) plain(28,3,15) plain(36,3,7) plain(246,3,7) plain(288,1,15) plain(258,5,30) plain(282,5,25)"},
    {1057, ALWAYS, ANY, "plain(4,48,37) plain(82,53,37) plain(8,4,7) plain(14,3,15) plain(94,1,7) plain(118,1,7) plain(146,0,15) plain(114,6,30) plain(140,5,25) plain(12,16,0)"},
    {1060, ALWAYS, ANY, "plain(4,76,37) plain(108,68,37) plain(44,5,30) plain(58,5,25) plain(138,0,30) plain(160,5,25) plain(188,6,25) plain(194,0,30) plain(50,4,7) plain(58,4,15) plain(148,3,15) plain(190,1,7) plain(48,17,25) plain(66,63,44)"},
    {1061, ALWAYS, ANY, "plain(6,74,37) plain(108,69,37) plain(38,4,15) plain(52,4,7) plain(124,1,15) plain(156,0,7) plain(32,5,30) plain(40,5,25) plain(104,5,30) plain(142,5,25) plain(154,5,30) plain(40,18,0)"},
    {1062, PAIR_0_33, ANY, "plain(4,41,37) plain(4,48,37) plain(84,56,37) plain(14,4,15) plain(8,0,15) plain(154,1,30) plain(160,0,15)"},
    {1062, ALWAYS, ANY, "plain(4,78,37) plain(84,32,37) plain(14,4,15) plain(8,0,15) plain(154,1,30) plain(160,0,15)"},
    {1065, ALWAYS, ANY, "plain(18,75,37) plain(40,6,25) plain(70,4,7) plain(72,3,15) plain(68,7,0) plain(52,18,7) plain(72,16,15) plain(16,13,15) plain(20,14,7)"},
    {1068, ALWAYS, ANY, "plain(4,76,37) plain(102,67,37) plain(262,37,37) plain(372,68,37) plain(32,7,0) plain(462,7,36) plain(90,22,0) plain(212,22,0) plain(42,4,7) plain(116,0,7) plain(190,1,15) plain(228,1,7) plain(108,5,30) plain(140,5,30) plain(180,5,25) plain(4,16,25) plain(426,16,25)"},
    {1069, ALWAYS, ANY, "plain(4,76,37) plain(94,65,37) plain(30,1,15) plain(62,4,15) plain(4,18,25) plain(50,17,15) plain(54,7,36) plain(32,63,44)"},
    {1070, ALWAYS, ANY, "plain(8,22,0) plain(4,67,37) plain(64,1,15)"},
    {1075, ALWAYS, ANY, "plain(8,22,0) plain(4,67,37) plain(64,1,15)"},
    {1071, ALWAYS, ANY, "plain(4,95,37) plain(80,66,37) plain(54,5,30) plain(66,3,7) plain(96,1,15) plain(4,22,0)"},
    {1072, ALWAYS, ANY, "plain(4,95,37) plain(80,66,37) plain(54,5,25) plain(66,3,15) plain(96,1,7) plain(4,22,0)"},
    {1074, ALWAYS, ANY, "plain(4,76,37) plain(94,65,37) plain(30,1,7) plain(62,4,7) plain(4,18,30) plain(50,17,7) plain(54,7,36) plain(32,63,44)"},
    {1076, ALWAYS, ANY, "plain(6,72,37) plain(110,33,37) plain(4,22,0) plain(112,22,0)"},
    {1077, ALWAYS, ANY, "plain(4,75,37) plain(20,10,15) plain(28,19,36) plain(86,26,36) plain(90,25,15) plain(94,25,7)"},
    {1078, ALWAYS, ANY, "plain(16,36,37) plain(10,9,36) plain(18,7,0) plain(12,17,0)"},
    {1080, ALWAYS, ANY, "plain(32,65,37) plain(90,66,37) plain(140,54,37) plain(10,1,7) plain(16,1,15) plain(90,1,15) plain(100,0,7) plain(28,22,0)"},
    {1083, ALWAYS, ANY, "plain(4,36,37) plain(66,31,37) plain(154,68,37) plain(202,57,37) plain(10,16,30) plain(10,5,30) plain(28,5,25) plain(52,5,30) plain(88,5,25) plain(128,5,30) plain(190,5,25) plain(228,5,30) plain(30,0,15) plain(54,4,7) plain(82,3,15) plain(118,4,7) plain(190,1,7) plain(204,0,15)"},
    {1090, ALWAYS, ANY, "plain(4,49,37) plain(16,12,7) plain(22,12,15) plain(64,12,7) plain(68,12,15)"},
    {1095, ALWAYS, ANY, "plain(4,75,37) plain(78,35,37) plain(32,4,15) plain(38,4,7) plain(108,3,7) plain(66,18,7) plain(6,16,0) plain(10,18,0) plain(20,7,0)"},
    {1096, ALWAYS, ANY, "plain(40,73,37) plain(4,23,0) plain(54,18,0) plain(4,0,36) plain(68,1,7) plain(110,0,7)"},
    {1097, ALWAYS, ANY, "plain(4,76,37) plain(20,1,7) plain(28,0,15) plain(34,22,7) plain(38,22,15) plain(122,8,36) plain(54,16,0)"},
    {1098, ALWAYS, ANY, "plain(36,78,37) plain(38,23,7) plain(38,1,7) plain(34,0,15) plain(120,0,15) plain(42,23,15) plain(108,4,36)"},
    {1100, ALWAYS, ANY, "plain(4,44,37) plain(36,9,0) plain(36,21,0) plain(48,14,15) plain(14,1,7) plain(20,3,15) plain(4,64,40) plain(32,64,40)"},
    {1101, ALWAYS, ANY, "plain(12,16,0) plain(18,4,15) plain(6,4,7) plain(60,1,15) plain(82,1,7) plain(60,63,40)"},
    {1102, ALWAYS, ANY, "plain(4,41,37) plain(82,66,37) plain(62,9,0) plain(64,21,0) ranged(70,88,61,37,3,0) plain(80,63,40) plain(110,63,40) plain(36,3,15) plain(82,4,15) plain(126,6,30) plain(130,5,25) plain(136,3,15) plain(172,1,15) plain(32,6,30) plain(36,5,25) plain(190,5,30) plain(194,1,7) plain(208,5,25) plain(28,63,40)"},
    {1103, ALWAYS, ANY, "plain(4,41,37) plain(82,66,37) plain(62,9,0) plain(64,21,0) ranged(70,88,61,37,3,0) plain(80,63,40) plain(110,63,40) plain(36,3,7) plain(82,4,7) plain(126,6,25) plain(130,5,30) plain(136,3,7) plain(172,1,7) plain(32,6,25) plain(36,5,30) plain(190,5,25) plain(194,1,15) plain(208,5,30) plain(28,63,40)"},
    {1104, ALWAYS, ANY, "plain(24,40,37) plain(24,1,7) plain(52,3,15) plain(118,4,7) plain(122,4,7) plain(88,9,0) plain(92,21,0) plain(78,59,40) plain(102,63,40)"},
    {1105, ALWAYS, ANY, "plain(44,63,40) plain(78,64,40) plain(128,64,40) plain(24,59,40) plain(88,59,40) plain(24,3,7) plain(12,5,30) plain(32,5,25)"},
    {1106, ALWAYS, ANY, "plain(36,61,40) plain(42,58,40) plain(138,1,7) plain(150,5,30) plain(174,5,25)"},
    {1107, ALWAYS, ANY, "plain(24,42,37) plain(74,50,37) plain(16,1,15) plain(40,4,7) plain(46,1,15)"},
    {1108, ALWAYS, ANY, "pick(48,5,49,3) plain(18,77,0) plain(12,9,0) plain(12,21,0) plain(15,63,15)"},
    {1110, ALWAYS, ANY, "plain(22,3,15) plain(36,1,7)"},
    {1111, ALWAYS, ANY, "plain(24,42,37) plain(74,50,37) plain(16,1,7) plain(40,4,15) plain(46,1,7)"},
    {1112, ALWAYS, ANY, "pick(48,3,49,5) plain(18,77,0) plain(12,9,0) plain(12,21,0) plain(15,63,7)"},
    {1114, ALWAYS, ANY, "plain(22,3,15) plain(36,1,7)"},
    {1115, ALWAYS, ANY, "plain(15,62,15) plain(22,1,7) plain(36,0,15) plain(16,64,40)"},
    {1116, ALWAYS, ANY, "plain(15,62,7) plain(22,1,15) plain(36,0,7) plain(16,64,40)"},
    {1117, ALWAYS, ANY, "plain(4,44,37) plain(36,9,0) plain(36,21,0) plain(48,14,7) plain(14,1,15) plain(20,3,7) plain(4,64,40) plain(32,64,40)"},
    {1118, ALWAYS, ANY, "plain(12,16,0) plain(18,4,7) plain(6,4,15) plain(60,1,7) plain(82,1,15) plain(60,63,40)"},
    {1119, ALWAYS, ANY, "plain(4,40,37) plain(18,4,7) plain(20,5,30) plain(26,5,25) plain(36,9,0) plain(36,21,0) plain(50,14,15) plain(54,14,7)"},
    {1120, ALWAYS, ANY, "plain(4,53,37) plain(12,16,0) plain(10,4,7) plain(6,4,15) plain(106,1,7) plain(124,5,30) plain(12,63,40) plain(60,64,40) plain(108,64,40)"},
    {1121, ALWAYS, ANY, "plain(38,49,37) plain(50,20,40) plain(6,6,30) plain(4,61,40) plain(8,64,40) plain(18,62,40) plain(18,7,40)"},
    {1122, ALWAYS, ANY, "plain(8,50,37) plain(68,55,37) plain(12,62,40) plain(16,61,40) plain(12,9,40) plain(80,1,15) plain(98,1,7) plain(86,5,25) plain(122,5,30)"},
};

// Four motions have two rows, and set 6 replaces some of their sounds. In 1099 only the last cue
// changes, 67 to 54, and in 1087 only the last, 28 to 53. 1084 trades 26, 67 and 28 for 52, 54 and
// 53 throughout. 1090 makes the same trades but keeps plain(40,26,0) on both sides, so the swap
// belongs to single cues and can't be applied by sound number.
TEST_F(Em75SoundTimelinesTest, Kind88EveryList) {
  for (const Case& c : KIND88_CASES) {
    // A failed EXPECT_EQ doesn't stop the loop, so the motion id is attached to each failure. Rows
    // that share an id are told apart by their expected text.
    SCOPED_TRACE(c.code);
    state(c.when, c.set);
    EXPECT_EQ(kind88(c.code), c.expected);
    // The run must also have left its motion id in the actor, as a halfword.
    EXPECT_EQ(psp_load_u16(ACTOR + EM75_MONSTER_MOTION_CODE), c.code);
  }
}

// The state decides the list for three motions here: 1001, 1051 and 1062. The copy of the motion
// id isn't checked in this loop; MirrorAndBankWord does that for kind 81 with ids that have no
// list.
TEST_F(Em75SoundTimelinesTest, Kind81EveryList) {
  for (const Case& c : KIND81_CASES) {
    SCOPED_TRACE(c.code);
    state(c.when, c.set);
    EXPECT_EQ(kind81(c.code), c.expected);
  }
}

// The conditional lists of kind 81 need their whole state: motion 1001 takes the point cue only in
// step 1 at timer 178 and the direct cue only in step 2 at timer 87, both in action set 6.
TEST_F(Em75SoundTimelinesTest, Kind81ConditionalMotions) {
  // Each plain row is one condition away from a match: timer 177 misses by one, step 2 at 178 has
  // the other step's timer, step 3 at 87 has the wrong step, and sets 0 and 5 are the wrong set.
  // Action number 9 still gives the point cue, so the number plays no part in this choice.
  const struct {
    u32 set, number, step, timer;
    const char* cue;
  } cases[] = {{6, 0, 1, 178, "point"}, {6, 0, 1, 177, "plain"}, {6, 0, 2, 87, "direct"}, {6, 0, 2, 178, "plain"},
               {0, 0, 1, 178, "plain"}, {5, 0, 2, 87, "plain"},  {6, 9, 1, 178, "point"}, {6, 0, 3, 87, "plain"}};
  for (const auto& c : cases) {
    // state() has no names for near misses such as timer 177, so the fields are written directly.
    // Set, number and step go in as bytes, so the values in the table must stay below 256.
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, c.set);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, c.number);
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, c.step);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, c.timer);
    // The pick comes first whatever the state, and its answer 77 becomes the cue's second
    // argument. Only the form's name varies, so the expected text is built around it. The set and
    // timer are printed because the motion id is the same throughout.
    EXPECT_EQ(kind81(1001), std::string("pick(54,4,55,4) ") + c.cue + "(18,77,37)") << c.set << " " << c.timer;
  }
  // Motion 1062 needs both halves of the pair: number 32 in set 0 misses, and so does number 33 in
  // sets 1 and 6.
  const struct {
    u32 set, number;
    bool first;
  } pairs[] = {{0, 33, true}, {0, 32, false}, {1, 33, false}, {6, 33, false}};
  // Step and timer aren't written here, so they still hold 3 and 87 from the last row above. The
  // choice for 1062 is expected to follow from set and number without them.
  for (const auto& p : pairs) {
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, p.set);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, p.number);
    // rfind from position 0 can match only at the start, so 0 means the list begins with this cue
    // and a mismatch gives npos. The opening cue is enough to tell the lists apart, sound 41 for
    // the pair and 78 otherwise; the full lists are compared in Kind81EveryList.
    EXPECT_EQ(kind81(1062).rfind(p.first ? "plain(4,41,37)" : "plain(4,78,37)", 0), 0u) << p.set << "," << p.number;
  }
  // The action number is still 33 from the last pair, and 1051 is expected to take its direct cues
  // in set 6 all the same.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 6);
  EXPECT_EQ(kind81(1051).rfind("direct(8,50,37)", 0), 0u);
  // Set 7 goes back to the plain list, so the condition is set 6 exactly, not 6 and above.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 7);
  EXPECT_EQ(kind81(1051).rfind("plain(8,50,37)", 0), 0u);
}

// The mirror follows +804 and the bank word is refreshed only for an actor of the current area
// (the low byte of the answer 1); ids without a list make no cue call.
TEST_F(Em75SoundTimelinesTest, MirrorAndBankWord) {
  // 1 and 0x101 both have a low byte of 1 and refresh the word. 2 is nonzero yet doesn't, and
  // 0x100 has a low byte of 0. A plain nonzero test would fail on 2, and a comparison of the whole
  // word with 1 would fail on 0x101.
  const struct {
    u32 answer;
    bool refreshed;
  } answers[] = {{1, true}, {0x101, true}, {0, false}, {2, false}, {0x100, false}};
  for (const auto& a : answers) {
    // Reset for each answer because the count adds up over both timelines below: one refresh each
    // gives 2, none gives 0.
    banks = 0;
    // 0xBA4C is expected after a refresh and 7 when the word is left alone. Motion 1001 has no
    // list for kind 88, so the refresh must not depend on there being a cue to play; 1003 does the
    // same job for kind 81 below.
    EXPECT_EQ(bank_word_after(a.answer, em::em75_motion_sound_timeline_b::address, 1001), a.refreshed ? 0xBA4Cu : 7u);
    EXPECT_EQ(log, std::vector<std::string>{});
    EXPECT_EQ(bank_word_after(a.answer, em::em75_motion_sound_timeline_a::address, 1003), a.refreshed ? 0xBA4Cu : 7u);
    EXPECT_EQ(log, std::vector<std::string>{});
    EXPECT_EQ(banks, a.refreshed ? 2u : 0u) << a.answer;
  }
  // From here to the end of the test the actor is outside the current area. That holds back the
  // bank word only: the expected text is the whole 1002 list from the table, and the mirror checks
  // below must pass too.
  in_area = 0;
  EXPECT_EQ(kind81(1002), "plain(20,1,7) plain(44,1,15) plain(30,5,30) plain(50,5,25)");  // cues still run
  // Ids with no kind 88 list. 1100 lies just past its highest, 1099, and 1123 further out; 1000
  // and 1001 lie just below its lowest, 1002, and 1001 has a list for kind 81 alone. 0x8000 + 1099
  // = 33867 differs from a listed id in the top bit only, so all sixteen bits must take part in
  // the match.
  for (u32 code : {1100u, 1123u, 1000u, 1001u, 0x8000u + 1099u}) {
    EXPECT_EQ(kind88(code), "") << code;
    // The mirror is written even when no cue is played. 33867 fits an unsigned halfword and must
    // come back unchanged.
    EXPECT_EQ(psp_load_u16(ACTOR + EM75_MONSTER_MOTION_CODE), code);
  }
  // The same for kind 81: 1003 and 1099 are gaps inside its range that kind 88 does fill, 1000 and
  // 1123 sit one outside its ends, 1001 and 1122, and 0x8000 + 1002 = 33770 is a listed id with
  // the top bit set.
  for (u32 code : {1003u, 1099u, 1123u, 1000u, 0x8000u + 1002u}) {
    EXPECT_EQ(kind81(code), "") << code;
    EXPECT_EQ(psp_load_u16(ACTOR + EM75_MONSTER_MOTION_CODE), code);
  }
  // Puts another motion's id in the mirror beforehand. The 1094 list must still play and 1094 must
  // replace the old id, so a stale mirror neither blocks a run nor survives it.
  psp_store_u16(ACTOR + EM75_MONSTER_MOTION_CODE, 1099);
  EXPECT_FALSE(kind88(1094).empty());
  EXPECT_EQ(psp_load_u16(ACTOR + EM75_MONSTER_MOTION_CODE), 1094u);
}

// A pick's answer is the next cue's sound, -1 included.
TEST_F(Em75SoundTimelinesTest, PickAnswerIsTheSound) {
  // All ones is -1 as a signed word, which is how the sound prints. The answer isn't filtered: the
  // cue is still made with -1, and the two cues after it keep their own sound 5.
  pick = 0xFFFFFFFF;
  EXPECT_EQ(kind81(1005), "pick(54,3,55,2) plain(4,-1,37) plain(25,5,25) plain(56,5,30)");
  // With 62 as the answer, the cue after the pick turns from the table's plain(130,77,33) into
  // plain(130,62,33). The prefix runs one cue further to show that the answer is used once:
  // plain(94,4,6) keeps its own sound.
  pick = 62;
  EXPECT_EQ(kind88(1017).rfind("plain(52,40,33) pick(62,4,62,2) plain(130,62,33) plain(94,4,6)", 0), 0u);
  // The same with 39 on the other kind 88 motion that picks. Here the pick comes third,
  // plain(156,39,33) takes the answer and plain(78,1,6) doesn't.
  pick = 39;
  EXPECT_EQ(kind88(1003).rfind("plain(2,62,33) plain(56,40,33) pick(39,4,62,4) plain(156,39,33) plain(78,1,6)", 0), 0u);
}

// The 16-byte frame holds ra at +12, s1 at +8 and s0 at +4 while the cues run, with s1 the actor
// and s0 its work block.
TEST_F(Em75SoundTimelinesTest, FrameWhileCuesRun) {
  // Motion 1002 has a list in both tables, so a cue call happens and there is a frame to look at;
  // an id without a list would never reach one. Both timelines are held to the same expected
  // frame, so a change to the saved registers or their slots in either one shows up here.
  EXPECT_EQ(frame_at_cue(em::em75_motion_sound_timeline_b::address, 1002), frame_expected());
  EXPECT_EQ(frame_at_cue(em::em75_motion_sound_timeline_a::address, 1002), frame_expected());
}

}  // namespace
