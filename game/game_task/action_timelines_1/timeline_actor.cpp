// The timeline actor class: its deleting destructor and its sound-timeline step, which keys the
// actor's timeline block by the motion on layer 0, picks the sound bank by kind and runs the
// timeline of its kind (the compare chain for kinds 73 and 66, the motion switch for 87, 86, 67
// and 48). Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/action_timelines_1/cue_rows.h"
#include "game/game_task/resident_families_2_3/resident_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 CHAIN_BANK_SELECTOR = 1;
constexpr u32 SWITCH_BANK_SELECTOR = 2;
constexpr u32 CHAIN_KIND_A = 73;
constexpr u32 CHAIN_KIND_B = 66;
constexpr u32 SWITCH_KINDS[] = {87, 86, 67, 48};

// The sound step's frame keeps the actor in s1 and its timeline block in s0 (s0 at +4, s1 at
// +8, ra at +12).
constexpr u32 STEP_FRAME = 16;
constexpr u32 STEP_S0 = 4;
constexpr u32 STEP_S1 = 8;
constexpr u32 STEP_RA = 12;

}  // namespace

// 0x09b29028 timeline_actor_destruct: a0 = object (may be 0), a1 = delete flag (low halfword,
// signed). Restores the class's table, runs the base destructor without deleting and the empty
// deleter when the flag is positive; v0 = the object.
RESIDENT_DESTROY(timeline_actor_destruct, TIMELINE_ACTOR_CLASS_VTABLE)

// 0x09b29088 timeline_actor_sound_step: a0 = actor. Keys the timeline block by the layer-0
// motion; in the current area, stores the kind's sound bank in +1036 and runs its timeline.
constexpr kit::frame_layout FRAME_OF_TIMELINE_ACTOR_SOUND_STEP{
    STEP_FRAME, {{R_S0, STEP_S0}, {R_S1, STEP_S1}, {R_RA, STEP_RA}}};
KIT_ENTRIES(timeline_actor_sound_step);
KIT_BODY(timeline_actor_sound_step) {
  KIT_BEGIN(timeline_actor_sound_step);
  KIT_FRAME_OPEN(FRAME_OF_TIMELINE_ACTOR_SOUND_STEP);
  kit::reg(R_V0) = psp_load_u16(kit::reg(R_A0) + GAME_ACTOR_MOTION_ID);
  kit::reg(R_V1) = kit::sext16(psp_load_u16(kit::reg(R_A0) + TIMELINE_ACTOR_LAST_MOTION));
  if (kit::reg(R_V1) != kit::reg(R_V0)) psp_store_u16(kit::reg(R_A0) + TIMELINE_ACTOR_LAST_MOTION, kit::reg(R_V0));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A0) + TIMELINE_BLOCK;
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((kit::reg(R_V0) & 0xFF) == 1) {
    kit::reg(R_V1) = psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_KIND_BYTE);
    if (kit::reg(R_V1) == CHAIN_KIND_A || kit::reg(R_V1) == CHAIN_KIND_B) {
      kit::reg(R_A0) = psp_load_u32(::SOUND_MANAGER_PTR);
      kit::reg(R_A1) = psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_AREA);
      kit::reg(R_A2) = CHAIN_BANK_SELECTOR;
      KIT_CALL_NOADDR(2, eboot::sound_bank_select);
      psp_store_u32(kit::reg(R_S1) + GAME_ACTOR_SOUND_WORD_B, kit::reg(R_V0));
      kit::reg(R_A0) = kit::reg(R_S1);
      kit::reg(R_A1) = kit::reg(R_S0);
      KIT_CALL_NOADDR(3, cue_timeline_chain);
    } else if (kit::reg(R_V1) == SWITCH_KINDS[0] || kit::reg(R_V1) == SWITCH_KINDS[1] ||
               kit::reg(R_V1) == SWITCH_KINDS[2] || kit::reg(R_V1) == SWITCH_KINDS[3]) {
      kit::reg(R_A0) = psp_load_u32(::SOUND_MANAGER_PTR);
      kit::reg(R_A1) = psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_AREA);
      kit::reg(R_A2) = SWITCH_BANK_SELECTOR;
      KIT_CALL_NOADDR(4, eboot::sound_bank_select);
      psp_store_u32(kit::reg(R_S1) + GAME_ACTOR_SOUND_WORD_B, kit::reg(R_V0));
      kit::reg(R_A0) = kit::reg(R_S1);
      kit::reg(R_A1) = kit::reg(R_S0);
      KIT_CALL_NOADDR(5, cue_timeline_switch);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
