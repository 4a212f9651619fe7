// The class-0x0c effect object's spawners (at a position, for a task object, in front of an
// actor, from an actor's body), its deleting destructor and its two draw methods, which forward
// to the records its variant installed. Variant-3 markers of the local player are counted in the
// GameState while they live. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/game_state.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/effect_math.h"
#include "game/game_sub/object_classes_1/managed_object_0c.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/player_character.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;
using namespace class0c;

constexpr u32 MARK_STYLES = 2, MARKS_KEPT = 3;
constexpr f32 POINT_RANGE = 5000.0f;
constexpr u32 HAND_JOINT = 14, OTHER_HAND_JOINT = 18;

u32 area_id() { return psp_load_u16(game_state() + GAME_STATE_AREA_ID); }

// The marker's place: (0, 13, 50) turned about the vertical axis by the yaw +58, added to the
// position.
void move_in_front(u32 object) {
  const f32 theta = effect_math::signed_angle_radians(psp_load_u16(object + MANAGED_OBJECT0C_YAW));
  const f32 s = mm::sin(theta), c = mm::cos(theta);
  const u32 p = object + MANAGED_OBJECT_POSITION;
  psp_store_float(p, psp_load_float(p) + (c * 0.0f + s * 50.0f));
  psp_store_float(p + 4, psp_load_float(p + 4) + 13.0f);
  psp_store_float(p + 8, psp_load_float(p + 8) + (c * 50.0f - s * 0.0f));
}

// Variant 3 of the local player is counted while it lives.
void count_marker(u32 object, u32 actor) {
  const u32 player = psp_load_u16(actor + GAME_ACTOR_TASK_SLOT);
  psp_store_u8(object + MANAGED_OBJECT0C_OWNER_PLAYER, player);
  const u32 gs = game_state();
  if (psp_load_u8(gs + GAME_STATE_PLAYER_INDEX) == player) {
    psp_store_u8(gs + GAME_STATE_MARKER_COUNT, kit::add(psp_load_u8(gs + GAME_STATE_MARKER_COUNT), 1));
  }
}

// The hold pose of a held item by its size class: scale, angles (radians, as bits) and the
// offset from the hand joint.
struct HoldPose {
  f32 scale[3];
  u32 angles[3];
  f32 offset[3];
};
constexpr HoldPose HOLD_POSES[3] = {
    {{1.0f, 1.3f, 1.0f}, {0xBF71463B, 0xC051FF7E, 0x4003CEA9}, {5.5f, -28.0f, 12.0f}},
    {{1.0f, 1.0f, 1.0f}, {0xBF71463B, 0xC051FF7E, 0x4003CEA9}, {8.9f, -25.0f, 4.6f}},
    {{2.5f, 3.0f, 2.0f}, {0xBE7A35DE, 0x40373094, 0x3FA0D97C}, {3.3f, -24.0f, 4.0f}},
};

void copy_quad(u32 to, u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
}

}  // namespace

// 0x09c6bbe0 spawn_class0c_at_position: a0 position (16 bytes), a1 s16 yaw, a2 variant, a3
// style; an object with no owner. 32-byte frame: a0 to a3 at +0 to +12, s0 (object) +16, ra +28.
constexpr kit::frame_layout SPAWN_CLASS0C_AT_POSITION_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(spawn_class0c_at_position);
KIT_BODY(spawn_class0c_at_position) {
  KIT_BEGIN(spawn_class0c_at_position);
  KIT_FRAME_OPEN(SPAWN_CLASS0C_AT_POSITION_FRAME);
  kit::save(R_A0, 0);
  kit::save(R_A1, 4);
  kit::save(R_A2, 8);
  kit::save(R_A3, 12);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, new_managed_class0c);
  if (reg(R_V0) == 0) goto done;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, managed_object_init);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, psp_load_u32(reg(R_SP) + 8));
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT0C_STYLE, psp_load_u32(reg(R_SP) + 12));
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT0C_YAW, psp_load_u32(reg(R_SP) + 4));
  copy_quad(reg(R_S0) + MANAGED_OBJECT_POSITION, psp_load_u32(reg(R_SP)));
  managed_object_append(reg(R_S0));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6ba08 spawn_class0c_for_task_object: a0 task object or 0, a1 variant, a2 style; an
