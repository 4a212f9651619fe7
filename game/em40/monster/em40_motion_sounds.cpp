// The em40 motion sounds: the dispatcher that keeps the copy of the layer-0 motion code and the
// sound word, and runs that code's sound-cue timeline through the overlay's table; the timelines,
// each a fixed list of cues (a sound at a joint in the update in which layer 0 steps over the
// cue's frame), two of them with a held sound first; and the shared exit they all end in. The
// dispatcher opens the frame (s0 = the em40 block, s1 = the actor) that a timeline runs inside and
// the exit releases. Guest code: only with the CPU token.
#include <iterator>

#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em40/em40_monster.h"
#include "game_records/em40/globals.h"

namespace game::em40 {

using kit::reg;

namespace {

// The dispatcher's frame: s0 +4, s1 +8, ra +12.
constexpr u32 FRAME = 16, S0_SLOT = 4, S1_SLOT = 8, RA_SLOT = 12;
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

}  // namespace

// One cue with the actor in s1: actor_motion_frame_sound(s1, frame, sound, joint), its result
// ignored. The cue calls have no sites.
#define EM40_CUE(N, CUE)                                     \
  do {                                                       \
    reg(R_A0) = reg(R_S1);                                   \
    reg(R_A1) = (CUE).frame;                                 \
    reg(R_A2) = (CUE).sound;                                 \
    reg(R_A3) = (CUE).joint;                                 \
    KIT_CALL_NOADDR(N, game_task::actor_motion_frame_sound); \
  } while (0)

// The cues of a list in their order; nothing can enter between them.
#define EM40_CUES(N, LIST) \
  for (const Cue& cue : LIST) EM40_CUE(N, cue)

// A plain timeline: entered by the dispatcher's jump with its frame in place; ends in the exit.
#define EM40_TIMELINE(F, LIST)       \
  KIT_BODY(F) {                      \
    KIT_BEGIN(F);                    \
    EM40_CUES(1, LIST);              \
    KIT_TAIL(em40_epilogue_ra_s0s1); \
    KIT_END();                       \
  }

// The last cue of LIST, whose call returns to SITE + 8.
#define EM40_LAST_CUE(SITE, LIST)                             \
  reg(R_A0) = reg(R_S1);                                      \
  reg(R_A1) = LIST[std::size(LIST) - 1].frame;                \
  reg(R_A2) = LIST[std::size(LIST) - 1].sound;                \
  reg(R_A3) = LIST[std::size(LIST) - 1].joint;                \
  KIT_CALL(SITE, game_task::actor_motion_frame_sound)

// 0x09d2c488 em40_motion_sounds: a0 the actor. The copy +1938 of the layer-0 motion code, the
// sound word +1036 while the actor is in the current area, then the timeline of motion codes 1001
// to 1111 through the overlay's table, run inside this frame; any other code leaves through the
// exit's second entry.
KIT_BODY(em40_motion_sounds) {
  KIT_BEGIN(em40_motion_sounds);
  kit::frame_open(FRAME);
  kit::save(R_RA, RA_SLOT);
  kit::save(R_S1, S1_SLOT);
  kit::save(R_S0, S0_SLOT);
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
  kit::restore(R_RA, RA_SLOT);
  KIT_TAIL(em40_epilogue_s0s1);
  KIT_END();
}

// 0x09d2c510 em40_sound_timeline_09d2c510
EM40_TIMELINE(em40_sound_timeline_09d2c510, CUES_09d2c510)

// 0x09d2c540 em40_sound_timeline_09d2c540
EM40_TIMELINE(em40_sound_timeline_09d2c540, CUES_09d2c540)

// 0x09d2c570 em40_sound_timeline_09d2c570
EM40_TIMELINE(em40_sound_timeline_09d2c570, CUES_09d2c570)

// 0x09d2c5a0 em40_sound_timeline_09d2c5a0
EM40_TIMELINE(em40_sound_timeline_09d2c5a0, CUES_09d2c5a0)

// 0x09d2c5d0 em40_sound_timeline_09d2c5d0
EM40_TIMELINE(em40_sound_timeline_09d2c5d0, CUES_09d2c5d0)

// 0x09d2c614 em40_sound_timeline_09d2c614
EM40_TIMELINE(em40_sound_timeline_09d2c614, CUES_09d2c614)

// 0x09d2c658 em40_sound_timeline_09d2c658
EM40_TIMELINE(em40_sound_timeline_09d2c658, CUES_09d2c658)

// 0x09d2c6b0 em40_sound_timeline_09d2c6b0
EM40_TIMELINE(em40_sound_timeline_09d2c6b0, CUES_09d2c6b0)

// 0x09d2c730 em40_sound_timeline_09d2c730
EM40_TIMELINE(em40_sound_timeline_09d2c730, CUES_09d2c730)

// 0x09d2c83c em40_sound_timeline_09d2c83c
EM40_TIMELINE(em40_sound_timeline_09d2c83c, CUES_09d2c83c)

// 0x09d2c8bc em40_sound_timeline_09d2c8bc
EM40_TIMELINE(em40_sound_timeline_09d2c8bc, CUES_09d2c8bc)

// 0x09d2c93c em40_sound_timeline_09d2c93c
EM40_TIMELINE(em40_sound_timeline_09d2c93c, CUES_09d2c93c)

// 0x09d2c9e4 em40_sound_timeline_09d2c9e4
EM40_TIMELINE(em40_sound_timeline_09d2c9e4, CUES_09d2c9e4)

// 0x09d2ca64 em40_sound_timeline_09d2ca64
EM40_TIMELINE(em40_sound_timeline_09d2ca64, CUES_09d2ca64)

// 0x09d2cb20 em40_sound_timeline_09d2cb20
EM40_TIMELINE(em40_sound_timeline_09d2cb20, CUES_09d2cb20)

// 0x09d2cb8c em40_sound_timeline_09d2cb8c
EM40_TIMELINE(em40_sound_timeline_09d2cb8c, CUES_09d2cb8c)

// 0x09d2cbe4 em40_sound_timeline_09d2cbe4
EM40_TIMELINE(em40_sound_timeline_09d2cbe4, CUES_09d2cbe4)

// 0x09d2cc28 em40_sound_timeline_09d2cc28
EM40_TIMELINE(em40_sound_timeline_09d2cc28, CUES_09d2cc28)

// 0x09d2cc94 em40_sound_timeline_09d2cc94
EM40_TIMELINE(em40_sound_timeline_09d2cc94, CUES_09d2cc94)

// 0x09d2cec8 em40_sound_timeline_09d2cec8
EM40_TIMELINE(em40_sound_timeline_09d2cec8, CUES_09d2cec8)

// 0x09d2cf70 em40_sound_timeline_09d2cf70
EM40_TIMELINE(em40_sound_timeline_09d2cf70, CUES_09d2cf70)

// 0x09d2cfdc em40_sound_timeline_09d2cfdc
EM40_TIMELINE(em40_sound_timeline_09d2cfdc, CUES_09d2cfdc)

// 0x09d2d05c em40_sound_timeline_09d2d05c
EM40_TIMELINE(em40_sound_timeline_09d2d05c, CUES_09d2d05c)

// 0x09d2d1b8 em40_sound_timeline_09d2d1b8
EM40_TIMELINE(em40_sound_timeline_09d2d1b8, CUES_09d2d1b8)

// 0x09d2d2b0 em40_sound_timeline_09d2d2b0
EM40_TIMELINE(em40_sound_timeline_09d2d2b0, CUES_09d2d2b0)

// 0x09d2d31c em40_sound_timeline_09d2d31c
EM40_TIMELINE(em40_sound_timeline_09d2d31c, CUES_09d2d31c)

// 0x09d2d3c4 em40_sound_timeline_09d2d3c4
EM40_TIMELINE(em40_sound_timeline_09d2d3c4, CUES_09d2d3c4)

// 0x09d2d494 em40_sound_timeline_09d2d494
EM40_TIMELINE(em40_sound_timeline_09d2d494, CUES_09d2d494)

// 0x09d2d500 em40_sound_timeline_09d2d500
EM40_TIMELINE(em40_sound_timeline_09d2d500, CUES_09d2d500)

// 0x09d2cd00 em40_sound_timeline_09d2cd00: one cue, whose call returns to 0x09d2cd1c.
KIT_ENTRIES(em40_sound_timeline_09d2cd00, resume(0x09d2cd1c));
KIT_BODY(em40_sound_timeline_09d2cd00) {
  KIT_BEGIN(em40_sound_timeline_09d2cd00);
  EM40_LAST_CUE(0x09d2cd14, CUES_09d2cd00);
  KIT_TAIL(em40_epilogue_ra_s0s1);
  KIT_END();
}

// 0x09d2d0b4 em40_sound_timeline_09d2d0b4: the held sound 96 from frame 52 to 200, then the cues;
// the last cue's call returns to 0x09d2d1b0.
KIT_ENTRIES(em40_sound_timeline_09d2d0b4, resume(0x09d2d1b0));
KIT_BODY(em40_sound_timeline_09d2d0b4) {
  KIT_BEGIN(em40_sound_timeline_09d2d0b4);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 52;
  reg(R_A2) = 200;
  reg(R_A3) = 96;
  reg(R_T0) = HELD_JOINT;
  reg(R_T1) = HELD_VALUE;
  reg(R_T2) = 0;
  KIT_CALL_NOADDR(1, em40_frame_sound_span);
  for (u32 i = 0; i + 1 < std::size(CUES_09d2d0b4); ++i) EM40_CUE(2, CUES_09d2d0b4[i]);
  EM40_LAST_CUE(0x09d2d1a8, CUES_09d2d0b4);
  KIT_TAIL(em40_epilogue_ra_s0s1);
  KIT_END();
}

// 0x09d2d56c em40_sound_timeline_09d2d56c: the held sound from frame 72 to 178, sound 96 in action
// (2, 12) and 79 in any other, then the cues. The choice's points 0x09d2d5ac (sound 96), 0x09d2d5d4
// (sound 79) and 0x09d2d5d8 (the held call's set-up, the sound in a3) keep their values in the
// registers; the held call returns to 0x09d2d5e8 and the last cue's to 0x09d2d688.
KIT_ENTRIES(em40_sound_timeline_09d2d56c, inner(0x09d2d5ac), inner(0x09d2d5d4), inner(0x09d2d5d8), resume(0x09d2d5e8),
            resume(0x09d2d688));
KIT_BODY(em40_sound_timeline_09d2d56c) {
  KIT_BEGIN(em40_sound_timeline_09d2d56c);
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
  for (u32 i = 0; i + 1 < std::size(CUES_09d2d56c); ++i) EM40_CUE(1, CUES_09d2d56c[i]);
  EM40_LAST_CUE(0x09d2d680, CUES_09d2d56c);
  KIT_TAIL(em40_epilogue_ra_s0s1);
  KIT_END();
}

// 0x09d2ef0c em40_epilogue_ra_s0s1: the exit of the functions that keep a 16-byte frame with s0
// +4, s1 +8 and ra +12, entered by a jump: ra reloaded, then (0x09d2ef10, the entry without the
// reload) s1 and s0, the frame released and the return; v0 and v1 are left as they are.
KIT_ENTRIES(em40_epilogue_ra_s0s1, inner(0x09d2ef10));
KIT_BODY(em40_epilogue_ra_s0s1) {
  KIT_BEGIN(em40_epilogue_ra_s0s1);
  kit::restore(R_RA, RA_SLOT);
  KIT_LABEL(0x09d2ef10);
  kit::restore(R_S1, S1_SLOT);
  kit::restore(R_S0, S0_SLOT);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em40
