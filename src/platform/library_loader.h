#pragma once
// The maker's libraries are looked up by name beside the module only, never in the working
// directory, so that a stray file cannot stand in for them.

#include <QString>

namespace tdc {

// Address of an entry point of a library beside the module; null when the library or the entry
// is missing. Libraries stay loaded for the life of the process.
void* libraryEntry(const QString& libraryName, const char* entryName, QString* error = nullptr);

} // namespace tdc
