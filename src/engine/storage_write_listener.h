#pragma once

#include <filesystem>
#include <functional>

// For hosts whose files live in memory until the host persists them (the browser keeps them in
// IndexedDB): they learn of every change to a data file and save it then.
namespace platform::Storage {

using WriteListener = std::function<void(const std::filesystem::path& file)>;

// Called with the changed file after every WriteFile, AppendToFile and MoveAside that succeeds
// while this engine is current. An empty listener removes it.
void SetWriteListener(WriteListener listener);

// Tells the current engine's listener, if there is an engine and a listener.
void NotifyWritten(const std::filesystem::path& file);

}  // namespace platform::Storage
