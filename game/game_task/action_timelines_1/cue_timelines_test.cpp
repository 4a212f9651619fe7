// The timeline actors' sound timelines: the destructor, the sound step's kind routing and bank,
// the motion switch's range and jump, every case's cues in order for each kind it serves (drawn
// sounds from the weighted pick), the kinds-73-and-66 compare chain, and entries at resume points,
// list starts and the shared exit.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/game_task/globals.h"
#include "host/core/function_table.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs guest code for the sound timelines with its outgoing calls replaced by recorders, then
// compares the recorded calls with hand-written lists. A test writes a motion code, a kind or a
// table word into guest memory and runs the switch or the chain, or goes through ROUTER to start
// in the middle of a list. The fakes append to one shared vector in call order, so draws and cues
// end up interleaved just as the guest made them. That vector has to be cleared before a run, and
// the run helpers do this first.
constexpr u32 ACTOR = 0x08C00000;
// Passed in a1 to both the switch and the chain. The motion code is the halfword at offset 6 of
// it, which is ACTOR + 1942.
constexpr u32 BLOCK = ACTOR + 1936;
// Any distinctive value would do here: the fake pick only checks that this same pointer arrives in
// a0, and nothing in these tests reads memory behind it.
constexpr u32 SOUND_MANAGER = 0x08C40000;
// The sounds written out in the tables stay below 100, so an answer of 500 or more can only have
// come from a draw. A draw whose first sound is 60 gives 560.
constexpr u32 DRAWN = 500;  // the fake pick answers DRAWN + its first sound
// A host function stands at this guest address, so running it looks to the guest code like a
// normal call. It must lay out the stack the way the switch does, because the code it enters
// unwinds that frame itself.
constexpr u32 ROUTER = 0x08D00000;  // opens the switch's frame and enters a case at `entry`
// Placed in the jump table in the position of a real case. It has to undo the switch's frame as a
// real case's exit does, or the stack pointer and s0 would come back wrong.
constexpr u32 PROBE = 0x08D00100;   // a case that records what it finds and releases the frame
// Marks a fourth operand that was not passed. Since it takes part in the comparison, a
// three-operand cue matches only an expected entry that also leaves `d` out.
constexpr u32 NONE = 0xFFFFFFFF;

// PLAIN and EX tell the two cue functions apart, and PICK is a draw that plays nothing itself. The
// enum is unscoped over u32 so that the tables can put its names straight into `Cue::kind`.
enum : u32 { PLAIN = 0, EX = 1, PICK = 2 };

// One recorded call, with `a` to `d` holding a1, a2, a3 and t0. In a cue `a` is the frame and `b`
// the sound. In a PICK `a` is the first sound and `c` the second, with `b` and `d` the numbers
// passed along with them. {PICK, 60, 6, 61, 2} followed by {EX, 4, 560, 14, 5} is therefore a draw
// whose answer is used as the sound at frame 4.
struct Cue {
  u32 kind, a, b, c, d = NONE;
  bool operator==(const Cue&) const = default;
};
using Cues = std::vector<Cue>;

// Lets gtest print readable cues when two lists differ. It sits in the same namespace as Cue so
// that argument-dependent lookup finds it. The cast shows an absent fourth operand as -1 instead
// of 4294967295.
std::ostream& operator<<(std::ostream& o, const Cue& c) {
  return o << "{" << c.kind << " " << c.a << " " << c.b << " " << c.c << " " << static_cast<int>(c.d) << "}";
}

// What one jump target must play. When `split` is false, `others` is left empty and is not
// consulted, so `first` is expected for kinds 67, 87, 86 and 48 alike.
struct Case {
  u32 address;
  Cues first;   // every kind, or kinds 67 and 87
  Cues others;  // kinds 86 and 48 where `split`
  bool split;
};
// What the compare chain must play for one motion code. It needs no address, since the chain is
// run from its start and finds the list from the code alone.
struct Chain {
  u32 code;
  Cues cues;
};

