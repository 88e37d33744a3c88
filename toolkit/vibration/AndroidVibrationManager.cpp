/*
 * Turns vibration requests into Java calls on the device's vibrator service through the bridge.
 * Each request to vibrate checks the API level first: from 26 it builds a VibrationEffect and
 * plays it, below that it passes the bare length or pattern to the service. Both routes end in
 * CallVibrator, which obtains the service from Vibrator. Handles to the service, the activity and
 * the two classes stay in members until the destructor releases them, and failures on these routes
 * end in Contain instead of reaching the caller.
 */
#include "toolkit/vibration/AndroidVibrationManager.h"

#include <string>

#include "engine/core/Log.h"

namespace Toolkit::Vibration {

using Engine::JavaObject;
using Engine::JavaValue;
using Engine::Result;

// Only a reference and a view are kept: the bridge must outlive this object, and the characters of
// the class name must still exist when Vibrator first reads them.
AndroidVibrationManager::AndroidVibrationManager(Engine::AndroidBridge& bridge,
                                                 std::string_view activityClass)
    : bridge_(bridge), activityClass_(activityClass) {}

AndroidVibrationManager::~AndroidVibrationManager() {
  // These are the handles kept between calls; the short-lived ones, the version class and each
  // effect, are released where they are obtained.
  for (JavaObject o : {vibrator_, activity_, activityClassRef_, vibrationEffectClass_})
    bridge_.Release(o);
}

void AndroidVibrationManager::Contain(const Result<JavaValue>& result, std::string_view what) {
  if (result) return;
  // The flag is set after the first failure, so a device without a vibrator gives one warning
  // rather than one per request.
  if (!failed_)
    Engine::Log::Warning("Android vibration unavailable (" + std::string(what) +
                         "): " + result.error + "; further failures are not logged");
  failed_ = true;
}

JavaObject AndroidVibrationManager::Vibrator() {
  if (vibratorLookedUp_) return vibrator_;
  vibratorLookedUp_ = true;
  const Result<JavaValue> cls = bridge_.FindClass(activityClass_);
  Contain(cls, "activity class");
  activityClassRef_ = JavaAs<JavaObject>(cls).value_or(JavaObject{});
  if (!activityClassRef_) return {};
  const Result<JavaValue> activity = bridge_.GetStaticField(activityClassRef_, "currentActivity");
  Contain(activity, "currentActivity");
  activity_ = JavaAs<JavaObject>(activity).value_or(JavaObject{});
  if (!activity_) {
    // A read that succeeds but yields null would pass Contain silently, so a failure is made up
    // for it; a read that failed has already been reported above.
    if (activity) Contain(Result<JavaValue>::Fail("no current activity"), "currentActivity");
    return {};
  }
  const JavaValue name[] = {std::string("vibrator")};
  const Result<JavaValue> service = bridge_.Call(activity_, "getSystemService", name);
  Contain(service, "getSystemService");
  vibrator_ = JavaAs<JavaObject>(service).value_or(JavaObject{});
  if (!vibrator_ && service)
    Contain(Result<JavaValue>::Fail("no vibrator service"), "getSystemService");
  return vibrator_;
}

JavaObject AndroidVibrationManager::GetVibrationEffectClass() {
  if (effectClassLookedUp_) return vibrationEffectClass_;
  effectClassLookedUp_ = true;
  const Result<JavaValue> cls = bridge_.FindClass("android.os.VibrationEffect");
  Contain(cls, "VibrationEffect");
  vibrationEffectClass_ = JavaAs<JavaObject>(cls).value_or(JavaObject{});
  return vibrationEffectClass_;
}

std::optional<int32_t> AndroidVibrationManager::GetDefaultAmplitude() {
  if (defaultAmplitude_) return defaultAmplitude_;
  const JavaObject cls = GetVibrationEffectClass();
  if (!cls) return std::nullopt;
  const Result<JavaValue> value = bridge_.GetStaticField(cls, "DEFAULT_AMPLITUDE");
  Contain(value, "DEFAULT_AMPLITUDE");
  // Stays empty when the read fails, so a later call tries the field again.
  defaultAmplitude_ = JavaAs<int32_t>(value);
  return defaultAmplitude_;
}

// Hands its failure back uncontained; Below26 is the one that reports it.
Result<JavaValue> AndroidVibrationManager::getSDKInt() {
  if (sdkInt_) return JavaValue{*sdkInt_};
  const Result<JavaValue> cls = bridge_.FindClass("android.os.Build$VERSION");
  if (!cls) return cls;
  const JavaObject version = JavaAs<JavaObject>(cls).value_or(JavaObject{});
  Result<JavaValue> value = bridge_.GetStaticField(version, "SDK_INT");
  bridge_.Release(version);  // released whether or not the read worked
  if (!value) return value;
  sdkInt_ = JavaAs<int32_t>(value);
  if (!sdkInt_) return Result<JavaValue>::Fail("SDK_INT is not an int");
  return value;
}

bool AndroidVibrationManager::Below26() {
  const Result<JavaValue> level = getSDKInt();
  Contain(level, "SDK_INT");
  // An unreadable level becomes 0 and so takes the older route; 25 gives true, 26 gives false.
  return JavaAs<int32_t>(level).value_or(0) < 26;
}

void AndroidVibrationManager::CreateOneShot(int64_t ms) {
  if (Below26()) return OldVibrate(ms);
  // Without a readable default the framework's own value (-1) is what the call means.
  CreateOneShot(ms, GetDefaultAmplitude().value_or(-1));
}

// The 64-bit length and 32-bit amplitude match the long and int parameters of the Java method.
// Below 26 the amplitude is dropped, since the older call takes only a length.
void AndroidVibrationManager::CreateOneShot(int64_t ms, int32_t amplitude) {
  if (Below26()) return OldVibrate(ms);
  const JavaValue args[] = {ms, amplitude};
  CreateVibrationEffect("createOneShot", args);
}

void AndroidVibrationManager::CreateWaveform(std::span<const int64_t> timings, int32_t repeat) {
  if (Below26()) return OldVibrate(timings, repeat);
  const JavaValue args[] = {std::vector<int64_t>(timings.begin(), timings.end()), repeat};
  CreateVibrationEffect("createWaveform", args);
}

void AndroidVibrationManager::CreateWaveform(std::span<const int64_t> timings,
                                             std::span<const int32_t> amplitudes, int32_t repeat) {
  // The older call has no amplitudes, so only the timings and the repeat index survive here.
  if (Below26()) return OldVibrate(timings, repeat);
  const JavaValue args[] = {std::vector<int64_t>(timings.begin(), timings.end()),
                            std::vector<int32_t>(amplitudes.begin(), amplitudes.end()), repeat};
  CreateVibrationEffect("createWaveform", args);
}

void AndroidVibrationManager::CreateVibrationEffect(std::string_view function,
                                                    std::span<const JavaValue> args) {
  const JavaObject cls = GetVibrationEffectClass();
  if (!cls) return;
  const Result<JavaValue> effect = bridge_.CallStatic(cls, function, args);
  Contain(effect, function);
  const JavaObject made = JavaAs<JavaObject>(effect).value_or(JavaObject{});
  // Covers both a refused argument, already reported, and a null effect; either way there is
  // nothing to play.
  if (!made) return;
  const JavaValue vibrateArgs[] = {made};
  CallVibrator("vibrate", vibrateArgs);
  // Each request makes a new effect, so its handle is released here, after the vibrate call has
  // used it, or handles would pile up.
  bridge_.Release(made);
}

void AndroidVibrationManager::OldVibrate(int64_t ms) {
  const JavaValue args[] = {ms};
  CallVibrator("vibrate", args);
}

void AndroidVibrationManager::OldVibrate(std::span<const int64_t> pattern, int32_t repeat) {
  const JavaValue args[] = {std::vector<int64_t>(pattern.begin(), pattern.end()), repeat};
  CallVibrator("vibrate", args);
}

void AndroidVibrationManager::CallVibrator(std::string_view method,
                                           std::span<const JavaValue> args) {
  const JavaObject vibrator = Vibrator();
  if (!vibrator) return;
  Contain(bridge_.Call(vibrator, method, args), method);
}

std::optional<bool> AndroidVibrationManager::AskVibrator(std::string_view method) {
  const JavaObject vibrator = Vibrator();
  if (!vibrator) return std::nullopt;
  const Result<JavaValue> answer = bridge_.Call(vibrator, method, {});
  Contain(answer, method);
  // Empty when the call failed or the answer is not a boolean, which lets callers tell that from a
  // real "no".
  return JavaAs<bool>(answer);
}

bool AndroidVibrationManager::HasVibrator() {
  // Only a real answer is stored; an empty one reads as false this time and is asked for again
  // next time.
  if (!hasVibrator_) hasVibrator_ = AskVibrator("hasVibrator");
  return hasVibrator_.value_or(false);
}

bool AndroidVibrationManager::HasAmplituideControl() {
  // The level is checked first because hasAmplitudeControl exists on the Java side only from 26.
  if (Below26()) return false;
  if (!hasAmplitudeControl_) hasAmplitudeControl_ = AskVibrator("hasAmplitudeControl");
  return hasAmplitudeControl_.value_or(false);
}

void AndroidVibrationManager::Cancel() { CallVibrator("cancel", {}); }

}  // namespace Toolkit::Vibration
