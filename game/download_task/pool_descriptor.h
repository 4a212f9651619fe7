#pragma once
// The descriptor the main executable's block allocator works on, as the download task fills it
// for its two pools (the picture scratch pool and the HTTP library's heap) before the set-up.
#include "game/eboot/adhoc_layer/block_pool.h"
#include "host/core/guest_memory.h"

namespace game::download_task {

struct PoolShape {
  u32 granule, arena, bytes, records, record_count, locked, flag;
};

inline void describe_pool(u32 desc, const PoolShape& p) {
  psp_store_u32(desc + BLOCK_POOL_GRANULE, p.granule);
  psp_store_u32(desc + BLOCK_POOL_ARENA, p.arena);
  psp_store_u32(desc + BLOCK_POOL_ARENA_SIZE, p.bytes);
  psp_store_u32(desc + BLOCK_POOL_NODES, p.records);
  psp_store_u32(desc + BLOCK_POOL_NODE_COUNT, p.record_count);
  psp_store_u16(desc + BLOCK_POOL_LOCKED, p.locked);
  psp_store_u16(desc + BLOCK_POOL_ID, p.flag);
}

}  // namespace game::download_task
