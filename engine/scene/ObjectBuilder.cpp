/*
 * Turns parsed JSON descriptions into objects in a World, in two phases. The first walks a
 * description depth first, creating each object before its components and children, and expands a
 * template instance by building the template's own tree and then laying the instance's changes
 * over it. References to other objects are only queued in that phase, together with the root their
 * path starts from; resolveReferences settles them once the caller has built everything. Problems
 * are added to one list and the build goes on with what it can, so a caller has to check failed()
 * or errors() even when it got an object back.
 */
#include "engine/scene/ObjectBuilder.h"

#include <spdlog/spdlog.h>

#include "engine/core/Behaviour.h"
#include "engine/core/RegistryBuilder.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {

namespace {

// A template that contains itself is built at depths 0 to 15; the next copy, met with
// instanceDepth at 16, is refused with an error instead of recursing until the stack runs out.
constexpr int kMaxTemplateDepth = 16;
// Our largest level has a few hundred objects; a file with more than this is broken
// and would only crawl through building.
constexpr int kMostObjects = 20000;

bool isOneOf(const std::string& key, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (key == name) return true;
    }
    return false;
}

}  // namespace

// Resolves template names through the library while fields are read.
class ObjectBuilder::Resolver : public ReferenceResolver {
public:
    explicit Resolver(TemplateLibrary* templateLibrary) : library(templateLibrary) {}
    // Objects are not looked up during reading, since the target may come later in the file. Their
    // paths are queued and handled by resolveReferences.
    SceneObject* findObject(std::string_view) override { return nullptr; }
    TemplateRef findTemplate(std::string_view name) override {
        return library != nullptr ? library->get(name) : nullptr;
    }

private:
    TemplateLibrary* library;
};

ObjectBuilder::ObjectBuilder(World& target, TemplateLibrary* library, std::string fileName)
    : world(target), templates(library), file(std::move(fileName)) {}

// Records a problem under the file being read at this moment, which buildFromAsset switches while
// it is inside a template. A null object gives an empty path, as for a description without a
// parent.
void ObjectBuilder::fail(const SceneObject* object, std::string field, std::string message) {
    problems.push_back(
        {file, object != nullptr ? object->path() : "", std::move(field), std::move(message)});
}

// The null last argument means scene scope: references written directly in this description are
// absolute paths, while those inside a template start from that template's root.
SceneObject* ObjectBuilder::build(const nlohmann::json& description, Transform* parent) {
    if (description.is_object() && description.contains("template")) {
        return buildInstance(description, parent, nullptr);
    }
    return buildObject(description, parent, nullptr);
}

// Builds one plain object and, by recursion, everything below it. A null templateRoot has two
// meanings: at instanceDepth 0 the object belongs to a scene, and at a higher depth it is the top
// of a template. Null is returned only when no object was created; other problems are recorded and
// the object is still returned.
SceneObject* ObjectBuilder::buildObject(const nlohmann::json& description, Transform* parent,
                                        SceneObject* templateRoot) {
    if (!description.is_object()) {
        fail(parent != nullptr ? &parent->object() : nullptr, "",
             "an object must be a JSON object");
        return nullptr;
    }
    const auto nameIt = description.find("name");
    // A missing name is allowed and gives "Object"; a name of the wrong type gives the same, plus
    // an error.
    std::string name = "Object";
    if (nameIt != description.end()) {
        if (nameIt->is_string()) {
            name = nameIt->get<std::string>();
        } else {
            fail(parent != nullptr ? &parent->object() : nullptr, "name", "expected a string");
        }
    }
    // The count runs over the builder's whole life, objects from templates included. Object 20001
    // reports the limit and later ones return null silently, so a huge file gives one such error
    // rather than thousands.
    if (++objectsBuilt > kMostObjects) {
        if (objectsBuilt == kMostObjects + 1) {
            fail(parent != nullptr ? &parent->object() : nullptr, "",
                 "more than " + std::to_string(kMostObjects) + " objects");
        }
        return nullptr;
    }
    SceneObject* object = world.createObject(name, parent);
    // The top object of a template is the root its relative references start from.
    SceneObject* scopeRoot = templateRoot == nullptr && instanceDepth > 0 ? object : templateRoot;
    if (templateRoot == nullptr && instanceDepth > 0) templateRoot = object;

    // An unknown key does not stop the build, so a misspelt "positon" is reported together with
    // the file's other errors.
    for (auto it = description.begin(); it != description.end(); ++it) {
        if (!isOneOf(it.key(), {"name", "tag", "active", "position", "rotation", "scale",
                                "components", "children", "comment"})) {
            fail(object, it.key(), "unknown key of an object");
        }
    }
    readPose(description, *object);

    if (auto components = description.find("components"); components != description.end()) {
        if (!components->is_array()) {
            fail(object, "components", "expected an array");
        } else {
            for (const auto& component : *components) readComponent(component, *object, scopeRoot);
        }
    }
    if (auto children = description.find("children"); children != description.end()) {
        if (!children->is_array()) {
            fail(object, "children", "expected an array");
        } else {
            for (const auto& child : *children) {
                if (child.is_object() && child.contains("template")) {
                    // This scope serves what the child's description adds or overrides. The
                    // objects inside the child's template get a scope of their own.
                    buildInstance(child, &object->transform(), scopeRoot);
                } else {
                    buildObject(child, &object->transform(), scopeRoot);
                }
            }
        }
    }
    return object;
}

