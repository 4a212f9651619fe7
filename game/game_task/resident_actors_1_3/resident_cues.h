// The cue lists of the resident actors' motion sound methods: the cue and row types, the cue-list
// runner, the key refresh, and ResidentActorY's table, which the family-5 curve actors' cue method
// plays too (the same rows for the same motions and kinds). Game code: only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include <iterator>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"

namespace game::game_task::resident_cues {

// One cue: a plain sound, or (weight non-zero) a pick between `sound` and `other` with that
// weight on each side, in eighths.
struct Cue {
  s16 frame;
  s16 sound;
  s16 other;
  u8 weight;
  u8 joint;
};
constexpr Cue snd(s16 frame, s16 sound, u8 joint = 0) { return {frame, sound, 0, 0, joint}; }
constexpr Cue pick(s16 frame, s16 a, s16 b, u8 joint = 0, u8 weight = 4) { return {frame, a, b, weight, joint}; }
constexpr Cue pick2(s16 frame, s16 a, s16 b) { return {frame, a, b, 2, 0}; }
constexpr Cue pick1(s16 frame, s16 a, s16 b) { return {frame, a, b, 1, 0}; }

// ResidentActorY's cues (every joint 0).
constexpr Cue Y_CUES[] = {
    // 1001 (0)
    pick2(16, 0, 1), pick2(76, 1, 2),
    // 1002 kind 68 (2)
    pick1(12, 0, 1), pick1(42, 1, 2), snd(2, 19), snd(42, 18), snd(16, 18), snd(36, 19),
    // 1002 kinds 4, 5, 32 (8)
    pick2(12, 0, 1), pick2(42, 1, 2), snd(6, 19), snd(16, 18), snd(36, 19),
    // 1002 others (13)
    snd(16, 18), snd(36, 19),
    // 1003 (15)
    pick2(12, 0, 1), pick2(38, 1, 2), snd(6, 18), snd(30, 19), snd(44, 19),
    // 1004, 1005 (20)
    pick2(6, 0, 1), pick2(70, 1, 2), snd(22, 19), snd(56, 18), snd(100, 19),
    // 1006 (25)
    pick(40, 0, 1), pick(60, 1, 2), pick(80, 0, 1), pick(100, 1, 2), snd(154, 15), snd(20, 18), snd(40, 18),
    snd(164, 18),
    // 1007 (33)
    pick(38, 3, 4), pick(58, 5, 6), pick(92, 4, 5), pick(114, 3, 6), pick(164, 3, 4), pick(180, 5, 6),
    pick(210, 4, 5), pick(232, 3, 6), snd(24, 18), snd(40, 18), snd(130, 18), snd(164, 18), snd(246, 18),
    // 1008 (46)
    pick(4, 0, 1), pick(36, 0, 1), snd(4, 19), snd(42, 19), snd(52, 18),
    // 1009 (51)
    pick(6, 0, 1), pick2(70, 0, 1), snd(38, 19), snd(76, 19),
    // 1010 (55)
    pick(36, 5, 6), pick(58, 3, 6), pick(128, 5, 6), pick(150, 3, 6), snd(22, 18), snd(116, 19),
    // 1011 (61)
    snd(22, 15), snd(10, 18), snd(82, 18),
    // 1012 (64)
    snd(4, 14), snd(68, 15), snd(12, 18), snd(70, 19), snd(94, 19),
    // 1013 (69)
    pick(24, 3, 4), snd(40, 18),
    // 1014 (71)
    snd(68, 13), snd(36, 20), snd(74, 16),
    // 1015 kind 68 (74)
    pick2(34, 3, 4), snd(10, 14), snd(32, 25), snd(36, 19),
    // 1015 kinds 4, 5 (78)
    snd(10, 14), snd(24, 19), snd(36, 19),
    // 1015 kind 32 (81)
    snd(20, 8), snd(24, 19), snd(36, 19),
    // 1015 others (84)
    snd(36, 19),
    // 1016 (85)
    pick(20, 3, 4), snd(8, 19), snd(14, 19), snd(12, 13), snd(98, 18),
    // 1017 (90)
    pick(32, 3, 6), snd(70, 15), pick(200, 4, 5), snd(28, 20), snd(46, 19),
    // 1020 (95)
    pick(8, 7, 8), snd(26, 21), snd(60, 18),
    // 1021 (98)
    pick(30, 0, 1), pick(104, 5, 6), snd(20, 18), snd(30, 18), snd(50, 18), snd(72, 18), snd(92, 18), snd(104, 18),
    // 1022 (106)
    pick(28, 0, 1), pick(82, 5, 6), snd(8, 16), snd(6, 21), snd(54, 16), snd(52, 21), snd(84, 16), snd(82, 21),
    snd(114, 16), snd(112, 21), snd(140, 16), snd(170, 16), snd(200, 24),
    // 1023 (119)
    snd(4, 23), snd(8, 24), snd(12, 22), snd(44, 20), snd(52, 20), snd(86, 19), snd(100, 19), pick(102, 5, 6),
    snd(128, 18), snd(134, 19), snd(148, 19), snd(156, 19),
    // 1060, 1061 (131)
    pick(12, 7, 8), pick(96, 5, 6), snd(38, 20), snd(42, 20), snd(84, 18), snd(108, 18),
    // 1062, 1067 (137)
    pick(12, 9, 10),
    // 1063 kind 68 (138), whose first cue the kinds 4, 5 and 32 go without
    snd(16, 9), snd(14, 17), snd(64, 16), pick(70, 7, 8),
    // 1064 (142)
    snd(8, 11), snd(8, 16), snd(30, 16),
    // 1066, 1073 (145)
    pick(18, 3, 4), snd(80, 16), snd(30, 18), snd(60, 19), snd(88, 18), snd(104, 18), snd(128, 13),
    // 1070 (152)
    snd(4, 12), snd(20, 18), snd(52, 18), snd(62, 18), snd(120, 16), pick(280, 1, 2),
    // 1071 (158)
    pick(6, 9, 10), snd(36, 17), pick(66, 3, 4), pick(96, 3, 6), pick(124, 5, 6), pick(180, 0, 1),
    // 1072 (164)
    pick(18, 3, 4), snd(22, 16), snd(30, 18), snd(60, 19), snd(88, 18), snd(104, 18), snd(128, 13),
};

// A row of a table: the cues [begin, end) of a motion code.
struct Row {
  u32 begin, end;
};
constexpr Row NO_ROW = {0xFFFFFFFF, 0};
constexpr Row EMPTY = {0, 0};

// The rows of a table by motion code; a kind- or pair-dependent row is adjusted by its caller.
struct KeyRow {
  s16 key;
  Row row;
};
constexpr KeyRow Y_ROWS[] = {
    {1001, {0, 2}},     {1002, {13, 15}},   {1003, {15, 20}},   {1004, {20, 25}},   {1005, {20, 25}},
    {1006, {25, 33}},   {1007, {33, 46}},   {1008, {46, 51}},   {1009, {51, 55}},   {1010, {55, 61}},
    {1011, {61, 64}},   {1012, {64, 69}},   {1013, {69, 71}},   {1014, {71, 74}},   {1015, {84, 85}},
    {1016, {85, 90}},   {1017, {90, 95}},   {1020, {95, 98}},   {1021, {98, 106}},  {1022, {106, 119}},
    {1023, {119, 131}}, {1060, {131, 137}}, {1061, {131, 137}}, {1062, {137, 138}}, {1067, {137, 138}},
    {1063, EMPTY},      {1064, {142, 145}}, {1066, {145, 152}}, {1073, {145, 152}}, {1070, {152, 158}},
    {1071, {158, 164}}, {1072, {164, 171}},
};

template <size_t N>
inline Row find_row(const KeyRow (&rows)[N], s32 key) {
  for (const KeyRow& r : rows) {
    if (r.key == key) return r.row;
  }
  return NO_ROW;
}


// The kinds ResidentActorY's rows tell apart, compared in this order.
enum class YKind { K68, K5, K4, K32, OTHER };
inline YKind y_kind(u32 actor) {
  const u32 kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
  if (kind == 68) return YKind::K68;
  if (kind == 5) return YKind::K5;
  if (kind == 4) return YKind::K4;
  return kind == 32 ? YKind::K32 : YKind::OTHER;
}

inline Row y_row(s32 key, u32 actor) {
  const Row row = find_row(Y_ROWS, key);
  const YKind k = y_kind(actor);
  if (k == YKind::OTHER || row.begin == NO_ROW.begin) return row;
  if (key == 1002) return k == YKind::K68 ? Row{2, 8} : Row{8, 13};
  if (key == 1015) {
    if (k == YKind::K68) return {74, 78};
    return k == YKind::K32 ? Row{81, 84} : Row{78, 81};
  }
  if (key == 1063) return k == YKind::K68 ? Row{138, 142} : Row{139, 142};
  return row;
}

static_assert(std::size(Y_CUES) == 171);

// The motion code copied into the timeline's key halfword (only when it differs from the key
// read signed); the key read back signed.
inline s32 refresh_key(u32 actor, u32 key_offset) {
  const u32 code = psp_load_u16(actor + GAME_ACTOR_MOTION_ID);
  if (code != kit::sext16(psp_load_u16(actor + key_offset))) psp_store_u16(actor + key_offset, code);
  return kit::as_signed(kit::sext16(psp_load_u16(actor + key_offset)));
}

}  // namespace game::game_task::resident_cues

