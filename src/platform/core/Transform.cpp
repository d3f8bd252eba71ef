/*
 * Stores each transform's pose relative to its parent and works out the world pose only when it is
 * asked for. The setters change local values and call MarkDirty, which flags the whole subtree;
 * the world getters call UpdateWorld, which refreshes the parents first and then caches the
 * result. World setters convert into the parent's space and go through the local ones. Parent and
 * child pointers must change together, as SetParent and DetachFromParent do.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace engine {

namespace {

// An axis with zero scale gets 0 instead of infinity, so (2, 0, 4) gives (0.5, 0, 0.25).
Vector3 SafeInverseScale(const Vector3& s)
{
    auto inv = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}

} // namespace

void Transform::UpdateWorld() const
{
    if (!dirty_)
        return;
    // The parent's getters refresh it in turn, so the recursion climbs until it meets a cached
    // pose or the root. With an unrotated parent at x = 10 and scale 2, a child at local x = 1
    // lands at 10 + 2 * 1 = 12.
    if (parent_) {
        const Vector3 parentPosition = parent_->position();
        const Quaternion parentRotation = parent_->rotation();
        const Vector3 parentScale = parent_->lossyScale();
        worldPosition_ = parentPosition + parentRotation * Vector3::Scale(parentScale, localPosition_);
        worldRotation_ = parentRotation * localRotation_;
        worldScale_ = Vector3::Scale(parentScale, localScale_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

// Does not stop at children that are already dirty: their changeVersion_ must still grow with
// every change above them.
void Transform::MarkDirty()
{
    dirty_ = true;
    ++changeVersion_;
    for (Transform* child : children_)
        child->MarkDirty();
}

Vector3 Transform::position() const
{
    UpdateWorld();
    return worldPosition_;
}

Quaternion Transform::rotation() const
{
    UpdateWorld();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const
{
    UpdateWorld();
    return worldScale_;
}

void Transform::SetPosition(const Vector3& worldPosition)
{
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetRotation(const Quaternion& worldRotation)
{
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * worldRotation : worldRotation);
}

void Transform::SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation)
{
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

void Transform::SetLocalPosition(const Vector3& position)
{
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation)
{
    // Normalized so that rounding errors do not build up when Rotate multiplies onto the stored
    // value again and again.
    localRotation_ = rotation.normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale)
{
    localScale_ = scale;
    MarkDirty();
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const
{
    return position() + rotation() * Vector3::Scale(lossyScale(), localPoint);
}

// Undoes TransformPoint in reverse order: offset, rotation, then scale. Under an unrotated
// transform at x = 10 with scale 2, world x = 12 becomes (12 - 10) * 0.5 = 1. An axis with zero
// scale comes back as 0.
Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const
{
    return Vector3::Scale(SafeInverseScale(lossyScale()), Quaternion::Inverse(rotation()) * (worldPoint - position()));
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const
{
    return Quaternion::Inverse(rotation()) * worldDirection;
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp)
{
    const Vector3 direction = worldTarget - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // was.
    if (direction.sqrMagnitude() < 1e-12f)
        return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    if (parent == parent_)
        return true;
    // A loop in the hierarchy would keep root() and the recursion in MarkDirty from ever ending.
    if (parent && (parent == this || parent->IsChildOf(*this)))
        return false;
    // Read before detaching: these getters compute through parent_, so later they could give a
    // pose under the new parent.
    const Vector3 keepPosition = position();
    const Quaternion keepRotation = rotation();
    const Vector3 keepScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    if (worldPositionStays) {
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 6 under a parent of scale 2 becomes local 3. The fields are written
        // directly, so the subtree is marked dirty only once, below.
        localScale_ = Vector3::Scale(keepScale, SafeInverseScale(parentScale));
        localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * keepRotation).normalized() : keepRotation;
        localPosition_ = parent_ ? parent_->InverseTransformPoint(keepPosition) : keepPosition;
    }
    MarkDirty();
    gameObject_->OnParentChanged();
    return true;
}

// Leaves the cached world pose untouched, so the caller must mark it dirty. The search needs no
// check for a miss, because SetParent adds this transform to the list whenever it sets parent_.
void Transform::DetachFromParent()
{
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

Transform* Transform::root()
{
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const
{
    if (!parent_)
        return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The walk starts at this transform itself, so it counts as its own child; SetParent has a
// separate test for that case all the same.
bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor)
            return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const
{
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name() != first)
            continue;
        if (slash == std::string_view::npos)
            return child;
        // If the rest of the path is missing under this child, the loop goes on to later siblings
        // of the same name.
        if (Transform* found = child->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

Transform* Transform::FindInDescendants(std::string_view name) const
{
    for (Transform* child : children_)
        if (child->gameObject().name() == name)
            return child;
    // Direct children are all checked before going deeper, but then each child's subtree is
    // searched whole in turn: with children A and C, a match at A/B/X is found before one at C/X.
    for (Transform* child : children_)
        if (Transform* found = child->FindInDescendants(name))
            return found;
    return nullptr;
}

} // namespace engine
