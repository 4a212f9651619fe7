// The sound-cue blocks: the third block's dispatcher (bank word, code range,
// table jump), every timeline's cues in order with their operands, the gates of
// 3_11, 3_35, 3_54 and 2_62, and the shared exits that release the dispatcher's
// frame.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "host/core/function_table.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

using Cues = std::vector<std::vector<u32>>;

// Guest address of the fake actor. The tests write its fields by byte offset (488, 664 to 666,
// 1036, 2004) and its work block starts at offset 1936, so a new address needs at least 2006 free
// bytes above it. SOUND_MANAGER lies 0x40000 higher, well clear of that span.
constexpr u32 ACTOR = 0x08C00000;
// A marker rather than an object: nothing is written at this address. SetUp stores it in a global
// word, and the pick fake and the bank test compare it with a0, which shows that the code under
// test fetched the manager from that word.
constexpr u32 SOUND_MANAGER = 0x08C40000;
// The offset keeps picked ids apart from literal ones. The second operand of every cue that does
// not use a pick is below 100, so the 544 after {5, 44, 2, 44, 2} has to be the pick's answer, 500
// + 44, handed on to the next cue.
constexpr u32 PICK_BASE = 500;  // the fake pick answers 500 + its first id

// Cue routines by the code their records carry.
enum : u32 { PLAIN = 0, BANK_1 = 1, EX = 2, D_EX = 3, SPAN = 4, PICKED = 5 };

// One expected run. TIMELINES fills the fields by position, so their order matters. Each inner
// vector holds a routine code and then its operands in argument order: {2, 22, 54, 19, 8} is EX
// called with a1 = 22, a2 = 54, a3 = 19 and t0 = 8.
struct Timeline {
  // Guest entry point of the timeline; run_timeline also chooses the dispatcher by comparing this
  // value.
  u32 address;
  // Goes into SCOPED_TRACE, so that a failure inside the loop tells which timeline it came from.
  const char* name;
  // Compared as a whole, so a missing, extra or reordered cue fails. A pick has an entry of its
  // own at the point of its call, ahead of the cue that uses the answer; in 3_13 it therefore
  // stands second, after {0, 2, 30, 19}.
  Cues cues;
};

