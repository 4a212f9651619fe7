// The steps the topic cases of talk_topic_step share: they run in that routine's frame with s0 the
// partner LobbyCharacter and s2 the LobbyContext. Lobby task thread only.
#pragma once

#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"

// give_item_if_room(the LobbyContext, ITEM, COUNT) (call N); v0's low byte is 1 when given.
#define TOPIC_GIVE(N, ITEM, COUNT)   \
  kit::reg(R_A0) = kit::reg(R_S2);   \
  kit::reg(R_A1) = (ITEM);           \
  kit::reg(R_A2) = (COUNT);          \
  KIT_CALL_NOADDR(N, ::game::lobby_task::give_item_if_room)

// Whether the last call's answer is 1 in its low byte, as every result here is judged.
#define TOPIC_ANSWER_IS_1() ((kit::reg(R_V0) & 0xFF) == 1)
