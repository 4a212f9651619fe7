// The small routines the download screens call at fixed points: the two resource images and
// their picker, the on-screen keyboard's open and poll, the full-screen fills and the wave
// banner, the fill request and the spawn group, the pad store and snapshot, the keyboard's
// update hook, the deferred list's jump entries and the empty routines. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

#include "game/kit/split_frame_close.h"

#include "game_records/download_task/dl_pad_record.h"
#include "game_records/download_task/dl_pad_snapshot.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

u32 screen_state() { return psp_load_u32(DL_SCREEN_STATE_PTR); }

// The 16-byte frame of the routines that save only ra (+12).
constexpr u32 SMALL_FRAME = 16, SMALL_RA = 12;

// dl_load_images' 64-byte frame: s0 +8, ra +12, six 8-byte service records from +16.
constexpr u32 LOAD_FRAME = 64, LOAD_S0 = 8, LOAD_RA = 12;
constexpr u32 REC_B_READ = 16, REC_B_SIZE = 24, REC_B_BUFFER = 32, REC_A_READ = 40, REC_A_SIZE = 48, REC_A_BUFFER = 56;
constexpr u32 OP_READ = 0, OP_SIZE = 1, OP_BUFFER = 8;
constexpr u32 RESOURCE_A = 44, RESOURCE_B = 45;
constexpr u32 PICK_B = 3;

// dl_osk_open's frame: s0 +0, s1 +4, s2 +8, ra +12.
constexpr u32 OSK_FRAME = 16, OSK_S0 = 0, OSK_S1 = 4, OSK_S2 = 8, OSK_RA = 12;
constexpr u32 OSK_MAX_TEXT = 256, OSK_DEFAULT_TYPE = 4, TEXT_SCALE = 22;

constexpr u32 FILL_REQUEST = 20;
constexpr u32 ENTRY_COUNT = 13, ENTRY_WORDS = 3;

// dl_walk_entry_table's frame: s0 +4, s1 +8, ra +12.
constexpr u32 WALK_FRAME = 16, WALK_S0 = 4, WALK_S1 = 8, WALK_RA = 12;

// dl_draw_wave_banner's 320-byte frame: the sprite's ninth and tenth arguments +0 and +4, s0 +20
// .. s5 +40, ra +44, the glyph table's copy from +56.
constexpr u32 WAVE_FRAME = 320, WAVE_S0 = 20, WAVE_S1 = 24, WAVE_S2 = 28, WAVE_S3 = 32, WAVE_S4 = 36, WAVE_S5 = 40,
              WAVE_RA = 44, WAVE_TABLE = 56;
constexpr u32 GLYPHS = 11, GLYPH_ROW_BYTES = 44, GLYPH_TABLE_PAIRS = 33, GLYPH = 24, GLYPH_X = 200, GLYPH_Y = 242,
              STRIP_V = 272;
constexpr u32 SCREEN_W = 480, SCREEN_H = 272, OPAQUE_WHITE = 0xFFFFFFFF, DIM_COLOUR = 0x80010101;
constexpr u32 DOUBLE_SIX_HIGH = 0x40180000;  // 6.0 as a double: high word, low word 0

// dl_pad_snapshot_update's frame: s0 +0, s1 +4, s2 +8, s3 +12 (ra is not saved).
constexpr u32 SNAP_FRAME = 16, SNAP_S0 = 0, SNAP_S1 = 4, SNAP_S2 = 8, SNAP_S3 = 12;
constexpr u32 PADS = 2, STICK_BIAS = 128;

// The deflection level of one axis: 3 beyond -126..126, 2 beyond -90..90, 1 beyond -40..40.
u32 axis_level(s32 v) {
  if (v < -126 || v >= 127) return 3;
  if (v < -90 || v >= 91) return 2;
  if (v < -40 || v >= 41) return 1;
  return 0;
}

}  // namespace

// An assertion stop of the image loader: the line, then its halt entry, which branches to
// itself; the routine never returns to its caller.
#define LOAD_ASSERT(N, LINE, HALT)                  \
  reg(R_A0) = DL_ASSERT_FORMAT;                     \
  reg(R_A1) = DL_ASSERT_SOURCE;                     \
  reg(R_A2) = (LINE);                               \
  KIT_CALL_NOADDR(N, eboot::printf);                \
  KIT_LABEL(HALT);                                  \
  for (volatile u32 spin = (HALT);;) (void)spin

