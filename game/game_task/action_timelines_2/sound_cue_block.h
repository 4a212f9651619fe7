// The cue steps of the sound-cue timelines: each is one call of a frame-cued sound routine of the
// actor core with a0 = the actor (in s0 for block 3, s1 for block 2) and its operands, then the
// call itself at its guest site. The timelines run inside their dispatcher's 16-byte frame
// (s0 at +4, s1 at +8, ra at +12), which the block's shared exit releases.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family4_actor.h"

namespace game::game_task {

constexpr u32 CUE_DISPATCH_FRAME = 16;
constexpr u32 CUE_FRAME_S0 = 4;
constexpr u32 CUE_FRAME_S1 = 8;
constexpr u32 CUE_FRAME_RA = 12;
// The family block, whose address the sets keep, and the cue motion code (s16) off it.
constexpr u32 CUE_WORK_BLOCK = FAMILY4_ACTOR_FAMILY_BLOCK;
constexpr u32 CUE_WORK_MOTION_CODE = FAMILY4_ACTOR_TIMELINE_ID - FAMILY4_ACTOR_FAMILY_BLOCK;

}  // namespace game::game_task

// F/S/J: frame, sound id, joint.
#define CUE(ACTOR, F, S, J)              \
  kit::reg(R_A0) = kit::reg(ACTOR);      \
  kit::reg(R_A1) = (F);                  \
  kit::reg(R_A2) = (S);                  \
  kit::reg(R_A3) = (J)
// The x and d variants: a last parameter P in t0.
#define CUE_P(ACTOR, F, S, J, P) \
  CUE(ACTOR, F, S, J);           \
  kit::reg(R_T0) = (P)
// The c variant: start and end frame, sound, joint, parameter, layer.
#define CUE_SPAN(ACTOR, F1, F2, S, J, P, L) \
  kit::reg(R_A0) = kit::reg(ACTOR);         \
  kit::reg(R_A1) = (F1);                    \
  kit::reg(R_A2) = (F2);                    \
  kit::reg(R_A3) = (S);                     \
  kit::reg(R_T0) = (J);                     \
  kit::reg(R_T1) = (P);                     \
  kit::reg(R_T2) = (L)
// The weighted pick of two sound ids (weights in eighths); its v0 is the next cue's sound.
#define PICK(A, WA, B, WB)                                          \
  kit::reg(R_A0) = psp_load_u32(::SOUND_MANAGER_PTR); \
  kit::reg(R_A1) = (A);                                             \
  kit::reg(R_A2) = (WA);                                            \
  kit::reg(R_A3) = (B);                                             \
  kit::reg(R_T0) = (WB)
