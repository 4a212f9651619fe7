// TaskClass4 (class code 22): the spawn points of its two factories, its methods (release, the
// kind dispatch with its burst, the defaults), the distance-graded camera shake and the phase
// sounds by kind. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_class4.h"

namespace game::game_task {
namespace {

constexpr u32 KIND_COUNT = 9;
constexpr u32 BURST_EFFECT = 11, BURST_MARK = 34;
constexpr u32 SOUND_BANK = 6, SOUND_MODE = 8;
constexpr u32 VOICED_KIND_A = 7, VOICED_KIND_B = 50;

u32 actor_in_slot(u32 slot) {
  return psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * slot);
}
bool in_current_area(u32 object) {
  return psp_load_u16(object + TASK_OBJECT_AREA_ID) == psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
}

// A zone of an area: exclusive bounds in x and z.
struct Zone {
  f32 x0, x1, z0, z1;
};
struct ZoneArea {
  u32 area, count, points, facings;
  Zone zones[3];
};
constexpr ZoneArea ZONE_AREAS[] = {
    {11, 3, 0x09C05170, 0x09C051F0,
     {{12000.0f, 16000.0f, 20500.0f, 23000.0f}, {12000.0f, 16000.0f, 26000.0f, 29000.0f},
      {16500.0f, 19000.0f, 28000.0f, 32000.0f}}},
    {28, 2, 0x09C051A0, 0x09C051F8,
     {{14000.0f, 17000.0f, 18000.0f, 25000.0f}, {17000.0f, 20000.0f, 22000.0f, 29000.0f}, {}}},
    {30, 3, 0x09C051C0, 0x09C05200,
     {{9000.0f, 13000.0f, 21000.0f, 26000.0f}, {14000.0f, 18000.0f, 21000.0f, 26000.0f},
      {20000.0f, 25000.0f, 20000.0f, 25000.0f}}},
};

// Spawn-point lists of task_class_4_pick_spawn_point.
constexpr u32 NO_AREA = 0xFFFF;
constexpr u32 SPLIT_AREA = 100, PAIRED_AREA = 94;
constexpr f32 SPLIT_Z = 9000.0f;
constexpr u32 PASS_PICKS = 2;  // the picks of one pass: index 0, then 1

// The picks of the current spawn pass outlive the call, so that index 1 sees index 0's pick.
// The routine's data holds them; no record names their place, so they are kept here.
u16 s_pass_picks[PASS_PICKS];

}  // namespace

// The phase-sound frame, shared by the cases of the kind table: the request's stack words at
// +0..+8, s0 the object +16, s1 the phase +20, s2 the monster +24, ra +28.
constexpr kit::frame_layout PHASE_SOUND_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};

