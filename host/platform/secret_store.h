// The desktop's per-user secret store: small values kept by the desktop under a name of ours,
// out of every file (on Linux the Secret Service, through libsecret). Where no store runs, every
// call says so and the caller chooses what to do instead. Calls may wait on the desktop (it can
// ask the user to unlock the store); none of them logs a value. Windows keeps no such store for
// us: there a value is sealed for the user (the system's user-scoped data protection) and the
// caller keeps the sealed bytes itself.
#pragma once

#include <string>

namespace platform {

enum class secret_status {
  ok,           // done (a lookup found the value)
  absent,       // a lookup found nothing under the name
  unavailable,  // no store answers here; the reason is in *why
};

// The calls of a store, replaceable by tests (a fake in place of the desktop's).
struct secret_backend {
  secret_status (*store)(const std::string& name, const std::string& value, std::string* why);
  secret_status (*lookup)(const std::string& name, std::string* value, std::string* why);
  secret_status (*remove)(const std::string& name, std::string* why);
};

// Keeps `value` under `name` (replacing what was there).
secret_status secret_store(const std::string& name, const std::string& value, std::string* why);
// The value under `name` into *value.
secret_status secret_lookup(const std::string& name, std::string* value, std::string* why);
// Forgets the value under `name`; ok also when there was none.
secret_status secret_remove(const std::string& name, std::string* why);

// Whether values are sealed for the user here (Windows) rather than kept in the store above.
bool secret_sealing_available();
// Seals `plain` so that only this user (on this machine) can open it: the sealed bytes into
// *sealed; false with the reason in *why when it cannot be done (and always where sealing is
// not available).
bool secret_seal(const std::string& plain, std::string* sealed, std::string* why);
// Opens bytes that secret_seal made; false for bytes of another user, damaged ones or others.
bool secret_unseal(const std::string& sealed, std::string* plain, std::string* why);

// Tests: the backend every call goes to from now on; null puts the desktop's back.
void secret_set_backend(const secret_backend* backend);

}  // namespace platform
