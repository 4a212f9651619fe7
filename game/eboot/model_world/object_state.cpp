// ModelObject routines the overlays call by address: the world matrix from angles, position
// and scale with its rotation helpers, the state reset and per-frame hooks, the animation step
// and motion assignment, the code table, the 62-flag set, state accessors and counters,
// movement, joint positions and map coordinates, sound requests, the light zone lookup and the
// model object manager. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>
#include <cmath>

#include "game/eboot/model_world/matrix.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/scene_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/model_memory.h"

namespace game::eboot {

using kit::reg;
namespace mm = model_math;

namespace {

f32 fl(u32 a) { return psp_load_float(a); }

const f32 ANGLE16_TO_RADIANS = std::bit_cast<f32>(0x38C90FDBu);  // 2 pi / 65536

// The rotations: rows of the source's 3 x 3 part combined by c and s, only x, y, z written.
void rotate_rows(u32 to, u32 from, f32 angle, u32 a, u32 b, bool b_first) {
  const f32 c = mm::cos(angle), s = mm::sin(angle);
  const u32 d = to & ~15u, m = from & ~15u;
  f32 r[3][3];
  for (u32 i = 0; i < 3; ++i) {
    for (u32 k = 0; k < 3; ++k) r[i][k] = fl(m + 16 * i + 4 * k);
  }
  f32 ra[3], rb[3];
  for (u32 k = 0; k < 3; ++k) {
    // Rotation about the third axis: row a' = c a + s b, row b' = c b - s a (x and z); the y
    // rotation mixes the other way round.
    ra[k] = b_first ? c * r[a][k] - s * r[b][k] : c * r[a][k] + s * r[b][k];
    rb[k] = b_first ? s * r[a][k] + c * r[b][k] : c * r[b][k] - s * r[a][k];
  }
  for (u32 i = 0; i < 3; ++i) {
    for (u32 k = 0; k < 3; ++k) psp_store_float(d + 16 * i + 4 * k, i == a ? ra[k] : (i == b ? rb[k] : r[i][k]));
  }
}

bool releases(u32 flags) { return kit::slt(0, kit::sext16(flags)) != 0; }

u32 flag_word(u32 mask) { return (mask & 0x80000000u) == 0 ? MODEL_OBJECT_FLAGS0 : MODEL_OBJECT_FLAGS1; }

u32 area_record(u32 area) { return AREA_RECTS + 32 * (area & 0xFFFF); }
void to_map(u32 out, u32 area, u32 point) {
  const u32 r = area_record(area);
  const f32 x = fl(r) + fl(point), y = (fl(r + 28) + fl(r + 24)) / 2.0f + fl(point + 4), z = fl(r + 4) + fl(point + 8);
  psp_store_float(out, x);
  psp_store_float(out + 4, y);
  psp_store_float(out + 8, z);
}

}  // namespace

// 0x088653d0 mat_rotate_z: a0 destination, a1 source, f12 radians; RotZ x source (3 x 3).
KIT_BODY(mat_rotate_z) {
  KIT_ENTER(mat_rotate_z);
  rotate_rows(reg(R_A0), reg(R_A1), freg(12), 0, 1, false);
  KIT_RETURN();
}

// 0x08865480 mat_rotate_x: RotX x source.
KIT_BODY(mat_rotate_x) {
  KIT_ENTER(mat_rotate_x);
  rotate_rows(reg(R_A0), reg(R_A1), freg(12), 1, 2, false);
  KIT_RETURN();
}

// 0x08865530 mat_rotate_y: RotY x source: row 0 = c row0 - s row2, row 2 = s row0 + c row2.
KIT_BODY(mat_rotate_y) {
  KIT_ENTER(mat_rotate_y);
  rotate_rows(reg(R_A0), reg(R_A1), freg(12), 0, 2, true);
  KIT_RETURN();
}

// 0x088655e0 mat_identity: a0 matrix.
KIT_BODY(mat_identity) {
  KIT_ENTER(mat_identity);
  mm::store(reg(R_A0), mm::identity());
  KIT_RETURN();
}

// 0x088655f8 angle16_vec_to_radians: a0 four floats from the low halfwords of the words at a1.
KIT_BODY(angle16_vec_to_radians) {
  KIT_ENTER(angle16_vec_to_radians);
  for (u32 i = 0; i < 3; ++i) {
    psp_store_float(reg(R_A0) + 4 * i, static_cast<f32>(psp_load_u16(reg(R_A1) + 4 * i)) * ANGLE16_TO_RADIANS);
  }
  psp_store_float(reg(R_A0) + 12, 0.0f);
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_S0_RA{32, {{R_S0, 0}, {R_RA, 12}}};

// 0x088652dc object_world_matrix_update: a0 object; world = RotZ RotX RotY S with the position.
// The object in s0, the angles in radians at sp+16.
KIT_BODY(object_world_matrix_update) {
  KIT_BEGIN(object_world_matrix_update);
  KIT_FRAME_OPEN(FRAME32_S0_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = reg(R_S0) + MODEL_OBJECT_ANGLES;
  KIT_CALL_NOADDR(1, angle16_vec_to_radians);
  reg(R_A0) = reg(R_S0) + SCENE_OBJECT_WORLD;
  KIT_CALL_NOADDR(2, mat_identity);
  reg(R_A0) = reg(R_S0) + SCENE_OBJECT_WORLD;
  reg(R_A1) = reg(R_A0);
  freg(12) = fl(reg(R_SP) + 20);
  KIT_CALL_NOADDR(3, mat_rotate_y);
  reg(R_A0) = reg(R_S0) + SCENE_OBJECT_WORLD;
  reg(R_A1) = reg(R_A0);
  freg(12) = fl(reg(R_SP) + 16);
  KIT_CALL_NOADDR(4, mat_rotate_x);
  reg(R_A0) = reg(R_S0) + SCENE_OBJECT_WORLD;
  reg(R_A1) = reg(R_A0);
  freg(12) = fl(reg(R_SP) + 24);
  KIT_CALL_NOADDR(5, mat_rotate_z);
  {
    const u32 w = reg(R_S0) + SCENE_OBJECT_WORLD, o = reg(R_S0);
    for (u32 k = 0; k < 3; ++k) psp_store_float(w + 48 + 4 * k, fl(o + MODEL_OBJECT_POSITION + 4 * k));
    for (u32 i = 0; i < 3; ++i) {
      for (u32 k = 0; k < 3; ++k) psp_store_float(w + 16 * i + 4 * k, fl(w + 16 * i + 4 * k) * fl(o + MODEL_OBJECT_SCALE + 4 * k));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08864554 actor_model_state_init: a0 object; the motion state's starting values and the
// default callback when the game's data sets one (tested on a copy at sp+16; the object in s0).
KIT_BODY(actor_model_state_init) {
  KIT_BEGIN(actor_model_state_init);
  KIT_FRAME_OPEN(FRAME32_S0_RA);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, model_record_init);
  reg(R_A0) = reg(R_S0) + MODEL_OBJECT_ANGLES;
  reg(R_A1) = 0;
  reg(R_A2) = 16;
  KIT_CALL_NOADDR(2, memset);
  reg(R_A0) = reg(R_S0) + MODEL_OBJECT_POSITION;
  reg(R_A1) = 0;
  reg(R_A2) = 16;
  KIT_CALL_NOADDR(3, memset);
  reg(R_A0) = reg(R_S0) + MODEL_OBJECT_PREV_POSITION;
  reg(R_A1) = 0;
  reg(R_A2) = 16;
  KIT_CALL_NOADDR(4, memset);
  for (u32 k = 3; k-- > 0;) psp_store_float(reg(R_S0) + MODEL_OBJECT_SCALE + 4 * k, 1.0f);
  for (u32 k = 4; k-- > 0;) psp_store_u16(reg(R_S0) + MODEL_OBJECT_MOTION_IDS + 2 * k, 0);
  for (u32 k = 0; k < 3; ++k) psp_store_u32(reg(R_S0) + MODEL_OBJECT_SENT_COLOURS + 4 * k, 0xFFFFFFFF);
  psp_store_u16(reg(R_S0) + MODEL_OBJECT_HALF698, 0);
  psp_store_u16(reg(R_S0) + MODEL_OBJECT_HALF700, 0);
  psp_store_u8(reg(R_S0) + MODEL_OBJECT_BYTE560, 255);
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_SP) + 16 + k, psp_load_u32(STATE_DEFAULT_CALLBACK + k));
  reg(R_A0) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(5, member_pointer_is_set);
  if (reg(R_V0) != 0) {
    for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_S0) + MODEL_OBJECT_CALLBACK + k, psp_load_u32(reg(R_SP) + 16 + k));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};

// 0x08864634 model_object_run_hooks: a0 object; the callback when set, then the virtual hooks
// +24 and +28 when bit 0 of +4 was set (the object in s0, the flags in s1).
KIT_BODY(model_object_run_hooks) {
  KIT_BEGIN(model_object_run_hooks);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0) + MODEL_OBJECT_CALLBACK;
  KIT_CALL_NOADDR(1, member_pointer_is_set);
  if (reg(R_V0) != 0) {
    reg(R_T9) = reg(R_S0) + MODEL_OBJECT_CALLBACK;
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, member_function_pointer_call);
  }
  reg(R_S1) = psp_load_u32(reg(R_S0) + SCENE_OBJECT_FLAGS);
  if ((reg(R_S1) & 1) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0)) + MODEL_OBJECT_VT_HOOK_A));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0)) + MODEL_OBJECT_VT_HOOK_B));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088646a4 empty_leaf_088646a4: returns at once.
