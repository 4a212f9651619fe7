// The em20 start routines of action groups 0 and 1: each prepares what the group's handler reads
// (gauges, target triple, counters from the approach distance or a random draw) and commits the
// action through the group's commit block, which ends the start and releases its frame. Main
// thread only, while em20 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em20/globals.h"

namespace game::em20 {
namespace {

using kit::reg;

constexpr f32 NORMAL_SPEED = 1.0f;

// Group 0: 16-byte frame, s0 (the mode) +0, s1 (the sub) +4, s2 (the actor) +8, ra +12.
constexpr u32 G0_FRAME = 16, G0_S0 = 0, G0_S1 = 4, G0_S2 = 8, G0_RA = 12;
constexpr u32 KIND_A = 20, KIND_B = 39;
constexpr u32 TRIPLE_RANGE = 10000;

// Group 1: 32-byte frame, s0 +12, s1 (the mode) +16, s2 (the sub) +20, s3 (the actor) +24, ra +28.
constexpr u32 G1_FRAME = 32, G1_S0 = 12, G1_S1 = 16, G1_S2 = 20, G1_S3 = 24, G1_RA = 28;
constexpr u32 G1_SUBS = 16;
constexpr u32 LOW_HP_SUB = 6, HELD_SUB = 5;
constexpr u32 COUNT_CAP = 300;
constexpr f32 SLOW_SPEED = 0.8f;
constexpr f32 APPROACH_DISTANCE = 1000.0f, APPROACH_MARGIN = 500.0f;

inline u32 g1_actor() { return kit::reg(R_S3); }

// 90 to 149 frames from the change's random halfword; storing it ends the approach flag.
void store_random_count() {
  const u32 seed = psp_load_u16(g1_actor() + GAME_ACTOR_ACTION_SEED);
  psp_store_u32(g1_actor() + GAME_ACTOR_STEP_TIMER, (seed % 120 + 180) / 2);
  psp_store_u8(g1_actor() + GAME_ACTOR_APPROACH, 0);
}
// The remaining approach distance in steps of 7, truncated toward zero.
void store_distance_count() {
  const u32 whole = kit::trunc_w(psp_load_float(g1_actor() + GAME_ACTOR_APPROACH_LEFT));
  psp_store_u32(g1_actor() + GAME_ACTOR_STEP_TIMER, static_cast<u32>(kit::as_signed(whole) / 7));
}

}  // namespace

// actor_approach_begin(actor, BITS) with the distance F12 and margin F13; N numbers the call.
#define EM20_APPROACH(N, BITS, F12, F13) \
  reg(R_A0) = reg(R_S3);                 \
  reg(R_A1) = (BITS);                    \
  guest_regs.f[12] = (F12);              \
  guest_regs.f[13] = (F13);              \
  KIT_CALL_NOADDR(N, game_task::actor_approach_begin)

// 0x09d1b788 em20_start_group0: a0 the actor, a1 the sub, a2 the mode. 0x09d1b790 saves the
// s-registers after ra; the comparisons 0x09d1b7c0 and 0x09d1b7d8 expect the sub's low halfword
// in a2 and the constant to compare in v0. 0x09d1b954 commits the sub as given; the commit
// 0x09d1b958 (em20_commit_group0) takes the sub in a2, changes to (0, sub) and releases the frame.
KIT_ENTRIES(em20_start_group0, inner(0x09d1b790), inner(0x09d1b7c0), inner(0x09d1b7d8), inner(0x09d1b954),
            inner(0x09d1b958));
KIT_BODY(em20_start_group0) {
  KIT_BEGIN(em20_start_group0);
  kit::frame_open(G0_FRAME);
  kit::save(R_RA, G0_RA);
  KIT_LABEL(0x09d1b790);
  kit::save(R_S2, G0_S2);
  kit::save(R_S1, G0_S1);
  kit::save(R_S0, G0_S0);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  psp_store_float(reg(R_S2) + GAME_ACTOR_MOTION_SPEED, NORMAL_SPEED);
  reg(R_A2) = reg(R_S1) & 0xFFFF;
  if (reg(R_A2) == 31) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(1, game_task::actor_gauge1_end);
    goto commit;
  }
  reg(R_V0) = 29;
  KIT_LABEL(0x09d1b7c0);
  if (reg(R_A2) == reg(R_V0)) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(2, game_task::actor_gauge0_end);
    goto commit;
  }
  if (reg(R_A2) == 28) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(3, game_task::actor_gauge1_raise_threshold);
    goto commit;
  }
  reg(R_V0) = 27;
  KIT_LABEL(0x09d1b7d8);
  if (reg(R_A2) == reg(R_V0)) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(4, game_task::actor_gauge1_end);
  } else if (reg(R_A2) == 24) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(5, game_task::actor_gauge0_raise_threshold);
  } else if (reg(R_A2) == 23) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(6, game_task::actor_reset_gauge_block);
  } else if (reg(R_A2) == 21 || reg(R_A2) == 20) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(7, game_task::actor_gauge0_end);
  } else if (reg(R_A2) == 18) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(8, game_task::actor_reset_gauge_block_b);
  } else if (reg(R_A2) == 40) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = TRIPLE_RANGE;
    KIT_CALL_NOADDR(9, game_task::actor_select_slot_triple);
  } else if (reg(R_A2) == 36) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(10, game_task::actor_gauge3_raise_threshold);
  } else if (reg(R_A2) == 34) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(11, game_task::actor_gauge2_raise_threshold);
  } else if (reg(R_A2) == 11) {
    const u32 kind = psp_load_u8(reg(R_S2) + GAME_ACTOR_KIND_BYTE);
    if (kind == KIND_A || kind == KIND_B) {
      reg(R_A2) = 1;
      goto change;
    }
  } else if (reg(R_A2) == 8) {
    psp_store_u8(reg(R_S2) + GAME_ACTOR_COUNTER_1522, 0);
  } else if (reg(R_A2) == 1) {
    if (psp_load_u8(reg(R_S2) + GAME_ACTOR_STATUS) == 1) {
      reg(R_A2) = 17;
      goto change;
    }
  }
