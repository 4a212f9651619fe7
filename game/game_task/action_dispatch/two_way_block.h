// The shared mechanics of the action script's two-way blocks (opening X/0 with its test, else
// marker X/1, end marker X/2): the skip to the else part after a false test and the skip past
// the end from an else marker reached by running. Used inside a block handler's body, which
// keeps the actor in s0 and the script position in a1.
#pragma once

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
