// The em40 motion sounds: the dispatcher that keeps the copy of the layer-0 motion code and the
// sound word, and runs that code's sound-cue timeline through the overlay's table; the timelines,
// each a fixed list of cues (a sound at a joint in the update in which layer 0 steps over the
// cue's frame), two of them with a held sound first; and the shared exit they all end in. The
// dispatcher opens the frame (s0 = the em40 block, s1 = the actor) that a timeline runs inside and
// the exit releases; the timelines and the exit are entries of its body. Guest code: only with
// the CPU token.
#include <iterator>

#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em40/em40_monster.h"
#include "game_records/em40/globals.h"

namespace game::em40 {

using kit::reg;

namespace {

// The dispatcher's frame: s0 +4, s1 +8, ra +12.
constexpr u32 FRAME = 16, S0_SLOT = 4, S1_SLOT = 8, RA_SLOT = 12;
// The exit reloads ra before the inner entry 0x09d2ef10 and s1, s0 after it.
constexpr kit::frame_layout SOUNDS_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
constexpr u32 FIRST_TIMED_MOTION = 1001, TIMED_MOTIONS = 111;
constexpr u32 BANK_SELECTOR = 2;
constexpr u32 HELD_JOINT = 35, HELD_VALUE = 3;

// A cue: the layer-0 frame, the sound id and the joint.
struct Cue {
  u32 frame, sound, joint;
};

constexpr Cue CUES_09d2c510[] = {{52, 1, 20}, {116, 1, 26}};
constexpr Cue CUES_09d2c540[] = {{40, 6, 20}, {76, 6, 26}};
constexpr Cue CUES_09d2c570[] = {{25, 1, 20}, {56, 1, 26}};
constexpr Cue CUES_09d2c5a0[] = {{25, 1, 26}, {56, 1, 20}};
constexpr Cue CUES_09d2c5d0[] = {{6, 32, 35}, {14, 1, 26}, {38, 1, 20}};
constexpr Cue CUES_09d2c614[] = {{6, 32, 35}, {14, 1, 20}, {38, 1, 26}};
constexpr Cue CUES_09d2c658[] = {{6, 89, 35}, {6, 4, 26}, {76, 0, 20}, {28, 18, 20}};
constexpr Cue CUES_09d2c6b0[] = {{14, 11, 6}, {18, 11, 12}, {70, 11, 6}, {66, 11, 12}, {122, 11, 6}, {126, 11, 12}};
constexpr Cue CUES_09d2c730[] = {{6, 12, 6}, {4, 12, 12}, {64, 12, 6}, {60, 12, 12}, {4, 26, 34}, {6, 25, 12}, {10, 25, 6}, {36, 26, 34}, {38, 25, 12}, {40, 25, 6}, {70, 26, 34}, {72, 25, 12}, {76, 25, 6}};
constexpr Cue CUES_09d2c83c[] = {{14, 15, 6}, {18, 15, 12}, {44, 15, 6}, {40, 15, 12}, {66, 15, 6}, {70, 15, 12}};
constexpr Cue CUES_09d2c8bc[] = {{10, 26, 34}, {14, 25, 12}, {18, 25, 6}, {42, 25, 34}, {46, 25, 12}, {50, 25, 6}};
constexpr Cue CUES_09d2c93c[] = {{4, 12, 6}, {8, 12, 12}, {58, 11, 6}, {62, 11, 12}, {142, 11, 6}, {138, 11, 12}, {212, 11, 6}, {216, 11, 12}};
constexpr Cue CUES_09d2c9e4[] = {{10, 18, 26}, {28, 6, 20}, {62, 6, 26}, {4, 41, 35}, {46, 41, 35}, {82, 41, 35}};
constexpr Cue CUES_09d2ca64[] = {{26, 13, 6}, {30, 13, 12}, {82, 11, 6}, {86, 11, 12}, {136, 11, 6}, {140, 11, 12}, {182, 11, 6}, {186, 11, 12}, {42, 7, 26}};
constexpr Cue CUES_09d2cb20[] = {{2, 11, 6}, {6, 11, 12}, {4, 1, 20}, {12, 9, 26}, {98, 3, 20}};
constexpr Cue CUES_09d2cb8c[] = {{30, 19, 0}, {2, 32, 35}, {4, 14, 12}, {8, 14, 6}};
constexpr Cue CUES_09d2cbe4[] = {{2, 45, 35}, {182, 45, 35}, {364, 45, 35}};
constexpr Cue CUES_09d2cc28[] = {{4, 47, 35}, {70, 0, 26}, {142, 3, 20}, {4, 23, 0}, {4, 19, 0}};
constexpr Cue CUES_09d2cc94[] = {{4, 47, 35}, {70, 45, 35}, {126, 3, 26}, {182, 3, 20}, {56, 22, 0}};
constexpr Cue CUES_09d2cd00[] = {{36, 87, 35}};
constexpr Cue CUES_09d2cec8[] = {{36, 36, 35}, {70, 34, 35}, {20, 0, 26}, {40, 0, 20}, {60, 21, 34}, {60, 12, 12}, {12, 12, 6}, {166, 0, 26}};
constexpr Cue CUES_09d2cf70[] = {{30, 72, 35}, {12, 12, 26}, {28, 2, 26}, {46, 3, 20}, {72, 1, 26}};
constexpr Cue CUES_09d2cfdc[] = {{4, 87, 35}, {72, 22, 0}, {164, 9, 0}, {144, 3, 12}, {136, 14, 6}, {178, 4, 34}};
constexpr Cue CUES_09d2d05c[] = {{2, 87, 35}, {2, 23, 0}, {64, 3, 26}, {102, 16, 26}};
constexpr Cue CUES_09d2d0b4[] = {{150, 32, 35}, {2, 22, 0}, {22, 13, 6}, {26, 13, 12}, {140, 12, 6}, {144, 12, 12}, {34, 5, 26}, {34, 5, 20}, {134, 1, 26}, {166, 1, 20}, {194, 0, 26}};
constexpr Cue CUES_09d2d1b8[] = {{84, 79, 35}, {30, 1, 20}, {52, 1, 26}, {4, 22, 0}, {70, 13, 6}, {74, 13, 12}, {106, 20, 0}, {106, 19, 0}, {160, 15, 6}, {164, 15, 12}, {210, 12, 6}, {214, 12, 12}};
constexpr Cue CUES_09d2d2b0[] = {{8, 75, 35}, {14, 15, 12}, {30, 20, 42}, {42, 0, 20}, {72, 1, 26}};
constexpr Cue CUES_09d2d31c[] = {{28, 11, 6}, {32, 11, 12}, {6, 26, 34}, {10, 27, 12}, {14, 27, 6}, {38, 26, 34}, {42, 27, 12}, {50, 27, 6}};
constexpr Cue CUES_09d2d3c4[] = {{2, 18, 0}, {80, 24, 35}, {20, 54, 35}, {74, 41, 35}, {220, 32, 35}, {76, 13, 6}, {72, 13, 12}, {180, 19, 0}, {260, 3, 20}, {288, 3, 26}};
constexpr Cue CUES_09d2d494[] = {{2, 34, 35}, {34, 34, 35}, {64, 34, 35}, {114, 32, 35}, {16, 1, 20}};
constexpr Cue CUES_09d2d500[] = {{150, 94, 35}, {56, 18, 26}, {88, 6, 26}, {252, 39, 35}, {238, 22, 0}};
constexpr Cue CUES_09d2d56c[] = {{22, 40, 35}, {6, 20, 34}, {22, 0, 26}, {58, 15, 6}, {62, 15, 12}, {106, 11, 6}, {110, 11, 12}, {172, 11, 6}, {176, 11, 12}};
constexpr Cue CUES_09d2d690[] = {{124, 79, 35}, {2, 18, 0}, {28, 4, 26}, {56, 4, 20}, {28, 5, 26}, {120, 4, 20}, {264, 4, 26}, {4, 20, 35}, {20, 54, 35}, {132, 41, 35}, {10, 12, 12}, {16, 12, 6}};
constexpr Cue CUES_09d2d788[] = {{76, 32, 35}, {12, 18, 20}, {46, 8, 20}, {2, 13, 6}, {4, 13, 12}};
constexpr Cue CUES_09d2d7f4[] = {{12, 22, 0}, {6, 34, 35}, {104, 3, 26}};
constexpr Cue CUES_09d2d838[] = {{6, 83, 35}, {72, 19, 42}, {48, 6, 26}, {48, 17, 20}, {48, 3, 20}, {116, 3, 20}, {148, 3, 26}, {196, 3, 26}, {52, 12, 6}, {56, 13, 12}};
constexpr Cue CUES_09d2d908[] = {{6, 83, 35}, {10, 18, 26}, {38, 6, 26}, {78, 4, 20}, {172, 3, 26}, {110, 3, 20}, {90, 21, 0}};
constexpr Cue CUES_09d2d99c[] = {{4, 79, 35}, {86, 31, 35}, {16, 3, 20}, {4, 13, 6}, {8, 13, 12}, {98, 19, 42}, {126, 3, 26}};
constexpr Cue CUES_09d2da30[] = {{4, 82, 35}, {4, 19, 0}, {76, 31, 35}, {14, 0, 26}};
constexpr Cue CUES_09d2da88[] = {{4, 82, 35}, {4, 19, 0}, {118, 32, 35}, {122, 0, 26}};
constexpr Cue CUES_09d2dae0[] = {{4, 84, 35}, {168, 42, 35}, {4, 39, 44}, {252, 32, 35}, {304, 39, 35}, {62, 4, 44}, {18, 18, 20}, {44, 6, 26}, {58, 16, 26}, {210, 3, 26}, {322, 3, 26}, {62, 9, 0}, {74, 9, 0}, {100, 18, 0}, {162, 18, 0}, {14, 12, 6}, {18, 12, 12}, {286, 13, 6}, {290, 13, 12}};
constexpr Cue CUES_09d2dc64[] = {{4, 82, 35}, {4, 19, 0}};
constexpr Cue CUES_09d2dc94[] = {{70, 45, 35}, {70, 23, 0}};
constexpr Cue CUES_09d2dcc4[] = {{24, 82, 35}, {28, 2, 26}, {48, 4, 20}, {220, 16, 26}, {30, 22, 0}, {264, 9, 0}, {264, 7, 0}, {276, 23, 0}, {384, 22, 0}, {140, 40, 35}, {180, 44, 35}, {314, 47, 35}, {402, 43, 35}, {372, 15, 6}, {374, 14, 12}};
constexpr Cue CUES_09d2ddf8[] = {{4, 82, 0}, {4, 19, 42}, {24, 9, 0}, {24, 17, 0}};
constexpr Cue CUES_09d2de50[] = {{58, 82, 35}, {8, 22, 0}};
constexpr Cue CUES_09d2de80[] = {{4, 22, 35}, {30, 32, 35}, {48, 1, 20}, {70, 1, 26}};
constexpr Cue CUES_09d2ded8[] = {{4, 22, 35}, {30, 32, 35}, {48, 1, 26}, {70, 1, 20}};
constexpr Cue CUES_09d2df30[] = {{4, 82, 0}, {4, 19, 42}, {24, 9, 0}, {24, 17, 0}};
constexpr Cue CUES_09d2df88[] = {{16, 95, 35}};
constexpr Cue CUES_09d2dfa4[] = {{4, 83, 35}, {20, 11, 12}, {58, 20, 0}, {88, 28, 34}, {88, 27, 6}, {92, 27, 12}};
constexpr Cue CUES_09d2e024[] = {{4, 84, 35}, {10, 9, 0}, {10, 7, 42}, {12, 17, 0}};
constexpr Cue CUES_09d2e07c[] = {{12, 36, 35}, {36, 34, 35}, {102, 34, 35}, {164, 34, 35}};
constexpr Cue CUES_09d2e0d4[] = {{2, 22, 34}, {100, 23, 34}, {38, 45, 35}, {200, 32, 35}, {28, 3, 26}, {320, 3, 26}};
constexpr Cue CUES_09d2e154[] = {{2, 22, 34}, {100, 23, 34}, {38, 45, 35}, {200, 32, 35}, {28, 3, 20}, {320, 3, 20}};
constexpr Cue CUES_09d2e1d4[] = {{4, 22, 0}};
constexpr Cue CUES_09d2e1f0[] = {{4, 83, 35}, {168, 79, 35}, {4, 22, 0}, {4, 23, 0}, {10, 16, 26}, {10, 0, 26}, {28, 0, 20}, {52, 0, 26}, {88, 0, 20}, {128, 0, 26}, {198, 0, 20}, {162, 13, 6}, {166, 13, 12}};
constexpr Cue CUES_09d2e2fc[] = {{22, 13, 6}, {26, 13, 12}, {52, 10, 6}, {56, 14, 12}, {78, 14, 6}, {74, 10, 12}, {88, 12, 6}, {92, 12, 12}, {32, 5, 26}, {28, 0, 20}};
constexpr Cue CUES_09d2e3cc[] = {{8, 32, 35}, {8, 8, 0}, {34, 22, 0}, {104, 5, 26}, {108, 1, 20}};
constexpr Cue CUES_09d2e438[] = {{32, 13, 6}, {36, 13, 12}, {74, 13, 6}, {78, 13, 12}, {124, 11, 6}, {128, 11, 12}};
constexpr Cue CUES_09d2e4b8[] = {{22, 53, 35}, {16, 6, 20}, {56, 6, 26}, {176, 3, 20}, {214, 3, 26}, {264, 1, 20}, {304, 1, 26}, {100, 9, 0}, {92, 16, 0}, {140, 17, 0}, {16, 15, 6}, {20, 15, 12}, {276, 12, 6}, {280, 12, 12}};
constexpr Cue CUES_09d2e5d8[] = {{4, 82, 35}, {4, 16, 0}, {10, 18, 0}, {20, 9, 0}, {4, 39, 35}};
constexpr Cue CUES_09d2e644[] = {{22, 18, 0}, {72, 18, 0}, {4, 12, 6}, {8, 12, 12}, {48, 19, 0}, {4, 40, 35}, {4, 22, 0}};
constexpr Cue CUES_09d2e6d8[] = {{34, 22, 6}, {38, 22, 12}, {98, 4, 34}, {108, 3, 34}, {4, 82, 35}, {4, 43, 35}};
constexpr Cue CUES_09d2e758[] = {{4, 22, 6}, {8, 22, 12}, {108, 3, 34}, {4, 40, 35}, {70, 32, 35}};
constexpr Cue CUES_09d2e7c4[] = {{46, 79, 35}, {4, 22, 35}, {36, 13, 6}, {40, 13, 12}, {146, 52, 35}, {178, 51, 35}, {210, 52, 35}, {38, 18, 20}, {108, 0, 20}, {132, 0, 20}, {142, 6, 20}, {186, 6, 26}, {220, 6, 20}, {224, 0, 26}, {252, 0, 20}};
constexpr Cue CUES_09d2e8f8[] = {{4, 79, 35}, {4, 13, 6}, {8, 13, 12}, {324, 13, 6}, {36, 13, 12}, {54, 6, 26}, {54, 7, 20}};
constexpr Cue CUES_09d2e98c[] = {{4, 52, 35}, {28, 50, 35}, {50, 51, 35}, {70, 50, 35}, {90, 51, 35}, {28, 5, 26}, {28, 18, 20}, {64, 1, 26}};
constexpr Cue CUES_09d2ea34[] = {{4, 94, 35}, {78, 50, 35}, {104, 51, 35}, {28, 2, 20}, {52, 6, 26}, {76, 6, 20}, {100, 6, 26}, {36, 13, 6}, {40, 13, 12}};
constexpr Cue CUES_09d2eaf0[] = {{20, 46, 35}, {78, 41, 35}, {78, 24, 35}, {120, 24, 35}, {164, 24, 35}, {4, 18, 26}, {4, 19, 34}, {64, 15, 6}, {64, 15, 12}, {250, 32, 35}, {298, 18, 20}, {286, 19, 0}};
constexpr Cue CUES_09d2ebe8[] = {{4, 18, 20}, {18, 36, 35}, {50, 50, 35}, {74, 51, 35}, {96, 50, 35}, {116, 51, 35}, {8, 6, 20}, {48, 6, 26}, {90, 1, 26}, {16, 13, 6}, {20, 12, 12}};
constexpr Cue CUES_09d2eccc[] = {{0, 22, 0}, {14, 18, 26}, {18, 44, 35}, {412, 32, 35}, {200, 55, 35}, {304, 22, 34}};
constexpr Cue CUES_09d2ed4c[] = {{10, 18, 26}, {28, 6, 20}, {62, 6, 26}, {16, 41, 35}, {72, 41, 35}};
constexpr Cue CUES_09d2edb8[] = {{4, 33, 35}, {92, 50, 35}, {164, 36, 35}, {256, 32, 35}, {24, 6, 20}, {52, 6, 26}, {88, 4, 20}, {202, 1, 26}, {66, 13, 6}, {70, 12, 12}, {174, 12, 6}, {178, 13, 12}, {36, 59, 34}, {56, 60, 34}, {100, 59, 34}, {166, 60, 34}, {220, 22, 0}};

}  // namespace

// One cue with the actor in s1: actor_motion_frame_sound(s1, frame, sound, joint), its result
// ignored; without a site (EM40_CUE) or with the site whose return is a registered entry
// (EM40_CUE_AT).
#define EM40_CUE_ARGS(CUE)       \
  reg(R_A0) = reg(R_S1);         \
  reg(R_A1) = (CUE).frame;       \
  reg(R_A2) = (CUE).sound;       \
  reg(R_A3) = (CUE).joint
#define EM40_CUE(N, CUE)                                     \
  do {                                                       \
    EM40_CUE_ARGS(CUE);                                      \
    KIT_CALL_NOADDR(N, game_task::actor_motion_frame_sound); \
  } while (0)
#define EM40_CUE_AT(SITE, CUE) \
  EM40_CUE_ARGS(CUE);          \
  KIT_CALL(SITE, game_task::actor_motion_frame_sound)

// The cues of a list in their order, or all but the last; nothing can enter between them.
#define EM40_CUES(N, LIST) \
  for (const Cue& cue : LIST) EM40_CUE(N, cue)
#define EM40_CUES_BUT_LAST(N, LIST) \
  for (u32 i = 0; i + 1 < std::size(LIST); ++i) EM40_CUE(N, LIST[i])

// The last cue of LIST, whose call returns to SITE + 8.
#define EM40_LAST_CUE(SITE, LIST) EM40_CUE_AT(SITE, LIST[std::size(LIST) - 1])

// 0x09d2c488 em40_motion_sounds: a0 the actor. The copy +1938 of the layer-0 motion code, the
// sound word +1036 while the actor is in the current area, then the timeline of motion codes 1001
// to 1111 through the overlay's table, run inside this frame; any other code leaves through the
// exit's second entry. The table's words are the addresses of the timelines below, each a fixed
// list of cues that ends in the exit.
KIT_ENTRIES(em40_motion_sounds, inner(0x09d2c510), inner(0x09d2c540), inner(0x09d2c570), inner(0x09d2c5a0),
            inner(0x09d2c5d0), inner(0x09d2c614), inner(0x09d2c658), inner(0x09d2c6b0), inner(0x09d2c730),
            inner(0x09d2c83c), inner(0x09d2c8bc), inner(0x09d2c93c), inner(0x09d2c9e4), inner(0x09d2ca64),
            inner(0x09d2cb20), inner(0x09d2cb8c), inner(0x09d2cbe4), inner(0x09d2cc28), inner(0x09d2cc94),
            inner(0x09d2cd00), resume(0x09d2cd1c), inner(0x09d2cec8), inner(0x09d2cf70), inner(0x09d2cfdc),
            inner(0x09d2d05c), inner(0x09d2d0b4), resume(0x09d2d1b0), inner(0x09d2d1b8), inner(0x09d2d2b0),
            inner(0x09d2d31c), inner(0x09d2d3c4), inner(0x09d2d494), inner(0x09d2d500), inner(0x09d2d56c),
            inner(0x09d2d5ac), inner(0x09d2d5d4), inner(0x09d2d5d8), resume(0x09d2d5e8), resume(0x09d2d688),
            inner(0x09d2d690), inner(0x09d2d788), inner(0x09d2d7f4), inner(0x09d2d838), inner(0x09d2d908),
            inner(0x09d2d99c), inner(0x09d2da30), inner(0x09d2da88), inner(0x09d2dae0), inner(0x09d2dc64),
            inner(0x09d2dc94), inner(0x09d2dcc4), inner(0x09d2ddf8), inner(0x09d2de50), inner(0x09d2de80),
            inner(0x09d2ded8), inner(0x09d2df30), inner(0x09d2df88), inner(0x09d2dfa4), inner(0x09d2e024),
            inner(0x09d2e07c), inner(0x09d2e0d4), inner(0x09d2e154), inner(0x09d2e1d4), inner(0x09d2e1f0),
            resume(0x09d2e2f4), inner(0x09d2e2fc), inner(0x09d2e3cc), inner(0x09d2e438), inner(0x09d2e4b8),
            inner(0x09d2e5d8), inner(0x09d2e644), inner(0x09d2e6d8), inner(0x09d2e758), inner(0x09d2e7c4),
            inner(0x09d2e8f8), resume(0x09d2e984), inner(0x09d2e98c), inner(0x09d2ea34), inner(0x09d2eaf0),
            inner(0x09d2ebe8), inner(0x09d2eccc), inner(0x09d2ed4c), inner(0x09d2edb8), resume(0x09d2edcc),
            resume(0x09d2eef8), inner(0x09d2ef0c), inner(0x09d2ef10));
KIT_BODY(em40_motion_sounds) {
  KIT_BEGIN(em40_motion_sounds);
  KIT_FRAME_OPEN(SOUNDS_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM40_MONSTER_OWN_BLOCK);
  if (kit::sext16(psp_load_u16(reg(R_S1) + EM40_MONSTER_MOTION_COPY)) != psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID)) {
    psp_store_u16(reg(R_S1) + EM40_MONSTER_MOTION_COPY, psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID));
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
    reg(R_A2) = BANK_SELECTOR;
    KIT_CALL_NOADDR(2, eboot::sound_group_byte_get);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  reg(R_V1) = kit::sub(kit::sext16(psp_load_u16(reg(R_S1) + EM40_MONSTER_MOTION_COPY)), FIRST_TIMED_MOTION);
  if (reg(R_V1) < TIMED_MOTIONS) {
    reg(R_A0) = EM40_MOTION_SOUND_TABLE;
    KIT_JUMP(psp_load_u32(EM40_MOTION_SOUND_TABLE + 4 * reg(R_V1)));
  }
  KIT_FRAME_RELOAD_RA();
  goto exit_pop;

