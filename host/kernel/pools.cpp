// Variable pools (VPL). A pool sets no memory aside: every allocation is a block of system
// memory of its own, and the pool only keeps its count of free bytes; one table of block records
// is shared by all pools. Only the CPU token holder touches the tables.
#include "host/kernel/kernel_objects.h"

#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/core/hle/hle_args.h"
#include "host/kernel/sysmem.h"
#include "host/kernel/threads.h"

namespace {

struct vpl_record {
  u32 uid;
  char name[32];
  u32 attributes;
  u32 size;
  u32 free;
  s32 in_use;
};

struct vpl_block {
  u32 pool;
  u32 address;
  u32 size;
  s32 in_use;
};

vpl_record s_pools[VPL_COUNT];
vpl_block s_blocks[VPL_BLOCK_COUNT];

void vpl_reset() {
  for (vpl_record& p : s_pools) p = {};
  for (vpl_block& b : s_blocks) b = {};
}

vpl_record* lookup(u32 uid) {
  for (vpl_record& p : s_pools) {
    if (p.in_use && p.uid == uid) return &p;
  }
  return nullptr;
}

struct vpl_wait {
  u32 uid;
  u32 size;
};

u32 bytes_free(void* context) {
  const vpl_wait& w = *static_cast<const vpl_wait*>(context);
  const vpl_record* p = lookup(w.uid);
  if (!p) return KERR_UNKNOWN_OBJECT;
  return p->free >= w.size ? WAIT_MET : WAIT_PENDING;
}

// The allocation of the three allocate calls once the pool has the bytes.
u32 take_block(vpl_record& pool, u32 size, u32 result_address) {
  const u32 address = sysmem_alloc(size, false);
  if (address == 0) return KERR_NO_MEMORY;
  for (vpl_block& b : s_blocks) {
    if (b.in_use) continue;
    b = {pool.uid, address, size, 1};
    pool.free -= size;
    psp_store_u32(result_address, address);
    return 0;
  }
  sysmem_free_at(address);
  return KERR_NO_MEMORY;
}

void allocate(bool wait) {
  const u32 uid = arg_u32(0);
  vpl_record* pool = lookup(uid);
  if (!pool) return set_v0(KERR_UNKNOWN_OBJECT);
  const u64 timeout = wait ? kernel_wait_timeout_us(arg_ptr(3)) : 0;
  const u32 result_address = arg_ptr(2);
  if (result_address == 0) return set_v0(KERR_NULL_ADDRESS);
  vpl_wait request{uid, arg_u32(1) < 1 ? 1 : arg_u32(1)};
  if (wait) {
    const u32 r = thread_wait_until(bytes_free, &request, timeout, WAIT_VPL, "sceKernelAllocateVpl", pool->name);
    if (r != WAIT_MET) return set_v0(r);
    pool = lookup(uid);
  } else if (pool->free < request.size) {
    return set_v0(KERR_WAIT_TIMEOUT);
  }
  set_v0(take_block(*pool, request.size, result_address));
}

// int sceKernelCreateVpl(const char* name, int partition, u32 attr, u32 size, void* option)
//   -> uid, or 0x80020190 when the table is full
void sceKernelCreateVpl() {
  for (vpl_record& p : s_pools) {
    if (p.in_use) continue;
    p = {};
    psp_read_string(arg_ptr(0), p.name, sizeof p.name);
    p.attributes = arg_u32(2);
    p.size = p.free = arg_u32(3);
    p.uid = kernel_next_uid();
    p.in_use = 1;
    return set_v0(p.uid);
  }
  set_v0(KERR_NO_MEMORY);
}

// int sceKernelDeleteVpl(int uid) -> 0, or 0x800201A2; the pool's blocks go back to system memory
void sceKernelDeleteVpl() {
  vpl_record* p = lookup(arg_u32(0));
  if (!p) return set_v0(KERR_UNKNOWN_OBJECT);
  for (vpl_block& b : s_blocks) {
    if (!b.in_use || b.pool != p->uid) continue;
    sysmem_free_at(b.address);
    b = {};
  }
  *p = {};
  thread_wake_reason(WAIT_VPL);
  set_v0(0);
}

// int sceKernelAllocateVpl(int uid, u32 size, u32* block, u32* timeout_us) -> 0, 0x800201A8 on a
//   time-out, 0x80020190 without memory or block record, 0x80020005 without a result address,
//   0x800201A2 for an unknown pool (also sceKernelAllocateVplCB)
void sceKernelAllocateVpl() { allocate(true); }

// int sceKernelTryAllocateVpl(int uid, u32 size, u32* block) -> as sceKernelAllocateVpl, with
//   0x800201A8 at once when the pool has too few free bytes
void sceKernelTryAllocateVpl() { allocate(false); }

// int sceKernelFreeVpl(int uid, u32 block) -> 0, 0x800201A9 when the block is not the pool's, or
//   0x800201A2
void sceKernelFreeVpl() {
  vpl_record* p = lookup(arg_u32(0));
  if (!p) return set_v0(KERR_UNKNOWN_OBJECT);
  const u32 address = arg_ptr(1);
  for (vpl_block& b : s_blocks) {
    if (!b.in_use || b.pool != p->uid || b.address != address) continue;
    sysmem_free_at(b.address);
    p->free += b.size;
    b = {};
    thread_wake_reason(WAIT_VPL);
    return set_v0(0);
  }
  set_v0(KERR_NOT_IN_POOL);
}

// int sceKernelReferVplStatus(int uid, SceKernelVplInfo* info) -> 0, 0x80020005 for a null
//   record, or 0x800201A2; the record's own size word at +0 stays the guest's
void sceKernelReferVplStatus() {
  const u32 info = arg_ptr(1);
  if (info == 0) return set_v0(KERR_NULL_ADDRESS);
  const vpl_record* p = lookup(arg_u32(0));
  if (!p) return set_v0(KERR_UNKNOWN_OBJECT);
  psp_mem_write(info + 4, p->name, sizeof p->name);
  psp_store_u32(info + 36, p->attributes);
  psp_store_u32(info + 40, p->size);
  psp_store_u32(info + 44, p->free);
  psp_store_u32(info + 48, 0);
  set_v0(0);
}

// int sceKernelCancelVpl(int uid, int* waiting) -> 0, or 0x800201A2; no thread is queued here,
//   so the number of waiting threads reads 0
void sceKernelCancelVpl() {
  if (!lookup(arg_u32(0))) return set_v0(KERR_UNKNOWN_OBJECT);
  if (arg_ptr(1) != 0) psp_store_u32(arg_ptr(1), 0);
  thread_wake_reason(WAIT_VPL);
  set_v0(0);
}

const hle_function VPL_FUNCTIONS[] = {
    {firmware::sceKernelCreateVpl, sceKernelCreateVpl},
    {firmware::sceKernelDeleteVpl, sceKernelDeleteVpl},
    {firmware::sceKernelAllocateVpl, sceKernelAllocateVpl},
    {firmware::sceKernelAllocateVplCB, sceKernelAllocateVpl},
    {firmware::sceKernelTryAllocateVpl, sceKernelTryAllocateVpl},
    {firmware::sceKernelFreeVpl, sceKernelFreeVpl},
    {firmware::sceKernelReferVplStatus, sceKernelReferVplStatus},
    {firmware::sceKernelCancelVpl, sceKernelCancelVpl},
};

}  // namespace

bool vpl_free_bytes(u32 uid, u32* free) {
  const vpl_record* p = lookup(uid);
  if (!p) return false;
  if (free) *free = p->free;
  return true;
}

int vpl_block_count(u32 uid) {
  int n = 0;
  for (const vpl_block& b : s_blocks) n += b.in_use && b.pool == uid;
  return n;
}

void vpl_init() {
  threadman_add_reset_hook(vpl_reset);
  vpl_reset();
}

void vpl_register() {
  hle_register_functions(VPL_FUNCTIONS);
}
