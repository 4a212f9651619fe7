// The collection of finished requests: the collector that hands a screen the outcome of its
// request in the load result, the completion steps of pages, objects and data, the page failure
// with its failure texts, and the two list queries the screens ask each frame (progress, purge).
// Game thread only.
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

constexpr u32 ACTION_FORM = 3;
constexpr u32 ACTION_STAY = 6;
constexpr u32 STORE_LOADING = 3;
constexpr u32 STORE_LOADED = 5;
constexpr u32 RESULT_NO_BUFFER = 7;
constexpr u32 TEXT_TABLE_KIND = 2;
constexpr u32 FAIL_TEXT_SIZE = 512;
constexpr u32 FAIL_TEXT_CASES = 9;
constexpr u32 PROGRESS_CASES = 8;

// The load result of a page or data request: no dimensions.
void result_plain(u32 result, u32 data, u32 code, u32 length) {
  psp_store_u32(result + DL_LOAD_RESULT_DATA, data);
  psp_store_u8(result + DL_LOAD_RESULT_RESULT, static_cast<u8>(code));
  psp_store_u16(result + DL_LOAD_RESULT_WIDTH, 0);
  psp_store_u16(result + DL_LOAD_RESULT_HEIGHT, 0);
  psp_store_u32(result + DL_LOAD_RESULT_LENGTH, length);
}

void copy_tag(u32 to, u32 from) {
  psp_store_u8(to + DL_LIST_NODE_SERIAL, static_cast<u8>(psp_load_u8(from + DL_LIST_NODE_SERIAL)));
  psp_store_u8(to + DL_LIST_NODE_FLAGS, static_cast<u8>(psp_load_u8(from + DL_LIST_NODE_FLAGS)));
}

}  // namespace

// 0x09a67e20 dl_win_done_page: a0 request, a1 page buffer, a2 load result. A buffer this request
// filled takes its length, tag and final address; the history takes the action, the address gets
// its memo (cleared after a form submission) and the buffer is loaded. 16-byte frame (ours):
// s0 +0 (the request), s1 +4 (the buffer), s2 +8 (the result), ra +12.
constexpr kit::frame_layout DL_WIN_DONE_PAGE_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(dl_win_done_page) {
  KIT_BEGIN(dl_win_done_page);
  KIT_FRAME_OPEN(DL_WIN_DONE_PAGE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  if (psp_load_u32(reg(R_S1) + DL_LIST_NODE_STATE) == STORE_LOADING) {
    psp_store_u32(reg(R_S1) + DL_BUF_NODE_LENGTH, psp_load_u32(reg(R_S0) + DL_WIN_NODE_LENGTH));
    copy_tag(reg(R_S1), reg(R_S0));
    reg(R_A1) = psp_load_u32(reg(R_S0) + DL_WIN_NODE_SOURCE);
    if (reg(R_A1) != 0 && psp_load_u8(reg(R_A1)) != 0) {
      reg(R_A0) = reg(R_S1) + DL_LIST_NODE_NAME;
      KIT_CALL_NOADDR(1, dl_strcpy255);
    }
  }
  reg(R_A0) = DL_HIST_LIST;
  reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + DL_WIN_NODE_ACTION));
  reg(R_A2) = reg(R_S1) + DL_LIST_NODE_SERIAL;
  reg(R_A3) = reg(R_S1) + DL_LIST_NODE_NAME;
  KIT_CALL_NOADDR(2, dl_hist_update);
  reg(R_A0) = reg(R_S1) + DL_LIST_NODE_NAME;
  KIT_CALL_NOADDR(3, dl_page_memo_get);
  if (psp_load_u8(reg(R_S0) + DL_WIN_NODE_ACTION) == ACTION_FORM) {
    reg(R_A0) = reg(R_V0) + DL_PAGE_MEMO_AREA;
    reg(R_A1) = 0;
    reg(R_A2) = DL_LIST_NODE_NAME_LIMIT;
    KIT_CALL_NOADDR(4, eboot::memset);
  }
  psp_store_u8(reg(R_S2) + DL_LOAD_RESULT_STAYED, psp_load_u8(reg(R_S0) + DL_WIN_NODE_ACTION) == ACTION_STAY ? 1 : 0);
  psp_store_u32(reg(R_S1) + DL_LIST_NODE_STATE, STORE_LOADED);
  result_plain(reg(R_S2), psp_load_u32(reg(R_S1) + DL_BUF_NODE_BUFFER), psp_load_u8(reg(R_S0) + DL_WIN_NODE_RESULT),
               psp_load_u32(reg(R_S1) + DL_BUF_NODE_LENGTH));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a67f18 dl_win_done_object: a0 request, a1 object, a2 load result. An object this request
