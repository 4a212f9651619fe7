// Commands 23 and 24 of the action script: an area route is armed, then each command 24 resolves
// its current step (an area, or a weighted random table of areas) to the actor's target area and
// runs the route script, passing over steps that name the actor's own area. Runs on the game
// task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/action_script_set.h"
#include "game_records/game_task/weighted_area_entry.h"
#include "game_records/game_task/weighted_area_table.h"

namespace game::game_task {
namespace {

constexpr u32 MOTION_ROUTE_SCRIPT_RUNS = 0x200;  // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 ROUTE_UNARMED = 0xFF;


s32 s8_at(u32 a) { return kit::as_signed(kit::sext8(psp_load_u8(a))); }

}  // namespace

// a0 = actor, a1 = the operands (route list, steps, route script, repeat flag); v0 = a1 + 4. A
// route already armed is left as it stands.
// 0x09abd6c0 action_set_route
KIT_BODY(action_set_route) {
  KIT_ENTER(action_set_route);
  const u32 actor = kit::reg(R_A0), op = kit::reg(R_A1);
  if (psp_load_u8(actor + GAME_ACTOR_ROUTE_STEPS) == ROUTE_UNARMED) {
    psp_store_u8(actor + GAME_ACTOR_ROUTE_LIST, psp_load_u8(op));
    psp_store_u8(actor + GAME_ACTOR_ROUTE_STEPS, psp_load_u8(op + 1));
    psp_store_u8(actor + GAME_ACTOR_ROUTE_SCRIPT_INDEX, psp_load_u8(op + 2));
    psp_store_u8(actor + GAME_ACTOR_JUMP_RESTARTS, psp_load_u8(op + 3));
    psp_store_u8(actor + GAME_ACTOR_ROUTE_STEP, 0);
    // A route of no steps stays unarmed.
    if (psp_load_u8(actor + GAME_ACTOR_ROUTE_STEPS) == 0) psp_store_u8(actor + GAME_ACTOR_ROUTE_STEPS, ROUTE_UNARMED);
  }
  kit::reg(R_V0) = op + 4;
  KIT_RETURN();
}

// a0 = actor, a1 = the position after the code; v0 = the route script's first command, or a1 when
// no route is armed or the route ends here. The actor in s0, a1 in s1 and, across the walk, the
// number of wraps to step 0 in s2.
// 0x09abd718 action_follow_route
constexpr kit::frame_layout ACTION_FOLLOW_ROUTE_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(action_follow_route, inner(0x09abd764), resume(0x09abd95c));
KIT_BODY(action_follow_route) {
  KIT_BEGIN(action_follow_route);
  KIT_FRAME_OPEN(ACTION_FOLLOW_ROUTE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_V0) = kit::reg(R_S1);
  if (psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_ROUTE_STEPS) == ROUTE_UNARMED) goto end;
  psp_store_u32(kit::reg(R_S0) + GAME_ACTOR_MOTION_FLAGS,
                psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) | MOTION_ROUTE_SCRIPT_RUNS);
  psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_PREVIOUS_AREA, AREA_NONE);
  kit::reg(R_S2) = 0;
  KIT_LABEL(0x09abd764);  // the walk over the steps
  for (;;) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_ROUTE_LIST);
    KIT_CALL_NOADDR(1, script_set_route_list);
    kit::reg(R_V1) = psp_load_u16(kit::reg(R_V0) + 2 * static_cast<u32>(s8_at(kit::reg(R_S0) + GAME_ACTOR_ROUTE_STEP)));
    // 0xFFFF names no area: a target like any other, never an index into the weighted tables.
    if (kit::reg(R_V1) >= WEIGHTED_AREA_TABLE_ROUTE_STEP_FIRST && kit::reg(R_V1) != AREA_NONE) {
      const u32 tables = psp_load_u32(psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_SCRIPT_SET) + ACTION_SCRIPT_SET_WEIGHTED_AREAS);
      kit::reg(R_A0) = kit::reg(R_S0);
      kit::reg(R_A1) = psp_load_u32(tables + 4 * (kit::reg(R_V1) - WEIGHTED_AREA_TABLE_ROUTE_STEP_FIRST));
      KIT_CALL_NOADDR(2, route_weighted_pick);
      kit::reg(R_V1) = psp_load_u16(kit::reg(R_V0));
    }
    psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_ROUTE_TARGET_AREA, area_id_remap(kit::reg(R_V1)));
    if (psp_load_u16(kit::reg(R_S0) + GAME_ACTOR_ROUTE_TARGET_AREA) != psp_load_u16(kit::reg(R_S0) + GAME_ACTOR_AREA)) {
      psp_store_u32(kit::reg(R_S0) + GAME_ACTOR_ROUTE_RETURN, kit::reg(R_S1));
      kit::reg(R_A0) = kit::reg(R_S0);
      kit::reg(R_A1) = psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_ROUTE_SCRIPT_INDEX);
      goto route_script;
    }
    // The step names the actor's own area: on to the next one.
    psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_ROUTE_STEP, kit::add(psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_ROUTE_STEP), 1));
    if (s8_at(kit::reg(R_S0) + GAME_ACTOR_ROUTE_STEP) < s8_at(kit::reg(R_S0) + GAME_ACTOR_ROUTE_STEPS)) continue;
    kit::reg(R_V0) = kit::reg(R_S1);
    if (psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_JUMP_RESTARTS) == 0) {
      psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_ROUTE_STEP, ROUTE_UNARMED);
      psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_ROUTE_STEPS, ROUTE_UNARMED);
      goto end;
    }
    psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_ROUTE_STEP, 0);
    // A repeating route whose every step is the actor's own area would walk for ever: after
    // one further pass the command gives up for this run and the script goes on after it.
    kit::reg(R_S2) = kit::reg(R_S2) + 1;
    if (kit::reg(R_S2) >= 2) goto end;
  }
