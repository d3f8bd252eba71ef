/*
 * Turns a tree asset's JSON into a flat, depth-first array of nodes and back. Variables are read
 * first, then the root, recursing so that each node is followed by its whole subtree; subtreeSize
 * lets a walk step from one child to the next. Errors go to the LoadContext while false travels
 * back up the recursion. The writer uses the same names and field records, and Register hands both
 * directions to the type registry as callbacks.
 */
#include "platform/behavior/BehaviorTreeAsset.h"

#include "platform/behavior/TaskTypes.h"
#include "platform/data/AssetType.h"
#include "platform/data/FieldReader.h"
#include "platform/data/FieldWriter.h"
#include "platform/data/TypeRegistry.h"
#include "platform/storage/JsonValue.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace engine {

namespace {

using Kind = BehaviorNodeKind;

// One table for reading and writing. ReadNode looks here before it asks the registered tasks, so a
// task with one of these names cannot be reached from an asset. The array size has to match the
// entries, as missing ones would be filled with an empty name.
constexpr std::array<std::pair<std::string_view, Kind>, 8> kBuiltIns = {{
    {"Sequence", Kind::Sequence},
    {"Selector", Kind::Selector},
    {"Parallel", Kind::Parallel},
    {"RandomSelector", Kind::RandomSelector},
    {"Inverter", Kind::Inverter},
    {"Repeat", Kind::Repeat},
    {"UntilFailure", Kind::UntilFailure},
    {"Cooldown", Kind::Cooldown},
}};

// Decides between a "children" list and a single "child", in the reader and the writer alike.
// BehaviorTree.cpp has its own copy, and the two have to agree.
bool IsComposite(Kind kind)
{
    return kind == Kind::Sequence || kind == Kind::Selector || kind == Kind::Parallel || kind == Kind::RandomSelector;
}

std::string_view NameOf(Kind kind)
{
    for (const auto& [name, builtIn] : kBuiltIns)
        if (builtIn == kind)
            return name;
    return {};
}

struct NoFields {
    template <class Visitor>
    void Reflect(Visitor&)
    {
    }
};
// The JSON form of a repeat's parameters, filled by ReadRecord when reading and built from a node
// when writing. A key renamed in Reflect changes both.
struct RepeatFields {
    int count = 1;
    bool repeatForever = false;
    bool endOnFailure = false;

    RepeatFields() = default;
    explicit RepeatFields(const BehaviorTreeAsset::Node& node)
        : count(node.count), repeatForever(node.repeatForever), endOnFailure(node.endOnFailure)
    {
    }

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("count", count);
        v.Field("repeatForever", repeatForever);
        v.Field("endOnFailure", endOnFailure);
    }
};
struct CooldownFields {
    float duration = 0.0f;

    CooldownFields() = default;
    explicit CooldownFields(const BehaviorTreeAsset::Node& node) : duration(node.duration) {}

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("duration", duration);
    }
};

} // namespace

// Reads a tree asset's variables and nodes, checking every task's fields and shared variables.
class BehaviorTreeReader {
public:
    // With no TaskTypes in the registry tasks_ is null, and ReadNode then knows only the built-in
    // kinds.
    BehaviorTreeReader(BehaviorTreeAsset& asset, LoadContext& context)
        : asset_(asset), context_(context), tasks_(context.types().FindExtension<TaskTypes>())
    {
    }

    bool Read(const JsonValue& json, const FieldPath& path)
    {
        static const std::vector<std::string_view> kKeys = {"variables", "root"};
        if (!field_reading::ExpectObject(json, context_, path))
            return false;
        for (const auto& [key, value] : json.members())
            if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) {
                field_reading::FailUnknownKey(json, kKeys, context_, path);
                return false;
            }
        // Read before the nodes, because ReadTask binds each task against these variables. They
        // may be left out.
        if (const JsonValue* variables = json.Find("variables")) {
            const FieldPath at = path.Child("variables");
            FieldReader::ReadValue(*variables, asset_.variables, context_, at);
            if (context_.failed() || !CheckVariables(at))
                return false;
        }
        const JsonValue* root = json.Find("root");
        if (!root) {
            context_.Fail(&path, "a tree needs a \"root\" node");
            return false;
        }
        // A null root is a valid empty tree: nodes_ stays empty, and a BehaviorTree given it never
        // starts.
        return root->IsNull() || ReadNode(*root, path.Child("root"));
    }

