// The guard against asynchronous cancellation: a library that asks for it (as SANE's
// threaded backends do for their reader) gets deferred cancellation, and a thread so
// configured still stops when cancelled while it waits.
#include "platform/deferred_cancellation.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <array>

namespace kerf::platform {
namespace {

using SetCancelType = int (*)(int, int*);

// Looked up the way a shared library loaded at run time binds it.
SetCancelType AsALibrarySeesIt() {
  return reinterpret_cast<SetCancelType>(dlsym(RTLD_DEFAULT, "pthread_setcanceltype"));
}

struct ReaderState {
  int readEnd = -1;
  int typeAfterAsking = -1;
};

// A backend's reader: asks for asynchronous cancellation, then blocks reading a pipe.
void* Reader(void* argument) {
  auto* state = static_cast<ReaderState*>(argument);
  int old = 0;
  AsALibrarySeesIt()(PTHREAD_CANCEL_ASYNCHRONOUS, &old);
  AsALibrarySeesIt()(PTHREAD_CANCEL_DEFERRED, &state->typeAfterAsking);
  AsALibrarySeesIt()(PTHREAD_CANCEL_ASYNCHRONOUS, &old);
  char byte = 0;
  while (::read(state->readEnd, &byte, 1) >= 0) {
  }
  return nullptr;
}

TEST(DeferredCancellationTest, AThreadAskingForAsynchronousCancellationGetsDeferredAndStillStops) {
  ASSERT_TRUE(AsynchronousCancellationRefused());
  std::array<int, 2> pipeEnds{};
  ASSERT_EQ(::pipe(pipeEnds.data()), 0);
  ReaderState state;
  state.readEnd = pipeEnds[0];
  pthread_t reader{};
  ASSERT_EQ(pthread_create(&reader, nullptr, Reader, &state), 0);
  ::usleep(20'000);
  ASSERT_EQ(pthread_cancel(reader), 0);
  void* result = nullptr;
  ASSERT_EQ(pthread_join(reader, &result), 0);
  EXPECT_EQ(result, PTHREAD_CANCELED);
  EXPECT_EQ(state.typeAfterAsking, PTHREAD_CANCEL_DEFERRED);
  // Anything but the two types is refused as the C library refuses it.
  int old = 0;
  EXPECT_EQ(AsALibrarySeesIt()(12345, &old), EINVAL);
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
}

}  // namespace
}  // namespace kerf::platform