  KIT_LABEL(0x09d2c510);  // em40_sound_timeline_09d2c510
  EM40_CUES(101, CUES_09d2c510);
  goto exit;

  KIT_LABEL(0x09d2c540);  // em40_sound_timeline_09d2c540
  EM40_CUES(102, CUES_09d2c540);
  goto exit;

  KIT_LABEL(0x09d2c570);  // em40_sound_timeline_09d2c570
  EM40_CUES(103, CUES_09d2c570);
  goto exit;

  KIT_LABEL(0x09d2c5a0);  // em40_sound_timeline_09d2c5a0
  EM40_CUES(104, CUES_09d2c5a0);
  goto exit;

  KIT_LABEL(0x09d2c5d0);  // em40_sound_timeline_09d2c5d0
  EM40_CUES(105, CUES_09d2c5d0);
  goto exit;

  KIT_LABEL(0x09d2c614);  // em40_sound_timeline_09d2c614
  EM40_CUES(106, CUES_09d2c614);
  goto exit;

  KIT_LABEL(0x09d2c658);  // em40_sound_timeline_09d2c658
  EM40_CUES(107, CUES_09d2c658);
  goto exit;

  KIT_LABEL(0x09d2c6b0);  // em40_sound_timeline_09d2c6b0
  EM40_CUES(108, CUES_09d2c6b0);
  goto exit;

