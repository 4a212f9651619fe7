// The request openers of the download task (link, form submission, history steps, reload, object,
// data into a buffer), the state walk that cancels the other requests, and the history queries
// the screens and the page view ask before they act. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_list_node.h"
#include "game_records/download_task/dl_load_result.h"
#include "game_records/download_task/dl_net_slot.h"
#include "game_records/download_task/dl_page_memo.h"
#include "game_records/download_task/dl_win_node.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

constexpr u32 ACTION_PUSH = 1;
constexpr u32 ACTION_FORM = 3;
constexpr u32 ACTION_NEWER = 4;
constexpr u32 ACTION_OLDER = 5;
constexpr u32 ACTION_STAY = 6;
constexpr u32 KIND_PAGE = 1;
constexpr u32 KIND_OBJECT = 2;
constexpr u32 KIND_INTO = 3;

// The serial counter of new page requests, incremented (wrapping) before use.
u32 next_serial() {
  const u32 serial = (psp_load_u8(DL_LOAD_RESULT + DL_LOAD_RESULT_SERIAL) + 1) & 0xFF;
  psp_store_u8(DL_LOAD_RESULT + DL_LOAD_RESULT_SERIAL, static_cast<u8>(serial));
  return serial;
}

void queue(u32 node, u32 action, u32 kind) {
  psp_store_u32(node + DL_LIST_NODE_STATE, DL_WIN_NODE_STATE_QUEUED);
  psp_store_u8(node + DL_WIN_NODE_ACTION, static_cast<u8>(action));
  psp_store_u8(node + DL_WIN_NODE_KIND, static_cast<u8>(kind));
}

void tag(u32 node, u32 serial, u32 flags) {
  psp_store_u8(node + DL_LIST_NODE_SERIAL, static_cast<u8>(serial));
  psp_store_u8(node + DL_LIST_NODE_FLAGS, static_cast<u8>(flags));
}

void tag_from(u32 node, u32 entry) {
  tag(node, psp_load_u8(entry + DL_LIST_NODE_SERIAL), psp_load_u8(entry + DL_LIST_NODE_FLAGS));
}

}  // namespace

// 0x09a68584 dl_win_list_set_state: a0 byte, a1 state, a2 state, a3 list; up to the first free
// node, a node in state a2 gets byte a0 in its slot's abort byte, any other the state a1.
KIT_BODY(dl_win_list_set_state) {
  KIT_ENTER(dl_win_list_set_state);
  for (u32 node = psp_load_u32(reg(R_A3)); node != 0; node = psp_load_u32(node + DL_LIST_NODE_NEXT)) {
    const u32 state = psp_load_u32(node + DL_LIST_NODE_STATE);
    if (state == 0) break;
    if (state == reg(R_A2))
      psp_store_u8(psp_load_u32(node + DL_WIN_NODE_SLOT) + DL_NET_SLOT_ABORT, static_cast<u8>(reg(R_A0)));
    else
      psp_store_u32(node + DL_LIST_NODE_STATE, reg(R_A1));
  }
  KIT_RETURN();
}

// 0x09a68570 dl_win_cancel_all: every live request cancelled, a running one asked to abort.
KIT_BODY(dl_win_cancel_all) {
  KIT_ENTER(dl_win_cancel_all);
  reg(R_A0) = 1;
  reg(R_A1) = DL_WIN_NODE_STATE_CANCELLED;
  reg(R_A2) = DL_WIN_NODE_STATE_RUNNING;
  reg(R_A3) = DL_WIN_LIST;
  KIT_TAIL(dl_win_list_set_state);
}

// 0x09a668a8 dl_hist_current_name: v0 = the current history entry's address string.
KIT_BODY(dl_hist_current_name) {
  KIT_ENTER(dl_hist_current_name);
  reg(R_V0) = psp_load_u32(DL_HIST_CURRENT) + DL_LIST_NODE_NAME;
  KIT_RETURN();
}

// 0x09a667a0 dl_hist_current_tag: v0 = the current history entry's tag (+264).
KIT_BODY(dl_hist_current_tag) {
  KIT_ENTER(dl_hist_current_tag);
  reg(R_V0) = psp_load_u32(DL_HIST_CURRENT) + DL_LIST_NODE_SERIAL;
  KIT_RETURN();
}

