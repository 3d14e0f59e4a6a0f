// The root of every class in the system: a to-text form, an ordering and the
// class's own name as text. Error classes derive from it too, so the top
// level can catch one base and print whatever was raised.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tavrin {

class TObject {
 public:
  virtual ~TObject() = default;

  // The object's text. By default its class name.
  virtual std::string ToString() const;
  // 1, -1 or 0. By default the order of the objects' storage addresses, so an
  // object compares 0 only with itself.
  virtual int32_t Compare(const TObject& other) const;
  // The name of the most-derived class exactly as declared.
  virtual std::string ClassName() const { return kClassName; }

  static constexpr const char* kClassName = "TObject";

 protected:
  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  TObject(TObject&&) = default;
  TObject& operator=(TObject&&) = default;
};

// Gives a class its exact name text; put in the public part of every class
// that derives from TObject, so that the name can never drift from the
// declaration.
#define TAVRIN_CLASS_NAME(name)                       \
  static constexpr const char* kClassName = #name;    \
  std::string ClassName() const override { return kClassName; }

// Raises the error object that a Create answered. The thrown copy has the
// static type E, so E must be the error's own class.
template <class E>
[[noreturn]] void Raise(const std::shared_ptr<E>& error) {
  throw E(*error);
}

}  // namespace tavrin
