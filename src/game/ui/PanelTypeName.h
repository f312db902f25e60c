#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

// The simple, unqualified name of a type ("GameHUDPanel"): panels and their templates are matched
// by it. Worked out once per type.
template <typename T> const std::string& PanelTypeName() {
    static const std::string name = [] {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string full = status == 0 && demangled ? demangled.get() : typeid(T).name();
        const std::size_t scope = full.rfind("::");
        return scope == std::string::npos ? full : full.substr(scope + 2);
    }();
    return name;
}
