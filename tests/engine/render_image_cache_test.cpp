// Tests of the image cache: holds and releases by owner, layered pictures, bad files drawn as a
// placeholder and reported once, decoding in the background, drawing what nobody loaded.
#include "engine/render/image_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "tests/engine/software_renderer.h"
#include "tests/engine/temp_assets.h"

namespace {

using engine::ImageOwner;
using engine::images;
using engine::ImageState;
using engine::kKeepImages;
using engine::Vec2;

// Colours as 0xRRGGBB, compared directly with pixels read back. Blue is the clear colour in the
// drawing tests, so a blue pixel means that nothing was drawn there.
constexpr Uint32 kRed = 0xff0000, kGreen = 0x00ff00, kBlue = 0x0000ff;

// Counts occurrences of `needle` rather than lines, so it equals the number of lines only while
// each line holds the needle at most once.
int linesWith(const std::string& text, const std::string& needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

/// Waits, uploading as the host does each frame, until `path` settles (at most two seconds).
bool uploadUntilSettled(const std::string& path) {
  // Each of the 2000 rounds sleeps at most about a millisecond. A failed picture counts as settled
  // too, so callers still have to check the state.
  for (int i = 0; i < 2000 && !images().settled(path); ++i) {
    images().update();
    if (!images().settled(path)) SDL_Delay(1);
  }
  return images().settled(path);
}

/// Sky: a 100 x 100 picture, red over its top half and green over its bottom half.
void addTwoBandPicture(enginetest::TempAssets& assets) {
  // Files are added with forward slashes, while the cache is asked with backslashes. In the raw
  // string the doubled backslash is JSON's escape for a single one. Each 8 x 4 sprite is stretched
  // to its 100 x 50 band.
  assets.addSprite("Sprites/Test/Top", 8, 4, kRed);
  assets.addSprite("Sprites/Test/Bottom", 8, 4, kGreen);
  assets.addFile("Sprites/Test/Sky.layers.json", R"({"width": 100, "height": 100, "layers": [
      {"sprite": "Sprites\\Test\\Top", "x": 0, "y": 0, "width": 100, "height": 50},
      {"sprite": "Sprites\\Test\\Bottom", "x": 0, "y": 50, "width": 100, "height": 50}]})");
}

// The cache's bookkeeping with no rendering device: load() settles at once, and Ready only means
// that the file was found. The cache is shared by all tests, so it is reset before and after each
// one to keep holds from leaking.
class ImageCacheBooks : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setVerbose(false);
    images().reset();
    ASSERT_TRUE(assets.addSprite("Sprites/Test/A", 16, 8, kRed));
    ASSERT_TRUE(assets.addSprite("Sprites/Test/B", 16, 8, kGreen));
    addTwoBandPicture(assets);
  }
  void TearDown() override { images().reset(); }
  enginetest::TempAssets assets;
  // Both ids are drawn while the fixture is constructed, before SetUp() resets the cache, so the
  // tests rely on ids staying usable across a reset.
  const ImageOwner menu = images().newOwner(), sandbox = images().newOwner();
};

// Holds form a set of owners, not a count. Menu loads A twice, yet its first release ends its
// hold; its second must not use up the sandbox's.
TEST_F(ImageCacheBooks, HeldUntilTheLastOwnerLetsGoAndReleasingTwiceIsHarmless) {
  images().load("Sprites\\Test\\A", menu);
  images().load("Sprites\\Test\\A", sandbox);
  images().load("Sprites\\Test\\A", menu);  // holding twice is one hold
  EXPECT_EQ(images().state("Sprites\\Test\\A"), ImageState::Ready) << "without a device: found";
  EXPECT_EQ(images().owners("Sprites\\Test\\A"), (std::vector<ImageOwner>{menu, sandbox}));

  images().release("Sprites\\Test\\A", menu);
  images().release("Sprites\\Test\\A", menu);
  EXPECT_EQ(images().state("Sprites\\Test\\A"), ImageState::Ready);
  EXPECT_TRUE(images().held("Sprites\\Test\\A", sandbox));
  images().release("Sprites\\Test\\A", sandbox);
  images().release("Sprites\\Test\\A", sandbox);
  // Releasing a path that was never loaded must do nothing, and in particular must not create an
  // entry, which the count below would show.
  images().release("Sprites\\Test\\Never", sandbox);
  EXPECT_EQ(images().state("Sprites\\Test\\A"), ImageState::Absent);
  EXPECT_EQ(images().imageCount(), 0u);
}

