// The area record base classes of the lobby's area props: the update every prop class's slot
// +28 reaches (it runs the state handler the class installed), the two destructors of the base
// levels and the empty method. Only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/area_initialisers/area_prop.h"

namespace game::lobby_task {

// 0x09af82b0 area_sub_record_update: a0 record; its state handler at +28 is called on it when
// any of the three words is set. The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_SUB_RECORD_UPDATE{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_sub_record_update);
KIT_BODY(area_sub_record_update) {
  KIT_BEGIN(area_sub_record_update);
  KIT_FRAME_OPEN(FRAME_OF_AREA_SUB_RECORD_UPDATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER;
  KIT_CALL_NOADDR(1, eboot::member_pointer_is_set);
  if (kit::reg(R_V0) != 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_T9) = kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER;
    KIT_CALL_NOADDR(2, eboot::member_function_pointer_call);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af82f0 render_queue_node_destruct: a0 node or 0 (a1 ignored); v0 = a0.
KIT_BODY(render_queue_node_destruct) {
  KIT_ENTER(render_queue_node_destruct);
  if (kit::reg(R_A0) != 0) psp_store_u32(kit::reg(R_A0) + AREA_SUB_RECORD_VTABLE, AREA_PROP_NODE_END_VTABLE);
  kit::reg(R_V0) = kit::reg(R_A0);
  KIT_RETURN();
}

// 0x09af8310 area_sub_record_destruct: a0 record or 0 (a1 ignored); v0 = a0.
KIT_BODY(area_sub_record_destruct) {
  KIT_ENTER(area_sub_record_destruct);
  area_prop::destruct(0);
  KIT_RETURN();
}

// 0x09af8340 area_sub_record_noop: returns at once.
KIT_BODY(area_sub_record_noop) {
  KIT_ENTER(area_sub_record_noop);
  KIT_RETURN();
}

}  // namespace game::lobby_task
