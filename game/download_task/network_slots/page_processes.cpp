// The page view's bar, box and element-pass processes: their spawners (only request 1 creates
// one), the update handlers that turn each process's request byte in DlTaskState into its
// state, and the list-draw routines the page screen pushes. Download task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

u32 ts() { return psp_load_u32(DL_SCREEN_STATE_PTR); }
f32 margin(u32 field) { return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(ts() + field)))); }
u32 margin_word(u32 field) { return kit::sext16(psp_load_u16(ts() + field)); }
f32 as_float(u32 x) { return static_cast<f32>(kit::as_signed(x)); }

constexpr u32 STATE_END = 99;
constexpr u32 FLASH_UPDATES = 7;
constexpr u32 BAR_SHOWN = 2;

// A new node's common fields: both switches on, the handlers, the rectangle, and the state and
// scratch fields cleared or set.
void fill_node(u32 n, u32 update, u32 draw, f32 x, f32 y, f32 w, f32 h, u32 state) {
  psp_store_u8(n + DL_PROC_NODE_DRAW_ON, 1);
  psp_store_u8(n + DL_PROC_NODE_UPDATE_ON, 1);
  psp_store_u32(n + DL_PROC_NODE_UPDATE, update);
  psp_store_u32(n + DL_PROC_NODE_DRAW, draw);
  psp_store_float(n + DL_PROC_NODE_X, x);
  psp_store_float(n + DL_PROC_NODE_Y, y);
  psp_store_float(n + DL_PROC_NODE_WIDTH, w);
  psp_store_float(n + DL_PROC_NODE_HEIGHT, h);
  psp_store_u8(n + DL_PROC_NODE_STATE, state);
  psp_store_u8(n + DL_PROC_NODE_DRAW_STATE, 0);
  for (const u32 f : {DL_PROC_NODE_FRAME, DL_PROC_NODE_TICKS, DL_PROC_NODE_RANDOM_TURN, DL_PROC_NODE_SPEED})
    psp_store_u16(n + f, 0);
}

// A scroll bar's state from its request; a flash request holds for eight updates, then the
// request returns to "shown".
void scroll_bar_update(u32 n, u32 request) {
  const u32 c = psp_load_u8(ts() + request);
  if (c == 5) {
    psp_store_u8(n + DL_PROC_NODE_STATE, STATE_END);
  } else if (c == 4 || c == 3) {
    psp_store_u8(n + DL_PROC_NODE_STATE, c == 4 ? 3 : 2);
    const u32 k = psp_load_u8(n + DL_PROC_NODE_PERIOD);
    psp_store_u8(n + DL_PROC_NODE_PERIOD, kit::add(k, 1));
    if (k >= FLASH_UPDATES) {
      psp_store_u8(n + DL_PROC_NODE_PERIOD, 0);
      psp_store_u8(ts() + request, BAR_SHOWN);
    }
  } else if (c == 2) {
    psp_store_u8(n + DL_PROC_NODE_STATE, 1);
  } else if (c == 1) {
    psp_store_u8(n + DL_PROC_NODE_STATE, 0);
  }
}

// A state from a request by a table of (request, state) pairs; other requests change nothing.
template <u32 N>
void follow(u32 n, u32 request, const u32 (&pairs)[N][2]) {
  const u32 c = psp_load_u8(ts() + request);
  for (const auto& p : pairs) {
    if (c == p[0]) {
      psp_store_u8(n + DL_PROC_NODE_STATE, p[1]);
      return;
    }
  }
}

}  // namespace

// A spawner: request 1 takes a node of LIST and fills it (EXTRA runs on the node in v0), and
// last sets the process's request byte. 16-byte frame: ra at +12.
constexpr kit::frame_layout SPAWNER_FRAME{16, {{R_RA, 12}}};
#define SPAWNER(F, LIST, UPDATE, DRAW, X, Y, W, H, STATE, EXTRA, REQUEST, FIRST) \
  KIT_ENTRIES(F);                                                               \
  KIT_BODY(F) {                                                                 \
    KIT_BEGIN(F);                                                               \
    if (reg(R_A0) != 1) KIT_RETURN();                                           \
    KIT_FRAME_OPEN(SPAWNER_FRAME);                                              \
    reg(R_A0) = (LIST);                                                         \
    reg(R_A1) = 0;                                                              \
    KIT_CALL_NOADDR(1, dl_proc_add);                                            \
    if (reg(R_V0) != 0) {                                                       \
      fill_node(reg(R_V0), UPDATE::address, DRAW::address, (X), (Y), (W), (H), (STATE)); \
      EXTRA;                                                                    \
      psp_store_u8(ts() + (REQUEST), (FIRST));                                  \
    }                                                                           \
    KIT_FRAME_RETURN();                                                         \
    KIT_END();                                                                  \
  }

#define NO_EXTRA (void)0
#define FLASH_CLEARED psp_store_u8(reg(R_V0) + DL_PROC_NODE_PERIOD, 0)

// 0x09a84a10 dl_spawn_list1: the element pass (list 1), running at once.
SPAWNER(dl_spawn_list1, 1, dl_elem_pass_update, dl_elem_pass_draw, 0.0f, 0.0f, 0.0f, 0.0f, 1, NO_EXTRA,
        DL_TASK_STATE_ELEM_PASS_REQUEST, 3)
