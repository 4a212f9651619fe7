// The em07 monster's sound timeline: the layer-0 motion code latched into +1944, the sound-bank
// word while the monster is in the shown area, and the cue list of the motion, each cue a
// frame-cued sound at a joint (a span cue also follows the joint while layer 0 stands in its
// span). Main thread only, while em07 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em07.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em07/em07_monster.h"

namespace game::em07 {
namespace {

using kit::reg;

// Copies the monster's motion id into a latch, refreshes a sound word when a record check returns
// 1, then hands the cue list of the latched motion to two sound helpers. The cue arrays are
// constant data, and MOTIONS ties each one to its motion code. No frame is compared here: each cue
// of the matching row goes out on every call, with its frame as an argument. What lasts between
// calls is kept in the monster's guest memory, and the latch must be updated before the search
// reads it.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8, S1_SLOT = 4;
// Goes out as the third argument of sound_group_byte_get, after the manager and the monster's
// area.
constexpr u32 BANK_MODE = 2;
// Marks a cue without a last frame. It is the largest u32, far above the highest last frame in the
// tables, 660, so a span cannot be mistaken for a point.
constexpr u32 POINT_CUE = 0xFFFFFFFF;

// A cue: its frame (a span's first frame and last), the sound, the joint and the range class.
struct SoundCue {
  // The order matters because point() and span() fill the struct by position. The range goes to
  // the helpers unchanged; the tables use 3, 4, 7 and 10.
  u32 frame, last, sound, joint, range;
};
// For example, point(160, 22, 48, 10) becomes {160, 0xFFFFFFFF, 22, 48, 10}, and the marker in
// last later selects the helper for single cues.
constexpr SoundCue point(u32 frame, u32 sound, u32 joint, u32 range) { return {frame, POINT_CUE, sound, joint, range}; }
// The first frame must be given before the last, since neither is checked or swapped.
constexpr SoundCue span(u32 first, u32 last, u32 sound, u32 joint, u32 range) { return {first, last, sound, joint, range}; }

// One row of the search table. It points at a cue array without owning it, so the array must have
// static storage, as the CUES_ arrays do.
struct MotionCues {
  // Either code selects the row. A motion with a list to itself repeats its code in both fields,
  // so the search needs no special case for an absent second code.
  u32 motion, other_motion;
  const SoundCue* cues;
  u32 count;
};

// The list need not be sorted by frame, since its order is only the order of the helper calls.
// Three cues share frame 4 and differ in sound and joint, so all of them are needed.
constexpr SoundCue CUES_1001[] = {span(460, 588, 70, 37, 3), point(160, 22, 48, 10), point(4, 23, 50, 10), point(4, 19, 33, 10), point(290, 19, 33, 10), point(4, 13, 3, 10), point(190, 15, 3, 10), point(440, 17, 3, 10)};
// After the first cue the entries form groups of three with fixed spacing. Frames 50, 76 and 90
// are 26 and then 14 apart, and 138, 164 and 178 repeat this, so moving a group means moving all
// three frames together.
constexpr SoundCue CUES_1002[] = {point(4, 22, 48, 10), point(90, 11, 23, 10), point(76, 3, 23, 3), point(50, 12, 11, 10), point(178, 8, 14, 10), point(164, 1, 14, 3), point(138, 14, 19, 10), point(278, 8, 29, 10), point(264, 0, 29, 3), point(238, 16, 5, 10), point(378, 8, 8, 10), point(364, 1, 8, 3), point(338, 19, 25, 10)};
// The gap of 14 between the two cues at one joint holds here as well (28 and 42, 140 and 154, 236
// and 250, 348 and 362), but the lead before them varies from 24 to 38 frames.
constexpr SoundCue CUES_1003[] = {span(96, 450, 71, 37, 3), point(222, 22, 48, 10), point(376, 23, 50, 10), point(42, 8, 14, 10), point(28, 1, 14, 3), point(4, 14, 19, 10), point(154, 8, 23, 10), point(140, 0, 23, 3), point(114, 12, 11, 10), point(250, 8, 8, 10), point(236, 1, 8, 3), point(200, 19, 25, 10), point(362, 8, 29, 10), point(348, 0, 29, 3), point(310, 16, 5, 10)};
constexpr SoundCue CUES_1004[] = {point(194, 21, 48, 10), point(394, 20, 50, 10), point(78, 8, 8, 10), point(64, 1, 8, 3), point(38, 19, 25, 10), point(194, 8, 29, 10), point(180, 0, 29, 3), point(154, 16, 5, 10), point(312, 8, 14, 10), point(298, 1, 14, 3), point(272, 14, 19, 10), point(418, 8, 23, 10), point(404, 0, 23, 3), point(378, 12, 11, 10)};
// Same frames and sounds as CUES_1004 with the joints exchanged in pairs: 8 with 14, 23 with 29,
// 19 with 25 and 5 with 11. A timing change in one list needs the same change in the other to keep
// them matched.
constexpr SoundCue CUES_1005[] = {point(194, 21, 48, 10), point(394, 20, 50, 10), point(78, 8, 14, 10), point(64, 1, 14, 3), point(38, 19, 19, 10), point(194, 8, 23, 10), point(180, 0, 23, 3), point(154, 16, 11, 10), point(312, 8, 8, 10), point(298, 1, 8, 3), point(272, 14, 25, 10), point(418, 8, 29, 10), point(404, 0, 29, 3), point(378, 12, 5, 10)};
constexpr SoundCue CUES_1006[] = {point(4, 23, 35, 10), point(4, 19, 33, 10), span(156, 198, 34, 37, 10), point(66, 11, 23, 10), point(52, 3, 23, 3), point(10, 12, 11, 10), point(152, 3, 14, 3), point(140, 12, 19, 10)};
constexpr SoundCue CUES_1007[] = {span(2, 480, 72, 37, 4), point(60, 30, 3, 10), point(366, 11, 23, 10), point(352, 3, 23, 3), point(312, 12, 11, 10), point(438, 3, 14, 3), point(390, 12, 19, 10)};
// Both spans begin at 264 but end at 660 and 560, so they overlap for the whole of the shorter
// one. They are separate cues with their own sound, joint and range.
constexpr SoundCue CUES_1008[] = {span(264, 660, 72, 37, 4), span(264, 560, 31, 3, 7), point(280, 23, 35, 10), point(4, 14, 35, 10), point(204, 12, 35, 10), point(390, 16, 19, 10), point(390, 18, 25, 10), point(90, 23, 48, 10), point(270, 22, 50, 10), point(252, 8, 14, 10), point(252, 1, 14, 3), point(256, 8, 8, 10), point(256, 1, 8, 3)};
// Cues on the same frame are not duplicates. At frame 214 sound 25 goes to joint 11 while sounds
// 27 and 8 go to joint 33 with ranges 10 and 4.
constexpr SoundCue CUES_1010[] = {point(316, 23, 50, 10), point(200, 23, 50, 10), point(196, 23, 35, 10), point(196, 0, 11, 10), point(210, 24, 11, 4), point(214, 25, 11, 10), point(214, 27, 33, 10), point(214, 8, 33, 4), span(320, 480, 38, 37, 10), point(56, 8, 8, 10), point(42, 1, 8, 3), point(16, 14, 25, 10), point(100, 8, 14, 10), point(86, 1, 14, 3), point(60, 19, 19, 10), point(140, 8, 29, 10), point(126, 0, 29, 3), point(100, 12, 5, 10), point(194, 8, 23, 10), point(180, 0, 23, 3), point(154, 16, 11, 10), point(408, 9, 23, 10), point(394, 0, 23, 3), point(368, 16, 11, 10), point(426, 9, 14, 10), point(412, 1, 14, 3), point(386, 19, 19, 10), point(466, 9, 8, 10), point(452, 1, 8, 3), point(426, 14, 25, 10), point(506, 9, 29, 10), point(492, 0, 29, 3), point(466, 12, 5, 10), point(530, 1, 14, 3), point(504, 19, 19, 10), point(552, 0, 23, 3), point(526, 16, 11, 10)};
constexpr SoundCue CUES_1012[] = {span(6, 360, 71, 37, 3), point(24, 19, 3, 10), point(136, 20, 50, 10)};
// Frame 160 layers sounds 7 and 2 at the same joint and range, so only the sound number tells
// these two cues apart.
constexpr SoundCue CUES_1013[] = {point(6, 34, 37, 10), span(140, 300, 35, 37, 4), point(4, 13, 3, 10), point(274, 13, 3, 10), point(4, 21, 50, 10), point(150, 23, 48, 10), point(160, 7, 48, 10), point(160, 2, 48, 10), point(74, 8, 23, 10), point(60, 0, 23, 3), point(18, 19, 11, 10), point(508, 8, 23, 10), point(494, 0, 23, 3), point(454, 19, 11, 10)};
constexpr SoundCue CUES_1014[] = {span(246, 400, 78, 37, 10), point(142, 23, 35, 10), point(136, 0, 35, 10), point(136, 24, 35, 4), point(150, 25, 35, 10), point(150, 8, 35, 4), point(16, 18, 33, 10), point(186, 13, 3, 10), point(84, 8, 29, 10), point(70, 0, 29, 3), point(30, 14, 25, 10), point(250, 10, 29, 10), point(236, 0, 29, 3), point(196, 14, 25, 10), point(68, 22, 50, 10), point(88, 23, 48, 10), point(196, 20, 48, 10)};
constexpr SoundCue CUES_1015[] = {point(58, 38, 37, 10), point(320, 35, 37, 10), point(4, 15, 3, 10), point(290, 16, 3, 10), point(120, 10, 23, 10), point(106, 3, 23, 3), point(60, 12, 19, 10), point(280, 10, 29, 10), point(266, 0, 29, 3), point(246, 14, 25, 10), point(410, 10, 23, 10), point(396, 0, 23, 3), point(370, 19, 11, 10), point(476, 8, 14, 10), point(476, 1, 14, 3), point(480, 8, 8, 10), point(480, 1, 8, 3), point(510, 17, 3, 10), point(534, 24, 33, 10), point(506, 23, 50, 10)};
constexpr SoundCue CUES_1016[] = {point(200, 30, 37, 10), point(24, 10, 29, 10), point(10, 0, 29, 3), point(4, 14, 19, 10), point(164, 10, 23, 10), point(150, 0, 23, 3), point(144, 14, 25, 10), point(26, 20, 50, 10)};
constexpr SoundCue CUES_1020[] = {point(78, 9, 8, 10), point(64, 1, 8, 3), point(38, 14, 25, 10), point(164, 9, 14, 10), point(150, 1, 14, 3), point(124, 19, 19, 10), point(94, 23, 50, 10)};
// This list serves motions 1021 and 1027. It uses none of the joints that are exchanged between
// the lists of 1020 and 1026 or 1022 and 1028, so one copy fits both.
constexpr SoundCue CUES_1021[] = {span(288, 398, 78, 37, 3), point(4, 22, 48, 10), point(320, 23, 50, 10), point(4, 19, 33, 10), point(290, 19, 33, 10), point(4, 13, 3, 10), point(190, 15, 3, 10)};
constexpr SoundCue CUES_1022[] = {point(78, 8, 14, 10), point(64, 1, 14, 3), point(38, 19, 19, 10), point(138, 8, 8, 10), point(124, 1, 8, 3), point(98, 14, 25, 10), point(48, 22, 48, 10)};
constexpr SoundCue CUES_1023[] = {point(72, 8, 29, 10), point(58, 0, 29, 3), point(32, 16, 5, 10), point(154, 8, 23, 10), point(140, 0, 23, 3), point(114, 12, 11, 10), point(4, 22, 48, 10), point(42, 23, 50, 10)};
constexpr SoundCue CUES_1024[] = {point(82, 8, 29, 10), point(68, 0, 29, 3), point(42, 16, 5, 10), point(164, 8, 23, 10), point(150, 0, 23, 3), point(124, 12, 11, 10), point(248, 8, 8, 10), point(234, 1, 8, 3), point(208, 14, 25, 10), point(334, 8, 14, 10), point(320, 1, 14, 3), point(298, 19, 19, 10), point(56, 23, 50, 10), point(286, 23, 50, 10), point(144, 22, 48, 10)};
constexpr SoundCue CUES_1025[] = {point(74, 8, 23, 10), point(60, 0, 23, 3), point(34, 12, 11, 10), point(156, 8, 8, 10), point(142, 1, 8, 3), point(116, 14, 25, 10), point(204, 8, 14, 10), point(190, 1, 14, 3), point(164, 19, 19, 10), point(278, 8, 29, 10), point(264, 0, 29, 3), point(238, 16, 5, 10), point(358, 8, 23, 10), point(344, 0, 23, 3), point(318, 12, 11, 10), point(102, 23, 50, 10), point(340, 23, 50, 10), point(44, 22, 48, 10), point(244, 22, 48, 10)};
constexpr SoundCue CUES_1026[] = {point(78, 9, 14, 10), point(64, 1, 14, 3), point(38, 19, 19, 10), point(164, 9, 8, 10), point(150, 1, 8, 3), point(124, 14, 25, 10), point(94, 23, 50, 10)};
// Matches CUES_1022 frame for frame with joints 8 and 14, and 19 and 25, exchanged. Unlike in 1004
// and 1005, the sound follows the joint: 19 stays with joint 19 and 14 with joint 25. The lists
// from 1023 to 1025 pair with 1029 to 1031 in the same way, six codes apart.
constexpr SoundCue CUES_1028[] = {point(78, 8, 8, 10), point(64, 1, 8, 3), point(38, 14, 25, 10), point(138, 8, 14, 10), point(124, 1, 14, 3), point(98, 19, 19, 10), point(48, 22, 48, 10)};
constexpr SoundCue CUES_1029[] = {point(72, 8, 23, 10), point(58, 0, 23, 3), point(32, 12, 11, 10), point(154, 8, 29, 10), point(140, 0, 29, 3), point(114, 16, 5, 10), point(4, 22, 48, 10), point(42, 23, 50, 10)};
constexpr SoundCue CUES_1030[] = {point(82, 8, 23, 10), point(68, 0, 23, 3), point(42, 12, 11, 10), point(164, 8, 29, 10), point(150, 0, 29, 3), point(124, 16, 5, 10), point(248, 8, 14, 10), point(234, 1, 14, 3), point(208, 19, 19, 10), point(334, 8, 8, 10), point(320, 1, 8, 3), point(298, 14, 25, 10), point(56, 23, 50, 10), point(286, 23, 50, 10), point(144, 22, 48, 10)};
constexpr SoundCue CUES_1031[] = {point(74, 8, 29, 10), point(60, 0, 29, 3), point(34, 16, 5, 10), point(156, 8, 14, 10), point(142, 1, 14, 3), point(116, 19, 19, 10), point(204, 8, 8, 10), point(190, 1, 8, 3), point(164, 14, 25, 10), point(278, 8, 23, 10), point(264, 0, 23, 3), point(238, 12, 11, 10), point(358, 8, 29, 10), point(344, 0, 29, 3), point(318, 16, 5, 10), point(102, 23, 50, 10), point(340, 23, 50, 10), point(44, 22, 48, 10), point(244, 22, 48, 10)};
constexpr SoundCue CUES_1060[] = {span(228, 410, 70, 37, 10), point(178, 24, 35, 10), point(172, 25, 35, 4), point(172, 8, 35, 10), point(86, 8, 14, 10), point(72, 1, 14, 3), point(46, 19, 19, 10), point(164, 14, 19, 10), point(164, 16, 25, 10), point(340, 23, 50, 10), point(44, 22, 48, 10), point(228, 13, 33, 10), point(260, 19, 3, 10), point(72, 10, 29, 10)};
// The two spans use the same joint but do not overlap: sound 70 ends at frame 210 and sound 75
// begins at 260 with a smaller range value.
constexpr SoundCue CUES_1061[] = {span(4, 210, 70, 37, 10), span(260, 410, 75, 37, 4), point(96, 9, 14, 10), point(82, 1, 14, 3), point(56, 19, 19, 10), point(164, 9, 8, 10), point(150, 1, 8, 3), point(124, 14, 25, 10), point(234, 9, 23, 10), point(220, 0, 23, 3), point(194, 16, 11, 10), point(314, 9, 29, 10), point(300, 0, 29, 3), point(274, 12, 5, 10), point(56, 23, 50, 10), point(56, 22, 48, 10)};
constexpr SoundCue CUES_1062[] = {span(4, 210, 76, 37, 4), point(172, 23, 35, 10), point(56, 23, 50, 10), point(56, 22, 48, 10), point(4, 14, 3, 10), point(4, 19, 3, 10)};
constexpr SoundCue CUES_1063[] = {span(4, 284, 76, 37, 4), point(44, 23, 50, 10), point(44, 22, 48, 10), point(22, 9, 14, 10), point(8, 1, 14, 3), point(4, 14, 19, 10), point(28, 9, 29, 10), point(14, 0, 29, 3), point(4, 16, 5, 10), point(104, 9, 23, 10), point(90, 0, 23, 3), point(64, 16, 11, 10), point(180, 9, 14, 10), point(166, 1, 14, 3), point(140, 14, 19, 10), point(214, 8, 29, 10), point(200, 0, 29, 3), point(174, 16, 5, 10)};
constexpr SoundCue CUES_1064[] = {span(138, 188, 76, 37, 10), point(52, 8, 14, 10), point(252, 1, 14, 3), point(56, 8, 8, 10), point(56, 1, 8, 3)};
constexpr SoundCue CUES_1065[] = {span(4, 396, 73, 37, 4), point(38, 9, 23, 10), point(24, 0, 23, 3), point(4, 16, 11, 10), point(168, 9, 14, 10), point(154, 1, 14, 3), point(128, 19, 19, 10), point(180, 9, 8, 10), point(166, 1, 8, 3), point(140, 14, 25, 10), point(292, 9, 29, 10), point(278, 0, 29, 3), point(252, 12, 5, 10)};
constexpr SoundCue CUES_1067[] = {span(6, 628, 77, 37, 4), point(424, 25, 35, 10), point(340, 26, 19, 10), point(400, 25, 19, 4), point(400, 24, 19, 4), point(410, 24, 48, 4), point(216, 9, 23, 10), point(202, 0, 23, 3), point(174, 16, 11, 10), point(324, 23, 50, 10), point(320, 22, 48, 10)};
// The first four cues equal those of CUES_1062. The arrays are independent, so a change to the
// shared part has to be made in both.
constexpr SoundCue CUES_1068[] = {span(4, 210, 76, 37, 4), point(172, 23, 35, 10), point(56, 23, 50, 10), point(56, 22, 48, 10), point(88, 8, 14, 10), point(74, 1, 14, 3), point(48, 19, 19, 10), point(246, 9, 14, 10), point(232, 1, 14, 3), point(206, 19, 19, 10), point(60, 23, 50, 10), point(60, 22, 48, 10), point(48, 25, 14, 10)};

// Searched from the top, and no code occurs in two rows, so the order of rows does not affect the
// result. The counts come from sizeof and follow the arrays when cues are added. A code without a
// row, such as 1009 or 1011, produces no cues.
constexpr MotionCues MOTIONS[] = {
    {1001, 1001, CUES_1001, sizeof(CUES_1001) / sizeof(SoundCue)},
    {1002, 1002, CUES_1002, sizeof(CUES_1002) / sizeof(SoundCue)},
    {1003, 1003, CUES_1003, sizeof(CUES_1003) / sizeof(SoundCue)},
    {1004, 1004, CUES_1004, sizeof(CUES_1004) / sizeof(SoundCue)},
    {1005, 1005, CUES_1005, sizeof(CUES_1005) / sizeof(SoundCue)},
    {1006, 1006, CUES_1006, sizeof(CUES_1006) / sizeof(SoundCue)},
    {1007, 1007, CUES_1007, sizeof(CUES_1007) / sizeof(SoundCue)},
    {1008, 1008, CUES_1008, sizeof(CUES_1008) / sizeof(SoundCue)},
    {1010, 1010, CUES_1010, sizeof(CUES_1010) / sizeof(SoundCue)},
    {1012, 1012, CUES_1012, sizeof(CUES_1012) / sizeof(SoundCue)},
    {1013, 1013, CUES_1013, sizeof(CUES_1013) / sizeof(SoundCue)},
    {1014, 1014, CUES_1014, sizeof(CUES_1014) / sizeof(SoundCue)},
    {1015, 1015, CUES_1015, sizeof(CUES_1015) / sizeof(SoundCue)},
    {1016, 1016, CUES_1016, sizeof(CUES_1016) / sizeof(SoundCue)},
    {1020, 1020, CUES_1020, sizeof(CUES_1020) / sizeof(SoundCue)},
    {1021, 1027, CUES_1021, sizeof(CUES_1021) / sizeof(SoundCue)},
    {1022, 1022, CUES_1022, sizeof(CUES_1022) / sizeof(SoundCue)},
    {1023, 1023, CUES_1023, sizeof(CUES_1023) / sizeof(SoundCue)},
    {1024, 1024, CUES_1024, sizeof(CUES_1024) / sizeof(SoundCue)},
    {1025, 1025, CUES_1025, sizeof(CUES_1025) / sizeof(SoundCue)},
    {1026, 1026, CUES_1026, sizeof(CUES_1026) / sizeof(SoundCue)},
    {1028, 1028, CUES_1028, sizeof(CUES_1028) / sizeof(SoundCue)},
    {1029, 1029, CUES_1029, sizeof(CUES_1029) / sizeof(SoundCue)},
    {1030, 1030, CUES_1030, sizeof(CUES_1030) / sizeof(SoundCue)},
    {1031, 1031, CUES_1031, sizeof(CUES_1031) / sizeof(SoundCue)},
    {1060, 1060, CUES_1060, sizeof(CUES_1060) / sizeof(SoundCue)},
    {1061, 1061, CUES_1061, sizeof(CUES_1061) / sizeof(SoundCue)},
    {1062, 1062, CUES_1062, sizeof(CUES_1062) / sizeof(SoundCue)},
    {1063, 1063, CUES_1063, sizeof(CUES_1063) / sizeof(SoundCue)},
    {1064, 1064, CUES_1064, sizeof(CUES_1064) / sizeof(SoundCue)},
    {1065, 1065, CUES_1065, sizeof(CUES_1065) / sizeof(SoundCue)},
    {1067, 1067, CUES_1067, sizeof(CUES_1067) / sizeof(SoundCue)},
    {1068, 1068, CUES_1068, sizeof(CUES_1068) / sizeof(SoundCue)},
};

}  // namespace

// 0x09d218c0 em07_sound_cue_timeline: a0 the monster. 16-byte frame: s1 (the cue) +4, s0 (the
// monster) +8, ra +12.
constexpr kit::frame_layout FRAME_FRAME_RA_S0_S1{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}}};
KIT_BODY(em07_sound_cue_timeline) {
  KIT_BEGIN(em07_sound_cue_timeline);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0_S1);
  // The argument registers are reused for each call below, so the monster is kept in s0, which a
  // callee must preserve.
  reg(R_S0) = reg(R_A0);
  // The latch is read sign-extended and the motion id is not. This makes no difference for the
  // listed codes, 1001 to 1068, which are far below 0x8000.
  if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != kit::sext16(psp_load_u16(reg(R_S0) + EM07_MONSTER_EFFECT_MOTION))) {
    // Cleared only when the motion changes, so a value stored here by other code survives while
    // the same motion goes on.
    psp_store_u8(reg(R_S0) + EM07_MONSTER_MOTION_CHANGE_BYTE, 0);
    psp_store_u16(reg(R_S0) + EM07_MONSTER_EFFECT_MOTION, psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  // Any result other than 1 leaves the sound word at its earlier value; the cue search below runs
  // either way.
  if (reg(R_V0) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
    reg(R_A2) = BANK_MODE;
    KIT_CALL_NOADDR(2, eboot::sound_group_byte_get);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  for (const MotionCues& m : MOTIONS) {
    const u32 code = kit::sext16(psp_load_u16(reg(R_S0) + EM07_MONSTER_EFFECT_MOTION));
    // With the latch at 1027, the row for 1021 fails the first comparison and passes the second,
    // so it is not skipped.
    if (code != m.motion && code != m.other_motion) continue;
    // The index lives in s1, so the helpers must preserve it: the next cue is looked up from this
    // register after each call.
    for (reg(R_S1) = 0; reg(R_S1) < m.count; reg(R_S1) = kit::add(reg(R_S1), 1)) {
      const SoundCue& c = m.cues[reg(R_S1)];
      // Set again for each cue, because the previous helper call may have overwritten the argument
      // registers.
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = c.frame;
      // The two helpers take different layouts. A span puts its last frame in a2 and moves the
      // rest up by one: span(460, 588, 70, 37, 3) gives a1 = 460, a2 = 588, a3 = 70, t0 = 37 and
      // t1 = 3.
      if (c.last == POINT_CUE) {
        reg(R_A2) = c.sound;
        reg(R_A3) = c.joint;
        reg(R_T0) = c.range;
        KIT_CALL_NOADDR(3, game_task::actor_motion_frame_sound_ex);
      } else {
        reg(R_A2) = c.last;
        reg(R_A3) = c.sound;
        reg(R_T0) = c.joint;
        reg(R_T1) = c.range;
        reg(R_T2) = 0;
        KIT_CALL_NOADDR(4, game_task::actor_motion_frame_sound_c);
      }
    }
    // At most one row is played per call, so the rows after the match are not examined.
    break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em07
