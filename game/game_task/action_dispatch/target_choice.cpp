// The target choice of the task overlay's actors: the requested target triple becomes the
// current one and its point is written to an output vector, by a case per target mode (players,
// per-kind points, area corners, routes, directions, point records, slot actors). Runs on the
// game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/action_dispatch/route_data.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/matrix4.h"
#include "game_records/game_sub/task_point_record.h"
#include "game_records/game_task/area_rect.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {


// Jump tables in the overlay's data: by requested mode, by parameter of the kind id tables and
// by parameter of the directions.
constexpr u32 MODE_CASE_COUNT = 14;
constexpr u32 KIND_ID_CASE_COUNT = 6;
constexpr u32 DIRECTION_CASE_COUNT = 12;

constexpr u32 POINT_RECORD_COUNT = 32;
constexpr u32 STATUS_FOLLOWS_CHOICE = 1;

constexpr f32 DEFAULT_COORDINATE = 5000.0f;
constexpr f32 CORNER_HEIGHT = 1000.0f;
constexpr f32 CORNER_NEAR = 0.2f, CORNER_FAR = 0.8f;
constexpr f32 DIRECTION_UNIT = 500.0f;

// The switch routine's guest frame (336 bytes): ra +28, s3 +24, s2 +20, s1 +16, s0 +12, the
// angle triple (halfwords at +0, +4, +8) at ANGLES, its radians at RADIANS, a 4x4 matrix at
// MATRIX and the player offset case's reference point and offset at REFERENCE and OFFSET.
constexpr u32 FRAME = 336;
constexpr u32 ANGLES = 32, RADIANS = 48, MATRIX = 64, REFERENCE = 128, OFFSET = 144;

// The kinds whose route point count is that of the chosen route, not of route 0.
constexpr u32 OWN_COUNT_KINDS[] = {77, 68, 87, 67, 89, 53, 85, 52, 84, 51, 86, 48, 31, 28, 27};

// Offsets of the player offset point by distance class (y, z).
struct Offset {
  f32 height, distance;
};
constexpr Offset OFFSETS[] = {{500.0f, 1000.0f}, {400.0f, 800.0f}, {400.0f, 1500.0f}, {600.0f, 600.0f}};

u32 kind_record(u32 actor) { return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE); }
u32 u16_at(u32 actor, u32 field) { return psp_load_u16(actor + field); }
s32 s16_at(u32 a) { return kit::as_signed(kit::sext16(psp_load_u16(a))); }

void copy3(u32 out, u32 from) { vec::store3(out, vec::load3(from)); }

// The output from point k of the 12-byte points at table.
void point_of(u32 out, u32 table, u32 k) { copy3(out, table + KIND_POINT_SIZE * k); }

// (0, h, d) times the upper-left 3x3 of the frame's matrix, added to base: the output.
void offset_by_matrix(u32 out, vec::Vec3 base, f32 h, f32 d) {
  const u32 m = kit::reg(R_SP) + MATRIX;
  f32 t[3];
  for (u32 j = 0; j < 3; ++j) {
    t[j] = 0.0f * psp_load_float(m + 4 * j) + h * psp_load_float(m + MATRIX4_ROW_1 + 4 * j) + d * psp_load_float(m + MATRIX4_ROW_2 + 4 * j);
  }
  vec::store3(out, {base.x + t[0], base.y + t[1], base.z + t[2]});
}

}  // namespace

