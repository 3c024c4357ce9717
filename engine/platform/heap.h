// Heap tuning for a game that decodes images into big buffers it frees right after upload.
#pragma once

namespace engine {

/// Gives buffers of a quarter megabyte and more their own pages, handed back to the system
/// when freed. Without it glibc raises that bar to the size of the last such buffer freed, and
/// decoded images that follow land in the heap, whose freed holes it keeps. No-op elsewhere.
void keepLargeBuffersOffTheHeap();

}  // namespace engine
