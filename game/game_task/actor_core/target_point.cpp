// The target resolver: the actor's target triple (+1290 kind, +1292 selector, +1294 index) made
// into a point through the handlers that the kind's jump table names, with the saved copy of
// the triple refreshed before and after.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/matrix4.h"
#include "game_records/game_sub/task_point_record.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/route_entry.h"
#include "game_records/game_task/route_point.h"

namespace game::game_task {
namespace {

using vec::Vec3;

constexpr u32 OBJECT_TABLES = 6;
constexpr u32 AROUND_ROWS = 12;
// Three packed floats with no fourth component, unlike the 16-byte vectors kept in the frame.
constexpr u32 POINT_SIZE = 12;
// Used for x and z when a lookup gives no point array.
constexpr f32 FAR = 5000.0f;
constexpr f32 AROUND_DISTANCE = 500.0f;
// The bit patterns fix the exact floats that scale a rectangle's extents.
constexpr f32 CORNER_NEAR = std::bit_cast<f32>(0x3E4CCCCDu);  // 0.2
constexpr f32 CORNER_FAR = std::bit_cast<f32>(0x3F4CCCCDu);   // 0.8
constexpr f32 CORNER_HEIGHT = 1000.0f;

// The frame: a 4x4 matrix at +0, the anchor vector at +64, three angle words at +80, their
// radians at +96, the anchor's point index at +112; s2 at +144, s1 at +148, s0 at +152, ra at
// +156.
constexpr u32 FRAME = 160;
// Offsets from sp. The matrix takes 64 bytes, and the vectors after it start on 16-byte steps.
constexpr u32 F_MATRIX = 0, F_ANCHOR = 64, F_ANGLES = 80, F_RADIANS = 96, F_POINT_INDEX = 112;

// Follows the kind's row to its table set. Word 0 is the default object table, the first
// OBJECT_TABLES words are picked by selector, and the routes pointer is read from the same block.
u32 table_set(u32 actor) {
  return psp_load_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) +
                      ACTOR_KIND_PARAMS_TABLE_SET);
}
// The index is read from the actor at each use and not cached, so a handler that clamps or resets
// it changes what later steps and the finish see.
u32 index_of(u32 actor) { return psp_load_u16(actor + GAME_ACTOR_CURRENT_INDEX); }
u32 selector_of(u32 actor) { return psp_load_u16(actor + GAME_ACTOR_CURRENT_PARAM); }
// The player byte and the object pointer are cleared together, so no old object stays behind
// without its player.
void clear_target_player(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_TARGET_PLAYER, TARGET_NONE);
  psp_store_u32(actor + GAME_ACTOR_TARGET_OBJECT, 0);
}
// Point `index` of an array of 12-byte points to the output vector.
void copy_point(u32 out, u32 array, u32 index) { vec::store3(out, vec::load3(array + POINT_SIZE * index)); }

// The offset of the near-player point by the target index (other indices: no offset).
Vec3 near_player_offset(u32 index) {
  // x is 0 in each row, so the turned point lies above the anchor and out along the turned z axis.
  // Index 1 gives 400 up and 800 out.
  if (index == 0) return {0.0f, 500.0f, 1000.0f};
  if (index == 1) return {0.0f, 400.0f, 800.0f};
  if (index == 2) return {0.0f, 400.0f, 1500.0f};
  if (index == 3) return {0.0f, 600.0f, 600.0f};
  return {0.0f, 0.0f, 0.0f};
}

}  // namespace

// 0x09ad10a0 actor_resolve_target_point: a0 = actor, a1 = output vector. The handlers run in
// this frame with s0 = the output, s1 = the actor, s2 = the kind's table set, and end in the
// finish 0x09ad1b84.
constexpr kit::frame_layout ACTOR_RESOLVE_TARGET_POINT_FRAME{
    FRAME, {{R_RA, 156}, {R_S0, 152}, {R_S1, 148}, {R_S2, 144}}};
// Jump tables reach the handlers by these addresses, and each one listed has its KIT_LABEL in the
// body. Keep the two in step when a handler is added or moved.
KIT_ENTRIES(actor_resolve_target_point, inner(0x09ad1128), inner(0x09ad1188), inner(0x09ad11c8),
            inner(0x09ad1204), inner(0x09ad1250), inner(0x09ad13cc), inner(0x09ad1404), inner(0x09ad1418),
            inner(0x09ad1498), inner(0x09ad14c4), inner(0x09ad14d4), inner(0x09ad14e8), inner(0x09ad14f8),
            inner(0x09ad150c), inner(0x09ad151c), inner(0x09ad1530), inner(0x09ad1540), inner(0x09ad1550),
            inner(0x09ad1554), inner(0x09ad16e0), inner(0x09ad1714), inner(0x09ad1780), inner(0x09ad1784),
            inner(0x09ad1794), inner(0x09ad17b0), inner(0x09ad18c4), inner(0x09ad1ad8), inner(0x09ad1af4),
            inner(0x09ad1b84), inner(0x09ad1b88));
