// The steps the conversation-start handlers share: their 16-byte frame (s0 the probe argument +0,
// s1 the LobbyCharacter +4, s2 the LobbyContext +8, ra +12), level ops, condition ids and flag
// tests, and the flags a page records and the new-talk mark it lights. Lobby task thread only.
#pragma once

#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"

// The steps' 16-byte frame: s0 +0, s1 +4, s2 +8, ra +12.
inline constexpr kit::frame_layout TALKSTART_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
#define TALKSTART_OPEN(F)           \
  KIT_BEGIN(F);                     \
  KIT_FRAME_OPEN(TALKSTART_FRAME);  \
  kit::reg(R_S2) = kit::reg(R_A0);  \
  kit::reg(R_S1) = kit::reg(R_A1);  \
  kit::reg(R_S0) = kit::reg(R_A2)

// Whether the last call's answer is 1 (or 0) in its low byte, as every result here is judged.
#define TALKSTART_YES() ((kit::reg(R_V0) & 0xFF) == 1)
#define TALKSTART_NO() ((kit::reg(R_V0) & 0xFF) == 0)
