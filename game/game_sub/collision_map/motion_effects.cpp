// The motion effects of a game_sub entity (a player character): the effects other players'
// actions address to it, the kind-9 emission, then the motion cue tables (the common table on
// the latched motion id, then the case block of the entity's kind, with their repeat blocks and
// frame sub-blocks), and the common exit into the main executable's own cue switch. One guest
// routine: every block runs in its 256-byte frame with the entity in s0. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "kit_gen/eboot.h"

#include "game/game_sub/collision_map/shape_math.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

// Bound of the kind dispatch: kinds 0 to 10 index the jump table, and a kind of 11 or more goes
// straight to the common exit. It must not exceed the number of entries at
// MOTION_EFFECTS_KIND_TABLE.
constexpr u32 KIND_PIECES = 11;
constexpr u32 KIND_EMITTING = 9;
constexpr u32 KIND9_JOINT = 14;

// The scan asks the player table for slots 0 to 3 and treats a slot number as a player index, both
// when it skips the entity itself and when it forms the mask bit.
constexpr u32 PLAYER_SLOTS = 4;
// Value stored in the entity's own cooldown field when a peer effect is accepted. While that field
// is nonzero further peer effects are dropped; nothing in this routine counts it down.
constexpr u32 COOLDOWN_FRAMES = 60;
constexpr u32 ACTION_GROUP_NO_SCAN = 3;
constexpr u32 ACTION_PEER_A = 99, ACTION_PEER_B = 113, ACTION_PEER_C = 117;
// Either skill is enough. They are looked up on the peer that performs the action, not on the
// entity that shows the effect.
constexpr u32 PEER_SKILL_A = 93, PEER_SKILL_B = 94;
constexpr u32 PEER_JOINT = 10;
constexpr f32 PEER_SIZE = 4.0f;

// The frame (256 bytes): the spawn's stack arguments at +0 .. +12; f20 +28, f21 +32, f22 +36,
// s0 +44, s1 +48, s2 +52, s3 +56, ra +60; the emission's position, second angles, ones, first
// angles and offset at +64 .. +143; the pulse's vector at +144; the point of motion 415 at +160.
constexpr u32 FRAME = 256;
// Each slot is 16 bytes, four floats, so neighbours touch: 64 + 16 = 80, and so on up to 144. The
// area below 64 belongs to the stack arguments and the saved registers, so no slot may move down
// into it.
constexpr u32 EMIT_POSITION = 64, EMIT_ANGLES_B = 80, EMIT_ONES = 96, EMIT_ANGLES_A = 112, EMIT_OFFSET = 128;
constexpr u32 PULSE_COPY = 144, POINT_415 = 160;

// A step of a cue table. Every kind but E (which tests its frame itself) and the special kinds
// first tests layer 0's window at `frame`; a joined step shares the frame test before it.
enum FxKind : u8 {
  // Ends a list. The step loop knows no array length, so each list in a step array has to finish
  // with this kind or the walk would run into the next list.
  FX_END,
  FX_E,        // actor_frame_effect_spawn(entity, a, b, frame)
  // Start of the range FX_U to FX_F. The step loop compares kinds numerically against these two
  // ends to decide which steps get the shared window test, so a new kind placed between them is
  // gated by it too, and one placed outside has to test its frame itself.
  FX_U,        // spawn_class0d_at_entity_unit(entity, a, b)
  FX_D,        // spawn_class0d_at_entity(entity, a, b, c, 0, size)
  FX_S,        // spawn_class14_at_entity_side(entity, a, b, size)
  FX_G,        // spawn_class0d_on_ground(entity, a, size)
  FX_M,        // managed_object_spawn_for_actor(entity, a, b, c)
  FX_F,        // spawn_class08_pair_on_floor(entity, a, size)
  FX_D_FIRST,  // the first window of frame, f2, f3 that is hit: D(a, b, size)
  FX_ATTACH,   // action argument 49 or 55: the first window of frame, f2, f3 that is hit: attach a
  FX_TICK_0E,  // every 20th tick: spawn_class0e_at_entity(entity, 6, 0, 1.0)
  FX_JOINT_IF_SUB_KIND,  // window and sub-kind 4: spawn_class06_at_joint(entity, 10, 0, 14, 0, 1.0)
  FX_POINT_02,  // window and the current area: the class-0x02 spawn 120 ahead, yaw as angle
  FX_UNTIL_U,   // frame not reached and an odd tick: U(a, b)
  FX_BETWEEN_U,  // frame reached, f2 not, tick & 3 == 0: U(a, b)
  FX_PULSE,     // the record pulse
  // The jump leaves the step loop for good: the repeat blocks, like the frame sub-blocks of
  // FX_SUB, end at the common exit. A step written after either kind would not run, which is why
  // END follows them directly in the tables.
  FX_REPEAT,    // jump to repeat block a with f20 = frame, s1 = 0
  FX_SUB,       // jump to frame sub-block a with v0 = the frame's bits
};
// A joined step skips its own window test and reuses the result left in s3, so its frame field is
// not read. It has to come right after the step whose test it shares; as the first step of a list
// it would find s3 at 0 and do nothing.
constexpr u8 FX_JOINED = 1;

// One row for all kinds, so the meaning of a, b and c depends on the kind: they are passed on as
// the callee's integer arguments, or select a block for FX_REPEAT and FX_SUB. Frames are whole
// numbers here and become floats only when a test is made; f2 and f3 stay 0 for kinds with a
// single frame.
struct FxStep {
  u8 kind, flags, a, b;
  u16 c, frame, f2, f3;
  f32 size;
};
// Maps a motion id to the index of its first step in the paired step array. Several motions may
// share one start, as 56 and 51 both do at 43.
struct FxList {
  u16 motion, first;
};

// The builders put the frame first, as the tables are read by frame, and fill the fields a kind
// doesn't use with 0.
constexpr FxStep e(u16 f, u8 p, u8 k) { return {FX_E, 0, p, k, 0, f, 0, 0, 0.0f}; }
constexpr FxStep u(u16 f, u8 p, u8 c) { return {FX_U, 0, p, c, 0, f, 0, 0, 0.0f}; }
// a3 lands in field c and reaches the spawn as its fourth argument. It comes last because nearly
// all rows leave it 0; motion 1406 in PIECE_46474 passes 1.
constexpr FxStep d(u16 f, u8 p, u8 c, f32 s, u16 a3 = 0) { return {FX_D, 0, p, c, a3, f, 0, 0, s}; }
constexpr FxStep side(u16 f, u8 p, u8 d_, f32 s) { return {FX_S, 0, p, d_, 0, f, 0, 0, s}; }
// The effect number goes into field a, not b, since FX_G passes a directly after the entity.
constexpr FxStep ground(u16 f, u8 c, f32 s) { return {FX_G, 0, c, 0, 0, f, 0, 0, s}; }
constexpr FxStep m(u16 f, u8 c, u8 mode, u16 h = 0) { return {FX_M, 0, c, mode, h, f, 0, 0, 0.0f}; }
constexpr FxStep floor_pair(u16 f, u8 p, f32 s) { return {FX_F, 0, p, 0, 0, f, 0, 0, s}; }
// Works on its own copy of the step, so it can wrap any builder: joined(u(34, 10, 31)) is the
// plain U step with only the flag changed.
constexpr FxStep joined(FxStep s) {
  s.flags = FX_JOINED;
  return s;
}
constexpr FxStep d_first(u16 f1, u16 f2, u16 f3, u8 p, u8 c, f32 s) { return {FX_D_FIRST, 0, p, c, 0, f1, f2, f3, s}; }
// The frame comes before a and b, and f2 and f3 after them. So special(FX_BETWEEN_U, 10, 2, 13,
// 66) means from frame 10 until frame 66, with a = 2 and b = 13, and special(FX_ATTACH, 16, 6, 0,
// 22, 28) means joint argument 6 at frame 16, 22 or 28.
constexpr FxStep special(u8 kind, u16 f = 0, u8 a = 0, u8 b = 0, u16 f2 = 0, u16 f3 = 0) {
  return {kind, 0, a, b, 0, f, f2, f3, 0.0f};
}
constexpr FxStep PULSE = special(FX_PULSE);
constexpr FxStep END = special(FX_END);

