// The em55 monster's motion sounds: the dispatcher that runs the sound-cue timeline of the
// layer-0 motion code, the 41 timelines and their shared epilogue. The dispatcher opens the frame
// (s1 = the monster, s0 = its own block) and jumps to the timeline the overlay's table gives for
// the code; a timeline runs its rows with that frame in place and ends in the epilogue, which
// releases the frame and returns to the dispatcher's caller. Main thread only, while em55 holds
// the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em55.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em55/em55_monster.h"
#include "game_records/em55/globals.h"

namespace game::em55 {
namespace {

using kit::reg;

// The frame is 16 bytes with ra, s1 and s0 in its top three words; offset 0 has no slot. Opening
// and both ways out rely on the same layout.
constexpr u32 FRAME = 16, RA_SLOT = 12, S1_SLOT = 8, S0_SLOT = 4;
// Belongs to entry 0 of the table, so it is subtracted before indexing: 1001 gives 0 and 1059
// gives 58.
constexpr u32 FIRST_CUE_CODE = 1001;
// Also the number of table words the dispatcher may read. It is larger than the 41 timelines, so
// the table entries cannot each have a timeline of their own.
constexpr u32 CUE_CODE_COUNT = 59;  // 1001 to 1059
// Third argument of the sound-group query whose result becomes the monster's sound bank word.
constexpr u32 BANK_MODE = 1;

// A timeline row: the routine it calls, its frame (a span's start and end), its cue or the two
// cues of a pick with their weights in eighths, the joint (a point row's point number), the range
// class and a span's window layer.
enum : u32 { PLAIN, RANGED, POINT, SPAN };
// One call's arguments in constant form. The helpers below fill it by position, so moving or
// inserting a member shifts values in each of them without a type error, all members being u32.
struct CueRow {
  // Which members are read depends on call: end and layer by SPAN alone, range by all but PLAIN. A
  // nonzero weight is what marks a pick, since cue 0 is a real choice in rows such as pick(58, 0,
  // 1, 26).
  u32 call, frame, end, cue, other, weight, other_weight, joint, range, layer;
};
// Range stays 0 because the plain call takes none; the weights stay 0 so that no draw is made.
constexpr CueRow plain(u32 frame, u32 cue, u32 joint) { return {PLAIN, frame, 0, cue, 0, 0, 0, joint, 0, 0}; }
// Four eighths each make up the whole, so a draw yields one of the two cues. The kind is PLAIN, so
// the drawn cue goes out as a plain row's would: pick(4, 58, 59, 31) calls with frame 4, cue 58 or
// 59 and joint 31.
constexpr CueRow pick(u32 frame, u32 cue, u32 other, u32 joint) {
  return {PLAIN, frame, 0, cue, other, 4, 4, joint, 0, 0};
}
// Two eighths each: half of the draws give no cue.
constexpr CueRow pick_quarter(u32 frame, u32 cue, u32 other, u32 joint) {
  // Weights 2 and 2 cover four of the eight parts. The result of the draw is passed on unchecked,
  // so the no-cue answer also reaches the frame call.
  return {PLAIN, frame, 0, cue, other, 2, 2, joint, 0, 0};
}
// The joint comes before the range, as in the call: ranged(44, 16, 26, 4) is frame 44, cue 16,
// joint 26, range class 4.
constexpr CueRow ranged(u32 frame, u32 cue, u32 joint, u32 range) {
  return {RANGED, frame, 0, cue, 0, 0, 0, joint, range, 0};
}
// The point number travels in the joint member, so point(182, 32, 1, 10) means point 1, not joint
// 1.
constexpr CueRow point(u32 frame, u32 cue, u32 point_number, u32 range) {
  return {POINT, frame, 0, cue, 0, 0, 0, point_number, range, 0};
}
// The layer is the third parameter but the last member, so the order changes here: span(10, 360,
// 0, 20, 2, 10) stores start 10, end 360, cue 20, joint 2, range 10 and layer 0.
constexpr CueRow span(u32 start, u32 end, u32 layer, u32 cue, u32 joint, u32 range) {
  return {SPAN, start, end, cue, 0, 0, 0, joint, range, layer};
}

// 0x09d21004: 4 rows
constexpr CueRow ROWS_09d21004[] = {
    pick(4, 58, 59, 31),
    pick(184, 60, 58, 31),
    pick(354, 59, 60, 31),
    pick(420, 58, 59, 31),
};
// 0x09d210cc: 19 rows
constexpr CueRow ROWS_09d210cc[] = {
    pick(4, 58, 59, 31),
    pick(184, 60, 58, 31),
    pick(354, 59, 60, 31),
    pick(44, 4, 5, 26),
    pick(150, 6, 7, 22),
    pick(252, 4, 5, 18),
    pick(356, 6, 7, 30),
    pick(4, 8, 9, 25),
    pick(110, 10, 11, 21),
    pick(212, 8, 9, 17),
    pick(316, 10, 11, 29),
    ranged(44, 16, 26, 4),
    ranged(150, 16, 22, 4),
    ranged(252, 16, 18, 4),
    ranged(356, 16, 30, 4),
    pick(44, 12, 13, 2),
    pick(150, 14, 15, 2),
    pick(252, 12, 13, 2),
    pick(356, 14, 15, 2),
};
// 0x09d21404: 19 rows
constexpr CueRow ROWS_09d21404[] = {
    pick(4, 58, 59, 31),
    pick(184, 60, 58, 31),
    pick(354, 59, 60, 31),
    pick(94, 6, 7, 30),
    pick(194, 4, 5, 18),
    pick(302, 6, 7, 22),
    pick(406, 4, 5, 26),
    pick(54, 10, 11, 29),
    pick(154, 8, 9, 17),
    pick(262, 10, 11, 21),
    pick(366, 8, 9, 29),
    ranged(94, 16, 26, 4),
    ranged(194, 16, 22, 4),
    ranged(302, 16, 18, 4),
    ranged(406, 16, 30, 4),
    pick(6, 14, 15, 2),
    pick(114, 12, 13, 2),
    pick(214, 14, 15, 2),
    pick(322, 12, 13, 2),
};
// 0x09d2173c: 16 rows
constexpr CueRow ROWS_09d2173c[] = {
    pick(38, 4, 5, 26),
    pick(142, 6, 7, 22),
    pick(246, 4, 5, 18),
    pick(350, 6, 7, 30),
    pick(4, 8, 9, 25),
    pick(124, 10, 11, 21),
    pick(212, 8, 9, 17),
    pick(316, 10, 11, 29),
    ranged(38, 16, 26, 4),
    ranged(142, 16, 22, 4),
    ranged(246, 16, 18, 4),
    ranged(350, 16, 30, 4),
    pick(50, 14, 15, 2),
    pick(150, 12, 13, 2),
    pick(246, 14, 15, 2),
    pick(360, 12, 13, 2),
};
// 0x09d219e4: 16 rows
constexpr CueRow ROWS_09d219e4[] = {
    pick(38, 4, 5, 18),
    pick(142, 6, 7, 30),
    pick(246, 4, 5, 26),
    pick(350, 6, 7, 22),
    pick(4, 8, 9, 17),
    pick(124, 10, 11, 29),
    pick(212, 8, 9, 25),
    pick(316, 10, 11, 29),
    ranged(38, 16, 18, 4),
    ranged(142, 16, 30, 4),
    ranged(246, 16, 26, 4),
    ranged(350, 16, 22, 4),
    pick(50, 14, 15, 2),
    pick(150, 12, 13, 2),
    pick(246, 14, 15, 2),
    pick(360, 12, 13, 2),
};
// 0x09d21c8c: 29 rows
constexpr CueRow ROWS_09d21c8c[] = {
    ranged(4, 81, 31, 10),
    ranged(208, 82, 31, 10),
    ranged(380, 83, 31, 10),
    plain(40, 17, 2),
    plain(190, 19, 2),
    span(10, 360, 0, 20, 2, 10),
    plain(338, 12, 24),
    plain(338, 15, 16),
    plain(360, 9, 28),
    plain(360, 10, 20),
    pick(70, 4, 5, 26),
    pick(140, 4, 5, 18),
    pick(210, 6, 7, 30),
    pick(280, 6, 7, 22),
    ranged(70, 16, 26, 4),
    ranged(140, 16, 18, 4),
    ranged(210, 16, 30, 4),
    ranged(280, 16, 22, 4),
    pick(30, 23, 24, 25),
    pick(108, 23, 24, 17),
    pick(186, 23, 24, 29),
    pick(260, 23, 24, 21),
    pick(368, 21, 22, 24),
    pick(440, 21, 22, 16),
    pick(174, 21, 22, 2),
    pick(72, 8, 9, 17),
    pick(142, 10, 11, 29),
    pick(212, 8, 9, 25),
    pick(282, 10, 11, 17),
};
// 0x09d220a4: 11 rows
constexpr CueRow ROWS_09d220a4[] = {
    ranged(40, 80, 31, 10),
    plain(10, 19, 14),
    point(152, 17, 0, 10),
    pick(306, 14, 15, 2),
    pick(18, 8, 9, 25),
    pick(58, 0, 1, 26),
    ranged(58, 16, 26, 4),
    pick(40, 12, 13, 9),
    plain(140, 25, 10),
    ranged(160, 39, 10, 10),
    pick(276, 12, 13, 9),
};
// 0x09d22224: 12 rows
constexpr CueRow ROWS_09d22224[] = {
    ranged(40, 80, 31, 10),
    plain(10, 19, 14),
    point(152, 17, 0, 10),
    pick(306, 14, 15, 2),
    pick(18, 8, 9, 17),
    pick(58, 0, 1, 18),
    ranged(58, 16, 18, 4),
    pick(40, 12, 13, 5),
    plain(140, 25, 6),
    ranged(160, 39, 6, 10),
    ranged(160, 16, 18, 4),
    pick(276, 12, 13, 5),
};
// 0x09d223bc: 31 rows
constexpr CueRow ROWS_09d223bc[] = {
    ranged(4, 81, 31, 10),
    ranged(40, 84, 31, 10),
    ranged(340, 83, 31, 10),
    pick(4, 12, 13, 2),
    pick(138, 14, 15, 2),
    pick(224, 12, 13, 2),
    pick(302, 14, 15, 2),
    point(130, 31, 0, 10),
    point(210, 31, 0, 10),
    point(288, 31, 0, 10),
    point(384, 32, 0, 10),
    pick(58, 29, 30, 6),
    pick(126, 29, 30, 10),
    pick(206, 29, 30, 6),
    ranged(58, 16, 18, 4),
    ranged(126, 16, 18, 4),
    ranged(206, 16, 18, 4),
    pick(98, 0, 1, 26),
    pick(176, 2, 3, 22),
    pick(256, 0, 1, 18),
    pick(346, 2, 3, 30),
    ranged(98, 16, 26, 4),
    ranged(176, 16, 18, 4),
    ranged(256, 16, 30, 4),
    ranged(346, 16, 22, 4),
    pick(4, 10, 11, 4),
    pick(12, 10, 11, 8),
    pick(58, 8, 9, 25),
    pick(138, 10, 11, 21),
    pick(220, 8, 9, 17),
    pick(310, 10, 11, 29),
};
// 0x09d22844: 19 rows
constexpr CueRow ROWS_09d22844[] = {
    ranged(4, 81, 31, 10),
    ranged(110, 85, 31, 10),
    point(380, 35, 0, 10),
    point(340, 36, 0, 10),
    pick(88, 29, 30, 10),
    pick(158, 29, 30, 10),
    ranged(88, 16, 30, 4),
    ranged(158, 16, 22, 4),
    pick(4, 10, 11, 4),
    pick(118, 10, 11, 9),
    pick(140, 2, 3, 30),
    pick(238, 2, 3, 22),
    ranged(140, 16, 30, 4),
    ranged(238, 16, 22, 4),
    pick(124, 10, 11, 29),
    pick(222, 10, 11, 21),
    point(182, 32, 1, 10),
    point(182, 34, 2, 10),
    point(244, 17, 0, 10),
};
// 0x09d22ad4: 15 rows
constexpr CueRow ROWS_09d22ad4[] = {
    ranged(210, 87, 31, 10),
    point(4, 37, 0, 10),
    point(4, 38, 0, 10),
    point(14, 32, 0, 10),
    point(150, 32, 0, 10),
    point(76, 9, 1, 10),
    point(78, 11, 2, 10),
    point(164, 8, 0, 10),
    plain(34, 18, 2),
    pick(36, 21, 22, 24),
    pick(40, 21, 22, 16),
    pick(210, 21, 23, 24),
    pick(216, 22, 24, 16),
    pick(216, 12, 13, 9),
    pick(220, 12, 14, 5),
};
// 0x09d22cd0: 13 rows
constexpr CueRow ROWS_09d22cd0[] = {
    ranged(10, 81, 31, 10),
    pick(168, 2, 3, 30),
    pick(268, 2, 3, 22),
    ranged(168, 16, 30, 4),
    ranged(268, 16, 22, 4),
    pick(140, 10, 11, 29),
    pick(230, 10, 11, 21),
    plain(190, 28, 6),
    plain(290, 28, 10),
    pick(234, 10, 11, 5),
    pick(324, 10, 11, 9),
    plain(206, 34, 14),
    plain(324, 32, 14),
};
// 0x09d22e90: 28 rows
constexpr CueRow ROWS_09d22e90[] = {
    ranged(4, 80, 31, 10),
    ranged(312, 81, 31, 10),
    ranged(210, 47, 31, 10),
    plain(10, 19, 14),
    plain(236, 19, 14),
    plain(70, 52, 6),
    plain(134, 25, 10),
    plain(140, 25, 6),
    pick(266, 14, 15, 9),
    pick(280, 14, 15, 5),
    plain(142, 39, 10),
    plain(152, 51, 6),
    ranged(142, 16, 22, 4),
    ranged(152, 16, 22, 4),
    pick(34, 12, 13, 25),
    pick(66, 14, 15, 21),
    pick(40, 12, 13, 17),
    pick(74, 14, 15, 29),
    pick(170, 8, 9, 24),
    pick(174, 10, 11, 16),
    pick(182, 8, 9, 20),
    pick(186, 10, 11, 28),
    pick(220, 8, 9, 25),
    pick(246, 10, 11, 21),
    pick(228, 8, 9, 17),
    pick(250, 10, 11, 29),
    point(128, 18, 0, 10),
    point(194, 31, 0, 10),
};
// 0x09d2326c: 21 rows
constexpr CueRow ROWS_09d2326c[] = {
    ranged(4, 89, 31, 10),
    plain(4, 51, 2),
    plain(16, 53, 2),
    plain(40, 54, 2),
    ranged(124, 43, 31, 10),
    point(52, 31, 0, 10),
    point(202, 32, 0, 10),
    pick(56, 4, 5, 26),
    pick(74, 4, 5, 18),
    pick(122, 2, 3, 22),
    pick(176, 0, 1, 18),
    pick(236, 0, 1, 26),
    pick(286, 2, 3, 30),
    ranged(122, 16, 22, 4),
    ranged(176, 16, 18, 4),
    ranged(236, 16, 26, 4),
    ranged(286, 16, 30, 4),
    pick(106, 8, 9, 21),
    pick(160, 12, 13, 17),
    pick(220, 12, 13, 25),
    pick(270, 12, 13, 29),
};
// 0x09d23550: 12 rows
constexpr CueRow ROWS_09d23550[] = {
    ranged(4, 88, 31, 10),
    ranged(124, 43, 31, 10),
    plain(4, 51, 2),
    pick(48, 0, 1, 26),
    ranged(48, 16, 26, 4),
    pick(8, 8, 9, 25),
    pick(16, 8, 9, 17),
    pick(62, 8, 9, 29),
    pick(108, 12, 13, 17),
    pick(202, 12, 13, 21),
    point(80, 34, 0, 10),
    point(216, 32, 0, 10),
};
// 0x09d23704: 20 rows
constexpr CueRow ROWS_09d23704[] = {
    ranged(4, 90, 31, 10),
    plain(4, 51, 2),
    ranged(96, 39, 14, 10),
    plain(122, 54, 2),
    pick(60, 0, 1, 26),
    pick(134, 0, 1, 26),
    ranged(60, 16, 26, 4),
    ranged(134, 16, 26, 4),
    pick(116, 29, 30, 10),
    ranged(116, 16, 10, 10),
    plain(102, 25, 6),
    pick(12, 8, 9, 9),
    point(22, 33, 0, 10),
    point(138, 32, 0, 10),
    pick(82, 8, 9, 25),
    pick(18, 14, 15, 21),
    pick(106, 10, 11, 21),
    pick(90, 8, 9, 17),
    pick(12, 14, 15, 29),
    pick(116, 10, 11, 29),
};
// 0x09d239d0: 5 rows
constexpr CueRow ROWS_09d239d0[] = {
    ranged(4, 95, 31, 10),
    pick_quarter(18, 12, 22, 25),
    pick_quarter(24, 14, 23, 21),
    pick_quarter(122, 13, 23, 17),
    pick_quarter(130, 15, 22, 29),
};
// 0x09d23ab0: 26 rows
constexpr CueRow ROWS_09d23ab0[] = {
    ranged(4, 82, 31, 10),
    ranged(244, 87, 31, 10),
    plain(152, 19, 2),
    pick(238, 0, 1, 26),
    ranged(238, 16, 26, 10),
    pick(256, 8, 9, 25),
    pick(338, 0, 1, 18),
    ranged(338, 16, 18, 10),
    pick(340, 8, 9, 17),
    pick(24, 23, 24, 25),
    pick(108, 23, 24, 17),
    pick(104, 23, 24, 29),
    pick(56, 23, 24, 21),
    pick(350, 23, 24, 17),
    pick(48, 21, 22, 25),
    pick(100, 21, 22, 17),
    pick(108, 21, 22, 29),
    pick(24, 21, 22, 21),
    point(320, 32, 0, 10),
    point(400, 34, 0, 10),
    plain(76, 28, 6),
    plain(124, 30, 6),
    ranged(124, 16, 6, 10),
    plain(198, 28, 10),
    pick(76, 12, 13, 29),
    pick(198, 8, 9, 29),
};
// 0x09d23e80: 24 rows
constexpr CueRow ROWS_09d23e80[] = {
    ranged(4, 82, 31, 10),
    plain(4, 19, 2),
    plain(144, 18, 2),
    pick(36, 4, 5, 26),
    pick(86, 6, 7, 22),
    pick(136, 4, 5, 18),
    pick(186, 6, 7, 30),
    pick(4, 8, 9, 25),
    pick(62, 10, 11, 21),
    pick(102, 8, 9, 17),
    pick(168, 10, 11, 29),
    pick(160, 12, 13, 25),
    pick(92, 14, 15, 21),
    pick(102, 12, 13, 17),
    pick(168, 14, 15, 29),
    ranged(36, 16, 26, 4),
    ranged(86, 16, 22, 4),
    ranged(136, 16, 18, 4),
    ranged(186, 16, 30, 4),
    point(210, 32, 0, 10),
    pick(32, 21, 22, 25),
    pick(36, 21, 22, 17),
    pick(28, 21, 22, 29),
    pick(34, 21, 22, 21),
};
// 0x09d24240: 4 rows
constexpr CueRow ROWS_09d24240[] = {
    pick(4, 58, 59, 31),
    pick(184, 60, 58, 31),
    pick(354, 59, 60, 31),
    pick(420, 58, 59, 31),
};
// 0x09d24308: 19 rows
constexpr CueRow ROWS_09d24308[] = {
    pick(4, 58, 59, 31),
    pick(184, 60, 58, 31),
    pick(354, 59, 60, 31),
    pick(46, 4, 5, 26),
    pick(150, 6, 7, 22),
    pick(254, 4, 5, 18),
    pick(358, 6, 7, 30),
    pick(12, 8, 9, 24),
    pick(116, 10, 11, 20),
    pick(220, 8, 9, 16),
    pick(324, 10, 11, 28),
    ranged(46, 16, 26, 4),
    ranged(150, 16, 22, 4),
    ranged(254, 16, 18, 4),
    ranged(358, 16, 30, 4),
    pick(60, 14, 15, 2),
    pick(164, 12, 13, 2),
    pick(234, 14, 15, 2),
    pick(338, 12, 13, 2),
};
// 0x09d24640: 19 rows
constexpr CueRow ROWS_09d24640[] = {
    pick(4, 58, 59, 31),
    pick(184, 60, 58, 31),
    pick(354, 59, 60, 31),
    pick(92, 6, 7, 30),
    pick(196, 4, 5, 18),
    pick(300, 6, 7, 22),
    pick(404, 4, 5, 26),
    pick(62, 10, 11, 29),
    pick(166, 8, 9, 17),
    pick(270, 10, 11, 21),
    pick(374, 8, 9, 29),
    ranged(92, 16, 26, 4),
    ranged(196, 16, 22, 4),
    ranged(300, 16, 18, 4),
    ranged(404, 16, 30, 4),
    pick(6, 14, 15, 2),
    pick(114, 12, 13, 2),
    pick(214, 14, 15, 2),
    pick(322, 12, 13, 2),
};
// 0x09d24978: 16 rows
constexpr CueRow ROWS_09d24978[] = {
    pick(38, 4, 5, 26),
    pick(142, 6, 7, 22),
    pick(246, 4, 5, 18),
    pick(350, 6, 7, 30),
    pick(4, 8, 9, 25),
    pick(124, 10, 11, 21),
    pick(212, 8, 9, 17),
    pick(316, 10, 11, 29),
    ranged(38, 16, 26, 4),
    ranged(142, 16, 22, 4),
    ranged(246, 16, 18, 4),
    ranged(350, 16, 30, 4),
    pick(50, 14, 15, 2),
    pick(150, 12, 13, 2),
    pick(246, 14, 15, 2),
    pick(360, 12, 13, 2),
};
// 0x09d24c20: 16 rows
constexpr CueRow ROWS_09d24c20[] = {
    pick(38, 4, 5, 18),
    pick(142, 6, 7, 30),
    pick(246, 4, 5, 26),
    pick(350, 6, 7, 22),
    pick(4, 8, 9, 17),
    pick(124, 10, 11, 29),
    pick(212, 8, 9, 25),
    pick(316, 10, 11, 21),
    ranged(38, 16, 18, 4),
    ranged(142, 16, 30, 4),
    ranged(246, 16, 26, 4),
    ranged(350, 16, 22, 4),
    pick(50, 14, 15, 2),
    pick(150, 12, 13, 2),
    pick(246, 14, 15, 2),
    pick(360, 12, 13, 2),
};
// 0x09d24ec8: 38 rows
constexpr CueRow ROWS_09d24ec8[] = {
    ranged(4, 82, 31, 10),
    ranged(284, 43, 31, 10),
    span(4, 356, 0, 20, 2, 10),
    plain(148, 17, 2),
    plain(256, 18, 2),
    pick(138, 0, 1, 18),
    pick(240, 2, 3, 26),
    pick(338, 0, 1, 22),
    pick(438, 2, 3, 30),
    ranged(138, 16, 26, 4),
    ranged(240, 16, 22, 4),
    ranged(338, 16, 18, 4),
    ranged(438, 16, 30, 4),
    pick(114, 8, 9, 17),
    pick(216, 10, 11, 25),
    pick(314, 8, 9, 21),
    pick(414, 10, 11, 29),
    pick(260, 12, 13, 17),
    pick(262, 14, 15, 25),
    pick(450, 8, 9, 25),
    pick(170, 12, 13, 21),
    pick(362, 8, 9, 21),
    pick(170, 14, 15, 29),
    pick(242, 10, 11, 29),
    pick(460, 10, 11, 29),
    pick(78, 23, 24, 17),
    pick(90, 23, 24, 29),
    pick(106, 23, 24, 21),
    point(156, 33, 0, 10),
    point(234, 31, 0, 10),
    point(256, 34, 0, 10),
    point(336, 32, 0, 10),
    point(456, 31, 0, 10),
    point(526, 31, 0, 10),
    pick(166, 12, 13, 10),
    pick(170, 14, 15, 6),
    pick(392, 8, 9, 10),
    pick(426, 8, 9, 6),
};
// 0x09d25488: 29 rows
constexpr CueRow ROWS_09d25488[] = {
    ranged(4, 84, 31, 10),
    plain(10, 19, 14),
    plain(130, 52, 6),
    plain(194, 25, 10),
    plain(200, 25, 6),
    pick(8, 14, 15, 9),
    pick(14, 14, 15, 5),
    pick(240, 8, 9, 10),
    pick(246, 10, 11, 6),
    pick(308, 12, 13, 9),
    pick(314, 14, 15, 5),
    pick(112, 12, 13, 25),
    pick(128, 14, 15, 21),
    pick(124, 12, 13, 17),
    pick(116, 14, 15, 29),
    pick(190, 8, 9, 24),
    pick(194, 10, 11, 16),
    pick(202, 8, 9, 20),
    pick(206, 10, 11, 28),
    pick(290, 8, 9, 25),
    pick(294, 10, 11, 17),
    pick(302, 8, 9, 21),
    pick(306, 10, 11, 29),
    point(128, 18, 0, 10),
    point(194, 33, 0, 10),
    point(260, 31, 0, 10),
    point(334, 31, 0, 10),
    plain(208, 39, 6),
    ranged(210, 16, 6, 4),
};
// 0x09d258e4: 27 rows
constexpr CueRow ROWS_09d258e4[] = {
    ranged(4, 81, 31, 10),
    ranged(40, 84, 31, 10),
    plain(150, 25, 10),
    plain(164, 25, 6),
    pick(98, 0, 1, 26),
    pick(176, 2, 3, 22),
    pick(256, 0, 1, 18),
    pick(346, 2, 3, 30),
    ranged(98, 16, 26, 4),
    ranged(176, 16, 18, 4),
    ranged(256, 16, 30, 4),
    ranged(346, 16, 22, 4),
    point(130, 31, 0, 10),
    point(210, 31, 0, 10),
    point(288, 31, 0, 10),
    point(384, 32, 0, 10),
    ranged(340, 43, 31, 10),
    pick(4, 12, 13, 2),
    pick(138, 14, 15, 2),
    pick(224, 12, 13, 2),
    pick(302, 14, 15, 2),
    pick(44, 10, 11, 4),
    pick(118, 10, 11, 8),
    pick(58, 8, 9, 25),
    pick(138, 10, 11, 21),
    pick(220, 8, 9, 17),
    pick(310, 10, 11, 29),
};
// 0x09d25cbc: 23 rows
constexpr CueRow ROWS_09d25cbc[] = {
    ranged(4, 81, 31, 10),
    ranged(110, 85, 31, 10),
    point(380, 35, 0, 10),
    point(340, 36, 0, 10),
    pick(40, 12, 13, 25),
    pick(36, 14, 15, 21),
    pick(40, 12, 13, 17),
    pick(36, 14, 15, 29),
    pick(88, 29, 30, 10),
    pick(158, 29, 30, 10),
    ranged(88, 16, 30, 4),
    ranged(158, 16, 22, 4),
    pick(4, 10, 11, 4),
    pick(118, 10, 11, 9),
    pick(140, 2, 3, 30),
    pick(238, 2, 3, 22),
    ranged(140, 16, 30, 4),
    ranged(238, 16, 22, 4),
    pick(124, 10, 11, 29),
    pick(222, 10, 11, 21),
    point(182, 32, 1, 10),
    point(182, 34, 2, 10),
    point(244, 17, 0, 10),
};
// 0x09d2600c: 15 rows
constexpr CueRow ROWS_09d2600c[] = {
    ranged(210, 87, 31, 10),
    point(4, 37, 0, 10),
    point(4, 38, 0, 10),
    point(14, 32, 0, 10),
    point(150, 32, 0, 10),
    point(76, 9, 1, 10),
    point(78, 11, 2, 10),
    point(164, 8, 0, 10),
    plain(34, 18, 2),
    pick(36, 21, 22, 24),
    pick(40, 21, 22, 16),
    pick(210, 21, 23, 24),
    pick(216, 22, 24, 16),
    pick(216, 12, 13, 9),
    pick(220, 12, 14, 5),
};
// 0x09d26208: 15 rows
constexpr CueRow ROWS_09d26208[] = {
    ranged(10, 81, 31, 10),
    plain(10, 19, 2),
    plain(380, 21, 2),
    pick(168, 2, 3, 30),
    pick(268, 2, 3, 22),
    ranged(168, 16, 30, 4),
    ranged(268, 16, 22, 4),
    pick(140, 10, 11, 29),
    pick(230, 10, 11, 21),
    plain(190, 28, 6),
    plain(290, 28, 10),
    pick(234, 10, 11, 5),
    pick(324, 10, 11, 9),
    plain(206, 34, 14),
    plain(324, 32, 14),
};
// 0x09d263f0: 15 rows
constexpr CueRow ROWS_09d263f0[] = {
    ranged(4, 88, 31, 10),
    plain(4, 51, 2),
    pick(34, 2, 3, 30),
    pick(64, 2, 3, 22),
    ranged(34, 16, 30, 4),
    ranged(64, 16, 22, 4),
    pick(28, 10, 11, 29),
    pick(56, 10, 11, 21),
    pick(18, 12, 13, 25),
    pick(24, 12, 13, 17),
    point(6, 33, 0, 10),
    point(50, 31, 0, 10),
    plain(12, 28, 10),
    plain(12, 29, 6),
    plain(28, 52, 6),
};
// 0x09d265e0: 27 rows
constexpr CueRow ROWS_09d265e0[] = {
    ranged(4, 89, 31, 10),
    plain(4, 51, 2),
    plain(28, 53, 30),
    plain(40, 54, 2),
    ranged(124, 43, 31, 10),
    point(52, 31, 0, 10),
    point(202, 32, 0, 10),
    plain(4, 52, 26),
    plain(108, 52, 18),
    plain(90, 52, 26),
    pick(290, 21, 22, 2),
    pick(56, 0, 1, 26),
    pick(74, 0, 1, 18),
    pick(122, 2, 3, 22),
    pick(176, 0, 1, 18),
    pick(236, 0, 1, 26),
    pick(286, 2, 3, 30),
    ranged(56, 16, 26, 4),
    ranged(74, 16, 18, 4),
    ranged(122, 16, 22, 4),
    ranged(176, 16, 18, 4),
    ranged(236, 16, 26, 4),
    ranged(286, 16, 30, 4),
    pick(106, 8, 9, 21),
    pick(160, 12, 13, 17),
    pick(220, 12, 13, 25),
    pick(270, 12, 13, 29),
};
// 0x09d26960: 16 rows
constexpr CueRow ROWS_09d26960[] = {
    ranged(4, 88, 31, 10),
    ranged(124, 43, 31, 10),
    plain(4, 51, 2),
    pick(216, 21, 22, 2),
    pick(48, 0, 1, 26),
    ranged(48, 16, 26, 4),
    pick(8, 8, 9, 25),
    pick(16, 8, 9, 17),
    pick(62, 8, 9, 29),
    pick(108, 12, 13, 18),
    pick(202, 12, 13, 30),
    plain(4, 52, 26),
    plain(80, 52, 18),
    plain(96, 52, 26),
    point(80, 34, 0, 10),
    point(216, 32, 0, 10),
};
// 0x09d26b80: 28 rows
constexpr CueRow ROWS_09d26b80[] = {
    ranged(4, 90, 31, 10),
    plain(4, 51, 2),
    plain(86, 17, 2),
    ranged(122, 39, 14, 10),
    plain(108, 51, 2),
    plain(138, 54, 2),
    pick(24, 23, 24, 25),
    pick(108, 23, 24, 17),
    pick(104, 23, 24, 29),
    pick(56, 23, 24, 21),
    pick(48, 21, 22, 25),
    pick(100, 21, 22, 17),
    pick(108, 21, 22, 29),
    pick(24, 21, 22, 21),
    pick(18, 8, 9, 9),
    pick(26, 8, 9, 5),
    plain(112, 25, 6),
    plain(118, 25, 10),
    plain(134, 29, 10),
    plain(138, 30, 6),
    point(31, 33, 0, 10),
    point(128, 34, 0, 10),
    pick(140, 8, 9, 25),
    pick(144, 10, 11, 21),
    pick(148, 8, 9, 17),
    pick(152, 10, 11, 29),
    point(108, 29, 0, 10),
    point(108, 30, 0, 10),
};
// 0x09d26f58: 7 rows
constexpr CueRow ROWS_09d26f58[] = {
    ranged(4, 95, 31, 10),
    pick_quarter(18, 12, 22, 25),
    pick_quarter(24, 14, 23, 21),
    pick_quarter(122, 13, 23, 17),
    pick_quarter(130, 15, 22, 29),
    pick_quarter(68, 13, 23, 5),
    pick_quarter(96, 15, 22, 9),
};
// 0x09d27098: 32 rows
constexpr CueRow ROWS_09d27098[] = {
    ranged(4, 82, 31, 10),
    ranged(244, 47, 31, 10),
    plain(152, 19, 2),
    pick(80, 29, 30, 10),
    pick(124, 29, 30, 6),
    ranged(80, 16, 10, 4),
    ranged(124, 16, 6, 4),
    pick(4, 8, 9, 9),
    pick(4, 12, 13, 5),
    pick(80, 8, 9, 5),
    plain(86, 28, 6),
    plain(198, 28, 10),
    plain(248, 28, 6),
    pick(206, 8, 9, 9),
    pick(216, 12, 13, 5),
    pick(238, 0, 1, 30),
    ranged(238, 16, 30, 4),
    pick(256, 8, 9, 29),
    pick(338, 0, 1, 18),
    ranged(338, 16, 18, 4),
    pick(340, 8, 9, 17),
    pick(24, 23, 24, 25),
    pick(108, 23, 24, 17),
    pick(104, 23, 24, 29),
    pick(56, 23, 24, 21),
    pick(350, 23, 24, 17),
    pick(48, 21, 22, 25),
    pick(100, 21, 22, 17),
    pick(108, 21, 22, 29),
    pick(24, 21, 22, 21),
    point(320, 32, 0, 10),
    point(400, 34, 0, 10),
};
// 0x09d27570: 20 rows
constexpr CueRow ROWS_09d27570[] = {
    ranged(4, 88, 31, 10),
    ranged(100, 43, 31, 10),
    plain(4, 51, 2),
    pick(64, 0, 1, 26),
    ranged(64, 16, 26, 4),
    pick(186, 0, 1, 26),
    ranged(186, 16, 26, 4),
    pick(20, 8, 9, 26),
    pick(152, 12, 13, 26),
    pick(40, 8, 9, 10),
    pick(16, 12, 13, 5),
    pick(40, 12, 13, 29),
    pick(20, 23, 24, 18),
    pick(20, 21, 22, 22),
    pick(40, 21, 22, 17),
    pick(76, 23, 24, 21),
    pick(160, 21, 22, 29),
    pick(120, 21, 22, 21),
    point(58, 33, 0, 10),
    point(64, 32, 0, 10),
};
// 0x09d2788c: 20 rows
constexpr CueRow ROWS_09d2788c[] = {
    ranged(4, 88, 31, 10),
    ranged(100, 43, 31, 10),
    plain(4, 51, 2),
    pick(64, 0, 1, 18),
    ranged(64, 16, 18, 4),
    pick(186, 0, 1, 18),
    ranged(186, 16, 18, 4),
    pick(20, 8, 9, 18),
    pick(152, 12, 13, 18),
    pick(40, 8, 9, 6),
    pick(16, 12, 13, 9),
    pick(40, 12, 13, 21),
    pick(20, 23, 24, 26),
    pick(20, 21, 22, 30),
    pick(40, 21, 22, 25),
    pick(76, 23, 24, 29),
    pick(160, 21, 22, 21),
    pick(120, 21, 22, 29),
    point(58, 33, 0, 10),
    point(64, 32, 0, 10),
};
// 0x09d27ba8: 20 rows
constexpr CueRow ROWS_09d27ba8[] = {
    ranged(4, 88, 31, 10),
    ranged(100, 43, 31, 10),
    plain(4, 51, 2),
    pick(64, 0, 1, 30),
    ranged(64, 16, 30, 4),
    pick(186, 0, 1, 30),
    ranged(186, 16, 30, 4),
    pick(20, 8, 9, 30),
    pick(152, 12, 13, 30),
    pick(40, 8, 9, 10),
    pick(16, 12, 13, 5),
    pick(40, 12, 13, 29),
    pick(20, 23, 24, 18),
    pick(20, 21, 22, 22),
    pick(40, 21, 22, 17),
    pick(76, 23, 24, 21),
    pick(160, 21, 22, 29),
    pick(120, 21, 22, 21),
    point(58, 54, 0, 10),
    point(64, 32, 0, 10),
};
// 0x09d27ec4: 20 rows
constexpr CueRow ROWS_09d27ec4[] = {
    ranged(4, 88, 31, 10),
    ranged(100, 43, 31, 10),
    plain(4, 51, 2),
    pick(64, 0, 1, 22),
    ranged(64, 16, 22, 4),
    pick(186, 0, 1, 22),
    ranged(186, 16, 22, 4),
    pick(20, 8, 9, 22),
    pick(152, 12, 13, 22),
    pick(40, 8, 9, 6),
    pick(16, 12, 13, 9),
    pick(40, 12, 13, 21),
    pick(20, 23, 24, 26),
    pick(20, 21, 22, 30),
    pick(40, 21, 22, 25),
    pick(76, 23, 24, 29),
    pick(160, 21, 22, 21),
    pick(120, 21, 22, 29),
    point(58, 54, 0, 10),
    point(64, 32, 0, 10),
};
// 0x09d281e0: 41 rows
constexpr CueRow ROWS_09d281e0[] = {
    ranged(4, 50, 2, 10),
    plain(4, 51, 2),
    ranged(40, 19, 2, 10),
    pick(14, 10, 11, 29),
    pick(24, 10, 11, 21),
    pick(42, 8, 9, 17),
    pick(68, 8, 9, 25),
    plain(166, 53, 26),
    plain(166, 17, 18),
    ranged(320, 48, 2, 10),
    ranged(220, 39, 2, 10),
    ranged(220, 54, 14, 10),
    ranged(418, 39, 2, 10),
    ranged(424, 54, 14, 10),
    ranged(244, 95, 31, 10),
    ranged(362, 52, 31, 10),
    pick(252, 10, 11, 29),
    pick(262, 10, 11, 21),
    pick(226, 8, 9, 17),
    pick(232, 8, 9, 25),
    pick(256, 23, 24, 25),
    pick(266, 23, 24, 17),
    pick(248, 23, 24, 29),
    pick(254, 23, 24, 21),
    pick(300, 21, 22, 25),
    pick(304, 21, 22, 17),
    pick(312, 21, 22, 29),
    pick(320, 21, 22, 21),
    pick(560, 21, 22, 29),
    pick(568, 21, 22, 21),
    plain(226, 4, 18),
    plain(226, 5, 26),
    ranged(226, 16, 30, 4),
    plain(400, 29, 10),
    plain(420, 30, 6),
    plain(480, 4, 22),
    ranged(480, 16, 30, 4),
    plain(366, 53, 26),
    plain(366, 17, 18),
    point(580, 31, 0, 10),
    point(500, 33, 0, 10),
};

}  // namespace

// 0x09d20f80 em55_motion_cue_dispatch: a0 the monster. 16-byte frame: ra +12, s1 +8, s0 +4. Takes
// the sound bank word while the monster is in the current area, follows the layer-0 motion code in
// the block's +1944, and runs that code's timeline (1001 to 1059) through the overlay's table; any
// other code leaves through the epilogue's second entry.
KIT_ENTRIES(em55_motion_cue_dispatch, inner(0x09d21004), inner(0x09d210cc), inner(0x09d21404),
            inner(0x09d2173c), inner(0x09d219e4), inner(0x09d21c8c), inner(0x09d220a4), inner(0x09d22224),
            inner(0x09d223bc), inner(0x09d22844), inner(0x09d22ad4), inner(0x09d22cd0), inner(0x09d22e90),
            inner(0x09d2326c), inner(0x09d23550), inner(0x09d23704), inner(0x09d239d0), inner(0x09d23ab0),
            inner(0x09d23e80), inner(0x09d24240), inner(0x09d24308), inner(0x09d24640), inner(0x09d24978),
            inner(0x09d24c20), inner(0x09d24ec8), inner(0x09d25488), inner(0x09d258e4), inner(0x09d25cbc),
            inner(0x09d2600c), inner(0x09d26208), inner(0x09d263f0), inner(0x09d265e0), inner(0x09d26960),
            inner(0x09d26b80), inner(0x09d26f58), inner(0x09d27098), inner(0x09d27570), inner(0x09d2788c),
            inner(0x09d27ba8), inner(0x09d27ec4), inner(0x09d281e0), inner(0x09d28740), inner(0x09d28744));
// Tells the open and close macros where the caller's ra, s1 and s0 are kept. All three need
// saving: the calls below replace ra, and the body takes s1 and s0 for itself.
constexpr kit::frame_layout EM55_MOTION_CUE_DISPATCH_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
// Two levels of control share one body. The top part picks an entry label through the table, the
// label chooses a row table, and the loop at run_rows walks it. Because the jump stays inside this
// body, the frame opened at the top is still open at the labels, and the single close at the end
// matches it. Coming in at a timeline label by another way needs that same frame and s1 already
// set up.
KIT_BODY(em55_motion_cue_dispatch) {
  KIT_BEGIN(em55_motion_cue_dispatch);
  // Left without initialisers and placed before the labels, since C++ does not let a jump pass an
  // initialised variable into its scope. Each timeline entry sets both before it reaches the loop.
  const CueRow* cue_rows;  // the timeline's rows, set at its entry
  u32 cue_row_count;
  KIT_FRAME_OPEN(EM55_MOTION_CUE_DISPATCH_FRAME);
  // Set only after the frame is open, since the frame must first save the caller's s1 and s0. s1
  // keeps the monster across the calls below, which may change the a registers.
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM55_MONSTER_LEVEL);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  // Only the low byte of the result counts, and it must be exactly 1. On other answers the sound
  // word keeps its earlier value and the timeline still runs.
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
    reg(R_A2) = BANK_MODE;
    KIT_CALL_NOADDR(2, eboot::sound_group_byte_get);
    // Stored before the dispatch, so the word is in place before the rows of this update run.
    psp_store_u32(reg(R_S1) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  {
    // Read without sign extension, whereas the stored copy is sign extended below. The two agree
    // for codes under 0x8000; a code of 0x8001 compares as unequal each time and is just stored
    // again with the same value.
    const u32 code = psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID);
    if (kit::sext16(psp_load_u16(reg(R_S1) + EM55_MONSTER_MOTION_SEEN)) != code) {
      psp_store_u16(reg(R_S1) + EM55_MONSTER_MOTION_SEEN, code);
    }
    // Taken from the stored copy, which is up to date by now. Unsigned arithmetic folds both
    // bounds into one test: code 1003 gives index 2 and table offset 8, while 1000 wraps to
    // 0xFFFFFFFF and 1060 gives 59, and both fail.
    const u32 index = kit::sub(kit::sext16(psp_load_u16(reg(R_S1) + EM55_MONSTER_MOTION_SEEN)), FIRST_CUE_CODE);
    // The table word is a guest address and must be one of the inner entries declared for this
    // body. A taken jump does not come back here.
    if (index < CUE_CODE_COUNT) KIT_JUMP(psp_load_u32(EM55_MOTION_CUE_TABLE + 4 * index));
  }
  // The calls above have overwritten ra and the tail entry does not reload it, so it has to be
  // restored before going there.
  KIT_FRAME_RELOAD_RA();
  goto em55_motion_cue_epilogue_tail;

