// The transfers of the download task's requests: the network slot's request set-up, the start of
// page, object and data requests, the per-frame pump, the poll that turns a slot's outcome into
// the request's state, and the encoding detection of a received text page. Game thread only; the
// network workers own a slot's outcome fields until its in-use byte reads 2.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_buf_node.h"
#include "game_records/download_task/dl_list_node.h"
#include "game_records/download_task/dl_net_slot.h"
#include "game_records/download_task/dl_obj_node.h"
#include "game_records/download_task/dl_win_node.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

constexpr u32 ACTION_FORM = 3;
constexpr u32 STORE_LOADING = 3;
constexpr u32 STORE_LOADED = 5;
constexpr u32 RESULT_UNRESOLVED = 1;
constexpr u32 RESULT_NO_BUFFER = 7;
constexpr u32 RESULT_STATUS = 8;
constexpr u32 STREAM_BUFFER_SIZE = 0x4000;
constexpr u32 ENCODING_SJIS = 1;
constexpr u32 ENCODING_EUC = 2;
constexpr u32 ENCODING_OTHER = 3;
constexpr u32 OUTCOMES = 10;

void fail(u32 node, u32 result) {
  psp_store_u32(node + DL_LIST_NODE_STATE, DL_WIN_NODE_STATE_FAILED);
  psp_store_u8(node + DL_WIN_NODE_RESULT, static_cast<u8>(result));
  psp_store_u32(node + DL_WIN_NODE_DETAIL, 0);
}

// The poll's failure handlers: the state, the result code and the slot's detail code. They are
// entered with a0 the request and a1 its slot.
void end_transfer(u32 state, u32 result) {
  psp_store_u32(reg(R_A0) + DL_LIST_NODE_STATE, state);
  psp_store_u8(reg(R_A0) + DL_WIN_NODE_RESULT, static_cast<u8>(result));
  psp_store_u32(reg(R_A0) + DL_WIN_NODE_DETAIL, psp_load_u32(reg(R_A1) + DL_NET_SLOT_DETAIL));
}

}  // namespace

