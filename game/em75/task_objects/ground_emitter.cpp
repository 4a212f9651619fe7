// The em75 overlay's task object D (class code 45): a point put on the floor below it, one row
// of its record table carried, one effect on its first frame and six with a sound on frame 15,
// the end after frame 101 or once its owner has left the local area. Constructor, destructor,
// initialiser, start, emit, finish, forwarders and reset. Game thread only, while em75 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/em75/task_objects/task_object_shapes.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_task_object_d.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em75 {
namespace {

using kit::reg;
using namespace task_shapes;
namespace forms = game_task::task_forms;

constexpr u32 CLASS_D = 45, FLAGS_D = 0x200, ROW_D = 1;
constexpr f32 SNAP_RANGE = 50.0f;
constexpr u32 BURST_FRAME = 15, LAST_FRAME = 101;
constexpr u32 EFFECT_SOUND = 29, SOUND_FLAGS = 160, SOUND_JOINT = 45, SOUND_RANGE = 3;
constexpr f32 TWO_PI = 6.2831855f;

// The emit's frame: the stack words +0..+15, the raised point +16, the rotation +32, the scale
// +48, the spin +64, the state image's copy +80, s0 +96, s1 +100, ra +108.
constexpr u32 EMIT_FRAME = 112, FRAME_POINT = 16, ROTATION = 32, SCALE = 48, SPIN = 64, EMIT_COPY = 80, EMIT_S0 = 96,
              EMIT_S1 = 100, EMIT_RA = 108;

enum : u32 { D_NO_OWNER_AT_START, D_STARTED, D_OVER, D_FINISHED };

u32 file_models(u32 o) { return psp_load_u32(o + EM75_TASK_OBJECT_D_FILE_MODELS); }
u32 file_draws(u32 o) { return psp_load_u32(o + EM75_TASK_OBJECT_D_FILE_DRAWS); }
u32 data(u32 offset) { return EM75_TASK_D_EFFECT_DATA + offset; }
void quad(u32 at, f32 x, f32 y, f32 z) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, 0.0f);
}
f32 turn_of(u32 r) { return static_cast<f32>(kit::as_signed(r & 0xFFFF)) * 360.0f / 65536.0f / 360.0f * TWO_PI; }

}  // namespace

#define EM75_D_STATE(N, WHICH, COPY_AT) EM75_TASK_STATE(N, EM75_TASK_D_STATES + STATE_IMAGE * (WHICH), COPY_AT)

// 0x09d4ef60 em75_task_d_construct: a0 the zero-filled block; v0 the object.
EM75_TASK_CONSTRUCT(em75_task_d_construct, EM75_TASK_D_CLASS, (void)0)
// 0x09d4ef98 em75_task_d_destruct: a0 the object or 0, a1 the flag; v0 = a0.
EM75_TASK_DESTRUCT(em75_task_d_destruct, EM75_TASK_D_CLASS)

