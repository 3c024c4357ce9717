// Building and running the house panels. They are made when an ad shows and go when it ends.
#include "services/house/house_ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/object/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_clip.h"
#include "services/house/house_catalog.h"
#include "services/house/house_links.h"

namespace Veldra::House {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Builds the interstitial, the rewarded video and the banner strip as objects under one root, and
// reports how each panel ended. A show call creates the parts, keeps handles to those that change
// and draws them once through refresh(); from then on update() adds real time to elapsed_ and
// refresh() redraws from it. Both the close button and a vanished panel end in close(), which runs
// the caller's callback. The two panel kinds share handles and timing, so one excludes the other,
// while the banner has its own handle and owner. update() also steps the picture catalog.
constexpr const char* kRootName = "HouseAds";
constexpr Color kCream = Color::rgb(0xfff4dc);
constexpr Color kGold = Color::rgb(0xffc83d);
constexpr Color kOutline = Color::rgb(0x2a1a0e);
constexpr Color kDim{0.03f, 0.05f, 0.12f, 0.9f};
// The creatives are painted 16:9.
constexpr Vec2 kScreenSize{1344, 756};
// The banner creatives are 8:1.
constexpr Vec2 kBannerSize{624, 78};

GameObject& node(GameObject& parent, const char* name, Vec2 pos, Vec2 size) {
  GameObject& o = parent.world().create(name, &parent);
  o.addComponent<engine::RectTransform>().setCentered(pos, size);
  return o;
}

// Leaves raycastTarget alone; callers whose image must take presses, such as button() and
// creative(), switch it on themselves.
GameObject& image(GameObject& parent, const char* name, Vec2 pos, Vec2 size, std::string sprite,
                  Color color = {1, 1, 1, 1}) {
  GameObject& o = node(parent, name, pos, size);
  auto& img = o.addComponent<engine::Image>();
  img.sprite = std::move(sprite);
  img.color = color;
  return o;
}

GameObject& label(GameObject& parent, const char* name, Vec2 pos, Vec2 size, std::string text,
                  float fontSize, Color color = kCream, float outline = 4) {
  GameObject& o = node(parent, name, pos, size);
  auto& t = o.addComponent<engine::Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = color;
  t.outlineWidth = outline;
  t.outlineColor = kOutline;
  return o;
}

GameObject& button(GameObject& parent, const char* name, Vec2 pos, Vec2 size, const char* sprite,
                   float pressedScale, std::function<void()> onClick) {
  GameObject& b = image(parent, name, pos, size, sprite);
  b.getComponent<engine::Image>()->raycastTarget = true;
  auto& button = b.addComponent<engine::Button>();
  button.pressedScale = pressedScale;
  button.onClick = std::move(onClick);
  return b;
}

// A full-screen dim layer that takes every press, so nothing beneath reacts.
GameObject& blocker(GameObject& root, const char* name) {
  GameObject& p = root.world().create(name, &root);
  p.addComponent<engine::RectTransform>().setStretch();
  auto& shade = p.addComponent<engine::Image>();
  shade.color = kDim;
  shade.raycastTarget = true;
  return p;
}

// The little "AD" tag every ad carries in its corner.
void adTag(GameObject& parent, Vec2 pos, float height) {
  // Every measure follows from the height: 60 gives a tag 114 wide, with a text box 108 wide and
  // type of size 36.
  GameObject& tag =
      image(parent, "AdTag", pos, {height * 1.9f, height}, "Sprites\\UI\\PanelOrange");
  label(tag, "Text", {0, -2}, {height * 1.8f, height}, "AD", height * 0.6f, kCream, 3);
}

// The creative, fitted into `size`; a press on it leads to the ad's page.
GameObject& creative(GameObject& parent, Vec2 size, const std::string& picture,
                     const std::string& link) {
  GameObject& c = image(parent, "Creative", {0, 0}, size, picture);
  auto* img = c.getComponent<engine::Image>();
  img->preserveAspect = true;
  img->raycastTarget = true;
  auto& press = c.addComponent<engine::Button>();
  // White, the same as the picture's own colour, so the creative is not tinted while it is held.
  press.pressedColor = {1, 1, 1, 1};
  // The link is captured by copy, because the button outlives the string this function was given a
  // reference to.
  press.onClick = [link] { openHouseLink(link); };
  return c;
}
}  // namespace

