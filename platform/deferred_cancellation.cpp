// The guarded pthread_setcanceltype; see deferred_cancellation.h. Defined in the program
// and exported from it, it comes before the C library's for every shared library, SANE's
// backends (which are loaded later) included.
#include "platform/deferred_cancellation.h"

#include <dlfcn.h>
#include <pthread.h>

#include <cerrno>

namespace {

using SetCancelType = int (*)(int, int*);

SetCancelType LibraryFunction() {
  static const auto next =
      reinterpret_cast<SetCancelType>(dlsym(RTLD_NEXT, "pthread_setcanceltype"));
  return next;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int pthread_setcanceltype(int type,
                                                                            int* oldType) {
  const SetCancelType next = LibraryFunction();
  if (!next) return ENOSYS;
  return next(type == PTHREAD_CANCEL_ASYNCHRONOUS ? PTHREAD_CANCEL_DEFERRED : type, oldType);
}

namespace kerf::platform {

bool AsynchronousCancellationRefused() {
  return dlsym(RTLD_DEFAULT, "pthread_setcanceltype") ==
         reinterpret_cast<void*>(&::pthread_setcanceltype);
}

}  // namespace kerf::platform
