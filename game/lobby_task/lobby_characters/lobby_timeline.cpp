// The village characters' motion-cued sounds: one cue list per (kind, layer-0 motion code), run
// whole on every animation update, each step a cue routine that plays its sound when layer 0
// passes its frame, with the lists' random picks, talk-id and scene variants, the periodic cue
// counter and kind 4's effect spawns. The lists are a constant table of steps read by a small
// interpreter that makes each step's calls in list order. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/game_sub/globals.h"
#include "game_records/lobby_task/lobby_scene_state.h"

namespace game::lobby_task {
namespace {


// The 32-byte frame: the list cursor at +4 (the index of the running step in STEPS; the guest
// runs its lists as straight-line code and needs none), s0 +8, ra +12, spawn06's vector +16.
constexpr u32 FRAME = 32;
// Offsets from sp once the frame is open. The cursor takes bytes 4 to 7, the saved registers 8 to
// 15 and the vector 16 to 31, which fills the 32-byte frame to its end. A further slot needs a
// larger frame.
constexpr u32 CURSOR = 4;
constexpr u32 VECTOR = 16;

// A mask, not a value: the other bits of the flag byte have no say here.
constexpr u32 NO_CUES = 0x2;            // in LOBBY_CHARACTER_MODEL_FLAGS: the character plays nothing
constexpr u32 SCENE_SILENT = 6;         // the lobby scene state that silences kind 3
constexpr u32 SILENT_VIEW = 97;       // the camera byte that silences kind 2
constexpr u32 RANDOM_STREAM = 1;
// The lists write this as -1. After a first pick it leads to a second one in the ID_PICK_THEN
// form. In other cases it is passed on to the cue routine like any id, as with pick(104, 4, -1, 1)
// in kind 2's motion 1042.
constexpr u32 NO_SOUND = 0xFFFFFFFF;    // a pick that chose neither id
// The counter runs from 0 to 14 and starts again, so a sound tied to the value 0 comes once in 15
// updates of its list.
constexpr u32 COUNTER_PERIOD = 15;

// What a step does.
enum CueOp : u8 {
  // Value 0, which is also the op of a default CueStep, so a step left unfilled ends the list.
  END,            // the list's end
  // The interpreter treats this exactly as END. It may stand inside an IF, where the steps after
  // it still belong to the same list.
  STOP_LIST,      // "end" inside a list
  CUE,            // routine(character, f12 = frame, a1 = id)
  CUE_EX,         // frame_event_at_ex(character, f12 = frame, a1 = bank, a2 = id)
  CUE_RANDOM,     // frame_event_at_b3_random(character, f12 = frame)
  // Carries no frame test of its own, so the lists put it behind a WIN or a counter test. Without
  // such a guard it would sound on each update while the motion plays.
  SOUND,          // routine(character, a1 = id, a2 = character + 512) at once
  SOUND_EX,       // lobby_obj_sound_ex(character, a1 = bank, a2 = id, a3 = 0 or +512, t0 = 0)
  // The increment comes before the comparison, so a counter of 14 becomes 15 and is set to 0
  // within the same step.
  COUNTER_STEP,   // counter + 1, then 0 from COUNTER_PERIOD on
  COUNTER_ADD,    // counter + 1
  COUNTER_ZERO,   // counter = 0
  SPAWN_0D,       // spawn_class0d_at_entity_scaled(character, A, B, f12 = scale)
  SPAWN_06,       // spawn_class06_at_position(character, A, B, a3 = the vector, f12 = scale)
  // Tests may nest, so the matching ELSE or ENDIF is found by counting depth and not by taking the
  // next one. Each IF needs its own ENDIF, even when it has no other side.
  IF,             // the steps up to the matching OTHERWISE or DONE run when the test holds
  ELSE,           // the other side, up to the matching DONE
  ENDIF,
};

// An IF's test.
enum CueTest : u8 {
  TALK, TALK_NOT,              // talk id byte == N / != N
  SCENE, SCENE_NOT,            // a scene-state query == N / != N
  // The second query is made only when the first has not already settled the answer, so the number
  // of guest calls depends on the scene state.
  SCENE_NEITHER,               // a query != N and (a second query) != M
  SCENE_EITHER,                // a query == N or (a second query) == M
  CAMERA,                      // the Camera's byte +2494 == N
  INDEX, INDEX_BELOW,          // the signed character index == N / < N
  COUNT,                       // game_state_records_present_count == N
  // The two speed tests are exact opposites, NaN included, so a list that uses both in turn runs
  // one of the two sides whatever the float holds.
  SPEED_BELOW, SPEED_NOT_BELOW,  // float +1160 below the value (NaN too) / at or above it
  SPEED_IS, SPEED_NOT,         // float +1160 == the value / != it (NaN too)
  FRAME_AT_MOST,               // layer 0's frame <= the value (not for a NaN)
  // A draw is made each time the test is reached. Put it behind a frame test when one draw per
  // pass of the motion is wanted, as motion 1058 of kind 2 does.
  DRAW_ONE_IN_FOUR,            // a random16 draw with its low two bits clear
  // Both take the frame from the step's first number and ask a guest routine about layer 0. They
  // differ in the routine called.
  WIN, REACHED,                // animation_frame_window_test / _reached_test at frame N
  COUNTER_IS, COUNTER_BELOW,   // the signed cue counter == N / < N
  FRAME_COUNTER_TENS,          // the GameState frame counter mod 90 is 20, 10 or 0
};

// Where a cue's sound id comes from.
enum IdForm : u8 {
  ID_FIXED,
  // Some lists give the same id on both sides, such as pick(24, 2, 24, 2). The outcome does not
  // depend on the draw, but the pick call is still made, so swapping it for a fixed id would
  // change the calls.
  ID_PICK,        // random_pick_two_weighted(a, wa, b, wb)
  ID_PICK_THEN,   // the same, then (c, wc, d, wd) when the first gives no sound
  // The remainder is 0, 1 or 2. For r3(73) a draw of 5 gives 5 mod 3 = 2 and so id 75.
  ID_PLUS_R3,     // a + a fresh random16 draw (low 16 bits) mod 3
  ID_VILLAGE,     // by the village record's scene number: 84, 85 -> 43, 86 -> 42, else 41
};

// A description of how to get an id, resolved when the step runs and not when the table is built.
// A list played again therefore draws again.
struct CueId {
  u8 form = ID_FIXED;
  u32 a = 0, wa = 0, b = 0, wb = 0, c = 0, wc = 0, d = 0, wd = 0;
  // Not explicit, so that at(50, 28) can take 28 as a fixed id. The parameter is signed to let the
  // lists write -1, which becomes 0xFFFFFFFF.
  constexpr CueId(s32 id) : a(static_cast<u32>(id)) {}  // NOLINT: a plain id reads as itself
  constexpr CueId(u8 f, s32 a_, u32 wa_, s32 b_, u32 wb_, s32 c_ = 0, u32 wc_ = 0, s32 d_ = 0, u32 wd_ = 0)
      : form(f), a(static_cast<u32>(a_)), wa(wa_), b(static_cast<u32>(b_)), wb(wb_), c(static_cast<u32>(c_)),
        wc(wc_), d(static_cast<u32>(d_)), wd(wd_) {}
};

// One record serves all the ops, and fields an op does not use keep their zero defaults. The
// builders below fill the fields, and the interpreter reads them according to op, so a new op
// needs both a builder and a branch there.
struct CueStep {
  u8 op = END;
  u8 test = 0;
  u32 frame = 0;      // a cue's frame
  // The interpreter calls through this address for CUE and SOUND. The builders of CUE_EX,
  // CUE_RANDOM and SOUND_EX fill it too, but their branches name the routine themselves.
  u32 routine = 0;    // CUE and SOUND: the routine's guest address
  u32 bank = 0;       // CUE_EX and SOUND_EX
  CueId id = 0;
  // SOUND_EX uses the first of these as a switch: non-zero passes the character's position, 0
  // passes a null pointer.
  u32 arg = 0, arg2 = 0;  // a test's numbers (WIN and REACHED: the frame); a spawn's A and B
  f32 value = 0.0f;       // a test's float; a spawn's scale
  f32 vector[4] = {};     // SPAWN_06
};

// The steps, in the notation of the cue lists: F:I is at(F, I), b3 F:I b3(F, I), and so on.
constexpr CueStep cue(u32 routine, u32 frame, CueId id) {
  CueStep s;
  s.op = CUE;
  s.routine = routine;
  s.frame = frame;
  s.id = id;
  return s;
}
// This and the six shorthands after it give the same kind of step and differ in the routine's
// address. They take the frame first and then the id, and swapping the two would still compile.
constexpr CueStep at(u32 f, CueId id) { return cue(frame_event_at::address, f, id); }
constexpr CueStep b3(u32 f, CueId id) { return cue(frame_event_at_b3::address, f, id); }
constexpr CueStep b3r(u32 f, CueId id) { return cue(frame_event_at_b3_remap::address, f, id); }
constexpr CueStep b3c(u32 f, CueId id) { return cue(frame_event_at_b3_c::address, f, id); }
constexpr CueStep b1(u32 f, CueId id) { return cue(frame_event_at_b1::address, f, id); }
constexpr CueStep plus(u32 f, CueId id) { return cue(frame_event_at_plus_b7::address, f, id); }
constexpr CueStep grd(u32 f, CueId id) { return cue(frame_event_at_b3_graded::address, f, id); }
// The bank sits between the frame and the id here, so ex(48, 3, 0) means frame 48, bank 3, id 0.
constexpr CueStep ex(u32 f, u32 bank, CueId id) {
  CueStep s = cue(frame_event_at_ex::address, f, id);
  s.op = CUE_EX;
  s.bank = bank;
  return s;
}
// The 0 is a filler: the branch for this op passes the character and the frame and no id.
constexpr CueStep rnd(u32 f) {
  CueStep s = cue(frame_event_at_b3_random::address, f, 0);
  s.op = CUE_RANDOM;
  return s;
}
// The frame is set to 0 and not read for this op. The id is a plain number because the SOUND
// branch takes it without resolving a pick, so a drawn form would have no effect here.
constexpr CueStep sound(u32 routine, u32 id) {
  CueStep s = cue(routine, 0, static_cast<s32>(id));
  s.op = SOUND;
  return s;
}
constexpr CueStep snd7(u32 id) { return sound(lobby_obj_sound_b7::address, id); }
constexpr CueStep snd1(u32 id) { return sound(lobby_obj_sound_b1::address, id); }
// By default no position goes with the sound. sndx_at sets the last argument to 1, which makes the
// interpreter pass the address of the character's position instead of 0.
constexpr CueStep sndx(u32 bank, u32 id, u32 at_character = 0) {
  CueStep s = cue(lobby_obj_sound_ex::address, 0, static_cast<s32>(id));
  s.op = SOUND_EX;
  s.bank = bank;
  s.arg = at_character;
  return s;
}
constexpr CueStep sndx_at(u32 bank, u32 id) { return sndx(bank, id, 1); }
constexpr CueStep spawn0d(u32 a, u32 b, f32 scale) {
  CueStep s;
  s.op = SPAWN_0D;
  s.arg = a;
  s.arg2 = b;
  s.value = scale;
  return s;
}
struct Vector {
  f32 x, y, z, w;
};
// Takes the two numbers and the scale from spawn0d, then changes op and adds the vector. A change
// to how spawn0d stores its arguments therefore reaches both spawns.
constexpr CueStep spawn06(u32 a, u32 b, Vector v, f32 scale) {
  CueStep s = spawn0d(a, b, scale);
  s.op = SPAWN_06;
  s.vector[0] = v.x;
  s.vector[1] = v.y;
  s.vector[2] = v.z;
  s.vector[3] = v.w;
  return s;
}
constexpr CueStep op(u8 o) {
  CueStep s;
  s.op = o;
  return s;
}
// The meaning of n and m depends on the test: a byte, a count, an index or a frame in n, and in m
// the second scene state, which SCENE_NEITHER and SCENE_EITHER alone read. The numbers are kept
// unsigned and turned signed where the test compares signed values.
constexpr CueStep when(u8 test, u32 n = 0, u32 m = 0) {
  CueStep s = op(IF);
  s.test = test;
  s.arg = n;
  s.arg2 = m;
  return s;
}
// Also builds the FRAME_AT_MOST test, whose limit is a float as well, as in
// when_speed(FRAME_AT_MOST, 63.0f). It leaves both whole numbers at 0.
constexpr CueStep when_speed(u8 test, f32 value) {
  CueStep s = op(IF);
  s.test = test;
  s.value = value;
  return s;
}
constexpr CueId pick(s32 a, u32 wa, s32 b, u32 wb) { return CueId(ID_PICK, a, wa, b, wb); }
// The second pair is drawn only if the first pick gave NO_SOUND. With (104, 1, 105, 1, 106, 1, -1,
// 1) the first pick offers 104 and 105, and the second offers 106 or no sound at all.
constexpr CueId pick_then(s32 a, u32 wa, s32 b, u32 wb, s32 c, u32 wc, s32 d, u32 wd) {
  return CueId(ID_PICK_THEN, a, wa, b, wb, c, wc, d, wd);
}
constexpr CueId r3(s32 base) { return CueId(ID_PLUS_R3, base, 0, 0, 0); }
// The form alone matters, since the id is worked out from the scene number each time the step
// runs. The zeros are not used.
constexpr CueId VILLAGE_ID = CueId(ID_VILLAGE, 0, 0, 0, 0);

constexpr CueStep END_LIST = op(END);
constexpr CueStep STOP = op(STOP_LIST);
constexpr CueStep OTHERWISE = op(ELSE);
// Closes the nearest open IF and does nothing when it is reached. A missing one sends the skip
// search on into the lists that follow, because the search looks only at ops and not at END_LIST.
constexpr CueStep DONE = op(ENDIF);
constexpr CueStep COUNTER_STEP_15 = op(COUNTER_STEP);
constexpr CueStep COUNTER_ADD_1 = op(COUNTER_ADD);
constexpr CueStep COUNTER_CLEAR = op(COUNTER_ZERO);

// One motion code of a kind and the index of its list's first step (NO_LIST: compared, no list).
struct CueKey {
  u16 code;
  // An index into the one table shared by all kinds, not a position within the kind's own lists.
  u16 first;
};
// Cannot clash with a real index, as the last list starts at 1156. The interpreter must test for
// it before it reads a step.
constexpr u16 NO_LIST = 0xFFFF;

// The cue lists, kinds 0, 1, 4, 2 and 3, each headed by the index of its first step and its
// motion codes; an else-if is written as an else holding the next test. Every list ends with
// END_LIST.
constexpr CueStep STEPS[] = {
    // Kind 0.
    /* 0: 859 */ b3(190, pick(24, 2, 24, 2)), END_LIST,
    /* 2: 651 */ when(TALK, 15), b3(20, 20), DONE, when(TALK, 16), b3(20, 21), DONE, when(TALK, 18), b3(20, 22),
        DONE, when(TALK, 30), b3(20, 19), DONE, END_LIST,
    // Kind 1.
    /* 15: 1035 */ at(50, 28), at(70, 29), at(118, 27), END_LIST,
    /* 19: 1034 */ ex(4, 7, pick(33, 2, 34, 2)), ex(86, 7, pick(35, 1, 32, 1)), ex(180, 7, pick(33, 1, 31, 1)),
        ex(238, 7, pick(35, 0, 34, 3)), ex(318, 7, pick(38, 1, 35, 1)), END_LIST,
    /* 25: 1033 */ ex(14, 7, 30), at(84, 28), at(98, 29), at(104, 26), END_LIST,
    /* 30: 1032 */ at(60, 28), at(384, 29), ex(2, 7, 31), at(64, 26), at(88, 27), at(176, 26), at(226, 27),
        at(300, 26), at(324, 26), at(438, 26), END_LIST,
    /* 41: 1031 */ ex(218, 7, pick(36, 2, 37, 2)), ex(263, 7, pick(36, 1, 37, 2)), ex(918, 7, pick(36, 2, 37, 1)),
        END_LIST,
    /* 45: 1030 */ ex(42, 7, pick(18, 2, 18, 1)), ex(106, 7, pick(18, 1, 19, 2)), ex(180, 7, pick(18, 2, 19, 1)),
        ex(238, 7, pick(16, 3, 17, 1)), ex(350, 7, pick(19, 1, 18, 3)), END_LIST,
    /* 51: 1029 */ at(10, 16), END_LIST,
    /* 53: 1028 */ b3(12, 4), ex(48, 3, 0), b3(50, 6), b3(118, 4), b3(52, 11), END_LIST,
    /* 59: 1008 */ ex(42, 7, pick(13, 2, 13, 1)), ex(106, 7, pick(15, 1, 14, 2)), ex(180, 7, pick(15, 2, 14, 1)),
        ex(238, 7, pick(11, 3, 12, 1)), ex(350, 7, pick(11, 1, 12, 3)), when(TALK, 17), b3(68, 11), b3(286, 11),
        DONE, END_LIST,
    /* 69: 1007 */ at(10, 10), when(TALK, 17), b3(26, 11), DONE, END_LIST,
    /* 74: 1006 */ ex(4, 3, 1), ex(178, 3, 2), b3(92, 13), b3(206, 13), END_LIST,
    /* 79: 1005 */ ex(176, 3, 14), b3(28, 11), b3(212, 11), END_LIST,
    // Kind 4.
    /* 83: 1075 */ at(14, 74), at(58, 102), at(86, 1), at(90, 2), at(94, 73), at(98, 4), at(120, 1), at(128, 2),
        at(138, 1), at(148, 1), at(150, 2), at(160, 1), at(166, 2), at(174, 1), at(176, 2), at(190, 1), at(200, 2),
        at(210, 1), at(220, 2), at(224, 3), at(256, 1), at(270, 2), at(278, 3), at(284, 1), at(286, 2), at(296, 1),
        at(308, 2), END_LIST,
    /* 111: 1074 */ at(26, 1), at(84, 1), b1(62, 75), when(REACHED, 60), when(FRAME_COUNTER_TENS),
        spawn06(4, 11, {0.0f, 0.0f, 15.0f, 0.0f}, 0.4f), DONE, DONE, END_LIST,
    /* 120: 1018 */ at(20, 6), at(24, 5), at(42, 2), at(46, 2), END_LIST,
    /* 125: 1015 */ at(10, 6), at(24, 2), at(28, 2), at(36, 2), when(WIN, 16), spawn0d(4, 3, 2.0f), DONE,
        when(WIN, 30), spawn0d(17, 3, 3.5f), DONE, END_LIST,
    /* 136: 1014 */ at(30, 6), at(22, 6), when(WIN, 66), spawn0d(6, 3, 0.7f), DONE, END_LIST,
    /* 142: 1011 */ at(22, 4), at(10, 1), at(82, 1), END_LIST,
    /* 146: 1010 */ at(2, pick(4, 6, 3, 2)), at(64, pick(4, 6, 3, 2)), at(96, pick(3, 6, 4, 2)),
        at(128, pick(4, 6, 3, 2)), at(160, pick(3, 6, 4, 2)), at(22, 1), at(116, 1), END_LIST,
    /* 154: 1003 */ at(12, pick(3, 2, 3, 2)), at(38, pick(3, 2, 3, 2)), at(6, 2), at(30, 2), at(44, 2), END_LIST,
    /* 160: 1002 */ at(12, pick(3, 2, 3, 2)), at(6, 1), at(16, 1), at(36, 1), END_LIST,
    /* 165: 1001 */ at(16, pick(3, 1, 0, 1)), at(76, pick(3, 1, 0, 1)), END_LIST,
    // Kind 2.
    /* 168: 1094 */ at(14, 80), at(32, pick(81, 4, 82, 4)), at(46, pick(81, 4, 82, 4)), at(60, pick(81, 4, 82, 4)),
        at(74, pick(81, 4, 82, 4)), at(88, pick(81, 4, 82, 4)), at(104, pick(81, 4, 82, 4)),
        at(116, pick(81, 4, 82, 4)), at(130, pick(81, 4, 82, 4)), at(144, pick(81, 4, 82, 4)),
        at(158, pick(81, 4, 82, 4)), at(172, pick(81, 4, 82, 4)), at(184, pick(81, 4, 82, 4)),
        at(196, pick(81, 4, 82, 4)), at(208, pick(81, 4, 82, 4)), at(218, pick(81, 4, 82, 4)), at(10, 72),
        at(100, 72), at(176, 72), at(196, 72), at(20, 64), at(24, 64), at(114, 64), at(118, 64), at(190, 64),
        at(196, 64), at(216, 64), at(220, 64), END_LIST,
    /* 197: 1093 */ at(12, 68), at(64, 68), END_LIST,
    /* 200: 1092 */ at(28, 78), at(74, 53), at(16, 66), at(18, 65), at(28, 64), at(62, 66), at(64, 65), END_LIST,
    /* 208: 1085 */ at(6, 72), at(18, 64), END_LIST,
    /* 211: 1084 */ at(16, 75), at(20, 63), at(36, 63), at(46, 64), at(50, 68), END_LIST,
    /* 217: 1075 */ at(28, 41), at(68, 41), END_LIST,
    /* 220: 1073 */ at(10, 58), END_LIST,
    /* 222: 1071 */ at(16, 68), at(18, 68), when(TALK_NOT, 31), at(36, 52), DONE, when(TALK, 31), at(36, 98),
        at(84, 99), DONE, END_LIST,
    /* 232: 1070 */ when(TALK_NOT, 31), at(4, pick(51, 2, 51, 1)), at(256, 41), DONE, when(TALK, 31),
        at(4, pick(97, 2, 97, 1)), at(256, 96), at(6, 99), at(302, pick(99, 1, 99, 1)), DONE, END_LIST,
    /* 243: 1063 */ at(28, 63), at(40, 63), at(52, 63), at(64, 63), at(28, 57), at(102, 44), at(104, 63),
        at(110, 73), at(128, 64), at(132, 64), END_LIST,
    /* 254: 1059 */ at(8, 75), at(12, r3(60)), at(26, r3(60)), at(40, 67), at(44, 44), at(60, 66), END_LIST,
    /* 261: 1058 */ when(WIN, 76), when(DRAW_ONE_IN_FOUR), snd7(86), DONE, DONE, END_LIST,
    /* 267: 1057 */ at(30, 76), END_LIST,
    /* 269: 1056 */ at(30, 76), at(98, 79), END_LIST,
    /* 272: 1055 */ at(6, 55), at(18, 75), at(40, 64), at(42, 65), at(106, 68), at(112, 68), END_LIST,
    /* 279: 1051 */ at(2, 100), at(8, 100), at(14, 100), at(44, 100), at(50, 100), at(54, 100), at(60, 100),
        at(64, 100), at(68, 100), at(48, pick_then(104, 1, 105, 1, 106, 1, -1, 1)), END_LIST,
    /* 290: 1049 */ at(78, 71), b3c(14, 18), END_LIST,
    /* 293: 1048 */ b3c(2, 28), b3c(2, 11), b3c(2, 15), at(162, 44), b3c(108, 12), b3c(128, 13), b3c(162, 14),
        b3c(108, 16), b3c(128, 16), b3c(162, 17), at(302, 56), END_LIST,
    /* 305: 1047 */ at(14, 68), at(18, 68), at(48, 68), at(50, 68), at(72, 41), b3c(22, 10), END_LIST,
    /* 312: 1043 */ at(4, 100), at(8, 100), at(12, 100), at(16, 100), at(22, 100), at(6, 101), at(22, 101),
        at(24, 102), at(4, 103), END_LIST,
    /* 322: 1042 */ at(6, pick(104, 4, -1, 1)), at(6, 100), at(10, 100), at(14, 100), at(18, 100), at(34, 100),
        at(38, 100), at(46, 100), at(50, 100), at(78, 100), at(82, 100), at(86, 100), at(90, 100), at(94, 100),
        at(98, 100), at(112, 100), at(126, 100), at(130, 100), at(134, 100), at(138, 100), at(142, 100),
        at(160, 100), at(166, 100), at(170, 100), at(174, 100), at(178, 100), at(20, 101), at(184, 101),
        at(190, 101), at(26, 102), at(42, 102), at(56, 102), at(102, 102), at(128, 102), at(148, 102), at(178, 102),
        END_LIST,
    /* 359: 1041 */ at(8, 100), at(14, 100), at(52, 100), at(62, 100), at(68, 100),
        at(48, pick_then(104, 1, 105, 1, 106, 1, -1, 1)), END_LIST,
    /* 366: 1036 */ at(4, 57), b3c(56, VILLAGE_ID), at(84, 68), at(94, 68), at(120, 68),
        when_speed(FRAME_AT_MOST, 63.0f), COUNTER_CLEAR, STOP, OTHERWISE, when(COUNTER_IS, 0), snd1(37), DONE,
        COUNTER_STEP_15, DONE, END_LIST,
    /* 381: 1031 */ at(14, 51), at(68, 59), at(82, 59), at(94, 59), at(68, 63), at(82, 63), at(94, 63), at(112, 71),
        at(114, 46), END_LIST,
    /* 391: 1028 */ at(14, 55), at(14, 72), b3c(96, 16), at(28, 61), at(33, 61), at(41, 61), at(53, 61), at(66, 61),
        b3c(166, 16), at(116, 61), at(122, 61), at(134, 61), at(141, 61), at(149, 61), b3c(240, 16), at(175, 61),
        at(180, 61), at(192, 61), at(208, 61), at(250, 61), at(258, 61), at(274, 61), at(282, 61), at(292, 61),
        at(376, 77), at(356, 77), at(364, 77), b3c(388, 5), b3c(16, 2), b3c(24, 7), b3c(26, 9), b3c(96, 8),
        b3c(98, 9), b3c(166, 8), b3c(168, 9), b3c(240, 9), b3c(428, 30), b3c(428, 31), b3c(396, 2), b3c(11, 33),
        b3c(114, 34), b3c(336, 35), END_LIST,
    /* 434: 1027 */ when_speed(SPEED_NOT_BELOW, 4.0f), b3c(6, 19), DONE, when_speed(SPEED_BELOW, 4.0f), b3c(6, 1),
        DONE, END_LIST,
    /* 441: 1026 */ at(6, 72), at(18, 64), at(62, 64), at(74, 65), at(108, 68), b3c(71, 3), at(63, 57), b3c(109, 4),
        b3c(164, 1), END_LIST,
    /* 451: 1025 */ at(14, 64), at(50, 68), at(118, 64), at(50, 68), b3c(32, 0), END_LIST,
    /* 457: 1016 */ when(COUNTER_IS, 0), snd1(37), DONE, COUNTER_STEP_15, at(10, 68), at(24, 68), at(38, 68),
        at(50, 68), END_LIST,
    /* 466: 1012 */ at(8, 54), at(10, 68), at(22, 68), at(32, 68), at(46, 68), at(56, 68), at(68, 68), at(78, 68),
        at(88, 68), at(100, 68), at(112, 68), END_LIST,
    /* 478: 1011 */ at(80, pick(58, 2, 58, 2)), at(12, 68), at(30, 68), at(46, 68), at(66, 68), at(88, 68),
        at(118, 68), at(140, 68), at(152, 68), at(162, 68), at(174, 68), at(184, 68), at(194, 68), END_LIST,
    /* 492: 1004 */ when(TALK_NOT, 31), at(76, pick(48, 1, 48, 2)), at(8, 68), at(80, 68), at(140, 68), at(200, 68),
        DONE, when(TALK, 31), at(14, pick(93, 2, 93, 2)), at(76, pick(94, 2, 94, 2)), at(160, pick(93, 2, 93, 2)),
        at(8, 67), at(80, 67), at(140, 67), at(200, 67), at(4, pick(99, 2, 99, 2)), at(66, pick(99, 2, 99, 2)),
        at(150, pick(99, 2, 99, 2)), at(210, pick(99, 1, 99, 1)), DONE, END_LIST,
    /* 513: 1003 */ when(TALK_NOT, 31), at(38, 58), at(6, 68), at(22, 68), at(154, 68), at(164, 68), DONE,
        when(TALK, 31), at(38, 95), at(6, 67), at(22, 67), at(154, 67), at(164, 67), DONE, END_LIST,
    /* 528: 1002 */ when(TALK_NOT, 31), at(18, 41), at(38, 41), at(114, 41), at(126, 41), at(152, 41), at(8, 68),
        at(88, 68), at(208, 68), DONE, when(TALK, 31), at(18, 96), at(38, 96), at(114, 96), at(126, 96), at(152, 96),
        at(8, 67), at(88, 67), at(208, 67), at(14, pick(99, 2, 99, 2)), at(100, pick(99, 2, 99, 2)), DONE, END_LIST,
    // Kind 3.
    /* 551: 1105 */ at(526, 41), at(556, 77), at(572, 77), b3r(606, 43), b3r(616, 55), b3r(650, 33), at(654, 44),
        rnd(530), rnd(622), rnd(688), rnd(788), END_LIST,
    /* 563: 1103 */ at(12, 74), at(300, 74), at(30, 68), at(120, 67), at(406, 67), at(630, 68), at(744, 65),
        at(766, 67), at(364, 62), at(380, 62), at(394, 62), grd(28, 10), grd(90, 10), grd(112, 11), grd(148, 10),
        grd(212, 11), grd(228, 11), grd(246, 11), grd(266, 11), grd(304, 10), grd(340, 11), at(346, 70),
        b3r(510, 33), b3r(540, 34), at(308, 45), at(400, 57), at(490, 44), rnd(14), rnd(32), rnd(70), rnd(100),
        rnd(108), rnd(126), rnd(154), rnd(198), rnd(306), rnd(350), rnd(410), rnd(444), rnd(500), rnd(610), rnd(682),
        rnd(7160), rnd(818), END_LIST,
    /* 608: 1102 */ at(884, 71), at(1040, 57), b3r(1108, 38), at(1138, 41), rnd(16), rnd(92), rnd(180), rnd(214),
        rnd(250), rnd(294), rnd(330), rnd(408), rnd(482), rnd(558), rnd(600), rnd(634), rnd(680), rnd(712), rnd(760),
        rnd(792), rnd(874), rnd(1110), rnd(1132), END_LIST,
    /* 632: 1101 */ at(14, 67), at(66, 67), at(78, 67), at(90, 67), at(108, 67), at(142, 67), at(188, 67),
        at(224, 67), at(258, 67), at(360, 67), at(552, 67), at(368, 62), at(380, 62), at(390, 62), at(520, 72),
        at(544, 75), b3r(36, 40), b3r(48, 40), b3r(66, 40), b3r(88, 30), b3r(106, 30), b3r(152, 40), b3r(164, 40),
        b3r(200, 40), b3r(258, 29), b3r(268, 40), b3r(280, 40), b3r(292, 40), b3r(318, 41), b3r(418, 33),
        b3r(458, 34), at(252, 44), at(322, 53), rnd(6), rnd(60), rnd(84), rnd(102), rnd(126), rnd(136), rnd(182),
        rnd(218), rnd(238), rnd(320), rnd(362), rnd(430), rnd(516), rnd(554), END_LIST,
    /* 680: 1100 */ at(44, 41), at(298, 41), at(306, 61), at(346, 61), at(396, 61), at(446, 61), at(836, 59),
        at(926, 76), rnd(40), rnd(102), rnd(166), rnd(230), rnd(294), rnd(340), rnd(390), rnd(436), rnd(482),
        rnd(512), rnd(534), rnd(550), rnd(574), rnd(586), rnd(600), rnd(614), rnd(626), rnd(638), rnd(652), rnd(664),
        rnd(678), rnd(694), rnd(720), rnd(748), rnd(816), END_LIST,
    /* 714: 1098 */ at(24, r3(73)), at(46, r3(73)), at(64, r3(73)), at(16, 67), at(40, 67), at(42, 67), at(80, 67),
        END_LIST,
    /* 722: 1097 */ at(18, 75), at(10, 67), at(12, 67), at(36, 67), at(28, 67), END_LIST,
    /* 728: 1096 */ at(18, r3(73)), at(10, 64), at(12, 64), at(30, 64), at(32, 64), END_LIST,
    /* 734: 1095 */ at(0, 55), at(6, r3(73)), at(10, r3(60)), at(24, r3(60)), at(36, r3(60)), END_LIST,
    /* 740: 1094 */ when(INDEX_BELOW, 3), at(14, 80), at(32, pick(83, 4, 82, 4)), at(46, pick(83, 4, 82, 4)),
        at(60, pick(83, 4, 82, 4)), at(74, pick(83, 4, 82, 4)), at(88, pick(83, 4, 82, 4)),
        at(104, pick(83, 4, 82, 4)), at(116, pick(83, 4, 82, 4)), at(130, pick(83, 4, 82, 4)),
        at(144, pick(83, 4, 82, 4)), at(158, pick(83, 4, 82, 4)), at(172, pick(83, 4, 82, 4)),
        at(184, pick(83, 4, 82, 4)), at(196, pick(83, 4, 82, 4)), at(208, pick(83, 4, 82, 4)),
        at(218, pick(83, 4, 82, 4)), at(10, 75), at(100, 75), at(176, 75), at(196, 75), at(20, 67), at(24, 67),
        at(114, 67), at(118, 67), at(190, 67), at(196, 67), at(216, 67), at(220, 67), DONE, END_LIST,
    /* 771: 1092 */ at(28, 78), at(74, 53), at(16, 66), at(18, 65), at(28, 64), at(62, 66), at(64, 65), END_LIST,
    /* 779: 1091 */ when(WIN, 42), sndx(3, 64), DONE, at(94, 77), at(100, 77), at(110, 77), at(116, 77), at(160, 44),
        at(10, 75), at(132, 75), at(148, 67), at(150, 67), at(138, 62), at(144, 62), END_LIST,
    /* 794: 1090 */ when(SCENE_NEITHER, 5, 7), when(SCENE, 4), when(WIN, 42), sndx_at(7, 50), DONE, OTHERWISE,
        when(COUNT, 1), when(WIN, 42), sndx_at(7, 50), DONE, OTHERWISE, when(INDEX, 1), when(WIN, 42), sndx(3, 63),
        DONE, DONE, DONE, DONE, at(10, 75), at(24, 67), at(28, 67), DONE, END_LIST,
    /* 817: 1089 */ when(SCENE_EITHER, 0, 2), b3r(42, 57), at(36, 75), at(16, 67), at(24, 67), at(32, 67),
        at(82, 67), at(84, 67), DONE, END_LIST,
    /* 827: 1088 */ b3r(80, 47), b3r(92, 47), b3r(114, 47), b3r(126, 47), at(80, 41), at(92, 41), at(114, 41),
        at(126, 41), END_LIST,
    /* 836: 1087 */ at(30, 41), at(70, 41), at(134, 41), at(170, 41), END_LIST,
    /* 841: 1086 */ at(42, 41), b3r(42, 44), b3r(88, 44), b3r(98, 44), b3r(108, 44), b3r(118, 44), b3r(128, 44),
        b3r(138, 44), b3r(148, 44), b3r(158, 44), b3r(168, 44), b3r(178, 44), b3r(188, 44),
        when_speed(SPEED_IS, 1.0f), b3r(208, 45), b3r(224, 45), DONE, when_speed(SPEED_NOT, 1.0f), b3r(208, 50),
        b3r(224, 50), DONE, at(254, 44), END_LIST,
    /* 864: 1085 */ at(2, 75), at(18, 67), at(20, 67), END_LIST,
    /* 868: 1084 */ at(16, 75), at(20, 61), at(36, 61), at(46, 67), at(50, 67), END_LIST,
    /* 874: 1083 */ at(16, 58), at(80, 66), END_LIST,
    /* 877: 1078 */ b3r(26, 51), b3r(82, 51), b3r(140, 52), b3r(170, 51), b3r(202, 52), END_LIST,
    /* 883: 1077 */ at(8, 65), at(22, 65), at(34, 65), END_LIST,
    /* 887: 1076 and 1070 */ at(4, pick(51, 4, 49, 3)), at(256, 41), END_LIST,
    /* 890: 1075 */ at(8, pick(51, 2, 51, 1)), at(68, 41), END_LIST,
    /* 893: 1073 */ at(10, 58), END_LIST,
    /* 895: 1072 */ at(48, 53), at(8, 67), END_LIST,
    /* 898: 1071 */ when(SCENE, 0), at(16, 65), at(18, 65), at(36, 52), DONE, END_LIST,
    /* 904: 1068 */ b3r(12, 39), b3r(44, 40), b3r(70, 39), b3r(78, 41), when(COUNTER_BELOW, 3), when(WIN, 78),
        snd7(53), COUNTER_ADD_1, DONE, DONE, b3r(138, 39), b3r(176, 40), END_LIST,
    /* 917: 1063 */ at(28, 61), at(40, 61), at(52, 61), at(64, 61), at(28, 57), at(102, 44), at(104, 62),
        at(110, 73), at(128, 64), at(132, 65), END_LIST,
    /* 928: 1053 */ at(18, 67), at(24, 67), at(44, 67), at(46, 67), at(10, 75), at(28, 75), END_LIST,
    /* 935: 1052 */ at(28, 67), at(32, r3(50)), at(46, 67), at(78, pick(41, 2, 48, 2)), at(120, 67), at(136, 67),
        END_LIST,
    /* 942: 1050 */ at(50, 67), at(58, pick(50, 2, 58, 2)), at(156, 67), END_LIST,
    /* 946: 1049 */ when(DRAW_ONE_IN_FOUR), at(18, 41), at(56, 41), at(122, 41), at(176, 41), DONE, END_LIST,
    /* 953: 1048 */ at(30, 76), at(98, 79), END_LIST,
    /* 956: 1047 */ when(SCENE, 0), at(6, 55), at(18, 75), at(40, 64), at(42, 65), at(106, 67), at(112, 67), DONE,
        END_LIST,
    /* 965: 1046 */ at(130, 67), at(154, 67), at(74, 58), at(238, 67), at(256, 67), END_LIST,
    /* 971: 1045 */ b3r(10, 37), b3r(46, 37), b3r(90, 38), END_LIST,
    /* 975: 1044 */ at(18, 67), at(32, 67), b3r(50, 37), b3r(90, 37), b3r(134, 38), b3r(214, 37), b3r(250, 37),
        b3r(290, 38), END_LIST,
    /* 984: 1042 */ at(8, 75), at(12, r3(60)), at(26, r3(60)), at(40, 67), at(44, 44), at(60, 66), END_LIST,
    /* 991: 1041 */ when(WIN, 76), when(DRAW_ONE_IN_FOUR), snd7(86), DONE, DONE, END_LIST,
    /* 997: 1040 */ at(28, 76), END_LIST,
    /* 999: 1038 */ at(18, pick(48, 4, 50, 4)), at(60, pick(49, 4, 52, 4)), at(16, 61), at(64, 61), at(16, 65),
        at(64, 65), END_LIST,
    /* 1006: 1037 */ at(8, 65), at(14, 61), at(22, 61), at(30, 61), at(38, 61), at(46, 61), at(52, 61), at(114, 67),
        END_LIST,
    /* 1015: 1036 */ at(4, 57), at(84, 66), at(94, 66), at(120, 65), END_LIST,
    /* 1020: 1034 */ at(8, 64), at(12, 74), at(20, 61), at(40, 64), END_LIST,
    /* 1025: 1033 */ at(8, 61), at(6, 66), at(14, 61), at(22, 61), at(38, 74), END_LIST,
    /* 1031: 1032 */ at(4, 61), at(12, 65), at(8, pick(45, 4, 47, 4)), at(34, 72), at(40, 61), at(44, 61),
        at(30, 61), END_LIST,
    /* 1039: 1031 */ at(14, 51), at(68, 59), at(82, 59), at(94, 59), at(68, 62), at(82, 62), at(94, 62), at(112, 70),
        at(114, 46), END_LIST,
    /* 1049: 1020 */ at(36, 65), at(50, 66), at(92, 65), at(108, 65), at(146, 66), at(176, 66), at(32, 60),
        at(42, 61), at(6, 57), at(64, 44), b3r(4, 42), b3r(74, 43), END_LIST,
    /* 1062: 1019 */ at(36, 65), at(50, 66), at(94, 65), at(108, 65), at(146, 66), at(176, 66), at(32, 60),
        at(42, 61), at(88, 60), at(12, 50), at(64, 44), b3r(4, 42), b3r(74, 43), END_LIST,
    /* 1076: 1018 */ at(36, 65), at(50, 66), at(92, 65), at(108, 65), at(146, 66), at(176, 66), at(32, 60),
        at(42, 61), at(30, 59), at(64, 44), b3r(4, 42), b3r(74, 43), END_LIST,
    /* 1089: 1015 */ when(CAMERA, 89), plus(8, 40), OTHERWISE, plus(8, pick(40, 2, 40, 2)), DONE, at(12, 65),
        at(18, 75), at(34, 65), at(40, 75), END_LIST,
    /* 1099: 1014 */ at(8, 67), at(24, 67), at(40, 67), END_LIST,
    /* 1103: 1013 */ when(SCENE_NOT, 7), at(8, pick(53, 2, 53, 2)), at(12, 74), at(12, 66), at(42, 64), at(46, 65),
        DONE, END_LIST,
    /* 1111: 1012 */ when(SCENE, 0), at(8, pick(54, 2, 54, 2)), at(10, 67), at(22, 67), at(32, 67), at(46, 67),
        at(56, 67), at(68, 67), at(78, 67), at(88, 67), at(100, 67), at(112, 67), DONE, END_LIST,
    /* 1125: 1011 */ at(80, pick(58, 2, 58, 2)), at(12, 67), at(30, 67), at(46, 67), at(66, 67), at(88, 67),
        at(118, 67), at(140, 67), at(152, 67), at(162, 67), at(174, 67), at(184, 67), at(194, 67), END_LIST,
    /* 1139: 1005 */ at(4, 64), at(14, 43), END_LIST,
    /* 1142: 1004 */ at(14, pick(49, 2, 49, 2)), at(76, pick(52, 2, 52, 2)), at(160, pick(49, 2, 49, 2)), at(8, 67),
        at(80, 67), at(140, 67), at(200, 67), END_LIST,
    /* 1150: 1003 */ at(38, 58), at(6, 67), at(22, 67), at(154, 67), at(164, 67), END_LIST,
    /* 1156: 1002 */ at(18, 41), at(38, 41), at(114, 41), at(126, 41), at(152, 41), at(8, 67), at(88, 67),
        at(208, 67), END_LIST,
};

// The second numbers are written by hand and must agree with the index at the head of each list.
// Adding one step to the list of 859 would move 651 from 2 to 3 and shift all lists after it, so
// the keys of the other kinds would have to change too.
constexpr CueKey KIND0_KEYS[] = {
    {859, 0}, {651, 2},
};
constexpr CueKey KIND1_KEYS[] = {
    {1035, 15}, {1034, 19}, {1033, 25}, {1032, 30}, {1031, 41}, {1030, 45}, {1029, 51}, {1028, 53},
    {1008, 59}, {1007, 69}, {1006, 74}, {1005, 79},
};
// A code has a meaning only within its kind. Motion 1094 leads to step 168 here and to step 740
// for kind 3, where the picks use other ids and the list applies to indexes below 3.
constexpr CueKey KIND2_KEYS[] = {
    {1094, 168}, {1093, 197}, {1092, 200}, {1085, 208}, {1084, 211}, {1075, 217}, {1073, 220}, {1071, 222},
    {1070, 232}, {1063, 243}, {1059, 254}, {1058, 261}, {1057, 267}, {1056, 269}, {1055, 272}, {1051, 279},
    {1049, 290}, {1048, 293}, {1047, 305}, {1043, 312}, {1042, 322}, {1041, 359}, {1036, 366}, {1031, 381},
    {1028, 391}, {1027, 434}, {1026, 441}, {1025, 451}, {1016, 457}, {1012, 466}, {1011, 478}, {1004, 492},
    {1003, 513}, {1002, 528},
};
// 1076 and 1070 share the list at 887. The codes 1082, 1081 and 1080 have no cues, and NO_LIST
// gives them the same result as a code that is not in the table.
constexpr CueKey KIND3_KEYS[] = {
    {1105, 551}, {1103, 563}, {1102, 608}, {1101, 632}, {1100, 680}, {1098, 714}, {1097, 722}, {1096, 728},
    {1095, 734}, {1094, 740}, {1092, 771}, {1091, 779}, {1090, 794}, {1089, 817}, {1088, 827}, {1087, 836},
    {1086, 841}, {1085, 864}, {1084, 868}, {1083, 874}, {1082, NO_LIST}, {1081, NO_LIST}, {1080, NO_LIST},
    {1078, 877}, {1077, 883}, {1075, 890}, {1073, 893}, {1072, 895}, {1071, 898}, {1076, 887}, {1070, 887},
    {1068, 904}, {1063, 917}, {1053, 928}, {1052, 935}, {1050, 942}, {1049, 946}, {1048, 953}, {1047, 956},
    {1046, 965}, {1045, 971}, {1044, 975}, {1042, 984}, {1041, 991}, {1040, 997}, {1038, 999}, {1037, 1006},
    {1036, 1015}, {1034, 1020}, {1033, 1025}, {1032, 1031}, {1031, 1039}, {1020, 1049}, {1019, 1062},
    {1018, 1076}, {1015, 1089}, {1014, 1099}, {1013, 1103}, {1012, 1111}, {1011, 1125}, {1005, 1139},
    {1004, 1142}, {1003, 1150}, {1002, 1156},
};
// Motion 1075 appears for kinds 2, 3 and 4 with a different list for each: steps 217, 890 and 83.
constexpr CueKey KIND4_KEYS[] = {
    {1075, 83}, {1074, 111}, {1018, 120}, {1015, 125}, {1014, 136}, {1011, 142}, {1010, 146}, {1003, 154},
    {1002, 160}, {1001, 165},
};

// The step after the IF or ELSE whose body starts at `i`, when that body is skipped: the first
// step of the matching ELSE's body (stop_at_else), or the step after the matching DONE.
u32 skip_body(u32 i, bool stop_at_else) {
  // For kind 2's motion 1058, a failed WIN at 261 starts the search at 262. The inner IF there
  // raises depth to 1, the DONE at 264 brings it back to 0, and the one at 265 matches, so the
  // result is 266, the list's end. The loop has no bound and relies on the lists being balanced.
  for (u32 depth = 0;; ++i) {
    const u8 o = STEPS[i].op;
    if (o == IF) {
      ++depth;
    } else if (o == ENDIF) {
      // Depth 0 means that this closes the body being skipped. An ENDIF met at a greater depth
      // belongs to an IF passed on the way.
      if (depth == 0) return i + 1;
      --depth;
    } else if (o == ELSE && depth == 0 && stop_at_else) {
      // An ELSE inside a nested IF is passed over because depth is above 0 there. Stopping at it
      // would run the other side of the wrong test.
      return i + 1;
    }
  }
}

// The first step of the list of `code` among a kind's keys, compared in their order, or NO_LIST.
template <size_t N>
u32 list_of(const CueKey (&keys)[N], u32 code) {
  // The first match wins, so if a code were entered twice the later entry would have no effect.
  for (const CueKey& k : keys) {
    if (k.code == code) return k.first;
  }
  return NO_LIST;
}

// s0 is a saved register in the MIPS calling convention, so the character survives the calls the
// steps make. These helpers are valid only after the body has set s0 and opened its frame.
u32 character() { return reg(R_S0); }
// The position lives in guest stack memory and not in a host variable. It is read again at each
// use, so a store through go() takes effect at once.
u32 cursor() { return psp_load_u32(reg(R_SP) + CURSOR); }
// Refers to whichever step the cursor names at the moment of the call. Move the cursor only once a
// step's arguments have been read and its call made, or the rest would come from the next step.
const CueStep& step() { return STEPS[cursor()]; }
void go(u32 i) { psp_store_u32(reg(R_SP) + CURSOR, i); }
u32 counter() { return psp_load_u16(character() + LOBBY_CHARACTER_RELEASE_VALUE); }
// Masked to the 16 bits of the field, so a step up from 0xFFFF gives 0.
void set_counter(u32 v) { psp_store_u16(character() + LOBBY_CHARACTER_RELEASE_VALUE, v & 0xFFFF); }
// Sign-extends the halfword, so 0xFFFF reads as -1. An index or a counter holding it passes a
// "below 3" test, which an unsigned read would fail.
s32 signed_half(u32 field) { return kit::as_signed(kit::sext16(psp_load_u16(character() + field))); }

// The id of the village record's scene number.
u32 village_id() {
  // The record's address is loaded anew at each use, so the id follows the scene number as it
  // stands when the cue runs.
  const u32 scene = psp_load_u16(psp_load_u32(LOBBY_DRAW_KIND_SOURCE_PTR) + LOBBY_SCENE_STATE_SCENE);
  if (scene == 84 || scene == 85) return 43;
  if (scene == 86) return 42;
  return 41;
}

// The tests without a call.
bool plain_test_holds(const CueStep& s) {
  const u32 c = character();
  if (s.test == TALK) return psp_load_u8(c + LOBBY_CHARACTER_TALK_ID) == s.arg;
  if (s.test == TALK_NOT) return psp_load_u8(c + LOBBY_CHARACTER_TALK_ID) != s.arg;
  if (s.test == INDEX) return signed_half(LOBBY_CHARACTER_RECORD) == kit::as_signed(s.arg);
  if (s.test == INDEX_BELOW) return signed_half(LOBBY_CHARACTER_RECORD) < kit::as_signed(s.arg);
  if (s.test == COUNTER_IS) return signed_half(LOBBY_CHARACTER_RELEASE_VALUE) == kit::as_signed(s.arg);
  if (s.test == COUNTER_BELOW) return signed_half(LOBBY_CHARACTER_RELEASE_VALUE) < kit::as_signed(s.arg);
  const f32 speed = psp_load_float(c + LOBBY_CHARACTER_ANIM_SPEED);
  // Written as a negation so that a NaN speed counts as below. With kind 2's motion 1027 a NaN
  // then gives the cue b3(6, 1), where a plain "less than" would leave both sides silent.
  if (s.test == SPEED_BELOW) return !(speed >= s.value);
  if (s.test == SPEED_NOT_BELOW) return speed >= s.value;
  if (s.test == SPEED_IS) return speed == s.value;
  // A NaN equals nothing, so it lands on this side and kind 3's motion 1086 takes its pair of cues
  // with id 50.
  if (s.test == SPEED_NOT) return !(speed == s.value);
  if (s.test == FRAME_AT_MOST) return psp_load_float(c + LOBBY_CHARACTER_LAYER0_FRAME) <= s.value;
  // A counter of 110 leaves 20 and passes, 105 leaves 15 and fails. Three of the 90 remainders
  // pass, ten apart, followed by a gap of 70 counts.
  const u32 tens = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % 90;
  return tens == 20 || tens == 10 || tens == 0;  // FRAME_COUNTER_TENS
}

// Tells the tests that need a guest call, which the body makes itself, from those answered by
// plain_test_holds. A test with a call that is missing here would go to plain_test_holds and be
// read as the frame counter test.
bool test_calls(u8 t) {
  return t == SCENE || t == SCENE_NOT || t == SCENE_NEITHER || t == SCENE_EITHER || t == CAMERA || t == COUNT ||
         t == DRAW_ONE_IN_FOUR || t == WIN || t == REACHED;
}

}  // namespace

// a0 = the character, a1 = 0, f12 = the step's frame: layer 0's frame test N.
#define LAYER0_TEST(N, F, FRAME_VALUE)                    \
  reg(R_A0) = character() + LOBBY_CHARACTER_ANIMATOR;     \
  reg(R_A1) = 0;                                          \
  freg(12) = static_cast<f32>(FRAME_VALUE);               \
  KIT_CALL_NOADDR(N, F)

// The running step's sound id into register R: drawn (calls N0, N1, N2) or fixed.
#define SOUND_ID(N, R)                                                         \
  if (step().id.form == ID_PICK || step().id.form == ID_PICK_THEN) {           \
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                               \
    reg(R_A1) = step().id.a;                                                   \
    reg(R_A2) = step().id.wa;                                                  \
    reg(R_A3) = step().id.b;                                                   \
    reg(R_T0) = step().id.wb;                                                  \
    KIT_CALL_NOADDR(N##0, eboot::random_pick_two_weighted);                    \
    if (step().id.form == ID_PICK_THEN && reg(R_V0) == NO_SOUND) {             \
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                             \
      reg(R_A1) = step().id.c;                                                 \
      reg(R_A2) = step().id.wc;                                                \
      reg(R_A3) = step().id.d;                                                 \
      reg(R_T0) = step().id.wd;                                                \
      KIT_CALL_NOADDR(N##1, eboot::random_pick_two_weighted);                  \
    }                                                                          \
    reg(R) = reg(R_V0);                                                        \
  } else if (step().id.form == ID_PLUS_R3) {                                   \
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                   \
    reg(R_A1) = RANDOM_STREAM;                                                 \
    KIT_CALL_NOADDR(N##2, eboot::random16);                                    \
    reg(R) = kit::add(step().id.a, (reg(R_V0) & 0xFFFF) % 3);                  \
  } else if (step().id.form == ID_VILLAGE) {                                   \
    reg(R) = village_id();                                                     \
  } else {                                                                     \
    reg(R) = step().id.a;                                                      \
  }

// 0x09ad4fa8 lobby_timeline: a0 the character (kept in s0). 32-byte frame: s0 +8, ra +12.
constexpr kit::frame_layout LOBBY_TIMELINE_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(lobby_timeline);
// Refreshes the sound word, applies the silencing rules, finds the list for the kind and motion
// code, then interprets it up to its end. The whole list is run on each update, with no memory of
// what has played apart from the cue counter, so it is left to the cue routines and frame tests to
// pick the right moment.
KIT_BODY(lobby_timeline) {
  KIT_BEGIN(lobby_timeline);
  KIT_FRAME_OPEN(LOBBY_TIMELINE_FRAME);
  // s0 keeps the character for the rest of the body. a0 is not changed here, so it still carries
  // the character into the first call.
  reg(R_S0) = reg(R_A0);
  // The sound word is refreshed before any test, so a silenced character keeps it current.
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  // Only the low byte of the result counts. With any value but 1 the stored sound word stays as it
  // was.
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(character() + LOBBY_CHARACTER_AREA);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(2, eboot::sound_bank_select);
    // Stored before the first possible exit, so neither the flag, nor a silent scene, nor a motion
    // without cues can hold the refresh back.
    psp_store_u32(character() + LOBBY_CHARACTER_OWNER, reg(R_V0));
  }
  // Runs once. It exists so that a break from any of the checks leads to the one frame return at
  // the bottom, which restores s0 and ra.
  do {
    if ((psp_load_u8(character() + LOBBY_CHARACTER_MODEL_FLAGS) & NO_CUES) != 0) break;
    const u32 kind = psp_load_u8(character() + LOBBY_CHARACTER_KIND);
    if (kind == 3) {
      // The query is made before the list is looked up, so it takes place even for motion codes
      // without a list, such as 1082.
      KIT_CALL_NOADDR_WITH(3, game_sub::object_get_word108, psp_load_u32(RANK_SKIP_OBJECT_PTR));
      if (reg(R_V0) == SCENE_SILENT) break;
      // The motion code is read after the guest call and not before it, so the lookup uses the
      // value current at that point.
      go(list_of(KIND3_KEYS, psp_load_u16(character() + LOBBY_CHARACTER_MOTION_CODE)));
    } else if (kind == 4) {
      go(list_of(KIND4_KEYS, psp_load_u16(character() + LOBBY_CHARACTER_MOTION_CODE)));
    } else if (kind == 2) {
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      KIT_CALL_NOADDR(4, eboot::object_get_byte2494);
      // Compares the low byte alone, and like kind 3's check it comes before the lookup. The
      // CAMERA test inside a list asks the same routine again instead of reusing this answer.
      if ((reg(R_V0) & 0xFF) == SILENT_VIEW) break;
      go(list_of(KIND2_KEYS, psp_load_u16(character() + LOBBY_CHARACTER_MOTION_CODE)));
    } else if (kind == 1) {
      go(list_of(KIND1_KEYS, psp_load_u16(character() + LOBBY_CHARACTER_MOTION_CODE)));
    } else if (kind == 0) {
      go(list_of(KIND0_KEYS, psp_load_u16(character() + LOBBY_CHARACTER_MOTION_CODE)));
    } else {
      // A kind above 4 has no table. Leaving here also keeps the cursor from being read, since
      // nothing has set it on this path.
      break;
    }
    // Must stand before the first step() call: as an index, NO_LIST lies far beyond the end of the
    // table.
    if (cursor() == NO_LIST) break;
    // Each pass runs one step. Ordinary steps reach the increment at the bottom, while an ELSE and
    // a failed IF place the cursor themselves and continue. Because the steps run in list order,
    // the order of the guest calls, random draws included, follows the table.
    for (;;) {
      const u8 o = step().op;
      // Leaves the inner loop only. Control then reaches the end of the outer one and the frame
      // return.
      if (o == END || o == STOP_LIST) break;
      if (o == CUE) {
        // The id comes first because a drawn one makes its own call, with a0 and a1, and for a
        // pick also a2, a3 and t0, as arguments. The character and the frame set before it could
        // be lost. The result is placed in a1, which the lines after it leave alone.
        SOUND_ID(1, R_A1);
        reg(R_A0) = character();
        freg(12) = static_cast<f32>(step().frame);
        KIT_CALL_TO_NOADDR(5, step().routine);
      } else if (o == CUE_EX) {
        // Here the id belongs in a2, as a1 takes the bank. The bank has to be loaded after the id,
        // since a draw uses a1 for its own argument.
        SOUND_ID(2, R_A2);
        reg(R_A0) = character();
        reg(R_A1) = step().bank;
        freg(12) = static_cast<f32>(step().frame);
        KIT_CALL_NOADDR(6, frame_event_at_ex);
      } else if (o == CUE_RANDOM) {
        reg(R_A0) = character();
        freg(12) = static_cast<f32>(step().frame);
        KIT_CALL_NOADDR(7, frame_event_at_b3_random);
      } else if (o == SOUND) {
        reg(R_A0) = character();
        // Takes the id as written, without SOUND_ID. That holds because both builders of immediate
        // sounds accept a plain number.
        reg(R_A1) = step().id.a;
        reg(R_A2) = character() + LOBBY_CHARACTER_POSITION;
        KIT_CALL_TO_NOADDR(8, step().routine);
      } else if (o == SOUND_EX) {
        reg(R_A0) = character();
        reg(R_A1) = step().bank;
        reg(R_A2) = step().id.a;
        // Either the address of the character's position or 0. Among the lists, kind 3's motion
        // 1090 uses both forms, depending on the scene state, the record count and the character's
        // index.
        reg(R_A3) = step().arg != 0 ? character() + LOBBY_CHARACTER_POSITION : 0;
        reg(R_T0) = 0;
        KIT_CALL_NOADDR(9, lobby_obj_sound_ex);
      } else if (o == COUNTER_STEP) {
        // Kind 2's motion 1016 tests the counter for 0 before this step. Starting at 0, the first
        // update plays the sound and leaves 1, the fifteenth goes from 14 back to 0, and the
        // sixteenth plays again. The test must stay ahead of the step, or the sound would shift by
        // one update.
        set_counter(kit::add(counter(), 1));
        if (signed_half(LOBBY_CHARACTER_RELEASE_VALUE) >= static_cast<s32>(COUNTER_PERIOD)) set_counter(0);
      } else if (o == COUNTER_ADD) {
        // Does not wrap at the period. Kind 3's motion 1068 puts it behind "counter below 3", so
        // from 0 the sound plays at 0, 1 and 2, and at 3 the list leaves both the sound and the
        // counter alone.
        set_counter(kit::add(counter(), 1));
      } else if (o == COUNTER_ZERO) {
        set_counter(0);
      } else if (o == SPAWN_0D) {
        reg(R_A0) = character();
        reg(R_A1) = step().arg;
        reg(R_A2) = step().arg2;
        freg(12) = step().value;
        KIT_CALL_NOADDR(30, game_sub::spawn_class0d_at_entity_scaled);
      } else if (o == SPAWN_06) {
        // The vector has to be in guest memory because the routine takes its address in a3. It is
        // built in this frame, so the address is good only until the frame is closed.
        for (u32 k = 0; k < 4; ++k) psp_store_float(reg(R_SP) + VECTOR + 4 * k, step().vector[k]);
        reg(R_A0) = character();
        reg(R_A1) = step().arg;
        reg(R_A2) = step().arg2;
        reg(R_A3) = reg(R_SP) + VECTOR;
        freg(12) = step().value;
        KIT_CALL_NOADDR(31, game_sub::spawn_class06_at_position);
      } else if (o == ELSE) {
        // Reached from the end of the taken side: the other side is skipped.
        go(skip_body(cursor() + 1, false));
        // The cursor already names the next step to run, so falling through to the increment would
        // lose one.
        continue;
      } else if (o == IF) {
        bool holds;
        if (!test_calls(step().test)) {
          // The step is passed by reference and no guest call happens in between, so the cursor
          // cannot move under it.
          holds = plain_test_holds(step());
        } else if (step().test == WIN) {
          // The frame is stored as a whole number and turned into a float for f12. Any non-zero
          // result counts as holding.
          LAYER0_TEST(32, eboot::animation_frame_window_test, step().arg);
          holds = reg(R_V0) != 0;
        } else if (step().test == REACHED) {
          LAYER0_TEST(33, eboot::animation_frame_reached_test, step().arg);
          holds = reg(R_V0) != 0;
        } else if (step().test == CAMERA) {
          reg(R_A0) = psp_load_u32(CAMERA_PTR);
          KIT_CALL_NOADDR(34, eboot::object_get_byte2494);
          // The result is cut to a byte before the comparison, whereas the record count below is
          // compared as a whole word.
          holds = (reg(R_V0) & 0xFF) == step().arg;
        } else if (step().test == COUNT) {
          reg(R_A0) = character();
          KIT_CALL_NOADDR(35, game_sub::game_state_records_present_count);
          holds = reg(R_V0) == step().arg;
        } else if (step().test == DRAW_ONE_IN_FOUR) {
          reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
          reg(R_A1) = RANDOM_STREAM;
          KIT_CALL_NOADDR(36, eboot::random16);
          // Draws ending in binary 00 pass, such as 0, 4 and 8, while 3 and 7 fail. The idle loop
          // with the rare break has the same odds but wants both bits set.
          holds = (reg(R_V0) & 3) == 0;
        } else {
          // The first query is common to all four scene tests. Whatever reaches this branch and is
          // not one of the three named below is handled as SCENE_EITHER, so a new test with a call
          // needs its own branch above.
          KIT_CALL_NOADDR_WITH(37, game_sub::object_get_word108, psp_load_u32(RANK_SKIP_OBJECT_PTR));
          if (step().test == SCENE) {
            holds = reg(R_V0) == step().arg;
          } else if (step().test == SCENE_NOT) {
            holds = reg(R_V0) != step().arg;
          } else if (step().test == SCENE_NEITHER) {
            // With the numbers 5 and 7, a state of 5 fails after one query, 7 fails after the
            // second, and 4 passes after both. The second answer is a fresh one and not the first
            // reused.
            if (reg(R_V0) == step().arg) {
              holds = false;
            } else {
              KIT_CALL_NOADDR_WITH(38, game_sub::object_get_word108, psp_load_u32(RANK_SKIP_OBJECT_PTR));
              holds = reg(R_V0) != step().arg2;
            }
          } else if (reg(R_V0) == step().arg) {  // SCENE_EITHER
            // With 0 and 2, a state of 0 is settled by the first query, and 2 is found by the
            // second.
            holds = true;
          } else {
            KIT_CALL_NOADDR_WITH(39, game_sub::object_get_word108, psp_load_u32(RANK_SKIP_OBJECT_PTR));
            holds = reg(R_V0) == step().arg2;
          }
        }
        if (!holds) {
          // Passing true lets the search stop at this IF's own ELSE and run the other side. In
          // kind 2's motion 1036 a frame above 63 fails at 371, and the search finds the ELSE at
          // 374 and resumes at 375, past the counter reset and the STOP.
          go(skip_body(cursor() + 1, true));
          continue;
        }
      }
      // An IF that holds enters its body this way. An ENDIF matches none of the branches above and
      // simply moves on, so it needs no code of its own.
      go(cursor() + 1);
    }
  } while (false);
  // The one way out for silenced, unlisted and finished runs alike. No result is set, so v0 holds
  // whatever the last call left there.
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef SOUND_ID
#undef LAYER0_TEST

}  // namespace game::lobby_task
