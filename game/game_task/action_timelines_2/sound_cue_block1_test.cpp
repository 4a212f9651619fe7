// The first sound-cue block: the dispatcher (the bank word and its mode by kind, the range of
// cue motion codes, the table jump and what a timeline finds on entry), every timeline's cues in
// order, the kind and action-pair gates, the timelines that run on into the next one or into the
// exit, and entries at resume points inside the dispatcher's frame.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "host/core/function_table.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

using Cues = std::vector<std::vector<u32>>;

// All the state the routines read hangs off this one guest address. The tests write the kind byte
// at +488, the action pair at +664 and +665, the area id at +666, the bank word at +1036 and the
// cue motion code at +2004. The work block starts at +1936, so the code sits 68 bytes into it.
constexpr u32 ACTOR = 0x08C00000;
// The routines get this pointer from a global that SetUp fills. The pick fake and the bank checks
// expect it in a0, so a routine that passes the actor or a stale register there fails.
constexpr u32 SOUND_MANAGER = 0x08C40000;
// A picked id must reach the next cue through v0. A first id of 25 comes back as 525, well above
// the literal ids in the tables, so a timeline that passed on the id it asked for instead of the
// answer would show up at once.
constexpr u32 PICK_BASE = 500;       // the fake pick answers 500 + its first id
constexpr u32 FAMILY_KIND = 20;      // a kind of the block that no gate names
constexpr u32 ROUTER = 0x08D00000;   // opens the dispatcher's frame and enters the routine
constexpr u32 PROBE = 0x08D00100;    // a timeline that records what it finds
// Differs from the 0 and 0x77 the tests put in the bank word beforehand, so finding it there
// proves that the answer was stored.
constexpr u32 BANK_ANSWER = 0xBA4C;

// Cue routines by the code their records carry.
enum : u32 { PLAIN = 0, BANK_1 = 1, EX = 2, PICKED = 5 };

// One row of expectations. An inner list holds the code of the routine called, then its argument
// registers from a1 on: three for PLAIN and BANK_1, four for EX and PICKED. The lists follow the
// order of the calls, not the size of the first operand: 0x09b44c64 passes 158 and then 48.
struct Timeline {
  // Guest code address. run_timeline writes it into the jump table, so the timeline is reached
  // through the dispatcher and not called directly.
  u32 address;
  // Compared as a whole, so a missing, extra or swapped cue fails, and so does one made through
  // the wrong routine.
  Cues cues;
};

