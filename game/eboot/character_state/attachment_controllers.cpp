// The controllers of a character's attached model A that its CharacterParamRecord lists: the
// joint controllers (spins, curves, targets, jitter, wobble, tracked poses) that rebuild joint
// matrices, the material controllers (texture scroll, brightness, opacity, flicker, slot colour)
// of one part group, and the settling pass over both.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/model_data_block.h"
#include "game_records/eboot/character_param_record.h"
#include "game_records/eboot/joint_controller_record.h"
#include "game_records/eboot/material_controller_record.h"
#include "game_records/eboot/controller_state.h"

namespace game::eboot {

using kit::reg;
namespace mm = model_math;

namespace {

// Game-data tables.

constexpr u32 MODE_ADVANCE = 0x10, MODE_APPLY = 0x20, MODE_SETTLE = 0x3;
constexpr f32 TURN = 6.2831855f;            // 0x40C90FDB
constexpr f32 FIVE_DEGREES = 0.0872665f;    // 0x3DB2B8C3
constexpr f32 THREE_DEGREES = 0.0523599f;   // 0x3D567751

// A full turn is 65536 units, so 16384 units come out as 90 degrees, about 1.5708 radians.
f32 units_to_radians(f32 u) { return u * 360.0f / 65536.0f / 360.0f * TURN; }
f32 degrees_to_radians(f32 d) { return d / 360.0f * TURN; }
// Parameter words are read as signed, so 0xFFFFFFA6 becomes -90.0 and a target can be negative.
f32 as_float(u32 p) { return static_cast<f32>(kit::as_signed(p)); }
// Float to unsigned as the guest's compiler converts it.
u32 to_unsigned(f32 x) {
  // The plain truncation is used only below 2^31; from there on, 2^31 is taken off before
  // converting and put back as the top bit.
  return x < 2147483648.0f ? kit::trunc_w(x) : kit::trunc_w(x - 2147483648.0f) | 0x80000000u;
}
// Both kinds of controller record keep their flags at +2, the smoothing index in bits 8-11.
static_assert(JOINT_CONTROLLER_RECORD_FLAGS == MATERIAL_CONTROLLER_RECORD_FLAGS);
// Because the flags share one offset, this serves joint and material records alike; flags of 0x100
// give index 1, and index 0 means no easing.
u32 smoothing_index(u32 record) { return (psp_load_u16(record + JOINT_CONTROLLER_RECORD_FLAGS) >> 8) & 0xF; }

// The eased value toward target t with tolerance e.
f32 smooth(f32 t, f32 x, f32 e, u32 k, u32 mode) {
  // Without a smoothing index, or with a settling bit set, the value jumps straight to the target
  // and the table is not read.
  if (k == 0 || (mode & MODE_SETTLE) != 0) return t;
  // Both comparisons are strict, so a value exactly e away from the target is still eased; inside
  // the band it snaps, which ends the approach.
  if (t - e < x && x < t + e) return t;
  // The table entry is the share of the remaining distance that is kept: with 0.5, going from 1.0
  // to a target of 1.5 gives 1.25.
  return t - psp_load_float(SMOOTHING + 4 * k) * (t - x);
}

u32 param_record(u32 c) { return psp_load_u32(c + PLAYER_CHARACTER_DESCRIPTOR); }
u32 joint_record(u32 c, u32 i) {
  return psp_load_u32(param_record(c) + CHARACTER_PARAM_RECORD_JOINT_RECORDS) + JOINT_CONTROLLER_RECORD_SIZE * i;
}
// The states form one array in the character: the joint controllers' come first, indexed by record
// number, and the material controllers' follow.
u32 joint_state(u32 c, u32 i) { return c + PLAYER_CHARACTER_DESCRIPTOR_DATA + CONTROLLER_STATE_SIZE * i; }
u32 material_record(u32 c, u32 i) {
  return psp_load_u32(param_record(c) + CHARACTER_PARAM_RECORD_MATERIAL_RECORDS) + MATERIAL_CONTROLLER_RECORD_SIZE * i;
}
u32 material_state(u32 c, u32 i) {
  // With two joint controllers, material controller 0 uses state 2. The joint count therefore
  // fixes where each material state lies, and changing it moves them all.
  return c + PLAYER_CHARACTER_DESCRIPTOR_DATA + CONTROLLER_STATE_SIZE * (psp_load_u8(param_record(c) + CHARACTER_PARAM_RECORD_JOINT_COUNT) + i);
}
u32 joint_matrix(u32 c, u32 record) {
  // The joint number is not checked here, so a record marked as having no joint must be skipped
  // before this is called.
  return psp_load_u32(c + PLAYER_CHARACTER_FIRST_EQUIP_MODEL) + MODEL_JOINT_SIZE * psp_load_u8(record + JOINT_CONTROLLER_RECORD_JOINT) + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL;
}

// The frame of object_record_step_b: M at +16, T at +80, the tracked pose's a and b at +96 and
// +100, its scale vector at +112; s0 +128 the character, s1 +132 the record, s2 +136 the
// selector, s3 +140 the mode, ra +156.
constexpr u32 STEP_FRAME = 160;
constexpr u32 FRAME_M = 16, FRAME_T = 80, FRAME_A = 96, FRAME_B = 100, FRAME_XYZ = 112;

// M and T lie in the guest stack frame, so these addresses hold only while object_record_step_b
// has its frame open. They keep their contents from one record to the next, which is what lets
// records chain.
u32 frame_m() { return reg(R_SP) + FRAME_M; }
u32 frame_t() { return reg(R_SP) + FRAME_T; }

// M's 3 x 3 part := R's 3 x 3 part times it.
void premultiply(const mm::mat4& r) {
  // The result is built in a second matrix because each product needs the old rows of M. That copy
  // starts as M, so row 3 and column 3 pass through unchanged.
  const mm::mat4 m = mm::load(frame_m());
  mm::mat4 out = m;
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 3; ++j) out.at(i, j) = r.at(i, 0) * m.at(0, j) + r.at(i, 1) * m.at(1, j) + r.at(i, 2) * m.at(2, j);
  mm::store(frame_m(), out);
}
mm::mat4 axis_rotation(u32 axis, f32 angle) {
  // Axis 0 is x and 1 is y; all other values fall through to z, so callers must reduce the
  // operation number to 0 to 2 first.
  return axis == 0 ? mm::rot_x(angle) : axis == 1 ? mm::rot_y(angle) : mm::rot_z(angle);
}

// The frame of object_material_effect_update: the colour buffer at +16; s0 +24 the character,
// s1 +28 the record, s2 +32 the selector, s3 +36 the group, s4 +40 the mode, ra +44.
constexpr u32 MATERIAL_FRAME = 48;
constexpr u32 FRAME_COLOUR = 16;

void part_args(u32 c, u32 group, u32 r, u32 g, u32 b) {
  // The model is passed as an address inside the character, not as a pointer loaded from it. These
  // are argument registers, which a callee may overwrite, so they are filled again before each
  // call.
  reg(R_A0) = c + PLAYER_CHARACTER_WEAPON_MODEL;
  reg(R_A1) = group;
  reg(R_A2) = r;
  reg(R_A3) = g;
  reg(R_T0) = b;
}
void blend_words() {
  ge_emit(0x21000001);
  ge_emit(0xDF000032);
  ge_emit(0xDBFF0006);
}
// The pulse level of operations 25 and 28: base + amplitude x u.
u32 pulse_level(u32 p, u32 mode) {
  f32 u;
  // Bit 0 is tested first and holds the pulse at its base, while bit 1 holds it at its peak. With
  // neither, the frame counter drives a sine: shifting by 9 makes a tick 512 units, so a cycle
  // lasts 128 ticks.
  if ((mode & 1) != 0)
    u = 0.0f;
  else if ((mode & 2) != 0)
    u = 1.0f;
  else
    u = (mm::sin(units_to_radians(static_cast<f32>(psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) << 9))) + 1.0f) * 0.5f;
  // The low byte is the base and the next byte the amplitude. For 100 * 256 + 40 the level runs
  // from 40 to 140 and is 90 at tick 0. The sum can pass 255, and the apply step keeps only its
  // low byte.
  return to_unsigned(static_cast<f32>((p >> 8) & 0xFF) * u + static_cast<f32>(p & 0xFF));
}

}  // namespace