// The common table (player_motion_cue_table).
constexpr FxStep COMMON[] = {
    /* 0: 810 */ d(52, 2, 7, 0.5f), END,
    /* 2: 803 */ special(FX_TICK_0E), END,
    /* 4: 801 */ special(FX_JOINT_IF_SUB_KIND, 20), END,
    /* 6: 800 */ d(24, 0, 25, 0.8f), END,
    /* 8: 416 */ special(FX_ATTACH, 16, 6, 0, 22, 28), END,
    /* 10: 418 */ d(36, 18, 24, 0.3f), END,
    /* 12: 415 */ special(FX_POINT_02, 50), END,
    /* 14: 222 */ d(40, 2, 7, 1.0f), d(46, 2, 20, 1.2f), END,
    /* 17: 215 */ e(2, 19, 5), END,
    /* 19: 210 */ d(152, 2, 7, 1.0f), END,
    /* 21: 209 */ d(6, 20, 7, 1.5f), d(28, 10, 7, 1.5f), d_first(42, 46, 50, 8, 18, 1.0f), END,
    /* 25: 206 */ d(6, 10, 7, 1.5f), d(34, 10, 17, 1.5f), d_first(50, 54, 58, 8, 18, 1.0f), END,
    /* 29: 204 */ d(16, 2, 7, 0.8f), END,
    /* 31: 202 */ d(24, 2, 7, 0.5f), END,
    /* 33: 59 */ e(16, 8, 1), e(2, 5, 1), PULSE, END,
    /* 37: 58 */ d(6, 2, 7, 0.7f), PULSE, END,
    /* 40: 57 */ e(4, 2, 6), PULSE, END,
    /* 43: 56, 51 */ PULSE, END,
    /* 45: 53 */ e(28, 8, 1), e(8, 5, 1), PULSE, END,
    /* 49: 52 */ e(16, 8, 8), e(46, 5, 8), PULSE, END,
    /* 53: 48 */ special(FX_UNTIL_U, 16, 10, 10), END,
    /* 55: 46 */ e(10, 5, 1), END,
};
// The second number is a position in COMMON, the same one the row comments there show. Adding or
// removing a step shifts every later list, so all starts after it must be renumbered: one more
// step in motion 222's list at 14 would move 215 from 17 to 18 and so on to the end.
constexpr FxList COMMON_LISTS[] = {{810, 0},  {803, 2},  {801, 4},  {800, 6},  {416, 8},  {418, 10}, {415, 12},
                                   {222, 14}, {215, 17}, {210, 19}, {209, 21}, {206, 25}, {204, 29}, {202, 31},
                                   {59, 33},  {58, 37},  {57, 40},  {56, 43},  {51, 43},  {53, 45},  {52, 49},
                                   {48, 53},  {46, 55}};

// The case blocks of the kinds' table.
constexpr FxStep PIECE_46284[] = {
    /* 0: 1410, 1409 */ e(8, 8, 1), e(8, 5, 1), e(12, 5, 1), END,
    /* 4: 1408 */ e(64, 8, 1), e(50, 5, 1), e(54, 5, 1), END,
    /* 8: 1403, 1402, 1401 */ e(12, 8, 1), e(12, 5, 1), e(16, 5, 1), END,
    /* 12: 1009 */ e(22, 8, 8), e(76, 8, 8), e(50, 5, 8), e(104, 5, 8), END,
    /* 17: 1004 */ e(2, 5, 8), e(32, 8, 8), END,
};
constexpr FxList PIECE_46284_LISTS[] = {{1410, 0}, {1409, 0}, {1408, 4}, {1403, 8}, {1402, 8},
                                        {1401, 8}, {1009, 12}, {1004, 17}};

// Motion 1411 spawns two effects from one test at frame 34, so both appear or neither does. Motion
// 1403 has no single moment: it spawns on every fourth tick for as long as the animation is
// between frames 10 and 66.
constexpr FxStep PIECE_46474[] = {
    /* 0: 1412 */ d(52, 14, 12, 0.7f), END,
    /* 2: 1411 */ d(34, 10, 12, 1.2f), joined(u(34, 10, 31)), END,
    /* 5: 1406 */ d(76, 14, 19, 0.6f, 1), END,
    /* 7: 1404 */ d(38, 14, 15, 1.5f), END,
    /* 9: 1403 */ special(FX_BETWEEN_U, 10, 2, 13, 66), END,
    /* 11: 1402 */ d(68, 14, 12, 1.8f), END,
    /* 13: 1013 */ e(2, 5, 1), e(18, 10, 6), END,
    /* 16: 1012 */ e(2, 8, 1), e(18, 10, 6), END,
    /* 19: 1011 */ e(4, 10, 0), u(20, 10, 11), END,
    /* 22: 1009 */ e(60, 8, 8), e(32, 5, 8), e(76, 5, 8), END,
    /* 26: 1005, 1004 */ e(4, 5, 1), e(28, 8, 1), END,
};
constexpr FxList PIECE_46474_LISTS[] = {{1412, 0},  {1411, 2},  {1406, 5},  {1404, 7},  {1403, 9},  {1402, 11},
                                        {1013, 13}, {1012, 16}, {1011, 19}, {1009, 22}, {1005, 26}, {1004, 26}};

constexpr FxStep PIECE_46810[] = {
    /* 0: 1410, 1409 */ e(8, 8, 1), e(8, 5, 1), e(12, 5, 1), END,
    /* 4: 1408 */ e(64, 8, 1), e(50, 5, 1), e(54, 5, 1), END,
    /* 8: 1403, 1402, 1401 */ e(12, 8, 1), e(12, 5, 1), e(16, 5, 1), END,
    /* 12: 1010 */ e(18, 8, 1), END,
    /* 14: 1009 */ e(22, 5, 1), END,
    /* 16: 1004 */ e(2, 5, 1), e(26, 8, 1), END,
};
constexpr FxList PIECE_46810_LISTS[] = {{1410, 0}, {1409, 0},  {1408, 4},  {1403, 8}, {1402, 8},
                                        {1401, 8}, {1010, 12}, {1009, 14}, {1004, 16}};

// Steps that share a motion are independent of each other. Each call walks the whole list and lets
// every step test its own frame, so a motion such as 1408 with six steps makes six tests per call.
constexpr FxStep BLOCK_469E0[] = {
    /* 0: 1004 */ e(18, 5, 8), e(50, 8, 8), END,
    /* 3: 1011 */ e(10, 8, 8), e(20, 5, 8), END,
    /* 6: 1014 */ e(12, 8, 1), e(22, 5, 1), e(28, 8, 8), END,
    /* 10: 1015 */ e(12, 5, 1), e(22, 8, 1), e(28, 5, 8), END,
    /* 14: 1016 */ e(4, 8, 1), e(24, 8, 8), e(32, 5, 3), END,
    /* 18: 1401 */ e(10, 8, 8), e(14, 5, 3), END,
    /* 21: 1402, 1403 */ e(10, 8, 8), e(10, 5, 3), END,
    /* 24: 1405 */ e(20, 5, 8), e(24, 8, 1), END,
    /* 27: 1406 */ e(22, 8, 1), END,
    /* 29: 1408 */ e(2, 8, 3), e(14, 5, 8), e(48, 5, 3), e(54, 5, 8), e(64, 5, 8), e(74, 5, 3), END,
    /* 36: 1409 */ e(2, 8, 1), e(24, 5, 3), e(42, 8, 3), e(50, 5, 8), END,
    /* 41: 1417 */ e(24, 8, 8), e(44, 5, 3), END,
};
constexpr FxList BLOCK_469E0_LISTS[] = {{1004, 0},  {1011, 3},  {1014, 6},  {1015, 10}, {1016, 14},
                                        {1401, 18}, {1402, 21}, {1403, 21}, {1405, 24}, {1406, 27},
                                        {1408, 29}, {1409, 36}, {1417, 41}};