// The rotation of the frame's matrix from the radians at RADIANS: identity, then about y, x and z.
#define TARGET_MATRIX_FROM_RADIANS(N)                                                  \
  kit::reg(R_A0) = kit::reg(R_SP) + MATRIX;                                            \
  KIT_CALL_NOADDR(N##1, psp_func_09AB9F60);                                            \
  kit::reg(R_A0) = kit::reg(R_SP) + MATRIX;                                            \
  kit::reg(R_A1) = kit::reg(R_SP) + MATRIX;                                            \
  guest_regs.f[12] = psp_load_float(kit::reg(R_SP) + RADIANS + 4);                     \
  KIT_CALL_NOADDR(N##2, matrix_rotate_y);                                              \
  kit::reg(R_A0) = kit::reg(R_SP) + MATRIX;                                            \
  kit::reg(R_A1) = kit::reg(R_SP) + MATRIX;                                            \
  guest_regs.f[12] = psp_load_float(kit::reg(R_SP) + RADIANS);                         \
  KIT_CALL_NOADDR(N##3, matrix_rotate_x);                                              \
  kit::reg(R_A0) = kit::reg(R_SP) + MATRIX;                                            \
  kit::reg(R_A1) = kit::reg(R_SP) + MATRIX;                                            \
  guest_regs.f[12] = psp_load_float(kit::reg(R_SP) + RADIANS + 8);                     \
  KIT_CALL_NOADDR(N##4, matrix_rotate_z)

// v0 = actor_id_switch(actor, the kind's point table), then the default point.
#define TARGET_DEFAULT_FROM_POINT_TABLE(N)                                             \
  kit::reg(R_A0) = kit::reg(R_S2);                                                     \
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + KIND_TARGET_DATA_POINTS);                  \
  KIT_CALL_NOADDR(N, actor_id_switch);                                                 \
  goto default_point

// a0 = actor, a1 = output vector (x, y, z); no result. The cases run in this frame with s0 =
// the KindTargetData, s1 = the output, s2 = the actor, and leave through the common ending.
// 0x09ab9070 actor_target_choice_switch
constexpr kit::frame_layout ACTOR_TARGET_CHOICE_SWITCH_FRAME{
    FRAME, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(actor_target_choice_switch, inner(0x09ab90f8), inner(0x09ab9184), inner(0x09ab91c4), inner(0x09ab9200),
            inner(0x09ab924c), inner(0x09ab93d0), inner(0x09ab9428), inner(0x09ab947c), inner(0x09ab94d0),
            inner(0x09ab94f0), inner(0x09ab9570), inner(0x09ab959c), inner(0x09ab95ac), inner(0x09ab95c0),
            inner(0x09ab95d0), inner(0x09ab95e4), inner(0x09ab95f4), inner(0x09ab9608), inner(0x09ab9618),
            inner(0x09ab9628), inner(0x09ab962c), inner(0x09ab97b8), inner(0x09ab9840), inner(0x09ab9854),
            inner(0x09ab9870), inner(0x09ab9a64), inner(0x09ab9c58), inner(0x09ab9d18), inner(0x09ab9d1c));
KIT_BODY(actor_target_choice_switch) {
  KIT_BEGIN(actor_target_choice_switch);
  KIT_FRAME_OPEN(ACTOR_TARGET_CHOICE_SWITCH_FRAME);
  kit::reg(R_S2) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S0) = psp_load_u32(kind_record(kit::reg(R_S2)) + ACTOR_KIND_PARAMS_TABLE_SET);
  psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_CURRENT_MODE, u16_at(kit::reg(R_S2), GAME_ACTOR_REQUEST_MODE));
  psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_CURRENT_PARAM, u16_at(kit::reg(R_S2), GAME_ACTOR_REQUEST_PARAM));
  psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_CURRENT_INDEX, u16_at(kit::reg(R_S2), GAME_ACTOR_REQUEST_INDEX));
  kit::reg(R_V0) = u16_at(kit::reg(R_S2), GAME_ACTOR_REQUEST_MODE);
  if (kit::reg(R_V0) >= MODE_CASE_COUNT) goto choice_end;
  KIT_JUMP(psp_load_u32(TARGET_CHOICE_MODE_CASES + 4 * kit::reg(R_V0)));

  KIT_LABEL(0x09ab90f8);  // actor_target_player_slot
  if (u16_at(kit::reg(R_S2), GAME_ACTOR_CURRENT_PARAM) != 0) goto choice_end;
  if (u16_at(kit::reg(R_S2), GAME_ACTOR_CURRENT_INDEX) == NO_PLAYER_SLOT) goto no_target;
  if (psp_load_u8(kit::reg(R_S2) + GAME_ACTOR_STATUS) == STATUS_FOLLOWS_CHOICE &&
      psp_load_u8(kit::reg(R_S2) + GAME_ACTOR_CHOSEN_PLAYER) != NO_PLAYER_SLOT) {
    const u32 slot = psp_load_u8(kit::reg(R_S2) + GAME_ACTOR_CHOSEN_PLAYER) & 0x0F;
    psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_REQUEST_INDEX, slot);
    psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_CURRENT_INDEX, slot);
  }
  psp_store_u8(kit::reg(R_S2) + GAME_ACTOR_TARGET_PLAYER, u16_at(kit::reg(R_S2), GAME_ACTOR_REQUEST_INDEX));
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S2) + GAME_ACTOR_TARGET_PLAYER);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  psp_store_u32(kit::reg(R_S2) + GAME_ACTOR_TARGET_OBJECT, kit::reg(R_V0));
  goto slot_position;

  KIT_LABEL(0x09ab9184);  // actor_target_kind_id_switch: v0 = the id table entry's pointer
  kit::reg(R_A0) = kit::reg(R_S2);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + 4 * u16_at(kit::reg(R_S2), GAME_ACTOR_REQUEST_PARAM));
  KIT_CALL_NOADDR(2, actor_id_switch);
  kit::reg(R_V1) = u16_at(kit::reg(R_S2), GAME_ACTOR_REQUEST_PARAM);
  if (kit::reg(R_V1) >= KIND_ID_CASE_COUNT) goto choice_end;
  KIT_JUMP(psp_load_u32(TARGET_CHOICE_KIND_ID_CASES + 4 * kit::reg(R_V1)));