// Applies the keys that are present and leaves everything else alone. buildInstance relies on
// this: an instance that gives only "position" keeps the rotation and scale its template set.
void ObjectBuilder::readPose(const nlohmann::json& description, SceneObject& object) {
    ReadContext ctx{world.registry()};
    auto readVec = [&](const char* key, auto apply) {
        auto it = description.find(key);
        if (it == description.end()) return;
        Vec3 value{};
        // The setter runs only when the read succeeds, so a bad vector leaves the transform as it
        // was.
        if (readField(*it, value, ctx)) {
            apply(value);
        } else {
            fail(&object, key, ctx.error);
        }
    };
    if (auto tag = description.find("tag"); tag != description.end()) {
        if (tag->is_string()) {
            object.setTag(tag->get<std::string>());
        } else {
            fail(&object, "tag", "expected a string");
        }
    }
    if (auto active = description.find("active"); active != description.end()) {
        if (active->is_boolean()) {
            object.setActive(active->get<bool>());
        } else {
            fail(&object, "active", "expected true or false");
        }
    }
    readVec("position", [&](const Vec3& v) { object.transform().setLocalPosition(v); });
    readVec("rotation", [&](const Vec3& v) { object.transform().setLocalEulerAngles(v); });
    readVec("scale", [&](const Vec3& v) { object.transform().setLocalScale(v); });
}

void ObjectBuilder::readComponent(const nlohmann::json& description, SceneObject& object,
                                  SceneObject* scopeRoot) {
    if (!description.is_object() || !description.contains("type") ||
        !description["type"].is_string()) {
        fail(&object, "components", "each component needs a \"type\" name");
        return;
    }
    const std::string typeName = description["type"].get<std::string>();
    const TypeInfo* info = world.registry().find(typeName);
    // A registered type without a create function cannot be made from a file, and gets the same
    // error as an unknown name.
    if (info == nullptr || !info->create) {
        fail(&object, typeName, "unknown component type");
        return;
    }
    // The object keeps the component; `part` is a plain pointer to it, used to fill the fields in
    // place.
    Component* part = object.addComponent(info->create());
    readFields(description, *part, *info, object, scopeRoot);
}

// Serves both new components and overrides. It goes on after a bad field, so one component can
// report several errors, and returns false if there was at least one. `scopeRoot` does not affect
// the reading; it is stored with the references found here.
bool ObjectBuilder::readFields(const nlohmann::json& description, Component& part,
                               const TypeInfo& info, SceneObject& object, SceneObject* scopeRoot) {
    Resolver resolver(templates);
    ReadContext ctx{world.registry(), &resolver};
    bool ok = true;
    for (auto it = description.begin(); it != description.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" || key == "comment") continue;
        const FieldInfo* field = info.findField(key);
        // A registered field called "enabled" wins over this built-in switch. Without one, the
        // switch works for a behaviour given true or false; other cases fall through to the
        // unknown field error.
        if (field == nullptr && key == "enabled") {
            if (auto* behaviour = part.asBehaviour(); behaviour && it->is_boolean()) {
                behaviour->setEnabled(it->get<bool>());
                continue;
            }
        }
        if (field == nullptr) {
            fail(&object, info.name + "." + key, "unknown field");
            ok = false;
            continue;
        }
        ctx.currentField = info.name + "." + key;
        // The fields share one context, so an old error text would otherwise be reported for a
        // later field that fails without a message of its own.
        ctx.error.clear();
        if (!field->read(info.instanceOf(&part), it.value(), ctx)) {
            fail(&object, ctx.currentField, ctx.error.empty() ? "bad value" : ctx.error);
            ok = false;
        }
    }
    // The context and its resolver end with this call, so the queued references move to the
    // builder. The object's path is stored as text for later error messages.
    for (auto& reference : ctx.pending) {
        pending.push_back({std::move(reference), scopeRoot, object.path()});
    }
    return ok;
}

