#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"

// The icon pictures of the upgrade kinds, indexed by the kind's value.
class UpgradeIconsFactory : public engine::Behaviour {
public:
    explicit UpgradeIconsFactory(std::vector<std::string> icons) : _icons(std::move(icons)) {}
    UpgradeIconsFactory(const UpgradeIconsFactory& other) = default;

    // The picture for `index`; none (an empty name) for a kind without one.
    std::string_view GetIcon(int index) const {
        return index >= 0 && index < static_cast<int>(_icons.size()) ? _icons[static_cast<std::size_t>(index)]
                                                                     : std::string_view();
    }

private:
    std::vector<std::string> _icons;
};
