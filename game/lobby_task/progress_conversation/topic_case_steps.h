// The steps the topic cases of talk_topic_step share: they run in that routine's frame with s0 the
// partner LobbyCharacter and s2 the LobbyContext. Lobby task thread only.
#pragma once

#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"

// Whether the last call's answer is 1 in its low byte, as every result here is judged.
#define TOPIC_ANSWER_IS_1() ((kit::reg(R_V0) & 0xFF) == 1)
