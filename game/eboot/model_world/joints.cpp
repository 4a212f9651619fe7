// Skeleton joints: their set-up from skeleton data, the three hierarchy passes (world update,
// bind pose, skin matrices), the cross-fade of a layer's two pose slots, a joint's displacement
// between two times and the length of a motion. Only with the CPU token.
#include "game/kit/prelude.h"

#include <cmath>

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/anim_curve.h"
#include "game_records/eboot/anim_key.h"
#include "game_records/eboot/anim_motion.h"
#include "game_records/eboot/anim_track.h"
#include "game_records/eboot/joint_definition.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/vec4.h"

namespace game::eboot {

using kit::reg;
namespace mm = model_math;

namespace {


void store3(u32 a, f32 x, f32 y, f32 z) {
  psp_store_float(a, x);
  psp_store_float(a + 4, y);
  psp_store_float(a + 8, z);
}

}  // namespace

// 0x0886005c model_matrix_build: a0 joint, a1 JointDefinition; base and slot-0 pose from the
// definition, model matrix the identity, slot-0 local matrix S x Rx x Ry x Rz with translation.
KIT_BODY(model_matrix_build) {
  KIT_ENTER(model_matrix_build);
  {
    const u32 j = reg(R_A0), d = reg(R_A1);
    const u32 from[9] = {28, 32, 36, 44, 48, 52, 60, 64, 68};
    for (u32 i = 0; i < 9; ++i) psp_store_float(j + MODEL_JOINT_BASE + 4 * i, psp_load_float(d + from[i]));
    for (u32 i = 0; i < 9; ++i) {
      psp_store_float(j + MODEL_JOINT_SLOT0 + JOINT_POSE_SCALE + 4 * i, psp_load_float(d + from[i]));
    }
    psp_store_u16(j + MODEL_JOINT_HALF272, psp_load_u32(d + JOINT_DEFINITION_HALF272));
    psp_store_u16(j + MODEL_JOINT_ID, psp_load_u32(d + JOINT_DEFINITION_ID));
    psp_store_u32(j + MODEL_JOINT_WORD280, psp_load_u32(d + JOINT_DEFINITION_WORD280));
    psp_store_u16(j + MODEL_JOINT_LAYER_ID, psp_load_u32(d + JOINT_DEFINITION_LAYER));
    mm::store(j + MODEL_JOINT_MODEL, mm::identity());
    mm::mat4 m = mm::scale(psp_load_float(d + JOINT_DEFINITION_SCALE), psp_load_float(d + JOINT_DEFINITION_SCALE + 4),
                           psp_load_float(d + JOINT_DEFINITION_SCALE + 8));
    m = mm::mul(m, mm::rot_x(psp_load_float(d + JOINT_DEFINITION_ROTATION)));
    m = mm::mul(m, mm::rot_y(psp_load_float(d + JOINT_DEFINITION_ROTATION + 4)));
    m = mm::mul(m, mm::rot_z(psp_load_float(d + JOINT_DEFINITION_ROTATION + 8)));
    m.at(3, 0) = psp_load_float(d + JOINT_DEFINITION_TRANSLATION);
    m.at(3, 1) = psp_load_float(d + JOINT_DEFINITION_TRANSLATION + 4);
    m.at(3, 2) = psp_load_float(d + JOINT_DEFINITION_TRANSLATION + 8);
    mm::store(j + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL, m);
  }
  KIT_RETURN();
}

// 0x08860328 joint_world_update: a0 joint, a1 parent world W, a2 parent model-space P, f12-f14
// the parent's accumulated scale. The joint in s0, W in s1, P in s2 and the parent scale in
// f20-f22 across the child's update; children and siblings through their table's +12.
constexpr kit::frame_layout JOINT_WORLD_UPDATE_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_BODY(joint_world_update) {
  KIT_BEGIN(joint_world_update);
  KIT_FRAME_OPEN(JOINT_WORLD_UPDATE_FRAME);
  psp_store_float(reg(R_SP) + 16, freg(20));
  psp_store_float(reg(R_SP) + 20, freg(21));
  psp_store_float(reg(R_SP) + 24, freg(22));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  freg(20) = freg(12);
  freg(21) = freg(13);
  freg(22) = freg(14);
  {
    const u32 j = reg(R_S0);
    const f32 p[3] = {freg(20), freg(21), freg(22)};
    const f32 a[3] = {psp_load_float(j + MODEL_JOINT_SLOT0 + JOINT_POSE_SCALE) * p[0],
                      psp_load_float(j + MODEL_JOINT_SLOT0 + JOINT_POSE_SCALE + 4) * p[1],
                      psp_load_float(j + MODEL_JOINT_SLOT0 + JOINT_POSE_SCALE + 8) * p[2]};
    const mm::mat4 local = mm::load(j + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL);
    mm::mat4 m = mm::scale(a[0], a[1], a[2]);
    mm::mat4 c = mm::scale(1.0f / p[0], 1.0f / p[1], 1.0f / p[2]);
    c.at(3, 0) = local.at(3, 0);
    c.at(3, 1) = local.at(3, 1);
    c.at(3, 2) = local.at(3, 2);
    for (u32 i = 0; i < 3; ++i) {
      for (u32 k = 0; k < 3; ++k) m.at(i, k) = a[i] * local.at(i, k);
    }
    m = mm::mul(m, c);
    mm::store(j + MODEL_JOINT_WORLD, mm::mul(m, mm::load(reg(R_S1))));
    mm::store(j + MODEL_JOINT_MODEL, mm::mul(m, mm::load(reg(R_S2))));
    freg(12) = a[0];
    freg(13) = a[1];
    freg(14) = a[2];
  }
  reg(R_A0) = psp_load_u32(reg(R_S0) + MODEL_JOINT_CHILD);
  if (reg(R_A0) != 0) {
    reg(R_A1) = reg(R_S0) + MODEL_JOINT_WORLD;
    reg(R_A2) = reg(R_S0) + MODEL_JOINT_MODEL;
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + MODEL_JOINT_VT_WORLD_UPDATE));
  }
  reg(R_A0) = psp_load_u32(reg(R_S0) + MODEL_JOINT_SIBLING);
  if (reg(R_A0) != 0) {
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    freg(12) = freg(20);
    freg(13) = freg(21);
    freg(14) = freg(22);
    KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + MODEL_JOINT_VT_WORLD_UPDATE));
  }
  freg(20) = psp_load_float(reg(R_SP) + 16);
  freg(21) = psp_load_float(reg(R_SP) + 20);
  freg(22) = psp_load_float(reg(R_SP) + 24);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886053c joint_bind_pose_build: a0 joint, a1 parent model-space P. Model matrix = local x P
