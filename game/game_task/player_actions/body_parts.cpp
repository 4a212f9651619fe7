// The end of the character's model-pose routine: the two drawing passes over the body model's
// parts (each material's alpha, then the part with its GE state words), the second placement of
// a kind-7 character's first equipment model, and the routine's way out. Every entry runs on the
// pose routine's 1024-byte frame and s-registers (s1 = body model, s2 = character, s7 = the
// sequence state); they reach each other by jumps. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_draw.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

u32& reg(int r) { return kit::reg(r); }
f32& fpr(int n) { return guest_regs.f[n]; }

constexpr u32 KIND_SEVEN = 7;
constexpr u32 SEQUENCE_STATE_TWO = 2;
constexpr u32 POSE_SLOT_JOINTS = 68;
constexpr u32 KIND_POSE_SIZE = 24;
constexpr f32 SECOND_PLACEMENT_SCALE = std::bit_cast<f32>(0x3F4CCCCDu);  // 0.8
constexpr f32 JOINT2_DEPTH = 0.73f;
constexpr u32 MODEL_JOINT0 = 336;  // equipment model joint matrices, 592 bytes apart
constexpr u32 MODEL_JOINT2 = 1520;
constexpr u32 MODEL_JOINT3 = 2112;
constexpr u32 PART_FLAG_MASK_FULL = 48;  // joint effect update masks: with and without bit 0x10
constexpr u32 PART_FLAG_MASK = 32;


// The pose routine's way out for a body entered at its own address: the jump reaches the shared
// tail through its entry, whose release of the frame the tail's own check does not count.
constexpr u32 POSE_RETURN = 0x09a96e8c;

}  // namespace

// 0x09a966ec player_body_part_entries: one entry of the first pass's list per run (a0 = the
// entry byte, s4 = its position, s5 = the next byte, s6 = the part, fp = the count): the
// material's alpha, with part 0's hiding rules by kind.
KIT_BODY(player_body_part_entries) {
  KIT_BEGIN(player_body_part_entries);
  for (;;) {
    reg(R_S3) = psp_load_u32(reg(R_S1) + MODEL_INSTANCE_MATERIALS) + MATERIAL_RECORD_SIZE * reg(R_A0);
    psp_store_u8(reg(R_S3) + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_DRAW_ALPHA));
    reg(R_S5) += 1;
    if (reg(R_S6) == 0) {
      const u32 kind = psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_KIND);
      if (kind == 1 || kind == 5) {
        if (reg(R_S4) == 1) {
          reg(R_A0) = reg(R_S2);
          KIT_CALL_NOADDR(1, eboot::actor_halfword1260_check);
          if ((reg(R_V0) & 0xFF) == 0) psp_store_u8(reg(R_S3) + MODEL_MATERIAL_ALPHA, 0);
        } else if (reg(R_S4) == 2) {
          reg(R_A0) = reg(R_S2);
          if (psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_KIND) == 1) {
            KIT_CALL_NOADDR(2, eboot::actor_halfword1260_kind_test);
          } else {
            KIT_CALL_NOADDR(3, eboot::actor_halfword1260_kind_check);
          }
          if ((reg(R_V0) & 0xFF) == 0) psp_store_u8(reg(R_S3) + MODEL_MATERIAL_ALPHA, 0);
        }
      } else if (kind == KIND_SEVEN) {
        const u32 pos = reg(R_S4);
        const bool shown = reg(R_S7) == SEQUENCE_STATE_TWO ? (pos == 0 || pos == 3 || pos == 4) : pos <= 2;
        psp_store_u8(reg(R_S3) + MODEL_MATERIAL_ALPHA, shown ? psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_DRAW_ALPHA) : 0);
      }
    }
    reg(R_S4) += 1;
    if (!kit::slt(reg(R_S4), reg(R_FP))) break;
    reg(R_A0) = psp_load_u8(reg(R_S5));
  }
  KIT_TAIL(player_body_part_draw);
  KIT_END();
}

