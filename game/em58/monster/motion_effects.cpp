// The em58 monster's motion-frame effects: for the motion layer 0 plays, the task objects, the
// class-0x14 effects and the joint-2 burst it makes when the motion passes given frames; then the
// form-scale easing of every frame.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/em58_monster.h"

namespace game::em58 {

using kit::reg;

namespace {

// Each call of the handler first notes a change of motion and then branches on the noted id to
// that motion's rows. A row asks the animator whether the motion passes a given frame in this step
// and, if so, makes its effects through the spawn calls. The rows share the guest argument
// registers, so these are loaded again before each call, while s0 keeps the monster throughout.
// Whichever branch is taken, control ends at the ease label, where the form scale values move one
// step.
constexpr f32 EFFECT_SCALE = 4.0f;
constexpr f32 BURST_SCALE = 4.3f;
// Multiplied by the monster's second size value, so at 0.5 the burst point is lowered by 150.
constexpr f32 BURST_DROP = 300.0f;

// Loads the arguments of animation_frame_window_test: the animator inside the actor, layer 0 and
// the frame. Nothing may change these registers between this and the call.
void frame_test_args(u32 m, f32 f) {
  reg(R_A0) = kit::add(m, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = f;
}

}  // namespace

// Makes a class-0x14 effect at point p of the monster, scaled by 4 times its first size value:
// size 2 gives 8. N numbers the call site and must not repeat within the body. The macro expands
// to several bare statements, so under a condition it needs braces around it.
#define EM58_P(N, p)                                                               \
  reg(R_A0) = reg(R_S0);                                                           \
  reg(R_A1) = (p);                                                                 \
  reg(R_A2) = 0;                                                                   \
  guest_regs.f[12] = psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE) * EFFECT_SCALE;   \
  KIT_CALL_NOADDR(N, game_sub::spawn_class14_at_entity_point);
// A row: its events when the motion passes frame F in this frame's step.
#define EM58_AT(N, F)                                        \
  frame_test_args(reg(R_S0), (F));                           \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test);    \
  if (reg(R_V0) != 0)

// 0x09d20560 em58_motion_effects: a0 = monster. 32-byte frame: s0 = monster at +8, ra at +12,
// the burst point at +16.
constexpr kit::frame_layout EM58_MOTION_EFFECTS_FRAME{32, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em58_motion_effects) {
  KIT_BEGIN(em58_motion_effects);
  KIT_FRAME_OPEN(EM58_MOTION_EFFECTS_FRAME);
  reg(R_S0) = reg(R_A0);
  // The stored id is sign-extended and the current one is not, so the two compare equal only below
  // 0x8000; the ids handled here are far below that. em58_motion_change_cues tests and updates the
  // same fields, so for such ids the one that runs first in a frame clears the latch and the other
  // finds no change.
  if (kit::sext16(psp_load_u16(reg(R_S0) + EM58_MONSTER_LAST_MOTION)) != psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID)) {
    psp_store_u8(reg(R_S0) + EM58_MONSTER_CUE_LATCH, 0);
    psp_store_u16(reg(R_S0) + EM58_MONSTER_LAST_MOTION, psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID));
  }

  {
    // Read back after the update above, so a motion that began this frame already gets its own
    // rows.
    const u32 id = kit::sext16(psp_load_u16(reg(R_S0) + EM58_MONSTER_LAST_MOTION));
    if (id == 1006) goto m1006;
    if (id == 1009) goto m1009;
    // Goes straight to the easing, with neither a frame test nor the em58_no_motion_effects call
    // that unlisted ids get.
    if (id == 1010) goto ease;
    if (id == 1021) goto m1021;
    if (id == 1030) goto m1030;
    if (id == 1031) goto m1031;
    if (id == 1032) goto m1032;
    if (id == 1033) goto m1033;
    if (id == 1034) goto m1034;
    if (id == 1035) goto m1035;
    if (id == 1036) goto m1036;
    if (id == 1042) goto m1042;
    if (id == 1043) goto m1043;
    if (id == 1052) goto m1052;
    if (id == 1053) goto m1053;
    if (id == 1054) goto m1054;
    if (id == 1063) goto m1063;
  }
  // Reached only by ids that matched nothing above.
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, em58_no_motion_effects);
  goto ease;
