/*
 * Turns YAML text into a Document: a tree of live objects, kept below the world's template holder,
 * that later uses copy. Load looks in the cache, then reads the file and hands it to Parse, which
 * runs a Loader over the node tree and turns its errors into a LayoutError with file, line and
 * column. The Loader creates objects top down, applies rect, components and children, and runs the
 * deferred bindings last, when every object of the file exists. An included template goes through
 * Load again, so the cache and the stack of files being loaded are shared across the nesting.
 */
#include "Platform/Layout/LayoutFile.h"

#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "Platform/Core/Errors.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/Templates.h"
#include "Platform/Core/World.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/Layout/YamlRead.h"

namespace Platform::Layout {

namespace {

// Appended to a resource path to get its file and taken off again by AllFiles, so resource paths
// themselves carry no extension.
constexpr const char* kExtension = ".yaml";

struct Cache {
    // The transparent comparison lets Load search with a string_view without building a string
    // first.
    std::map<std::string, DocumentPtr, std::less<>> documents;
    // Files being loaded now, outermost first (a template that includes itself closes a cycle).
    std::vector<std::string> loading;
};

Cache& C() {
    Platform::Detail::World::Instance();  // outlives the cache, whose documents destroy their objects
    static Cache cache;
    return cache;
}

// Keeps a path on the loading stack for exactly as long as its objects are built, also when
// building throws. A path left behind would make the next include of that template look like a
// cycle.
class LoadingGuard {
public:
    explicit LoadingGuard(std::string iPath) { C().loading.push_back(std::move(iPath)); }
    ~LoadingGuard() { C().loading.pop_back(); }
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;
};

// Equal min and max on an axis pin the rect to a point there, different ones stretch it along that
// axis.
struct AnchorPreset {
    std::string_view name;
    Vec2 min;
    Vec2 max;
};

// Anchors are fractions of the parent with y pointing up, so 1 is the top edge. For example
// stretch_top runs from (0, 1) to (1, 1): the full width, along the top edge.
constexpr AnchorPreset kAnchors[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},      {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},            {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},             {"top_left", {0, 1}, {0, 1}},
    {"top_right", {1, 1}, {1, 1}},               {"bottom_left", {0, 0}, {0, 0}},
    {"bottom_right", {1, 0}, {1, 0}},            {"stretch", {0, 0}, {1, 1}},
    {"stretch_top", {0, 1}, {1, 1}},             {"stretch_middle", {0, 0.5f}, {1, 0.5f}},
    {"stretch_bottom", {0, 0}, {1, 0}},          {"stretch_left", {0, 0}, {0, 1}},
    {"stretch_center", {0.5f, 0}, {0.5f, 1}},    {"stretch_right", {1, 0}, {1, 1}},
};

std::string ReadWhole(const std::filesystem::path& iFile, const std::string& iShown) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(iFile, ec);
    if (ec) throw LayoutError(iShown, 1, 1, "cannot read the file: " + ec.message());
    // Checked before reading, so that an oversized file never gets into memory. A file of exactly
    // kMaxFileBytes (4194304 bytes) still passes.
    if (size > kMaxFileBytes) {
        throw LayoutError(iShown, 1, 1, "the file has " + std::to_string(size) + " bytes, more than the " +
                                            std::to_string(kMaxFileBytes) + " a layout file may have");
    }
    std::ifstream in(iFile, std::ios::binary);
    if (!in) throw LayoutError(iShown, 1, 1, "cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts the root itself too: a root with two children, one of which has a child of its own, gives
// 1 + 2 + 1 = 4.
int CountObjects(const GameObject& iRoot) {
    int count = 1;
    for (int i = 0; i < iRoot.ChildCount(); ++i) count += CountObjects(*iRoot.GetChild(i));
    return count;
}

// A single object has depth 1, and each further level below it adds one.
int TreeDepth(const GameObject& iRoot) {
    int deepest = 0;
    for (int i = 0; i < iRoot.ChildCount(); ++i) deepest = std::max(deepest, TreeDepth(*iRoot.GetChild(i)));
    return deepest + 1;
}

}  // namespace

// Builds one file's objects below the template holder.
class Loader final : public BindContext {
public:
    Loader(Document& ioDocument, std::string iShown) : doc_(ioDocument), shown_(std::move(iShown)) {}