// Keyed by the guest address of the case, not by motion code, because the test plants the address
// in the table itself. Order within a list matters and is call order, not frame order: the first
// case plays frame 314 and then frames 168 and 290. DRAWN + n stands for the answer to the draw
// whose first sound is n, so swapping two draws or feeding a cue from the wrong one breaks the
// match.
const Case CASES_A[] = {
    {0x09b291bc, {{PICK, 60, 6, 61, 2}, {EX, 4, DRAWN + 60, 14, 5}, {PICK, 62, 6, 60, 2}, {EX, 34, DRAWN + 62, 14, 5}, {PICK, 61, 6, 62, 2}, {EX, 90, DRAWN + 61, 14, 5}, {PICK, 60, 6, 61, 2}, {EX, 150, DRAWN + 60, 14, 5}, {PICK, 62, 6, 60, 2}, {EX, 222, DRAWN + 62, 14, 5}, {PICK, 61, 6, 62, 2}, {EX, 314, DRAWN + 61, 14, 5}, {PLAIN, 168, 4, 26}, {PLAIN, 290, 5, 21}}, {}, false},
    {0x09b29324, {{PICK, 60, 4, 61, 4}, {EX, 22, DRAWN + 60, 14, 5}, {PICK, 62, 4, 60, 4}, {EX, 64, DRAWN + 62, 14, 5}, {PICK, 15, 4, 17, 4}, {PLAIN, 50, DRAWN + 15, 2}, {PLAIN, 42, 0, 17}, {PLAIN, 84, 1, 21}, {PLAIN, 92, 0, 26}, {PLAIN, 32, 1, 30}}, {}, false},
    {0x09b29414, {{PICK, 60, 4, 61, 4}, {EX, 20, DRAWN + 60, 14, 5}, {PICK, 62, 4, 60, 4}, {EX, 72, DRAWN + 62, 14, 5}, {PICK, 15, 4, 17, 4}, {PLAIN, 50, DRAWN + 15, 2}, {PLAIN, 2, 0, 17}, {PLAIN, 60, 1, 21}, {PLAIN, 52, 0, 26}, {PLAIN, 8, 1, 30}}, {}, false},
    {0x09b29504, {{PICK, 60, 4, 61, 4}, {EX, 18, DRAWN + 60, 14, 5}, {PICK, 62, 6, 60, 2}, {EX, 64, DRAWN + 62, 14, 5}, {PICK, 15, 4, 17, 4}, {PLAIN, 36, DRAWN + 15, 2}, {PLAIN, 28, 0, 17}, {PLAIN, 40, 1, 21}, {PLAIN, 72, 0, 17}, {PLAIN, 84, 1, 21}, {PLAIN, 18, 0, 26}, {PLAIN, 32, 1, 30}, {PLAIN, 62, 0, 26}, {PLAIN, 78, 1, 30}}, {}, false},
    {0x09b29644, {{PICK, 60, 4, 61, 4}, {EX, 18, DRAWN + 60, 14, 5}, {PICK, 62, 6, 60, 2}, {EX, 64, DRAWN + 62, 14, 5}, {PICK, 15, 4, 17, 4}, {PLAIN, 36, DRAWN + 15, 2}, {PLAIN, 28, 0, 26}, {PLAIN, 40, 1, 30}, {PLAIN, 72, 0, 26}, {PLAIN, 84, 1, 30}, {PLAIN, 18, 0, 17}, {PLAIN, 32, 1, 21}, {PLAIN, 62, 0, 17}, {PLAIN, 78, 1, 21}}, {}, false},
    {0x09b29784, {{PICK, 63, 4, 64, 4}, {EX, 4, DRAWN + 63, 14, 5}, {PICK, 61, 6, 63, 2}, {EX, 46, DRAWN + 61, 14, 5}, {PLAIN, 2, 8, 10}, {PLAIN, 8, 9, 6}, {PLAIN, 12, 0, 26}, {PLAIN, 26, 1, 30}, {PLAIN, 44, 0, 26}, {PLAIN, 56, 1, 30}, {PLAIN, 18, 0, 17}, {PLAIN, 30, 1, 21}, {PLAIN, 52, 0, 17}, {PLAIN, 62, 1, 21}}, {}, false},
    {0x09b298bc, {{PICK, 63, 4, 64, 4}, {EX, 4, DRAWN + 63, 14, 5}, {PICK, 61, 6, 63, 2}, {EX, 46, DRAWN + 61, 14, 5}, {PLAIN, 2, 8, 6}, {PLAIN, 8, 9, 10}, {PLAIN, 12, 0, 17}, {PLAIN, 26, 1, 21}, {PLAIN, 44, 0, 17}, {PLAIN, 56, 1, 21}, {PLAIN, 18, 0, 26}, {PLAIN, 30, 1, 30}, {PLAIN, 54, 0, 26}, {PLAIN, 62, 1, 30}}, {}, false},
    {0x09b299f4, {{PICK, 60, 6, 61, 2}, {EX, 4, DRAWN + 60, 14, 5}, {PICK, 62, 6, 60, 2}, {EX, 34, DRAWN + 62, 14, 5}, {PICK, 61, 6, 62, 2}, {EX, 90, DRAWN + 61, 14, 5}, {PICK, 60, 6, 61, 2}, {EX, 150, DRAWN + 60, 14, 5}, {PICK, 62, 6, 60, 2}, {EX, 222, DRAWN + 62, 14, 5}, {PICK, 61, 6, 62, 2}, {EX, 314, DRAWN + 61, 14, 5}}, {}, false},
    {0x09b29b34, {{PLAIN, 44, 44, 14}, {PLAIN, 110, 36, 14}, {PLAIN, 110, 11, 2}, {PLAIN, 112, 18, 2}, {PLAIN, 32, 14, 2}, {PLAIN, 74, 16, 2}, {PLAIN, 36, 0, 26}, {PLAIN, 82, 1, 30}, {PLAIN, 98, 0, 17}, {PLAIN, 50, 1, 21}},
     {{PLAIN, 48, 44, 14}, {PLAIN, 94, 36, 14}, {PLAIN, 92, 11, 2}, {PLAIN, 32, 14, 2}, {PLAIN, 58, 16, 2}, {PLAIN, 12, 0, 26}, {PLAIN, 48, 1, 30}, {PLAIN, 36, 0, 17}, {PLAIN, 24, 1, 21}, {PLAIN, 134, 14, 2}, {PLAIN, 136, 44, 14}, {PLAIN, 108, 15, 10}, {PLAIN, 124, 17, 6}}, true},
    {0x09b29d24, {{PICK, 60, 4, 61, 4}, {PLAIN, 40, DRAWN + 60, 14}, {PICK, 60, 4, 61, 4}, {PLAIN, 110, DRAWN + 60, 14}, {PICK, 60, 4, 61, 4}, {PLAIN, 186, DRAWN + 60, 14}, {PLAIN, 6, 19, 2}, {PLAIN, 116, 0, 26}, {PLAIN, 158, 0, 17}, {PLAIN, 132, 1, 21}, {PLAIN, 174, 1, 30}, {PLAIN, 194, 20, 10}, {PLAIN, 196, 29, 6}, {PLAIN, 62, 16, 2}, {PLAIN, 88, 17, 2}, {PLAIN, 158, 14, 2}},
     {{PICK, 60, 4, 61, 4}, {PLAIN, 54, DRAWN + 60, 14}, {PLAIN, 6, 19, 2}, {PLAIN, 4, 18, 2}, {PLAIN, 8, 27, 2}, {PLAIN, 136, 14, 2}, {PLAIN, 182, 4, 17}, {PLAIN, 166, 5, 21}, {PLAIN, 148, 2, 26}, {PLAIN, 196, 5, 30}, {PLAIN, 98, 21, 10}, {PLAIN, 130, 4, 6}}, true},
    {0x09b29f9c, {{PICK, 60, 4, 61, 4}, {EX, 22, DRAWN + 60, 14, 5}, {PICK, 62, 4, 60, 4}, {EX, 64, DRAWN + 62, 14, 5}, {PICK, 16, 4, 17, 4}, {PLAIN, 10, DRAWN + 16, 2}, {PICK, 16, 4, 17, 4}, {PLAIN, 40, DRAWN + 16, 2}, {PLAIN, 34, 1, 30}, {PLAIN, 66, 1, 21}, {PLAIN, 62, 0, 26}, {PLAIN, 32, 0, 17}}, {}, false},
    {0x09b2a0bc, {{PICK, 60, 4, 61, 4}, {EX, 8, DRAWN + 60, 14, 5}, {PICK, 62, 6, 60, 2}, {EX, 72, DRAWN + 62, 14, 5}, {PICK, 16, 4, 17, 4}, {PLAIN, 30, DRAWN + 16, 2}, {PICK, 16, 4, 17, 4}, {PLAIN, 50, DRAWN + 16, 2}, {PICK, 16, 4, 17, 4}, {PLAIN, 86, DRAWN + 16, 2}, {PLAIN, 18, 0, 26}, {PLAIN, 46, 0, 17}, {PLAIN, 72, 0, 26}, {PLAIN, 96, 0, 17}, {PLAIN, 30, 1, 30}, {PLAIN, 52, 1, 21}, {PLAIN, 84, 1, 30}, {PLAIN, 106, 1, 21}}, {}, false},
    {0x09b2a25c, {{PICK, 60, 4, 61, 4}, {EX, 8, DRAWN + 60, 14, 5}, {PICK, 62, 6, 60, 2}, {EX, 72, DRAWN + 62, 14, 5}, {PICK, 16, 4, 17, 4}, {PLAIN, 30, DRAWN + 16, 2}, {PICK, 16, 4, 17, 4}, {PLAIN, 50, DRAWN + 16, 2}, {PICK, 16, 4, 17, 4}, {PLAIN, 86, DRAWN + 16, 2}, {PLAIN, 18, 0, 17}, {PLAIN, 46, 0, 26}, {PLAIN, 72, 0, 17}, {PLAIN, 96, 0, 26}, {PLAIN, 30, 1, 21}, {PLAIN, 52, 1, 30}, {PLAIN, 84, 1, 21}, {PLAIN, 106, 1, 30}}, {}, false},
    {0x09b2a3fc, {{PICK, 60, 3, 61, 3}, {EX, 4, DRAWN + 60, 14, 5}, {PLAIN, 52, 0, 17}, {PLAIN, 10, 1, 21}, {PLAIN, 2, 0, 26}, {PLAIN, 52, 1, 30}}, {}, false},
    {0x09b2a488, {{PICK, 60, 3, 61, 3}, {EX, 4, DRAWN + 60, 14, 5}, {PLAIN, 52, 0, 26}, {PLAIN, 10, 1, 30}, {PLAIN, 2, 0, 17}, {PLAIN, 52, 1, 21}}, {}, false},
    {0x09b2a514, {{PLAIN, 22, 36, 14}, {PLAIN, 18, 10, 2}, {PLAIN, 16, 18, 2}, {PLAIN, 54, 15, 10}, {PLAIN, 56, 17, 6}}, {}, false},
    {0x09b2a57c, {{EX, 4, 30, 14, 5}, {PLAIN, 4, 17, 26}, {PLAIN, 22, 9, 10}}, {}, false},
    {0x09b2a5c0, {{EX, 4, 31, 14, 5}, {PLAIN, 12, 12, 10}, {PLAIN, 20, 29, 10}, {PLAIN, 24, 22, 10}, {PLAIN, 58, 16, 2}, {PLAIN, 110, 17, 10}},
     {{EX, 4, 31, 14, 5}, {PLAIN, 12, 12, 10}, {PLAIN, 20, 29, 10}, {PLAIN, 58, 16, 2}, {PLAIN, 88, 9, 6}, {PLAIN, 110, 17, 10}}, true},
    {0x09b2a6dc, {{PLAIN, 22, 2, 17}, {PLAIN, 6, 3, 21}, {PLAIN, 24, 3, 30}, {PLAIN, 2, 2, 26}}, {}, false},
    {0x09b2a730, {{PLAIN, 4, 32, 14}, {PLAIN, 88, 16, 2}, {PLAIN, 12, 12, 10}, {PLAIN, 22, 29, 10}, {PLAIN, 26, 22, 10}, {PLAIN, 40, 2, 26}, {PLAIN, 84, 0, 26}, {PLAIN, 22, 2, 17}, {PLAIN, 60, 0, 17}, {PLAIN, 46, 1, 21}, {PLAIN, 102, 5, 21}, {PLAIN, 22, 3, 30}, {PLAIN, 68, 1, 30}},
     {{PLAIN, 4, 32, 14}, {PLAIN, 88, 16, 2}, {PLAIN, 12, 12, 10}, {PLAIN, 22, 29, 10}, {PLAIN, 26, 9, 6}, {PLAIN, 88, 8, 6}, {PLAIN, 116, 9, 10}, {PLAIN, 40, 2, 26}, {PLAIN, 84, 0, 26}, {PLAIN, 22, 2, 17}, {PLAIN, 60, 0, 17}, {PLAIN, 46, 1, 21}, {PLAIN, 102, 5, 21}, {PLAIN, 22, 3, 30}, {PLAIN, 68, 1, 30}}, true},
    {0x09b2a984, {{PLAIN, 22, 2, 26}, {PLAIN, 6, 3, 30}, {PLAIN, 24, 3, 21}, {PLAIN, 2, 2, 17}}, {}, false},
    {0x09b2a9d8, {{PLAIN, 4, 32, 14}, {PLAIN, 88, 16, 2}, {PLAIN, 12, 12, 6}, {PLAIN, 22, 29, 6}, {PLAIN, 26, 22, 6}, {PLAIN, 40, 2, 17}, {PLAIN, 84, 0, 17}, {PLAIN, 22, 2, 26}, {PLAIN, 60, 0, 26}, {PLAIN, 46, 1, 30}, {PLAIN, 102, 5, 30}, {PLAIN, 22, 3, 21}, {PLAIN, 68, 1, 21}},
     {{PLAIN, 4, 32, 14}, {PLAIN, 88, 16, 2}, {PLAIN, 12, 12, 6}, {PLAIN, 22, 29, 6}, {PLAIN, 26, 9, 10}, {PLAIN, 88, 8, 10}, {PLAIN, 116, 9, 6}, {PLAIN, 40, 2, 17}, {PLAIN, 84, 0, 17}, {PLAIN, 22, 2, 26}, {PLAIN, 60, 0, 26}, {PLAIN, 46, 1, 30}, {PLAIN, 102, 5, 30}, {PLAIN, 22, 3, 21}, {PLAIN, 68, 1, 21}}, true},
    {0x09b2ac2c, {{PLAIN, 4, 30, 14}, {PLAIN, 4, 17, 17}, {PLAIN, 22, 9, 6}}, {}, false},
    {0x09b2ac6c, {{EX, 4, 31, 14, 5}, {PLAIN, 12, 12, 6}, {PLAIN, 20, 29, 6}, {PLAIN, 24, 22, 6}, {PLAIN, 58, 16, 2}, {PLAIN, 110, 17, 6}},
     {{EX, 4, 31, 14, 5}, {PLAIN, 12, 12, 6}, {PLAIN, 20, 29, 6}, {PLAIN, 58, 16, 2}, {PLAIN, 88, 9, 10}, {PLAIN, 110, 17, 6}}, true},
    {0x09b2ad88, {{PLAIN, 4, 33, 14}, {PICK, 67, 6, 66, 2}, {EX, 140, DRAWN + 67, 14, 5}, {PICK, 66, 6, 67, 2}, {EX, 188, DRAWN + 66, 14, 5}}, {}, false},
    {0x09b2ae08, {{PLAIN, 12, 34, 14}, {PLAIN, 58, 14, 2}, {PLAIN, 102, 13, 2}, {PLAIN, 126, 8, 10}, {PLAIN, 128, 9, 6}}, {}, false},
    {0x09b2ae70, {{PICK, 66, 6, 67, 2}, {EX, 10, DRAWN + 66, 14, 5}, {PLAIN, 78, 33, 14}, {PLAIN, 16, 14, 2}, {PLAIN, 98, 14, 2}}, {}, false},
    {0x09b2aee8, {{PLAIN, 94, 44, 14}, {PLAIN, 4, 27, 2}, {PLAIN, 2, 26, 2}, {PLAIN, 16, 22, 10}, {PLAIN, 28, 22, 6}, {PLAIN, 26, 29, 10}, {PLAIN, 34, 29, 6}, {PLAIN, 92, 6, 26}, {PLAIN, 100, 4, 17}, {PLAIN, 136, 3, 21}, {PLAIN, 144, 1, 30}, {PLAIN, 134, 0, 26}, {PLAIN, 156, 0, 17}, {PLAIN, 180, 1, 21}, {PLAIN, 42, 15, 2}, {PLAIN, 66, 15, 2}, {PLAIN, 88, 15, 2}, {PLAIN, 158, 14, 2}, {PLAIN, 82, 25, 2}, {PLAIN, 122, 26, 2}, {PLAIN, 118, 22, 10}, {PLAIN, 130, 22, 6}, {PLAIN, 122, 29, 10}, {PLAIN, 138, 29, 6}},
     {{PLAIN, 126, 44, 14}, {PLAIN, 10, 26, 2}, {PLAIN, 8, 15, 2}, {PLAIN, 42, 15, 2}, {PLAIN, 66, 15, 2}, {PLAIN, 88, 15, 2}, {PLAIN, 158, 14, 2}, {PLAIN, 82, 25, 10}, {PLAIN, 122, 25, 10}, {PLAIN, 98, 7, 30}, {PLAIN, 118, 6, 26}, {PLAIN, 168, 1, 30}, {PLAIN, 198, 0, 26}}, true},
    {0x09b2b1f0, {{PLAIN, 6, 35, 14}, {PLAIN, 6, 14, 2}, {PLAIN, 46, 16, 2}, {PLAIN, 72, 16, 2}, {PLAIN, 90, 16, 2}, {PLAIN, 104, 17, 2}, {PLAIN, 120, 16, 2}, {PLAIN, 136, 16, 2}, {PLAIN, 154, 17, 2}, {PLAIN, 168, 15, 2}}, {}, false},
    {0x09b2b2bc, {{PICK, 63, 4, 64, 4}, {EX, 4, DRAWN + 63, 14, 5}, {PLAIN, 2, 2, 26}, {PLAIN, 18, 2, 17}, {PLAIN, 36, 3, 21}, {PLAIN, 16, 3, 30}}, {}, false},
};

