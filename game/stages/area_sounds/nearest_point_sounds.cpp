// stage082's area sound: the nearer of its two sound points to the local player on the ground
// plane gives the position; the sound is requested there on the runs where the GameState counter
// is a multiple of the interval and kept on every run; in the kind switch's special mode the
// voice (6, 192, 10) is stopped instead. The descriptor walk always ends it. Guest thread with
// the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/system_services/vfpu_scalar.h"
#include "game_records/eboot/area_sound_entry.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/stage082.h"

namespace game::stage082 {

namespace {
// AreaSoundPoints: interval +0, bank +4, sound id +8, extra word +12, x +16, z +24.
constexpr u32 SOUND_POINTS = 0x09D63700, SOUND_POINT_COUNT = 2;
constexpr u32 FRAME_POSITION = 64;  // the request's position vector in the frame
constexpr u32 VOICE_BANK = 6, VOICE_ID = 192, VOICE_ARG = 10;
constexpr u32 SOUND_VOLUME = 192, SOUND_ARG = 10;
const eboot::vfpu_scalar::Scratch VFPU{0x00, 0x01};

void voice_arguments() {
  kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  kit::reg(R_A1) = VOICE_BANK;
  kit::reg(R_A2) = VOICE_ID;
  kit::reg(R_A3) = VOICE_ARG;
}
// The point at t7: its interval, bank, sound id and extra word to s0 .. s3.
void point_words() {
  kit::reg(R_S0) = psp_load_u32(kit::reg(R_T7) + AREA_SOUND_ENTRY_INTERVAL);
  kit::reg(R_S1) = psp_load_u32(kit::reg(R_T7) + AREA_SOUND_ENTRY_BANK);
  kit::reg(R_S2) = psp_load_u32(kit::reg(R_T7) + AREA_SOUND_ENTRY_ID);
  kit::reg(R_S3) = psp_load_u32(kit::reg(R_T7) + AREA_SOUND_ENTRY_PARAM);
}
}  // namespace

// 0x09d63120 stage082_area_sound_update: a0 = this (s4). The player in s3 up to the scan, then in
// t9; the scan's index in t8 and point in t7, f20 the best distance (-1.0: none yet); the words of
// the last point examined end in s0 .. s3. Without a local player the points and the requests are
// skipped.
constexpr kit::frame_layout STAGE082_AREA_SOUND_UPDATE_FRAME{
    96, {{R_RA, 44}, {R_S4, 40}, {R_S3, 36}, {R_S2, 32}, {R_S1, 28}, {R_S0, 24}, {kit::float_reg(20), 16}}};
KIT_ENTRIES(stage082_area_sound_update, resume(0x09d6315c), resume(0x09d631a0), resume(0x09d631c8),
            resume(0x09d631ec), inner(0x09d631f4), inner(0x09d631f8), inner(0x09d63208), inner(0x09d6326c),
            inner(0x09d63294), resume(0x09d632ec), inner(0x09d632f0), resume(0x09d63318), inner(0x09d6331c),
            resume(0x09d63324));
KIT_BODY(stage082_area_sound_update) {
  KIT_BEGIN(stage082_area_sound_update);
  KIT_FRAME_OPEN(STAGE082_AREA_SOUND_UPDATE_FRAME);
  kit::reg(R_S4) = kit::reg(R_A0);
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL(0x09d63154, eboot::player_table_get);
  kit::reg(R_S3) = kit::reg(R_V0);
  guest_regs.f[20] = -1.0f;
  psp_store_u32(kit::reg(R_SP) + FRAME_POSITION + 4, 0);
  psp_store_u32(kit::reg(R_SP) + FRAME_POSITION + 12, 0);
  if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & 1) == 0) {
    kit::reg(R_A0) = game_state();
    kit::reg(R_A1) = 0;
    KIT_CALL(0x09d63198, eboot::byte46_kind_switch);
    if ((kit::reg(R_V0) & 0xFF) == 1) {
      voice_arguments();
      KIT_CALL(0x09d631c0, eboot::voice_query_positive);
      if (kit::reg(R_V0) != 0) {
        voice_arguments();
        kit::reg(R_T0) = 0;
        KIT_CALL(0x09d631e4, eboot::voice_op_by_t0);
      }
      goto walk;
    }
  }
  KIT_LABEL(0x09d631f4);
  if (kit::reg(R_S3) == 0) goto walk;  // no local player: no point is near, nothing is requested
  kit::reg(R_T9) = kit::reg(R_S3);
  KIT_LABEL(0x09d631f8);
  kit::reg(R_T8) = 0;
  kit::reg(R_T7) = SOUND_POINTS;
  do {
    KIT_LABEL(0x09d63208);
    {
      const f32 dx = psp_load_float(kit::reg(R_T9) + GAME_ACTOR_POSITION) - psp_load_float(kit::reg(R_T7) + AREA_SOUND_ENTRY_POSITION);
      const f32 dz = psp_load_float(kit::reg(R_T9) + GAME_ACTOR_POSITION_Z) - psp_load_float(kit::reg(R_T7) + AREA_SOUND_ENTRY_POSITION + 8);
      guest_regs.f[0] = VFPU.unary(eboot::vfpu_scalar::VSQRT, dz * dz + dx * dx);
    }
    point_words();
    if (guest_regs.f[20] < 0.0f || guest_regs.f[0] < guest_regs.f[20]) {
      KIT_LABEL(0x09d6326c);
      guest_regs.f[20] = guest_regs.f[0];
      psp_store_u32(kit::reg(R_SP) + FRAME_POSITION, psp_load_u32(kit::reg(R_T7) + AREA_SOUND_ENTRY_POSITION));
      psp_store_u32(kit::reg(R_SP) + FRAME_POSITION + 8, psp_load_u32(kit::reg(R_T7) + AREA_SOUND_ENTRY_POSITION + 8));
      point_words();
    }
    KIT_LABEL(0x09d63294);
    kit::reg(R_T8) = kit::add(kit::reg(R_T8), 1);
    kit::reg(R_T7) = kit::add(kit::reg(R_T7), AREA_SOUND_ENTRY_SIZE);
  } while (kit::slt(kit::reg(R_T8), SOUND_POINT_COUNT) != 0);
  kit::divu(psp_load_u16(game_state() + GAME_STATE_FRAME_COUNTER), kit::reg(R_S0));
  psp_store_u32(kit::reg(R_SP), 0);
  if (guest_regs.hi == 0) {
    psp_store_u32(kit::reg(R_SP) + 4, 0);
    psp_store_u32(kit::reg(R_SP) + 8, 0);
    kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    kit::reg(R_A1) = kit::reg(R_S1);
    kit::reg(R_A2) = kit::reg(R_S2);
    kit::reg(R_A3) = 0;
    kit::reg(R_T0) = SOUND_VOLUME;
    kit::reg(R_T1) = SOUND_ARG;
    kit::reg(R_T2) = kit::reg(R_SP) + FRAME_POSITION;
    kit::reg(R_T3) = kit::reg(R_S3);
    KIT_CALL(0x09d632e4, eboot::sound_effect_request_at);
    psp_store_u32(kit::reg(R_SP), 0);
  }
  KIT_LABEL(0x09d632f0);
  kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  kit::reg(R_A1) = kit::reg(R_S1);
  kit::reg(R_A2) = 0;
  kit::reg(R_A3) = SOUND_VOLUME;
  kit::reg(R_T0) = SOUND_ARG;
  kit::reg(R_T1) = kit::reg(R_SP) + FRAME_POSITION;
  kit::reg(R_T2) = kit::reg(R_S3);
  kit::reg(R_T3) = 0;
  KIT_CALL(0x09d63310, eboot::sound_effect_request_at_b);
walk:
  kit::reg(R_A0) = kit::reg(R_S4);
  KIT_LABEL(0x09d6331c);
  KIT_CALL(0x09d6331c, eboot::area_descriptor_walk);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage082