m1006:
  {
    // The first frame follows the playback speed: speed 0.5 tests frame 1.0, and speed 1 tests
    // 2.0. The braces are needed, since the gotos to later labels may not jump over the
    // initialization of speed within its scope.
    const f32 speed = psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED);
    frame_test_args(reg(R_S0), speed != 1.0f ? 2.0f * speed : 2.0f);
  }
  KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);
  // The manager pointer is loaded from guest memory at each spawn. The third argument is the
  // address of the monster's position field, not its value, and the last is the number 10.
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(3, game_task::spawn_task_object_07,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0),
                                             kit::add(reg(R_S0), GAME_ACTOR_POSITION), 10); }
  // EM58_AT ends in an open if, so the braces after it are its body, while the test itself runs on
  // each pass through this branch. The two rows are independent: the first one firing doesn't skip
  // this one.
  EM58_AT(4, 100.0f) { KIT_CALL_NOADDR_WITH(5, game_task::spawn_task_object_07,
                                            psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0),
                                            kit::add(reg(R_S0), GAME_ACTOR_POSITION), 10); }
  goto ease;
m1009:
  EM58_AT(6, 36.0f) {
    // The effect at point 0 comes before the task object, and both depend on the single test of
    // frame 36.
    EM58_P(7, 0)
    KIT_CALL_NOADDR_WITH(8, game_task::spawn_task_object_em58, psp_load_u32(TASK_OBJECT_MANAGER_PTR),
                         reg(R_S0), 20);
  }
  goto ease;
m1021:
  EM58_AT(9, 74.0f) { EM58_P(10, 19) }
  goto ease;
m1030:
  EM58_AT(11, 44.0f) { KIT_CALL_NOADDR_WITH(12, game_task::spawn_task_object_em58,
                                            psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 2); }
  EM58_AT(13, 148.0f) { KIT_CALL_NOADDR_WITH(14, game_task::spawn_task_object_em58,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 3); }
  goto ease;
m1031:
  // Same frames as motion 1030, but with the numbers 4 and 5 in place of 2 and 3.
  EM58_AT(15, 44.0f) { KIT_CALL_NOADDR_WITH(16, game_task::spawn_task_object_em58,
                                            psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 4); }
  EM58_AT(17, 148.0f) { KIT_CALL_NOADDR_WITH(18, game_task::spawn_task_object_em58,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 5); }
  goto ease;
m1032:
  EM58_AT(19, 56.0f) { KIT_CALL_NOADDR_WITH(20, game_task::spawn_task_object_em58,
                                            psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 12); }
  goto ease;
m1033:
  EM58_AT(21, 56.0f) { KIT_CALL_NOADDR_WITH(22, game_task::spawn_task_object_em58,
                                            psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 13); }
  goto ease;
m1034:
  // Motions 1034 and 1035 share the frames 44 and 124 and differ only in their numbers, 6 and 7
  // against 8 and 9.
  EM58_AT(23, 44.0f) { KIT_CALL_NOADDR_WITH(24, game_task::spawn_task_object_em58,
                                            psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 6); }
  EM58_AT(25, 124.0f) { KIT_CALL_NOADDR_WITH(26, game_task::spawn_task_object_em58,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 7); }
  goto ease;
m1035:
  EM58_AT(27, 44.0f) { KIT_CALL_NOADDR_WITH(28, game_task::spawn_task_object_em58,
                                            psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 8); }
  EM58_AT(29, 124.0f) { KIT_CALL_NOADDR_WITH(30, game_task::spawn_task_object_em58,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 9); }
  goto ease;
m1036:
  // One frame makes two objects: the motion's own number first, then 21, which motions 1042 and
  // 1043 also add after theirs.
  EM58_AT(31, 156.0f) {
    KIT_CALL_NOADDR_WITH(32, game_task::spawn_task_object_em58,
                         psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 10);
    KIT_CALL_NOADDR_WITH(33, game_task::spawn_task_object_em58,
                         psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 21);
  }
  goto ease;
