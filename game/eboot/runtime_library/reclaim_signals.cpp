// Releasing what a ReentRecord owns (big-number blocks, at-exit blocks, the conversion buffer,
// stream buffers and stream blocks), the heap-break wrapper with its error capture, and the
// per-record signal model: the handler table, raise and the default action through the kill
// and process-id wrappers (which can only fail on this system).
#include "game/kit/prelude.h"

#include "game/eboot/runtime_library/reent_record.h"
#include "game_records/eboot/big_int_record.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 BIGINT_FREE_LISTS = 15;

constexpr u32 SIGNAL_COUNT = 32;
constexpr u32 SIGNAL_DEFAULT = 0;
constexpr u32 SIGNAL_IGNORE = 1;
constexpr u32 SIGNAL_ERROR = 0xFFFFFFFFu;
constexpr u32 ERROR_INVALID = 22;

}  // namespace

// 0x0880e19c reent_reclaim: a0 the record. Nothing for the default record. Frame of 32 bytes:
// s0 (the record) +0, s1 +4, s2 +8, s3 +12, ra +16. At the registered step heads s0 is the
// record, s1 the block being walked, s2 the next block or the stream cursor, s3 the list index
// or the streams left in a block.
constexpr kit::frame_layout REENT_RECLAIM_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(reent_reclaim, inner(0x0880e1fc), inner(0x0880e228), inner(0x0880e234),
            inner(0x0880e250), inner(0x0880e27c), inner(0x0880e2b0), inner(0x0880e2e8),
            inner(0x0880e2f8), inner(0x0880e32c));
