#include "platform/core/transform.h"

#include <algorithm>
#include <atomic>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"

namespace cw {
namespace {
// One counter for every world: a version is compared with others of the same transform only, but
// worlds of two sessions may step on two threads at once, and a plain increment from both could
// hand out one number twice or lose a step, so a cache would take a moved transform for
// unchanged. Relaxed is enough: each fetch_add still returns a number no other has, larger than
// any this thread got before, and no other data is published through the counter. A transform's
// own version is only touched by the thread that steps its world.
unsigned long long nextVersion() {
    static std::atomic<unsigned long long> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}
}  // namespace

void Transform::touch() { localVersion_ = nextVersion(); }

unsigned long long Transform::version() const {
    unsigned long long v = localVersion_;
    for (const Transform* t = parent_; t; t = t->parent_) v = std::max(v, t->localVersion_);
    return v;
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    touch();
}

void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    touch();
}

void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    touch();
}

// Each derived pose is kept with the version it was derived at. Any change to this transform or
// an ancestor, reparenting included, hands out a version larger than every earlier one, so an
// equal version means the same inputs and the kept value is what deriving again would give.
Mat4 Transform::localToWorldMatrix() const {
    const unsigned long long v = version();
    if (v != matrixVersion_) {
        Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.0f), localScale_);
        localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        matrixVersion_ = v;
    }
    return localToWorld_;
}

Mat4 Transform::worldToLocalMatrix() const {
    const unsigned long long v = version();
    if (v != inverseVersion_) {
        worldToLocal_ = glm::inverse(localToWorldMatrix());
        inverseVersion_ = v;
    }
    return worldToLocal_;
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    const unsigned long long v = version();
    if (v != rotationVersion_) {
        rotation_ = glm::normalize(parent_->rotation() * localRotation_);
        rotationVersion_ = v;
    }
    return rotation_;
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

void Transform::Rotate(const Vec3& axis, float degrees, bool worldSpace) {
    const Quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (worldSpace) {
        setRotation(delta * rotation());
    } else {
        setLocalRotation(localRotation_ * delta);
    }
}

void Transform::Rotate(const Vec3& eulerDegrees) {
    setLocalRotation(localRotation_ * EulerToQuat(eulerDegrees));
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    touch();  // the world pose now stands alone
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a cycle
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = gameObject_->activeInHierarchy();
    const bool wasRoot = parent_ == nullptr;
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                           ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                           ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    touch();
    gameObject_->onReparented(wasRoot, wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_) {
            if (c->gameObject_->name() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace cw
