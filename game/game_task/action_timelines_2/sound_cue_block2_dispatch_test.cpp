// The second sound-cue block's dispatcher and first 54 timelines: the bank word and its mode by
// kind, the range of cue motion codes, the table jump and what a timeline finds on entry, every
// timeline's cues in order, the kind and action-set gates with the registers their tests leave,
// and entries at resume points inside the dispatcher's frame.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "host/core/function_table.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

using Cue = std::vector<u32>;
using Cues = std::vector<Cue>;

// The tests write actor fields up to the halfword at offset 2004, and the next guest object used
// here starts 0x40000 bytes higher, so those writes cannot run into it.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SOUND_MANAGER = 0x08C40000;
// The first ids picked in the tables run from 45 to 65, so answers fall between 545 and 565.
// Literal sound operands stay below 100, so a cue showing such a number must have received it
// through v0 from the pick.
constexpr u32 PICK_BASE = 500;      // the fake pick answers 500 + its first id
constexpr u32 ROUTER = 0x08D00000;  // opens the dispatcher's frame and enters the routine
constexpr u32 PROBE = 0x08D00100;   // a timeline that records what it finds
// Differs from the 0x77, 0x55 and 0x66 that the tests place in the bank word or in v0, so the
// final word tells whether the bank call supplied it.
constexpr u32 BANK_ANSWER = 0xBA4C;
// Goes into a0 at resume points that must load the actor themselves. The cue fakes compare a0 with
// ACTOR, so a resumed path that forgot to set it would fail at its first cue.
constexpr u32 NOT_THE_ACTOR = 0xDEAD0004;

// Cue routines by the code their records carry.
enum : u32 { PLAIN = 0, BANK_1 = 1, EX = 2, D = 3, PICKED = 5 };

