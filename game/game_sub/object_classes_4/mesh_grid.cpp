// The mesh grid (area record kind 17): its initialiser, the draw of the visible cells, the
// queueing, the start, the update that follows the player and the destructor. Only with the CPU
// token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/area_leaf_start.h"
#include "game/game_sub/object_classes_4/mesh_grid.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_sub {

namespace {

namespace mm = eboot::model_math;

constexpr f32 FULL_TURN_RADIANS = std::bit_cast<f32>(0x40C90FDBu);

// The draw's 96-byte frame: the cell's matrix at +0, the cell point P at +64, s0 (record) +80,
// s1 (row) +84, s2 (column) +88, ra +92.
constexpr u32 DRAW_FRAME = 96;
constexpr u32 DRAW_POINT = 64;

u32 grid(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }
u32 columns(u32 g) { return kit::sext16(psp_load_u16(g + AREA_MESH_GRID_PLACEMENT_COLUMNS)); }
u32 rows(u32 g) { return kit::sext16(psp_load_u16(g + AREA_MESH_GRID_PLACEMENT_ROWS)); }
u32 cell_index() { return kit::add(kit::mul(kit::reg(R_S1), columns(grid(kit::reg(R_S0)))), kit::reg(R_S2)); }
u32 cell_byte() { return psp_load_u8(kit::add(psp_load_u32(grid(kit::reg(R_S0)) + AREA_MESH_GRID_PLACEMENT_CELLS), cell_index())); }

// The cell's matrix: unturned, or turned about y by its entry of the turn table, at P on the
// ground.
void cell_matrix(u32 sp) {
  const u32 g = grid(kit::reg(R_S0));
  mm::mat4 m = mm::identity();
  const u32 turns = psp_load_u32(g + AREA_MESH_GRID_PLACEMENT_TURNS);
  if (turns != 0) {
    const f32 a = static_cast<f32>(psp_load_u16(kit::add(turns, 2 * cell_index())));
    const f32 theta = 360.0f * a / 65536.0f / 360.0f * FULL_TURN_RADIANS;
    const f32 c = mm::cos(theta), s = mm::sin(theta);
    m.at(0, 0) = c;
    m.at(0, 2) = -s;
    m.at(2, 0) = s;
    m.at(2, 2) = c;
  }
  m.at(3, 0) = psp_load_float(sp + DRAW_POINT);
  m.at(3, 1) = 0.0f;
  m.at(3, 2) = psp_load_float(sp + DRAW_POINT + 8);
  mm::store(sp, m);
}

}  // namespace

