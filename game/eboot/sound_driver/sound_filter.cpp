// The filter's setters: a parameter block's entries that are not the keep marker replace the
// current ones, and lanes 0 and 1 start again from zero history and coefficient.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/music_stream.h"
#include "game/eboot/sound_driver/sound_filter.h"

namespace game::eboot {
namespace {

void set_filter(u32 from, u32 params, u32 state) {
  for (u32 i = 0; i < FILTER_PARAMS_COUNT; ++i) {
    const u32 word = psp_load_u32(from + 4 * i);
    // Compared as floats: only the marker itself keeps an entry.
    if (sound_filter::load_f(from + 4 * i) != std::bit_cast<f32>(FILTER_KEEP)) psp_store_u32(params + 4 * i, word);
  }
  for (const u32 offset : {FILTER_STATE_HISTORY, FILTER_STATE_COEFFICIENTS, FILTER_STATE_CLEARED_WORDS}) {
    psp_store_u32(state + offset, 0);
    psp_store_u32(state + offset + 4, 0);
  }
}

void fill_keep(u32 block) {
  for (u32 i = 0; i < FILTER_PARAMS_COUNT; ++i) psp_store_u32(block + 4 * i, FILTER_KEEP);
}

}  // namespace

// 0x088a3ab0 output_set_filter: a0 = FilterParams, into the sound output's filter.
KIT_BODY(output_set_filter) {
  KIT_ENTER(output_set_filter);
  set_filter(reg(R_A0), OUTPUT_FILTER_PARAMS, OUTPUT_FILTER_STATE);
  KIT_RETURN();
}

// 0x088a3ed4 output_filter_params_default: a0 = a FilterParams block, every entry "keep".
KIT_BODY(output_filter_params_default) {
  KIT_ENTER(output_filter_params_default);
  fill_keep(reg(R_A0));
  KIT_RETURN();
}

// 0x088a2f88 stream_set_filter: a0 = FilterParams, a1 = MusicStream, into the stream's filter.
KIT_BODY(stream_set_filter) {
  KIT_ENTER(stream_set_filter);
  set_filter(reg(R_A0), reg(R_A1) + MUSIC_STREAM_FILTER_PARAMS, reg(R_A1) + MUSIC_STREAM_FILTER_STATE);
  KIT_RETURN();
}

// 0x088a3244 stream_filter_params_default: a0 = a FilterParams block, every entry "keep".
KIT_BODY(stream_filter_params_default) {
  KIT_ENTER(stream_filter_params_default);
  fill_keep(reg(R_A0));
  KIT_RETURN();
}

}  // namespace game::eboot
