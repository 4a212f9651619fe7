// BankVoiceParams: the 28-byte instrument side of a voice start (volume, pan, pitch, bend ranges,
// envelope, wave), computed from an instrument bank and carried whole in the start request.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/bank_voice_params.h"
#include "game_records/eboot/voice_command.h"
