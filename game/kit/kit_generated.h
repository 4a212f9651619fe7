// Definitions the generated entry files expand: entry stubs, weak placeholder bodies and import
// stubs. Only tools/gen_symbols.py output includes this header.
#pragma once

#include "game/kit/kit.h"
#include "host/core/hle/hle.h"

// A function's registered entry, and its placeholder body: weak, so the translated body (a
// strong definition in game code) replaces it at link time. Each registered entry notes its
// function's entry in the function-entry ring before the body runs (see kit::call_body). Inline:
// out of line, the call of it cost a dispatch 2 ns more; inline, each entry's code is about 40
// bytes longer.
#define KIT_GEN_FUNCTION(N, NAME)                                             \
  void N::fn() {                                                              \
    ::psp_func_enter(N::address);                                             \
    N::body(N::address);                                                      \
  }                                                                           \
  __attribute__((weak)) void N::body(u32 at) { ::kit::placeholder_reached(N::address, at, NAME); }

// An inner entry: its owner's body, entered at the entry's address; the ring notes the owner.
#define KIT_GEN_INNER(N, O)       \
  void N::fn() {                  \
    ::psp_func_enter(O::address); \
    O::body(N::address);          \
  }

#define KIT_GEN_ORPHAN(N) \
  void N::fn() { ::kit::orphan_entry(N::address); }

// An import stub: the firmware call and the stub's own jr ra (its entry noted by whatever
// entered it, as for any body).
#define KIT_GEN_STUB(N, NID)                                       \
  void N::fn() {                                                   \
    ::psp_func_enter(N::address);                                  \
    N::body(N::address);                                           \
  }                                                                \
  void N::body(u32) {                                              \
    const u32 sp_entry = ::guest_regs.r[::R_SP];                   \
    ::psp_hle_call(NID);                                           \
    ::kit::guest_return(N::address, sp_entry);                     \
  }

// A row whose guest code is the same as a host module's at the same address: the module
// registers the host's entry, and its own body symbol is only a weak alias of this file's
// placeholder, which the source of the host's body replaces by a strong alias of that body (so
// a linked program shows the row translated exactly when the host's body is). Reached only by
// a direct call inside the module before the host's body exists.
#define KIT_GEN_SERVED_PLACEHOLDER()                                                   \
  extern "C" {                                                                       \
  [[gnu::used]] static void kit_served_placeholder(u32 at) {                         \
    ::kit::placeholder_reached(at, at, "a body shared with another module");         \
  }                                                                                  \
  }
#define KIT_GEN_SERVED(MANGLED) asm(".weak " MANGLED "\n.set " MANGLED ", kit_served_placeholder\n");
