// The sound-cue timelines: the common one keyed on the motion code alone, the ten that the
// driver's kind table names and the default one, each a constant map from the layer-0 motion
// code to a list of cue steps (cue_timeline_engine.h). The driver-entered timelines run in the
// driver's 16-byte frame and leave through its shared return, timeline_shared_epilogue.
// A motion without a list plays nothing from its timeline; a motion that has a list in the game
// but whose list (or the rest of it) is not known plays what is known of it and says, once per
// timeline and motion, that the rest is left out. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <array>
#include <initializer_list>

#include "game/game_sub/sound_cues/cue_list_not_given.h"
#include "game/game_sub/sound_cues/cue_timeline_sites.h"
#include "game/game_sub/sound_cues/cue_timeline_engine.h"
#include "game/kit/split_frame_close.h"
#include "game/kit/untranslatable.h"
#include "game_records/eboot/entity_cue_list_header.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

constexpr u32 BANK = cue_bank_sound_at_frame::address;
constexpr u32 BANK_B = cue_bank_sound_at_frame_b::address;
constexpr u32 BANK_C = cue_bank_sound_at_frame_c::address;
constexpr u32 RANDOM = cue_random_sound_at_frame::address;
constexpr u32 PART = cue_part_sound_at_frame::address;
constexpr u32 SOUND = cue_sound_at_frame::address;

constexpr u32 FLAG_A = 0, FLAG_B = 1;
constexpr u32 NO_LIST = 0xFFFF;
constexpr u32 NO_READ_RUN = 0xFFFFFFFF;