KIT_BODY(empty_leaf_088646a4) {
  KIT_ENTER(empty_leaf_088646a4);
  KIT_RETURN();
}

// 0x088646ac empty_leaf_088646ac: returns at once.
KIT_BODY(empty_leaf_088646ac) {
  KIT_ENTER(empty_leaf_088646ac);
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 0}, {R_RA, 12}}};

// 0x08865934 actor_timer_flags_update: a0 object; the counters and frame hook unless held,
// then flag 0x800 cleared and 0x2000 mirroring 0x1 unless the GameState suspends it (the
// object in s0).
KIT_BODY(actor_timer_flags_update) {
  KIT_BEGIN(actor_timer_flags_update);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + MODEL_OBJECT_HOLD) == 0) {
    reg(R_A1) = 0x400001;
    KIT_CALL_NOADDR(1, actor_flag_mask_test);
    psp_store_u16(reg(R_S0) + MODEL_OBJECT_HALF1116,
                  reg(R_V0) != 0 ? psp_load_u16(reg(R_S0) + MODEL_OBJECT_HALF1116) + 2 : 0);
    {
      u32 clock = psp_load_u32(reg(R_S0) + MODEL_OBJECT_CLOCK) + 2;
      if (kit::slt(clock, 100000) == 0) clock = 10000;
      psp_store_u32(reg(R_S0) + MODEL_OBJECT_CLOCK, clock);
      const u32 countdown = psp_load_u8(reg(R_S0) + MODEL_OBJECT_COUNTDOWN630);
      if (countdown != 0) psp_store_u8(reg(R_S0) + MODEL_OBJECT_COUNTDOWN630, countdown - 1);
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_S0)) + MODEL_OBJECT_VT_FRAME_HOOK));
  }
  if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0x800;
    KIT_CALL_NOADDR(3, actor_flags_clear);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(4, actor_flag_mask_test);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0x2000;
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR(5, actor_flags_set);
    } else {
      KIT_CALL_NOADDR(6, actor_flags_clear);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08865648 model_object_animate: a0 object; world matrix (unless flag 0x20000), root motion
// onto the position, waiting mix motions bound into slot 1, the layers stepped. The object in
// s0, the layer in s1; the root displacement at sp+16.
constexpr kit::frame_layout FRAME_OF_MODEL_OBJECT_ANIMATE{32, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(model_object_animate, inner(0x088656b0));
KIT_BODY(model_object_animate) {
  KIT_BEGIN(model_object_animate);
  KIT_FRAME_OPEN(FRAME_OF_MODEL_OBJECT_ANIMATE);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 0x20000;
  KIT_CALL_NOADDR(1, actor_flag_mask_test);
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, object_world_matrix_update);
  }
  reg(R_A0) = reg(R_S0) + SCENE_OBJECT_ANIMATOR;
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = reg(R_S0) + SCENE_OBJECT_WORLD;
  KIT_CALL_NOADDR(3, animator_root_motion_get);
  for (u32 k = 0; k < 12; k += 4) {
    psp_store_float(reg(R_S0) + MODEL_OBJECT_POSITION + k, fl(reg(R_S0) + MODEL_OBJECT_POSITION + k) + fl(reg(R_SP) + 16 + k));
  }
  for (reg(R_S1) = 0;; reg(R_S1) += 1) {
    KIT_LABEL(0x088656b0);  // the layer loop
    if (reg(R_S1) >= psp_load_u16(reg(R_S0) + SCENE_OBJECT_ANIMATOR + MODEL_ANIMATOR_LAYER_COUNT)) break;
    if (psp_load_u8(reg(R_S0) + SCENE_OBJECT_ANIMATOR + ANIM_LAYER_STRIDE * reg(R_S1) + ANIM_LAYER_GATE) != 0) continue;
    if (psp_load_u8(reg(R_S0) + SCENE_OBJECT_ANIMATOR + MODEL_ANIMATOR_MIX_FLAGS + reg(R_S1)) == 0) continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(reg(R_S0) + SCENE_OBJECT_ANIMATOR + MODEL_ANIMATOR_MIX_MOTION + 2 * reg(R_S1));
    KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0)) + MODEL_OBJECT_VT_MOTION_LOOKUP));
    if (reg(R_V0) == 0) continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(reg(R_S0) + SCENE_OBJECT_ANIMATOR + MODEL_ANIMATOR_MIX_MOTION + 2 * reg(R_S1));
    KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(reg(R_S0)) + MODEL_OBJECT_VT_MOTION_LOOKUP));
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = psp_load_u32(reg(R_S0) + SCENE_OBJECT_ANIMATOR + MODEL_ANIMATOR_ROOTS);
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(6, joint_motion_bind_by_id);
  }
  reg(R_A0) = reg(R_S0) + SCENE_OBJECT_ANIMATOR;
  KIT_CALL_NOADDR(7, animator_layers_step);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886574c model_object_motion_set: a0 object, a1 id, a2 motion, a3 layer (-1 all); started
