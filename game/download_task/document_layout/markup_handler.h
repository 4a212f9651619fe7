// The frame the download task's markup handlers share: entered through the overlay's handler
// tables with a0 the cursor word's address and a1 the pending text run, they return 0 to let the
// parse go on (a negative result ends it). Game thread only.
#pragma once

#include "game_records/download_task/dl_block.h"
#include "game_records/download_task/dl_doc_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task::markup {

// The document state.
inline u32 doc() { return psp_load_u32(DL_DOC_STATE_PTR); }

// The current block record.
inline u32 current_block() {
  const u32 d = doc();
  return d + DL_DOC_STATE_BLOCKS + DL_BLOCK_SIZE * psp_load_u16(d + DL_DOC_STATE_CURRENT_BLOCK);
}

// The pending run emptied without being laid out.
inline void drop_run(u32 run) {
  psp_store_u32(doc() + DL_DOC_STATE_PENDING_LENGTH, 0);
  psp_store_u8(run, 0);
}

}  // namespace game::download_task::markup

// A handler's 16-byte frame (ours): s0 +0 the pending run, s1 +4 the cursor word's address, ra +8.
inline constexpr kit::frame_layout DL_MARKUP_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
#define DL_MARKUP_ENTER(F)       \
  KIT_BEGIN(F);                  \
  KIT_FRAME_OPEN(DL_MARKUP_FRAME); \
  kit::reg(R_S0) = kit::reg(R_A1); \
  kit::reg(R_S1) = kit::reg(R_A0)

// Returns 0 from a handler.
#define DL_MARKUP_LEAVE() \
  kit::reg(R_V0) = 0;     \
  KIT_FRAME_RETURN()

// A text attribute: the value straight into the field; a missing value leaves it.
#define DL_TEXT_ATTR_BODY(F, FIELD, CAPACITY, FOLD)        \
  KIT_BODY(F) {                                            \
    DL_MARKUP_ENTER(F);                                    \
    KIT_CALL_NOADDR_WITH(1, dl_read_value, kit::reg(R_S1), ::game::download_task::markup::doc() + (FIELD), CAPACITY, FOLD); \
    DL_MARKUP_LEAVE();                                     \
    KIT_END();                                             \
  }

// True when the cleared value read into the scratch text is empty.
#define DL_SCRATCH_EMPTY() \
  (psp_load_u8(::game::download_task::markup::doc() + DL_DOC_STATE_TOKEN_BUFFER) == 0)
