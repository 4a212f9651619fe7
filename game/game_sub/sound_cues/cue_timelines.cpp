// The sound-cue timelines: the common one keyed on the motion code alone, the ten that the
// driver's kind table names and the default one, each a constant map from the layer-0 motion
// code to a list of cue steps (cue_timeline_engine.h). The driver-entered timelines run in the
// driver's 16-byte frame and leave through its shared return, timeline_shared_epilogue.
// Only the lists that the game's documentation gives are held here; a motion without a list
// plays nothing from its timeline. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/sound_cues/cue_timeline_engine.h"
#include "game_records/eboot/entity_cue_list_header.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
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
constexpr u32 T0 = CUE_TABLE_WORD, T1 = CUE_TABLE_WORD + 1, T2 = CUE_TABLE_WORD + 2;
constexpr u32 NO_LIST = 0xFFFF;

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

// cue_timeline_09c4d794.
constexpr CueStep STEPS_4D794[] = {
    /* 0: 1412, 1416, 1417 */ bank(12, 8), END,
    /* 2: 1009 */ rnd(2, 0), rnd(24, 0), rnd(50, 0), rnd(78, 0), part(2, 0), part(24, 0), part(50, 0), part(78, 0),
    bank(2, 2), bank(46, 6), END,
    /* 13: 1413 */ pick(35, 4, 36, 4, 24), bank(4, 7), bank(12, 1), sound(8, 61), END,
    /* 18: 1419 */ rnd(116, 0), part(116, 0), sound(2, 67), END,
};
constexpr CueListStart MAP_4D794[] = {{1412, 0}, {1416, 0}, {1417, 0}, {1009, 2}, {1413, 13}, {1419, 18}};

// cue_timeline_09c4dd2c.
constexpr CueStep STEPS_4DD2C[] = {
    /* 0: 1012, 1013 */ pick(35, 2, 36, 2, 2), rnd(2, 3), sound(2, 63), part(20, 2), sound(28, 65), END,
    /* 6: 1011 */ pick(35, 2, 36, 2, 2), rnd(2, 3), sound(2, 63), part(20, 2), sound(28, 65), rnd(56, 0), part(52, 0),
    END,
    /* 14: 1403 */ test(CUE_TEST_EQUIPMENT_389), pick(35, 3, 35, 3, 4, CUE_IF_A), pick(38, 3, 38, 3, 4, CUE_IF_NOT_A),
    rnd(2, 2), part(2, 0), rnd(8, 2), part(8, 0), bank(10, 6), bank(38, 6), END,
    /* 24: 1404 */ test(CUE_TEST_EQUIPMENT_389), bank(26, 37, CUE_IF_A), pick(38, 3, 38, 3, 192), bank(2, 1), rnd(36, 2),
    part(36, 0), rnd(56, 0), bank(116, 5), bank(170, 2), rnd(168, 0), part(168, 0), END,
    /* 36: 1405 */ pick(35, 4, 35, 4, 24), pick(36, 2, 36, 4, 66), bank(12, 4), bank(64, 4), bank(64, 5), part(4, 3),
    part(68, 3), rnd(10, 0), part(10, 0), rnd(48, 2), part(48, 0), rnd(92, 0), rnd(112, 0), part(48, 0), END,
    /* 51: 1406, its first entry */ test(CUE_TEST_EQUIPMENT_389), bank(20, 35, CUE_IF_A), bank(20, 38, CUE_IF_NOT_A), END,
    /* 55: 1004, 1005 */ pick(39, 1, 40, 1, 6), END,
    /* 57: 1401 */ pick(35, 2, 36, 2, 28), END,
    /* 59: 1402 */ pick(36, 6, 35, 2, 48), END,
    /* 61: 1412 */ pick(35, 1, 36, 2, 50), END,
};
constexpr CueListStart MAP_4DD2C[] = {{1012, 0}, {1013, 0}, {1011, 6},  {1403, 14}, {1404, 24}, {1405, 36},
                                      {1406, 51}, {1004, 55}, {1005, 55}, {1401, 57}, {1402, 59}, {1412, 61}};

