// The em59 monster's motion sounds: the update that keeps the sound-bank word and the layer-0
// motion code seen, and runs that code's sound-cue timeline through the overlay's table; the 52
// timelines, each a fixed run of frame cues (frame, sound, joint) that sounds at the joint in the
// step layer 0 crosses the frame; their shared exits; and the rest action's effect pulse. The
// update opens the frame (s1 = the monster, s0 = its own block) and a timeline runs inside it and
// leaves through the exits, which return to the update's caller. Main thread only, while em59
// holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em59/em59_monster.h"
#include "game_records/em59/globals.h"

namespace game::em59 {
namespace {

using kit::reg;

constexpr u32 FRAME = 16, RA_SLOT = 12, S1_SLOT = 8, S0_SLOT = 4;
constexpr u32 FIRST_CUE_MOTION = 1001;
constexpr u32 CUE_MOTION_COUNT = 76;  // 1001 to 1076
constexpr u32 BANK_MODE = 2;
constexpr u32 REST_EFFECT = 37;
constexpr f32 REST_EFFECT_SIZE = 2.0f;

// A cue: the layer-0 frame, the sound id and the joint.
struct Cue {
  u32 frame, sound, joint;
};

// The cues of the branching timelines: both lists of 0x09d1b918 and 0x09d1be38.
constexpr Cue CUES_STANCE_A[] = {{4, 75, 38}, {12, 24, 38}, {2, 2, 31}, {6, 2, 26}};
constexpr Cue CUES_STANCE_B[] = {{4, 79, 38}, {6, 61, 38}, {2, 2, 31}, {6, 2, 26}};
constexpr Cue CUES_09d1a888[] = {{94, 57, 38}, {258, 56, 38}, {386, 49, 38}, {590, 56, 38}};
constexpr Cue CUE_09d1a964_FIRST = {140, 57, 38};
constexpr Cue CUES_09d1a964[] = {{128, 1, 26}, {284, 1, 31}, {298, 4, 8}, {138, 4, 13},
                                 {120, 3, 8},  {42, 3, 13},  {142, 3, 8}, {328, 3, 13}};

constexpr Cue CUES_09d1aab8[] = {{8, 73, 38}, {50, 2, 26}, {70, 2, 31}, {42, 5, 13}, {62, 5, 8}};
constexpr Cue CUES_09d1ab24[] = {{8, 50, 38}, {12, 2, 26}, {32, 2, 31}, {38, 5, 8}};
constexpr Cue CUES_09d1ab7c[] = {{40, 38, 38}, {80, 2, 31}, {112, 1, 26}, {66, 3, 31}, {148, 4, 8}, {10, 23, 17}};
constexpr Cue CUES_09d1abfc[] = {{40, 38, 38}, {80, 2, 26}, {112, 1, 31}, {66, 3, 26}, {148, 4, 13}, {10, 23, 17}};
constexpr Cue CUES_09d1ac7c[] = {{8, 49, 38}, {42, 4, 8}, {106, 1, 31}, {110, 7, 26}, {4, 22, 37}, {100, 23, 17}, {150, 4, 13}, {186, 4, 8}};
constexpr Cue CUES_09d1ad24[] = {{44, 34, 38}, {80, 38, 38}, {16, 1, 31}, {26, 1, 26}, {46, 20, 2}, {70, 11, 50}, {74, 11, 46}, {84, 2, 26}, {88, 1, 31}, {90, 3, 13}, {92, 4, 8}, {138, 1, 26}, {156, 1, 31}, {160, 4, 13}, {150, 4, 8}};
constexpr Cue CUES_09d1ae58[] = {{54, 91, 38}, {4, 32, 38}, {50, 19, 2}, {50, 21, 2}, {24, 1, 31}, {34, 3, 13}};
constexpr Cue CUES_09d1aed8[] = {{40, 91, 38}, {2, 15, 46}, {6, 15, 50}, {50, 28, 37}, {52, 29, 50}, {58, 29, 46}};
constexpr Cue CUES_09d1af58[] = {{10, 26, 37}, {14, 25, 50}, {18, 25, 46}, {42, 25, 37}, {46, 25, 50}, {50, 25, 46}};
constexpr Cue CUES_09d1afd8[] = {{38, 14, 46}, {42, 14, 50}, {2, 26, 37}, {6, 25, 50}, {8, 25, 46}};
constexpr Cue CUES_09d1b044[] = {{13, 26, 37}, {18, 25, 50}, {23, 25, 46}, {44, 25, 37}, {58, 25, 50}, {65, 25, 46}};
constexpr Cue CUES_09d1b0c4[] = {{4, 50, 38}, {12, 13, 46}, {16, 13, 50}, {56, 11, 46}, {60, 11, 50}};
constexpr Cue CUES_09d1b130[] = {{64, 38, 38}, {8, 13, 46}, {12, 13, 50}, {42, 11, 46}, {46, 11, 50}, {102, 12, 46}, {106, 12, 50}, {58, 7, 2}, {40, 2, 31}, {44, 2, 26}, {16, 5, 8}, {20, 5, 13}, {140, 1, 31}, {178, 1, 26}, {160, 1, 8}};
constexpr Cue CUES_09d1b264[] = {{24, 13, 46}, {28, 13, 50}};
constexpr Cue CUES_09d1b294[] = {{24, 13, 46}, {28, 13, 50}, {30, 15, 17}};
constexpr Cue CUES_09d1b2d8[] = {{18, 1, 26}, {38, 1, 31}, {46, 4, 8}, {30, 4, 13}};
constexpr Cue CUES_09d1b330[] = {{44, 42, 41}, {50, 56, 41}, {156, 49, 41}, {264, 40, 41}, {240, 57, 41}, {412, 56, 41}, {90, 58, 17}, {240, 58, 17}, {420, 58, 17}};
constexpr Cue CUES_09d1b3ec[] = {{18, 55, 38}, {62, 55, 38}, {290, 31, 38}, {62, 40, 41}, {134, 42, 41}, {228, 40, 41}, {18, 1, 31}, {64, 0, 31}, {276, 1, 31}, {248, 14, 46}, {252, 14, 50}, {252, 22, 17}};
constexpr Cue CUES_09d1b4e4[] = {{12, 56, 38}, {60, 49, 38}, {140, 57, 38}};
constexpr Cue CUES_09d1b528[] = {{16, 91, 38}, {36, 1, 31}, {88, 1, 26}, {90, 4, 13}, {48, 4, 8}, {38, 12, 46}, {42, 12, 50}};
constexpr Cue CUES_09d1b5bc[] = {{84, 88, 38}, {4, 88, 38}, {76, 40, 41}, {10, 0, 31}, {40, 1, 26}, {78, 1, 31}, {4, 3, 13}, {50, 4, 13}};
constexpr Cue CUES_09d1b664[] = {{16, 93, 38}, {288, 92, 38}, {158, 38, 38}, {108, 1, 31}, {58, 4, 13}, {136, 3, 13}, {154, 23, 17}};
constexpr Cue CUES_09d1b6f8[] = {{16, 95, 38}, {126, 40, 38}, {116, 1, 31}, {98, 4, 8}, {168, 4, 8}, {64, 14, 46}, {68, 14, 50}, {86, 10, 17}};
constexpr Cue CUES_09d1b7a0[] = {{4, 32, 38}, {148, 38, 38}, {14, 0, 31}, {56, 1, 31}, {18, 4, 8}, {180, 1, 31}, {174, 3, 13}, {202, 3, 8}, {230, 1, 26}, {74, 36, 41}, {78, 41, 41}, {106, 36, 41}, {110, 41, 41}, {128, 40, 41}};
constexpr Cue CUES_09d1b8c0[] = {{4, 73, 38}, {12, 0, 26}, {4, 3, 13}, {36, 4, 13}};
constexpr Cue CUES_09d1b9e8[] = {{20, 78, 38}, {12, 4, 46}, {16, 8, 50}, {122, 1, 31}, {4, 22, 17}};
constexpr Cue CUES_09d1ba54[] = {{42, 74, 38}, {12, 31, 38}, {44, 21, 31}, {134, 1, 31}, {10, 3, 13}};
constexpr Cue CUES_09d1bac0[] = {{76, 75, 38}, {4, 33, 38}, {150, 37, 38}, {86, 6, 17}, {100, 22, 17}, {4, 0, 26}, {38, 0, 31}, {32, 0, 13}, {144, 0, 13}};
constexpr Cue CUES_09d1bb7c[] = {{88, 75, 38}, {24, 31, 38}, {90, 24, 38}, {4, 3, 8}, {22, 5, 13}, {70, 1, 31}, {74, 1, 26}, {102, 11, 46}, {106, 11, 50}};
constexpr Cue CUES_09d1bc38[] = {{64, 56, 38}, {164, 55, 38}, {70, 8, 17}, {162, 8, 17}, {258, 8, 17}, {356, 8, 17}, {54, 13, 17}, {148, 13, 17}, {242, 13, 17}, {342, 13, 17}};
constexpr Cue CUES_09d1bd08[] = {{4, 32, 38}, {38, 36, 41}, {40, 41, 41}, {48, 40, 41}};
constexpr Cue CUES_09d1bd60[] = {{4, 32, 38}, {38, 36, 41}, {40, 41, 41}, {48, 40, 41}, {20, 21, 31}, {76, 1, 31}};
constexpr Cue CUES_09d1bde0[] = {{4, 32, 38}, {30, 36, 41}, {34, 41, 41}, {48, 40, 41}};
constexpr Cue CUES_09d1bf08[] = {{20, 38, 38}, {12, 4, 46}, {16, 8, 50}, {122, 1, 31}, {4, 22, 17}};
constexpr Cue CUES_09d1bf74[] = {{4, 83, 38}, {100, 46, 38}, {4, 22, 2}, {124, 0, 26}};
constexpr Cue CUES_09d1bfcc[] = {{4, 84, 38}, {130, 38, 38}, {74, 7, 38}, {56, 2, 26}, {66, 2, 31}, {50, 18, 8}, {100, 5, 8}, {4, 13, 46}, {8, 13, 50}, {94, 10, 46}, {98, 10, 50}};
constexpr Cue CUES_09d1c0b0[] = {{4, 84, 38}, {180, 46, 38}, {130, 40, 41}, {176, 42, 41}, {4, 23, 17}, {30, 2, 31}, {82, 1, 26}, {28, 3, 8}, {88, 4, 13}, {4, 13, 46}, {8, 13, 50}, {42, 11, 46}, {46, 11, 50}, {94, 11, 46}, {98, 11, 50}};
constexpr Cue CUES_09d1c1e4[] = {{4, 85, 38}, {6, 11, 46}, {10, 11, 50}};
constexpr Cue CUES_09d1c228[] = {{42, 40, 41}, {8, 9, 37}, {24, 7, 2}, {26, 15, 50}};
constexpr Cue CUES_09d1c280[] = {{24, 87, 38}, {38, 16, 38}, {26, 23, 38}, {60, 42, 41}};
constexpr Cue CUES_09d1c2d8[] = {{50, 86, 41}, {22, 40, 41}, {4, 22, 38}, {2, 18, 26}, {22, 1, 26}, {130, 0, 26}, {74, 2, 31}, {114, 4, 8}, {134, 3, 13}, {4, 11, 50}, {82, 14, 46}, {86, 14, 50}};
constexpr Cue CUES_09d1c3d0[] = {{4, 85, 38}, {70, 40, 41}, {112, 47, 38}, {190, 53, 38}, {366, 42, 41}, {400, 44, 41}, {96, 23, 2}, {192, 22, 2}, {18, 0, 31}, {12, 1, 26}, {24, 3, 8}, {434, 15, 46}, {438, 15, 50}, {472, 7, 2}};
constexpr Cue CUES_09d1c4f0[] = {{4, 83, 38}, {40, 87, 38}, {12, 22, 38}, {18, 0, 26}};
constexpr Cue CUES_09d1c548[] = {{10, 95, 38}, {24, 91, 38}, {126, 38, 38}, {30, 22, 2}, {4, 13, 17}, {22, 13, 46}, {26, 13, 50}, {84, 14, 46}, {88, 14, 50}};
constexpr Cue CUES_09d1c604[] = {{4, 83, 38}, {78, 93, 38}, {194, 42, 41}, {70, 23, 38}, {252, 52, 38}, {4, 0, 26}, {18, 1, 31}, {18, 4, 8}, {42, 18, 13}, {160, 16, 2}, {184, 7, 2}, {4, 14, 46}, {8, 14, 50}, {168, 11, 50}};
constexpr Cue CUES_09d1c724[] = {{4, 85, 38}, {130, 44, 38}, {66, 40, 41}, {112, 42, 41}, {226, 42, 41}, {24, 23, 38}, {16, 13, 46}, {20, 13, 50}, {98, 12, 46}, {102, 12, 50}, {168, 7, 2}, {182, 9, 37}, {16, 1, 31}, {30, 1, 26}, {160, 2, 26}, {68, 4, 8}, {140, 16, 8}};
constexpr Cue CUES_09d1c880[] = {{4, 83, 38}, {6, 40, 41}, {10, 22, 38}, {56, 7, 2}, {60, 16, 2}, {76, 9, 37}, {8, 13, 46}, {12, 13, 50}};
constexpr Cue CUES_09d1c928[] = {{4, 95, 38}, {4, 42, 41}, {56, 51, 38}, {12, 23, 38}, {4, 14, 50}, {96, 14, 46}, {100, 14, 50}, {122, 2, 26}, {138, 0, 31}, {84, 4, 8}, {152, 4, 8}, {106, 4, 13}, {190, 4, 13}, {166, 1, 31}};

// Whether the action pair is (6, 0), the pair whose steps play some cues through the variant cue.
bool pair_6_0(u32 actor) {
  return psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == 6 && psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER) == 0;
}

// Whether bytes +664 and +665 are (3, code).
bool pair_3(u32 actor, u32 code) {
  return psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == 3 && psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER) == code;
}

}  // namespace

