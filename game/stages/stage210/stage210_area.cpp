// stage210's own area methods: the set-up (the stage's records and its roamer), the area sound at
// the one of five sound points nearest to the local player (or the voice query of the kind
// switch's special mode), and the screen-wide gradient strip with the commands that draw it.
// Guest thread with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/system_services/vfpu_scalar.h"
#include "game/stages/framed_setups/framed_setup.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/area_sound_entry.h"
#include "game_records/eboot/area_vertex.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/stage210.h"

namespace game::stage210 {

namespace {
constexpr u32 FRAME_VECTOR = 16;  // the set-up's zero vector in its frame
// AreaSoundPoints: +4, +8 and +12 the request's words, x +16, z +24.
constexpr u32 SOUND_POINTS = 0x09D64AF0, SOUND_POINT_COUNT = 5;
constexpr u32 FRAME_POSITION = 32;  // the request's position in the sound update's frame
constexpr u32 VOICE_BANK = 6, VOICE_ID = 192, VOICE_ARG = 10, SOUND_VOLUME = 192, SOUND_ARG = 10;
const eboot::vfpu_scalar::Scratch VFPU{0x00, 0x01};

void voice_arguments() {
  kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  kit::reg(R_A1) = VOICE_BANK;
  kit::reg(R_A2) = VOICE_ID;
  kit::reg(R_A3) = VOICE_ARG;
}
}  // namespace

// 0x09d633b0 stage210_area_setup: a 32-byte frame (ra +12, s0 = this +8), the zero vector at +16.
KIT_BODY(stage210_area_setup) {
  KIT_BEGIN(stage210_area_setup);
  KIT_FRAME_OPEN(SETUP_FRAME32_LOW_SLOTS);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(0x09D64DF0u, 0u);
  KIT_CALL_NOADDR(1, eboot::area_create_multi_part_model);
  stage_area_arguments(0x09D64E0Cu, 0u);
  KIT_CALL_NOADDR(2, eboot::area_create_multi_part_model);
  stage_area_arguments(0x09D64E30u, 0u);
  KIT_CALL_NOADDR(3, eboot::area_create_view_follow_model);
  stage_vzero_vector(FRAME_VECTOR);
  stage_area_arguments(5u, kit::add(kit::reg(R_SP), FRAME_VECTOR), 0u, 32u, 0u, 6u, 0u);
  KIT_CALL_NOADDR(4, eboot::area_create_animated_part);
  stage_area_arguments(9u, kit::add(kit::reg(R_SP), FRAME_VECTOR), 0u, 0u, 0u, 7u, 0u);
  KIT_CALL_NOADDR(5, eboot::area_create_animated_part);
  stage_area_arguments(1u, kit::add(kit::reg(R_SP), FRAME_VECTOR), 300u, 0u, 0u, 8u, 0u);
  KIT_CALL_NOADDR(6, eboot::area_create_animated_part);
  stage_area_arguments();
  KIT_CALL_NOADDR(7, eboot::area_create_random_phase_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(8, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d63120 stage210_area_sound_update: a0 = this (s2); s0 the local player, s1 walks the points
// (t9 counts them), f20 the best distance (-1.0: none yet); the request's words stay in a1, a2
// and t3, the last point's. Without a local player the points and the request are skipped.
constexpr kit::frame_layout STAGE210_AREA_SOUND_UPDATE_FRAME{
    64, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}, {kit::float_reg(20), 12}}};
KIT_ENTRIES(stage210_area_sound_update, inner(0x09d63200), inner(0x09d632ac), inner(0x09d632b0));
KIT_BODY(stage210_area_sound_update) {
  KIT_BEGIN(stage210_area_sound_update);
  KIT_FRAME_OPEN(STAGE210_AREA_SOUND_UPDATE_FRAME);
  kit::reg(R_S2) = kit::reg(R_A0);
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  kit::reg(R_S0) = kit::reg(R_V0);
  guest_regs.f[20] = -1.0f;
  psp_store_u32(kit::reg(R_SP) + FRAME_POSITION + 4, 0);
  psp_store_u32(kit::reg(R_SP) + FRAME_POSITION + 12, 0);
  if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & 1) == 0) {
    kit::reg(R_A0) = game_state();
    kit::reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, eboot::byte46_kind_switch);
    if ((kit::reg(R_V0) & 0xFF) == 1) {
      voice_arguments();
      KIT_CALL_NOADDR(3, eboot::voice_query_positive);
      if (kit::reg(R_V0) != 0) {
        voice_arguments();
        kit::reg(R_T0) = 0;
        KIT_CALL_NOADDR(4, eboot::voice_op_by_t0);
      }
      goto walk;
    }
  }
  if (kit::reg(R_S0) == 0) goto walk;
  kit::reg(R_S1) = SOUND_POINTS;
  kit::reg(R_T9) = 0;
  do {
    KIT_LABEL(0x09d63200);
    {
      const f32 dx = psp_load_float(kit::reg(R_S0) + GAME_ACTOR_POSITION) - psp_load_float(kit::reg(R_S1) + AREA_SOUND_ENTRY_POSITION);
      const f32 dz = psp_load_float(kit::reg(R_S0) + GAME_ACTOR_POSITION_Z) - psp_load_float(kit::reg(R_S1) + AREA_SOUND_ENTRY_POSITION + 8);
      guest_regs.f[0] = VFPU.unary(eboot::vfpu_scalar::VSQRT, dz * dz + dx * dx);
    }
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S1) + AREA_SOUND_ENTRY_BANK);
    kit::reg(R_A2) = psp_load_u32(kit::reg(R_S1) + AREA_SOUND_ENTRY_ID);
    kit::reg(R_T3) = psp_load_u32(kit::reg(R_S1) + AREA_SOUND_ENTRY_PARAM);
    if (guest_regs.f[20] < 0.0f || guest_regs.f[0] < guest_regs.f[20]) {
      guest_regs.f[20] = guest_regs.f[0];
      psp_store_u32(kit::reg(R_SP) + FRAME_POSITION, psp_load_u32(kit::reg(R_S1) + AREA_SOUND_ENTRY_POSITION));
      psp_store_u32(kit::reg(R_SP) + FRAME_POSITION + 8, psp_load_u32(kit::reg(R_S1) + AREA_SOUND_ENTRY_POSITION + 8));
    }
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), AREA_SOUND_ENTRY_SIZE);
    kit::reg(R_T9) = kit::add(kit::reg(R_T9), 1);
  } while (kit::slt(kit::reg(R_T9), SOUND_POINT_COUNT) != 0);
  KIT_LABEL(0x09d632ac);
  kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
  kit::reg(R_A3) = 0;
  kit::reg(R_T0) = SOUND_VOLUME;
  kit::reg(R_T1) = SOUND_ARG;
  kit::reg(R_T2) = kit::reg(R_SP) + FRAME_POSITION;
  KIT_CALL_NOADDR(5, eboot::area_sound_update);
