// The model engine's records: SceneObject and its ModelInstance, PartState, TextureSet and
// ModelAnimator members, the ModelJoint skeleton record with its JointPose slots and the
// JointDefinition it is built from, the AnimLayer records, ModelObject, the model data block and
// the motion data. Byte offsets from each record's first byte.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_object.h"

// Virtual tables in the game's data.

// SceneObject (at least 448 bytes).
constexpr u32 SCENE_OBJECT_FLAGS = 4;       // bit 0 enables the per-frame hooks
constexpr u32 SCENE_OBJECT_WORD8 = 8;
constexpr u32 SCENE_OBJECT_WORD12 = 12;
constexpr u32 SCENE_OBJECT_WORLD = 16;      // 4 x 4 floats
constexpr u32 SCENE_OBJECT_INSTANCE = 80;   // ModelInstance, 32 bytes
constexpr u32 SCENE_OBJECT_TEXTURES = 112;  // TextureSet, 16 bytes
constexpr u32 SCENE_OBJECT_ANIMATOR = 128;  // ModelAnimator, 320 bytes
constexpr u32 MODEL_INSTANCE_SIZE = 32;
constexpr u32 TEXTURE_SET_SIZE = 16;
constexpr u32 MODEL_ANIMATOR_SIZE = 320;

// ModelInstance.
constexpr u32 INSTANCE_BLOCK = 0;      // model data block
constexpr u32 INSTANCE_SUBLISTS = 4;   // the block's GE sub-list area in place
constexpr u32 INSTANCE_MATERIALS = 8;  // 16-byte material records
constexpr u32 INSTANCE_STATES = 12;    // 8-byte PartState records
constexpr u32 INSTANCE_SCALE = 16;     // 3 floats and 0.0

// PartState (8 bytes).
constexpr u32 PART_STATE_FLAGS = 0;  // bit 31 state written, 0 lighting, 1 fog, 2 blending
constexpr u32 PART_STATE_BLEND = 4;  // the GE ALPHA command word
constexpr u32 PART_STATE_SIZE = 8;

// TextureSet.
constexpr u32 TEXTURE_SET_PACK = 0;
constexpr u32 TEXTURE_SET_TABLE = 4;   // 32-byte records of eight GE words
constexpr u32 TEXTURE_SET_COUNT = 8;   // u8
constexpr u32 TEXTURE_RECORD_SIZE = 32;

// ModelAnimator; layer N's fields at animator + 64 N + ANIM_LAYER_*.
constexpr u32 ANIMATOR_ROOTS = 272;        // 4 words: bound root joints
constexpr u32 ANIMATOR_ROOT_COUNT = 288;   // u16
constexpr u32 ANIMATOR_LAYER_COUNT = 290;  // u16
constexpr u32 ANIMATOR_JOINT_COUNT = 292;
constexpr u32 ANIMATOR_MIX_FLAGS = 296;    // 4 x u8
constexpr u32 ANIMATOR_MIX_PERCENT = 304;  // 4 x u16
constexpr u32 ANIMATOR_MIX_MOTION = 312;   // 4 x u16
constexpr u32 ANIM_LAYER_STRIDE = 64;
constexpr u32 ANIM_LAYER_FRAME = 16;
constexpr u32 ANIM_LAYER_STEP = 20;
constexpr u32 ANIM_LAYER_LOOP_START = 24;
constexpr u32 ANIM_LAYER_END = 28;
constexpr u32 ANIM_LAYER_PREV_FRAME = 32;
constexpr u32 ANIM_LAYER_FADE_STEP = 36;
constexpr u32 ANIM_LAYER_PREV_LOOP_START = 40;
constexpr u32 ANIM_LAYER_PREV_END = 44;
constexpr u32 ANIM_LAYER_FADE_COUNT = 48;  // s32
constexpr u32 ANIM_LAYER_FADE_PROGRESS = 52;
constexpr u32 ANIM_LAYER_MOTION = 56;
constexpr u32 ANIM_LAYER_FLAGS = 60;       // u16: 1 advanced, 2 looping, 4 previous looping
constexpr u32 ANIM_LAYER_GATE = 62;        // s8
constexpr u32 ANIM_LAYER_CAPTURED = 63;    // u8
constexpr u32 ANIM_LAYER_ROOT = 64;        // layer 0 only: 4 floats
constexpr u32 ANIM_FLAG_ADVANCED = 1, ANIM_FLAG_LOOPING = 2, ANIM_FLAG_PREV_LOOPING = 4;

// ModelJoint (592 bytes).
constexpr u32 MODEL_JOINT_SIZE = 592;
constexpr u32 JOINT_INVERSE_BIND = 16;
constexpr u32 JOINT_SKIN = 80;
constexpr u32 JOINT_MODEL = 144;
constexpr u32 JOINT_WORLD = 208;
constexpr u32 JOINT_HALF272 = 272;
constexpr u32 JOINT_LAYER_ID = 276;  // u16
constexpr u32 JOINT_HALF278 = 278;
constexpr u32 JOINT_WORD280 = 280;
constexpr u32 JOINT_BASE = 288;      // 9 floats: scale, rotation, translation
constexpr u32 JOINT_PARENT = 324;
constexpr u32 JOINT_SIBLING = 328;
constexpr u32 JOINT_CHILD = 332;
constexpr u32 JOINT_SLOT0 = 336;     // JointPose
constexpr u32 JOINT_SLOT1 = 464;
constexpr u32 JOINT_VT_WORLD_UPDATE = 12;