// Every timeline with its cues in table order (the gated ones with a pair (0,
// 0), group 0 and kind 62: 3_11 plays both x cues, 3_35 its x variant, 3_54 its
// third list, 2_62 no 38/24/3).
const Timeline TIMELINES[] = {
    {gt::sound_cue_timeline_2_55::address,
     "sound_cue_timeline_2_55",
     {{0, 26, 92, 19}, {0, 4, 45, 19}, {0, 50, 53, 19}, {0, 92, 53, 19}, {0, 4, 6, 9}}},
    {gt::sound_cue_timeline_2_56::address,
     "sound_cue_timeline_2_56",
     {{0, 20, 87, 19}, {0, 94, 2, 14}, {0, 98, 2, 9}, {0, 132, 1, 9}, {0, 94, 2, 14}, {0, 142, 3, 27}}},
    {gt::sound_cue_timeline_2_57::address,
     "sound_cue_timeline_2_57",
     {{0, 134, 87, 19},
      {0, 4, 35, 19},
      {0, 58, 36, 19},
      {0, 90, 45, 19},
      {0, 244, 61, 19},
      {0, 60, 18, 3},
      {0, 60, 20, 3},
      {0, 94, 8, 28},
      {0, 212, 8, 28},
      {0, 194, 2, 14},
      {0, 196, 1, 9},
      {0, 224, 6, 9},
      {0, 244, 0, 14},
      {0, 266, 6, 9},
      {0, 228, 4, 23},
      {0, 252, 4, 23},
      {0, 268, 3, 23}}},
    {gt::sound_cue_timeline_2_58::address,
     "sound_cue_timeline_2_58",
     {{0, 26, 44, 19},
      {0, 84, 62, 19},
      {0, 106, 62, 19},
      {0, 130, 62, 19},
      {0, 162, 62, 19},
      {0, 198, 68, 19},
      {0, 2, 6, 14},
      {0, 14, 1, 9},
      {0, 74, 1, 14},
      {0, 268, 0, 14},
      {0, 274, 0, 9},
      {0, 14, 4, 27},
      {0, 46, 4, 23},
      {0, 228, 3, 23},
      {0, 250, 3, 27}}},
    {gt::sound_cue_timeline_2_59::address,
     "sound_cue_timeline_2_59",
     {{0, 24, 44, 19},
      {0, 78, 44, 19},
      {0, 156, 64, 19},
      {0, 192, 65, 19},
      {0, 24, 4, 27},
      {0, 70, 4, 23},
      {0, 152, 3, 27},
      {0, 210, 4, 27},
      {0, 180, 1, 9},
      {0, 186, 0, 14},
      {0, 228, 0, 9}}},
    {gt::sound_cue_timeline_2_60::address,
     "sound_cue_timeline_2_60",
     {{0, 138, 90, 19},
      {0, 2, 67, 19},
      {0, 42, 49, 19},
      {0, 140, 15, 19},
      {0, 210, 15, 19},
      {0, 2, 6, 14},
      {0, 12, 0, 9},
      {0, 12, 3, 27},
      {0, 28, 3, 23}}},
    {gt::sound_cue_timeline_2_61::address,
     "sound_cue_timeline_2_61",
     {{0, 2, 34, 19}, {0, 60, 67, 19}, {0, 74, 1, 14}, {0, 84, 1, 9}, {0, 12, 3, 27}, {0, 150, 3, 23}}},
    {gt::sound_cue_timeline_2_62::address,
     "sound_cue_timeline_2_62",
     {{0, 10, 33, 19},
      {0, 142, 67, 19},
      {0, 28, 9, 14},
      {0, 40, 8, 9},
      {0, 138, 6, 9},
      {0, 66, 4, 23},
      {0, 78, 4, 27},
      {0, 128, 4, 27},
      {0, 176, 3, 23}}},
    {gt::sound_cue_timeline_3_01::address,
     "sound_cue_timeline_3_01",
     {{0, 44, 0, 9}, {0, 106, 0, 14}, {0, 158, 0, 9}, {0, 48, 3, 27}, {0, 94, 3, 23}, {0, 144, 3, 27}}},
    {gt::sound_cue_timeline_3_02::address,
     "sound_cue_timeline_3_02",
     {{5, 44, 2, 44, 2},
      {0, 22, 544, 19},
      {0, 18, 0, 9},
      {0, 50, 0, 14},
      {0, 82, 6, 9},
      {0, 14, 3, 27},
      {0, 50, 3, 23},
      {0, 80, 3, 27}}},
    {gt::sound_cue_timeline_3_03::address,
     "sound_cue_timeline_3_03",
     {{5, 44, 2, 44, 2},
      {0, 22, 544, 19},
      {0, 18, 0, 14},
      {0, 50, 0, 9},
      {0, 82, 6, 14},
      {0, 14, 3, 23},
      {0, 50, 3, 27},
      {0, 80, 3, 23}}},
    {gt::sound_cue_timeline_3_04::address,
     "sound_cue_timeline_3_04",
     {{5, 57, 1, 57, 2},
      {0, 4, 557, 19},
      {0, 20, 0, 14},
      {0, 26, 2, 9},
      {0, 14, 3, 23},
      {0, 28, 3, 27},
      {0, 38, 3, 23}}},
    {gt::sound_cue_timeline_3_05::address,
     "sound_cue_timeline_3_05",
     {{5, 57, 1, 57, 2},
      {0, 4, 557, 19},
      {0, 20, 0, 9},
      {0, 26, 2, 14},
      {0, 14, 3, 27},
      {0, 28, 3, 23},
      {0, 38, 3, 27}}},
    {gt::sound_cue_timeline_3_06::address,
     "sound_cue_timeline_3_06",
     {{0, 10, 85, 19},
      {0, 70, 85, 19},
      {0, 10, 1, 9},
      {0, 46, 0, 14},
      {0, 68, 0, 9},
      {0, 104, 0, 14},
      {0, 14, 3, 27},
      {0, 18, 18, 23},
      {0, 44, 3, 23},
      {0, 74, 18, 23},
      {0, 76, 3, 27},
      {0, 108, 3, 23}}},
    {gt::sound_cue_timeline_3_07::address,
     "sound_cue_timeline_3_07",
     {{0, 4, 29, 19},
      {0, 12, 20, 3},
      {0, 28, 11, 18},
      {0, 14, 5, 23},
      {0, 28, 2, 9},
      {0, 32, 1, 14},
      {0, 66, 1, 9},
      {0, 84, 0, 14},
      {0, 96, 0, 9},
      {0, 34, 5, 27},
      {0, 38, 4, 23},
      {0, 62, 4, 27},
      {0, 82, 3, 23},
      {0, 96, 3, 27}}},
    {gt::sound_cue_timeline_3_08::address,
     "sound_cue_timeline_3_08",
     {{5, 29, 1, 30, 1},
      {0, 4, 529, 19},
      {0, 12, 20, 3},
      {0, 14, 5, 23},
      {0, 32, 2, 9},
      {0, 64, 0, 14},
      {0, 30, 5, 27}}},
    {gt::sound_cue_timeline_3_09::address,
     "sound_cue_timeline_3_09",
     {{5, 29, 1, 30, 1},
      {0, 4, 529, 19},
      {0, 12, 20, 3},
      {0, 14, 5, 27},
      {0, 32, 2, 14},
      {0, 64, 0, 9},
      {0, 30, 5, 23}}},
    {gt::sound_cue_timeline_3_10::address,
     "sound_cue_timeline_3_10",
     {{5, 29, 1, 30, 1},
      {0, 4, 529, 19},
      {0, 12, 20, 3},
      {0, 14, 5, 23},
      {0, 42, 3, 14},
      {0, 46, 1, 9},
      {0, 88, 1, 9},
      {0, 38, 5, 23},
      {0, 42, 4, 27},
      {0, 52, 4, 23}}},
    {gt::sound_cue_timeline_3_11::address,
     "sound_cue_timeline_3_11",
     {{2, 22, 54, 19, 8},
      {2, 54, 36, 19, 8},
      {0, 4, 6, 9},
      {0, 8, 18, 9},
      {0, 8, 3, 27},
      {0, 50, 5, 27},
      {0, 52, 4, 23},
      {0, 52, 20, 3}}},
    {gt::sound_cue_timeline_3_12::address,
     "sound_cue_timeline_3_12",
     {{4, 8, 42, 36, 19, 8, 0}, {0, 28, 21, 3}, {0, 22, 63, 3}, {0, 34, 63, 3}}},
    {gt::sound_cue_timeline_3_13::address,
     "sound_cue_timeline_3_13",
     {{0, 2, 30, 19},
      {5, 29, 3, 30, 1},
      {0, 40, 529, 19},
      {0, 22, 2, 9},
      {0, 24, 1, 14},
      {0, 56, 2, 9},
      {0, 58, 1, 14},
      {0, 30, 5, 23},
      {0, 32, 4, 27},
      {0, 8, 5, 23},
      {0, 36, 5, 23},
      {0, 10, 21, 3},
      {0, 40, 21, 3}}},
    {gt::sound_cue_timeline_3_14::address,
     "sound_cue_timeline_3_14",
     {{0, 12, 55, 19},
      {0, 108, 57, 19},
      {0, 8, 9, 3},
      {0, 12, 7, 3},
      {0, 6, 2, 9},
      {0, 110, 1, 9},
      {0, 132, 0, 14},
      {0, 108, 3, 23}}},
    {gt::sound_cue_timeline_3_15::address,
     "sound_cue_timeline_3_15",
     {{0, 20, 20, 18},
      {0, 18, 7, 18},
      {0, 18, 26, 19},
      {0, 88, 44, 19},
      {0, 18, 20, 18},
      {0, 52, 2, 9},
      {0, 60, 1, 14},
      {0, 130, 6, 9},
      {0, 146, 0, 14},
      {0, 56, 5, 23},
      {0, 60, 4, 27},
      {0, 122, 3, 27},
      {0, 56, 8, 27}}},
    {gt::sound_cue_timeline_3_16::address, "sound_cue_timeline_3_16", {{0, 44, 1, 9}, {0, 36, 3, 27}}},
    {gt::sound_cue_timeline_3_17::address,
     "sound_cue_timeline_3_17",
     {{0, 2, 42, 19}, {0, 100, 41, 19}, {0, 162, 42, 19}, {0, 260, 41, 19}}},
    {gt::sound_cue_timeline_3_18::address,
     "sound_cue_timeline_3_18",
     {{0, 2, 16, 3},
      {0, 2, 43, 19},
      {0, 130, 53, 19},
      {0, 30, 0, 9},
      {0, 78, 6, 9},
      {0, 140, 0, 9},
      {0, 160, 6, 14},
      {0, 76, 3, 23},
      {0, 110, 3, 23}}},
    {gt::sound_cue_timeline_3_19::address,
     "sound_cue_timeline_3_19",
     {{0, 40, 51, 19},
      {0, 160, 41, 19},
      {0, 220, 42, 19},
      {0, 2, 6, 14},
      {0, 62, 6, 14},
      {0, 66, 18, 14},
      {0, 84, 8, 11},
      {0, 118, 16, 11},
      {0, 148, 1, 9},
      {0, 164, 4, 23}}},
    {gt::sound_cue_timeline_3_20::address,
     "sound_cue_timeline_3_20",
     {{0, 4, 42, 19}, {0, 60, 51, 19}, {0, 4, 6, 27}, {0, 58, 6, 9}, {0, 162, 16, 11}, {0, 180, 7, 3}}},
    {gt::sound_cue_timeline_3_21::address,
     "sound_cue_timeline_3_21",
     {{0, 2, 28, 19},
      {0, 60, 25, 19},
      {0, 28, 3, 27},
      {0, 40, 1, 9},
      {0, 40, 1, 14},
      {0, 66, 5, 27},
      {0, 66, 20, 3},
      {0, 88, 12, 14},
      {0, 88, 61, 14},
      {0, 94, 9, 11},
      {0, 96, 7, 11}}},
    {gt::sound_cue_timeline_3_22::address,
     "sound_cue_timeline_3_22",
     {{0, 10, 96, 19}, {0, 4, 2, 9}, {0, 4, 5, 27}, {0, 54, 0, 9}, {0, 70, 0, 14}, {0, 36, 3, 27}, {0, 44, 3, 23}}},
    {gt::sound_cue_timeline_3_23::address, "sound_cue_timeline_3_23", {{0, 2, 52, 19}, {0, 4, 19, 14}}},
    {gt::sound_cue_timeline_3_24::address,
     "sound_cue_timeline_3_24",
     {{0, 2, 28, 19},
      {0, 68, 30, 19},
      {0, 44, 29, 19},
      {0, 20, 15, 14},
      {0, 44, 15, 9},
      {0, 68, 15, 14},
      {0, 48, 11, 9},
      {0, 72, 11, 14},
      {0, 60, 5, 23},
      {0, 82, 5, 27}}},
    {gt::sound_cue_timeline_3_25::address,
     "sound_cue_timeline_3_25",
     {{0, 10, 27, 19},
      {0, 16, 2, 9},
      {0, 24, 5, 23},
      {0, 28, 2, 14},
      {0, 28, 13, 14},
      {0, 30, 9, 14},
      {0, 30, 7, 14},
      {0, 32, 5, 27},
      {0, 66, 4, 23},
      {0, 68, 6, 14}}},
    {gt::sound_cue_timeline_3_26::address,
     "sound_cue_timeline_3_26",
     {{0, 4, 6, 14},
      {0, 4, 29, 19},
      {0, 20, 55, 19},
      {0, 70, 27, 19},
      {0, 28, 20, 23},
      {0, 28, 18, 27},
      {0, 48, 1, 14},
      {0, 58, 2, 9},
      {0, 60, 8, 3},
      {0, 62, 17, 3},
      {0, 130, 0, 9},
      {0, 150, 0, 14},
      {0, 66, 11, 18}}},
    {gt::sound_cue_timeline_3_27::address,
     "sound_cue_timeline_3_27",
     {{0, 24, 95, 19},
      {0, 72, 56, 19},
      {0, 104, 54, 19},
      {0, 168, 27, 19},
      {0, 82, 0, 9},
      {0, 86, 0, 14},
      {0, 136, 2, 9},
      {0, 142, 2, 14},
      {0, 194, 1, 9},
      {0, 28, 3, 27},
      {0, 192, 4, 27}}},
    {gt::sound_cue_timeline_3_28::address,
     "sound_cue_timeline_3_28",
     {{2, 30, 99, 19, 8},
      {0, 120, 44, 19},
      {0, 8, 6, 9},
      {0, 114, 1, 9},
      {0, 118, 0, 14},
      {0, 154, 0, 9},
      {0, 156, 0, 14},
      {0, 20, 3, 23},
      {0, 142, 3, 27},
      {0, 164, 3, 27}}},
    {gt::sound_cue_timeline_3_29::address,
     "sound_cue_timeline_3_29",
     {{0, 4, 83, 19},
      {0, 106, 53, 19},
      {0, 256, 44, 19},
      {0, 360, 43, 19},
      {0, 138, 0, 14},
      {0, 176, 0, 9},
      {0, 218, 6, 14},
      {0, 240, 6, 9},
      {0, 432, 0, 14},
      {0, 456, 6, 9},
      {0, 102, 3, 23},
      {0, 140, 3, 27},
      {0, 458, 3, 27}}},
    {gt::sound_cue_timeline_3_30::address,
     "sound_cue_timeline_3_30",
     {{0, 4, 83, 19},
      {0, 106, 53, 19},
      {0, 256, 44, 19},
      {0, 360, 43, 19},
      {0, 138, 0, 9},
      {0, 176, 0, 14},
      {0, 218, 6, 9},
      {0, 240, 6, 14},
      {0, 432, 0, 9},
      {0, 456, 6, 14},
      {0, 102, 3, 27},
      {0, 140, 3, 23},
      {0, 458, 3, 23}}},
    {gt::sound_cue_timeline_3_31::address,
     "sound_cue_timeline_3_31",
     {{0, 60, 75, 19},
      {0, 16, 6, 9},
      {0, 36, 0, 14},
      {0, 120, 6, 14},
      {0, 26, 3, 27},
      {0, 46, 3, 23},
      {1, 54, 46, 19},
      {1, 124, 46, 19},
      {1, 162, 46, 19},
      {1, 198, 46, 19}}},
    {gt::sound_cue_timeline_3_32::address,
     "sound_cue_timeline_3_32",
     {{0, 50, 44, 19}, {0, 62, 0, 14}, {0, 108, 6, 9}, {0, 74, 3, 23}, {0, 122, 3, 27}}},
    {gt::sound_cue_timeline_3_33::address,
     "sound_cue_timeline_3_33",
     {{0, 4, 83, 19},
      {0, 24, 62, 19},
      {0, 54, 61, 19},
      {0, 94, 61, 19},
      {0, 126, 61, 19},
      {0, 184, 62, 19},
      {0, 290, 61, 19},
      {0, 320, 61, 19},
      {0, 390, 62, 19},
      {0, 18, 0, 9},
      {0, 34, 6, 14},
      {0, 56, 0, 14},
      {0, 364, 6, 9},
      {0, 10, 3, 27},
      {0, 52, 3, 23}}},
    {gt::sound_cue_timeline_3_34::address,
     "sound_cue_timeline_3_34",
     {{0, 54, 84, 19}, {0, 60, 0, 9}, {0, 100, 0, 14}, {0, 108, 3, 23}, {0, 124, 3, 27}}},
    {gt::sound_cue_timeline_3_35::address,
     "sound_cue_timeline_3_35",
     {{2, 58, 76, 19, 8}, {0, 36, 6, 9}, {0, 148, 1, 9}, {0, 162, 0, 14}, {0, 148, 1, 23}, {0, 162, 3, 27}}},
    {gt::sound_cue_timeline_3_36::address,
     "sound_cue_timeline_3_36",
     {{0, 4, 80, 19},
      {0, 142, 44, 19},
      {0, 86, 9, 9},
      {0, 94, 2, 14},
      {0, 160, 2, 9},
      {0, 162, 1, 14},
      {0, 22, 4, 23},
      {0, 28, 3, 27},
      {0, 66, 4, 27},
      {0, 76, 3, 23},
      {0, 138, 4, 23},
      {0, 166, 3, 27}}},
    {gt::sound_cue_timeline_3_37::address,
     "sound_cue_timeline_3_37",
     {{5, 72, 4, 71, 4},
      {0, 4, 572, 19},
      {0, 40, 35, 19},
      {0, 22, 1, 9},
      {0, 24, 0, 14},
      {0, 68, 1, 9},
      {0, 78, 0, 14},
      {0, 22, 4, 27},
      {0, 62, 3, 27}}},
    {gt::sound_cue_timeline_3_38::address,
     "sound_cue_timeline_3_38",
     {{0, 4, 72, 19},
      {0, 40, 38, 19},
      {0, 80, 35, 19},
      {0, 164, 44, 19},
      {0, 6, 0, 9},
      {0, 24, 1, 14},
      {0, 76, 6, 9},
      {0, 80, 6, 14},
      {0, 178, 0, 14},
      {0, 198, 0, 9},
      {0, 10, 3, 27},
      {0, 164, 3, 23}}},
    {gt::sound_cue_timeline_3_39::address,
     "sound_cue_timeline_3_39",
     {{0, 4, 81, 19},
      {0, 44, 32, 19},
      {0, 68, 17, 6},
      {0, 106, 2, 14},
      {0, 106, 7, 3},
      {0, 116, 4, 9},
      {0, 36, 18, 23}}},
    {gt::sound_cue_timeline_3_40::address,
     "sound_cue_timeline_3_40",
     {{0, 6, 97, 19},
      {0, 16, 6, 14},
      {0, 42, 2, 14},
      {0, 56, 0, 14},
      {0, 4, 18, 23},
      {0, 44, 3, 23},
      {0, 56, 3, 27},
      {0, 78, 3, 27}}},
    {gt::sound_cue_timeline_3_41::address,
     "sound_cue_timeline_3_41",
     {{0, 4, 72, 19},
      {0, 50, 38, 19},
      {0, 124, 37, 19},
      {0, 26, 1, 9},
      {0, 138, 0, 9},
      {0, 26, 3, 27},
      {0, 180, 3, 27}}},
    {gt::sound_cue_timeline_3_42::address, "sound_cue_timeline_3_42", {{0, 4, 79, 19}}},
    {gt::sound_cue_timeline_3_43::address, "sound_cue_timeline_3_43", {{0, 4, 71, 19}, {0, 10, 8, 3}, {0, 20, 7, 3}}},
    {gt::sound_cue_timeline_3_44::address,
     "sound_cue_timeline_3_44",
     {{0, 4, 79, 19},
      {0, 80, 33, 19},
      {0, 10, 6, 9},
      {0, 172, 2, 9},
      {0, 176, 17, 9},
      {0, 194, 2, 14},
      {0, 22, 3, 23},
      {0, 58, 4, 27},
      {0, 126, 4, 27},
      {0, 176, 8, 3},
      {0, 188, 7, 3}}},
    {gt::sound_cue_timeline_3_45::address,
     "sound_cue_timeline_3_45",
     {{0, 2, 71, 19}, {0, 26, 7, 3}, {0, 26, 16, 3}, {0, 48, 18, 6}, {0, 76, 7, 3}, {0, 76, 2, 14}}},
    {gt::sound_cue_timeline_3_46::address,
     "sound_cue_timeline_3_46",
     {{0, 2, 71, 19}, {0, 26, 7, 3}, {0, 26, 16, 3}, {0, 48, 18, 11}, {0, 76, 7, 3}, {0, 76, 2, 9}}},
    {gt::sound_cue_timeline_3_47::address,
     "sound_cue_timeline_3_47",
     {{0, 2, 73, 19}, {0, 12, 17, 9}, {0, 52, 2, 14}, {0, 70, 0, 14}, {0, 136, 1, 14}, {0, 26, 18, 23}}},
    {gt::sound_cue_timeline_3_48::address,
     "sound_cue_timeline_3_48",
     {{0, 2, 72, 19}, {0, 8, 16, 23}, {0, 12, 18, 27}, {0, 28, 9, 23}, {0, 32, 7, 27}}},
    {gt::sound_cue_timeline_3_49::address,
     "sound_cue_timeline_3_49",
     {{0, 4, 88, 19}, {0, 44, 89, 19}, {0, 6, 2, 14}, {0, 16, 2, 9}, {0, 56, 2, 14}, {0, 64, 2, 9}}},
    {gt::sound_cue_timeline_3_50::address,
     "sound_cue_timeline_3_50",
     {{0, 4, 79, 19}, {0, 96, 34, 19}, {0, 32, 1, 14}, {0, 86, 2, 9}, {0, 102, 2, 14}, {0, 104, 7, 19}}},
    {gt::sound_cue_timeline_3_51::address,
     "sound_cue_timeline_3_51",
     {{0, 26, 75, 19}, {0, 22, 0, 9}, {0, 40, 6, 14}, {0, 104, 1, 9}}},
    {gt::sound_cue_timeline_3_52::address,
     "sound_cue_timeline_3_52",
     {{0, 4, 81, 19},
      {0, 44, 32, 19},
      {0, 68, 17, 6},
      {0, 106, 2, 9},
      {0, 106, 7, 3},
      {0, 116, 4, 14},
      {0, 36, 18, 27}}},
    {gt::sound_cue_timeline_3_53::address,
     "sound_cue_timeline_3_53",
     {{0, 6, 97, 19},
      {0, 16, 6, 9},
      {0, 42, 2, 9},
      {0, 56, 0, 9},
      {0, 4, 18, 27},
      {0, 44, 3, 27},
      {0, 56, 3, 23},
      {0, 78, 3, 23}}},
    {gt::sound_cue_timeline_3_54::address,
     "sound_cue_timeline_3_54",
     {{0, 34, 95, 19}, {0, 80, 22, 19}, {0, 4, 6, 9}, {0, 78, 2, 14}, {0, 82, 1, 9}}},
    {gt::sound_cue_timeline_3_55::address,
     "sound_cue_timeline_3_55",
     {{0, 52, 34, 19}, {0, 102, 2, 9}, {0, 132, 2, 14}}},
    {gt::sound_cue_timeline_3_56::address,
     "sound_cue_timeline_3_56",
     {{0, 22, 26, 19}, {0, 4, 6, 9}, {0, 8, 18, 9}, {0, 8, 3, 27}, {0, 24, 5, 27}, {0, 24, 4, 23}, {0, 26, 20, 3}}},
    {gt::sound_cue_timeline_3_57::address, "sound_cue_timeline_3_57", {{0, 18, 22, 19}, {0, 50, 19, 3}}},
    {gt::sound_cue_timeline_3_58::address,
     "sound_cue_timeline_3_58",
     {{0, 4, 55, 19},
      {0, 50, 57, 19},
      {0, 8, 8, 3},
      {0, 6, 2, 9},
      {0, 72, 2, 9},
      {0, 78, 1, 14},
      {0, 74, 5, 27},
      {0, 78, 4, 27}}},
    {gt::sound_cue_timeline_3_59::address,
     "sound_cue_timeline_3_59",
     {{0, 4, 54, 19},
      {0, 50, 55, 19},
      {0, 36, 2, 9},
      {0, 52, 20, 3},
      {0, 34, 4, 27},
      {0, 38, 3, 23},
      {0, 70, 5, 27},
      {0, 74, 4, 23},
      {0, 106, 3, 27},
      {0, 112, 3, 23},
      {0, 74, 2, 14},
      {0, 78, 1, 9},
      {0, 106, 0, 9},
      {0, 112, 6, 14}}},
    {gt::sound_cue_timeline_3_60::address,
     "sound_cue_timeline_3_60",
     {{0, 4, 6, 9},
      {0, 8, 55, 19},
      {0, 116, 44, 19},
      {0, 160, 56, 19},
      {0, 62, 19, 14},
      {0, 50, 18, 23},
      {0, 72, 19, 27},
      {0, 80, 0, 14},
      {0, 96, 1, 9},
      {0, 96, 18, 27},
      {0, 154, 2, 9},
      {0, 162, 1, 14},
      {0, 172, 3, 27},
      {0, 58, 12, 14},
      {0, 70, 11, 14},
      {0, 74, 20, 14}}},
    {gt::sound_cue_timeline_3_61::address,
     "sound_cue_timeline_3_61",
     {{0, 12, 29, 19}, {0, 16, 5, 23}, {0, 18, 5, 27},  {0, 18, 20, 3}, {0, 28, 2, 14},  {0, 32, 1, 9},
      {0, 38, 4, 23},  {0, 40, 3, 27}, {0, 50, 30, 19}, {0, 52, 5, 23}, {0, 50, 5, 27},  {0, 52, 20, 3},
      {0, 64, 2, 14},  {0, 66, 1, 9},  {0, 76, 4, 23},  {0, 78, 3, 27}, {0, 86, 29, 19}, {0, 84, 5, 23},
      {0, 86, 5, 27},  {0, 84, 20, 3}, {0, 100, 2, 14}, {0, 102, 1, 9}}},
    {gt::sound_cue_timeline_3_62::address,
     "sound_cue_timeline_3_62",
     {{0, 2, 25, 19},
      {0, 136, 44, 19},
      {0, 22, 9, 14},
      {0, 34, 7, 9},
      {0, 34, 9, 9},
      {0, 124, 6, 9},
      {0, 56, 4, 23},
      {0, 72, 4, 27},
      {0, 118, 3, 27},
      {0, 164, 3, 23}}},
    {gt::sound_cue_timeline_3_63::address,
     "sound_cue_timeline_3_63",
     {{0, 10, 29, 19},
      {0, 14, 5, 23},
      {0, 16, 5, 27},
      {0, 16, 20, 3},
      {0, 70, 55, 19},
      {0, 30, 2, 14},
      {0, 34, 1, 9},
      {0, 36, 8, 3}}},
    {gt::sound_cue_timeline_3_64::address, "sound_cue_timeline_3_64", {{0, 2, 9, 3}, {0, 2, 22, 3}}},
};

