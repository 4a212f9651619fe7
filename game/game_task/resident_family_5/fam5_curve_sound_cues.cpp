// The motion sound cues of the family-5 curve actors: the sound bank refreshed, then the cue row of
// the layer-0 motion (by kind for three motions). Its rows are ResidentActorY's, with one row more
// for motions 1018 and 1019. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_1_3/resident_cues.h"
#include "game/game_task/resident_family_5/family5_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family5_hoverer.h"

namespace game::game_task {
namespace {

using resident_cues::Cue;
using resident_cues::Y_CUES;

constexpr u32 BANK_SELECTOR = 2;

// Motions 1018 and 1019, which ResidentActorY's table has no row for.
constexpr Cue LONG_CUES[] = {
    resident_cues::snd(14, 22),   resident_cues::pick(100, 1, 2), resident_cues::pick(116, 0, 1),
    resident_cues::snd(64, 13),   resident_cues::snd(134, 14),    resident_cues::snd(230, 15),
    resident_cues::snd(50, 25),   resident_cues::snd(54, 20),     resident_cues::snd(162, 25),
    resident_cues::snd(168, 20),  resident_cues::snd(284, 19),    resident_cues::snd(318, 18),
};
constexpr u32 LONG_CUE_COUNT = sizeof(LONG_CUES) / sizeof(LONG_CUES[0]);

s32 motion_key(u32 actor) {
  return kit::as_signed(kit::sext16(psp_load_u16(actor + FAMILY5_HOVERER_SOUND_MOTION_CODE)));
}
bool long_row(s32 key) { return key == 1018 || key == 1019; }

}  // namespace

// 0x09b5b570 fam5_curve_motion_sound_cues: a0 = actor. 16 bytes: ra at +12, s1 (the actor) at +8,
// s0 at +4 (actor + 1936 while the bank and the key are read, then the index of the next cue).
constexpr kit::frame_layout FAM5_CURVE_MOTION_SOUND_CUES_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(fam5_curve_motion_sound_cues);
KIT_BODY(fam5_curve_motion_sound_cues) {
  KIT_BEGIN(fam5_curve_motion_sound_cues);
  KIT_FRAME_OPEN(FAM5_CURVE_MOTION_SOUND_CUES_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A0) + FAMILY5_HOVERER_BLOCK;
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if (reg(R_V0) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
    reg(R_A2) = BANK_SELECTOR;
    KIT_CALL_NOADDR(2, eboot::sound_bank_select);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  if (long_row(resident_cues::refresh_key(reg(R_S1), FAMILY5_HOVERER_SOUND_MOTION_CODE))) {
    reg(R_S0) = 0;
    CUES_RUN(3, LONG_CUES, R_S1, R_S0, LONG_CUE_COUNT, psp_load_u32(SOUND_MANAGER_PTR))
  } else if (resident_cues::y_row(motion_key(reg(R_S1)), reg(R_S1)).begin != resident_cues::NO_ROW.begin) {
    reg(R_S0) = resident_cues::y_row(motion_key(reg(R_S1)), reg(R_S1)).begin;
    CUES_RUN(4, Y_CUES, R_S1, R_S0, resident_cues::y_row(motion_key(reg(R_S1)), reg(R_S1)).end,
             psp_load_u32(SOUND_MANAGER_PTR))
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
