// The hovering object's (class 0x1e) spawner and deleting destructor. The destructor ends the
// object's looping sound, tagged with its id, whether or not it is playing. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/sound_cues/sound_cue_entity.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_3/hovering_object.h"

namespace game::game_sub {
// 0x09ca7538 hovering_object_spawn: a0 owner entity, f12 scale; nothing when the heap is full.
// 16-byte frame: s0 (object) +0, s1 (owner) +4, the scale +8, ra +12.
constexpr kit::frame_layout FRAME_OF_HOVERING_OBJECT_SPAWN{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(hovering_object_spawn);
KIT_BODY(hovering_object_spawn) {
  KIT_BEGIN(hovering_object_spawn);
  KIT_FRAME_OPEN(FRAME_OF_HOVERING_OBJECT_SPAWN);
  managed_save_float(12, 8);
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, new_managed_class1e);
  if (reg(R_V0) != 0) {
    reg(R_S0) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, managed_object_init);
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S1));
    psp_store_u32(reg(R_S0) + HOVERING_OBJECT_SCALE, psp_load_u32(reg(R_SP) + 8));
    managed_object_append(reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ca74b8 hovering_object_destroy: a0 object or 0, a1 delete flag (i16); v0 = a0.
// 16-byte frame: s0 (object) +0, s1 (flag) +4, ra +12.
constexpr kit::frame_layout FRAME_OF_HOVERING_OBJECT_DESTROY{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(hovering_object_destroy);
KIT_BODY(hovering_object_destroy) {
  KIT_BEGIN(hovering_object_destroy);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME_OF_HOVERING_OBJECT_DESTROY);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE, HOVERING_OBJECT_VTABLE);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = HOVERING_OBJECT_LOOP_BANK;
  reg(R_A2) = HOVERING_OBJECT_LOOP_PARAM;
  reg(R_A3) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ID);
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(1, eboot::voice_op_by_t0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, managed_object_destruct);
  if (kit::as_signed(kit::sext16(reg(R_S1))) > 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, managed_object_delete);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
