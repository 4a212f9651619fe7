// Methods of the AreaObject base class that stage overlays inherit: the descriptor accessors and
// answers of 0, the callback call, the reset, the set-up, the per-frame update with its point
// effects and the area phase. All reached through the area object's virtual table, on the main
// thread.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game/eboot/stage_support/area_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"

namespace game::eboot {

using kit::reg;

namespace {
}  // namespace

constexpr kit::frame_layout STAGE_GETTER_FRAME{16, {{R_RA, 12}}};
// One descriptor accessor: a0's virtual +40, then one field of the record (v0). With `checked`
// a null descriptor answers 0. ra +12 of a 16-byte frame around the virtual call.
#define STAGE_DESCRIPTOR_GET(F, LOAD, checked)                                               \
  KIT_BODY(F) {                                                                        \
    KIT_BEGIN(F);                                                                      \
    KIT_FRAME_OPEN(STAGE_GETTER_FRAME);                                        \
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR)); \
    if (!(checked) || reg(R_V0) != 0) reg(R_V0) = LOAD;                                \
    KIT_FRAME_RETURN();                                                                \
    KIT_END();                                                                         \
  }

// 0x088ca508 stage_desc_byte63_get
STAGE_DESCRIPTOR_GET(stage_desc_byte63_get, psp_load_u8(reg(R_V0) + STAGE_DESCRIPTOR_BYTE_63), false)
// 0x088ca530 stage_desc_word52_get
STAGE_DESCRIPTOR_GET(stage_desc_word52_get, psp_load_u32(reg(R_V0) + STAGE_DESCRIPTOR_WORD_52), false)
// 0x088cab34 stage_desc_word48_get
STAGE_DESCRIPTOR_GET(stage_desc_word48_get, psp_load_u32(reg(R_V0) + STAGE_DESCRIPTOR_WORD_48), true)
// 0x088cab64 stage_desc_sbyte61_get
STAGE_DESCRIPTOR_GET(stage_desc_sbyte61_get, kit::sext8(psp_load_u8(reg(R_V0) + STAGE_DESCRIPTOR_SBYTE_61)), true)
// 0x088cc478 stage_desc_word40_get
STAGE_DESCRIPTOR_GET(stage_desc_word40_get, psp_load_u32(reg(R_V0) + STAGE_DESCRIPTOR_WORD_40), true)
// 0x088cc4a8 stage_desc_word44_get
STAGE_DESCRIPTOR_GET(stage_desc_word44_get, psp_load_u32(reg(R_V0) + STAGE_DESCRIPTOR_WORD_44), true)

#undef STAGE_DESCRIPTOR_GET

// The methods that answer 0 and the empty ones.
#define AREA_ZERO_METHOD(F) \
  KIT_BODY(F) {             \
    KIT_ENTER(F);           \
    reg(R_V0) = 0;          \
    KIT_RETURN();           \
  }
// 0x088cab2c area_zero_method_1
AREA_ZERO_METHOD(area_zero_method_1)
// 0x088cb46c area_zero_method_2
AREA_ZERO_METHOD(area_zero_method_2)
// 0x088cc4d8 area_zero_method_3
AREA_ZERO_METHOD(area_zero_method_3)
// 0x088cc4e0 area_zero_method_4
AREA_ZERO_METHOD(area_zero_method_4)
// 0x088cc4e8 area_zero_method_5
AREA_ZERO_METHOD(area_zero_method_5)
// 0x088cc4f0 area_zero_method_6
AREA_ZERO_METHOD(area_zero_method_6)
#undef AREA_ZERO_METHOD

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 0}, {R_RA, 4}}};

// 0x088c7814 area_object_construct: a0 the object's memory (a stage overlay's static instance).
// The SceneObject part, the class's table, the second animator's table and the animator member
// fields the class owns; the rest of the second animator and the second model instance keep what
// the memory held. v0 = a0. s0 +0, ra +4 of a 16-byte frame.
KIT_ENTRIES(area_object_construct);
KIT_BODY(area_object_construct) {
  KIT_BEGIN(area_object_construct);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, scene_object_construct);
  {
    const u32 o = reg(R_S0);
    psp_store_u32(o, AREA_OBJECT_VTABLE);
    psp_store_u32(o + AREA_OBJECT_SECOND_ANIMATOR, MODEL_ANIMATOR_VTABLE);
    const u32 animator = o + AREA_OBJECT_SECOND_ANIMATOR;
    for (u32 i = 0; i < 4; ++i) psp_store_u32(animator + MODEL_ANIMATOR_ROOTS + 4 * i, 0);
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u8(animator + MODEL_ANIMATOR_MIX_FLAGS + i, 0);
      psp_store_u16(animator + MODEL_ANIMATOR_MIX_PERCENT + 2 * i, 0);
      psp_store_u16(animator + MODEL_ANIMATOR_MIX_MOTION + 2 * i, 0);
    }
    psp_store_u16(animator + MODEL_ANIMATOR_ROOT_COUNT, 0);
    psp_store_u16(animator + MODEL_ANIMATOR_LAYER_COUNT, 0);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};