// Step constructors.
constexpr CueStep call(u32 routine, u16 frame, u32 value, u8 condition = CUE_ALWAYS, u8 a3 = 0) {
  return {CUE_STEP_CALL, condition, frame, routine, value, a3, 0, 0, 0, 0};
}
constexpr CueStep bank(u16 frame, u32 id, u8 condition = CUE_ALWAYS) { return call(BANK, frame, id, condition); }
constexpr CueStep rnd(u16 frame, u32 id) { return call(RANDOM, frame, id); }
constexpr CueStep part(u16 frame, u32 selector) { return call(PART, frame, selector); }
constexpr CueStep sound(u16 frame, u32 id, u8 condition = CUE_ALWAYS) { return call(SOUND, frame, id, condition); }
constexpr CueStep pick(u32 a, u8 wa, u32 b, u8 wb, u16 frame, u8 condition = CUE_ALWAYS, u32 routine = BANK) {
  return {CUE_STEP_PICK_CALL, condition, frame, routine, 0, 0, a, wa, b, wb};
}
constexpr CueStep test(u32 which, u8 flag = FLAG_A, u8 condition = CUE_ALWAYS) {
  return {CUE_STEP_TEST, condition, 0, flag, which, 0, 0, 0, 0, 0};
}
constexpr CueStep END = {CUE_STEP_END, CUE_ALWAYS, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr CueStep NOT_GIVEN = {CUE_STEP_NOT_GIVEN, CUE_ALWAYS, 0, 0, 0, 0, 0, 0, 0, 0};

// The timelines whose lists are straight runs of cue calls are read from the overlay's code
// (host/core/code_cues.h): the rows below are what is known of them, checked against what is read
// and played where the code is not of the form. In the cue form a bank cue is a frame cue (its
// option the joint), the three-argument routines short cues of kinds 0 to 3.
enum ShortSound : u8 { SHORT_SOUND, SHORT_RANDOM, SHORT_PART, SHORT_BANK_C };
constexpr u32 SHORT_SOUNDS[4] = {SOUND, RANDOM, PART, BANK_C};
constexpr code_cue kbank(u16 frame, s16 id) { return {CODE_CUE_FRAME, 0, 0, 0, frame, 0, id, CODE_CUE_NO_ALT, 0, 0}; }
constexpr code_cue kpick(s16 a, u8 wa, s16 b, u8 wb, u16 frame) { return {CODE_CUE_FRAME, 1, 0, 0, frame, 0, a, b, wa, wb}; }
constexpr code_cue kshort(ShortSound routine, u16 frame, s16 id) {
  return {CODE_CUE_SHORT, 0, 0, routine, frame, 0, id, CODE_CUE_NO_ALT, 0, 0};
}
constexpr code_cue krnd(u16 frame, s16 id) { return kshort(SHORT_RANDOM, frame, id); }
constexpr code_cue kpart(u16 frame, s16 selector) { return kshort(SHORT_PART, frame, selector); }
constexpr code_cue ksound(u16 frame, s16 id) { return kshort(SHORT_SOUND, frame, id); }
// A test of the entity (the site's test `which`, setting flag `flag`: 0 A, 1 B), and a cue made only
// on the ways of the tests that `when` names.
constexpr code_cue ktest(u8 which, u16 flag) { return {CODE_CUE_TEST, 0, 0, which, 0, flag, 0, CODE_CUE_NO_ALT, 0, 0}; }
constexpr code_cue on(u8 when, code_cue c) {
  c.when = when;
  return c;
}
// A list not known: as many cues as the code has (one at the least).
constexpr code_cue KNOT_GIVEN = {CODE_CUE_NOT_GIVEN, 0, 0, 0, 0, 0, 0, CODE_CUE_NO_ALT, 0, 0};
// A list not known whose size is: `n` cues, no more and no fewer. A timeline's table ends in a run
// of them for 1 cue up, from `sized`, and each such list names the one of its size.
constexpr code_cue knot_given(u16 n) {
  code_cue c = KNOT_GIVEN;
  c.end = n;
  return c;
}
constexpr code_cue_list unknown_list(s16 code, u16 n, u16 sized) {
  return {code, 0, static_cast<u16>(sized + n - 1), 1};
}
// Whether the lists not known of 1 cue up lie in order from `sized`, each of its size.
template <size_t N>
constexpr bool sized_in_order(const code_cue (&cues)[N], u16 sized) {
  for (u32 k = sized; k < N; ++k) {
    if (cues[k].form != CODE_CUE_NOT_GIVEN || cues[k].end != k - sized + 1) return false;
  }
  return true;
}
using sound_set = code_cue_bounds::sound_set;
constexpr sound_set ids(std::initializer_list<u32> list) {
  sound_set m{};
  for (const u32 i : list) m.bits[i / 64] |= 1ull << (i % 64);
  return m;
}
constexpr sound_set id_range(u32 first, u32 last) {
  sound_set m{};
  for (u32 i = first; i <= last; ++i) m.bits[i / 64] |= 1ull << (i % 64);
  return m;
}
constexpr sound_set operator|(sound_set a, const sound_set& b) {
  for (u32 k = 0; k < 4; ++k) a.bits[k] |= b.bits[k];
  return a;
}
// A motion's draw for its bank cue, as the game gives it (frame 0: the game fixes none).
constexpr code_cue_pick draw(s16 code, s16 a, u8 wa, s16 b, u8 wb, u16 frame, u8 when = CODE_CUE_ALWAYS) {
  return {code, 0, a, b, wa, wb, frame, when};
}
// Bounds whose lists make the draws of `picks` and no other: the drawn cues name only their ids
// and their cue-table words. `optioned` of their bank cues hand a voice option of their own, on any
// way of the lists' tests; every other one hands 0, so that the request takes the option its sound
// id gives.
template <size_t N>
constexpr code_cue_bounds picking(code_cue_bounds b, const code_cue_pick (&picks)[N], u16 optioned = 0) {
  b.optioned = optioned;
  b.picks = picks;
  b.pick_count = N;
  b.every_pick = true;
  for (const code_cue_pick& p : picks) {
    for (const s16 id : {p.sound, p.alt}) {
      if (id >= CODE_CUE_TABLE_WORD) {
        b.drawn_table_words |= static_cast<u8>(1u << (id - CODE_CUE_TABLE_WORD));
      } else {
        b.drawn_sounds = b.drawn_sounds | ids({static_cast<u32>(id)});
      }
    }
  }
  return b;
}
// Whether every draw's motion has a list in `lists`.
template <class Picks, class Lists>
constexpr bool drawn_in(const Picks& picks, const Lists& lists) {
  for (const code_cue_pick& p : picks) {
    bool listed = false;
    for (const code_cue_list& l : lists) listed = listed || l.code == p.code;
    if (!listed) return false;
  }
  return true;
}

// cue_timeline_09c4d794.
constexpr code_cue CUES_4D794[] = {
    /* 0: 1412, 1416, 1417 */ kbank(12, 8),
    /* 1: 1009 */ krnd(2, 0), krnd(24, 0), krnd(50, 0), krnd(78, 0), kpart(2, 0), kpart(24, 0), kpart(50, 0),
    kpart(78, 0), kbank(2, 2), kbank(46, 6),
    /* 11: 1413 */ kpick(35, 4, 36, 4, 24), kbank(4, 7), kbank(12, 1), ksound(8, 61),
    /* 15: 1419 */ krnd(116, 0), kpart(116, 0), ksound(2, 67),
    /* 18: the lists not known */ KNOT_GIVEN,
};
constexpr code_cue_list LISTS_4D794[] = {
    {1412, 0, 0, 1},    {1416, 0, 0, 1},    {1417, 0, 0, 1},    {1009, 0, 1, 10},   {1413, 0, 11, 4},
    {1419, 0, 15, 3},   {1002, 0, 18, 1},   {1003, 0, 18, 1},   {1004, 0, 18, 1},   {1401, 0, 18, 1},
    {1402, 0, 18, 1},   {1403, 0, 18, 1},   {1404, 0, 18, 1},   {1405, 0, 18, 1},   {1406, 0, 18, 1},
    {1407, 0, 18, 1},   {1408, 0, 18, 1},   {1409, 0, 18, 1},   {1410, 0, 18, 1},   {1411, 0, 18, 1},
    {1418, 0, 18, 1},   {1422, 0, 18, 1},
};
// 15 lists of 60 cues (1 drawn), at most 10 a list, at even frames 2 to 180: 22 bank cues of ids 1
// to 9, 13 and 14, 2 sound cues (61, 67), 19 random-bit cues of ids 0 and 2, 16 part cues of
// selector 0, no class-19 cue.
constexpr code_cue_pick PICKS_4D794[] = {draw(1413, 35, 4, 36, 4, 24)};
constexpr code_cue_bounds BOUNDS_4D794 = picking(
    {15, 1, 10, 2, 180, true, {22, 2, 19, 16, 0}, {id_range(1, 9) | ids({13, 14}), ids({61, 67}), ids({0, 2}), ids({0}), {}}},
    PICKS_4D794);
static_assert(drawn_in(PICKS_4D794, LISTS_4D794));

// cue_timeline_09c4dd2c: the equipment test (the value 389 or not) opens the lists of 1403, 1404
// and 1406.
constexpr code_cue CUES_4DD2C[] = {
    /* 0: 1012, 1013 */ kpick(35, 2, 36, 2, 2), krnd(2, 3), ksound(2, 63), kpart(20, 2), ksound(28, 65),
    /* 5: 1011 */ kpick(35, 2, 36, 2, 2), krnd(2, 3), ksound(2, 63), kpart(20, 2), ksound(28, 65), krnd(56, 0),
    kpart(52, 0),
    /* 12: 1403 */ ktest(0, 0), on(CODE_CUE_IF_A, kpick(35, 3, 35, 3, 4)), on(CODE_CUE_IF_NOT_A, kpick(38, 3, 38, 3, 4)),
    krnd(2, 2), kpart(2, 0), krnd(8, 2), kpart(8, 0), kbank(10, 6), kbank(38, 6),
    /* 21: 1404 */ ktest(0, 0), on(CODE_CUE_IF_A, kbank(26, 37)), kpick(38, 3, 38, 3, 192), kbank(2, 1), krnd(36, 2),
    kpart(36, 0), krnd(56, 0), kbank(116, 5), kbank(170, 2), krnd(168, 0), kpart(168, 0),
    /* 32: 1405 */ kpick(35, 4, 35, 4, 24), kpick(36, 2, 36, 4, 66), kbank(12, 4), kbank(64, 4), kbank(64, 5),
    kpart(4, 3), kpart(68, 3), krnd(10, 0), kpart(10, 0), krnd(48, 2), kpart(48, 0), krnd(92, 0),
    krnd(112, 0), kpart(48, 0),
    /* 46: 1406, its first entry */ ktest(0, 0), on(CODE_CUE_IF_A, kbank(20, 35)), on(CODE_CUE_IF_NOT_A, kbank(20, 38)),
    KNOT_GIVEN,
    /* 50: the lists not known */ KNOT_GIVEN,
};
constexpr code_cue_list LISTS_4DD2C[] = {
    {1012, 0, 0, 5},   {1013, 0, 0, 5},   {1011, 0, 5, 7},   {1403, 0, 12, 9},  {1404, 0, 21, 11}, {1405, 0, 32, 14},
    {1406, 0, 46, 4},  {1002, 0, 50, 1},  {1003, 0, 50, 1},  {1004, 0, 50, 1},  {1005, 0, 50, 1},  {1006, 0, 50, 1},
    {1009, 0, 50, 1},  {1010, 0, 50, 1},  {1401, 0, 50, 1},  {1402, 0, 50, 1},  {1407, 0, 50, 1},  {1408, 0, 50, 1},
    {1409, 0, 50, 1},  {1410, 0, 50, 1},  {1411, 0, 50, 1},  {1412, 0, 50, 1},  {1413, 0, 50, 1},
};
// 21 lists of 140 cues where the equipment value is not 389 (10 drawn), at most 14 a list, at even
// frames 2 to 238: 48 bank cues of ids 1 to 7, 15, 37 and 38, 4 sound cues (63, 65), 34 random-bit
// cues of ids 0 to 3, 44 part cues of selectors 0, 2 and 3, no class-19 cue; three lists test the
// equipment, and with 389 play bank ids 35 and 37.
// Its draws: 1403's first entry by the equipment value (test A: it is 389).
constexpr code_cue_pick PICKS_4DD2C[] = {
    draw(1004, 39, 1, 40, 1, 6),   draw(1005, 39, 1, 40, 1, 6),   draw(1011, 35, 2, 36, 2, 2),
    draw(1012, 35, 2, 36, 2, 2),   draw(1013, 35, 2, 36, 2, 2),   draw(1401, 35, 2, 36, 2, 28),
    draw(1402, 36, 6, 35, 2, 48),  draw(1403, 35, 3, 35, 3, 4, CODE_CUE_IF_A),
    draw(1403, 38, 3, 38, 3, 4, CODE_CUE_IF_NOT_A),               draw(1404, 38, 3, 38, 3, 192),
    draw(1405, 35, 4, 35, 4, 24),  draw(1405, 36, 2, 36, 4, 66),  draw(1412, 35, 1, 36, 2, 50),
};
constexpr code_cue_bounds BOUNDS_4DD2C = picking(
    {21, 10, 14, 2, 238, true, {48, 4, 34, 44, 0}, {id_range(1, 7) | ids({15, 37, 38}), ids({63, 65}), id_range(0, 3),
                                                   ids({0, 2, 3}), {}},
     3, 0, ids({35, 37})},
    PICKS_4DD2C);
static_assert(drawn_in(PICKS_4DD2C, LISTS_4DD2C));

// cue_timeline_09c4ea1c.
constexpr code_cue CUES_4EA1C[] = {
    /* 0: 1407 */ kshort(SHORT_BANK_C, 12, 26), krnd(22, 1), krnd(70, 1), kpart(22, 0),
    /* 4: 1012, 1013 */ kpick(35, 2, 36, 2, 2), krnd(2, 3), ksound(2, 63), kpart(20, 2), ksound(28, 65),
    /* 9: 1011 */ kpick(35, 2, 36, 2, 2), krnd(2, 3), ksound(2, 63), kpart(20, 2), ksound(28, 65), krnd(56, 0),
    kpart(52, 0),
    /* 16: 1403 */ kpick(38, 3, 38, 3, 22), kpick(37, 4, 37, 4, 76), krnd(14, 0), kpart(34, 3), krnd(74, 3),
    kpart(74, 0), krnd(192, 0), kpart(194, 0), kbank(2, 5), kbank(24, 6), kbank(74, 4), kbank(84, 7), kbank(158, 5),
    kbank(192, 2),
    /* 30: 1429 */ krnd(20, 2), kpart(20, 0), krnd(34, 2), kpart(34, 0), kbank(34, 2), kbank(34, 8),
    /* 36: the lists not known */ KNOT_GIVEN,
};
constexpr code_cue_list LISTS_4EA1C[] = {
    {1407, 0, 0, 4},  {1012, 0, 4, 5},  {1013, 0, 4, 5},  {1011, 0, 9, 7},  {1403, 0, 16, 14}, {1429, 0, 30, 6},
    {1002, 0, 36, 1}, {1003, 0, 36, 1}, {1004, 0, 36, 1}, {1006, 0, 36, 1}, {1401, 0, 36, 1}, {1402, 0, 36, 1},
    {1404, 0, 36, 1}, {1405, 0, 36, 1}, {1406, 0, 36, 1}, {1408, 0, 36, 1}, {1409, 0, 36, 1}, {1410, 0, 36, 1},
    {1411, 0, 36, 1}, {1412, 0, 36, 1}, {1413, 0, 36, 1}, {1414, 0, 36, 1}, {1415, 0, 36, 1}, {1417, 0, 36, 1},
    {1418, 0, 36, 1}, {1419, 0, 36, 1}, {1420, 0, 36, 1}, {1421, 0, 36, 1}, {1422, 0, 36, 1}, {1423, 0, 36, 1},
    {1424, 0, 36, 1}, {1427, 0, 36, 1}, {1428, 0, 36, 1}, {1430, 0, 36, 1}, {1431, 0, 36, 1},
};
// 34 lists of 186 cues (13 drawn), at most 14 a list, at even frames 2 to 194: 60 bank cues of ids
// 1 to 8, 4 sound cues (63, 65), 62 random-bit cues of ids 0 to 3, 44 part cues of selectors 0, 2
// and 3, 3 class-19 cues (24 to 26).
constexpr code_cue_pick PICKS_4EA1C[] = {
    draw(1004, 39, 1, 40, 1, 6),  draw(1006, 35, 3, 36, 3, 20), draw(1011, 35, 2, 36, 2, 2),
    draw(1012, 35, 2, 36, 2, 2),  draw(1013, 35, 2, 36, 2, 2),  draw(1401, 35, 3, 36, 3, 20),
    draw(1402, 35, 3, 35, 3, 40), draw(1403, 38, 3, 38, 3, 22), draw(1403, 37, 4, 37, 4, 76),
    draw(1404, 38, 3, 38, 3, 18), draw(1408, 35, 2, 36, 2, 68), draw(1409, 38, 3, 38, 3, 40),
    draw(1410, 38, 2, 38, 2, 40), draw(1411, 38, 2, 38, 2, 6),
};
constexpr code_cue_bounds BOUNDS_4EA1C = picking(
    {34, 13, 14, 2, 194, true, {60, 4, 62, 44, 3}, {id_range(1, 8), ids({63, 65}), id_range(0, 3), ids({0, 2, 3}),
                                                   id_range(24, 26)}},
    PICKS_4EA1C);
static_assert(drawn_in(PICKS_4EA1C, LISTS_4EA1C));

// cue_timeline_09c4faa0: the equipment entry (with 390: bank 15, id 44 after a kind-5 check in
// the list of 1405 to 1407, else 37) opens the lists of 1401 to 1410.
constexpr code_cue CUES_4FAA0[] = {
    /* 0: 1405 to 1407 */ ktest(0, 0), on(CODE_CUE_IF_A, ktest(1, 1)), on(CODE_CUE_IF_A_AND_B, kbank(15, 44)),
    on(CODE_CUE_IF_A_AND_NOT_B, kbank(15, 37)), kbank(30, 5), krnd(32, 0), kpart(34, 0),
    /* 7: 1401 to 1403 */ ktest(0, 0), on(CODE_CUE_IF_A, kbank(15, 37)), kbank(30, 5), krnd(92, 0), krnd(106, 0),
    kpart(78, 0),
    /* 13: 1413 */ kpick(35, 4, 36, 4, 24), kbank(70, 7), kbank(20, 1), ksound(8, 61), krnd(26, 3), krnd(72, 0),
    kpart(26, 0),
    /* 20: 1408, its equipment entry */ ktest(0, 0), on(CODE_CUE_IF_A, kbank(15, 37)), KNOT_GIVEN,
    /* 23: 1409 and 1410, their equipment entry */ ktest(0, 0), on(CODE_CUE_IF_A, kbank(15, 37)), KNOT_GIVEN,
    /* 26: the lists not known */ KNOT_GIVEN,
};
constexpr code_cue_list LISTS_4FAA0[] = {
    {1405, 0, 0, 7},  {1406, 0, 0, 7},  {1407, 0, 0, 7},  {1401, 0, 7, 6},  {1402, 0, 7, 6},  {1403, 0, 7, 6},
    {1413, 0, 13, 7}, {1408, 0, 20, 3}, {1409, 0, 23, 3}, {1410, 0, 23, 3}, {1002, 0, 26, 1}, {1003, 0, 26, 1},
    {1004, 0, 26, 1}, {1009, 0, 26, 1}, {1010, 0, 26, 1}, {1404, 0, 26, 1}, {1411, 0, 26, 1}, {1412, 0, 26, 1},
    {1414, 0, 26, 1}, {1415, 0, 26, 1}, {1416, 0, 26, 1}, {1417, 0, 26, 1}, {1422, 0, 26, 1}, {1423, 0, 26, 1},
};
// 17 lists of 75 cues where the equipment value is not 390 (2 drawn), at most 8 a list counting the
// equipment entry, at even frames 2 to 180: 24 bank cues of ids 1, 3 to 9, 13 and 14, 1 sound cue
// (61), 28 random-bit cues of ids 0, 2 and 3, 20 part cues of selector 0, no class-19 cue; four
// lists open with the equipment entry, at frame 15 with bank id 37 or 44.
constexpr code_cue_pick PICKS_4FAA0[] = {draw(1004, 39, 1, 40, 1, 56), draw(1413, 35, 4, 36, 4, 24)};
constexpr code_cue_bounds BOUNDS_4FAA0 = picking(
    {17, 2, 8, 2, 180, true, {24, 1, 28, 20, 0}, {ids({1, 13, 14}) | id_range(3, 9), ids({61}), ids({0, 2, 3}), ids({0}), {}},
     4, 15, ids({37, 44})},
    PICKS_4FAA0);
static_assert(drawn_in(PICKS_4FAA0, LISTS_4FAA0));

// cue_timeline_09c50264: codes 1401 to 1403 have an empty list, which runs as no list does (the
// reader leaves a code whose list has no cue out); each list not known is held to the size of the
// game's.
constexpr code_cue CUES_50264[] = {
    /* 0: 1414 */ kpick(35, 2, 36, 2, 24), kpart(8, 3), ksound(20, 63), krnd(32, 3), kpart(34, 4), kpart(34, 0),
    krnd(96, 0), kpart(98, 0), kbank(96, 7),
    /* 9: 1404 */ krnd(28, 0), kpart(30, 0), krnd(194, 0), kpart(194, 0), kbank(46, 5), ksound(72, 74),
    kbank(100, 6), kbank(130, 4),
    /* 17: 1418 to 1420 */ kbank(2, 7), kbank(14, 8),
    /* 19: the lists not known, of 1 to 9 cues */ knot_given(1), knot_given(2), knot_given(3), knot_given(4),
    knot_given(5), knot_given(6), knot_given(7), knot_given(8), knot_given(9),
};
constexpr u16 SIZED_50264 = 19;
static_assert(sized_in_order(CUES_50264, SIZED_50264));
constexpr code_cue_list LISTS_50264[] = {
    {1414, 0, 0, 9},   {1404, 0, 9, 8},   {1418, 0, 17, 2},  {1419, 0, 17, 2},  {1420, 0, 17, 2},
    unknown_list(1002, 5, SIZED_50264), unknown_list(1003, 6, SIZED_50264), unknown_list(1004, 5, SIZED_50264),
    unknown_list(1005, 6, SIZED_50264), unknown_list(1006, 7, SIZED_50264), unknown_list(1009, 9, SIZED_50264),
    unknown_list(1010, 6, SIZED_50264), unknown_list(1011, 3, SIZED_50264), unknown_list(1012, 3, SIZED_50264),
    unknown_list(1013, 3, SIZED_50264), unknown_list(1014, 6, SIZED_50264), unknown_list(1405, 5, SIZED_50264),
    unknown_list(1406, 5, SIZED_50264), unknown_list(1407, 5, SIZED_50264), unknown_list(1408, 2, SIZED_50264),
    unknown_list(1409, 2, SIZED_50264), unknown_list(1410, 2, SIZED_50264), unknown_list(1411, 4, SIZED_50264),
    unknown_list(1413, 6, SIZED_50264), unknown_list(1415, 3, SIZED_50264), unknown_list(1416, 3, SIZED_50264),
    unknown_list(1417, 3, SIZED_50264),
};
// 19 lists of 98 cues (5 drawn), at most 9 a list, at frames 2 to 194: 30 bank cues of ids 1 to 11,
// 15 and 17, 6 sound cues (62, 63, 67, 74), 27 random-bit cues of ids 0 to 3, 30 part cues of
// selectors 0, 3 and 4, no class-19 cue.
// Its draws, of 35, 36, 39 and 40 (the game fixes the frame of 1414's only).
constexpr code_cue_pick PICKS_50264[] = {
    draw(1004, 39, 1, 40, 1, 0), draw(1009, 39, 1, 40, 1, 0), draw(1014, 35, 2, 36, 2, 0),
    draw(1413, 35, 2, 36, 2, 0), draw(1414, 35, 2, 36, 2, 24),
};
constexpr code_cue_bounds BOUNDS_50264 = picking(
    {19, 5, 9, 2, 194, false, {30, 6, 27, 30, 0}, {id_range(1, 11) | ids({15, 17}), ids({62, 63, 67, 74}), id_range(0, 3),
                                                  ids({0, 3, 4}), {}}},
    PICKS_50264);
static_assert(drawn_in(PICKS_50264, LISTS_50264) && BOUNDS_50264.drawn_sounds == ids({35, 36, 39, 40}));

// cue_timeline_09c549e4, the default timeline, entered with the motion code in v1: every code
// with its count of cues (a pick and the bank cue it feeds are one), 1428's bank cue at 40 made
// only while the entity's byte +1550, signed, is below 3.
constexpr code_cue CUES_549E4[] = {
    /* 0: 1431 */ kbank(6, 1), krnd(18, 0), kpart(20, 0),
    /* 3: 1407 */ kpick(35, 3, 36, 3, 76), kbank(228, 38), kbank(8, 4), kbank(50, 5), kbank(114, 8), kbank(190, 1),
    kbank(224, 2), kbank(272, 1), krnd(28, 0), krnd(110, 3), krnd(264, 0), krnd(282, 0), kpart(28, 0),
    kpart(110, 0), kpart(198, 3), kpart(274, 3),
    /* 19: 1428 */ kpick(37, 3, 36, 2, 32), kbank(4, 5), ktest(0, 0), on(CODE_CUE_IF_A, kbank(40, 7)), knot_given(6),
    /* 24: 1012, 1013 */ kpick(36, 2, 35, 2, 12), knot_given(8),
    /* 26: 1406 */ kpick(37, 3, 36, 2, 48), knot_given(11),
    /* 28: 1410 */ kpick(35, 4, 36, 4, 24), knot_given(3),
    /* 30: 1411 */ kpick(35, 3, 36, 1, 6), knot_given(4),
    /* 32: the lists not known, of 1 to 9 cues */ knot_given(1), knot_given(2), knot_given(3), knot_given(4),
    knot_given(5), knot_given(6), knot_given(7), knot_given(8), knot_given(9),
};
constexpr u16 SIZED_549E4 = 32;
constexpr code_cue_list LISTS_549E4[] = {
    {1431, 0, 0, 3},           {1407, 0, 3, 16},          {1428, 0, 19, 5},          {1012, 0, 24, 2},
    {1013, 0, 24, 2},          {1406, 0, 26, 2},          {1410, 0, 28, 2},          {1411, 0, 30, 2},
    unknown_list(1002, 5, SIZED_549E4), unknown_list(1003, 4, SIZED_549E4), unknown_list(1004, 4, SIZED_549E4),
    unknown_list(1016, 6, SIZED_549E4), unknown_list(1017, 6, SIZED_549E4), unknown_list(1018, 3, SIZED_549E4),
    unknown_list(1401, 4, SIZED_549E4), unknown_list(1404, 6, SIZED_549E4), unknown_list(1405, 1, SIZED_549E4),
    unknown_list(1412, 3, SIZED_549E4), unknown_list(1414, 3, SIZED_549E4), unknown_list(1415, 9, SIZED_549E4),
    unknown_list(1416, 4, SIZED_549E4), unknown_list(1417, 3, SIZED_549E4), unknown_list(1418, 2, SIZED_549E4),
    unknown_list(1419, 2, SIZED_549E4), unknown_list(1420, 4, SIZED_549E4), unknown_list(1421, 2, SIZED_549E4),
    unknown_list(1422, 4, SIZED_549E4), unknown_list(1423, 3, SIZED_549E4), unknown_list(1424, 2, SIZED_549E4),
    unknown_list(1425, 2, SIZED_549E4), unknown_list(1426, 3, SIZED_549E4), unknown_list(1427, 2, SIZED_549E4),
    unknown_list(1429, 1, SIZED_549E4), unknown_list(1430, 1, SIZED_549E4),
};
// 33 lists of 153 steps (6 picks, each with the bank cue it feeds), at most 17 calls a run (16
// cues), at frames 2 to 284: 48 bank cues of ids 1 to 8, 12 and 38 where 1428's test fails, 2
// sound cues (61, 65), 52 random-bit cues of ids 0, 1 and 3, 38 part cues of selectors 0, 2 and
// 3, no class-19 cue; picks of 35, 36 and 37; one list tests the byte, and below 3 plays bank 7 at
// frame 40.
constexpr code_cue_pick PICKS_549E4[] = {
    draw(1012, 36, 2, 35, 2, 12), draw(1013, 36, 2, 35, 2, 12), draw(1406, 37, 3, 36, 2, 48),
    draw(1407, 35, 3, 36, 3, 76), draw(1410, 35, 4, 36, 4, 24), draw(1411, 35, 3, 36, 1, 6),
    draw(1428, 37, 3, 36, 2, 32),
};
constexpr code_cue_bounds BOUNDS_549E4 = picking(
    {33, 6, 16, 2, 284, false, {48, 2, 52, 38, 0}, {id_range(1, 8) | ids({12, 38}), ids({61, 65}), ids({0, 1, 3}),
                                                  ids({0, 2, 3}), {}},
     1, 40, ids({7})},
    PICKS_549E4);
static_assert(drawn_in(PICKS_549E4, LISTS_549E4) && BOUNDS_549E4.drawn_sounds == id_range(35, 37));

// cue_timeline_09c50b6c: each list not known is held to the size of the game's.
constexpr code_cue CUES_50B6C[] = {
    /* 0: 1405 */ kpick(35, 2, 36, 3, 26), kbank(18, 6), kbank(92, 5), kpart(22, 0), krnd(22, 3), kpart(98, 3),
    krnd(60, 0), krnd(100, 0),
    /* 8: 1407 */ kbank(28, 5), ksound(80, 69), ksound(80, 74), krnd(26, 0), kpart(26, 0), krnd(74, 1), krnd(98, 1),
    kpart(98, 0),
    /* 16: 1005, 1007 */ kbank(7, 5),
    /* 17: the lists not known, of 1 to 10 cues */ knot_given(1), knot_given(2), knot_given(3), knot_given(4),
    knot_given(5), knot_given(6), knot_given(7), knot_given(8), knot_given(9), knot_given(10),
};
constexpr u16 SIZED_50B6C = 17;
constexpr code_cue_list LISTS_50B6C[] = {
    {1405, 0, 0, 8}, {1407, 0, 8, 8}, {1005, 0, 16, 1}, {1007, 0, 16, 1}, unknown_list(1002, 6, SIZED_50B6C),
    unknown_list(1003, 6, SIZED_50B6C), unknown_list(1004, 4, SIZED_50B6C), unknown_list(1009, 9, SIZED_50B6C),
    unknown_list(1010, 9, SIZED_50B6C), unknown_list(1011, 5, SIZED_50B6C), unknown_list(1014, 7, SIZED_50B6C),
    unknown_list(1015, 7, SIZED_50B6C), unknown_list(1016, 7, SIZED_50B6C), unknown_list(1018, 7, SIZED_50B6C),
    unknown_list(1401, 4, SIZED_50B6C), unknown_list(1402, 6, SIZED_50B6C), unknown_list(1403, 7, SIZED_50B6C),
    unknown_list(1404, 7, SIZED_50B6C), unknown_list(1406, 8, SIZED_50B6C), unknown_list(1409, 8, SIZED_50B6C),
    unknown_list(1411, 5, SIZED_50B6C), unknown_list(1412, 10, SIZED_50B6C), unknown_list(1415, 3, SIZED_50B6C),
    unknown_list(1416, 2, SIZED_50B6C), unknown_list(1417, 6, SIZED_50B6C),
};
// 23 lists of 143 cues (5 drawn, of ids 35 to 37), at most 10 a list, at frames 2 to 118: 36 bank
// cues of ids 1 to 7 and 37, 10 sound cues (67 to 69, 74), 47 random-bit cues of ids 0 to 3, 45 part
// cues of selectors 0 and 3, no class-19 cue.
// Its draws (the game fixes the frame of 1405's only).
constexpr code_cue_pick PICKS_50B6C[] = {
    draw(1401, 35, 2, 36, 2, 0), draw(1405, 35, 2, 36, 3, 26), draw(1406, 35, 3, 36, 2, 0),
    draw(1411, 36, 2, 37, 3, 0), draw(1416, 35, 2, 36, 2, 0),
};
constexpr code_cue_bounds BOUNDS_50B6C = picking(
    {23, 5, 10, 2, 118, false, {36, 10, 47, 45, 0}, {id_range(1, 7) | ids({37}), ids({67, 68, 69, 74}), id_range(0, 3),
                                                    ids({0, 3}), {}}},
    PICKS_50B6C);
static_assert(drawn_in(PICKS_50B6C, LISTS_50B6C) && BOUNDS_50B6C.drawn_sounds == id_range(35, 37));

// cue_timeline_09c51728: each list not known is held to the size of the game's.
constexpr code_cue CUES_51728[] = {
    /* 0: 1409 */ kpick(35, 4, 36, 4, 40), kpart(4, 0), krnd(2, 2), kpart(24, 0), krnd(22, 2), kpart(40, 0),
    krnd(38, 3), ksound(38, 69), krnd(110, 1), kbank(44, 6), kbank(94, 5),
    /* 11: 1014, 1015 */ krnd(4, 3), ksound(12, 67), kpart(4, 0), krnd(22, 3), kpart(22, 0), krnd(30, 0), kpart(30, 0),
    /* 18: 1416 */ kpick(35, 2, 36, 2, 6), kbank(10, 6),
    /* 20: 1005 */ kbank(8, 5),
    /* 21: the lists not known, of 1 to 11 cues */ knot_given(1), knot_given(2), knot_given(3), knot_given(4),
    knot_given(5), knot_given(6), knot_given(7), knot_given(8), knot_given(9), knot_given(10), knot_given(11),
};
constexpr u16 SIZED_51728 = 21;
constexpr code_cue_list LISTS_51728[] = {
    {1409, 0, 0, 11}, {1014, 0, 11, 7}, {1015, 0, 11, 7}, {1416, 0, 18, 2}, {1005, 0, 20, 1},
    unknown_list(1002, 6, SIZED_51728), unknown_list(1003, 8, SIZED_51728), unknown_list(1004, 4, SIZED_51728),
    unknown_list(1007, 1, SIZED_51728), unknown_list(1009, 9, SIZED_51728), unknown_list(1010, 9, SIZED_51728),
    unknown_list(1011, 5, SIZED_51728), unknown_list(1016, 7, SIZED_51728), unknown_list(1018, 7, SIZED_51728),
    unknown_list(1401, 5, SIZED_51728), unknown_list(1402, 4, SIZED_51728), unknown_list(1403, 5, SIZED_51728),
    unknown_list(1404, 7, SIZED_51728), unknown_list(1405, 7, SIZED_51728), unknown_list(1406, 9, SIZED_51728),
    unknown_list(1407, 4, SIZED_51728), unknown_list(1408, 11, SIZED_51728), unknown_list(1410, 1, SIZED_51728),
    unknown_list(1415, 4, SIZED_51728), unknown_list(1417, 6, SIZED_51728), unknown_list(1426, 1, SIZED_51728),
};
// 25 lists of 141 cues (8 drawn, of ids 35 to 37), at most 11 a list, at frames 2 to 156: 48 bank cues of ids 1 to
// 10, 13, 14, 20, 28 and 37, 7 sound cues (67 to 69, 74), 38 random-bit cues of ids 0 to 3, 40 part
// cues of selectors 0 and 3, no class-19 cue.
// Its draws (the game fixes the frames of 1409's and 1416's only).
constexpr code_cue_pick PICKS_51728[] = {
    draw(1401, 35, 2, 36, 2, 0), draw(1402, 35, 2, 36, 2, 0), draw(1403, 35, 2, 36, 2, 0),
    draw(1405, 35, 2, 36, 3, 0), draw(1406, 36, 3, 37, 3, 0), draw(1408, 35, 2, 36, 2, 0),
    draw(1409, 35, 4, 36, 4, 40), draw(1416, 35, 2, 36, 2, 6),
};
constexpr code_cue_bounds BOUNDS_51728 = picking(
    {25, 8, 11, 2, 156, false, {48, 7, 38, 40, 0}, {id_range(1, 10) | ids({13, 14, 20, 28, 37}), ids({67, 68, 69, 74}),
                                                   id_range(0, 3), ids({0, 3}), {}}},
    PICKS_51728);
static_assert(drawn_in(PICKS_51728, LISTS_51728) && BOUNDS_51728.drawn_sounds == id_range(35, 37));

// cue_timeline_09c52364: each list not known is held to the size of the game's.
constexpr code_cue CUES_52364[] = {
    /* 0: 1403 */ kpick(35, 4, 36, 4, 18), kpick(37, 2, 37, 2, 54), kbank(4, 3), kbank(18, 6), kbank(40, 5),
    krnd(8, 0), krnd(22, 0), krnd(54, 3), kpart(60, 3), kpart(54, 0), krnd(108, 0),
    /* 11: 1012, 1013 */ kpick(35, 2, 36, 2, 2), krnd(2, 3), ksound(2, 63), kpart(20, 2), ksound(20, 65),
    /* 16: 1417 */ kpick(35, 3, 35, 3, 16), kbank(16, 5),
    /* 18: 1010 */ kbank(2, 1),
    /* 19: the lists not known, of 1 to 10 cues */ knot_given(1), knot_given(2), knot_given(3), knot_given(4),
    knot_given(5), knot_given(6), knot_given(7), knot_given(8), knot_given(9), knot_given(10),
};
constexpr u16 SIZED_52364 = 19;
constexpr code_cue_list LISTS_52364[] = {
    {1403, 0, 0, 11}, {1012, 0, 11, 5}, {1013, 0, 11, 5}, {1417, 0, 16, 2}, {1010, 0, 18, 1},
    unknown_list(1002, 2, SIZED_52364), unknown_list(1003, 4, SIZED_52364), unknown_list(1004, 5, SIZED_52364),
    unknown_list(1005, 2, SIZED_52364), unknown_list(1007, 2, SIZED_52364), unknown_list(1009, 8, SIZED_52364),
    unknown_list(1018, 3, SIZED_52364), unknown_list(1401, 5, SIZED_52364), unknown_list(1402, 4, SIZED_52364),
    unknown_list(1404, 10, SIZED_52364), unknown_list(1405, 8, SIZED_52364), unknown_list(1406, 7, SIZED_52364),
    unknown_list(1408, 4, SIZED_52364), unknown_list(1413, 4, SIZED_52364), unknown_list(1415, 5, SIZED_52364),
    unknown_list(1416, 4, SIZED_52364),
};
// 19 lists of 94 cues (11 drawn, of ids 35 to 37, 39 and 40), at most 11 a list, at frames 2 to
// 124: 19 bank cues of ids 1 to 6, 4 sound cues (63 to 65, 74), 37 random-bit cues of ids 0, 1 and 3, 23 part cues of selectors
// 0, 2 and 3, no class-19 cue.
// Its draws (the game fixes the frames of 1403's, 1012's and 1013's, and 1417's only).
constexpr code_cue_pick PICKS_52364[] = {
    draw(1004, 39, 1, 40, 1, 0),  draw(1012, 35, 2, 36, 2, 2),  draw(1013, 35, 2, 36, 2, 2),
    draw(1401, 35, 2, 36, 1, 0),  draw(1402, 35, 2, 36, 2, 0),  draw(1403, 35, 4, 36, 4, 18),
    draw(1403, 37, 2, 37, 2, 54), draw(1404, 35, 4, 36, 4, 0),  draw(1405, 37, 4, 36, 2, 0),
    draw(1406, 35, 2, 36, 2, 0),  draw(1416, 35, 2, 35, 2, 0),  draw(1417, 35, 3, 35, 3, 16),
};
constexpr code_cue_bounds BOUNDS_52364 = picking(
    {19, 11, 11, 2, 124, false, {19, 4, 37, 23, 0}, {id_range(1, 6), ids({63, 64, 65, 74}), ids({0, 1, 3}),
                                                    ids({0, 2, 3}), {}}},
    PICKS_52364);
static_assert(drawn_in(PICKS_52364, LISTS_52364) && BOUNDS_52364.drawn_sounds == (id_range(35, 37) | ids({39, 40})));

// cue_timeline_09c52c4c: the head chooses one of two cue tables for the run, whose words (T0 to
// T2) most picks draw between and one bank cue of 1403 plays; each list not known is held to the
// size of the game's. Motion 1018 plays its own rows: its frame-32 cue is chosen by network play
// and the draw flags, which no read list tests.
constexpr s16 KT0 = CODE_CUE_TABLE_WORD, KT1 = KT0 + 1, KT2 = KT0 + 2;
constexpr code_cue kbank_option(u16 frame, s16 id, u8 option) {
  code_cue c = kbank(frame, id);
  c.joint = option;
  return c;
}
constexpr code_cue CUES_52C4C[] = {
    /* 0: 1410 */ kpick(38, 4, 38, 4, 28), kbank_option(24, 9, 10), kbank(36, 5), kpart(16, 0), kpart(72, 0),
    krnd(12, 2), krnd(30, 2), krnd(60, 2), ksound(44, 63), ksound(70, 68), krnd(86, 0),
    /* 11: 1409 */ kpick(38, 4, 38, 4, 28), kbank(24, 5), kbank(36, 9), kpart(16, 0), kpart(72, 0), krnd(12, 2),
    krnd(30, 2), krnd(60, 2), ksound(44, 63), ksound(70, 68), krnd(86, 0),
    /* 22: 1413 */ kpick(KT0, 3, KT1, 3, 14), kbank(2, 6), kbank(8, 1), krnd(24, 0), kpart(16, 0),
    /* 27: 1407, its four picks */ kpick(KT0, 2, KT0, 2, 26), kpick(KT0, 2, KT0, 2, 54), kpick(KT0, 2, KT0, 2, 92),
    kpick(KT2, 4, KT2, 4, 126), knot_given(14),
    /* 32: the lists not known, of 1 to 11 cues */ knot_given(1), knot_given(2), knot_given(3), knot_given(4),
    knot_given(5), knot_given(6), knot_given(7), knot_given(8), knot_given(9), knot_given(10), knot_given(11),
};
constexpr u16 SIZED_52C4C = 32;
constexpr code_cue_list LISTS_52C4C[] = {
    {1410, 0, 0, 11}, {1409, 0, 11, 11}, {1413, 0, 22, 5}, {1407, 0, 27, 5}, unknown_list(1002, 4, SIZED_52C4C),
    unknown_list(1003, 5, SIZED_52C4C), unknown_list(1004, 5, SIZED_52C4C), unknown_list(1009, 10, SIZED_52C4C),
    unknown_list(1012, 5, SIZED_52C4C), unknown_list(1013, 5, SIZED_52C4C), unknown_list(1019, 6, SIZED_52C4C),
    unknown_list(1401, 6, SIZED_52C4C), unknown_list(1402, 8, SIZED_52C4C), unknown_list(1403, 10, SIZED_52C4C),
    unknown_list(1404, 11, SIZED_52C4C), unknown_list(1405, 10, SIZED_52C4C), unknown_list(1406, 7, SIZED_52C4C),
    unknown_list(1408, 4, SIZED_52C4C), unknown_list(1411, 10, SIZED_52C4C), unknown_list(1412, 3, SIZED_52C4C),
};
// Besides 1018's: 19 lists (1012 and 1013 share theirs) of 149 cues, at most 18 a list, at even
// frames 2 to 126: 14 drawn (of ids 35, 36 and 38 to 40, or of T0 to T2), 47 bank cues of ids 1 to
// 9, 12, 36 or T2 (one with the voice option 10), 13 sound cues (54, 60, 61, 63, 65, 68, 154), 45
// random-bit cues of ids 0 to 3, 30 part cues of selectors 0, 2 and 3, no class-19 cue.
constexpr code_cue_pick PICKS_52C4C[] = {
    draw(1004, 39, 1, 40, 1, 6),     draw(1012, 35, 2, 36, 2, 2),     draw(1013, 35, 2, 36, 2, 2),
    draw(1401, KT0, 2, KT1, 2, 16),  draw(1403, KT0, 4, KT1, 4, 18),  draw(1404, KT0, 4, KT1, 4, 26),
    draw(1405, KT2, 4, KT1, 2, 28),  draw(1407, KT0, 2, KT0, 2, 26),  draw(1407, KT0, 2, KT0, 2, 54),
    draw(1407, KT0, 2, KT0, 2, 92),  draw(1407, KT2, 4, KT2, 4, 126), draw(1409, 38, 4, 38, 4, 28),
    draw(1410, 38, 4, 38, 4, 28),    draw(1411, KT2, 4, KT1, 2, 28),  draw(1413, KT0, 3, KT1, 3, 14),
};
constexpr code_cue_bounds BOUNDS_52C4C = picking(
    {19, 14, 18, 2, 126, true, {47, 13, 45, 30, 0},
     {id_range(1, 9) | ids({12, 36}), ids({54, 60, 61, 63, 65, 68, 154}), id_range(0, 3), ids({0, 2, 3}), {}},
     0, 0, {}, {}, 1u << 2},
    PICKS_52C4C, 1);
static_assert(drawn_in(PICKS_52C4C, LISTS_52C4C));
constexpr u32 CODE_1018 = 1018;
constexpr CueStep STEPS_1018[] = {
    NOT_GIVEN, bank(18, 1), bank(22, 6), bank(34, 12), sound(34, 54), test(CUE_TEST_NETWORK_REMOTE),
    sound(32, 63, CUE_IF_NOT_A), sound(32, 154, CUE_IF_A), rnd(26, 3), part(24, 0), rnd(72, 0), END,
};
constexpr CueListStart MAP_1018[] = {{CODE_1018, 1}};

// cue_timeline_09c53ab0: 1401 to 1408 and 1416 open with their picks, those of 1403 chosen by
// the cue list's byte +5 (test A: it is 2), those of 1404, 1406 and 1408 by that and the entity's
// variant byte +1554 (test B on A's way: it is 3); the rest of those lists is not known.
constexpr code_cue kleft(u16 count) { return {CODE_CUE_NOT_GIVEN, 0, 0, 0, 0, count, 0, CODE_CUE_NO_ALT, 0, 0}; }
constexpr code_cue CUES_53AB0[] = {
    /* 0: 1426 */ kbank(4, 6), kbank(4, 8), kbank(16, 5), kbank(38, 2), krnd(10, 0), kpart(12, 0), krnd(54, 0),
    krnd(66, 1), kpart(68, 0),
    /* 9: 1006, 1007 */ kpick(35, 2, 36, 2, 12), ksound(20, 65), kpart(40, 2), kbank(60, 6), krnd(40, 3), krnd(66, 0),
    krnd(126, 0), kpart(40, 0), kpart(66, 0),
    /* 18: 1401 */ kpick(35, 4, 36, 2, 50), kleft(6),
    /* 20: 1402 */ kpick(35, 2, 36, 2, 50), kleft(6),
    /* 22: 1403 */ ktest(0, 0), on(CODE_CUE_IF_A, kpick(38, 2, 38, 2, 26)), on(CODE_CUE_IF_NOT_A, kpick(35, 2, 36, 2, 26)),
    kleft(7),
    /* 26: 1404 */ ktest(0, 0), on(CODE_CUE_IF_A, ktest(1, 1)), on(CODE_CUE_IF_A_AND_B, kpick(45, 4, 45, 4, 46)),
    on(CODE_CUE_UNLESS_A_AND_B, kpick(35, 2, 36, 2, 46)), kleft(9),
    /* 31: 1405 */ kpick(38, 4, 38, 4, 20), kleft(9),
    /* 33: 1406 */ ktest(0, 0), on(CODE_CUE_IF_A, ktest(1, 1)), on(CODE_CUE_IF_A_AND_B, kpick(46, 4, 46, 4, 28)),
    on(CODE_CUE_UNLESS_A_AND_B, kpick(35, 4, 36, 4, 28)), kleft(6),
    /* 38: 1407 */ kpick(35, 2, 36, 2, 20), kleft(10),
    /* 40: 1408 */ ktest(0, 0), on(CODE_CUE_IF_A, ktest(1, 1)), on(CODE_CUE_IF_A_AND_B, kpick(47, 4, 47, 4, 90)),
    on(CODE_CUE_UNLESS_A_AND_B, kpick(35, 4, 35, 4, 18)), on(CODE_CUE_UNLESS_A_AND_B, kpick(36, 4, 36, 4, 40)),
    on(CODE_CUE_UNLESS_A_AND_B, kpick(37, 4, 37, 4, 90)), kleft(12),
    /* 47: 1416 */ kpick(35, 4, 36, 4, 20), kleft(1),
    /* 49: the lists not known, of 1, 2, 4, 5, 6 and 8 cues */ kleft(1), kleft(2), kleft(4), kleft(5), kleft(6), kleft(8),
};
constexpr code_cue_list LISTS_53AB0[] = {
    {1426, 0, 0, 9},   {1006, 0, 9, 9},   {1007, 0, 9, 9},   {1401, 0, 18, 2},  {1402, 0, 20, 2},  {1403, 0, 22, 4},
    {1404, 0, 26, 5},  {1405, 0, 31, 2},  {1406, 0, 33, 5},  {1407, 0, 38, 2},  {1408, 0, 40, 7},  {1416, 0, 47, 2},
    {1002, 0, 54, 1},  {1003, 0, 52, 1},  {1004, 0, 51, 1},  {1005, 0, 53, 1},  {1017, 0, 53, 1},  {1410, 0, 50, 1},
    {1413, 0, 52, 1},  {1414, 0, 50, 1},  {1415, 0, 53, 1},  {1417, 0, 50, 1},  {1418, 0, 50, 1},  {1419, 0, 49, 1},
    {1420, 0, 49, 1},  {1421, 0, 49, 1},  {1422, 0, 49, 1},  {1423, 0, 50, 1},  {1424, 0, 50, 1},  {1425, 0, 50, 1},
};
// 27 lists (1006 and 1007, 1417 and 1418, 1421 and 1422 share theirs) of 170 steps: where no test
// holds 12 drawn cues, 64 bank cues of ids 1 to 8, 1 sound cue (65), 42 random-bit cues of ids 0 to
// 3 and 31 part cues of selectors 0, 2 and 3, at frames 2 to 198; at most 16 a list counting its
// tested entry (1408: three picks and 12 more); four lists test the entity, their tested cues picks.
// Its draws: those of 1403 chosen by test A, those of 1404, 1406 and 1408 by A and B.
constexpr code_cue_pick PICKS_53AB0[] = {
    draw(1006, 35, 2, 36, 2, 12), draw(1007, 35, 2, 36, 2, 12), draw(1401, 35, 4, 36, 2, 50),
    draw(1402, 35, 2, 36, 2, 50), draw(1403, 38, 2, 38, 2, 26, CODE_CUE_IF_A),
    draw(1403, 35, 2, 36, 2, 26, CODE_CUE_IF_NOT_A), draw(1404, 45, 4, 45, 4, 46, CODE_CUE_IF_A_AND_B),
    draw(1404, 35, 2, 36, 2, 46, CODE_CUE_UNLESS_A_AND_B), draw(1405, 38, 4, 38, 4, 20),
    draw(1406, 46, 4, 46, 4, 28, CODE_CUE_IF_A_AND_B), draw(1406, 35, 4, 36, 4, 28, CODE_CUE_UNLESS_A_AND_B),
    draw(1407, 35, 2, 36, 2, 20), draw(1408, 47, 4, 47, 4, 90, CODE_CUE_IF_A_AND_B),
    draw(1408, 35, 4, 35, 4, 18, CODE_CUE_UNLESS_A_AND_B), draw(1408, 36, 4, 36, 4, 40, CODE_CUE_UNLESS_A_AND_B),
    draw(1408, 37, 4, 37, 4, 90, CODE_CUE_UNLESS_A_AND_B), draw(1416, 35, 4, 36, 4, 20),
};
constexpr code_cue_bounds BOUNDS_53AB0 = picking(
    {27, 12, 16, 2, 198, false, {64, 1, 42, 31, 0}, {id_range(1, 8), ids({65}), id_range(0, 3), ids({0, 2, 3}), {}},
     4, 0, {}},
    PICKS_53AB0);
static_assert(drawn_in(PICKS_53AB0, LISTS_53AB0) &&
              BOUNDS_53AB0.drawn_sounds == (id_range(35, 38) | id_range(45, 47)));

// entity_common_cue_timeline, entered with the entity in a0, its motion code read unsigned. Its
// twelve cue routines: the one of four arguments (cue_bank_sound_at_frame, its option 0 in every
// cue) and eleven short ones (the first three in the driven timelines' places, so that their cues
// are written alike), whose ids each routine bounds. Codes 250 and 1223 play their own rows and
// then their direct requests in code.
enum CommonShort : u8 {
  C_SOUND = SHORT_SOUND, C_RANDOM = SHORT_RANDOM, C_PART = SHORT_PART, C_BANK_B, C_SOUND_FLAT, C_PART_FLAT, C_BANK3,
  C_LOCAL, C_RANDOM_FLAT, C_CONTACT, C_PROFILE16,
};
static_assert(SHORT_SOUNDS[C_SOUND] == SOUND && SHORT_SOUNDS[C_RANDOM] == RANDOM && SHORT_SOUNDS[C_PART] == PART);
constexpr u32 COMMON_SHORTS[CODE_CUE_SHORTS] = {
    SOUND, RANDOM, PART, BANK_B, cue_sound_positioned_at_frame::address, cue_part_sound_positioned_at_frame::address,
    cue_bank3_sound_at_frame::address, cue_local_sound_at_frame::address,
    cue_random_sound_positioned_at_frame::address, cue_ground_sound_at_frame::address,
    cue_sound_at_frame_class16::address,
};
// The short routines a pick hands its result to.
constexpr u16 COMMON_DRAWN_SHORTS = 1u << C_PART | 1u << C_SOUND | 1u << C_BANK_B | 1u << C_LOCAL;
constexpr code_cue kdrawn(CommonShort routine, s16 a, u8 wa, s16 b, u8 wb, u16 frame) {
  code_cue c = kpick(a, wa, b, wb, frame);
  c.form = CODE_CUE_SHORT;
  c.cls = routine;
  return c;
}
constexpr code_cue kcommon(CommonShort routine, u16 frame, s16 id) { return kshort(ShortSound(routine), frame, id); }
// Its tests: the halfword +1332 either 536 or 535; the byte pair +664/+665 not 0 and 39 (a zero
// low byte of actor_byte_pair_equals), else the list returns; the kind byte 9; the equipment
// value 354, else the list returns.
enum CommonTest : u8 { T_ITEM_MODEL, T_BYTE_PAIR, T_KIND_9, T_EQUIPMENT_354 };
constexpr code_cue CUES_COMMON[] = {
    /* 0: 1849 */ krnd(8, 0), kpart(16, 3), ksound(52, 76), kpart(24, 3), ksound(80, 76), kpart(120, 3),
    krnd(142, 0), kpart(152, 0),
    /* 8: 1848 */ kdrawn(C_BANK_B, 39, 2, 40, 2, 166), kdrawn(C_BANK_B, 39, 2, 40, 2, 202), krnd(12, 3), krnd(24, 3),
    krnd(110, 3), krnd(148, 3), kpart(2, 2), kpart(60, 2), kpart(198, 2), kpart(272, 2), kpart(40, 4), kpart(142, 4),
    kpart(92, 0), kpart(104, 3), kcommon(C_BANK_B, 6, 4), kcommon(C_BANK_B, 56, 5),
    kcommon(C_BANK_B, 104, 10),
    /* 25: 12 */ ktest(T_ITEM_MODEL, 0), on(CODE_CUE_IF_A, kpick(38, 2, 38, 2, 2)),
    on(CODE_CUE_IF_NOT_A, kpick(35, 2, 36, 2, 2)), krnd(2, 3), kpart(4, 0),
    /* 30: 34 */ ktest(T_BYTE_PAIR, 0), krnd(4, 0), kpart(18, 0), kcommon(C_CONTACT, 50, 0), kpart(56, 3),
    kcommon(C_CONTACT, 98, 0), kpart(104, 3),
    /* 37: 413 */ krnd(50, 0), kpart(52, 0), kbank(30, 10), kbank(324, 11), ksound(100, 72), kpart(100, 3),
    ksound(146, 72), ksound(192, 72), kpart(192, 3), ksound(240, 72), krnd(346, 0), ksound(274, 54),
    ktest(T_KIND_9, 0), on(CODE_CUE_IF_A, kbank(20, 1)), ktest(T_EQUIPMENT_354, 1), kbank(100, 12), kbank(146, 12),
    kbank(192, 12), kbank(240, 12),
    /* 56: 35: its test, then steps not known */ ktest(T_BYTE_PAIR, 0), knot_given(4),
    /* 58: the lists not known, of 1 to 26 cues */ knot_given(1), knot_given(2), knot_given(3), knot_given(4),
    knot_given(5), knot_given(6), knot_given(7), knot_given(8), knot_given(9), knot_given(10), knot_given(11),
    knot_given(12), knot_given(13), knot_given(14), knot_given(15), knot_given(16), knot_given(17), knot_given(18),
    knot_given(19), knot_given(20), knot_given(21), knot_given(22), knot_given(23), knot_given(24), knot_given(25),
    knot_given(26),
};
constexpr u16 SIZED_COMMON = 58;
static_assert(sized_in_order(CUES_COMMON, SIZED_COMMON));
constexpr code_cue_list KNOWN_COMMON[] = {
    {1849, 0, 0, 8}, {1848, 0, 8, 17}, {12, 0, 25, 5}, {34, 0, 30, 7}, {413, 0, 37, 19}, {35, 0, 56, 2},
};
// The codes whose lists are not known, each with its count of cues (its test counted in those of
// 28, 50 and 801, which test the halfword +1332; the lists of 250 and 1223 are the timeline's own).
struct sized_code {
  s16 code;
  u16 cues;
};
constexpr sized_code NOT_KNOWN_COMMON[] = {
    {2, 6}, {3, 6}, {4, 7}, {5, 6}, {6, 2}, {7, 3}, {9, 3}, {10, 6}, {13, 3}, {14, 3}, {15, 3}, {16, 2}, {17, 2},
    {18, 7}, {19, 5}, {20, 6}, {21, 4}, {22, 3}, {28, 9}, {29, 12}, {30, 2}, {36, 2}, {37, 2}, {38, 5}, {39, 7},
    {41, 2}, {42, 2}, {43, 1}, {44, 2}, {45, 2}, {46, 2}, {48, 7}, {49, 2}, {50, 6}, {52, 4}, {53, 5}, {54, 6},
    {55, 4}, {57, 3}, {58, 2}, {59, 5}, {60, 1}, {62, 3}, {63, 3}, {64, 4}, {202, 4}, {204, 4}, {206, 7}, {207, 5},
    {209, 7}, {210, 5}, {211, 5}, {212, 4}, {214, 2}, {215, 4}, {216, 5}, {218, 2}, {220, 1}, {221, 2}, {222, 3},
    {224, 4}, {225, 5}, {226, 2}, {227, 7}, {257, 13}, {258, 4}, {401, 4}, {402, 6}, {403, 4}, {405, 11}, {406, 1},
    {407, 3}, {408, 4}, {409, 2}, {410, 2}, {414, 4}, {415, 14}, {416, 11}, {417, 5}, {418, 7}, {419, 13}, {420, 5},
    {421, 2}, {422, 6}, {423, 4}, {424, 4}, {425, 5}, {426, 10}, {428, 1}, {429, 12}, {431, 4}, {432, 5}, {600, 12},
    {603, 6}, {604, 1}, {605, 3}, {607, 2}, {608, 4}, {610, 4}, {611, 4}, {612, 5}, {613, 4}, {614, 2}, {615, 7},
    {616, 6}, {617, 8}, {618, 10}, {619, 3}, {620, 4}, {621, 4}, {622, 8}, {623, 6}, {624, 1}, {625, 6}, {626, 2},
    {627, 5}, {628, 26}, {629, 3}, {630, 17}, {631, 4}, {632, 6}, {633, 4}, {640, 2}, {642, 6}, {643, 2}, {677, 7},
    {679, 5}, {800, 4}, {801, 6}, {802, 4}, {803, 3}, {805, 6}, {807, 12}, {808, 10}, {809, 6}, {810, 6}, {1210, 5},
    {1405, 11}, {1407, 3}, {1415, 14}, {1418, 7}, {1602, 2}, {1605, 3}, {1607, 2}, {1608, 4}, {1610, 4}, {1635, 24},
    {1636, 20}, {1637, 10}, {1640, 2}, {1805, 6}, {1807, 12}, {1808, 10}, {1809, 6}, {1833, 12}, {1834, 11},
    {1835, 15}, {1836, 9}, {1837, 4}, {1838, 7}, {1839, 7}, {1841, 5}, {1842, 2}, {1843, 8}, {1844, 6}, {1845, 8},
    {1846, 6}, {1847, 8},
};
constexpr auto LISTS_COMMON = [] {
  std::array<code_cue_list, std::size(KNOWN_COMMON) + std::size(NOT_KNOWN_COMMON)> lists{};
  u32 n = 0;
  for (const code_cue_list& l : KNOWN_COMMON) lists[n++] = l;
  for (const sized_code& s : NOT_KNOWN_COMMON) lists[n++] = unknown_list(s.code, s.cues, SIZED_COMMON);
  return lists;
}();
// The draws the game gives of its lists, among others it does not: 1848's two for
// cue_bank_sound_at_frame_b, and those of 12, 28 and 50 chosen by the halfword +1332 (test A: it is
// 536 or 535).
constexpr code_cue_pick PICKS_COMMON[] = {
    {1848, 1 + C_BANK_B, 39, 40, 2, 2, 166}, {1848, 1 + C_BANK_B, 39, 40, 2, 2, 202},
    draw(12, 38, 2, 38, 2, 2, CODE_CUE_IF_A),  draw(12, 35, 2, 36, 2, 2, CODE_CUE_IF_NOT_A),
    draw(28, 38, 3, 38, 1, 2, CODE_CUE_IF_A),  draw(28, 35, 3, 36, 1, 2, CODE_CUE_IF_NOT_A),
    draw(50, 38, 2, 38, 2, 26, CODE_CUE_IF_A), draw(50, 35, 2, 36, 2, 26, CODE_CUE_IF_NOT_A),
};
static_assert(drawn_in(PICKS_COMMON, LISTS_COMMON));
// 156 lists read (the 158 of the timeline less the own lists of 250 and 1223) at frames 2 to 580,
// at most 31 cues a list, 7 of them testing the entity; 35 drawn cues where no test holds (21 of
// cue_bank_sound_at_frame, whose other 3 draws are made only where the halfword is 536 or 535, 5
// of cue_bank_sound_at_frame_b, 5 of cue_local_sound_at_frame, 2 of cue_sound_at_frame and 2 of
// cue_part_sound_at_frame), of any ids (the game bounds them by no set), and the draws it gives;
// each routine's ids; no option. The calls of each routine are not counted: the game's counts of
// them (929 in all) are 13 more than its lists' counts of steps leave room for, so no count of them
// can hold with the size of every list.
constexpr code_cue_bounds BOUNDS_COMMON = [] {
  code_cue_bounds b = {156, 35, 31, 2, 580, false,
                       {CODE_CUE_ANY, CODE_CUE_ANY, CODE_CUE_ANY, CODE_CUE_ANY, CODE_CUE_ANY, CODE_CUE_ANY,
                        CODE_CUE_ANY, CODE_CUE_ANY, CODE_CUE_ANY, CODE_CUE_ANY, CODE_CUE_ANY, CODE_CUE_ANY},
                       {ids({1, 10, 11, 12, 37, 38, 41}), id_range(40, 89), id_range(0, 3), ids({0, 2, 3, 4}),
                        ids({2, 4, 5, 8, 10, 37, 38, 41}), ids({67, 69, 74, 75, 80}), ids({0, 3}), ids({23, 24}),
                        ids({2}), ids({0, 1}), ids({0, 1}), ids({119, 120})},
                       7, 0, ids({1, 38})};
  b.optioned = 0;
  b.drawn_sounds = CODE_CUE_ANY_SOUND;
  b.picks = PICKS_COMMON;
  b.pick_count = std::size(PICKS_COMMON);
  b.drawn_counts[0] = 21;
  b.drawn_counts[1 + C_PART] = 2;
  b.drawn_counts[1 + C_SOUND] = 2;
  b.drawn_counts[1 + C_BANK_B] = 5;
  b.drawn_counts[1 + C_LOCAL] = 5;
  return b;
}();

// The own lists: 250's 29 plain steps (its two direct steps follow in code), 1223's direct step.
constexpr u32 CODE_250 = 250, CODE_1223 = 1223;
constexpr CueStep STEPS_COMMON[] = {
    NOT_GIVEN,
    /* 1: 250 */ call(BANK_B, 438, 37), sound(430, 61), sound(90, 63), sound(186, 63), sound(296, 75), sound(324, 67),
    sound(386, 67), sound(442, 89), rnd(94, 0), rnd(196, 0), rnd(250, 0), rnd(270, 1), rnd(432, 2), part(38, 0),
    part(98, 0), part(162, 0), part(198, 0), part(228, 0), part(252, 0), part(270, 0), part(278, 0), part(416, 0),
    part(438, 0), part(48, 3), part(164, 3), part(294, 3), part(324, 3), part(386, 3), part(434, 3), END,
    /* 31: 1223 */ END,
};
constexpr CueListStart MAP_COMMON[] = {{CODE_250, 1}, {CODE_1223, 31}};

static_assert(cue_map_starts_lists(STEPS_1018, MAP_1018));
static_assert(cue_map_starts_lists(STEPS_COMMON, MAP_COMMON));

// The lists are read from each timeline's code up to the timeline after it.
// The tests of the entity a timeline's lists make.
struct site_tests {
  code_cue_test tests[2];
};
constexpr u32 EQUIPMENT_VALUE = eboot::player_weapon_value_get::address;
constexpr u32 KIND5_CHECK = eboot::character_equip_kind5_flag10_test::address;

code_cue_site read_site(const char* name, u32 entry, u32 end, const code_cue_lists& known,
                        const code_cue_bounds* bounds, const site_tests& tests = {}) {
  code_cue_site site = {name, entry, end, GAME_ACTOR_MOTION_ID, 0, 0, {0, 0}, BANK,
                        eboot::random_pick_two_weighted::address, 0, 0, 0, known};
  site.driven = true;
  site.exit = timeline_shared_epilogue::address;
  for (u32 k = 0; k < 4; ++k) site.short_sounds[k] = SHORT_SOUNDS[k];
  site.bounds = bounds;
  site.tests[0] = tests.tests[0];
  site.tests[1] = tests.tests[1];
  site.game_state_word = GAME_STATE_PTR;
  site.slot_offset = GAME_ACTOR_TASK_SLOT;
  return site;
}
// A site whose head chooses the run's cue table, and whose list of `own_code` plays from its rows.
code_cue_site choosing_cue_table(code_cue_site site, s16 own_code) {
  site.cue_table = CUE_TABLE_BASE;
  site.cue_table_alternate = CUE_TABLE_ALTERNATE;
  site.own_codes[0] = own_code;
  return site;
}

// The run of a read list: s1 holds its next cue (bits 0-13), its end (bits 14-27) and the flags its
// tests set (bit 30 A, bit 31 B), clear at its start.
// Bit 28: the run plays the alternate cue table.
constexpr u32 READ_RUN_INDEX = CODE_CUE_MOST, READ_RUN_END_SHIFT = 14, READ_RUN_FLAGS_SHIFT = 30;
constexpr u32 READ_RUN_ALTERNATE_TABLE = 1u << 28;
static_assert(CODE_CUE_MOST < 1u << READ_RUN_END_SHIFT);
u32 read_run_of(const code_cue_site& site, u32 code) {
  const code_cue_lists& l = code_cue_lists_get(site);
  for (u32 i = 0; i < l.list_count; ++i) {
    if (static_cast<u16>(l.lists[i].code) == code) {
      return l.lists[i].first | (l.lists[i].first + l.lists[i].count) << READ_RUN_END_SHIFT;
    }
  }
  return NO_READ_RUN;
}
bool read_run_goes_on(u32 run) {
  return run != NO_READ_RUN && (run & READ_RUN_INDEX) < ((run >> READ_RUN_END_SHIFT) & READ_RUN_INDEX);
}
// After a test of the entity: its flag set by whether the result is the test's value.
u32 read_run_flag(u32 run, const code_cue& test, bool on) {
  const u32 bit = 1u << (READ_RUN_FLAGS_SHIFT + (test.end & 1));
  return on ? run | bit : run & ~bit;
}

// A read cue's sound or draw id as its call is handed it: the id, or the word of the run's cue table.
u32 read_sound(s16 sound) {
  const u32 word = static_cast<u32>(sound - CODE_CUE_TABLE_WORD);
  if (sound < CODE_CUE_TABLE_WORD || word >= CODE_CUE_TABLE_WORDS) return static_cast<u32>(static_cast<s32>(sound));
  const u32 set = (kit::reg(R_S1) & READ_RUN_ALTERNATE_TABLE) != 0 ? CUE_TABLE_ALTERNATE : CUE_TABLE_BASE;
  return psp_load_u32(set + 4 * word);
}

const CueStep& step_at(const CueStep* steps) { return steps[kit::reg(R_S1) & CUE_RUN_INDEX]; }

void set_flag(u32 flag, bool on) {
  const u32 bit = flag == FLAG_A ? CUE_RUN_FLAG_A : CUE_RUN_FLAG_B;
  kit::reg(R_S1) = on ? (kit::reg(R_S1) | bit) : (kit::reg(R_S1) & ~bit);
}

}  // namespace

