// A small map for the area commands' tests: the per-kind adjacency and range lists that the real
// area-table lookups read (one default key, one game mode), the area-id forms (every id its own,
// the plain variant current unless a test makes an alternate) and the areas' map rectangles.
#pragma once

#include <initializer_list>

#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"

class AreaWorldTest : public TaskCoreTest {
 protected:
  static constexpr u32 ACTOR = 0x08C00000, KIND = 7, MODE = 1;
  static constexpr u32 GAME_STATE = 0x08C10000, MANAGER = 0x08C11000, MAP = 3;
  static constexpr u32 ROOT = 0x08C20000, KEYS = 0x08C21000, AREAS = 0x08C22000, LISTS = 0x08C24000;
  static constexpr u32 RANGE_ROOT = 0x08C30000, RANGE = 0x08C31000;

  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u8(GAME_STATE + 0x6AF10, MODE);
    kind(348, ROOT);
    psp_store_u32(ROOT + 4 * MODE, KEYS);
    psp_store_u32(KEYS, 0xFFFFFFFF);  // the default key: every actor
    psp_store_u32(KEYS + 4, AREAS);
    psp_store_u16(AREAS, 0xFFFF);     // no area listed yet, and no default list
    kind(452, RANGE_ROOT);
    psp_store_u32(RANGE_ROOT + 4 * MODE, RANGE);
    in_range({});
    psp_store_u32(AREA_MANAGER_PTR, MANAGER);
    psp_store_u32(MANAGER + AREA_MANAGER_ZONE_SET, MAP);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * MAP, 0xFFFF);  // the plain variant
    for (u32 id = 0; id < 267; ++id) psp_store_u16(AREA_COUNTERPART_TABLE + 2 * id, 0xFFFF);
  }
  static void kind(u32 field, u32 value) { psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + field, value); }
  // The adjacent areas of `area` (at most 8 are read; shorter lists end with 0xFFFF).
  void adjacent(u32 area, std::initializer_list<u32> ids) {
    const u32 list = LISTS + 32 * area_count;
    u32 i = 0;
    for (const u32 id : ids) psp_store_u16(list + 2 * i++, id);
    if (i < 16) psp_store_u16(list + 2 * i, 0xFFFF);
    psp_store_u16(AREAS + 8 * area_count, area);
    psp_store_u32(AREAS + 8 * area_count + 4, list);
    ++area_count;
    psp_store_u16(AREAS + 8 * area_count, 0xFFFF);
    psp_store_u32(AREAS + 8 * area_count + 4, 0);
  }
  static void in_range(std::initializer_list<u32> ids) {
    u32 i = 0;
    for (const u32 id : ids) psp_store_u16(RANGE + 2 * i++, id);
    psp_store_u16(RANGE + 2 * i, 0xFFFF);
  }
  // `alt` is the alternate form of `base`, and the alternate variant is not current.
  static void alternate(u32 alt, u32 base) {
    psp_store_u16(AREA_SIDE_TABLE + 2 * alt, 1);
    psp_store_u16(AREA_COUNTERPART_TABLE + 2 * alt, base);
    psp_store_u16(AREA_COUNTERPART_TABLE + 2 * base, alt);
  }
  static void rect(u32 area, f32 x, f32 z, f32 ex, f32 ez) {
    psp_store_float(AREA_RECTS + 32 * area, x);
    psp_store_float(AREA_RECTS + 32 * area + 4, z);
    psp_store_float(AREA_RECTS + 32 * area + 16, ex);
    psp_store_float(AREA_RECTS + 32 * area + 20, ez);
  }
  static void own_area(u32 area) { psp_store_u16(ACTOR + GAME_ACTOR_AREA, area); }

  u32 area_count = 0;
};