// Motion 1415 hands frame 26 to repeat block 0, which adds 4 per round for nine rounds and so
// covers frames 26, 30, 34 and on to 58.
constexpr FxStep BLOCK_46DEC[] = {
    /* 0: 1004 */ e(18, 8, 8), e(52, 5, 8), END,
    /* 3: 1009 */ e(18, 5, 8), e(96, 5, 8), e(60, 8, 8), END,
    /* 7: 1010 */ e(2, 8, 1), e(44, 5, 1), e(46, 5, 1), END,
    /* 11: 1011 */ e(8, 8, 8), e(36, 5, 8), END,
    /* 14: 1014 */ e(4, 8, 1), END,
    /* 16: 1015 */ e(2, 5, 1), END,
    /* 18: 1016 */ d(4, 8, 3, 0.8f), d(8, 5, 3, 0.8f), END,
    /* 21: 1401 */ u(46, 10, 16), side(48, 2, 3, 0.6f), side(52, 3, 3, 0.6f), END,
    /* 25: 1402 */ side(4, 2, 2, 0.4f), side(22, 3, 2, 0.4f), END,
    /* 28: 1403 */ e(10, 8, 1), e(12, 8, 1), e(12, 5, 1), e(14, 5, 1), END,
    /* 33: 1404 */ e(8, 8, 1), e(10, 8, 1), e(16, 5, 1), END,
    /* 37: 1405 */ e(16, 5, 1), e(20, 5, 1), e(24, 8, 1), END,
    /* 41: 1406 */ e(22, 5, 1), e(26, 5, 1), e(18, 8, 1), END,
    /* 45: 1411 */ e(16, 8, 1), e(18, 8, 1), END,
    /* 48: 1412 */ e(10, 8, 1), e(14, 8, 1), e(12, 5, 1), e(16, 5, 1), END,
    /* 53: 1415 */ special(FX_REPEAT, 26, 0), END,
};
constexpr FxList BLOCK_46DEC_LISTS[] = {{1004, 0},  {1009, 3},  {1010, 7},  {1011, 11}, {1014, 14}, {1015, 16},
                                        {1016, 18}, {1401, 21}, {1402, 25}, {1403, 28}, {1404, 33}, {1405, 37},
                                        {1406, 41}, {1411, 45}, {1412, 48}, {1415, 53}};

// Motion 1415 starts repeat block 1 at frame 46, covering 46 to 70 in seven rounds. Motions 1416
// and 1417 go to the two frame sub-blocks with frames 16 and 10; the object numbers they spawn are
// written in those blocks, not in this table.
constexpr FxStep BLOCK_47404[] = {
    /* 0: 1004 */ e(2, 5, 1), e(26, 8, 1), END,
    /* 3: 1009 */ e(6, 5, 1), END,
    /* 5: 1012 */ e(2, 8, 1), e(16, 10, 6), END,
    /* 8: 1013 */ e(2, 5, 1), e(18, 10, 6), END,
    /* 11: 1401 */ m(6, 11, 1), END,
    /* 13: 1402 */ m(2, 9, 1), END,
    /* 15: 1403 */ m(52, 9, 1), END,
    /* 17: 1404 */ m(24, 14, 1), e(6, 8, 1), e(26, 5, 3), END,
    /* 21: 1405 */ m(20, 13, 1), END,
    /* 23: 1406 */ m(10, 12, 1), END,
    /* 25: 1415 */ special(FX_REPEAT, 46, 1), END,
    /* 27: 1416 */ special(FX_SUB, 16, 0), END,
    /* 29: 1417 */ special(FX_SUB, 10, 1), END,
};
constexpr FxList BLOCK_47404_LISTS[] = {{1004, 0},  {1009, 3},  {1012, 5},  {1013, 8},  {1401, 11},
                                        {1402, 13}, {1403, 15}, {1404, 17}, {1405, 21}, {1406, 23},
                                        {1415, 25}, {1416, 27}, {1417, 29}};

// Two steps on the same frame need not be joined: motion 1404 tests frame 36 twice for its two M
// steps, while 1019 and 1407 use one shared test for theirs.
constexpr FxStep BLOCK_47798[] = {
    /* 0: 1004 */ e(2, 5, 1), e(26, 8, 1), END,
    /* 3: 1009 */ e(6, 5, 1), END,
    /* 5: 1012 */ e(2, 8, 1), e(16, 10, 6), END,
    /* 8: 1013 */ e(2, 5, 1), e(18, 10, 6), END,
    /* 11: 1018 */ d(32, 2, 35, 1.0f), END,
    /* 13: 1019 */ d(8, 2, 39, 1.5f), joined(d(8, 10, 36, 1.0f)), END,
    /* 16: 1401 */ e(10, 8, 1), m(14, 5, 2), END,
    /* 19: 1402 */ e(12, 5, 8), e(34, 5, 1), m(2, 6, 2), m(20, 7, 1), END,
    /* 24: 1403 */ e(8, 5, 8), e(60, 8, 3), m(10, 7, 2), m(54, 8, 1), m(64, 12, 2), END,
    /* 30: 1404 */ e(14, 5, 1), e(28, 8, 8), e(38, 5, 3), m(36, 7, 1), m(36, 7, 2), END,
    /* 36: 1405 */ e(18, 8, 8), e(28, 5, 3), m(14, 13, 1), m(24, 10, 2), END,
    /* 41: 1406 */ e(18, 8, 1), m(10, 12, 1), END,
    /* 44: 1407 */ d(124, 10, 38, 1.0f), joined(u(124, 10, 37)), END,
    /* 47: 1409 */ e(34, 5, 3), e(60, 5, 1), e(72, 8, 8), END,
    /* 51: 1410 */ e(34, 8, 3), e(60, 8, 1), e(72, 5, 8), END,
    /* 55: 1411 */ e(18, 5, 8), e(28, 8, 3), m(14, 13, 2), m(24, 10, 1), END,
    /* 60: 1412 */ e(18, 5, 3), END,
    /* 62: 1413 */ e(16, 5, 3), END,
};
constexpr FxList BLOCK_47798_LISTS[] = {{1004, 0},  {1009, 3},  {1012, 5},  {1013, 8},  {1018, 11}, {1019, 13},
                                        {1401, 16}, {1402, 19}, {1403, 24}, {1404, 30}, {1405, 36}, {1406, 41},
                                        {1407, 44}, {1409, 47}, {1410, 51}, {1411, 55}, {1412, 60}, {1413, 62}};

// Rows need not be in frame order. Motion 1401 lists frame 62 before 28, 34 and 58, which is fine
// because a step that misses its frame does not stop the walk. The order matters only for a joined
// step and the one before it.
constexpr FxStep BLOCK_47EB8[] = {
    /* 0: 1004 */ e(4, 5, 1), e(26, 8, 1), END,
    /* 3: 1006, 1007 */ e(24, 10, 6), END,
    /* 5: 1401 */ d(62, 14, 12, 1.2f), e(28, 5, 1), e(34, 8, 8), e(58, 8, 3), END,
    /* 10: 1402 */ d(58, 14, 12, 1.2f), e(30, 8, 8), e(54, 8, 3), END,
    /* 14: 1403 */ e(42, 8, 1), e(68, 8, 3), e(80, 5, 8), END,
    /* 18: 1404 */ e(50, 8, 3), END,
    /* 20: 1405 */ e(22, 5, 8), e(28, 8, 3), END,
    /* 23: 1406 */ e(26, 8, 8), e(34, 8, 3), e(38, 5, 1), END,
    /* 27: 1407 */ e(22, 5, 8), e(26, 8, 3), END,
    /* 30: 1408 */ e(14, 8, 3), e(28, 5, 8), e(36, 8, 3), e(68, 5, 8), floor_pair(94, 10, 1.0f), END,
    /* 36: 1413 */ e(26, 8, 1), e(44, 5, 3), e(50, 8, 8), END,
    /* 40: 1414 */ e(6, 8, 3), e(42, 8, 3), END,
};
constexpr FxList BLOCK_47EB8_LISTS[] = {{1004, 0},  {1006, 3},  {1007, 3},  {1401, 5},  {1402, 10},
                                        {1403, 14}, {1404, 18}, {1405, 20}, {1406, 23}, {1407, 27},
                                        {1408, 30}, {1413, 36}, {1414, 40}};