  KIT_LABEL(0x09d2c730);  // em40_sound_timeline_09d2c730
  EM40_CUES(109, CUES_09d2c730);
  goto exit;

  KIT_LABEL(0x09d2c83c);  // em40_sound_timeline_09d2c83c
  EM40_CUES(110, CUES_09d2c83c);
  goto exit;

  KIT_LABEL(0x09d2c8bc);  // em40_sound_timeline_09d2c8bc
  EM40_CUES(111, CUES_09d2c8bc);
  goto exit;

  KIT_LABEL(0x09d2c93c);  // em40_sound_timeline_09d2c93c
  EM40_CUES(112, CUES_09d2c93c);
  goto exit;

  KIT_LABEL(0x09d2c9e4);  // em40_sound_timeline_09d2c9e4
  EM40_CUES(113, CUES_09d2c9e4);
  goto exit;

  KIT_LABEL(0x09d2ca64);  // em40_sound_timeline_09d2ca64
  EM40_CUES(114, CUES_09d2ca64);
  goto exit;

  KIT_LABEL(0x09d2cb20);  // em40_sound_timeline_09d2cb20
  EM40_CUES(115, CUES_09d2cb20);
  goto exit;

  KIT_LABEL(0x09d2cb8c);  // em40_sound_timeline_09d2cb8c
  EM40_CUES(116, CUES_09d2cb8c);
  goto exit;

