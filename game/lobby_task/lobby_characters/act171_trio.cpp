// The three-character scene of actions 171 and 172: one frame routine for the first three
// characters of the list, by list index: index 0 plays the opening itself, indexes 1 and 2 run
// step machines whose step routines the lobby data's tables name. Every step routine runs in the
// frame routine's 32-byte frame (s0 +8 the character, ra +12, +16 a local vector) with a2 = the
// step, and leaves through its exit. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/lobby_characters/route_steering.h"
#include "game_records/game_sub/lobby_roster.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;
namespace rs = route_steering;

namespace {

constexpr u32 LIST1_STEPS = 13;
constexpr u32 LIST2_STEPS = 16;
constexpr u32 LIST2_MODE = 2;
constexpr u32 VECTOR = 16;  // the frame's local vector

u32 ch() { return reg(R_S0); }
u32 list_index(u32 c) { return psp_load_u8(c + LOBBY_CHARACTER_LIST_INDEX); }
u32 countdown(u32 c) { return psp_load_u8(c + LOBBY_CHARACTER_ACTION_STEP_2); }
void set_countdown(u32 c, u32 v) { psp_store_u8(c + LOBBY_CHARACTER_ACTION_STEP_2, v); }
// The byte countdown: one off (0 wraps to 255); true when it reaches 0.
bool countdown_done(u32 c) {
  set_countdown(c, kit::sub(countdown(c), 1));
  return countdown(c) == 0;
}
void hide(u32 c) { psp_store_u32(c + LOBBY_CHARACTER_FLAGS, psp_load_u32(c + LOBBY_CHARACTER_FLAGS) | LOBBY_CHARACTER_HIDDEN); }
void show(u32 c) { psp_store_u32(c + LOBBY_CHARACTER_FLAGS, psp_load_u32(c + LOBBY_CHARACTER_FLAGS) & ~LOBBY_CHARACTER_HIDDEN); }
void lower_floor(u32 c) {
  psp_store_float(c + LOBBY_CHARACTER_GROUND_HEIGHT, rs::fl(c + LOBBY_CHARACTER_GROUND_HEIGHT) - 100.0f);
}
void step_from_a2(u32 c) { cs::set_step(c, kit::add(reg(R_A2), 1)); }

}  // namespace

// animation_frame_window_test(the character's animator, layer 0, FRAME_NO): v0 1 once crossed.
#define TRIO_PASSED(N, FRAME_NO)                             \
  reg(R_A0) = kit::add(ch(), LOBBY_CHARACTER_ANIMATOR);      \
  reg(R_A1) = 0;                                             \
  guest_regs.f[12] = (FRAME_NO);                             \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test)
// The character at list index 2, when there is one, a step on.
#define TRIO_ADVANCE_LIST2(N)                                                        \
  KIT_CALL_NOADDR_WITH(N, lobby_char_at, psp_load_u32(LOBBY_CHARACTER_LIST_PTR), 2); \
  if (reg(R_V0) != 0) cs::step_advance(reg(R_V0))

