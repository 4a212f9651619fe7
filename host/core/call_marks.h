// The marks of calls without a site and the bodies that make them. Call number n of the body at
// F leaves the odd return address (F + 4 n) | 1, so one mark can be that of a call of any body
// below it: call 1500 of 0x08900100 and call 1308 of 0x08900400 leave the same word. Each such
// call therefore puts a row {F, n} into the program (CALL_MARK_ROW, which the translation kit's
// calls without a site use), and a report names a mark by the rows that give it.
#pragma once

#include <cstddef>
#include <span>

#include "host/core/types.h"

struct call_mark_row {
  u32 function;  // the body's own address
  u32 number;    // the call's number in it
};

// Where the call stands in a body: a row of constants in a section of the program's own, nothing
// run. An ELF program keeps them in "skql_call_marks", whose bounds the linker gives; other
// formats (Windows' PE, which has no section stack for the assembler to come back from) keep
// none, and their marks are named by the nearest body below them.
#if defined(__ELF__)
#define CALL_MARK_ROW(function, number)                                                               \
  asm(".pushsection skql_call_marks,\"a\",@progbits\n\t.balign 4\n\t.long %c0, %c1\n\t.popsection" \
      :                                                                                               \
      : "i"(function), "i"(number))
#else
#define CALL_MARK_ROW(function, number) static_cast<void>(0)
#endif

// Every row of the program, in no order; a body the compiler copied has its rows twice.
std::span<const call_mark_row> call_mark_rows();

// The calls whose mark `mark` is, among the rows of bodies that are registered now (an overlay's
// rows name nothing while another module holds its slot): written to out (at most `capacity`,
// by body address, each once); the count found, which may exceed capacity.
std::size_t call_marks_find(u32 mark, call_mark_row* out, std::size_t capacity);
