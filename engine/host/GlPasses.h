#pragma once

namespace Engine {

class Loop;

/// Puts the OpenGL passes of the loop's UI and debug GUI, those of them it has, on its render
/// system. The host calls it when it draws with OpenGL; the UI and debug GUI stay free of any
/// back-end, so another host can give them passes of its own.
void AddGlPasses(Loop& loop);

}  // namespace Engine