// Runs the third block's dispatcher and the timelines themselves, with the routines they call
// replaced by fakes that write into the members at the end of the class. GoogleTest builds a new
// fixture for each test, so state starts afresh there, but it carries over between the passes of a
// loop inside one test.
class SoundCueTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    // The base set-up goes first so that the stores and fakes below are laid over it and cannot be
    // undone by it.
    TaskCoreTest::SetUp();
    // The global word from which the code under test reads the sound manager's pointer.
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    // This halfword comes back as the second argument of sound_bank_select, which is where the 31
    // in the dispatcher's bank test comes from.
    psp_store_u16(ACTOR + 666, 31);
    // The default kind, one for which 2_62 leaves out its 38/24/3 cue. The group and number bytes
    // at 664 and 665 are not stored here, yet the lists in TIMELINES hold only while both read as
    // 0.
    psp_store_u8(ACTOR + 488, 62);
    // The last argument is how many registers after a0 get recorded. It has to match what the
    // routine takes: a smaller count would hide a wrong operand, and a larger one would record
    // whatever was left in the next register.
    record(gt::actor_motion_frame_sound::address, PLAIN, 3);
    record(gt::actor_motion_frame_sound_b::address, BANK_1, 3);
    record(gt::actor_motion_frame_sound_ex::address, EX, 4);
    // Takes the same operands as EX, so the code in front is all that tells the two variants of
    // 3_35 apart in the gate test.
    record(gt::actor_motion_frame_sound_d_ex::address, D_EX, 4);
    // The longest record, a1 to a3 and then t0 to t2; 3_12 shows it as {4, 8, 42, 36, 19, 8, 0}.
    record(gt::actor_motion_frame_sound_c::address, SPAN, 6);
    // Replaces the random choice with a fixed answer, without which the expected lists could not
    // be written down.
    fake_fn(eb::random_pick_two_weighted::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      // Logged in the same list as the cues, so the test also checks when the pick is made and
      // with which four operands.
      cues.push_back({PICKED, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
      // The answer depends on a1, so swapped ids would show up in the next cue: 3_37 picks with
      // {72, 4, 71, 4} and must then play 572, not 571.
      reg(R_V0) = PICK_BASE + reg(R_A1);
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Both answers are nonzero and differ in the low byte alone. A caller that tested the whole
      // register would take 0x100 for a yes and refresh the bank word outside the area, which the
      // dispatcher's bank test would catch.
      reg(R_V0) = in_area ? 0x101 : 0x100;
    });
    fake_fn(eb::sound_bank_select::address, [this] {
      // Kept apart from the cues, so that a bank refresh does not disturb the comparison of the
      // cue lists.
      bank_args = {reg(R_A0), reg(R_A1), reg(R_A2)};
      // Differs from the 0x77 and the 0 that the tests put in the bank word beforehand, so finding
      // it there proves that the word was rewritten.
      reg(R_V0) = 0xBA4C;
    });
    // A stand-in for the second block's dispatcher (its own tests are in
    // sound_cue_block2_dispatch_test.cpp): it opens the frame as the real one
    // does (s1 = the actor, s0 its work block) and jumps to `block2_timeline`
    // without the table.
    fake_fn(gt::motion_cue_set_b::address, [this] {
      // The size and the slots below are a contract with the block's shared exits, which reload ra
      // from sp + 12, s1 from sp + 8 and s0 from sp + 4 and then add 16. Changing one of them here
      // would make the 2_ timelines return with wrong registers or a shifted stack.
      reg(R_SP) -= 16;
      psp_store_u32(reg(R_SP) + 12, reg(R_RA));
      // s1 and s0 have to be saved before they are overwritten below, or the caller's values would
      // be lost and the exit would restore the wrong ones.
      psp_store_u32(reg(R_SP) + 8, reg(R_S1));
      psp_store_u32(reg(R_SP) + 4, reg(R_S0));
      reg(R_S1) = reg(R_A0);
      reg(R_S0) = reg(R_A0) + 1936;
      // Nothing after this line gives the 16 bytes back, because releasing the frame is the job of
      // the timeline's exit.
      psp_dispatch(block2_timeline);
    });
  }
  // A cue routine's fake: records its code and its `operands` argument
  // registers after a0.
  void record(u32 address, u32 code, u32 operands) {
    // `code` and `operands` are captured by value because the fake runs long after record() has
    // returned; `this` gives it access to the shared list.
    fake_fn(address, [this, code, operands] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Argument registers in calling order: on the PSP the fifth and later integer arguments
      // continue in t0, t1 and t2. The array has six entries, so `operands` must not be above 6.
      const int order[] = {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2};
      std::vector<u32> c = {code};
      for (u32 i = 0; i < operands; ++i) c.push_back(reg(order[i]));
      cues.push_back(c);
    });
  }
  // Runs the timeline through its block's dispatcher, as the router does.
  void run_timeline(u32 address) {
    // Drops the cues of the previous run, so one test can run many timelines. bank_args is left
    // alone here, and a test that checks it has to allow for earlier runs.
    cues.clear();
    // Set again for every run, since the previous timeline may have left something else in a0.
    reg(R_A0) = ACTOR;
    // The address alone decides: a timeline below the third block's dispatcher is taken to belong
    // to the second block, anything else to the third. A timeline placed elsewhere in memory would
    // need another test here.
    if (address < gt::motion_cue_set_c::address) {
      // Must be set before run(), as the fake dispatcher reads it at the moment of the jump.
      block2_timeline = address;
      run(gt::motion_cue_set_b::address);
    } else {
      // Puts the timeline in the first slot of the jump table, whichever slot it normally has. The
      // entry stays there until the next run overwrites it.
      psp_store_u32(CUE_TABLE_3, address);
      // Code 1001 is the lowest that the dispatcher accepts and gives index 1001 - 1001 = 0, the
      // slot just filled, so its own range check and table load are exercised as well.
      psp_store_u16(ACTOR + 2004, 1001);
      run(gt::motion_cue_set_c::address);
    }
  }

  // One list for all cue routines and the pick, which is what keeps the order between different
  // routines visible.
  Cues cues;
  // Arguments of the latest sound_bank_select call; empty as long as none has been made in this
  // test.
  std::vector<u32> bank_args;
  // Read by the fake at each call, so a test can switch it between runs. While it is false the
  // bank word must stay untouched.
  bool in_area = false;
  // Where the fake second-block dispatcher jumps; run_timeline fills it in.
  u32 block2_timeline = 0;
};

