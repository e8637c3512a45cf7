#pragma once
// The colour block the host shares with the module: 352 bytes of POSIX shared memory named
// "/GlobalMemoryVariantOf<host process id>", written by the host, read by the list grids on
// every painted row, so the host may change the colours at any time.

#include <QColor>
#include <QString>

namespace tdc {

struct GridColours {
    QColor row, evenRow, selectedRow, uncheckedFont;
};

QString globalMemoryName(long long processId);
// Maps the host's block, or creates a zero-filled one when the host has none (whoever creates
// it removes it). Opening twice keeps the first mapping. Returns false with the system's error.
bool OpenGlobalMemory(long long processId, QString* error = nullptr);
void CloseGlobalMemory();
bool globalMemoryMapped();

// The four colours; a light palette while nothing is mapped.
GridColours gridColours();

inline constexpr int GlobalMemorySize = 352;
inline constexpr int RowColorOffset = 256;
inline constexpr int EvenRowColorOffset = 260;
inline constexpr int SelRowColorOffset = 268;
inline constexpr int UncheckedFontColorOffset = 308;

// A colour word of the block: red in the low byte, then green, then blue.
QColor colourFromWord(quint32 word);

} // namespace tdc
