// The translation kit's body macros (see game/kit/kit_core.h for the rest of the kit and
// docs/translation.md for the contract). Never part of a precompiled header: the checks at
// KIT_END are warnings made errors, which a compiler silences in macros of system headers.
#pragma once

#include "game/kit/kit_core.h"
#include "host/core/call_marks.h"

// ---------------------------------------------------------------------------------------------
// Function bodies. KIT_BODY(F) { KIT_BEGIN(F); ... KIT_END(); } for a function with calls or
// inner entries; KIT_BODY(F) { KIT_ENTER(F); ... KIT_RETURN(); } for a leaf. A body does not
// note its own entry in the function-entry ring: whatever enters it does, just before (see
// kit::call_body).

// The inner entries of F (resume points after its calls and its other registered entries),
// each `resume(0x........)` or `inner(0x........)` with a literal address. They must be exactly
// the table's inner entries of F (checked at KIT_BEGIN), and the body must place each of them
// exactly once, by KIT_LABEL or as the resume of a call (checked at KIT_END: an entry never
// placed is reported as "enumeration value 'entry_0x..._of_F_is_never_placed' not handled").
#define KIT_ENTRIES(F, ...)                                    \
  template <>                                                  \
  struct kit_entries<F> {                                      \
    static constexpr auto list = [] {                          \
      using ::kit::inner;                                      \
      using ::kit::resume;                                     \
      return ::kit::make_entries(__VA_ARGS__);                 \
    }();                                                       \
    enum placed : u32 {                                        \
      kit_function_entry = F::address,                         \
      KIT_FOR_EACH(KIT_ENTRY_ENUMERATOR, F, __VA_ARGS__)       \
    };                                                         \
  }

// The preprocessor's loop over a list (up to 1024 elements): m(x, element) for each element.
#define KIT_PARENS ()
#define KIT_EXPAND(...) KIT_EXPAND4(KIT_EXPAND4(KIT_EXPAND4(KIT_EXPAND4(__VA_ARGS__))))
#define KIT_EXPAND4(...) KIT_EXPAND3(KIT_EXPAND3(KIT_EXPAND3(KIT_EXPAND3(__VA_ARGS__))))
#define KIT_EXPAND3(...) KIT_EXPAND2(KIT_EXPAND2(KIT_EXPAND2(KIT_EXPAND2(__VA_ARGS__))))
#define KIT_EXPAND2(...) KIT_EXPAND1(KIT_EXPAND1(KIT_EXPAND1(KIT_EXPAND1(__VA_ARGS__))))
#define KIT_EXPAND1(...) KIT_EXPAND0(KIT_EXPAND0(KIT_EXPAND0(KIT_EXPAND0(__VA_ARGS__))))
#define KIT_EXPAND0(...) __VA_ARGS__
#define KIT_FOR_EACH(m, x, ...) __VA_OPT__(KIT_EXPAND(KIT_FOR_EACH_STEP(m, x, __VA_ARGS__)))
#define KIT_FOR_EACH_STEP(m, x, e, ...) m(x, e) __VA_OPT__(KIT_FOR_EACH_AGAIN KIT_PARENS(m, x, __VA_ARGS__))
#define KIT_FOR_EACH_AGAIN() KIT_FOR_EACH_STEP

// One enumerator per declared entry, named after it; the body's switch runs on this type with
// -Wswitch-enum an error, so an entry no case label places fails the build by its name.
#define KIT_ENTRY_ADDRESS_resume(A) A
#define KIT_ENTRY_ADDRESS_inner(A) A
#define KIT_ENTRY_ENUMERATOR(F, e) KIT_ENTRY_ENUMERATOR_AT(F, KIT_ENTRY_ADDRESS_##e)
#define KIT_ENTRY_ENUMERATOR_AT(F, A) KIT_ENTRY_ENUMERATOR_NAMED(F, A)
#define KIT_ENTRY_ENUMERATOR_NAMED(F, A) entry_##A##_of_##F##_is_never_placed = A,

#define KIT_BODY(F) void F::body([[maybe_unused]] u32 kit_at)

// The body's switch runs on its declared entries (see KIT_ENTRIES); each NOADDR number is a
// label of the body, so one number used twice is a duplicate label, and a row of the program's
// call marks (host/core/call_marks.h), by which a report names the call a mark stands for.
#define KIT_ENTRY_SWITCH(F) static_cast<kit_entries<F>::placed>(kit_at)
#define KIT_NOADDR_NUMBER(n)                  \
  kit_noaddr_##n : __attribute__((unused)); \
  CALL_MARK_ROW(kit_self::address, (n));

