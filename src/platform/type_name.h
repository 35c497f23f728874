#pragma once

#include <string>
#include <typeinfo>

namespace platform {

// The readable, namespace-qualified name of a type, for logs and generated object names.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace platform