// 0x088c789c area_object_destruct: a0 the object or 0, a1 the delete flag (signed 16 bits). The
// tables back to the class's own, the SceneObject part torn down, and with a flag above 0 the
// empty delete step: the object lives in its overlay's static data. v0 = a0. s0 +0, s1 +4, ra +8
// of a 16-byte frame.
KIT_ENTRIES(area_object_destruct);
KIT_BODY(area_object_destruct) {
  KIT_BEGIN(area_object_destruct);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u32(reg(R_S0), AREA_OBJECT_VTABLE);
  psp_store_u32(reg(R_S0) + AREA_OBJECT_SECOND_ANIMATOR, MODEL_ANIMATOR_VTABLE);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, scene_object_destruct);
  if (kit::slt(0, kit::sext16(reg(R_S1)))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, area_object_delete_noop);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088caf4c area_object_delete_noop: the destructor's delete step; the object is not freed.
KIT_BODY(area_object_delete_noop) {
  KIT_ENTER(area_object_delete_noop);
  KIT_RETURN();
}

// 0x088ca2d8 area_object_hook_noop
KIT_BODY(area_object_hook_noop) {
  KIT_ENTER(area_object_hook_noop);
  KIT_RETURN();
}

// 0x088ca908 area_callback_invoke: a0 the object; calls its callback at +984 when any of the
// three words is set. v0 the callback's result or the test's 0. s0 +0, ra +4 of a 16-byte frame.
KIT_ENTRIES(area_callback_invoke);
KIT_BODY(area_callback_invoke) {
  KIT_BEGIN(area_callback_invoke);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0) + AREA_OBJECT_CALLBACK;
  KIT_CALL_NOADDR(1, vec3_bits_nonzero);
  if (reg(R_V0) != 0) {
    reg(R_T9) = reg(R_S0) + AREA_OBJECT_CALLBACK;
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, member_function_pointer_call);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_S0_RA{32, {{R_S0, 16}, {R_RA, 20}}};