// Same form as the table above. The entry for 0x09b2b3ac holds its list without the four extra
// cues that the actor's byte pair 3, 31 puts in front, and the pair test looks it up here to build
// its expectation. An entry that splits can differ by a single cue: 0x09b2b9a4 has sound 0 at
// frame 43 in one list and at frame 94 in the other.
const Case CASES_B[] = {
    {0x09b2b348, {{PICK, 60, 6, 61, 2}, {EX, 4, DRAWN + 60, 14, 5}, {PLAIN, 36, 0, 17}, {PLAIN, 42, 17, 2}}, {}, false},
    {0x09b2b3ac, {{PLAIN, 4, 35, 14}, {PLAIN, 78, 36, 14}, {PLAIN, 80, 24, 14}, {PLAIN, 4, 15, 2}, {PLAIN, 42, 16, 2}, {PLAIN, 18, 9, 10}, {PLAIN, 24, 13, 6}, {PLAIN, 18, 1, 30}, {PLAIN, 36, 0, 17}}, {}, false},
    {0x09b2b4d4, {{PLAIN, 8, 30, 14}, {PLAIN, 60, 43, 14}, {PICK, 60, 4, 61, 4}, {EX, 150, DRAWN + 60, 14, 5}, {PLAIN, 4, 16, 2}, {PLAIN, 126, 14, 2}, {PLAIN, 62, 12, 10}, {PLAIN, 66, 22, 10}, {PLAIN, 70, 18, 10}, {PLAIN, 12, 2, 26}, {PLAIN, 46, 2, 17}, {PLAIN, 32, 3, 30}, {PLAIN, 24, 3, 21}},
     {{PLAIN, 4, 54, 14}, {PLAIN, 56, 14, 2}, {PLAIN, 50, 29, 10}, {PLAIN, 48, 9, 10}, {PLAIN, 48, 8, 6}, {PLAIN, 12, 2, 26}, {PLAIN, 50, 6, 26}, {PLAIN, 66, 3, 30}, {PLAIN, 36, 3, 21}, {PLAIN, 56, 6, 17}}, true},
    {0x09b2b6d0, {{PLAIN, 8, 30, 14}, {PLAIN, 60, 43, 14}, {PICK, 60, 4, 61, 4}, {EX, 150, DRAWN + 60, 14, 5}, {PLAIN, 4, 16, 2}, {PLAIN, 126, 14, 2}, {PLAIN, 62, 12, 6}, {PLAIN, 66, 22, 6}, {PLAIN, 70, 18, 6}, {PLAIN, 12, 2, 17}, {PLAIN, 46, 2, 26}, {PLAIN, 32, 3, 21}, {PLAIN, 24, 3, 30}},
     {{PLAIN, 8, 53, 14}, {PLAIN, 138, 42, 14}, {PLAIN, 4, 21, 10}, {PLAIN, 80, 14, 2}, {PLAIN, 118, 2, 26}, {PLAIN, 140, 3, 30}, {PLAIN, 130, 2, 21}, {PLAIN, 150, 0, 17}}, true},
    {0x09b2b8a4, {{PLAIN, 2, 43, 14}, {PLAIN, 44, 31, 14}, {PLAIN, 4, 14, 2}, {PLAIN, 44, 22, 10}, {PLAIN, 52, 22, 6}, {PLAIN, 50, 29, 10}, {PLAIN, 56, 29, 6}},
     {{PLAIN, 2, 43, 14}, {PLAIN, 44, 31, 14}, {PLAIN, 4, 14, 2}, {PLAIN, 44, 22, 10}}, true},
    {0x09b2b9a4, {{PLAIN, 20, 32, 14}, {PLAIN, 12, 22, 10}, {PLAIN, 22, 22, 6}, {PLAIN, 20, 13, 10}, {PLAIN, 30, 13, 6}, {PLAIN, 28, 20, 2}, {PLAIN, 60, 14, 2}, {PLAIN, 60, 16, 2}, {PLAIN, 43, 0, 17}, {PLAIN, 110, 16, 2}},
     {{PLAIN, 20, 32, 14}, {PLAIN, 12, 22, 10}, {PLAIN, 22, 22, 6}, {PLAIN, 20, 13, 10}, {PLAIN, 30, 13, 6}, {PLAIN, 28, 20, 2}, {PLAIN, 60, 14, 2}, {PLAIN, 60, 16, 2}, {PLAIN, 94, 0, 17}, {PLAIN, 110, 16, 2}}, true},
    {0x09b2bb58, {{PLAIN, 41, 31, 14}, {PLAIN, 44, 14, 2}, {PLAIN, 38, 5, 21}},
     {{PLAIN, 41, 31, 14}, {PLAIN, 44, 14, 2}, {PLAIN, 12, 2, 17}, {PLAIN, 12, 1, 30}, {PLAIN, 46, 0, 26}, {PLAIN, 32, 1, 21}}, true},
    {0x09b2bc30, {{PICK, 60, 4, 61, 4}, {PLAIN, 4, DRAWN + 60, 14}, {PLAIN, 18, 2, 17}, {PLAIN, 36, 3, 21}, {PLAIN, 14, 3, 30}, {PLAIN, 2, 2, 26}},
     {{PICK, 60, 4, 61, 4}, {PLAIN, 4, DRAWN + 60, 14}, {PICK, 61, 4, 62, 4}, {PLAIN, 40, DRAWN + 61, 14}, {PLAIN, 28, 2, 17}, {PLAIN, 58, 3, 21}, {PLAIN, 24, 3, 30}, {PLAIN, 64, 2, 26}}, true},
    {0x09b2bd88, {{PICK, 63, 4, 64, 4}, {PLAIN, 4, DRAWN + 63, 14}, {PICK, 64, 4, 61, 4}, {PLAIN, 30, DRAWN + 64, 14}, {PLAIN, 2, 2, 17}, {PLAIN, 42, 3, 21}, {PLAIN, 4, 3, 30}, {PLAIN, 36, 2, 26}},
     {{PICK, 63, 4, 64, 4}, {PLAIN, 4, DRAWN + 63, 14}, {PICK, 64, 4, 61, 4}, {PLAIN, 40, DRAWN + 64, 14}, {PLAIN, 2, 2, 17}, {PLAIN, 24, 3, 21}, {PLAIN, 4, 3, 30}, {PLAIN, 22, 2, 26}}, true},
    {0x09b2bf10, {{PLAIN, 26, 44, 14}, {PLAIN, 74, 31, 14}, {PLAIN, 78, 12, 6}, {PLAIN, 84, 22, 6}, {PLAIN, 82, 29, 6}, {PLAIN, 48, 2, 17}, {PLAIN, 62, 3, 21}, {PLAIN, 78, 2, 17}, {PLAIN, 62, 3, 21}, {PLAIN, 52, 2, 30}, {PLAIN, 60, 3, 26}, {PLAIN, 76, 2, 30}, {PLAIN, 84, 3, 26}},
     {{PLAIN, 26, 44, 14}, {PLAIN, 74, 31, 14}, {PLAIN, 80, 22, 6}, {PLAIN, 106, 13, 6}, {PLAIN, 48, 2, 17}, {PLAIN, 62, 3, 21}, {PLAIN, 78, 2, 17}, {PLAIN, 62, 3, 21}, {PLAIN, 52, 2, 30}, {PLAIN, 60, 3, 26}, {PLAIN, 76, 2, 30}, {PLAIN, 84, 3, 26}}, true},
    {0x09b2c128, {{PLAIN, 6, 26, 2}, {PLAIN, 6, 27, 2}, {PLAIN, 14, 18, 14}, {PLAIN, 48, 25, 2}, {PLAIN, 60, 26, 2}, {PLAIN, 18, 22, 6}, {PLAIN, 32, 22, 10}},
     {{PLAIN, 6, 26, 2}, {PLAIN, 6, 27, 2}, {PLAIN, 14, 18, 14}, {PLAIN, 48, 25, 2}, {PLAIN, 60, 26, 2}}, true},
    {0x09b2c23c, {{PLAIN, 26, 44, 14}, {PLAIN, 74, 31, 14}, {PLAIN, 78, 12, 10}, {PLAIN, 84, 22, 10}, {PLAIN, 82, 29, 10}, {PLAIN, 48, 2, 26}, {PLAIN, 62, 3, 30}, {PLAIN, 78, 2, 26}, {PLAIN, 62, 3, 30}, {PLAIN, 52, 2, 21}, {PLAIN, 60, 3, 17}, {PLAIN, 76, 2, 21}, {PLAIN, 84, 3, 17}},
     {{PLAIN, 26, 44, 14}, {PLAIN, 74, 31, 14}, {PLAIN, 80, 22, 10}, {PLAIN, 106, 13, 10}, {PLAIN, 48, 2, 26}, {PLAIN, 62, 3, 30}, {PLAIN, 78, 2, 26}, {PLAIN, 62, 3, 30}, {PLAIN, 52, 2, 21}, {PLAIN, 60, 3, 17}, {PLAIN, 76, 2, 21}, {PLAIN, 84, 3, 17}}, true},
    {0x09b2c454, {{EX, 70, 30, 14, 5}, {EX, 172, 34, 14, 5}, {PLAIN, 26, 25, 2}, {PLAIN, 34, 25, 2}, {PLAIN, 56, 26, 2}, {PLAIN, 168, 2, 26}, {PLAIN, 172, 2, 26}, {PLAIN, 76, 14, 2}, {PLAIN, 144, 16, 2}, {PLAIN, 174, 20, 2}, {PLAIN, 176, 14, 2}, {PLAIN, 178, 15, 2}, {PLAIN, 180, 16, 2}, {PLAIN, 182, 17, 2}}, {}, false},
    {0x09b2c578, {{PLAIN, 74, 55, 14}, {PLAIN, 114, 56, 14}, {PLAIN, 166, 56, 14}, {PLAIN, 76, 16, 2}, {PLAIN, 112, 16, 2}, {PLAIN, 30, 13, 6}, {PLAIN, 38, 13, 10}, {PLAIN, 86, 13, 6}, {PLAIN, 94, 13, 10}, {PLAIN, 128, 13, 6}, {PLAIN, 134, 13, 10}, {PLAIN, 190, 13, 6}, {PLAIN, 184, 13, 10}}, {}, false},
    {0x09b2c680, {{PLAIN, 4, 42, 14}, {PICK, 60, 6, 61, 2}, {EX, 152, DRAWN + 60, 14, 5}, {PICK, 61, 2, 62, 6}, {EX, 222, DRAWN + 61, 14, 5}, {PLAIN, 26, 15, 2}, {PLAIN, 48, 14, 2}, {PLAIN, 26, 9, 6}, {PLAIN, 28, 13, 10}, {PLAIN, 106, 2, 17}, {PLAIN, 108, 8, 6}, {PLAIN, 110, 9, 10}, {PLAIN, 166, 0, 26}, {PLAIN, 212, 0, 26}}, {}, false},
    {0x09b2c7b4, {{PLAIN, 40, 15, 2}, {PLAIN, 88, 54, 14}, {PLAIN, 268, 55, 14}, {PICK, 60, 6, 61, 2}, {EX, 152, DRAWN + 60, 14, 5}, {PICK, 61, 2, 62, 6}, {EX, 222, DRAWN + 61, 14, 5}, {PICK, 60, 2, 61, 6}, {EX, 282, DRAWN + 60, 14, 5}, {PLAIN, 92, 17, 2}, {PLAIN, 270, 14, 2}}, {}, false},
    {0x09b2c8b8, {{PLAIN, 30, 56, 14}, {PICK, 64, 4, 61, 4}, {EX, 64, DRAWN + 64, 14, 5}, {PICK, 60, 4, 61, 4}, {EX, 114, DRAWN + 60, 14, 5}, {PLAIN, 404, 23, 14}, {PLAIN, 470, 23, 14}, {PLAIN, 518, 23, 14}, {PICK, 63, 4, 64, 4}, {EX, 500, DRAWN + 63, 14, 5}, {PICK, 64, 4, 61, 4}, {EX, 540, DRAWN + 64, 14, 5}, {PICK, 63, 4, 64, 4}, {EX, 580, DRAWN + 63, 14, 5}, {PICK, 64, 4, 61, 4}, {EX, 620, DRAWN + 64, 14, 5}, {PLAIN, 286, 29, 6}, {PLAIN, 228, 13, 10}, {PLAIN, 252, 29, 10}, {PLAIN, 372, 21, 6}, {PLAIN, 374, 17, 10}, {PLAIN, 448, 17, 6}, {PLAIN, 480, 17, 10}, {PLAIN, 168, 2, 17}, {PLAIN, 266, 1, 21}, {PLAIN, 662, 1, 21}, {PLAIN, 704, 2, 17}, {PLAIN, 192, 1, 30}, {PLAIN, 220, 0, 26}, {PLAIN, 680, 0, 26}, {PLAIN, 718, 3, 30}, {PLAIN, 690, 16, 2}}, {}, false},
    {0x09b2cb84, {{PLAIN, 4, 30, 14}, {PLAIN, 32, 25, 6}, {PLAIN, 36, 25, 10}, {PLAIN, 54, 25, 6}, {PLAIN, 66, 25, 10}, {PLAIN, 80, 25, 6}, {PLAIN, 90, 25, 10}, {PLAIN, 104, 25, 6}, {PLAIN, 130, 26, 2}, {PLAIN, 160, 26, 2}, {PLAIN, 24, 6, 26}, {PLAIN, 48, 7, 30}, {PLAIN, 38, 1, 21}, {PLAIN, 56, 2, 17}, {PLAIN, 26, 14, 2}, {PLAIN, 48, 16, 2}, {PLAIN, 70, 14, 2}, {PLAIN, 90, 14, 2}, {PLAIN, 110, 14, 2}, {PLAIN, 130, 14, 2}}, {}, false},
    {0x09b2cd18, {{EX, 14, 53, 14, 5}, {PICK, 60, 4, 61, 4}, {EX, 64, DRAWN + 60, 14, 5}, {PLAIN, 4, 5, 21}, {PLAIN, 6, 7, 30}, {PLAIN, 4, 4, 26}, {PLAIN, 6, 6, 17}, {PLAIN, 18, 14, 2}, {PLAIN, 20, 17, 2}, {PLAIN, 40, 16, 2}}, {}, false},
    {0x09b2cdf4, {{PLAIN, 18, 44, 14}, {PLAIN, 108, 44, 14}, {PLAIN, 4, 14, 2}, {PLAIN, 56, 17, 2}, {PLAIN, 82, 17, 2}, {PLAIN, 108, 10, 2}}, {}, false},
    {0x09b2ce70, {{PLAIN, 2, 78, 14}, {PICK, 66, 4, 67, 4}, {EX, 110, DRAWN + 66, 14, 5}, {PLAIN, 14, 7, 21}, {PLAIN, 58, 3, 21}, {PLAIN, 74, 3, 30}, {PLAIN, 42, 0, 26}, {PLAIN, 96, 0, 17}, {PLAIN, 46, 21, 6}, {PLAIN, 56, 29, 10}, {PLAIN, 26, 16, 2}, {PLAIN, 26, 17, 2}, {PLAIN, 54, 14, 2}}, {}, false},
    {0x09b2cf84, {{PLAIN, 2, 77, 14}, {PICK, 60, 4, 61, 4}, {EX, 118, DRAWN + 60, 14, 5}, {PLAIN, 56, 29, 10}, {PLAIN, 46, 0, 17}, {PLAIN, 84, 3, 30}, {PLAIN, 28, 14, 2}, {PLAIN, 84, 16, 2}}, {}, false},
    {0x09b2d034, {{PICK, 78, 4, 79, 4}, {PLAIN, 4, DRAWN + 78, 14}, {PLAIN, 28, 19, 2}, {PLAIN, 36, 29, 6}, {PLAIN, 50, 14, 2}}, {}, false},
    {0x09b2d0a8, {{PLAIN, 4, 49, 14}, {PLAIN, 12, 14, 2}, {PLAIN, 4, 0, 17}, {PLAIN, 52, 0, 17}, {PLAIN, 2, 1, 21}, {PLAIN, 38, 1, 21}, {PLAIN, 4, 15, 6}, {PLAIN, 54, 15, 6}}, {}, false},
    {0x09b2d14c, {{PLAIN, 4, 14, 2}, {PLAIN, 14, 0, 17}, {PLAIN, 16, 91, 14}, {PLAIN, 130, 92, 14}, {PLAIN, 40, 17, 2}, {PLAIN, 60, 17, 2}, {PLAIN, 86, 17, 2}, {PLAIN, 110, 17, 2}, {PLAIN, 130, 17, 2}, {PLAIN, 148, 17, 2}, {PLAIN, 182, 17, 2}, {PLAIN, 202, 17, 2}}, {}, false},
    {0x09b2d240, {{PLAIN, 2, 38, 14}, {PLAIN, 36, 14, 2}}, {}, false},
    {0x09b2d26c, {{PLAIN, 46, 38, 14}, {PLAIN, 4, 19, 2}, {PLAIN, 24, 29, 10}, {PLAIN, 46, 14, 2}}, {}, false},
    {0x09b2d2c0, {{PLAIN, 2, 40, 14}, {PLAIN, 136, 33, 14}, {PLAIN, 68, 14, 2}, {PLAIN, 158, 19, 2}, {PLAIN, 168, 18, 6}, {PLAIN, 174, 29, 10}, {PLAIN, 58, 1, 30}, {PLAIN, 69, 1, 21}, {PLAIN, 238, 15, 21}, {PLAIN, 300, 15, 21}, {PLAIN, 364, 17, 21}}, {}, false},
    {0x09b2d3a0, {{PICK, 77, 4, 79, 4}, {PLAIN, 4, DRAWN + 77, 14}, {PLAIN, 64, 19, 2}, {PLAIN, 92, 16, 2}, {PLAIN, 114, 16, 2}, {PLAIN, 166, 14, 2}, {PLAIN, 70, 29, 6}, {PLAIN, 74, 29, 10}, {PLAIN, 98, 21, 6}, {PLAIN, 108, 21, 10}, {PLAIN, 54, 0, 26}, {PLAIN, 76, 1, 30}, {PLAIN, 90, 2, 26}, {PLAIN, 100, 3, 30}, {PLAIN, 118, 2, 26}, {PLAIN, 126, 3, 30}, {PLAIN, 142, 2, 26}, {PLAIN, 150, 3, 30}, {PLAIN, 182, 3, 30}, {PLAIN, 204, 0, 26}, {PLAIN, 82, 1, 30}, {PLAIN, 52, 0, 17}, {PLAIN, 48, 1, 21}, {PLAIN, 84, 3, 21}, {PLAIN, 98, 2, 17}, {PLAIN, 104, 3, 21}, {PLAIN, 124, 2, 17}, {PLAIN, 134, 3, 21}, {PLAIN, 148, 2, 17}, {PLAIN, 156, 3, 21}, {PLAIN, 192, 0, 17}, {PLAIN, 218, 1, 21}, {PLAIN, 192, 9, 6}, {PLAIN, 194, 13, 10}}, {}, false},
    {0x09b2d658, {{PICK, 66, 6, 67, 2}, {PLAIN, 4, DRAWN + 66, 14}, {PICK, 67, 2, 67, 6}, {PLAIN, 66, DRAWN + 67, 14}, {PLAIN, 12, 0, 17}, {PLAIN, 32, 1, 21}, {PLAIN, 42, 6, 26}, {PLAIN, 22, 7, 30}, {PLAIN, 26, 13, 6}, {PLAIN, 56, 16, 6}, {PLAIN, 66, 20, 10}, {PLAIN, 60, 14, 2}}, {}, false},
    {0x09b2d760, {{PICK, 78, 4, 79, 4}, {PLAIN, 4, DRAWN + 78, 14}, {PLAIN, 28, 19, 2}, {PLAIN, 36, 29, 10}, {PLAIN, 50, 14, 2}}, {}, false},
    {0x09b2d7d4, {{PLAIN, 4, 49, 14}, {PLAIN, 12, 14, 2}, {PLAIN, 4, 0, 26}, {PLAIN, 52, 0, 26}, {PLAIN, 2, 1, 30}, {PLAIN, 38, 1, 30}, {PLAIN, 4, 15, 10}, {PLAIN, 54, 15, 10}}, {}, false},
    {0x09b2d878, {{PICK, 66, 6, 67, 2}, {PLAIN, 4, DRAWN + 66, 14}, {PICK, 66, 2, 67, 6}, {PLAIN, 66, DRAWN + 66, 14}, {PLAIN, 12, 0, 26}, {PLAIN, 32, 1, 30}, {PLAIN, 42, 6, 17}, {PLAIN, 22, 7, 21}, {PLAIN, 26, 13, 10}, {PLAIN, 56, 16, 10}, {PLAIN, 66, 20, 6}, {PLAIN, 60, 14, 2}}, {}, false},
    {0x09b2d980, {{PLAIN, 4, 78, 14}, {PLAIN, 80, 49, 14}, {PLAIN, 198, 55, 14}, {PLAIN, 48, 0, 17}, {PLAIN, 88, 0, 26}, {PLAIN, 126, 0, 17}, {PLAIN, 156, 0, 26}, {PLAIN, 60, 1, 30}, {PLAIN, 94, 1, 21}, {PLAIN, 134, 1, 30}, {PLAIN, 174, 1, 21}, {PLAIN, 18, 15, 2}, {PLAIN, 58, 14, 2}, {PLAIN, 88, 17, 2}, {PLAIN, 174, 14, 2}},
     {{PLAIN, 4, 78, 14}, {PLAIN, 80, 49, 14}, {PICK, 60, 4, 62, 4}, {PLAIN, 198, DRAWN + 60, 14}, {PLAIN, 122, 18, 2}, {PLAIN, 58, 14, 2}, {PLAIN, 18, 1, 30}, {PLAIN, 68, 5, 30}, {PLAIN, 96, 0, 26}, {PLAIN, 48, 6, 17}, {PLAIN, 116, 1, 21}, {PLAIN, 118, 29, 6}, {PLAIN, 128, 29, 10}}, true},
    {0x09b2dbdc, {{PLAIN, 4, 34, 14}, {PICK, 60, 4, 62, 4}, {PLAIN, 66, DRAWN + 60, 14}, {PLAIN, 28, 16, 2}, {PLAIN, 92, 14, 2}, {PLAIN, 4, 13, 6}, {PLAIN, 16, 21, 10}, {PLAIN, 90, 15, 6}, {PLAIN, 94, 16, 10}}, {}, false},
    {0x09b2dc9c, {{PLAIN, 14, 55, 14}, {PLAIN, 4, 16, 2}, {PLAIN, 4, 14, 2}}, {}, false},
    {0x09b2dcdc, {{PLAIN, 18, 55, 14}, {PLAIN, 4, 16, 2}, {PLAIN, 4, 14, 2}, {PLAIN, 22, 0, 17}, {PLAIN, 42, 1, 30}, {PLAIN, 60, 0, 26}, {PLAIN, 64, 1, 21}}, {}, false},
    {0x09b2dd6c, {{PLAIN, 22, 53, 14}, {PLAIN, 20, 18, 10}, {PLAIN, 34, 16, 2}}, {}, false},
    {0x09b2ddac, {{PLAIN, 22, 53, 14}, {PLAIN, 20, 18, 6}, {PLAIN, 34, 16, 2}}, {}, false},
    {0x09b2ddec, {{PLAIN, 4, 82, 14}, {PLAIN, 8, 15, 2}, {PLAIN, 32, 14, 2}, {PLAIN, 72, 15, 2}, {PLAIN, 16, 9, 6}, {PLAIN, 18, 13, 10}, {PLAIN, 48, 8, 6}, {PLAIN, 56, 9, 10}, {PLAIN, 58, 6, 17}, {PLAIN, 50, 7, 30}, {PLAIN, 86, 6, 26}, {PLAIN, 100, 7, 21}}, {}, false},
    {0x09b2dee0, {{PICK, 72, 4, 83, 4}, {PLAIN, 14, DRAWN + 72, 14}, {PLAIN, 12, 21, 10}, {PLAIN, 16, 17, 2}, {PLAIN, 40, 6, 17}, {PLAIN, 36, 6, 26}, {PICK, 72, 4, 83, 4}, {PLAIN, 62, DRAWN + 72, 14}, {PLAIN, 60, 21, 10}, {PLAIN, 64, 17, 2}, {PLAIN, 90, 6, 17}, {PLAIN, 86, 6, 26}}, {}, false},
    {0x09b2dfe8, {{PLAIN, 14, 32, 14}, {PLAIN, 142, 53, 14}, {PLAIN, 28, 16, 2}, {PLAIN, 38, 29, 10}, {PLAIN, 68, 7, 30}, {PLAIN, 72, 6, 17}, {PLAIN, 40, 10, 2}, {PLAIN, 82, 18, 2}, {PLAIN, 86, 19, 2}, {PLAIN, 92, 14, 2}, {PLAIN, 104, 16, 2}, {PLAIN, 128, 14, 2}, {PLAIN, 164, 13, 10}, {PLAIN, 168, 13, 6}}, {}, false},
    {0x09b2e104, {{PLAIN, 4, 42, 14}, {PLAIN, 40, 35, 14}, {PLAIN, 68, 6, 26}, {PLAIN, 108, 6, 17}, {PLAIN, 8, 15, 2}, {PLAIN, 112, 14, 2}, {PLAIN, 184, 69, 2}, {PLAIN, 148, 26, 2}, {PLAIN, 156, 16, 2}, {PLAIN, 180, 25, 2}, {PLAIN, 188, 17, 2}}, {}, false},
    {0x09b2e1e4, {{PLAIN, 68, 0, 26}, {PLAIN, 68, 1, 30}, {PLAIN, 94, 0, 21}, {PLAIN, 106, 1, 17}}, {}, false},
    {0x09b2e238, {{PICK, 55, 6, 56, 2}, {PLAIN, 10, DRAWN + 55, 14}, {PICK, 55, 2, 56, 6}, {PLAIN, 44, DRAWN + 55, 14}, {PLAIN, 4, 16, 2}, {PLAIN, 22, 17, 2}, {PLAIN, 36, 16, 2}, {PLAIN, 54, 17, 2}, {PLAIN, 76, 14, 2}, {PLAIN, 38, 0, 26}, {PLAIN, 78, 1, 17}}, {}, false},
    {0x09b2e32c, {{PLAIN, 6, 35, 14}, {PLAIN, 342, 44, 14}, {PLAIN, 6, 14, 2}, {PLAIN, 100, 15, 2}, {PLAIN, 150, 16, 2}, {PLAIN, 170, 17, 2}, {PLAIN, 204, 15, 2}, {PLAIN, 222, 16, 2}, {PLAIN, 248, 17, 2}, {PLAIN, 272, 15, 2}, {PLAIN, 296, 16, 2}, {PLAIN, 320, 17, 2}, {PLAIN, 342, 15, 2}}, {}, false},
};

