// The record the skill totals work on: SkillTotalEntry, one line of the MenuContext's two skill
// totals lists.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/skill_total_entry.h"