// 0x09d4eff8 em75_task_d_init: a0 the object, a1 the owner, a2 the point (four floats), a3 the
// snap mode, f12 the scale. The owner's fields, the point on the floor below it (snap mode 1:
// only a floor within 50 of the owner's height, else that height), the owner's bytes +829 and
// +1016 cleared, linked at the head of the task list.
KIT_BODY(em75_task_d_init) {
  KIT_BEGIN(em75_task_d_init);
  KIT_FRAME_OPEN(task_frame());
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u32(reg(R_SP) + FRAME_COPY, reg(R_A3));  // the snap mode lives across the floor query
  {
    const u32 o = reg(R_S0), owner = reg(R_S1);
    psp_store_u8(o + TASK_OBJECT_CLASS_CODE, CLASS_D);
    psp_store_u8(o + TASK_OBJECT_OWNER_INDEX, psp_load_u16(owner + GAME_ACTOR_TASK_SLOT) & 0xFF);
    psp_store_u8(o + TASK_OBJECT_OWNER_STATE, psp_load_u8(owner + GAME_ACTOR_CATEGORY));
    psp_store_u32(o + TASK_OBJECT_OWNER, owner);
    psp_store_u16(o + TASK_OBJECT_OWNER_YAW, psp_load_u32(owner + GAME_ACTOR_YAW));
    psp_store_float(o + EM75_TASK_OBJECT_D_SCALE, guest_regs.f[12]);
    task_object_copy_words(o + TASK_OBJECT_POSITION, reg(R_A2), 4);
  }
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = reg(R_S0) + TASK_OBJECT_POSITION;
  KIT_CALL_NOADDR(1, game_sub::collision_floor_height_below);
  {
    const f32 h = guest_regs.f[0], m = psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT);
    const bool snap = (psp_load_u32(reg(R_SP) + FRAME_COPY) & 0xFF) == 1;
    psp_store_float(reg(R_S0) + TASK_OBJECT_POSITION + 4,
                    !snap || (m - SNAP_RANGE <= h && h <= m + SNAP_RANGE) ? h : m);
  }
  forms::init_owner_done(reg(R_S0), reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d4f100 em75_task_d_start: a0 the object. With its owner found again: flag 0x200, row 1
// and its word, the owner's area, the monster file's effect tables, a serial, slot +36 and the
// emitting state; without: the no-owner state.
KIT_BODY(em75_task_d_start) {
  KIT_BEGIN(em75_task_d_start);
  KIT_FRAME_OPEN(task_frame());
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = forms::slot_owner(reg(R_S0));
  if (reg(R_S1) == 0) {
    EM75_D_STATE(1, D_NO_OWNER_AT_START, FRAME_COPY);
  } else {
    EM75_TASK_ROW(2, FLAGS_D, ROW_D, EM75_TASK_D_ROWS, EM75_TASK_D_WORDS);
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
    KIT_CALL_NOADDR(3, eboot::loader_cache_slot_find);
    {
      // A monster file in no cache slot (-1) leaves the tables 0: its own effects are left out.
      const bool found = kit::as_signed(kit::sext8(reg(R_V0))) >= 0;
      const u32 slot = reg(R_V0) & 0xFF, manager = psp_load_u32(OBJECT_MANAGER_PTR);
      psp_store_u32(reg(R_S0) + EM75_TASK_OBJECT_D_FILE_MODELS,
                    found ? kit::add(manager + OBJECT_MANAGER_SET2_MODELS, kit::mul(32, slot)) : 0);
      psp_store_u32(reg(R_S0) + EM75_TASK_OBJECT_D_FILE_DRAWS,
                    found ? kit::add(manager + OBJECT_MANAGER_SET2_DRAWS, kit::mul(16, slot)) : 0);
    }
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::task_object_take_serial, kit::reg(R_S0));
    EM75_TASK_SLOT36(5);
    EM75_D_STATE(6, D_STARTED, FRAME_COPY);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// One effect of the monster's file through SPAWNER at POS with flags FLAGS, part PART and
// lifetime LIFE, then the stack words (call N).
#define EM75_D_FILE_EFFECT(N, SPAWNER, FLAGS, PART, LIFE, POS, ...)                                        \
  if (file_models(reg(R_S0)) != 0) {                                                                       \
    reg(R_A0) = (FLAGS);                                                                                   \
    reg(R_A1) = file_models(reg(R_S0));                                                                    \
    reg(R_A2) = file_draws(reg(R_S0));                                                                     \
    reg(R_A3) = (PART);                                                                                    \
    reg(R_T0) = (LIFE);                                                                                    \
    reg(R_T1) = (POS);                                                                                     \
    reg(R_T2) = sp_at(ROTATION);                                                                           \
    reg(R_T3) = sp_at(SCALE);                                                                              \
    {                                                                                                      \
      const u32 words[] = {__VA_ARGS__};                                                                   \
      for (u32 i = 0; i < sizeof(words) / sizeof(words[0]); ++i) psp_store_u32(reg(R_SP) + 4 * i, words[i]); \
    }                                                                                                      \
    KIT_CALL_NOADDR(N, game_sub::SPAWNER);                                                                 \
  }

// A spinning shared effect: a random facing, a spin of (r mod MOD) tenths of a degree, through
// spawn_class21 with part 74 and lifetime LIFE and the data at T0, T2, T3 (calls N0 to N2).
#define EM75_D_SPIN_EFFECT(N, MOD, LIFE, T0, T2, T3)                                                  \
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                                            \
  reg(R_A1) = 1;                                                                                      \
  KIT_CALL_NOADDR(N##0, eboot::random16);                                                             \
  quad(sp_at(ROTATION), 0.0f, turn_of(reg(R_V0)), 0.0f);                                              \
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                                            \
  reg(R_A1) = 1;                                                                                      \
  KIT_CALL_NOADDR(N##1, eboot::random16);                                                             \
  quad(sp_at(SPIN), 0.0f, static_cast<f32>(kit::as_signed((reg(R_V0) & 0xFFFF) % (MOD))) * 0.1f / 360.0f * TWO_PI, 0.0f); \
  reg(R_A0) = 0x104D;                                                                                 \
  reg(R_A1) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS);                 \
  reg(R_A2) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_DRAWS);                  \
  reg(R_A3) = 74;                                                                                     \
  reg(R_T0) = (LIFE);                                                                                 \
  reg(R_T1) = reg(R_S0) + TASK_OBJECT_POSITION;                                                       \
  reg(R_T2) = sp_at(ROTATION);                                                                        \
  reg(R_T3) = sp_at(SCALE);                                                                           \
  psp_store_u32(reg(R_SP), data(T0));                                                                 \
  psp_store_u32(reg(R_SP) + 4, sp_at(SPIN));                                                          \
  psp_store_u32(reg(R_SP) + 8, data(T2));                                                             \
  psp_store_u32(reg(R_SP) + 12, data(T3));                                                            \
  KIT_CALL_NOADDR(N##2, game_sub::spawn_class21)

// 0x09d4f2c0 em75_task_d_emit: a0 the object, once a frame. Frame 0: an effect 5 above the
// point; frame 15: five effects, two of them spinning with a random facing, and sound 29 at the
// point; the counter moves on and the object ends after frame 101 or out of the local area.
KIT_BODY(em75_task_d_emit) {
  KIT_BEGIN(em75_task_d_emit);
  KIT_FRAME_OPEN(task_frame(EMIT_FRAME, EMIT_S0, EMIT_S1, EMIT_RA));
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const f32 s = psp_load_float(reg(R_S0) + EM75_TASK_OBJECT_D_SCALE);
    quad(sp_at(ROTATION), 0.0f, 0.0f, 0.0f);
    quad(sp_at(SCALE), s, s, s);
  }
  if (psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER) == 0) {
    task_object_copy_words(sp_at(FRAME_POINT), reg(R_S0) + TASK_OBJECT_POSITION, 4);
    psp_store_float(sp_at(FRAME_POINT + 4), psp_load_float(sp_at(FRAME_POINT + 4)) + 5.0f);
    EM75_D_FILE_EFFECT(1, spawn_class21_b, 0x104C, 6, 45, sp_at(FRAME_POINT), data(0x000), data(0x038))
  }
  if (psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER) == BURST_FRAME) {
    const u32 at = reg(R_S0) + TASK_OBJECT_POSITION;
    EM75_D_FILE_EFFECT(2, spawn_class21_b, 0x104C, 5, 15, at, data(0x060), data(0x098))
    EM75_D_FILE_EFFECT(3, managed_object_spawn_effect_a, 0x104C, 8, 17, reg(R_S0) + TASK_OBJECT_POSITION, data(0x0C0),
                       data(0x0F8), data(0x130))
    EM75_D_FILE_EFFECT(4, managed_object_spawn_effect_a, 0x100D, 7, 15, reg(R_S0) + TASK_OBJECT_POSITION, data(0x1F0),
                       data(0x228), data(0x260))
    EM75_D_SPIN_EFFECT(5, 13, 40, 0x280, 0x2B8, 0x2F0);
    EM75_D_SPIN_EFFECT(6, 12, 43, 0x318, 0x350, 0x388);
    reg(R_S1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = EFFECT_SOUND;
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE)));
    reg(R_A3) = SOUND_FLAGS;
    reg(R_T0) = SOUND_JOINT;
    reg(R_T1) = reg(R_S0) + TASK_OBJECT_POSITION;
    reg(R_T2) = SOUND_RANGE;
    KIT_CALL_NOADDR(70, game_task::actor_request_sound);
    EM75_D_FILE_EFFECT(8, managed_object_spawn_effect_a, 0x104C, 8, 20, reg(R_S0) + TASK_OBJECT_POSITION, data(0x158),
                       data(0x190), data(0x1C8))
  }
  {
    const u32 n = kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER));
    psp_store_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, kit::add(n, 1) & 0xFFFF);
    if (kit::as_signed(n) < static_cast<s32>(LAST_FRAME) && task_object_in_current_area(reg(R_S0))) goto done;
  }
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM75_D_STATE(9, D_OVER, EMIT_COPY);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d4f8c8 em75_task_d_finish: a0 the object; the record phase ends with the finish state.
KIT_BODY(em75_task_d_finish) {
  KIT_BEGIN(em75_task_d_finish);
  KIT_FRAME_OPEN(task_frame());
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM75_D_STATE(1, D_FINISHED, FRAME_COPY);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d4f938 em75_task_d_forward_slot36, 0x09d4f948 and 0x09d4f958: on in the object's own
// class-word slot +36, arguments and ra as they came.
TASK_OBJECT_FORWARD(em75_task_d_forward_slot36, TASK_OBJECT_VIRTUAL_SLOT36)
TASK_OBJECT_FORWARD(psp_func_09D4F948, TASK_OBJECT_VIRTUAL_SLOT36)
TASK_OBJECT_FORWARD(psp_func_09D4F958, TASK_OBJECT_VIRTUAL_SLOT36)

// 0x09d4f968 em75_task_d_reset_state: a0 the object; the base's reset of the state.
EM75_TASK_RESET(em75_task_d_reset_state)

}  // namespace game::em75