// Motions 1401, 1402 and 1404 share the list at 11 although 1403 has its own at 13; the list table
// is free to point backwards.
constexpr FxStep BLOCK_48300[] = {
    /* 0: 1002 */ e(60, 8, 1), END,
    /* 2: 1003 */ e(60, 5, 8), END,
    /* 4: 1004 */ e(2, 8, 1), e(28, 5, 1), END,
    /* 7: 1011 */ e(30, 10, 6), END,
    /* 9: 1012, 1013 */ e(24, 10, 6), END,
    /* 11: 1401, 1402, 1404 */ e(14, 8, 8), END,
    /* 13: 1403 */ ground(84, 19, 0.5f), END,
    /* 15: 1408 */ ground(48, 12, 1.5f), e(70, 8, 1), e(92, 8, 1), e(110, 5, 8), END,
    /* 20: 1409 */ ground(50, 12, 1.2f), e(50, 5, 8), e(64, 5, 8), e(80, 8, 3), END,
    /* 25: 1410 */ ground(50, 12, 1.2f), e(46, 5, 8), e(68, 8, 8), e(88, 5, 1), END,
    /* 30: 1411 */ ground(48, 12, 1.5f), e(46, 5, 8), e(72, 8, 1), e(88, 5, 8), e(102, 8, 8), e(52, 8, 8), END,
    /* 37: 1413 */ e(52, 8, 8), END,
};
constexpr FxList BLOCK_48300_LISTS[] = {{1002, 0},  {1003, 2},  {1004, 4},  {1011, 7},  {1012, 9},
                                        {1013, 9},  {1401, 11}, {1402, 11}, {1403, 13}, {1404, 11},
                                        {1408, 15}, {1409, 20}, {1410, 25}, {1411, 30}, {1413, 37}};

constexpr FxStep BLOCK_48730[] = {
    /* 0: 1004, 1009 */ e(2, 5, 1), e(28, 8, 1), END,
    /* 3: 1006 */ e(16, 5, 1), e(18, 8, 8), e(32, 5, 8), e(42, 8, 3), END,
    /* 8: 1010 */ e(16, 5, 8), END,
    /* 10: 1411 */ e(32, 5, 1), e(48, 8, 3), END,
    /* 13: 1413 */ m(26, 6, 4), e(34, 5, 8), END,
    /* 16: 1414 */ m(32, 6, 4), e(34, 5, 8), END,
};
constexpr FxList BLOCK_48730_LISTS[] = {{1004, 0}, {1006, 3}, {1009, 0}, {1010, 8}, {1411, 10}, {1413, 13}, {1414, 16}};

// Motion 1415 starts repeat block 2 at frame 64, covering 64, 68, 72, 76, 80 and 84 in six rounds.
constexpr FxStep BLOCK_48944[] = {
    /* 0: 1004 */ e(62, 8, 8), e(30, 5, 8), END,
    /* 3: 1012 */ e(6, 5, 0), e(18, 10, 6), END,
    /* 6: 1013 */ e(6, 8, 0), e(18, 10, 6), END,
    /* 9: 1016 */ e(4, 5, 1), END,
    /* 11: 1017 */ e(60, 8, 8), e(32, 5, 8), e(74, 5, 8), END,
    /* 15: 1411 */ e(10, 5, 1), END,
    /* 17: 1415 */ special(FX_REPEAT, 64, 2), END,
};
constexpr FxList BLOCK_48944_LISTS[] = {{1004, 0}, {1012, 3}, {1013, 6}, {1016, 9}, {1017, 11}, {1411, 15}, {1415, 17}};

// Pairs a step array with its motion list. Count is the number of list entries; the length of the
// step array is not kept, because END bounds the walk there.
struct FxTable {
  const FxStep* steps;
  const FxList* lists;
  u32 count;
};
// Taking both arrays by reference lets the compiler supply their lengths, so count follows the
// list when an entry is added.
template <size_t N, size_t L>
constexpr FxTable table(const FxStep (&steps)[N], const FxList (&lists)[L]) {
  return {steps, lists, static_cast<u32>(L)};
}
// s1 while a table runs: the common table, then the kinds' blocks.
constexpr u32 TABLE_COMMON = 0;
// The position in this array is the number each case block loads into s1: 0 is the common table, 1
// belongs to the block at 0x09c46284, and 11 to the one at 0x09c48944. Reordering the rows without
// changing those assignments would run the wrong kind's cues.
constexpr FxTable TABLES[] = {
    table(COMMON, COMMON_LISTS),           table(PIECE_46284, PIECE_46284_LISTS), table(PIECE_46474, PIECE_46474_LISTS),
    table(PIECE_46810, PIECE_46810_LISTS), table(BLOCK_469E0, BLOCK_469E0_LISTS), table(BLOCK_46DEC, BLOCK_46DEC_LISTS),
    table(BLOCK_47404, BLOCK_47404_LISTS), table(BLOCK_47798, BLOCK_47798_LISTS), table(BLOCK_47EB8, BLOCK_47EB8_LISTS),
    table(BLOCK_48300, BLOCK_48300_LISTS), table(BLOCK_48730, BLOCK_48730_LISTS), table(BLOCK_48944, BLOCK_48944_LISTS),
};
// Returned for a motion without a list. It is the highest value of the u16 start field, far above
// any real start, so it can't be mistaken for one.
constexpr u32 NO_LIST = 0xFFFF;

// The first step of the list of the entity's latched motion id in table t, or NO_LIST.
u32 list_of(u32 t, u32 entity) {
  // A linear search by exact id in which the first match wins, so a motion listed twice in one
  // table would only use its earlier entry. In BLOCK_48730 motion 1009 yields 0 and therefore runs
  // 1004's steps.
  const u32 motion = psp_load_u16(entity + PLAYER_CHARACTER_EFFECT_MOTION);
  for (u32 i = 0; i < TABLES[t].count; ++i) {
    if (TABLES[t].lists[i].motion == motion) return TABLES[t].lists[i].first;
  }
  return NO_LIST;
}
const FxStep& step_at(u32 t, u32 i) { return TABLES[t].steps[i]; }
// The step under way: table s1, index s2.
const FxStep& step() { return step_at(kit::reg(R_S1), kit::reg(R_S2)); }
f32 frame_f(u32 f) { return static_cast<f32>(f); }
// Read from the game state on each use as a 16-bit number. The cues that depend on it act by
// remainder, not by animation frame, so they share one beat across entities: tick() % 20 == 0
// holds at 0, 20, 40 and so on.
u32 tick() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }

// The effect form a peer's action argument selects under action 113 or 117 (-1 none); `skilled`
// says whether the form needs the peer's skill 93 or 94.
s32 peer_form(u32 argument, bool& skilled) {
  // Set before the comparisons so that each early return reports true; only argument 37 and the
  // no-match case reach the line that clears it. Argument 186 gives form 2 with a skill needed, 37
  // gives form 0 without one, and 12 gives -1, for which the caller ignores the flag.
  skilled = true;
  if (argument == 187) return 3;
  if (argument == 186) return 2;
  if (argument == 11) return 1;
  if (argument == 163 || argument == 7) return 0;
  skilled = false;
  return argument == 37 ? 0 : -1;
}