// Every timeline with its cues in table order, for an actor of FAMILY_KIND with the action pair
// (0, 0): the gated timelines play their lists for the other kinds, 0x09b458e0 its third list.
const Timeline TIMELINES[] = {
    {0x09b44c64,
     {{PLAIN, 44, 0, 9}, {PLAIN, 106, 0, 14}, {PLAIN, 158, 0, 9}, {PLAIN, 48, 3, 27}, {PLAIN, 94, 3, 23},
      {PLAIN, 144, 3, 27}}},
    {0x09b44ce4,
     {{PICKED, 25, 2, 25, 2}, {PLAIN, 22, PICK_BASE + 25, 19}, {PLAIN, 18, 0, 9}, {PLAIN, 50, 0, 14},
      {PLAIN, 82, 6, 9}, {PLAIN, 14, 3, 27}, {PLAIN, 50, 3, 23}, {PLAIN, 80, 3, 27}}},
    {0x09b44d94,
     {{PICKED, 25, 2, 25, 2}, {PLAIN, 22, PICK_BASE + 25, 19}, {PLAIN, 18, 0, 14}, {PLAIN, 50, 0, 9},
      {PLAIN, 82, 6, 14}, {PLAIN, 14, 3, 23}, {PLAIN, 50, 3, 27}, {PLAIN, 80, 3, 23}}},
    {0x09b44e44,
     {{PICKED, 44, 1, 44, 2}, {PLAIN, 4, PICK_BASE + 44, 19}, {PLAIN, 20, 0, 14}, {PLAIN, 26, 2, 9},
      {PLAIN, 14, 3, 23}, {PLAIN, 28, 3, 27}, {PLAIN, 38, 3, 23}}},
    {0x09b44ee0,
     {{PICKED, 44, 1, 44, 2}, {PLAIN, 4, PICK_BASE + 44, 19}, {PLAIN, 20, 0, 9}, {PLAIN, 26, 2, 14},
      {PLAIN, 14, 3, 27}, {PLAIN, 28, 3, 23}, {PLAIN, 38, 3, 27}}},
    {0x09b44f7c,
     {{PLAIN, 10, 1, 9}, {PLAIN, 46, 0, 14}, {PLAIN, 68, 0, 9}, {PLAIN, 104, 0, 14}, {PLAIN, 14, 3, 27},
      {PLAIN, 18, 18, 23}, {PLAIN, 44, 3, 23}, {PLAIN, 74, 18, 23}, {PLAIN, 76, 3, 27}, {PLAIN, 108, 3, 23}}},
    {0x09b45090,
     {{PLAIN, 4, 29, 19}, {PLAIN, 12, 20, 3}, {PLAIN, 14, 5, 23}, {PLAIN, 28, 2, 9}, {PLAIN, 32, 1, 14},
      {PLAIN, 66, 1, 9}, {PLAIN, 84, 0, 14}, {PLAIN, 96, 0, 9}, {PLAIN, 34, 5, 27}, {PLAIN, 38, 4, 23},
      {PLAIN, 62, 4, 27}, {PLAIN, 82, 3, 23}, {PLAIN, 96, 3, 27}}},
    {0x09b4519c,
     {{PICKED, 29, 1, 30, 1}, {PLAIN, 4, PICK_BASE + 29, 19}, {PLAIN, 12, 20, 3}, {PLAIN, 14, 5, 23},
      {PLAIN, 32, 2, 9}, {PLAIN, 64, 0, 14}, {PLAIN, 30, 5, 27}}},
    {0x09b45238,
     {{PICKED, 29, 1, 30, 1}, {PLAIN, 4, PICK_BASE + 29, 19}, {PLAIN, 12, 20, 3}, {PLAIN, 14, 5, 27},
      {PLAIN, 32, 2, 14}, {PLAIN, 64, 0, 9}, {PLAIN, 30, 5, 23}}},
    {0x09b452d4,
     {{PICKED, 29, 4, 30, 4}, {PLAIN, 4, PICK_BASE + 29, 19}, {PLAIN, 8, 19, 3}, {PLAIN, 12, 12, 3},
      {PLAIN, 14, 5, 23}, {PLAIN, 32, 2, 9}, {PLAIN, 64, 0, 14}, {PLAIN, 30, 5, 27}, {PLAIN, 80, 6, 9}}},
    {0x09b45398,
     {{PICKED, 29, 4, 30, 4}, {PLAIN, 4, PICK_BASE + 29, 19}, {PLAIN, 8, 19, 3}, {PLAIN, 12, 12, 3},
      {PLAIN, 14, 5, 27}, {PLAIN, 32, 2, 14}, {PLAIN, 64, 0, 9}, {PLAIN, 30, 5, 23}, {PLAIN, 80, 6, 14}}},
    {0x09b4545c,
     {{PICKED, 29, 1, 30, 1}, {PLAIN, 4, PICK_BASE + 29, 19}, {PLAIN, 12, 20, 3}, {PLAIN, 12, 12, 3},
      {PLAIN, 14, 5, 23}, {PLAIN, 42, 3, 14}, {PLAIN, 46, 1, 9}, {PLAIN, 88, 1, 9}, {PLAIN, 38, 5, 23},
      {PLAIN, 42, 4, 27}, {PLAIN, 52, 4, 23}}},
    {0x09b45548,
     {{EX, 22, 54, 19, 8}, {EX, 54, 36, 19, 8}, {EX, 54, 63, 19, 8}, {EX, 70, 64, 19, 8}, {PLAIN, 4, 6, 9},
      {PLAIN, 8, 18, 9}, {PLAIN, 8, 3, 27}, {PLAIN, 50, 5, 27}, {PLAIN, 52, 4, 23}, {PLAIN, 52, 20, 3}}},
    {0x09b456cc,
     {{PLAIN, 2, 30, 19}, {PICKED, 29, 3, 30, 1}, {PLAIN, 40, PICK_BASE + 29, 19}, {PLAIN, 22, 2, 9},
      {PLAIN, 24, 1, 14}, {PLAIN, 56, 2, 9}, {PLAIN, 58, 1, 14}, {PLAIN, 30, 5, 23}, {PLAIN, 32, 4, 27},
      {PLAIN, 8, 5, 23}, {PLAIN, 36, 5, 23}}},
    {0x09b457b8,
     {{PLAIN, 12, 55, 19}, {PLAIN, 8, 8, 3}, {PLAIN, 6, 2, 9}, {PLAIN, 68, 0, 9}, {PLAIN, 94, 6, 14},
      {PLAIN, 100, 3, 23}}},
    {0x09b45838,
     {{PLAIN, 18, 16, 14}, {PLAIN, 64, 16, 9}, {PLAIN, 90, 17, 9}, {PLAIN, 104, 17, 14}, {PLAIN, 118, 17, 9},
      {PLAIN, 132, 17, 14}, {PLAIN, 146, 18, 9}, {PLAIN, 158, 18, 9}}},
    {0x09b458e0,
     {{PLAIN, 4, 20, 18}, {PLAIN, 6, 23, 18}, {PLAIN, 4, 7, 18}, {PLAIN, 4, 26, 19}, {PLAIN, 88, 44, 19},
      {PLAIN, 52, 2, 9}, {PLAIN, 60, 1, 14}, {PLAIN, 130, 6, 9}, {PLAIN, 146, 0, 14}, {PLAIN, 56, 5, 23},
      {PLAIN, 60, 4, 27}, {PLAIN, 122, 3, 27}, {PLAIN, 56, 8, 27}}},
    {0x09b45c20,
     {{PLAIN, 44, 1, 9}, {PLAIN, 36, 3, 27}}},
    {0x09b45c50,
     {{PLAIN, 2, 42, 19}, {PLAIN, 100, 41, 19}, {PLAIN, 162, 42, 19}, {PLAIN, 260, 41, 19}}},
    {0x09b45ca8,
     {{PLAIN, 2, 16, 3}, {PLAIN, 2, 43, 19}, {PLAIN, 130, 53, 19}, {PLAIN, 30, 0, 9}, {PLAIN, 140, 0, 9},
      {PLAIN, 160, 6, 14}, {PLAIN, 76, 3, 23}, {PLAIN, 110, 3, 23}}},
    {0x09b45d50,
     {{PLAIN, 40, 51, 19}, {PLAIN, 160, 41, 19}, {PLAIN, 220, 42, 19}, {PLAIN, 62, 6, 14},
      {PLAIN, 66, 18, 14}, {PLAIN, 84, 8, 11}, {PLAIN, 118, 16, 11}, {PLAIN, 148, 1, 9}, {PLAIN, 164, 4, 23}}},
    {0x09b45e0c,
     {{PLAIN, 60, 51, 19}, {PLAIN, 4, 6, 27}, {PLAIN, 58, 6, 9}, {PLAIN, 162, 16, 11}, {PLAIN, 180, 7, 3}}},
    {0x09b45ea8,
     {{PLAIN, 60, 97, 19}, {PLAIN, 2, 28, 19}, {PLAIN, 28, 3, 27}, {PLAIN, 40, 1, 9}, {PLAIN, 40, 1, 14},
      {PLAIN, 66, 5, 27}, {PLAIN, 66, 20, 3}, {PLAIN, 88, 12, 14}, {PLAIN, 88, 61, 14}, {PLAIN, 94, 8, 11},
      {PLAIN, 114, 17, 11}}},
    {0x09b45f8c,
     {{PLAIN, 20, 56, 19}, {PLAIN, 4, 2, 9}, {PLAIN, 4, 5, 27}, {PLAIN, 54, 0, 9}, {PLAIN, 70, 0, 14},
      {PLAIN, 36, 3, 27}, {PLAIN, 44, 3, 23}}},
    {0x09b46020,
     {{PLAIN, 2, 92, 19}, {PLAIN, 4, 19, 14}}},
    {0x09b46050,
     {{PLAIN, 2, 54, 19}, {PLAIN, 46, 53, 19}, {PLAIN, 8, 21, 14}, {PLAIN, 18, 10, 14}, {PLAIN, 88, 6, 14},
      {PLAIN, 46, 6, 9}, {PLAIN, 96, 1, 27}, {PLAIN, 34, 3, 27}, {PLAIN, 78, 3, 23}, {PLAIN, 88, 3, 27}}},
    {0x09b46120,
     {{PLAIN, 2, 54, 19}, {PLAIN, 46, 53, 19}, {PLAIN, 8, 21, 9}, {PLAIN, 18, 10, 9}, {PLAIN, 88, 6, 9},
      {PLAIN, 46, 6, 14}, {PLAIN, 96, 1, 23}, {PLAIN, 34, 3, 23}, {PLAIN, 78, 3, 27}, {PLAIN, 88, 3, 23}}},
    {0x09b461f0,
     {{PLAIN, 55, 57, 19}, {PLAIN, 20, 1, 9}, {PLAIN, 50, 19, 14}, {PLAIN, 62, 21, 14}, {PLAIN, 100, 1, 14},
      {PLAIN, 156, 0, 14}, {PLAIN, 174, 0, 9}, {PLAIN, 10, 3, 23}, {PLAIN, 44, 3, 27}, {PLAIN, 96, 6, 27}}},
    {0x09b462c0,
     {{PLAIN, 4, 47, 19}, {PLAIN, 88, 46, 19}, {PLAIN, 186, 44, 19}, {PLAIN, 98, 8, 3}, {PLAIN, 98, 23, 3},
      {PLAIN, 60, 18, 14}, {PLAIN, 98, 19, 9}, {PLAIN, 100, 21, 14}, {PLAIN, 140, 5, 9}, {PLAIN, 194, 0, 14},
      {PLAIN, 20, 4, 23}, {PLAIN, 24, 3, 27}, {PLAIN, 140, 5, 23}, {PLAIN, 142, 4, 27}, {PLAIN, 186, 3, 23}}},
    {0x09b463f4,
     {{PLAIN, 8, 27, 19}, {PLAIN, 6, 20, 3}, {PLAIN, 26, 2, 9}, {PLAIN, 30, 1, 14}, {PLAIN, 56, 0, 9},
      {PLAIN, 72, 0, 14}, {PLAIN, 84, 6, 9}, {PLAIN, 36, 4, 23}, {PLAIN, 40, 3, 27}, {PLAIN, 80, 3, 23}}},
    {0x09b464c4,
     {{PLAIN, 18, 46, 19}, {PLAIN, 12, 13, 3}, {PLAIN, 12, 9, 18}, {PLAIN, 22, 20, 23}, {PLAIN, 60, 12, 14},
      {PLAIN, 60, 21, 9}, {PLAIN, 112, 8, 3}, {PLAIN, 108, 2, 14}, {PLAIN, 112, 1, 9}, {PLAIN, 106, 4, 23},
      {PLAIN, 110, 5, 27}, {PLAIN, 156, 56, 19}, {PLAIN, 174, 0, 14}, {PLAIN, 182, 0, 14},
      {PLAIN, 176, 3, 27}, {PLAIN, 180, 3, 23}}},
    {0x09b4660c,
     {{PLAIN, 8, 55, 19}, {PLAIN, 72, 56, 19}, {PLAIN, 104, 54, 19}, {PLAIN, 168, 27, 19}, {PLAIN, 82, 0, 9},
      {PLAIN, 86, 0, 14}, {PLAIN, 136, 2, 9}, {PLAIN, 142, 2, 14}, {PLAIN, 194, 1, 9}, {PLAIN, 28, 3, 27},
      {PLAIN, 192, 4, 27}}},
    {0x09b467e0,
     {{EX, 30, 99, 19, 8}, {EX, 60, 63, 19, 8}, {PLAIN, 120, 44, 19}, {PLAIN, 8, 6, 9}, {PLAIN, 114, 1, 9},
      {PLAIN, 118, 0, 14}, {PLAIN, 154, 0, 9}, {PLAIN, 156, 0, 14}, {PLAIN, 20, 3, 23}, {PLAIN, 142, 3, 27},
      {PLAIN, 164, 3, 27}}},
    {0x09b46944,
     {{PLAIN, 4, 43, 19}, {PLAIN, 106, 53, 19}, {PLAIN, 256, 25, 19}, {PLAIN, 360, 43, 19},
      {PLAIN, 138, 0, 14}, {PLAIN, 176, 0, 9}, {PLAIN, 218, 6, 14}, {PLAIN, 240, 6, 9}, {PLAIN, 432, 0, 14},
      {PLAIN, 456, 6, 9}, {PLAIN, 102, 3, 23}, {PLAIN, 140, 3, 27}, {PLAIN, 458, 3, 27}}},
    {0x09b46a50,
     {{PLAIN, 4, 43, 19}, {PLAIN, 106, 53, 19}, {PLAIN, 256, 25, 19}, {PLAIN, 360, 43, 19},
      {PLAIN, 138, 0, 9}, {PLAIN, 176, 0, 14}, {PLAIN, 218, 6, 9}, {PLAIN, 240, 6, 14}, {PLAIN, 432, 0, 9},
      {PLAIN, 456, 6, 14}, {PLAIN, 102, 3, 27}, {PLAIN, 140, 3, 23}, {PLAIN, 458, 3, 23}}},
    {0x09b46b5c,
     {{PLAIN, 60, 35, 19}, {PLAIN, 16, 6, 9}, {PLAIN, 36, 0, 14}, {PLAIN, 120, 6, 14}, {PLAIN, 26, 3, 27},
      {PLAIN, 46, 3, 23}, {BANK_1, 54, 46, 19}, {BANK_1, 124, 46, 19}, {BANK_1, 162, 46, 19},
      {BANK_1, 198, 46, 19}}},
    {0x09b46c2c,
     {{PLAIN, 50, 44, 19}, {PLAIN, 62, 0, 14}, {PLAIN, 108, 6, 9}, {PLAIN, 74, 3, 23}, {PLAIN, 122, 3, 27}}},
    {0x09b46c98,
     {{PLAIN, 4, 43, 19}, {PLAIN, 54, 61, 19}, {PLAIN, 94, 61, 19}, {PLAIN, 126, 61, 19},
      {PLAIN, 290, 61, 19}, {PLAIN, 320, 61, 19}, {PLAIN, 18, 0, 9}, {PLAIN, 34, 6, 14}, {PLAIN, 56, 0, 14},
      {PLAIN, 364, 6, 9}, {PLAIN, 10, 3, 27}, {PLAIN, 52, 3, 23}}},
    {0x09b46e20,
     {{PLAIN, 54, 44, 19}, {PLAIN, 60, 0, 9}, {PLAIN, 100, 0, 14}, {PLAIN, 108, 3, 23}, {PLAIN, 124, 3, 27}}},
    {0x09b46e8c,
     {{PLAIN, 36, 6, 9}, {PLAIN, 148, 1, 9}, {PLAIN, 162, 0, 14}, {PLAIN, 148, 1, 23}, {PLAIN, 162, 3, 27}}},
    {0x09b46f44,
     {{PLAIN, 4, 80, 19}, {PLAIN, 142, 44, 19}, {PLAIN, 86, 9, 9}, {PLAIN, 94, 2, 14}, {PLAIN, 160, 2, 9},
      {PLAIN, 162, 1, 14}, {PLAIN, 22, 4, 23}, {PLAIN, 28, 3, 27}, {PLAIN, 66, 4, 27}, {PLAIN, 76, 3, 23},
      {PLAIN, 138, 4, 23}, {PLAIN, 166, 3, 27}}},
    {0x09b4703c,
     {{PICKED, 72, 4, 71, 4}, {PLAIN, 4, PICK_BASE + 72, 19}, {PLAIN, 40, 35, 19}, {PLAIN, 22, 1, 9},
      {PLAIN, 24, 0, 14}, {PLAIN, 68, 1, 9}, {PLAIN, 78, 0, 14}, {PLAIN, 22, 4, 27}, {PLAIN, 62, 3, 27}}},
    {0x09b47100,
     {{PLAIN, 4, 72, 19}, {PLAIN, 40, 38, 19}, {PLAIN, 80, 35, 19}, {PLAIN, 164, 25, 19}, {PLAIN, 6, 0, 9},
      {PLAIN, 24, 1, 14}, {PLAIN, 76, 6, 9}, {PLAIN, 80, 6, 14}, {PLAIN, 178, 0, 14}, {PLAIN, 198, 0, 9},
      {PLAIN, 10, 3, 27}, {PLAIN, 164, 3, 23}}},
    {0x09b471f8,
     {{PLAIN, 4, 81, 19}, {PLAIN, 44, 32, 19}, {PLAIN, 68, 17, 6}, {PLAIN, 106, 2, 14}, {PLAIN, 106, 7, 3},
      {PLAIN, 116, 4, 9}, {PLAIN, 36, 18, 23}}},
    {0x09b4728c,
     {{PLAIN, 6, 84, 19}, {PLAIN, 16, 6, 14}, {PLAIN, 42, 2, 14}, {PLAIN, 56, 0, 14}, {PLAIN, 4, 18, 23},
      {PLAIN, 44, 3, 23}, {PLAIN, 56, 3, 27}, {PLAIN, 78, 3, 27}}},
    {0x09b47334,
     {{PLAIN, 4, 72, 19}, {PLAIN, 50, 78, 19}, {PLAIN, 124, 37, 19}, {PLAIN, 26, 1, 9}, {PLAIN, 138, 0, 9},
      {PLAIN, 26, 3, 27}, {PLAIN, 180, 3, 27}}},
    {0x09b473c8,
     {{PLAIN, 4, 79, 19}}},
    {0x09b473e4,
     {{PLAIN, 4, 71, 19}, {PLAIN, 10, 8, 3}, {PLAIN, 20, 7, 3}}},
    {0x09b47428,
     {{PLAIN, 4, 79, 19}, {PLAIN, 80, 33, 19}, {PLAIN, 10, 6, 9}, {PLAIN, 172, 2, 9}, {PLAIN, 176, 17, 9},
      {PLAIN, 194, 2, 14}, {PLAIN, 22, 3, 23}, {PLAIN, 58, 4, 27}, {PLAIN, 126, 4, 27}, {PLAIN, 176, 8, 3},
      {PLAIN, 188, 7, 3}}},
    {0x09b4750c,
     {{PLAIN, 2, 71, 19}, {PLAIN, 26, 7, 3}, {PLAIN, 26, 16, 3}, {PLAIN, 48, 18, 6}, {PLAIN, 76, 7, 3},
      {PLAIN, 76, 2, 14}}},
    {0x09b4758c,
     {{PLAIN, 2, 71, 19}, {PLAIN, 26, 7, 3}, {PLAIN, 26, 16, 3}, {PLAIN, 48, 18, 11}, {PLAIN, 76, 7, 3},
      {PLAIN, 76, 2, 9}}},
    {0x09b4760c,
     {{PLAIN, 2, 73, 19}, {PLAIN, 12, 17, 9}, {PLAIN, 52, 2, 14}, {PLAIN, 70, 0, 14}, {PLAIN, 136, 1, 14},
      {PLAIN, 26, 18, 23}}},
    {0x09b4768c,
     {{PLAIN, 2, 72, 19}, {PLAIN, 8, 16, 23}, {PLAIN, 12, 18, 27}, {PLAIN, 28, 9, 23}, {PLAIN, 32, 7, 27}}},
    {0x09b476f8,
     {{PLAIN, 4, 88, 19}, {PLAIN, 44, 49, 19}, {PLAIN, 6, 2, 14}, {PLAIN, 16, 2, 9}, {PLAIN, 56, 2, 14},
      {PLAIN, 64, 2, 9}}},
    {0x09b47778,
     {{PLAIN, 4, 79, 19}, {PLAIN, 96, 34, 19}, {PLAIN, 32, 1, 14}, {PLAIN, 86, 2, 9}, {PLAIN, 102, 2, 14},
      {PLAIN, 104, 7, 19}}},
    {0x09b477f8,
     {{PLAIN, 26, 75, 19}, {PLAIN, 22, 0, 9}, {PLAIN, 40, 6, 14}, {PLAIN, 104, 1, 9}}},
    {0x09b47850,
     {{PLAIN, 4, 81, 19}, {PLAIN, 44, 32, 19}, {PLAIN, 68, 17, 6}, {PLAIN, 106, 2, 9}, {PLAIN, 106, 7, 3},
      {PLAIN, 116, 4, 14}, {PLAIN, 36, 18, 27}}},
    {0x09b478e4,
     {{PLAIN, 6, 84, 19}, {PLAIN, 16, 6, 9}, {PLAIN, 42, 2, 9}, {PLAIN, 56, 0, 9}, {PLAIN, 4, 18, 27},
      {PLAIN, 44, 3, 27}, {PLAIN, 56, 3, 23}, {PLAIN, 78, 3, 23}}},
    {0x09b4798c,
     {{PLAIN, 94, 97, 19}, {PLAIN, 100, 24, 19}, {PLAIN, 100, 24, 19}, {PLAIN, 2, 6, 9}, {PLAIN, 90, 2, 14},
      {PLAIN, 94, 2, 14}}},
    {0x09b47a3c,
     {{PLAIN, 4, 44, 19}, {PLAIN, 58, 1, 9}, {PLAIN, 88, 1, 14}, {PLAIN, 64, 3, 27}, {PLAIN, 92, 3, 23},
      {PLAIN, 4, 54, 19}, {PLAIN, 50, 55, 19}, {PLAIN, 36, 2, 9}, {PLAIN, 52, 20, 3}, {PLAIN, 34, 4, 27},
      {PLAIN, 38, 3, 23}, {PLAIN, 70, 5, 27}, {PLAIN, 74, 4, 23}, {PLAIN, 106, 3, 27}, {PLAIN, 112, 3, 23},
      {PLAIN, 74, 2, 14}, {PLAIN, 78, 1, 9}, {PLAIN, 106, 0, 9}, {PLAIN, 112, 6, 14}}},
    {0x09b47aa0,
     {{PLAIN, 4, 54, 19}, {PLAIN, 50, 55, 19}, {PLAIN, 36, 2, 9}, {PLAIN, 52, 20, 3}, {PLAIN, 34, 4, 27},
      {PLAIN, 38, 3, 23}, {PLAIN, 70, 5, 27}, {PLAIN, 74, 4, 23}, {PLAIN, 106, 3, 27}, {PLAIN, 112, 3, 23},
      {PLAIN, 74, 2, 14}, {PLAIN, 78, 1, 9}, {PLAIN, 106, 0, 9}, {PLAIN, 112, 6, 14}}},
    {0x09b47bc0,
     {{PLAIN, 2, 25, 19}, {PLAIN, 134, 53, 19}, {PLAIN, 20, 0, 14}, {PLAIN, 198, 6, 14}, {PLAIN, 220, 0, 9},
      {PLAIN, 52, 17, 9}, {PLAIN, 88, 17, 9}, {PLAIN, 6, 3, 23}, {PLAIN, 40, 4, 27}, {PLAIN, 204, 3, 23},
      {PLAIN, 226, 3, 27}}},
    {0x09b47ca4,
     {{PLAIN, 2, 34, 19}, {PLAIN, 108, 35, 19}, {PLAIN, 74, 1, 14}, {PLAIN, 84, 1, 9}, {PLAIN, 12, 3, 27},
      {PLAIN, 150, 3, 23}}},
    {0x09b47d24,
     {{PLAIN, 2, 97, 19}, {PLAIN, 136, 44, 19}, {PLAIN, 22, 9, 14}, {PLAIN, 34, 8, 9}, {PLAIN, 38, 23, 3},
      {PLAIN, 124, 6, 9}, {PLAIN, 56, 4, 23}, {PLAIN, 72, 4, 27}, {PLAIN, 118, 3, 27}, {PLAIN, 164, 3, 23}}},
    {0x09b47df4,
     {{PLAIN, 2, 54, 19}, {PLAIN, 66, 53, 19}, {PLAIN, 140, 57, 19}, {PLAIN, 16, 6, 9}, {PLAIN, 146, 2, 14}}},
};