// Steps 2-4 (and 7-9) of the loader: the buffer, the size and the read of one resource; s0 the
// size.
#define LOAD_FILE(N, INDEX, RESOURCE, BUFFER_REC, SIZE_REC, READ_REC, FILE)   \
  psp_store_u32(reg(R_SP) + (BUFFER_REC), (INDEX));                           \
  KIT_CALL_NOADDR_WITH(N##0, dl_service_call, OP_BUFFER, reg(R_SP) + (BUFFER_REC)); \
  psp_store_u32((FILE), psp_load_u32(reg(R_SP) + (BUFFER_REC) + 4));          \
  reg(R_A0) = psp_load_u32(FILE);                                             \
  reg(R_A1) = 0;                                                              \
  reg(R_A2) = 4;                                                              \
  KIT_CALL_NOADDR(N##1, eboot::memset);                                       \
  psp_store_u32(reg(R_SP) + (SIZE_REC), (RESOURCE));                          \
  KIT_CALL_NOADDR_WITH(N##2, dl_service_call, OP_SIZE, reg(R_SP) + (SIZE_REC)); \
  psp_store_u32(reg(R_SP) + (READ_REC), (RESOURCE));                          \
  psp_store_u32(reg(R_SP) + (READ_REC) + 4, psp_load_u32(FILE));              \
  reg(R_S0) = psp_load_u32(reg(R_SP) + (SIZE_REC) + 4);                       \
  KIT_CALL_NOADDR_WITH(N##3, dl_service_call, OP_READ, reg(R_SP) + (READ_REC)); \
  reg(R_A0) = 0;                                                              \
  KIT_CALL_NOADDR(N##4, eboot::gfx_tex_new)

// 0x09a95dc0 dl_load_images
constexpr kit::frame_layout DL_LOAD_IMAGES_FRAME{LOAD_FRAME, {{R_RA, LOAD_RA}, {R_S0, LOAD_S0}}};
KIT_ENTRIES(dl_load_images, inner(0x09a95e58), inner(0x09a95e60), inner(0x09a95e98), inner(0x09a95ea0),
            inner(0x09a95f2c), inner(0x09a95f34), inner(0x09a95f6c), inner(0x09a95f74));
KIT_BODY(dl_load_images) {
  KIT_BEGIN(dl_load_images);
  KIT_FRAME_OPEN(DL_LOAD_IMAGES_FRAME);
  LOAD_FILE(1, 0, RESOURCE_A, REC_A_BUFFER, REC_A_SIZE, REC_A_READ, DL_TEX_FILE_A);
  psp_store_u32(DL_TEX_A, reg(R_V0));
  if (reg(R_V0) == 0) goto no_texture_a;
  KIT_LABEL(0x09a95e60);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = psp_load_u32(DL_TEX_FILE_A);
  reg(R_A2) = reg(R_S0);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, eboot::gfx_tex_load_file);
  if (reg(R_V0) == 0) goto no_image_a;
  reg(R_V0) = 1;
  KIT_LABEL(0x09a95ea0);
  LOAD_FILE(3, reg(R_V0), RESOURCE_B, REC_B_BUFFER, REC_B_SIZE, REC_B_READ, DL_TEX_FILE_B);
  psp_store_u32(DL_TEX_B, reg(R_V0));
  if (reg(R_V0) == 0) goto no_texture_b;
  KIT_LABEL(0x09a95f34);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = psp_load_u32(DL_TEX_FILE_B);
  reg(R_A2) = reg(R_S0);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(4, eboot::gfx_tex_load_file);
  if (reg(R_V0) == 0) goto no_image_b;
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a95f74);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
no_texture_a:
  LOAD_ASSERT(5, 622, 0x09a95e58);
no_image_a:
  LOAD_ASSERT(6, 627, 0x09a95e98);
no_texture_b:
  LOAD_ASSERT(7, 669, 0x09a95f2c);
no_image_b:
  LOAD_ASSERT(8, 673, 0x09a95f6c);
  KIT_END();
}

// 0x09a95d98 dl_pick_block_ptr
KIT_BODY(dl_pick_block_ptr) {
  KIT_ENTER(dl_pick_block_ptr);
  reg(R_V1) = kit::sext8(reg(R_A0) & 0xFF);
  // Selector 3 picks texture B, every other one texture A.
  reg(R_V0) = reg(R_V1) == PICK_B ? psp_load_u32(DL_TEX_B) : psp_load_u32(DL_TEX_A);
  KIT_RETURN();
}

// 0x09a95bf0 dl_release_blocks
constexpr kit::frame_layout DL_RELEASE_BLOCKS_FRAME{SMALL_FRAME, {{R_RA, SMALL_RA}}};
KIT_BODY(dl_release_blocks) {
  KIT_BEGIN(dl_release_blocks);
  KIT_FRAME_OPEN(DL_RELEASE_BLOCKS_FRAME);
  if (psp_load_u32(DL_TEX_A) != 0) {
    reg(R_A0) = psp_load_u32(DL_TEX_A);
    KIT_CALL_NOADDR(1, eboot::gfx_tex_unref);
    psp_store_u32(DL_TEX_A, 0);
  }
  if (psp_load_u32(DL_TEX_B) != 0) {
    reg(R_A0) = psp_load_u32(DL_TEX_B);
    KIT_CALL_NOADDR(2, eboot::gfx_tex_unref);
    psp_store_u32(DL_TEX_B, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a95f88 dl_osk_open
constexpr kit::frame_layout DL_OSK_OPEN_FRAME{
    OSK_FRAME, {{R_RA, OSK_RA}, {R_S2, OSK_S2}, {R_S1, OSK_S1}, {R_S0, OSK_S0}}};
KIT_BODY(dl_osk_open) {
  KIT_BEGIN(dl_osk_open);
  KIT_FRAME_OPEN(DL_OSK_OPEN_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  if (kit::sext16(reg(R_A1) & 0xFFFF) >= OSK_MAX_TEXT) reg(R_S1) = OSK_MAX_TEXT - 1;
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(1, eboot::strlen);
  reg(R_A1) = reg(R_V0) >= OSK_MAX_TEXT ? DL_OSK_FALLBACK_TEXT : reg(R_S2);
  reg(R_A0) = screen_state() + DL_TASK_STATE_OSK_TEXT;
  KIT_CALL_NOADDR(2, eboot::strcpy);
  if ((psp_load_u16(screen_state() + DL_TASK_STATE_FLAGS) & 1) == 0) reg(R_S0) = OSK_DEFAULT_TYPE;
  reg(R_A0) = 0;
  reg(R_A1) = reg(R_S0) & 0xFF;
  reg(R_A2) = reg(R_S1) & 0xFFFF;
  reg(R_A3) = reg(R_S2);  // the caller's own text, not the copy
  KIT_CALL_NOADDR(3, eboot::osk_start);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a96048 dl_osk_poll
// Behind it lie two tails of their own that the text-entry step calls before it polls.
constexpr kit::frame_layout DL_OSK_POLL_FRAME{SMALL_FRAME, {{R_RA, SMALL_RA}}};
KIT_ENTRIES(dl_osk_poll, inner(0x09a960a0), inner(0x09a960b0));
KIT_BODY(dl_osk_poll) {
  KIT_BEGIN(dl_osk_poll);
  KIT_FRAME_OPEN(DL_OSK_POLL_FRAME);
  reg(R_A0) = TEXT_SCALE;
  reg(R_A1) = TEXT_SCALE;
  KIT_CALL_NOADDR(1, dl_font_set_scale_thunk);
  reg(R_A0) = screen_state() + DL_TASK_STATE_OSK_TEXT;
  reg(R_A1) = kit::sext16(psp_load_u16(DL_PAD_SNAPSHOTS));
  reg(R_A2) = kit::sext16(psp_load_u16(DL_PAD_RECORDS + DL_PAD_RECORD_PRESSED));
  KIT_CALL_NOADDR(2, eboot::osk_poll);
  reg(R_V0) = (reg(R_V0) & 0xFF) == 0 ? 0 : screen_state() + DL_TASK_STATE_OSK_TEXT;
  KIT_FRAME_RETURN();
  KIT_LABEL(0x09a960a0);  // dl_nop_tail_a
  reg(R_A0) = 160;
  reg(R_V0) = 0x42200000;
  guest_regs.f[12] = 40.0f;
  KIT_TAIL(eboot::osk_noop_b);
  KIT_LABEL(0x09a960b0);  // dl_nop_tail_b
  reg(R_A0) = 1;
  KIT_TAIL(eboot::osk_noop_a);
  KIT_END();
}

// 0x09a95c58 dl_request_fill
constexpr kit::frame_layout DL_REQUEST_FILL_FRAME{SMALL_FRAME, {{R_RA, SMALL_RA}}};
KIT_BODY(dl_request_fill) {
  KIT_BEGIN(dl_request_fill);
  KIT_FRAME_OPEN(DL_REQUEST_FILL_FRAME);
  if (reg(R_A0) == FILL_REQUEST) {
    psp_store_u32(screen_state() + DL_TASK_STATE_FILL_COLOUR, reg(R_A1));
    reg(R_A0) = dl_fill_screen_colour::address;
    KIT_CALL_NOADDR(1, dl_stack16_push_thunk);
  }
  reg(R_V0) = 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a95d38 dl_spawn_screen_procs
constexpr kit::frame_layout DL_SPAWN_SCREEN_PROCS_FRAME{SMALL_FRAME, {{R_RA, SMALL_RA}}};
KIT_BODY(dl_spawn_screen_procs) {
  KIT_BEGIN(dl_spawn_screen_procs);
  KIT_FRAME_OPEN(DL_SPAWN_SCREEN_PROCS_FRAME);
  reg(R_A0) = 1;
  KIT_CALL_NOADDR(1, dl_spawn_list0);
  reg(R_A0) = 1;
  KIT_CALL_NOADDR(2, dl_spawn_list1);
  reg(R_A0) = 1;
  KIT_CALL_NOADDR(3, dl_spawn_list2_a);
  reg(R_A0) = 1;
  KIT_CALL_NOADDR(4, dl_spawn_list2_b);
  reg(R_A0) = 1;
  KIT_CALL_NOADDR(5, dl_spawn_list2_c);
  reg(R_A0) = 1;
  KIT_CALL_NOADDR(6, dl_spawn_list3);
  reg(R_A0) = 1;
  KIT_CALL_NOADDR(7, dl_spawn_list4);
  reg(R_A0) = 1;
  KIT_CALL_NOADDR(8, dl_spawn_marker_b);
  reg(R_A0) = 1;
  KIT_CALL_NOADDR(9, dl_spawn_marker_a);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a95cb8 dl_walk_entry_table
constexpr kit::frame_layout DL_WALK_ENTRY_TABLE_FRAME{WALK_FRAME, {{R_RA, WALK_RA}, {R_S1, WALK_S1}, {R_S0, WALK_S0}}};
KIT_ENTRIES(dl_walk_entry_table, inner(0x09a95cd4));
KIT_BODY(dl_walk_entry_table) {
  KIT_BEGIN(dl_walk_entry_table);
  KIT_FRAME_OPEN(DL_WALK_ENTRY_TABLE_FRAME);
  reg(R_S0) = DL_ENTRY_TABLE;
  reg(R_S1) = 0;
  do {
    KIT_LABEL(0x09a95cd4);
    reg(R_A2) = psp_load_u32(reg(R_S0));
    reg(R_A3) = psp_load_u32(reg(R_S0) + 4);
    reg(R_T0) = psp_load_u32(reg(R_S0) + 8);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, dl_nop_j);
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_S0) = kit::add(reg(R_S0), 4 * ENTRY_WORDS);
  } while (reg(R_S1) < ENTRY_COUNT);
  {
    const u32 tail = DL_ENTRY_TABLE + 4 * ENTRY_WORDS * ENTRY_COUNT;
    reg(R_A0) = ENTRY_COUNT;
    reg(R_A1) = psp_load_u32(tail);
    reg(R_A2) = psp_load_u32(tail + 4);
    reg(R_A3) = psp_load_u32(tail + 8);
    reg(R_T0) = psp_load_u32(tail + 12);
  }
  KIT_CALL_NOADDR(2, dl_nop_j);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a95c48 dl_stack16_clear_thunk
KIT_BODY(dl_stack16_clear_thunk) {
  KIT_ENTER(dl_stack16_clear_thunk);
  KIT_TAIL(dl_stack16_clear);
}

// 0x09a95c50 dl_stack16_push_thunk
KIT_BODY(dl_stack16_push_thunk) {
  KIT_ENTER(dl_stack16_push_thunk);
  KIT_TAIL(dl_stack16_push);
}

// 0x09a95ca8 dl_return_zero_b
KIT_BODY(dl_return_zero_b) {
  KIT_ENTER(dl_return_zero_b);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09a96420 dl_return_zero_c
KIT_BODY(dl_return_zero_c) {
  KIT_ENTER(dl_return_zero_c);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// The empty routines: they return at once and change nothing.
#define EMPTY_ROUTINE(F) \
  KIT_BODY(F) {          \
    KIT_ENTER(F);        \
    KIT_RETURN();        \
  }

// 0x09a95bd8 dl_nop_f
EMPTY_ROUTINE(dl_nop_f)
// 0x09a95be0 dl_nop_a
EMPTY_ROUTINE(dl_nop_a)
// 0x09a95be8 dl_nop_g
EMPTY_ROUTINE(dl_nop_g)
// 0x09a95c98 dl_nop_h
EMPTY_ROUTINE(dl_nop_h)
// 0x09a95ca0 dl_nop_i
EMPTY_ROUTINE(dl_nop_i)
// 0x09a95cb0 dl_nop_j
EMPTY_ROUTINE(dl_nop_j)
// 0x09a95f80 dl_nop_k
EMPTY_ROUTINE(dl_nop_k)
// 0x09a96408 dl_nop_l
EMPTY_ROUTINE(dl_nop_l)
// 0x09a96410 dl_nop_m
EMPTY_ROUTINE(dl_nop_m)
// 0x09a96418 dl_nop_n
EMPTY_ROUTINE(dl_nop_n)

// A full-screen fill with the colour in a0, continued in the clipped rectangle fill.
#define FULL_SCREEN_FILL(COLOUR)            \
  guest_regs.f[12] = 0.0f;                  \
  guest_regs.f[13] = 0.0f;                  \
  guest_regs.f[14] = f32(SCREEN_W);         \
  guest_regs.f[15] = f32(SCREEN_H);         \
  reg(R_A0) = (COLOUR);                     \
  KIT_TAIL(dl_clip_rect_to_screen)

// 0x09a963b8 dl_fill_screen_dim
KIT_BODY(dl_fill_screen_dim) {
  KIT_ENTER(dl_fill_screen_dim);
  FULL_SCREEN_FILL(DIM_COLOUR);
}

// 0x09a963e0 dl_fill_screen_colour
KIT_BODY(dl_fill_screen_colour) {
  KIT_ENTER(dl_fill_screen_colour);
  FULL_SCREEN_FILL(psp_load_u32(screen_state() + DL_TASK_STATE_FILL_COLOUR));
}

// 0x09a96200 dl_draw_wave_banner
// The glyph loop: s1 x, s2 the phase of the position, s3 the row's word, s4 the position; s5
// holds the texture of a glyph across the sine's calls (chosen here).
constexpr kit::frame_layout DL_DRAW_WAVE_BANNER_FRAME{
    WAVE_FRAME, {{R_RA, WAVE_RA}, {R_S5, WAVE_S5}, {R_S4, WAVE_S4}, {R_S3, WAVE_S3}, {R_S2, WAVE_S2}, {R_S1, WAVE_S1},
         {R_S0, WAVE_S0}}};
KIT_ENTRIES(dl_draw_wave_banner, inner(0x09a96278), inner(0x09a962d8));
KIT_BODY(dl_draw_wave_banner) {
  KIT_BEGIN(dl_draw_wave_banner);
  KIT_FRAME_OPEN(DL_DRAW_WAVE_BANNER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(screen_state() + DL_TASK_STATE_BUSY) != 0) {
    reg(R_A0) = PICK_B;
    KIT_CALL_NOADDR(1, dl_pick_block_ptr_thunk);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = OPAQUE_WHITE;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    reg(R_T0) = SCREEN_W;
    reg(R_T1) = SCREEN_H;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    psp_store_u32(reg(R_SP), SCREEN_W);
    psp_store_u32(reg(R_SP) + 4, SCREEN_H);
    KIT_CALL_NOADDR(2, dl_draw_sprite);
  }
  reg(R_A3) = DL_GLYPH_TABLE;
  reg(R_A2) = reg(R_SP) + WAVE_TABLE;
  reg(R_A1) = GLYPH_TABLE_PAIRS;
  KIT_LABEL(0x09a96278);  // two words a pass
  while (reg(R_A1) != 0) {
    psp_store_u32(reg(R_A2), psp_load_u32(reg(R_A3)));
    psp_store_u32(reg(R_A2) + 4, psp_load_u32(reg(R_A3) + 4));
    reg(R_A3) = kit::add(reg(R_A3), 8);
    reg(R_A2) = kit::add(reg(R_A2), 8);
    reg(R_A1) = kit::sub(reg(R_A1), 1);
  }
  reg(R_S3) = kit::add(reg(R_SP) + WAVE_TABLE, kit::mul(psp_load_u32(DL_TEXT_LANGUAGE), GLYPH_ROW_BYTES));
  reg(R_S2) = u32(kit::as_signed(kit::sext16(reg(R_S0) & 0xFFFF)) / 2);
  reg(R_S1) = GLYPH_X;
  reg(R_S4) = 0;
  do {
    KIT_LABEL(0x09a962d8);
    if (psp_load_u32(reg(R_S3)) != 0) {
      reg(R_A0) = PICK_B;
      KIT_CALL_NOADDR(3, dl_pick_block_ptr_thunk);
      reg(R_S5) = reg(R_V0);
      reg(R_A0) = reg(R_S2);
      KIT_CALL_NOADDR(4, eboot::int_to_double);
      reg(R_A0) = reg(R_V0);
      reg(R_A1) = reg(R_V1);
      KIT_CALL_NOADDR(5, eboot::double_sin);
      reg(R_A2) = reg(R_V0);
      reg(R_A3) = reg(R_V1);
      reg(R_A0) = 0;
      reg(R_A1) = DOUBLE_SIX_HIGH;
      KIT_CALL_NOADDR(6, eboot::__muldf3);
      reg(R_A0) = reg(R_V0);
      reg(R_A1) = reg(R_V1);
      KIT_CALL_NOADDR(7, eboot::double_to_int);
      {
        const u32 glyph = psp_load_u32(reg(R_S3));
        reg(R_A3) = kit::sext16(kit::add(GLYPH_Y, reg(R_V0)) & 0xFFFF);
        reg(R_A0) = OPAQUE_WHITE;
        reg(R_A1) = reg(R_S5);
        reg(R_A2) = reg(R_S1);
        reg(R_T0) = GLYPH;
        reg(R_T1) = GLYPH;
        reg(R_T2) = kit::mul(GLYPH, kit::sub(glyph, 1));
        reg(R_T3) = STRIP_V;
        psp_store_u32(reg(R_SP), kit::mul(GLYPH, glyph));
        psp_store_u32(reg(R_SP) + 4, STRIP_V + GLYPH);
      }
      KIT_CALL_NOADDR(8, dl_draw_sprite);
    }
    reg(R_S1) = kit::add(reg(R_S1), GLYPH);
    reg(R_S2) = kit::add(reg(R_S2), 1);
    reg(R_S3) = kit::add(reg(R_S3), 4);
    reg(R_S4) = kit::add(reg(R_S4), 1);
  } while (reg(R_S4) < GLYPHS);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a960b8 dl_pad_snapshot_update
// The loop: s0 the level, s1 the pad number, s2 its record, s3 its snapshot (chosen here).
constexpr kit::frame_layout FRAME_OF_DL_PAD_SNAPSHOT_UPDATE{
    SNAP_FRAME, {{R_S3, SNAP_S3}, {R_S2, SNAP_S2}, {R_S1, SNAP_S1}, {R_S0, SNAP_S0}}};
KIT_ENTRIES(dl_pad_snapshot_update, inner(0x09a9611c));
KIT_BODY(dl_pad_snapshot_update) {
  KIT_BEGIN(dl_pad_snapshot_update);
  KIT_FRAME_OPEN(FRAME_OF_DL_PAD_SNAPSHOT_UPDATE);
  reg(R_T0) = kit::sext16(psp_load_u16(DL_PAD_RECORDS + DL_PAD_RECORD_STICK_X));
  reg(R_T1) = kit::sext16(psp_load_u16(DL_PAD_RECORDS + DL_PAD_RECORD_STICK_Y));
  {
    const u32 lx = axis_level(kit::as_signed(reg(R_T0))), ly = axis_level(kit::as_signed(reg(R_T1)));
    reg(R_S0) = lx > ly ? lx : ly;
  }
  reg(R_S1) = 0;
  reg(R_S2) = DL_PAD_RECORDS;
  reg(R_S3) = DL_PAD_SNAPSHOTS;
  do {
    KIT_LABEL(0x09a9611c);
    for (u32 w : {DL_PAD_RECORD_BUTTONS, DL_PAD_RECORD_PREVIOUS, DL_PAD_RECORD_PRESSED, DL_PAD_RECORD_EXTRA}) {
      psp_store_u16(reg(R_S3) + w, psp_load_u16(reg(R_S2) + w));
    }
    psp_store_u8(reg(R_S3) + DL_PAD_SNAPSHOT_LEVEL, reg(R_S0));
    psp_store_u8(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_STICK_X, reg(R_T0) & 0xFF);
    psp_store_u8(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_STICK_Y, reg(R_T1) & 0xFF);
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_S2) = kit::add(reg(R_S2), DL_PAD_RECORD_SIZE);
    reg(R_S3) = kit::add(reg(R_S3), DL_PAD_SNAPSHOT_SIZE);
  } while (reg(R_S1) < PADS);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6b2a8 dl_pad_store
KIT_BODY(dl_pad_store) {
  KIT_ENTER(dl_pad_store);
  const u32 pad = kit::add(DL_PAD_RECORDS, kit::mul(reg(R_A0), DL_PAD_RECORD_SIZE));
  psp_store_u16(pad + DL_PAD_RECORD_PREVIOUS, psp_load_u16(pad + DL_PAD_RECORD_BUTTONS));
  psp_store_u16(pad + DL_PAD_RECORD_BUTTONS, reg(R_A1) & 0xFFFF);
  psp_store_u16(pad + DL_PAD_RECORD_PRESSED, reg(R_A2) & 0xFFFF);
  psp_store_u16(pad + DL_PAD_RECORD_STICK_X, kit::sub(psp_load_u8(reg(R_A3) + 8), STICK_BIAS) & 0xFFFF);
  psp_store_u16(pad + DL_PAD_RECORD_STICK_Y, kit::sub(psp_load_u8(reg(R_A3) + 9), STICK_BIAS) & 0xFFFF);
  KIT_RETURN();
}

// 0x09a96758 dl_raise_ext_flag
KIT_BODY(dl_raise_ext_flag) {
  KIT_ENTER(dl_raise_ext_flag);
  reg(R_A0) = 1;
  psp_store_u8(DL_OSK_UPDATE_REQUEST, reg(R_A0));
  KIT_RETURN();
}

// 0x09a96750 dl_pick_block_ptr_thunk
KIT_BODY(dl_pick_block_ptr_thunk) {
  KIT_ENTER(dl_pick_block_ptr_thunk);
  KIT_TAIL(dl_pick_block_ptr);
}

// 0x09a6b280 dl_screens_end
// Its frame (chosen here): ra +12.
constexpr kit::frame_layout DL_SCREENS_END_FRAME{SMALL_FRAME, {{R_RA, SMALL_RA}}};
KIT_BODY(dl_screens_end) {
  KIT_BEGIN(dl_screens_end);
  KIT_FRAME_OPEN(DL_SCREENS_END_FRAME);
  KIT_CALL_NOADDR(1, dl_nop_g);
  KIT_CALL_NOADDR(2, dl_obj_release_all);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