// The cues of a list in their order, each through the normal cue; nothing can enter between them.
#define EM59_CUES(N, LIST)                                                                 \
  for (const Cue& cue : LIST) KIT_CALL_NOADDR_WITH(N, game_task::actor_motion_frame_sound, \
                                                   reg(R_S1), cue.frame, cue.sound, cue.joint)

// 0x09d1a800 em59_motion_sound_update: a0 the monster. 16-byte frame: ra +12, s1 +8, s0 +4. The
// sound-bank word while the monster is in the current area, the layer-0 motion code followed in
// +1938, and that code's timeline (1001 to 1076) through the overlay's table; any other code
// leaves through the exit's second entry.
KIT_ENTRIES(em59_motion_sound_update, inner(0x09d1a888), inner(0x09d1a964), inner(0x09d1aab8),
            inner(0x09d1ab24), inner(0x09d1ab7c), inner(0x09d1abfc), inner(0x09d1ac7c), inner(0x09d1ad24),
            inner(0x09d1ae58), inner(0x09d1aed8), inner(0x09d1af58), inner(0x09d1afd8), inner(0x09d1b044),
            inner(0x09d1b0c4), inner(0x09d1b130), inner(0x09d1b264), inner(0x09d1b294), inner(0x09d1b2d8),
            inner(0x09d1b330), inner(0x09d1b3ec), inner(0x09d1b4e4), inner(0x09d1b528), inner(0x09d1b5bc),
            inner(0x09d1b664), inner(0x09d1b6f8), inner(0x09d1b7a0), inner(0x09d1b8c0), inner(0x09d1b918),
            inner(0x09d1b9e8), inner(0x09d1ba54), inner(0x09d1bac0), inner(0x09d1bb7c), inner(0x09d1bc38),
            inner(0x09d1bd08), inner(0x09d1bd60), inner(0x09d1bde0), inner(0x09d1be38), inner(0x09d1bf08),
            inner(0x09d1bf74), inner(0x09d1bfcc), inner(0x09d1c0b0), inner(0x09d1c1e4), inner(0x09d1c228),
            inner(0x09d1c280), inner(0x09d1c2d8), inner(0x09d1c3d0), inner(0x09d1c4f0), inner(0x09d1c548),
            inner(0x09d1c604), inner(0x09d1c724), inner(0x09d1c880), inner(0x09d1c928), inner(0x09d1ca40),
            inner(0x09d1ca44));
