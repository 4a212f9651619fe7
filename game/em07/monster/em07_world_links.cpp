// The em07 monster's world objects in the area manager's table: the body object at the link
// point ahead of joint 3 (made at set-up, re-bound by the kind set-up) and the three part objects
// that the group-5 action makes, moves and releases. Main thread only, while em07 holds the slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em07.h"

#include "game/em07/monster/em07_steps.h"
#include "game/game_sub/object_classes_1/detached_part.h"
#include "game/game_task/actor_targets/actor_turning.h"
#include "game_records/eboot/quest_data.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/em07/em07_monster.h"
#include "game_records/em07/globals.h"

namespace game::em07 {
namespace {

using namespace game_sub::detached;

constexpr u32 FIXED_RANK = 6;
constexpr u32 KIND_7 = 7;
constexpr u32 LINK_JOINT = 3;
constexpr f32 BODY_RADIUS = 340.0f;
constexpr u32 ENTRY_KIND = 2;
constexpr u32 KEPT_FLAG = 1;
constexpr u32 PART_COUNT = 3;
constexpr u32 NO_HANDLE = 0xFF;
// The link point: (0, 250, 120) in joint 3's axes.
constexpr f32 AXIS_X = 0.0f, AXIS_Y = 250.0f, AXIS_Z = 120.0f;

u32 rank_value() {
  const u32 play = psp_load_u32(PLAY_STATE_PTR);
  if ((psp_load_u32(play + QUEST_CONTEXT_FLAGS) & QUEST_CONTEXT_VARIANT_6) != 0) return FIXED_RANK;
  return kit::sext8(psp_load_u8(psp_load_u32(play + QUEST_CONTEXT_HEADER) + QUEST_DATA_MODE));
}

// The world-object code for the monster's kind and the rank: the body object's, or the part
// objects' (one less).
u32 object_code(u32 monster, bool body) {
  const u32 r = rank_value();
  u32 code;
  if (psp_load_u8(monster + GAME_ACTOR_KIND_BYTE) == KIND_7) {
    code = r == 5 ? 1052u : r == 4 ? 1035u : r == 2 ? 1004u : 1002u;
  } else {
    code = r == 5 ? 1054u : r == 4 ? 1038u : 1006u;
  }
  return body ? code : code - 1;
}

// The request's fields besides the radius and the count.
void fill_request(u32 request, u32 monster, u32 code) {
  psp_store_u16(request + AREA_REQUEST_KIND, code);
  psp_store_u16(request + AREA_REQUEST_AREA, psp_load_u16(monster + GAME_ACTOR_AREA));
  psp_store_u8(request + AREA_REQUEST_BYTE_26, KEPT_FLAG);
  psp_store_u16(request + AREA_REQUEST_HALF_28, 0);
  psp_store_u16(request + AREA_REQUEST_HALF_20, ENTRY_KIND);
}

u32 part_handle_at(u32 monster, u32 part) { return monster + EM07_MONSTER_PART_HANDLES + part; }
u32 part_joint(u32 part) { return kit::sext8(psp_load_u8(EM07_PART_TABLE + 2 * part)); }
u32 part_count(u32 part) { return kit::sext8(psp_load_u8(EM07_PART_TABLE + 2 * part + 1)); }

}  // namespace

// 0x09d1e728 em07_linked_object_point: a0 the monster, a1 the 3-float point out. 128-byte frame:
// s0 (monster) +4, s1 (out) +8, ra +12, joint 3's position +16, its matrix +32.
constexpr kit::frame_layout FRAME_128_RA_S0_S1{128, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(em07_linked_object_point);
KIT_BODY(em07_linked_object_point) {
  KIT_BEGIN(em07_linked_object_point);
  KIT_FRAME_OPEN(FRAME_128_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = kit::add(reg(R_SP), 16);
  reg(R_A2) = LINK_JOINT;
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = LINK_JOINT;
  KIT_CALL_NOADDR(2, eboot::actor_joint_plus208);
  for (u32 k = 0; k < 64; k += 4) psp_store_u32(reg(R_SP) + 32 + k, psp_load_u32(reg(R_V0) + k));
  for (u32 c = 0; c < 3; ++c) {
    const f32 x = psp_load_float(reg(R_SP) + 32 + 4 * c);
    const f32 y = psp_load_float(reg(R_SP) + 48 + 4 * c);
    const f32 z = psp_load_float(reg(R_SP) + 64 + 4 * c);
    psp_store_float(reg(R_S1) + 4 * c, ((x * AXIS_X + y * AXIS_Y) + z * AXIS_Z) + psp_load_float(reg(R_SP) + 16 + 4 * c));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e7f8 em07_linked_object_create: a0 the monster; the body world object with the count
// LINK_COUNT, its index (or -1) in LINK_HANDLE. 64-byte frame: s0 (monster) +8, ra +12, the point
// +16, the request +32.
constexpr kit::frame_layout FRAME_64_RA_S0{64, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(em07_linked_object_create);
KIT_BODY(em07_linked_object_create) {
  KIT_BEGIN(em07_linked_object_create);
  KIT_FRAME_OPEN(FRAME_64_RA_S0);
  reg(R_S0) = reg(R_A0);
  {
    const u32 request = kit::add(reg(R_SP), 32);
    psp_store_float(request + AREA_REQUEST_RADIUS, BODY_RADIUS);
    fill_request(request, reg(R_S0), object_code(reg(R_S0), true));
    psp_store_u16(request + AREA_REQUEST_COUNT, kit::sext8(psp_load_u8(reg(R_S0) + EM07_MONSTER_LINK_COUNT)) & 0xFFFF);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_SP), 16);
  KIT_CALL_NOADDR(1, em07_linked_object_point);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = kit::add(reg(R_SP), 32);
  reg(R_A2) = kit::add(reg(R_SP), 16);
  KIT_CALL_NOADDR(2, eboot::area_point_add);
  psp_store_u8(reg(R_S0) + EM07_MONSTER_LINK_HANDLE, reg(R_V0) & 0xFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e4a0 em07_kind_setup: a0 the monster; the actor core's kind set-up, then the body world
// object bound to the monster again at its link point. 32-byte frame: s0 (monster) +8, ra +12,
// the point +16.
constexpr kit::frame_layout FRAME_32_RA_S0{32, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(em07_kind_setup);
KIT_BODY(em07_kind_setup) {
  KIT_BEGIN(em07_kind_setup);
  KIT_FRAME_OPEN(FRAME_32_RA_S0);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, game_task::actor_kind_setup_virtual_calls);
  psp_store_u8(reg(R_S0) + EM07_MONSTER_STATE_A, 0);
  if (kit::sext8(psp_load_u8(reg(R_S0) + EM07_MONSTER_LINK_HANDLE)) == 0xFFFFFFFFu) goto done;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + EM07_MONSTER_LINK_HANDLE));
  reg(R_A2) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
  KIT_CALL_NOADDR(2, eboot::area_point_set_area);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_SP), 16);
  KIT_CALL_NOADDR(3, em07_linked_object_point);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + EM07_MONSTER_LINK_HANDLE));
  reg(R_A2) = kit::add(reg(R_SP), 16);
  KIT_CALL_NOADDR(4, eboot::area_point_set_position);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e930 em07_part_objects_create: a0 the monster; the three part world objects at their
// joints (at the height +716), their indices in PART_HANDLES. 80-byte frame: s0 (monster) +16,
// s1 (part) +20, s2 (code) +24, ra +28, the point +32, the request +48; the loop head
// 0x09d1ea24 keeps them in those registers.
constexpr kit::frame_layout FRAME_80_RA_S0_S1_S2{80, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(em07_part_objects_create, inner(0x09d1ea24));
KIT_BODY(em07_part_objects_create) {
  KIT_BEGIN(em07_part_objects_create);
  KIT_FRAME_OPEN(FRAME_80_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = object_code(reg(R_S0), false);
  reg(R_S1) = 0;
part_loop:
  KIT_LABEL(0x09d1ea24);
  {
    const u32 request = kit::add(reg(R_SP), 48);
    psp_store_float(request + AREA_REQUEST_RADIUS, psp_load_float(EM07_PART_RADII + 4 * reg(R_S1)));
    fill_request(request, reg(R_S0), reg(R_S2));
    psp_store_u16(request + AREA_REQUEST_COUNT, part_count(reg(R_S1)) & 0xFFFF);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_SP), 32);
  reg(R_A2) = part_joint(reg(R_S1));
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  psp_store_float(reg(R_SP) + 36, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = kit::add(reg(R_SP), 48);
  reg(R_A2) = kit::add(reg(R_SP), 32);
  KIT_CALL_NOADDR(2, eboot::area_point_add);
  psp_store_u8(part_handle_at(reg(R_S0), reg(R_S1)), reg(R_V0) & 0xFF);
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (reg(R_S1) < PART_COUNT) goto part_loop;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1eab8 em07_part_objects_update: a0 the monster; each part object follows its joint (at
// the height +716) and is released once its count reads 0. 48-byte frame: s0 (monster) +16, s1
// (part) +20, s2 (handle) +24, ra +28, the point +32; the loop head 0x09d1eae8.
constexpr kit::frame_layout FRAME_48_RA_S0_S1_S2{48, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(em07_part_objects_update, inner(0x09d1eae8));
KIT_BODY(em07_part_objects_update) {
  KIT_BEGIN(em07_part_objects_update);
  KIT_FRAME_OPEN(FRAME_48_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
part_loop:
  KIT_LABEL(0x09d1eae8);
  reg(R_S2) = kit::sext8(psp_load_u8(part_handle_at(reg(R_S0), reg(R_S1))));
  if (reg(R_S2) == 0xFFFFFFFFu) goto next_part;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_SP), 32);
  reg(R_A2) = part_joint(reg(R_S1));
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  psp_store_float(reg(R_SP) + 36, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = kit::add(reg(R_SP), 32);
  KIT_CALL_NOADDR(2, eboot::area_point_set_position);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(3, eboot::area_manager_get);
  if ((reg(R_V0) & 0xFFFF) > 0) goto next_part;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(4, eboot::area_point_remove);
  psp_store_u8(part_handle_at(reg(R_S0), reg(R_S1)), NO_HANDLE);
next_part:
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (reg(R_S1) < PART_COUNT) goto part_loop;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1eb90 em07_part_objects_release: a0 the monster; every part object still held is
// released. 16-byte frame: s0 (monster) +4, s1 (part) +8, ra +12; the loop head 0x09d1ebb0.
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(em07_part_objects_release, inner(0x09d1ebb0));
KIT_BODY(em07_part_objects_release) {
  KIT_BEGIN(em07_part_objects_release);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
part_loop:
  KIT_LABEL(0x09d1ebb0);
  if (kit::sext8(psp_load_u8(part_handle_at(reg(R_S0), reg(R_S1)))) != 0xFFFFFFFFu) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = kit::sext8(psp_load_u8(part_handle_at(reg(R_S0), reg(R_S1))));
    KIT_CALL_NOADDR(1, eboot::area_point_remove);
    psp_store_u8(part_handle_at(reg(R_S0), reg(R_S1)), NO_HANDLE);
  }
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (reg(R_S1) < PART_COUNT) goto part_loop;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em07