default_point:
  KIT_LABEL(0x09ab91c4);  // actor_target_default_point
  if (kit::reg(R_V0) != 0) {
    copy3(kit::reg(R_S1), kit::reg(R_V0));
  } else {
    vec::store3(kit::reg(R_S1), {DEFAULT_COORDINATE, psp_load_float(kit::reg(R_S2) + GAME_ACTOR_POSITION_Y),
                                 DEFAULT_COORDINATE});
  }
  goto choice_end;

  KIT_LABEL(0x09ab9200);  // actor_target_id_point_list
  if (kit::reg(R_V0) != 0) {
    point_of(kit::reg(R_S1), kit::reg(R_V0), u16_at(kit::reg(R_S2), GAME_ACTOR_REQUEST_INDEX));
  } else {
    vec::store3(kit::reg(R_S1), {DEFAULT_COORDINATE, 0.0f, DEFAULT_COORDINATE});
  }
  goto choice_end;

  KIT_LABEL(0x09ab924c);  // actor_target_area_corner
  psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_CURRENT_INDEX, u16_at(kit::reg(R_S2), GAME_ACTOR_REQUEST_INDEX));
  if (kit::reg(R_V0) != 0) {
    point_of(kit::reg(R_S1), kit::reg(R_V0), u16_at(kit::reg(R_S2), GAME_ACTOR_REQUEST_INDEX));
  } else {
    const u32 r = AREA_RECTS + AREA_RECT_SIZE * u16_at(kit::reg(R_S2), GAME_ACTOR_AREA);
    const f32 x = psp_load_float(r + AREA_RECT_EXTENT_X), z = psp_load_float(r + AREA_RECT_EXTENT_Z);
    const f32 y = CORNER_HEIGHT + psp_load_float(r + AREA_RECT_BASE);
    const u32 k = u16_at(kit::reg(R_S2), GAME_ACTOR_REQUEST_INDEX);
    const f32 fx = (k == 0 || k == 1) ? CORNER_NEAR : CORNER_FAR;
    const f32 fz = (k == 1 || k == 2) ? CORNER_FAR : CORNER_NEAR;
    vec::store3(kit::reg(R_S1), {fx * x, y, fz * z});
  }
  goto choice_end;

  KIT_LABEL(0x09ab93d0);  // actor_target_id_point_or_default (first of three)
  psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_CURRENT_INDEX, u16_at(kit::reg(R_S2), GAME_ACTOR_REQUEST_INDEX));
  goto point_or_default;
  KIT_LABEL(0x09ab9428);  // actor_target_id_point_or_default (second)
  goto point_or_default;
  KIT_LABEL(0x09ab947c);  // actor_target_id_point_or_default (third)
