// The shared mechanics of the action script's multi-way selections whose branch values are in
// ascending order (head X/0 N with the first marker X/1 V1, further X/1 Vi, default X/2, end X/3):
// the choice with its early stop at a value above the key, the scan to the default branch and
// the scan past the end. Used inside a handler's body, after KIT_BEGIN.
#pragma once

#include "game/kit/split_frame_close.h"

constexpr u32 SELECT_SUB_OPEN = 0, SELECT_SUB_BRANCH = 1, SELECT_SUB_DEFAULT = 2, SELECT_SUB_END = 3;

// The handlers' frame. Its close is split: the reload entry takes ra back, the tail entry after it
// (entered with ra as it is) the rest.
inline constexpr kit::frame_layout SELECT_HANDLER_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

// The whole body of such a handler, in SELECT_HANDLER_FRAME: the actor in s2, the position in a1,
// N and then the scan flag in s0, the markers passed in s1 and the value under test in v1. KEY is
// the signed key (of the actor in s2), read for every value. CHOICE, DEFAULT_SCAN, NEXT, FLAG,
// SCAN_END, RELOAD and TAIL are the registered entries.
#define SELECT_ASCENDING_HANDLER(OP, KEY, CHOICE, DEFAULT_SCAN, NEXT, FLAG, SCAN_END, RELOAD, TAIL) \
  KIT_FRAME_OPEN(SELECT_HANDLER_FRAME);                                                          \
  kit::reg(R_S2) = kit::reg(R_A0);                                                               \
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));                                                  \
  if (kit::reg(R_V1) == SELECT_SUB_BRANCH || kit::reg(R_V1) == SELECT_SUB_DEFAULT) {             \
    /* a branch that ran meets the next marker: past the end, after a branch marker's value */   \
    kit::reg(R_A1) = kit::reg(R_A1) + (kit::reg(R_V1) == SELECT_SUB_BRANCH ? 2 : 1);             \
    goto select_flag;                                                                            \
  }                                                                                              \
  if (kit::reg(R_V1) != SELECT_SUB_OPEN) {                                                       \
    kit::reg(R_A1) = kit::reg(R_A1) + 1;                                                         \
    goto select_tail;                                                                            \
  }                                                                                              \
  kit::reg(R_S0) = psp_load_u8(kit::reg(R_A1) + 1);                                              \
  if (kit::reg(R_S0) == 0) {                                                                     \
    kit::reg(R_A1) = kit::reg(R_A1) + 4;                                                         \
    goto select_tail;                                                                            \
  }                                                                                              \
  kit::reg(R_S1) = 0;                                                                            \
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1) + 4);                                              \
  kit::reg(R_A1) = kit::reg(R_A1) + 5;                                                           \
  KIT_LABEL(CHOICE);                                                                             \
  for (;;) {                                                                                     \
    if (kit::as_signed(kit::reg(R_V1)) == (KEY)) goto select_reload;                             \
    if (kit::as_signed(kit::reg(R_V1)) > (KEY)) goto select_default;                             \
    kit::reg(R_A0) = kit::reg(R_S2);                                                             \
    kit::reg(R_A2) = (OP);                                                                       \
    kit::reg(R_A3) = SELECT_SUB_END;                                                             \
    KIT_CALL_NOADDR(1, actor_logic_helper);                                                      \
    kit::reg(R_A1) = kit::reg(R_V0);                                                             \
    if (psp_load_u8(kit::reg(R_A1) + 1) != SELECT_SUB_BRANCH || kit::reg(R_S1) + 1 >= kit::reg(R_S0)) { \
      kit::reg(R_A1) = kit::reg(R_A1) + 2;                                                       \
      goto select_reload;                                                                        \
    }                                                                                            \
    KIT_LABEL(NEXT); /* the next branch's value */                                               \
    kit::reg(R_S1) = kit::reg(R_S1) + 1;                                                         \
    kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1) + 2);                                            \
    kit::reg(R_A1) = kit::reg(R_A1) + 3;                                                         \
  }                                                                                              \
  select_default:                                                                                \
  KIT_LABEL(DEFAULT_SCAN); /* to the default branch, or past the end */                          \
  kit::reg(R_S0) = 1;                                                                            \
  while (kit::reg(R_S0) != 0) {                                                                  \
    kit::reg(R_A0) = kit::reg(R_S2);                                                             \
    kit::reg(R_A2) = (OP);                                                                       \
    kit::reg(R_A3) = SELECT_SUB_END;                                                             \
    KIT_CALL_NOADDR(2, actor_logic_helper);                                                      \
    if (psp_load_u8(kit::reg(R_V0) + 1) == SELECT_SUB_DEFAULT ||                                 \
        psp_load_u8(kit::reg(R_V0) + 1) == SELECT_SUB_END) {                                     \
      kit::reg(R_S0) = 0;                                                                        \
    }                                                                                            \
    kit::reg(R_A0) = kit::reg(R_S2);                                                             \
    kit::reg(R_A1) = kit::reg(R_V0);                                                             \
    KIT_CALL_NOADDR(3, actor_logic_switch);                                                      \
    kit::reg(R_A1) = kit::reg(R_V0);                                                             \
  }                                                                                              \
  goto select_reload;                                                                            \
  SELECT_SCAN_PAST_END_AND_RETURN(OP, FLAG, SCAN_END, RELOAD, TAIL)