// Only codes that have a list appear, so the numbering has gaps, such as 1004 and 1017, which the
// chain test uses as codes that must stay silent. Different codes may share a list: 1018 and 1024
// expect the same three cues. No entry here uses the extended cue, so a call to it from the chain
// would show up as a mismatch.
const Chain CHAIN[] = {
    {1001, {{PICK, 10, 2, 11, 3}, {PLAIN, 14, DRAWN + 10, 14}, {PICK, 11, 2, 12, 2}, {PLAIN, 60, DRAWN + 11, 14}, {PICK, 12, 3, 10, 2}, {PLAIN, 120, DRAWN + 12, 14}, {PICK, 10, 3, 11, 2}, {PLAIN, 180, DRAWN + 10, 14}, {PICK, 11, 2, 12, 2}, {PLAIN, 240, DRAWN + 11, 14}, {PLAIN, 168, 4, 26}, {PLAIN, 290, 5, 21}}},
    {1002, {{PICK, 10, 2, 11, 2}, {PLAIN, 4, DRAWN + 10, 14}, {PICK, 11, 2, 12, 2}, {PLAIN, 38, DRAWN + 11, 14}, {PICK, 12, 2, 10, 2}, {PLAIN, 70, DRAWN + 12, 14}, {PLAIN, 40, 0, 17}, {PLAIN, 92, 1, 21}}},
    {1003, {{PICK, 10, 2, 11, 2}, {PLAIN, 4, DRAWN + 10, 14}, {PICK, 11, 2, 12, 2}, {PLAIN, 38, DRAWN + 11, 14}, {PICK, 12, 2, 10, 2}, {PLAIN, 70, DRAWN + 12, 14}, {PLAIN, 98, 0, 17}, {PLAIN, 48, 1, 21}, {PLAIN, 12, 1, 30}}},
    {1005, {{PICK, 10, 4, 11, 4}, {PLAIN, 24, DRAWN + 10, 14}, {PICK, 11, 4, 12, 4}, {PLAIN, 80, DRAWN + 11, 14}, {PLAIN, 28, 0, 17}, {PLAIN, 40, 1, 21}, {PLAIN, 72, 0, 17}, {PLAIN, 84, 1, 21}, {PLAIN, 18, 0, 26}, {PLAIN, 62, 0, 26}}},
    {1006, {{PICK, 10, 4, 11, 4}, {PLAIN, 24, DRAWN + 10, 14}, {PICK, 11, 4, 12, 4}, {PLAIN, 80, DRAWN + 11, 14}, {PLAIN, 28, 0, 26}, {PLAIN, 40, 1, 30}, {PLAIN, 72, 0, 26}, {PLAIN, 84, 1, 30}, {PLAIN, 18, 0, 17}, {PLAIN, 62, 0, 17}}},
    {1007, {{PICK, 10, 4, 11, 4}, {PLAIN, 16, DRAWN + 10, 14}, {PICK, 11, 4, 12, 4}, {PLAIN, 40, DRAWN + 11, 14}, {PLAIN, 2, 13, 10}, {PLAIN, 12, 0, 26}, {PLAIN, 44, 0, 26}, {PLAIN, 56, 1, 30}, {PLAIN, 18, 0, 17}, {PLAIN, 30, 1, 21}, {PLAIN, 62, 1, 21}}},
    {1008, {{PICK, 10, 4, 11, 4}, {PLAIN, 16, DRAWN + 10, 14}, {PICK, 11, 4, 12, 4}, {PLAIN, 40, DRAWN + 11, 14}, {PLAIN, 2, 13, 6}, {PLAIN, 12, 0, 17}, {PLAIN, 44, 0, 17}, {PLAIN, 56, 1, 21}, {PLAIN, 18, 0, 26}, {PLAIN, 30, 1, 30}, {PLAIN, 62, 1, 30}}},
    {1010, {{PLAIN, 92, 16, 14}, {PLAIN, 50, 17, 2}, {PLAIN, 80, 14, 2}, {PLAIN, 20, 0, 26}, {PLAIN, 44, 1, 30}, {PLAIN, 44, 0, 17}, {PLAIN, 20, 1, 21}}},
    {1011, {{PICK, 10, 4, 11, 4}, {PLAIN, 54, DRAWN + 10, 14}, {PICK, 11, 4, 12, 4}, {PLAIN, 40, DRAWN + 11, 14}, {PLAIN, 6, 18, 2}, {PLAIN, 10, 19, 2}, {PLAIN, 10, 16, 2}, {PLAIN, 136, 16, 2}, {PLAIN, 74, 20, 6}, {PLAIN, 78, 20, 10}, {PLAIN, 82, 4, 17}, {PLAIN, 72, 5, 21}, {PLAIN, 124, 0, 17}, {PLAIN, 138, 1, 21}, {PLAIN, 80, 4, 26}, {PLAIN, 84, 5, 30}, {PLAIN, 138, 0, 26}, {PLAIN, 122, 2, 30}}},
    {1015, {{PICK, 10, 2, 11, 2}, {PLAIN, 4, DRAWN + 10, 14}, {PICK, 11, 2, 12, 2}, {PLAIN, 37, DRAWN + 11, 14}, {PICK, 12, 2, 10, 2}, {PLAIN, 70, DRAWN + 12, 14}, {PLAIN, 52, 0, 17}, {PLAIN, 2, 0, 26}}},
    {1016, {{PICK, 10, 2, 11, 2}, {PLAIN, 4, DRAWN + 10, 14}, {PICK, 11, 2, 12, 2}, {PLAIN, 37, DRAWN + 11, 14}, {PICK, 12, 2, 10, 2}, {PLAIN, 70, DRAWN + 12, 14}, {PLAIN, 52, 0, 26}, {PLAIN, 2, 0, 17}}},
    {1018, {{PLAIN, 4, 35, 14}, {PLAIN, 4, 17, 26}, {PLAIN, 22, 13, 26}}},
    {1019, {{PLAIN, 4, 36, 14}, {PLAIN, 16, 22, 26}, {PLAIN, 68, 16, 2}, {PLAIN, 20, 23, 26}}},
    {1020, {{PICK, 10, 3, 11, 2}, {PLAIN, 4, DRAWN + 10, 14}, {PLAIN, 20, 0, 17}, {PLAIN, 6, 1, 21}, {PLAIN, 40, 0, 10}}},
    {1021, {{PLAIN, 4, 30, 14}, {PLAIN, 24, 0, 17}, {PLAIN, 4, 0, 26}, {PLAIN, 40, 0, 26}, {PLAIN, 20, 23, 10}, {PLAIN, 16, 22, 26}, {PLAIN, 58, 0, 17}, {PLAIN, 66, 1, 30}, {PLAIN, 86, 0, 26}, {PLAIN, 100, 1, 21}}},
    {1022, {{PICK, 10, 2, 11, 2}, {PLAIN, 4, DRAWN + 10, 14}, {PLAIN, 20, 0, 26}, {PLAIN, 6, 1, 30}, {PLAIN, 40, 0, 17}}},
    {1023, {{PLAIN, 4, 30, 14}, {PLAIN, 24, 0, 26}, {PLAIN, 4, 0, 17}, {PLAIN, 40, 0, 17}, {PLAIN, 20, 23, 6}, {PLAIN, 16, 22, 17}, {PLAIN, 58, 0, 26}, {PLAIN, 66, 1, 21}, {PLAIN, 86, 0, 17}, {PLAIN, 100, 1, 30}}},
    {1024, {{PLAIN, 4, 35, 14}, {PLAIN, 4, 17, 26}, {PLAIN, 22, 13, 26}}},
    {1025, {{PLAIN, 4, 36, 14}, {PLAIN, 16, 22, 26}, {PLAIN, 68, 16, 2}, {PLAIN, 20, 23, 6}}},
    {1031, {{PLAIN, 4, 37, 14}, {PICK, 10, 4, 11, 4}, {PLAIN, 74, DRAWN + 10, 14}, {PLAIN, 154, 37, 14}, {PICK, 10, 4, 11, 4}, {PLAIN, 224, DRAWN + 10, 14}}},
    {1032, {{PICK, 10, 4, 11, 4}, {PLAIN, 74, DRAWN + 10, 14}, {PLAIN, 54, 36, 14}, {PLAIN, 60, 16, 2}, {PLAIN, 102, 17, 2}, {PLAIN, 122, 13, 10}}},
    {1033, {{PLAIN, 4, 33, 14}, {PLAIN, 60, 16, 2}, {PLAIN, 102, 17, 2}, {PLAIN, 142, 6, 2}, {PLAIN, 142, 12, 14}}},
    {1034, {{PLAIN, 6, 22, 2}, {PLAIN, 26, 13, 2}, {PLAIN, 82, 0, 26}, {PLAIN, 82, 0, 30}, {PLAIN, 92, 0, 17}, {PLAIN, 134, 0, 30}, {PLAIN, 2, 25, 2}, {PLAIN, 64, 26, 2}}},
    {1038, {{PICK, 10, 6, 11, 2}, {PLAIN, 4, DRAWN + 10, 14}, {PLAIN, 36, 0, 17}, {PLAIN, 42, 17, 2}}},
    {1039, {{PLAIN, 4, 35, 14}, {PLAIN, 18, 1, 30}, {PLAIN, 36, 0, 17}}},
    {1042, {{PLAIN, 2, 35, 14}, {PLAIN, 44, 36, 14}, {PLAIN, 4, 16, 2}, {PLAIN, 6, 17, 2}, {PLAIN, 44, 22, 10}}},
    {1043, {{PLAIN, 6, 30, 14}, {PLAIN, 12, 22, 10}, {PLAIN, 22, 22, 6}, {PLAIN, 20, 13, 10}, {PLAIN, 30, 13, 6}, {PLAIN, 18, 20, 2}, {PLAIN, 60, 17, 2}, {PLAIN, 28, 2, 17}, {PLAIN, 100, 1, 30}, {PLAIN, 122, 0, 26}}},
    {1044, {{PLAIN, 44, 31, 14}, {PLAIN, 44, 17, 2}, {PLAIN, 12, 2, 17}, {PLAIN, 46, 0, 26}, {PLAIN, 32, 1, 21}}},
    {1045, {{PICK, 10, 4, 11, 4}, {PLAIN, 4, DRAWN + 10, 14}, {PICK, 11, 4, 12, 4}, {PLAIN, 40, DRAWN + 11, 14}, {PLAIN, 30, 0, 17}, {PLAIN, 56, 1, 21}, {PLAIN, 2, 0, 26}, {PLAIN, 26, 1, 30}}},
    {1046, {{PICK, 10, 4, 11, 4}, {PLAIN, 4, DRAWN + 10, 14}, {PICK, 11, 4, 12, 4}, {PLAIN, 40, DRAWN + 11, 14}, {PLAIN, 2, 0, 17}, {PLAIN, 22, 1, 21}, {PLAIN, 40, 0, 17}, {PLAIN, 62, 1, 21}, {PLAIN, 2, 1, 30}, {PLAIN, 22, 0, 26}, {PLAIN, 42, 1, 30}, {PLAIN, 62, 0, 26}}},
    {1047, {{PLAIN, 4, 31, 14}, {PLAIN, 70, 30, 14}, {PLAIN, 80, 22, 6}, {PLAIN, 82, 23, 6}, {PLAIN, 48, 2, 17}, {PLAIN, 62, 1, 21}, {PLAIN, 76, 1, 30}, {PLAIN, 84, 2, 26}}},
    {1049, {{PLAIN, 4, 31, 14}, {PLAIN, 70, 30, 14}, {PLAIN, 80, 22, 10}, {PLAIN, 82, 23, 10}, {PLAIN, 48, 2, 26}, {PLAIN, 62, 3, 30}, {PLAIN, 76, 3, 21}, {PLAIN, 84, 2, 17}}},
    {1051, {{PLAIN, 74, 35, 14}, {PLAIN, 114, 30, 14}, {PLAIN, 30, 13, 6}, {PLAIN, 38, 13, 10}, {PLAIN, 86, 13, 6}, {PLAIN, 94, 13, 10}, {PLAIN, 128, 13, 6}, {PLAIN, 134, 13, 10}, {PLAIN, 190, 13, 6}, {PLAIN, 184, 13, 10}}},
    {1052, {{PLAIN, 12, 31, 14}, {PLAIN, 16, 13, 6}, {PLAIN, 20, 13, 10}, {PLAIN, 122, 13, 6}, {PLAIN, 126, 13, 10}, {PLAIN, 106, 2, 17}, {PLAIN, 166, 0, 26}, {PLAIN, 212, 0, 26}}},
    {1055, {{PLAIN, 30, 36, 14}, {PICK, 10, 4, 11, 4}, {PLAIN, 64, DRAWN + 10, 14}, {PICK, 11, 4, 10, 4}, {PLAIN, 114, DRAWN + 11, 14}, {PLAIN, 404, 23, 14}, {PLAIN, 470, 23, 14}, {PLAIN, 518, 23, 14}, {PICK, 11, 4, 12, 4}, {PLAIN, 500, DRAWN + 11, 14}, {PICK, 11, 4, 10, 4}, {PLAIN, 540, DRAWN + 11, 14}, {PICK, 10, 4, 12, 4}, {PLAIN, 580, DRAWN + 10, 14}, {PICK, 12, 4, 10, 4}, {PLAIN, 620, DRAWN + 12, 14}, {PLAIN, 286, 23, 6}, {PLAIN, 228, 13, 10}, {PLAIN, 252, 23, 10}, {PLAIN, 372, 20, 6}, {PLAIN, 374, 5, 10}, {PLAIN, 448, 17, 6}, {PLAIN, 480, 17, 10}, {PLAIN, 168, 2, 17}, {PLAIN, 266, 1, 21}, {PLAIN, 662, 1, 21}, {PLAIN, 704, 2, 17}, {PLAIN, 192, 1, 30}, {PLAIN, 220, 0, 26}, {PLAIN, 680, 0, 26}, {PLAIN, 718, 3, 30}, {PLAIN, 690, 16, 2}}},
    {1057, {{PLAIN, 12, 35, 14}, {PLAIN, 26, 23, 6}, {PLAIN, 36, 23, 10}, {PLAIN, 54, 23, 6}, {PLAIN, 66, 23, 10}, {PLAIN, 80, 23, 6}, {PLAIN, 90, 23, 10}, {PLAIN, 104, 23, 6}, {PLAIN, 96, 16, 2}, {PLAIN, 104, 21, 2}, {PLAIN, 120, 26, 2}}},
    {1060, {{PLAIN, 2, 32, 14}, {PICK, 11, 4, 12, 4}, {PLAIN, 120, DRAWN + 11, 14}, {PLAIN, 94, 2, 17}, {PLAIN, 14, 1, 21}, {PLAIN, 76, 3, 30}, {PLAIN, 40, 0, 26}, {PLAIN, 58, 19, 10}, {PLAIN, 32, 13, 6}}},
    {1061, {{PLAIN, 2, 33, 14}, {PLAIN, 46, 2, 17}, {PLAIN, 88, 3, 30}, {PLAIN, 52, 17, 2}}},
    {1063, {{PICK, 32, 4, 33, 4}, {PLAIN, 4, DRAWN + 32, 14}, {PLAIN, 28, 18, 2}, {PLAIN, 36, 19, 6}, {PLAIN, 50, 11, 2}}},
    {1064, {{PLAIN, 4, 38, 14}, {PLAIN, 12, 12, 2}, {PLAIN, 4, 0, 17}, {PLAIN, 52, 0, 17}, {PLAIN, 2, 1, 21}, {PLAIN, 38, 1, 21}}},
    {1065, {{PLAIN, 16, 38, 14}, {PLAIN, 120, 38, 14}, {PLAIN, 40, 17, 2}, {PLAIN, 62, 13, 2}, {PLAIN, 110, 17, 2}, {PLAIN, 132, 13, 2}, {PLAIN, 180, 17, 2}}},
    {1068, {{PICK, 10, 4, 11, 4}, {PLAIN, 220, DRAWN + 10, 14}, {PICK, 11, 4, 12, 4}, {PLAIN, 270, DRAWN + 11, 14}, {PLAIN, 2, 34, 14}, {PLAIN, 168, 18, 2}, {PLAIN, 176, 19, 2}, {PLAIN, 190, 16, 2}, {PLAIN, 192, 17, 2}, {PLAIN, 58, 1, 30}, {PLAIN, 69, 1, 21}}},
    {1070, {{PICK, 10, 6, 11, 2}, {PLAIN, 4, DRAWN + 10, 14}, {PICK, 10, 2, 11, 6}, {PLAIN, 66, DRAWN + 10, 14}, {PLAIN, 12, 0, 17}, {PLAIN, 32, 1, 21}, {PLAIN, 42, 6, 26}, {PLAIN, 22, 5, 30}, {PLAIN, 26, 13, 6}, {PLAIN, 60, 17, 2}}},
    {1071, {{PICK, 32, 4, 33, 4}, {PLAIN, 4, DRAWN + 32, 14}, {PLAIN, 28, 18, 2}, {PLAIN, 36, 19, 10}, {PLAIN, 50, 11, 2}}},
    {1072, {{PLAIN, 4, 38, 14}, {PLAIN, 12, 12, 2}, {PLAIN, 4, 0, 26}, {PLAIN, 52, 0, 26}, {PLAIN, 2, 1, 30}, {PLAIN, 38, 1, 30}}},
    {1073, {{PICK, 10, 6, 11, 2}, {PLAIN, 4, DRAWN + 10, 14}, {PICK, 10, 2, 11, 6}, {PLAIN, 66, DRAWN + 10, 14}, {PLAIN, 12, 0, 26}, {PLAIN, 32, 1, 30}, {PLAIN, 42, 6, 17}, {PLAIN, 22, 5, 21}, {PLAIN, 26, 13, 10}, {PLAIN, 60, 17, 2}}},
    {1076, {{PLAIN, 2, 31, 14}, {PLAIN, 32, 13, 6}, {PLAIN, 192, 16, 2}}},
};

