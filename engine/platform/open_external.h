// Opening an address outside the game (the desktop's browser or store): only http, https and
// market links, started without a shell and without waiting.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Addresses longer than this are refused.
inline constexpr size_t kMaxExternalLinkLength = 2048;

/// Why `url` may not be opened; empty when it may. Allowed: "http://host...",
/// "https://host..." and "market://...", the scheme in any case; no control characters or
/// spaces anywhere.
std::string externalLinkProblem(std::string_view url);

/// Starts programs for openExternal; never waits for them.
class Launcher {
 public:
  virtual ~Launcher() = default;
  /// Starts `argv` (argv[0] looked up on PATH); false, logged, when it cannot be started.
  virtual bool launch(const std::vector<std::string>& argv) = 0;
  /// Collects children that have ended, without waiting for the others.
  virtual void reap() {}
};

/// The desktop: posix_spawnp with an argument vector, children reaped by reap().
class SpawnLauncher : public Launcher {
 public:
  ~SpawnLauncher() override;
  bool launch(const std::vector<std::string>& argv) override;
  void reap() override;
  /// Children started and not yet collected.
  size_t running() const { return children_.size(); }

 private:
  std::vector<int> children_;
};

/// Headless runs and tests by default: each request is one info line, nothing is started.
class LogOnlyLauncher : public Launcher {
 public:
  bool launch(const std::vector<std::string>& argv) override;
};

/// Keeps every argument vector it was handed (tests).
class RecordingLauncher : public Launcher {
 public:
  bool launch(const std::vector<std::string>& argv) override;
  std::vector<std::vector<std::string>> calls;
};

/// The launcher of the process: log-only until setLauncher() gives it a real one.
Launcher& launcher();
/// Replaces the launcher; null puts the log-only one back.
void setLauncher(std::unique_ptr<Launcher> replacement);

/// Opens `url` with "xdg-open"; false with a logged line when it is refused or cannot start.
bool openExternal(std::string_view url);

}  // namespace engine