extern const code_cue_site CUE_SITE_4D794 =
    read_site("cue_timeline_09c4d794", cue_timeline_09c4d794::address, cue_timeline_09c4dd2c::address,
              {LISTS_4D794, std::size(LISTS_4D794), CUES_4D794, std::size(CUES_4D794)}, &BOUNDS_4D794);
extern const code_cue_site CUE_SITE_4EA1C =
    read_site("cue_timeline_09c4ea1c", cue_timeline_09c4ea1c::address, cue_timeline_09c4faa0::address,
              {LISTS_4EA1C, std::size(LISTS_4EA1C), CUES_4EA1C, std::size(CUES_4EA1C)}, &BOUNDS_4EA1C);
extern const code_cue_site CUE_SITE_4DD2C =
    read_site("cue_timeline_09c4dd2c", cue_timeline_09c4dd2c::address, cue_timeline_09c4ea1c::address,
              {LISTS_4DD2C, std::size(LISTS_4DD2C), CUES_4DD2C, std::size(CUES_4DD2C)}, &BOUNDS_4DD2C,
              {{{EQUIPMENT_VALUE, 389, CODE_CUE_TEST_OF_PLAYER}, {}}});
extern const code_cue_site CUE_SITE_4FAA0 =
    read_site("cue_timeline_09c4faa0", cue_timeline_09c4faa0::address, cue_timeline_09c50264::address,
              {LISTS_4FAA0, std::size(LISTS_4FAA0), CUES_4FAA0, std::size(CUES_4FAA0)}, &BOUNDS_4FAA0,
              {{{EQUIPMENT_VALUE, 390, CODE_CUE_TEST_OF_PLAYER}, {KIND5_CHECK, 1, CODE_CUE_TEST_OF_ACTOR}}});
