#pragma once

#include <string_view>
#include <vector>

#include "platform/core/fwd.h"
#include "platform/core/math.h"

namespace cw {

// Position, rotation and scale of one object, relative to its parent.
class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return gameObject_; }

    // Local pose.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(EulerToQuat(degrees)); }

    // World pose.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(EulerToQuat(degrees)); }
    void setPositionAndRotation(const Vec3& p, const Quat& q);
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }

    // Rotates about an axis given in local space (the default, like a joint turning) or world
    // space.
    void Rotate(const Vec3& axis, float degrees, bool worldSpace = false);
    void Rotate(const Vec3& eulerDegrees);
    void Translate(const Vec3& delta, bool worldSpace = false);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool keepWorldPose = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // Direct child by name, or a '/'-separated path of names below this transform.
    Transform* Find(std::string_view path) const;
    const std::vector<Transform*>& children() const { return children_; }
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;

    // Bumped on every change of this transform or any ancestor; lets others cache world poses.
    unsigned long long version() const;

private:
    friend class World;
    void detachFromParent();
    void touch();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    unsigned long long localVersion_ = 0;
    // World poses as last derived, with the version they were derived at: code and the physics
    // read them many times a frame, and most objects do not move.
    static constexpr unsigned long long kNotDerived = ~0ULL;
    mutable unsigned long long matrixVersion_ = kNotDerived;
    mutable unsigned long long inverseVersion_ = kNotDerived;
    mutable unsigned long long rotationVersion_ = kNotDerived;
    mutable Mat4 localToWorld_{1.0f};
    mutable Mat4 worldToLocal_{1.0f};
    mutable Quat rotation_{1, 0, 0, 0};
};

}  // namespace cw
