// The language menu of the front end: sound start-up, the menu's picture pack (file 41 in
// registry block 25), a fade-in, five rows chosen with UP and DOWN and confirmed with CROSS or
// START, then the language applied. The menu draws itself as six GE blocks built in its own
// 240-byte frame and linked into draw chain 2; each block's copy loop and link are inner entries
// of the drawing routine that continue in that frame. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/demo.h"
#include "kit_gen/eboot.h"

#include "game/demo/task/demo_scene.h"
#include "game/eboot/graphics_base/graphics_system.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/fe_resource_state.h"
#include "game_records/eboot/pack_image_info.h"
#include "game_records/demo/demo_task.h"
#include "game_records/demo/globals.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"
#include "game_records/eboot/work_area.h"

namespace game::demo {

using kit::reg;

namespace {

// lang_scene_update's frame, shared by every step: the ninth sound argument at +0, the request
// local at +8, s0 (task) +24, ra +28.
constexpr u32 SCENE_FRAME = 48, SCENE_ARG8 = 0, SCENE_LOCAL = 8, SCENE_S0 = 24, SCENE_RA = 28;
constexpr u32 SCENE_STEPS = 9;
constexpr u32 LANG_VOICE_ID = 38, LANG_VOICE_P1 = 39, LANG_VOICE_P2 = 40;
constexpr u32 MENU_BLOCK = 25, MENU_BLOCK_SIZE = 0x30800, MENU_FILE = 41;
constexpr s32 MENU_ROWS = 5, LAST_ROW = 4;
constexpr u32 MOVE_SOUND = 0, CONFIRM_SOUND = 1;

// lang_menu_draw's frame: the saved registers, then each block as {V, K, V + K words}.
constexpr u32 DRAW_FRAME = 240, DRAW_S0 = 0, DRAW_S1 = 4, DRAW_S2 = 8, DRAW_RA = 12;
constexpr u32 SPRITE_BLOCK = 20, TEXTURE_BLOCK = 88, DEPTH_BLOCK = 176, BLEND_BLOCK = 208;
constexpr u32 PACK_INFO = 152;
constexpr u32 SPRITE_VERTEX_WORDS = 6, SPRITE_COMMAND_WORDS = 9, TEXTURE_COMMAND_WORDS = 12;
constexpr u32 STATE_COMMAND_WORDS = 4;
constexpr u32 DRAW_CHAIN = 2, LINK_CHAIN_ARG = 2;
constexpr u32 BACKGROUND_ENTRY = 1, ROWS_ENTRY = 0;
constexpr u32 SCREEN_W = 480, SCREEN_H = 272, SPRITE_Z = 0xF000;
constexpr u32 ROW_X = 144, ROW_W = 184, ROW_H = 30, ROW_PITCH = 40, ROW_PICTURE_PITCH = 32;

// The GE words of the blocks.
constexpr u32 GE_END_BASE = 0x10000000, GE_END_JUMP = 0x08000000;
constexpr u32 GE_ALPHA_BLEND_ON = 0x21000001, GE_BLEND_SRC_ALPHA = 0xDF000032;
constexpr u32 GE_DEPTH_TEST_OFF = 0x23000000, GE_DEPTH_FUNC_0 = 0xDE000000;
constexpr u32 GE_TEXTURE_MODE = 0xC2000001, GE_TEXTURE_FORMAT = 0xC3000000;
constexpr u32 GE_TEXTURE_ADDRESS = 0xA0000000, GE_TEXTURE_WIDTH = 0xA8000000, GE_TEXTURE_SIZE = 0xB8000000;
constexpr u32 GE_PALETTE_FORMAT = 0xC500FF00, GE_PALETTE_ADDRESS = 0xB0000000, GE_PALETTE_HIGH = 0xB1000000;
constexpr u32 GE_PALETTE_LOAD = 0xC4000020, GE_TEXTURE_FLUSH = 0xCB000000;
constexpr u32 GE_TEXTURE_ON = 0x1E000001, GE_TEXTURE_FUNCTION = 0xC9000100, GE_SMOOTH = 0x50000001;
constexpr u32 GE_VERTEX_TYPE = 0x12800116, GE_BASE = 0x10000000, GE_VERTEX_ADDRESS = 0x01000000;
constexpr u32 GE_SPRITES_2 = 0x04060002;

u32 step() { return psp_load_u32(reg(R_S0) + DEMO_TASK_STEP); }
void set_step(u32 v) { psp_store_u32(reg(R_S0) + DEMO_TASK_STEP, v); }
void next_step() { set_step(step() + 1); }
s32 cursor() { return kit::as_signed(psp_load_u32(reg(R_S0) + DEMO_TASK_CURSOR)); }
void set_cursor(s32 c) { psp_store_u32(reg(R_S0) + DEMO_TASK_CURSOR, static_cast<u32>(c)); }
u32 sound_manager() { return psp_load_u32(SOUND_MANAGER_PTR); }
u32 registry() { return psp_load_u32(RESOURCE_REGISTRY_PTR); }
u32 file_system() { return psp_load_u32(FILE_SYSTEM_PTR); }
u32 file_system_slot(u32 slot) { return psp_load_u32(psp_load_u32(file_system()) + slot); }
u32 work_area() { return psp_load_u32(WORK_AREA_PTR); }

void menu_sound_args(u32 id) {
  psp_store_u32(reg(R_SP) + SCENE_ARG8, 0);
  reg(R_A0) = sound_manager();
  reg(R_A1) = 0;
  reg(R_A2) = id;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
}

// The starting cursor for the current language word.
s32 cursor_for_language(u32 language) {
  if (language == 5) return 4;
  if (language == 4) return 3;
  if (language == 2) return 2;
  if (language == 3) return 1;
  return 0;
}

u32 frame(u32 offset) { return psp_load_u32(reg(R_SP) + offset); }
void set_frame(u32 offset, u32 v) { psp_store_u32(reg(R_SP) + offset, v); }

// A block at frame + at: {V, K, then V vertex words and K command words}. Sets the copy and
// link registers (a0 graphics object, t2 first word, t3 0 copied, t0 total, a2 K, t1 V, v0 the
// block's start in the list) and points commands 4 and 5 of a block with vertices at them;
// false when the current list has no room for the block, which is then dropped.
bool block_prepare(u32 at) {
  const u32 gfx = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  const u32 v = frame(at), k = frame(at + 4);
  const u32 base = gfx + GRAPHICS_SYSTEM_LIST_AREAS + GRAPHICS_SYSTEM_LIST_AREA_SIZE * psp_load_u32(gfx + GRAPHICS_SYSTEM_BUFFER_INDEX);
  const u32 start = psp_load_u32(gfx + GRAPHICS_SYSTEM_LIST_FREE);
  const u32 used = static_cast<u32>(kit::as_signed(kit::sub(start, base)) / 4);
  if (used + k + v >= GRAPHICS_SYSTEM_LIST_AREA_WORDS) return false;
  if (v >= 1) {
    const u32 commands = at + 8 + 4 * v;
    set_frame(commands + 16, gfx_link_base(start));
    set_frame(commands + 20, GE_VERTEX_ADDRESS | (start & 0xFFFFFF));
  }
  reg(R_A0) = gfx;
  reg(R_T2) = reg(R_SP) + at + 8;
  reg(R_T3) = 0;
  reg(R_T0) = v + k;
  reg(R_A2) = k;
  reg(R_T1) = v;
  reg(R_V0) = start;
  return true;
}

// The copy loop: one word at a time to the list write pointer, which it advances.
void block_copy(u32 total) {
  while (reg(R_T3) < total) {
    const u32 at = psp_load_u32(reg(R_A0) + GRAPHICS_SYSTEM_LIST_FREE);
    psp_store_u32(at, psp_load_u32(reg(R_T2)));
    psp_store_u32(reg(R_A0) + GRAPHICS_SYSTEM_LIST_FREE, at + 4);
    reg(R_T2) += 4;
    reg(R_T3) += 1;
  }
}

// gfx_chain_append's a1 and a3 from the link registers: the command part of the block at start.
void link_args(u32 start) {
  reg(R_A3) = LINK_CHAIN_ARG;
  reg(R_A1) = start + 4 * reg(R_T1);
}

void state_block(u32 at, u32 first, u32 second) {
  set_frame(at, 0);
  set_frame(at + 4, STATE_COMMAND_WORDS);
  set_frame(at + 8, first);
  set_frame(at + 12, second);
  set_frame(at + 16, GE_END_BASE);
  set_frame(at + 20, GE_END_JUMP);
}

// The texture block's words but its size word (made from two calls) from the looked-up picture.
void texture_block() {
  const u32 info = reg(R_SP) + PACK_INFO, words = TEXTURE_BLOCK + 8;
  const u32 pixels = psp_load_u32(info + PACK_IMAGE_INFO_PIXELS), palette = psp_load_u32(info + PACK_IMAGE_INFO_PALETTE);
  set_frame(TEXTURE_BLOCK, 0);
  set_frame(TEXTURE_BLOCK + 4, TEXTURE_COMMAND_WORDS);
  set_frame(words + 0, GE_TEXTURE_MODE);
  set_frame(words + 4, GE_TEXTURE_FORMAT | psp_load_u32(info + PACK_IMAGE_INFO_FORMAT));
  set_frame(words + 8, GE_TEXTURE_ADDRESS | (pixels & 0xFFFFFF));
  set_frame(words + 12, GE_TEXTURE_WIDTH | ((pixels >> 8) & 0xFF0000) | psp_load_u16(info + PACK_IMAGE_INFO_WIDTH));
  set_frame(words + 20, GE_PALETTE_FORMAT | psp_load_u32(info + PACK_IMAGE_INFO_PALETTE_FORMAT));
  set_frame(words + 24, GE_PALETTE_ADDRESS | (palette & 0xFFFFFF));
  set_frame(words + 28, GE_PALETTE_HIGH | ((palette & 0xFF000000) >> 8));
  set_frame(words + 32, GE_PALETTE_LOAD);
  set_frame(words + 36, GE_TEXTURE_FLUSH);
  set_frame(words + 40, GE_END_BASE);
  set_frame(words + 44, GE_END_JUMP);
}

// The sprite block's counts and commands (commands 4 and 5 are set when it is emitted).
void sprite_commands() {
  const u32 commands = SPRITE_BLOCK + 8 + 4 * SPRITE_VERTEX_WORDS;
  set_frame(SPRITE_BLOCK, SPRITE_VERTEX_WORDS);
  set_frame(SPRITE_BLOCK + 4, SPRITE_COMMAND_WORDS);
  set_frame(commands + 0, GE_TEXTURE_ON);
  set_frame(commands + 4, GE_TEXTURE_FUNCTION);
  set_frame(commands + 8, GE_SMOOTH);
  set_frame(commands + 12, GE_VERTEX_TYPE);
  set_frame(commands + 24, GE_SPRITES_2);
  set_frame(commands + 28, GE_END_BASE);
  set_frame(commands + 32, GE_END_JUMP);
}

// a0..t1 of tagged_pack_entry_lookup for an entry of the pack in s2, filling the frame's info.
void lookup_args(u32 entry) {
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = entry;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = reg(R_SP) + PACK_INFO;
}

}  // namespace

// The texture size word: the height's exponent (kept in s1) and the width's.
#define LANG_TEXTURE_SIZE_WORD(N)                                                            \
  reg(R_A1) = psp_load_u16(reg(R_SP) + PACK_INFO + PACK_IMAGE_INFO_HEIGHT);                  \
  KIT_CALL_NOADDR(N##1, eboot::pow2_exponent_ceil);                                          \
  reg(R_S1) = reg(R_V0);                                                                     \
  reg(R_A1) = psp_load_u16(reg(R_SP) + PACK_INFO + PACK_IMAGE_INFO_WIDTH);                   \
  KIT_CALL_NOADDR(N##2, eboot::pow2_exponent_ceil);                                          \
  set_frame(TEXTURE_BLOCK + 8 + 16, GE_TEXTURE_SIZE | (reg(R_S1) << 8) | reg(R_V0))

// 0x09a60590 lang_scene_update: the language menu scene, one guest routine in a 48-byte frame.
// The head jumps to the step's entry through the nine-word table at 0x09a61d20; the steps, the
// finish and the two shared ends (0x09a609dc reloads ra, 0x09a609e0 restores s0 and releases the
// frame) are parts of it that run in its frame with s0 the record. The calls are numbered by
// part: 1nn step 0, ..., 9nn step 8, 10nn the finish.
constexpr kit::frame_layout LANG_SCENE_UPDATE_FRAME{SCENE_FRAME, {{R_RA, SCENE_RA}, {R_S0, SCENE_S0}}};
KIT_ENTRIES(lang_scene_update, inner(0x09a605c8), inner(0x09a60600), inner(0x09a60638), inner(0x09a60664),
            inner(0x09a6068c), inner(0x09a60754), inner(0x09a60798), inner(0x09a607e4), inner(0x09a608f8),
            inner(0x09a6098c), inner(0x09a609dc), inner(0x09a609e0));
KIT_BODY(lang_scene_update) {
  KIT_BEGIN(lang_scene_update);
  KIT_FRAME_OPEN(LANG_SCENE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step() >= SCENE_STEPS) goto finish;  // also every negative step
  KIT_JUMP(psp_load_u32(DEMO_LANG_STEP_TABLE + 4 * step()));

  // 0x09a605c8 lang_scene_step_sound_start: step 0.
  KIT_LABEL(0x09a605c8);
  if (psp_load_u32(psp_load_u32(FE_RESOURCE_STATE_PTR) + FE_RESOURCE_STATE_WORD_8) != 0) {
    set_step(0xFFFFFFFFu);  // the title menu was cancelled before: skip the whole scene
  } else {
    reg(R_A0) = sound_manager();
    KIT_CALL_NOADDR(101, eboot::sound_mgr_start_module_thread);
    next_step();
  }
  goto scene_return;

  // 0x09a60600 lang_scene_step_sound_wait: step 1.
  KIT_LABEL(0x09a60600);
  if (psp_load_u8(sound_manager() + SOUND_MANAGER_MODULES_LOADED) == 1) {
    reg(R_A0) = sound_manager();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(201, eboot::sound_mgr_enable);
    next_step();
  }
  goto scene_return;

  // 0x09a60638 lang_scene_step_voice_setup: step 2.
  KIT_LABEL(0x09a60638);
  reg(R_A0) = sound_manager();
  reg(R_A1) = 0;
  reg(R_A2) = LANG_VOICE_ID;
  reg(R_A3) = LANG_VOICE_P1;
  reg(R_T0) = LANG_VOICE_P2;
  KIT_CALL_NOADDR(301, eboot::voice_channel_load_request);
  next_step();
  goto scene_return;

  // 0x09a60664 lang_scene_step_voice_wait: step 3.
  KIT_LABEL(0x09a60664);
  reg(R_A0) = sound_manager();
  KIT_CALL_NOADDR(401, eboot::sound_load_busy);
  if ((reg(R_V0) & 0xFF) == 0) next_step();
  goto scene_return;

  // 0x09a6068c lang_scene_step_load: step 4.
  KIT_LABEL(0x09a6068c);
  reg(R_A0) = registry();
  reg(R_A1) = MENU_BLOCK;
  reg(R_A2) = MENU_BLOCK_SIZE;
  KIT_CALL_NOADDR(501, eboot::res_registry_alloc);
  if (reg(R_V0) == 0) goto scene_return;  // tried again next frame
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = file_system();
  reg(R_A1) = MENU_FILE;
  reg(R_A3) = 0xFFFFFFFFu;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 1;
  KIT_CALL_TO_NOADDR(502, file_system_slot(FILE_SYSTEM_VT_READ_REQUEST));
  set_cursor(cursor_for_language(psp_load_u32(work_area() + WORK_AREA_LANGUAGE)));
  next_step();
  goto scene_return;

  // 0x09a60754 lang_scene_step_load_wait: step 5.
  KIT_LABEL(0x09a60754);
  reg(R_A0) = file_system();
  KIT_CALL_TO_NOADDR(601, file_system_slot(FILE_SYSTEM_VT_IS_BUSY));
  if (reg(R_V0) == 0) {
    reg(R_A0) = fade_object();
    reg(R_A1) = FADE_FRAMES;
    reg(R_A2) = FADE_OPEN;
    KIT_CALL_NOADDR(602, eboot::screen_fade_start_black);
    next_step();
  }
  goto scene_return;

  // 0x09a60798 lang_scene_step_fade_in: step 6.
  KIT_LABEL(0x09a60798);
  if (fade_finished()) next_step();
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(701, lang_menu_draw);
  goto scene_return;

  // 0x09a607e4 lang_scene_step_select: step 7.
  KIT_LABEL(0x09a607e4);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(801, lang_menu_draw);
  // A direction wins over a confirm pressed in the same frame.
  if ((psp_load_u32(PAD_LATCHED_PTR) & BUTTON_UP) != 0) {
    menu_sound_args(MOVE_SOUND);
    KIT_CALL_NOADDR(802, eboot::sound_effect_request);
    const s32 next = kit::as_signed(kit::sub(static_cast<u32>(cursor()), 1));
    set_cursor(next < 0 ? LAST_ROW : next);
  } else if ((psp_load_u32(PAD_LATCHED_PTR) & BUTTON_DOWN) != 0) {
    menu_sound_args(MOVE_SOUND);
    KIT_CALL_NOADDR(803, eboot::sound_effect_request);
    const s32 next = kit::as_signed(kit::add(static_cast<u32>(cursor()), 1));
    set_cursor(next >= MENU_ROWS ? 0 : next);
  } else if (confirm_pressed()) {
    menu_sound_args(CONFIRM_SOUND);
    KIT_CALL_NOADDR(804, eboot::sound_effect_request);
    reg(R_A0) = fade_object();
    reg(R_A1) = FADE_FRAMES;
    reg(R_A2) = FADE_CLOSE;
    KIT_CALL_NOADDR(805, eboot::screen_fade_start_black);
    next_step();
  }
  goto scene_return;

  // 0x09a608f8 lang_scene_step_apply: step 8.
  KIT_LABEL(0x09a608f8);
  if (!fade_finished()) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(901, lang_menu_draw);
    goto scene_return;
  }
  reg(R_A0) = registry();
  reg(R_A1) = MENU_BLOCK;
  KIT_CALL_NOADDR(902, eboot::res_registry_free_id);
  {
    const u32 language = psp_load_u32(DEMO_LANG_CURSOR_LANGUAGES + 4 * static_cast<u32>(cursor()));
    psp_store_u32(work_area() + WORK_AREA_LANGUAGE, language);
    psp_store_u32(NET_GAME_LANGUAGE, language);
    reg(R_A0) = work_area();
    reg(R_A1) = language;
  }
  KIT_CALL_NOADDR(903, eboot::language_apply);
  next_step();
  goto scene_return;

  // 0x09a6098c lang_scene_finish: step 0 and the scene request.
  KIT_LABEL(0x09a6098c);
finish:
  DEMO_SCENE_END(1001, DEMO_TASK_STEP, SCENE_LOCAL, DEMO_REQUEST_LANG_MENU);

  KIT_LABEL(0x09a609dc);  // lang_scene_return: the steps' shared end
scene_return:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a609e0);  // lang_scene_epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09a609f0 lang_menu_draw: a0 the record; no result. One guest routine in a 240-byte frame
// (s0..s2 and ra saved) that emits six GE blocks into draw chain 2. Each block's copy loop and
// link are inner entries of it, reached by running on from the code before them; a block the
// list has no room for is dropped and drawing goes on with the next. The calls are numbered by
// block: 1n blend, 2n depth, 3n background texture, 4n background sprite, 5n row texture, 6n row
// sprite.
constexpr kit::frame_layout LANG_MENU_DRAW_FRAME{
    DRAW_FRAME, {{R_S0, DRAW_S0}, {R_S1, DRAW_S1}, {R_S2, DRAW_S2}, {R_RA, DRAW_RA}}};
KIT_ENTRIES(lang_menu_draw, inner(0x09a60b14), inner(0x09a60b54), inner(0x09a60b68), inner(0x09a60c24),
            inner(0x09a60c64), inner(0x09a60c74), inner(0x09a60eb0), inner(0x09a60ef0), inner(0x09a60f04),
            inner(0x09a60ff4), inner(0x09a61034), inner(0x09a61044), inner(0x09a611f4), inner(0x09a61234),
            inner(0x09a61248), inner(0x09a61368), inner(0x09a613a8), inner(0x09a613bc));
KIT_BODY(lang_menu_draw) {
  KIT_BEGIN(lang_menu_draw);
  KIT_FRAME_OPEN(LANG_MENU_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  state_block(BLEND_BLOCK, GE_ALPHA_BLEND_ON, GE_BLEND_SRC_ALPHA);
  if (!block_prepare(BLEND_BLOCK)) {
    reg(R_V0) = GE_DEPTH_TEST_OFF;
    goto depth;
  }
  KIT_LABEL(0x09a60b14);  // lang_menu_draw_blend_copy
  block_copy(reg(R_T0));
  KIT_LABEL(0x09a60b54);  // lang_menu_draw_blend_link
  link_args(reg(R_V0));
  KIT_CALL_NOADDR(11, eboot::gfx_chain_append);
  reg(R_V0) = GE_DEPTH_TEST_OFF;

  // 0x09a60b68 lang_menu_draw_depth: v0 its first command word.
  KIT_LABEL(0x09a60b68);
depth:
  state_block(DEPTH_BLOCK, reg(R_V0), GE_DEPTH_FUNC_0);
  if (!block_prepare(DEPTH_BLOCK)) goto bg_texture;
  KIT_LABEL(0x09a60c24);  // lang_menu_draw_depth_copy
  block_copy(reg(R_T0));
  KIT_LABEL(0x09a60c64);  // lang_menu_draw_depth_link
  link_args(reg(R_V0));
  KIT_CALL(0x09a60c6c, eboot::gfx_chain_append);

  // 0x09a60c74 lang_menu_draw_bg_texture: block 25 and its entry 1.
bg_texture:
  reg(R_A0) = registry();
  reg(R_A1) = MENU_BLOCK;
  KIT_CALL_NOADDR(31, eboot::res_registry_find);
  reg(R_S2) = reg(R_V0);
  lookup_args(BACKGROUND_ENTRY);
  KIT_CALL_NOADDR(32, eboot::tagged_pack_entry_lookup);  // the pack is there: the read is done
  texture_block();
  LANG_TEXTURE_SIZE_WORD(33);
  if (!block_prepare(TEXTURE_BLOCK)) {
    reg(R_V0) = 0x0000FFFF;
    goto bg_sprite;
  }
  KIT_LABEL(0x09a60eb0);  // lang_menu_draw_bg_texture_copy
  block_copy(reg(R_T0));
  KIT_LABEL(0x09a60ef0);  // lang_menu_draw_bg_texture_link
  link_args(reg(R_V0));
  KIT_CALL_NOADDR(34, eboot::gfx_chain_append);
  reg(R_V0) = 0x0000FFFF;

  // 0x09a60f04 lang_menu_draw_bg_sprite: v0 the first vertex's colour and x. The picture
  // stretched over the whole screen: (0, 0) to (480, 272).
  KIT_LABEL(0x09a60f04);
bg_sprite:
  {
    const u32 vertices = SPRITE_BLOCK + 8;
    set_frame(vertices + 4, reg(R_V0));
    set_frame(vertices + 0, 0);
    set_frame(vertices + 8, SPRITE_Z << 16);
    set_frame(vertices + 12, psp_load_u16(reg(R_SP) + PACK_INFO + PACK_IMAGE_INFO_WIDTH) |
                                 (static_cast<u32>(psp_load_u16(reg(R_SP) + PACK_INFO + PACK_IMAGE_INFO_HEIGHT)) << 16));
    set_frame(vertices + 16, 0xFFFF | (SCREEN_W << 16));
    set_frame(vertices + 20, SCREEN_H | (SPRITE_Z << 16));
  }
  sprite_commands();
  if (!block_prepare(SPRITE_BLOCK)) goto row_texture;
  KIT_LABEL(0x09a60ff4);  // lang_menu_draw_bg_sprite_copy
  block_copy(reg(R_T0));
  KIT_LABEL(0x09a61034);  // lang_menu_draw_bg_sprite_link
  link_args(reg(R_V0));
  KIT_CALL(0x09a6103c, eboot::gfx_chain_append);

  // 0x09a61044 lang_menu_draw_row_texture: entry 0 of the pack in s2.
row_texture:
  lookup_args(ROWS_ENTRY);
  KIT_CALL_NOADDR(51, eboot::tagged_pack_entry_lookup);
  texture_block();
  LANG_TEXTURE_SIZE_WORD(52);
  if (!block_prepare(TEXTURE_BLOCK)) {
    reg(R_V1) = ROW_X << 16;
    goto row_sprite;
  }
  KIT_LABEL(0x09a611f4);  // lang_menu_draw_row_texture_copy
  block_copy(reg(R_T0));
  KIT_LABEL(0x09a61234);  // lang_menu_draw_row_texture_link
  link_args(reg(R_V0));
  KIT_CALL_NOADDR(53, eboot::gfx_chain_append);
  reg(R_V1) = ROW_X << 16;

  // 0x09a61248 lang_menu_draw_row_sprite: v1 the first vertex's x. Row c of the column picture,
  // one to one at (144, 40 (c + 1)), 184 x 30 pixels.
  KIT_LABEL(0x09a61248);
row_sprite:
  {
    const u32 c = psp_load_u32(reg(R_S0) + DEMO_TASK_CURSOR);
    const u32 v = (c & 0x7FF) * ROW_PICTURE_PITCH;
    const u32 y = kit::mul(ROW_PITCH, c + 1);
    const u32 vertices = SPRITE_BLOCK + 8;
    set_frame(vertices + 4, reg(R_V1) | 0xFFFF);
    set_frame(vertices + 0, v << 16);
    set_frame(vertices + 8, (y & 0xFFFF) | (SPRITE_Z << 16));
    set_frame(vertices + 12, ROW_W | (((v + ROW_H) & 0xFFFF) << 16));
    set_frame(vertices + 16, 0xFFFF | ((ROW_X + ROW_W) << 16));
    set_frame(vertices + 20, ((y + ROW_H) & 0xFFFF) | (SPRITE_Z << 16));
  }
  sprite_commands();
  if (!block_prepare(SPRITE_BLOCK)) {
    KIT_FRAME_RELOAD_RA();
    goto draw_exit;
  }
  reg(R_A3) = reg(R_T0);  // this block's loop counts against a3 and links from t0
  reg(R_T0) = reg(R_V0);
  KIT_LABEL(0x09a61368);  // lang_menu_draw_row_sprite_copy
  block_copy(reg(R_A3));
  KIT_LABEL(0x09a613a8);  // lang_menu_draw_row_sprite_link
  link_args(reg(R_T0));
  KIT_CALL_NOADDR(61, eboot::gfx_chain_append);
  KIT_FRAME_RELOAD_RA();

  KIT_LABEL(0x09a613bc);  // lang_menu_draw_exit: ra already loaded
draw_exit:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::demo
