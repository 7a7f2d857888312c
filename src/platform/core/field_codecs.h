#pragma once

// Field codecs for the value kinds scene data uses. Included by reflect.h.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace cw {

// Small non-template bridges so codecs need not see the whole object model.
Component* FindComponentOfType(GameObject* object, const TypeInfo& type);
Transform* TransformOf(GameObject* object);
GameObject* OwnerOf(const Component* component);
GameObject* OwnerOf(const Transform* transform);
std::string ObjectPath(const GameObject* object);

template <>
struct FieldCodec<bool> {
    static void Load(bool& v, const Json& j, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false");
        v = j.get<bool>();
    }
    static Json Dump(bool v) { return v; }
};

// An integer that does not fit its field is an error: cut to size it would be another number.
template <class T>
T LoadInteger(const Json& j, LoadContext& ctx) {
    if (!j.is_number_integer()) ctx.Fail("expected an integer");
    const bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<std::uint64_t>())
                                             : std::in_range<T>(j.get<std::int64_t>());
    if (!fits)
        ctx.Fail("integer " + j.dump() + " is out of range " +
                 std::to_string(std::numeric_limits<T>::min()) + ".." +
                 std::to_string(std::numeric_limits<T>::max()));
    return j.get<T>();
}

// Likewise a number beyond a float's range, which would read as infinity.
inline bool FitsFloat(const Json& number) {
    return std::fabs(number.get<double>()) <= std::numeric_limits<float>::max();
}
inline void FailFloatRange(const Json& number, LoadContext& ctx) {
    ctx.Fail("number " + number.dump() + " is out of range for a float");
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Load(T& v, const Json& j, LoadContext& ctx) { v = LoadInteger<T>(j, ctx); }
    static Json Dump(T v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Load(T& v, const Json& j, LoadContext& ctx) {
        v = static_cast<T>(LoadInteger<int>(j, ctx));
    }
    static Json Dump(T v) { return static_cast<int>(v); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Load(T& v, const Json& j, LoadContext& ctx) {
        if (!j.is_number()) ctx.Fail("expected a number");
        // The parser already refuses what a double cannot hold.
        if (std::is_same_v<T, float> && !FitsFloat(j)) FailFloatRange(j, ctx);
        v = j.get<T>();
    }
    static Json Dump(T v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void Load(std::string& v, const Json& j, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a string");
        v = j.get<std::string>();
    }
    static Json Dump(const std::string& v) { return v; }
};

template <int N>
inline void LoadFloats(float* out, const Json& j, LoadContext& ctx) {
    if (!j.is_array() || j.size() != N)
        ctx.Fail("expected an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) ctx.Fail("expected an array of " + std::to_string(N) + " numbers");
        if (!FitsFloat(j[i])) {
            ScopedJsonPath at(ctx, std::to_string(i));
            FailFloatRange(j[i], ctx);
        }
        out[i] = j[i].get<float>();
    }
}

template <>
struct FieldCodec<Vec2> {
    static void Load(Vec2& v, const Json& j, LoadContext& ctx) { LoadFloats<2>(&v.x, j, ctx); }
    static Json Dump(const Vec2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
    static void Load(Vec3& v, const Json& j, LoadContext& ctx) { LoadFloats<3>(&v.x, j, ctx); }
    static Json Dump(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Vec4> {
    static void Load(Vec4& v, const Json& j, LoadContext& ctx) {
        // Colours may leave out alpha.
        if (j.is_array() && j.size() == 3) {
            LoadFloats<3>(&v.x, j, ctx);
            v.w = 1.0f;
            return;
        }
        LoadFloats<4>(&v.x, j, ctx);
    }
    static Json Dump(const Vec4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
    static void Load(Quat& v, const Json& j, LoadContext& ctx) {
        Vec3 e;
        LoadFloats<3>(&e.x, j, ctx);
        v = EulerToQuat(e);
    }
    static Json Dump(const Quat& v) { return FieldCodec<Vec3>::Dump(QuatToEuler(v)); }
};

template <>
struct FieldCodec<GameObject*> {
    static void Load(GameObject*& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) ctx.Fail("expected an object path or null");
        v = ctx.ResolveObject(j.get<std::string>());
    }
    static Json Dump(const GameObject* v) { return v ? Json(ObjectPath(v)) : Json(); }
};

template <>
struct FieldCodec<Transform*> {
    static void Load(Transform*& v, const Json& j, LoadContext& ctx) {
        GameObject* o = nullptr;
        FieldCodec<GameObject*>::Load(o, j, ctx);
        v = o ? TransformOf(o) : nullptr;
    }
    static Json Dump(const Transform* v) { return v ? Json(ObjectPath(OwnerOf(v))) : Json(); }
};

// A reference to a component: the path of its object; the first component of the field's type.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Load(T*& v, const Json& j, LoadContext& ctx) {
        GameObject* o = nullptr;
        FieldCodec<GameObject*>::Load(o, j, ctx);
        if (!o) {
            v = nullptr;
            return;
        }
        Component* c = FindComponentOfType(o, T::StaticType());
        if (!c) ctx.Fail("object '" + j.get<std::string>() + "' has no " + T::StaticType().name);
        v = static_cast<T*>(c);
    }
    static Json Dump(const T* v) { return v ? Json(ObjectPath(OwnerOf(v))) : Json(); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Load(std::vector<T>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected an array");
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            ScopedJsonPath at(ctx, std::to_string(i));
            FieldCodec<T>::Load(v[i], j[i], ctx);
        }
    }
    static Json Dump(const std::vector<T>& v) {
        Json out = Json::array();
        for (const auto& e : v) out.push_back(FieldCodec<T>::Dump(e));
        return out;
    }
};

template <>
struct RefClear<GameObject*> {
    static constexpr bool kHas = true;
    static void Clear(GameObject*& v, const DyingSet& dying) {
        if (v && dying.count(static_cast<const void*>(v))) v = nullptr;
    }
};

template <>
struct RefClear<Transform*> {
    static constexpr bool kHas = true;
    static void Clear(Transform*& v, const DyingSet& dying) {
        if (v && dying.count(static_cast<const void*>(v))) v = nullptr;
    }
};

// Components are keyed by their Component base, whatever else they derive from.
template <class T>
struct RefClear<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr bool kHas = true;
    static void Clear(T*& v, const DyingSet& dying) {
        if (v && dying.count(static_cast<const void*>(static_cast<const Component*>(v))))
            v = nullptr;
    }
};

template <class T>
struct RefClear<std::vector<T>, std::enable_if_t<RefClear<T>::kHas>> {
    static constexpr bool kHas = true;
    static void Clear(std::vector<T>& v, const DyingSet& dying) {
        for (T& e : v) RefClear<T>::Clear(e, dying);
    }
};

// A file under the data folder: sounds, pictures.
struct Asset {
    std::string path;
    bool empty() const { return path.empty(); }
};

template <>
struct FieldCodec<Asset> {
    static void Load(Asset& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v.path.clear();
            return;
        }
        if (!j.is_string()) ctx.Fail("expected an asset path or null");
        v.path = j.get<std::string>();
        if (!ctx.AssetExists(v.path)) ctx.Fail("no asset '" + v.path + "'");
    }
    static Json Dump(const Asset& v) { return v.path.empty() ? Json() : Json(v.path); }
};

// A template (prefab) by name, from data/prefabs/<name>.json.
struct PrefabRef {
    std::string name;
    std::shared_ptr<const Json> data;
    bool empty() const { return !data; }
};

template <>
struct FieldCodec<PrefabRef> {
    static void Load(PrefabRef& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v = {};
            return;
        }
        if (!j.is_string()) ctx.Fail("expected a prefab name or null");
        v.name = j.get<std::string>();
        v.data = ctx.LoadPrefab(v.name);
    }
    static Json Dump(const PrefabRef& v) { return v.name.empty() ? Json() : Json(v.name); }
};

}  // namespace cw