// Replaces the routines the block calls with fakes that write down their arguments. Cues and picks
// go into `cues`, bank selections into the call log. Tests enter in one of two ways: dispatch()
// runs the real dispatcher from its start, while run(ROUTER) builds the dispatcher's frame by hand
// and jumps to `entry`.
class SoundCueBlock1Test : public TaskCoreTest {
 protected:
  // The base fixture goes first, since what follows writes guest memory and registers fakes on top
  // of it. A test that needs other values overwrites them afterwards.
  void SetUp() override {
    TaskCoreTest::SetUp();
    // The global that holds the SoundManager pointer. Without this store the a0 checks in the pick
    // fake and the bank arguments would not match.
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    // The area id, a halfword. It comes back as the second argument of the bank selection, which
    // is why the expected lists there hold 31.
    psp_store_u16(ACTOR + 666, 31);
    psp_store_u8(ACTOR + 488, FAMILY_KIND);
    // The last argument is how many registers after a0 are copied. It has to match the row width
    // in the tables: with 3 for the EX routine, its fourth operand would be dropped and no EX row
    // could match.
    record(gt::actor_motion_frame_sound::address, PLAIN, 3);
    record(gt::actor_motion_frame_sound_b::address, BANK_1, 3);
    record(gt::actor_motion_frame_sound_ex::address, EX, 4);
    // The pick is recorded among the cues, so the tables also fix its place: it comes before the
    // PLAIN cue that uses its answer. For 0x09b44ce4 the rows are {PICKED, 25, 2, 25, 2} and then
    // {PLAIN, 22, 525, 19}.
    fake_fn(eb::random_pick_two_weighted::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      cues.push_back({PICKED, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
      reg(R_V0) = PICK_BASE + reg(R_A1);
    });
    // Stands in for the area test at the top of the dispatcher. `in_area` is read when the fake is
    // called, so a test can change it between runs without registering the fake again.
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Both answers are nonzero as words. Code that tested all of v0 instead of its low byte
      // would refresh the bank elsewhere too, and the cases with `in_area` false would fail.
      reg(R_V0) = in_area ? 0x101 : 0x100;  // only the low byte counts
    });
    // Logged instead of pushed to `cues`, so the timelines' lists stay the same whether or not the
    // bank was refreshed. bank_args() reads the arguments back from the log.
    fake_logged(eb::sound_bank_select::address, "bank_select", [this] {
      reg(R_V0) = BANK_ANSWER;
    });
    // As the dispatcher leaves things before `entry`: its frame open below the caller's sp, s1 =
    // the actor, s0 = its work block; `entry_regs` then sets what the entry expects.
    fake_fn(ROUTER, [this] {
      // Opens the 16-byte frame that the exit will close. The three slots below must sit where the
      // exit reloads them from: ra at +12, s1 at +8 and s0 at +4.
      reg(R_SP) -= 16;
      // The caller's registers must be saved before s0 and s1 are overwritten below, or the exit
      // would hand the router's values back to the caller.
      psp_store_u32(reg(R_SP) + 12, reg(R_RA));
      psp_store_u32(reg(R_SP) + 8, reg(R_S1));
      psp_store_u32(reg(R_SP) + 4, reg(R_S0));
      reg(R_S1) = ACTOR;
      reg(R_S0) = ACTOR + 1936;
      // Applied after s0 and s1 are set, so an entry may override those too. The test of the
      // exit's return depends on this order.
      for (const auto& [r, value] : entry_regs) reg(r) = value;
      // Overwrites the slot only, after the real ra was saved there. The ra register keeps the
      // caller's address, which lets a test tell a return through the register from one through
      // the slot.
      if (entry_ra_slot != 0) psp_store_u32(reg(R_SP) + 12, entry_ra_slot);
      // Continues at the guest address in `entry`, as a jump would. No new return address is set,
      // so the exit returns straight to whoever ran the router.
      psp_dispatch(entry);
    });
  }
  // A cue routine's fake: records its code and its `operands` argument registers after a0.
  void record(u32 address, u32 code, u32 operands) {
    // Captures `code` and `operands` by value, because the fake outlives this call.
    fake_fn(address, [this, code, operands] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The fifth argument goes in t0, as in the MIPS EABI that the PSP uses. The array has four
      // entries, so `operands` must not exceed 4.
      const int order[] = {R_A1, R_A2, R_A3, R_T0};
      // The braces make a list with one element, the code. Parentheses would make a vector of
      // `code` zeros instead.
      std::vector<u32> c = {code};
      for (u32 i = 0; i < operands; ++i) c.push_back(reg(order[i]));
      cues.push_back(c);
    });
  }
  // Runs the dispatcher with cue motion code `code`, as the router does.
  void dispatch(u32 code) {
    // Earlier cues and logged bank calls are dropped first, so what a test reads afterwards
    // belongs to this run alone. Tests that use run(ROUTER) in a loop have to do this themselves.
    cues.clear();
    forget(eb::sound_bank_select::address);
    // Stored as a halfword, the width the dispatcher reads. The range test relies on that for
    // codes such as 0xFFFF and 0x83E9.
    psp_store_u16(ACTOR + 2004, code);
    reg(R_A0) = ACTOR;
    run(gt::sound_cue_dispatch_1::address);
  }
  // Runs the timeline at `address` through the dispatcher (table word 0, code 1001).
  void run_timeline(u32 address) {
    // Code 1001 selects word 0 of the table, and code 1001 + i selects the word at CUE_TABLE_1 + 4
    // * i. The word stays changed after the run, so a later dispatch in the same test finds this
    // address until it is overwritten.
    psp_store_u32(CUE_TABLE_1, address);
    dispatch(1001);
  }

  // Filled by the fakes in call order. It grows until it is cleared, which dispatch() does and
  // run() does not.
  Cues cues;
  // The bank selections in call_log (a0-a2 of each), in order.
  std::vector<std::vector<u32>> bank_args() const {
    std::vector<std::vector<u32>> out;
    // Only a0 to a2 matter here: the SoundManager, the area id and the mode. An empty result means
    // that the dispatcher skipped the refresh.
    for (const guest_call& c : calls_of(eb::sound_bank_select::address)) out.push_back({c.arg(0), c.arg(1), c.arg(2)});
    return out;
  }
  // False unless a test sets it, so by default the dispatcher leaves the bank word alone and goes
  // straight on to the code.
  bool in_area = false;
  // Where the router jumps. It must be set before run(ROUTER), and must be a point that expects
  // the dispatcher's frame to be open.
  u32 entry = 0;
  // Register number and value, written in order just before the jump. They supply what the skipped
  // instructions would have left behind, such as a call's answer in v0 or the code in v1.
  std::vector<std::pair<int, u32>> entry_regs;
  // Zero means that the slot keeps the ra the router saved. Any other value replaces it.
  u32 entry_ra_slot = 0;
};

