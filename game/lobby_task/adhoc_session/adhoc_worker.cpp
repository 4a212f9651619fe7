// The ad hoc link's per-frame worker: the switch check, the four work blocks, the firmware search
// to its outcome, the link thread's start, its join and the copies of what the peer sent; and
// the two routines that start and join the link thread. Game thread only; while the link thread
// runs the worker reads nothing of the session but its thread-finished byte.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/game_sub/adhoc_session.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 STARTING = 0, SEARCHING = 1, FOUND = 2, LINKED = 3, DONE = 4;
constexpr u32 SWITCH_ON = 1;
constexpr u32 SEARCH_RUNNING = 1, SEARCH_FINISHED = 2;
constexpr u32 RESULT_FAILED = 1, LAST_OUTCOME = 3;
constexpr u32 WORK_BLOCK_ID = 22, BLOCK_ID_PEER_LIST = 21;

constexpr u32 THREAD_PRIORITY = 0x2C, THREAD_STACK = 0x2000;

u32 session() { return reg(R_S0); }
u32 field(u32 offset) { return psp_load_u32(session() + offset); }
void set_state(u32 state) { psp_store_u8(session() + ADHOC_SESSION_STATE, state); }
void set_result(u32 result) { psp_store_u32(session() + ADHOC_SESSION_EVENT, result); }

// adhoc_thread_start's 32-byte frame (chosen here): the session word handed to the thread +16,
// s0 (the session) +20, s1 (the start error) +24, ra +28.
constexpr u32 START_FRAME = 32, START_ARGUMENT = 16, START_S0 = 20, START_S1 = 24, START_RA = 28;

}  // namespace

// res_registry_alloc(registry, id 22, the size at SIZE) into BLOCK; a block the registry cannot
// give fails the run before anything is copied through it.
#define TAKE_WORK_BLOCK(N, BLOCK, SIZE)                      \
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);           \
  reg(R_A1) = WORK_BLOCK_ID;                                 \
  reg(R_A2) = field(SIZE);                                   \
  KIT_CALL_NOADDR(N, eboot::res_registry_alloc);             \
  psp_store_u32(session() + BLOCK, reg(R_V0));               \
  if (reg(R_V0) == 0 && field(SIZE) != 0) goto fail