// cue_timeline_09c4ea1c.
constexpr CueStep STEPS_4EA1C[] = {
    /* 0: 1407 */ call(BANK_C, 12, 26), rnd(22, 1), rnd(70, 1), part(22, 0), END,
    /* 5: 1012, 1013 */ pick(35, 2, 36, 2, 2), rnd(2, 3), sound(2, 63), part(20, 2), sound(28, 65), END,
    /* 11: 1011 */ pick(35, 2, 36, 2, 2), rnd(2, 3), sound(2, 63), part(20, 2), sound(28, 65), rnd(56, 0), part(52, 0),
    END,
    /* 19: 1403 */ pick(38, 3, 38, 3, 22), pick(37, 4, 37, 4, 76), rnd(14, 0), part(34, 3), rnd(74, 3), part(74, 0),
    rnd(192, 0), part(194, 0), bank(2, 5), bank(24, 6), bank(74, 4), bank(84, 7), bank(158, 5), bank(192, 2), END,
    /* 34: 1429 */ rnd(20, 2), part(20, 0), rnd(34, 2), part(34, 0), bank(34, 2), bank(34, 8), END,
    /* 41: 1405 */ call(BANK_C, 12, 24), END,
    /* 43: 1406 */ call(BANK_C, 12, 25), END,
    /* 45 */ pick(39, 1, 40, 1, 6), END,   // 1004
    /* 47 */ pick(35, 3, 36, 3, 20), END,  // 1006, 1401
    /* 49 */ pick(35, 3, 35, 3, 40), END,  // 1402
    /* 51 */ pick(38, 3, 38, 3, 18), END,  // 1404
    /* 53 */ pick(35, 2, 36, 2, 68), END,  // 1408
    /* 55 */ pick(38, 3, 38, 3, 40), END,  // 1409
    /* 57 */ pick(38, 2, 38, 2, 40), END,  // 1410
    /* 59 */ pick(38, 2, 38, 2, 6), END,   // 1411
};
constexpr CueListStart MAP_4EA1C[] = {{1407, 0},  {1012, 5},  {1013, 5},  {1011, 11}, {1403, 19}, {1429, 34},
                                      {1405, 41}, {1406, 43}, {1004, 45}, {1006, 47}, {1401, 47}, {1402, 49},
                                      {1404, 51}, {1408, 53}, {1409, 55}, {1410, 57}, {1411, 59}};

// cue_timeline_09c4faa0: the equipment entry (with 390: bank 15, id 44 after a kind-5 check in
// the list of 1405 to 1407, else 37).
constexpr CueStep STEPS_4FAA0[] = {
    /* 0: 1405 to 1407 */ test(CUE_TEST_EQUIPMENT_390), test(CUE_TEST_KIND5_FLAG10, FLAG_B, CUE_IF_A),
    bank(15, 44, CUE_IF_A_AND_B), bank(15, 37, CUE_IF_A_AND_NOT_B), bank(30, 5), rnd(32, 0), part(34, 0), END,
    /* 8: 1401 to 1403 */ test(CUE_TEST_EQUIPMENT_390), bank(15, 37, CUE_IF_A), bank(30, 5), rnd(92, 0), rnd(106, 0),
    part(78, 0), END,
    /* 15: 1413 */ pick(35, 4, 36, 4, 24), bank(70, 7), bank(20, 1), sound(8, 61), rnd(26, 3), rnd(72, 0), part(26, 0), END,
    /* 23: 1408, 1409, 1410: their equipment entry */ test(CUE_TEST_EQUIPMENT_390), bank(15, 37, CUE_IF_A), END,
    /* 26: 1004 */ pick(39, 1, 40, 1, 56), END,
};
constexpr CueListStart MAP_4FAA0[] = {{1405, 0}, {1406, 0},  {1407, 0},  {1401, 8},  {1402, 8},  {1403, 8},
                                      {1413, 15}, {1408, 23}, {1409, 23}, {1410, 23}, {1004, 26}};

