// stage210's roamer behaviour and drawing: the step that watches the players (a leap back from one
// near in front), chooses and carries out actions around the home cell, sinks away when a landing
// ends outside the area and comes up at a new home; the move along the heading (tilted while
// sinking and emerging, rising and falling during the leap); the choice of an action away from
// home; and the draw of the scaled, turned and tilted model. The geometry runs on VFPU matrices
// 0 to 2. Guest thread with the CPU token.
#include "game/kit/prelude.h"

#include "game_records/eboot/area_sub_record.h"
#include "game/eboot/system_services/vfpu_scalar.h"
#include "game/stages/stage210/stage210.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "kit_gen/stage210.h"

namespace game::stage210 {

namespace {
using eboot::vfpu_scalar::get;
using eboot::vfpu_scalar::put;
const eboot::vfpu_scalar::Scratch VFPU{0x08, 0x28};

constexpr u32 M000 = 0x00, M100 = 0x04, E100 = 0x24, ANGLE = 0x08, SCALE_2_OVER_PI = 0x28;
constexpr u32 VCST_2_OVER_PI = 5, VSIN = 8, VABS = 1, VSQRT = 7;
constexpr f32 TWO_PI = 6.2831855f;
constexpr f32 HOME_X = 5100.0f, HOME_Z = 5000.0f, CELL = 500.0f;

// A 16-bit angle in radians, in the guest's order of steps.
f32 angle_of(u32 units) { return static_cast<f32>(units) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI; }
// The direction of (dx, dz) in 16-bit units, 0 facing +z.
u32 direction(f32 dx, f32 dz) {
  const f32 a = eboot::vfpu_scalar::atan2_radians(VFPU, dx, dz);
  return kit::trunc_w(a * 65536.0f / TWO_PI + 0.5f) & 0xFFFF;
}
// Matrix 1 as the turn by ALPHA radians about x (TILT) or y, column by column; then the upper
// 3 x 3 of matrix 0 (the working matrix, one column per axis) becomes that turn times it.
void turn_matrix0(f32 alpha, bool tilt) {
  put(ANGLE, alpha);
  psp_vfpu_vcst(SCALE_2_OVER_PI, VCST_2_OVER_PI, 1);
  psp_vfpu_vmul(ANGLE, ANGLE, SCALE_2_OVER_PI, 1);
  if (tilt) {
    psp_vfpu_vidt(M100 | 0, 3);                // (1, 0, 0)
    psp_vfpu_vrot(M100 | 1, ANGLE, 3, 9);      // (0, cos, sin)
    psp_vfpu_vrot(M100 | 2, ANGLE, 3, 22);     // (0, -sin, cos)
  } else {
    psp_vfpu_vrot(M100 | 0, ANGLE, 3, 24);     // (cos, 0, -sin)
    psp_vfpu_vidt(M100 | 1, 3);                // (0, 1, 0)
    psp_vfpu_vrot(M100 | 2, ANGLE, 3, 2);      // (sin, 0, cos)
  }
  psp_vfpu_vmmul(M000, E100, M000, 3);
}
f32 sine(f32 radians) {
  put(ANGLE, radians);
  psp_vfpu_vcst(SCALE_2_OVER_PI, VCST_2_OVER_PI, 1);
  psp_vfpu_vmul(ANGLE, ANGLE, SCALE_2_OVER_PI, 1);
  psp_vfpu_vunary(VSIN, ANGLE, ANGLE, 1);
  return get(ANGLE);
}
f32 x_of(u32 r) { return psp_load_float(r + STAGE210_ROAMER_POSITION); }
f32 y_of(u32 r) { return psp_load_float(r + STAGE210_ROAMER_POSITION + 4); }
f32 z_of(u32 r) { return psp_load_float(r + STAGE210_ROAMER_POSITION + 8); }
f32 home_x(u32 r) { return HOME_X + CELL * static_cast<f32>(psp_load_u8(r + STAGE210_ROAMER_COLUMN)); }
f32 home_z(u32 r) { return HOME_Z + CELL * static_cast<f32>(psp_load_u8(r + STAGE210_ROAMER_ROW)); }
u32 timer(u32 r) { return psp_load_u16(r + STAGE210_ROAMER_TIMER); }
u32 phase(u32 r) { return psp_load_u8(r + STAGE210_ROAMER_PHASE); }
u32 state(u32 r) { return psp_load_u8(r + STAGE210_ROAMER_STATE); }
}  // namespace

// 0x09d645e8 stage210_roamer_move: a0 = the record, f12 the speed: one step along the heading,
// tilted in phases 2 and 4, rising and falling in state 4 (the leap).
KIT_BODY(stage210_roamer_move) {
  KIT_ENTER(stage210_roamer_move);
  const u32 r = kit::reg(R_A0);
  const f32 speed = guest_regs.f[12];
  psp_vfpu_vmidt(M000, 4);
  f32 v[3] = {0.0f, 0.0f, speed};
  if (phase(r) == 2 || phase(r) == 4) {
    turn_matrix0(angle_of(timer(r)), true);
  } else if (state(r) == 4) {
    v[1] = static_cast<f32>(timer(r)) * 15.0f / 3.0f - 15.0f;
  }
  turn_matrix0(angle_of(psp_load_u16(r + STAGE210_ROAMER_HEADING)), false);
  for (u32 k = 0; k < 3; ++k) put(0x0C | (k << 5), v[k]);  // column 0 of matrix 3
  psp_vfpu_vtfm(0x0D, 0x20, 0x0C, 0x33);                    // column 1 of matrix 3 = M V
  for (u32 k = 0; k < 3; ++k) {
    psp_store_float(r + STAGE210_ROAMER_POSITION + 4 * k, psp_load_float(r + STAGE210_ROAMER_POSITION + 4 * k) + get(0x0D | (k << 5)));
  }
  KIT_RETURN();
}

namespace {
constexpr u32 RANDOM_STREAM = 1;
void random_arguments() {
  kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  kit::reg(R_A1) = RANDOM_STREAM;
}
}  // namespace

// 0x09d64300 stage210_roamer_pick_toward_home: a0 = the record (s0): a timer of 10 to 69; v0 = the
// state that turns toward home (2 to the positive side, 1 to the other), or a random one of 0 to 3
// when roughly facing it.
constexpr kit::frame_layout FRAME_OF_STAGE210_ROAMER_PICK_TOWARD_HOME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(stage210_roamer_pick_toward_home) {
  KIT_BEGIN(stage210_roamer_pick_toward_home);
  KIT_FRAME_OPEN(FRAME_OF_STAGE210_ROAMER_PICK_TOWARD_HOME);
  kit::reg(R_S0) = kit::reg(R_A0);
  random_arguments();
  KIT_CALL_NOADDR(1, eboot::random16);
  kit::divu(kit::reg(R_V0) & 0xFFFF, 60);
  psp_store_u16(kit::reg(R_S0) + STAGE210_ROAMER_TIMER, kit::add(guest_regs.hi, 10));
  {
    const u32 r = kit::reg(R_S0);
    const u32 a = direction(home_x(r) - x_of(r), home_z(r) - z_of(r));
    kit::reg(R_V1) = kit::sub(a, psp_load_u16(r + STAGE210_ROAMER_HEADING)) & 0xFFFF;  // the difference
  }
  if (kit::reg(R_V1) >= 0x2001 && kit::reg(R_V1) < 0x8000) {
    kit::reg(R_V0) = 2;
  } else if (kit::reg(R_V1) >= 0x8000 && kit::reg(R_V1) < 0xE000) {
    kit::reg(R_V0) = 1;
  } else {
    random_arguments();
    KIT_CALL_NOADDR(2, eboot::random16);
    kit::reg(R_V0) = (kit::reg(R_V0) & 0xFFFF) & 3;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {
constexpr u32 MATRIX = 16;  // the draw's matrix in its frame
constexpr f32 MODEL_SHRINK = 0.85f, LEAN = 0.39269909f;
}  // namespace

// 0x09d63648 stage210_roamer_draw: a0 = the record (s0): its world matrix (scale 0.85, tilt,
// heading, position) through the model's scale, then the model.
constexpr kit::frame_layout FRAME_OF_STAGE210_ROAMER_DRAW{96, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(stage210_roamer_draw) {
  KIT_BEGIN(stage210_roamer_draw);
  KIT_FRAME_OPEN(FRAME_OF_STAGE210_ROAMER_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 r = kit::reg(R_S0);
    psp_vfpu_vmidt(M000, 4);
    for (u32 k = 0; k < 3; ++k) put((k << 5) | k, MODEL_SHRINK);  // the diagonal of matrix 0
    bool tilted = true;
    f32 alpha = 0.0f;
    if (phase(r) == 2 || phase(r) == 4) {
      alpha = angle_of(timer(r));
    } else if (state(r) == 4 || state(r) == 5) {
      const u32 t = state(r) == 4 ? kit::add(timer(r), 15) : timer(r);
      const f32 theta = static_cast<f32>(kit::as_signed(kit::mul(t, 180))) / 21.0f / 360.0f * TWO_PI;
      alpha = sine(theta) * LEAN;
    } else {
      tilted = false;
    }
    if (tilted) turn_matrix0(alpha, true);
    turn_matrix0(angle_of(psp_load_u16(r + STAGE210_ROAMER_HEADING)), false);
    for (u32 k = 0; k < 3; ++k) put(0x03 | (k << 5), psp_load_float(r + STAGE210_ROAMER_POSITION + 4 * k));  // column 3
    put(0x63, 1.0f);
    for (u32 c = 0; c < 4; ++c) psp_vfpu_sv_q(M000 | c, kit::reg(R_SP) + MATRIX + 16 * c);
  }
  kit::reg(R_A0) = kit::reg(R_SP) + MATRIX;
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scale_load);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = 1;
  KIT_CALL_NOADDR(2, eboot::model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {
constexpr u32 STATE_HANDLERS = 0x09D64E80;  // the act phase's entry for each state
constexpr u32 STATES = 6, PLAYERS = 4;
constexpr f32 STARTLE_RANGE = 200.0f, STARTLE_SPEED = -50.0f, HOME_RANGE = 300.0f;
constexpr u32 BEHIND_FROM = 0x6AAC, BEHIND_TO = 0x9555;  // within about 30 degrees of straight behind
constexpr f32 WALK = 0.75f, LEAP_ACCELERATION = 2.0f;
constexpr f32 GROUND = 4.0f, SUNK = -80.0f, SINK_SPEED = -60.0f;
constexpr f32 AREA_MIN_X = 4600.0f, AREA_MAX_X = 7400.0f, AREA_MIN_Z = 4500.0f, AREA_MAX_Z = 9500.0f;
constexpr u32 TILT_STEP = 546, HIDDEN_RUNS = 300, EMERGED = 0xFE00, LANDING_RUNS = 15;

void set_timer(u32 r, u32 t) { psp_store_u16(r + STAGE210_ROAMER_TIMER, t & 0xFFFF); }
f32 magnitude(f32 x) { return VFPU.unary(VABS, x); }
}  // namespace

// 0x09d63b98 stage210_roamer_think: a0 = the record (s1); s0 the player index of the scan. The
// scan, the phase switch, the state handlers (entered through the record's state table), the tick
// and the sink, hidden and emerge steps are entries of it.
KIT_ENTRIES(stage210_roamer_think, inner(0x09d63bd0), inner(0x09d63e6c), inner(0x09d63e78), inner(0x09d63e7c),
            inner(0x09d64010), inner(0x09d64028), inner(0x09d6404c), inner(0x09d64070), inner(0x09d64094),
            inner(0x09d640b4), inner(0x09d640b8), inner(0x09d641a4), inner(0x09d641f8), inner(0x09d6421c),
            inner(0x09d64268), inner(0x09d6426c));
KIT_BODY(stage210_roamer_think) {
  KIT_BEGIN(stage210_roamer_think);
  kit::frame_open(64);
  kit::save(R_RA, 28);
  kit::save(R_S1, 24);
  kit::save(R_S0, 20);
  kit::reg(R_S1) = kit::reg(R_A0);
  if (state(kit::reg(R_S1)) != 4 && state(kit::reg(R_S1)) != 5) {
    kit::reg(R_S0) = 0;
    do {
      KIT_LABEL(0x09d63bd0);
      kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
      kit::reg(R_A1) = kit::reg(R_S0);
      KIT_CALL_NOADDR(1, eboot::player_table_get);
      if (kit::reg(R_V0) != 0 && (psp_load_u32(kit::reg(R_V0) + 4) & 1) != 0) {
        const u32 r = kit::reg(R_S1), p = kit::reg(R_V0);
        const f32 dx = psp_load_float(p + GAME_ACTOR_POSITION) - x_of(r);
        const f32 dz = psp_load_float(p + GAME_ACTOR_POSITION_Z) - z_of(r);
        const f32 d = VFPU.unary(VSQRT, dz * dz + dx * dx);
        if (d < STARTLE_RANGE) {
          const u32 a = dx == 0.0f && dz == 0.0f ? 0u : direction(dx / d, dz / d);
          const u32 diff = kit::sub(a, psp_load_u16(r + STAGE210_ROAMER_HEADING)) & 0xFFFF;
          if (diff < BEHIND_FROM || diff >= BEHIND_TO) {
            if (phase(r) == 0) psp_store_u8(r + STAGE210_ROAMER_PHASE, 1);
            set_timer(r, 6);
            psp_store_float(r + STAGE210_ROAMER_SPEED, STARTLE_SPEED);
            psp_store_u8(r + STAGE210_ROAMER_STATE, 4);
          }
        }
      }
      KIT_LABEL(0x09d63e6c);
      kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
    } while (kit::slt(kit::reg(R_S0), PLAYERS) != 0);
  }
  KIT_LABEL(0x09d63e78);
  kit::reg(R_V1) = phase(kit::reg(R_S1));
  KIT_LABEL(0x09d63e7c);
  if (kit::reg(R_V1) == 4) goto emerge;
  if (kit::reg(R_V1) == 3) goto hidden;
  if (kit::reg(R_V1) == 2) goto sink;
  if (kit::reg(R_V1) != 1) {
    if (kit::reg(R_V1) != 0) goto done;
    // Choose: at home within 300 units on both axes (x tested first).
    if (magnitude(x_of(kit::reg(R_S1)) - home_x(kit::reg(R_S1))) < HOME_RANGE &&
        magnitude(z_of(kit::reg(R_S1)) - home_z(kit::reg(R_S1))) < HOME_RANGE) {
      kit::reg(R_A0) = kit::reg(R_S1);
      KIT_CALL_NOADDR(2, stage210_roamer_pick_at_home);
    } else {
      kit::reg(R_A0) = kit::reg(R_S1);
      KIT_CALL_NOADDR(3, stage210_roamer_pick_toward_home);
      psp_store_u8(kit::reg(R_S1) + STAGE210_ROAMER_STATE, kit::reg(R_V0) & 0xFF);
    }
    psp_store_u8(kit::reg(R_S1) + STAGE210_ROAMER_PHASE, kit::add(phase(kit::reg(R_S1)), 1) & 0xFF);
  }
  // Act: the state's handler, from the record's table; past the table straight to the tick.
  if (kit::sltu(state(kit::reg(R_S1)), STATES) != 0) {
    KIT_JUMP(psp_load_u32(STATE_HANDLERS + 4 * state(kit::reg(R_S1))));
  }
  kit::reg(R_V1) = timer(kit::reg(R_S1));
  goto tick;

  KIT_LABEL(0x09d64010);  // state 0: walk
  kit::reg(R_A0) = kit::reg(R_S1);
  guest_regs.f[12] = WALK;
  KIT_CALL_NOADDR(4, stage210_roamer_move);
  kit::reg(R_V1) = timer(kit::reg(R_S1));
  goto tick;
  KIT_LABEL(0x09d64028);  // state 1: walk, turning to the minus side
  kit::reg(R_A0) = kit::reg(R_S1);
  guest_regs.f[12] = WALK;
  KIT_CALL_NOADDR(5, stage210_roamer_move);
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(6, stage210_roamer_turn);
  kit::reg(R_V1) = timer(kit::reg(R_S1));
  goto tick;
  KIT_LABEL(0x09d6404c);  // state 2: walk, turning to the plus side
  kit::reg(R_A0) = kit::reg(R_S1);
  guest_regs.f[12] = WALK;
  KIT_CALL_NOADDR(7, stage210_roamer_move);
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(8, stage210_roamer_turn);
  kit::reg(R_V1) = timer(kit::reg(R_S1));
  goto tick;
  KIT_LABEL(0x09d64070);  // state 3: move at the variable speed, which grows
  kit::reg(R_A0) = kit::reg(R_S1);
  guest_regs.f[12] = psp_load_float(kit::reg(R_S1) + STAGE210_ROAMER_SPEED);
  KIT_CALL_NOADDR(9, stage210_roamer_move);
  psp_store_float(kit::reg(R_S1) + STAGE210_ROAMER_SPEED, psp_load_float(kit::reg(R_S1) + STAGE210_ROAMER_SPEED) + LEAP_ACCELERATION);
  kit::reg(R_V1) = timer(kit::reg(R_S1));
  goto tick;
  KIT_LABEL(0x09d64094);  // state 4, the leap: the same
  kit::reg(R_A0) = kit::reg(R_S1);
  guest_regs.f[12] = psp_load_float(kit::reg(R_S1) + STAGE210_ROAMER_SPEED);
  KIT_CALL_NOADDR(10, stage210_roamer_move);
  psp_store_float(kit::reg(R_S1) + STAGE210_ROAMER_SPEED, psp_load_float(kit::reg(R_S1) + STAGE210_ROAMER_SPEED) + LEAP_ACCELERATION);
  KIT_LABEL(0x09d640b4);  // state 5 rests
  kit::reg(R_V1) = timer(kit::reg(R_S1));
tick:
  KIT_LABEL(0x09d640b8);
  set_timer(kit::reg(R_S1), kit::sub(kit::reg(R_V1), 1));
  if (timer(kit::reg(R_S1)) != 0) goto done;
  if (state(kit::reg(R_S1)) == 4) {
    psp_store_float(kit::reg(R_S1) + STAGE210_ROAMER_POSITION + 4, GROUND);
    psp_store_u8(kit::reg(R_S1) + STAGE210_ROAMER_STATE, 5);
    set_timer(kit::reg(R_S1), LANDING_RUNS);
  } else if (state(kit::reg(R_S1)) == 5) {
    const u32 r = kit::reg(R_S1);
    const bool outside = x_of(r) > AREA_MAX_X || x_of(r) < AREA_MIN_X || z_of(r) > AREA_MAX_Z || z_of(r) < AREA_MIN_Z;
    if (outside) {
      psp_store_u8(r + STAGE210_ROAMER_PHASE, kit::add(phase(r), 1) & 0xFF);
      set_timer(r, 0);
    } else {
      psp_store_u8(r + STAGE210_ROAMER_PHASE, kit::sub(phase(r), 1) & 0xFF);
    }
  } else {
    psp_store_u8(kit::reg(R_S1) + STAGE210_ROAMER_PHASE, kit::sub(phase(kit::reg(R_S1)), 1) & 0xFF);
  }
  goto done;

sink:
  KIT_LABEL(0x09d641a4);
  set_timer(kit::reg(R_S1), kit::sub(timer(kit::reg(R_S1)), TILT_STEP));
  kit::reg(R_A0) = kit::reg(R_S1);
  guest_regs.f[12] = SINK_SPEED;
  KIT_CALL_NOADDR(11, stage210_roamer_move);
  if (y_of(kit::reg(R_S1)) <= SUNK) {
    psp_store_u8(kit::reg(R_S1) + STAGE210_ROAMER_PHASE, 3);
    set_timer(kit::reg(R_S1), HIDDEN_RUNS);
    psp_store_float(kit::reg(R_S1) + STAGE210_ROAMER_POSITION, 0.0f);
    psp_store_float(kit::reg(R_S1) + STAGE210_ROAMER_POSITION + 8, 0.0f);
  }
  goto done;

hidden:
  KIT_LABEL(0x09d641f8);
  set_timer(kit::reg(R_S1), kit::sub(timer(kit::reg(R_S1)), 1));
  if (timer(kit::reg(R_S1)) == 0) {
    kit::reg(R_A0) = kit::reg(R_S1);
    KIT_CALL_NOADDR(12, stage210_roamer_respawn);
  }
  goto done;

emerge:
  KIT_LABEL(0x09d6421c);
  set_timer(kit::reg(R_S1), kit::add(timer(kit::reg(R_S1)), TILT_STEP));
  psp_store_float(kit::reg(R_S1) + STAGE210_ROAMER_SPEED, psp_load_float(kit::reg(R_S1) + STAGE210_ROAMER_SPEED) - 1.0f);
  kit::reg(R_A0) = kit::reg(R_S1);
  guest_regs.f[12] = psp_load_float(kit::reg(R_S1) + STAGE210_ROAMER_SPEED);
  KIT_CALL_NOADDR(13, stage210_roamer_move);
  if (timer(kit::reg(R_S1)) >= EMERGED) {
    psp_store_float(kit::reg(R_S1) + STAGE210_ROAMER_POSITION + 4, GROUND);
    psp_store_u8(kit::reg(R_S1) + STAGE210_ROAMER_PHASE, 1);
    set_timer(kit::reg(R_S1), 0);
  }

done:
  KIT_LABEL(0x09d64268);
  kit::restore(R_S1, 24);
  KIT_LABEL(0x09d6426c);
  kit::restore(R_S0, 20);
  kit::restore(R_RA, 28);
  kit::frame_close(64);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::stage210