point_or_default:
  if (kit::reg(R_V0) != 0) {
    point_of(kit::reg(R_S1), kit::reg(R_V0), u16_at(kit::reg(R_S2), GAME_ACTOR_REQUEST_INDEX));
    goto choice_end;
  }
  psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_REQUEST_PARAM, 0);
  psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_CURRENT_PARAM, 0);
  TARGET_DEFAULT_FROM_POINT_TABLE(3);

  KIT_LABEL(0x09ab94d0);  // actor_target_area_route: the output is not written
  psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_DESTINATION_AREA, u16_at(kit::reg(R_S2), GAME_ACTOR_REQUEST_INDEX));
  kit::reg(R_A0) = kit::reg(R_S2);
  KIT_CALL_NOADDR(4, actor_area_route_search);
  psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_REQUEST_PARAM, u16_at(kit::reg(R_S2), GAME_ACTOR_ROUTE_TARGET_AREA));
  psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_REQUEST_INDEX, u16_at(kit::reg(R_S2), GAME_ACTOR_DESTINATION_AREA));
  goto choice_end;

  KIT_LABEL(0x09ab94f0);  // actor_target_kind_point
  point_of(kit::reg(R_S1), psp_load_u32(kind_record(kit::reg(R_S2)) + ACTOR_KIND_PARAMS_POINTS),
           u16_at(kit::reg(R_S2), GAME_ACTOR_CURRENT_INDEX));
  goto choice_end;

  KIT_LABEL(0x09ab9570);  // actor_target_direction_switch: a larger parameter keeps f1 and v1
  kit::reg(R_V0) = u16_at(kit::reg(R_S2), GAME_ACTOR_CURRENT_PARAM);
  if (kit::reg(R_V0) < DIRECTION_CASE_COUNT) KIT_JUMP(psp_load_u32(TARGET_CHOICE_DIRECTION_CASES + 4 * kit::reg(R_V0)));
  goto direction_join;

  // The directions: the distance factor in f1, the angle offset in v1.
  KIT_LABEL(0x09ab959c);
  guest_regs.f[1] = 1.0f;
  kit::reg(R_V1) = 0;
  goto direction_join;
  KIT_LABEL(0x09ab95ac);
  guest_regs.f[1] = 1.0f;
  kit::reg(R_V1) = 0xC000;
  goto direction_join;
  KIT_LABEL(0x09ab95c0);
  guest_regs.f[1] = 1.0f;
  kit::reg(R_V1) = 0x4000;
  goto direction_join;
  KIT_LABEL(0x09ab95d0);
  guest_regs.f[1] = 1.0f;
  kit::reg(R_V1) = 0x8000;
  goto direction_join;
  KIT_LABEL(0x09ab95e4);
  guest_regs.f[1] = 2.0f;
  kit::reg(R_V1) = 0;
  goto direction_join;
  KIT_LABEL(0x09ab95f4);
  guest_regs.f[1] = 2.0f;
  kit::reg(R_V1) = 0xC000;
  goto direction_join;
  KIT_LABEL(0x09ab9608);
  guest_regs.f[1] = 2.0f;
  kit::reg(R_V1) = 0x4000;
  goto direction_join;
  KIT_LABEL(0x09ab9618);
  guest_regs.f[1] = 2.0f;
  kit::reg(R_V1) = 0x8000;