  // This table and that of 09d24240 are the shortest, with the same four picks on joint 31. All
  // four rows are called on each run, whatever the motion's frame is.
  KIT_LABEL(0x09d21004);  // em55_cue_timeline_09d21004
  // Pointer and count must name the same table: the count is the loop's only bound.
  cue_rows = ROWS_09d21004;
  cue_row_count = std::size(ROWS_09d21004);
  // Without this jump, control would run into the next label and replace the rows with that
  // timeline's.
  goto run_rows;

  // Rows stand in groups, not sorted by frame: the row for frame 354 is followed by one for frame
  // 44, so the loop could not stop early at a later frame. Of the 19 rows 15 are picks, so each
  // run makes 15 draws.
  KIT_LABEL(0x09d210cc);  // em55_cue_timeline_09d210cc
  cue_rows = ROWS_09d210cc;
  cue_row_count = std::size(ROWS_09d210cc);
  goto run_rows;

  KIT_LABEL(0x09d21404);  // em55_cue_timeline_09d21404
  cue_rows = ROWS_09d21404;
  cue_row_count = std::size(ROWS_09d21404);
  goto run_rows;

  KIT_LABEL(0x09d2173c);  // em55_cue_timeline_09d2173c
  cue_rows = ROWS_09d2173c;
  cue_row_count = std::size(ROWS_09d2173c);
  goto run_rows;