    // Fills the document from the parsed text, or throws and leaves it without roots. The deferred
    // bindings hold nodes and objects of this run, so they are all run before this returns.
    void Build(const YAML::Node& iTop) {
        if (!iTop.IsMap()) throw NodeError(iTop, "a layout file holds a map with 'root' (a template) or 'roots' (a scene)");
        CheckKeys(iTop, {"root", "roots"});
        const YAML::Node root = Entry(iTop, "root");
        const YAML::Node roots = Entry(iTop, "roots");
        // Equal means that both keys are there or neither is, and both cases are refused.
        if (root.IsDefined() == roots.IsDefined()) {
            throw NodeError(iTop, "a layout file holds either 'root' (a template) or 'roots' (a scene)");
        }
        GameObject& holder = Platform::Detail::World::Instance().TemplateHolder();
        doc_.scene_ = roots.IsDefined();
        try {
            if (root.IsDefined()) {
                BuildTop(root, holder);
            } else {
                for (const YAML::Node& entry : ReadList(roots)) BuildTop(entry, holder);
            }
            // Bindings may add further ones (lists of references); run until none are left.
            for (size_t i = 0; i < deferred_.size(); ++i) {
                // Moved out before the call because a binding may call Defer, and a growing vector
                // would relocate the function while it runs. The loop goes by index for the same
                // reason: iterators would not survive the growth.
                std::function<void()> bind = std::move(deferred_[i]);
                bind();
            }
        } catch (...) {
            // Covers the deferred bindings as well as the building. Each top-level object enters
            // roots_ as soon as it is created, so a half-built one is found and destroyed here
            // together with its children.
            for (const auto& top : doc_.roots_) Destroy(top.Get());
            doc_.roots_.clear();
            throw;
        }
        doc_.objectCount_ = objects_;
    }

    // BindContext
    GameObject& Holder() const override { return *holder_; }
    // Used for what needs objects that may not exist yet, such as a path to a sibling further down
    // in the file. Holder() is set only while fields are being loaded, so a binding has to
    // remember its object itself.
    void Defer(std::function<void()> iBind) override { deferred_.push_back(std::move(iBind)); }

