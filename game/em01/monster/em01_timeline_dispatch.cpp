// The em01 monster's sound-cue timelines: the dispatcher that refreshes the actor's sound bank,
// follows the layer-0 motion code in its copy and jumps through the overlay's case table to that
// motion's timeline, and the 80 timelines, each a fixed run of cues (sound S at joint J in the
// update layer 0 passes frame F) made through em01_motion_frame_sound. The timelines run in the
// dispatcher's 16-byte frame (s0 +4, s1 +8, ra +12: the caller's) with the actor in s1 and leave
// through the shared exits at the end of the body (the case without cues, the default exit and
// the two epilogues), which release the frame and return to the dispatcher's caller. Main thread
// only, while em01 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em01.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace game::em01 {
namespace {

using kit::reg;

constexpr u32 FRAME = 16, RA_SLOT = 12, S1_SLOT = 8, S0_SLOT = 4;
constexpr u32 FIRST_CODE = 1001, CASE_COUNT = 100;
constexpr u32 BANK_MODE = 2;
constexpr u32 PAIR_SET = 3, PAIR_NUMBER = 16;  // the action pair of 0x09d312cc's third cue
// The windowed cue of 0x09d31518: start and end frame, sound, joint, value, layer.
constexpr u32 WINDOW_START = 110, WINDOW_END = 280, WINDOW_SOUND = 92, WINDOW_JOINT = 35;
constexpr u32 WINDOW_VALUE = 8, WINDOW_LAYER = 0;

// A cue: frame, sound id, joint.
struct Cue {
  u32 frame, sound, joint;
};

// 0x09d2fd70: 3 cues
constexpr Cue CUES_2fd70[] = {{6, 32, 35}, {30, 3, 20}, {60, 3, 26}};
// 0x09d2fdb4: 2 cues
constexpr Cue CUES_2fdb4[] = {{52, 1, 20}, {116, 1, 26}};
// 0x09d2fde4: 2 cues
constexpr Cue CUES_2fde4[] = {{40, 6, 20}, {76, 6, 26}};
// 0x09d2fe14: 2 cues
constexpr Cue CUES_2fe14[] = {{25, 1, 20}, {56, 1, 26}};
// 0x09d2fe44: 2 cues
constexpr Cue CUES_2fe44[] = {{25, 1, 26}, {56, 1, 20}};
// 0x09d2fe74: 3 cues
constexpr Cue CUES_2fe74[] = {{6, 32, 35}, {14, 1, 26}, {38, 1, 20}};
// 0x09d2feb8: 3 cues
constexpr Cue CUES_2feb8[] = {{6, 32, 35}, {14, 1, 20}, {38, 1, 26}};
// 0x09d2fefc: 4 cues
constexpr Cue CUES_2fefc[] = {{4, 6, 26}, {4, 32, 35}, {6, 19, 0}, {38, 4, 26}};
// 0x09d2ff54: 4 cues
constexpr Cue CUES_2ff54[] = {{6, 89, 35}, {6, 4, 26}, {76, 0, 20}, {28, 18, 20}};
// 0x09d2ffac: 6 cues
constexpr Cue CUES_2ffac[] = {{14, 11, 6}, {18, 11, 12}, {70, 11, 6}, {66, 11, 12}, {122, 11, 6}, {126, 11, 12}};
// 0x09d3002c: 13 cues
constexpr Cue CUES_3002c[] = {{6, 12, 6}, {4, 12, 12}, {64, 12, 6}, {60, 12, 12}, {4, 26, 34}, {6, 25, 12}, {10, 25, 6}, {36, 26, 34}, {38, 25, 12}, {40, 25, 6}, {70, 26, 34}, {72, 25, 12}, {76, 25, 6}};
// 0x09d30138: 6 cues
constexpr Cue CUES_30138[] = {{14, 15, 6}, {18, 15, 12}, {44, 15, 6}, {40, 15, 12}, {66, 15, 6}, {70, 15, 12}};
// 0x09d301b8: 6 cues
constexpr Cue CUES_301b8[] = {{10, 26, 34}, {14, 25, 12}, {18, 25, 6}, {42, 25, 34}, {46, 25, 12}, {50, 25, 6}};
// 0x09d30238: 8 cues
constexpr Cue CUES_30238[] = {{4, 12, 6}, {8, 12, 12}, {58, 11, 6}, {62, 11, 12}, {142, 11, 6}, {138, 11, 12}, {212, 11, 6}, {216, 11, 12}};
// 0x09d302e0: 3 cues
constexpr Cue CUES_302e0[] = {{18, 79, 35}, {28, 6, 20}, {56, 6, 26}};
// 0x09d30324: 9 cues
constexpr Cue CUES_30324[] = {{40, 7, 20}, {26, 13, 6}, {30, 13, 12}, {82, 11, 6}, {86, 11, 12}, {136, 11, 6}, {140, 11, 12}, {182, 11, 6}, {186, 11, 12}};
// 0x09d303e0: 6 cues
constexpr Cue CUES_303e0[] = {{2, 11, 6}, {6, 11, 12}, {12, 4, 26}, {4, 1, 20}, {96, 0, 20}, {14, 7, 9}};
// 0x09d30460: 4 cues
constexpr Cue CUES_30460[] = {{30, 19, 0}, {2, 32, 35}, {4, 14, 12}, {8, 14, 6}};
// 0x09d304b8: 1 cues
constexpr Cue CUES_304b8[] = {{36, 87, 35}};
// 0x09d304d4: 21 cues
constexpr Cue CUES_304d4[] = {{48, 73, 35}, {184, 76, 35}, {50, 2, 20}, {58, 6, 26}, {84, 1, 26}, {104, 4, 20}, {124, 17, 26}, {204, 6, 26}, {210, 2, 26}, {254, 18, 20}, {288, 2, 26}, {32, 15, 12}, {36, 15, 6}, {128, 15, 12}, {132, 15, 6}, {290, 14, 12}, {294, 14, 6}, {2, 21, 0}, {2, 35, 35}, {128, 34, 35}, {288, 34, 35}};
// 0x09d30680: 7 cues
constexpr Cue CUES_30680[] = {{36, 76, 35}, {20, 0, 26}, {40, 0, 20}, {60, 21, 34}, {60, 12, 12}, {12, 12, 6}, {166, 0, 26}};
// 0x09d30714: 5 cues
constexpr Cue CUES_30714[] = {{30, 72, 35}, {12, 12, 26}, {28, 2, 26}, {46, 3, 20}, {72, 1, 26}};
// 0x09d30780: 6 cues
constexpr Cue CUES_30780[] = {{4, 87, 35}, {72, 22, 0}, {164, 9, 0}, {144, 3, 12}, {136, 14, 6}, {178, 4, 34}};
// 0x09d30800: 4 cues
constexpr Cue CUES_30800[] = {{2, 87, 35}, {2, 23, 0}, {64, 3, 26}, {102, 16, 26}};
// 0x09d30858: 22 cues
constexpr Cue CUES_30858[] = {{42, 13, 6}, {46, 13, 12}, {102, 13, 6}, {106, 13, 12}, {136, 10, 6}, {140, 10, 12}, {2, 19, 0}, {52, 4, 26}, {58, 5, 26}, {56, 7, 26}, {112, 26, 34}, {116, 27, 12}, {120, 27, 6}, {142, 26, 34}, {148, 27, 12}, {150, 27, 6}, {176, 26, 34}, {180, 27, 12}, {184, 27, 6}, {176, 26, 34}, {214, 27, 12}, {218, 27, 6}};
// 0x09d30a18: 16 cues
constexpr Cue CUES_30a18[] = {{12, 79, 35}, {2, 15, 6}, {6, 15, 12}, {22, 14, 6}, {26, 14, 12}, {52, 10, 6}, {56, 10, 12}, {92, 10, 6}, {96, 10, 12}, {18, 17, 26}, {22, 16, 20}, {48, 6, 26}, {52, 8, 20}, {92, 6, 26}, {112, 6, 20}, {142, 6, 26}};
// 0x09d30b60: 5 cues
constexpr Cue CUES_30b60[] = {{8, 75, 35}, {14, 15, 12}, {30, 20, 42}, {42, 0, 20}, {72, 1, 26}};
// 0x09d30bcc: 5 cues
constexpr Cue CUES_30bcc[] = {{8, 75, 35}, {14, 15, 6}, {30, 20, 42}, {42, 0, 26}, {72, 1, 20}};
// 0x09d30c38: 8 cues
constexpr Cue CUES_30c38[] = {{28, 11, 6}, {32, 11, 12}, {6, 26, 34}, {10, 27, 12}, {14, 27, 6}, {38, 26, 34}, {42, 27, 12}, {50, 27, 6}};
// 0x09d30ce0: 27 cues
constexpr Cue CUES_30ce0[] = {{34, 91, 35}, {4, 13, 6}, {8, 13, 12}, {50, 13, 6}, {54, 13, 12}, {98, 11, 6}, {102, 11, 12}, {152, 11, 6}, {156, 11, 12}, {4, 28, 34}, {4, 29, 12}, {8, 29, 6}, {34, 30, 34}, {34, 29, 12}, {38, 29, 6}, {64, 30, 34}, {64, 29, 12}, {68, 29, 6}, {94, 28, 34}, {94, 27, 12}, {98, 27, 6}, {124, 26, 34}, {124, 29, 12}, {128, 29, 6}, {154, 26, 34}, {154, 29, 12}, {158, 29, 6}};
// 0x09d30f04: 4 cues
constexpr Cue CUES_30f04[] = {{6, 81, 35}, {6, 24, 35}, {10, 15, 6}, {14, 15, 12}};
// 0x09d30f5c: 9 cues
constexpr Cue CUES_30f5c[] = {{2, 18, 0}, {80, 24, 35}, {74, 81, 35}, {20, 40, 35}, {76, 13, 6}, {72, 13, 12}, {180, 19, 6}, {187, 19, 12}, {240, 18, 0}};
// 0x09d31018: 5 cues
constexpr Cue CUES_31018[] = {{2, 34, 35}, {34, 34, 35}, {64, 34, 35}, {114, 32, 35}, {16, 1, 20}};
// 0x09d31084: 7 cues
constexpr Cue CUES_31084[] = {{2, 72, 35}, {32, 15, 6}, {36, 15, 12}, {116, 11, 6}, {120, 11, 12}, {190, 11, 6}, {194, 11, 12}};
// 0x09d31118: 12 cues
constexpr Cue CUES_31118[] = {{78, 81, 35}, {20, 86, 35}, {78, 24, 35}, {120, 24, 35}, {164, 24, 35}, {4, 18, 26}, {4, 19, 34}, {64, 15, 6}, {64, 15, 12}, {250, 32, 35}, {298, 18, 20}, {286, 19, 0}};
// 0x09d31210: 9 cues
constexpr Cue CUES_31210[] = {{160, 86, 35}, {230, 93, 35}, {34, 13, 42}, {38, 16, 26}, {56, 18, 26}, {88, 6, 26}, {238, 22, 0}, {112, 13, 44}, {234, 13, 44}};
// 0x09d312cc: cues 5 to 11 (cues 1 to 4 and the action test are written out)
constexpr Cue CUES_312cc_TAIL[] = {{22, 0, 26}, {58, 15, 6}, {62, 15, 12}, {106, 11, 6}, {110, 11, 12}, {172, 11, 6}, {176, 11, 12}};
// 0x09d313d0: 16 cues
constexpr Cue CUES_313d0[] = {{80, 73, 35}, {88, 48, 20}, {12, 15, 6}, {8, 15, 12}, {32, 15, 6}, {36, 15, 12}, {66, 15, 6}, {62, 15, 12}, {92, 15, 6}, {88, 15, 12}, {112, 15, 6}, {116, 15, 12}, {146, 15, 6}, {150, 15, 12}, {188, 11, 6}, {184, 11, 12}};
// 0x09d31518: the cues after the windowed cue
constexpr Cue CUES_31518_TAIL[] = {{2, 18, 0}, {28, 4, 26}, {56, 4, 20}, {28, 5, 26}, {120, 4, 20}, {264, 4, 26}, {4, 20, 35}, {10, 12, 12}, {16, 12, 6}};
// 0x09d31608: 4 cues
constexpr Cue CUES_31608[] = {{8, 32, 35}, {8, 8, 0}, {60, 5, 26}, {74, 1, 20}};
// 0x09d31660: 5 cues
constexpr Cue CUES_31660[] = {{12, 18, 20}, {10, 40, 26}, {46, 8, 20}, {2, 13, 6}, {4, 13, 12}};
// 0x09d316cc: 3 cues
constexpr Cue CUES_316cc[] = {{12, 22, 0}, {6, 34, 35}, {104, 3, 26}};
// 0x09d31710: 10 cues
constexpr Cue CUES_31710[] = {{6, 83, 35}, {72, 19, 42}, {48, 6, 26}, {48, 17, 20}, {48, 3, 20}, {116, 3, 20}, {148, 3, 26}, {196, 3, 26}, {52, 12, 6}, {56, 13, 12}};
// 0x09d317e0: 7 cues
constexpr Cue CUES_317e0[] = {{6, 83, 35}, {10, 18, 26}, {38, 6, 26}, {78, 4, 20}, {110, 3, 20}, {172, 3, 26}, {90, 21, 0}};
// 0x09d31874: 7 cues
constexpr Cue CUES_31874[] = {{4, 79, 35}, {86, 31, 35}, {16, 3, 20}, {4, 13, 6}, {8, 13, 12}, {98, 19, 42}, {126, 3, 26}};
// 0x09d31908: 4 cues
constexpr Cue CUES_31908[] = {{4, 82, 35}, {4, 19, 0}, {76, 31, 35}, {14, 0, 26}};
// 0x09d31960: 4 cues
constexpr Cue CUES_31960[] = {{4, 82, 35}, {4, 19, 0}, {68, 32, 35}, {122, 0, 26}};
// 0x09d319b8: 19 cues
constexpr Cue CUES_319b8[] = {{4, 84, 35}, {168, 42, 35}, {4, 39, 44}, {252, 32, 35}, {304, 39, 35}, {62, 4, 44}, {18, 18, 20}, {44, 6, 26}, {58, 16, 26}, {210, 3, 26}, {322, 3, 26}, {62, 9, 0}, {74, 9, 0}, {100, 18, 0}, {162, 18, 0}, {14, 12, 6}, {18, 12, 12}, {286, 13, 6}, {290, 13, 12}};
// 0x09d31b3c: 2 cues
constexpr Cue CUES_31b3c[] = {{4, 82, 35}, {4, 19, 0}};
// 0x09d31b6c: 2 cues
constexpr Cue CUES_31b6c[] = {{70, 45, 35}, {70, 23, 0}};
// 0x09d31b9c: 14 cues
constexpr Cue CUES_31b9c[] = {{24, 82, 35}, {28, 2, 26}, {48, 4, 20}, {220, 16, 26}, {30, 22, 0}, {264, 9, 0}, {264, 7, 0}, {276, 23, 0}, {384, 22, 0}, {140, 40, 35}, {180, 44, 35}, {314, 47, 35}, {372, 15, 6}, {374, 14, 12}};
// 0x09d31cbc: 4 cues
constexpr Cue CUES_31cbc[] = {{4, 82, 0}, {4, 19, 42}, {24, 9, 0}, {24, 17, 0}};
// 0x09d31d14: 2 cues
constexpr Cue CUES_31d14[] = {{8, 22, 0}, {48, 49, 35}};
// 0x09d31d44: 4 cues
constexpr Cue CUES_31d44[] = {{4, 22, 35}, {30, 32, 35}, {48, 1, 20}, {70, 1, 26}};
// 0x09d31d9c: 4 cues
constexpr Cue CUES_31d9c[] = {{4, 22, 35}, {30, 32, 35}, {48, 1, 26}, {70, 1, 20}};
// 0x09d31df4: 9 cues
constexpr Cue CUES_31df4[] = {{4, 30, 34}, {4, 29, 6}, {8, 29, 12}, {10, 42, 35}, {76, 32, 35}, {24, 18, 0}, {30, 16, 0}, {30, 9, 0}, {34, 7, 0}};
// 0x09d31eb0: 4 cues
constexpr Cue CUES_31eb0[] = {{4, 82, 0}, {4, 19, 42}, {24, 9, 0}, {24, 17, 0}};
// 0x09d31f08: 3 cues
constexpr Cue CUES_31f08[] = {{16, 84, 35}, {116, 90, 35}, {12, 1, 26}};
// 0x09d31f4c: 6 cues
constexpr Cue CUES_31f4c[] = {{4, 83, 35}, {20, 11, 12}, {58, 20, 0}, {88, 28, 34}, {88, 27, 6}, {92, 27, 12}};
// 0x09d31fcc: 4 cues
constexpr Cue CUES_31fcc[] = {{10, 9, 0}, {10, 7, 42}, {12, 17, 0}, {16, 44, 35}};
// 0x09d32024: 5 cues
constexpr Cue CUES_32024[] = {{38, 1, 26}, {12, 36, 35}, {36, 34, 35}, {102, 34, 35}, {164, 34, 35}};
// 0x09d32090: 6 cues
constexpr Cue CUES_32090[] = {{2, 22, 34}, {100, 23, 34}, {38, 45, 35}, {200, 32, 35}, {28, 3, 26}, {320, 3, 26}};
// 0x09d32110: 6 cues
constexpr Cue CUES_32110[] = {{2, 22, 34}, {100, 23, 34}, {38, 45, 35}, {200, 32, 35}, {28, 3, 20}, {320, 3, 20}};
// 0x09d32190: 2 cues
constexpr Cue CUES_32190[] = {{4, 22, 0}, {50, 84, 35}};
// 0x09d321c0: 13 cues
constexpr Cue CUES_321c0[] = {{4, 83, 35}, {4, 22, 0}, {4, 23, 0}, {10, 16, 26}, {10, 0, 26}, {28, 0, 20}, {52, 0, 26}, {88, 0, 20}, {128, 0, 26}, {198, 0, 20}, {168, 39, 35}, {162, 13, 6}, {166, 13, 12}};
// 0x09d322cc: 12 cues
constexpr Cue CUES_322cc[] = {{48, 42, 35}, {22, 13, 6}, {26, 13, 12}, {52, 10, 6}, {56, 14, 12}, {78, 14, 6}, {74, 10, 12}, {88, 12, 6}, {92, 12, 12}, {32, 5, 26}, {80, 1, 26}, {86, 3, 20}};
// 0x09d323c4: 5 cues
constexpr Cue CUES_323c4[] = {{4, 26, 34}, {8, 27, 12}, {4, 27, 6}, {34, 28, 34}, {64, 28, 34}};
// 0x09d32430: 7 cues
constexpr Cue CUES_32430[] = {{48, 81, 35}, {32, 13, 6}, {36, 13, 12}, {74, 13, 6}, {78, 13, 12}, {124, 11, 6}, {128, 11, 12}};
// 0x09d324c4: 5 cues
constexpr Cue CUES_324c4[] = {{4, 91, 35}, {16, 6, 20}, {16, 15, 6}, {20, 15, 12}, {56, 6, 26}};
// 0x09d32530: 9 cues
constexpr Cue CUES_32530[] = {{2, 16, 0}, {10, 9, 0}, {40, 17, 0}, {76, 3, 20}, {114, 3, 26}, {164, 1, 20}, {176, 12, 6}, {180, 12, 12}, {204, 1, 26}};
// 0x09d325ec: 12 cues
constexpr Cue CUES_325ec[] = {{84, 79, 35}, {30, 2, 20}, {52, 6, 26}, {4, 22, 0}, {70, 13, 6}, {74, 13, 12}, {106, 20, 42}, {160, 15, 6}, {164, 15, 12}, {210, 12, 6}, {214, 12, 12}, {132, 55, 42}};
// 0x09d326e4: 2 cues
constexpr Cue CUES_326e4[] = {{8, 10, 6}, {12, 10, 12}};
// 0x09d32714: 5 cues
constexpr Cue CUES_32714[] = {{8, 32, 35}, {8, 8, 0}, {34, 22, 0}, {104, 5, 26}, {108, 1, 20}};
// 0x09d32780: 5 cues
constexpr Cue CUES_32780[] = {{4, 82, 35}, {4, 16, 0}, {10, 18, 0}, {20, 9, 0}, {4, 39, 35}};
// 0x09d327ec: 8 cues
constexpr Cue CUES_327ec[] = {{40, 83, 35}, {22, 18, 0}, {72, 18, 0}, {4, 12, 6}, {8, 12, 12}, {48, 19, 0}, {4, 40, 35}, {4, 22, 0}};
// 0x09d32894: 6 cues
constexpr Cue CUES_32894[] = {{4, 83, 35}, {34, 22, 6}, {38, 22, 12}, {98, 4, 34}, {108, 3, 34}, {4, 42, 35}};
// 0x09d32914: 5 cues
constexpr Cue CUES_32914[] = {{4, 80, 35}, {4, 22, 6}, {8, 22, 12}, {108, 3, 34}, {70, 32, 35}};
// 0x09d32980: 5 cues
constexpr Cue CUES_32980[] = {{28, 79, 35}, {16, 13, 6}, {20, 13, 12}, {8, 1, 20}, {26, 6, 26}};
// 0x09d329ec: 2 cues
constexpr Cue CUES_329ec[] = {{8, 13, 6}, {12, 13, 12}};
// 0x09d32a1c: cues 1 to 5 (the last, whose return is an entry, is written out)
constexpr Cue CUES_32a1c[] = {{4, 18, 20}, {4, 4, 20}, {34, 6, 26}, {46, 2, 20}, {24, 12, 6}};

}  // namespace