// The kind-9 offset: the table vector pushed out along its own direction by -10 - 70 r.
void emission_offset(u32 at, u32 v, f32 r) {
  // Normalises the vector and steps along it. A zero vector has no direction: n stays zero, the
  // division is avoided and the result is the table vector itself. With t = (0, 0, 20) and r =
  // 0.5, n is (0, 0, 1) and k is -45, so the result is (0, 0, -25). The saturation holds each
  // component of n within -1 to 1, and w is copied unchanged.
  const shape_math::Vec t = shape_math::load(v);
  const f32 squared = shape_math::dot(t, t);
  shape_math::Vec n{0.0f, 0.0f, 0.0f, 0.0f};
  if (squared != 0.0f) n = shape_math::scale(t, 1.0f / shape_math::vsqrt(squared));
  const f32 k = -10.0f - 70.0f * r;
  const f32 nv[3] = {eboot::vfpu_inline::unary(shape_math::VSAT1, n.x), eboot::vfpu_inline::unary(shape_math::VSAT1, n.y),
                     eboot::vfpu_inline::unary(shape_math::VSAT1, n.z)};
  psp_store_float(at, t.x + nv[0] * k);
  psp_store_float(at + 4, t.y + nv[1] * k);
  psp_store_float(at + 8, t.z + nv[2] * k);
  psp_store_float(at + 12, t.w);
}

// A random angle (0, 0, 2 pi u / 65536, 0) at `at`, through degrees.
void emission_angles(u32 at, u32 draw) {
  // A draw of 16384 gives 90 degrees and then about 1.5708 radians. Draws up to 65535 stay just
  // under a full turn. Only the third component is set, so the result is a turn about one axis.
  const f32 degrees = 360.0f * static_cast<f32>(draw) / 65536.0f;
  psp_store_float(at, 0.0f);
  psp_store_float(at + 4, 0.0f);
  psp_store_float(at + 8, degrees * 6.2831855f / 360.0f);
  psp_store_float(at + 12, 0.0f);
}

}  // namespace

// One call of the engine's frame test: the window of layer 0 at FRAME into s3 (call N).
#define FX_WINDOW(N, FRAME)                              \
  kit::reg(R_A0) = kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;     \
  kit::reg(R_A1) = 0;                                    \
  guest_regs.f[12] = (FRAME);                            \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test); \
  kit::reg(R_S3) = kit::reg(R_V0) != 0 ? 1 : 0
// Unlike FX_WINDOW, this leaves its answer in v0 and doesn't touch s3, so the caller must read v0
// before the next call. Like the other macros here it expands to several bare statements, so a use
// under a condition needs braces.
#define FX_REACHED(N, FRAME)                              \
  kit::reg(R_A0) = kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;      \
  kit::reg(R_A1) = 0;                                     \
  guest_regs.f[12] = (FRAME);                             \
  KIT_CALL_NOADDR(N, eboot::animation_frame_reached_test)
// The entity is reloaded from s0 and every argument set again on each use, because the argument
// registers don't survive a call. s3 is left alone, which lets a joined step or a second spawn
// follow under the same test.
#define FX_SIZED(N, P, C, A3, SIZE) \
  kit::reg(R_A0) = kit::reg(R_S0);  \
  kit::reg(R_A1) = (P);             \
  kit::reg(R_A2) = (C);             \
  kit::reg(R_A3) = (A3);            \
  kit::reg(R_T0) = 0;               \
  guest_regs.f[12] = (SIZE);        \
  KIT_CALL_NOADDR(N, spawn_class0d_at_entity)
// The steps' frame in f20 of a repeat block: D5/3 x1.3 + D8/3 x1.3 under one test (calls N0 .. N2).
#define FX_REPEAT_PAIR(N)                                  \
  FX_WINDOW(N##0, guest_regs.f[20]);                       \
  if (kit::reg(R_S3) != 0) {                               \
    FX_SIZED(N##1, 5, 3, 0, 1.3f);                         \
    FX_SIZED(N##2, 8, 3, 0, 1.3f);                         \
  }

// 0x09c45100 player_motion_effects: a0 entity. The entity lives in s0 throughout; the scan's slot
// in s3, then the tables' state: the table in s1, the step in s2, the last frame test in s3; a
// repeat block's count in s1 and its frame in f20.
constexpr kit::frame_layout PLAYER_MOTION_EFFECTS_FRAME{FRAME, {
    {R_RA, 60}, {R_S3, 56}, {R_S2, 52}, {R_S1, 48}, {R_S0, 44}, {kit::float_reg(22), 36}, {kit::float_reg(21), 32},
    {kit::float_reg(20), 28}}};
// Each address listed here has a label of the same address in the body. Code that continues at one
// of them finds no C++ locals, only guest registers, so the state between blocks is kept there: s0
// everywhere, s3 for the scan, v1 at 0x09c455a4, s1 and f20 for a repeat block, v0 for a frame
// sub-block.
KIT_ENTRIES(player_motion_effects, inner(0x09c45160), inner(0x09c455a0), inner(0x09c455a4), inner(0x09c45900),
            inner(0x09c4625c), inner(0x09c46284), inner(0x09c46474), inner(0x09c46810), inner(0x09c469e0),
            inner(0x09c46dec), inner(0x09c47380), inner(0x09c47404), inner(0x09c476e4), inner(0x09c47730),
            inner(0x09c47764), inner(0x09c47798), inner(0x09c47eb8), inner(0x09c48300), inner(0x09c48730),
            inner(0x09c48944), inner(0x09c48ac4), inner(0x09c48b40), inner(0x09c48b44));
// One interpreter, run_table, serves all the cue tables. It runs first with s1 = 0; when it
// finishes and s1 is still 0, control goes to the kind dispatch, which sets s1 to 1 to 11 and runs
// it again. With a nonzero s1 it falls into the tail instead. Every path ends at the tail, which
// makes the last call and closes the frame.
KIT_BODY(player_motion_effects) {
  KIT_BEGIN(player_motion_effects);
  KIT_FRAME_OPEN(PLAYER_MOTION_EFFECTS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  // The scan is only for entities other than the player whose index the game state holds; for that
  // one the routine starts at the emission.
  if (psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX) ==
      psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX)) {
    goto after_scan;
  }
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == ACTION_GROUP_NO_SCAN) goto after_scan;
  kit::reg(R_S3) = 0;
  KIT_LABEL(0x09c45160);  // peer_action_effect_scan: the effects the other players' actions address here
  // The slot counter lives in s3 because it has to survive the calls in the loop, and it is
  // compared as a signed 16-bit value. Each continue below gives up on this peer only and moves to
  // the next slot.
  for (; kit::as_signed(kit::sext16(kit::reg(R_S3))) < static_cast<s32>(PLAYER_SLOTS); kit::reg(R_S3) = kit::add(kit::reg(R_S3), 1)) {
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    kit::reg(R_A1) = kit::reg(R_S3);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    kit::reg(R_S2) = kit::reg(R_V0);
    if (kit::reg(R_S2) == 0) continue;
    {
      const u32 self = psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX);
      if ((kit::reg(R_S3) & 0xFFFF) == self) continue;
      if (psp_load_u16(kit::reg(R_S2) + PLAYER_CHARACTER_AREA) != psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_AREA)) continue;
      // The peer's mask holds one bit per player index: for an entity with index 2 the bit is 4. A
      // clear bit means the peer has nothing waiting for this entity.
      const u32 bit = kit::sll(1, self);
      if ((psp_load_u8(kit::reg(R_S2) + PLAYER_CHARACTER_SAME_AREA_MASK) & bit) == 0) continue;
      // Checked before the bit is cleared, so a peer in another action group keeps its effect
      // pending for a later call. The clearing below removes only this entity's bit and leaves
      // those of the other players.
      if (psp_load_u8(kit::reg(R_S2) + PLAYER_CHARACTER_ACTION_GROUP) != 0) continue;
      // The pending effect is consumed here, whether or not anything is shown.
      psp_store_u8(kit::reg(R_S2) + PLAYER_CHARACTER_SAME_AREA_MASK, psp_load_u8(kit::reg(R_S2) + PLAYER_CHARACTER_SAME_AREA_MASK) & ~bit);
    }
    if (psp_load_u8(kit::reg(R_S2) + PLAYER_CHARACTER_ACTION_NUMBER) == ACTION_PEER_A) {
      if (psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_COOLDOWN) != 0) continue;
      // On this route the cooldown starts before the argument is checked, so an argument outside
      // 157 to 160 shows nothing and still holds off other peer effects. Within the range the form
      // is the distance from 157: argument 159 gives form 2.
      psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_COOLDOWN, COOLDOWN_FRAMES);
      {
        const u32 argument = psp_load_u16(kit::reg(R_S2) + PLAYER_CHARACTER_ITEM_IN_USE);
        if (argument < 157 || argument > 160) continue;
        kit::reg(R_S1) = argument - 157;
      }
      goto show;
    }
    if (psp_load_u8(kit::reg(R_S2) + PLAYER_CHARACTER_ACTION_NUMBER) != ACTION_PEER_B && psp_load_u8(kit::reg(R_S2) + PLAYER_CHARACTER_ACTION_NUMBER) != ACTION_PEER_C) {
      continue;
    }
    {
      bool skilled = false;
      const s32 form = peer_form(psp_load_u16(kit::reg(R_S2) + PLAYER_CHARACTER_ITEM_IN_USE), skilled);
      if (form < 0) continue;
      kit::reg(R_S1) = static_cast<u32>(form);
      // Argument 37 needs no skill, so both lookups are skipped.
      if (!skilled) goto cooldown;
    }
    kit::reg(R_A0) = kit::reg(R_S2);
    kit::reg(R_A1) = PEER_SKILL_A;
    KIT_CALL_NOADDR(2, eboot::player_skill_list_contains);
    // The second skill is looked up only when the first is missing. The form is already in s1,
    // which is why these calls can come between choosing it and showing it.
    if (kit::reg(R_V0) == 0) {
      kit::reg(R_A0) = kit::reg(R_S2);
      kit::reg(R_A1) = PEER_SKILL_B;
      KIT_CALL_NOADDR(3, eboot::player_skill_list_contains);
      if (kit::reg(R_V0) == 0) continue;
    }
  cooldown:
    // On this route the cooldown starts only after the form and the skill have been accepted. The
    // peer's bit is already gone by now, so an effect that meets a running cooldown is lost rather
    // than delayed.
    if (psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_COOLDOWN) != 0) continue;
    psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_COOLDOWN, COOLDOWN_FRAMES);
  show:
    // Both routes meet here with the form in s1. The effect is attached to the entity in s0; the
    // peer in s2 only decided which form is shown.
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = kit::reg(R_S1);
    kit::reg(R_A3) = PEER_JOINT;
    kit::reg(R_T0) = 0;
    guest_regs.f[12] = PEER_SIZE;
    KIT_CALL_NOADDR(4, spawn_class06_at_joint);
  }
