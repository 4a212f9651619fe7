// Three behaviours of the lobby's effect records (the splash area prop, class code 42): the
// joint-attached effect that rises to its owner's joints and pulses (role 2), the spawner that
// releases one particle at a time near its owner (role 3), and the burst of tinted particles that
// then hovers on three sine curves (role 4). The effect update calls each by its guest address
// once a frame. Only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/area_sub_record.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/lobby_task/area_prop_splash.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 DEFAULT_MOTION = 1;
constexpr u32 RISING_MOTION = 1833;
constexpr u32 MID_JOINT = 14, TOP_JOINT = 18;
constexpr u32 PULSE_FRAMES = 5;
constexpr u32 BURST_ACTION_SET = 8, BURST_ACTION = 16;

u32 rec() { return reg(R_S0); }
u32 owner(u32 r) { return psp_load_u32(r + AREA_PROP_SPLASH_OWNER); }
f32 fl(u32 at) { return psp_load_float(at); }
void end(u32 r) { psp_store_u32(r + AREA_SUB_RECORD_FLAGS, psp_load_u32(r + AREA_SUB_RECORD_FLAGS) & ~AREA_SUB_RECORD_ALIVE); }
bool owner_in_default_motion(u32 r) { return psp_load_u16(owner(r) + LOBBY_CHARACTER_MOTION_CODE) == DEFAULT_MOTION; }
u32 roll(u32 draw) { return draw & 0xFFFF; }
// The signed remainder of a draw's low 16 bits by d (a d of 0 is taken as 1).
u32 rem(u32 draw, u32 d) {
  kit::div(roll(draw), d == 0 ? 1 : d);
  return guest_regs.hi;
}
f32 as_float(u32 v) { return static_cast<f32>(kit::as_signed(v)); }

}  // namespace

