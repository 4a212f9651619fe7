// The sound output device on SDL2's audio subsystem. SDL's format conversion is always on (no
// allowed changes), so the callback sees exactly the requested format.
#include "host/platform/audio_device.h"

#include <SDL.h>

#include "host/platform/process.h"

namespace platform {
namespace {

SDL_AudioDeviceID s_device = 0;
audio_pull_fn s_pull = nullptr;
void* s_user = nullptr;

void sdl_callback(void*, Uint8* stream, int len) { s_pull(s_user, stream, len); }

}  // namespace

bool audio_device_open(const audio_device_format& format, audio_pull_fn pull, void* user, std::string* error) {
  auto fail = [&](const char* reason) {
    if (error) *error = reason;
    return false;
  };
  if (s_device != 0) return fail("the audio device is already open");
  if (!pull || format.channels < 1 || format.channels > 8 || format.sample_rate <= 0 || format.buffer_frames <= 0 ||
      format.buffer_frames > 65535) {
    return fail("unsupported audio format");
  }
  // The back-ends SDL probes (PulseAudio, PipeWire, ALSA) print their own lines on standard
  // error while they look for a device; SDL's one-line reason comes back through `error`.
  const stderr_silenced quiet(!env_flag("SKQL_BACKEND_LOG"));
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
  SDL_AudioSpec want{};
  want.freq = format.sample_rate;
  want.format = AUDIO_S16LSB;
  want.channels = static_cast<Uint8>(format.channels);
  want.samples = static_cast<Uint16>(format.buffer_frames);
  want.callback = sdl_callback;
  SDL_AudioSpec have{};
  s_pull = pull;
  s_user = user;
  s_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (s_device == 0) {
    // Copy the reason before the subsystem goes away with it.
    if (error) *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_pull = nullptr;
    s_user = nullptr;
    return false;
  }
  SDL_PauseAudioDevice(s_device, 0);
  return true;
}

void audio_device_close() {
  if (s_device == 0) return;
  SDL_CloseAudioDevice(s_device);  // waits for a running callback
  s_device = 0;
  s_pull = nullptr;
  s_user = nullptr;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool audio_device_is_open() { return s_device != 0; }

bool audio_device_has_test_drivers() { return true; }

const char* audio_device_library() { return "SDL2"; }
const char* audio_device_interface() { return "SDL"; }

}  // namespace platform