// Builds the template first, then applies the instance's keys in a fixed order: name, pose,
// overrides, added components, added children. Overrides therefore reach only what the template
// itself made. References written in the instance description start from outerRoot, the scope the
// description stands in, and not from the new root.
SceneObject* ObjectBuilder::buildInstance(const nlohmann::json& description, Transform* parent,
                                          SceneObject* outerRoot) {
    // Indexing a const JSON object requires the key to exist; each caller checks
    // contains("template") first.
    const auto& nameJson = description["template"];
    if (!nameJson.is_string()) {
        fail(parent != nullptr ? &parent->object() : nullptr, "template",
             "expected a template name");
        return nullptr;
    }
    const std::string templateName = nameJson.get<std::string>();
    if (instanceDepth >= kMaxTemplateDepth) {
        fail(parent != nullptr ? &parent->object() : nullptr, "template",
             "templates nested too deep (a template that contains itself?): " + templateName);
        return nullptr;
    }
    LoadError templateError;
    // Without a library every name counts as not found. When the library gives a reason, the
    // message below adds it in brackets.
    TemplateRef asset =
        templates != nullptr ? templates->get(templateName, &templateError) : nullptr;
    if (!asset) {
        fail(parent != nullptr ? &parent->object() : nullptr, "template",
             "no template '" + templateName + "'" +
                 (templateError.message.empty() ? "" : " (" + templateError.describe() + ")"));
        return nullptr;
    }
    SceneObject* root = buildFromAsset(*asset, parent);
    // The cause is already in the problem list, recorded by buildObject.
    if (root == nullptr) return nullptr;

    for (auto it = description.begin(); it != description.end(); ++it) {
        if (!isOneOf(it.key(), {"template", "name", "tag", "active", "position", "rotation",
                                "scale", "override", "components", "children", "comment"})) {
            fail(root, it.key(), "unknown key of a template instance");
        }
    }
    if (auto name = description.find("name"); name != description.end() && name->is_string()) {
        root->setName(name->get<std::string>());
    }
    readPose(description, *root);
    if (auto overrides = description.find("override"); overrides != description.end()) {
        applyOverrides(*overrides, *root, outerRoot);
    }
    if (auto components = description.find("components");
        components != description.end() && components->is_array()) {
        for (const auto& component : *components) readComponent(component, *root, outerRoot);
    }
    if (auto children = description.find("children");
        children != description.end() && children->is_array()) {
        for (const auto& child : *children) {
            if (child.is_object() && child.contains("template")) {
                buildInstance(child, &root->transform(), outerRoot);
            } else {
                buildObject(child, &root->transform(), outerRoot);
            }
        }
    }
    return root;
}

// Switches `file` to the template's file during the build, so that errors name the file they are
// in, and restores it afterwards; nested templates do the same one level down. Raising
// instanceDepth while passing a null root is what makes buildObject treat the object as the top of
// a template.
SceneObject* ObjectBuilder::buildFromAsset(const TemplateAsset& asset, Transform* parent) {
    const std::string outerFile = file;
    file = asset.file;
    ++instanceDepth;
    SceneObject* root = buildObject(*templateTree(asset), parent, nullptr);
    --instanceDepth;
    file = outerFile;
    return root;
}

// Takes an asset already at hand, so the template itself needs no library; templates named inside
// it still do.
SceneObject* ObjectBuilder::buildTemplate(const TemplateAsset& asset, Transform* parent) {
    return buildFromAsset(asset, parent);
}