// cue_timeline_09c50264.
constexpr CueStep STEPS_50264[] = {
    /* 0: 1414 */ pick(35, 2, 36, 2, 24), part(8, 3), sound(20, 63), rnd(32, 3), part(34, 4), part(34, 0), rnd(96, 0),
    part(98, 0), bank(96, 7), END,
    /* 10: 1404 */ rnd(28, 0), part(30, 0), rnd(194, 0), part(194, 0), bank(46, 5), sound(72, 74), bank(100, 6),
    bank(130, 4), END,
    /* 19: 1418 to 1420 */ bank(2, 7), bank(14, 8), END,
};
constexpr CueListStart MAP_50264[] = {{1414, 0}, {1404, 10}, {1418, 19}, {1419, 19}, {1420, 19}};

// cue_timeline_09c50b6c.
constexpr CueStep STEPS_50B6C[] = {
    /* 0: 1405 */ pick(35, 2, 36, 3, 26), bank(18, 6), bank(92, 5), part(22, 0), rnd(22, 3), part(98, 3), rnd(60, 0),
    rnd(100, 0), END,
    /* 9: 1407 */ bank(28, 5), sound(80, 69), sound(80, 74), rnd(26, 0), part(26, 0), rnd(74, 1), rnd(98, 1), part(98, 0),
    END,
    /* 18: 1005, 1007 */ bank(7, 5), END,
};
constexpr CueListStart MAP_50B6C[] = {{1405, 0}, {1407, 9}, {1005, 18}, {1007, 18}};

// cue_timeline_09c51728.
constexpr CueStep STEPS_51728[] = {
    /* 0: 1416 */ pick(35, 2, 36, 2, 6), bank(10, 6), END,
    /* 3: 1005 */ bank(8, 5), END,
};
constexpr CueListStart MAP_51728[] = {{1416, 0}, {1005, 3}};

// cue_timeline_09c52364.
constexpr CueStep STEPS_52364[] = {
    /* 0: 1417 */ pick(35, 3, 35, 3, 16), bank(16, 5), END,
    /* 3: 1010 */ bank(2, 1), END,
};
constexpr CueListStart MAP_52364[] = {{1417, 0}, {1010, 3}};

// cue_timeline_09c52c4c: picks may name a word of the chosen cue table.
constexpr CueStep STEPS_52C4C[] = {
    /* 0: 1018, its network choice at frame 32 */ test(CUE_TEST_NETWORK_REMOTE), sound(32, 63, CUE_IF_NOT_A),
    sound(32, 154, CUE_IF_A), END,
    /* 4 */ pick(39, 1, 40, 1, 6), END,    // 1004
    /* 6 */ pick(35, 2, 36, 2, 2), END,    // 1012, 1013
    /* 8 */ pick(T0, 2, T1, 2, 16), END,   // 1401
    /* 10 */ pick(T0, 4, T1, 4, 18), bank(54, T2), END,  // 1403
    /* 13 */ pick(T0, 4, T1, 4, 26), END,  // 1404
    /* 15 */ pick(T2, 4, T1, 2, 28), bank(18, 5), bank(30, 9), END,  // 1405
    /* 19 */ pick(T0, 2, T0, 2, 26), pick(T0, 2, T0, 2, 54), pick(T0, 2, T0, 2, 92), pick(T2, 4, T2, 4, 126), END,  // 1407
    /* 24 */ pick(38, 4, 38, 4, 28), bank(24, 5), bank(36, 9), END,  // 1409
    /* 28 */ pick(38, 4, 38, 4, 28), call(BANK, 24, 9, CUE_ALWAYS, 10), END,  // 1410
    /* 31 */ pick(T2, 4, T1, 2, 28), bank(18, 9), bank(30, 5), END,  // 1411
    /* 35 */ pick(T0, 3, T1, 3, 14), END,  // 1413
};
constexpr CueListStart MAP_52C4C[] = {{1018, 0},  {1004, 4},  {1012, 6},  {1013, 6},  {1401, 8},  {1403, 10}, {1404, 13},
                                      {1405, 15}, {1407, 19}, {1409, 24}, {1410, 28}, {1411, 31}, {1413, 35}};