// 0x09aee810 adhoc_worker
constexpr kit::frame_layout ADHOC_WORKER_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(adhoc_worker) {
  KIT_BEGIN(adhoc_worker);
  KIT_FRAME_OPEN(ADHOC_WORKER_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 state = psp_load_u8(session() + ADHOC_SESSION_STATE);
    if (state == SEARCHING) goto searching;
    if (state == FOUND) goto found;
    if (state == LINKED) goto linked;
    if (state != STARTING) goto leave;
  }

  KIT_IMPORT_NOADDR(1, sceWlanGetSwitchState);
  if (reg(R_V0) != SWITCH_ON) {
    set_result(RESULT_FAILED);
    set_state(DONE);
    goto leave;
  }
  TAKE_WORK_BLOCK(2, ADHOC_SESSION_BLOCK1, ADHOC_SESSION_SIZE1);
  reg(R_A0) = field(ADHOC_SESSION_BLOCK1);
  reg(R_A1) = field(ADHOC_SESSION_BUFFER1);
  reg(R_A2) = field(ADHOC_SESSION_SIZE1);
  KIT_CALL_NOADDR(3, eboot::memcpy);
  TAKE_WORK_BLOCK(4, ADHOC_SESSION_BLOCK2, ADHOC_SESSION_SIZE2);
  TAKE_WORK_BLOCK(5, ADHOC_SESSION_BLOCK3, ADHOC_SESSION_SIZE3);
  TAKE_WORK_BLOCK(6, ADHOC_SESSION_BLOCK4, ADHOC_SESSION_SIZE4);
  reg(R_A0) = session();
  KIT_IMPORT_NOADDR(7, import_941b3877);  // the search's start
  if (kit::as_signed(reg(R_V0)) < 0) goto fail;
  set_state(SEARCHING);

searching:
  KIT_IMPORT_NOADDR(8, import_944ddbc6);  // the search's status
  if (reg(R_V0) == SEARCH_RUNNING) {
    KIT_IMPORT_NOADDR(9, import_52de1b97);  // the search's update
    goto leave;
  }
  if (reg(R_V0) != SEARCH_FINISHED) goto leave;
  KIT_IMPORT_NOADDR(10, import_a2246614);  // the search's end
  {
    const u32 outcome = field(ADHOC_SESSION_SEARCH_OUTCOME);
    if (kit::as_signed(outcome) < 0) goto fail;
    if (outcome != 0) {
      if (kit::as_signed(outcome) > static_cast<s32>(LAST_OUTCOME)) goto leave;
      set_result(outcome);
      goto free_work_blocks;
    }
  }
  set_state(FOUND);
  goto leave;

found:
  reg(R_A0) = session();
  reg(R_A1) = adhoc_ptp_thread::address;
  KIT_CALL_NOADDR(11, adhoc_thread_start);
  if (kit::as_signed(reg(R_V0)) < 0) goto fail;
  set_state(LINKED);

linked:
  if (psp_load_u8(session() + ADHOC_SESSION_THREAD_FINISHED) == 0) goto leave;
  reg(R_A0) = session();
  KIT_CALL_NOADDR(12, adhoc_thread_finish);
  set_result(reg(R_V0));
  if (reg(R_V0) == 0) {
    reg(R_A0) = field(ADHOC_SESSION_BUFFER2);
    reg(R_A1) = field(ADHOC_SESSION_BLOCK2);
    reg(R_A2) = field(ADHOC_SESSION_SIZE2);
    KIT_CALL_NOADDR(13, eboot::memcpy);
    reg(R_A0) = field(ADHOC_SESSION_BUFFER4);
    reg(R_A1) = field(ADHOC_SESSION_BLOCK4);
    reg(R_A2) = field(ADHOC_SESSION_SIZE4);
    KIT_CALL_NOADDR(14, eboot::memcpy);
  }
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = BLOCK_ID_PEER_LIST;
  KIT_CALL_NOADDR(15, eboot::res_registry_free_id);
  goto free_work_blocks;

fail:
  set_result(RESULT_FAILED);
free_work_blocks:
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = WORK_BLOCK_ID;
  KIT_CALL_NOADDR(16, eboot::res_registry_free_id);
  set_state(DONE);

leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aeeb90 adhoc_thread_start
constexpr kit::frame_layout ADHOC_THREAD_START_FRAME{
    START_FRAME, {{R_RA, START_RA}, {R_S0, START_S0}, {R_S1, START_S1}}};
KIT_BODY(adhoc_thread_start) {
  KIT_BEGIN(adhoc_thread_start);
  KIT_FRAME_OPEN(ADHOC_THREAD_START_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(session() + ADHOC_SESSION_THREAD_FINISHED, 0);
  reg(R_A0) = ADHOC_THREAD_NAME;
  // a1 = the entry, as given
  reg(R_A2) = THREAD_PRIORITY;
  reg(R_A3) = THREAD_STACK;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_IMPORT_NOADDR(1, sceKernelCreateThread);
  if (kit::as_signed(reg(R_V0)) < 0) goto leave;
  psp_store_u32(session() + ADHOC_SESSION_THREAD_UID, reg(R_V0));
  psp_store_u32(kit::add(reg(R_SP), START_ARGUMENT), session());
  reg(R_A0) = field(ADHOC_SESSION_THREAD_UID);
  reg(R_A1) = 4;
  reg(R_A2) = kit::add(reg(R_SP), START_ARGUMENT);
  KIT_IMPORT_NOADDR(2, sceKernelStartThread);
  if (kit::as_signed(reg(R_V0)) >= 0) {
    reg(R_V0) = 0;
    goto leave;
  }
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = field(ADHOC_SESSION_THREAD_UID);
  KIT_IMPORT_NOADDR(3, sceKernelDeleteThread);
  reg(R_V0) = reg(R_S1);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aeec18 adhoc_thread_finish
constexpr kit::frame_layout ADHOC_THREAD_FINISH_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(adhoc_thread_finish) {
  KIT_BEGIN(adhoc_thread_finish);
  KIT_FRAME_OPEN(ADHOC_THREAD_FINISH_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = field(ADHOC_SESSION_THREAD_UID);
  KIT_IMPORT_NOADDR(1, sceKernelGetThreadExitStatus);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = field(ADHOC_SESSION_THREAD_UID);
  KIT_IMPORT_NOADDR(2, sceKernelDeleteThread);
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
