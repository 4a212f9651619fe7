// The screen effect prop (kind 36): a short effect fixed on the screen until the run handler's
// 147th call, made of a fading group, twelve pop slots and twenty falling pieces placed relative
// to the camera every frame. Its initialiser, start and run handlers with the groups' updates,
// queue and destructor; the draw is in screen_effect_draw.cpp. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/lobby_task/area_initialisers/area_prop.h"
#include "game_records/eboot/camera.h"
#include "game_records/lobby_task/fall_slot.h"
#include "game_records/lobby_task/fall_slot_entry.h"
#include "game_records/lobby_task/pop_slot.h"
#include "game_records/lobby_task/pop_slot_entry.h"
#include "game_records/lobby_task/screen_effect_prop.h"

namespace game::lobby_task {

namespace {

constexpr u32 POP_COUNT = 12;
constexpr u32 FALL_COUNT = 20;
constexpr u32 LAST_FRAME = 147;
constexpr u32 FADE_FRAME = 20;
constexpr u32 FADE_FULL_FRAME = 30;
constexpr u32 SPIN_FRAME = 40;
constexpr u32 FALL_FRAME = 60;
constexpr u32 PASS = 8;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 FALL_SPIN = std::bit_cast<f32>(0x3D567751u);  // 3 degrees
constexpr f32 POP_SPINS[3] = {std::bit_cast<f32>(0x3D1FA877u), std::bit_cast<f32>(0x3CAB92A7u),
                              std::bit_cast<f32>(0x3C2B92A7u)};

u32 pop(u32 self, u32 i) { return self + SCREEN_EFFECT_PROP_POP_SLOTS + POP_SLOT_SIZE * i; }
u32 fall(u32 self, u32 i) { return self + SCREEN_EFFECT_PROP_FALL_SLOTS + FALL_SLOT_SIZE * i; }
u32 pop_entry(u32 i) { return POP_SLOT_ENTRIES + POP_SLOT_ENTRY_SIZE * i; }
u32 fall_entry(u32 i) { return FALL_SLOT_ENTRIES + FALL_SLOT_ENTRY_SIZE * i; }
u32 counter(u32 self) { return psp_load_u16(self + SCREEN_EFFECT_PROP_COUNTER); }
f32 fl(u32 at) { return psp_load_float(at); }
f32 s16f(u32 at) { return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(at)))); }

// The camera's z axis times K at AT (its fourth word as the camera has it), plus the camera's
// position in x, y and z.
void along_view(u32 at, f32 k) {
  const u32 camera = psp_load_u32(CAMERA_PTR);
  for (u32 j = 0; j < 12; j += 4) psp_store_float(at + j, fl(camera + CAMERA_TO_WORLD_Z_AXIS + j) * k);
  psp_store_u32(at + 12, psp_load_u32(camera + CAMERA_TO_WORLD_Z_AXIS + 12));
  for (u32 j = 0; j < 12; j += 4) psp_store_float(at + j, fl(at + j) + fl(camera + CAMERA_TO_WORLD_ORIGIN + j));
}
void place_anchor(u32 self) { along_view(self + SCREEN_EFFECT_PROP_ANCHOR, -40.0f); }

}  // namespace

// 0x09af9140 area_rec_init_c: a0 record; the start record installed.
KIT_ENTRIES(area_rec_init_c);
KIT_BODY(area_rec_init_c) {
  KIT_BEGIN(area_rec_init_c);
  AREA_LEAF_INIT_OPEN(SCREEN_EFFECT_START_STATE);
  AREA_LEAF_INIT_CLOSE();
  KIT_END();
}

