/*
 * Holds the global register record, its name table in guest_gpr order, and a whole-record clear
 * that also nulls chain_head.
 */
#include "host/core/guest_regs.h"

#include <cstring>

guest_register_file guest_regs;

const char* const GUEST_GPR_NAMES[32] = {
    "zero", "at", "v0", "v1", "a0", "a1", "a2", "a3", "t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7",
    "s0",   "s1", "s2", "s3", "s4", "s5", "s6", "s7", "t8", "t9", "k0", "k1", "gp", "sp", "fp", "ra",
};

void psp_regs_clear() { std::memset(&guest_regs, 0, sizeof guest_regs); }