  KIT_LABEL(0x09d2cbe4);  // em40_sound_timeline_09d2cbe4
  EM40_CUES(117, CUES_09d2cbe4);
  goto exit;

  KIT_LABEL(0x09d2cc28);  // em40_sound_timeline_09d2cc28
  EM40_CUES(118, CUES_09d2cc28);
  goto exit;

  KIT_LABEL(0x09d2cc94);  // em40_sound_timeline_09d2cc94
  EM40_CUES(119, CUES_09d2cc94);
  goto exit;

  KIT_LABEL(0x09d2cd00);  // em40_sound_timeline_09d2cd00: one cue, whose call returns to 0x09d2cd1c
  EM40_LAST_CUE(0x09d2cd14, CUES_09d2cd00);
  goto exit;

  KIT_LABEL(0x09d2cec8);  // em40_sound_timeline_09d2cec8
  EM40_CUES(120, CUES_09d2cec8);
  goto exit;

  KIT_LABEL(0x09d2cf70);  // em40_sound_timeline_09d2cf70
  EM40_CUES(121, CUES_09d2cf70);
  goto exit;

  KIT_LABEL(0x09d2cfdc);  // em40_sound_timeline_09d2cfdc
  EM40_CUES(122, CUES_09d2cfdc);
  goto exit;

