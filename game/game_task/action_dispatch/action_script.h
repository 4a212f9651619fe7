// The action-script state of a GameActor: where its scripts stand between runs of the
// interpreter, its pending and active script events, and the ActionScriptSet they come from.
// Only the game task's guest thread touches these fields, under the CPU token.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/action_script_set.h"

constexpr u32 ACTION_SCRIPT_HELD_5 = 5, ACTION_SCRIPT_HELD_6 = 6;

constexpr u32 SCRIPT_EVENT_80 = 0x80, SCRIPT_EVENT_40 = 0x40, SCRIPT_EVENT_20 = 0x20,
              SCRIPT_EVENT_10 = 0x10, SCRIPT_EVENT_08 = 0x08, SCRIPT_EVENT_04 = 0x04,
              SCRIPT_EVENT_02 = 0x02, SCRIPT_EVENT_SUB = 0x01;

// Opcode values the interpreter carries out itself.
constexpr u32 SCRIPT_OP_RESTART_MAIN = 4;
constexpr u32 SCRIPT_OP_YIELD = 5;
constexpr u32 SCRIPT_OP_SELECT_MAIN = 7;
constexpr u32 SCRIPT_OP_ONE_TRACE = 49;  // a handler opcode traced once
constexpr u32 SCRIPT_OP_COUNT_A = 123, SCRIPT_OP_COUNT_B = 132;
constexpr u32 SCRIPT_OP_HOOKED = 146;    // a handler opcode followed by the hook
constexpr u32 SCRIPT_OP_END = 149;
constexpr u32 SCRIPT_RUN_BUDGET = 1000;  // instructions per run: the count stops below it