private:
    // Trees look variables up by name and stop at the first match, so a second one of the same
    // name could not be reached. Each entry is compared with those before it, so for the names a,
    // b, a the error points at element 2.
    bool CheckVariables(const FieldPath& path)
    {
        for (size_t i = 0; i < asset_.variables.size(); ++i) {
            const std::string& name = asset_.variables[i].name;
            const bool twice = std::any_of(asset_.variables.begin(), asset_.variables.begin() + static_cast<std::ptrdiff_t>(i),
                                           [&name](const BehaviorVariable& v) { return v.name == name; });
            if (name.empty() || twice) {
                const FieldPath at = path.Element(static_cast<int>(i));
                context_.Fail(&at, name.empty() ? "a variable needs a name" : "a second variable named \"" + name + "\"");
                return false;
            }
        }
        return true;
    }

    bool ReadNode(const JsonValue& json, const FieldPath& path)
    {
        if (!json.IsObject() || json.size() != 1) {
            context_.Fail(&path, "expected one node, {\"Type\": {fields}}, got " + json.Describe());
            return false;
        }
        // Named, not a structured binding: clang 14 cannot capture those in the lambda below.
        const std::string& name = json.members().front().first;
        const JsonValue& body = json.members().front().second;
        const FieldPath at = path.Child(name);
        // The slot is taken before the children are read, which puts a parent ahead of its
        // subtree. From here on the node is reached by index, because nested ReadNode calls grow
        // nodes_ and may move its elements.
        const size_t index = asset_.nodes_.size();
        asset_.nodes_.emplace_back();
        const auto builtIn = std::find_if(kBuiltIns.begin(), kBuiltIns.end(), [&](const auto& b) { return b.first == name; });
        const TaskType* task = tasks_ ? tasks_->Find(name) : nullptr;
        bool read = false;
        if (builtIn != kBuiltIns.end())
            read = ReadBuiltIn(index, builtIn->second, body, at);
        else if (task)
            read = ReadTask(index, *task, body, at);
        else
            context_.Fail(&path, "unknown task type \"" + name + "\"");
        // The nodes added since the slot was taken are this subtree, the node itself included. A
        // sequence holding an inverter over a task, then a second task, gives sizes 4, 2, 1, 1.
        asset_.nodes_[index].subtreeSize = static_cast<int>(asset_.nodes_.size() - index);
        return read;
    }

    bool ReadBuiltIn(size_t index, Kind kind, const JsonValue& body, const FieldPath& path)
    {
        asset_.nodes_[index].kind = kind;
        if (!field_reading::ExpectObject(body, context_, path))
            return false;
        const char* childKey = IsComposite(kind) ? "children" : "child";
        // A copy without the child key, so ReadParameters sees only the node's own parameters.
        JsonValue fields = body;
        fields.Remove(childKey);
        if (!ReadParameters(asset_.nodes_[index], fields, path))
            return false;
        const JsonValue* children = body.Find(childKey);
        const FieldPath childrenPath = path.Child(childKey);
        if (!IsComposite(kind)) {
            asset_.nodes_[index].childCount = 1;
            if (!children)
                context_.Fail(&path, "a decorator needs a \"child\" node");
            return children && ReadNode(*children, childrenPath);
        }
        if (!children || !children->IsArray() || children->size() == 0) {
            context_.Fail(&path, "expected \"children\", a list of at least one node");
            return false;
        }
        asset_.nodes_[index].childCount = static_cast<int>(children->size());
        for (size_t i = 0; i < children->size(); ++i)
            if (!ReadNode((*children)[i], childrenPath.Element(static_cast<int>(i))))
                return false;
        return true;
    }

    bool ReadParameters(BehaviorTreeAsset::Node& node, const JsonValue& fields, const FieldPath& path)
    {
        if (node.kind == Kind::Repeat) {
            RepeatFields repeat;
            if (!FieldReader::ReadRecord(fields, repeat, context_, path))
                return false;
            // The tree ignores count when repeatForever is set, so any value passes then;
            // otherwise 1 is the smallest.
            if (repeat.count < 1 && !repeat.repeatForever) {
                const FieldPath at = path.Child("count");
                context_.Fail(&at, "a repeat runs its child at least once");
                return false;
            }
            node.count = repeat.count;
            node.repeatForever = repeat.repeatForever;
            node.endOnFailure = repeat.endOnFailure;
            return true;
        }
        if (node.kind == Kind::Cooldown) {
            CooldownFields cooldown;
            if (!FieldReader::ReadRecord(fields, cooldown, context_, path))
                return false;
            // A negative duration becomes 0 rather than an error, so -2 lets the child run again
            // at once.
            node.duration = std::max(0.0f, cooldown.duration);
            return true;
        }
        NoFields none;
        return FieldReader::ReadRecord(fields, none, context_, path);
    }

    bool ReadTask(size_t index, const TaskType& type, const JsonValue& body, const FieldPath& path)
    {
        std::unique_ptr<BehaviorTask> task = type.create();
        if (!type.read(*task, body, context_, path))
            return false;
        // This bind is a check: it is given the context and path, and failed() picks up what it
        // reports. Each tree binds its own copy to its own values later, in BehaviorTree::Build.
        VariableBinder check(asset_.variables, &context_, &path);
        type.bind(*task, check);
        if (context_.failed())
            return false;
        // Stored only after the checks have passed. taskType is a plain pointer, so the registered
        // type has to outlive the asset: building a tree and writing both go through it.
        asset_.nodes_[index].taskType = &type;
        asset_.nodes_[index].task = std::move(task);
        return true;
    }

    BehaviorTreeAsset& asset_;
    LoadContext& context_;
    const TaskTypes* tasks_;
};