constexpr kit::frame_layout EM59_MOTION_SOUND_UPDATE_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em59_motion_sound_update) {
  KIT_BEGIN(em59_motion_sound_update);
  KIT_FRAME_OPEN(EM59_MOTION_SOUND_UPDATE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
    reg(R_A2) = BANK_MODE;
    KIT_CALL_NOADDR(2, eboot::sound_bank_select);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  {
    const u32 code = psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID);
    if (kit::sext16(psp_load_u16(reg(R_S1) + EM59_MONSTER_CUE_MOTION)) != code) {
      psp_store_u16(reg(R_S1) + EM59_MONSTER_CUE_MOTION, code);
    }
    const u32 index = kit::sub(kit::sext16(psp_load_u16(reg(R_S1) + EM59_MONSTER_CUE_MOTION)), FIRST_CUE_MOTION);
    if (index < CUE_MOTION_COUNT) KIT_JUMP(psp_load_u32(EM59_MOTION_CUE_TABLE + 4 * index));
  }
  KIT_FRAME_RELOAD_RA();
  goto em59_epilogue_s0s1;

  // 0x09d1a888 em59_cues_09d1a888: four cues, all through the variant cue in step 3 of action
  // (6, 0), else all through the normal cue.
  KIT_LABEL(0x09d1a888);  // em59_cues_09d1a888
  if (pair_6_0(reg(R_S1)) && psp_load_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES) == 3) {
    for (const Cue& cue : CUES_09d1a888) KIT_CALL_NOADDR_WITH(
        3, game_task::actor_motion_frame_sound_d, reg(R_S1), cue.frame, cue.sound, cue.joint);
  } else {
    for (const Cue& cue : CUES_09d1a888) KIT_CALL_NOADDR_WITH(
        4, game_task::actor_motion_frame_sound, reg(R_S1), cue.frame, cue.sound, cue.joint);
  }
  goto em59_epilogue_ra_s0s1;

  // 0x09d1a964 em59_cues_09d1a964: the first cue through the variant cue in action (6, 0) at step 2,
  // or at step 1 once the step timer is 450 or more; then eight normal cues.
  KIT_LABEL(0x09d1a964);  // em59_cues_09d1a964
  {
    const u32 step = psp_load_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES);
    const bool variant = pair_6_0(reg(R_S1)) &&
                         (step == 2 || (step == 1 && kit::as_signed(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER)) >= 450));
    if (variant) {
      KIT_CALL_NOADDR_WITH(5, game_task::actor_motion_frame_sound_d, reg(R_S1),
                           CUE_09d1a964_FIRST.frame, CUE_09d1a964_FIRST.sound,
                           CUE_09d1a964_FIRST.joint);
    } else {
      KIT_CALL_NOADDR_WITH(6, game_task::actor_motion_frame_sound, reg(R_S1),
                           CUE_09d1a964_FIRST.frame, CUE_09d1a964_FIRST.sound,
                           CUE_09d1a964_FIRST.joint);
    }
  }
  for (const Cue& cue : CUES_09d1a964) KIT_CALL_NOADDR_WITH(7, game_task::actor_motion_frame_sound,
                                                            reg(R_S1), cue.frame, cue.sound,
                                                            cue.joint);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1aab8);  // em59_cues_09d1aab8
  EM59_CUES(8, CUES_09d1aab8);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1ab24);  // em59_cues_09d1ab24
  EM59_CUES(9, CUES_09d1ab24);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1ab7c);  // em59_cues_09d1ab7c
  EM59_CUES(10, CUES_09d1ab7c);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1abfc);  // em59_cues_09d1abfc
  EM59_CUES(11, CUES_09d1abfc);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1ac7c);  // em59_cues_09d1ac7c
  EM59_CUES(12, CUES_09d1ac7c);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1ad24);  // em59_cues_09d1ad24
  EM59_CUES(13, CUES_09d1ad24);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1ae58);  // em59_cues_09d1ae58
  EM59_CUES(14, CUES_09d1ae58);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1aed8);  // em59_cues_09d1aed8
  EM59_CUES(15, CUES_09d1aed8);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1af58);  // em59_cues_09d1af58
  EM59_CUES(16, CUES_09d1af58);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1afd8);  // em59_cues_09d1afd8
  EM59_CUES(17, CUES_09d1afd8);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1b044);  // em59_cues_09d1b044
  EM59_CUES(18, CUES_09d1b044);
  goto em59_epilogue_ra_s0s1;

  // 0x09d1b0c4 em59_cues_09d1b0c4, with the timelines at 0x09d1b130, 0x09d1b264, 0x09d1b294,
  // 0x09d1b2d8 and 0x09d1b330 behind it as entries of its own; each ends in the exit.
  KIT_LABEL(0x09d1b0c4);  // em59_cues_09d1b0c4
  EM59_CUES(19, CUES_09d1b0c4);
  goto em59_epilogue_ra_s0s1;
  KIT_LABEL(0x09d1b130);  // em59_cues_09d1b130
  EM59_CUES(20, CUES_09d1b130);
  goto em59_epilogue_ra_s0s1;
  KIT_LABEL(0x09d1b264);  // em59_cues_09d1b264
  EM59_CUES(21, CUES_09d1b264);
  goto em59_epilogue_ra_s0s1;
  KIT_LABEL(0x09d1b294);  // em59_cues_09d1b294
  EM59_CUES(22, CUES_09d1b294);
  goto em59_epilogue_ra_s0s1;
  KIT_LABEL(0x09d1b2d8);  // em59_cues_09d1b2d8
  EM59_CUES(23, CUES_09d1b2d8);
  goto em59_epilogue_ra_s0s1;
  KIT_LABEL(0x09d1b330);  // em59_cues_09d1b330
  EM59_CUES(24, CUES_09d1b330);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1b3ec);  // em59_cues_09d1b3ec
  EM59_CUES(25, CUES_09d1b3ec);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1b4e4);  // em59_cues_09d1b4e4
  EM59_CUES(26, CUES_09d1b4e4);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1b528);  // em59_cues_09d1b528
  EM59_CUES(27, CUES_09d1b528);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1b5bc);  // em59_cues_09d1b5bc
  EM59_CUES(28, CUES_09d1b5bc);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1b664);  // em59_cues_09d1b664
  EM59_CUES(29, CUES_09d1b664);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1b6f8);  // em59_cues_09d1b6f8
  EM59_CUES(30, CUES_09d1b6f8);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1b7a0);  // em59_cues_09d1b7a0
  EM59_CUES(31, CUES_09d1b7a0);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1b8c0);  // em59_cues_09d1b8c0
  EM59_CUES(32, CUES_09d1b8c0);
  goto em59_epilogue_ra_s0s1;

  // 0x09d1b918 em59_cues_09d1b918: the first stance list in action (3, 6), else the second.
  KIT_LABEL(0x09d1b918);  // em59_cues_09d1b918
  if (pair_3(reg(R_S1), 6)) {
    for (const Cue& cue : CUES_STANCE_A) KIT_CALL_NOADDR_WITH(
        33, game_task::actor_motion_frame_sound, reg(R_S1), cue.frame, cue.sound, cue.joint);
  } else {
    for (const Cue& cue : CUES_STANCE_B) KIT_CALL_NOADDR_WITH(
        34, game_task::actor_motion_frame_sound, reg(R_S1), cue.frame, cue.sound, cue.joint);
  }
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1b9e8);  // em59_cues_09d1b9e8
  EM59_CUES(35, CUES_09d1b9e8);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1ba54);  // em59_cues_09d1ba54
  EM59_CUES(36, CUES_09d1ba54);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1bac0);  // em59_cues_09d1bac0
  EM59_CUES(37, CUES_09d1bac0);
  goto em59_epilogue_ra_s0s1;

  // 0x09d1bb7c em59_cues_09d1bb7c, with the timelines at 0x09d1bc38 and 0x09d1bd08 behind it as entries of
  // its own; each ends in the exit.
  KIT_LABEL(0x09d1bb7c);  // em59_cues_09d1bb7c
  EM59_CUES(38, CUES_09d1bb7c);
  goto em59_epilogue_ra_s0s1;
  KIT_LABEL(0x09d1bc38);  // em59_cues_09d1bc38
  EM59_CUES(39, CUES_09d1bc38);
  goto em59_epilogue_ra_s0s1;
  KIT_LABEL(0x09d1bd08);  // em59_cues_09d1bd08
  EM59_CUES(40, CUES_09d1bd08);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1bd60);  // em59_cues_09d1bd60
  EM59_CUES(41, CUES_09d1bd60);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1bde0);  // em59_cues_09d1bde0
  EM59_CUES(42, CUES_09d1bde0);
  goto em59_epilogue_ra_s0s1;

  // 0x09d1be38 em59_cues_09d1be38: the first stance list in action (3, 7), else the second.
  KIT_LABEL(0x09d1be38);  // em59_cues_09d1be38
  if (pair_3(reg(R_S1), 7)) {
    for (const Cue& cue : CUES_STANCE_A) KIT_CALL_NOADDR_WITH(
        43, game_task::actor_motion_frame_sound, reg(R_S1), cue.frame, cue.sound, cue.joint);
  } else {
    for (const Cue& cue : CUES_STANCE_B) KIT_CALL_NOADDR_WITH(
        44, game_task::actor_motion_frame_sound, reg(R_S1), cue.frame, cue.sound, cue.joint);
  }
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1bf08);  // em59_cues_09d1bf08
  EM59_CUES(45, CUES_09d1bf08);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1bf74);  // em59_cues_09d1bf74
  EM59_CUES(46, CUES_09d1bf74);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1bfcc);  // em59_cues_09d1bfcc
  EM59_CUES(47, CUES_09d1bfcc);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1c0b0);  // em59_cues_09d1c0b0
  EM59_CUES(48, CUES_09d1c0b0);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1c1e4);  // em59_cues_09d1c1e4
  EM59_CUES(49, CUES_09d1c1e4);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1c228);  // em59_cues_09d1c228
  EM59_CUES(50, CUES_09d1c228);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1c280);  // em59_cues_09d1c280
  EM59_CUES(51, CUES_09d1c280);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1c2d8);  // em59_cues_09d1c2d8
  EM59_CUES(52, CUES_09d1c2d8);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1c3d0);  // em59_cues_09d1c3d0
  EM59_CUES(53, CUES_09d1c3d0);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1c4f0);  // em59_cues_09d1c4f0
  EM59_CUES(54, CUES_09d1c4f0);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1c548);  // em59_cues_09d1c548
  EM59_CUES(55, CUES_09d1c548);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1c604);  // em59_cues_09d1c604
  EM59_CUES(56, CUES_09d1c604);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1c724);  // em59_cues_09d1c724
  EM59_CUES(57, CUES_09d1c724);
  goto em59_epilogue_ra_s0s1;

  KIT_LABEL(0x09d1c880);  // em59_cues_09d1c880
  EM59_CUES(58, CUES_09d1c880);
  goto em59_epilogue_ra_s0s1;

  // 0x09d1c928 em59_cues_09d1c928: the last timeline, which runs on into the exit every timeline
  // ends in. 0x09d1ca40 em59_epilogue_ra_s0s1 reloads ra, then 0x09d1ca44 em59_epilogue_s0s1 reloads
  // s1 and s0, releases the update's frame and returns to its caller.
  KIT_LABEL(0x09d1c928);  // em59_cues_09d1c928
  EM59_CUES(59, CUES_09d1c928);
  // The cues run on into the exit.
