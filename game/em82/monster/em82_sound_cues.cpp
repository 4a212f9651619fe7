// The em82 monster's sound cues: the handler that refreshes the actor's sound bank and jumps to
// the sound-cue timeline the overlay's table names for the layer-0 motion code, the timelines
// (each a fixed list of rows: sound S at joint J when layer 0 passes frame F), and the common
// return path every timeline ends in. The timelines run inside the handler's 16-byte frame with
// the actor in s1. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"

namespace game::em82 {
namespace {

using kit::reg;

// Plays an actor's sounds in step with its layer-0 motion. A call refreshes the sound word,
// follows the motion code into a cached halfword and uses that code as an index into a table of
// guest addresses, one of which it jumps to. The timeline reached there offers all its rows to a
// frame-checking sound function, so each row is offered again on every call while the motion
// lasts. The timelines open no frame: they rely on the handler's frame and on the actor in s1, and
// must leave through the shared epilogue.
constexpr u32 FRAME = 16, RA_SLOT = 12, S1_SLOT = 8, S0_SLOT = 4;
constexpr u32 FIRST_CUE_CODE = 1001;
constexpr u32 CUE_CODE_COUNT = 114;  // 1001 to 1114
constexpr u32 BANK_MODE = 2;
constexpr u32 KIND_A = 20, KIND_B = 39;  // the kinds with a list of their own
constexpr u32 DIRECT_ACTION_SET = 6;     // action group whose rows go straight to the sound manager
constexpr u32 PICK_WEIGHT = 4;           // each of a pick's two sounds: 4 of 8

// A row: frame, sound id, joint.
struct CueRow {
  // The tables fill these fields by position, and EM82_CUE_ARGS passes them on as a1, a2 and a3.
  // {2, 87, 35} is frame 2, sound 87, joint 35; since all three are u32, a swapped pair would
  // still compile. Rows need not rise by frame, because the whole list is walked on each pass and
  // the callee checks the frame.
  u32 frame, sound, joint;
};

// 0x09d2e0cc em82_timeline_13f4c: 4 rows
constexpr CueRow ROWS_13f4c[] = {{2, 87, 35}, {2, 23, 0}, {64, 3, 26}, {102, 16, 26}};
// 0x09d2e124 em82_timeline_13fa4: 22 rows
constexpr CueRow ROWS_13fa4[] = {{42, 13, 6}, {46, 13, 12}, {102, 13, 6}, {106, 13, 12}, {136, 10, 6}, {140, 10, 12}, {140, 39, 35}, {2, 19, 0}, {52, 4, 26}, {58, 5, 26}, {112, 26, 34}, {116, 27, 12}, {120, 27, 6}, {142, 26, 34}, {148, 27, 12}, {150, 27, 6}, {176, 26, 34}, {180, 27, 12}, {184, 27, 6}, {176, 26, 34}, {214, 27, 12}, {218, 27, 6}};
// 0x09d2e2e4 em82_timeline_14164: 16 rows
constexpr CueRow ROWS_14164[] = {{12, 39, 35}, {2, 15, 6}, {6, 15, 12}, {22, 14, 6}, {26, 14, 12}, {52, 10, 6}, {56, 10, 12}, {92, 10, 6}, {96, 10, 12}, {18, 17, 26}, {22, 16, 20}, {48, 6, 26}, {52, 8, 20}, {92, 6, 26}, {112, 6, 20}, {142, 6, 26}};
// 0x09d2e42c em82_timeline_142ac: 5 rows
constexpr CueRow ROWS_142ac[] = {{8, 35, 35}, {14, 15, 12}, {30, 20, 42}, {42, 0, 20}, {72, 1, 26}};
// 0x09d2e498 em82_timeline_14318: 5 rows
constexpr CueRow ROWS_14318[] = {{8, 75, 35}, {14, 15, 6}, {30, 20, 42}, {42, 0, 26}, {72, 1, 20}};
// 0x09d2e504 em82_timeline_14384: 8 rows
constexpr CueRow ROWS_14384[] = {{28, 11, 6}, {32, 11, 12}, {6, 26, 34}, {10, 27, 12}, {14, 27, 6}, {38, 26, 34}, {42, 27, 12}, {50, 27, 6}};
// 0x09d2e5ac em82_timeline_1442c: 18 rows
constexpr CueRow ROWS_1442c[] = {{22, 79, 35}, {4, 13, 6}, {8, 13, 12}, {50, 13, 6}, {54, 13, 12}, {98, 11, 6}, {102, 11, 12}, {152, 11, 6}, {156, 11, 12}, {4, 28, 34}, {4, 29, 12}, {10, 29, 6}, {64, 30, 34}, {64, 29, 12}, {70, 29, 6}, {124, 26, 34}, {124, 29, 12}, {130, 29, 6}};
// 0x09d2e71c em82_timeline_1459c: 6 rows
constexpr CueRow ROWS_1459c[] = {{22, 79, 35}, {4, 22, 0}, {16, 18, 20}, {26, 3, 20}, {76, 18, 20}, {22, 24, 35}};
// 0x09d2e79c em82_timeline_1461c: 5 rows
constexpr CueRow ROWS_1461c[] = {{2, 34, 35}, {34, 34, 35}, {64, 34, 35}, {114, 32, 35}, {16, 1, 20}};
// 0x09d2e988 em82_timeline_14808: 10 rows
constexpr CueRow ROWS_14808[] = {{72, 93, 35}, {22, 40, 35}, {6, 20, 34}, {22, 0, 26}, {58, 15, 6}, {62, 15, 12}, {106, 11, 6}, {110, 11, 12}, {172, 11, 6}, {176, 11, 12}};
// 0x09d2ea58 em82_timeline_148d8: 12 rows
constexpr CueRow ROWS_148d8[] = {{132, 79, 35}, {2, 18, 0}, {28, 4, 26}, {56, 4, 20}, {28, 5, 26}, {120, 4, 20}, {264, 4, 26}, {4, 20, 35}, {64, 40, 35}, {132, 41, 35}, {10, 12, 12}, {16, 12, 6}};
// 0x09d2eb50 em82_timeline_149d0: 5 rows
constexpr CueRow ROWS_149d0[] = {{76, 32, 35}, {12, 18, 20}, {46, 8, 20}, {2, 13, 6}, {4, 13, 12}};
// 0x09d2ebbc em82_timeline_14a3c: 3 rows
constexpr CueRow ROWS_14a3c[] = {{12, 22, 0}, {6, 34, 35}, {104, 3, 26}};
// 0x09d2ec00 em82_timeline_14a80: 10 rows
constexpr CueRow ROWS_14a80[] = {{6, 83, 35}, {72, 19, 42}, {48, 6, 26}, {48, 17, 20}, {48, 3, 20}, {116, 3, 20}, {148, 3, 26}, {196, 3, 26}, {52, 12, 6}, {56, 13, 12}};
// 0x09d2ecd0 em82_timeline_14b50: 7 rows
constexpr CueRow ROWS_14b50[] = {{6, 83, 35}, {10, 18, 26}, {38, 6, 26}, {78, 4, 20}, {172, 3, 26}, {110, 3, 20}, {90, 21, 0}};
// 0x09d2ed64 em82_timeline_14be4: 7 rows
constexpr CueRow ROWS_14be4[] = {{4, 79, 35}, {86, 31, 35}, {16, 3, 20}, {4, 13, 6}, {8, 13, 12}, {98, 19, 42}, {126, 3, 26}};
// 0x09d2edf8 em82_timeline_14c78: 4 rows
constexpr CueRow ROWS_14c78[] = {{4, 82, 35}, {4, 19, 0}, {76, 31, 35}, {14, 0, 26}};
// 0x09d2ee50 em82_timeline_14cd0: 4 rows
constexpr CueRow ROWS_14cd0[] = {{4, 82, 35}, {4, 19, 0}, {118, 32, 35}, {122, 0, 26}};
// 0x09d2eea8 em82_timeline_14d28: 19 rows
constexpr CueRow ROWS_14d28[] = {{4, 84, 35}, {168, 42, 35}, {4, 39, 44}, {252, 32, 35}, {304, 39, 35}, {62, 4, 44}, {18, 18, 20}, {44, 6, 26}, {58, 16, 26}, {210, 3, 26}, {322, 3, 26}, {62, 9, 0}, {74, 9, 0}, {100, 18, 0}, {162, 18, 0}, {14, 12, 6}, {18, 12, 12}, {286, 13, 6}, {290, 13, 12}};
// 0x09d2f02c em82_timeline_14eac: 2 rows
constexpr CueRow ROWS_14eac[] = {{4, 82, 35}, {4, 19, 0}};
// 0x09d2f05c em82_timeline_14edc: 2 rows
constexpr CueRow ROWS_14edc[] = {{70, 85, 35}, {70, 23, 0}};
// 0x09d2f08c em82_timeline_14f0c: 15 rows
constexpr CueRow ROWS_14f0c[] = {{24, 82, 35}, {28, 2, 26}, {48, 4, 20}, {220, 16, 26}, {30, 22, 0}, {264, 9, 0}, {264, 7, 0}, {276, 23, 0}, {384, 22, 0}, {140, 40, 35}, {180, 44, 35}, {314, 47, 35}, {402, 43, 35}, {372, 15, 6}, {374, 14, 12}};
// 0x09d2f1c0 em82_timeline_15040: 4 rows
constexpr CueRow ROWS_15040[] = {{4, 82, 0}, {4, 19, 42}, {24, 9, 0}, {24, 17, 0}};
// 0x09d2f218 em82_timeline_15098: 2 rows
constexpr CueRow ROWS_15098[] = {{8, 22, 0}, {58, 42, 35}};
// 0x09d2f248 em82_timeline_150c8: 4 rows
constexpr CueRow ROWS_150c8[] = {{4, 22, 35}, {30, 32, 35}, {48, 1, 20}, {70, 1, 26}};
// 0x09d2f2a0 em82_timeline_15120: 4 rows
constexpr CueRow ROWS_15120[] = {{4, 22, 35}, {30, 32, 35}, {48, 1, 26}, {70, 1, 20}};
// 0x09d2f2f8 em82_timeline_15178: 4 rows
constexpr CueRow ROWS_15178[] = {{4, 82, 0}, {4, 19, 42}, {24, 9, 0}, {24, 17, 0}};
// 0x09d2f350 em82_timeline_151d0: 2 rows
constexpr CueRow ROWS_151d0[] = {{16, 95, 35}, {16, 1, 26}};
// 0x09d2f380 em82_timeline_15200: 6 rows
constexpr CueRow ROWS_15200[] = {{4, 83, 35}, {20, 11, 12}, {58, 20, 0}, {88, 28, 34}, {88, 27, 6}, {92, 27, 12}};
// 0x09d2f400 em82_timeline_15280: 4 rows
constexpr CueRow ROWS_15280[] = {{4, 84, 35}, {10, 9, 0}, {10, 7, 42}, {12, 17, 0}};
// 0x09d2f458 em82_timeline_152d8: 4 rows
constexpr CueRow ROWS_152d8[] = {{12, 36, 35}, {36, 34, 35}, {102, 34, 35}, {164, 34, 35}};
// 0x09d2f4b0 em82_timeline_15330: 6 rows
constexpr CueRow ROWS_15330[] = {{38, 85, 35}, {2, 22, 34}, {100, 23, 34}, {200, 32, 35}, {28, 3, 20}, {320, 3, 20}};
// 0x09d2f530 em82_timeline_153b0: 1 rows
constexpr CueRow ROWS_153b0[] = {{4, 22, 0}};
// 0x09d2f54c em82_timeline_153cc: 10 rows
constexpr CueRow ROWS_153cc[] = {{22, 13, 6}, {26, 13, 12}, {52, 10, 6}, {56, 14, 12}, {78, 14, 6}, {74, 10, 12}, {88, 12, 6}, {92, 12, 12}, {32, 5, 26}, {28, 0, 20}};
// 0x09d2f61c em82_timeline_1549c: 5 rows
constexpr CueRow ROWS_1549c[] = {{4, 26, 34}, {8, 27, 12}, {4, 27, 6}, {34, 28, 34}, {64, 28, 34}};
// 0x09d2f688 em82_timeline_15508: 6 rows
constexpr CueRow ROWS_15508[] = {{32, 13, 6}, {36, 13, 12}, {74, 13, 6}, {78, 13, 12}, {124, 11, 6}, {128, 11, 12}};
// 0x09d2f708 em82_timeline_15588: 6 rows
constexpr CueRow ROWS_15588[] = {{4, 17, 35}, {16, 6, 20}, {16, 15, 6}, {20, 15, 12}, {22, 53, 35}, {56, 6, 26}};
// 0x09d2f788 em82_timeline_15608: 9 rows
constexpr CueRow ROWS_15608[] = {{2, 16, 0}, {10, 9, 0}, {40, 17, 0}, {76, 3, 20}, {114, 3, 26}, {164, 1, 20}, {176, 12, 6}, {180, 12, 12}, {204, 1, 26}};
// 0x09d2f844 em82_timeline_156c4: 5 rows
constexpr CueRow ROWS_156c4[] = {{4, 16, 0}, {10, 18, 0}, {20, 9, 0}, {4, 39, 35}, {4, 42, 35}};
// 0x09d2f8b0 em82_timeline_15730: 7 rows
constexpr CueRow ROWS_15730[] = {{4, 80, 35}, {22, 18, 0}, {72, 18, 0}, {4, 12, 6}, {8, 12, 12}, {48, 19, 0}, {4, 22, 0}};
// 0x09d2f944 em82_timeline_157c4: 6 rows
constexpr CueRow ROWS_157c4[] = {{4, 82, 35}, {34, 22, 6}, {38, 22, 12}, {98, 4, 34}, {108, 3, 34}, {4, 43, 35}};
// 0x09d2f9c4 em82_timeline_15844: 5 rows
constexpr CueRow ROWS_15844[] = {{4, 80, 35}, {4, 22, 6}, {8, 22, 12}, {108, 3, 34}, {70, 32, 35}};
// 0x09d2fa30 em82_timeline_158b0: 10 rows
constexpr CueRow ROWS_158b0[] = {{108, 79, 35}, {4, 32, 35}, {276, 31, 35}, {20, 22, 34}, {16, 0, 26}, {38, 3, 20}, {272, 0, 26}, {238, 2, 20}, {52, 12, 6}, {56, 13, 12}};
// 0x09d2fb00 em82_timeline_15980: 7 rows
constexpr CueRow ROWS_15980[] = {{4, 79, 35}, {4, 13, 6}, {8, 13, 12}, {324, 13, 6}, {36, 13, 12}, {54, 6, 26}, {54, 7, 20}};
// 0x09d2fb94 em82_timeline_15a14: 8 rows
constexpr CueRow ROWS_15a14[] = {{4, 92, 35}, {28, 50, 35}, {50, 51, 35}, {70, 50, 35}, {90, 51, 35}, {28, 5, 26}, {28, 18, 20}, {64, 1, 26}};
// 0x09d2fc3c em82_timeline_15abc: 5 rows
constexpr CueRow ROWS_15abc[] = {{4, 82, 35}, {26, 4, 20}, {48, 2, 26}, {72, 4, 20}, {94, 2, 26}};
// 0x09d2fca8 em82_timeline_15b28: 18 rows
constexpr CueRow ROWS_15b28[] = {{4, 22, 34}, {164, 22, 34}, {248, 22, 34}, {6, 40, 35}, {102, 52, 35}, {192, 52, 35}, {266, 41, 35}, {320, 45, 35}, {54, 3, 20}, {98, 2, 26}, {138, 3, 20}, {196, 2, 26}, {264, 2, 20}, {306, 3, 26}, {364, 3, 20}, {106, 24, 34}, {200, 24, 34}, {273, 24, 34}};
// 0x09d2fe18 em82_timeline_15c98: 11 rows
constexpr CueRow ROWS_15c98[] = {{4, 18, 20}, {18, 76, 35}, {50, 50, 35}, {74, 51, 35}, {96, 50, 35}, {116, 51, 35}, {8, 6, 20}, {48, 6, 26}, {90, 1, 26}, {16, 13, 6}, {20, 12, 12}};
// 0x09d2fefc em82_timeline_15d7c: 11 rows
constexpr CueRow ROWS_15d7c[] = {{10, 32, 35}, {96, 41, 35}, {198, 31, 35}, {4, 22, 34}, {56, 3, 20}, {102, 2, 26}, {130, 3, 20}, {192, 3, 20}, {234, 3, 26}, {158, 22, 34}, {106, 24, 34}};
// 0x09d2ffe0 em82_timeline_15e60: 5 rows
constexpr CueRow ROWS_15e60[] = {{8, 53, 35}, {30, 20, 42}, {4, 22, 34}, {40, 2, 26}, {74, 3, 20}};
// 0x09d3004c em82_timeline_15ecc: 6 rows
constexpr CueRow ROWS_15ecc[] = {{26, 2, 20}, {28, 18, 20}, {68, 3, 20}, {42, 12, 6}, {48, 12, 12}, {50, 21, 34}};
// 0x09d300cc em82_timeline_15f4c: 4 rows
constexpr CueRow ROWS_15f4c[] = {{30, 91, 35}, {4, 18, 20}, {48, 3, 20}, {16, 21, 34}};
// 0x09d30124 em82_timeline_15fa4: 4 rows
constexpr CueRow ROWS_15fa4[] = {{44, 0, 20}, {50, 3, 26}, {14, 12, 6}, {20, 12, 12}};
// 0x09d3017c em82_timeline_15ffc: 12 rows
constexpr CueRow ROWS_15ffc[] = {{12, 89, 35}, {86, 31, 35}, {10, 22, 34}, {104, 21, 0}, {4, 0, 26}, {42, 18, 20}, {60, 4, 26}, {72, 5, 20}, {44, 12, 6}, {48, 12, 12}, {68, 12, 6}, {74, 12, 12}};
// 0x09d30274 em82_timeline_160f4: 7 rows
constexpr CueRow ROWS_160f4[] = {{4, 56, 35}, {56, 50, 35}, {100, 51, 35}, {162, 56, 35}, {210, 32, 35}, {8, 13, 34}, {200, 22, 34}};

// A timeline's group A row that draws its sound from two, each with weight 4 of 8.
struct PickRow {
  // {68, 50, 51, 35} means that at frame 68 either sound 50 or sound 51 is asked for at joint 35.
  // The order first, second is also the order in which the two sounds go to the random pick.
  u32 frame, first, second, joint;
};
// The fixed part of group A; these five rows are offered before the picks below.
constexpr CueRow ROWS_14688_A[] = {{4, 22, 0}, {32, 32, 35}, {88, 56, 34}, {146, 56, 34}, {198, 56, 34}};
// The order of the rows is the order of the random draws, so frame 182 draws before frame 136.
// Sorting them by frame would give each draw to a different row.
constexpr PickRow PICKS_14688_A[] = {{68, 50, 51, 35}, {182, 52, 51, 35}, {136, 52, 50, 35}};
// Group B has fixed sounds only, so kinds that run it draw no random number here.
constexpr CueRow ROWS_14688_B[] = {{252, 79, 35}, {56, 18, 26}, {88, 6, 26}, {150, 40, 35}, {238, 22, 0}};

}  // namespace

// The registers of a row but the actor: frame, sound, joint.
#define EM82_CUE_ARGS(F, S, J)     \
  reg(R_A1) = static_cast<u32>(F); \
  reg(R_A2) = static_cast<u32>(S); \
  reg(R_A3) = static_cast<u32>(J)
// A row of the handler's own timelines, its call at guest site P.
#define EM82_CUE(P, F, S, J) \
  reg(R_A0) = reg(R_S1);     \
  EM82_CUE_ARGS(F, S, J);    \
  KIT_CALL(P, game_task::actor_motion_frame_sound)
// The rows of a table, in order, each through CALLEE.
#define EM82_ROWS(N, ROWS, CALLEE)                    \
  for (const CueRow& row : ROWS) {                    \
    reg(R_A0) = reg(R_S1);                            \
    EM82_CUE_ARGS(row.frame, row.sound, row.joint);   \
    KIT_CALL_NOADDR(N, CALLEE);                       \
  }
// 0x09d2d588 em82_sound_cue_handler: a0 the actor. 16-byte frame: ra +12, s1 (the actor) +8, s0
// (actor + 1936) +4. Refreshes the sound-bank word while the actor matches the game record; the
// first run arms the state byte and plays nothing; later runs follow the layer-0 motion code in
// the cache and jump to its timeline (codes 1001 to 1114) through the overlay's table. Its own
// timelines follow; each row's call resumes at a registered entry, 20 bytes after the last.
KIT_ENTRIES(em82_sound_cue_handler, inner(0x09d2d5a4), inner(0x09d2d5c8), inner(0x09d2d5d0), inner(0x09d2d5e4),
            inner(0x09d2d5f8), inner(0x09d2d624), inner(0x09d2d638), inner(0x09d2d64c), inner(0x09d2d654),
            inner(0x09d2d668), inner(0x09d2d67c), inner(0x09d2d684), inner(0x09d2d698), inner(0x09d2d6ac),
            inner(0x09d2d6b4), inner(0x09d2d6c8), inner(0x09d2d6dc), inner(0x09d2d6e4), inner(0x09d2d6f8),
            inner(0x09d2d70c), inner(0x09d2d720), inner(0x09d2d728), inner(0x09d2d73c), inner(0x09d2d750),
            inner(0x09d2d764), inner(0x09d2d76c), inner(0x09d2d780), inner(0x09d2d794), inner(0x09d2d7a8),
            inner(0x09d2d7bc), inner(0x09d2d7c4), inner(0x09d2d7d8), inner(0x09d2d7ec), inner(0x09d2d800),
            inner(0x09d2d814), inner(0x09d2d828), inner(0x09d2d83c), inner(0x09d2d844), inner(0x09d2d858),
            inner(0x09d2d86c), inner(0x09d2d880), inner(0x09d2d894), inner(0x09d2d8a8), inner(0x09d2d8bc),
            inner(0x09d2d8d0), inner(0x09d2d8e4), inner(0x09d2d8f8), inner(0x09d2d90c), inner(0x09d2d920),
            inner(0x09d2d934), inner(0x09d2d948), inner(0x09d2d950), inner(0x09d2d964), inner(0x09d2d978),
            inner(0x09d2d98c), inner(0x09d2d9a0), inner(0x09d2d9b4), inner(0x09d2d9c8), inner(0x09d2d9d0),
            inner(0x09d2d9e4), inner(0x09d2d9f8), inner(0x09d2da0c), inner(0x09d2da20), inner(0x09d2da34),
            inner(0x09d2da48), inner(0x09d2da5c), inner(0x09d2da70), inner(0x09d2da78), inner(0x09d2da8c),
            inner(0x09d2daa0), inner(0x09d2dab4), inner(0x09d2dac8), inner(0x09d2dadc), inner(0x09d2daf0),
            inner(0x09d2db04), inner(0x09d2db0c), inner(0x09d2db20), inner(0x09d2db34), inner(0x09d2db48),
            inner(0x09d2db5c), inner(0x09d2db70), inner(0x09d2db84), inner(0x09d2db98), inner(0x09d2dbac),
            inner(0x09d2dbc0), inner(0x09d2dbc8), inner(0x09d2dbdc), inner(0x09d2dbf0), inner(0x09d2dc04),
            inner(0x09d2dc18), inner(0x09d2dc2c), inner(0x09d2dc34), inner(0x09d2dc48), inner(0x09d2dc5c),
            inner(0x09d2dc70), inner(0x09d2dc84), inner(0x09d2dc8c), inner(0x09d2dcac), inner(0x09d2dcbc),
            inner(0x09d2dcd0), inner(0x09d2dce4), inner(0x09d2dcec), inner(0x09d2dcfc), inner(0x09d2dd10),
            inner(0x09d2dd24), inner(0x09d2dd38), inner(0x09d2dd40), inner(0x09d2dd54), inner(0x09d2dd68),
            inner(0x09d2dd7c), inner(0x09d2dd90), inner(0x09d2dda4), inner(0x09d2ddac), inner(0x09d2ddc0),
            inner(0x09d2ddd4), inner(0x09d2dde8), inner(0x09d2ddfc), inner(0x09d2de10), inner(0x09d2de18),
            inner(0x09d2de2c), inner(0x09d2de34), inner(0x09d2de48), inner(0x09d2de5c), inner(0x09d2de70),
            inner(0x09d2de84), inner(0x09d2de98), inner(0x09d2deac), inner(0x09d2dec0), inner(0x09d2ded4),
            inner(0x09d2dee8), inner(0x09d2defc), inner(0x09d2df10), inner(0x09d2df24), inner(0x09d2df38),
            inner(0x09d2df4c), inner(0x09d2df60), inner(0x09d2df74), inner(0x09d2df88), inner(0x09d2df9c),
            inner(0x09d2dfb0), inner(0x09d2dfc4), inner(0x09d2dfd8), inner(0x09d2dfe0), inner(0x09d2dff4),
            inner(0x09d2e008), inner(0x09d2e01c), inner(0x09d2e030), inner(0x09d2e044), inner(0x09d2e04c),
            inner(0x09d2e060), inner(0x09d2e074), inner(0x09d2e088), inner(0x09d2e09c), inner(0x09d2e0b0),
            inner(0x09d2e0c4), inner(0x09d2e0cc), inner(0x09d2e124), inner(0x09d2e2e4), inner(0x09d2e42c),
            inner(0x09d2e498), inner(0x09d2e504), inner(0x09d2e5ac), inner(0x09d2e71c), inner(0x09d2e79c),
            inner(0x09d2e808), inner(0x09d2e988), inner(0x09d2ea58), inner(0x09d2eb50), inner(0x09d2ebbc),
            inner(0x09d2ec00), inner(0x09d2ecd0), inner(0x09d2ed64), inner(0x09d2edf8), inner(0x09d2ee50),
            inner(0x09d2eea8), inner(0x09d2f02c), inner(0x09d2f05c), inner(0x09d2f08c), inner(0x09d2f1c0),
            inner(0x09d2f218), inner(0x09d2f248), inner(0x09d2f2a0), inner(0x09d2f2f8), inner(0x09d2f350),
            inner(0x09d2f380), inner(0x09d2f400), inner(0x09d2f458), inner(0x09d2f4b0), inner(0x09d2f530),
            inner(0x09d2f54c), inner(0x09d2f61c), inner(0x09d2f688), inner(0x09d2f708), inner(0x09d2f788),
            inner(0x09d2f844), inner(0x09d2f8b0), inner(0x09d2f944), inner(0x09d2f9c4), inner(0x09d2fa30),
            inner(0x09d2fb00), inner(0x09d2fb94), inner(0x09d2fc3c), inner(0x09d2fca8), inner(0x09d2fe18),
            inner(0x09d2fefc), inner(0x09d2ffe0), inner(0x09d3004c), inner(0x09d300cc), inner(0x09d30124),
            inner(0x09d3017c), inner(0x09d30274), inner(0x09d303a0), inner(0x09d303a4));
// The three saved words fill +4 to +15 of the 16 bytes. The epilogue at the end reloads from the
// same layout, whichever timeline was run, so a timeline must not move the stack pointer.
constexpr kit::frame_layout EM82_SOUND_CUE_HANDLER_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
// All timelines are labels in this one body. A guest address can be entered here if it has both a
// KIT_LABEL and a place in the KIT_ENTRIES list above. In the hand-written timelines each call
// also resumes at a listed address 8 bytes after its own, for example the call at 0x09d2d630 at
// 0x09d2d638, so a new row needs a new entry as well.
KIT_BODY(em82_sound_cue_handler) {
  KIT_BEGIN(em82_sound_cue_handler);
  KIT_FRAME_OPEN(EM82_SOUND_CUE_HANDLER_FRAME);
  // The calls below reuse a0 for their own arguments, so the actor is kept in s1, which callees
  // preserve. The row macros read it from there for each call.
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM82_MONSTER_BLOCK);
  KIT_CALL(0x09d2d59c, eboot::actor_id666_matches_record);
  // Only the low byte of the answer counts, and it must be exactly 1. With any other answer the
  // actor keeps its earlier sound word, and the handler still goes on to the cues.
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
    reg(R_A2) = BANK_MODE;
    KIT_CALL(0x09d2d5c0, eboot::sound_group_byte_get);
    // The whole returned word is stored, so the actor's sound word follows its area on each
    // matching call and not just on the first.
    psp_store_u32(reg(R_S1) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  // Read after the refresh, so the first run has already had its chance to update the sound word
  // although it plays no cue.
  reg(R_V1) = psp_load_u8(reg(R_S1) + EM82_MONSTER_HANDLER_STATE);
  KIT_LABEL(0x09d2d5d0);  // the state byte in v1
  // State 0 means not armed yet. The motion cache is left alone here and is brought up to date by
  // the next run.
  if (reg(R_V1) == 0) {
    psp_store_u8(reg(R_S1) + EM82_MONSTER_HANDLER_STATE, 1);
    goto em82_cue_epilogue_ra;
  }
  // Loaded without sign, while the cache below is read back with sign. The two agree for codes up
  // to 0x7FFF, which takes in all the cue codes.
  reg(R_A0) = psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID);
  KIT_LABEL(0x09d2d5e4);  // the motion code in a0
  // A cached 0xFFFF reads as -1 and so differs from a motion id of 0xFFFF. The code is then stored
  // once more and later fails the range test.
  reg(R_V1) = kit::sext16(psp_load_u16(reg(R_S1) + EM82_MONSTER_MOTION_CACHE));
  if (reg(R_A0) != reg(R_V1)) {
    psp_store_u16(reg(R_S1) + EM82_MONSTER_MOTION_CACHE, reg(R_A0));
    // Read back and not copied from a0, so v1 holds the sign-extended form on both paths into the
    // label below.
    reg(R_V1) = kit::sext16(psp_load_u16(reg(R_S1) + EM82_MONSTER_MOTION_CACHE));
  }
  KIT_LABEL(0x09d2d5f8);  // the cached code in v1
  // The subtraction wraps, which lets one unsigned compare test both ends. 1001 gives 0 and 1114
  // gives 113, both in range; 1115 gives 114 and fails; 1000 gives 0xFFFFFFFF and fails too.
  reg(R_V1) = kit::sub(reg(R_V1), FIRST_CUE_CODE);
  reg(R_AT) = reg(R_V1) < CUE_CODE_COUNT ? 1 : 0;
  if (reg(R_AT) == 0) {
    // This path reloads ra itself and so enters the epilogue past its reload. Going to
    // em82_cue_epilogue without this line would return to whatever address the last call left in
    // ra.
    KIT_FRAME_RELOAD_RA();
    goto em82_cue_epilogue;
  }
  reg(R_A0) = EM82_SOUND_CUE_TABLE;
  // Entries are 4 bytes wide: code 1051 has index 50 and is read at +200.
  reg(R_V1) = psp_load_u32(EM82_SOUND_CUE_TABLE + 4 * reg(R_V1));
  // A jump and not a call, so nothing comes back to this point. The timeline it reaches in this
  // body ends with a goto to the epilogue, and that returns to the handler's caller.
  KIT_JUMP(reg(R_V1));
  // The handler's own timelines, in the overlay's order.
  KIT_LABEL(0x09d2d624);
  // Arguments are the guest call site, frame, sound and joint: sound 1 at joint 20 on frame 52,
  // then at joint 26 on frame 116. The call sites lie 20 bytes apart within a list, 0x09d2d630 and
  // then 0x09d2d644.
  EM82_CUE(0x09d2d630, 52, 1, 20);
  EM82_CUE(0x09d2d644, 116, 1, 26);
  // ra was overwritten by the row calls, so a timeline leaves through the label that reloads it
  // first.
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2d654);
  EM82_CUE(0x09d2d660, 40, 6, 20);
  EM82_CUE(0x09d2d674, 76, 6, 26);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2d684);
  // This list and the next use the same frames, 25 and 56, and the same sound with joints 20 and
  // 26 exchanged. A timing change in one normally belongs in the other as well.
  EM82_CUE(0x09d2d690, 25, 1, 20);
  EM82_CUE(0x09d2d6a4, 56, 1, 26);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2d6b4);
  EM82_CUE(0x09d2d6c0, 25, 1, 26);
  EM82_CUE(0x09d2d6d4, 56, 1, 20);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2d6e4);
  // Another pair: this list and the one after it differ only in which of joints 20 and 26 comes
  // first, at frames 14 and 38.
  EM82_CUE(0x09d2d6f0, 6, 32, 35);
  EM82_CUE(0x09d2d704, 14, 1, 26);
  EM82_CUE(0x09d2d718, 38, 1, 20);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2d728);
  EM82_CUE(0x09d2d734, 6, 32, 35);
  EM82_CUE(0x09d2d748, 14, 1, 20);
  EM82_CUE(0x09d2d75c, 38, 1, 26);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2d76c);
  EM82_CUE(0x09d2d778, 6, 89, 35);
  // Shares frame 6 with the row above. Both calls are made, so one frame can start several sounds.
  EM82_CUE(0x09d2d78c, 6, 4, 26);
  EM82_CUE(0x09d2d7a0, 76, 0, 20);
  EM82_CUE(0x09d2d7b4, 28, 18, 20);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2d7c4);
  EM82_CUE(0x09d2d7d0, 14, 11, 6);
  EM82_CUE(0x09d2d7e4, 18, 11, 12);
  // Frame 70 stands before frame 66. The order of the calls changes, but each row still waits for
  // its own frame.
  EM82_CUE(0x09d2d7f8, 70, 11, 6);
  EM82_CUE(0x09d2d80c, 66, 11, 12);
  EM82_CUE(0x09d2d820, 122, 11, 6);
  EM82_CUE(0x09d2d834, 126, 11, 12);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2d844);
  EM82_CUE(0x09d2d850, 6, 12, 6);
  EM82_CUE(0x09d2d864, 4, 12, 12);
  EM82_CUE(0x09d2d878, 64, 12, 6);
  EM82_CUE(0x09d2d88c, 60, 12, 12);
  // From here the rows come in threes, sound 26 at joint 34 followed by sound 25 at joints 12 and
  // 6. The starts are frames 4, 36 and 70, apart from the four rows above.
  EM82_CUE(0x09d2d8a0, 4, 26, 34);
  EM82_CUE(0x09d2d8b4, 6, 25, 12);
  EM82_CUE(0x09d2d8c8, 10, 25, 6);
  EM82_CUE(0x09d2d8dc, 36, 26, 34);
  EM82_CUE(0x09d2d8f0, 38, 25, 12);
  EM82_CUE(0x09d2d904, 40, 25, 6);
  EM82_CUE(0x09d2d918, 70, 26, 34);
  EM82_CUE(0x09d2d92c, 72, 25, 12);
  EM82_CUE(0x09d2d940, 76, 25, 6);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2d950);
  EM82_CUE(0x09d2d95c, 10, 26, 34);
  EM82_CUE(0x09d2d970, 14, 25, 12);
  EM82_CUE(0x09d2d984, 18, 25, 6);
  EM82_CUE(0x09d2d998, 42, 25, 34);
  EM82_CUE(0x09d2d9ac, 46, 25, 12);
  EM82_CUE(0x09d2d9c0, 50, 25, 6);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2d9d0);
  EM82_CUE(0x09d2d9dc, 4, 12, 6);
  EM82_CUE(0x09d2d9f0, 8, 12, 12);
  EM82_CUE(0x09d2da04, 58, 11, 6);
  EM82_CUE(0x09d2da18, 62, 11, 12);
  EM82_CUE(0x09d2da2c, 142, 11, 6);
  EM82_CUE(0x09d2da40, 138, 11, 12);
  EM82_CUE(0x09d2da54, 212, 11, 6);
  EM82_CUE(0x09d2da68, 216, 11, 12);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2da78);
  EM82_CUE(0x09d2da84, 8, 79, 35);
  // Sound 81 at frames 46 and 82 is followed two frames later by sound 24 at the same joint, in
  // the last two rows of this list.
  EM82_CUE(0x09d2da98, 46, 81, 35);
  EM82_CUE(0x09d2daac, 82, 81, 35);
  EM82_CUE(0x09d2dac0, 28, 6, 20);
  EM82_CUE(0x09d2dad4, 62, 6, 26);
  EM82_CUE(0x09d2dae8, 48, 24, 35);
  EM82_CUE(0x09d2dafc, 84, 24, 35);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2db0c);
  EM82_CUE(0x09d2db18, 26, 13, 6);
  EM82_CUE(0x09d2db2c, 30, 13, 12);
  EM82_CUE(0x09d2db40, 82, 11, 6);
  EM82_CUE(0x09d2db54, 86, 11, 12);
  EM82_CUE(0x09d2db68, 136, 11, 6);
  EM82_CUE(0x09d2db7c, 140, 11, 12);
  EM82_CUE(0x09d2db90, 182, 11, 6);
  EM82_CUE(0x09d2dba4, 186, 11, 12);
  // Listed last although its frame, 42, lies between the first two pairs; lists are often grouped
  // by joint and not by time.
  EM82_CUE(0x09d2dbb8, 42, 7, 26);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2dbc8);
  EM82_CUE(0x09d2dbd4, 2, 11, 6);
  EM82_CUE(0x09d2dbe8, 6, 11, 12);
  EM82_CUE(0x09d2dbfc, 4, 1, 20);
  EM82_CUE(0x09d2dc10, 12, 9, 26);
  EM82_CUE(0x09d2dc24, 98, 3, 20);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2dc34);
  EM82_CUE(0x09d2dc40, 30, 19, 0);
  EM82_CUE(0x09d2dc54, 2, 32, 35);
  EM82_CUE(0x09d2dc68, 4, 14, 12);
  EM82_CUE(0x09d2dc7c, 8, 14, 6);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2dc8c);  // two lists, by the kind
  // The kind byte picks the list anew on each pass. Nothing about the choice is stored.
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE) == KIND_A || psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE) == KIND_B) {
    // Set ahead of the label because an entry at 0x09d2dcac arrives with a0 already loaded. For
    // the same reason the first row fills only a1 to a3 and makes its call directly, where
    // EM82_CUE would load a0 again.
    reg(R_A0) = reg(R_S1);
    KIT_LABEL(0x09d2dcac);  // kinds 20 and 39: the list runs with a0 already the actor
    EM82_CUE_ARGS(2, 85, 35);
    KIT_CALL(0x09d2dcb4, game_task::actor_motion_frame_sound);
    EM82_CUE(0x09d2dcc8, 182, 85, 35);
    EM82_CUE(0x09d2dcdc, 364, 85, 35);
    goto em82_cue_epilogue_ra;
  }
  reg(R_A0) = reg(R_S1);
  // The same arrangement as in the branch above: a0 is ready before the label, so the first row
  // leaves it alone.
  KIT_LABEL(0x09d2dcec);  // any other kind: the same three cues and one more
  EM82_CUE_ARGS(2, 85, 35);
  KIT_CALL(0x09d2dcf4, game_task::actor_motion_frame_sound);
  EM82_CUE(0x09d2dd08, 182, 85, 35);
  EM82_CUE(0x09d2dd1c, 364, 85, 35);
  // The one cue kinds 20 and 39 do not get: sound 56 at frame 126.
  EM82_CUE(0x09d2dd30, 126, 56, 35);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2dd40);
  EM82_CUE(0x09d2dd4c, 4, 87, 35);
  EM82_CUE(0x09d2dd60, 70, 0, 26);
  EM82_CUE(0x09d2dd74, 142, 3, 20);
  // Frame 4 has three rows in this list: sound 87 at joint 35, and sounds 23 and 19 both at joint
  // 0.
  EM82_CUE(0x09d2dd88, 4, 23, 0);
  EM82_CUE(0x09d2dd9c, 4, 19, 0);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2ddac);
  EM82_CUE(0x09d2ddb8, 4, 87, 35);
  EM82_CUE(0x09d2ddcc, 70, 45, 35);
  EM82_CUE(0x09d2dde0, 126, 3, 26);
  EM82_CUE(0x09d2ddf4, 182, 3, 20);
  EM82_CUE(0x09d2de08, 56, 22, 0);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2de18);
  // A list of a single row still needs its own label and its own way out.
  EM82_CUE(0x09d2de24, 36, 87, 35);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2de34);
  // The longest of the lists written out here, 21 rows in runs by joint. Frames 128 and 288 each
  // occur in two runs with different joints, so both of their rows apply.
  EM82_CUE(0x09d2de40, 2, 75, 35);
  EM82_CUE(0x09d2de54, 50, 2, 20);
  EM82_CUE(0x09d2de68, 58, 6, 26);
  EM82_CUE(0x09d2de7c, 84, 1, 26);
  EM82_CUE(0x09d2de90, 104, 4, 20);
  EM82_CUE(0x09d2dea4, 124, 17, 26);
  EM82_CUE(0x09d2deb8, 204, 6, 26);
  EM82_CUE(0x09d2decc, 210, 2, 26);
  EM82_CUE(0x09d2dee0, 254, 18, 20);
  EM82_CUE(0x09d2def4, 288, 2, 26);
  EM82_CUE(0x09d2df08, 32, 15, 12);
  EM82_CUE(0x09d2df1c, 36, 15, 6);
  EM82_CUE(0x09d2df30, 128, 15, 12);
  EM82_CUE(0x09d2df44, 132, 15, 6);
  EM82_CUE(0x09d2df58, 290, 14, 12);
  EM82_CUE(0x09d2df6c, 294, 14, 6);
  EM82_CUE(0x09d2df80, 2, 21, 0);
  EM82_CUE(0x09d2df94, 48, 33, 35);
  EM82_CUE(0x09d2dfa8, 128, 34, 35);
  EM82_CUE(0x09d2dfbc, 184, 36, 35);
  EM82_CUE(0x09d2dfd0, 288, 34, 35);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2dfe0);
  EM82_CUE(0x09d2dfec, 30, 72, 35);
  EM82_CUE(0x09d2e000, 12, 12, 26);
  EM82_CUE(0x09d2e014, 28, 2, 26);
  EM82_CUE(0x09d2e028, 46, 3, 20);
  EM82_CUE(0x09d2e03c, 72, 1, 26);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2e04c);
  // Frames run 4, 72, 164, 144, 136, 178; the middle rows are not in time order, and no row
  // depends on the one before it.
  EM82_CUE(0x09d2e058, 4, 87, 35);
  EM82_CUE(0x09d2e06c, 72, 22, 0);
  EM82_CUE(0x09d2e080, 164, 9, 0);
  EM82_CUE(0x09d2e094, 144, 3, 12);
  EM82_CUE(0x09d2e0a8, 136, 14, 6);
  EM82_CUE(0x09d2e0bc, 178, 4, 34);
  goto em82_cue_epilogue_ra;

  KIT_LABEL(0x09d2e0cc);  // em82_timeline_13f4c
  // From here on the rows come from the tables above, through one loop per timeline. The loop has
  // a single numbered call in place of a guest address per row, so a row can be added to a table
  // without a new entry in KIT_ENTRIES. The number differs at each call site in this body.
  EM82_ROWS(1, ROWS_13f4c, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2e124);  // em82_timeline_13fa4
  // The row {176, 26, 34} stands twice in this table, so the callee is asked twice for it on each
  // pass. Removing one as a duplicate would change the number of calls.
  EM82_ROWS(2, ROWS_13fa4, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2e2e4);  // em82_timeline_14164
  EM82_ROWS(3, ROWS_14164, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2e42c);  // em82_timeline_142ac
  // Twin of the next list, with the same five frames. Joint 12 there becomes 6, joints 20 and 26
  // change places, and the opening sound at frame 8 is 35 here and 75 there.
  EM82_ROWS(4, ROWS_142ac, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2e498);  // em82_timeline_14318
  EM82_ROWS(5, ROWS_14318, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2e504);  // em82_timeline_14384
  EM82_ROWS(6, ROWS_14384, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2e5ac);  // em82_timeline_1442c
  // Frame 4 carries three rows at different joints: sound 13 at 6, sound 28 at 34 and sound 29 at
  // 12.
  EM82_ROWS(7, ROWS_1442c, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2e71c);  // em82_timeline_1459c
  // The first and last rows share frame 22 and joint 35, with sounds 79 and 24. They are two
  // separate cues and not alternatives.
  EM82_ROWS(8, ROWS_1459c, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2e79c);  // em82_timeline_1461c
  EM82_ROWS(9, ROWS_1461c, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2e988);  // em82_timeline_14808
  EM82_ROWS(10, ROWS_14808, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2ea58);  // em82_timeline_148d8
  // Frame 28 asks for sounds 4 and 5 at the same joint, 26; frame 132 likewise asks for 79 and 41
  // at joint 35.
  EM82_ROWS(11, ROWS_148d8, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2eb50);  // em82_timeline_149d0
  EM82_ROWS(12, ROWS_149d0, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2ebbc);  // em82_timeline_14a3c
  EM82_ROWS(13, ROWS_14a3c, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2ec00);  // em82_timeline_14a80
  // Three rows share frame 48: sound 6 at joint 26, and sounds 17 and 3 at joint 20.
  EM82_ROWS(14, ROWS_14a80, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2ecd0);  // em82_timeline_14b50
  EM82_ROWS(15, ROWS_14b50, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2ed64);  // em82_timeline_14be4
  EM82_ROWS(16, ROWS_14be4, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2edf8);  // em82_timeline_14c78
  // Begins with the same two rows as the next list, sounds 82 and 19 at frame 4. The two lists
  // part after that, with their later cues at frames 76 and 14 here and at 118 and 122 there.
  EM82_ROWS(17, ROWS_14c78, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2ee50);  // em82_timeline_14cd0
  EM82_ROWS(18, ROWS_14cd0, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2eea8);  // em82_timeline_14d28
  EM82_ROWS(19, ROWS_14d28, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f02c);  // em82_timeline_14eac
  // These two rows are exactly the opening pair of ROWS_14c78 and ROWS_14cd0, with nothing after
  // them.
  EM82_ROWS(20, ROWS_14eac, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f05c);  // em82_timeline_14edc
  // Both rows are at frame 70, so this timeline asks for its two sounds together and is silent at
  // other frames.
  EM82_ROWS(21, ROWS_14edc, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f08c);  // em82_timeline_14f0c
  // Frame 264 asks for sounds 9 and 7 at joint 0. The last frame in the list, 402, comes before
  // the rows for 372 and 374.
  EM82_ROWS(22, ROWS_14f0c, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f1c0);  // em82_timeline_15040
  // ROWS_15178 holds the same four rows. The two timelines have their own addresses and tables, so
  // the jump table can name either, and an edit to one does not reach the other.
  EM82_ROWS(23, ROWS_15040, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f218);  // em82_timeline_15098
  EM82_ROWS(24, ROWS_15098, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f248);  // em82_timeline_150c8
  // Twin of the next list: the first two rows are equal, and the last two exchange joints 20 and
  // 26 at frames 48 and 70.
  EM82_ROWS(25, ROWS_150c8, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f2a0);  // em82_timeline_15120
  EM82_ROWS(26, ROWS_15120, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f2f8);  // em82_timeline_15178
  EM82_ROWS(27, ROWS_15178, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f350);  // em82_timeline_151d0
  EM82_ROWS(28, ROWS_151d0, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f380);  // em82_timeline_15200
  EM82_ROWS(29, ROWS_15200, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f400);  // em82_timeline_15280
  EM82_ROWS(30, ROWS_15280, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f458);  // em82_timeline_152d8
  // One joint throughout: sound 36 at frame 12, then sound 34 at frames 36, 102 and 164.
  EM82_ROWS(31, ROWS_152d8, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f4b0);  // em82_timeline_15330
  EM82_ROWS(32, ROWS_15330, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f530);  // em82_timeline_153b0
  // The table has one row, so the loop makes one call.
  EM82_ROWS(33, ROWS_153b0, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f54c);  // em82_timeline_153cc
  EM82_ROWS(34, ROWS_153cc, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f61c);  // em82_timeline_1549c
  EM82_ROWS(35, ROWS_1549c, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f688);  // em82_timeline_15508
  // Three pairs, each four frames apart and with joint 6 before joint 12: 32 and 36, 74 and 78,
  // 124 and 128.
  EM82_ROWS(36, ROWS_15508, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f708);  // em82_timeline_15588
  EM82_ROWS(37, ROWS_15588, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f788);  // em82_timeline_15608
  EM82_ROWS(38, ROWS_15608, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f844);  // em82_timeline_156c4
  // Three of the five rows are at frame 4: sound 16 at joint 0, and sounds 39 and 42 at joint 35.
  EM82_ROWS(39, ROWS_156c4, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f8b0);  // em82_timeline_15730
  // The final row goes back to frame 4, where the first and fourth rows also fall. It is reached
  // on the same pass as they are.
  EM82_ROWS(40, ROWS_15730, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f944);  // em82_timeline_157c4
  EM82_ROWS(41, ROWS_157c4, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2f9c4);  // em82_timeline_15844
  EM82_ROWS(42, ROWS_15844, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2fa30);  // em82_timeline_158b0
  // Opens with frame 108 and goes back to frame 4 in the next row, so the first row of a table
  // says nothing about when its sounds begin.
  EM82_ROWS(43, ROWS_158b0, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2fb00);  // em82_timeline_15980
  EM82_ROWS(44, ROWS_15980, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2fb94);  // em82_timeline_15a14
  // Sounds 50 and 51 take turns at joint 35, at frames 28, 50, 70 and 90. The alternation is
  // written into the rows, unlike the random choice in em82_timeline_14688.
  EM82_ROWS(45, ROWS_15a14, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2fc3c);  // em82_timeline_15abc
  EM82_ROWS(46, ROWS_15abc, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2fca8);  // em82_timeline_15b28
  // The 18 rows are grouped by joint, and each group starts again at an early frame: 4 for joint
  // 34, 6 for joint 35, 54 for joints 20 and 26, then 106 for joint 34 again.
  EM82_ROWS(47, ROWS_15b28, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2fe18);  // em82_timeline_15c98
  // Sounds 50 and 51 alternate here too, at frames 50, 74, 96 and 116, after sound 76 at frame 18.
  EM82_ROWS(48, ROWS_15c98, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2fefc);  // em82_timeline_15d7c
  EM82_ROWS(49, ROWS_15d7c, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d2ffe0);  // em82_timeline_15e60
  EM82_ROWS(50, ROWS_15e60, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d3004c);  // em82_timeline_15ecc
  EM82_ROWS(51, ROWS_15ecc, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d300cc);  // em82_timeline_15f4c
  EM82_ROWS(52, ROWS_15f4c, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d30124);  // em82_timeline_15fa4
  EM82_ROWS(53, ROWS_15fa4, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;
  KIT_LABEL(0x09d3017c);  // em82_timeline_15ffc
  EM82_ROWS(54, ROWS_15ffc, game_task::actor_motion_frame_sound);
  goto em82_cue_epilogue_ra;

  // 0x09d2e808 em82_timeline_14688: kinds 20 and 39 run group A, whose last three rows each draw
  // their sound first (so every pass draws three times); any other kind runs group B.
  KIT_LABEL(0x09d2e808);  // em82_timeline_14688
  reg(R_V0) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
  // The same two kinds are singled out as in the list at 0x09d2dc8c, but here the groups differ in
  // their rows and in whether they draw at random.
  if (reg(R_V0) == KIND_A || reg(R_V0) == KIND_B) {
    EM82_ROWS(55, ROWS_14688_A, game_task::actor_motion_frame_sound);
    for (const PickRow& pick : PICKS_14688_A) {
      // Five arguments: the sound manager, the first sound and its weight, the second sound and
      // its weight. The fifth goes in t0. With 4 and 4 the two sounds are equally likely.
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      reg(R_A1) = pick.first;
      reg(R_A2) = PICK_WEIGHT;
      reg(R_A3) = pick.second;
      reg(R_T0) = PICK_WEIGHT;
      // Drawn before the frame is checked, so the random sequence moves on by three per pass even
      // when no sound starts. Drawing only on the matching frame would change what later users of
      // the same sequence get.
      KIT_CALL_NOADDR(56, eboot::random_pick_two_weighted);
      // The pick is moved to the sound argument first, and the other three registers, still
      // holding the pick's arguments, are then loaded for the cue call.
      reg(R_A2) = reg(R_V0);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = pick.frame;
      reg(R_A3) = pick.joint;
      KIT_CALL_NOADDR(57, game_task::actor_motion_frame_sound);
    }
  } else {
    // Its last row, sound 22 at frame 238, comes before the first row, frame 252, in time.
    EM82_ROWS(58, ROWS_14688_B, game_task::actor_motion_frame_sound);
  }
  goto em82_cue_epilogue_ra;

  // 0x09d30274 em82_timeline_160f4: in action group 6 its rows go straight to the sound manager
  // (actor_motion_frame_sound_d), else as plain rows; then the return path every timeline and the
  // handler end in, which follows it in the overlay.
  // 0x09d303a0 em82_cue_epilogue_ra: reloads ra from the handler's frame; 0x09d303a4
  // em82_cue_epilogue reloads s1 and s0, releases the frame and returns to the handler's caller.
  KIT_LABEL(0x09d30274);  // em82_timeline_160f4
  // The action group is read on each pass. Both branches walk the same seven rows and differ only
  // in the function called, so a change to the table affects both.
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SET) == DIRECT_ACTION_SET) {
    EM82_ROWS(59, ROWS_160f4, game_task::actor_motion_frame_sound_d);
  } else {
    EM82_ROWS(60, ROWS_160f4, game_task::actor_motion_frame_sound);
  }
// Falls through into em82_cue_epilogue once ra is back. A timeline that has made calls must come
// in here and not at the label below.
em82_cue_epilogue_ra:
  KIT_LABEL(0x09d303a0);
  KIT_FRAME_RELOAD_RA();
// Expects ra to hold the handler's return address already. The codes outside the table come in
// here directly, after reloading it themselves.
em82_cue_epilogue:
  KIT_LABEL(0x09d303a4);
  // Restores the caller's s1 and s0 and gives back the 16 bytes. The actor in s1 is gone after
  // this, so no cue can follow it.
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em82