extern const code_cue_site CUE_SITE_53AB0 =
    read_site("cue_timeline_09c53ab0", cue_timeline_09c53ab0::address, timeline_entry_load_motion::address,
              {LISTS_53AB0, std::size(LISTS_53AB0), CUES_53AB0, std::size(CUES_53AB0)}, &BOUNDS_53AB0,
              {{{0, 2, CODE_CUE_TEST_OF_RECORD_BYTE, ENTITY_CUE_LIST_HEADER_BYTE_5, PLAYER_CHARACTER_DESCRIPTOR},
                {0, 3, CODE_CUE_TEST_OF_BYTE, PLAYER_CHARACTER_STATE_BYTE}}});
extern const code_cue_site CUE_SITE_52C4C = choosing_cue_table(
    read_site("cue_timeline_09c52c4c", cue_timeline_09c52c4c::address, cue_timeline_09c53ab0::address,
              {LISTS_52C4C, std::size(LISTS_52C4C), CUES_52C4C, std::size(CUES_52C4C)}, &BOUNDS_52C4C),
    CODE_1018);
extern const code_cue_site CUE_SITE_50264 =
    read_site("cue_timeline_09c50264", cue_timeline_09c50264::address, cue_timeline_09c50b6c::address,
              {LISTS_50264, std::size(LISTS_50264), CUES_50264, std::size(CUES_50264)}, &BOUNDS_50264);