// 0x09cc3800 area_mesh_grid_init: a0 record, a1 kept, a2 the grid record.
KIT_ENTRIES(area_mesh_grid_init);
KIT_BODY(area_mesh_grid_init) {
  KIT_BEGIN(area_mesh_grid_init);
  AREA_LEAF_INIT_OPEN(MESH_GRID_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_MESH_GRID_CREATOR_WORD, kit::reg(R_S1));
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S2));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc38a0 area_mesh_grid_draw: a0 record; row by row (s1) and cell by cell (s2) from the grid's
// corner, each filled cell the camera can see within the draw distance, with its group (the low
// four bits of its byte). Entries: 0x09cc3940 a row's start, 0x09cc3958 a cell, 0x09cc3ad0 a
// row's end, 0x09cc3af8 the return.
constexpr kit::frame_layout FRAME_OF_AREA_MESH_GRID_DRAW{DRAW_FRAME, {{R_S0, 80}, {R_S1, 84}, {R_S2, 88}, {R_RA, 92}}};
KIT_ENTRIES(area_mesh_grid_draw, inner(0x09cc3940), inner(0x09cc3958), inner(0x09cc3ad0), inner(0x09cc3af8));
KIT_BODY(area_mesh_grid_draw) {
  KIT_BEGIN(area_mesh_grid_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_MESH_GRID_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_float(kit::reg(R_SP) + DRAW_POINT, 0.0f);
  psp_store_float(kit::reg(R_SP) + DRAW_POINT + 4, 0.0f);
  psp_store_u32(kit::reg(R_SP) + DRAW_POINT + 8, psp_load_u32(grid(kit::reg(R_S0)) + AREA_MESH_GRID_PLACEMENT_Z0));
  psp_store_float(kit::reg(R_SP) + DRAW_POINT + 12, 0.0f);
  if (kit::slt(rows(grid(kit::reg(R_S0))), 1) != 0) goto done;
  kit::reg(R_S1) = 0;
row:
  KIT_LABEL(0x09cc3940);
  psp_store_u32(kit::reg(R_SP) + DRAW_POINT, psp_load_u32(grid(kit::reg(R_S0)) + AREA_MESH_GRID_PLACEMENT_X0));
  kit::reg(R_S2) = 0;
  if (kit::slt(columns(grid(kit::reg(R_S0))), 1) != 0) goto row_end;
cell:
  KIT_LABEL(0x09cc3958);
  if (cell_byte() != AREA_MESH_GRID_EMPTY) {
    kit::reg(R_A0) = psp_load_u32(CAMERA_PTR);
    kit::reg(R_A1) = kit::reg(R_SP) + DRAW_POINT;
    guest_regs.f[12] = psp_load_float(grid(kit::reg(R_S0)) + AREA_MESH_GRID_PLACEMENT_RADIUS);
    guest_regs.f[13] = -psp_load_float(grid(kit::reg(R_S0)) + AREA_MESH_GRID_PLACEMENT_DISTANCE);
    KIT_CALL_NOADDR(1, eboot::camera_sphere_visible_far);
    if (kit::reg(R_V0) != 0) {
      cell_matrix(kit::reg(R_SP));
      kit::reg(R_A0) = kit::reg(R_SP);
      kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
      KIT_CALL_NOADDR(2, eboot::world_matrix_scaled_load);
      kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
      kit::reg(R_A1) = 0;
      kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
      kit::reg(R_A3) = cell_byte() & 0x0F;
      KIT_CALL_NOADDR(3, eboot::model_draw);
    }
  }
  psp_store_float(kit::reg(R_SP) + DRAW_POINT,
                  psp_load_float(kit::reg(R_SP) + DRAW_POINT) + psp_load_float(grid(kit::reg(R_S0)) + AREA_MESH_GRID_PLACEMENT_X_STEP));
  kit::reg(R_S2) = kit::add(kit::reg(R_S2), 1);
  if (kit::slt(kit::reg(R_S2), columns(grid(kit::reg(R_S0)))) != 0) goto cell;
row_end:
  KIT_LABEL(0x09cc3ad0);
  psp_store_float(kit::reg(R_SP) + DRAW_POINT + 8,
                  psp_load_float(kit::reg(R_SP) + DRAW_POINT + 8) + psp_load_float(grid(kit::reg(R_S0)) + AREA_MESH_GRID_PLACEMENT_Z_STEP));
  kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
  if (kit::slt(kit::reg(R_S1), rows(grid(kit::reg(R_S0)))) != 0) goto row;
done:
  KIT_LABEL(0x09cc3af8);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc3b28 area_mesh_grid_submit: a0 record; into layer 6 at the player's ground point while
// the running state is installed (kept at depth 0 behind the camera).
KIT_ENTRIES(area_mesh_grid_submit);
KIT_BODY(area_mesh_grid_submit) {
  KIT_BEGIN(area_mesh_grid_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING(MESH_GRID_RUNNING_STATE, AREA_MESH_GRID_LAYER, kit::reg(R_S0) + AREA_MESH_GRID_SORT_POINT);
  KIT_END();
}

// 0x09cc3ba8 area_mesh_grid_start: a0 record; the sort point cleared, the leaf's own slot +24,
// then the running state.
KIT_ENTRIES(area_mesh_grid_start);
KIT_BODY(area_mesh_grid_start) {
  KIT_BEGIN(area_mesh_grid_start);
  AREA_LEAF_START(for (u32 i = 0; i < 12; i += 4) psp_store_u32(kit::reg(R_S0) + AREA_MESH_GRID_SORT_POINT + i, 0),
                  MESH_GRID_RUN_STATE);
  KIT_END();
}

// 0x09cc3c30 area_mesh_grid_update: a0 record; the sort point under the local player, on the
// ground. The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_MESH_GRID_UPDATE{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_mesh_grid_update);
KIT_BODY(area_mesh_grid_update) {
  KIT_BEGIN(area_mesh_grid_update);
  KIT_FRAME_OPEN(FRAME_OF_AREA_MESH_GRID_UPDATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  psp_store_u32(kit::reg(R_S0) + AREA_MESH_GRID_SORT_POINT, psp_load_u32(kit::reg(R_V0) + PLAYER_CHARACTER_POSITION_QUAD));
  psp_store_float(kit::reg(R_S0) + AREA_MESH_GRID_SORT_POINT + 4, 0.0f);
  psp_store_u32(kit::reg(R_S0) + AREA_MESH_GRID_SORT_POINT + 8, psp_load_u32(kit::reg(R_V0) + PLAYER_CHARACTER_Z));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc3c80 area_mesh_grid_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_mesh_grid_destruct) {
  KIT_ENTER(area_mesh_grid_destruct);
  area_leaf_destruct(MESH_GRID_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