after_scan:
  KIT_LABEL(0x09c455a0);
  // The kind is loaded ahead of the next label because the code from there on takes it from v1.
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_KIND);
  KIT_LABEL(0x09c455a4);  // the kind-9 emission, then the common table
  // All four conditions must hold: the emitting kind, a running kind timer, bit 3 of the action
  // flags, and a tick that is a multiple of 7. The cheap kind test comes first and spares other
  // entities the rest.
  if (kit::reg(R_V1) != KIND_EMITTING || psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_KIND_TIMER) == 0 ||
      (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & 8) == 0 || tick() % 7 != 0) {
    goto common;
  }
  KIT_CALL_NOADDR(5, eboot::random_unit_float);
  // Byte 5 of the entity's descriptor picks a 16-byte row, so a value of 3 reads from
  // KIND9_OFFSETS + 48. The random number just drawn is still in f0 and sets how far the vector is
  // moved.
  emission_offset(kit::reg(R_SP) + EMIT_OFFSET,
                  KIND9_OFFSETS + 16 * psp_load_u8(psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_DESCRIPTOR) + 5), guest_regs.f[0]);
  // Adds ten times a fresh signed draw to x, y and z in turn; the fourth component is left as it
  // was. s1 is free as the counter here because the common table sets it again afterwards.
  for (kit::reg(R_S1) = 0; kit::reg(R_S1) < 3; kit::reg(R_S1) = kit::reg(R_S1) + 1) {
    KIT_CALL_NOADDR(6, eboot::random_signed_float);
    {
      const u32 at = kit::reg(R_SP) + EMIT_OFFSET + 4 * kit::reg(R_S1);
      psp_store_float(at, psp_load_float(at) + 10.0f * guest_regs.f[0]);
    }
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = KIND9_JOINT;
  KIT_CALL_NOADDR(7, eboot::actor_joint_plus208);
  {
    // The offset through the joint's matrix (rows 0 to 2 the axes, row 3 the point).
    const u32 mtx = kit::reg(R_V0), o = kit::reg(R_SP) + EMIT_OFFSET;
    // Rows lie 16 bytes apart, so component j sums the offset times column j and adds the joint's
    // point at +48. An offset of (0, 0, -25) ends up 25 times the third row behind that point.
    for (u32 j = 0; j < 3; ++j) {
      const f32 p = psp_load_float(o) * psp_load_float(mtx + 4 * j) + psp_load_float(o + 4) * psp_load_float(mtx + 16 + 4 * j) +
                    psp_load_float(o + 8) * psp_load_float(mtx + 32 + 4 * j) + psp_load_float(mtx + 48 + 4 * j);
      psp_store_float(kit::reg(R_SP) + EMIT_POSITION + 4 * j, p);
    }
    psp_store_float(kit::reg(R_SP) + EMIT_POSITION + 12, 0.0f);
    for (u32 j = 0; j < 3; ++j) psp_store_float(kit::reg(R_SP) + EMIT_ONES + 4 * j, 1.0f);
    psp_store_float(kit::reg(R_SP) + EMIT_ONES + 12, 0.0f);
  }
  kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(8, eboot::random16);
  // The mask 0xAA keeps four bits, so the draw is at most 170 and this angle stays under one
  // degree; the second angle below keeps all 16 bits and can be any direction.
  emission_angles(kit::reg(R_SP) + EMIT_ANGLES_A, kit::reg(R_V0) & 0xAA);
  kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(9, eboot::random16);
  emission_angles(kit::reg(R_SP) + EMIT_ANGLES_B, kit::reg(R_V0) & 0xFFFF);
  // The spawn takes twelve arguments: eight in registers a0 to a3 and t0 to t3, and the last four
  // in the words at sp + 0 to sp + 12. The position, angles and ones are passed as addresses
  // inside this frame, so they must be filled before the call.
  kit::reg(R_A0) = 4109;
  kit::reg(R_A1) = psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET1_MODELS;
  kit::reg(R_A2) = psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET1_DRAWS;
  kit::reg(R_A3) = 74;
  kit::reg(R_T0) = 15;
  kit::reg(R_T1) = kit::reg(R_SP) + EMIT_POSITION;
  kit::reg(R_T2) = kit::reg(R_SP) + EMIT_ANGLES_B;
  kit::reg(R_T3) = kit::reg(R_SP) + EMIT_ONES;
  psp_store_u32(kit::reg(R_SP), CLASS21_SETUP_A);
  psp_store_u32(kit::reg(R_SP) + 4, kit::reg(R_SP) + EMIT_ANGLES_A);
  psp_store_u32(kit::reg(R_SP) + 8, CLASS21_SETUP_B);
  psp_store_u32(kit::reg(R_SP) + 12, CLASS21_SETUP_C);
  KIT_CALL_NOADDR(10, spawn_class21);
common:
  KIT_LABEL(0x09c45900);  // player_motion_cue_table
  kit::reg(R_S1) = TABLE_COMMON;
  goto run_table;

dispatch:
  KIT_LABEL(0x09c4625c);  // the kind dispatch
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_KIND);
  // The kind is bounded before it is used as an index. The jump table holds guest addresses of 4
  // bytes each, so kind 9 reads the word at +36, and the jump lands on the case block it names.
  if (kit::reg(R_V1) >= KIND_PIECES) goto tail;
  KIT_JUMP(psp_load_u32(MOTION_EFFECTS_KIND_TABLE + 4 * kit::reg(R_V1)));

  // A case block only chooses its table number; the entity is already in s0. Each one ends in a
  // goto, so none runs into the block placed after it, and they are reached by the jump above.
  KIT_LABEL(0x09c46284);
  kit::reg(R_S1) = 1;
  goto run_table;
  KIT_LABEL(0x09c46474);
  kit::reg(R_S1) = 2;
  goto run_table;
  KIT_LABEL(0x09c46810);
  kit::reg(R_S1) = 3;
  goto run_table;
  KIT_LABEL(0x09c469e0);
  kit::reg(R_S1) = 4;
  goto run_table;
  KIT_LABEL(0x09c46dec);
  kit::reg(R_S1) = 5;
  goto run_table;

