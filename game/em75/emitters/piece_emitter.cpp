// The em75 monster's class-0x3d object: variant 0 follows the monster's joint 33 while it plays
// its charge motions, releasing an effect each 10 and a flying piece each 8 of its owner's frames;
// variant 1 is such a piece, which flies, falls, spins, takes colour and scale from key tables and
// is drawn through a render slot for 15 frames. The set-up, the state function and the two
// drawing methods. Main thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"

#include "game/em75/emitters/emitter_forms.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em75/em75_piece_emitter.h"
#include "game_records/em75/globals.h"

namespace game::em75 {

using kit::reg;
using namespace emitters;

namespace {

// The set-up's 48-byte frame: the state record's copy +16, s0 (object) +32, ra +44.
constexpr u32 INIT_FRAME = 48, INIT_STATE = 16, INIT_S0 = 32, INIT_RA = 44;
// The state function's 96-byte frame: the two stack words +0/+4, the orientation +16, the
// scale +32, the clock c +48 and its sum s +52, the state record's copy +64, s0 (object) +80,
// s1 (the new piece) +84, ra +92.
constexpr u32 STEP_FRAME = 96, STEP_ROT = 16, STEP_SCALE = 32, FRAME_STEP_CLOCK = 48, FRAME_STEP_SUM = 52, STEP_STATE = 64,
              STEP_S0 = 80, STEP_S1 = 84, STEP_RA = 92;
// The drawing methods' 112-byte frame: the angles +16, the matrix +32, s0 (object) +96, ra +108.
constexpr u32 DRAW_FRAME = 112, DRAW_ANGLES = 16, DRAW_MATRIX = 32, DRAW_S0 = 96, DRAW_RA = 108;

constexpr u32 EMITTER = 0, PIECE = 1;
constexpr u32 JOINT = 33, MESH_GROUP = 7, RENDER_LAYER = 7;
constexpr u32 CHARGE_MOTION_A = 1084, CHARGE_MOTION_B = 1087;
constexpr u32 EFFECT_FLAGS = 4108;
constexpr s32 PIECE_FRAMES = 15;

u32 sp_at(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 variant() { return psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT); }
// A multiple of `step` at or below s, by the guest's truncating division, as a float.
f32 multiple_below(f32 s, u32 step) {
  return static_cast<f32>(kit::as_signed(kit::mul(static_cast<u32>(kit::as_signed(kit::trunc_w(s)) / static_cast<s32>(step)), step)));
}
// The clock leaves a multiple of `step` in this update: c <= M and not s <= M.
bool passes(u32 step) {
  const f32 c = psp_load_float(sp_at(FRAME_STEP_CLOCK)), s = psp_load_float(sp_at(FRAME_STEP_SUM));
  const f32 m = multiple_below(s, step);
  return c <= m && !(s <= m);
}

}  // namespace

// 0x09d23428 em75_class3d_init: a0 the object. A piece clears its age and side, takes the
// velocity, fall factor, a random spin and size factor and one render slot (none: the no-slot
// state, and nothing more); an emitter clears its clock. Then the byte-32 method and the state.
constexpr kit::frame_layout EM75_CLASS3D_INIT_FRAME{
    INIT_FRAME, {{R_RA, INIT_RA}, {R_S0, INIT_S0}}};
KIT_BODY(em75_class3d_init) {
  KIT_BEGIN(em75_class3d_init);
  KIT_FRAME_OPEN(EM75_CLASS3D_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (variant() == PIECE) {
    psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56, 0);
    psp_store_u16(reg(R_S0) + EM75_PIECE_EMITTER_SIDE, 0);
    copy_quad(reg(R_S0) + EM75_PIECE_EMITTER_VELOCITY, EM75_CLASS3D_VELOCITY);
    psp_store_float(reg(R_S0) + EM75_PIECE_EMITTER_FALL_FACTOR, 2.6f);
    MANAGED_RANDOM(1);
    psp_store_float(reg(R_S0) + EM75_PIECE_EMITTER_SPIN, turn_radians(static_cast<f32>(kit::as_signed(reg(R_V0)))));
    KIT_CALL_NOADDR(2, eboot::random_unit_fraction);
    psp_store_float(reg(R_S0) + EM75_PIECE_EMITTER_SIZE_FACTOR, guest_regs.f[0] * 0.4f + 1.0f);
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = kit::srl(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ID), 24);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(3, game_sub::managed_slots_alloc);
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS, reg(R_V0));
    if (reg(R_V0) == 0) {
      MANAGED_STATE_SET(4, reg(R_S0), EM75_CLASS3D_NO_SLOT_STATE, sp_at(INIT_STATE));
      goto done;
    }
    psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, 0);
    psp_store_u8(reg(R_S0) + MANAGED_OBJECT_SLOT_COUNT, 1);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(5, game_sub::managed_object_set_word36);
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  } else if (variant() == EMITTER) {
    psp_store_float(reg(R_S0) + EM75_PIECE_EMITTER_CLOCK, 0.0f);
  }
  EM75_METHOD_32(6, reg(R_S0));
  MANAGED_STATE_SET(7, reg(R_S0), EM75_CLASS3D_STATE, sp_at(INIT_STATE));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d23638 em75_class3d_update: a0 the object. The emitter's step (joint 33 on the floor
