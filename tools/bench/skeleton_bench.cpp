// Cost of one skeleton frame: a clip keying 20 bones applied, bones placed, slots collected.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/skeleton/rig_loader.h"
#include "engine/skeleton/skeleton.h"

namespace {

// A chain-and-branches rig of 20 bones, a slot on each, and a looping clip that turns, moves
// and scales every bone with eased keys, about the shape of a game character.
std::string twentyBoneRig() {
  // One pass fills three comma-separated lists, and the shared name ties slot i and the keys of
  // entry i to bone i.
  std::string bones, slots, keys;
  for (int i = 0; i < 20; ++i) {
    std::string name = "b" + std::to_string(i);
    // Parents follow binary heap order: bones 1 and 2 hang from 0, and bone 19 from (19 - 1) / 2 =
    // 9. A parent is thus listed before its children.
    std::string parent = i == 0 ? "" : ", \"parent\": \"b" + std::to_string((i - 1) / 2) + "\"";
    bones += std::string(i ? "," : "") + "{\"name\": \"" + name + "\"" + parent +
             ", \"x\": 1.5, \"rotation\": 10, \"length\": 2}";
    slots += std::string(i ? "," : "") + "{\"name\": \"s" + std::to_string(i) + "\", \"bone\": \"" +
             name +
             "\", \"attachment\": \"a\", \"attachments\": {\"a\": {\"sprite\": "
             "\"Sprites\\\\Characters\\\\Archer_1\\\\Part\", \"x\": 1, \"width\": 2, "
             "\"height\": 1}}}";
    // Rotation ends at the angle it began with, so it loops smoothly; x offset and scale jump back
    // when the clip restarts.
    keys += std::string(i ? "," : "") + "\"" + name +
            "\": {\"rotate\": [{\"time\": 0, \"angle\": 0, \"curve\": \"easeInOutSine\"}, "
            "{\"time\": 0.5, \"angle\": 30}, {\"time\": 1, \"angle\": 0}], "
            "\"translate\": [{\"time\": 0}, {\"time\": 1, \"x\": 0.5, \"y\": 0.2}], "
            "\"scale\": [{\"time\": 0}, {\"time\": 1, \"x\": 1.1}]}";
  }
  return "{\"name\": \"bench\", \"bones\": [" + bones + "], \"slots\": [" + slots +
         "], \"clips\": {\"walk\": {\"duration\": 1, \"bones\": {" + keys + "}}}}";
}

void BM_SkeletonUpdate20Bones(benchmark::State& state) {
  // Parsing stays outside the timed loop.
  engine::RigLoadResult rig = engine::loadRigFromString(twentyBoneRig(), "bench");
  if (!rig.ok()) return state.SkipWithError(rig.error.c_str());
  engine::World world;
  engine::GameObject& object = world.create("archer");
  object.transform().localPosition = {40, 10, 0};
  engine::Skeleton& skeleton = object.addComponent<engine::Skeleton>(rig.rig);
  skeleton.animation().setAnimation(0, "walk", true);
  std::vector<engine::SpriteQuad> quads;
  // Room for more than the 20 expected quads, so the vector need not grow while being timed.
  quads.reserve(32);
  for (auto _ : state) {
    // Keeps the capacity but drops the last frame's quads; otherwise they would pile up and the
    // count check after the loop would fail.
    quads.clear();
    skeleton.tick(1 / 60.f);
    skeleton.collectDraws(quads);
    benchmark::DoNotOptimize(quads.data());
    benchmark::ClobberMemory();
  }
  // Checks the last frame only, so a rig that draws nothing cannot pass as a fast result.
  if (quads.size() != 20) state.SkipWithError("expected a quad per bone");
}
BENCHMARK(BM_SkeletonUpdate20Bones)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