// 0x09a668b8 dl_page_memo_front_area: v0 = the data area of the memo used or made last.
KIT_BODY(dl_page_memo_front_area) {
  KIT_ENTER(dl_page_memo_front_area);
  reg(R_V0) = psp_load_u32(DL_MEMO_LIST) + DL_PAGE_MEMO_AREA;
  KIT_RETURN();
}

// The openers share one order: allocate (0: return 0, nothing else changes), cancel the others,
// queue with the action and kind, the referring address, the tag, the further stores.

// 0x09a669c8 dl_win_open: a0 holder; a form submission's page request (action 3, flag 1).
// 16-byte frame (ours): s0 +0 (the node), ra +4.
constexpr kit::frame_layout DL_WIN_OPEN_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(dl_win_open) {
  KIT_BEGIN(dl_win_open);
  KIT_FRAME_OPEN(DL_WIN_OPEN_FRAME);
  reg(R_A1) = psp_load_u32(reg(R_A0));
  reg(R_A0) = DL_WIN_LIST;
  KIT_CALL_NOADDR(1, dl_win_alloc);
  if (reg(R_V0) != 0) {
    reg(R_S0) = reg(R_V0);
    KIT_CALL_NOADDR(2, dl_win_cancel_all);
    queue(reg(R_S0), ACTION_FORM, KIND_PAGE);
    KIT_CALL_NOADDR(3, dl_hist_current_name);
    psp_store_u32(reg(R_S0) + DL_WIN_NODE_REFERRER, reg(R_V0));
    tag(reg(R_S0), next_serial(), 0);
    reg(R_A0) = reg(R_S0) + DL_LIST_NODE_SERIAL;
    reg(R_A1) = DL_LIST_NODE_TAG_FORM;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(4, dl_flags_set);
    reg(R_V0) = 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a66940 dl_win_open_link: a0 holder; a followed link's page request (action 1, new serial).
// s0 the node.
constexpr kit::frame_layout WIN_OPEN_LINK_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(dl_win_open_link) {
  KIT_BEGIN(dl_win_open_link);
  KIT_FRAME_OPEN(WIN_OPEN_LINK_FRAME);
  reg(R_A1) = psp_load_u32(reg(R_A0));
  reg(R_A0) = DL_WIN_LIST;
  KIT_CALL_NOADDR(1, dl_win_alloc);
  if (reg(R_V0) != 0) {
    reg(R_S0) = reg(R_V0);
    KIT_CALL_NOADDR(2, dl_win_cancel_all);
    queue(reg(R_S0), ACTION_PUSH, KIND_PAGE);
    KIT_CALL_NOADDR(3, dl_hist_current_name);
    psp_store_u32(reg(R_S0) + DL_WIN_NODE_REFERRER, reg(R_V0));
    tag(reg(R_S0), next_serial(), 0);
    reg(R_V0) = 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The two history steps: the target entry's page with its tag; the action becomes 6 (stay) when
// the target is the current entry. v0 = the target's address string, 0 when no node is free.
// 16-byte frame (ours): s0 +0 (the node), s1 +4 (the target entry), ra +8.
constexpr kit::frame_layout DL_WIN_OPEN_STEP_BODY_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
#define DL_WIN_OPEN_STEP_BODY(F, FIND, ACTION, REFERRER_IS_TARGET)           \
  KIT_BODY(F) {                                                              \
    KIT_BEGIN(F);                                                            \
    KIT_FRAME_OPEN(DL_WIN_OPEN_STEP_BODY_FRAME);                             \
    reg(R_A0) = DL_HIST_LIST;                                                \
    reg(R_A1) = psp_load_u32(DL_HIST_CURRENT);                               \
    KIT_CALL_NOADDR(1, FIND);                                                \
    reg(R_S1) = reg(R_V0);                                                   \
    reg(R_A0) = DL_WIN_LIST;                                                 \
    reg(R_A1) = reg(R_S1) + DL_LIST_NODE_NAME;                               \
    KIT_CALL_NOADDR(2, dl_win_alloc);                                        \
    if (reg(R_V0) != 0) {                                                    \
      reg(R_S0) = reg(R_V0);                                                 \
      KIT_CALL_NOADDR(3, dl_win_cancel_all);                                 \
      queue(reg(R_S0), reg(R_S1) == psp_load_u32(DL_HIST_CURRENT) ? ACTION_STAY : (ACTION), KIND_PAGE); \
      if (REFERRER_IS_TARGET) {                                              \
        reg(R_V0) = reg(R_S1) + DL_LIST_NODE_NAME;                           \
      } else {                                                               \
        KIT_CALL_NOADDR(4, dl_hist_current_name);                            \
      }                                                                      \
      psp_store_u32(reg(R_S0) + DL_WIN_NODE_REFERRER, reg(R_V0));            \
      tag_from(reg(R_S0), reg(R_S1));                                        \
      reg(R_V0) = reg(R_S1) + DL_LIST_NODE_NAME;                             \
    }                                                                        \
    KIT_FRAME_RETURN();                                                      \
    KIT_END();                                                               \
  }

// 0x09a66580 dl_win_open_newer: the newer entry's page (action 4), referred by the page left.
DL_WIN_OPEN_STEP_BODY(dl_win_open_newer, dl_list_prev_or_self, ACTION_NEWER, false)

// 0x09a66690 dl_win_open_older: the older entry's page (action 5), referred by its own address.
DL_WIN_OPEN_STEP_BODY(dl_win_open_older, dl_list_next_used_or_self, ACTION_OLDER, true)

// 0x09a667b0 dl_win_open_reload: the current entry's page again (action 6), a new serial and the
// entry's flags; v0 = its address string, 0 when no node is free. 16-byte frame (ours): s0 +0
// (the node), ra +4.
constexpr kit::frame_layout DL_WIN_OPEN_RELOAD_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(dl_win_open_reload) {
  KIT_BEGIN(dl_win_open_reload);
  KIT_FRAME_OPEN(DL_WIN_OPEN_RELOAD_FRAME);
  reg(R_A0) = DL_WIN_LIST;
  reg(R_A1) = psp_load_u32(DL_HIST_CURRENT) + DL_LIST_NODE_NAME;
  KIT_CALL_NOADDR(1, dl_win_alloc);
  if (reg(R_V0) != 0) {
    reg(R_S0) = reg(R_V0);
    KIT_CALL_NOADDR(2, dl_win_cancel_all);
    queue(reg(R_S0), ACTION_STAY, KIND_PAGE);
    KIT_CALL_NOADDR(3, dl_hist_current_name);
    psp_store_u32(reg(R_S0) + DL_WIN_NODE_REFERRER, reg(R_V0));
    tag(reg(R_S0), next_serial(), psp_load_u8(psp_load_u32(DL_HIST_CURRENT) + DL_LIST_NODE_FLAGS));
    reg(R_V0) = psp_load_u32(DL_HIST_CURRENT) + DL_LIST_NODE_NAME;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a66e38 dl_win_open_object: a0 holder; an object of the current page (kind 2, the current
// entry's tag), the other requests left alive. An address of no known type fails at once
// (state 6, result 1, detail 0); v0 = 1 then too. 16-byte frame (ours): s0 +0 (the node), ra +4.
constexpr kit::frame_layout DL_WIN_OPEN_OBJECT_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(dl_win_open_object) {
  KIT_BEGIN(dl_win_open_object);
  KIT_FRAME_OPEN(DL_WIN_OPEN_OBJECT_FRAME);
  reg(R_A1) = psp_load_u32(reg(R_A0));
  reg(R_A0) = DL_WIN_LIST;
  KIT_CALL_NOADDR(1, dl_win_alloc);
  if (reg(R_V0) != 0) {
    reg(R_S0) = reg(R_V0);
    queue(reg(R_S0), ACTION_PUSH, KIND_OBJECT);
    KIT_CALL_NOADDR(2, dl_hist_current_name);
    psp_store_u32(reg(R_S0) + DL_WIN_NODE_REFERRER, reg(R_V0));
    tag_from(reg(R_S0), psp_load_u32(DL_HIST_CURRENT));
    reg(R_A0) = reg(R_S0) + DL_LIST_NODE_NAME;
    KIT_CALL_NOADDR(3, dl_url_file_type);
    if (reg(R_V0) == 0) {
      psp_store_u32(reg(R_S0) + DL_LIST_NODE_STATE, DL_WIN_NODE_STATE_FAILED);
      psp_store_u8(reg(R_S0) + DL_WIN_NODE_RESULT, 1);
      psp_store_u32(reg(R_S0) + DL_WIN_NODE_DETAIL, 0);
    }
    reg(R_V0) = 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a66ee0 dl_win_open_into: a0 holder, a1 buffer, a2 size; data into the requester's buffer
// (kind 3, action 3, the current entry's tag). s0 the node, s1 the buffer, s2 the size.
constexpr kit::frame_layout WIN_OPEN_INTO_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(dl_win_open_into) {
  KIT_BEGIN(dl_win_open_into);
  KIT_FRAME_OPEN(WIN_OPEN_INTO_FRAME);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A1) = psp_load_u32(reg(R_A0));
  reg(R_A0) = DL_WIN_LIST;
  KIT_CALL_NOADDR(1, dl_win_alloc);
  if (reg(R_V0) != 0) {
    reg(R_S0) = reg(R_V0);
    KIT_CALL_NOADDR(2, dl_win_cancel_all);
    queue(reg(R_S0), ACTION_FORM, KIND_INTO);
    KIT_CALL_NOADDR(3, dl_hist_current_name);
    psp_store_u32(reg(R_S0) + DL_WIN_NODE_REFERRER, reg(R_V0));
    tag_from(reg(R_S0), psp_load_u32(DL_HIST_CURRENT));
    psp_store_u32(reg(R_S0) + DL_WIN_NODE_DATA, reg(R_S1));
    psp_store_u32(reg(R_S0) + DL_WIN_NODE_LENGTH, reg(R_S2));
    reg(R_V0) = 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The two history queries: 1 when the step from the current entry reaches another entry.
// 16-byte frame (ours): ra +0.
constexpr kit::frame_layout DL_HIST_HAS_BODY_FRAME{16, {{R_RA, 0}}};
#define DL_HIST_HAS_BODY(F, FIND)                                               \
  KIT_BODY(F) {                                                                 \
    KIT_BEGIN(F);                                                               \
    KIT_FRAME_OPEN(DL_HIST_HAS_BODY_FRAME);                                     \
    reg(R_A0) = DL_HIST_LIST;                                                   \
    reg(R_A1) = psp_load_u32(DL_HIST_CURRENT);                                  \
    KIT_CALL_NOADDR(1, FIND);                                                   \
    reg(R_V0) = reg(R_V0) != psp_load_u32(DL_HIST_CURRENT) ? 1 : 0;             \
    KIT_FRAME_RETURN();                                                         \
    KIT_END();                                                                  \
  }

// 0x09a66660 dl_hist_has_newer
DL_HIST_HAS_BODY(dl_hist_has_newer, dl_list_prev_or_self)

// 0x09a66770 dl_hist_has_older
DL_HIST_HAS_BODY(dl_hist_has_older, dl_list_next_used_or_self)

// 0x09a66858 dl_hist_can_reload: 0 when the current page came from a form submission, else 1.
// 16-byte frame (ours): ra +0.
constexpr kit::frame_layout DL_HIST_CAN_RELOAD_FRAME{16, {{R_RA, 0}}};
KIT_BODY(dl_hist_can_reload) {
  KIT_BEGIN(dl_hist_can_reload);
  KIT_FRAME_OPEN(DL_HIST_CAN_RELOAD_FRAME);
  KIT_CALL_NOADDR(1, dl_hist_current_tag);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = DL_LIST_NODE_TAG_FORM;
  KIT_CALL_NOADDR(2, dl_flags_test);
  reg(R_V0) = reg(R_V0) != 0 ? 0 : 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a668c8 dl_hist_current_has_encoding: 1 when the current page's tag carries an encoding
// mark (tested 8, then 4, then 16). 16-byte frame (ours): s0 +0 (the tag), ra +4.
constexpr kit::frame_layout DL_HIST_CURRENT_HAS_ENCODING_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(dl_hist_current_has_encoding) {
  KIT_BEGIN(dl_hist_current_has_encoding);
  KIT_FRAME_OPEN(DL_HIST_CURRENT_HAS_ENCODING_FRAME);
  KIT_CALL_NOADDR(1, dl_hist_current_tag);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = DL_LIST_NODE_TAG_EUC;
  KIT_CALL_NOADDR(2, dl_flags_test);
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = DL_LIST_NODE_TAG_SJIS;
    KIT_CALL_NOADDR(3, dl_flags_test);
    if (reg(R_V0) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = DL_LIST_NODE_TAG_OTHER;
      KIT_CALL_NOADDR(4, dl_flags_test);
    }
  }
  reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