// 0x09ad3f28 lobby_act171_update: index 0 the opening (motion 1013, then 1090 raised to 74.0, at
// its frame 94 index 2 a step on, at 109 done and counted), index 1 the step routine of
// ACT171_LIST1_STEPS, index 2 the list-2 dispatch. 0x09ad4090 is a step routine of index 1: hidden
// and put at (5028.0, 74.0, 5379.0) with the floor 100.0 lower.
constexpr kit::frame_layout LOBBY_ACT171_UPDATE_FRAME{32, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(lobby_act171_update, inner(0x09ad4090), inner(0x09ad40dc), inner(0x09ad41bc), inner(0x09ad4210),
            inner(0x09ad4258), inner(0x09ad42cc), inner(0x09ad4304), inner(0x09ad4338), inner(0x09ad4388),
            inner(0x09ad4394), inner(0x09ad43b4), inner(0x09ad4414), inner(0x09ad4460), inner(0x09ad44d0),
            inner(0x09ad4534), inner(0x09ad4590), inner(0x09ad45a4), inner(0x09ad45a8));
KIT_BODY(lobby_act171_update) {
  KIT_BEGIN(lobby_act171_update);
  KIT_FRAME_OPEN(LOBBY_ACT171_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = list_index(ch());
  if (reg(R_A1) == 0) {
    if (cs::step_of(ch()) == 0) {
      cs::set_step(ch(), 1);
      KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), 1013, 0, 0, 0);
      lower_floor(ch());
    } else if (cs::step_of(ch()) == 1) {
      if (cs::layer0_ended(ch())) {
        KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, reg(R_S0), 1090, 2, 0, 0);
        cs::set_step(ch(), 2);
        psp_store_float(ch() + LOBBY_CHARACTER_POSITION + 4, 74.0f);
      }
    } else if (cs::step_of(ch()) == 2) {
      TRIO_PASSED(3, 94.0f);
      if (reg(R_V0) != 0) {
        TRIO_ADVANCE_LIST2(4);
      }
      TRIO_PASSED(5, 109.0f);
      if (reg(R_V0) != 0) {
        cs::set_step(ch(), 3);
        hide(ch());
        KIT_CALL_NOADDR_WITH(6, game_sub::gs_lobby_done_count_inc, psp_load_u32(RANK_SKIP_OBJECT_PTR));
      }
    }
    goto leave;
  }
  if (reg(R_A1) == 1) {
    reg(R_A2) = cs::step_of(ch());
    if (reg(R_A2) < LIST1_STEPS) KIT_JUMP(psp_load_u32(ACT171_LIST1_STEPS + 4 * reg(R_A2)));
    goto leave;
  }
  reg(R_V1) = LIST2_MODE;
  goto list2_dispatch;
  KIT_LABEL(0x09ad4090);
  step_from_a2(ch());
  hide(ch());
  psp_store_float(ch() + LOBBY_CHARACTER_POSITION, 5028.0f);
  psp_store_float(ch() + LOBBY_CHARACTER_POSITION + 4, 74.0f);
  psp_store_float(ch() + LOBBY_CHARACTER_POSITION + 8, 5379.0f);
  lower_floor(ch());
  goto leave;

  // 0x09ad40dc lobby_act171_spawn_objects, a step routine of index 1: a step on, a class-0x0e
  // object at joint 2 and two or three area records (the second 9 for the new steps 2 and 5, else
  // 28 and 60).
  KIT_LABEL(0x09ad40dc);
  step_from_a2(ch());
  reg(R_A0) = ch();
  reg(R_A1) = kit::add(reg(R_SP), VECTOR);
  reg(R_A2) = 2;
  KIT_CALL_NOADDR(7, eboot::model_joint_position_get);
  reg(R_A0) = kit::add(reg(R_SP), VECTOR);
  reg(R_A1) = 13;
  guest_regs.f[12] = 1.0f;
  KIT_CALL_NOADDR(8, game_sub::spawn_class0e_at_position);
  KIT_CALL_NOADDR_WITH(9, eboot::area_rec_create_g, psp_load_u32(AREA_MANAGER_PTR), 2, ch(), 3, 8, 0, 0);
  if (cs::step_of(ch()) == 2 || cs::step_of(ch()) == 5) {
    KIT_CALL_NOADDR_WITH(10, eboot::area_rec_create_g, psp_load_u32(AREA_MANAGER_PTR), 0, ch(), 9, 8, 0, 0);
  } else {
    KIT_CALL_NOADDR_WITH(11, eboot::area_rec_create_g, psp_load_u32(AREA_MANAGER_PTR), 0, ch(), 28, 8, 0, 0);
    KIT_CALL_NOADDR_WITH(12, eboot::area_rec_create_g, psp_load_u32(AREA_MANAGER_PTR), 1, ch(), 60, 8, 0, 0);
  }
  goto leave;

  // 0x09ad41bc lobby_act171_advance_list2, a step routine of index 1: at frame 30 a step on, index
  // 2 a step on, done. The other step routines of indexes 1 (0x09ad4210 to 0x09ad42cc) and 2
  // (0x09ad4338 to 0x09ad4590), the list-2 dispatch (0x09ad4304: v1 the mode, a1 the list index)
  // and the frame routine's exit (0x09ad45a4 reloads ra, 0x09ad45a8 restores s0 and releases the
  // frame) follow. A step routine that acts on the character at index 1 skips it when the list has
  // none.
  KIT_LABEL(0x09ad41bc);
  TRIO_PASSED(13, 30.0f);
  if (reg(R_V0) != 0) {
    cs::step_advance(ch());
    TRIO_ADVANCE_LIST2(14);
    hide(ch());
  }
  goto leave;
  KIT_LABEL(0x09ad4210);  // frame 84: motion 1090
  TRIO_PASSED(15, 84.0f);
  if (reg(R_V0) != 0) {
    cs::step_advance(ch());
    KIT_CALL_NOADDR_WITH(16, psp_func_09ABD108, reg(R_S0), 1090, 4, 0, 0);
  }
  goto leave;
  KIT_LABEL(0x09ad4258);  // frame 50: the area record; frame 120: 30 frames on
  TRIO_PASSED(17, 50.0f);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(18, eboot::area_rec_create_g, psp_load_u32(AREA_MANAGER_PTR), 11, ch(), 0, 8, 0, 0);
  }
  TRIO_PASSED(19, 120.0f);
  if (reg(R_V0) != 0) {
    cs::step_advance(ch());
    set_countdown(ch(), 30);
  }
  goto leave;
  KIT_LABEL(0x09ad42cc);  // the countdown, then counted done
  if (countdown_done(ch())) {
    cs::step_advance(ch());
    KIT_CALL_NOADDR_WITH(20, game_sub::gs_lobby_done_count_inc, psp_load_u32(RANK_SKIP_OBJECT_PTR));
  }
  goto leave;