HouseAdOverlay::HouseAdOverlay() {
  // update() carries the countdown, the catalog's steps and the banner's clean-up, so all three
  // depend on this hook.
  useHooks(engine::kHookUpdate);
}

HouseAdOverlay* HouseAdOverlay::find(engine::World& world) {
  // Both the name and the component must match; a root that merely shares the name is passed over.
  for (GameObject* root : world.roots())
    if (root->name() == kRootName)
      if (auto* overlay = root->getComponent<HouseAdOverlay>()) return overlay;
  return nullptr;
}

HouseAdOverlay& HouseAdOverlay::in(engine::World& world) {
  // Reusing the one found keeps a single overlay per world, which is what lets busy() hold back a
  // second panel.
  if (HouseAdOverlay* overlay = find(world)) return *overlay;
  GameObject& root = world.create(kRootName);
  root.addComponent<engine::Canvas>().sortOrder = kHouseAdSortOrder;
  root.keepAcrossScreens();
  return root.addComponent<HouseAdOverlay>();
}

bool HouseAdOverlay::showInterstitial(const std::string& picture, double closeAfter,
                                      std::string link, Ended ended) {
  // Refused before anything is built or stored, so the panel already up keeps its timing and its
  // callback, and the new callback is never run.
  if (busy()) return false;
  GameObject& panel = blocker(gameObject(), "HouseInterstitial");
  GameObject& frame = image(panel, "Frame", {0, 0}, {1480, 880}, "Sprites\\UI\\PanelBlue");
  creative(frame, {1400, 788}, picture, link);
  adTag(frame, {-640, -366}, 60);
  GameObject& timer = image(frame, "Countdown", {672, -378}, {104, 104}, "Sprites\\UI\\PanelDark");
  // refresh() writes the seconds here and later hides this label's parent, the countdown plate, so
  // the label must stay a direct child of it.
  line_ = label(timer, "Seconds", {0, -2}, {100, 100}, "", 56, kGold, 4).handle();
  GameObject& x = button(frame, "Close", {680, -386}, {120, 120}, "Sprites\\UI\\ButtonClose", 0.9f,
                         [this] { close(); });
  x.getComponent<engine::Image>()->preserveAspect = true;
  // Hidden until refresh() sees the countdown done, when it takes the place of the countdown plate
  // in the same corner.
  x.setActive(false);

  kind_ = Kind::Interstitial;
  // A negative time counts as zero, so the refresh() below already finds the countdown done and
  // shows the close button at once.
  length_ = std::max(0.0, closeAfter);
  elapsed_ = 0;
  ended_ = std::move(ended);
  panel_ = panel.handle();
  x.getComponent<engine::Button>()->backKey = true;  // Escape and B close it once it shows
  close_ = x.handle();
  // An interstitial has no moving film and no progress bar; refresh() touches these two only for a
  // rewarded panel.
  creative_ = {};
  fill_ = {};
  // No real second is ever -1, so the first refresh() is sure to write the text.
  shownSecond_ = -1;
  finished_ = false;
  refresh();
  return true;
}

