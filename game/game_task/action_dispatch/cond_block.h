// The frame of the action script's two-way block handlers that keep the script position in s0
// and the actor in s1: the mode dispatch, the skip to the else part after a false test (its
// marker search and the step past the marker) and the skip past the end from an else marker.
// Used inside a handler's body after KIT_BEGIN; the body's own test follows COND_BLOCK_OPEN and
// leaves by `goto cond_position` when it holds.
#pragma once

#include "game/game_task/action_dispatch/two_way_block.h"

// FRAME bytes of guest frame (16 or 32): ra at FRAME - 4, s1 (the actor) at FRAME - 8, s0 (the
// position) at FRAME - 12; s0 = the first byte behind the mode byte.
consteval kit::frame_layout cond_block_frame(u32 size) {
  return {size, {{R_RA, size - 4}, {R_S1, size - 8}, {R_S0, size - 12}}};
}
#define COND_BLOCK_OPEN(FRAME)                                     \
  KIT_FRAME_OPEN(cond_block_frame(FRAME));                         \
  kit::reg(R_S1) = kit::reg(R_A0);                                 \
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));                    \
  kit::reg(R_S0) = kit::reg(R_A1) + 1;                             \
  if (kit::reg(R_V1) == SCRIPT_SUB_ELSE) goto cond_skip_to_end;    \
  if (kit::reg(R_V1) != SCRIPT_SUB_OPEN) goto cond_position

// The false test's skip to the else part from s0, in the three forms the handlers register:
// the marker search at FIND and the step past the marker at STEP (COND_BLOCK_FALSE); the search
// entered at FIRST, whose loop head LOOP follows it (COND_BLOCK_FALSE_LOOP); the search at FIND
// alone (COND_BLOCK_FALSE_AT).
#define COND_BLOCK_FALSE(N, OP, FIND, STEP)           \
  KIT_LABEL(FIND);                                    \
  TWO_WAY_FIND_MARKER(N##0, OP, R_S0, R_S1);          \
  KIT_LABEL(STEP);                                    \
  TWO_WAY_STEP_PAST(N##1, OP, R_S0, R_S1);            \
  goto cond_position
#define COND_BLOCK_FALSE_LOOP(N, OP, FIRST, LOOP)     \
  KIT_LABEL(FIRST);                                   \
  kit::reg(R_A0) = kit::reg(R_S1);                    \
  KIT_LABEL(LOOP);                                    \
  TWO_WAY_FIND_MARKER(N##0, OP, R_S0, R_S1);          \
  TWO_WAY_STEP_PAST(N##1, OP, R_S0, R_S1);            \
  goto cond_position
#define COND_BLOCK_FALSE_AT(N, OP, FIND)              \
  KIT_LABEL(FIND);                                    \
  TWO_WAY_FIND_MARKER(N##0, OP, R_S0, R_S1);          \
  TWO_WAY_STEP_PAST(N##1, OP, R_S0, R_S1);            \
  goto cond_position

// The else marker's skip past the end (ALT), the position as the result (POS) and the return
// (TAIL), which close the body.
#define COND_BLOCK_CLOSE(N, FRAME, OP, ALT, POS, TAIL) \
  cond_skip_to_end:                                    \
  KIT_LABEL(ALT);                                      \
  TWO_WAY_END_SEARCH(N, OP, R_S0, R_S1);               \
  cond_position:                                       \
  KIT_LABEL(POS);                                      \
  kit::reg(R_V0) = kit::reg(R_S0);                     \
  KIT_LABEL(TAIL);                                     \
  KIT_FRAME_RETURN();                                  \
  KIT_END()
