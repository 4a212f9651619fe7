// The em58 monster's two world objects in the area manager: the linked one 400 units out from
// joint 2, and the second one under a joint of the overlay's data at the floor height.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"

#include "game/game_task/actor_targets/actor_turning.h"
#include "game_records/eboot/area_point.h"
#include "game_records/eboot/quest_data.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/em58_monster.h"
#include "game_records/em58/globals.h"

namespace game::em58 {

using kit::reg;

namespace {

constexpr u32 PLAY_FLAG_KIND_6 = 0x400000;
// Word +76 of the PlayState: the record whose signed byte +68 selects the object kind.
constexpr u32 KIND_CASE_COUNT = 6;
constexpr u32 JOINT_2 = 2;
constexpr f32 JOINT2_REACH = 400.0f;

// The kind selector: 6 under the play flag, else the signed byte of the play's kind record.
u32 kind_selector() {
  const u32 play = psp_load_u32(PLAY_STATE_PTR);
  if ((psp_load_u32(play + QUEST_CONTEXT_FLAGS) & PLAY_FLAG_KIND_6) != 0) return 6;
  return kit::sext8(psp_load_u8(psp_load_u32(play + QUEST_CONTEXT_HEADER) + QUEST_DATA_MODE));
}

// The fields both objects share of the AreaPoint template on the stack (its position, +0..+11,
// stays unwritten: area_point_add takes the position from a2).
void fill_template(u32 slot, u32 monster, f32 radius, u32 count) {
  psp_store_float(slot + AREA_POINT_RADIUS, radius);
  psp_store_u16(slot + AREA_POINT_USES, count & 0xFFFF);
  psp_store_u16(slot + AREA_POINT_KIND, 2);
  psp_store_u16(slot + AREA_POINT_AREA, psp_load_u16(monster + GAME_ACTOR_AREA));
  psp_store_u8(slot + AREA_POINT_FLAGS, 1);
  psp_store_u16(slot + AREA_POINT_TIMER, 0);
}

}  // namespace

// 0x09d1ada0 em58_joint2_offset_point: a0 = monster, a1 = destination of three floats.
// 32-byte frame: s0 = monster +0, s1 = destination +4, ra +8.
constexpr kit::frame_layout EM58_JOINT2_OFFSET_POINT_FRAME{
    32, {{R_RA, 8}, {R_S0, 0}, {R_S1, 4}}};
KIT_BODY(em58_joint2_offset_point) {
  KIT_BEGIN(em58_joint2_offset_point);
  KIT_FRAME_OPEN(EM58_JOINT2_OFFSET_POINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A2) = JOINT_2;
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = JOINT_2;
  KIT_CALL_NOADDR(2, eboot::actor_joint_plus208);
  for (u32 r = 0; r < 3; ++r) {
    const u32 row = reg(R_V0) + 16 * r;
    const f32 off = psp_load_float(row) * 0.0f + psp_load_float(row + 4) * JOINT2_REACH +
                    psp_load_float(row + 8) * 0.0f;
    psp_store_float(reg(R_S1) + 4 * r, psp_load_float(reg(R_S1) + 4 * r) + off);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ae70 em58_world_object_create: a0 = monster; writes the linked slot +2006.
// 64-byte frame: template at +0, position at +32, s0 = monster +48, ra +52.
constexpr kit::frame_layout EM58_WORLD_OBJECT_CREATE_FRAME{64, {{R_RA, 52}, {R_S0, 48}}};
KIT_ENTRIES(em58_world_object_create, inner(0x09d1aea0), inner(0x09d1aef0), inner(0x09d1aefc),
            inner(0x09d1af08), inner(0x09d1af14), inner(0x09d1af20), inner(0x09d1af2c),
            inner(0x09d1af34));
KIT_BODY(em58_world_object_create) {
  KIT_BEGIN(em58_world_object_create);
  KIT_FRAME_OPEN(EM58_WORLD_OBJECT_CREATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (kit::as_signed(kit::sext8(psp_load_u8(reg(R_S0) + EM58_MONSTER_LINKED_COUNT))) <= 0) {
    psp_store_u8(reg(R_S0) + EM58_MONSTER_LINKED_SLOT, 0xFF);
    goto out;
  }
  KIT_LABEL(0x09d1aea0);  // fill the template
  fill_template(reg(R_SP), reg(R_S0), 800.0f,
                kit::sext8(psp_load_u8(reg(R_S0) + EM58_MONSTER_LINKED_COUNT)));
  reg(R_V1) = kind_selector();
  psp_store_u16(reg(R_SP) + AREA_POINT_DRAW_TABLE, 1069);
  if (reg(R_V1) < KIND_CASE_COUNT) KIT_JUMP(psp_load_u32(EM58_LINKED_KIND_CASES + 4 * reg(R_V1)));
  goto placed;
  KIT_LABEL(0x09d1aef0);
  psp_store_u16(reg(R_SP) + AREA_POINT_DRAW_TABLE, 1069);
  goto placed;
  KIT_LABEL(0x09d1aefc);
  psp_store_u16(reg(R_SP) + AREA_POINT_DRAW_TABLE, 1069);
  goto placed;
  KIT_LABEL(0x09d1af08);
  psp_store_u16(reg(R_SP) + AREA_POINT_DRAW_TABLE, 1069);
  goto placed;
  KIT_LABEL(0x09d1af14);
  psp_store_u16(reg(R_SP) + AREA_POINT_DRAW_TABLE, 1069);
  goto placed;
  KIT_LABEL(0x09d1af20);  // the one selector with the other kind
  psp_store_u16(reg(R_SP) + AREA_POINT_DRAW_TABLE, 1071);
  goto placed;
  KIT_LABEL(0x09d1af2c);
  psp_store_u16(reg(R_SP) + AREA_POINT_DRAW_TABLE, 1069);
  KIT_LABEL(0x09d1af34);  // after the table: place and register it
placed:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_SP), 32);
  KIT_CALL_NOADDR(1, em58_joint2_offset_point);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_SP);
  reg(R_A2) = kit::add(reg(R_SP), 32);
  KIT_CALL_NOADDR(2, eboot::world_object_add);
  psp_store_u8(reg(R_S0) + EM58_MONSTER_LINKED_SLOT, reg(R_V0) & 0xFF);
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1af88 em58_second_world_object_create: a0 = monster; writes the second slot +2009.
// 64-byte frame: template at +0, position at +32, s0 = monster +48, ra +52.
constexpr kit::frame_layout EM58_SECOND_WORLD_OBJECT_CREATE_FRAME{
    64, {{R_RA, 52}, {R_S0, 48}}};
KIT_ENTRIES(em58_second_world_object_create, inner(0x09d1aff8), inner(0x09d1b004),
            inner(0x09d1b010), inner(0x09d1b01c), inner(0x09d1b028), inner(0x09d1b034),
            inner(0x09d1b03c));
KIT_BODY(em58_second_world_object_create) {
  KIT_BEGIN(em58_second_world_object_create);
  KIT_FRAME_OPEN(EM58_SECOND_WORLD_OBJECT_CREATE_FRAME);
  reg(R_S0) = reg(R_A0);
  fill_template(reg(R_SP), reg(R_S0), psp_load_float(EM58_SECOND_OBJECT_RADIUS),
                kit::sext8(psp_load_u8(EM58_SECOND_OBJECT_JOINT + 1)));
  reg(R_V1) = kind_selector();
  psp_store_u16(reg(R_SP) + AREA_POINT_DRAW_TABLE, 1068);
  if (reg(R_V1) < KIND_CASE_COUNT) KIT_JUMP(psp_load_u32(EM58_SECOND_KIND_CASES + 4 * reg(R_V1)));
  goto placed;
  KIT_LABEL(0x09d1aff8);
  psp_store_u16(reg(R_SP) + AREA_POINT_DRAW_TABLE, 1068);
  goto placed;
  KIT_LABEL(0x09d1b004);
  psp_store_u16(reg(R_SP) + AREA_POINT_DRAW_TABLE, 1068);
  goto placed;
  KIT_LABEL(0x09d1b010);
  psp_store_u16(reg(R_SP) + AREA_POINT_DRAW_TABLE, 1068);
  goto placed;
  KIT_LABEL(0x09d1b01c);
  psp_store_u16(reg(R_SP) + AREA_POINT_DRAW_TABLE, 1068);
  goto placed;
  KIT_LABEL(0x09d1b028);  // the one selector with the other kind
  psp_store_u16(reg(R_SP) + AREA_POINT_DRAW_TABLE, 1070);
  goto placed;
  KIT_LABEL(0x09d1b034);
  psp_store_u16(reg(R_SP) + AREA_POINT_DRAW_TABLE, 1068);
  KIT_LABEL(0x09d1b03c);  // after the table: place and register it
placed:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_SP), 32);
  reg(R_A2) = kit::sext8(psp_load_u8(EM58_SECOND_OBJECT_JOINT));
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  psp_store_float(reg(R_SP) + 36, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_SP);
  reg(R_A2) = kit::add(reg(R_SP), 32);
  KIT_CALL_NOADDR(2, eboot::world_object_add);
  psp_store_u8(reg(R_S0) + EM58_MONSTER_SECOND_SLOT, reg(R_V0) & 0xFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b0c0 em58_second_world_object_update: a0 = monster. Keeps the second object under its
// joint at the floor height and frees it once its count has run out.
// 32-byte frame: position at +0, s0 = monster +16, ra +20.
constexpr kit::frame_layout EM58_SECOND_WORLD_OBJECT_UPDATE_FRAME{
    32, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(em58_second_world_object_update) {
  KIT_BEGIN(em58_second_world_object_update);
  KIT_FRAME_OPEN(EM58_SECOND_WORLD_OBJECT_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + EM58_MONSTER_SECOND_SLOT) == 0xFF) goto out;
  reg(R_A1) = reg(R_SP);
  reg(R_A2) = kit::sext8(psp_load_u8(EM58_SECOND_OBJECT_JOINT));
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  psp_store_float(reg(R_SP) + 4, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + EM58_MONSTER_SECOND_SLOT));
  reg(R_A2) = reg(R_SP);
  KIT_CALL_NOADDR(2, eboot::world_object_set_position);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + EM58_MONSTER_SECOND_SLOT));
  KIT_CALL_NOADDR(3, eboot::area_manager_get);
  if ((reg(R_V0) & 0xFFFF) != 0) goto out;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + EM58_MONSTER_SECOND_SLOT));
  KIT_CALL_NOADDR(4, eboot::area_manager_call_a);
  psp_store_u8(reg(R_S0) + EM58_MONSTER_SECOND_SLOT, 0xFF);
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b160 em58_second_world_object_release: a0 = monster.
// 16-byte frame: s0 = monster +0, ra +4.
constexpr kit::frame_layout EM58_SECOND_WORLD_OBJECT_RELEASE_FRAME{
    16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(em58_second_world_object_release) {
  KIT_BEGIN(em58_second_world_object_release);
  KIT_FRAME_OPEN(EM58_SECOND_WORLD_OBJECT_RELEASE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + EM58_MONSTER_SECOND_SLOT) != 0xFF) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + EM58_MONSTER_SECOND_SLOT));
    KIT_CALL_NOADDR(1, eboot::area_manager_call_a);
    psp_store_u8(reg(R_S0) + EM58_MONSTER_SECOND_SLOT, 0xFF);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em58