// object at the task object's position, owned by its owner entity. A new mark (variant 1, style
// 0 or 1) supersedes all but the three newest marks of that owner. 32-byte frame: s0 (object)
// +0, s1 (style) +4, s2 (variant) +8, s3 (task object) +12, ra +16; the scan walks in v1 with
// the count in a3.
constexpr kit::frame_layout SPAWN_CLASS0C_FOR_TASK_OBJECT_FRAME{32, {
    {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(spawn_class0c_for_task_object, inner(0x09c6ba98), inner(0x09c6bafc), inner(0x09c6bbc4),
            inner(0x09c6bbc8));
KIT_BODY(spawn_class0c_for_task_object) {
  KIT_BEGIN(spawn_class0c_for_task_object);
  KIT_FRAME_OPEN(SPAWN_CLASS0C_FOR_TASK_OBJECT_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1) & 0xFF;
  reg(R_S1) = reg(R_A2) & 0xFF;
  if (reg(R_S3) == 0) goto epilogue;
  if (psp_load_u16(reg(R_S3) + TASK_OBJECT_AREA_ID) != area_id()) goto epilogue;
  if (reg(R_S2) != MANAGED_OBJECT0C_VARIANT_MARK || reg(R_S1) >= MARK_STYLES) goto make;
  reg(R_V1) = psp_load_u32(psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_TAIL);
  reg(R_A3) = 0;
  KIT_LABEL(0x09c6ba98);  // one older object: v1 the object, a3 the marks counted
  while (reg(R_V1) != 0) {
    {
      const u32 o = reg(R_V1);
      if ((psp_load_u32(o + MANAGED_OBJECT_ID) >> 24) == MANAGED_OBJECT0C_CLASS_CODE &&
          psp_load_u8(o + MANAGED_OBJECT_VARIANT) == MANAGED_OBJECT0C_VARIANT_MARK && psp_load_u8(o + MANAGED_OBJECT0C_STYLE) < MARK_STYLES &&
          psp_load_u32(o + MANAGED_OBJECT_OWNER) == psp_load_u32(reg(R_S3) + TASK_OBJECT_OWNER)) {
        reg(R_A3) += 1;
        if (reg(R_A3) > MARKS_KEPT) {
          psp_store_u32(o + MANAGED_OBJECT_FLAGS, psp_load_u32(o + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT0C_FLAG_END);
        }
      }
    }
    reg(R_V1) = psp_load_u32(reg(R_V1) + MANAGED_OBJECT_PREV);
  }
make:
  KIT_LABEL(0x09c6bafc);  // make and append
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, new_managed_class0c);
  if (reg(R_V0) == 0) goto ret;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, managed_object_init);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, reg(R_S2));
  copy_quad(reg(R_S0) + MANAGED_OBJECT_POSITION, reg(R_S3) + TASK_OBJECT_POSITION);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT0C_STYLE, reg(R_S1));
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, psp_load_u32(reg(R_S3) + TASK_OBJECT_OWNER));
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT0C_OWNER_ID, psp_load_u16(reg(R_S3) + TASK_OBJECT_AREA_ID));
  if (reg(R_S2) == MANAGED_OBJECT0C_VARIANT_MARK) {
    reg(R_A0) = reg(R_S0) + MANAGED_OBJECT_POSITION;
    reg(R_A1) = 0;
    reg(R_A2) = MANAGED_OBJECT0C_VARIANT_PUFF;
    reg(R_A3) = reg(R_S1);
    KIT_CALL_NOADDR(3, spawn_class0c_at_position);
  }
  managed_object_append(reg(R_S0));
ret:
  KIT_LABEL(0x09c6bbc4);  // the return address back
  KIT_FRAME_RELOAD_RA();
