// The download task's network side: the start and stop of the firmware's SSL, HTTP and HTTPS
// libraries with the network lock, the table of eight network slots and their step machine,
// and the plain steps 7 to 12 (advance, clean-up, finish). Slots are taken, stepped and freed
// on the thread that updates the window list; the lock guards only a slot's progress count.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/network_slots/net_slot_steps.h"
#include "game_records/download_task/dl_net_slot.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

constexpr u32 SSL_HEAP = 153600;
constexpr u32 SLOTS_IN_TABLE = 8;
constexpr u32 PERCENT_DIVISOR = 0x1000000;  // the divisor while the content length is unknown

u32 slot_at(u32 i) { return DL_NET_SLOTS + DL_NET_SLOT_SIZE * i; }

}  // namespace

// 0x09a69b58 dl_net_lib_init: the slot table cleared, the network lock made, the libraries
// started with the pool's allocation callbacks; no result is read. 16-byte frame: ra at +12.
constexpr kit::frame_layout DL_NET_LIB_INIT_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(dl_net_lib_init);
KIT_BODY(dl_net_lib_init) {
  KIT_BEGIN(dl_net_lib_init);
  KIT_FRAME_OPEN(DL_NET_LIB_INIT_FRAME);
  reg(R_A0) = DL_NET_SLOTS;
  reg(R_A1) = 0;
  reg(R_A2) = DL_NET_SLOT_SIZE * SLOTS_IN_TABLE;
  KIT_CALL_NOADDR(1, eboot::memset);
  reg(R_A0) = DL_NET_LOCK_NAME;
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 1;
  reg(R_T0) = 0;
  KIT_IMPORT_NOADDR(2, sceKernelCreateSema);
  psp_store_u32(DL_NET_LOCK, reg(R_V0));
  reg(R_A0) = SSL_HEAP;
  KIT_IMPORT_NOADDR(3, sceSslInit);
  reg(R_A0) = 0;
  KIT_IMPORT_NOADDR(4, sceHttpInit);
  KIT_CALL_NOADDR(5, dl_net_pool_init);
  reg(R_A0) = dl_net_malloc::address;
  reg(R_A1) = dl_net_free::address;
  reg(R_A2) = dl_net_realloc::address;
  KIT_IMPORT_NOADDR(6, sceHttpSetMallocFunction);
  reg(R_A0) = 0;
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_IMPORT_NOADDR(7, sceHttpsInit);
  reg(R_A0) = 0;
  reg(R_A1) = 0;
  KIT_IMPORT_NOADDR(8, sceHttpsLoadDefaultCert);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a69c00 dl_net_lib_term: the libraries stopped and the lock deleted; the slots are left
// as they are. 16-byte frame: ra at +12.
constexpr kit::frame_layout DL_NET_LIB_TERM_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(dl_net_lib_term);
KIT_BODY(dl_net_lib_term) {
  KIT_BEGIN(dl_net_lib_term);
  KIT_FRAME_OPEN(DL_NET_LIB_TERM_FRAME);
  KIT_IMPORT_NOADDR(1, sceHttpsEnd);
  KIT_IMPORT_NOADDR(2, sceHttpEnd);
  KIT_IMPORT_NOADDR(3, sceSslEnd);
  reg(R_A0) = psp_load_u32(DL_NET_LOCK);
  KIT_IMPORT_NOADDR(4, sceKernelDeleteSema);
  psp_store_u32(DL_NET_LOCK, 0xFFFFFFFFu);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a69c48 dl_net_slot_alloc -> the first free slot of the searched ones, cleared and in use,
// or 0. s0 the slot, s1 its index.
constexpr kit::frame_layout NET_SLOT_ALLOC_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(dl_net_slot_alloc);
KIT_BODY(dl_net_slot_alloc) {
  KIT_BEGIN(dl_net_slot_alloc);
  const u32 count = psp_load_u8(DL_NET_SLOT_COUNT);  // locals: the calls below have no resume entries
  u32 i = 0;
  while (kit::slt(i, count) != 0 && psp_load_u8(slot_at(i) + DL_NET_SLOT_IN_USE) != 0) ++i;
  if (kit::slt(i, count) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(NET_SLOT_ALLOC_FRAME);
  reg(R_S1) = i;
  reg(R_S0) = slot_at(i);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = DL_NET_SLOT_SIZE;
  KIT_CALL_NOADDR(1, eboot::memset);
  psp_store_u8(reg(R_S0) + DL_NET_SLOT_IN_USE, 1);
  psp_store_u32(reg(R_S0) + DL_NET_SLOT_HANDLER, dl_net_slot_step::address);
  psp_store_u8(reg(R_S0) + DL_NET_SLOT_NUMBER, reg(R_S1));
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a69cd8 dl_net_slot_any_free -> 1 when one of the searched slots is free.
KIT_BODY(dl_net_slot_any_free) {
  KIT_ENTER(dl_net_slot_any_free);
  const u32 count = psp_load_u8(DL_NET_SLOT_COUNT);
  reg(R_V0) = 0;
  for (u32 i = 0; kit::slt(i, count) != 0; ++i) {
    if (psp_load_u8(slot_at(i) + DL_NET_SLOT_IN_USE) == 0) {
      reg(R_V0) = 1;
      break;
    }
  }
  KIT_RETURN();
}

// 0x09a69d28 dl_net_slots_idle -> 1 when all eight slots are free, whatever the count byte says.
KIT_BODY(dl_net_slots_idle) {
  KIT_ENTER(dl_net_slots_idle);
  reg(R_V0) = 1;
  for (u32 i = 0; i < SLOTS_IN_TABLE; ++i) {
    if (psp_load_u8(slot_at(i) + DL_NET_SLOT_IN_USE) != 0) {
      reg(R_V0) = 0;
      break;
    }
  }
  KIT_RETURN();
}

// 0x09a69d68 dl_net_slot_free: a0 the slot, cleared unless it is free already -> 0.
// 16-byte frame: ra at +12.
constexpr kit::frame_layout FRAME_OF_DL_NET_SLOT_FREE{16, {{R_RA, 12}}};
KIT_ENTRIES(dl_net_slot_free);
KIT_BODY(dl_net_slot_free) {
  KIT_BEGIN(dl_net_slot_free);
  KIT_FRAME_OPEN(FRAME_OF_DL_NET_SLOT_FREE);
  if (psp_load_u8(reg(R_A0) + DL_NET_SLOT_IN_USE) != 0) {
    reg(R_A1) = 0;
    reg(R_A2) = DL_NET_SLOT_SIZE;
    KIT_CALL_NOADDR(1, eboot::memset);
  }
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a69d98 dl_net_slot_percent: a0 the slot or 0 -> received x 100 / content length, in
// wrapping unsigned arithmetic (2^24 stands for an unknown length).
KIT_BODY(dl_net_slot_percent) {
  KIT_ENTER(dl_net_slot_percent);
  const u32 slot = reg(R_A0);
  reg(R_V0) = 0;
  if (slot != 0) {
    u32 divisor = PERCENT_DIVISOR;
    if (psp_load_u32(slot + DL_NET_SLOT_TOTAL) != 0) divisor = psp_load_u32(slot + DL_NET_SLOT_TOTAL);
    kit::divu(kit::mul(psp_load_u32(slot + DL_NET_SLOT_DONE_BYTES), 100), divisor);
    reg(R_V0) = guest_regs.lo;
  }
  KIT_RETURN();
}

// 0x09a69dd8 dl_net_slot_step: a0 the slot; jumps to the routine of its step, which returns to
// our caller.
KIT_BODY(dl_net_slot_step) {
  KIT_ENTER(dl_net_slot_step);
  KIT_JUMP(psp_load_u32(DL_NET_STEP_TABLE + 4 * psp_load_u8(reg(R_A0) + DL_NET_SLOT_STEP)));
}

// 0x09a6af08 dl_req_step_advance_a: steps 7 and 8 (0x09a6af18), on to the next step.
KIT_ENTRIES(dl_req_step_advance_a, inner(0x09a6af18));
KIT_BODY(dl_req_step_advance_a) {
  KIT_BEGIN(dl_req_step_advance_a);
  psp_store_u8(reg(R_A0) + DL_NET_SLOT_STEP, kit::add(psp_load_u8(reg(R_A0) + DL_NET_SLOT_STEP), 1));
  KIT_RETURN();
  KIT_LABEL(0x09a6af18);  // dl_req_step_advance_b
  psp_store_u8(reg(R_A0) + DL_NET_SLOT_STEP, kit::add(psp_load_u8(reg(R_A0) + DL_NET_SLOT_STEP), 1));
  KIT_RETURN();
  KIT_END();
}

// The three deletes of the clean-up steps (calls N0 to N2); the slot in s0.
#define DELETE_HTTP_OBJECTS(N)                                          \
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_REQUEST_ID);         \
  KIT_IMPORT_NOADDR(N##0, sceHttpDeleteRequest);                        \
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_CONNECTION_ID);      \
  KIT_IMPORT_NOADDR(N##1, sceHttpDeleteConnection);                     \
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_TEMPLATE_ID);        \
  KIT_IMPORT_NOADDR(N##2, sceHttpDeleteTemplate)

// 0x09a6af28 dl_req_step_cleanup: step 9, the request's firmware objects deleted, then the next
// step. 16-byte frame: s0 (the slot) at +0, ra at +12.
constexpr kit::frame_layout DL_REQ_STEP_CLEANUP_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_ENTRIES(dl_req_step_cleanup);
KIT_BODY(dl_req_step_cleanup) {
  KIT_BEGIN(dl_req_step_cleanup);
  KIT_FRAME_OPEN(DL_REQ_STEP_CLEANUP_FRAME);
  reg(R_S0) = reg(R_A0);
  DELETE_HTTP_OBJECTS(1);
  psp_store_u8(reg(R_S0) + DL_NET_SLOT_STEP, kit::add(psp_load_u8(reg(R_S0) + DL_NET_SLOT_STEP), 1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6af70 dl_req_step_done: step 10, the transfer finished.
KIT_BODY(dl_req_step_done) {
  KIT_ENTER(dl_req_step_done);
  psp_store_u8(reg(R_A0) + DL_NET_SLOT_IN_USE, DL_NET_SLOT_ENDED);
  KIT_RETURN();
}

// 0x09a6af80 dl_req_step_fail_cleanup: step 11, the deletes, then step 12 (0x09a6afc0, the
// transfer finished). 16-byte frame: s0 (the slot) at +0, ra at +12.
constexpr kit::frame_layout DL_REQ_STEP_FAIL_CLEANUP_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_ENTRIES(dl_req_step_fail_cleanup, inner(0x09a6afc0));
KIT_BODY(dl_req_step_fail_cleanup) {
  KIT_BEGIN(dl_req_step_fail_cleanup);
  KIT_FRAME_OPEN(DL_REQ_STEP_FAIL_CLEANUP_FRAME);
  reg(R_S0) = reg(R_A0);
  DELETE_HTTP_OBJECTS(1);
  psp_store_u8(reg(R_S0) + DL_NET_SLOT_STEP, STEP_FAIL_DONE);
  KIT_FRAME_RETURN();
  KIT_LABEL(0x09a6afc0);  // dl_req_step_fail_done
  psp_store_u8(reg(R_A0) + DL_NET_SLOT_IN_USE, DL_NET_SLOT_ENDED);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::download_task