// 0x09a96830 player_body_part_draw: the joint effect update and the draw of part s6, then the
// next part (the loop head 0x09a966c0) or the end of the pass. A kind-7 character outside state
// 2 whose equipment places record 1 stops the pass after part 0.
KIT_BODY(player_body_part_draw) {
  KIT_BEGIN(player_body_part_draw);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::save_flag_6af1a_test);
  reg(R_A3) = (reg(R_V0) & 0xFF) == 0 ? PART_FLAG_MASK_FULL : PART_FLAG_MASK;
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_STATE_BYTE);
  reg(R_A2) = reg(R_S6);
  KIT_CALL_NOADDR(2, eboot::object_joint_effect_update);
  reg(R_A0) = psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_KIND);
  if (reg(R_A0) == KIND_SEVEN && kit::as_signed(reg(R_S6)) > 0 && reg(R_S7) != SEQUENCE_STATE_TWO &&
      psp_load_u8(psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_DESCRIPTOR) + CHARACTER_PARAM_RECORD_PLACEMENT) == 1) {
    KIT_TAIL(player_body_parts_done);
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u32(reg(R_SP) + POSE_SLOT_OBJECT_A);
  reg(R_A2) = psp_load_u32(reg(R_SP) + POSE_SLOT_OBJECT_B);
  reg(R_A3) = reg(R_S6);
  KIT_CALL_NOADDR(3, eboot::model_draw_posed);
  body_part_state_words(reg(R_S2));
  reg(R_A0) = psp_load_u32(reg(R_S1));
  reg(R_S6) += 1;
  if (kit::slt(reg(R_S6), psp_load_u16(reg(R_A0) + MODEL_DATA_BLOCK_PARTS))) KIT_JUMP(player_body_part_loop::address);
  KIT_TAIL(player_body_parts_done);
  KIT_END();
}

// 0x09a96984 player_body_parts_done: a0 = the kind, into the second pass.
KIT_BODY(player_body_parts_done) {
  KIT_ENTER(player_body_parts_done);
  reg(R_A0) = psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_KIND);
  KIT_TAIL(player_body_second_pass);
}

// 0x09a96988 player_body_second_pass: a0 = kind. A kind-7 character outside sequence state 2
// gets its first equipment model (s0) placed again on joint 10 with its kind's state-2 pose
// record, turned and scaled by 0.8, its joints 2 and 3 reset to plain scales at their own
// positions; then the second pass over the parts. 0x09a96d0c is that pass's loop head (a0 = the
// model data, s3 = the part), which walks part 0's list before every part.
KIT_ENTRIES(player_body_second_pass, inner(0x09a96d0c));
KIT_BODY(player_body_second_pass) {
  KIT_BEGIN(player_body_second_pass);
  if (reg(R_A0) != KIND_SEVEN || reg(R_S7) == SEQUENCE_STATE_TWO) KIT_JUMP(POSE_RETURN);
  {
    const u32 sp = reg(R_SP);
    const u32 joint = psp_load_u32(sp + POSE_SLOT_JOINTS) + 10 * MODEL_JOINT_SIZE + MODEL_JOINT_MODEL;
    for (u32 i = 0; i < 64; i += 4) psp_store_u32(sp + 208 + i, psp_load_u32(joint + i));
    const u32 pose = KIND_POSE_STATE_2 + KIND_POSE_SIZE * reg(R_A0);
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_u32(sp + 352 + i, psp_load_u32(pose + i));
      psp_store_u32(sp + 320 + i, psp_load_u32(pose + 12 + i));
    }
    psp_store_u32(sp + 364, 0);
    psp_store_u32(sp + 332, 0);
    const f32 ox = psp_load_float(sp + 352), oy = psp_load_float(sp + 356), oz = psp_load_float(sp + 360);
    for (u32 r = 0; r < 12; r += 4) {
      const f32 d = ox * psp_load_float(sp + 208 + r) + oy * psp_load_float(sp + 224 + r) +
                    oz * psp_load_float(sp + 240 + r);
      psp_store_float(sp + 304 + r, d);
      psp_store_float(sp + 256 + r, psp_load_float(sp + 256 + r) + d);
    }
    psp_store_u32(sp + 316, 0);

    const u32 m = reg(R_S0) + MODEL_JOINT0;
    store_identity(m);
    write_turn_rows(m, psp_load_float(sp + 320), psp_load_float(sp + 324), psp_load_float(sp + 328));
    store_identity(sp + 80);
    for (u32 i = 80; i <= 120; i += 20) psp_store_float(sp + i, SECOND_PLACEMENT_SCALE);
    for (u32 row = 0; row < 48; row += 16) {
      for (u32 c = 0; c < 12; c += 4) psp_store_float(m + row + c, psp_load_float(m + row + c) * SECOND_PLACEMENT_SCALE);
    }

    const u32 j2 = reg(R_S0) + MODEL_JOINT2, j3 = reg(R_S0) + MODEL_JOINT3;
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_u32(sp + 336 + i, psp_load_u32(j2 + 48 + i));
      psp_store_u32(sp + 352 + i, psp_load_u32(j3 + 48 + i));
      psp_store_float(sp + 272 + i, 1.0f);
    }
    psp_store_u32(sp + 284, 0);
    psp_store_float(sp + 296, JOINT2_DEPTH);
    store_identity(j2);
    psp_store_float(j2 + 40, JOINT2_DEPTH);
    store_identity(j3);
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_u32(j2 + 48 + i, psp_load_u32(sp + 336 + i));
      psp_store_u32(j3 + 48 + i, psp_load_u32(sp + 352 + i));
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2) + 16;
  reg(R_A2) = reg(R_SP) + 208;
  reg(R_A3) = reg(R_SP) + 272;
  fpr(12) = fpr(13) = fpr(14) = 1.0f;
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S0)) + MODEL_JOINT_VT_WORLD_UPDATE));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::model_list_walk);
  reg(R_A0) = psp_load_u32(reg(R_S1));
  reg(R_S3) = 0;
  if (psp_load_u16(reg(R_A0) + MODEL_DATA_BLOCK_PARTS) == 0) KIT_JUMP(POSE_RETURN);
  KIT_LABEL(0x09a96d0c);
  if (kit::as_signed(reg(R_S3)) > 0 &&
      psp_load_u8(psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_DESCRIPTOR) + CHARACTER_PARAM_RECORD_PLACEMENT) != 1) {
    KIT_JUMP(POSE_RETURN);
  }
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, eboot::model_record_byte16);
  reg(R_A0) = psp_load_u32(reg(R_S1));
  reg(R_S0) = reg(R_V0) & 0xFF;
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(4, eboot::model_part_entry_list_address);
  reg(R_T0) = 0;
  if (kit::slt(reg(R_S0), 1)) KIT_TAIL(player_second_part_draw);
  reg(R_A0) = 3;
  reg(R_A1) = 4;
  reg(R_A3) = psp_load_u8(reg(R_V0));
  KIT_TAIL(player_second_part_entries);
  KIT_END();
}