KIT_BODY(actor_resolve_target_point) {
  KIT_BEGIN(actor_resolve_target_point);
  KIT_FRAME_OPEN(ACTOR_RESOLVE_TARGET_POINT_FRAME);
  // Both arguments move to saved registers before the first jump, because the handlers find the
  // output, actor and table set there and the calls they make may overwrite a0 and a1.
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = table_set(reg(R_S1));
  // The first copy is taken before dispatch, so the functions called by a handler already see the
  // current triple. The finish repeats it because a handler may change the index.
  psp_store_u16(reg(R_S1) + GAME_ACTOR_REQUEST_MODE, psp_load_u16(reg(R_S1) + GAME_ACTOR_CURRENT_MODE));
  psp_store_u16(reg(R_S1) + GAME_ACTOR_REQUEST_PARAM, selector_of(reg(R_S1)));
  psp_store_u16(reg(R_S1) + GAME_ACTOR_REQUEST_INDEX, index_of(reg(R_S1)));
  reg(R_V1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_CURRENT_MODE);
  // A kind past the table must not index it. v1 already holds the kind here, which is what
  // finish_kind expects.
  if (reg(R_V1) >= TARGET_KIND_COUNT) goto finish_kind;
  KIT_JUMP(psp_load_u32(TARGET_POINT_KIND_HANDLERS + 4 * reg(R_V1)));

  KIT_LABEL(0x09ad1128);  // target_point_player
  // A selector other than 0 leaves both the target player and the output untouched.
  if (selector_of(reg(R_S1)) != 0) goto finish;
  if (index_of(reg(R_S1)) == TARGET_NONE) {
    clear_target_player(reg(R_S1));
    goto finish;
  }
  // The field is a byte, so just the low 8 bits of the index are kept, while the lookup below
  // receives all 16.
  psp_store_u8(reg(R_S1) + GAME_ACTOR_TARGET_PLAYER, index_of(reg(R_S1)));
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = index_of(reg(R_S1));
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  psp_store_u32(reg(R_S1) + GAME_ACTOR_TARGET_OBJECT, reg(R_V0));
  // The position itself comes from the tail shared with the list handler, which works from the
  // player byte just stored.
  goto scan_position;

  KIT_LABEL(0x09ad1188);  // target_point_area_object
  // This bound covers two reads by selector: the object table in the table set and the handler in
  // OBJECT_HANDLERS.
  if (selector_of(reg(R_S1)) >= OBJECT_TABLES) goto finish;
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u32(reg(R_S2) + 4 * selector_of(reg(R_S1)));
  KIT_CALL_NOADDR(2, actor_id_switch);
  // The handler takes the point array from v0, so nothing between the call and this jump may
  // disturb it.
  KIT_JUMP(psp_load_u32(OBJECT_HANDLERS + 4 * selector_of(reg(R_S1))));

  KIT_LABEL(0x09ad11c8);  // target_point_from_object: v0 = the area's point array
from_object:
  if (reg(R_V0) != 0) {
    copy_point(reg(R_S0), reg(R_V0), 0);
  } else {
    vec::store3(reg(R_S0), {FAR, psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y), FAR});
  }
  goto finish;

  KIT_LABEL(0x09ad1204);  // target_point_from_array
  if (reg(R_V0) != 0) {
    copy_point(reg(R_S0), reg(R_V0), index_of(reg(R_S1)));
  } else {
    vec::store3(reg(R_S0), {FAR, 0.0f, FAR});
  }
  goto finish;

  KIT_LABEL(0x09ad1250);  // target_point_area_corner: the rectangle's corners in turn
  if (reg(R_V0) != 0) {
    copy_point(reg(R_S0), reg(R_V0), index_of(reg(R_S1)));
  } else {
    // Without an array the corner is worked out from the area's rectangle, with the height 1000
    // above its base.
    const u32 rect = AREA_RECTS + AREA_RECT_SIZE * psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
    const f32 x = psp_load_float(rect + AREA_RECT_EXTENT_X);
    const f32 z = psp_load_float(rect + AREA_RECT_EXTENT_Z);
    const f32 y = psp_load_float(rect + AREA_RECT_BASE) + CORNER_HEIGHT;
    const u32 corner = index_of(reg(R_S1));
    // The factors for x and z are 0.2 and 0.2 for index 0, 0.2 and 0.8 for 1, 0.8 and 0.8 for 2,
    // and 0.8 and 0.2 for the rest, so indices 0 to 3 go round the rectangle. With extents 1000
    // and 500, index 1 gives x 200 and z 400.
    const f32 fx = corner == 0 || corner == 1 ? CORNER_NEAR : CORNER_FAR;
    const f32 fz = corner == 1 || corner == 2 ? CORNER_FAR : CORNER_NEAR;
    vec::store3(reg(R_S0), {fx * x, y, fz * z});
  }
  goto finish;

  KIT_LABEL(0x09ad13cc);  // target_point_array_or_kind_object
  if (reg(R_V0) != 0) {
    copy_point(reg(R_S0), reg(R_V0), index_of(reg(R_S1)));
    goto finish;
  }
  // Without an array the search starts again with the default object table, and the first point
  // found there is used, no longer the indexed one.
  reg(R_A1) = psp_load_u32(reg(R_S2));
  goto object_by_list;

  KIT_LABEL(0x09ad1404);  // target_record_selection
  // This kind yields no point: selector and index are taken as two area numbers and stored for
  // other code to use.
  psp_store_u16(reg(R_S1) + GAME_ACTOR_ROUTE_TARGET_AREA, selector_of(reg(R_S1)));
  psp_store_u16(reg(R_S1) + GAME_ACTOR_DESTINATION_AREA, index_of(reg(R_S1)));
  goto finish;

  KIT_LABEL(0x09ad1418);  // target_point_kind_points
  copy_point(reg(R_S0),
             psp_load_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE) +
                          ACTOR_KIND_PARAMS_POINTS),
             index_of(reg(R_S1)));
  goto finish;

  KIT_LABEL(0x09ad1498);  // target_point_around_actor
  // Selectors past the table have no row: no point (the game's code would run on with the
  // multiplier and offset of whatever ran before).
  if (selector_of(reg(R_S1)) >= AROUND_ROWS) goto finish;
  // Each row loads f1 and v1 and then meets the others at join, so both must be set on every path
  // that gets there.
  KIT_JUMP(psp_load_u32(AROUND_HANDLERS + 4 * selector_of(reg(R_S1))));
  // The rows: f1 the multiplier of 500, v1 the angle offset from the yaw.
  KIT_LABEL(0x09ad14c4);  // around_actor_ahead_near
  // The multiplier 1.0 gives a distance of 500, and 2.0 in the far rows gives 1000.
  guest_regs.f[1] = 1.0f;
  reg(R_V1) = 0;
  goto join;
  KIT_LABEL(0x09ad14d4);  // around_actor_three_quarter_turn_near
  guest_regs.f[1] = 1.0f;
  // Angles are 16-bit with 0x10000 as a full turn, so 0xC000 is three quarters, 0x4000 one quarter
  // and 0x8000 a half.
  reg(R_V1) = 0xC000;
  goto join;
  KIT_LABEL(0x09ad14e8);  // around_actor_quarter_turn_near
  guest_regs.f[1] = 1.0f;
  reg(R_V1) = 0x4000;
  goto join;
  KIT_LABEL(0x09ad14f8);  // around_actor_half_turn_near
  guest_regs.f[1] = 1.0f;
  reg(R_V1) = 0x8000;
  goto join;
  KIT_LABEL(0x09ad150c);  // around_actor_ahead_far
  guest_regs.f[1] = 2.0f;
  reg(R_V1) = 0;
  goto join;
  KIT_LABEL(0x09ad151c);  // around_actor_three_quarter_turn_far
  guest_regs.f[1] = 2.0f;
  reg(R_V1) = 0xC000;
  goto join;
  KIT_LABEL(0x09ad1530);  // around_actor_quarter_turn_far
  guest_regs.f[1] = 2.0f;
  reg(R_V1) = 0x4000;
  goto join;
  KIT_LABEL(0x09ad1540);  // around_actor_half_turn_far
  guest_regs.f[1] = 2.0f;
  reg(R_V1) = 0x8000;
