// An actor's model from its kind's package: the model block, the kind's texture image in the
// texture slot of its data slot (uploaded by the first actor of that data slot, sized for every
// kind the slot's spawn plan holds), the model member, the skeleton, the texture commands, the id
// table, the first motion data and the data slot's model cache.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/imports.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_data_block.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/model_memory.h"
#include "game_records/eboot/monster_queue.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 KIND_TEXTURE_SLOT_BASE = 37;
constexpr u32 NO_TEXTURE = 0xFFFFFFFF;
constexpr u32 PLANNED_DATA_SLOTS = 2;
constexpr u32 TEXTURE_COUNT = 8;                // u32 of the texture list
constexpr u32 ALT_JOINT_KIND = 59;
constexpr u32 HEAP_EXTRA_BYTES = 16;

constexpr u32 FRAME_SIZE = 80;
constexpr u32 FRAME_A0 = 0x10;         // the a0 handed on to the slot reservation
constexpr u32 FRAME_MODEL_BLOCK = 0x14;
constexpr u32 FRAME_DATA_SLOT = 0x18;
constexpr u32 FRAME_SIZE_SLOT = 0x1C;  // the texture bytes to reserve
constexpr u32 FRAME_S0 = 0x20;         // s0..s7 at +0x20..+0x3C
constexpr u32 FRAME_RA = 0x40;

u32 frame(u32 offset) { return word(reg(R_SP) + offset); }
void set_frame(u32 offset, u32 value) { psp_store_u32(reg(R_SP) + offset, value); }
u32 game_heap() { return word(MEMORY_OBJECT_PTR) + MODEL_MEMORY_HEAP; }
u32 kind_size(u32 kind) { return word(KIND_TEXTURE_SIZES + 4 * kind); }

}  // namespace

// 0x09ab3cb0 actor_model_setup: a0 = passed on (the TaskContext), a1 = the GameActor, a2 = kind
// (low byte). 80-byte frame: a0 at +0x10, the model block at +0x14, the data slot at +0x18, the
// texture size at +0x1C; s0 (the actor), s1 (the kind), s2 (the package), s3 (the model section),
// s4 (the texture slot), s5 (the texture's address), s6 (the model block), s7 (the section at
// hand) at +0x20..+0x3C; ra at +0x40. The plan loop
// (head 0x09ab3dec) keeps the size in v1, the index in t0, the count in t1 and the plan in t2; the
// upload starts at 0x09ab3e1c (the size stored) and 0x09ab3e20 (the reservation); the second stage
// at 0x09ab3e60.
constexpr kit::frame_layout ACTOR_MODEL_SETUP_FRAME{
    FRAME_SIZE, {{R_RA, FRAME_RA}, {R_S0, FRAME_S0}, {R_S1, FRAME_S0 + 4}, {R_S2, FRAME_S0 + 8}, {R_S3, FRAME_S0 + 12},
                 {R_S4, FRAME_S0 + 16}, {R_S5, FRAME_S0 + 20}, {R_S6, FRAME_S0 + 24}, {R_S7, FRAME_S0 + 28}}};