// Takes the left list by value and appends to that copy, so the shared constant lists are not
// changed when a case joins them. A braced list cannot be an operand of +, which is why the cases
// spell out Cues before a single extra cue.
Cues operator+(Cues a, const Cues& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A cue starts with the code of the routine called, followed by its arguments in register order:
// {PLAIN, 48, 83, 19} means the plain routine was called with a1 = 48, a2 = 83 and a3 = 19. EX and
// PICKED cues carry a fourth operand, taken from t0.
struct Timeline {
  u32 address;
  Cues cues;
};

// Every timeline without a kind or action-set test, with its cues in table order.
const Timeline TIMELINES[] = {
    {0x09b47f14,
     {{PLAIN, 48, 83, 19}, {PLAIN, 160, 63, 19}, {PLAIN, 286, 64, 19}}},
    {0x09b47f58,
     {{PICKED, 63, 2, 63, 2}, {PLAIN, 52, PICK_BASE + 63, 19}, {PLAIN, 28, 1, 9}, {PLAIN, 80, 1, 14},
      {PLAIN, 20, 3, 27}, {PLAIN, 60, 3, 23}, {PLAIN, 118, 3, 27}}},
    {0x09b47ff4,
     {{PICKED, 64, 2, 65, 2}, {PLAIN, 56, PICK_BASE + 64, 19}, {PLAIN, 18, 0, 9}, {PLAIN, 50, 0, 14},
      {PLAIN, 82, 6, 9}, {PLAIN, 14, 3, 27}, {PLAIN, 50, 3, 23}, {PLAIN, 80, 3, 27}}},
    {0x09b480a4,
     {{PICKED, 64, 2, 65, 2}, {PLAIN, 56, PICK_BASE + 64, 19}, {PLAIN, 18, 0, 14}, {PLAIN, 50, 0, 9},
      {PLAIN, 82, 6, 14}, {PLAIN, 14, 3, 23}, {PLAIN, 50, 3, 27}, {PLAIN, 80, 3, 23}}},
    {0x09b48154,
     {{PICKED, 60, 1, 61, 2}, {PLAIN, 4, PICK_BASE + 60, 19}, {PICKED, 65, 1, 65, 2},
      {PLAIN, 54, PICK_BASE + 65, 19}, {PLAIN, 20, 0, 14}, {PLAIN, 26, 2, 9}, {PLAIN, 14, 3, 23},
      {PLAIN, 28, 3, 27}, {PLAIN, 38, 3, 23}}},
    {0x09b48220,
     {{PICKED, 60, 1, 61, 2}, {PLAIN, 4, PICK_BASE + 60, 19}, {PICKED, 65, 1, 65, 2},
      {PLAIN, 54, PICK_BASE + 65, 19}, {PLAIN, 20, 0, 9}, {PLAIN, 26, 2, 14}, {PLAIN, 14, 3, 27},
      {PLAIN, 28, 3, 23}, {PLAIN, 38, 3, 27}}},
    {0x09b483ec,
     {{PICKED, 45, 6, 46, 2}, {PLAIN, 4, PICK_BASE + 45, 19}, {PLAIN, 12, 20, 3}, {PLAIN, 14, 5, 23},
      {PLAIN, 40, 2, 9}, {PLAIN, 44, 9, 3}, {PLAIN, 88, 1, 9}, {PLAIN, 104, 1, 14}, {PLAIN, 116, 0, 9},
      {PLAIN, 46, 5, 27}, {PLAIN, 52, 4, 23}, {PLAIN, 82, 4, 27}, {PLAIN, 102, 3, 23}, {PLAIN, 114, 3, 27}}},
    {0x09b48514,
     {{PICKED, 45, 6, 46, 2}, {PLAIN, 4, PICK_BASE + 45, 19}, {PICKED, 60, 4, 61, 4},
      {PLAIN, 92, PICK_BASE + 60, 19}, {PLAIN, 12, 20, 3}, {PLAIN, 54, 9, 3}, {PLAIN, 14, 5, 23},
      {PLAIN, 52, 2, 14}, {PLAIN, 74, 1, 9}, {PLAIN, 108, 6, 9}, {PLAIN, 46, 5, 23}, {PLAIN, 62, 4, 27},
      {PLAIN, 116, 4, 23}}},
    {0x09b48630,
     {{EX, 54, 88, 19, 3}, {PLAIN, 4, 35, 19}, {EX, 78, 15, 19, 10}, {PLAIN, 4, 6, 9}, {PLAIN, 8, 18, 9},
      {PLAIN, 8, 3, 27}, {PLAIN, 50, 5, 27}, {PLAIN, 52, 4, 23}, {PLAIN, 52, 20, 3}}},
    {0x09b4872c,
     {{PLAIN, 2, 61, 19}, {PLAIN, 12, 60, 19}, {PLAIN, 30, 61, 19}, {PLAIN, 46, 60, 19}, {PLAIN, 64, 61, 19},
      {PLAIN, 22, 2, 9}, {PLAIN, 30, 2, 14}, {PLAIN, 54, 2, 9}, {PLAIN, 64, 2, 14}, {PLAIN, 32, 5, 23},
      {PLAIN, 36, 5, 27}, {PLAIN, 64, 5, 23}, {PLAIN, 70, 5, 27}}},
    {0x09b48838,
     {{PLAIN, 10, 66, 19}, {PLAIN, 40, 46, 19}, {PLAIN, 8, 8, 3}, {PLAIN, 52, 9, 19}, {PLAIN, 116, 1, 14},
      {PLAIN, 128, 1, 9}, {PLAIN, 100, 3, 23}}},
    {0x09b488cc,
     {{PLAIN, 30, 81, 19}, {PLAIN, 108, 82, 19}, {PLAIN, 170, 81, 19}, {PLAIN, 250, 82, 19},
      {PLAIN, 316, 53, 19}, {PLAIN, 486, 63, 19}, {PLAIN, 250, 6, 14}, {PLAIN, 272, 6, 14}}},
    {0x09b48974,
     {{PLAIN, 2, 16, 3}, {PLAIN, 34, 61, 19}, {PLAIN, 30, 2, 9}, {PLAIN, 78, 18, 9}, {PLAIN, 140, 0, 9},
      {PLAIN, 160, 6, 14}, {PLAIN, 76, 3, 23}, {PLAIN, 110, 3, 23}}},
    {0x09b48a1c,
     {{PLAIN, 24, 83, 19}, {PLAIN, 190, 41, 19}, {PLAIN, 2, 18, 14}, {PLAIN, 62, 6, 14}, {PLAIN, 66, 18, 14},
      {PLAIN, 84, 8, 11}, {PLAIN, 118, 16, 11}, {PLAIN, 148, 1, 9}, {PLAIN, 164, 4, 23}}},
    {0x09b48ad8,
     {{PLAIN, 60, 83, 19}, {PLAIN, 200, 53, 19}, {PLAIN, 38, 16, 9}, {PLAIN, 4, 6, 27}, {PLAIN, 162, 17, 11},
      {PLAIN, 180, 7, 3}}},
    {0x09b48b58,
     {{PLAIN, 60, 92, 19}, {PLAIN, 100, 88, 19}, {PLAIN, 18, 34, 19}, {PLAIN, 274, 61, 19},
      {PLAIN, 354, 64, 19}, {PLAIN, 20, 1, 14}, {PLAIN, 298, 6, 14}, {PLAIN, 100, 25, 19}}},
    {0x09b48c00,
     {{PLAIN, 156, 87, 19}, {PLAIN, 22, 45, 19}, {PLAIN, 66, 46, 19}, {PLAIN, 112, 45, 19},
      {PLAIN, 238, 60, 19}, {PLAIN, 254, 61, 19}, {PLAIN, 276, 41, 19}, {PLAIN, 170, 18, 27},
      {PLAIN, 182, 19, 3}, {PLAIN, 200, 8, 3}, {PLAIN, 220, 7, 3}, {PLAIN, 32, 4, 27}, {PLAIN, 80, 4, 23},
      {PLAIN, 130, 4, 27}, {PLAIN, 32, 11, 9}, {PLAIN, 72, 11, 14}, {PLAIN, 118, 11, 9}, {PLAIN, 36, 18, 9},
      {PLAIN, 76, 18, 14}, {PLAIN, 122, 18, 9}}},
    {0x09b48d98,
     {{PLAIN, 2, 35, 19}, {PLAIN, 4, 19, 14}}},
    {0x09b48dc8,
     {{PLAIN, 2, 33, 19}, {PLAIN, 18, 11, 14}, {PLAIN, 90, 6, 14}, {PLAIN, 92, 1, 9}, {PLAIN, 34, 4, 27},
      {PLAIN, 80, 3, 23}, {PLAIN, 92, 3, 27}}},
    {0x09b48e5c,
     {{PLAIN, 2, 33, 19}, {PLAIN, 18, 11, 9}, {PLAIN, 90, 6, 9}, {PLAIN, 92, 1, 14}, {PLAIN, 34, 4, 23},
      {PLAIN, 80, 3, 27}, {PLAIN, 92, 3, 23}}},
    {0x09b490d8,
     {{PLAIN, 12, 57, 19}, {PLAIN, 52, 45, 19}, {PLAIN, 100, 65, 19}, {PLAIN, 52, 1, 14}, {PLAIN, 58, 18, 9},
      {PLAIN, 138, 0, 14}, {PLAIN, 36, 3, 23}, {PLAIN, 122, 4, 27}, {PLAIN, 138, 3, 27}, {PLAIN, 54, 12, 31},
      {PLAIN, 48, 21, 31}}},
    {0x09b4926c,
     {{PLAIN, 14, 36, 19}, {PLAIN, 72, 53, 19}, {PLAIN, 192, 64, 19}, {PLAIN, 8, 9, 3}, {PLAIN, 58, 8, 3},
      {PLAIN, 6, 20, 3}, {PLAIN, 168, 1, 14}, {PLAIN, 190, 1, 9}, {PLAIN, 82, 3, 27}, {PLAIN, 96, 3, 23},
      {PLAIN, 144, 4, 27}, {PLAIN, 118, 4, 23}}},
    {0x09b49364,
     {{PLAIN, 4, 52, 19}, {PLAIN, 44, 46, 19}, {PLAIN, 90, 34, 19}, {PLAIN, 56, 27, 3}, {PLAIN, 16, 3, 27},
      {PLAIN, 20, 3, 23}, {PLAIN, 98, 1, 9}, {PLAIN, 104, 1, 14}}},
    {0x09b4940c,
     {{PLAIN, 170, 95, 19}, {PLAIN, 32, 65, 19}, {PLAIN, 64, 45, 19}, {PLAIN, 100, 46, 19}, {PLAIN, 82, 0, 9},
      {PLAIN, 86, 0, 14}, {PLAIN, 136, 2, 9}, {PLAIN, 142, 2, 14}, {PLAIN, 170, 6, 9}, {PLAIN, 266, 2, 14},
      {PLAIN, 28, 3, 27}}},
    {0x09b494f0,
     {{PLAIN, 68, 90, 19}, {PLAIN, 20, 49, 19}, {PLAIN, 160, 51, 19}, {PLAIN, 222, 64, 19}, {PLAIN, 190, 7, 3},
      {PLAIN, 2, 6, 9}, {PLAIN, 8, 6, 9}, {PLAIN, 174, 2, 14}, {PLAIN, 174, 5, 9}, {PLAIN, 56, 4, 23},
      {PLAIN, 224, 3, 27}}},
    {0x09b495d4,
     {{PLAIN, 4, 34, 19}, {PLAIN, 68, 64, 19}, {PLAIN, 318, 65, 19}, {PLAIN, 366, 67, 19}, {PLAIN, 138, 0, 14},
      {PLAIN, 176, 0, 9}, {PLAIN, 218, 6, 14}, {PLAIN, 240, 6, 9}, {PLAIN, 432, 0, 14}, {PLAIN, 456, 6, 9},
      {PLAIN, 102, 3, 23}, {PLAIN, 140, 3, 27}, {PLAIN, 458, 3, 27}}},
    {0x09b496e0,
     {{PLAIN, 4, 34, 19}, {PLAIN, 68, 64, 19}, {PLAIN, 318, 65, 19}, {PLAIN, 366, 67, 19}, {PLAIN, 138, 0, 9},
      {PLAIN, 176, 0, 14}, {PLAIN, 218, 6, 9}, {PLAIN, 240, 6, 14}, {PLAIN, 432, 0, 9}, {PLAIN, 456, 6, 14},
      {PLAIN, 102, 3, 27}, {PLAIN, 140, 3, 23}, {PLAIN, 458, 3, 23}}},
    {0x09b497ec,
     {{PLAIN, 60, 35, 19}, {PLAIN, 16, 6, 9}, {PLAIN, 36, 0, 14}, {PLAIN, 120, 6, 14}, {PLAIN, 26, 3, 27},
      {PLAIN, 46, 3, 23}, {PLAIN, 60, 63, 19}, {BANK_1, 120, 46, 19}, {BANK_1, 124, 46, 19},
      {PLAIN, 160, 63, 19}, {BANK_1, 162, 46, 19}, {BANK_1, 198, 46, 19}}},
    {0x09b498e4,
     {{PLAIN, 50, 67, 19}, {PLAIN, 62, 0, 14}, {PLAIN, 108, 6, 9}, {PLAIN, 74, 3, 23}, {PLAIN, 122, 3, 27}}},
    {0x09b49ca0,
     {{PLAIN, 6, 71, 19}, {PLAIN, 100, 60, 19}, {PLAIN, 124, 61, 19}, {PLAIN, 4, 6, 9}, {PLAIN, 86, 2, 9},
      {PLAIN, 96, 1, 14}, {PLAIN, 160, 2, 9}, {PLAIN, 162, 1, 14}, {PLAIN, 24, 4, 23}, {PLAIN, 28, 3, 27},
      {PLAIN, 66, 5, 27}, {PLAIN, 76, 4, 23}, {PLAIN, 136, 4, 23}, {PLAIN, 166, 4, 27}}},
    {0x09b49dc0,
     {{PLAIN, 4, 70, 19}, {PLAIN, 4, 6, 14}, {PLAIN, 24, 1, 9}, {PLAIN, 70, 0, 9}, {PLAIN, 24, 4, 27}}},
    {0x09b49e2c,
     {{PLAIN, 4, 85, 19}, {PLAIN, 30, 67, 19}, {PLAIN, 48, 61, 19}, {PLAIN, 62, 60, 19}, {PLAIN, 80, 44, 19},
      {PLAIN, 144, 64, 19}, {PLAIN, 166, 63, 19}, {PLAIN, 6, 0, 9}, {PLAIN, 24, 1, 14}, {PLAIN, 76, 6, 9},
      {PLAIN, 80, 6, 14}, {PLAIN, 178, 0, 14}, {PLAIN, 198, 0, 9}, {PLAIN, 10, 3, 27}, {PLAIN, 164, 3, 23}}},
    {0x09b4a0c8,
     {{PLAIN, 6, 78, 19}, {PLAIN, 16, 6, 14}, {PLAIN, 42, 2, 14}, {PLAIN, 56, 0, 14}, {PLAIN, 4, 18, 23},
      {PLAIN, 44, 3, 23}, {PLAIN, 56, 3, 27}, {PLAIN, 78, 3, 27}}},
    {0x09b4a170,
     {{PLAIN, 6, 78, 19}, {PLAIN, 16, 6, 9}, {PLAIN, 42, 2, 9}, {PLAIN, 56, 0, 9}, {PLAIN, 4, 18, 27},
      {PLAIN, 44, 3, 27}, {PLAIN, 56, 3, 23}, {PLAIN, 78, 3, 23}}},
    {0x09b4a218,
     {{PLAIN, 6, 70, 19}, {PLAIN, 32, 80, 19}, {PLAIN, 26, 1, 9}, {PLAIN, 122, 18, 9}, {PLAIN, 26, 3, 27},
      {PLAIN, 184, 3, 27}}},
    {0x09b4a2d0,
     {{PLAIN, 4, 71, 19}, {PLAIN, 10, 8, 3}, {PLAIN, 20, 7, 3}}},
    {0x09b4a53c,
     {{PLAIN, 2, 72, 19}, {PLAIN, 26, 7, 3}, {PLAIN, 26, 16, 3}, {PLAIN, 48, 18, 6}, {PLAIN, 76, 7, 3},
      {PLAIN, 76, 2, 14}}},
    {0x09b4a5bc,
     {{PLAIN, 2, 72, 19}, {PLAIN, 26, 7, 3}, {PLAIN, 26, 16, 3}, {PLAIN, 48, 18, 11}, {PLAIN, 76, 7, 3},
      {PLAIN, 76, 2, 9}}},
    {0x09b4a63c,
     {{PLAIN, 12, 71, 19}, {PLAIN, 106, 65, 19}, {PLAIN, 12, 17, 9}, {PLAIN, 52, 2, 14}, {PLAIN, 70, 0, 14},
      {PLAIN, 136, 1, 14}, {PLAIN, 26, 18, 23}}},
    {0x09b4a6d0,
     {{PLAIN, 2, 72, 19}, {PLAIN, 4, 16, 23}, {PLAIN, 6, 18, 27}, {PLAIN, 28, 9, 23}, {PLAIN, 32, 7, 27},
      {PLAIN, 52, 5, 23}, {PLAIN, 56, 4, 27}}},
    {0x09b4a764,
     {{PLAIN, 4, 94, 19}, {PLAIN, 12, 4, 23}, {PLAIN, 36, 5, 27}, {PLAIN, 54, 4, 23}, {PLAIN, 76, 5, 27},
      {PLAIN, 106, 4, 23}, {PLAIN, 112, 5, 27}}},
    {0x09b4a7f8,
     {{PLAIN, 4, 72, 19}, {PLAIN, 104, 7, 19}}},
    {0x09b4a828,
     {{PLAIN, 34, 18, 3}, {PLAIN, 14, 5, 27}, {PLAIN, 26, 4, 23}}},
    {0x09b4a86c,
     {{PLAIN, 4, 72, 19}, {PLAIN, 56, 49, 19}, {PLAIN, 32, 8, 19}, {PLAIN, 16, 18, 9}, {PLAIN, 34, 2, 14},
      {PLAIN, 58, 2, 9}, {PLAIN, 150, 1, 14}, {PLAIN, 172, 1, 9}, {PLAIN, 62, 4, 23}, {PLAIN, 68, 4, 27},
      {PLAIN, 116, 4, 27}, {PLAIN, 136, 4, 23}, {PLAIN, 160, 4, 27}}},
    {0x09b4a978,
     {{PLAIN, 2, 16, 3}, {PLAIN, 4, 53, 19}, {PLAIN, 80, 67, 19}, {PLAIN, 46, 2, 14}, {PLAIN, 108, 1, 14},
      {PLAIN, 38, 4, 27}, {PLAIN, 70, 4, 23}, {PLAIN, 92, 3, 27}}},
};

// The lists of the gated timelines, in parts.
const Cues LIST_482EC = {{PLAIN, 10, 1, 9},   {PLAIN, 46, 0, 14},  {PLAIN, 68, 0, 9},   {PLAIN, 104, 0, 14},
                         {PLAIN, 14, 3, 27},  {PLAIN, 18, 18, 23}, {PLAIN, 44, 3, 23},  {PLAIN, 74, 18, 23},
                         {PLAIN, 76, 3, 27},  {PLAIN, 108, 3, 23}};
// Both paths of 0x09b48ef0 begin with these four cues, because its kind test runs before the first
// call. Kind 62 then plays 114/37/19 before the tail, while other kinds go straight from this list
// to the tail.
const Cues HEAD_48EF0 = {{PLAIN, 168, 78, 19}, {PLAIN, 2, 34, 19}, {PLAIN, 32, 35, 19}, {PLAIN, 90, 36, 19}};
// Common ending of both paths, though each path has its own code for it: resuming at 0x09b48f64
// plays it after the kind-62 cue, and the other path reaches it after its own copy of the head.
const Cues TAIL_48EF0 = {{PLAIN, 266, 63, 19}, {PLAIN, 22, 1, 14}, {PLAIN, 28, 0, 9},  {PLAIN, 310, 1, 14},
                         {PLAIN, 320, 0, 9},   {PLAIN, 22, 3, 27}, {PLAIN, 320, 3, 27}};
// Follows the optional 44/96/19 cue, which kinds 52 and 85 get and other kinds skip.
const Cues LIST_491BC = {{PLAIN, 4, 57, 19}, {PLAIN, 24, 66, 19}, {PLAIN, 28, 19, 3},
                         {PLAIN, 2, 6, 9},   {PLAIN, 12, 1, 14},  {PLAIN, 12, 4, 27}};
// Played before the kind and action-set tests of 0x09b49950, so the first call that shows the
// registers left by those tests is the one at index 2.
const Cues OPENING_49950 = {{PLAIN, 4, 67, 19}, {PLAIN, 68, 45, 19}};
// Builds the ten cues that differ between the branches in their routine alone: D for kind 52 with
// action set 6, PLAIN otherwise. The operands are the same in both, so one table of pairs serves
// the two expectations.
Cues middle_49950(u32 code) {
  Cues c;
  // The first number of a pair is expected in a1 and the second in a2; a3 is 19 for all ten. So
  // {340, 23} becomes {code, 340, 23, 19}.
  const std::pair<u32, u32> FRAME_SOUND[] = {{128, 62}, {162, 62}, {194, 62}, {218, 62}, {248, 62},
                                              {280, 62}, {312, 62}, {340, 23}, {378, 68}, {450, 65}};
  for (const auto& [f, s] : FRAME_SOUND) c.push_back({code, f, s, 19});
  return c;
}
// Both branches join here. The cues stand in call order, which is not ascending in the first
// operand (386 is followed by 4), so sorting them would break the comparison.
const Cues TAIL_49950 = {
    {PLAIN, 62, 18, 28}, {PLAIN, 74, 8, 28},  {PLAIN, 386, 18, 28}, {PLAIN, 4, 6, 9},    {PLAIN, 16, 1, 14},
    {PLAIN, 36, 1, 9},   {PLAIN, 98, 0, 14},  {PLAIN, 102, 6, 9},   {PLAIN, 430, 1, 14}, {PLAIN, 464, 1, 9},
    {PLAIN, 488, 0, 14}, {PLAIN, 16, 3, 23},  {PLAIN, 44, 4, 27},   {PLAIN, 86, 3, 23},  {PLAIN, 90, 3, 27},
    {PLAIN, 378, 3, 23}, {PLAIN, 394, 3, 27}, {PLAIN, 464, 3, 23}};
// Comes after one cue chosen by kind, 44/79/19 for kinds 52 and 85 or 44/80/19 for the rest, so
// both branches of 0x09b49f60 end with it.
const Cues LIST_49F60 = {{PLAIN, 68, 17, 6}, {PLAIN, 106, 2, 14}, {PLAIN, 106, 7, 3}, {PLAIN, 116, 4, 9},
                         {PLAIN, 36, 18, 23}};
// Same as LIST_49F60 except for the last operand of three cues: 14 and 9 change places, and 23
// becomes 27. Keep the two lists apart, as each belongs to a different timeline.
const Cues LIST_4A014 = {{PLAIN, 68, 17, 6}, {PLAIN, 106, 2, 9}, {PLAIN, 106, 7, 3}, {PLAIN, 116, 4, 14},
                         {PLAIN, 36, 18, 27}};
// Ends both paths of 0x09b4a314, but each path carries its own copy of the code. That is why the
// resume tests enter it at two addresses, 0x09b4a374 and 0x09b4a494, both just past the first cue.
const Cues CLOSING_4A314 = {{PLAIN, 10, 6, 9},   {PLAIN, 172, 2, 9},  {PLAIN, 176, 17, 9},
                            {PLAIN, 194, 2, 14}, {PLAIN, 22, 3, 23},  {PLAIN, 58, 4, 27},
                            {PLAIN, 126, 4, 27}, {PLAIN, 176, 8, 3},  {PLAIN, 188, 7, 3}};
// The opening for kinds other than 62. Kinds 52 and 85 play 4/96/19 ahead of it; kind 62 has a
// different opening of 4/71/19, 120/87/19 and 96/51/19.
const Cues OTHERS_4A314 = {{PLAIN, 96, 31, 19}, {PLAIN, 120, 47, 19}, {PLAIN, 230, 61, 19}};

// Runs the guest routines with the cue, pick, area and bank routines replaced by fakes that note
// their argument registers. A test compares those notes with the expected lists, then checks that
// sp is back at STACK_TOP, which shows the frame was closed.
class SoundCueBlock2Test : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    // The word through which the manager is found; the pick and bank expectations then look for
    // this value in a0. One resume case supplies v0 = 0x08A60000, the upper half of this address,
    // leaving 0x2D8C as the offset.
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    // The area id that must turn up as the second argument of the bank selection.
    psp_store_u16(ACTOR + 666, 31);
    // The kind byte. Tests that do not store their own kind, such as the one over TIMELINES,
    // therefore run as kind 62.
    psp_store_u8(ACTOR + 488, 62);
    // The last argument is how many registers after a0 the fake copies. EX takes four and the
    // other three routines take three; a wrong count would change the length of the recorded cue
    // and fail the comparison.
    record(gt::actor_motion_frame_sound::address, PLAIN, 3);
    record(gt::actor_motion_frame_sound_b::address, BANK_1, 3);
    record(gt::actor_motion_frame_sound_ex::address, EX, 4);
    record(gt::actor_motion_frame_sound_d::address, D, 3);
    // Replaces the random choice with a fixed one, so a picked sound can be predicted: a1 = 63
    // gives 563, which the next cue must carry in a2.
    fake_fn(eb::random_pick_two_weighted::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      cues.push_back({PICKED, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
      // Must come before v0 is overwritten with the answer, or the value left by the caller's test
      // would be lost.
      tested.push_back({reg(R_V1), reg(R_V0)});
      reg(R_V0) = PICK_BASE + reg(R_A1);
    });
    // Both answers are nonzero as whole words, so a caller that tested the full register would
    // take the area branch even with in_area false.
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = in_area ? 0x101 : 0x100;  // only the low byte counts
    });
    // Logged rather than added to cues, so the bank call does not shift the positions in cues and
    // tested. bank_args() reads its arguments back from the log.
    fake_logged(eb::sound_bank_select::address, "bank_select", [this] {
      reg(R_V0) = BANK_ANSWER;
    });
    // As the dispatcher leaves things before `entry`: its frame open below the caller's sp, s1 =
    // the actor, s0 = its work block; `entry_regs` then sets what the entry expects.
    fake_fn(ROUTER, [this] {
      // Sixteen bytes with ra at 12, s1 at 8 and s0 at 4 is the layout the routine's exit unwinds.
      // The saves have to come before s1 and s0 receive their new values, otherwise the caller's
      // would be lost.
      reg(R_SP) -= 16;
      psp_store_u32(reg(R_SP) + 12, reg(R_RA));
      psp_store_u32(reg(R_SP) + 8, reg(R_S1));
      psp_store_u32(reg(R_SP) + 4, reg(R_S0));
      reg(R_S1) = ACTOR;
      reg(R_S0) = ACTOR + 1936;
      // Applied last so that a case can override what was set above. The fake reads entry and
      // entry_regs when it runs, so a test can change them between runs without installing it
      // again.
      for (const auto& [r, value] : entry_regs) reg(r) = value;
      // Continues at the entry without making a new return address. The way back to the caller is
      // the ra saved in the frame, which the routine's own exit reloads.
      psp_dispatch(entry);
    });
  }
  // A cue routine's fake: records its code and its `operands` argument registers after a0, and
  // v1 and v0 as it finds them.
  void record(u32 address, u32 code, u32 operands) {
    // Captures code and operands by value, since the fake runs long after record() has returned.
    fake_fn(address, [this, code, operands] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The fifth argument register is t0 on this platform, not a stack slot. The array has four
      // entries, so operands must not exceed 4.
      const int order[] = {R_A1, R_A2, R_A3, R_T0};
      Cue c = {code};
      for (u32 i = 0; i < operands; ++i) c.push_back(reg(order[i]));
      cues.push_back(c);
      // Added together with the cue here and in the pick's fake, so tested[n] belongs to cues[n].
      tested.push_back({reg(R_V1), reg(R_V0)});
    });
  }
  // Makes the next expectations cover a single run. Dropping the bank selections from the log
  // matters as much as emptying the vectors, because bank_args() would otherwise return calls from
  // earlier cases too.
  void clear() {
    cues.clear();
    tested.clear();
    forget(eb::sound_bank_select::address);
  }
  // Runs the dispatcher with cue motion code `code`, as the router does.
  void dispatch(u32 code) {
    clear();
    // The code is a halfword, so the argument is cut to its low 16 bits; the range test relies on
    // this to plant values such as 0xFFFF.
    psp_store_u16(ACTOR + 2004, code);
    reg(R_A0) = ACTOR;
    run(gt::motion_cue_set_b::address);
  }
  // Runs the timeline at `address` through the dispatcher (table word 0, code 1001).
  void run_timeline(u32 address) {
    // Code 1001 selects word 0, since the word index is the code minus 1001. Overwriting that one
    // word lets any timeline be reached through the real dispatcher.
    psp_store_u32(CUE_TABLE_2, address);
    dispatch(1001);
  }

  Cues cues;
  std::vector<std::vector<u32>> tested;  // v1 and v0 at each call
  // The bank selections in call_log (a0-a2 of each), in order.
  std::vector<std::vector<u32>> bank_args() const {
    std::vector<std::vector<u32>> out;
    for (const guest_call& c : calls_of(eb::sound_bank_select::address)) out.push_back({c.arg(0), c.arg(1), c.arg(2)});
    return out;
  }
  bool in_area = false;
  // Has no usable default: a test must set it before running ROUTER, which jumps to whatever it
  // holds.
  u32 entry = 0;
  std::vector<std::pair<int, u32>> entry_regs;
};

