// The slot marker prop (kind 38): a flat, translucent, animated atlas texture at a placement
// point, shown while its member index is in use and no lobby character holds it (always, for a
// placement that is not enabled). Its initialiser, the check and restart handlers, the animation,
// queueing, draw and destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/lobby_task/area_initialisers/area_prop.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/lobby_task/lobby_char_list.h"
#include "game_records/lobby_task/slot_marker_placement.h"
#include "game_records/lobby_task/slot_marker_prop.h"

namespace game::lobby_task {

namespace {

namespace mm = eboot::model_math;

constexpr u32 PASS = 7;
constexpr u32 SHOWING_STATE = 2;
constexpr u32 HIDDEN_STATE = 6;
constexpr u32 LOW_PART = 46;
constexpr u32 LOW_HEIGHT = 21;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

u32 placement(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }
bool enabled(u32 self) { return (psp_load_u8(placement(self) + SLOT_MARKER_PLACEMENT_FLAGS) & SLOT_MARKER_PLACEMENT_ENABLED) != 0; }
u32 member(u32 self) { return kit::sext8(psp_load_u8(placement(self) + SLOT_MARKER_PLACEMENT_MEMBER)); }
f32 coordinate(u32 place, u32 offset) { return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(place + offset)))); }
u32 frame(u32 self) { return psp_load_u16(self + SLOT_MARKER_PROP_FRAME); }
u32 part(u32 self) { return psp_load_u16(self + SLOT_MARKER_PROP_PART); }

}  // namespace