// cue_timeline_09c53ab0.
constexpr CueStep STEPS_53AB0[] = {
    /* 0: 1426 */ bank(4, 6), bank(4, 8), bank(16, 5), bank(38, 2), rnd(10, 0), part(12, 0), rnd(54, 0), rnd(66, 1),
    part(68, 0), END,
    /* 10: 1006, 1007 */ pick(35, 2, 36, 2, 12), sound(20, 65), part(40, 2), bank(60, 6), rnd(40, 3), rnd(66, 0),
    rnd(126, 0), part(40, 0), part(66, 0), END,
    /* 20 */ pick(35, 4, 36, 2, 50), END,  // 1401
    /* 22 */ pick(35, 2, 36, 2, 50), END,  // 1402
    /* 24 */ test(CUE_TEST_HEADER5_IS_2), pick(38, 2, 38, 2, 26, CUE_IF_A), pick(35, 2, 36, 2, 26, CUE_IF_NOT_A), END,  // 1403
    /* 28 */ test(CUE_TEST_HEADER5_2_VARIANT_3), pick(45, 4, 45, 4, 46, CUE_IF_A), pick(35, 2, 36, 2, 46, CUE_IF_NOT_A),
    END,  // 1404
    /* 32 */ pick(38, 4, 38, 4, 20), END,  // 1405
    /* 34 */ test(CUE_TEST_HEADER5_2_VARIANT_3), pick(46, 4, 46, 4, 28, CUE_IF_A), pick(35, 4, 36, 4, 28, CUE_IF_NOT_A),
    END,  // 1406
    /* 38 */ pick(35, 2, 36, 2, 20), END,  // 1407
    /* 40 */ test(CUE_TEST_HEADER5_2_VARIANT_3), pick(47, 4, 47, 4, 90, CUE_IF_A), pick(35, 4, 35, 4, 18, CUE_IF_NOT_A),
    pick(36, 4, 36, 4, 40, CUE_IF_NOT_A), pick(37, 4, 37, 4, 90, CUE_IF_NOT_A), END,  // 1408
    /* 46 */ pick(35, 4, 36, 4, 20), END,  // 1416
};
constexpr CueListStart MAP_53AB0[] = {{1426, 0},  {1006, 10}, {1007, 10}, {1401, 20}, {1402, 22}, {1403, 24},
                                      {1404, 28}, {1405, 32}, {1406, 34}, {1407, 38}, {1408, 40}, {1416, 46}};

// cue_timeline_09c549e4, the default timeline.
constexpr CueStep STEPS_DEFAULT[] = {
    /* 0: 1431 */ bank(6, 1), rnd(18, 0), part(20, 0), END,
    /* 4: 1407 */ pick(35, 3, 36, 3, 76), bank(228, 38), bank(8, 4), bank(50, 5), bank(114, 8), bank(190, 1),
    bank(224, 2), bank(272, 1), rnd(28, 0), rnd(110, 3), rnd(264, 0), rnd(282, 0), part(28, 0), part(110, 0),
    part(198, 3), part(274, 3), END,
    /* 21: 1428 */ pick(37, 3, 36, 2, 32), bank(4, 5), test(CUE_TEST_BYTE1550_BELOW_3), bank(40, 7, CUE_IF_A), END,
    /* 26 */ pick(36, 2, 35, 2, 12), END,  // 1012, 1013
    /* 28 */ pick(37, 3, 36, 2, 48), END,  // 1406
    /* 30 */ pick(35, 4, 36, 4, 24), END,  // 1410
    /* 32 */ pick(35, 3, 36, 1, 6), END,   // 1411
};
constexpr CueListStart MAP_DEFAULT[] = {{1431, 0}, {1407, 4}, {1428, 21}, {1012, 26},
                                        {1013, 26}, {1406, 28}, {1410, 30}, {1411, 32}};

