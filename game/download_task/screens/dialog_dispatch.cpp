// The download dialogs' dispatcher: once per frame the step routine of the open dialog's step.
// Download task thread only.
#include "game/download_task/screens/page_view.h"

namespace game::download_task {

// 0x09a70270 dl_dialog_step_dispatch
// The routine is the dialog step table's word for DlPageUiState DIALOG; it returns to our caller.
KIT_BODY(dl_dialog_step_dispatch) {
  KIT_BEGIN(dl_dialog_step_dispatch);
  using namespace page_view;
  KIT_JUMP(psp_load_u32(DL_DIALOG_STEPS + 4 * psp_load_u8(ui() + DL_PAGE_UI_STATE_DIALOG)));
  KIT_END();
}

}  // namespace game::download_task
