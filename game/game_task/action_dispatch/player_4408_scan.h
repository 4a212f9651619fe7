// The scan of player slots 0 to 3 for a player whose halfword +4408 is not 0, shared by commands
// 47 and 48 inside their handlers' frames: the actor in s3, the slot in s1, the found flag in s0.
#pragma once

#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

constexpr u32 PLAYER_SCAN_SLOTS = 4;

// s0 = 1 when a slot qualifies (s1 then its slot), else 0. N numbers the call without a site.
#define PLAYER_4408_SCAN(N)                                                             \
  for (kit::reg(R_S1) = 0; kit::reg(R_S1) < PLAYER_SCAN_SLOTS; kit::reg(R_S1) = kit::reg(R_S1) + 1) { \
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                  \
    kit::reg(R_A1) = kit::reg(R_S1);                                                    \
    KIT_CALL_NOADDR(N, eboot::player_table_get);                                        \
    if (kit::reg(R_V0) != 0 && psp_load_u16(kit::reg(R_V0) + PLAYER_CHARACTER_REQUEST) != 0) {  \
      kit::reg(R_S0) = 1;                                                               \
      break;                                                                            \
    }                                                                                   \
  }
