// The area point pool: 20 points in the area manager, each a cylinder with a weighted draw
// table, uses and a life timer, listed in the order they were added; adding with eviction,
// removing, the accessors, aging once per pass with markers, and the actors' queries.
// Game thread only.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_access.h"
#include "game_records/eboot/work_area.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_point.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"

namespace game::eboot {
namespace {

using quest::load_s8;

constexpr u32 SKILL_EXTRA_USE = 176;
constexpr u32 MARKER_KIND = 21;
constexpr u32 MARKER_PERIOD_MASK = 63;
constexpr u32 SCALE_RAMP_FRAMES = 900;
constexpr f32 MARKER_HEIGHT = 20.0f;
constexpr f32 CYLINDER_BELOW = 200.0f;
constexpr f32 CYLINDER_ABOVE = 100.0f;

u32 point(u32 slot) { return psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_POINTS + AREA_POINT_SIZE * slot; }
u32 listed(u32 p) { return load_s8(ACTIVE_POINTS + p); }
u32 point_count(u32 context) { return load_s8(context + QUEST_CONTEXT_POINT_COUNT); }

}  // namespace

// 0x0886ca74 area_points_reset: every slot free, the list all 0xFF, no active point;
// 0x0886ca98 is the slot loop, v1 the slot there.
KIT_ENTRIES(area_points_reset, inner(0x0886ca98));
KIT_BODY(area_points_reset) {
  KIT_BEGIN(area_points_reset);
  psp_store_u8(reg(R_A0) + QUEST_CONTEXT_POINT_COUNT, 0);
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0886ca98);
    if (reg(R_V1) >= AREA_POINT_SLOTS) break;
    psp_store_u16(point(reg(R_V1)) + AREA_POINT_DRAW_TABLE, AREA_POINT_FREE);
    psp_store_u8(ACTIVE_POINTS + reg(R_V1), 0xFF);
    reg(R_V1) += 1;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x0886cc24 area_point_add: room is made, the first free slot takes the template a1 (its
// position from a2 when given); a kind-2 point gets the local player's bonus uses. v0 the slot,
// -1 when none is free. s0 context, s1 template, s2 position, s3 slot, s4 character, s5 bonus;
// 0x0886cc64 is the free-slot search. 32-byte frame: ra +28, s5 +20, s4 +16, s3 +12, s2 +8,
// s1 +4, s0 +0.
constexpr kit::frame_layout FRAME_OF_AREA_POINT_ADD{
    32, {{R_RA, 28}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(area_point_add, inner(0x0886cc64));
KIT_BODY(area_point_add) {
  KIT_BEGIN(area_point_add);
  KIT_FRAME_OPEN(FRAME_OF_AREA_POINT_ADD);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  KIT_CALL_NOADDR(1, area_points_make_room);
  reg(R_S3) = 0;
  for (;;) {
    KIT_LABEL(0x0886cc64);
    if (reg(R_S3) >= AREA_POINT_SLOTS) {
      reg(R_V0) = 0xFFFFFFFF;
      goto done;
    }
    if (psp_load_u16(point(reg(R_S3)) + AREA_POINT_DRAW_TABLE) == AREA_POINT_FREE) break;
    reg(R_S3) += 1;
  }
  {
    const u32 p = point(reg(R_S3));
    const u32 from = reg(R_S2) != 0 ? reg(R_S2) : reg(R_S1);
    psp_store_float(p + AREA_POINT_POSITION, psp_load_float(from));
    psp_store_float(p + (AREA_POINT_POSITION + 4), psp_load_float(from + 4));
    psp_store_float(p + (AREA_POINT_POSITION + 8), psp_load_float(from + 8));
    psp_store_float(p + AREA_POINT_RADIUS, psp_load_float(reg(R_S1) + AREA_POINT_RADIUS));
    for (const u32 field : {AREA_POINT_DRAW_TABLE, AREA_POINT_USES, AREA_POINT_KIND, AREA_POINT_AREA}) {
      psp_store_u16(p + field, psp_load_u16(reg(R_S1) + field));
    }
    psp_store_u8(p + AREA_POINT_FLAGS, psp_load_u8(reg(R_S1) + AREA_POINT_FLAGS));
    psp_store_u16(p + AREA_POINT_TIMER, psp_load_u16(reg(R_S1) + AREA_POINT_TIMER));
  }
  if (psp_load_u16(point(reg(R_S3)) + AREA_POINT_KIND) == AREA_POINT_KIND_BONUS_USES) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = quest::local_player();
    KIT_CALL_NOADDR(2, player_table_get);
    reg(R_S4) = reg(R_V0);
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = SKILL_EXTRA_USE;
    KIT_CALL_NOADDR(3, player_skill_list_contains);
    if (reg(R_V0) != 0) psp_store_u16(point(reg(R_S3)) + AREA_POINT_USES, psp_load_u16(point(reg(R_S3)) + AREA_POINT_USES) + 1);
    reg(R_S5) = 0;
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(4, player_save_list_contains);
    if (reg(R_V0) != 0) {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(5, random16);
      if ((reg(R_V0) & 1) == 0) reg(R_S5) = 1;
    }
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(6, player_save_list_contains);
    if (reg(R_V0) != 0) {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(7, random16);
      if ((reg(R_V0) & 3) == 0) reg(R_S5) = 1;
    }
    if (reg(R_S5) == 1) psp_store_u16(point(reg(R_S3)) + AREA_POINT_USES, psp_load_u16(point(reg(R_S3)) + AREA_POINT_USES) + 1);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(8, area_point_list_push);
  reg(R_V0) = reg(R_S3);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886cdf8 area_manager_get: the uses left of point a1.
KIT_BODY(area_manager_get) {
  KIT_ENTER(area_manager_get);
  reg(R_V0) = psp_load_u16(point(reg(R_A1)) + AREA_POINT_USES);
  KIT_RETURN();
}

// 0x0886ce10 area_point_remove: slot a1 freed and taken off the list; -1 does nothing.
KIT_BODY(area_point_remove) {
  KIT_ENTER(area_point_remove);
  if (reg(R_A1) == 0xFFFFFFFF) KIT_RETURN();
  psp_store_u16(point(reg(R_A1)) + AREA_POINT_DRAW_TABLE, AREA_POINT_FREE);
  reg(R_A1) = kit::sext8(reg(R_A1));
  KIT_TAIL(area_point_list_remove_slot);
}

// 0x0886ce4c area_point_set_position: point a1 moves to the three floats at a2.
KIT_BODY(area_point_set_position) {
  KIT_ENTER(area_point_set_position);
  const u32 p = point(reg(R_A1));
  psp_store_float(p + AREA_POINT_POSITION, psp_load_float(reg(R_A2)));
  psp_store_float(p + (AREA_POINT_POSITION + 4), psp_load_float(reg(R_A2) + 4));
  psp_store_float(p + (AREA_POINT_POSITION + 8), psp_load_float(reg(R_A2) + 8));
  KIT_RETURN();
}

// 0x0886ce90 area_point_set_area.
KIT_BODY(area_point_set_area) {
  KIT_ENTER(area_point_set_area);
  psp_store_u16(point(reg(R_A1)) + AREA_POINT_AREA, reg(R_A2));
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x0886d024 area_points_make_room: with 20 active points, the first unprotected one in list
// order goes (the last listed when the first 19 are protected). v1 the list position;
// 0x0886d058 the search, 0x0886d084 the removal, 0x0886d0a4 the exit. 16-byte frame: ra +12.
KIT_ENTRIES(area_points_make_room, inner(0x0886d058), inner(0x0886d084), inner(0x0886d0a4));
KIT_BODY(area_points_make_room) {
  KIT_BEGIN(area_points_make_room);
  KIT_FRAME_OPEN(FRAME16_RA);
  if (kit::slt(point_count(reg(R_A0)), AREA_POINT_SLOTS)) goto done;
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0886d058);
    if (!kit::slt(reg(R_V1), point_count(reg(R_A0)) - 1)) break;
    if ((psp_load_u8(point(listed(reg(R_V1))) + AREA_POINT_FLAGS) & AREA_POINT_PROTECTED) == 0) break;
    reg(R_V1) += 1;
  }
  KIT_LABEL(0x0886d084);
  reg(R_A1) = listed(reg(R_V1));
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(1, area_point_remove);
done:
  KIT_LABEL(0x0886d0a4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886d0ac area_point_list_remove_at: list position a1 closes up, the count being read anew
// on every pass; 0x0886d0d0 is the loop, a1 the position there.
KIT_ENTRIES(area_point_list_remove_at, inner(0x0886d0d0));
KIT_BODY(area_point_list_remove_at) {
  KIT_BEGIN(area_point_list_remove_at);
  reg(R_A1) = kit::sext8(reg(R_A1));
  for (;;) {
    KIT_LABEL(0x0886d0d0);
    if (!kit::slt(reg(R_A1), point_count(reg(R_A0)) - 1)) break;
    psp_store_u8(ACTIVE_POINTS + reg(R_A1), psp_load_u8(ACTIVE_POINTS + reg(R_A1) + 1));
    reg(R_A1) += 1;
  }
  psp_store_u8(ACTIVE_POINTS + reg(R_A1), 0xFF);
  psp_store_u8(reg(R_A0) + QUEST_CONTEXT_POINT_COUNT, psp_load_u8(reg(R_A0) + QUEST_CONTEXT_POINT_COUNT) - 1);
  KIT_RETURN();
  KIT_END();
}

// 0x0886d114 area_point_list_remove_slot: the first list position holding slot a1 closes up.
// v1 the position; 0x0886d134 the search, 0x0886d160 the exit. 16-byte frame: ra +12.
KIT_ENTRIES(area_point_list_remove_slot, inner(0x0886d134), inner(0x0886d160));
KIT_BODY(area_point_list_remove_slot) {
  KIT_BEGIN(area_point_list_remove_slot);
  KIT_FRAME_OPEN(FRAME16_RA);
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0886d134);
    if (!kit::slt(reg(R_V1), point_count(reg(R_A0)))) goto done;
    if (listed(reg(R_V1)) == kit::sext8(reg(R_A1))) break;
    reg(R_V1) += 1;
  }
  reg(R_A1) = reg(R_V1);
  KIT_CALL_NOADDR(1, area_point_list_remove_at);
done:
  KIT_LABEL(0x0886d160);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886d168 area_points_clear_unprotected: the listed actors give their points back, then
// every unprotected active point goes, walking the list from its end. s0 context, s1 index;
// 0x0886d188 the actor loop, 0x0886d1f8 the list walk, 0x0886d234 the exit.
// 16-byte frame: ra +12, s1 +8, s0 +4.
constexpr kit::frame_layout AREA_POINTS_CLEAR_UNPROTECTED_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(area_points_clear_unprotected, inner(0x0886d188), inner(0x0886d1f8), inner(0x0886d234));
KIT_BODY(area_points_clear_unprotected) {
  KIT_BEGIN(area_points_clear_unprotected);
  KIT_FRAME_OPEN(AREA_POINTS_CLEAR_UNPROTECTED_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x0886d188);
    if (reg(R_S1) >= TASK_ACTOR_SLOTS_COUNT) break;
    reg(R_A0) = psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_S1));
    if (reg(R_A0) != 0 && load_s8(reg(R_A0) + GAME_ACTOR_POINT_HANDLE) != 0xFFFFFFFF) {
      KIT_CALL_NOADDR(1, game_task::actor_area_point_release);
    }
    reg(R_S1) += 1;
  }
  reg(R_S1) = point_count(reg(R_S0)) - 1;
  for (;;) {
    KIT_LABEL(0x0886d1f8);
    if (kit::slt(reg(R_S1), 0)) break;
    if ((psp_load_u8(point(listed(reg(R_S1))) + AREA_POINT_FLAGS) & AREA_POINT_PROTECTED) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = listed(reg(R_S1));
      KIT_CALL_NOADDR(2, area_point_remove);
    }
    reg(R_S1) -= 1;
  }
  KIT_LABEL(0x0886d234);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886d248 area_point_list_push: slot a1 at the list's end (no bound).
KIT_BODY(area_point_list_push) {
  KIT_ENTER(area_point_list_push);
  psp_store_u8(ACTIVE_POINTS + point_count(reg(R_A0)), reg(R_A1));
  psp_store_u8(reg(R_A0) + QUEST_CONTEXT_POINT_COUNT, psp_load_u8(reg(R_A0) + QUEST_CONTEXT_POINT_COUNT) + 1);
  KIT_RETURN();
}

// 0x0886cadc area_points_update: points with a timer age by one frame; they go when the timer
// runs out or their uses are gone, and show a marker every 64 frames while they live. s0
// context, s1 list position, s2 the point; 0x0886cb08 the list loop, 0x0886cc0c the next
// position. 48-byte frame: marker position +16, s0 +32, s1 +36, s2 +40, ra +44.
constexpr kit::frame_layout AREA_POINTS_UPDATE_FRAME{48, {{R_RA, 44}, {R_S2, 40}, {R_S1, 36}, {R_S0, 32}}};
KIT_ENTRIES(area_points_update, inner(0x0886cb08), inner(0x0886cc0c));
KIT_BODY(area_points_update) {
  KIT_BEGIN(area_points_update);
  KIT_FRAME_OPEN(AREA_POINTS_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x0886cb08);
    if (!kit::slt(reg(R_S1), point_count(reg(R_S0)))) break;
    reg(R_S2) = point(listed(reg(R_S1)));
    if (psp_load_u16(reg(R_S2) + AREA_POINT_DRAW_TABLE) == AREA_POINT_FREE || psp_load_u16(reg(R_S2) + AREA_POINT_TIMER) == 0) goto next;
    if (psp_load_u16(reg(R_S2) + AREA_POINT_USES) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = listed(reg(R_S1));
      KIT_CALL_NOADDR(1, area_point_remove);
      goto next;
    }
    psp_store_u16(reg(R_S2) + AREA_POINT_TIMER, psp_load_u16(reg(R_S2) + AREA_POINT_TIMER) - 1);
    {
      const u32 t = quest::load_s16(reg(R_S2) + AREA_POINT_TIMER);
      if (!kit::slt(0, t)) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = listed(reg(R_S1));
        KIT_CALL_NOADDR(2, area_point_remove);
        goto next;
      }
      if ((t & MARKER_PERIOD_MASK) != 0) goto next;
      guest_regs.f[12] = kit::slt(t, SCALE_RAMP_FRAMES)
                             ? static_cast<f32>(static_cast<s32>(t)) / 900.0f * 0.3f + 0.2f
                             : 0.5f;
    }
    psp_store_float(reg(R_SP) + 16, psp_load_float(reg(R_S2) + AREA_POINT_POSITION));
    psp_store_float(reg(R_SP) + 20, psp_load_float(reg(R_S2) + (AREA_POINT_POSITION + 4)) + MARKER_HEIGHT);
    psp_store_float(reg(R_SP) + 24, psp_load_float(reg(R_S2) + (AREA_POINT_POSITION + 8)));
    reg(R_A0) = reg(R_SP) + 16;
    reg(R_A1) = MARKER_KIND;
    KIT_CALL_NOADDR(3, game_sub::spawn_class0d_at_position);
  next:
    KIT_LABEL(0x0886cc0c);
    reg(R_S1) += 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886cea8 area_point_find_for_actor: the first point (in slot order) of the actor's area
// whose cylinder (200 below to 100 above, the radius around) holds the actor; 0 when none.
// 0x0886cecc is the slot loop, v1 the slot there.
KIT_ENTRIES(area_point_find_for_actor, inner(0x0886cecc));
KIT_BODY(area_point_find_for_actor) {
  KIT_BEGIN(area_point_find_for_actor);
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0886cecc);
    if (reg(R_V1) >= AREA_POINT_SLOTS) break;
    const u32 p = point(reg(R_V1));
    if (psp_load_u16(p + AREA_POINT_DRAW_TABLE) != AREA_POINT_FREE && psp_load_u16(p + AREA_POINT_AREA) == psp_load_u16(reg(R_A1) + GAME_ACTOR_AREA)) {
      const f32 y = psp_load_float(reg(R_A1) + GAME_ACTOR_POSITION_Y);
      const f32 height = psp_load_float(p + (AREA_POINT_POSITION + 4));
      const f32 dx = psp_load_float(reg(R_A1) + GAME_ACTOR_POSITION) - psp_load_float(p + AREA_POINT_POSITION);
      const f32 dz = psp_load_float(reg(R_A1) + GAME_ACTOR_POSITION_Z) - psp_load_float(p + (AREA_POINT_POSITION + 8));
      const f32 radius = psp_load_float(p + AREA_POINT_RADIUS);
      // Comparisons with NaN are false: such a point is skipped.
      if (height - CYLINDER_BELOW <= y && y < height + CYLINDER_ABOVE && dx * dx + dz * dz <= radius * radius) {
        reg(R_V0) = p;
        KIT_RETURN();
      }
    }
    reg(R_V1) += 1;
  }
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x0886cf78 area_point_kind_at_actor: the kind of the point the actor stands in, 0xFFFF for
// none. 16-byte frame: ra +12.
KIT_BODY(area_point_kind_at_actor) {
  KIT_BEGIN(area_point_kind_at_actor);
  KIT_FRAME_OPEN(FRAME16_RA);
  KIT_CALL_NOADDR(1, area_point_find_for_actor);
  reg(R_V0) = reg(R_V0) != 0 ? psp_load_u16(reg(R_V0) + AREA_POINT_KIND) : 0xFFFF;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886cfa0 area_point_take_at_actor: one use of the actor's point draws a value from its
// table: 0 outside every point, 0xFFFE when the uses are gone. s0 the point.
// 16-byte frame: ra +12, s0 +8.
constexpr kit::frame_layout FRAME_OF_AREA_POINT_TAKE_AT_ACTOR{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(area_point_take_at_actor) {
  KIT_BEGIN(area_point_take_at_actor);
  KIT_FRAME_OPEN(FRAME_OF_AREA_POINT_TAKE_AT_ACTOR);
  KIT_CALL_NOADDR(1, area_point_find_for_actor);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) == 0) goto done;
  if (psp_load_u16(reg(R_S0) + AREA_POINT_USES) == 0) {
    reg(R_V0) = 0xFFFE;
    goto done;
  }
  reg(R_A1) = psp_load_u16(reg(R_S0) + AREA_POINT_DRAW_TABLE) & 0x7FFF;
  KIT_CALL_NOADDR(2, weighted_table_draw_by_id);
  if (psp_load_u16(reg(R_S0) + AREA_POINT_USES) != AREA_POINT_UNLIMITED_USES) {
    psp_store_u16(reg(R_S0) + AREA_POINT_USES, psp_load_u16(reg(R_S0) + AREA_POINT_USES) - 1);
  }
  reg(R_V0) &= 0xFFFF;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886d26c weighted_table_draw_by_id: a draw from draw table a1 of the resident sub-overlay.
KIT_BODY(weighted_table_draw_by_id) {
  KIT_ENTER(weighted_table_draw_by_id);
  reg(R_A0) = psp_load_u32(DRAW_TABLES + 4 * (reg(R_A1) & 0xFFFF));
  reg(R_A1) = 0;
  KIT_TAIL(weighted_table_draw);
}

}  // namespace game::eboot
