// The em83 scripted scene (action 3 of group 6): the monster put at fixed places with fixed yaws,
// carried along the overlay's position and rotation tracks with matching layer motions, a
// companion object ahead of it and a task object with its effect object, then the wait for
// progress flag 356. Fifteen step routines reached through the overlay's step table; each runs in
// the scene action's 80-byte frame (s1 the actor, s0 the em83 block, a0 the actor, a2 the step)
// and leaves through the shared return. Main thread only, while em83 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game/em83/monster/em83_steps.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em83/em83_monster.h"
#include "game_records/em83/globals.h"

namespace game::em83 {
namespace {

using namespace steps;
u32 actor() { return kit::reg(R_S1); }

constexpr u32 SCENE_FRAME = 80;
constexpr u32 SCENE_STEPS = 15;
constexpr u32 MARK_VALUE = 5;
constexpr u32 FLAG_BIT_0 = 1;
constexpr u32 DONE_FLAG = 356;
constexpr u32 COMPANION_COUNT = 22;
constexpr f32 COMPANION_REACH = 250.0f, TWO_PI = 6.2831855f;
constexpr u32 SHOT_JOINT = 34, SHOT_SUBTYPE = 38, SHOT_ANGLE = 1092;
constexpr f32 SHOT_FRAME = 78.0f;
constexpr u32 POSITION_COPY = 16, OFFSET_SLOT = 32, POINT_SLOT = 48, ANGLE_SLOT = 64;  // frame scratch
constexpr u32 VCST_2_OVER_PI = 5, VSIN = 8, VCOS = 9;

struct Place {
  u32 x, y, z, yaw;  // float bits and the yaw word
};
constexpr u32 bits(f32 v) { return std::bit_cast<u32>(v); }
constexpr Place S0{bits(18574.0f), bits(-969.0f), bits(10512.5f), 0xC88A};
constexpr Place S3{0x4632F5EC, 0xC483E666, 0x462244CD, 0xC3BD};
constexpr Place S5{0x4627C0CD, bits(648.5f), 0x46234C66, 0xC3BD};
constexpr Place S8{0x460F1C66, 0xC2D8999A, 0x46262133, 0xA99B};
constexpr Place S9{0x45F1562F, 0xC2B6AF28, 0x45F462A9, 0x2D84};
constexpr Place S10{0x45F5ED48, 0xC2B6AF28, 0x45F56D06, 0x2912};
constexpr Place S11{0x46057F9A, 0xC2B6AE14, 0x4601A8CD, 0x2912};
constexpr Place S12{0x4604739A, 0xC2B6AE14, 0x46024ACD, 0x2911};

void place(u32 m, const Place& p) {
  psp_store_u32(m + GAME_ACTOR_POSITION, p.x);
  psp_store_u32(m + GAME_ACTOR_POSITION_Y, p.y);
  psp_store_u32(m + GAME_ACTOR_POSITION_Z, p.z);
  psp_store_u32(m + GAME_ACTOR_YAW, p.yaw);
}
void set_countdown(u32 m, u32 frames) { psp_store_u32(m + GAME_ACTOR_STEP_TIMER, frames); }
void clear_flag_bit0(u32 m) {
  psp_store_u32(m + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) & ~FLAG_BIT_0);
}
void heading_words(u32 m) {
  psp_store_u32(m + EM83_MONSTER_MOVE_ANGLES + 8, 0);
  psp_store_u32(m + EM83_MONSTER_MOVE_ANGLES, 0);
  psp_store_u32(m + EM83_MONSTER_MOVE_ANGLES + 4, psp_load_u32(m + GAME_ACTOR_YAW));
}
// The companion's point in the frame: the position at the surface height plus 250 ahead along the
// yaw, turned on the VFPU.
u32 companion_point(u32 m, u32 sp) {
  const u32 copy = kit::add(sp, POSITION_COPY), offset = kit::add(sp, OFFSET_SLOT), point = kit::add(sp, POINT_SLOT);
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(copy + k, psp_load_u32(m + GAME_ACTOR_POSITION + k));
  psp_store_float(copy + 4, psp_load_float(m + GAME_ACTOR_REFERENCE_HEIGHT));
  const f32 theta = static_cast<f32>(kit::as_signed(psp_load_u32(m + GAME_ACTOR_YAW))) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI;
  psp_store_float(kit::add(sp, ANGLE_SLOT), theta);
  psp_vfpu_lv_s(0, kit::add(sp, ANGLE_SLOT));
  psp_vfpu_vcst(1, VCST_2_OVER_PI, 1);
  psp_vfpu_vmul(0, 0, 1, 1);
  psp_vfpu_vunary(VSIN, 2, 0, 1);
  psp_vfpu_vunary(VCOS, 3, 0, 1);
  const f32 s = std::bit_cast<f32>(psp_vfpu_read_reg(2)), c = std::bit_cast<f32>(psp_vfpu_read_reg(3));
  psp_store_float(offset, 0.0f * c + COMPANION_REACH * s);
  psp_store_float(offset + 4, 0.0f);
  psp_store_float(offset + 8, COMPANION_REACH * c - 0.0f * s);
  psp_store_float(offset + 12, 0.0f);
  for (u32 k = 0; k < 12; k += 4) psp_store_float(point + k, psp_load_float(copy + k) + psp_load_float(offset + k));
  psp_store_float(point + 12, psp_load_float(copy + 12));
  return point;
}

}  // namespace