direction_join:
  KIT_LABEL(0x09ab9628);  // the join: the unit of the distance
  guest_regs.f[0] = DIRECTION_UNIT;
  KIT_LABEL(0x09ab962c);  // d = f1 x 500.0 at the angle yaw + v1, about y
  guest_regs.f[1] = guest_regs.f[1] * guest_regs.f[0];
  psp_store_float(kit::reg(R_SP) + RADIANS, 0.0f);
  psp_store_float(kit::reg(R_SP) + RADIANS + 4,
                  static_cast<f32>(kit::add(psp_load_u32(kit::reg(R_S2) + GAME_ACTOR_YAW), kit::reg(R_V1)) & 0xFFFF) *
                      vec::ANGLE_UNIT);
  psp_store_float(kit::reg(R_SP) + RADIANS + 8, 0.0f);
  psp_store_float(kit::reg(R_SP) + OFFSET, guest_regs.f[1]);
  TARGET_MATRIX_FROM_RADIANS(5);
  offset_by_matrix(kit::reg(R_S1), vec::load3(kit::reg(R_S2) + GAME_ACTOR_POSITION), 0.0f,
                   psp_load_float(kit::reg(R_SP) + OFFSET));
  goto choice_end;

  KIT_LABEL(0x09ab97b8);  // actor_target_point_record
  {
    const u32 table = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
    if (kit::sext8(psp_load_u8(table + TASK_ACTOR_SLOTS_EFFECT_COUNT)) == 0) goto record_fallback;
    for (u32 i = 0; i < POINT_RECORD_COUNT; ++i) {
      const u32 r = psp_load_u32(table + TASK_ACTOR_SLOTS_EFFECTS + 4 * i);
      if (r != 0 && psp_load_u8(r + TASK_POINT_RECORD_PLAYER) == u16_at(kit::reg(R_S2), GAME_ACTOR_CURRENT_PARAM) &&
          psp_load_u8(r + TASK_POINT_RECORD_SERIAL) == u16_at(kit::reg(R_S2), GAME_ACTOR_CURRENT_INDEX)) {
        copy3(kit::reg(R_S1), r);
        goto choice_end;
      }
    }
  }
record_fallback:
  KIT_LABEL(0x09ab9840);  // no record: the default point of the kind's point table
  TARGET_DEFAULT_FROM_POINT_TABLE(6);

  KIT_LABEL(0x09ab9854);  // actor_target_stored_point
  copy3(kit::reg(R_S1), kit::reg(R_S2) + GAME_ACTOR_STORED_POINT);
  goto choice_end;

  KIT_LABEL(0x09ab9870);  // actor_target_route_point: point +1294 of route +1292
  kit::reg(R_A0) = kit::reg(R_S2);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + KIND_TARGET_DATA_ROUTES);
  kit::reg(R_A2) = kit::sext16(u16_at(kit::reg(R_S2), GAME_ACTOR_AREA));
  KIT_CALL_NOADDR(7, area_table_lookup);
  {
    const u32 e = kit::reg(R_V0);
    if (e == 0) goto route_fallback;
    const u32 base = psp_load_u32(e + ID_TABLE_ENTRY_POINTER);
    if (base == 0) goto route_fallback;
    const u32 r = u16_at(kit::reg(R_S2), GAME_ACTOR_CURRENT_PARAM);
    if (!(kit::as_signed(r) < s16_at(e + ID_TABLE_ENTRY_COUNT))) goto route_fallback;
    const u32 pts = psp_load_u32(base + ROUTE_ENTRY_SIZE * r + ROUTE_ENTRY_POINTS);
    if (pts == 0) goto route_fallback;
    const u32 kind = psp_load_u8(kit::reg(R_S2) + GAME_ACTOR_KIND_BYTE);
    bool own = false;
    for (const u32 k : OWN_COUNT_KINDS) own = own || kind == k;
    const s32 n = s16_at(own ? base + ROUTE_ENTRY_SIZE * r + ROUTE_ENTRY_POINT_COUNT : base + ROUTE_ENTRY_POINT_COUNT);
    // A route without points has none to read: the default point, as for a missing route.
    if (n <= 0) goto route_fallback;
    if (!(kit::as_signed(u16_at(kit::reg(R_S2), GAME_ACTOR_CURRENT_INDEX)) < n)) {
      psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_CURRENT_INDEX, kit::sub(static_cast<u32>(n), 1));
    }
    for (u32 c = 0; c < 3; ++c) {
      psp_store_float(kit::reg(R_S1) + 4 * c,
                      psp_load_float(pts + ROUTE_POINT_SIZE * u16_at(kit::reg(R_S2), GAME_ACTOR_CURRENT_INDEX) + 4 * c));
    }
    psp_store_u8(kit::reg(R_S2) + GAME_ACTOR_ROUTE_INDEX, u16_at(kit::reg(R_S2), GAME_ACTOR_CURRENT_PARAM));
    psp_store_u8(kit::reg(R_S2) + GAME_ACTOR_ROUTE_POINT, u16_at(kit::reg(R_S2), GAME_ACTOR_CURRENT_INDEX));
    goto choice_end;
  }