// Writes a tree in the form the reader reads.
class BehaviorTreeWriter {
public:
    static JsonValue Write(BehaviorTreeAsset& asset)
    {
        JsonValue json = JsonValue::Object();
        json.Set("variables", FieldWriter::WriteValue(asset.variables));
        // With no nodes the root is still written, as an empty value, because the reader refuses a
        // tree without a "root" key.
        json.Set("root", asset.nodes_.empty() ? JsonValue() : WriteNode(asset, 0));
        return json;
    }

private:
    static JsonValue WriteNode(BehaviorTreeAsset& asset, int index)
    {
        BehaviorTreeAsset::Node& node = asset.nodes_[static_cast<size_t>(index)];
        JsonValue body = Parameters(node);
        if (IsComposite(node.kind)) {
            JsonValue children = JsonValue::Array();
            // Steps over each child's whole subtree to reach the next: behind index 0, children of
            // sizes 2 and 1 are written from 1 and 3.
            for (int child = index + 1, k = 0; k < node.childCount; ++k) {
                children.Append(WriteNode(asset, child));
                child += asset.nodes_[static_cast<size_t>(child)].subtreeSize;
            }
            body.Set("children", std::move(children));
        } else if (node.kind != Kind::Task) {
            body.Set("child", WriteNode(asset, index + 1));
        }
        JsonValue json = JsonValue::Object();
        json.Set(node.kind == Kind::Task ? std::string_view(node.taskType->name) : NameOf(node.kind), std::move(body));
        return json;
    }

    // WriteNode adds the child key to the result, so a kind without parameters returns an empty
    // object and not a null.
    static JsonValue Parameters(BehaviorTreeAsset::Node& node)
    {
        if (node.kind == Kind::Task)
            return node.taskType->write(*node.task);
        if (node.kind == Kind::Repeat) {
            RepeatFields repeat(node);
            return FieldWriter::WriteRecord(repeat);
        }
        if (node.kind == Kind::Cooldown) {
            CooldownFields cooldown(node);
            return FieldWriter::WriteRecord(cooldown);
        }
        return JsonValue::Object();
    }
};

// The casts hold as long as read and write are given assets of the type that create makes.
// TaskTypes is looked up on each read, not here, so tasks may be registered after this call.
void BehaviorTreeAsset::Register(TypeRegistry& types)
{
    auto type = std::make_unique<AssetType>(AssetType{TypeName<BehaviorTreeAsset>(), typeid(BehaviorTreeAsset)});
    type->create = []() -> std::unique_ptr<Asset> { return std::make_unique<BehaviorTreeAsset>(); };
    type->read = [](Asset& asset, const JsonValue& json, LoadContext& context, const FieldPath& path) {
        return BehaviorTreeReader(static_cast<BehaviorTreeAsset&>(asset), context).Read(json, path);
    };
    type->write = [](Asset& asset) { return BehaviorTreeWriter::Write(static_cast<BehaviorTreeAsset&>(asset)); };
    types.AddAssetType(std::move(type));
}

} // namespace engine
