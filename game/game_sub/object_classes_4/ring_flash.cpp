// The ring flash (area record kind 22): its initialiser, the camera-facing draw with its fade,
// the queueing while shown, the start, the update's hide-and-show cycle with its setup blocks
// (reached through the look table) and placement, and the destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/graphics_base/camera_record.h"
#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/area_leaf_start.h"
#include "game/game_sub/object_classes_4/ring_flash.h"
#include "game/kit/split_frame_close.h"

namespace game::game_sub {

namespace {

namespace mm = eboot::model_math;

constexpr f32 FULL_TURN_RADIANS = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 RING_RADIUS = 21700.0f;
constexpr f32 RING_CENTRE = 10000.0f;  // x and z
constexpr u32 SHOWN_UPDATES = 7;
constexpr u32 LOOKS_ROLLED = 5;

// The update's 80-byte frame: the ring offset O at +16, the centre Q at +32, s0 (record) +64,
// ra +68.
constexpr u32 UPDATE_FRAME = 80;
constexpr u32 AT_OFFSET = 16, AT_CENTRE = 32;

f32 radians(f32 angle) { return angle * 360.0f * (1.0f / 65536.0f) / 360.0f * FULL_TURN_RADIANS; }
u32 look(u32 self) { return psp_load_u8(self + AREA_RING_FLASH_LOOK); }
u32 counter(u32 self) { return kit::sext16(psp_load_u16(self + AREA_RING_FLASH_COUNTER)); }
f32 low_bits(u32 roll, u32 mask) { return static_cast<f32>(kit::as_signed(roll & mask)); }
// A turn of the roll's low bits about its centre.
u32 centred(u32 roll, u32 mask, u32 half) { return kit::sub(roll & mask, half) & 0xFFFF; }

}  // namespace

// An effect of the spawning look at the record's position (N numbers the call).
#define RING_FLASH_SPAWN11(N, KIND, SIZE)                        \
  do {                                                           \
    kit::reg(R_A0) = kit::reg(R_S0) + AREA_RING_FLASH_POSITION;  \
    kit::reg(R_A1) = 0;                                          \
    kit::reg(R_A2) = (KIND);                                     \
    kit::reg(R_A3) = 0;                                          \
    guest_regs.f[12] = (SIZE);                                   \
    KIT_CALL_NOADDR(N, spawn_class11_at_position);               \
  } while (0)

// 0x09cc61f8 area_ring_flash_init: a0 record.
KIT_ENTRIES(area_ring_flash_init);
KIT_BODY(area_ring_flash_init) {
  KIT_BEGIN(area_ring_flash_init);
  AREA_LEAF_INIT_OPEN(RING_FLASH_START_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc6278 area_ring_flash_draw: a0 record; alpha above 0 passes; the part scaled, turned in
// the view plane and facing the view at its position, dimmed by the fixed blend colour over the
// last three updates, its part the look's first for the first two updates and its second after;
// then white and the standard alpha test back. 80-byte frame: the matrix at +0, s0 (record) +64,
// ra +68.
constexpr kit::frame_layout FRAME_OF_AREA_RING_FLASH_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_ring_flash_draw);
KIT_BODY(area_ring_flash_draw) {
  KIT_BEGIN(area_ring_flash_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_RING_FLASH_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xDBFF0006);
  {
    const u32 self = kit::reg(R_S0);
    const f32 s = psp_load_float(self + AREA_RING_FLASH_SCALE);
    mm::mat4 m = mm::scale(s, s, s);
    m = mm::rotate3(m, mm::rot_z(radians(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(self + AREA_RING_FLASH_TURN)))))));
    for (u32 i = 0; i < 3; ++i) m.at(3, i) = psp_load_float(self + AREA_RING_FLASH_POSITION + 4 * i);
    m = mm::rotate3(m, mm::load(psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD));
    mm::store(kit::reg(R_SP), m);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  {
    const u32 n = counter(kit::reg(R_S0));
    const u32 a = kit::slt(n, 4) == 0 ? 255 : kit::trunc_w(static_cast<f32>(kit::as_signed(n)) * 0.25f * 255.0f);
    ge_emit(0xE0000000 | kit::mul(a, 0x10101));
  }
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = kit::add(2 * look(kit::reg(R_S0)), kit::slt(counter(kit::reg(R_S0)), 6) != 0 ? 4 : 3) & 0xFF;
  KIT_CALL_NOADDR(2, eboot::model_draw);
  ge_emit(0xE0FFFFFF);
  ge_emit(0xDBFF8007);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc6500 area_ring_flash_submit: a0 record; while the running state is installed and it is
// shown, into layer 7 for the spawning look, else 6, at its position (a position behind the
// camera is dropped). The record lives in s0 (16-byte frame: s0 +0, ra +12).
KIT_ENTRIES(area_ring_flash_submit);
KIT_BODY(area_ring_flash_submit) {
  KIT_BEGIN(area_ring_flash_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING_WHEN(RING_FLASH_RUNNING_STATE, psp_load_u8(kit::reg(R_S0) + AREA_RING_FLASH_STATE) == AREA_RING_FLASH_SHOWN,
                                     look(kit::reg(R_S0)) == AREA_RING_FLASH_SPAWNING_LOOK ? 7 : 6, kit::reg(R_S0) + AREA_RING_FLASH_POSITION, 0);
  KIT_END();
}

// 0x09cc65c0 area_ring_flash_start: a0 record; hidden for 0 to 15 updates, unturned; the leaf's
// own slot +24, then the running state.
KIT_ENTRIES(area_ring_flash_start);
KIT_BODY(area_ring_flash_start) {
  KIT_BEGIN(area_ring_flash_start);
  AREA_LEAF_START(do {
    psp_store_u8(kit::reg(R_S0) + AREA_RING_FLASH_STATE, AREA_RING_FLASH_HIDDEN);
    psp_store_u8(kit::reg(R_S0) + AREA_RING_FLASH_LOOK, 0);
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(kit::reg(R_S0) + AREA_RING_FLASH_COUNTER, kit::reg(R_V0) & 0xF);
    psp_store_u16(kit::reg(R_S0) + AREA_RING_FLASH_TURN, 0);
  } while (0), RING_FLASH_RUN_STATE);
  KIT_END();
}

// 0x09cc6668 area_ring_flash_update: a0 record. Shown: counts its seven updates down, then hides
// for 1 to 64. Hidden: counts down, then shows a new look: its setup (through the look table)
// rolls the height, turn and scale, the placement rolls the point of the ring, and the spawning
// look makes its four effects there. Entries: the setup blocks 0x09cc675c (low, slight turn),
// 0x09cc678c (high), 0x09cc67ec (high, steps of 3), 0x09cc6854 (high, unturned, scaled), the
// placement 0x09cc68d0, the shown step 0x09cc6a10, the exit 0x09cc6a48 (ra back) and the return
// 0x09cc6a4c.
constexpr kit::frame_layout FRAME_OF_AREA_RING_FLASH_UPDATE{UPDATE_FRAME, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_ring_flash_update, inner(0x09cc675c), inner(0x09cc678c), inner(0x09cc67ec), inner(0x09cc6854),
            inner(0x09cc68d0), inner(0x09cc6a10), inner(0x09cc6a48), inner(0x09cc6a4c));
KIT_BODY(area_ring_flash_update) {
  KIT_BEGIN(area_ring_flash_update);
  KIT_FRAME_OPEN(FRAME_OF_AREA_RING_FLASH_UPDATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(kit::reg(R_S0) + AREA_RING_FLASH_STATE) == AREA_RING_FLASH_SHOWN) goto shown;
  if (psp_load_u8(kit::reg(R_S0) + AREA_RING_FLASH_STATE) != AREA_RING_FLASH_HIDDEN) goto exit;
  psp_store_u16(kit::reg(R_S0) + AREA_RING_FLASH_COUNTER, kit::sub(counter(kit::reg(R_S0)), 1) & 0xFFFF);
  if (kit::slt(counter(kit::reg(R_S0)), 0) == 0) goto exit;
  psp_store_u8(kit::reg(R_S0) + AREA_RING_FLASH_STATE, AREA_RING_FLASH_SHOWN);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  kit::divu(kit::reg(R_V0) & 0xFFFF, LOOKS_ROLLED);
  psp_store_u8(kit::reg(R_S0) + AREA_RING_FLASH_LOOK, guest_regs.hi & 0xFF);
  {
    // A look whose block sets no height keeps 0.
    const f32 offset[4] = {0.0f, 0.0f, RING_RADIUS, 0.0f}, centre[4] = {RING_CENTRE, 0.0f, RING_CENTRE, 0.0f};
    for (u32 i = 0; i < 4; ++i) {
      psp_store_float(kit::reg(R_SP) + AT_OFFSET + 4 * i, offset[i]);
      psp_store_float(kit::reg(R_SP) + AT_CENTRE + 4 * i, centre[i]);
    }
  }
  psp_store_u16(kit::reg(R_S0) + AREA_RING_FLASH_COUNTER, SHOWN_UPDATES);
  if (look(kit::reg(R_S0)) >= AREA_RING_FLASH_LOOKS) goto place;
  KIT_JUMP(psp_load_u32(RING_FLASH_LOOK_TABLE + 4 * look(kit::reg(R_S0))));

  KIT_LABEL(0x09cc675c);  // low, turned by up to 1,024 either way
  psp_store_float(kit::reg(R_SP) + AT_OFFSET + 4, 0.0f);
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(kit::reg(R_S0) + AREA_RING_FLASH_TURN, centred(kit::reg(R_V0), 0x7FF, 1024));
  psp_store_float(kit::reg(R_S0) + AREA_RING_FLASH_SCALE, 1.0f);
  goto place;

  KIT_LABEL(0x09cc678c);  // 7,300 to 8,323 high, turned by up to 2,048
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(kit::reg(R_SP) + AT_OFFSET + 4, 7300.0f + low_bits(kit::reg(R_V0), 0x3FF));
  KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(kit::reg(R_S0) + AREA_RING_FLASH_TURN, centred(kit::reg(R_V0), 0xFFF, 2048));
  psp_store_float(kit::reg(R_S0) + AREA_RING_FLASH_SCALE, 1.0f);
  goto place;

  KIT_LABEL(0x09cc67ec);  // 6,000 to 9,069 high in steps of 3, turned by up to 2,048
  KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(kit::reg(R_SP) + AT_OFFSET + 4, 6000.0f + static_cast<f32>(kit::as_signed(kit::mul(kit::reg(R_V0) & 0x3FF, 3))));
  KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(kit::reg(R_S0) + AREA_RING_FLASH_TURN, centred(kit::reg(R_V0), 0xFFF, 2048));
  psp_store_float(kit::reg(R_S0) + AREA_RING_FLASH_SCALE, 1.0f);
  goto place;

  KIT_LABEL(0x09cc6854);  // 7,000 to 9,047 high, unturned, scaled 0.7 to about 1.007
  psp_store_u16(kit::reg(R_S0) + AREA_RING_FLASH_TURN, 0);
  KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(kit::reg(R_SP) + AT_OFFSET + 4, 7000.0f + low_bits(kit::reg(R_V0), 0x7FF));
  KIT_CALL_NOADDR_WITH(8, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(kit::reg(R_S0) + AREA_RING_FLASH_SCALE, 0.7f + low_bits(kit::reg(R_V0), 0x3FF) * 0.0003f);

place:
  KIT_LABEL(0x09cc68d0);
  KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  {
    const f32 theta = radians(static_cast<f32>(kit::as_signed(kit::reg(R_V0))));
    const f32 c = mm::cos(theta), s = mm::sin(theta);
    const u32 o = kit::reg(R_SP) + AT_OFFSET, q = kit::reg(R_SP) + AT_CENTRE;
    const f32 turned[3] = {psp_load_float(o) * c + psp_load_float(o + 8) * s, psp_load_float(o + 4),
                           psp_load_float(o + 8) * c - psp_load_float(o) * s};
    for (u32 i = 0; i < 3; ++i) psp_store_float(kit::reg(R_S0) + AREA_RING_FLASH_POSITION + 4 * i, psp_load_float(q + 4 * i) + turned[i]);
    psp_store_float(kit::reg(R_S0) + AREA_RING_FLASH_POSITION + 12, 0.0f);
  }
  if (look(kit::reg(R_S0)) == AREA_RING_FLASH_SPAWNING_LOOK) {
    RING_FLASH_SPAWN11(10, 4, 0.15f);
    RING_FLASH_SPAWN11(11, 9, 1.0f);
    kit::reg(R_A0) = kit::reg(R_S0) + AREA_RING_FLASH_POSITION;
    kit::reg(R_A1) = 0;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(12, spawn_debris_burst);
    RING_FLASH_SPAWN11(13, 11, 1.0f);
  }
  goto exit;

shown:
  KIT_LABEL(0x09cc6a10);
  psp_store_u16(kit::reg(R_S0) + AREA_RING_FLASH_COUNTER, kit::sub(counter(kit::reg(R_S0)), 1) & 0xFFFF);
  if (kit::slt(0, counter(kit::reg(R_S0))) == 0) {
    psp_store_u8(kit::reg(R_S0) + AREA_RING_FLASH_STATE, AREA_RING_FLASH_HIDDEN);
    KIT_CALL_NOADDR_WITH(14, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(kit::reg(R_S0) + AREA_RING_FLASH_COUNTER, kit::add(kit::reg(R_V0) & 0x3F, 1));
  }

exit:
  KIT_LABEL(0x09cc6a48);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09cc6a4c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09cc6a58 area_ring_flash_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_ring_flash_destruct) {
  KIT_ENTER(area_ring_flash_destruct);
  area_leaf_destruct(RING_FLASH_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