// Sound ID of bank 6 at the object in s0, with its sound tag (calls N1, N2).
#define TASK_CLASS_4_BANK_SOUND(N, ID)                        \
  reg(R_A0) = reg(R_S0);                                      \
  KIT_CALL_NOADDR(N##1, task_object_sound_tag);               \
  reg(R_T0) = reg(R_V0);                                      \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                \
  reg(R_A1) = SOUND_BANK;                                     \
  reg(R_A2) = (ID);                                           \
  reg(R_A3) = 0;                                              \
  reg(R_T1) = 0;                                              \
  reg(R_T2) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);      \
  reg(R_T3) = SOUND_MODE;                                     \
  psp_store_u32(reg(R_SP), 0);                                \
  psp_store_u32(reg(R_SP) + 4, 0);                            \
  psp_store_u32(reg(R_SP) + 8, 0);                            \
  KIT_CALL_NOADDR(N##2, eboot::sound_effect_request_at)

// 0x09b8af90 task_class_4_release: a0 object. Inactive, its slot given back, the released state.
KIT_ENTRIES(task_class_4_release);
KIT_BODY(task_class_4_release) {
  KIT_BEGIN(task_class_4_release);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  if (psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) != 0) {
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
    KIT_CALL_NOADDR(1, task_slot_free);
    psp_store_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, 0);
  }
  TASK_OBJECT_STATE_IF_SET(2, TASK_CLASS_4_RELEASED_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b8b018 task_class_4_dispatch_by_kind: a0 object. The kind's case (kinds 9 and above: the
// first): 0x09b8b050 virtual +40, 0x09b8b068 virtual +36, the burst 0x09b8b080 or nothing
// (0x09b8b10c).
constexpr kit::frame_layout TASK_CLASS_4_DISPATCH_BY_KIND_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(task_class_4_dispatch_by_kind, inner(0x09b8b050), inner(0x09b8b068), inner(0x09b8b080), inner(0x09b8b10c));
KIT_BODY(task_class_4_dispatch_by_kind) {
  KIT_BEGIN(task_class_4_dispatch_by_kind);
  {
    const u32 kind = psp_load_u8(reg(R_A0) + TASK_OBJECT_KIND);
    if (kind < KIND_COUNT) KIT_JUMP(psp_load_u32(DISPATCH_KINDS + 4 * kind));
  }
  KIT_LABEL(0x09b8b050);
  KIT_JUMP(task_forms::virtual_slot(reg(R_A0), TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_LABEL(0x09b8b068);
  KIT_JUMP(task_forms::virtual_slot(reg(R_A0), TASK_OBJECT_VIRTUAL_SLOT36));
  // The burst, in a 16-byte frame of its own (s0 the object +0, s1 +4, ra +12): in the current
  // area the camera shake, two class-2 bursts and the owner's class-0x0d mark; +29 cleared, then
  // virtual +40.
  KIT_LABEL(0x09b8b080);  // task_class_4_burst
  KIT_FRAME_OPEN(TASK_CLASS_4_DISPATCH_BY_KIND_FRAME);
  reg(R_S0) = reg(R_A0);
  if (in_current_area(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, task_object_shake_camera_by_distance);
    for (reg(R_S1) = 0; reg(R_S1) < 2; reg(R_S1) = kit::add(reg(R_S1), 1)) {
      reg(R_A0) = 0;
      reg(R_A1) = BURST_EFFECT;
      reg(R_A2) = reg(R_S1);
      reg(R_A3) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
      guest_regs.f[12] = 2.0f;
      KIT_CALL_NOADDR(2, game_sub::spawn_class02_at_position);
    }
    reg(R_A0) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
    reg(R_A1) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
    reg(R_A2) = BURST_MARK;
    guest_regs.f[12] = 16.0f;
    KIT_CALL_NOADDR(3, game_sub::spawn_class0d_at_position_if_matched);
  }
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, 0);
  reg(R_A0) = reg(R_S0);
  KIT_FRAME_CLOSE();
  KIT_JUMP(task_forms::virtual_slot(reg(R_A0), TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_LABEL(0x09b8b10c);  // the empty case
  KIT_RETURN();
  KIT_END();
}

// 0x09b8b120 task_class_4_forward_slot40: on to virtual +40.
TASK_OBJECT_FORWARD(task_class_4_forward_slot40, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b8b130 psp_func_09B8B130: on to virtual +40.
TASK_OBJECT_FORWARD(psp_func_09B8B130, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b8b140 psp_func_09B8B140: on to virtual +40.
TASK_OBJECT_FORWARD(psp_func_09B8B140, TASK_OBJECT_VIRTUAL_SLOT40)

// 0x09b8b150 task_class_4_reset_state: on to the base's default state.
KIT_BODY(task_class_4_reset_state) {
  KIT_ENTER(task_class_4_reset_state);
  KIT_TAIL(task_object_clear_state);
}

// 0x09b8b158 task_class_4_noop.
TASK_OBJECT_EMPTY(task_class_4_noop)

// 0x09b8b160 task_object_shake_camera_by_distance: a0 object. Shake level 5 within 500 of the
// camera point, one less per further 500, none from 3000 on.
KIT_ENTRIES(task_object_shake_camera_by_distance);
KIT_BODY(task_object_shake_camera_by_distance) {
  KIT_BEGIN(task_object_shake_camera_by_distance);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 camera = psp_load_u32(CAMERA_PTR);
    const f32 dx = psp_load_float(reg(R_S0) + TASK_OBJECT_POSITION) - psp_load_float(camera + CAMERA_TO_WORLD_Z_AXIS);
    const f32 dy = psp_load_float(reg(R_S0) + TASK_OBJECT_POSITION + 4) - psp_load_float(camera + CAMERA_TO_WORLD_Z_AXIS + 4);
    const f32 dz = psp_load_float(reg(R_S0) + TASK_OBJECT_POSITION + 8) - psp_load_float(camera + CAMERA_TO_WORLD_Z_AXIS + 8);
    const f32 d = __builtin_sqrtf(dx * dx + dy * dy + dz * dz);
    reg(R_S1) = 6;  // no shake
    for (u32 k = 0; k < 6; ++k) {
      if (d < 500.0f * static_cast<f32>(k + 1)) {
        reg(R_S1) = 5 - k;
        break;
      }
    }
  }
  if (reg(R_S1) < 6) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::camera_shake_start);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b8b288 task_class_4_phase_sound: a0 object, a1 phase (s16). In the current area, the
// kind's case of the table at 0x09C10460 makes at most one request; the cases run in this frame.
KIT_ENTRIES(task_class_4_phase_sound, inner(0x09b8b2e4), inner(0x09b8b38c), inner(0x09b8b3f0), inner(0x09b8b448),
            inner(0x09b8b460), inner(0x09b8b5b0), inner(0x09b8b654));
KIT_BODY(task_class_4_phase_sound) {
  KIT_BEGIN(task_class_4_phase_sound);
  KIT_FRAME_OPEN(PHASE_SOUND_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1));
  if (in_current_area(reg(R_S0))) {
    const u32 kind = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
    if (kind < KIND_COUNT) KIT_JUMP(psp_load_u32(TASK_CLASS_4_SOUND_KINDS + 4 * kind));
  }
  KIT_FRAME_RETURN();
  KIT_LABEL(0x09b8b2e4);  // phase 0: 56, phase 1: 48
  if (reg(R_S1) == 0 || reg(R_S1) == 1) {
    TASK_CLASS_4_BANK_SOUND(1, reg(R_S1) == 0 ? 56 : 48);
  }
  KIT_FRAME_RETURN();
  KIT_LABEL(0x09b8b38c);  // phase 1: 50
  if (reg(R_S1) == 1) {
    TASK_CLASS_4_BANK_SOUND(2, 50);
  }
  KIT_FRAME_RETURN();
  KIT_LABEL(0x09b8b3f0);  // phase 0: 52
  if (reg(R_S1) == 0) {
    TASK_CLASS_4_BANK_SOUND(3, 52);
  }
  KIT_FRAME_RETURN();
  // 0x09b8b448 task_class_4_monster_sound (s0 the object, s1 the phase): the first live monster
  // of kind 7 or 50 voices 44, 45 or 43 for phase 0, 1 or 2.
  KIT_LABEL(0x09b8b448);  // task_class_4_monster_sound
  reg(R_T0) = 0;  // the slot walked, in t0
  KIT_LABEL(0x09b8b460);
  for (; reg(R_T0) < TASK_ACTOR_SLOTS_COUNT; reg(R_T0) = kit::add(reg(R_T0), 1)) {
    const u32 monster = actor_in_slot(reg(R_T0));
    if (monster == 0 || psp_load_u8(monster + GAME_ACTOR_CATEGORY) == 0) continue;
    const u32 kind = psp_load_u8(monster + GAME_ACTOR_KIND_BYTE);
    if (kind == VOICED_KIND_A || kind == VOICED_KIND_B) break;
  }
  if (reg(R_T0) < TASK_ACTOR_SLOTS_COUNT && reg(R_S1) <= 2) {
    reg(R_S2) = actor_in_slot(reg(R_T0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, task_object_sound_tag);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = reg(R_S1) == 2 ? 43 : reg(R_S1) == 1 ? 45 : 44;
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S2) + GAME_ACTOR_KIND_BYTE)));
    reg(R_T0) = 0;
    reg(R_T1) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
    reg(R_T2) = 1;
    KIT_CALL_NOADDR(5, actor_request_sound);
  }
  KIT_FRAME_RETURN();
  KIT_LABEL(0x09b8b5b0);  // phase 1: 52, phase 2: 54
  if (reg(R_S1) == 1 || reg(R_S1) == 2) {
    TASK_CLASS_4_BANK_SOUND(6, reg(R_S1) == 1 ? 52 : 54);
  }
  KIT_FRAME_RETURN();
  KIT_LABEL(0x09b8b654);  // no request
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b8b668 task_class_4_find_zone_point: a0 the owner's position, a1 a 16-byte point, a2 a
// u16 facing. v0 = 1 with the point and facing of the current area's first zone that holds the
// position (bounds exclusive), else 0 with both untouched.
KIT_BODY(task_class_4_find_zone_point) {
  KIT_ENTER(task_class_4_find_zone_point);
  reg(R_V0) = 0;
  {
    const u32 area = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
    const f32 x = psp_load_float(reg(R_A0));
    const f32 z = psp_load_float(reg(R_A0) + 8);
    for (const ZoneArea& a : ZONE_AREAS) {
      if (a.area != area) continue;
      for (u32 k = 0; k < a.count; ++k) {
        const Zone& zone = a.zones[k];
        if (x > zone.x0 && x < zone.x1 && z > zone.z0 && z < zone.z1) {
          task_object_copy_words(reg(R_A1), a.points + 16 * k, 4);
          psp_store_u16(reg(R_A2), psp_load_u16(a.facings + 2 * k));
          reg(R_V0) = 1;
          break;
        }
      }
      break;
    }
  }
  KIT_RETURN();
}

// 0x09b8bb40 task_class_4_pick_spawn_point: a0 owner, a1 a 16-byte point, a2 the index of the
// call in the pass (s16). v0 = 1 with the point of the picked entry of the current area's list,
// else 0. In area 100 a pick skips the list positions the earlier picks of the pass took. The
// loop values live in registers: t0 the list, t1 the point table, t2 the pick, t3 the loop
// index, t4 the passes' count, t5 the exclusion flag; the taken flags lie in the frame (16
// bytes: flag i at +2 i).
constexpr kit::frame_layout TASK_CLASS_4_PICK_SPAWN_POINT_FRAME{16, {}};
KIT_ENTRIES(task_class_4_pick_spawn_point, inner(0x09b8bcfc), inner(0x09b8bd38), inner(0x09b8bd3c),
            inner(0x09b8bd4c), inner(0x09b8bd68), inner(0x09b8bd6c), inner(0x09b8bd74), inner(0x09b8bd84),
            inner(0x09b8bdcc), inner(0x09b8bde8), inner(0x09b8bdec));
KIT_BODY(task_class_4_pick_spawn_point) {
  KIT_BEGIN(task_class_4_pick_spawn_point);
  KIT_FRAME_OPEN(TASK_CLASS_4_PICK_SPAWN_POINT_FRAME);
  reg(R_A2) = kit::sext16(reg(R_A2));
  reg(R_V0) = 0;
  {
    u32 area = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
    if (area != NO_AREA && psp_load_u16(AREA_SIDE_TABLE + 2 * area) != 0 &&
        psp_load_u16(AREA_COUNTERPART_TABLE + 2 * area) != NO_AREA) {
      area = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * area);
    }
    if (reg(R_A2) >= PASS_PICKS) {
      // The pass has two picks; a further index has nowhere to keep its pick.
      area = NO_AREA;
    }
    if (area == SPLIT_AREA) {
      const bool near = psp_load_float(reg(R_A0) + GAME_ACTOR_POSITION_Z) <= SPLIT_Z;
      reg(R_T0) = psp_load_u32(near ? SPLIT_LIST_NEAR : SPLIT_LIST_FAR);
      reg(R_T1) = SPLIT_POINTS;
      reg(R_T5) = 1;
    } else if (area == PAIRED_AREA) {
      reg(R_T0) = psp_load_u32(PAIRED_LISTS + 4 * reg(R_A2));
      reg(R_T1) = PAIRED_POINTS;
      reg(R_T5) = 0;
    } else {
      KIT_FRAME_RETURN();
    }
    const u32 count = kit::sext16(psp_load_u16(reg(R_T0)));
    const u32 seed = kit::srl(psp_load_u16(reg(R_A0) + GAME_ACTOR_ACTION_SEED), reg(R_A2));
    kit::div(seed, kit::sub(count, reg(R_A2)));
    reg(R_T2) = guest_regs.hi;
    s_pass_picks[reg(R_A2)] = static_cast<u16>(reg(R_T2));
  }
  if (reg(R_T5) == 0) goto no_exclusion;
  if (reg(R_A2) == 0) goto copy_point;
  reg(R_T3) = 0;
  KIT_LABEL(0x09b8bcfc);  // the taken flags cleared, eight at a time
  while (kit::add(reg(R_T3), 8) <= reg(R_A2)) {
    for (u32 k = 0; k < 8; ++k) psp_store_u16(reg(R_SP) + 2 * (reg(R_T3) + k), 0);
    reg(R_T3) = kit::add(reg(R_T3), 8);
  }
  KIT_LABEL(0x09b8bd38);  // then one by one
  if (reg(R_T3) < reg(R_A2)) {
    do {
      KIT_LABEL(0x09b8bd3c);
      psp_store_u16(reg(R_SP) + 2 * reg(R_T3), 0);
      reg(R_T3) = kit::add(reg(R_T3), 1);
    } while (reg(R_T3) < reg(R_A2));
  }
  KIT_LABEL(0x09b8bd4c);  // the exclusion
  reg(R_T2) = kit::sext16(s_pass_picks[reg(R_A2)]);
  for (;;) {
    KIT_LABEL(0x09b8bd68);  // one pass over the earlier picks
    reg(R_T4) = 0;
    reg(R_T3) = 0;
    do {
      KIT_LABEL(0x09b8bd6c);
      if (psp_load_u16(reg(R_SP) + 2 * reg(R_T3)) == 0 &&
          kit::as_signed(reg(R_T2)) >= kit::as_signed(kit::sext16(s_pass_picks[reg(R_T3)]))) {
        KIT_LABEL(0x09b8bd74);  // a taken position at or below the pick
        psp_store_u16(reg(R_SP) + 2 * reg(R_T3), 1);
        reg(R_T4) = kit::add(reg(R_T4), 1);
      }
      KIT_LABEL(0x09b8bd84);
      reg(R_T3) = kit::add(reg(R_T3), 1);
    } while (reg(R_T3) < reg(R_A2));
    KIT_LABEL(0x09b8bdcc);  // the pass moved the pick by the positions it passed
    if (reg(R_T4) == 0) break;
    reg(R_T2) = kit::sext16(kit::add(reg(R_T2), reg(R_T4)));
    s_pass_picks[reg(R_A2)] = static_cast<u16>(reg(R_T2));
  }
  goto copy_point;
no_exclusion:
  KIT_LABEL(0x09b8bde8);  // area 94's path: the pick as it is
  reg(R_T2) = kit::sext16(s_pass_picks[reg(R_A2)]);
copy_point:
  KIT_LABEL(0x09b8bdec);
  {
    const u32 entry = kit::sext16(psp_load_u16(kit::add(kit::add(reg(R_T0), 2), kit::mul(2, kit::sext16(reg(R_T2))))));
    const u32 point = kit::add(reg(R_T1), kit::mul(16, entry));
    for (u32 i = 0; i < 16; i += 4) psp_store_float(reg(R_A1) + i, psp_load_float(point + i));
  }
  reg(R_V0) = 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