// The layer motions M from frame F on layers 0, 1 and 2. Numbers N##0 .. N##2.
#define EM83_LAYER_MOTIONS(N, M, F)                                                               \
  do {                                                                                            \
    KIT_CALL_NOADDR_WITH(N##0, game_task::actor_set_layer_motion, actor(), 1000 + 200 * 0 + M, 0, \
                         F, 0);                                                                   \
    KIT_CALL_NOADDR_WITH(N##1, game_task::actor_set_layer_motion, actor(), 1000 + 200 * 1 + M, 0, \
                         F, 1);                                                                   \
    KIT_CALL_NOADDR_WITH(N##2, game_task::actor_set_layer_motion, actor(), 1000 + 200 * 2 + M, 0, \
                         F, 2);                                                                   \
  } while (0)
// Hold the heading: the angle record (0, yaw, 0), the velocity and acceleration cleared.
#define EM83_HOLD_HEADING(N)                                                    \
  do {                                                                          \
    heading_words(actor());                                                     \
    KIT_CALL_NOADDR_WITH(N, eboot::actor_clear_velocity_acceleration, actor()); \
  } while (0)
// The track move: the position track's step, then the move by the velocity. Numbers N##0, N##1.
#define EM83_TRACK_MOVE(N)                                                                      \
  do {                                                                                          \
    KIT_CALL_NOADDR_WITH(N##0, em83_move_track_step, actor());                                  \
    KIT_CALL_NOADDR_WITH(N##1, game_task::actor_move_by_velocity, actor(),                      \
                         actor() + EM83_MONSTER_MOVE_ANGLES);                                   \
  } while (0)

// 0x09d26490 em83_scene_action: a0 the actor. The 80-byte frame (ra +12, s1 +8, s0 +4), the
// marks, bit 0 of +1040 cleared, then the step routine of the table (or the shared return from
// step 15 on).
KIT_ENTRIES(em83_scene_action, inner(0x09d264f0), inner(0x09d2654c), inner(0x09d26614), inner(0x09d26660),
            inner(0x09d266b4), inner(0x09d26800), inner(0x09d268ac), inner(0x09d26930), inner(0x09d2699c),
            inner(0x09d26a34), inner(0x09d26ae0), inner(0x09d26b84), inner(0x09d26be8), inner(0x09d26c8c),
            inner(0x09d26d14), inner(0x09d26d58), inner(0x09d26d5c));
constexpr kit::frame_layout EM83_SCENE_ACTION_FRAME{SCENE_FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em83_scene_action) {
  KIT_BEGIN(em83_scene_action);
  KIT_FRAME_OPEN(EM83_SCENE_ACTION_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_AREA_POINT_BLOCK, MARK_VALUE);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_SCAN_HOLD, MARK_VALUE);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_COUNTDOWN_698_, MARK_VALUE);
  clear_flag_bit0(reg(R_A0));
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM83_MONSTER_BLOCK);
  reg(R_A2) = step_of(actor());
  if (reg(R_A2) >= SCENE_STEPS) goto em83_scene_return_ra;
  reg(R_A1) = EM83_SCENE_STEPS;
  KIT_JUMP(psp_load_u32(reg(R_A1) + 4 * reg(R_A2)));

  // 0x09d264f0 em83_scene_step_0: at S0, posture 2, the size at 100 percent, 626 frames to wait.
  KIT_LABEL(0x09d264f0);  // em83_scene_step_0
  next_step(actor());
  place(actor(), S0);
  psp_store_u8(actor() + GAME_ACTOR_GROUND, 2);
  clear_flag2(actor());
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_size_percent, actor());
  set_countdown(actor(), 626);
  goto em83_scene_return_ra;

  // 0x09d2654c em83_scene_step_1: at the count's end at S0 again on track 0, layer motions 103 from
  // frame 74, an effect, 121 frames.
  KIT_LABEL(0x09d2654c);  // em83_scene_step_1
  if (count_ran_out(actor())) {
    next_step(actor());
    place(actor(), S0);
    KIT_CALL_NOADDR_WITH(2, em83_move_track_start, actor(), 0);
    EM83_HOLD_HEADING(3);
    EM83_LAYER_MOTIONS(4, 103, 74);
    KIT_CALL_NOADDR_WITH(5, em83_offset_effect_spawn, actor(), 2);
    set_countdown(actor(), 121);
  }
  goto em83_scene_return_ra;

  // 0x09d26614 em83_scene_step_2: along track 0 with the effect; at the count's end 35 frames.
  KIT_LABEL(0x09d26614);  // em83_scene_step_2
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), 1));
  EM83_TRACK_MOVE(6);
  KIT_CALL_NOADDR_WITH(7, em83_offset_effect_spawn, actor(), 2);
  if (kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER)) <= 0) {
    next_step(actor());
    set_countdown(actor(), 35);
  }
  goto em83_scene_return_ra;

  // 0x09d26660 em83_scene_step_3: at the count's end at S3, 52 frames.
  KIT_LABEL(0x09d26660);  // em83_scene_step_3
  if (count_ran_out(actor())) {
    next_step(actor());
    place(actor(), S3);
    set_countdown(actor(), 52);
  }
  goto em83_scene_return_ra;

  // 0x09d266b4 em83_scene_step_4: the companion object ahead when the count reaches 22; at the
  // count's end motion 119 on track 1, 19 frames.
  KIT_LABEL(0x09d266b4);  // em83_scene_step_4
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), 1));
  if (psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER) == COMPANION_COUNT) {
    KIT_CALL_NOADDR_WITH(8, em83_spawn_class42_object, actor(), companion_point(actor(), reg(R_SP)));
  }
  if (kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER)) <= 0) {
    next_step(actor());
    KIT_CALL_NOADDR_WITH(9, game_task::actor_set_motion, actor(), 119, 0, 0);
    EM83_HOLD_HEADING(10);
    KIT_CALL_NOADDR_WITH(11, em83_move_track_start, actor(), 1);
    set_countdown(actor(), 19);
  }
  goto em83_scene_return_ra;

  // 0x09d26800 em83_scene_step_5: along track 1; at the count's end at S5 with motion 119 from
  // frame 18 on track 2 and rotation track 0.
  KIT_LABEL(0x09d26800);  // em83_scene_step_5
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), 1));
  EM83_TRACK_MOVE(12);
  if (kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER)) <= 0) {
    next_step(actor());
    place(actor(), S5);
    KIT_CALL_NOADDR_WITH(13, game_task::actor_set_motion, actor(), 119, 0, 18);
    EM83_HOLD_HEADING(14);
    KIT_CALL_NOADDR_WITH(15, em83_move_track_start, actor(), 2);
    KIT_CALL_NOADDR_WITH(16, em83_turn_track_start, actor(), 0);
    set_countdown(actor(), 0);
  }
  goto em83_scene_return_ra;

  // 0x09d268ac em83_scene_step_6: along the tracks, not below the sunken height; at the motion's
  // end still, the turn words 0, motion 121.
  KIT_LABEL(0x09d268ac);  // em83_scene_step_6
  EM83_TRACK_MOVE(17);
  KIT_CALL_NOADDR_WITH(18, em83_turn_track_step, actor());
  if (psp_load_float(actor() + GAME_ACTOR_POSITION_Y) <= psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT)) {
    psp_store_float(actor() + GAME_ACTOR_POSITION_Y, psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT));
  }
  if (motion_ended(actor())) {
    next_step(actor());
    KIT_CALL_NOADDR_WITH(19, eboot::actor_clear_velocity_acceleration, actor());
    psp_store_u32(actor() + GAME_ACTOR_ROLL, 0);
    psp_store_u32(actor() + GAME_ACTOR_PITCH, 0);
    KIT_CALL_NOADDR_WITH(20, game_task::actor_set_motion, actor(), 121, 0, 0);
  }
  goto em83_scene_return_ra;

  // 0x09d26930 em83_scene_step_7: at the motion's end layer motions 122 from frame 0, 16 frames.
  KIT_LABEL(0x09d26930);  // em83_scene_step_7
  if (motion_ended(actor())) {
    next_step(actor());
    EM83_LAYER_MOTIONS(21, 122, 0);
    set_countdown(actor(), 16);
  }
  goto em83_scene_return_ra;

  // 0x09d2699c em83_scene_step_8: at the count's end at S8, layer motions 122 from frame 16, 41 frames.
  KIT_LABEL(0x09d2699c);  // em83_scene_step_8
  if (count_ran_out(actor())) {
    next_step(actor());
    place(actor(), S8);
    EM83_LAYER_MOTIONS(22, 122, 16);
    set_countdown(actor(), 41);
  }
  goto em83_scene_return_ra;

  // 0x09d26a34 em83_scene_step_9: at the count's end at S9, layer motions 36 from frame 8, posture 0,
  // 29 frames.
  KIT_LABEL(0x09d26a34);  // em83_scene_step_9
  if (count_ran_out(actor())) {
    next_step(actor());
    place(actor(), S9);
    clear_flag2(actor());
    EM83_LAYER_MOTIONS(23, 36, 8);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    set_countdown(actor(), 29);
  }
  goto em83_scene_return_ra;

  // 0x09d26ae0 em83_scene_step_10: at the count's end at S10, layer motions 36 from frame 48, 18
  // frames.
  KIT_LABEL(0x09d26ae0);  // em83_scene_step_10
  if (count_ran_out(actor())) {
    next_step(actor());
    place(actor(), S10);
    clear_flag2(actor());
    EM83_LAYER_MOTIONS(24, 36, 48);
    set_countdown(actor(), 18);
  }
  goto em83_scene_return_ra;

  // 0x09d26b84 em83_scene_step_11: at the count's end at S11, motion 143 from frame 14, 100 frames.
  KIT_LABEL(0x09d26b84);  // em83_scene_step_11
  if (count_ran_out(actor())) {
    next_step(actor());
    place(actor(), S11);
    KIT_CALL_NOADDR_WITH(25, game_task::actor_set_motion, actor(), 143, 0, 14);
    set_countdown(actor(), 100);
  }
  goto em83_scene_return_ra;

  // 0x09d26be8 em83_scene_step_12: at the count's end at S12, layer motions 47 from frame 0.
  KIT_LABEL(0x09d26be8);  // em83_scene_step_12
  if (count_ran_out(actor())) {
    next_step(actor());
    place(actor(), S12);
    clear_flag2(actor());
    EM83_LAYER_MOTIONS(26, 47, 0);
    set_countdown(actor(), 0);
  }
  goto em83_scene_return_ra;

  // 0x09d26c8c em83_scene_step_13: the task object and its effect object at frame 78; at the
  // motion's end motion 1 (blend 10).
  KIT_LABEL(0x09d26c8c);  // em83_scene_step_13
  reg(R_A0) = actor() + GAME_ACTOR_ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = SHOT_FRAME;
  KIT_CALL_NOADDR(27, eboot::animation_frame_window_test);
  if (reg(R_V0) == 1) {
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = actor();
    reg(R_A2) = SHOT_JOINT;
    reg(R_A3) = SHOT_SUBTYPE;
    reg(R_T0) = 0;
    reg(R_T1) = SHOT_ANGLE;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(28, game_task::spawn_task_object_09);
    KIT_CALL_NOADDR_WITH(29, em83_spawn_class46_object, actor());
  }
  if (motion_ended(actor())) {
    next_step(actor());
    KIT_CALL_NOADDR_WITH(30, game_task::actor_set_motion, actor(), 1, 10, 0);
  }
  goto em83_scene_return_ra;

  // 0x09d26d14 em83_scene_step_14: the wait for progress flag 356; then bit 0 of +1040 and the
  // stance-0 end (0).
  KIT_LABEL(0x09d26d14);  // em83_scene_step_14
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = DONE_FLAG;
  KIT_CALL_NOADDR(31, eboot::progress_flag_test);
  if ((reg(R_V0) & 0xFF) == 1) {
    next_step(actor());
    psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) | FLAG_BIT_0);
    KIT_CALL_NOADDR_WITH(32, em83_end_action, actor(), 0);
  }
  goto em83_scene_return_ra;

  // 0x09d26d58 em83_scene_return_ra: ra reloaded; on into em83_scene_return (0x09d26d5c), which
  // restores the scene action's registers, releases its frame and returns.
em83_scene_return_ra:
  KIT_LABEL(0x09d26d58);  // em83_scene_return_ra
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d26d5c);  // em83_scene_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em83