extern const code_cue_site CUE_SITE_50B6C =
    read_site("cue_timeline_09c50b6c", cue_timeline_09c50b6c::address, cue_timeline_09c51728::address,
              {LISTS_50B6C, std::size(LISTS_50B6C), CUES_50B6C, std::size(CUES_50B6C)}, &BOUNDS_50B6C);
extern const code_cue_site CUE_SITE_51728 =
    read_site("cue_timeline_09c51728", cue_timeline_09c51728::address, cue_timeline_09c52364::address,
              {LISTS_51728, std::size(LISTS_51728), CUES_51728, std::size(CUES_51728)}, &BOUNDS_51728);
extern const code_cue_site CUE_SITE_52364 =
    read_site("cue_timeline_09c52364", cue_timeline_09c52364::address, cue_timeline_09c52c4c::address,
              {LISTS_52364, std::size(LISTS_52364), CUES_52364, std::size(CUES_52364)}, &BOUNDS_52364);
// The default timeline runs up to the driver's shared return, with the motion code in v1.
extern const code_cue_site CUE_SITE_549E4 = [] {
  code_cue_site site = read_site("cue_timeline_09c549e4", cue_timeline_09c549e4::address,
                                 timeline_shared_epilogue::address,
                                 {LISTS_549E4, std::size(LISTS_549E4), CUES_549E4, std::size(CUES_549E4)},
                                 &BOUNDS_549E4, {{{0, 3, CODE_CUE_TEST_OF_BYTE, GAME_ACTOR_HELD, 0, true}, {}}});
  site.key_register = R_V1;
  return site;
}();
// The common timeline: entered with the entity in a0 and left through its own frame, up to the
// driver after it; the lists of 250 and 1223 are its own rows.
extern const code_cue_site CUE_SITE_48C30 = [] {
  code_cue_site site = {"entity_common_cue_timeline", entity_common_cue_timeline::address, entity_cue_driver::address,
                        GAME_ACTOR_MOTION_ID, 0, 0, {0, 0}, BANK, eboot::random_pick_two_weighted::address, 0, 0, 0,
                        {LISTS_COMMON.data(), LISTS_COMMON.size(), CUES_COMMON, std::size(CUES_COMMON)}};
  site.key_unsigned = true;
  for (u32 k = 0; k < CODE_CUE_SHORTS; ++k) site.short_sounds[k] = COMMON_SHORTS[k];
  site.drawn_shorts = COMMON_DRAWN_SHORTS;
  site.bounds = &BOUNDS_COMMON;
  site.tests[T_ITEM_MODEL] = {0, 536, CODE_CUE_TEST_OF_HALFWORD, PLAYER_CHARACTER_ITEM_MODEL, 0, false, 535};
  site.tests[T_BYTE_PAIR] = {eboot::actor_byte_pair_equals::address, 0, CODE_CUE_TEST_OF_ACTOR_HANDED, 0, 0, false, 0,
                             {0, 39}, true, true};
  site.tests[T_KIND_9] = {0, 9, CODE_CUE_TEST_OF_BYTE, GAME_ACTOR_KIND_BYTE};
  site.tests[T_EQUIPMENT_354] = {EQUIPMENT_VALUE, 354, CODE_CUE_TEST_OF_PLAYER};
  site.tests[T_EQUIPMENT_354].ends = true;
  site.game_state_word = GAME_STATE_PTR;
  site.slot_offset = GAME_ACTOR_TASK_SLOT;
  site.own_codes[0] = CODE_250;
  site.own_codes[1] = CODE_1223;
  return site;
}();