// entity_common_cue_timeline (the names of its routines differ: its bank routine is
// cue_bank_sound_at_frame_b, and its explicit-option one cue_bank_sound_at_frame).
constexpr u32 BANK_EX = BANK;
constexpr CueStep STEPS_COMMON[] = {
    /* 0: 1849 */ rnd(8, 0), part(16, 3), sound(52, 76), part(24, 3), sound(80, 76), part(120, 3), rnd(142, 0),
    part(152, 0), END,
    /* 9: 1848 */ pick(39, 2, 40, 2, 166, CUE_ALWAYS, BANK_B), pick(39, 2, 40, 2, 202, CUE_ALWAYS, BANK_B), rnd(12, 3),
    rnd(24, 3), rnd(110, 3), rnd(148, 3), part(2, 2), part(60, 2), part(198, 2), part(272, 2), part(40, 4),
    part(142, 4), part(92, 0), part(104, 3), call(BANK_B, 6, 4), call(BANK_B, 56, 5), call(BANK_B, 104, 10), END,
    /* 27: 12 */ test(CUE_TEST_KEY1332_535_536), pick(38, 2, 38, 2, 2, CUE_IF_A, BANK_EX),
    pick(35, 2, 36, 2, 2, CUE_IF_NOT_A, BANK_EX), rnd(2, 3), part(4, 0), END,
    /* 33: 34 */ test(CUE_TEST_BYTE_PAIR_0_39), rnd(4, 0), part(18, 0), call(cue_ground_sound_at_frame::address, 50, 0),
    part(56, 3), call(cue_ground_sound_at_frame::address, 98, 0), part(104, 3), END,
    /* 41: 413 */ rnd(50, 0), part(52, 0), call(BANK_EX, 30, 10), call(BANK_EX, 324, 11), sound(100, 72), part(100, 3),
    sound(146, 72), sound(192, 72), part(192, 3), sound(240, 72), rnd(346, 0), sound(274, 54),
    test(CUE_TEST_KIND_9), call(BANK_EX, 20, 1, CUE_IF_A), test(CUE_TEST_EQUIPMENT_354), call(BANK_EX, 100, 12, CUE_IF_A),
    call(BANK_EX, 146, 12, CUE_IF_A), call(BANK_EX, 192, 12, CUE_IF_A), call(BANK_EX, 240, 12, CUE_IF_A), END,
    /* 61: 250, its 29 plain steps (the two direct steps follow in code) */ call(BANK_B, 438, 37), sound(430, 61),
    sound(90, 63), sound(186, 63), sound(296, 75), sound(324, 67), sound(386, 67), sound(442, 89), rnd(94, 0),
    rnd(196, 0), rnd(250, 0), rnd(270, 1), rnd(432, 2), part(38, 0), part(98, 0), part(162, 0), part(198, 0),
    part(228, 0), part(252, 0), part(270, 0), part(278, 0), part(416, 0), part(438, 0), part(48, 3), part(164, 3),
    part(294, 3), part(324, 3), part(386, 3), part(434, 3), END,
    /* 91: 28, 50, 801: their conditional step */ test(CUE_TEST_KEY1332_535_536), pick(38, 3, 38, 1, 2, CUE_IF_A, BANK_EX),
    pick(35, 3, 36, 1, 2, CUE_IF_NOT_A, BANK_EX), END,
    /* 95 */ test(CUE_TEST_KEY1332_535_536), pick(38, 2, 38, 2, 26, CUE_IF_A, BANK_EX),
    pick(35, 2, 36, 2, 26, CUE_IF_NOT_A, BANK_EX), END,
    /* 99 */ test(CUE_TEST_KEY1332_535_536), call(BANK_EX, 4, 38, CUE_IF_A), call(BANK_EX, 4, 37, CUE_IF_NOT_A), END,
    /* 103: 1223, its direct step follows in code */ END,
    /* 104: 35, its opening test (its steps are not documented) */ test(CUE_TEST_BYTE_PAIR_0_39), END,
};
constexpr CueListStart MAP_COMMON[] = {{1849, 0}, {1848, 9},  {12, 27},  {34, 33}, {35, 104},
                                       {413, 41}, {250, 61}, {28, 91}, {50, 95}, {801, 99}, {1223, 103}};
constexpr u32 CODE_34 = 34, CODE_35 = 35;
constexpr u32 CODE_250 = 250, CODE_1223 = 1223;


u32& reg(int r) { return kit::reg(r); }
const CueStep& step_at(const CueStep* steps) { return steps[kit::reg(R_S1) & CUE_RUN_INDEX]; }

