// The sound output device: the default playback device driven by a pull callback on the
// device's own thread. Signed 16-bit little-endian interleaved samples only.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Fills exactly `bytes` bytes at `out`; runs on the device thread, so it must not block.
using audio_pull_fn = void (*)(void* user, std::uint8_t* out, int bytes);

struct audio_device_format {
  int sample_rate;
  int channels;
  int buffer_frames;  // the device buffer, in sample frames
};

// Opens and starts the default playback device; false with the reason in `error` when there is
// none or the format is refused. One device at a time: a second open fails.
bool audio_device_open(const audio_device_format& format, audio_pull_fn pull, void* user, std::string* error);
// Stops the callback (no call is running afterwards) and closes the device.
void audio_device_close();
bool audio_device_is_open();

// True when SDL_AUDIODRIVER chooses the device's driver, "dummy" (pulls, plays nothing) and
// "disk" (SDL_DISKAUDIOFILE) among them, through which tests run the mixer without a sound card;
// false on a system backend without such drivers (waveOut on Windows).
bool audio_device_has_test_drivers();
// The library the device plays through, as the About box credits it ("SDL2", "WINMM").
const char* audio_device_library();
// The interface whose words a failed open gives, as the line naming the failure prefixes them
// ("SDL", "WINMM").
const char* audio_device_interface();

}  // namespace platform
