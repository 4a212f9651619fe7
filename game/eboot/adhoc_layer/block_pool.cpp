// The first-fit block allocator: blocks of a caller's arena in address order, one node per block
// in the caller's node array, and one semaphore shared by every locking pool (NetPoolSema), so
// at most one guest thread is inside any locking pool at a time.
#include "game/kit/prelude.h"

#include "game/eboot/adhoc_layer/block_pool.h"
#include "game/eboot/adhoc_layer/conn_state.h"

namespace game::eboot {

namespace {

u32 locked(u32 pool) { return psp_load_u16(pool + BLOCK_POOL_LOCKED); }

// The size rounded up to the pool's granule: the remainder by signed division (the sign of
// the size), added up to a whole granule when not 0.
u32 round_to_granule(u32 pool, u32 size) {
  const u32 granule = psp_load_u32(pool + BLOCK_POOL_GRANULE);
  kit::div(size, granule);
  const u32 rest = guest_regs.hi;
  return rest != 0 ? kit::sub(kit::add(size, granule), rest) : size;
}

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x088ad134 block_pool_sema_create: a0 pool. A locking pool creates the shared semaphore when
// NetPoolSema holds none yet, and keeps whatever the firmware returns.
KIT_BODY(block_pool_sema_create) {
  KIT_BEGIN(block_pool_sema_create);
  KIT_FRAME_OPEN(FRAME16_RA);
  if (locked(kit::reg(R_A0)) != 0 && kit::as_signed(psp_load_u32(NET_POOL_SEMA)) < 0) {
    kit::reg(R_A0) = BLOCK_POOL_SEMA_NAME;
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = 1;
    kit::reg(R_A3) = 1;
    kit::reg(R_T0) = 0;
    KIT_IMPORT_NOADDR(1, sceKernelCreateSema);
    psp_store_u32(NET_POOL_SEMA, kit::reg(R_V0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ad188 block_pool_lock: a0 pool. A locking pool waits for the shared semaphore.
KIT_BODY(block_pool_lock) {
  KIT_BEGIN(block_pool_lock);
  KIT_FRAME_OPEN(FRAME16_RA);
  if (locked(kit::reg(R_A0)) != 0) {
    kit::reg(R_A0) = psp_load_u32(NET_POOL_SEMA);
    kit::reg(R_A1) = 1;
    kit::reg(R_A2) = 0;
    KIT_IMPORT_NOADDR(1, sceKernelWaitSema);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ad1bc block_pool_unlock: a0 pool. A locking pool signals the shared semaphore.
KIT_BODY(block_pool_unlock) {
  KIT_BEGIN(block_pool_unlock);
  KIT_FRAME_OPEN(FRAME16_RA);
  if (locked(kit::reg(R_A0)) != 0) {
    kit::reg(R_A0) = psp_load_u32(NET_POOL_SEMA);
    kit::reg(R_A1) = 1;
    KIT_IMPORT_NOADDR(1, sceKernelSignalSema);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ad1ec block_pool_init: a0 pool, its first seven fields filled. A valid descriptor gets
// the semaphore, a cleared node array and arena and the two sentinels: the head one granule
// just below the arena, the tail one granule at its end. An invalid one is left as it is. s0 pool.
constexpr kit::frame_layout FRAME_OF_BLOCK_POOL_INIT{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(block_pool_init) {
  KIT_BEGIN(block_pool_init);
  KIT_FRAME_OPEN(FRAME_OF_BLOCK_POOL_INIT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (kit::as_signed(psp_load_u32(kit::reg(R_S0) + BLOCK_POOL_GRANULE)) < 1 ||
      psp_load_u32(kit::reg(R_S0) + BLOCK_POOL_ARENA) == 0 ||
      kit::as_signed(psp_load_u32(kit::reg(R_S0) + BLOCK_POOL_ARENA_SIZE)) < 1 ||
      psp_load_u32(kit::reg(R_S0) + BLOCK_POOL_NODES) == 0 ||
      kit::as_signed(psp_load_u32(kit::reg(R_S0) + BLOCK_POOL_NODE_COUNT)) < 2 || locked(kit::reg(R_S0)) >= 2) {
    goto done;
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(1, block_pool_sema_create);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + BLOCK_POOL_NODES);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = kit::mul(psp_load_u32(kit::reg(R_S0) + BLOCK_POOL_NODE_COUNT), BLOCK_POOL_NODE_SIZE);
  KIT_CALL_NOADDR(2, memset);
  {
    const u32 pool = kit::reg(R_S0);
    const u32 head = psp_load_u32(pool + BLOCK_POOL_NODES);
    const u32 tail = head + BLOCK_POOL_NODE_SIZE;
    const u32 granule = psp_load_u32(pool + BLOCK_POOL_GRANULE);
    const u32 arena = psp_load_u32(pool + BLOCK_POOL_ARENA);
    psp_store_u32(pool + BLOCK_POOL_HEAD, head);
    psp_store_u32(pool + BLOCK_POOL_TAIL, tail);
    psp_store_u32(head + BLOCK_POOL_NODE_SIZE_FIELD, granule);
    psp_store_u32(head + BLOCK_POOL_NODE_ADDRESS, kit::sub(arena, granule));
    psp_store_u32(head + BLOCK_POOL_NODE_NEXT, tail);
    psp_store_u32(tail + BLOCK_POOL_NODE_SIZE_FIELD, granule);
    psp_store_u32(tail + BLOCK_POOL_NODE_ADDRESS, kit::add(arena, psp_load_u32(pool + BLOCK_POOL_ARENA_SIZE)));
    psp_store_u32(tail + BLOCK_POOL_NODE_NEXT, 0);
    kit::reg(R_A0) = arena;
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = psp_load_u32(pool + BLOCK_POOL_ARENA_SIZE);
  }
  KIT_CALL_NOADDR(3, memset);
  psp_store_u32(kit::reg(R_S0) + BLOCK_POOL_SPARE0, 0);
  psp_store_u32(kit::reg(R_S0) + BLOCK_POOL_SPARE1, 0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ad2fc block_pool_take_node: a0 pool. v0 = the first free node of the array (size 0), or
// 0. The scan keeps v1 node, a1 index, a2 node count.
KIT_ENTRIES(block_pool_take_node, inner(0x088ad310), inner(0x088ad340));
KIT_BODY(block_pool_take_node) {
  KIT_BEGIN(block_pool_take_node);
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_A0) + BLOCK_POOL_NODE_COUNT);
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_A0) + BLOCK_POOL_NODES);
  kit::reg(R_A1) = 0;
  kit::reg(R_V0) = 0;
  if (kit::as_signed(kit::reg(R_A2)) <= 0) goto done;
  KIT_LABEL(0x088ad310);  // the scan
  for (;;) {
    if (psp_load_u32(kit::reg(R_V1) + BLOCK_POOL_NODE_SIZE_FIELD) == 0) {
      kit::reg(R_V0) = kit::reg(R_V1);
      break;
    }
    kit::reg(R_A1) = kit::add(kit::reg(R_A1), 1);
    kit::reg(R_V1) = kit::add(kit::reg(R_V1), BLOCK_POOL_NODE_SIZE);
    if (!kit::slt(kit::reg(R_A1), kit::reg(R_A2))) {
      kit::reg(R_V0) = 0;
      break;
    }
  }
done:
  KIT_LABEL(0x088ad340);  // the shared return
  KIT_RETURN();
  KIT_END();
}

// 0x088ad348 block_pool_find_node: a0 pool, a1 block address. v0 = the node of the block (the
// head sentinel included, the tail not), or 0. v1 walks the chain.
KIT_ENTRIES(block_pool_find_node, inner(0x088ad350));
KIT_BODY(block_pool_find_node) {
  KIT_BEGIN(block_pool_find_node);
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_A0) + BLOCK_POOL_HEAD);
  KIT_LABEL(0x088ad350);  // the walk
  for (;;) {
    if (psp_load_u32(kit::reg(R_V1) + BLOCK_POOL_NODE_ADDRESS) == kit::reg(R_A1)) {
      kit::reg(R_V0) = kit::reg(R_V1);
      break;
    }
    kit::reg(R_V1) = psp_load_u32(kit::reg(R_V1) + BLOCK_POOL_NODE_NEXT);
    if (kit::reg(R_V1) == psp_load_u32(kit::reg(R_A0) + BLOCK_POOL_TAIL)) {
      kit::reg(R_V0) = 0;
      break;
    }
  }
  KIT_RETURN();
  KIT_END();
}

// 0x088ad378 block_pool_alloc: a0 pool, a1 size (not negative). v0 = a block at the lowest
// address where the rounded size fits (an exact fit taken), or 0 when none fits or no node is
// free. s0 pool, s1 rounded size, s2 the node after whose block the gap lies.
constexpr kit::frame_layout FRAME_OF_BLOCK_POOL_ALLOC{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(block_pool_alloc, inner(0x088ad3cc), inner(0x088ad454));
KIT_BODY(block_pool_alloc) {
  KIT_BEGIN(block_pool_alloc);
  KIT_FRAME_OPEN(FRAME_OF_BLOCK_POOL_ALLOC);
  kit::reg(R_V0) = 0;
  if (kit::reg(R_A1) == 0) goto done;
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = round_to_granule(kit::reg(R_S0), kit::reg(R_A1));
  KIT_CALL_NOADDR(1, block_pool_lock);
  kit::reg(R_S2) = psp_load_u32(kit::reg(R_S0) + BLOCK_POOL_HEAD);
  KIT_LABEL(0x088ad3cc);  // the gap after the block of s2
  for (;;) {
    kit::reg(R_V1) = psp_load_u32(kit::reg(R_S2) + BLOCK_POOL_NODE_NEXT);
    {
      const u32 end = kit::add(psp_load_u32(kit::reg(R_S2) + BLOCK_POOL_NODE_ADDRESS),
                               psp_load_u32(kit::reg(R_S2) + BLOCK_POOL_NODE_SIZE_FIELD));
      const u32 gap = kit::sub(psp_load_u32(kit::reg(R_V1) + BLOCK_POOL_NODE_ADDRESS), end);
      if (!kit::slt(gap, kit::reg(R_S1))) break;
    }
    if (kit::reg(R_V1) == psp_load_u32(kit::reg(R_S0) + BLOCK_POOL_TAIL)) {
      kit::reg(R_S1) = 0;  // nothing fits
      goto unlock;
    }
    kit::reg(R_S2) = kit::reg(R_V1);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, block_pool_take_node);
  if (kit::reg(R_V0) == 0) {
    kit::reg(R_S1) = 0;
  } else {
    const u32 node = kit::reg(R_V0);
    const u32 cur = kit::reg(R_S2);
    psp_store_u32(node + BLOCK_POOL_NODE_SIZE_FIELD, kit::reg(R_S1));
    psp_store_u32(node + BLOCK_POOL_NODE_ADDRESS,
                  kit::add(psp_load_u32(cur + BLOCK_POOL_NODE_ADDRESS), psp_load_u32(cur + BLOCK_POOL_NODE_SIZE_FIELD)));
    psp_store_u32(node + BLOCK_POOL_NODE_NEXT, psp_load_u32(cur + BLOCK_POOL_NODE_NEXT));
    psp_store_u32(cur + BLOCK_POOL_NODE_NEXT, node);
    kit::reg(R_S1) = psp_load_u32(node + BLOCK_POOL_NODE_ADDRESS);  // the result, kept across the unlock
  }
unlock:
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(3, block_pool_unlock);
  kit::reg(R_V0) = kit::reg(R_S1);
done:
  KIT_LABEL(0x088ad454);  // the shared exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ad46c block_pool_free: a0 pool, a1 block address. Unlinks the block's node and clears it;
// an address that starts no block changes nothing. The block's bytes stay. s0 pool, s1 address;
// the walk keeps v1 the previous node, a0 the node.
constexpr kit::frame_layout FRAME_OF_BLOCK_POOL_FREE{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(block_pool_free, inner(0x088ad494));
KIT_BODY(block_pool_free) {
  KIT_BEGIN(block_pool_free);
  KIT_FRAME_OPEN(FRAME_OF_BLOCK_POOL_FREE);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  KIT_CALL_NOADDR(1, block_pool_lock);
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_S0) + BLOCK_POOL_HEAD);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_V1) + BLOCK_POOL_NODE_NEXT);
  KIT_LABEL(0x088ad494);  // the walk
  while (kit::reg(R_A0) != psp_load_u32(kit::reg(R_S0) + BLOCK_POOL_TAIL)) {
    if (psp_load_u32(kit::reg(R_A0) + BLOCK_POOL_NODE_ADDRESS) == kit::reg(R_S1)) {
      psp_store_u32(kit::reg(R_V1) + BLOCK_POOL_NODE_NEXT, psp_load_u32(kit::reg(R_A0) + BLOCK_POOL_NODE_NEXT));
      psp_store_u32(kit::reg(R_A0) + BLOCK_POOL_NODE_SIZE_FIELD, 0);
      psp_store_u32(kit::reg(R_A0) + BLOCK_POOL_NODE_ADDRESS, 0);
      psp_store_u32(kit::reg(R_A0) + BLOCK_POOL_NODE_NEXT, 0);
      break;
    }
    kit::reg(R_V1) = kit::reg(R_A0);
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_A0) + BLOCK_POOL_NODE_NEXT);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, block_pool_unlock);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ad4ec block_pool_realloc: a0 pool, a1 block address or 0, a2 new size. Address 0
// allocates, size 0 frees (v0 = 0); otherwise a new block takes min(old, new) bytes of the old
// one, which is then freed. v0 = the new block, or 0 with the old block kept. The inner
// allocation and free run with the lock flag cleared, under the lock this call holds. s0 pool,
// s1 old block, s2 rounded size, s3 old size, s4 the saved lock flag, s5 the new block.
constexpr kit::frame_layout FRAME_OF_BLOCK_POOL_REALLOC{
    32, {{R_RA, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(block_pool_realloc) {
  KIT_BEGIN(block_pool_realloc);
  KIT_FRAME_OPEN(FRAME_OF_BLOCK_POOL_REALLOC);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = round_to_granule(kit::reg(R_S0), kit::reg(R_A2));
  if (kit::reg(R_S1) == 0) {
    kit::reg(R_A1) = kit::reg(R_S2);
    KIT_CALL_NOADDR(1, block_pool_alloc);
    goto done;
  }
  if (kit::reg(R_S2) == 0) {
    KIT_CALL_NOADDR(2, block_pool_free);
    kit::reg(R_V0) = 0;
    goto done;
  }
  KIT_CALL_NOADDR(3, block_pool_lock);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL_NOADDR(4, block_pool_find_node);
  kit::reg(R_S5) = 0;
  if (kit::reg(R_V0) == 0) goto unlock;
  kit::reg(R_S3) = psp_load_u32(kit::reg(R_V0) + BLOCK_POOL_NODE_SIZE_FIELD);
  kit::reg(R_S4) = locked(kit::reg(R_S0));
  psp_store_u16(kit::reg(R_S0) + BLOCK_POOL_LOCKED, 0);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S2);
  KIT_CALL_NOADDR(5, block_pool_alloc);
  kit::reg(R_S5) = kit::reg(R_V0);
  psp_store_u16(kit::reg(R_S0) + BLOCK_POOL_LOCKED, kit::reg(R_S4));
  if (kit::reg(R_S5) == 0) goto unlock;
  kit::reg(R_A0) = kit::reg(R_S5);
  kit::reg(R_A1) = kit::reg(R_S1);
  kit::reg(R_A2) = kit::slt(kit::reg(R_S3), kit::reg(R_S2)) ? kit::reg(R_S3) : kit::reg(R_S2);
  KIT_CALL_NOADDR(6, memmove);
  kit::reg(R_S4) = locked(kit::reg(R_S0));
  psp_store_u16(kit::reg(R_S0) + BLOCK_POOL_LOCKED, 0);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL_NOADDR(7, block_pool_free);
  psp_store_u16(kit::reg(R_S0) + BLOCK_POOL_LOCKED, kit::reg(R_S4));
unlock:
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(8, block_pool_unlock);
  kit::reg(R_V0) = kit::reg(R_S5);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