// Covers the ungated path through each table row. Neither pair byte is written here, so the
// expected lists rest on both being zero at the start. A timeline that runs on into the next one
// lists the cues of both: 0x09b47a3c has five of its own and then the fourteen of 0x09b47aa0.
TEST_F(SoundCueBlock1Test, EveryTimelinePlaysItsCuesInOrderAndLeavesThroughTheExit) {
  for (const Timeline& t : TIMELINES) {
    SCOPED_TRACE(testing::Message() << std::hex << t.address);
    run_timeline(t.address);
    EXPECT_EQ(cues, t.cues);
    // The exit must give back exactly the 16 bytes the dispatcher took. A timeline that left by
    // another way, or released the frame twice, would end with a different sp.
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
}

// Kinds 51 and 84 ask for mode 2 and the other kinds tried here for mode 1. Kind 50 is there as
// the neighbour of 51, so a range comparison in place of an equality test would fail.
TEST_F(SoundCueBlock1Test, DispatcherRefreshesTheBankWordInTheCurrentAreaWithTheModeOfTheKind) {
  struct Case {
    u32 kind;
    bool in_area;
    std::vector<std::vector<u32>> bank_args;  // the SoundManager, the area id, the mode
  };
  const Case CASES[] = {
      {51, true, {{SOUND_MANAGER, 31, 2}}},
      {84, true, {{SOUND_MANAGER, 31, 2}}},
      {61, true, {{SOUND_MANAGER, 31, 1}}},
      {50, true, {{SOUND_MANAGER, 31, 1}}},
      {FAMILY_KIND, true, {{SOUND_MANAGER, 31, 1}}},
      {51, false, {}},
      {FAMILY_KIND, false, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.in_area ? " in the area" : " elsewhere"));
    psp_store_u8(ACTOR + 488, c.kind);
    // A marker the fake never answers with. Out of the area it must survive the run, which shows
    // that the dispatcher does not clear the word when it skips the refresh.
    psp_store_u32(ACTOR + 1036, 0x77);
    in_area = c.in_area;
    // The shortest timeline, one cue, is enough to show that the table jump is still taken after
    // either branch.
    run_timeline(0x09b473c8);
    EXPECT_EQ(bank_args(), c.bank_args);
    EXPECT_EQ(psp_load_u32(ACTOR + 1036), c.in_area ? BANK_ANSWER : 0x77u);
    EXPECT_EQ(cues, (Cues{{PLAIN, 4, 79, 19}}));  // the timeline runs either way
  }
}