  KIT_LABEL(0x09d2d05c);  // em40_sound_timeline_09d2d05c
  EM40_CUES(123, CUES_09d2d05c);
  goto exit;

  // em40_sound_timeline_09d2d0b4: the held sound 96 from frame 52 to 200, then the cues; the last
  // cue's call returns to 0x09d2d1b0.
  KIT_LABEL(0x09d2d0b4);  // em40_sound_timeline_09d2d0b4
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 52;
  reg(R_A2) = 200;
  reg(R_A3) = 96;
  reg(R_T0) = HELD_JOINT;
  reg(R_T1) = HELD_VALUE;
  reg(R_T2) = 0;
  KIT_CALL_NOADDR(190, em40_frame_sound_span);
  EM40_CUES_BUT_LAST(191, CUES_09d2d0b4);
  EM40_LAST_CUE(0x09d2d1a8, CUES_09d2d0b4);
  goto exit;

  KIT_LABEL(0x09d2d1b8);  // em40_sound_timeline_09d2d1b8
  EM40_CUES(124, CUES_09d2d1b8);
  goto exit;

  KIT_LABEL(0x09d2d2b0);  // em40_sound_timeline_09d2d2b0
  EM40_CUES(125, CUES_09d2d2b0);
  goto exit;

  KIT_LABEL(0x09d2d31c);  // em40_sound_timeline_09d2d31c
  EM40_CUES(126, CUES_09d2d31c);
  goto exit;

