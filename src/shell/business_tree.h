#pragma once
// The business tree as a table, in display order: the five channel leaves under the root, then
// the groups of the wealth-product and project-investment leaves.

#include "common/frame_context.h"

#include <span>

namespace tdc {

// Which system parameter says whether a leaf's records are verified (2: they are).
enum class Verification { None, FeeSetting, ReceiptSetting };

// A leaf and what the main form does differently for it.
struct TreeLeaf {
    const char* group = ""; // "" for a leaf directly under the root
    const char* caption = "";
    int ywlb = 0;              // business code; 0 for a project-investment leaf
    const char* typeCode = ""; // a project leaf's type, which sets up its family's frame
    TCreateFrameFunc create = nullptr;
    TShowFrameProc show = nullptr;
    bool mainFlowFilter = true; // the context bar offers the main-flow filter (not on the main flows)
    bool copies = false;        // 复制 runs the frame's published copy
    bool addEntries = false;    // 新建 drops down the frame's two published entries
    Verification verification = Verification::None;
};

std::span<const TreeLeaf> businessTree();

} // namespace tdc