repeat_47380:
  KIT_LABEL(0x09c47380);  // repeat block: D5/3 + D8/3 every 4 frames, 9 times
  // All nine windows are tested within one call; f20 walks through the frames to check, not
  // through time. The call numbers are built by pasting, 11 becoming 110, 111 and 112, which keeps
  // them apart from the plain numbers 1 to 46 in this body.
  for (;;) {
    FX_REPEAT_PAIR(11);
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
    guest_regs.f[20] = guest_regs.f[20] + 4.0f;
    if (kit::as_signed(kit::sext16(kit::reg(R_S1))) >= 9) goto tail;
  }

  KIT_LABEL(0x09c47404);
  kit::reg(R_S1) = 6;
  goto run_table;

repeat_476e4:
  KIT_LABEL(0x09c476e4);  // repeat block: E5/1 and E8/1 every 4 frames, 7 times
  // No window test here, since actor_frame_effect_spawn takes the frame and tests it itself. f20
  // is loaded into f12 for each of the two calls, because the first may overwrite f12.
  for (;;) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 5;
    kit::reg(R_A2) = 1;
    guest_regs.f[12] = guest_regs.f[20];
    KIT_CALL_NOADDR(12, eboot::actor_frame_effect_spawn);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 8;
    kit::reg(R_A2) = 1;
    guest_regs.f[12] = guest_regs.f[20];
    KIT_CALL_NOADDR(13, eboot::actor_frame_effect_spawn);
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
    guest_regs.f[20] = guest_regs.f[20] + 4.0f;
    if (kit::as_signed(kit::sext16(kit::reg(R_S1))) >= 7) goto tail;
  }

sub_47730:
  KIT_LABEL(0x09c47730);  // frame sub-block: M8/1 at the frame in v0
  kit::reg(R_A0) = kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  kit::reg(R_A1) = 0;
  // The frame arrives as raw float bits in an integer register: 16.0 comes in as 0x41800000. It
  // must be taken out before the call, whose result replaces v0.
  guest_regs.f[12] = std::bit_cast<f32>(kit::reg(R_V0));
  KIT_CALL_NOADDR(14, eboot::animation_frame_window_test);
  if (kit::reg(R_V0) != 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 8;
    kit::reg(R_A2) = 1;
    kit::reg(R_A3) = 0;
    KIT_CALL_NOADDR(15, managed_object_spawn_for_actor);
  }
  goto tail;

sub_47764:
  KIT_LABEL(0x09c47764);  // frame sub-block: M12/1/1406 at the frame in v0
  kit::reg(R_A0) = kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  kit::reg(R_A1) = 0;
  // Same handover through v0 as in the sub-block above, here with frame 10 for motion 1417.
  guest_regs.f[12] = std::bit_cast<f32>(kit::reg(R_V0));
  KIT_CALL_NOADDR(16, eboot::animation_frame_window_test);
  if (kit::reg(R_V0) != 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 12;
    kit::reg(R_A2) = 1;
    kit::reg(R_A3) = 1406;
    KIT_CALL_NOADDR(17, managed_object_spawn_for_actor);
  }
  goto tail;

  KIT_LABEL(0x09c47798);
  kit::reg(R_S1) = 7;
  goto run_table;
  KIT_LABEL(0x09c47eb8);
  kit::reg(R_S1) = 8;
  goto run_table;
  KIT_LABEL(0x09c48300);
  kit::reg(R_S1) = 9;
  goto run_table;
  KIT_LABEL(0x09c48730);
  kit::reg(R_S1) = 10;
  goto run_table;
  KIT_LABEL(0x09c48944);
  kit::reg(R_S1) = 11;
  goto run_table;

repeat_48ac4:
  KIT_LABEL(0x09c48ac4);  // repeat block: D5/3 + D8/3 every 4 frames, 6 times
  // Same pair of spawns as the nine-round block, with its own limit of 6 and its own call numbers
  // 180 to 182. The count starts at 0 because the FX_REPEAT step clears s1 before jumping.
  for (;;) {
    FX_REPEAT_PAIR(18);
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
    guest_regs.f[20] = guest_regs.f[20] + 4.0f;
    if (kit::as_signed(kit::sext16(kit::reg(R_S1))) >= 6) goto tail;
  }