// Comparing whole lists catches a missing, extra or reordered cue as well as a wrong operand. The
// kind stays 62 and the area test fails throughout, so no bank selection takes part.
TEST_F(SoundCueBlock2Test, EveryTimelinePlaysItsCuesInOrderAndLeavesThroughTheExit) {
  for (const Timeline& t : TIMELINES) {
    SCOPED_TRACE(testing::Message() << std::hex << t.address);
    run_timeline(t.address);
    EXPECT_EQ(cues, t.cues);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
}

// Kinds next to the matching ones (51, 53, 61, 63, 84) are included to show that the tests compare
// for equality and not for a range.
TEST_F(SoundCueBlock2Test, KindAndActionSetGates) {
  struct Case {
    // The action set goes to the byte at offset 664. It changes the outcome in the 0x09b49950 rows
    // alone, where sets 5 and 7 bracket the matching 6 and kind 6 with set 6 shows that the kind
    // must still be 52.
    u32 address, kind, action_set;
    Cues cues;
  };
  const Case CASES[] = {
      {0x09b482ec, 52, 0, Cues{{PLAIN, 10, 79, 19}} + LIST_482EC},
      {0x09b482ec, 85, 0, Cues{{PLAIN, 10, 79, 19}} + LIST_482EC},
      {0x09b482ec, 62, 0, LIST_482EC},
      {0x09b482ec, 53, 0, LIST_482EC},
      {0x09b486f4, 52, 0, {{PLAIN, 10, 96, 19}}},
      {0x09b486f4, 85, 0, {{PLAIN, 10, 96, 19}}},
      {0x09b486f4, 62, 0, {}},
      {0x09b486f4, 84, 0, {}},
      {0x09b48ef0, 62, 0, HEAD_48EF0 + Cues{{PLAIN, 114, 37, 19}} + TAIL_48EF0},
      {0x09b48ef0, 52, 0, HEAD_48EF0 + TAIL_48EF0},
      {0x09b48ef0, 85, 0, HEAD_48EF0 + TAIL_48EF0},
      {0x09b48ef0, 63, 0, HEAD_48EF0 + TAIL_48EF0},
      {0x09b491bc, 52, 0, Cues{{PLAIN, 44, 96, 19}} + LIST_491BC},
      {0x09b491bc, 85, 0, Cues{{PLAIN, 44, 96, 19}} + LIST_491BC},
      {0x09b491bc, 62, 0, LIST_491BC},
      {0x09b491bc, 51, 0, LIST_491BC},
      {0x09b49950, 52, 6, OPENING_49950 + middle_49950(D) + TAIL_49950},
      {0x09b49950, 52, 5, OPENING_49950 + middle_49950(PLAIN) + TAIL_49950},
      {0x09b49950, 52, 7, OPENING_49950 + middle_49950(PLAIN) + TAIL_49950},
      {0x09b49950, 52, 0, OPENING_49950 + middle_49950(PLAIN) + TAIL_49950},
      {0x09b49950, 62, 6, OPENING_49950 + middle_49950(PLAIN) + TAIL_49950},
      {0x09b49950, 85, 6, OPENING_49950 + middle_49950(PLAIN) + TAIL_49950},
      {0x09b49950, 6, 6, OPENING_49950 + middle_49950(PLAIN) + TAIL_49950},
      {0x09b49f60, 52, 0, Cues{{PLAIN, 44, 79, 19}} + LIST_49F60},
      {0x09b49f60, 85, 0, Cues{{PLAIN, 44, 79, 19}} + LIST_49F60},
      {0x09b49f60, 62, 0, Cues{{PLAIN, 44, 80, 19}} + LIST_49F60},
      {0x09b49f60, 53, 0, Cues{{PLAIN, 44, 80, 19}} + LIST_49F60},
      {0x09b4a014, 52, 0, Cues{{PLAIN, 44, 79, 19}} + LIST_4A014},
      {0x09b4a014, 85, 0, Cues{{PLAIN, 44, 79, 19}} + LIST_4A014},
      {0x09b4a014, 62, 0, Cues{{PLAIN, 44, 80, 19}} + LIST_4A014},
      {0x09b4a298, 52, 0, {{PLAIN, 4, 96, 19}}},
      {0x09b4a298, 85, 0, {{PLAIN, 4, 96, 19}}},
      {0x09b4a298, 62, 0, {}},
      {0x09b4a298, 51, 0, {}},
      {0x09b4a314, 62, 0, Cues{{PLAIN, 4, 71, 19}, {PLAIN, 120, 87, 19}, {PLAIN, 96, 51, 19}} + CLOSING_4A314},
      {0x09b4a314, 52, 0, Cues{{PLAIN, 4, 96, 19}} + OTHERS_4A314 + CLOSING_4A314},
      {0x09b4a314, 85, 0, Cues{{PLAIN, 4, 96, 19}} + OTHERS_4A314 + CLOSING_4A314},
      {0x09b4a314, 0, 0, OTHERS_4A314 + CLOSING_4A314},
      {0x09b4a314, 61, 0, OTHERS_4A314 + CLOSING_4A314},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.address << std::dec << " kind " << c.kind << " set "
                                    << c.action_set);
    psp_store_u8(ACTOR + 488, c.kind);
    // Stored for all rows, including those that do not depend on it, so a set left by an earlier
    // row cannot leak into a later one.
    psp_store_u8(ACTOR + 664, c.action_set);
    run_timeline(c.address);
    EXPECT_EQ(cues, c.cues);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
}

// The expected v0 shows how far a chain of comparisons went. A test for 52 and then 85 stops with
// v0 = 52 on a match with 52, and ends with 85 for kind 62. In 0x09b48ef0 the one value compared
// is 62, so kind 52 leaves v0 = 62.
TEST_F(SoundCueBlock2Test, KindTestsLeaveTheKindInV1AndTheLastValueComparedInV0) {
  struct Case {
    u32 address, kind, action_set;
    size_t call;  // the first call after the test
    u32 v1, v0;
  };
  // In 0x09b49950 the kind is compared with 52 first. Kind 62 fails there and leaves 62 and 52;
  // kind 52 goes on to load the action set into v1 and compare it with 6, so set 3 leaves 3 and 6.
  const Case CASES[] = {
      {0x09b482ec, 52, 0, 0, 52, 52}, {0x09b482ec, 85, 0, 0, 85, 85}, {0x09b482ec, 62, 0, 0, 62, 85},
      {0x09b491bc, 52, 0, 0, 52, 52}, {0x09b491bc, 62, 0, 0, 62, 85}, {0x09b49f60, 85, 0, 0, 85, 85},
      {0x09b49f60, 62, 0, 0, 62, 85}, {0x09b4a014, 52, 0, 0, 52, 52}, {0x09b4a014, 62, 0, 0, 62, 85},
      {0x09b486f4, 52, 0, 0, 52, 0},  // this test sets no v0
      {0x09b48ef0, 62, 0, 0, 62, 62}, {0x09b48ef0, 52, 0, 0, 52, 62}, {0x09b4a314, 62, 0, 0, 62, 62},
      {0x09b4a314, 52, 0, 0, 52, 52}, {0x09b4a314, 85, 0, 0, 85, 85}, {0x09b4a314, 61, 0, 0, 61, 85},
      {0x09b49950, 62, 6, 2, 62, 52}, {0x09b49950, 52, 6, 2, 6, 6},   {0x09b49950, 52, 3, 2, 3, 6},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.address << std::dec << " kind " << c.kind);
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u8(ACTOR + 664, c.action_set);
    run_timeline(c.address);
    // Stops the test if the timeline made too few calls, since the index below would otherwise
    // read past the end of tested.
    ASSERT_GT(tested.size(), c.call);
    EXPECT_EQ(tested[c.call][0], c.v1);
    // The 0 in the 0x09b486f4 row is a filler and must not be compared.
    if (c.address != 0x09b486f4) { EXPECT_EQ(tested[c.call][1], c.v0); }
  }
}

