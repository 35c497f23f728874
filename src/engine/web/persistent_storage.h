#pragma once

#include <string>

// The data directory in the browser: emscripten's IndexedDB file system mounted over it, so
// files written there survive a reload and a browser restart once they are persisted.
namespace platform::web {

// Mounts the browser's storage at `directory` and starts loading what it holds. Until
// PersistentDirectoryReady(), the directory's files are not there yet.
void MountPersistentDirectory(const std::string& directory);

// Whether the stored files have been loaded (or could not be: then the game starts without them
// and a warning says its progress will not be kept).
bool PersistentDirectoryReady();

// Writes the directory's files back to the browser's storage; the first call also asks the
// browser to keep that storage when space runs short. Calls made while a write is on its way
// run once more after it, so the last state always reaches the storage. The page can wait for
// that with Module.zarvelloStorage.idle(), a promise.
void PersistFiles();

}  // namespace platform::web