// Runs the list that starts at s1's index, to its END or its NOT_GIVEN. STEPS is the timeline's step
// table, TIMELINE its tag.
#define CUE_RUN(N, STEPS, TIMELINE)                                                                   \
  for (;;) {                                                                                          \
    if (step_at(STEPS).kind == CUE_STEP_END) break;                                                   \
    if (step_at(STEPS).kind == CUE_STEP_NOT_GIVEN) {                                                       \
      cue_list_not_known(TIMELINE::address, #TIMELINE, psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID)); \
      break;                                                                                          \
    }                                                                                                 \
    if (!cue_condition_holds(reg(R_S1), step_at(STEPS).condition)) {                                  \
      reg(R_S1) = kit::add(reg(R_S1), 1);                                                             \
      continue;                                                                                       \
    }                                                                                                 \
    if (step_at(STEPS).kind == CUE_STEP_TEST) {                                                       \
      const u32 which = step_at(STEPS).value;                                                         \
      if (which == CUE_TEST_NETWORK_REMOTE) {                                                         \
        set_flag(step_at(STEPS).routine, false);                                                      \
        if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0) {  \
          reg(R_A0) = reg(R_S0);                                                                      \
          KIT_CALL_NOADDR(N##6, eboot::object_sound_flags);                                             \
          set_flag(step_at(STEPS).routine,                                                            \
                   (reg(R_V0) & 0xF) != psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX)); \
        }                                                                                             \
      } else {                                                                                        \
        const u32 header = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_DESCRIPTOR);                     \
        bool on = false;                                                                              \
        if (which == CUE_TEST_HEADER5_IS_2) on = psp_load_u8(header + ENTITY_CUE_LIST_HEADER_BYTE_5) == 2;          \
        if (which == CUE_TEST_HEADER5_2_VARIANT_3) {                                                  \
          on = psp_load_u8(header + ENTITY_CUE_LIST_HEADER_BYTE_5) == 2 && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_STATE_BYTE) == 3; \
        }                                                                                             \
        set_flag(step_at(STEPS).routine, on);                                                         \
      }                                                                                               \
      reg(R_S1) = kit::add(reg(R_S1), 1);                                                             \
      continue;                                                                                       \
    }                                                                                                 \
    if (step_at(STEPS).kind == CUE_STEP_PICK_CALL) {                                                  \
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                                                \
      reg(R_A1) = step_at(STEPS).a;                                                                   \
      reg(R_A2) = step_at(STEPS).wa;                                                                  \
      reg(R_A3) = step_at(STEPS).b;                                                                   \
      reg(R_T0) = step_at(STEPS).wb;                                                                  \
      KIT_CALL_NOADDR(N##1, eboot::random_pick_two_weighted);                                           \
      reg(R_A2) = reg(R_V0);                                                                          \
    } else {                                                                                          \
      reg(R_A2) = step_at(STEPS).value;                                                               \
    }                                                                                                 \
    reg(R_A0) = reg(R_S0);                                                                            \
    reg(R_A1) = step_at(STEPS).frame;                                                                 \
    reg(R_A3) = step_at(STEPS).a3;                                                                    \
    KIT_CALL_TO_NOADDR(N##2, step_at(STEPS).routine);                                                   \
    reg(R_S1) = kit::add(reg(R_S1), 1);                                                               \
  }

// A timeline the driver jumps to: s0 = the entity, the driver's frame live.
#define CUE_DRIVER_TIMELINE(N, TIMELINE, STEPS, MAP, UNKNOWN)                                   \
  reg(R_S1) = cue_list_of(MAP, UNKNOWN, psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID));           \
  if (reg(R_S1) != NO_LIST) {                                                                   \
    CUE_RUN(N, STEPS, TIMELINE);                                                             \
  }                                                                                             \
  goto timeline_shared_epilogue

