// Screen routines of the download screens whose bodies cannot be written from what is known of
// them: each stops the run naming itself and what is missing. Known fragments are kept in the
// reasons so that whoever writes a body later starts from them. Download task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/kit/untranslatable.h"

namespace game::download_task {

// 0x09a6b430 psp_func_09A6B430
KIT_UNTRANSLATABLE(psp_func_09A6B430,
                   "the screens' common step, run every frame by dl_screens_step after the request pump; "
                   "nothing describes what it does");

// 0x09a6b770 psp_func_09A6B770
KIT_UNTRANSLATABLE(psp_func_09A6B770, "a screen routine known only to call dl_nop_h; nothing describes the rest of it");

// 0x09a6b860 psp_func_09A6B860
KIT_UNTRANSLATABLE(psp_func_09A6B860,
                   "the screens' set-up, known only to call dl_load_images and then dl_nop_i, and its set-up step "
                   "0x09a6b8b8 to call dl_request_fill(20, 0xFF000001), dl_spawn_screen_procs and dl_return_zero_b "
                   "(going on only when that returns 0); nothing describes the rest of either, their order or "
                   "what they change");

// 0x09a6bbf0 psp_func_09A6BBF0
KIT_UNTRANSLATABLE(psp_func_09A6BBF0,
                   "a page screen (with its entry 0x09a6bd90) known only to save the page position; nothing "
                   "describes the rest of it");

// 0x09a6be40 psp_func_09A6BE40
KIT_UNTRANSLATABLE(psp_func_09A6BE40,
                   "a page screen and the screen routines inside it (0x09a6c894, 0x09a6cb90, 0x09a6cd88, "
                   "0x09a6cecc), known only in fragments: the saved position's restore and the view size update "
                   "when a page is shown again, the document build slice, the process list updates with their "
                   "draw routines queued, the full-screen fill request, the entry-table walk; nothing describes "
                   "any of them whole");

// 0x09a6e774 psp_func_09A6E774
KIT_UNTRANSLATABLE(psp_func_09A6E774,
                   "the page building routine, known only to give a new page its first focus through dl_focus_try "
                   "(mode 0, each element while none is focused); nothing describes the rest of it");

// 0x09a6f8f0 psp_func_09A6F8F0
KIT_UNTRANSLATABLE(psp_func_09A6F8F0,
                   "a screen step known only to call dl_win_progress and dl_win_collect every frame and keep the "
                   "largest progress it has seen; nothing describes the rest of it");

// 0x09a6ff50 psp_func_09A6FF50
KIT_UNTRANSLATABLE(psp_func_09A6FF50,
                   "a screen step known only to call dl_win_purge every frame until it returns 0; nothing "
                   "describes what it does then");

// 0x09a70108 psp_func_09A70108
KIT_UNTRANSLATABLE(psp_func_09A70108,
                   "the screens' reset routine, known only to call dl_nop_g, dl_nop_k, dl_proc_pool_init and, "
                   "while the screen mode byte is 0, dl_release_blocks; nothing describes their order or what "
                   "else it resets");

// 0x09a70298 psp_func_09A70298
KIT_UNTRANSLATABLE(psp_func_09A70298,
                   "the page view's step, whose result dl_page_frame takes as its case number (0 to 6, anything "
                   "else ends the frame); nothing describes what it does or how the result is chosen");

}  // namespace game::download_task