  KIT_LABEL(0x09d2d3c4);  // em40_sound_timeline_09d2d3c4
  EM40_CUES(127, CUES_09d2d3c4);
  goto exit;

  KIT_LABEL(0x09d2d494);  // em40_sound_timeline_09d2d494
  EM40_CUES(128, CUES_09d2d494);
  goto exit;

  KIT_LABEL(0x09d2d500);  // em40_sound_timeline_09d2d500
  EM40_CUES(129, CUES_09d2d500);
  goto exit;

  // em40_sound_timeline_09d2d56c: the held sound from frame 72 to 178, sound 96 in action (2, 12)
  // and 79 in any other, then the cues. The choice's points 0x09d2d5ac (sound 96), 0x09d2d5d4
  // (sound 79) and 0x09d2d5d8 (the held call's set-up, the sound in a3) keep their values in the
  // registers; the held call returns to 0x09d2d5e8 and the last cue's to 0x09d2d688.
  KIT_LABEL(0x09d2d56c);  // em40_sound_timeline_09d2d56c
  if (forms::action_group(reg(R_S1)) != 2 || forms::action_number(reg(R_S1)) != 12) goto other_pair;
  KIT_LABEL(0x09d2d5ac);
  reg(R_A3) = 96;
  goto held;
other_pair:
  KIT_LABEL(0x09d2d5d4);
  reg(R_A3) = 79;
held:
  KIT_LABEL(0x09d2d5d8);  // a3 = the held sound
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 72;
  reg(R_A2) = 178;
  reg(R_T0) = HELD_JOINT;
  reg(R_T1) = HELD_VALUE;
  reg(R_T2) = 0;
  KIT_CALL(0x09d2d5e0, em40_frame_sound_span);
  EM40_CUES_BUT_LAST(192, CUES_09d2d56c);
  EM40_LAST_CUE(0x09d2d680, CUES_09d2d56c);
  goto exit;