KIT_BODY(reent_reclaim) {
  KIT_BEGIN(reent_reclaim);
  if (reg(R_A0) == psp_load_u32(GLOBAL_REENT)) KIT_RETURN();
  KIT_FRAME_OPEN(REENT_RECLAIM_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = psp_load_u32(reg(R_S0) + REENT_RECORD_RESULT);
  if (reg(R_A1) != 0) {
    const u32 size_class = psp_load_u32(reg(R_S0) + REENT_RECORD_RESULT_K);
    psp_store_u32(reg(R_A1) + BIG_INT_RECORD_K, size_class);
    psp_store_u32(reg(R_A1) + BIG_INT_RECORD_CAP, kit::sll(1, size_class));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, bigint_free);
  }
  KIT_LABEL(0x0880e1fc);  // the power-of-five chain
  reg(R_S1) = psp_load_u32(reg(R_S0) + REENT_RECORD_POW5_CACHE);
  while (reg(R_S1) != 0) {
    reg(R_S2) = psp_load_u32(reg(R_S1));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, bigint_free);
    reg(R_S1) = reg(R_S2);
  }
  KIT_LABEL(0x0880e228);  // the free lists
  if (psp_load_u32(reg(R_S0) + REENT_RECORD_BIGINT_POOL) != 0) {
    reg(R_S3) = 0;
    KIT_LABEL(0x0880e234);  // next list head
    while (reg(R_S3) < BIGINT_FREE_LISTS) {
      reg(R_S1) = psp_load_u32(psp_load_u32(reg(R_S0) + REENT_RECORD_BIGINT_POOL) + 4 * reg(R_S3));
      KIT_LABEL(0x0880e250);  // next block of the list
      while (reg(R_S1) != 0) {
        reg(R_S2) = psp_load_u32(reg(R_S1));
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S1);
        KIT_CALL_NOADDR(3, free_r);
        reg(R_S1) = reg(R_S2);
      }
      reg(R_S3) += 1;
    }
    KIT_LABEL(0x0880e27c);  // the array itself
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u32(reg(R_S0) + REENT_RECORD_BIGINT_POOL);
    KIT_CALL_NOADDR(4, free_r);
  }
  KIT_LABEL(0x0880e2b0);  // the at-exit blocks in the heap, up to the inline one
  reg(R_S1) = psp_load_u32(reg(R_S0) + REENT_RECORD_EXIT_HEAD);
  // A list that ends in 0 before the inline block stops there too.
  while (reg(R_S1) != 0 && reg(R_S1) != reg(R_S0) + REENT_RECORD_EXIT_FIRST) {
    reg(R_S2) = psp_load_u32(reg(R_S1));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(5, free_r);
    reg(R_S1) = reg(R_S2);
  }
  KIT_LABEL(0x0880e2e8);  // the conversion buffer
  reg(R_A1) = psp_load_u32(reg(R_S0) + REENT_RECORD_CONVERSION_BUFFER);
  if (reg(R_A1) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, free_r);
  }
  KIT_LABEL(0x0880e2f8);  // the streams
  if (psp_load_u32(reg(R_S0) + REENT_RECORD_STDIO_READY) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(7, psp_load_u32(reg(R_S0) + REENT_RECORD_CLEANUP));
  reg(R_S1) = reg(R_S0) + REENT_RECORD_GLUE;
  KIT_LABEL(0x0880e32c);  // next stream block
  while (reg(R_S1) != 0) {
    reg(R_S2) = psp_load_u32(reg(R_S1) + STREAM_GLUE_STREAMS);
    reg(R_S3) = psp_load_u32(reg(R_S1) + STREAM_GLUE_COUNT);
    while (static_cast<s32>(reg(R_S3)) > 0) {
      if ((psp_load_u16(reg(R_S2) + STREAM_RECORD_FLAGS) & STREAM_RECORD_HEAP_BUFFER) != 0 &&
          psp_load_u32(reg(R_S2) + STREAM_RECORD_BASE) != 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = psp_load_u32(reg(R_S2) + STREAM_RECORD_BASE);
        KIT_CALL_NOADDR(8, free_r);
        psp_store_u32(reg(R_S2) + STREAM_RECORD_BASE, 0);
      }
      reg(R_S2) += STREAM_RECORD_SIZE;
      reg(R_S3) -= 1;
    }
    reg(R_S1) = psp_load_u32(reg(R_S1) + STREAM_GLUE_NEXT);
  }
  if (psp_load_u32(reg(R_S0) + REENT_RECORD_GLUE + STREAM_GLUE_NEXT) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u32(reg(R_S0) + REENT_RECORD_GLUE + STREAM_GLUE_NEXT);
    KIT_FRAME_CLOSE();
    KIT_TAIL(reent_free_stream_blocks);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};

// 0x0880e154 reent_free_stream_blocks: a0 the record, a1 a stream block; frees the blocks after
// it first, so blocks go from the last to the first. Frame of 16: s0 (record) +0, s1 (block)
// +4, ra +8.
KIT_BODY(reent_free_stream_blocks) {
  KIT_BEGIN(reent_free_stream_blocks);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u32(reg(R_S1) + STREAM_GLUE_NEXT) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u32(reg(R_S1) + STREAM_GLUE_NEXT);
    KIT_CALL_NOADDR(1, reent_free_stream_blocks);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, free_r);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 0}, {R_RA, 4}}};

