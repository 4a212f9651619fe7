// SkillTotalEntry: one line of the MenuContext's skill totals lists (18 bytes), and where the
// two lists and the weapon copy lie in the MenuContext.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/menu_context.h"

constexpr u32 SKILL_TOTAL_ENTRIES = 54;
constexpr u32 SKILL_TOTAL_ENTRY_SIZE = 18;
constexpr u32 SKILL_TOTAL_KEY = 0;      // u16
constexpr u32 SKILL_TOTAL_STATE = 2;    // u8: 0 free, 0x80 in use, | 1 active, 0x82 skill id 1
constexpr u32 SKILL_TOTAL_SKILL = 3;    // u8
constexpr u32 SKILL_TOTAL_POINTS = 4;   // 6 x s8: weapon, kind 1, kinds 1+2, kind 3, kind 4, kind 0
constexpr u32 SKILL_TOTAL_SUM = 10;     // s8
constexpr u32 SKILL_TOTAL_MARKS = 11;   // 6 x u8 for the points, then +17 the active mark
