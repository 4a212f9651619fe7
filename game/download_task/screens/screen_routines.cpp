// Screen routines of the download screens of which only fragments are known: what their callers
// and neighbours rely on (the calls each makes, with their arguments, and the results the callers
// take) and nothing more. Each says what is known of it and what is left out; whatever else the
// routine does in the game does not happen here. Download task thread only.
#include "game/download_task/screens/page_view.h"
#include "game/kit/untranslatable.h"

namespace game::download_task {
namespace {

using namespace page_view;

// The frame every routine here opens: its size and slots are chosen here, as none is known.
constexpr kit::frame_layout SCREEN_ROUTINE_FRAME{16, {{R_RA, 12}}};
// The same with s0 kept, for the routines that hold a value across their calls.
constexpr kit::frame_layout SCREEN_ROUTINE_S0_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

// dl_request_fill's request that covers the screen, and its colour of no colour of its own.
constexpr u32 FILL_REQUEST = 20, FILL_NO_COLOUR = 0xFF000001;
constexpr u32 VIEW_FLAG_FOCUS_ANYWHERE = 0x1;  // DlTaskState VIEW_FLAGS bit 0
constexpr u32 FIRST_SCREEN_MODE = 0;           // dl_focus_try's mode with the first-screen test

bool element_in_use(u32 e) { return e != 0 && psp_load_u8(e + DL_PROC_NODE_SUB_KIND) != 0; }

// Says once per routine (and counts each time) that the part of it no description gives is left
// out of the run.
constexpr u32 REST = 0;
void rest_left_out(u32 routine, const char* name, const char* what) {
  kit::not_given(routine, REST, name, what);
}

}  // namespace

// The routine F names itself in the notice.
#define REST_LEFT_OUT(F, WHAT) rest_left_out(F::address, #F, WHAT)

// 0x09a6b430 psp_func_09A6B430
// The screens' common step, which dl_screens_step runs every frame after the request pump. No
// call, result or store of it is known and its caller reads nothing it leaves, so it returns at
// once; whatever it does in the game is left out.
KIT_BODY(psp_func_09A6B430) {
  KIT_ENTER(psp_func_09A6B430);
  REST_LEFT_OUT(psp_func_09A6B430, "what the screens' common step does is not given");
  KIT_RETURN();
}

// 0x09a6b770 psp_func_09A6B770
// A screen routine known only to call dl_nop_h; the rest of it is left out.
KIT_BODY(psp_func_09A6B770) {
  KIT_BEGIN(psp_func_09A6B770);
  KIT_FRAME_OPEN(SCREEN_ROUTINE_FRAME);
  KIT_CALL_NOADDR(1, dl_nop_h);
  REST_LEFT_OUT(psp_func_09A6B770,
                "the rest of this screen routine (beside its call of dl_nop_h) is not given");
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6b860 psp_func_09A6B860
// The screens' set-up, known to call dl_load_images and then, right after it, dl_nop_i (so v0
// is still dl_load_images' result when it returns); the rest of the set-up is left out.
KIT_BODY(psp_func_09A6B860) {
  KIT_BEGIN(psp_func_09A6B860);
  KIT_FRAME_OPEN(SCREEN_ROUTINE_FRAME);
  KIT_CALL_NOADDR(1, dl_load_images);
  KIT_CALL_NOADDR(2, dl_nop_i);
  REST_LEFT_OUT(psp_func_09A6B860,
                "the rest of the screens' set-up (beside dl_load_images and dl_nop_i) is not given");
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6b8b8 psp_func_09A6B8B8
// The set-up step of the screens, known to call dl_request_fill(20, 0xFF000001),
// dl_spawn_screen_procs and dl_return_zero_b, and to go on with its set-up only when that
// returns 0. The order of the three is not known: they are made in the order named, the gate
// last; what follows the gate is left out.
KIT_BODY(psp_func_09A6B8B8) {
  KIT_BEGIN(psp_func_09A6B8B8);
  KIT_FRAME_OPEN(SCREEN_ROUTINE_FRAME);
  KIT_CALL_NOADDR_WITH(1, dl_request_fill, FILL_REQUEST, FILL_NO_COLOUR);
  KIT_CALL_NOADDR(2, dl_spawn_screen_procs);
  KIT_CALL_NOADDR(3, dl_return_zero_b);
  if (reg(R_V0) == 0)
    REST_LEFT_OUT(psp_func_09A6B8B8,
                  "what the set-up step does once dl_return_zero_b has returned 0 is not given");
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6bbf0 psp_func_09A6BBF0
// A page screen known only to save the page position (dl_focus_save); the rest is left out.
KIT_BODY(psp_func_09A6BBF0) {
  KIT_BEGIN(psp_func_09A6BBF0);
  KIT_FRAME_OPEN(SCREEN_ROUTINE_FRAME);
  KIT_CALL_NOADDR(1, dl_focus_save);
  REST_LEFT_OUT(psp_func_09A6BBF0, "the rest of this page screen (beside the saved position) is not given");
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6bd90 psp_func_09A6BD90
// The screen routine that opens a new document: it stops the running build and begins one with
// the document source word of the state record. The stop comes first, as a begin does nothing
// while a build runs; the rest of the routine is left out.
KIT_BODY(psp_func_09A6BD90) {
  KIT_BEGIN(psp_func_09A6BD90);
  KIT_FRAME_OPEN(SCREEN_ROUTINE_FRAME);
  KIT_CALL_NOADDR(1, dl_doc_build_stop);
  KIT_CALL_NOADDR_WITH(2, dl_doc_build_begin, psp_load_u32(ts() + DL_TASK_STATE_DOC_SOURCE));
  REST_LEFT_OUT(psp_func_09A6BD90, "the rest of the routine that opens a new document is not given");
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6be40 psp_func_09A6BE40
// A page screen. Known of it: when a page is shown again (CIRCLE_PRESSED is 1 or view flag bit 0
// is set) it restores the saved position and then clears CIRCLE_PRESSED, just before it
// recomputes the view size, so the restore clamps with the previous size; and it runs one slice
// of the document build. The slice's argument is 0, the build argument under which the placing
// pass makes the page's elements (any other value only measures). What it does with the slice's
// result, and the rest of it, are left out.
KIT_BODY(psp_func_09A6BE40) {
  KIT_BEGIN(psp_func_09A6BE40);
  KIT_FRAME_OPEN(SCREEN_ROUTINE_FRAME);
  if (psp_load_u8(ts() + DL_TASK_STATE_CIRCLE_PRESSED) == 1 ||
      (psp_load_u16(ts() + DL_TASK_STATE_VIEW_FLAGS) & VIEW_FLAG_FOCUS_ANYWHERE) != 0) {
    KIT_CALL_NOADDR(1, dl_focus_restore);
    psp_store_u8(ts() + DL_TASK_STATE_CIRCLE_PRESSED, 0);
  }
  KIT_CALL_NOADDR(2, dl_view_size_update);
  KIT_CALL_NOADDR_WITH(3, dl_doc_build_slice, 0u);
  REST_LEFT_OUT(psp_func_09A6BE40,
                "the rest of this page screen (what it does with the build slice's result among it) is not given");
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6c894 psp_func_09A6C894
// A page screen known to save the page position and to call dl_return_zero_c, going on only when
// that is not negative. Their order is not known: the save comes first, the gate last; what
// follows the gate is left out.
KIT_BODY(psp_func_09A6C894) {
  KIT_BEGIN(psp_func_09A6C894);
  KIT_FRAME_OPEN(SCREEN_ROUTINE_FRAME);
  KIT_CALL_NOADDR(1, dl_focus_save);
  KIT_CALL_NOADDR(2, dl_return_zero_c);
  if (!lt(reg(R_V0), 0))
    REST_LEFT_OUT(psp_func_09A6C894,
                  "what this page screen does once dl_return_zero_c is not negative is not given");
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6cb90 psp_func_09A6CB90
// A per-frame screen routine, known to cover the screen (dl_request_fill(20, 0xFF000001)) and
// to update the process lists 0, 1, 2, 3, 4, 6 and 8, each followed by its draw routines queued
// on the deferred call list, as dl_page_screen does (which it runs for them). The cover is queued
// first: an opaque full-screen fill queued after the lists' draws would hide what they draw. The
// rest of it is left out.
KIT_BODY(psp_func_09A6CB90) {
  KIT_BEGIN(psp_func_09A6CB90);
  KIT_FRAME_OPEN(SCREEN_ROUTINE_FRAME);
  KIT_CALL_NOADDR_WITH(1, dl_request_fill, FILL_REQUEST, FILL_NO_COLOUR);
  KIT_CALL_NOADDR(2, dl_page_screen);
  REST_LEFT_OUT(psp_func_09A6CB90, "the rest of this per-frame screen routine is not given");
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6cd88 psp_func_09A6CD88
// A screen routine known to call dl_walk_entry_table and dl_nop_j (which ignores its
// arguments); the rest of it is left out.
KIT_BODY(psp_func_09A6CD88) {
  KIT_BEGIN(psp_func_09A6CD88);
  KIT_FRAME_OPEN(SCREEN_ROUTINE_FRAME);
  KIT_CALL_NOADDR(1, dl_walk_entry_table);
  KIT_CALL_NOADDR(2, dl_nop_j);
  REST_LEFT_OUT(psp_func_09A6CD88,
                "the rest of this screen routine (beside dl_walk_entry_table and dl_nop_j) is not given");
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6cecc psp_func_09A6CECC
// A screen routine known only to call dl_nop_j (which ignores its arguments); the rest is left
// out.
KIT_BODY(psp_func_09A6CECC) {
  KIT_BEGIN(psp_func_09A6CECC);
  KIT_FRAME_OPEN(SCREEN_ROUTINE_FRAME);
  KIT_CALL_NOADDR(1, dl_nop_j);
  REST_LEFT_OUT(psp_func_09A6CECC, "the rest of this screen routine (beside dl_nop_j) is not given");
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6e774 psp_func_09A6E774
// The page building routine, known to give a new page its first focus: dl_focus_try with mode 0
// for each element while none is focused. The elements are tried as the focus movement tries
// them when nothing is focused: from 1 while below the table's size, up to the first empty word
// or unused element. s0 holds the element number across the tries. The rest of the page
// building is left out.
KIT_BODY(psp_func_09A6E774) {
  KIT_BEGIN(psp_func_09A6E774);
  KIT_FRAME_OPEN(SCREEN_ROUTINE_S0_FRAME);
  reg(R_S0) = 1;
  while (reg(R_S0) < ELEMENT_SLOTS && element_in_use(element(reg(R_S0))) &&
         psp_load_u16(ts() + DL_TASK_STATE_HOVER_ELEMENT) == 0) {
    KIT_CALL_NOADDR_WITH(1, dl_focus_try, reg(R_S0), FIRST_SCREEN_MODE);
    reg(R_S0) = kit::add(reg(R_S0), 1);
  }
  REST_LEFT_OUT(psp_func_09A6E774, "the rest of the page building (beside the first focus) is not given");
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6f8f0 psp_func_09A6F8F0
// A screen step known to ask each frame for the progress of its request (dl_win_progress), keep
// the largest progress it has seen, and collect the request (dl_win_collect). The holder of the
// request's address is REQUEST_URL_PTR, the state record's word through which the screens open
// their requests; the largest progress is kept in PROGRESS, the percentage the progress panel
// draws. v0 is dl_win_collect's result. What the step does with a collected request is left out.
KIT_BODY(psp_func_09A6F8F0) {
  KIT_BEGIN(psp_func_09A6F8F0);
  KIT_FRAME_OPEN(SCREEN_ROUTINE_FRAME);
  KIT_CALL_NOADDR_WITH(1, dl_win_progress, ts() + DL_TASK_STATE_REQUEST_URL_PTR);
  if (lt(psp_load_u32(ts() + DL_TASK_STATE_PROGRESS), reg(R_V0)))
    psp_store_u32(ts() + DL_TASK_STATE_PROGRESS, reg(R_V0));
  KIT_CALL_NOADDR_WITH(2, dl_win_collect, ts() + DL_TASK_STATE_REQUEST_URL_PTR);
  REST_LEFT_OUT(psp_func_09A6F8F0, "what this screen step does with a collected request is not given");
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6ff50 psp_func_09A6FF50
// A screen step known to call dl_win_purge every frame until it returns 0 (the request list is
// empty); v0 is that count. What the step does once the list is empty is left out.
KIT_BODY(psp_func_09A6FF50) {
  KIT_BEGIN(psp_func_09A6FF50);
  KIT_FRAME_OPEN(SCREEN_ROUTINE_FRAME);
  KIT_CALL_NOADDR(1, dl_win_purge);
  REST_LEFT_OUT(psp_func_09A6FF50, "what this screen step does once the request list is empty is not given");
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a70108 psp_func_09A70108
// The screens' reset routine, known to call dl_nop_g, dl_nop_k and dl_proc_pool_init, and
// dl_release_blocks only while the screen mode byte is 0. Their order is not known: they are
// made in the order named. Whatever else it resets is left out.
KIT_BODY(psp_func_09A70108) {
  KIT_BEGIN(psp_func_09A70108);
  KIT_FRAME_OPEN(SCREEN_ROUTINE_FRAME);
  KIT_CALL_NOADDR(1, dl_nop_g);
  KIT_CALL_NOADDR(2, dl_nop_k);
  KIT_CALL_NOADDR(3, dl_proc_pool_init);
  if (psp_load_u8(DL_SCREEN_MODE) == 0) KIT_CALL_NOADDR(4, dl_release_blocks);
  REST_LEFT_OUT(psp_func_09A70108, "whatever else the screens' reset routine resets is not given");
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a70298 psp_func_09A70298
// The page view's step, whose result dl_page_frame takes as its case number (0 to 6; any other
// value ends the frame). How the game chooses the result is not known: it always gives 6, the
// button step, the case through which the page view takes its presses (a press on a link goes
// that way); everything else the step does is left out.
KIT_BODY(psp_func_09A70298) {
  KIT_ENTER(psp_func_09A70298);
  constexpr u32 CASE_BUTTON_STEP = 6;
  reg(R_V0) = CASE_BUTTON_STEP;
  REST_LEFT_OUT(psp_func_09A70298,
                "how the page view's step chooses its case, and what else it does, is not given");
  KIT_RETURN();
}

}  // namespace game::download_task