#define KIT_BEGIN(F)                                                                            \
  using kit_self = F;                                                                           \
  static_assert(::kit::check_body(F::address, F::module, KIT_MODULE_ID, kit_entries<F>::list, \
                                  kit_inner<F>::list, kit_inner<F>::count));                    \
  const u32 kit_sp_entry = kit_at == F::address ? ::guest_regs.r[::R_SP]                      \
                                                 : ::psp_inner_entry_balance(kit_at, ::guest_regs.r[::R_SP]); \
  _Pragma("GCC diagnostic push");                                                               \
  _Pragma("GCC diagnostic error \"-Wswitch-enum\"");                                            \
  switch (KIT_ENTRY_SWITCH(F)) {                                                                \
    default:                                                                                    \
      ::kit::bad_entry(F::address, kit_at);                                                     \
      return;                                                                                   \
    case F::address:

#define KIT_END()                     \
  }                                   \
  _Pragma("GCC diagnostic pop");      \
  ::kit::fell_off_end(kit_self::address)

#define KIT_ENTER(F)                                                                              \
  using kit_self = F;                                                                             \
  static_assert(::kit::check_leaf(F::address, F::module, KIT_MODULE_ID, kit_inner<F>::count));   \
  const u32 kit_sp_entry = ::guest_regs.r[::R_SP]

// A guest call (jal or jalr) at guest address P; execution resumes at P + 8, also when the
// function is entered there.
#define KIT_CALL(P, F)                                                                          \
  do {                                                                                          \
    static_assert(::kit::declares(kit_entries<kit_self>::list, (P) + 8u),                     \
                  "KIT_CALL: the resume entry P+8 is not declared in KIT_ENTRIES");             \
    if (::kit::invoke<kit_self, F>((P) + 8u)) return;                                          \
    [[fallthrough]];                                                                            \
    case (P) + 8u:;                                                                             \
  } while (0)

// A call whose site no table gives: no resume entry, an odd synthetic return address (n, a
// literal number, tells the calls of one body apart). Each number is a label of the body, so a
// number used twice in one body is a "duplicate label 'kit_noaddr_n'" error. Greppable on
// purpose: each one is a gap in the tables.

#define KIT_CALL_NOADDR(n, F)                                                                   \
  do {                                                                                          \
    KIT_NOADDR_NUMBER(n)                                                                        \
    if (::kit::invoke<kit_self, F>(::kit::synthetic_return(kit_self::address, (n)))) return;    \
  } while (0)

// A call to a computed target (jalr through a register, a virtual table, a code address read
// from game data): always by dispatch.
#define KIT_CALL_TO(P, target)                                                                  \
  do {                                                                                          \
    static_assert(::kit::declares(kit_entries<kit_self>::list, (P) + 8u),                     \
                  "KIT_CALL_TO: the resume entry P+8 is not declared in KIT_ENTRIES");          \
    if (::kit::call_dispatch((P) + 8u, (target))) return;                                       \
    [[fallthrough]];                                                                            \
    case (P) + 8u:;                                                                             \
  } while (0)

#define KIT_CALL_TO_NOADDR(n, target)                                                           \
  do {                                                                                          \
    KIT_NOADDR_NUMBER(n)                                                                        \
    if (::kit::call_dispatch(::kit::synthetic_return(kit_self::address, (n)), (target))) return; \
  } while (0)

// A firmware call through the main executable's import stub (or, where the tables do not know
// the stub, what it would do). NAME is the firmware function's name in game/imports.tsv.
#define KIT_IMPORT(P, NAME)                                                                     \
  do {                                                                                          \
    static_assert(::kit::declares(kit_entries<kit_self>::list, (P) + 8u),                     \
                  "KIT_IMPORT: the resume entry P+8 is not declared in KIT_ENTRIES");           \
    if (::kit::invoke_import<kit_self, ::game::imports::NAME>((P) + 8u)) return;                \
    [[fallthrough]];                                                                            \
    case (P) + 8u:;                                                                             \
  } while (0)

#define KIT_IMPORT_NOADDR(n, NAME)                                                              \
  do {                                                                                          \
    KIT_NOADDR_NUMBER(n)                                                                        \
    if (::kit::invoke_import<kit_self, ::game::imports::NAME>(                                  \
            ::kit::synthetic_return(kit_self::address, (n))))                                   \
      return;                                                                                   \
  } while (0)

// A registered inner entry that is not a resume point: a jump-table case, a shared tail, a loop
// head other code enters. KIT_LABEL(A, B, ...) places several entries the guest makes one
// point (nothing of the guest's runs between them); two KIT_LABELs in a row are refused by
// tools/check_game_sources.py, since entering at the second would re-run what lies between.
#define KIT_LABEL(...)                                 \
  KIT_FOR_EACH(KIT_LABEL_DECLARED, _, __VA_ARGS__)     \
  [[fallthrough]];                                     \
  KIT_FOR_EACH(KIT_LABEL_CASE, _, __VA_ARGS__)
#define KIT_LABEL_DECLARED(unused, A)                                 \
  static_assert(::kit::declares(kit_entries<kit_self>::list, (A)),   \
                "KIT_LABEL: the entry is not declared in KIT_ENTRIES");
#define KIT_LABEL_CASE(unused, A) case (A):

// jr ra.
#define KIT_RETURN()                                          \
  do {                                                        \
    ::kit::guest_return(kit_self::address, kit_sp_entry);     \
    return;                                                   \
  } while (0)

