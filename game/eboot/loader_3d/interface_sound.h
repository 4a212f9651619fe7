// The interface's sound cues: sound_effect_request on the SoundManager with a bank and a sound
// id, every other argument 0 (the first stack word too, so the caller's frame keeps sp + 0 free).
#pragma once

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"

#define INTERFACE_SOUND(N, BANK, ID)                  \
  kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);   \
  kit::reg(R_A1) = (BANK);                            \
  kit::reg(R_A2) = (ID);                              \
  kit::reg(R_A3) = 0;                                 \
  kit::reg(R_T0) = 0;                                 \
  kit::reg(R_T1) = 0;                                 \
  kit::reg(R_T2) = 0;                                 \
  kit::reg(R_T3) = 0;                                 \
  psp_store_u32(kit::reg(R_SP), 0);                   \
  KIT_CALL_NOADDR(N, sound_effect_request)