// fetched takes the data and is decoded; a decode failure hands the screen its code with no data
// and releases the object. 16-byte frame (ours): s0 +0 (the request), s1 +4 (the object), s2 +8
// (the result), ra +12.
constexpr kit::frame_layout DL_WIN_DONE_OBJECT_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(dl_win_done_object) {
  KIT_BEGIN(dl_win_done_object);
  KIT_FRAME_OPEN(DL_WIN_DONE_OBJECT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  if (psp_load_u32(reg(R_S1) + DL_LIST_NODE_STATE) == STORE_LOADING) {
    psp_store_u32(reg(R_S1) + DL_OBJ_NODE_DATA, psp_load_u32(reg(R_S0) + DL_WIN_NODE_DATA));
    psp_store_u32(reg(R_S1) + DL_OBJ_NODE_LENGTH, psp_load_u32(reg(R_S0) + DL_WIN_NODE_LENGTH));
    copy_tag(reg(R_S1), reg(R_S0));
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, dl_obj_decode);
    psp_store_u8(reg(R_S0) + DL_WIN_NODE_RESULT, static_cast<u8>(reg(R_V0)));
    if ((reg(R_V0) & 0xFF) != 0) {
      psp_store_u32(reg(R_S2) + DL_LOAD_RESULT_DATA, 0);
      psp_store_u8(reg(R_S2) + DL_LOAD_RESULT_RESULT, static_cast<u8>(psp_load_u8(reg(R_S0) + DL_WIN_NODE_RESULT)));
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(2, dl_obj_release);
      goto out;
    }
  } else {
    copy_tag(reg(R_S1), reg(R_S0));
  }
  psp_store_u32(reg(R_S1) + DL_LIST_NODE_STATE, STORE_LOADED);
  psp_store_u32(reg(R_S2) + DL_LOAD_RESULT_DATA, reg(R_S1) + DL_OBJ_NODE_RESOURCE);
  psp_store_u8(reg(R_S2) + DL_LOAD_RESULT_RESULT, static_cast<u8>(psp_load_u8(reg(R_S0) + DL_WIN_NODE_RESULT)));
  psp_store_u16(reg(R_S2) + DL_LOAD_RESULT_WIDTH, static_cast<u16>(psp_load_u16(reg(R_S1) + DL_OBJ_NODE_WIDTH)));
  psp_store_u16(reg(R_S2) + DL_LOAD_RESULT_HEIGHT, static_cast<u16>(psp_load_u16(reg(R_S1) + DL_OBJ_NODE_HEIGHT)));
  psp_store_u32(reg(R_S2) + DL_LOAD_RESULT_LENGTH, psp_load_u32(reg(R_S1) + DL_OBJ_NODE_LENGTH));
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a67ff0 dl_win_done_into: a0 request, a1 the data target, a2 load result.
KIT_BODY(dl_win_done_into) {
  KIT_ENTER(dl_win_done_into);
  if (psp_load_u32(reg(R_A1) + DL_LIST_NODE_STATE) == STORE_LOADING)
    psp_store_u32(reg(R_A1) + DL_BUF_NODE_LENGTH, psp_load_u32(reg(R_A0) + DL_WIN_NODE_LENGTH));
  psp_store_u32(reg(R_A1) + DL_LIST_NODE_STATE, STORE_LOADED);
  result_plain(reg(R_A2), psp_load_u32(reg(R_A1) + DL_BUF_NODE_BUFFER), psp_load_u8(reg(R_A0) + DL_WIN_NODE_RESULT),
               psp_load_u32(reg(R_A1) + DL_BUF_NODE_LENGTH));
  KIT_RETURN();
}

// 0x09a68038 dl_win_fail_page: a0 request, a1 page buffer, a2 load result. No page buffer (7)
// and the transfer failures (2 to 4) apply the history action and pick a failure text (the
// detail code chooses it through the overlay's table; 9 or more keeps the last one); other codes
// give no data. The text entries and the shared tail continue with a0 the request and a2 the
// result, this frame closed. s0 the request, s1 the buffer, s2 the result.
constexpr kit::frame_layout WIN_FAIL_PAGE_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(dl_win_fail_page) {
  KIT_BEGIN(dl_win_fail_page);
  KIT_FRAME_OPEN(WIN_FAIL_PAGE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_V1) = psp_load_u8(reg(R_S0) + DL_WIN_NODE_RESULT);
  if (reg(R_V1) == RESULT_NO_BUFFER) {
    reg(R_A0) = DL_HIST_LIST;
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + DL_WIN_NODE_ACTION));
    reg(R_A2) = reg(R_S0) + DL_LIST_NODE_SERIAL;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, dl_hist_update);
    reg(R_A0) = TEXT_TABLE_KIND;
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, dl_table_word_by_mode);
    reg(R_A0) = DL_FAIL_TEXT;
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = FAIL_TEXT_SIZE;
    KIT_CALL_NOADDR(3, eboot::strncpy);
  } else if (reg(R_V1) >= 2 && reg(R_V1) <= 4) {
    reg(R_A0) = DL_HIST_LIST;
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + DL_WIN_NODE_ACTION));
    reg(R_A2) = reg(R_S0) + DL_LIST_NODE_SERIAL;
    reg(R_A3) = reg(R_S1) + DL_LIST_NODE_NAME;
    KIT_CALL_NOADDR(4, dl_hist_update);
    reg(R_V1) = psp_load_u32(reg(R_S0) + DL_WIN_NODE_DETAIL);
    if (reg(R_V1) < FAIL_TEXT_CASES) {
      reg(R_A0) = reg(R_S0);
      reg(R_A2) = reg(R_S2);
      KIT_FRAME_CLOSE();
      KIT_JUMP(psp_load_u32(DL_FAIL_TEXT_CASES + 4 * reg(R_V1)));
    }
  } else {
    psp_store_u32(reg(R_S2) + DL_LOAD_RESULT_DATA, 0);
    psp_store_u8(reg(R_S2) + DL_LOAD_RESULT_RESULT, static_cast<u8>(psp_load_u8(reg(R_S0) + DL_WIN_NODE_RESULT)));
    KIT_FRAME_RETURN();
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A2) = reg(R_S2);
  KIT_FRAME_CLOSE();
  KIT_TAIL(dl_fail_text_set);
  KIT_END();
}