// jr to a computed address (a switch table's word, a code address read from game data).
#define KIT_JUMP(target)                                      \
  do {                                                        \
    ::kit::jump(kit_self::address, kit_sp_entry, (target));   \
    return;                                                   \
  } while (0)

// j into another function (a tail call): ra is left as it is.
#define KIT_TAIL(F)                                           \
  do {                                                        \
    ::kit::tail<kit_self, F>(kit_sp_entry);                   \
    return;                                                   \
  } while (0)

#define KIT_TAIL_IMPORT(NAME)                                                \
  do {                                                                       \
    ::kit::tail_import_of<kit_self, ::game::imports::NAME>(kit_sp_entry);    \
    return;                                                                  \
  } while (0)

// ---------------------------------------------------------------------------------------------
// Frames: one layout constant (kit::frame_layout, in kit_core.h) opens and closes the frame.
// KIT_FRAME_OPEN(L) lowers sp and saves L's registers at L's slots, and names L for the body: the
// close forms take no layout, they restore what the open saved, so the two cannot disagree. The
// open stands in the body's own block (not inside an if), before every close that needs it; a
// close in a body that opened no frame this way fails to compile. A close split by the routine's
// entries has its parts (KIT_FRAME_RELOAD_RA() and the others, game/kit/split_frame_close.h),
// which read the same open; in such a body kit:: names the kit but for the split parts that take
// a layout, so that `kit::frame_reload_ra<OTHER>()` cannot restore slots the open never saved.
#define KIT_FRAME_OPEN(L)                  \
  using kit_frame = ::kit::frame<(L)>;     \
  namespace kit = ::kit_frame_opened;      \
  kit_frame::open()
// Restores the saved registers and raises sp (before a tail call, or a return written apart).
#define KIT_FRAME_CLOSE() kit_frame::close()
// The close and jr ra.
#define KIT_FRAME_RETURN() \
  do {                     \
    kit_frame::close();    \
    KIT_RETURN();          \
  } while (0)

// Calls with their word arguments: a0-a3, then t0-t3, every value read before any register is
// set (see kit::arguments); a call that takes words on the stack too ends its list with them,
// after all eight register words: KIT_CALL_NOADDR_WITH(1, F, a0, a1, a2, a3, t0, t1, t2, t3,
// kit::stacked(0)). The call itself is the named form's (its resume entry, or its number).
#define KIT_CALL_WITH(P, F, ...)             \
  do {                                       \
    ::kit::arguments(__VA_ARGS__);           \
    KIT_CALL(P, F);                          \
  } while (0)
#define KIT_CALL_NOADDR_WITH(n, F, ...)      \
  do {                                       \
    ::kit::arguments(__VA_ARGS__);           \
    KIT_CALL_NOADDR(n, F);                   \
  } while (0)
// The target is read before any argument register is set.
#define KIT_CALL_TO_WITH(P, target, ...) KIT_CALL_TO(P, ::kit::target_with_arguments((target), __VA_ARGS__))
#define KIT_CALL_TO_NOADDR_WITH(n, target, ...) \
  KIT_CALL_TO_NOADDR(n, ::kit::target_with_arguments((target), __VA_ARGS__))
#define KIT_IMPORT_WITH(P, NAME, ...)        \
  do {                                       \
    ::kit::arguments(__VA_ARGS__);           \
    KIT_IMPORT(P, NAME);                     \
  } while (0)
#define KIT_IMPORT_NOADDR_WITH(n, NAME, ...) \
  do {                                       \
    ::kit::arguments(__VA_ARGS__);           \
    KIT_IMPORT_NOADDR(n, NAME);              \
  } while (0)
#define KIT_TAIL_WITH(F, ...)                \
  do {                                       \
    ::kit::arguments(__VA_ARGS__);           \
    KIT_TAIL(F);                             \
  } while (0)

// What the close forms find in a body without KIT_FRAME_OPEN (a refusal, see kit::no_frame).
using kit_frame = ::kit::no_frame<>;

// What kit:: names in a body after KIT_FRAME_OPEN: the whole kit, but the split-close parts that
// take a layout, which refuse (the body's own parts, KIT_FRAME_RELOAD_RA() and the others, read
// its open). They stay for a body whose frame a helper opened through kit::frame<L>::open().
namespace kit_frame_opened {
using namespace ::kit;
template <::kit::frame_layout>
inline constexpr bool layout_named_apart = false;
#define KIT_FRAME_NAMED_APART(part)                                                               \
  template <::kit::frame_layout L>                                                                \
  void part() {                                                                                   \
    static_assert(layout_named_apart<L>, "kit::" #part "<L>: the body opened its frame with "    \
                  "KIT_FRAME_OPEN, so its close parts take no layout (KIT_FRAME_RELOAD_RA() and the others)"); \
  }
KIT_FRAME_NAMED_APART(frame_reload_ra)
KIT_FRAME_NAMED_APART(frame_restore_after_ra)
KIT_FRAME_NAMED_APART(frame_release)
KIT_FRAME_NAMED_APART(frame_close_after_ra)
#undef KIT_FRAME_NAMED_APART
}  // namespace kit_frame_opened