// Each picture is one case: A is held by menu alone and goes, B loses menu but keeps sandbox, and
// Sky stays through kKeepImages.
TEST_F(ImageCacheBooks, ScreenChangeKeepsOnlyTheNewScreensAndTheKeptImages) {
  images().load("Sprites\\Test\\A", menu);
  images().load("Sprites\\Test\\B", menu);
  images().load("Sprites\\Test\\B", sandbox);
  images().load("Sprites\\Test\\Sky", kKeepImages);
  images().releaseAllBut(sandbox);
  EXPECT_EQ(images().state("Sprites\\Test\\A"), ImageState::Absent);
  EXPECT_EQ(images().owners("Sprites\\Test\\B"), (std::vector<ImageOwner>{sandbox}));
  EXPECT_EQ(images().state("Sprites\\Test\\Sky"), ImageState::Ready);
  // Top has no owner of its own; it survives because Sky, which uses it as a layer, was kept.
  EXPECT_EQ(images().state("Sprites\\Test\\Top"), ImageState::Ready);
}

// A layered picture keeps its layers loaded without being listed among their owners. Releasing it
// drops Top, which nothing else holds, but leaves Bottom, which sandbox loaded separately.
TEST_F(ImageCacheBooks, LayeredPictureHoldsItsLayersWhileItIsHeld) {
  images().load("Sprites\\Test\\Sky", menu);
  images().load("Sprites\\Test\\Bottom", sandbox);  // also shown on its own
  EXPECT_TRUE(images().settled("Sprites\\Test\\Sky"));
  EXPECT_EQ(images().size("Sprites\\Test\\Sky"), (Vec2{100, 100})) << "the picture's own size";
  EXPECT_EQ(images().state("Sprites\\Test\\Top"), ImageState::Ready);
  EXPECT_TRUE(images().owners("Sprites\\Test\\Top").empty()) << "held by the picture alone";

  images().release("Sprites\\Test\\Sky", menu);
  EXPECT_EQ(images().state("Sprites\\Test\\Sky"), ImageState::Absent);
  EXPECT_EQ(images().state("Sprites\\Test\\Top"), ImageState::Absent);
  EXPECT_EQ(images().state("Sprites\\Test\\Bottom"), ImageState::Ready);
}

// Asking for a size must not load or hold anything, so layout can measure a picture that is still
// Absent. A missing file gives no size and is logged once.
TEST_F(ImageCacheBooks, SizeComesFromTheHeaderWithoutLoading) {
  EXPECT_EQ(images().size("Sprites\\Test\\A"), (Vec2{16, 8}));
  EXPECT_EQ(images().state("Sprites\\Test\\A"), ImageState::Absent);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(images().size("Sprites\\Test\\Nowhere").has_value());
  EXPECT_EQ(linesWith(::testing::internal::GetCapturedStderr(), "Nowhere"), 1);
}

/// The same cache with textures on SDL's software renderer.
class ImageCacheDevice : public ::testing::Test {
 protected:
  // `screen` is a member, so the renderer exists before this runs and the cache already has its
  // device. From here load() starts a decode and textures are really made.
  void SetUp() override {
    engine::setVerbose(false);
    ASSERT_NE(screen.get(), nullptr) << SDL_GetError();
    ASSERT_TRUE(images().hasDevice());
    ASSERT_TRUE(assets.addSprite("Sprites/Test/A", 16, 8, kRed));
  }
  // Draws one sprite on a frame cleared to blue and returns that frame's pixels. `drawn`, if
  // given, receives the renderer's own answer, which is false when only a placeholder was painted.
  std::vector<Uint32> drawSprite(const std::string& path, engine::Rect dst, bool* drawn = nullptr) {
    screen->begin(engine::Color::rgb(kBlue));
    engine::SpriteDraw d;
    d.dst = dst;
    bool ok = screen->drawSprite(path, d);
    if (drawn) *drawn = ok;
    return screen.readBack();
  }
  enginetest::TempAssets assets;
  enginetest::SoftwareRenderer screen{400, 300};
  const ImageOwner owner = images().newOwner();
};

