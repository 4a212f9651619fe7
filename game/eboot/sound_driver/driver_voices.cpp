// The driver voices' per-tick update (ageing, key-on confirmation, release by age, key-off and
// end of wave) and the sweep back to the free list; and the output thread's words they read.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/driver_voice.h"
#include "game/eboot/sound_driver/sas_voice_slot.h"
#include "game/eboot/sound_driver/sound_output_words.h"

namespace game::eboot {
namespace {

u32 voice_field(u32 offset) { return psp_load_u32(kit::reg(R_S0) + offset); }
void set_state(u32 state) { psp_store_u32(kit::reg(R_S0) + VOICE_SLOT_STATE, state); }

}  // namespace

// 0x088a3554 sound_tick_get
KIT_BODY(sound_tick_get) {
  KIT_ENTER(sound_tick_get);
  reg(R_V0) = psp_load_u32(SOUND_TICK);
  KIT_RETURN();
}

// 0x088a3560 sas_end_flags_get
KIT_BODY(sas_end_flags_get) {
  KIT_ENTER(sas_end_flags_get);
  reg(R_V0) = psp_load_u32(SAS_END_FLAGS);
  KIT_RETURN();
}

// 0x0889fb94 driver_voices_update: one tick of every active voice, oldest first, then the sweep;
// v0 = 0. 16-byte frame (our choice): ra +12, s0 the voice +8.
constexpr kit::frame_layout DRIVER_VOICES_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(driver_voices_update, resume(0x0889fbb8), resume(0x0889fce8));
KIT_BODY(driver_voices_update) {
  KIT_BEGIN(driver_voices_update);
  KIT_FRAME_OPEN(DRIVER_VOICES_UPDATE_FRAME);
  KIT_CALL(0x0889fbb0, voice_list_first_active);  // the walk's head
  reg(R_S0) = reg(R_V0);
  while (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0) + VOICE_SLOT_AGE, voice_field(VOICE_SLOT_AGE) + 1);
    {
      const u32 guard = psp_load_u8(reg(R_S0) + VOICE_SLOT_RETRIGGER_GUARD);
      psp_store_u8(reg(R_S0) + VOICE_SLOT_RETRIGGER_GUARD, guard >= 17 ? guard - 16 : 0);
    }
    reg(R_A0) = reg(R_S0) + VOICE_SLOT_PITCH_LFO;
    KIT_CALL_NOADDR(1, voice_lfo_advance);
    reg(R_A0) = reg(R_S0) + VOICE_SLOT_VOLUME_LFO;
    KIT_CALL_NOADDR(2, voice_lfo_advance);
    if (voice_field(VOICE_SLOT_STATE) == VOICE_KEY_ON &&
        psp_load_u16(voice_field(VOICE_SLOT_CHANNEL) + SAS_VOICE_SLOT_KEY_ON_DONE) == 0) {
      // Sounding once the output thread has mixed since the key-on request.
      KIT_CALL_NOADDR(3, sound_tick_get);
      if (psp_load_u32(voice_field(VOICE_SLOT_CHANNEL) + SAS_VOICE_SLOT_KEY_ON_TICK) != reg(R_V0)) {
        set_state(VOICE_SOUNDING);
        psp_store_u16(voice_field(VOICE_SLOT_CHANNEL) + SAS_VOICE_SLOT_KEY_ON_DONE, 1);
      }
    } else {
      if (voice_field(VOICE_SLOT_STATE) != VOICE_IDLE && voice_field(VOICE_SLOT_STATE) != VOICE_FINISHED) {
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(4, voice_params_update);
      }
      if (voice_field(VOICE_SLOT_AGE_LIMIT) != 0 && voice_field(VOICE_SLOT_AGE_LIMIT) < voice_field(VOICE_SLOT_AGE)) {
        set_state(VOICE_RELEASE);
      }
      if (voice_field(VOICE_SLOT_STATE) == VOICE_STOLEN) set_state(VOICE_RELEASE);
      if (voice_field(VOICE_SLOT_STATE) == VOICE_RELEASE) {
        reg(R_A0) = voice_field(VOICE_SLOT_CHANNEL);
        KIT_CALL_NOADDR(5, sas_voice_slot_request_key_off);
        set_state(VOICE_RELEASED);
      }
      KIT_CALL_NOADDR(6, sas_end_flags_get);
      if ((reg(R_V0) & psp_load_u32(voice_field(VOICE_SLOT_CHANNEL) + SAS_VOICE_SLOT_VOICE_BIT)) != 0) {
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(7, voice_cut);
        set_state(VOICE_FINISHED);
      }
    }
    KIT_CALL_NOADDR(8, voice_list_next_active);
    reg(R_S0) = reg(R_V0);
  }
  KIT_CALL(0x0889fce0, driver_voices_sweep);  // the tail
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a00b0 voice_cut: a0 = DriverVoice. Resets its slot (silenced and keyed off at once); the
// state is the caller's to set. v0 = 0. 16-byte frame (our choice).
constexpr kit::frame_layout VOICE_CUT_FRAME{16, {{R_RA, 12}}};
KIT_BODY(voice_cut) {
  KIT_BEGIN(voice_cut);
  KIT_FRAME_OPEN(VOICE_CUT_FRAME);
  reg(R_A0) = psp_load_u32(reg(R_A0) + VOICE_SLOT_CHANNEL);
  KIT_CALL_NOADDR(1, sas_voice_slot_reset);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a00d0 driver_voices_sweep: every finished voice back to the free list (the next entry is
// fetched before the current one is unlinked); v0 = 0. 16-byte frame (our choice): ra +12,
// s0 the voice +8, s1 the next one +4.
constexpr kit::frame_layout DRIVER_VOICES_SWEEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_ENTRIES(driver_voices_sweep, resume(0x088a00f4));
KIT_BODY(driver_voices_sweep) {
  KIT_BEGIN(driver_voices_sweep);
  KIT_FRAME_OPEN(DRIVER_VOICES_SWEEP_FRAME);
  KIT_CALL(0x088a00ec, voice_list_first_active);  // the walk's head
  reg(R_S0) = reg(R_V0);
  while (reg(R_S0) != 0) {
    if (voice_field(VOICE_SLOT_STATE) == VOICE_FINISHED) {
      set_state(VOICE_IDLE);
      KIT_CALL_NOADDR(1, voice_list_next_active);
      reg(R_S1) = reg(R_V0);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, voice_list_deactivate);
      reg(R_S0) = reg(R_S1);
    } else {
      KIT_CALL_NOADDR(3, voice_list_next_active);
      reg(R_S0) = reg(R_V0);
    }
  }
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