join:
  KIT_LABEL(0x09ad1550);  // around_actor_join
  reg(R_A1) = reg(R_V1) & 0xFFFF;
  // A separate entry below the mask: whoever jumps here must have the angle offset in a1 and the
  // multiplier in f1.
  KIT_LABEL(0x09ad1554);  // around_actor_point: (0, 0, d) turned by the yaw plus a1
  {
    const f32 d = guest_regs.f[1] * AROUND_DISTANCE;
    // With a yaw of 0 and an offset of 0x4000 the sine is 1 and the cosine 0, so the near point is
    // the actor's position plus 500 on x.
    const f32 theta = vec::angle_radians(psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW) + reg(R_A1));
    const Vec3 at = vec::load3(reg(R_S1) + GAME_ACTOR_POSITION);
    // The height is the actor's own. Adding 0.0 still has an effect on one value, turning -0.0
    // into 0.0.
    vec::store3(reg(R_S0), {at.x + d * vec::vsin(theta), at.y + 0.0f, at.z + d * vec::vcos(theta)});
  }
  goto finish;

  KIT_LABEL(0x09ad16e0);  // target_point_field_effect: the effect keyed by selector and index
  reg(R_T1) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
  // With no effects registered the scan is skipped and the key bytes keep their earlier values.
  if (psp_load_u8(reg(R_T1) + TASK_ACTOR_SLOTS_EFFECT_COUNT) == 0) goto kind_object;
  psp_store_u8(reg(R_S1) + GAME_ACTOR_EFFECT_KEY_1, selector_of(reg(R_S1)));
  psp_store_u8(reg(R_S1) + GAME_ACTOR_EFFECT_KEY_2, index_of(reg(R_S1)));
  reg(R_T0) = 0;
  KIT_LABEL(0x09ad1714);  // target_point_field_effect_scan: t0 the slot, t1 the registry
  // The slot and registry stay in t0 and t1 because the label above is an entry of its own that
  // expects them there. Empty slots are passed over.
  for (; reg(R_T0) < TASK_ACTOR_SLOTS_LIST_SLOTS; reg(R_T0) = reg(R_T0) + 1) {
    const u32 e = psp_load_u32(reg(R_T1) + TASK_ACTOR_SLOTS_EFFECTS + 4 * reg(R_T0));
    // The record's fields are bytes but are compared with the full 16-bit selector and index, so a
    // selector or index above 255 matches no effect.
    if (e != 0 && psp_load_u8(e + TASK_POINT_RECORD_PLAYER) == selector_of(reg(R_S1)) &&
        psp_load_u8(e + TASK_POINT_RECORD_SERIAL) == index_of(reg(R_S1))) {
      // The record begins with its point, so it can be read as an array of one. If no slot
      // matches, control falls through to the default object.
      copy_point(reg(R_S0), e, 0);
      goto finish;
    }
  }
