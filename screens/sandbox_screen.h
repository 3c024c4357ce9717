// The sandbox: the platform's showcase and test bed.
#pragma once

namespace engine {
class ScreenBuild;
}

namespace screens {

void buildSandboxScreen(engine::ScreenBuild& build);

}  // namespace screens