// The registers of a cue but the actor.
#define EM01_CUE_ARGS(F, S, J)     \
  reg(R_A1) = static_cast<u32>(F); \
  reg(R_A2) = static_cast<u32>(S); \
  reg(R_A3) = static_cast<u32>(J)
// One cue for the actor in s1; N numbers the call.
#define EM01_CUE(N, F, S, J) \
  reg(R_A0) = reg(R_S1);     \
  EM01_CUE_ARGS(F, S, J);    \
  KIT_CALL_NOADDR(N, em01_motion_frame_sound)
// The cues of a table, in order; N numbers their call.
#define EM01_CUES(N, CUES)                               \
  for (const Cue& cue : CUES) {                          \
    EM01_CUE(N, cue.frame, cue.sound, cue.joint);        \
  }

// 0x09d2fce8 em01_timeline_dispatch: a0 the actor. The frame above, s1 = the actor, s0 = the
// actor + 1936; the sound-bank word +1036 refreshed while the actor matches the game record; the
// copy +1938 brought up to the layer-0 motion code; codes 1001 to 1100 jump to their case (a0 =
// the case table), any other leaves through the default exit (a0 = the actor). The timelines
// follow in the overlay's order; only the calls whose return is a registered entry have a site.
KIT_ENTRIES(em01_timeline_dispatch, inner(0x09d2fd70), inner(0x09d2fdb4), inner(0x09d2fde4),
            inner(0x09d2fe14), inner(0x09d2fe44), inner(0x09d2fe74), inner(0x09d2feb8),
            inner(0x09d2fefc), inner(0x09d2ff54), inner(0x09d2ffac), inner(0x09d3002c),
            inner(0x09d30138), inner(0x09d301b8), inner(0x09d30238), inner(0x09d302e0),
            inner(0x09d30324), inner(0x09d303e0), inner(0x09d30460), inner(0x09d304b8),
            inner(0x09d304d4), inner(0x09d30680), inner(0x09d30714), inner(0x09d30780),
            inner(0x09d30800), inner(0x09d30858), inner(0x09d30a18), inner(0x09d30b60),
            inner(0x09d30bcc), inner(0x09d30c38), inner(0x09d30ce0), inner(0x09d30f04),
            inner(0x09d30f5c), inner(0x09d31018), inner(0x09d31084), inner(0x09d31118),
            inner(0x09d31210), inner(0x09d312cc), resume(0x09d312f4), resume(0x09d31328),
            inner(0x09d3132c), resume(0x09d3133c), inner(0x09d313d0), inner(0x09d31518),
            inner(0x09d31608), inner(0x09d31660), inner(0x09d316cc), inner(0x09d31710),
            inner(0x09d317e0), inner(0x09d31874), inner(0x09d31908), inner(0x09d31960),
            inner(0x09d319b8), inner(0x09d31b3c), inner(0x09d31b6c), inner(0x09d31b9c),
            inner(0x09d31cbc), inner(0x09d31d14), inner(0x09d31d44), inner(0x09d31d9c),
            inner(0x09d31df4), inner(0x09d31eb0), inner(0x09d31f08), inner(0x09d31f4c),
            inner(0x09d31fcc), inner(0x09d32024), inner(0x09d32090), inner(0x09d32110),
            inner(0x09d32190), inner(0x09d321c0), inner(0x09d322cc), inner(0x09d323c4),
            inner(0x09d32430), inner(0x09d324c4), inner(0x09d32530), inner(0x09d325ec),
            inner(0x09d326e4), inner(0x09d32714), inner(0x09d32780), inner(0x09d327ec),
            inner(0x09d32894), inner(0x09d32914), inner(0x09d32980), inner(0x09d329ec),
            inner(0x09d32a1c), resume(0x09d32a94), inner(0x09d32a9c), inner(0x09d32aa0), inner(0x09d32aa8),
            inner(0x09d32aac));
