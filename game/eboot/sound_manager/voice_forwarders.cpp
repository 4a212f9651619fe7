// Forwarders that let code without the VoiceLayer pointer reach the voice switches and the
// library's voice operations.
#include "game/kit/prelude.h"

#include "game/eboot/sound_manager/sound_manager.h"

namespace game::eboot {
namespace {

u32& reg(u32 r) { return kit::reg(r); }

}  // namespace

// 0x08885494 voice_op_by_t0: a1, a2, a3 = the operation's arguments, t0 selects it (a0
// ignored); v0 = the library's result.
KIT_BODY(voice_op_by_t0) {
  KIT_ENTER(voice_op_by_t0);
  reg(R_A0) = reg(R_A1);
  reg(R_A1) = reg(R_A2);
  reg(R_A2) = reg(R_A3);
  if (reg(R_T0) != 0) KIT_TAIL(psp_func_0889EE80);
  KIT_TAIL(snd_stop_filtered);
}

// 0x088854a0 voice_call_if_nonzero: a1 = voice handle (0 does nothing), a2 = switch (a0
// ignored). The tables give none of its call sites. 16-byte frame, ra at +12.
constexpr kit::frame_layout VOICE_CALL_IF_NONZERO_FRAME{16, {{R_RA, 12}}};
KIT_BODY(voice_call_if_nonzero) {
  KIT_BEGIN(voice_call_if_nonzero);
  if (reg(R_A1) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(VOICE_CALL_IF_NONZERO_FRAME);
  reg(R_A0) = psp_load_u32(VOICE_LAYER_PTR);
  KIT_CALL_NOADDR(1, voice_handle_toggle);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088854c4 voice_channel_toggle_call: a1 = channel, a2 = switch (a0 ignored); v0 =
// voice_channel_toggle's result.
KIT_BODY(voice_channel_toggle_call) {
  KIT_ENTER(voice_channel_toggle_call);
  reg(R_A0) = psp_load_u32(VOICE_LAYER_PTR);
  KIT_TAIL(voice_channel_toggle);
}

// 0x088854d0 voice_channel_toggle_range: a1 = first channel, a2 = last channel (inclusive,
// compared unsigned), a3 = switch (a0 ignored). The loop goes on after each switch at
// 0x088854f8 and leaves at 0x08885518 with s0 = channel, s1 = last, s2 = switch. A last channel
// of 0xFFFFFFFF would never end the guest's loop; here the range ends when the channel wraps to
// 0. 16-byte frame, ra at +12, s2 at +8, s1 at +4, s0 at +0.
constexpr kit::frame_layout FRAME_OF_VOICE_CHANNEL_TOGGLE_RANGE{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(voice_channel_toggle_range, resume(0x088854f8), inner(0x08885518));
KIT_BODY(voice_channel_toggle_range) {
  KIT_BEGIN(voice_channel_toggle_range);
  KIT_FRAME_OPEN(FRAME_OF_VOICE_CHANNEL_TOGGLE_RANGE);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  if (!kit::sltu(reg(R_S1), reg(R_S0))) {
    do {
      reg(R_A0) = psp_load_u32(VOICE_LAYER_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = reg(R_S2);
      KIT_CALL(0x088854f0, voice_channel_toggle);
      reg(R_S0) = reg(R_S0) + 1;
    } while (reg(R_S0) != 0 && !kit::sltu(reg(R_S1), reg(R_S0)));
  }
  KIT_LABEL(0x08885518);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