// 0x09a67820 dl_net_request_setup: a0 slot, a1 address, a2 buffer, a3 capacity, t0 referring
// address (0: none), t1 form flag, t2 form body, t3 text flag. The referrer is sent only when its
// own address is of keyword class 2 or 3. 32-byte frame (ours): s0 +0 (the slot), s1 +4 (the
// referrer), s2 +8 (the form flag), s3 +12 (the body), s4 +16 (the text flag), ra +20.
constexpr kit::frame_layout DL_NET_REQUEST_SETUP_FRAME{
    32, {{R_RA, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(dl_net_request_setup) {
  KIT_BEGIN(dl_net_request_setup);
  KIT_FRAME_OPEN(DL_NET_REQUEST_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_T0);
  reg(R_S2) = reg(R_T1);
  reg(R_S3) = reg(R_T2);
  reg(R_S4) = reg(R_T3);
  psp_store_u8(reg(R_S0) + DL_NET_SLOT_REQUESTED, 1);
  psp_store_u32(reg(R_S0) + DL_NET_SLOT_ADDRESS, reg(R_A1));
  psp_store_u32(reg(R_S0) + DL_NET_SLOT_BUFFER, reg(R_A2));
  psp_store_u32(reg(R_S0) + DL_NET_SLOT_CAPACITY, reg(R_A3));
  if (reg(R_S1) == 0) {
    psp_store_u32(reg(R_S0) + DL_NET_SLOT_REFERRER, 0);
  } else {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, dl_keyword_lookup);
    psp_store_u32(reg(R_S0) + DL_NET_SLOT_REFERRER, (reg(R_V0) == 2 || reg(R_V0) == 3) ? reg(R_S1) : 0);
  }
  if (reg(R_S2) == 0) {
    psp_store_u8(reg(R_S0) + DL_NET_SLOT_METHOD, 1);
    psp_store_u32(reg(R_S0) + DL_NET_SLOT_BODY, 0);
  } else {
    psp_store_u8(reg(R_S0) + DL_NET_SLOT_METHOD, 2);
    psp_store_u32(reg(R_S0) + DL_NET_SLOT_BODY, reg(R_S3));
  }
  psp_store_u8(reg(R_S0) + DL_NET_SLOT_TEXT, static_cast<u8>(reg(R_S4)));
  psp_store_u8(reg(R_S0) + DL_NET_SLOT_ABORT, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a67350 dl_detect_encoding: a0 request; v0 = 1 Shift-JIS (preferred when both hold),
// 2 EUC-JP, 3 neither, by two checkers over the received bytes. The loop keeps t0 the next byte,
// t1 the bytes left (signed), t2/t3 the Shift-JIS flag and trail count, t4/t5 EUC-JP's.
KIT_ENTRIES(dl_detect_encoding, inner(0x09a673d4));
KIT_BODY(dl_detect_encoding) {
  KIT_BEGIN(dl_detect_encoding);
  reg(R_T0) = psp_load_u32(reg(R_A0) + DL_WIN_NODE_DATA);
  reg(R_T1) = psp_load_u32(reg(R_A0) + DL_WIN_NODE_LENGTH);
  reg(R_T2) = 1;
  reg(R_T3) = 0;
  reg(R_T4) = 1;
  reg(R_T5) = 0;
  KIT_LABEL(0x09a673d4);  // the loop
  while (kit::as_signed(reg(R_T1)) > 0) {
    const u32 b = psp_load_u8(reg(R_T0));
    if (reg(R_T2) != 0) {
      if (reg(R_T3) != 0) {
        if ((b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC))
          reg(R_T3) = kit::sub(reg(R_T3), 1);
        else
          reg(R_T2) = 0;
      } else if (b <= 0x7F || (b >= 0xA1 && b <= 0xDF)) {
      } else if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF)) {
        reg(R_T3) = 1;
      } else {
        reg(R_T2) = 0;
      }
    }
    if (reg(R_T4) != 0) {
      if (reg(R_T5) != 0) {
        if (b >= 0xA0)
          reg(R_T5) = kit::sub(reg(R_T5), 1);
        else
          reg(R_T4) = 0;
      } else if (b < 0x80) {
      } else if (b == 0x8F) {
        reg(R_T5) = 2;
      } else if (b == 0x8E || b >= 0xA0) {
        reg(R_T5) = 1;
      } else {
        reg(R_T4) = 0;
      }
    }
    reg(R_T0) = kit::add(reg(R_T0), 1);
    reg(R_T1) = kit::sub(reg(R_T1), 1);
  }
  reg(R_V0) = reg(R_T2) != 0 ? ENCODING_SJIS : reg(R_T4) != 0 ? ENCODING_EUC : ENCODING_OTHER;
  KIT_RETURN();
  KIT_END();
}

// 0x09a67618 dl_win_poll: a0 running request; once its slot's transfer has ended, continues at
// the overlay's handler for the outcome (an abort request turns the outcome into 9, detail 6)
// with a0 the request and a1 the slot. Outcomes of 10 or more leave the request running.
KIT_BODY(dl_win_poll) {
  KIT_ENTER(dl_win_poll);
  reg(R_A1) = psp_load_u32(reg(R_A0) + DL_WIN_NODE_SLOT);
  if (psp_load_u8(reg(R_A1) + DL_NET_SLOT_IN_USE) != DL_NET_SLOT_ENDED) KIT_RETURN();
  if (psp_load_u8(reg(R_A1) + DL_NET_SLOT_ABORT) != 0) {
    psp_store_u8(reg(R_A1) + DL_NET_SLOT_OUTCOME, 9);
    psp_store_u32(reg(R_A1) + DL_NET_SLOT_DETAIL, 6);
  }
  reg(R_V0) = kit::sext8(psp_load_u8(reg(R_A1) + DL_NET_SLOT_OUTCOME));
  if (reg(R_V0) >= OUTCOMES) KIT_RETURN();
  KIT_JUMP(psp_load_u32(DL_POLL_OUTCOMES + 4 * reg(R_V0)));
}

// 0x09a67688 dl_win_poll_done: the transfer completed. The request takes the data, length, final
// address and detail; a text page's encoding is settled (detected when the answer named none)
// and an EUC-JP page converted to Shift-JIS in place; a status other than 200 gives result 8.
// 16-byte frame (ours): s0 +0 (the request), s1 +4 (the slot), ra +8.
constexpr kit::frame_layout DL_WIN_POLL_DONE_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(dl_win_poll_done) {
  KIT_BEGIN(dl_win_poll_done);
  KIT_FRAME_OPEN(DL_WIN_POLL_DONE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u32(reg(R_S0) + DL_LIST_NODE_STATE, DL_WIN_NODE_STATE_DONE);
  psp_store_u32(reg(R_S0) + DL_WIN_NODE_DATA, psp_load_u32(reg(R_S1) + DL_NET_SLOT_BUFFER));
  psp_store_u32(reg(R_S0) + DL_WIN_NODE_LENGTH, psp_load_u32(reg(R_S1) + DL_NET_SLOT_RECEIVED));
  psp_store_u8(reg(R_S0) + DL_WIN_NODE_RESULT, 0);
  psp_store_u32(reg(R_S0) + DL_WIN_NODE_DETAIL, psp_load_u32(reg(R_S1) + DL_NET_SLOT_DETAIL));
  psp_store_u32(reg(R_S0) + DL_WIN_NODE_SOURCE, reg(R_S1) + DL_NET_SLOT_FINAL_ADDRESS);
  if (psp_load_u8(reg(R_S1) + DL_NET_SLOT_TEXT) != 0) {
    if (psp_load_u8(reg(R_S1) + DL_NET_SLOT_ENCODING) == 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, dl_detect_encoding);
      psp_store_u8(reg(R_S1) + DL_NET_SLOT_ENCODING, static_cast<u8>(reg(R_V0)));
    }
    reg(R_A0) = reg(R_S0) + DL_LIST_NODE_SERIAL;
    reg(R_A1) = DL_LIST_NODE_TAG_EUC;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(2, dl_flags_set);
    reg(R_A0) = reg(R_S0) + DL_LIST_NODE_SERIAL;
    reg(R_A1) = DL_LIST_NODE_TAG_SJIS;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(3, dl_flags_set);
    reg(R_A0) = reg(R_S0) + DL_LIST_NODE_SERIAL;
    reg(R_A1) = DL_LIST_NODE_TAG_OTHER;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(4, dl_flags_set);
    reg(R_A0) = reg(R_S0) + DL_LIST_NODE_SERIAL;
    reg(R_A2) = 1;
    if (kit::sext8(psp_load_u8(reg(R_S1) + DL_NET_SLOT_ENCODING)) == ENCODING_OTHER) {
      reg(R_A1) = DL_LIST_NODE_TAG_OTHER;
      KIT_CALL_NOADDR(5, dl_flags_set);
    } else if (kit::sext8(psp_load_u8(reg(R_S1) + DL_NET_SLOT_ENCODING)) == ENCODING_EUC) {
      reg(R_A1) = DL_LIST_NODE_TAG_EUC;
      KIT_CALL_NOADDR(6, dl_flags_set);
      reg(R_A0) = psp_load_u32(reg(R_S0) + DL_WIN_NODE_DATA);
      reg(R_A1) = psp_load_u32(reg(R_S1) + DL_NET_SLOT_CAPACITY);
      KIT_CALL_NOADDR(7, euc_to_sjis_inplace);
    } else {
      reg(R_A1) = DL_LIST_NODE_TAG_SJIS;
      KIT_CALL_NOADDR(8, dl_flags_set);
    }
  }
  if (psp_load_u32(reg(R_S1) + DL_NET_SLOT_STATUS) != 0) psp_store_u8(reg(R_S0) + DL_WIN_NODE_RESULT, RESULT_STATUS);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a67780 dl_win_poll_fail_2
KIT_BODY(dl_win_poll_fail_2) {
  KIT_ENTER(dl_win_poll_fail_2);
  end_transfer(DL_WIN_NODE_STATE_FAILED, 2);
  KIT_RETURN();
}

// 0x09a6779c dl_win_poll_fail_3
KIT_BODY(dl_win_poll_fail_3) {
  KIT_ENTER(dl_win_poll_fail_3);
  end_transfer(DL_WIN_NODE_STATE_FAILED, 3);
  KIT_RETURN();
}

// 0x09a677b8 dl_win_poll_fail_4
KIT_BODY(dl_win_poll_fail_4) {
  KIT_ENTER(dl_win_poll_fail_4);
  end_transfer(DL_WIN_NODE_STATE_FAILED, 4);
  KIT_RETURN();
}

// 0x09a677d4 dl_win_poll_fail_1
KIT_BODY(dl_win_poll_fail_1) {
  KIT_ENTER(dl_win_poll_fail_1);
  end_transfer(DL_WIN_NODE_STATE_FAILED, 1);
  KIT_RETURN();
}

// 0x09a677f0 dl_win_poll_aborted
KIT_BODY(dl_win_poll_aborted) {
  KIT_ENTER(dl_win_poll_aborted);
  end_transfer(DL_WIN_NODE_STATE_CANCELLED, 6);
  KIT_RETURN();
}

// 0x09a67808 dl_win_poll_wait: the request keeps running.
KIT_BODY(dl_win_poll_wait) {
  KIT_ENTER(dl_win_poll_wait);
  KIT_RETURN();
}

// The first steps of the three start routines: the address copied into the working copy at
// sp + 16 and resolved against the current page; an unusable one fails the request (result 1,
// no target). Leaves v0 = 0 after a failure. The frames (ours) are 288 bytes: the copy +16..+271,
// s0 +272 (the request), s1 +276 (the target), ra +280.
#define DL_START_RESOLVE(N)                                                 \
  reg(R_S0) = reg(R_A0);                                                    \
  reg(R_A1) = reg(R_A0) + DL_LIST_NODE_NAME;                                \
  reg(R_A0) = reg(R_SP) + 16;                                               \
  KIT_CALL_NOADDR(N##1, dl_strcpy255);                                      \
  KIT_CALL_NOADDR(N##2, dl_hist_current_name);                              \
  reg(R_A0) = reg(R_V0);                                                    \
  reg(R_A1) = reg(R_SP) + 16;                                               \
  KIT_CALL_NOADDR(N##3, dl_url_resolve);                                    \
  if (reg(R_V0) == 0) {                                                     \
    fail(reg(R_S0), RESULT_UNRESOLVED);                                     \
    psp_store_u32(reg(R_S0) + DL_WIN_NODE_TARGET, 0);                       \
  }

constexpr kit::frame_layout DL_START_FRAME{288, {{R_RA, 280}, {R_S1, 276}, {R_S0, 272}}};

// 0x09a67918 dl_win_start_page: a0 queued page request. Waits until no slot is in use, gets a page
// buffer (none: result 7), finishes at once when the page is held, else fetches it as text into
// the buffer, with the form text when the action is 3. Without a slot it stays queued.
KIT_BODY(dl_win_start_page) {
  KIT_BEGIN(dl_win_start_page);
  KIT_FRAME_OPEN(DL_START_FRAME);
  DL_START_RESOLVE(1)
  else {
    KIT_CALL_NOADDR(4, dl_net_slots_idle);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_SP) + 16;
      reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + DL_WIN_NODE_ACTION));
      reg(R_A2) = reg(R_S0) + DL_LIST_NODE_SERIAL;
      KIT_CALL_NOADDR(5, dl_buf_get);
      reg(R_S1) = reg(R_V0);
      if (reg(R_S1) == 0) {
        fail(reg(R_S0), RESULT_NO_BUFFER);
      } else {
        psp_store_u32(reg(R_S0) + DL_WIN_NODE_TARGET, reg(R_S1));
        if (psp_load_u32(reg(R_S1) + DL_LIST_NODE_STATE) == STORE_LOADED) {
          psp_store_u32(reg(R_S0) + DL_LIST_NODE_STATE, DL_WIN_NODE_STATE_DONE);
          psp_store_u32(reg(R_S0) + DL_WIN_NODE_SLOT, 0);
        } else if (psp_load_u32(reg(R_S1) + DL_LIST_NODE_STATE) == STORE_LOADING) {
          KIT_CALL_NOADDR(6, dl_net_slot_alloc);
          if (reg(R_V0) != 0) {
            psp_store_u32(reg(R_S0) + DL_LIST_NODE_STATE, DL_WIN_NODE_STATE_RUNNING);
            psp_store_u32(reg(R_S0) + DL_WIN_NODE_SLOT, reg(R_V0));
            reg(R_A0) = reg(R_V0);
            reg(R_A1) = reg(R_S1) + DL_LIST_NODE_NAME;
            reg(R_A2) = psp_load_u32(reg(R_S1) + DL_BUF_NODE_BUFFER);
            reg(R_A3) = DL_BUF_NODE_BUFFER_SIZE;
            reg(R_T0) = psp_load_u32(reg(R_S0) + DL_WIN_NODE_REFERRER);
            reg(R_T1) = psp_load_u8(reg(R_S0) + DL_WIN_NODE_ACTION) == ACTION_FORM ? 1 : 0;
            reg(R_T2) = DL_FORM_TEXT;
            reg(R_T3) = 1;
            KIT_CALL_NOADDR(7, dl_net_request_setup);
          }
        }
      }
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09a67a40 dl_win_start_object: a0 queued object request. Admitted with one free slot for
// keyword classes 2 and 3, else only with every slot idle; a loaded object finishes it at once,
// a new one is fetched into the slot's stream buffer; a busy or stale object keeps it queued.
KIT_BODY(dl_win_start_object) {
  KIT_BEGIN(dl_win_start_object);
  KIT_FRAME_OPEN(DL_START_FRAME);
  DL_START_RESOLVE(1)
  else {
    reg(R_A0) = reg(R_SP) + 16;
    KIT_CALL_NOADDR(4, dl_keyword_lookup);
    if (reg(R_V0) == 2 || reg(R_V0) == 3) {
      KIT_CALL_NOADDR(5, dl_net_slot_any_free);
    } else {
      KIT_CALL_NOADDR(6, dl_net_slots_idle);
    }
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_SP) + 16;
      reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + DL_WIN_NODE_ACTION));
      reg(R_A2) = reg(R_S0) + DL_LIST_NODE_SERIAL;
      KIT_CALL_NOADDR(7, dl_obj_get);
      reg(R_S1) = reg(R_V0);
      if (reg(R_S1) != 0) {
        psp_store_u32(reg(R_S0) + DL_WIN_NODE_TARGET, reg(R_S1));
        if (psp_load_u32(reg(R_S1) + DL_LIST_NODE_STATE) == STORE_LOADED) {
          psp_store_u32(reg(R_S0) + DL_LIST_NODE_STATE, DL_WIN_NODE_STATE_DONE);
          psp_store_u32(reg(R_S0) + DL_WIN_NODE_SLOT, 0);
        } else if (psp_load_u32(reg(R_S1) + DL_LIST_NODE_STATE) == STORE_LOADING) {
          KIT_CALL_NOADDR(8, dl_net_slot_alloc);
          if (reg(R_V0) != 0) {
            psp_store_u32(reg(R_S0) + DL_LIST_NODE_STATE, DL_WIN_NODE_STATE_RUNNING);
            psp_store_u32(reg(R_S0) + DL_WIN_NODE_SLOT, reg(R_V0));
            reg(R_A0) = reg(R_V0);
            reg(R_A1) = reg(R_S1) + DL_LIST_NODE_NAME;
            reg(R_A2) = psp_load_u32(DL_STREAM_BUFFERS + 4 * psp_load_u8(reg(R_V0) + DL_NET_SLOT_NUMBER));
            reg(R_A3) = STREAM_BUFFER_SIZE;
            reg(R_T0) = psp_load_u32(reg(R_S0) + DL_WIN_NODE_REFERRER);
            reg(R_T1) = 0;
            reg(R_T2) = 0;
            reg(R_T3) = 0;
            KIT_CALL_NOADDR(9, dl_net_request_setup);
          }
        }
      }
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09a67b98 dl_win_start_into: a0 queued data request. With every slot idle it fills the one
// data target (the resolved address, the requester's buffer and capacity) and fetches into it,
// with the form text when the action is 3. Without a slot it stays queued.
KIT_BODY(dl_win_start_into) {
  KIT_BEGIN(dl_win_start_into);
  KIT_FRAME_OPEN(DL_START_FRAME);
  DL_START_RESOLVE(1)
  else {
    KIT_CALL_NOADDR(4, dl_net_slots_idle);
    if (reg(R_V0) != 0) {
      reg(R_A0) = DL_INTO_TARGET;
      reg(R_A1) = 0;
      reg(R_A2) = DL_BUF_NODE_SIZE;
      KIT_CALL_NOADDR(5, eboot::memset);
      reg(R_A0) = DL_INTO_TARGET + DL_LIST_NODE_NAME;
      reg(R_A1) = reg(R_SP) + 16;
      KIT_CALL_NOADDR(6, dl_strcpy255);
      psp_store_u32(DL_INTO_TARGET + DL_LIST_NODE_STATE, STORE_LOADING);
      psp_store_u32(DL_INTO_TARGET + DL_BUF_NODE_BUFFER, psp_load_u32(reg(R_S0) + DL_WIN_NODE_DATA));
      psp_store_u32(DL_INTO_TARGET + DL_BUF_NODE_LENGTH, psp_load_u32(reg(R_S0) + DL_WIN_NODE_LENGTH));
      psp_store_u32(reg(R_S0) + DL_WIN_NODE_TARGET, DL_INTO_TARGET);
      KIT_CALL_NOADDR(7, dl_net_slot_alloc);
      if (reg(R_V0) != 0) {
        psp_store_u32(reg(R_S0) + DL_LIST_NODE_STATE, DL_WIN_NODE_STATE_RUNNING);
        psp_store_u32(reg(R_S0) + DL_WIN_NODE_SLOT, reg(R_V0));
        reg(R_A0) = reg(R_V0);
        reg(R_A1) = DL_INTO_TARGET + DL_LIST_NODE_NAME;
        reg(R_A2) = psp_load_u32(DL_INTO_TARGET + DL_BUF_NODE_BUFFER);
        reg(R_A3) = psp_load_u32(DL_INTO_TARGET + DL_BUF_NODE_LENGTH);
        reg(R_T0) = psp_load_u32(reg(R_S0) + DL_WIN_NODE_REFERRER);
        reg(R_T1) = psp_load_u8(reg(R_S0) + DL_WIN_NODE_ACTION) == ACTION_FORM ? 1 : 0;
        reg(R_T2) = DL_FORM_TEXT;
        reg(R_T3) = 0;
        KIT_CALL_NOADDR(8, dl_net_request_setup);
      }
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09a67ca8 dl_win_pump: once a frame, every live request one step: queued ones started by
// kind, running ones stepped (the slot's handler) and polled, cancelled ones torn down (their
// target released, an object only while it holds no resource; the slot freed; the node freed).
// 16-byte frame (ours): s0 +0 (the node), s1 +4 (the next node, read first), ra +8.
constexpr kit::frame_layout DL_WIN_PUMP_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(dl_win_pump, inner(0x09a67cc0));
KIT_BODY(dl_win_pump) {
  KIT_BEGIN(dl_win_pump);
  KIT_FRAME_OPEN(DL_WIN_PUMP_FRAME);
  reg(R_S0) = psp_load_u32(DL_WIN_LIST);
  for (;;) {
    KIT_LABEL(0x09a67cc0);  // the walk
    if (reg(R_S0) == 0 || psp_load_u32(reg(R_S0) + DL_LIST_NODE_STATE) == 0) break;
    reg(R_S1) = psp_load_u32(reg(R_S0) + DL_LIST_NODE_NEXT);
    reg(R_A0) = reg(R_S0);
    if (psp_load_u32(reg(R_S0) + DL_LIST_NODE_STATE) == DL_WIN_NODE_STATE_QUEUED) {
      if (psp_load_u8(reg(R_S0) + DL_WIN_NODE_KIND) == 1) {
        KIT_CALL_NOADDR(1, dl_win_start_page);
      } else if (psp_load_u8(reg(R_S0) + DL_WIN_NODE_KIND) == 2) {
        KIT_CALL_NOADDR(2, dl_win_start_object);
      } else if (psp_load_u8(reg(R_S0) + DL_WIN_NODE_KIND) == 3) {
        KIT_CALL_NOADDR(3, dl_win_start_into);
      }
    } else if (psp_load_u32(reg(R_S0) + DL_LIST_NODE_STATE) == DL_WIN_NODE_STATE_RUNNING) {
      reg(R_A0) = psp_load_u32(reg(R_S0) + DL_WIN_NODE_SLOT);
      if (reg(R_A0) != 0) {
        KIT_CALL_TO_NOADDR(4, psp_load_u32(reg(R_A0) + DL_NET_SLOT_HANDLER));
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(5, dl_win_poll);
      }
    } else if (psp_load_u32(reg(R_S0) + DL_LIST_NODE_STATE) == DL_WIN_NODE_STATE_CANCELLED) {
      reg(R_A0) = psp_load_u32(reg(R_S0) + DL_WIN_NODE_TARGET);
      if (reg(R_A0) != 0) {
        if (psp_load_u8(reg(R_S0) + DL_WIN_NODE_KIND) == 1) {
          KIT_CALL_NOADDR(6, dl_buf_release);
        } else if (psp_load_u8(reg(R_S0) + DL_WIN_NODE_KIND) == 2 &&
                   psp_load_u32(reg(R_A0) + DL_OBJ_NODE_RESOURCE) == 0) {
          KIT_CALL_NOADDR(7, dl_obj_release);
        }
      }
      reg(R_A0) = psp_load_u32(reg(R_S0) + DL_WIN_NODE_SLOT);
      if (reg(R_A0) != 0) {
        KIT_CALL_NOADDR(8, dl_net_slot_free);
        psp_store_u32(reg(R_S0) + DL_WIN_NODE_SLOT, 0);
      }
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(9, dl_win_free);
    }
    reg(R_S0) = reg(R_S1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
