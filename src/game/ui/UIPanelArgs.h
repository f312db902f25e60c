#pragma once

// The base of every panel's arguments: a router fills a new one for each showing with references
// to live model values and callbacks bound to itself.
class UIPanelArgs {
public:
    virtual ~UIPanelArgs() = default;
};