TEST_F(ImageCacheDevice, PreloadDecodesInTheBackgroundAndUploadsOnUpdate) {
  images().load("Sprites\\Test\\A", owner);
  // The state can be checked without a race: a decoded picture becomes Ready only through an
  // upload in update(), which has not been called yet.
  EXPECT_EQ(images().state("Sprites\\Test\\A"), ImageState::Loading);
  ASSERT_TRUE(uploadUntilSettled("Sprites\\Test\\A"));
  EXPECT_EQ(images().state("Sprites\\Test\\A"), ImageState::Ready);
  // Textures take four bytes a pixel: 16 x 8 x 4 = 512.
  EXPECT_EQ(images().textureBytes(), 16u * 8u * 4u);
  auto px = drawSprite("Sprites\\Test\\A", {100, 100, 100, 50});
  EXPECT_EQ(screen.at(px, 150, 125), kRed);
}

// The scale shrinks the texture, not the size that layout sees: at 0.5 the 64 x 32 picture is
// stored as 32 x 16 but still reports 64 x 32.
TEST_F(ImageCacheDevice, ShrunkForASmallWindowKeepsItsPaintedSizeAndDrawsWhole) {
  ASSERT_TRUE(assets.addSprite("Sprites/Test/Wide", 64, 32, kRed));
  // Has to be set before load(), as the scale is applied when the texture is made.
  images().setTextureScale(0.5f);
  images().load("Sprites\\Test\\Wide", owner);
  ASSERT_TRUE(uploadUntilSettled("Sprites\\Test\\Wide"));
  // Going back to 1 keeps the setting out of later tests; the texture already made stays at half
  // size, as the byte count below shows.
  images().setTextureScale(1);
  EXPECT_EQ(images().size("Sprites\\Test\\Wide"), (engine::Vec2{64, 32}));  // layout unchanged
  EXPECT_EQ(images().textureBytes(), 32u * 16u * 4u);
  // The whole texture fills the box: its right edge is drawn too.
  auto px = drawSprite("Sprites\\Test\\Wide", {100, 100, 200, 100});
  // The box spans x from 100 to 300, so 295 lies just inside its right edge and 305 just outside.
  EXPECT_EQ(screen.at(px, 295, 150), kRed);
  EXPECT_EQ(screen.at(px, 305, 150), kBlue);
}

// Releasing straight after load() leaves the worker with a picture nobody wants. The large size
// makes it likely that the decode is still running then.
TEST_F(ImageCacheDevice, ReleasedWhileDecodingLeavesNothingBehind) {
  ASSERT_TRUE(assets.addSprite("Sprites/Test/Big", 1024, 1024, kGreen));
  images().load("Sprites\\Test\\Big", owner);
  images().release("Sprites\\Test\\Big", owner);
  EXPECT_EQ(images().state("Sprites\\Test\\Big"), ImageState::Absent);
  // Whatever the worker hands back later is dropped.
  images().load("Sprites\\Test\\A", owner);
  ASSERT_TRUE(uploadUntilSettled("Sprites\\Test\\A"));
  // Fifty rounds about a millisecond apart give a late result time to arrive, so that its being
  // dropped is really put to the test.
  for (int i = 0; i < 50; ++i) {
    images().update();
    SDL_Delay(1);
  }
  EXPECT_EQ(images().state("Sprites\\Test\\Big"), ImageState::Absent);
  // Only A is left; the bytes below confirm that no texture of Big was kept.
  EXPECT_EQ(images().imageCount(), 1u);
  EXPECT_EQ(images().textureBytes(), 16u * 8u * 4u);
}