// A timeline the driver jumps to whose lists are read from its code (SITE): s0 = the entity, the
// motion code KEY (the entity's halfword, unless the timeline is entered with it in a register).
#define CUE_READ_TIMELINE(N, TIMELINE, SITE) \
  CUE_READ_TIMELINE_KEYED(N, TIMELINE, SITE, psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID))
#define CUE_READ_TIMELINE_KEYED(N, TIMELINE, SITE, KEY) \
  reg(R_S1) = read_run_of(SITE, KEY);                   \
  CUE_READ_RUN(N, TIMELINE, SITE)

// Runs the read run in s1 to its end, then leaves through the driver's shared return (or EXIT,
// the timeline's own).
#define CUE_READ_RUN(N, TIMELINE, SITE) CUE_READ_RUN_TO(N, TIMELINE, SITE, timeline_shared_epilogue)
#define CUE_READ_RUN_TO(N, TIMELINE, SITE, EXIT)                                                     \
  for (; read_run_goes_on(reg(R_S1)); reg(R_S1) = kit::add(reg(R_S1), 1)) {                           \
    const code_cue_lists& lists = code_cue_lists_get(SITE);                                          \
    if ((reg(R_S1) & READ_RUN_INDEX) >= lists.cue_count) break; /* read anew meanwhile: the run ends */ \
    const code_cue cue = lists.cues[reg(R_S1) & READ_RUN_INDEX];                                      \
    if (cue.form == CODE_CUE_NOT_GIVEN) {                                                             \
      cue_list_not_known(TIMELINE::address, #TIMELINE, psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID)); \
      break;                                                                                          \
    }                                                                                                 \
    if (!code_cue_when_holds(cue.when, reg(R_S1) >> READ_RUN_FLAGS_SHIFT)) continue;                  \
    if (cue.form == CODE_CUE_TEST) {                                                                  \
      const code_cue_test& test = (SITE).tests[cue.cls % CODE_CUE_TESTS];                             \
      bool holds = false;                                                                             \
      if (test.routine == 0) {                                                                        \
        holds = read_test_itself_holds(test);                                                         \
      } else {                                                                                        \
        read_test_arguments(SITE, test);                                                              \
        KIT_CALL_TO_NOADDR(N##3, test.routine);                                                       \
        holds = read_test_result_holds(test, reg(R_V0));                                              \
      }                                                                                               \
      reg(R_S1) = read_run_flag(reg(R_S1), cue, holds);                                               \
      if (test.ends && !holds) break; /* the list returns here */                                     \
      continue;                                                                                       \
    }                                                                                                 \
    reg(R_A2) = read_sound(cue.sound);                                                                \
    if (cue.pick) {                                                                                   \
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                                                    \
      reg(R_A1) = read_sound(cue.sound);                                                              \
      reg(R_A2) = cue.w1;                                                                             \
      reg(R_A3) = read_sound(cue.alt);                                                                \
      reg(R_T0) = cue.w2;                                                                             \
      KIT_CALL_NOADDR(N##1, eboot::random_pick_two_weighted);                                         \
      reg(R_A2) = reg(R_V0);                                                                          \
    }                                                                                                 \
    reg(R_A0) = reg(R_S0);                                                                            \
    reg(R_A1) = cue.frame;                                                                            \
    reg(R_A3) = cue.form == CODE_CUE_SHORT ? 0 : cue.joint;                                           \
    KIT_CALL_TO_NOADDR(N##2, cue.form == CODE_CUE_SHORT ? (SITE).short_sounds[cue.cls % CODE_CUE_SHORTS] \
                                                        : BANK);                                      \
  }                                                                                                   \
  goto EXIT

constexpr u32 CUE_TIMELINE_KINDS = 11;

// 0x09c4d750 entity_cue_driver: a0 entity; serves its cue list, then jumps to the timeline of
// its kind with this 16-byte frame live (s0 entity +4, s1 +8, ra +12); the timeline returns
// through timeline_shared_epilogue. Kinds from 11 run the default timeline. The timelines are
// entries of this routine, each entered through the table.
constexpr kit::frame_layout ENTITY_CUE_DRIVER_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(entity_cue_driver, inner(0x09c4d794), inner(0x09c4dd2c), inner(0x09c4ea1c), inner(0x09c4faa0),
            inner(0x09c50264), inner(0x09c50b6c), inner(0x09c51728), inner(0x09c52364), inner(0x09c52c4c),
            inner(0x09c53ab0), inner(0x09c549e0), inner(0x09c549e4), inner(0x09c556c8), inner(0x09c556cc));
KIT_BODY(entity_cue_driver) {
  KIT_BEGIN(entity_cue_driver);
  KIT_FRAME_OPEN(ENTITY_CUE_DRIVER_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, entity_cue_list_update);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) < CUE_TIMELINE_KINDS) {
    KIT_JUMP(psp_load_u32(CUE_TIMELINE_TABLE + 4 * psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE)));
  }
  reg(R_V1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID);
  goto cue_timeline_09c549e4;

  // 0x09c4d794 cue_timeline_09c4d794
  KIT_LABEL(0x09c4d794);
  CUE_READ_TIMELINE(101, cue_timeline_09c4d794, CUE_SITE_4D794);

  // 0x09c4dd2c cue_timeline_09c4dd2c
  KIT_LABEL(0x09c4dd2c);
  CUE_READ_TIMELINE(201, cue_timeline_09c4dd2c, CUE_SITE_4DD2C);

  // 0x09c4ea1c cue_timeline_09c4ea1c
  KIT_LABEL(0x09c4ea1c);
  CUE_READ_TIMELINE(301, cue_timeline_09c4ea1c, CUE_SITE_4EA1C);

  // 0x09c4faa0 cue_timeline_09c4faa0
  KIT_LABEL(0x09c4faa0);
  CUE_READ_TIMELINE(401, cue_timeline_09c4faa0, CUE_SITE_4FAA0);

  // 0x09c50264 cue_timeline_09c50264
  KIT_LABEL(0x09c50264);
  CUE_READ_TIMELINE(501, cue_timeline_09c50264, CUE_SITE_50264);

  // 0x09c50b6c cue_timeline_09c50b6c
  KIT_LABEL(0x09c50b6c);
  CUE_READ_TIMELINE(601, cue_timeline_09c50b6c, CUE_SITE_50B6C);

  // 0x09c51728 cue_timeline_09c51728
  KIT_LABEL(0x09c51728);
  CUE_READ_TIMELINE(701, cue_timeline_09c51728, CUE_SITE_51728);

  // 0x09c52364 cue_timeline_09c52364
  KIT_LABEL(0x09c52364);
  CUE_READ_TIMELINE(801, cue_timeline_09c52364, CUE_SITE_52364);

  // 0x09c52c4c cue_timeline_09c52c4c: the alternate cue table while the cue list's byte +5 is 1 and
  // the entity's variant byte +1554 is 3, chosen afresh on every run.
  KIT_LABEL(0x09c52c4c);
  if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) == CODE_1018) {
    reg(R_S1) = cue_list_of(MAP_1018, CODE_1018);
    CUE_RUN(901, STEPS_1018, cue_timeline_09c52c4c);
    goto timeline_shared_epilogue;
  }
  {
    const bool alternate = psp_load_u8(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_DESCRIPTOR) + ENTITY_CUE_LIST_HEADER_BYTE_5) == 1 &&
                           psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_STATE_BYTE) == 3;
    reg(R_S1) = read_run_of(CUE_SITE_52C4C, psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID));
    if (alternate && reg(R_S1) != NO_READ_RUN) reg(R_S1) = reg(R_S1) | READ_RUN_ALTERNATE_TABLE;
  }
  CUE_READ_RUN(902, cue_timeline_09c52c4c, CUE_SITE_52C4C);

  // 0x09c53ab0 cue_timeline_09c53ab0
  KIT_LABEL(0x09c53ab0);
  CUE_READ_TIMELINE(1001, cue_timeline_09c53ab0, CUE_SITE_53AB0);

  // 0x09c549e0 timeline_entry_load_motion: v1 = the entity's motion code, then the default
  // timeline (0x09c549e4, which takes the code in v1), then the driver's shared return
  // (0x09c556c8 reloads ra, 0x09c556cc s1 and s0, and closes the driver's frame).
  KIT_LABEL(0x09c549e0);
  reg(R_V1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID);