commit:
  KIT_LABEL(0x09d1b954);
  reg(R_A2) = reg(R_S1);
change:
  KIT_LABEL(0x09d1b958);  // em20_commit_group0: back on the ground, then the change to (0, sub)
  psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 0;
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(12, game_task::actor_change_action);
  kit::restore(R_RA, G0_RA);
  kit::restore(R_S2, G0_S2);
  kit::restore(R_S1, G0_S1);
  kit::restore(R_S0, G0_S0);
  kit::frame_close(G0_FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x09d1b988 em20_start_group1: a0 the actor, a1 the sub, a2 the mode. The case blocks
// 0x09d1b9e0 .. 0x09d1bc5c (by the overlay's table) find actor, sub and mode in s3, s2, s1 and
// the actor in a0; they end in the commit 0x09d1bc64 (em20_commit_group1; 0x09d1bc68 expects the
// actor in a0 already) or in the exit: 0x09d1bc78 reloads ra, 0x09d1bc7c restores the rest and
// releases the frame.
KIT_ENTRIES(em20_start_group1, inner(0x09d1b9e0), inner(0x09d1ba7c), inner(0x09d1ba88), inner(0x09d1baa0),
            inner(0x09d1baac), inner(0x09d1bb38), inner(0x09d1bbd4), inner(0x09d1bc5c), inner(0x09d1bc64),
            inner(0x09d1bc68), resume(0x09d1bc78), inner(0x09d1bc7c));
constexpr kit::frame_layout FRAME_OF_EM20_START_GROUP1{
    G1_FRAME, {{R_RA, G1_RA}, {R_S3, G1_S3}, {R_S2, G1_S2}, {R_S1, G1_S1}, {R_S0, G1_S0}}};
KIT_BODY(em20_start_group1) {
  KIT_BEGIN(em20_start_group1);
  KIT_FRAME_OPEN(FRAME_OF_EM20_START_GROUP1);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  psp_store_u8(g1_actor() + GAME_ACTOR_GROUND, 0);
  psp_store_float(g1_actor() + GAME_ACTOR_MOTION_SPEED, NORMAL_SPEED);
  if ((reg(R_S2) & 0xFFFF) >= G1_SUBS) goto leave;
  reg(R_A0) = reg(R_S3);
  KIT_JUMP(psp_load_u32(EM20_GROUP1_STARTS + 4 * (reg(R_S2) & 0xFFFF)));

  KIT_LABEL(0x09d1b9e0);  // block 1: low hit points hand over to block 6
  KIT_CALL_NOADDR(1, game_task::actor_kind_hp_fraction);
  {
    const f32 scaled = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(g1_actor() + GAME_ACTOR_HIT_POINTS_MAX)))) * guest_regs.f[0];
    const u32 part = kit::sext16(kit::trunc_w(scaled) & 0xFFFF);
    if (kit::slt(kit::sext16(psp_load_u16(g1_actor() + GAME_ACTOR_HIT_POINTS)), part)) {
      reg(R_S2) = LOW_HP_SUB;
      goto block6;
    }
  }
  EM20_APPROACH(2, 0, APPROACH_DISTANCE, APPROACH_MARGIN);
  if (psp_load_u8(g1_actor() + GAME_ACTOR_CONTROLLED) != 0 && psp_load_u16(g1_actor() + GAME_ACTOR_REQUEST_MODE) == 0) {
    store_random_count();
  }
  goto commit;

  KIT_LABEL(0x09d1ba7c);  // block 2: the action is over, none started
  psp_store_u8(g1_actor() + GAME_ACTOR_ACTION_END_FLAG, 1);
  goto leave;

  KIT_LABEL(0x09d1ba88);  // block 3
  if (psp_load_u8(g1_actor() + GAME_ACTOR_STATUS) == 1) reg(R_S2) = HELD_SUB;
  goto commit;

  KIT_LABEL(0x09d1baa0);  // block 4: block 5 at the slower speed
  psp_store_float(g1_actor() + GAME_ACTOR_MOTION_SPEED, SLOW_SPEED);
  KIT_LABEL(0x09d1baac);  // block 5
  if (psp_load_u16(g1_actor() + GAME_ACTOR_CURRENT_MODE) != 0) {
    EM20_APPROACH(3, 2, APPROACH_DISTANCE, APPROACH_MARGIN);
    store_distance_count();
  } else {
    store_random_count();
  }
  goto commit;

