// The em55 monster's kind set-up override, its class-0x01 spawn, the fixed point on its body and
// its two area entries (A on that body point, B on a joint named by the overlay's data). Main
// thread only, while em55 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em55.h"

#include "game_records/game_sub/area_request.h"
#include "game_records/eboot/quest_data.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/em55/em55_monster.h"
#include "game_records/em55/globals.h"

namespace game::em55 {
namespace {

using kit::reg;

constexpr u32 BODY_JOINT = 14;
constexpr f32 BODY_OFFSET_Y = -50.0f;
constexpr f32 BODY_OFFSET_Z = -150.0f;
constexpr u32 NO_HANDLE = 0xFFFFFFFFu;  // a handle byte of 0xFF read signed
constexpr u32 AREA_VALUE_FIXED_BIT = 0x400000;
constexpr u32 AREA_VALUE_FIXED = 6;
constexpr f32 ENTRY_A_FLOAT = 460.0f;
constexpr u32 ENTRY_TYPE = 2;
// The area-entry template is an AreaRequest; its copy in the frame follows it.
constexpr u32 TEMPLATE_SIZE = 32;

// The small area value the entry codes depend on.
u32 area_value() {
  const u32 play = psp_load_u32(PLAY_STATE_PTR);
  if ((psp_load_u32(play + QUEST_CONTEXT_FLAGS) & AREA_VALUE_FIXED_BIT) != 0) return AREA_VALUE_FIXED;
  return kit::sext8(psp_load_u8(psp_load_u32(play + QUEST_CONTEXT_HEADER) + QUEST_DATA_MODE));
}

// Entry A's code for the area value; entry B's is one less.
u32 entry_a_code() {
  const u32 v = area_value();
  if (v == 5) return 1059;
  if (v == 4) return 1040;
  if (v == 2) return 1011;
  return 1031;
}

// The template fields both entries share, on the guest stack at `at`.
void fill_template(u32 at, u32 monster, u32 code, f32 value, u32 count) {
  psp_store_float(at + AREA_REQUEST_RADIUS, value);
  psp_store_u16(at + AREA_REQUEST_KIND, code);
  psp_store_u16(at + AREA_REQUEST_COUNT, count & 0xFFFF);
  psp_store_u16(at + AREA_REQUEST_HALF_20, ENTRY_TYPE);
  psp_store_u16(at + AREA_REQUEST_AREA, psp_load_u16(monster + GAME_ACTOR_AREA));
  psp_store_u8(at + AREA_REQUEST_BYTE_26, 1);
  psp_store_u16(at + AREA_REQUEST_HALF_28, 0);
}

u32 handle(u32 monster, u32 field) { return kit::sext8(psp_load_u8(monster + field)); }

}  // namespace

// 0x09d1ab28 em55_actor_kind_setup: a0 the monster. The core's kind set-up, the level cleared,
// and entry A (when it exists) back on the body point with the monster's area id. 32-byte frame:
// the body point +0, s0 (the monster) +16, ra +20.
constexpr kit::frame_layout EM55_ACTOR_KIND_SETUP_FRAME{32, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(em55_actor_kind_setup) {
  KIT_BEGIN(em55_actor_kind_setup);
  KIT_FRAME_OPEN(EM55_ACTOR_KIND_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, game_task::actor_kind_setup_virtual_calls);
  psp_store_u8(reg(R_S0) + EM55_MONSTER_LEVEL, 0);
  if (handle(reg(R_S0), EM55_MONSTER_ENTRY_A_HANDLE) == NO_HANDLE) goto done;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = handle(reg(R_S0), EM55_MONSTER_ENTRY_A_HANDLE);
  reg(R_A2) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
  KIT_CALL_NOADDR(2, eboot::area_entry_set_area_id);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP);
  KIT_CALL_NOADDR(3, em55_body_point);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = handle(reg(R_S0), EM55_MONSTER_ENTRY_A_HANDLE);
  reg(R_A2) = reg(R_SP);
  KIT_CALL_NOADDR(4, eboot::area_entry_set_position);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1aba0 em55_spawn_class01: a0 the monster, a2 passed on; the class-0x01 object, variant 3.
KIT_BODY(em55_spawn_class01) {
  KIT_BEGIN(em55_spawn_class01);
  reg(R_A1) = 3;
  KIT_TAIL(game_sub::spawn_class01_on_entity);
  KIT_END();
}

// 0x09d1aba8 em55_body_point: a0 the monster, a1 three floats (out): the point (0, -50, -150) of
// joint 14's own frame in world coordinates. 16-byte frame: s0 (the monster) +4, s1 (out) +8,
// ra +12.
constexpr kit::frame_layout EM55_BODY_POINT_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em55_body_point) {
  KIT_BEGIN(em55_body_point);
  KIT_FRAME_OPEN(EM55_BODY_POINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A2) = BODY_JOINT;
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = BODY_JOINT;
  KIT_CALL_NOADDR(2, eboot::actor_joint_plus208);
  for (u32 i = 0; i < 3; ++i) {
    const u32 m = reg(R_V0);
    const f32 p = psp_load_float(reg(R_S1) + 4 * i);
    const f32 x = p + 0.0f * psp_load_float(m + 4 * i);
    const f32 y = x + BODY_OFFSET_Y * psp_load_float(m + 16 + 4 * i);
    psp_store_float(reg(R_S1) + 4 * i, y + BODY_OFFSET_Z * psp_load_float(m + 32 + 4 * i));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ac78 em55_area_entry_a_create: a0 the monster. Makes entry A on the body point with the
// count +1972. 64-byte frame: the template +0, the position +32, s0 (the monster) +48, ra +52.
constexpr kit::frame_layout EM55_AREA_ENTRY_A_CREATE_FRAME{64, {{R_RA, 52}, {R_S0, 48}}};
KIT_BODY(em55_area_entry_a_create) {
  KIT_BEGIN(em55_area_entry_a_create);
  KIT_FRAME_OPEN(EM55_AREA_ENTRY_A_CREATE_FRAME);
  reg(R_S0) = reg(R_A0);
  fill_template(reg(R_SP), reg(R_S0), entry_a_code(), ENTRY_A_FLOAT,
                kit::sext8(psp_load_u8(reg(R_S0) + EM55_MONSTER_ENTRY_A_COUNT)));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_SP), TEMPLATE_SIZE);
  KIT_CALL_NOADDR(1, em55_body_point);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_SP);
  reg(R_A2) = kit::add(reg(R_SP), TEMPLATE_SIZE);
  KIT_CALL_NOADDR(2, eboot::area_entry_create);
  psp_store_u8(reg(R_S0) + EM55_MONSTER_ENTRY_A_HANDLE, reg(R_V0) & 0xFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ad68 em55_area_entry_b_create: a0 the monster. Makes entry B on the joint the overlay's
// data names, at the monster's height +716. 64-byte frame: the template +0, the position +32,
// s0 (the monster) +48, ra +52.
constexpr kit::frame_layout EM55_AREA_ENTRY_B_CREATE_FRAME{64, {{R_RA, 52}, {R_S0, 48}}};
KIT_BODY(em55_area_entry_b_create) {
  KIT_BEGIN(em55_area_entry_b_create);
  KIT_FRAME_OPEN(EM55_AREA_ENTRY_B_CREATE_FRAME);
  reg(R_S0) = reg(R_A0);
  fill_template(reg(R_SP), reg(R_S0), kit::sub(entry_a_code(), 1), psp_load_float(EM55_ENTRY_B_FLOAT),
                kit::sext8(psp_load_u8(EM55_ENTRY_B_JOINT + 1)));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_SP), TEMPLATE_SIZE);
  reg(R_A2) = kit::sext8(psp_load_u8(EM55_ENTRY_B_JOINT));
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  psp_store_float(reg(R_SP) + TEMPLATE_SIZE + 4, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_SP);
  reg(R_A2) = kit::add(reg(R_SP), TEMPLATE_SIZE);
  KIT_CALL_NOADDR(2, eboot::area_entry_create);
  psp_store_u8(reg(R_S0) + EM55_MONSTER_ENTRY_B_HANDLE, reg(R_V0) & 0xFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ae80 em55_area_entry_b_update: a0 the monster. Keeps entry B on its joint and releases
// it once its count is used up. 32-byte frame: the position +0, s0 (the monster) +16, ra +20.
constexpr kit::frame_layout EM55_AREA_ENTRY_B_UPDATE_FRAME{32, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(em55_area_entry_b_update) {
  KIT_BEGIN(em55_area_entry_b_update);
  KIT_FRAME_OPEN(EM55_AREA_ENTRY_B_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (handle(reg(R_S0), EM55_MONSTER_ENTRY_B_HANDLE) == NO_HANDLE) goto done;
  reg(R_A1) = reg(R_SP);
  reg(R_A2) = kit::sext8(psp_load_u8(EM55_ENTRY_B_JOINT));
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  psp_store_float(reg(R_SP) + 4, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = handle(reg(R_S0), EM55_MONSTER_ENTRY_B_HANDLE);
  reg(R_A2) = reg(R_SP);
  KIT_CALL_NOADDR(2, eboot::area_entry_set_position);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = handle(reg(R_S0), EM55_MONSTER_ENTRY_B_HANDLE);
  KIT_CALL_NOADDR(3, eboot::area_manager_get);
  if (kit::as_signed(reg(R_V0)) > 0) goto done;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = handle(reg(R_S0), EM55_MONSTER_ENTRY_B_HANDLE);
  KIT_CALL_NOADDR(4, eboot::area_manager_call_a);
  psp_store_u8(reg(R_S0) + EM55_MONSTER_ENTRY_B_HANDLE, 0xFF);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1af20 em55_area_entry_b_release: a0 the monster. Releases entry B when it exists.
// 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM55_AREA_ENTRY_B_RELEASE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em55_area_entry_b_release) {
  KIT_BEGIN(em55_area_entry_b_release);
  KIT_FRAME_OPEN(EM55_AREA_ENTRY_B_RELEASE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (handle(reg(R_S0), EM55_MONSTER_ENTRY_B_HANDLE) != NO_HANDLE) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = handle(reg(R_S0), EM55_MONSTER_ENTRY_B_HANDLE);
    KIT_CALL_NOADDR(1, eboot::area_manager_call_a);
    psp_store_u8(reg(R_S0) + EM55_MONSTER_ENTRY_B_HANDLE, 0xFF);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em55
