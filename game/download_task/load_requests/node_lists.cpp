// The download task's named node lists: the pools laid out at start-up, the list routines that
// every pool shares (allocation, release to the tail, lookup with move-to-front, least recently
// used node, the history's steps), the history update and the store routines of the page memos,
// page buffers and objects. Game thread only; nothing is locked.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_buf_node.h"
#include "game_records/download_task/dl_list_node.h"
#include "game_records/download_task/dl_load_result.h"
#include "game_records/download_task/dl_obj_node.h"
#include "game_records/download_task/dl_page_memo.h"
#include "game_records/download_task/dl_win_node.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

// A node's name, state and tag bytes go back to zero when it leaves a list's in-use prefix.
void clear_tail_fields(u32 node) {
  psp_store_u32(node + DL_LIST_NODE_STATE, 0);
  psp_store_u8(node + DL_LIST_NODE_SERIAL, 0);
  psp_store_u8(node + DL_LIST_NODE_FLAGS, 0);
}

// Chains n nodes of a cleared block in address order behind a head word.
void chain_block(u32 head, u32 block, u32 size, u32 n) {
  psp_store_u32(head, block);
  for (u32 i = 0; i + 1 < n; ++i) psp_store_u32(block + i * size, block + (i + 1) * size);
}

}  // namespace

