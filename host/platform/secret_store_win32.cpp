// Secrets on Windows: sealed for the current user with the system's data protection (DPAPI,
// user scope: CryptProtectData without the machine flag), which only that user's logon can open.
// Windows offers no store of named values to a program like ours without a user prompt, so the
// named store answers "unavailable" and callers keep the sealed bytes themselves.
#include "host/platform/secret_store.h"

#include "host/platform/win32_internal.h"

#include <dpapi.h>

#include <atomic>

namespace platform {

namespace {

// Mixed into every seal: bytes sealed by another program of the user do not open as ours.
constexpr char ENTROPY[] = "skql launcher secret";

secret_status unavailable(std::string* why) {
  if (why) *why = "Windows keeps no named secrets for this program; values are sealed for the user instead";
  return secret_status::unavailable;
}

const secret_backend NONE = {
    [](const std::string&, const std::string&, std::string* why) { return unavailable(why); },
    [](const std::string&, std::string*, std::string* why) { return unavailable(why); },
    [](const std::string&, std::string* why) { return unavailable(why); },
};
std::atomic<const secret_backend*> s_backend{&NONE};

DATA_BLOB blob_of(const std::string& bytes) {
  DATA_BLOB blob;
  blob.cbData = static_cast<DWORD>(bytes.size());
  blob.pbData = reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()));
  return blob;
}

DATA_BLOB entropy() {
  DATA_BLOB blob;
  blob.cbData = sizeof(ENTROPY) - 1;
  blob.pbData = reinterpret_cast<BYTE*>(const_cast<char*>(ENTROPY));
  return blob;
}

// Takes the system's output blob into *out and frees it (the plain side is wiped first).
void take_blob(DATA_BLOB& blob, std::string* out) {
  out->assign(reinterpret_cast<const char*>(blob.pbData), blob.cbData);
  SecureZeroMemory(blob.pbData, blob.cbData);
  LocalFree(blob.pbData);
}

}  // namespace

secret_status secret_store(const std::string& name, const std::string& value, std::string* why) {
  return s_backend.load()->store(name, value, why);
}

secret_status secret_lookup(const std::string& name, std::string* value, std::string* why) {
  return s_backend.load()->lookup(name, value, why);
}

secret_status secret_remove(const std::string& name, std::string* why) {
  return s_backend.load()->remove(name, why);
}

void secret_set_backend(const secret_backend* backend) { s_backend.store(backend ? backend : &NONE); }

bool secret_sealing_available() { return true; }

bool secret_seal(const std::string& plain, std::string* sealed, std::string* why) {
  if (plain.size() > 0x100000) {
    if (why) *why = "the value is too large to seal";
    return false;
  }
  DATA_BLOB in = blob_of(plain);
  DATA_BLOB extra = entropy();
  DATA_BLOB out{};
  if (!CryptProtectData(&in, L"skql launcher", &extra, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
    if (why) *why = win32::error_text(GetLastError());
    return false;
  }
  take_blob(out, sealed);
  return true;
}

bool secret_unseal(const std::string& sealed, std::string* plain, std::string* why) {
  if (sealed.empty() || sealed.size() > 0x200000) {
    if (why) *why = "not a sealed value";
    return false;
  }
  DATA_BLOB in = blob_of(sealed);
  DATA_BLOB extra = entropy();
  DATA_BLOB out{};
  if (!CryptUnprotectData(&in, nullptr, &extra, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
    if (why) *why = win32::error_text(GetLastError());
    return false;
  }
  take_blob(out, plain);
  return true;
}

}  // namespace platform
