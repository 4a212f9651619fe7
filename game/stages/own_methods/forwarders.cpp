// Stage methods that hand a call on to another method of the stage object once a condition of the
// game holds. Guest thread with the CPU token.
#include "game/kit/prelude.h"

#include "game_records/eboot/area_object.h"
#include "game_records/eboot/stage_object.h"
#include "kit_gen/stage099.h"

namespace game::stage099 {

namespace {
}  // namespace

// 0x09d63260: a0 = this, a1 = a value, a2 = a byte record. While an entity of id list 54 is
// present: v0 = this's slot +100 (this, a1, the record + 2, the record's byte); else v0 = the
// presence answer. s2, s1, s0 keep a0, a1, a2 across the test.
constexpr kit::frame_layout PSP_FUNC_09D63260_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(psp_func_09D63260) {
  KIT_BEGIN(psp_func_09D63260);
  KIT_FRAME_OPEN(PSP_FUNC_09D63260_FRAME);
  kit::reg(R_S2) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S0) = kit::reg(R_A2);
  KIT_CALL_NOADDR(1, eboot::area_listed_actor_present);
  if ((kit::reg(R_V0) & 0xFF) == 1) {
    kit::reg(R_A0) = kit::reg(R_S2);
    kit::reg(R_A1) = kit::reg(R_S1);
    kit::reg(R_A2) = kit::add(kit::reg(R_S0), 2);
    kit::reg(R_A3) = psp_load_u8(kit::reg(R_S0));
    KIT_CALL_TO_NOADDR(2, psp_load_u32(kit::add(psp_load_u32(kit::reg(R_S2)), STAGE_OBJECT_VT_FORWARDED)));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage099

namespace game::stage124 {

namespace {
constexpr u32 HELD_BITS = 0xC00;  // of the frame counter: either set holds the call back
}  // namespace

// 0x09d631d8 stage124_forward_slot25: a0 = this, a1 and a2 passed on. While bits 10 and 11 of
// the frame counter are clear: this's slot 25 (this, a1, a2, 4); no result of its own.
constexpr kit::frame_layout STAGE124_FORWARD_SLOT25_FRAME{16, {{R_RA, 12}}};
KIT_BODY(stage124_forward_slot25) {
  KIT_BEGIN(stage124_forward_slot25);
  KIT_FRAME_OPEN(STAGE124_FORWARD_SLOT25_FRAME);
  if ((psp_load_u16(kit::reg(R_A0) + AREA_OBJECT_FRAME_COUNTER) & HELD_BITS) == 0) {
    kit::reg(R_A3) = 4;
    KIT_CALL_TO_NOADDR(1, psp_load_u32(kit::add(psp_load_u32(kit::reg(R_A0)), STAGE_OBJECT_VT_FORWARDED)));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage124

namespace game::stage139 {

// 0x09d63288: the slot is AreaObject's frame step itself; the jump leaves every register as the
// caller set it and the frame step returns to the caller.
KIT_BODY(psp_func_09D63288) {
  KIT_ENTER(psp_func_09D63288);
  KIT_TAIL(eboot::area_object_frame_step);
}

}  // namespace game::stage139