epilogue:
  KIT_LABEL(0x09c6bbc8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09c6bcc8 spawn_class0c_in_front_of_actor: a0 actor or 0, a1 variant, a2 style; an object 13
// up and 50 ahead of the actor, slots from table A. Variant 3 counts the local player's markers
// and publishes a task point in the first table. 32-byte frame: s0 (object) +0, s1 (actor) +4,
// s2 (variant) +8, s3 (style) +12, ra +16.
constexpr kit::frame_layout SPAWN_CLASS0C_IN_FRONT_OF_ACTOR_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(spawn_class0c_in_front_of_actor);
KIT_BODY(spawn_class0c_in_front_of_actor) {
  KIT_BEGIN(spawn_class0c_in_front_of_actor);
  KIT_FRAME_OPEN(SPAWN_CLASS0C_IN_FRONT_OF_ACTOR_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1) & 0xFF;
  reg(R_S3) = reg(R_A2) & 0xFF;
  if (reg(R_S1) == 0) goto done;
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, new_managed_class0c);
  if (reg(R_V0) == 0) goto done;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, managed_object_init);
  {
    const u32 o = reg(R_S0), actor = reg(R_S1);
    psp_store_u8(o + MANAGED_OBJECT_VARIANT, reg(R_S2));
    psp_store_u32(o + MANAGED_OBJECT_OWNER, actor);
    psp_store_u8(o + MANAGED_OBJECT0C_STYLE, reg(R_S3));
    psp_store_u16(o + MANAGED_OBJECT0C_OWNER_ID, psp_load_u16(actor + GAME_ACTOR_AREA));
    psp_store_u16(o + MANAGED_OBJECT0C_YAW, psp_load_u32(actor + GAME_ACTOR_YAW));
    copy_quad(o + MANAGED_OBJECT_POSITION, actor + GAME_ACTOR_POSITION);
    move_in_front(o);
    psp_store_u32(o + MANAGED_OBJECT_FLAGS, psp_load_u32(o + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT0C_FLAG_SLOTS_A);
  }
  if (reg(R_S2) == MANAGED_OBJECT0C_VARIANT_AREA_MESH) {
    {
      const u32 o = reg(R_S0), actor = reg(R_S1), point = o + MANAGED_OBJECT0C_TASK_POINT;
      count_marker(o, actor);
      const u32 player = psp_load_u16(actor + GAME_ACTOR_TASK_SLOT);
      for (u32 k = 0; k < 12; k += 4) psp_store_u32(point + TASK_POINT_RECORD_POSITION + k, psp_load_u32(o + MANAGED_OBJECT_POSITION + k));
      psp_store_float(point + TASK_POINT_RECORD_POSITION + 12, 0.0f);
      psp_store_float(point + TASK_POINT_RECORD_RANGE, POINT_RANGE);
      psp_store_u8(point + TASK_POINT_RECORD_PLAYER, player);
      const u32 serial = game_state() + PLAYER_RECORD_SIZE * player + GAME_STATE_PLAYER_RECORDS +
                         PLAYER_RECORD_POINT_SERIAL;
      psp_store_u8(point + TASK_POINT_RECORD_SERIAL, psp_load_u8(serial));
      psp_store_u8(serial, kit::add(psp_load_u8(serial), 1));
      psp_store_u8(point + TASK_POINT_RECORD_DONE, 0);
      psp_store_u8(point + TASK_POINT_RECORD_STYLE, reg(R_S3));
      psp_store_u16(point + TASK_POINT_RECORD_VALUE, psp_load_u16(POINT_VALUES + 2 * reg(R_S3)));
      psp_store_u16(point + TASK_POINT_RECORD_ID, psp_load_u16(actor + GAME_ACTOR_AREA));
    }
    reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
    reg(R_A1) = reg(R_S0) + MANAGED_OBJECT0C_TASK_POINT;
    KIT_CALL_NOADDR(3, game_task::task_set1_add);
  }
  managed_object_append(reg(R_S0));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6b460 spawn_class0c_on_actor: a0 actor or 0, a1 variant; an object placed from the
// actor's body: 4 held at joint 14 in its item's hold pose, 6 between joints 14 and 18, 3 in
// front (counted, no task point), others at the actor's position. Only variant 3 is made for an
// actor of another area. 48-byte frame: the joint-18 point +0, the offset +16, s0 (object) +32,
// s1 (actor) +36, s2 (variant) +40, ra +44.
constexpr kit::frame_layout SPAWN_CLASS0C_ON_ACTOR_FRAME{48, {{R_S0, 32}, {R_S1, 36}, {R_S2, 40}, {R_RA, 44}}};
KIT_ENTRIES(spawn_class0c_on_actor);
KIT_BODY(spawn_class0c_on_actor) {
  KIT_BEGIN(spawn_class0c_on_actor);
  KIT_FRAME_OPEN(SPAWN_CLASS0C_ON_ACTOR_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1) & 0xFF;
  if (reg(R_S1) == 0) goto done;
  if (reg(R_S2) != MANAGED_OBJECT0C_VARIANT_AREA_MESH) {
    KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
    if ((reg(R_V0) & 0xFF) == 0) goto done;
  }
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(2, new_managed_class0c);
  if (reg(R_V0) == 0) goto done;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, managed_object_init);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, reg(R_S2));
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S1));
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT0C_OWNER_ID, psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA));
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT0C_YAW, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
  managed_object_append(reg(R_S0));
  if (reg(R_S2) == MANAGED_OBJECT0C_VARIANT_PUFF_PAIR) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S0) + MANAGED_OBJECT_POSITION;
    reg(R_A2) = HAND_JOINT;
    KIT_CALL_NOADDR(4, eboot::model_joint_position_get);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_SP);
    reg(R_A2) = OTHER_HAND_JOINT;
    KIT_CALL_NOADDR(5, eboot::model_joint_position_get);
    {
      const u32 p = reg(R_S0) + MANAGED_OBJECT_POSITION;
      for (u32 k = 0; k < 12; k += 4) {
        psp_store_float(p + k, (psp_load_float(p + k) + psp_load_float(reg(R_SP) + k)) * 0.5f);
      }
      psp_store_float(p + 4, psp_load_float(p + 4) + 15.0f);
    }
  } else if (reg(R_S2) == MANAGED_OBJECT0C_VARIANT_DROP) {
    psp_store_u16(reg(R_S0) + MANAGED_OBJECT0C_HELD_ITEM, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_LISTED_ITEM));
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S0) + MANAGED_OBJECT0C_HELD_ITEM);
    KIT_CALL_NOADDR(6, id_entry_find);
    // The size class's hold pose, kept in the frame: scale +0 (row A), offset +16. An item with
    // no record, or of another size class, is left where the actor stands with an identity pose.
    {
      const u32 record = reg(R_V0);
      const u32 size_class = record != 0 ? psp_load_u8(record + HELD_ITEM_RECORD_SIZE_CLASS) : 0xFF;
      psp_store_u32(reg(R_SP), size_class);
    }
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = HAND_JOINT;
    KIT_CALL_NOADDR(7, eboot::actor_joint_plus208);
    reg(R_S2) = reg(R_V0);  // the joint's matrix from here on; the variant is known
    {
      const u32 size_class = psp_load_u32(reg(R_SP));
      if (size_class >= 3) {
        copy_quad(reg(R_S0) + MANAGED_OBJECT_POSITION, reg(R_S1) + GAME_ACTOR_POSITION);
        mm::store(reg(R_S0) + MANAGED_OBJECT0C_HOLD_MATRIX, mm::identity());
        goto done;
      }
      const HoldPose& pose = HOLD_POSES[size_class];
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_SP) + 16 + 4 * k, pose.offset[k]);
      psp_store_float(reg(R_SP) + 28, 0.0f);
      mm::mat4 m = mm::scale(pose.scale[0], pose.scale[1], pose.scale[2]);
      m = mm::rotate3(m, mm::rot_x(std::bit_cast<f32>(pose.angles[0])));
      m = mm::rotate3(m, mm::rot_y(std::bit_cast<f32>(pose.angles[1])));
      m = mm::rotate3(m, mm::rot_z(std::bit_cast<f32>(pose.angles[2])));
      const mm::mat4 j = mm::load(reg(R_S2));
      mm::mat4 held = m;
      for (u32 r = 0; r < 3; ++r) {
        for (u32 c = 0; c < 3; ++c) {
          f32 s = m.at(r, 0) * j.at(0, c);
          s = s + m.at(r, 1) * j.at(1, c);
          s = s + m.at(r, 2) * j.at(2, c);
          held.at(r, c) = s;
        }
      }
      mm::store(reg(R_S0) + MANAGED_OBJECT0C_HOLD_MATRIX, held);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S0) + MANAGED_OBJECT_POSITION;
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = reg(R_SP) + 16;
    KIT_CALL_NOADDR(8, class0c_offset_point);
  } else {
    copy_quad(reg(R_S0) + MANAGED_OBJECT_POSITION, reg(R_S1) + GAME_ACTOR_POSITION);
    if (reg(R_S2) == MANAGED_OBJECT0C_VARIANT_AREA_MESH) {
      const u32 o = reg(R_S0);
      psp_store_u8(o + MANAGED_OBJECT0C_STYLE, 0);
      move_in_front(o);
      psp_store_u32(o + MANAGED_OBJECT_FLAGS, psp_load_u32(o + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT0C_FLAG_SLOTS_A);
      count_marker(o, reg(R_S1));
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6b3a8 managed_class0c_destroy (virtual +8): a0 object or 0, a1 flag (i16); a local
// marker (variant 3) is uncounted and a mark's point (variant 1) withdrawn; v0 = a0. 16-byte
// frame: s0 (object) +0, s1 (flag) +4, ra +12.
constexpr kit::frame_layout MANAGED_CLASS0C_DESTROY_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(managed_class0c_destroy);
KIT_BODY(managed_class0c_destroy) {
  KIT_BEGIN(managed_class0c_destroy);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(MANAGED_CLASS0C_DESTROY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE, CLASS0C_VTABLE);
  if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT) == MANAGED_OBJECT0C_VARIANT_AREA_MESH) {
    const u32 gs = game_state();
    if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT0C_OWNER_PLAYER) == psp_load_u8(gs + GAME_STATE_PLAYER_INDEX)) {
      psp_store_u8(gs + GAME_STATE_MARKER_COUNT, kit::sub(psp_load_u8(gs + GAME_STATE_MARKER_COUNT), 1));
    }
  }
  if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT) == MANAGED_OBJECT0C_VARIANT_MARK) {
    reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
    reg(R_A1) = reg(R_S0) + MANAGED_OBJECT0C_TASK_POINT;
    KIT_CALL_NOADDR(1, game_task::task_set2_remove);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, managed_object_destruct);
  if (kit::as_signed(kit::sext16(reg(R_S1))) > 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, managed_object_delete);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The forwarding draw methods: the record at FIELD, when set, called with a0 = the object and
