// The sound library's voice pool: set-up of the slots and of the two lists, allocation from the
// free list's head, release back to its tail, the counts and the one-cursor-per-list walks.
// Callers that share the pool with other threads hold the engine's interrupt lock.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/voice_pool.h"

namespace game::eboot {

namespace {

u32 next_of(u32 node) { return psp_load_u32(node + VOICE_NODE_NEXT); }
u32 prev_of(u32 node) { return psp_load_u32(node + VOICE_NODE_PREV); }

void sentinel(u32 node, u32 prev, u32 next) {
  psp_store_u16(node + VOICE_NODE_INDEX, 0xFFFF);
  psp_store_u32(node + VOICE_NODE_SLOT, 0);
  psp_store_u32(node + VOICE_NODE_PREV, prev);
  psp_store_u32(node + VOICE_NODE_NEXT, next);
}

void list_header(u32 list, u32 kind, u32 count, u32 head, u32 tail) {
  psp_store_u32(list + VOICE_LIST_KIND, kind);
  psp_store_u32(list + VOICE_LIST_COUNT, count);
  psp_store_u32(list + VOICE_LIST_HEAD, head);
  psp_store_u32(list + VOICE_LIST_TAIL, tail);
}

void count_add(u32 list, u32 delta) {
  psp_store_u32(list + VOICE_LIST_COUNT, psp_load_u32(list + VOICE_LIST_COUNT) + delta);
}

// Moves a node from one list to the end of the other.
void move_node(u32 node, u32 from, u32 to) {
  psp_store_u32(next_of(node) + VOICE_NODE_PREV, prev_of(node));
  psp_store_u32(prev_of(node) + VOICE_NODE_NEXT, next_of(node));
  count_add(from, 0xFFFFFFFF);
  const u32 tail = psp_load_u32(to + VOICE_LIST_TAIL);
  psp_store_u32(node + VOICE_NODE_PREV, prev_of(tail));
  psp_store_u32(node + VOICE_NODE_NEXT, tail);
  psp_store_u32(prev_of(node) + VOICE_NODE_NEXT, node);
  psp_store_u32(next_of(node) + VOICE_NODE_PREV, node);
  count_add(to, 1);
}

// A walk's first step: the head's next node, unless the list is empty (cursor left alone).
u32 walk_first(u32 list, u32 cursor) {
  if (psp_load_u32(list + VOICE_LIST_COUNT) == 0) return 0;
  const u32 node = next_of(psp_load_u32(list + VOICE_LIST_HEAD));
  psp_store_u32(cursor, node);
  return psp_load_u32(node + VOICE_NODE_SLOT);
}

u32 walk_next(u32 cursor) {
  if (psp_load_u32(cursor) == 0) return 0;
  const u32 node = next_of(psp_load_u32(cursor));
  psp_store_u32(cursor, node);
  if (next_of(node) == 0) {
    psp_store_u32(cursor, 0);
    return 0;
  }
  return psp_load_u32(node + VOICE_NODE_SLOT);
}

}  // namespace

// 0x0889f744 voice_slot_at: slot a0 & 31.
KIT_BODY(voice_slot_at) {
  KIT_ENTER(voice_slot_at);
  kit::reg(R_V0) = VOICE_SLOTS + VOICE_SLOT_SIZE * (kit::reg(R_A0) & 31);
  KIT_RETURN();
}

// 0x0889f288 voice_pool_init: all 32 nodes on the free list in index order, the active list
// empty; the cursors are left alone. Frame of 16 bytes: ra +12, s0 +8 the node, s1 +4 the index;
// the node loop's head is an entry.
constexpr kit::frame_layout VOICE_POOL_INIT_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_ENTRIES(voice_pool_init, inner(0x0889f2a4));
KIT_BODY(voice_pool_init) {
  KIT_BEGIN(voice_pool_init);
  KIT_FRAME_OPEN(VOICE_POOL_INIT_FRAME);
  kit::reg(R_S0) = VOICE_NODES;
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x0889f2a4);
  while (kit::reg(R_S1) < VOICE_COUNT) {
    {
      const u32 node = kit::reg(R_S0);
      const u32 i = kit::reg(R_S1);
      psp_store_u16(node + VOICE_NODE_INDEX, i);
      psp_store_u32(node + VOICE_NODE_PREV, i == 0 ? VOICE_FREE_HEAD : node - VOICE_NODE_SIZE);
      psp_store_u32(node + VOICE_NODE_NEXT, i == VOICE_COUNT - 1 ? VOICE_FREE_TAIL : node + VOICE_NODE_SIZE);
      kit::reg(R_A0) = i;
    }
    KIT_CALL_NOADDR(1, voice_slot_at);
    psp_store_u32(kit::reg(R_S0) + VOICE_NODE_SLOT, kit::reg(R_V0));
    kit::reg(R_S0) += VOICE_NODE_SIZE;
    kit::reg(R_S1) += 1;
  }
  sentinel(VOICE_FREE_HEAD, 0, VOICE_NODES);
  sentinel(VOICE_FREE_TAIL, VOICE_NODES + VOICE_NODE_SIZE * (VOICE_COUNT - 1), 0);
  sentinel(VOICE_ACTIVE_HEAD, 0, VOICE_ACTIVE_TAIL);
  sentinel(VOICE_ACTIVE_TAIL, VOICE_ACTIVE_HEAD, 0);
  list_header(VOICE_FREE_LIST, 0, VOICE_COUNT, VOICE_FREE_HEAD, VOICE_FREE_TAIL);
  list_header(VOICE_ACTIVE_LIST, 1, 0, VOICE_ACTIVE_HEAD, VOICE_ACTIVE_TAIL);
  kit::reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889f42c voice_pool_free_count
KIT_BODY(voice_pool_free_count) {
  KIT_ENTER(voice_pool_free_count);
  kit::reg(R_V0) = psp_load_u32(VOICE_FREE_LIST + VOICE_LIST_COUNT);
  KIT_RETURN();
}

// 0x0889f438 voice_pool_active_count
KIT_BODY(voice_pool_active_count) {
  KIT_ENTER(voice_pool_active_count);
  kit::reg(R_V0) = psp_load_u32(VOICE_ACTIVE_LIST + VOICE_LIST_COUNT);
  KIT_RETURN();
}

// 0x0889f444 voice_pool_free_first
KIT_BODY(voice_pool_free_first) {
  KIT_ENTER(voice_pool_free_first);
  kit::reg(R_V0) = walk_first(VOICE_FREE_LIST, VOICE_FREE_CURSOR);
  KIT_RETURN();
}

// 0x0889f47c voice_pool_free_next: does not look at the free count.
KIT_BODY(voice_pool_free_next) {
  KIT_ENTER(voice_pool_free_next);
  kit::reg(R_V0) = walk_next(VOICE_FREE_CURSOR);
  KIT_RETURN();
}

// 0x0889f4bc voice_pool_active_first
KIT_BODY(voice_pool_active_first) {
  KIT_ENTER(voice_pool_active_first);
  kit::reg(R_V0) = walk_first(VOICE_ACTIVE_LIST, VOICE_ACTIVE_CURSOR);
  KIT_RETURN();
}

// 0x0889f4f0 voice_pool_active_next: 0 with the cursor untouched while no voice is active.
KIT_BODY(voice_pool_active_next) {
  KIT_ENTER(voice_pool_active_next);
  kit::reg(R_V0) = psp_load_u32(VOICE_ACTIVE_LIST + VOICE_LIST_COUNT) == 0 ? 0 : walk_next(VOICE_ACTIVE_CURSOR);
  KIT_RETURN();
}

// 0x0889f544 voice_pool_alloc: the longest-free slot, now active; 0 when none is free.
KIT_BODY(voice_pool_alloc) {
  KIT_ENTER(voice_pool_alloc);
  if (psp_load_u32(VOICE_FREE_LIST + VOICE_LIST_COUNT) == 0) {
    kit::reg(R_V0) = 0;
    KIT_RETURN();
  }
  const u32 node = next_of(VOICE_FREE_HEAD);
  move_node(node, VOICE_FREE_LIST, VOICE_ACTIVE_LIST);
  kit::reg(R_V0) = psp_load_u32(node + VOICE_NODE_SLOT);
  KIT_RETURN();
}

// 0x0889f5d8 voice_pool_release: a0 an active slot, back to the free list's end; 0, or
// 0x8000001C when no active node holds it. v1 walks the active nodes; the search loop and the
// common return are entries.
KIT_ENTRIES(voice_pool_release, inner(0x0889f60c), inner(0x0889f698));
KIT_BODY(voice_pool_release) {
  KIT_BEGIN(voice_pool_release);
  kit::reg(R_V0) = SOUND_ERROR_NOT_FOUND;
  if (psp_load_u32(VOICE_ACTIVE_LIST + VOICE_LIST_COUNT) == 0) goto done;
  kit::reg(R_V1) = next_of(VOICE_ACTIVE_HEAD);
  KIT_LABEL(0x0889f60c);
  for (; next_of(kit::reg(R_V1)) != 0; kit::reg(R_V1) = next_of(kit::reg(R_V1))) {
    if (psp_load_u32(kit::reg(R_V1) + VOICE_NODE_SLOT) == kit::reg(R_A0)) {
      move_node(kit::reg(R_V1), VOICE_ACTIVE_LIST, VOICE_FREE_LIST);
      kit::reg(R_V0) = 0;
      break;
    }
  }
done:
  KIT_LABEL(0x0889f698);
  KIT_RETURN();
  KIT_END();
}

// 0x0889f6a0 voice_slots_init: the level tables set up, then every slot cleared from a 72-byte
// zero template on the stack and tied to its voice channel. Frame of 96 bytes: the template at
// +0, s0 +72 the slot index, s1 +76 the slot, ra +80. Inside: a0/a1 the template's clearing
// and copy pointers. The template loop, the slot loop and the copy loop are entries.
constexpr kit::frame_layout VOICE_SLOTS_INIT_FRAME{96, {{R_S0, 72}, {R_S1, 76}, {R_RA, 80}}};
KIT_ENTRIES(voice_slots_init, inner(0x0889f6bc), inner(0x0889f6e0), inner(0x0889f6ec));
KIT_BODY(voice_slots_init) {
  KIT_BEGIN(voice_slots_init);
  KIT_FRAME_OPEN(VOICE_SLOTS_INIT_FRAME);
  KIT_CALL_NOADDR(1, level_tables_init);
  kit::reg(R_A0) = kit::reg(R_SP);
  KIT_LABEL(0x0889f6bc);
  while (kit::reg(R_A0) != kit::reg(R_SP) + VOICE_SLOT_SIZE) {
    psp_store_u32(kit::reg(R_A0), 0);
    kit::reg(R_A0) += 4;
  }
  kit::reg(R_S0) = 0;
  kit::reg(R_S1) = VOICE_SLOTS;
  KIT_LABEL(0x0889f6e0);
  while (kit::reg(R_S0) < VOICE_COUNT) {
    kit::reg(R_A1) = 0;
    KIT_LABEL(0x0889f6ec);
    while (kit::reg(R_A1) < VOICE_SLOT_SIZE) {
      psp_store_u32(kit::reg(R_S1) + kit::reg(R_A1), psp_load_u32(kit::reg(R_SP) + kit::reg(R_A1)));
      psp_store_u32(kit::reg(R_S1) + kit::reg(R_A1) + 4, psp_load_u32(kit::reg(R_SP) + kit::reg(R_A1) + 4));
      kit::reg(R_A1) += 8;
    }
    psp_store_u32(kit::reg(R_S1), 0);
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(2, voice_channel_at);
    psp_store_u32(kit::reg(R_S1) + VOICE_SLOT_CHANNEL, kit::reg(R_V0));
    kit::reg(R_S0) += 1;
    kit::reg(R_S1) += VOICE_SLOT_SIZE;
  }
  kit::reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