// 0x0880e430 sbrk_r: a0 the record, a1 the increment; v0 the previous heap end or -1, the error
// word copied into the record only for exactly -1. Frame of 16: s0 (record) +0, ra +4.
KIT_ENTRIES(sbrk_r, resume(0x0880e468));
KIT_BODY(sbrk_r) {
  KIT_BEGIN(sbrk_r);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(LOW_LEVEL_ERRNO, 0);
  reg(R_A0) = reg(R_A1);
  KIT_CALL(0x0880e460, sbrk);
  if (reg(R_V0) == 0xFFFFFFFFu && psp_load_u32(LOW_LEVEL_ERRNO) != 0) {
    psp_store_u32(reg(R_S0) + REENT_RECORD_ERRNO, psp_load_u32(LOW_LEVEL_ERRNO));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880e4a0 signal_table_init: a0 the record; v0 0, or -1 when the 128-byte table cannot be
// allocated (the 0 is stored all the same). Frame of 16: s0 (record) +0, ra +4.
KIT_ENTRIES(signal_table_init, resume(0x0880e4bc), inner(0x0880e4ec));
KIT_BODY(signal_table_init) {
  KIT_BEGIN(signal_table_init);
  reg(R_V0) = 0;
  if (psp_load_u32(reg(R_A0) + REENT_RECORD_SIGNALS) != 0) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = SIGNAL_COUNT * 4;
  KIT_CALL(0x0880e4b4, malloc_r);
  psp_store_u32(reg(R_S0) + REENT_RECORD_SIGNALS, reg(R_V0));
  if (reg(R_V0) == 0) {
    reg(R_V0) = 0xFFFFFFFFu;
  } else {
    for (u32 i = 0; i < SIGNAL_COUNT; ++i) psp_store_u32(reg(R_V0) + 4 * i, SIGNAL_DEFAULT);
    reg(R_V0) = 0;
  }
  KIT_LABEL(0x0880e4ec);  // return v0
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880e5b0 raise_r: a0 the record, a1 the signal. Frame of 16: s0 (record) +0, s1 (signal)
// +4, ra +8.
KIT_ENTRIES(raise_r, resume(0x0880e5dc), resume(0x0880e614));
KIT_BODY(raise_r) {
  KIT_BEGIN(raise_r);
  if (reg(R_A1) >= SIGNAL_COUNT) {
    psp_store_u32(reg(R_A0) + REENT_RECORD_ERRNO, ERROR_INVALID);
    reg(R_V0) = 0xFFFFFFFFu;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u32(reg(R_S0) + REENT_RECORD_SIGNALS) == 0) {
    KIT_CALL(0x0880e5d4, signal_table_init);
    if (reg(R_V0) != 0) {
      reg(R_V0) = 0xFFFFFFFFu;
      goto done;
    }
  }
  {
    const u32 slot = psp_load_u32(reg(R_S0) + REENT_RECORD_SIGNALS) + 4 * reg(R_S1);
    const u32 handler = psp_load_u32(slot);
    if (handler == SIGNAL_IGNORE) {
      reg(R_V0) = 0;
      goto done;
    }
    if (handler == SIGNAL_ERROR) {
      psp_store_u32(reg(R_S0) + REENT_RECORD_ERRNO, ERROR_INVALID);
      reg(R_V0) = 1;
      goto done;
    }
    if (handler == SIGNAL_DEFAULT) goto default_action;
    psp_store_u32(slot, SIGNAL_DEFAULT);  // a handler runs once
    reg(R_A0) = reg(R_S1);
    reg(R_T9) = handler;
  }
  KIT_CALL_TO(0x0880e60c, reg(R_T9));
  reg(R_V0) = 0;
  goto done;
default_action:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, getpid_r);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(2, kill_r);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880e750 raise: a0 the signal; raise_r with the current record (the guest runs on into it).
// Frame of 16: s0 (signal) +0, ra +4.
KIT_BODY(raise) {
  KIT_BEGIN(raise);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, current_reent);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0);
  KIT_FRAME_CLOSE();
  KIT_TAIL(raise_r);
  KIT_END();
}

// 0x0880e804 kill_r: a0 the record, a1 process id, a2 signal; the low-level kill with the
// error capture. Frame of 16: s0 (record) +0, ra +4.
KIT_ENTRIES(kill_r, resume(0x0880e840));
KIT_BODY(kill_r) {
  KIT_BEGIN(kill_r);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(LOW_LEVEL_ERRNO, 0);
  reg(R_A0) = reg(R_A1);
  reg(R_A1) = reg(R_A2);
  KIT_CALL(0x0880e838, sys_kill);
  if (reg(R_V0) == 0xFFFFFFFFu && psp_load_u32(LOW_LEVEL_ERRNO) != 0) {
    psp_store_u32(reg(R_S0) + REENT_RECORD_ERRNO, psp_load_u32(LOW_LEVEL_ERRNO));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880e878 getpid_r: a0 the record (not read); the low-level process id (a jump into it).
KIT_BODY(getpid_r) {
  KIT_BEGIN(getpid_r);
  KIT_TAIL(sys_getpid);
  KIT_END();
}

}  // namespace game::eboot