list2_dispatch:
  KIT_LABEL(0x09ad4304);
  if (reg(R_V1) == reg(R_A1)) {
    reg(R_A2) = cs::step_of(ch());
    if (reg(R_A2) < LIST2_STEPS) KIT_JUMP(psp_load_u32(ACT171_LIST2_STEPS + 4 * reg(R_A2)));
  }
  goto leave;
  KIT_LABEL(0x09ad4338);  // hidden high up in motion 1050, stopped, the floor lowered
  step_from_a2(ch());
  hide(ch());
  psp_store_float(ch() + LOBBY_CHARACTER_POSITION + 4, 263.0f);
  KIT_CALL_NOADDR_WITH(21, psp_func_09ABD108, reg(R_S0), 1050, 0, 0, 0);
  psp_store_float(ch() + LOBBY_CHARACTER_ANIM_SPEED, 0.0f);
  lower_floor(ch());
  goto leave;
  KIT_LABEL(0x09ad4388);
  step_from_a2(ch());
  goto leave;
  KIT_LABEL(0x09ad4394);
  show(ch());
  cs::step_advance(ch());
  goto leave;
  KIT_LABEL(0x09ad43b4);  // the fall to 74.0 and its landing effect
  psp_store_float(ch() + LOBBY_CHARACTER_POSITION + 4, rs::fl(ch() + LOBBY_CHARACTER_POSITION + 4) - 26.266666f);
  if (rs::fl(ch() + LOBBY_CHARACTER_POSITION + 4) <= 74.0f) {
    cs::step_advance(ch());
    set_countdown(ch(), 16);
    psp_store_float(ch() + LOBBY_CHARACTER_POSITION + 4, 74.0f);
    reg(R_A0) = ch() + LOBBY_CHARACTER_POSITION;
    reg(R_A1) = 7;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(22, game_sub::spawn_class0d_at_position);
  }
  goto leave;
  KIT_LABEL(0x09ad4414);  // the countdown, then motion 1050 again at normal speed
  if (countdown_done(ch())) {
    cs::step_advance(ch());
    set_countdown(ch(), 0);
    psp_store_float(ch() + LOBBY_CHARACTER_ANIM_SPEED, 1.0f);
    KIT_CALL_NOADDR_WITH(23, lobby_set_layer_motion_force, reg(R_S0), 1050, 0, 0, 0);
  }
  goto leave;
  KIT_LABEL(0x09ad4460);  // frame 180: 1050 from 196, the index-1 character 1035 from 10
  TRIO_PASSED(24, 180.0f);
  if (reg(R_V0) != 0) {
    cs::step_advance(ch());
    KIT_CALL_NOADDR_WITH(25, lobby_set_layer_motion_force, reg(R_S0), 1050, 0, 196, 0);
    KIT_CALL_NOADDR_WITH(26, lobby_char_at, psp_load_u32(LOBBY_CHARACTER_LIST_PTR), 1);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(27, lobby_set_layer_motion_force, reg(R_V0), 1035, 0, 10, 0);
    }
  }
  goto leave;
  KIT_LABEL(0x09ad44d0);  // frame 198: the index-1 character shown a step on, this one hidden
  TRIO_PASSED(28, 198.0f);
  if (reg(R_V0) != 0) {
    cs::step_advance(ch());
    KIT_CALL_NOADDR_WITH(29, lobby_char_at, psp_load_u32(LOBBY_CHARACTER_LIST_PTR), 1);
    if (reg(R_V0) != 0) {
      cs::step_advance(reg(R_V0));
      show(reg(R_V0));
    }
    hide(ch());
  }
  goto leave;
  KIT_LABEL(0x09ad4534);  // shown, 1050 from 196, the index-1 character 1035 from 10
  step_from_a2(ch());
  show(ch());
  KIT_CALL_NOADDR_WITH(30, lobby_set_layer_motion_force, reg(R_S0), 1050, 0, 196, 0);
  KIT_CALL_NOADDR_WITH(31, lobby_char_at, psp_load_u32(LOBBY_CHARACTER_LIST_PTR), 1);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(32, lobby_set_layer_motion_force, reg(R_V0), 1035, 0, 10, 0);
  }
  goto leave;
  KIT_LABEL(0x09ad4590);  // a step on and counted done; the count's call returns into the exit
  step_from_a2(ch());
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  KIT_CALL(0x09ad459c, game_sub::gs_lobby_done_count_inc);
leave:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ad45a8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
