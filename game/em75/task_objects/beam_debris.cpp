// The em75 overlay's task object E (class code 52), mode 1 the beam from joint 31 and modes 2
// and 3 its debris: the constructor, the destructor freeing its slots, the initialiser, the
// set-up state (row, delay, serial, the mode's random size, spins, heading and origin, the one or
// two drawing slots with their callbacks, slot +36 and the running state), the end routine, the
// forwarders and the reset. Game thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_task.h"

#include "game/em75/task_objects/task_object_shapes.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_task_object_e.h"
#include "game_records/em75/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace game::em75 {
namespace {

using kit::reg;
using namespace task_shapes;
namespace forms = game_task::task_forms;
namespace vec = game_task::vec;

constexpr u32 CLASS_E = 52, FLAGS_E = 0x200;
constexpr u32 BEAM = 1, BEAM_DEBRIS = 2, ACTION_DEBRIS = 3;
constexpr f32 TWO_PI = 6.2831855f;
constexpr u32 SLOT_MODEL = 0, SLOT_SHADOW = 1;
enum : u32 { E_NO_OWNER, E_SLOT_CALLBACK, E_NO_SLOT, E_SHADOW_CALLBACK, E_RUNNING };

u32 image(u32 which) { return EM75_TASK_E_IMAGES + STATE_IMAGE * which; }
bool debris(u32 mode) { return mode == BEAM_DEBRIS || mode == ACTION_DEBRIS; }
// An angle in 65,536ths of a turn as radians, in the guest's order.
f32 radians(f32 u) { return TWO_PI * ((u * 360.0f / 65536.0f) / 360.0f); }
f32 facing(u32 owner) { return radians(static_cast<f32>(kit::as_signed(psp_load_u32(owner + GAME_ACTOR_YAW)))); }
// The slot gets the object and the callback image when the image is set.
void give_callback(u32 slot, u32 object, u32 callback) {
  if (object != 0 && (psp_load_u32(callback) | psp_load_u32(callback + 4) | psp_load_u32(callback + 8)) != 0) {
    psp_store_u32(slot + TASK_SLOT_TARGET, object);
    task_object_copy_words(slot + TASK_SLOT_DRAW_RECORD, callback, 3);
  }
}

}  // namespace

#define EM75_E_STATE(N, IMAGE) EM75_TASK_STATE(N, IMAGE, FRAME_COPY)

// random_signed_fraction times FACTOR into the object's float at FIELD (call N).
#define EM75_E_SIGNED(N, FIELD, FACTOR)                                         \
  KIT_CALL_NOADDR(N, eboot::random_signed_fraction);                            \
  psp_store_float(reg(R_S0) + (FIELD), guest_regs.f[0] * (FACTOR))

// 0x09d4f970 em75_task_e_construct: a0 the zero-filled block; v0 the object.
EM75_TASK_CONSTRUCT(em75_task_e_construct, EM75_TASK_E_CLASS, (void)0)