  // Follows 09d2173c in frames and cues, but joints 26 and 18 trade places, as do 22 and 30: the
  // pick at frame 38 is on joint 18 here and on 26 there.
  KIT_LABEL(0x09d219e4);  // em55_cue_timeline_09d219e4
  cue_rows = ROWS_09d219e4;
  cue_row_count = std::size(ROWS_09d219e4);
  goto run_rows;

  // One of the two timelines with a span row, here cue 20 from frame 10 to 360. Frames 338 and 360
  // have two plain rows each: rows are independent calls, and none replaces another.
  KIT_LABEL(0x09d21c8c);  // em55_cue_timeline_09d21c8c
  cue_rows = ROWS_09d21c8c;
  cue_row_count = std::size(ROWS_09d21c8c);
  goto run_rows;

  KIT_LABEL(0x09d220a4);  // em55_cue_timeline_09d220a4
  cue_rows = ROWS_09d220a4;
  cue_row_count = std::size(ROWS_09d220a4);
  goto run_rows;

  // The frames and cues of 09d220a4 with joints 25, 26, 9 and 10 changed to 17, 18, 5 and 6, plus
  // one more row, cue 16 at frame 160.
  KIT_LABEL(0x09d22224);  // em55_cue_timeline_09d22224
  cue_rows = ROWS_09d22224;
  cue_row_count = std::size(ROWS_09d22224);
  goto run_rows;

