#pragma once
// The business tree as a table, in display order: the five channel leaves under the root, then
// the groups of the wealth-product and project-investment leaves.

#include "common/frame_context.h"

#include <span>

namespace tdc {

struct TreeLeaf {
    const char* group; // "" for a leaf directly under the root
    const char* caption;
    int ywlb; // business code; 0 for a project-investment leaf
    const char* typeCode;
    TCreateFrameFunc create;
    TShowFrameProc show;
};

std::span<const TreeLeaf> businessTree();

} // namespace tdc
