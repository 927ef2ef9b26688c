// Root object type of the platform: identity, shared lifetime and downcast.
#pragma once
#include <memory>

namespace plat {

struct Object {
    virtual ~Object() = default;
};

using ObjRef = std::shared_ptr<Object>;

// Gives the object as T when it is a T (or derived from it), else null.
template <class T>
std::shared_ptr<T> Downcast(const ObjRef& o) {
    return std::dynamic_pointer_cast<T>(o);
}

}  // namespace plat