block6:
  KIT_LABEL(0x09d1bb38);  // block 6: the rest of the current approach, capped
  if (psp_load_u16(g1_actor() + GAME_ACTOR_CURRENT_MODE) != 0) {
    EM20_APPROACH(4, 6, psp_load_float(g1_actor() + GAME_ACTOR_APPROACH_LEFT), 0.0f);
    store_distance_count();
  } else {
    store_random_count();
  }
  if (!kit::slt(psp_load_u32(g1_actor() + GAME_ACTOR_STEP_TIMER), COUNT_CAP + 1)) {
    psp_store_u32(g1_actor() + GAME_ACTOR_STEP_TIMER, COUNT_CAP);
  }
  goto commit;

  KIT_LABEL(0x09d1bbd4);  // block 7: block 5 approaching from the near side
  if (psp_load_u16(g1_actor() + GAME_ACTOR_CURRENT_MODE) != 0) {
    EM20_APPROACH(5, 2, APPROACH_DISTANCE, -APPROACH_MARGIN);
    store_distance_count();
  } else {
    store_random_count();
  }
  goto commit;

  KIT_LABEL(0x09d1bc5c);  // block 8: the exit's copy
  KIT_FRAME_RELOAD_RA();
  goto release;

commit:
  KIT_LABEL(0x09d1bc64);  // block 9, em20_commit_group1: the change to (1, sub)
  reg(R_A0) = reg(R_S3);
  KIT_LABEL(0x09d1bc68);
  reg(R_A1) = 1;
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S1);
  KIT_CALL(0x09d1bc70, game_task::actor_change_action);
leave:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09d1bc7c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em20
