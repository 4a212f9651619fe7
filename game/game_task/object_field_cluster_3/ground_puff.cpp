// The GroundPuff's methods: its pieces' set-up and slots, the per-frame curves that move,
// scale and fade them over a lifetime the mode fixes, their queueing and their camera-facing
// draw in the colour of the area's ground, and its kill and destructor. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/work_area.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/object_field_cluster_3/ground_puff.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 RANDOM_STREAM = 1;
constexpr u32 SLOT_OWNER_TAG = 13;
constexpr u32 DRAW_LAYER = 7;
constexpr u32 FIFTH_TURN = 13107;
constexpr f32 AHEAD = 20.0f;
constexpr u32 ROTATION_ORDER = 3;
constexpr u32 MESH_GROUP = 74;
constexpr u32 GE_ALPHA_TEST_ANY = 0xDBFF0006;
constexpr u32 GE_DEPTH_WRITE_OFF = 0xE7000001;
constexpr u32 GE_DEPTH_WRITE_ON = 0xE7000000;

// A 16-bit angle in radians: a x 360 / 65536 / 360 x 2 pi, in that order (the halfword read
// unsigned, or a whole angle word read signed).
f32 half_radians(u32 a) { return static_cast<f32>(a & 0xFFFF) * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f; }
f32 word_radians(u32 a) { return static_cast<f32>(kit::as_signed(a)) * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f; }

u32 mode_of(u32 puff) { return psp_load_u8(puff + MANAGED_OBJECT_VARIANT); }
u32 mode_s16(u32 table, u32 puff) { return kit::sext16(psp_load_u16(table + 2 * mode_of(puff))); }
u32 piece_count(u32 puff) { return mode_s16(PIECE_COUNT_TABLE, puff); }
u32 curve(u32 index) { return psp_load_u32(kit::add(GROUND_PUFF_CURVE_TABLE, kit::mul(4, index))); }

void copy_vector3(u32 from, u32 to) {
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}

// ((x & 0x3FF) - 512) x K x 65536 / 360 + 0.5, truncated: a random spread of angle units.
u32 random_spread(u32 x, f32 k) {
  const f32 v = static_cast<f32>(kit::as_signed(kit::sub(x & 0x3FF, 512)));
  return kit::trunc_w(v * k * 65536.0f / 360.0f + 0.5f) & 0xFFFF;
}

// The slot's point: the offset (x, y, z) turned about the vertical by ANGLE (a signed angle
// word), plus the puff's position; the fourth word the offset's.
void place_slot(u32 slot, u32 puff, f32 x, f32 y, f32 z, u32 w, u32 angle) {
  const f32 a = word_radians(angle);
  const f32 s = vec::vsin(a), c = vec::vcos(a);
  psp_store_float(slot + MANAGED_SLOT_POSITION, x * c + z * s + psp_load_float(puff + MANAGED_OBJECT_POSITION));
  psp_store_float(slot + MANAGED_SLOT_POSITION + 4, y + psp_load_float(puff + MANAGED_OBJECT_POSITION + 4));
  psp_store_float(slot + MANAGED_SLOT_POSITION + 8, z * c - x * s + psp_load_float(puff + MANAGED_OBJECT_POSITION + 8));
  psp_store_u32(slot + MANAGED_SLOT_POSITION + 12, w);
}

}  // namespace

