// The document layout's access rules to its one state record: the state is found afresh through
// its global word each time, the current block and text cursor by the state's own indices.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/download_task/dl_block.h"
#include "game_records/download_task/dl_doc_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task::layout {

inline u32 doc() { return psp_load_u32(DL_DOC_STATE_PTR); }
inline u32 block_at(u32 index) { return doc() + DL_DOC_STATE_BLOCKS + DL_BLOCK_SIZE * (index & 0xFFFF); }
inline u32 current_block() { return block_at(psp_load_u16(doc() + DL_DOC_STATE_CURRENT_BLOCK)); }
// The page cursor while no block is open, else the cell cursor.
inline u32 current_cursor() {
  return doc() + (psp_load_u8(doc() + DL_DOC_STATE_OPEN_DEPTH) == 0 ? DL_DOC_STATE_PAGE_CURSOR
                                                                     : DL_DOC_STATE_CELL_CURSOR);
}
inline u32 current_line_extent() { return doc() + DL_DOC_STATE_LINE_EXTENTS + 4 * psp_load_u16(doc() + DL_DOC_STATE_LINE_INDEX); }
inline u32 style_depth() { return kit::sext16(psp_load_u16(doc() + DL_DOC_STATE_STYLE_DEPTH)); }
inline u32 current_size() { return psp_load_u8(doc() + DL_DOC_STATE_STYLE_SIZES + style_depth()); }
inline u32 current_colour() { return psp_load_u32(doc() + DL_DOC_STATE_STYLE_COLOURS + 4 * style_depth()); }
inline bool drawing_pass() { return psp_load_u8(doc() + DL_DOC_STATE_PASS_MODE) == 0; }
inline u32 pass_mode() { return kit::sext8(psp_load_u8(doc() + DL_DOC_STATE_PASS_MODE)); }

}  // namespace game::download_task::layout