// 0x09af9ea0 screen_effect_queue: a0 record; while the run record is installed, into pass 8 at
// the anchor, kept at depth 0 behind the camera. 32-byte frame: the record's copy +0, s0 (record)
// +16, ra +20.
constexpr kit::frame_layout SCREEN_EFFECT_QUEUE_FRAME{32, {{R_S0, 16}, {R_RA, 20}}};
KIT_ENTRIES(screen_effect_queue);
KIT_BODY(screen_effect_queue) {
  KIT_BEGIN(screen_effect_queue);
  KIT_FRAME_OPEN(SCREEN_EFFECT_QUEUE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(kit::reg(R_SP) + i, psp_load_u32(SCREEN_EFFECT_DRAW_STATE + i));
  kit::reg(R_A0) = kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER;
  kit::reg(R_A1) = kit::reg(R_SP);
  KIT_CALL_NOADDR(1, eboot::member_pointer_differs);
  if (kit::reg(R_V0) == 0) {
    kit::reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    kit::reg(R_A1) = PASS;
    kit::reg(R_A2) = kit::reg(R_S0);
    kit::reg(R_A3) = kit::reg(R_S0) + SCREEN_EFFECT_PROP_ANCHOR;
    kit::reg(R_T0) = 1;
    KIT_CALL_NOADDR(2, eboot::draw_list_insert);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af9f20 screen_effect_start: a0 record; the counter and fade from 0, the pop slots from
// their table, every fall slot drawn anew, the anchor placed, the class's set-up (virtual +24)
// and the run record. 16-byte frame: s0 (record) +0, s1 (slot index) +4, ra +12.
constexpr kit::frame_layout SCREEN_EFFECT_START_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(screen_effect_start, inner(0x09af9f74), inner(0x09af9fe0));
KIT_BODY(screen_effect_start) {
  KIT_BEGIN(screen_effect_start);
  KIT_FRAME_OPEN(SCREEN_EFFECT_START_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S0) + SCREEN_EFFECT_PROP_COUNTER, 0);
  psp_store_u8(kit::reg(R_S0) + SCREEN_EFFECT_PROP_FADE_STATE, 0);
  kit::reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09af9f74);  // the pop-slot loop
    if (kit::reg(R_S1) >= POP_COUNT) break;
    {
      const u32 p = pop(kit::reg(R_S0), kit::reg(R_S1)), e = pop_entry(kit::reg(R_S1));
      psp_store_u8(p + POP_SLOT_STATE, 0);
      psp_store_u16(p + POP_SLOT_START, psp_load_u8(e + POP_SLOT_ENTRY_START));
      psp_store_float(p + POP_SLOT_SCALE, 0.0f);
      psp_store_float(p + POP_SLOT_ANGLE, 0.0f);
      const u32 spin_class = psp_load_u8(e + POP_SLOT_ENTRY_FLAGS) & 0x0F;
      if (spin_class < 3) psp_store_float(p + POP_SLOT_SPIN, POP_SPINS[spin_class]);
      if ((psp_load_u8(e + POP_SLOT_ENTRY_FLAGS) & 0x10) != 0) psp_store_float(p + POP_SLOT_SPIN, fl(p + POP_SLOT_SPIN) * -1.0f);
    }
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
  }
  kit::reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09af9fe0);  // the fall-slot loop
    if (kit::reg(R_S1) >= FALL_COUNT) break;
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_S1);
    KIT_CALL_NOADDR(1, fall_slot_init);
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
  }
  place_anchor(kit::reg(R_S0));
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START));
  AREA_PROP_COPY_HANDLER(3, kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER, SCREEN_EFFECT_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afa0b8 fall_slot_init: a0 record, a1 slot index; a waiting piece with a random angle,
// sideways offset, height 100 to 109 and delay. 16-byte frame: s0 (the slot) +0, s1 (its table
// entry) +4, ra +12.
constexpr kit::frame_layout FRAME_OF_FALL_SLOT_INIT{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(fall_slot_init);
KIT_BODY(fall_slot_init) {
  KIT_BEGIN(fall_slot_init);
  KIT_FRAME_OPEN(FRAME_OF_FALL_SLOT_INIT);
  kit::reg(R_S0) = fall(kit::reg(R_A0), kit::reg(R_A1));
  kit::reg(R_S1) = fall_entry(kit::reg(R_A1));
  psp_store_u8(kit::reg(R_S0) + FALL_SLOT_STATE, 0);
  MANAGED_RANDOM(1);
  psp_store_float(kit::reg(R_S0) + FALL_SLOT_ANGLE, static_cast<f32>(area_prop::roll_mod(kit::reg(R_V0), 360)) / 360.0f * TWO_PI);
  psp_store_float(kit::reg(R_S0) + FALL_SLOT_SPIN, FALL_SPIN);
  MANAGED_RANDOM(2);
  psp_store_float(kit::reg(R_S0) + FALL_SLOT_SIDE,
                  s16f(kit::reg(R_S1) + FALL_SLOT_ENTRY_BASE) + (static_cast<f32>(area_prop::roll_mod(kit::reg(R_V0), 20)) - 10.0f));
  MANAGED_RANDOM(3);
  psp_store_float(kit::reg(R_S0) + FALL_SLOT_HEIGHT, static_cast<f32>(area_prop::roll_mod(kit::reg(R_V0), 10)) + 100.0f);
  MANAGED_RANDOM(4);
  psp_store_u16(kit::reg(R_S0) + FALL_SLOT_DELAY,
                kit::add(area_prop::roll_mod(kit::reg(R_V0), 20), kit::mul(3, kit::sext16(psp_load_u16(kit::reg(R_S1) + FALL_SLOT_ENTRY_STEP)))) &
                    0xFFFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afa238 screen_effect_run: a0 record; one frame on; at frame 147 the prop ends, else the
// three groups step and the anchor follows the camera. 16-byte frame: s0 (record) +0, ra +12.
constexpr kit::frame_layout SCREEN_EFFECT_RUN_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(screen_effect_run);
KIT_BODY(screen_effect_run) {
  KIT_BEGIN(screen_effect_run);
  KIT_FRAME_OPEN(SCREEN_EFFECT_RUN_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S0) + SCREEN_EFFECT_PROP_COUNTER, kit::add(counter(kit::reg(R_S0)), 1) & 0xFFFF);
  if (counter(kit::reg(R_S0)) >= LAST_FRAME) {
    psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_FLAGS, psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_FLAGS) & ~AREA_SUB_RECORD_ALIVE);
  } else {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(1, fade_group_update);
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(2, pop_slots_update);
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(3, fall_slots_update);
    place_anchor(kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afa2f0 fade_group_update: a0 record; shown from frame 20, fading in over ten frames.
KIT_BODY(fade_group_update) {
  KIT_ENTER(fade_group_update);
  const u32 self = kit::reg(R_A0), t = counter(self);
  if (psp_load_u8(self + SCREEN_EFFECT_PROP_FADE_STATE) == 0 && t >= FADE_FRAME)
    psp_store_u8(self + SCREEN_EFFECT_PROP_FADE_STATE, 1);
  if (psp_load_u8(self + SCREEN_EFFECT_PROP_FADE_STATE) == 1) {
    psp_store_float(self + SCREEN_EFFECT_PROP_FADE_ALPHA,
                    t < FADE_FULL_FRAME ? static_cast<f32>(kit::as_signed(kit::sub(t, FADE_FRAME))) * std::bit_cast<f32>(0x3DCCCCCDu)
                                        : 1.0f);
  }
  KIT_RETURN();
}

// 0x09afa368 pop_slots_update: a0 record; each slot shows from its start frame, grows past 1.0,
// settles and from frame 40 spins, placed along the view by its table entry. The slot index
// lives in t0 across the loop head.
KIT_ENTRIES(pop_slots_update, inner(0x09afa3a8));
KIT_BODY(pop_slots_update) {
  KIT_BEGIN(pop_slots_update);
  kit::reg(R_T0) = 0;
  for (;;) {
    KIT_LABEL(0x09afa3a8);  // the slot loop
    if (kit::reg(R_T0) >= POP_COUNT) break;
    {
      const u32 self = kit::reg(R_A0), t = counter(self);
      const u32 p = pop(self, kit::reg(R_T0)), e = pop_entry(kit::reg(R_T0));
      const u32 start = psp_load_u16(p + POP_SLOT_START);
      bool shown = psp_load_u8(p + POP_SLOT_STATE) == 1;
      if (psp_load_u8(p + POP_SLOT_STATE) == 0 && t >= start) {
        psp_store_u8(p + POP_SLOT_STATE, 1);
        shown = true;
      }
      if (shown) {
        if (t <= kit::add(start, 5)) {
          psp_store_float(p + POP_SLOT_SCALE, fl(p + POP_SLOT_SCALE) + std::bit_cast<f32>(0x3E99999Au));
        } else if (t <= kit::add(start, 7)) {
          psp_store_float(p + POP_SLOT_SCALE, fl(p + POP_SLOT_SCALE) - 0.25f);
        } else {
          psp_store_float(p + POP_SLOT_SCALE, 1.0f);
        }
        along_view(p + POP_SLOT_POSITION, s16f(e + POP_SLOT_ENTRY_DEPTH));
        psp_store_float(p + POP_SLOT_POSITION, fl(p + POP_SLOT_POSITION) + s16f(e + POP_SLOT_ENTRY_DX));
        psp_store_float(p + POP_SLOT_POSITION + 4, fl(p + POP_SLOT_POSITION + 4) + s16f(e + POP_SLOT_ENTRY_DY));
        if (t >= SPIN_FRAME) psp_store_float(p + POP_SLOT_ANGLE, fl(p + POP_SLOT_ANGLE) + fl(p + POP_SLOT_SPIN));
      }
    }
    kit::reg(R_T0) = kit::add(kit::reg(R_T0), 1);
  }
  KIT_RETURN();
  KIT_END();
}

// 0x09afa4e8 fall_slots_update: a0 record; from frame 60 each waiting piece counts its delay
// down and starts falling, a falling piece drops 6 a frame while swaying and spinning, and one
// fallen below -100 is drawn anew. 16-byte frame: s0 (record) +0, s1 (slot index) +4, ra +12.
constexpr kit::frame_layout FALL_SLOTS_UPDATE_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(fall_slots_update, inner(0x09afa558));
KIT_BODY(fall_slots_update) {
  KIT_BEGIN(fall_slots_update);
  KIT_FRAME_OPEN(FALL_SLOTS_UPDATE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09afa558);  // the slot loop
    if (kit::reg(R_S1) >= FALL_COUNT) break;
    if (psp_load_u8(fall(kit::reg(R_S0), kit::reg(R_S1)) + FALL_SLOT_STATE) == 0) {
      if (counter(kit::reg(R_S0)) < FALL_FRAME) goto next;
      {
        const u32 q = fall(kit::reg(R_S0), kit::reg(R_S1));
        psp_store_u16(q + FALL_SLOT_DELAY, kit::sub(psp_load_u16(q + FALL_SLOT_DELAY), 1) & 0xFFFF);
        if (psp_load_u16(q + FALL_SLOT_DELAY) != 0) goto next;
        psp_store_u8(q + FALL_SLOT_STATE, 1);
      }
      MANAGED_RANDOM(1);
      psp_store_u16(fall(kit::reg(R_S0), kit::reg(R_S1)) + FALL_SLOT_DELAY, area_prop::roll_mod(kit::reg(R_V0), 10));
    } else if (psp_load_u8(fall(kit::reg(R_S0), kit::reg(R_S1)) + FALL_SLOT_STATE) != 1) {
      goto next;
    }
    {
      const u32 q = fall(kit::reg(R_S0), kit::reg(R_S1));
      psp_store_float(q + FALL_SLOT_HEIGHT, fl(q + FALL_SLOT_HEIGHT) - 6.0f);
      kit::divu(psp_load_u16(q + FALL_SLOT_DELAY), 60);
      const f32 phase = static_cast<f32>(guest_regs.hi) * 6.0f / 360.0f * TWO_PI;
      const f32 sway = eboot::model_math::sin(phase) * 30.0f;
      psp_store_float(q + FALL_SLOT_ANGLE, fl(q + FALL_SLOT_ANGLE) + fl(q + FALL_SLOT_SPIN));
      along_view(q + FALL_SLOT_POSITION, std::bit_cast<f32>(0xC3660000u));
      psp_store_float(q + FALL_SLOT_POSITION, fl(q + FALL_SLOT_POSITION) + (fl(q + FALL_SLOT_SIDE) - sway));
      psp_store_float(q + FALL_SLOT_POSITION + 4, fl(q + FALL_SLOT_POSITION + 4) + fl(q + FALL_SLOT_HEIGHT));
    }
    if (fl(fall(kit::reg(R_S0), kit::reg(R_S1)) + FALL_SLOT_HEIGHT) < -100.0f) {
      kit::reg(R_A0) = kit::reg(R_S0);
      kit::reg(R_A1) = kit::reg(R_S1);
      KIT_CALL_NOADDR(2, fall_slot_init);
    }
    {
      const u32 q = fall(kit::reg(R_S0), kit::reg(R_S1));
      psp_store_u16(q + FALL_SLOT_DELAY, kit::add(psp_load_u16(q + FALL_SLOT_DELAY), 1) & 0xFFFF);
    }
  next:
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afa728 screen_effect_destruct: a0 record or 0 (a1 ignored); v0 = a0.
KIT_BODY(screen_effect_destruct) {
  KIT_ENTER(screen_effect_destruct);
  area_prop::destruct(SCREEN_EFFECT_VTABLE);
  KIT_RETURN();
}

}  // namespace game::lobby_task
