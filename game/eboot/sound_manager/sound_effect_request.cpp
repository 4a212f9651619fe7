// The sound-effect requests by channel and sound id: the level scaling, the per-sound volume
// adjustment and the voice start that hands volume percent, pan and amount to the voice layer.
#include "game/kit/prelude.h"

#include "game/eboot/sound_manager/sound_manager.h"
#include "game_records/eboot/sound_manager.h"

namespace game::eboot {
namespace {

constexpr u32 NO_SOUND = 0xFFFFFFFF;
constexpr u32 FULL_VOLUME = 127;
constexpr u32 CENTRE_PAN = 64;
constexpr u32 PARAM_BIAS = 0x2000;  // the request parameter travels biased in a stack word

u32& reg(u32 r) { return kit::reg(r); }

// The requests keep s0 = manager, s1 = channel, s2 = id, s3 = a3, s4 = t0, s5 = t1, s6 = t2
// (amount), s7 = t3 (request parameter) across their calls, in a 48-byte frame with the
// outgoing stack words at +0 and +4, s0..s7 at +8..+36 and ra at +44.
constexpr u32 REQUEST_FRAME = 48;
// The arguments of sound_voice_start for the kept request at `volume`, centred.
void voice_start_arguments(u32 volume) {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  reg(R_T0) = reg(R_S4);
  reg(R_T1) = reg(R_S5);
  reg(R_T2) = volume;
  reg(R_T3) = CENTRE_PAN;
  psp_store_u32(reg(R_SP) + 0, kit::add(reg(R_S7), PARAM_BIAS));
  psp_store_u32(reg(R_SP) + 4, reg(R_S6));
}

constexpr kit::frame_layout REQUEST_LAYOUT{REQUEST_FRAME, {{R_RA, 44}, {R_S0, 8}, {R_S1, 12}, {R_S2, 16},
                                                           {R_S3, 20}, {R_S4, 24}, {R_S5, 28}, {R_S6, 32},
                                                           {R_S7, 36}}};

}  // namespace

// 0x088838b0 sound_voice_start: a1 = channel, a2 = sound id (-1 none), a3, t0, t1 = voice
// parameters, t2 = volume 0..127, t3 = pan 0..127, the caller's stack words +0 = request
// parameter + 0x2000 and +4 = amount (a0 not used); v0 = voice_channel_play's result, 0 for no
// sound. The amount scaled by the volume percent is also left in the caller's word +4. Kept
// across the percentage: s0 = channel, s1 = id, s2 = a3, s3 = t0, s4 = t1, s5 = pan. The tables
// give none of its call sites. 48-byte frame: outgoing words at +0 and +4, s0..s5 at +16..+36,
// ra at +44; the caller's words at +48 and +52.
constexpr kit::frame_layout SOUND_VOICE_START_FRAME{
    48, {{R_RA, 44}, {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}}};
KIT_BODY(sound_voice_start) {
  KIT_BEGIN(sound_voice_start);
  if (reg(R_A2) == NO_SOUND) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(SOUND_VOICE_START_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_T0);
  reg(R_S4) = reg(R_T1);
  reg(R_S5) = reg(R_T3);
  reg(R_A1) = reg(R_T2);
  KIT_CALL_NOADDR(1, sound_level_percent);
  kit::div(kit::mul(psp_load_u32(reg(R_SP) + 52), reg(R_V0)), 100);
  psp_store_u32(reg(R_SP) + 52, guest_regs.lo);
  reg(R_T2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(VOICE_LAYER_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  reg(R_T0) = reg(R_S3);
  reg(R_T1) = reg(R_S4);
  reg(R_T3) = kit::sub(reg(R_S5), CENTRE_PAN);
  psp_store_u32(reg(R_SP) + 0, kit::sub(psp_load_u32(reg(R_SP) + 48), PARAM_BIAS));
  psp_store_u32(reg(R_SP) + 4, psp_load_u32(reg(R_SP) + 52));
  KIT_CALL_NOADDR(2, voice_channel_play);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08883988 sound_effect_request: a0 = manager, a1 = channel, a2 = sound id (-1 none), a3, t0,
// t1 = voice parameters, t2 = amount, t3 = request parameter, the low byte of the caller's
// stack word +0 = force; v0 = sound_voice_start's result, 0 when nothing starts. The effect
// level's share of 127, adjusted for the sound, is the volume; a muted sound starts only when
// forced. The tables give none of its call sites. Frame as request_open's; the caller's word at
// +48.
KIT_BODY(sound_effect_request) {
  KIT_BEGIN(sound_effect_request);
  if (reg(R_A2) == NO_SOUND) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(REQUEST_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
  reg(R_S6) = reg(R_T2);
  reg(R_S7) = reg(R_T3);
  reg(R_A1) = FULL_VOLUME;
  reg(R_A2) = psp_load_u32(reg(R_S0) + SOUND_MANAGER_EFFECT_LEVEL);
  KIT_CALL_NOADDR(1, sound_level_scale);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(2, sound_volume_area_adjust);
  if (reg(R_V0) == 0 && psp_load_u8(reg(R_SP) + REQUEST_FRAME) == 0) {
    reg(R_V0) = 0;
  } else {
    voice_start_arguments(reg(R_V0));
    KIT_CALL_NOADDR(3, sound_voice_start);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08883a80 sound_request_by_id: as sound_effect_request with the second level, no per-sound
// adjustment and no force: a level that scales to 0 starts nothing. The tables give none of its
// call sites. Frame as request_open's.
KIT_BODY(sound_request_by_id) {
  KIT_BEGIN(sound_request_by_id);
  if (reg(R_A2) == NO_SOUND) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(REQUEST_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
  reg(R_S6) = reg(R_T2);
  reg(R_S7) = reg(R_T3);
  reg(R_A1) = FULL_VOLUME;
  reg(R_A2) = psp_load_u32(reg(R_S0) + SOUND_MANAGER_SECOND_LEVEL);
  KIT_CALL_NOADDR(1, sound_level_scale);
  if (reg(R_V0) == 0) {
    reg(R_V0) = 0;
  } else {
    voice_start_arguments(reg(R_V0));
    KIT_CALL_NOADDR(2, sound_voice_start);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
