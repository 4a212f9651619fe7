// The area's environment: reading the environment block of its data package (fog, three lights
// and the backdrop) into the area object, drawing the area's own model parts with the GE state
// the world drawing expects, and sending the fog to the GE in a render list of its own.
#include <bit>

#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/stage_support/area_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_object.h"

namespace game::eboot {

using kit::reg;

// memcpy(s0 + dest, s1 + src, size): the object in s0, the source in s1.
#define ENV_COPY(n, dest, src, size) \
  reg(R_A0) = reg(R_S0) + (dest);    \
  reg(R_A1) = reg(R_S1) + (src);     \
  reg(R_A2) = (size);                \
  KIT_CALL_NOADDR(n, memcpy)

// 0x088caec8 area_environment_load: a0 the object, a1 the block. Keeps the mode's low byte at
// +816 and reads fog and lights (mode 1) and the backdrop as well (mode 2); any other mode reads
// nothing and leaves +816 = 0. s0 +0, ra +4 of a 16-byte frame.
KIT_ENTRIES(area_environment_load);
KIT_BODY(area_environment_load) {
  KIT_BEGIN(area_environment_load);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + AREA_OBJECT_ENV_MODE, psp_load_u16(reg(R_A1)) & 0xFF);
  reg(R_V1) = psp_load_u8(reg(R_S0) + AREA_OBJECT_ENV_MODE);
  if (reg(R_V1) == 2 || reg(R_V1) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_A1) + 2;
    KIT_CALL_NOADDR(1, env_fog_read);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_V0);
    KIT_CALL_NOADDR(2, env_lights_read);
    if (psp_load_u8(reg(R_S0) + AREA_OBJECT_ENV_MODE) == 2) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_V0);
      KIT_CALL_NOADDR(3, env_backdrop_read);
    }
  } else {
    psp_store_u8(reg(R_S0) + AREA_OBJECT_ENV_MODE, 0);
  }
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088cc128 env_fog_read: a0 the object, a1 the fog part (colour, start, end); v0 = a1 + 12.
// s0 +0, s1 +4, ra +8 of a 16-byte frame.
KIT_ENTRIES(env_fog_read);
KIT_BODY(env_fog_read) {
  KIT_BEGIN(env_fog_read);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_RA, 8);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  ENV_COPY(1, AREA_OBJECT_FOG_COLOUR, 0, 4);
  ENV_COPY(2, AREA_OBJECT_FOG_START, 4, 4);
  ENV_COPY(3, AREA_OBJECT_FOG_END, 8, 4);
  reg(R_V0) = reg(R_S1) + 12;
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 8);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088cc190 env_lights_read: a0 the object, a1 the light part, given vector by vector; the
// object holds the lights light by light (36 bytes each). v0 = a1 + 108. Frame as env_fog_read.
KIT_ENTRIES(env_lights_read);
KIT_BODY(env_lights_read) {
  KIT_BEGIN(env_lights_read);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_RA, 8);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  ENV_COPY(1, AREA_OBJECT_LIGHTS + 0, 0, 12);
  ENV_COPY(2, AREA_OBJECT_LIGHTS + 36, 12, 12);
  ENV_COPY(3, AREA_OBJECT_LIGHTS + 72, 24, 12);
  ENV_COPY(4, AREA_OBJECT_LIGHTS + 12, 36, 12);
  ENV_COPY(5, AREA_OBJECT_LIGHTS + 48, 48, 12);
  ENV_COPY(6, AREA_OBJECT_LIGHTS + 84, 60, 12);
  ENV_COPY(7, AREA_OBJECT_LIGHTS + 24, 72, 12);
  ENV_COPY(8, AREA_OBJECT_LIGHTS + 60, 84, 12);
  ENV_COPY(9, AREA_OBJECT_LIGHTS + 96, 96, 12);
  reg(R_V0) = reg(R_S1) + 108;
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 8);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088cc24c env_backdrop_read: a0 the object, a1 the backdrop part: direction, the band's two
// heights and eight colours, each colour b0 b1 b2 b3 kept as the word b3 b0 b1 b2. v0 = a1 + 48.
// 32-byte frame: the colour temporary +0, s0 +16, s1 +20, s2 +24 (the colour index), ra +28.
KIT_ENTRIES(env_backdrop_read);
KIT_BODY(env_backdrop_read) {
  KIT_BEGIN(env_backdrop_read);
  kit::frame_open(32);
  kit::save(R_S0, 16);
  kit::save(R_S1, 20);
  kit::save(R_S2, 24);
  kit::save(R_RA, 28);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  ENV_COPY(1, AREA_OBJECT_BACKDROP_DIR, 0, 12);
  ENV_COPY(2, AREA_OBJECT_BACKDROP_TOP, 12, 4);
  for (reg(R_S2) = 0; reg(R_S2) < 8; reg(R_S2) = reg(R_S2) + 1) {
    reg(R_A0) = reg(R_SP);
    reg(R_A1) = reg(R_S1) + 16 + 4 * reg(R_S2);
    reg(R_A2) = 4;
    KIT_CALL_NOADDR(3, memcpy);
    const u32 b0 = psp_load_u8(reg(R_SP)), b1 = psp_load_u8(reg(R_SP) + 1);
    const u32 b2 = psp_load_u8(reg(R_SP) + 2), b3 = psp_load_u8(reg(R_SP) + 3);
    psp_store_u32(reg(R_S0) + AREA_OBJECT_BACKDROP_COLOURS + 4 * reg(R_S2),
                  b3 << 24 | b0 << 16 | b1 << 8 | b2);
  }
  reg(R_V0) = reg(R_S1) + 48;
  kit::restore(R_S0, 16);
  kit::restore(R_S1, 20);
  kit::restore(R_S2, 24);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

#undef ENV_COPY

// 0x088caa00 area_model_draw: a0 the object. Nothing while no area is set up; otherwise resets
// the object's world matrix and draws its part lists when it has a part-list header, then zeroes
// the texture offsets, sets the alpha test (greater than 0) and sets up the light set.
// s0 +0, ra +4 of a 16-byte frame.
KIT_ENTRIES(area_model_draw);
KIT_BODY(area_model_draw) {
  KIT_BEGIN(area_model_draw);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_PART_LISTS));
    if (reg(R_V0) != 0) {
      for (u32 i = 0; i < 16; ++i)
        psp_store_float(reg(R_S0) + AREA_OBJECT_WORLD_MATRIX + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_PART_LISTS));
      if (psp_load_u32(reg(R_V0) + AREA_PART_LISTS_FIRST) != 0) {
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(3, area_object_draw_parts);
      }
      reg(R_A0) = reg(R_S0);
      KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_PART_LISTS));
      if (psp_load_u32(reg(R_V0) + AREA_PART_LISTS_SECOND) != 0) {
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(5, area_object_draw_parts_2);
      }
    }
    ge_emit(0x4A000000);
    ge_emit(0x4B000000);
    ge_emit(0xDBFF0006);
    reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
    KIT_CALL_NOADDR(6, iterate_entries_176);
    reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(7, color_entry_pack);
  }
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088cab98 area_fog_emit: a0 the object. In a render list of its own: the fog colour, the fog
// end and the fog scale 1 / (end - start) (1.0 for an empty range), both distances scaled by the
// GraphicsSystem's factor. s0 +0, ra +4 of a 16-byte frame.
KIT_ENTRIES(area_fog_emit);
KIT_BODY(area_fog_emit) {
  KIT_BEGIN(area_fog_emit);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, render_list_begin);
  if (reg(R_V0) != 0) {
    const f32 scale = psp_load_float(psp_load_u32(GRAPHICS_SYSTEM_PTR));
    const f32 end = psp_load_float(reg(R_S0) + AREA_OBJECT_FOG_END) * scale;
    const f32 start = psp_load_float(reg(R_S0) + AREA_OBJECT_FOG_START) * scale;
    const f32 range = end - start;
    const f32 inverse = range == 0.0f ? 1.0f : 1.0f / range;
    const u32 colour = reg(R_S0) + AREA_OBJECT_FOG_COLOUR;
    ge_emit(0xCF000000 | psp_load_u8(colour + 2) << 16 | psp_load_u8(colour + 1) << 8 |
            psp_load_u8(colour));
    ge_emit(0xCD000000 | std::bit_cast<u32>(end) >> 8);
    ge_emit(0xCE000000 | std::bit_cast<u32>(inverse) >> 8);
    reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    KIT_CALL_NOADDR(2, render_list_end);
  }
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