// These two timelines hold the kind in a0 and load the compared values into v1, the reverse of the
// chains tested above. With no cue to play, nothing reloads a0 with the actor, so the kind is
// still there at the exit and v1 keeps 85, the last value tried.
TEST_F(SoundCueBlock2Test, TimelinesWithoutACueForTheKindLeaveTheKindInA0) {
  for (u32 address : {0x09b486f4u, 0x09b4a298u}) {
    for (u32 kind : {62u, 0u}) {
      SCOPED_TRACE(testing::Message() << std::hex << address << std::dec << " kind " << kind);
      psp_store_u8(ACTOR + 488, kind);
      run_timeline(address);
      EXPECT_TRUE(cues.empty());
      EXPECT_EQ(reg(R_A0), kind);
      EXPECT_EQ(reg(R_V1), 85u);
    }
  }
}

// Kinds 52 and 85 ask for mode 2 and the other kinds tried ask for mode 1. Outside the area no
// selection is made and the word keeps its old value.
TEST_F(SoundCueBlock2Test, DispatcherRefreshesTheBankWordInTheCurrentAreaWithTheModeOfTheKind) {
  struct Case {
    u32 kind;
    bool in_area;
    std::vector<std::vector<u32>> bank_args;  // the SoundManager, the area id, the mode
  };
  const Case CASES[] = {
      {52, true, {{SOUND_MANAGER, 31, 2}}},
      {85, true, {{SOUND_MANAGER, 31, 2}}},
      {62, true, {{SOUND_MANAGER, 31, 1}}},
      {51, true, {{SOUND_MANAGER, 31, 1}}},
      {84, true, {{SOUND_MANAGER, 31, 1}}},
      {52, false, {}},
      {62, false, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.in_area ? " in the area" : " elsewhere"));
    psp_store_u8(ACTOR + 488, c.kind);
    // A known old value, so that a word left alone can be told from one rewritten with the answer.
    psp_store_u32(ACTOR + 1036, 0x77);
    in_area = c.in_area;
    run_timeline(0x09b48d98);
    EXPECT_EQ(bank_args(), c.bank_args);
    EXPECT_EQ(psp_load_u32(ACTOR + 1036), c.in_area ? BANK_ANSWER : 0x77u);
    EXPECT_EQ(cues, (Cues{{PLAIN, 2, 35, 19}, {PLAIN, 4, 19, 14}}));  // the timeline runs either way
  }
}