// The valid codes are 1001 to 1089, which makes 89 table words. The first, the last and the ones
// between name different timelines, so the recorded cues tell which word was read.
TEST_F(SoundCueBlock1Test, DispatcherRangeOfCueMotionCodes) {
  for (u32 i = 0; i < 89; ++i) psp_store_u32(CUE_TABLE_1 + 4 * i, 0x09b473e4);
  psp_store_u32(CUE_TABLE_1, 0x09b473c8);
  psp_store_u32(CUE_TABLE_1 + 4 * 88, 0x09b46020);
  // Code 1090 would read this word. If the upper limit were one too high, the two cues of
  // 0x09b45c20 would be recorded where the case expects none.
  psp_store_u32(CUE_TABLE_1 + 4 * 89, 0x09b45c20);  // the next word is not the block's
  struct Case {
    u32 code;
    Cues cues;
  };
  // 1000 and 1090 lie just outside the two limits. 0xFFFF is -1 as a signed halfword. 0x83E9 is
  // 0x8000 + 1001, so it is 33769 unsigned or -31767 signed, out of range either way; it would
  // pass only if the top bit were lost.
  const Case CASES[] = {
      {1000, {}},
      {1090, {}},
      {0, {}},
      {0xFFFF, {}},
      {0x83E9, {}},  // 1001 in the low bits of a negative halfword
      {1001, {{PLAIN, 4, 79, 19}}},
      {1089, {{PLAIN, 2, 92, 19}, {PLAIN, 4, 19, 14}}},
      {1002, {{PLAIN, 4, 71, 19}, {PLAIN, 10, 8, 3}, {PLAIN, 20, 7, 3}}},
  };
  // Lets the refresh happen in each case, so that its place before the range test can be checked
  // even for codes that play nothing.
  in_area = true;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.code);
    // Cleared again for each code, or the answer left by the case before would satisfy the check
    // below.
    psp_store_u32(ACTOR + 1036, 0);
    dispatch(c.code);
    EXPECT_EQ(cues, c.cues);
    EXPECT_EQ(psp_load_u32(ACTOR + 1036), BANK_ANSWER);  // refreshed before the code is looked at
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
}

// Fixes the register state at the table jump, which a timeline may rely on: a0 holds the table's
// address and no longer the actor, so a timeline has to load a0 from s1 before its first cue.
TEST_F(SoundCueBlock1Test, ATimelineFindsTheTableInA0ItselfInV1AndTheFrameOpen) {
  std::vector<u32> seen;
  // The probe plays the part of a timeline. It reads the registers before anything else can change
  // them, then leaves through the real exit so that the frame is closed properly.
  fake_fn(PROBE, [&seen, this] {
    seen = {reg(R_A0), reg(R_V1), reg(R_AT), reg(R_S1), reg(R_S0), STACK_TOP - reg(R_SP)};
    psp_dispatch(gt::sound_cue_exit_1::address);
  });
  // Word 5 belongs to code 1006, since 1006 - 1001 = 5. An index other than 0 also shows that the
  // offset is scaled by the word size.
  psp_store_u32(CUE_TABLE_1 + 4 * 5, PROBE);
  dispatch(1006);
  // In order: the table base in a0, the jump target in v1, 1 in at, the actor in s1, the work
  // block in s0, and the 16 bytes of open frame.
  EXPECT_EQ(seen, (std::vector<u32>{CUE_TABLE_1, PROBE, 1, ACTOR, ACTOR + 1936, 16}));
  EXPECT_EQ(reg(R_SP), STACK_TOP);
  // A word that names the exit itself plays nothing and returns.
  psp_store_u32(CUE_TABLE_1 + 4 * 5, gt::sound_cue_exit_1::address);
  dispatch(1006);
  EXPECT_TRUE(cues.empty());
  EXPECT_EQ(reg(R_SP), STACK_TOP);
}