// at frame 0 without fade. The object in s0, the id in s1, the layer counter in s2, a2 in s3,
// a3 in s4.
constexpr kit::frame_layout FRAME_OF_MODEL_OBJECT_MOTION_SET{32, {
    {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 28}}};
KIT_ENTRIES(model_object_motion_set, inner(0x0886578c), inner(0x088657dc), inner(0x088657f0), inner(0x088657f4));
KIT_BODY(model_object_motion_set) {
  KIT_BEGIN(model_object_motion_set);
  KIT_FRAME_OPEN(FRAME_OF_MODEL_OBJECT_MOTION_SET);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S3) = reg(R_A2);
  reg(R_S4) = reg(R_A3);
  if (reg(R_S4) != 0xFFFFFFFFu) goto single;
  for (reg(R_S2) = 0;; reg(R_S2) += 1) {
    KIT_LABEL(0x0886578c);  // the all-layers loop
    if (reg(R_S2) >= psp_load_u16(reg(R_S0) + SCENE_OBJECT_ANIMATOR + MODEL_ANIMATOR_LAYER_COUNT)) break;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1) + 200 * reg(R_S2);
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S0)) + MODEL_OBJECT_VT_MOTION_LOOKUP));
    reg(R_A0) = reg(R_S0) + SCENE_OBJECT_ANIMATOR;
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = reg(R_S2);
    freg(12) = 0.0f;
    KIT_CALL_NOADDR(2, anim_layer_motion_start_direct);
    psp_store_u16(reg(R_S0) + MODEL_OBJECT_MOTION_IDS + 2 * reg(R_S2), reg(R_S1));
  }
  goto out;