  // 0x09d2d690 .. 0x09d2edb8: the later timelines of the same form; the last of them runs on into
  // the exit.
  KIT_LABEL(0x09d2d690);  // em40_sound_timeline_09d2d690
  EM40_CUES(201, CUES_09d2d690);
  goto exit;

  KIT_LABEL(0x09d2d788);
  EM40_CUES(202, CUES_09d2d788);
  goto exit;

  KIT_LABEL(0x09d2d7f4);
  EM40_CUES(203, CUES_09d2d7f4);
  goto exit;

  KIT_LABEL(0x09d2d838);
  EM40_CUES(204, CUES_09d2d838);
  goto exit;

  KIT_LABEL(0x09d2d908);
  EM40_CUES(205, CUES_09d2d908);
  goto exit;

  KIT_LABEL(0x09d2d99c);
  EM40_CUES(206, CUES_09d2d99c);
  goto exit;

  KIT_LABEL(0x09d2da30);
  EM40_CUES(207, CUES_09d2da30);
  goto exit;

  KIT_LABEL(0x09d2da88);
  EM40_CUES(208, CUES_09d2da88);
  goto exit;

  KIT_LABEL(0x09d2dae0);
  EM40_CUES(209, CUES_09d2dae0);
  goto exit;

  KIT_LABEL(0x09d2dc64);
  EM40_CUES(210, CUES_09d2dc64);
  goto exit;

  KIT_LABEL(0x09d2dc94);
  EM40_CUES(211, CUES_09d2dc94);
  goto exit;

  KIT_LABEL(0x09d2dcc4);
  EM40_CUES(212, CUES_09d2dcc4);
  goto exit;

  KIT_LABEL(0x09d2ddf8);
  EM40_CUES(213, CUES_09d2ddf8);
  goto exit;

  KIT_LABEL(0x09d2de50);
  EM40_CUES(214, CUES_09d2de50);
  goto exit;

  KIT_LABEL(0x09d2de80);
  EM40_CUES(215, CUES_09d2de80);
  goto exit;

  KIT_LABEL(0x09d2ded8);
  EM40_CUES(216, CUES_09d2ded8);
  goto exit;