// Replaces the two cue functions and the weighted pick with recorders and offers three ways to
// start the guest code: through the switch, through the chain, or at an arbitrary address. The
// members are public because `expect_cases`, a free function, drives the fixture from outside.
class TimelineTest : public TaskCoreTest {
 public:
  // The base fixture has to be set up first, since the stores and fakes below go into the guest
  // environment it provides.
  void SetUp() override {
    TaskCoreTest::SetUp();
    // The guest code loads the manager's pointer from this global before a draw. The address
    // equals 0x08A60000 + 0x2D8C, which is why a resume entry further down can supply just the
    // upper half in v0.
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    // The last argument is how many operands follow the actor: three for the plain cue, four for
    // the extended one.
    record(gt::actor_motion_frame_sound::address, PLAIN, 3);
    record(gt::actor_motion_frame_sound_ex::address, EX, 4);
    // Stands in for the random draw, making the result predictable: it depends only on the first
    // sound asked for. With a1 = 62 it answers 562, and the cue built from that answer must carry
    // 562.
    fake_fn(eb::random_pick_two_weighted::address, [this] {
      // The pick takes the manager in a0, not the actor. The guest code therefore has to put the
      // actor back into a0 before the next cue, which the cue recorders check.
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      // Recorded in the same vector as the cues, so the test also fixes when a draw happens
      // relative to the cues around it.
      cues.push_back({PICK, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
      // v0 is the return register, and the guest code moves it into the cue's sound operand.
      reg(R_V0) = DRAWN + reg(R_A1);
    });
    // Builds by hand the state a case finds after the switch's jump, then continues at `entry`.
    // The lambda reads the fixture's fields when it runs, so one registration serves every later
    // call of `enter`.
    fake_fn(ROUTER, [this] {
      // The frame is 16 bytes, with ra at offset 12 and s0 at offset 8. These numbers must agree
      // with the guest exit code, which reloads from the same offsets and adds 16 back.
      reg(R_SP) -= 16;
      psp_store_u32(reg(R_SP) + 12, reg(R_RA));
      // The caller's s0 has to be saved before it is overwritten below, or the exit would restore
      // the actor pointer in its place.
      psp_store_u32(reg(R_SP) + 8, reg(R_S0));
      // The jump leaves the actor in s0, as the probe test shows, so an entry in the middle of a
      // list needs it there too. Entries beyond the point where s0 is reloaded skip this, because
      // nothing would put the caller's value back.
      if (!keep_s0) reg(R_S0) = ACTOR;
      // Applied last, so a test can override anything set above, including s0. This is how an
      // entry gets the v0 or a1 that the skipped instructions would have produced.
      for (const auto& [r, value] : entry_regs) reg(r) = value;
      // Control goes to the guest address without a new return address being set up, so ra still
      // names the caller of ROUTER and the guest exit returns there.
      psp_dispatch(entry);
    });
  }
  // Installs a recorder for one of the cue functions. `kind` and `operands` are captured by value
  // because they are parameters that are gone by the time the fake is called.
  void record(u32 address, u32 kind, u32 operands) {
    fake_fn(address, [this, kind, operands] {
      // Each cue must be given the actor, even right after a draw has used a0 for the manager.
      EXPECT_EQ(reg(R_A0), ACTOR);
      Cue c{kind, reg(R_A1), reg(R_A2), reg(R_A3)};
      // t0 is read only where the function takes a fourth operand. For a plain cue it may still
      // hold a leftover, such as the 4 passed to the preceding draw, and recording that would
      // spoil the comparison with NONE.
      if (operands == 4) c.d = reg(R_T0);
      cues.push_back(c);
    });
  }
  // Runs the switch with the case at `address` as the table's word for motion 1001.
  void run_case(u32 address, u32 kind) {
    // Without this the cues of the previous case or kind would stay in front of the new ones.
    cues.clear();
    // The kind is a single byte in the actor, and a case with two lists tests it to choose between
    // them.
    psp_store_u8(ACTOR + 488, kind);
    // Motion 1001 is the first the switch accepts and selects word 0, so planting one word at the
    // start of the table is enough to reach any case.
    psp_store_u32(TIMELINE_MOTION_JUMP_TABLE, address);
    psp_store_u16(BLOCK + 6, 1001);
    reg(R_A0) = ACTOR;
    reg(R_A1) = BLOCK;
    run(gt::cue_timeline_switch::address);
  }
  // Runs the compare chain from its start. No table word is planted because the chain compares
  // codes instead of indexing, and the kind byte is left alone because this helper calls the chain
  // directly.
  void run_chain(u32 code) {
    cues.clear();
    // Stored as a halfword, so only the low 16 bits count: a code of 0xFFFF is the same bit
    // pattern as -1.
    psp_store_u16(BLOCK + 6, code);
    reg(R_A0) = ACTOR;
    reg(R_A1) = BLOCK;
    run(gt::cue_timeline_chain::address);
  }
  // Enters `at` inside the switch's frame as a resume or a list start would be entered.
  void enter(u32 at, std::vector<std::pair<int, u32>> regs = {}) {
    // Clearing here means a check after several calls of `enter` sees the cues of the last one
    // only.
    cues.clear();
    entry = at;
    // Replaces the registers of the previous entry. Calling without a list therefore drops them,
    // and a v0 given to one entry does not leak into the next.
    entry_regs = std::move(regs);
    run(ROUTER);
  }

  // Filled by the fakes in call order and emptied by the run helpers. Tests compare it or index
  // into it after the run.
  Cues cues;
  // Guest address ROUTER continues at. It must be a point inside the switch's or the chain's
  // frame, since what runs there will release 16 bytes of stack.
  u32 entry = 0;
  // Pairs of register number and value, written by ROUTER just before it dispatches, in the order
  // given.
  std::vector<std::pair<int, u32>> entry_regs;
  // Set for entries that lie past the reload of s0. It stays set until the test ends, so ordinary
  // entries have to come before it.
  bool keep_s0 = false;
};

// Runs each case of a table under four kinds and compares the full list each time. The range is a
// plain pointer pair so that both tables, which are arrays of different length, can be passed.
void expect_cases(TimelineTest& t, const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    // 67 and 87 expect one list, 86 and 48 the other. Running all four also proves that a case
    // without a split ignores the kind.
    for (u32 kind : {67u, 87u, 86u, 48u}) {
      t.run_case(c->address, kind);
      // For 0x09b2a5c0, kind 87 expects {PLAIN, 24, 22, 10} as its fourth cue, while kind 48 skips
      // it and expects {PLAIN, 88, 9, 6} after frame 58. For an entry without a split the second
      // half of the condition is not reached and `first` is used.
      const Cues& want = (c->split && (kind == 86 || kind == 48)) ? c->others : c->first;
      // EXPECT lets the loop go on, so one run reports every failing pair of case and kind. The
      // stream goes back to decimal after the address because hex would otherwise apply to the
      // kind as well.
      EXPECT_EQ(t.cues, want) << "case 0x" << std::hex << c->address << std::dec << ", kind " << kind;
    }
  }
}

// Covers the cases that are only entered through the table. Each is planted as word 0 in turn, so
// the real motion number of a case plays no part here.
TEST_F(TimelineTest, EveryCaseOfTheFirstBlocksPlaysItsCuesInOrder) {
  expect_cases(*this, std::begin(CASES_A), std::end(CASES_A));
}

// The same check for the second table, run from the start of each case. Entering some of these
// lists part-way is tested separately further down.
TEST_F(TimelineTest, EveryCaseWithResumeEntriesPlaysItsCuesInOrder) {
  expect_cases(*this, std::begin(CASES_B), std::end(CASES_B));
}

// The case at 0x09b2b3ac looks at two actor bytes, at offsets 664 and 665, and plays four more
// cues before its usual list when they are 3 and 31.
TEST_F(TimelineTest, PairThreeThirtyOneAddsFourCuesFirst) {
  const Cues extra = {{PLAIN, 10, 48, 14}, {PLAIN, 32, 68, 14}, {PLAIN, 44, 68, 14}, {PLAIN, 54, 68, 14}};
  // Looked up by address so that the usual list is written only once, in the table, and a change
  // there carries over to this test.
  const Case* common = nullptr;
  for (const Case& c : CASES_B)
    if (c.address == 0x09b2b3ac) common = &c;
  // ASSERT rather than EXPECT, since the loop below dereferences the pointer and must not run if
  // the entry was removed from the table.
  ASSERT_NE(common, nullptr);
  // The second and third rows each change one half of the pair, which shows that both bytes must
  // match. The member `extra` says whether the local list of the same name is expected.
  const struct { u32 action, sub; bool extra; } pairs[] = {{3, 31, true}, {3, 30, false}, {2, 31, false}};
  for (const auto& p : pairs) {
    // Both bytes are written on each pass, so no row depends on what the previous one left behind.
    psp_store_u8(ACTOR + 664, p.action);
    psp_store_u8(ACTOR + 665, p.sub);
    run_case(0x09b2b3ac, 48);
    // The extra cues come first, so the expected list starts with them or empty and the usual nine
    // are appended. That makes 13 cues for 3, 31 and 9 for the other two rows.
    Cues want = p.extra ? extra : Cues{};
    want.insert(want.end(), common->first.begin(), common->first.end());
    EXPECT_EQ(cues, want) << p.action << "," << p.sub;
  }
}

// Checks both sides of the chain: a code with a list plays exactly that list, and a code without
// one plays nothing and still returns.
TEST_F(TimelineTest, ChainPlaysTheListOfItsMotionCode) {
  for (const Chain& c : CHAIN) {
    run_chain(c.code);
    EXPECT_EQ(cues, c.cues) << "code " << c.code;
  }
  // 1004, 1017 and 1053 lie in gaps between codes that have lists, 1035 follows 1034, and 1077 is
  // one past the last, 1076. The other three try zero and the extremes of a halfword, 0xFFFF being
  // -1 when read as signed and 32767 the largest positive value.
  for (u32 code : {1053u, 1004u, 1017u, 1035u, 1077u, 0u, 0xFFFFu, 32767u}) {
    run_chain(code);
    // `run_chain` has just emptied the vector, so anything in it was played for this code.
    EXPECT_TRUE(cues.empty()) << "code " << code;
  }
}

// Replaces a case with a probe to look at the machine state at the moment of the jump, then tries
// codes on both sides of the accepted range. The cases rely on this state, and ROUTER imitates the
// part of it that they need.
TEST_F(TimelineTest, SwitchJumpsByTableInsideItsFrame) {
  std::vector<u32> seen;
  // Captures the local vector by reference, which is sound because the probe is only run inside
  // this test.
  fake_fn(PROBE, [&seen, this] {
    // The order here must match the expected vector below: a0, s0, a1, v1, at, the return address
    // saved in the frame, and ra itself.
    seen = {reg(R_A0), reg(R_S0), reg(R_A1), reg(R_V1), reg(R_AT), psp_load_u32(reg(R_SP) + 12), reg(R_RA)};
    // Does the job of the shared exit: gives the caller back its s0 and then releases the 16
    // bytes. The load has to come first, as the offset is relative to the unreleased frame.
    reg(R_S0) = psp_load_u32(reg(R_SP) + 8);
    reg(R_SP) += 16;
  });
  // The word index is the code minus 1001, so 1045 gives 44. The first and last rows are the two
  // ends of the range, and 1089 giving 88 makes the table 89 words long.
  const struct { u32 code; u32 word; } rows[] = {{1001, 0}, {1045, 44}, {1089, 88}};
  for (const auto& r : rows) {
    seen.clear();
    // Only the expected word leads to the probe. The others hold distinct bad addresses that end
    // in their own index, so a wrong index cannot reach the probe and the address shows which word
    // was taken.
    for (u32 i = 0; i < 89; ++i) psp_store_u32(TIMELINE_MOTION_JUMP_TABLE + 4 * i, i == r.word ? PROBE : 0x0BAD0000 + i);
    psp_store_u16(BLOCK + 6, r.code);
    reg(R_A0) = ACTOR;
    reg(R_A1) = BLOCK;
    run(gt::cue_timeline_switch::address);
    // At the jump a1 holds the table's base, v1 the word loaded from it, and at the 1 left by the
    // range test. The return address is both saved in the frame and still in ra, so a case that
    // makes no call could return either way.
    EXPECT_EQ(seen, (std::vector<u32>{ACTOR, ACTOR, TIMELINE_MOTION_JUMP_TABLE, PROBE, 1, GuestTest::RETURN_POINT,
                                       GuestTest::RETURN_POINT}))
        << r.code;
  }
  // 1000 and 1090 are the nearest codes outside the range. A lower code must not wrap round to a
  // valid index when 1001 is taken off it.
  for (u32 code : {1000u, 1090u, 0xFC17u /* -1001 */}) {
    seen.clear();
    // This time every word leads to the probe, so a jump through any of the 89 words would leave a
    // trace in `seen`.
    for (u32 i = 0; i < 89; ++i) psp_store_u32(TIMELINE_MOTION_JUMP_TABLE + 4 * i, PROBE);
    psp_store_u16(BLOCK + 6, code);
    reg(R_A0) = ACTOR;
    reg(R_A1) = BLOCK;
    run(gt::cue_timeline_switch::address);
    // Empty means the switch went to its exit without jumping through the table.
    EXPECT_TRUE(seen.empty()) << code;
  }
}

// A list can be entered after any call it makes, so its remaining part must work from the frame
// and registers alone. The addresses are guest return addresses or list starts, and the expected
// cues are tails of the lists in the tables above.
TEST_F(TimelineTest, ResumeEntriesRunTheRestOfTheirList) {
  // After the draw of 0x09b2b348: its extended cue takes v0 as it is.
  enter(0x09b2b364, {{R_V0, 77}});
  // 77 replaces the 560 that the draw would have given. Seeing it in the cue shows that the sound
  // comes straight from v0, and the missing PICK shows that the draw was not repeated.
  EXPECT_EQ(cues, (Cues{{EX, 4, 77, 14, 5}, {PLAIN, 36, 0, 17}, {PLAIN, 42, 17, 2}}));
  // One call further on, after the extended cue, so only the last two cues of the case are left.
  // No registers are supplied, as this stretch needs just the s0 that ROUTER sets.
  enter(0x09b2b37c);
  EXPECT_EQ(cues, (Cues{{PLAIN, 36, 0, 17}, {PLAIN, 42, 17, 2}}));
  // The last return address goes straight to the exit.
  enter(0x09b2d650);
  EXPECT_TRUE(cues.empty());
  // A list start of a kind test, whatever the kind: the other kinds' list of 0x09b2d980 takes
  // a0 and its first frame in a1 as it finds them.
  psp_store_u8(ACTOR + 488, 67);
  // Entering past the test means the kind byte of 67 set above has no effect. The instructions
  // that would have loaded a0 and a1 are skipped too, which is why both are passed in.
  enter(0x09b2dad0, {{R_A0, ACTOR}, {R_A1, 4}});
  // Guards the indexing on the next line, which would be undefined on an empty vector.
  ASSERT_GE(cues.size(), 2u);
  EXPECT_EQ(cues[0], (Cue{PLAIN, 4, 78, 14}));
  // The first cue is the same in both lists of this case, so the length tells them apart: the
  // other kinds' list has 13 entries and the list for kinds 67 and 87 has 15.
  EXPECT_EQ(cues.size(), 13u);
  // A chain list that opens with a draw reads the SoundManager through v0's upper half.
  enter(0x09b2e698, {{R_V0, 0x08A60000}});
  // Stops the test before it indexes into an empty vector.
  ASSERT_FALSE(cues.empty());
  // This is the start of the list for code 1001. The v0 passed in is 0x08A60000, and adding the
  // offset 0x2D8C gives the global that SetUp filled, so the pick receives the right manager.
  EXPECT_EQ(cues[0], (Cue{PICK, 10, 2, 11, 3}));
  // The whole list of 1001: five draws, the five cues that use them, and two fixed cues.
  EXPECT_EQ(cues.size(), 12u);
  // Resumes after the first draw and its cue, leaving 10 of the 12 entries, so the second draw now
  // comes first. v0 is not supplied here, unlike at the list start.
  enter(0x09b2e6c4);
  EXPECT_EQ(cues.size(), 10u);
  EXPECT_EQ(cues[0], (Cue{PICK, 11, 2, 12, 2}));
  // The chain's list of 1076 ends by returning into the exit.
  enter(0x09b30624);
  // The table's list for 1076 has three cues. The one at frame 2 was made before this point, so
  // only the last two are played.
  EXPECT_EQ(cues, (Cues{{PLAIN, 32, 13, 6}, {PLAIN, 192, 16, 2}}));
}

// Enters the two shared exits, the switch's and the chain's, at successive instructions. Each
// entry skips one more of the reloads, so it depends on ROUTER having left the skipped register
// with the value the caller expects.
TEST_F(TimelineTest, ExitsRestoreTheCallersRegisters) {
  // Entered at its second half the shared exit returns through ra as it stands.
  for (u32 at : {0x09b2e42cu, 0x09b2e430u, 0x09b3064cu, 0x09b30650u}) enter(at);
  // The release of the frame alone (jr ra with the release in its delay slot) leaves s0 as it
  // finds it.
  keep_s0 = true;
  // Four bytes, one instruction, after the last entry the loop used for the switch's exit, so s0
  // is no longer reloaded. With `keep_s0` set ROUTER has not touched it, and the caller's value
  // survives.
  enter(0x09b2e434);
  // The same point in the chain's exit. It works with the same ROUTER frame, so the chain also
  // uses 16 bytes.
  enter(0x09b30654);
  // An exit only restores and returns, so entering one must not play a cue.
  EXPECT_TRUE(cues.empty());
}

}  // namespace