// height, the clock by the owner's layer-0 step, an effect past each multiple of 10 and a piece
// past each multiple of 8, the closing state once the owner plays neither charge motion) or the
// piece's (flight, fall, turn by its direction, colour, scale and spin by age, the closing state
// and no more drawing from age 15).
constexpr kit::frame_layout EM75_CLASS3D_UPDATE_FRAME{
    STEP_FRAME, {{R_RA, STEP_RA}, {R_S1, STEP_S1}, {R_S0, STEP_S0}}};
KIT_BODY(em75_class3d_update) {
  KIT_BEGIN(em75_class3d_update);
  KIT_FRAME_OPEN(EM75_CLASS3D_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (variant() == EMITTER) {
    reg(R_A0) = owner_of(reg(R_S0));
    reg(R_A1) = reg(R_S0) + MANAGED_OBJECT_POSITION;
    reg(R_A2) = JOINT;
    KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
    {
      const u32 o = owner_of(reg(R_S0));
      psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION + 4, psp_load_float(o + GAME_ACTOR_GROUND_HEIGHT));
      const f32 c = psp_load_float(reg(R_S0) + EM75_PIECE_EMITTER_CLOCK);
      psp_store_float(sp_at(FRAME_STEP_CLOCK), c);
      psp_store_float(sp_at(FRAME_STEP_SUM), c + psp_load_float(o + GAME_ACTOR_LAYER0_STEP));
    }
    if (passes(10)) {
      KIT_CALL_NOADDR(2, eboot::random_signed_fraction);
      store_quad(sp_at(STEP_ROT), 0.0f, yaw_radians(owner_of(reg(R_S0))), guest_regs.f[0] * 0.34906587f);
      store_quad(sp_at(STEP_SCALE), 1.0f, 1.0f, 1.0f);
      effect_args(EFFECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL),
                  psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD), 6, 13, reg(R_S0) + MANAGED_OBJECT_POSITION,
                  sp_at(STEP_ROT), sp_at(STEP_SCALE));
      psp_store_u32(reg(R_SP), EM75_CLASS3D_EFFECT_DATA);
      psp_store_u32(reg(R_SP) + 4, EM75_CLASS3D_EFFECT_DATA + 0x58);
      KIT_CALL_NOADDR(3, game_sub::spawn_class21_b);
    }
    if (passes(8)) {
      reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
      reg(R_A1) = psp_load_u8(owner_of(reg(R_S0)) + GAME_ACTOR_KIND_BYTE);
      KIT_CALL_NOADDR(4, game_sub::new_managed_class3d);
      reg(R_S1) = reg(R_V0);
      if (reg(R_S1) != 0) {
        reg(R_A0) = reg(R_S1);
        KIT_CALL_NOADDR(5, game_sub::managed_object_init);
        psp_store_u8(reg(R_S1) + MANAGED_OBJECT_VARIANT, PIECE);
        copy_quad(reg(R_S1) + EM75_PIECE_EMITTER_ORIGIN, reg(R_S0) + MANAGED_OBJECT_POSITION);
        KIT_CALL_NOADDR(6, eboot::random_signed_fraction);
        {
          f32 d = guest_regs.f[0] * 0.08726647f + 1.0471976f;
          const u32 side = reg(R_S0) + EM75_PIECE_EMITTER_SIDE;
          if (psp_load_u16(side) != 0) d = -d;
          psp_store_u16(side, psp_load_u16(side) == 0 ? 1 : 0);
          psp_store_float(reg(R_S1) + EM75_PIECE_EMITTER_DIRECTION, yaw_radians(owner_of(reg(R_S0))) + d);
        }
        managed_object_append(reg(R_S1));
      }
    }
    psp_store_float(reg(R_S0) + EM75_PIECE_EMITTER_CLOCK, psp_load_float(sp_at(FRAME_STEP_SUM)));
    {
      const u32 motion = psp_load_u16(owner_of(reg(R_S0)) + GAME_ACTOR_MOTION_ID);
      if (motion != CHARGE_MOTION_A && motion != CHARGE_MOTION_B) {
        MANAGED_STATE_SET(7, reg(R_S0), EM75_CLASS3D_EMITTER_END_STATE, sp_at(STEP_STATE));
      }
    }
  } else if (variant() == PIECE) {
    {
      const f32 t = static_cast<f32>(half56(reg(R_S0)));
      const u32 pos = reg(R_S0) + MANAGED_OBJECT_POSITION;
      for (u32 i = 0; i < 16; i += 4)
        psp_store_float(pos + i, psp_load_float(reg(R_S0) + EM75_PIECE_EMITTER_VELOCITY + i) * t);
      const f32 f = t * psp_load_float(reg(R_S0) + EM75_PIECE_EMITTER_FALL_FACTOR);
      psp_store_float(pos + 4, psp_load_float(pos + 4) - (0.9409f * f) * (0.9409f * f));
      const f32 a = psp_load_float(reg(R_S0) + EM75_PIECE_EMITTER_DIRECTION);
      const f32 c = game_task::vec::vcos(a), s = game_task::vec::vsin(a);
      const f32 x = psp_load_float(pos), z = psp_load_float(pos + 8);
      psp_store_float(pos, x * c + z * s);
      psp_store_float(pos + 8, z * c - x * s);
      reg(R_A0) = pos;
      reg(R_A1) = pos;
      reg(R_A2) = reg(R_S0) + EM75_PIECE_EMITTER_ORIGIN;
    }
    KIT_CALL_NOADDR(8, eboot::vec4_add);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = EM75_CLASS3D_COLOUR_KEYS;
    reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56));
    reg(R_A3) = reg(R_S0) + EM75_PIECE_EMITTER_COLOUR;
    KIT_CALL_NOADDR(9, eboot::game_data_lookup_entry_b);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = EM75_CLASS3D_SCALE_KEYS;
    reg(R_A2) = reg(R_S0) + EM75_PIECE_EMITTER_SCALE;
    guest_regs.f[12] = static_cast<f32>(half56(reg(R_S0)));
    KIT_CALL_NOADDR(10, eboot::game_data_lookup_entry_a);
    {
      const f32 k = psp_load_float(reg(R_S0) + EM75_PIECE_EMITTER_SIZE_FACTOR);
      for (u32 i = 0; i < 16; i += 4) {
        const u32 at = reg(R_S0) + EM75_PIECE_EMITTER_SCALE + i;
        psp_store_float(at, psp_load_float(at) * k);
      }
      const u32 spin = reg(R_S0) + EM75_PIECE_EMITTER_SPIN;
      psp_store_float(spin, psp_load_float(spin) + 0.17453294f);
    }
    if (half56(reg(R_S0)) >= PIECE_FRAMES) {
      psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS,
                    psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
      MANAGED_STATE_SET(11, reg(R_S0), EM75_CLASS3D_PIECE_END_STATE, sp_at(STEP_STATE));
    }
    bump_half(reg(R_S0) + MANAGED_OBJECT_HALF_56);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d233a8 em75_class3d_draw_submit: a0 the object. Under the drawing state the piece's slot