constexpr kit::frame_layout FRAME_OF_EM01_TIMELINE_DISPATCH{
    FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em01_timeline_dispatch) {
  KIT_BEGIN(em01_timeline_dispatch);
  KIT_FRAME_OPEN(FRAME_OF_EM01_TIMELINE_DISPATCH);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  KIT_CALL_NOADDR(100, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
    reg(R_A2) = BANK_MODE;
    KIT_CALL_NOADDR(101, eboot::sound_bank_select);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  {
    const u32 code = psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID);
    if (code != kit::sext16(psp_load_u16(reg(R_S1) + EM01_MONSTER_CUE_MOTION))) {
      psp_store_u16(reg(R_S1) + EM01_MONSTER_CUE_MOTION, code);
    }
  }
  reg(R_V1) = kit::sub(kit::sext16(psp_load_u16(reg(R_S1) + EM01_MONSTER_CUE_MOTION)), FIRST_CODE);
  if (reg(R_V1) < CASE_COUNT) {
    reg(R_A0) = EM01_TIMELINE_CASES;
    KIT_JUMP(psp_load_u32(EM01_TIMELINE_CASES + 4 * reg(R_V1)));
  }
  reg(R_A0) = reg(R_S1);
  goto default_exit;
  KIT_LABEL(0x09d2fd70);  // reloads ra itself and leaves through em01_epilogue_b
  EM01_CUES(1, CUES_2fd70);
  KIT_FRAME_RELOAD_RA();
  goto epilogue;
  KIT_LABEL(0x09d2fdb4);
  EM01_CUES(2, CUES_2fdb4);
  goto epilogue_ra;
  KIT_LABEL(0x09d2fde4);
  EM01_CUES(3, CUES_2fde4);
  goto epilogue_ra;
  KIT_LABEL(0x09d2fe14);
  EM01_CUES(4, CUES_2fe14);
  goto epilogue_ra;
  KIT_LABEL(0x09d2fe44);
  EM01_CUES(5, CUES_2fe44);
  goto epilogue_ra;
  KIT_LABEL(0x09d2fe74);
  EM01_CUES(6, CUES_2fe74);
  goto epilogue_ra;
  KIT_LABEL(0x09d2feb8);
  EM01_CUES(7, CUES_2feb8);
  goto epilogue_ra;
  KIT_LABEL(0x09d2fefc);
  EM01_CUES(8, CUES_2fefc);
  goto epilogue_ra;
  KIT_LABEL(0x09d2ff54);
  EM01_CUES(9, CUES_2ff54);
  goto epilogue_ra;
  KIT_LABEL(0x09d2ffac);
  EM01_CUES(10, CUES_2ffac);
  goto epilogue_ra;
  KIT_LABEL(0x09d3002c);
  EM01_CUES(11, CUES_3002c);
  goto epilogue_ra;
  KIT_LABEL(0x09d30138);
  EM01_CUES(12, CUES_30138);
  goto epilogue_ra;
  KIT_LABEL(0x09d301b8);
  EM01_CUES(13, CUES_301b8);
  goto epilogue_ra;
  KIT_LABEL(0x09d30238);
  EM01_CUES(14, CUES_30238);
  goto epilogue_ra;
  KIT_LABEL(0x09d302e0);
  EM01_CUES(15, CUES_302e0);
  goto epilogue_ra;
  KIT_LABEL(0x09d30324);
  EM01_CUES(16, CUES_30324);
  goto epilogue_ra;
  KIT_LABEL(0x09d303e0);
  EM01_CUES(17, CUES_303e0);
  goto epilogue_ra;
  KIT_LABEL(0x09d30460);
  EM01_CUES(18, CUES_30460);
  goto epilogue_ra;
  KIT_LABEL(0x09d304b8);
  EM01_CUES(19, CUES_304b8);
  goto epilogue_ra;
  KIT_LABEL(0x09d304d4);
  EM01_CUES(20, CUES_304d4);
  goto epilogue_ra;
  KIT_LABEL(0x09d30680);
  EM01_CUES(21, CUES_30680);
  goto epilogue_ra;
  KIT_LABEL(0x09d30714);
  EM01_CUES(22, CUES_30714);
  goto epilogue_ra;
  KIT_LABEL(0x09d30780);
  EM01_CUES(23, CUES_30780);
  goto epilogue_ra;
  KIT_LABEL(0x09d30800);
  EM01_CUES(24, CUES_30800);
  goto epilogue_ra;
  KIT_LABEL(0x09d30858);
  EM01_CUES(25, CUES_30858);
  goto epilogue_ra;
  KIT_LABEL(0x09d30a18);
  EM01_CUES(26, CUES_30a18);
  goto epilogue_ra;
  KIT_LABEL(0x09d30b60);
  EM01_CUES(27, CUES_30b60);
  goto epilogue_ra;
  KIT_LABEL(0x09d30bcc);
  EM01_CUES(28, CUES_30bcc);
  goto epilogue_ra;
  KIT_LABEL(0x09d30c38);
  EM01_CUES(29, CUES_30c38);
  goto epilogue_ra;
  KIT_LABEL(0x09d30ce0);
  EM01_CUES(30, CUES_30ce0);
  goto epilogue_ra;
  KIT_LABEL(0x09d30f04);
  EM01_CUES(31, CUES_30f04);
  goto epilogue_ra;
  KIT_LABEL(0x09d30f5c);
  EM01_CUES(32, CUES_30f5c);
  goto epilogue_ra;
  KIT_LABEL(0x09d31018);
  EM01_CUES(33, CUES_31018);
  goto epilogue_ra;
  KIT_LABEL(0x09d31084);
  EM01_CUES(34, CUES_31084);
  goto epilogue_ra;
  KIT_LABEL(0x09d31118);
  EM01_CUES(35, CUES_31118);
  goto epilogue_ra;
  KIT_LABEL(0x09d31210);
  EM01_CUES(36, CUES_31210);
  goto epilogue_ra;
  KIT_LABEL(0x09d312cc);  // cue 3 only for the action pair (3, 16)
  EM01_CUE(371, 22, 86, 35);
  reg(R_A0) = reg(R_S1);
  EM01_CUE_ARGS(72, 81, 35);
  KIT_CALL(0x09d312ec, em01_motion_frame_sound);
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SET) == PAIR_SET) {
    if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_NUMBER) == PAIR_NUMBER) {
      reg(R_A0) = reg(R_S1);
      EM01_CUE_ARGS(82, 24, 35);
      KIT_CALL(0x09d31320, em01_motion_frame_sound);
    }
    reg(R_A0) = reg(R_S1);
  } else {
    reg(R_A0) = reg(R_S1);
  }
  KIT_LABEL(0x09d3132c);  // a0 = the actor: cue 4
  EM01_CUE_ARGS(6, 20, 34);
  KIT_CALL(0x09d31334, em01_motion_frame_sound);
  EM01_CUES(372, CUES_312cc_TAIL);
  goto epilogue_ra;
  KIT_LABEL(0x09d313d0);
  EM01_CUES(38, CUES_313d0);
  goto epilogue_ra;
  KIT_LABEL(0x09d31518);  // a windowed cue after the first
  EM01_CUE(391, 16, 86, 35);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = WINDOW_START;
  reg(R_A2) = WINDOW_END;
  reg(R_A3) = WINDOW_SOUND;
  reg(R_T0) = WINDOW_JOINT;
  reg(R_T1) = WINDOW_VALUE;
  reg(R_T2) = WINDOW_LAYER;
  KIT_CALL_NOADDR(392, game_task::actor_motion_frame_sound_c);
  EM01_CUES(393, CUES_31518_TAIL);
  goto epilogue_ra;
  KIT_LABEL(0x09d31608);
  EM01_CUES(40, CUES_31608);
  goto epilogue_ra;
  KIT_LABEL(0x09d31660);
  EM01_CUES(41, CUES_31660);
  goto epilogue_ra;
  KIT_LABEL(0x09d316cc);
  EM01_CUES(42, CUES_316cc);
  goto epilogue_ra;
  KIT_LABEL(0x09d31710);
  EM01_CUES(43, CUES_31710);
  goto epilogue_ra;
  KIT_LABEL(0x09d317e0);
  EM01_CUES(44, CUES_317e0);
  goto epilogue_ra;
  KIT_LABEL(0x09d31874);
  EM01_CUES(45, CUES_31874);
  goto epilogue_ra;
  KIT_LABEL(0x09d31908);
  EM01_CUES(46, CUES_31908);
  goto epilogue_ra;
  KIT_LABEL(0x09d31960);
  EM01_CUES(47, CUES_31960);
  goto epilogue_ra;
  KIT_LABEL(0x09d319b8);
  EM01_CUES(48, CUES_319b8);
  goto epilogue_ra;
  KIT_LABEL(0x09d31b3c);
  EM01_CUES(49, CUES_31b3c);
  goto epilogue_ra;
  KIT_LABEL(0x09d31b6c);
  EM01_CUES(50, CUES_31b6c);
  goto epilogue_ra;
  KIT_LABEL(0x09d31b9c);
  EM01_CUES(51, CUES_31b9c);
  goto epilogue_ra;
  KIT_LABEL(0x09d31cbc);
  EM01_CUES(52, CUES_31cbc);
  goto epilogue_ra;
  KIT_LABEL(0x09d31d14);
  EM01_CUES(53, CUES_31d14);
  goto epilogue_ra;
  KIT_LABEL(0x09d31d44);
  EM01_CUES(54, CUES_31d44);
  goto epilogue_ra;
  KIT_LABEL(0x09d31d9c);
  EM01_CUES(55, CUES_31d9c);
  goto epilogue_ra;
  KIT_LABEL(0x09d31df4);
  EM01_CUES(56, CUES_31df4);
  goto epilogue_ra;
  KIT_LABEL(0x09d31eb0);
  EM01_CUES(57, CUES_31eb0);
  goto epilogue_ra;
  KIT_LABEL(0x09d31f08);
  EM01_CUES(58, CUES_31f08);
  goto epilogue_ra;
  KIT_LABEL(0x09d31f4c);
  EM01_CUES(59, CUES_31f4c);
  goto epilogue_ra;
  KIT_LABEL(0x09d31fcc);
  EM01_CUES(60, CUES_31fcc);
  goto epilogue_ra;
  KIT_LABEL(0x09d32024);
  EM01_CUES(61, CUES_32024);
  goto epilogue_ra;
  KIT_LABEL(0x09d32090);
  EM01_CUES(62, CUES_32090);
  goto epilogue_ra;
  KIT_LABEL(0x09d32110);
  EM01_CUES(63, CUES_32110);
  goto epilogue_ra;
  KIT_LABEL(0x09d32190);
  EM01_CUES(64, CUES_32190);
  goto epilogue_ra;
  KIT_LABEL(0x09d321c0);
  EM01_CUES(65, CUES_321c0);
  goto epilogue_ra;
  KIT_LABEL(0x09d322cc);
  EM01_CUES(66, CUES_322cc);
  goto epilogue_ra;
  KIT_LABEL(0x09d323c4);
  EM01_CUES(67, CUES_323c4);
  goto epilogue_ra;
  KIT_LABEL(0x09d32430);
  EM01_CUES(68, CUES_32430);
  goto epilogue_ra;
  KIT_LABEL(0x09d324c4);
  EM01_CUES(69, CUES_324c4);
  goto epilogue_ra;
  KIT_LABEL(0x09d32530);
  EM01_CUES(70, CUES_32530);
  goto epilogue_ra;
  KIT_LABEL(0x09d325ec);
  EM01_CUES(71, CUES_325ec);
  goto epilogue_ra;
  KIT_LABEL(0x09d326e4);
  EM01_CUES(72, CUES_326e4);
  goto epilogue_ra;
  KIT_LABEL(0x09d32714);
  EM01_CUES(73, CUES_32714);
  goto epilogue_ra;
  KIT_LABEL(0x09d32780);
  EM01_CUES(74, CUES_32780);
  goto epilogue_ra;
  KIT_LABEL(0x09d327ec);
  EM01_CUES(75, CUES_327ec);
  goto epilogue_ra;
  KIT_LABEL(0x09d32894);
  EM01_CUES(76, CUES_32894);
  goto epilogue_ra;
  KIT_LABEL(0x09d32914);
  EM01_CUES(77, CUES_32914);
  goto epilogue_ra;
  KIT_LABEL(0x09d32980);
  EM01_CUES(78, CUES_32980);
  goto epilogue_ra;
  KIT_LABEL(0x09d329ec);
  EM01_CUES(79, CUES_329ec);
  goto epilogue_ra;
  KIT_LABEL(0x09d32a1c);
  EM01_CUES(80, CUES_32a1c);
  reg(R_A0) = reg(R_S1);
  EM01_CUE_ARGS(28, 12, 12);
  KIT_CALL(0x09d32a8c, em01_motion_frame_sound);
  goto epilogue_ra;

  // The shared exits, back to back. a1-a3, v0 and v1 are left as they are.
  KIT_LABEL(0x09d32a9c);  // em01_timeline_no_cues: the case of a motion without cues
  reg(R_A0) = reg(R_S1);
default_exit:
  KIT_LABEL(0x09d32aa0);  // em01_timeline_default_exit: the empty routine with a0 unchanged
  KIT_CALL(0x09d32aa0, em01_empty_routine);
epilogue_ra:
  KIT_FRAME_RELOAD_RA();
epilogue:
  KIT_LABEL(0x09d32aac);  // em01_epilogue_b: the caller's s1 and s0, the frame released
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em01