// A pick's candidate: an id, or a word of the cue table the run chose.
u32 candidate(u32 x, u32 table) {
  if ((x & 0xF000) != CUE_TABLE_WORD) return x;
  const u32 set = (kit::reg(R_S1) & CUE_RUN_ALTERNATE_TABLE) != 0 ? CUE_TABLE_ALTERNATE : table;
  return psp_load_u32(set + 4 * (x & 3));
}

void set_flag(u32 flag, bool on) {
  const u32 bit = flag == FLAG_A ? CUE_RUN_FLAG_A : CUE_RUN_FLAG_B;
  kit::reg(R_S1) = on ? (kit::reg(R_S1) | bit) : (kit::reg(R_S1) & ~bit);
}

}  // namespace

// Runs the list that starts at s1's index, to its END. STEPS is the timeline's step table,
// TABLE the base of its cue table (0 when it has none).
#define CUE_RUN(STEPS, TABLE)                                                                         \
  for (;;) {                                                                                          \
    if (step_at(STEPS).kind == CUE_STEP_END) break;                                                   \
    if (!cue_condition_holds(reg(R_S1), step_at(STEPS).condition)) {                                  \
      reg(R_S1) = kit::add(reg(R_S1), 1);                                                             \
      continue;                                                                                       \
    }                                                                                                 \
    if (step_at(STEPS).kind == CUE_STEP_TEST) {                                                       \
      const u32 which = step_at(STEPS).value;                                                         \
      if (which == CUE_TEST_EQUIPMENT_389 || which == CUE_TEST_EQUIPMENT_390 || which == CUE_TEST_EQUIPMENT_354) { \
        reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                 \
        reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_TASK_SLOT);                                        \
        KIT_CALL_NOADDR(83, eboot::player_weapon_value_get);                                          \
        set_flag(step_at(STEPS).routine,                                                              \
                 reg(R_V0) == (step_at(STEPS).value == CUE_TEST_EQUIPMENT_389   ? 389u                \
                               : step_at(STEPS).value == CUE_TEST_EQUIPMENT_390 ? 390u                \
                                                                                : 354u));             \
      } else if (which == CUE_TEST_KIND5_FLAG10) {                                                    \
        reg(R_A0) = reg(R_S0);                                                                        \
        KIT_CALL_NOADDR(84, eboot::character_equip_kind5_flag10_test);                                \
        set_flag(step_at(STEPS).routine, reg(R_V0) == 1);                                             \
      } else if (which == CUE_TEST_BYTE_PAIR_0_39) {                                                  \
        reg(R_A0) = reg(R_S0);                                                                        \
        reg(R_A1) = 0;                                                                                \
        reg(R_A2) = 39;                                                                               \
        KIT_CALL_NOADDR(85, eboot::actor_byte_pair_equals);                                           \
        if ((reg(R_V0) & 0xFF) != 0) break; /* the rest of the list does not run */                   \
      } else if (which == CUE_TEST_NETWORK_REMOTE) {                                                  \
        set_flag(step_at(STEPS).routine, false);                                                      \
        if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0) {  \
          reg(R_A0) = reg(R_S0);                                                                      \
          KIT_CALL_NOADDR(86, eboot::object_sound_flags);                                             \
          set_flag(step_at(STEPS).routine,                                                            \
                   (reg(R_V0) & 0xF) != psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX)); \
        }                                                                                             \
      } else {                                                                                        \
        const u32 header = psp_load_u32(reg(R_S0) + GAME_ACTOR_CUE_LIST);                             \
        bool on = false;                                                                              \
        if (which == CUE_TEST_HEADER5_IS_2) on = psp_load_u8(header + ENTITY_CUE_LIST_HEADER_BYTE_5) == 2;          \
        if (which == CUE_TEST_HEADER5_2_VARIANT_3) {                                                  \
          on = psp_load_u8(header + ENTITY_CUE_LIST_HEADER_BYTE_5) == 2 && psp_load_u8(reg(R_S0) + GAME_ACTOR_CUE_VARIANT) == 3; \
        }                                                                                             \
        if (which == CUE_TEST_BYTE1550_BELOW_3) {                                                     \
          on = kit::as_signed(kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_HELD))) < 3;             \
        }                                                                                             \
        if (which == CUE_TEST_KEY1332_535_536) {                                                      \
          on = psp_load_u16(reg(R_S0) + GAME_ACTOR_SUB_VARIANT) == 536 || psp_load_u16(reg(R_S0) + GAME_ACTOR_SUB_VARIANT) == 535; \
        }                                                                                             \
        if (which == CUE_TEST_KIND_9) on = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == 9;             \
        set_flag(step_at(STEPS).routine, on);                                                         \
      }                                                                                               \
      reg(R_S1) = kit::add(reg(R_S1), 1);                                                             \
      continue;                                                                                       \
    }                                                                                                 \
    if (step_at(STEPS).kind == CUE_STEP_PICK_CALL) {                                                  \
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                                                \
      reg(R_A1) = candidate(step_at(STEPS).a, (TABLE));                                               \
      reg(R_A2) = step_at(STEPS).wa;                                                                  \
      reg(R_A3) = candidate(step_at(STEPS).b, (TABLE));                                               \
      reg(R_T0) = step_at(STEPS).wb;                                                                  \
      KIT_CALL_NOADDR(81, eboot::random_pick_two_weighted);                                           \
      reg(R_A2) = reg(R_V0);                                                                          \
    } else {                                                                                          \
      reg(R_A2) = candidate(step_at(STEPS).value, (TABLE));                                           \
    }                                                                                                 \
    reg(R_A0) = reg(R_S0);                                                                            \
    reg(R_A1) = step_at(STEPS).frame;                                                                 \
    reg(R_A3) = step_at(STEPS).a3;                                                                    \
    KIT_CALL_TO_NOADDR(82, step_at(STEPS).routine);                                                   \
    reg(R_S1) = kit::add(reg(R_S1), 1);                                                               \
  }