route_script:
  KIT_CALL(0x09abd954, script_set_route_script);  // returns into the common end 0x09abd95c
end:
  KIT_FRAME_RETURN();
  KIT_END();
}

// a0 = actor, a1 = a WeightedAreaTable; v0 = the chosen entry's area id address, or the address
// after the last entry when none is chosen. A leaf: the seed's low 5 bits in t0, the entries
// left in t1, the 8-bit running sum in t2 and the entry in v1.
// 0x09abd9a8 route_weighted_pick
KIT_ENTRIES(route_weighted_pick, inner(0x09abd9d0), inner(0x09abda18), inner(0x09abda1c));
KIT_BODY(route_weighted_pick) {
  KIT_BEGIN(route_weighted_pick);
  kit::reg(R_T0) = psp_load_u16(kit::reg(R_A0) + GAME_ACTOR_ACTION_SEED) & 31;
  kit::reg(R_T1) = psp_load_u16(kit::reg(R_A1) + WEIGHTED_AREA_TABLE_COUNT);
  kit::reg(R_T2) = 0;
  kit::reg(R_V1) = kit::reg(R_A1) + WEIGHTED_AREA_TABLE_ENTRIES;
  KIT_LABEL(0x09abd9d0);  // the entries in order
  for (; kit::reg(R_T1) != 0; kit::reg(R_T1) = kit::reg(R_T1) - 1, kit::reg(R_V1) = kit::reg(R_V1) + WEIGHTED_AREA_ENTRY_SIZE) {
    const u32 weight = psp_load_u8(kit::reg(R_V1) + WEIGHTED_AREA_ENTRY_WEIGHT);
    if (weight == WEIGHTED_AREA_ENTRY_NEVER) continue;
    if (weight == WEIGHTED_AREA_ENTRY_ALWAYS) goto chosen;
    kit::reg(R_T2) = (kit::reg(R_T2) + weight) & 0xFF;
    if (kit::reg(R_T0) < kit::reg(R_T2)) goto chosen;
  }
  kit::reg(R_V0) = kit::reg(R_V1);
  goto done;
chosen:
  KIT_LABEL(0x09abda18);
  kit::reg(R_V0) = kit::reg(R_V1) + WEIGHTED_AREA_ENTRY_AREA;
done:
  KIT_LABEL(0x09abda1c);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