route_fallback:
  TARGET_DEFAULT_FROM_POINT_TABLE(8);

  KIT_LABEL(0x09ab9a64);  // actor_target_player_offset_point
  psp_store_u8(kit::reg(R_S2) + GAME_ACTOR_TARGET_PLAYER, u16_at(kit::reg(R_S2), GAME_ACTOR_CURRENT_PARAM));
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S2) + GAME_ACTOR_TARGET_PLAYER);
  KIT_CALL_NOADDR(9, eboot::player_table_get);
  psp_store_u32(kit::reg(R_S2) + GAME_ACTOR_TARGET_OBJECT, kit::reg(R_V0));
  if (kit::reg(R_V0) == 0) goto choice_end;
  kit::reg(R_S3) = psp_load_u16(kit::reg(R_V0) + PLAYER_CHARACTER_GROUND_REF2);  // the zone lives in s3
  kit::reg(R_A0) = kit::reg(R_S2);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + KIND_TARGET_DATA_POINTS);
  KIT_CALL_NOADDR(10, actor_id_switch);
  psp_store_u32(kit::reg(R_SP) + REFERENCE, kit::reg(R_V0));  // the points, until the entry is known
  kit::reg(R_A0) = kit::reg(R_S2);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + KIND_TARGET_DATA_POINTS);
  kit::reg(R_A2) = kit::sext16(u16_at(kit::reg(R_S2), GAME_ACTOR_AREA));
  KIT_CALL_NOADDR(11, area_table_lookup);
  // A table without the entry or without points has no reference point: the output stays.
  if (kit::reg(R_V0) == 0 || psp_load_u32(kit::reg(R_SP) + REFERENCE) == 0) goto choice_end;
  if (!(kit::as_signed(kit::reg(R_S3)) < s16_at(kit::reg(R_V0) + ID_TABLE_ENTRY_COUNT))) kit::reg(R_S3) = 0;
  copy3(kit::reg(R_SP) + REFERENCE, psp_load_u32(kit::reg(R_SP) + REFERENCE) + KIND_POINT_SIZE * kit::reg(R_S3));
  kit::reg(R_A0) = kit::reg(R_S2);
  kit::reg(R_A1) = kit::reg(R_SP) + REFERENCE;
  kit::reg(R_A2) = kit::reg(R_S2) + GAME_ACTOR_POSITION;
  KIT_CALL_NOADDR(12, yaw_between_points);
  psp_store_u32(kit::reg(R_SP) + ANGLES, 0);
  psp_store_u32(kit::reg(R_SP) + ANGLES + 4, kit::reg(R_V0) & 0xFFFF);
  psp_store_u32(kit::reg(R_SP) + ANGLES + 8, 0);
  {
    // Distance classes past the table leave the frame's offset words as they were.
    const u32 k = u16_at(kit::reg(R_S2), GAME_ACTOR_CURRENT_INDEX);
    if (k < 4) {
      psp_store_float(kit::reg(R_SP) + OFFSET + 4, OFFSETS[k].height);
      psp_store_float(kit::reg(R_SP) + OFFSET + 8, OFFSETS[k].distance);
    }
  }
  kit::reg(R_A0) = kit::reg(R_SP) + RADIANS;
  kit::reg(R_A1) = kit::reg(R_SP) + ANGLES;
  KIT_CALL_NOADDR(13, angles16_to_radians);
  TARGET_MATRIX_FROM_RADIANS(14);
  offset_by_matrix(kit::reg(R_S1), vec::load3(kit::reg(R_SP) + REFERENCE), psp_load_float(kit::reg(R_SP) + OFFSET + 4),
                   psp_load_float(kit::reg(R_SP) + OFFSET + 8));
  goto choice_end;

  KIT_LABEL(0x09ab9c58);  // actor_target_slot_actor: an actor of the task's slot array
  if (u16_at(kit::reg(R_S2), GAME_ACTOR_CURRENT_PARAM) != 0) goto choice_end;
  if (u16_at(kit::reg(R_S2), GAME_ACTOR_CURRENT_INDEX) == NO_PLAYER_SLOT) goto no_target;
  if (psp_load_u8(kit::reg(R_S2) + GAME_ACTOR_STATUS) == STATUS_FOLLOWS_CHOICE &&
      psp_load_u8(kit::reg(R_S2) + GAME_ACTOR_CHOSEN_PLAYER) != NO_PLAYER_SLOT) {
    const u32 slot = psp_load_u8(kit::reg(R_S2) + GAME_ACTOR_CHOSEN_PLAYER) % TASK_ACTOR_SLOTS_COUNT;
    psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_REQUEST_INDEX, slot);
    psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_CURRENT_INDEX, slot);
  }
  {
    const u32 s = u16_at(kit::reg(R_S2), GAME_ACTOR_REQUEST_INDEX) & 0xFF;
    psp_store_u8(kit::reg(R_S2) + GAME_ACTOR_TARGET_PLAYER, s);
    const u32 t = s >= TASK_ACTOR_SLOTS_COUNT
                      ? 0
                      : psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * s);
    if (t == 0) {
      psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_CURRENT_INDEX, NO_PLAYER_SLOT);
      goto no_target;
    }
    psp_store_u32(kit::reg(R_S2) + GAME_ACTOR_TARGET_OBJECT, t);
  }
