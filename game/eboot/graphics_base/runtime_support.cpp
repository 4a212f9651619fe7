// The game's run-time support for objects and modules: operator delete and arrays of class
// objects, the exception base class, the static destructor chain and initialiser tables,
// pointer-to-member records, the terminate and unexpected handlers, packed numbers and caught
// objects, and the overlay post-load step with the main executable's static set-up and exit.
// Only with the CPU token.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/overlay_image_header.h"

#include "game/eboot/graphics_base/destructor.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 DESTROY_ONLY = 0xFFFFFFFF;

// Partial-construction record of array_construct, in its frame.
constexpr u32 AC_BASE = 44, AC_SIZE = 48, AC_COUNT = 52, AC_DESTRUCTOR = 56, AC_DONE = 60;

}  // namespace

// 0x0890bfa4 operator_delete: a0 pointer or 0; freed through the run-time library. A 48-byte
// frame with fp, which holds the frame across the call.
constexpr kit::frame_layout OPERATOR_DELETE_FRAME{48, {{R_RA, 12}, {R_FP, 8}}};
KIT_BODY(operator_delete) {
  KIT_BEGIN(operator_delete);
  KIT_FRAME_OPEN(OPERATOR_DELETE_FRAME);
  reg(R_FP) = reg(R_SP);
  KIT_CALL_NOADDR(1, libc_free);
  reg(R_SP) = reg(R_FP);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0890bec0 array_construct: a0 base, a1 constructor, a2 destructor or 0, a3 element size, t0
// count; the elements built first to last, and on the way out the built ones destroyed last to
// first if construction stopped short. The element in s0, the constructor in s1, the number
// built in s2, the element size in s3; the record at sp+44.
constexpr kit::frame_layout ARRAY_CONSTRUCT_FRAME{64, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(array_construct) {
  KIT_BEGIN(array_construct);
  KIT_FRAME_OPEN(ARRAY_CONSTRUCT_FRAME);
  psp_store_u32(reg(R_SP) + AC_BASE, reg(R_A0));
  psp_store_u32(reg(R_SP) + AC_SIZE, reg(R_A3));
  psp_store_u32(reg(R_SP) + AC_COUNT, reg(R_T0));
  psp_store_u32(reg(R_SP) + AC_DESTRUCTOR, reg(R_A2));
  psp_store_u32(reg(R_SP) + AC_DONE, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S3) = reg(R_A3);
  for (reg(R_S2) = 0; reg(R_S2) < psp_load_u32(reg(R_SP) + AC_COUNT);) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    KIT_CALL_TO_NOADDR(1, reg(R_S1));
    reg(R_S0) += reg(R_S3);
    reg(R_S2) += 1;
    psp_store_u32(reg(R_SP) + AC_DONE, reg(R_S2));
  }
  if (psp_load_u32(reg(R_SP) + AC_DONE) < psp_load_u32(reg(R_SP) + AC_COUNT) &&
      psp_load_u32(reg(R_SP) + AC_DESTRUCTOR) != 0) {
    reg(R_S0) = psp_load_u32(reg(R_SP) + AC_BASE) + psp_load_u32(reg(R_SP) + AC_SIZE) * psp_load_u32(reg(R_SP) + AC_DONE);
    while (psp_load_u32(reg(R_SP) + AC_DONE) != 0) {
      reg(R_S0) -= psp_load_u32(reg(R_SP) + AC_SIZE);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = DESTROY_ONLY;
      KIT_CALL_TO_NOADDR(2, psp_load_u32(reg(R_SP) + AC_DESTRUCTOR));
      psp_store_u32(reg(R_SP) + AC_DONE, psp_load_u32(reg(R_SP) + AC_DONE) - 1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0890be54 array_destroy: a0 base, a1 destructor, a2 element size, a3 count; last to first,
// each with -1. The element in s0, the destructor in s1, the size in s2, the count in s3.
constexpr kit::frame_layout ARRAY_DESTROY_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_BODY(array_destroy) {
  KIT_BEGIN(array_destroy);
  if (reg(R_A3) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(ARRAY_DESTROY_FRAME);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S0) = reg(R_A0) + reg(R_A2) * reg(R_A3) - reg(R_A2);
  for (;;) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = DESTROY_ONLY;
    KIT_CALL_TO_NOADDR(1, reg(R_S1));
    reg(R_S3) -= 1;
    if (reg(R_S3) == 0) break;
    reg(R_S0) -= reg(R_S2);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0890be00 exception_base_destruct: a0 object or 0, a1 flags; the base table back, freed
// when the signed low half of a1 is above 0; v0 = a0 (s0, in a 16-byte frame).
GAME_DESTRUCTOR_BODY(exception_base_destruct, psp_store_u32(reg(R_S0), EXCEPTION_BASE_VTABLE), operator_delete)

// 0x0890be48 exception_base_message: v0 the base class's text.
KIT_BODY(exception_base_message) {
  KIT_ENTER(exception_base_message);
  reg(R_V0) = EXCEPTION_BASE_TEXT;
  KIT_RETURN();
}

// 0x0890bfc8 halt_forever: a branch to itself. The thread spins where it stands and keeps the CPU,
// so the run goes on only until the host's time limit ends it, as the console stays hung here.
// (The read is volatile only so that the loop is one the compiler must keep.)
KIT_BODY(halt_forever) {
  KIT_ENTER(halt_forever);
  volatile u32 spin = kit_self::address;  // the address it branches to
  for (;;) (void)spin;
}

// 0x0890c2fc run_function_table: a0 start, a1 end, a2 and a3 the module's exception index
// table; every initialiser in ascending order by dispatch, then the table registered. The
// cursor in s0, a3 in s1, a2 in s2, the end in s3.
constexpr kit::frame_layout RUN_FUNCTION_TABLE_FRAME{32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(run_function_table) {
  KIT_BEGIN(run_function_table);
  KIT_FRAME_OPEN(RUN_FUNCTION_TABLE_FRAME);
  reg(R_S3) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S1) = reg(R_A3);
  for (reg(R_S0) = reg(R_A0); reg(R_S0) < reg(R_S3); reg(R_S0) += 4) {
    KIT_CALL_TO_NOADDR(1, psp_load_u32(reg(R_S0)));
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, exception_table_register);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0890c2d8 register_static_destructor: a0 object, a1 destructor, a2 record; the record at the
// head of the chain; v0 = a0.
KIT_BODY(register_static_destructor) {
  KIT_ENTER(register_static_destructor);
  psp_store_u32(reg(R_A2), psp_load_u32(STATIC_CHAIN_HEAD));
  psp_store_u32(reg(R_A2) + 4, reg(R_A1));
  psp_store_u32(reg(R_A2) + 8, reg(R_A0));
  psp_store_u32(STATIC_CHAIN_HEAD, reg(R_A2));
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x0890c288 destroy_static_objects: the chain run newest first, each record unlinked before
// its destructor (object, -1) runs.
KIT_BODY(destroy_static_objects) {
  KIT_BEGIN(destroy_static_objects);
  KIT_FRAME_OPEN(FRAME16_RA);
  while (psp_load_u32(STATIC_CHAIN_HEAD) != 0) {
    {
      const u32 r = psp_load_u32(STATIC_CHAIN_HEAD);
      psp_store_u32(STATIC_CHAIN_HEAD, psp_load_u32(r));
      reg(R_A0) = psp_load_u32(r + 8);
      reg(R_A1) = DESTROY_ONLY;
      reg(R_T9) = psp_load_u32(r + 4);
    }
    KIT_CALL_TO_NOADDR(1, reg(R_T9));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0890c370 member_function_pointer_call: t9 the record, a0 the object; a jump to the member
// function with a0 adjusted (at, t8, t9 used), which returns to our caller.
KIT_BODY(member_function_pointer_call) {
  KIT_ENTER(member_function_pointer_call);
  reg(R_AT) = psp_load_u32(reg(R_T9));
  reg(R_T8) = psp_load_u32(reg(R_T9) + 4);
  reg(R_T9) = psp_load_u32(reg(R_T9) + 8);
  reg(R_A0) += reg(R_AT);
  if (kit::slt(reg(R_T8), 0) == 0) {
    reg(R_T9) = psp_load_u32(reg(R_A0) + reg(R_T9));
    reg(R_T9) = psp_load_u32(reg(R_T9) + reg(R_T8));
  }
  KIT_JUMP(reg(R_T9));
}

// 0x0890c3a4 member_pointer_differs: a0, a1 records; v0 = 1 when any word differs.
KIT_BODY(member_pointer_differs) {
  KIT_ENTER(member_pointer_differs);
  reg(R_V0) = ((psp_load_u32(reg(R_A0)) ^ psp_load_u32(reg(R_A1))) | (psp_load_u32(reg(R_A0) + 4) ^ psp_load_u32(reg(R_A1) + 4)) |
               (psp_load_u32(reg(R_A0) + 8) ^ psp_load_u32(reg(R_A1) + 8))) != 0
                  ? 1
                  : 0;
  KIT_RETURN();
}

// 0x0890c3d8 member_pointer_is_set: a0 record; v0 = 1 when any word is non-zero.
KIT_BODY(member_pointer_is_set) {
  KIT_ENTER(member_pointer_is_set);
  reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0 ? 1 : 0;
  KIT_RETURN();
}

constexpr kit::frame_layout RUNTIME_HANDLER_CALL_FRAME{16, {{R_RA, 12}}};
// The handler calls: one call by dispatch through a handler word in a 16-byte frame.
#define RUNTIME_HANDLER_CALL(WORD)                    \
  KIT_FRAME_OPEN(RUNTIME_HANDLER_CALL_FRAME);         \
  KIT_CALL_TO_NOADDR(1, psp_load_u32(WORD));          \
  KIT_FRAME_RETURN()

// 0x0890c200 exception_unexpected: the current unexpected handler.
KIT_BODY(exception_unexpected) {
  KIT_BEGIN(exception_unexpected);
  RUNTIME_HANDLER_CALL(UNEXPECTED_HANDLER);
  KIT_END();
}

// 0x0890c224 exception_terminate: the current terminate handler.
KIT_BODY(exception_terminate) {
  KIT_BEGIN(exception_terminate);
  RUNTIME_HANDLER_CALL(TERMINATE_HANDLER);
  KIT_END();
}

// 0x0890c248 default_unexpected_handler: the current terminate handler.
KIT_BODY(default_unexpected_handler) {
  KIT_BEGIN(default_unexpected_handler);
  RUNTIME_HANDLER_CALL(TERMINATE_HANDLER);
  KIT_END();
}

#undef RUNTIME_HANDLER_CALL

// 0x0890c26c default_terminate_handler: the program ends through the library's abort.
KIT_BODY(default_terminate_handler) {
  KIT_BEGIN(default_terminate_handler);
  KIT_FRAME_OPEN(FRAME16_RA);
  KIT_CALL_NOADDR(1, libc_abort);
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {
// A packed number at a0: its length from the low bits of the first byte, its value by b0 as
// given (zero- or sign-extended) with the following bytes below it.
void read_packed(u32 b0) {
  const u32 p = reg(R_A0);
  u32 value, length;
  if ((b0 & 1) == 0) {
    value = kit::sra(b0, 1);
    length = 1;
  } else if ((b0 & 2) == 0) {
    value = kit::sra(b0, 2) << 8 | psp_load_u8(p + 1);
    length = 2;
  } else if ((b0 & 4) == 0) {
    value = kit::sra(b0, 3) << 16 | psp_load_u8(p + 1) << 8 | psp_load_u8(p + 2);
    length = 3;
  } else {
    value = kit::sra(b0, 3) << 24 | psp_load_u8(p + 1) << 16 | psp_load_u8(p + 2) << 8 | psp_load_u8(p + 3);
    length = 4;
  }
  psp_store_u32(reg(R_A1), value);
  reg(R_V0) = p + length;
}
}  // namespace

// 0x0890c3f4 read_packed_unsigned: a0 stream, a1 result word; v0 the byte after the number.
KIT_BODY(read_packed_unsigned) {
  KIT_ENTER(read_packed_unsigned);
  read_packed(psp_load_u8(reg(R_A0)));
  KIT_RETURN();
}

// 0x0890c490 read_packed_signed: the same, signed by bit 7 of the first byte.
KIT_BODY(read_packed_signed) {
  KIT_ENTER(read_packed_signed);
  read_packed(kit::sext8(psp_load_u8(reg(R_A0))));
  KIT_RETURN();
}

// 0x0890c52c exception_object_destroy: a0 CatchInfo; its object destroyed (-1) when it has one
// and a destructor; not freed.
KIT_BODY(exception_object_destroy) {
  KIT_BEGIN(exception_object_destroy);
  KIT_FRAME_OPEN(FRAME16_RA);
  if (psp_load_u32(reg(R_A0)) != 0 && psp_load_u32(reg(R_A0) + 8) != 0) {
    reg(R_T9) = psp_load_u32(reg(R_A0) + 8);
    reg(R_A0) = psp_load_u32(reg(R_A0));
    reg(R_A1) = DESTROY_ONLY;
    KIT_CALL_TO_NOADDR(1, reg(R_T9));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0890dd9c overlay_post_load: a0 image (the slot start), a1 bytes read; caches made coherent
// (which switches the overlay's translated code in), the zero area cleared, the initialisers
// run. The zero-area size in s0, the bytes read in s1, the image in s2.
constexpr kit::frame_layout OVERLAY_POST_LOAD_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(overlay_post_load) {
  KIT_BEGIN(overlay_post_load);
  KIT_FRAME_OPEN(OVERLAY_POST_LOAD_FRAME);
  reg(R_S0) = psp_load_u32(reg(R_A0) + OVERLAY_IMAGE_HEADER_ZERO_SIZE);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A0);
  KIT_IMPORT_NOADDR(1, sceKernelDcacheWritebackAll);
  KIT_IMPORT_NOADDR(2, sceKernelIcacheInvalidateAll);
  if (reg(R_S0) != 0) {
    reg(R_A0) = reg(R_S2) + reg(R_S1);
    reg(R_A1) = 0;
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(3, memset);
  }
  reg(R_A0) = psp_load_u32(reg(R_S2) + OVERLAY_IMAGE_HEADER_INIT_TABLE);
  reg(R_A1) = psp_load_u32(reg(R_S2) + OVERLAY_IMAGE_HEADER_INIT_TABLE_END);
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(4, run_function_table);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0890de0c eboot_static_exit: every registered static object destroyed.
KIT_BODY(eboot_static_exit) {
  KIT_ENTER(eboot_static_exit);
  KIT_TAIL(destroy_static_objects);
}

// 0x0890de14 eboot_static_init: the main executable's seven initialisers and its (empty)
// exception index table.
KIT_BODY(eboot_static_init) {
  KIT_ENTER(eboot_static_init);
  reg(R_A0) = EBOOT_INIT_TABLE;
  reg(R_A1) = OVERLAY_LOAD_SCENE_VTABLE;
  reg(R_A2) = OVERLAY_SLOT_TABLE;
  reg(R_A3) = OVERLAY_SLOT_TABLE;
  KIT_TAIL(run_function_table);
}

}  // namespace game::eboot