// 0x088cf1b0 joint_angle_track_get: a1 column, a2 row; v0 the MotionKey2 track of the table.
KIT_BODY(joint_angle_track_get) {
  KIT_ENTER(joint_angle_track_get);
  // A row holds three 4-byte entries, so row 2, column 1 is at byte 28. Only the low halves of a1
  // and a2 count and neither is range-checked; the caller takes a zero entry as no track.
  reg(R_V0) = psp_load_u32(ANGLE_TRACKS + 12 * (reg(R_A2) & 0xFFFF) + 4 * (reg(R_A1) & 0xFFFF));
  KIT_RETURN();
}

// 0x088cf1e0 joint_scale_track_get: the same over the MotionKey3 tracks.
KIT_BODY(joint_scale_track_get) {
  KIT_ENTER(joint_scale_track_get);
  reg(R_V0) = psp_load_u32(ATTACHMENT_CONTROLLERS_SCALE_TRACKS + 12 * (reg(R_A2) & 0xFFFF) + 4 * (reg(R_A1) & 0xFFFF));
  KIT_RETURN();
}

// 0x088cf210 object_record_list_update: a0 the character, a1 selector; the joint controllers,
// then the material controllers of every part group of model A, in settling mode (0x12 for a
// non-zero selector, else 0x11). 16-byte frame: s0 +0 the character, s1 +4 the selector, s2 +8
// the group, ra +12.
constexpr kit::frame_layout OBJECT_RECORD_LIST_UPDATE_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_BODY(object_record_list_update) {
  KIT_BEGIN(object_record_list_update);
  KIT_FRAME_OPEN(OBJECT_RECORD_LIST_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  // Only the selector's low byte decides, so 0x100 counts as selector 0. Neither mode has the
  // apply bit: controller states settle, but no operation reaches a matrix or the display list. a0
  // and a1 still hold the incoming arguments for the call below.
  reg(R_A2) = (reg(R_S1) & 0xFF) != 0 ? 0x12 : 0x11;
  KIT_CALL_NOADDR(1, object_record_step_b);
  for (reg(R_S2) = 0; reg(R_S2) < psp_load_u16(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_WEAPON_MODEL) + MODEL_DATA_BLOCK_PARTS);
       reg(R_S2) += 1) {
    // The callee uses the argument registers for its own calls, so all four are set again for each
    // group; s0 to s2 survive because it saves and restores them.
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = (reg(R_S1) & 0xFF) != 0 ? 0x12 : 0x11;
    KIT_CALL_NOADDR(2, object_material_effect_update);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088cf2c8 object_record_step_b: a0 the character, a1 selector, a2 mode (0x10 advance, 0x20
// apply, bits 0-1 targets at once); runs every joint controller of the parameter record on
// its joint of model A.
constexpr kit::frame_layout OBJECT_RECORD_STEP_B_FRAME{
    STEP_FRAME, {{R_S0, 128}, {R_S1, 132}, {R_S2, 136}, {R_S3, 140}, {R_RA, 156}}};
// Each record passes through set-up, operation and write-back on M and T. Flag bit 3 enables
// chaining: with 0x20 or 0x40 the set-up is skipped, and with 0x10 or 0x20 the write-back is
// skipped. Flags 0x18, 0x28 and 0x48 thus start, continue and end one matrix; without the ending
// record the joint is not written.
KIT_BODY(object_record_step_b) {
  KIT_BEGIN(object_record_step_b);
  KIT_FRAME_OPEN(OBJECT_RECORD_STEP_B_FRAME);
  reg(R_S0) = reg(R_A0);
  // The selector is cut to a byte and then indexes the record's parameter words and the wobble
  // tables without a range check.
  reg(R_S2) = reg(R_A1) & 0xFF;
  reg(R_S3) = reg(R_A2);
  for (reg(R_S1) = 0; reg(R_S1) < psp_load_u8(param_record(reg(R_S0)) + CHARACTER_PARAM_RECORD_JOINT_COUNT); reg(R_S1) += 1) {
    // Skipping here leaves M, T and this record's state untouched, so a chain in progress carries
    // on with the next record.
    if (psp_load_u8(joint_record(reg(R_S0), reg(R_S1)) + JOINT_CONTROLLER_RECORD_JOINT) == JOINT_CONTROLLER_RECORD_NO_JOINT) continue;
    // The set-up: M the identity (or the joint's rotation), T the joint's translation.
    if (!((psp_load_u16(joint_record(reg(R_S0), reg(R_S1)) + JOINT_CONTROLLER_RECORD_FLAGS) & 0x8) != 0 &&
          (psp_load_u16(joint_record(reg(R_S0), reg(R_S1)) + JOINT_CONTROLLER_RECORD_FLAGS) & 0x60) != 0)) {
      const u32 r = joint_record(reg(R_S0), reg(R_S1)), j = joint_matrix(reg(R_S0), r);
      mm::mat4 m = mm::identity();
      // Flag 0x80 starts from the joint's present rotation. Only the 3 x 3 part is copied, so
      // column 3 comes from the identity and the write-back stores 0, 0, 0, 1 there.
      if ((psp_load_u16(r + JOINT_CONTROLLER_RECORD_FLAGS) & 0x80) != 0)
        for (u32 row = 0; row < 3; ++row)
          for (u32 col = 0; col < 3; ++col) m.at(row, col) = psp_load_float(j + 16 * row + 4 * col);
      mm::store(frame_m(), m);
      // Byte 48 is row 3 of the joint's matrix. T is kept apart from M so that operations may
      // replace M outright without losing the translation.
      for (u32 k = 0; k < 3; ++k) psp_store_float(frame_t() + 4 * k, psp_load_float(j + 48 + 4 * k));
    }
    {
      const u32 op = psp_load_u8(joint_record(reg(R_S0), reg(R_S1)) + JOINT_CONTROLLER_RECORD_OP);
      const u32 r = joint_record(reg(R_S0), reg(R_S1)), s = joint_state(reg(R_S0), reg(R_S1));
      const u32 p = psp_load_u32(r + JOINT_CONTROLLER_RECORD_PARAMS + 4 * reg(R_S2));
      const u32 k = smoothing_index(r);
      const bool advance = (reg(R_S3) & MODE_ADVANCE) != 0, apply = (reg(R_S3) & MODE_APPLY) != 0;
      if (op <= 2) {  // spin about x, y, z
        if (advance) {
          // The parameter picks a shift and the speed is 2 to that power in units per step: a
          // shift of 12 gives 4096 units, about 0.3927 radians. A shift of 0 means stopped, not
          // one unit.
          const u32 b = psp_load_u8(SPIN_SHIFTS + p);
          f32 t = b == 0 ? 0.0f : units_to_radians(static_cast<f32>(kit::sll(1, b)));
          if ((psp_load_u16(r + JOINT_CONTROLLER_RECORD_FLAGS) & 0x4) != 0) t = -t;
          const f32 speed = psp_load_float(s);
          if (k == 0 || (reg(R_S3) & MODE_SETTLE) != 0) {
            // The state holds the speed at +0 and the angle at +4. Here the angle moves by the
            // full target speed while the stored speed stays as it was, so later easing resumes
            // from that older value.
            psp_store_float(s + 4, psp_load_float(s + 4) + t);
          } else if (t - FIVE_DEGREES < speed && speed < t + FIVE_DEGREES) {
            psp_store_float(s, t);
            // When coming to rest, the speed has just been set to 0 and the angle stays where it
            // is.
            if (b != 0) psp_store_float(s + 4, psp_load_float(s + 4) + t);
          } else {
            psp_store_float(s, t - psp_load_float(SMOOTHING + 4 * k) * (t - speed));
            // The angle advances by the speed just stored: from rest with a factor of 0.5, the
            // first step turns half the target speed and the second three quarters.
            psp_store_float(s + 4, psp_load_float(s + 4) + psp_load_float(s));
          }
        }
        if (apply) premultiply(axis_rotation(op, psp_load_float(s + 4)));
      } else if (op >= 6 && op <= 14) {  // targets: angle, scale, offset
        // Each group of three runs x, y, z, so operation 13 gives axis 1, an offset along y.
        const u32 axis = (op - 6) % 3;
        if (advance) {
          // The signed parameter means degrees for angles, hundredths for scales (150 is 1.5) and
          // plain units for offsets. The snap tolerance follows the kind: three degrees for
          // angles, 0.001 for the others.
          if (op <= 8)
            psp_store_float(s, smooth(degrees_to_radians(as_float(p)), psp_load_float(s), THREE_DEGREES, k, reg(R_S3)));
          else if (op <= 11)
            psp_store_float(s, smooth(as_float(p) * 0.01f, psp_load_float(s), 0.001f, k, reg(R_S3)));
          else
            psp_store_float(s, smooth(as_float(p), psp_load_float(s), 0.001f, k, reg(R_S3)));
        }
        if (apply) {
          if (op <= 8) {
            premultiply(axis_rotation(axis, psp_load_float(s)));
          } else if (op <= 11) {
            mm::mat4 scale = mm::identity();
            scale.at(axis, axis) = psp_load_float(s);
            mm::store(frame_m(), mm::mul(mm::load(frame_m()), scale));
          } else {
            // The offset replaces this component of T instead of adding to it: a 4 on y turns (10,
            // 11, 12) into (10, 4, 12).
            psp_store_float(frame_t() + 4 * axis, psp_load_float(s));
          }
        }
      }
    }
    if (psp_load_u8(joint_record(reg(R_S0), reg(R_S1)) + JOINT_CONTROLLER_RECORD_OP) >= 3 &&
        psp_load_u8(joint_record(reg(R_S0), reg(R_S1)) + JOINT_CONTROLLER_RECORD_OP) <= 5) {  // curve angle
      if ((reg(R_S3) & MODE_ADVANCE) != 0) {
        // For curves the state holds the selector at +0, a step counter at +2 and the angle at +4.
        // A changed selector restarts the counter, so the new curve is sampled from 0.
        if (psp_load_u8(joint_state(reg(R_S0), reg(R_S1))) != reg(R_S2)) {
          psp_store_u8(joint_state(reg(R_S0), reg(R_S1)), reg(R_S2));
          psp_store_u16(joint_state(reg(R_S0), reg(R_S1)) + 2, 0);
        }
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = psp_load_u32(joint_record(reg(R_S0), reg(R_S1)) + JOINT_CONTROLLER_RECORD_PARAMS + 4 * reg(R_S2));
        reg(R_A2) = joint_state(reg(R_S0), reg(R_S1)) + 4;
        // The counter goes in as a float in f12, and the lookup writes the angle through a2
        // straight into the state. The counter is raised only afterwards, so the first sample is
        // at 0; it wraps from 0xFFFF to 0.
        guest_regs.f[12] = static_cast<f32>(psp_load_u16(joint_state(reg(R_S0), reg(R_S1)) + 2));
        KIT_CALL_NOADDR(1, data_lookup_f_neg1);
        psp_store_u16(joint_state(reg(R_S0), reg(R_S1)) + 2,
                      kit::add(psp_load_u16(joint_state(reg(R_S0), reg(R_S1)) + 2), 1) & 0xFFFF);
      }
      if ((reg(R_S3) & MODE_APPLY) != 0)
        premultiply(axis_rotation(psp_load_u8(joint_record(reg(R_S0), reg(R_S1)) + JOINT_CONTROLLER_RECORD_OP) - 3,
                                  psp_load_float(joint_state(reg(R_S0), reg(R_S1)) + 4)));
    } else if (psp_load_u8(joint_record(reg(R_S0), reg(R_S1)) + JOINT_CONTROLLER_RECORD_OP) == 15) {  // tracked pose
      // This operation keeps no state and works only when applying. Parameter word 0 chooses
      // angles (0) or scale (1) whatever the selector is; larger values leave M as the set-up or
      // chain left it.
      if ((reg(R_S3) & MODE_APPLY) != 0 && psp_load_u32(joint_record(reg(R_S0), reg(R_S1)) + JOINT_CONTROLLER_RECORD_PARAMS) <= 1) {
        // These defaults yield an identity when the selector is not 3, the level is 0 or the table
        // has no track, since the samplers are then not called.
        psp_store_float(reg(R_SP) + FRAME_A, 0.0f);
        psp_store_float(reg(R_SP) + FRAME_B, 0.0f);
        for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_SP) + FRAME_XYZ + 4 * i, 1.0f);
        if (reg(R_S2) == 3) {
          reg(R_A0) = reg(R_S0);
          KIT_CALL_NOADDR(2, actor_action_level_get);
          // Level 0 has no column in the track tables: no track.
          if (reg(R_V0) != 0) {
            // Levels count from 1 and columns from 0, so level 2 reads column 1.
            reg(R_A1) = kit::sub(reg(R_V0), 1) & 0xFFFF;
            reg(R_A0) = reg(R_S0);
            reg(R_A2) = psp_load_u16(joint_record(reg(R_S0), reg(R_S1)) + JOINT_CONTROLLER_RECORD_ROW);
            if (psp_load_u32(joint_record(reg(R_S0), reg(R_S1)) + JOINT_CONTROLLER_RECORD_PARAMS) == 0) {
              KIT_CALL_NOADDR(3, joint_angle_track_get);
              if (reg(R_V0) != 0) {
                reg(R_A1) = reg(R_V0);
                reg(R_A0) = reg(R_S0);
                reg(R_A2) = reg(R_SP) + FRAME_A;
                reg(R_A3) = reg(R_SP) + FRAME_B;
                KIT_CALL_NOADDR(4, motion_key_track_sample2);
              }
            } else {
              KIT_CALL_NOADDR(5, joint_scale_track_get);
              if (reg(R_V0) != 0) {
                reg(R_A1) = reg(R_V0);
                reg(R_A0) = reg(R_S0);
                reg(R_A2) = reg(R_SP) + FRAME_XYZ;
                KIT_CALL_NOADDR(6, motion_key_track_sample3);
              }
            }
          }
        }
        if (psp_load_u32(joint_record(reg(R_S0), reg(R_S1)) + JOINT_CONTROLLER_RECORD_PARAMS) == 0) {
          const mm::mat4 rx = mm::rot_x(degrees_to_radians(psp_load_float(reg(R_SP) + FRAME_A)));
          const mm::mat4 rz = mm::rot_z(degrees_to_radians(psp_load_float(reg(R_SP) + FRAME_B)));
          // M is replaced, not multiplied, so rotation or scale from earlier chained records is
          // dropped here, while T is kept.
          mm::store(frame_m(), mm::rotate3(rx, rz));
        } else {
          mm::store(frame_m(), mm::scale(psp_load_float(reg(R_SP) + FRAME_XYZ), psp_load_float(reg(R_SP) + FRAME_XYZ + 4),
                                         psp_load_float(reg(R_SP) + FRAME_XYZ + 8)));
        }
      }
    } else if (psp_load_u8(joint_record(reg(R_S0), reg(R_S1)) + JOINT_CONTROLLER_RECORD_OP) >= 16 &&
               psp_load_u8(joint_record(reg(R_S0), reg(R_S1)) + JOINT_CONTROLLER_RECORD_OP) <= 18) {  // jitter
      // With a zero parameter no number is drawn and the stored offset stays, and it is still
      // applied below.
      if ((reg(R_S3) & MODE_ADVANCE) != 0 &&
          psp_load_u32(joint_record(reg(R_S0), reg(R_S1)) + JOINT_CONTROLLER_RECORD_PARAMS + 4 * reg(R_S2)) != 0) {
        reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
        reg(R_A1) = 1;
        KIT_CALL_NOADDR(7, random16);
        {
          const f32 f = psp_load_float(JITTER_AMPLITUDES +
                                       4 * psp_load_u32(joint_record(reg(R_S0), reg(R_S1)) + JOINT_CONTROLLER_RECORD_PARAMS + 4 * reg(R_S2)));
          // The draw is centred by subtracting the amplitude: 16384 with an amplitude of 2 gives 1
          // - 2 = -1, and 32768 would give 0.
          psp_store_float(joint_state(reg(R_S0), reg(R_S1)), static_cast<f32>(reg(R_V0)) / 32768.0f * f - f);
        }
      }
      if ((reg(R_S3) & MODE_APPLY) != 0) {
        const u32 at = frame_t() + 4 * (psp_load_u8(joint_record(reg(R_S0), reg(R_S1)) + JOINT_CONTROLLER_RECORD_OP) - 16);
        // Jitter adds to T, so it shifts the joint around the position already set up or chained;
        // operation 17 moves y.
        psp_store_float(at, psp_load_float(at) + psp_load_float(joint_state(reg(R_S0), reg(R_S1))));
      }
    } else if (psp_load_u8(joint_record(reg(R_S0), reg(R_S1)) + JOINT_CONTROLLER_RECORD_OP) == 19) {  // wobble
      const u32 s = joint_state(reg(R_S0), reg(R_S1));
      const u32 n = psp_load_u16(s);
      // The amplitude comes from the selector's table entry, not from the record's parameters. At
      // 0 the last angle is kept and still applied.
      const f32 f = psp_load_float(WOBBLE_AMPLITUDES + 4 * reg(R_S2));
      if ((reg(R_S3) & MODE_ADVANCE) != 0 && f != 0.0f) {
        const f32 s1 = mm::sin(units_to_radians(static_cast<f32>(4 * n)));
        // A slow sine of the counter is scaled by the counter itself and cut to 16 bits, a
        // negative product wrapping round. Shifted by the selector's amount, it becomes the phase
        // of the second sine and makes the swing irregular.
        const u32 u = kit::trunc_w(s1 * static_cast<f32>(n)) & 0xFFFF;
        const f32 s2 = mm::sin(units_to_radians(static_cast<f32>(kit::sll(u, psp_load_u32(WOBBLE_SHIFTS + 4 * reg(R_S2))))));
        const f32 s3 = mm::sin(units_to_radians(static_cast<f32>(n << 10)));
        const f32 fs2 = f * s2;
        // The third sine repeats every 64 counts. Both terms are scaled by the amplitude, so the
        // angle stays within twice that amplitude; at count 0 all the sines are 0.
        psp_store_float(s + 4, f * s3 + fs2);
      }
      if ((reg(R_S3) & MODE_APPLY) != 0) {
        const u32 j = joint_matrix(reg(R_S0), joint_record(reg(R_S0), reg(R_S1)));
        // T is read again from the joint because flags such as 0x48 skip the set-up but still
        // write back. This also discards offsets from earlier chained records.
        for (u32 k = 0; k < 3; ++k) psp_store_float(frame_t() + 4 * k, psp_load_float(j + 48 + 4 * k));
        mm::store(frame_m(), mm::rot_z(psp_load_float(s + 4)));
      }
      // The counter runs in every mode, even with neither advance nor apply, so separate advance
      // and apply calls move it by two.
      psp_store_u16(s, (n + 1) & 0xFFFF);
    }
    // The write-back: T into M's row 3 and M into the joint.
    if (!((psp_load_u16(joint_record(reg(R_S0), reg(R_S1)) + JOINT_CONTROLLER_RECORD_FLAGS) & 0x8) != 0 &&
          (psp_load_u16(joint_record(reg(R_S0), reg(R_S1)) + JOINT_CONTROLLER_RECORD_FLAGS) & 0x30) != 0)) {
      // T goes in last because operations that replace M also overwrite its row 3. This step does
      // not depend on the mode: a pass without apply still writes the set-up matrix, which clears
      // the joint's rotation unless flag 0x80 kept it.
      for (u32 k = 0; k < 3; ++k) psp_store_float(frame_m() + 48 + 4 * k, psp_load_float(frame_t() + 4 * k));
      mm::store(joint_matrix(reg(R_S0), joint_record(reg(R_S0), reg(R_S1))), mm::load(frame_m()));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d08d4 object_material_effect_update: a0 the character, a1 selector, a2 part group, a3 mode
// (0x10 advance, 0x20 apply, bits 0-1 settle); runs the material controllers of that group.
constexpr kit::frame_layout OBJECT_MATERIAL_EFFECT_UPDATE_FRAME{
    MATERIAL_FRAME, {{R_S0, 24}, {R_S1, 28}, {R_S2, 32}, {R_S3, 36}, {R_S4, 40}, {R_RA, 44}}};
KIT_BODY(object_material_effect_update) {
  KIT_BEGIN(object_material_effect_update);
  KIT_FRAME_OPEN(OBJECT_MATERIAL_EFFECT_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = reg(R_A1) & 0xFF;
  reg(R_S3) = reg(R_A2);
  reg(R_S4) = reg(R_A3);
  for (reg(R_S1) = 0; reg(R_S1) < psp_load_u8(param_record(reg(R_S0)) + CHARACTER_PARAM_RECORD_MATERIAL_COUNT); reg(R_S1) += 1) {
    // Other groups' records are passed over, but the state is still found by the record's number
    // in the whole list, so each group's pass reaches the same slots.
    if (psp_load_u8(material_record(reg(R_S0), reg(R_S1)) + MATERIAL_CONTROLLER_RECORD_GROUP) != reg(R_S3)) continue;
    {
      const u32 r = material_record(reg(R_S0), reg(R_S1)), s = material_state(reg(R_S0), reg(R_S1));
      const u32 op = psp_load_u8(r + MATERIAL_CONTROLLER_RECORD_OP), p = psp_load_u32(r + MATERIAL_CONTROLLER_RECORD_PARAMS + 4 * reg(R_S2));
      const u32 flags = psp_load_u16(r + MATERIAL_CONTROLLER_RECORD_FLAGS);
      const bool advance = (reg(R_S4) & MODE_ADVANCE) != 0;
      if (advance) {
        if (op == 22 || op == 23) {
          // A zero period means no scroll, and catching it here keeps it out of the remainder and
          // division below.
          if (p == 0) {
            psp_store_float(s, 0.0f);
          } else if (!(psp_load_float(s) > 1.0f && (flags & 1) != 0)) {
            // Tick 90 with a period of 60 leaves 30, an offset of 0.5; a period of -60 gives -0.5,
            // scrolling the other way. With flag bit 0 set, an offset already above 1 is left
            // alone.
            const s32 t = kit::as_signed(psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER));
            psp_store_float(s, static_cast<f32>(t % kit::as_signed(p)) / as_float(p));
          }
        } else if (op == 24 || op == 27) {
          // The target is a fraction of 255, so 51 settles at 0.2. These two operations keep a
          // float in the state, while the pulse and flicker keep an integer in the same word.
          psp_store_float(s, smooth(as_float(p) / 255.0f, psp_load_float(s), 0.05f, smoothing_index(r), reg(R_S4)));
        } else if (op == 25 || op == 28) {
          psp_store_u32(s, pulse_level(p, reg(R_S4)));
        }
      }
    }
    if (psp_load_u8(material_record(reg(R_S0), reg(R_S1)) + MATERIAL_CONTROLLER_RECORD_OP) == 26 && (reg(R_S4) & MODE_ADVANCE) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, player_counter_level_sync);
      {
        const u32 s = material_state(reg(R_S0), reg(R_S1));
        const f32 u =
            (mm::sin(units_to_radians(static_cast<f32>(psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) << 14))) + 1.0f) *
            0.5f;
        // The returned level picks a two-byte entry, base then amplitude. The shift of 14 above
        // makes the sine repeat every four ticks.
        const u32 base = psp_load_u8(FLICKER_LEVELS + 2 * reg(R_V0)), amp = psp_load_u8(FLICKER_LEVELS + 1 + 2 * reg(R_V0));
        const u32 n = to_unsigned(u * static_cast<f32>(amp) + static_cast<f32>(base)) & 0xFF;
        const u32 old = psp_load_u32(s);
        // A level no more than one amplitude above the new one is replaced at once; a higher one
        // falls by 16 a step, stopping at 0. With base 50 and amplitude 20, tick 0 gives 60: a
        // stored 80 becomes 60, but 81 becomes 65.
        if (n + amp >= old)
          psp_store_u32(s, n);
        else
          psp_store_u32(s, old < 16 ? 0 : old - 16);
      }
    }
    if ((reg(R_S4) & MODE_APPLY) == 0) continue;
    // The apply step.
    if (psp_load_u8(material_record(reg(R_S0), reg(R_S1)) + MATERIAL_CONTROLLER_RECORD_OP) == 22 ||
        psp_load_u8(material_record(reg(R_S0), reg(R_S1)) + MATERIAL_CONTROLLER_RECORD_OP) == 23) {
      // The command fills the top byte, so the float loses its low eight bits to fit the other 24:
      // 0.5, or 0x3F000000, is sent as 0x3F0000.
      ge_emit((psp_load_u8(material_record(reg(R_S0), reg(R_S1)) + MATERIAL_CONTROLLER_RECORD_OP) == 22 ? 0x4A000000u : 0x4B000000u) +
              (psp_load_u32(material_state(reg(R_S0), reg(R_S1))) >> 8));
    } else if (psp_load_u8(material_record(reg(R_S0), reg(R_S1)) + MATERIAL_CONTROLLER_RECORD_OP) == 24 ||
               psp_load_u8(material_record(reg(R_S0), reg(R_S1)) + MATERIAL_CONTROLLER_RECORD_OP) == 25) {
      // The level: the brightness times 255 (24) or the pulse's low byte (25).
      reg(R_T1) = psp_load_u8(material_record(reg(R_S0), reg(R_S1)) + MATERIAL_CONTROLLER_RECORD_OP) == 24
                      ? to_unsigned(psp_load_float(material_state(reg(R_S0), reg(R_S1))) * 255.0f) & 0xFF
                      : psp_load_u32(material_state(reg(R_S0), reg(R_S1))) & 0xFF;
      if ((psp_load_u16(material_record(reg(R_S0), reg(R_S1)) + MATERIAL_CONTROLLER_RECORD_FLAGS) & 2) != 0) {
        // Multiplying by 0x010101 repeats the byte in all three colour fields: level 40 gives
        // 0xE0282828. This flag path sends one word instead of setting the part's colours.
        ge_emit(kit::add(0xE0000000, kit::mul(reg(R_T1), 0x010101)));
      } else {
        // The level is kept in the frame because t1 need not survive the call; the second call's
        // arguments are built from this copy.
        psp_store_u32(reg(R_SP) + FRAME_COLOUR, reg(R_T1));
        part_args(reg(R_S0), reg(R_S3), reg(R_T1), reg(R_T1), reg(R_T1));
        KIT_CALL_NOADDR(2, model_part_color_set);
        {
          const u32 l = psp_load_u32(reg(R_SP) + FRAME_COLOUR);
          part_args(reg(R_S0), reg(R_S3), l, l, l);
        }
        KIT_CALL_NOADDR(3, model_part_color2_set);
      }
    } else if (psp_load_u8(material_record(reg(R_S0), reg(R_S1)) + MATERIAL_CONTROLLER_RECORD_OP) == 26) {
      // No mask is applied here, so the stored level must fit in a byte, or the multiplication
      // would carry into the neighbouring fields.
      ge_emit(kit::add(0xE0000000, kit::mul(psp_load_u32(material_state(reg(R_S0), reg(R_S1))), 0x010101)));
    } else if (psp_load_u8(material_record(reg(R_S0), reg(R_S1)) + MATERIAL_CONTROLLER_RECORD_OP) == 27 ||
               psp_load_u8(material_record(reg(R_S0), reg(R_S1)) + MATERIAL_CONTROLLER_RECORD_OP) == 28) {
      reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_WEAPON_MODEL;
      reg(R_A1) = reg(R_S3);
      // The mask belongs only to the pulse branch: a stored 0x1234 gives alpha 0x34, or 52, while
      // the opacity branch passes its converted value whole.
      reg(R_A2) = psp_load_u8(material_record(reg(R_S0), reg(R_S1)) + MATERIAL_CONTROLLER_RECORD_OP) == 27
                      ? to_unsigned(psp_load_float(material_state(reg(R_S0), reg(R_S1))) * 255.0f)
                      : psp_load_u32(material_state(reg(R_S0), reg(R_S1))) & 0xFF;
      KIT_CALL_NOADDR(4, model_part_alpha_set);
      blend_words();
    } else if (psp_load_u8(material_record(reg(R_S0), reg(R_S1)) + MATERIAL_CONTROLLER_RECORD_OP) == 29) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_SP) + FRAME_COLOUR;
      reg(R_A2) = 3;
      KIT_CALL_NOADDR(5, character_slot_color_get);
      // Only a result of exactly 1 accepts the colour in the buffer; otherwise its three bytes are
      // overwritten with 128, so both calls below read valid values.
      if (reg(R_V0) != 1) {
        for (u32 i = 0; i < 3; ++i) psp_store_u8(reg(R_SP) + FRAME_COLOUR + i, 128);
      }
      part_args(reg(R_S0), reg(R_S3), psp_load_u8(reg(R_SP) + FRAME_COLOUR), psp_load_u8(reg(R_SP) + FRAME_COLOUR + 1),
                psp_load_u8(reg(R_SP) + FRAME_COLOUR + 2));
      KIT_CALL_NOADDR(6, model_part_color_set);
      part_args(reg(R_S0), reg(R_S3), psp_load_u8(reg(R_SP) + FRAME_COLOUR), psp_load_u8(reg(R_SP) + FRAME_COLOUR + 1),
                psp_load_u8(reg(R_SP) + FRAME_COLOUR + 2));
      KIT_CALL_NOADDR(7, model_part_color2_set);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
