// What the effect classes with a run of particle or sprite records share: the release that
// gives back every record's slot and kills the object, and the draw walk's entry that queues
// every shown slot. COUNT is the run's length and SLOT_WORD(i) the address of record i's slot
// word, both over the object in s0; LOOP and END are the body's registered loop and end entries.
#pragma once

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/globals.h"

// The release: a0 the object; the slot words stay. 16-byte frame: s0 (object) +0, s1 (index)
// +4, ra +12.
inline constexpr kit::frame_layout SLOT_RUN_RELEASE_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
#define SLOT_RUN_RELEASE(LOOP, END, COUNT, SLOT_WORD)                  \
  KIT_FRAME_OPEN(SLOT_RUN_RELEASE_FRAME);                              \
  kit::reg(R_S0) = kit::reg(R_A0);                                     \
  kit::reg(R_S1) = 0;                                                  \
  KIT_LABEL(LOOP); /* record s1 */                                     \
  release_loop:                                                        \
  if (kit::reg(R_S1) < (COUNT)) {                                      \
    if (psp_load_u32(SLOT_WORD(kit::reg(R_S1))) != 0) {                \
      kit::reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);               \
      kit::reg(R_A1) = psp_load_u32(SLOT_WORD(kit::reg(R_S1)));        \
      kit::reg(R_A2) = 1;                                              \
      KIT_CALL_NOADDR(1, managed_slots_free);                          \
    }                                                                  \
    kit::reg(R_S1) += 1;                                               \
    goto release_loop;                                                 \
  }                                                                    \
  KIT_LABEL(END); /* the kill */                                       \
  kit::reg(R_A0) = kit::reg(R_S0);                                     \
  KIT_CALL_NOADDR(2, managed_object_kill);                             \
  KIT_FRAME_RETURN()

// The queue entry (virtual +20): a0 the object; every slot the update showed goes into layer
// LAYER at the slot's position. The same frame.
#define SLOT_RUN_QUEUE(LOOP, END, COUNT, SLOT_WORD, LAYER)                                  \
  KIT_FRAME_OPEN(SLOT_RUN_RELEASE_FRAME);                                                   \
  kit::reg(R_S0) = kit::reg(R_A0);                                                          \
  kit::reg(R_S1) = 0;                                                                       \
  KIT_LABEL(LOOP); /* record s1 */                                                          \
  queue_loop:                                                                               \
  if (kit::reg(R_S1) < (COUNT)) {                                                           \
    {                                                                                       \
      const u32 slot = psp_load_u32(SLOT_WORD(kit::reg(R_S1)));                             \
      kit::reg(R_A2) = slot != 0 && (psp_load_u32(slot + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) == 0 ? slot : 0; \
    }                                                                                       \
    if (kit::reg(R_A2) != 0) {                                                              \
      MANAGED_QUEUE_SLOT(1, (LAYER), kit::reg(R_A2));                                       \
    }                                                                                       \
    kit::reg(R_S1) += 1;                                                                    \
    goto queue_loop;                                                                        \
  }                                                                                         \
  KIT_LABEL(END); /* the return */                                                          \
  KIT_FRAME_RETURN()

// The same two walks for a body whose loop has no registered entries: COUNT, a signed count
// read once into s2, bounds the run. 16-byte frame: s0 (object) +0, s1 (index) +4, s2 (count)
// +8, ra +12.
inline constexpr kit::frame_layout SLOT_RUN_OPEN_COUNTED_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
#define SLOT_RUN_OPEN_COUNTED(COUNT)                                   \
  KIT_FRAME_OPEN(SLOT_RUN_OPEN_COUNTED_FRAME);                         \
  kit::reg(R_S0) = kit::reg(R_A0);                                     \
  kit::reg(R_S2) = (COUNT);                                            \
  kit::reg(R_S1) = 0

#define SLOT_RUN_RELEASE_COUNTED(COUNT, SLOT_WORD)                                       \
  SLOT_RUN_OPEN_COUNTED(COUNT);                                                          \
  counted_release:                                                                       \
  if (kit::as_signed(kit::sext16(kit::reg(R_S1))) < kit::as_signed(kit::reg(R_S2))) {    \
    kit::reg(R_A1) = psp_load_u32(SLOT_WORD(kit::reg(R_S1)));                            \
    if (kit::reg(R_A1) != 0) {                                                           \
      kit::reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                                 \
      kit::reg(R_A2) = 1;                                                                \
      KIT_CALL_NOADDR(1, managed_slots_free);                                            \
    }                                                                                    \
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);                                        \
    goto counted_release;                                                                \
  }                                                                                      \
  kit::reg(R_A0) = kit::reg(R_S0);                                                       \
  KIT_CALL_NOADDR(2, managed_object_kill);                                               \
  KIT_FRAME_RETURN()

// The queue walk from index s1 on, for a body that has opened the counted frame.
#define SLOT_RUN_QUEUE_WALK(SLOT_WORD, LAYER)                                                  \
  counted_queue:                                                                               \
  if (kit::as_signed(kit::sext16(kit::reg(R_S1))) < kit::as_signed(kit::reg(R_S2))) {          \
    {                                                                                          \
      const u32 slot = psp_load_u32(SLOT_WORD(kit::reg(R_S1)));                                \
      kit::reg(R_A2) = slot != 0 && (psp_load_u32(slot + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) == 0 ? slot : 0; \
    }                                                                                          \
    if (kit::reg(R_A2) != 0) MANAGED_QUEUE_SLOT(1, (LAYER), kit::reg(R_A2));                   \
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);                                              \
    goto counted_queue;                                                                        \
  }