// 0x088ca2e0 area_object_reset: a0 the object. Clears the second model record and animator, the
// model record header, the environment mode, the overlay request, bit 1 of +4 and the two
// counters, recomputes the phase and installs the default callback unless it is all zero.
// 32-byte frame: the callback buffer +0..+11, s0 +16, ra +20.
KIT_ENTRIES(area_object_reset);
KIT_BODY(area_object_reset) {
  KIT_BEGIN(area_object_reset);
  KIT_FRAME_OPEN(FRAME32_S0_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0) + AREA_OBJECT_SECOND_MODEL;
  reg(R_A1) = 0;
  reg(R_A2) = 32;
  KIT_CALL_NOADDR(1, memset);
  reg(R_A0) = reg(R_S0) + AREA_OBJECT_SECOND_ANIMATOR;
  reg(R_A1) = 0;
  reg(R_A2) = 320;
  KIT_CALL_NOADDR(2, memset);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, model_record_init);
  psp_store_u8(reg(R_S0) + AREA_OBJECT_ENV_MODE, 0);
  psp_store_u8(reg(R_S0) + AREA_OBJECT_OVERLAY_REQUEST, 0);
  psp_store_u32(reg(R_S0) + AREA_OBJECT_FLAGS,
                psp_load_u32(reg(R_S0) + AREA_OBJECT_FLAGS) & ~AREA_OBJECT_SETUP_DONE);
  psp_store_u16(reg(R_S0) + AREA_OBJECT_FRAME_COUNTER, 0);
  psp_store_u16(reg(R_S0) + AREA_OBJECT_ANGLE, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, area_phase_update);
  for (u32 k = 0; k < 12; k += 4)
    psp_store_u32(reg(R_SP) + k, psp_load_u32(AREA_RESET_CALLBACK + k));
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(5, vec3_bits_nonzero);
  if (reg(R_V0) != 0) {
    for (u32 k = 0; k < 12; k += 4)
      psp_store_u32(reg(R_S0) + AREA_OBJECT_CALLBACK + k, psp_load_u32(reg(R_SP) + k));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088caf54 area_object_setup: a0 the object. Lays out x and z of the backdrop quad, marks the
// object set up, runs the stage's set-up (virtual +28), computes the phase and installs the
// default callback unless it is all zero. 32-byte frame: buffer +0..+11, s0 +16, ra +20.
KIT_ENTRIES(area_object_setup);
KIT_BODY(area_object_setup) {
  KIT_BEGIN(area_object_setup);
  KIT_FRAME_OPEN(FRAME32_S0_RA);
  reg(R_S0) = reg(R_A0);
  for (u32 v = 0; v < 4; ++v) {
    const u32 vertex = reg(R_S0) + AREA_OBJECT_BACKDROP_VERTICES + AREA_VERTEX_SIZE * v;
    psp_store_u16(vertex + AREA_VERTEX_X, (v & 1) != 0 ? 480 : 0);
    psp_store_u16(vertex + AREA_VERTEX_Z, 0);
  }
  psp_store_u32(reg(R_S0) + AREA_OBJECT_FLAGS,
                psp_load_u32(reg(R_S0) + AREA_OBJECT_FLAGS) | AREA_OBJECT_SETUP_DONE);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_SETUP));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, area_phase_update);
  for (u32 k = 0; k < 12; k += 4)
    psp_store_u32(reg(R_SP) + k, psp_load_u32(AREA_SETUP_CALLBACK + k));
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(3, vec3_bits_nonzero);
  if (reg(R_V0) != 0) {
    for (u32 k = 0; k < 12; k += 4)
      psp_store_u32(reg(R_S0) + AREA_OBJECT_CALLBACK + k, psp_load_u32(reg(R_SP) + k));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088cb004 area_object_update: a0 the object. Steps the screen flash, spawns the effects of the
// area's type-4 points one frame in 128, recomputes the phase, runs the stage's per-frame
// operation (virtual +32) and advances the counter and the angle. 96-byte frame: the position
// vector +0, the extent +16, f20-f23 +48..+60, s0 +64, s1 +68, s2 +72, ra +76; s0 the object,
// s1 the point record, s2 the current stage's descriptor.
constexpr kit::frame_layout FRAME_OF_AREA_OBJECT_UPDATE{96, {{R_S0, 64}, {R_S1, 68}, {R_S2, 72}, {R_RA, 76}}};
KIT_ENTRIES(area_object_update, inner(0x088cb140), inner(0x088cb2d0), inner(0x088cb2d4));
KIT_BODY(area_object_update) {
  KIT_BEGIN(area_object_update);
  KIT_FRAME_OPEN(FRAME_OF_AREA_OBJECT_UPDATE);
  for (u32 f = 0; f < 4; ++f) psp_store_float(reg(R_SP) + 48 + 4 * f, freg(static_cast<int>(20 + f)));
  reg(R_S0) = reg(R_A0);
  {
    // The flash steps: invert -> darkening (2 frames) -> white fade-out (90 frames) -> none.
    const u32 mode = kit::sext16(psp_load_u16(reg(R_S0) + AREA_OBJECT_FLASH_MODE));
    if (mode != 0) {
      const u32 timer = psp_load_u16(reg(R_S0) + AREA_OBJECT_FLASH_TIMER) - 1;
      psp_store_u16(reg(R_S0) + AREA_OBJECT_FLASH_TIMER, timer);
      if (kit::as_signed(kit::sext16(timer)) <= 0) {
        const u32 next = mode == 1 ? 2 : mode == 2 ? 3 : 0;
        psp_store_u16(reg(R_S0) + AREA_OBJECT_FLASH_MODE, next);
        psp_store_u16(reg(R_S0) + AREA_OBJECT_FLASH_TIMER, mode == 1 ? 2 : mode == 2 ? 90 : 0);
      }
    }
  }
  if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) == 0) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
    KIT_CALL_NOADDR(1, input_player_area_check);
    reg(R_S1) = reg(R_V0);
    if (reg(R_S1) != 0) {
      freg(20) = -1.0f;
      freg(21) = 65.0f;
      freg(22) = 64.0f;
      freg(23) = 0.0f;
      KIT_LABEL(0x088cb140);  // the point loop's head
      while (psp_load_float(reg(R_S1)) != freg(20)) {
        if (psp_load_u16(reg(R_S1) + 18) != 0 && psp_load_u16(reg(R_S1) + 20) == 4) {
          reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);
          KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
          if (psp_load_u16(reg(R_V0) + STAGE_DESCRIPTOR_POINT_EFFECT) != 0xFFFF &&
              (psp_load_u16(reg(R_S0) + AREA_OBJECT_FRAME_COUNTER) & 0x7F) == 0) {
            psp_store_float(reg(R_SP) + 0, psp_load_float(reg(R_S1) + 0));
            psp_store_float(reg(R_SP) + 4, psp_load_float(reg(R_S1) + 4) + freg(21));
            psp_store_float(reg(R_SP) + 8, psp_load_float(reg(R_S1) + 8));
            psp_store_float(reg(R_SP) + 12, freg(23));
            psp_store_float(reg(R_SP) + 16, freg(22));
            psp_store_float(reg(R_SP) + 20, freg(22));
            psp_store_float(reg(R_SP) + 24, freg(22));
            psp_store_float(reg(R_SP) + 28, freg(23));
            reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);
            KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
            reg(R_S2) = reg(R_V0);
            {
              const u32 area = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
              reg(R_A1) = area == 259 || area == 130 ? 4 : 5;
            }
            reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
            reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S2) + STAGE_DESCRIPTOR_POINT_EFFECT));
            reg(R_A3) = reg(R_SP);
            reg(R_T0) = reg(R_SP) + 16;
            KIT_CALL_NOADDR(4, area_effect_spawn);
          }
        }
        reg(R_S1) = reg(R_S1) + 24;
      }
    }
  }
  KIT_LABEL(0x088cb2d0);  // the tail: phase, the stage's frame, counters
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x088cb2d4);
  KIT_CALL_NOADDR(5, area_phase_update);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(6, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_FRAME));
  psp_store_u16(reg(R_S0) + AREA_OBJECT_FRAME_COUNTER,
                psp_load_u16(reg(R_S0) + AREA_OBJECT_FRAME_COUNTER) + 1);
  psp_store_u16(reg(R_S0) + AREA_OBJECT_ANGLE,
                psp_load_u16(reg(R_S0) + AREA_OBJECT_ANGLE) + AREA_OBJECT_ANGLE_STEP);
  for (u32 f = 0; f < 4; ++f) freg(static_cast<int>(20 + f)) = psp_load_float(reg(R_SP) + 48 + 4 * f);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088cb32c area_listed_actor_present: v0 = 1 when game_task's actor list holds an actor of kind