m1042:
  EM58_AT(34, 50.0f) {
    KIT_CALL_NOADDR_WITH(35, game_task::spawn_task_object_em58,
                         psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 14);
    KIT_CALL_NOADDR_WITH(36, game_task::spawn_task_object_em58,
                         psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 21);
  }
  goto ease;
m1043:
  EM58_AT(37, 42.0f) {
    KIT_CALL_NOADDR_WITH(38, game_task::spawn_task_object_em58,
                         psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 15);
    KIT_CALL_NOADDR_WITH(39, game_task::spawn_task_object_em58,
                         psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 21);
  }
  goto ease;
m1052:
  EM58_AT(40, 70.0f) { KIT_CALL_NOADDR_WITH(41, game_task::spawn_task_object_em58,
                                            psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 22); }
  EM58_AT(42, 156.0f) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(43, eboot::actor_id666_matches_record);
    // A zero result drops the whole row, meaning both burst effects, the class45 call and task
    // object 11, but still goes through the easing.
    if (reg(R_V0) == 0) goto ease;
    reg(R_A0) = reg(R_S0);
    // The point lies in this body's own stack frame from +16, above the saved s0 and ra at +8 and
    // +12, and so its y is at +20.
    reg(R_A1) = kit::add(reg(R_SP), 16);
    reg(R_A2) = 2;
    KIT_CALL_NOADDR(44, eboot::model_joint_position_get);
    // Lowers only y, and must come after the joint position is fetched and before the loop uses
    // it. With a joint y of 100 and a second size value of 0.5, the result is 100 - 0.5 x 300 =
    // -50.
    psp_store_float(kit::add(reg(R_SP), 20), psp_load_float(kit::add(reg(R_SP), 20)) -
                                                  psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE + 4) * BURST_DROP);
    // Both kinds appear at the same lowered point. The arguments are set afresh on each pass
    // because the call before may have changed the registers.
    for (u32 kind : {32u, 33u}) {
      reg(R_A0) = kit::add(reg(R_SP), 16);
      reg(R_A1) = kind;
      reg(R_A2) = 0;
      guest_regs.f[12] = psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE) * BURST_SCALE;
      // The two branches make the same call and differ only in the site number, which has to be
      // unique in the body; one shared call would give both passes the same number.
      if (kind == 32) {
        KIT_CALL_NOADDR(45, game_sub::spawn_class14_at_position);
      } else {
        KIT_CALL_NOADDR(46, game_sub::spawn_class14_at_position);
      }
    }
    // From here the monster itself is the argument again, not the burst point.
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(47, em58_spawn_class45);
    KIT_CALL_NOADDR_WITH(48, game_task::spawn_task_object_07, psp_load_u32(TASK_OBJECT_MANAGER_PTR),
                         reg(R_S0), kit::add(reg(R_S0), GAME_ACTOR_POSITION), 11);
  }
  goto ease;
m1053:
  EM58_AT(49, 86.0f) { KIT_CALL_NOADDR_WITH(50, game_task::spawn_task_object_em58,
                                            psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 11); }
  // Point 11 here is an argument of the class-0x14 effect and has nothing to do with task object
  // 11 of the row above.
  EM58_AT(51, 122.0f) {
    EM58_P(52, 11)
    KIT_CALL_NOADDR_WITH(53, game_task::spawn_task_object_em58,
                         psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 19);
  }
  goto ease;
m1054:
  EM58_AT(54, 84.0f) { EM58_P(55, 19) }
  goto ease;
m1063:
  // The last row has no goto, because it falls through into the easing; a row added after it would
  // need one here.
  EM58_AT(56, 182.0f) { EM58_P(57, 0) }
// The paths above all meet here, so the easing runs exactly once per call. It moves the values
// 1/85 of the remaining way each time, so a second call in one frame would make the change of form
// faster.
ease:
  // The calls before may have left something else in a0, so the monster is taken from s0 again.
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(58, em58_form_scale_ease);
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef EM58_P
#undef EM58_AT

}  // namespace game::em58