// 0x09d4f9a8 em75_task_e_destruct: a0 the object or 0, a1 the flag (signed halfword). The
// drawing slots are freed (the shadow's only for debris); v0 = a0.
KIT_BODY(em75_task_e_destruct) {
  KIT_BEGIN(em75_task_e_destruct);
  KIT_FRAME_OPEN(task_frame());
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM75_TASK_E_CLASS);
    if (psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) != 0) {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
      KIT_CALL_NOADDR(1, game_task::task_slot_free);
    }
    if (debris(variant(reg(R_S0))) && psp_load_u32(reg(R_S0) + EM75_TASK_OBJECT_E_SHADOW_SLOT) != 0) {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = psp_load_u32(reg(R_S0) + EM75_TASK_OBJECT_E_SHADOW_SLOT);
      KIT_CALL_NOADDR(2, game_task::task_slot_free);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(3, game_task::task_object_destruct);
    if (kit::as_signed(kit::sext16(reg(R_S1))) > 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, game_task::task_object_delete);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d4fa60 em75_task_e_init: a0 the object, a1 the owner, a2 the mode, a3 a byte, t0, t1 and
// t2 halfwords. The owner's fields and position quad, the owner's bytes +829 and +1016 cleared,
// linked at the head of the task list.
KIT_BODY(em75_task_e_init) {
  KIT_ENTER(em75_task_e_init);
  const u32 o = reg(R_A0), owner = reg(R_A1);
  forms::init_owner_fields(o, owner, reg(R_A2) & 0xFF, CLASS_E);
  psp_store_u8(o + TASK_OBJECT_STATE_BYTE3, reg(R_A3) & 0xFF);
  psp_store_u16(o + EM75_TASK_OBJECT_E_PITCH, reg(R_T0) & 0xFFFF);
  psp_store_u16(o + EM75_TASK_OBJECT_E_HEADING_OFFSET, reg(R_T1) & 0xFFFF);
  psp_store_u16(o + TASK_OBJECT_FRAME_COUNTER, reg(R_T2) & 0xFFFF);
  task_object_copy_words(o + TASK_OBJECT_POSITION, owner + GAME_ACTOR_POSITION, 4);
  forms::init_owner_done(o, owner);
  KIT_RETURN();
}

// 0x09d50308 em75_task_e_start: a0 the object. With its owner found again: flag 0x200, the
// mode's row and word, the owner's area, the delay run ahead by the owner's motion (no record at
// all when t2 was set), a serial; debris takes its launch row, opacity, fall, a random size,
// spin angles, spins and heading (and, from the action code, its origin ahead of joint 2); the
// beam in the local area its motion and debris fields; then the drawing slots (none: the
// no-slot state), slot +36 and the running state.
KIT_BODY(em75_task_e_start) {
  KIT_BEGIN(em75_task_e_start);
  KIT_FRAME_OPEN(task_frame());
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = forms::slot_owner(reg(R_S0));
  if (reg(R_S1) == 0) {
    EM75_E_STATE(1, image(E_NO_OWNER));
    goto done;
  }
  EM75_TASK_ROW(2, FLAGS_E, variant(reg(R_S0)), EM75_TASK_E_ROWS, EM75_TASK_E_WORDS);
  forms::adjust_row_delay(reg(R_S0), reg(R_S1));
  if (psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER) != 0) psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  KIT_CALL_NOADDR_WITH(3, ::game::game_task::task_object_take_serial, kit::reg(R_S0));
  psp_store_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, 0);
  if (debris(variant(reg(R_S0)))) {
    {
      const u32 o = reg(R_S0);
      const u32 rows = variant(o) == ACTION_DEBRIS ? EM75_TASK_E_DEBRIS_LAUNCH : EM75_TASK_E_BEAM_DEBRIS_LAUNCH;
      task_object_copy_words(o + EM75_TASK_OBJECT_E_LAUNCH, rows + 16 * psp_load_u8(o + TASK_OBJECT_STATE_BYTE3), 4);
      psp_store_u8(o + EM75_TASK_OBJECT_E_OPACITY, 255);
      psp_store_float(o + EM75_TASK_OBJECT_E_FALL, std::bit_cast<f32>(0x40266666u));
    }
    KIT_CALL_NOADDR(4, eboot::random_fraction);
    psp_store_float(reg(R_S0) + EM75_TASK_OBJECT_E_SIZE,
                    guest_regs.f[0] * std::bit_cast<f32>(0x3F19999Au) + std::bit_cast<f32>(0x3F866666u));
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(5, eboot::random16);
    psp_store_float(sp_at(FRAME_COPY), TWO_PI * ((static_cast<f32>(reg(R_V0) & 0xFFFF) * 360.0f * (1.0f / 65536.0f)) / 360.0f));
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(6, eboot::random16);
    {
      const u32 spin = reg(R_S0) + EM75_TASK_OBJECT_E_SPIN_ANGLES;
      psp_store_float(spin, 0.0f);
      psp_store_float(spin + 4, radians(static_cast<f32>(reg(R_V0) & 0xFFFF)));
      psp_store_float(spin + 8, psp_load_float(sp_at(FRAME_COPY)));
      psp_store_float(spin + 12, 0.0f);
      psp_store_float(reg(R_S0) + EM75_TASK_OBJECT_E_SPIN, 0.0f);
    }
    EM75_E_SIGNED(7, EM75_TASK_OBJECT_E_SPIN + 4, std::bit_cast<f32>(0x3DB2B8C3u));
    EM75_E_SIGNED(8, EM75_TASK_OBJECT_E_SPIN + 8, std::bit_cast<f32>(0x3DB2B8C3u));
    if (variant(reg(R_S0)) == ACTION_DEBRIS) {
      psp_store_float(reg(R_S0) + EM75_TASK_OBJECT_E_HEADING,
                      radians(static_cast<f32>(psp_load_u16(reg(R_S0) + EM75_TASK_OBJECT_E_HEADING_OFFSET))) + facing(reg(R_S1)));
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = reg(R_S0) + EM75_TASK_OBJECT_E_ORIGIN;
      reg(R_A2) = 2;
      KIT_CALL_NOADDR(9, eboot::model_joint_position_get);
      {
        const u32 origin = reg(R_S0) + EM75_TASK_OBJECT_E_ORIGIN;
        const f32 d = psp_load_float(reg(R_S1) + GAME_ACTOR_SIZE + 8) * std::bit_cast<f32>(0x44480000u);
        const f32 phi = facing(reg(R_S1));
        psp_store_float(origin, psp_load_float(origin) + d * vec::vsin(phi));
        psp_store_float(origin + 8, psp_load_float(origin + 8) + d * vec::vcos(phi));
      }
    } else {
      psp_store_float(sp_at(FRAME_COPY), psp_load_float(EM75_TASK_E_DEBRIS_HEADINGS + 4 * psp_load_u8(reg(R_S0) + EM75_TASK_OBJECT_E_DEBRIS_ATTEMPT)) +
                                       facing(reg(R_S1)));
      KIT_CALL_NOADDR(10, eboot::random_signed_fraction);
      psp_store_float(reg(R_S0) + EM75_TASK_OBJECT_E_HEADING,
                      psp_load_float(sp_at(FRAME_COPY)) + guest_regs.f[0] * std::bit_cast<f32>(0x3E32B8C3u));
    }
  } else if (variant(reg(R_S0)) == BEAM && task_object_in_current_area(reg(R_S0))) {
    const u32 o = reg(R_S0);
    psp_store_u16(o + EM75_TASK_OBJECT_E_BEAM_DEBRIS_TIMER, 0);
    psp_store_u8(o + EM75_TASK_OBJECT_E_BEAM_IMPACT, 0);
    psp_store_u16(o + EM75_TASK_OBJECT_E_BEAM_MOTION, psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID));
    psp_store_u8(o + EM75_TASK_OBJECT_E_BEAM_DEBRIS_BYTE, psp_load_u8(o + TASK_OBJECT_STATE_BYTE3));
  }
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(11, game_task::task_slot_alloc);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, reg(R_V0));
  if (reg(R_V0) == 0) {
    EM75_E_STATE(12, image(E_NO_SLOT));
    goto done;
  }
  psp_store_u32(reg(R_V0) + TASK_SLOT_ROLE, SLOT_MODEL);
  give_callback(reg(R_V0), reg(R_S0), image(E_SLOT_CALLBACK));
  if (debris(variant(reg(R_S0)))) {
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    KIT_CALL_NOADDR(13, game_task::task_slot_alloc);
    psp_store_u32(reg(R_S0) + EM75_TASK_OBJECT_E_SHADOW_SLOT, reg(R_V0));
    if (reg(R_V0) != 0) {
      psp_store_u32(reg(R_V0) + TASK_SLOT_ROLE, SLOT_SHADOW);
      give_callback(reg(R_V0), reg(R_S0), image(E_SHADOW_CALLBACK));
    }
  }
  EM75_TASK_SLOT36(14);
  EM75_E_STATE(15, image(E_RUNNING));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d51820 em75_task_e_finish: a0 the object. The record phase ends, the sound manager's level
// byte is cleared, and the end state follows.
KIT_BODY(em75_task_e_finish) {
  KIT_BEGIN(em75_task_e_finish);
  KIT_FRAME_OPEN(task_frame());
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  KIT_CALL_NOADDR(1, eboot::sound_level_byte_set_b);
  EM75_E_STATE(2, EM75_TASK_E_END_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d518a0 em75_task_e_forward_slot36, 0x09d518b0 and 0x09d518c0: on in the object's own
// class-word slot +36, arguments and ra as they came.
TASK_OBJECT_FORWARD(em75_task_e_forward_slot36, TASK_OBJECT_VIRTUAL_SLOT36)
TASK_OBJECT_FORWARD(psp_func_09D518B0, TASK_OBJECT_VIRTUAL_SLOT36)
TASK_OBJECT_FORWARD(psp_func_09D518C0, TASK_OBJECT_VIRTUAL_SLOT36)

// 0x09d518d0 em75_task_e_reset_state: a0 the object; goes on in the base's reset of the state.
KIT_BODY(em75_task_e_reset_state) {
  KIT_BEGIN(em75_task_e_reset_state);
  KIT_TAIL(game_task::task_object_reset_vector120);
  KIT_END();
}

}  // namespace game::em75