  KIT_LABEL(0x09d2df30);
  EM40_CUES(217, CUES_09d2df30);
  goto exit;

  KIT_LABEL(0x09d2df88);
  EM40_CUES(218, CUES_09d2df88);
  goto exit;

  KIT_LABEL(0x09d2dfa4);
  EM40_CUES(219, CUES_09d2dfa4);
  goto exit;

  KIT_LABEL(0x09d2e024);
  EM40_CUES(220, CUES_09d2e024);
  goto exit;

  KIT_LABEL(0x09d2e07c);
  EM40_CUES(221, CUES_09d2e07c);
  goto exit;

  KIT_LABEL(0x09d2e0d4);
  EM40_CUES(222, CUES_09d2e0d4);
  goto exit;

  KIT_LABEL(0x09d2e154);
  EM40_CUES(223, CUES_09d2e154);
  goto exit;

  KIT_LABEL(0x09d2e1d4);
  EM40_CUES(224, CUES_09d2e1d4);
  goto exit;

  KIT_LABEL(0x09d2e1f0);
  EM40_CUES_BUT_LAST(225, CUES_09d2e1f0);
  EM40_CUE_AT(0x09d2e2ec, CUES_09d2e1f0[std::size(CUES_09d2e1f0) - 1]);  // returns to the exit block 0x09d2e2f4
  goto exit;

  KIT_LABEL(0x09d2e2fc);
  EM40_CUES(226, CUES_09d2e2fc);
  goto exit;

  KIT_LABEL(0x09d2e3cc);
  EM40_CUES(227, CUES_09d2e3cc);
  goto exit;

  KIT_LABEL(0x09d2e438);
  EM40_CUES(228, CUES_09d2e438);
  goto exit;

  KIT_LABEL(0x09d2e4b8);
  EM40_CUES(229, CUES_09d2e4b8);
  goto exit;

  KIT_LABEL(0x09d2e5d8);
  EM40_CUES(230, CUES_09d2e5d8);
  goto exit;

  KIT_LABEL(0x09d2e644);
  EM40_CUES(231, CUES_09d2e644);
  goto exit;

  KIT_LABEL(0x09d2e6d8);
  EM40_CUES(232, CUES_09d2e6d8);
  goto exit;

  KIT_LABEL(0x09d2e758);
  EM40_CUES(233, CUES_09d2e758);
  goto exit;

  KIT_LABEL(0x09d2e7c4);
  EM40_CUES(234, CUES_09d2e7c4);
  goto exit;

  KIT_LABEL(0x09d2e8f8);
  EM40_CUES_BUT_LAST(235, CUES_09d2e8f8);
  EM40_CUE_AT(0x09d2e97c, CUES_09d2e8f8[std::size(CUES_09d2e8f8) - 1]);  // returns to the exit block 0x09d2e984
  goto exit;

  KIT_LABEL(0x09d2e98c);
  EM40_CUES(236, CUES_09d2e98c);
  goto exit;

  KIT_LABEL(0x09d2ea34);
  EM40_CUES(237, CUES_09d2ea34);
  goto exit;

  KIT_LABEL(0x09d2eaf0);
  EM40_CUES(238, CUES_09d2eaf0);
  goto exit;

  KIT_LABEL(0x09d2ebe8);
  EM40_CUES(239, CUES_09d2ebe8);
  goto exit;

  KIT_LABEL(0x09d2eccc);
  EM40_CUES(240, CUES_09d2eccc);
  goto exit;

  KIT_LABEL(0x09d2ed4c);
  EM40_CUES(241, CUES_09d2ed4c);
  goto exit;

  KIT_LABEL(0x09d2edb8);
  // No exit block: the 17th cue returns into the exit itself; cues 1 and 16 return to
  // registered entries.
  EM40_CUE_AT(0x09d2edc4, CUES_09d2edb8[0]);
  for (u32 i = 1; i < 15; ++i) EM40_CUE(242, CUES_09d2edb8[i]);
  EM40_CUE_AT(0x09d2eef0, CUES_09d2edb8[15]);
  EM40_CUE(243, CUES_09d2edb8[16]);

  // 0x09d2ef0c em40_epilogue_ra_s0s1: the exit: ra reloaded, then (0x09d2ef10, em40_epilogue_s0s1,
  // the entry without the reload) s1 and s0, the frame released and the return; v0 and v1 are
  // left as they are.
exit:
  KIT_LABEL(0x09d2ef0c);  // em40_epilogue_ra_s0s1
  KIT_FRAME_RELOAD_RA();
exit_pop:
  KIT_LABEL(0x09d2ef10);  // em40_epilogue_s0s1
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em40