em59_epilogue_ra_s0s1:
  KIT_LABEL(0x09d1ca40);
  KIT_FRAME_RELOAD_RA();
em59_epilogue_s0s1:
  KIT_LABEL(0x09d1ca44);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1dce8 em59_rest_effect_tick: a0 the monster, a3 passed on; v0 as the core leaves it. A
// 32-byte frame holding the effect offset {0, 80, 290} at +16; ra kept at +0 (the routine names
// no slot for it); the word +28 is left as the stack had it.
constexpr kit::frame_layout EM59_REST_EFFECT_TICK_FRAME{32, {{R_RA, 0}}};
KIT_ENTRIES(em59_rest_effect_tick);
KIT_BODY(em59_rest_effect_tick) {
  KIT_BEGIN(em59_rest_effect_tick);
  KIT_FRAME_OPEN(EM59_REST_EFFECT_TICK_FRAME);
  psp_store_float(reg(R_SP) + 16, 0.0f);
  psp_store_float(reg(R_SP) + 20, 80.0f);
  psp_store_float(reg(R_SP) + 24, 290.0f);
  reg(R_A1) = REST_EFFECT;
  reg(R_A2) = kit::add(reg(R_SP), 16);
  guest_regs.f[12] = REST_EFFECT_SIZE;
  KIT_CALL_NOADDR(1, game_task::behaviour_call_by_state_phase);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