cue_timeline_09c549e4:
  KIT_LABEL(0x09c549e4);  // cue_timeline_09c549e4
  CUE_READ_TIMELINE_KEYED(1101, cue_timeline_09c549e4, CUE_SITE_549E4, reg(R_V1));
timeline_shared_epilogue:
  KIT_LABEL(0x09c556c8);  // timeline_shared_epilogue
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09c556cc);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09c48c30 entity_common_cue_timeline: a0 entity; the cue list of its motion code as read, or
// the own rows of codes 250 and 1223 with their direct requests. 48-byte frame: the request's
// stack words +0 to +8, the copied position +16, s0 (entity) +36, s1 (the run) +40, ra +44.
constexpr kit::frame_layout ENTITY_COMMON_CUE_TIMELINE_FRAME{48, {{R_RA, 44}, {R_S1, 40}, {R_S0, 36}}};
KIT_BODY(entity_common_cue_timeline) {
  KIT_BEGIN(entity_common_cue_timeline);
  KIT_FRAME_OPEN(ENTITY_COMMON_CUE_TIMELINE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != CODE_250 &&
      psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != CODE_1223) {
    reg(R_S1) = read_run_of(CUE_SITE_48C30, psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID));
    CUE_READ_RUN_TO(11, entity_common_cue_timeline, CUE_SITE_48C30, done);
  }
  reg(R_S1) = cue_list_of(MAP_COMMON, psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID));
  CUE_RUN(12, STEPS_COMMON, entity_common_cue_timeline);
  if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) == CODE_1223) {
    // At frame 10: bank 3, sound 55 with the draw flags, at the entity, profile 1.
    reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = 10.0f;
    KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
    if (reg(R_V0) == 0) goto done;
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::object_sound_flags);
    cue_request_arguments(reg(R_S0), CUE_BANK_3, 55, 0, 0, 1);
    psp_store_u32(reg(R_SP), 0);
    KIT_CALL_NOADDR(3, eboot::sound_effect_request_at);
    goto done;
  }
  if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != CODE_250) goto done;
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(reg(R_SP) + 16 + i, psp_load_u32(CODE_250_POSITION + i));
  // Frame 124, else 224: bank 3, sound 29 at the copied position.
  reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = 124.0f;
  KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
  if ((reg(R_V0) & 0xFF) != 1) {
    reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = 224.0f;
    KIT_CALL_NOADDR(5, eboot::animation_frame_window_test);
  }
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_V0) = 128;
    cue_request_arguments(reg(R_S0), CUE_BANK_3, 29, 0, 8, 2);
    reg(R_T2) = reg(R_SP) + 16;
    psp_store_u32(reg(R_SP), 0);
    KIT_CALL_NOADDR(6, eboot::sound_effect_request_at);
  }
  // Frame 98, else 200: bank 3, sound 22 with the draw flags at the copied position.
  reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = 98.0f;
  KIT_CALL_NOADDR(7, eboot::animation_frame_window_test);
  if ((reg(R_V0) & 0xFF) != 1) {
    reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = 200.0f;
    KIT_CALL_NOADDR(8, eboot::animation_frame_window_test);
  }
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(9, eboot::object_sound_flags);
    cue_request_arguments(reg(R_S0), CUE_BANK_3, 22, 0, 0, psp_load_u32(reg(R_S0) + GAME_ACTOR_SOUND_WORD_A));
    reg(R_T2) = reg(R_SP) + 16;
    KIT_CALL_NOADDR(10, eboot::sound_effect_request_at);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