TEST_F(SoundCueBlock2Test, DispatcherRangeOfCueMotionCodes) {
  // The table has 88 words, for codes 1001 to 1088. Filling them all with one timeline and then
  // changing the first and last makes an index that is off by one show up as the wrong cues.
  for (u32 i = 0; i < 88; ++i) psp_store_u32(CUE_TABLE_2 + 4 * i, 0x09b4a2d0);
  psp_store_u32(CUE_TABLE_2, 0x09b4a7f8);
  psp_store_u32(CUE_TABLE_2 + 4 * 87, 0x09b48d98);
  // Code 1089 would reach this word, as 1089 - 1001 = 88. If the upper bound were one too high,
  // the cues of 0x09b4a828 would appear where the case expects none.
  psp_store_u32(CUE_TABLE_2 + 4 * 88, 0x09b4a828);  // the next word is not the block's
  struct Case {
    u32 code;
    Cues cues;
  };
  // 0x83E9 is -31767 as a signed halfword, though its low 15 bits equal 1001. It must be rejected
  // like 0x8000 and 0xFFFF, so the code has to be tested without dropping its top bit.
  const Case CASES[] = {
      {1000, {}},
      {1089, {}},
      {0, {}},
      {0xFFFF, {}},
      {0x8000, {}},
      {0x83E9, {}},  // 1001 in the low bits of a negative halfword
      {1001, {{PLAIN, 4, 72, 19}, {PLAIN, 104, 7, 19}}},
      {1088, {{PLAIN, 2, 35, 19}, {PLAIN, 4, 19, 14}}},
      {1002, {{PLAIN, 4, 71, 19}, {PLAIN, 10, 8, 3}, {PLAIN, 20, 7, 3}}},
  };
  in_area = true;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.code);
    // Reset for each code, so the check below proves that this run wrote the word, even when the
    // code is out of range and plays nothing.
    psp_store_u32(ACTOR + 1036, 0);
    dispatch(c.code);
    EXPECT_EQ(cues, c.cues);
    EXPECT_EQ(psp_load_u32(ACTOR + 1036), BANK_ANSWER);  // refreshed before the code is looked at
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
}