// finish() must do the waiting and the uploading itself, since the test never calls update(). The
// paths are listed in another order than they were loaded, so neither order may matter.
TEST_F(ImageCacheDevice, FinishWaitsForTheWorker) {
  ASSERT_TRUE(assets.addSprite("Sprites/Test/Big", 512, 512, kGreen));
  images().load("Sprites\\Test\\Big", owner);
  images().load("Sprites\\Test\\A", owner);
  images().finish({"Sprites\\Test\\A", "Sprites\\Test\\Big"});
  EXPECT_EQ(images().state("Sprites\\Test\\A"), ImageState::Ready);
  EXPECT_EQ(images().state("Sprites\\Test\\Big"), ImageState::Ready);
}

TEST_F(ImageCacheDevice, APictureFromMemoryIsDecodedOnTheWorkerAndAHugeOneNeverIs) {
  std::ifstream in(assets.dir() / "Sprites/Test/A.png", std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  // The width and height at bytes 16 to 23 are overwritten further down, so those bytes must
  // exist.
  ASSERT_GT(png.size(), 24u);
  // Tells three outcomes apart: unset means the callback has not run, an empty string means
  // success, and other text is the reason for a refusal.
  std::optional<std::string> done;
  images().adoptEncoded("Download\\A", png, owner, {}, [&](const std::string& why) { done = why; });
  EXPECT_FALSE(done) << "decoded on the worker, not in the call";
  // Unlike load(), adopting bytes shows no Loading state; the path stays Absent until the decoded
  // picture is taken in.
  EXPECT_EQ(images().state("Download\\A"), ImageState::Absent);
  for (int i = 0; i < 2000 && !done; ++i) {
    images().update();
    if (!done) SDL_Delay(1);
  }
  ASSERT_EQ(done, std::string());
  EXPECT_EQ(images().state("Download\\A"), ImageState::Ready);
  EXPECT_EQ(images().size("Download\\A"), (engine::Vec2{16, 8}));

  // The same picture declaring 30000 x 30000: refused from its header, at once.
  std::vector<std::uint8_t> huge = png;
  // Offsets 16 and 20 are the big-endian width and height in IHDR, after the signature (8), length
  // (4) and type (4). The bytes 00 00 75 30 are 0x7530 = 30000.
  for (size_t at : {16u, 20u}) {
    huge[at] = 0, huge[at + 1] = 0, huge[at + 2] = 0x75, huge[at + 3] = 0x30;
  }
  const size_t held = images().imageCount();
  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* why;
  };
  for (const Case& c : {Case{huge, "30000x30000 pixels, more than 4096 on a side"},
                        Case{{'G', 'I', 'F', '8', '9', 'a'}, "not a picture"}}) {
    SCOPED_TRACE(c.why);
    done.reset();
    images().adoptEncoded("Download\\Huge", c.bytes, owner, {},
                          [&](const std::string& why) { done = why; });
    // No update() has run since the call, so an answer here proves that the refusal did not go
    // through the worker.
    ASSERT_TRUE(done) << "refused in the call";
    EXPECT_NE(done->find(c.why), std::string::npos) << *done;
    // Updates after the refusal show that nothing was queued which could add the picture later.
    for (int i = 0; i < 20; ++i) images().update();
    EXPECT_EQ(images().state("Download\\Huge"), ImageState::Absent);
    EXPECT_EQ(images().imageCount(), held);
  }
}

