// The invocation of the effect-code dispatcher that its case bodies and common tail continue:
// its 80-byte guest frame and the registers that carry the invocation's values. Main thread
// only, while the task overlay is loaded.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/game_task/globals.h"

namespace game::game_task::effect {

constexpr u32 FRAME_SIZE = 80;
constexpr u32 FRAME_RA = 44;
constexpr u32 FRAME_FP = 40;
constexpr u32 FRAME_S7 = 36;       // s7 down to s0 at +36 down to +8
constexpr u32 FRAME_SOURCE = 60;   // u32: 0 own application, else received or replayed
constexpr u32 FRAME_POINT = 64;    // 16-byte joint position of the spawning case body

// Registers of the invocation: s0 the character, s1 the effect kind, s3 the boosted flag, s7
// the roll state (read as a signed byte).
constexpr int CHARACTER = R_S0;
constexpr int KIND = R_S1;
constexpr int BOOSTED = R_S3;
constexpr int ROLL = R_S7;

constexpr u32 ROLL_NONE = 0;
constexpr u32 ROLL_BONUS = 1;
constexpr u32 ROLL_NORMAL = 2;

constexpr u32 KIND_COUNT = 42;

constexpr u32 CODE_BONUS_ROLL = 0x40;   // in the effect code
constexpr u32 CODE_BOOSTED = 0x80;

}  // namespace game::game_task::effect

// The dispatcher's saved registers: fp at +40, s7..s0 at +36..+8.
#define FX_SAVE_REGISTERS()       \
  do {                            \
    kit::save(R_FP, 40);          \
    kit::save(R_S7, 36);          \
    kit::save(R_S6, 32);          \
    kit::save(R_S5, 28);          \
    kit::save(R_S4, 24);          \
    kit::save(R_S3, 20);          \
    kit::save(R_S2, 16);          \
    kit::save(R_S1, 12);          \
    kit::save(R_S0, 8);           \
  } while (0)

#define FX_RESTORE_REGISTERS()    \
  do {                            \
    kit::restore(R_FP, 40);       \
    kit::restore(R_S7, 36);       \
    kit::restore(R_S6, 32);       \
    kit::restore(R_S5, 28);       \
    kit::restore(R_S4, 24);       \
    kit::restore(R_S3, 20);       \
    kit::restore(R_S2, 16);       \
    kit::restore(R_S1, 12);       \
    kit::restore(R_S0, 8);        \
  } while (0)
