// The shuttling area prop (kind 31): a row of like model parts travelling back and forth
// between the placement's points A and B, turning a half turn on the spot at each end, spread
// evenly over the cycle. Its initialiser, start and advance handlers, queueing, draw and
// destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/lobby_task/area_initialisers/area_prop.h"
#include "game_records/lobby_task/area_prop_shuttle.h"
#include "game_records/lobby_task/shuttle_placement.h"

namespace game::lobby_task {

namespace {

namespace mm = eboot::model_math;

constexpr u32 PASS = 5;
constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);

u32 placement(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }
u32 period(u32 place) { return kit::sext16(psp_load_u16(place + SHUTTLE_PLACEMENT_PERIOD)); }
u32 parts(u32 place) { return kit::sext16(psp_load_u16(place + SHUTTLE_PLACEMENT_PART_COUNT)); }
u32 quot(u32 a, u32 b) {
  kit::div(a, b);
  return guest_regs.lo;
}
u32 rem(u32 a, u32 b) {
  kit::div(a, b);
  return guest_regs.hi;
}

// Part I's world matrix into the frame at SP; false when its phase falls in no quarter of the
// trip (a period that is not a multiple of 4, or below 4), which draws nothing for it.
bool pose(u32 self, u32 i, u32 sp) {
  const u32 place = placement(self), p = period(place);
  const u32 q = quot(p, 4) & 0xFFFF;
  if (q == 0) return false;
  const u32 phase = rem(kit::add(psp_load_u16(self + AREA_PROP_SHUTTLE_COUNTER), kit::mul(quot(p, parts(place)), i)), p) & 0xFFFF;
  kit::divu(phase, q);
  const u32 quarter = guest_regs.lo;
  const f32 f = static_cast<f32>(kit::as_signed(guest_regs.hi)) / static_cast<f32>(kit::as_signed(q));
  if (quarter > 3) return false;
  const u32 a = place + SHUTTLE_PLACEMENT_POINT_A, b = place + SHUTTLE_PLACEMENT_POINT_B;
  const u32 from = quarter <= 1 ? a : b, to = quarter <= 1 ? b : a;
  const bool moving = quarter == 1 || quarter == 3;
  const f32 angle = quarter == 0 ? f * PI : quarter == 1 ? PI : quarter == 2 ? PI + f * PI : 0.0f;
  mm::mat4 m = mm::rot_y(angle);
  for (u32 j = 0; j < 3; ++j) {
    const f32 at = psp_load_float(from + 4 * j);
    m.at(3, j) = moving ? at + (psp_load_float(to + 4 * j) - at) * f : at;
  }
  mm::store(sp, m);
  return true;
}

}  // namespace

// 0x09af7e20 area_rec_init_a: a0 record, a1 the placement record.
KIT_ENTRIES(area_rec_init_a);
KIT_BODY(area_rec_init_a) {
  KIT_BEGIN(area_rec_init_a);
  AREA_LEAF_INIT_OPEN(SHUTTLE_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  AREA_LEAF_INIT_CLOSE();
  KIT_END();
}

// 0x09af7eb0 shuttle_prop_draw: a0 record; each of the placement's parts at its place in the
// cycle. 80-byte frame: the matrix at +0, s0 (record) +64, s1 (the part) +68, ra +76.
constexpr kit::frame_layout SHUTTLE_PROP_DRAW_FRAME{80, {{R_S0, 64}, {R_S1, 68}, {R_RA, 76}}};
KIT_ENTRIES(shuttle_prop_draw);
KIT_BODY(shuttle_prop_draw) {
  KIT_BEGIN(shuttle_prop_draw);
  KIT_FRAME_OPEN(SHUTTLE_PROP_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  for (kit::reg(R_S1) = 0; kit::slt(kit::reg(R_S1), parts(placement(kit::reg(R_S0)))) != 0;
       kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1)) {
    if (!pose(kit::reg(R_S0), kit::reg(R_S1), kit::reg(R_SP))) continue;
    kit::reg(R_A0) = kit::reg(R_SP);
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
    KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
    kit::reg(R_A3) = psp_load_u8(placement(kit::reg(R_S0)) + SHUTTLE_PLACEMENT_PART);
    KIT_CALL_NOADDR(2, eboot::model_draw);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af8158 shuttle_prop_queue: a0 record; into pass 5 at point A while the draw-state record
// is installed (a point behind the camera is dropped).
KIT_ENTRIES(shuttle_prop_queue);
KIT_BODY(shuttle_prop_queue) {
  KIT_BEGIN(shuttle_prop_queue);
  AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(SHUTTLE_DRAW_STATE, PASS, placement(kit::reg(R_S0)) + SHUTTLE_PLACEMENT_POINT_A, 0);
  KIT_END();
}

// 0x09af81e0 shuttle_prop_start: a0 record; the cycle from its start, then the run record. The
// record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout SHUTTLE_PROP_START_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(shuttle_prop_start);
KIT_BODY(shuttle_prop_start) {
  KIT_BEGIN(shuttle_prop_start);
  KIT_FRAME_OPEN(SHUTTLE_PROP_START_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S0) + AREA_PROP_SHUTTLE_COUNTER, 0);
  AREA_PROP_COPY_HANDLER(1, kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER, SHUTTLE_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af8250 shuttle_prop_advance: a0 record; the counter steps on, wrapping at the period.
KIT_BODY(shuttle_prop_advance) {
  KIT_ENTER(shuttle_prop_advance);
  const u32 self = kit::reg(R_A0);
  psp_store_u16(self + AREA_PROP_SHUTTLE_COUNTER,
                rem(kit::add(psp_load_u16(self + AREA_PROP_SHUTTLE_COUNTER), 1), period(placement(self))) & 0xFFFF);
  KIT_RETURN();
}

// 0x09af8270 shuttle_prop_destruct: a0 record or 0 (a1 ignored); v0 = a0.
KIT_BODY(shuttle_prop_destruct) {
  KIT_ENTER(shuttle_prop_destruct);
  area_prop::destruct(SHUTTLE_PROP_VTABLE);
  KIT_RETURN();
}

}  // namespace game::lobby_task