// Drawing a picture that was never loaded loads it within the draw call, holds it for the current
// owner and logs that once, however often it is drawn.
TEST_F(ImageCacheDevice, DrawnWithoutALoadIsLoadedThenAndLoggedOnce) {
  engine::setVerbose(true);
  // Must be set before the draw, because a picture loaded by drawing is held in this owner's name.
  images().setCurrentOwner(owner);
  ::testing::internal::CaptureStderr();
  bool drawn = false;
  auto px = drawSprite("Sprites\\Test\\A", {100, 100, 100, 50}, &drawn);
  // The second draw finds the picture loaded and must add no log line; the pixels checked below
  // come from the first.
  drawSprite("Sprites\\Test\\A", {100, 100, 100, 50});
  std::string err = ::testing::internal::GetCapturedStderr();
  engine::setVerbose(false);
  EXPECT_TRUE(drawn);
  EXPECT_EQ(screen.at(px, 150, 125), kRed) << "drawn in the very frame that asked";
  EXPECT_EQ(linesWith(err, "IMAGE: 'Sprites\\Test\\A'"), 1) << err;
  EXPECT_TRUE(images().held("Sprites\\Test\\A", owner)) << "charged to the screen on show";
}

// One kind of unusable picture file. `name` also ends the test's name; the bytes "truncated" are a
// marker that the test replaces with a real PNG cut short.
struct BadFile {
  const char* name;
  const char* bytes;  // null: no file at all
};

class ImageCacheBadFile : public ImageCacheDevice, public ::testing::WithParamInterface<BadFile> {};