KIT_ENTRIES(actor_model_setup, inner(0x09ab3dec), inner(0x09ab3e1c), inner(0x09ab3e20), inner(0x09ab3e60));
KIT_BODY(actor_model_setup) {
  KIT_BEGIN(actor_model_setup);
  KIT_FRAME_OPEN(ACTOR_MODEL_SETUP_FRAME);
  set_frame(FRAME_A0, reg(R_A0));
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2) & 0xFF;
  reg(R_A0) = word(FILE_CACHE_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::record_halfword2_word4_match);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(2, eboot::list8_word4_get);
  reg(R_S3) = reg(R_V0);
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(3, eboot::model_header_u16_30);
  reg(R_A0) = game_heap();
  reg(R_A1) = 16 * (reg(R_V0) & 0xFFFF) + 8 * psp_load_u16(reg(R_S3) + MODEL_DATA_BLOCK_PARTS);
  reg(R_A2) = HEAP_EXTRA_BYTES;
  KIT_CALL_NOADDR(4, eboot::heap_alloc);
  reg(R_S6) = reg(R_V0);
  set_frame(FRAME_MODEL_BLOCK, reg(R_S6));
  reg(R_A0) = word(FILE_CACHE_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(5, eboot::record_halfword2_match);
  set_frame(FRAME_DATA_SLOT, kit::sext8(reg(R_V0) & 0xFF));
  reg(R_S4) = (frame(FRAME_DATA_SLOT) + KIND_TEXTURE_SLOT_BASE) & 0xFF;
  reg(R_A0) = word(TEXTURE_SLOT_TABLE_PTR);
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(6, eboot::texture_slot_address);
  reg(R_S5) = reg(R_V0);
  if (reg(R_S5) != NO_TEXTURE) goto second_stage;

  // The slot is free: its size is the kind's own image, or for data slots 0 and 1 the largest
  // image among the kinds of the slot's spawn plan.
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(7, eboot::model_data_tail_size);
  reg(R_V1) = reg(R_V0);
  if (!kit::slt(frame(FRAME_DATA_SLOT), PLANNED_DATA_SLOTS)) goto size_chosen;
  reg(R_T2) = word(PLAY_STATE_PTR) + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_SIZE * frame(FRAME_DATA_SLOT);
  reg(R_T1) = kit::sext8(psp_load_u8(reg(R_T2) + MONSTER_QUEUE_COUNT));
  if (kit::slt(reg(R_T1), 2)) goto size_chosen;
  reg(R_V1) = kind_size(psp_load_u8(reg(R_T2) + MONSTER_QUEUE_KINDS));
  reg(R_T0) = 1;

  KIT_LABEL(0x09ab3dec);  // the plan's kinds
  while (kit::slt(reg(R_T0), reg(R_T1))) {
    if (kind_size(psp_load_u8(reg(R_T2) + MONSTER_QUEUE_KINDS + reg(R_T0))) > reg(R_V1))
      reg(R_V1) = kind_size(psp_load_u8(reg(R_T2) + MONSTER_QUEUE_KINDS + reg(R_T0)));
    reg(R_T0) += 1;
  }

size_chosen:
  KIT_LABEL(0x09ab3e1c);
  set_frame(FRAME_SIZE_SLOT, reg(R_V1));
  KIT_LABEL(0x09ab3e20);  // the upload: the slot reserved, the image copied in by DMA
  reg(R_A0) = frame(FRAME_A0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = frame(FRAME_SIZE_SLOT);
  KIT_CALL_NOADDR(8, kind_texture_slot_reserve);
  reg(R_A0) = word(TEXTURE_SLOT_TABLE_PTR);
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(9, eboot::texture_slot_address);
  reg(R_S5) = reg(R_V0);
  KIT_IMPORT_NOADDR(10, sceKernelDcacheWritebackInvalidateAll);
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(11, eboot::model_data_section_ptr);
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = frame(FRAME_SIZE_SLOT);
  KIT_IMPORT_NOADDR(12, sceDmacMemcpy);

second_stage:
  KIT_LABEL(0x09ab3e60);  // the model member, skeleton, texture commands and the rest
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S6);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = reg(R_S5);
  KIT_CALL_NOADDR(13, eboot::model_setup_at_80);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(14, eboot::list8_word4_get);
  reg(R_S7) = reg(R_V0);
  reg(R_A0) = game_heap();
  reg(R_A1) = MODEL_JOINT_SIZE * (word(reg(R_S7) + 4) - (word(reg(R_S7)) >> 31));
  reg(R_A2) = HEAP_EXTRA_BYTES;
  KIT_CALL_NOADDR(15, eboot::heap_alloc);
  reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = reg(R_S7);
  for (u32 i = 0; i < 3; ++i) guest_regs.f[12 + i] = psp_load_float(reg(R_S0) + GAME_ACTOR_SCALE + 4 * i);
  if (reg(R_S1) == ALT_JOINT_KIND) {
    KIT_CALL_NOADDR(16, skeleton_build_alt);
  } else {
    KIT_CALL_NOADDR(17, skeleton_build);
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(18, eboot::list8_word4_get);
  reg(R_S7) = reg(R_V0);
  reg(R_A0) = game_heap();
  reg(R_A1) = word(reg(R_S7) + TEXTURE_COUNT) << 5;
  reg(R_A2) = HEAP_EXTRA_BYTES;
  KIT_CALL_NOADDR(19, eboot::heap_alloc);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = reg(R_S7);
  KIT_CALL_NOADDR(20, eboot::model_texture_commands_build);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(21, eboot::list8_word4_get);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_ID_TABLE, reg(R_V0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_TO_NOADDR(22, word(word(reg(R_S0)) + GAME_ACTOR_VT_MOTION_DATA));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A3) = 0xFFFFFFFF;
  KIT_CALL_TO_NOADDR(23, word(word(reg(R_S0)) + GAME_ACTOR_VT_MOTION_APPLY));
  reg(R_A0) = word(FILE_CACHE_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(24, eboot::record_halfword2_match);
  reg(R_A0) = word(OBJECT_MANAGER_PTR);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_V0) & 0xFF;
  KIT_CALL_NOADDR(25, game_sub::slot_model_cache_setup);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