  KIT_LABEL(0x09d223bc);  // em55_cue_timeline_09d223bc
  cue_rows = ROWS_09d223bc;
  cue_row_count = std::size(ROWS_09d223bc);
  goto run_rows;

  // Frame 182 has two point rows, cue 32 on point 1 and cue 34 on point 2. The other three point
  // rows use point 0.
  KIT_LABEL(0x09d22844);  // em55_cue_timeline_09d22844
  cue_rows = ROWS_09d22844;
  cue_row_count = std::size(ROWS_09d22844);
  goto run_rows;

  // Some picks pair cues that are not neighbours, such as 21 with 23 at frame 210. That works
  // because a pick stores both cues in full, not a first cue and an offset.
  KIT_LABEL(0x09d22ad4);  // em55_cue_timeline_09d22ad4
  cue_rows = ROWS_09d22ad4;
  cue_row_count = std::size(ROWS_09d22ad4);
  goto run_rows;

  KIT_LABEL(0x09d22cd0);  // em55_cue_timeline_09d22cd0
  cue_rows = ROWS_09d22cd0;
  cue_row_count = std::size(ROWS_09d22cd0);
  goto run_rows;

  KIT_LABEL(0x09d22e90);  // em55_cue_timeline_09d22e90
  cue_rows = ROWS_09d22e90;
  cue_row_count = std::size(ROWS_09d22e90);
  goto run_rows;