// A timeline the driver jumps to: s0 = the entity, the driver's frame live.
#define CUE_DRIVER_TIMELINE(STEPS, MAP, TABLE)                                                  \
  reg(R_S1) = cue_list_of(MAP, psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID));                    \
  if (reg(R_S1) != NO_LIST) {                                                                   \
    CUE_RUN(STEPS, TABLE);                                                                      \
  }                                                                                             \
  KIT_TAIL(timeline_shared_epilogue)

// 0x09c4d794 cue_timeline_09c4d794
KIT_BODY(cue_timeline_09c4d794) {
  KIT_BEGIN(cue_timeline_09c4d794);
  CUE_DRIVER_TIMELINE(STEPS_4D794, MAP_4D794, 0);
  KIT_END();
}

// 0x09c4dd2c cue_timeline_09c4dd2c
KIT_BODY(cue_timeline_09c4dd2c) {
  KIT_BEGIN(cue_timeline_09c4dd2c);
  CUE_DRIVER_TIMELINE(STEPS_4DD2C, MAP_4DD2C, 0);
  KIT_END();
}

// 0x09c4ea1c cue_timeline_09c4ea1c
KIT_BODY(cue_timeline_09c4ea1c) {
  KIT_BEGIN(cue_timeline_09c4ea1c);
  CUE_DRIVER_TIMELINE(STEPS_4EA1C, MAP_4EA1C, 0);
  KIT_END();
}

// 0x09c4faa0 cue_timeline_09c4faa0
KIT_BODY(cue_timeline_09c4faa0) {
  KIT_BEGIN(cue_timeline_09c4faa0);
  CUE_DRIVER_TIMELINE(STEPS_4FAA0, MAP_4FAA0, 0);
  KIT_END();
}

// 0x09c50264 cue_timeline_09c50264
KIT_BODY(cue_timeline_09c50264) {
  KIT_BEGIN(cue_timeline_09c50264);
  CUE_DRIVER_TIMELINE(STEPS_50264, MAP_50264, 0);
  KIT_END();
}

// 0x09c50b6c cue_timeline_09c50b6c
KIT_BODY(cue_timeline_09c50b6c) {
  KIT_BEGIN(cue_timeline_09c50b6c);
  CUE_DRIVER_TIMELINE(STEPS_50B6C, MAP_50B6C, 0);
  KIT_END();
}