// Pins down the state a timeline may depend on when it gets control, by putting a probe in the
// table in place of a timeline.
TEST_F(SoundCueBlock2Test, ATimelineFindsTheTableInA0ItselfInV1TheFrameOpenAndRaOfTheLastCall) {
  std::vector<u32> seen;
  fake_fn(PROBE, [&seen, this] {
    seen = {reg(R_A0), reg(R_V1), reg(R_AT), reg(R_S1), reg(R_S0), STACK_TOP - reg(R_SP), reg(R_RA),
            psp_load_u32(reg(R_SP) + 12)};
    // The probe leaves through the block's own exit, because the dispatcher's frame is still open
    // and a plain return would leave sp 16 bytes low.
    psp_dispatch(gt::motion_cue_return_b::address);
  });
  // Word 5 belongs to code 1006, the one dispatched below.
  psp_store_u32(CUE_TABLE_2 + 4 * 5, PROBE);
  struct Case {
    u32 kind;
    bool in_area;
    u32 ra;
  };
  // ra names the last call made before the table jump: the mode-1 selection for kind 62, the
  // mode-2 selection for kind 52, and the area test when it fails and no selection follows.
  const Case CASES[] = {{62, true, 0x09b47ee0}, {52, true, 0x09b47ecc}, {85, false, 0x09b47e8c}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    psp_store_u8(ACTOR + 488, c.kind);
    in_area = c.in_area;
    // Without this, a run that missed the probe would be compared with what the previous case saw.
    seen.clear();
    dispatch(1006);
    // In order: the table's address in a0, the loaded word in v1, the 1 left in at, the actor, its
    // work block, the 16 bytes of open frame, the last call's ra, and the caller's return address
    // saved at sp + 12.
    EXPECT_EQ(seen, (std::vector<u32>{CUE_TABLE_2, PROBE, 1, ACTOR, ACTOR + 1936, 16, c.ra, RETURN_POINT}));
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  // A word that names the exit itself plays nothing and returns.
  psp_store_u32(CUE_TABLE_2 + 4 * 5, gt::motion_cue_return_b::address);
  dispatch(1006);
  EXPECT_TRUE(cues.empty());
  EXPECT_EQ(reg(R_SP), STACK_TOP);
}

// Enters the routines midway, at return addresses and branch targets, to check that each
// continuation works from the registers and frame it is given. Kind 52 and action set 6 stay in
// memory, so a case described as "whatever the kind" shows that its entry lies beyond the test.
TEST_F(SoundCueBlock2Test, EntriesInsideTheDispatchersFrame) {
  psp_store_u32(CUE_TABLE_2, 0x09b4a7f8);
  psp_store_u16(ACTOR + 2004, 1001);
  psp_store_u8(ACTOR + 488, 52);
  psp_store_u8(ACTOR + 664, 6);
  // The resumed code starts after the area test has been called, so the "elsewhere" case depends
  // on the low byte of its v0 = 0x200 and not on this flag.
  in_area = true;
  const Cues TIMELINE = {{PLAIN, 4, 72, 19}, {PLAIN, 104, 7, 19}};
  const std::vector<u32> mode_2 = {SOUND_MANAGER, 31, 2};
  const std::vector<u32> mode_1 = {SOUND_MANAGER, 31, 1};
  struct Case {
    const char* name;
    u32 entry;
    std::vector<std::pair<int, u32>> regs;
    Cues cues;
    std::vector<std::vector<u32>> bank_args;
    // Three outcomes are possible: BANK_ANSWER if the selection ran, the case's own v0 if the
    // entry is the return from a selection, and 0x77 if the path does not store the word.
    u32 bank_word;
  };
  // A case names the registers its entry depends on. ACTOR in a0 marks code that uses a0 as it
  // stands, and NOT_THE_ACTOR marks code that must reload it. The mode-2 call is given a2 = 7 and
  // still has to pass 2, while the mode-1 call passes on the a2 it is given.
  const Case CASES[] = {
      {"after the area test, in the area", 0x09b47e8c, {{R_V0, 0x201}}, TIMELINE, {mode_2}, BANK_ANSWER},
      {"after the area test, elsewhere", 0x09b47e8c, {{R_V0, 0x200}}, TIMELINE, {}, 0x77},
      {"the mode-2 call", 0x09b47eb8, {{R_A2, 7}}, TIMELINE, {mode_2}, BANK_ANSWER},
      {"the mode-1 call through v0's upper half", 0x09b47ed4, {{R_A2, 1}, {R_V0, 0x08A60000}}, TIMELINE, {mode_1},
       BANK_ANSWER},
      {"after the mode-2 call", 0x09b47ecc, {{R_V0, 0x55}}, TIMELINE, {}, 0x55},
      {"after the mode-1 call", 0x09b47ee0, {{R_V0, 0x66}}, TIMELINE, {}, 0x66},
      {"the code's read", 0x09b47ee4, {}, TIMELINE, {}, 0x77},
      {"the range test, code 1001", 0x09b47ee8, {{R_V1, 1001}}, TIMELINE, {}, 0x77},
      {"the range test, code 1089", 0x09b47ee8, {{R_V1, 1089}}, {}, {}, 0x77},
      {"a pick's return takes v0 as the sound", 0x09b47f74, {{R_V0, 0x3F}},
       Cues{{PLAIN, 52, 0x3F, 19}, {PLAIN, 28, 1, 9}, {PLAIN, 80, 1, 14}, {PLAIN, 20, 3, 27}, {PLAIN, 60, 3, 23},
            {PLAIN, 118, 3, 27}},
       {}, 0x77},
      {"a last return address makes no call", 0x09b47fec, {}, {}, {}, 0x77},
      {"0x09b482ec's guarded cue takes a0 as it stands", 0x09b4830c, {{R_A0, ACTOR}},
       Cues{{PLAIN, 10, 79, 19}} + LIST_482EC, {}, 0x77},
      {"0x09b482ec's return sets a0 itself", 0x09b4831c, {{R_A0, NOT_THE_ACTOR}}, LIST_482EC, {}, 0x77},
      {"0x09b482ec's shared list whatever the kind", 0x09b48320, {{R_A0, ACTOR}}, LIST_482EC, {}, 0x77},
      {"0x09b486f4's cue whatever the kind", 0x09b48714, {{R_A0, ACTOR}}, {{PLAIN, 10, 96, 19}}, {}, 0x77},
      {"0x09b48ef0 after 114/37/19", 0x09b48f64, {}, TAIL_48EF0, {}, 0x77},
      {"0x09b48ef0's other path whatever the kind", 0x09b48ff8, {{R_A0, ACTOR}}, HEAD_48EF0 + TAIL_48EF0, {},
       0x77},
      {"0x09b48ef0's kind-62 path ends at its own jump", 0x09b48ff0, {}, {}, {}, 0x77},
      {"0x09b491bc's return sets a0 itself", 0x09b491ec, {{R_A0, NOT_THE_ACTOR}}, LIST_491BC, {}, 0x77},
      {"0x09b491bc's guarded cue", 0x09b491dc, {{R_A0, ACTOR}}, Cues{{PLAIN, 44, 96, 19}} + LIST_491BC, {}, 0x77},
      {"0x09b49950's test again", 0x09b49978, {}, middle_49950(D) + TAIL_49950, {}, 0x77},
      {"0x09b49950 after the positioned cues", 0x09b49a60, {{R_A0, NOT_THE_ACTOR}}, TAIL_49950, {}, 0x77},
      {"0x09b49950's other action set sets a0", 0x09b49a68, {{R_A0, NOT_THE_ACTOR}},
       middle_49950(PLAIN) + TAIL_49950, {}, 0x77},
      {"0x09b49950's plain middle whatever the kind", 0x09b49a6c, {{R_A0, ACTOR}},
       middle_49950(PLAIN) + TAIL_49950, {}, 0x77},
      {"0x09b49950 after the plain middle", 0x09b49b30, {{R_A0, NOT_THE_ACTOR}}, TAIL_49950, {}, 0x77},
      {"0x09b49950's tail", 0x09b49b34, {{R_A0, ACTOR}}, TAIL_49950, {}, 0x77},
      {"0x09b49f60 after 44/79/19 skips 44/80/19", 0x09b49f90, {{R_A0, NOT_THE_ACTOR}}, LIST_49F60, {}, 0x77},
      {"0x09b49f60's 44/80/19 whatever the kind", 0x09b49f98, {{R_A0, ACTOR}},
       Cues{{PLAIN, 44, 80, 19}} + LIST_49F60, {}, 0x77},
      {"0x09b49f60's list", 0x09b49fac, {{R_A0, ACTOR}}, LIST_49F60, {}, 0x77},
      {"0x09b4a014 after 44/80/19 sets a0", 0x09b4a05c, {{R_A0, NOT_THE_ACTOR}}, LIST_4A014, {}, 0x77},
      {"0x09b4a298's cue whatever the kind", 0x09b4a2b8, {{R_A0, ACTOR}}, {{PLAIN, 4, 96, 19}}, {}, 0x77},
      {"0x09b4a314 kind 62 after its first cue", 0x09b4a338, {},
       Cues{{PLAIN, 120, 87, 19}, {PLAIN, 96, 51, 19}} + CLOSING_4A314, {}, 0x77},
      {"0x09b4a314's second test, a match", 0x09b4a41c, {{R_V1, 85}, {R_V0, 52}, {R_A0, NOT_THE_ACTOR}},
       Cues{{PLAIN, 4, 96, 19}} + OTHERS_4A314 + CLOSING_4A314, {}, 0x77},
      {"0x09b4a314's second test, kind 52 against v0", 0x09b4a41c, {{R_V1, 52}, {R_V0, 52}},
       Cues{{PLAIN, 4, 96, 19}} + OTHERS_4A314 + CLOSING_4A314, {}, 0x77},
      {"0x09b4a314's second test, no match", 0x09b4a41c, {{R_V1, 62}, {R_V0, 52}, {R_A0, NOT_THE_ACTOR}},
       OTHERS_4A314 + CLOSING_4A314, {}, 0x77},
      {"0x09b4a314's 4/96/19 returns", 0x09b4a444, {{R_A0, NOT_THE_ACTOR}}, OTHERS_4A314 + CLOSING_4A314, {},
       0x77},
      {"0x09b4a314's other opening", 0x09b4a448, {{R_A0, ACTOR}}, OTHERS_4A314 + CLOSING_4A314, {}, 0x77},
      {"0x09b4a314's closing, kind-62 copy", 0x09b4a374, {}, Cues(CLOSING_4A314.begin() + 1, CLOSING_4A314.end()),
       {}, 0x77},
      {"0x09b4a314's closing, other copy", 0x09b4a494, {}, Cues(CLOSING_4A314.begin() + 1, CLOSING_4A314.end()),
       {}, 0x77},
      {"0x09b4a314's kind-62 jump", 0x09b4a414, {}, {}, {}, 0x77},
      {"0x09b4a314's other jump", 0x09b4a534, {}, {}, {}, 0x77},
      {"the block's last timeline here", 0x09b4aa04, {}, {{PLAIN, 92, 3, 27}}, {}, 0x77},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    // Seeded anew because cases that reach the bank store change it.
    psp_store_u32(ACTOR + 1036, 0x77);
    // These runs bypass dispatch(), which normally clears the records, so it has to be done here.
    clear();
    entry = c.entry;
    entry_regs = c.regs;
    run(ROUTER);
    EXPECT_EQ(cues, c.cues);
    EXPECT_EQ(bank_args(), c.bank_args);
    EXPECT_EQ(psp_load_u32(ACTOR + 1036), c.bank_word);
    // ROUTER lowered sp by 16, so reaching STACK_TOP proves that the resumed path went through the
    // exit and closed that frame, including the entries that play no cue.
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
}

}  // namespace
