// The em07 monster's motion effects: for the layer-0 motion latched into +1944, that motion's
// rows, each a frame of layer 0 (tested here, or by the camera request itself) and the spawns it
// makes: em07 task objects, the zone object with its sequence, class-0x0d objects at joints,
// class-0x0a and class-0x0f objects tied to the monster, camera requests. Main thread only, while
// em07 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em07.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em07/em07_monster.h"

namespace game::em07 {
namespace {

using kit::reg;

// 16-byte frame: the row cursor +0, s0 (the monster's own block) +4, s1 (the monster) +8, ra +12.
constexpr u32 FRAME = 16, CURSOR = 0, S0_SLOT = 4, S1_SLOT = 8, RA_SLOT = 12;
// Marks an unused else_frame or last_frame. The first frame of a row is not compared with it, so a
// row needs a real frame there.
constexpr u32 NO_FRAME = 0xFFFFFFFF;
// test_frame turns this into a float at run time. Camera rows pass their frame on raw, so this
// value must not be used in a CAMERA row.
constexpr u32 SPEED_FRAME = 0xFFFFFFFE;  // 2.0, times the motion speed when it is not 1.0
// Selects the branch in EM07_SPAWN. NOTHING matches no branch there, so a row without a second
// spawn makes no call for it.
enum : u32 { NOTHING, CAMERA, OBJECT_A, OBJECT_B, ZONE, JOINT_0D, TIED_0A, TIED_0F };
// Arguments that are the same for every row of their kind, each passed in a2: 71 for OBJECT_B, 4
// for ZONE and 19 for JOINT_0D.
constexpr u32 OBJECT_B_RECORD = 71, ZONE_VARIANT = 4, JOINT_KIND = 19;
// TIED_0F takes both integer arguments from here, so a row gives it a size but its value is not
// read.
constexpr u32 TIED_0F_A1 = 5, TIED_0F_A2 = 20;

// A row: up to three frames (the first hit fires it), then one or two spawns with their value and
// size.
struct EffectRow {
  // Tried from left to right, stopping at the first hit. last_frame is reached only when
  // else_frame is set and misses, so a row may not fill last_frame alone. Camera rows use just the
  // first of the three.
  u32 frame, else_frame, last_frame;
  // Where value goes depends on what: a1 for JOINT_0D, a3 for OBJECT_B, a2 for CAMERA, OBJECT_A
  // and TIED_0A. ZONE and TIED_0F do not read it.
  u32 what, value;
  // Passed in f12 by JOINT_0D, TIED_0A and TIED_0F; the other kinds ignore it, hence their 0.0f.
  f32 size;
  // A second spawn made on the same hit, right after the first and without another frame test. If
  // it were CAMERA it would be given the row's first frame, whichever frame had hit.
  u32 then_what, then_value;
  f32 then_size;
};
// Ties one list of rows to a motion id, or to two that share the list. Without a second id,
// other_motion repeats motion, so that the lookup needs no special case.
struct MotionRows {
  u32 motion, other_motion;
  const EffectRow* rows;
  u32 count;
};

// Three OBJECT_B rows. On a hit at 4 the call gets a2 = 71 and a3 = 38, so the number beside the
// kind is the last argument and not the record.
constexpr EffectRow ROWS_1001[] = {
    {4, NO_FRAME, NO_FRAME, OBJECT_B, 38, 0.0f, NOTHING, 0, 0.0f},
    {74, NO_FRAME, NO_FRAME, OBJECT_B, 56, 0.0f, NOTHING, 0, 0.0f},
    {172, NO_FRAME, NO_FRAME, OBJECT_B, 148, 0.0f, NOTHING, 0, 0.0f},
};
// Rows run in table order, not frame order. At 146 the camera request comes before the zone spawn.
// The two ZONE rows each advance the monster's zone sequence: starting from 0, the spawn at 146
// passes 0, the one at 290 passes 1, and 2 is left behind.
constexpr EffectRow ROWS_1002[] = {
    {146, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {146, NO_FRAME, NO_FRAME, ZONE, 0, 0.0f, NOTHING, 0, 0.0f},
    {178, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {290, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {290, NO_FRAME, NO_FRAME, ZONE, 0, 0.0f, NOTHING, 0, 0.0f},
    {382, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {68, NO_FRAME, NO_FRAME, OBJECT_A, 5, 0.0f, NOTHING, 0, 0.0f},
    {246, NO_FRAME, NO_FRAME, OBJECT_A, 6, 0.0f, NOTHING, 0, 0.0f},
    {350, NO_FRAME, NO_FRAME, OBJECT_A, 7, 0.0f, NOTHING, 0, 0.0f},
    {144, NO_FRAME, NO_FRAME, OBJECT_A, 8, 0.0f, NOTHING, 0, 0.0f},
    {176, NO_FRAME, NO_FRAME, JOINT_0D, 14, 0.5f, NOTHING, 0, 0.0f},
    {380, NO_FRAME, NO_FRAME, JOINT_0D, 8, 0.5f, NOTHING, 0, 0.0f},
    {284, NO_FRAME, NO_FRAME, JOINT_0D, 29, 0.6f, NOTHING, 0, 0.0f},
    {136, NO_FRAME, NO_FRAME, JOINT_0D, 23, 0.6f, NOTHING, 0, 0.0f},
};
// Frame 44 has three separate rows, so one step can make a camera request, a zone spawn and a
// joint spawn, in that order. The zone sequence is the same counter that motion 1002 uses, and
// nothing here resets it between motions.
constexpr EffectRow ROWS_1003[] = {
    {44, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {44, NO_FRAME, NO_FRAME, ZONE, 0, 0.0f, NOTHING, 0, 0.0f},
    {154, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {248, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {248, NO_FRAME, NO_FRAME, ZONE, 0, 0.0f, NOTHING, 0, 0.0f},
    {366, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {130, NO_FRAME, NO_FRAME, OBJECT_A, 1, 0.0f, NOTHING, 0, 0.0f},
    {314, NO_FRAME, NO_FRAME, OBJECT_A, 2, 0.0f, NOTHING, 0, 0.0f},
    {222, NO_FRAME, NO_FRAME, OBJECT_A, 3, 0.0f, NOTHING, 0, 0.0f},
    {18, NO_FRAME, NO_FRAME, OBJECT_A, 4, 0.0f, NOTHING, 0, 0.0f},
    {108, NO_FRAME, NO_FRAME, OBJECT_B, 66, 0.0f, NOTHING, 0, 0.0f},
    {250, NO_FRAME, NO_FRAME, OBJECT_B, 34, 0.0f, NOTHING, 0, 0.0f},
    {346, NO_FRAME, NO_FRAME, OBJECT_B, 62, 0.0f, NOTHING, 0, 0.0f},
    {442, NO_FRAME, NO_FRAME, OBJECT_B, 20, 0.0f, NOTHING, 0, 0.0f},
    {44, NO_FRAME, NO_FRAME, JOINT_0D, 14, 0.5f, NOTHING, 0, 0.0f},
    {254, NO_FRAME, NO_FRAME, JOINT_0D, 8, 0.5f, NOTHING, 0, 0.0f},
    {360, NO_FRAME, NO_FRAME, JOINT_0D, 29, 0.6f, NOTHING, 0, 0.0f},
    {152, NO_FRAME, NO_FRAME, JOINT_0D, 23, 0.6f, NOTHING, 0, 0.0f},
};
// The JOINT_0D rows come 2 to 4 frames before the camera rows: 80 before 82, 192 before 196, 310
// before 314 and 424 before 426. Moving a camera frame means looking at its joint row as well.
constexpr EffectRow ROWS_1004[] = {
    {82, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {196, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {314, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {426, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {380, NO_FRAME, NO_FRAME, OBJECT_A, 9, 0.0f, NOTHING, 0, 0.0f},
    {170, NO_FRAME, NO_FRAME, OBJECT_A, 10, 0.0f, NOTHING, 0, 0.0f},
    {50, NO_FRAME, NO_FRAME, OBJECT_A, 11, 0.0f, NOTHING, 0, 0.0f},
    {276, NO_FRAME, NO_FRAME, OBJECT_A, 12, 0.0f, NOTHING, 0, 0.0f},
    {96, NO_FRAME, NO_FRAME, OBJECT_B, 26, 0.0f, NOTHING, 0, 0.0f},
    {158, NO_FRAME, NO_FRAME, OBJECT_B, 60, 0.0f, NOTHING, 0, 0.0f},
    {352, NO_FRAME, NO_FRAME, OBJECT_B, 26, 0.0f, NOTHING, 0, 0.0f},
    {394, NO_FRAME, NO_FRAME, OBJECT_B, 56, 0.0f, NOTHING, 0, 0.0f},
    {310, NO_FRAME, NO_FRAME, JOINT_0D, 14, 0.5f, NOTHING, 0, 0.0f},
    {80, NO_FRAME, NO_FRAME, JOINT_0D, 8, 0.5f, NOTHING, 0, 0.0f},
    {192, NO_FRAME, NO_FRAME, JOINT_0D, 29, 0.6f, NOTHING, 0, 0.0f},
    {424, NO_FRAME, NO_FRAME, JOINT_0D, 23, 0.6f, NOTHING, 0, 0.0f},
};
// Has the camera and OBJECT_B rows of motion 1004, but the joints trade places: 14 is at 80 and 8
// at 310, where 1004 has them the other way round, and 29 and 23 are swapped likewise. The
// OBJECT_A rows use the same four frames with values 13 to 16.
constexpr EffectRow ROWS_1005[] = {
    {82, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {196, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {314, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {426, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {170, NO_FRAME, NO_FRAME, OBJECT_A, 13, 0.0f, NOTHING, 0, 0.0f},
    {380, NO_FRAME, NO_FRAME, OBJECT_A, 14, 0.0f, NOTHING, 0, 0.0f},
    {276, NO_FRAME, NO_FRAME, OBJECT_A, 15, 0.0f, NOTHING, 0, 0.0f},
    {50, NO_FRAME, NO_FRAME, OBJECT_A, 16, 0.0f, NOTHING, 0, 0.0f},
    {96, NO_FRAME, NO_FRAME, OBJECT_B, 26, 0.0f, NOTHING, 0, 0.0f},
    {158, NO_FRAME, NO_FRAME, OBJECT_B, 60, 0.0f, NOTHING, 0, 0.0f},
    {352, NO_FRAME, NO_FRAME, OBJECT_B, 26, 0.0f, NOTHING, 0, 0.0f},
    {394, NO_FRAME, NO_FRAME, OBJECT_B, 56, 0.0f, NOTHING, 0, 0.0f},
    {80, NO_FRAME, NO_FRAME, JOINT_0D, 14, 0.5f, NOTHING, 0, 0.0f},
    {310, NO_FRAME, NO_FRAME, JOINT_0D, 8, 0.5f, NOTHING, 0, 0.0f},
    {424, NO_FRAME, NO_FRAME, JOINT_0D, 29, 0.6f, NOTHING, 0, 0.0f},
    {192, NO_FRAME, NO_FRAME, JOINT_0D, 23, 0.6f, NOTHING, 0, 0.0f},
};
// Both joint rows lead their camera row by 12 frames: 70 before 82 and 158 before 170.
constexpr EffectRow ROWS_1006[] = {
    {82, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {170, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {40, NO_FRAME, NO_FRAME, OBJECT_A, 17, 0.0f, NOTHING, 0, 0.0f},
    {80, NO_FRAME, NO_FRAME, OBJECT_B, 100, 0.0f, NOTHING, 0, 0.0f},
    {158, NO_FRAME, NO_FRAME, JOINT_0D, 14, 0.5f, NOTHING, 0, 0.0f},
    {70, NO_FRAME, NO_FRAME, JOINT_0D, 23, 0.6f, NOTHING, 0, 0.0f},
};
// The last row is tested at 2.0 times the motion speed, so at speed 1.5 it looks for frame 3.0. It
// is the one row in these tables with a second spawn: a hit makes the OBJECT_A 81 object and then
// the class-0x0f object with size 1.5.
constexpr EffectRow ROWS_1007[] = {
    {380, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {460, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {326, NO_FRAME, NO_FRAME, OBJECT_A, 18, 0.0f, NOTHING, 0, 0.0f},
    {80, NO_FRAME, NO_FRAME, OBJECT_B, 200, 0.0f, NOTHING, 0, 0.0f},
    {450, NO_FRAME, NO_FRAME, JOINT_0D, 14, 0.5f, NOTHING, 0, 0.0f},
    {368, NO_FRAME, NO_FRAME, JOINT_0D, 23, 0.6f, NOTHING, 0, 0.0f},
    {SPEED_FRAME, NO_FRAME, NO_FRAME, OBJECT_A, 81, 0.0f, TIED_0F, 0, 1.5f},
};
// Two rows on the same frame make two objects. Each row runs its own frame test, so both fire in
// the same step as long as the test gives them the same answer.
constexpr EffectRow ROWS_1008[] = {
    {326, NO_FRAME, NO_FRAME, OBJECT_A, 19, 0.0f, NOTHING, 0, 0.0f},
    {326, NO_FRAME, NO_FRAME, OBJECT_A, 20, 0.0f, NOTHING, 0, 0.0f},
};
// The joint rows reuse one spawn at several frames. For {98, 424, 540} a step at 424 misses the
// first test and hits the second, and the third is not made. Only camera row 210 passes 5 instead
// of 2, and OBJECT_A 26 is made at both 322 and 434 through two rows.
constexpr EffectRow ROWS_1010[] = {
    {62, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {106, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {150, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {210, NO_FRAME, NO_FRAME, CAMERA, 5, 0.0f, NOTHING, 0, 0.0f},
    {420, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {476, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {510, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {546, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {150, NO_FRAME, NO_FRAME, OBJECT_A, 21, 0.0f, NOTHING, 0, 0.0f},
    {102, NO_FRAME, NO_FRAME, OBJECT_A, 22, 0.0f, NOTHING, 0, 0.0f},
    {24, NO_FRAME, NO_FRAME, OBJECT_A, 23, 0.0f, NOTHING, 0, 0.0f},
    {64, NO_FRAME, NO_FRAME, OBJECT_A, 24, 0.0f, NOTHING, 0, 0.0f},
    {184, NO_FRAME, NO_FRAME, OBJECT_A, 25, 0.0f, NOTHING, 0, 0.0f},
    {322, NO_FRAME, NO_FRAME, OBJECT_A, 26, 0.0f, NOTHING, 0, 0.0f},
    {434, NO_FRAME, NO_FRAME, OBJECT_A, 26, 0.0f, NOTHING, 0, 0.0f},
    {210, NO_FRAME, NO_FRAME, OBJECT_A, 85, 0.0f, NOTHING, 0, 0.0f},
    {98, 424, 540, JOINT_0D, 14, 0.5f, NOTHING, 0, 0.0f},
    {58, 468, NO_FRAME, JOINT_0D, 8, 0.5f, NOTHING, 0, 0.0f},
    {136, 504, NO_FRAME, JOINT_0D, 29, 0.6f, NOTHING, 0, 0.0f},
    {192, 404, NO_FRAME, JOINT_0D, 23, 0.6f, NOTHING, 0, 0.0f},
};
// OBJECT_B rows alone: a3 is 76 on the hit at 130 and 66 on the hit at 320, with no camera request
// or joint spawn beside them.
constexpr EffectRow ROWS_1012[] = {
    {130, NO_FRAME, NO_FRAME, OBJECT_B, 76, 0.0f, NOTHING, 0, 0.0f},
    {320, NO_FRAME, NO_FRAME, OBJECT_B, 66, 0.0f, NOTHING, 0, 0.0f},
};
// Joint 23 at size 0.6 is spawned at 74 and again at 494 through two rows. That gives the same
// calls as one row with an else_frame; the choice affects just the place in the order.
constexpr EffectRow ROWS_1013[] = {
    {76, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {506, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {162, NO_FRAME, NO_FRAME, OBJECT_A, 27, 0.0f, NOTHING, 0, 0.0f},
    {48, NO_FRAME, NO_FRAME, OBJECT_A, 28, 0.0f, NOTHING, 0, 0.0f},
    {442, NO_FRAME, NO_FRAME, OBJECT_A, 29, 0.0f, NOTHING, 0, 0.0f},
    {152, NO_FRAME, NO_FRAME, OBJECT_B, 10, 0.0f, NOTHING, 0, 0.0f},
    {364, NO_FRAME, NO_FRAME, OBJECT_B, 76, 0.0f, NOTHING, 0, 0.0f},
    {500, NO_FRAME, NO_FRAME, OBJECT_B, 58, 0.0f, NOTHING, 0, 0.0f},
    {74, NO_FRAME, NO_FRAME, JOINT_0D, 23, 0.6f, NOTHING, 0, 0.0f},
    {494, NO_FRAME, NO_FRAME, JOINT_0D, 23, 0.6f, NOTHING, 0, 0.0f},
};
// Joint 29 serves both joint rows, 4 frames before the camera rows at 86 and 262. The camera row
// at 154, which passes 5, has no joint row near it.
constexpr EffectRow ROWS_1014[] = {
    {86, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {154, NO_FRAME, NO_FRAME, CAMERA, 5, 0.0f, NOTHING, 0, 0.0f},
    {262, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {134, NO_FRAME, NO_FRAME, OBJECT_A, 30, 0.0f, NOTHING, 0, 0.0f},
    {60, NO_FRAME, NO_FRAME, OBJECT_A, 31, 0.0f, NOTHING, 0, 0.0f},
    {216, NO_FRAME, NO_FRAME, OBJECT_A, 32, 0.0f, NOTHING, 0, 0.0f},
    {156, NO_FRAME, NO_FRAME, OBJECT_B, 44, 0.0f, NOTHING, 0, 0.0f},
    {252, NO_FRAME, NO_FRAME, OBJECT_B, 28, 0.0f, NOTHING, 0, 0.0f},
    {82, NO_FRAME, NO_FRAME, JOINT_0D, 29, 0.5f, NOTHING, 0, 0.0f},
    {258, NO_FRAME, NO_FRAME, JOINT_0D, 29, 0.5f, NOTHING, 0, 0.0f},
};
// At 458 two OBJECT_A rows make objects 36 and 37 in one step. Joints 14 and 8 use size 0.8 here,
// not the 0.5 found in many other lists, and joint 23 fires at 114 or 394 from one row.
constexpr EffectRow ROWS_1015[] = {
    {132, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {284, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {474, NO_FRAME, NO_FRAME, CAMERA, 5, 0.0f, NOTHING, 0, 0.0f},
    {70, NO_FRAME, NO_FRAME, OBJECT_A, 33, 0.0f, NOTHING, 0, 0.0f},
    {348, NO_FRAME, NO_FRAME, OBJECT_A, 34, 0.0f, NOTHING, 0, 0.0f},
    {204, NO_FRAME, NO_FRAME, OBJECT_A, 35, 0.0f, NOTHING, 0, 0.0f},
    {458, NO_FRAME, NO_FRAME, OBJECT_A, 36, 0.0f, NOTHING, 0, 0.0f},
    {458, NO_FRAME, NO_FRAME, OBJECT_A, 37, 0.0f, NOTHING, 0, 0.0f},
    {64, NO_FRAME, NO_FRAME, OBJECT_B, 42, 0.0f, NOTHING, 0, 0.0f},
    {250, NO_FRAME, NO_FRAME, OBJECT_B, 50, 0.0f, NOTHING, 0, 0.0f},
    {370, NO_FRAME, NO_FRAME, OBJECT_B, 50, 0.0f, NOTHING, 0, 0.0f},
    {464, NO_FRAME, NO_FRAME, OBJECT_B, 18, 0.0f, NOTHING, 0, 0.0f},
    {472, NO_FRAME, NO_FRAME, JOINT_0D, 14, 0.8f, NOTHING, 0, 0.0f},
    {470, NO_FRAME, NO_FRAME, JOINT_0D, 8, 0.8f, NOTHING, 0, 0.0f},
    {274, NO_FRAME, NO_FRAME, JOINT_0D, 29, 0.6f, NOTHING, 0, 0.0f},
    {114, 394, NO_FRAME, JOINT_0D, 23, 0.6f, NOTHING, 0, 0.0f},
};
// Here the joint rows stand before the object rows. At 24 the OBJECT_A 75 object is made before
// the OBJECT_B one, because its row comes first.
constexpr EffectRow ROWS_1016[] = {
    {30, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {168, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {26, NO_FRAME, NO_FRAME, JOINT_0D, 29, 0.5f, NOTHING, 0, 0.0f},
    {164, NO_FRAME, NO_FRAME, JOINT_0D, 23, 0.6f, NOTHING, 0, 0.0f},
    {148, NO_FRAME, NO_FRAME, OBJECT_A, 72, 0.0f, NOTHING, 0, 0.0f},
    {12, NO_FRAME, NO_FRAME, OBJECT_A, 73, 0.0f, NOTHING, 0, 0.0f},
    {182, NO_FRAME, NO_FRAME, OBJECT_A, 74, 0.0f, NOTHING, 0, 0.0f},
    {24, NO_FRAME, NO_FRAME, OBJECT_A, 75, 0.0f, NOTHING, 0, 0.0f},
    {24, NO_FRAME, NO_FRAME, OBJECT_B, 36, 0.0f, NOTHING, 0, 0.0f},
    {170, NO_FRAME, NO_FRAME, OBJECT_B, 40, 0.0f, NOTHING, 0, 0.0f},
};
// The joint rows lead the camera rows at 82 and 166 by 6 and 4 frames. Motion 1026 has the same
// frames with joints 14 and 8 exchanged.
constexpr EffectRow ROWS_1020[] = {
    {82, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {166, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {60, NO_FRAME, NO_FRAME, OBJECT_A, 38, 0.0f, NOTHING, 0, 0.0f},
    {156, NO_FRAME, NO_FRAME, OBJECT_A, 39, 0.0f, NOTHING, 0, 0.0f},
    {100, NO_FRAME, NO_FRAME, OBJECT_B, 36, 0.0f, NOTHING, 0, 0.0f},
    {154, NO_FRAME, NO_FRAME, OBJECT_B, 46, 0.0f, NOTHING, 0, 0.0f},
    {162, NO_FRAME, NO_FRAME, JOINT_0D, 14, 0.5f, NOTHING, 0, 0.0f},
    {76, NO_FRAME, NO_FRAME, JOINT_0D, 8, 0.5f, NOTHING, 0, 0.0f},
};
// Serves two motions: MOTIONS lists it under 1021 with 1027 as the other id, so a change to these
// rows alters both.
constexpr EffectRow ROWS_1021[] = {
    {28, NO_FRAME, NO_FRAME, OBJECT_B, 52, 0.0f, NOTHING, 0, 0.0f},
    {154, NO_FRAME, NO_FRAME, OBJECT_B, 50, 0.0f, NOTHING, 0, 0.0f},
};
// Paired with motion 1028, which keeps the camera and OBJECT_B rows and swaps the joints: 14 is at
// 78 here and at 138 there.
constexpr EffectRow ROWS_1022[] = {
    {80, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {140, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {104, NO_FRAME, NO_FRAME, OBJECT_A, 40, 0.0f, NOTHING, 0, 0.0f},
    {50, NO_FRAME, NO_FRAME, OBJECT_A, 41, 0.0f, NOTHING, 0, 0.0f},
    {10, NO_FRAME, NO_FRAME, OBJECT_B, 44, 0.0f, NOTHING, 0, 0.0f},
    {74, NO_FRAME, NO_FRAME, OBJECT_B, 72, 0.0f, NOTHING, 0, 0.0f},
    {78, NO_FRAME, NO_FRAME, JOINT_0D, 14, 0.5f, NOTHING, 0, 0.0f},
    {138, NO_FRAME, NO_FRAME, JOINT_0D, 8, 0.5f, NOTHING, 0, 0.0f},
};
// Paired with motion 1029. Joint 29 fires at 70 here and at 154 there, and joint 23 takes the
// other frame in each.
constexpr EffectRow ROWS_1023[] = {
    {74, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {158, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {132, NO_FRAME, NO_FRAME, OBJECT_A, 42, 0.0f, NOTHING, 0, 0.0f},
    {46, NO_FRAME, NO_FRAME, OBJECT_A, 43, 0.0f, NOTHING, 0, 0.0f},
    {30, NO_FRAME, NO_FRAME, OBJECT_B, 30, 0.0f, NOTHING, 0, 0.0f},
    {82, NO_FRAME, NO_FRAME, OBJECT_B, 78, 0.0f, NOTHING, 0, 0.0f},
    {70, NO_FRAME, NO_FRAME, JOINT_0D, 29, 0.6f, NOTHING, 0, 0.0f},
    {154, NO_FRAME, NO_FRAME, JOINT_0D, 23, 0.6f, NOTHING, 0, 0.0f},
};
// Four camera rows and four joint rows, with each joint 2 to 4 frames ahead: 78, 162, 248 and 334
// before 82, 166, 252 and 336. Motion 1030 uses the same joint frames with the joints exchanged in
// pairs.
constexpr EffectRow ROWS_1024[] = {
    {82, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {166, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {252, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {336, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {120, NO_FRAME, NO_FRAME, OBJECT_A, 44, 0.0f, NOTHING, 0, 0.0f},
    {48, NO_FRAME, NO_FRAME, OBJECT_A, 45, 0.0f, NOTHING, 0, 0.0f},
    {216, NO_FRAME, NO_FRAME, OBJECT_A, 46, 0.0f, NOTHING, 0, 0.0f},
    {306, NO_FRAME, NO_FRAME, OBJECT_A, 47, 0.0f, NOTHING, 0, 0.0f},
    {50, NO_FRAME, NO_FRAME, OBJECT_B, 38, 0.0f, NOTHING, 0, 0.0f},
    {120, NO_FRAME, NO_FRAME, OBJECT_B, 122, 0.0f, NOTHING, 0, 0.0f},
    {266, NO_FRAME, NO_FRAME, OBJECT_B, 64, 0.0f, NOTHING, 0, 0.0f},
    {334, NO_FRAME, NO_FRAME, JOINT_0D, 14, 0.5f, NOTHING, 0, 0.0f},
    {248, NO_FRAME, NO_FRAME, JOINT_0D, 8, 0.5f, NOTHING, 0, 0.0f},
    {78, NO_FRAME, NO_FRAME, JOINT_0D, 29, 0.6f, NOTHING, 0, 0.0f},
    {162, NO_FRAME, NO_FRAME, JOINT_0D, 23, 0.6f, NOTHING, 0, 0.0f},
};
// The joint 23 row covers 76 and 358, so four joint rows answer five camera rows. Frame 162 has
// both a camera row and OBJECT_A 51, and the camera request goes first.
constexpr EffectRow ROWS_1025[] = {
    {80, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {162, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {206, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {284, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {362, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {34, NO_FRAME, NO_FRAME, OBJECT_A, 48, 0.0f, NOTHING, 0, 0.0f},
    {208, NO_FRAME, NO_FRAME, OBJECT_A, 49, 0.0f, NOTHING, 0, 0.0f},
    {96, NO_FRAME, NO_FRAME, OBJECT_A, 50, 0.0f, NOTHING, 0, 0.0f},
    {162, NO_FRAME, NO_FRAME, OBJECT_A, 51, 0.0f, NOTHING, 0, 0.0f},
    {300, NO_FRAME, NO_FRAME, OBJECT_A, 76, 0.0f, NOTHING, 0, 0.0f},
    {368, NO_FRAME, NO_FRAME, OBJECT_A, 77, 0.0f, NOTHING, 0, 0.0f},
    {18, NO_FRAME, NO_FRAME, OBJECT_B, 86, 0.0f, NOTHING, 0, 0.0f},
    {280, NO_FRAME, NO_FRAME, OBJECT_B, 140, 0.0f, NOTHING, 0, 0.0f},
    {204, NO_FRAME, NO_FRAME, JOINT_0D, 14, 0.5f, NOTHING, 0, 0.0f},
    {158, NO_FRAME, NO_FRAME, JOINT_0D, 8, 0.5f, NOTHING, 0, 0.0f},
    {280, NO_FRAME, NO_FRAME, JOINT_0D, 29, 0.6f, NOTHING, 0, 0.0f},
    {76, 358, NO_FRAME, JOINT_0D, 23, 0.6f, NOTHING, 0, 0.0f},
};
// The counterpart of motion 1020: joint 14 fires at 76 and joint 8 at 162, and the OBJECT_A frames
// 60 and 156 carry values 53 and 52 instead of 38 and 39.
constexpr EffectRow ROWS_1026[] = {
    {82, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {166, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {156, NO_FRAME, NO_FRAME, OBJECT_A, 52, 0.0f, NOTHING, 0, 0.0f},
    {60, NO_FRAME, NO_FRAME, OBJECT_A, 53, 0.0f, NOTHING, 0, 0.0f},
    {100, NO_FRAME, NO_FRAME, OBJECT_B, 36, 0.0f, NOTHING, 0, 0.0f},
    {154, NO_FRAME, NO_FRAME, OBJECT_B, 46, 0.0f, NOTHING, 0, 0.0f},
    {76, NO_FRAME, NO_FRAME, JOINT_0D, 14, 0.5f, NOTHING, 0, 0.0f},
    {162, NO_FRAME, NO_FRAME, JOINT_0D, 8, 0.5f, NOTHING, 0, 0.0f},
};
// The counterpart of motion 1022, with values 54 and 55 for its OBJECT_A rows. The frames match
// that list, so a retimed motion pair needs both lists changed.
constexpr EffectRow ROWS_1028[] = {
    {80, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {140, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {50, NO_FRAME, NO_FRAME, OBJECT_A, 54, 0.0f, NOTHING, 0, 0.0f},
    {104, NO_FRAME, NO_FRAME, OBJECT_A, 55, 0.0f, NOTHING, 0, 0.0f},
    {10, NO_FRAME, NO_FRAME, OBJECT_B, 44, 0.0f, NOTHING, 0, 0.0f},
    {74, NO_FRAME, NO_FRAME, OBJECT_B, 72, 0.0f, NOTHING, 0, 0.0f},
    {138, NO_FRAME, NO_FRAME, JOINT_0D, 14, 0.5f, NOTHING, 0, 0.0f},
    {78, NO_FRAME, NO_FRAME, JOINT_0D, 8, 0.5f, NOTHING, 0, 0.0f},
};
// The counterpart of motion 1023: OBJECT_A values 56 and 57 stand at 46 and 132, and joints 29 and
// 23 trade frames.
constexpr EffectRow ROWS_1029[] = {
    {74, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {158, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {46, NO_FRAME, NO_FRAME, OBJECT_A, 56, 0.0f, NOTHING, 0, 0.0f},
    {132, NO_FRAME, NO_FRAME, OBJECT_A, 57, 0.0f, NOTHING, 0, 0.0f},
    {30, NO_FRAME, NO_FRAME, OBJECT_B, 30, 0.0f, NOTHING, 0, 0.0f},
    {82, NO_FRAME, NO_FRAME, OBJECT_B, 78, 0.0f, NOTHING, 0, 0.0f},
    {154, NO_FRAME, NO_FRAME, JOINT_0D, 29, 0.6f, NOTHING, 0, 0.0f},
    {70, NO_FRAME, NO_FRAME, JOINT_0D, 23, 0.6f, NOTHING, 0, 0.0f},
};
// The counterpart of motion 1024, but not a pure swap: besides the exchanged joints and new
// OBJECT_A values, the third OBJECT_B row stands at 286 where that list has 266.
constexpr EffectRow ROWS_1030[] = {
    {82, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {166, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {252, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {336, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {48, NO_FRAME, NO_FRAME, OBJECT_A, 58, 0.0f, NOTHING, 0, 0.0f},
    {120, NO_FRAME, NO_FRAME, OBJECT_A, 59, 0.0f, NOTHING, 0, 0.0f},
    {306, NO_FRAME, NO_FRAME, OBJECT_A, 60, 0.0f, NOTHING, 0, 0.0f},
    {216, NO_FRAME, NO_FRAME, OBJECT_A, 61, 0.0f, NOTHING, 0, 0.0f},
    {50, NO_FRAME, NO_FRAME, OBJECT_B, 38, 0.0f, NOTHING, 0, 0.0f},
    {120, NO_FRAME, NO_FRAME, OBJECT_B, 122, 0.0f, NOTHING, 0, 0.0f},
    {286, NO_FRAME, NO_FRAME, OBJECT_B, 64, 0.0f, NOTHING, 0, 0.0f},
    {248, NO_FRAME, NO_FRAME, JOINT_0D, 14, 0.5f, NOTHING, 0, 0.0f},
    {334, NO_FRAME, NO_FRAME, JOINT_0D, 8, 0.5f, NOTHING, 0, 0.0f},
    {162, NO_FRAME, NO_FRAME, JOINT_0D, 29, 0.6f, NOTHING, 0, 0.0f},
    {78, NO_FRAME, NO_FRAME, JOINT_0D, 23, 0.6f, NOTHING, 0, 0.0f},
};
// The counterpart of motion 1025. The two-frame row {76, 358} belongs to joint 29 here and to
// joint 23 there, and joints 14 and 8 trade 204 and 158.
constexpr EffectRow ROWS_1031[] = {
    {80, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {162, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {206, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {284, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {362, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {208, NO_FRAME, NO_FRAME, OBJECT_A, 62, 0.0f, NOTHING, 0, 0.0f},
    {34, NO_FRAME, NO_FRAME, OBJECT_A, 63, 0.0f, NOTHING, 0, 0.0f},
    {162, NO_FRAME, NO_FRAME, OBJECT_A, 64, 0.0f, NOTHING, 0, 0.0f},
    {96, NO_FRAME, NO_FRAME, OBJECT_A, 65, 0.0f, NOTHING, 0, 0.0f},
    {368, NO_FRAME, NO_FRAME, OBJECT_A, 78, 0.0f, NOTHING, 0, 0.0f},
    {300, NO_FRAME, NO_FRAME, OBJECT_A, 79, 0.0f, NOTHING, 0, 0.0f},
    {18, NO_FRAME, NO_FRAME, OBJECT_B, 86, 0.0f, NOTHING, 0, 0.0f},
    {280, NO_FRAME, NO_FRAME, OBJECT_B, 140, 0.0f, NOTHING, 0, 0.0f},
    {158, NO_FRAME, NO_FRAME, JOINT_0D, 14, 0.5f, NOTHING, 0, 0.0f},
    {204, NO_FRAME, NO_FRAME, JOINT_0D, 8, 0.5f, NOTHING, 0, 0.0f},
    {76, 358, NO_FRAME, JOINT_0D, 29, 0.6f, NOTHING, 0, 0.0f},
    {280, NO_FRAME, NO_FRAME, JOINT_0D, 23, 0.6f, NOTHING, 0, 0.0f},
};
// The SPEED_FRAME row has no second spawn here, unlike the one of motion 1007. The TIED_0A rows
// pass their value in a2 with a1 = 0 and the size in f12: the hit at 128 gives value 1 and size
// 1.4, although its row stands after the one for 130.
constexpr EffectRow ROWS_1060[] = {
    {86, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {90, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {144, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {170, NO_FRAME, NO_FRAME, CAMERA, 5, 0.0f, NOTHING, 0, 0.0f},
    {218, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {SPEED_FRAME, NO_FRAME, NO_FRAME, OBJECT_A, 82, 0.0f, NOTHING, 0, 0.0f},
    {58, NO_FRAME, NO_FRAME, OBJECT_A, 83, 0.0f, NOTHING, 0, 0.0f},
    {110, NO_FRAME, NO_FRAME, OBJECT_A, 84, 0.0f, NOTHING, 0, 0.0f},
    {150, NO_FRAME, NO_FRAME, OBJECT_A, 86, 0.0f, NOTHING, 0, 0.0f},
    {130, NO_FRAME, NO_FRAME, TIED_0A, 3, 1.2f, NOTHING, 0, 0.0f},
    {128, NO_FRAME, NO_FRAME, TIED_0A, 1, 1.4f, NOTHING, 0, 0.0f},
    {146, NO_FRAME, NO_FRAME, TIED_0A, 4, 1.2f, NOTHING, 0, 0.0f},
};
// Camera and joint rows only. The lead of the joints varies here: 94 before 100 is 6 frames, 156
// before 174 is 18.
constexpr EffectRow ROWS_1061[] = {
    {100, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {174, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {240, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {326, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {94, NO_FRAME, NO_FRAME, JOINT_0D, 14, 0.5f, NOTHING, 0, 0.0f},
    {156, NO_FRAME, NO_FRAME, JOINT_0D, 8, 0.5f, NOTHING, 0, 0.0f},
    {310, NO_FRAME, NO_FRAME, JOINT_0D, 29, 0.6f, NOTHING, 0, 0.0f},
    {230, NO_FRAME, NO_FRAME, JOINT_0D, 23, 0.6f, NOTHING, 0, 0.0f},
};
// Two joint rows have a second frame: joint 8 fires at 58 or 158 and joint 29 at 32 or 210. Camera
// rows cannot share a row like this, since only their first frame is passed on, so the six
// requests need six rows.
constexpr EffectRow ROWS_1063[] = {
    {20, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {24, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {64, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {104, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {180, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {214, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {186, NO_FRAME, NO_FRAME, JOINT_0D, 14, 0.5f, NOTHING, 0, 0.0f},
    {58, 158, NO_FRAME, JOINT_0D, 8, 0.5f, NOTHING, 0, 0.0f},
    {32, 210, NO_FRAME, JOINT_0D, 29, 0.6f, NOTHING, 0, 0.0f},
    {100, NO_FRAME, NO_FRAME, JOINT_0D, 23, 0.6f, NOTHING, 0, 0.0f},
};
// Joints 14 and 8 use size 0.8 and joint 29 uses 0.6. The camera row at 38 has no joint spawn with
// it.
constexpr EffectRow ROWS_1065[] = {
    {38, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {164, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {188, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {292, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {162, NO_FRAME, NO_FRAME, JOINT_0D, 14, 0.8f, NOTHING, 0, 0.0f},
    {180, NO_FRAME, NO_FRAME, JOINT_0D, 8, 0.8f, NOTHING, 0, 0.0f},
    {288, NO_FRAME, NO_FRAME, JOINT_0D, 29, 0.6f, NOTHING, 0, 0.0f},
};
// TIED_0A value 0 at 338 is a real argument, not an empty row: the kind decides whether a spawn is
// made, never the value.
constexpr EffectRow ROWS_1067[] = {
    {212, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {340, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {384, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {422, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {472, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {338, NO_FRAME, NO_FRAME, TIED_0A, 0, 1.2f, NOTHING, 0, 0.0f},
    {400, NO_FRAME, NO_FRAME, TIED_0A, 1, 1.4f, NOTHING, 0, 0.0f},
    {406, NO_FRAME, NO_FRAME, TIED_0A, 2, 1.2f, NOTHING, 0, 0.0f},
};
// Joint 14 appears twice with different sizes, 0.8 at 82 and 0.5 at 236. A row has one size for
// all its frames, so these cannot be merged through else_frame.
constexpr EffectRow ROWS_1068[] = {
    {90, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {106, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {180, NO_FRAME, NO_FRAME, CAMERA, 2, 0.0f, NOTHING, 0, 0.0f},
    {94, NO_FRAME, NO_FRAME, OBJECT_A, 87, 0.0f, NOTHING, 0, 0.0f},
    {82, NO_FRAME, NO_FRAME, JOINT_0D, 14, 0.8f, NOTHING, 0, 0.0f},
    {236, NO_FRAME, NO_FRAME, JOINT_0D, 14, 0.5f, NOTHING, 0, 0.0f},
};

// Searched from the top, and the first entry whose id matches wins, so an id should appear once. A
// motion that is not listed, such as 1009 or 1011, has no effects. Dividing the array size by the
// row size keeps count right when rows are added: ROWS_1001 gives 3.
constexpr MotionRows MOTIONS[] = {
    {1001, 1001, ROWS_1001, sizeof(ROWS_1001) / sizeof(EffectRow)},
    {1002, 1002, ROWS_1002, sizeof(ROWS_1002) / sizeof(EffectRow)},
    {1003, 1003, ROWS_1003, sizeof(ROWS_1003) / sizeof(EffectRow)},
    {1004, 1004, ROWS_1004, sizeof(ROWS_1004) / sizeof(EffectRow)},
    {1005, 1005, ROWS_1005, sizeof(ROWS_1005) / sizeof(EffectRow)},
    {1006, 1006, ROWS_1006, sizeof(ROWS_1006) / sizeof(EffectRow)},
    {1007, 1007, ROWS_1007, sizeof(ROWS_1007) / sizeof(EffectRow)},
    {1008, 1008, ROWS_1008, sizeof(ROWS_1008) / sizeof(EffectRow)},
    {1010, 1010, ROWS_1010, sizeof(ROWS_1010) / sizeof(EffectRow)},
    {1012, 1012, ROWS_1012, sizeof(ROWS_1012) / sizeof(EffectRow)},
    {1013, 1013, ROWS_1013, sizeof(ROWS_1013) / sizeof(EffectRow)},
    {1014, 1014, ROWS_1014, sizeof(ROWS_1014) / sizeof(EffectRow)},
    {1015, 1015, ROWS_1015, sizeof(ROWS_1015) / sizeof(EffectRow)},
    {1016, 1016, ROWS_1016, sizeof(ROWS_1016) / sizeof(EffectRow)},
    {1020, 1020, ROWS_1020, sizeof(ROWS_1020) / sizeof(EffectRow)},
    {1021, 1027, ROWS_1021, sizeof(ROWS_1021) / sizeof(EffectRow)},
    {1022, 1022, ROWS_1022, sizeof(ROWS_1022) / sizeof(EffectRow)},
    {1023, 1023, ROWS_1023, sizeof(ROWS_1023) / sizeof(EffectRow)},
    {1024, 1024, ROWS_1024, sizeof(ROWS_1024) / sizeof(EffectRow)},
    {1025, 1025, ROWS_1025, sizeof(ROWS_1025) / sizeof(EffectRow)},
    {1026, 1026, ROWS_1026, sizeof(ROWS_1026) / sizeof(EffectRow)},
    {1028, 1028, ROWS_1028, sizeof(ROWS_1028) / sizeof(EffectRow)},
    {1029, 1029, ROWS_1029, sizeof(ROWS_1029) / sizeof(EffectRow)},
    {1030, 1030, ROWS_1030, sizeof(ROWS_1030) / sizeof(EffectRow)},
    {1031, 1031, ROWS_1031, sizeof(ROWS_1031) / sizeof(EffectRow)},
    {1060, 1060, ROWS_1060, sizeof(ROWS_1060) / sizeof(EffectRow)},
    {1061, 1061, ROWS_1061, sizeof(ROWS_1061) / sizeof(EffectRow)},
    {1063, 1063, ROWS_1063, sizeof(ROWS_1063) / sizeof(EffectRow)},
    {1065, 1065, ROWS_1065, sizeof(ROWS_1065) / sizeof(EffectRow)},
    {1067, 1067, ROWS_1067, sizeof(ROWS_1067) / sizeof(EffectRow)},
    {1068, 1068, ROWS_1068, sizeof(ROWS_1068) / sizeof(EffectRow)},
};

// Valid only after the body has put the monster into s1 and until the frame is closed. It relies
// on the called functions preserving s1, as the MIPS calling convention requires.
u32 monster() { return reg(R_S1); }
// The row index lives at sp + 0 in the guest frame and not in a C++ variable or an argument
// register, so the calls made for a row do not overwrite it. It exists only while the frame is
// open.
u32 cursor() { return psp_load_u32(kit::add(reg(R_SP), CURSOR)); }
void set_cursor(u32 v) { psp_store_u32(kit::add(reg(R_SP), CURSOR), v); }
// The list of the latched motion, or none.
const MotionRows* latched_rows() {
  // Sign extension leaves the listed ids, 1001 to 1068, as they are. A latched value with bit 15
  // set becomes 0xFFFF8000 or above and matches no entry.
  const u32 code = kit::sext16(psp_load_u16(monster() + EM07_MONSTER_EFFECT_MOTION));
  for (const MotionRows& m : MOTIONS) {
    if (code == m.motion || code == m.other_motion) return &m;
  }
  return nullptr;
}
// Needs a latched motion that has a list and a cursor below its count; neither is checked here, so
// it may be used only inside the row loop. Each use looks the list up again from guest memory and
// keeps no pointer across calls.
const EffectRow& row() { return latched_rows()->rows[cursor()]; }
// Gives the frame as a float for f12: 146 becomes 146.0, and SPEED_FRAME becomes 3.0 at a motion
// speed of 1.5 or 1.0 at a speed of 0.5.
f32 test_frame(u32 frame) {
  if (frame != SPEED_FRAME) return static_cast<f32>(frame);
  const f32 speed = psp_load_float(monster() + GAME_ACTOR_MOTION_SPEED);
  return speed == 1.0f ? 2.0f : 2.0f * speed;
}

}  // namespace

// Asks whether layer 0 of the monster's animator hits the frame, and leaves the answer in v0,
// where 0 is a miss. The animator is part of the monster's block, so its address is added and not
// loaded. N names the call site and must differ between uses in one body. The argument registers
// are set anew for each test because a call may change them.
#define EM07_FRAME_TEST(N, FRAME_NUMBER)                     \
  reg(R_A0) = kit::add(monster(), GAME_ACTOR_ANIMATOR);      \
  reg(R_A1) = 0;                                             \
  guest_regs.f[12] = test_frame(FRAME_NUMBER);               \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test)

// One spawn WHAT with VALUE and SIZE; N numbers its calls (N1 to N7).
#define EM07_SPAWN(N, WHAT, VALUE, SIZE)                                       \
  if ((WHAT) == CAMERA) {                                                      \
    reg(R_A0) = monster();                                                     \
    reg(R_A1) = row().frame;                                                   \
    reg(R_A2) = (VALUE);                                                       \
    KIT_CALL_NOADDR(N##1, em07_camera_request_at_frame);                       \
  } else if ((WHAT) == OBJECT_A) {                                             \
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                         \
    reg(R_A1) = monster();                                                     \
    reg(R_A2) = (VALUE);                                                       \
    KIT_CALL_NOADDR(N##2, game_task::spawn_task_object_em07_a);                \
  } else if ((WHAT) == OBJECT_B) {                                             \
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                         \
    reg(R_A1) = monster();                                                     \
    reg(R_A2) = OBJECT_B_RECORD;                                               \
    reg(R_A3) = (VALUE);                                                       \
    KIT_CALL_NOADDR(N##3, game_task::spawn_task_object_em07_b);                \
  } else if ((WHAT) == ZONE) {                                                 \
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                         \
    reg(R_A1) = monster();                                                     \
    reg(R_A2) = ZONE_VARIANT;                                                  \
    reg(R_A3) = psp_load_u8(monster() + EM07_MONSTER_ZONE_SEQUENCE);           \
    KIT_CALL_NOADDR(N##4, game_task::spawn_task_object_22);                    \
    psp_store_u8(monster() + EM07_MONSTER_ZONE_SEQUENCE,                       \
                 kit::add(psp_load_u8(monster() + EM07_MONSTER_ZONE_SEQUENCE), 1) & 0xFF); \
    psp_store_u8(monster() + EM07_MONSTER_ZONE_SEQUENCE,                       \
                 psp_load_u8(monster() + EM07_MONSTER_ZONE_SEQUENCE) & 3);     \
  } else if ((WHAT) == JOINT_0D) {                                             \
    reg(R_A0) = monster();                                                     \
    reg(R_A1) = (VALUE);                                                       \
    reg(R_A2) = JOINT_KIND;                                                    \
    guest_regs.f[12] = (SIZE);                                                 \
    KIT_CALL_NOADDR(N##5, game_sub::spawn_class0d_at_entity_scaled);           \
  } else if ((WHAT) == TIED_0A) {                                              \
    reg(R_A0) = monster();                                                     \
    reg(R_A1) = 0;                                                             \
    reg(R_A2) = (VALUE);                                                       \
    guest_regs.f[12] = (SIZE);                                                 \
    KIT_CALL_NOADDR(N##6, game_sub::spawn_class0a_on_entity);                  \
  } else if ((WHAT) == TIED_0F) {                                              \
    reg(R_A0) = monster();                                                     \
    reg(R_A1) = TIED_0F_A1;                                                    \
    reg(R_A2) = TIED_0F_A2;                                                    \
    guest_regs.f[12] = (SIZE);                                                 \
    KIT_CALL_NOADDR(N##7, game_sub::spawn_class0f_on_entity);                  \
  }

// 0x09d1ac70 em07_motion_effects_step: a0 the monster. Its last block, 0x09d1e288, is the
// epilogue that every motion's rows end in.
constexpr kit::frame_layout FRAME_FRAME_RA_S0_S1{FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
// The inner entry has to be the same address as the label at the end of the body.
KIT_ENTRIES(em07_motion_effects_step, inner(0x09d1e288));
// Brings the latched motion up to date, then walks that motion's whole list once. A row that hits
// makes its spawns at once, so several rows can fire in one step and their calls follow table
// order.
KIT_BODY(em07_motion_effects_step) {
  KIT_BEGIN(em07_motion_effects_step);
  // Opened before s0 and s1 are overwritten, since it saves the caller's values. The word at +0 is
  // not a saved register; it stays free for the cursor.
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM07_MONSTER_STATE_A);
  // The new id is latched before the lookup, so the rows of a new motion are tested in the same
  // step in which the motion changed. From there on the lookup reads the latch and not the motion
  // id.
  if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID) != kit::sext16(psp_load_u16(monster() + EM07_MONSTER_EFFECT_MOTION))) {
    // Cleared once when the motion changes, not on each frame, so a value stored there later lasts
    // until the next change.
    psp_store_u8(monster() + EM07_MONSTER_MOTION_CHANGE_BYTE, 0);
    psp_store_u16(monster() + EM07_MONSTER_EFFECT_MOTION, psp_load_u16(monster() + GAME_ACTOR_MOTION_ID));
  }
  // Without a list no row may be read; control goes straight to the epilogue with no test or spawn
  // made.
  if (latched_rows() != nullptr) {
    // There is no early exit after a hit: the remaining rows still have to be tested, as several
    // can share a frame.
    for (set_cursor(0); cursor() < latched_rows()->count; set_cursor(kit::add(cursor(), 1))) {
      // A camera row goes to its request on every step with the frame as an argument. Testing it
      // here as well would put a second condition in front of the request's own.
      if (row().what != CAMERA) {
        EM07_FRAME_TEST(1, row().frame);
        // The second test is made only after a miss. A row therefore spawns once per step even if
        // two of its frames would both hit.
        if (reg(R_V0) == 0 && row().else_frame != NO_FRAME) {
          EM07_FRAME_TEST(2, row().else_frame);
          // Nested inside the else_frame case on purpose: for {98, 424, 540} at frame 540 the
          // first two tests leave v0 at 0 and this third one hits.
          if (reg(R_V0) == 0 && row().last_frame != NO_FRAME) {
            EM07_FRAME_TEST(3, row().last_frame);
          }
        }
        // v0 holds the answer of the last test made, so nothing that changes v0 may come between
        // the tests and this line. continue still runs the loop's cursor step.
        if (reg(R_V0) == 0) continue;
      }
      // The prefixes 4 and 5 make call numbers 41 to 47 and 51 to 57, which stay apart from the
      // frame tests' 1 to 3. For ZONE the sequence is passed before it is advanced and then masked
      // to two bits: 3 is passed, becomes 4 and is stored as 0, so the values run 0, 1, 2, 3 and
      // start over.
      EM07_SPAWN(4, row().what, row().value, row().size)
      EM07_SPAWN(5, row().then_what, row().then_value, row().then_size)
    }
  }
  // Both ways through the body meet here, with or without a list. The frame is still open at this
  // point, and what follows only closes it.
  KIT_LABEL(0x09d1e288);
  // Restores ra, s1 and s0 and gives back the 16 bytes. After this monster() and cursor() no
  // longer refer to this step, so new work must go before the label.
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em07
