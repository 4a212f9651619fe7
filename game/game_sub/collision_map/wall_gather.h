// The wall walks' shared frame layout and candidate gathering over the search block of the
// contact grid (the actor wall sweeps and the point-to-point sphere sweep).
#pragma once

#include "game/kit/prelude.h"

#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_sub/collision_map/shape_math.h"

namespace game::game_sub::wall_gather {


// A walk's frame: the SphereQuery at +16, the CollisionTriangle at +64, the resolver's flag
// byte at +160, a spare word at +164; s0 +176 (map), s1 +180, s2 +184, s3 +188, s4 +192, s5
// +196, s6 +200, s7 +204, ra +208.
constexpr u32 WS_FRAME = 224;
constexpr u32 WS_QUERY = 16, WS_TRIANGLE = 64, WS_FLAG = 160, WS_RELATIVE = 164;

// The counts of the map in s0 reset and the walk's SphereQuery built: end and start (four
// words each), the radius, the move's length, push mode and height filter both `mode`.
inline void start_walk(u32 start, u32 end, f32 radius, u32 mode) {
  const u32 map = kit::reg(R_S0), q = kit::reg(R_SP) + ::game::game_sub::wall_gather::WS_QUERY;
  psp_store_u32(map + COLLISION_MAP_TESTED_COUNT, 0);
  psp_store_u8(map + COLLISION_MAP_CONTACT_COUNT, 0);
  psp_store_u8(map + COLLISION_MAP_RESOLVED_COUNT, 0);
  shape_math::copy(q, end);
  shape_math::copy(q + 16, start);
  psp_store_float(q + 32, radius);
  psp_store_float(q + 36, shape_math::length(shape_math::sub(shape_math::load(end), shape_math::load(start))));
  psp_store_u16(q + 40, mode);
  psp_store_u16(q + 42, mode);
}

}  // namespace game::game_sub::wall_gather

inline constexpr kit::frame_layout WALL_SWEEP_FRAME{
    ::game::game_sub::wall_gather::WS_FRAME, {{R_S0, 176}, {R_S1, 180}, {R_S2, 184}, {R_S3, 188}, {R_S4, 192},
         {R_S5, 196}, {R_S6, 200}, {R_S7, 204}, {R_RA, 208}}};

// The candidate gathering of the sweeps: every polygon of the search block's cells is expanded
// and, unless excluded (SKIP, on the triangle's flags in v1), already tested or already a
// contact, tested against the query by TEST (the test call, with a0-a2 set; ACCEPTED
// decides on it); a contact's polygon joins the contact-polygon list. Then the resolver moves
// POSITION. Needs the map in s0, the query at WS_QUERY and the triangle at WS_TRIANGLE of the
// frame, the flag byte at WS_FLAG; uses s3 to s6. N numbers the calls.
#define WALL_SWEEP_GATHER(N, SKIP, TEST, ACCEPTED, POSITION)                                                \
  kit::reg(R_S6) = 0;                                                                                       \
  for (kit::reg(R_S3) = psp_load_u8(kit::reg(R_S0) + COLLISION_MAP_BLOCK);                                  \
       kit::reg(R_S3) <= psp_load_u8(kit::reg(R_S0) + COLLISION_MAP_BLOCK + 2); kit::reg(R_S3) += 1) {      \
    for (kit::reg(R_S4) = psp_load_u8(kit::reg(R_S0) + COLLISION_MAP_BLOCK + 1);                            \
         kit::reg(R_S4) <= psp_load_u8(kit::reg(R_S0) + COLLISION_MAP_BLOCK + 3); kit::reg(R_S4) += 1) {    \
      kit::reg(R_A0) = kit::reg(R_S0);                                                                      \
      kit::reg(R_A1) = kit::reg(R_S3);                                                                      \
      kit::reg(R_A2) = kit::reg(R_S4);                                                                      \
      KIT_CALL_NOADDR(N##1, collision_second_grid_cell_list);                                               \
      for (kit::reg(R_S5) = kit::reg(R_V0); psp_load_u32(kit::reg(R_S5)) != COLLISION_CELL_LIST_END;        \
           kit::reg(R_S5) += 4) {                                                                           \
        kit::reg(R_A0) = kit::reg(R_SP) + ::game::game_sub::wall_gather::WS_TRIANGLE;                       \
        kit::reg(R_A1) = psp_load_u32(kit::reg(R_S5));                                                      \
        KIT_CALL_NOADDR(N##2, collision_poly_expand);                                                       \
        kit::reg(R_V1) = psp_load_u16(kit::reg(R_SP) + ::game::game_sub::wall_gather::WS_TRIANGLE + 2);     \
        if (SKIP) continue;                                                                                 \
        kit::reg(R_A0) = kit::reg(R_S0);                                                                    \
        kit::reg(R_A1) = psp_load_u32(kit::reg(R_S5));                                                      \
        KIT_CALL_NOADDR(N##3, collision_tested_contains);                                                   \
        if ((kit::reg(R_V0) & 0xFF) != 0) continue;                                                         \
        if (kit::reg(R_S6) != 0) {                                                                          \
          kit::reg(R_A0) = kit::reg(R_S0);                                                                  \
          kit::reg(R_A1) = psp_load_u32(kit::reg(R_S5));                                                    \
          kit::reg(R_A2) = kit::reg(R_S6);                                                                  \
          KIT_CALL_NOADDR(N##4, collision_contact_polygon_contains);                                        \
          if ((kit::reg(R_V0) & 0xFF) != 0) continue;                                                       \
        }                                                                                                   \
        kit::reg(R_A0) = kit::reg(R_S0);                                                                    \
        kit::reg(R_A1) = kit::reg(R_SP) + ::game::game_sub::wall_gather::WS_QUERY;                          \
        kit::reg(R_A2) = kit::reg(R_SP) + ::game::game_sub::wall_gather::WS_TRIANGLE;                       \
        TEST;                                                                                               \
        if (ACCEPTED) {                                                                                     \
          psp_store_u32(kit::reg(R_S0) + COLLISION_MAP_CONTACT_POLYGONS + 4 * kit::reg(R_S6),               \
                        psp_load_u32(kit::reg(R_S5)));                                                      \
          kit::reg(R_S6) += 1;                                                                              \
        }                                                                                                   \
        kit::reg(R_A0) = kit::reg(R_S0);                                                                    \
        kit::reg(R_A1) = psp_load_u32(kit::reg(R_S5));                                                      \
        KIT_CALL_NOADDR(N##6, collision_tested_add);                                                        \
      }                                                                                                     \
    }                                                                                                       \
  }                                                                                                         \
  kit::reg(R_A0) = kit::reg(R_S0);                                                                          \
  kit::reg(R_A1) = kit::reg(R_SP) + ::game::game_sub::wall_gather::WS_QUERY;                                \
  kit::reg(R_A2) = (POSITION);                                                                              \
  kit::reg(R_A3) = kit::reg(R_SP) + ::game::game_sub::wall_gather::WS_FLAG;                                 \
  KIT_CALL_NOADDR(N##7, collision_contacts_resolve)