bool HouseAdOverlay::showRewarded(const std::string& picture, double duration, std::string link,
                                  Ended ended) {
  if (busy()) return false;
  GameObject& panel = blocker(gameObject(), "HouseRewarded");
  // A flat gold bezel with a dark inner line round the "screen".
  GameObject& frame = image(panel, "Frame", {0, -60}, kScreenSize + Vec2{32, 32}, "", kGold);
  image(frame, "Bezel", {0, 0}, kScreenSize + Vec2{12, 12}, "", kOutline);
  // The "video": the creative drifting and slowly closing in, cropped to the screen.
  GameObject& screen = node(frame, "Screen", {0, 0}, kScreenSize);
  // refresh() enlarges and shifts the film beyond this node's size; the clip crops what sticks out
  // over the bezel.
  screen.addComponent<engine::UiClip>();
  GameObject& film = creative(screen, kScreenSize, picture, link);
  adTag(frame, {-kScreenSize.x / 2 + 40, -kScreenSize.y / 2 + 18}, 56);
  image(frame, "Video", {-kScreenSize.x / 2 + 140, -kScreenSize.y / 2 + 18}, {64, 64},
        "Sprites\\UI\\IconVideo")
      .getComponent<engine::Image>()
      ->preserveAspect = true;

  GameObject& bar = image(panel, "Progress", {-170, 400}, {1000, 40}, "Sprites\\UI\\ProgressTrack");
  GameObject& fill = bar.world().create("Fill", &bar);
  // Inset by 6 on each side, so the track stays visible as a rim round the fill.
  fill.addComponent<engine::RectTransform>().setStretch(6, 6, 6, 6);
  fill.addComponent<engine::Image>().sprite = "Sprites\\UI\\ProgressFillGold";
  fill.getComponent<engine::Image>()->color = {1, 1, 1, 1};
  line_ = label(panel, "Reward", {-170, 462}, {1000, 64}, "", 44, kCream, 4).handle();
  // Unlike the interstitial's, this button is live from the start: pressing it early ends the ad
  // as Skipped.
  GameObject& x = button(panel, "Close", {560, 424}, {330, 112}, "Sprites\\UI\\ButtonOrange", 0.93f,
                         [this] { close(); });
  // refresh() and closeCaption() look this child up by the name "Caption", so renaming it here
  // means renaming it there.
  label(x, "Caption", {0, -4}, {310, 100}, "CLOSE", 46, kCream, 4);

  kind_ = Kind::Rewarded;
  length_ = std::max(0.0, duration);
  elapsed_ = 0;
  ended_ = std::move(ended);
  panel_ = panel.handle();
  x.getComponent<engine::Button>()->backKey = true;  // Escape and B close it once it shows
  close_ = x.handle();
  creative_ = film.handle();
  fill_ = fill.handle();
  shownSecond_ = -1;
  finished_ = false;
  refresh();
  return true;
}

void HouseAdOverlay::showBanner(std::weak_ptr<const void> owner, const std::string& picture,
                                std::string link) {
  // One strip at a time: the old one goes whoever owned it, and its owner is not told.
  if (GameObject* old = world().get(banner_)) world().destroy(*old);
  // Bottom centre, low and thin: the screens keep their controls at the corners and along the
  // top, and the result panels' buttons end just above it.
  GameObject& strip = world().create("HouseBanner", &gameObject());
  auto& rt = strip.addComponent<engine::RectTransform>();
  // The y axis points down here, so 1 is the bottom edge and the offset of -2 below lifts the
  // strip slightly off it.
  rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 1};
  rt.anchoredPosition = {0, -2};
  rt.sizeDelta = kBannerSize + Vec2{12, 8};
  auto& frame = strip.addComponent<engine::Image>();
  frame.sprite = "Sprites\\UI\\PanelDark";
  frame.color = {1, 1, 1, 1};
  frame.raycastTarget = true;
  creative(strip, kBannerSize, picture, link);
  adTag(strip, {-kBannerSize.x / 2 + 26, -kBannerSize.y / 2 + 14}, 26);
  // Under any panel: an interstitial or a video covers it like the rest of the screen.
  strip.setSiblingIndex(0);
  banner_ = strip.handle();
  // The raw pointer serves only to compare identities and is never dereferenced. It has to be
  // taken before the weak pointer is moved away on the next line; that one tells when the owner is
  // gone.
  bannerOwner_ = owner.lock().get();
  bannerLife_ = std::move(owner);
}

void HouseAdOverlay::hideBanner(const void* owner) {
  // An owner whose banner has since been replaced must not take down its successor's, so a late
  // hide from it does nothing.
  if (owner != bannerOwner_) return;
  if (GameObject* strip = world().get(banner_)) world().destroy(*strip);
  banner_ = {};
  // With the owner null, update() no longer looks at bannerLife_, which is why that can be left as
  // it is.
  bannerOwner_ = nullptr;
}

std::string HouseAdOverlay::panelLine() const {
  const GameObject* o = world().get(line_);
  // Once an interstitial's countdown has run out its plate is inactive, so the line reads as empty
  // though the label still exists.
  if (!o || !o->activeInHierarchy()) return {};
  const auto* t = o->getComponent<engine::Text>();
  return t ? t->text : std::string{};
}

std::string HouseAdOverlay::closeCaption() const {
  const GameObject* x = world().get(close_);
  const GameObject* caption = x ? x->find("Caption") : nullptr;
  const auto* t = caption ? caption->getComponent<engine::Text>() : nullptr;
  return t ? t->text : std::string{};
}

