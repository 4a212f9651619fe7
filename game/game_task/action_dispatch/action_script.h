// The action-script state of a GameActor: where its scripts stand between runs of the
// interpreter, its pending and active script events, and the ActionScriptSet they come from.
// Only the game task's guest thread touches these fields, under the CPU token.
#pragma once

#include "host/core/types.h"

constexpr u32 GAME_ACTOR_ACTION_BYTE = 664;        // u8; ACTION_SCRIPT_HELD_* keep the script still
constexpr u32 GAME_ACTOR_ACTION_COUNTER = 802;     // u16, counted up by opcodes 123 and 132
constexpr u32 GAME_ACTOR_YIELD_BYTE = 1208;        // u8, the yield's third operand
constexpr u32 GAME_ACTOR_EVENTS_PENDING = 1211;    // u8, one bit per script event
constexpr u32 GAME_ACTOR_EVENTS_ACTIVE = 1217;     // u8, events whose scripts run
constexpr u32 GAME_ACTOR_SCRIPT_SET = 1224;        // u32 ActionScriptSet, 0 = none
constexpr u32 GAME_ACTOR_CURSOR_MAIN = 1228;       // u32 cursors: the next opcode byte, 0 = none
constexpr u32 GAME_ACTOR_CURSOR_EVENT20 = 1232;
constexpr u32 GAME_ACTOR_CURSOR_EVENT10 = 1236;
constexpr u32 GAME_ACTOR_CURSOR_SUB = 1240;        // the sub-script of active bit 0x01
constexpr u32 GAME_ACTOR_SCRIPT_EVENT08 = 1244;    // u32 script pointers written when taken
constexpr u32 GAME_ACTOR_SCRIPT_EVENT02 = 1248;
constexpr u32 GAME_ACTOR_SCRIPT_EVENT04 = 1252;
constexpr u32 GAME_ACTOR_MAIN_SCRIPT = 1280;       // u16 index into the set's main table
constexpr u32 GAME_ACTOR_SCRIPT_LOOKED_UP = 1312;  // u8, cleared by every main-script lookup
constexpr u32 GAME_ACTOR_SCRIPT_RUN_FLAG = 1315;   // u8, cleared at the start of every run
constexpr u32 GAME_ACTOR_CHANGES_ACTION = 1755;    // u8; the yield also changes the action

constexpr u32 ACTION_SCRIPT_HELD_5 = 5, ACTION_SCRIPT_HELD_6 = 6;

constexpr u32 SCRIPT_EVENT_80 = 0x80, SCRIPT_EVENT_40 = 0x40, SCRIPT_EVENT_20 = 0x20,
              SCRIPT_EVENT_10 = 0x10, SCRIPT_EVENT_08 = 0x08, SCRIPT_EVENT_04 = 0x04,
              SCRIPT_EVENT_02 = 0x02, SCRIPT_EVENT_SUB = 0x01;

// ActionScriptSet (game data): guest pointers to tables of guest pointers, 0 = no table.
constexpr u32 SCRIPT_SET_MAIN = 0;
constexpr u32 SCRIPT_SET_TABLE8 = 8;
constexpr u32 SCRIPT_SET_EVENT10 = 12;
constexpr u32 SCRIPT_SET_EVENT20 = 16;
constexpr u32 SCRIPT_SET_EVENT02 = 32;
constexpr u32 SCRIPT_SET_EVENT04 = 40;
constexpr u32 SCRIPT_SET_EVENT08 = 44;
constexpr u32 SCRIPT_SET_ROUTE = 48;
constexpr u32 SCRIPT_SET_EVENT80 = 52;
constexpr u32 SCRIPT_SET_EVENT40 = 56;

// Opcode values the interpreter carries out itself.
constexpr u32 SCRIPT_OP_RESTART_MAIN = 4;
constexpr u32 SCRIPT_OP_YIELD = 5;
constexpr u32 SCRIPT_OP_SELECT_MAIN = 7;
constexpr u32 SCRIPT_OP_ONE_TRACE = 49;  // a handler opcode traced once
constexpr u32 SCRIPT_OP_COUNT_A = 123, SCRIPT_OP_COUNT_B = 132;
constexpr u32 SCRIPT_OP_HOOKED = 146;    // a handler opcode followed by the hook
constexpr u32 SCRIPT_OP_END = 149;
constexpr u32 SCRIPT_RUN_BUDGET = 1000;  // instructions per run: the count stops below it

constexpr u32 GAME_ACTOR_STATUS_BYTE = 1209;     // u8
constexpr u32 GAME_ACTOR_BLOCK_COUNTER = 1220;   // s16, tested by opcode 57
constexpr u32 GAME_ACTOR_STATUS_COPY = 1347;     // u8, the status opcode 11 last compared