// The outer keys are paths from the instance root, the next level names component types, and the
// innermost keys are fields. For example {"Body/Lamp": {"Light": {"range": 5}}} sets `range` on
// the first Light of Body/Lamp. A bad entry is reported and skipped, and the others still apply.
void ObjectBuilder::applyOverrides(const nlohmann::json& overrides, SceneObject& instanceRoot,
                                   SceneObject* outerRoot) {
    if (!overrides.is_object()) {
        fail(&instanceRoot, "override", "expected {\"path\": {\"Type\": {fields}}}");
        return;
    }
    for (auto target = overrides.begin(); target != overrides.end(); ++target) {
        Transform* found = instanceRoot.transform().find(target.key());
        if (found == nullptr) {
            fail(&instanceRoot, "override", "the template has no object '" + target.key() + "'");
            continue;
        }
        if (!target->is_object()) {
            fail(&found->object(), "override", "expected {\"Type\": {fields}}");
            continue;
        }
        for (auto type = target->begin(); type != target->end(); ++type) {
            Component* part = nullptr;
            const TypeInfo* info = world.registry().find(type.key());
            if (info != nullptr) {
                for (const auto& candidate : found->object().components()) {
                    // isA lets an entry name a base type. The first match wins, so a second
                    // component of the same type on one object cannot be reached this way.
                    if (candidate->type() != nullptr && candidate->type()->isA(*info)) {
                        part = candidate.get();
                        break;
                    }
                }
            }
            // An unknown type leaves `part` null, so the first test also guards the use of `info`
            // in the second.
            if (part == nullptr || !info->instanceOf) {
                fail(&found->object(), type.key(), "no component of that type to override");
                continue;
            }
            if (!type->is_object()) {
                fail(&found->object(), type.key(), "expected an object of fields");
                continue;
            }
            // The fields come from the component's actual type, so an entry that names a base type
            // can still set fields of the derived one.
            readFields(*type, *part, *part->type(), found->object(), outerRoot);
        }
    }
}

// Must run after the last build call, since a reference may point to an object built later.
// Entries with a scope root search below that root; the others search sceneRoots, which the caller
// has to fill beforehand. A path that finds nothing is reported and the remaining entries are
// still resolved.
void ObjectBuilder::resolveReferences() {
    for (PendingIn& entry : pending) {
        const std::string& path = entry.reference.path;
        SceneObject* found = nullptr;
        if (entry.scopeRoot != nullptr) {
            if (path.empty() || path == ".") {
                found = entry.scopeRoot;
            } else if (Transform* t = entry.scopeRoot->transform().find(path)) {
                found = &t->object();
            }
        } else {
            // "/Level/Door/Handle" loses its leading slash, gives the root name "Level" and leaves
            // "Door/Handle" to find below that root. "Player" has no slash left, so the root
            // itself is the target.
            std::string_view rest = path;
            if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
            const size_t slash = rest.find('/');
            const std::string_view rootName = rest.substr(0, slash);
            for (SceneObject* root : sceneRoots) {
                if (root == nullptr || root->name() != rootName) continue;
                if (slash == std::string_view::npos) {
                    found = root;
                } else if (Transform* t = root->transform().find(rest.substr(slash + 1))) {
                    found = &t->object();
                }
                // Roots may share a name, so the search goes on until one of them holds the rest
                // of the path.
                if (found != nullptr) break;
            }
        }
        if (found == nullptr) {
            problems.push_back({file, entry.objectPath, entry.reference.field,
                                "no object at path '" + path + "'"});
            continue;
        }
        // Finding an object is not enough: apply can still turn it down, and answers with an error
        // text that is empty on success.
        std::string error = entry.reference.apply(found);
        if (!error.empty()) {
            problems.push_back(
                {file, entry.objectPath, entry.reference.field, error + " ('" + path + "')"});
        }
    }
    // A later call then handles just the references read after this one.
    pending.clear();
}

// Runs each component's own check and then the registry's object rules on the roots and everything
// below them. Both callers resolve references first, so that the checks see them filled in.
void ObjectBuilder::validateComponents(const std::vector<SceneObject*>& roots) {
    std::vector<SceneObject*> tree(roots.begin(), roots.end());
    // Children are appended during the walk, which makes it breadth first. The index and the fresh
    // size() are needed because push_back can invalidate iterators.
    for (size_t i = 0; i < tree.size(); ++i) {
        if (tree[i] == nullptr) continue;
        for (const auto& part : tree[i]->components()) {
            std::vector<std::string> found;
            part->validate(found);
            const std::string typeName = part->type() != nullptr ? part->type()->name : "component";
            for (std::string& message : found) fail(tree[i], typeName, std::move(message));
        }
        for (const auto& [ruleName, rule] : world.registry().objectRules()) {
            std::vector<std::string> found;
            rule(*tree[i], found);
            for (std::string& message : found) fail(tree[i], ruleName, std::move(message));
        }
        for (Transform* c : tree[i]->transform().children()) tree.push_back(&c->object());
    }
}

}  // namespace engine