// Runs the timelines whose cues depend on the actor, with values on both sides of each gate. A
// failing comparison does not stop the loop, and the trace names the case it came from.
TEST_F(SoundCueBlock1Test, KindAndActionPairGates) {
  struct Case {
    const char* name;
    // `group` goes to the byte at +664 and `number` to the one at +665. Together they are the
    // action pair, which among these timelines changes only the list of 0x09b458e0.
    u32 address, kind, group, number;
    Cues cues;
  };
  // Kinds 51 and 84 add cues, either in front (0x09b44f7c, 0x09b45e0c, 0x09b46e8c, 0x09b4798c) or
  // in between (0x09b46c98, at 24, 184 and 390). Kind 61 drops three EX cues in 0x09b45548,
  // changes two cues in 0x09b4660c and has its own list in 0x09b467e0. 0x09b458e0 picks one of
  // three lists: pair (0, 14) with kind 61, the same pair with kind 51, or the default. Pairs (0,
  // 13) and (1, 14) each miss by one byte and get the default.
  const Case CASES[] = {
      {"0x09b44f7c kind 51", 0x09b44f7c, 51, 0, 0,
       {{PLAIN, 10, 45, 19}, {PLAIN, 70, 45, 19}, {PLAIN, 10, 1, 9}, {PLAIN, 46, 0, 14}, {PLAIN, 68, 0, 9},
        {PLAIN, 104, 0, 14}, {PLAIN, 14, 3, 27}, {PLAIN, 18, 18, 23}, {PLAIN, 44, 3, 23},
        {PLAIN, 74, 18, 23}, {PLAIN, 76, 3, 27}, {PLAIN, 108, 3, 23}}},
      {"0x09b44f7c kind 84", 0x09b44f7c, 84, 0, 0,
       {{PLAIN, 10, 45, 19}, {PLAIN, 70, 45, 19}, {PLAIN, 10, 1, 9}, {PLAIN, 46, 0, 14}, {PLAIN, 68, 0, 9},
        {PLAIN, 104, 0, 14}, {PLAIN, 14, 3, 27}, {PLAIN, 18, 18, 23}, {PLAIN, 44, 3, 23},
        {PLAIN, 74, 18, 23}, {PLAIN, 76, 3, 27}, {PLAIN, 108, 3, 23}}},
      {"0x09b44f7c kind 61", 0x09b44f7c, 61, 0, 0,
       {{PLAIN, 10, 1, 9}, {PLAIN, 46, 0, 14}, {PLAIN, 68, 0, 9}, {PLAIN, 104, 0, 14}, {PLAIN, 14, 3, 27},
        {PLAIN, 18, 18, 23}, {PLAIN, 44, 3, 23}, {PLAIN, 74, 18, 23}, {PLAIN, 76, 3, 27},
        {PLAIN, 108, 3, 23}}},
      {"0x09b45548 kind 61", 0x09b45548, 61, 0, 0,
       {{EX, 22, 54, 19, 8}, {PLAIN, 4, 6, 9}, {PLAIN, 8, 18, 9}, {PLAIN, 8, 3, 27}, {PLAIN, 50, 5, 27},
        {PLAIN, 52, 4, 23}, {PLAIN, 52, 20, 3}}},
      {"0x09b45548 kind 51", 0x09b45548, 51, 0, 0,
       {{EX, 22, 54, 19, 8}, {EX, 54, 36, 19, 8}, {EX, 54, 63, 19, 8}, {EX, 70, 64, 19, 8}, {PLAIN, 4, 6, 9},
        {PLAIN, 8, 18, 9}, {PLAIN, 8, 3, 27}, {PLAIN, 50, 5, 27}, {PLAIN, 52, 4, 23}, {PLAIN, 52, 20, 3}}},
      {"0x09b458e0 kind 61, pair (0, 14)", 0x09b458e0, 61, 0, 14,
       {{EX, 4, 13, 18, 3}, {EX, 4, 26, 19, 3}, {PLAIN, 88, 44, 19}, {PLAIN, 4, 20, 18}, {PLAIN, 52, 2, 9},
        {PLAIN, 60, 1, 14}, {PLAIN, 130, 6, 9}, {PLAIN, 146, 0, 14}, {PLAIN, 56, 5, 23}, {PLAIN, 60, 4, 27},
        {PLAIN, 122, 3, 27}, {PLAIN, 56, 8, 27}}},
      {"0x09b458e0 pair (0, 14)", 0x09b458e0, 51, 0, 14,
       {{PLAIN, 20, 20, 18}, {PLAIN, 18, 7, 18}, {PLAIN, 18, 26, 19}, {PLAIN, 88, 44, 19},
        {PLAIN, 18, 20, 18}, {PLAIN, 52, 2, 9}, {PLAIN, 60, 1, 14}, {PLAIN, 130, 6, 9}, {PLAIN, 146, 0, 14},
        {PLAIN, 56, 5, 23}, {PLAIN, 60, 4, 27}, {PLAIN, 122, 3, 27}, {PLAIN, 56, 8, 27}}},
      {"0x09b458e0 pair (0, 13)", 0x09b458e0, 51, 0, 13,
       {{PLAIN, 4, 20, 18}, {PLAIN, 6, 23, 18}, {PLAIN, 4, 7, 18}, {PLAIN, 4, 26, 19}, {PLAIN, 88, 44, 19},
        {PLAIN, 52, 2, 9}, {PLAIN, 60, 1, 14}, {PLAIN, 130, 6, 9}, {PLAIN, 146, 0, 14}, {PLAIN, 56, 5, 23},
        {PLAIN, 60, 4, 27}, {PLAIN, 122, 3, 27}, {PLAIN, 56, 8, 27}}},
      {"0x09b458e0 pair (1, 14)", 0x09b458e0, 51, 1, 14,
       {{PLAIN, 4, 20, 18}, {PLAIN, 6, 23, 18}, {PLAIN, 4, 7, 18}, {PLAIN, 4, 26, 19}, {PLAIN, 88, 44, 19},
        {PLAIN, 52, 2, 9}, {PLAIN, 60, 1, 14}, {PLAIN, 130, 6, 9}, {PLAIN, 146, 0, 14}, {PLAIN, 56, 5, 23},
        {PLAIN, 60, 4, 27}, {PLAIN, 122, 3, 27}, {PLAIN, 56, 8, 27}}},
      {"0x09b45e0c kind 51", 0x09b45e0c, 51, 0, 0,
       {{PLAIN, 4, 50, 19}, {PLAIN, 60, 51, 19}, {PLAIN, 4, 6, 27}, {PLAIN, 58, 6, 9}, {PLAIN, 162, 16, 11},
        {PLAIN, 180, 7, 3}}},
      {"0x09b45e0c kind 84", 0x09b45e0c, 84, 0, 0,
       {{PLAIN, 4, 50, 19}, {PLAIN, 60, 51, 19}, {PLAIN, 4, 6, 27}, {PLAIN, 58, 6, 9}, {PLAIN, 162, 16, 11},
        {PLAIN, 180, 7, 3}}},
      {"0x09b45e0c kind 61", 0x09b45e0c, 61, 0, 0,
       {{PLAIN, 60, 51, 19}, {PLAIN, 4, 6, 27}, {PLAIN, 58, 6, 9}, {PLAIN, 162, 16, 11}, {PLAIN, 180, 7, 3}}},
      {"0x09b4660c kind 61", 0x09b4660c, 61, 0, 0,
       {{PLAIN, 24, 55, 19}, {PLAIN, 72, 56, 19}, {PLAIN, 104, 54, 19}, {PLAIN, 168, 60, 19},
        {PLAIN, 82, 0, 9}, {PLAIN, 86, 0, 14}, {PLAIN, 136, 2, 9}, {PLAIN, 142, 2, 14}, {PLAIN, 194, 1, 9},
        {PLAIN, 28, 3, 27}, {PLAIN, 192, 4, 27}}},
      {"0x09b4660c kind 84", 0x09b4660c, 84, 0, 0,
       {{PLAIN, 8, 55, 19}, {PLAIN, 72, 56, 19}, {PLAIN, 104, 54, 19}, {PLAIN, 168, 27, 19},
        {PLAIN, 82, 0, 9}, {PLAIN, 86, 0, 14}, {PLAIN, 136, 2, 9}, {PLAIN, 142, 2, 14}, {PLAIN, 194, 1, 9},
        {PLAIN, 28, 3, 27}, {PLAIN, 192, 4, 27}}},
      {"0x09b467e0 kind 61", 0x09b467e0, 61, 0, 0,
       {{PLAIN, 4, 54, 19}, {PLAIN, 50, 60, 19}, {PLAIN, 56, 3, 27}, {PLAIN, 58, 2, 9}, {PLAIN, 64, 1, 14}}},
      {"0x09b467e0 kind 51", 0x09b467e0, 51, 0, 0,
       {{EX, 30, 99, 19, 8}, {EX, 60, 63, 19, 8}, {PLAIN, 120, 44, 19}, {PLAIN, 8, 6, 9}, {PLAIN, 114, 1, 9},
        {PLAIN, 118, 0, 14}, {PLAIN, 154, 0, 9}, {PLAIN, 156, 0, 14}, {PLAIN, 20, 3, 23},
        {PLAIN, 142, 3, 27}, {PLAIN, 164, 3, 27}}},
      {"0x09b46c98 kind 51", 0x09b46c98, 51, 0, 0,
       {{PLAIN, 4, 43, 19}, {PLAIN, 24, 62, 19}, {PLAIN, 54, 61, 19}, {PLAIN, 94, 61, 19},
        {PLAIN, 126, 61, 19}, {PLAIN, 184, 62, 19}, {PLAIN, 290, 61, 19}, {PLAIN, 320, 61, 19},
        {PLAIN, 390, 62, 19}, {PLAIN, 18, 0, 9}, {PLAIN, 34, 6, 14}, {PLAIN, 56, 0, 14}, {PLAIN, 364, 6, 9},
        {PLAIN, 10, 3, 27}, {PLAIN, 52, 3, 23}}},
      {"0x09b46c98 kind 84", 0x09b46c98, 84, 0, 0,
       {{PLAIN, 4, 43, 19}, {PLAIN, 24, 62, 19}, {PLAIN, 54, 61, 19}, {PLAIN, 94, 61, 19},
        {PLAIN, 126, 61, 19}, {PLAIN, 184, 62, 19}, {PLAIN, 290, 61, 19}, {PLAIN, 320, 61, 19},
        {PLAIN, 390, 62, 19}, {PLAIN, 18, 0, 9}, {PLAIN, 34, 6, 14}, {PLAIN, 56, 0, 14}, {PLAIN, 364, 6, 9},
        {PLAIN, 10, 3, 27}, {PLAIN, 52, 3, 23}}},
      {"0x09b46c98 kind 61", 0x09b46c98, 61, 0, 0,
       {{PLAIN, 4, 43, 19}, {PLAIN, 54, 61, 19}, {PLAIN, 94, 61, 19}, {PLAIN, 126, 61, 19},
        {PLAIN, 290, 61, 19}, {PLAIN, 320, 61, 19}, {PLAIN, 18, 0, 9}, {PLAIN, 34, 6, 14},
        {PLAIN, 56, 0, 14}, {PLAIN, 364, 6, 9}, {PLAIN, 10, 3, 27}, {PLAIN, 52, 3, 23}}},
      {"0x09b46e8c kind 51", 0x09b46e8c, 51, 0, 0,
       {{EX, 58, 76, 19, 8}, {EX, 170, 63, 19, 8}, {PLAIN, 36, 6, 9}, {PLAIN, 148, 1, 9},
        {PLAIN, 162, 0, 14}, {PLAIN, 148, 1, 23}, {PLAIN, 162, 3, 27}}},
      {"0x09b46e8c kind 84", 0x09b46e8c, 84, 0, 0,
       {{EX, 58, 76, 19, 8}, {EX, 170, 63, 19, 8}, {PLAIN, 36, 6, 9}, {PLAIN, 148, 1, 9},
        {PLAIN, 162, 0, 14}, {PLAIN, 148, 1, 23}, {PLAIN, 162, 3, 27}}},
      {"0x09b46e8c kind 61", 0x09b46e8c, 61, 0, 0,
       {{PLAIN, 36, 6, 9}, {PLAIN, 148, 1, 9}, {PLAIN, 162, 0, 14}, {PLAIN, 148, 1, 23}, {PLAIN, 162, 3, 27}}},
      {"0x09b4798c kind 51", 0x09b4798c, 51, 0, 0,
       {{PLAIN, 4, 92, 19}, {PLAIN, 94, 97, 19}, {PLAIN, 100, 24, 19}, {PLAIN, 100, 24, 19},
        {PLAIN, 2, 6, 9}, {PLAIN, 90, 2, 14}, {PLAIN, 94, 2, 14}}},
      {"0x09b4798c kind 84", 0x09b4798c, 84, 0, 0,
       {{PLAIN, 4, 92, 19}, {PLAIN, 94, 97, 19}, {PLAIN, 100, 24, 19}, {PLAIN, 100, 24, 19},
        {PLAIN, 2, 6, 9}, {PLAIN, 90, 2, 14}, {PLAIN, 94, 2, 14}}},
      {"0x09b4798c kind 61", 0x09b4798c, 61, 0, 0,
       {{PLAIN, 94, 97, 19}, {PLAIN, 100, 24, 19}, {PLAIN, 100, 24, 19}, {PLAIN, 2, 6, 9},
        {PLAIN, 90, 2, 14}, {PLAIN, 94, 2, 14}}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    // All three bytes are written for each case, so a gate opened by one case cannot stay open for
    // the next.
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u8(ACTOR + 664, c.group);
    psp_store_u8(ACTOR + 665, c.number);
    run_timeline(c.address);
    EXPECT_EQ(cues, c.cues);
  }
}

// The cue routines are called with whatever the kind test left in v1 and v0, and that state is
// pinned here as well as the cues.
TEST_F(SoundCueBlock1Test, KindTestsLeaveTheKindInV1AndTheLastValueComparedInV0) {
  struct Case {
    u32 address, kind, v1, v0;
  };
  // 0x09b4798c compares with 51 and then 84, stopping at a match: kind 51 leaves 51 in v0, while
  // kind 61 matches neither and leaves 84. 0x09b45548 compares with 61 alone, so v0 is 61 for
  // either kind.
  const Case CASES[] = {
      {0x09b4798c, 51, 51, 51}, {0x09b4798c, 84, 84, 84}, {0x09b4798c, 61, 61, 84},
      {0x09b45548, 61, 61, 61}, {0x09b45548, 51, 51, 61},
  };
  std::vector<u32> first;  // v1 and v0 as the first cue after the test finds them
  // These fakes replace the recorders from SetUp, so `cues` stays empty in this test. Both
  // routines are needed: 0x09b4798c begins with a PLAIN cue and 0x09b45548 with an EX one.
  for (u32 routine : {u32{gt::actor_motion_frame_sound::address}, u32{gt::actor_motion_frame_sound_ex::address}}) {
    fake_fn(routine, [&first, this] {
      // Only the first call counts. Later cues may find other values, because v0 and v1 are not
      // kept across calls.
      if (first.empty()) first = {reg(R_V1), reg(R_V0)};
    });
  }
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.address << std::dec << " kind " << c.kind);
    // Must be emptied for each case, since the fake writes only when the list is empty.
    first.clear();
    psp_store_u8(ACTOR + 488, c.kind);
    run_timeline(c.address);
    EXPECT_EQ(first, (std::vector<u32>{c.v1, c.v0}));
  }
}