    // Walks the path one segment at a time, from iFrom or, with a leading '/', from a top-level
    // object of this file. "/Panel/Info" first picks the top-level object Panel (characters 1 to
    // 5), then looks for its child Info from position 7 on. A trailing slash is accepted and names
    // the object before it, while an empty segment in the middle is an error.
    GameObject& Resolve(GameObject& iFrom, const YAML::Node& iPath) override {
        const std::string path = ReadString(iPath);
        if (path.empty()) throw NodeError(iPath, "an empty object path");
        GameObject* node = &iFrom;
        size_t start = 0;
        if (path[0] == '/') {
            const size_t slash = path.find('/', 1);
            const std::string top = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
            node = nullptr;
            // Sees only the top-level objects built so far. Overrides are resolved while building
            // and can't reach later ones this way; deferred bindings can.
            for (const auto& root : doc_.roots_) {
                if (root && root->Name() == top) {
                    node = root.Get();
                    break;
                }
            }
            if (node == nullptr) throw NodeError(iPath, "'" + path + "': the file has no top-level object '" + top + "'");
            if (slash == std::string::npos) return *node;
            start = slash + 1;
        }
        while (start <= path.size()) {
            const size_t slash = path.find('/', start);
            const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            if (part == "..") {
                // The parent of a top-level object is the template holder, which is shared with
                // other documents, so the walk must stop here.
                if (IsTop(*node)) throw NodeError(iPath, "'" + path + "' leads out of the file");
                node = node->Parent();
            } else if (part != "." && !part.empty()) {
                GameObject* next = node->Find(part);
                if (next == nullptr) {
                    std::string children;
                    for (int i = 0; i < node->ChildCount(); ++i) children += (i ? ", " : "") + node->GetChild(i)->Name();
                    throw NodeError(iPath, "'" + path + "' names nothing: '" + node->Name() + "' has no child '" + part +
                                               "' (children: " + (children.empty() ? "none" : children) + ")");
                }
                node = next;
            } else if (part.empty() && slash != std::string::npos) {
                throw NodeError(iPath, "'" + path + "' has an empty segment");
            }
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return *node;
    }

    // Checks only that the template exists and does not load it. Two templates may therefore name
    // each other in fields, although they may not include each other.
    void CheckTemplate(const YAML::Node& iPath) override {
        const std::string path = ReadString(iPath);
        if (!Resources::HasTemplate(path) && !FileExists(path)) {
            throw NodeError(iPath, "no template at '" + path + "' (no file " + path + kExtension + " and none registered)");
        }
        Note(path);
    }

    void NoteResource(Resources::Kind iKind, const std::string& iPath) override {
        ResourceRef ref{iKind, iPath};
        // A linear search instead of a set keeps the order in which the resources were met.
        if (std::find(doc_.resources_.begin(), doc_.resources_.end(), ref) == doc_.resources_.end()) {
            doc_.resources_.push_back(std::move(ref));
        }
    }

private:
    bool IsTop(const GameObject& iObject) const {
        return std::any_of(doc_.roots_.begin(), doc_.roots_.end(), [&](const auto& r) { return r.Get() == &iObject; });
    }

    void Note(const std::string& iTemplate) {
        if (std::find(doc_.templates_.begin(), doc_.templates_.end(), iTemplate) == doc_.templates_.end()) {
            doc_.templates_.push_back(iTemplate);
        }
    }

    void BuildTop(const YAML::Node& iSpec, GameObject& ioHolder) {
        // Top-level objects are depth 1. The callback registers the object before its contents are
        // applied: the cleanup in Build needs that, and so does the check in Resolve that stops
        // '..' at a top-level object.
        GameObject* top = BuildObject(iSpec, &ioHolder, 1, [this](GameObject* iTop) { doc_.roots_.emplace_back(iTop); });
        // Compared after the whole object is built, since an instance may take its name from the
        // template or from a change in the file. Names must differ because a path such as "/Panel"
        // finds a top-level object by name alone.
        for (const auto& other : doc_.roots_) {
            if (other.Get() != top && other->Name() == top->Name()) {
                throw NodeError(iSpec, "two top-level objects are named '" + top->Name() + "'");
            }
        }
    }

    // Adds to the running total of the file and throws once it passes kMaxObjects; exactly that
    // many are allowed. The final total becomes the document's ObjectCount, which an including
    // file adds in turn.
    void Count(const YAML::Node& iAt, int iObjects) {
        objects_ += iObjects;
        if (objects_ > kMaxObjects) {
            throw NodeError(iAt, "the file makes more than " + std::to_string(kMaxObjects) + " objects");
        }
    }

    // Creates the object a spec describes, or hands over to BuildInstance when it has a 'template'
    // key. iOnCreated runs right after creation, before anything that can fail on the contents.
    // Top-level objects use it to register themselves; children pass an empty one, as their parent
    // already owns them.
    template <class OnCreated>
    GameObject* BuildObject(const YAML::Node& iSpec, GameObject* iParent, int iDepth, OnCreated&& iOnCreated) {
        if (iDepth > kMaxDepth) throw NodeError(iSpec, "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        if (!iSpec.IsMap()) throw NodeError(iSpec, "expected an object (a map)");
        if (Entry(iSpec, "template").IsDefined()) return BuildInstance(iSpec, iParent, iDepth, iOnCreated);
        CheckKeys(iSpec, {"name", "active", "rect", "components", "children"});
        const YAML::Node name = Entry(iSpec, "name");
        if (!name.IsDefined()) throw NodeError(iSpec, "an object needs a 'name'");
        Count(iSpec, 1);
        GameObject* object = GameObject::Create(ReadString(name), iParent);
        iOnCreated(object);
        ApplyCommon(*object, iSpec, iDepth);
        return object;
    }

    // Makes a copy of a template and applies the changes of the spec to it. A template registered
    // in code wins over a file of the same path. The changes touch only the copy, so the cached
    // document stays as it was loaded.
    template <class OnCreated>
    GameObject* BuildInstance(const YAML::Node& iSpec, GameObject* iParent, int iDepth, OnCreated&& iOnCreated) {
        CheckKeys(iSpec, {"template", "name", "active", "rect", "components", "children", "overrides"});
        const YAML::Node pathNode = Entry(iSpec, "template");
        const std::string path = ReadString(pathNode);
        GameObject* instance = nullptr;
        if (const Template* code = Resources::FindTemplate(path)) {
            // A copy of the builder is run, so the call does not depend on the registry's entry
            // staying in place while it runs.
            const Template builder = *code;
            instance = Platform::Instantiate(builder, iParent);
            if (instance == nullptr) throw NodeError(pathNode, "the template '" + path + "' built nothing");
            // Registered before counting: the size of a code template is known only once it is
            // built, and if the count then fails, Build must find the object to destroy it.
            iOnCreated(instance);
            Count(pathNode, CountObjects(*instance));
        } else {
            if (!FileExists(path)) throw NodeError(pathNode, "no template at '" + path + "' (no file " + path + kExtension + ")");
            const auto& loading = C().loading;
            // The stack holds the files now being built, outermost first. If A includes B and B
            // includes A, it holds A and B when A comes up again, and the message reads "A -> B ->
            // A". Without this check the two would load each other until the nesting limit stopped
            // them.
            if (std::find(loading.begin(), loading.end(), path) != loading.end()) {
                std::string chain;
                for (const std::string& p : loading) chain += p + " -> ";
                throw NodeError(pathNode, "templates include each other: " + chain + path);
            }
            // The file being built is on the stack itself, so a chain may span 16 files, the
            // outermost included.
            if (static_cast<int>(loading.size()) >= kMaxTemplateNesting) {
                throw NodeError(pathNode, "templates nest deeper than " + std::to_string(kMaxTemplateNesting) + " files");
            }
            const DocumentPtr nested = Load(path);
            if (nested->IsScene()) throw NodeError(pathNode, "'" + path + "' is a scene, not a template");
            // A nested document from the cache does not have its fields read again, so its lists
            // are copied here. Otherwise this file's lists would lack what its templates use.
            for (const ResourceRef& ref : nested->Resources()) NoteResource(ref.kind, ref.path);
            for (const std::string& t : nested->Templates()) Note(t);
            const std::vector<GameObject*> roots = nested->Roots();
            if (roots.empty()) throw NodeError(pathNode, "the template '" + path + "' is no longer loaded");
            // The instance's root sits at iDepth, hence the minus one: at depth 60, a template 5
            // levels deep reaches 64 and passes, one of 6 levels reaches 65 and fails.
            if (iDepth + TreeDepth(*roots[0]) - 1 > kMaxDepth) {
                throw NodeError(pathNode, "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
            }
            // Counted before the copy is made, so nested templates that multiply each other hit
            // the limit without the objects being created.
            Count(pathNode, nested->ObjectCount());
            instance = Platform::Instantiate(static_cast<const GameObject*>(roots[0]), iParent);
            iOnCreated(instance);
        }
        Note(path);
        // Comes before the overrides, so that their paths can also reach children added by this
        // spec.
        ApplyCommon(*instance, iSpec, iDepth);
        if (const YAML::Node overrides = Entry(iSpec, "overrides"); overrides.IsDefined()) {
            if (!overrides.IsMap()) throw NodeError(overrides, "expected a map of object paths to changes");
            for (const auto& kv : overrides) {
                // Resolved at once and in the order of the file, starting at the instance. A path
                // sees the names as earlier changes have left them.
                GameObject& target = Resolve(*instance, kv.first);
                if (!kv.second.IsMap()) throw NodeError(kv.second, "expected the changes as a map");
                CheckKeys(kv.second, {"name", "active", "rect", "components", "children"});
                ApplyCommon(target, kv.second, iDepth + 1);
            }
        }
        return instance;
    }

    // name, active, rect, components and children of a new object or of an instance.
    void ApplyCommon(GameObject& ioObject, const YAML::Node& iSpec, int iDepth) {
        if (const YAML::Node name = Entry(iSpec, "name"); name.IsDefined()) {
            const std::string text = ReadString(name);
            // Resolve splits paths at '/', so an object with a slash in its name could not be
            // reached.
            if (text.find('/') != std::string::npos) throw NodeError(name, "an object name may not contain '/'");
            ioObject.SetName(text);
        }
        if (const YAML::Node active = Entry(iSpec, "active"); active.IsDefined()) ioObject.SetActive(ReadBool(active));
        if (const YAML::Node rect = Entry(iSpec, "rect"); rect.IsDefined()) ApplyRect(ioObject.GetRect(), rect);
        // Components come before children, so a field that refers to a child of the same spec has
        // to be bound through Defer.
        if (const YAML::Node components = Entry(iSpec, "components"); components.IsDefined()) {
            for (const YAML::Node& entry : ReadList(components)) ApplyComponent(ioObject, entry);
        }
        if (const YAML::Node children = Entry(iSpec, "children"); children.IsDefined()) {
            for (const YAML::Node& child : ReadList(children)) BuildObject(child, &ioObject, iDepth + 1, [](GameObject*) {});
        }
    }

    static void ApplyRect(Rect& ioRect, const YAML::Node& iRect) {
        CheckKeys(iRect, {"anchor", "anchor_min", "anchor_max", "pivot", "pos", "z", "size", "rotation", "scale"});
        const YAML::Node preset = Entry(iRect, "anchor");
        const YAML::Node min = Entry(iRect, "anchor_min");
        const YAML::Node max = Entry(iRect, "anchor_max");
        if (preset.IsDefined()) {
            // Both forms set the same two anchors, so giving both would leave one without effect.
            if (min.IsDefined() || max.IsDefined()) throw NodeError(preset, "give 'anchor' or 'anchor_min'/'anchor_max', not both");
            const std::string name = ReadString(preset);
            const AnchorPreset* found = nullptr;
            std::string names;
            // Goes through the whole table even after a match, because it also gathers the names
            // for the error message.
            for (const AnchorPreset& a : kAnchors) {
                if (a.name == name) found = &a;
                names += (names.empty() ? "" : ", ") + std::string(a.name);
            }
            if (found == nullptr) throw NodeError(preset, "unknown anchor '" + name + "' (expected one of: " + names + ")");
            ioRect.SetAnchors(found->min, found->max);
        }
        if (min.IsDefined()) ioRect.SetAnchorMin(ReadVec2(min, 0.0f, 1.0f));
        if (max.IsDefined()) ioRect.SetAnchorMax(ReadVec2(max, 0.0f, 1.0f));
        if (const YAML::Node pivot = Entry(iRect, "pivot"); pivot.IsDefined()) ioRect.SetPivot(ReadVec2(pivot, -10.0f, 10.0f));
        if (const YAML::Node pos = Entry(iRect, "pos"); pos.IsDefined()) ioRect.SetAnchoredPosition(ReadVec2(pos));
        if (const YAML::Node z = Entry(iRect, "z"); z.IsDefined()) {
            // Only the depth changes; x and y are written back as they stand after the anchors,
            // pivot and position above.
            const Vec3 local = ioRect.LocalPosition();
            ioRect.SetLocalPosition({local.x, local.y, ReadFloat(z)});
        }
        if (const YAML::Node size = Entry(iRect, "size"); size.IsDefined()) ioRect.SetSizeDelta(ReadVec2(size));
        if (const YAML::Node rotation = Entry(iRect, "rotation"); rotation.IsDefined()) {
            ioRect.SetRotationZ(ReadFloat(rotation, -36000.0f, 36000.0f));
        }
        if (const YAML::Node scale = Entry(iRect, "scale"); scale.IsDefined()) {
            ioRect.SetLocalScale(ReadVec3(scale, -10000.0f, 10000.0f));
        }
    }

    void ApplyComponent(GameObject& ioObject, const YAML::Node& iEntry) {
        // Exactly one key per entry keeps the components in the order of the list.
        if (!iEntry.IsMap() || iEntry.size() != 1) {
            throw NodeError(iEntry, "a component entry is a map with one key, the component's type: {Image: {...}}");
        }
        const auto kv = *iEntry.begin();
        const std::string typeName = ReadString(kv.first);
        const ComponentType* type = FindType(typeName);
        if (type == nullptr) {
            std::string names;
            for (const std::string& n : TypeNames()) names += (names.empty() ? "" : ", ") + n;
            throw NodeError(kv.first, "unknown component '" + typeName + "' (known: " + names + ")");
        }
        const YAML::Node fields = kv.second;
        // A type with no fields after it ("- Image:") is null in YAML. It is allowed and adds the
        // component with its defaults, or leaves an existing one unchanged.
        if (!fields.IsNull() && !fields.IsMap()) throw NodeError(fields, "expected the fields of " + typeName + " as a map");
        // Unknown fields are refused before the component is looked up or added. A type with
        // loadWhole reads the map itself, so its keys are not checked here.
        if (fields.IsMap() && !type->loadWhole) {
            for (const auto& field : fields) {
                const std::string name = ReadString(field.first);
                if (type->FindField(name) == nullptr) {
                    throw NodeError(field.first, typeName + " has no field '" + name + "' (fields: " + type->FieldNames() + ")");
                }
            }
        }
        Component* component = nullptr;
        for (const auto& existing : ioObject.Components()) {
            // Compares the exact dynamic type, so a component of a derived class does not count as
            // a match. An existing component is changed rather than added again, which also means
            // that two entries of one type in the same list both end up in one component.
            if (std::type_index(typeid(*existing)) == type->type) {
                component = existing.get();
                break;
            }
        }
        if (component == nullptr) component = type->add(ioObject);
        if (!fields.IsMap()) return;
        // Holder() must give the object whose fields are being read. The previous value is put
        // back afterwards, so a nested call does not change it for the outer one.
        GameObject* previous = holder_;
        holder_ = &ioObject;
        if (type->loadWhole) {
            Located(fields, typeName, [&] { type->loadWhole(*component, fields, *this); });
        } else {
            // Declaration order, so that a field can rely on the ones declared before it.
            for (const Field& field : type->fields) {
                const YAML::Node value = Entry(fields, field.name);
                if (!value.IsDefined()) continue;
                Located(value, typeName + "." + field.name, [&] { field.load(*component, value, *this); });
            }
        }
        holder_ = previous;
    }

    // Runs a reader; an error that names no place in the file is placed at iAt.
    template <class Read>
    static void Located(const YAML::Node& iAt, const std::string& iWhat, Read&& iRead) {
        // Both error types derive from std::exception, so they are caught first and passed on. A
        // NodeError already has a more exact place, and a LayoutError may name another file, which
        // wrapping would lose.
        try {
            iRead();
        } catch (const NodeError&) {
            throw;
        } catch (const LayoutError&) {
            throw;
        } catch (const std::exception& e) {
            throw NodeError(iAt, iWhat + ": " + e.what());
        }
    }

    Document& doc_;
    std::string shown_;
    GameObject* holder_ = nullptr;
    std::vector<std::function<void()>> deferred_;
    int objects_ = 0;
};

// Leaves out objects that have since been destroyed, so the result can be shorter than the stored
// list or empty. The pointers hold only while the document lives, since its destructor destroys
// the objects.
std::vector<GameObject*> Document::Roots() const {
    std::vector<GameObject*> out;
    for (const auto& root : roots_) {
        if (GameObject* r = root.Get()) out.push_back(r);
    }
    return out;
}

// The emptiness test is needed because all_of is true for an empty list. A document without roots
// thus counts as not alive, and Load reads its file again.
bool Document::Alive() const {
    return !roots_.empty() && std::all_of(roots_.begin(), roots_.end(), [](const auto& r) { return static_cast<bool>(r); });
}

// The document owns its built objects. Copies made from them are objects of their own and are not
// listed in roots_.
Document::~Document() {
    for (const auto& root : roots_) Destroy(root.Get());
}

namespace {

// Builds a document from text, with iPath for the loading stack and iShown for error messages.
// Whatever goes wrong leaves here as a LayoutError, and no document is returned.
DocumentPtr Parse(std::string_view iText, std::string iPath, std::string iShown) {
    auto doc = std::make_shared<Document>();
    Loader loader(*doc, iShown);
    try {
        YAML::Node top;
        try {
            // The parser's marks count from 0 and LayoutError counts from 1, hence the + 1 below.
            // DeepRecursion derives from YAML::Exception and so has to be caught before it.
            top = YAML::Load(std::string(iText));
        } catch (const YAML::DeepRecursion& e) {
            throw NodeError(e.mark.line + 1, e.mark.column + 1, "the text nests deeper than a layout file may");
        } catch (const YAML::Exception& e) {
            throw NodeError(e.mark.line + 1, e.mark.column + 1, e.msg);
        }
        // Placed before Build so that a file including itself finds its own path on the stack.
        // This holds for LoadText too.
        LoadingGuard guard(iPath);
        loader.Build(top);
    } catch (const LayoutError&) {
        throw;
    } catch (const NodeError& e) {
        throw LayoutError(iShown, e.Line(), e.Column(), e.Problem());
    } catch (const std::exception& e) {
        throw LayoutError(iShown, 1, 1, e.what());
    }
    return doc;
}

}  // namespace

// The safety check comes first, so a refused path never reaches the disk. Errors of the file
// system count as no file and do not throw.
std::optional<std::filesystem::path> FindFile(std::string_view iPath) {
    if (!Resources::IsSafePath(iPath)) return std::nullopt;
    std::filesystem::path file = Resources::Root() / (std::string(iPath) + kExtension);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
    return std::nullopt;
}

bool FileExists(std::string_view iPath) { return FindFile(iPath).has_value(); }

std::vector<std::string> AllFiles() {
    std::vector<std::string> out;
    const std::filesystem::path root = Resources::Root();
    std::error_code ec;
    // Uses the error code overloads, so a missing root gives an empty list, and an error on the
    // way ends the walk with what was found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != kExtension) continue;
        std::string relative = std::filesystem::relative(it->path(), root).replace_extension().generic_string();
        if (Resources::IsSafePath(relative)) out.push_back(std::move(relative));
    }
    // Directory iteration has no fixed order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

DocumentPtr Load(std::string_view iPath) {
    Cache& cache = C();
    // A cached document whose objects are gone is not used but loaded afresh, and the new one
    // replaces it below.
    if (const auto it = cache.documents.find(iPath); it != cache.documents.end() && it->second->Alive()) return it->second;
    const std::optional<std::filesystem::path> file = FindFile(iPath);
    if (!file) throw LayoutError(std::string(iPath) + kExtension, 1, 1, "no layout file at '" + std::string(iPath) + "'");
    const std::string shown = file->string();
    DocumentPtr doc = Parse(ReadWhole(*file, shown), std::string(iPath), shown);
    // Reached only when parsing succeeded, so a failed file is not cached and the next call tries
    // it again.
    cache.documents.insert_or_assign(std::string(iPath), doc);
    return doc;
}

DocumentPtr LoadText(std::string_view iText, std::string iPath) {
    std::string shown = iPath + kExtension;
    if (iText.size() > kMaxFileBytes) throw LayoutError(shown, 1, 1, "the text is larger than a layout file may be");
    return Parse(iText, std::move(iPath), std::move(shown));
}

// Drops only the cache's share: a document that a caller still holds keeps its objects until that
// pointer goes too.
void ClearCache() { C().documents.clear(); }

// Throws for a scene and returns nullptr when the template's object no longer exists, so callers
// have to check the result.
GameObject* Instantiate(const Document& iDocument, GameObject* iParent) {
    if (iDocument.IsScene()) throw PlatformError("Instantiate: '" + iDocument.Path() + "' is a scene, not a template");
    const std::vector<GameObject*> roots = iDocument.Roots();
    if (roots.empty()) return nullptr;
    return Platform::Instantiate(static_cast<const GameObject*>(roots[0]), iParent);
}

void BuildInCurrentScene(const Document& iDocument) {
    // Stays open until every root has been copied. A document whose objects are gone adds nothing.
    BuildScope scope;
    for (GameObject* root : iDocument.Roots()) Platform::Instantiate(static_cast<const GameObject*>(root), nullptr);
}

}  // namespace Platform::Layout
