// The store lookups that a request's start asks before it transfers: the page buffer for an
// address (kept, fetched anew or refused by the history action, through the overlay's behaviour
// table) and the object for an address (reused unless a reload made it stale). Both evict the
// least recently used node of a full store. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_list_node.h"
#include "game_records/download_task/dl_load_result.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

constexpr u32 STORE_LOADING = 3;
constexpr u32 STORE_LOADED = 5;
constexpr u32 KEYWORD_CLASS_4 = 4;

}  // namespace

// 0x09a66f80 dl_buf_get: a0 address, a1 history action, a2 the request's tag; the page buffer to
// use, or 0 for a form page that is not loaded again. The behaviour entries continue with
// s0 the address, s1 the tag, s2 the node found (or 0) and s3 the action. 32-byte frame (ours):
// s0 +0, s1 +4, s2 +8, s3 +12, ra +16.
constexpr kit::frame_layout DL_BUF_GET_FRAME{32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(dl_buf_get, inner(0x09a66ffc), inner(0x09a67020), inner(0x09a67030), inner(0x09a6704c),
            inner(0x09a670a4));
KIT_BODY(dl_buf_get) {
  KIT_BEGIN(dl_buf_get);
  KIT_FRAME_OPEN(DL_BUF_GET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S3) = reg(R_A1) & 0xFF;
  KIT_CALL_NOADDR(1, dl_keyword_lookup);
  if (reg(R_V0) == KEYWORD_CLASS_4 && reg(R_S3) == 1) reg(R_S3) = 2;
  reg(R_A0) = DL_BUF_LIST;
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(2, dl_list_find_front);
  reg(R_S2) = reg(R_V0);
  if (reg(R_S3) < 7) KIT_JUMP(psp_load_u32(DL_BUF_BEHAVIOURS + 4 * reg(R_S3)));
  goto refetch;

  KIT_LABEL(0x09a66ffc);  // E1: keep a held page; with none, a form page is not loaded again
  if (reg(R_S2) != 0) {
    reg(R_V0) = reg(R_S2);
    goto done;
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = DL_LIST_NODE_TAG_FORM;
  KIT_CALL_NOADDR(3, dl_flags_test);
  if (reg(R_V0) != 0) {
    reg(R_V0) = 0;
    goto done;
  }
  goto refetch;

  KIT_LABEL(0x09a67020);  // E2: keep a held page, else fetch
  if (reg(R_S2) != 0) {
    reg(R_V0) = reg(R_S2);
    goto done;
  }
  goto refetch;

  KIT_LABEL(0x09a67030);  // E3: a form page is not loaded again, any other is fetched anew
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = DL_LIST_NODE_TAG_FORM;
  KIT_CALL_NOADDR(4, dl_flags_test);
  if (reg(R_V0) != 0) {
    reg(R_V0) = 0;
    goto done;
  }

refetch:
  KIT_LABEL(0x09a6704c);  // E4: fetch into the held buffer, a free one or the evicted oldest
  if (reg(R_S2) == 0) {
    reg(R_A0) = DL_BUF_LIST;
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(5, dl_list_alloc_front);
    reg(R_S2) = reg(R_V0);
    if (reg(R_S2) == 0) {
      reg(R_A0) = DL_BUF_LIST;
      KIT_CALL_NOADDR(6, dl_list_lru);
      reg(R_A0) = reg(R_V0);
      KIT_CALL_NOADDR(7, dl_buf_release);
      reg(R_A0) = DL_BUF_LIST;
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(8, dl_list_alloc_front);
      reg(R_S2) = reg(R_V0);
    }
  }
  psp_store_u32(reg(R_S2) + DL_LIST_NODE_STATE, STORE_LOADING);
  reg(R_V0) = reg(R_S2);

done:
  KIT_LABEL(0x09a670a4);  // the common return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a670c0 dl_obj_get: a0 address, a1 action (not read), a2 the request's tag; the loaded
// object (unless a reload made it stale: released, 0), 0 while it loads for another request, or
// a new object in state 3. 16-byte frame (ours): s0 +0 (the address), s1 +4 (the tag), s2 +8
// (the object), ra +12.
constexpr kit::frame_layout DL_OBJ_GET_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(dl_obj_get) {
  KIT_BEGIN(dl_obj_get);
  KIT_FRAME_OPEN(DL_OBJ_GET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = DL_OBJ_LIST;
  KIT_CALL_NOADDR(1, dl_list_find_front);
  reg(R_S2) = reg(R_V0);
  if (reg(R_S2) != 0) {
    if (psp_load_u32(reg(R_S2) + DL_LIST_NODE_STATE) == STORE_LOADED) {
      if (psp_load_u8(DL_LOAD_RESULT + DL_LOAD_RESULT_STAYED) != 0 &&
          psp_load_u8(reg(R_S2) + DL_LIST_NODE_SERIAL) != psp_load_u8(reg(R_S1))) {
        reg(R_A0) = reg(R_S2);
        KIT_CALL_NOADDR(2, dl_obj_release);
        reg(R_S2) = 0;
      }
    } else {
      reg(R_S2) = 0;
    }
  } else {
    reg(R_A0) = DL_OBJ_LIST;
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(3, dl_list_alloc_front);
    reg(R_S2) = reg(R_V0);
    if (reg(R_S2) == 0) {
      reg(R_A0) = DL_OBJ_LIST;
      KIT_CALL_NOADDR(4, dl_list_lru);
      reg(R_A0) = reg(R_V0);
      KIT_CALL_NOADDR(5, dl_obj_release);
      reg(R_A0) = DL_OBJ_LIST;
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(6, dl_list_alloc_front);
      reg(R_S2) = reg(R_V0);
    }
    psp_store_u32(reg(R_S2) + DL_LIST_NODE_STATE, STORE_LOADING);
  }
  reg(R_V0) = reg(R_S2);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
