// Fields of PlayerCharacter that the derived character values (ratings, power, bonuses,
// attributes) read and write. Byte offsets from the object's start.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/equip_kind5_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

constexpr u32 EQUIP_KIND_5 = 5;
