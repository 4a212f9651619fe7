// The SAS voice slots: deferred pitch, volume, envelope, wave and key changes of the 32 firmware
// SAS voices, coalesced per pass of the sound output thread; their start-up with the silent
// wave, and the effect unit's settings sent only where they changed.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/sas_voice_slot.h"

namespace game::eboot {
// 0x088a412c silent_wave_clear
KIT_BODY(silent_wave_clear) {
  KIT_ENTER(silent_wave_clear);
  for (u32 i = 0; i < 8; ++i) psp_store_u8(SILENT_WAVE_BLOCK + i, 0);
  for (u32 i = 8; i < 16; ++i) psp_store_u8(SILENT_WAVE_BLOCK + i, 0);
  psp_store_u8(SILENT_WAVE_BLOCK + 1, 5);  // the ADPCM block's flag byte
  KIT_RETURN();
}

// 0x088a4178 silent_wave_get
KIT_BODY(silent_wave_get) {
  KIT_ENTER(silent_wave_get);
  reg(R_V0) = SILENT_WAVE_BLOCK;
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S1_S0{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};

// 0x088a4184 sas_voice_slots_init: 16-byte frame (our choice), s0 = the slot, s1 = its voice.
KIT_BODY(sas_voice_slots_init) {
  KIT_BEGIN(sas_voice_slots_init);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  KIT_CALL_NOADDR(1, silent_wave_clear);
  reg(R_A0) = SAS_VOICE_SLOTS;
  reg(R_A1) = 0;
  reg(R_A2) = SAS_VOICE_SLOT_SIZE * SAS_VOICE_SLOT_COUNT;
  KIT_CALL_NOADDR(2, memset);
  reg(R_S0) = SAS_VOICE_SLOTS;
  reg(R_S1) = 0;
  do {
    psp_store_u16(reg(R_S0) + SAS_VOICE_SLOT_VOICE, reg(R_S1));
    psp_store_u32(reg(R_S0) + SAS_VOICE_SLOT_VOICE_BIT, kit::sll(1, reg(R_S1)));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, sas_voice_slot_reset);
    reg(R_S0) += SAS_VOICE_SLOT_SIZE;
    reg(R_S1) += 1;
  } while (reg(R_S1) < SAS_VOICE_SLOT_COUNT);
  reg(R_A0) = SAS_EFFECT_CURRENT;
  reg(R_A1) = 0;
  reg(R_A2) = SAS_EFFECT_SETTINGS_SIZE;
  KIT_CALL_NOADDR(4, memset);
  // The effect unit off: no type, dry on, wet off. Nothing is sent; sas_effect_apply compares
  // later settings against these.
  psp_store_u32(SAS_EFFECT_CURRENT + SAS_EFFECT_SETTINGS_TYPE, 0xFFFFFFFF);
  psp_store_u32(SAS_EFFECT_CURRENT + SAS_EFFECT_SETTINGS_DELAY, 0);
  psp_store_u32(SAS_EFFECT_CURRENT + SAS_EFFECT_SETTINGS_FEEDBACK, 0);
  psp_store_u32(SAS_EFFECT_CURRENT + SAS_EFFECT_SETTINGS_VOLUME_LEFT, 0);
  psp_store_u32(SAS_EFFECT_CURRENT + SAS_EFFECT_SETTINGS_VOLUME_RIGHT, 0);
  psp_store_u32(SAS_EFFECT_CURRENT + SAS_EFFECT_SETTINGS_DRY, 1);
  psp_store_u32(SAS_EFFECT_CURRENT + SAS_EFFECT_SETTINGS_WET, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a4248 sas_voice_slot_get: a0 = voice (unsigned); v0 = its slot, 0 for 32 or more.
KIT_BODY(sas_voice_slot_get) {
  KIT_ENTER(sas_voice_slot_get);
  reg(R_V0) = reg(R_A0) < SAS_VOICE_SLOT_COUNT ? SAS_VOICE_SLOTS + SAS_VOICE_SLOT_SIZE * reg(R_A0) : 0;
  KIT_RETURN();
}

// 0x088a4280 sas_voice_slot_request_key_on: a0 = slot. 16-byte frame (our choice), s0 = the slot,
// s1 = the dispatch state to hand back.
KIT_BODY(sas_voice_slot_request_key_on) {
  KIT_BEGIN(sas_voice_slot_request_key_on);
  if (psp_load_u16(reg(R_A0) + SAS_VOICE_SLOT_VOICE) >= SAS_VOICE_SLOT_COUNT) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A0);
  KIT_IMPORT_NOADDR(1, sceKernelSuspendDispatchThread);
  reg(R_S1) = reg(R_V0);
  psp_store_u32(reg(R_S0) + SAS_VOICE_SLOT_PENDING,
                (psp_load_u32(reg(R_S0) + SAS_VOICE_SLOT_PENDING) | SLOT_KEY_ON) & ~SLOT_KEY_OFF);
  KIT_CALL_NOADDR(2, sound_tick_get);
  psp_store_u32(reg(R_S0) + SAS_VOICE_SLOT_KEY_ON_TICK, reg(R_V0));
  psp_store_u16(reg(R_S0) + SAS_VOICE_SLOT_KEY_ON_DONE, 0);
  reg(R_A0) = reg(R_S1);
  KIT_IMPORT_NOADDR(3, sceKernelResumeDispatchThread);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x088a42f0 sas_voice_slot_request_key_off: a0 = slot. 16-byte frame (our choice), s0 = the slot.
KIT_BODY(sas_voice_slot_request_key_off) {
  KIT_BEGIN(sas_voice_slot_request_key_off);
  if (psp_load_u16(reg(R_A0) + SAS_VOICE_SLOT_VOICE) >= SAS_VOICE_SLOT_COUNT) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  KIT_IMPORT_NOADDR(1, sceKernelSuspendDispatchThread);
  psp_store_u32(reg(R_S0) + SAS_VOICE_SLOT_PENDING,
                (psp_load_u32(reg(R_S0) + SAS_VOICE_SLOT_PENDING) | SLOT_KEY_OFF) & ~SLOT_KEY_ON);
  reg(R_A0) = reg(R_V0);
  KIT_IMPORT_NOADDR(2, sceKernelResumeDispatchThread);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a4344 sas_voice_slot_reset: a0 = slot. Writes the reset values with dispatch suspended,
// then applies them at once. 16-byte frame (our choice), s0 = the slot, s1 = the dispatch state.
KIT_BODY(sas_voice_slot_reset) {
  KIT_BEGIN(sas_voice_slot_reset);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A0);
  KIT_IMPORT_NOADDR(1, sceKernelSuspendDispatchThread);
  reg(R_S1) = reg(R_V0);
  psp_store_u32(reg(R_S0) + SAS_VOICE_SLOT_KEY_ON_TICK, 0);
  psp_store_u16(reg(R_S0) + SAS_VOICE_SLOT_KEY_ON_DONE, 0);
  psp_store_u16(reg(R_S0) + SAS_VOICE_SLOT_VOLUME_LEFT, 0);
  psp_store_u16(reg(R_S0) + SAS_VOICE_SLOT_VOLUME_RIGHT, 0);
  psp_store_u16(reg(R_S0) + SAS_VOICE_SLOT_EFFECT_LEFT, 0);
  psp_store_u16(reg(R_S0) + SAS_VOICE_SLOT_EFFECT_RIGHT, 0);
  psp_store_u16(reg(R_S0) + SAS_VOICE_SLOT_PITCH, 0x2000);
  psp_store_u16(reg(R_S0) + SAS_VOICE_SLOT_ENVELOPE_1, 0x80FF);
  psp_store_u16(reg(R_S0) + SAS_VOICE_SLOT_ENVELOPE_2, 0x5FC0);
  KIT_CALL_NOADDR(2, silent_wave_get);
  psp_store_u32(reg(R_S0) + SAS_VOICE_SLOT_WAVE_ADDRESS, reg(R_V0));
  psp_store_u32(reg(R_S0) + SAS_VOICE_SLOT_WAVE_SIZE, SILENT_WAVE_SIZE);
  psp_store_u32(reg(R_S0) + SAS_VOICE_SLOT_PENDING, SLOT_KEY_OFF | SLOT_ENVELOPE | SLOT_VOLUME | SLOT_PITCH);
  reg(R_A0) = reg(R_S1);
  KIT_IMPORT_NOADDR(3, sceKernelResumeDispatchThread);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, sas_voice_slot_apply);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a43c0 sas_voice_slots_apply_all: slots 0 to 31 in order. 16-byte frame (our choice),
// s0 = the slot, s1 = the slots left.
KIT_BODY(sas_voice_slots_apply_all) {
  KIT_BEGIN(sas_voice_slots_apply_all);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = SAS_VOICE_SLOTS;
  reg(R_S1) = SAS_VOICE_SLOT_COUNT;
  do {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, sas_voice_slot_apply);
    reg(R_S0) += SAS_VOICE_SLOT_SIZE;
    reg(R_S1) -= 1;
  } while (reg(R_S1) != 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a4408 sas_voice_slot_apply: a0 = slot. One firmware call per pending group, lowest bit
// first; pending is re-read after each call and only the bit just handled is cleared, so a
// request made meanwhile at a higher bit is handled in the same walk. The walk ends past bit 31.
// 16-byte frame (our choice), s0 = the slot, s1 = the current mask.
KIT_BODY(sas_voice_slot_apply) {
  KIT_BEGIN(sas_voice_slot_apply);
  if (psp_load_u32(reg(R_A0) + SAS_VOICE_SLOT_PENDING) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 1;
  do {
    reg(R_V1) = psp_load_u32(reg(R_S0) + SAS_VOICE_SLOT_PENDING) & reg(R_S1);
    reg(R_A0) = psp_load_u16(reg(R_S0) + SAS_VOICE_SLOT_VOICE);
    if (reg(R_V1) == SLOT_PITCH) {
      reg(R_A1) = psp_load_u16(reg(R_S0) + SAS_VOICE_SLOT_PITCH);
      KIT_CALL_NOADDR(1, sas_set_pitch);
    } else if (reg(R_V1) == SLOT_VOLUME) {
      reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + SAS_VOICE_SLOT_VOLUME_LEFT));
      reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S0) + SAS_VOICE_SLOT_VOLUME_RIGHT));
      reg(R_A3) = psp_load_u16(reg(R_S0) + SAS_VOICE_SLOT_EFFECT_LEFT);
      reg(R_T0) = psp_load_u16(reg(R_S0) + SAS_VOICE_SLOT_EFFECT_RIGHT);
      KIT_CALL_NOADDR(2, sas_set_volume);
    } else if (reg(R_V1) == SLOT_ENVELOPE) {
      reg(R_A1) = psp_load_u16(reg(R_S0) + SAS_VOICE_SLOT_ENVELOPE_1);
      reg(R_A2) = psp_load_u16(reg(R_S0) + SAS_VOICE_SLOT_ENVELOPE_2);
      KIT_CALL_NOADDR(3, sas_set_simple_adsr);
    } else if (reg(R_V1) == SLOT_KEY_ON) {
      reg(R_A1) = psp_load_u32(reg(R_S0) + SAS_VOICE_SLOT_WAVE_ADDRESS);
      reg(R_A2) = psp_load_u32(reg(R_S0) + SAS_VOICE_SLOT_WAVE_SIZE);
      reg(R_A3) = 1;  // loop
      KIT_CALL_NOADDR(4, sas_set_voice);
      reg(R_A0) = psp_load_u16(reg(R_S0) + SAS_VOICE_SLOT_VOICE);
      KIT_CALL_NOADDR(5, sas_key_on);
    } else if (reg(R_V1) == SLOT_KEY_OFF) {
      KIT_CALL_NOADDR(6, sas_key_off);
    }
    reg(R_V1) = psp_load_u32(reg(R_S0) + SAS_VOICE_SLOT_PENDING) & ~reg(R_S1);
    psp_store_u32(reg(R_S0) + SAS_VOICE_SLOT_PENDING, reg(R_V1));
    reg(R_S1) = kit::sll(reg(R_S1), 1);
  } while (reg(R_V1) != 0 && reg(R_S1) != 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a4504 sas_effect_apply: a0 = a SasEffectSettings block. Sends only the groups that differ
// from the settings last applied, then remembers the block. 16-byte frame (our choice), s0 = the
// block.
KIT_BODY(sas_effect_apply) {
  KIT_BEGIN(sas_effect_apply);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u32(reg(R_S0) + SAS_EFFECT_SETTINGS_TYPE) != psp_load_u32(SAS_EFFECT_CURRENT + SAS_EFFECT_SETTINGS_TYPE)) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + SAS_EFFECT_SETTINGS_TYPE);
    KIT_CALL_NOADDR(1, sas_rev_type);
  }
  if (psp_load_u32(reg(R_S0) + SAS_EFFECT_SETTINGS_DELAY) != psp_load_u32(SAS_EFFECT_CURRENT + SAS_EFFECT_SETTINGS_DELAY) ||
      psp_load_u32(reg(R_S0) + SAS_EFFECT_SETTINGS_FEEDBACK) != psp_load_u32(SAS_EFFECT_CURRENT + SAS_EFFECT_SETTINGS_FEEDBACK)) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + SAS_EFFECT_SETTINGS_DELAY);
    reg(R_A1) = psp_load_u32(reg(R_S0) + SAS_EFFECT_SETTINGS_FEEDBACK);
    KIT_CALL_NOADDR(2, sas_rev_param);
  }
  if (psp_load_u32(reg(R_S0) + SAS_EFFECT_SETTINGS_VOLUME_LEFT) !=
          psp_load_u32(SAS_EFFECT_CURRENT + SAS_EFFECT_SETTINGS_VOLUME_LEFT) ||
      psp_load_u32(reg(R_S0) + SAS_EFFECT_SETTINGS_VOLUME_RIGHT) !=
          psp_load_u32(SAS_EFFECT_CURRENT + SAS_EFFECT_SETTINGS_VOLUME_RIGHT)) {
    if (psp_load_u32(reg(R_S0) + SAS_EFFECT_SETTINGS_TYPE) == 0xFFFFFFFF) {
      reg(R_A0) = 0;  // no effect: its volume is silenced
      reg(R_A1) = 0;
    } else {
      reg(R_A0) = psp_load_u32(reg(R_S0) + SAS_EFFECT_SETTINGS_VOLUME_LEFT);
      reg(R_A1) = psp_load_u32(reg(R_S0) + SAS_EFFECT_SETTINGS_VOLUME_RIGHT);
    }
    KIT_CALL_NOADDR(3, sas_rev_evol);
  }
  if (psp_load_u32(reg(R_S0) + SAS_EFFECT_SETTINGS_DRY) != psp_load_u32(SAS_EFFECT_CURRENT + SAS_EFFECT_SETTINGS_DRY) ||
      psp_load_u32(reg(R_S0) + SAS_EFFECT_SETTINGS_WET) != psp_load_u32(SAS_EFFECT_CURRENT + SAS_EFFECT_SETTINGS_WET)) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + SAS_EFFECT_SETTINGS_DRY);
    reg(R_A1) = psp_load_u32(reg(R_S0) + SAS_EFFECT_SETTINGS_WET);
    KIT_CALL_NOADDR(4, sas_rev_von);
  }
  for (u32 i = 0; i < SAS_EFFECT_SETTINGS_SIZE; i += 4) {
    psp_store_u32(SAS_EFFECT_CURRENT + i, psp_load_u32(reg(R_S0) + i));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
