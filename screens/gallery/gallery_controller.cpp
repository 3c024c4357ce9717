// Gallery pages: sprite grids on the canvas, rig clips on a world stage.
#include "screens/gallery/gallery_controller.h"

#include <algorithm>
#include <filesystem>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/render/skeleton_renderer.h"
#include "engine/resources/resources.h"
#include "engine/screen/screen_images.h"
#include "engine/skeleton/rig_loader.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/palette.h"
#include "screens/ui_build.h"

namespace screens {

namespace {
constexpr int kColumns = 8;
constexpr float kCellW = 220, kCellH = 196;

// "Sprites\Characters\Archer_1\Head" -> family "Characters", label "Archer_1 Head".
std::pair<std::string, std::string> splitPath(const std::string& path) {
  // The example above splits into four parts: the first is dropped, the second is the family and
  // the rest are joined with spaces.
  std::vector<std::string> parts;
  size_t at = 0;
  for (;;) {
    size_t slash = path.find('\\', at);
    // For the last part no slash is found and the length becomes a huge number, which substr cuts
    // down to the rest of the string.
    parts.push_back(path.substr(at, slash - at));
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  // With fewer than three parts there is no folder to use as a family, so the last part alone
  // becomes the label.
  if (parts.size() < 3) return {"", parts.back()};
  std::string label;
  for (size_t i = 2; i < parts.size(); ++i) label += (label.empty() ? "" : " ") + parts[i];
  return {parts[1], label};
}
}  // namespace

// Sprite pages come first, in the order of the list, then one page per rig. A missing sprite list
// is logged and skips the sprite pages, but the rigs are still added. spritesPerPage must be above
// zero, as it is the step of the loop that cuts the list into pages.
std::vector<GalleryPage> galleryPages(size_t spritesPerPage) {
  std::vector<GalleryPage> pages;
  auto list = engine::readFile(engine::assetFolder() / "sprites.txt");
  if (!list)
    engine::logError("GALLERY", "no sprite list in " + engine::assetFolder().string() +
                                    " (build the assets target)");
  std::vector<std::string> sprites;
  size_t at = 0;
  while (list && at < list->size()) {
    size_t end = list->find('\n', at);
    // The last line may lack a newline; it then ends where the text ends.
    if (end == std::string::npos) end = list->size();
    std::string line = list->substr(at, end - at);
    if (!line.empty()) sprites.push_back(line);
    at = end + 1;
  }
  for (size_t i = 0; i < sprites.size(); i += spritesPerPage) {
    GalleryPage page;
    for (size_t j = i; j < std::min(sprites.size(), i + spritesPerPage); ++j) {
      page.sprites.push_back(sprites[j]);
      std::string family = splitPath(sprites[j]).first;
      // The title collects the families on the page in order of first appearance, so a page that
      // spans two folders names both.
      if (page.title.find(family) == std::string::npos)
        page.title += (page.title.empty() ? "" : ", ") + family;
    }
    pages.push_back(std::move(page));
  }
  std::vector<std::string> rigs;
  std::error_code ec;
  // The error code makes a folder that cannot be opened yield no entries instead of an exception.
  for (const auto& e : std::filesystem::directory_iterator(engine::dataFolder() / "Rigs", ec))
    if (e.path().extension() == ".json") rigs.push_back(e.path().stem().string());
  // Directory order is unspecified, so the names are sorted. "Archer_" is seven characters: names
  // that share their first seven compare by length, others alphabetically.
  std::sort(rigs.begin(), rigs.end(), [](const std::string& a, const std::string& b) {
    // Archer_2 before Archer_10.
    return a.size() != b.size() && a.substr(0, 7) == b.substr(0, 7) ? a.size() < b.size() : a < b;
  });
  for (const std::string& r : rigs) pages.push_back({"Rig " + r, {}, r});
  return pages;
}

GalleryController::GalleryController() {
  useHooks(engine::kHookUpdate);
}

void GalleryController::start() {
  // Eight columns by five rows gives 40 sprites a page, the five rows that buildSpritePage centres
  // its grid on.
  pages_ = galleryPages(kColumns * 5);
  // The placeholder keeps the list from being empty, since nextPage and previousPage take a
  // remainder by its size.
  if (pages_.empty()) pages_.push_back({"Nothing to show", {}, {}});
  showPage(0);
}

void GalleryController::update() {
  const engine::Input& input = world().input();
  if (input.keyPressed(engine::Key::Space) || input.keyPressed(engine::Key::Return)) {
    nextPage();
    // showPage has just reset the timer; returning here keeps this frame's time from counting
    // against the new page.
    return;
  }
  shownFor_ += world().clock().deltaTime();
  if (shownFor_ >= secondsPerPage) nextPage();
}

void GalleryController::showPage(size_t index) {
  if (pages_.empty()) return;
  // An index past the end shows the last page. Every turn, by key, button or timer, comes through
  // here and restarts the wait.
  page_ = std::min(index, pages_.size() - 1);
  shownFor_ = 0;
  for (engine::ObjectHandle h : {uiPage, stage})
    if (engine::GameObject* parent = world().get(h))
      for (engine::GameObject* c : parent->children()) c->destroy();
  // What was loaded ahead for this page is now the shown page's; the last page's images go.
  std::swap(shownImages_, nextImages_);
  // After the swap this owner holds the images of the page being left, so it is emptied before it
  // is reused for the page ahead.
  engine::images().releaseOwner(nextImages_);
  // Going forward, these images were already requested a turn ago. On the first page or going
  // back, the swapped set belongs to a different page, so this call is what requests the right
  // ones.
  holdImages(page_, shownImages_);
  // Wraps round, so the last page loads the first one ahead.
  holdImages((page_ + 1) % pages_.size(), nextImages_);
  const GalleryPage& page = pages_[page_];
  if (engine::GameObject* t = world().get(titleText))
    t->getComponent<engine::Text>()->text =
        page.title + "   " + std::to_string(page_ + 1) + "/" + std::to_string(pages_.size());
  if (engine::GameObject* s = world().get(shade)) s->setActive(page.rig.empty());
  if (page.rig.empty())
    buildSpritePage(page);
  else
    buildRigPage(page);
}

void GalleryController::holdImages(size_t index, engine::ImageOwner owner) const {
  const GalleryPage& page = pages_[index];
  std::vector<std::string> sprites = page.rig.empty() ? page.sprites : engine::rigImages(page.rig);
  for (const std::string& s : sprites) engine::images().load(s, owner);
}

void GalleryController::buildSpritePage(const GalleryPage& page) {
  engine::GameObject* parent = world().get(uiPage);
  if (!parent) return;
  for (size_t i = 0; i < page.sprites.size(); ++i) {
    float col = static_cast<float>(i % kColumns), row = static_cast<float>(i / kColumns);
    // Columns run from (0 - 3.5) * 220 = -770 to 770 and rows from -2 * 196 + 40 = -352 to 432.
    // The 40 moves the grid down, away from the title bar.
    engine::Vec2 centre{(col - (kColumns - 1) * 0.5f) * kCellW, (row - 2) * kCellH + 40};
    engine::GameObject& cell =
        uiImage(*parent, "Cell", centre, {kCellW - 14, kCellH - 14}, {1, 1, 1, 0.12f});
    engine::GameObject& pic = uiImage(cell, "Sprite", {0, -14}, {kCellW - 40, kCellH - 66},
                                      {1, 1, 1, 1}, page.sprites[i]);
    pic.getComponent<engine::Image>()->preserveAspect = true;
    auto [family, name] = splitPath(page.sprites[i]);
    // Long names shrink to stay inside their cell.
    float size = name.size() > 18 ? 17.f * 18.f / static_cast<float>(name.size()) : 17.f;
    uiText(cell, "Label", {0, kCellH * 0.5f - 26}, {kCellW - 16, 30}, name, size, palette::kCream)
        .getComponent<engine::Text>()
        ->outlineWidth = 2;
  }
}

void GalleryController::buildRigPage(const GalleryPage& page) {
  engine::GameObject* stageObj = world().get(stage);
  engine::GameObject* ui = world().get(uiPage);
  auto rig = engine::sharedRig(page.rig);
  // A rig that cannot be had leaves the stage empty; the title and shade are already set by then.
  if (!stageObj || !ui || !rig) return;
  size_t n = rig->clips.size();
  // The stage is 160 units wide; characters stand in a row, one per clip, labelled above.
  float spacing = n > 1 ? std::min(128.f / static_cast<float>(n - 1), 34.f) : 0;
  // Five clips stand 128 / 4 = 32 apart and reach the largest scale, 1.8; twelve stand about 11.6
  // apart and stay at 1. A single clip has spacing 0, so it stands in the middle at scale 1.
  float scale = std::clamp(spacing / 14.f, 1.f, 1.8f);
  for (size_t i = 0; i < n; ++i) {
    float x = (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * spacing;
    engine::GameObject& actor = world().create(rig->clips[i].name, stageObj);
    // The height -18 is the top edge of the ground tiles laid by buildGalleryScreen; change both
    // together.
    actor.transform().localPosition = {x, -18, 0};
    actor.transform().localScale = {scale, scale, 1};
    auto& skeleton = actor.addComponent<engine::Skeleton>(rig);
    skeleton.animation().setAnimation(0, rig->clips[i].name, true);
    actor.addComponent<engine::SkeletonRenderer>();
    // Canvas x for the same spot: 1920 reference pixels span the 160 units of the stage.
    uiText(*ui, "Clip", {x * 12.f, -260}, {std::max(spacing, 16.f) * 12.f, 50}, rig->clips[i].name,
           30, palette::kGold)
        .getComponent<engine::Text>()
        ->outlineWidth = 3;
  }
}

}  // namespace screens
