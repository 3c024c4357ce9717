// Cache file names from hostile download addresses never leave the cache folder; where the
// folder is.
#include "engine/net/cache_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A hashed name: "download-" and 16 hex digits, then the extension kept.
bool isHashed(const std::string& name, const std::string& extension) {
  if (name.rfind("download-", 0) != 0 || name.size() != 25 + extension.size()) return false;
  if (name.substr(25) != extension) return false;
  return name.substr(9, 16).find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(CacheFileName, TakesTheLastSegmentOfAPlainAddress) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"http://127.0.0.1:8765/promo/promo_start.mp4", "promo_start.mp4"},
      {"https://cdn.example.com/a/b/icon-2.PNG?v=3#top", "icon-2.PNG"},
      {"https://cdn.example.com/a/my%5Fvideo.mp4", "my_video.mp4"},
      {"video.mp4", "video.mp4"},
      {"http://h/file.verylongextension", "file.verylongextension"},
      {"http://h/..a", "download-"},  // leading dot: hidden file, hashed
  };
  for (const auto& [url, name] : cases) {
    SCOPED_TRACE(url);
    if (name == "download-") {
      EXPECT_TRUE(isHashed(engine::cacheFileName(url), ".a"));
    } else {
      EXPECT_EQ(engine::cacheFileName(url), name);
    }
  }
}

TEST(CacheFileName, HostileNamesBecomeAHashedNameInsideTheFolder) {
  struct Case {
    std::string url, extension;
  };
  const std::vector<Case> cases = {
      {"http://h/..", ""},
      {"http://h/a/..", ""},
      {"http://h/.", ""},
      {"http://h/", ""},
      {"http://h", ""},
      {"", ""},
      {"http://h/%2e%2e", ""},
      {"http://h/%2E%2E", ""},
      {"http://h/a/%2e%2e%2f%2e%2e%2fetc%2fpasswd", ""},  // decodes to ../../etc/passwd: "passwd"
      {"http://h/%252e%252e", ""},
      {"http://h/..%2f..%2fsecret.txt", ""},
      {"http://h/a%5c..%5c..%5cevil.exe", ""},
      {"http://h/a\\..\\..\\evil.exe", ""},
      {"http://h/name%00.mp4", ".mp4"},
      {"http://h/my video.mp4", ".mp4"},
      {"http://h/vid\xc3\xa9o.mp4", ".mp4"},
      {"http://h/a:b.png", ".png"},
      {"http://h/" + std::string(200, 'a') + ".mp4", ".mp4"},
      {"http://h/%", ""},
      {"http://h/%zz.mp4", ".mp4"},
  };
  const fs::path folder = "/cache/bowrider";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const std::string name = engine::cacheFileName(c.url);
    ASSERT_FALSE(name.empty());
    EXPECT_LE(name.size(), engine::kMaxCacheNameLength);
    EXPECT_EQ(name.find_first_of("/\\"), std::string::npos);
    EXPECT_NE(name.front(), '.');
    const fs::path joined = (folder / name).lexically_normal();
    EXPECT_EQ(joined.parent_path(), folder);
    // The decoded traversal reduces to its last segment, which is harmless; the rest hash.
    if (name != "passwd" && name != "secret.txt" && name != "evil.exe") {
      EXPECT_TRUE(isHashed(name, c.extension)) << name;
    }
  }
}

TEST(CacheFileName, DifferentAddressesGetDifferentHashedNames) {
  EXPECT_NE(engine::cacheFileName("http://a/%2e%2e"), engine::cacheFileName("http://b/%2e%2e"));
  EXPECT_EQ(engine::cacheFileName("http://a/%2e%2e"), engine::cacheFileName("http://a/%2e%2e"));
}

TEST(CacheFolder, FollowsXdgCacheHomeOrTheHomeFolderOrTheOverride) {
  const char* savedXdg = std::getenv("XDG_CACHE_HOME");
  const char* savedHome = std::getenv("HOME");
  const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
  setenv("HOME", "/home/tester", 1);
  setenv("XDG_CACHE_HOME", "/var/cache/me", 1);
  EXPECT_EQ(engine::cacheFolder(), fs::path("/var/cache/me/bowrider"));
  setenv("XDG_CACHE_HOME", "relative/is/ignored", 1);
  EXPECT_EQ(engine::cacheFolder(), fs::path("/home/tester/.cache/bowrider"));
  unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(engine::cacheFolder(), fs::path("/home/tester/.cache/bowrider"));
  engine::setCacheFolder(fs::path("/tmp/elsewhere"));
  EXPECT_EQ(engine::cachePath("http://h/x.png"), fs::path("/tmp/elsewhere/x.png"));
  engine::setCacheFolder(std::nullopt);
  savedXdg ? setenv("XDG_CACHE_HOME", xdg.c_str(), 1) : unsetenv("XDG_CACHE_HOME");
  savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

TEST(CacheFolder, IsMadeOnDemand) {
  const fs::path folder =
      fs::temp_directory_path() / ("bowrider-cache-test-" + std::to_string(::getpid())) / "deeper";
  engine::setCacheFolder(folder);
  EXPECT_TRUE(engine::ensureCacheFolder());
  EXPECT_TRUE(fs::is_directory(folder));
  fs::remove_all(folder.parent_path());
  engine::setCacheFolder(std::nullopt);
}

}  // namespace
