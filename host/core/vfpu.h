// The VFPU routines translated code calls, one per VFPU instruction. Arguments are the
// instruction's register fields (7-bit register numbers), element counts 1-4, operation codes
// and immediates as plain integers; results land in the bank and condition word of guest_regs.
// Every operation consumes the process-wide s, t and d prefixes. Only with the CPU token.
#pragma once

#include "host/core/types.h"

// Loads and stores (lv.s, sv.s, lv.q, sv.q); they ignore the prefixes.
void psp_vfpu_lv_s(u32 reg, u32 address);
void psp_vfpu_sv_s(u32 reg, u32 address);
void psp_vfpu_lv_q(u32 reg, u32 address);
void psp_vfpu_sv_q(u32 reg, u32 address);

// mfv/mfvc and mtv/mtvc: 0-127 the single registers, 128-130 the s, t, d prefixes, 131 the
// condition word, 135 the revision word.
u32 psp_vfpu_read_reg(u32 number);
void psp_vfpu_write_reg(u32 number, u32 value);

// vpfxs, vpfxt, vpfxd: which 0 = s, 1 = t, 2 = d.
void psp_vfpu_set_prefix(u32 which, u32 word);

// vfim, viim: an immediate float into one register, without the destination prefix.
void psp_vfpu_set_single(u32 reg, f32 value);

// Element-wise and reducing two-operand operations.
void psp_vfpu_vadd(u32 vd, u32 vs, u32 vt, u32 size);
void psp_vfpu_vsub(u32 vd, u32 vs, u32 vt, u32 size);
void psp_vfpu_vmul(u32 vd, u32 vs, u32 vt, u32 size);
void psp_vfpu_vdiv(u32 vd, u32 vs, u32 vt, u32 size);
void psp_vfpu_vmin(u32 vd, u32 vs, u32 vt, u32 size);
void psp_vfpu_vmax(u32 vd, u32 vs, u32 vt, u32 size);
void psp_vfpu_vsge(u32 vd, u32 vs, u32 vt, u32 size);
void psp_vfpu_vslt(u32 vd, u32 vs, u32 vt, u32 size);
void psp_vfpu_vscl(u32 vd, u32 vs, u32 vt, u32 size);
void psp_vfpu_vdot(u32 vd, u32 vs, u32 vt, u32 size);
void psp_vfpu_vhdp(u32 vd, u32 vs, u32 vt, u32 size);
void psp_vfpu_vdet(u32 vd, u32 vs, u32 vt, u32 size);
void psp_vfpu_vcrs(u32 vd, u32 vs, u32 vt, u32 size);
void psp_vfpu_vcrsp(u32 vd, u32 vs, u32 vt, u32 size);

// One-operand operations.
void psp_vfpu_vfad(u32 vd, u32 vs, u32 size);
void psp_vfpu_vocp(u32 vd, u32 vs, u32 size);
void psp_vfpu_vsgn(u32 vd, u32 vs, u32 size);
// Operation codes 0-19: mov, abs, neg, zero, one, rcp, rsq, sqrt, sin, cos, exp2, log2, sat0,
// sat1, nrcp, nsin, rexp2, asin, f2iz, i2f.
void psp_vfpu_vunary(u32 op, u32 vd, u32 vs, u32 size);
// Operation codes 18 vf2iz, 19 vi2f, 20 vf2in, 21 vf2iu, 22 vf2id; scale is the 5-bit field.
void psp_vfpu_vcvt(u32 op, u32 vd, u32 vs, u32 size, u32 scale);

// Condition codes 0-15; sets bits 0..size-1, any (bit 4) and all (bit 5) of the condition word.
void psp_vfpu_vcmp(u32 condition, u32 vs, u32 vt, u32 size);
// The raw instruction word carries the condition selector (bits 16-18) and sense (bit 19).
void psp_vfpu_vcmov(u32 vd, u32 vs, u32 size, u32 word);
// imm: bits 0-1 cosine element, bits 2-3 sine element, bit 4 negated sine.
void psp_vfpu_vrot(u32 vd, u32 vs, u32 size, u32 imm);
void psp_vfpu_vidt(u32 vd, u32 size);
void psp_vfpu_vcst(u32 vd, u32 index, u32 size);

// Matrix operations; they ignore and clear the prefixes.
void psp_vfpu_vmidt(u32 vd, u32 size);
void psp_vfpu_vmmov(u32 vd, u32 vs, u32 size);
void psp_vfpu_vmmul(u32 vd, u32 vs, u32 vt, u32 size);
void psp_vfpu_vmscl(u32 vd, u32 vs, u32 vt, u32 size);
// size_code: matrix size in bits 4-6 (or bits 0-2 when those are 0), vector size in bits 0-2.
void psp_vfpu_vtfm(u32 vd, u32 vm, u32 vt, u32 size_code);
