// The sound tool: renders every registered clip into <out>/Sounds/<name>.wav.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "tools/sound/clip_registry.h"
#include "tools/sound/wav_writer.h"

namespace sound {

// The list is built on the first call, so registrars that run during static initialisation can
// reach it whatever order the source files are initialised in.
ClipList& allClips() {
  static ClipList list;
  return list;
}

}  // namespace sound

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bowrider_sound OUTPUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Sounds";
  std::set<std::string> seen;
  int failed = 0, written = 0;
  for (const sound::ClipJob& job : sound::allClips()) {
    // A repeated name is skipped before rendering, so it can't overwrite the first clip's file. It
    // counts as a failure, but the remaining clips still run.
    if (!seen.insert(job.name).second) {
      std::fprintf(stderr, "SOUND: clip '%s' is registered twice\n", job.name.c_str());
      ++failed;
      continue;
    }
    sound::SoundBuffer buffer = job.render();
    if (!sound::writeWav(folder / (job.name + ".wav"), buffer)) {
      std::fprintf(stderr, "SOUND: cannot write '%s'\n", job.name.c_str());
      ++failed;
      continue;
    }
    ++written;
  }
  std::printf("sound: %d clips rendered into %s\n", written, folder.string().c_str());
  // Exit status is 2 for wrong usage, 1 if any clip failed and 0 otherwise.
  return failed ? 1 : 0;
}