// The failure text entries: text k of the kind-2 text table into the failure text, then the
// shared tail. a0 the request and a2 the result are kept in the frame. 16-byte frame (ours):
// a0 +0, a2 +4, ra +8.
constexpr kit::frame_layout DL_FAIL_TEXT_BODY_FRAME{16, {{R_RA, 8}}};
#define DL_FAIL_TEXT_BODY(F, K)                  \
  KIT_BODY(F) {                                  \
    KIT_BEGIN(F);                                \
    KIT_FRAME_OPEN(DL_FAIL_TEXT_BODY_FRAME);     \
    psp_store_u32(reg(R_SP) + 0, reg(R_A0));     \
    psp_store_u32(reg(R_SP) + 4, reg(R_A2));     \
    reg(R_A0) = TEXT_TABLE_KIND;                 \
    reg(R_A1) = (K);                             \
    KIT_CALL_NOADDR(1, dl_table_word_by_mode);   \
    reg(R_A0) = DL_FAIL_TEXT;                    \
    reg(R_A1) = reg(R_V0);                       \
    reg(R_A2) = FAIL_TEXT_SIZE;                  \
    KIT_CALL_NOADDR(2, eboot::strncpy);          \
    reg(R_A0) = psp_load_u32(reg(R_SP) + 0);     \
    reg(R_A2) = psp_load_u32(reg(R_SP) + 4);     \
    KIT_FRAME_CLOSE();                           \
    KIT_TAIL(dl_fail_text_set);                  \
    KIT_END();                                   \
  }

// 0x09a680cc dl_fail_text_1
DL_FAIL_TEXT_BODY(dl_fail_text_1, 1)
// 0x09a680f4 dl_fail_text_2
DL_FAIL_TEXT_BODY(dl_fail_text_2, 2)
// 0x09a6811c dl_fail_text_3
DL_FAIL_TEXT_BODY(dl_fail_text_3, 3)
// 0x09a68144 dl_fail_text_4
DL_FAIL_TEXT_BODY(dl_fail_text_4, 4)
// 0x09a6816c dl_fail_text_5
DL_FAIL_TEXT_BODY(dl_fail_text_5, 5)
// 0x09a68194 dl_fail_text_6
DL_FAIL_TEXT_BODY(dl_fail_text_6, 6)

