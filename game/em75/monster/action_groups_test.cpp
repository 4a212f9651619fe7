// The em75 action dispatchers of groups 1 to 4: every case entry reached through its table word
// calls its routine with its constants and returns to the dispatcher's caller; a number past the
// table runs nothing.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em75.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em75/globals.h"

namespace {

namespace em = game::em75;

// The guest address used for the actor record. Dispatch writes the action number into it and
// passes it in a0, and the tests expect the routine to receive the same address in a0.
constexpr u32 ACTOR = 0x08C00000;
// As a sentinel, this value cannot also be an expected constant: a case that really loaded
// 0xFFFFFFFF would be checked as an untouched register. The constants listed below run from 0 to
// 16, so there is no clash.
constexpr u32 KEEP = 0xFFFFFFFF;  // the register as the dispatcher left it
// Seed values for a2, a3 and t0. They differ from one another and from each constant in the table,
// so a register that was left alone, overwritten or mixed up with another shows in the comparison.
constexpr u32 A2_IN = 0xA2A2, A3_IN = 0xA3A3, T0_IN = 0x7070;

// One expected case: the group whose table may hold the address, the case entry address itself,
// the routine it must call, and the constants for a1, a2, a3 and t0 in that order. The actor in a0
// is not listed because it is the same for each case. For example, {3, 0x09d3460c, 0x09d2ca90,
// {16, KEEP, KEEP, KEEP}} means a1 is 16 on arrival while a2, a3 and t0 still hold their seeds.
struct Entry {
  u32 group, entry, routine, args[4];
};
// Ordered by group and then by entry address, not by action number, so a row's position says
// nothing about which number selects it. Several rows share both routine and constants, such as
// 0x09d349c4, 0x09d349e0 and 0x09d349fc; the checks cannot tell those apart by outcome, and only
// the traced entry address separates them in a failure.
const Entry ENTRIES[] = {
    {1, 0x09d3412c, 0x09d280a0, {KEEP, KEEP, KEEP, KEEP}},
    {1, 0x09d3413c, 0x09d28170, {KEEP, KEEP, KEEP, KEEP}},
    {1, 0x09d3414c, 0x09d28288, {0, KEEP, KEEP, KEEP}},
    {1, 0x09d3415c, 0x09d28370, {KEEP, KEEP, KEEP, KEEP}},
    {1, 0x09d3416c, 0x09d28738, {0, KEEP, KEEP, KEEP}},
    {1, 0x09d3417c, 0x09d28738, {1, KEEP, KEEP, KEEP}},
    {1, 0x09d3418c, 0x09d28a38, {KEEP, KEEP, KEEP, KEEP}},
    {1, 0x09d3419c, 0x09d28bc0, {0, KEEP, KEEP, KEEP}},
    {1, 0x09d341ac, 0x09d28cb8, {KEEP, KEEP, KEEP, KEEP}},
    {1, 0x09d341bc, 0x09d28738, {0, KEEP, KEEP, KEEP}},
    {1, 0x09d341cc, 0x09d28bc0, {1, KEEP, KEEP, KEEP}},
    {1, 0x09d341dc, 0x09d28288, {1, KEEP, KEEP, KEEP}},
    {1, 0x09d341ec, 0x09d29208, {0, 0, KEEP, KEEP}},
    {1, 0x09d34200, 0x09d29208, {1, 0, KEEP, KEEP}},
    {1, 0x09d34214, 0x09d29778, {0, KEEP, KEEP, KEEP}},
    {1, 0x09d34224, 0x09d29940, {0, KEEP, KEEP, KEEP}},
    {1, 0x09d34234, 0x09d29ad8, {0, KEEP, KEEP, KEEP}},
    {1, 0x09d34244, 0x09d29d10, {KEEP, KEEP, KEEP, KEEP}},
    {1, 0x09d34254, 0x09d29778, {1, KEEP, KEEP, KEEP}},
    {1, 0x09d34264, 0x09d29940, {1, KEEP, KEEP, KEEP}},
    {1, 0x09d34274, 0x09d29ad8, {1, KEEP, KEEP, KEEP}},
    {1, 0x09d34284, 0x09d29e90, {KEEP, KEEP, KEEP, KEEP}},
    {1, 0x09d34294, 0x09d2a080, {KEEP, KEEP, KEEP, KEEP}},
    {1, 0x09d342a4, 0x09d28738, {0, KEEP, KEEP, KEEP}},
    {1, 0x09d342b4, 0x09d28738, {1, KEEP, KEEP, KEEP}},
    {1, 0x09d342c4, 0x09d28738, {0, KEEP, KEEP, KEEP}},
    {1, 0x09d342d4, 0x09d28738, {1, KEEP, KEEP, KEEP}},
    {1, 0x09d342e4, 0x09d29208, {0, 1, KEEP, KEEP}},
    {1, 0x09d342f8, 0x09d29208, {1, 1, KEEP, KEEP}},
    {1, 0x09d3430c, 0x09d29208, {0, 2, KEEP, KEEP}},
    {1, 0x09d34320, 0x09d29208, {1, 2, KEEP, KEEP}},
    {1, 0x09d34334, 0x09d29208, {0, 3, KEEP, KEEP}},
    {1, 0x09d34348, 0x09d28738, {0, KEEP, KEEP, KEEP}},
    {1, 0x09d34358, 0x09d28738, {1, KEEP, KEEP, KEEP}},
    {1, 0x09d34368, 0x09d29ad8, {2, KEEP, KEEP, KEEP}},
    {1, 0x09d34378, 0x09d29ad8, {3, KEEP, KEEP, KEEP}},
    {2, 0x09d343c4, 0x09d2a140, {0, KEEP, KEEP, KEEP}},
    {2, 0x09d343d4, 0x09d2a2b8, {0, KEEP, KEEP, KEEP}},
    {2, 0x09d343e4, 0x09d2a608, {KEEP, KEEP, KEEP, KEEP}},
    {2, 0x09d343f4, 0x09d2a140, {1, KEEP, KEEP, KEEP}},
    {2, 0x09d34404, 0x09d2a740, {KEEP, KEEP, KEEP, KEEP}},
    {2, 0x09d34414, 0x09d2a2b8, {1, KEEP, KEEP, KEEP}},
    {2, 0x09d34424, 0x09d2a8c0, {KEEP, KEEP, KEEP, KEEP}},
    {2, 0x09d34434, 0x09d2a970, {KEEP, KEEP, KEEP, KEEP}},
    {2, 0x09d34444, 0x09d2ab60, {KEEP, KEEP, KEEP, KEEP}},
    {2, 0x09d34454, 0x09d2aeb0, {KEEP, KEEP, KEEP, KEEP}},
    {2, 0x09d34464, 0x09d2b0a0, {KEEP, KEEP, KEEP, KEEP}},
    {2, 0x09d34474, 0x09d2b2a8, {KEEP, KEEP, KEEP, KEEP}},
    {2, 0x09d34484, 0x09d2b550, {KEEP, KEEP, KEEP, KEEP}},
    {2, 0x09d34494, 0x09d2b908, {KEEP, KEEP, KEEP, KEEP}},
    {2, 0x09d344a4, 0x09d2b9c8, {KEEP, KEEP, KEEP, KEEP}},
    {2, 0x09d344b4, 0x09d2ba98, {0, KEEP, KEEP, KEEP}},
    {2, 0x09d344c4, 0x09d2ba98, {1, KEEP, KEEP, KEEP}},
    {2, 0x09d344d4, 0x09d2bc08, {KEEP, KEEP, KEEP, KEEP}},
    {2, 0x09d344e4, 0x09d2bdb8, {KEEP, KEEP, KEEP, KEEP}},
    {2, 0x09d344f4, 0x09d2c000, {KEEP, KEEP, KEEP, KEEP}},
    {2, 0x09d34504, 0x09d2c168, {KEEP, KEEP, KEEP, KEEP}},
    {2, 0x09d34514, 0x09d2c348, {KEEP, KEEP, KEEP, KEEP}},
    {3, 0x09d3455c, 0x09d2c470, {KEEP, KEEP, KEEP, KEEP}},
    {3, 0x09d3456c, 0x09d2c550, {KEEP, KEEP, KEEP, KEEP}},
    {3, 0x09d3457c, 0x09d2c688, {KEEP, KEEP, KEEP, KEEP}},
    {3, 0x09d3458c, 0x09d2c958, {KEEP, KEEP, KEEP, KEEP}},
    {3, 0x09d3459c, 0x09d2ca90, {0, KEEP, KEEP, KEEP}},
    {3, 0x09d345ac, 0x09d2ca90, {1, KEEP, KEEP, KEEP}},
    {3, 0x09d345bc, 0x09d2cc10, {KEEP, KEEP, KEEP, KEEP}},
    {3, 0x09d345cc, 0x09d2ccd8, {KEEP, KEEP, KEEP, KEEP}},
    {3, 0x09d345dc, 0x09d2cd60, {KEEP, KEEP, KEEP, KEEP}},
    {3, 0x09d345ec, 0x09d2cde8, {0, KEEP, KEEP, KEEP}},
    {3, 0x09d345fc, 0x09d2d0f8, {KEEP, KEEP, KEEP, KEEP}},
    {3, 0x09d3460c, 0x09d2ca90, {16, KEEP, KEEP, KEEP}},
    {3, 0x09d3461c, 0x09d2d228, {0, KEEP, KEEP, KEEP}},
    {3, 0x09d3462c, 0x09d2d228, {1, KEEP, KEEP, KEEP}},
    {3, 0x09d3463c, 0x09d2d228, {2, KEEP, KEEP, KEEP}},
    {3, 0x09d3464c, 0x09d2d228, {3, KEEP, KEEP, KEEP}},
    {3, 0x09d3465c, 0x09d2d228, {4, KEEP, KEEP, KEEP}},
    {3, 0x09d3466c, 0x09d2d5c0, {KEEP, KEEP, KEEP, KEEP}},
    {3, 0x09d3467c, 0x09d2cde8, {1, KEEP, KEEP, KEEP}},
    {3, 0x09d3468c, 0x09d2d818, {0, KEEP, KEEP, KEEP}},
    {3, 0x09d3469c, 0x09d2d818, {1, KEEP, KEEP, KEEP}},
    {3, 0x09d346ac, 0x09d2d818, {2, KEEP, KEEP, KEEP}},
    {3, 0x09d346bc, 0x09d2d818, {3, KEEP, KEEP, KEEP}},
    {3, 0x09d346cc, 0x09d2d818, {4, KEEP, KEEP, KEEP}},
    {3, 0x09d346dc, 0x09d2dc40, {0, KEEP, KEEP, KEEP}},
    {3, 0x09d346ec, 0x09d2dc40, {1, KEEP, KEEP, KEEP}},
    {3, 0x09d346fc, 0x09d2de18, {0, KEEP, KEEP, KEEP}},
    {3, 0x09d3470c, 0x09d2de18, {1, KEEP, KEEP, KEEP}},
    {3, 0x09d3471c, 0x09d2de18, {2, KEEP, KEEP, KEEP}},
    {3, 0x09d3472c, 0x09d2de18, {3, KEEP, KEEP, KEEP}},
    {3, 0x09d3473c, 0x09d2cd60, {KEEP, KEEP, KEEP, KEEP}},
    {3, 0x09d3474c, 0x09d2cd60, {KEEP, KEEP, KEEP, KEEP}},
    {3, 0x09d3475c, 0x09d2cde8, {2, KEEP, KEEP, KEEP}},
    {3, 0x09d3476c, 0x09d2e088, {0, 0, KEEP, KEEP}},
    {3, 0x09d34780, 0x09d2e088, {1, 0, KEEP, KEEP}},
    {3, 0x09d34794, 0x09d2e088, {2, 0, KEEP, KEEP}},
    {3, 0x09d347a8, 0x09d2e088, {0, 1, KEEP, KEEP}},
    {3, 0x09d347bc, 0x09d2e088, {1, 1, KEEP, KEEP}},
    {3, 0x09d347d0, 0x09d2e088, {2, 1, KEEP, KEEP}},
    {3, 0x09d347e4, 0x09d2e228, {0, 0, 0, KEEP}},
    {3, 0x09d347fc, 0x09d2e228, {1, 0, 0, KEEP}},
    {3, 0x09d34814, 0x09d2e228, {2, 0, 0, KEEP}},
    {3, 0x09d3482c, 0x09d2e228, {3, 0, 0, KEEP}},
    {3, 0x09d34844, 0x09d2e228, {4, 0, 0, KEEP}},
    {3, 0x09d3485c, 0x09d2e228, {0, 1, 0, KEEP}},
    {3, 0x09d34874, 0x09d2e228, {1, 1, 0, KEEP}},
    {3, 0x09d3488c, 0x09d2e228, {2, 1, 0, KEEP}},
    {3, 0x09d348a4, 0x09d2e228, {3, 1, 0, KEEP}},
    {3, 0x09d348bc, 0x09d2e228, {4, 1, 0, KEEP}},
    {3, 0x09d348d4, 0x09d2e228, {0, 0, 1, KEEP}},
    {3, 0x09d348ec, 0x09d2e228, {1, 0, 1, KEEP}},
    {3, 0x09d34904, 0x09d2e228, {2, 0, 1, KEEP}},
    {3, 0x09d3491c, 0x09d2e228, {3, 0, 1, KEEP}},
    {3, 0x09d34934, 0x09d2e228, {4, 0, 1, KEEP}},
    {3, 0x09d3494c, 0x09d2e228, {0, 1, 1, KEEP}},
    {3, 0x09d34964, 0x09d2e228, {1, 1, 1, KEEP}},
    {3, 0x09d3497c, 0x09d2e228, {2, 1, 1, KEEP}},
    {3, 0x09d34994, 0x09d2e228, {3, 1, 1, KEEP}},
    {3, 0x09d349ac, 0x09d2e228, {4, 1, 1, KEEP}},
    {3, 0x09d349c4, 0x09d2e4a8, {0, 0, 0, 0}},
    {3, 0x09d349e0, 0x09d2e4a8, {0, 0, 0, 0}},
    {3, 0x09d349fc, 0x09d2e4a8, {0, 0, 0, 0}},
    {3, 0x09d34a18, 0x09d2e4a8, {1, 0, 0, 0}},
    {3, 0x09d34a34, 0x09d2e4a8, {1, 0, 0, 0}},
    {3, 0x09d34a50, 0x09d2e4a8, {1, 0, 0, 0}},
    {3, 0x09d34a6c, 0x09d2e4a8, {0, 1, 0, 0}},
    {3, 0x09d34a88, 0x09d2e4a8, {0, 1, 0, 0}},
    {3, 0x09d34aa4, 0x09d2e4a8, {0, 1, 0, 0}},
    {3, 0x09d34ac0, 0x09d2e4a8, {1, 1, 0, 0}},
    {3, 0x09d34adc, 0x09d2e4a8, {1, 1, 0, 0}},
    {3, 0x09d34af8, 0x09d2e4a8, {1, 1, 0, 0}},
    {3, 0x09d34b14, 0x09d2e4a8, {4, 0, 0, 0}},
    {3, 0x09d34b30, 0x09d2e4a8, {4, 0, 0, 0}},
    {3, 0x09d34b4c, 0x09d2e4a8, {4, 0, 0, 0}},
    {3, 0x09d34b68, 0x09d2e4a8, {4, 1, 0, 0}},
    {3, 0x09d34b84, 0x09d2e4a8, {4, 1, 0, 0}},
    {3, 0x09d34ba0, 0x09d2e4a8, {4, 1, 0, 0}},
    {3, 0x09d34bbc, 0x09d2e4a8, {0, 0, 1, 0}},
    {3, 0x09d34bd8, 0x09d2e4a8, {0, 0, 1, 0}},
    {3, 0x09d34bf4, 0x09d2e4a8, {0, 0, 1, 0}},
    {3, 0x09d34c10, 0x09d2e4a8, {2, 0, 1, 0}},
    {3, 0x09d34c2c, 0x09d2e4a8, {2, 0, 1, 0}},
    {3, 0x09d34c48, 0x09d2e4a8, {2, 0, 1, 0}},
    {3, 0x09d34c64, 0x09d2e4a8, {0, 0, 0, 1}},
    {3, 0x09d34c80, 0x09d2e4a8, {0, 0, 0, 3}},
    {3, 0x09d34c9c, 0x09d2e4a8, {0, 0, 0, 1}},
    {3, 0x09d34cb8, 0x09d2e4a8, {0, 0, 0, 3}},
    {3, 0x09d34cd4, 0x09d2e4a8, {0, 0, 0, 4}},
    {3, 0x09d34cf0, 0x09d2e4a8, {0, 0, 0, 12}},
    {3, 0x09d34d0c, 0x09d2e4a8, {0, 1, 0, 1}},
    {3, 0x09d34d28, 0x09d2e4a8, {0, 1, 0, 3}},
    {3, 0x09d34d44, 0x09d2e4a8, {0, 1, 0, 1}},
    {3, 0x09d34d60, 0x09d2e4a8, {0, 1, 0, 3}},
    {3, 0x09d34d7c, 0x09d2e4a8, {0, 1, 0, 4}},
    {3, 0x09d34d98, 0x09d2e4a8, {0, 1, 0, 12}},
    {3, 0x09d34db4, 0x09d2e4a8, {0, 0, 1, 1}},
    {3, 0x09d34dd0, 0x09d2e4a8, {0, 0, 1, 3}},
    {3, 0x09d34dec, 0x09d2e4a8, {0, 0, 1, 1}},
    {3, 0x09d34e08, 0x09d2e4a8, {0, 0, 1, 3}},
    {3, 0x09d34e24, 0x09d2e4a8, {0, 0, 1, 4}},
    {3, 0x09d34e40, 0x09d2e4a8, {0, 0, 1, 12}},
    {3, 0x09d34e5c, 0x09d2e4a8, {3, 0, 0, 0}},
    {3, 0x09d34e78, 0x09d2e4a8, {3, 0, 0, 0}},
    {3, 0x09d34e94, 0x09d2e4a8, {3, 0, 0, 0}},
    {3, 0x09d34eb0, 0x09d2e4a8, {3, 1, 0, 0}},
    {3, 0x09d34ecc, 0x09d2e4a8, {3, 1, 0, 0}},
    {3, 0x09d34ee8, 0x09d2e4a8, {3, 1, 0, 0}},
    {4, 0x09d34f3c, 0x09d2f5c8, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d34f4c, 0x09d2f668, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d34f5c, 0x09d2f708, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d34f6c, 0x09d2f7a8, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d34f7c, 0x09d2f848, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d34f8c, 0x09d2fa78, {0, KEEP, KEEP, KEEP}},
    {4, 0x09d34f9c, 0x09d2fbf0, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d34fac, 0x09d2fd38, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d34fbc, 0x09d2fdd8, {0, KEEP, KEEP, KEEP}},
    {4, 0x09d34fcc, 0x09d2fdd8, {1, KEEP, KEEP, KEEP}},
    {4, 0x09d34fdc, 0x09d30010, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d34fec, 0x09d300b0, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d34ffc, 0x09d301b0, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d3500c, 0x09d302e0, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d3501c, 0x09d30408, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d3502c, 0x09d30508, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d3503c, 0x09d30588, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d3504c, 0x09d30678, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d3505c, 0x09d307a0, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d3506c, 0x09d30898, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d3507c, 0x09d30990, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d3508c, 0x09d30b20, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d3509c, 0x09d30c48, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d350ac, 0x09d30d48, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d350bc, 0x09d30e98, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d350cc, 0x09d30f78, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d350dc, 0x09d30ff0, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d350ec, 0x09d310e8, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d350fc, 0x09d31178, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d3510c, 0x09d31188, {KEEP, KEEP, KEEP, KEEP}},
    {4, 0x09d3511c, 0x09d2fdd8, {2, KEEP, KEEP, KEEP}},
    {4, 0x09d3512c, 0x09d2fa78, {1, KEEP, KEEP, KEEP}},
};

// What a test needs to drive one group: the dispatcher's address, the guest address of its jump
// table, and the table's length in 4-byte words. Valid action numbers run from 0 to size - 1.
struct Group {
  u32 dispatcher, table, size;
};
// Indexed directly by group number, so slot 0 is a filler that must not be used: its size of 0
// would make the modulo in the first test divide by zero. The sizes are the bounds under test; for
// group 1, number 42 must still dispatch and 43 must not.
const Group GROUPS[5] = {{0, 0, 0},
                         {em::em75_action_group1_dispatch::address, EM75_GROUP1_ACTIONS, 43},
                         {em::em75_action_group2_dispatch::address, EM75_GROUP2_ACTIONS, 25},
                         {em::em75_action_group3_dispatch::address, EM75_GROUP3_ACTIONS, 108},
                         {em::em75_action_group4_dispatch::address, EM75_GROUP4_ACTIONS, 32}};

// A snapshot of the argument registers at the moment a faked routine is entered, together with the
// address of the routine that was reached.
struct Seen {
  u32 routine, a0, a1, a2, a3, t0;
};

// Runs the dispatchers against recording fakes in place of the action routines. The tests write
// table words themselves, dispatch a number and then inspect what was recorded, so the outcome
// depends on the dispatcher and its case code and not on what an action does.
class Em75ActionGroupsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    // Many entries share a routine, 0x09d28738 for instance, so the set reduces them to one fake
    // per address.
    std::set<u32> routines;
    for (const Entry& e : ENTRIES) routines.insert(e.routine);
    // Each fake captures its own address by value, since the loop variable is gone by the time the
    // fake runs. The fakes only read registers and append a record, so the recorded values are
    // those the case code passed.
    for (const u32 r : routines)
      fake_fn(r, [this, r] { seen.push_back({r, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
  }
  // Runs one action number through a group's dispatcher and leaves the calls it made in seen. The
  // table word must be written beforehand. The number is stored as a byte, so 255 is the highest
  // that can be tested. No seed is given to a1, because the tests expect the dispatcher to leave
  // the table address there when the case loads no constant.
  void dispatch(u32 group, u32 number) {
    // Drops the records of the previous dispatch, so the size checks in the tests count the calls
    // of this one alone.
    seen.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, number);
    reg(R_A0) = ACTOR;
    reg(R_A2) = A2_IN;
    reg(R_A3) = A3_IN;
    reg(R_T0) = T0_IN;
    call(GROUPS[group].dispatcher);
  }
  // A vector rather than a single record, so that no call, one call and an unwanted second call
  // can be told apart.
  std::vector<Seen> seen;
};

// Plants each entry address in its group's table, dispatches the matching number and compares the
// one recorded call with the row. This ties the case code to its routine and constants, but not to
// the action number that selects it in the game's own table.
TEST_F(Em75ActionGroupsTest, EveryCaseEntryCallsItsRoutineWithItsConstants) {
  for (const Entry& e : ENTRIES) {
    SCOPED_TRACE(testing::Message() << std::hex << e.entry);
    const Group& g = GROUPS[e.group];
    // The modulo yields an index inside the table and spreads the entries over different words.
    // For 0x09d3412c, the shift gives 41209931, and modulo 43 that is 21, so the address goes into
    // the word at table + 84. The shift drops the two low bits, which are zero in these
    // word-aligned addresses and would otherwise waste part of the spread.
    const u32 number = (e.entry >> 2) % g.size;  // any word of the table may name the entry
    psp_store_u32(g.table + 4 * number, e.entry);
    dispatch(e.group, number);
    // An assertion that ends the test on failure, because the lines below index seen[0], which
    // does not exist if nothing was called.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].routine, e.routine);
    EXPECT_EQ(seen[0].a0, ACTOR);
    // An untouched a1 holds the table address and not a seed, unlike the other three registers.
    // For entry 0x09d341ec with {0, 0, KEEP, KEEP}, the expected values are a1 = 0, a2 = 0, a3 =
    // 0xA3A3 and t0 = 0x7070.
    EXPECT_EQ(seen[0].a1, e.args[0] == KEEP ? g.table : e.args[0]);
    EXPECT_EQ(seen[0].a2, e.args[1] == KEEP ? A2_IN : e.args[1]);
    EXPECT_EQ(seen[0].a3, e.args[2] == KEEP ? A3_IN : e.args[2]);
    EXPECT_EQ(seen[0].t0, e.args[3] == KEEP ? T0_IN : e.args[3]);
    // Clears the word so that a later pass which wrongly read this index would find 0 and not a
    // valid entry left over from here.
    psp_store_u32(g.table + 4 * number, 0);
  }
}

// Checks the upper bound from outside: the first number past the table, the one after it, and the
// largest a byte can hold. For group 3 these are 108, 109 and 255.
TEST_F(Em75ActionGroupsTest, NumbersPastTheTableRunNothing) {
  for (u32 group = 1; group <= 4; ++group) {
    SCOPED_TRACE(group);
    const Group& g = GROUPS[group];
    // The u suffix matters: the braced list needs all its elements to have one type for the loop
    // to deduce it.
    for (const u32 number : {g.size, g.size + 1, 255u}) {
      // The planted word is a working group 1 entry that leads to a faked routine, so a dispatcher
      // with a bound that is too high would record a call here and fail the check on seen.
      psp_store_u32(g.table + 4 * number, 0x09d3412c);  // past the table: never read
      dispatch(group, number);
      EXPECT_TRUE(seen.empty());
      // Besides running nothing, the rejected dispatch must leave the number in v1 and 0 in at, so
      // the register state after the early exit is pinned as well.
      EXPECT_EQ(reg(R_V1), number);
      EXPECT_EQ(reg(R_AT), 0u);
    }
  }
}

// Checks the same bound from inside, at number size - 1. Together with the test above it fixes
// each limit exactly: a bound one too low fails here, one too high fails there.
TEST_F(Em75ActionGroupsTest, TheLastWordOfEachTableIsRead) {
  // The highest entry address listed for each group, indexed by group number with a filler at 0.
  // Any valid entry of the group would do, since only the number of calls is checked here.
  const u32 lasts[5] = {0, 0x09d34378, 0x09d34514, 0x09d34ee8, 0x09d3512c};
  for (u32 group = 1; group <= 4; ++group) {
    SCOPED_TRACE(group);
    const Group& g = GROUPS[group];
    psp_store_u32(g.table + 4 * (g.size - 1), lasts[group]);
    dispatch(group, g.size - 1);
    ASSERT_EQ(seen.size(), 1u);
    psp_store_u32(g.table + 4 * (g.size - 1), 0);
  }
}

}  // namespace