run_table:
  // The list of the latched motion id in table s1, step by step in s2.
  kit::reg(R_S2) = list_of(kit::reg(R_S1), kit::reg(R_S0));
  // Starts each list with no frame hit, so a result left over from the common table or the scan
  // can't trigger a joined step.
  kit::reg(R_S3) = 0;
  // The NO_LIST test has to come first: with 0xFFFF as index the step lookup would read far
  // outside the array. A motion without a list skips the loop and goes on as if its list were
  // finished.
  while (kit::reg(R_S2) != NO_LIST && step_at(kit::reg(R_S1), kit::reg(R_S2)).kind != FX_END) {
    // Makes the shared window test once for the plain spawn kinds. For a joined step it is skipped
    // and s3 keeps the previous answer; the branches below then act only if s3 is nonzero.
    if (step().kind >= FX_U && step().kind <= FX_F && (step().flags & FX_JOINED) == 0) {
      FX_WINDOW(20, frame_f(step().frame));
    }
    if (step().kind == FX_E) {
      kit::reg(R_A0) = kit::reg(R_S0);
      kit::reg(R_A1) = step().a;
      kit::reg(R_A2) = step().b;
      // The frame goes along as an argument, so s3 plays no part and stays as it was.
      guest_regs.f[12] = frame_f(step().frame);
      KIT_CALL_NOADDR(21, eboot::actor_frame_effect_spawn);
    } else if (step().kind >= FX_U && step().kind <= FX_F && kit::reg(R_S3) == 0) {
      // The frame was not crossed: nothing.
    } else if (step().kind == FX_U) {
      KIT_CALL_NOADDR_WITH(22, spawn_class0d_at_entity_unit, kit::reg(R_S0), step().a, step().b);
    } else if (step().kind == FX_D) {
      FX_SIZED(23, step().a, step().b, step().c, step().size);
    } else if (step().kind == FX_S) {
      kit::reg(R_A0) = kit::reg(R_S0);
      kit::reg(R_A1) = step().a;
      kit::reg(R_A2) = step().b;
      guest_regs.f[12] = step().size;
      KIT_CALL_NOADDR(24, spawn_class14_at_entity_side);
    } else if (step().kind == FX_G) {
      kit::reg(R_A0) = kit::reg(R_S0);
      kit::reg(R_A1) = step().a;
      guest_regs.f[12] = step().size;
      KIT_CALL_NOADDR(25, spawn_class0d_on_ground);
    } else if (step().kind == FX_M) {
      kit::reg(R_A0) = kit::reg(R_S0);
      kit::reg(R_A1) = step().a;
      kit::reg(R_A2) = step().b;
      kit::reg(R_A3) = step().c;
      KIT_CALL_NOADDR(26, managed_object_spawn_for_actor);
    } else if (step().kind == FX_F) {
      kit::reg(R_A0) = kit::reg(R_S0);
      kit::reg(R_A1) = step().a;
      guest_regs.f[12] = step().size;
      KIT_CALL_NOADDR(27, spawn_class08_pair_on_floor);
    } else if (step().kind == FX_D_FIRST || step().kind == FX_ATTACH) {
      // The three windows in order; the first that is hit fires the step once.
      if (step().kind == FX_ATTACH && psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE) != 49 &&
          psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE) != 55) {
        // This skip bypasses the increment at the bottom of the loop, so it must advance s2
        // itself; without that the same step would repeat endlessly.
        kit::reg(R_S2) = kit::reg(R_S2) + 1;
        continue;
      }
      // Each later window is tested only if the earlier ones missed, so s3 ends up as the answer
      // of the last test made and the effect comes at most once per call. For motion 209 the
      // frames tried are 42, 46 and 50.
      FX_WINDOW(28, frame_f(step().frame));
      if (kit::reg(R_S3) == 0) {
        FX_WINDOW(29, frame_f(step().f2));
      }
      if (kit::reg(R_S3) == 0) {
        FX_WINDOW(30, frame_f(step().f3));
      }
      if (kit::reg(R_S3) != 0 && step().kind == FX_D_FIRST) {
        FX_SIZED(31, step().a, step().b, 0, step().size);
      } else if (kit::reg(R_S3) != 0) {
        kit::reg(R_A0) = kit::reg(R_S0);
        kit::reg(R_A1) = step().a;
        KIT_CALL_NOADDR(32, managed_object_attach_joint);
      }
    } else if (step().kind == FX_TICK_0E) {
      // No animation frame is involved: while motion 803 is latched, this fires purely on the
      // tick.
      if (tick() % 20 == 0) {
        kit::reg(R_A0) = kit::reg(R_S0);
        kit::reg(R_A1) = 6;
        kit::reg(R_A2) = 0;
        guest_regs.f[12] = 1.0f;
        KIT_CALL_NOADDR(33, spawn_class0e_at_entity);
      }
    } else if (step().kind == FX_JOINT_IF_SUB_KIND) {
      FX_WINDOW(34, frame_f(step().frame));
      // The sub-kind is the byte at PLAYER_CHARACTER_TINT_ROW, and only the value 4 shows the
      // effect.
      if (kit::reg(R_S3) != 0 && psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_TINT_ROW) == 4) {
        kit::reg(R_A0) = kit::reg(R_S0);
        kit::reg(R_A1) = 10;
        kit::reg(R_A2) = 0;
        kit::reg(R_A3) = 14;
        kit::reg(R_T0) = 0;
        guest_regs.f[12] = 1.0f;
        KIT_CALL_NOADDR(35, spawn_class06_at_joint);
      }
    } else if (step().kind == FX_POINT_02) {
      FX_WINDOW(36, frame_f(step().frame));
      if (kit::reg(R_S3) != 0) {
        kit::reg(R_A0) = kit::reg(R_S0);
        KIT_CALL_NOADDR(37, eboot::actor_id666_matches_record);
        // Only an answer of exactly 1 lets the spawn through. The call is made after the window
        // test, so it runs only when frame 50 is hit.
        if (kit::reg(R_V0) == 1) {
          // 120 ahead along the orientation's third row, from the position.
          for (u32 i = 0; i < 3; ++i) {
            // With an axis of (0, 0, 1) and a position of (10, 0, 5) the point is (10, 0, 125). It
            // is built in the frame because the spawn takes its address, and the yaw is passed on
            // as the stored 16-bit value.
            psp_store_float(kit::reg(R_SP) + POINT_415 + 4 * i,
                            120.0f * psp_load_float(kit::reg(R_S0) + PLAYER_CHARACTER_AXIS_Z + 4 * i) +
                                psp_load_float(kit::reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD + 4 * i));
          }
          psp_store_float(kit::reg(R_SP) + POINT_415 + 12, 0.0f);
          kit::reg(R_A0) = kit::reg(R_SP) + POINT_415;
          kit::reg(R_A1) = 7;
          kit::reg(R_A2) = psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_YAW);
          KIT_CALL_NOADDR(38, spawn_class02_at_position_unit);
        }
      }
    } else if (step().kind == FX_UNTIL_U) {
      // Spawns on odd ticks until the frame is reached, so motion 48 gives its effect on every
      // other tick before frame 16 and nothing after.
      FX_REACHED(39, frame_f(step().frame));
      if (kit::reg(R_V0) == 0 && (tick() & 1) != 0) {
        KIT_CALL_NOADDR_WITH(40, spawn_class0d_at_entity_unit, kit::reg(R_S0), step().a, step().b);
      }
    } else if (step().kind == FX_BETWEEN_U) {
      // The two tests are nested because both answer in v0: the first must be used before the
      // second replaces it. Motion 1403 thus spawns once frame 10 is reached, stops once frame 66
      // is, and in between acts on ticks that are multiples of 4.
      FX_REACHED(41, frame_f(step().frame));
      if (kit::reg(R_V0) != 0) {
        FX_REACHED(42, frame_f(step().f2));
        if (kit::reg(R_V0) == 0 && (tick() & 3) == 0) {
          KIT_CALL_NOADDR_WITH(43, spawn_class0d_at_entity_unit, kit::reg(R_S0), step().a, step().b);
        }
      }
    } else if (step().kind == FX_PULSE) {
      if (psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_REQUEST) != 0) {
        kit::reg(R_A0) = kit::reg(R_S0);
        kit::reg(R_A1) = psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_LISTED_ITEM);
        KIT_CALL_NOADDR(44, id_record_find);
        // The order matters: the record pointer is checked for null before its halfword at +4 is
        // read. Bit 0 of that halfword enables the pulse, and the tick mask lets it through on one
        // tick in 32.
        if (kit::reg(R_V0) != 0 && (psp_load_u16(kit::reg(R_V0) + 4) & 1) != 0 && (tick() & 31) == 0) {
          // Copies the four words of the vector into this frame, so the spawn gets the address of
          // the copy and not of the shared PULSE_VECTOR.
          for (u32 k = 0; k < 16; k += 4) psp_store_u32(kit::reg(R_SP) + PULSE_COPY + k, psp_load_u32(PULSE_VECTOR + k));
          kit::reg(R_A0) = kit::reg(R_S0);
          kit::reg(R_A1) = 2;
          kit::reg(R_A2) = 15;
          kit::reg(R_A3) = 10;
          kit::reg(R_T0) = kit::reg(R_SP) + PULSE_COPY;
          guest_regs.f[12] = 2.0f;
          KIT_CALL_NOADDR(45, spawn_class06_at_joint);
        }
      }
    } else if (step().kind == FX_REPEAT) {
      guest_regs.f[20] = frame_f(step().frame);
      // The block number has to be read before s1 is cleared. After that s1 no longer names this
      // table, and step() would return a row of the common table instead.
      kit::reg(R_V1) = step().a;
      kit::reg(R_S1) = 0;
      if (kit::reg(R_V1) == 0) goto repeat_47380;
      if (kit::reg(R_V1) == 1) goto repeat_476e4;
      goto repeat_48ac4;
    } else if (step().kind == FX_SUB) {
      // Passes the frame as its float bit pattern, the form both sub-blocks expect in v0.
      kit::reg(R_V0) = std::bit_cast<u32>(frame_f(step().frame));
      if (step().a == 0) goto sub_47730;
      goto sub_47764;
    }
    kit::reg(R_S2) = kit::reg(R_S2) + 1;
  }
  // Tells the two passes apart. After the common table the kind's own block still has to run,
  // whether or not the common one had a list for this motion; after a kind's table control falls
  // into the tail.
  if (kit::reg(R_S1) == TABLE_COMMON) goto dispatch;

tail:
  KIT_LABEL(0x09c48b40);  // player_motion_effects_tail
  // The entity goes into a0 before the inner label, so code that continues at 0x09c48b44 must
  // already have it there.
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_LABEL(0x09c48b44);  // entity_effect_timeline_exit
  // Runs on every path, including those with no matching cue, with the frame still open and s0
  // unchanged.
  KIT_CALL_NOADDR(46, eboot::player_motion_effects_resident);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
