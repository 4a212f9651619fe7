// The sound output device on Windows: the default waveOut device, fed by a thread of its own that
// refills each of four buffers as the device hands it back (the pull callback runs there).
// Signed 16-bit PCM, as the interface asks.
#include "host/platform/audio_device.h"

#include "host/platform/win32_internal.h"

#include <mmsystem.h>

#include <atomic>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Opening the device starts a feeder thread that queues every buffer once, then sleeps on an event
// the device signals and refills the headers marked done. Open writes the static state before the
// thread starts, and close clears it only after the join, so the feeder reads the callback and
// device handle without a lock.
constexpr int BUFFERS = 4;

HWAVEOUT s_device = nullptr;
HANDLE s_done = nullptr;  // set by the device each time a buffer comes back
std::atomic<bool> s_running{false};
std::thread s_feeder;
std::vector<std::vector<std::uint8_t>> s_blocks;
WAVEHDR s_headers[BUFFERS];
audio_pull_fn s_pull = nullptr;
void* s_user = nullptr;

void fill_and_queue(WAVEHDR& h) {
  s_pull(s_user, reinterpret_cast<std::uint8_t*>(h.lpData), static_cast<int>(h.dwBufferLength));
  waveOutWrite(s_device, &h, sizeof h);
}

void feed() {
  for (WAVEHDR& h : s_headers) fill_and_queue(h);
  while (s_running.load()) {
    // The event resets itself on wake, and several buffers finishing close together can leave a
    // single signal, so each wake scans all the headers. The timeout bounds the wait to 100 ms.
    WaitForSingleObject(s_done, 100);
    for (WAVEHDR& h : s_headers) {
      // Checked again for each buffer, so a close during the scan starts no further pulls.
      if (s_running.load() && (h.dwFlags & WHDR_DONE)) {
        h.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
        fill_and_queue(h);
      }
    }
  }
}

std::string mm_error(MMRESULT rc) {
  wchar_t text[MAXERRORLENGTH] = {};
  if (waveOutGetErrorTextW(rc, text, MAXERRORLENGTH) != MMSYSERR_NOERROR) return "waveOut error " + std::to_string(rc);
  return win32::narrow(text, wcslen(text));
}

}  // namespace

bool audio_device_open(const audio_device_format& format, audio_pull_fn pull, void* user, std::string* error) {
  auto fail = [&](const std::string& reason) {
    if (error) *error = reason;
    return false;
  };
  if (s_device != nullptr) return fail("the audio device is already open");
  if (!pull || format.channels < 1 || format.channels > 8 || format.sample_rate <= 0 || format.buffer_frames <= 0 ||
      format.buffer_frames > 65535) {
    return fail("unsupported audio format");
  }
  WAVEFORMATEX wf{};
  wf.wFormatTag = WAVE_FORMAT_PCM;
  wf.nChannels = static_cast<WORD>(format.channels);
  wf.nSamplesPerSec = static_cast<DWORD>(format.sample_rate);
  wf.wBitsPerSample = 16;
  wf.nBlockAlign = static_cast<WORD>(format.channels * 2);
  wf.nAvgBytesPerSec = wf.nSamplesPerSec * wf.nBlockAlign;
  s_done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (!s_done) return fail("cannot create the audio event");
  const MMRESULT rc = waveOutOpen(&s_device, WAVE_MAPPER, &wf, reinterpret_cast<DWORD_PTR>(s_done), 0, CALLBACK_EVENT);
  if (rc != MMSYSERR_NOERROR) {
    // A non-null handle is what marks the device as open, so a failed open must leave it null.
    s_device = nullptr;
    CloseHandle(s_done);
    s_done = nullptr;
    return fail(mm_error(rc));
  }
  s_pull = pull;
  s_user = user;
  // With 1024 stereo frames, nBlockAlign is 4 and each buffer holds 4096 bytes; the four together
  // queue 4096 frames, about 85 ms at 48000 Hz.
  const std::size_t bytes = static_cast<std::size_t>(format.buffer_frames) * wf.nBlockAlign;
  s_blocks.assign(BUFFERS, std::vector<std::uint8_t>(bytes));
  for (int i = 0; i < BUFFERS; ++i) {
    s_headers[i] = WAVEHDR{};
    // The header points into the block's storage, so s_blocks must not be resized until the
    // headers are unprepared.
    s_headers[i].lpData = reinterpret_cast<LPSTR>(s_blocks[i].data());
    s_headers[i].dwBufferLength = static_cast<DWORD>(bytes);
    waveOutPrepareHeader(s_device, &s_headers[i], sizeof s_headers[i]);
  }
  s_running.store(true);
  s_feeder = std::thread(feed);
  return true;
}

void audio_device_close() {
  if (s_device == nullptr) return;
  s_running.store(false);
  // Wakes the feeder at once instead of leaving the join to wait out the timeout.
  SetEvent(s_done);
  if (s_feeder.joinable()) s_feeder.join();  // no pull runs after this
  // Hands back buffers still queued; waveOut refuses to unprepare a header or close the device
  // while they are pending.
  waveOutReset(s_device);
  for (WAVEHDR& h : s_headers) waveOutUnprepareHeader(s_device, &h, sizeof h);
  waveOutClose(s_device);
  CloseHandle(s_done);
  s_device = nullptr;
  s_done = nullptr;
  s_pull = nullptr;
  s_user = nullptr;
  s_blocks.clear();
}

bool audio_device_is_open() { return s_device != nullptr; }

bool audio_device_has_test_drivers() { return false; }

const char* audio_device_library() { return "WINMM"; }
const char* audio_device_interface() { return "WINMM"; }

}  // namespace platform
