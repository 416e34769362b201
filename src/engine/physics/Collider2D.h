#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/serial/Field.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class Physics2D;
class Rigidbody2D;

// Base of the 2D colliders. A collider belongs to the nearest enabled Rigidbody2D on its object or
// above it (colliders on child objects make a compound body, placed by their transform relative to
// the body's object); without one it is static. Its layer is its object's layer. Shapes follow the
// object's scale. Changes to the shape and attaching to a body take effect at the next physics step
// (or the next query), so components may be added in any order.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool value);
  Vec2 offset() const { return offset_; }
  void set_offset(Vec2 value);
  float friction() const { return friction_; }
  void set_friction(float value);
  float bounciness() const { return bounciness_; }
  void set_bounciness(float value);

  // The body this collider moves with; nullptr for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  int layer() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;
  // World-space box around the shape (empty when the collider is not in the world).
  Rect bounds() const;
  // True while the collider takes part in the simulation (enabled, active, valid shape).
  bool simulated() const { return fixture_ != nullptr; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("isTrigger", &Collider2D::isTrigger_).Add("offset", &Collider2D::offset_);
    f.Add("friction", &Collider2D::friction_).Add("bounciness", &Collider2D::bounciness_);
  }

 protected:
  // Builds the shape in the body's frame: toBody maps this object's local space into it. Returns
  // nullptr (with a reason) for geometry that cannot make a shape.
  virtual b2Fixture* CreateFixture(b2Body* body, const Affine2& toBody, b2FixtureDef& def, std::string& error) = 0;
  // Called by setters of shape fields: rebuild at the next step.
  void ShapeChanged();

 private:
  friend class Physics2D;
  friend class Rigidbody2D;

  bool isTrigger_ = false;
  Vec2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0;

  Physics2D* physics_ = nullptr;
  b2Body* body_ = nullptr;        // the body holding the fixture (its own static one, or the rigidbody's)
  b2Fixture* fixture_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;
  bool ownsBody_ = false;         // a static body of its own
  bool queued_ = false;           // waiting for (re)attachment
  bool rebuild_ = false;          // the fixture must be made again
  bool invalidReported_ = false;  // the geometry error was logged
  int index_ = -1;                // slot in Physics2D's collider list
  int layer_ = 0;                 // the layer the fixture was filtered with
  uint32_t serial_ = 0;           // creation order, for stable query results
  int tracked_ = -1;              // slot in Physics2D's list of colliders whose placement is watched
  Affine2 built_;                 // toBody the fixture was built with
  std::vector<int> pairs_;        // touching pairs this collider is part of
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void set_size(Vec2 value);

  template <class T>
  static void Fields(FieldTable<T>& f) {
    Collider2D::Fields(f);
    f.Add("size", &BoxCollider2D::size_);
  }

 protected:
  b2Fixture* CreateFixture(b2Body* body, const Affine2& toBody, b2FixtureDef& def, std::string& error) override;

 private:
  Vec2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void set_radius(float value);

  template <class T>
  static void Fields(FieldTable<T>& f) {
    Collider2D::Fields(f);
    f.Add("radius", &CircleCollider2D::radius_);
  }

 protected:
  b2Fixture* CreateFixture(b2Body* body, const Affine2& toBody, b2FixtureDef& def, std::string& error) override;

 private:
  float radius_ = 0.5f;
};

// A convex polygon of 3 to 8 points in the object's local space (a concave outline gets its
// convex hull, with an error line).
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void set_points(std::vector<Vec2> value);

  template <class T>
  static void Fields(FieldTable<T>& f) {
    Collider2D::Fields(f);
    f.Add("points", &PolygonCollider2D::points_);
  }

 protected:
  b2Fixture* CreateFixture(b2Body* body, const Affine2& toBody, b2FixtureDef& def, std::string& error) override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  bool concaveReported_ = false;
};

// A chain of segments through points in the object's local space, such as a ground outline. It is
// one-sided: solid towards the left of the direction the points run in, so an outline listed from
// left to right is solid from above (bodies catch on no inner vertices, which keeps wheels rolling
// smoothly over joins). Points closer than 0.005 to the previous one are dropped.
class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void set_points(std::vector<Vec2> value);

  template <class T>
  static void Fields(FieldTable<T>& f) {
    Collider2D::Fields(f);
    f.Add("points", &EdgeCollider2D::points_);
  }

 protected:
  b2Fixture* CreateFixture(b2Body* body, const Affine2& toBody, b2FixtureDef& def, std::string& error) override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
