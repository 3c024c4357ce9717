// Reading back the frame just drawn (screen captures) and writing it as a PNG file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

/// The renderer that draws the frames; the host sets it, tests set their own. Null: none.
void setFrameSource(Renderer* renderer);
Renderer* frameSource();

/// Asks for this frame to be drawn where frames are not drawn otherwise (headless runs).
void wantFrame();
/// The host's once-a-frame look, after the frame's logic: true when a frame was asked for
/// since the last look.
bool takeFrameWanted();

/// The frame drawn so far at the output's pixel size. Read it after drawing (a routine at the
/// end of the frame); nullopt, logged, without a renderer that can read back.
std::optional<FrameImage> readFrame();

/// `image` shrunk to at most `maxWidth` pixels wide (box average), proportions kept.
FrameImage shrinkImage(const FrameImage& image, int maxWidth);

/// Writes the frame `renderer` has drawn so far as a PNG at `file`, as writePng does. False
/// with the reason in `why` (a renderer that cannot read back, a write that failed).
bool writeScreenshot(Renderer& renderer, const std::filesystem::path& file, std::string& why);

/// `image` as a 24-bit PNG in memory. Safe on a worker thread once readFrame() ran on the main
/// thread. False with the reason in `why`.
bool encodePng(const FrameImage& image, std::vector<std::uint8_t>& out, std::string& why);

/// Writes `image` as a 24-bit PNG at `file`, a regular file or a new one, through a temporary
/// file beside it, so an earlier file is replaced only by a whole new one and any write error
/// is reported. Safe on a worker thread once readFrame() ran on the main thread. False with
/// the reason in `why`.
bool writePng(const FrameImage& image, const std::filesystem::path& file, std::string& why);

}  // namespace engine