walk:
  KIT_LABEL(0x09d632b0);
  kit::reg(R_A0) = kit::reg(R_S2);
  KIT_CALL_NOADDR(6, eboot::area_descriptor_walk);
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {
constexpr u32 GE_VERTEX_TYPE = 0x1280011C;  // through mode, 32-bit colour, 16-bit positions
constexpr u32 GE_BASE = 0x10000000, GE_VERTICES = 0x01000000;
constexpr u32 GE_STRIP_OF_FOUR = 0x04040004;
constexpr u32 TOP_COLOUR = 0x80A0FFFF, BOTTOM_COLOUR = 0x0080FFDC;
constexpr u32 BOTTOM_Y = 136;

void ge_word(u32 word) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, word);
  psp_store_u32(GE_LIST_CURSOR_PTR, cursor + 4);
}
}  // namespace

// 0x09d632d8 stage210_screen_gradient: a0 = this; the strip's colours and y in the object's
// backdrop vertices (x and z are the strip preparation's), then its four commands.
KIT_BODY(stage210_screen_gradient) {
  KIT_ENTER(stage210_screen_gradient);
  const u32 v = kit::reg(R_A0) + AREA_OBJECT_BACKDROP_VERTICES;
  psp_store_u16(v + 1 * AREA_VERTEX_SIZE + AREA_VERTEX_Y, 0);
  psp_store_u16(v + 0 * AREA_VERTEX_SIZE + AREA_VERTEX_Y, 0);
  psp_store_u16(v + 3 * AREA_VERTEX_SIZE + AREA_VERTEX_Y, BOTTOM_Y);
  psp_store_u16(v + 2 * AREA_VERTEX_SIZE + AREA_VERTEX_Y, BOTTOM_Y);
  psp_store_u32(v + 0 * AREA_VERTEX_SIZE + AREA_VERTEX_COLOUR, TOP_COLOUR);
  psp_store_u32(v + 1 * AREA_VERTEX_SIZE + AREA_VERTEX_COLOUR, TOP_COLOUR);
  psp_store_u32(v + 2 * AREA_VERTEX_SIZE + AREA_VERTEX_COLOUR, BOTTOM_COLOUR);
  psp_store_u32(v + 3 * AREA_VERTEX_SIZE + AREA_VERTEX_COLOUR, BOTTOM_COLOUR);
  ge_word(GE_VERTEX_TYPE);
  ge_word(GE_BASE | kit::srl(v & 0xFF000000u, 8));
  ge_word(GE_VERTICES | (v & 0x00FFFFFFu));
  ge_word(GE_STRIP_OF_FOUR);
  KIT_RETURN();
}

}  // namespace game::stage210
