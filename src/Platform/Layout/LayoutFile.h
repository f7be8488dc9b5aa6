#pragma once

// Layout files: scenes and object templates described in YAML under the assets folder.
//
// A template "Prefabs/Common/ConfirmBox" is assets/Prefabs/Common/ConfirmBox.yaml with one `root`
// object; a scene "MainMenu" is assets/Scenes/MainMenu.yaml with a list of `roots`. An object:
//
//   name: Panel                  # required (an instance of a template keeps the template's name)
//   active: false                # default true
//   rect: {anchor: top, pivot: [0.5, 1], pos: [0, -40], size: [860, 520], rotation: 0, scale: 1}
//   components:                  # each entry names one registered component type and its fields
//     - Image: {sprite: UI/Common/Frame, type: sliced, border: [32, 32, 32, 32]}
//     - ConfirmBoxCtrler: {Info: Panel/Info, BtnConfirm: Panel/BtnConfirm}
//   children: [...]
//
// or an instance of another template, with changes:
//
//   - template: Prefabs/Common/Button
//     name: BtnConfirm
//     rect: {pos: [-200, 90]}                 # only the keys given change
//     components: [{Button: {interactable: false}}]   # a component the template has is changed, else added
//     children: [...]                          # added after the template's own children
//     overrides: {Label: {components: [{Text: {text_id: 12}}]}}   # changes below, by path
//
// rect keys: anchor (center, top, bottom, left, right, top_left, top_right, bottom_left,
// bottom_right, stretch, stretch_top, stretch_middle, stretch_bottom, stretch_left, stretch_center,
// stretch_right), or anchor_min and anchor_max ([x, y] in 0..1); pivot; pos (the anchored
// position); z; size (the size delta: the size itself for point anchors, added to the parent's span
// for stretched ones); rotation (degrees about z); scale (a number or [x, y(, z)]).
//
// Loading is strict: a file that does not parse, a key or component or field that is not known, a
// value of the wrong kind, a path that names nothing, a template that includes itself, or a file
// too large, too deep or with too many objects fails with a LayoutError naming the file, line and
// column. Nothing of a file that fails stays anywhere. A loaded file is built once, kept outside
// every scene and copied for each use (Instantiate, LoadScene), so two instances never share state.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Handle.h"
#include "Platform/Layout/LayoutError.h"
#include "Platform/Resources/Resources.h"

namespace Platform {
class GameObject;
}

namespace Platform::Layout {

// Limits that keep a hostile file from exhausting the machine.
inline constexpr size_t kMaxFileBytes = 4u << 20;
inline constexpr int kMaxDepth = 64;          // nesting of objects, templates included
inline constexpr int kMaxTemplateNesting = 16;
inline constexpr int kMaxObjects = 20000;     // per file, copies of nested templates included

struct ResourceRef {
    Resources::Kind kind;
    std::string path;
    bool operator==(const ResourceRef&) const = default;
};

class Document {
public:
    const std::string& Path() const { return path_; }
    const std::string& File() const { return file_; }
    bool IsScene() const { return scene_; }
    // The built top-level objects; none once the world was reset.
    std::vector<GameObject*> Roots() const;
    bool Alive() const;
    int ObjectCount() const { return objectCount_; }
    // The resources its fields name (nested templates' own included), in the order met.
    const std::vector<ResourceRef>& Resources() const { return resources_; }
    // The templates it includes or names.
    const std::vector<std::string>& Templates() const { return templates_; }

    ~Document();

private:
    friend class Loader;
    std::string path_;
    std::string file_;
    bool scene_ = false;
    int objectCount_ = 0;
    std::vector<Handle<GameObject>> roots_;
    std::vector<ResourceRef> resources_;
    std::vector<std::string> templates_;
};

using DocumentPtr = std::shared_ptr<const Document>;

// The file of a resource path ("Prefabs/Common/ConfirmBox", "Scenes/MainMenu") under the resource
// root, when it exists.
std::optional<std::filesystem::path> FindFile(std::string_view iPath);
bool FileExists(std::string_view iPath);
// Every layout file under the resource root, as resource paths, sorted.
std::vector<std::string> AllFiles();

// Loads the file at a resource path, or takes it from the cache; throws LayoutError (also for a
// path with no file).
DocumentPtr Load(std::string_view iPath);
// Loads a text as if it were the file at iPath (not cached; nested templates still load from files).
DocumentPtr LoadText(std::string_view iText, std::string iPath);
// Forgets every loaded file (the next use reads it again).
void ClearCache();

// A copy of a template file's root under iParent (nullptr: a root of the current scene).
GameObject* Instantiate(const Document& iDocument, GameObject* iParent = nullptr);
// Copies of a file's top-level objects as roots of the current scene.
void BuildInCurrentScene(const Document& iDocument);

}  // namespace Platform::Layout
