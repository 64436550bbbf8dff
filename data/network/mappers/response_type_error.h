#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

// The mapped result does not have the type the caller asked for.
class ResponseTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace ResponseTypes {

inline std::string readableName(const std::type_info &type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                 std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// Hands `value` back as R when it is an R, else throws ResponseTypeError.
template <typename R, typename V>
R cast(V &&value) {
    if constexpr (std::is_same_v<R, std::decay_t<V>>) {
        return std::forward<V>(value);
    } else {
        throw ResponseTypeError("expected a result of type " + readableName(typeid(R)) + ", got " +
                                readableName(typeid(std::decay_t<V>)));
    }
}

}  // namespace ResponseTypes