slot_position:
  kit::reg(R_A0) = kit::reg(R_S2);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S2) + GAME_ACTOR_TARGET_PLAYER);
  kit::reg(R_A2) = kit::reg(R_S1);
  kit::reg(R_A3) = 0;
  KIT_CALL_NOADDR(15, target_slot_position_get);
  goto choice_end;

no_target:
  psp_store_u8(kit::reg(R_S2) + GAME_ACTOR_TARGET_PLAYER, NO_PLAYER_SLOT);
  psp_store_u32(kit::reg(R_S2) + GAME_ACTOR_TARGET_OBJECT, 0);
choice_end:
  KIT_LABEL(0x09ab9d18);  // actor_target_choice_end: the requested mode
  kit::reg(R_V0) = u16_at(kit::reg(R_S2), GAME_ACTOR_REQUEST_MODE);
  KIT_LABEL(0x09ab9d1c);  // actor_target_choice_store: the current triple with mode v0
  psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_CURRENT_MODE, kit::reg(R_V0));
  psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_CURRENT_PARAM, u16_at(kit::reg(R_S2), GAME_ACTOR_REQUEST_PARAM));
  psp_store_u16(kit::reg(R_S2) + GAME_ACTOR_CURRENT_INDEX, u16_at(kit::reg(R_S2), GAME_ACTOR_REQUEST_INDEX));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
