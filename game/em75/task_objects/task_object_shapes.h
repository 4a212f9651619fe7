// What the em75 task-object classes share: their routines' frame, the guarded state install from
// an image of the overlay's data, the row start (flags, row, word, area, delay, serial), the call
// of the class's slot +36 and the deleting destructor. Game thread only, while em75 holds the
// monster slot.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/task_object.h"

namespace game::em75::task_shapes {

// The routines' frame: the state image's copy +0, s0 (the object) +16, s1 (the owner) +20, ra +28.
constexpr u32 FRAME = 32, FRAME_COPY = 0, S0_SLOT = 16, S1_SLOT = 20, RA_SLOT = 28;
constexpr u32 STATE_IMAGE = 16;  // the state images of a class lie 16 bytes apart

inline u32 sp_at(u32 offset) { return kit::add(kit::reg(R_SP), offset); }
inline u32 variant(u32 object) { return psp_load_u8(object + TASK_OBJECT_KIND); }
// The routines' frame as a layout, for the routines whose slots differ from the common ones.
consteval kit::frame_layout task_frame(u32 size = FRAME, u32 s0 = S0_SLOT, u32 s1 = S1_SLOT, u32 ra = RA_SLOT) {
  return {size, {{R_RA, ra}, {R_S1, s1}, {R_S0, s0}}};
}

}  // namespace game::em75::task_shapes

// The state image at IMAGE into the object in s0, through the frame's copy at COPY_AT, when any
// of its bits is set (call N).
#define EM75_TASK_STATE(N, IMAGE, COPY_AT)                                                            \
  do {                                                                                                \
    task_object_copy_words(::game::em75::task_shapes::sp_at(COPY_AT), (IMAGE), 3);                    \
    kit::reg(R_A0) = ::game::em75::task_shapes::sp_at(COPY_AT);                                       \
    KIT_CALL_NOADDR(N, ::game::eboot::vec3_bits_nonzero);                                             \
    if (kit::reg(R_V0) != 0) {                                                                        \
      task_object_copy_words(kit::reg(R_S0) + TASK_OBJECT_STATE, ::game::em75::task_shapes::sp_at(COPY_AT), 3); \
    }                                                                                                 \
  } while (0)

// The start's row: flags, row ROW from ROWS with the owner in s1, its word from WORDS, the
// owner's area (calls N0, N1).
#define EM75_TASK_ROW(N, FLAGS, ROW, ROWS, WORDS)                                                \
  kit::reg(R_A0) = kit::reg(R_S0);                                                               \
  kit::reg(R_A1) = (FLAGS);                                                                      \
  KIT_CALL_NOADDR(N##0, ::game::game_task::task_object_set_flags192);                            \
  kit::reg(R_A0) = kit::reg(R_S0);                                                               \
  kit::reg(R_A1) = kit::reg(R_S1);                                                               \
  kit::reg(R_A2) = (ROW);                                                                        \
  kit::reg(R_A3) = (ROWS);                                                                       \
  KIT_CALL_NOADDR(N##1, ::game::game_task::task_object_load_record);                             \
  ::game::game_task::task_forms::take_row_word(kit::reg(R_S0), (WORDS));                         \
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_AREA_ID, psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_AREA))

// The class's slot +36 on the object (call N).
#define EM75_TASK_SLOT36(N)          \
  kit::reg(R_A0) = kit::reg(R_S0);   \
  KIT_CALL_TO_NOADDR(N, ::game::game_task::task_forms::virtual_slot(kit::reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36))

// The constructor: the base's, then the class word CLASS and EXTRA; v0 the object.
#define EM75_TASK_CONSTRUCT(F, CLASS, EXTRA)                                 \
  KIT_BODY(F) {                                                              \
    KIT_BEGIN(F);                                                            \
    KIT_FRAME_OPEN(::game::em75::task_shapes::task_frame());                 \
    kit::reg(R_S0) = kit::reg(R_A0);                                         \
    KIT_CALL_NOADDR(1, ::game::game_task::task_object_construct);            \
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE, (CLASS));             \
    EXTRA;                                                                   \
    kit::reg(R_V0) = kit::reg(R_S0);                                         \
    KIT_FRAME_RETURN();                                                      \
    KIT_END();                                                               \
  }

// The deleting destructor: a0 the object or 0, a1 the flag (signed halfword); v0 = a0.
#define EM75_TASK_DESTRUCT(F, CLASS)                                         \
  KIT_BODY(F) {                                                              \
    KIT_BEGIN(F);                                                            \
    KIT_FRAME_OPEN(::game::em75::task_shapes::task_frame());                 \
    kit::reg(R_S0) = kit::reg(R_A0);                                         \
    kit::reg(R_S1) = kit::reg(R_A1);                                         \
    if (kit::reg(R_S0) != 0) {                                               \
      psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE, (CLASS));           \
      kit::reg(R_A0) = kit::reg(R_S0);                                       \
      kit::reg(R_A1) = 0;                                                    \
      KIT_CALL_NOADDR(1, ::game::game_task::task_object_destruct);           \
      if (kit::as_signed(kit::sext16(kit::reg(R_S1))) > 0) {                 \
        kit::reg(R_A0) = kit::reg(R_S0);                                     \
        KIT_CALL_NOADDR(2, ::game::game_task::task_object_delete);           \
      }                                                                      \
    }                                                                        \
    kit::reg(R_V0) = kit::reg(R_S0);                                         \
    KIT_FRAME_RETURN();                                                      \
    KIT_END();                                                               \
  }

// The base's reset of the state through a framed call.
constexpr kit::frame_layout EM75_TASK_RESET_FRAME{16, {{R_RA, 12}}};
#define EM75_TASK_RESET(F)                                                   \
  KIT_BODY(F) {                                                              \
    KIT_BEGIN(F);                                                            \
    KIT_FRAME_OPEN(EM75_TASK_RESET_FRAME);                                   \
    KIT_CALL_NOADDR(1, ::game::game_task::task_object_reset_vector120);      \
    KIT_FRAME_RETURN();                                                      \
    KIT_END();                                                               \
  }