// The cue-list runner: the cues [CURSOR, END) of CUES in order for the actor in register ACTOR,
// every one on every call; each pick gets a0 = PICK_A0 (the pick does not read it). CURSOR is a
// saved register holding the index of the next cue (the table is the routine's code); END is
// evaluated again before each cue.
#define CUES_RUN(N, CUES, ACTOR, CURSOR, END, PICK_A0)                         \
  while (::kit::reg(CURSOR) < (END)) {                                         \
    if (CUES[::kit::reg(CURSOR)].weight != 0) {                                \
      ::kit::reg(R_A0) = (PICK_A0);                                            \
      ::kit::reg(R_A1) = ::kit::sext16(static_cast<u16>(CUES[::kit::reg(CURSOR)].sound)); \
      ::kit::reg(R_A2) = CUES[::kit::reg(CURSOR)].weight;                      \
      ::kit::reg(R_A3) = ::kit::sext16(static_cast<u16>(CUES[::kit::reg(CURSOR)].other)); \
      ::kit::reg(R_T0) = CUES[::kit::reg(CURSOR)].weight;                      \
      KIT_CALL_NOADDR(N##1, eboot::random_pick_two_weighted);                  \
      ::kit::reg(R_A2) = ::kit::reg(R_V0);                                     \
    } else {                                                                   \
      ::kit::reg(R_A2) = ::kit::sext16(static_cast<u16>(CUES[::kit::reg(CURSOR)].sound)); \
    }                                                                          \
    ::kit::reg(R_A0) = ::kit::reg(ACTOR);                                      \
    ::kit::reg(R_A1) = ::kit::sext16(static_cast<u16>(CUES[::kit::reg(CURSOR)].frame)); \
    ::kit::reg(R_A3) = CUES[::kit::reg(CURSOR)].joint;                         \
    KIT_CALL_NOADDR(N##2, actor_motion_frame_sound);                           \
    ::kit::reg(CURSOR) += 1;                                                   \
  }
