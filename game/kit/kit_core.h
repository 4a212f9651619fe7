// The translation kit: everything translated game code uses of the runtime. A translated
// function is one native body per guest function, entered at any of its registered guest
// entries; the macros of game/kit/kit.h perform the guest call, return and jump protocols so
// that a wrong translation fails to compile. Game code runs only on the CPU token holder.
//
// See docs/translation.md for the contract and an example of every construct.
//
// This header holds the kit's declarations, which the precompiled prelude carries; the body
// macros are in game/kit/kit.h, which is never precompiled: a compiler treats a precompiled
// header as a system header and would silence the warnings the body checks turn into errors.
#pragma once

#include "game/kit/tag.h"
#include "host/core/fpu.h"
#include "host/core/function_table.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/return_chain.h"
#include "host/core/types.h"
#include "host/core/vfpu.h"

#include <initializer_list>
#include <tuple>
#include <type_traits>

namespace kit {

// --- The call-site protocol. Each pushes a return frame expecting `return_address`, sets ra,
// calls, checks sp, pops, and answers true when an unwind is heading further out: the caller
// returns at once. A call whose callee the site names is written out at the site with the
// callee a template argument (call_body, call_fn), so the native call is direct: out of line,
// the helper's own call and its call through a pointer cost three times the protocol itself.
// The dispatch and import calls stay out of line (their probe and search would multiply the
// code of every site for little); so do the pointer forms, for callers that hold a pointer.
template <typename Call>
[[gnu::always_inline]] inline bool call_protocol(u32 return_address, u32 callee, Call call) {
  return_frame frame;
  const u32 sp_before = guest_regs.r[R_SP];
  psp_call_begin(frame, return_address);
  call();
  psp_check_sp_after_call(callee, sp_before, guest_regs.r[R_SP]);
  return psp_call_end(frame);
}
// The function-entry ring notes each function entered, by its own address (psp_func_enter),
// just before its body runs, by whatever enters it: the direct calls and tail calls at their
// sites, each registered entry (fn) in it. Not the body itself: the ring's counter loaded,
// bumped and stored at the top of the callee, right after the call instruction, cost a call
// about 2 ns in every form measured, and next to nothing before the call.
template <void (*Body)(u32)>
[[gnu::always_inline]] inline bool call_body(u32 return_address, u32 callee) {
  return call_protocol(return_address, callee, [callee] {
    psp_func_enter(callee);
    Body(callee);
  });
}
template <guest_fn Fn>
[[gnu::always_inline]] inline bool call_fn(u32 return_address, u32 callee) {
  return call_protocol(return_address, callee, [] { Fn(); });
}
// The pointer forms: `callee` is the function's own address, where `body` is entered.
bool call_direct(u32 return_address, u32 callee, void (*body)(u32));
bool call_entry(u32 return_address, u32 callee, guest_fn fn);
bool call_dispatch(u32 return_address, u32 target);
// A firmware import whose stub address the tables do not know: what the stub would do.
bool call_import(u32 return_address, u32 nid);

// A guest return through ra from `function`; sp_entry 0 skips the balance check (the body was
// entered at an inner entry, inside a frame it did not open). The common case, ra being what
// the innermost frame expects, stays inline; everything else is psp_return_check's.
void guest_return_slow(u32 function, u32 sp_entry);
inline void guest_return(u32 function, u32 sp_entry) {
  const return_frame* head = guest_regs.chain_head;
  if (head != nullptr && head->expected == guest_regs.r[R_RA]) [[likely]] {
    if (sp_entry != 0) psp_check_sp_at_return(function, sp_entry, guest_regs.r[R_SP]);
    return;
  }
  guest_return_slow(function, sp_entry);
}
// A jump to a computed address (switch and kind tables, a jr to a register).
void jump(u32 function, u32 sp_entry, u32 target);
void tail_direct(u32 function, u32 sp_entry, u32 callee, void (*body)(u32));
void tail_entry(u32 function, u32 sp_entry, u32 callee, guest_fn fn);
// The tail jumps of a named callee, at the site: the sp check, then a native tail call.
template <void (*Body)(u32)>
[[gnu::always_inline]] inline void tail_body(u32 function, u32 sp_entry, u32 callee) {
  if (sp_entry != 0) psp_check_sp_at_tail_jump(function, callee, sp_entry, guest_regs.r[R_SP]);
  psp_func_enter(callee);
  Body(callee);
}
template <guest_fn Fn>
[[gnu::always_inline]] inline void tail_fn(u32 function, u32 sp_entry, u32 callee) {
  if (sp_entry != 0) psp_check_sp_at_tail_jump(function, callee, sp_entry, guest_regs.r[R_SP]);
  Fn();
}
void tail_dispatch(u32 function, u32 sp_entry, u32 target);
void tail_import(u32 function, u32 sp_entry, u32 nid);

// Faults of the translation itself, reported (counted after a few lines) and survived.
void bad_entry(u32 function, u32 at);
void fell_off_end(u32 function);
// A placeholder body was reached: a function not translated yet. Reported like a dispatch miss,
// and like a miss it is no entry: the one noted on the way in is taken back.
void placeholder_reached(u32 function, u32 at, const char* name);
// An inner entry the table places before any function of its module.
void orphan_entry(u32 address);
// Tests only: a hook that may answer a placeholder's address (true: handled).
void set_placeholder_hook(bool (*hook)(u32 address));
u64 placeholder_count_reached();

// Faults of the game's own requests, reported at the request rather than where the damage
// shows. A destination is good when its span lies wholly inside guest memory and is not 0; a
// request into any other is reported with unmapped_destination: "skql: NAME from REQUESTER: WHAT
// WHICH (N bytes) into 0xDESTINATION, which is not mapped" (the first lines printed, the rest counted
// as "requests into unmapped guest memory"). `requester`: the return address of the request's call,
// named as reports name one ("call 3 of 0x088A2490"); `what` and `which` say what is asked ("member" 5544).
bool destination_mapped(u32 destination, u32 bytes);
void unmapped_destination(const char* name, u32 requester, u32 destination, u32 bytes, const char* what, u32 which);

// --- Compile-time checks against the module's entry table.
constexpr entry resume(u32 address) { return {address, true}; }
constexpr entry inner(u32 address) { return {address, false}; }
template <typename... E>
constexpr entry_list<sizeof...(E)> make_entries(E... e) {
  return {e...};
}

// A failing check calls one of these (not constexpr), so the compiler's message names the fault
// and shows the address in its "in constexpr expansion" note.
void entry_is_not_an_inner_entry_of_this_function_in_the_symbol_table(u32 address);
void entry_declared_twice(u32 address);
void symbol_table_lists_an_inner_entry_that_KIT_ENTRIES_omits(u32 address);
void function_is_not_a_function_of_this_module(u32 address);
void leaf_has_inner_entries_in_the_symbol_table_use_KIT_BEGIN(u32 address);

constexpr bool listed(const u32* table, u32 n, u32 address) {
  for (u32 i = 0; i < n; ++i) {
    if (table[i] == address) return true;
  }
  return false;
}

// `inner`/`n`: the table's inner entries of the function (kit_inner<F>).
template <std::size_t N>
constexpr bool check_body(u32 function, int module, int this_module, const entry_list<N>& list,
                          const u32* inner, u32 n) {
  if (module != this_module) function_is_not_a_function_of_this_module(function);
  for (std::size_t i = 0; i < N; ++i) {
    if (!listed(inner, n, list[i].address)) {
      entry_is_not_an_inner_entry_of_this_function_in_the_symbol_table(list[i].address);
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (list[j].address == list[i].address) entry_declared_twice(list[i].address);
    }
  }
  for (u32 r = 0; r < n; ++r) {
    bool declared = false;
    for (std::size_t i = 0; i < N; ++i) declared = declared || list[i].address == inner[r];
    if (!declared) symbol_table_lists_an_inner_entry_that_KIT_ENTRIES_omits(inner[r]);
  }
  return true;
}

constexpr bool check_leaf(u32 function, int module, int this_module, u32 inner_count) {
  if (module != this_module) function_is_not_a_function_of_this_module(function);
  if (inner_count != 0) leaf_has_inner_entries_in_the_symbol_table_use_KIT_BEGIN(function);
  return true;
}

template <std::size_t N>
constexpr bool declares(const entry_list<N>& list, u32 address) {
  for (std::size_t i = 0; i < N; ++i) {
    if (list[i].address == address) return true;
  }
  return false;
}

// --- Calls chosen by the callee's module: direct inside the module, dispatch across modules.
template <typename Self, typename F>
inline bool invoke(u32 return_address) {
  if constexpr (static_cast<u32>(F::module) != static_cast<u32>(Self::module)) {
    return call_dispatch(return_address, F::address);
  } else if constexpr (F::primary != 0) {
    return call_body<&F::body>(return_address, F::address);
  } else {
    return call_fn<&F::fn>(return_address, F::address);
  }
}

template <typename Self, typename F>
inline void tail(u32 sp_entry) {
  if constexpr (static_cast<u32>(F::module) != static_cast<u32>(Self::module)) {
    tail_dispatch(Self::address, sp_entry, F::address);
  } else if constexpr (F::primary != 0) {
    tail_body<&F::body>(Self::address, sp_entry, F::address);
  } else {
    tail_fn<&F::fn>(Self::address, sp_entry, F::address);
  }
}

template <typename Self, typename I>
inline bool invoke_import(u32 return_address) {
  if constexpr (I::has_stub) {
    return invoke<Self, typename I::stub>(return_address);
  } else {
    return call_import(return_address, I::nid);
  }
}

template <typename Self, typename I>
inline void tail_import_of(u32 sp_entry) {
  if constexpr (I::has_stub) {
    tail<Self, typename I::stub>(sp_entry);
  } else {
    tail_import(Self::address, sp_entry, I::nid);
  }
}

// The return address of a call whose site the tables do not give: odd, so no guest return or
// unwind can ever aim at it. Distinct per n within a function, not across functions (call n of
// F and call n - k of F + 4 k leave the same word): each call also leaves a row naming its body
// (KIT_NOADDR_NUMBER), by which the reports tell them apart.
constexpr u32 synthetic_return(u32 function, u32 n) { return (function + 4 * n) | 1u; }

// --- Guest frames and registers.
inline u32& reg(int r) { return guest_regs.r[r]; }
inline void frame_open(u32 size) { guest_regs.r[R_SP] -= size; }
inline void frame_close(u32 size) { guest_regs.r[R_SP] += size; }
inline void save(int r, u32 offset) { psp_store_u32(guest_regs.r[R_SP] + offset, guest_regs.r[r]); }
inline void restore(int r, u32 offset) { guest_regs.r[r] = psp_load_u32(guest_regs.r[R_SP] + offset); }

// A function's frame layout: its size and the registers it keeps there, each at its slot. One
// constant gives both the open (sp lowered, each register saved) and the close (each restored
// from the same slot, sp raised), so a save and its restore cannot name different slots:
//   constexpr kit::frame_layout FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
//   KIT_FRAME_OPEN(FRAME); ... KIT_FRAME_RETURN();
// The float registers the caller keeps (f20-f31) go in a layout as float_reg(n):
//   constexpr kit::frame_layout FRAME{32, {{R_RA, 12}, {kit::float_reg(20), 16}}};
// A layout that cannot be a frame fails to compile where it is written, naming what is wrong.
struct frame_slot {
  int reg = 0;
  u32 offset = 0;
};
// A float register's number in a layout: past the general registers, so one list holds both.
inline constexpr int FRAME_FLOAT_BASE = 64;
constexpr int float_reg(int n) { return FRAME_FLOAT_BASE + n; }
inline constexpr u32 FRAME_SLOTS_MAX = 23;  // ra, s0-s7, gp, fp, f20-f31
// Not constexpr on purpose: reaching one while a layout is built is the compile error.
void frame_layout_slot_outside_the_frame();
void frame_layout_slot_not_word_aligned();
void frame_layout_two_registers_share_a_slot();
void frame_layout_register_saved_twice();
void frame_layout_register_no_caller_keeps();
void frame_layout_size_not_word_aligned();
void frame_layout_does_not_save_the_register();
consteval bool caller_keeps(int r) {
  if (r >= FRAME_FLOAT_BASE) return r >= float_reg(20) && r <= float_reg(31);
  return r == R_RA || r == R_GP || r == R_FP || (r >= R_S0 && r <= R_S7);
}
struct frame_layout {
  u32 size = 0;
  u32 count = 0;
  frame_slot slots[FRAME_SLOTS_MAX] = {};
  consteval frame_layout(u32 frame_size, std::initializer_list<frame_slot> saved) : size(frame_size) {
    if (frame_size % 4 != 0) frame_layout_size_not_word_aligned();
    for (const frame_slot& s : saved) {
      if (!caller_keeps(s.reg)) frame_layout_register_no_caller_keeps();
      if (s.offset % 4 != 0) frame_layout_slot_not_word_aligned();
      if (s.offset >= frame_size) frame_layout_slot_outside_the_frame();
      for (u32 i = 0; i < count; ++i) {
        if (slots[i].offset == s.offset) frame_layout_two_registers_share_a_slot();
        if (slots[i].reg == s.reg) frame_layout_register_saved_twice();
      }
      slots[count++] = s;  // more than FRAME_SLOTS_MAX: an index past the array, refused too
    }
  }
};
// One slot's save and restore, a general register's word or a float register's.
[[gnu::always_inline]] inline void save_slot(const frame_slot& s) {
  if (s.reg >= FRAME_FLOAT_BASE) {
    psp_store_float(guest_regs.r[R_SP] + s.offset, guest_regs.f[s.reg - FRAME_FLOAT_BASE]);
  } else {
    save(s.reg, s.offset);
  }
}
[[gnu::always_inline]] inline void restore_slot(const frame_slot& s) {
  if (s.reg >= FRAME_FLOAT_BASE) {
    guest_regs.f[s.reg - FRAME_FLOAT_BASE] = psp_load_float(guest_regs.r[R_SP] + s.offset);
  } else {
    restore(s.reg, s.offset);
  }
}
// The open and close of one layout (KIT_FRAME_OPEN names it for the body's close forms).
template <frame_layout L>
struct frame {
  static constexpr const frame_layout& layout = L;
  [[gnu::always_inline]] static void open() {
    frame_open(L.size);
    for (u32 i = 0; i < L.count; ++i) save_slot(L.slots[i]);
  }
  [[gnu::always_inline]] static void close() {
    for (u32 i = 0; i < L.count; ++i) restore_slot(L.slots[i]);
    frame_close(L.size);
  }
  // The word the open saved for general register R (ra: the body's return address once a call
  // has set ra anew); a register the layout does not save fails to compile.
  template <int R>
  static u32 saved() {
    constexpr u32 offset = slot_of(R);
    return psp_load_u32(guest_regs.r[R_SP] + offset);
  }