// 0x09b9fe40 ground_puff_init: a0 puff. Each piece's factor, its random roll (mode 0) or roll and
// roll step (mode 1) and one slot of table B that names the piece and the puff; the default vector
// from 0x09c0ba80 when it is set. s0 the puff, s1 the piece index, s2 its record, s3 the count.
constexpr kit::frame_layout GROUND_PUFF_INIT_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 28}}};
KIT_ENTRIES(ground_puff_init);
KIT_BODY(ground_puff_init) {
  KIT_BEGIN(ground_puff_init);
  KIT_FRAME_OPEN(GROUND_PUFF_INIT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S0) + MANAGED_CLASS34_FRAME, 0);
  KIT_CALL_NOADDR(1, ground_puff_noop);
  kit::reg(R_S3) = piece_count(kit::reg(R_S0));
  for (kit::reg(R_S1) = 0; kit::as_signed(kit::reg(R_S1)) < kit::as_signed(kit::reg(R_S3)); kit::reg(R_S1) += 1) {
    kit::reg(R_S2) = ground_puff_piece(kit::reg(R_S0), kit::reg(R_S1));
    psp_store_float(kit::reg(R_S2) + GROUND_PUFF_PIECE_FACTOR, 1.0f);
    psp_store_u16(kit::reg(R_S2) + GROUND_PUFF_PIECE_FRAME, 0);
    if (mode_of(kit::reg(R_S0)) == 0) {
      psp_store_float(kit::reg(R_S2) + GROUND_PUFF_PIECE_FACTOR, psp_load_float(kit::reg(R_S0) + MANAGED_OBJECT_SIZE));
      kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      kit::reg(R_A1) = RANDOM_STREAM;
      KIT_CALL_NOADDR(2, eboot::random16);
      psp_store_u16(kit::reg(R_S2) + GROUND_PUFF_PIECE_ROLL, random_spread(kit::reg(R_V0), 0.09f));
    } else if (mode_of(kit::reg(R_S0)) == 1) {
      psp_store_float(kit::reg(R_S2) + GROUND_PUFF_PIECE_FACTOR, psp_load_float(kit::reg(R_S0) + MANAGED_OBJECT_SIZE));
      kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      kit::reg(R_A1) = RANDOM_STREAM;
      KIT_CALL_NOADDR(3, eboot::random16);
      psp_store_u16(kit::reg(R_S2) + GROUND_PUFF_PIECE_ROLL, kit::reg(R_V0) & 0xFFFF);
      kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      kit::reg(R_A1) = RANDOM_STREAM;
      KIT_CALL_NOADDR(4, eboot::random16);
      psp_store_u16(kit::reg(R_S2) + GROUND_PUFF_PIECE_ROLL_STEP, random_spread(kit::reg(R_V0), 0.001f));
    }
    kit::reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    kit::reg(R_A1) = 1;
    kit::reg(R_A2) = SLOT_OWNER_TAG;
    kit::reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
    KIT_CALL_NOADDR(5, game_sub::managed_slots_alloc);
    psp_store_u32(kit::reg(R_S2) + GROUND_PUFF_PIECE_SLOT, kit::reg(R_V0));
    if (kit::reg(R_V0) != 0) {
      psp_store_u8(kit::reg(R_V0) + MANAGED_SLOT_INDEX, kit::reg(R_S1) & 0xFF);
      kit::reg(R_A0) = kit::reg(R_V0);
      kit::reg(R_A1) = kit::reg(R_S0);
      KIT_CALL_NOADDR(6, game_sub::managed_object_set_word36);
    }
  }
  kit::reg(R_A0) = GROUND_PUFF_START_VECTOR;
  KIT_CALL_NOADDR(7, eboot::vec3_bits_nonzero);
  if (kit::reg(R_V0) != 0) copy_vector3(GROUND_PUFF_START_VECTOR, kit::reg(R_S0) + MANAGED_OBJECT_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba0048 ground_puff_update: a0 puff. Drawn while its own count is within the lifetime; each
// piece in its frames 1 .. lifetime takes its scale, offset (x size) and alpha from the curves
// (mode 0: the next three for each piece, mode 1: the same three for all) and is placed around the
// puff's position, turned by the yaw (mode 0) or by fifths of a turn plus the yaw (mode 1, its roll
// stepped). s0 the puff, s1 the piece index, s2 its record, s3 the curve index, s4 the count, s5
// the lifetime.
constexpr kit::frame_layout GROUND_PUFF_UPDATE_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_RA, 28}}};
KIT_ENTRIES(ground_puff_update);
KIT_BODY(ground_puff_update) {
  KIT_BEGIN(ground_puff_update);
  KIT_FRAME_OPEN(GROUND_PUFF_UPDATE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u32(kit::reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(kit::reg(R_S0) + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  psp_store_u16(kit::reg(R_S0) + MANAGED_CLASS34_FRAME, kit::add(psp_load_u16(kit::reg(R_S0) + MANAGED_CLASS34_FRAME), 1) & 0xFFFF);
  kit::reg(R_S5) = psp_load_u16(LIFETIME_TABLE + 2 * mode_of(kit::reg(R_S0)));
  if (kit::as_signed(kit::reg(R_S5)) < kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S0) + MANAGED_CLASS34_FRAME)))) {
    psp_store_u32(kit::reg(R_S0) + MANAGED_OBJECT_FLAGS,
                  psp_load_u32(kit::reg(R_S0) + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
    kit::reg(R_A0) = END_VECTOR;
    KIT_CALL_NOADDR(1, eboot::vec3_bits_nonzero);
    if (kit::reg(R_V0) != 0) copy_vector3(END_VECTOR, kit::reg(R_S0) + MANAGED_OBJECT_STATE);
    goto done;
  }
  kit::reg(R_S4) = piece_count(kit::reg(R_S0));
  if (kit::as_signed(kit::reg(R_S4)) < 1) goto done;
  kit::reg(R_S3) = mode_s16(FIRST_CURVE_TABLE, kit::reg(R_S0));
  for (kit::reg(R_S1) = 0; kit::as_signed(kit::reg(R_S1)) < kit::as_signed(kit::reg(R_S4)); kit::reg(R_S1) += 1) {
    kit::reg(R_S2) = ground_puff_piece(kit::reg(R_S0), kit::reg(R_S1));
    {
      const u32 r = kit::reg(R_S2), slot = psp_load_u32(r + GROUND_PUFF_PIECE_SLOT);
      if (slot != 0) psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
      if (mode_of(kit::reg(R_S0)) == 1) kit::reg(R_S3) = mode_s16(FIRST_CURVE_TABLE, kit::reg(R_S0));
      psp_store_u16(r + GROUND_PUFF_PIECE_FRAME, kit::add(psp_load_u16(r + GROUND_PUFF_PIECE_FRAME), 1) & 0xFFFF);
      const s32 f = kit::as_signed(kit::sext16(psp_load_u16(r + GROUND_PUFF_PIECE_FRAME)));
      if (f <= 0 || (f != 1 && kit::as_signed(kit::reg(R_S5)) < f)) {
        kit::reg(R_S3) = kit::add(kit::reg(R_S3), mode_s16(SKIP_STEP_TABLE, kit::reg(R_S0)));
        continue;
      }
      kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      kit::reg(R_A1) = curve(kit::reg(R_S3));
      kit::reg(R_A2) = r + GROUND_PUFF_PIECE_SCALE;
      guest_regs.f[12] = static_cast<f32>(f);
    }
    KIT_CALL_NOADDR(2, eboot::game_data_lookup_entry_a);
    if (mode_of(kit::reg(R_S0)) <= 1) {
      kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      kit::reg(R_A1) = curve(kit::add(kit::reg(R_S3), 1));
      kit::reg(R_A2) = kit::reg(R_S2) + GROUND_PUFF_PIECE_OFFSET;
      guest_regs.f[12] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S2) + GROUND_PUFF_PIECE_FRAME))));
      KIT_CALL_NOADDR(3, eboot::game_data_lookup_entry_a);
      {
        const f32 size = psp_load_float(kit::reg(R_S0) + MANAGED_OBJECT_SIZE);
        for (u32 i = 0; i < 12; i += 4) {
          psp_store_float(kit::reg(R_S2) + GROUND_PUFF_PIECE_OFFSET + i, psp_load_float(kit::reg(R_S2) + GROUND_PUFF_PIECE_OFFSET + i) * size);
        }
      }
      kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      kit::reg(R_A1) = curve(kit::add(kit::reg(R_S3), 2));
      kit::reg(R_A2) = kit::reg(R_S2) + GROUND_PUFF_PIECE_ALPHA;
      guest_regs.f[12] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S2) + GROUND_PUFF_PIECE_FRAME))));
      KIT_CALL_NOADDR(4, eboot::data_lookup_f_neg1);
      kit::reg(R_S3) = kit::add(kit::reg(R_S3), 3);
    } else {
      kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      kit::reg(R_A1) = curve(kit::add(kit::reg(R_S3), 1));
      kit::reg(R_A2) = kit::reg(R_S2) + GROUND_PUFF_PIECE_ALPHA;
      guest_regs.f[12] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S2) + GROUND_PUFF_PIECE_FRAME))));
      KIT_CALL_NOADDR(5, eboot::data_lookup_f_neg1);
      kit::reg(R_S3) = kit::add(kit::reg(R_S3), 2);
    }
    {
      const u32 puff = kit::reg(R_S0), r = kit::reg(R_S2), slot = psp_load_u32(r + GROUND_PUFF_PIECE_SLOT);
      if (slot == 0) continue;
      const f32 x = psp_load_float(r + GROUND_PUFF_PIECE_OFFSET), y = psp_load_float(r + GROUND_PUFF_PIECE_OFFSET + 4);
      const f32 z = psp_load_float(r + GROUND_PUFF_PIECE_OFFSET + 8);
      const u32 w = psp_load_u32(r + GROUND_PUFF_PIECE_OFFSET + 12);
      const u32 yaw = kit::sext16(psp_load_u16(puff + MANAGED_CLASS34_YAW));
      if (mode_of(puff) == 0) {
        place_slot(slot, puff, x, y, z + AHEAD, w, yaw);
      } else if (mode_of(puff) == 1) {
        psp_store_u16(r + GROUND_PUFF_PIECE_ROLL, kit::add(psp_load_u16(r + GROUND_PUFF_PIECE_ROLL), psp_load_u16(r + GROUND_PUFF_PIECE_ROLL_STEP)) & 0xFFFF);
        place_slot(slot, puff, x, y, z, w, kit::add(kit::mul(kit::reg(R_S1), FIFTH_TURN), yaw));
      }
      psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9fda0 ground_puff_queue_draw: a0 puff. Every shown piece's slot into layer 7 at its point;
// the slots are not marked. s0 the puff, s1 the piece index, s2 the slot.
constexpr kit::frame_layout GROUND_PUFF_QUEUE_DRAW_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(ground_puff_queue_draw);
KIT_BODY(ground_puff_queue_draw) {
  KIT_BEGIN(ground_puff_queue_draw);
  KIT_FRAME_OPEN(GROUND_PUFF_QUEUE_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  for (kit::reg(R_S1) = 0; kit::as_signed(kit::reg(R_S1)) < kit::as_signed(piece_count(kit::reg(R_S0))); kit::reg(R_S1) += 1) {
    kit::reg(R_S2) = psp_load_u32(ground_puff_piece(kit::reg(R_S0), kit::reg(R_S1)) + GROUND_PUFF_PIECE_SLOT);
    if (kit::reg(R_S2) == 0 || (psp_load_u32(kit::reg(R_S2) + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) != 0) continue;
    kit::reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    kit::reg(R_A1) = DRAW_LAYER;
    kit::reg(R_A2) = kit::reg(R_S2);
    kit::reg(R_A3) = kit::reg(R_S2) + MANAGED_SLOT_POSITION;
    kit::reg(R_T0) = 0;
    KIT_CALL_NOADDR(1, eboot::render_queue_insert_by_depth);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9fac8 ground_puff_draw_item: a0 puff, a1 one of its piece slots. Modes 0 and 1: the
// piece's mesh group 74, scaled by its curve and factor, rolled, facing the camera at the
// slot's point, in the area's ground colour at the piece's alpha, with depth writes off. s0 the
// puff, s1 the slot, s2 the piece record (144-byte frame: the matrix at +16, the scale +80, the
// angles +96, the colour word +112; s0 +128, s1 +132, s2 +136, ra +140).
constexpr kit::frame_layout GROUND_PUFF_DRAW_ITEM_FRAME{144, {{R_S0, 128}, {R_S1, 132}, {R_S2, 136}, {R_RA, 140}}};
KIT_ENTRIES(ground_puff_draw_item);
KIT_BODY(ground_puff_draw_item) {
  KIT_BEGIN(ground_puff_draw_item);
  KIT_FRAME_OPEN(GROUND_PUFF_DRAW_ITEM_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = ground_puff_piece(kit::reg(R_S0), psp_load_u8(kit::reg(R_S1) + MANAGED_SLOT_INDEX));
  kit::reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  kit::reg(R_A1) = kit::reg(R_SP) + 112;
  KIT_CALL_NOADDR(1, game_sub::table_word_by_state_id);
  if (mode_of(kit::reg(R_S0)) <= 1) {
    {
      const u32 r = kit::reg(R_S2), sp = kit::reg(R_SP);
      const f32 factor = psp_load_float(r + GROUND_PUFF_PIECE_FACTOR);
      for (u32 i = 0; i < 12; i += 4) psp_store_float(sp + 80 + i, psp_load_float(r + GROUND_PUFF_PIECE_SCALE + i) * factor);
      psp_store_float(sp + 96, 0.0f);
      psp_store_float(sp + 100, 0.0f);
      psp_store_float(sp + 104, half_radians(psp_load_u16(r + GROUND_PUFF_PIECE_ROLL)));
      kit::reg(R_A0) = sp + 80;
      kit::reg(R_A1) = sp + 96;
      kit::reg(R_A2) = kit::reg(R_S1) + MANAGED_SLOT_POSITION;
      kit::reg(R_A3) = ROTATION_ORDER;
      kit::reg(R_T0) = sp + 16;
    }
    KIT_CALL_NOADDR(2, eboot::world_matrix_build_srt);
    game_sub::camera_facing::face_camera(kit::reg(R_SP) + 16);
  }
  ge_emit(GE_DEPTH_WRITE_OFF);
  kit::reg(R_A0) = kit::reg(R_SP) + 16;
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + MANAGED_OBJECT_MODEL) + 16;
  KIT_CALL_NOADDR(3, eboot::world_matrix_translate_load);
  ge_emit(GE_ALPHA_TEST_ANY);
  if (mode_of(kit::reg(R_S0)) <= 1) {
    {
      const u32 alpha = kit::trunc_w(psp_load_float(kit::reg(R_S2) + GROUND_PUFF_PIECE_ALPHA) * 255.0f);
      const u32 colour = (psp_load_u32(kit::reg(R_SP) + 112) & 0x00FFFFFF) | (alpha & 0xFF) << 24;
      kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + MANAGED_OBJECT_MODEL);
      kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
      kit::reg(R_A2) = kit::reg(R_SP) + 16;
      kit::reg(R_A3) = MESH_GROUP;
      kit::reg(R_T0) = 1;
      kit::reg(R_T1) = colour;
    }
    KIT_CALL_NOADDR(4, eboot::model_draw_with_offset);
  }
  ge_emit(GE_DEPTH_WRITE_ON);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba0538 ground_puff_kill: a0 puff. Frees each piece's slot (the record keeps the address) and
// marks the puff dead for the manager. s0 the puff, s1 the piece index.
constexpr kit::frame_layout GROUND_PUFF_KILL_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(ground_puff_kill);
KIT_BODY(ground_puff_kill) {
  KIT_BEGIN(ground_puff_kill);
  KIT_FRAME_OPEN(GROUND_PUFF_KILL_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  for (kit::reg(R_S1) = 0; kit::as_signed(kit::reg(R_S1)) < kit::as_signed(piece_count(kit::reg(R_S0))); kit::reg(R_S1) += 1) {
    kit::reg(R_A1) = psp_load_u32(ground_puff_piece(kit::reg(R_S0), kit::reg(R_S1)) + GROUND_PUFF_PIECE_SLOT);
    if (kit::reg(R_A1) == 0) continue;
    kit::reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    kit::reg(R_A2) = 1;
    KIT_CALL_NOADDR(1, game_sub::managed_slots_free);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, game_sub::managed_object_kill);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba05d0 ground_puff_noop
KIT_BODY(ground_puff_noop) {
  KIT_ENTER(ground_puff_noop);
  KIT_RETURN();
}

// 0x09ba0980 ground_puff_destruct: a0 puff or 0, a1 flag (s16). The base's destructor, and the
// delete for a positive flag; v0 = a0. s0 a0, s1 the flag.
constexpr kit::frame_layout GROUND_PUFF_DESTRUCT_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(ground_puff_destruct);
KIT_BODY(ground_puff_destruct) {
  KIT_BEGIN(ground_puff_destruct);
  KIT_FRAME_OPEN(GROUND_PUFF_DESTRUCT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::sext16(kit::reg(R_A1) & 0xFFFF);
  if (kit::reg(R_S0) != 0) {
    psp_store_u32(kit::reg(R_S0) + MANAGED_OBJECT_VTABLE, GROUND_PUFF_VTABLE);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, game_sub::managed_object_destruct);
    if (kit::as_signed(kit::reg(R_S1)) > 0) {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(2, game_sub::managed_object_delete);
    }
  }
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
