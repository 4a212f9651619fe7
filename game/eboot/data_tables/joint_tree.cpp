// The joint-tree routines of the model animation: the search for a joint by its motion
// channel id, binding a motion's data chunks to the joints' layer blocks, sampling the bound
// motion into the blocks, copying layer 0 to layer 1 and the clamped movement between two
// frames.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/guest_frames.h"
#include "game_records/eboot/anim_motion.h"
#include "game_records/eboot/anim_track.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/model_joint.h"

namespace game::eboot {

using data_tables::restore_registers;
using data_tables::save_registers;
using kit::reg;

namespace {

constexpr u32 NO_KEY = 0xFFFFFFFF;    // key -1 matches every joint

u32 child(u32 j) { return psp_load_u32(j + MODEL_JOINT_CHILD); }
u32 sibling(u32 j) { return psp_load_u32(j + MODEL_JOINT_SIBLING); }
u32 parent(u32 j) { return psp_load_u32(j + MODEL_JOINT_PARENT); }

// The key as the routines take it: a signed halfword, -1 for every joint.
u32 key_of(u32 a) { return kit::sext16(a); }
bool matches(u32 j, u32 key) { return key == NO_KEY || psp_load_u16(j + MODEL_JOINT_LAYER_ID) == (key & 0xFFFF); }
u32 layer_block(u32 j, u32 layer) { return j + ((layer & 0xFF) == 0 ? MODEL_JOINT_SLOT0 : MODEL_JOINT_SLOT1); }

// The pruned pre-order walk of the binding: below a joint only when it matched,
// never past the start joint's own level; 0 when the walk is over.
u32 walk_next(u32 j, u32 start, bool matched) {
  if (matched && child(j) != 0) return child(j);
  for (;;) {
    if (j == start) return 0;
    if (sibling(j) != 0) return sibling(j);
    j = parent(j);
    if (j == start) return 0;
  }
}

}  // namespace

// 0x0885f928 joint_tree_find: a1 start joint, a2 channel id or -1; v0 the first joint in
// pre-order from the start joint that carries the id (the start joint itself for -1), 0 when
// none does.
KIT_BODY(joint_tree_find) {
  KIT_ENTER(joint_tree_find);
  const u32 start = reg(R_A1);
  const u32 key = key_of(reg(R_A2));
  u32 j = start;
  u32 found = 0;
  for (;;) {
    if (matches(j, key)) {
      found = j;
      break;
    }
    if (child(j) != 0) {
      j = child(j);
      continue;
    }
    while (j != 0 && sibling(j) == 0) {
      j = parent(j);
      if (j == start) j = 0;  // climbed back to the start joint: not found
    }
    if (j == 0) break;
    j = sibling(j);
  }
  reg(R_V0) = found;
  KIT_RETURN();
}

// 0x0885f848 joint_tree_bind_chunks: a1 start joint, a2 motion data, a3 key, t0 layer; each
// matching joint of the walk takes the next chunk in its layer block's word +100.
KIT_BODY(joint_tree_bind_chunks) {
  KIT_ENTER(joint_tree_bind_chunks);
  const u32 start = reg(R_A1);
  const u32 key = key_of(reg(R_A3));
  u32 chunk = reg(R_A2) + ANIM_MOTION_FIRST_TRACK;
  for (u32 j = start; j != 0;) {
    const bool matched = matches(j, key);
    if (matched) {
      psp_store_u32(layer_block(j, reg(R_T0)) + JOINT_POSE_TRACK, chunk);
      chunk = kit::add(chunk, psp_load_u32(chunk + ANIM_TRACK_SIZE));
    }
    j = walk_next(j, start, matched);
  }
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32{32, {}};

// 0x0885f9a0 joint_bind_motion: a0 root joint, a1 motion data, a2 channel id or -1, a3 layer;
// the chunks bound from the first joint that carries the id. 32-byte frame, s0-s2 from +0 (the
// data, the id, the layer), ra +12.
KIT_BODY(joint_bind_motion) {
  KIT_BEGIN(joint_bind_motion);
  KIT_FRAME_OPEN(FRAME32);
  save_registers(12, 0, 3);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_A1) = reg(R_A0);
  KIT_CALL_NOADDR(1, joint_tree_find);
  if (reg(R_V0) != 0) {
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = reg(R_S0);
    reg(R_A3) = reg(R_S1);
    reg(R_T0) = reg(R_S2);
    KIT_CALL_NOADDR(2, joint_tree_bind_chunks);
  }
  restore_registers(12, 0, 3);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885fa0c joint_tree_pose_sample: a0 joint, a1 key, a2 layer, f12 frame; each matching joint
// from here (and below a matching one) takes its rest pose, the bound chunk's values at the
// frame and the matrix built from them; then the joint's next joint likewise. 32-byte frame:
// s0-s2 from +0 (the joint, the key, the layer), ra +12, f20 +16 (the frame).
KIT_BODY(joint_tree_pose_sample) {
  KIT_BEGIN(joint_tree_pose_sample);
  KIT_FRAME_OPEN(FRAME32);
  save_registers(12, 0, 3);
  psp_store_float(reg(R_SP) + 16, guest_regs.f[20]);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  guest_regs.f[20] = guest_regs.f[12];
  if (matches(reg(R_S0), key_of(reg(R_S1)))) {
    {
      const u32 block = layer_block(reg(R_S0), reg(R_S2));
      for (u32 i = 0; i < 9; ++i)
        psp_store_u32(block + JOINT_POSE_SCALE + 4 * i, psp_load_u32(reg(R_S0) + MODEL_JOINT_BASE + 4 * i));
      if (psp_load_u32(block + JOINT_POSE_TRACK) != 0) {
        reg(R_A0) = block;
        reg(R_A1) = block + JOINT_POSE_SCALE;
        reg(R_A2) = kit::trunc_w(guest_regs.f[20]);
        reg(R_A3) = block + JOINT_POSE_HINTS;
        KIT_CALL_NOADDR(1, motion_chunk_sample);
      }
    }
    reg(R_A0) = layer_block(reg(R_S0), reg(R_S2));
    reg(R_A1) = reg(R_A0);
    reg(R_A2) = reg(R_A0) + JOINT_POSE_SCALE;
    KIT_CALL_NOADDR(2, joint_block_matrix_build);
    if (child(reg(R_S0)) != 0) {
      reg(R_A0) = child(reg(R_S0));
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = reg(R_S2);
      guest_regs.f[12] = guest_regs.f[20];
      KIT_CALL_NOADDR(3, joint_tree_pose_sample);
    }
  }
  if (sibling(reg(R_S0)) != 0) {
    reg(R_A0) = sibling(reg(R_S0));
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    guest_regs.f[12] = guest_regs.f[20];
    KIT_CALL_NOADDR(4, joint_tree_pose_sample);
  }
  guest_regs.f[20] = psp_load_float(reg(R_SP) + 16);
  restore_registers(12, 0, 3);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885fb54 joint_pose_sample: a0 root joint, a1 key, a2 layer, f12 frame; the sampling from
// the first joint that carries the key. 32-byte frame: s0 +0 the key, s1 +4 the layer, ra +12,
// f20 +16 the frame.
KIT_BODY(joint_pose_sample) {
  KIT_BEGIN(joint_pose_sample);
  KIT_FRAME_OPEN(FRAME32);
  save_registers(12, 0, 2);
  psp_store_float(reg(R_SP) + 16, guest_regs.f[20]);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  guest_regs.f[20] = guest_regs.f[12];
  reg(R_A2) = reg(R_S0);
  reg(R_A1) = reg(R_A0);
  KIT_CALL_NOADDR(1, joint_tree_find);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = reg(R_S1);
    guest_regs.f[12] = guest_regs.f[20];
    KIT_CALL_NOADDR(2, joint_tree_pose_sample);
  }
  guest_regs.f[20] = psp_load_float(reg(R_SP) + 16);
  restore_registers(12, 0, 2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16{16, {}};

// 0x0885fbf4 joint_tree_layer_copy: a0 joint, a1 key; each matching joint from here (and below
// a matching one) copies layer 0's matrix and scale to layer 1; then the next joint likewise.
// 16-byte frame: s0 +0 the joint, s1 +4 the key, ra +12.
KIT_BODY(joint_tree_layer_copy) {
  KIT_BEGIN(joint_tree_layer_copy);
  KIT_FRAME_OPEN(FRAME16);
  save_registers(12, 0, 2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (matches(reg(R_S0), key_of(reg(R_S1)))) {
    for (u32 i = 0; i < 16; ++i)
      psp_store_u32(reg(R_S0) + MODEL_JOINT_SLOT1 + 4 * i, psp_load_u32(reg(R_S0) + MODEL_JOINT_SLOT0 + 4 * i));
    for (u32 i = 0; i < 3; ++i)
      psp_store_u32(reg(R_S0) + MODEL_JOINT_SLOT1 + JOINT_POSE_SCALE + 4 * i,
                    psp_load_u32(reg(R_S0) + MODEL_JOINT_SLOT0 + JOINT_POSE_SCALE + 4 * i));
    if (child(reg(R_S0)) != 0) {
      reg(R_A0) = child(reg(R_S0));
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(1, joint_tree_layer_copy);
    }
  }
  if (sibling(reg(R_S0)) != 0) {
    reg(R_A0) = sibling(reg(R_S0));
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, joint_tree_layer_copy);
  }
  restore_registers(12, 0, 2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885fbb4 joint_layer_copy: a0 root joint, a1 key; the copy from the first joint that
// carries the key. 16-byte frame: s0 +0 the key, ra +12.
KIT_BODY(joint_layer_copy) {
  KIT_BEGIN(joint_layer_copy);
  KIT_FRAME_OPEN(FRAME16);
  save_registers(12, 0, 1);
  reg(R_S0) = reg(R_A1);
  reg(R_A2) = reg(R_S0);
  reg(R_A1) = reg(R_A0);
  KIT_CALL_NOADDR(1, joint_tree_find);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(2, joint_tree_layer_copy);
  }
  restore_registers(12, 0, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885f8e8 joint_motion_delta_clamped: a0 joint, a1 output vector, a2 layer, f12 first
// frame, f13 second frame; a negative first frame moves both up to start at 0, then the
// movement between them (a tail call).
KIT_BODY(joint_motion_delta_clamped) {
  KIT_ENTER(joint_motion_delta_clamped);
  if (guest_regs.f[12] < 0.0f) {
    guest_regs.f[13] = guest_regs.f[13] - guest_regs.f[12];
    guest_regs.f[12] = 0.0f;
  }
  KIT_TAIL(joint_motion_delta);
}

}  // namespace game::eboot
