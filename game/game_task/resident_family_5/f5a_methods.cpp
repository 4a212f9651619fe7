// Family5ActorA's small methods of its virtual table: the destructor, the managed objects it
// attaches, the periodic class-0x06 effect, the spin of joint 2, the motion-code copy, two empty
// methods and the launch-flag query. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/resident_families_2_3/resident_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/matrix4.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/game_task/family5_actor_a.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

u32 frame_counter() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }

// Row b of the result = sum over c of r[b][c] times row c of m (3 x 3).
void rotate(f32 m[3][3], const f32 r[3][3]) {
  f32 out[3][3];
  for (u32 b = 0; b < 3; ++b) {
    for (u32 e = 0; e < 3; ++e) out[b][e] = r[b][0] * m[0][e] + r[b][1] * m[1][e] + r[b][2] * m[2][e];
  }
  for (u32 b = 0; b < 3; ++b) {
    for (u32 e = 0; e < 3; ++e) m[b][e] = out[b][e];
  }
}

}  // namespace

// 0x09b50810 f5a_destructor: a0 = actor (may be 0), a1 = flags; the class's table, the GameActor
// destructor without freeing, the (empty) deleter for a positive flag halfword; v0 = actor.
RESIDENT_DESTROY(f5a_destructor, F5A_METHODS_VTABLE)

// 0x09b50590 f5a_attach_managed_objects: a0 = actor (s0). The class-0x07 object for the actor
// (variant 2) and a class-0x01 object on it.
constexpr kit::frame_layout F5A_ATTACH_MANAGED_OBJECTS_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(f5a_attach_managed_objects) {
  KIT_ENTER(f5a_attach_managed_objects);
  KIT_FRAME_OPEN(F5A_ATTACH_MANAGED_OBJECTS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(1, game_sub::spawn_class07_for_actor);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, game_sub::spawn_class01_on_entity);
  KIT_FRAME_RETURN();
}

// 0x09b505c8 f5a_periodic_spawn: a0 = actor. Every 60th frame a class-0x06 effect (3, 0) at
// (0, 50, 0) with scale 1.0.
constexpr kit::frame_layout F5A_PERIODIC_SPAWN_FRAME{32, {{R_RA, 12}}};
KIT_BODY(f5a_periodic_spawn) {
  KIT_ENTER(f5a_periodic_spawn);
  KIT_FRAME_OPEN(F5A_PERIODIC_SPAWN_FRAME);
  if (frame_counter() % 60 == 0) {
    reg(R_A3) = kit::add(reg(R_SP), 16);
    vec::store3(reg(R_A3), {0.0f, 50.0f, 0.0f});
    reg(R_A1) = 3;
    reg(R_A2) = 0;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
}

// 0x09b50638 f5a_spin_joint2: a0 = actor. Joint 2's rotation recomputed from the frame counter:
// t eighths of a turn about x, then y, then z; its translation is kept.
constexpr kit::frame_layout F5A_SPIN_JOINT2_FRAME{16, {{R_RA, 12}}};
KIT_BODY(f5a_spin_joint2) {
  KIT_ENTER(f5a_spin_joint2);
  KIT_FRAME_OPEN(F5A_SPIN_JOINT2_FRAME);
  reg(R_A0) = kit::add(reg(R_A0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(1, eboot::model_joint_at);
  {
    const u32 joint = reg(R_V0);
    const f32 angle = static_cast<f32>(kit::as_signed(kit::mul(frame_counter(), 8192))) * 360.0f / 65536.0f / 360.0f *
                      std::bit_cast<f32>(0x40C90FDBu);
    const f32 s = vec::vsin(angle), c = vec::vcos(angle);
    f32 m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const f32 rx[3][3] = {{1, 0, 0}, {0, c, s}, {0, -s, c}};
    const f32 ry[3][3] = {{c, 0, -s}, {0, 1, 0}, {s, 0, c}};
    const f32 rz[3][3] = {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
    rotate(m, rx);
    rotate(m, ry);
    rotate(m, rz);
    for (u32 b = 0; b < 3; ++b) {
      for (u32 e = 0; e < 3; ++e) psp_store_float(joint + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL + MATRIX4_ROW_SIZE * b + 4 * e, m[b][e]);
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b50570 f5a_copy_layer0_motion_code: a0 = actor; +2002 follows the layer-0 motion code.
KIT_BODY(f5a_copy_layer0_motion_code) {
  KIT_ENTER(f5a_copy_layer0_motion_code);
  if (psp_load_u16(reg(R_A0) + FAMILY5_ACTOR_A_MOTION_CODE_COPY) != psp_load_u16(reg(R_A0) + GAME_ACTOR_MOTION_ID)) {
    psp_store_u16(reg(R_A0) + FAMILY5_ACTOR_A_MOTION_CODE_COPY, psp_load_u16(reg(R_A0) + GAME_ACTOR_MOTION_ID));
  }
  KIT_RETURN();
}

// 0x09b50628 f5a_empty_method_b
KIT_BODY(f5a_empty_method_b) {
  KIT_ENTER(f5a_empty_method_b);
  KIT_RETURN();
}

// 0x09b50630 f5a_empty_method_c
KIT_BODY(f5a_empty_method_c) {
  KIT_ENTER(f5a_empty_method_c);
  KIT_RETURN();
}

// 0x09b50800 f5a_flag_1995_query: a0 = actor; v0 = 1 while the charge's launch flag is set.
KIT_BODY(f5a_flag_1995_query) {
  KIT_ENTER(f5a_flag_1995_query);
  reg(R_V0) = psp_load_u8(reg(R_A0) + FAMILY5_ACTOR_A_CHARGE_LAUNCHED) != 0 ? 1 : 0;
  KIT_RETURN();
}

}  // namespace game::game_task