// 0x09a681b4 dl_fail_text_set: a0 request, a2 result; the result names the failure text and
// takes the request's code.
KIT_BODY(dl_fail_text_set) {
  KIT_ENTER(dl_fail_text_set);
  psp_store_u32(reg(R_A2) + DL_LOAD_RESULT_DATA, DL_FAIL_TEXT);
  psp_store_u8(reg(R_A2) + DL_LOAD_RESULT_RESULT, static_cast<u8>(psp_load_u8(reg(R_A0) + DL_WIN_NODE_RESULT)));
  KIT_RETURN();
}

// 0x09a68228 dl_win_collect: a0 holder; the first finished or failed request of that address is
// completed by its kind's step, its slot and node freed; v0 = the load result, or 0 when none.
// 16-byte frame (ours): s0 +0 (the node), s1 +4 (the address), ra +8.
constexpr kit::frame_layout DL_WIN_COLLECT_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(dl_win_collect) {
  KIT_BEGIN(dl_win_collect);
  KIT_FRAME_OPEN(DL_WIN_COLLECT_FRAME);
  reg(R_S1) = psp_load_u32(reg(R_A0));
  reg(R_S0) = psp_load_u32(DL_WIN_LIST);
  for (;;) {
    if (reg(R_S0) == 0 || psp_load_u32(reg(R_S0) + DL_LIST_NODE_STATE) == 0) {
      reg(R_V0) = 0;
      goto out;
    }
    reg(R_A0) = reg(R_S0) + DL_LIST_NODE_NAME;
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, dl_strncmp256);
    if (reg(R_V0) == 0 && (psp_load_u32(reg(R_S0) + DL_LIST_NODE_STATE) == DL_WIN_NODE_STATE_DONE ||
                           psp_load_u32(reg(R_S0) + DL_LIST_NODE_STATE) == DL_WIN_NODE_STATE_FAILED))
      break;
    reg(R_S0) = psp_load_u32(reg(R_S0) + DL_LIST_NODE_NEXT);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(reg(R_S0) + DL_WIN_NODE_TARGET);
  reg(R_A2) = DL_LOAD_RESULT;
  if (psp_load_u32(reg(R_S0) + DL_LIST_NODE_STATE) == DL_WIN_NODE_STATE_DONE) {
    if (psp_load_u8(reg(R_S0) + DL_WIN_NODE_KIND) == 1) {
      KIT_CALL_NOADDR(2, dl_win_done_page);
    } else if (psp_load_u8(reg(R_S0) + DL_WIN_NODE_KIND) == 2) {
      KIT_CALL_NOADDR(3, dl_win_done_object);
    } else if (psp_load_u8(reg(R_S0) + DL_WIN_NODE_KIND) == 3) {
      KIT_CALL_NOADDR(4, dl_win_done_into);
    }
  } else if (psp_load_u8(reg(R_S0) + DL_WIN_NODE_KIND) == 1) {
    KIT_CALL_NOADDR(5, dl_win_fail_page);
    reg(R_A0) = psp_load_u32(reg(R_S0) + DL_WIN_NODE_TARGET);
    if (reg(R_A0) != 0) KIT_CALL_NOADDR(6, dl_buf_release);
  } else if (psp_load_u8(reg(R_S0) + DL_WIN_NODE_KIND) == 2 || psp_load_u8(reg(R_S0) + DL_WIN_NODE_KIND) == 3) {
    psp_store_u32(DL_LOAD_RESULT + DL_LOAD_RESULT_DATA, 0);
    psp_store_u8(DL_LOAD_RESULT + DL_LOAD_RESULT_RESULT, static_cast<u8>(psp_load_u8(reg(R_S0) + DL_WIN_NODE_RESULT)));
    reg(R_A0) = psp_load_u32(reg(R_S0) + DL_WIN_NODE_TARGET);
    if (psp_load_u8(reg(R_S0) + DL_WIN_NODE_KIND) == 2 && reg(R_A0) != 0) KIT_CALL_NOADDR(7, dl_obj_release);
  }
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_WIN_NODE_SLOT);
  if (reg(R_A0) != 0) {
    KIT_CALL_NOADDR(8, dl_net_slot_free);
    psp_store_u32(reg(R_S0) + DL_WIN_NODE_SLOT, 0);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9, dl_win_free);
  reg(R_V0) = DL_LOAD_RESULT;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a68410 dl_win_progress: a0 holder; the progress of the first request of that address whose
