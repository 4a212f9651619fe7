// The guest register file: one global record that translated code addresses by fixed offsets.
// Only the host thread that holds the CPU token reads or writes it; a thread switch saves and
// restores all 808 bytes.
#pragma once

#include <cstddef>

#include "host/core/types.h"

struct return_frame;

// General register indices, in the guest's own order.
enum guest_gpr : int {
  R_ZERO, R_AT, R_V0, R_V1, R_A0, R_A1, R_A2, R_A3,
  R_T0, R_T1, R_T2, R_T3, R_T4, R_T5, R_T6, R_T7,
  R_S0, R_S1, R_S2, R_S3, R_S4, R_S5, R_S6, R_S7,
  R_T8, R_T9, R_K0, R_K1, R_GP, R_SP, R_FP, R_RA,
};

struct guest_register_file {
  u32 r[32];                 // r0..r31
  u32 hi;
  u32 lo;
  u32 pc;                    // nothing keeps it current; stays 0
  f32 f[32];                 // FPU f0..f31
  u32 fcr31;                 // FPU control and status; the compare result lives in bit 23
  f32 v[128];                // VFPU bank, slot order
  u32 vfpu_cc;               // VFPU condition bits
  u32 reserved_788;
  return_frame* chain_head;  // innermost frame of the shadow return chain
  u32 unwind_target;         // guest address a native unwind is heading for, 0 when none
  u32 reserved_804;
};

static_assert(sizeof(guest_register_file) == 808);
static_assert(offsetof(guest_register_file, r) + 4 * R_V0 == 8);
static_assert(offsetof(guest_register_file, r) + 4 * R_V1 == 12);
static_assert(offsetof(guest_register_file, r) + 4 * R_A0 == 16);
static_assert(offsetof(guest_register_file, r) + 4 * R_T0 == 32);
static_assert(offsetof(guest_register_file, r) + 4 * R_GP == 112);
static_assert(offsetof(guest_register_file, r) + 4 * R_SP == 116);
static_assert(offsetof(guest_register_file, r) + 4 * R_RA == 124);
static_assert(offsetof(guest_register_file, hi) == 128);
static_assert(offsetof(guest_register_file, lo) == 132);
static_assert(offsetof(guest_register_file, pc) == 136);
static_assert(offsetof(guest_register_file, f) == 140);
static_assert(offsetof(guest_register_file, fcr31) == 268);
static_assert(offsetof(guest_register_file, v) == 272);
static_assert(offsetof(guest_register_file, vfpu_cc) == 784);
static_assert(offsetof(guest_register_file, chain_head) == 792);
static_assert(offsetof(guest_register_file, unwind_target) == 800);

extern guest_register_file guest_regs;

// Register names as messages print them, in index order.
extern const char* const GUEST_GPR_NAMES[32];

// Zeroes all 808 bytes of guest_regs.
void psp_regs_clear();
