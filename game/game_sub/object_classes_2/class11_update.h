// The class-0x11 general update's activation, which its per-record steps (the motion kinds
// and the ending step, reached through the overlay's kind table) run in: registers s0 the
// object, s1 the record, s2 its index i, s3 the record count N, s4 the record duration D
// (u16), s5 the running curve number c (s16), s6 the curves per record K, s7 the lifetime L,
// fp the per-record duration list; the rest in the frame at these offsets from sp. The steps
// that lie outside class11_update are called by it and return to it from the ending step.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub::class11 {

constexpr u32 UPDATE_FRAME = 112;
constexpr u32 UPDATE_W = 0;       // 4 x f32, the local offset of the slot placement
constexpr u32 UPDATE_V = 16;      // 4 x f32, a motion kind's vector curve
constexpr u32 UPDATE_VALUE = 32;  // f32, the scalar curve
constexpr u32 UPDATE_JOINT = 36;  // u32, the owner joint's matrix of this call (joint-following variants)
constexpr u32 UPDATE_RETURN = 40; // u32, ra of a step called by the update, kept across its own calls
constexpr u32 UPDATE_STATE = 48;  // 12 bytes, a state record copy
constexpr u32 UPDATE_SAVE_S0 = 64, UPDATE_SAVE_S1 = 68, UPDATE_SAVE_S2 = 72, UPDATE_SAVE_S3 = 76,
              UPDATE_SAVE_S4 = 80, UPDATE_SAVE_S5 = 84, UPDATE_SAVE_S6 = 88, UPDATE_SAVE_S7 = 92,
              UPDATE_SAVE_FP = 96, UPDATE_SAVE_RA = 100;


}  // namespace game::game_sub::class11
