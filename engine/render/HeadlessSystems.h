#pragma once

namespace Engine {

class Loop;
class ScriptedInput;

/// Adds scripted input to the loop and returns it, for the bot or a test to feed.
ScriptedInput& AddScriptedInput(Loop& loop);
/// Adds what a run without window needs: scripted input and the null renderer (540×960).
ScriptedInput& AddHeadlessSystems(Loop& loop);

}  // namespace Engine
