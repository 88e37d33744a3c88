/*
 * Answers bridge calls from a table of numbered entries, each with a kind and, for effects, the
 * vibrator call it stands for. Lookups and calls add entries through Make; later calls find them
 * by handle and choose the answer by kind. An effect is checked when it is created and reaches the
 * call log only when the vibrator is told to play it. Failures come back as results whose text
 * starts with a Java exception name.
 */
#include "engine/platform/DesktopAndroidDevice.h"

#include <utility>

namespace Engine {
namespace {

template <class T>
const T* Arg(std::span<const JavaValue> args, std::size_t i) {
  // Null both for a missing argument and for one of another kind, so one test covers both. Kinds
  // must match exactly: an int32_t does not pass for an int64_t.
  return i < args.size() ? std::get_if<T>(&args[i]) : nullptr;
}

// Wrong argument kinds or counts end here too, not only unknown names, since Java tells overloads
// apart by signature.
Result<JavaValue> NoSuchMethod(std::string_view method) {
  return Result<JavaValue>::Fail("java.lang.NoSuchMethodError: " + std::string(method));
}

}  // namespace

DesktopAndroidDevice::DesktopAndroidDevice() {
  // Room for a long session of pulses, so that recording one rarely grows the log.
  calls_.reserve(1024);
  spare_.reserve(8);
}

JavaObject DesktopAndroidDevice::Make(Kind kind) { return Make(kind, VibratorCall()); }

// Logs vibrator calls made without an effect object; amplitude stays 0 and amplitudes empty.
void DesktopAndroidDevice::Record(std::string method, int64_t ms, std::vector<int64_t> timings,
                                  int32_t repeat) {
  VibratorCall call;
  call.method = std::move(method);
  call.ms = ms;
  call.timings = std::move(timings);
  call.repeat = repeat;
  calls_.push_back(std::move(call));
}

// Handles count up from 1 and a released number is not handed out next, so a stale handle finds no
// entry instead of a newer object. 0 stays free for null.
JavaObject DesktopAndroidDevice::Make(Kind kind, VibratorCall effect) {
  const uint32_t handle = nextHandle_++;
  if (spare_.empty()) {
    objects_.emplace(handle, Entry{kind, std::move(effect)});
  } else {
    // The released map node gets a new key and contents while outside the map, the only time its
    // key may change, and goes back in without a node allocation.
    auto node = std::move(spare_.back());
    spare_.pop_back();
    node.key() = handle;
    node.mapped() = Entry{kind, std::move(effect)};
    objects_.insert(std::move(node));
  }
  return JavaObject{handle};
}

// Map entries do not move, so the pointer stays good while Make adds others; releasing that handle
// ends it.
const DesktopAndroidDevice::Entry* DesktopAndroidDevice::Find(JavaObject object) const {
  const auto it = objects_.find(object.handle);
  return it == objects_.end() ? nullptr : &it->second;
}

Result<JavaValue> DesktopAndroidDevice::FindClass(std::string_view name) {
  // Each lookup makes a fresh handle, even for a class found before, so each one needs its own
  // Release.
  if (name == "android.os.Build$VERSION") return JavaValue{Make(Kind::VersionClass)};
  if (name == "android.os.VibrationEffect" && apiLevel >= 26)
    return JavaValue{Make(Kind::EffectClass)};
  if (name == kActivityClass) return JavaValue{Make(Kind::ActivityClass)};
  if (name == "android.provider.Settings$System") return JavaValue{Make(Kind::SettingsClass)};
  return Result<JavaValue>::Fail("java.lang.ClassNotFoundException: " + std::string(name));
}

Result<JavaValue> DesktopAndroidDevice::GetStaticField(JavaObject cls, std::string_view field) {
  const Entry* e = Find(cls);
  if (!e)
    return Result<JavaValue>::Fail("java.lang.NullPointerException: static field of a null class");
  if (e->kind == Kind::VersionClass && field == "SDK_INT") return JavaValue{apiLevel};
  if (e->kind == Kind::EffectClass && field == "DEFAULT_AMPLITUDE")
    return JavaValue{defaultAmplitude};
  // Without an activity this succeeds with a null handle, so callers must test the handle as well
  // as the result.
  if (e->kind == Kind::ActivityClass && field == "currentActivity")
    return JavaValue{hasActivity ? Make(Kind::Activity) : JavaObject{}};
  return Result<JavaValue>::Fail("java.lang.NoSuchFieldError: " + std::string(field));
}

Result<JavaValue> DesktopAndroidDevice::CallStatic(JavaObject cls, std::string_view method,
                                                   std::span<const JavaValue> args) {
  const Entry* e = Find(cls);
  if (!e)
    return Result<JavaValue>::Fail("java.lang.NullPointerException: static call on a null class");
  if (e->kind == Kind::SettingsClass && method == "getInt") return GetSetting(args);
  if (e->kind != Kind::EffectClass) return NoSuchMethod(method);
  return CreateEffect(method, args);
}

Result<JavaValue> DesktopAndroidDevice::CreateEffect(std::string_view method,
                                                     std::span<const JavaValue> args) {
  VibratorCall effect;
  effect.method = std::string(method);
  if (method == "createOneShot") {
    const auto* ms = Arg<int64_t>(args, 0);
    const auto* amplitude = Arg<int32_t>(args, 1);
    if (!ms || !amplitude || args.size() != 2) return NoSuchMethod("createOneShot");
    // As the framework checks it: a positive length, an amplitude of 1..255 or the default.
    if (*ms <= 0 || *amplitude == 0 || *amplitude < -1 || *amplitude > 255)
      return Result<JavaValue>::Fail("java.lang.IllegalArgumentException: createOneShot");
    effect.ms = *ms;
    effect.amplitude = *amplitude;
  } else if (method == "createWaveform") {
    const auto* timings = Arg<std::vector<int64_t>>(args, 0);
    if (!timings) return NoSuchMethod("createWaveform");
    effect.timings = *timings;
    // Two overloads, told apart by count and kinds: timings and repeat, or timings, amplitudes and
    // repeat. The first leaves amplitudes empty.
    if (args.size() == 2 && Arg<int32_t>(args, 1)) {
      effect.repeat = *Arg<int32_t>(args, 1);
    } else if (args.size() == 3 && Arg<std::vector<int32_t>>(args, 1) && Arg<int32_t>(args, 2)) {
      effect.amplitudes = *Arg<std::vector<int32_t>>(args, 1);
      effect.repeat = *Arg<int32_t>(args, 2);
      if (effect.amplitudes.size() != effect.timings.size())
        return Result<JavaValue>::Fail("java.lang.IllegalArgumentException: createWaveform");
    } else {
      return NoSuchMethod("createWaveform");
    }
    // repeat is an index into timings, or -1 for none. With three timings, 0 to 2 pass and 3
    // fails; with no timings, only -1 passes.
    if (effect.repeat < -1 || effect.repeat >= static_cast<int32_t>(effect.timings.size()))
      return Result<JavaValue>::Fail("java.lang.ArrayIndexOutOfBoundsException: createWaveform");
  } else {
    return NoSuchMethod(method);
  }
  return JavaValue{Make(Kind::Effect, std::move(effect))};
}

Result<JavaValue> DesktopAndroidDevice::GetSetting(std::span<const JavaValue> args) {
  const auto* resolver = Arg<JavaObject>(args, 0);
  const auto* name = Arg<std::string>(args, 1);
  if (!resolver || !name || args.size() != 2) return NoSuchMethod("getInt");
  // The resolver is checked before the name, so a null or released one fails even when the setting
  // exists.
  const Entry* r = Find(*resolver);
  if (!r || r->kind != Kind::ContentResolver)
    return Result<JavaValue>::Fail(
        "java.lang.NullPointerException: getInt without a content resolver");
  const auto it = systemSettings.find(*name);
  if (it == systemSettings.end())
    return Result<JavaValue>::Fail("android.provider.Settings$SettingNotFoundException: " + *name);
  return JavaValue{it->second};
}

Result<JavaValue> DesktopAndroidDevice::Call(JavaObject object, std::string_view method,
                                             std::span<const JavaValue> args) {
  const Entry* e = Find(object);
  if (!e) return Result<JavaValue>::Fail("java.lang.NullPointerException: " + std::string(method));
  if (e->kind == Kind::Activity && method == "getSystemService") {
    const auto* name = Arg<std::string>(args, 0);
    if (!name) return NoSuchMethod(method);
    if (*name == "vibrator" && hasVibrator) return JavaValue{Make(Kind::Vibrator)};
    // A service the device lacks is a successful null, not a failure.
    return JavaValue{JavaObject{}};
  }
  if (e->kind == Kind::Activity && method == "getContentResolver" && args.empty())
    return JavaValue{Make(Kind::ContentResolver)};
  if (e->kind == Kind::Vibrator) return CallVibrator(method, args);
  return NoSuchMethod(method);
}

Result<JavaValue> DesktopAndroidDevice::CallVibrator(std::string_view method,
                                                     std::span<const JavaValue> args) {
  // A vibrator entry is made only while the hasVibrator field is set, so reaching this point
  // already answers the question.
  if (method == "hasVibrator" && args.empty()) return JavaValue{true};
  if (method == "hasAmplitudeControl" && args.empty()) {
    if (apiLevel < 26) return NoSuchMethod(method);
    return JavaValue{hasAmplitudeControl};
  }
  if (method == "cancel" && args.empty()) {
    Record("cancel");
    return {};
  }
  if (method != "vibrate") return NoSuchMethod(method);
  // The overloads are tried by argument kind: an effect handle, a length in int64_t, then a
  // pattern with repeat. A handle that is not a live effect fails here without trying the others.
  if (const auto* effect = Arg<JavaObject>(args, 0); effect && args.size() == 1) {
    const Entry* e = Find(*effect);
    if (!e || e->kind != Kind::Effect)
      return Result<JavaValue>::Fail("java.lang.NullPointerException: vibrate(effect)");
    // Logged as a copy, so the effect may be released at once or played again. The entry carries
    // the name of the method that created it, such as createOneShot.
    calls_.push_back(e->effect);
    return {};
  }
  if (const auto* ms = Arg<int64_t>(args, 0); ms && args.size() == 1) {
    Record("vibrate(long)", *ms);
    return {};
  }
  const auto* pattern = Arg<std::vector<int64_t>>(args, 0);
  const auto* repeat = Arg<int32_t>(args, 1);
  if (pattern && repeat && args.size() == 2) {
    if (*repeat < -1 || *repeat >= static_cast<int32_t>(pattern->size()))
      return Result<JavaValue>::Fail("java.lang.ArrayIndexOutOfBoundsException: vibrate");
    Record("vibrate(long[],int)", 0, *pattern, *repeat);
    return {};
  }
  return NoSuchMethod(method);
}

void DesktopAndroidDevice::Release(JavaObject object) {
  // For a null or unknown handle extract returns an empty node, which tests false, so a second
  // release changes nothing. A real node waits in spare_ until Make refills it.
  if (auto node = objects_.extract(object.handle)) spare_.push_back(std::move(node));
}

}  // namespace Engine
