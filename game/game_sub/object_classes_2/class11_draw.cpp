// The class-0x11 effect's drawing: the draw walk entry queues the slot of every shown record;
// the per-slot draw picks the variant's draw kind, of which the two on a loaded model bank lie
// here, and continues in the shared end of the draw; and the kill gives the record slots back
// and kills the object. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/records/ge_list.h"
#include "game/game_sub/object_classes_1/slot_runs.h"
#include "game/game_sub/object_classes_2/class11.h"

namespace game::game_sub {
namespace {

using namespace class11;

constexpr u32 QUEUE_LAYER = 7;
constexpr u32 DRAW_KINDS = 0x09CFA658, DRAW_KIND_VARIANTS = 34;
constexpr u32 RESOURCE_CACHE_PTR = 0x09A4F0D0;
constexpr u32 GE_DEPTH_MASK_ON = 0xE7000001;
constexpr u32 ORDER_Z = 3, BLEND_ADDITIVE = 2;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

u32& reg(int r) { return kit::reg(r); }
u32 sp() { return kit::reg(R_SP); }
u32 object() { return kit::reg(R_S0); }
u32 rec() { return kit::reg(R_S2); }
void put(u32 field, u32 v) { psp_store_u32(sp() + field, v); }
// The mesh of a bank kind-1 piece by the bank key: 3 for the kinds 53 and 89, 10 for 22.
u32 bank_mesh(u32 key) { return key == 53 || key == 89 ? 3 : (key == 22 ? 10 : 4); }
// The spin, the scale (the record's curve times FACTOR) and the order code into the frame.
void spin_and_scale(f32 factor) {
  psp_store_float(sp() + DRAW_ANGLES + 8,
                  static_cast<f32>(psp_load_u16(rec() + R_SPIN)) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI);
  for (u32 c = 0; c < 12; c += 4) psp_store_float(sp() + DRAW_SCALE + c, psp_load_float(rec() + R_CURVE + c) * factor);
  put(DRAW_ORDER, ORDER_Z);
}
// The record's alpha factor as the colour word's top byte over the kind's colour.
u32 colour(u32 low24) {
  const f32 x = psp_load_float(rec() + R_SCALAR) * 255.0f;
  const u32 a = x >= 2147483648.0f ? kit::trunc_w(x - 2147483648.0f) | 0x80000000u : kit::trunc_w(x);
  return ((a & 0xFF) << 24) | low24;
}

}  // namespace

// 0x09c829f0 class11_draw_record (virtual +16): a0 the object, a1 one of its slots. Depth
// writes off, the default tables, then the variant's draw kind; a variant without one draws
// nothing and leaves through the draw's shared exit.
KIT_ENTRIES(class11_draw_record);
KIT_BODY(class11_draw_record) {
  KIT_BEGIN(class11_draw_record);
  kit::frame_open(DRAW_FRAME);
  kit::save(R_S0, DRAW_SAVE_S0);
  kit::save(R_S1, DRAW_SAVE_S1);
  kit::save(R_S2, DRAW_SAVE_S2);
  kit::save(R_RA, DRAW_SAVE_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = record_at(object(), psp_load_u8(reg(R_S1) + MANAGED_SLOT_INDEX));
  {
    const u32 manager = psp_load_u32(OBJECT_MANAGER_PTR);
    put(DRAW_MODEL, manager + OBJECT_MANAGER_SET1_MODELS);
    put(DRAW_TEXTURE, manager + OBJECT_MANAGER_SET1_DRAWS);
    put(DRAW_MODE, 1);
    put(DRAW_ORDER, 1);
  }
  ge_emit(GE_DEPTH_MASK_ON);
  if (variant(object()) < DRAW_KIND_VARIANTS) KIT_JUMP(psp_load_u32(DRAW_KINDS + 4 * variant(object())));
  KIT_TAIL(psp_func_09C84A58);
  KIT_END();
}

// 0x09c82aa8 model_bank: draw kinds 1 and 2 of the per-slot draw, on the loaded model bank of
// the object's byte +43; no bank loaded, nothing drawn. Both continue in the draw's frame.
KIT_ENTRIES(model_bank, inner(0x09c82c28));
KIT_BODY(model_bank) {
  KIT_BEGIN(model_bank);
  put(DRAW_MESH, bank_mesh(psp_load_u8(object() + OWNER_KIND)));
  spin_and_scale(psp_load_float(object() + MANAGED_OBJECT_SIZE));
  put(DRAW_COLOUR, colour(0xFFFFFF));
  goto bank;
  KIT_LABEL(0x09c82c28);  // kind 2: mesh 2, the record's own size, orange
  put(DRAW_MESH, 2);
  spin_and_scale(psp_load_float(rec() + R_SIZE));
  put(DRAW_COLOUR, colour(0x2E90F4));
bank:
  reg(R_A0) = psp_load_u32(RESOURCE_CACHE_PTR);
  reg(R_A1) = psp_load_u8(object() + OWNER_KIND);
  KIT_CALL_NOADDR(1, eboot::key_slot_index_get);
  if (reg(R_V0) == kit::neg(1)) KIT_TAIL(psp_func_09C84A58);
  {
    const u32 manager = psp_load_u32(OBJECT_MANAGER_PTR);
    put(DRAW_MODEL, manager + OBJECT_MANAGER_SET2_MODELS + 32 * reg(R_V0));
    put(DRAW_TEXTURE, manager + OBJECT_MANAGER_SET2_DRAWS + 16 * reg(R_V0));
    put(DRAW_MODE, BLEND_ADDITIVE);
  }
  reg(R_A0) = sp() + DRAW_SCALE;
  reg(R_A1) = sp() + DRAW_ANGLES;
  reg(R_A2) = reg(R_S1) + MANAGED_SLOT_POSITION;
  reg(R_A3) = ORDER_Z;
  reg(R_T0) = sp() + DRAW_MATRIX;
  KIT_CALL_NOADDR(2, eboot::transform_matrix_compose);
  KIT_TAIL(class11_draw_record_end);
  KIT_END();
}

#define CLASS11_SLOT_WORD(I) (::game::game_sub::class11::record_at(kit::reg(R_S0), (I)) + ::game::game_sub::class11::R_SLOT)

// 0x09c84a88 class11_draw (virtual +20): a0 the object; the table's record count, also for
// variant 3. 16-byte frame: s0 (object) +0, s1 (index) +4, ra +12.
KIT_ENTRIES(class11_draw, inner(0x09c84ac0), inner(0x09c84b08));
KIT_BODY(class11_draw) {
  KIT_BEGIN(class11_draw);
  SLOT_RUN_QUEUE(0x09c84ac0, 0x09c84b08, class11::loop_count(class11::table_count(kit::reg(R_S0))), CLASS11_SLOT_WORD,
                 QUEUE_LAYER);
  KIT_END();
}

// 0x09c84b20 class11_kill: a0 the object; the record count of variant 3 is its +41.
KIT_ENTRIES(class11_kill, inner(0x09c84b84), inner(0x09c84bb4));
KIT_BODY(class11_kill) {
  KIT_BEGIN(class11_kill);
  SLOT_RUN_RELEASE(0x09c84b84, 0x09c84bb4, class11::loop_count(class11::record_count(kit::reg(R_S0))), CLASS11_SLOT_WORD);
  KIT_END();
}

}  // namespace game::game_sub