// JointPose (128 bytes).
constexpr u32 POSE_LOCAL = 0;      // 4 x 4 floats
constexpr u32 POSE_SCALE = 64;     // 9 floats: scale, rotation, translation
constexpr u32 POSE_ROTATION = 76;
constexpr u32 POSE_TRANSLATION = 88;
constexpr u32 POSE_TRACK = 100;    // AnimTrack
constexpr u32 POSE_HINTS = 108;    // 9 x s16

// JointDefinition.
constexpr u32 JOINT_DEF_HALF272 = 0;
constexpr u32 JOINT_DEF_HALF278 = 12;
constexpr u32 JOINT_DEF_SCALE = 28;
constexpr u32 JOINT_DEF_ROTATION = 44;
constexpr u32 JOINT_DEF_TRANSLATION = 60;
constexpr u32 JOINT_DEF_WORD280 = 76;
constexpr u32 JOINT_DEF_LAYER = 80;
constexpr u32 JOINT_DEF_SIZE = 8;      // bytes from this record to the next one
constexpr u32 JOINT_DEF_PARENT = 16;   // joint index, -1 none
constexpr u32 JOINT_DEF_CHILD = 20;    // first child, joint index, -1 none
constexpr u32 JOINT_DEF_SIBLING = 24;  // next sibling, joint index, -1 none
constexpr u32 JOINT_DEF_NONE = 0xFFFFFFFF;

// Skeleton part of a model file: a header, the root chunk, then the JointDefinitions in joint
// order.
constexpr u32 SKELETON_FLAGS = 0;        // bit 31: one joint fewer than SKELETON_JOINT_COUNT
constexpr u32 SKELETON_JOINT_COUNT = 4;
constexpr u32 SKELETON_ROOT_CHUNK = 12;
constexpr u32 SKELETON_CHUNK_ROOT_COUNT = 4;
constexpr u32 SKELETON_CHUNK_SIZE = 8;   // bytes from the chunk to the next chunk
constexpr u32 SKELETON_CHUNK_ROOTS = 12; // joint index per root

// Model data block.
constexpr u32 MODEL_BLOCK_SIZE = 8;
constexpr u32 MODEL_BLOCK_SCALE = 16;
constexpr u32 MODEL_BLOCK_PARTS = 28;      // u16
constexpr u32 MODEL_BLOCK_MATERIALS = 30;  // u16
constexpr u32 MODEL_BLOCK_PART_TABLE = 32;
constexpr u32 MODEL_BLOCK_DRAW_TABLE = 36;
constexpr u32 MODEL_BLOCK_SLOT_TABLE = 40;
constexpr u32 MODEL_BLOCK_BONE_TABLE = 44;
constexpr u32 MODEL_BLOCK_MATERIAL_TABLE = 48;
constexpr u32 MODEL_BLOCK_SUBLISTS = 52;
// Part record (24 bytes).
constexpr u32 PART_RECORD_SIZE = 24;
constexpr u32 PART_TEX_SCALE_U = 0;
constexpr u32 PART_TEX_SCALE_V = 4;
constexpr u32 PART_STATE_INIT = 8;
constexpr u32 PART_BLEND_INIT = 12;
constexpr u32 PART_SLOT_COUNT = 16;   // u8
constexpr u32 PART_FIRST_SLOT = 18;   // u16
constexpr u32 PART_DRAW_COUNT = 20;   // u16
constexpr u32 PART_FIRST_DRAW = 22;   // u16
// Draw record (16 bytes).
constexpr u32 DRAW_RECORD_SIZE = 16;
constexpr u32 DRAW_SLOT = 0;          // s8
constexpr u32 DRAW_BONE_COUNT = 1;    // s8
constexpr u32 DRAW_FIRST_BONE = 2;    // u16
constexpr u32 DRAW_SUBLIST = 4;
// Material record (16 bytes).
constexpr u32 MATERIAL_SIZE = 16;
constexpr u32 MATERIAL_DIFFUSE = 0;   // 3 x u8
constexpr u32 MATERIAL_ALPHA = 3;
constexpr u32 MATERIAL_AMBIENT = 4;   // 3 x u8
constexpr u32 MATERIAL_TEXTURE = 8;   // u8, 255 untextured

// AnimMotion, AnimTrack, AnimCurve, AnimKey.
constexpr u32 MOTION_TRACK_COUNT = 4;
constexpr u32 MOTION_LOOPS = 12;
constexpr u32 MOTION_LOOP_START = 16;
constexpr u32 MOTION_FIRST_TRACK = 20;
constexpr u32 TRACK_MASK = 0;
constexpr u32 TRACK_CURVE_COUNT = 4;
constexpr u32 TRACK_SIZE = 8;
constexpr u32 TRACK_FIRST_CURVE = 12;
constexpr u32 CURVE_CHANNEL = 0;     // u16
constexpr u32 CURVE_KEY_COUNT = 4;
constexpr u32 CURVE_SIZE = 8;
constexpr u32 CURVE_FIRST_KEY = 12;
constexpr u32 KEY_SIZE = 8;
constexpr u32 KEY_VALUE = 0, KEY_FRAME = 2, KEY_IN_SLOPE = 4, KEY_OUT_SLOPE = 6;  // s16
