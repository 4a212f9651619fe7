// The em75 monster's sound-cue timeline selection: the timeline of the monster's kind, once per
// call. Main thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

#include "game_records/eboot/game_actor.h"

namespace game::em75 {

// 0x09d3f338 em75_sound_cue_timeline_select: a0 the monster (a1 its kind for the timeline).
// 16-byte frame, ra +12.
constexpr kit::frame_layout EM75_SOUND_CUE_TIMELINE_SELECT_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em75_sound_cue_timeline_select) {
  KIT_BEGIN(em75_sound_cue_timeline_select);
  KIT_FRAME_OPEN(EM75_SOUND_CUE_TIMELINE_SELECT_FRAME);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_KIND_BYTE);
  if (kit::reg(R_A1) == 75) {
    KIT_CALL_NOADDR(1, em75_sound_cue_timeline_a);
  } else if (kit::reg(R_A1) == 76) {
    KIT_CALL_NOADDR(2, em75_sound_cue_timeline_b);
  } else if (kit::reg(R_A1) == 81) {
    KIT_CALL_NOADDR(3, em75_sound_cue_timeline_c);
  } else if (kit::reg(R_A1) == 88) {
    KIT_CALL_NOADDR(4, em75_sound_cue_timeline_d);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
