// The link check, the spawning launcher and its stand-ins.
#include "engine/platform/open_external.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/log.h"

// Checks a link and hands it to the current Launcher as an argument list. openExternal() logs and
// refuses whatever externalLinkProblem() gives a reason against, and otherwise asks launcher() to
// run xdg-open. SpawnLauncher starts the child without waiting and keeps its pid until a later
// reap() finds it ended, so reap() has to be called now and then. Until setLauncher() puts another
// in the slot, requests are only logged.
extern char** environ;

namespace engine {

namespace {
constexpr const char* kTag = "OPEN";

std::string lowered(std::string_view s) {
  std::string out(s);
  // Folds ASCII letters only, so the result does not depend on the locale.
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Shown in log lines: a refused address may be long or hold control characters.
std::string printable(std::string_view url) {
  std::string out;
  for (char c : url.substr(0, 120)) {
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (url.size() > 120) out += "...";
  return out;
}

std::string joined(const std::vector<std::string>& argv) {
  std::string out;
  for (const std::string& a : argv) out += (out.empty() ? "" : " ") + a;
  return out;
}

std::unique_ptr<Launcher>& slot() {
  static std::unique_ptr<Launcher> current = std::make_unique<LogOnlyLauncher>();
  return current;
}
}  // namespace

// Returns an empty string for an acceptable link, otherwise the first reason found.
std::string externalLinkProblem(std::string_view url) {
  if (url.empty()) return "the address is empty";
  if (url.size() > kMaxExternalLinkLength)
    return "the address is longer than " + std::to_string(kMaxExternalLinkLength) + " characters";
  for (char c : url) {
    // Where char is signed, bytes from 0x80 up would be negative and count as control characters;
    // unsigned, they pass.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return "the address holds a space or a control character";
  }
  // The first colon ends the scheme, so a port's colon further on does not matter.
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos) return "the address has no scheme";
  const std::string scheme = lowered(url.substr(0, colon));
  if (scheme != "http" && scheme != "https" && scheme != "market")
    return "scheme '" + printable(scheme) + "' is not http, https or market";
  const std::string_view rest = url.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return "the address has no '//' after its scheme";
  const std::string_view after = rest.substr(2);
  if (scheme == "market") return after.empty() ? "the market link names nothing" : "";
  const size_t hostEnd = after.find_first_of("/?#");
  if (after.substr(0, hostEnd).empty()) return "the address has no host";
  return "";
}

SpawnLauncher::~SpawnLauncher() {
  // Whatever is still running belongs to the desktop now; only the ended ones are collected.
  reap();
}

bool SpawnLauncher::launch(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  // These pointers borrow argv's strings, which outlive the spawn call; the list must end in a
  // null.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The opener gets none of the game's files or sockets, and a session of its own so that a
  // Ctrl-C meant for the game does not reach the browser it starts.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  // Closes descriptors 3 and up in the child, leaving it the game's stdout and stderr.
  posix_spawn_file_actions_addclosefrom_np(&files, 3);
#endif
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
#ifdef POSIX_SPAWN_SETSID
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
#endif
  pid_t pid = 0;
  // Looks the program up in PATH and returns the error number itself, hence strerror(err) and not
  // errno. Arguments pass as they are, with no shell splitting them here.
  const int err = posix_spawnp(&pid, args[0], &files, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&files);
  if (err != 0) {
    logError(kTag, "cannot start '" + argv[0] + "': " + std::strerror(err) +
                       (err == ENOENT ? " (is it installed?)" : ""));
    return false;
  }
  children_.push_back(pid);
  // Also collects openers that ended since the last call, so they do not linger as zombies.
  reap();
  return true;
}

void SpawnLauncher::reap() {
  std::erase_if(children_, [](int pid) {
    int status = 0;
    // WNOHANG keeps this from blocking the caller. A failed wait gives -1, and that pid is dropped
    // too.
    const pid_t got = waitpid(pid, &status, WNOHANG);
    if (got == 0) return false;  // still running
    if (got == pid && WIFEXITED(status) && WEXITSTATUS(status) != 0)
      logError(kTag, "the opener ended with status " + std::to_string(WEXITSTATUS(status)));
    return true;  // ended, or not ours any more
  });
}

bool LogOnlyLauncher::launch(const std::vector<std::string>& argv) {
  logInfo(kTag, "would run: " + joined(argv));
  return true;
}

bool RecordingLauncher::launch(const std::vector<std::string>& argv) {
  calls.push_back(argv);
  return true;
}

Launcher& launcher() {
  return *slot();
}

void setLauncher(std::unique_ptr<Launcher> replacement) {
  // The old launcher is destroyed here; references from launcher() do not outlive it.
  slot() = replacement ? std::move(replacement) : std::make_unique<LogOnlyLauncher>();
}

bool openExternal(std::string_view url) {
  const std::string problem = externalLinkProblem(url);
  if (!problem.empty()) {
    logError(kTag, "refused '" + printable(url) + "': " + problem);
    return false;
  }
  logInfo(kTag, "opening " + printable(url));
  // True means the launcher accepted the request, not that a page opened.
  return launcher().launch({"xdg-open", std::string(url)});
}

}  // namespace engine