  KIT_LABEL(0x09d2326c);  // em55_cue_timeline_09d2326c
  cue_rows = ROWS_09d2326c;
  cue_row_count = std::size(ROWS_09d2326c);
  goto run_rows;

  KIT_LABEL(0x09d23550);  // em55_cue_timeline_09d23550
  cue_rows = ROWS_09d23550;
  cue_row_count = std::size(ROWS_09d23550);
  goto run_rows;

  // The range class belongs to the row, not to the cue: cue 16 has class 4 at frames 60 and 134
  // and class 10 at 116.
  KIT_LABEL(0x09d23704);  // em55_cue_timeline_09d23704
  cue_rows = ROWS_09d23704;
  cue_row_count = std::size(ROWS_09d23704);
  goto run_rows;

  // The rows after the first are quarter picks. With 2 + 2 of 8 parts, the row at frame 18 draws
  // cue 12 a quarter of the time, cue 22 another quarter, and none in the remaining half.
  KIT_LABEL(0x09d239d0);  // em55_cue_timeline_09d239d0
  cue_rows = ROWS_09d239d0;
  cue_row_count = std::size(ROWS_09d239d0);
  goto run_rows;

  KIT_LABEL(0x09d23ab0);  // em55_cue_timeline_09d23ab0
  cue_rows = ROWS_09d23ab0;
  cue_row_count = std::size(ROWS_09d23ab0);
  goto run_rows;