kind_object:
  KIT_LABEL(0x09ad1780);  // target_point_kind_object: the kind's default object table
  // Loads word 0 of the table set and falls into the lookup below, which other paths enter with a
  // table of their own choice in a1.
  reg(R_A1) = psp_load_u32(reg(R_S2));
object_by_list:
  KIT_LABEL(0x09ad1784);  // target_point_object_by_list: a1 the table
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(3, actor_id_switch);
  goto from_object;

  KIT_LABEL(0x09ad1794);  // target_point_stored
  vec::store3(reg(R_S0), vec::load3(reg(R_S1) + GAME_ACTOR_STORED_POINT));
  goto finish;

  KIT_LABEL(0x09ad17b0);  // target_point_grouped: point index of group selector, clamped
  reg(R_A1) = psp_load_u32(reg(R_S2) + KIND_TARGET_DATA_ROUTES);
  // The area is widened as a signed value before the lookup, so 0xFFFF is passed as -1.
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA));
  KIT_CALL_NOADDR(4, area_table_lookup);
  {
    const u32 entry = reg(R_V0);
    // Each missing level, from the area's entry and its groups to the group's points, leads to the
    // kind's default object, so this handler still ends with a point written.
    if (entry == 0) goto kind_object;
    const u32 groups = psp_load_u32(entry + AREA_SWITCH_ENTRY_VALUE);
    if (groups == 0) goto kind_object;
    const u32 group = selector_of(reg(R_S1));
    // The comparison is signed, so an entry count of 0 or less rejects every group.
    if (!kit::slt(group, kit::sext16(psp_load_u16(entry + AREA_SWITCH_ENTRY_COUNT)))) goto kind_object;
    const u32 record = groups + ROUTE_ENTRY_SIZE * group;
    const u32 points = psp_load_u32(record + ROUTE_ENTRY_POINTS);
    if (points == 0) goto kind_object;
    const u32 count = kit::sext16(psp_load_u16(record + ROUTE_ENTRY_POINT_COUNT));
    // A group without points has no last point to clamp to: the kind's default object instead.
    if (!kit::slt(0, count)) goto kind_object;
    // Writes the clamped index back to the actor before the point is read: with 4 points, index 9
    // becomes 3, and the finish then saves 3 in the copied triple as well.
    if (!kit::slt(index_of(reg(R_S1)), count)) psp_store_u16(reg(R_S1) + GAME_ACTOR_CURRENT_INDEX, count - 1);
    vec::store3(reg(R_S0), vec::load3(points + ROUTE_POINT_SIZE * index_of(reg(R_S1))));
    // Stored after the clamp, so the recorded route position names the point that was used.
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ROUTE_INDEX, group);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ROUTE_POINT, index_of(reg(R_S1)));
  }
  goto finish;

  KIT_LABEL(0x09ad18c4);  // target_point_near_player: above and beyond the player's anchor point
  // The roles differ from the player kind: here the selector names the player and the index
  // chooses the offset.
  psp_store_u8(reg(R_S1) + GAME_ACTOR_TARGET_PLAYER, selector_of(reg(R_S1)));
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_TARGET_PLAYER);
  KIT_CALL_NOADDR(5, eboot::player_table_get);
  psp_store_u32(reg(R_S1) + GAME_ACTOR_TARGET_OBJECT, reg(R_V0));
  // The null object has already been stored, so the old target object is gone even though no point
  // is written.
  if (reg(R_V0) == 0) goto finish;
  // Kept in the frame because the calls below may overwrite the temporary registers.
  psp_store_u32(reg(R_SP) + F_POINT_INDEX, psp_load_u16(reg(R_V0) + PLAYER_CHARACTER_GROUND_REF2));
  reg(R_A1) = psp_load_u32(reg(R_S2));
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA));
  KIT_CALL_NOADDR(6, area_table_lookup);
  // A table without an entry for the area leaves no anchor: no point.
  if (reg(R_V0) == 0) goto finish;
  // An index at or past the area's point count falls back to point 0, so the anchor comes from
  // inside this area's array.
  if (!kit::slt(psp_load_u32(reg(R_SP) + F_POINT_INDEX), kit::sext16(psp_load_u16(reg(R_V0) + AREA_SWITCH_ENTRY_COUNT)))) {
    psp_store_u32(reg(R_SP) + F_POINT_INDEX, 0);
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u32(reg(R_S2));
  // The first lookup supplied the count. This one supplies the point array itself, from the same
  // default table.
  KIT_CALL_NOADDR(7, actor_id_switch);
  if (reg(R_V0) == 0) goto finish;
  vec::store3(reg(R_SP) + F_ANCHOR, vec::load3(reg(R_V0) + POINT_SIZE * psp_load_u32(reg(R_SP) + F_POINT_INDEX)));
  // Fills the fourth component, so the 16-byte vector holds no leftover stack data.
  psp_store_float(reg(R_SP) + F_ANCHOR + 12, 0.0f);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_SP) + F_ANCHOR;
  reg(R_A2) = reg(R_S1) + GAME_ACTOR_POSITION;
  // Gives the yaw between the anchor and the actor's position, so the offset is laid out relative
  // to where the actor stands and not to the way the player faces.
  KIT_CALL_NOADDR(8, yaw_between_points);
  // The yaw is the one angle that can be non-zero, so the X and Z turns further down run with an
  // angle of 0.
  psp_store_u32(reg(R_SP) + F_ANGLES, 0);
  psp_store_u32(reg(R_SP) + F_ANGLES + 4, reg(R_V0) & 0xFFFF);
  psp_store_u32(reg(R_SP) + F_ANGLES + 8, 0);
  reg(R_A0) = reg(R_SP) + F_RADIANS;
  reg(R_A1) = reg(R_SP) + F_ANGLES;
  KIT_CALL_NOADDR(9, angles16_to_radians);
  // The matrix is built in place: each rotation takes it as both source and result, so the
  // identity must come first.
  reg(R_A0) = reg(R_SP) + F_MATRIX;
  KIT_CALL_NOADDR(10, matrix_identity);
  reg(R_A0) = reg(R_SP) + F_MATRIX;
  reg(R_A1) = reg(R_SP) + F_MATRIX;
  guest_regs.f[12] = psp_load_float(reg(R_SP) + F_RADIANS + 4);
  KIT_CALL_NOADDR(11, matrix_rotate_y);
  reg(R_A0) = reg(R_SP) + F_MATRIX;
  reg(R_A1) = reg(R_SP) + F_MATRIX;
  guest_regs.f[12] = psp_load_float(reg(R_SP) + F_RADIANS);
  KIT_CALL_NOADDR(12, matrix_rotate_x);
  reg(R_A0) = reg(R_SP) + F_MATRIX;
  reg(R_A1) = reg(R_SP) + F_MATRIX;
  guest_regs.f[12] = psp_load_float(reg(R_SP) + F_RADIANS + 8);
  KIT_CALL_NOADDR(13, matrix_rotate_z);
  {
    const Vec3 v = near_player_offset(index_of(reg(R_S1)));
    const u32 m = reg(R_SP) + F_MATRIX;
    const Vec3 anchor = vec::load3(reg(R_SP) + F_ANCHOR);
    f32 r[3];
    // Multiplies the offset as a row vector by the upper three rows. The matrix's own translation
    // is not read, and the anchor is added afterwards.
    for (u32 j = 0; j < 3; ++j) {
      r[j] = v.x * psp_load_float(m + 4 * j) + v.y * psp_load_float(m + MATRIX4_ROW_1 + 4 * j) +
             v.z * psp_load_float(m + MATRIX4_ROW_2 + 4 * j);
    }
    vec::store3(reg(R_S0), {anchor.x + r[0], anchor.y + r[1], anchor.z + r[2]});
  }
  goto finish;

  KIT_LABEL(0x09ad1ad8);  // target_gauge_from_index
  // Sets a field and writes no point. The low byte of the index is multiplied by 4, so 5 stores 20
  // and the largest result is 1020.
  if (selector_of(reg(R_S1)) == 0) psp_store_u16(reg(R_S1) + GAME_ACTOR_SLOT_SOURCE, (index_of(reg(R_S1)) & 0xFF) * 4);
  goto finish;

  KIT_LABEL(0x09ad1af4);  // target_point_list_entry: an actor of the registry's list
  if (selector_of(reg(R_S1)) != 0) goto finish;
  if (index_of(reg(R_S1)) == TARGET_NONE) {
    clear_target_player(reg(R_S1));
    goto finish;
  }
  psp_store_u8(reg(R_S1) + GAME_ACTOR_TARGET_PLAYER, index_of(reg(R_S1)));
  {
    const u32 i = index_of(reg(R_S1));
    // The index is checked before the slot is read, so an index past the list is treated just like
    // an empty slot.
    const u32 entry = i < TASK_ACTOR_SLOTS_COUNT
                          ? psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * i)
                          : 0;
    if (entry == 0) {
      // The index itself becomes TARGET_NONE, so the finish saves that value and a later call with
      // the same triple takes the early clear above.
      psp_store_u16(reg(R_S1) + GAME_ACTOR_CURRENT_INDEX, TARGET_NONE);
      clear_target_player(reg(R_S1));
      goto finish;
    }
    psp_store_u32(reg(R_S1) + GAME_ACTOR_TARGET_OBJECT, entry);
  }
