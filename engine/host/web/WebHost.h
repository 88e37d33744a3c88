#pragma once
#include <memory>

#include "engine/core/Status.h"
#include "engine/host/HostOptions.h"

namespace Engine {

class GlRenderer;
class InputSource;
class Loop;
class WebCanvas;

/// Opens the page's canvas and adds the page's events and input to `loop`; with `instead`, the
/// input comes from that source and the page's input events go unread. The canvas must outlive
/// the loop (the renderer takes it).
Result<std::unique_ptr<WebCanvas>> AddWebPageAndInput(Loop& loop,
                                                      std::unique_ptr<InputSource> instead);

/// Adds the render system with a GL renderer drawing into `canvas`.
Result<GlRenderer*> AddCanvasRenderer(Loop& loop, std::unique_ptr<WebCanvas> canvas, int samples);

/// A windowed run in the page: loads the data directory from IndexedDB, starts the host, and
/// hands its frames to the browser's animation callback (one frame per call). Returns at once;
/// the run goes on until the page closes or `options.frames` have run.
void RunInBrowser(const HostOptions& options);

}  // namespace Engine