  KIT_LABEL(0x09d23e80);  // em55_cue_timeline_09d23e80
  cue_rows = ROWS_09d23e80;
  cue_row_count = std::size(ROWS_09d23e80);
  goto run_rows;

  // Holds the same four rows as 09d21004 in a table of its own, so an edit there does not carry
  // over.
  KIT_LABEL(0x09d24240);  // em55_cue_timeline_09d24240
  cue_rows = ROWS_09d24240;
  cue_row_count = std::size(ROWS_09d24240);
  goto run_rows;

  // Cues 4 to 7 fall at frames 46, 150, 254 and 358, which are 104 apart. The picks of cues 8 to
  // 11 come 34 frames before each, at 12, 116, 220 and 324.
  KIT_LABEL(0x09d24308);  // em55_cue_timeline_09d24308
  cue_rows = ROWS_09d24308;
  cue_row_count = std::size(ROWS_09d24308);
  goto run_rows;

  KIT_LABEL(0x09d24640);  // em55_cue_timeline_09d24640
  cue_rows = ROWS_09d24640;
  cue_row_count = std::size(ROWS_09d24640);
  goto run_rows;

  // Row for row the same as 09d2173c, again in a separate table.
  KIT_LABEL(0x09d24978);  // em55_cue_timeline_09d24978
  cue_rows = ROWS_09d24978;
  cue_row_count = std::size(ROWS_09d24978);
  goto run_rows;