single:
  KIT_LABEL(0x088657dc);  // one layer
  reg(R_A0) = reg(R_S0) + SCENE_OBJECT_ANIMATOR;
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S4);
  freg(12) = 0.0f;
  KIT_CALL_NOADDR(3, anim_layer_motion_start_direct);
out:
  KIT_LABEL(0x088657f0);  // exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088657f4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x08865810 model_object_motion_set_fade: as model_object_motion_set, f12 the fade length
// (truncated once, in s5); no motion ids stored.
constexpr kit::frame_layout FRAME_OF_MODEL_OBJECT_MOTION_SET_FADE{32, {
    {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_RA, 28}}};
KIT_ENTRIES(model_object_motion_set_fade, inner(0x08865880), inner(0x088658cc), inner(0x08865914), inner(0x08865918));
KIT_BODY(model_object_motion_set_fade) {
  KIT_BEGIN(model_object_motion_set_fade);
  KIT_FRAME_OPEN(FRAME_OF_MODEL_OBJECT_MOTION_SET_FADE);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S3) = reg(R_A2);
  reg(R_S4) = reg(R_A3);
  // The length converts as an unsigned word: from 2^31 on, 2^31 plus the truncated excess.
  kit::fpu_compare(6, 2147483648.0f, freg(12));  // c.ole.s
  if (kit::fpu_condition()) {
    reg(R_S5) = kit::add(0x80000000u, kit::trunc_w(freg(12) - 2147483648.0f));
  } else {
    reg(R_S5) = kit::trunc_w(freg(12));
  }
  if (reg(R_S4) != 0xFFFFFFFFu) goto single;
  for (reg(R_S2) = 0;; reg(R_S2) += 1) {
    KIT_LABEL(0x08865880);  // the all-layers loop
    if (reg(R_S2) >= psp_load_u16(reg(R_S0) + SCENE_OBJECT_ANIMATOR + MODEL_ANIMATOR_LAYER_COUNT)) break;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1) + 200 * reg(R_S2);
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S0)) + MODEL_OBJECT_VT_MOTION_LOOKUP));
    reg(R_A0) = reg(R_S0) + SCENE_OBJECT_ANIMATOR;
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = reg(R_S5);
    reg(R_A3) = reg(R_S2);
    freg(12) = 0.0f;
    KIT_CALL_NOADDR(2, anim_layer_motion_set);
  }
  goto out;
single:
  KIT_LABEL(0x088658cc);  // one layer
  reg(R_A0) = reg(R_S0) + SCENE_OBJECT_ANIMATOR;
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S5);
  reg(R_A3) = reg(R_S4);
  freg(12) = 0.0f;
  KIT_CALL_NOADDR(3, anim_layer_motion_set);
out:
  KIT_LABEL(0x08865914);  // exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x08865918);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x08865254 object_code_table_lookup: a0 object, a1 code; v0 the record of group
// (code mod 1000) / 100, entry code mod 100, or 0.
KIT_BODY(object_code_table_lookup) {
  KIT_ENTER(object_code_table_lookup);
  reg(R_V0) = 0;
  {
    const u32 t = psp_load_u32(reg(R_A0) + MODEL_OBJECT_CODE_TABLE);
    if (t != 0) {
      const u32 g = (reg(R_A1) % 1000) / 100, e = reg(R_A1) % 100;
      if (e < psp_load_u32(t + 8 * g)) {
        const u32 w = psp_load_u32(t + psp_load_u32(t + 8 * g + 4) + 4 * e);
        if (w != 0xFFFFFFFFu) reg(R_V0) = t + w;
      }
    }
  }
  KIT_RETURN();
}

// 0x08865a64 actor_flags_set: a0 object, a1 mask (bit 31 selects the second word).
KIT_BODY(actor_flags_set) {
  KIT_ENTER(actor_flags_set);
  {
    const u32 w = reg(R_A0) + flag_word(reg(R_A1));
    psp_store_u32(w, psp_load_u32(w) | (reg(R_A1) & 0x7FFFFFFF));
  }
  KIT_RETURN();
}

// 0x08865a9c actor_flags_clear: a0 object, a1 mask.
KIT_BODY(actor_flags_clear) {
  KIT_ENTER(actor_flags_clear);
  {
    const u32 w = reg(R_A0) + flag_word(reg(R_A1));
    psp_store_u32(w, psp_load_u32(w) & ~(reg(R_A1) & 0x7FFFFFFF));
  }
  KIT_RETURN();
}

