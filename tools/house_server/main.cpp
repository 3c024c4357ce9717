// bowrider_house_server: serves the house samples on the loopback address until Ctrl-C.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tools/house_server/house_server.h"

int main(int argc, char** argv) {
  const house::ParseResult parsed =
      house::parseArgs(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.options.help) {
    std::printf("%s\n", house::usage().c_str());
    return 0;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "bowrider_house_server: %s\n%s\n", parsed.error.c_str(),
                 house::usage().c_str());
    return 2;
  }
  // Ctrl-C and kill are taken by a thread of their own, which stops the server cleanly;
  // blocked here, before any thread starts, so that every thread inherits the mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  house::HouseServer server(parsed.options);
  std::string error;
  if (!server.bind(&error)) {
    std::fprintf(stderr, "bowrider_house_server: %s\n", error.c_str());
    return 1;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(parsed.options.images, ec))
    std::fprintf(stderr,
                 "bowrider_house_server: no images in '%s'; build the game first (the art tool "
                 "paints them), or give --images\n",
                 parsed.options.images.string().c_str());
  std::printf("house_server: serving %s from %s (images %s)\n", server.base().c_str(),
              parsed.options.samples.string().c_str(), parsed.options.images.string().c_str());
  std::printf("house_server: play with  build/bowrider --services %s\n", server.base().c_str());
  std::fflush(stdout);

  std::thread waiter([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    std::printf("house_server: stopping\n");
    std::fflush(stdout);
    server.stop();
  });
  server.listen();
  // listen() can also end on its own (a socket error): wake the waiter so it can be joined.
  pthread_kill(waiter.native_handle(), SIGTERM);
  waiter.join();
  return 0;
}