// 0x09a84d00 dl_spawn_list2_a: the vertical scroll bar at the view's right edge.
SPAWNER(dl_spawn_list2_a, 2, dl_vscroll_update, dl_vscroll_draw,
        as_float(kit::sub(464, margin_word(DL_TASK_STATE_MARGIN_RIGHT))), margin(DL_TASK_STATE_MARGIN_TOP), 16.0f,
        236.0f, 0, FLASH_CLEARED, DL_TASK_STATE_VSCROLL_REQUEST, 2)
// 0x09a850d0 dl_spawn_list2_b: the horizontal scroll bar at the view's bottom.
SPAWNER(dl_spawn_list2_b, 2, dl_hscroll_update, dl_hscroll_draw, margin(DL_TASK_STATE_MARGIN_LEFT),
        as_float(kit::sub(236, margin_word(DL_TASK_STATE_MARGIN_BOTTOM))), 464.0f, 16.0f, 0, FLASH_CLEARED,
        DL_TASK_STATE_HSCROLL_REQUEST, 2)
// 0x09a85470 dl_spawn_list2_c: the status bar under the view.
SPAWNER(dl_spawn_list2_c, 2, dl_status_bar_update, dl_status_bar_draw, margin(DL_TASK_STATE_MARGIN_LEFT),
        as_float(kit::sub(252, margin_word(DL_TASK_STATE_MARGIN_BOTTOM))),
        as_float(kit::sub(kit::sub(480, margin_word(DL_TASK_STATE_MARGIN_LEFT)),
                          margin_word(DL_TASK_STATE_MARGIN_RIGHT))),
        20.0f, 0, NO_EXTRA, DL_TASK_STATE_STATUS_BAR_REQUEST, 1)
// 0x09a856d0 dl_spawn_list3: the option box, hidden until asked for.
SPAWNER(dl_spawn_list3, 3, dl_option_box_update, dl_option_box_draw, 140.0f, 71.0f, 200.0f, 130.0f, 0, NO_EXTRA,
        DL_TASK_STATE_OPTION_BOX_REQUEST, 0)

// 0x09a84aa8 dl_elem_pass_update: a0 the node; request 5 ends the pass, 3 runs it.
KIT_BODY(dl_elem_pass_update) {
  KIT_ENTER(dl_elem_pass_update);
  static constexpr u32 PAIRS[2][2] = {{5, STATE_END}, {3, 1}};
  follow(reg(R_A0), DL_TASK_STATE_ELEM_PASS_REQUEST, PAIRS);
  KIT_RETURN();
}

// 0x09a84dd0 dl_vscroll_update
KIT_BODY(dl_vscroll_update) {
  KIT_ENTER(dl_vscroll_update);
  scroll_bar_update(reg(R_A0), DL_TASK_STATE_VSCROLL_REQUEST);
  KIT_RETURN();
}

// 0x09a851a0 dl_hscroll_update
KIT_BODY(dl_hscroll_update) {
  KIT_ENTER(dl_hscroll_update);
  scroll_bar_update(reg(R_A0), DL_TASK_STATE_HSCROLL_REQUEST);
  KIT_RETURN();
}

// 0x09a85558 dl_status_bar_update: request 5 ends the bar, 1 shows it, 4 hides it.
KIT_BODY(dl_status_bar_update) {
  KIT_ENTER(dl_status_bar_update);
  static constexpr u32 PAIRS[3][2] = {{5, STATE_END}, {1, 1}, {4, 0}};
  follow(reg(R_A0), DL_TASK_STATE_STATUS_BAR_REQUEST, PAIRS);
  KIT_RETURN();
}

// 0x09a85770 dl_option_box_update: request 2 ends the box, 1 shows it, 0 hides it.
KIT_BODY(dl_option_box_update) {
  KIT_ENTER(dl_option_box_update);
  static constexpr u32 PAIRS[3][2] = {{2, STATE_END}, {1, 1}, {0, 0}};
  follow(reg(R_A0), DL_TASK_STATE_OPTION_BOX_REQUEST, PAIRS);
  KIT_RETURN();
}

// A list-draw routine: dl_proc_list_draw of its list.
#define LIST_DRAW(F, LIST)    \
  KIT_BODY(F) {               \
    KIT_ENTER(F);             \
    reg(R_A0) = (LIST);       \
    KIT_TAIL(dl_proc_list_draw); \
  }

// 0x09a84a08 dl_elem_pass_list_draw, 0x09a84cf8 dl_vscroll_list_draw, 0x09a850c8
// dl_hscroll_list_draw, 0x09a85468 dl_status_bar_list_draw, 0x09a856c8 dl_option_box_list_draw
LIST_DRAW(dl_elem_pass_list_draw, 1)
LIST_DRAW(dl_vscroll_list_draw, 2)
LIST_DRAW(dl_hscroll_list_draw, 2)
LIST_DRAW(dl_status_bar_list_draw, 2)
LIST_DRAW(dl_option_box_list_draw, 3)

}  // namespace game::download_task