// 0x08865c88 actor_flag_mask_test: a0 object, a1 mask; v0 the masked bits of the selected word.
KIT_BODY(actor_flag_mask_test) {
  KIT_ENTER(actor_flag_mask_test);
  reg(R_V0) = psp_load_u32(reg(R_A0) + flag_word(reg(R_A1))) & reg(R_A1) & 0x7FFFFFFF;
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_S2_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};

// 0x08865adc actor_byte640_flags_update: a0 object, a1 mode word, a2 and a3 switches; the motion
// mode byte and flags 0x8, 0x1 and 0x2 through the public setters (the object in s0, a2 in s1,
// a3 in s2).
KIT_BODY(actor_byte640_flags_update) {
  KIT_BEGIN(actor_byte640_flags_update);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  {
    const u32 m = reg(R_A1) & 0xFF;
    psp_store_u8(reg(R_S0) + MODEL_OBJECT_MOTION_MODE, m == 2 ? 2 : (m == 1 ? 1 : 0));
  }
  reg(R_V1) = reg(R_A1) & 0x8000;
  reg(R_A1) = 8;
  if (reg(R_V1) != 0) {
    KIT_CALL_NOADDR(1, actor_flags_clear);
  } else {
    KIT_CALL_NOADDR(2, actor_flags_set);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  if (reg(R_S1) == 0) {
    KIT_CALL_NOADDR(3, actor_flags_clear);
  } else {
    KIT_CALL_NOADDR(4, actor_flags_set);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  if (reg(R_S2) == 0) {
    KIT_CALL_NOADDR(5, actor_flags_clear);
  } else {
    KIT_CALL_NOADDR(6, actor_flags_set);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08865a24 empty_leaf_08865a24: returns at once.
KIT_BODY(empty_leaf_08865a24) {
  KIT_ENTER(empty_leaf_08865a24);
  KIT_RETURN();
}

// 0x08865a2c actor_hold_countdown_step: a0 object; a pending hold is added (8-bit), else the
// countdown steps down to 0.
KIT_BODY(actor_hold_countdown_step) {
  KIT_ENTER(actor_hold_countdown_step);
  {
    const u32 o = reg(R_A0);
    const u32 p = psp_load_u8(o + MODEL_OBJECT_PENDING_HOLD), hold = psp_load_u8(o + MODEL_OBJECT_HOLD);
    if (p != 0) {
      psp_store_u8(o + MODEL_OBJECT_HOLD, hold + p);
      psp_store_u8(o + MODEL_OBJECT_PENDING_HOLD, 0);
    } else if (hold >= 1) {
      psp_store_u8(o + MODEL_OBJECT_HOLD, hold - 1);
    }
  }
  KIT_RETURN();
}

// 0x08865cec actor_layer_motion_timer_update: a0 object, a1 adjust switch; the motion clock =
// layer 0's start frame - |fade|, and with a1 the countdown byte +1062 moved by (k - start).
KIT_BODY(actor_layer_motion_timer_update) {
  KIT_ENTER(actor_layer_motion_timer_update);
  {
    const u32 o = reg(R_A0);
    const u32 s = kit::sext16(psp_load_u16(o + MODEL_OBJECT_START_FRAMES));
    const u32 f = kit::sext16(psp_load_u16(o + MODEL_OBJECT_FADE_LENGTHS));
    const u32 big_f = (kit::slt(f, 0) != 0 ? 0u - f : f) & 0xFFFF;
    psp_store_u32(o + MODEL_OBJECT_CLOCK, s - big_f);
    if ((reg(R_A1) & 0xFFFF) != 0) {
      const u32 k = big_f == 0 ? 0 : big_f - 1;
      psp_store_u8(o + MODEL_OBJECT_COUNTDOWN1062, psp_load_u8(o + MODEL_OBJECT_COUNTDOWN1062) + (k - s));
    }
  }
  KIT_RETURN();
}

// 0x08865ec0 actor_state_block_clear: a0 object; one block of state fields cleared.
KIT_BODY(actor_state_block_clear) {
  KIT_ENTER(actor_state_block_clear);
  {
    const u32 o = reg(R_A0);
    psp_store_u8(o + MODEL_OBJECT_BYTE645, 0);
    psp_store_u16(o + MODEL_OBJECT_HALVES908 + 8, 0);
    for (u32 k = 0; k < 8; ++k) psp_store_u16(o + MODEL_OBJECT_HALVES952 + 2 * k, 0);
    for (u32 k = 0; k < 8; ++k) psp_store_u8(o + MODEL_OBJECT_BYTES944 + k, 0);
    for (u32 k = 0; k < 4; ++k) psp_store_u16(o + MODEL_OBJECT_HALVES908 + 2 * k, 0);
    psp_store_u8(o + MODEL_OBJECT_BYTE974, 0);
    psp_store_u32(o + MODEL_OBJECT_WORD752, 0);
  }
  KIT_RETURN();
}

// 0x08865cb8 actor_byte_pair_equals: a0 object, a1, a2; v0 = 1 when the action pair is theirs.
KIT_BODY(actor_byte_pair_equals) {
  KIT_ENTER(actor_byte_pair_equals);
  reg(R_V0) = psp_load_u8(reg(R_A0) + MODEL_OBJECT_ACTION) == (reg(R_A1) & 0xFF) &&
                      psp_load_u8(reg(R_A0) + MODEL_OBJECT_ACTION + 1) == (reg(R_A2) & 0xFF)
                  ? 1
                  : 0;
  KIT_RETURN();
}

// 0x08865dbc actor_byte560_get: v0 = byte +560.
KIT_BODY(actor_byte560_get) {
  KIT_ENTER(actor_byte560_get);
  reg(R_V0) = psp_load_u8(reg(R_A0) + MODEL_OBJECT_BYTE560);
  KIT_RETURN();
}

// 0x08865d54 actor_kind_halfword_load: halfword +636 from the kind's parameter record.
KIT_BODY(actor_kind_halfword_load) {
  KIT_ENTER(actor_kind_halfword_load);
  psp_store_u16(reg(R_A0) + MODEL_OBJECT_KIND_VALUE,
                psp_load_u16((ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_ATTRIBUTE_MASK) + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(reg(R_A0) + MODEL_OBJECT_KIND)));
  KIT_RETURN();
}

// 0x08865dc4 float_pair_set_one: 1.0 at a1, then at a2.
KIT_BODY(float_pair_set_one) {
  KIT_ENTER(float_pair_set_one);
  psp_store_u32(reg(R_A1), 0x3F800000);
  psp_store_u32(reg(R_A2), 0x3F800000);
  KIT_RETURN();
}

// 0x08865d84 model_object_hooks_clear: bit 0 of +4 cleared, the callback from the game's data.
KIT_BODY(model_object_hooks_clear) {
  KIT_ENTER(model_object_hooks_clear);
  psp_store_u32(reg(R_A0) + SCENE_OBJECT_FLAGS, psp_load_u32(reg(R_A0) + SCENE_OBJECT_FLAGS) & ~1u);
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_A0) + MODEL_OBJECT_CALLBACK + k, psp_load_u32(NULL_MEMBER_POINTER + k));
  KIT_RETURN();
}

// 0x08865dd4 actor_arc_gravity_set: a0 object, a1 duration; the vertical acceleration that turns
// the upward speed over at half the duration; v0 = 1, or 0 (acceleration -vy) for a short
// duration or a falling object.
KIT_BODY(actor_arc_gravity_set) {
  KIT_ENTER(actor_arc_gravity_set);
  {
    const f32 vy = fl(reg(R_A0) + MODEL_OBJECT_VELOCITY + 4);
    const s32 t = static_cast<s16>(reg(R_A1) & 0xFFFF);
    const u32 n = kit::sext16(static_cast<u32>(t / 2));
    if (kit::slt(n, 2) != 0 || vy < 0.0f) {
      psp_store_float(reg(R_A0) + MODEL_OBJECT_ACCELERATION + 4, -vy);
      reg(R_V0) = 0;
    } else {
      psp_store_float(reg(R_A0) + MODEL_OBJECT_ACCELERATION + 4, -vy / static_cast<f32>(static_cast<s32>(n)));
      reg(R_V0) = 1;
    }
  }
  KIT_RETURN();
}

// 0x08865e40 actor_clear_velocity_acceleration: the eight words +576..+604 = 0.
KIT_BODY(actor_clear_velocity_acceleration) {
  KIT_ENTER(actor_clear_velocity_acceleration);
  for (u32 k = 0; k < 32; k += 4) psp_store_u32(reg(R_A0) + MODEL_OBJECT_VELOCITY + k, 0);
  KIT_RETURN();
}

// 0x08865e64 actor_clear_acceleration: the four words +592..+604 = 0.
KIT_BODY(actor_clear_acceleration) {
  KIT_ENTER(actor_clear_acceleration);
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(reg(R_A0) + MODEL_OBJECT_ACCELERATION + k, 0);
  KIT_RETURN();
}

// 0x08865e78 actor_move_by_velocity: position += velocity (x, y, z).
KIT_BODY(actor_move_by_velocity) {
  KIT_ENTER(actor_move_by_velocity);
  for (u32 k = 0; k < 12; k += 4) {
    const u32 p = reg(R_A0) + MODEL_OBJECT_POSITION + k;
    psp_store_float(p, fl(p) + fl(reg(R_A0) + MODEL_OBJECT_VELOCITY + k));
  }
  KIT_RETURN();
}

// 0x08865e94 actor_motion_integrate: velocity += acceleration, then position += velocity.
KIT_BODY(actor_motion_integrate) {
  KIT_ENTER(actor_motion_integrate);
  for (u32 k = 0; k < 12; k += 4) {
    const u32 v = reg(R_A0) + MODEL_OBJECT_VELOCITY + k;
    psp_store_float(v, fl(v) + fl(reg(R_A0) + MODEL_OBJECT_ACCELERATION + k));
  }
  for (u32 k = 0; k < 12; k += 4) {
    const u32 p = reg(R_A0) + MODEL_OBJECT_POSITION + k;
    psp_store_float(p, fl(p) + fl(reg(R_A0) + MODEL_OBJECT_VELOCITY + k));
  }
  KIT_RETURN();
}

// 0x08865f24 model_joint_position_get: a0 object, a1 three floats, a2 joint (low 16 bits,
// signed); the joint's world translation (the result in s0).
KIT_BODY(model_joint_position_get) {
  KIT_BEGIN(model_joint_position_get);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) += SCENE_OBJECT_ANIMATOR;
  reg(R_A1) = kit::sext16(reg(R_A2));
  KIT_CALL_NOADDR(1, model_joint_at);
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_S0) + k, psp_load_u32(reg(R_V0) + MODEL_JOINT_WORLD + 48 + k));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08865f68 actor_joint_plus208: a0 object, a1 joint (low 16 bits, signed); v0 its world matrix.
constexpr kit::frame_layout ACTOR_JOINT_PLUS208_FRAME{16, {{R_RA, 12}}};
KIT_BODY(actor_joint_plus208) {
  KIT_BEGIN(actor_joint_plus208);
  KIT_FRAME_OPEN(ACTOR_JOINT_PLUS208_FRAME);
  reg(R_A0) += SCENE_OBJECT_ANIMATOR;
  reg(R_A1) = kit::sext16(reg(R_A1));
  KIT_CALL_NOADDR(1, model_joint_at);
  reg(R_V0) += MODEL_JOINT_WORLD;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08865bd0 actor_map_position_update: a0 object; +608.. = its position in map coordinates.
KIT_BODY(actor_map_position_update) {
  KIT_ENTER(actor_map_position_update);
  to_map(reg(R_A0) + MODEL_OBJECT_MAP_POSITION, psp_load_u16(reg(R_A0) + MODEL_OBJECT_AREA), reg(R_A0) + MODEL_OBJECT_POSITION);
  KIT_RETURN();
}

// 0x08865c2c area_point_to_map: a1 result, a2 area, a3 point (may be the result).
KIT_BODY(area_point_to_map) {
  KIT_ENTER(area_point_to_map);
  to_map(reg(R_A1), reg(R_A2), reg(R_A3));
  KIT_RETURN();
}

// 0x08865bac actor_id666_matches_record: v0 = 1 when the object is in the area being played.
KIT_BODY(actor_id666_matches_record) {
  KIT_ENTER(actor_id666_matches_record);
  reg(R_V0) = psp_load_u16(reg(R_A0) + MODEL_OBJECT_AREA) == psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID)
                  ? 1
                  : 0;
  KIT_RETURN();
}