// a1 as it came. 16-byte frame: s0 (object) +0, s1 (a1) +4, ra +12.
constexpr kit::frame_layout CLASS0C_FORWARD_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
#define CLASS0C_FORWARD(FIELD)                                  \
  KIT_FRAME_OPEN(CLASS0C_FORWARD_FRAME);                        \
  reg(R_S0) = reg(R_A0);                                        \
  reg(R_S1) = reg(R_A1);                                        \
  reg(R_A0) = reg(R_S0) + (FIELD);                              \
  KIT_CALL_NOADDR(1, eboot::member_pointer_is_set);             \
  if (reg(R_V0) != 0) {                                         \
    reg(R_T9) = reg(R_S0) + (FIELD);                            \
    reg(R_A0) = reg(R_S0);                                      \
    reg(R_A1) = reg(R_S1);                                      \
    KIT_CALL_NOADDR(2, eboot::member_function_pointer_call);    \
  }                                                             \
  KIT_FRAME_RETURN()

// 0x09c6bfa0 class0c_draw_slot (virtual +16): a0 object, a1 slot; the slot-draw record +516.
KIT_ENTRIES(class0c_draw_slot);
KIT_BODY(class0c_draw_slot) {
  KIT_BEGIN(class0c_draw_slot);
  CLASS0C_FORWARD(MANAGED_OBJECT0C_SLOT_DRAW);
  KIT_END();
}

// 0x09c6bff0 class0c_draw (virtual +20): a0 object; the queue record +528.
KIT_ENTRIES(class0c_draw);
KIT_BODY(class0c_draw) {
  KIT_BEGIN(class0c_draw);
  CLASS0C_FORWARD(MANAGED_OBJECT0C_QUEUE);
  KIT_END();
}

}  // namespace game::game_sub
