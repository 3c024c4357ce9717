// The gallery: every sprite and every rig clip, labelled, one page at a time.
#pragma once

#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/render/image_cache.h"

namespace screens {

struct GalleryPage {
  std::string title;
  std::vector<std::string> sprites;  // a sprite page
  std::string rig;                   // or a rig page: every clip side by side
};

/// The pages of the gallery from the art tool's sprite list and the rigs in data/Rigs.
std::vector<GalleryPage> galleryPages(size_t spritesPerPage);

class GalleryController : public engine::Component {
 public:
  GalleryController();

  engine::ObjectHandle uiPage;     // parent of this page's sprite cells and labels
  engine::ObjectHandle stage;      // parent of this page's characters
  engine::ObjectHandle titleText;  // "Gems 2/11"
  engine::ObjectHandle shade;      // darkens the sky behind sprite grids
  /// Pages turn by themselves every this many seconds, so a timed run can shoot any page.
  float secondsPerPage = 2.5f;

  void start() override;
  void update() override;

  void showPage(size_t index);
  void nextPage() { showPage((page_ + 1) % pages_.size()); }
  void previousPage() { showPage((page_ + pages_.size() - 1) % pages_.size()); }
  size_t pageCount() const { return pages_.size(); }
  size_t page() const { return page_; }

 private:
  void buildSpritePage(const GalleryPage& page);
  void buildRigPage(const GalleryPage& page);
  /// Loads a page's images for `owner`, in the background.
  void holdImages(size_t index, engine::ImageOwner owner) const;

  std::vector<GalleryPage> pages_;
  // The page on show holds its images; the next one loads meanwhile, so turning never waits.
  engine::ImageOwner shownImages_ = engine::images().newOwner();
  engine::ImageOwner nextImages_ = engine::images().newOwner();
  size_t page_ = 0;
  float shownFor_ = 0;
};

}  // namespace screens