// 0x08866284 object_sound_flags: v0 = slot byte | the life state's class bits.
KIT_BODY(object_sound_flags) {
  KIT_ENTER(object_sound_flags);
  {
    const u32 life = psp_load_u8(reg(R_A0) + MODEL_OBJECT_LIFE);
    const u32 c = life == 2 || life == 1 ? 0x40 : (life == 0 ? 0x20 : 0xE0);
    reg(R_V0) = psp_load_u8(reg(R_A0) + MODEL_OBJECT_SLOT) | c;
  }
  KIT_RETURN();
}

// 0x08865f8c object_sound_request_at: a0 object, a1 sound id, a2..t3 and one stack word; in
// the current area a bank-1 request with every argument one place up and a 0 appended, else
// v0 = 0. The arguments wait in s0-s6 and the stack word in s7 across the area test.
constexpr kit::frame_layout OBJECT_SOUND_REQUEST_AT_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_S6, 40}, {R_RA, 44}, {R_S7, 12}}};
KIT_BODY(object_sound_request_at) {
  KIT_BEGIN(object_sound_request_at);
  KIT_FRAME_OPEN(OBJECT_SOUND_REQUEST_AT_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_T0);
  reg(R_S4) = reg(R_T1);
  reg(R_S5) = reg(R_T2);
  reg(R_S6) = reg(R_T3);
  reg(R_S7) = psp_load_u32(reg(R_SP) + 48);
  KIT_CALL_NOADDR(1, actor_id666_matches_record);
  if (reg(R_V0) != 1) {
    reg(R_V0) = 0;
  } else {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = reg(R_S0);
    reg(R_A3) = reg(R_S1);
    reg(R_T0) = reg(R_S2);
    reg(R_T1) = reg(R_S3);
    reg(R_T2) = reg(R_S4);
    reg(R_T3) = reg(R_S5);
    psp_store_u32(reg(R_SP) + 0, reg(R_S6));
    psp_store_u32(reg(R_SP) + 4, reg(R_S7));
    psp_store_u32(reg(R_SP) + 8, 0);
    KIT_CALL_NOADDR(2, sound_effect_request_at);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08866050 area_point_lookup: a0 object; +476 = the colour-table entry of the area zone the
// object stands in, or 0. The object in s0, the colour table in s1, the selector entry in s2.
KIT_BODY(area_point_lookup) {
  KIT_BEGIN(area_point_lookup);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + MODEL_OBJECT_LIGHT_COLOURS, 0);
  reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));
  if (reg(R_A0) == 0) goto out;
  KIT_CALL_NOADDR(1, area_info_colour_table);
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) == 0) goto out;
  reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + 40));
  if (reg(R_V0) == 0) goto out;
  reg(R_S2) = psp_load_u8(psp_load_u32(reg(R_V0) + 12) + 4 * psp_load_u8(reg(R_S0) + MODEL_OBJECT_ZONE_SELECTOR));
  if ((reg(R_S2) & 3) != 0) {
    reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));
    KIT_CALL_NOADDR(3, area_info_zone_array);
    if (reg(R_V0) != 0) {
      reg(R_V0) += 24 * (reg(R_S2) & 3);
      goto zone;
    }
  }
  if ((reg(R_S2) & 4) == 0) goto out;
  reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_A0)) + 52));
  if (reg(R_V0) == 0) goto out;
  reg(R_V0) += 24;