  // Differs from 09d219e4 in one joint only: the pick at frame 316 is on joint 21 here and on 29
  // there.
  KIT_LABEL(0x09d24c20);  // em55_cue_timeline_09d24c20
  cue_rows = ROWS_09d24c20;
  cue_row_count = std::size(ROWS_09d24c20);
  goto run_rows;

  // The other timeline with a span, from frame 4 to 356. Its row frames reach 526, so the span
  // ends well before the last rows are due.
  KIT_LABEL(0x09d24ec8);  // em55_cue_timeline_09d24ec8
  cue_rows = ROWS_09d24ec8;
  cue_row_count = std::size(ROWS_09d24ec8);
  goto run_rows;

  KIT_LABEL(0x09d25488);  // em55_cue_timeline_09d25488
  cue_rows = ROWS_09d25488;
  cue_row_count = std::size(ROWS_09d25488);
  goto run_rows;

  // Close to 09d223bc, but without its picks of cues 29 and 30 and their cue 16 rows, six in all,
  // and with two plain cue 25 rows added: 31 - 6 + 2 = 27.
  KIT_LABEL(0x09d258e4);  // em55_cue_timeline_09d258e4
  cue_rows = ROWS_09d258e4;
  cue_row_count = std::size(ROWS_09d258e4);
  goto run_rows;

  // 09d22844 with four picks put in after its first four rows, at frames 36 and 40, so 19 rows
  // become 23.
  KIT_LABEL(0x09d25cbc);  // em55_cue_timeline_09d25cbc
  cue_rows = ROWS_09d25cbc;
  cue_row_count = std::size(ROWS_09d25cbc);
  goto run_rows;

  // Holds the same 15 rows as 09d22ad4; an edit meant for both has to be made in both tables.
  KIT_LABEL(0x09d2600c);  // em55_cue_timeline_09d2600c
  cue_rows = ROWS_09d2600c;
  cue_row_count = std::size(ROWS_09d2600c);
  goto run_rows;

