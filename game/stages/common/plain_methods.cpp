// The standard methods of the plain stage class, written once in its host module stage183 and
// registered by every stage module that has the same code at the same address (see
// game/shared_bodies.tsv), and the descriptor getters of the plain layout's other hosts.
#include "game/kit/prelude.h"

#include "game/stages/common/stage_methods.h"
#include "kit_gen/stage000.h"
#include "kit_gen/stage086.h"
#include "kit_gen/stage183.h"

namespace game::stage183 {

// 0x09d63118 stage_init: AreaObject's init, entered with every register as the caller left it,
// so it returns straight to the stage method's caller.
KIT_BODY(stage_init) {
  KIT_ENTER(stage_init);
  KIT_TAIL(eboot::area_object_init_base);
}

// 0x09d63120 stage_descriptor_get
STAGE_ADDRESS_GETTER(stage_descriptor_get, 0x09D632C0u)
// 0x09d63130 stage_delete_noop
STAGE_EMPTY_METHOD(stage_delete_noop)
// 0x09d63138 stage_query_a
STAGE_CONSTANT(psp_func_09D63138, 1u)
// 0x09d63140 stage_query_b
STAGE_CONSTANT(psp_func_09D63140, 0u)
// 0x09d63148 stage_query_c
STAGE_CONSTANT(psp_func_09D63148, 0u)
// 0x09d63150 stage_desc_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63150, 0x09d63168)
// 0x09d63178 stage_desc_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63178, 0x09d63190)
// 0x09d631a0 stage_desc_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D631A0, 0x09d631b8)
// 0x09d631c8 stage_desc_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D631C8, 0x09d631e0)
// 0x09d63200 overlay data
STAGE_DATA_ENTRY(psp_func_09D63200)
// 0x09d63230 overlay data
STAGE_DATA_ENTRY(psp_func_09D63230)

}  // namespace game::stage183

namespace game::stage000 {
// 0x09d63120 stage_descriptor_get
STAGE_ADDRESS_GETTER(stage_descriptor_get, 0x09D63230u)
}  // namespace game::stage000

namespace game::stage086 {
// 0x09d63120 stage_get_descriptor
STAGE_ADDRESS_GETTER(stage_get_descriptor, 0x09D63200u)
}  // namespace game::stage086