zone:
  {
    const u32 z = reg(R_V0), o = reg(R_S0);
    const f32 dx = fl(z) - fl(o + MODEL_OBJECT_POSITION), dy = fl(z + 4) - fl(o + MODEL_OBJECT_POSITION + 4),
              dz = fl(z + 8) - fl(o + MODEL_OBJECT_POSITION + 8);
    const f32 d = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(d > fl(z + 16))) {
      const u32 i = d > fl(z + 12) ? psp_load_u16(z + 22) : psp_load_u16(z + 20);
      psp_store_u32(o + MODEL_OBJECT_LIGHT_COLOURS, reg(R_S1) + 32 * i);
    }
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {
constexpr u32 MANAGER_LISTS = 15;
}  // namespace

// 0x088662b8 model_object_manager_construct: a0 storage; registers itself, its heap over the
// arena, empty lists and cleared tables; v0 = a0 (s0). The list loop counts in s1.
KIT_ENTRIES(model_object_manager_construct, inner(0x088662ec));
KIT_BODY(model_object_manager_construct) {
  KIT_BEGIN(model_object_manager_construct);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(MEMORY_OBJECT_PTR, reg(R_S0));
  reg(R_A0) = reg(R_S0) + MODEL_MEMORY_HEAP;
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = 0x80000;
  KIT_CALL_NOADDR(1, heap_init);
  for (reg(R_S1) = 0; reg(R_S1) < MANAGER_LISTS; reg(R_S1) += 1) {
    KIT_LABEL(0x088662ec);  // the list loop
    psp_store_u32(reg(R_S0) + MODEL_MEMORY_LIST_FIRST + 4 * reg(R_S1), 0);
    psp_store_u32(reg(R_S0) + MODEL_MEMORY_LIST_LAST + 4 * reg(R_S1), 0);
  }
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_OBJECT_COUNT, 0);
  reg(R_A0) = reg(R_S0) + MODEL_MEMORY_SLOT_DATA;
  reg(R_A1) = 0;
  reg(R_A2) = 192;
  KIT_CALL_NOADDR(2, memset);
  reg(R_A0) = reg(R_S0) + MODEL_MEMORY_SLOT_SIZE;
  reg(R_A1) = 0;
  reg(R_A2) = 192;
  KIT_CALL_NOADDR(3, memset);
  reg(R_A0) = reg(R_S0) + MODEL_MEMORY_SLOT_STATE;
  reg(R_A1) = 0;
  reg(R_A2) = 48;
  KIT_CALL_NOADDR(4, memset);
  reg(R_A0) = reg(R_S0) + MODEL_MEMORY_SLOT_FILE;
  reg(R_A1) = 0xFF;
  reg(R_A2) = 96;
  KIT_CALL_NOADDR(5, memset);
  psp_store_u8(reg(R_S0) + MODEL_MEMORY_KEEP_REGION_A, 0);
  reg(R_A0) = reg(R_S0) + MODEL_MEMORY_DESCRIPTORS;
  reg(R_A1) = 0;
  reg(R_A2) = 384;
  KIT_CALL_NOADDR(6, memset);
  for (u32 k = 0; k < 48; k += 4) psp_store_u32(reg(R_S0) + 0x80228 + k, 0);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088664a8 model_object_manager_destruct: a0 manager or 0, a1 flags; unregisters itself and
