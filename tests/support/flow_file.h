#pragma once
// A capital-flow interface file written as the channel side writes one (GBK text, every column a
// string), for runs that need rows no fixture holds.

#include <QString>
#include <array>
#include <vector>

namespace tdc::test {

// The columns in the file's order: LSBH, CPDM, FSRQ, LSLB, FSJE, FSFE, YJBCJE, GLLSBH.
using FlowRow = std::array<const char*, 8>;

void writeFlowFile(const QString& path, const std::vector<FlowRow>& rows);

} // namespace tdc::test
