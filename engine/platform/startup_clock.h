// How long the process has been up, for start-up figures.
#pragma once

namespace engine {

/// Milliseconds since the process started: since static initialisation, which runs right after
/// the libraries are mapped, so the loader's own time is not counted.
double msSinceProcessStart();

}  // namespace engine
