#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/fwd.h"

namespace cw {

using Json = nlohmann::json;

// A load that cannot go on: the message names the file and the JSON path.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a field codec needs while reading scene data: where it is (for errors) and how to turn
// object paths, asset names and template names into things.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    [[noreturn]] virtual void Fail(const std::string& message) const = 0;
    // Null for an empty reference; fails for a path that names nothing.
    virtual GameObject* ResolveObject(const std::string& path) const = 0;
    virtual bool AssetExists(const std::string& relativePath) const = 0;
    virtual std::shared_ptr<const Json> LoadPrefab(const std::string& name) const = 0;

    // JSON path bookkeeping for messages, e.g. /objects/2/components/0/pnPause.
    void Push(const std::string& segment) { path_.push_back(segment); }
    void Pop() { path_.pop_back(); }
    std::string JsonPath() const;
    const std::vector<std::string>& PathSegments() const { return path_; }
    void SetPathSegments(std::vector<std::string> segments) { path_ = std::move(segments); }

private:
    std::vector<std::string> path_;
};

struct ScopedJsonPath {
    ScopedJsonPath(LoadContext& c, const std::string& s) : ctx(c) { ctx.Push(s); }
    ~ScopedJsonPath() { ctx.Pop(); }
    LoadContext& ctx;
};

// Addresses of objects, their transforms and components that are about to be freed.
using DyingSet = std::unordered_set<const void*>;

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, LoadContext&)> load;
    std::function<Json(const Component&)> dump;
    // For reference fields: empties every reference into the dying set, so a component never
    // holds a freed object (the engine's answer to "a destroyed object reads as null").
    std::function<void(Component&, const DyingSet&)> clearRefs;
};

// Clears references into a dying set; specialised for every reference kind of field.
template <class T, class Enable = void>
struct RefClear {
    static constexpr bool kHas = false;
    static void Clear(T&, const DyingSet&) {}
};

struct OpInfo {
    std::string name;
    bool takesInt = false;
    std::function<void(Component&, int)> call;
};

struct TypeInfo {
    std::string name;
    std::string cppName;  // the C++ class, for messages about the registry itself
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // empty for types scenes cannot add
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* FindField(std::string_view n) const;
    const OpInfo* FindOp(std::string_view n) const;
    bool IsA(const TypeInfo& other) const;
    // Fields of the bases first, then this type's own.
    std::vector<const FieldInfo*> AllFields() const;
};

// Component types by their reflected name. A name taken twice is a defect of the build, found
// at start-up rather than by whichever scene happens to use it: the first type keeps the name,
// and each later one is noted for CheckUnique.
class TypeTable {
public:
    void Add(const TypeInfo& info);
    const TypeInfo* Find(std::string_view name) const;
    std::vector<const TypeInfo*> All() const;
    // One line per name taken twice, naming both C++ classes; empty when all is well.
    const std::vector<std::string>& Duplicates() const { return duplicates_; }
    // Throws std::logic_error listing every duplicate.
    void CheckUnique() const;

private:
    std::map<std::string, const TypeInfo*, std::less<>> types_;
    std::vector<std::string> duplicates_;
};

// The table every CW_REFLECT registers into.
class TypeRegistry {
public:
    static void Add(const TypeInfo& info);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
    static const TypeTable& Table();
    static void CheckUnique() { Table().CheckUnique(); }
};

struct TypeRegistrar {
    explicit TypeRegistrar(const TypeInfo& info) { TypeRegistry::Add(info); }
};

// Reads and writes one field type. Specialised below and by modules with types of their own.
template <class T, class Enable = void>
struct FieldCodec;

template <class C>
class Reflector {
public:
    explicit Reflector(TypeInfo& info) : info_(info) {}

    template <class F>
    Reflector& field(const char* name, F C::*member) {
        info_.fields.push_back(
            FieldInfo{name,
                      [member](Component& c, const Json& j, LoadContext& ctx) {
                          FieldCodec<F>::Load(static_cast<C&>(c).*member, j, ctx);
                      },
                      [member](const Component& c) {
                          return FieldCodec<F>::Dump(static_cast<const C&>(c).*member);
                      },
                      {}});
        if constexpr (RefClear<F>::kHas) {
            info_.fields.back().clearRefs = [member](Component& c, const DyingSet& dying) {
                RefClear<F>::Clear(static_cast<C&>(c).*member, dying);
            };
        }
        return *this;
    }

    Reflector& op(const char* name, void (C::*fn)()) {
        info_.ops.push_back(
            OpInfo{name, false, [fn](Component& c, int) { (static_cast<C&>(c).*fn)(); }});
        return *this;
    }

    Reflector& op(const char* name, void (C::*fn)(int)) {
        info_.ops.push_back(
            OpInfo{name, true, [fn](Component& c, int a) { (static_cast<C&>(c).*fn)(a); }});
        return *this;
    }

private:
    TypeInfo& info_;
};

std::string DemangledName(const char* mangled);

template <class T>
TypeInfo MakeTypeInfo(const char* name) {
    TypeInfo info;
    info.name = name;
    info.cppName = DemangledName(typeid(T).name());
    info.base = &T::Super::StaticType();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    Reflector<T> r(info);
    T::Reflect(r);
    return info;
}

}  // namespace cw

#define CW_CONCAT_INNER(a, b) a##b
#define CW_CONCAT(a, b) CW_CONCAT_INNER(a, b)

// In the class body: declares the reflection hooks of component class T derived from Base.
#define CW_COMPONENT(T, Base)                                                \
public:                                                                      \
    using Super = Base;                                                      \
    static const ::cw::TypeInfo& StaticType();                               \
    const ::cw::TypeInfo& typeInfo() const override { return StaticType(); } \
    static void Reflect(::cw::Reflector<T>& r);                              \
                                                                             \
private:

// In one .cpp: registers T under Name and opens the body that declares fields and operations.
#define CW_REFLECT(T, Name)                                                                  \
    const ::cw::TypeInfo& T::StaticType() {                                                  \
        static const ::cw::TypeInfo info = ::cw::MakeTypeInfo<T>(Name);                      \
        return info;                                                                         \
    }                                                                                        \
    static const ::cw::TypeRegistrar CW_CONCAT(cw_registrar_, __COUNTER__){T::StaticType()}; \
    void T::Reflect([[maybe_unused]] ::cw::Reflector<T>& r)

#include "platform/core/field_codecs.h"
