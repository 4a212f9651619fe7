#include "game/game_task/player_actions/action_routines_fixture.h"