  // 09d22cd0 with two plain rows on joint 2 added after the first row: cue 19 at frame 10 and cue
  // 21 at frame 380.
  KIT_LABEL(0x09d26208);  // em55_cue_timeline_09d26208
  cue_rows = ROWS_09d26208;
  cue_row_count = std::size(ROWS_09d26208);
  goto run_rows;

  KIT_LABEL(0x09d263f0);  // em55_cue_timeline_09d263f0
  cue_rows = ROWS_09d263f0;
  cue_row_count = std::size(ROWS_09d263f0);
  goto run_rows;

  // Has six rows more than 09d2326c: three plain cue 52 rows, a pick of 21 or 22 at frame 290, and
  // cue 16 rows at frames 56 and 74.
  KIT_LABEL(0x09d265e0);  // em55_cue_timeline_09d265e0
  cue_rows = ROWS_09d265e0;
  cue_row_count = std::size(ROWS_09d265e0);
  goto run_rows;

  // 09d23550 with four more rows, three of them plain cue 52, and with the picks at frames 108 and
  // 202 moved to joints 18 and 30.
  KIT_LABEL(0x09d26960);  // em55_cue_timeline_09d26960
  cue_rows = ROWS_09d26960;
  cue_row_count = std::size(ROWS_09d26960);
  goto run_rows;

  // Five rows share frame 108: one plain row, two picks and two point rows, so a single frame can
  // call for several cues.
  KIT_LABEL(0x09d26b80);  // em55_cue_timeline_09d26b80
  cue_rows = ROWS_09d26b80;
  cue_row_count = std::size(ROWS_09d26b80);
  goto run_rows;

  // The five rows of 09d239d0 followed by two more quarter picks, so a run makes six draws instead
  // of four.
  KIT_LABEL(0x09d26f58);  // em55_cue_timeline_09d26f58
  cue_rows = ROWS_09d26f58;
  cue_row_count = std::size(ROWS_09d26f58);
  goto run_rows;

  KIT_LABEL(0x09d27098);  // em55_cue_timeline_09d27098
  cue_rows = ROWS_09d27098;
  cue_row_count = std::size(ROWS_09d27098);
  goto run_rows;

  KIT_LABEL(0x09d27570);  // em55_cue_timeline_09d27570
  cue_rows = ROWS_09d27570;
  cue_row_count = std::size(ROWS_09d27570);
  goto run_rows;

  // The frames and cues of 09d27570 on other joints, for example 18 for 26, 6 for 10 and 9 for 5.
  KIT_LABEL(0x09d2788c);  // em55_cue_timeline_09d2788c
  cue_rows = ROWS_09d2788c;
  cue_row_count = std::size(ROWS_09d2788c);
  goto run_rows;

  // 09d27570 with joint 30 in place of 26 in six rows, and cue 54 instead of 33 on point 0 at
  // frame 58.
  KIT_LABEL(0x09d27ba8);  // em55_cue_timeline_09d27ba8
  cue_rows = ROWS_09d27ba8;
  cue_row_count = std::size(ROWS_09d27ba8);
  goto run_rows;

  // Stands to 09d2788c as 09d27ba8 does to 09d27570: joint 22 replaces 18 in six rows, and the
  // point row at frame 58 has cue 54.
  KIT_LABEL(0x09d27ec4);  // em55_cue_timeline_09d27ec4
  cue_rows = ROWS_09d27ec4;
  cue_row_count = std::size(ROWS_09d27ec4);
  goto run_rows;

  // 0x09d281e0 em55_cue_timeline_09d281e0: the last timeline, which runs straight into the epilogue
  // every timeline ends in.
  // 0x09d28740 em55_motion_cue_epilogue: reloads ra, then 0x09d28744 em55_motion_cue_epilogue_tail
  // reloads s1 and s0, releases the dispatcher's frame and returns to its caller.
  KIT_LABEL(0x09d281e0);  // em55_cue_timeline_09d281e0
  // The largest table, with rows up to frame 580. No jump follows because the loop comes next; an
  // entry placed between here and run_rows would take this one's rows away unless a jump were
  // added.
  cue_rows = ROWS_09d281e0;
  cue_row_count = std::size(ROWS_09d281e0);
run_rows:
  // The rows of the timeline entered, in table order, with the monster in s1: a pick draws its
  // cue before the row's call whether or not the frame is crossed; every call has a0 = the monster
  // and the frame in a1. The calls have no sites in the tables. Every timeline runs these same
  // steps over its own rows, so they are written once.
  for (u32 k = 0; k < cue_row_count; ++k) {
    // No row is skipped and this body keeps no note of rows already sounded. It hands over each
    // row on each run and leaves the frame test to the called routines.
    const CueRow& row = cue_rows[k];
    u32 cue = row.cue;
    // The draw comes first because it uses the same a0 to a3 and t0 that the row's own call fills
    // afterwards. Its arguments go cue, weight, other cue, other weight, so pick(4, 58, 59, 31)
    // passes 58, 4, 59, 4.
    if (row.weight != 0) {
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      reg(R_A1) = row.cue;
      reg(R_A2) = row.weight;
      reg(R_A3) = row.other;
      reg(R_T0) = row.other_weight;
      KIT_CALL_NOADDR(11, eboot::random_pick_two_weighted);
      // Stands in for row.cue in the call below; the table row itself is constant.
      cue = reg(R_V0);
    }
    // Set after the draw, which had the sound manager in a0. Under the MIPS calling convention a
    // called routine must preserve s1, so it still holds the monster on the last row.
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = row.frame;
    // A span puts its end in a2, which moves the cue to a3, one register later than in the other
    // kinds. span(10, 360, 0, 20, 2, 10) goes out as a1 = 10, a2 = 360, a3 = 20, t0 = 2, t1 = 10,
    // t2 = 0.
    if (row.call == SPAN) {
      reg(R_A2) = row.end;
      reg(R_A3) = cue;
      reg(R_T0) = row.joint;
      reg(R_T1) = row.range;
      reg(R_T2) = row.layer;
      KIT_CALL_NOADDR(12, game_task::actor_motion_frame_sound_c);
      continue;
    }
    // The three other kinds agree on a1 to a3; for a point row a3 is the point number.
    reg(R_A2) = cue;
    reg(R_A3) = row.joint;
    // Picks come this way too, as both pick helpers store PLAIN.
    if (row.call == PLAIN) {
      KIT_CALL_NOADDR(13, game_task::actor_motion_frame_sound);
    } else {
      reg(R_T0) = row.range;
      if (row.call == RANGED) {
        KIT_CALL_NOADDR(14, game_task::actor_motion_frame_sound_ex);
      } else {
        // Whatever is not a span, plain or ranged row lands here, so a new kind needs its own
        // branch before this one. point(152, 17, 0, 10) gives a1 = 152, a2 = 17, a3 = 0, t0 = 10.
        KIT_CALL_NOADDR(15, em55_joint_point_sound_at_frame);
      }
    }
  }
em55_motion_cue_epilogue:
  KIT_LABEL(0x09d28740);
  // The row calls have overwritten ra, so it is reloaded from its slot while the frame is still
  // open.
  KIT_FRAME_RELOAD_RA();
// The dispatcher joins here for codes outside the table, having reloaded ra itself; s1 and s0 are
// still to be restored.
em55_motion_cue_epilogue_tail:
  KIT_LABEL(0x09d28744);
  // Gives the caller back its s1 and s0 and releases the 16 bytes. ra has to be loaded before
  // this, since its slot goes with the frame.
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em55