void HouseAdOverlay::update() {
  // Comes before the busy() test, because pictures must go on being decoded while no panel is up.
  houseCatalog().step();
  if (bannerOwner_ && bannerLife_.expired()) hideBanner(bannerOwner_);
  if (!busy()) return;
  // busy() only says that the handle was set; the object behind it may have been destroyed
  // elsewhere, and this lookup is what notices.
  if (!world().get(panel_)) {
    // Gone with the world or taken away: the ad still ends, as one the player closed.
    close();
    return;
  }
  elapsed_ += world().clock().unscaledDeltaTime();
  refresh();
}

// Redraws the panel from elapsed_ alone. The shows call it once for the first picture, update() on
// each later frame; text is rewritten only when the whole second changes, and the finishing steps
// run once, guarded by finished_.
void HouseAdOverlay::refresh() {
  const double left = std::max(0.0, length_ - elapsed_);
  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only at the end. The tiny subtraction
  // absorbs rounding in the summed frame times: 3.0000000001 left reads 3, not 4.
  const int second = static_cast<int>(std::ceil(left - 1e-9));
  const bool done = elapsed_ + 1e-9 >= length_;
  GameObject* line = world().get(line_);
  if (kind_ == Kind::Interstitial) {
    if (second != shownSecond_ && line)
      line->getComponent<engine::Text>()->text = std::to_string(second);
    if (done && !finished_) {
      // The plate is hidden through the label's parent, as no handle is kept for it.
      if (GameObject* timer = line ? line->parent() : nullptr) timer->setActive(false);
      if (GameObject* x = world().get(close_)) x->setActive(true);
    }
  } else if (kind_ == Kind::Rewarded) {
    // A zero length counts as fully played, which also avoids dividing by zero.
    const double p = length_ > 0 ? std::min(1.0, elapsed_ / length_) : 1.0;
    if (GameObject* fill = world().get(fill_))
      fill->getComponent<engine::Image>()->fillAmount = static_cast<float>(p);
    if (GameObject* film = world().get(creative_)) {
      // A slow push in with a drift to the right, eased so it settles at the end.
      const float e = static_cast<float>(p * (2 - p));
      const float zoom = 1.06f + 0.14f * e;
      film->transform().localScale = {zoom, zoom, 1};
      film->getComponent<engine::RectTransform>()->anchoredPosition = {-50 + 100 * e, 12 - 24 * e};
    }
    // The second drops from 1 to 0 just as done turns true, so this change also brings in the
    // closing text.
    if (line && second != shownSecond_)
      line->getComponent<engine::Text>()->text =
          done ? std::string("Reward earned!") : "Reward in " + std::to_string(second) + " s";
    if (done && !finished_)
      if (GameObject* x = world().get(close_)) {
        x->getComponent<engine::Image>()->sprite = "Sprites\\UI\\ButtonGreen";
        if (GameObject* caption = x->find("Caption"))
          caption->getComponent<engine::Text>()->text = "Collect";
      }
  }
  shownSecond_ = second;
  // Set last, since the branches above test it to run their finishing steps once. close() reads it
  // to tell a watched video from a skipped one.
  if (done) finished_ = true;
}

void HouseAdOverlay::close() {
  if (!busy()) return;
  // Result and kind are saved first, because the fields are cleared before the callback runs.
  const bool watched = finished_;
  const Kind kind = kind_;
  if (GameObject* p = world().get(panel_)) world().destroy(*p);
  panel_ = close_ = line_ = creative_ = fill_ = {};
  kind_ = Kind::None;
  // The callback is moved out and busy() is already false when it runs, so it may put up the next
  // ad at once without its new state being overwritten here. Taking it out also means it cannot
  // run twice.
  Ended ended = std::exchange(ended_, nullptr);
  if (!ended) return;
  // Only a rewarded ad can end as Skipped; an interstitial counts as Completed however it went
  // away.
  if (kind == Kind::Rewarded)
    ended(watched ? AdsNetwork::ShowEnd::Completed : AdsNetwork::ShowEnd::Skipped);
  else
    ended(AdsNetwork::ShowEnd::Completed);
}

}  // namespace Veldra::House