// 0x09affef8 area_effect_update_attached: while its owner plays 1833 the effect rises from the
// depth below the midpoint of joints 14 and 18 to it, then rides joint 18 at the turned offset;
// its scale pulses after random pauses. Ends when the owner is back in its default motion.
// 48-byte frame: the joints' positions +0 and +16 (the turned offset at +0 in the riding phase),
// s0 +32, ra +44.
constexpr kit::frame_layout AREA_EFFECT_UPDATE_ATTACHED_FRAME{48, {{R_S0, 32}, {R_RA, 44}}};
KIT_ENTRIES(area_effect_update_attached);
KIT_BODY(area_effect_update_attached) {
  KIT_BEGIN(area_effect_update_attached);
  KIT_FRAME_OPEN(AREA_EFFECT_UPDATE_ATTACHED_FRAME);
  reg(R_S0) = reg(R_A0);
  if (owner_in_default_motion(rec())) {
    end(rec());
    goto leave;
  }
  psp_store_u16(rec() + AREA_PROP_SPLASH_HALF_96, kit::add(kit::sext16(psp_load_u16(rec() + AREA_PROP_SPLASH_HALF_96)), 1));
  if (psp_load_u8(rec() + AREA_PROP_SPLASH_PHASE) == 0 &&
      psp_load_u16(owner(rec()) + LOBBY_CHARACTER_MOTION_CODE) != RISING_MOTION) {
    psp_store_u8(rec() + AREA_PROP_SPLASH_PHASE, 1);
  }
  if (psp_load_u8(rec() + AREA_PROP_SPLASH_PHASE) == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::model_joint_position_get, owner(rec()), MID_JOINT, reg(R_SP));
    KIT_CALL_NOADDR_WITH(2, eboot::model_joint_position_get, owner(rec()), TOP_JOINT, reg(R_SP) + 16);
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_float(rec() + AREA_PROP_SPLASH_POSITION + i, (fl(reg(R_SP) + i) + fl(reg(R_SP) + 16 + i)) * 0.5f);
    }
    {
      const u32 n = psp_load_u8(rec() + AREA_PROP_SPLASH_SPLASHED);
      const u32 c = kit::sext16(psp_load_u16(rec() + AREA_PROP_SPLASH_HALF_96));
      if (kit::slt(c, n)) {
        const f32 part = as_float(kit::sub(n, c)) / as_float(n);
        psp_store_float(rec() + AREA_PROP_SPLASH_POSITION + 4,
                        fl(rec() + AREA_PROP_SPLASH_POSITION + 4) - fl(rec() + AREA_PROP_SPLASH_TERM) * part);
      } else {
        psp_store_u8(rec() + AREA_PROP_SPLASH_PHASE, 1);
      }
    }
  }
  // The riding position also follows on the frame on which the rise has just ended.
  if (psp_load_u8(rec() + AREA_PROP_SPLASH_PHASE) != 0) {
    reg(R_A0) = owner(rec());
    reg(R_A1) = TOP_JOINT;
    KIT_CALL_NOADDR(3, eboot::actor_joint_plus208);
    for (u32 i = 0; i < 3; ++i) {
      const u32 row = reg(R_V0) + 16 * i;
      psp_store_float(reg(R_SP) + 4 * i, fl(row) * fl(ATTACHED_JOINT_OFFSET) + fl(row + 4) * fl(ATTACHED_JOINT_OFFSET + 4) +
                                             fl(row + 8) * fl(ATTACHED_JOINT_OFFSET + 8));
    }
    KIT_CALL_NOADDR_WITH(4, eboot::model_joint_position_get, owner(rec()), TOP_JOINT,
                         rec() + AREA_PROP_SPLASH_POSITION);
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_float(rec() + AREA_PROP_SPLASH_POSITION + i, fl(rec() + AREA_PROP_SPLASH_POSITION + i) + fl(reg(R_SP) + i));
    }
  }
  if (psp_load_u8(rec() + AREA_PROP_SPLASH_BYTE_90) != 0) {
    reg(R_A1) = ATTACHED_PULSE_TRACK;
    reg(R_A2) = rec() + AREA_PROP_SPLASH_SCALE;
    guest_regs.f[12] = static_cast<f32>(psp_load_u16(rec() + AREA_PROP_SPLASH_COUNTER));
    KIT_CALL_NOADDR(5, eboot::game_data_lookup_entry_a);
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_float(rec() + AREA_PROP_SPLASH_SCALE + i,
                      fl(rec() + AREA_PROP_SPLASH_SCALE + i) * fl(rec() + AREA_PROP_SPLASH_VELOCITY + i));
    }
  } else {
    for (u32 i = 0; i < 16; i += 4) {
      psp_store_u32(rec() + AREA_PROP_SPLASH_SCALE + i, psp_load_u32(rec() + AREA_PROP_SPLASH_VELOCITY + i));
    }
  }
  if (psp_load_u8(rec() + AREA_PROP_SPLASH_BYTE_88) == 0) {
    psp_store_u8(rec() + AREA_PROP_SPLASH_BYTE_88, 1);
    KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u8(rec() + AREA_PROP_SPLASH_BYTE_89, rem(reg(R_V0), 30));
  } else if (psp_load_u8(rec() + AREA_PROP_SPLASH_BYTE_88) == 1) {
    const u32 k = psp_load_u8(rec() + AREA_PROP_SPLASH_BYTE_89);
    psp_store_u8(rec() + AREA_PROP_SPLASH_BYTE_89, kit::sub(k, 1));
    if (k == 0) {
      psp_store_u8(rec() + AREA_PROP_SPLASH_BYTE_88, 2);
      psp_store_u8(rec() + AREA_PROP_SPLASH_BYTE_90, 1);
      psp_store_u16(rec() + AREA_PROP_SPLASH_COUNTER, 0xFFFF);
    }
  } else if (psp_load_u8(rec() + AREA_PROP_SPLASH_BYTE_88) == 2) {
    if (psp_load_u16(rec() + AREA_PROP_SPLASH_COUNTER) >= PULSE_FRAMES) {
      psp_store_u8(rec() + AREA_PROP_SPLASH_BYTE_88, 0);
      psp_store_u8(rec() + AREA_PROP_SPLASH_BYTE_90, 0);
    }
  }
  if (psp_load_u8(rec() + AREA_PROP_SPLASH_PHASE) == 0 && fl(rec() + AREA_PROP_SPLASH_POSITION + 4) > 0.0f) {
    psp_store_u8(rec() + AREA_PROP_SPLASH_PHASE, 1);
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b001f8 area_effect_update_spawner: armed (4 to 11 frames), then one particle about the
// owner's vector scattered by the spread of its parameter byte, 70.0 lower; ends when the owner
// is back in its default motion. 32-byte frame: the particle's position +0, s0 +16, ra +28.
constexpr kit::frame_layout AREA_EFFECT_UPDATE_SPAWNER_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(area_effect_update_spawner);
KIT_BODY(area_effect_update_spawner) {
  KIT_BEGIN(area_effect_update_spawner);
  KIT_FRAME_OPEN(AREA_EFFECT_UPDATE_SPAWNER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (owner_in_default_motion(rec())) {
    end(rec());
  } else if (psp_load_u8(rec() + AREA_PROP_SPLASH_SPLASHED) == 1) {
    psp_store_u8(rec() + AREA_PROP_SPLASH_SPLASHED, 2);
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u8(rec() + AREA_PROP_SPLASH_BYTE_88, kit::add(4, roll(reg(R_V0)) & 7));
  } else if (psp_load_u8(rec() + AREA_PROP_SPLASH_SPLASHED) == 2) {
    const u32 k = psp_load_u8(rec() + AREA_PROP_SPLASH_BYTE_88);
    psp_store_u8(rec() + AREA_PROP_SPLASH_BYTE_88, kit::sub(k, 1));
    if (k == 0) {
      const u32 row = owner(rec()) + LOBBY_CHARACTER_WORLD_MATRIX + 48;  // the owner's world translation row
      for (u32 i = 0; i < 16; i += 4) psp_store_u32(reg(R_SP) + i, psp_load_u32(row + i));
      for (u32 axis = 0; axis < 3; ++axis) {
        KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
        const f32 size = fl(SPAWNER_SPREADS + 4 * psp_load_u8(rec() + AREA_PROP_SPLASH_VARIANT));
        const f32 offset = as_float(rem(reg(R_V0), kit::trunc_w(size))) - 0.5f * size;
        psp_store_float(reg(R_SP) + 4 * axis, fl(reg(R_SP) + 4 * axis) + (axis == 1 ? offset - 70.0f : offset));
      }
      reg(R_A0) = 1;
      reg(R_A1) = 16;
      reg(R_A2) = psp_load_u8(rec() + AREA_PROP_SPLASH_VARIANT);
      reg(R_A3) = reg(R_SP);
      reg(R_T0) = SPAWNER_PARTICLE_PARAMS;
      KIT_CALL_NOADDR(3, lobby_particle_spawn);
      psp_store_u8(rec() + AREA_PROP_SPLASH_SPLASHED, 1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b00428 area_effect_update_burst: on its first call 25 to 29 tinted particles about its
// centre; then it hovers on three sine curves about the centre with an angle that advances at a
// randomly redrawn speed, until its owner takes the action pair (8, 16). 48-byte frame: the
// particle's position +0, s0 +16, s1 +20 (particles left), s2 +24 (entry), s3 +28 (colour), ra +44.
constexpr kit::frame_layout AREA_EFFECT_UPDATE_BURST_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_RA, 44}}};
KIT_ENTRIES(area_effect_update_burst);
KIT_BODY(area_effect_update_burst) {
  KIT_BEGIN(area_effect_update_burst);
  KIT_FRAME_OPEN(AREA_EFFECT_UPDATE_BURST_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(rec() + AREA_PROP_SPLASH_PHASE) == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    reg(R_S1) = kit::add(25, rem(reg(R_V0), 5));
    for (; reg(R_S1) != 0; reg(R_S1) = kit::sub(reg(R_S1), 1)) {
      KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      psp_store_float(reg(R_SP), fl(rec() + AREA_PROP_SPLASH_SCALE) + as_float(kit::sub(rem(reg(R_V0), 60), 30)));
      KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      psp_store_float(reg(R_SP) + 4, fl(rec() + AREA_PROP_SPLASH_SCALE + 4) + as_float(kit::sub(rem(reg(R_V0), 30), 15)));
      KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      psp_store_float(reg(R_SP) + 8, fl(rec() + AREA_PROP_SPLASH_SCALE + 8) + as_float(kit::sub(rem(reg(R_V0), 130), 65)));
      KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      reg(R_S2) = rem(reg(R_V0), 6);
      KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      reg(R_S3) = roll(reg(R_V0)) & 3;
      KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      reg(R_A1) = kit::sext16(psp_load_u32(BURST_PARTICLE_PARAMETERS + 4 * (roll(reg(R_V0)) & 3)));
      reg(R_A0) = 2;
      reg(R_A2) = rec();
      reg(R_A3) = reg(R_SP);
      reg(R_T0) = BURST_PARTICLE_ENTRIES + 12 * reg(R_S2);
      reg(R_T1) = BURST_PARTICLE_COLOURS + 3 * reg(R_S3);
      KIT_CALL_NOADDR(8, lobby_particle_spawn_tinted);
    }
    psp_store_u8(rec() + AREA_PROP_SPLASH_PHASE, kit::add(psp_load_u8(rec() + AREA_PROP_SPLASH_PHASE), 1));
    goto leave;
  }
  reg(R_A0) = owner(rec());
  reg(R_A1) = BURST_ACTION_SET;
  reg(R_A2) = BURST_ACTION;
  KIT_CALL_NOADDR(9, eboot::actor_byte_pair_equals);
  if (reg(R_V0) != 0) {
    end(rec());
    goto leave;
  }
  if (psp_load_u8(rec() + AREA_PROP_SPLASH_SPLASHED) < psp_load_u16(rec() + AREA_PROP_SPLASH_COUNTER)) {
    KIT_CALL_NOADDR_WITH(10, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u8(rec() + AREA_PROP_SPLASH_SPLASHED, roll(reg(R_V0)) & 63);
    KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u8(rec() + AREA_PROP_SPLASH_BYTE_88, kit::add(16, roll(reg(R_V0)) & 15));
  }
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(rec() + AREA_PROP_SPLASH_VELOCITY + i, psp_load_u32(rec() + AREA_PROP_SPLASH_POSITION + i));
  }
  {
    namespace vf = eboot::vfpu_inline;
    const f32 b = static_cast<f32>(psp_load_u8(rec() + AREA_PROP_SPLASH_BYTE_88));
    const f32 angle = fl(rec() + AREA_PROP_SPLASH_TERM) + b * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f;
    psp_store_float(rec() + AREA_PROP_SPLASH_TERM, angle);
    for (u32 i = 0; i < 12; i += 4) {
      const f32 s = vf::unary(vf::VSIN, angle * fl(HOVER_FREQUENCIES + i) * 0.63661975f);
      psp_store_float(rec() + AREA_PROP_SPLASH_POSITION + i,
                      fl(rec() + AREA_PROP_SPLASH_SCALE + i) + s * fl(HOVER_AMPLITUDES + i));
    }
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
