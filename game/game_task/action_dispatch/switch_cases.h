// The body of the action script's switch handlers whose selector is asked once, by a call, when
// the head runs (head [X][0][count]..., case markers [X][1][value] in ascending order, default
// [X][2], end [X][3]). Used inside a handler's body after KIT_BEGIN. In the frame: s0 (the count,
// then the scan flag), s1 (the markers passed; P while the selector is asked), s2 (the actor), s3
// (the selector); the position in a1, the value under test in v1.
#pragma once

#include "game/game_task/action_dispatch/selection_block.h"

// Split as SELECT_HANDLER_FRAME's close is: ra at the reload entry, the rest at the tail entry.
inline constexpr kit::frame_layout SWITCH_CASES_FRAME{
    32, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

// COUNT(p) and VALUE(address) read the head's count and a case value (their sign is the
// opcode's); SELECT(N) leaves the selector in v0 (its calls numbered from N); FIRST is the offset
// of the first case value from P. The entries: CHOICE (the case test), DEFAULT_SCAN, NEXT (the
// next case's value), FLAG and SCAN_END (the scan past the end), RELOAD and TAIL (the exit).
#define SWITCH_CASES_HANDLER(OP, COUNT, VALUE, SELECT, FIRST, CHOICE, DEFAULT_SCAN, NEXT, FLAG, SCAN_END, \
                             RELOAD, TAIL)                                                              \
  KIT_FRAME_OPEN(SWITCH_CASES_FRAME);                                                                   \
  kit::reg(R_S2) = kit::reg(R_A0);                                                                      \
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));                                                         \
  if (kit::reg(R_V1) == SELECT_SUB_BRANCH || kit::reg(R_V1) == SELECT_SUB_DEFAULT) {                    \
    kit::reg(R_A1) = kit::reg(R_A1) + (kit::reg(R_V1) == SELECT_SUB_BRANCH ? 2 : 1);                    \
    goto switch_flag;                                                                                   \
  }                                                                                                     \
  if (kit::reg(R_V1) != SELECT_SUB_OPEN) {                                                              \
    kit::reg(R_A1) = kit::reg(R_A1) + 1;                                                                \
    goto switch_tail;                                                                                   \
  }                                                                                                     \
  kit::reg(R_S0) = COUNT(kit::reg(R_A1));                                                               \
  kit::reg(R_S1) = kit::reg(R_A1);                                                                      \
  SELECT(1);                                                                                            \
  kit::reg(R_S3) = kit::reg(R_V0);                                                                      \
  kit::reg(R_A1) = kit::reg(R_S1);                                                                      \
  if (kit::as_signed(kit::reg(R_S0)) <= 0) {                                                            \
    kit::reg(R_A1) = kit::reg(R_A1) + (FIRST);                                                          \
    goto switch_reload;                                                                                 \
  }                                                                                                     \
  kit::reg(R_S1) = 0;                                                                                   \
  kit::reg(R_V1) = VALUE(kit::reg(R_A1) + (FIRST));                                                     \
  kit::reg(R_A1) = kit::reg(R_A1) + (FIRST) + 1;                                                        \
  KIT_LABEL(CHOICE);                                                                                    \
  for (;;) {                                                                                            \
    if (kit::reg(R_V1) == kit::reg(R_S3)) goto switch_reload;                                           \
    if (kit::as_signed(kit::reg(R_V1)) > kit::as_signed(kit::reg(R_S3))) goto switch_default;           \
    kit::reg(R_A0) = kit::reg(R_S2);                                                                    \
    kit::reg(R_A2) = (OP);                                                                              \
    kit::reg(R_A3) = SELECT_SUB_END;                                                                    \
    KIT_CALL_NOADDR(2, actor_logic_helper);                                                             \
    kit::reg(R_A1) = kit::reg(R_V0);                                                                    \
    if (psp_load_u8(kit::reg(R_A1) + 1) != SELECT_SUB_BRANCH || kit::reg(R_S1) + 1 >= kit::reg(R_S0)) { \
      kit::reg(R_A1) = kit::reg(R_A1) + 2;                                                              \
      goto switch_reload;                                                                               \
    }                                                                                                   \
    KIT_LABEL(NEXT);                                                                                    \
    kit::reg(R_S1) = kit::reg(R_S1) + 1;                                                                \
    kit::reg(R_V1) = VALUE(kit::reg(R_A1) + 2);                                                         \
    kit::reg(R_A1) = kit::reg(R_A1) + 3;                                                                \
  }                                                                                                     \
  switch_default:                                                                                       \
  KIT_LABEL(DEFAULT_SCAN);                                                                              \
  kit::reg(R_S0) = 1;                                                                                   \
  while (kit::reg(R_S0) != 0) {                                                                         \
    kit::reg(R_A0) = kit::reg(R_S2);                                                                    \
    kit::reg(R_A2) = (OP);                                                                              \
    kit::reg(R_A3) = SELECT_SUB_END;                                                                    \
    KIT_CALL_NOADDR(3, actor_logic_helper);                                                             \
    if (psp_load_u8(kit::reg(R_V0) + 1) == SELECT_SUB_DEFAULT ||                                        \
        psp_load_u8(kit::reg(R_V0) + 1) == SELECT_SUB_END) {                                            \
      kit::reg(R_S0) = 0;                                                                               \
    }                                                                                                   \
    kit::reg(R_A0) = kit::reg(R_S2);                                                                    \
    kit::reg(R_A1) = kit::reg(R_V0);                                                                    \
    KIT_CALL_NOADDR(4, actor_logic_switch);                                                             \
    kit::reg(R_A1) = kit::reg(R_V0);                                                                    \
  }                                                                                                     \
  goto switch_reload;                                                                                   \
  switch_flag:                                                                                          \
  KIT_LABEL(FLAG);                                                                                      \
  kit::reg(R_S0) = 1;                                                                                   \
  KIT_LABEL(SCAN_END);                                                                                  \
  while (kit::reg(R_S0) != 0) {                                                                         \
    kit::reg(R_A0) = kit::reg(R_S2);                                                                    \
    kit::reg(R_A2) = (OP);                                                                              \
    kit::reg(R_A3) = SELECT_SUB_END;                                                                    \
    KIT_CALL_NOADDR(5, actor_logic_helper);                                                             \
    if (psp_load_u8(kit::reg(R_V0) + 1) == SELECT_SUB_END) kit::reg(R_S0) = 0;                          \
    kit::reg(R_A0) = kit::reg(R_S2);                                                                    \
    kit::reg(R_A1) = kit::reg(R_V0);                                                                    \
    KIT_CALL_NOADDR(6, actor_logic_switch);                                                             \
    kit::reg(R_A1) = kit::reg(R_V0);                                                                    \
  }                                                                                                     \
  switch_reload:                                                                                        \
  KIT_LABEL(RELOAD);                                                                                    \
  KIT_FRAME_RELOAD_RA();                                             \
  switch_tail:                                                                                          \
  KIT_LABEL(TAIL);                                                                                      \
  kit::reg(R_V0) = kit::reg(R_A1);                                                                      \
  KIT_FRAME_CLOSE_AFTER_RA();                                        \
  KIT_RETURN();                                                                                         \
  KIT_END()
