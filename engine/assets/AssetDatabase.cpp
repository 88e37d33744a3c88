/*
 * Reads asset files below one root folder, decodes or builds them, and caches data assets,
 * templates and media until they are unloaded. Data, template and scene loads are bracketed by
 * Begin and End: in between, files are loaded recursively through Require while faults gather in
 * one LoadErrors, and End waits for the background jobs before it keeps or drops what was added.
 * Transactions may nest, sharing added_, jobs_ and failed_. Pictures, sounds and fonts go through
 * Decoded instead, and a failed load does not roll their caches back.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <span>

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/ClipDecoder.h"
#include "engine/assets/FileLoader.h"
#include "engine/assets/detail/JsonFile.h"
#include "engine/core/Aside.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {
namespace {

// "templates/Coin" gives "Coin"; asset paths carry no extension, so there is none to strip.
std::string Stem(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string InvalidPath(std::string_view path) {
  return "invalid asset path " + AssetPath::Quote(path);
}

}  // namespace

constexpr const char* kDefaultRoot = "assets";

AssetDatabase::AssetDatabase() : root_(kDefaultRoot), rootName_(kDefaultRoot) {}

AssetDatabase::~AssetDatabase() = default;

Status AssetDatabase::SetRoot(std::filesystem::path root) {
  if (root.empty()) return Status::Fail("the asset folder is an empty path");
  std::error_code error;
  // Messages name files from the root's own folder name ("assets/..."), whatever the full path.
  std::filesystem::path normal = std::filesystem::absolute(root, error).lexically_normal();
  if (error)
    return Status::Fail("cannot find the asset folder " + root.string() + ": " + error.message());
  // "assets/" normalises to a path ending in a slash, whose filename is empty; dropping the slash
  // gives the name "assets" for both spellings.
  if (!normal.has_filename()) normal = normal.parent_path();
  UnloadAll();
  // Kept as given: a relative root is resolved against the working directory at each read, not
  // fixed here.
  root_ = std::move(root);
  rootName_ = normal.filename().string();
  return Status::Ok();
}

void AssetDatabase::Reset() {
  UnloadAll();
  root_ = kDefaultRoot;
  rootName_ = kDefaultRoot;
}

void AssetDatabase::UnloadAll() {
  // The map owns the loaded objects, so raw pointers obtained from Require dangle after this.
  // Decoded media live on for as long as a caller holds their shared_ptr.
  loaded_.clear();
  pictures_.clear();
  sounds_.clear();
  fonts_.clear();
  names_.Clear();
}

std::filesystem::path AssetDatabase::FileOf(std::string_view path) const {
  return root_ / (std::string(path) + ".json");
}

Result<std::string> AssetDatabase::ReadFile(std::string_view file) const {
  const AssetFile::Format* format = AssetFile::FormatOf(file);
  if (!format) return Result<std::string>::Fail("no loader reads such files");
  // Links may point anywhere: what is read must really be below the root.
  const std::filesystem::path at = root_ / file;
  std::error_code ec;
  // canonical needs an existing file: for a missing one it sets `ec`, the comparison is skipped
  // and the read below settles the outcome.
  const std::filesystem::path real = std::filesystem::canonical(at, ec);
  const std::filesystem::path root = ec ? root_ : std::filesystem::canonical(root_, ec);
  if (!ec) {
    // Compares whole path components, not characters, so /g/assets2/x does not count as below
    // /g/assets. Only when `r` reaches the end does the real path start with the complete root.
    const auto [r, f] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    if (r != root.end())
      return Result<std::string>::Fail("leads outside the asset root " + rootName_ +
                                       " (through a symbolic link)");
  }
  return AssetFile::Read(at, format->maxBytes);
}

Result<Json> AssetDatabase::ReadJson(std::string_view path) const {
  const Result<std::string> text = ReadFile(std::string(path) + ".json");
  if (!text) return Result<Json>::Fail(text);
  return JsonFile::Parse(text.value);
}

template <class T, class Decode>
Result<std::shared_ptr<const T>> AssetDatabase::Decoded(
    std::unordered_map<std::string, std::shared_ptr<const T>>& cache, std::string_view file,
    AssetFile::Kind kind, const char* expected, Decode decode) {
  using Out = Result<std::shared_ptr<const T>>;
  const std::string key(file);
  // Only successful decodes enter the cache, so a hit needs no further checks. A failure is not
  // remembered: the next call reads the file again.
  if (const auto it = cache.find(key); it != cache.end()) return it->second;
  if (!AssetPath::IsValid(file)) return Out::Fail(InvalidPath(file));
  const AssetFile::Format* format = AssetFile::FormatOf(file);
  if (!format || format->kind != kind)
    return Out::Fail(AssetPath::Quote(file) + " is not " + expected);
  Result<std::string> bytes = ReadFile(file);
  if (!bytes) return Out::Fail("cannot read " + AssetPath::Quote(file) + ": " + bytes.error);
  // `decode` may look at the bytes through a view, since they outlive the call, but its result
  // must not keep one: they die with this function.
  Result<T> decoded = decode(std::move(bytes.value));
  if (!decoded) return Out::Fail(std::move(decoded));
  auto kept = std::make_shared<const T>(std::move(decoded.value));
  cache.emplace(key, kept);
  return kept;
}

Result<std::shared_ptr<const Picture>> AssetDatabase::LoadPicture(std::string_view file) {
  return Decoded(pictures_, file, AssetFile::Kind::Picture, "a PNG file (\".png\")",
                 [&](std::string_view bytes) { return Picture::DecodePng(bytes, file); });
}

Result<std::shared_ptr<const Pcm>> AssetDatabase::LoadSound(std::string_view file) {
  return Decoded(sounds_, file, AssetFile::Kind::Sound,
                 "a WAV or Ogg Vorbis file (\".wav\", \".ogg\")", [](std::string_view bytes) {
                   Result<Pcm> pcm;
                   // Result derives from Status, so assigning through the base stores the
                   // decoder's outcome beside the samples it writes into the same object.
                   static_cast<Status&>(pcm) =
                       DecodeClip(std::as_bytes(std::span(bytes.data(), bytes.size())), pcm.value);
                   return pcm;
                 });
}

Result<std::shared_ptr<const Font>> AssetDatabase::LoadFont(std::string_view file) {
  return Decoded(fonts_, file, AssetFile::Kind::Font,
                 "a TrueType or OpenType font (\".ttf\", \".otf\")",
                 [&](std::string bytes) { return Font::Decode(std::move(bytes), file); });
}

std::string AssetDatabase::DisplayName(std::string_view path) const {
  return rootName_ + "/" + std::string(path) + ".json";
}

// --- Transactions --------------------------------------------------------------------------------

void AssetDatabase::Later(std::string file, std::string pointer, std::function<Status()> work) {
  jobs_.push_back({std::move(file), std::move(pointer), Aside(std::move(work))});
}

std::size_t AssetDatabase::Begin() {
  // Each Begin needs exactly one End, given the mark returned here, on failing paths too;
  // otherwise open_ and firstJobs_ no longer match the loads in progress.
  ++open_;
  firstJobs_.push_back(jobs_.size());
  return added_.size();
}

bool AssetDatabase::End(std::size_t mark, LoadErrors& errors) {
  // Nothing of the transaction is kept, or taken away, while its jobs may still write to it.
  for (std::size_t i = firstJobs_.back(); i < jobs_.size(); ++i) {
    // get() blocks until the job has finished, so when this loop ends no work of this transaction
    // is still running.
    const Status done = jobs_[i].done.get();
    if (!done)
      errors.Add(LoadErrors::Line(jobs_[i].file, jobs_[i].pointer + done.member, done.error));
  }
  jobs_.resize(firstJobs_.back());
  firstJobs_.pop_back();
  const bool ok = errors.empty();
  if (!ok) {
    // Newest first: Require lists an asset after the ones it references, so referrers are
    // destroyed before what they refer to. With a mark of 3 and five entries, those at 4 and 3 go
    // and the first three stay for the enclosing load.
    for (std::size_t i = added_.size(); i > mark; --i) loaded_.erase(added_[i - 1]);
    added_.resize(mark);
    Log::Error(errors.Text());
  }
  // An inner load leaves its entries in added_, so that a failure of the outer one can still
  // remove them. Once the outermost ends, failed files are forgotten and a later load tries them
  // again.
  if (--open_ == 0) {
    added_.clear();
    failed_.clear();
  }
  return ok;
}

template <class T>
Result<Ref<T>> AssetDatabase::Finish(std::size_t mark, LoadErrors& errors, const Object* asset) {
  // End comes before `asset` is touched, because on failure it may have destroyed the object.
  if (!End(mark, errors)) return Result<Ref<T>>::Fail(errors.Text());
  return Ref<T>::FromHandle(asset->Handle());
}

// --- Entry points --------------------------------------------------------------------------------

Result<Ref<Object>> AssetDatabase::LoadData(std::string_view name, const TypeInfo& type) {
  const std::size_t mark = Begin();
  LoadErrors errors;
  Object* asset = nullptr;
  // A name that is also the path of a file is taken as the path.
  std::error_code ec;
  // The overload taking `ec` does not throw; a path that cannot be examined counts as absent and
  // is looked up as a name.
  if (AssetPath::IsValid(name) && std::filesystem::exists(FileOf(name), ec)) {
    asset = RequireAs(name, type, errors);
  } else {
    std::string why;
    const std::string path = FindByName(name, why);
    if (path.empty()) {
      errors.Add(why);
    } else {
      asset = RequireAs(path, type, errors);
    }
  }
  return Finish<Object>(mark, errors, asset);
}

Result<Ref<Template>> AssetDatabase::LoadTemplate(std::string_view path) {
  const std::size_t mark = Begin();
  LoadErrors errors;
  Object* asset = RequireAs(path, Template::StaticType(), errors);
  return Finish<Template>(mark, errors, asset);
}

Result<SceneRoots> AssetDatabase::LoadScene(std::string_view path) {
  const std::size_t mark = Begin();
  LoadErrors errors;
  // The roots stay owned here, outside the scene, until End has succeeded; on a fault they are
  // destroyed on return and the scene has received nothing.
  std::vector<std::unique_ptr<SceneObject>> roots;
  if (!Scene::Exists()) {
    errors.Add("no current scene to load " + DisplayName(path) + " into");
  } else if (!AssetPath::IsValid(path)) {
    errors.Add(InvalidPath(path));
  } else if (const Result<Json> json = ReadJson(path)) {
    FileLoader loader(*this, DisplayName(path), Stem(path), errors);
    roots = loader.LoadScene(json.value);
  } else {
    errors.Add(LoadErrors::Line(DisplayName(path), json.member, json.error));
  }
  if (!End(mark, errors)) return Result<SceneRoots>::Fail(errors.Text());
  Result<SceneRoots> result;
  // Everything is in the scene before the first Awake, so that Awake may find any of it.
  std::vector<bool> active;
  // The authored flags are saved by position, since switching a root off overwrites them and
  // Attach takes the object away.
  for (auto& r : roots) {
    active.push_back(r->activeSelf());
    r->SetActive(false);
  }
  for (auto& r : roots) result.value.emplace_back(SceneObject::Attach(std::move(r), {}));
  // Roots wake in file order. An earlier one's Awake may destroy a later one, so each reference is
  // tested just before use.
  for (std::size_t i = 0; i < result.value.size(); ++i)
    if (active[i] && result.value[i]) result.value[i]->SetActive(true);
  return result;
}

// --- Loading files -------------------------------------------------------------------------------

Object* AssetDatabase::RequireAs(std::string_view path, const TypeInfo& type, LoadErrors& errors) {
  std::string why;
  Object* asset = Require(path, errors, why);
  if (!why.empty()) errors.Add(why);
  // An asset of the wrong type is not removed here. The added error makes End fail, which drops
  // the asset if this load brought it in and keeps it if an earlier load did.
  if (asset && !asset->GetType().IsA(type)) {
    errors.Add(DisplayName(path) + ": is a " + std::string(asset->GetType().name) + ", not a " +
               std::string(type.name));
    return nullptr;
  }
  return asset;
}

Object* AssetDatabase::Require(std::string_view path, LoadErrors& errors, std::string& why) {
  if (!AssetPath::IsValid(path)) {
    why = InvalidPath(path);
    return nullptr;
  }
  const std::string key(path);
  if (const auto it = loaded_.find(key); it != loaded_.end()) return it->second.get();
  // The faults were recorded when the file first failed, so further references to it return null
  // with `why` left empty and add no repeated message.
  if (failed_.contains(key)) return nullptr;
  // loading_ is the chain of files still being built, so finding the key in it means the file
  // leads back to itself. With A, B, C open and C asking for B, the message reads B -> C -> B,
  // without A.
  if (const auto at = std::find(loading_.begin(), loading_.end(), key); at != loading_.end()) {
    why = "reference cycle:";
    for (auto it = at; it != loading_.end(); ++it) why += " " + DisplayName(*it) + " ->";
    why += " " + DisplayName(key);
    return nullptr;
  }
  // Also bounds the recursion: with 32 files open, the next one is refused.
  if (loading_.size() >= kMaxReferenceDepth) {
    why = "assets refer to one another more than " + std::to_string(kMaxReferenceDepth) + " deep";
    return nullptr;
  }
  // Must be on the chain before LoadFile runs, because references inside the file come back to
  // Require.
  loading_.push_back(key);
  std::unique_ptr<Object> asset = LoadFile(key, errors);
  loading_.pop_back();
  if (!asset) {
    failed_.insert(key);
    return nullptr;
  }
  // The pointer stays valid when the map rehashes, as only the owning unique_ptr moves.
  Object* raw = asset.get();
  loaded_.emplace(key, std::move(asset));
  added_.push_back(key);
  return raw;
}

std::unique_ptr<Object> AssetDatabase::LoadFile(const std::string& path, LoadErrors& errors) {
  const std::string file = DisplayName(path);
  const Result<Json> json = ReadJson(path);
  if (!json) {
    errors.Add(LoadErrors::Line(file, json.member, json.error));
    return nullptr;
  }
  FileLoader loader(*this, file, Stem(path), errors);
  // The kind is told by the top-level keys: "type" makes a data asset, "objects" without "type" a
  // scene, and whatever remains goes to the template loader, including JSON that is not an object.
  if (json.value.is_object() && json.value.contains("objects") && !json.value.contains("type")) {
    errors.Add(file + ": is a scene, not a data asset or a template");
    return nullptr;
  }
  if (json.value.is_object() && json.value.contains("type"))
    return loader.LoadDataAsset(json.value);
  return loader.LoadTemplate(json.value);
}

std::string AssetDatabase::FindByName(std::string_view name, std::string& why) {
  // Only a single match is accepted. Several are refused with all their paths listed, so the
  // result never depends on search order; an empty return means `why` is set.
  const std::vector<std::string>& paths = names_.Find(root_, name);
  if (paths.size() == 1) return paths.front();
  if (paths.empty()) {
    why = "no data asset is named " + AssetPath::Quote(name) + " in " + rootName_;
  } else {
    why = "several data assets are named " + AssetPath::Quote(name) + ":";
    for (const std::string& p : paths) why += " " + DisplayName(p);
  }
  return {};
}

}  // namespace Engine
