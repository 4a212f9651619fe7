// The AreaManager's set-up of an area from its package, its reset, the scratch allocator, the
// binding and release of the area object and the small accessors on the area object.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/stage_support/area_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 AREA_HEAP_BYTES = 0xA000;
constexpr u32 AREA_HEAP_ALIGN = 16;

// Loads a model data block into the area object's instance at INSTANCE: its work buffer from the
// area heap, its tail section DMA-copied into a scratch block. s0 the manager, s3 the block, s4
// the work buffer, s5 the tail's size, s6 the scratch block across the calls. A work buffer the
// heap cannot give leaves the instance unbound (binding it to address 0 would scribble over
// guest memory).
#define AREA_MODEL_LOAD(N, INSTANCE)                                                   \
  reg(R_A0) = reg(R_S3);                                                               \
  KIT_CALL_NOADDR(N##0, model_header_u16_30);                                          \
  reg(R_A0) = reg(R_S0) + AREA_MANAGER_HEAP;                                           \
  reg(R_A1) = 8 * psp_load_u16(reg(R_S3) + MODEL_DATA_BLOCK_PARTS) + 16 * reg(R_V0);   \
  reg(R_A2) = AREA_HEAP_ALIGN;                                                         \
  KIT_CALL_NOADDR(N##1, heap_alloc);                                                   \
  reg(R_S4) = reg(R_V0);                                                               \
  if (reg(R_S4) != 0) {                                                                \
    reg(R_A0) = reg(R_S3);                                                             \
    KIT_CALL_NOADDR(N##2, model_data_tail_size);                                       \
    reg(R_S5) = reg(R_V0);                                                             \
    reg(R_A0) = reg(R_S0);                                                             \
    reg(R_A1) = reg(R_S5);                                                             \
    KIT_CALL_NOADDR(N##3, area_scratch_alloc);                                         \
    reg(R_S6) = reg(R_V0);                                                             \
    KIT_IMPORT_NOADDR(N##4, sceKernelDcacheWritebackInvalidateAll);                    \
    reg(R_A0) = reg(R_S3);                                                             \
    KIT_CALL_NOADDR(N##5, model_data_section_ptr);                                     \
    reg(R_A0) = reg(R_S6);                                                             \
    reg(R_A1) = reg(R_V0);                                                             \
    reg(R_A2) = reg(R_S5);                                                             \
    KIT_IMPORT_NOADDR(N##6, sceDmacMemcpy);                                            \
    reg(R_A0) = psp_load_u32(reg(R_S0) + AREA_MANAGER_AREA_OBJECT) + (INSTANCE);       \
    reg(R_A1) = reg(R_S4);                                                             \
    reg(R_A2) = reg(R_S3);                                                             \
    reg(R_A3) = reg(R_S6);                                                             \
    KIT_CALL_NOADDR(N##7, model_instance_bind);                                        \
  }

}  // namespace

// 0x088c6df8 area_manager_setup: a0 the manager, a1 the AreaPackage, a2 the flag (low byte 1:
// the camera and collision parts too). Builds the area in an emptied area heap: the main model,
// the set record, the area object's own data, the second model, then camera and collision.
// s0 the manager, s1 the package, s2 the flag, s3 the part across the calls.
constexpr kit::frame_layout FRAME_OF_AREA_MANAGER_SETUP{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_RA, 28}}};
KIT_ENTRIES(area_manager_setup);
KIT_BODY(area_manager_setup) {
  KIT_BEGIN(area_manager_setup);
  KIT_FRAME_OPEN(FRAME_OF_AREA_MANAGER_SETUP);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = reg(R_S0) + AREA_MANAGER_HEAP;
  reg(R_A1) = reg(R_S0) + AREA_MANAGER_HEAP_MEMORY;
  reg(R_A2) = AREA_HEAP_BYTES;
  KIT_CALL_NOADDR(1, heap_init);
  psp_store_u32(reg(R_S0) + AREA_MANAGER_SCRATCH_USED, 0);
  psp_store_u32(reg(R_S0) + AREA_MANAGER_PACKAGE, reg(R_S1));

  KIT_CALL_NOADDR_WITH(2, list8_word4_get, reg(R_S1), AREA_PACKAGE_MAIN_MODEL);
  reg(R_S3) = reg(R_V0);
  AREA_MODEL_LOAD(3, AREA_OBJECT_MODEL);

  KIT_CALL_NOADDR_WITH(4, list8_word4_get, reg(R_S1), AREA_PACKAGE_SET);
  reg(R_S3) = reg(R_V0);
  if (reg(R_S3) != 0) {
    reg(R_A0) = reg(R_S0) + AREA_MANAGER_HEAP;
    reg(R_A1) = AREA_SET_DATA_ENTRY_SIZE * psp_load_u32(reg(R_S3) + AREA_SET_DATA_COUNT);
    reg(R_A2) = AREA_HEAP_ALIGN;
    KIT_CALL_NOADDR(5, heap_alloc);
    if (reg(R_V0) != 0) {  // a set the heap cannot hold stays unbound
      reg(R_A0) = psp_load_u32(reg(R_S0) + AREA_MANAGER_AREA_OBJECT) + AREA_OBJECT_DRAW_RECORD;
      reg(R_A1) = reg(R_V0);
      reg(R_A2) = reg(R_S3);
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(6, model_set_bind);
    }
  }

  KIT_CALL_NOADDR_WITH(7, list8_word4_get, reg(R_S1), AREA_PACKAGE_OBJECT_DATA);
  if (reg(R_V0) != 0) {
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = psp_load_u32(reg(R_S0) + AREA_MANAGER_AREA_OBJECT);
    KIT_CALL_NOADDR(8, area_object_part3_attach);
  }

  KIT_CALL_NOADDR_WITH(9, list8_word4_get, reg(R_S1), AREA_PACKAGE_SECOND_MODEL);
  reg(R_S3) = reg(R_V0);
  if (reg(R_S3) != 0) {
    AREA_MODEL_LOAD(10, AREA_OBJECT_SECOND_MODEL);
  }

  if ((reg(R_S2) & 0xFF) == 1) {
    KIT_CALL_NOADDR_WITH(11, list8_word4_get, reg(R_S1), AREA_PACKAGE_CAMERA);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    KIT_CALL_NOADDR(12, camera_area_data_set);
    KIT_CALL_NOADDR_WITH(13, list8_word4_get, reg(R_S1), AREA_PACKAGE_COLLISION);
    if (reg(R_V0) != 0) {
      reg(R_A1) = reg(R_V0);
      reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
      KIT_CALL_NOADDR(14, game_sub::collision_map_setup);
    }
  }
  psp_store_u8(reg(R_S0) + AREA_MANAGER_SETUP_FLAG, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 0}, {R_RA, 4}}};

// 0x088c7064 area_manager_reset: a0 the manager. Empties the area heap and the scratch region,
// clears bit 1 of a bound area object's flags and the set-up flag. s0 the manager across the call.
KIT_ENTRIES(area_manager_reset);
KIT_BODY(area_manager_reset) {
  KIT_BEGIN(area_manager_reset);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0) + AREA_MANAGER_HEAP;
  reg(R_A1) = reg(R_S0) + AREA_MANAGER_HEAP_MEMORY;
  reg(R_A2) = AREA_HEAP_BYTES;
  KIT_CALL_NOADDR(1, heap_init);
  psp_store_u32(reg(R_S0) + AREA_MANAGER_SCRATCH_USED, 0);
  psp_store_u32(reg(R_S0) + AREA_MANAGER_WORD_A2B8, 0);
  reg(R_V0) = psp_load_u32(reg(R_S0) + AREA_MANAGER_AREA_OBJECT);
  if (reg(R_V0) != 0) {
    psp_store_u32(reg(R_V0) + AREA_OBJECT_FLAGS, psp_load_u32(reg(R_V0) + AREA_OBJECT_FLAGS) & 0xFFFFFFFD);
  }
  psp_store_u8(reg(R_S0) + AREA_MANAGER_SETUP_FLAG, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c70d8 area_scratch_alloc: a0 the manager, a1 the size. v0 the next scratch block; the
// region's use grows by the size rounded up to 16. Unbounded: the region's size is the caller's
// limit.
KIT_BODY(area_scratch_alloc) {
  KIT_ENTER(area_scratch_alloc);
  reg(R_V1) = psp_load_u32(reg(R_A0) + AREA_MANAGER_SCRATCH_USED);
  reg(R_V0) = psp_load_u32(reg(R_A0) + AREA_MANAGER_SCRATCH_BASE) + reg(R_V1);
  psp_store_u32(reg(R_A0) + AREA_MANAGER_SCRATCH_USED, reg(R_V1) + ((reg(R_A1) + 15) & 0xFFFFFFF0));
  KIT_RETURN();
}

// 0x088c6a3c area_manager_bind_area_object: a0 the manager. Binds the area object of its area
// number, tells the object (slot 4) and clears the sound-slot flags. s0 the manager across the
// calls.
KIT_ENTRIES(area_manager_bind_area_object);
KIT_BODY(area_manager_bind_area_object) {
  KIT_BEGIN(area_manager_bind_area_object);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(AREA_OBJECT_TABLE + 4 * psp_load_u16(reg(R_S0) + AREA_MANAGER_AREA_NUMBER));
  psp_store_u32(reg(R_S0) + AREA_MANAGER_AREA_OBJECT, reg(R_A0));
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_BIND));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, area_sound_flags_clear);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c6a90 area_manager_release_area_object: a0 the manager (an area object bound). Tells the
// object (slot 6) and unbinds it. s0 the manager across the call.
KIT_ENTRIES(area_manager_release_area_object);
KIT_BODY(area_manager_release_area_object) {
  KIT_BEGIN(area_manager_release_area_object);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(reg(R_S0) + AREA_MANAGER_AREA_OBJECT);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_RELEASE));
  psp_store_u32(reg(R_S0) + AREA_MANAGER_AREA_OBJECT, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c6ac8 area_object_word_1092_get: a0 the manager; v0 the area object's word +1092.
KIT_BODY(area_object_word_1092_get) {
  KIT_ENTER(area_object_word_1092_get);
  reg(R_V0) = psp_load_u32(psp_load_u32(reg(R_A0) + AREA_MANAGER_AREA_OBJECT) + AREA_OBJECT_WORD_1092);
  KIT_RETURN();
}

// 0x088c6ad4 area_stage_word_444: a jump into area_object_word_1092_get.
KIT_BODY(area_stage_word_444) {
  KIT_ENTER(area_stage_word_444);
  KIT_TAIL(area_object_word_1092_get);
}

// 0x088c6adc area_object_slot42_call: a0 the manager; continues in the area object's slot 42
// with a0 the object and every other register as given, so its v0 is the result.
KIT_BODY(area_object_slot42_call) {
  KIT_ENTER(area_object_slot42_call);
  reg(R_A0) = psp_load_u32(reg(R_A0) + AREA_MANAGER_AREA_OBJECT);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_SLOT42));
}

// 0x088c6af0 area_zero_get: v0 = 0.
KIT_BODY(area_zero_get) {
  KIT_ENTER(area_zero_get);
  reg(R_V0) = 0;
  KIT_RETURN();
}

}  // namespace game::eboot