// Every way of asking for a bad picture is tried: size, load, finish, a load by another owner and
// two draws. Together they may log one error, and the failure must stay settled so that nobody
// waits for it.
TEST_P(ImageCacheBadFile, IsLoggedOnceAndDrawnAsAPlaceholder) {
  if (GetParam().bytes) {
    std::string bytes = GetParam().bytes;
    if (bytes == "truncated") {
      // A real PNG header with the pixels cut off.
      ASSERT_TRUE(assets.addSprite("Sprites/Test/Whole", 64, 64, kRed, kGreen));
      std::ifstream in(assets.dir() / "Sprites/Test/Whole.png", std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
      // Sixty bytes keep the 33 bytes of signature and IHDR whole, so the size can be read and the
      // failure comes only when the pixels are decoded.
      bytes.resize(60);
    }
    ASSERT_TRUE(assets.addFile("Sprites/Test/Bad.png", bytes));
  }
  ::testing::internal::CaptureStderr();
  screen->spriteSize("Sprites\\Test\\Bad");  // layout asks first, as kept aspects do
  images().load("Sprites\\Test\\Bad", owner);
  images().finish({"Sprites\\Test\\Bad"});
  // A new owner must get the known failure, not a second attempt that reports the file again.
  images().load("Sprites\\Test\\Bad", images().newOwner());
  // Starts as true so that the false expected below must have come from the draw.
  bool drawn = true;
  auto px = drawSprite("Sprites\\Test\\Bad", {100, 100, 100, 100}, &drawn);
  drawSprite("Sprites\\Test\\Bad", {100, 100, 100, 100});
  std::string err = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(images().state("Sprites\\Test\\Bad"), ImageState::Failed);
  EXPECT_TRUE(images().settled("Sprites\\Test\\Bad")) << "nothing left to wait for";
  EXPECT_FALSE(drawn);
  // Counting every "IMAGE" and then the full error text shows that the one message is that error
  // and that no other came with it.
  EXPECT_EQ(linesWith(err, "IMAGE"), 1) << err;
  EXPECT_EQ(linesWith(err, "IMAGE: error: 'Sprites\\Test\\Bad'"), 1) << err;
  // The checkerboard covers the rectangle: none of it shows the clear colour.
  for (int y = 102; y < 198; y += 8)
    for (int x = 102; x < 198; x += 8) ASSERT_NE(screen.at(px, x, y), kBlue) << x << "," << y;
  // A point outside the rectangle keeps the clear colour, so the placeholder does not spill over.
  EXPECT_EQ(screen.at(px, 50, 50), kBlue);
}

// The last argument turns each case's name into a test name, which may hold only letters, digits
// and underscores; hence "notAPng".
INSTANTIATE_TEST_SUITE_P(ImageCache, ImageCacheBadFile,
                         ::testing::Values(BadFile{"missing", nullptr},
                                           BadFile{"notAPng", "this is not a picture"},
                                           BadFile{"truncated", "truncated"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts each test with the two-band Sky already on the device. Only Sky is loaded and waited for,
// so the tests also rely on finish() having its layers ready.
class ImageCacheLayered : public ImageCacheDevice {
 protected:
  void SetUp() override {
    // Comes first because it checks that the device exists, which the load and finish below depend
    // on.
    ImageCacheDevice::SetUp();
    addTwoBandPicture(assets);
    images().load("Sprites\\Test\\Sky", owner);
    images().finish({"Sprites\\Test\\Sky"});
  }
  /// The colours down the column at x, from y0 to y1 (exclusive).
  std::vector<Uint32> column(const std::vector<Uint32>& px, int x, int y0, int y1) {
    std::vector<Uint32> out;
    for (int y = y0; y < y1; ++y) out.push_back(screen.at(px, x, y));
    return out;
  }
};

TEST_F(ImageCacheLayered, DrawsEachLayerInItsPlaceWithNoSeam) {
  EXPECT_EQ(screen->spriteSize("Sprites\\Test\\Sky"), (Vec2{100, 100}));
  // 67 pixels high: the layers meet on a fractional row, which must still be covered.
  auto px = drawSprite("Sprites\\Test\\Sky", {100, 100.4f, 200, 67});
  EXPECT_EQ(screen.at(px, 200, 110), kRed);
  EXPECT_EQ(screen.at(px, 200, 160), kGreen);
  // Covers rows 101 to 166. Rows 100 and 167 are only partly covered by the picture and are left
  // unchecked; 99 and 168 lie wholly outside.
  for (Uint32 c : column(px, 200, 101, 167)) ASSERT_NE(c, kBlue) << "a gap between the layers";
  EXPECT_EQ(screen.at(px, 200, 99), kBlue);
  EXPECT_EQ(screen.at(px, 200, 168), kBlue);
}

// Corners go round the picture from its top left: top right, bottom right, bottom left. In
// quarterTurn the top edge runs down x = 300, so red shows on the right at 280 and green on the
// left at 220. Layers turned one by one about themselves would land elsewhere.
TEST_F(ImageCacheLayered, WorldQuadsMirrorAndTurnThePictureAsAWhole) {
  struct Case {
    const char* name;
    Vec2 corners[4];
    Vec2 red, green;  // output points that must show each layer
  };
  const Case cases[] = {
      {"upright", {{100, 100}, {300, 100}, {300, 200}, {100, 200}}, {200, 120}, {200, 180}},
      {"upsideDown", {{100, 200}, {300, 200}, {300, 100}, {100, 100}}, {200, 180}, {200, 120}},
      {"quarterTurn", {{300, 50}, {300, 250}, {200, 250}, {200, 50}}, {280, 150}, {220, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen->begin(engine::Color::rgb(kBlue));
    EXPECT_TRUE(screen->drawQuad("Sprites\\Test\\Sky", c.corners, {}));
    auto px = screen.readBack();
    EXPECT_EQ(screen.at(px, static_cast<int>(c.red.x), static_cast<int>(c.red.y)), kRed);
    EXPECT_EQ(screen.at(px, static_cast<int>(c.green.x), static_cast<int>(c.green.y)), kGreen);
    EXPECT_EQ(screen.at(px, 20, 20), kBlue);
  }
}

TEST_F(ImageCacheLayered, FillShowsOnlyTheLeftOfThePicture) {
  screen->begin(engine::Color::rgb(kBlue));
  engine::SpriteDraw d;
  d.dst = {100, 100, 200, 100};
  // Half of the 200-wide box is drawn, x from 100 to 200, without squeezing the picture. Each
  // layer must be cut at the same place, so both bands show at 150 and neither at 250.
  d.fillX = 0.5f;
  screen->drawSprite("Sprites\\Test\\Sky", d);
  auto px = screen.readBack();
  EXPECT_EQ(screen.at(px, 150, 120), kRed);
  EXPECT_EQ(screen.at(px, 150, 180), kGreen);
  EXPECT_EQ(screen.at(px, 250, 120), kBlue);
  EXPECT_EQ(screen.at(px, 250, 180), kBlue);
}

}  // namespace
