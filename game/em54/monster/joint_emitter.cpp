// The joint effect emitter (managed-object class 0x32), whose code lies in em54: its constructor
// and deleting destructor, the spawn at a joint of an em54 monster of kind 64 or 65, the two empty
// methods and the start that installs its first state. Game thread only, while em54 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/em54.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_joint_emitter.h"
#include "game_records/em54/globals.h"

namespace game::em54 {
namespace {

using kit::reg;

constexpr u32 ALIVE_STATE = 1;

}  // namespace

// 0x09d34110 joint_emitter_construct: a0 the object; v0 = the object. 16-byte frame: s0 (object)
// +8, ra +12.
constexpr kit::frame_layout JOINT_EMITTER_CONSTRUCT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(joint_emitter_construct, resume(0x09d34124));
KIT_BODY(joint_emitter_construct) {
  KIT_BEGIN(joint_emitter_construct);
  KIT_FRAME_OPEN(JOINT_EMITTER_CONSTRUCT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL(0x09d3411c, game_sub::managed_object_construct);  // resumes at 0x09d34124
  reg(R_V0) = EM54_JOINT_EMITTER_CLASS_TABLE;
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE, reg(R_V0));
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d34148 joint_emitter_destruct: a0 the object or 0, a1 the flag (s16); v0 = the object.
// 0x09d34190 is the end. 16-byte frame: s0 (flag) +4, s1 (object) +8, ra +12.
constexpr kit::frame_layout JOINT_EMITTER_DESTRUCT_FRAME{
    16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(joint_emitter_destruct, resume(0x09d34178), resume(0x09d3418c), inner(0x09d34190));
KIT_BODY(joint_emitter_destruct) {
  KIT_BEGIN(joint_emitter_destruct);
  KIT_FRAME_OPEN(JOINT_EMITTER_DESTRUCT_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  if (reg(R_S1) == 0) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_V0) = EM54_JOINT_EMITTER_CLASS_TABLE;
  psp_store_u32(reg(R_S1) + MANAGED_OBJECT_VTABLE, reg(R_V0));
  reg(R_A1) = 0;
  KIT_CALL(0x09d34170, game_sub::managed_object_destruct);  // resumes at 0x09d34178
  reg(R_V0) = kit::sext16(reg(R_S0) & 0xFFFF);
  if (kit::as_signed(reg(R_V0)) <= 0) {
    reg(R_V0) = reg(R_S1);
    goto done;
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL(0x09d34184, game_sub::managed_object_delete);  // resumes at 0x09d3418c
  reg(R_V0) = reg(R_S1);
done:
  KIT_LABEL(0x09d34190);  // the end
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d341a8 spawn_class32_at_joint: a0 the owner, a1 the joint, a2 the motion code. For a live
// owner of kind 64 or 65 in the player's area, an emitter from the factory, initialised, bound to
// the joint and motion and appended to the manager's list. 0x09d34204 and 0x09d34208 are the kind
// tests, 0x09d3421c the area test, 0x09d3429c the append to a list with a tail, 0x09d342c0 and
// 0x09d342c4 the end. 32-byte frame: s0 (object) +12, s1 (motion) +16, s2 (joint) +20, s3 (owner)
// +24, ra +28.
KIT_ENTRIES(spawn_class32_at_joint, inner(0x09d34204), inner(0x09d34208), inner(0x09d3421c), resume(0x09d34224),
            resume(0x09d34240), resume(0x09d34254), inner(0x09d3429c), inner(0x09d342c0), inner(0x09d342c4));
constexpr kit::frame_layout SPAWN_CLASS32_AT_JOINT_FRAME{32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16},
                                                             {R_S0, 12}}};
KIT_BODY(spawn_class32_at_joint) {
  KIT_BEGIN(spawn_class32_at_joint);
  KIT_FRAME_OPEN(SPAWN_CLASS32_AT_JOINT_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  if (reg(R_S3) == 0 || psp_load_u8(reg(R_S3) + GAME_ACTOR_CATEGORY) != ALIVE_STATE) goto done;
  KIT_LABEL(0x09d34204);  // kind 64
  if (psp_load_u8(reg(R_S3) + GAME_ACTOR_KIND_BYTE) == 64) goto area_test;
  KIT_LABEL(0x09d34208);  // kind 65
  if (psp_load_u8(reg(R_S3) + GAME_ACTOR_KIND_BYTE) != 65) goto done;
area_test:
  KIT_LABEL(0x09d3421c);  // the player's area
  reg(R_A0) = reg(R_S3);
  KIT_CALL(0x09d3421c, eboot::actor_id666_matches_record);  // resumes at 0x09d34224
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  reg(R_A1) = psp_load_u8(reg(R_S3) + GAME_ACTOR_KIND_BYTE);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL(0x09d34238, game_sub::new_managed_class32);  // resumes at 0x09d34240
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x09d3424c, game_sub::managed_object_init);  // resumes at 0x09d34254
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S3));
  psp_store_u16(reg(R_S0) + EM54_JOINT_EMITTER_JOINT, reg(R_S2) & 0xFFFF);
  psp_store_u16(reg(R_S0) + EM54_JOINT_EMITTER_MOTION, reg(R_S1) & 0xFFFF);
  {
    const u32 manager = psp_load_u32(OBJECT_MANAGER_PTR), o = reg(R_S0);
    psp_store_u32(o + MANAGED_OBJECT_NEXT, 0);
    psp_store_u32(o + MANAGED_OBJECT_PREV, 0);
    reg(R_V1) = psp_load_u32(manager + OBJECT_MANAGER_TAIL);
    if (reg(R_V1) == 0) goto last;
  }
  KIT_LABEL(0x09d3429c);  // after the old tail
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_PREV, reg(R_V1));
  psp_store_u32(reg(R_V1) + MANAGED_OBJECT_NEXT, reg(R_S0));
last: {
    const u32 manager = psp_load_u32(OBJECT_MANAGER_PTR);
    psp_store_u32(manager + OBJECT_MANAGER_TAIL, reg(R_S0));
    psp_store_u32(manager + OBJECT_MANAGER_COUNT, kit::add(psp_load_u32(manager + OBJECT_MANAGER_COUNT), 1));
  }
done:
  KIT_LABEL(0x09d342c0);  // the end
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d342c4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d342e0 and 0x09d342e8: empty methods of the class.
KIT_BODY(psp_func_09D342E0) {
  KIT_ENTER(psp_func_09D342E0);
  KIT_RETURN();
}
KIT_BODY(psp_func_09D342E8) {
  KIT_ENTER(psp_func_09D342E8);
  KIT_RETURN();
}

// 0x09d342f0 joint_emitter_start: a0 the object. Its table's slot +32, then the start state when
// set (tested on a copy at +20). 32-byte frame: s0 (object) +8, ra +12, the copy +20..+28.
KIT_ENTRIES(joint_emitter_start, resume(0x09d3430c), resume(0x09d34338), inner(0x09d3435c));
constexpr kit::frame_layout JOINT_EMITTER_START_FRAME{32, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(joint_emitter_start) {
  KIT_BEGIN(joint_emitter_start);
  KIT_FRAME_OPEN(JOINT_EMITTER_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_T9) = psp_load_u32(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VT_START_HOOK);
  KIT_CALL_TO(0x09d34304, reg(R_T9));  // resumes at 0x09d3430c
  for (u32 k = 0; k < 3; ++k) psp_store_u32(reg(R_SP) + 20 + 4 * k, psp_load_u32(EM54_EMITTER_START_STATE + 4 * k));
  reg(R_A0) = reg(R_SP) + 20;
  KIT_CALL(0x09d34330, eboot::vec3_bits_nonzero);  // resumes at 0x09d34338
  if (reg(R_V0) != 0) {
    for (u32 k = 0; k < 3; ++k)
      psp_store_u32(reg(R_S0) + MANAGED_OBJECT_STATE + 4 * k, psp_load_u32(reg(R_SP) + 20 + 4 * k));
  }
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d3435c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em54
