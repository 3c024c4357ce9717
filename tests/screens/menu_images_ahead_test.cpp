// The menu's images are asked for while the loading screen waits, and the menu holds each.
#include "screens/menu/menu_images_ahead.h"

#include <gtest/gtest.h>

#include "engine/render/image_cache.h"
#include "tests/screens/screen_fixture.h"

namespace {

class MenuImagesAhead : public screentest::ScreenFixture {};

TEST_F(MenuImagesAhead, StartDuringTheLoadingScreenAndAreAllTheMenusOwn) {
  open("Menu");
  ASSERT_FALSE(world.screens().loading()) << "the menu's build starts only after the wait";
  const auto images = screens::menu::menuImagesAhead();
  ASSERT_FALSE(images.empty());
  for (const std::string& image : images)
    EXPECT_EQ(engine::images().state(image), engine::ImageState::Ready) << image;

  runUntil("Menu");
  // A name the menu does not show would be decoded for nothing and freed at the switch.
  const engine::ImageOwner menu = engine::images().currentOwner();
  for (const std::string& image : images) EXPECT_TRUE(engine::images().held(image, menu)) << image;
}

}  // namespace
