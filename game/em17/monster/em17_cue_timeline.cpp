// The em17 motion cue timeline: once per frame it notes layer 0's motion code, refreshes the sound
// bank word for a monster of the current area, and runs every cue of the code's list (joint
// sounds, camera effects, the held sound), each firing only in the frame its runner's frame test
// passes. Main thread only, while the em17 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game/em17/monster/em17_cue_table.h"
#include "game/em17/monster/em17_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em17/em17_monster.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace cues;
using namespace steps;

// The timeline keeps a 16-byte frame: s0 (the monster) +0, s1 (the next cue) +4, s2 (the end of
// the list) +8, ra +12. s1 and s2 index CUES.
constexpr u32 S0_SLOT = 0, S1_SLOT = 4, S2_SLOT = 8, RA_SLOT = 12;
constexpr u32 BANK_COLUMN = 2;
constexpr u32 NO_LIST = 0xFFFFFFFF;

// Whether a variant list's condition holds for the monster's action pair and kind.
bool applies(Selector s, u32 m) {
  const u32 group = group_of(m), number = index_of(m), kind = psp_load_u8(m + GAME_ACTOR_KIND_BYTE);
  const bool em17_kind = kind == 17 || kind == 47;
  const bool g3_13 = group == 3 && number == 13, g3_21 = group == 3 && number == 21, g3_18 = group == 3 && number == 18;
  const bool kind_g3_4 = em17_kind && group == 3 && number == 4;
  if (s == G3_N13 || s == NOT_G3_N13) return g3_13 == (s == G3_N13);
  if (s == G3_N21 || s == NOT_G3_N21) return g3_21 == (s == G3_N21);
  if (s == G3_N18 || s == NOT_G3_N18) return g3_18 == (s == G3_N18);
  if (s == KIND_G3_N4 || s == NOT_KIND_G3_N4) return kind_g3_4 == (s == KIND_G3_N4);
  if (s == KIND_OTHER_GROUPS) return em17_kind && group != 0 && group != 6;
  if (s == KIND_GROUP_0_6) return em17_kind && (group == 0 || group == 6);
  if (s == NOT_KIND) return !em17_kind;
  return s == ANY;
}
// The list of the key (the signed timeline motion code) whose condition holds, or NO_LIST.
u32 list_of(u32 key, u32 m) {
  for (u32 i = 0; i < sizeof(LISTS) / sizeof(LISTS[0]); ++i) {
    if (LISTS[i].code == key && applies(LISTS[i].selector, m)) return i;
  }
  return NO_LIST;
}

}  // namespace

// 0x09d27cc8 em17_motion_cue_timeline: a0 the monster.
constexpr kit::frame_layout FRAME_16_RA_S0_S1_S2{
    16, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}, {R_S2, S2_SLOT}}};
KIT_BODY(em17_motion_cue_timeline) {
  KIT_BEGIN(em17_motion_cue_timeline);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u16(reg(R_S0) + EM17_MONSTER_SEEN_MOTION) != psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID)) {
    psp_store_u16(reg(R_S0) + EM17_MONSTER_SEEN_MOTION, psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID));
  }
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if (reg(R_V0) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
    reg(R_A2) = BANK_COLUMN;
    KIT_CALL_NOADDR(2, eboot::sound_group_byte_get);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  {
    const u32 list = list_of(kit::sext16(psp_load_u16(reg(R_S0) + EM17_MONSTER_SEEN_MOTION)), reg(R_S0));
    if (list == NO_LIST) goto done;
    reg(R_S1) = LISTS[list].first;
    reg(R_S2) = kit::add(LISTS[list].first, LISTS[list].count);
  }
  for (; reg(R_S1) < reg(R_S2); reg(R_S1) = kit::add(reg(R_S1), 1)) {
    {
      const Cue& c = CUES[reg(R_S1)];
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = c.a;
      reg(R_A2) = c.b;
      if (c.kind != CAMERA) reg(R_A3) = c.c;
      if (c.kind == HELD) {
        reg(R_T0) = c.d;
        reg(R_T1) = c.e;
        reg(R_T2) = c.f;
      }
    }
    if (CUES[reg(R_S1)].kind == SOUND) {
      KIT_CALL_NOADDR(3, em17_frame_joint_sound);
    } else if (CUES[reg(R_S1)].kind == CAMERA) {
      KIT_CALL_NOADDR(4, em17_frame_camera_effect);
    } else {
      KIT_CALL_NOADDR(5, game_task::actor_motion_frame_sound_c);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
