// Symbol tags: one empty type per (module, guest address), declared by the generated module
// headers. A tag carries its address and module as constants and declares the native functions
// of its entry; it is what KIT_CALL and the other kit macros take.
#pragma once

#include <array>
#include <cstddef>

#include "host/core/types.h"

namespace kit {

// An entry a translated function declares with KIT_ENTRIES: a resume point after one of its
// calls, or another inner entry (jump-table case, shared tail, loop head).
struct entry {
  u32 address;
  bool resume;
};
template <std::size_t N>
using entry_list = std::array<entry, N>;

}  // namespace kit

// The templates of every module's namespace (kit_gen/modules.h). kit_entries<F>: the inner
// entries a body declares (KIT_ENTRIES specialises it), one enumerator each besides F's own
// entry. kit_inner<F>: the table's inner entries of F, specialised by the generated header of
// the source that defines F's body.
#define KIT_MODULE_TEMPLATES                                                                 \
  template <typename F>                                                                     \
  struct kit_entries {                                                                      \
    static constexpr ::kit::entry_list<0> list{};                                           \
    enum placed : u32 { kit_function_entry = F::address };                                  \
  };                                                                                        \
  template <typename F>                                                                     \
  struct kit_inner {                                                                        \
    static_assert(sizeof(F) == 0,                                                           \
                  "no entry table for this body: name it by one of its table names in "     \
                  "KIT_BODY and KIT_BEGIN (or KIT_ENTER)");                                 \
  };

// A function or import stub: `fn` is its registered entry, `body` the translated code behind
// every entry of the function (the address it is entered at is the argument). The constants are
// enumerators, not static data members: debug information for 20,000 static members made every
// translation unit that includes a module's tags take seconds longer.
#define KIT_TAG_FUNCTION(N, A)                              \
  struct N {                                                \
    enum : u32 { address = A, module = KIT_M, primary = 1 }; \
    static void fn();                                       \
    static void body(u32 at);                               \
  };
// An inner entry (resume point, jump-table case, shared tail, loop head) of the function at O.
#define KIT_TAG_INNER(N, A, O)                                         \
  struct N {                                                           \
    enum : u32 { address = A, module = KIT_M, primary = 0, owner = O }; \
    static void fn();                                                  \
  };