// 0x09afbd08 area_rec_init_e: a0 record, a1 the placement record.
KIT_ENTRIES(area_rec_init_e);
KIT_BODY(area_rec_init_e) {
  KIT_BEGIN(area_rec_init_e);
  AREA_LEAF_INIT_OPEN(SLOT_MARKER_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  AREA_LEAF_INIT_CLOSE();
  KIT_END();
}

// 0x09afbd98 slot_marker_draw: a0 record; the placement's yaw and scales at the marker's point,
// the atlas frame's texture offsets, additive at full colour with depth writes off. 80-byte
// frame: the matrix at +0, s0 (record) +64, ra +68.
constexpr kit::frame_layout SLOT_MARKER_DRAW_FRAME{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(slot_marker_draw);
KIT_BODY(slot_marker_draw) {
  KIT_BEGIN(slot_marker_draw);
  KIT_FRAME_OPEN(SLOT_MARKER_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xDBFF0006);
  ge_emit(0xE7000001);
  {
    const u32 self = kit::reg(R_S0), place = placement(self);
    const f32 yaw = coordinate(place, SLOT_MARKER_PLACEMENT_YAW) / 360.0f * TWO_PI;
    const f32 c = mm::cos(yaw), s = mm::sin(yaw);
    const f32 sx = psp_load_float(place + SLOT_MARKER_PLACEMENT_SCALE);
    const f32 sy = psp_load_float(place + SLOT_MARKER_PLACEMENT_SCALE + 4);
    const f32 sz = psp_load_float(place + SLOT_MARKER_PLACEMENT_SCALE + 8);
    mm::mat4 m = mm::identity();
    m.at(0, 0) = c * sx;
    m.at(0, 2) = -(s * sz);
    m.at(1, 1) = sy;
    m.at(2, 0) = s * sx;
    m.at(2, 2) = c * sz;
    for (u32 i = 0; i < 3; ++i) m.at(3, i) = psp_load_float(self + SLOT_MARKER_PROP_POSITION + 4 * i);
    mm::store(kit::reg(R_SP), m);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  {
    const u32 self = kit::reg(R_S0);
    const f32 step = kit::sext16(part(self)) != 0 ? 0.25f : 0.125f;
    const f32 u = static_cast<f32>(frame(self) & 3) * step, v = static_cast<f32>(frame(self) >> 2) * step;
    ge_emit(0x4A000000 | (std::bit_cast<u32>(u) >> 8));
    ge_emit(0x4B000000 | (std::bit_cast<u32>(v) >> 8));
  }
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = part(kit::reg(R_S0));
  kit::reg(R_A2) = 2;
  KIT_CALL_NOADDR(2, eboot::model_set_word4);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = part(kit::reg(R_S0));
  kit::reg(R_A2) = 255;
  KIT_CALL_NOADDR(3, eboot::model_part_alpha_set);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = part(kit::reg(R_S0));
  kit::reg(R_A2) = 255;
  kit::reg(R_A3) = 255;
  kit::reg(R_T0) = 255;
  KIT_CALL_NOADDR(4, eboot::model_part_color2_set);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = part(kit::reg(R_S0)) & 0xFF;
  KIT_CALL_NOADDR(5, eboot::model_draw);
  ge_emit(0x4A000000);
  ge_emit(0x4B000000);
  ge_emit(0xE7000000);
  ge_emit(0xDBFF8007);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afc0e8 slot_marker_queue: a0 record; nothing while the state word is 6 (v0 = 6) or the
// marker is not animating (v0 = 1); else into pass 7 at its point (v0 the queue's answer). The
// record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout SLOT_MARKER_QUEUE_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(slot_marker_queue);
KIT_BODY(slot_marker_queue) {
  KIT_BEGIN(slot_marker_queue);
  KIT_FRAME_OPEN(SLOT_MARKER_QUEUE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_sub::object_get_word108, psp_load_u32(RANK_SKIP_OBJECT_PTR));
  if (kit::reg(R_V0) != HIDDEN_STATE) {
    kit::reg(R_A0) = kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER;
    kit::reg(R_A1) = SLOT_MARKER_DRAW_STATE;
    KIT_CALL_NOADDR(2, eboot::member_pointer_differs);
    if (kit::reg(R_V0) == 0) {
      kit::reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
      kit::reg(R_A1) = PASS;
      kit::reg(R_A2) = kit::reg(R_S0);
      kit::reg(R_A3) = kit::reg(R_S0) + SLOT_MARKER_PROP_POSITION;
      kit::reg(R_T0) = 0;
      KIT_CALL_NOADDR(3, eboot::draw_list_insert);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afc188 slot_marker_check: a0 record; a disabled placement restarts at once; else, while
// the state word is 2 and the member index is below the member count, a walk of the character
// list up to its first empty slot restarts the marker when no character holds the index. The
// record lives in s0, the slot in s1 (16-byte frame: s0 +0, s1 +4, ra +12); the restart is a
// tail call.
constexpr kit::frame_layout SLOT_MARKER_CHECK_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(slot_marker_check);
KIT_BODY(slot_marker_check) {
  KIT_BEGIN(slot_marker_check);
  KIT_FRAME_OPEN(SLOT_MARKER_CHECK_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (enabled(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(1, game_sub::object_get_word108, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    if (kit::reg(R_V0) != SHOWING_STATE) goto stay;
    kit::reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    KIT_CALL_NOADDR(2, game_sub::game_state_byte_431868_get);
    if (kit::slt(member(kit::reg(R_S0)), kit::reg(R_V0)) == 0) goto stay;
    for (kit::reg(R_S1) = 0; kit::reg(R_S1) < LOBBY_CHAR_LIST_CAPACITY; kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1)) {
      kit::reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);
      kit::reg(R_A1) = kit::reg(R_S1);
      KIT_CALL_NOADDR(3, lobby_char_at);
      if (kit::reg(R_V0) == 0) break;
      if (psp_load_u16(kit::reg(R_V0) + LOBBY_CHARACTER_RECORD) == member(kit::reg(R_S0)) &&
          psp_load_u8(kit::reg(R_V0) + LOBBY_CHARACTER_VARIANT_SWITCH) != 2) {
        goto stay;
      }
    }
  }
  psp_store_u8(kit::reg(R_S0) + SLOT_MARKER_PROP_CLEARED, 0);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_FRAME_CLOSE();
  KIT_TAIL(slot_marker_restart);
stay:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afc24c slot_marker_restart: a0 record; a random atlas frame, the part by the placement's
// height, the placement's point; the class's own set-up (slot +24), then the run record. The
// record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout SLOT_MARKER_RESTART_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(slot_marker_restart);
KIT_BODY(slot_marker_restart) {
  KIT_BEGIN(slot_marker_restart);
  KIT_FRAME_OPEN(SLOT_MARKER_RESTART_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  MANAGED_RANDOM(1);
  psp_store_u16(kit::reg(R_S0) + SLOT_MARKER_PROP_FRAME, kit::reg(R_V0) & 15);
  {
    const u32 self = kit::reg(R_S0), place = placement(self);
    psp_store_u16(self + SLOT_MARKER_PROP_PART,
                  kit::slt(kit::sext16(psp_load_u16(place + SLOT_MARKER_PLACEMENT_Y)), LOW_HEIGHT) != 0 ? LOW_PART : 0);
    psp_store_float(self + SLOT_MARKER_PROP_POSITION, coordinate(place, SLOT_MARKER_PLACEMENT_X));
    psp_store_float(self + SLOT_MARKER_PROP_POSITION + 4, coordinate(place, SLOT_MARKER_PLACEMENT_Y));
    psp_store_float(self + SLOT_MARKER_PROP_POSITION + 8, coordinate(place, SLOT_MARKER_PLACEMENT_Z));
    psp_store_float(self + SLOT_MARKER_PROP_POSITION + 12, 0.0f);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START));
  AREA_PROP_COPY_HANDLER(3, kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER, SLOT_MARKER_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afc358 slot_marker_animate: a0 record; one atlas frame an update while the placement is
// disabled or the state word is 2; else back to checking. The record lives in s0 (16-byte
// frame: s0 +0, ra +12).
constexpr kit::frame_layout SLOT_MARKER_ANIMATE_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(slot_marker_animate);
KIT_BODY(slot_marker_animate) {
  KIT_BEGIN(slot_marker_animate);
  KIT_FRAME_OPEN(SLOT_MARKER_ANIMATE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_V0) = SHOWING_STATE;
  if (enabled(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(1, game_sub::object_get_word108, psp_load_u32(RANK_SKIP_OBJECT_PTR));
  }
  if (kit::reg(R_V0) == SHOWING_STATE) {
    psp_store_u16(kit::reg(R_S0) + SLOT_MARKER_PROP_FRAME, kit::add(frame(kit::reg(R_S0)), 1) & 15);
  } else {
    AREA_PROP_COPY_HANDLER(2, kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER, SLOT_MARKER_CHECK_STATE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afc408 slot_marker_destruct: a0 record or 0 (a1 ignored); v0 = a0.
KIT_BODY(slot_marker_destruct) {
  KIT_ENTER(slot_marker_destruct);
  area_prop::destruct(SLOT_MARKER_VTABLE);
  KIT_RETURN();
}

}  // namespace game::lobby_task