// 0x09c51728 cue_timeline_09c51728
KIT_BODY(cue_timeline_09c51728) {
  KIT_BEGIN(cue_timeline_09c51728);
  CUE_DRIVER_TIMELINE(STEPS_51728, MAP_51728, 0);
  KIT_END();
}

// 0x09c52364 cue_timeline_09c52364
KIT_BODY(cue_timeline_09c52364) {
  KIT_BEGIN(cue_timeline_09c52364);
  CUE_DRIVER_TIMELINE(STEPS_52364, MAP_52364, 0);
  KIT_END();
}

// 0x09c52c4c cue_timeline_09c52c4c: the alternate cue table while the cue list's byte +5 is 1 and
// the entity's variant byte +1554 is 3, chosen afresh on every run.
KIT_BODY(cue_timeline_09c52c4c) {
  KIT_BEGIN(cue_timeline_09c52c4c);
  {
    const bool alternate = psp_load_u8(psp_load_u32(reg(R_S0) + GAME_ACTOR_CUE_LIST) + ENTITY_CUE_LIST_HEADER_BYTE_5) == 1 &&
                           psp_load_u8(reg(R_S0) + GAME_ACTOR_CUE_VARIANT) == 3;
    reg(R_S1) = cue_list_of(MAP_52C4C, psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID));
    if (alternate) reg(R_S1) = reg(R_S1) | CUE_RUN_ALTERNATE_TABLE;
  }
  if ((reg(R_S1) & CUE_RUN_INDEX) != NO_LIST) {
    CUE_RUN(STEPS_52C4C, CUE_TABLE_BASE);
  }
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09c53ab0 cue_timeline_09c53ab0
KIT_BODY(cue_timeline_09c53ab0) {
  KIT_BEGIN(cue_timeline_09c53ab0);
  CUE_DRIVER_TIMELINE(STEPS_53AB0, MAP_53AB0, 0);
  KIT_END();
}

// 0x09c549e0 timeline_entry_load_motion: v1 = the entity's motion code, then the default
// timeline (0x09c549e4, which takes the code in v1), then the driver's shared return
// (0x09c556c8 reloads ra, 0x09c556cc s1 and s0, and closes the driver's frame). The run into the
// default timeline is a jump, so the instance that closes the driver's frame is one entered
// inside it.
KIT_ENTRIES(timeline_entry_load_motion, inner(0x09c549e4), inner(0x09c556c8), inner(0x09c556cc));
KIT_BODY(timeline_entry_load_motion) {
  KIT_BEGIN(timeline_entry_load_motion);
  reg(R_V1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID);
  KIT_JUMP(cue_timeline_09c549e4::address);
  KIT_LABEL(0x09c549e4);  // cue_timeline_09c549e4
  reg(R_S1) = cue_list_of(MAP_DEFAULT, reg(R_V1));
  if (reg(R_S1) != NO_LIST) {
    CUE_RUN(STEPS_DEFAULT, 0);
  }
  KIT_LABEL(0x09c556c8);  // timeline_shared_epilogue
  kit::restore(R_RA, 12);
  KIT_LABEL(0x09c556cc);
  kit::restore(R_S1, 8);
  kit::restore(R_S0, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x09c48c30 entity_common_cue_timeline: a0 entity; the cue list of its motion code, with the
// direct requests of codes 250 and 1223. 48-byte frame: the request's stack words +0 to +8, the
// copied position +16, s0 (entity) +36, s1 (the run) +40, ra +44.
KIT_BODY(entity_common_cue_timeline) {
  KIT_BEGIN(entity_common_cue_timeline);
  kit::frame_open(48);
  kit::save(R_RA, 44);
  kit::save(R_S1, 40);
  kit::save(R_S0, 36);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = cue_list_of(MAP_COMMON, psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID));
  if (reg(R_S1) == NO_LIST) goto done;
  CUE_RUN(STEPS_COMMON, 0);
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
  kit::restore(R_S0, 36);
  kit::restore(R_S1, 40);
  kit::restore(R_RA, 44);
  kit::frame_close(48);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
