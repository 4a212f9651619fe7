// The GE's registers and the render state they set. One process-wide object, written only by the
// command processor (ge_cmd.cpp) and reset by ge_init; the vertex pipeline and the renderers read
// it. Everything runs on the guest thread that holds the CPU token, so there is no lock.
#pragma once

#include <cstddef>

#include "host/core/types.h"

// The record a renderer receives with every primitive. Colours are 0xAABBGGRR words (0xBBGGRR
// where there is no alpha).
struct ge_render_state {
  u32 clear_mode;
  u32 clear_color;
  u32 clear_alpha;  // alpha and stencil
  u32 shade_mode;   // 1 smooth, 0 flat
  u32 tex_enable;
  u32 tex_addr;
  u32 tex_buffer_width;  // texels
  u32 tex_width;
  u32 tex_height;
  u32 tex_format;  // 0-2 16-bit, 3 RGBA8888, 4 CLUT4, 5 CLUT8, 6 CLUT16, 7 CLUT32, 8-10 compressed
  u32 tex_swizzled;
  u32 tex_clamp_u;
  u32 tex_clamp_v;
  u32 tex_func;   // 0 modulate, 1 decal, 2 blend, 3 replace, 4 add
  u32 tex_alpha;  // 1 RGBA, 0 RGB
  u32 tex_double;
  u32 tex_env_color;
  u32 tex_min_linear;
  u32 tex_mag_linear;
  const u8* clut;  // host copy of the palette (1,024 bytes)
  u32 clut_format;
  u32 clut_shift;
  u32 clut_mask;
  u32 clut_start;  // units of 16 entries
  u32 blend_enable;
  u32 blend_src;
  u32 blend_dst;
  u32 blend_eq;
  u32 blend_fix_a;
  u32 blend_fix_b;
  u32 alpha_test_enable;
  u32 alpha_test_func;
  u32 alpha_ref;
  u32 alpha_mask;
  u32 scissor_x1;
  u32 scissor_y1;
  u32 scissor_x2;
  u32 scissor_y2;
  u32 depth_clear;
  u32 depth_test_enable;
  u32 depth_func;
  u32 depth_write;
  u32 depth_addr;    // guest address in VRAM
  u32 depth_stride;  // pixels
  u32 fog_enable;
  u32 fog_color;  // 0xFF000000 | 0xBBGGRR
};

struct ge_light {
  u32 enable;
  u32 kind;         // 0 directional, 1 point, 2 spot
  u32 computation;  // 0 ambient and diffuse, 1 diffuse and specular, 2 powered diffuse
  f32 pos[3];
  f32 dir[3];
  f32 att[3];  // constant, linear, quadratic
  f32 spot_exp;
  f32 spot_cutoff;
  u32 ambient;  // 0xBBGGRR
  u32 diffuse;
  u32 specular;
};

constexpr int GE_CLUT_BYTES = 1024;

struct ge_registers {
  u32 base;  // the global BASE register, address bits 24-27 in place

  u32 vertex_type;
  u32 vertex_addr;
  u32 index_addr;

  u32 fb_addr;
  u32 fb_stride;
  u32 fb_format;
  u32 zbp_word;
  u32 zbw_word;
  u32 clut_addr;
  u32 tex_addr_word;  // level 0, raw
  u32 tex_bw_word;    // level 0, raw

  u32 trx_src;
  u32 trx_src_width;
  u32 trx_dst;
  u32 trx_dst_width;
  u32 trx_src_pos;
  u32 trx_dst_pos;
  u32 trx_size;

  // Matrices column by column: 4x3 (12 floats) except the 4x4 projection.
  f32 world[12];
  f32 view[12];
  f32 proj[16];
  f32 texgen[12];
  f32 bones[96];
  u32 world_index;
  u32 view_index;
  u32 proj_index;
  u32 texgen_index;
  u32 bone_index;
  f32 morph[8];

  f32 vp_scale[3];
  f32 vp_center[3];
  f32 screen_off_x;
  f32 screen_off_y;
  f32 tex_scale_u;
  f32 tex_scale_v;
  f32 tex_off_u;
  f32 tex_off_v;
  u32 tex_map_mode;
  u32 tex_proj_src;
  u32 env_light_u;
  u32 env_light_v;
  f32 fog_end;
  f32 fog_slope;

  u32 lighting_enable;
  ge_light light[4];
  u32 mat_emissive;
  u32 mat_diffuse;
  u32 mat_specular;
  u32 mat_ambient;  // alpha in bits 24-31; also the colour of vertices that carry none
  f32 spec_power;
  u32 ambient_light;  // alpha in bits 24-31
  u32 mat_update;     // bit 0 ambient, 1 diffuse, 2 specular from the vertex colour
  u32 reverse_normals;

  ge_render_state rs;
  alignas(16) u8 clut[GE_CLUT_BYTES];
};

extern ge_registers g_ge;

// The GE's counters, for the end-of-run report; written by the command processor and the vertex
// pipeline only.
struct ge_statistics {
  u64 list_runs;
  u64 commands;
  u64 finishes;
  u64 transfers;
  u64 transfer_bytes;
  u64 vertices;
  u64 prims[8];
  u64 undecoded_total;
  u64 undecoded[256];
  u32 undecoded_last_arg[256];
  u64 near_clipped;
  u64 near_dropped;
  u32 last_addr[256];  // guest address of the last command of each number
};

extern ge_statistics g_ge_stats;

// Float argument of a command: the 24-bit argument shifted left by 8, read as an IEEE single.
f32 ge_float24(u32 argument);