// 0x09a96d5c player_second_part_entries: one entry of part 0's list per run (a3 = the entry
// byte, t0 = its position, v0 = the next byte, s0 = the count): only positions 3 and 4 keep
// the character's alpha.
KIT_BODY(player_second_part_entries) {
  KIT_ENTER(player_second_part_entries);
  for (;;) {
    reg(R_A2) = psp_load_u32(reg(R_S1) + MODEL_INSTANCE_MATERIALS) + MATERIAL_RECORD_SIZE * reg(R_A3);
    psp_store_u8(reg(R_A2) + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_DRAW_ALPHA));
    reg(R_V0) += 1;
    const bool shown = reg(R_T0) == reg(R_A1) || reg(R_T0) == reg(R_A0);
    psp_store_u8(reg(R_A2) + MODEL_MATERIAL_ALPHA, shown ? psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_DRAW_ALPHA) : 0);
    reg(R_T0) += 1;
    if (!kit::slt(reg(R_T0), reg(R_S0))) break;
    reg(R_A3) = psp_load_u8(reg(R_V0));
  }
  KIT_TAIL(player_second_part_draw);
}

// 0x09a96da0 player_second_part_draw: part s3 of the second pass, then the loop head or the
// way out. 0x09a96e8c (player_model_pose_return) reloads ra; 0x09a96e90 restores the saved
// registers and releases the pose routine's frame.
KIT_ENTRIES(player_second_part_draw, inner(0x09a96e8c), inner(0x09a96e90));
KIT_BODY(player_second_part_draw) {
  KIT_BEGIN(player_second_part_draw);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_STATE_BYTE);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = PART_FLAG_MASK;
  KIT_CALL_NOADDR(1, eboot::object_joint_effect_update);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u32(reg(R_SP) + POSE_SLOT_OBJECT_A);
  reg(R_A2) = psp_load_u32(reg(R_SP) + POSE_SLOT_OBJECT_B);
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(2, eboot::model_draw_posed);
  body_part_state_words(reg(R_S2));
  reg(R_A0) = psp_load_u32(reg(R_S1));
  reg(R_S3) += 1;
  if (kit::slt(reg(R_S3), psp_load_u16(reg(R_A0) + MODEL_DATA_BLOCK_PARTS))) KIT_JUMP(player_second_part_loop::address);
  if (kit_at == kit_self::address) KIT_JUMP(POSE_RETURN);
  KIT_LABEL(0x09a96e8c);
  kit::restore(R_RA, POSE_SLOT_RA);
  KIT_LABEL(0x09a96e90);
  kit::restore(R_FP, 56);
  kit::restore(R_S7, 52);
  kit::restore(R_S6, 48);
  kit::restore(R_S5, 44);
  kit::restore(R_S4, 40);
  kit::restore(R_S3, 36);
  kit::restore(R_S2, 32);
  kit::restore(R_S1, 28);
  kit::restore(R_S0, 24);
  fpr(20) = psp_load_float(reg(R_SP) + 16);
  kit::frame_close(POSE_FRAME_SIZE);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
