/*
 * Keeps a directory of files in the browser's IndexedDB through emscripten's IDBFS. Mounting
 * starts an asynchronous load and leaves its state in Module.zarvelloStorage; the readiness query
 * polls that state, and persisting uses it to run one write at a time. Mounting has to come first:
 * before it the query answers false and persisting does nothing.
 */
#include "engine/web/persistent_storage.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, zarvello_mount_storage, (const char* directory), {
    var state = {ready: false, syncing: false, again: false, waiters: []};
    // Resolves once no write to the browser's storage is running or waiting.
    state.idle = function() {
        return new Promise(function(resolve) {
            if (state.syncing) {
                state.waiters.push(resolve);
            } else {
                resolve();
            }
        });
    };
    Module['zarvelloStorage'] = state;
    var path = UTF8ToString(directory);
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (error) {
        console.warn('No browser storage for ' + path + ', progress will not be kept: ' + error);
        state.ready = true;
        return;
    }
    FS.syncfs(true, function(error) {
        if (error) {
            console.warn('Cannot read the browser storage, progress will not be kept: ' + error);
        }
        // Set after a failed load too, or a caller polling for readiness would wait forever.
        state.ready = true;
    });
});

EM_JS(int, zarvello_storage_ready, (), {
    var state = Module['zarvelloStorage'];
    return state && state.ready ? 1 : 0;
});

EM_JS(void, zarvello_persist_files, (), {
    var state = Module['zarvelloStorage'];
    if (!state) {
        return;
    }
    if (state.syncing) {
        // The running write may miss files changed since it began. A flag is enough: five calls
        // during one write lead to a single further write.
        state.again = true;
        return;
    }
    state.syncing = true;
    var write = function() {
        FS.syncfs(false, function(error) {
            if (error) {
                console.warn('Cannot save to the browser storage: ' + error);
            }
            // syncing stays true through the repeat, so idle() promises resolve only after the
            // last write.
            if (state.again) {
                state.again = false;
                write();
                return;
            }
            state.syncing = false;
            // splice(0) empties the list, so each waiter is resolved once, after a failed write as
            // well.
            state.waiters.splice(0).forEach(function(resolve) { resolve(); });
        });
    };
    write();
});
// clang-format on

namespace platform::web {

void MountPersistentDirectory(const std::string& directory) {
    zarvello_mount_storage(directory.c_str());
}

bool PersistentDirectoryReady() {
    return zarvello_storage_ready() != 0;
}

void PersistFiles() {
    zarvello_persist_files();
}

}  // namespace platform::web