// frees the storage when the signed low half of a1 is above 0; v0 = a0 (s0).
KIT_BODY(model_object_manager_destruct) {
  KIT_BEGIN(model_object_manager_destruct);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(MEMORY_OBJECT_PTR, 0);
  if (releases(reg(R_A1))) KIT_CALL_NOADDR(1, operator_delete);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088664f8 model_object_manager_reset: a0 manager; lists and count emptied, then the heap laid
// over the whole arena again. The list loop runs on a0 with the list in v1.
KIT_ENTRIES(model_object_manager_reset, inner(0x08866504));
KIT_BODY(model_object_manager_reset) {
  KIT_BEGIN(model_object_manager_reset);
  for (reg(R_V1) = 0; reg(R_V1) < MANAGER_LISTS; reg(R_V1) += 1) {
    KIT_LABEL(0x08866504);  // the list loop
    psp_store_u32(reg(R_A0) + MODEL_MEMORY_LIST_FIRST + 4 * reg(R_V1), 0);
    psp_store_u32(reg(R_A0) + MODEL_MEMORY_LIST_LAST + 4 * reg(R_V1), 0);
  }
  psp_store_u32(reg(R_A0) + MODEL_MEMORY_OBJECT_COUNT, 0);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = reg(R_A0) + MODEL_MEMORY_HEAP;
  reg(R_A2) = 0x80000;
  KIT_TAIL(heap_init);
  KIT_END();
}

}  // namespace game::eboot
