// Class 0x1c's release: every record's slot goes back to the manager, then the object is
// killed so the manager's next walk destroys it. The slot words stay: the object is dead and
// never updated again. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/object_classes_1/slot_runs.h"
#include "game/game_sub/object_classes_3/class1c.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"

namespace game::game_sub {

// The freeing loop over the run of the object in s0, the index in s1 and the count in s2;
// BYTES is the record stride and SLOT the record's slot word.
#define CLASS1C_FREE_SLOTS(LOOP, END, BYTES, SLOT)                                              \
  SLOT_RUN_OPEN_COUNTED(kit::sext16(psp_load_u16(CLASS1C_RECORD_COUNTS +                        \
                                                 2 * psp_load_u8(kit::reg(R_A0) + MANAGED_OBJECT_VARIANT)))); \
  if (kit::as_signed(kit::reg(R_S2)) <= 0) goto free_end;                                      \
  KIT_LABEL(LOOP); /* record s1 */                                                             \
  free_loop:                                                                                   \
  if (psp_load_u32(kit::reg(R_S0) + MANAGED_CLASS1C_RECORDS + (BYTES) * kit::reg(R_S1) + (SLOT)) != 0) { \
    kit::reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                                         \
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + MANAGED_CLASS1C_RECORDS + (BYTES) * kit::reg(R_S1) + (SLOT)); \
    kit::reg(R_A2) = 1;                                                                        \
    KIT_CALL_NOADDR(1, managed_slots_free);                                                    \
  }                                                                                            \
  kit::reg(R_S1) += 1;                                                                         \
  if (kit::as_signed(kit::reg(R_S1)) < kit::as_signed(kit::reg(R_S2))) goto free_loop;         \
  free_end:                                                                                    \
  KIT_LABEL(END); /* the return */                                                             \
  KIT_FRAME_RETURN()

// 0x09ca2708 class1c_release: a0 object. 16-byte frame: s0 (object) +0, ra +12.
constexpr kit::frame_layout CLASS1C_RELEASE_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(class1c_release, resume(0x09ca2734));
KIT_BODY(class1c_release) {
  KIT_BEGIN(class1c_release);
  KIT_FRAME_OPEN(CLASS1C_RELEASE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(kit::reg(R_S0) + MANAGED_OBJECT_VARIANT) == MANAGED_CLASS1C_KIND_LINKS_A ||
      psp_load_u8(kit::reg(R_S0) + MANAGED_OBJECT_VARIANT) == MANAGED_CLASS1C_KIND_LINKS_B) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL(0x09ca272c, class1c_free_link_slots);
  } else {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(1, class1c_free_particle_slots);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, managed_object_kill);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ca2770 class1c_free_link_slots: a0 object of kind 0 or 11.
// 16-byte frame: s0 (object) +0, s1 (index) +4, s2 (count) +8, ra +12.
KIT_ENTRIES(class1c_free_link_slots, inner(0x09ca27a8), inner(0x09ca27d4));
KIT_BODY(class1c_free_link_slots) {
  KIT_BEGIN(class1c_free_link_slots);
  CLASS1C_FREE_SLOTS(0x09ca27a8, 0x09ca27d4, CLASS1C_LINK_SIZE, CLASS1C_LINK_SLOT);
  KIT_END();
}

// 0x09ca27f0 class1c_free_particle_slots: a0 object of a particle kind. The same frame.
KIT_ENTRIES(class1c_free_particle_slots, inner(0x09ca2828), inner(0x09ca2854));
KIT_BODY(class1c_free_particle_slots) {
  KIT_BEGIN(class1c_free_particle_slots);
  CLASS1C_FREE_SLOTS(0x09ca2828, 0x09ca2854, CLASS1C_PARTICLE_SIZE, CLASS1C_PARTICLE_SLOT);
  KIT_END();
}

#undef CLASS1C_FREE_SLOTS

}  // namespace game::game_sub
