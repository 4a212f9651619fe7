// stage017's ambient sound: while condition 95 holds, one of two sounds (106 or 107 of bank 6)
// at a fixed point on the ticks the stage's period divides, the period then drawn anew (210 or
// 360); the descriptor walk always ends it. Also the period's reset to 150. Guest thread with the
// CPU token.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/stage_object.h"
#include "kit_gen/stage017.h"

namespace game::stage017 {

namespace {
constexpr u32 RESET_PERIOD = 150, SHORT_PERIOD = 210, LONG_PERIOD = 360;
constexpr u32 CONDITION = 95;
constexpr u32 SOUND_BANK = 6, SOUND_A = 106, SOUND_B = 107, SOUND_VOLUME = 192, SOUND_ARG = 20, SOUND_EXTRA = 2;
constexpr u32 FRAME_POINT = 32;  // the sound point in the frame
constexpr u32 RANDOM_STREAM = 1;

void random_arguments() {
  kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  kit::reg(R_A1) = RANDOM_STREAM;
}
}  // namespace

// 0x09d63228 stage017_reset_ambient_period: a0 = this; leaves v1 = 150.
KIT_BODY(stage017_reset_ambient_period) {
  KIT_ENTER(stage017_reset_ambient_period);
  kit::reg(R_V1) = RESET_PERIOD;
  psp_store_u32(kit::reg(R_A0) + STAGE_OBJECT_MEMBER, kit::reg(R_V1));
  KIT_RETURN();
}

// 0x09d63238 stage017_area_sound_update: a0 = this (s0).
constexpr kit::frame_layout STAGE017_AREA_SOUND_UPDATE_FRAME{48, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(stage017_area_sound_update) {
  KIT_BEGIN(stage017_area_sound_update);
  KIT_FRAME_OPEN(STAGE017_AREA_SOUND_UPDATE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u32(kit::reg(R_SP) + FRAME_POINT, 0x466D9B9A);  // 15206.9
  psp_store_u32(kit::reg(R_SP) + FRAME_POINT + 4, 0xC1A00000);  // -20.0
  psp_store_u32(kit::reg(R_SP) + FRAME_POINT + 8, 0x44E6E666);  // 1847.2
  psp_store_u32(kit::reg(R_SP) + FRAME_POINT + 12, 0);
  kit::reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
  kit::reg(R_A1) = CONDITION;
  KIT_CALL_NOADDR(1, game_sub::id_condition_checks);
  if ((kit::reg(R_V0) & 0xFF) == 1) {
    kit::div(psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER),
             psp_load_u32(kit::reg(R_S0) + STAGE_OBJECT_MEMBER));
    if (guest_regs.hi == 0) {
      random_arguments();
      KIT_CALL_NOADDR(2, eboot::random16);
      psp_store_u32(kit::reg(R_S0) + STAGE_OBJECT_MEMBER, (kit::reg(R_V0) & 1) == 0 ? SHORT_PERIOD : LONG_PERIOD);
      random_arguments();
      KIT_CALL_NOADDR(3, eboot::random16);
      kit::reg(R_A2) = (kit::reg(R_V0) & 1) == 0 ? SOUND_A : SOUND_B;
      kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      kit::reg(R_A1) = SOUND_BANK;
      kit::reg(R_A3) = 0;
      kit::reg(R_T0) = SOUND_VOLUME;
      kit::reg(R_T1) = SOUND_ARG;
      kit::reg(R_T2) = kit::reg(R_SP) + FRAME_POINT;
      kit::reg(R_T3) = SOUND_EXTRA;
      for (u32 k = 0; k < 12; k += 4) psp_store_u32(kit::reg(R_SP) + k, 0);
      KIT_CALL_NOADDR(4, eboot::sound_effect_request_at);
    }
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(5, eboot::area_descriptor_walk);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage017