// list 54, whatever its area. Valid while the game task overlay is loaded. ra +12 of 16 bytes.
constexpr kit::frame_layout AREA_LISTED_ACTOR_PRESENT_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(area_listed_actor_present);
KIT_BODY(area_listed_actor_present) {
  KIT_BEGIN(area_listed_actor_present);
  KIT_FRAME_OPEN(AREA_LISTED_ACTOR_PRESENT_FRAME);
  reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
  reg(R_A1) = AREA_PHASE_KIND_LIST;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, game_task::task_kind_group_present);
  reg(R_V0) = (reg(R_V0) & 0xFF) == 1 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088cb364 area_phase_update: a0 the object; writes the phase word +1092: 0 for an area without
// phases; unchanged in game modes 3-7; 2 while a listed actor is in the area; else 0 until the
// linked counter is 900 above the own one, then 1 or 0 by the parity of own counter / 7200.
// s0 +0, s1 +4, ra +8 of a 16-byte frame; s1 keeps the linked counter across the second read.
KIT_ENTRIES(area_phase_update);
KIT_BODY(area_phase_update) {
  KIT_BEGIN(area_phase_update);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_PHASED));
  if ((reg(R_V0) & 0xFF) == 0) {
    psp_store_u32(reg(R_S0) + AREA_OBJECT_WORD_1092, 0);
  } else {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(2, record_mode46_check);
    if (reg(R_V0) == 0) {
      reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
      reg(R_A1) = AREA_PHASE_KIND_LIST;
      reg(R_A2) = 1;
      reg(R_A3) = 1;
      KIT_CALL_NOADDR(3, game_task::task_kind_group_present);
      if ((reg(R_V0) & 0xFF) == 1) {
        psp_store_u32(reg(R_S0) + AREA_OBJECT_WORD_1092, 2);
      } else {
        reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
        reg(R_A1) = 1;
        KIT_CALL_NOADDR(4, obj_or_linked_word16);
        reg(R_S1) = reg(R_V0);
        reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
        reg(R_A1) = 0;
        KIT_CALL_NOADDR(5, obj_or_linked_word16);
        if (kit::slt(kit::sub(reg(R_S1), reg(R_V0)), 900) != 0) {
          psp_store_u32(reg(R_S0) + AREA_OBJECT_WORD_1092, 0);
        } else {
          reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
          reg(R_A1) = 0;
          KIT_CALL_NOADDR(6, obj_or_linked_word16);
          kit::div(reg(R_V0), 7200);
          psp_store_u32(reg(R_S0) + AREA_OBJECT_WORD_1092, (guest_regs.lo & 1) == 0 ? 1 : 0);
        }
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