// 0x09a65810 dl_win_alloc: a0 list, a1 name; the first free node, left in place, named, state 1;
// 0 when none is free. s0 the node.
constexpr kit::frame_layout WIN_ALLOC_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(dl_win_alloc) {
  KIT_BEGIN(dl_win_alloc);
  KIT_FRAME_OPEN(WIN_ALLOC_FRAME);
  reg(R_S0) = psp_load_u32(reg(R_A0));
  reg(R_V0) = 0;
  while (reg(R_S0) != 0) {
    if (psp_load_u32(reg(R_S0) + DL_LIST_NODE_STATE) == 0) {
      reg(R_A0) = reg(R_S0) + DL_LIST_NODE_NAME;
      KIT_CALL_NOADDR(1, dl_strcpy255);
      psp_store_u32(reg(R_S0) + DL_LIST_NODE_STATE, 1);
      reg(R_V0) = reg(R_S0);
      break;
    }
    reg(R_S0) = psp_load_u32(reg(R_S0) + DL_LIST_NODE_NEXT);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// dl_list_release and dl_list_release_b are the same routine twice: a0 list, a1 node. A node in
// the list goes to the tail and loses its name, state and tag; a node not in it is left alone.
// 16-byte frame (ours): s0 +0 (the node), ra +4.
constexpr kit::frame_layout DL_LIST_RELEASE_BODY_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
#define DL_LIST_RELEASE_BODY(F)                                             \
  KIT_BODY(F) {                                                             \
    KIT_BEGIN(F);                                                           \
    {                                                                       \
      const u32 node = reg(R_A1);                                           \
      u32 cell = reg(R_A0), before = 0;                                     \
      bool found = false;                                                   \
      for (u32 next; (next = psp_load_u32(cell)) != 0; cell = next) {       \
        if (next == node) {                                                 \
          before = cell;                                                    \
          found = true;                                                     \
        }                                                                   \
      }                                                                     \
      if (!found) KIT_RETURN();                                             \
      const u32 after = psp_load_u32(node + DL_LIST_NODE_NEXT);             \
      if (after != 0) {                                                     \
        psp_store_u32(before, after);                                       \
        psp_store_u32(cell, node);                                          \
        psp_store_u32(node + DL_LIST_NODE_NEXT, 0);                         \
      }                                                                     \
    }                                                                       \
    KIT_FRAME_OPEN(DL_LIST_RELEASE_BODY_FRAME);                             \
    reg(R_S0) = reg(R_A1);                                                  \
    reg(R_A0) = reg(R_S0) + DL_LIST_NODE_NAME;                              \
    reg(R_A1) = 0;                                                          \
    reg(R_A2) = DL_LIST_NODE_NAME_LIMIT;                                    \
    KIT_CALL_NOADDR(1, eboot::memset);                                      \
    clear_tail_fields(reg(R_S0));                                           \
    KIT_FRAME_RETURN();                                                     \
    KIT_END();                                                              \
  }

// 0x09a65860 dl_list_release
DL_LIST_RELEASE_BODY(dl_list_release)

// 0x09a65d00 dl_list_release_b
DL_LIST_RELEASE_BODY(dl_list_release_b)

// 0x09a658f0 dl_win_free: a0 node; released on the request list, then its request fields cleared.
// The slot word +280 and the source +288 stay: every caller has released the slot itself.
// 16-byte frame (ours): s0 +0 (the node), ra +4.
constexpr kit::frame_layout DL_WIN_FREE_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(dl_win_free) {
  KIT_BEGIN(dl_win_free);
  KIT_FRAME_OPEN(DL_WIN_FREE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = DL_WIN_LIST;
  KIT_CALL_NOADDR(1, dl_list_release);
  psp_store_u8(reg(R_S0) + DL_WIN_NODE_ACTION, 0);
  psp_store_u8(reg(R_S0) + DL_WIN_NODE_KIND, 0);
  psp_store_u8(reg(R_S0) + DL_WIN_NODE_RESULT, 0);
  psp_store_u32(reg(R_S0) + DL_WIN_NODE_REFERRER, 0);
  psp_store_u32(reg(R_S0) + DL_WIN_NODE_TARGET, 0);
  psp_store_u32(reg(R_S0) + DL_WIN_NODE_DATA, 0);
  psp_store_u32(reg(R_S0) + DL_WIN_NODE_LENGTH, 0);
  psp_store_u32(reg(R_S0) + DL_WIN_NODE_DETAIL, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a65940 dl_list_recycle_tail: a0 list, a1 name; the last node, whatever its state, moves to
// the front, named, state 1. 16-byte frame (ours): s0 +0 (the node), ra +4.
constexpr kit::frame_layout DL_LIST_RECYCLE_TAIL_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(dl_list_recycle_tail) {
  KIT_BEGIN(dl_list_recycle_tail);
  KIT_FRAME_OPEN(DL_LIST_RECYCLE_TAIL_FRAME);
  {
    u32 before = reg(R_A0), last = psp_load_u32(reg(R_A0));
    while (psp_load_u32(last + DL_LIST_NODE_NEXT) != 0) {
      before = last;
      last = psp_load_u32(last + DL_LIST_NODE_NEXT);
    }
    psp_store_u32(last + DL_LIST_NODE_NEXT, psp_load_u32(reg(R_A0)));
    psp_store_u32(reg(R_A0), last);
    psp_store_u32(before, 0);
    reg(R_S0) = last;
  }
  reg(R_A0) = reg(R_S0) + DL_LIST_NODE_NAME;
  KIT_CALL_NOADDR(1, dl_strcpy255);
  psp_store_u32(reg(R_S0) + DL_LIST_NODE_STATE, 1);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a659a0 dl_list_prev_or_self: a0 list, a1 node; the node itself when it is first, else the
// node before it. A node not in the list stops the walk at the tail and gives the node back.
KIT_BODY(dl_list_prev_or_self) {
  KIT_ENTER(dl_list_prev_or_self);
  const u32 node = reg(R_A1);
  u32 cell = psp_load_u32(reg(R_A0));
  reg(R_V0) = node;
  if (cell != node) {
    for (u32 next; (next = psp_load_u32(cell + DL_LIST_NODE_NEXT)) != 0; cell = next) {
      if (next == node) {
        reg(R_V0) = cell;
        break;
      }
    }
  }
  KIT_RETURN();
}

// 0x09a659c8 dl_list_next_used_or_self: a0 list (not read), a1 node; its next when that is in use.
KIT_BODY(dl_list_next_used_or_self) {
  KIT_ENTER(dl_list_next_used_or_self);
  const u32 next = psp_load_u32(reg(R_A1) + DL_LIST_NODE_NEXT);
  reg(R_V0) = (next != 0 && psp_load_u32(next + DL_LIST_NODE_STATE) != 0) ? next : reg(R_A1);
  KIT_RETURN();
}

// 0x09a659f8 dl_list_drop_first: a0 list, a1 node; the first node moves to the tail, cleared. v0 =
// the node, or the new first node when the node was the one moved. 16-byte frame (ours): s0 +0
// (the moved node), s1 +4 (the given node), s2 +8 (the list), ra +12.
constexpr kit::frame_layout DL_LIST_DROP_FIRST_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(dl_list_drop_first) {
  KIT_BEGIN(dl_list_drop_first);
  KIT_FRAME_OPEN(DL_LIST_DROP_FIRST_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    u32 tail = psp_load_u32(reg(R_A0));
    while (psp_load_u32(tail + DL_LIST_NODE_NEXT) != 0) tail = psp_load_u32(tail + DL_LIST_NODE_NEXT);
    const u32 first = psp_load_u32(reg(R_A0));
    psp_store_u32(reg(R_A0), psp_load_u32(first + DL_LIST_NODE_NEXT));
    psp_store_u32(tail + DL_LIST_NODE_NEXT, first);
    psp_store_u32(first + DL_LIST_NODE_NEXT, 0);
    reg(R_S0) = first;
  }
  reg(R_A0) = reg(R_S0) + DL_LIST_NODE_NAME;
  reg(R_A1) = 0;
  reg(R_A2) = DL_LIST_NODE_NAME_LIMIT;
  KIT_CALL_NOADDR(1, eboot::memset);
  clear_tail_fields(reg(R_S0));
  reg(R_V0) = reg(R_S1) == reg(R_S0) ? psp_load_u32(reg(R_S2)) : reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a65a88 dl_list_drop_until: a0 list, a1 node; drops first nodes until the node is first;
// v0 = the node. A node not in the list stops once the first node is free (every in-use node is
// dropped), where the guest would cycle for ever. 16-byte frame (ours): s0 +0 (the list), s1 +4
// (the node), ra +8.
constexpr kit::frame_layout DL_LIST_DROP_UNTIL_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(dl_list_drop_until) {
  KIT_BEGIN(dl_list_drop_until);
  KIT_FRAME_OPEN(DL_LIST_DROP_UNTIL_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  while (psp_load_u32(reg(R_S0)) != reg(R_S1) &&
         psp_load_u32(psp_load_u32(reg(R_S0)) + DL_LIST_NODE_STATE) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, dl_list_drop_first);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a65ac8 dl_hist_update: a0 list, a1 action byte, a2 the two tag bytes, a3 name (0: none).
// 4 newer, 5 older, 6 the current entry takes the tag, any other value pushes a new entry.
// 32-byte frame (ours): s0 +0 (the list), s1 +4 (the tag), s2 +8 (the name), ra +12, +16 an
// empty name for a push without one.
constexpr kit::frame_layout DL_HIST_UPDATE_FRAME{32, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(dl_hist_update) {
  KIT_BEGIN(dl_hist_update);
  KIT_FRAME_OPEN(DL_HIST_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  if ((reg(R_A1) & 0xFF) == 4) {
    reg(R_A1) = psp_load_u32(DL_HIST_CURRENT);
    KIT_CALL_NOADDR(1, dl_list_prev_or_self);
    psp_store_u32(DL_HIST_CURRENT, reg(R_V0));
  } else if ((reg(R_A1) & 0xFF) == 5) {
    reg(R_A1) = psp_load_u32(DL_HIST_CURRENT);
    KIT_CALL_NOADDR(2, dl_list_next_used_or_self);
    psp_store_u32(DL_HIST_CURRENT, reg(R_V0));
  } else if ((reg(R_A1) & 0xFF) == 6) {
    psp_store_u8(psp_load_u32(DL_HIST_CURRENT) + DL_LIST_NODE_SERIAL, psp_load_u8(reg(R_S1)));
    psp_store_u8(psp_load_u32(DL_HIST_CURRENT) + DL_LIST_NODE_FLAGS, psp_load_u8(reg(R_S1) + 1));
  } else {
    reg(R_A1) = psp_load_u32(DL_HIST_CURRENT);
    KIT_CALL_NOADDR(3, dl_list_drop_until);
    psp_store_u32(reg(R_SP) + 16, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2) != 0 ? reg(R_S2) : reg(R_SP) + 16;
    KIT_CALL_NOADDR(4, dl_list_recycle_tail);
    psp_store_u32(DL_HIST_CURRENT, reg(R_V0));
    psp_store_u8(reg(R_V0) + DL_LIST_NODE_SERIAL, psp_load_u8(reg(R_S1)));
    psp_store_u8(reg(R_V0) + DL_LIST_NODE_FLAGS, psp_load_u8(reg(R_S1) + 1));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a65ba8 dl_flags_set: a0 tag address, a1 mask byte, a2 on; the flag byte after a0.
KIT_BODY(dl_flags_set) {
  KIT_ENTER(dl_flags_set);
  const u32 at = reg(R_A0) + 1;
  const u32 mask = reg(R_A1) & 0xFF;
  psp_store_u8(at, static_cast<u8>(reg(R_A2) != 0 ? (psp_load_u8(at) | mask) : (psp_load_u8(at) & ~mask)));
  KIT_RETURN();
}

// 0x09a65be0 dl_flags_test: a0 tag address, a1 mask byte; v0 = the flag byte after a0 AND mask.
KIT_BODY(dl_flags_test) {
  KIT_ENTER(dl_flags_test);
  reg(R_V0) = psp_load_u8(reg(R_A0) + 1) & reg(R_A1) & 0xFF;
  KIT_RETURN();
}

// 0x09a65bf8 dl_list_find_front: a0 list, a1 name; the first in-use node of that name, moved to
// the front; 0 when none. 32-byte frame (ours): s0 +0 (the list), s1 +4 (the name), s2 +8 (the
// cell before), s3 +12 (the node), ra +16.
constexpr kit::frame_layout DL_LIST_FIND_FRONT_FRAME{32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(dl_list_find_front) {
  KIT_BEGIN(dl_list_find_front);
  KIT_FRAME_OPEN(DL_LIST_FIND_FRONT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A0);
  reg(R_S3) = psp_load_u32(reg(R_A0));
  reg(R_V0) = 0;
  while (reg(R_S3) != 0) {
    if (psp_load_u32(reg(R_S3) + DL_LIST_NODE_STATE) != 0) {
      reg(R_A0) = reg(R_S3) + DL_LIST_NODE_NAME;
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(1, dl_strncmp256);
      if (reg(R_V0) == 0) {
        if (reg(R_S2) != reg(R_S0)) {
          psp_store_u32(reg(R_S2), psp_load_u32(reg(R_S3) + DL_LIST_NODE_NEXT));
          psp_store_u32(reg(R_S3) + DL_LIST_NODE_NEXT, psp_load_u32(reg(R_S0)));
          psp_store_u32(reg(R_S0), reg(R_S3));
        }
        reg(R_V0) = reg(R_S3);
        break;
      }
      reg(R_V0) = 0;
    }
    reg(R_S2) = reg(R_S3);
    reg(R_S3) = psp_load_u32(reg(R_S3) + DL_LIST_NODE_NEXT);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a65cc0 dl_list_lru: a0 list; 0 when the first node is free, else the last in-use node.
KIT_BODY(dl_list_lru) {
  KIT_ENTER(dl_list_lru);
  u32 node = psp_load_u32(reg(R_A0));
  reg(R_V0) = 0;
  if (psp_load_u32(node + DL_LIST_NODE_STATE) != 0) {
    for (; node != 0; node = psp_load_u32(node + DL_LIST_NODE_NEXT))
      if (psp_load_u32(node + DL_LIST_NODE_STATE) != 0) reg(R_V0) = node;
  }
  KIT_RETURN();
}

// 0x09a65d90 dl_list_alloc_front: a0 list, a1 name; the first free node, moved to the front,
// named, state 1; 0 when none is free. 16-byte frame (ours): s0 +0 (the node), ra +4.
constexpr kit::frame_layout DL_LIST_ALLOC_FRONT_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(dl_list_alloc_front) {
  KIT_BEGIN(dl_list_alloc_front);
  {
    u32 before = reg(R_A0), node = psp_load_u32(reg(R_A0));
    while (node != 0 && psp_load_u32(node + DL_LIST_NODE_STATE) != 0) {
      before = node;
      node = psp_load_u32(node + DL_LIST_NODE_NEXT);
    }
    if (node == 0) {
      reg(R_V0) = 0;
      KIT_RETURN();
    }
    if (before != reg(R_A0)) {
      psp_store_u32(before, psp_load_u32(node + DL_LIST_NODE_NEXT));
      psp_store_u32(node + DL_LIST_NODE_NEXT, psp_load_u32(reg(R_A0)));
      psp_store_u32(reg(R_A0), node);
    }
    reg(R_A0) = node;
  }
  KIT_FRAME_OPEN(DL_LIST_ALLOC_FRONT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0) + DL_LIST_NODE_NAME;
  KIT_CALL_NOADDR(1, dl_strcpy255);
  psp_store_u32(reg(R_S0) + DL_LIST_NODE_STATE, 1);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a65e08 dl_buf_release: a0 page buffer node; released, its whole buffer and length cleared.
// 16-byte frame (ours): s0 +0 (the node), ra +4.
constexpr kit::frame_layout DL_BUF_RELEASE_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(dl_buf_release) {
  KIT_BEGIN(dl_buf_release);
  KIT_FRAME_OPEN(DL_BUF_RELEASE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = DL_BUF_LIST;
  KIT_CALL_NOADDR(1, dl_list_release_b);
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_BUF_NODE_BUFFER);
  reg(R_A1) = 0;
  reg(R_A2) = DL_BUF_NODE_BUFFER_SIZE;
  KIT_CALL_NOADDR(2, eboot::memset);
  psp_store_u32(reg(R_S0) + DL_BUF_NODE_LENGTH, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a65e50 dl_obj_release: a0 object node; released, its resource's reference dropped when it
// has one, then the data, length, resource and dimensions cleared. 16-byte frame (ours): s0 +0
// (the node), ra +4.
constexpr kit::frame_layout DL_OBJ_RELEASE_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(dl_obj_release) {
  KIT_BEGIN(dl_obj_release);
  KIT_FRAME_OPEN(DL_OBJ_RELEASE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = DL_OBJ_LIST;
  KIT_CALL_NOADDR(1, dl_list_release_b);
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_OBJ_NODE_RESOURCE);
  if (reg(R_A0) != 0) KIT_CALL_NOADDR(2, dl_image_release);
  psp_store_u32(reg(R_S0) + DL_OBJ_NODE_RESOURCE, 0);
  psp_store_u32(reg(R_S0) + DL_OBJ_NODE_DATA, 0);
  psp_store_u32(reg(R_S0) + DL_OBJ_NODE_LENGTH, 0);
  psp_store_u16(reg(R_S0) + DL_OBJ_NODE_WIDTH, 0);
  psp_store_u16(reg(R_S0) + DL_OBJ_NODE_HEIGHT, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a65ea8 dl_page_memo_release: a0 memo; released, its data area cleared. 16-byte frame
// (ours): s0 +0 (the memo), ra +4.
constexpr kit::frame_layout FRAME_OF_DL_PAGE_MEMO_RELEASE{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(dl_page_memo_release) {
  KIT_BEGIN(dl_page_memo_release);
  KIT_FRAME_OPEN(FRAME_OF_DL_PAGE_MEMO_RELEASE);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = DL_MEMO_LIST;
  KIT_CALL_NOADDR(1, dl_list_release_b);
  reg(R_A0) = reg(R_S0) + DL_PAGE_MEMO_AREA;
  reg(R_A1) = 0;
  reg(R_A2) = DL_LIST_NODE_NAME_LIMIT;
  KIT_CALL_NOADDR(2, eboot::memset);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a65ee8 dl_page_memo_get: a0 address; the memo of that address, found, made or taken from
// the least recently used one; never 0. 16-byte frame (ours): s0 +0 (the address), ra +4.
constexpr kit::frame_layout FRAME_OF_DL_PAGE_MEMO_GET{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(dl_page_memo_get) {
  KIT_BEGIN(dl_page_memo_get);
  KIT_FRAME_OPEN(FRAME_OF_DL_PAGE_MEMO_GET);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = DL_MEMO_LIST;
  KIT_CALL_NOADDR(1, dl_list_find_front);
  if (reg(R_V0) == 0) {
    reg(R_A0) = DL_MEMO_LIST;
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(2, dl_list_alloc_front);
    if (reg(R_V0) == 0) {
      reg(R_A0) = DL_MEMO_LIST;
      KIT_CALL_NOADDR(3, dl_list_lru);
      reg(R_A0) = reg(R_V0);
      KIT_CALL_NOADDR(4, dl_page_memo_release);
      reg(R_A0) = DL_MEMO_LIST;
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(5, dl_list_alloc_front);
    }
  }
  psp_store_u32(reg(R_V0) + DL_LIST_NODE_STATE, DL_PAGE_MEMO_PRESENT);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a65f68 dl_pools_init: lays out the five node pools, the kind-3 target, the load result and
// the scratch and form buffers; every node free and every list in address order afterwards.
// 16-byte frame (ours): ra +0.
constexpr kit::frame_layout DL_POOLS_INIT_FRAME{16, {{R_RA, 0}}};
KIT_BODY(dl_pools_init) {
  KIT_BEGIN(dl_pools_init);
  KIT_FRAME_OPEN(DL_POOLS_INIT_FRAME);
  psp_store_u32(DL_BUF_BLOCK_PTR, DL_BUF_BLOCK);
  psp_store_u32(DL_OBJ_BLOCK_PTR, DL_OBJ_BLOCK);
  psp_store_u32(DL_HIST_BLOCK_PTR, DL_HIST_BLOCK);
  psp_store_u32(DL_WIN_BLOCK_PTR, DL_WIN_BLOCK);
  psp_store_u32(DL_MEMO_BLOCK_PTR, DL_MEMO_BLOCK);
  for (u32 n = 0; n < 8; ++n) psp_store_u32(DL_STREAM_BUFFERS + 4 * n, DL_STREAM_BUFFER_AREA + n * 0x4000);
  reg(R_A0) = DL_BUF_BLOCK;
  reg(R_A1) = 0;
  reg(R_A2) = DL_BUF_NODE_SIZE * DL_BUF_NODE_COUNT;
  KIT_CALL_NOADDR(1, eboot::memset);
  chain_block(DL_BUF_LIST, DL_BUF_BLOCK, DL_BUF_NODE_SIZE, DL_BUF_NODE_COUNT);
  for (u32 n = 0; n < DL_BUF_NODE_COUNT; ++n)
    psp_store_u32(DL_BUF_BLOCK + n * DL_BUF_NODE_SIZE + DL_BUF_NODE_BUFFER, DL_PAGE_BUFFERS + n * DL_BUF_NODE_BUFFER_SIZE);
  reg(R_A0) = DL_OBJ_BLOCK;
  reg(R_A1) = 0;
  reg(R_A2) = DL_OBJ_NODE_SIZE * DL_OBJ_NODE_COUNT;
  KIT_CALL_NOADDR(2, eboot::memset);
  chain_block(DL_OBJ_LIST, DL_OBJ_BLOCK, DL_OBJ_NODE_SIZE, DL_OBJ_NODE_COUNT);
  reg(R_A0) = DL_INTO_TARGET;
  reg(R_A1) = 0;
  reg(R_A2) = DL_BUF_NODE_SIZE;
  KIT_CALL_NOADDR(3, eboot::memset);
  reg(R_A0) = DL_HIST_BLOCK;
  reg(R_A1) = 0;
  reg(R_A2) = DL_HIST_NODE_SIZE * DL_HIST_NODE_COUNT;
  KIT_CALL_NOADDR(4, eboot::memset);
  psp_store_u32(DL_HIST_CURRENT, DL_HIST_BLOCK);
  chain_block(DL_HIST_LIST, DL_HIST_BLOCK, DL_HIST_NODE_SIZE, DL_HIST_NODE_COUNT);
  reg(R_A0) = DL_WIN_BLOCK;
  reg(R_A1) = 0;
  reg(R_A2) = DL_WIN_NODE_SIZE * DL_WIN_NODE_COUNT;
  KIT_CALL_NOADDR(5, eboot::memset);
  chain_block(DL_WIN_LIST, DL_WIN_BLOCK, DL_WIN_NODE_SIZE, DL_WIN_NODE_COUNT);
  reg(R_A0) = DL_MEMO_BLOCK;
  reg(R_A1) = 0;
  reg(R_A2) = DL_PAGE_MEMO_SIZE * DL_PAGE_MEMO_COUNT;
  KIT_CALL_NOADDR(6, eboot::memset);
  chain_block(DL_MEMO_LIST, DL_MEMO_BLOCK, DL_PAGE_MEMO_SIZE, DL_PAGE_MEMO_COUNT);
  reg(R_A0) = DL_LOAD_RESULT;
  reg(R_A1) = 0;
  reg(R_A2) = DL_LOAD_RESULT_SIZE;
  KIT_CALL_NOADDR(7, eboot::memset);
  KIT_CALL_NOADDR(8, dl_clear_buf256);
  KIT_CALL_NOADDR(9, dl_clear_buf4k);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a66e08 dl_clear_buf4k: clears the form text and the upload length; the upload bytes stay.
// 16-byte frame (ours): ra +0.
constexpr kit::frame_layout DL_CLEAR_BUF4K_FRAME{16, {{R_RA, 0}}};
KIT_BODY(dl_clear_buf4k) {
  KIT_BEGIN(dl_clear_buf4k);
  KIT_FRAME_OPEN(DL_CLEAR_BUF4K_FRAME);
  reg(R_A0) = DL_FORM_TEXT;
  reg(R_A1) = 0;
  reg(R_A2) = 0x1000;
  KIT_CALL_NOADDR(1, eboot::memset);
  psp_store_u32(DL_UPLOAD_LENGTH, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a66570 dl_obj_release_all: every in-use object released, through the release loop.
KIT_BODY(dl_obj_release_all) {
  KIT_ENTER(dl_obj_release_all);
  reg(R_A0) = DL_OBJ_LIST;
  KIT_TAIL(dl_obj_release_each);
}

}  // namespace game::download_task
