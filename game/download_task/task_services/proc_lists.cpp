// The download screens' process pool: 768 fixed nodes with a free list (last in, first out) and
// ten doubly linked lists, and the walks that run a list's update or draw handlers. No
// allocation after start-up; the game thread only, without a lock.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

#include "game/kit/split_frame_close.h"

#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

u32 head_of(u32 list) { return kit::add(DL_PROC_HEADS, 4 * list); }
u32 tail_of(u32 list) { return kit::add(DL_PROC_TAILS, 4 * list); }

// dl_proc_pool_init's frame: s0 +4, s1 +8, ra +12.
constexpr u32 INIT_FRAME = 16, INIT_S0 = 4, INIT_S1 = 8, INIT_RA = 12;
constexpr u32 LIST_WORDS_PER_PASS = 5;
// dl_proc_release's and the walks' frame: s0 +8, ra +12.
constexpr u32 NODE_FRAME = 16, NODE_S0 = 8, NODE_RA = 12;

}  // namespace

// 0x09a96428 dl_proc_pool_init
constexpr kit::frame_layout DL_PROC_POOL_INIT_FRAME{INIT_FRAME, {{R_RA, INIT_RA}, {R_S1, INIT_S1}, {R_S0, INIT_S0}}};
KIT_ENTRIES(dl_proc_pool_init, inner(0x09a9644c), inner(0x09a964b4), inner(0x09a964e4));
KIT_BODY(dl_proc_pool_init) {
  KIT_BEGIN(dl_proc_pool_init);
  KIT_FRAME_OPEN(DL_PROC_POOL_INIT_FRAME);
  reg(R_A1) = DL_PROC_HEADS;
  reg(R_A0) = DL_PROC_TAILS;
  reg(R_A2) = DL_PROC_NODE_LISTS / LIST_WORDS_PER_PASS;
  KIT_LABEL(0x09a9644c);  // five heads and five tails a pass
  while (reg(R_A2) != 0) {
    for (u32 k = 0; k < LIST_WORDS_PER_PASS; ++k) {
      psp_store_u32(reg(R_A1) + 4 * k, 0);
      psp_store_u32(reg(R_A0) + 4 * k, 0);
    }
    reg(R_A1) = kit::add(reg(R_A1), 4 * LIST_WORDS_PER_PASS);
    reg(R_A0) = kit::add(reg(R_A0), 4 * LIST_WORDS_PER_PASS);
    reg(R_A2) = kit::sub(reg(R_A2), 1);
  }
  psp_store_u32(DL_PROC_CLEARED_B, 0);
  psp_store_u32(DL_PROC_CLEARED_A, 0);
  psp_store_u32(DL_PROC_FREE_HEAD, DL_PROC_POOL);
  reg(R_S1) = DL_PROC_POOL;
  reg(R_S0) = DL_PROC_NODE_POOL_COUNT - 1;
  KIT_LABEL(0x09a964b4);  // s1 the node, s0 the nodes after it
  for (;;) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    reg(R_A2) = DL_PROC_NODE_SIZE;
    KIT_CALL_NOADDR(1, eboot::memset);
    if (reg(R_S0) == 0) break;
    psp_store_u32(reg(R_S1) + DL_PROC_NODE_NEXT, kit::add(reg(R_S1), DL_PROC_NODE_SIZE));
    reg(R_S1) = kit::add(reg(R_S1), DL_PROC_NODE_SIZE);
    reg(R_S0) = kit::sub(reg(R_S0), 1);
  }
  KIT_LABEL(0x09a964e4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a964f8 dl_proc_take
KIT_BODY(dl_proc_take) {
  KIT_ENTER(dl_proc_take);
  reg(R_V0) = word(DL_PROC_FREE_HEAD);
  if (reg(R_V0) != 0) psp_store_u32(DL_PROC_FREE_HEAD, word(reg(R_V0) + DL_PROC_NODE_NEXT));
  KIT_RETURN();
}

// 0x09a96520 dl_proc_release
constexpr kit::frame_layout DL_PROC_RELEASE_FRAME{NODE_FRAME, {{R_RA, NODE_RA}, {R_S0, NODE_S0}}};
KIT_BODY(dl_proc_release) {
  KIT_BEGIN(dl_proc_release);
  KIT_FRAME_OPEN(DL_PROC_RELEASE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 0;
  reg(R_A2) = DL_PROC_NODE_SIZE;
  KIT_CALL_NOADDR(1, eboot::memset);
  psp_store_u32(reg(R_S0) + DL_PROC_NODE_NEXT, word(DL_PROC_FREE_HEAD));
  psp_store_u32(DL_PROC_FREE_HEAD, reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a96560 dl_proc_add
// The list number and position wait in the frame (+0 and +4, chosen here) across the take.
constexpr kit::frame_layout DL_PROC_ADD_FRAME{NODE_FRAME, {{R_RA, NODE_RA}}};
KIT_BODY(dl_proc_add) {
  KIT_BEGIN(dl_proc_add);
  KIT_FRAME_OPEN(DL_PROC_ADD_FRAME);
  psp_store_u32(reg(R_SP), reg(R_A0));
  psp_store_u32(reg(R_SP) + 4, reg(R_A1));
  KIT_CALL_NOADDR(1, dl_proc_take);
  if (reg(R_V0) != 0) {
    const u32 node = reg(R_V0), list = psp_load_u32(reg(R_SP));
    psp_store_u8(node + DL_PROC_NODE_LIST, list & 0xFF);
    if (psp_load_u32(reg(R_SP) + 4) == 0) {
      const u32 old = word(head_of(list));
      psp_store_u32(node + DL_PROC_NODE_NEXT, old);
      psp_store_u32(head_of(list), node);
      psp_store_u32(node + DL_PROC_NODE_PREV, 0);
      psp_store_u32(old == 0 ? tail_of(list) : old + DL_PROC_NODE_PREV, node);
    } else {
      const u32 old = word(tail_of(list));
      psp_store_u32(node + DL_PROC_NODE_PREV, old);
      psp_store_u32(tail_of(list), node);
      psp_store_u32(node + DL_PROC_NODE_NEXT, 0);
      psp_store_u32(old == 0 ? head_of(list) : old + DL_PROC_NODE_NEXT, node);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a96610 dl_proc_remove
KIT_BODY(dl_proc_remove) {
  KIT_ENTER(dl_proc_remove);
  {
    const u32 node = reg(R_A0), list = psp_load_u8(node + DL_PROC_NODE_LIST);
    const u32 prev = word(node + DL_PROC_NODE_PREV), next = word(node + DL_PROC_NODE_NEXT);
    if (prev == 0) {
      psp_store_u32(head_of(list), next);
      psp_store_u32(next == 0 ? tail_of(list) : next + DL_PROC_NODE_PREV, 0);
    } else if (next == 0) {
      psp_store_u32(tail_of(list), prev);
      psp_store_u32(prev + DL_PROC_NODE_NEXT, 0);
    } else {
      psp_store_u32(prev + DL_PROC_NODE_NEXT, next);
      psp_store_u32(next + DL_PROC_NODE_PREV, prev);
    }
  }
  KIT_TAIL(dl_proc_release);
}

// A walk over list a0: the flag at FLAG and the next node (into s0) read before the handler at
// HANDLER runs, so a handler may remove its own node. The loop in a0; s0 +8, ra +12.
constexpr kit::frame_layout PROC_WALK_FRAME{NODE_FRAME, {{R_RA, NODE_RA}, {R_S0, NODE_S0}}};
#define PROC_WALK(N, FLAG, HANDLER, LOOP, TAIL)                               \
  KIT_FRAME_OPEN(PROC_WALK_FRAME);                                                 \
  reg(R_A0) = word(head_of(reg(R_A0)));                                       \
  if (reg(R_A0) != 0) {                                                       \
    do {                                                                      \
      KIT_LABEL(LOOP);                                                        \
      reg(R_S0) = word(reg(R_A0) + DL_PROC_NODE_NEXT);                        \
      if (psp_load_u8(reg(R_A0) + (FLAG)) != 0) {                             \
        KIT_CALL_TO_NOADDR(N, word(reg(R_A0) + (HANDLER)));                   \
      }                                                                       \
      reg(R_A0) = reg(R_S0);                                                  \
    } while (reg(R_A0) != 0);                                                 \
  }                                                                           \
  KIT_FRAME_RELOAD_RA();                                         \
  KIT_LABEL(TAIL);                                                            \
  KIT_FRAME_CLOSE_AFTER_RA();                                    \
  KIT_RETURN()

// 0x09a966a0 dl_proc_list_update
KIT_ENTRIES(dl_proc_list_update, inner(0x09a966c8), inner(0x09a966ec));
KIT_BODY(dl_proc_list_update) {
  KIT_BEGIN(dl_proc_list_update);
  PROC_WALK(1, DL_PROC_NODE_UPDATE_ON, DL_PROC_NODE_UPDATE, 0x09a966c8, 0x09a966ec);
  KIT_END();
}

// 0x09a966f8 dl_proc_list_draw
KIT_ENTRIES(dl_proc_list_draw, inner(0x09a96720), inner(0x09a96744));
KIT_BODY(dl_proc_list_draw) {
  KIT_BEGIN(dl_proc_list_draw);
  PROC_WALK(1, DL_PROC_NODE_DRAW_ON, DL_PROC_NODE_DRAW, 0x09a96720, 0x09a96744);
  KIT_END();
}

}  // namespace game::download_task