 private:
  static consteval u32 slot_of(int r) {
    for (u32 i = 0; i < L.count; ++i) {
      if (L.slots[i].reg == r) return L.slots[i].offset;
    }
    frame_layout_does_not_save_the_register();
    return 0;
  }
};
// What a body's close forms find when it opened no frame with KIT_FRAME_OPEN.
template <bool never = false>
struct no_frame {
  static void close() {
    static_assert(never, "KIT_FRAME_CLOSE / KIT_FRAME_RETURN: the body opened no frame with KIT_FRAME_OPEN");
  }
};

// The argument registers in the order a call takes its word arguments: a0-a3, then t0-t3.
inline constexpr int ARGUMENT_REGISTERS[8] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
// The words a call takes past its eight register arguments, at the stack's first words (sp+0,
// sp+4, ...: the callee reads its ninth argument at its caller's sp): `kit::stacked(0)`, the last
// argument of a _WITH form, after all eight register words.
template <u32 N>
struct stacked_words {
  u32 words[N];
};
template <typename... W>
[[gnu::always_inline]] inline stacked_words<sizeof...(W)> stacked(W... words) {
  static_assert(sizeof...(W) > 0, "kit::stacked: no word to stack");
  static_assert(((std::is_integral_v<W> || std::is_enum_v<W>) && ...), "a stacked argument is an integer word");
  return {{static_cast<u32>(words)...}};
}
template <typename T>
inline constexpr bool is_stacked_words = false;
template <u32 N>
inline constexpr bool is_stacked_words<stacked_words<N>> = true;
template <typename... A>
[[gnu::always_inline]] inline void register_arguments(A... values) {
  static_assert(sizeof...(A) <= 8, "a call takes at most eight word arguments in registers");
  static_assert(((std::is_integral_v<A> || std::is_enum_v<A>) && ...),
                "a word argument is an integer (floats go in FPU registers; stacked words go last, in kit::stacked)");
  if constexpr (sizeof...(A) > 0) {
    const u32 words[] = {static_cast<u32>(values)...};
    for (u32 i = 0; i < sizeof...(A); ++i) guest_regs.r[ARGUMENT_REGISTERS[i]] = words[i];
  }
}
template <typename A0, typename A1, typename A2, typename A3, typename T0, typename T1, typename T2, typename T3,
          u32 N>
[[gnu::always_inline]] inline void register_and_stacked_arguments(A0 a0, A1 a1, A2 a2, A3 a3, T0 t0, T1 t1, T2 t2, T3 t3,
                                                                  stacked_words<N> stack) {
  register_arguments(a0, a1, a2, a3, t0, t1, t2, t3);
  for (u32 i = 0; i < N; ++i) psp_store_u32(guest_regs.r[R_SP] + 4 * i, stack.words[i]);
}
// Sets the argument registers of a call from its word arguments, and stores its stacked words
// when the last argument is kit::stacked(...). Every value is read before any register or word is
// written, as a list of arguments reads: `arguments(kit::reg(R_A1), kit::reg(R_A0))` swaps the
// two. A float argument goes in an FPU register, not here.
template <typename... A>
[[gnu::always_inline]] inline void arguments(A... values) {
  if constexpr (sizeof...(A) > 0 && is_stacked_words<std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>>) {
    static_assert(sizeof...(A) == 9, "kit::stacked follows all eight register arguments (a0-a3, t0-t3)");
    register_and_stacked_arguments(values...);
  } else {
    register_arguments(values...);
  }
}
// A computed call's target, with its arguments set after the target was read.
template <typename... A>
[[gnu::always_inline]] inline u32 target_with_arguments(u32 target, A... values) {
  arguments(values...);
  return target;
}

// --- Guest arithmetic: u32 throughout; these are the operations plain C++ gets wrong.
inline u32 sll(u32 x, u32 n) { return x << (n & 31); }
inline u32 srl(u32 x, u32 n) { return x >> (n & 31); }
inline u32 sra(u32 x, u32 n) { return static_cast<u32>(static_cast<s32>(x) >> (n & 31)); }
inline u32 sext8(u32 x) { return static_cast<u32>(static_cast<s32>(static_cast<s8>(x))); }
inline u32 sext16(u32 x) { return static_cast<u32>(static_cast<s32>(static_cast<s16>(x))); }
inline u32 slt(u32 a, u32 b) { return static_cast<s32>(a) < static_cast<s32>(b) ? 1u : 0u; }
inline u32 sltu(u32 a, u32 b) { return a < b ? 1u : 0u; }
// Wrap-safe arithmetic with a signed reading: the guest's addu, subu and mul wrap modulo 2^32,
// which u32 does and s32 (undefined on overflow) does not. s32 values pass in unchanged (they
// convert modulo 2^32); as_signed reads a result signed where it is compared or widened.
constexpr u32 add(u32 a, u32 b) { return a + b; }
constexpr u32 sub(u32 a, u32 b) { return a - b; }
constexpr u32 mul(u32 a, u32 b) { return a * b; }  // the low word, the same signed or not
constexpr u32 neg(u32 a) { return 0u - a; }
constexpr s32 as_signed(u32 a) { return static_cast<s32>(a); }
// div / divu into lo and hi, with the hardware's answers for a zero divisor and overflow.
inline void div(u32 a, u32 b) { mips_div_helper(static_cast<s32>(a), static_cast<s32>(b)); }
inline void divu(u32 a, u32 b) {
  if (b == 0) {
    guest_regs.lo = 0xFFFFFFFFu;
    guest_regs.hi = a;
    return;
  }
  guest_regs.lo = a / b;
  guest_regs.hi = a % b;
}
inline void mult(u32 a, u32 b) {
  const s64 p = static_cast<s64>(static_cast<s32>(a)) * static_cast<s32>(b);
  guest_regs.lo = static_cast<u32>(p);
  guest_regs.hi = static_cast<u32>(static_cast<u64>(p) >> 32);
}
inline void multu(u32 a, u32 b) {
  const u64 p = static_cast<u64>(a) * b;
  guest_regs.lo = static_cast<u32>(p);
  guest_regs.hi = static_cast<u32>(p >> 32);
}
// div.s: the IEEE quotient, so a zero divisor gives the guest's infinity (or NaN for 0 / 0), never
// a guarded value; no step of the guest's tests for it.
inline f32 div_s(f32 a, f32 b) { return a / b; }
// Float to word conversions: NaN and values outside the 32-bit range give 0x7FFFFFFF, as the
// guest FPU does (a C++ conversion of those is undefined). trunc.w.s rounds toward zero,
// round.w.s to nearest (ties to even), ceil.w.s up, floor.w.s down, and cvt.w.s by the FPU's
// rounding mode (fcr31 bits 0-1).
inline bool word_invalid(f32 x) { return !(x > -2147483904.0f && x < 2147483648.0f); }
inline u32 trunc_w(f32 x) {
  if (word_invalid(x)) return 0x7FFFFFFFu;
  return static_cast<u32>(static_cast<s32>(x));
}
inline u32 round_w(f32 x) {
  if (word_invalid(x)) return 0x7FFFFFFFu;
  const u32 t = trunc_w(x);
  const f32 rest = x - static_cast<f32>(as_signed(t));  // exact
  if (rest > 0.5f || (rest == 0.5f && (t & 1) != 0)) return t + 1;
  if (rest < -0.5f || (rest == -0.5f && (t & 1) != 0)) return t - 1;
  return t;
}
inline u32 floor_w(f32 x) {
  if (word_invalid(x)) return 0x7FFFFFFFu;
  const u32 t = trunc_w(x);
  return static_cast<f32>(as_signed(t)) > x ? t - 1 : t;
}
inline u32 ceil_w(f32 x) {
  if (word_invalid(x)) return 0x7FFFFFFFu;
  const u32 t = trunc_w(x);
  return static_cast<f32>(as_signed(t)) < x ? t + 1 : t;
}
inline u32 cvt_w(f32 x) {
  switch (guest_regs.fcr31 & 3) {
    case 0: return round_w(x);
    case 1: return trunc_w(x);
    case 2: return ceil_w(x);
    default: return floor_w(x);
  }
}
// c.cond.s: the result goes to the FPU condition bit that bc1t/bc1f test.
inline void fpu_compare(u32 condition, f32 fs, f32 ft) {
  if (psp_fpu_compare(condition, fs, ft)) {
    guest_regs.fcr31 |= FPU_CONDITION_BIT;
  } else {
    guest_regs.fcr31 &= ~FPU_CONDITION_BIT;
  }
}
inline bool fpu_condition() { return (guest_regs.fcr31 & FPU_CONDITION_BIT) != 0; }

}  // namespace kit
