// The motion-frame voice and sound cue: when layer 0 of an actor's motion crosses a frame in this
// step, a voice-layer request and then a positioned sound for the actor. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

constexpr u32 CUE_VALUE = 32;
constexpr u32 CUE_LAST = 6;

}  // namespace

// 0x09b622b0 actor_motion_frame_sound_voice: a0 actor, a1 frame (an integer), a2 sound id. The
// frame is tested as it is, except frame 2 at a motion speed other than 1.0, tested as 2 x the
// speed. v0 = the sound request's result, 0 when the frame is not crossed. The actor lives in s0
// and the sound id in s1.
constexpr kit::frame_layout ACTOR_MOTION_FRAME_SOUND_VOICE_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(actor_motion_frame_sound_voice);
KIT_BODY(actor_motion_frame_sound_voice) {
  KIT_BEGIN(actor_motion_frame_sound_voice);
  KIT_FRAME_OPEN(ACTOR_MOTION_FRAME_SOUND_VOICE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A2);
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(kit::reg(R_A1)));
  guest_regs.f[0] = psp_load_float(kit::reg(R_S0) + GAME_ACTOR_MOTION_SPEED);
  if (guest_regs.f[0] != 1.0f && guest_regs.f[12] == 2.0f) guest_regs.f[12] = guest_regs.f[12] * guest_regs.f[0];
  kit::reg(R_A0) = kit::reg(R_S0) + GAME_ACTOR_ANIMATOR;
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if (kit::reg(R_V0) == 0) goto done;
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::model_draw_flags);
  kit::reg(R_A2) = kit::reg(R_V0);
  kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_SOUND_BANK);
  kit::reg(R_A3) = CUE_VALUE;
  kit::reg(R_T0) = 0;
  KIT_CALL_NOADDR(3, eboot::voice_op_by_t0);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(4, eboot::model_draw_flags);
  kit::reg(R_A3) = kit::reg(R_V0);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  kit::reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_KIND_BYTE)));
  kit::reg(R_T0) = CUE_VALUE;
  kit::reg(R_T1) = kit::reg(R_S0) + GAME_ACTOR_POSITION;
  kit::reg(R_T2) = CUE_LAST;
  KIT_CALL_NOADDR(5, actor_request_sound);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