// goes into render layer 7's depth-sorted list at the slot's point.
constexpr kit::frame_layout EM75_CLASS3D_DRAW_SUBMIT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em75_class3d_draw_submit) {
  KIT_BEGIN(em75_class3d_draw_submit);
  KIT_FRAME_OPEN(EM75_CLASS3D_DRAW_SUBMIT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0) + MANAGED_OBJECT_STATE;
  reg(R_A1) = EM75_CLASS3D_DRAW_STATE;
  KIT_CALL_NOADDR(1, eboot::vec3_words_differ);
  if (reg(R_V0) == 0) {
    reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    reg(R_A1) = RENDER_LAYER;
    reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS);
    reg(R_A3) = kit::add(reg(R_A2), MANAGED_SLOT_POSITION);
    reg(R_T0) = 1;
    KIT_CALL_NOADDR(2, eboot::render_layer_depth_insert);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d232d0 em75_class3d_draw_model: a0 the object. The piece's matrix (scale, spin about z,
// position), the world matrix, mesh group 7's colours and alpha, then the model.
constexpr kit::frame_layout EM75_CLASS3D_DRAW_MODEL_FRAME{
    DRAW_FRAME, {{R_RA, DRAW_RA}, {R_S0, DRAW_S0}}};
KIT_BODY(em75_class3d_draw_model) {
  KIT_BEGIN(em75_class3d_draw_model);
  KIT_FRAME_OPEN(EM75_CLASS3D_DRAW_MODEL_FRAME);
  reg(R_S0) = reg(R_A0);
  store_quad(sp_at(DRAW_ANGLES), 0.0f, 0.0f, psp_load_float(reg(R_S0) + EM75_PIECE_EMITTER_SPIN));
  reg(R_A0) = reg(R_S0) + EM75_PIECE_EMITTER_SCALE;
  reg(R_A1) = sp_at(DRAW_ANGLES);
  reg(R_A2) = reg(R_S0) + MANAGED_OBJECT_POSITION;
  reg(R_A3) = 3;
  reg(R_T0) = sp_at(DRAW_MATRIX);
  KIT_CALL_NOADDR(1, eboot::matrix_build_scale_rotate_translate);
  reg(R_A0) = sp_at(DRAW_MATRIX);
  reg(R_A1) = kit::add(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL), 16);
  KIT_CALL_NOADDR(2, eboot::world_matrix_scale_load);
  KIT_CALL_NOADDR_WITH(3, eboot::model_part_color_set,
                       psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL), MESH_GROUP,
                       psp_load_u8(reg(R_S0) + EM75_PIECE_EMITTER_COLOUR),
                       psp_load_u8(reg(R_S0) + EM75_PIECE_EMITTER_COLOUR + 1),
                       psp_load_u8(reg(R_S0) + EM75_PIECE_EMITTER_COLOUR + 2));
  KIT_CALL_NOADDR_WITH(4, eboot::model_part_color2_set,
                       psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL), MESH_GROUP,
                       psp_load_u8(reg(R_S0) + EM75_PIECE_EMITTER_COLOUR),
                       psp_load_u8(reg(R_S0) + EM75_PIECE_EMITTER_COLOUR + 1),
                       psp_load_u8(reg(R_S0) + EM75_PIECE_EMITTER_COLOUR + 2));
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
  reg(R_A1) = MESH_GROUP;
  reg(R_A2) = psp_load_u8(reg(R_S0) + EM75_PIECE_EMITTER_COLOUR + 3);
  KIT_CALL_NOADDR(5, eboot::model_part_alpha_set);
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A3) = MESH_GROUP;
  KIT_CALL_NOADDR(6, eboot::model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
