// A data folder of a test's own (BOWRIDER_DATA): the game's rigs, any of them replaced, and the
// level files the test writes.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/build_paths.h"

namespace campaign::testing {

/// The text of the game's own rig `name`.
inline std::string shippedRig(const std::string& name) {
  std::ifstream in(std::filesystem::path(build_paths::dataDir()) / "Rigs" / (name + ".json"));
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// `rig` with its bow bone (and the slot on it) renamed and its attack clip renamed: a rig
/// that still loads but lacks what an archer's code asks for.
inline std::string withoutBowAndAttack(std::string rig) {
  auto replaceAll = [&](const std::string& from, const std::string& to) {
    for (size_t at = rig.find(from); at != std::string::npos; at = rig.find(from, at + to.size()))
      rig.replace(at, from.size(), to);
  };
  replaceAll("\"bow\"", "\"bough\"");
  replaceAll("\"attack\":", "\"lunge\":");
  return rig;
}

/// The first half of `rig`: a file cut off as a failed write leaves it.
inline std::string truncated(const std::string& rig) {
  return rig.substr(0, rig.size() / 2);
}

class TempLevelData {
 public:
  TempLevelData() {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("bowrider-levels-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(dir_ / "MapData");
    std::filesystem::create_directory_symlink(rigs(), dir_ / "Rigs");
    if (const char* old = std::getenv("BOWRIDER_DATA")) previous_ = old;
    setenv("BOWRIDER_DATA", dir_.c_str(), 1);
  }
  ~TempLevelData() {
    if (previous_)
      setenv("BOWRIDER_DATA", previous_->c_str(), 1);
    else
      unsetenv("BOWRIDER_DATA");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void write(const std::string& name, const nlohmann::ordered_json& value) {
    std::ofstream(dir_ / "MapData" / (name + ".json")) << value.dump();
  }
  /// Replaces rig `name` with `text`; the other rigs stay the game's.
  void writeRig(const std::string& name, const std::string& text) {
    const std::filesystem::path own = dir_ / "Rigs";
    if (std::filesystem::is_symlink(own)) {
      std::filesystem::remove(own);
      std::filesystem::copy(rigs(), own);
    }
    std::ofstream(own / (name + ".json"), std::ios::trunc) << text;
  }
  /// The file rig `name` is read from.
  std::filesystem::path rigFile(const std::string& name) const {
    return dir_ / "Rigs" / (name + ".json");
  }

 private:
  static std::filesystem::path rigs() {
    return std::filesystem::path(build_paths::dataDir()) / "Rigs";
  }

  std::filesystem::path dir_;
  std::optional<std::string> previous_;
};

}  // namespace campaign::testing
