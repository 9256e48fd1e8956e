#pragma once
#include <span>
#include <vector>

#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Reflect.h"

class b2Body;
class b2Fixture;

namespace hr {

class ShapeSink;

// Base of the collider shapes. A collider belongs to the nearest body on its object or above it;
// with none it is part of the static world. Its contacts are filtered by the layer matrix of its
// object's layer; a trigger reports overlaps instead of colliding (triggers detect triggers).
// The fields are live: a field written at run time (by game code, a layout or the type registry)
// reaches Box2D before the next step, the shape's own fields (radius, size, points) too; the
// setters push at once. A material asset's friction and bounciness written at run time count.
class Collider2D : public Component {
  HR_COMPONENT(Collider2D)

 public:
  bool IsTrigger = false;
  Vector2 Offset;    // in the object's local space
  float Density = 1;  // kg per square unit (triggers add no mass)
  PhysicsMaterial2D* Material = nullptr;  // none: friction 0.4, no bounce

  ~Collider2D() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SetTrigger(bool trigger);
  void SetOffset(Vector2 offset);
  void SetDensity(float density);
  // Existing contacts take the new friction at once.
  void SetMaterial(PhysicsMaterial2D* material);
  float friction() const;
  float bounciness() const;
  Rigidbody2D* attachedRigidbody() const;

  // World point inside the shape (edges and chains have no inside).
  bool OverlapPoint(Vector2 worldPoint) const;
  // Colliders overlapping this one that the filter admits, into `results` (cleared first), in
  // the world's query order. Colliders of the same body are left out. Returns the count.
  int Overlap(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const;
  // World bounding box; false when the collider has no shape in the world.
  bool GetBounds(Vector2& min, Vector2& max) const;
  bool HasShape() const { return !fixtures_.empty(); }

  // Engine side.
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
  // The body this collider should belong to now (null: the static world).
  Rigidbody2D* FindBody() const;
  bool BelongsTo(const Rigidbody2D* rb) const;
  // The object's world scale differs from the one the shapes were made at.
  bool ScaleChanged() const;
  // Recreates the shapes on the body it belongs to now.
  void Rebuild();
  void Refilter();
  void ForgetFixture(b2Fixture* f);
  // Pushes the fields that differ from what the fixtures were made with.
  void SyncFields();

 protected:
  // Adds the shapes in the object's local space (before Offset).
  virtual void BuildShape(ShapeSink& sink) const = 0;
  // The shape's own fields differ from those of the last build; KeepShape remembers them.
  virtual bool ShapeDiffers() const = 0;
  virtual void KeepShape() = 0;
  // Subclasses call this after a shape setter.
  void ShapeChanged();

 private:
  // The common fields as the fixtures were made or last updated.
  struct Pushed {
    bool trigger = false;
    Vector2 offset;
    float density = 0, friction = 0, bounciness = 0;
  };
  void DestroyFixtures();
  void PushDensity();
  void PushMaterial();
  std::vector<b2Fixture*> fixtures_;
  Ref<Rigidbody2D> attached_;
  bool built_ = false;  // fixtures made (possibly none, for an empty shape)
  Vector3 builtScale_{1, 1, 1};
  Pushed pushed_;
};

// Receives a collider's shapes in its object's local space and turns them into fixtures on the
// body (scaled by the object's world scale, placed relative to the body).
class ShapeSink {
 public:
  virtual ~ShapeSink() = default;
  virtual void Circle(Vector2 center, float radius) = 0;
  // Convex with up to 8 points becomes one shape; anything else is cut into triangles.
  virtual void Polygon(std::span<const Vector2> points) = 0;
  // Separate two-sided segments between consecutive points.
  virtual void Edges(std::span<const Vector2> points) = 0;
  // A one-sided chain. A loop is solid inside whatever its winding; an open chain collides on
  // the right-hand side of its direction (list ground from right to left to stand on it).
  virtual void Chain(std::span<const Vector2> points, bool loop) = 0;
};

}  // namespace hr