// Starts the block at points other than its beginning. Each case gives just the registers that its
// entry reads, so it also records what the code from that point on loads for itself.
TEST_F(SoundCueBlock1Test, EntriesInsideTheDispatchersFrame) {
  // Entries that still lie before the table jump all go on to word 0 and play the single cue
  // {PLAIN, 4, 79, 19}, which shows that they continued to the end.
  psp_store_u32(CUE_TABLE_1, 0x09b473c8);
  psp_store_u16(ACTOR + 2004, 1001);
  psp_store_u8(ACTOR + 488, 51);
  // The entries all come after the area test, so this must have no effect. An entry that ran the
  // test again would refresh the bank and show a selection that the case does not expect.
  in_area = true;
  // Any recorded cue checks that a0 is the actor. An entry given this value passes only if the
  // code sets a0 again before its first cue.
  constexpr u32 NOT_THE_ACTOR = 0xDEAD0004;
  struct Case {
    const char* name;
    u32 entry;
    std::vector<std::pair<int, u32>> regs;
    Cues cues;
    std::vector<std::vector<u32>> bank_args;
    // The word at +1036 after the run: 0x77 if untouched, the fake's answer after a selection, or
    // the v0 of the case when it enters between the call and the store.
    u32 bank_word;
  };
  const std::vector<u32> mode_2 = {SOUND_MANAGER, 31, 2};
  const std::vector<u32> mode_1 = {SOUND_MANAGER, 31, 1};
  // The mode-2 call is entered with 7 in a2, and 7 is what arrives: the mode is taken from the
  // register, while the manager and area id are loaded after the entry. After either call, v0 is
  // stored as it stands, 0x55 or 0x66. At the range test the code comes from v1, so 1090 there
  // plays nothing although memory still holds 1001. 0x09b46cac lies past the opening cue, so
  // {PLAIN, 4, 43, 19} is missing from its list.
  const Case CASES[] = {
      {"after the area test, in the area", 0x09b44bdc, {{R_V0, 0x201}}, {{PLAIN, 4, 79, 19}}, {mode_2}, BANK_ANSWER},
      {"after the area test, elsewhere", 0x09b44bdc, {{R_V0, 0x200}}, {{PLAIN, 4, 79, 19}}, {}, 0x77},
      {"the mode-2 call", 0x09b44c08, {{R_A2, 7}}, {{PLAIN, 4, 79, 19}}, {{SOUND_MANAGER, 31, 7}}, BANK_ANSWER},
      {"the mode-1 call", 0x09b44c24, {{R_A2, 1}}, {{PLAIN, 4, 79, 19}}, {mode_1}, BANK_ANSWER},
      {"after the mode-2 call", 0x09b44c1c, {{R_V0, 0x55}}, {{PLAIN, 4, 79, 19}}, {}, 0x55},
      {"after the mode-1 call", 0x09b44c30, {{R_V0, 0x66}}, {{PLAIN, 4, 79, 19}}, {}, 0x66},
      {"the code's read", 0x09b44c34, {}, {{PLAIN, 4, 79, 19}}, {}, 0x77},
      {"the range test, code 1001", 0x09b44c38, {{R_V1, 1001}}, {{PLAIN, 4, 79, 19}}, {}, 0x77},
      {"the range test, code 1090", 0x09b44c38, {{R_V1, 1090}}, {}, {}, 0x77},
      {"the last cue before the exit", 0x09b47e44, {}, {{PLAIN, 146, 2, 14}}, {}, 0x77},
      {"the exit", 0x09b47e58, {}, {}, {}, 0x77},
      {"the last cue before the next case",
       0x09b47a8c,
       {},
       {{PLAIN, 92, 3, 23},  {PLAIN, 4, 54, 19},  {PLAIN, 50, 55, 19}, {PLAIN, 36, 2, 9},   {PLAIN, 52, 20, 3},
        {PLAIN, 34, 4, 27},  {PLAIN, 38, 3, 23},  {PLAIN, 70, 5, 27},  {PLAIN, 74, 4, 23},  {PLAIN, 106, 3, 27},
        {PLAIN, 112, 3, 23}, {PLAIN, 74, 2, 14},  {PLAIN, 78, 1, 9},   {PLAIN, 106, 0, 9},  {PLAIN, 112, 6, 14}},
       {},
       0x77},
      {"the join after the kind-51/84 cues sets a0 itself",
       0x09b44fc0,
       {{R_A0, NOT_THE_ACTOR}},
       {{PLAIN, 10, 1, 9}, {PLAIN, 46, 0, 14}, {PLAIN, 68, 0, 9}, {PLAIN, 104, 0, 14}, {PLAIN, 14, 3, 27},
        {PLAIN, 18, 18, 23}, {PLAIN, 44, 3, 23}, {PLAIN, 74, 18, 23}, {PLAIN, 76, 3, 27}, {PLAIN, 108, 3, 23}},
       {},
       0x77},
      {"the join of 0x09b46e8c takes a0 as it stands",
       0x09b46edc,
       {{R_A0, ACTOR}},
       {{PLAIN, 36, 6, 9}, {PLAIN, 148, 1, 9}, {PLAIN, 162, 0, 14}, {PLAIN, 148, 1, 23}, {PLAIN, 162, 3, 27}},
       {},
       0x77},
      {"0x09b458e0's third list from its number test sets a0 itself",
       0x09b45b14,
       {{R_A0, NOT_THE_ACTOR}},
       {{PLAIN, 4, 20, 18}, {PLAIN, 6, 23, 18}, {PLAIN, 4, 7, 18}, {PLAIN, 4, 26, 19}, {PLAIN, 88, 44, 19},
        {PLAIN, 52, 2, 9}, {PLAIN, 60, 1, 14}, {PLAIN, 130, 6, 9}, {PLAIN, 146, 0, 14}, {PLAIN, 56, 5, 23},
        {PLAIN, 60, 4, 27}, {PLAIN, 122, 3, 27}, {PLAIN, 56, 8, 27}},
       {},
       0x77},
      {"0x09b46c98's first guard, kind 51",
       0x09b46cac,
       {},
       {{PLAIN, 24, 62, 19}, {PLAIN, 54, 61, 19}, {PLAIN, 94, 61, 19}, {PLAIN, 126, 61, 19}, {PLAIN, 184, 62, 19},
        {PLAIN, 290, 61, 19}, {PLAIN, 320, 61, 19}, {PLAIN, 390, 62, 19}, {PLAIN, 18, 0, 9}, {PLAIN, 34, 6, 14},
        {PLAIN, 56, 0, 14}, {PLAIN, 364, 6, 9}, {PLAIN, 10, 3, 27}, {PLAIN, 52, 3, 23}},
       {},
       0x77},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    // Reset before each run, because several cases expect the word to be left alone and the case
    // before may have stored an answer.
    psp_store_u32(ACTOR + 1036, 0x77);
    // run(ROUTER) does not pass through dispatch(), so the cues and the logged bank calls have to
    // be dropped here.
    cues.clear();
    forget(eb::sound_bank_select::address);
    entry = c.entry;
    entry_regs = c.regs;
    run(ROUTER);
    EXPECT_EQ(cues, c.cues);
    EXPECT_EQ(bank_args(), c.bank_args);
    EXPECT_EQ(psp_load_u32(ACTOR + 1036), c.bank_word);
    // Holds for each entry because the router opened the same 16 bytes that the exit releases.
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
}

TEST_F(SoundCueBlock1Test, TheExitsReturnReleasesTheFrameAlone) {
  // Entered at its return (jr ra with the release in its delay slot), the exit leaves s0 and s1
  // as it finds them: the run's end checks that they are the caller's again.
  entry = 0x09b47e64;
  // Read here, before the run, these are the caller's own values. The router writes them over the
  // actor and work block it has just loaded, since the instructions that would restore them from
  // the frame are skipped.
  entry_regs = {{R_S0, reg(R_S0)}, {R_S1, reg(R_S1)}};
  run(ROUTER);
  EXPECT_TRUE(cues.empty());
  // The release sits in the delay slot of the return and so still takes effect, even though it
  // comes after the jump.
  EXPECT_EQ(reg(R_SP), STACK_TOP);
}

// 0x09b47e5c is one instruction past the exit at 0x09b47e58, so it skips the load of ra. The
// router leaves ra as the caller set it, and the return has to go there.
TEST_F(SoundCueBlock1Test, TheExitsSecondEntryReturnsThroughTheRaItFinds) {
  // Entered with ra already loaded (the dispatcher's way out), the frame's ra slot is not read:
  // a stale slot would send the return elsewhere.
  entry = 0x09b47e5c;
  // Not the address of any routine here. The run comes back to the caller only if the return uses
  // the register and ignores this slot.
  entry_ra_slot = 0x0BADC0DE;
  run(ROUTER);
  EXPECT_TRUE(cues.empty());
  EXPECT_EQ(reg(R_SP), STACK_TOP);
}

}  // namespace
