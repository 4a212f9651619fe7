// The shared mechanics of the action script's two-way blocks (opening X/0 with its test, else
// marker X/1, end marker X/2): the skip to the else part after a false test and the skip past
// the end from an else marker reached by running. Used inside a block handler's body, which
// keeps the actor in s0 and the script position in a1.
#pragma once

#include "game/kit/split_frame_close.h"

constexpr u32 SCRIPT_SUB_OPEN = 0, SCRIPT_SUB_ELSE = 1, SCRIPT_SUB_END = 2;
constexpr u32 TWO_WAY_END = SCRIPT_SUB_END;  // the end sub-code handed to actor_logic_helper

// The skip to the else part from a1 (entered at SKIP): over whole nested OP blocks to the OP/1 or
// OP/2 at this level, past it and past an OP/2 that follows it, then to the exit that reloads ra (label two_way_reload). N
// numbers its calls without a site.
#define TWO_WAY_SKIP_TO_ELSE(N, OP, SKIP)                                           \
  KIT_LABEL(SKIP);                                                                  \
  for (;;) {                                                                        \
    if (psp_load_u8(kit::reg(R_A1)) == (OP) &&                                      \
        (psp_load_u8(kit::reg(R_A1) + 1) == SCRIPT_SUB_ELSE ||                      \
         psp_load_u8(kit::reg(R_A1) + 1) == SCRIPT_SUB_END)) {                      \
      kit::reg(R_A0) = kit::reg(R_S0);                                              \
      KIT_CALL_NOADDR(N##1, actor_logic_switch);                                    \
      kit::reg(R_A1) = kit::reg(R_V0);                                              \
      if (psp_load_u8(kit::reg(R_A1)) == (OP) &&                                    \
          psp_load_u8(kit::reg(R_A1) + 1) == SCRIPT_SUB_END) {                      \
        kit::reg(R_A0) = kit::reg(R_S0);                                            \
        KIT_CALL_NOADDR(N##2, actor_logic_switch);                                  \
        kit::reg(R_A1) = kit::reg(R_V0);                                            \
      }                                                                             \
      goto two_way_reload;                                                          \
    }                                                                               \
    kit::reg(R_A0) = kit::reg(R_S0);                                                \
    kit::reg(R_A2) = (OP);                                                          \
    kit::reg(R_A3) = TWO_WAY_END;                                                   \
    KIT_CALL_NOADDR(N##3, actor_logic_helper);                                      \
    kit::reg(R_A1) = kit::reg(R_V0);                                                \
  }

// The skip past the end from an else marker reached by running (entered at ALT): the search for
// the block's OP/2, whose call returns to RELOAD (SITE + 8).
#define TWO_WAY_SKIP_TO_END(OP, ALT, SITE)                                          \
  KIT_LABEL(ALT);                                                                   \
  kit::reg(R_A0) = kit::reg(R_S0);                                                  \
  kit::reg(R_A2) = (OP);                                                            \
  KIT_CALL(SITE, script_block_end_search);                                          \
  kit::reg(R_A1) = kit::reg(R_V0);

// The frame of a two-way block handler: ra +12, s0 +8 in a frame of `size` bytes. Its close is
// split: the ra reload, then the return tail (entered with ra as it is) restores s0.
consteval kit::frame_layout two_way_frame(u32 size) { return {size, {{R_RA, 12}, {R_S0, 8}}}; }

// The whole body of a two-way block handler in its standard form, after KIT_BEGIN: a guest frame
// of FRAME bytes (16 for TWO_WAY_STANDARD_HANDLER), the actor in s0 and the position in a1. The
// opening reads OPERANDS bytes after the sub-code; TEST (of s0 and the operands at a1) holds for
// the then-part. SKIP is the skip loop, ALT the skip to the end (its call at SITE returns to the
// ra reload), TAIL the return tail.
#define TWO_WAY_STANDARD_HANDLER(OP, OPERANDS, TEST, SKIP, ALT, SITE, TAIL)          \
  TWO_WAY_FRAMED_HANDLER(16, OP, OPERANDS, TEST, SKIP, ALT, SITE, TAIL)
#define TWO_WAY_FRAMED_HANDLER(FRAME, OP, OPERANDS, TEST, SKIP, ALT, SITE, TAIL)     \
  KIT_FRAME_OPEN(two_way_frame(FRAME));                                             \
  kit::reg(R_S0) = kit::reg(R_A0);                                                  \
  {                                                                                 \
    const u32 sub = psp_load_u8(kit::reg(R_A1));                                    \
    kit::reg(R_A1) = kit::reg(R_A1) + 1;                                            \
    if (sub == SCRIPT_SUB_ELSE) goto two_way_else;                                  \
    if (sub != SCRIPT_SUB_OPEN) goto two_way_exit;                                  \
    const bool holds = (TEST);                                                      \
    kit::reg(R_A1) = kit::reg(R_A1) + (OPERANDS);                                   \
    if (holds) goto two_way_exit;                                                   \
  }                                                                                 \
  TWO_WAY_SKIP_TO_ELSE(1, OP, SKIP);                                                \
  two_way_else:                                                                     \
  TWO_WAY_SKIP_TO_END(OP, ALT, SITE);                                               \
  two_way_reload:                                                                   \
  KIT_FRAME_RELOAD_RA();                       \
  two_way_exit:                                                                     \
  KIT_LABEL(TAIL);                                                                  \
  kit::reg(R_V0) = kit::reg(R_A1);                                                  \
  KIT_FRAME_CLOSE_AFTER_RA();                  \
  KIT_RETURN();                                                                     \
  KIT_END()

// The skip to the else part with the position in register POS and the actor in ACTOR, in two
// steps as some handlers register them: the search for the OP/1 or OP/2 at this level, then the
// step past it and past an OP/2 that follows it. N numbers the calls without a site.
#define TWO_WAY_FIND_MARKER(N, OP, POS, ACTOR)                                      \
  while (!((psp_load_u8(kit::reg(POS)) == (OP)) &&                                  \
           (psp_load_u8(kit::reg(POS) + 1) == SCRIPT_SUB_ELSE ||                    \
            psp_load_u8(kit::reg(POS) + 1) == SCRIPT_SUB_END))) {                   \
    kit::reg(R_A0) = kit::reg(ACTOR);                                               \
    kit::reg(R_A1) = kit::reg(POS);                                                 \
    kit::reg(R_A2) = (OP);                                                          \
    kit::reg(R_A3) = TWO_WAY_END;                                                   \
    KIT_CALL_NOADDR(N, actor_logic_helper);                                         \
    kit::reg(POS) = kit::reg(R_V0);                                                 \
  }
#define TWO_WAY_STEP_PAST(N, OP, POS, ACTOR)                                        \
  kit::reg(R_A0) = kit::reg(ACTOR);                                                 \
  kit::reg(R_A1) = kit::reg(POS);                                                   \
  KIT_CALL_NOADDR(N##1, actor_logic_switch);                                        \
  kit::reg(POS) = kit::reg(R_V0);                                                   \
  if (psp_load_u8(kit::reg(POS)) == (OP) && psp_load_u8(kit::reg(POS) + 1) == SCRIPT_SUB_END) { \
    kit::reg(R_A0) = kit::reg(ACTOR);                                               \
    kit::reg(R_A1) = kit::reg(POS);                                                 \
    KIT_CALL_NOADDR(N##2, actor_logic_switch);                                      \
    kit::reg(POS) = kit::reg(R_V0);                                                 \
  }

// The skip past the end from an else marker reached by running, position in POS, actor in ACTOR,
// with no site (its result goes back into POS before the next entry).
#define TWO_WAY_END_SEARCH(N, OP, POS, ACTOR)                                       \
  kit::reg(R_A0) = kit::reg(ACTOR);                                                 \
  kit::reg(R_A1) = kit::reg(POS);                                                   \
  kit::reg(R_A2) = (OP);                                                            \
  KIT_CALL_NOADDR(N, script_block_end_search);                                      \
  kit::reg(POS) = kit::reg(R_V0)