scan_position:
  // The player and list handlers meet here with the player byte already set. The scan receives the
  // output vector in a2 and is the step that can write the point for both.
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_TARGET_PLAYER);
  reg(R_A2) = reg(R_S0);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(14, player_slots_position_scan);
  // Recorded after the scan, from the low byte of the current index.
  psp_store_u8(reg(R_S1) + GAME_ACTOR_CHOSEN_PLAYER, index_of(reg(R_S1)));

finish:
  KIT_LABEL(0x09ad1b84);  // target_point_finish
  // The kind is loaded again because v1 does not survive the handlers: the around-actor rows use
  // it for an angle, and calls may overwrite it.
  reg(R_V1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_CURRENT_MODE);
finish_kind:
  KIT_LABEL(0x09ad1b88);  // target_point_finish_kind: v1 the kind
  // Selector and index are read afresh, so a clamped or cleared index reaches the saved copy. A
  // kind outside the table is saved unchanged.
  psp_store_u16(reg(R_S1) + GAME_ACTOR_REQUEST_MODE, reg(R_V1));
  psp_store_u16(reg(R_S1) + GAME_ACTOR_REQUEST_PARAM, selector_of(reg(R_S1)));
  psp_store_u16(reg(R_S1) + GAME_ACTOR_REQUEST_INDEX, index_of(reg(R_S1)));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
