// The em40 sound-cue timelines from 0x09D2D690 on: case arms of the motion sound dispatcher, each
// entered by its jump with the actor in s1 inside the dispatcher's frame, a fixed list of cues (a
// sound at a joint in the update in which layer 0 passes the cue's frame) and the shared exit. The
// table registers them as entries of the one body at 0x09D2D690. Guest code: only with the CPU token.
#include <iterator>

#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

namespace game::em40 {

using kit::reg;

namespace {

// A cue: the layer-0 frame, the sound id and the joint.
struct LateCue {
  // The three values go unchanged into a1, a2 and a3 of the cue call, so their order here must
  // match the braces in every list below.
  u32 frame, sound, joint;
};
using Cue = LateCue;

// Each list carries the address of its entry in its name. The order is the order of the calls, not
// of the frames: this one begins with frame 124 and goes on with frame 2. The length follows the
// layout of 20 bytes per cue plus an 8-byte exit block: 12 * 20 + 8 = 248, which is 0xF8, the
// distance from 0x09d2d690 to 0x09d2d788.
constexpr Cue CUES_09d2d690[] = {{124, 79, 35}, {2, 18, 0}, {28, 4, 26}, {56, 4, 20}, {28, 5, 26}, {120, 4, 20}, {264, 4, 26}, {4, 20, 35}, {20, 54, 35}, {132, 41, 35}, {10, 12, 12}, {16, 12, 6}};
constexpr Cue CUES_09d2d788[] = {{76, 32, 35}, {12, 18, 20}, {46, 8, 20}, {2, 13, 6}, {4, 13, 12}};
constexpr Cue CUES_09d2d7f4[] = {{12, 22, 0}, {6, 34, 35}, {104, 3, 26}};
// Several cues may share a frame: the three at 48 are separate calls, each with its own sound or
// joint, so equal frames must not be merged.
constexpr Cue CUES_09d2d838[] = {{6, 83, 35}, {72, 19, 42}, {48, 6, 26}, {48, 17, 20}, {48, 3, 20}, {116, 3, 20}, {148, 3, 26}, {196, 3, 26}, {52, 12, 6}, {56, 13, 12}};
constexpr Cue CUES_09d2d908[] = {{6, 83, 35}, {10, 18, 26}, {38, 6, 26}, {78, 4, 20}, {172, 3, 26}, {110, 3, 20}, {90, 21, 0}};
constexpr Cue CUES_09d2d99c[] = {{4, 79, 35}, {86, 31, 35}, {16, 3, 20}, {4, 13, 6}, {8, 13, 12}, {98, 19, 42}, {126, 3, 26}};
constexpr Cue CUES_09d2da30[] = {{4, 82, 35}, {4, 19, 0}, {76, 31, 35}, {14, 0, 26}};
constexpr Cue CUES_09d2da88[] = {{4, 82, 35}, {4, 19, 0}, {118, 32, 35}, {122, 0, 26}};
// The longest list, with 19 cues. Its frames start over several times, so sorting it would change
// the order in which sounds of one frame are requested.
constexpr Cue CUES_09d2dae0[] = {{4, 84, 35}, {168, 42, 35}, {4, 39, 44}, {252, 32, 35}, {304, 39, 35}, {62, 4, 44}, {18, 18, 20}, {44, 6, 26}, {58, 16, 26}, {210, 3, 26}, {322, 3, 26}, {62, 9, 0}, {74, 9, 0}, {100, 18, 0}, {162, 18, 0}, {14, 12, 6}, {18, 12, 12}, {286, 13, 6}, {290, 13, 12}};
constexpr Cue CUES_09d2dc64[] = {{4, 82, 35}, {4, 19, 0}};
constexpr Cue CUES_09d2dc94[] = {{70, 45, 35}, {70, 23, 0}};
constexpr Cue CUES_09d2dcc4[] = {{24, 82, 35}, {28, 2, 26}, {48, 4, 20}, {220, 16, 26}, {30, 22, 0}, {264, 9, 0}, {264, 7, 0}, {276, 23, 0}, {384, 22, 0}, {140, 40, 35}, {180, 44, 35}, {314, 47, 35}, {402, 43, 35}, {372, 15, 6}, {374, 14, 12}};
constexpr Cue CUES_09d2ddf8[] = {{4, 82, 0}, {4, 19, 42}, {24, 9, 0}, {24, 17, 0}};
constexpr Cue CUES_09d2de50[] = {{58, 82, 35}, {8, 22, 0}};
constexpr Cue CUES_09d2de80[] = {{4, 22, 35}, {30, 32, 35}, {48, 1, 20}, {70, 1, 26}};
// The same as the list before it except that joints 20 and 26 trade places in the last two cues.
constexpr Cue CUES_09d2ded8[] = {{4, 22, 35}, {30, 32, 35}, {48, 1, 26}, {70, 1, 20}};
// Equal to the list of 0x09d2ddf8 but kept apart, because each entry has its own address and its
// own call number in the body.
constexpr Cue CUES_09d2df30[] = {{4, 82, 0}, {4, 19, 42}, {24, 9, 0}, {24, 17, 0}};
constexpr Cue CUES_09d2df88[] = {{16, 95, 35}};
constexpr Cue CUES_09d2dfa4[] = {{4, 83, 35}, {20, 11, 12}, {58, 20, 0}, {88, 28, 34}, {88, 27, 6}, {92, 27, 12}};
constexpr Cue CUES_09d2e024[] = {{4, 84, 35}, {10, 9, 0}, {10, 7, 42}, {12, 17, 0}};
constexpr Cue CUES_09d2e07c[] = {{12, 36, 35}, {36, 34, 35}, {102, 34, 35}, {164, 34, 35}};
constexpr Cue CUES_09d2e0d4[] = {{2, 22, 34}, {100, 23, 34}, {38, 45, 35}, {200, 32, 35}, {28, 3, 26}, {320, 3, 26}};
// Differs from the list of 0x09d2e0d4 only in the joint of the last two cues, 20 in place of 26.
constexpr Cue CUES_09d2e154[] = {{2, 22, 34}, {100, 23, 34}, {38, 45, 35}, {200, 32, 35}, {28, 3, 20}, {320, 3, 20}};
constexpr Cue CUES_09d2e1d4[] = {{4, 22, 0}};
// The last cue is called through its own site in the body, so a cue added at the end would take
// over that site. The same holds for the list of 0x09d2e8f8.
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
// Frame 78 appears twice at joint 35 with sounds 41 and 24; both calls are made in the same pass
// through the list.
constexpr Cue CUES_09d2eaf0[] = {{20, 46, 35}, {78, 41, 35}, {78, 24, 35}, {120, 24, 35}, {164, 24, 35}, {4, 18, 26}, {4, 19, 34}, {64, 15, 6}, {64, 15, 12}, {250, 32, 35}, {298, 18, 20}, {286, 19, 0}};
constexpr Cue CUES_09d2ebe8[] = {{4, 18, 20}, {18, 36, 35}, {50, 50, 35}, {74, 51, 35}, {96, 50, 35}, {116, 51, 35}, {8, 6, 20}, {48, 6, 26}, {90, 1, 26}, {16, 13, 6}, {20, 12, 12}};
constexpr Cue CUES_09d2eccc[] = {{0, 22, 0}, {14, 18, 26}, {18, 44, 35}, {412, 32, 35}, {200, 55, 35}, {304, 22, 34}};
constexpr Cue CUES_09d2ed4c[] = {{10, 18, 26}, {28, 6, 20}, {62, 6, 26}, {16, 41, 35}, {72, 41, 35}};
// The body picks cues 0, 15 and 16 of this list by index, and its loop bounds are literal numbers.
// Adding, removing or moving a cue here means changing the body as well.
constexpr Cue CUES_09d2edb8[] = {{4, 33, 35}, {92, 50, 35}, {164, 36, 35}, {256, 32, 35}, {24, 6, 20}, {52, 6, 26}, {88, 4, 20}, {202, 1, 26}, {66, 13, 6}, {70, 12, 12}, {174, 12, 6}, {178, 13, 12}, {36, 59, 34}, {56, 60, 34}, {100, 59, 34}, {166, 60, 34}, {220, 22, 0}};

}  // namespace

// One cue: actor_motion_frame_sound(s1, frame, sound, joint), its result ignored; without a site
// (LATE_CUE) or with the site whose return is a registered entry (LATE_CUE_AT).
#define LATE_CUE_ARGS(CUE)       \
  reg(R_A0) = reg(R_S1);         \
  reg(R_A1) = (CUE).frame;       \
  reg(R_A2) = (CUE).sound;       \
  reg(R_A3) = (CUE).joint
// The arguments are loaded anew for every cue, since a called function may overwrite a0 to a3. The
// actor survives in s1, which the MIPS calling convention has the callee preserve. The do-while
// makes the whole a single statement, so it can be the body of a for without braces.
#define LATE_CUE(N, CUE)                                     \
  do {                                                       \
    LATE_CUE_ARGS(CUE);                                      \
    KIT_CALL_NOADDR(N, game_task::actor_motion_frame_sound); \
  } while (0)
// The return address is the site plus 8, past the call and its delay slot: 0x09d2e2ec returns to
// 0x09d2e2f4. That address has to be listed as a resume entry below. The macro expands to several
// statements without a wrapper, so it must not be the unbraced body of an if or a loop.
#define LATE_CUE_AT(SITE, CUE) \
  LATE_CUE_ARGS(CUE);          \
  KIT_CALL(SITE, game_task::actor_motion_frame_sound)
// The cues of a list in their order (all but the last).
#define LATE_CUES(N, LIST) \
  for (const Cue& cue : LIST) LATE_CUE(N, cue)
// Writing the bound as i + 1 avoids subtracting from the size, and a list of one cue gives no turn
// at all. The list must be a real array for std::size to work.
#define LATE_CUES_BUT_LAST(N, LIST) \
  for (u32 i = 0; i + 1 < std::size(LIST); ++i) LATE_CUE(N, LIST[i])

// 0x09d2d690 em40_sound_timeline_09d2d690: its 12 cues and the exit; then the timelines 0x09d2d788 to
// 0x09d2edb8 of the same form, the last of which runs on into the exit.
KIT_ENTRIES(em40_sound_timeline_09d2d690, inner(0x09d2d788), inner(0x09d2d7f4), inner(0x09d2d838),
            inner(0x09d2d908), inner(0x09d2d99c), inner(0x09d2da30), inner(0x09d2da88), inner(0x09d2dae0),
            inner(0x09d2dc64), inner(0x09d2dc94), inner(0x09d2dcc4), inner(0x09d2ddf8), inner(0x09d2de50),
            inner(0x09d2de80), inner(0x09d2ded8), inner(0x09d2df30), inner(0x09d2df88), inner(0x09d2dfa4),
            inner(0x09d2e024), inner(0x09d2e07c), inner(0x09d2e0d4), inner(0x09d2e154), inner(0x09d2e1d4),
            inner(0x09d2e1f0), resume(0x09d2e2f4), inner(0x09d2e2fc), inner(0x09d2e3cc), inner(0x09d2e438),
            inner(0x09d2e4b8), inner(0x09d2e5d8), inner(0x09d2e644), inner(0x09d2e6d8), inner(0x09d2e758),
            inner(0x09d2e7c4), inner(0x09d2e8f8), resume(0x09d2e984), inner(0x09d2e98c), inner(0x09d2ea34),
            inner(0x09d2eaf0), inner(0x09d2ebe8), inner(0x09d2eccc), inner(0x09d2ed4c), inner(0x09d2edb8),
            resume(0x09d2edcc), resume(0x09d2eef8));
// One body holds all 42 timelines. Control enters at a label, plays that label's list from the
// front and leaves by the tail into the shared epilogue; without the tail it would run on into the
// next timeline. No arm sets up a frame of its own, because the epilogue unwinds the one the
// dispatcher made, so s0, s1 and ra must be as the dispatcher left them.
KIT_BODY(em40_sound_timeline_09d2d690) {
  KIT_BEGIN(em40_sound_timeline_09d2d690);
  LATE_CUES(1, CUES_09d2d690);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  // Reached only as an entry, since the tail above has already left. Each arm passes its own call
  // number, which serves for every turn of its loop.
  KIT_LABEL(0x09d2d788);
  LATE_CUES(2, CUES_09d2d788);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2d7f4);
  LATE_CUES(3, CUES_09d2d7f4);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2d838);
  LATE_CUES(4, CUES_09d2d838);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2d908);
  LATE_CUES(5, CUES_09d2d908);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2d99c);
  LATE_CUES(6, CUES_09d2d99c);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2da30);
  LATE_CUES(7, CUES_09d2da30);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2da88);
  LATE_CUES(8, CUES_09d2da88);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2dae0);
  LATE_CUES(9, CUES_09d2dae0);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2dc64);
  LATE_CUES(10, CUES_09d2dc64);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2dc94);
  LATE_CUES(11, CUES_09d2dc94);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2dcc4);
  LATE_CUES(12, CUES_09d2dcc4);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2ddf8);
  LATE_CUES(13, CUES_09d2ddf8);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2de50);
  LATE_CUES(14, CUES_09d2de50);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2de80);
  LATE_CUES(15, CUES_09d2de80);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2ded8);
  LATE_CUES(16, CUES_09d2ded8);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2df30);
  LATE_CUES(17, CUES_09d2df30);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2df88);
  LATE_CUES(18, CUES_09d2df88);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2dfa4);
  LATE_CUES(19, CUES_09d2dfa4);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2e024);
  LATE_CUES(20, CUES_09d2e024);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2e07c);
  LATE_CUES(21, CUES_09d2e07c);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2e0d4);
  LATE_CUES(22, CUES_09d2e0d4);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2e154);
  LATE_CUES(23, CUES_09d2e154);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  // A list of one cue still goes through the loop macro, so this arm has the same form as the long
  // ones.
  KIT_LABEL(0x09d2e1d4);
  LATE_CUES(24, CUES_09d2e1d4);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2e1f0);
  // Plays cues 0 to 11; the 13th needs its own site because its return address is a registered
  // entry.
  LATE_CUES_BUT_LAST(25, CUES_09d2e1f0);
  // The site lies 12 bytes into the cue's 20-byte block: 0x09d2e1f0 + 12 * 20 + 12 = 0x09d2e2ec. A
  // resume at its return address has no cue left and goes straight to the tail.
  LATE_CUE_AT(0x09d2e2ec, CUES_09d2e1f0[std::size(CUES_09d2e1f0) - 1]);  // returns to the exit block 0x09d2e2f4
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2e2fc);
  LATE_CUES(26, CUES_09d2e2fc);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2e3cc);
  LATE_CUES(27, CUES_09d2e3cc);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2e438);
  LATE_CUES(28, CUES_09d2e438);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2e4b8);
  LATE_CUES(29, CUES_09d2e4b8);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2e5d8);
  LATE_CUES(30, CUES_09d2e5d8);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2e644);
  LATE_CUES(31, CUES_09d2e644);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2e6d8);
  LATE_CUES(32, CUES_09d2e6d8);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2e758);
  LATE_CUES(33, CUES_09d2e758);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2e7c4);
  LATE_CUES(34, CUES_09d2e7c4);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2e8f8);
  // Six cues run here and the seventh below, at 0x09d2e8f8 + 6 * 20 + 12 = 0x09d2e97c.
  LATE_CUES_BUT_LAST(35, CUES_09d2e8f8);
  LATE_CUE_AT(0x09d2e97c, CUES_09d2e8f8[std::size(CUES_09d2e8f8) - 1]);  // returns to the exit block 0x09d2e984
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2e98c);
  LATE_CUES(36, CUES_09d2e98c);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2ea34);
  LATE_CUES(37, CUES_09d2ea34);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2eaf0);
  LATE_CUES(38, CUES_09d2eaf0);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2ebe8);
  LATE_CUES(39, CUES_09d2ebe8);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2eccc);
  LATE_CUES(40, CUES_09d2eccc);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2ed4c);
  LATE_CUES(41, CUES_09d2ed4c);
  KIT_TAIL(em40_epilogue_ra_s0s1);

  KIT_LABEL(0x09d2edb8);
  // No exit block: the 17th cue returns into the exit itself; cues 1 and 16 return to
  // registered entries.
  LATE_CUE_AT(0x09d2edc4, CUES_09d2edb8[0]);
  // Cues 2 to 15 of the list, by index 1 to 14. A resume at 0x09d2edcc continues here, so the loop
  // must start at 1 and not repeat the first cue.
  for (u32 i = 1; i < 15; ++i) LATE_CUE(42, CUES_09d2edb8[i]);
  // Index 15 has its own site, 0x09d2edb8 + 15 * 20 + 12 = 0x09d2eef0, and returns to the
  // registered 0x09d2eef8.
  LATE_CUE_AT(0x09d2eef0, CUES_09d2edb8[15]);
  // The only cue left after a resume at 0x09d2eef8. It stands outside the loop because that entry
  // has to arrive between index 15 and index 16.
  LATE_CUE(43, CUES_09d2edb8[16]);
  KIT_TAIL(em40_epilogue_ra_s0s1);
  KIT_END();
}

}  // namespace game::em40
