// What the gallery's steps share: its task fields, the fade test and the step switch, which
// hands a step reference of the overlay's data to the task's handler record. Main thread only.
#pragma once

#include "game_records/eboot/game_process.h"
#include "game_records/eboot/globals.h"
#include "game_records/gallery/gallery_entry.h"
#include "game_records/gallery/gallery_task.h"
#include "game_records/gallery/globals.h"
#include "game_records/eboot/screen_fade.h"

namespace game::gallery {

// The ScreenFade's state word (0 clear, 1 and 2 fading, 3 dark) and the word the gallery parks
// a running fade's state in.
constexpr u32 FADE_FRAMES = 16, FADE_OPEN = 0, FADE_CLOSE = 1;
constexpr u32 PACK_BLOCK = 18;

inline u32 fade_object() { return psp_load_u32(SCREEN_FADE_PTR); }
inline bool fade_finished() {
  const u32 state = psp_load_u32(fade_object() + SCREEN_FADE_STATE);
  return state == 0 || state == 3;
}

// The task in s0.
inline u32 task_step() { return psp_load_u32(kit::reg(R_S0) + GALLERY_TASK_STEP); }
inline void set_task_step(u32 v) { psp_store_u32(kit::reg(R_S0) + GALLERY_TASK_STEP, v); }
inline s32 task_byte(u32 offset) { return kit::as_signed(kit::sext8(psp_load_u8(kit::reg(R_S0) + offset))); }
inline void set_task_byte(u32 offset, s32 v) { psp_store_u8(kit::reg(R_S0) + offset, static_cast<u32>(v) & 0xFF); }
// The entry number at a list position, and its GalleryEntry record.
inline u32 list_entry(s32 position) {
  return kit::sext8(psp_load_u8(kit::reg(R_S0) + GALLERY_TASK_LIST + static_cast<u32>(position)));
}
inline u32 entry_record(u32 entry) { return GALLERY_ENTRIES + GALLERY_ENTRY_SIZE * entry; }
inline u32 selected_entry() { return list_entry(task_byte(GALLERY_TASK_CURSOR)); }

inline void request_copy(u32 local, u32 reference) {
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(local + i, psp_load_u32(reference + i));
}

}  // namespace game::gallery

// Step switch: the reference copied to the frame local at sp + LOCAL and, when
// vec3_bits_nonzero finds a word set, into the task's handler record; the state word is 0.
#define GALLERY_STEP_SWITCH(N, LOCAL, REFERENCE)                                            \
  do {                                                                                      \
    ::game::gallery::request_copy(::kit::reg(R_SP) + (LOCAL), (REFERENCE));                 \
    ::kit::reg(R_A0) = ::kit::reg(R_SP) + (LOCAL);                                          \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                           \
    if (::kit::reg(R_V0) != 0) {                                                            \
      for (u32 kit_i = 0; kit_i < 12; kit_i += 4)                                           \
        psp_store_u32(::kit::reg(R_S0) + GAME_PROCESS_HANDLER + kit_i,                      \
                      psp_load_u32(::kit::reg(R_SP) + (LOCAL) + kit_i));                    \
    }                                                                                       \
    ::game::gallery::set_task_step(0);                                                      \
  } while (0)