// Plays each timeline with the gates at their defaults and outside the current area, so no bank
// refresh takes place. The checks do not stop the loop, and one run therefore reports every
// timeline that differs.
TEST_F(SoundCueTest, EveryTimelinePlaysItsCuesInOrderAndLeavesThroughItsExit) {
  for (const Timeline& t : TIMELINES) {
    SCOPED_TRACE(t.name);
    run_timeline(t.address);
    EXPECT_EQ(cues, t.cues);
    // An exit that releases a different amount from what its dispatcher took would leave sp off by
    // the difference, even with all cues right.
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
}

// The two halves must keep this order: bank_args is not cleared between runs, so the check that it
// is empty works only before the first run with in_area set.
TEST_F(SoundCueTest, DispatcherRefreshesTheBankWordInTheCurrentAreaOnly) {
  // A value the fake cannot return, so a wrongly made refresh would be seen.
  psp_store_u32(ACTOR + 1036, 0x77);
  run_timeline(gt::sound_cue_timeline_3_42::address);
  EXPECT_EQ(psp_load_u32(ACTOR + 1036), 0x77u);
  EXPECT_TRUE(bank_args.empty());
  in_area = true;
  run_timeline(gt::sound_cue_timeline_3_42::address);
  EXPECT_EQ(psp_load_u32(ACTOR + 1036), 0xBA4Cu);
  // The manager comes from the global word and 31 from the actor's halfword at 666; the 2 is
  // supplied by the dispatcher itself.
  EXPECT_EQ(bank_args, (std::vector<u32>{SOUND_MANAGER, 31, 2}));
  // The refresh must not cost the timeline its operands: 3_42 still plays its single cue after the
  // extra call.
  EXPECT_EQ(cues, (Cues{{PLAIN, 4, 79, 19}}));
}

// Checks both ends of the accepted range, 1001 to 1091, and the codes just outside it. The cues
// that come out reveal which table slot was used.
TEST_F(SoundCueTest, DispatcherRangeOfCueMotionCodes) {
  // Fills all 91 slots with 3_43, so a code that lands on any inner slot plays that timeline's
  // three cues.
  for (u32 i = 0; i < 91; ++i) psp_store_u32(CUE_TABLE_3 + 4 * i, gt::sound_cue_timeline_3_43::address);
  // The two end slots get timelines of their own. Code 1001 must reach slot 0 and play 3_42, and
  // code 1091 must reach slot 1091 - 1001 = 90 and play 3_23; an index off by one would play 3_43
  // instead.
  psp_store_u32(CUE_TABLE_3, gt::sound_cue_timeline_3_42::address);
  psp_store_u32(CUE_TABLE_3 + 4 * 90, gt::sound_cue_timeline_3_23::address);
  struct Case {
    u32 code;
    Cues cues;
  };
  // An empty list means that no timeline may start. 1000 and 1092 would be slots -1 and 91, just
  // outside the table, while 1002 is slot 1 and stands for the inner ones.
  const Case CASES[] = {
      {1000, {}},
      {1092, {}},
      {0xFFFF, {}},
      {0x83E9, {}},  // 1001 in the low bits of a negative halfword
      {1001, {{PLAIN, 4, 79, 19}}},
      {1091, {{PLAIN, 2, 52, 19}, {PLAIN, 4, 19, 14}}},
      {1002, {{PLAIN, 4, 71, 19}, {PLAIN, 10, 8, 3}, {PLAIN, 20, 7, 3}}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.code);
    in_area = true;
    // Cleared in every pass; otherwise the value left by the previous case would pass for a
    // refresh in this one.
    psp_store_u32(ACTOR + 1036, 0);
    psp_store_u16(ACTOR + 2004, c.code);
    cues.clear();
    reg(R_A0) = ACTOR;
    // Calls the dispatcher directly, because run_timeline would overwrite slot 0 and the code
    // under test.
    run(gt::motion_cue_set_c::address);
    EXPECT_EQ(cues, c.cues);
    EXPECT_EQ(psp_load_u32(ACTOR + 1036),
              0xBA4Cu);  // refreshed before the code is looked at
    // For a rejected code no timeline exit is reached, so this also covers the dispatcher's own
    // way out.
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
}

// Each gate is tried with values that match and with near misses. For 3_11 and 3_54 the misses
// change one half of the pair at a time, (3, 35) and (4, 36) against (3, 36), which shows that
// group and number must both match.
TEST_F(SoundCueTest, ActionPairAndKindGates) {
  struct Case {
    const char* name;
    u32 address, group, number, kind;
    // The beginning of the expected list, not all of it. It has to reach past the gated cue: for
    // 3_11 with (3, 36) the entry {PLAIN, 4, 6, 9} in second place is what proves that 54/36 was
    // skipped.
    Cues head;
  };
  // In the group 5 case of 3_35 the number is 6 on purpose: a gate that looked at the number byte
  // instead of the group would choose D_EX there. For 2_62, kinds 52 and 85 add the 38/24/3 cue as
  // the fifth, whereas kind 53 goes straight on to 138/6/9.
  const Case CASES[] = {
      {"3_11 (3, 36) skips the second cue",
       gt::sound_cue_timeline_3_11::address,
       3,
       36,
       62,
       {{EX, 22, 54, 19, 8}, {PLAIN, 4, 6, 9}}},
      {"3_11 (3, 35)",
       gt::sound_cue_timeline_3_11::address,
       3,
       35,
       62,
       {{EX, 22, 54, 19, 8}, {EX, 54, 36, 19, 8}, {PLAIN, 4, 6, 9}}},
      {"3_11 (4, 36)",
       gt::sound_cue_timeline_3_11::address,
       4,
       36,
       62,
       {{EX, 22, 54, 19, 8}, {EX, 54, 36, 19, 8}, {PLAIN, 4, 6, 9}}},
      {"3_35 group 6: the d variant",
       gt::sound_cue_timeline_3_35::address,
       6,
       0,
       62,
       {{D_EX, 58, 76, 19, 8}, {PLAIN, 36, 6, 9}}},
      {"3_35 group 5: the x variant",
       gt::sound_cue_timeline_3_35::address,
       5,
       6,
       62,
       {{EX, 58, 76, 19, 8}, {PLAIN, 36, 6, 9}}},
      {"3_54 (3, 19)",
       gt::sound_cue_timeline_3_54::address,
       3,
       19,
       62,
       {{PLAIN, 28, 86, 19},
        {PLAIN, 72, 76, 19},
        {PLAIN, 102, 22, 19},
        {PLAIN, 90, 23, 19},
        {PLAIN, 102, 24, 19},
        {PLAIN, 4, 6, 9},
        {PLAIN, 78, 2, 14},
        {PLAIN, 82, 1, 9}}},
      {"3_54 (3, 24)",
       gt::sound_cue_timeline_3_54::address,
       3,
       24,
       62,
       {{PLAIN, 28, 86, 19},
        {PLAIN, 102, 22, 19},
        {PLAIN, 90, 24, 19},
        {PLAIN, 72, 25, 19},
        {PLAIN, 4, 6, 9},
        {PLAIN, 78, 2, 14},
        {PLAIN, 82, 1, 9}}},
      {"3_54 (3, 20)",
       gt::sound_cue_timeline_3_54::address,
       3,
       20,
       62,
       {{PLAIN, 34, 95, 19}, {PLAIN, 80, 22, 19}, {PLAIN, 4, 6, 9}, {PLAIN, 78, 2, 14}, {PLAIN, 82, 1, 9}}},
      {"3_54 (4, 19)",
       gt::sound_cue_timeline_3_54::address,
       4,
       19,
       62,
       {{PLAIN, 34, 95, 19}, {PLAIN, 80, 22, 19}, {PLAIN, 4, 6, 9}, {PLAIN, 78, 2, 14}, {PLAIN, 82, 1, 9}}},
      {"2_62 kind 52",
       gt::sound_cue_timeline_2_62::address,
       0,
       0,
       52,
       {{PLAIN, 10, 33, 19},
        {PLAIN, 142, 67, 19},
        {PLAIN, 28, 9, 14},
        {PLAIN, 40, 8, 9},
        {PLAIN, 38, 24, 3},
        {PLAIN, 138, 6, 9},
        {PLAIN, 66, 4, 23},
        {PLAIN, 78, 4, 27},
        {PLAIN, 128, 4, 27},
        {PLAIN, 176, 3, 23}}},
      {"2_62 kind 85",
       gt::sound_cue_timeline_2_62::address,
       0,
       0,
       85,
       {{PLAIN, 10, 33, 19}, {PLAIN, 142, 67, 19}, {PLAIN, 28, 9, 14}, {PLAIN, 40, 8, 9}, {PLAIN, 38, 24, 3}}},
      {"2_62 kind 53",
       gt::sound_cue_timeline_2_62::address,
       0,
       0,
       53,
       {{PLAIN, 10, 33, 19}, {PLAIN, 142, 67, 19}, {PLAIN, 28, 9, 14}, {PLAIN, 40, 8, 9}, {PLAIN, 138, 6, 9}}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    // All three gate fields are written in every pass, since the values of the previous case are
    // still in the actor's memory.
    psp_store_u8(ACTOR + 664, c.group);
    psp_store_u8(ACTOR + 665, c.number);
    psp_store_u8(ACTOR + 488, c.kind);
    run_timeline(c.address);
    // Guards the next line, where a shorter list would move the iterator past the end. As an
    // ASSERT it leaves the whole test, so the remaining cases are not run after such a failure.
    ASSERT_GE(cues.size(), c.head.size());
    // Compares only as many cues as the case lists; the rest of each timeline is covered by the
    // test over TIMELINES.
    EXPECT_EQ(Cues(cues.begin(), cues.begin() + static_cast<long>(c.head.size())), c.head);
  }
}

// Takes the first and last timeline of each block as listed in TIMELINES, so the exits are tried
// behind both the real third-block frame and the one the fake opens.
TEST_F(SoundCueTest, ExitsRestoreTheRegistersTheDispatcherSaved) {
  // The exit's reloads are what return the router's s0, s1 and ra: call()
  // checks s0 and s1, and run() that ra came back.
  for (u32 address : {u32{gt::sound_cue_timeline_3_01::address}, u32{gt::sound_cue_timeline_3_64::address},
                      u32{gt::sound_cue_timeline_2_55::address}, u32{gt::sound_cue_timeline_2_62::address}}) {
    SCOPED_TRACE(address);
    // A recognisable return address, set anew for each pass so that nothing left over from the
    // previous one is carried into the run.
    reg(R_RA) = 0x12345678;
    run_timeline(address);
    // Makes sure that the timeline really ran: a dispatcher that turned back at once would restore
    // the registers too, but it would record no cue.
    EXPECT_FALSE(cues.empty());
  }
}

}  // namespace
