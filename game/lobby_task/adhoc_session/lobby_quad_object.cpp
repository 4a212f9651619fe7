// The lobby character marker (managed-object class 0x2C): one textured four-vertex primitive of
// the lobby's 3D scene, built from the marker's template vertices in the overlay's data. Game thread, called by
// the class factory.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/game_sub/managed_object.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_char_marker.h"
#include "game_records/lobby_task/lobby_marker_vertex.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 VERTICES = 4, COLOUR_BYTES = 4;

}  // namespace

// 0x09af2500 lobby_gs_object_ctor: a0 the object's zero-filled 208 bytes; v0 the object. The vertex
// copy's loop head is the entry 0x09af2530. A 16-byte frame: s0 (the object) +0, s1 (the vertex)
// +4, ra +12.
constexpr kit::frame_layout LOBBY_GS_OBJECT_CTOR_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(lobby_gs_object_ctor, inner(0x09af2530));
KIT_BODY(lobby_gs_object_ctor) {
  KIT_BEGIN(lobby_gs_object_ctor);
  KIT_FRAME_OPEN(LOBBY_GS_OBJECT_CTOR_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, game_sub::managed_object_construct);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE, CHAR_MARKER_VTABLE);
  reg(R_S1) = 0;
  KIT_LABEL(0x09af2530);  // vertex i, member by member
  while (reg(R_S1) < VERTICES) {
    const u32 from = kit::add(CHAR_MARKER_VERTICES, kit::mul(LOBBY_MARKER_VERTEX_SIZE, reg(R_S1)));
    const u32 to = kit::add(reg(R_S0) + LOBBY_CHAR_MARKER_VERTICES, kit::mul(LOBBY_MARKER_VERTEX_SIZE, reg(R_S1)));
    psp_store_u32(to + LOBBY_MARKER_VERTEX_U, psp_load_u32(from + LOBBY_MARKER_VERTEX_U));
    psp_store_u32(to + LOBBY_MARKER_VERTEX_V, psp_load_u32(from + LOBBY_MARKER_VERTEX_V));
    for (u32 c = 0; c < COLOUR_BYTES; ++c) psp_store_u8(to + LOBBY_MARKER_VERTEX_RED + c, psp_load_u8(from + LOBBY_MARKER_VERTEX_RED + c));
    psp_store_u32(to + LOBBY_MARKER_VERTEX_X, psp_load_u32(from + LOBBY_MARKER_VERTEX_X));
    psp_store_u32(to + LOBBY_MARKER_VERTEX_Y, psp_load_u32(from + LOBBY_MARKER_VERTEX_Y));
    psp_store_u32(to + LOBBY_MARKER_VERTEX_Z, psp_load_u32(from + LOBBY_MARKER_VERTEX_Z));
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