// and its inverse for perpendicular axes; the joint in s0 and P in s1 across the child's pass.
constexpr kit::frame_layout JOINT_BIND_POSE_BUILD_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_BODY(joint_bind_pose_build) {
  KIT_BEGIN(joint_bind_pose_build);
  KIT_FRAME_OPEN(JOINT_BIND_POSE_BUILD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    const u32 j = reg(R_S0);
    const mm::mat4 m = mm::mul(mm::load(j + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL), mm::load(reg(R_S1)));
    mm::store(j + MODEL_JOINT_MODEL, m);
    mm::mat4 inv{};
    for (u32 i = 0; i < 3; ++i) {
      const f32 x = m.at(i, 0), y = m.at(i, 1), z = m.at(i, 2);
      const f32 len = std::sqrt(x * x + y * y + z * z);
      for (u32 k = 0; k < 3; ++k) inv.at(k, i) = m.at(i, k) / len / len;
      const f32 dot = x * m.at(3, 0) + y * m.at(3, 1) + z * m.at(3, 2);
      inv.at(3, i) = -dot / len / len;
    }
    inv.at(3, 3) = 1.0f;
    mm::store(j + MODEL_JOINT_INVERSE_BIND, inv);
  }
  reg(R_A0) = psp_load_u32(reg(R_S0) + MODEL_JOINT_CHILD);
  if (reg(R_A0) != 0) {
    reg(R_A1) = reg(R_S0) + MODEL_JOINT_MODEL;
    KIT_CALL_NOADDR(1, joint_bind_pose_build);
  }
  reg(R_A0) = psp_load_u32(reg(R_S0) + MODEL_JOINT_SIBLING);
  if (reg(R_A0) != 0) {
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, joint_bind_pose_build);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08860648 model_list_walk: a0 joint; skin matrix = inverse bind x model-space, then the
// first child's and the next sibling's walks (the joint in s0).
constexpr kit::frame_layout MODEL_LIST_WALK_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_BODY(model_list_walk) {
  KIT_BEGIN(model_list_walk);
  KIT_FRAME_OPEN(MODEL_LIST_WALK_FRAME);
  reg(R_S0) = reg(R_A0);
  mm::store(reg(R_S0) + MODEL_JOINT_SKIN,
            mm::mul(mm::load(reg(R_S0) + MODEL_JOINT_INVERSE_BIND), mm::load(reg(R_S0) + MODEL_JOINT_MODEL)));
  reg(R_A0) = psp_load_u32(reg(R_S0) + MODEL_JOINT_CHILD);
  if (reg(R_A0) != 0) KIT_CALL_NOADDR(1, model_list_walk);
  reg(R_A0) = psp_load_u32(reg(R_S0) + MODEL_JOINT_SIBLING);
  if (reg(R_A0) != 0) KIT_CALL_NOADDR(2, model_list_walk);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088606d0 joint_scale_set: a0 joint; slot-0 scale = f12, f13, f14.
KIT_BODY(joint_scale_set) {
  KIT_ENTER(joint_scale_set);
  store3(reg(R_A0) + MODEL_JOINT_SLOT0 + JOINT_POSE_SCALE, freg(12), freg(13), freg(14));
  KIT_RETURN();
}

// 0x088606e0 joint_scale_add: a0 joint; slot-0 scale += f12, f13, f14.
KIT_BODY(joint_scale_add) {
  KIT_ENTER(joint_scale_add);
  {
    const u32 s = reg(R_A0) + MODEL_JOINT_SLOT0 + JOINT_POSE_SCALE;
    store3(s, psp_load_float(s) + freg(12), psp_load_float(s + VEC4_Y) + freg(13), psp_load_float(s + VEC4_Z) + freg(14));
  }
  KIT_RETURN();
}

// 0x08860708 joint_scale_z_set: a0 joint; slot-0 scale z = f12.
KIT_BODY(joint_scale_z_set) {
  KIT_ENTER(joint_scale_z_set);
  psp_store_float(reg(R_A0) + MODEL_JOINT_SLOT0 + JOINT_POSE_SCALE + 8, freg(12));
  KIT_RETURN();
}

// 0x08860710 joint_destruct: a0 joint or 0, a1 flags; the joint's table back, the (empty)
// release when the signed low half of a1 is above 0; v0 the joint (s0 across the release).
constexpr kit::frame_layout JOINT_DESTRUCT_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(joint_destruct, resume(0x08860748));
KIT_BODY(joint_destruct) {
  KIT_BEGIN(joint_destruct);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(JOINT_DESTRUCT_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_A0), MODEL_JOINT_VTABLE);
  if (kit::slt(0, kit::sext16(reg(R_A1))) != 0) KIT_CALL(0x08860740, delete_noop);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08860758 joint_placement_new: a0 size, a1 address; v0 = a1.
KIT_BODY(joint_placement_new) {
  KIT_ENTER(joint_placement_new);
  reg(R_V0) = reg(R_A1);
  KIT_RETURN();
}

// 0x08860760 delete_noop: the release of objects that live in memory their creators own.
KIT_BODY(delete_noop) {
  KIT_ENTER(delete_noop);
  KIT_RETURN();
}

// 0x0885fe44 matrix_basis_from_axes: a0 matrix, a1 and a2 vectors; rows 0-2 a right-handed
// orthonormal basis whose x follows a1 and whose xy-plane holds a2, +60 = 1.0.
KIT_BODY(matrix_basis_from_axes) {
  KIT_ENTER(matrix_basis_from_axes);
  {
    struct v3 {
      f32 x, y, z;
    };
    const auto normal = [](v3 v) {
      const f32 d = v.x * v.x + v.y * v.y + v.z * v.z;
      if (d == 0.0f) return v3{0.0f, 0.0f, 0.0f};
      const f32 r = 1.0f / std::sqrt(d);
      const auto clamp = [](f32 c) { return c > 1.0f ? 1.0f : (c < -1.0f ? -1.0f : c); };
      return v3{clamp(v.x * r), clamp(v.y * r), clamp(v.z * r)};
    };
    const auto cross = [](v3 a, v3 b) {
      return v3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    const auto load3 = [](u32 a) { return v3{psp_load_float(a), psp_load_float(a + 4), psp_load_float(a + 8)}; };
    const v3 x = normal(load3(reg(R_A1)));
    const v3 z = normal(cross(x, normal(load3(reg(R_A2)))));
    const v3 y = cross(z, x);
    const u32 m = reg(R_A0) & ~15u;
    const v3 rows[3] = {x, y, z};
    for (u32 i = 0; i < 3; ++i) {
      store3(m + 16 * i, rows[i].x, rows[i].y, rows[i].z);
      psp_store_float(m + 16 * i + 12, 0.0f);
    }
    psp_store_float(m + 60, 1.0f);
  }
  KIT_RETURN();
}

// 0x0885fc9c joint_tree_blend: a0 root, a1 layer id (-1 every joint), f12 slot-0 weight, f13
// slot-1 weight. The walk keeps the current joint in s0, the root in s1, the id in s2 and the
// weights in f20, f21; the weighted rows A and B at sp+16 and sp+32.
constexpr kit::frame_layout JOINT_TREE_BLEND_FRAME{64, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_BODY(joint_tree_blend) {
  KIT_BEGIN(joint_tree_blend);
  KIT_FRAME_OPEN(JOINT_TREE_BLEND_FRAME);
  psp_store_float(reg(R_SP) + 48, freg(20));
  psp_store_float(reg(R_SP) + 52, freg(21));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = kit::sext16(reg(R_A1));
  freg(20) = freg(12);
  freg(21) = freg(13);
  for (;;) {
    if (reg(R_S2) == 0xFFFFFFFFu || kit::sext16(psp_load_u16(reg(R_S0) + MODEL_JOINT_LAYER_ID)) == reg(R_S2)) {
      {
        const u32 j = reg(R_S0);
        const f32 wa = freg(20), wb = freg(21);
        for (u32 k = 0; k < 3; ++k) {
          const u32 s = j + MODEL_JOINT_SLOT0 + JOINT_POSE_SCALE + 4 * k;
          psp_store_float(s, wa * psp_load_float(s) + wb * psp_load_float(j + MODEL_JOINT_SLOT1 + JOINT_POSE_SCALE + 4 * k));
        }
        const u32 a0 = j + MODEL_JOINT_SLOT0, a1 = j + MODEL_JOINT_SLOT1;
        const auto blend = [&](u32 row, u32 out) {
          for (u32 k = 0; k < 3; ++k) {
            psp_store_float(out + 4 * k, wa * psp_load_float(a0 + 16 * row + 4 * k) +
                                             wb * psp_load_float(a1 + 16 * row + 4 * k));
          }
        };
        blend(0, reg(R_SP) + 16);
        blend(1, reg(R_SP) + 32);
        mm::mat4 m = mm::identity();
        for (u32 k = 0; k < 3; ++k) {
          m.at(3, k) = wa * psp_load_float(a0 + 48 + 4 * k) + wb * psp_load_float(a1 + 48 + 4 * k);
        }
        mm::store(a0, m);
      }
      reg(R_A0) = reg(R_S0) + MODEL_JOINT_SLOT0;
      reg(R_A1) = reg(R_SP) + 16;
      reg(R_A2) = reg(R_SP) + 32;
      KIT_CALL_NOADDR(1, matrix_basis_from_axes);
      if (psp_load_u32(reg(R_S0) + MODEL_JOINT_CHILD) != 0) {
        reg(R_S0) = psp_load_u32(reg(R_S0) + MODEL_JOINT_CHILD);
        continue;
      }
    }
    if (reg(R_S0) != reg(R_S1) && psp_load_u32(reg(R_S0) + MODEL_JOINT_SIBLING) != 0) {
      reg(R_S0) = psp_load_u32(reg(R_S0) + MODEL_JOINT_SIBLING);
      continue;
    }
    // Climb: the first selected later sibling of the joint or of one of its ancestors.
    bool found = false;
    while (!found && reg(R_S0) != reg(R_S1)) {
      u32 s = psp_load_u32(reg(R_S0) + MODEL_JOINT_SIBLING);
      while (s != 0 && !(reg(R_S2) == 0xFFFFFFFFu || kit::sext16(psp_load_u16(s + MODEL_JOINT_LAYER_ID)) == reg(R_S2))) {
        s = psp_load_u32(s + MODEL_JOINT_SIBLING);
      }
      if (s != 0) {
        reg(R_S0) = s;
        found = true;
      } else {
        reg(R_S0) = psp_load_u32(reg(R_S0) + MODEL_JOINT_PARENT);
      }
    }
    if (!found) break;
  }
  freg(20) = psp_load_float(reg(R_SP) + 48);
  freg(21) = psp_load_float(reg(R_SP) + 52);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885ff5c joint_blend_by_id: a0 skeleton root, a1 layer id, f12, f13 weights; blends the
// subtree of the first joint with the id (the id in s0, the weights in f20, f21).
constexpr kit::frame_layout JOINT_BLEND_BY_ID_FRAME{32, {{R_S0, 0}, {R_RA, 12}}};
KIT_BODY(joint_blend_by_id) {
  KIT_BEGIN(joint_blend_by_id);
  KIT_FRAME_OPEN(JOINT_BLEND_BY_ID_FRAME);
  psp_store_float(reg(R_SP) + 16, freg(20));
  psp_store_float(reg(R_SP) + 20, freg(21));
  reg(R_S0) = reg(R_A1);
  freg(20) = freg(12);
  freg(21) = freg(13);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = reg(R_A0);
  KIT_CALL_NOADDR(1, joint_find_by_id);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_S0);
    freg(12) = freg(20);
    freg(13) = freg(21);
    KIT_CALL_NOADDR(2, joint_tree_blend);
  }
  freg(20) = psp_load_float(reg(R_SP) + 16);
  freg(21) = psp_load_float(reg(R_SP) + 20);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885ffbc joint_displacement_between: a0 joint, a1 result, a2 slot selector, f12 and f13
// two times; result = translation at f13 - translation at f12, fourth float 0. The result in
// s0, the slot in s1, the joint in s2, f13 in f20; the two matrices at sp+80 and sp+144.
constexpr kit::frame_layout JOINT_DISPLACEMENT_BETWEEN_FRAME{208, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_BODY(joint_displacement_between) {
  KIT_BEGIN(joint_displacement_between);
  KIT_FRAME_OPEN(JOINT_DISPLACEMENT_BETWEEN_FRAME);
  psp_store_float(reg(R_SP) + 16, freg(20));
  reg(R_S0) = reg(R_A1);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A0) + (reg(R_A2) == 0 ? MODEL_JOINT_SLOT0 : MODEL_JOINT_SLOT1);
  freg(20) = freg(13);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S2) + MODEL_JOINT_BASE;
  reg(R_A2) = reg(R_SP) + 32;
  reg(R_A3) = reg(R_SP) + 80;
  reg(R_T0) = reg(R_S1) + JOINT_POSE_HINTS;
  KIT_CALL_NOADDR(1, anim_track_pose_matrix_at);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S2) + MODEL_JOINT_BASE;
  reg(R_A2) = reg(R_SP) + 32;
  reg(R_A3) = reg(R_SP) + 144;
  reg(R_T0) = reg(R_S1) + JOINT_POSE_HINTS;
  freg(12) = freg(20);
  KIT_CALL_NOADDR(2, anim_track_pose_matrix_at);
  for (u32 k = 0; k < 4; ++k) {
    psp_store_float(reg(R_S0) + 4 * k,
                    psp_load_float(reg(R_SP) + 144 + 48 + 4 * k) - psp_load_float(reg(R_SP) + 80 + 48 + 4 * k));
  }
  psp_store_float(reg(R_S0) + 12, 0.0f);
  freg(20) = psp_load_float(reg(R_SP) + 16);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886025c motion_frame_count: a1 AnimMotion; f0 = the largest last-key frame of its curves.
KIT_BODY(motion_frame_count) {
  KIT_ENTER(motion_frame_count);
  {
    f32 r = 0.0f;
    u32 track = reg(R_A1) + ANIM_MOTION_FIRST_TRACK;
    const u32 tracks = psp_load_u32(reg(R_A1) + ANIM_MOTION_TRACK_COUNT);
    for (u32 t = 0; t < tracks; ++t) {
      u32 curve = track + ANIM_TRACK_FIRST_CURVE;
      const u32 curves = psp_load_u32(track + ANIM_TRACK_CURVE_COUNT);
      for (u32 c = 0; c < curves; ++c) {
        const u32 k = psp_load_u32(curve + ANIM_CURVE_KEY_COUNT);
        const f32 f = static_cast<f32>(static_cast<s16>(psp_load_u16(curve + ANIM_CURVE_FIRST_KEY + ANIM_KEY_SIZE * (k - 1) + ANIM_KEY_FRAME)));  // the last key's frame
        if (f > r) r = f;
        curve += psp_load_u32(curve + ANIM_CURVE_SIZE);
      }
      track += psp_load_u32(track + ANIM_TRACK_SIZE);
    }
    freg(0) = r;
  }
  KIT_RETURN();
}

}  // namespace game::eboot