// The scan past the end of an OP block from a1 (entered at FLAG, which sets the flag s0, or at
// SCAN_END), then the ra reload RELOAD and the return tail TAIL (v0 = a1), which close the body.
#define SELECT_SCAN_PAST_END_AND_RETURN(OP, FLAG, SCAN_END, RELOAD, TAIL)                       \
  select_flag:                                                                                   \
  KIT_LABEL(FLAG);                                                                               \
  kit::reg(R_S0) = 1;                                                                            \
  KIT_LABEL(SCAN_END); /* past the block's end */                                                \
  while (kit::reg(R_S0) != 0) {                                                                  \
    kit::reg(R_A0) = kit::reg(R_S2);                                                             \
    kit::reg(R_A2) = (OP);                                                                       \
    kit::reg(R_A3) = SELECT_SUB_END;                                                             \
    KIT_CALL_NOADDR(6, actor_logic_helper);                                                      \
    if (psp_load_u8(kit::reg(R_V0) + 1) == SELECT_SUB_END) kit::reg(R_S0) = 0;                   \
    kit::reg(R_A0) = kit::reg(R_S2);                                                             \
    kit::reg(R_A1) = kit::reg(R_V0);                                                             \
    KIT_CALL_NOADDR(7, actor_logic_switch);                                                      \
    kit::reg(R_A1) = kit::reg(R_V0);                                                             \
  }                                                                                              \
  select_reload:                                                                                 \
  KIT_LABEL(RELOAD);                                                                             \
  KIT_FRAME_RELOAD_RA();                                    \
  select_tail:                                                                                   \
  KIT_LABEL(TAIL);                                                                               \
  kit::reg(R_V0) = kit::reg(R_A1);                                                               \
  KIT_FRAME_CLOSE_AFTER_RA();                               \
  KIT_RETURN();                                                                                  \
  KIT_END()

// The whole body of a selection whose values stand in any order (no early stop): the frame and
// registers of SELECT_ASCENDING_HANDLER. A value of VALUE_BYTES bytes (1, or 2 high byte first)
// is loaded into v1; ACCEPT (of v1 and the actor in s2) takes its branch.
#define SELECT_PLAIN_HANDLER(OP, VALUE_BYTES, ACCEPT, CHOICE, FLAG, SCAN_END, RELOAD, TAIL)       \
  KIT_FRAME_OPEN(SELECT_HANDLER_FRAME);                                                          \
  kit::reg(R_S2) = kit::reg(R_A0);                                                               \
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));                                                  \
  if (kit::reg(R_V1) == SELECT_SUB_BRANCH || kit::reg(R_V1) == SELECT_SUB_DEFAULT) {             \
    kit::reg(R_A1) = kit::reg(R_A1) + (kit::reg(R_V1) == SELECT_SUB_BRANCH ? 1 + (VALUE_BYTES) : 1); \
    goto select_flag;                                                                            \
  }                                                                                              \
  if (kit::reg(R_V1) != SELECT_SUB_OPEN) {                                                       \
    kit::reg(R_A1) = kit::reg(R_A1) + 1;                                                         \
    goto select_tail;                                                                            \
  }                                                                                              \
  kit::reg(R_S0) = psp_load_u8(kit::reg(R_A1) + 1);                                              \
  if (kit::reg(R_S0) == 0) {                                                                     \
    kit::reg(R_A1) = kit::reg(R_A1) + 4;                                                         \
    goto select_tail;                                                                            \
  }                                                                                              \
  kit::reg(R_S1) = 0;                                                                            \
  kit::reg(R_A1) = kit::reg(R_A1) + 4;                                                           \
  KIT_LABEL(CHOICE);                                                                             \
  for (;;) {                                                                                     \
    kit::reg(R_V1) = (VALUE_BYTES) == 1 ? psp_load_u8(kit::reg(R_A1))                            \
                                        : psp_load_u8(kit::reg(R_A1)) << 8 | psp_load_u8(kit::reg(R_A1) + 1); \
    kit::reg(R_A1) = kit::reg(R_A1) + (VALUE_BYTES);                                             \
    if (ACCEPT) goto select_reload;                                                              \
    kit::reg(R_A0) = kit::reg(R_S2);                                                             \
    kit::reg(R_A2) = (OP);                                                                       \
    kit::reg(R_A3) = SELECT_SUB_END;                                                             \
    KIT_CALL_NOADDR(1, actor_logic_helper);                                                      \
    kit::reg(R_A1) = kit::reg(R_V0);                                                             \
    if (psp_load_u8(kit::reg(R_A1) + 1) != SELECT_SUB_BRANCH || kit::reg(R_S1) + 1 >= kit::reg(R_S0)) { \
      kit::reg(R_A1) = kit::reg(R_A1) + 2;                                                       \
      goto select_reload;                                                                        \
    }                                                                                            \
    kit::reg(R_S1) = kit::reg(R_S1) + 1;                                                         \
    kit::reg(R_A1) = kit::reg(R_A1) + 2;                                                         \
  }                                                                                              \
  SELECT_SCAN_PAST_END_AND_RETURN(OP, FLAG, SCAN_END, RELOAD, TAIL)
