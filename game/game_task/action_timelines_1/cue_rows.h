// What every motion sound case of the timeline actors shares: the 16-byte frame of the switch
// that enters them (ra at +12, s0 at +8; s0 = the actor throughout), the cue rows' register forms
// and the kind test of the cases that keep one list for kinds 67 and 87 and one for the rest.
// A cue row sets a0 = the actor, a1 = frame, a2 = sound, a3 = joint (t0 = the extra value of the
// extended form) and calls the actor core's frame-sound routine; a drawn sound is the v0 of the
// weighted pick made just before it.
#pragma once

#include "game/game_task/action_timelines_2/sound_cue_block.h"
#include "game/kit/prelude.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/timeline_actor.h"

namespace game::game_task {

constexpr u32 TIMELINE_FRAME = 16;
constexpr u32 TIMELINE_FRAME_S0 = 8;
constexpr u32 TIMELINE_FRAME_RA = 12;
// The timeline block of the actor (its +1936), which the cases keep; a field of the actor from
// the block's address (the motion id the block is keyed by is TIMELINE_ACTOR_LAST_MOTION).
constexpr u32 TIMELINE_BLOCK = TIMELINE_ACTOR_BLOCK;
inline u32 timeline_field(u32 block, u32 field) { return block - TIMELINE_ACTOR_BLOCK + field; }
constexpr u32 TIMELINE_KIND_A = 67;
constexpr u32 TIMELINE_KIND_B = 87;
// The upper half of the SoundManager word's address: the branch into a list that opens with a
// draw leaves it in v0 and the draw reads the word through it.
inline u32 sound_word_page() { return ::SOUND_MANAGER_PTR & 0xFFFF0000u; }

// The kind test: the kind in v1; true for kinds 67 and 87.
inline bool kind_is_67_or_87() {
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_KIND_BYTE);
  return kit::reg(R_V1) == TIMELINE_KIND_A || kit::reg(R_V1) == TIMELINE_KIND_B;
}

}  // namespace game::game_task

// The first cue of a list, which takes the actor in a0 as the code before the list left it;
// an optional fourth operand is the extended form's t0.
#define CUE_ON_A0(F, S, J, ...) \
  kit::reg(R_A1) = (F);         \
  CUE_ON_A0_A1(S, J __VA_OPT__(, ) __VA_ARGS__)
// The same where the branch into the list has already set a1 = the frame.
#define CUE_ON_A0_A1(S, J, ...) \
  kit::reg(R_A2) = (S);         \
  kit::reg(R_A3) = (J) __VA_OPT__(; kit::reg(R_T0) = (__VA_ARGS__))
// A list's opening draw where the branch into it left v0 = sound_word_page().
#define CUE_PICK_VIA_V0(A, WA, B, WB)                                                            \
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_V0) + (::SOUND_MANAGER_PTR - ::game::game_task::sound_word_page())); \
  kit::reg(R_A1) = (A);                                                                          \
  kit::reg(R_A2) = (WA);                                                                         \
  kit::reg(R_A3) = (B);                                                                          \
  kit::reg(R_T0) = (WB)
