// The text prompt's state machine; see text_prompt.h.
#include "host/shell/text_prompt.h"

#include <atomic>
#include <mutex>

#include "host/platform/sync.h"

namespace {

std::atomic<int> s_state{PROMPT_NONE};
prompt_window s_window{};
prompt_request s_request;  // written by the opener while the state is open and the window not yet asked
// Written by the window thread before the state becomes done; the lock keeps a slow poller of
// one answer apart from the window writing the next.
platform::mutex& s_answer_lock = *new platform::mutex;
std::u16string& s_answer = *new std::u16string;

bool window_up() { return s_window.available && s_window.available(); }

}  // namespace

void prompt_set_window(const prompt_window& window) { s_window = window; }

int window_prompt_open(const char* label, const u16* text, int max_length) {
  if (!window_up()) return -1;
  int seen = s_state.load();
  do {
    if (seen == PROMPT_OPEN) return -1;
  } while (!s_state.compare_exchange_weak(seen, PROMPT_OPEN));
  s_request.label = label && *label ? std::string(label).substr(0, PROMPT_LABEL_MAX_BYTES) : "Enter text:";
  s_request.text.clear();
  for (int i = 0; text && i < PROMPT_MAX_UNITS && text[i] != 0; ++i) s_request.text.push_back(static_cast<char16_t>(text[i]));
  s_request.max_length = max_length >= 1 && max_length <= PROMPT_MAX_UNITS - 1 ? max_length : PROMPT_MAX_UNITS;
  if (!s_window.post_open || !s_window.post_open()) {
    s_state.store(PROMPT_NONE);
    return -1;
  }
  return 0;
}

int window_prompt_poll(u16* out, int capacity) {
  const int state = s_state.load();
  if (state == PROMPT_OPEN) return window_up() ? -1 : -2;
  if (state != PROMPT_DONE) return -2;
  if (!out || capacity < 1) return 0;
  std::lock_guard<platform::mutex> hold(s_answer_lock);
  int n = 0;
  for (; n < capacity - 1 && n < static_cast<int>(s_answer.size()); ++n) out[n] = s_answer[n];
  out[n] = 0;
  return n;
}

prompt_request prompt_current() { return s_request; }

void prompt_finish(const std::u16string* text) {
  if (s_state.load() != PROMPT_OPEN) return;
  if (text) {
    {
      std::lock_guard<platform::mutex> hold(s_answer_lock);
      s_answer = text->substr(0, PROMPT_MAX_UNITS);
    }
    s_state.store(PROMPT_DONE);
  } else {
    s_state.store(PROMPT_CANCELLED);
  }
}

int prompt_state_now() { return s_state.load(); }
