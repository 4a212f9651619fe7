// The forms the download dialogs' step routines share: the 16-byte frame with ra at +12 that
// every step making calls opens, and the two-choice prompt (the cursor between its two items,
// then the decision in v0, read as a signed byte: 1 confirmed, 2 cancelled).
#pragma once

#include "game/kit/prelude.h"

inline constexpr kit::frame_layout STEP_FRAME{16, {{R_RA, 12}}};

// N numbers the two calls of one prompt in its body.
#define PROMPT_DECIDE(N)                      \
  kit::reg(R_A0) = 2;                         \
  KIT_CALL_NOADDR(N##0, dl_cursor_step_list); \
  KIT_CALL_NOADDR(N##1, dl_prompt_decide)

namespace game::download_task::dialog_steps {

constexpr u32 DECIDED_CONFIRM = 1, DECIDED_CANCEL = 2;

inline u32 decided() { return kit::sext8(kit::reg(R_V0) & 0xFF); }

inline void service_args(u32 op, u32 arg) {
  kit::reg(R_A0) = op;
  kit::reg(R_A1) = arg;
}

}  // namespace game::download_task::dialog_steps