// state gives an answer through the overlay's table (the slot's percentage, 0 or 100), 0 when
// none answers. The walk keeps s0 the node (the head word stands in before the first) and s1 the
// address. 16-byte frame (ours): s0 +0, s1 +4, ra +8.
constexpr kit::frame_layout DL_WIN_PROGRESS_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(dl_win_progress, inner(0x09a6842c), inner(0x09a68430), inner(0x09a68484), inner(0x09a68494),
            inner(0x09a6849c), inner(0x09a684a4));
KIT_BODY(dl_win_progress) {
  KIT_BEGIN(dl_win_progress);
  KIT_FRAME_OPEN(DL_WIN_PROGRESS_FRAME);
  reg(R_S1) = psp_load_u32(reg(R_A0));
  reg(R_S0) = DL_WIN_LIST;
  for (;;) {
    KIT_LABEL(0x09a6842c);  // on to the next node
    reg(R_S0) = psp_load_u32(reg(R_S0) + DL_LIST_NODE_NEXT);
    KIT_LABEL(0x09a68430);  // the walk
    if (reg(R_S0) == 0 || psp_load_u32(reg(R_S0) + DL_LIST_NODE_STATE) == 0) goto none;
    reg(R_A0) = reg(R_S0) + DL_LIST_NODE_NAME;
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, dl_strncmp256);
    if (reg(R_V0) != 0) continue;
    reg(R_V1) = psp_load_u32(reg(R_S0) + DL_LIST_NODE_STATE);
    if (reg(R_V1) >= PROGRESS_CASES) continue;
    KIT_JUMP(psp_load_u32(DL_PROGRESS_CASES + 4 * reg(R_V1)));
  }
  KIT_LABEL(0x09a68484);  // the slot's percentage
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_WIN_NODE_SLOT);
  KIT_CALL_NOADDR(2, dl_net_slot_percent);
  goto out;
  KIT_LABEL(0x09a68494);  // nothing yet
  reg(R_V0) = 0;
  goto out;
  KIT_LABEL(0x09a6849c);  // complete
  reg(R_V0) = 100;
  goto out;
none:
  KIT_LABEL(0x09a684a4);  // no answer
  reg(R_V0) = 0;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a684c0 dl_win_purge: frees every request that has ended (done, failed, cancelled) with its
// slot, leaving its target; v0 = the live requests counted before. 16-byte frame (ours): s0 +0
// (the node), s1 +4 (the count), s2 +8 (the next node), ra +12.
constexpr kit::frame_layout DL_WIN_PURGE_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(dl_win_purge, inner(0x09a684e0));
KIT_BODY(dl_win_purge) {
  KIT_BEGIN(dl_win_purge);
  KIT_FRAME_OPEN(DL_WIN_PURGE_FRAME);
  reg(R_S1) = 0;
  reg(R_S0) = psp_load_u32(DL_WIN_LIST);
  for (;;) {
    KIT_LABEL(0x09a684e0);  // the walk
    if (reg(R_S0) == 0 || psp_load_u32(reg(R_S0) + DL_LIST_NODE_STATE) == 0) break;
    reg(R_S2) = psp_load_u32(reg(R_S0) + DL_LIST_NODE_NEXT);
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_V1) = psp_load_u32(reg(R_S0) + DL_LIST_NODE_STATE);
    if (reg(R_V1) >= DL_WIN_NODE_STATE_DONE && reg(R_V1) <= DL_WIN_NODE_STATE_CANCELLED) {
      reg(R_A0) = psp_load_u32(reg(R_S0) + DL_WIN_NODE_SLOT);
      if (reg(R_A0) != 0) {
        KIT_CALL_NOADDR(1, dl_net_slot_free);
        psp_store_u32(reg(R_S0) + DL_WIN_NODE_SLOT, 0);
      }
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, dl_win_free);
    }
    reg(R_S0) = reg(R_S2);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
